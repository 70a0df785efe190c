/*
 * Pulls metadata from an HTML document: the title, meta name/content pairs, Office document and
 * custom properties in an XML island, and an embedded XMP packet. An ASCII-lowercased copy of the
 * decoded text has the same length, so case-insensitive searches in it give positions that are
 * valid in the original. Values pass through xml_decode and into a ChargedTags collector, whose
 * full() ends the meta and custom-property loops. Those loops search with ForwardFind, so each
 * scan is one pass over the text.
 */
#include "formats/html.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/xml_adapter.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::html {
namespace {

using misc::ChargedTags;
using metadata::xmp::ucfirst;
constexpr auto npos = std::string_view::npos;

// The print value is a copy of the raw string, and every tag built here shares the HTML / HTML /
// Document group.
Tag mk(std::string name, std::string description, std::string value) {
  std::string print = value;
  return misc::make_tag({"HTML", "HTML", "Document"}, std::move(name), std::move(description),
                        Value::string(std::move(value)), std::move(print));
}

// A search over one text whose start never moves back: an answer at or after the new start
// still holds, and a failed search stays failed, so a scan costs one pass over the text.
class ForwardFind {
 public:
  // With any_of set, a match is any single byte of needle (find_first_of); otherwise it is the
  // whole needle as a substring.
  ForwardFind(std::string_view hay, std::string_view needle, bool any_of = false)
      : hay_(hay), needle_(needle), any_of_(any_of) {}
  // Needs a non-decreasing `from`: a cached answer at or past `from` is reused and a cached npos
  // is final, so a smaller `from` could miss earlier matches.
  std::size_t next(std::size_t from) {
    if (!searched_ || (last_ != npos && last_ < from)) {
      last_ = any_of_ ? hay_.find_first_of(needle_, from) : hay_.find(needle_, from);
      searched_ = true;
    }
    return last_;
  }

 private:
  std::string_view hay_, needle_;
  bool any_of_;
  bool searched_ = false;
  std::size_t last_ = npos;
};

// A numeric character reference at the start of s ("&#8212;" or "&#x2014;"): its code point
// and length, or nothing for a malformed one or a code point that is no character.
std::optional<std::pair<char32_t, std::size_t>> numeric_ref(std::string_view s) {
  if (!s.starts_with("&#")) return std::nullopt;
  const bool hex = s.size() > 2 && (s[2] == 'x' || s[2] == 'X');
  std::size_t i = hex ? 3 : 2;
  const std::size_t first = i;
  std::uint32_t cp = 0;
  for (; i < s.size(); ++i) {
    const int d = hex ? encoding::hex_digit(static_cast<unsigned char>(s[i])) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (d < 0) break;
    // Saturates past the last code point, so that long runs of digits cannot wrap around.
    cp = std::min<std::uint32_t>(cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d), 0x110000);
  }
  // At least one digit and a closing ';' are needed. "&#x2014;" reads the digits 2014 from index 3
  // and stops at the ';' at index 7, giving U+2014 with length 8. "&#65" at the end of the text
  // fails.
  if (i == first || i >= s.size() || s[i] != ';') return std::nullopt;
  // Zero, values past U+10FFFF (the saturated 0x110000 among them) and surrogate halves are
  // rejected, so the reference stays literal text.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return std::pair{static_cast<char32_t>(cp), i + 1};
}

// A named reference at the start of s ("&mdash;"): its character and length, or nothing for
// a name HTML 4 does not define (libxml2's table also holds XML's "apos").
std::optional<std::pair<char32_t, std::size_t>> named_ref(std::string_view s) {
  // The name may hold up to nine ASCII letters or digits and must be followed by ';'. A tenth
  // alphanumeric leaves i at 10 on a byte that is not ';', so the match fails.
  std::size_t i = 1;
  while (i < s.size() && i <= 9 && std::isalnum(static_cast<unsigned char>(s[i]))) ++i;
  if (i == 1 || i >= s.size() || s[i] != ';') return std::nullopt;
  const auto cp = xml_adapter::html_entity(s.substr(1, i - 1));
  if (!cp) return std::nullopt;
  return std::pair{*cp, i + 1};
}

// One left-to-right pass: a character a reference produced never starts another one.
std::string xml_decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t amp = s.find('&', i);
    out.append(s.substr(i, amp - i));
    if (amp == npos) break;
    auto ref = numeric_ref(s.substr(amp));
    // Numeric references are tried first. A '&' that starts neither kind is copied as is and
    // scanning resumes right after it, so "&&amp;" becomes "&&".
    if (!ref) ref = named_ref(s.substr(amp));
    if (ref) {
      encoding::append_utf8(out, ref->first);
      i = amp + ref->second;
    } else {
      out += '&';
      i = amp + 1;
    }
  }
  return out;
}

// The value of `name` in one start tag; the first "name=" counts wherever it stands.
std::optional<std::string_view> extract_attr(std::string_view tag, std::string_view tag_lower, std::string_view name) {
  // The search runs in the lowercased copy, whose offsets match tag. The name must be followed
  // directly by '=', so "name =" is not found, while "myname=" is.
  const std::size_t at = tag_lower.find(std::string(name) + "=");
  if (at == npos) return std::nullopt;
  const std::string_view rest = encoding::trim_whitespace_start(tag.substr(at + name.size() + 1));
  if (rest.empty()) return rest;
  if (rest[0] == '"' || rest[0] == '\'') {
    // A quoted value runs to the matching quote; an unclosed quote gives no value at all.
    const std::size_t close = rest.find(rest[0], 1);
    if (close == npos) return std::nullopt;
    return rest.substr(1, close - 1);
  }
  // An unquoted value ends at the first '/', '>' or Unicode whitespace, counted in whole code
  // points. end keeps the offset where that code point starts, so content=a/b yields "a".
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < rest.size();) {
    end = pos;
    const char32_t cp = encoding::next_code_point(rest, pos);
    if (cp == '/' || cp == '>' || encoding::is_unicode_whitespace(cp)) return rest.substr(0, end);
  }
  return rest;
}

using NameTable = std::unordered_map<std::string_view, std::string_view>;

std::string from_table(const NameTable& table, std::string_view key, std::string_view fallback) {
  const auto it = table.find(key);
  return it != table.end() ? std::string(it->second) : ucfirst(fallback);
}

// A meta element's name as a tag name.
std::string map_meta_name(std::string_view name) {
  static const NameTable kNcc{
      {"charset", "CharacterSet"}, {"depth", "Depth"}, {"files", "Files"}, {"footnotes", "Footnotes"},
      {"generator", "Generator"}, {"kbytesize", "KByteSize"}, {"maxpagenormal", "MaxPageNormal"},
      {"multimediatype", "MultimediaType"}, {"narrator", "Narrator"}, {"pagefront", "PageFront"},
      {"pagenormal", "PageNormal"}, {"pagespecial", "PageSpecial"}, {"prodnotes", "ProdNotes"},
      {"produceddate", "ProducedDate"}, {"producer", "Producer"}, {"revision", "Revision"},
      {"revisiondate", "RevisionDate"}, {"setinfo", "SetInfo"}, {"sidebars", "Sidebars"},
      {"sourcedate", "SourceDate"}, {"sourceedition", "SourceEdition"}, {"sourcepublisher", "SourcePublisher"},
      {"sourcerights", "SourceRights"}, {"sourcetitle", "SourceTitle"}, {"tocitems", "TOCItems"},
      {"totaltime", "Duration"}};
  static const NameTable kProd{{"reclocation", "RecLocation"}, {"recengineer", "RecEngineer"}};
  static const NameTable kVw96{{"objecttype", "ObjectType"}};
  static const NameTable kHttp{{"pragma", "Pragma"},
                               {"expires", "Expires"},
                               {"refresh", "Refresh"},
                               {"content-type", "ContentType"},
                               {"content-language", "ContentLanguage"},
                               {"content-style-type", "ContentStyleType"},
                               {"content-script-type", "ContentScriptType"}};
  static const NameTable kPlain{
      {"abstract", "Abstract"}, {"author", "Author"}, {"classification", "Classification"},
      {"content-language", "ContentLanguage"}, {"content-type", "ContentType"}, {"copyright", "Copyright"},
      {"description", "Description"}, {"distribution", "Distribution"}, {"formatter", "Formatter"},
      {"generator", "Generator"}, {"keywords", "Keywords"}, {"originator", "Originator"}, {"owner", "Owner"},
      {"rating", "Rating"}, {"refresh", "Refresh"}, {"robots", "Robots"}, {"subject", "Subject"},
      {"title", "Title"}};

  // Prefixes are matched on the lowercased name: "dc:creator" gives "Creator", "ncc:totaltime"
  // gives "Duration", and an unlisted "ncc:foo" gives "Foo" through ucfirst.
  const std::string lower = encoding::ascii_lower(name);
  const std::size_t colon = lower.find(':');
  if (colon != npos) {
    const std::string_view prefix = std::string_view(lower).substr(0, colon);
    const std::string_view rest = std::string_view(lower).substr(colon + 1);
    if (prefix == "dc") return ucfirst(rest);
    if (prefix == "ncc") return from_table(kNcc, rest, rest);
    if (prefix == "prod") return from_table(kProd, rest, rest);
    if (prefix == "vw96") return from_table(kVw96, rest, rest);
    if (prefix == "http" || prefix == "http-equiv") {
      const auto it = kHttp.find(rest);
      if (it != kHttp.end()) return std::string(it->second);
    }
  }
  const auto it = kPlain.find(lower);
  if (it != kPlain.end()) return std::string(it->second);
  // The fallback keeps the original case and drops ' ', '-', '.' and ':', so "og:title" becomes
  // "ogtitle". A name made only of those characters becomes empty, and the caller skips it.
  std::string out;
  for (char c : name)
    if (c != ' ' && c != '-' && c != '.' && c != ':') out += c;
  return out;
}

void meta_tags(std::string_view text, std::string_view lower, ChargedTags& tags) {
  // The two finders share positions: "<meta" is sought in the lowercased text and '>' in the
  // original, whose offsets are the same.
  ForwardFind meta(lower, "<meta"), close(text, ">");
  for (std::size_t pos = 0; !tags.full();) {
    const std::size_t start = meta.next(pos);
    if (start == npos) return;
    const std::size_t end = close.next(start);
    const std::size_t length = end == npos ? npos : end - start;
    const std::string_view tag = text.substr(start, length), tag_lower = lower.substr(start, length);
    // The name comes from name, else property, else http-equiv. Both it and content must be
    // present and non-empty.
    auto name = extract_attr(tag, tag_lower, "name");
    if (!name) name = extract_attr(tag, tag_lower, "property");
    if (!name) name = extract_attr(tag, tag_lower, "http-equiv");
    const auto content = extract_attr(tag, tag_lower, "content");
    if (name && content && !name->empty() && !content->empty()) {
      std::string tag_name = map_meta_name(*name);
      if (!tag_name.empty()) tags.add(mk(std::move(tag_name), std::string(*name), xml_decode(*content)));
    }
    // An element left open reaches the end of the text, so no later one can be read.
    if (end == npos) return;
    // The next search starts at this element's '>', so every element is visited once and in order.
    pos = end - start < 6 ? start + 5 : end;
  }
}

// Whether byte `i` of `s` starts a character (or is the end).
bool boundary(std::string_view s, std::size_t i) {
  return i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

std::string office_value(std::string_view name, std::string value) {
  const bool dated = name.find("Date") != npos || name.find("Created") != npos || name.find("Saved") != npos ||
                     name.find("Printed") != npos;
  // A dated name with '-' at index 4 is rewritten: "YYYY-MM-DDThh:mm:ss" becomes "YYYY:MM:DD
  // hh:mm:ss", with byte 10 turned into a space, and values shorter than 19 bytes keep only the
  // date. The boundary checks keep both cuts from splitting a UTF-8 character.
  if (dated && value.size() >= 10 && value[4] == '-' && boundary(value, 10) && (value.size() < 19 || boundary(value, 11))) {
    std::string out = value.substr(0, 10);
    std::replace(out.begin(), out.end(), '-', ':');
    if (value.size() >= 19) out += " " + value.substr(11);
    return out;
  }
  // A decimal TotalEditTime gets its unit: "1" gives "1 minute" and "42" gives "42 minutes".
  // Anything else is returned as given.
  if (name == "TotalEditTime")
    if (const auto minutes = misc::parse_u64_decimal(value))
      return *minutes == 1 ? "1 minute" : std::to_string(*minutes) + " minutes";
  return value;
}

// The text between "<tag>" and the next "</tag>" after it.
std::optional<std::string_view> element_text(std::string_view s, std::string_view tag) {
  // Matches only a bare start tag with no attributes, case-sensitively, and takes the first one.
  // The end is the first closing tag after it, so nesting of the same name is not counted.
  const std::string open = "<" + std::string(tag) + ">", close = "</" + std::string(tag) + ">";
  const std::size_t start = s.find(open);
  if (start == npos) return std::nullopt;
  const std::size_t end = s.find(close, start + open.size());
  if (end == npos) return std::nullopt;
  return s.substr(start + open.size(), end - start - open.size());
}

void document_properties(std::string_view island, ChargedTags& tags) {
  // Office element names are mapped to tag names. Revision and Version both map to RevisionNumber,
  // so a document holding both yields two such tags.
  static constexpr std::pair<std::string_view, std::string_view> kRows[] = {
      {"Subject", "Subject"}, {"Author", "Author"}, {"Keywords", "Keywords"}, {"Description", "Description"},
      {"Template", "Template"}, {"LastAuthor", "LastAuthor"}, {"Revision", "RevisionNumber"},
      {"TotalTime", "TotalEditTime"}, {"Created", "CreateDate"}, {"LastSaved", "ModifyDate"},
      {"LastPrinted", "LastPrinted"}, {"Pages", "Pages"}, {"Words", "Words"}, {"Characters", "Characters"},
      {"Category", "Category"}, {"Manager", "Manager"}, {"Company", "Company"}, {"Lines", "Lines"},
      {"Paragraphs", "Paragraphs"}, {"CharactersWithSpaces", "CharactersWithSpaces"}, {"Version", "RevisionNumber"}};
  const auto props = element_text(island, "o:DocumentProperties");
  if (!props) return;
  for (const auto& [element, name] : kRows) {
    const auto raw = element_text(*props, "o:" + std::string(element));
    if (!raw) continue;
    std::string value = xml_decode(*raw);
    if (!value.empty()) tags.add(mk(std::string(name), std::string(name), office_value(name, std::move(value))));
  }
}

void custom_properties(std::string_view island, ChargedTags& tags) {
  const auto props = element_text(island, "o:CustomDocumentProperties");
  if (!props) return;
  const std::string_view s = *props;
  // Every closing "</o:name>" by name, found in one pass: the name of one cannot hold "/",
  // so the scans of two never overlap.
  std::unordered_map<std::string_view, std::vector<std::size_t>> closing;
  // The scan runs left to right, so each name's list is in increasing position, as the upper_bound
  // below requires.
  for (std::size_t at = s.find("</o:"); at != npos; at = s.find("</o:", at + 1)) {
    const std::size_t end = s.find_first_of(" />", at + 4);
    if (end != npos && s[end] == '>') closing[s.substr(at + 4, end - at - 4)].push_back(at);
  }
  // "<o:" never matches inside "</o:", so only start tags are found; name_end stops a name at a
  // space, '/' or '>'.
  ForwardFind open(s, "<o:"), name_end(s, " />", true), gt(s, ">");
  for (std::size_t pos = 0; !tags.full();) {
    const std::size_t start = open.next(pos);
    if (start == npos) return;
    const std::size_t name_at = start + 3;
    const std::size_t stop = std::min(name_end.next(name_at), s.size());
    const std::string_view element = s.substr(name_at, stop - name_at);
    const std::size_t body = gt.next(stop);
    if (body == npos) return;
    const auto found = closing.find(element);
    std::size_t close = npos;
    if (found != closing.end()) {
      // The property ends at the first closing tag of its name after the start tag's '>'.
      const auto it = std::upper_bound(found->second.begin(), found->second.end(), body);
      if (it != found->second.end()) close = *it;
    }
    // A start tag with no matching end, such as a self-closing one, is skipped, and the search
    // goes on past its name.
    if (close == npos) {
      pos = stop;
      continue;
    }
    std::string value = xml_decode(encoding::trim_whitespace(s.substr(body + 1, close - body - 1)));
    std::string description;
    // Each "_x0020_" in the element name becomes a space. "Project_x0020_Code" gives the
    // description "Project Code" and, after ucfirst of each word, the name "ProjectCode".
    for (std::size_t i = 0; i < element.size();) {
      if (element.substr(i, 7) == "_x0020_") {
        description += ' ';
        i += 7;
      } else {
        description += element[i++];
      }
    }
    std::string name;
    for (std::string_view word : encoding::split_whitespace(description)) name += ucfirst(word);
    if (!name.empty() && !value.empty()) tags.add(mk(std::move(name), std::move(description), std::move(value)));
    // Skips the whole closing tag, which is the four bytes of "</o:", the name and the '>'. As a
    // result, elements nested inside this property are not read on their own.
    pos = close + element.size() + 5;
  }
}

}  // namespace

Result<std::vector<Tag>> read_html(std::span<const std::uint8_t> data) {
  const std::string text_owned = encoding::decode_utf8_or_latin1(data);
  const std::string_view text = text_owned;
  // ASCII folding keeps every position of the text.
  const std::string lower_owned = encoding::ascii_lower(text);
  const std::string_view lower = lower_owned;
  if (lower.find("<html") == npos && lower.find("<!doctype html") == npos && lower.find("<?xml") == npos)
    return Error::invalid_data("not an HTML file");
  std::vector<Tag> out;
  ChargedTags tags(out);

  // Only the first title is read. Its start tag's '>' and the next "</title" after it bound the
  // text, which is trimmed before references are decoded.
  if (const std::size_t title = lower.find("<title"); title != npos)
    if (const std::size_t gt = text.find('>', title); gt != npos)
      if (const std::size_t end = lower.find("</title", gt + 1); end != npos) {
        const std::string_view value = encoding::trim_whitespace(text.substr(gt + 1, end - gt - 1));
        if (!value.empty()) tags.add(mk("Title", "Title", xml_decode(value)));
      }

  meta_tags(text, lower, tags);

  // An island right after a '>' is preferred, with the +1 skipping that '>'; otherwise the first
  // "<xml>" is used. The body runs through "</xml>", whose six bytes the + 6 includes.
  std::size_t island = text.find("><xml>");
  island = island != npos ? island + 1 : text.find("<xml>");
  if (island != npos)
    if (const std::size_t end = text.find("</xml>", island); end != npos) {
      const std::string_view body = text.substr(island, end + 6 - island);
      document_properties(body, tags);
      custom_properties(body, tags);
    }

  // The XMP packet is sought in the raw bytes rather than the decoded text, because its offsets
  // slice data itself.
  const std::string_view raw = as_chars(data);
  if (const std::size_t begin = raw.find("<?xpacket begin"); begin != npos && !tags.full()) {
    const std::size_t end = raw.find("<?xpacket end", begin + 1);
    // The packet passed on runs from "<?xpacket begin" to 20 bytes past the start of "<?xpacket
    // end", and that end must lie within the data.
    if (end != npos && end + 20 <= raw.size()) {
      auto xmp = metadata::xmp::XmpReader::read(data.subspan(begin, end + 20 - begin));
      if (xmp.ok())
        for (Tag& t : *xmp) tags.add_paid(std::move(t));
    }
  }
  return out;
}

}  // namespace metaweft::formats::html
