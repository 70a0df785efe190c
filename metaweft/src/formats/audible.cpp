/*
 * Reads tags from an Audible AA file. read_audible checks a 4-byte signature at offset 4, reads a
 * table-of-contents count at offset 8 and then 12-byte big-endian entries from offset 16, each
 * holding a type, an absolute offset and a size. Entries of type 2 are read as a key/value
 * dictionary and entries of type 11 as a cover block, and other types are ignored. Every value is
 * charged to read_budget before it is kept, and tag_name_for turns dictionary keys into tag names.
 */
#include "formats/audible.hpp"

#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::audible {
namespace {

// Counts above kMaxTocEntries are rejected as invalid. Dictionaries claiming more than kMaxRecords
// records yield no tags.
constexpr std::uint64_t kMaxTocEntries = 256;
constexpr std::uint64_t kMaxRecords = 512;

// Adds "Audio" as the tag group's family2.
Tag mk(const std::string& name, const std::string& description, Value v) {
  Tag t = misc::mktag("Audible", name, description, std::move(v));
  t.group.family2 = "Audio";
  return t;
}

// Keys checked first, in this order, before any generated name.
constexpr std::pair<std::string_view, std::string_view> kKeys[] = {
    {"title", "Title"},
    {"price", "Price"},
    {"codec", "Codec"},
    {"author", "Author"},
    {"pubdate", "PublishDate"},
    {"CPUType", "CPUType"},
    {"provider", "Provider"},
    {"narrator", "Narrator"},
    {"title_id", "TitleId"},
    {"copyright", "Copyright"},
    {"parent_id", "ParentId"},
    {"HeaderKey", "HeaderKey"},
    {"product_id", "ProductId"},
    {"HeaderSeed", "HeaderSeed"},
    {"user_alias", "UserAlias"},
    {"description", "Description"},
    {"short_title", "ShortTitle"},
    {"license_list", "LicenseList"},
    {"parent_title", "ParentTitle"},
    {"license_count", "LicenseCount"},
    {"pub_date_start", "PublishDateStart"},
    {"is_aggregation", "IsAggregation"},
    {"aggregation_id", "AggregationId"},
    {"EncryptedBlocks", "EncryptedBlocks"},
    {"long_description", "LongDescription"},
    {"short_description", "ShortDescription"},
    {"parent_short_title", "ParentShortTitle"},
};

// Keys with "_" become camel case (audio_format -> AudioFormat); others get a "Tag" prefix.
std::string tag_name_for(const std::string& key) {
  // Example: "audio_format" gives "AudioFormat" and "bitrate" gives "Tagbitrate". Underscores are
  // dropped and the code point after each one is upper-cased whole, so repeated underscores act as
  // one.
  for (const auto& [k, name] : kKeys)
    if (k == key) return std::string(name);
  if (key.find('_') == std::string::npos) return "Tag" + key;
  std::string out;
  bool upper_next = true;
  for (std::size_t p = 0; p < key.size();) {
    const std::size_t at = p;
    encoding::next_code_point(key, p);
    const std::string_view ch = std::string_view(key).substr(at, p - at);
    if (ch == "_") {
      upper_next = true;
      continue;
    }
    out += upper_next ? encoding::to_upper(ch) : std::string(ch);
    upper_next = false;
  }
  return out;
}

void read_dictionary(ByteSpan block, std::vector<Tag>& tags) {
  // The caller passes at least 4 bytes. A count of zero, or one above kMaxRecords, yields no tags.
  const std::uint64_t q = *get_u32be(block, 0);
  if (q == 0 || q > kMaxRecords) return;
  std::uint64_t pos = 4;
  for (std::uint64_t n = 0; n < q; ++n) {
    // Record layout: one byte that is not read, then 32-bit big-endian key and value lengths at +1
    // and +5, followed by the key and value bytes. A record that runs past the block ends the
    // dictionary.
    if (!in_range(block.size(), pos, 9)) return;
    const std::uint64_t k = *get_u32be(block, pos + 1);
    const std::uint64_t v = *get_u32be(block, pos + 5);
    if (!in_range(block.size(), pos + 9, k + v)) return;
    const std::string key = encoding::decode_utf8_or_latin1(block.subspan(pos + 9, k));
    const std::string value = encoding::decode_utf8_or_latin1(block.subspan(pos + 9 + k, v));
    pos += 9 + k + v;
    // Records with an empty key or value are skipped, but pos has already moved past them.
    if (key.empty() || value.empty()) continue;
    // Once the budget refuses a record, the rest of the dictionary is dropped. Repeated keys give
    // repeated tags.
    if (!read_budget::charge_text(key.size() + value.size())) return;
    const std::string name = tag_name_for(key);
    tags.push_back(mk(name, name, Value::string(value)));
  }
}

// The block holds a 32-bit image length and a 32-bit absolute offset, and the image must lie
// wholly inside the block. The caller ensures the block holds 8 bytes and lies inside the file.
void read_cover(ByteSpan d, std::uint64_t block_off, std::uint64_t block_size, std::vector<Tag>& tags) {
  const std::uint64_t len = *get_u32be(d, block_off);
  const std::uint64_t at = *get_u32be(d, block_off + 4);
  if (at < block_off || at + len > block_off + block_size) return;
  // If the budget refuses the bytes, an empty binary tag is still added, and its print text gives
  // the size.
  if (read_budget::charge(len)) {
    tags.push_back(mk("CoverArt", "Cover Art", Value::binary(Bytes(d.begin() + at, d.begin() + at + len))));
  } else {
    Tag t = mk("CoverArt", "Cover Art", Value::binary({}));
    t.print_value = "(Binary data " + std::to_string(len) + " bytes)";
    tags.push_back(std::move(t));
  }
}

}  // namespace

Result<std::vector<Tag>> read_audible(std::span<const std::uint8_t> d) {
  static constexpr std::uint8_t kSig[] = {0x57, 0x90, 0x75, 0x36};
  if (d.size() < 16 || !std::equal(std::begin(kSig), std::end(kSig), d.begin() + 4))
    return Error::invalid_data("not an Audible AA file");
  const std::uint64_t entries = *get_u32be(d, 8);
  if (entries > kMaxTocEntries) return Error::invalid_data("invalid TOC count");
  // Both checks together ensure the whole table lies inside the file before any entry is read.
  if (16 + 12 * entries > d.size()) return Error::invalid_data("truncated TOC");
  std::vector<Tag> tags;
  for (std::uint64_t e = 0; e < entries; ++e) {
    const std::uint64_t at = 16 + 12 * e;
    const std::uint32_t type = *get_u32be(d, at);
    const std::uint64_t off = *get_u32be(d, at + 4);
    const std::uint64_t size = *get_u32be(d, at + 8);
    // An empty entry, or one that reaches past the file, is skipped instead of failing the read.
    if (size == 0 || off + size > d.size()) continue;
    if (type == 2 && size >= 4) read_dictionary(d.subspan(off, size), tags);
    else if (type == 11 && size >= 8) read_cover(d, off, size, tags);
  }
  return tags;
}

}  // namespace metaweft::formats::audible
