// The CZI reader over arbitrary bytes, and the tag-name shortening over the same bytes as a name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/read_budget.hpp"
#include "formats/czi.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> d(data, size);
  metaweft::read_budget::start(size);
  (void)metaweft::formats::czi::read_czi(d);
  const std::string_view name(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096));
  (void)metaweft::formats::czi::czi_shorten_tag_name(name);
  return 0;
}
