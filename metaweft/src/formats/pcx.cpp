// The 128-byte ZSoft PCX header.

#include "formats/pcx.hpp"

#include "base/byte_reader.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::pcx {

namespace {

// Maps the header's version byte (offset 1); other values print "Unknown".
std::string software_name(std::uint8_t v) {
  switch (v) {
    case 0: return "PC Paintbrush 2.5";
    case 2: return "PC Paintbrush 2.8 (with palette)";
    case 3: return "PC Paintbrush 2.8 (without palette)";
    case 4: return "PC Paintbrush for Windows";
    case 5: return "PC Paintbrush 3.0+";
    default: return "Unknown";
  }
}

// The palette-type field at offset 68; values past 2 print "Unknown".
std::string color_mode_name(std::uint16_t v) {
  switch (v) {
    case 0: return "n/a";
    case 1: return "Color Palette";
    case 2: return "Grayscale";
    default: return "Unknown";
  }
}

}  // namespace

Result<std::vector<Tag>> read_pcx(std::span<const std::uint8_t> d) {
  // The size check covers every offset read below, all of which lie under 70.
  if (d.size() < 128 || d[0] != 10) return Error::invalid_data("not a PCX file");
  // The file header: how the picture is stored. Its resolution is the picture's, and travels.
  const auto mk = [](const char* name, const char* description, Value v) {
    Tag t = misc::mktag("PCX", name, description, std::move(v));
    // Only the two resolution tags are left unmarked; every other header tag describes the file.
    t.describes_file = std::string_view(name) != "XResolution" && std::string_view(name) != "YResolution";
    return t;
  };
  const auto u16 = [&](std::size_t off) { return *get_u16le(d, off); };
  // Sizes are 16-bit: Xmax 9 with Xmin 10 gives 0, as does Xmax 0 with Xmin 1.
  const auto extent = [](std::uint16_t lo, std::uint16_t hi) { return std::uint16_t(hi - lo + 1); };
  // Xmin and Ymin at 4 and 6 give the margins, and Xmax and Ymax at 8 and 10 the extents; the
  // plane count is at 65 and bytes per line at 66.
  return std::vector<Tag>{
      mk("Manufacturer", "Manufacturer", Value::string("ZSoft")),
      mk("Software", "Software", Value::string(software_name(d[1]))),
      mk("Encoding", "Encoding", Value::string(d[2] == 1 ? "RLE" : "Unknown")),
      mk("BitsPerPixel", "Bits Per Pixel", Value::u8(d[3])),
      mk("LeftMargin", "Left Margin", Value::u16(u16(4))),
      mk("TopMargin", "Top Margin", Value::u16(u16(6))),
      mk("ImageWidth", "Image Width", Value::u16(extent(u16(4), u16(8)))),
      mk("ImageHeight", "Image Height", Value::u16(extent(u16(6), u16(10)))),
      mk("XResolution", "X Resolution", Value::u16(u16(12))),
      mk("YResolution", "Y Resolution", Value::u16(u16(14))),
      mk("ColorPlanes", "Color Planes", Value::u8(d[65])),
      mk("BytesPerLine", "Bytes Per Line", Value::u16(u16(66))),
      mk("ColorMode", "Color Mode", Value::string(color_mode_name(u16(68)))),
  };
}

}  // namespace metaweft::formats::pcx
