// The Kodak "KDK" maker note: a fixed binary record read into text tags.

#include <cstdio>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "metadata/makernotes_kodak.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;

// Reads fields in one byte order chosen at construction and gathers them as text tags in the Kodak
// Camera group until take() hands them over.
class KodakRecord {
 public:
  explicit KodakRecord(Span r) : r_(r), order_(choose_order(r)) {}

  // A read past the end gives 0 instead of failing, so record lengths are checked only to decide
  // which tags to emit.
  std::uint8_t u8(std::uint64_t p) const { return get_u8(r_, p).value_or(0); }
  std::uint16_t u16(std::uint64_t p) const { return get_u16(r_, p, order_).value_or(0); }
  std::uint32_t u32(std::uint64_t p) const { return get_u32(r_, p, order_).value_or(0); }

  void add(const char* name, std::string text) {
    out_.push_back(formats::misc::make_tag(TagGroup{"MakerNotes", "Kodak", "Camera"}, name, name,
                                           Value::string(text), text));
  }
  void add(const char* name, std::int64_t n) { add(name, std::to_string(n)); }
  std::vector<Tag> take() { return std::move(out_); }

 private:
  // Big-endian, unless only the little-endian reading of the year is a plausible year: the
  // real notes at hand are little-endian.
  static Endian choose_order(Span r) {
    const auto plausible = [](std::uint16_t y) { return y >= 1970 && y <= 2099; };
    const std::uint16_t be = get_u16(r, 16, Endian::Big).value_or(0);
    const std::uint16_t le = get_u16(r, 16, Endian::Little).value_or(0);
    // The year sits at byte 16. Stored bytes 0xD0 0x07 read big-endian as 53255, which is not
    // plausible, and little-endian as 2000, so Little is chosen. When both readings or neither are
    // plausible, Big wins.
    return !plausible(be) && plausible(le) ? Endian::Little : Endian::Big;
  }

  Span r_;
  Endian order_;
  std::vector<Tag> out_;
};

// Joins each part as two digits with colons between them: {7, 4} gives "07:04".
std::string two_digits(std::initializer_list<std::uint8_t> parts) {
  std::string out;
  for (std::uint8_t p : parts) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%s%02u", out.empty() ? "" : ":", p);
    out += buf;
  }
  return out;
}

}  // namespace

std::vector<Tag> decode_kodak_binary(Span record) {
  const std::size_t n = record.size();
  // Sixty bytes cover every field read before the length checks below; the last of them is
  // FocusMode at byte 56.
  if (n < 60) return {};
  KodakRecord k(record);

  std::string model = encoding::decode_utf8_or_latin1(record.first(8));
  while (!model.empty() && model.back() == '\0') model.pop_back();
  // The model is the first 8 bytes with trailing NULs dropped; a name made only of NULs gives no
  // tag.
  if (!model.empty()) k.add("KodakModel", std::move(model));
  k.add("Quality", k.u8(9));
  k.add("BurstMode", k.u8(10));
  k.add("KodakImageWidth", k.u16(12));
  k.add("KodakImageHeight", k.u16(14));
  k.add("YearCreated", k.u16(16));
  k.add("MonthDayCreated", two_digits({k.u8(18), k.u8(19)}));
  k.add("ShutterMode", k.u8(27));
  k.add("MeteringMode", k.u8(28));
  char fnumber[16];
  // FNumber is stored in hundredths, so 280 prints as "2.8".
  std::snprintf(fnumber, sizeof fnumber, "%.1f", k.u16(30) / 100.0);
  k.add("FNumber", fnumber);
  // A zero exposure time gives no tag.
  if (const std::uint32_t t = k.u32(32); t != 0) k.add("ExposureTime", t);
  // The compensation is stored signed: 0xFFF6 gives -10.
  k.add("ExposureCompensation", static_cast<std::int16_t>(k.u16(36)));
  k.add("FocusMode", k.u8(56));
  k.add("TimeCreated", two_digits({k.u8(20), k.u8(21), k.u8(22)}));

  if (n < 65) return k.take();
  k.add("WhiteBalance", k.u8(64));
  // FlashMode, FlashFired and ISOSetting at bytes 92 to 94 need 95 bytes, which this check secures
  // for the lines after the block.
  if (n < 95) return k.take();
  if (n >= 98) {
    k.add("ISO", k.u16(96));
    if (n >= 108) k.add("Sharpness", k.u8(107));
    if (n > 98) {
      // TotalZoom belongs here; where its value lies is not known, so it is not made.
      k.add("DateTimeStamp", k.u8(98));
      if (n >= 104) {
        k.add("ColorMode", k.u32(100));
        if (n >= 108) {
          k.add("DigitalZoom", k.u32(104));
          k.add("Sharpness", static_cast<std::int8_t>(k.u8(107)));
        }
      }
    }
  }
  k.add("FlashMode", k.u8(92));
  k.add("FlashFired", k.u8(93));
  k.add("ISOSetting", k.u8(94));
  if (n >= 113) k.add("SequenceNumber", k.u32(108));
  return k.take();
}

}  // namespace metaweft::metadata::makernotes
