/*
 * Reads a FITS primary header as a run of 80-byte cards and turns each keyword=value card into a
 * string tag. read_fits walks the cards in order until END, a budget failure or the end of the
 * data. Keywords are mapped through kKeywords or camel_case, and descriptions come from
 * fits_tag_description. A string value ending in '&' is held in a pending slot and extended by
 * following CONTINUE cards until one arrives without '&'. Every tag goes through Out, whose budget
 * failure is sticky and also ends the card loop.
 */
#include "formats/fits.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::fits {
namespace {

// Every header card is this many bytes; a trailing piece shorter than a card is never read.
constexpr std::size_t kCard = 80;

constexpr std::pair<std::string_view, std::string_view> kKeywords[] = {
    {"DATE", "CreateDate"},          {"NAXIS", "Naxis"},
    {"SIMPLE", ""},                  {"BITPIX", "Bitpix"},
    {"NAXIS1", "Naxis1"},            {"NAXIS2", "Naxis2"},
    {"EXTEND", "Extend"},            {"ORIGIN", "Origin"},
    {"OBJECT", "Object"},            {"AUTHOR", "Creator"},
    {"TELESCOP", "Telescope"},       {"BACKGRND", "Background"},
    {"INSTRUME", "Instrument"},      {"OBSERVER", "Observer"},
    {"REFERENC", "Reference"},       {"DATE-OBS", "ObservationDate"},
    {"TIME-OBS", "ObservationTime"}, {"DATE-END", "ObservationDateEnd"},
    {"TIME-END", "ObservationTimeEnd"},
};

// Keeps leading whitespace and drops only the trailing run, so "  ab  " gives "  ab". It relies on
// trim_whitespace returning a view into s, so the end offset can be measured from s.data().
std::string_view trim_end(std::string_view s) {
  const std::string_view t = encoding::trim_whitespace(s);
  return t.empty() ? std::string_view() : s.substr(0, std::size_t(t.data() - s.data()) + t.size());
}

// Decodes bytes [from, to) of a card; callers keep from <= to <= 80.
std::string field(ByteSpan card, std::size_t from, std::size_t to) {
  return encoding::decode_utf8_or_latin1(card.subspan(from, to - from));
}

// The keyword in camel case: lower case, then "-" and "_" dropped, each upper-casing the
// character after it, as does the start.
std::string camel_case(std::string_view keyword) {
  // For example, "OBS-ID" is lowered to "obs-id" and becomes "ObsId". Whole code points are
  // copied, so multi-byte characters stay intact.
  const std::string lower = encoding::to_lower(keyword);
  std::string out;
  bool cap = true;
  for (std::size_t i = 0; i < lower.size();) {
    const std::size_t start = i;
    const char32_t cp = encoding::next_code_point(lower, i);
    if (cp == '-' || cp == '_') {
      cap = true;
      continue;
    }
    const std::string_view ch(lower.data() + start, i - start);
    out += cap ? encoding::to_upper(ch) : std::string(ch);
    cap = false;
  }
  return out;
}

// Inserts a space before each upper-case code point except the first, so "ObservationDateEnd"
// gives "Observation Date End".
std::string fits_tag_description(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t start = i;
    const char32_t cp = encoding::next_code_point(name, i);
    if (start > 0 && encoding::is_uppercase(cp)) out += ' ';
    out.append(name.substr(start, i - start));
  }
  return out;
}

// The value text, and whether a string goes on in the next card.
std::pair<std::string, bool> fits_parse_value(std::string_view text) {
  text = encoding::trim_whitespace_start(text);
  // A doubled quote inside the string stands for one quote, and the first lone quote ends the
  // string. An unterminated string runs to the end of the text. Only trailing blanks are trimmed
  // afterwards.
  if (text.starts_with('\'')) {
    std::string v;
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] == '\'') {
        if (i + 1 < text.size() && text[i + 1] == '\'') {
          v += '\'';
          ++i;
          continue;
        }
        break;
      }
      v += text[i];
    }
    v = std::string(trim_end(v));
    const bool more = !v.empty() && v.back() == '&';
    if (more) v.pop_back();
    return {std::move(v), more};
  }
  // An unquoted value stops at the first '/', which starts the card comment. Every 'D' or 'E'
  // becomes 'e', so 1.5D3 reads as 1.5e3.
  std::string v(encoding::trim_whitespace(text.substr(0, text.find('/'))));
  for (char& c : v)
    if (c == 'D' || c == 'E') c = 'e';
  return {std::move(v), false};
}

// Once full is set, every later emit returns at once without charging.
struct Out {
  std::vector<Tag> tags;
  bool full = false;
  void emit(const std::string& name, const std::string& description, std::string text) {
    if (full || !read_budget::charge_text(sizeof(Tag) + 2 * name.size() + description.size() + 2 * text.size())) {
      full = true;
      return;
    }
    tags.push_back(misc::mktag("FITS", name, description, Value::string(std::move(text))));
  }
};

}  // namespace

Result<std::vector<Tag>> read_fits(std::span<const std::uint8_t> data) {
  if (data.size() < kCard || !has_bytes_at(data, 0, "SIMPLE  =")) return Error::invalid_data("not a FITS file");
  Out out;
  struct Pending {
    std::string name, text;
  };
  std::optional<Pending> pending;
  const auto flush = [&] {
    if (pending) out.emit(pending->name, fits_tag_description(pending->name), std::move(pending->text));
    pending.reset();
  };
  // data.size() - at cannot underflow, because at only advances by a card while at least a full
  // card remains.
  for (std::size_t at = 0; data.size() - at >= kCard && !out.full; at += kCard) {
    const ByteSpan card = data.subspan(at, kCard);
    const std::string raw_keyword = field(card, 0, 8);
    const std::string_view keyword = trim_end(raw_keyword);
    if (keyword == "END") break;
    if (keyword == "CONTINUE") {
      // A CONTINUE card with no open string is ignored. Its value is read from column 8 because it
      // has no '=' marker.
      if (!pending) continue;
      auto [text, more] = fits_parse_value(field(card, 8, kCard));
      pending->text += text;
      if (!more) flush();
      continue;
    }
    // Any other card closes an open long string first, so a chain that is cut short is still
    // emitted with the text it has.
    flush();
    if (keyword.empty()) continue;
    if (keyword == "COMMENT" || keyword == "HISTORY") {
      const std::string text = field(card, 8, kCard);
      out.emit(keyword == "COMMENT" ? "Comment" : "History", keyword == "COMMENT" ? "Comment" : "History",
               std::string(trim_end(text)));
      continue;
    }
    // Only value cards produce tags: a keyword, '=' in column 8, and the value from column 10.
    if (card[8] != '=') continue;
    auto [text, more] = fits_parse_value(field(card, 10, kCard));
    // An empty value, such as '' or a blank field, yields no tag and opens no pending string.
    if (text.empty()) continue;
    std::optional<std::string> name;
    // Keywords absent from kKeywords are camel-cased, so EXPTIME becomes Exptime.
    for (const auto& [k, n] : kKeywords)
      if (k == keyword) name = std::string(n);
    if (!name) name = camel_case(keyword);
    if (more)
      pending = Pending{*name, std::move(text)};
    else
      out.emit(*name, fits_tag_description(*name), std::move(text));
  }
  // Emits a string still pending when END or the end of the data is reached.
  flush();
  return std::move(out.tags);
}

}  // namespace metaweft::formats::fits
