#include "writer/exif_writer.hpp"

namespace metaweft::writer::exif_writer {

Bytes encode_u16(std::uint16_t v, bool big_endian) {
  if (big_endian) return {std::uint8_t(v >> 8), std::uint8_t(v)};
  return {std::uint8_t(v), std::uint8_t(v >> 8)};
}

Bytes encode_ascii(std::string_view text) {
  Bytes b(text.begin(), text.end());
  b.push_back(0);
  return b;
}

Bytes encode_urational(std::uint32_t num, std::uint32_t den, bool big_endian) {
  Bytes b;
  for (std::uint32_t v : {num, den}) {
    if (big_endian) {
      b.insert(b.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
    } else {
      b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
    }
  }
  return b;
}

}  // namespace metaweft::writer::exif_writer
