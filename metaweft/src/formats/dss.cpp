/*
 * Checks a DSS or DS2 dictation header's magic bytes, then reads fixed-offset fields: a model name
 * at 12, start and end times at 38 and 50, and a six-character duration at 62. Each field is
 * decoded as UTF-8 or Latin-1 and yields a tag only when it parses. The helpers that trim NULs,
 * reject cuts inside multi-byte characters and read two-digit numbers serve both the public time
 * parser and the duration.
 */
#include "formats/dss.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::dss {
namespace {

Tag mk(const char* name, const char* description, std::string text) {
  return misc::mktag("Olympus", name, description, Value::string(std::move(text)));
}

// Strips leading and trailing NUL characters; a string of only NULs becomes empty.
std::string trim_zeros(std::string s) {
  const std::size_t b = s.find_first_not_of('\0');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of('\0') - b + 1);
}

// A cut inside a multi-byte character (Latin-1 fields decode to two bytes a character) gives
// no field rather than a broken one.
bool cuts_cleanly(std::string_view s, std::initializer_list<std::size_t> cuts) {
  for (std::size_t c : cuts)
    if (c < s.size() && (static_cast<unsigned char>(s[c]) & 0xC0) == 0x80) return false;
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Two characters: an optional "+" then digits, as an unsigned decimal number.
std::optional<unsigned> two_digits(std::string_view s) {
  if (s.size() != 2) return std::nullopt;
  // For example, "+5" gives 5 and "07" gives 7, while "7a" gives nothing.
  if (s[0] == '+') return is_digit(s[1]) ? std::optional<unsigned>(unsigned(s[1] - '0')) : std::nullopt;
  if (!is_digit(s[0]) || !is_digit(s[1])) return std::nullopt;
  return unsigned((s[0] - '0') * 10 + (s[1] - '0'));
}

}  // namespace

std::optional<std::string> parse_dss_time(const std::string& decoded) {
  const std::string t = trim_zeros(decoded);
  // Only the first two characters are checked as digits, and the rest are copied as they are;
  // "240102030405" becomes "2024:01:02 03:04:05".
  if (t.size() < 12 || !is_digit(t[0]) || !is_digit(t[1])) return std::nullopt;
  if (!cuts_cleanly(t, {2, 4, 6, 8, 10, 12})) return std::nullopt;
  return "20" + t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2) + " " + t.substr(6, 2) + ":" +
         t.substr(8, 2) + ":" + t.substr(10, 2);
}

Result<std::vector<Tag>> read_dss(std::span<const std::uint8_t> d) {
  // At least 68 bytes are needed because the duration field read below ends at offset 68.
  if (d.size() <= 67) return Error::invalid_data("DSS file too small");
  if ((d[0] != 2 && d[0] != 3) || d[1] != 'd' || d[2] != 's' || (d[3] != 's' && d[3] != '2'))
    return Error::invalid_data("not a DSS/DS2 file");
  std::vector<Tag> tags;

  std::string model = encoding::decode_utf8_or_latin1(d.subspan(12, 16));
  while (!model.empty() && model.back() == '\0') model.pop_back();
  model = std::string(encoding::trim_whitespace(model));
  if (!model.empty()) tags.push_back(mk("Model", "Camera Model Name", model));

  if (auto t = parse_dss_time(encoding::decode_utf8_or_latin1(d.subspan(38, 12))))
    tags.push_back(mk("StartTime", "Start Time", *t));
  if (auto t = parse_dss_time(encoding::decode_utf8_or_latin1(d.subspan(50, 12))))
    tags.push_back(mk("EndTime", "End Time", *t));

  // Six characters must remain after trimming NULs, so a field with a leading NUL gives no
  // duration.
  const std::string dur = trim_zeros(encoding::decode_utf8_or_latin1(d.subspan(62, 6)));
  if (dur.size() >= 6 && cuts_cleanly(dur, {2, 4, 6})) {
    const auto h = two_digits(std::string_view(dur).substr(0, 2));
    const auto m = two_digits(std::string_view(dur).substr(2, 2));
    const auto s = two_digits(std::string_view(dur).substr(4, 2));
    if (h && m && s) {
      const unsigned total = *h * 3600 + *m * 60 + *s;
      std::string text;
      // Zero prints "0 s", 12 seconds prints "12.00 s", and 30 seconds or more print as h:mm:ss,
      // so 3725 gives "1:02:05".
      if (total == 0) {
        text = "0 s";
      } else if (total < 30) {
        text = std::to_string(total) + ".00 s";
      } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%u:%02u:%02u", total / 3600, total % 3600 / 60, total % 60);
        text = buf;
      }
      tags.push_back(mk("Duration", "Duration", text));
    }
  }
  return tags;
}

}  // namespace metaweft::formats::dss
