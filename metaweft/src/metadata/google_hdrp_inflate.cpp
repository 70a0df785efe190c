// The HDR+ record's own gzip and DEFLATE decoder: all of the output or nothing.

#include <array>

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "metadata/google_hdrp.hpp"

namespace metaweft::metadata::google_hdrp {
namespace {

using Span = std::span<const std::uint8_t>;
using Bytes = std::vector<std::uint8_t>;

// Upper limit on gunzip output even when the read budget allows more; gunzip passes the smaller of
// the two to inflate_raw as the cap.
constexpr std::uint64_t kMaxOutput = 16u << 20;
// Table entries written per stream. Code-length sets that are not complete are accepted, and
// an over-subscribed set writes far more entries than a table has: this keeps a stream of
// many such blocks from costing minutes.
constexpr std::uint64_t kMaxTableWork = 1u << 28;

// Hands out bits least-significant first, as DEFLATE packs them. Up to 32 bits sit in buf_, and
// only whole bytes are added, so count_ % 8 is always the number of bits left over from a partly
// used byte.
class BitReader {
 public:
  explicit BitReader(Span in) : in_(in) {}

  // Callers ask for at most 16 bits. A request of 0 bits yields 0 without touching the input,
  // which the extra-bit tables rely on. On false, `out` is left unchanged.
  bool bits(int n, std::uint32_t& out) {
    if (!need(n)) return false;
    out = buf_ & ((1u << n) - 1);
    drop(n);
    return true;
  }
  // Up to n bits without consuming them; missing bits at the end of the input read as 0.
  std::uint32_t peek(int n, int& available) {
    // The result of need is ignored here: near the end of the stream a short code can still fit in
    // the bits that remain. decode_symbol compares the code's length against `available`.
    need(n);
    available = count_;
    return buf_ & ((1u << n) - 1);
  }
  // Callers must not drop more than count_ bits; decode_symbol drops only after checking the entry
  // length against the bits available.
  void drop(int n) {
    buf_ >>= n;
    count_ -= n;
  }
  // Worked example: after the first 3 header bits, 4 bytes were loaded (count_ 32) and 29 bits
  // remain. 29 % 8 = 5 bits are dropped, leaving 3 whole bytes buffered.
  void align() { drop(count_ % 8); }

 private:
  // Refills only when short, and only while count_ <= 24, so the next byte is shifted by at most
  // 24 and still fits the 32-bit buffer.
  bool need(int n) {
    if (count_ < n) {
      while (count_ <= 24 && pos_ < in_.size()) {
        buf_ |= std::uint32_t(in_[pos_++]) << count_;
        count_ += 8;
      }
    }
    return count_ >= n;
  }

  Span in_;
  std::uint64_t pos_ = 0;
  std::uint32_t buf_ = 0;
  int count_ = 0;
};

// The default symbol 65535 with length 0 marks a slot that no code filled.
struct Entry {
  std::uint16_t symbol = 65535;
  std::uint8_t length = 0;
};

// The table is indexed directly by the next max_length bits as peek returns them, so it holds
// 2^max_length entries.
struct Huffman {
  int max_length = 0;
  std::vector<Entry> table;  // empty: a code without any symbol
};

// Canonical codes; an over-subscribed set lets later codes overwrite earlier entries, an
// incomplete one leaves entries empty.
std::optional<Huffman> build_huffman(std::span<const std::uint8_t> lengths, std::uint64_t& work) {
  // With no lengths at all the build fails, and the caller's block or stream fails with it.
  if (lengths.empty()) return std::nullopt;
  std::array<std::uint32_t, 16> count{};
  Huffman h;
  for (std::uint8_t l : lengths) {
    ++count[l];
    h.max_length = std::max<int>(h.max_length, l);
  }
  // All lengths zero gives an empty table; decode_symbol then fails on the first symbol it is
  // asked for.
  if (h.max_length == 0) return h;
  // Symbols of length 0 take no code, so they must not advance the canonical numbering.
  count[0] = 0;
  std::array<std::uint32_t, 16> next{};
  std::uint32_t code = 0;
  for (int len = 1; len <= 15; ++len) {
    // Worked example with the fixed literal lengths (24 of length 7, 152 of 8, 112 of 9):
    // next[7]=0, next[8]=(0+24)<<1=48, next[9]=(48+152)<<1=400.
    code = (code + count[len - 1]) << 1;
    next[len] = code;
  }
  const std::uint32_t size = 1u << h.max_length;
  h.table.assign(size, Entry{});
  for (std::size_t sym = 0; sym < lengths.size(); ++sym) {
    const int len = lengths[sym];
    if (len == 0) continue;
    const std::uint32_t c = next[len]++;
    std::uint32_t reversed = 0;
    // DEFLATE sends a code's most significant bit first, but peek puts the first bit read at bit
    // 0, so the code is reversed before indexing.
    for (int i = 0; i < len; ++i) reversed |= ((c >> i) & 1u) << (len - 1 - i);
    const std::uint32_t step = 1u << len;
    // Every index whose low len bits equal the reversed code gets the entry, size/step of them.
    // For example, a 7-bit code in a 512-entry table fills 4 slots. That count is what `work`
    // totals across the whole stream.
    work += size / step;
    if (work > kMaxTableWork) return std::nullopt;
    for (std::uint32_t i = reversed; i < size; i += step)
      h.table[i] = Entry{static_cast<std::uint16_t>(sym), static_cast<std::uint8_t>(len)};
  }
  return h;
}

// Fails on an empty table, on a slot no code filled (incomplete sets), and on a code longer than
// the bits left in the input.
bool decode_symbol(BitReader& in, const Huffman& h, std::uint32_t& symbol) {
  if (h.table.empty()) return false;
  int available = 0;
  const Entry e = h.table[in.peek(h.max_length, available)];
  if (e.length == 0 || e.length > available) return false;
  in.drop(e.length);
  symbol = e.symbol;
  return true;
}

// Indexed by symbol - 257. For example, symbol 265 gives base 11 with 1 extra bit, so a length of
// 11 or 12.
constexpr std::uint16_t kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Indexed by distance symbol 0..29. For example, symbol 4 gives base 5 with 1 extra bit, so a
// distance of 5 or 6.
constexpr std::uint16_t kDistBase[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                       33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                       1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes until end-of-block (256). Each literal is checked against the cap on its own, and each
// match is checked as a whole before copying. On false, `out` may hold part of the block;
// inflate_raw then discards everything.
bool inflate_block(BitReader& in, const Huffman& lit, const Huffman& dist, Bytes& out,
                   std::uint64_t cap) {
  while (true) {
    std::uint32_t sym = 0;
    if (!decode_symbol(in, lit, sym)) return false;
    if (sym < 256) {
      if (out.size() >= cap) return false;
      out.push_back(static_cast<std::uint8_t>(sym));
      continue;
    }
    if (sym == 256) return true;
    // Symbols 286 and 287 can be decoded with the fixed code but carry no length.
    if (sym > 285) return false;
    std::uint32_t extra = 0;
    if (!in.bits(kLengthExtra[sym - 257], extra)) return false;
    const std::uint64_t length = kLengthBase[sym - 257] + extra;
    std::uint32_t dsym = 0;
    // Distance symbols 30 and 31 exist in the fixed 5-bit code but have no base.
    if (!decode_symbol(in, dist, dsym) || dsym > 29) return false;
    if (!in.bits(kDistExtra[dsym], extra)) return false;
    const std::uint64_t distance = kDistBase[dsym] + extra;
    // There is no preset dictionary, so a distance must reach back only into output already
    // produced by this stream.
    if (distance > out.size() || out.size() + length > cap) return false;
    // One byte at a time: a copy may overlap its own output.
    for (std::uint64_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
  }
}

// Reads a dynamic block's header: how many literal and distance lengths follow, and the
// code-length code used to send them.
bool read_dynamic_tables(BitReader& in, Huffman& lit, Huffman& dist, std::uint64_t& work) {
  static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                              11, 4,  12, 3, 13, 2, 14, 1, 15};
  std::uint32_t hlit = 0, hdist = 0, hclen = 0;
  if (!in.bits(5, hlit) || !in.bits(5, hdist) || !in.bits(4, hclen)) return false;
  // For example, a raw 5-bit value of 29 gives 286 literal/length codes.
  hlit += 257;
  hdist += 1;
  hclen += 4;
  // Zero-initialised, so code-length symbols that the header does not send keep length 0.
  std::array<std::uint8_t, 19> cl{};
  for (std::uint32_t i = 0; i < hclen; ++i) {
    std::uint32_t v = 0;
    if (!in.bits(3, v)) return false;
    cl[kOrder[i]] = static_cast<std::uint8_t>(v);
  }
  const auto cl_code = build_huffman(cl, work);
  if (!cl_code) return false;
  std::vector<std::uint8_t> lengths;
  const std::size_t needed = hlit + hdist;
  // A repeat can run past hlit + hdist; only the first hlit + hdist lengths are split into the two
  // tables below, so the surplus is unused.
  while (lengths.size() < needed) {
    std::uint32_t sym = 0, extra = 0;
    if (!decode_symbol(in, *cl_code, sym)) return false;
    if (sym < 16) {
      lengths.push_back(static_cast<std::uint8_t>(sym));
    } else if (sym == 16) {
      // Symbol 16 repeats the previous length 3 to 6 times, so it needs at least one earlier
      // length.
      if (lengths.empty() || !in.bits(2, extra)) return false;
      lengths.insert(lengths.end(), 3 + extra, lengths.back());
    } else if (sym == 17) {
      if (!in.bits(3, extra)) return false;
      lengths.insert(lengths.end(), 3 + extra, 0);
    } else {
      if (!in.bits(7, extra)) return false;
      // Symbol 18 writes 11 to 138 zero lengths.
      lengths.insert(lengths.end(), 11 + extra, 0);
    }
  }
  const std::span<const std::uint8_t> all(lengths);
  // The same work counter is charged for all three tables of every block, so the table-work limit
  // covers the whole stream.
  auto l = build_huffman(all.first(hlit), work);
  auto d = build_huffman(all.subspan(hlit, hdist), work);
  if (!l || !d) return false;
  lit = std::move(*l);
  dist = std::move(*d);
  return true;
}

}  // namespace

// Decodes blocks until one has the final bit set. The fixed tables are built at most once per
// call, and the table-work total is kept for the whole stream. Any failure discards all output.
std::optional<Bytes> inflate_raw(Span stream, std::uint64_t cap) {
  BitReader in(stream);
  Bytes out;
  std::uint64_t work = 0;
  std::optional<Huffman> fixed_lit, fixed_dist;
  while (true) {
    std::uint32_t final_block = 0, type = 0;
    if (!in.bits(1, final_block) || !in.bits(2, type)) return std::nullopt;
    if (type == 0) {
      // A stored block starts on a byte boundary. LEN must be followed by its one's complement,
      // for example 0x0005 then 0xFFFA.
      in.align();
      std::uint32_t len = 0, nlen = 0;
      if (!in.bits(16, len) || !in.bits(16, nlen) || nlen != (~len & 0xFFFFu)) return std::nullopt;
      if (out.size() + len > cap) return std::nullopt;
      for (std::uint32_t i = 0; i < len; ++i) {
        std::uint32_t byte = 0;
        // Bytes are taken through the bit reader because its buffer may already hold bytes past
        // the alignment point.
        if (!in.bits(8, byte)) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(byte));
      }
    } else if (type == 1) {
      if (!fixed_lit) {
        std::array<std::uint8_t, 288> l{};
        // Fixed literal lengths: 0–143 use 8 bits, 144–255 use 9, 256–279 use 7, and 280–287 use
        // 8.
        for (std::size_t i = 0; i < l.size(); ++i) l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        std::array<std::uint8_t, 32> d{};
        d.fill(5);
        fixed_lit = build_huffman(l, work);
        fixed_dist = build_huffman(d, work);
      }
      if (!inflate_block(in, *fixed_lit, *fixed_dist, out, cap)) return std::nullopt;
    } else if (type == 2) {
      Huffman lit, dist;
      if (!read_dynamic_tables(in, lit, dist, work) || !inflate_block(in, lit, dist, out, cap))
        return std::nullopt;
    } else {
      // Block type 3 has no meaning in DEFLATE, so the stream fails.
      return std::nullopt;
    }
    // Anything after the final block is ignored.
    if (final_block) return out;
  }
}

// 18 bytes is the smallest member: a 10-byte header, the DEFLATE data and an 8-byte trailer. The
// magic bytes are 1F 8B and method 8 means DEFLATE.
std::optional<Bytes> gunzip(Span member) {
  const std::uint64_t n = member.size();
  if (n < 18 || member[0] != 0x1F || member[1] != 0x8B || member[2] != 0x08) return std::nullopt;
  const std::uint8_t flags = member[3];
  std::uint64_t pos = 10;
  // FEXTRA: the two-byte little-endian length at bytes 10–11 is followed by that many bytes, so
  // the data starts at 12 + length.
  if (flags & 0x04) pos = 12 + std::uint64_t(*get_u16le(member, 10));
  // FNAME (0x08) and FCOMMENT (0x10) are zero-terminated strings; each is skipped along with its
  // NUL.
  for (const std::uint8_t text_flag : {0x08, 0x10}) {
    if (!(flags & text_flag)) continue;
    while (pos < n && member[pos] != 0) ++pos;
    ++pos;
  }
  // FHCRC is a two-byte header checksum; it is skipped unread.
  if (flags & 0x02) pos += 2;
  // The eight trailer bytes (CRC-32 and size) are cut from the stream handed to the inflater and
  // are not read.
  if (pos + 8 > n) return std::nullopt;
  const std::uint64_t cap = std::min(kMaxOutput, read_budget::remaining());
  auto out = inflate_raw(member.subspan(pos, n - 8 - pos), cap);
  // When the budget, not 16 MiB, set the cap, a failed inflate is noted as bytes short, whatever
  // stopped it.
  if (!out && cap < kMaxOutput) read_budget::note_bytes_short();
  // Only a fully decoded result is charged. If the charge is refused, the output is dropped.
  if (!out || !read_budget::charge(out->size())) return std::nullopt;
  return out;
}

}  // namespace metaweft::metadata::google_hdrp
