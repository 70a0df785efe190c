// Sony PMP stills (DSC-F1): a 124-byte big-endian header with shooting data, then a JPEG.

#include "formats/sony_pmp.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/jpeg.hpp"

namespace metaweft::formats::sony_pmp {

namespace {

// The embedded JPEG starts right after the fixed 124-byte header, so this value serves as both the
// header length and the JPEG offset. read_sony_pmp checks the JPEG signature here.
constexpr std::size_t kJpegStart = 124;

// Every header tag goes into the MakerNotes/Sony/Image group. Its printed form is taken from the
// value's own display string before the value is moved into the tag.
Tag mk(std::string name, std::string description, Value v) {
  std::string print = v.to_display_string();
  return misc::make_tag({"MakerNotes", "Sony", "Image"}, std::move(name), std::move(description), std::move(v),
                        std::move(print));
}
Tag mk_text(std::string name, std::string description, std::string text) {
  return mk(std::move(name), std::move(description), Value::string(std::move(text)));
}

// Reads six bytes from `at`: a two-digit year, then month, day, hour, minute and second. Years
// below 70 map to 20xx and the rest to 19xx, so 98 prints as 1998 and 5 as 2005. The callers'
// offsets 76 and 84 end by byte 89, well inside the 128 bytes read_sony_pmp requires.
std::string date_text(ByteSpan d, std::size_t at) {
  const unsigned y = d[at];
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02u", y < 70 ? 2000 + y : 1900 + y, unsigned(d[at + 1]),
                unsigned(d[at + 2]), unsigned(d[at + 3]), unsigned(d[at + 4]), unsigned(d[at + 5]));
  return buf;
}

void parse_rest(ByteSpan d, std::uint32_t jpeg_length, std::vector<Tag>& out) {
  // The comment runs from offset 52 up to its first NUL byte. The search covers only bytes 52
  // through 70, so when no NUL appears there, all 19 bytes are taken.
  const std::size_t comment_len = std::find(d.begin() + 52, d.begin() + 71, 0) - (d.begin() + 52);
  out.push_back(mk_text("Comment", "Comment", encoding::decode_utf8_or_latin1(d.subspan(52, comment_len))));
  out.push_back(mk_text("DateTimeOriginal", "Date/Time Original", date_text(d, 76)));
  out.push_back(mk_text("ModifyDate", "Modify Date", date_text(d, 84)));
  // 2^(v/100) outgrows every integer type (v up to 32767): its exact digits are printed.
  if (const auto v = static_cast<std::int16_t>(*get_u16be(d, 102)); v >= 1)
    out.push_back(mk_text("ExposureTime", "Exposure Time",
                          "1/" + text_number::fixed(std::round(std::pow(2.0, v / 100.0)), 0)));
  // The F number is stored in hundredths, so 280 prints as 2.8. Values that are zero or negative
  // when read as signed 16-bit produce no tag.
  if (const auto v = static_cast<std::int16_t>(*get_u16be(d, 106)); v >= 1)
    out.push_back(mk_text("FNumber", "F Number", text_number::fixed(v / 100.0, 1)));
  // Byte 118 is the flash code; only 0 and 1 have names.
  out.push_back(mk_text("Flash", "Flash", d[118] == 0 ? "No Flash" : d[118] == 1 ? "Fired" : "Unknown"));
  // A declared JPEG length under 3 ends parsing here, leaving only the header tags.
  if (jpeg_length < 3) return;
  // The declared length is clamped to the bytes actually present after the header. For a 128-byte
  // file declaring 1000, only 4 bytes are taken. The comparison is done in 64 bits so the 32-bit
  // length and the size are compared without truncation.
  const ByteSpan jpeg = d.subspan(kJpegStart, std::min<std::uint64_t>(jpeg_length, d.size() - kJpegStart));
  // The raw JPEG copy is stored only when the read budget accepts its size. The embedded tags
  // below are parsed either way.
  if (read_budget::charge(jpeg.size()))
    out.push_back(mk("JpgFromRaw", "Jpg From Raw", Value::binary(Bytes(jpeg.begin(), jpeg.end()))));
  // If the embedded JPEG fails to parse, the header tags already collected are kept and the call
  // still succeeds.
  auto tags = jpeg::read_jpeg(jpeg);
  if (!tags.ok()) return;
  // The embedded stream's file-type and byte-order tags are dropped, so they are not reported as
  // the PMP file's own.
  for (Tag& t : *tags)
    if (t.name != "MIMEType" && t.name != "FileType" && t.name != "ExifByteOrder" && t.name != "FileTypeExtension")
      out.push_back(std::move(t));
}

}  // namespace

Result<std::vector<Tag>> read_sony_pmp(std::span<const std::uint8_t> data) {
  // 128 bytes cover the 124-byte header plus the four signature bytes checked at 124. Every fixed
  // offset dereferenced below relies on this bound.
  if (data.size() < 128) return Error::invalid_data("file too small for PMP");
  // Offset 8 must hold the big-endian value 124 (0x7C), the header length.
  if (!has_bytes_at(data, 8, std::string_view("\0\0\0\x7C", 4))) return Error::invalid_data("invalid PMP header");
  if (!has_bytes_at(data, kJpegStart, "\xFF\xD8\xFF\xDB")) return Error::invalid_data("PMP missing JPEG signature");
  std::vector<Tag> out;
  // The declared JPEG length is not checked against the file size here; parse_rest clamps it.
  const std::uint32_t jpeg_length = *get_u32be(data, 12);
  out.push_back(mk_text("Make", "Make", "Sony"));
  out.push_back(mk_text("Model", "Model", "DSC-F1"));
  out.push_back(mk("JpgFromRawStart", "Jpg From Raw Start", Value::u32(kJpegStart)));
  out.push_back(mk("JpgFromRawLength", "Jpg From Raw Length", Value::u32(jpeg_length)));
  out.push_back(mk("SonyImageWidth", "Sony Image Width", Value::u16(*get_u16be(data, 22))));
  out.push_back(mk("SonyImageHeight", "Sony Image Height", Value::u16(*get_u16be(data, 24))));
  // Byte 27 indexes this table, and values of 4 or more print as Unknown.
  static const char* const kOrientation[] = {"Horizontal (normal)", "Rotate 270 CW", "Rotate 180", "Rotate 90 CW"};
  out.push_back(mk_text("Orientation", "Orientation", data[27] < 4 ? kOrientation[data[27]] : "Unknown"));
  // Only quality codes 8, 23 and 51 have names; any other byte is kept as its raw number.
  switch (data[29]) {
    case 8: out.push_back(mk_text("ImageQuality", "Image Quality", "Snap Shot")); break;
    case 23: out.push_back(mk_text("ImageQuality", "Image Quality", "Standard")); break;
    case 51: out.push_back(mk_text("ImageQuality", "Image Quality", "Fine")); break;
    default: out.push_back(mk("ImageQuality", "Image Quality", Value::u8(data[29])));
  }
  // Tags appended here come after the header tags, followed by the embedded JPEG's tags.
  parse_rest(data, jpeg_length, out);
  return out;
}

}  // namespace metaweft::formats::sony_pmp
