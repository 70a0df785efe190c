#pragma once
// What the shell-link, shell-item and Internet-shortcut sources share: the tag builders, the
// small bounded readers, the date texts and the name tables.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/misc.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::lnk {

using Block = std::span<const std::uint8_t>;
using misc::ChargedTags;
using misc::CodeName;

// Tags of group (LNK, LNK, Other), the name as description; mk_time puts them in family 2 "Time".
Tag mk(const std::string& name, Value value);
Tag mk_str(const std::string& name, std::string text);
Tag mk_time(const std::string& name, std::string text);

// Bytes from pos to the first NUL or the end, UTF-8 when valid, else Latin-1; nothing when pos
// is at or past the end.
std::optional<std::string> read_cstring(Block b, std::uint64_t pos);
// UTF-16LE units from pos to the first 0 unit or the last whole unit; nothing when fewer than
// 2 bytes remain. `units` (when given) receives the number of units before the end mark.
std::optional<std::string> read_utf16le_string(Block b, std::uint64_t pos, std::uint64_t* units = nullptr);
// `count` bytes at pos as UTF-16LE without trailing U+0000; nothing when they do not fit.
std::optional<std::string> read_utf16le_fixed(Block b, std::uint64_t pos, std::uint64_t count);

// A FILETIME shifted by `offset_seconds` as "YYYY:MM:DD hh:mm:ss+hh:mm"; nothing for 0 and for
// a FILETIME with the top bit set.
std::optional<std::string> filetime_to_datetime(std::uint32_t low, std::uint32_t high, std::int32_t offset_seconds);
// The same in UTC without a zone.
std::optional<std::string> filetime64_to_datetime(std::uint64_t filetime);

// printf of one number, e.g. hex_text("0x%08x", v).
std::string hex_text(const char* format, std::uint32_t v);

// The class bytes every shell link carries at offset 4.
inline constexpr std::uint8_t kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

void process_link_info(Block block, ChargedTags& tags);
// The item ID list (the bytes after its u16 size).
void process_item_id(Block list, ChargedTags& tags);
void process_mtp_type2(Block item, std::uint64_t data_len, ChargedTags& tags);
void extract_item00_strings(Block item, std::uint64_t data_len, ChargedTags& tags);

// The GUID as 8-4-4-4-12 upper-case hex, with " (name)" when the table knows it.
std::string format_guid_with_name(Block guid16);
// The table's name of an upper-case GUID text.
std::optional<std::string_view> guid_name(std::string_view upper_guid);

// Name tables.
struct GuidName {
  std::string_view guid;  // upper case; the table is sorted by it
  std::string_view name;
};
extern const std::span<const GuidName> kGuidNames;
extern const std::span<const CodeName> kLinkFlags;       // bits
extern const std::span<const CodeName> kFileAttributes;  // bits
extern const std::span<const CodeName> kShowCommands;
extern const std::span<const CodeName> kDriveTypes;
extern const std::span<const CodeName> kSortIndexes;
extern const std::span<const CodeName> kControlPanelCategories;
extern const std::span<const std::string_view> kUriPropertyNames;  // by id
extern const std::span<const CodeName> kItemFileAttributes;         // bits
extern const std::span<const CodeName> kExtensionOsNames;

}  // namespace metaweft::formats::lnk
