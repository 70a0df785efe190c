#pragma once
// Range-checked reading of untrusted bytes. Every offset and length is checked in 64 bits
// before use; a read past the end yields 0 (or an empty span) and sets a sticky flag, so a
// parser can read a whole record and check once.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace metaweft {

enum class Endian : std::uint8_t { Little, Big };

using ByteSpan = std::span<const std::uint8_t>;

// Is [off, off + len) inside a block of `size` bytes? No wrap-around.
constexpr bool in_range(std::uint64_t size, std::uint64_t off, std::uint64_t len) {
  return off <= size && len <= size - off;
}

// Checked sub-span; nullopt when out of range.
inline std::optional<ByteSpan> sub_span(ByteSpan d, std::uint64_t off, std::uint64_t len) {
  if (!in_range(d.size(), off, len)) return std::nullopt;
  return d.subspan(static_cast<std::size_t>(off), static_cast<std::size_t>(len));
}

// Checked fixed-position reads; nullopt when out of range.
inline std::optional<std::uint8_t> get_u8(ByteSpan d, std::uint64_t off) {
  if (!in_range(d.size(), off, 1)) return std::nullopt;
  return d[off];
}
inline std::optional<std::uint16_t> get_u16(ByteSpan d, std::uint64_t off, Endian e) {
  if (!in_range(d.size(), off, 2)) return std::nullopt;
  const auto* p = d.data() + off;
  return e == Endian::Little ? std::uint16_t(p[0] | (p[1] << 8)) : std::uint16_t((p[0] << 8) | p[1]);
}
inline std::optional<std::uint32_t> get_u32(ByteSpan d, std::uint64_t off, Endian e) {
  if (!in_range(d.size(), off, 4)) return std::nullopt;
  const auto* p = d.data() + off;
  if (e == Endian::Little)
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}
inline std::optional<std::uint64_t> get_u64(ByteSpan d, std::uint64_t off, Endian e) {
  auto a = get_u32(d, off, e);
  auto b = get_u32(d, off + 4, e);
  if (!a || !b || off > UINT64_MAX - 4) return std::nullopt;
  return e == Endian::Little ? (std::uint64_t(*b) << 32) | *a : (std::uint64_t(*a) << 32) | *b;
}
inline std::optional<std::uint16_t> get_u16be(ByteSpan d, std::uint64_t off) { return get_u16(d, off, Endian::Big); }
inline std::optional<std::uint16_t> get_u16le(ByteSpan d, std::uint64_t off) { return get_u16(d, off, Endian::Little); }
inline std::optional<std::uint32_t> get_u32be(ByteSpan d, std::uint64_t off) { return get_u32(d, off, Endian::Big); }
inline std::optional<std::uint32_t> get_u32le(ByteSpan d, std::uint64_t off) { return get_u32(d, off, Endian::Little); }

// Does the block hold `sig` at `off`?
inline bool has_bytes_at(ByteSpan d, std::uint64_t off, std::string_view sig) {
  return in_range(d.size(), off, sig.size()) &&
         (sig.empty() || std::memcmp(d.data() + off, sig.data(), sig.size()) == 0);
}

// A cursor over a block with a sticky error flag.
class ByteReader {
 public:
  explicit ByteReader(ByteSpan data, Endian e = Endian::Big) : d_(data), endian_(e) {}

  std::size_t pos() const { return pos_; }
  std::size_t size() const { return d_.size(); }
  std::size_t remaining() const { return pos_ <= d_.size() ? d_.size() - pos_ : 0; }
  bool ok() const { return ok_; }
  bool at_end() const { return pos_ >= d_.size(); }
  Endian endian() const { return endian_; }
  void set_endian(Endian e) { endian_ = e; }
  ByteSpan data() const { return d_; }

  // Moves to an absolute offset; past the end marks the reader bad.
  bool seek(std::uint64_t off) {
    if (off > d_.size()) { ok_ = false; return false; }
    pos_ = static_cast<std::size_t>(off);
    return true;
  }
  bool skip(std::uint64_t n) {
    if (!in_range(d_.size(), pos_, n)) { ok_ = false; pos_ = d_.size(); return false; }
    pos_ += static_cast<std::size_t>(n);
    return true;
  }

  std::uint8_t u8() { auto v = get_u8(d_, pos_); return take(v, 1); }
  std::uint16_t u16() { auto v = get_u16(d_, pos_, endian_); return take(v, 2); }
  std::uint32_t u32() { auto v = get_u32(d_, pos_, endian_); return take(v, 4); }
  std::uint64_t u64() { auto v = get_u64(d_, pos_, endian_); return take(v, 8); }
  std::uint16_t u16be() { auto v = get_u16(d_, pos_, Endian::Big); return take(v, 2); }
  std::uint16_t u16le() { auto v = get_u16(d_, pos_, Endian::Little); return take(v, 2); }
  std::uint32_t u32be() { auto v = get_u32(d_, pos_, Endian::Big); return take(v, 4); }
  std::uint32_t u32le() { auto v = get_u32(d_, pos_, Endian::Little); return take(v, 4); }
  std::uint64_t u64be() { auto v = get_u64(d_, pos_, Endian::Big); return take(v, 8); }
  std::uint64_t u64le() { auto v = get_u64(d_, pos_, Endian::Little); return take(v, 8); }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  float f32() { std::uint32_t b = u32(); float f; std::memcpy(&f, &b, 4); return f; }
  double f64() { std::uint64_t b = u64(); double f; std::memcpy(&f, &b, 8); return f; }

  // The next n bytes (empty and bad when fewer remain).
  ByteSpan bytes(std::uint64_t n) {
    auto s = sub_span(d_, pos_, n);
    if (!s) { ok_ = false; pos_ = d_.size(); return {}; }
    pos_ += static_cast<std::size_t>(n);
    return *s;
  }
  std::string_view chars(std::uint64_t n) {
    auto s = bytes(n);
    return {reinterpret_cast<const char*>(s.data()), s.size()};
  }

 private:
  template <class T>
  T take(const std::optional<T>& v, std::size_t n) {
    if (!v) { ok_ = false; pos_ = d_.size(); return T{}; }
    pos_ += n;
    return *v;
  }

  ByteSpan d_;
  std::size_t pos_ = 0;
  Endian endian_;
  bool ok_ = true;
};

inline std::string_view as_chars(ByteSpan s) {
  return {reinterpret_cast<const char*>(s.data()), s.size()};
}
inline ByteSpan as_bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace metaweft
