#pragma once
// Timed metadata of QuickTime/ISO media tracks: the per-track sample tables the atom walk
// collects, and the pass that decodes samples from them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::quicktime_stream {

// A run of equal sample sizes: a common size from 'stsz' is one run, whatever its count, so a
// count taken from the file never becomes an allocation.
struct SampleSizeRun {
  std::uint32_t size = 0;
  std::uint64_t count = 0;
  friend bool operator==(const SampleSizeRun&, const SampleSizeRun&) = default;
};

struct TrackInfo {
  std::vector<std::uint64_t> chunk_offsets;
  std::vector<std::array<std::uint32_t, 3>> sample_to_chunk;  // first chunk, per chunk, desc
  std::vector<SampleSizeRun> sample_sizes;
  std::vector<std::array<std::uint32_t, 2>> time_to_sample;  // count, delta
  std::optional<std::string> format;
  std::uint32_t handler_type = 0;  // four bytes in file order, packed big-endian
  std::uint32_t timescale = 0;

  bool empty() const { return handler_type == 0 && !format; }

  void append_sample_size(std::uint32_t size, std::uint64_t count = 1) {
    if (count == 0) return;
    if (!sample_sizes.empty() && sample_sizes.back().size == size) {
      auto& c = sample_sizes.back().count;
      c = (c > UINT64_MAX - count) ? UINT64_MAX : c + count;
    } else {
      sample_sizes.push_back({size, count});
    }
  }
  std::uint64_t sample_count() const {
    std::uint64_t n = 0;
    for (const auto& r : sample_sizes) n = (n > UINT64_MAX - r.count) ? UINT64_MAX : n + r.count;
    return n;
  }
  // The size of sample i (0-based); nullopt past the last sample.
  std::optional<std::uint32_t> sample_size(std::uint64_t i) const {
    for (const auto& r : sample_sizes) {
      if (i < r.count) return r.size;
      i -= r.count;
    }
    return std::nullopt;
  }
};

// Decodes the timed metadata of the given tracks; returns the tags found (possibly none).
std::vector<Tag> extract_stream_tags(std::span<const std::uint8_t> data,
                                     const std::vector<TrackInfo>& tracks, bool extract_embedded);

}  // namespace metaweft::formats::quicktime_stream
