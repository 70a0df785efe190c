// RAR 4 and RAR 5 archives: the format version and, per file header, sizes, host system and
// name. Nothing is decompressed and no CRC is checked.

#include "formats/rar.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::rar {

namespace {

constexpr std::uint64_t kRar4Window = 4096;

Tag mk(const char* name, const char* description, Value v) {
  return misc::mktag("ZIP", name, description, std::move(v));
}

// Sizes from 4 GiB on keep their value as a double, as the file size does.
Value size_value(std::uint64_t n) {
  return n < (std::uint64_t(1) << 32) ? Value::u32(std::uint32_t(n)) : Value::f64(static_cast<double>(n));
}

// RAR 5 variable-length number: 7 bits a byte, lowest group first, at most 10 bytes; of the
// tenth only bit 0 counts.
std::optional<std::uint64_t> read_uleb128(ByteSpan d, std::uint64_t& pos) {
  std::uint64_t v = 0;
  for (int i = 0; i < 10; ++i) {
    auto b = get_u8(d, pos + i);
    if (!b) return std::nullopt;
    if (i == 9) {
      if (*b & 0x80) return std::nullopt;
      v |= std::uint64_t(*b & 1) << 63;
    } else {
      v |= std::uint64_t(*b & 0x7F) << (7 * i);
    }
    if (!(*b & 0x80)) {
      pos += i + 1;
      return v;
    }
  }
  return std::nullopt;
}

std::string rar4_os(std::uint8_t os) {
  switch (os) {
    case 0: return "MS-DOS";
    case 1: return "OS/2";
    case 2: return "Win32";
    case 3: return "Unix";
    default: return "Unknown";
  }
}

void read_rar4(ByteSpan d, std::vector<Tag>& tags) {
  if (d.size() < 14) return;
  std::uint64_t i = 7;
  while (in_range(d.size(), i, 7)) {
    const std::uint8_t type = d[i + 2];
    const std::uint16_t flags = *get_u16le(d, i + 3);
    const std::uint16_t head_size = *get_u16le(d, i + 5);
    std::uint64_t x = head_size >= 7 ? head_size - 7u : 0u;
    if (flags & 0x8000) {
      auto add = get_u32le(d, i + 7);
      if (!add) return;
      x += *add;
    }
    if (x == 0) return;
    const std::uint64_t body = i + 7;
    if (type == 0x74) {
      const std::uint64_t w = std::min({x, d.size() - body, kRar4Window});
      // Large files (flag 0100) carry the high halves of both sizes before the name.
      const bool large = flags & 0x0100;
      const std::uint64_t name_at = large ? 33 : 25;
      if (w >= name_at) {
        const std::uint16_t name_size = *get_u16le(d, body + 19);
        if (name_at + name_size <= w) {
          std::uint64_t packed = *get_u32le(d, body), unpacked = *get_u32le(d, body + 4);
          if (large) {
            packed |= std::uint64_t(*get_u32le(d, body + 25)) << 32;
            unpacked |= std::uint64_t(*get_u32le(d, body + 29)) << 32;
          }
          const ByteSpan name = d.subspan(body + name_at, name_size);
          if (!misc::push_charged(tags, mk("CompressedSize", "Compressed Size", size_value(packed))) ||
              !misc::push_charged(tags, mk("UncompressedSize", "Uncompressed Size", size_value(unpacked))) ||
              !misc::push_charged(tags, mk("OperatingSystem", "Operating System", Value::string(rar4_os(d[body + 8])))) ||
              !misc::push_charged(tags, mk("ArchivedFileName", "Archived File Name",
                                           Value::string(encoding::decode_utf8_or_latin1(name)))))
            return;
        }
      }
    }
    // x is below 2^33, so the sum cannot wrap.
    i = body + x;
  }
}

// The fields of a RAR 5 file header after its common fields; false once the budget refuses.
bool rar5_file(ByteSpan header, std::uint64_t p, std::uint64_t data_size, std::vector<Tag>& tags) {
  if (!misc::push_charged(tags, mk("CompressedSize", "Compressed Size", size_value(data_size)))) return false;
  auto file_flags = read_uleb128(header, p);
  auto unpacked = file_flags ? read_uleb128(header, p) : std::nullopt;
  if (!unpacked) return true;
  if (!(*file_flags & 0x0008) &&
      !misc::push_charged(tags, mk("UncompressedSize", "Uncompressed Size", size_value(*unpacked))))
    return false;
  if (!read_uleb128(header, p)) return true;  // attributes
  if (*file_flags & 0x0002) p += 4;           // modification time
  if (*file_flags & 0x0004) p += 4;           // data CRC32
  if (!read_uleb128(header, p)) return true;  // compression information
  auto os = read_uleb128(header, p);
  if (!os) return true;
  const char* os_name = *os == 0 ? "Win32" : *os == 1 ? "Unix" : "Unknown";
  if (!misc::push_charged(tags, mk("OperatingSystem", "Operating System", Value::string(os_name)))) return false;
  auto length = read_uleb128(header, p);
  if (!length) return true;
  auto bytes = sub_span(header, p, *length);
  if (!bytes) return true;
  std::string name = encoding::decode_utf8_or_latin1(*bytes);
  while (!name.empty() && name.back() == '\0') name.pop_back();
  return name.empty() ||
         misc::push_charged(tags, mk("ArchivedFileName", "Archived File Name", Value::string(std::move(name))));
}

void read_rar5(ByteSpan d, std::vector<Tag>& tags) {
  std::uint64_t e = 12;
  while (e <= d.size()) {
    std::uint64_t p = e;
    auto size = read_uleb128(d, p);
    if (!size || *size == 0) return;
    auto header = sub_span(d, p, *size);
    if (!header) return;
    std::uint64_t q = 0;
    auto type = read_uleb128(*header, q);
    auto flags = type ? read_uleb128(*header, q) : std::nullopt;
    if (!flags) return;
    if ((*flags & 0x0001) && !read_uleb128(*header, q)) return;
    std::uint64_t data_size = 0;
    if (*flags & 0x0002) {
      auto ds = read_uleb128(*header, q);
      if (!ds) return;
      data_size = *ds;
    }
    if (*type == 2 && !rar5_file(*header, q, data_size, tags)) return;
    // The next block's CRC32 follows this block's data; any overflow is past the end.
    const std::uint64_t header_end = p + *size;
    if (data_size > UINT64_MAX - header_end - 4) return;
    e = header_end + data_size + 4;
  }
}

}  // namespace

Result<std::vector<Tag>> read_rar(std::span<const std::uint8_t> data) {
  if (data.size() <= 7 || !has_bytes_at(data, 0, "Rar!\x1A\x07")) return Error::invalid_data("not a RAR file");
  std::vector<Tag> tags;
  if (data[6] == 0x00) {
    tags.push_back(mk("FileVersion", "File Version", Value::string("RAR v4")));
    read_rar4(data, tags);
  } else if (data[6] == 0x01 && data[7] == 0x00) {
    tags.push_back(mk("FileVersion", "File Version", Value::string("RAR v5")));
    read_rar5(data, tags);
  }
  return tags;
}

}  // namespace metaweft::formats::rar
