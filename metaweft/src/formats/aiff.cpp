/*
 * Walks the chunks of an AIFF or AIFC file after the 12-byte FORM header, turning text chunks into
 * string tags, the COMM chunk into format and duration tags, COMT into timed comments and an
 * embedded ID3 chunk into ID3 tags. Each chunk is bounded by its own declared size and any chunk
 * reaching past the data ends the walk. Text goes through push_text, which charges the shared read
 * budget, so text stops being added once that budget refuses.
 */
#include "formats/aiff.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/id3.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::aiff {
namespace {

// The print value is taken from the value before it is moved into the tag.
Tag mk(std::string name, std::string description, Value value) {
  std::string print = value.to_display_string();
  return misc::make_tag({"AIFF", "AIFF", "Audio"}, std::move(name), std::move(description), std::move(value),
                        std::move(print));
}

void push_text(std::vector<Tag>& tags, const char* name, ByteSpan bytes) {
  std::string s = encoding::decode_utf8_or_latin1(bytes);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  // Empty text, or text the read budget refuses, adds no tag.
  if (s.empty() || !read_budget::charge_text(s.size() + sizeof(Tag))) return;
  tags.push_back(mk(name, name, Value::string(std::move(s))));
}

std::string compression_text(ByteSpan code) {
  const std::string text(encoding::trim_whitespace(encoding::decode_utf8_or_latin1(code)));
  // Only four-character codes are looked up; unknown or other-length codes are returned as trimmed
  // text.
  if (text.size() != 4) return text;
  static constexpr std::pair<const char*, const char*> kCodes[] = {
      {"NONE", "None"}, {"none", "None"}, {"sowt", "Little-endian PCM"},
      {"fl32", "32-bit Float"}, {"FL32", "32-bit Float"}, {"fl64", "64-bit Float"},
      {"FL64", "64-bit Float"}, {"alaw", "A-Law"}, {"ALAW", "A-Law"}, {"ulaw", "mu-Law"},
      {"ULAW", "mu-Law"}, {"ima4", "IMA ADPCM"}, {"IMA4", "IMA ADPCM"}};
  for (const auto& [c, t] : kCodes)
    if (text == c) return t;
  return text;
}

void read_comm(ByteSpan c, bool aifc, std::vector<Tag>& tags) {
  // COMM holds 2 bytes of channels, 4 of frame count, 2 of sample size and a 10-byte
  // extended-float rate, 18 bytes in all.
  if (c.size() < 18) return;
  const std::uint32_t frames = *get_u32be(c, 2);
  const double rate = decode_ieee_extended(c.subspan(8, 10));
  tags.push_back(mk("NumChannels", "Number of Channels", Value::i16(std::int16_t(*get_u16be(c, 0)))));
  tags.push_back(mk("NumSampleFrames", "Number of Sample Frames", Value::u32(frames)));
  tags.push_back(mk("SampleSize", "Sample Size", Value::i16(std::int16_t(*get_u16be(c, 6)))));
  // The rate is clamped to the u32 range before conversion.
  tags.push_back(mk("SampleRate", "Sample Rate",
                    Value::u32(std::uint32_t(std::min<std::uint64_t>(media_text::saturate_u64(rate), UINT32_MAX)))));
  if (rate > 0 && frames != 0) {
    const double d = frames / rate;
    std::string text;
    // Below 30 s the duration is seconds with two decimals (1000 frames at 44100 Hz gives "0.02
    // s"); from there on it is rounded to whole seconds as h:mm:ss, so 3,969,000 frames gives
    // "0:01:30".
    if (d < 30) {
      text = text_number::fixed(d, 2) + " s";
    } else {
      const std::uint64_t s = media_text::saturate_u64(d + 0.5);
      char buf[64];
      std::snprintf(buf, sizeof buf, "%llu:%02u:%02u", static_cast<unsigned long long>(s / 3600),
                    unsigned(s % 3600 / 60), unsigned(s % 60));
      text = buf;
    }
    tags.push_back(mk("Duration", "Duration", Value::string(std::move(text))));
  }
  // In AIFC the compression type is the four bytes after the rate.
  if (aifc && c.size() >= 22) tags.push_back(mk("Compression", "Compression", Value::string(compression_text(c.subspan(18, 4)))));
}

void read_comt(ByteSpan c, std::vector<Tag>& tags) {
  if (c.size() < 2) return;
  const unsigned count = *get_u16be(c, 0);
  std::uint64_t k = 2;
  for (unsigned i = 0; i < count; ++i) {
    // Each comment has an 8-byte header: a 4-byte time, 2 bytes not read here, and a 2-byte text
    // length.
    if (k + 8 > c.size()) break;
    const std::uint32_t stamp = *get_u32be(c, k);
    // Seconds since 1904; only instants after 1970-01-01 00:00:00 are shown.
    if (stamp > 2082844800u)
      tags.push_back(mk("CommentTime", "Comment Time",
                        Value::string(local_date::utc_datetime(std::int64_t(stamp) - 2082844800))));
    const std::uint64_t n = *get_u16be(c, k + 6);
    const std::uint64_t end = k + 8 + n;
    if (n > 0 && end <= c.size()) push_text(tags, "Comment", c.subspan(k + 8, n));
    // Odd-length text is followed by a pad byte, which is skipped.
    k = end + (n & 1);
  }
}

}  // namespace

double decode_ieee_extended(std::span<const std::uint8_t> b) {
  if (b.size() < 10) return 0;
  const bool negative = b[0] & 0x80;
  // Sign bit, a 15-bit exponent biased by 16383 and a 64-bit mantissa with an explicit integer bit
  // give m * 2^(e - 16383 - 63); 44100 is 40 0E AC 44 00..., so e = 16398, m = 0xAC44 * 2^48 and
  // the result is 0xAC44 = 44100.
  const int e = ((b[0] & 0x7F) << 8) | b[1];
  const std::uint64_t m = *get_u64(b, 2, Endian::Big);
  if (e == 0 && m == 0) return 0;
  const double v = std::ldexp(double(m), e - 16383 - 63);
  return negative ? -v : v;
}

Result<std::vector<Tag>> read_aiff(std::span<const std::uint8_t> d) {
  if (d.size() <= 11 || !has_bytes_at(d, 0, "FORM") ||
      !(has_bytes_at(d, 8, "AIFF") || has_bytes_at(d, 8, "AIFC")))
    return Error::invalid_data("not an AIFF file");
  std::vector<Tag> tags;
  // A file too short to hold a chunk header is valid but gives no tags.
  if (d.size() < 20) return tags;
  const bool aifc = has_bytes_at(d, 8, "AIFC");
  // Every chunk moves the walk on by at least its 8-byte header.
  for (std::uint64_t p = 12; p + 8 <= d.size();) {
    const std::uint64_t size = *get_u32be(d, p + 4);
    const std::uint64_t q = p + 8 + size;
    // A chunk whose declared size passes the end of the data stops the walk, so no later chunk is
    // read.
    if (q > d.size()) break;
    const ByteSpan c = d.subspan(p + 8, size);
    if (has_bytes_at(d, p, "NAME")) push_text(tags, "Name", c);
    else if (has_bytes_at(d, p, "(c) ")) push_text(tags, "Copyright", c);
    else if (has_bytes_at(d, p, "AUTH")) push_text(tags, "Author", c);
    else if (has_bytes_at(d, p, "ANNO")) push_text(tags, "Annotation", c);
    else if (has_bytes_at(d, p, "COMM")) {
      const std::size_t from = tags.size();
      read_comm(c, aifc, tags);
      // Marks only the tags read_comm added, from the index noted before the call.
      misc::mark_describes_file(tags, from);  // how the samples are stored
    }
    else if (has_bytes_at(d, p, "COMT")) read_comt(c, tags);
    else if (has_bytes_at(d, p, "ID3 ") && c.size() > 2 && has_bytes_at(c, 0, "ID3"))
      if (auto id3 = id3::read_mp3(c)) tags.insert(tags.end(), id3->begin(), id3->end());
    // Chunks are padded to even length.
    p = q + (size & 1);
  }
  return tags;
}

}  // namespace metaweft::formats::aiff
