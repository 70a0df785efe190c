#pragma once
// EXIF/TIFF tag tables (names, descriptions, categories) and the EXIF print conversion.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "metaweft/value.hpp"

namespace metaweft::tags::exif {

struct ExifTagDef {
  std::string_view name;
  std::string_view description;
  std::string_view category;  // family-2 group
  std::uint16_t id;
};

extern const std::span<const ExifTagDef> GPS_TAGS;
extern const std::span<const ExifTagDef> INTEROP_TAGS;
extern const std::span<const ExifTagDef> EXIF_IFD_TAGS;
extern const std::span<const ExifTagDef> IFD0_TAGS;
extern const std::span<const ExifTagDef> EXIF_FALLBACK_TAGS;

// One GeoTIFF key: name and the spaced description the file reader uses. Key 1 (the version)
// is known to the EXIF reader only, key 2062 to the file reader only.
struct GeoTiffKeyDef {
  std::uint16_t key;
  std::string_view name;
  std::string_view description;
};
extern const std::span<const GeoTiffKeyDef> GEOTIFF_KEYS;
const GeoTiffKeyDef* find_geotiff_key(std::uint16_t key);

// The row with that id, or nullptr.
const ExifTagDef* find_tag(std::span<const ExifTagDef> table, std::uint16_t id);
// The table a directory's entries are named from ("GPS", "ExifIFD", "InteropIFD", else IFD0).
std::span<const ExifTagDef> table_for_directory(std::string_view ifd_name);

// Readable text of a raw value of a known EXIF/TIFF tag in a directory; nothing when no rule
// applies (the caller then uses its own fallbacks).
std::optional<std::string> print_conv(std::string_view ifd_name, std::uint16_t tag_id,
                                      const Value& value);

// Print text of the GeoTIFF matrix tags (PixelScale, ModelTransform).
std::string format_geotiff_doubles(const Value& value);

}  // namespace metaweft::tags::exif
