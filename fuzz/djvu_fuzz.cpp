// DjVu documents, and bare BZZ streams (any input that is not a DjVu file).
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/bzz.hpp"
#include "formats/djvu.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> in(data, size);
  metaweft::read_budget::start(size);
  // A few bytes can claim a 4 Mi-symbol block that takes seconds under the fuzzer's
  // instrumentation; a 64 KiB budget keeps blocks to about 10 Ki symbols so the fuzzer explores
  // the rest at speed (the largest blocks are unit-tested).
  (void)metaweft::read_budget::charge(metaweft::read_budget::remaining() - (64u << 10));
  if (size >= 4 && data[0] == 'A' && data[1] == 'T' && data[2] == '&' && data[3] == 'T')
    (void)metaweft::formats::djvu::read_djvu(in);
  else
    (void)metaweft::formats::bzz::decode(in);
  return 0;
}
