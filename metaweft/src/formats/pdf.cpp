// PDF documents read by keyword search, never by parsing the object graph: the Info dictionary
// the last trailer (or the cross-reference stream the file ends with) names, else the one an
// earlier trailer of its /Prev chain or a linearized file's first page names, XMP metadata
// streams, Photoshop resources, the page tree's MediaBox, the page count and two flags.

#include "formats/pdf.hpp"

#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/inflate.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/psd.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::pdf {

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::size_t kInflateCap = 16u << 20;

Tag mk(std::string name, std::string description, Value value) {
  std::string print = value.to_display_string();
  return misc::make_tag(TagGroup{"PDF", "PDF", "Document"}, std::move(name), std::move(description),
                        std::move(value), std::move(print));
}

std::size_t find(std::string_view hay, std::string_view needle, std::size_t from = 0) {
  return from > hay.size() ? npos : hay.find(needle, from);
}

// A forward search asked again and again from growing positions: the last hit is reused while
// it lies ahead, and a miss stays a miss, so a whole read scans each keyword once.
class Finder {
 public:
  Finder(std::string_view hay, std::string_view needle) : hay_(hay), needle_(needle) {}
  std::size_t next(std::size_t from) {
    if (searched_ && from >= from_ && (hit_ == npos || hit_ >= from)) return hit_;
    from_ = from;
    hit_ = find(hay_, needle_, from);
    searched_ = true;
    return hit_;
  }

 private:
  std::string_view hay_, needle_;
  std::size_t from_ = 0, hit_ = npos;
  bool searched_ = false;
};

// Splits at single white-space characters; the last piece keeps the rest.
std::vector<std::string_view> split_ws(std::string_view s, std::size_t max_pieces) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t p = 0; p < s.size() && out.size() + 1 < max_pieces;) {
    const std::size_t at = p;
    if (encoding::is_unicode_whitespace(encoding::next_code_point(s, p))) {
      out.push_back(s.substr(start, at - start));
      start = p;
    }
  }
  out.push_back(s.substr(start));
  return out;
}

std::optional<std::uint32_t> parse_u32(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::uint32_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// PDFDocEncoding 0x80..0x9E and 0xA0.
constexpr char32_t kDocHigh[] = {0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044,
                                 0x2039, 0x203A, 0x2212, 0x2030, 0x201E, 0x201C, 0x201D, 0x2018,
                                 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141, 0x0152, 0x0160,
                                 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E};

// Literal-string content after the escapes are resolved.
std::string unescape_literal(std::string_view in) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\' || i + 1 == in.size()) {
      out.push_back(in[i]);
      continue;
    }
    const char c = in[++i];
    switch (c) {
      case '(': case ')': case '\\': out.push_back(c); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      default:
        if (c >= '0' && c <= '7') {
          unsigned v = 0;
          std::size_t k = 0;
          for (; k < 3 && i + k < in.size() && in[i + k] >= '0' && in[i + k] <= '7'; ++k) v = v * 8 + unsigned(in[i + k] - '0');
          out.push_back(static_cast<char>(v & 0xFF));
          i += k - 1;
        } else {
          out.push_back('\\');
          out.push_back(c);
        }
    }
  }
  return out;
}

std::optional<int> hex_digit(char32_t c) {
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
  return std::nullopt;
}

// Hex-string content: white space removed, then pairs of characters; a pair that is not a hex
// number (a leading "+" allowed) is skipped, an odd last character dropped.
Bytes decode_hex(std::string_view raw) {
  const std::string text = encoding::decode_utf8_or_latin1(as_bytes(raw));
  std::vector<char32_t> cps;
  for (std::size_t p = 0; p < text.size();) {
    const char32_t c = encoding::next_code_point(text, p);
    if (!encoding::is_unicode_whitespace(c)) cps.push_back(c);
  }
  Bytes out;
  for (std::size_t i = 0; i + 1 < cps.size(); i += 2) {
    auto hi = hex_digit(cps[i]), lo = hex_digit(cps[i + 1]);
    if (cps[i] == '+' && lo) out.push_back(static_cast<std::uint8_t>(*lo));
    else if (hi && lo) out.push_back(static_cast<std::uint8_t>(*hi * 16 + *lo));
  }
  return out;
}

// "D:" prefixes dropped; 14+ bytes as a date and time, 8..13 as a date. A cut that would split
// a character leaves the text as it is.
std::string convert_date(std::string s) {
  while (s.starts_with("D:")) s.erase(0, 2);
  auto boundary = [&](std::size_t i) { return i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80; };
  if (s.size() >= 14) {
    for (std::size_t i : {4, 6, 8, 10, 12, 14})
      if (!boundary(i)) return s;
    return s.substr(0, 4) + ":" + s.substr(4, 2) + ":" + s.substr(6, 2) + " " + s.substr(8, 2) + ":" +
           s.substr(10, 2) + ":" + s.substr(12, 2);
  }
  if (s.size() >= 8) {
    for (std::size_t i : {4, 6, 8})
      if (!boundary(i)) return s;
    return s.substr(0, 4) + ":" + s.substr(4, 2) + ":" + s.substr(6, 2);
  }
  return s;
}

struct InfoKey {
  std::string_view key, name, description;
};
constexpr InfoKey kInfoKeys[] = {
    {"/Title", "Title", "Title"},
    {"/Author", "Author", "Author"},
    {"/Subject", "Subject", "Subject"},
    {"/Keywords", "Keywords", "Keywords"},
    {"/Creator", "Creator", "Creator Application"},
    {"/Producer", "Producer", "PDF Producer"},
    {"/CreationDate", "CreateDate", "Create Date"},
    {"/ModDate", "ModifyDate", "Modify Date"},
};

// The value after a key of the Info dictionary, decoded; nullopt when it is not a string.
std::optional<std::string> info_value(std::string_view dict, std::size_t after_key) {
  std::size_t p = after_key;
  while (p < dict.size() && (dict[p] == ' ' || dict[p] == '\t' || dict[p] == '\n' || dict[p] == '\r')) ++p;
  if (p >= dict.size()) return std::nullopt;
  if (dict[p] == '(') {
    int depth = 0;
    for (std::size_t i = p; i < dict.size(); ++i) {
      if (dict[i] == '\\') { ++i; continue; }
      if (dict[i] == '(') ++depth;
      else if (dict[i] == ')' && --depth == 0) {
        if (i == p + 1) return std::nullopt;
        return decode_pdf_text_bytes(as_bytes(unescape_literal(dict.substr(p + 1, i - p - 1))));
      }
    }
    return std::nullopt;
  }
  if (dict[p] == '<') {
    const std::size_t close = dict.find('>', p + 1);
    if (close == npos) return std::nullopt;
    return decode_pdf_text_bytes(decode_hex(dict.substr(p + 1, close - p - 1)));
  }
  return std::nullopt;
}

// The last "{n} 0 obj" that starts the file or follows a byte that is not a digit.
std::size_t find_object(std::string_view text, std::uint32_t n) {
  const std::string needle = std::to_string(n) + " 0 obj";
  std::size_t last = npos;
  for (std::size_t at = text.find(needle); at != npos; at = text.find(needle, at + 1))
    if (at == 0 || text[at - 1] < '0' || text[at - 1] > '9') last = at;
  return last;
}

bool is_pdf_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0'; }

// The dictionary whose "<<" is at `open`, through its matching ">>" (nested dictionaries and
// strings skipped); nullopt when it does not close within a bounded window. `scanned` gets
// the end of what was looked at.
std::optional<std::string_view> whole_dict(std::string_view text, std::size_t open, std::size_t* scanned = nullptr) {
  constexpr std::size_t kWindow = 64u << 10;
  if (scanned) *scanned = open;
  if (open >= text.size() || text.substr(open, 2) != "<<") return std::nullopt;
  const std::size_t end = open + std::min(kWindow, text.size() - open);
  if (scanned) *scanned = end;
  text = text.substr(0, end);
  int depth = 0;
  for (std::size_t i = open; i < end;) {
    if (text.substr(i, 2) == "<<") {
      ++depth;
      i += 2;
    } else if (text.substr(i, 2) == ">>") {
      i += 2;
      if (--depth == 0) {
        if (scanned) *scanned = i;
        return text.substr(open, i - open);
      }
    } else if (text[i] == '(') {
      int parens = 0;
      for (; i < end; ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '(') ++parens;
        else if (text[i] == ')' && --parens == 0) break;
      }
      ++i;
    } else if (text[i] == '<') {
      const std::size_t close = find(text, ">", i + 1);
      i = close == npos ? end : close + 1;
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

// The unsigned number at `p` after any white space; `p` moves past it.
std::optional<std::uint32_t> number_at(std::string_view s, std::size_t& p) {
  while (p < s.size() && is_pdf_space(s[p])) ++p;
  const std::size_t start = p;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
  return parse_u32(s.substr(start, p - start));
}

// Where the value of `key` (a whole name, not the start of a longer one) begins in a dictionary.
std::size_t value_of(std::string_view dict, std::string_view key) {
  for (std::size_t at = dict.find(key); at != npos; at = find(dict, key, at + 1))
    if (at + key.size() < dict.size() && is_pdf_space(dict[at + key.size()])) return at + key.size();
  return npos;
}

std::optional<std::uint32_t> number_after(std::string_view dict, std::string_view key) {
  std::size_t p = value_of(dict, key);
  if (p == npos) return std::nullopt;
  return number_at(dict, p);
}

// The object number of an "n g R" reference after `key`.
std::optional<std::uint32_t> reference_after(std::string_view dict, std::string_view key) {
  std::size_t p = value_of(dict, key);
  if (p == npos) return std::nullopt;
  const auto n = number_at(dict, p);
  if (!n || !number_at(dict, p)) return std::nullopt;
  while (p < dict.size() && is_pdf_space(dict[p])) ++p;
  return p < dict.size() && dict[p] == 'R' ? n : std::nullopt;
}

// The dictionary of the object that starts at `obj`, when it is a cross-reference stream.
std::optional<std::string_view> xref_object_dict(std::string_view text, std::size_t obj) {
  const std::size_t kw = find(text, "obj", obj);
  if (kw == npos || kw - obj > 32) return std::nullopt;
  std::size_t open = kw + 3;
  while (open < text.size() && is_pdf_space(text[open])) ++open;
  auto dict = whole_dict(text, open);
  if (!dict || (dict->find("/Type /XRef") == npos && dict->find("/Type/XRef") == npos)) return std::nullopt;
  return dict;
}

// Where the object whose dictionary holds `inside` begins: back over " obj" and its two numbers.
std::optional<std::size_t> object_start_before(std::string_view text, std::size_t inside) {
  const std::size_t kw = text.rfind(" obj", inside);
  if (kw == npos) return std::nullopt;
  std::size_t obj = kw;
  while (obj > 0 && (is_pdf_space(text[obj - 1]) || (text[obj - 1] >= '0' && text[obj - 1] <= '9'))) --obj;
  return obj;
}

// The first cross-reference stream typed at or after `from`, searched in both spellings.
std::optional<std::string_view> first_xref_stream_from(std::string_view text, std::size_t from) {
  const std::size_t spaced = find(text, "/Type /XRef", from), packed = find(text, "/Type/XRef", from);
  const std::size_t type = std::min(spaced, packed);
  if (type == npos) return std::nullopt;
  const auto obj = object_start_before(text, type);
  return obj ? xref_object_dict(text, *obj) : std::nullopt;
}

// The dictionary of the cross-reference stream the file ends with: the object at the offset
// the last "startxref" names, else the last object typed /XRef.
std::optional<std::string_view> xref_stream_dict(std::string_view text) {
  const std::string_view tail = text.substr(text.size() > 1024 ? text.size() - 1024 : 0);
  if (std::size_t p = tail.rfind("startxref"); p != npos) {
    p += 9;
    if (auto offset = number_at(tail, p); offset && *offset < text.size())
      if (auto dict = xref_object_dict(text, *offset)) return dict;
  }
  const std::size_t spaced = text.rfind("/Type /XRef"), packed = text.rfind("/Type/XRef");
  const std::size_t type = spaced == npos ? packed : packed == npos ? spaced : std::max(spaced, packed);
  if (type == npos) return std::nullopt;
  const auto obj = object_start_before(text, type);
  return obj ? xref_object_dict(text, *obj) : std::nullopt;
}

struct Trailer {
  std::string_view dict;  // a classic trailer: from its "<<" to the end of the tail
  bool encrypted = false;
  bool xref_stream = false;
};

// The last "trailer" of the last 1024 bytes and the dictionary after it; without one, the
// dictionary of a cross-reference stream.
std::optional<Trailer> find_trailer(std::string_view text) {
  const std::string_view tail = text.substr(text.size() > 1024 ? text.size() - 1024 : 0);
  Trailer tr;
  if (const std::size_t t = tail.rfind("trailer"); t != npos) {
    const std::size_t open = tail.find("<<", t);
    if (open == npos) return std::nullopt;
    tr.dict = tail.substr(open);
  } else if (auto dict = xref_stream_dict(text)) {
    tr.dict = *dict;
    tr.xref_stream = true;
  } else {
    return std::nullopt;
  }
  tr.encrypted = tr.dict.find("/Encrypt") != npos;
  return tr;
}

// The dictionary after the first "trailer" from `from` on.
std::optional<std::string_view> classic_trailer_from(std::string_view text, std::size_t from) {
  std::size_t open = find(text, "trailer", from);
  if (open == npos) return std::nullopt;
  open += 7;
  while (open < text.size() && is_pdf_space(text[open])) ++open;
  return whole_dict(text, open);
}

// The trailer dictionary of the cross-reference section at `offset`: a table's "trailer"
// dictionary, or a cross-reference stream's own.
std::optional<std::string_view> section_dict(std::string_view text, std::size_t offset) {
  std::size_t p = offset;
  while (p < text.size() && is_pdf_space(text[p])) ++p;
  if (text.substr(p, 4) == "xref") return classic_trailer_from(text, p);
  return xref_object_dict(text, offset);
}

// The trailer the Info reference comes from. One that names none defers to those its /Prev
// chain leads to (sections appended by updates), then to a linearized file's first-page
// trailer, which keeps the document's entries while the trailer at the end holds only /Size
// and /ID. `linearized_at` is where "/Linearized" stands, npos when nowhere near the start.
Trailer info_trailer(std::string_view text, const Trailer& last, std::size_t linearized_at) {
  if (last.dict.find("/Info") != npos) return last;
  const auto trailer_of = [](std::string_view dict) {
    Trailer tr;
    tr.dict = dict;
    tr.encrypted = dict.find("/Encrypt") != npos;
    return tr;
  };
  // Sections are visited once each and a chain stops after this many: a /Prev chain may loop.
  constexpr int kMaxSections = 64;
  std::vector<const char*> seen = {last.dict.data()};
  std::string_view dict = last.dict;
  for (int hop = 0; hop < kMaxSections; ++hop) {
    const auto prev = number_after(dict, "/Prev");
    if (!prev || *prev >= text.size()) break;
    const auto next = section_dict(text, *prev);
    if (!next || std::find(seen.begin(), seen.end(), next->data()) != seen.end()) break;
    seen.push_back(next->data());
    if (next->find("/Info") != npos) return trailer_of(*next);
    dict = *next;
  }
  if (linearized_at != npos) {
    // The first-page section follows the linearization dictionary, as a table or a stream.
    const auto table = classic_trailer_from(text, linearized_at);
    const auto stream = first_xref_stream_from(text, linearized_at);
    const auto first = !stream || (table && table->data() < stream->data()) ? table : stream;
    if (first && first->find("/Info") != npos) return trailer_of(*first);
  }
  return last;
}

// Objects stored in compressed object streams, inflated once per read and only when asked.
class ObjectStreams {
 public:
  explicit ObjectStreams(std::string_view text) : text_(text) {}

  // The text of object n (from its start to the next object of its stream); empty when no
  // object stream holds it.
  std::string_view find(std::uint32_t n) {
    if (!loaded_) load();
    std::string_view hit;
    for (const Entry& e : entries_)
      if (e.number == n) hit = e.text;  // a later stream updates an earlier one
    return hit;
  }

 private:
  struct Entry {
    std::uint32_t number;
    std::string_view text;
  };

  void load() {
    loaded_ = true;
    for (std::string_view type : {"/Type /ObjStm", "/Type/ObjStm"}) {
      // Each stretch of the file is looked at once: a search resumes past what the last
      // stream's dictionary and data covered.
      Finder endstream(text_, "endstream");
      std::size_t done = 0;
      for (std::size_t at = text_.find(type); at != npos; at = pdf::find(text_, type, done)) {
        const std::size_t from = std::max(done, at > 1024 ? at - 1024 : 0);
        done = at + 1;
        if (!read_stream(from, at, endstream, done)) return;
      }
    }
  }


  // The object stream whose /Type is at `type_at`, its header looked for from `from` on; `done`
  // moves past what was looked at. False when the copy budget ran out.
  bool read_stream(std::size_t from, std::size_t type_at, Finder& endstream, std::size_t& done) {
    const std::size_t kw = text_.substr(from, type_at - from).rfind("obj");
    if (kw == npos) return true;
    const std::size_t open = text_.find("<<", from + kw);
    if (open == npos || open > type_at) return true;
    std::size_t scanned = 0;
    const auto dict = whole_dict(text_, open, &scanned);
    done = std::max(done, scanned);
    if (!dict || open + dict->size() <= type_at) return true;
    const auto count = number_after(*dict, "/N"), first = number_after(*dict, "/First");
    if (!count || !first || dict->find("/DecodeParms") != npos) return true;
    const bool flate = dict->find("/FlateDecode") != npos;
    if (!flate && dict->find("/Filter") != npos) return true;
    std::size_t data = open + dict->size();
    while (data < text_.size() && is_pdf_space(text_[data])) ++data;
    if (text_.substr(data, 6) != "stream") return true;
    data += 6;
    if (text_.substr(data, 2) == "\r\n") data += 2;
    else if (data < text_.size() && (text_[data] == '\n' || text_[data] == '\r')) data += 1;
    const std::size_t end = endstream.next(data);
    if (end == npos) return true;
    done = std::max(done, end);
    const std::string_view body = text_.substr(data, end - data);
    std::string_view objects = body;
    if (flate) {
      auto z = inflate::inflate_capped(as_bytes(body), inflate::Stream::Zlib, kInflateCap);
      // Bytes inflated and dropped count too, so that many small bombs cannot add up.
      if (!read_budget::charge(z.bytes.size())) return false;
      if (z.status != inflate::Status::Complete) return true;
      inflated_.emplace_back(z.bytes.begin(), z.bytes.end());
      objects = inflated_.back();
    }
    if (*first > objects.size()) return true;
    // The header: pairs of object number and offset from `first`, ascending.
    const auto header = encoding::split_whitespace(objects.substr(0, *first));
    const std::size_t pairs = std::min<std::size_t>(*count, header.size() / 2);
    if (!read_budget::charge_values(pairs)) return false;
    for (std::size_t i = 0; i < pairs; ++i) {
      const auto number = parse_u32(header[2 * i]), offset = parse_u32(header[2 * i + 1]);
      if (!number || !offset || *offset > objects.size() - *first) continue;
      std::size_t stop = objects.size();
      if (i + 1 < pairs)
        if (auto next = parse_u32(header[2 * i + 3]); next && *next >= *offset && *next <= objects.size() - *first)
          stop = *first + *next;
      entries_.push_back({*number, objects.substr(*first + *offset, stop - *first - *offset)});
    }
    return true;
  }

  std::string_view text_;
  bool loaded_ = false;
  std::deque<std::string> inflated_;  // stable addresses for the views in entries_
  std::vector<Entry> entries_;
};

// The text from object n's header on: an ordinary object of the file, else (with compressed
// streams read) one inside an object stream.
std::string_view object_text(std::string_view text, std::uint32_t n, ObjectStreams& streams) {
  if (const std::size_t obj = find_object(text, n); obj != npos) return text.substr(obj);
  if (PROCESS_COMPRESSED) return streams.find(n);
  return {};
}

void read_info(std::string_view text, const Trailer& tr, ObjectStreams& streams, std::vector<Tag>& out) {
  const std::size_t info = tr.dict.find("/Info");
  if (info == npos) return;
  const std::string after = encoding::decode_utf8_or_latin1(as_bytes(tr.dict.substr(info + 5)));
  const auto pieces = split_ws(encoding::trim_whitespace(after), 4);
  if (pieces.size() < 3 || !pieces[2].starts_with('R')) return;
  const auto number = parse_u32(pieces[0]);
  if (!number) return;
  const std::string_view object = object_text(text, *number, streams);
  const std::size_t open = object.find("<<");
  if (open == npos) return;
  const std::size_t close = object.find(">>", open);
  if (close == npos) return;
  const std::string_view dict = object.substr(open, close + 2 - open);
  for (const InfoKey& k : kInfoKeys) {
    const std::size_t at = dict.find(k.key);
    if (at == npos) continue;
    auto value = info_value(dict, at + k.key.size());
    if (!value) continue;
    if (k.name.find("Date") != npos) value = convert_date(std::move(*value));
    if (value->empty() || !read_budget::charge(value->size())) continue;
    out.push_back(mk(std::string(k.name), std::string(k.description), Value::string(std::move(*value))));
  }
}

void append_xmp(std::string_view data, std::vector<Tag>& out) {
  auto r = metadata::xmp::XmpReader::read(as_bytes(data));
  if (!r.ok()) return;
  for (Tag& t : *r) out.push_back(std::move(t));
}

bool holds_packet(std::string_view s) {
  return s.find("<x:xmpmeta") != npos || s.find("<?xpacket") != npos;
}

// Inflated bytes of a metadata stream: zlib, then raw deflate when zlib gives nothing.
std::optional<Bytes> inflate_stream(std::string_view data) {
  auto z = inflate::inflate_capped(as_bytes(data), inflate::Stream::Zlib, kInflateCap);
  if (z.status != inflate::Status::Complete) return std::nullopt;
  if (z.bytes.empty()) {
    z = inflate::inflate_capped(as_bytes(data), inflate::Stream::RawDeflate, kInflateCap);
    if (z.status != inflate::Status::Complete || z.bytes.empty()) return std::nullopt;
  }
  if (!read_budget::charge(z.bytes.size())) return std::nullopt;
  return std::move(z.bytes);
}

void read_metadata_streams(std::string_view text, std::vector<Tag>& out) {
  if (text.size() < 15) return;
  Finder endstream(text, "endstream"), xmpmeta(text, "<x:xmpmeta"), xpacket(text, "<?xpacket");
  std::size_t used_end = npos;  // the "endstream" of the last stream handed on
  for (std::size_t at = text.find("/Type /Metadata"); at != npos && text.size() - at >= 15;
       at = find(text, "/Type /Metadata", at + 1)) {
    const std::string_view window = text.substr(at, 512);
    const std::size_t s = window.find("stream");
    if (s == npos) continue;
    const bool flate = window.substr(0, s).find("/FlateDecode") != npos;
    std::size_t data = at + s + 6;
    if (text.substr(data, 2) == "\r\n") data += 2;
    else if (data < text.size() && (text[data] == '\n' || text[data] == '\r')) data += 1;
    if (data > text.size() || text.size() - data < 9) continue;
    const std::size_t end = endstream.next(data);
    if (end == npos) continue;
    // A second "/Type /Metadata" inside a stream already read would hand on the same bytes.
    if (end == used_end) continue;
    const std::string_view body = text.substr(data, end - data);
    const std::size_t packet = std::min(xmpmeta.next(data), xpacket.next(data));
    if (packet != npos && packet < end) {
      used_end = end;
      append_xmp(body, out);
    } else if (flate && PROCESS_COMPRESSED) {
      used_end = end;
      if (auto inflated = inflate_stream(body); inflated && holds_packet(as_chars(*inflated)))
        append_xmp(as_chars(*inflated), out);
    }
  }
}

void read_photoshop(std::span<const std::uint8_t> data, std::string_view text, std::vector<Tag>& out) {
  psd::WalkMemo memo;
  for (std::size_t at = text.find("8BIM"); at != npos; at = find(text, "8BIM", at + 4)) {
    std::vector<Tag> found;
    psd::read_irb_resources(data, at, data.size(), found, &memo);
    if (found.empty()) continue;
    for (Tag& t : found)
      if (t.name != "CurrentIPTCDigest") out.push_back(std::move(t));
    return;
  }
}

// Characters of the file read by the whole file's rule: UTF-8 when all of it is valid UTF-8.
struct CharReader {
  std::string_view text;
  bool utf8;
  char32_t next(std::size_t& p) const {
    if (utf8) return encoding::next_code_point(text, p);
    return static_cast<unsigned char>(text[p++]);
  }
  std::string decode(std::string_view part) const {
    return utf8 ? std::string(part) : encoding::latin1_to_utf8(as_bytes(part));
  }
};

// An item of the MediaBox normalised: integers as integers, other numbers in their shortest
// form, anything else as written.
std::string media_item(std::string_view item) {
  std::string_view digits = item;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::int64_t v = 0;
    const char* b = item.data() + (item[0] == '+' ? 1 : 0);
    auto [p, ec] = std::from_chars(b, item.data() + item.size(), v);
    if (ec == std::errc() && p == item.data() + item.size()) return std::to_string(v);
  }
  double d = 0;
  std::string_view f = item;
  if (!f.empty() && f[0] == '+') f.remove_prefix(1);
  auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), d);
  if (!f.empty() && ec == std::errc() && p == f.data() + f.size()) return value::format_float_positional(d);
  return std::string(item);
}

std::optional<std::string> read_media_box(std::string_view text) {
  const CharReader chars{text, encoding::is_valid_utf8(text)};
  Finder spaced(text, "/Type /Pages"), packed(text, "/Type/Pages"), opens(text, "<<"), close(text, ">>"),
      box(text, "/MediaBox"), bracket(text, "]");
  std::size_t last_open = npos, scanned = 0;  // the last "<<" before `scanned`
  for (std::size_t from = 0;;) {
    std::size_t m = spaced.next(from);
    if (m == npos) m = packed.next(from);
    if (m == npos) return std::nullopt;
    for (std::size_t o = opens.next(scanned); o != npos && o < m; o = opens.next(o + 1)) last_open = o;
    scanned = m;
    const std::size_t dict_start = last_open == npos ? 0 : last_open;
    const std::size_t c = close.next(m);
    const std::size_t dict_end = c == npos ? text.size() : c + 2;
    from = m + 12;
    const std::size_t b = box.next(dict_start);
    if (b == npos || b + 9 > dict_end) continue;
    std::size_t p = b + 9;
    while (p < dict_end) {
      std::size_t q = p;
      if (!encoding::is_unicode_whitespace(chars.next(q))) break;
      p = q;
    }
    if (p >= dict_end || text[p] != '[') continue;
    const std::size_t rb = bracket.next(p);
    if (rb == npos || rb >= dict_end) continue;
    if (!read_budget::charge(rb - p)) return std::nullopt;
    const std::string inner = chars.decode(text.substr(p + 1, rb - p - 1));
    const auto items = encoding::split_whitespace(inner);
    if (items.size() < 4) continue;
    std::string joined;
    for (std::size_t i = 0; i < 4; ++i) joined += (i ? ", " : "") + media_item(items[i]);
    return joined;
  }
}

// The /Count of the page tree's root, reached from the cross-reference stream's /Root.
std::optional<std::uint32_t> page_tree_count(std::string_view text, const Trailer& tr, ObjectStreams& streams) {
  auto dict_of = [&](std::optional<std::uint32_t> n) -> std::optional<std::string_view> {
    if (!n) return std::nullopt;
    const std::string_view object = object_text(text, *n, streams);
    const std::size_t open = object.find("<<");
    if (open == npos) return std::nullopt;
    return whole_dict(object, open);
  };
  const auto catalog = dict_of(reference_after(tr.dict, "/Root"));
  if (!catalog) return std::nullopt;
  const auto pages = dict_of(reference_after(*catalog, "/Pages"));
  if (!pages) return std::nullopt;
  return number_after(*pages, "/Count");
}

std::size_t count_nonoverlapping(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  for (std::size_t at = text.find(needle); at != npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

}  // namespace

std::string decode_pdf_text_bytes(std::span<const std::uint8_t> b) {
  if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return encoding::decode_utf16be(b.subspan(2));
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return encoding::decode_utf8_or_latin1(b.subspan(3));
  std::string out;
  for (std::uint8_t c : b) {
    if (c >= 0x80 && c <= 0x9E) encoding::append_utf8(out, kDocHigh[c - 0x80]);
    else if (c == 0xA0) encoding::append_utf8(out, 0x20AC);
    else encoding::append_utf8(out, c);
  }
  return out;
}

Result<std::vector<Tag>> read_pdf(std::span<const std::uint8_t> data) {
  if (data.size() < 8 || !has_bytes_at(data, 0, "%PDF-")) return Error::invalid_data("not a PDF file");
  const std::string_view text = as_chars(data);
  std::vector<Tag> out;

  std::size_t vend = std::min<std::size_t>(text.size(), 20);
  for (std::size_t i = 5; i < vend; ++i)
    if (text[i] == '\r' || text[i] == '\n') { vend = i; break; }
  const std::string version = encoding::decode_utf8_or_latin1(data.subspan(5, vend - 5));
  // The version, layout and protection of the document describe how it is stored, not what it says.
  const auto stored = [](Tag t) {
    t.describes_file = true;
    return t;
  };
  out.push_back(stored(mk("PDFVersion", "PDF Version", Value::string(std::string(encoding::trim_whitespace(version))))));

  // Info strings of an encrypted file are ciphertext.
  const auto trailer = find_trailer(text);
  const std::size_t linearized_at = text.substr(0, 4096).find("/Linearized");
  ObjectStreams streams(text);
  if (trailer && !trailer->encrypted)
    if (const Trailer info = info_trailer(text, *trailer, linearized_at); !info.encrypted)
      read_info(text, info, streams, out);
  read_metadata_streams(text, out);
  read_photoshop(data, text, out);
  if (auto box = read_media_box(text))
    out.push_back(stored(mk("MediaBox", "Media Box", Value::string(std::move(*box)))));

  const std::size_t total = count_nonoverlapping(text, "/Type /Page") + count_nonoverlapping(text, "/Type/Page");
  const std::size_t nodes = count_nonoverlapping(text, "/Type /Pages") + count_nonoverlapping(text, "/Type/Pages");
  std::size_t pages = total > nodes ? total - nodes : total;
  if (trailer && trailer->xref_stream && !trailer->encrypted)
    if (auto count = page_tree_count(text, *trailer, streams)) pages = *count;
  if (pages != 0) out.push_back(stored(mk("PageCount", "Page Count", Value::u32(static_cast<std::uint32_t>(pages)))));

  out.push_back(stored(mk("Linearized", "Linearized", Value::string(linearized_at != npos ? "Yes" : "No"))));
  if (text.substr(0, 8192).find("/Encrypt") != npos || (trailer && trailer->encrypted))
    out.push_back(stored(mk("Encryption", "Encryption", Value::string("Yes"))));
  return out;
}

}  // namespace metaweft::formats::pdf
