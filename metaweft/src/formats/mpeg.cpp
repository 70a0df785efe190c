/*
 * Recognises an MPEG-1/2 stream by its leading start code and collects video tags from the first
 * valid sequence header and audio tags from the first valid audio frame header, searching only the
 * first kWindow bytes. Audio is first sought in the bytes before the first sequence-header or
 * audio-stream start code, then in the 256 bytes after each audio-stream start code. The scan
 * stops once both kinds are found, and fails only if neither is. The bitrate and sample-rate
 * numbers come from the shared mpeg_audio tables.
 */
#include "formats/mpeg.hpp"

#include <algorithm>
#include <cmath>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "base/text_number.hpp"
#include "formats/mpeg_audio.hpp"

namespace metaweft::formats::mpeg {
namespace {

// All scanning is capped at 256 KiB, so headers that first appear later in a large file are never
// found.
constexpr std::size_t kWindow = 262144;

Tag mk_video(const char* name, Value v, std::string print) {
  return misc::make_tag({"MPEG", "MPEG", "Video"}, name, name, std::move(v), std::move(print));
}
Tag mk_audio(const char* name, Value v, std::string print) {
  return misc::make_tag({"MPEG", "MPEG", "Audio"}, name, name, std::move(v), std::move(print));
}
Tag audio_text(const char* name, const char* text) { return mk_audio(name, Value::string(text), text); }

// The caller must keep j + 2 inside the span.
bool start_code(ByteSpan d, std::size_t j) { return d[j] == 0 && d[j + 1] == 0 && d[j + 2] == 1; }

// The five video tags of a sequence header (the bytes after 00 00 01 B3), if it is valid.
std::optional<std::vector<Tag>> sequence_header(ByteSpan b) {
  if (b.size() < 8) return std::nullopt;
  // Width and height are 12-bit fields packed into three bytes: 16 00 F0 gives width 0x160 = 352
  // and height 0x0F0 = 240.
  const std::uint32_t width = (std::uint32_t(b[0]) << 4) | (b[1] >> 4);
  const std::uint32_t height = (std::uint32_t(b[1] & 0x0F) << 8) | b[2];
  const unsigned aspect = b[3] >> 4;
  const unsigned rate = b[3] & 0x0F;
  // Rejecting the reserved codes keeps the table lookups below in range.
  if (aspect < 1 || aspect > 14 || rate < 1 || rate > 8) return std::nullopt;
  const std::uint32_t bit_rate = (std::uint32_t(b[4]) << 10) | (std::uint32_t(b[5]) << 2) | (b[6] >> 6);
  struct Aspect {
    double ratio;
    const char* text;
  };
  static constexpr Aspect kAspects[] = {
      {1.0, "1:1"}, {0.6735, "0.6735"}, {0.7031, "16:9, 625 line, PAL"}, {0.7615, "0.7615"},
      {0.8055, "0.8055"}, {0.8437, "16:9, 525 line, NTSC"}, {0.8935, "0.8935"},
      {0.9157, "4:3, 625 line, PAL, CCIR601"}, {0.9815, "0.9815"}, {1.0255, "1.0255"}, {1.0695, "1.0695"},
      {1.095, "4:3, 525 line, NTSC, CCIR601"}, {1.1575, "1.1575"}, {1.2015, "1.2015"}};
  static constexpr double kRates[] = {23.976, 24, 25, 29.97, 30, 50, 59.94, 60};
  const Aspect& a = kAspects[aspect - 1];
  const double fps = kRates[rate - 1];
  std::vector<Tag> tags;
  tags.push_back(mk_video("ImageWidth", Value::u32(width), std::to_string(width)));
  tags.push_back(mk_video("ImageHeight", Value::u32(height), std::to_string(height)));
  tags.push_back(mk_video("AspectRatio", Value::f64(a.ratio), a.text));
  tags.push_back(mk_video("FrameRate", Value::f64(fps), value::format_float_positional(fps) + " fps"));
  // An 18-bit field of all ones is reported as variable; any other value counts units of 400 bps,
  // so 3500 becomes 1400000 and prints as "1.400 Mbps".
  if (bit_rate == 0x3FFFF)
    tags.push_back(mk_video("VideoBitrate", Value::string("Variable"), "Variable"));
  else
    tags.push_back(mk_video("VideoBitrate", Value::u32(bit_rate * 400), format_bitrate(bit_rate * 400)));
  return tags;
}

}  // namespace

std::string format_bitrate(std::uint32_t bps) {
  const auto scaled = [](double x, const char* unit) {
    // A value within 0.0001 of a whole number prints without decimals: 128000 bps gives "128
    // kbps", 1500000 gives "1.500 Mbps".
    const double r = std::round(x);
    if (std::abs(x - r) < 0.0001) return std::to_string(std::llround(x)) + " " + unit;
    return text_number::fixed(x, 3) + " " + unit;
  };
  if (bps >= 1000000) return scaled(bps / 1e6, "Mbps");
  if (bps >= 1000) return scaled(bps / 1e3, "kbps");
  return std::to_string(bps) + " bps";
}

std::optional<std::vector<Tag>> find_mpeg_audio(std::span<const std::uint8_t> d) {
  for (std::size_t j = 0; j + 3 < d.size(); ++j) {
    if (d[j] != 0xFF || d[j + 1] < 0xE0) continue;
    const std::uint32_t h = (std::uint32_t(d[j + 1]) << 16) | (std::uint32_t(d[j + 2]) << 8) | d[j + 3];
    const unsigned version = (h >> 19) & 3, layer_bits = (h >> 17) & 3, index = (h >> 12) & 15;
    const unsigned rate_index = (h >> 10) & 3, emphasis = h & 3;
    // Reserved version, layer, rate and emphasis codes and the free-format and invalid bitrate
    // indexes are skipped, so the scan moves on to the next 0xFF.
    if (version == 1 || layer_bits == 0 || rate_index == 3 || index == 0 || index == 15 || emphasis == 2) continue;
    const unsigned layer = 4 - layer_bits;
    const std::uint32_t bitrate = mpeg_audio::bitrate(version, layer, index);
    const std::uint32_t rate = mpeg_audio::sample_rate(version, rate_index);
    static constexpr const char* kModes[] = {"Stereo", "Joint Stereo", "Dual Channel", "Single Channel"};
    static constexpr const char* kEmphasis[] = {"None", "50/15 ms", "", "CCIT J.17"};
    std::vector<Tag> tags;
    tags.push_back(audio_text("MPEGAudioVersion", version == 3 ? "1" : version == 2 ? "2" : "2.5"));
    tags.push_back(mk_audio("AudioLayer", Value::u8(std::uint8_t(layer)), std::to_string(layer)));
    tags.push_back(mk_audio("AudioBitrate", Value::u32(bitrate), format_bitrate(bitrate)));
    tags.push_back(mk_audio("SampleRate", Value::u32(rate), std::to_string(rate)));
    tags.push_back(audio_text("ChannelMode", kModes[(h >> 6) & 3]));
    tags.push_back(audio_text("CopyrightFlag", (h & 0x08) ? "True" : "False"));
    tags.push_back(audio_text("OriginalMedia", (h & 0x04) ? "True" : "False"));
    tags.push_back(audio_text("Emphasis", kEmphasis[emphasis]));
    return tags;
  }
  return std::nullopt;
}

Result<std::vector<Tag>> read_mpeg(std::span<const std::uint8_t> data) {
  if (data.size() < 4 || !start_code(data, 0) ||
      !(data[3] == 0xB3 || data[3] == 0xBA || data[3] == 0xBB || (data[3] >= 0xE0 && data[3] <= 0xEF)))
    return Error::invalid_data("not an MPEG file");
  const ByteSpan d = data.subspan(0, std::min(data.size(), kWindow));
  std::vector<Tag> tags;
  bool video = false, audio = false;

  std::size_t first = d.size();
  for (std::size_t i = 0; i + 3 < d.size(); ++i)
    if (start_code(d, i) && (d[i + 3] == 0xB3 || d[i + 3] == 0xC0)) {
      first = i;
      break;
    }
  // Bytes ahead of the first sequence-header or audio start code may hold a bare audio frame; if
  // no such start code exists, the whole window is searched.
  if (first > 3)
    if (auto a = find_mpeg_audio(d.subspan(0, first))) {
      tags = std::move(*a);
      audio = true;
    }

  for (std::size_t j = 0; j + 3 < d.size();) {
    if (!start_code(d, j)) {
      ++j;
      continue;
    }
    const std::uint8_t code = d[j + 3];
    // At most 256 bytes after the start code, fewer near the end of the window.
    const ByteSpan header = d.subspan(j + 4, std::min<std::size_t>(256, d.size() - (j + 4)));
    if (code == 0xB3 && !video) {
      if (auto v = sequence_header(header)) {
        tags.insert(tags.end(), v->begin(), v->end());
        video = true;
      }
    } else if (code == 0xC0 && !audio && j + 4 < d.size()) {
      if (auto a = find_mpeg_audio(header)) {
        tags.insert(tags.end(), a->begin(), a->end());
        audio = true;
      }
    }
    if (video && audio) break;
    // Skips the four start-code bytes before looking for the next one.
    j += 4;
  }
  if (tags.empty()) return Error::invalid_data("no MPEG video or audio headers found");
  return tags;
}

}  // namespace metaweft::formats::mpeg
