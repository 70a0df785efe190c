// MWG composites: one value per common descriptive field, by a fixed preference of sources.

#include "base/text_number.hpp"
#include "composite/common.hpp"
#include "composite/composite.hpp"

namespace metaweft::composite {

using text_number::contains;

namespace {

// One source for a composite: a tag name, compared case-insensitively, and a group word that must
// appear in the tag's family0 or family1 group name.
struct Candidate {
  const char* group;
  const char* name;
};
// The composite's name and description, with its sources in preference order: an earlier candidate
// found anywhere in the tags beats a later one that sits earlier in the list.
struct MwgRow {
  const char* name;
  const char* description;
  std::initializer_list<Candidate> candidates;
};

const MwgRow kRows[] = {
    {"Description", "Description", {{"XMP", "Description"}, {"EXIF", "ImageDescription"}, {"IPTC", "Caption-Abstract"}}},
    {"DateTimeOriginal", "Date/Time Original", {{"EXIF", "DateTimeOriginal"}, {"XMP", "DateCreated"}, {"IPTC", "DateCreated"}}},
    {"CreateDate", "Create Date", {{"XMP", "CreateDate"}, {"EXIF", "CreateDate"}, {"IPTC", "DigitalCreationDate"}}},
    {"Copyright", "Copyright", {{"XMP", "Rights"}, {"EXIF", "Copyright"}, {"IPTC", "CopyrightNotice"}}},
    {"Creator", "Creator", {{"XMP", "Creator"}, {"EXIF", "Artist"}, {"IPTC", "By-line"}}},
    {"Keywords", "Keywords", {{"XMP", "Subject"}, {"IPTC", "Keywords"}}},
    {"City", "City", {{"XMP", "City"}, {"IPTC", "City"}}},
    {"State", "State", {{"XMP", "State"}, {"IPTC", "Province-State"}}},
    {"Country", "Country", {{"XMP", "Country"}, {"IPTC", "Country-PrimaryLocationName"}}},
    {"Location", "Location", {{"XMP", "Location"}, {"IPTC", "Sub-location"}}},
    {"Rating", "Rating", {{"XMP", "Rating"}}},
};

}  // namespace

// Each row yields at most one composite, in row order, or none when no candidate matches; an empty
// input gives an empty result.
std::vector<Tag> compute_mwg_composites(const std::vector<Tag>& tags) {
  std::vector<Tag> out;
  if (tags.empty()) return out;
  // Tag names and both group families are lowered once, so each candidate's lowered name and group
  // can be compared against every tag without lowering again.
  const LoweredList names(tags);
  std::vector<std::string> family0, family1;
  family0.reserve(tags.size());
  family1.reserve(tags.size());
  for (const Tag& t : tags) {
    family0.push_back(lower_name(t.group.family0));
    family1.push_back(lower_name(t.group.family1));
  }
  for (const MwgRow& row : kRows) {
    const Tag* chosen = nullptr;
    for (const Candidate& c : row.candidates) {
      const std::string name = lower_name(c.name);
      const std::string group = lower_name(c.group);
      // For one candidate the first matching tag in input order wins: two tags named
      // ImageDescription in EXIF groups give the earlier one's values.
      for (std::size_t i = 0; i < tags.size() && !chosen; ++i)
        if (names.lower(i) == name && (contains(family0[i], group) || contains(family1[i], group)))
          chosen = &tags[i];
      if (chosen) break;
    }
    if (!chosen) continue;
    Tag t;
    t.name = row.name;
    t.description = row.description;
    t.group = TagGroup{"Composite", "MWG", "Other"};
    t.print_value = chosen->print_value;
    t.id = TagId::text(std::string("MWG:") + row.name);
    t.raw_value = chosen->raw_value;
    t.priority = 10;
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace metaweft::composite
