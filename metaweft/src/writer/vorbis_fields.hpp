#pragma once
// The Vorbis comment fields that queued values become: players look for DATE, TRACKNUMBER and
// the other conventional names, so a value whose meaning has one is written there, once.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/new_value.hpp"

namespace metaweft::writer::vorbis_fields {

struct Field {
  std::string name;   // the comment's name (the writer upper-cases it)
  std::string value;
  std::size_t source;  // the queue index it comes from
};

// The fields of the queued values that have one (deletions are not written), in queue order. Of
// several values of one meaning (Year, CreateDate, DateTimeOriginal) the most precise is
// written; other names stay as they are, a later value of a name replacing an earlier one.
std::vector<Field> fields_of(std::span<const NewValue> queue);

// An EXIF-style date ("2019:05:01 10:00:00") in ISO form ("2019-05-01T10:00:00"); other texts
// unchanged.
std::string iso_date(std::string_view text);

}  // namespace metaweft::writer::vorbis_fields
