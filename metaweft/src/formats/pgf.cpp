// Progressive Graphics File headers and the PNG preview they embed.

#include "formats/pgf.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>

#include "base/byte_reader.hpp"
#include "formats/png.hpp"

namespace metaweft::formats::pgf {

namespace {

// Set on every tag this reader emits, including the tags taken over from the PNG preview.
constexpr std::int32_t kPriority = 2;
constexpr std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// The display text is made before the value is moved into raw_value.
Tag mk(std::string name, std::string description, Value value) {
  Tag t;
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"PGF", "PGF", "Image"};
  t.print_value = value.to_display_string();
  t.raw_value = std::move(value);
  t.priority = kPriority;
  return t;
}

// Codes 5 and 6, and anything from 10 up, map to "Unknown".
std::string color_mode_name(std::uint8_t m) {
  static constexpr const char* kNames[] = {"Bitmap",  "Grayscale",    "Indexed", "RGB", "CMYK",
                                           "Unknown", "Unknown",      "Multichannel", "Duotone", "Lab"};
  return m < 10 ? kNames[m] : "Unknown";
}

}  // namespace

// Twenty-four bytes cover every fixed header field read below, through the background colour bytes
// at 21–23.
Result<std::vector<Tag>> read_pgf(std::span<const std::uint8_t> d) {
  if (d.size() < 24 || !has_bytes_at(d, 0, "PGF")) return Error::invalid_data("not a PGF file");
  std::vector<Tag> tags;
  char version[8];
  // The version byte is printed as two hex digits, so byte 0x35 gives "0x35".
  std::snprintf(version, sizeof version, "0x%02x", d[3]);
  tags.push_back(mk("PGFVersion", "PGF Version", Value::string(version)));
  // Any other version returns with the version tag alone.
  if (d[3] != 0x36) return tags;
  tags.push_back(mk("ImageWidth", "Image Width", Value::u32(*get_u32le(d, 8))));
  tags.push_back(mk("ImageHeight", "Image Height", Value::u32(*get_u32le(d, 12))));
  tags.push_back(mk("PyramidLevels", "Pyramid Levels", Value::u8(d[16])));
  tags.push_back(mk("Quality", "Quality", Value::u8(d[17])));
  tags.push_back(mk("BitsPerPixel", "Bits Per Pixel", Value::u8(d[18])));
  tags.push_back(mk("ColorComponents", "Color Components", Value::u8(d[19])));
  tags.push_back(mk("ColorMode", "Color Mode", Value::string(color_mode_name(d[20]))));
  tags.push_back(mk("BackgroundColor", "Background Color",
                    Value::string(std::to_string(d[21]) + " " + std::to_string(d[22]) + " " + std::to_string(d[23]))));
  // An indexed image's colour table comes first; a signature inside it is not the preview.
  const std::size_t start = d[20] == 2 ? 1048 : 24;
  // At least start + 9 bytes must exist, enough room for a signature plus one byte.
  if (d.size() <= start + 8) return tags;
  const std::uint8_t* end = d.data() + d.size();
  // Only the first match from start on is tried. If that PNG fails, later matches are not
  // searched.
  const std::uint8_t* at = std::search(d.data() + start, end, kPngSignature, kPngSignature + 8);
  if (at == end) return tags;
  // The PNG reader gets everything from the signature to the end of the data.
  auto png = png::read_png(d.subspan(static_cast<std::size_t>(at - d.data())));
  // A preview that fails to parse is not an error; the header tags are still returned.
  if (!png.ok()) return tags;
  for (Tag& t : *png) {
    static constexpr std::string_view kDropped[] = {"FileType", "MIMEType", "FileTypeExtension", "ImageWidth",
                                                    "ImageHeight", "ImageSize", "Megapixels"};
    // These names describe the preview rather than the PGF file, so they are left out and the
    // header's own size tags stand.
    if (std::find(std::begin(kDropped), std::end(kDropped), t.name) != std::end(kDropped)) continue;
    t.priority = kPriority;
    tags.push_back(std::move(t));
  }
  return tags;
}

}  // namespace metaweft::formats::pgf
