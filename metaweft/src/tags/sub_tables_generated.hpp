#pragma once
// Layout selectors and small decoders for maker-note binary records whose shape depends on the
// camera model, the record's version or its length.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::tags::sub_tables_generated {

// One directory entry as the maker-note walker hands it over; borrowed for the call only.
struct SubTableContext {
  std::string_view model;              // camera model, may be empty
  std::span<const std::uint8_t> data;  // the entry's value bytes
  std::uint64_t count = 0;             // the entry's value count as the directory states it
  bool little_endian = false;          // the note's byte order (no function here reads it)
};

// A text tag of the maker-note group: family0 "MakerNotes", family1 `module`, family2 "Camera".
Tag mk(std::string_view module, std::string_view name, std::string_view value);

// Selectors: one variant tag, or none when no rule recognises the record.
std::vector<Tag> dispatch_sony_camera_settings(const SubTableContext& ctx);  // Sony 0x0114
std::vector<Tag> dispatch_sony_tag2010(const SubTableContext& ctx);          // Sony 0x2010
std::vector<Tag> dispatch_sony_tag9400(const SubTableContext& ctx);          // Sony 0x9400
std::vector<Tag> dispatch_nikon_shot_info(const SubTableContext& ctx);       // Nikon 0x0091
std::vector<Tag> dispatch_canon_camera_info(const SubTableContext& ctx);     // Canon 0x000D

// Decoders of Nikon records: AF information 2 (0x00B7) and lens data (0x0098).
std::vector<Tag> dispatch_nikon_af_info2(const SubTableContext& ctx);
std::vector<Tag> dispatch_nikon_lens_data(const SubTableContext& ctx);

}  // namespace metaweft::tags::sub_tables_generated
