#pragma once
// Builds small TIFF/EXIF blocks for reader tests: directories are appended with their
// out-of-line values right after them, so any layout (loops included) can be made.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mwtest {

using Bytes = std::vector<std::uint8_t>;

struct Entry {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  Bytes data;  // value bytes in the block's byte order (<= 4 bytes go inline)
};

class TiffBuilder {
 public:
  explicit TiffBuilder(bool big_endian = false, std::string_view mark = {}) : be_(big_endian) {
    buf_ = big_endian ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
    put32_at(4, 8);
    buf_.resize(8);
    for (char c : mark) buf_.push_back(static_cast<std::uint8_t>(c));
    if (!mark.empty()) put32_at(4, static_cast<std::uint32_t>(buf_.size()));
  }

  bool big_endian() const { return be_; }
  Bytes& bytes() { return buf_; }
  std::uint32_t size() const { return static_cast<std::uint32_t>(buf_.size()); }

  void set_ifd0(std::uint32_t off) { put32_at(4, off); }

  // Appends raw bytes; returns their offset.
  std::uint32_t blob(const Bytes& b) {
    const auto off = size();
    buf_.insert(buf_.end(), b.begin(), b.end());
    return off;
  }

  // Appends a directory; returns its offset. The next link is 0 until link() sets it.
  std::uint32_t ifd(const std::vector<Entry>& entries, std::uint32_t next = 0) {
    const auto off = size();
    const std::size_t data_at = off + 2 + 12 * entries.size() + 4;
    Bytes dir;
    Bytes data;
    append16(dir, static_cast<std::uint16_t>(entries.size()));
    for (const auto& e : entries) {
      append16(dir, e.tag);
      append16(dir, e.type);
      append32(dir, e.count);
      if (e.data.size() <= 4) {
        Bytes v = e.data;
        v.resize(4, 0);
        dir.insert(dir.end(), v.begin(), v.end());
      } else {
        append32(dir, static_cast<std::uint32_t>(data_at + data.size()));
        data.insert(data.end(), e.data.begin(), e.data.end());
        if (data.size() % 2) data.push_back(0);
      }
    }
    append32(dir, next);
    buf_.insert(buf_.end(), dir.begin(), dir.end());
    buf_.insert(buf_.end(), data.begin(), data.end());
    counts_.emplace_back(off, entries.size());
    return off;
  }

  void link(std::uint32_t ifd_off, std::uint32_t next) {
    for (auto [o, n] : counts_)
      if (o == ifd_off) put32_at(o + 2 + 12 * n, next);
  }

  // Value helpers in this block's byte order.
  Bytes u16(std::initializer_list<std::uint16_t> v) const {
    Bytes b;
    for (auto x : v) append16(b, x);
    return b;
  }
  Bytes u32(std::initializer_list<std::uint32_t> v) const {
    Bytes b;
    for (auto x : v) append32(b, x);
    return b;
  }
  Bytes u32v(const std::vector<std::uint32_t>& v) const {
    Bytes b;
    for (auto x : v) append32(b, x);
    return b;
  }
  Bytes rat(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> v) const {
    Bytes b;
    for (auto [n, d] : v) {
      append32(b, n);
      append32(b, d);
    }
    return b;
  }
  static Bytes ascii(std::string_view s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
  }

  Entry short1(std::uint16_t tag, std::uint16_t v) const { return {tag, 3, 1, u16({v})}; }
  Entry long1(std::uint16_t tag, std::uint32_t v) const { return {tag, 4, 1, u32({v})}; }
  Entry text(std::uint16_t tag, std::string_view s) const {
    auto b = ascii(s);
    return {tag, 2, static_cast<std::uint32_t>(b.size()), b};
  }
  Entry rational(std::uint16_t tag, std::uint32_t n, std::uint32_t d) const {
    return {tag, 5, 1, rat({{n, d}})};
  }
  Entry undefined(std::uint16_t tag, const Bytes& b) const {
    return {tag, 7, static_cast<std::uint32_t>(b.size()), b};
  }

 private:
  void append16(Bytes& b, std::uint16_t x) const {
    if (be_) { b.push_back(x >> 8); b.push_back(x & 0xFF); }
    else { b.push_back(x & 0xFF); b.push_back(x >> 8); }
  }
  void append32(Bytes& b, std::uint32_t x) const {
    if (be_) { append16(b, x >> 16); append16(b, x & 0xFFFF); }
    else { append16(b, x & 0xFFFF); append16(b, x >> 16); }
  }
  void put32_at(std::size_t at, std::uint32_t x) {
    Bytes b;
    append32(b, x);
    if (buf_.size() < at + 4) buf_.resize(at + 4);
    std::copy(b.begin(), b.end(), buf_.begin() + at);
  }

  bool be_;
  Bytes buf_;
  std::vector<std::pair<std::uint32_t, std::size_t>> counts_;
};

// A JPEG whose only segment is an EXIF block with Make, Model (when not empty) and a maker
// note. The ExifIFD comes first, at offset 8, and the note is its only out-of-line value, so
// the note starts at kMakerNoteAt of the TIFF block.
inline constexpr std::uint32_t kMakerNoteAt = 26;
inline Bytes jpeg_with_maker_note(std::string_view make, std::string_view model, const Bytes& note,
                                  bool big_endian) {
  TiffBuilder tb(big_endian);
  const auto exif = tb.ifd({tb.undefined(0x927C, note)});
  std::vector<Entry> ifd0{tb.text(0x010F, make)};
  if (!model.empty()) ifd0.push_back(tb.text(0x0110, model));
  ifd0.push_back(tb.long1(0x8769, exif));
  tb.set_ifd0(tb.ifd(ifd0));
  Bytes app1{'E', 'x', 'i', 'f', 0, 0};
  app1.insert(app1.end(), tb.bytes().begin(), tb.bytes().end());
  const std::size_t len = app1.size() + 2;
  Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE1, std::uint8_t(len >> 8), std::uint8_t(len)};
  jpeg.insert(jpeg.end(), app1.begin(), app1.end());
  jpeg.push_back(0xFF);
  jpeg.push_back(0xD9);
  return jpeg;
}

// A complete APP1 segment (marker and length included) holding an EXIF block with Make and Model.
inline Bytes exif_segment(std::string_view make, std::string_view model, bool big_endian) {
  TiffBuilder tb(big_endian);
  tb.set_ifd0(tb.ifd({tb.text(0x010F, make), tb.text(0x0110, model)}));
  Bytes seg{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  seg.insert(seg.end(), tb.bytes().begin(), tb.bytes().end());
  seg[2] = std::uint8_t((seg.size() - 2) >> 8);
  seg[3] = std::uint8_t(seg.size() - 2);
  return seg;
}

}  // namespace mwtest
