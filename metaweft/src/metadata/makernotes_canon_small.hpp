/*
 * Declares the small Canon record decoders. Each turns a record's bytes, read in the given byte
 * order, into tags, and a short record gives fewer tags or none. Only the colour-balance decoder
 * also takes the record's value count, which it checks against word positions.
 */
#pragma once
// Small Canon records: time, colour balance, vignetting, lighting, ambience, filters, HDR.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

std::vector<Tag> decode_canon_time_info(std::span<const std::uint8_t> bytes, bool big_endian);
std::vector<Tag> decode_canon_color_balance(std::span<const std::uint8_t> bytes,
                                            std::uint32_t count, bool big_endian);
std::vector<Tag> decode_canon_vignetting_corr2(std::span<const std::uint8_t> bytes,
                                               bool big_endian);
std::vector<Tag> decode_canon_lighting_opt(std::span<const std::uint8_t> bytes, bool big_endian);
std::vector<Tag> decode_canon_ambience(std::span<const std::uint8_t> bytes, bool big_endian);
// Walks nested groups of filter entries, with both group and entry counts capped.
std::vector<Tag> decode_canon_filter_info(std::span<const std::uint8_t> bytes, bool big_endian);
std::vector<Tag> decode_canon_hdr_info(std::span<const std::uint8_t> bytes, bool big_endian);

}  // namespace metaweft::metadata::makernotes
