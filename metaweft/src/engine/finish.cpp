/*
 * Finishes a read's tag list: finish_tags appends the ordinary composites and, when the handle
 * asks, the MWG composites, then runs drop_misleading, keep_highest_priority (skipped when
 * duplicates are kept) and keep_requested in that order. The composites are added first so the
 * drops and filters see them like any other tag. Each step edits the vector in place and keeps the
 * relative order of the tags it leaves, so the reader's order survives to the caller.
 */
#include "engine/finish.hpp"

#include <algorithm>
#include <unordered_map>

#include "base/encoding.hpp"
#include "composite/composite.hpp"

namespace metaweft::finish {
namespace {

template <class Pred>
void remove_if(std::vector<Tag>& tags, Pred pred) {
  // Erase-remove: survivors are shifted forward in their original order before the tail is cut
  // off.
  tags.erase(std::remove_if(tags.begin(), tags.end(), pred), tags.end());
}

bool is_composite(const Tag& t, std::string_view name) {
  return t.name == name && t.group.family0 == "Composite";
}

}  // namespace

void drop_misleading(std::vector<Tag>& tags) {
  const bool flir = std::any_of(tags.begin(), tags.end(), [](const Tag& t) {
    return t.group.family0 == "APP1" && t.group.family1 == "FLIR";
  });
  // Only the Composite-group LensID goes; a LensID from any other group stays.
  if (flir) remove_if(tags, [](const Tag& t) { return is_composite(t, "LensID"); });

  // Only the first Make tag is checked; with no Make at all the composite Lens is dropped too.
  auto make = std::find_if(tags.begin(), tags.end(), [](const Tag& t) { return t.name == "Make"; });
  const bool canon = make != tags.end() &&
                     encoding::to_upper(make->print_value).find("CANON") != std::string::npos;
  if (!canon) remove_if(tags, [](const Tag& t) { return is_composite(t, "Lens"); });

  // A name is pruned only when a non-RIFF copy exists: Quality in RIFF and in another group keeps
  // just the other one, while a RIFF-only Quality stays.
  for (std::string_view name : {"Quality", "SampleSize", "StreamType"}) {
    const bool elsewhere = std::any_of(tags.begin(), tags.end(), [&](const Tag& t) {
      return t.name == name && t.group.family0 != "RIFF";
    });
    if (elsewhere)
      remove_if(tags, [&](const Tag& t) { return t.name == name && t.group.family0 == "RIFF"; });
  }
}

void keep_highest_priority(std::vector<Tag>& tags) {
  std::unordered_map<std::string_view, std::int32_t> best;
  best.reserve(tags.size());
  for (const Tag& t : tags) {
    // try_emplace inserts the first priority seen for a name; later tags of that name can only
    // raise it.
    auto [it, fresh] = best.try_emplace(t.name, t.priority);
    if (!fresh && t.priority > it->second) it->second = t.priority;
  }
  // Decide before moving anything: the map's keys view the tags' names.
  std::vector<bool> keep(tags.size());
  // Ties with the maximum all survive: priorities 1, 3, 3 for one name keep both 3s.
  for (std::size_t i = 0; i < tags.size(); ++i) keep[i] = tags[i].priority >= best.at(tags[i].name);
  best.clear();
  std::size_t out = 0;
  for (std::size_t i = 0; i < tags.size(); ++i)
    if (keep[i]) {
      // Compacts in place to keep order; a tag is moved only once an earlier one has been dropped.
      if (out != i) tags[out] = std::move(tags[i]);
      ++out;
    }
  tags.resize(out);
}

void keep_requested(std::vector<Tag>& tags, const std::vector<std::string>& requested) {
  if (requested.empty()) return;
  std::vector<std::string> wanted;
  wanted.reserve(requested.size());
  for (const auto& r : requested) wanted.push_back(encoding::to_lower(r));
  remove_if(tags, [&](const Tag& t) {
    // Matching is whole-name equality after lower-casing both sides, so "make" keeps "Make" but
    // not "MakerNotes".
    return std::find(wanted.begin(), wanted.end(), encoding::to_lower(t.name)) == wanted.end();
  });
}

// The highest-priority filter runs before the request filter, so a requested name yields its
// best-priority tags rather than all of them.
std::vector<Tag> finish_tags(std::vector<Tag> tags, const Metaweft& handle) {
  auto composites = composite::compute_composite_tags(tags);
  tags.insert(tags.end(), std::make_move_iterator(composites.begin()),
              std::make_move_iterator(composites.end()));
  if (handle.mwg_composites) {
    auto mwg = composite::compute_mwg_composites(tags);
    tags.insert(tags.end(), std::make_move_iterator(mwg.begin()), std::make_move_iterator(mwg.end()));
  }
  drop_misleading(tags);
  if (!handle.keep_duplicates) keep_highest_priority(tags);
  keep_requested(tags, handle.requested_tags);
  return tags;
}

}  // namespace metaweft::finish
