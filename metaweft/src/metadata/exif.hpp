#pragma once
// TIFF/EXIF directory reader: the entry points other readers call.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::metadata::exif {

// Unknown-tag level of the current read (set by the read pipeline on the reading thread).
extern thread_local std::uint8_t SHOW_UNKNOWN;

struct TiffHeader {
  std::uint32_t ifd0_offset = 0;
  bool big_endian = false;
};

// One 12-byte directory entry as it stands in the block.
struct RawIfdEntry {
  std::uint32_t count = 0;
  std::uint32_t value_offset = 0;          // the 4-byte value field read as a number
  std::array<std::uint8_t, 4> raw_value{};  // the same 4 bytes as stored
  std::uint16_t tag = 0;
  std::uint16_t field_type = 0;
};

// "II"/"MM", 42, IFD0 offset; nothing for 7 bytes or fewer or any other start.
std::optional<TiffHeader> parse_tiff_header(std::span<const std::uint8_t> data);

// The entry's value decoded by its type; nothing for an unknown type, a value that ends beyond
// the block, or one the read's copy budget cannot take.
std::optional<Value> read_ifd_value(std::span<const std::uint8_t> data, const RawIfdEntry& entry,
                                    bool big_endian);

// A U8, U16 or U32 value as a number; nothing for any other kind.
std::optional<std::uint64_t> integer_of(const Value& v);
// Bytes of one value of a classic TIFF field type; 0 for an unknown type.
std::uint64_t field_type_size(std::uint16_t type);

// Unchecked number readers: callers check bounds first.
std::uint16_t read_u16(std::span<const std::uint8_t> data, std::size_t pos, bool big_endian);
std::int16_t read_i16(std::span<const std::uint8_t> data, std::size_t pos, bool big_endian);
std::uint32_t read_u32(std::span<const std::uint8_t> data, std::size_t pos, bool big_endian);
std::int32_t read_i32(std::span<const std::uint8_t> data, std::size_t pos, bool big_endian);
std::uint64_t read_u64(std::span<const std::uint8_t> data, std::size_t pos, bool big_endian);

struct ExifReader {
  // A TIFF-structured block ("II"/"MM", 42, IFD0 offset) into tags.
  static Result<std::vector<Tag>> read(std::span<const std::uint8_t> data);
  // One directory at the IFD0 offset under the given name; no byte-order tag, no finishing
  // steps; empty for a bad header or directory.
  static std::vector<Tag> read_as_named_ifd(std::span<const std::uint8_t> data,
                                            std::string_view ifd_name);
  // Appends one directory's tags (and those of the directories it points to); returns the
  // next-IFD link (nullopt: none).
  static Result<std::optional<std::uint32_t>> read_ifd(std::span<const std::uint8_t> data,
                                                       bool big_endian, std::uint32_t offset,
                                                       std::string_view ifd_name,
                                                       std::vector<Tag>& tags);
};

// Merge rules of the finishing steps, on a given list of maker-note tags.
// ExifIFD maker note: EXIF tags the note repeats give way, except the protected names.
void merge_makernote_tags(std::vector<Tag>& tags, std::vector<Tag> makernote_tags);
// DNG private-data maker note: only names not yet in the list are added.
void merge_dng_makernote_tags(std::vector<Tag>& tags, std::vector<Tag> makernote_tags);
// Keeps the last maker-note tag of each name.
void remove_makernote_duplicates(std::vector<Tag>& tags);
// True for the 53 names a maker note may not replace.
bool is_protected_name(std::string_view name);

// GeoTIFF key value text to (name, print); the name is empty for a key the EXIF reader does not
// know.
std::pair<std::string, std::string> geotiff_key_to_tag(std::uint16_t key, const std::string& value);
std::string geotiff_pcs_name(std::uint16_t code, const std::string& value);
std::string geotiff_linear_unit_name(std::uint16_t code, const std::string& value);

// GeoTIFF key directory of an EXIF read into named keys (version tag first); empty when the
// list holds no usable directory.
std::vector<Tag> expand_geotiff(const std::vector<Tag>& tags);

}  // namespace metaweft::metadata::exif
