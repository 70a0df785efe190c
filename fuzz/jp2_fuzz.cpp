// The JPEG 2000 box walk, the JPEG 2000 and JPEG XL codestream headers, compressed JPEG XL
// boxes and the JPEG XR reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/jp2.hpp"
#include "formats/jxr.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace f = metaweft::formats;
  for (auto read : {f::jp2::read_jp2, f::jp2::read_j2c, f::jp2::read_jxl, f::jxr::read_jxr}) {
    metaweft::read_budget::start(size);
    auto tags = read({data, size});
    (void)tags;
  }
  return 0;
}
