#pragma once
// The RIFF module's inner walkers: WebP chunks, the AVI/WAVE chunk walk, INFO lists and the
// broadcast-extension chunk.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::riff {

// What one AVI or WAVE read remembers between chunks.
struct RiffChunkState {
  std::optional<double> video_rate;
  std::optional<std::string> stream_type;
  std::uint64_t data_size = 0;
  std::uint64_t file_length = 0;
  unsigned depth = 0;
  std::uint32_t avg_bytes_per_sec = 0;
  std::uint32_t micro_sec_per_frame = 0;
  std::uint32_t total_frames = 0;
  std::uint32_t video_length = 0;
  std::uint32_t stream_headers_seen = 0;
};

// Group "RIFF" / kind / "Video" for "AVI", else "Audio".
Tag mk_riff(std::string_view kind, std::string name, std::string description, Value value);

void read_webp_chunks(std::span<const std::uint8_t> data, std::vector<Tag>& tags);
void read_avi_chunks(std::span<const std::uint8_t> data, std::vector<Tag>& tags);
void read_wav_chunks(std::span<const std::uint8_t> data, std::vector<Tag>& tags);
void read_riff_chunks(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                      std::vector<Tag>& tags, std::string_view kind, RiffChunkState& state);

void read_info_chunks(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                      std::vector<Tag>& tags, std::string_view kind);
void parse_bext(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                std::uint64_t declared_size, std::vector<Tag>& tags, std::string_view kind);

// Seconds as "10.00 s", "7:00.00" or "1:02:05.50".
std::string format_duration(double seconds);
// The "IDIT" capture-date text as an EXIF-style date; nothing for an empty text.
std::optional<std::string> parse_idit(std::span<const std::uint8_t> data);
// "MaxDataRate" text for a bytes-per-second figure.
std::string format_max_data_rate(std::uint32_t bytes_per_sec);

}  // namespace metaweft::formats::riff
