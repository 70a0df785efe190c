#pragma once
// Apple property lists: the shared binary ("bplist0") parser and the readers of plist files.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The dictionary after the first "<dict>" of an XML property list; nothing when the data is
// not UTF-8 or has no "<dict>". Containers nested deeper than 64 levels give no value.
std::optional<PlistValue::Dict> parse_xml_plist_dict(std::span<const std::uint8_t> data);
// "2021-06-30T14:05:09Z" as "2021:06:30 14:05:09Z"; shorter texts unchanged.
std::string convert_plist_date(std::string_view s);
// Lenient base64: unknown characters count as 0, "=" and line breaks are ignored.
std::vector<std::uint8_t> base64_decode_simple(std::string_view s);
// A key path ("a.b/c d") as a tag name ("ABCD").
std::string plist_tag_id_to_name(std::string_view path);
// The text of one array item; containers and data give "".
std::string plist_value_to_string(const PlistValue& v);
// A tag with an empty description.
Tag mk_plist_tag(std::string name, Value value, TagGroup group);
// The tags of a value or of every member, named by the key path; false once the read's copy
// budget refused a tag (the caller stops).
bool flatten_plist_value(const std::string& path, const PlistValue& v, const TagGroup& group, std::vector<Tag>& tags);
bool flatten_plist_dict(const PlistValue::Dict& dict, const std::string& path, const TagGroup& group,
                        std::vector<Tag>& tags);

// A binary property list ("bplist"): its top dictionary flattened into tags.
Result<std::vector<Tag>> read_binary_plist_tags(std::span<const std::uint8_t> data);
// An XML property list: its dictionary flattened into tags.
Result<std::vector<Tag>> read_xml_plist(std::span<const std::uint8_t> data);
// An Apple AAE adjustment sidecar (an XML property list).
Result<std::vector<Tag>> read_aae_plist(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::plist
