#pragma once
// Google HDR+ capture data carried in the GCamera:HdrPlusMakernote XMP property: base64 text,
// an "HDRP" header, a scrambled gzip member and, inside it, a protocol-buffers message.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::google_hdrp {

// The property's base64 text into maker-note tags; damage gives fewer tags, never an error.
// The vendor's keystream seed is not known here, so real payloads give no tags.
std::vector<Tag> decode_hdrp_makernote(std::string_view base64_text);
// The same with a given keystream seed.
std::vector<Tag> decode_hdrp_makernote_with_seed(std::string_view base64_text, std::uint64_t seed);

// XORs the keystream that starts at `seed` into the payload (scrambling and unscrambling
// are the same step).
void apply_keystream(std::vector<std::uint8_t>& payload, std::uint64_t seed);

// The decompressed bytes of a gzip member, or nothing: any damage, more than 16 MiB of output
// or output past the read's copy budget.
std::optional<std::vector<std::uint8_t>> gunzip(std::span<const std::uint8_t> member);
// A raw DEFLATE stream, output capped at `cap` bytes (not charged to the budget).
std::optional<std::vector<std::uint8_t>> inflate_raw(std::span<const std::uint8_t> stream,
                                                     std::uint64_t cap);

// The varint at pos: its value and the position after it; nothing when cut off or over 10
// bytes long.
std::optional<std::pair<std::uint64_t, std::uint64_t>> read_varint(std::span<const std::uint8_t> b,
                                                                   std::uint64_t pos);
// Walks a message, appending the tags of the fields the capture record names.
void parse_protobuf(std::span<const std::uint8_t> message, std::string_view prefix,
                    std::vector<Tag>& tags);
// As C's %.15g.
std::string format_float(double x);

}  // namespace metaweft::metadata::google_hdrp
