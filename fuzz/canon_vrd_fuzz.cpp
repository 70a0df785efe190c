// Canon VRD and DR4 recipes from hostile bytes, and the JPEG reader's VRD trailer decoding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/canon_vrd.hpp"
#include "formats/jpeg_canon_vrd.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace metaweft;
  const std::span<const std::uint8_t> in(data, size);
  read_budget::start(size);
  (void)formats::canon_vrd::read_vrd(in);
  read_budget::start(size);
  (void)formats::canon_vrd::read_dr4(in);
  read_budget::start(size);
  (void)formats::jpeg::parse_canon_vrd(in);
  return 0;
}
