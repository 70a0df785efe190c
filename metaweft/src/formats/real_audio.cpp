#include "formats/real_audio.hpp"

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::real_audio {

Result<std::vector<Tag>> read_real_audio(std::span<const std::uint8_t> d) {
  if (d.size() < 8 || !has_bytes_at(d, 0, ".ra\xFD")) return Error::invalid_data("not a RealAudio file");
  std::vector<Tag> tags;
  const std::uint64_t n = d.size();
  // Other versions, and version 4 headers under 48 bytes, succeed with no tags rather than an
  // error.
  if (*get_u16be(d, 4) != 4 || n < 48) return tags;
  misc::ChargedTags out(tags);
  auto add = [&](const char* name, const char* description, Value v) {
    out.add(misc::mktag("Real", name, description, std::move(v)));
  };
  add("AudioBytes", "Audio Bytes", Value::u32(*get_u32be(d, 28)));
  add("BytesPerMinute", "Bytes Per Minute", Value::u32(*get_u32be(d, 32)));
  add("AudioFrameSize", "Audio Frame Size", Value::u16(*get_u16be(d, 42)));
  if (n < 50) return tags;
  add("SampleRate", "Sample Rate", Value::u16(*get_u16be(d, 48)));
  if (n < 54) return tags;
  add("BitsPerSample", "Bits Per Sample", Value::u16(*get_u16be(d, 52)));
  if (n < 56) return tags;
  add("Channels", "Channels", Value::u16(*get_u16be(d, 54)));

  // Two skipped length-prefixed texts, four unread bytes, then title, artist and copyright.
  if (n <= 56) return tags;
  const std::uint64_t a = d[56];
  if (57 + a >= n) return tags;
  // With a first text length of 3 and a second of 2, the title's length byte is read at 61 + 3 + 2
  // = 66.
  std::uint64_t pos = 61 + a + d[57 + a];
  static constexpr const char* kTexts[] = {"Title", "Artist", "Copyright"};
  for (const char* name : kTexts) {
    if (pos >= n) break;
    const std::uint64_t len = d[pos];
    const auto text = sub_span(d, pos + 1, len);
    if (!text) break;
    if (len > 0) add(name, name, Value::string(encoding::decode_utf8_or_latin1(*text)));
    pos += 1 + len;
  }
  return tags;
}

}  // namespace metaweft::formats::real_audio
