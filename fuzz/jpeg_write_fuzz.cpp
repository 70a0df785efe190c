// The JPEG write road over arbitrary input files with a fixed queue of EXIF, XMP, IPTC and
// comment values; whatever it returns must read back as a JPEG.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/jpeg.hpp"
#include "metaweft/metaweft.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const metaweft::Metaweft handle = [] {
    metaweft::Metaweft h;
    h.set_new_value("Make", "Fuzz");
    h.set_new_value("EXIF:Orientation", std::nullopt);
    h.set_new_value("DateTimeOriginal", "2020:01:01 00:00:00");
    h.set_new_value("Title", "t & <x>");
    h.set_new_value("XMP:Label", "3");
    h.set_new_value("IPTC:City", "Paris");
    h.set_new_value("IPTC:Keywords", std::nullopt);
    h.set_new_value("Comment", "c");
    return h;
  }();
  std::span<const std::uint8_t> in(data, size);
  auto out = handle.apply_changes(in, metaweft::FileType::Jpeg);
  if (!out) return 0;
  if (!metaweft::formats::jpeg::read_jpeg(*out)) std::abort();
  return 0;
}
