/*
 * Turns the fixed header of a camcorder MOI file into MOI tags: version, recording date and time,
 * duration, aspect ratio, audio codec and bitrate, and video bitrate. Every field sits at a fixed
 * big-endian offset inside the first 256 bytes, so the size check on entry keeps each unchecked
 * dereference of the byte readers in range.
 */
#include "formats/moi.hpp"

#include <cstdio>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/text_number.hpp"

namespace metaweft::formats::moi {
namespace {

Tag mk(const char* name, const char* description, std::string text) {
  return misc::mktag("MOI", name, description, Value::string(std::move(text)));
}

const char* aspect_text(unsigned code) {
  switch (code) {
    case 0: case 1: return "4:3";
    case 4: case 5: return "16:9";
    default: return "Unknown";
  }
}

}  // namespace

Result<std::vector<Tag>> read_moi(std::span<const std::uint8_t> d) {
  if (d.size() < 256 || !has_bytes_at(d, 0, "V6")) return Error::invalid_data("not a MOI file");
  std::vector<Tag> tags;
  tags.push_back(mk("MOIVersion", "MOI Version", encoding::decode_utf8_or_latin1(d.first(2))));

  // Year at offset 6, month to minute in bytes 8 to 11, then milliseconds at 12 printed as seconds
  // with three decimals: ms 7250 gives "07.250".
  const unsigned year = *get_u16be(d, 6);
  const unsigned ms = *get_u16be(d, 12);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%06.3f", year, unsigned(d[8]), unsigned(d[9]),
                unsigned(d[10]), unsigned(d[11]), ms / 1000.0);
  tags.push_back(mk("DateTimeOriginal", "Date/Time Original", buf));
  // The duration field at 14 is milliseconds; 90500 prints as "90.50 s".
  tags.push_back(mk("Duration", "Duration", text_number::fixed(*get_u32be(d, 14) / 1000.0, 2) + " s"));

  // The low nibble picks the ratio and the high nibble adds the system: 0x54 gives "16:9 PAL".
  const unsigned aspect = d[0x80];
  std::string ratio = aspect_text(aspect & 0x0F);
  if (aspect >> 4 == 5) ratio += " PAL";
  else if (aspect >> 4 == 4) ratio += " NTSC";
  tags.push_back(mk("AspectRatio", "Aspect Ratio", ratio));

  const unsigned codec = *get_u16be(d, 0x84);
  tags.push_back(mk("AudioCodec", "Audio Codec", codec == 0x00C1 ? "AC3" : codec == 0x4001 ? "MPEG" : "Unknown"));
  // The byte is a step count of 16 kbps above 48: a value of 5 gives "128 kbps".
  tags.push_back(mk("AudioBitrate", "Audio Bitrate", std::to_string(48 + 16 * unsigned(d[0x86])) + " kbps"));

  const unsigned video = *get_u16be(d, 0xDA);
  // Codes other than these two add no VideoBitrate tag.
  if (video == 0x5896) tags.push_back(mk("VideoBitrate", "Video Bitrate", text_number::fixed(8.5, 1) + " Mbps"));
  else if (video == 0x813D) tags.push_back(mk("VideoBitrate", "Video Bitrate", text_number::fixed(5.5, 1) + " Mbps"));
  return tags;
}

}  // namespace metaweft::formats::moi
