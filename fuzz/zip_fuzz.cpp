// The ZIP reader over arbitrary bytes. The first byte picks the road: the whole archive
// (directory walk, member location, handlers), the iWork local-header walk, or one of the
// property handlers over the rest as text, which the archive road rarely reaches.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/read_budget.hpp"
#include "formats/zip.hpp"
#include "formats/zip_internal.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace zip = metaweft::formats::zip;
  if (size == 0) return 0;
  metaweft::read_budget::start(size);
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  std::vector<metaweft::Tag> tags;
  zip::TagSink sink(tags);
  switch (data[0] % 6) {
    case 0: (void)zip::read_zip(rest); break;
    case 1: (void)zip::read_iwork(rest); break;
    case 2: zip::read_core_properties(text, sink); break;
    case 3: zip::read_app_properties(text, sink); break;
    case 4: zip::read_custom_properties(text, sink); break;
    default: zip::read_open_document_meta(text, sink); break;
  }
  return 0;
}
