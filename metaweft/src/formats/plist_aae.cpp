// AAE adjustment sidecars: the top-level members in key order, and the slow-motion edit held
// in adjustmentData as a binary property list.

#include <array>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "formats/plist.hpp"

namespace metaweft::formats::plist {

namespace {

// One slow-motion tag: the key path into the decoded edit, with keys joined by "/", and the name
// the tag is reported under.
struct SlowMotionRow {
  std::string_view path, name;
};

// Tags come out in this order, not in the file's order. Index i here is slot i of the found array,
// and a name ending in "Flags" makes its integer read as flag bits.
constexpr std::array<SlowMotionRow, 10> kSlowMotion = {{
    {"slowMotion/regions/timeRange/start/flags", "SlowMotionRegionsStartTimeFlags"},
    {"slowMotion/regions/timeRange/start/value", "SlowMotionRegionsStartTimeValue"},
    {"slowMotion/regions/timeRange/start/timescale", "SlowMotionRegionsStartTimeScale"},
    {"slowMotion/regions/timeRange/start/epoch", "SlowMotionRegionsStartTimeEpoch"},
    {"slowMotion/regions/timeRange/duration/flags", "SlowMotionRegionsDurationFlags"},
    {"slowMotion/regions/timeRange/duration/value", "SlowMotionRegionsDurationValue"},
    {"slowMotion/regions/timeRange/duration/timescale", "SlowMotionRegionsDurationTimeScale"},
    {"slowMotion/regions/timeRange/duration/epoch", "SlowMotionRegionsDurationEpoch"},
    {"slowMotion/regions", "SlowMotionRegions"},
    {"slowMotion/rate", "SlowMotionRate"},
}};

// Bit i of a flags integer names entry i.
constexpr std::string_view kTimeFlags[] = {"Valid", "Has been rounded", "Positive infinity", "Negative infinity",
                                           "Indefinite"};

// Is `path` one of the table's paths or a prefix of one (followed by "/")?
bool leads_to_row(std::string_view path) {
  // A prefix counts only when the row continues with "/" right after it: "slowMotion/reg" leads
  // nowhere, while "slowMotion/regions" matches one row and leads to eight deeper ones.
  for (const SlowMotionRow& r : kSlowMotion)
    if (r.path == path || (r.path.starts_with(path) && r.path[path.size()] == '/')) return true;
  return false;
}

// Only the table's paths are ever used, so only they are kept, by reference, the later value
// of a path winning; subtrees off those paths are not entered.
void find_paths(const PlistValue& v, const std::string& path, std::array<const PlistValue*, 10>& found,
                std::uint32_t depth) {
  if (depth > 64) return;
  // A dictionary is never recorded, even at a row path; only the members on the way to a row are
  // entered.
  if (auto* d = v.get_if<PlistValue::Dict>()) {
    for (const auto& [key, member] : *d) {
      std::string sub = path.empty() ? key : path + "/" + key;
      if (leads_to_row(sub)) find_paths(member, sub, found, depth + 1);
    }
    return;
  }
  for (std::size_t i = 0; i < kSlowMotion.size(); ++i)
    if (kSlowMotion[i].path == path) found[i] = &v;
  // Items keep the array's own path, so when there are several regions the last one's values are
  // the ones reported.
  if (auto* a = v.get_if<PlistValue::Array>())
    for (const PlistValue& item : *a) find_paths(item, path, found, depth + 1);
}

// Flag rows list the set low bits: 3 gives "Valid, Has been rounded", 32 gives "32" and 33 gives
// "Valid". Arrays, data and dates give "", so a SlowMotionRegions array gives an empty tag.
std::string slow_motion_text(const PlistValue& v, bool flags) {
  if (auto* i = v.get_if<PlistValue::Integer>()) {
    if (!flags || (*i & 31) == 0) return std::to_string(*i);
    std::string out;
    for (int bit = 0; bit < 5; ++bit)
      if (*i & (1 << bit)) out += (out.empty() ? "" : ", ") + std::string(kTimeFlags[bit]);
    return out;
  }
  if (v.get_if<PlistValue::Real>() || v.get_if<PlistValue::Boolean>() || v.get_if<PlistValue::String>())
    return plist_value_to_string(v);
  return {};
}

// Returns false once the read budget refuses a tag, and the caller then stops.
bool slow_motion(const PlistValue::Dict& edit, const TagGroup& group, std::vector<Tag>& tags) {
  std::array<const PlistValue*, 10> found{};
  for (const auto& [key, member] : edit)
    if (leads_to_row(key)) find_paths(member, key, found, 1);
  for (std::size_t i = 0; i < kSlowMotion.size(); ++i) {
    if (!found[i]) continue;
    std::string text = slow_motion_text(*found[i], kSlowMotion[i].name.ends_with("Flags"));
    if (!read_budget::charge_tag(2 * kSlowMotion[i].name.size() + 2 * text.size())) return false;
    tags.push_back(mk_plist_tag(std::string(kSlowMotion[i].name), Value::string(std::move(text)), group));
  }
  return true;
}

}  // namespace

// Binary sidecars go to the generic binary reader, without slow-motion decoding. XML members are
// read in key order.
Result<std::vector<Tag>> read_aae_plist(std::span<const std::uint8_t> data) {
  if (data.size() > 5 && has_bytes_at(data, 0, "bplist")) return read_binary_plist_tags(data);
  std::vector<Tag> tags;
  auto dict = parse_xml_plist_dict(data);
  // Data that is not an XML plist gives an empty list, not an error.
  if (!dict) return tags;
  const TagGroup group{"PLIST", "XML", "Document"};
  for (const auto& [key, value] : *dict) {
    if (key != "adjustmentData") {
      if (!flatten_plist_value(key, value, group, tags)) break;
      continue;
    }
    const auto* bytes = value.get_if<PlistValue::Data>();
    // An adjustmentData member that is not data starting with "bplist" gives no tag.
    if (!bytes || bytes->size() <= 5 || !has_bytes_at(*bytes, 0, "bplist")) continue;
    // An edit that fails to parse is skipped. A refused tag ends the whole read and keeps the tags
    // made so far.
    if (auto edit = parse_binary_plist(*bytes); edit && !slow_motion(*edit, group, tags)) break;
  }
  return tags;
}

}  // namespace metaweft::formats::plist
