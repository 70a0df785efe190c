// Windows Internet shortcuts: INI-style "key=value" lines. Some .url files are shell links.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "formats/lnk.hpp"
#include "formats/lnk_internal.hpp"

namespace metaweft::formats::lnk {

namespace {

// The FILETIME written as its eight stored bytes in hex ("+" and one digit also count as a
// byte) shown in the TZ variable's fixed offset.
std::optional<std::string> modified_text(std::string_view value) {
  value = encoding::trim_whitespace(value);
  // Eight bytes need sixteen characters. Any characters after the first sixteen are ignored.
  if (value.size() < 16) return std::nullopt;
  std::uint8_t b[8];
  for (int i = 0; i < 8; ++i) {
    const char hi = value[2 * i], lo = value[2 * i + 1];
    // A '+' in the high position stands for zero, so "+5" gives 0x05. One bad digit anywhere drops
    // the whole value.
    const int l = encoding::hex_digit(lo), h = hi == '+' ? 0 : encoding::hex_digit(hi);
    if (h < 0 || l < 0) return std::nullopt;
    b[i] = std::uint8_t(h * 16 + l);
  }
  // The bytes are read little-endian: the first four form the low 32 bits and the next four the
  // high 32 bits. So 0100000000000000 gives low 1 and high 0.
  auto u32 = [&](int at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
  };
  return filetime_to_datetime(u32(0), u32(4), local_date::tz_fixed_offset());
}

// Only 1, 2 and 3 are named. Any other value comes back trimmed but otherwise unchanged.
std::string show_command_text(std::string_view value) {
  const std::string_view v = encoding::trim_whitespace(value);
  if (v == "1") return "Normal";
  if (v == "2") return "Minimized";
  if (v == "3") return "Maximized";
  return std::string(v);
}

bool is_plain_key(std::string_view key) {
  static constexpr std::string_view kKeys[] = {"URL",      "Desc",    "HotKey",   "Author",
                                               "Roamed",   "IDList",  "Comment",  "IconFile",
                                               "WhatsNew", "IconIndex", "WorkingDirectory"};
  return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

}  // namespace

Result<std::vector<Tag>> read_url(std::span<const std::uint8_t> data) {
  // A file whose bytes 4 to 19 equal kLinkClsid is parsed whole as a binary shell link instead.
  if (data.size() >= 20 && std::memcmp(data.data() + 4, kLinkClsid, 16) == 0) return read_lnk(data);
  std::vector<Tag> out;
  ChargedTags tags(out);
  // Each line is decoded alone, in the encoding the whole file has.
  const bool utf8 = encoding::is_valid_utf8(data);
  // Reading stops as soon as tags.full() reports true. start may pass the end after the last line,
  // which ends the loop.
  for (std::size_t start = 0; start < data.size() && !tags.full();) {
    std::size_t end = start;
    while (end < data.size() && data[end] != '\n') ++end;
    Block raw = data.subspan(start, end - start);
    start = end + 1;
    while (!raw.empty() && raw.back() == '\r') raw = raw.first(raw.size() - 1);
    const std::string line = utf8 ? std::string(reinterpret_cast<const char*>(raw.data()), raw.size())
                                  : encoding::latin1_to_utf8(raw);
    // Section header lines are skipped, so keys from every section end up in one flat list.
    if (line.empty() || line[0] == '[') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Neither key nor value is trimmed. "URL =x" has the key "URL " and matches no rule.
    const std::string key = line.substr(0, eq);
    const std::string_view value = std::string_view(line).substr(eq + 1);
    if (is_plain_key(key)) {
      tags.add(mk_str(key, std::string(value)));
    } else if (key == "ShowCommand") {
      Tag t = mk_str(key, std::string(value));
      t.print_value = show_command_text(value);
      tags.add(std::move(t));
    } else if (key == "Modified") {
      // A Modified value that cannot be parsed adds no tag.
      if (auto text = modified_text(value)) tags.add(mk_str(key, std::move(*text)));
    }
  }
  return out;
}

}  // namespace metaweft::formats::lnk
