// The XMP reader's entry: text decoding, the two repairs, InDesign packets and routing.
#include "metadata/xmp.hpp"

#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/encoding.hpp"
#include "base/xml_adapter.hpp"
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

namespace {
// Rewrites a text in place, front to back: every piece kept lands at or before where it was
// read, so the text never needs a second buffer.
class Compactor {
 public:
  explicit Compactor(std::string& t) : t_(t) {}
  void keep(std::size_t from, std::size_t len) {
    if (w_ != from) std::memmove(t_.data() + w_, t_.data() + from, len);
    w_ += len;
  }
  void put(char c) { t_[w_++] = c; }  // only in place of at least one byte read
  std::string finish() {
    t_.resize(w_);
    return std::move(t_);
  }

 private:
  std::string& t_;
  std::size_t w_ = 0;
};
}  // namespace

std::string repair_processing_instructions(std::string t) {
  Compactor out(t);
  std::size_t pos = 0;
  const std::size_t n = t.size();
  while (pos < n) {
    // Outside a processing instruction everything is kept as it stands.
    const std::size_t open = std::string_view(t).find("<?", pos);
    if (open == std::string_view::npos) {
      out.keep(pos, n - pos);
      break;
    }
    out.keep(pos, open + 1 - pos);
    pos = open + 1;  // the "?" is read inside
    while (pos < n) {
      const std::size_t at = pos;
      const char32_t cp = encoding::next_code_point(std::string_view(t.data(), n), pos);
      if (cp == '?' && pos < n && t[pos] == '>') {
        out.keep(at, 2);
        ++pos;
        break;
      }
      if (cp == '\t' || cp == '\n' || cp == '\r' || (cp >= 0x20 && cp <= 0xD7FF) ||
          (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000)
        out.keep(at, pos - at);
      else
        out.put(' ');
    }
  }
  return out.finish();
}

std::string repair_end_tags(std::string t, bool* dropped_deep) {
  // Whether a closing mark exists at or after a point is read off its last occurrence.
  const std::size_t last_gt = last_of(t, ">");
  const std::size_t last_comment = last_of(t, "-->");
  const std::size_t last_cdata = last_of(t, "]]>");
  const std::size_t last_pi = last_of(t, "?>");
  auto exists_from = [](std::size_t last, std::size_t from) {
    return last != std::string_view::npos && last >= from;
  };
  // Open elements as numbers of their names: a deep document costs four bytes a level.
  std::unordered_map<std::string, std::uint32_t> ids;
  std::vector<std::uint32_t> stack;
  std::vector<std::size_t> open_count;
  auto id_of = [&](std::string_view name) {
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<std::uint32_t>(ids.size()));
    if (added) open_count.push_back(0);
    return it->second;
  };
  // An element that would open deeper than the reader goes is dropped with all it holds, so
  // the parser never sees that depth; `skip_level` is the open count outside it.
  constexpr std::size_t kMaxDepth = xml_adapter::XmlPullReader::kMaxDepth;
  std::optional<std::size_t> skip_level;
  Compactor out(t);
  auto keep = [&](std::size_t from, std::size_t len) {
    if (!skip_level) out.keep(from, len);
  };
  const std::size_t n = t.size();
  std::size_t pos = 0;
  while (pos < n) {
    const std::string_view v(t.data(), n);  // the unread part is never overwritten
    const std::size_t lt = v.find('<', pos);
    if (lt == std::string_view::npos) {
      keep(pos, n - pos);
      break;
    }
    keep(pos, lt - pos);
    const std::string_view rest = v.substr(lt);
    bool unclosed = false;
    if (rest.size() >= 2 && rest[1] == '/') {
      if (!exists_from(last_gt, lt)) {
        unclosed = true;
      } else {
        const std::size_t gt = v.find('>', lt);
        const std::size_t end = gt + 1;
        const auto known = ids.find(std::string(trim_ws(v.substr(lt + 2, gt - lt - 2))));
        if (known != ids.end() && open_count[known->second] > 0) {
          while (stack.back() != known->second) {
            --open_count[stack.back()];
            stack.pop_back();
          }
          --open_count[known->second];
          stack.pop_back();
          if (skip_level && stack.size() <= *skip_level) {
            // Ends the dropped element; kept when it closes a kept one as well.
            if (stack.size() == *skip_level) {
              skip_level.reset();
              pos = end;
              continue;
            }
            skip_level.reset();
          }
          keep(lt, end - lt);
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
        const std::size_t end = v.find(mark, lt) + mark.size();
        keep(lt, end - lt);
        pos = end;
      }
    } else {
      if (!exists_from(last_gt, lt)) {
        unclosed = true;
      } else {
        const std::size_t gt = v.find('>', lt);
        const std::string_view inner = trim_ws(v.substr(lt + 1, gt - lt - 1));
        if (!skip_level && stack.size() >= kMaxDepth) {
          skip_level = stack.size();
          if (dropped_deep) *dropped_deep = true;
        }
        if (!inner.empty() && inner.back() != '/') {
          const std::string_view name = tag_name_of(inner);
          if (!name.empty()) {
            const std::uint32_t id = id_of(name);
            stack.push_back(id);
            ++open_count[id];
          }
        }
        keep(lt, gt + 1 - lt);
        // An empty element that deep goes alone.
        if (skip_level && stack.size() == *skip_level) skip_level.reset();
        pos = gt + 1;
      }
    }
    if (unclosed) {
      if (!skip_level) out.put('<');
      pos = lt + 1;
    }
  }
  return out.finish();
}

Result<std::vector<Tag>> XmpReader::read(std::span<const std::uint8_t> data) {
  auto decoded = decode_xmp_text(data);
  if (!decoded) return std::move(decoded).error();
  bool dropped_deep = false;
  const std::string text = repair_end_tags(repair_processing_instructions(std::move(*decoded)), &dropped_deep);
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
    return walk_rdf(text, data.size(), dropped_deep);
  return read_generic_xml(std::string_view(text));
}

}  // namespace metaweft::metadata::xmp
