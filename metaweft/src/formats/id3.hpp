#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::id3 {

// An MP3 file (also WavPack and DSF): ID3 tags and the first audio frame. Never fails.
Result<std::vector<Tag>> read_mp3(std::span<const std::uint8_t> data);
// The same without the first audio frame and the duration, for files whose audio is not MPEG.
std::vector<Tag> read_id3_tags(std::span<const std::uint8_t> data);

// The frames of an ID3v2 tag at the start of `data`, and where the tag ends (declared size
// + 10, even past the data; 0 without a tag).
struct Id3v2Tag {
  std::vector<Tag> tags;
  std::uint64_t end = 0;
};
Id3v2Tag read_id3v2_tag(std::span<const std::uint8_t> data);

// A tag of group ID3 / ID3 / Audio.
Tag mk(std::string name, std::string description, Value value);

// The ID3v1 genre list with its extensions: 192 names, nullptr past the end.
inline constexpr std::size_t kGenreCount = 192;
const char* genre_name(std::uint64_t index);

// A genre text: "17", "(17)" or "+17" become the listed name; anything else stays, trimmed.
std::string resolve_genre(std::string_view text);

}  // namespace metaweft::formats::id3
