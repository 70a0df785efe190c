// stb_image with only the BMP, TGA and Radiance loaders compiled in, kept private to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_HDR
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS (1 << 24)
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/image_decoders.hpp"

namespace Snapmender_lib::engine::image_decoders {

namespace {

// stb_image 2.27 spins forever on a Radiance run-length "dump" of zero bytes (also what it reads
// past the end of the data). Walk the scanlines the way its decoder does and refuse such data.
bool radiance_rle_stalls(std::span<const std::uint8_t> d, int width, int height) {
  auto starts = [&](const char* m) {
    std::size_t n = std::strlen(m);
    return d.size() >= n && std::memcmp(d.data(), m, n) == 0;
  };
  if (!starts("#?RADIANCE\n") && !starts("#?RGBE\n")) return false;
  if (width < 8 || width >= 32768) return false;  // flat pixels: a bounded loop
  std::size_t pos = 0;
  // Header lines end at an empty line; the resolution line follows.
  for (;;) {
    if (pos + 1 >= d.size()) return false;
    if (d[pos] == '\n' && d[pos + 1] == '\n') break;
    ++pos;
  }
  pos += 2;
  while (pos < d.size() && d[pos] != '\n') ++pos;
  ++pos;
  auto get8 = [&]() -> unsigned { return pos < d.size() ? d[pos++] : 0; };
  for (int j = 0; j < height; ++j) {
    unsigned c1 = get8(), c2 = get8(), hi = get8();
    if (c1 != 2 || c2 != 2 || (hi & 0x80)) return false;  // flat from here on: bounded
    unsigned len = (hi << 8) | get8();
    if (len != static_cast<unsigned>(width)) return false;  // refused by stb itself
    for (int k = 0; k < 4; ++k) {
      int i = 0;
      while (width - i > 0) {
        unsigned count = get8();
        if (count > 128) {
          get8();
          count -= 128;
          if (static_cast<int>(count) > width - i) return false;
        } else {
          if (count == 0) return true;
          if (static_cast<int>(count) > width - i) return false;
          pos += count;
        }
        i += static_cast<int>(count);
      }
    }
  }
  return false;
}

}  // namespace

std::optional<RgbImage> decode_with_stb(std::span<const std::uint8_t> data, std::string& error) {
  if (data.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "image data too large";
    return std::nullopt;
  }
  int w = 0, h = 0, comp = 0;
  int len = static_cast<int>(data.size());
  if (!stbi_info_from_memory(data.data(), len, &w, &h, &comp)) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image data";
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > kMaxPixels) {
    error = "image dimensions exceed the limit of 300 megapixels";
    return std::nullopt;
  }
  // No BMP, TGA or Radiance file packs more than 64 pixels into a byte (8-bit run-length
  // TGA); stb_image would fill whatever the data does not cover.
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > data.size() * std::uint64_t{64}) {
    error = "image data too short for its size";
    return std::nullopt;
  }
  if (radiance_rle_stalls(data, w, h)) {
    error = "bad RLE data in HDR";
    return std::nullopt;
  }
  const bool alpha = comp == 2 || comp == 4;
  unsigned char* px = stbi_load_from_memory(data.data(), len, &w, &h, &comp, alpha ? 4 : 3);
  if (!px) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "decoding failed";
    return std::nullopt;
  }
  if (alpha) {
    std::unique_ptr<unsigned char, void (*)(void*)> owned(px, stbi_image_free);
    return rgba_over_white(px, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
  }
  RgbImage img;
  img.width = static_cast<std::uint32_t>(w);
  img.height = static_cast<std::uint32_t>(h);
  img.pixels.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  stbi_image_free(px);
  return img;
}

}  // namespace Snapmender_lib::engine::image_decoders
