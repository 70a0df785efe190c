// The TIFF, PNG, WebP, GIF, JPEG 2000 and JPEG XL write roads over arbitrary input files with a fixed queue; an
// output must read back through its reader whenever the input did.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/read_budget.hpp"
#include "formats/gif.hpp"
#include "formats/jp2.hpp"
#include "formats/png.hpp"
#include "formats/riff.hpp"
#include "formats/tiff.hpp"
#include "metaweft/metaweft.hpp"

namespace {
using Reader = metaweft::Result<std::vector<metaweft::Tag>> (*)(std::span<const std::uint8_t>);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const metaweft::Metaweft handle = [] {
    metaweft::Metaweft h;
    h.set_new_value("Make", "Fuzz Make");
    h.set_new_value("Orientation", "6");
    h.set_new_value("DateTimeOriginal", "2020:01:01 00:00:00");
    h.set_new_value("Title", "Café");
    h.set_new_value("Author", std::nullopt);
    h.set_new_value("XMP:Label", "3");
    h.set_new_value("EXIF:*", std::nullopt);
    h.set_new_value("Comment", "c");
    return h;
  }();
  namespace f = metaweft::formats;
  const std::pair<metaweft::FileType, Reader> kinds[] = {
      {metaweft::FileType::Tiff, f::tiff::read_tiff},
      {metaweft::FileType::Png, f::png::read_png},
      {metaweft::FileType::WebP, f::riff::read_riff},
      {metaweft::FileType::Gif, f::gif::read_gif},
      {metaweft::FileType::Jp2, f::jp2::read_jp2},
      {metaweft::FileType::Jxl, f::jp2::read_jxl},
  };
  std::span<const std::uint8_t> in(data, size);
  for (const auto& [kind, read] : kinds) {
    metaweft::read_budget::start(size);
    auto out = handle.apply_changes(in, kind);
    if (!out) continue;
    if (read(in) && !read(*out)) std::abort();
  }
  return 0;
}
