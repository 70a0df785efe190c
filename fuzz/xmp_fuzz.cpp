// The XMP reader (decoding, repairs, pre-scans, RDF walk, generic XML) and the XML adapter.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/xml_adapter.hpp"
#include "metadata/xmp.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)metaweft::metadata::xmp::XmpReader::read(bytes);
  // The same bytes are viewed as text without a copy, for the generic XML reader and the pull
  // reader.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)metaweft::metadata::xmp::read_generic_xml(text);
  metaweft::xml_adapter::XmlPullReader reader(text);
  // Events are pulled until End or Error, so the loop ends only when the reader reports one of
  // them.
  for (;;) {
    const auto kind = reader.next().kind;
    if (kind == metaweft::xml_adapter::XmlEventKind::End ||
        kind == metaweft::xml_adapter::XmlEventKind::Error)
      break;
  }
  return 0;
}
