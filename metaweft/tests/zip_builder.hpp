#pragma once
// Builds small ZIP archives for reader tests: local headers, members (stored or deflated
// here), the central directory and the end record with an optional comment.

#include <cstdint>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace mwtest {

struct ZipMember {
  std::string name;
  Bytes data;              // the member's content
  std::uint16_t method = 0;  // 8: `data` is deflated here, unless `stored` is given
  Bytes stored = {};       // bytes as stored, when not derived from `data`
  std::uint16_t flags = 0, time = 0, date = 0;
  std::uint32_t crc = 0;
  std::uint32_t uncompressed = 0xFFFFFFFF;  // 0xFFFFFFFF: the data's size
};

struct ZipArchive {
  Bytes bytes;
  std::size_t directory = 0;  // offset of the central directory
  std::size_t end_record = 0;
};

inline ZipArchive build_zip(const std::vector<ZipMember>& members, std::uint16_t count = 0xFFFF, const std::string& comment = "") {
  ZipArchive a;
  Bytes central;
  std::uint16_t n = 0;
  for (const ZipMember& m : members) {
    const Bytes stored = !m.stored.empty() || m.method != 8 ? (m.stored.empty() ? m.data : m.stored) : deflate_bytes(m.data, -15);
    const std::uint32_t usize = m.uncompressed == 0xFFFFFFFF ? std::uint32_t(m.data.size()) : m.uncompressed;
    const Bytes common = cat({le16(20), le16(m.flags), le16(m.method), le16(m.time), le16(m.date), le32(m.crc),
                              le32(std::uint32_t(stored.size())), le32(usize), le16(unsigned(m.name.size()))});
    const std::uint32_t local = std::uint32_t(a.bytes.size());
    a.bytes = cat({a.bytes, bytes("PK\x03\x04"), common, le16(0), bytes(m.name), stored});
    central = cat({central, bytes("PK\x01\x02"), le16(20), common, le16(0), le16(0), le16(0), le16(0), le32(0),
                   le32(local), bytes(m.name)});
    ++n;
  }
  a.directory = a.bytes.size();
  a.end_record = a.directory + central.size();
  a.bytes = cat({a.bytes, central, bytes("PK\x05\x06"), le16(0), le16(0), le16(count == 0xFFFF ? n : count),
                 le16(count == 0xFFFF ? n : count), le32(std::uint32_t(central.size())),
                 le32(std::uint32_t(a.directory)), le16(unsigned(comment.size())), bytes(comment)});
  return a;
}

}  // namespace mwtest
