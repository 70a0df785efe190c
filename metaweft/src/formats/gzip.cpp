// gzip member headers: method, flags, time, extra flags, system, stored name and comment.
// Only the first member's header is read; nothing is inflated.

#include "formats/gzip.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::gzip {

namespace {

std::string flags_text(std::uint8_t flg) {
  static constexpr std::array<std::string_view, 5> kNames = {"Text", "CRC16", "ExtraFields", "FileName",
                                                             "Comment"};
  std::string out;
  // Only bits 0 to 4 are named, in that order, so 0x18 gives "FileName, Comment". Higher bits are
  // ignored.
  for (std::size_t bit = 0; bit < kNames.size(); ++bit) {
    if (!(flg & (1u << bit))) continue;
    if (!out.empty()) out += ", ";
    out += kNames[bit];
  }
  return out.empty() ? "(none)" : out;
}

std::string extra_flags_text(std::uint8_t xfl) {
  switch (xfl) {
    case 0: return "(none)";
    case 2: return "Maximum Compression";
    case 4: return "Fastest Algorithm";
    default: return std::to_string(xfl);
  }
}

std::string os_text(std::uint8_t os) {
  static constexpr std::array<std::string_view, 14> kNames = {
      "FAT filesystem (MS-DOS, OS/2, NT/Win32)", "Amiga", "VMS (or OpenVMS)", "Unix", "VM/CMS", "Atari TOS",
      "HPFS filesystem (OS/2, NT)", "Macintosh", "Z-System", "CP/M", "TOPS-20", "NTFS filesystem (NT)", "QDOS",
      "Acorn RISCOS"};
  // 255 is "unknown", and 14 to 254 are "Other".
  if (os < kNames.size()) return std::string(kNames[os]);
  return os == 255 ? "unknown" : "Other";
}

// The NUL-ended text at `k` (to the end of the data when unended); `k` moves past its NUL.
std::string zero_terminated(ByteSpan d, std::uint64_t& k) {
  // Callers ensure k < d.size(). For unended text, k ends at size + 1, so any later `k <
  // data.size()` test fails.
  const auto start = d.begin() + static_cast<std::ptrdiff_t>(k);
  const auto nul = std::find(start, d.end(), std::uint8_t{0});
  k += static_cast<std::uint64_t>(nul - start) + 1;
  return encoding::decode_utf8_or_latin1(ByteSpan(start, nul));
}

}  // namespace

std::string gzip_unix_to_datetime(std::int64_t unix_seconds) {
  return local_date::local_datetime(unix_seconds);
}

Result<std::vector<Tag>> read_gzip(std::span<const std::uint8_t> data) {
  // The fixed header is 10 bytes: the two ID bytes, method 8 (deflate), flags, a 4-byte time,
  // extra flags and OS.
  if (data.size() <= 9 || !has_bytes_at(data, 0, "\x1F\x8B\x08"))
    return Error::invalid_data("not a GZIP file");
  const std::uint8_t flg = data[3];
  const std::uint32_t mtime = *get_u32le(data, 4);
  std::vector<Tag> tags;
  auto add = [&](const char* name, const char* description, std::string text) {
    return misc::push_charged(tags, misc::mktag("GZIP", name, description, Value::string(std::move(text))));
  };
  add("Compression", "Compression", "Deflated");
  add("Flags", "Flags", flags_text(flg));
  // A time of 0 means none is stored, so no ModifyDate tag is added.
  if (mtime != 0) add("ModifyDate", "Modify Date", gzip_unix_to_datetime(mtime));
  add("ExtraFlags", "Extra Flags", extra_flags_text(data[8]));
  add("OperatingSystem", "Operating System", os_text(data[9]));

  std::uint64_t k = 10;
  // The extra field's 2-byte length at 10 is skipped along with its data: a length of 6 puts the
  // name at 18. With fewer than 12 bytes, k stays at 10.
  if ((flg & 0x04) && data.size() >= 12) k = 12 + std::uint64_t(*get_u16le(data, 10));
  if ((flg & 0x08) && k < data.size()) {
    std::string name = zero_terminated(data, k);
    // A budget refusal on the name ends the read, so the comment is not added.
    if (!name.empty() && !add("ArchivedFileName", "Archived File Name", std::move(name))) return tags;
  }
  if ((flg & 0x10) && k < data.size()) {
    std::string comment = zero_terminated(data, k);
    if (!comment.empty()) add("Comment", "Comment", std::move(comment));
  }
  return tags;
}

}  // namespace metaweft::formats::gzip
