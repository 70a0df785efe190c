// ISO 9660 disc images: the boot record's system and the primary volume descriptor's names,
// sizes and dates. The directory tree is not read.

#include "formats/iso.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::iso {

namespace {

constexpr std::uint64_t kFirstDescriptor = 0x8000;
constexpr std::uint64_t kSector = 2048;

Tag mk(const char* name, Value v) { return misc::mktag("ISO", name, name, std::move(v)); }

std::string zone_text(std::int8_t z) {
  if (z == 0) return "+00:00";
  const int minutes = (z < 0 ? -z : z) * 15;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", z < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return buf;
}

// A fixed identifier field: no text when it is not UTF-8 or holds only NULs and spaces.
std::optional<std::string> identifier(ByteSpan field) {
  if (!encoding::is_valid_utf8(field)) return std::nullopt;
  std::string_view s = as_chars(field);
  while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return std::nullopt;
  return std::string(s);
}

// The 17-byte volume date: 16 digits YYYYMMDDhhmmsscc copied as they stand, then the zone.
std::optional<std::string> parse_iso_datetime(ByteSpan d) {
  const ByteSpan digits = d.first(16);
  bool unspecified = true;
  for (std::uint8_t c : digits) unspecified = unspecified && (c == 0 || c == ' ' || c == '0');
  if (unspecified || !encoding::is_valid_utf8(digits)) return std::nullopt;
  static constexpr std::size_t kBorders[] = {4, 6, 8, 10, 12, 14};
  for (std::size_t b : kBorders)
    if ((digits[b] & 0xC0) == 0x80) return std::nullopt;  // a character crossing a field border
  const std::string_view s = as_chars(digits);
  std::string out;
  out.append(s.substr(0, 4)).append(":").append(s.substr(4, 2)).append(":").append(s.substr(6, 2));
  out.append(" ").append(s.substr(8, 2)).append(":").append(s.substr(10, 2)).append(":").append(s.substr(12, 2));
  out.append(".").append(s.substr(14, 2));
  return out + zone_text(static_cast<std::int8_t>(d[16]));
}

std::string volume_size_text(std::uint64_t s) {
  if (s >= (std::uint64_t(1) << 30)) return value::format_float_positional(double(s) / double(1u << 30)) + " GB";
  if (s >= (std::uint64_t(1) << 20)) return value::format_float_positional(double(s) / double(1u << 20)) + " MB";
  if (s < 1024) return std::to_string(s) + " bytes";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f kB", double(s) / 1024.0);
  return buf;
}

// The primary volume descriptor's tags; false once the budget refuses.
bool primary_volume(ByteSpan v, std::vector<Tag>& tags) {
  auto push = [&](Tag t) { return misc::push_charged(tags, std::move(t)); };
  auto text = [&](const char* name, std::size_t at, std::size_t len) {
    auto s = identifier(v.subspan(at, len));
    return !s || push(mk(name, Value::string(std::move(*s))));
  };
  if (!text("VolumeName", 40, 32)) return false;
  const std::uint32_t blocks = *get_u32le(v, 80);
  const std::uint16_t block_size = *get_u16le(v, 128);
  if (!push(mk("VolumeBlockCount", Value::u32(blocks))) || !push(mk("VolumeBlockSize", Value::u16(block_size))))
    return false;
  // Printed as stored, without range checks: a blank record gives month and day 00.
  char root[64];
  std::snprintf(root, sizeof root, "%04u:%02u:%02u %02u:%02u:%02u", 1900u + v[174], unsigned(v[175]),
                unsigned(v[176]), unsigned(v[177]), unsigned(v[178]), unsigned(v[179]));
  if (!push(mk("RootDirectoryCreateDate", Value::string(root + zone_text(static_cast<std::int8_t>(v[180]))))))
    return false;
  if (!text("VolumeSetName", 190, 128) || !text("Publisher", 318, 128) || !text("DataPreparer", 446, 128) ||
      !text("Software", 574, 128) || !text("CopyrightFileName", 702, 37) || !text("AbstractFileName", 739, 37) ||
      // The tag's established name is spelled so.
      !text("BibligraphicFileName", 776, 37))
    return false;
  for (auto [name, at] : {std::pair{"VolumeCreateDate", 813}, std::pair{"VolumeModifyDate", 830}}) {
    auto date = parse_iso_datetime(v.subspan(at, 17));
    if (date && !push(mk(name, Value::string(std::move(*date))))) return false;
  }
  const std::uint64_t size = std::uint64_t(blocks) * block_size;
  Tag t = mk("VolumeSize", Value::string(std::to_string(size)));
  t.print_value = volume_size_text(size);
  return push(std::move(t));
}

}  // namespace

Result<std::vector<Tag>> read_iso(std::span<const std::uint8_t> data) {
  std::vector<Tag> tags;
  for (std::uint64_t at = kFirstDescriptor; in_range(data.size(), at, kSector); at += kSector) {
    const ByteSpan v = data.subspan(at, kSector);
    if (!has_bytes_at(v, 1, "CD001")) break;
    if (v[0] == 255) break;
    if (v[0] == 0) {
      // Trailing spaces go, trailing NULs stay: the value is the field as the image holds it.
      std::string_view s = encoding::is_valid_utf8(v.subspan(7, 32)) ? as_chars(v.subspan(7, 32)) : "";
      while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
      if (!misc::push_charged(tags, mk("BootSystem", Value::string(std::string(s))))) break;
    } else if (v[0] == 1 && !primary_volume(v, tags)) {
      break;
    }
  }
  return tags;
}

}  // namespace metaweft::formats::iso
