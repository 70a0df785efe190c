// The MP4 writer over arbitrary input files with a fixed item list and packet; every output
// must read back through the QuickTime reader.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/quicktime.hpp"
#include "writer/container_writers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace m4 = metaweft::writer::mp4_writer;
  static const std::vector<std::pair<m4::IlstKey, std::string>> items = {
      {*m4::tag_to_ilst_key("Title"), "Fuzz"},
      {*m4::tag_to_ilst_key("Comment"), "c"},
      {*m4::tag_to_ilst_key("Title"), "second"},
  };
  static const std::optional<std::string> packet = std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'/>");
  std::span<const std::uint8_t> in(data, size);
  for (const bool with_packet : {false, true}) {
    auto out = m4::write_mp4(in, items, with_packet ? packet : std::nullopt);
    if (!out) continue;
    if (!metaweft::formats::quicktime::read_quicktime_with_ee(*out, false)) std::abort();
  }
  return 0;
}
