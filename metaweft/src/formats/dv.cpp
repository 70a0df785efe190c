/*
 * Reads a raw DV stream by finding the first frame header, choosing a fixed Profile from three
 * header bit fields, and scanning the frame's next 80-byte blocks for source and date/time packs.
 * Picture size, format, frame rate and colorimetry come from the profile. Duration and bit rate
 * are derived from file_size and the profile's bytes per second, so data may be only a prefix of
 * the file. Streams that are too short, have no header or have no matching profile give an empty
 * tag list rather than an error.
 */
#include "formats/dv.hpp"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::dv {
namespace {

struct Profile {
  const char* video_format;
  const char* colorimetry;
  double frame_rate;
  std::uint32_t frame_size;
  std::uint32_t height;
  std::uint32_t width;
};

constexpr Profile kProfiles[] = {
    {"IEC 61834, SMPTE-314M - 525/60 (NTSC)", "4:1:1", 30000.0 / 1001, 120000, 480, 720},
    {"IEC 61834 - 625/50 (PAL)", "4:2:0", 25, 144000, 576, 720},
    {"SMPTE-314M - 625/50 (PAL)", "4:1:1", 25, 144000, 576, 720},
    {"DVCPRO50: SMPTE-314M - 525/60 (NTSC) 50 Mbps", "4:2:2", 30000.0 / 1001, 240000, 480, 720},
    {"DVCPRO50: SMPTE-314M - 625/50 (PAL) 50 Mbps", "4:2:2", 25, 288000, 576, 720},
    {"DVCPRO HD: SMPTE-370M - 1080i60 100 Mbps", "4:2:2", 30000.0 / 1001, 480000, 1080, 1280},
    {"DVCPRO HD: SMPTE-370M - 1080i50 100 Mbps", "4:2:2", 25, 576000, 1080, 1440},
    {"DVCPRO HD: SMPTE-370M - 720p60 100 Mbps", "4:2:2", 60000.0 / 1001, 240000, 720, 960},
    {"DVCPRO HD: SMPTE-370M - 720p50 100 Mbps", "4:2:2", 50, 288000, 720, 960},
    {"IEC 61883-5 - 625/50 (PAL)", "4:2:0", 25, 144000, 576, 720},
};

// With stream type 0, dsf 1 splits on apt, and apt 0 picks the 4:2:0 PAL entry; type 1 needs dsf
// 1, and any other unlisted type returns null.
const Profile* pick_profile(unsigned dsf, unsigned stype, unsigned apt) {
  switch (stype) {
    case 0: return dsf == 0 ? &kProfiles[0] : &kProfiles[apt == 0 ? 1 : 2];
    case 1: return dsf == 1 ? &kProfiles[9] : nullptr;
    case 4: return &kProfiles[dsf == 0 ? 3 : 4];
    case 0x14: return &kProfiles[dsf == 0 ? 5 : 6];
    case 0x18: return &kProfiles[dsf == 0 ? 7 : 8];
    default: return nullptr;
  }
}

bool is_header_at(ByteSpan d, std::size_t t) {
  return d[t] == 0x1F && d[t + 1] == 0x07 && d[t + 2] == 0x00 && (d[t + 3] & 0x7F) == 0x3F;
}

// One linear pass for each of the two patterns.
std::optional<std::size_t> find_frame(ByteSpan d) {
  for (std::size_t t = 0; t + 4 < d.size(); ++t)
    if (is_header_at(d, t)) return t - t % 80;
  // This pattern is tried only when the first never matches; the frame start is placed 163 bytes
  // before the match, clamped to 0.
  for (std::size_t t = 0; t + 168 <= d.size(); ++t) {
    if ((d[t] == 0x00 || d[t] == 0xFF) && d[t + 1] == 0x3F && d[t + 2] == 0x07 && d[t + 3] == 0x00 &&
        d[t + 81] == 0xFF && d[t + 82] == 0x3F && d[t + 83] == 0x07 && d[t + 84] == 0x01)
      return t < 163 ? 0 : t - 163;
  }
  return std::nullopt;
}

// A byte whose nibbles are decimal digits, such as 0x24, reads as "24"; nibbles above 9 produce
// letters.
std::string hex2(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x", v & 0xFF);
  return buf;
}

Tag mk(const std::string& name, Value raw, std::string print) {
  return misc::make_tag(TagGroup{"DV", "DV", "Video"}, name, name, std::move(raw), std::move(print));
}
Tag mk_str(const std::string& name, const std::string& text) { return mk(name, Value::string(text), text); }
Tag mk_u32(const std::string& name, std::uint32_t v) { return mk(name, Value::u32(v), std::to_string(v)); }

}  // namespace

Result<std::vector<Tag>> read_dv(std::span<const std::uint8_t> data, std::uint64_t file_size) {
  std::vector<Tag> tags;
  if (data.size() < 480) return tags;
  const auto found = find_frame(data);
  if (!found || !in_range(data.size(), *found, 480)) return tags;
  const std::size_t f = *found;
  const unsigned dsf = data[f + 3] >> 7;
  const unsigned apt = data[f + 4] & 0x07;
  const unsigned stype = data[f + 451] & 0x1F;
  const Profile* p = pick_profile(dsf, stype, apt);
  if (!p) return tags;

  std::optional<std::string> date, time;
  bool src_seen = false, wide = false, interlaced = false;
  // Only blocks 1 to 5 whose high nibble is 5 are read, each as 15 five-byte packs starting at
  // byte 3.
  for (std::size_t k = 1; k <= 5; ++k) {
    const std::uint64_t block = f + 80 * k;
    if (!in_range(data.size(), block, 80)) break;
    if ((data[block] & 0xF0) != 0x50) continue;
    for (std::size_t n = 0; n < 15; ++n) {
      const std::uint64_t pack = block + 3 + 5 * n;
      if (!in_range(data.size(), pack, 5)) break;
      const unsigned id = data[pack], pc2 = data[pack + 2], pc3 = data[pack + 3], pc4 = data[pack + 4];
      if (id == 0x61) {
        src_seen = true;
        // The aspect is 16:9 when the low three bits are 2, or when they are 7 with apt 0; any
        // other value gives 4:3.
        wide = (pc2 & 7) == 2 || ((pc2 & 7) == 7 && apt == 0);
        interlaced = (pc3 >> 4) & 1;
      } else if (id == 0x62) {
        // Year, month and day come from pc4, pc3 and pc2, and any letter drops the date; for
        // example, pc4 0x05, pc3 0x03 and pc2 0x21 give "2005:03:21".
        const std::string text = hex2(pc4) + ":" + hex2(pc3 & 0x1F) + ":" + hex2(pc2 & 0x3F);
        if (text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
          date.reset();
        else
          date = (text.substr(0, 2) >= "70" ? "19" : "20") + text;  // two-digit years pivot at 1970
        // A new date discards any earlier time, so only an 0x63 pack after it can supply the time.
        time.reset();
      } else if (id == 0x63) {
        if (date) {
          time = hex2(pc4 & 0x3F) + ":" + hex2(pc3 & 0x7F) + ":" + hex2(pc2 & 0x7F);
          // The break leaves only this block; later blocks are still scanned, and any later pack
          // other than 0x61 or 0x63 clears the time again.
          break;
        }
        time.reset();
      } else {
        time.reset();
      }
    }
  }
  const bool dated = date && time;

  if (dated) tags.push_back(mk_str("DateTimeOriginal", *date + " " + *time));
  tags.push_back(mk_u32("ImageWidth", p->width));
  tags.push_back(mk_u32("ImageHeight", p->height));
  // PAL at 25 frames of 144000 bytes is 3600000 bytes per second, so a 36000000-byte file lasts 10
  // s at 28800000 bits per second.
  const double per_second = p->frame_rate * p->frame_size;
  const double seconds = double(file_size) / per_second;
  tags.push_back(mk("Duration", Value::string(text_number::fixed(seconds, 10)),
                    media_text::clock_duration(seconds)));
  const double bits = per_second * 8;
  const std::uint64_t whole_bits = media_text::saturate_u64(bits);
  tags.push_back(mk("TotalBitrate", Value::string(std::to_string(whole_bits)), media_text::bitrate(bits)));
  tags.push_back(mk_str("VideoFormat", p->video_format));
  // Scan type and aspect ratio need a complete date and time as well as a source pack.
  if (dated && src_seen) tags.push_back(mk_str("VideoScanType", interlaced ? "Interlaced" : "Progressive"));
  // Rounds to three decimals, so 30000/1001 (29.97003) prints as 29.97.
  const double rate = std::trunc(p->frame_rate * 1000 + 0.5) / 1000;
  tags.push_back(mk_str("FrameRate", value::format_float_positional(rate)));
  if (dated && src_seen) tags.push_back(mk_str("AspectRatio", wide ? "16:9" : "4:3"));
  tags.push_back(mk_str("Colorimetry", p->colorimetry));

  if (in_range(data.size(), f + 4323, 5) && data[f + 4323] == 0x50) {
    const unsigned audio_stype = data[f + 4326] & 0x1F;
    const unsigned smp = (data[f + 4327] >> 3) & 7, qu = data[f + 4327] & 7;
    static constexpr std::uint32_t kRates[] = {48000, 44100, 32000};
    if (smp < 3) tags.push_back(mk_u32("AudioSampleRate", kRates[smp]));
    static constexpr std::uint32_t kChannels[] = {2, 0, 4, 8};
    // At 32000 Hz with non-zero quantisation and stream type 0 there are 4 channels; otherwise
    // types 0 to 3 index kChannels, where type 1 gives 0, and higher types give no tag.
    if (smp == 2 && qu != 0 && audio_stype == 0)
      tags.push_back(mk_u32("AudioChannels", 4));
    else if (audio_stype <= 3)
      tags.push_back(mk_u32("AudioChannels", kChannels[audio_stype]));
    tags.push_back(mk_u32("AudioBitsPerSample", qu != 0 ? 12 : 16));
  }
  return tags;
}

}  // namespace metaweft::formats::dv
