// Document properties of Office Open XML and OpenDocument packages. The XML is searched as
// text, not parsed: the values are found by their start and end tags.

#include <array>
#include <charconv>
#include <optional>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "formats/capture_one.hpp"
#include "formats/zip_internal.hpp"

namespace metaweft::formats::zip {

namespace {

using capture_one::xml_unescape;
constexpr auto npos = std::string_view::npos;

std::string_view trim(std::string_view s) { return encoding::trim_whitespace(s); }

// The first "<element>" is used; failing that, the first "<element " with attributes, whose text
// starts after its '>'. The value runs to the next closing tag and is trimmed; an empty value
// counts as absent, and the result is still escaped.
std::optional<std::string_view> extract_xml_value(std::string_view xml, std::string_view element) {
  const std::string open = "<" + std::string(element) + ">";
  std::size_t start = xml.find(open);
  if (start != npos) {
    start += open.size();
  } else {
    const std::size_t with_attrs = xml.find("<" + std::string(element) + " ");
    if (with_attrs == npos) return std::nullopt;
    const std::size_t gt = xml.find('>', with_attrs);
    if (gt == npos) return std::nullopt;
    start = gt + 1;
  }
  const std::size_t end = xml.find("</" + std::string(element) + ">", start);
  if (end == npos) return std::nullopt;
  const std::string_view v = trim(xml.substr(start, end - start));
  if (v.empty()) return std::nullopt;
  return v;
}

// Only the first double-quoted occurrence is read, and the value comes back unescaped.
std::optional<std::string> xml_attr(std::string_view text, std::string_view attr) {
  const std::string key = std::string(attr) + "=\"";
  const std::size_t at = text.find(key);
  if (at == npos) return std::nullopt;
  const std::size_t end = text.find('"', at + key.size());
  if (end == npos) return std::nullopt;
  return xml_unescape(text.substr(at + key.size(), end - at - key.size()));
}

// Texts of every <tag>...</tag> in order; the list ends at an opening without its closing.
std::vector<std::string> list_values(std::string_view text, std::string_view tag) {
  const std::string open = "<" + std::string(tag) + ">";
  const std::string close = "</" + std::string(tag) + ">";
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t at = text.find(open, pos);
    if (at == npos) break;
    const std::size_t start = at + open.size();
    const std::size_t end = text.find(close, start);
    if (end == npos) break;
    // Each value is trimmed, then unescaped, and the search resumes after the closing tag.
    out.push_back(xml_unescape(trim(text.substr(start, end - start))));
    pos = end + close.size();
  }
  return out;
}

// "TRUE" or "true" gives "Yes" and "False" gives "No"; any other text is returned unchanged.
std::string yes_no(std::string value) {
  const std::string lower = encoding::to_lower(value);
  if (lower == "true") return "Yes";
  if (lower == "false") return "No";
  return value;
}

// Example: "+5" gives "5 minutes" and "1" gives "1 minute"; an empty, partly numeric or
// out-of-range text such as "5x" is returned unchanged.
std::string minutes(std::string value) {
  std::string_view digits = value;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return value;
  return n == 1 ? "1 minute" : std::to_string(n) + " minutes";
}

// Only a single character from the table is named; "3" or "12" comes back as is.
std::string security(std::string value) {
  if (value.size() != 1) return value;
  switch (value[0]) {
    case '0': return "None";
    case '1': return "Password protected";
    case '2': return "Read-only recommended";
    case '4': return "Read-only enforced";
    case '8': return "Locked for annotations";
    default: return value;
  }
}

// Words split at white space, each with its first character upper-cased, joined.
std::string camel_words(std::string_view name) {
  std::string out;
  bool word_start = true;
  std::size_t pos = 0;
  while (pos < name.size()) {
    const std::size_t at = pos;
    const char32_t cp = encoding::next_code_point(name, pos);
    if (encoding::is_unicode_whitespace(cp)) {
      word_start = true;
      continue;
    }
    // A word's first character is upper-cased through its full UTF-8 sequence; later characters
    // are copied.
    if (word_start) out += encoding::to_upper(name.substr(at, pos - at));
    else out.append(name.substr(at, pos - at));
    word_start = false;
  }
  return out;
}

// Every "T" a space; the first two "-" before the first "T" become ":".
std::string convert_odf_date(std::string_view v) {
  const std::size_t first_t = v.find('T');
  std::string out(v);
  int dashes = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == 'T') out[i] = ' ';
    else if (out[i] == '-' && i < first_t && dashes < 2) {
      out[i] = ':';
      ++dashes;
    }
  }
  return out;
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// Example: "YYYY-MM-DDThh:mm:ssZ" becomes "YYYY:MM:DD hh:mm:ssZ", with the text from position 11
// kept as it is; a text of 10 to 18 characters keeps only its date part, and one shorter than 10
// or without '-' at 4 is unchanged.
std::string convert_ooxml_date(std::string_view text) {
  if (text.size() < 10 || text[4] != '-') return std::string(text);
  // The cut at 10 and the skip at 11 are made only on character starts, so a multi-byte UTF-8
  // sequence is never split; otherwise the text comes back whole.
  auto boundary = [&](std::size_t i) {
    return i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  };
  const bool full = text.size() >= 19;
  if (!boundary(10) || (full && !boundary(11))) return std::string(text);
  std::string out(text.substr(0, 10));
  // Every '-' of the date part becomes ':', not only those at 4 and 7.
  for (char& c : out)
    if (c == '-') c = ':';
  if (full) {
    out += ' ';
    out.append(text.substr(11));
  }
  return out;
}

void read_core_properties(std::string_view xml, TagSink& out) {
  struct Row { std::string_view element, tag; };
  static constexpr Row kRows[] = {
      {"dc:title", "Title"},           {"dc:creator", "Creator"},
      {"dc:subject", "Subject"},       {"dc:description", "Description"},
      {"cp:keywords", "Keywords"},     {"cp:lastModifiedBy", "LastModifiedBy"},
      {"cp:revision", "RevisionNumber"}, {"dcterms:created", "CreateDate"},
      {"dcterms:modified", "ModifyDate"}, {"cp:category", "Category"},
      {"cp:contentStatus", "ContentStatus"}, {"cp:language", "Language"},
      {"cp:version", "Version"},
  };
  for (const Row& r : kRows) {
    const auto v = extract_xml_value(xml, r.element);
    if (!v) continue;
    std::string value = xml_unescape(*v);
    // Only tags containing "Date", CreateDate and ModifyDate, are reformatted.
    if (r.tag.find("Date") != npos) value = convert_ooxml_date(value);
    out.text(std::string(r.tag), std::string(r.tag), std::move(value));
  }
}

void read_app_properties(std::string_view xml, TagSink& out) {
  enum class Conv { None, Minutes, Security, YesNo };
  struct Row { std::string_view element, tag; Conv conv; };
  static constexpr Row kRows[] = {
      {"Template", "Template", Conv::None},
      {"TotalTime", "TotalEditTime", Conv::Minutes},
      {"Pages", "Pages", Conv::None},
      {"Words", "Words", Conv::None},
      {"Characters", "Characters", Conv::None},
      {"Application", "Application", Conv::None},
      {"DocSecurity", "DocSecurity", Conv::Security},
      {"Lines", "Lines", Conv::None},
      {"Paragraphs", "Paragraphs", Conv::None},
      {"ScaleCrop", "ScaleCrop", Conv::YesNo},
      {"Manager", "Manager", Conv::None},
      {"Company", "Company", Conv::None},
      {"LinksUpToDate", "LinksUpToDate", Conv::YesNo},
      {"CharactersWithSpaces", "CharactersWithSpaces", Conv::None},
      {"SharedDoc", "SharedDoc", Conv::YesNo},
      {"HyperlinkBase", "HyperlinkBase", Conv::None},
      {"HyperlinksChanged", "HyperlinksChanged", Conv::YesNo},
      {"AppVersion", "AppVersion", Conv::None},
      {"Slides", "Slides", Conv::None},
      {"Notes", "Notes", Conv::None},
      {"HiddenSlides", "HiddenSlides", Conv::None},
      {"MMClips", "MMClips", Conv::None},
      {"PresentationFormat", "PresentationFormat", Conv::None},
  };
  for (const Row& r : kRows) {
    const auto v = extract_xml_value(xml, r.element);
    if (!v) continue;
    std::string value = xml_unescape(*v);
    switch (r.conv) {
      case Conv::None: break;
      case Conv::Minutes: value = minutes(std::move(value)); break;
      case Conv::Security: value = security(std::move(value)); break;
      case Conv::YesNo: value = yes_no(std::move(value)); break;
    }
    out.text(std::string(r.tag), std::string(r.tag), std::move(value));
  }
  // Names and counts are listed separately and paired by index, stopping at the shorter list, so
  // names "Title" and "Headings" with counts "1" and "3" give Title, 1, Headings, 3 before
  // join_comma.
  if (const auto pairs = extract_xml_value(xml, "HeadingPairs")) {
    const auto strings = list_values(*pairs, "vt:lpstr");
    const auto counts = list_values(*pairs, "vt:i4");
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < strings.size() && i < counts.size(); ++i) {
      listed.push_back(strings[i]);
      listed.push_back(counts[i]);
    }
    if (std::string text = misc::join_comma(listed); !text.empty()) out.text("HeadingPairs", "HeadingPairs", std::move(text));
  }
  if (const auto titles = extract_xml_value(xml, "TitlesOfParts")) {
    if (std::string text = misc::join_comma(list_values(*titles, "vt:lpstr")); !text.empty())
      out.text("TitlesOfParts", "TitlesOfParts", std::move(text));
  }
}

void read_custom_properties(std::string_view xml, TagSink& out) {
  // Order matters: for each property the first type whose element lies inside the property and
  // holds non-empty text gives the value.
  static constexpr std::array<std::string_view, 16> kTypes = {
      "lpwstr", "lpstr", "i4",  "r8",  "bool", "filetime", "date", "i1",
      "i2",     "i8",    "ui1", "ui2", "ui4",  "ui8",      "decimal", "array"};
  // Every search below starts at a point that only moves forward, so each needle's finder
  // keeps its answer between properties.
  struct TypeFinders {
    ForwardFind open, close;
    std::size_t open_len;
  };
  std::vector<TypeFinders> types;
  std::vector<std::string> needles;
  // The finders view these strings, so the vector is reserved up front and no reallocation moves
  // them.
  needles.reserve(kTypes.size() * 2);
  for (std::string_view t : kTypes) {
    needles.push_back("<vt:" + std::string(t) + ">");
    needles.push_back("</vt:" + std::string(t) + ">");
  }
  for (std::size_t i = 0; i < kTypes.size(); ++i)
    types.push_back({ForwardFind(xml, needles[2 * i]), ForwardFind(xml, needles[2 * i + 1]),
                     needles[2 * i].size()});
  ForwardFind next_property(xml, "<property ");
  ForwardFind property_end(xml, "</property>");
  ForwardFind name_at(xml, "name=\"");
  ForwardFind quote(xml, "\"");
  ForwardFind filetime(xml, "vt:filetime");

  std::size_t pos = 0;
  // At least 10 characters, the length of "<property ", must remain beyond `pos`.
  while (!out.full() && xml.size() - pos >= 10) {
    const std::size_t start = next_property(pos);
    if (start == npos) break;
    // Moving `pos` past "<property " keeps every start increasing, which the finders rely on.
    pos = start + 10;
    const std::size_t close = property_end(start);
    // A property without its closing tag extends to the end of the text; otherwise `end` includes
    // the 11-character closing tag.
    const std::size_t end = close == npos ? xml.size() : close + 11;

    const std::size_t name_key = name_at(start);
    // The name is the first name="..." at or after the property start; 6 is the length of
    // `name="`, and a name outside the property skips the property.
    if (name_key == npos || name_key + 6 > end) continue;
    const std::size_t name_end = quote(name_key + 6);
    if (name_end == npos || name_end >= end) continue;
    const std::string name = xml_unescape(xml.substr(name_key + 6, name_end - name_key - 6));

    std::string_view value;
    for (TypeFinders& t : types) {
      const std::size_t o = t.open(start);
      if (o == npos || o + t.open_len > end) continue;
      const std::size_t c = t.close(o + t.open_len);
      // A closing tag is one character longer than its opening, so this checks that the whole
      // closing tag lies inside the property.
      if (c == npos || c + t.open_len + 1 > end) continue;
      value = trim(xml.substr(o + t.open_len, c - o - t.open_len));
      if (!value.empty()) break;
    }
    if (value.empty()) continue;
    const std::string tag = camel_words(name);
    // A name of only white space gives an empty tag and is skipped; the original name becomes the
    // description.
    if (tag.empty()) continue;
    std::string text = xml_unescape(value);
    // A vt:filetime anywhere inside the property, even in a type that gave no value, turns on date
    // conversion.
    const std::size_t ft = filetime(start);
    if (ft != npos && ft + 11 <= end) text = convert_ooxml_date(text);
    out.text(tag, name, std::move(text));
  }
}

void read_open_document_meta(std::string_view xml, TagSink& out) {
  if (auto v = xml_attr(xml, "grddl:transformation")) out.text("Transformation", "Transformation", std::move(*v));

  struct Row { std::string_view element, tag; };
  static constexpr Row kRows[] = {
      {"meta:initial-creator", "Initial-creator"}, {"meta:creation-date", "Creation-date"},
      {"meta:keyword", "Keyword"},                 {"meta:editing-duration", "Editing-duration"},
      {"meta:editing-cycles", "Editing-cycles"},   {"meta:generator", "Generator"},
      {"dc:title", "Title"},                       {"dc:subject", "Subject"},
      {"dc:description", "Description"},           {"dc:date", "Date"},
      {"dc:creator", "Creator"},
  };
  for (const Row& r : kRows) {
    // The first start tag beginning with the element name is used; a self-closing one skips the
    // row rather than searching further.
    const std::size_t at = xml.find("<" + std::string(r.element));
    if (at == npos) continue;
    const std::size_t gt = xml.find('>', at);
    if (gt == npos || xml[gt - 1] == '/') continue;
    const std::size_t close = xml.find("</" + std::string(r.element) + ">", gt);
    if (close == npos) continue;
    const std::string_view v = trim(xml.substr(gt + 1, close - gt - 1));
    if (v.empty()) continue;
    std::string value = xml_unescape(v);
    // Creation-date and Date are converted with convert_odf_date; other values are only unescaped.
    if (ends_with(r.tag, "-date") || r.tag == "Date") value = convert_odf_date(value);
    out.text(std::string(r.tag), std::string(r.tag), std::move(value));
  }

  if (const std::size_t at = xml.find("<meta:document-statistic"); at != npos) {
    const std::size_t gt = xml.find('>', at);
    // Statistics are attributes of the first statistics start tag, read up to its '>'.
    const std::string_view attrs = xml.substr(at, gt == npos ? npos : gt - at);
    struct Stat { std::string_view attr, tag; };
    static constexpr Stat kStats[] = {
        {"meta:table-count", "Document-statisticTable-count"},
        {"meta:cell-count", "Document-statisticCell-count"},
        {"meta:object-count", "Document-statisticObject-count"},
        {"meta:page-count", "Document-statisticPage-count"},
        {"meta:word-count", "Document-statisticWord-count"},
        {"meta:character-count", "Document-statisticCharacter-count"},
    };
    for (const Stat& s : kStats)
      if (auto v = xml_attr(attrs, s.attr)) out.text(std::string(s.tag), std::string(s.tag), std::move(*v));
  }

  constexpr std::string_view kOpen = "<meta:user-defined";
  constexpr std::string_view kName = "meta:name=\"";
  ForwardFind next_element(xml, kOpen);
  ForwardFind tag_end(xml, ">");
  ForwardFind name_at(xml, kName);
  ForwardFind quote(xml, "\"");
  ForwardFind close_at(xml, "</meta:user-defined>");
  std::size_t pos = 0;
  // Each user-defined element gives a User-definedName tag and, when its text is non-empty, a
  // User-defined tag; an element with no name inside its start tag gives neither.
  while (!out.full() && pos < xml.size()) {
    const std::size_t at = next_element(pos);
    if (at == npos) break;
    // With no '>' both the start tag and the value run to the end of the text.
    const std::size_t gt = tag_end(at);
    const std::size_t start_tag_end = gt == npos ? xml.size() : gt;
    std::string name;
    if (const std::size_t k = name_at(at); k != npos && k + kName.size() <= start_tag_end) {
      const std::size_t q = quote(k + kName.size());
      if (q != npos && q < start_tag_end) name = xml_unescape(xml.substr(k + kName.size(), q - k - kName.size()));
    }
    const std::size_t value_start = gt == npos ? xml.size() : gt + 1;
    // A missing closing tag lets the value run to the end of the text.
    const std::size_t close = close_at(at);
    const std::size_t value_end = close == npos ? xml.size() : close;
    if (!name.empty()) {
      std::string value =
          value_end > value_start ? xml_unescape(trim(xml.substr(value_start, value_end - value_start))) : "";
      out.text("User-definedName", "User-defined Name", std::move(name));
      if (!value.empty()) out.text("User-defined", "User-defined", std::move(value));
    }
    // Stepping one past "<meta:user-defined" and over UTF-8 continuation bytes keeps the next
    // search on a character start past this element's opening, so the loop always advances.
    pos = at + kOpen.size() + 1;
    while (pos < xml.size() && (static_cast<unsigned char>(xml[pos]) & 0xC0) == 0x80) ++pos;
  }
}

}  // namespace metaweft::formats::zip
