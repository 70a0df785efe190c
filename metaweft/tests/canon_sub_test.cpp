/*
 * Checks the Canon maker-note sub-decoders: the lens-name lookup, the camera-settings and
 * shot-info decoders that turn an int16 list into Tag records, the focal-length decoder, and the
 * print helpers they share. Each test builds its input with list(), a run of equal values with a
 * few positions overwritten, so one position can be varied while all others stay fixed. Results
 * are checked by tag name through find(), so presence or absence can be tested without depending
 * on where a tag sits. Order is asserted only where the decoder's output order itself is under
 * test. Table-driven cases pair one position and value with the expected print text, where a null
 * print means the value must produce no tag.
 */
#include "tags/canon_sub.hpp"
#include "test_support.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace cs = metaweft::tags::canon_sub;
using metaweft::Tag;
using metaweft::Value;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::names;

namespace {

using I16 = std::vector<std::int16_t>;

// Returns a pointer into the caller's vector to the first tag with that name, or nullptr when none
// matches; the pointer is only usable while that vector is alive and unchanged.
const Tag* find(const std::vector<Tag>& tags, std::string_view name) {
  for (const auto& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

// A list of `n` numbers, all `fill`, with the given positions set.
std::vector<std::int16_t> list(std::size_t n, std::vector<std::pair<std::size_t, std::int16_t>> set,
                               std::int16_t fill = 1) {
  // Every position in set must be below n, since operator[] does not check bounds; a later pair
  // for the same position overwrites an earlier one. For example list(4, {{1, 7}}) yields {1, 7,
  // 1, 1}, and the default fill of 1 keeps every untouched position nonzero.
  std::vector<std::int16_t> v(n, fill);
  for (auto [p, x] : set) v[p] = x;
  return v;
}

}  // namespace

// Ids 0, 12 and 4151 have no name, yet 4150 and 4152 do, so the table is sparse and a lookup
// cannot treat the ids as a contiguous range; 65535 maps to "n/a" and 140 and 141 share one name.
TEST(CanonLensNames, Table) {
  EXPECT_EQ(cs::canon_lens_type_name(1), "Canon EF 50mm f/1.8");
  EXPECT_EQ(cs::canon_lens_type_name(65535), "n/a");
  EXPECT_EQ(cs::canon_lens_type_name(0), std::nullopt);
  EXPECT_EQ(cs::canon_lens_type_name(12), std::nullopt);
  EXPECT_EQ(cs::canon_lens_type_name(4151), std::nullopt);
  EXPECT_TRUE(cs::canon_lens_type_name(4150));
  EXPECT_TRUE(cs::canon_lens_type_name(4152));
  EXPECT_EQ(cs::canon_lens_type_name(61182), "Canon RF 50mm F1.2L USM or other Canon RF Lens");
  EXPECT_EQ(cs::canon_lens_type_name(140), cs::canon_lens_type_name(141));
  EXPECT_EQ(cs::canon_lens_type_name(255), "Sigma 24-105mm f/4 DG OS HSM | A or Other Lens");
  EXPECT_EQ(cs::canon_lens_type_name(52), "Canon EF-S 18-55mm f/3.5-5.6 IS II");
  EXPECT_EQ(cs::canon_lens_type_name(61496), "Canon CN-E 35mm T1.5 L F");
}

TEST(CanonCameraSettings, ShortListsAndTagShape) {
  // Neither an empty list nor one holding only position 0 gives any tag.
  EXPECT_TRUE(cs::decode_camera_settings({}).empty());
  EXPECT_TRUE(cs::decode_camera_settings(list(1, {})).empty());

  // With 23 ones the decoder emits exactly these 19 names in this order, ending with LensType at
  // position 22, whose value 1 prints as the lens name for id 1.
  const auto tags = cs::decode_camera_settings(list(23, {{1, 1}, {22, 1}}));
  EXPECT_EQ(names(tags),
            (std::vector<std::string>{"MacroMode", "SelfTimer", "Quality", "CanonFlashMode",
                                      "ContinuousDrive", "FocusMode", "RecordMode",
                                      "CanonImageSize", "EasyMode", "DigitalZoom", "Contrast",
                                      "Saturation", "Sharpness", "CameraISO", "MeteringMode",
                                      "FocusRange", "AFPoint", "CanonExposureMode", "LensType"}));
  // The first tag shows the shape each settings tag is checked for: name, description and text id
  // all equal, the three-part group, and the int16 input as raw value, with MacroMode 1 printing
  // as "Macro".
  const Tag& macro = tags[0];
  EXPECT_EQ(macro.print_value, "Macro");
  EXPECT_EQ(macro.description, "MacroMode");
  EXPECT_EQ(*macro.id.as_text(), "MacroMode");
  EXPECT_EQ(macro.group, (metaweft::TagGroup{"MakerNotes", "Canon", "Camera"}));
  EXPECT_EQ(macro.raw_value, Value::i16(1));
  EXPECT_EQ(tags.back().print_value, "Canon EF 50mm f/1.8");
}

TEST(CanonCameraSettings, PositionRules) {
  // LensType 0: no tag, neighbours still made.
  auto t = cs::decode_camera_settings(list(24, {{22, 0}}));
  EXPECT_EQ(find(t, "LensType"), nullptr);
  EXPECT_NE(find(t, "CanonExposureMode"), nullptr);
  // MaxFocalLength comes from position 23, so its presence shows that a suppressed LensType does
  // not stop the positions after it.
  EXPECT_NE(find(t, "MaxFocalLength"), nullptr);

  struct Case {
    std::size_t pos;
    std::int16_t v;
    const char* name;
    const char* print;  // nullptr: no tag
  };
  // Each case writes one value into a 60-entry list of ones and expects that print, or no tag at
  // all. LensType finds names by the unsigned 16-bit value: 61182, stored as int16 -4354, still
  // finds its name and -1 finds "n/a" as 65535, while 32769 has no entry and prints as the signed
  // -32767. FlashBits likewise reads 0x8000 as 32768 and prints an unnamed bit such as 0x0020 as
  // the whole number, while CameraISO maps both 17 and 100 to "100".
  const Case cases[] = {
      {22, -1, "LensType", "n/a"},
      {22, 300, "LensType", "300"},
      {22, static_cast<std::int16_t>(32769), "LensType", "-32767"},
      {22, static_cast<std::int16_t>(61182), "LensType", "Canon RF 50mm F1.2L USM or other Canon RF Lens"},
      {16, 32767, "CameraISO", nullptr},
      {16, 17, "CameraISO", "100"},
      {16, 100, "CameraISO", "100"},
      {19, 0, "AFPoint", nullptr},
      {19, 12291, "AFPoint", "12291"},
      {4, -1, "CanonFlashMode", "n/a"},
      {4, 7, "CanonFlashMode", "7"},
      {7, 512, "FocusMode", "Movie Snap Focus"},
      {9, 15, "RecordMode", "CR3+HIF"},
      {20, 8, "CanonExposureMode", "Flexible-priority AE"},
      {29, 0, "FlashBits", "(none)"},
      {29, 0x2009, "FlashBits", "Manual, E-TTL, Built-in"},
      {29, 0x0020, "FlashBits", "32"},
      {29, static_cast<std::int16_t>(0x8000), "FlashBits", "32768"},
      {32, -1, "FocusContinuous", nullptr},
      {32, 8, "FocusContinuous", "Manual"},
      {33, -1, "AESetting", nullptr},
      {34, -1, "ImageStabilization", nullptr},
      {34, 260, "ImageStabilization", "Dynamic (2)"},
      {35, 0, "DisplayAperture", nullptr},
      {39, -1, "SpotMeteringMode", nullptr},
      {40, -1, "PhotoEffect", nullptr},
      {40, 100, "PhotoEffect", "My Color Data"},
      {41, 0, "ManualFlashOutput", "n/a"},
      {41, 1280, "ManualFlashOutput", "1280"},
      {46, 2, "SRAWQuality", "sRAW2 (sRAW)"},
      {50, 1, "FocusBracketing", "Enable"},
      {51, -3, "Clarity", "-3"},
  };
  for (const auto& c : cases) {
    // raw_value stays the stored int16 even where the print comes from a name or from an unsigned
    // reading, so only print_value reflects the lookup.
    const auto tags = cs::decode_camera_settings(list(60, {{c.pos, c.v}}));
    const Tag* tag = find(tags, c.name);
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.v));
    if (!c.print) {
      EXPECT_EQ(tag, nullptr);
      continue;
    }
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->print_value, c.print);
    EXPECT_EQ(tag->raw_value, Value::i16(c.v));
  }
  // Never more than positions up to 51; unread positions give no tag.
  const auto all = cs::decode_camera_settings(list(60, {}));
  // With every value 1, positions up to 51 give 39 tags and Clarity is the last; a 60-entry list
  // gives no more, so this count changes whenever a position is added to or removed from the
  // decoder.
  EXPECT_EQ(all.size(), 39u);
  EXPECT_EQ(all.back().name, "Clarity");
}

TEST(CanonShotInfo, OrderAndEarlyEnds) {
  // Position 0 alone gives no shot-info tag.
  EXPECT_TRUE(cs::decode_shot_info(list(1, {}), "Canon EOS 5D").empty());
  // AutoISO at position 1 is derived rather than copied: value 0 gives 100, held as an F64 raw
  // value instead of the int16 input.
  const auto two = cs::decode_shot_info(list(2, {{1, 0}}), "Canon EOS 5D");
  ASSERT_EQ(pairs(two), (Pairs{{"AutoISO", "100"}}));
  EXPECT_EQ(two[0].raw_value, Value::f64(100.0));

  // Twenty entries reach position 19 but not 20, so FocusDistanceUpper is last, 150 printing as
  // 1.5 m, and ExposureTime is absent.
  const auto twenty = cs::decode_shot_info(list(20, {{19, 150}}), "Canon EOS 5D");
  EXPECT_EQ(twenty[twenty.size() - 2].name, "ControlMode");
  EXPECT_EQ(twenty.back().name, "FocusDistanceUpper");
  EXPECT_EQ(twenty.back().print_value, "1.5 m");
  EXPECT_EQ(find(twenty, "ExposureTime"), nullptr);

  // ExposureTime comes out before FocusDistanceUpper although it needs more than 20 entries, so
  // shot-info tags are not emitted strictly in position order. An upper distance of -1 is read as
  // unsigned 65535 and prints inf with a U16 raw value.
  const auto t23 = cs::decode_shot_info(list(23, {{19, -1}, {20, 0}, {21, 64}, {22, 64}}),
                                        "Canon EOS 5D");
  const auto all = names(t23);
  ASSERT_GE(all.size(), 5u);
  const std::vector<std::string> tail(all.end() - 5, all.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"ControlMode", "ExposureTime", "FocusDistanceUpper",
                                            "FocusDistanceLower", "FNumber"}));
  EXPECT_EQ(find(t23, "ExposureTime")->description, "Exposure Time");
  EXPECT_EQ(find(t23, "ExposureTime")->print_value, "0.3");  // 2^-2 = 0.25
  EXPECT_EQ(find(t23, "FocusDistanceUpper")->print_value, "inf");
  EXPECT_EQ(find(t23, "FocusDistanceUpper")->raw_value, Value::u16(65535));
  EXPECT_EQ(find(t23, "FocusDistanceLower")->print_value, "0 m");
  EXPECT_EQ(find(t23, "FNumber")->description, "F Number");
  EXPECT_EQ(find(t23, "FNumber")->print_value, "2.0");

  // Upper distance 0 leaves out both distances.
  const auto zero = cs::decode_shot_info(list(23, {{19, 0}, {20, 300}}), "Canon EOS 5D");
  EXPECT_EQ(find(zero, "FocusDistanceUpper"), nullptr);
  EXPECT_EQ(find(zero, "FocusDistanceLower"), nullptr);
  EXPECT_NE(find(zero, "FNumber"), nullptr);
}

TEST(CanonShotInfo, Conversions) {
  struct Case {
    std::size_t pos;
    std::int16_t v;
    const char* model;
    const char* name;
    const char* print;  // nullptr: no tag
  };
  // TargetExposureTime at position 5 is 2^(-v/32) seconds: 0 gives 1.0, -64 gives 4.0 and 256
  // gives 1/256; 0 is dropped for the IXUS model string but kept for EOS, CRW and the empty
  // string, and -1000 is dropped. ExposureCompensation snaps to thirds, so 12 and 20 print +1/3
  // and +2/3 and -44 prints -1 1/3. FlashOutput 0 is dropped for the EOS model but kept for the
  // PowerShot and DIGITAL IXUS ones, so the model string decides which zeros count as absent.
  const Case cases[] = {
      {5, 0, "Canon EOS 5D", "TargetExposureTime", "1.0"},
      {5, 0, "Canon IXUS 100", "TargetExposureTime", nullptr},
      {5, 0, "CRW", "TargetExposureTime", "1.0"},
      {5, 256, "Canon IXUS 100", "TargetExposureTime", "1/256"},
      {5, -64, "", "TargetExposureTime", "4.0"},
      {5, -1000, "Canon EOS 5D", "TargetExposureTime", nullptr},
      {6, 12, "", "ExposureCompensation", "+1/3"},
      {6, -44, "", "ExposureCompensation", "-1 1/3"},
      {6, 0, "", "ExposureCompensation", "0"},
      {6, 64, "", "ExposureCompensation", "+2"},
      {6, 20, "", "ExposureCompensation", "+2/3"},
      {15, -20, "", "FlashExposureComp", "-2/3"},
      {17, 32, "", "AEBBracketValue", "+1"},
      {4, 64, "", "TargetAperture", "2.00"},
      {4, 0, "", "TargetAperture", nullptr},
      {4, -5, "", "TargetAperture", nullptr},
      {2, 0, "", "BaseISO", nullptr},
      {3, 32, "", "MeasuredEV", "6.00"},
      {7, 13, "", "WhiteBalance", "13"},
      {7, 9, "", "WhiteBalance", "Manual Temperature (Kelvin)"},
      {8, -1, "", "SlowShutter", "n/a"},
      {10, 8, "", "OpticalZoomCode", "n/a"},
      {12, 0, "", "CameraTemperature", nullptr},
      {12, 27, "", "CameraTemperature", "27"},
      {13, -1, "", "FlashGuideNumber", nullptr},
      {13, 320, "", "FlashGuideNumber", "10.00"},
      {16, -1, "", "AutoExposureBracketing", "On"},
      {18, 3, "", "ControlMode", "Computer Remote Control"},
      {21, 0, "", "FNumber", nullptr},
      {23, 0, "", "MeasuredEV2", nullptr},
      {23, 100, "", "MeasuredEV2", "6.5"},
      {24, 15, "", "BulbDuration", "1.5"},
      {26, 249, "", "CameraType", "249"},
      {26, 252, "", "CameraType", "EOS Mid-range"},
      {27, -1, "", "AutoRotate", nullptr},
      {27, 3, "", "AutoRotate", "Rotate 270 CW"},
      {28, -1, "", "NDFilter", "n/a"},
      {29, -2, "", "SelfTimer2", nullptr},
      {29, 25, "", "SelfTimer2", "2.5"},
      {33, 0, "Canon EOS 5D", "FlashOutput", nullptr},
      {33, 0, "Canon PowerShot S40", "FlashOutput", "0"},
      {33, 0, "Canon DIGITAL IXUS 400", "FlashOutput", "0"},
      {33, 5, "Canon EOS 5D", "FlashOutput", "5"},
  };
  for (const auto& c : cases) {
    // A 40-entry list of ones reaches every shot-info position used in the table.
    const auto tags = cs::decode_shot_info(list(40, {{c.pos, c.v}}), c.model);
    const Tag* tag = find(tags, c.name);
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.v) + " " + c.model);
    if (!c.print) {
      EXPECT_EQ(tag, nullptr);
      continue;
    }
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->print_value, c.print);
  }
  // Full-precision ISO texts, F64 raw values.
  const auto iso = cs::decode_shot_info(list(3, {{1, 1}, {2, 0}}), "");
  EXPECT_EQ(iso[0].print_value, "102.18971486541166");
  EXPECT_EQ(find(cs::decode_shot_info(list(40, {}), ""), "WhiteBalance")->raw_value, Value::i16(1));
  EXPECT_TRUE(find(cs::decode_shot_info(list(40, {}), ""), "AEBBracketValue")->raw_value.is<Value::F64>());
}

TEST(CanonFocalLength, TypeAndPlaneSizes) {
  // Plane sizes print as value × 0.0254 mm to two places, so 1000 prints 25.40 mm and 500 prints
  // 12.70 mm, and type 2 prints Zoom. For this model a Y value of 2000 is left out while 500 is
  // kept; the EOS-1D Mark II and EOS 5D strings give no sizes at all, and a three-entry list gives
  // only FocalType.
  const std::vector<std::int16_t> four{2, 50, 1000, 2000};
  EXPECT_EQ(pairs(cs::decode_focal_length(four, "Canon EOS 300D DIGITAL")),
            (Pairs{{"FocalType", "Zoom"}, {"FocalPlaneXSize", "25.40 mm"}}));
  EXPECT_EQ(pairs(cs::decode_focal_length(I16{2, 50, 1000, 500}, "Canon EOS 300D DIGITAL")),
            (Pairs{{"FocalType", "Zoom"}, {"FocalPlaneXSize", "25.40 mm"},
                   {"FocalPlaneYSize", "12.70 mm"}}));
  EXPECT_EQ(pairs(cs::decode_focal_length(four, "Canon EOS-1D Mark II")),
            (Pairs{{"FocalType", "Zoom"}}));
  EXPECT_EQ(pairs(cs::decode_focal_length(four, "Canon EOS 5D")), (Pairs{{"FocalType", "Zoom"}}));
  EXPECT_EQ(pairs(cs::decode_focal_length(I16{2, 50, 1000}, "Canon EOS 300D DIGITAL")),
            (Pairs{{"FocalType", "Zoom"}}));
  // The model string matches here in lower case, and 1 and 1999 print 0.03 mm and 50.77 mm, value
  // × 0.0254 rounded to two places.
  EXPECT_EQ(pairs(cs::decode_focal_length(I16{1, 50, 1, 1999}, "canon powershot s40")),
            (Pairs{{"FocalType", "Fixed"}, {"FocalPlaneXSize", "0.03 mm"},
                   {"FocalPlaneYSize", "50.77 mm"}}));
  // FocalType 0 gives no type tag but still the sizes; an unknown type such as 7 prints as its
  // number, and the Nikon model string gives no sizes.
  EXPECT_EQ(pairs(cs::decode_focal_length(I16{0, 50, 100, 100}, "Canon EOS 40D")),
            (Pairs{{"FocalPlaneXSize", "2.54 mm"}, {"FocalPlaneYSize", "2.54 mm"}}));
  EXPECT_EQ(pairs(cs::decode_focal_length(I16{7, 50, 100, 100}, "Nikon")), (Pairs{{"FocalType", "7"}}));
  EXPECT_TRUE(cs::decode_focal_length(I16{}, "Canon EOS 40D").empty());
  // A lone 0xFFFF is read as unsigned 65535 in both print and raw value.
  const auto t = cs::decode_focal_length(I16{static_cast<std::int16_t>(0xFFFF)}, "");
  EXPECT_EQ(t[0].print_value, "65535");
  EXPECT_EQ(t[0].raw_value, Value::u16(65535));
}

TEST(CanonPrintHelpers, ExposureFractionWhiteBalance) {
  // Times of 1 s and more print with one decimal; below that, 0.2 prints as the fraction 1/5 while
  // 0.249 and 0.3 print as decimals, and zero or negative times print "0".
  EXPECT_EQ(cs::print_exposure_time(0.249), "0.2");
  EXPECT_EQ(cs::print_exposure_time(0.2), "1/5");
  EXPECT_EQ(cs::print_exposure_time(-1), "0");
  EXPECT_EQ(cs::print_exposure_time(0), "0");
  EXPECT_EQ(cs::print_exposure_time(0.3), "0.3");
  EXPECT_EQ(cs::print_exposure_time(1), "1.0");
  EXPECT_EQ(cs::print_exposure_time(30), "30.0");
  EXPECT_EQ(cs::print_exposure_time(2.5), "2.5");
  EXPECT_EQ(cs::print_exposure_time(1e-300), "1/4294967295");  // saturates, never wraps
  // print_fraction rounds to thirds and always writes a sign, so 0.1 and -0.1 give +0 and -0, and
  // 5/3 gives +1 2/3.
  EXPECT_EQ(cs::print_fraction(0.1), "+0");
  EXPECT_EQ(cs::print_fraction(-0.1), "-0");
  EXPECT_EQ(cs::print_fraction(-4.0 / 3.0), "-1 1/3");
  EXPECT_EQ(cs::print_fraction(5.0 / 3.0), "+1 2/3");
  // White balance codes without a name, negative ones included, print as their decimal value.
  EXPECT_EQ(cs::canon_white_balance_str(13), "13");
  EXPECT_EQ(cs::canon_white_balance_str(21), "PC Set5");
  EXPECT_EQ(cs::canon_white_balance_str(-1), "-1");
}

// Changed: the focal lengths come in millimetres when the note gives its focal units, so a
// 7.1-21.3 mm zoom does not read as 227-682 mm.
TEST(CanonCameraSettings, FocalLengthsInMillimetres) {
  // Position 25 holds the focal units; with 32, the max and min at 23 and 24 are divided by it, so
  // 682 becomes 21.3125 and 227 becomes 7.09375 as F64 raw values, while FocalUnits prints its own
  // raw 32.
  I16 v(30, 0);
  v[23] = 682;
  v[24] = 227;
  v[25] = 32;
  const auto tags = cs::decode_camera_settings(v);
  std::string max, min, units;
  for (const auto& t : tags) {
    if (t.name == "MaxFocalLength") { max = t.print_value; EXPECT_EQ(t.raw_value, Value::f64(21.3125)); }
    if (t.name == "MinFocalLength") min = t.print_value;
    if (t.name == "FocalUnits") units = t.print_value;
  }
  EXPECT_EQ(max, "21.3125");
  EXPECT_EQ(min, "7.09375");
  EXPECT_EQ(units, "32");
  // With units of 1 the max focal length keeps its int16 raw value 682 instead of an F64.
  v[25] = 1;
  for (const auto& t : cs::decode_camera_settings(v))
    if (t.name == "MaxFocalLength") EXPECT_EQ(t.raw_value, Value::i16(682));
}
