// DjVu: the IFF85 chunk tree, page information, include names and the annotation chunks,
// whose S-expressions carry the document metadata, XMP and hyperlinks.

#include "formats/djvu.hpp"

#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/bzz.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::djvu {

namespace {

// FORM levels entered below the outer FORM.
constexpr int kMaxDepth = 32;

// Every DjVu tag goes into the "DjVu" group with the "Image" category.
Tag mk(const std::string& name, const std::string& description, Value v) {
  return misc::mktag("DjVu", name, description, std::move(v), "Image");
}

// Only the six known form types add a SubfileType tag; any other type adds nothing.
void add_subfile_type(std::string_view form, std::vector<Tag>& tags) {
  static constexpr std::pair<std::string_view, const char*> kForms[] = {
      {"DJVU", "Single-page image"}, {"DJVM", "Multi-page document"}, {"DJVI", "Shared component"},
      {"BM44", "Grayscale IW44"},    {"PM44", "Color IW44"},          {"THUM", "Thumbnail image"}};
  for (const auto& [type, text] : kForms)
    if (form == type) tags.push_back(mk("SubfileType", "Subfile Type", Value::string(text)));
}

// Layout: big-endian width at 0 and height at 2, minor and major version bytes at 4 and 5,
// little-endian resolution at 6, gamma in tenths at 8, and flags at 9. A body under 10 bytes adds
// no tags.
void parse_info(ByteSpan body, std::vector<Tag>& tags) {
  if (body.size() < 10) return;
  tags.push_back(mk("ImageWidth", "Image Width", Value::u16(*get_u16be(body, 0))));
  tags.push_back(mk("ImageHeight", "Image Height", Value::u16(*get_u16be(body, 2))));
  // Major byte 0 and minor byte 26 give "0.26".
  tags.push_back(mk("DjVuVersion", "DjVu Version",
                    Value::string(std::to_string(body[5]) + "." + std::to_string(body[4]))));
  tags.push_back(mk("SpatialResolution", "Spatial Resolution", Value::u16(*get_u16le(body, 6))));
  // A zero gamma is omitted; 22 gives "2.2".
  if (body[8] != 0)
    tags.push_back(mk("Gamma", "Gamma", Value::string(std::to_string(body[8] / 10) + "." + std::to_string(body[8] % 10))));
  const char* rotation = "Unknown (0)";
  // Only the low three bits are used; values other than 1, 2, 5 and 6 give "Unknown (0)".
  switch (body[9] & 7) {
    case 1: rotation = "Horizontal (normal)"; break;
    case 2: rotation = "Rotate 180"; break;
    case 5: rotation = "Rotate 90 CW"; break;
    case 6: rotation = "Rotate 270 CW"; break;
    default: break;
  }
  tags.push_back(mk("Orientation", "Orientation", Value::string(rotation)));
}

bool is_ascii_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// A quoted S-expression string from just after its opening quote: returns the position after
// the closing quote (or the end of the text).
std::size_t read_quoted(std::string_view t, std::size_t i, std::string& out) {
  while (i < t.size() && t[i] != '"') {
    if (t[i] == '\\' && i + 1 < t.size()) {
      const char e = t[i + 1];
      const char mapped = e == '"' ? '"' : e == '\\' ? '\\' : e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : 0;
      if (mapped) {
        out += mapped;
      } else {
        out += '\\';
        out += e;
      }
      i += 2;
    } else {
      out += t[i++];
    }
  }
  // An unterminated string returns the text's end.
  return i < t.size() ? i + 1 : i;
}

// The value after the first "(key " of the text; white space is Unicode's.
std::optional<std::string> extract_sexpr_value(std::string_view text, std::string_view key) {
  // The key must be followed by a single space, so "(urlx" does not match "(url ".
  const std::string open = "(" + std::string(key) + " ";
  const std::size_t at = text.find(open);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t i = at + open.size();
  // next_code_point advances next past one code point, so multi-byte white space is skipped whole.
  for (std::size_t next = i; i < text.size(); i = next)
    if (!encoding::is_unicode_whitespace(encoding::next_code_point(text, next))) break;
  if (i >= text.size()) return std::nullopt;
  std::string value;
  // A quoted value is unescaped, even when empty. Otherwise the value is a token up to white space
  // or ')', and an empty token gives no value.
  if (text[i] == '"') {
    read_quoted(text, i + 1, value);
    return value;
  }
  const std::size_t start = i;
  for (std::size_t next = i; i < text.size() && text[i] != ')'; i = next)
    if (encoding::is_unicode_whitespace(encoding::next_code_point(text, next))) break;
  if (i == start) return std::nullopt;
  return std::string(text.substr(start, i - start));
}

// Five keys have fixed names; any other key has its first code point uppercased, so "author"
// becomes "Author".
std::string metadata_tag_name(std::string_view key) {
  static constexpr std::pair<std::string_view, const char*> kKeys[] = {
      {"url", "URL"}, {"annote", "Annotation"}, {"booktitle", "BookTitle"},
      {"ModDate", "ModifyDate"}, {"CreationDate", "CreateDate"}};
  for (const auto& [k, name] : kKeys)
    if (key == k) return name;
  std::size_t rest = 0;
  encoding::next_code_point(key, rest);
  return encoding::to_upper(key.substr(0, rest)) + std::string(key.substr(rest));
}

// Appends a text tag paid for from the read's budget (the tag and the copies of its texts it
// holds); false once the budget is spent. Annotations can hold millions of short entries.
bool add_text(std::vector<Tag>& tags, const std::string& name, std::string value) {
  // The name is charged three times and the value twice, as copies held by the tag.
  if (!read_budget::charge_text(sizeof(Tag) + 3 * name.size() + 2 * value.size())) return false;
  tags.push_back(mk(name, name, Value::string(std::move(value))));
  return true;
}

// The "(metadata ...)" block: one tag per entry with a non-empty value.
bool parse_metadata(std::string_view t, std::vector<Tag>& tags) {
  std::size_t i = 0;
  // Takes the first "(metadata" followed by white space, a quote, '(' or the end, which skips
  // names such as "(metadatax". No match means no tags and success.
  for (std::size_t at = t.find("(metadata");; at = t.find("(metadata", at + 1)) {
    if (at == std::string_view::npos) return true;
    i = at + 9;
    if (i == t.size() || std::string_view("\t\n\r \"(").find(t[i]) != std::string_view::npos) break;
  }
  // The first ')' outside an entry ends the block; characters other than '(' between entries are
  // skipped.
  while (i < t.size()) {
    const char c = t[i];
    if (c == ')') break;
    ++i;
    if (c != '(') continue;
    const std::size_t key_start = i;
    while (i < t.size() && !is_ascii_space(t[i]) && t[i] != ')') ++i;
    const std::string_view key = t.substr(key_start, i - key_start);
    // An empty key, as in "()", is skipped.
    if (key.empty()) continue;
    while (i < t.size() && is_ascii_space(t[i])) ++i;
    if (i >= t.size()) break;
    std::string value;
    if (t[i] == '"') {
      i = read_quoted(t, i + 1, value);
    } else {
      const std::size_t start = i;
      while (i < t.size() && !is_ascii_space(t[i]) && t[i] != ')') ++i;
      value = std::string(t.substr(start, i - start));
    }
    // Anything after the value up to the entry's closing ')' is ignored.
    const std::size_t close = t.find(')', i);
    i = close == std::string_view::npos ? t.size() : close + 1;
    // A false result reports the spent budget, so parse_ant stops reading this chunk.
    if (!value.empty() && !add_text(tags, metadata_tag_name(key), std::move(value))) return false;
  }
  return true;
}

void parse_ant(ByteSpan bytes, std::vector<Tag>& tags) {
  // The whole chunk is charged before decoding; a refusal gives no tags from it.
  if (!read_budget::charge(bytes.size())) return;
  const std::string text = encoding::decode_utf8_or_latin1(bytes);
  if (!parse_metadata(text, tags)) return;
  // Only the first xmp value is read; XmpReader's tags are appended through append_ok.
  if (auto xmp = extract_sexpr_value(text, "xmp")) {
    if (!read_budget::charge(xmp->size())) return;
    misc::append_ok(tags, metadata::xmp::XmpReader::read(as_bytes(*xmp)));
  }
  const std::string_view t = text;
  // Each "(url " occurrence is searched again from its own position, and the next search resumes
  // five bytes later.
  for (std::size_t at = t.find("(url "); at != std::string_view::npos; at = t.find("(url ", at + 5)) {
    auto url = extract_sexpr_value(t.substr(at), "url");
    if (url && !add_text(tags, "URL", std::move(*url))) return;
  }
}

// Offsets index the whole file. Each chunk is a 4-byte id, a 32-bit big-endian size and the body,
// padded to an even length.
void parse_chunks(ByteSpan d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags, int depth) {
  std::uint64_t pos = start;
  // The pos <= end check keeps end - pos from wrapping once padding moves pos past end.
  while (pos <= end && end - pos >= 8) {
    const std::string_view id = as_chars(d.subspan(pos, 4));
    const std::uint64_t size = *get_u32be(d, pos + 4);
    const std::uint64_t body = pos + 8;
    // A chunk overrunning its parent ends this level.
    if (size > end - body) return;
    const ByteSpan content = d.subspan(body, size);
    if (id == "FORM") {
      // A FORM body starts with its 4-byte type. Forms under 4 bytes, or nested deeper than
      // kMaxDepth, are skipped whole.
      if (size >= 4 && depth < kMaxDepth) {
        add_subfile_type(as_chars(content.first(4)), tags);
        parse_chunks(d, body + 4, body + size, tags, depth + 1);
      }
    } else if (id == "INFO") {
      parse_info(content, tags);
    } else if (id == "INCL") {
      // A refused charge drops only this tag; the walk continues.
      if (read_budget::charge_text(size)) {
        std::string name = encoding::decode_utf8_or_latin1(content);
        while (!name.empty() && name.back() == '\0') name.pop_back();
        if (!name.empty()) tags.push_back(mk("IncludedFileID", "Included File ID", Value::string(std::move(name))));
      }
    } else if (id == "ANTa") {
      parse_ant(content, tags);
    } else if (id == "ANTz") {
      // ANTz holds BZZ-compressed annotations; a failed decode skips the chunk.
      if (auto text = bzz::decode(content)) parse_ant(*text, tags);
    }
    // An odd size adds one pad byte, so a 5-byte body moves the position to body + 6.
    pos = body + size + (size & 1);
  }
}

}  // namespace

Result<std::vector<Tag>> read_djvu(std::span<const std::uint8_t> data) {
  // The first 16 bytes are "AT&TFORM", a 4-byte size and the 4-byte form type.
  if (data.size() < 16 || !has_bytes_at(data, 0, "AT&TFORM")) return Error::invalid_data("not a DjVu file");
  std::vector<Tag> tags;
  // The outer FORM's size is not used; chunks are walked to the end of the data.
  add_subfile_type(as_chars(data.subspan(12, 4)), tags);
  parse_chunks(data, 16, data.size(), tags, 0);
  return tags;
}

}  // namespace metaweft::formats::djvu
