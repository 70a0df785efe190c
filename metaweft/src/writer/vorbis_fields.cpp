/*
 * Turns a queue of new tag values into Vorbis comment fields. Each tag name is lower-cased and
 * looked up in a table of meanings. Names that have a meaning compete by rank for their
 * conventional field: dates are converted to ISO form and counts such as "3/12" are split into a
 * number and a total. Other names keep their last queued value. The results are then ordered by
 * the queue index they came from, with a split total right after its number, and expanded to one
 * field per value.
 */
#include "writer/vorbis_fields.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "base/encoding.hpp"

namespace metaweft::writer::vorbis_fields {
namespace {

// Picks the handling in fields_of: Text keeps the items or the value, Date drops unknown dates and
// converts with iso_date, and Count splits off a total.
enum class Shape : std::uint8_t { Text, Date, Count };

// Engine names by meaning; within a field the lowest rank is the most precise source.
struct Meaning {
  std::string_view name;  // lower-cased
  std::string_view field;
  // Lower wins; on equal rank the later queue entry wins, because offer replaces on <=.
  int rank;
  Shape shape = Shape::Text;
};
// TRACKTOTAL and DISCTOTAL names are Text, so a "3/12" given under them is written unsplit.
constexpr Meaning kMeanings[] = {
    {"title", "TITLE", 0},
    {"objectname", "TITLE", 1},
    {"artist", "ARTIST", 0},
    {"by-line", "ARTIST", 1},
    {"author", "ARTIST", 2},
    {"album", "ALBUM", 0},
    {"product", "ALBUM", 1},  // RIFF INFO IPRD
    {"albumartist", "ALBUMARTIST", 0},
    {"band", "ALBUMARTIST", 1},  // ID3's TPE2
    {"datetimeoriginal", "DATE", 0, Shape::Date},
    {"createdate", "DATE", 1, Shape::Date},
    {"contentcreatedate", "DATE", 2, Shape::Date},
    {"datecreated", "DATE", 2, Shape::Date},       // RIFF INFO ICRD
    {"date_recorded", "DATE", 2, Shape::Date},     // Matroska
    {"date", "DATE", 3, Shape::Date},
    {"date_released", "DATE", 4, Shape::Date},
    {"year", "DATE", 5, Shape::Date},
    {"tracknumber", "TRACKNUMBER", 0, Shape::Count},
    {"track", "TRACKNUMBER", 1, Shape::Count},
    {"part_number", "TRACKNUMBER", 2, Shape::Count},  // Matroska, as ffmpeg writes a track
    {"tracktotal", "TRACKTOTAL", 0},
    {"totaltracks", "TRACKTOTAL", 1},
    {"total_parts", "TRACKTOTAL", 2},
    {"discnumber", "DISCNUMBER", 0, Shape::Count},
    {"disknumber", "DISCNUMBER", 1, Shape::Count},
    {"partofset", "DISCNUMBER", 2, Shape::Count},
    {"disctotal", "DISCTOTAL", 0},
    {"totaldiscs", "DISCTOTAL", 1},
    {"description", "DESCRIPTION", 0},
    {"comment", "DESCRIPTION", 1},
    {"comments", "DESCRIPTION", 1},
    {"imagedescription", "DESCRIPTION", 2},
    {"caption-abstract", "DESCRIPTION", 3},
    {"usercomment", "DESCRIPTION", 4},
    {"copyright", "COPYRIGHT", 0},
    {"copyrightnotice", "COPYRIGHT", 1},
    {"rights", "COPYRIGHT", 2},
    {"organization", "ORGANIZATION", 0},
    {"publisher", "ORGANIZATION", 1},
    {"performer", "PERFORMER", 0},
    {"performers", "PERFORMER", 1},
    {"composer", "COMPOSER", 0},
    {"genre", "GENRE", 0},
    {"bpm", "BPM", 0},
    {"beatsperminute", "BPM", 1},
    {"encodedby", "ENCODED-BY", 0},
};
// A total split off "3/12" yields to one given on its own.
constexpr int kSplitTotalRank = 100;

// Linear scan of kMeanings expecting an already lower-cased name; nullptr means the name is
// written as a plain field.
const Meaning* meaning_of(std::string_view lower_name) {
  for (const auto& m : kMeanings)
    if (m.name == lower_name) return &m;
  return nullptr;
}

bool digits(std::string_view s) {
  // Empty is not digits, so "3/" is not split and stays whole.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Cameras write zeros for a date they do not know.
bool unknown_date(std::string_view s) {
  // True for any text with no digit 1 to 9, e.g. "0000:00:00 00:00:00", and also for the empty
  // string, so both are dropped.
  return std::none_of(s.begin(), s.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// "3/12" or "3 of 12" (the item list's form): the number and the total.
std::pair<std::string, std::optional<std::string>> split_count(std::string_view s) {
  // "/" is tried before " of ". For example, "3 / 12" trims to "3" and "12". "3/x" fails both
  // separators and is returned whole with no total.
  for (std::string_view sep : {std::string_view("/"), std::string_view(" of ")}) {
    const auto at = s.find(sep);
    if (at == std::string_view::npos) continue;
    const auto number = encoding::trim_whitespace(s.substr(0, at));
    const auto total = encoding::trim_whitespace(s.substr(at + sep.size()));
    if (digits(number) && digits(total)) return {std::string(number), std::string(total)};
  }
  return {std::string(s), std::nullopt};
}

// source is the queue index, used to keep output in queue order.
struct Candidate {
  int rank;
  std::size_t source;
  std::vector<std::string> values;
};

}  // namespace

// Needs at least 10 characters with digits around colons at 4 and 7. "2019:05:01" becomes
// "2019-05-01", the space becomes 'T' only when a digit follows it, and "2019" is returned
// unchanged.
std::string iso_date(std::string_view s) {
  auto d = [&](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
  if (!(d(0) && d(1) && d(2) && d(3) && s.size() >= 10 && s[4] == ':' && d(5) && d(6) && s[7] == ':' &&
        d(8) && d(9)))
    return std::string(s);
  std::string out(s);
  out[4] = '-';
  out[7] = '-';
  if (out.size() > 10 && out[10] == ' ' && d(11)) out[10] = 'T';
  return out;
}

std::vector<Field> fields_of(std::span<const NewValue> queue) {
  // Conventional fields: the best candidate of each. Other names: the last value of each.
  std::map<std::string, Candidate> best;
  // Keyed upper-cased, so "Foo" and "FOO" collapse to one entry; the later index wins and its own
  // spelling of the tag is written.
  std::unordered_map<std::string, std::size_t> last_plain;  // upper-cased name -> queue index
  auto offer = [&](const std::string& field, Candidate c) {
    auto it = best.find(field);
    if (it == best.end() || c.rank <= it->second.rank) best[field] = std::move(c);
  };
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const NewValue& nv = queue[i];
    // Entries without a value are deletions and produce no field.
    if (!nv.value) continue;
    const Meaning* m = meaning_of(encoding::to_lower(nv.tag));
    if (!m) {
      last_plain[encoding::to_upper(nv.tag)] = i;
      continue;
    }
    const std::string field(m->field);
    switch (m->shape) {
      case Shape::Text:
        // A list of items becomes one field per item; otherwise the single value is used.
        offer(field, {m->rank, i, nv.items.empty() ? std::vector<std::string>{*nv.value} : nv.items});
        break;
      case Shape::Date:
        if (!unknown_date(*nv.value)) offer(field, {m->rank, i, {iso_date(*nv.value)}});
        break;
      case Shape::Count: {
        auto [number, total] = split_count(*nv.value);
        offer(field, {m->rank, i, {std::move(number)}});
        // A split total is offered at rank 100, so any total given on its own beats it whatever
        // the order: track "3/12" followed by tracktotal "10" writes TRACKTOTAL=10.
        if (total) offer(field == "TRACKNUMBER" ? "TRACKTOTAL" : "DISCTOTAL", {kSplitTotalRank, i, {*total}});
        break;
      }
    }
  }

  struct Placed {
    std::size_t source;
    int order;  // a split total follows its number
    std::string name;
    std::vector<std::string> values;
  };
  std::vector<Placed> placed;
  for (auto& [field, c] : best)
    placed.push_back({c.source, c.rank == kSplitTotalRank ? 1 : 0, field, std::move(c.values)});
  for (const auto& [name, i] : last_plain) {
    // A plain name that is itself a conventional field ("DATE" from elsewhere) was taken above.
    if (best.count(name)) continue;
    const NewValue& nv = queue[i];
    placed.push_back({i, 0, nv.tag, nv.items.empty() ? std::vector<std::string>{*nv.value} : nv.items});
  }
  // Each source index holds at most a number and its split total, so source then order gives a
  // full ordering.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.source != b.source ? a.source < b.source : a.order < b.order;
  });
  std::vector<Field> out;
  for (auto& p : placed)
    for (auto& v : p.values) out.push_back({p.name, std::move(v), p.source});
  return out;
}

}  // namespace metaweft::writer::vorbis_fields
