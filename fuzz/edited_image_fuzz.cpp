// Every decoder of edited images behind the final JPEG. The first byte chooses the extension
// (so the decoder); the rest is the image. A decoded image must hold exactly its pixels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/image_decoders.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::array<std::string_view, 17> kExtensions = {
      "jpg", "png", "gif", "webp", "tif", "bmp", "tga", "hdr", "ico",
      "dds", "exr", "pnm", "pam", "qoi", "ff",  "avif", "JPEG"};
  if (size < 1) return 0;
  namespace dec = Snapmender_lib::engine::image_decoders;
  std::string error;
  auto image = dec::decode({data + 1, size - 1}, kExtensions[data[0] % kExtensions.size()], error);
  if (image && image->pixels.size() != std::uint64_t{image->width} * image->height * 3) std::abort();
  return 0;
}
