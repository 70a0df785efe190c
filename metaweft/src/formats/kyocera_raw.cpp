// Kyocera (Contax N) raws: a fixed header whose text fields are stored with their bytes
// reversed ("ARECOYK" is the make KYOCERA).

#include "formats/kyocera_raw.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::kyocera_raw {

namespace {

// Every tag of this reader is a string in group KyoceraRaw; the second overload adds a separate
// printed form.
Tag mk(const std::string& name, const std::string& description, std::string value) {
  return misc::mktag("KyoceraRaw", name, description, Value::string(std::move(value)));
}
Tag mk(const std::string& name, const std::string& description, std::string value, std::string print) {
  Tag t = mk(name, description, std::move(value));
  t.print_value = std::move(print);
  return t;
}

// The field's bytes (reversed unless `stored_order`), decoded, without NULs at either end.
std::string text_field(ByteSpan d, std::size_t at, std::size_t len, bool stored_order = false) {
  // Callers must keep at+len within d; read_kyocera_raw's length check covers the furthest field,
  // the lens at 124 plus 32 bytes.
  Bytes b(d.begin() + long(at), d.begin() + long(at + len));
  // Most fields are stored back to front, so reversing restores reading order; the lens field is
  // read as stored.
  if (!stored_order) std::reverse(b.begin(), b.end());
  std::string s = encoding::decode_utf8_or_latin1(b);
  const auto first = s.find_first_not_of('\0');
  if (first == std::string::npos) return {};
  // Only leading and trailing NULs go; NULs inside the text stay.
  return s.substr(first, s.find_last_not_of('\0') - first + 1);
}

std::string shortest(double x) { return value::format_float_positional(x); }

// x rounded to `decimals` places (halves away from zero), written as its shortest decimal.
std::string rounded(double x, int decimals) {
  const double f = std::pow(10.0, decimals);
  // Example: x = 1.41421, decimals 2: 141.421 rounds to 141, giving "1.41".
  return shortest(std::round(x * f) / f);
}

std::string exposure_print(double t) {
  if (t == 0) return "0";
  // Times under a second print as a reciprocal: t = 0.001 gives 1/t = 1000 and "1/1000".
  if (t < 1) return "1/" + std::to_string(media_text::saturate_u64(std::round(1 / t)));
  return shortest(t);
}

}  // namespace

Result<std::vector<Tag>> read_kyocera_raw(std::span<const std::uint8_t> data) {
  // Over 155 bytes means the last field read, the lens ending at byte 156, is present, so the u32
  // reads below at 52 to 115 need no further check.
  if (data.size() <= 155) return Error::invalid_data("too short for Kyocera RAW");
  if (!has_bytes_at(data, 25, "ARECOYK")) return Error::invalid_data("not a Kyocera RAW file");
  std::vector<Tag> out;
  const auto text_tag = [&](const char* name, const char* description, std::size_t at, std::size_t len,
                            bool stored_order = false) {
    if (std::string s = text_field(data, at, len, stored_order); !s.empty())
      out.push_back(mk(name, description, std::move(s)));
  };
  text_tag("FirmwareVersion", "Firmware Version", 1, 10);
  text_tag("Model", "Camera Model Name", 12, 12);
  text_tag("Make", "Camera Make", 25, 7);
  text_tag("DateTimeOriginal", "Date/Time Original", 33, 20);
  const std::uint32_t iso = *get_u32be(data, 52);
  static const int kIso[] = {25, 32, 40, 50, 64, 80, 100, 125, 160, 200, 250, 320, 400};
  // Codes 7 to 19 index the table from 0: code 13 gives kIso[6], printed 100; other codes produce
  // no ISO tag.
  if (iso >= 7 && iso <= 19) out.push_back(mk("ISO", "ISO", std::to_string(iso), std::to_string(kIso[iso - 7])));
  // Raw value r gives 2^(r/8)/16000 seconds: r = 32 gives 16/16000 = 0.001.
  const double t = std::pow(2.0, *get_u32be(data, 56) / 8.0) / 16000;
  out.push_back(mk("ExposureTime", "Exposure Time", text_number::fixed(t, 10), exposure_print(t)));
  const std::string wb = std::to_string(*get_u32be(data, 60)) + " " + std::to_string(*get_u32be(data, 64)) + " " +
                         std::to_string(*get_u32be(data, 68)) + " " + std::to_string(*get_u32be(data, 72));
  out.push_back(mk("WB_RGGBLevels", "WB RGGB Levels", wb));
  // Aperture is 2^(r/16): r = 48 gives f/8 and r = 16 gives f/2; the max aperture below uses the
  // same formula.
  const double f = std::pow(2.0, *get_u32be(data, 88) / 16.0);
  out.push_back(mk("FNumber", "F Number", shortest(f), rounded(f, 4)));
  const double max_aperture = std::pow(2.0, *get_u32be(data, 104) / 16.0);
  out.push_back(mk("MaxAperture", "Max Aperture Value", shortest(max_aperture), rounded(max_aperture, 2)));
  const std::uint32_t focal = *get_u32be(data, 112);
  out.push_back(mk("FocalLength", "Focal Length", std::to_string(focal), std::to_string(focal) + " mm"));
  text_tag("Lens", "Lens", 124, 32, true);
  return out;
}

}  // namespace metaweft::formats::kyocera_raw
