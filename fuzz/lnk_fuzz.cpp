// The shell-link reader over arbitrary bytes (header, item IDs, LinkInfo, strings, extra data
// blocks), and the Internet-shortcut reader that hands it links named .url.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/lnk.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  metaweft::read_budget::start(size);
  auto link = metaweft::formats::lnk::read_lnk({data, size});
  (void)link;
  metaweft::read_budget::start(size);
  auto url = metaweft::formats::lnk::read_url({data, size});
  (void)url;
  return 0;
}
