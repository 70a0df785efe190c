#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::palm {

// A Palm database or Mobipocket book: database and book header tags.
Result<std::vector<Tag>> read_palm(std::span<const std::uint8_t> data);

// Row counts of the reader's constant tables.
struct TableCounts {
  std::size_t file_types, mobi_types, exth_records, creator_software;
};
TableCounts table_counts();

}  // namespace metaweft::formats::palm
