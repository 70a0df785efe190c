// Windows and OS/2 bitmap headers: version, geometry, compression, resolution, colour space.

#include "formats/bmp.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::bmp {

namespace {

// The reader reads the headers only: all it finds tells how the bitmap is stored.
Tag mk(std::string name, std::string description, Value value) {
  // Every tag gets the group "BMP" and the category "Image" through misc::mktag, and every tag has
  // describes_file set.
  Tag t = misc::mktag("BMP", name, description, std::move(value), "Image");
  t.describes_file = true;
  return t;
}

// The info-header size field picks the variant. For example, a 40-byte header gives "Windows V3"
// and 124 gives "Windows V5". Any size not listed gives "Unknown".
std::string version_name(std::int32_t size) {
  switch (size) {
    case 12: case 16: return "OS/2 V1";
    case 40: return "Windows V3";
    case 52: return "Windows V3 (Adobe)";
    case 56: return "Windows V3 (Adobe+Alpha)";
    case 64: return "OS/2 V2";
    case 108: return "Windows V4";
    case 124: return "Windows V5";
    default: return "Unknown";
  }
}

// The code indexes the seven names directly. For example, 3 gives "Bitfields". Codes from 7 upward
// give "Unknown".
std::string compression_name(std::uint32_t c) {
  static constexpr const char* kNames[] = {"None", "8-Bit RLE", "4-Bit RLE", "Bitfields", "JPEG", "PNG",
                                           "Alphabitfields"};
  return c < 7 ? kNames[c] : "Unknown";
}

std::string color_space_name(std::uint32_t v) {
  switch (v) {
    case 0: return "Calibrated RGB";
    case 0x73524742: return "sRGB";
    case 0x57696E20: return "Windows Color Space";
    case 0x4C494E4B: return "Linked Profile";
    case 0x4D424544: return "Embedded Profile";
    default: return "Unknown";
  }
}

std::string intent_name(std::uint32_t v) {
  switch (v) {
    case 1: return "Business (Saturation)";
    case 2: return "Relative Colorimetric";
    case 4: return "Perceptual";
    case 8: return "Absolute Colorimetric";
    default: return "Unknown";
  }
}

// The little-endian word's bits are read as signed, so FF FF FF FF gives -1. The optional is
// dereferenced unchecked, so the caller must already know that bytes off..off+3 exist.
std::int32_t i32_at(ByteSpan d, std::size_t off) { return static_cast<std::int32_t>(*get_u32le(d, off)); }

}  // namespace

Result<std::vector<Tag>> read_bmp(std::span<const std::uint8_t> d) {
  // At least 18 bytes are needed so that the info-header size at bytes 14..17 can be read after
  // the "BM" signature.
  if (d.size() <= 17 || !has_bytes_at(d, 0, "BM")) return Error::invalid_data("not a BMP file");
  std::vector<Tag> tags;
  const std::uint32_t size = *get_u32le(d, 14);
  tags.push_back(mk("BMPVersion", "BMP Version", Value::string(version_name(static_cast<std::int32_t>(size)))));
  // A 12-byte header carries 16-bit width, height, planes and depth at 18..25, so the file needs
  // 14 + 12 = 26 bytes.
  if (d.size() >= 26 && size == 12) {
    tags.push_back(mk("ImageWidth", "Image Width", Value::u16(*get_u16le(d, 18))));
    tags.push_back(mk("ImageHeight", "Image Height", Value::u16(*get_u16le(d, 20))));
    tags.push_back(mk("Planes", "Planes", Value::u16(*get_u16le(d, 22))));
    tags.push_back(mk("BitDepth", "Bit Depth", Value::u16(*get_u16le(d, 24))));
  } else if (d.size() >= 54 && size >= 40) {
    // Headers of 40 bytes or more use 32-bit fields up to byte 53, hence the 54-byte minimum (14 +
    // 40).
    tags.push_back(mk("ImageWidth", "Image Width", Value::i32(i32_at(d, 18))));
    // A negative height marks a top-down bitmap; -2^31 has no 32-bit magnitude.
    const std::int32_t h = i32_at(d, 22);
    // For example, h = -600 gives 600 and h = 600 stays 600. INT32_MIN maps to INT32_MAX because
    // negating it would overflow.
    const std::int32_t height = h == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                : h < 0                                      ? -h
                                                                             : h;
    tags.push_back(mk("ImageHeight", "Image Height", Value::i32(height)));
    tags.push_back(mk("Planes", "Planes", Value::u16(*get_u16le(d, 26))));
    tags.push_back(mk("BitDepth", "Bit Depth", Value::u16(*get_u16le(d, 28))));
    tags.push_back(mk("Compression", "Compression", Value::string(compression_name(*get_u32le(d, 30)))));
    // A zero image-data size, colour count or important-colour count produces no tag at all.
    if (const std::uint32_t n = *get_u32le(d, 34)) tags.push_back(mk("ImageLength", "Image Data Size", Value::u32(n)));
    tags.push_back(mk("PixelsPerMeterX", "Pixels Per Meter X", Value::i32(i32_at(d, 38))));
    tags.push_back(mk("PixelsPerMeterY", "Pixels Per Meter Y", Value::i32(i32_at(d, 42))));
    if (const std::uint32_t n = *get_u32le(d, 46)) tags.push_back(mk("NumColors", "Number of Colors", Value::u32(n)));
    if (const std::uint32_t n = *get_u32le(d, 50))
      tags.push_back(mk("NumImportantColors", "Important Colors", Value::u32(n)));
    // The colour-space type sits at byte 70 of the file (offset 56 in the header). It is read only
    // for headers of 108 bytes or more whose whole header is present (14 + 108 = 122).
    if (d.size() >= 122 && size >= 108) {
      tags.push_back(mk("ColorSpace", "Color Space", Value::string(color_space_name(*get_u32le(d, 70)))));
      // The intent at byte 122 needs a header of at least 112 bytes. A 108-byte V4 header yields
      // ColorSpace without RenderingIntent, while a 124-byte V5 header yields both.
      if (d.size() >= 126 && size >= 112)
        tags.push_back(mk("RenderingIntent", "Rendering Intent", Value::string(intent_name(*get_u32le(d, 122)))));
    }
  }
  // A "BM" file whose header size fits neither branch (for example 20) returns only BMPVersion,
  // set to "Unknown".
  return tags;
}

}  // namespace metaweft::formats::bmp
