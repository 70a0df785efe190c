// Packet captures: the classic libpcap file header, and PCAPNG's section header, first
// interface and first packet time. Packets are not decoded.

#include "formats/pcap.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::pcap {

namespace {

// Chooses the option codes parse_pcapng_options recognises: those of a section header or those of
// an interface description.
enum class Block { Section, Interface };

// The result of misc::push_charged is passed back, and option parsing stops when it is false.
bool push(std::vector<Tag>& tags, const char* name, const char* description, std::string text) {
  return misc::push_charged(tags, misc::mktag("PCAP", name, description, Value::string(std::move(text))));
}

std::string byte_order_text(Endian e) {
  return e == Endian::Little ? "Little-endian (Intel, II)" : "Big-endian (Motorola, MM)";
}

std::string pcap_link_type_name(std::uint32_t type) {
  switch (type) {
    case 0: return "BSD Loopback";
    case 1: return "IEEE 802.3 Ethernet";
    case 9: return "PPP";
    case 105: return "IEEE 802.11";
    case 108: return "OpenBSD Loopback";
    case 113: return "Linux SLL";
    case 127: return "IEEE 802.11 Radiotap";
    // Unlisted link types print as their number.
    default: return std::to_string(type);
  }
}

std::string version_text(const char* kind, std::uint16_t major, std::uint16_t minor) {
  return std::string(kind) + " " + std::to_string(major) + "." + std::to_string(minor);
}

// Lets an interface's code-12 option add OperatingSystem only when the section has not already
// given one.
bool has_tag(const std::vector<Tag>& tags, std::string_view name) {
  for (const Tag& t : tags)
    if (t.name == name) return true;
  return false;
}

// Options between `start` and `end` (where an option header may start; its value only has to
// lie in the file).
void parse_pcapng_options(ByteSpan d, std::uint64_t start, std::uint64_t end, Endian e, std::vector<Tag>& tags,
                          Block kind) {
  // A block end past the file is clamped to it, and the loop needs 4 option-header bytes before
  // the limit.
  const std::uint64_t limit = std::min<std::uint64_t>(end, d.size());
  for (std::uint64_t p = start; p <= limit && limit - p >= 4;) {
    const std::uint16_t code = *get_u16(d, p, e), length = *get_u16(d, p + 2, e);
    auto value = sub_span(d, p + 4, length);
    // Code 0 ends the option list; so does a value that runs past the file, and the tags already
    // pushed stay.
    if (code == 0 || !value) return;
    const std::string text = encoding::decode_utf8_or_latin1(*value);
    bool ok = true;
    if (kind == Block::Section) {
      if (code == 2) ok = push(tags, "Hardware", "Hardware", text);
      else if (code == 3) ok = push(tags, "OperatingSystem", "Operating System", text);
      else if (code == 4) ok = push(tags, "UserApplication", "User Application", text);
    } else if (code == 2) {
      ok = push(tags, "DeviceName", "Device Name", text);
    } else if (code == 9 && length >= 1) {
      const std::uint8_t v = (*value)[0];
      char buf[16];
      // With the high bit set the resolution is a power of two, so 0x8A prints "2^-10"; otherwise
      // it is a power of ten, so 6 prints "1e-06".
      if (v & 0x80) std::snprintf(buf, sizeof buf, "2^-%u", unsigned(v & 0x7F));
      else std::snprintf(buf, sizeof buf, "1e-%02u", unsigned(v));
      ok = push(tags, "TimeStampResolution", "Time Stamp Resolution", buf);
    } else if (code == 12 && !has_tag(tags, "OperatingSystem")) {
      ok = push(tags, "OperatingSystem", "Operating System", text);
    }
    if (!ok) return;
    // Values are padded to a multiple of 4: length 5 moves on 4 + 8 = 12 bytes.
    p += 4 + ((std::uint64_t(length) + 3) & ~std::uint64_t(3));
  }
}

// The time of the first enhanced packet block from `p` on.
void parse_pcapng_blocks(ByteSpan d, std::uint64_t p, Endian e, std::vector<Tag>& tags) {
  while (in_range(d.size(), p, 8)) {
    const std::uint32_t type = *get_u32(d, p, e), length = *get_u32(d, p + 4, e);
    // Each block's total length leads to the next. A length of 11 or less, or one past the file,
    // ends the walk, and the minimum of 12 keeps p moving forward.
    if (length <= 11 || !in_range(d.size(), p, length)) return;
    if (type == 6 && length >= 28) {
      // Always read as microseconds: the interface's time-stamp resolution is not applied.
      const std::uint64_t t = (std::uint64_t(*get_u32(d, p + 12, e)) << 32) | *get_u32(d, p + 16, e);
      char frac[16];
      // t = 1500000000123456 gives second 1500000000 and ".123456".
      std::snprintf(frac, sizeof frac, ".%06u", unsigned(t % 1000000));
      push(tags, "TimeStamp", "Time Stamp",
           local_date::utc_datetime(static_cast<std::int64_t>(t / 1000000)) + frac + "+00:00");
      return;
    }
    p += length;
  }
}

// Where a block's options end: 4 bytes before its end, or the file's end for a length that
// does not fit.
std::uint64_t options_end(ByteSpan d, std::uint64_t block_end) {
  // A block ending at 28 has its options end at 24; an end below 5 or past the file gives the
  // file's size.
  return block_end < 5 || block_end > d.size() ? d.size() : block_end - 4;
}

}  // namespace

Result<std::vector<Tag>> read_pcap(std::span<const std::uint8_t> data) {
  if (data.size() < 24) return Error::invalid_data("not a PCAP file");
  // The magic is A1B2C3D4 (microseconds) or A1B23C4D (nanoseconds) in the writer's order.
  const bool little = has_bytes_at(data, 0, "\xD4\xC3\xB2\xA1") || has_bytes_at(data, 0, "\x4D\x3C\xB2\xA1");
  const Endian e = little ? Endian::Little : Endian::Big;
  std::vector<Tag> tags;
  push(tags, "ByteOrder", "Byte Order", byte_order_text(e));
  // The version sits at 4 and 6, and the link type at 20, of the 24-byte global header.
  push(tags, "PCAPVersion", "PCAP Version", version_text("PCAP", *get_u16(data, 4, e), *get_u16(data, 6, e)));
  push(tags, "LinkType", "Link Type", pcap_link_type_name(*get_u32(data, 20, e)));
  return tags;
}

Result<std::vector<Tag>> read_pcapng(std::span<const std::uint8_t> data) {
  if (data.size() < 28 || !has_bytes_at(data, 0, "\x0A\x0D\x0D\x0A")) return Error::invalid_data("not a PCAPNG file");
  // The byte-order magic follows the block type and length at offset 8; read little-endian, the
  // bytes 4D 3C 2B 1A are 0x1A2B3C4D.
  const Endian e = has_bytes_at(data, 8, "\x4D\x3C\x2B\x1A") ? Endian::Little : Endian::Big;
  std::vector<Tag> tags;
  push(tags, "ByteOrder", "Byte Order", byte_order_text(e));
  push(tags, "PCAPVersion", "PCAP Version", version_text("PCAPNG", *get_u16(data, 12, e), *get_u16(data, 14, e)));
  // The section header's total length at offset 4 is where the next block starts; section options
  // begin at 24, after the magic, version and 8-byte section length.
  const std::uint64_t f = *get_u32(data, 4, e);
  parse_pcapng_options(data, 24, options_end(data, f), e, tags, Block::Section);
  // Only an interface description (type 1) with 20 bytes in the file adds the link type and
  // interface options.
  if (f + 20 > data.size() || *get_u32(data, f, e) != 1) return tags;
  push(tags, "LinkType", "Link Type", pcap_link_type_name(*get_u16(data, f + 8, e)));
  // m is the end of the interface block, where the walk for the first packet time starts.
  const std::uint64_t m = f + *get_u32(data, f + 4, e);
  parse_pcapng_options(data, f + 16, options_end(data, m), e, tags, Block::Interface);
  parse_pcapng_blocks(data, m, e, tags);
  return tags;
}

}  // namespace metaweft::formats::pcap
