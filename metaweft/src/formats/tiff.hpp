#pragma once
// Whole TIFF-structured files: classic TIFF and TIFF-based raws, BigTIFF, Panasonic RW2.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "metadata/exif.hpp"
#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::tiff {

Result<std::vector<Tag>> read_tiff(std::span<const std::uint8_t> data);

// BigTIFF numbers; 0 past the end.
std::uint32_t btf_read_u32(std::span<const std::uint8_t> data, std::uint64_t pos,
                           bool little_endian);
std::uint64_t btf_read_u64(std::span<const std::uint8_t> data, std::uint64_t pos,
                           bool little_endian);

// GeoTIFF, file-reader form: the key value's name (generated table, then the built-in lists).
std::optional<std::string> geotiff_print_conv(std::uint16_t key, std::uint16_t value);
// A GeoTIFF key tag: group EXIF / IFD0 / Location, numeric id the key.
Tag make_geotiff_tag(std::uint16_t key, std::string name, std::string description, Value raw,
                     std::string print);
// Replaces a usable GeoTiffDirectory (and its parameter tags) by one tag per key; false and
// no change when there is none.
bool expand_geotiff_keys(std::vector<Tag>& tags);

// Panasonic RW2/RWL (version 0x55); never fails.
std::vector<Tag> read_rw2(std::span<const std::uint8_t> data, bool little_endian);
std::uint32_t rw2_u32(std::span<const std::uint8_t> data, std::uint64_t pos, bool little_endian);
std::optional<metadata::exif::RawIfdEntry> rw2_parse_entry(std::span<const std::uint8_t> data,
                                                           std::uint64_t pos, bool little_endian);
std::optional<Value> rw2_read_value(std::span<const std::uint8_t> data, std::uint16_t field_type,
                                    std::uint32_t count, const std::array<std::uint8_t, 4>& raw,
                                    std::uint32_t value_offset, bool little_endian);

}  // namespace metaweft::formats::tiff
