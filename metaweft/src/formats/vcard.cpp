/*
 * Turns vCard and iCalendar text into tags. read_vcard decodes the bytes, unfolds continuation
 * lines, and hands BEGIN/END lines to Components, which keeps the name prefix of nested calendar
 * parts. Every other line goes through parse_line, which splits it into a name, parameter types
 * and a decoded value. Calendar files (any BEGIN:VCALENDAR anywhere) map names with
 * map_calendar_name and prepend the component prefix. Cards map with map_card_name and append
 * types, media and language instead. add charges the read budget before each tag, and the first
 * refusal ends reading with the tags built so far.
 */
#include "formats/vcard.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::vcard {
namespace {

using metadata::xmp::ucfirst;
constexpr auto npos = std::string_view::npos;

// Case-insensitive for ASCII only; both sides are lowered and compared whole, so their lengths
// must match.
bool iequals(std::string_view a, std::string_view b) { return encoding::ascii_lower(a) == encoding::ascii_lower(b); }

// The first character upper-cased, every other ASCII capital lower-cased.
std::string ucfirst_lower(std::string_view s) {
  if (s.empty()) return {};
  std::size_t pos = 0;
  // next_code_point moves pos past the first UTF-8 sequence, so a multi-byte first letter reaches
  // ucfirst whole instead of being split; "tEL" becomes "Tel".
  encoding::next_code_point(s, pos);
  std::string out = ucfirst(s.substr(0, pos));
  for (char c : s.substr(pos)) out += c >= 'A' && c <= 'Z' ? char(c + 32) : c;
  return out;
}

std::string unescape_vcard(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[i + 1];
    if (c == 'n' || c == 'N') out += '\n';
    else if (c == ',') out += ',';
    else if (c == '\\') out += '\\';
    else {
      out += '\\';
      out += c;
    }
    // Steps over the escaped character already written.
    ++i;
  }
  return out;
}

// Decodes quoted-printable. "=41" gives byte 0x41, and "=" followed by CR, LF or CRLF is a soft
// break that is dropped. An "=" without two hex digits after it, such as "=G1" or one at the very
// end, stays literal. The collected bytes are then read as UTF-8, else Latin-1.
std::string decode_qp(std::string_view s) {
  std::string bytes;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '=') {
      bytes += s[i];
      continue;
    }
    if (i + 1 < s.size() && (s[i + 1] == '\r' || s[i + 1] == '\n')) {
      ++i;
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      continue;
    }
    // The bound test comes first so s[i + 2] is read only when it exists, and lo is looked up only
    // when hi is valid.
    const int hi = i + 2 < s.size() ? encoding::hex_digit(s[i + 1]) : -1;
    const int lo = hi >= 0 ? encoding::hex_digit(s[i + 2]) : -1;
    if (lo < 0) {
      bytes += '=';
      continue;
    }
    bytes += char(hi << 4 | lo);
    i += 2;
  }
  return encoding::decode_utf8_or_latin1({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// True when position i starts a character: past the end, or at a byte that is not a UTF-8
// continuation byte (10xxxxxx). This keeps substr cuts from splitting a multi-byte sequence.
bool boundary(std::string_view s, std::size_t i) {
  return i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

// Rewrites calendar dates into colon form. "12345678" becomes "1234:56:78". "12345678T123456Z"
// becomes "1234:56:78 12:34:56Z", with anything after the seconds kept. "1234-56-78rest" becomes
// "1234:56:78rest". Anything else comes back unchanged.
std::string convert_datetime(const std::string& v) {
  const auto cuts_ok = [&](std::initializer_list<std::size_t> cuts) {
    for (std::size_t c : cuts)
      if (!boundary(v, c)) return false;
    return true;
  };
  // Pure ASCII digits, so no boundary test is needed.
  if (v.size() == 8 && v.find_first_not_of("0123456789") == npos)
    return v.substr(0, 4) + ":" + v.substr(4, 2) + ":" + v.substr(6, 2);
  // Besides the 'T' at index 8, every slice must fall on a character boundary.
  if (v.size() >= 15 && v[8] == 'T' && cuts_ok({4, 6, 8, 9, 11, 13, 15}))
    return v.substr(0, 4) + ":" + v.substr(4, 2) + ":" + v.substr(6, 2) + " " + v.substr(9, 2) + ":" +
           v.substr(11, 2) + ":" + v.substr(13, 2) + v.substr(15);
  if (v.size() >= 10 && v[4] == '-' && v[7] == '-' && cuts_ok({4, 5, 7, 8, 10}))
    return v.substr(0, 4) + ":" + v.substr(5, 2) + ":" + v.substr(8, 2) + v.substr(10);
  return v;
}

// Mapped, prefixed calendar tag names whose values go through convert_datetime.
bool is_time_tag_ical(std::string_view n) {
  static constexpr std::string_view kNames[] = {
      "ModifyDate",    "DateTimeEnd",   "DateTimeDue",       "DateCreated",        "Acknowledged",       "RecurrenceID",
      "DateTimeStart", "DateTimeStamp", "DateTimeCompleted", "ExceptionDateTimes", "RecurrenceDateTimes"};
  for (std::string_view k : kNames)
    if (k == n) return true;
  return false;
}

// Short names of the components that Components::begin can make the top component.
bool is_ical_component(std::string_view n) {
  return n == "Todo" || n == "Event" || n == "Alarm" || n == "Journal" || n == "Freebusy" || n == "Timezone";
}

// One content line split up: the property name without any group prefix, type words from bare
// parameters and TYPE lists, media words from a data: URI, and the decoded value. The LANGUAGE,
// GEO, LABEL and TZID parameter values are kept when present.
struct ParsedLine {
  std::string name;
  std::vector<std::string> types;
  std::vector<std::string> media;
  std::string value;
  std::optional<std::string> language, geo, label, tzid;
};

// Returns nothing for a line with no ':' or ';', an empty name, parameters with no ':' after them,
// or a BEGIN/END name.
std::optional<ParsedLine> parse_line(std::string_view line) {
  ParsedLine p;
  std::size_t name_end = line.find_first_of(":;");
  if (name_end == npos) return std::nullopt;
  const std::size_t dot = line.find('.');
  // A group such as "item1.TEL" is cut up to the dot, but only when the dot comes before the end
  // of the name.
  if (dot != npos && dot < name_end) line.remove_prefix(dot + 1), name_end -= dot + 1;
  if (name_end == 0) return std::nullopt;
  p.name = std::string(line.substr(0, name_end));
  std::string coding;
  std::size_t pos = name_end;
  // Each ';' starts a parameter. A bare word such as ";WORK" sets the coding if it names one and
  // is otherwise a type. A key=value parameter reads a value in which double quotes toggle
  // quoting, so ':' and ';' inside quotes do not end it, and the quotes themselves are dropped.
  while (pos < line.size() && line[pos] == ';') {
    const std::size_t key_end = line.find_first_of(":;=", pos + 1);
    if (key_end == npos) return std::nullopt;
    const std::string_view key = line.substr(pos + 1, key_end - pos - 1);
    if (line[key_end] != '=') {
      if (iequals(key, "base64") || iequals(key, "b")) coding = "base64";
      else if (iequals(key, "quoted-printable")) coding = "quoted-printable";
      else p.types.push_back(ucfirst_lower(key));
      // pos lands on the ':' or ';' that ended the word, so the loop test sees it next.
      pos = key_end;
      continue;
    }
    std::string value;
    bool quoted = false;
    for (pos = key_end + 1; pos < line.size(); ++pos) {
      const char c = line[pos];
      if (c == '"') quoted = !quoted;
      else if (!quoted && (c == ':' || c == ';')) break;
      else value += c;
    }
    const std::string k = encoding::ascii_lower(key);
    if (k == "type") {
      // Splits on commas, so "work,voice" gives "Work" and "Voice". The <= bound gives the last
      // part, or an empty value, one more pass, and empty parts are skipped.
      for (std::size_t at = 0; at <= value.size();) {
        const std::size_t comma = std::min(value.find(',', at), value.size());
        std::string_view part = encoding::trim_whitespace(std::string_view(value).substr(at, comma - at));
        while (!part.empty() && part.front() == '"') part.remove_prefix(1);
        while (!part.empty() && part.back() == '"') part.remove_suffix(1);
        if (!part.empty()) p.types.push_back(ucfirst_lower(part));
        at = comma + 1;
      }
    } else if (k == "tzid") {
      p.tzid = value;
    } else if (k == "geo") {
      std::string_view g = value;
      // A "geo:" prefix is removed and each comma widened, so "geo:1.5,2.5" becomes "1.5, 2.5".
      if (g.substr(0, 4) == "geo:") g.remove_prefix(4);
      std::string out;
      for (char c : g) out += c == ',' ? std::string(", ") : std::string(1, c);
      p.geo = out;
    } else if (k == "label") {
      p.label = unescape_vcard(value);
    } else if (k == "encoding") {
      // ENCODING and bare coding words overwrite each other in line order; the last one wins.
      coding = encoding::ascii_lower(value);
    } else if (k == "language") {
      p.language = value;
    }
  }
  // The parameter loop stops on a ':' or at the end of the line; only a ':' leaves a value.
  if (pos >= line.size() || line[pos] != ':') return std::nullopt;
  const std::string_view value = line.substr(pos + 1);
  // A data URI such as "data:image/jpeg;base64,..." forces base64 and adds the media type as one
  // word, "ImageJpeg" here. Without ";base64," right after the type, nothing changes.
  if (value.substr(0, 5) == "data:") {
    const std::size_t semi = value.find(';');
    if (semi != npos && value.substr(semi, 8) == ";base64,") {
      coding = "base64";
      const std::string_view media = value.substr(5, semi - 5);
      if (const std::size_t slash = media.find('/'); slash != npos)
        p.media.push_back(ucfirst(media.substr(0, slash)) + ucfirst(media.substr(slash + 1)));
    }
  }
  // Binary content is never decoded; a fixed placeholder text takes its place.
  if (coding == "b" || coding == "base64") p.value = "(Binary data, use -b option to extract)";
  else if (coding == "quoted-printable") p.value = decode_qp(value);
  else p.value = unescape_vcard(value);
  const std::string upper = encoding::ascii_upper(p.name);
  // Catches BEGIN and END lines that carry a group prefix, such as "x.BEGIN:", which read_vcard's
  // test on the line start does not match.
  if (upper == "BEGIN" || upper == "END") return std::nullopt;
  return p;
}

// Normalises with ucfirst_lower, then tries the table. Failing that, an "X-" prefix is stripped
// ("X-FOO" gives "Foo"); otherwise the normalised name is kept ("NOTE" gives "Note").
std::string map_card_name(const std::string& name) {
  static const std::unordered_map<std::string_view, std::string_view> kCard{
      {"N", "Name"},          {"Fn", "FormattedName"},
      {"Tz", "TimeZone"},     {"Adr", "Address"},
      {"Geo", "Geolocation"}, {"Org", "Organization"},
      {"Rev", "Revision"},    {"Tel", "Telephone"},
      {"Uid", "UID"},         {"Url", "URL"},
      {"Bday", "Birthday"},   {"Impp", "IMPP"},
      {"Title", "JobTitle"},  {"X-aim", "AIM"},
      {"X-icq", "ICQ"},       {"Prodid", "Software"},
      {"Version", "VCardVersion"}, {"X-abuid", "AB_UID"},
      {"X-abdate", "ABDate"}, {"X-ablabel", "ABLabel"},
      {"X-socialprofile", "SocialProfile"}, {"X-abrelatednames", "ABRelatedNames"},
      {"Photo", "Photo"},     {"Lang", "Language"}};
  const std::string n = ucfirst_lower(name);
  if (const auto it = kCard.find(n); it != kCard.end()) return std::string(it->second);
  if (n.size() > 2 && n.compare(0, 2, "X-") == 0) return ucfirst_lower(std::string_view(n).substr(2));
  return n;
}

// Same steps as map_card_name with the calendar table. In between, an "X-MICROSOFT-" prefix is
// matched in any case on the raw name, and the rest keeps its own casing apart from ucfirst, so
// "X-MICROSOFT-CDO-BUSYSTATUS" gives "CDO-BUSYSTATUS".
std::string map_calendar_name(const std::string& name) {
  static const std::unordered_map<std::string_view, std::string_view> kCalendar{
      {"Geo", "Geolocation"}, {"Due", "DateTimeDue"}, {"Uid", "UID"}, {"Url", "URL"}, {"Tzid", "TimezoneID"},
      {"Class", "Classification"}, {"Dtend", "DateTimeEnd"}, {"Tzurl", "TimeZoneURL"},
      {"Rdate", "RecurrenceDateTimes"}, {"Rrule", "RecurrenceRule"}, {"Prodid", "Software"},
      {"Attach", "Attachment"}, {"Transp", "TimeTransparency"}, {"Tzname", "TimezoneName"},
      {"Exdate", "ExceptionDateTimes"}, {"Version", "VCalendarVersion"}, {"Dtstart", "DateTimeStart"},
      {"Created", "DateCreated"}, {"Dtstamp", "DateTimeStamp"}, {"Calscale", "CalendarScale"},
      {"Freebusy", "FreeBusyTime"}, {"Sequence", "SequenceNumber"}, {"Completed", "DateTimeCompleted"},
      {"Tzoffsetto", "TimezoneOffsetTo"}, {"Tzoffsetfrom", "TimezoneOffsetFrom"},
      {"X-wr-caldesc", "CalendarDescription"}, {"X-wr-calname", "CalendarName"}, {"X-wr-relcalid", "CalendarID"},
      {"X-wr-alarmuid", "AlarmUID"}, {"X-wr-timezone", "TimeZone2"}, {"Last-modified", "ModifyDate"},
      {"Recurrence-id", "RecurrenceID"}, {"X-apple-default-alarm", "DefaultAlarm"},
      {"X-apple-calendar-color", "CalendarColor"}, {"X-apple-local-default-alarm", "LocalDefaultAlarm"}};
  const std::string n = ucfirst_lower(name);
  if (const auto it = kCalendar.find(n); it != kCalendar.end()) return std::string(it->second);
  if (name.size() >= 12 && iequals(std::string_view(name).substr(0, 12), "X-microsoft-"))
    return ucfirst(std::string_view(name).substr(12));
  if (n.size() > 2 && n.compare(0, 2, "X-") == 0) return ucfirst_lower(std::string_view(n).substr(2));
  return n;
}

// Open sub-components of a calendar; the tag-name prefix follows every change, so a line
// costs nothing per open level.
class Components {
 public:
  Components() { reset(); }
  void reset() {
    top_.reset();
    lengths_.clear();
    prefix_.clear();
    counters_.assign(1, {});
  }
  const std::string& prefix() const { return prefix_; }

  void begin(const std::string& text, const std::string& short_name) {
    if (text == "Vcalendar" || text == "Vcard" || text == "Vnote") {
      reset();
    } else if (is_ical_component(short_name) && !top_) {
      reset();
      top_ = short_name;
    } else {
      std::uint32_t number = 0;
      if (text.size() > 1 && text[0] == 'V') {
        std::uint32_t& count = counters_.back()[short_name];
        // Saturates instead of wrapping to 0, which would drop the number.
        if (count < UINT32_MAX) ++count;
        number = count;
      }
      lengths_.push_back(prefix_.size());
      prefix_ += short_name;
      if (number != 0) prefix_ += std::to_string(number);
      counters_.emplace_back();
    }
  }

  // Closing the top component clears every level, even ones left open. Otherwise the last nested
  // level is popped, whatever name the END carries, and an END with nothing open is ignored.
  void end(const std::string& text, const std::string& short_name) {
    if (text == "Vcalendar" || text == "Vcard" || text == "Vnote") return;
    if (top_ && *top_ == short_name) {
      reset();
    } else if (!lengths_.empty()) {
      prefix_.resize(lengths_.back());
      lengths_.pop_back();
      counters_.pop_back();
    }
  }

 private:
  // Short name of the open top component, if any.
  std::optional<std::string> top_;
  // Prefix length before each nested level was appended, so end can cut back to it.
  std::vector<std::size_t> lengths_;
  std::string prefix_;
  // One map per open level, index 0 for the top, counting the 'V' children opened directly under
  // it; pushed and popped together with lengths_.
  std::vector<std::map<std::string, std::uint32_t>> counters_;
};

// Content lines with their continuation lines joined.
std::vector<std::string> unfold(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  // Splits on LF and strips trailing CRs. A piece starting with a space or tab is appended without
  // that one character. Empty lines are never emitted, so a blank line only ends the current one.
  for (std::size_t pos = 0; pos <= text.size();) {
    const std::size_t nl = std::min(text.find('\n', pos), text.size());
    std::string_view piece = text.substr(pos, nl - pos);
    while (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    if (!piece.empty() && (piece[0] == ' ' || piece[0] == '\t')) {
      current.append(piece.substr(1));
    } else {
      if (!current.empty()) lines.push_back(std::move(current));
      current.assign(piece);
    }
    pos = nl + 1;
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

// Charges a tag's texts before they are built; false once the budget refuses.
bool add(std::vector<Tag>& out, bool calendar, std::string_view prefix, std::string_view name,
         std::string_view suffix, const std::string& value) {
  // The name, which is also the description, and the value, which is both raw and printed, are
  // each stored twice, hence the doubled counts.
  const std::uint64_t length = 2 * (prefix.size() + name.size() + suffix.size()) + 2 * value.size();
  if (!read_budget::charge_tag(length)) return false;
  std::string full;
  full.reserve(prefix.size() + name.size() + suffix.size());
  full.append(prefix).append(name).append(suffix);
  const TagGroup group = calendar ? TagGroup{"VCalendar", "VCalendar", "Document"} : TagGroup{"VCard", "VCard", "Document"};
  std::string description = full;
  out.push_back(misc::make_tag(group, std::move(full), std::move(description), Value::string(value), value));
  return true;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}

}  // namespace

Result<std::vector<Tag>> read_vcard(std::span<const std::uint8_t> data) {
  std::string text = encoding::decode_utf8_or_latin1(data);
  // Windows exports often start with a byte order mark; it would become part of the first name.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  // Searched for anywhere in the text, so one calendar marker switches every line to calendar
  // naming.
  const bool calendar = encoding::ascii_upper(text).find("BEGIN:VCALENDAR") != npos;
  std::vector<Tag> out;
  Components components;
  for (const std::string& line : unfold(text)) {
    // Six characters are enough to test for both "BEGIN:" and "END:".
    const std::string upper = encoding::ascii_upper(line.substr(0, 6));
    const bool begin = upper.rfind("BEGIN:", 0) == 0, end = upper.rfind("END:", 0) == 0;
    if (begin || end) {
      // "VEVENT" gives component "Vevent" and short name "Event"; a name not starting with 'V' is
      // its own short name.
      const std::string component = ucfirst(encoding::ascii_lower(std::string_view(line).substr(begin ? 6 : 4)));
      const std::string short_name =
          component.size() > 1 && component[0] == 'V' ? ucfirst(std::string_view(component).substr(1)) : component;
      if (begin) components.begin(component, short_name);
      else components.end(component, short_name);
      continue;
    }
    const auto p = parse_line(line);
    if (!p) continue;
    bool fits = true;
    if (calendar) {
      const std::string name = map_calendar_name(p->name);
      // The time-tag names are short; a longer whole name cannot be one.
      const std::string& prefix = components.prefix();
      const bool timed =
          is_time_tag_ical(name) || (prefix.size() + name.size() <= 32 && is_time_tag_ical(prefix + name));
      const std::string value = timed ? convert_datetime(p->value) : p->value;
      fits = add(out, true, prefix, name, "", value);
      // A TZID parameter adds a second tag under the same prefix, such as
      // "DateTimeStartTimezoneID".
      if (fits && p->tzid) fits = add(out, true, prefix, name, "TimezoneID", *p->tzid);
    } else {
      const std::string name = map_card_name(p->name);
      const std::string types = joined(p->types);
      // Card tags ignore the component prefix. "TEL;TYPE=work,voice" gives "TelephoneWorkVoice",
      // and "FN;LANGUAGE=de" gives "FormattedName-de".
      std::string full = name + types + joined(p->media);
      if (p->language) full += "-" + *p->language;
      const bool dated = name == "Birthday" || name == "ABDate" || name == "TimeZone";
      fits = add(out, false, "", full, "", dated ? convert_datetime(p->value) : p->value);
      // GEO and LABEL parameters become extra tags named from the mapped name and the types, such
      // as "AddressHomeLabel".
      if (fits && p->geo) fits = add(out, false, name, types, "Geolocation", *p->geo);
      if (fits && p->label) fits = add(out, false, name, types, "Label", *p->label);
    }
    // A refused charge stops reading; tags already built are still returned.
    if (!fits) break;
  }
  return out;
}

}  // namespace metaweft::formats::vcard
