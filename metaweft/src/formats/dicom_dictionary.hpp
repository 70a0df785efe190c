#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace metaweft::formats::dicom {

struct DictEntry {
  std::uint16_t group;
  std::uint16_t element;
  const char* vr;  // two letters
  const char* name;
  const char* description;
};

// The element's entry, or nullptr: elements without one are not reported.
const DictEntry* tag_entry(std::uint16_t group, std::uint16_t element);
// The display name of a well-known UID (exact match).
std::optional<std::string_view> uid_name(std::string_view uid);

// The whole tables, for their tests.
std::span<const DictEntry> dictionary();
std::size_t uid_name_count();

}  // namespace metaweft::formats::dicom
