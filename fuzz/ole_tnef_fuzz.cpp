// Compound files (legacy Office, FlashPix) and TNEF mail from hostile bytes: the first byte
// picks the reader, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/flashpix.hpp"
#include "formats/tnef.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace metaweft;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> in(data + 1, size - 1);
  read_budget::start(in.size());
  if (data[0] & 1)
    (void)formats::tnef::read_tnef(in);
  else
    (void)formats::flashpix::read_fpx(in);
  return 0;
}
