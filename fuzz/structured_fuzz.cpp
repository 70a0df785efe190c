// The XML property-list reader, the JSON reader, the bencode (torrent) reader and the
// AppleDouble reader over arbitrary bytes; the first byte picks the reader. AAE sidecars are
// left to any_file_fuzz: their cost is the shared binary parser's, which would take most of
// this target's time.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/json_format.hpp"
#include "formats/macos.hpp"
#include "formats/plist.hpp"
#include "formats/torrent.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace mw = metaweft;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> d(data + 1, size - 1);
  mw::read_budget::start(d.size());
  switch (data[0] % 4) {
    case 0: (void)mw::formats::plist::read_xml_plist(d); break;
    case 1: (void)mw::formats::json_format::read_json(d); break;
    case 2: (void)mw::formats::torrent::read_torrent(d); break;
    default: (void)mw::formats::macos::read_macos(d); break;
  }
  return 0;
}
