/*
 * Reads the first ADTS frame header of an AAC stream into profile, sample-rate and channel tags,
 * all marked as describing the file. It then scans the printable runs in the rest of that first
 * frame and keeps the first long enough run as an Encoder tag.
 */
#include "formats/aac.hpp"

#include <string>

#include "base/misc.hpp"

namespace metaweft::formats::aac {
namespace {

// The ADTS header and the encoder's fill element: how the audio is coded.
Tag mk(const char* name, const char* description, Value v) {
  Tag t = misc::mktag("AAC", name, description, std::move(v));
  // Marks the tag as describing how the file is stored.
  t.describes_file = true;
  return t;
}

bool is_blank(std::uint8_t c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

}  // namespace

Result<std::vector<Tag>> read_aac(std::span<const std::uint8_t> d) {
  // Only second bytes F0 and F1 pass: sync bits set, MPEG-4 ID, layer 0, with or without CRC.
  if (d.size() < 7 || d[0] != 0xFF || (d[1] != 0xF0 && d[1] != 0xF1))
    return Error::invalid_data("not an AAC ADTS file");
  // Example: byte 2 = 0x50 gives profile 1 (Low Complexity), rate index 4 (44100) and a channel
  // high bit of 0; byte 3 = 0x80 then makes 2 channels.
  const unsigned profile = d[2] >> 6;
  const unsigned rate_index = (d[2] >> 2) & 0x0F;
  const unsigned channels = ((d[2] & 1) << 2) | (d[3] >> 6);
  // Profile 3 has no entry in kProfiles, so it must be rejected before indexing.
  if (profile == 3) return Error::invalid_data("reserved AAC profile type");
  if (rate_index > 12) return Error::invalid_data("invalid AAC sampling rate index");

  static constexpr const char* kProfiles[] = {"Main", "Low Complexity", "Scalable Sampling Rate"};
  static constexpr std::uint32_t kRates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                             22050, 16000, 12000, 11025, 8000,  7350};
  static constexpr const char* kChannels[] = {"?", "1", "2", "3", "4", "5", "5+1", "7+1"};
  std::vector<Tag> tags;
  tags.push_back(mk("ProfileType", "Profile Type", Value::string(kProfiles[profile])));
  tags.push_back(mk("SampleRate", "Sample Rate", Value::u32(kRates[rate_index])));
  tags.push_back(mk("Channels", "Channels", Value::string(kChannels[channels])));

  // The 13-bit frame length spans bytes 3 to 5 and includes the 7-byte header.
  const std::size_t frame = (std::size_t(d[3] & 3) << 11) | (std::size_t(d[4]) << 3) | (d[5] >> 5);
  // The scan stays inside the first frame, starting after its header, and is skipped when the
  // frame would run past the data.
  if (frame >= 8 && frame <= d.size()) {
    for (std::size_t i = 7; i < frame;) {
      if (d[i] < 0x20 || d[i] > 0x7E) { ++i; continue; }
      std::size_t end = i;
      while (end < frame && d[end] >= 0x20 && d[end] <= 0x7E) ++end;
      std::size_t a = i, b = end;
      while (a < b && is_blank(d[a])) ++a;
      while (b > a && is_blank(d[b - 1])) --b;
      // A run needs at least four printable bytes both before and after trimming whitespace at its
      // ends; the first such run is the only Encoder kept.
      if (end - i >= 4 && b - a >= 4) {
        tags.push_back(mk("Encoder", "Encoder",
                          Value::string(std::string(reinterpret_cast<const char*>(d.data() + a), b - a))));
        break;
      }
      i = end;
    }
  }
  return tags;
}

}  // namespace metaweft::formats::aac
