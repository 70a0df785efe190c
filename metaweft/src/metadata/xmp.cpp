// The XMP reader's entry: text decoding, the two repairs, InDesign packets and routing.
#include "metadata/xmp.hpp"

#include <string>
#include <unordered_map>

#include "encoding.hpp"
#include "metadata/xmp_internal.hpp"

namespace metaweft::metadata::xmp {
namespace {

// The first invalid place of a UTF-8 text, described the way the reader's error reports it;
// empty when the text is valid.
std::string utf8_error(std::span<const std::uint8_t> b) {
  const std::size_t n = b.size();
  std::size_t i = 0;
  auto incomplete = [&](std::size_t at) {
    return "incomplete utf-8 byte sequence from index " + std::to_string(at);
  };
  auto invalid = [&](std::size_t len, std::size_t at) {
    return "invalid utf-8 sequence of " + std::to_string(len) + " bytes from index " +
           std::to_string(at);
  };
  auto cont = [](std::uint8_t c) { return (c & 0xC0) == 0x80; };
  while (i < n) {
    const std::uint8_t c = b[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t width = 0;
    if (c >= 0xC2 && c <= 0xDF) width = 2;
    else if (c >= 0xE0 && c <= 0xEF) width = 3;
    else if (c >= 0xF0 && c <= 0xF4) width = 4;
    else return invalid(1, i);
    if (i + 1 >= n) return incomplete(i);
    const std::uint8_t c1 = b[i + 1];
    bool ok1;
    switch (c) {
      case 0xE0: ok1 = c1 >= 0xA0 && c1 <= 0xBF; break;
      case 0xED: ok1 = c1 >= 0x80 && c1 <= 0x9F; break;
      case 0xF0: ok1 = c1 >= 0x90 && c1 <= 0xBF; break;
      case 0xF4: ok1 = c1 >= 0x80 && c1 <= 0x8F; break;
      default: ok1 = cont(c1);
    }
    if (!ok1) return invalid(1, i);
    for (std::size_t k = 2; k < width; ++k) {
      if (i + k >= n) return incomplete(i);
      if (!cont(b[i + k])) return invalid(k, i);
    }
    i += width;
  }
  return {};
}

Error utf8_failure(const std::string& what) { return Error::invalid_xmp("invalid UTF-8: " + what); }

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string_view trim_ws_left(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t at = pos;
    if (!is_ws(encoding::next_code_point(s, pos))) return s.substr(at);
  }
  return {};
}

// The name of a start tag's inner text: up to the first white space or "/".
std::string_view tag_name_of(std::string_view inner) {
  for (std::size_t pos = 0; pos < inner.size();) {
    const std::size_t at = pos;
    const char32_t cp = encoding::next_code_point(inner, pos);
    if (cp == '/' || is_ws(cp)) return inner.substr(0, at);
  }
  return inner;
}

// Position of the last occurrence of `mark`, or npos.
std::size_t last_of(std::string_view text, std::string_view mark) { return text.rfind(mark); }

// InDesign-style documents carry the XMP packet inside a CDATA section.
bool is_indesign(std::string_view text) {
  const std::string_view head = trim_ws_left(text);
  if (!starts_with(head, "<?xml")) return false;
  std::size_t pos = 0;
  for (int line = 0; line < 5 && pos <= head.size(); ++line) {
    std::size_t nl = head.find('\n', pos);
    std::string_view l = head.substr(pos, nl == std::string_view::npos ? std::string_view::npos
                                                                          : nl - pos);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (starts_with(trim_ws_left(l), "<?aid ")) return true;
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return false;
}

}  // namespace

Result<std::string> decode_xmp_text(std::span<const std::uint8_t> d) {
  const std::size_t n = d.size();
  if (n >= 2 && d[0] == 0xFE && d[1] == 0xFF) return encoding::decode_utf16be(d.subspan(2));
  if (n >= 2 && d[0] == 0xFF && d[1] == 0xFE && !(n >= 4 && d[2] == 0 && d[3] == 0))
    return encoding::decode_utf16le(d.subspan(2));
  if (n >= 5 && d[0] == 0 && d[1] != 0) return encoding::decode_utf16be(d);
  if (n >= 3 && d[0] == 0xEF && d[1] == 0xBB && d[2] == 0xBF) {
    const auto rest = d.subspan(3);
    if (auto e = utf8_error(rest); !e.empty()) return utf8_failure(e);
    return std::string(rest.begin(), rest.end());
  }
  std::string e = utf8_error(d);
  if (e.empty()) return std::string(d.begin(), d.end());
  // Stray bytes after the document's last ">" are left behind.
  std::size_t cut = 1;
  for (std::size_t i = n; i-- > 0;) {
    if (d[i] == '>') {
      cut = i + 1;
      break;
    }
  }
  const auto prefix = d.subspan(0, std::min(cut, n));
  e = utf8_error(prefix);
  if (!e.empty()) return utf8_failure(e);
  return std::string(prefix.begin(), prefix.end());
}

std::string repair_processing_instructions(std::string_view t) {
  std::string out;
  out.reserve(t.size());
  std::size_t pos = 0;
  while (pos < t.size()) {
    // Outside a processing instruction everything is copied as it stands.
    const std::size_t open = t.find("<?", pos);
    if (open == std::string_view::npos) {
      out.append(t.substr(pos));
      break;
    }
    out.append(t.substr(pos, open + 1 - pos));
    pos = open + 1;  // the "?" is read inside
    while (pos < t.size()) {
      const std::size_t at = pos;
      const char32_t cp = encoding::next_code_point(t, pos);
      if (cp == '?' && pos < t.size() && t[pos] == '>') {
        out += "?>";
        ++pos;
        break;
      }
      if (cp == '\t' || cp == '\n' || cp == '\r' || (cp >= 0x20 && cp <= 0xD7FF) ||
          (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000)
        out.append(t.substr(at, pos - at));
      else
        out.push_back(' ');
    }
  }
  return out;
}

std::string repair_end_tags(std::string_view t) {
  std::string out;
  out.reserve(t.size());
  // Whether a closing mark exists at or after a point is read off its last occurrence.
  const std::size_t last_gt = last_of(t, ">");
  const std::size_t last_comment = last_of(t, "-->");
  const std::size_t last_cdata = last_of(t, "]]>");
  const std::size_t last_pi = last_of(t, "?>");
  auto exists_from = [](std::size_t last, std::size_t from) {
    return last != std::string_view::npos && last >= from;
  };
  std::vector<std::string> stack;
  std::unordered_map<std::string, std::size_t> open_count;
  auto pop = [&] {
    auto it = open_count.find(stack.back());
    if (--it->second == 0) open_count.erase(it);
    stack.pop_back();
  };
  std::size_t pos = 0;
  while (pos < t.size()) {
    const std::size_t lt = t.find('<', pos);
    if (lt == std::string_view::npos) {
      out.append(t.substr(pos));
      break;
    }
    out.append(t.substr(pos, lt - pos));
    const std::string_view rest = t.substr(lt);
    bool unclosed = false;
    if (rest.size() >= 2 && rest[1] == '/') {
      if (!exists_from(last_gt, lt)) {
        unclosed = true;
      } else {
        const std::size_t gt = t.find('>', lt);
        const std::size_t end = gt + 1;
        const std::string name(trim_ws(t.substr(lt + 2, gt - lt - 2)));
        if (!stack.empty() && open_count.count(name)) {
          while (stack.back() != name) pop();
          pop();
          out.append(t.substr(lt, end - lt));
        }
        pos = end;
      }
    } else if (rest.size() >= 2 && (rest[1] == '!' || rest[1] == '?')) {
      std::string_view mark = "?>";
      std::size_t last = last_pi;
      if (rest.size() >= 4 && starts_with(rest, "<!--")) {
        mark = "-->";
        last = last_comment;
      } else if (rest.size() > 8 && starts_with(rest, "<![CDATA[")) {
        mark = "]]>";
        last = last_cdata;
      }
      if (!exists_from(last, lt)) {
        unclosed = true;
      } else {
        const std::size_t m = t.find(mark, lt);
        const std::size_t end = m + mark.size();
        out.append(t.substr(lt, end - lt));
        pos = end;
      }
    } else {
      if (!exists_from(last_gt, lt)) {
        unclosed = true;
      } else {
        const std::size_t gt = t.find('>', lt);
        const std::string_view inner = trim_ws(t.substr(lt + 1, gt - lt - 1));
        if (!inner.empty() && inner.back() != '/') {
          const std::string_view name = tag_name_of(inner);
          if (!name.empty()) {
            stack.emplace_back(name);
            ++open_count[stack.back()];
          }
        }
        out.append(t.substr(lt, gt + 1 - lt));
        pos = gt + 1;
      }
    }
    if (unclosed) {
      out.push_back('<');
      pos = lt + 1;
    }
  }
  return out;
}

Result<std::vector<Tag>> XmpReader::read(std::span<const std::uint8_t> data) {
  auto decoded = decode_xmp_text(data);
  if (!decoded) return std::move(decoded).error();
  const std::string text = repair_end_tags(repair_processing_instructions(*decoded));
  if (is_indesign(text)) {
    const std::size_t begin = text.find("<![CDATA[<?xpacket begin");
    if (begin == std::string::npos) return std::vector<Tag>{};
    const std::size_t start = begin + 9;
    const std::size_t end_mark = text.find("<?xpacket end=", start);
    if (end_mark == std::string::npos) return std::vector<Tag>{};
    const std::size_t close = text.find("?>", end_mark);
    if (close == std::string::npos) return std::vector<Tag>{};
    const std::string_view packet = std::string_view(text).substr(start, close + 2 - start);
    return read({reinterpret_cast<const std::uint8_t*>(packet.data()), packet.size()});
  }
  if (text.find("rdf:RDF") != std::string::npos ||
      text.find("rdf:Description") != std::string::npos)
    return walk_rdf(text, data.size());
  return read_generic_xml(std::string_view(text));
}

}  // namespace metaweft::metadata::xmp
