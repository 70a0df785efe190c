#pragma once
// Nikon: the deciphering pass over enciphered records, the NikonScan directory, the records
// the walker decodes itself and the Nikon Capture offsets.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

// After the walk: reads SerialNumber and ShutterCount from `tags` and appends what it deciphers.
void decrypt_nikon_subtables(std::span<const std::uint8_t> data, std::uint64_t ifd_offset,
                             bool big_endian, std::vector<Tag>& tags, std::string_view model);
// Tag 0x0E10: the NikonScan directory the value points at inside `data`.
std::vector<Tag> decode_nikon_scan_ifd(std::span<const std::uint8_t> data,
                                       std::span<const std::uint8_t> bytes, bool big_endian);
// Tag 0x0E0E: the Nikon Capture offsets record.
std::vector<Tag> decode_nikon_capture_offsets(std::span<const std::uint8_t> bytes,
                                              bool big_endian);
// Records 0x0011, 0x0088, 0x0097 and 0x00A8; `data` is the walker's block, into which the
// PreviewIFD pointer points.
std::vector<Tag> decode_nikon_record(std::uint16_t tag_id, std::span<const std::uint8_t> bytes,
                                     bool big_endian, std::span<const std::uint8_t> data);

}  // namespace metaweft::metadata::makernotes
