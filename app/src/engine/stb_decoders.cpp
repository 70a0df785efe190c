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

#include "engine/image_decoders.hpp"

namespace Snapmender_lib::engine::image_decoders {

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
  unsigned char* px = stbi_load_from_memory(data.data(), len, &w, &h, &comp, 3);
  if (!px) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "decoding failed";
    return std::nullopt;
  }
  RgbImage img;
  img.width = static_cast<std::uint32_t>(w);
  img.height = static_cast<std::uint32_t>(h);
  img.pixels.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  stbi_image_free(px);
  return img;
}

}  // namespace Snapmender_lib::engine::image_decoders
