#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::misc {

// A tag of group (group, group, "Other"), id the name, print value the default text.
Tag mktag(const std::string& group, const std::string& name, const std::string& description,
          Value value);

// The same with another family-2 group (e.g. "Image").
Tag mktag(const std::string& group, const std::string& name, const std::string& description, Value value,
          const std::string& family2);

// Appends the tags of an embedded block's reader; its error adds nothing.
void append_ok(std::vector<Tag>& tags, Result<std::vector<Tag>> result);

// Marks the tags appended since the list held `from` entries as describing how the file is
// stored (its container and stream headers) rather than what it holds.
void mark_describes_file(std::vector<Tag>& tags, std::size_t from);

// Appends a tag built from file data: its slot and texts charged to the read's tag bound, its
// bytes to the byte bound. False, and nothing appended, once the tag bound refuses; a tag whose
// bytes the byte bound refuses is left out, and later tags still come.
bool push_charged(std::vector<Tag>& tags, Tag tag);

// A read's tag list charged to the copy bounds; once the tag bound refuses a tag, the list takes
// nothing more and `full` tells the walkers to stop.
class ChargedTags {
 public:
  explicit ChargedTags(std::vector<Tag>& tags) : tags_(tags) {}
  void add(Tag tag) {
    if (!full_ && !push_charged(tags_, std::move(tag))) full_ = true;
  }
  // A tag its own reader already paid for (an embedded block's reader).
  void add_paid(Tag tag) {
    if (!full_) tags_.push_back(std::move(tag));
  }
  bool full() const { return full_; }
  const std::vector<Tag>& tags() const { return tags_; }

 private:
  std::vector<Tag>& tags_;
  bool full_ = false;
};

// A row of a code-to-name table; in flag tables the code is the bit mask.
struct CodeName {
  std::uint32_t code;
  std::string_view name;
};
std::optional<std::string_view> find_name(std::span<const CodeName> table, std::uint32_t code);
// The names of the table's bits set in `value`, in table order, joined with ", ".
std::string bit_names(std::span<const CodeName> table, std::uint32_t value);

// The parts joined with ", ".
std::string join_comma(std::span<const std::string> parts);

// A tag whose id is its name.
Tag make_tag(TagGroup group, std::string name, std::string description, Value raw, std::string print);

// An unsigned 32-bit decimal: an optional "+", then digits only, no overflow.
std::optional<std::uint32_t> parse_u32_decimal(std::string_view s);
// The same for 64 bits.
std::optional<std::uint64_t> parse_u64_decimal(std::string_view s);
// A signed 64-bit decimal: an optional "+" or "-", then digits only, no overflow.
std::optional<std::int64_t> parse_i64_decimal(std::string_view s);

// A big-endian base-128 number of at most 9 bytes (a set high bit means another byte
// follows): its value and length, or nothing when the data ends first or a ninth byte
// still asks for more.
struct Base128 {
  std::uint64_t value;
  std::size_t length;
};
std::optional<Base128> read_base128(std::span<const std::uint8_t> d, std::uint64_t pos);

// The engine's own "Warning" tag (group Metaweft) carrying `text`.
Tag warning_tag(std::string text);

}  // namespace metaweft::formats::misc
