/*
 * Decompresses a zlib or raw deflate stream into a growing buffer, 32 KiB per step, keeping at
 * most cap bytes; the status says whether the stream ended cleanly, ran past the cap, or stopped
 * on bad or short input.
 */
#include "base/inflate.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace metaweft::inflate {

Result inflate_capped(ByteSpan in, Stream kind, std::size_t cap) {
  Result r;
  z_stream zs{};
  // A negative window size makes zlib take bare deflate data, with no zlib header or checksum.
  const int window_bits = kind == Stream::RawDeflate ? -MAX_WBITS : MAX_WBITS;
  if (inflateInit2(&zs, window_bits) != Z_OK) return r;
  std::uint8_t buf[32768];
  std::size_t fed = 0;
  for (;;) {
    // zlib counts input in 32 bits; feed large inputs in slices.
    if (zs.avail_in == 0 && fed < in.size()) {
      const std::size_t n = std::min<std::size_t>(in.size() - fed, std::numeric_limits<uInt>::max());
      zs.next_in = const_cast<Bytef*>(in.data() + fed);
      zs.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    zs.next_out = buf;
    zs.avail_out = sizeof buf;
    const int rc = ::inflate(&zs, Z_NO_FLUSH);
    const std::size_t got = sizeof buf - zs.avail_out;
    // With 40000 bytes kept, cap 50000 and a full 32768-byte step, only 10000 are appended and the
    // status becomes OverCap.
    const std::size_t room = cap - r.bytes.size();
    r.bytes.insert(r.bytes.end(), buf, buf + std::min(got, room));
    if (got > room) { r.status = Status::OverCap; break; }
    if (rc == Z_STREAM_END) {
      r.status = Status::Complete;
      break;
    }
    // Z_BUF_ERROR: no progress possible, so the input ended inside the stream.
    if (rc != Z_OK) break;
    // Ends a loop that would otherwise spin when zlib returns Z_OK with no output and no input
    // left.
    if (got == 0 && zs.avail_in == 0 && fed == in.size()) break;
  }
  inflateEnd(&zs);
  return r;
}

}  // namespace metaweft::inflate
