/*
 * Pulls document-summary tags out of an OLE2 compound file. read_fpx reads the header's sector
 * sizes, then loads the FAT from the sector list in the header and the mini-FAT from its first
 * sector. It follows the directory chain into 128-byte entries and takes the mini stream from the
 * first entry. Each stream named Current User, SummaryInformation or DocumentSummaryInformation
 * (the last two with a leading 0x05 byte) is read through the mini stream or the FAT and handed to
 * its parser. The property-set parsers walk section and id/offset tables, turn each typed value
 * into text with scalar or process_vector_prop, and map ids to tag names through fixed tables.
 * Every sector copied is charged to read_budget, and a refused charge ends that table or stream.
 */
#include "formats/flashpix.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/ole_values.hpp"
#include "formats/tnef.hpp"

namespace metaweft::formats::flashpix {
namespace {

// Any sector number above 0xFFFFFFFD ends the chains walked here.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Also ends the header's list of FAT sectors.
constexpr std::uint32_t kFree = 0xFFFFFFFF;
// Caps every chain, FAT or mini. With 512-byte sectors this is 5,120,000 bytes.
constexpr std::size_t kMaxChain = 10000;

const TagGroup kGroup{"FlashPix", "FlashPix", "Document"};

// The description is always the tag name itself.
Tag mk_print(std::string name, std::string raw, std::string print) {
  std::string description = name;
  return misc::make_tag(kGroup, std::move(name), std::move(description), Value::string(std::move(raw)),
                        std::move(print));
}

Tag mk(std::string name, std::string text) {
  std::string print = text;
  return mk_print(std::move(name), std::move(text), std::move(print));
}

// Bytes past the span read as 0, so out-of-range offsets give zero values rather than failures.
std::uint32_t r32(ByteSpan d, std::uint64_t pos) { return get_u32le(d, pos).value_or(0); }

// min(bytes / 2, max_units) units, cut at the first zero unit.
std::string read_utf16le(ByteSpan d, std::uint64_t pos, std::uint64_t bytes, std::uint64_t max_units) {
  if (pos > d.size()) return {};
  // Takes the smallest of three unit counts. With bytes 10, max_units 3 and plenty of data, 3
  // units (6 bytes) are decoded.
  const std::uint64_t units = std::min({bytes / 2, max_units, (d.size() - pos) / 2});
  return tnef::read_utf16le(d.subspan(pos, units * 2));
}

// Rounds up to a multiple of 4: 9 gives 12, 12 stays 12.
std::uint64_t pad4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

// ---- property sets ---------------------------------------------------------------------

enum class Column { Summary, DocInfo, User };

// Negative seconds give an empty string.
std::string unix_to_str(std::int64_t s) { return s < 0 ? std::string() : local_date::utc_datetime(s); }

std::string date_from_days(double days) {
  // Zero days is taken as no date at all.
  if (days == 0) return {};
  const auto s = ole::days_since_1899_seconds(days);
  return s ? unix_to_str(*s) : std::string();
}

std::string filetime(std::uint64_t t, Column col) {
  // t counts 100-ns units. In the summary column, up to 31,536,000 s (365 days) is printed as a
  // span: t = 36,000,000,000 gives "TIMESPAN:" plus 3600.
  const double seconds = static_cast<double>(t) * 1e-7;
  if (col == Column::Summary && seconds <= 31536000.0) return "TIMESPAN:" + ole::float_text(seconds);
  return ole::filetime_text(t).value_or("");
}

std::string binary_text(std::uint32_t n) {
  return "(Binary data " + std::to_string(n) + " bytes, use -b option to extract)";
}

// A scalar value by the column's rules; empty when the column has nothing for the type or
// the value is too short. `v` runs from the value's start to the stream's end.
std::string scalar(std::uint32_t type, ByteSpan v, Column col, bool unsigned_code_page) {
  // Columns differ in which types they print: the user column drops the float, 8-bit, some 32-bit
  // and all binary and class-id types.
  const bool summary = col == Column::Summary, user = col == Column::User;
  auto has = [&](std::uint64_t n) { return v.size() >= n; };
  switch (type) {
    case 2:
      if (!has(2)) return {};
      // The code-page property passes unsigned_code_page, so 0xFDE9 prints 65001 rather than the
      // signed -535.
      if (summary && !unsigned_code_page) return std::to_string(static_cast<std::int16_t>(*get_u16le(v, 0)));
      return std::to_string(*get_u16le(v, 0));
    case 3: return has(4) ? std::to_string(static_cast<std::int32_t>(r32(v, 0))) : std::string();
    case 4: return !user && has(4) ? ole::float_text(ole::f32_le(v, 0)) : std::string();
    case 5: return has(8) ? ole::float_text(ole::f64_le(v, 0)) : std::string();
    case 7: return has(8) ? date_from_days(ole::f64_le(v, 0)) : std::string();
    case 8: {
      if (user || !has(4)) return {};
      const std::uint64_t n = r32(v, 0);
      // Here n counts bytes, which must follow the 4-byte length in full; n / 2 UTF-16 units are
      // decoded, cut at the first zero.
      return has(n + 4) ? read_utf16le(v, 4, n, n / 2) : std::string();
    }
    case 10: return !user && has(4) ? std::to_string(static_cast<std::int32_t>(r32(v, 0))) : std::string();
    // True when either of the two bytes is non-zero.
    case 11: return has(2) ? ((v[0] | v[1]) != 0 ? "1" : "0") : std::string();
    case 16: return summary && has(1) ? std::to_string(static_cast<std::int8_t>(v[0])) : std::string();
    case 17: return !user && has(1) ? std::to_string(v[0]) : std::string();
    case 18: return has(2) ? std::to_string(*get_u16le(v, 0)) : std::string();
    case 19:
      if (user || !has(4)) return {};
      return summary ? std::to_string(r32(v, 0)) : std::to_string(static_cast<std::int32_t>(r32(v, 0)));
    case 20: return summary && has(8) ? std::to_string(static_cast<std::int64_t>(*get_u64(v, 0, Endian::Little))) : std::string();
    case 21: return summary && has(8) ? std::to_string(*get_u64(v, 0, Endian::Little)) : std::string();
    case 30: {
      if (!has(4)) return {};
      const std::uint64_t n = r32(v, 0);
      return has(n + 4) ? tnef::read_str(v.subspan(4, n)) : std::string();
    }
    case 31: {
      if (!has(4)) return {};
      const std::uint64_t c = r32(v, 0);
      // Here c counts UTF-16 units. It needs 2c bytes after the length, and reading stops after c
      // units or at a zero unit.
      return has(2 * c + 4) ? read_utf16le(v, 4, v.size() - 4, c) : std::string();
    }
    case 64: return has(8) ? filetime(*get_u64(v, 0, Endian::Little), col) : std::string();
    case 65:
    // Only the leading byte count is shown, never the bytes.
    case 71: return summary && has(4) ? binary_text(r32(v, 0)) : std::string();
    case 72: return summary && has(16) ? ole::class_id_text(v.first(16)) : std::string();
    default: return {};
  }
}

// A vector of `type` elements (the property type's low 12 bits): the non-empty elements
// joined with ", ".
std::optional<std::string> process_vector_prop(std::uint32_t type, ByteSpan v) {
  // No count word means no value at all.
  const auto count = get_u32le(v, 0);
  if (!count) return std::nullopt;
  std::string out;
  auto add = [&](const std::string& e) {
    if (e.empty()) return;
    if (!out.empty()) out += ", ";
    out += e;
  };
  // A counted text at pos: 8-bit or UTF-16 by `t`; nothing when it does not fit.
  auto text_at = [&](std::uint32_t t, std::uint64_t pos, std::uint64_t& taken) -> std::optional<std::string> {
    const auto n = get_u32le(v, pos);
    if (!n) return std::nullopt;
    // Type 30 counts bytes, type 31 counts units. For type 30 with n = 5, taken = pad4(9) = 12.
    const std::uint64_t bytes = t == 30 ? *n : 2 * std::uint64_t{*n};
    if (!in_range(v.size(), pos + 4, bytes)) return std::nullopt;
    taken = pad4(4 + bytes);
    return t == 30 ? tnef::read_str(v.subspan(pos + 4, bytes)) : read_utf16le(v, pos + 4, bytes, *n);
  };
  std::uint64_t pos = 4;
  // At most 100 elements are read, whatever the count says.
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(*count, 100); ++i) {
    auto fits = [&](std::uint64_t n) { return in_range(v.size(), pos, n); };
    if (type == 2 || type == 18) {
      // 16-bit elements each take a 4-byte slot.
      if (!fits(4)) break;
      add(std::to_string(*get_u16le(v, pos)));
      pos += 4;
    } else if (type == 3 || type == 10) {
      if (!fits(4)) break;
      add(std::to_string(static_cast<std::int32_t>(r32(v, pos))));
      pos += 4;
    } else if (type == 30 || type == 31) {
      std::uint64_t taken = 0;
      auto text = text_at(type, pos, taken);
      if (!text) break;
      add(*text);
      pos += taken;
    } else if (type == 12) {
      if (!fits(4)) break;
      // Each element here carries its own type word, so its value starts 4 bytes in and every size
      // includes those 4 bytes.
      const std::uint32_t inner = r32(v, pos) & 0xFFF;
      if (inner == 3) {
        if (!fits(8)) break;
        add(std::to_string(static_cast<std::int32_t>(r32(v, pos + 4))));
        pos += 8;
      } else if (inner == 5) {
        if (!fits(12)) break;
        add(ole::float_text(ole::f64_le(v, pos + 4)));
        pos += 12;
      } else if (inner == 7) {
        if (!fits(12)) break;
        add(date_from_days(ole::f64_le(v, pos + 4)));
        pos += 12;
      } else if (inner == 11) {
        if (!fits(8)) break;
        add((v[pos + 4] | v[pos + 5]) != 0 ? "1" : "0");
        pos += 8;
      } else if (inner == 30 || inner == 31) {
        std::uint64_t taken = 0;
        auto text = text_at(inner, pos + 4, taken);
        if (!text) break;
        add(*text);
        // The element's own type word comes before the counted text.
        pos += 4 + taken;
      } else if (inner == 64) {
        if (!fits(12)) break;
        add(ole::filetime_text(*get_u64(v, pos + 4, Endian::Little)).value_or(""));
        pos += 12;
      } else {
        break;
      }
    } else {
      break;
    }
  }
  // A vector whose elements are all empty yields no value.
  return out.empty() ? std::nullopt : std::optional<std::string>(std::move(out));
}

const char* code_page_name(std::uint32_t cp) {
  switch (cp) {
    case 437: return "DOS US";
    case 850: return "DOS Latin 1";
    case 1250: return "Windows Latin 2 (Central European)";
    case 1251: return "Windows Cyrillic";
    case 1252: return "Windows Latin 1 (Western European)";
    case 10000: return "Mac Roman (Western European)";
    case 65001: return "Unicode (UTF-8)";
    default: return nullptr;
  }
}

std::string fixed1(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", x);
  return buf;
}

void process_summary_prop(std::uint32_t id, std::string text, std::vector<Tag>& tags) {
  static constexpr const char* kNames[] = {nullptr,    "CodePage",       "Title",          "Subject",
                                           "Author",   "Keywords",       "Comments",       "Template",
                                           "LastModifiedBy", "RevisionNumber", "TotalEditTime", nullptr,
                                           "CreateDate", "ModifyDate",   "Pages",          "Words",
                                           "Characters", nullptr,        "Software"};
  // Ids beyond the table, and ids with a null name (0, 11, 17), make no tag.
  if (id >= std::size(kNames) || !kNames[id]) return;
  if (id == 1) {
    // A code page that is not a decimal number becomes 0, printed as "0".
    const std::uint32_t cp = misc::parse_u32_decimal(text).value_or(0);
    const char* name = code_page_name(cp);
    tags.push_back(mk_print("CodePage", std::move(text), name ? name : std::to_string(cp)));
  } else if (id == 10) {
    // Strips the prefix that filetime adds for spans.
    const std::string_view number = std::string_view(text).starts_with("TIMESPAN:")
                                        ? std::string_view(text).substr(9)
                                        : std::string_view(text);
    double x = 0;
    try {
      std::size_t used = 0;
      const std::string n(number);
      x = std::stod(n, &used);
      // Trailing characters or a non-finite result count as 0. Exceptions from stod also land on
      // 0.
      if (used != n.size() || !std::isfinite(x)) x = 0;
    } catch (...) {
      x = 0;
    }
    // A value of 90 prints "1.5 minutes" and 7200 prints "2.0 hours". Zero or less prints the bare
    // number.
    std::string print = x <= 0       ? ole::float_text(x)
                        : x < 60     ? ole::float_text(x) + " seconds"
                        : x < 3600   ? fixed1(x / 60) + " minutes"
                        : x < 86400  ? fixed1(x / 3600) + " hours"
                                     : fixed1(x / 86400) + " days";
    // The whole seconds, saturating at both ends.
    const std::uint64_t raw = !(x > 0) ? 0 : x >= 18446744073709551616.0 ? UINT64_MAX : static_cast<std::uint64_t>(x);
    tags.push_back(mk_print("TotalEditTime", std::to_string(raw), std::move(print)));
  } else {
    tags.push_back(mk(kNames[id], std::move(text)));
  }
}

void process_docinfo_prop(std::uint32_t id, std::string text, std::vector<Tag>& tags) {
  static constexpr const char* kNames[] = {nullptr,   nullptr,         "Category", "PresentationTarget",
                                           "Bytes",   "Lines",         "Paragraphs", "Slides",
                                           "Notes",   "HiddenSlides",  "MMClips",  "ScaleCrop",
                                           "HeadingPairs", "TitleOfParts", "Manager", "Company",
                                           "LinksUpToDate", nullptr, nullptr, "SharedDoc",
                                           nullptr, nullptr, "HyperlinksChanged", "AppVersion"};
  if (id >= std::size(kNames) || !kNames[id]) return;
  // These four ids are flags: "0" prints No, and any other text prints Yes.
  if (id == 11 || id == 16 || id == 19 || id == 22) {
    std::string print = text == "0" ? "No" : "Yes";
    tags.push_back(mk_print(kNames[id], std::move(text), std::move(print)));
  } else if (id == 23) {
    const std::uint32_t v = misc::parse_u32_decimal(text).value_or(0);
    char buf[32];
    // The high 16 bits are the major number and the low 16 the minor, shown with four digits:
    // 786432 prints "12.0000".
    std::snprintf(buf, sizeof buf, "%u.%04u", v >> 16, v & 0xFFFF);
    tags.push_back(mk_print("AppVersion", std::move(text), buf));
  } else {
    tags.push_back(mk(kNames[id], std::move(text)));
  }
}

std::optional<std::string> process_hyperlinks_blob(ByteSpan b) {
  const auto count = get_u32le(b, 0);
  // A missing or zero count gives no tag.
  if (!count || *count == 0) return std::nullopt;
  std::vector<std::string> elems;
  std::uint64_t pos = 4;
  // Reads at most 200 elements, and stops when no type word fits.
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(*count, 200) && in_range(b.size(), pos, 4); ++i) {
    const std::uint32_t type = r32(b, pos) & 0xFFF;
    if (type == 3) {
      if (!in_range(b.size(), pos, 8)) break;
      elems.push_back(std::to_string(static_cast<std::int32_t>(r32(b, pos + 4))));
      pos += 8;
    } else if (type == 31) {
      if (!in_range(b.size(), pos, 8)) break;
      const std::uint64_t c = r32(b, pos + 4);
      if (!in_range(b.size(), pos + 8, 2 * c)) break;
      elems.push_back(read_utf16le(b, pos + 8, 2 * c, c));
      pos += pad4(8 + 2 * c);
    } else {
      // Any other type is assumed to take 8 bytes and adds an empty element, so group positions
      // stay aligned.
      elems.emplace_back();
      pos += 8;
    }
  }
  // Links come in groups of six elements. A trailing partial group is ignored.
  if (elems.size() < 6) return std::nullopt;
  std::string out;
  for (std::size_t g = 0; g + 6 <= elems.size(); g += 6) {
    // Each entry is the fifth element, plus "#" and the sixth when the sixth is non-empty. A group
    // whose entry is empty is skipped.
    std::string entry = elems[g + 4];
    if (!elems[g + 5].empty()) entry += "#" + elems[g + 5];
    if (entry.empty()) continue;
    if (!out.empty()) out += ", ";
    out += entry;
  }
  return out.empty() ? std::nullopt : std::optional<std::string>(std::move(out));
}

bool property_set_header(ByteSpan s) {
  // Needs the 0xFFFE mark at offset 0 and a non-zero section count at offset 24.
  return s.size() >= 28 && *get_u16le(s, 0) == 0xFFFE && r32(s, 24) != 0;
}

// The properties of the section at o, at most 500 of them (none past 1,000), each with a
// non-empty text handed to `emit` with its id.
template <class Emit>
void section_properties(ByteSpan s, std::uint64_t o, Column col, Emit emit) {
  const std::uint32_t count = r32(s, o + 4);
  // A section claiming over 1,000 properties is skipped entirely.
  if (count > 1000) return;
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(count, 500); ++i) {
    // Id/offset pairs start 8 bytes into the section, and each value offset is relative to the
    // section's start.
    const std::uint64_t pair = o + 8 + 8 * std::uint64_t{i};
    if (!in_range(s.size(), pair, 8)) return;
    const std::uint32_t id = r32(s, pair);
    const std::uint64_t at = o + r32(s, pair + 4);
    // A property whose type word and at least one value byte do not fit is skipped, and the walk
    // goes on.
    if (!in_range(s.size(), at + 4, 1)) continue;
    const std::uint32_t type = r32(s, at);
    const ByteSpan v = s.subspan(at + 4);
    std::optional<std::string> text;
    if (type & 0x1000)
      text = process_vector_prop(type & 0xFFF, v);
    else
      text = scalar(type & 0xFFF, v, col, col == Column::Summary && id == 1);
    if (text && !text->empty()) emit(id, std::move(*text));
  }
}

void summary_information(ByteSpan s, std::vector<Tag>& tags) {
  if (!property_set_header(s)) return;
  // Takes at most two sections, and only as many 20-byte records as follow byte 28: a 48-byte
  // stream allows one.
  const std::uint64_t sections = std::min<std::uint64_t>({r32(s, 24), 2, (s.size() - 28) / 20});
  for (std::uint64_t k = 0; k < sections; ++k) {
    // Each section offset is the last 4 bytes of its 20-byte record.
    const std::uint64_t o = r32(s, 44 + 20 * k);
    // The section must hold at least its size and count words.
    if (o + 8 > s.size()) return;
    section_properties(s, o, Column::Summary,
                       [&](std::uint32_t id, std::string text) { process_summary_prop(id, std::move(text), tags); });
  }
}

// "Custom" and the user's own name: a leading "Custom " dropped, the first letter upper-cased,
// spaces removed.
std::string custom_tag_name(const std::string& name) {
  std::string rest = std::string_view(name).starts_with("Custom ") ? name.substr(7) : name;
  // With nothing after the prefix, the whole name is appended unchanged.
  if (rest.empty()) return "Custom" + name;
  std::size_t pos = 0;
  const char32_t first = encoding::next_code_point(rest, pos);
  std::string head;
  encoding::append_utf8(head, first);
  // Only the first code point is upper-cased: "Custom my field" gives "CustomMyfield".
  std::string out = "Custom" + encoding::to_upper(head);
  for (char c : std::string_view(rest).substr(pos))
    if (c != ' ') out += c;
  return out;
}

void user_defined(ByteSpan s, std::vector<Tag>& tags) {
  // The second section's offset sits at byte 64.
  const std::uint64_t v = r32(s, 64);
  if (v + 8 > s.size()) return;
  const std::uint32_t count = r32(s, v + 4);
  if (count > 500) return;
  auto pair_fits = [&](std::uint32_t i) { return in_range(s.size(), v + 8 + 8 * std::uint64_t{i}, 8); };
  std::map<std::uint32_t, std::string> names;
  for (std::uint32_t i = 0; i < count && pair_fits(i); ++i) {
    const std::uint64_t pair = v + 8 + 8 * std::uint64_t{i};
    // The names come from property id 0. Only the first such property is read, because the loop
    // breaks after it.
    if (r32(s, pair) != 0) continue;
    std::uint64_t at = v + r32(s, pair + 4);
    if (at + 4 > s.size()) break;
    const std::uint32_t entries = r32(s, at);
    at += 4;
    for (std::uint32_t e = 0; e < std::min<std::uint32_t>(entries, 100); ++e) {
      if (!in_range(s.size(), at, 8)) break;
      const std::uint32_t pid = r32(s, at);
      const std::uint64_t n = r32(s, at + 4);
      if (!in_range(s.size(), at + 8, n)) break;
      // Names are 8-bit strings of n bytes. A repeated pid keeps the later name.
      names[pid] = tnef::read_str(s.subspan(at + 8, n));
      at += 8 + n;
    }
    break;
  }
  for (std::uint32_t i = 0; i < count && pair_fits(i); ++i) {
    const std::uint64_t pair = v + 8 + 8 * std::uint64_t{i};
    const std::uint32_t id = r32(s, pair);
    const auto name = names.find(id);
    // Ids 0 and 1 are never values here, and ids with no dictionary name make no tag.
    if (id <= 1 || name == names.end()) continue;
    const std::uint64_t at = v + r32(s, pair + 4);
    if (!in_range(s.size(), at + 4, 1)) continue;
    const std::uint32_t type = r32(s, at);
    // Vector values are not read in this section.
    if (type & 0x1000) continue;
    const ByteSpan val = s.subspan(at + 4);
    const std::uint32_t t = type & 0xFFF;
    // The two link properties must be type 65 values whose u32 byte length is followed by that
    // many bytes.
    if (name->second == "_PID_HLINKS" || name->second == "_PID_LINKBASE") {
      if (t != 65) continue;
      const std::uint64_t b = r32(val, 0);
      if (!in_range(val.size(), 4, b)) continue;
      if (name->second == "_PID_HLINKS") {
        if (auto links = process_hyperlinks_blob(val.subspan(4, b))) tags.push_back(mk("Hyperlinks", std::move(*links)));
      } else if (b > 1) {
        // The base is read as UTF-16 from b bytes, at most b / 2 units.
        std::string base = read_utf16le(val, 4, b, b / 2);
        if (!base.empty()) tags.push_back(mk("HyperlinkBase", std::move(base)));
      }
      continue;
    }
    // All other names become Custom tags through the user column's rules.
    std::string text = scalar(t, val, Column::User, false);
    if (!text.empty()) tags.push_back(mk(custom_tag_name(name->second), std::move(text)));
  }
}

void document_summary_information(ByteSpan s, std::vector<Tag>& tags) {
  if (!property_set_header(s)) return;
  // The first section's offset at 44 must leave room for its size and count words.
  if (s.size() >= 48 && r32(s, 44) + std::uint64_t{8} <= s.size())
    section_properties(s, r32(s, 44), Column::DocInfo,
                       [&](std::uint32_t id, std::string text) { process_docinfo_prop(id, std::move(text), tags); });
  // The user section is read only when the stream declares two or more sections and has room for
  // the second offset.
  if (s.size() >= 68 && r32(s, 24) >= 2) user_defined(s, tags);
}

// ---- the compound file -------------------------------------------------------------------

struct DirEntry {
  std::string name;
  // First sector of the stream, in the FAT or the mini-FAT.
  std::uint32_t start = 0;
  // Declared stream length in bytes; chains are cut to it.
  std::uint32_t size = 0;
  // Entry type: 2 for a stream, and 5 for the first entry that holds the mini stream.
  std::uint8_t type = 0;
};

// Holds the file, its sector size and the two allocation tables. read_fpx fills fat and mini_fat
// with load_table before calling chain, which walks fat.
class Container {
 public:
  Container(ByteSpan d, std::uint64_t sector) : d_(d), sector_(sector) {}

  // Sector n starts at (n + 1) x size and must lie wholly inside the file.
  std::optional<ByteSpan> sector(std::uint32_t n) const {
    // The header fills the first sector-sized slot: with 512-byte sectors, sector 0 starts at 512.
    return sub_span(d_, (std::uint64_t{n} + 1) * sector_, sector_);
  }

  // Appends the u32 entries of the listed sectors, at most `limit` sectors.
  void load_table(std::vector<std::uint32_t>& table, const std::vector<std::uint32_t>& sectors,
                  std::uint32_t limit) const {
    std::uint32_t read = 0;
    for (std::uint32_t n : sectors) {
      // An end marker in the list, or reaching the limit, stops loading. A limit of 0 loads
      // nothing.
      if (n >= kEndOfChain || read >= limit) return;
      const auto s = sector(n);
      if (!s || !read_budget::charge(s->size())) return;
      // A 512-byte sector adds 128 entries.
      for (std::uint64_t i = 0; i + 4 <= s->size(); i += 4) table.push_back(*get_u32le(*s, i));
      ++read;
    }
  }

  // A chain through the FAT; it ends at a sector outside the file, an index past the table, a
  // sector it already took, or after 10,000 sectors.
  std::optional<Bytes> chain(std::uint32_t start) const {
    Bytes out;
    // An end-marker start gives an empty stream, not the null reserved for a refused budget
    // charge.
    if (start > 0xFFFFFFFD) return out;
    // Marks visited sectors so a looping FAT ends the chain.
    std::vector<bool> seen(d_.size() / sector_ + 1);
    for (std::uint32_t n = start; out.size() / sector_ < kMaxChain;) {
      const auto s = sector(n);
      if (!s || seen[n]) break;
      seen[n] = true;
      if (!read_budget::charge(s->size())) return std::nullopt;
      out.insert(out.end(), s->begin(), s->end());
      // A sector with no FAT entry ends the chain after its own bytes.
      if (n >= fat.size()) break;
      n = fat[n];
      if (n > 0xFFFFFFFD) break;
    }
    return out;
  }

  std::vector<std::uint32_t> fat, mini_fat;

 private:
  ByteSpan d_;
  std::uint64_t sector_;
};

DirEntry dir_entry(ByteSpan r) {
  DirEntry e;
  // The name length counts bytes including the terminator. Below 2, the name stays empty.
  const std::uint16_t len = *get_u16le(r, 64);
  // At most 64 bytes (32 units) are decoded, cut at the first zero unit.
  if (len >= 2) e.name = read_utf16le(r, 0, std::min<std::uint16_t>(len, 64), 32);
  e.type = r[66];
  e.start = *get_u32le(r, 116);
  e.size = *get_u32le(r, 120);
  return e;
}

std::optional<Bytes> mini_stream_data(const DirEntry& e, const Bytes& mini, const std::vector<std::uint32_t>& mini_fat,
                                      std::uint64_t mini_sector) {
  Bytes out;
  std::vector<bool> seen(mini.size() / mini_sector + 1);
  auto fits = [&](std::uint64_t n) { return in_range(mini.size(), n * mini_sector, mini_sector); };
  // An end-marker start or one outside the mini stream gives an empty result.
  if (e.start == kEndOfChain || !fits(e.start)) return out;
  for (std::uint32_t n = e.start; out.size() / mini_sector < kMaxChain && !seen[n];) {
    seen[n] = true;
    if (!read_budget::charge(mini_sector)) return std::nullopt;
    const auto* p = mini.data() + std::uint64_t{n} * mini_sector;
    out.insert(out.end(), p, p + mini_sector);
    if (n >= mini_fat.size()) break;
    n = mini_fat[n];
    if (n > 0xFFFFFFFD || !fits(n)) break;
  }
  // Chains carry whole mini sectors, so the result is cut to the declared size.
  if (out.size() > e.size) out.resize(e.size);
  return out;
}

void current_user(ByteSpan s, std::vector<Tag>& tags) {
  if (s.size() < 12) return;
  const std::uint64_t l = r32(s, 4), fixed = r32(s, 8);
  // The user name starts 8 + fixed bytes in and runs l - fixed - 4 bytes. With l = 40 and fixed =
  // 20 it covers bytes 28..43, so the stream needs at least 48 bytes.
  if (l < fixed || l - fixed < 4 || s.size() < l + 8) return;
  std::string user = tnef::read_str(s.subspan(8 + fixed, l - fixed - 4));
  if (!user.empty()) tags.push_back(mk("CurrentUser", std::move(user)));
}

}  // namespace

Result<std::vector<Tag>> read_fpx(ByteSpan d) {
  if (d.size() < 512 || !has_bytes_at(d, 0, std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
    return Error::invalid_data("not an OLE2 compound file");
  const std::uint16_t shift = *get_u16le(d, 30), mini_shift = *get_u16le(d, 32);
  // A shift of 9 gives 512-byte sectors and 12 gives 4096. A zero shift falls back to 512.
  const std::uint64_t sector = shift ? std::uint64_t{1} << ((shift & 0xFF) % 64) : 512;
  // Sector sizes outside 64..65536 reject the file.
  if (sector < 64 || sector > 65536) return Error::invalid_data("invalid OLE sector size");
  // A zero mini shift falls back to 64-byte mini sectors.
  const std::uint64_t mini_sector = mini_shift ? std::uint64_t{1} << ((mini_shift & 0xFF) % 32) : 64;
  const std::uint32_t fat_sectors = r32(d, 44), dir_start = r32(d, 48), cutoff = r32(d, 56);
  const std::uint32_t mini_fat_start = r32(d, 60), mini_fat_sectors = r32(d, 64);

  Container c(d, sector);
  std::vector<std::uint32_t> difat;
  for (std::uint64_t off = 76; off + 4 <= 512; off += 4) {  // the header's 109 FAT sector numbers
    const std::uint32_t n = r32(d, off);
    // The first free slot ends the list. End markers also stop load_table.
    if (n == kFree) break;
    difat.push_back(n);
  }
  c.load_table(c.fat, difat, fat_sectors);
  // Only the mini-FAT's first sector is listed, bounded further by the header's mini-FAT sector
  // count.
  if (mini_fat_start < kEndOfChain) c.load_table(c.mini_fat, {mini_fat_start}, mini_fat_sectors);

  std::vector<Tag> tags;
  const auto dir = c.chain(dir_start);
  // A refused budget charge on the directory yields an empty tag list.
  if (!dir) return tags;
  std::vector<DirEntry> entries;
  for (std::uint64_t off = 0; off + 128 <= dir->size(); off += 128)
    entries.push_back(dir_entry(ByteSpan(*dir).subspan(off, 128)));
  if (entries.empty()) return tags;

  Bytes mini;
  // The mini stream is read only when the first entry has type 5 and a real start sector.
  if (entries[0].type == 5 && entries[0].start <= 0xFFFFFFFD) {
    if (auto m = c.chain(entries[0].start)) {
      mini = std::move(*m);
      if (mini.size() > entries[0].size) mini.resize(entries[0].size);
    }
  }

  const std::string summary = std::string("\x05") + "SummaryInformation";
  const std::string doc_summary = std::string("\x05") + "DocumentSummaryInformation";
  for (const DirEntry& e : entries) {
    // Only stream entries with a start sector are considered.
    if (e.type != 2 || e.start == kFree) continue;
    const bool is_user = e.name == "Current User", is_summary = e.name == summary, is_doc = e.name == doc_summary;
    if (!is_user && !is_summary && !is_doc) continue;
    std::optional<Bytes> data;
    // Streams below the header's cutoff come from the mini stream when both it and the mini-FAT
    // were loaded. All others come from the FAT.
    if (!mini.empty() && e.size < cutoff && !c.mini_fat.empty()) {
      data = mini_stream_data(e, mini, c.mini_fat, mini_sector);
    } else {
      data = c.chain(e.start);
      // FAT chains hold whole sectors, so they are cut to the entry's size.
      if (data && data->size() > e.size) data->resize(e.size);
    }
    if (!data) continue;  // over the copy budget
    if (is_user)
      current_user(*data, tags);
    else if (is_summary)
      summary_information(*data, tags);
    else
      document_summary_information(*data, tags);
  }
  return tags;
}

}  // namespace metaweft::formats::flashpix
