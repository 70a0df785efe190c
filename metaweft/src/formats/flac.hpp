#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"
#include "metaweft/value.hpp"

namespace metaweft::formats::flac {

// A FLAC file: stream-information, comment and picture tags.
Result<std::vector<Tag>> read_flac(std::span<const std::uint8_t> data);

// One Vorbis comment structure (from the vendor length on): Vendor and one tag per comment.
void parse_vorbis_comments(std::span<const std::uint8_t> data, std::vector<Tag>& tags);
// One FLAC PICTURE block body: the picture's fields and its bytes.
void parse_flac_picture(std::span<const std::uint8_t> data, std::vector<Tag>& tags);
// Standard-alphabet base64; line breaks and spaces are skipped, decoding stops at the first
// invalid group. Never empty-handed: the bytes decoded so far.
std::optional<Bytes> base64_decode(std::string_view text);

}  // namespace metaweft::formats::flac
