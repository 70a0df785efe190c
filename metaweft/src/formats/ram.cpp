#include "formats/ram.hpp"

#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::ram {
namespace {

constexpr std::string_view kStreamPrefixes[] = {"rtsp://", "rtspt://", "rtspu://", "pnm://", "mmst://", "file://"};
constexpr std::string_view kHttp = "http://";
constexpr std::string_view kRealSuffixes[] = {".ra", ".rm", ".rv", ".rmvb", ".smil"};

bool is_stream_address(std::string_view line) {
  for (std::string_view p : kStreamPrefixes)
    if (line.starts_with(p)) return true;
  return false;
}

bool is_real_http_address(std::string_view line) {
  if (!line.starts_with(kHttp)) return false;
  for (std::string_view s : kRealSuffixes)
    if (line.ends_with(s)) return true;
  return false;
}

// The trimmed lines of the text; a final line feed starts no empty line.
std::vector<std::string_view> trimmed_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // The loop ends on empty text, so "a\n" gives one line while "a\n\nb" keeps the empty middle
  // line.
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (nl != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(encoding::trim_whitespace(line));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

}  // namespace

Result<std::vector<Tag>> read_ram(std::span<const std::uint8_t> d) {
  if (d.size() <= 3) return Error::invalid_data("not a RAM file");
  const std::string text = encoding::decode_utf8_or_latin1(d);
  const std::vector<std::string_view> lines = trimmed_lines(text);
  bool valid = has_bytes_at(d, 0, ".RMF") || has_bytes_at(d, 0, ".ra\xFD");
  for (std::size_t i = 0; i < lines.size() && !valid; ++i)
    valid = is_stream_address(lines[i]) || lines[i].starts_with(kHttp);
  if (!valid) return Error::invalid_data("not a Real RAM file");

  std::vector<Tag> tags;
  misc::ChargedTags out(tags);
  for (std::string_view line : lines) {
    // Once the charged budget is full the tags gathered so far are returned.
    if (out.full()) break;
    if (is_stream_address(line) || is_real_http_address(line))
      out.add(misc::mktag("Real", "URL", "URL", Value::string(std::string(line))));
  }
  return tags;
}

}  // namespace metaweft::formats::ram
