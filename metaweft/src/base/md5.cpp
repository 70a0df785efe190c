/*
 * Computes MD5 digests of a whole byte span in one call. Full 64-byte blocks go straight through
 * the compression step, and the last partial block is padded in a local buffer of one or two
 * blocks. The four 32-bit state words, written little-endian, give the 16-byte digest and its
 * lowercase hex form.
 */
#include "base/md5.hpp"

#include <cstring>

namespace metaweft::md5 {
namespace {

constexpr std::uint32_t K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr std::uint32_t S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

inline std::uint32_t rotl(std::uint32_t x, std::uint32_t c) { return (x << c) | (x >> (32 - c)); }

// Reads 16 little-endian message words, runs four rounds of 16 steps, each round with its own
// mixing function and message word order, then adds the result into the state.
void block(std::uint32_t st[4], const std::uint8_t* p) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i)
    m[i] = std::uint32_t(p[i * 4]) | (std::uint32_t(p[i * 4 + 1]) << 8) |
           (std::uint32_t(p[i * 4 + 2]) << 16) | (std::uint32_t(p[i * 4 + 3]) << 24);
  std::uint32_t a = st[0], b = st[1], c = st[2], d = st[3];
  for (std::uint32_t i = 0; i < 64; ++i) {
    std::uint32_t f, g;
    if (i < 16) { f = (b & c) | (~b & d); g = i; }
    else if (i < 32) { f = (d & b) | (~d & c); g = (5 * i + 1) % 16; }
    else if (i < 48) { f = b ^ c ^ d; g = (3 * i + 5) % 16; }
    else { f = c ^ (b | ~d); g = (7 * i) % 16; }
    f = f + a + K[i] + m[g];
    // The working words rotate each step, so after 64 steps each one has taken every position.
    a = d; d = c; c = b;
    b = b + rotl(f, S[i]);
  }
  st[0] += a; st[1] += b; st[2] += c; st[3] += d;
}

}  // namespace

std::array<std::uint8_t, 16> md5(std::span<const std::uint8_t> data) {
  std::uint32_t st[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::size_t n = data.size();
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) block(st, data.data() + i);
  // Padding appends 0x80, zeros, then the bit length little-endian in the last 8 bytes. A 55-byte
  // rest fits one block (0x80 at 55, length at 56); a 56-byte rest needs two, as the length would
  // not fit. Empty input gives one block starting with 0x80.
  std::uint8_t tail[128] = {};
  std::size_t rem = n - i;
  if (rem) std::memcpy(tail, data.data() + i, rem);
  tail[rem] = 0x80;
  std::size_t tl = rem < 56 ? 64 : 128;
  std::uint64_t bits = std::uint64_t(n) * 8;
  for (int k = 0; k < 8; ++k) tail[tl - 8 + k] = std::uint8_t(bits >> (8 * k));
  block(st, tail);
  if (tl == 128) block(st, tail + 64);
  std::array<std::uint8_t, 16> out{};
  for (int w = 0; w < 4; ++w)
    for (int k = 0; k < 4; ++k) out[w * 4 + k] = std::uint8_t(st[w] >> (8 * k));
  return out;
}

std::string md5_hex(std::span<const std::uint8_t> data) {
  static const char* hex = "0123456789abcdef";
  auto d = md5(data);
  std::string s;
  s.reserve(32);
  // High nibble first, so byte 0x0f becomes "0f"; the result is always 32 characters.
  for (auto b : d) { s.push_back(hex[b >> 4]); s.push_back(hex[b & 15]); }
  return s;
}

}  // namespace metaweft::md5
