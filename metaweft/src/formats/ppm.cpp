// Netpbm (P1 to P6) and Portable Float Map text headers.

#include "formats/ppm.hpp"

#include <charconv>
#include <string>
#include <string_view>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::ppm {

namespace {

// Bytes of header text read for a Netpbm file and for a float map; values past these windows are
// not seen.
constexpr std::size_t kNetpbmWindow = 1024;
constexpr std::size_t kFloatMapWindow = 256;

// std::from_chars accepts no leading '+', so a single one is removed first, and a second sign
// after it is rejected. "+1" gives 1 and "-1.0" gives -1, while "++1" and "1.0x" give nullopt
// because the whole text must be consumed.
std::optional<double> parse_scale(std::string_view s) {
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Line one names the colour type ("PF" for RGB, "Pf" for monochrome), line two the width and
// height, and line three the scale, whose sign gives the byte order. Missing lines end the tags
// early.
std::vector<Tag> read_float_map(std::span<const std::uint8_t> d) {
  const std::string text = encoding::decode_utf8_or_latin1(d.first(std::min(d.size(), kFloatMapWindow)));
  std::vector<std::string_view> lines;
  for (std::string_view rest = text;;) {
    const std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    // A CR is removed only before a LF; the last, unterminated line keeps it.
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  const auto mk = [](const char* name, const char* description, Value v) {
    return misc::mktag("PFM", name, description, std::move(v));
  };
  std::vector<Tag> tags;
  // The split always yields at least one line, so lines[0] exists even for empty text.
  const bool rgb = !lines[0].empty() && lines[0].back() == 'F';
  tags.push_back(mk("ColorSpace", "Color Space", Value::string(rgb ? "RGB" : "Monochrome")));
  if (lines.size() < 2) return tags;
  const auto size = encoding::split_whitespace(lines[1]);
  if (size.size() >= 2) {
    const auto w = misc::parse_u32_decimal(size[0]), h = misc::parse_u32_decimal(size[1]);
    if (w && h) {
      tags.push_back(mk("ImageWidth", "Image Width", Value::u32(*w)));
      tags.push_back(mk("ImageHeight", "Image Height", Value::u32(*h)));
    }
  }
  if (lines.size() < 3) return tags;
  if (const auto scale = parse_scale(encoding::trim_whitespace(lines[2])))
    tags.push_back(mk("ByteOrder", "Byte Order", Value::string(*scale > 0 ? "Big-endian" : "Little-endian")));
  return tags;
}

std::vector<Tag> read_netpbm(std::span<const std::uint8_t> d) {
  // The bitmap forms P1 and P4 carry no maximum value.
  const bool has_max = d[1] != '1' && d[1] != '4';
  // The two magic bytes are skipped; read_ppm guarantees that more than two bytes exist.
  const std::string text = encoding::decode_utf8_or_latin1(d.subspan(2, std::min(d.size(), kNetpbmWindow) - 2));
  std::string_view rest = encoding::trim_whitespace_start(text);
  std::vector<std::string_view> comments;
  std::optional<std::uint32_t> width, height, max_val;
  while (!rest.empty()) {
    // A comment runs to its LF and loses one leading space. The LFs and then the CRs after it are
    // skipped.
    if (rest.front() == '#') {
      const std::size_t nl = rest.find('\n');
      std::string_view c = rest.substr(1, nl == std::string_view::npos ? std::string_view::npos : nl - 1);
      if (!c.empty() && c.front() == ' ') c.remove_prefix(1);
      comments.push_back(c);
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
      while (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
      while (!rest.empty() && rest.front() == '\r') rest.remove_prefix(1);
      continue;
    }
    // Width and height must come as a pair that both parse, or the scan ends with neither set.
    if (!width) {
      const auto tokens = encoding::split_whitespace(rest);
      if (tokens.size() < 2) break;
      const auto w = misc::parse_u32_decimal(tokens[0]), h = misc::parse_u32_decimal(tokens[1]);
      if (!w || !h) break;
      width = w;
      height = h;
      for (int i = 0; i < 2; ++i) {
        // The tokens are views into rest, so find lands on each token itself and rest moves past
        // it.
        const std::size_t at = rest.find(tokens[i]);
        rest = encoding::trim_whitespace_start(rest.substr(at + tokens[i].size()));
      }
      // Another pass allows comments between the size and the maximum value.
      continue;
    }
    // A comment's line break may leave `rest` starting with white space: no value then.
    if (has_max) {
      const auto tokens = encoding::split_whitespace(rest);
      // The maximum is taken only when a token begins rest exactly, so text after a comment's line
      // break that starts with white space gives no value.
      if (!tokens.empty() && tokens.front().data() == rest.data()) max_val = misc::parse_u32_decimal(tokens.front());
    }
    break;
  }
  const auto mk = [](const char* name, const char* description, Value v) {
    return misc::mktag("PPM", name, description, std::move(v));
  };
  std::vector<Tag> tags;
  if (!comments.empty()) {
    // Comments are joined with LF; trailing LFs and then CRs are removed, and the tag is dropped
    // when the text budget is spent.
    std::string joined;
    for (std::size_t i = 0; i < comments.size(); ++i) {
      if (i) joined += '\n';
      joined.append(comments[i]);
    }
    while (!joined.empty() && joined.back() == '\n') joined.pop_back();
    while (!joined.empty() && joined.back() == '\r') joined.pop_back();
    if (read_budget::charge_text(joined.size())) tags.push_back(mk("Comment", "Comment", Value::string(std::move(joined))));
  }
  // Width is set only together with height, so *height is safe here.
  if (width) {
    tags.push_back(mk("ImageWidth", "Image Width", Value::u32(*width)));
    tags.push_back(mk("ImageHeight", "Image Height", Value::u32(*height)));
  }
  if (max_val) tags.push_back(mk("MaxVal", "Max Val", Value::u32(*max_val)));
  return tags;
}

}  // namespace

Result<std::vector<Tag>> read_ppm(std::span<const std::uint8_t> d) {
  // More than two bytes and a leading 'P' are required; the second byte is otherwise not checked.
  if (d.size() <= 2 || d[0] != 'P') return Error::invalid_data("not a PBM/PGM/PPM file");
  // 'F' or 'f' selects the float map; any other byte is read as a Netpbm header.
  if (d[1] == 'F' || d[1] == 'f') return read_float_map(d);
  return read_netpbm(d);
}

}  // namespace metaweft::formats::ppm
