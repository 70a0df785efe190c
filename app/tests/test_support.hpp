/*
 * Provides the shared fixtures the application tests build on: a temporary folder that removes
 * itself, whole-file byte reading and writing, shell helpers that run real encoders, a generated
 * PPM turned into a JPEG by cjpeg, and a builder that lays out big-endian TIFF blocks for EXIF. A
 * test usually makes a TempDir, writes a JPEG with cjpeg, builds a TIFF block with ExifBuilder,
 * wraps it with exif_app1 and inserts it with splice_segment. cjpeg always writes the same two
 * file names inside the folder, so tests that list the folder remove them afterwards.
 */
#pragma once
// Fixtures for the application tests: temporary folders, real encoders, hand-built EXIF blocks.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corpus.hpp"

namespace snapmender_test {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

inline fs::path make_temp_dir() {
  std::string tmpl = (fs::temp_directory_path() / "snapmender-app-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder, which is why the
  // template is kept in a mutable string.
  char* made = ::mkdtemp(tmpl.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  return fs::path(made);
}

struct TempDir {
  fs::path path = make_temp_dir();
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing inside a destructor.
    fs::remove_all(path, ec);
  }
  // Joins a name onto the folder and returns a string, so `dir / "a.jpg"` can be passed straight
  // to functions that take std::string.
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

inline Bytes read_all(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void write_all(const std::string& p, const Bytes& b) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Returns std::system's raw status: 0 means the command ran and exited with 0, and any other value
// is treated as a failure.
inline int sh(const std::string& cmd) { return std::system(cmd.c_str()); }

// Standard output and error of a shell command.
inline std::string capture(const std::string& cmd) {
  std::string out;
  // Standard error is merged into the pipe. If popen fails, the result is an empty string.
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

// A binary PPM with a simple gradient, so encoders have something to chew on.
inline Bytes make_ppm(int w, int h) {
  std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  Bytes out(header.begin(), header.end());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Red runs from 0 to 255 across the width; for w=16, x=15 gives 15*255/15=255. std::max
      // keeps a one-pixel width from dividing by zero.
      out.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1)));
      out.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1)));
      out.push_back(static_cast<std::uint8_t>((x + y) & 0xFF));
    }
  return out;
}

// A JPEG made by cjpeg from a generated PPM.
inline Bytes cjpeg(const TempDir& dir, int w, int h, int quality = 90) {
  std::string ppm = dir / "src.ppm", jpg = dir / "cjpeg-out.jpg";
  write_all(ppm, make_ppm(w, h));
  if (sh("cjpeg -quality " + std::to_string(quality) + " -outfile '" + jpg + "' '" + ppm + "'") != 0)
    throw std::runtime_error("cjpeg failed");
  return read_all(jpg);
}

// Big-endian TIFF structure builder for EXIF blocks.
class ExifBuilder {
 public:
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count;
    Bytes data;  // big-endian payload
  };
  using Ifd = std::vector<Entry>;

  static Entry ascii(std::uint16_t tag, const std::string& s) {
    Bytes d(s.begin(), s.end());
    d.push_back(0);
    // The count includes the terminating NUL, so "abc" gives a count of 4.
    return {tag, 2, static_cast<std::uint32_t>(d.size()), d};
  }
  static Entry short_(std::uint16_t tag, std::uint16_t v) { return {tag, 3, 1, {std::uint8_t(v >> 8), std::uint8_t(v)}}; }
  // Each pair is numerator then denominator, 8 bytes in all. The count is the number of pairs, so
  // three pairs need 24 bytes placed out of line.
  static Entry rationals(std::uint16_t tag, std::vector<std::pair<std::uint32_t, std::uint32_t>> v,
                         std::uint16_t type = 5) {
    Bytes d;
    for (auto [n, den] : v) {
      put32(d, n);
      put32(d, den);
    }
    return {tag, type, static_cast<std::uint32_t>(v.size()), d};
  }

  // "Exif\0\0" not included: the TIFF block only.
  static Bytes build(Ifd ifd0, Ifd exif, Ifd gps) {
    // Layout: header, IFD0, Exif IFD, GPS IFD, then the out-of-line data.
    if (!exif.empty()) ifd0.push_back({0x8769, 4, 1, {0, 0, 0, 0}});
    if (!gps.empty()) ifd0.push_back({0x8825, 4, 1, {0, 0, 0, 0}});
    // TIFF readers expect entries in ascending tag order; sorting after the pointer entries are
    // added puts them in their proper places.
    auto sort = [](Ifd& i) { std::sort(i.begin(), i.end(), [](auto& a, auto& b) { return a.tag < b.tag; }); };
    sort(ifd0);
    sort(exif);
    sort(gps);
    // An IFD is a 2-byte count, 12 bytes per entry and a 4-byte next-IFD offset. An empty IFD
    // takes no space and is never written.
    auto ifd_size = [](const Ifd& i) { return i.empty() ? 0u : static_cast<std::uint32_t>(2 + 12 * i.size() + 4); };
    // Example: an IFD0 with two entries plus the Exif pointer has 3 entries, so it takes 2+36+4=42
    // bytes and the Exif IFD starts at 8+42=50.
    std::uint32_t off0 = 8, off_exif = off0 + ifd_size(ifd0), off_gps = off_exif + ifd_size(exif);
    std::uint32_t data_off = off_gps + ifd_size(gps);
    for (auto& e : ifd0) {
      // The pointer entries get their real offsets only here, once every IFD size is known.
      if (e.tag == 0x8769) e.data = be32(off_exif);
      if (e.tag == 0x8825) e.data = be32(off_gps);
    }
    Bytes out = {'M', 'M', 0, 42, 0, 0, 0, 8};
    Bytes extra;
    for (Ifd* ifd : {&ifd0, &exif, &gps}) {
      if (ifd->empty()) continue;
      put16(out, static_cast<std::uint16_t>(ifd->size()));
      for (auto& e : *ifd) {
        put16(out, e.tag);
        put16(out, e.type);
        put32(out, e.count);
        // Values of up to four bytes sit inside the entry itself, padded with zeros. Longer values
        // go after all the IFDs, and the entry holds their offset.
        if (e.data.size() <= 4) {
          Bytes v = e.data;
          v.resize(4, 0);
          out.insert(out.end(), v.begin(), v.end());
        } else {
          put32(out, data_off + static_cast<std::uint32_t>(extra.size()));
          extra.insert(extra.end(), e.data.begin(), e.data.end());
          // Padding keeps each out-of-line value at an even offset.
          if (extra.size() % 2) extra.push_back(0);
        }
      }
      put32(out, 0);
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
  }

  static void put16(Bytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v >> 8));
    b.push_back(std::uint8_t(v));
  }
  static void put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
  }
  static Bytes be32(std::uint32_t v) {
    Bytes b;
    put32(b, v);
    return b;
  }
};

// Inserts a segment (marker, payload) right after the start-of-image marker (or after `after`
// leading segments).
inline Bytes splice_segment(const Bytes& jpeg, std::uint8_t marker, const Bytes& payload, int after = 0) {
  std::size_t pos = 2;
  // Each segment spans its 2 marker bytes plus its length field, and that length counts its own 2
  // bytes. The caller must make sure that `after` segments exist.
  for (int i = 0; i < after; ++i) pos += 2 + ((std::size_t{jpeg[pos + 2]} << 8) | jpeg[pos + 3]);
  Bytes seg = {0xFF, marker, std::uint8_t((payload.size() + 2) >> 8), std::uint8_t((payload.size() + 2) & 0xFF)};
  seg.insert(seg.end(), payload.begin(), payload.end());
  Bytes out(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(pos));
  out.insert(out.end(), seg.begin(), seg.end());
  out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(pos), jpeg.end());
  return out;
}

inline Bytes exif_app1(const Bytes& tiff) {
  Bytes p = {'E', 'x', 'i', 'f', 0, 0};
  p.insert(p.end(), tiff.begin(), tiff.end());
  return p;
}

}  // namespace snapmender_test
