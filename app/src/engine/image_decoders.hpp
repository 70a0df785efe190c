#pragma once
// Decoders of edited images, chosen by file extension, all converted to 8-bit RGB; pixels with
// alpha are composited over white.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Snapmender_lib::engine::image_decoders {

// Pixel memory is taken without zero-filling: every decoder writes each byte it hands on (a
// 300-megapixel image would otherwise be written twice).
template <class T>
struct UninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <class U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using PixelBuffer = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

struct RgbImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  PixelBuffer pixels;  // width * height * 3
};

// Larger images are refused rather than decoded into memory.
inline constexpr std::uint64_t kMaxPixels = 300'000'000;

// Decodes `data` with the decoder named by `extension` (any letter case). On failure returns
// nullopt and sets `error` to the decoder's text.
std::optional<RgbImage> decode(std::span<const std::uint8_t> data, std::string_view extension,
                               std::string& error);

// Packed straight-alpha RGBA pixels composited over white, as a browser shows them; an alpha
// channel that is zero everywhere counts as absent (opaque).
RgbImage rgba_over_white(const std::uint8_t* rgba, std::uint32_t w, std::uint32_t h);

// Linear light to 8 bits: gamma 1/2.2, clipped at 1.0 (the mapping used for Radiance and
// OpenEXR images).
std::uint8_t tone_map(float linear);

// Formats served by stb_image (BMP, TGA, Radiance HDR), in their own translation unit.
std::optional<RgbImage> decode_with_stb(std::span<const std::uint8_t> data, std::string& error);

}  // namespace Snapmender_lib::engine::image_decoders
