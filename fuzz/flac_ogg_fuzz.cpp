// The FLAC and Ogg readers over arbitrary bytes, and the comment writers with a fixed pair
// list: every file they write must read back with the new comment, and an Ogg stream whose
// pages all checked before must check after (checksums, sequence numbers per stream).
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "formats/flac.hpp"
#include "formats/ogg.hpp"
#include "writer/container_writers.hpp"

namespace {

namespace mw = metaweft;

// Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, bits taken high first, starting from zero
// with no final inversion, computed over the whole page.
std::uint32_t page_crc(std::span<const std::uint8_t> page) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    // Bytes 22 to 25 hold the stored checksum itself, so they count as zero while it is
    // recomputed.
    crc ^= std::uint32_t(i >= 22 && i < 26 ? 0 : page[i]) << 24;
    for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// Walks pages back to back from offset 0 and returns false at the first page that lacks "OggS",
// runs past the end, fails its checksum or breaks its stream's sequence; empty input passes.
bool pages_check(std::span<const std::uint8_t> d) {
  std::map<std::uint32_t, std::uint32_t> next;
  for (std::uint64_t pos = 0; pos < d.size();) {
    if (!mw::in_range(d.size(), pos, 27) || !mw::has_bytes_at(d, pos, "OggS")) return false;
    const std::uint64_t n = d[pos + 26];
    if (!mw::in_range(d.size(), pos + 27, n)) return false;
    // The page is 27 header bytes, then n lacing bytes, then a body as long as their sum; for
    // example, lacing 255 and 10 give 27 + 2 + 265 = 294.
    std::uint64_t len = 27 + n;
    for (std::uint64_t i = 0; i < n; ++i) len += d[pos + 27 + i];
    if (!mw::in_range(d.size(), pos, len)) return false;
    if (*mw::get_u32le(d, pos + 22) != page_crc(d.subspan(pos, len))) return false;
    const std::uint32_t serial = *mw::get_u32le(d, pos + 14), seq = *mw::get_u32le(d, pos + 18);
    auto it = next.find(serial);
    // A serial's first page sets the expectation, and each later page of that serial must carry
    // the previous number plus one.
    if (it != next.end() && it->second != seq) return false;
    next[serial] = seq + 1;
    pos += len;
  }
  return true;
}

template <class Read>
void expect_comment(Read read, const mw::Bytes& out) {
  mw::read_budget::start(out.size());
  auto tags = read(out);
  // The written pair FUZZ=1 must come back as a tag named Fuzz printing 1; a failed read or a
  // missing tag aborts.
  if (!tags) std::abort();
  for (const auto& t : *tags)
    if (t.name == "Fuzz" && t.print_value == "1") return;
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> in(data, size);
  mw::read_budget::start(size);
  (void)mw::formats::flac::read_flac(in);
  (void)mw::formats::ogg::read_ogg(in);

  static const mw::writer::Pairs pairs = {{"Title", "Fuzz"}, {"FUZZ", "1"}};
  if (auto out = mw::writer::flac_writer::write_flac(in, pairs)) expect_comment(mw::formats::flac::read_flac, *out);
  if (auto out = mw::writer::ogg_writer::write_ogg(in, pairs)) {
    expect_comment(mw::formats::ogg::read_ogg, *out);
    // Pages are held to the check only when every page of the input already passed it.
    if (pages_check(in) && !pages_check(*out)) std::abort();
  }
  return 0;
}
