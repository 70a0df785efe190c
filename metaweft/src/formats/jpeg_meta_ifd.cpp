/*
 * Reads one TIFF-style directory. parse_meta_ifd checks the byte-order mark and the number 42,
 * then walks the directory's 12-byte entries. It keeps only IDs found in kNames and turns each
 * value into text through meta_ifd_value_string, charging the read budget per entry. Only the
 * first directory is read; no link to another directory is followed.
 */
#include "formats/jpeg_meta_ifd.hpp"

#include <utility>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/jpeg_appn.hpp"

namespace metaweft::formats::jpeg {
namespace {

constexpr std::pair<std::uint16_t, const char*> kNames[] = {
    {50000, "FilmProductCode"}, {50001, "ImageSourceEK"}, {50002, "CaptureConditionsPAR"},
    {50003, "CameraOwner"}, {50004, "SerialNumber"}, {50005, "UserSelectGroupTitle"},
    {50006, "DealerIDNumber"}, {50007, "CaptureDeviceFID"}, {50008, "EnvelopeNumber"},
    {50009, "FrameNumber"}, {50010, "FilmCategory"}, {50011, "FilmGencode"},
    {50012, "ModelAndVersion"}, {50013, "FilmSize"}, {50014, "SBA_RGBShifts"},
    {50015, "SBAInputImageColorspace"}, {50016, "SBAInputImageBitDepth"},
    {50017, "SBAExposureRecord"}, {50018, "UserAdjSBA_RGBShifts"}, {50019, "ImageRotationStatus"},
    {50020, "RollGuidElements"}, {50021, "MetadataNumber"}, {50022, "EditTagArray"},
    {50023, "Magnification"}, {50028, "NativeXResolution"}, {50029, "NativeYResolution"},
    {50042, "NativeResolutionUnit"}, {50200, "SourceImageDirectory"},
    {50201, "SourceImageFileName"}, {50202, "SourceImageVolumeName"}, {50284, "PrintQuality"},
    {50286, "ImagePrintStatus"}};

// Bytes per item for TIFF types 1 to 13, with index 0 unused. A value's size is the item size
// times the count, and values over 4 bytes are stored at an offset.
constexpr std::uint8_t kTypeSize[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};

// Trailing NULs are dropped from the decoded text.
std::string text_of(ByteSpan v) {
  std::string s = encoding::decode_utf8_or_latin1(v);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

}  // namespace

std::string meta_ifd_value_string(ByteSpan data, std::uint64_t pos, std::uint64_t size, std::uint16_t type,
                                  std::uint32_t count, Endian order) {
  // A range outside data gives an empty span, so every number then reads as 0.
  const ByteSpan v = sub_span(data, pos, size).value_or(ByteSpan{});
  if (type == 2) return text_of(v);
  // Undefined bytes print as text when every character left after stripping NULs is printable
  // ASCII. Otherwise every byte prints in uppercase hex, NULs included, so 01 FF gives "01FF".
  if (type == 7) {
    std::string s = text_of(v);
    bool printable = true;
    for (unsigned char c : s) printable = printable && c >= 0x20 && c <= 0x7E;
    if (printable) return s;
    static constexpr char kHex[] = "0123456789ABCDEF";
    s.clear();
    for (std::uint8_t b : v) s += kHex[b >> 4], s += kHex[b & 15];
    return s;
  }
  // Types 6, 10, 11 and 12 give empty text. Types 4 and 13 both print as unsigned 32-bit through
  // the default case.
  if (type != 1 && type != 3 && type != 4 && type != 5 && type != 8 && type != 9 && type != 13) return "";
  // Numbers outside the value read as 0; the count is bounded by the value, which is inside
  // the data.
  auto u32 = [&](std::uint64_t at) { return at + 4 <= v.size() ? *get_u32(v, at, order) : 0u; };
  // Formats item i. A rational is num/den printed positionally, so 1/4 gives "0.25"; a zero
  // denominator gives "0".
  auto one = [&](std::uint64_t i) -> std::string {
    switch (type) {
      case 1: return std::to_string(i < v.size() ? v[i] : 0);
      case 3: return std::to_string(get_u16(v, 2 * i, order).value_or(0));
      case 8: return std::to_string(std::int16_t(get_u16(v, 2 * i, order).value_or(0)));
      case 9: return std::to_string(std::int32_t(u32(4 * i)));
      case 5: {
        const std::uint32_t num = u32(8 * i), den = u32(8 * i + 4);
        return den == 0 ? "0" : value::format_float_positional(double(num) / double(den));
      }
      default: return std::to_string(u32(4 * i));
    }
  };
  std::string out;
  // Prints count items separated by spaces.
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i) out += ' ';
    out += one(i);
  }
  return out;
}

std::vector<Tag> parse_meta_ifd(std::span<const std::uint8_t> d) {
  std::vector<Tag> out;
  // Needs 8 bytes starting with "II" or "MM", followed by 42 in that byte order.
  if (d.size() < 8 || d[0] != d[1] || (d[0] != 'I' && d[0] != 'M')) return out;
  const Endian e = d[0] == 'I' ? Endian::Little : Endian::Big;
  if (*get_u16(d, 2, e) != 42) return out;
  const std::uint64_t dir = *get_u32(d, 4, e);
  if (dir + 2 > d.size()) return out;
  // The entry count is clipped to the whole 12-byte entries that fit after the count. With 100
  // bytes and the directory at 8, that is (100 - 10) / 12 = 7.
  const std::uint64_t n = std::min<std::uint64_t>(*get_u16(d, dir, e), (d.size() - dir - 2) / 12);
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t at = dir + 2 + 12 * i;
    const std::uint16_t id = *get_u16(d, at, e);
    const std::uint16_t type = *get_u16(d, at + 2, e);
    const std::uint32_t count = *get_u32(d, at + 4, e);
    // Unknown types are skipped before kTypeSize is indexed, so the index is always 1 to 13.
    if (type == 0 || type > 13) continue;
    const std::uint64_t size = std::uint64_t(kTypeSize[type]) * count;
    std::uint64_t pos = at + 8;
    // A value of up to 4 bytes lives in the entry's own field at at+8. A larger one is read from
    // the stored offset and skipped if it runs past the data.
    if (size > 4) {
      pos = *get_u32(d, at + 8, e);
      if (pos + size > d.size()) continue;
    }
    const char* name = nullptr;
    for (auto [k, v] : kNames)
      if (k == id) name = v;
    if (!name) continue;
    // Entries may share one value: the text (at most four characters a byte) is charged.
    if (!read_budget::charge_text(4 * size)) break;
    // These two IDs print only a binary size rather than their contents.
    const std::string text = (id == 50017 || id == 50018)
                                 ? binary_print(size)
                                 : meta_ifd_value_string(d, pos, size, type, count, e);
    Tag t = misc::make_tag({"Meta", "MetaIFD", "Image"}, name, name, Value::string(text), text);
    // The tag carries its numeric entry ID.
    t.id = TagId::numeric(id);
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
