// Every composite family on small tag lists: one table of cases, then the shapes a table
// cannot show (raw values, groups, the thumbnail bytes, the MWG choice).

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "composite/composite.hpp"
#include "composite_test_support.hpp"

using namespace comptest;
namespace mc = metaweft::composite;

namespace {

// The print value is the decimal number and the raw value keeps the unsigned width. u32 below does
// the same.
Tag u8(std::string name, std::uint8_t v) { return tag(std::move(name), std::to_string(v), Value::u8(v)); }
Tag u32(std::string name, std::uint32_t v) { return tag(std::move(name), std::to_string(v), Value::u32(v)); }
// Gives a text tag explicit family-0 and family-1 groups, which the date and MWG cases choose by.
Tag grouped(std::string name, std::string print, std::string f0, std::string f1) {
  return text(std::move(name), std::move(print), std::move(f0), std::move(f1));
}
// Degrees and minutes are whole numbers and seconds are in hundredths: dms(37, 46, 2964) is 37°
// 46' 29.64".
Value dms(std::uint32_t d, std::uint32_t m, std::uint32_t s100) {
  return Value::list({Value::urational(d, 1), Value::urational(m, 1), Value::urational(s100, 100)});
}
// The print value is the raw list's display form, and the group is EXIF/GPS, as a GPS directory
// would give it.
Tag coord(std::string name, Value v) {
  std::string p = v.to_display_string();
  return tag(std::move(name), p, std::move(v), "EXIF", "GPS");
}
// A GPSTimeStamp as EXIF gives it: three rationals, printed as the raw list.
Tag stamp(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> parts) {
  Value::List l;
  for (auto [n, d] : parts) l.push_back(Value::urational(n, d));
  return coord("GPSTimeStamp", Value::list(std::move(l)));
}

// Puts the Make tag first, which the make-dependent composites look for. nikon() below does the
// same with its own make string.
std::vector<Tag> canon(std::vector<Tag> rest) {
  rest.insert(rest.begin(), text("Make", "Canon Inc."));
  return rest;
}
std::vector<Tag> nikon(std::vector<Tag> rest) {
  rest.insert(rest.begin(), text("Make", "Nikon Corporation"));
  return rest;
}
// SensorTopBorder is always added because the "no sensor border" case shows the scene composite
// needs it. SceneMode and AdvancedSceneType are added only when given.
std::vector<Tag> panasonic(std::string model, std::optional<std::uint16_t> scene,
                           std::optional<std::uint16_t> type, std::string make = "Panasonic") {
  std::vector<Tag> t{text("Make", make), text("Model", model), u16("SensorTopBorder", 4)};
  if (scene) t.push_back(u16("SceneMode", *scene));
  if (type) t.push_back(u16("AdvancedSceneType", *type));
  return t;
}
// Eight lens fields that feed the lens table lookup. Only MCUVersion varies: with 2 the key
// matches a single row, while with 9 two rows match apart from byte 6 and no name is given.
std::vector<Tag> nikon_lens(std::uint8_t mcu) {
  return nikon({u8("LensIDNumber", 1), f64("LensFStops", 7.33), f64("MinFocalLength", 50),
                f64("MaxFocalLength", 50), f64("MaxApertureAtMinFocal", 1.8),
                f64("MaxApertureAtMaxFocal", 1.8), u8("MCUVersion", mcu), u8("LensType", 0)});
}
// The circle of confusion is fixed at 0.03 mm, so the depth-of-field cases differ only in focal
// length, aperture and distance.
std::vector<Tag> dof(double focal, double n, double distance) {
  return {f64("FocalLength", focal), f64("FNumber", n), f64("CircleOfConfusion", 0.03),
          f64("FocusDistance", distance)};
}

struct Case {
  const char* what;
  std::vector<Tag> tags;
  const char* name;
  const char* want;  // "<none>": no such composite
};

// Each case's `what` is printed on failure, so one table reports every failing case rather than
// stopping at the first.
void run(const std::vector<Case>& cases) {
  for (const auto& c : cases) EXPECT_EQ(value_of(c.tags, c.name), c.want) << c.what;
}

}  // namespace

TEST(CompositeCanon, Cases) {
  // FileNumber carries an overflowing FileIndex into the directory: 100 with 10000 becomes
  // 101-0001. A negative directory keeps its sign before three digits. 0 with 0 gives no number.
  // FlashBits 0 means no flash, so neither FlashType nor ConditionalFEC appears. CanonFlashMode 3
  // and 4 mean red-eye reduction and 5 and -1 do not, whether the value is numeric or text. An
  // AsShot level list is taken before the one WhiteBalance picks.
  run({
      {"upper-case make", {text("Make", "CANON"), text("ContinuousDrive", "Single")}, "DriveMode", "<none>"},
      {"drive mode", canon({text("ContinuousDrive", "Single")}), "DriveMode", "Single"},
      {"shooting mode", canon({text("CanonExposureMode", "Manual")}), "ShootingMode", "Manual"},
      {"file number", canon({text("DirectoryIndex", "100"), text("FileIndex", "1234")}), "FileNumber", "100-1234"},
      {"file index 10000", canon({text("DirectoryIndex", "100"), text("FileIndex", "10000")}), "FileNumber", "101-0001"},
      {"directory 0", canon({text("DirectoryIndex", "0"), text("FileIndex", "5")}), "FileNumber", "000-0005"},
      {"0 and 0", canon({text("DirectoryIndex", "0"), text("FileIndex", "0")}), "FileNumber", "<none>"},
      {"negative directory", canon({text("DirectoryIndex", "-5"), text("FileIndex", "7")}), "FileNumber", "-005-0007"},
      {"auto ISO", canon({text("CameraISO", "Auto"), u16("BaseISO", 100), u16("AutoISO", 200)}), "ISO", "200"},
      {"auto ISO rounded", canon({text("CameraISO", "Auto"), u16("BaseISO", 100), f64("AutoISO", 125.6)}), "ISO", "126"},
      {"camera ISO", canon({text("CameraISO", "400"), u16("BaseISO", 100), u16("AutoISO", 200)}), "ISO", "400"},
      {"input ISO wins", canon({u16("ISO", 100), text("CameraISO", "400")}), "ISO", "<none>"},
      {"no flash", canon({u16("FlashBits", 0), text("FlashExposureComp", "0")}), "FlashType", "<none>"},
      {"no flash, no FEC", canon({u16("FlashBits", 0), text("FlashExposureComp", "0")}), "ConditionalFEC", "<none>"},
      {"external flash", canon({u16("FlashBits", 0x4000)}), "FlashType", "External"},
      {"built-in flash", canon({u16("FlashBits", 1)}), "FlashType", "Built-In Flash"},
      {"flash mode 3", canon({u16("FlashBits", 1), u16("CanonFlashMode", 3)}), "RedEyeReduction", "On"},
      {"flash mode 5", canon({u16("FlashBits", 1), u16("CanonFlashMode", 5)}), "RedEyeReduction", "Off"},
      {"flash mode text 4", canon({u16("FlashBits", 1), text("CanonFlashMode", "4")}), "RedEyeReduction", "On"},
      {"flash mode text -1", canon({u16("FlashBits", 1), text("CanonFlashMode", "-1")}), "RedEyeReduction", "Off"},
      {"first curtain", canon({u16("FlashBits", 1)}), "ShutterCurtainHack", "1st-curtain sync"},
      {"second curtain", canon({u16("FlashBits", 1), u16("ShutterCurtainSync", 1)}), "ShutterCurtainHack", "2nd-curtain sync"},
      {"FEC copied", canon({u16("FlashBits", 1), text("FlashExposureComp", "+1/3")}), "ConditionalFEC", "+1/3"},
      {"WB cloudy", canon({u16("WhiteBalance", 2), text("WB_RGGBLevelsCloudy", "1 2 3 4"),
                            text("WB_RGGBLevelsAuto", "5 6 7 8")}), "WB_RGGBLevels", "1 2 3 4"},
      {"WB auto", canon({u16("WhiteBalance", 0), text("WB_RGGBLevelsCloudy", "1 2 3 4"),
                          text("WB_RGGBLevelsAuto", "5 6 7 8")}), "WB_RGGBLevels", "5 6 7 8"},
      {"WB as shot", canon({u16("WhiteBalance", 2), text("WB_RGGBLevelsAsShot", "9 9 9 9"),
                             text("WB_RGGBLevelsCloudy", "1 2 3 4")}), "WB_RGGBLevels", "9 9 9 9"},
  });
  // An input WB_RGGBLevels suppresses the composite.
  auto out = composites(canon({text("WB_RGGBLevels", "1 1 1 1"), u16("WhiteBalance", 0),
                               text("WB_RGGBLevelsAuto", "5 6 7 8")}));
  // A level list already in the input suppresses the composite, even though WhiteBalance 0 would
  // pick the Auto list.
  EXPECT_EQ(find(out, "WB_RGGBLevels"), nullptr);
  // FileNumber: image group, raw text without the dash.
  out = composites(canon({text("DirectoryIndex", "100"), text("FileIndex", "1234")}));
  ASSERT_NE(find(out, "FileNumber"), nullptr);
  // The print value carries the dash but the raw value does not: 100 and 1234 give 1001234.
  EXPECT_EQ(find(out, "FileNumber")->raw_value, Value::string("1001234"));
  EXPECT_EQ(find(out, "FileNumber")->group.family2, "Image");
}

TEST(CompositeGps, Cases) {
  // 37° 46' 29.64" is 37 + 46/60 + 29.64/3600 = 37.7749, and 122° 25' 9.84" is 122.4194.
  auto pos = [](const char* lat_ref, const char* lon_ref) {
    return std::vector<Tag>{coord("GPSLatitude", dms(37, 46, 2964)), text("GPSLatitudeRef", lat_ref),
                            coord("GPSLongitude", dms(122, 25, 984)), text("GPSLongitudeRef", lon_ref)};
  };
  std::vector<Tag> minutes_text{coord("GPSLatitude", Value::list({Value::urational(10, 1), Value::string("x"),
                                                                  Value::urational(0, 1)})),
                                coord("GPSLongitude", dms(1, 0, 0))};
  // Only the reference spellings shown negative here flip the sign ("West", "S"). "w", "WEST" and
  // "W." leave the longitude positive. A text element inside the list counts as 0 minutes, so 10°
  // x' 0" gives 10.0. A signed rational latitude gives no position. Altitude 1234/100 prints to
  // one decimal, 12.3 m, negated only below sea level.
  run({
      {"north west", pos("North", "West"), "GPSPosition", "37.774900 deg, -122.419400 deg"},
      {"S and E", pos("S", "E"), "GPSPosition", "-37.774900 deg, 122.419400 deg"},
      {"lower-case w", pos("N", "w"), "GPSPosition", "37.774900 deg, 122.419400 deg"},
      {"WEST", pos("N", "WEST"), "GPSPosition", "37.774900 deg, 122.419400 deg"},
      {"W.", pos("N", "W."), "GPSPosition", "37.774900 deg, 122.419400 deg"},
      {"decimal degrees", {coord("GPSLatitude", Value::urational(4512, 100)), coord("GPSLongitude", dms(1, 0, 0))},
       "GPSPosition", "45.120000 deg, 1.000000 deg"},
      {"minutes as text count 0", minutes_text, "GPSPosition", "10.000000 deg, 1.000000 deg"},
      {"signed rational", {coord("GPSLatitude", Value::irational(4512, 100)), coord("GPSLongitude", dms(1, 0, 0))},
       "GPSPosition", "<none>"},
      {"below sea level", {urat("GPSAltitude", 1234, 100), text("GPSAltitudeRef", "Below Sea Level")}, "GPSAltitude", "-12.3 m"},
      {"above sea level", {urat("GPSAltitude", 1234, 100), text("GPSAltitudeRef", "Above Sea Level")}, "GPSAltitude", "12.3 m"},
      {"no reference", {urat("GPSAltitude", 1234, 100)}, "GPSAltitude", "12.3 m"},
      {"altitude as text", {text("GPSAltitude", "12 m")}, "GPSAltitude", "<none>"},
  });
  EXPECT_EQ(mc::parse_gps_decimal(dms(37, 46, 2964), "South"), -(37 + 46 / 60.0 + 29.64 / 3600));
  // The minutes-as-text list that the composite accepts is refused by parse_gps_decimal, which
  // returns no value.
  EXPECT_EQ(mc::parse_gps_decimal(minutes_text[0].raw_value, ""), std::nullopt);
  // A list holding only degrees formats to an empty string.
  EXPECT_EQ(mc::format_gps_coord(Value::list({Value::urational(1, 1)}), ""), "");
}

// Groups EXIF/IFD1 mark a tag as coming from the thumbnail directory, which the size composites
// pass over.
Tag thumb_u16(std::string name, std::uint16_t v) {
  return tag(std::move(name), std::to_string(v), Value::u16(v), "EXIF", "IFD1");
}

TEST(CompositeExposure, Cases) {
  // Left 100 and right 50 give a negative width, printed as 0. Top 10 and bottom 30 give a height
  // of 20.
  std::vector<Tag> sensor{u16("SensorLeftBorder", 100), u16("SensorRightBorder", 50),
                          u16("SensorTopBorder", 10), u16("SensorBottomBorder", 30)};
  // ApertureValue 5 is 2^(5/2) = 5.66, printed as 5.7. A zero FNumber still blocks that fallback.
  // ShutterSpeedValue 6.906891 gives 2^-6.906891 = 1/120 s, and -1 gives 2 s. "1.5x2" comes to 5
  // pixels (0.000005 MP), so the dot does not make 1.5 one number. LightValue is log2(N²/t) at ISO
  // 100: 8²×125 = 8000 gives 12.97, printed as 13.0, and 8²×60 = 3840 gives 11.9.
  run({
      {"exposure time copied", {text("ExposureTime", "1/125")}, "ShutterSpeed", "1/125"},
      {"f-number", {f64("FNumber", 2.8)}, "Aperture", "2.8"},
      {"aperture value", {f64("ApertureValue", 5)}, "Aperture", "5.7"},
      {"zero f-number stops", {tag("FNumber", "0", Value::i16(0)), f64("ApertureValue", 5)}, "Aperture", "<none>"},
      {"shutter speed value", {f64("ShutterSpeedValue", 6.906891)}, "ShutterSpeed", "1/120 s"},
      {"long shutter", {f64("ShutterSpeedValue", -1)}, "ShutterSpeed", "2 s"},
      {"input ShutterSpeed", {text("ShutterSpeed", "1/60"), f64("ShutterSpeedValue", 2)}, "ShutterSpeed", "<none>"},
      {"borders below zero", sensor, "ImageWidth", "0"},
      {"borders", sensor, "ImageHeight", "20"},
      {"image size", {u16("ImageWidth", 6000), u16("ImageHeight", 4000)}, "ImageSize", "6000x4000"},
      {"size as text", {text("ImageWidth", " 640 "), text("ImageHeight", "480")}, "ImageSize", "640x480"},
      // The thumbnail directory never gives the size; the frame header's comes next, and a main
      // image's own width keeps its place before it.
      {"thumbnail only", {thumb_u16("ImageWidth", 96), thumb_u16("ImageHeight", 72)}, "ImageSize", "<none>"},
      {"thumbnail then frame",
       {thumb_u16("ImageWidth", 96), thumb_u16("ImageHeight", 72), text("ImageWidth", "640", "File", "File"),
        text("ImageHeight", "480", "File", "File")},
       "ImageSize", "640x480"},
      {"IFD0 before thumbnail and frame",
       {u16("ImageWidth", 3000), u16("ImageHeight", 2000), thumb_u16("ImageWidth", 96), thumb_u16("ImageHeight", 72),
        text("ImageWidth", "640", "File", "File"), text("ImageHeight", "480", "File", "File")},
       "ImageSize", "3000x2000"},
      {"thumbnail megapixels", {thumb_u16("ImageWidth", 1000), thumb_u16("ImageHeight", 1000)}, "Megapixels", "<none>"},
      {"24 MP", {u16("ImageWidth", 6000), u16("ImageHeight", 4000)}, "Megapixels", "24.0"},
      {"VGA", {u16("ImageWidth", 640), u16("ImageHeight", 480)}, "Megapixels", "0.307"},
      {"tiny", {u16("ImageWidth", 20), u16("ImageHeight", 10)}, "Megapixels", "0.000200"},
      {"dotted size", {text("ImageSize", "1.5x2")}, "Megapixels", "0.000005"},
      {"one number", {text("ImageSize", "12"), u16("ImageWidth", 6000), u16("ImageHeight", 4000)}, "Megapixels", "<none>"},
      {"light value", {f64("FNumber", 8), urat("ExposureTime", 1, 125), u16("ISO", 100)}, "LightValue", "13.0"},
      {"light value from shutter text", {f64("FNumber", 8), text("ShutterSpeed", "1/60 s"), u16("ISO", 100)}, "LightValue", "11.9"},
      {"light value needs ISO", {f64("FNumber", 8), urat("ExposureTime", 1, 125)}, "LightValue", "<none>"},
      {"subsec and offset",
       {text("DateTimeOriginal", "2024:05:01 10:20:30"), text("SubSecTimeOriginal", " 123 "), text("OffsetTimeOriginal", "+02:00")},
       "SubSecDateTimeOriginal", "2024:05:01 10:20:30.123+02:00"},
      {"already complete",
       {text("DateTimeOriginal", "2024:05:01 10:20:30.5-05:00"), text("SubSecTimeOriginal", "1"), text("OffsetTimeOriginal", "+02:00")},
       "SubSecDateTimeOriginal", "<none>"},
      {"offset only", {text("CreateDate", "2024:05:01 10:20:30"), text("OffsetTimeDigitized", "+02:00")},
       "SubSecCreateDate", "2024:05:01 10:20:30+02:00"},
      {"empty subsec", {text("ModifyDate", "2024:05:01 10:20:30"), text("SubSecTime", "")}, "SubSecModifyDate", "<none>"},
      // The sub-seconds go before a zone the date already carries.
      {"zoned date", {text("CreateDate", "1970:01:02 00:00:00+00:00"), text("SubSecTimeDigitized", "00")},
       "SubSecCreateDate", "1970:01:02 00:00:00.00+00:00"},
      {"west zone", {text("ModifyDate", "2024:05:01 10:20:30-05:00"), text("SubSecTime", "7"), text("OffsetTime", "+01:00")},
       "SubSecModifyDate", "2024:05:01 10:20:30.7-05:00"},
      {"utc", {text("DateTimeOriginal", "2024:05:01 10:20:30Z"), text("SubSecTimeOriginal", "25")},
       "SubSecDateTimeOriginal", "2024:05:01 10:20:30.25Z"},
      {"dashed date, no zone", {text("DateTimeOriginal", "2024-05-01 10:20:30"), text("SubSecTimeOriginal", "25")},
       "SubSecDateTimeOriginal", "2024-05-01 10:20:30.25"},
  });
  // The SubSec dates describe themselves by their names.
  auto out = composites({text("ModifyDate", "2024:05:01 10:20:30"), text("SubSecTime", "5")});
  // Unlike FocalLength35efl in the lens test, these dates take their own name as description.
  ASSERT_NE(find(out, "SubSecModifyDate"), nullptr);
  EXPECT_EQ(find(out, "SubSecModifyDate")->description, "SubSecModifyDate");
}

TEST(CompositeLens35, Cases) {
  // Puts FocalLength first and adds the 35 mm inputs after it.
  auto fl = [](double f, std::vector<Tag> rest) {
    rest.insert(rest.begin(), f64("FocalLength", f));
    return rest;
  };
  // 3600 px at 4000 px/inch is 0.9 in = 22.86 mm wide and 2400 px is 15.24 mm high, the same
  // sensor as the "sensor size" case, so both give 1.6.
  std::vector<Tag> res{f64("FocalLength", 50), u16("FocalPlaneXResolution", 4000),
                       u16("FocalPlaneYResolution", 4000), u16("ExifImageWidth", 3600), u16("ExifImageHeight", 2400)};
  std::vector<Tag> res_cm = res;
  // Unit 3 reads the resolution per centimetre, so the sensor is 9 × 6 mm and the factor is
  // 43.27/10.82 = 4.0.
  res_cm.push_back(u16("FocalPlaneResolutionUnit", 3));
  // Only X resolution is given: 5000 px and 1000 px at 2540 px/inch are 50 × 10 mm, a 5:1 frame
  // that gives no scale factor. The plain focal length is still printed.
  std::vector<Tag> aspect5{f64("FocalLength", 50), u16("FocalPlaneXResolution", 2540),
                           u16("ExifImageWidth", 5000), u16("ExifImageHeight", 1000)};
  // The scale factor here is 75/50 = 1.5. The circle of confusion is 0.03/1.5 = 0.020 mm. FOV is
  // 2·atan(18/75) = 27.0°, or 2·atan(18/50) = 39.6° at full frame. Diagonal 28.4 gives 43.27/28.4
  // = 1.52, shown as 1.5. In the zoom case, 18 and 55 times 80/50 give 28.8 and 88.0. LensType
  // 65535 or -1 gives "Unknown" plus the focal range when one is known. Without a scale factor,
  // none of Lens, LensID or Lens35efl is made.
  run({
      {"crop 1.5", fl(50, {f64("FocalLengthIn35mmFormat", 75)}), "ScaleFactor35efl", "1.5"},
      {"35 mm focal", fl(50, {f64("FocalLengthIn35mmFormat", 75)}), "FocalLength35efl", "50.0 mm (35 mm equivalent: 75.0 mm)"},
      {"CoC 1.5", fl(50, {f64("FocalLengthIn35mmFormat", 75)}), "CircleOfConfusion", "0.020 mm"},
      {"FOV 1.5", fl(50, {f64("FocalLengthIn35mmFormat", 75)}), "FOV", "27.0 deg"},
      {"FOV full frame", fl(50, {f64("FocalLengthIn35mmFormat", 50)}), "FOV", "39.6 deg"},
      {"CoC full frame", fl(50, {f64("FocalLengthIn35mmFormat", 50)}), "CircleOfConfusion", "0.030 mm"},
      {"35 mm focal 0", fl(50, {u16("FocalLengthIn35mmFormat", 0), f64("FocalPlaneDiagonal", 28.4)}),
       "FocalLength35efl", "50.0 mm"},
      {"diagonal", fl(50, {f64("FocalPlaneDiagonal", 28.4)}), "ScaleFactor35efl", "1.5"},
      {"diagonal text", fl(50, {text("FocalPlaneDiagonal", "28.4 mm")}), "ScaleFactor35efl", "1.5"},
      {"diagonal too big", fl(50, {f64("FocalPlaneDiagonal", 150)}), "ScaleFactor35efl", "<none>"},
      {"sensor size", fl(50, {f64("FocalPlaneXSize", 22.86), f64("FocalPlaneYSize", 15.24)}), "ScaleFactor35efl", "1.6"},
      {"resolution inches", res, "ScaleFactor35efl", "1.6"},
      {"resolution cm", res_cm, "ScaleFactor35efl", "4.0"},
      {"aspect 5", aspect5, "ScaleFactor35efl", "<none>"},
      {"aspect 5 plain", aspect5, "FocalLength35efl", "50.0 mm"},
      {"zoom", fl(50, {f64("FocalLengthIn35mmFormat", 75), f64("MinFocalLength", 18), f64("MaxFocalLength", 55)}),
       "Lens", "18.0 - 55.0 mm"},
      {"prime", fl(50, {f64("FocalLengthIn35mmFormat", 75), f64("MinFocalLength", 50), f64("MaxFocalLength", 50)}),
       "Lens", "<none>"},
      {"canon zoom", canon(fl(50, {f64("FocalLengthIn35mmFormat", 80), f64("MinFocalLength", 18), f64("MaxFocalLength", 55)})),
       "Lens35efl", "18.0 - 55.0 mm (35 mm equivalent: 28.8 - 88.0 mm)"},
      {"nikon zoom", nikon(fl(50, {f64("FocalLengthIn35mmFormat", 80), f64("MinFocalLength", 18), f64("MaxFocalLength", 55)})),
       "Lens35efl", "<none>"},
      {"unknown zoom", fl(50, {f64("FocalLengthIn35mmFormat", 75), u16("LensType", 65535), f64("MinFocalLength", 18),
                               f64("MaxFocalLength", 55)}), "LensID", "Unknown 18-55mm"},
      {"unknown prime", fl(50, {f64("FocalLengthIn35mmFormat", 75), u16("LensType", 65535), f64("MinFocalLength", 50),
                                f64("MaxFocalLength", 50)}), "LensID", "Unknown 50mm"},
      {"unknown, no min", fl(50, {f64("FocalLengthIn35mmFormat", 75), tag("LensType", "-1", Value::i16(-1))}), "LensID", "Unknown"},
      {"lens type n/a", fl(50, {f64("FocalLengthIn35mmFormat", 75), tag("LensType", "n/a", Value::u16(3))}), "LensID", "<none>"},
      {"lens type 0", fl(50, {f64("FocalLengthIn35mmFormat", 75), u16("LensType", 0)}), "LensID", "<none>"},
      {"lens type name", fl(50, {f64("FocalLengthIn35mmFormat", 75), tag("LensType", "Canon EF Lens", Value::u16(3))}),
       "LensID", "Canon EF Lens"},
      {"no crop factor: no lens composites", fl(50, {f64("MinFocalLength", 18), f64("MaxFocalLength", 55),
                                                      tag("LensType", "Canon EF Lens", Value::u16(3))}), "LensID", "<none>"},
      {"no crop factor: no Lens", fl(50, {f64("MinFocalLength", 18), f64("MaxFocalLength", 55)}), "Lens", "<none>"},
      {"no focal length", {f64("FocalLengthIn35mmFormat", 75)}, "FocalLength35efl", "<none>"},
      {"unreadable focal length", {text("FocalLength", "n/a")}, "FocalLength35efl", "0.0 mm"},
  });
  auto out = composites(fl(50, {f64("FocalLengthIn35mmFormat", 75)}));
  const Tag* coc = find(out, "CircleOfConfusion");
  ASSERT_NE(coc, nullptr);
  // 43.2666 mm is the 36 × 24 mm diagonal. Dividing by 1440 and then by the 1.5 factor gives
  // 43.2666/2160 = 0.02003 mm, kept unrounded in the raw value.
  EXPECT_NEAR(*coc->raw_value.get_if<Value::F64>(), 43.266615305567875 / 2160, 1e-15);
  out = composites({f64("FocalLength", 50)});
  ASSERT_NE(find(out, "FocalLength35efl"), nullptr);
  // This composite's description is not its name, unlike the SubSec dates.
  EXPECT_EQ(find(out, "FocalLength35efl")->description, "Focal Length (35mm equiv)");
}

TEST(CompositeBalanceAndDepth, Cases) {
  // Red and blue are divided by green: 2048/1024 = 2 and 1536/1024 = 1.5. The two RB levels are
  // divided by 256: 512/256 = 2 and 384/256 = 1.5. GRGB results print without six fixed decimals.
  // A three-word RGGB list is refused and still blocks the GRGB list, so the single levels answer
  // 1/3. A text WBRedLevel is not used. Hyperfocal distance is f²/(N·c) = 2500/0.24 = 10416.7 mm,
  // shown as 10.42 m. At 3 m the near limit is 3000·10416.7/(10416.7 + 2950) = 2.34 m and the far
  // limit is 4.19 m. A focus range of 2 to 4 m averages to the same 3 m. The 35 mm group gives a
  // CoC of 43.2666/1440 = 0.030046 mm, hence 10.40 m. FocusDistance 0 means infinity, while
  // SubjectDistance 0 gives no DOF.
  run({
      {"RGGB red", {text("WB_RGGBLevels", "2048 1024 1024 1536")}, "RedBalance", "2.000000"},
      {"RGGB blue", {text("WB_RGGBLevels", "2048 1024 1024 1536")}, "BlueBalance", "1.500000"},
      {"RGBG blue", {text("WB_RGBGLevels", "2048 1024 1536 1024")}, "BlueBalance", "1.500000"},
      {"RB red", {text("WB_RBLevels", "512 384")}, "RedBalance", "2.000000"},
      {"RB blue", {text("WB_RBLevels", "512 384")}, "BlueBalance", "1.500000"},
      {"RGGB list", {tag("WB_RGGBLevels", "", Value::list({Value::u16(2048), Value::u16(1024), Value::u16(1024), Value::u16(512)}))},
       "BlueBalance", "0.500000"},
      {"three words block GRGB", {text("WB_RGGBLevels", "1 2 3"), text("WB_GRGBLevels", "1000 2000 1000 1500"),
                                  u16("WBRedLevel", 3), u16("WBGreenLevel", 3), u16("WBBlueLevel", 1)},
       "BlueBalance", "0.333333"},
      {"three words, no single levels", {text("WB_RGGBLevels", "1 2 3"), text("WB_GRGBLevels", "1000 2000 1000 1500")},
       "RedBalance", "<none>"},
      {"GRGB red", {text("WB_GRGBLevels", "1000 2000 1000 1500")}, "RedBalance", "2"},
      {"GRGB blue", {text("WB_GRGBLevels", "1000 2000 1000 1500")}, "BlueBalance", "1.5"},
      {"single levels", {u16("WBRedLevel", 3), u16("WBGreenLevel", 3), u16("WBBlueLevel", 1)}, "RedBalance", "1"},
      {"single levels text", {text("WBRedLevel", "3"), u16("WBGreenLevel", 3), u16("WBBlueLevel", 1)}, "RedBalance", "<none>"},
      {"canon levels through the combined list",
       canon({u16("WhiteBalance", 0), text("WB_RGGBLevelsAsShot", "2048 1024 1024 1536")}), "RedBalance", "2.000000"},
      {"DOF 3 m", dof(50, 8, 3), "DOF", "1.85 m (2.34 - 4.19 m)"},
      {"DOF 10 m", dof(50, 8, 10), "DOF", "218.10 m (5.11 - 223.21 m)"},
      {"DOF at 0", dof(50, 8, 0), "DOF", "inf (10.42 m - inf)"},
      {"hyperfocal", dof(50, 8, 0), "HyperfocalDistance", "10.42 m"},
      {"shallow", dof(100, 2.8, 0.5), "DOF", "0.003 m (0.498 - 0.502 m)"},
      {"subject distance text", {f64("FocalLength", 50), f64("FNumber", 8), f64("CircleOfConfusion", 0.03),
                                 text("SubjectDistance", "1.5 m")}, "DOF", "0.43 m (1.32 - 1.74 m)"},
      {"subject distance 0", {f64("FocalLength", 50), f64("FNumber", 8), f64("CircleOfConfusion", 0.03),
                              f64("SubjectDistance", 0)}, "DOF", "<none>"},
      {"focus range mean", {f64("FocalLength", 50), f64("FNumber", 8), f64("CircleOfConfusion", 0.03),
                            text("FocusDistanceUpper", "4 m"), text("FocusDistanceLower", "2 m")}, "DOF", "1.85 m (2.34 - 4.19 m)"},
      {"CoC from the 35 mm group", {f64("FocalLength", 50), f64("FocalLengthIn35mmFormat", 50), f64("FNumber", 8)},
       "HyperfocalDistance", "10.40 m"},
      {"no focal length", {f64("FNumber", 8), f64("CircleOfConfusion", 0.03), f64("FocusDistance", 3)}, "DOF", "<none>"},
      {"no focal length, no hyperfocal", {f64("FNumber", 8), f64("CircleOfConfusion", 0.03)}, "HyperfocalDistance", "<none>"},
  });
}

TEST(CompositeDates, Cases) {
  // Pairs an IPTC time with a DateCreated whose groups the case chooses, so only the date's group
  // decides.
  auto iptc = [](std::string f0, std::string f1, std::string time = "14:30:00+02:00") {
    return std::vector<Tag>{grouped("DateCreated", "2023:06:15", f0, f1), grouped("TimeCreated", time, "IPTC", "IPTC")};
  };
  auto with_exif = iptc("IPTC", "IPTC");
  with_exif.push_back(text("DateTimeOriginal", "2020:01:01 00:00:00"));
  // DateTimeCreated needs the date in family-0 "IPTC" or family-1 "iptc", not "IPTC2" or XMP.
  // DateTimeOriginal also takes XMP but yields to an EXIF DateTimeOriginal already present. The
  // ID3 year needs family 0 exactly "ID3" and the name exactly "Year". An empty first Year is not
  // skipped for a later one. A three-rational GPS time 14, 27, 724/100 gives 14:27:07.24. Whole
  // seconds drop the fraction. A zero denominator falls back to the tag's print value as it
  // stands.
  run({
      {"IPTC pair", iptc("IPTC", "IPTC"), "DateTimeCreated", "2023:06:15 14:30:00+02:00"},
      {"IPTC pair, original", iptc("IPTC", "IPTC"), "DateTimeOriginal", "2023:06:15 14:30:00+02:00"},
      {"EXIF original present", with_exif, "DateTimeOriginal", "<none>"},
      {"EXIF original present, created", with_exif, "DateTimeCreated", "2023:06:15 14:30:00+02:00"},
      {"XMP date", iptc("XMP", "XMP-photoshop"), "DateTimeCreated", "<none>"},
      {"XMP date, original", iptc("XMP", "XMP-photoshop"), "DateTimeOriginal", "2023:06:15 14:30:00+02:00"},
      {"IPTC2 is not IPTC", iptc("IPTC2", "IPTC2"), "DateTimeCreated", "<none>"},
      {"iptc in family 1", iptc("Other", "iptc"), "DateTimeCreated", "2023:06:15 14:30:00+02:00"},
      {"empty time", iptc("IPTC", "IPTC", ""), "DateTimeCreated", "<none>"},
      {"ID3 year", {grouped("Year", "2004", "ID3", "ID3v2_4")}, "DateTimeOriginal", "2004"},
      {"ID3v2 group", {grouped("Year", "2004", "ID3v2", "ID3v2_4")}, "DateTimeOriginal", "<none>"},
      {"lower-case year", {grouped("year", "2004", "ID3", "ID3v2_4")}, "DateTimeOriginal", "<none>"},
      {"first ID3 year empty", {grouped("Year", "", "ID3", "a"), grouped("Year", "2004", "ID3", "b")}, "DateTimeOriginal", "<none>"},
      {"GPS date/time", {text("GPSDateStamp", "2023:06:15"), text("GPSTimeStamp", "12:00:00")}, "GPSDateTime", "2023:06:15 12:00:00Z"},
      {"GPS empty time", {text("GPSDateStamp", "2023:06:15"), text("GPSTimeStamp", "")}, "GPSDateTime", "<none>"},
      {"GPS time of three numbers", {text("GPSDateStamp", "2008:10:23"), stamp({{14, 1}, {27, 1}, {724, 100}})},
       "GPSDateTime", "2008:10:23 14:27:07.24Z"},
      {"GPS whole seconds", {text("GPSDateStamp", "2008:10:23"), stamp({{9, 1}, {5, 1}, {30, 1}})},
       "GPSDateTime", "2008:10:23 09:05:30Z"},
      {"GPS time with a zero denominator", {text("GPSDateStamp", "2008:10:23"), stamp({{9, 1}, {5, 0}, {30, 1}})},
       "GPSDateTime", "2008:10:23 9, inf, 30Z"},  // its print value, as it is
      {"digital creation", {text("DigitalCreationDate", "2023:06:15"), text("DigitalCreationTime", "10:00:00")},
       "DigitalCreationDateTime", "2023:06:15 10:00:00"},
      {"year and month-day", {text("YearCreated", "2021"), text("MonthDayCreated", "07:04")}, "DateCreated", "2021:07:04"},
  });
}

TEST(CompositeLensNikon, Cases) {
  // The XMP FocusMode comes first, so it is the one read, and no AutoFocus results even though the
  // maker-note value follows.
  auto nikon_focus = nikon({grouped("FocusMode", "AF-S", "XMP", "XMP-x"), grouped("FocusMode", "Manual", "MakerNotes", "Nikon")});
  // The LensType from the 35 mm group is taken before LensModel.
  std::vector<Tag> with_group_lens = {f64("FocalLength", 50), f64("FocalLengthIn35mmFormat", 75),
                                      tag("LensType", "Canon EF 50mm", Value::u16(5)), text("LensModel", "Other 18mm")};
  auto key_text = nikon_lens(2);
  // Index 1 is LensIDNumber, after the Make put first. As the text "-5" it gives no lens key.
  key_text[1] = text("LensIDNumber", "-5");
  // LensModel and Lens are normalised: "mmF" becomes "mm F", "/F" becomes "mm F", and " - " closes
  // up to "-". A bare model code with no focal length is passed over for the Lens text. The serial
  // composite needs the exact make string, and an existing SerialNumber suppresses it.
  run({
      {"model kept", {text("LensModel", "EF-S18-55mm f/3.5-5.6 IS II")}, "LensID", "EF-S18-55mm f/3.5-5.6 IS II"},
      {"mmF", {text("LensModel", "XF18-55mmF2.8-4 R LM OIS")}, "LensID", "XF18-55mm F2.8-4 R LM OIS"},
      {"/F", {text("Lens", "70-200/F4")}, "LensID", "70-200mm F4"},
      {"spaced dash", {text("Lens", "18 - 55mm")}, "LensID", "18-55mm"},
      {"bare model code passes to Lens", {text("LensModel", "ABC123"), text("Lens", "18 - 55mm")}, "LensID", "18-55mm"},
      {"upper-case F/ counts for LensModel", {text("LensModel", "Lens F/2")}, "LensID", "Lens F/2"},
      {"35 mm group first", with_group_lens, "LensID", "Canon EF 50mm"},
      {"serial", nikon({text("InternalSerialNumber", "123")}), "SerialNumber", "123"},
      {"serial, NIK ON", {text("Make", "NIK ON"), text("InternalSerialNumber", "123")}, "SerialNumber", "<none>"},
      {"serial present", nikon({text("SerialNumber", "9"), text("InternalSerialNumber", "123")}), "SerialNumber", "<none>"},
      {"AF-S", nikon({text("FocusMode", "AF-S")}), "AutoFocus", "On"},
      {"manual", nikon({text("FocusMode", "Manual")}), "AutoFocus", "Off"},
      {"XMP focus mode first", nikon_focus, "AutoFocus", "<none>"},
      {"LensSpec from Lens", nikon({text("Lens", "18-55mm f/3.5-5.6")}), "LensSpec", "18-55mm f/3.5-5.6"},
      {"Nikon key", nikon_lens(2), "LensID", "AF Nikkor 50mm f/1.8"},
      {"two rows match but for byte 6", nikon_lens(9), "LensID", "<none>"},
      {"negative LensIDNumber", key_text, "LensID", "<none>"},
  });
  // nikon_lens_name takes the eight key bytes directly. The first key matches one table row, and
  // the second matches a row exactly.
  const std::uint8_t only_one[8] = {0x27, 0x48, 0x8E, 0x8E, 0x30, 0x30, 0x00, 0x02};
  EXPECT_EQ(mc::nikon_lens_name(only_one), "Tokina AT-X 304 AF (AF 300mm f/4.0)");
  const std::uint8_t exact[8] = {0x0A, 0x48, 0x8E, 0x8E, 0x24, 0x24, 0x05, 0x00};
  EXPECT_EQ(mc::nikon_lens_name(exact), "AF Nikkor 300mm f/2.8 IF-ED N");
  // An unreadable MCUVersion only zeroes its byte: the single row matching the rest answers.
  auto tokina = nikon({u8("LensIDNumber", 0x27), tag("LensFStops", "", Value::undefined({0x48})),
                       text("MinFocalLength", "300 mm"), text("MaxFocalLength", "300 mm"), f64("MaxApertureAtMinFocal", 4),
                       f64("MaxApertureAtMaxFocal", 4), text("MCUVersion", "x"), u8("LensType", 2)});
  EXPECT_EQ(value_of(tokina, "LensID"), "Tokina AT-X 304 AF (AF 300mm f/4.0)");
}

TEST(CompositeSceneAndPattern, Cases) {
  // AdvancedSceneMode maps SceneMode and AdvancedSceneType per model. Type 5 adds "(intelligent
  // auto)", and an unlisted type falls back to the base name with its number. An unlisted pair
  // prints "Unknown (90 1)", and no scene tags give "Off". An upper-case make spelling is not
  // matched. CFA codes 0, 1 and 2 print as Red, Green and Blue, and other codes print as "?".
  // Codes past the pattern's cells are ignored, fewer codes than cells give nothing, and
  // dimensions at the 64-bit maximum give nothing.
  run({
      {"outdoor portrait", panasonic("DMC-FZ1000", 2, 2), "AdvancedSceneMode", "Outdoor Portrait"},
      {"type 1", panasonic("DMC-FZ1000", 2, 1), "AdvancedSceneMode", "Portrait"},
      {"type 5", panasonic("DMC-FZ1000", 2, 5), "AdvancedSceneMode", "Portrait (intelligent auto)"},
      {"type 6", panasonic("DMC-FZ1000", 2, 6), "AdvancedSceneMode", "Portrait (6)"},
      {"90 3", panasonic("DMC-FZ1000", 90, 3), "AdvancedSceneMode", "Old Days"},
      {"90 3 on TZ40", panasonic("DMC-TZ40", 90, 3), "AdvancedSceneMode", "High Key"},
      {"90 1", panasonic("DMC-FZ1000", 90, 1), "AdvancedSceneMode", "Unknown (90 1)"},
      {"90 1 on TZ40", panasonic("DMC-TZ40", 90, 1), "AdvancedSceneMode", "Expressive"},
      {"no scene tags", panasonic("DMC-FZ1000", std::nullopt, std::nullopt), "AdvancedSceneMode", "Off"},
      {"Leica", panasonic("X", 2, 2, "Leica Camera AG"), "AdvancedSceneMode", "Outdoor Portrait"},
      {"PANASONIC", panasonic("DMC-FZ1000", 2, 2, "PANASONIC"), "AdvancedSceneMode", "<none>"},
      {"no sensor border", {text("Make", "Panasonic"), text("Model", "DMC-FZ1000"), u16("SceneMode", 2)}, "AdvancedSceneMode", "<none>"},
      {"2x2", {text("CFARepeatPatternDim", "2 2"), text("CFAPattern2", "0 1 1 2")}, "CFAPattern", "[Red,Green][Green,Blue]"},
      {"2, 2", {text("CFARepeatPatternDim", "2, 2"), text("CFAPattern2", "0 1 1 2")}, "CFAPattern", "[Red,Green][Green,Blue]"},
      {"unknown colour", {text("CFARepeatPatternDim", "2 2"), text("CFAPattern2", "0 9 1 2 5")}, "CFAPattern", "[Red,?][Green,Blue]"},
      {"3x2", {text("CFARepeatPatternDim", "3 2"), text("CFAPattern2", "0 1 2 1 2 0")}, "CFAPattern", "[Red,Green,Blue][Green,Blue,Red]"},
      {"too few codes", {text("CFARepeatPatternDim", "2 2"), text("CFAPattern2", "0 1 1")}, "CFAPattern", "<none>"},
      {"one dimension", {text("CFARepeatPatternDim", "2"), text("CFAPattern2", "0 1 1 2")}, "CFAPattern", "<none>"},
      {"huge dimensions", {text("CFARepeatPatternDim", "18446744073709551615 2"), text("CFAPattern2", "0 1")}, "CFAPattern", "<none>"},
  });
  // The raw value joins model, scene mode and advanced scene type with spaces.
  auto out = composites(panasonic("DMC-FZ1000", 2, 2));
  ASSERT_NE(find(out, "AdvancedSceneMode"), nullptr);
  EXPECT_EQ(find(out, "AdvancedSceneMode")->raw_value, Value::string("DMC-FZ1000 2 2"));
}

namespace {

// The indexes matter to the tests below: 0 SubfileType, 1 Compression, 5 SamplesPerPixel, 7
// PhotometricInterpretation. Width is not given and has to come from the byte count: 57600/(120
// rows × 3 samples) = 160.
std::vector<Tag> thumbnail_dir(std::uint32_t rows, std::uint32_t bytes, const char* bits = "8 8 8") {
  std::vector<Tag> t{u32("SubfileType", 1), u16("Compression", 1), u32("StripOffsets", 4000),
                     u32("StripByteCounts", bytes), text("BitsPerSample", bits), u16("SamplesPerPixel", 3),
                     u32("RowsPerStrip", rows), u16("PhotometricInterpretation", 2), u16("Orientation", 6)};
  return t;
}

// Reads a little-endian 32-bit value. The top byte is widened before shifting, so bit 31 cannot
// hit the sign of a promoted int.
std::uint32_t le32(const metaweft::Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// The value field of the directory entry for `tag`.
std::uint32_t entry_value(const metaweft::Bytes& b, std::uint16_t tag) {
  // Entries start after the 8-byte header and 2-byte count, are 12 bytes each, and 14 of them end
  // at 178. If no entry has the tag, 0xFFFFFFFF is returned.
  for (std::size_t at = 10; at < 178; at += 12)
    if ((b[at] | (b[at + 1] << 8)) == tag) return le32(b, at + 8);
  return 0xFFFFFFFF;
}

}  // namespace

TEST(CompositeThumbnailTiff, LaysOutAnUncompressedStrip) {
  metaweft::read_budget::start(1 << 20);
  auto out = composites(thumbnail_dir(120, 57600));
  const Tag* t = find(out, "ThumbnailTIFF");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->group, (metaweft::TagGroup{"Composite", "Composite", "Preview"}));
  const auto& b = t->raw_value.get_if<Value::Binary>()->bytes;
  // The layout is 178 bytes of header and directory, a 4-byte next-directory offset, 6 bytes of
  // BitsPerSample, and two 8-byte resolutions, so the strip starts at 204: 204 + 57600 = 57804.
  ASSERT_EQ(b.size(), 57804u);
  EXPECT_EQ(t->print_value, "(Binary data 57804 bytes, use -b option to extract)");
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 10),
            (std::vector<std::uint8_t>{'I', 'I', 42, 0, 8, 0, 0, 0, 14, 0}));
  // Width 160 comes from 57600/(120 × 3). The BitsPerSample entry points at its three values
  // stored at 182, and the strip offset is 204, not the input's 4000.
  EXPECT_EQ(entry_value(b, 256), 160u);
  EXPECT_EQ(entry_value(b, 258), 182u);
  EXPECT_EQ(entry_value(b, 262), 2u);
  EXPECT_EQ(entry_value(b, 273), 204u);
  EXPECT_EQ(entry_value(b, 274), 6u);
  EXPECT_EQ(entry_value(b, 282), 188u);
  EXPECT_EQ(entry_value(b, 283), 196u);
  // The next-directory offset is 0, so the file has one directory.
  EXPECT_EQ(le32(b, 178), 0u);
  EXPECT_EQ(b[182], 8);
  EXPECT_EQ(b[186], 8);
  // Both resolutions are 72/1, stored at 188 and 196.
  EXPECT_EQ(le32(b, 188), 72u);
  EXPECT_EQ(le32(b, 192), 1u);
  EXPECT_EQ(le32(b, 196), 72u);
  // The strip is zero-filled, not copied from the input.
  EXPECT_TRUE(std::all_of(b.begin() + 204, b.end(), [](std::uint8_t x) { return x == 0; }));

  // A single sample keeps its bits in the entry itself.
  auto grey = thumbnail_dir(10, 100, "8");
  grey[5] = u16("SamplesPerPixel", 1);
  out = composites(grey);
  ASSERT_NE(find(out, "ThumbnailTIFF"), nullptr);
  const auto& g = find(out, "ThumbnailTIFF")->raw_value.get_if<Value::Binary>()->bytes;
  // With one sample, BitsPerSample fits in the entry, so the resolutions move to 182 and 190, the
  // strip starts at 198, and it holds 100 bytes for a width of 10.
  EXPECT_EQ(g.size(), 182u + 16 + 100);
  EXPECT_EQ(entry_value(g, 258), 8u);
}

TEST(CompositeThumbnailTiff, RefusesWhatCannotBeLaidOutOrWouldOverrun) {
  metaweft::read_budget::start(1 << 20);
  // Refused: zero rows, rows that do not divide the byte count into whole pixels, a bit list
  // shorter than the sample count, zero bits, and compression 6.
  EXPECT_EQ(value_of(thumbnail_dir(0, 57600), "ThumbnailTIFF"), "<none>");
  EXPECT_EQ(value_of(thumbnail_dir(60000, 57600), "ThumbnailTIFF"), "<none>");
  EXPECT_EQ(value_of(thumbnail_dir(120, 57600, "8 8"), "ThumbnailTIFF"), "<none>");
  EXPECT_EQ(value_of(thumbnail_dir(120, 57600, "0 0 0"), "ThumbnailTIFF"), "<none>");
  auto compressed = thumbnail_dir(120, 57600);
  compressed[1] = u16("Compression", 6);
  EXPECT_EQ(value_of(compressed, "ThumbnailTIFF"), "<none>");
  auto text_marks = thumbnail_dir(120, 57600);
  text_marks[0] = text("SubfileType", "Reduced-resolution image");
  text_marks[1] = text("Compression", "Uncompressed");
  text_marks[7] = text("PhotometricInterpretation", "RGB");
  // Text print values for the marks are accepted in place of numbers.
  EXPECT_NE(value_of(text_marks, "ThumbnailTIFF"), "<none>");
  // A strip larger than the input itself is never made up.
  metaweft::read_budget::start(1000);
  EXPECT_EQ(value_of(thumbnail_dir(1, 0xFFFFFFFF), "ThumbnailTIFF"), "<none>");
  EXPECT_EQ(value_of(thumbnail_dir(1, 2000), "ThumbnailTIFF"), "<none>");
  EXPECT_NE(value_of(thumbnail_dir(1, 900), "ThumbnailTIFF"), "<none>");
}

TEST(CompositeMwg, ChoosesByPreferenceAndCopiesTheTag) {
  std::vector<Tag> tags{text("DateTimeOriginal", "2020:01:01 00:00:00", "EXIF", "ExifIFD"),
                        grouped("DateCreated", "2021", "XMP", "XMP-photoshop"),
                        grouped("Description", "from XMP", "Other", "XMP-dc"),
                        grouped("caption-abstract", "from IPTC", "iptc", "iptc"),
                        grouped("Keywords", "k1", "IPTC", "IPTC"),
                        grouped("Subject", "s1", "XMP", "XMP-dc"),
                        grouped("Rating", "5", "EXIF", "IFD0"),
                        grouped("Creator", "C", "Composite", "Composite")};
  tags[0].raw_value = Value::u16(7);
  // Description comes from the XMP-dc family-1 group before the IPTC caption. Keywords come from
  // XMP Subject ("s1") before IPTC Keywords. The outputs come in a fixed order, and Rating and
  // Creator produce nothing here.
  auto out = mc::compute_mwg_composites(tags);
  std::vector<std::string> names;
  for (const auto& t : out) names.push_back(t.name + "=" + t.print_value);
  EXPECT_EQ(names, (std::vector<std::string>{"Description=from XMP", "DateTimeOriginal=2020:01:01 00:00:00",
                                             "Keywords=s1"}));
  // The chosen tag is copied whole, so its raw u16 7 survives even though its print value is a
  // date.
  EXPECT_EQ(out[1].raw_value, Value::u16(7));
  EXPECT_EQ(out[1].group, (metaweft::TagGroup{"Composite", "MWG", "Other"}));
  EXPECT_EQ(out[1].id, metaweft::TagId::text("MWG:DateTimeOriginal"));
  EXPECT_EQ(out[1].priority, 10);
  // Removing the XMP Description leaves the IPTC caption, matched with its lower-case name and
  // groups.
  tags.erase(tags.begin() + 2);
  out = mc::compute_mwg_composites(tags);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].print_value, "from IPTC");
  EXPECT_TRUE(mc::compute_mwg_composites({}).empty());
}
