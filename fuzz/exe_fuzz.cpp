// The executable reader over arbitrary bytes: PE headers and version resources, ELF, Mach-O,
// universal binaries and ar archives.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/exe.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  auto tags = metaweft::formats::exe::read_exe({data, size});
  (void)tags;
  return 0;
}
