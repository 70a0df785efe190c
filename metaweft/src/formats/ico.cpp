// Windows icon and cursor directories: the count and the first entry.

#include "formats/ico.hpp"

#include "base/byte_reader.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::ico {

namespace {

// The directory of the icons the file stores.
Tag mk(std::string name, std::string description, Value value) {
  Tag t = misc::mktag("ICO", name, description, std::move(value), "Image");
  t.describes_file = true;
  return t;
}

}  // namespace

Result<std::vector<Tag>> read_ico(std::span<const std::uint8_t> d) {
  if (d.size() < 6 || d[0] != 0 || d[1] != 0 || (d[2] != 1 && d[2] != 2))
    return Error::invalid_data("not an ICO/CUR file");
  std::vector<Tag> tags;
  const std::uint16_t count = *get_u16le(d, 4);
  tags.push_back(mk("ImageCount", "Image Count", Value::u16(count)));
  if (d.size() >= 22 && count != 0) {
    const auto side = [](std::uint8_t b) { return Value::u16(b == 0 ? 256 : b); };
    tags.push_back(mk("ImageWidth", "Image Width", side(d[6])));
    tags.push_back(mk("ImageHeight", "Image Height", side(d[7])));
    tags.push_back(mk("NumColors", "Num Colors", Value::u16(d[8])));
    if (d[2] == 1) {  // a cursor keeps its hotspot here
      tags.push_back(mk("ColorPlanes", "Color Planes", Value::u16(*get_u16le(d, 10))));
      tags.push_back(mk("BitsPerPixel", "Bits Per Pixel", Value::u16(*get_u16le(d, 12))));
    }
    tags.push_back(mk("ImageLength", "Image Length", Value::u32(*get_u32le(d, 14))));
  }
  return tags;
}

}  // namespace metaweft::formats::ico
