#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

// (record 2, dataset) of a tag name, compared after lower-casing.
std::optional<std::pair<std::uint8_t, std::uint8_t>> tag_name_to_iptc(std::string_view name);

}  // namespace metaweft::writer::iptc_writer
