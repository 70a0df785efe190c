// BZZ: a Burrows-Wheeler block, move-to-front coded, under the ZP adaptive binary coder.

#include "formats/bzz.hpp"

#include <algorithm>
#include <array>

#include "base/read_budget.hpp"
#include "formats/bzz_table.hpp"

namespace metaweft::formats::bzz {

namespace {

// Blocks larger than 4096 * 1024 bytes are rejected before any buffer is allocated.
constexpr std::uint32_t kMaxBlock = 4096 * 1024;
// Past the input the coder reads 0xFF; needing more than this many means a truncated stream.
constexpr int kFillAllowance = 24;

// Adaptive binary arithmetic decoder. a_ is the interval value and code_ is a 16-bit window on the
// input. buffer_ and bits_ hold bits not yet shifted into code_. Each of the 300 ctx_ bytes is a
// state index into kZpTable, and every decoded bit comes from decide() or raw().
class Zp {
 public:
  explicit Zp(std::span<const std::uint8_t> in) : in_(in) {
    // ones_[x] counts the leading one bits of x. For example, 0xE5 (11100101) gives 3 and 0xFF
    // gives 8.
    for (int x = 0; x < 256; ++x) {
      int n = 0;
      while (n < 8 && (x & (0x80 >> n))) ++n;
      ones_[x] = static_cast<std::uint8_t>(n);
    }
    // The first two input bytes form the starting code, and a one-byte input is padded with 0xFF.
    // in[0] is read unconditionally, so the input must not be empty.
    code_ = std::uint32_t(in[0]) << 8 | (in.size() > 1 ? in[1] : 0xFF);
    pos_ = in.size() > 1 ? 2 : 1;
    fence_ = std::min<std::uint32_t>(code_, 0x7FFF);
  }

  bool failed() const { return failed_; }

  // One decision with context k; the common case adapts nothing and reads nothing.
  int decide(std::size_t k) {
    // The low bit of state s is the more likely bit value. While a_ plus that state's p stays at
    // or below fence_ (the smaller of code_ and 0x7FFF), the likely value is returned with no
    // renormalisation.
    const std::uint8_t s = ctx_[k];
    const std::uint32_t z = a_ + kZpTable[s].p;
    if (z <= fence_) {
      a_ = z;
      return s & 1;
    }
    return decode_sub(k, z);
  }

  // This is a decision with a fixed split at 0x8000 + a_/2 and no context state. decode() uses it
  // for the 24 size bits and the frequency-shift bits.
  int raw() {
    const std::uint32_t z = 0x8000 + (a_ >> 1);
    if (z <= fence_) {
      a_ = z;
      return 0;
    }
    // When supply() fails, 0 is returned and failed_ is set, so callers must check failed() after
    // each step.
    if (!supply()) return 0;
    if (code_ < z) {
      // The less likely branch moves a_ and code_ by the same 0x10000 - z. It then shifts out as
      // many bits as a_ has leading ones.
      a_ = a_ + 0x10000 - z;
      code_ = (code_ + 0x10000 - z) & 0xFFFF;
      renormalise(lps_shift(a_));
      return 1;
    }
    a_ = z;
    renormalise(1);
    return 0;
  }

 private:
  int decode_sub(std::size_t k, std::uint32_t z) {
    if (!supply()) return 0;
    // z is capped at 0x6000 + (z + a_)/4 before the comparison.
    const std::uint32_t d = 0x6000 + ((z + a_) >> 2);
    if (z > d) z = d;
    const std::uint8_t s = ctx_[k];
    const int b = s & 1;
    if (code_ < z) {
      a_ = a_ + 0x10000 - z;
      code_ = (code_ + 0x10000 - z) & 0xFFFF;
      // A less likely outcome always moves the context to its dn state.
      ctx_[k] = kZpTable[s].dn;
      renormalise(lps_shift(a_));
      return 1 - b;
    }
    // A likely outcome moves the context to its up state only when a_ had reached the state's
    // threshold m.
    if (a_ >= kZpTable[s].m) ctx_[k] = kZpTable[s].up;
    a_ = z;
    renormalise(1);
    return b;
  }

  // Keeps more than 24 unread bits in the buffer whenever fewer than 16 are left.
  bool supply() {
    // Refilling happens only below 16 buffered bits, and then byte by byte until more than 24 are
    // held. buffer_ keeps only its low 32 bits, which is enough since bits_ never exceeds 32.
    if (bits_ >= 16) return true;
    while (bits_ <= 24) {
      std::uint8_t byte = 0xFF;
      if (pos_ < in_.size()) {
        byte = in_[pos_++];
      } else if (--fill_ < 1) {
        failed_ = true;
        return false;
      }
      buffer_ = buffer_ << 8 | byte;
      bits_ += 8;
    }
    return true;
  }

  std::uint32_t lps_shift(std::uint32_t x) const {
    // For a_ = 0xF234, the top byte 0xF2 has 4 leading ones, so the shift is 4. For a_ = 0xFF80,
    // the result is 8 + 1 = 9.
    return x >= 0xFF00 ? ones_[x & 0xFF] + 8u : ones_[(x >> 8) & 0xFF];
  }

  // s <= 16 and bits_ >= 16 here: supply() ran on this path.
  void renormalise(std::uint32_t s) {
    bits_ -= static_cast<int>(s);
    a_ = (a_ << s) & 0xFFFF;
    // The s bits just below bits_ in buffer_ enter code_ from the right. Both windows are masked
    // back to 16 bits.
    code_ = ((code_ << s) & 0xFFFF) | ((buffer_ >> bits_) & ((1u << s) - 1));
    fence_ = std::min<std::uint32_t>(code_, 0x7FFF);
  }

  std::span<const std::uint8_t> in_;
  std::size_t pos_;
  std::uint32_t a_ = 0, code_ = 0, fence_ = 0, buffer_ = 0;
  int bits_ = 0;
  // Starting at 25, exactly 24 padding bytes of 0xFF are granted past the input. The 25th request
  // finds --fill_ equal to 0 and fails.
  int fill_ = kFillAllowance + 1;
  bool failed_ = false;
  std::array<std::uint8_t, 300> ctx_{};
  std::array<std::uint8_t, 256> ones_{};
};

// A b-bit number whose bits use the contexts after context d, most significant first.
int decode_bits(Zp& zp, std::size_t d, int b) {
  // This is a walk down a binary tree: n starts at 1, and each decision doubles it and adds the
  // bit, using contexts d+1 .. d+2^b-1. For example, with b=2 the walk uses context d+1, then d+2
  // or d+3, and returns n - 4 in 0..3.
  int n = 1;
  while (n < (1 << b)) n = 2 * n + zp.decide(d + static_cast<std::size_t>(n));
  return n - (1 << b);
}

// The move-to-front rank of the next symbol, or 256 for the block's marker.
int decode_rank(Zp& zp, int previous) {
  // The previous rank, capped at 2, selects one of three contexts for the rank-0 and rank-1 flags.
  // decode() starts previous at 3 and sets it to 256 after the marker, so both also select context
  // 2.
  const std::size_t c = static_cast<std::size_t>(std::min(previous, 2));
  if (zp.decide(c)) return 0;
  if (zp.decide(3 + c)) return 1;
  // Ranks 2^j .. 2^(j+1) - 1: a flag at context d, then j bits.
  std::size_t d = 6;
  // The flag contexts are at 6, 8, 12, ..., 132, and each level's tree uses the 2^j - 1 contexts
  // after its flag. The highest index is 132 + 127 = 259, below the 300 states. Level 7 yields
  // ranks 128..255.
  for (int j = 1; j <= 7; ++j) {
    if (zp.decide(d)) return (1 << j) + decode_bits(zp, d, j);
    d += std::size_t(1) << j;
  }
  return 256;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decode(std::span<const std::uint8_t> data) {
  // An empty input is refused here because the Zp constructor reads the first byte
  // unconditionally.
  if (data.empty()) return std::nullopt;
  Zp zp(data);
  std::uint32_t n = 1;
  // Starting n at 1 makes n equal to 2^24 + size after 24 bits, most significant first. For
  // example, the bits ...0101 give size 5.
  for (int i = 0; i < 24; ++i) {
    n = 2 * n + static_cast<std::uint32_t>(zp.raw());
    if (zp.failed()) return std::nullopt;
  }
  const std::uint32_t size = n - (1u << 24);
  if (size == 0) return std::vector<std::uint8_t>{};
  if (size > kMaxBlock) return std::nullopt;
  // Zero, one or two raw bits choose fshift: 0 gives 0, 10 gives 1 and 11 gives 2. Each symbol
  // then adds fadd >> fshift to fadd, so a smaller shift grows recent weights faster.
  int fshift = 0;
  if (zp.raw()) {
    fshift = 1;
    if (zp.raw()) fshift = 2;
  }
  if (zp.failed()) return std::nullopt;

  // Symbols, sort entries and output.
  if (!read_budget::charge(std::uint64_t(size) * 6)) return std::nullopt;
  std::vector<std::uint8_t> symbols(size);
  std::array<std::uint8_t, 256> mtf;
  for (int i = 0; i < 256; ++i) mtf[i] = static_cast<std::uint8_t>(i);
  std::array<std::uint32_t, 4> freq{};
  std::uint32_t fadd = 4;
  int previous = 3;
  std::optional<std::uint32_t> marker;
  for (std::uint32_t i = 0; i < size; ++i) {
    const int r = decode_rank(zp, previous);
    // The marker is the end-of-block row of the sort. Its slot holds a placeholder 0, it adds no
    // move-to-front update, and previous=256 selects context 2 next.
    if (r == 256) {
      symbols[i] = 0;
      marker = i;
      previous = 256;
      if (zp.failed()) return std::nullopt;
      continue;
    }
    const std::uint8_t c = mtf[static_cast<std::size_t>(r)];
    symbols[i] = c;
    previous = r;
    if (zp.failed()) return std::nullopt;
    fadd += fadd >> fshift;
    // Once fadd passes 2^28, fadd and all four weights are divided by 2^24 so that the 32-bit sums
    // cannot overflow.
    if (fadd > 0x10000000) {
      fadd >>= 24;
      for (auto& f : freq) f >>= 24;
    }
    std::uint32_t fc = fadd;
    // Only the first four positions carry weights. A symbol at rank 10 is shifted down to position
    // 3 unconditionally. It then climbs past each of the first three entries whose weight is at
    // most its own weight fc, and takes that weight.
    if (r < 4) fc += freq[static_cast<std::size_t>(r)];
    std::size_t k = static_cast<std::size_t>(r);
    for (; k >= 4; --k) mtf[k] = mtf[k - 1];
    for (; k > 0 && fc >= freq[k - 1]; --k) {
      mtf[k] = mtf[k - 1];
      freq[k] = freq[k - 1];
    }
    mtf[k] = c;
    freq[k] = fc;
  }
  // The block must contain a marker that is not at position 0.
  if (!marker || *marker == 0 || *marker >= size) return std::nullopt;

  // Inverse Burrows-Wheeler sort.
  std::vector<std::uint32_t> sort(size);
  std::array<std::uint32_t, 256> count{};
  for (std::uint32_t i = 0; i < size; ++i) {
    if (i == *marker) continue;
    const std::uint8_t c = symbols[i];
    // Each entry packs the symbol into the top 8 bits and the symbol's occurrence count so far
    // into the low 24. Since size is at most 2^22, the mask never drops bits.
    sort[i] = std::uint32_t(c) << 24 | (count[c] & 0xFFFFFF);
    ++count[c];
  }
  sort[*marker] = 0;
  std::uint32_t last = 1;
  // Counts become starting rows. Row 0 belongs to the marker, so they begin at 1. For example,
  // counts a:2 and b:1 give a→1 and b→3.
  for (auto& cnt : count) {
    const std::uint32_t t = cnt;
    cnt = last;
    last += t;
  }
  std::vector<std::uint8_t> out(size - 1);
  std::uint32_t j = 0;
  // This walks the last-to-first mapping from row 0 and fills the output from its end. The result
  // has size - 1 bytes because the marker is not a byte.
  for (std::uint32_t k = size - 1; k-- > 0;) {
    const std::uint32_t e = sort[j];
    out[k] = static_cast<std::uint8_t>(e >> 24);
    j = count[e >> 24] + (e & 0xFFFFFF);
  }
  // A consistent block brings the walk back to the marker row. Any other final row rejects the
  // block.
  if (j != *marker) return std::nullopt;
  return out;
}

}  // namespace metaweft::formats::bzz
