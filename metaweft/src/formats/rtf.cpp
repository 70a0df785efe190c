#include "formats/rtf.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::rtf {
namespace {

using misc::ChargedTags;
constexpr auto npos = std::string_view::npos;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Tabs are not blanks here, so skip_blanks stops at them.
bool is_blank(char c) { return c == '\n' || c == '\r' || c == ' '; }

std::size_t skip_blanks(std::string_view s, std::size_t i) {
  while (i < s.size() && is_blank(s[i])) ++i;
  return i;
}

// The description repeats the name, and the printed form repeats the value.
Tag mk(std::string name, std::string value) {
  std::string description = name, print = value;
  return misc::make_tag({"RTF", "RTF", "Document"}, std::move(name), std::move(description),
                        Value::string(std::move(value)), std::move(print));
}

// Where the group that `from` lies just inside closes; escaped braces do not count.
std::optional<std::size_t> matching_brace(std::string_view s, std::size_t from) {
  // Depth starts at 1 for the group already entered, so the first unmatched "}" is the answer; an
  // unbalanced tail gives nothing.
  std::size_t depth = 1;
  for (std::size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '{' || s[i + 1] == '}')) ++i;
    else if (c == '{') ++depth;
    else if (c == '}' && --depth == 0) return i;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> extract_rtf_num(std::string_view s, std::string_view keyword) {
  // Only the first occurrence is tried: if a letter follows it, as in a longer control word, the
  // result is nothing rather than a later match.
  const std::size_t at = s.find(keyword);
  if (at == npos) return std::nullopt;
  std::size_t i = at + keyword.size();
  if (i < s.size() && is_letter(s[i])) return std::nullopt;
  const std::size_t digits = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  // A keyword followed by no digits, or by a minus sign, gives nothing.
  if (i == digits) return std::nullopt;
  return misc::parse_u32_decimal(s.substr(digits, i - digits));
}

// The characters of bytes 0x80 to 0x9F in Windows-1252; its five unused codes keep theirs.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A field's raw text as plain text: escapes resolved, control words dropped, \uN read with
// its fallback characters skipped.
class Unescaper {
 public:
  Unescaper(std::string_view s, bool cp1252) : s_(s), cp1252_(cp1252) {}

  std::string run() {
    // Newlines, carriage returns and braces are dropped. Other bytes are copied as they are, so
    // UTF-8 text passes through, and a lone backslash at the very end is dropped.
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '\n' || c == '\r' || c == '{' || c == '}') {
        ++i_;
      } else if (c != '\\') {
        flush_high();
        out_ += c;
        ++i_;
      } else if (i_ + 1 == s_.size()) {
        break;
      } else {
        escape();
      }
    }
    flush_high();
    return std::string(encoding::trim_whitespace(out_));
  }

 private:
  void flush_high() {
    // A high surrogate still waiting when anything else is written had no low half, so it becomes
    // U+FFFD.
    if (high_ != 0) encoding::append_utf8(out_, 0xFFFD);
    high_ = 0;
  }
  void emit(char32_t cp) {
    flush_high();
    encoding::append_utf8(out_, cp);
  }
  // RTF writes UTF-16 code units; a pair of them is one character.
  void unicode(char32_t unit) {
    if (high_ != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
      const char32_t cp = 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00);
      high_ = 0;
      encoding::append_utf8(out_, cp);
      return;
    }
    flush_high();
    // A high unit waits for its partner; a low unit without one becomes U+FFFD.
    if (unit >= 0xD800 && unit <= 0xDBFF) high_ = unit;
    else encoding::append_utf8(out_, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
  }

  // From a backslash: \'xx, a control word (with \u and \uc understood) or an escaped character.
  void escape() {
    const char d = s_[i_ + 1];
    if (d == '\\' || d == '{' || d == '}') {
      emit(char32_t(d));
      i_ += 2;
    } else if (d == 't' || d == 'n') {
      emit(d == 't' ? '\t' : '\n');
      i_ += 2;
    } else if (d == '\'') {
      // Two hex digits after \' form a byte. With Windows-1252 in force, a byte from 0x80 to 0x9F
      // is looked up in kCp1252High; any other byte is its own code point. Bad digits write
      // nothing.
      i_ += 2;
      const int hi = encoding::hex_digit(next_char_or_zero());
      const int lo = encoding::hex_digit(next_char_or_zero());
      if (hi >= 0 && lo >= 0) {
        const unsigned b = unsigned(hi << 4 | lo);
        emit(cp1252_ && b >= 0x80 && b <= 0x9F ? char32_t(kCp1252High[b - 0x80]) : char32_t(b));
      }
    } else {
      ++i_;
      const auto [word, param] = control_word();
      if (word == "uc") {
        if (const auto n = misc::parse_u32_decimal(param)) fallback_ = *n;
      } else if (word == "u") {
        if (const auto unit = code_unit(param)) {
          // A unit that is too large is not written, but its fallback is still skipped.
          if (*unit <= 0x10FFFF) unicode(*unit);
          skip_fallback();
        }
      }
    }
  }

  char32_t next_char_or_zero() {
    if (i_ >= s_.size()) return '0';
    return encoding::next_code_point(s_, i_);
  }

  // The letters after a backslash, then its parameter; the spaces that end them are consumed.
  std::pair<std::string_view, std::string_view> control_word() {
    // A space after the letters is consumed before the digits are read, and '-' is accepted
    // anywhere among the digits.
    const std::size_t word_at = i_;
    while (i_ < s_.size() && is_letter(s_[i_])) ++i_;
    const std::string_view word = s_.substr(word_at, i_ - word_at);
    if (i_ < s_.size() && s_[i_] == ' ') ++i_;
    const std::size_t param_at = i_;
    while (i_ < s_.size() && (is_digit(s_[i_]) || s_[i_] == '-')) ++i_;
    const std::string_view param = s_.substr(param_at, i_ - param_at);
    if (!param.empty() && i_ < s_.size() && s_[i_] == ' ') ++i_;
    return {word, param};
  }

  // \uN takes a signed 16-bit N for the units from U+8000 on.
  static std::optional<std::uint32_t> code_unit(std::string_view param) {
    if (!param.empty() && param[0] == '-') {
      const auto n = misc::parse_u32_decimal(param.substr(1));
      if (!n || *n > 32768) return std::nullopt;
      return *n == 0 ? 0 : 65536 - *n;
    }
    return misc::parse_u32_decimal(param);
  }

  // The characters written after \uN for readers without Unicode: \'xx, a control word or
  // symbol counts as one; a brace or the end stops the skip.
  void skip_fallback() {
    for (std::uint32_t left = fallback_; left > 0 && i_ < s_.size();) {
      const char c = s_[i_];
      if (c == '{' || c == '}') return;
      // Line breaks inside the fallback are passed over without using up the count.
      if (c == '\n' || c == '\r') {
        ++i_;
        continue;
      }
      --left;
      if (c != '\\') {
        encoding::next_code_point(s_, i_);
      } else if (i_ + 1 == s_.size()) {
        i_ = s_.size();
      } else if (s_[i_ + 1] == '\'') {
        // Skips the quote and up to two following characters.
        i_ += 2;
        next_char_or_zero();
        next_char_or_zero();
      } else if (is_letter(s_[i_ + 1])) {
        ++i_;
        control_word();
      } else {
        ++i_;
        encoding::next_code_point(s_, i_);
      }
    }
  }

  std::string_view s_;
  bool cp1252_;
  std::size_t i_ = 0;
  std::string out_;
  std::uint32_t fallback_ = 1;
  // A high surrogate waiting for its low half; 0 when none is pending.
  char32_t high_ = 0;
};

std::string unescape_rtf(std::string_view raw, bool cp1252) { return Unescaper(raw, cp1252).run(); }

constexpr std::pair<std::string_view, std::string_view> kTextFields[] = {
    {"title", "Title"},       {"subject", "Subject"},   {"author", "Author"},
    {"manager", "Manager"},   {"company", "Company"},   {"copyright", "Copyright"},
    {"operator", "LastModifiedBy"}, {"category", "Category"}, {"keywords", "Keywords"},
    {"comment", "Comment"},   {"doccomm", "Comments"},  {"hlinkbase", "HyperlinkBase"}};
constexpr std::pair<std::string_view, std::string_view> kDateFields[] = {
    {"creatim", "CreateDate"}, {"revtim", "ModifyDate"}, {"printim", "LastPrinted"}, {"buptim", "BackupTime"}};

void field_tag(std::string_view keyword, std::string_view raw, bool cp1252, ChargedTags& tags) {
  for (const auto& [word, name] : kDateFields) {
    if (word != keyword) continue;
    // A date field without a nonzero \yr gives no tag. A missing month or day defaults to 1 and
    // missing time parts to 0, so "\yr1\mo2\dy3\hr4\min5" prints "0001:02:03 04:05:00".
    const std::uint32_t year = extract_rtf_num(raw, "\\yr").value_or(0);
    if (year == 0) return;
    // Six numbers of at most ten digits each, plus five separators, fit in 80 bytes.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02u", unsigned(year),
                  unsigned(extract_rtf_num(raw, "\\mo").value_or(1)), unsigned(extract_rtf_num(raw, "\\dy").value_or(1)),
                  unsigned(extract_rtf_num(raw, "\\hr").value_or(0)), unsigned(extract_rtf_num(raw, "\\min").value_or(0)),
                  unsigned(extract_rtf_num(raw, "\\sec").value_or(0)));
    tags.add(mk(std::string(name), buf));
    return;
  }
  for (const auto& [word, name] : kTextFields) {
    if (word != keyword) continue;
    // Text fields are unescaped; one that ends up empty gives no tag.
    std::string value = unescape_rtf(raw, cp1252);
    if (!value.empty()) tags.add(mk(std::string(name), std::move(value)));
    return;
  }
}

// After the "{" at `open`: the keyword of a "{\word" or "{\*\word" group and where its content starts.
std::optional<std::pair<std::string_view, std::size_t>> group_keyword(std::string_view s, std::size_t open) {
  // Blanks may follow the "{" and the "\*". The keyword is the letters after the next backslash,
  // and one blank after them is skipped, so "{\title Report}" gives "title" and the index of "R".
  std::size_t k = skip_blanks(s, open + 1);
  if (s.substr(k, 2) == "\\*") k = skip_blanks(s, k + 2);
  if (k + 1 >= s.size() || s[k] != '\\' || !is_letter(s[k + 1])) return std::nullopt;
  const std::size_t word_at = ++k;
  while (k < s.size() && is_letter(s[k])) ++k;
  const std::string_view word = s.substr(word_at, k - word_at);
  if (k < s.size() && is_blank(s[k])) ++k;
  return std::pair{word, k};
}

void info_fields(std::string_view text, bool cp1252, ChargedTags& tags) {
  const std::size_t info = text.find("{\\info");
  if (info == npos) return;
  // Six characters step past "{\info"; matching_brace is then given the position just inside that
  // group.
  const std::size_t start = skip_blanks(text, info + 6);
  const auto end = matching_brace(text, start);
  if (!end) return;
  const std::string_view s = text.substr(start, *end - start);
  for (std::size_t j = 0; j < s.size() && !tags.full();) {
    if (s[j] != '{') {
      ++j;
      continue;
    }
    if (const auto kw = group_keyword(s, j)) {
      // A numeric parameter right after the keyword, and one space ending it, is not part of the
      // content.
      std::size_t k = kw->second;
      const std::size_t param_at = k;
      while (k < s.size() && (is_digit(s[k]) || s[k] == '-')) ++k;
      if (k > param_at && k < s.size() && s[k] == ' ') ++k;
      const auto close = matching_brace(s, k);
      // An unclosed field group ends the whole scan.
      if (!close) return;
      field_tag(kw->first, s.substr(k, *close - k), cp1252, tags);
      j = *close + 1;
      continue;
    }
    // A group with no keyword is jumped over whole by counting braces. Depth reaches 1 at its own
    // "{", and a backslash hides the character after it.
    std::size_t depth = 0;
    for (; j < s.size(); ++j) {
      if (s[j] == '\\') ++j;
      else if (s[j] == '{') ++depth;
      else if (s[j] == '}' && --depth == 0) break;
    }
    ++j;
  }
}

// Keeps letters, digits, '-' and '_' and drops spaces, upper-casing a lower-case letter that
// follows one, so "date of issue" gives "dateOfIssue". Other characters are dropped, and they also
// end the effect of a preceding space.
std::string property_name(std::string_view name) {
  std::string out;
  bool after_space = false;
  for (char c : name) {
    if (c == ' ') {
      after_space = true;
      continue;
    }
    if (is_letter(c) || is_digit(c) || c == '-' || c == '_')
      out += after_space && c >= 'a' && c <= 'z' ? char(c - 32) : c;
    after_space = false;
  }
  return out;
}

void user_properties(std::string_view text, bool cp1252, ChargedTags& tags) {
  std::size_t start = npos;
  for (std::size_t at = text.find("{\\*"); at != npos && start == npos; at = text.find("{\\*", at + 1)) {
    std::size_t k = at + 3;
    while (k < text.size() && (is_blank(text[k]) || text[k] == '\t')) ++k;
    if (text.substr(k, 10) == "\\userprops") start = skip_blanks(text, k + 10);
  }
  if (start == npos) return;
  const auto end = matching_brace(text, start);
  if (!end) return;
  const std::string_view s = text.substr(start, *end - start);

  // Every group's closing brace in one pass, so that deep nesting costs no rescans.
  struct Group {
    std::size_t open;
    std::size_t close = npos;
  };
  // groups is kept in opening order, and open_groups holds the indexes of groups not yet closed. A
  // stray "}" with none open is ignored, and an unclosed group keeps close at npos.
  std::vector<Group> groups;
  std::vector<std::size_t> open_groups;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '{' || s[i + 1] == '}')) {
      ++i;
    } else if (c == '{') {
      open_groups.push_back(groups.size());
      groups.push_back({i});
    } else if (c == '}' && !open_groups.empty()) {
      groups[open_groups.back()].close = i;
      open_groups.pop_back();
    }
  }

  // The name waits as a range; it is decoded only when a value uses it.
  std::optional<std::string_view> pending;
  // Nested groups are visited too, in the order they open.
  for (const Group& g : groups) {
    if (tags.full()) return;
    const auto kw = group_keyword(s, g.open);
    if (!kw) continue;
    const std::string_view raw =
        g.close == npos ? std::string_view() : s.substr(kw->second, g.close - kw->second);
    if (kw->first == "propname") {
      // A newer propname replaces one that has not yet been used.
      pending = raw;
    } else if (kw->first == "staticval" && pending) {
      // Decoding never makes a text longer than its raw form.
      if (!read_budget::charge_text(pending->size() + raw.size())) return;
      std::string name = property_name(unescape_rtf(*pending, cp1252));
      // The pending name is cleared even when it produces an empty property name and no tag.
      if (!name.empty()) tags.add(mk(std::move(name), unescape_rtf(raw, cp1252)));
      pending.reset();
    }
  }
}

}  // namespace

Result<std::vector<Tag>> read_rtf(std::span<const std::uint8_t> data) {
  if (data.size() < 5 || std::string_view(reinterpret_cast<const char*>(data.data()), 5) != "{\\rtf")
    return Error::invalid_data("not an RTF file");
  const std::string text = encoding::decode_utf8_or_latin1(data);
  const auto code_page = extract_rtf_num(text, "\\ansicpg");
  // Windows-1252 is assumed when no \ansicpg appears; any other code page leaves \' bytes as
  // Latin-1 code points.
  const bool cp1252 = !code_page || *code_page == 1252;
  std::vector<Tag> out;
  ChargedTags tags(out);
  info_fields(text, cp1252, tags);
  user_properties(text, cp1252, tags);
  return out;
}

}  // namespace metaweft::formats::rtf
