// PDF Info fields written as an incremental update: the old bytes stay a prefix of the new
// file, followed by a new Info object, a cross-reference section in the file's own form and a
// trailer that points back at the old one.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::pdf_writer {

namespace {

constexpr std::size_t npos = std::string_view::npos;
// Bounds the recursion of dict_end and object_end; deeper nesting yields npos and the text counts
// as unreadable.
constexpr int kMaxDepth = 64;

// NUL counts as white space here, as in PDF.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0'; }
bool is_delim(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
         c == '/' || c == '%';
}

// Returns the first position that is neither white space nor inside a comment, or t.size().
std::size_t skip_space(std::string_view t, std::size_t p) {
  while (p < t.size()) {
    if (is_space(t[p])) {
      ++p;
    } else if (t[p] == '%') {  // a comment runs to the end of its line
      while (p < t.size() && t[p] != '\n' && t[p] != '\r') ++p;
    } else {
      break;
    }
  }
  return p;
}

// Returns p unchanged when p already stands on a delimiter or on white space.
std::size_t token_end(std::string_view t, std::size_t p) {
  while (p < t.size() && !is_space(t[p]) && !is_delim(t[p])) ++p;
  return p;
}

// A backslash skips the next character, so "(a\)b)" ends after b's parenthesis; nested pairs
// count, so "(a(b)c)" ends only at its last parenthesis. Unbalanced text gives npos.
std::size_t literal_end(std::string_view t, std::size_t p) {  // t[p] == '('
  int depth = 0;
  for (std::size_t i = p; i < t.size(); ++i) {
    if (t[i] == '\\') { ++i; continue; }
    if (t[i] == '(') ++depth;
    else if (t[i] == ')' && --depth == 0) return i + 1;
  }
  return npos;
}

std::size_t object_end(std::string_view t, std::size_t p, int depth);

// The end of the dictionary opening at p ("<<"), or npos.
std::size_t dict_end(std::string_view t, std::size_t p, int depth) {
  // Keys and values are parsed alike, as a plain sequence of objects; pairing is checked by
  // entries_of.
  if (depth > kMaxDepth) return npos;
  p += 2;
  for (;;) {
    p = skip_space(t, p);
    if (p >= t.size()) return npos;
    if (t.substr(p, 2) == ">>") return p + 2;
    p = object_end(t, p, depth + 1);
    if (p == npos) return npos;
  }
}

// The end of one object (a reference "n g R" counts as one), or npos.
std::size_t object_end(std::string_view t, std::size_t p, int depth) {
  if (depth > kMaxDepth || p >= t.size()) return npos;
  const char c = t[p];
  // Tested before the single '<' case, since a dictionary also begins with '<'.
  if (t.substr(p, 2) == "<<") return dict_end(t, p, depth);
  if (c == '<') {
    // A hex string ends at its first '>'.
    const std::size_t e = t.find('>', p);
    return e == npos ? npos : e + 1;
  }
  if (c == '(') return literal_end(t, p);
  if (c == '[') {
    p += 1;
    for (;;) {
      p = skip_space(t, p);
      if (p >= t.size()) return npos;
      if (t[p] == ']') return p + 1;
      p = object_end(t, p, depth + 1);
      if (p == npos) return npos;
    }
  }
  if (c == '/') return token_end(t, p + 1);
  // A stray delimiter such as ')' or '>' cannot start an object.
  if (is_delim(c)) return npos;
  // A plain token, such as a number, true, false, null or a keyword.
  const std::size_t e = token_end(t, p);
  // "n g R"
  const std::size_t g = skip_space(t, e);
  const std::size_t ge = token_end(t, g);
  const std::size_t r = skip_space(t, ge);
  auto digits = [&](std::size_t a, std::size_t b) {
    return b > a && std::all_of(t.begin() + long(a), t.begin() + long(b), [](char x) { return x >= '0' && x <= '9'; });
  };
  // Example: "12 0 R" ends after the R, while "12 0 obj" or "12 /X" ends after 12; the last check
  // rejects a word that only begins with R.
  if (digits(p, e) && digits(g, ge) && r < t.size() && t[r] == 'R' && token_end(t, r) == r + 1) return r + 1;
  return e;
}

struct Entry {
  // The key keeps its leading slash.
  std::string_view key;               // "/Name"
  std::size_t key_end = 0;            // offsets within the dictionary text
  std::size_t value = 0, value_end = 0;
};

// The top-level entries of the dictionary text "<< ... >>", or nullopt when it does not parse.
std::optional<std::vector<Entry>> entries_of(std::string_view dict) {
  std::vector<Entry> out;
  // Starts just after the opening "<<".
  std::size_t p = 2;
  for (;;) {
    p = skip_space(dict, p);
    if (p >= dict.size()) return std::nullopt;
    if (dict.substr(p, 2) == ">>") return out;
    // Any entry that does not start with a name makes the whole dictionary unreadable.
    if (dict[p] != '/') return std::nullopt;
    Entry e;
    const std::size_t ke = token_end(dict, p + 1);
    e.key = dict.substr(p, ke - p);
    e.key_end = ke;
    e.value = skip_space(dict, ke);
    e.value_end = object_end(dict, e.value, 1);
    if (e.value_end == npos) return std::nullopt;
    out.push_back(e);
    p = e.value_end;
  }
}

const Entry* find_entry(const std::vector<Entry>& es, std::string_view key) {
  // Returns the first entry with the key.
  for (const Entry& e : es)
    if (e.key == key) return &e;
  return nullptr;
}

std::optional<std::uint64_t> parse_uint(std::string_view s) {
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Leading digits are parsed and anything after them is ignored; text that does not start with a
  // digit, or a value that overflows, gives nullopt.
  if (ec != std::errc() || p == s.data()) return std::nullopt;
  return v;
}

// "n g R" -> n
std::optional<std::uint64_t> ref_number(std::string_view v) { return parse_uint(v.substr(0, token_end(v, 0))); }

struct Trailer {
  std::string dict;   // the trailer dictionary's text
  bool stream = false;  // a cross-reference stream (else a classic table)
  // The byte offset of the newest cross-reference section, which the new trailer names as /Prev.
  std::uint64_t startxref = 0;
};

Result<Trailer> current_trailer(std::string_view t) {
  auto bad = [] { return Error::invalid_data("PDF trailer not readable"); };
  // Uses the last startxref in the file, which belongs to the newest update.
  const std::size_t sx = t.rfind("startxref");
  if (sx == npos) return bad();
  // Skips the 9-character keyword.
  const std::size_t np = skip_space(t, sx + 9);
  auto off = parse_uint(t.substr(np, token_end(t, np) - np));
  if (!off || *off >= t.size()) return bad();
  Trailer tr;
  tr.startxref = *off;
  std::size_t p = skip_space(t, *off);
  std::size_t open;
  if (t.substr(p, 4) == "xref") {
    const std::size_t kw = t.find("trailer", p);
    // The trailer keyword must come between this table and startxref.
    if (kw == npos || kw > sx) return bad();
    open = skip_space(t, kw + 7);
  } else {
    // "n g obj" then the stream's dictionary
    const std::size_t obj = t.find("obj", p);
    // Only a short "n g obj" header may stand between the offset and "obj".
    if (obj == npos || obj - p > 32) return bad();
    open = skip_space(t, obj + 3);
    tr.stream = true;
  }
  if (t.substr(open, 2) != "<<") return bad();
  const std::size_t end = dict_end(t, open, 0);
  if (end == npos) return bad();
  // Copies the dictionary text, from "<<" through ">>".
  tr.dict = std::string(t.substr(open, end - open));
  return tr;
}

// The last "n 0 obj" (or any generation) that starts the file or follows a non-digit.
std::size_t find_object(std::string_view t, std::uint64_t n) {
  // Example: for n = 12 the needle is "12 "; a hit within "112 0 obj" is skipped because it
  // follows a digit.
  const std::string needle = std::to_string(n) + " ";
  std::size_t last = npos;
  for (std::size_t at = t.find(needle); at != npos; at = t.find(needle, at + 1)) {
    if (at > 0 && t[at - 1] >= '0' && t[at - 1] <= '9') continue;
    std::size_t g = at + needle.size();
    const std::size_t ge = token_end(t, g);
    // The token after the number must itself be a number, the generation.
    if (ge == g || !parse_uint(t.substr(g, ge - g))) continue;
    const std::size_t o = skip_space(t, ge);
    // A later definition replaces an earlier one, so the latest one from any incremental update
    // wins; the position returned is just after "obj".
    if (t.substr(o, 3) == "obj" && token_end(t, o) == o + 3) last = o + 3;
  }
  return last;
}

bool printable_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string pdf_string(std::string_view value) {
  if (printable_ascii(value)) {
    std::string out = "(";
    for (char c : value) {
      // Example: a(b becomes "(a\(b)".
      if (c == '\\' || c == '(' || c == ')') out.push_back('\\');
      out.push_back(c);
    }
    return out + ")";
  }
  // Anything else as UTF-16BE: raw UTF-8 would read back as PDFDocEncoding.
  static const char kHex[] = "0123456789ABCDEF";
  // The hex string starts with the FEFF byte-order mark.
  std::string out = "<FEFF";
  auto unit = [&](unsigned u) {
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(u >> shift) & 15]);
  };
  // Text that is not valid UTF-8 is read as Latin-1.
  const std::string text = encoding::is_valid_utf8(value) ? std::string(value) : encoding::latin1_to_utf8(as_bytes(value));
  for (std::size_t p = 0; p < text.size();) {
    const char32_t cp = encoding::next_code_point(text, p);
    // Code points above the 16-bit range become a surrogate pair: U+1F600 gives D83D DE00.
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out + ">";
}

std::optional<std::string_view> key_of(std::string_view name) {
  // Matched without regard to case; only these six names are written.
  const std::string l = encoding::to_lower(name);
  if (l == "title") return "/Title";
  if (l == "author") return "/Author";
  if (l == "subject") return "/Subject";
  if (l == "creator") return "/Creator";
  if (l == "keywords") return "/Keywords";
  if (l == "producer") return "/Producer";
  return std::nullopt;
}

// One pair applied to the dictionary text; false when it changes nothing.
bool apply(std::string& dict, std::string_view key, std::string_view value) {
  auto es = entries_of(dict);
  // An unreadable dictionary is left as it is and counts as unchanged.
  if (!es) return false;
  const Entry* e = find_entry(*es, key);
  if (!e) return false;
  // Only spaces and line ends may stand between the key and a string.
  for (std::size_t i = e->key_end; i < e->value; ++i)
    if (dict[i] != ' ' && dict[i] != '\r' && dict[i] != '\n') return false;
  const char c = dict[e->value];
  // Only a literal or hex string value is replaced; a reference or dictionary value stays.
  if (c != '(' && !(c == '<' && dict.substr(e->value, 2) != "<<")) return false;
  const std::string fresh = pdf_string(value);
  // Writing the same text again does not count as a change, so the pair is not marked as changed.
  if (dict.compare(e->value, e->value_end - e->value, fresh) == 0) return false;
  dict.replace(e->value, e->value_end - e->value, fresh);
  return true;
}

// The author is the one field that is added when the dictionary lacks it: a transfer's author
// has no other place in a PDF. Returns false when the dictionary already has the key.
bool add_author(std::string& dict, std::string_view key, std::string_view value) {
  if (key != "/Author") return false;
  auto es = entries_of(dict);
  if (!es || find_entry(*es, key)) return false;
  // The text always ends in ">>", so the new entry goes just before it: "<< >>" becomes "<<
  // /Author (X)  >>".
  dict.insert(dict.size() - 2, " /Author " + pdf_string(value) + " ");
  return true;
}

std::string ten_digits(std::uint64_t v) {
  // Pads to the ten digits of a table entry: 1234 becomes 0000001234.
  std::string s = std::to_string(v);
  return std::string(s.size() < 10 ? 10 - s.size() : 0, '0') + s;
}

// The old trailer's entries except those the new section sets itself.
std::string kept_entries(std::string_view dict, const std::vector<Entry>& es, bool stream) {
  std::string out;
  for (const Entry& e : es) {
    // These entries are written fresh by the new trailer.
    static constexpr std::string_view kOwn[] = {"/Size", "/Prev", "/Info", "/XRefStm"};
    // For a stream, these describe the old stream's own layout, which the new uncompressed stream
    // states itself.
    static constexpr std::string_view kStreamOwn[] = {"/Type", "/W", "/Index", "/Length", "/Filter", "/DecodeParms"};
    if (std::find(std::begin(kOwn), std::end(kOwn), e.key) != std::end(kOwn)) continue;
    if (stream && std::find(std::begin(kStreamOwn), std::end(kStreamOwn), e.key) != std::end(kStreamOwn)) continue;
    // Each kept value is copied as its original text, such as /Root or /ID.
    out += " " + std::string(e.key) + " " + std::string(dict.substr(e.value, e.value_end - e.value));
  }
  return out;
}

}  // namespace

Result<Bytes> write_pdf(ByteView data, const Pairs& pairs, std::vector<bool>* changed) {
  if (data.size() <= 4 || !has_bytes_at(data, 0, "%PDF-")) return Error::invalid_data("not a PDF file");
  // Every pair starts as unchanged; only a pair that really alters the text is marked.
  if (changed) changed->assign(pairs.size(), false);
  const bool any_known = std::any_of(pairs.begin(), pairs.end(), [](const auto& p) { return key_of(p.first).has_value(); });
  // Pairs with no known Info key leave the file byte for byte as it was.
  if (!any_known) return Bytes(data.begin(), data.end());

  const std::string_view t = as_chars(data);
  auto tr = current_trailer(t);
  if (!tr) return std::move(tr).error();
  auto es = entries_of(tr->dict);
  if (!es) return Error::invalid_data("PDF trailer not readable");
  // Encrypted files are refused.
  if (find_entry(*es, "/Encrypt")) return Error::invalid_data("encrypted PDF files are not written");
  // /Size is the next free object number; the new Info object takes it.
  const Entry* size_e = find_entry(*es, "/Size");
  auto size = size_e ? parse_uint(std::string_view(tr->dict).substr(size_e->value, size_e->value_end - size_e->value))
                     : std::nullopt;
  if (!size || *size >= 9999999999ull) return Error::invalid_data("PDF trailer not readable");
  // A file without an Info dictionary gets one holding what is added to it.
  std::string dict = "<< >>";
  // The Info reference is resolved to its latest definition in the file text, whose dictionary is
  // then edited as text.
  if (const Entry* info_e = find_entry(*es, "/Info")) {
    auto info_n = ref_number(std::string_view(tr->dict).substr(info_e->value, info_e->value_end - info_e->value));
    if (!info_n) return Error::invalid_data("PDF trailer not readable");
    const std::size_t obj = find_object(t, *info_n);
    // Raised when no uncompressed "n g obj" definition of the Info object is found.
    if (obj == npos) return Error::invalid_data("PDF Info dictionary in a compressed object stream");
    const std::size_t open = skip_space(t, obj);
    if (t.substr(open, 2) != "<<") return Error::invalid_data("PDF Info dictionary not readable");
    const std::size_t close = dict_end(t, open, 0);
    if (close == npos) return Error::invalid_data("PDF Info dictionary not readable");
    dict.assign(t.substr(open, close - open));
  }

  bool any = false;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    auto key = key_of(pairs[i].first);
    // Each pair either replaces an existing string value or, for the author only, adds a missing
    // entry; other pairs are skipped.
    if (!key || !(apply(dict, *key, pairs[i].second) || add_author(dict, *key, pairs[i].second))) continue;
    any = true;
    if (changed) (*changed)[i] = true;
  }
  // When nothing changed, no update is appended.
  if (!any) return Bytes(data.begin(), data.end());

  const std::uint64_t n = *size;
  std::string tail;
  // Ensures the new object starts on a line of its own.
  if (data.back() != '\n' && data.back() != '\r') tail += "\n";
  // Byte offset of the new Info object in the output, recorded in the cross-reference entry.
  const std::uint64_t info_at = data.size() + tail.size();
  tail += std::to_string(n) + " 0 obj\n" + dict + "\nendobj\n";
  const std::string kept = kept_entries(tr->dict, *es, tr->stream);
  const std::uint64_t xref_at = data.size() + tail.size();
  if (!tr->stream) {
    // One subsection with one 20-byte entry: a ten-digit offset, a five-digit generation of 0 and
    // "n".
    tail += "xref\n" + std::to_string(n) + " 1\n" + ten_digits(info_at) + " 00000 n \ntrailer\n<< /Size " +
            std::to_string(n + 1) + " /Prev " + std::to_string(tr->startxref) + " /Info " + std::to_string(n) +
            " 0 R" + kept + " >>\n";
  } else {
    // An uncompressed cross-reference stream listing the Info object and itself.
    Bytes rows;
    // Each row follows /W [1 4 2]: type 1, a 4-byte offset and a 2-byte generation of 0, which
    // gives 7 bytes per row and 14 in total.
    for (std::uint64_t off : {info_at, xref_at}) {
      rows.push_back(1);
      for (int shift = 24; shift >= 0; shift -= 8) rows.push_back(static_cast<std::uint8_t>(off >> shift));
      rows.insert(rows.end(), {0, 0});
    }
    // info_at is below xref_at, so this one check covers both 4-byte offset fields.
    if (xref_at > 0xFFFFFFFFu) return Error::invalid_data("PDF file too large for this update");
    // The stream is object n + 1, so /Size becomes n + 2 and /Index covers both new objects.
    tail += std::to_string(n + 1) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(n + 2) + " /Index [" +
            std::to_string(n) + " 2] /W [1 4 2] /Prev " + std::to_string(tr->startxref) + " /Info " +
            std::to_string(n) + " 0 R" + kept + " /Length " + std::to_string(rows.size()) + " >>\nstream\n" +
            std::string(as_chars(rows)) + "\nendstream\nendobj\n";
  }
  // startxref points at the new section, which chains back to the old one through /Prev.
  tail += "startxref\n" + std::to_string(xref_at) + "\n%%EOF\n";
  Bytes out(data.begin(), data.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

}  // namespace metaweft::writer::pdf_writer
