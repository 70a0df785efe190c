#pragma once
// Apple property lists: the shared binary ("bplist0") parser and the readers of plist files.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::plist {

struct PlistValue {
  using Integer = std::int64_t;
  using Real = double;
  using Boolean = bool;
  using String = std::string;
  struct Date {  // already formatted by unix_ts_to_exif_date
    std::string text;
    friend bool operator==(const Date&, const Date&) = default;
  };
  using Data = std::vector<std::uint8_t>;
  using Dict = std::map<std::string, PlistValue>;  // callers must not rely on its order
  using Array = std::vector<PlistValue>;
  struct Null {
    friend bool operator==(const Null&, const Null&) = default;
  };

  std::variant<Integer, Real, Boolean, String, Date, Data, Dict, Array, Null> v;

  template <class T> const T* get_if() const { return std::get_if<T>(&v); }
  // A deep copy.
  PlistValue clone() const { return *this; }
  friend bool operator==(const PlistValue&, const PlistValue&) = default;
};

// The object positions of a file, read from its offset table on demand.
struct OffsetTable {
  std::span<const std::uint8_t> data;
  std::uint64_t table_offset = 0;
  std::uint8_t offset_size = 0;
  std::uint64_t count = 0;
  // Position of object i; nullopt past the table.
  std::optional<std::uint64_t> at(std::uint64_t i) const;
};

// Limits that keep a hostile file (self-references, heavy sharing) to bounded work and stack.
struct ParseLimits {
  std::uint32_t max_depth = 64;
  std::uint64_t max_steps = 500'000;     // objects decoded plus references followed
  std::uint64_t max_bytes = 64u << 20;   // texts and data copied
};

// The top dictionary of a binary property list; nothing when the data is not one.
std::optional<PlistValue::Dict> parse_binary_plist(std::span<const std::uint8_t> data,
                                                   const ParseLimits& limits = {});

// One object by index; nothing when it is invalid or a limit cut it off.
std::optional<PlistValue> parse_object(std::span<const std::uint8_t> data, const OffsetTable& table,
                                       std::uint8_t ref_size, std::uint64_t index,
                                       const ParseLimits& limits = {});

// The integer object at `pos`: its value and the bytes it occupies, marker included.
std::optional<std::pair<std::uint64_t, std::uint64_t>> read_length(std::span<const std::uint8_t> data,
                                                                   std::uint64_t pos);

// Seconds since 1970 as a local date with the zone's offset at that instant.
std::string unix_ts_to_exif_date(std::int64_t unix_seconds);

// A binary property list ("bplist"): its top dictionary flattened into tags.
Result<std::vector<Tag>> read_binary_plist_tags(std::span<const std::uint8_t> data);
// An XML property list: its dictionary flattened into tags.
Result<std::vector<Tag>> read_xml_plist(std::span<const std::uint8_t> data);
// An Apple AAE adjustment sidecar (an XML property list).
Result<std::vector<Tag>> read_aae_plist(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::plist
