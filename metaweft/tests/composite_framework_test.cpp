// The shared look-up, number-reading and ordering rules of the composite tags.

#include <cmath>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "composite/composite.hpp"
#include "composite_test_support.hpp"

using namespace comptest;
namespace mc = metaweft::composite;

// Each case holds one tag named "X" and looks it up as "x", so every row also checks that the
// search ignores case. The rows show that the raw value is preferred when it is numeric, that text
// is read from its print value, and that the text result must be above zero: "-2" as text and "0"
// give nothing, while an I16 of -2 is returned.
TEST(CompositeFramework, FindTagF64ReadsRawValuesListsAndPrintTexts) {
  struct Case {
    const char* what;
    Tag t;
    std::optional<double> want;
  };
  // The wanted answer is the last element above zero, so 2.5 here and 3 in the next list, where
  // the trailing 0 is passed over.
  const Value::List list_pos{Value::f64(3), Value::f64(0), Value::f64(2.5)};
  const Value::List list_zero_last{Value::f64(3), Value::f64(0)};
  // A list whose elements are texts yields nothing, even though its print value "1, 2" would
  // parse.
  const Value::List list_texts{Value::string("1"), Value::string("2")};
  const Case cases[] = {
      {"negative I16 is returned", tag("X", "-2", Value::i16(-2)), -2},
      {"negative text gives nothing", text("X", "-2"), std::nullopt},
      {"text with mm unit", text("X", "24.0 mm"), 24},
      {"text with m unit", text("X", "5 m"), 5},
      {"f-number text", text("X", "f/2.8"), std::nullopt},
      {"after the last comma", text("X", "5, 10"), 10},
      {"zero text", text("X", "0"), std::nullopt},
      {"first word", text("X", "12.5 seconds"), 12.5},
      {"list: last positive", tag("X", "3, 0, 2.5", Value::list(list_pos)), 2.5},
      {"list: zero skipped", tag("X", "3, 0", Value::list(list_zero_last)), 3},
      {"list of texts never reads print", tag("X", "1, 2", Value::list(list_texts)), std::nullopt},
      {"rational 1/0 prints inf", urat("X", 1, 0), HUGE_VAL},
      {"rational 0/0 prints undef", urat("X", 0, 0), std::nullopt},
      {"signed rational -1/0 prints -inf", tag("X", "-inf", Value::irational(-1, 0)), std::nullopt},
      {"rational", urat("X", 1, 8), 0.125},
  };
  // Every case is searched alone, in a one-tag vector, so no other tag can shadow the answer.
  for (const auto& c : cases) {
    auto got = mc::find_tag_f64(std::vector<Tag>{c.t}, "x");
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(CompositeFramework, LookUpIgnoresCaseAndGroupAndTakesTheFirst) {
  // Both tags are FNumber, and the MakerNotes one comes first, so Aperture must print "4.0" from
  // it rather than 2.8 from the rational; the group makes no difference.
  std::vector<Tag> tags{tag("FNumber", "4.0", Value::f64(4), "MakerNotes", "Canon"),
                        urat("FNumber", 28, 10)};
  EXPECT_EQ(value_of(tags, "Aperture"), "4.0");
  std::vector<Tag> lower{text("fnumber", "2.8")};
  EXPECT_EQ(value_of(lower, "Aperture"), "2.8");
  // The combined view and the plain scan agree, non-ASCII names included.
  std::vector<Tag> names{text("ÉTAT", "a"), text("état", "b"), text("Make", "c")};
  // One lowered index is built and queried for every name: accented upper and lower case, ASCII in
  // the wrong case, and an absent name, where both searches must agree.
  mc::LoweredList lowered(names);
  for (const char* n : {"état", "ÉTAT", "MAKE", "none"})
    EXPECT_EQ(mc::TagView(lowered).find(n), mc::find_tag(names, n)) << n;
}

TEST(CompositeFramework, CompositeShapeAndOrder) {
  std::vector<Tag> tags{text("Make", "Canon"), text("ExposureTime", "1/125"), f64("FNumber", 8),
                        u16("ISO", 100), u16("ImageWidth", 6000), u16("ImageHeight", 4000)};
  tags.back().raw_value = Value::u16(4000);
  // The input has Make, exposure, aperture, ISO and both image dimensions, which is enough for the
  // five composites below.
  auto out = composites(tags);
  std::vector<std::string> names;
  for (const Tag& t : out) names.push_back(t.name);
  // Output order is fixed; LightValue, which reads exposure, aperture and ISO, comes after the
  // size composites.
  EXPECT_EQ(names, (std::vector<std::string>{"ShutterSpeed", "Aperture", "ImageSize", "Megapixels",
                                             "LightValue"}));
  // Index 1 is Aperture, by the order checked above.
  const Tag& a = out[1];
  EXPECT_EQ(a.group, (metaweft::TagGroup{"Composite", "Composite", "Other"}));
  EXPECT_EQ(a.id, metaweft::TagId::text("Aperture"));
  // The f64 value 8 becomes the string "8.0" in the raw value, not a number.
  EXPECT_EQ(a.raw_value, Value::string("8.0"));
  EXPECT_EQ(a.description, "Aperture");
  EXPECT_EQ(a.priority, 0);
}

TEST(CompositeFramework, InputTagsComeBeforeCompositesInCombinedLists) {
  // An input ImageSize hides the ImageSize composite from Megapixels.
  std::vector<Tag> tags{u16("ImageWidth", 6000), u16("ImageHeight", 4000), text("ImageSize", "20x10")};
  EXPECT_EQ(value_of(tags, "Megapixels"), "0.000200");
  // The ImageSize composite itself is still computed from the width and height.
  EXPECT_EQ(value_of(tags, "ImageSize"), "6000x4000");
}

TEST(CompositeFramework, PhotometricFallback) {
  std::vector<Tag> rgb{u16("PhotometricInterpretation", 2)};
  // The print text is "RGB" but the raw value is 2, and 2 is what the fallback returns, so it
  // reads the raw value.
  rgb[0].print_value = "RGB";
  mc::LoweredList l(rgb);
  // A known value is passed through unchanged; only nullopt consults the tags, and with no tag the
  // result stays nullopt.
  EXPECT_EQ(mc::photometric_fallback(mc::TagView(l), 6u), 6u);
  EXPECT_EQ(mc::photometric_fallback(mc::TagView(l), std::nullopt), 2u);
  std::vector<Tag> none;
  mc::LoweredList n(none);
  EXPECT_EQ(mc::photometric_fallback(mc::TagView(n), std::nullopt), std::nullopt);
}

// Every source name at once, with values a damaged file could carry: nothing may crash or
// overflow (the sanitizers watch), and every composite keeps its shape.
TEST(CompositeFramework, HostileValuesNeverBreakTheComputation) {
  // All these names are given the same value at once, so every composite that reads them sees the
  // damaged input together.
  const char* names[] = {
      "ContinuousDrive", "CanonExposureMode", "DirectoryIndex", "FileIndex", "ISO", "CameraISO", "BaseISO",
      "AutoISO", "FlashBits", "CanonFlashMode", "FlashExposureComp", "ShutterCurtainSync", "WhiteBalance",
      "WB_RGGBLevelsAsShot", "WB_RGGBLevelsAuto", "GPSLatitude", "GPSLongitude", "GPSLatitudeRef",
      "GPSLongitudeRef", "GPSAltitude", "GPSAltitudeRef", "ExposureTime", "FNumber", "ApertureValue",
      "ShutterSpeedValue", "SensorLeftBorder", "SensorRightBorder", "SensorTopBorder", "SensorBottomBorder",
      "ImageWidth", "ImageHeight", "DateTimeOriginal", "SubSecTimeOriginal", "OffsetTimeOriginal",
      "FocalLength", "FocalPlaneXResolution", "FocalPlaneYResolution", "FocalPlaneResolutionUnit",
      "ExifImageWidth", "ExifImageHeight", "MinFocalLength", "MaxFocalLength", "LensType", "WB_GRGBLevels",
      "WBRedLevel", "WBGreenLevel", "WBBlueLevel", "FocusDistanceUpper", "FocusDistanceLower",
      "LensIDNumber", "LensFStops", "MaxApertureAtMinFocal", "MaxApertureAtMaxFocal", "MCUVersion",
      "SceneMode", "AdvancedSceneType", "Model", "CFARepeatPatternDim", "CFAPattern2", "SubfileType",
      "Compression", "StripOffsets", "StripByteCounts", "BitsPerSample", "SamplesPerPixel", "RowsPerStrip",
      "PhotometricInterpretation", "GPSDateStamp", "GPSTimeStamp", "LensModel", "FocusMode"};
  // Each pair is a print text and a raw value: NaN, infinities, extremes, the most negative
  // numerator, an empty string, overlong numeric text, non-ASCII text with empty comma fields, and
  // a list mixing the bad numbers.
  const std::vector<std::pair<std::string, Value>> values = {
      {"nan", Value::f64(NAN)},
      {"inf", Value::f64(HUGE_VAL)},
      {"-inf", Value::f32(-HUGE_VALF)},
      {"1e308", Value::f64(1e308)},
      {"-1e308", Value::f64(-1e308)},
      {"4294967295", Value::u32(0xFFFFFFFF)},
      {"-2147483648/1", Value::irational(INT32_MIN, 1)},
      {"", Value::string("")},
      {"99999999999999999999999 1e999 -0 nan", Value::string("99999999999999999999999 1e999 -0 nan")},
      {"\xc3\xa9\xe2\x80\x83 , , ,", Value::string("\xc3\xa9\xe2\x80\x83 , , ,")},
      {"(list)", Value::list({Value::f64(NAN), Value::u32(0xFFFFFFFF), Value::irational(-1, 0)})},
  };
  // A read budget of 1 << 16, or 65536, is started before any composite runs.
  metaweft::read_budget::start(1 << 16);
  // Three makes times eleven values give 33 full runs.
  for (const char* make : {"Canon", "NIKON", "Panasonic"})
    for (const auto& [print, raw] : values) {
      std::vector<Tag> tags{text("Make", make)};
      for (const char* n : names) tags.push_back(tag(n, print, raw));
      // Only the shape of each output tag is checked, not its value.
      for (const Tag& t : composites(tags)) {
        EXPECT_EQ(t.group.family0, "Composite") << make << " " << print;
        EXPECT_EQ(t.id, metaweft::TagId::text(t.name));
      }
    }
}
