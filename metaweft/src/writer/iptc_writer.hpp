#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metaweft/new_value.hpp"
#include "metaweft/result.hpp"
#include "metaweft/value.hpp"

namespace metaweft::writer::iptc_writer {

struct IptcRecord {
  Bytes data;
  std::uint8_t record = 0;
  std::uint8_t dataset = 0;
  friend bool operator==(const IptcRecord&, const IptcRecord&) = default;
};

// IPTC-IIM bytes of the records; a record of 32,768 bytes or more is skipped.
Bytes build_iptc(const std::vector<IptcRecord>& records);

// The file's datasets kept byte for byte, except 1:90 and those a queued value or deletion
// names; then the new records in queue order; the block opens with 1:90 declaring UTF-8.
// Damaged old data is InvalidData.
Result<Bytes> merge_iptc(std::span<const std::uint8_t> old_block,
                         const std::vector<NewValue>& iptc_list);

// The texts a queued value writes: one dataset per item of a list value, else its text.
std::vector<std::string> dataset_texts(const NewValue& value);

// (record 2, dataset) of a tag name, compared after lower-casing.
std::optional<std::pair<std::uint8_t, std::uint8_t>> tag_name_to_iptc(std::string_view name);

}  // namespace metaweft::writer::iptc_writer
