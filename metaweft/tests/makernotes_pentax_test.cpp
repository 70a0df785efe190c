// Pentax maker notes: the coded entries, the camera-settings, AE, AF, shake-reduction, lens,
// flash, colour, camera and battery records, notes inside JPEG files and real cameras.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/makernotes_pentax.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace fs = std::filesystem;
namespace mn = metaweft::metadata::makernotes;
using metaweft::Tag;
using mwtest::Bytes;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// The text of one special tag, or "<none>" when the conversion declines the entry.
std::string special(std::uint16_t tag, std::uint16_t type, std::uint32_t count, const Bytes& b,
                    bool be = true) {
  const auto r = mn::pentax_special_tag_conv(tag, type, count, b, be);
  if (!r) return "<none>";
  // Each special tag must yield exactly one entry in the MakerNotes/Pentax/Camera group, so a
  // conversion that splits or mis-groups a tag fails here and not in the text comparison.
  EXPECT_EQ(r->size(), 1u);
  EXPECT_EQ((*r)[0].group, (metaweft::TagGroup{"MakerNotes", "Pentax", "Camera"}));
  // The raw value must be the printed text stored as a string, so these tags carry no separate
  // numeric raw form.
  EXPECT_EQ((*r)[0].raw_value, metaweft::Value::string((*r)[0].print_value));
  return (*r)[0].name + "=" + (*r)[0].print_value;
}

// Builds a zero-filled record of the given size with single bytes set; each index must lie below
// size. For example, with(6, {{5, 0x21}}) gives 00 00 00 00 00 21.
Bytes with(std::size_t size, std::initializer_list<std::pair<std::size_t, std::uint8_t>> at) {
  Bytes b(size, 0);
  for (auto [i, v] : at) b[i] = v;
  return b;
}

}  // namespace

// Each row pins both shape and text: PentaxVersion needs type 1 and count 4, ModelType only count
// 1, Date type 7 and count 4, and Time count 3. Each of these is declined on any other shape.
TEST(PentaxSpecialTags, ShapesAndTexts) {
  struct Case {
    std::uint16_t tag, type;
    std::uint32_t count;
    Bytes b;
    std::string want;
  };
  // Worked rows: Date bytes 07 DA form the big-endian year 0x07DA = 2010. FNumber is the value
  // over ten (56 gives 5.6). ExposureCompensation is (v - 50) / 10, so 60 gives +1.0 and signed
  // 0xFFF6 = -10 gives -6.0. Only the first of two shorts counts, while three are declined.
  // Firmware bytes are inverted, so FE FE FE F6 gives 1.01.01.09.
  const Case cases[] = {
      {0x0000, 1, 4, {4, 0, 0, 0}, "PentaxVersion=4.0.0.0"},
      {0x0000, 1, 3, {4, 0, 0}, "<none>"},
      {0x0000, 7, 4, {4, 0, 0, 0}, "<none>"},
      {0x0001, 3, 1, {0, 3}, "PentaxModelType=3"},
      {0x0001, 3, 2, {0, 3, 0, 3}, "<none>"},
      {0x0006, 7, 4, {0x07, 0xDA, 0x05, 0x11}, "Date=2010:05:17"},
      {0x0006, 7, 4, {0, 5, 1, 2}, "Date=0005:01:02"},
      {0x0006, 7, 3, {0x07, 0xDA, 0x05}, "<none>"},
      {0x0007, 7, 3, {7, 9, 13}, "Time=07:09:13"},
      {0x0007, 7, 2, {7, 9}, "<none>"},
      {0x0008, 3, 1, {0, 6}, "Quality=6"},
      {0x0008, 3, 1, {0xFF, 0xFF}, "Quality=n/a"},
      {0x0008, 8, 1, {0xFF, 0xFF}, "Quality=n/a"},
      {0x0008, 8, 1, {0, 2}, "Quality=Best"},
      {0x0008, 4, 1, {0, 0, 0, 2}, "<none>"},
      {0x0013, 3, 1, {0, 56}, "FNumber=5.6"},
      {0x0013, 3, 1, {0, 100}, "FNumber=10.0"},
      {0x0013, 3, 1, {0, 0}, "FNumber=0.0"},
      {0x0016, 3, 1, {0, 50}, "ExposureCompensation=0"},
      {0x0016, 3, 1, {0, 0}, "ExposureCompensation=-5.0"},
      {0x0016, 3, 1, {0, 60}, "ExposureCompensation=+1.0"},
      {0x0016, 3, 2, {0, 53, 0, 0}, "ExposureCompensation=+0.3"},
      {0x0016, 8, 1, {0xFF, 0xF6}, "ExposureCompensation=-6.0"},
      {0x0016, 3, 3, {0, 50, 0, 0, 0, 0}, "<none>"},
      {0x0019, 3, 1, {0, 12}, "WhiteBalance=12"},
      {0x0019, 3, 1, {0, 17}, "WhiteBalance=Kelvin"},
      {0x0019, 3, 1, {0xFF, 0xFE}, "WhiteBalance=Unknown"},
      {0x001F, 3, 1, {0xFF, 0xFF}, "Saturation=None"},
      {0x0020, 3, 1, {0xFF, 0xFF}, "Contrast=n/a"},
      {0x0020, 3, 1, {0, 4}, "Contrast=+1 (medium high)"},
      {0x0021, 3, 1, {0xFF, 0xFF}, "Sharpness=65535"},
      {0x0021, 3, 1, {0, 3}, "Sharpness=-1 (medium soft)"},
      {0x0027, 7, 4, {0xFE, 0xFE, 0xFE, 0xF6}, "DSPFirmwareVersion=1.01.01.09"},
      {0x0028, 7, 4, {0xFF, 0xFF, 0xFF, 0xFF}, "CPUFirmwareVersion=0.00.00.00"},
      {0x0028, 1, 4, {0xFF, 0xFF, 0xFF, 0xFF}, "<none>"},
      {0x0033, 1, 3, {0, 0, 1}, "PictureMode=Program; 1/3 EV steps"},
      {0x0033, 1, 3, {255, 4, 0}, "PictureMode=Video (4); 1/2 EV steps"},
      {0x0033, 1, 3, {0, 22, 2}, "PictureMode=0 22; 2"},
      {0x0033, 1, 4, {10, 0, 0, 0}, "PictureMode=Aperture Priority, Off-Auto-Aperture; 1/2 EV steps"},
      {0x0033, 1, 2, {0, 0}, "<none>"},
      {0x0034, 1, 4, {0, 0, 0, 0}, "DriveMode=Single-frame; n/a; Shutter Button; Single-frame"},
      {0x0034, 1, 4, {255, 255, 3, 255}, "DriveMode=Video; n/a; 3; Video"},
      {0x0034, 1, 4, {9, 7, 2, 10}, "DriveMode=Multiple Exposure; 7; Mirror Lock-up; 10"},
      {0x006C, 8, 2, {0xFF, 0xFE, 0, 0}, "HighLowKeyAdj=-2"},
      {0x006C, 8, 2, {0, 1, 0, 3}, "HighLowKeyAdj=1 3"},
      {0x006C, 3, 2, {0, 1, 0, 3}, "<none>"},
      {0x0074, 3, 1, {0, 4}, "MonochromeToning=0"},
      {0x0074, 3, 1, {0xFF, 0xFF}, "MonochromeToning=None"},
      {0x0050, 3, 1, {0, 4}, "<none>"},  // not a special tag
  };
  // The failing tag is printed in hex so a broken row can be found in the table.
  for (const auto& c : cases) EXPECT_EQ(special(c.tag, c.type, c.count, c.b), c.want) << std::hex << c.tag;
}

// The model id is read as a 32-bit number in the note's byte order from type 4 or type 9 entries
// and looked up by exact value. Ids without a name print as plain unsigned numbers.
TEST(PentaxSpecialTags, ModelIds) {
  const auto id = [](std::uint32_t v, std::uint16_t type = 4) {
    return special(0x0005, type, 1, {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
  };
  // Two different ids, 77310 and 77112, map to the same name, so the table is not one-to-one.
  EXPECT_EQ(id(77310), "PentaxModelID=K-x");
  EXPECT_EQ(id(77112), "PentaxModelID=K-x");
  EXPECT_EQ(id(12345), "PentaxModelID=12345");
  EXPECT_EQ(id(77134, 9), "PentaxModelID=K-1 Mark II");
  // Even with the signed type 9, 0xFFFFFFFF prints as 4294967295 and not as -1.
  EXPECT_EQ(id(0xFFFFFFFF, 9), "PentaxModelID=4294967295");
  EXPECT_EQ(mn::pentax_model_id_name(76700), "Optio 330RS");
  EXPECT_EQ(mn::pentax_model_id_name(77126), "K-5 II s");
  // The name lookup gives nullopt for an unlisted id instead of a number, leaving any fallback
  // text to the caller.
  EXPECT_EQ(mn::pentax_model_id_name(77130), std::nullopt);
}

// Numbers follow the note's byte order (real little-endian notes store them so); byte strings
// such as the date's year do not.
TEST(PentaxSpecialTags, LittleEndianNotesReadNumbersInTheirOwnOrder) {
  // Little-endian 01 00 is 1, which maps to Better; the same bytes read big-endian would be 256.
  EXPECT_EQ(special(0x0008, 3, 1, {0x01, 0x00}, false), "Quality=Better");  // was 256 when read big-endian
  EXPECT_EQ(special(0x0013, 3, 1, {0x1B, 0x00}, false), "FNumber=2.7");
  EXPECT_EQ(special(0x0016, 8, 1, {0xF6, 0xFF}, false), "ExposureCompensation=-6.0");
  // FE 2D 01 00 read little-endian is 0x00012DFE = 77310, the same K-x id as in ModelIds.
  EXPECT_EQ(special(0x0005, 4, 1, {0xFE, 0x2D, 0x01, 0x00}, false), "PentaxModelID=K-x");
  EXPECT_EQ(special(0x006C, 8, 2, {0xFE, 0xFF, 0x03, 0x00}, false), "HighLowKeyAdj=-2 3");
  // The date's year stays big-endian in a little-endian note: 07 D6 is 2006, not 0xD607.
  EXPECT_EQ(special(0x0006, 7, 4, {0x07, 0xD6, 0x0C, 0x11}, false), "Date=2006:12:17");
}

// ---- camera settings ----

TEST(PentaxRecords, CameraSettings) {
  // The model string selects which fields the record has, so it is passed on every call; K10D is
  // the default.
  const auto cs = [](const Bytes& b, bool be = true, std::string_view model = "PENTAX K10D") {
    return pairs(mn::decode_pentax_camera_settings(b, be, model));
  };
  // Fields are decoded in order and stop when the record runs out, so an empty record gives no
  // tags and one byte gives only PictureMode2.
  EXPECT_EQ(cs({}), Pairs{});
  EXPECT_EQ(cs({9}), (Pairs{{"PictureMode2", "Bulb"}}));
  // Byte 1 packs four fields: 0xE1 gives Hi Speed, 1/3 EV steps, P Shift and Permitted, while 0
  // gives Normal, 1/2, Tv or Av and Prohibited. PictureMode2 14 has no name and prints as a
  // number.
  EXPECT_EQ(cs({14, 0xE1}), (Pairs{{"PictureMode2", "14"},
                                   {"ProgramLine", "Hi Speed"},
                                   {"EVSteps", "1/3 EV Steps"},
                                   {"E-DialInProgram", "P Shift"},
                                   {"ApertureRingUse", "Permitted"}}));
  // Length 5 stops after FocusMode2: bytes 4-5 need length 6.
  EXPECT_EQ(cs({2, 0, 0x93, 0x31, 0}),
            (Pairs{{"PictureMode2", "Program AE"},
                   {"ProgramLine", "Normal"},
                   {"EVSteps", "1/2 EV Steps"},
                   {"E-DialInProgram", "Tv or Av"},
                   {"ApertureRingUse", "Prohibited"},
                   {"FlashOptions", "Slow-sync, Red-eye reduction"},
                   {"MeteringMode2", "Center-weighted average, Spot"},
                   {"AFPointMode", "Select, Fixed Center"},
                   {"FocusMode2", "AF-S"}}));
  const auto field = [&](const Bytes& b, std::string_view name, bool be = true,
                         std::string_view model = "PENTAX K10D") {
    return mwtest::print_of(mn::decode_pentax_camera_settings(b, be, model), name);
  };
  struct Case {
    Bytes b;
    const char* name;
    const char* want;
    bool be = true;
  };
  // Byte 2's high half is FlashOptions and its low half MeteringMode2; byte 3 likewise splits
  // AFPointMode and FocusMode2. Bytes 4-5 form a 16-bit point mask in the note's byte order, so 00
  // 21 read little-endian selects a different point. Some fields print an unmapped code as a
  // number, while others, such as ExposureBracketStepSize 6 or RawAndJpgRecording 2, are left out.
  const Case cases[] = {
      {with(6, {{4, 0x00}, {5, 0x21}}), "AFPointSelected2", "Upper-left, Center"},
      {with(6, {{4, 0x00}, {5, 0x21}}), "AFPointSelected2", "Lower-left", false},
      {with(6, {}), "AFPointSelected2", "Auto"},
      {with(6, {{4, 0x08}}), "AFPointSelected2", "2048"},
      {with(4, {{3, 0x40}}), "AFPointMode", "4"},
      {with(4, {{3, 0x40}}), "FocusMode2", "Manual"},
      {with(4, {{3, 0x07}}), "FocusMode2", "7"},
      {with(3, {{2, 0x04}}), "MeteringMode2", "4"},
      {with(3, {{2, 0x06}}), "MeteringMode2", "Spot"},
      {with(3, {{2, 0x70}}), "FlashOptions", "7"},
      {with(8, {{7, 0x81}}), "DriveMode2", "Continuous, Multiple Exposure"},
      {with(8, {}), "DriveMode2", "Single-frame"},
      {with(10, {{8, 6}}), "ExposureBracketStepSize", "<none>"},
      {with(10, {{8, 6}, {9, 0x35}}), "BracketShotNumber", "4 of 5"},
      {with(10, {{8, 13}}), "ExposureBracketStepSize", "1.7"},
      {with(10, {{9, 0x01}}), "BracketShotNumber", "<none>"},
      {with(11, {{10, 0xB3}}), "WhiteBalanceSet", "11"},
      {with(11, {{10, 0xC3}}), "MultipleExposureSet", "On"},
      {with(14, {{13, 41}}), "RawAndJpgRecording", "RAW+JPEG (DNG, Better)"},
      {with(14, {{13, 2}}), "RawAndJpgRecording", "<none>"},
      {with(15, {{14, 0x13}}), "JpgRecordedPixels", "<none>"},
      {with(15, {{14, 0x11}}), "SensitivitySteps", "As EV Steps"},
      {with(17, {{16, 0xC2}}), "FlashOptions2", "<none>"},
      {with(17, {{16, 0xC2}}), "MeteringMode3", "Spot"},
      {with(17, {{16, 0x93}}), "FlashOptions2", "Slow Sync, Red-eye Reduction"},
      {with(17, {{16, 0x73}}), "FlashOptions2", "<none>"},
      {with(17, {{16, 0x73}}), "MeteringMode3", "<none>"},
      {with(18, {{17, 0x1F}}), "SRActive", "Yes"},
      {with(18, {{17, 0x1F}}), "Rotation", "Rotate 270 CW"},
      {with(18, {{17, 0x1F}}), "ISOSetting", "<none>"},
      {with(18, {{17, 0x08}}), "ISOSetting", "Auto"},
      {with(7, {{6, 255}}), "ISOFloor", "24615639849"},
      {with(21, {{20, 255}}), "SvISOSetting", "4294967295"},
  };
  // The record size is printed with each failure because the same name is tested at several
  // lengths.
  for (const auto& c : cases) EXPECT_EQ(field(c.b, c.name, c.be), c.want) << c.name << " " << c.b.size();

  // The ISO, time, aperture and compensation scales.
  const auto at = [&](std::size_t pos, std::uint8_t v, std::string_view name) {
    // Every scale probe uses a 22-byte record, long enough for all fields, with one byte set.
    return field(with(22, {{pos, v}}), name);
  };
  // The ISO scale doubles every eight steps, so 32 gives 100 and 40 gives 200. Both ISO fields
  // share the scale, and 255 is not clamped (24615639849 above).
  for (auto [v, want] : {std::pair<std::uint8_t, const char*>{32, "100"}, {35, "126"}, {37, "159"},
                         {40, "200"}, {31, "92"}}) {
    EXPECT_EQ(at(6, v, "ISOFloor"), want) << int(v);
    EXPECT_EQ(at(20, v, "SvISOSetting"), want) << int(v);
  }
  // The exposure time is 2^((v - 68) / 8) seconds: 60 gives 0.5, printed 1/2, and 69 gives
  // 2^(1/8), printed in full. Times under one second print as 1/n, so 65 gives 0.771 and then 1/1.
  for (auto [v, want] : {std::pair<std::uint8_t, const char*>{60, "1/2"}, {40, "1/11"}, {65, "1/1"},
                         {68, "1"}, {76, "2"}, {69, "1.0905077326652577"}})
    EXPECT_EQ(at(18, v, "TvExposureTimeSetting"), want) << int(v);
  // The aperture is 2^((v - 68) / 16) with one decimal: 80 gives 2^0.75 = 1.68, printed 1.7.
  for (auto [v, want] : {std::pair<std::uint8_t, const char*>{68, "1.0"}, {80, "1.7"}, {100, "4.0"}})
    EXPECT_EQ(at(19, v, "AvApertureSetting"), want) << int(v);
  // The compensation falls as the byte rises, at eight steps per EV around 64. Eighths near a
  // third snap to thirds: 61 (3/8) prints +0.3 and 59 (5/8) prints +0.7, while zero prints bare.
  for (auto [v, want] : {std::pair<std::uint8_t, const char*>{64, "0"}, {56, "+1.0"}, {61, "+0.3"},
                         {59, "+0.7"}, {72, "-1.0"}, {67, "-0.3"}})
    EXPECT_EQ(at(21, v, "BaseExposureCompensation"), want) << int(v);

  // The model group is a plain, case-sensitive substring test.
  const Bytes full = with(22, {{14, 0x01}, {16, 0x12}, {17, 0x02}, {18, 68}, {19, 68}, {20, 32}, {21, 64}});
  // These three fields end the record in the group that lacks JpgRecordedPixels and
  // TvExposureTimeSetting.
  const std::vector<std::string> tail{"AvApertureSetting", "SvISOSetting", "BaseExposureCompensation"};
  // K-500 and K-5 II s only contain a listed model name, yet still count as in the group that has
  // both fields.
  for (const char* model : {"PENTAX K-500", "PENTAX K-5 II s", "GX10", "K10D"}) {
    const auto n = mwtest::names(mn::decode_pentax_camera_settings(full, true, model));
    EXPECT_NE(std::find(n.begin(), n.end(), "JpgRecordedPixels"), n.end()) << model;
    EXPECT_NE(std::find(n.begin(), n.end(), "TvExposureTimeSetting"), n.end()) << model;
  }
  // Lowercase pentax k-5 falls outside the group, so the match is case-sensitive. These models
  // give 18 names, with the two fields missing and later fields moved up.
  for (const char* model : {"PENTAX K-3", "pentax k-5", "K-7"}) {
    const auto n = mwtest::names(mn::decode_pentax_camera_settings(full, true, model));
    ASSERT_EQ(n.size(), 18u) << model;
    EXPECT_EQ(n[14], "MultipleExposureSet") << model;
    EXPECT_EQ(std::vector<std::string>(n.end() - 3, n.end()), tail) << model;
  }
}

// ---- AE, AF and shake reduction ----

TEST(PentaxRecords, ExposureTimes) {
  // Zero and negative times print 0. One second or more loses its fraction (1.5 prints 1), and
  // shorter times print 1/n (0.09375 gives 1/10.67, so 1/11). Values beyond 64 bits saturate at
  // 18446744073709551615 in either form.
  for (auto [x, want] : {std::pair<double, const char*>{0, "0"}, {-1, "0"}, {1.5, "1"}, {24, "24"},
                         {0.09375, "1/11"}, {0.75, "1/1"}, {0.4, "1/3"}, {1e300, "18446744073709551615"},
                         {1e-300, "1/18446744073709551615"}})
    EXPECT_EQ(mn::print_exposure_time(x), want) << x;
}

TEST(PentaxRecords, AeInfo) {
  const auto ae = [](const Bytes& b, std::string_view name) {
    return mwtest::print_of(mn::decode_pentax_ae_info(b), name);
  };
  // The exposure time is 24 * 2^((32 - v) / 8): 64 gives 1.5, printed 1, and 104 gives 0.046875,
  // printed 1/21. Byte 0 and byte 5 share this scale.
  for (auto [v, want] : {std::pair<std::uint8_t, const char*>{32, "24"}, {64, "1"}, {72, "1/1"},
                         {96, "1/11"}, {104, "1/21"}}) {
    EXPECT_EQ(ae({v}, "AEExposureTime"), want) << int(v);
    EXPECT_EQ(ae(with(6, {{5, v}}), "AEMinExposureTime"), want) << int(v);
  }
  EXPECT_EQ(ae({0, 100}, "AEAperture"), "4.0");
  // Byte 2 is 35 here, as in the camera-settings ISO probe, yet prints 130 rather than 126, so the
  // two records do not share ISO rounding.
  EXPECT_EQ(ae({0, 0, 35}, "AE_ISO"), "130");
  // AEXv is (v - 64) / 8 with four decimals, so 65 gives 0.1250, while zero prints bare. AEBXv is
  // the signed byte over eight, so 0xF8 gives -1.0000.
  EXPECT_EQ(ae({0, 0, 0, 64}, "AEXv"), "0");
  EXPECT_EQ(ae({0, 0, 0, 65}, "AEXv"), "0.1250");
  EXPECT_EQ(ae({0, 0, 0, 0, 0xF8}, "AEBXv"), "-1.0000");
  EXPECT_EQ(ae({0, 0, 0, 0, 0}, "AEBXv"), "0");
  // A program mode code with no name, such as 4, prints as its number.
  EXPECT_EQ(ae(with(7, {{6, 184}}), "AEProgramMode"), "Shallow DOF Program");
  EXPECT_EQ(ae(with(7, {{6, 4}}), "AEProgramMode"), "4");
  EXPECT_TRUE(mn::decode_pentax_ae_info({}).empty());

  // From 21 bytes on, the fields after byte 7 lie one byte later.
  EXPECT_EQ(ae(with(20, {{8, 5}, {9, 6}}), "AEApertureSteps"), "5");
  // At 21 bytes AEApertureSteps moves from byte 8 to byte 9, so the same record data now gives 6.
  EXPECT_EQ(ae(with(21, {{8, 5}, {9, 6}}), "AEApertureSteps"), "6");
  EXPECT_EQ(ae(with(20, {{8, 255}}), "AEApertureSteps"), "n/a");
  // AEMinAperture uses the 2^((v - 68) / 16) scale without a decimal (84 gives 2), while
  // AEMaxAperture prints one decimal.
  EXPECT_EQ(ae(with(20, {{11, 68}}), "AEMinAperture"), "1");
  EXPECT_EQ(ae(with(20, {{9, 68}}), "AEMaxAperture"), "1.0");
  EXPECT_EQ(ae(with(20, {{11, 84}}), "AEMinAperture"), "2");
  // AEMeteringMode is a bit set: 0x10 and 0x20 name two modes, 0x30 joins them, zero is
  // Multi-segment, and an unnamed bit prints the number.
  for (auto [v, want] : {std::pair<std::uint8_t, const char*>{0, "Multi-segment"},
                         {0x10, "Center-weighted average"}, {0x30, "Center-weighted average, Spot"},
                         {0x20, "Spot"}, {0x01, "1"}})
    EXPECT_EQ(ae(with(20, {{12, v}}), "AEMeteringMode"), want) << int(v);

  // In a 24-byte record every field after byte 7 sits one byte later: metering at 13; byte 14 with
  // white balance in its high half and MeteringMode2 in its low half; flash compensation at 15;
  // and LevelIndicator at 22.
  const Bytes rec24 = with(24, {{13, 0x20}, {14, 0x73}, {15, 3}, {22, 90}});
  const auto tags = pairs(mn::decode_pentax_ae_info(rec24));
  const Pairs tail(tags.end() - 5, tags.end());
  EXPECT_EQ(tail, (Pairs{{"AEMeteringMode", "Spot"},
                         {"AEWhiteBalance", "Tungsten"},
                         {"AEMeteringMode2", "Center-weighted average, Spot"},
                         {"FlashExposureCompSet", "+0.3"},
                         {"LevelIndicator", "n/a"}}));
  // 90 maps to n/a, while 7 prints as a number.
  EXPECT_EQ(ae(with(23, {{22, 7}}), "LevelIndicator"), "7");
  // AEWhiteBalance needs the full 24 bytes; a 23-byte record still has LevelIndicator but not it.
  EXPECT_EQ(ae(with(23, {}), "AEWhiteBalance"), "<none>");
  EXPECT_EQ(ae(with(24, {{14, 0x90}}), "AEWhiteBalance"), "9");
  // Flash compensation is a signed byte at 14 in the short layout, in eighths snapped to thirds: 3
  // gives +0.3, 0xFD gives -0.3 and 0 prints bare.
  for (auto [v, want] : {std::pair<std::uint8_t, const char*>{8, "+1.0"}, {3, "+0.3"}, {5, "+0.7"},
                         {0xFD, "-0.3"}, {0xF8, "-1.0"}, {0, "0"}})
    EXPECT_EQ(ae(with(16, {{14, v}}), "FlashExposureCompSet"), want) << int(v);
}

TEST(PentaxRecords, AfAndShakeReduction) {
  // Under six bytes the AF record yields nothing, since AFPredictor needs bytes 4-5.
  EXPECT_TRUE(mn::decode_pentax_af_info(Bytes(5, 0), true).empty());
  // Bytes 4-5 hold a signed 16-bit predictor, 0xFFFE = -2. Byte 6 is the defocus, byte 7 is the
  // integration time doubled into milliseconds (10 gives 20 ms), and byte 11 holds the points in
  // focus.
  const Bytes af = with(12, {{4, 0xFF}, {5, 0xFE}, {6, 3}, {7, 10}, {11, 13}});
  EXPECT_EQ(pairs(mn::decode_pentax_af_info(af, true)),
            (Pairs{{"AFPredictor", "-2"},
                   {"AFDefocus", "3"},
                   {"AFIntegrationTime", "20 ms"},
                   {"AFPointsInFocus", "Bottom, Center"}}));
  // Read little-endian, FF FE becomes 0xFEFF = -257, so the predictor follows the byte-order flag.
  EXPECT_EQ(mwtest::print_of(mn::decode_pentax_af_info(af, false), "AFPredictor"), "-257");
  EXPECT_EQ(mwtest::print_of(mn::decode_pentax_af_info(with(12, {{11, 21}}), true), "AFPointsInFocus"), "21");
  // Fields stop at the record's end, so six bytes give only AFPredictor.
  EXPECT_EQ(mwtest::names(mn::decode_pentax_af_info(Bytes(6, 0), true)),
            (std::vector<std::string>{"AFPredictor"}));

  // Byte 0 is a bit set of SR results, byte 1 the SR mode, byte 2 the half-press time and byte 3
  // the focal length. 255 is the top of the time scale, shown as "or longer".
  EXPECT_EQ(pairs(mn::decode_pentax_sr_info(Bytes{0x41, 2, 255, 100})),
            (Pairs{{"SRResult", "Stabilized, Not ready"},
                   {"ShakeReduction", "On (2)"},
                   {"SRHalfPressTime", "4.25 s or longer"},
                   {"SRFocalLength", "50 mm"}}));
  const auto sr = [](const Bytes& b, std::string_view name) {
    return mwtest::print_of(mn::decode_pentax_sr_info(b), name);
  };
  EXPECT_EQ(sr({0}, "SRResult"), "Not stabilized");
  // Some bit patterns print as plain numbers and others as bracketed bit names, as 128 and 0x86
  // show.
  EXPECT_EQ(sr({128}, "SRResult"), "128");
  EXPECT_EQ(sr({0x86}, "SRResult"), "[1], [2]");
  EXPECT_EQ(sr({0, 167}, "ShakeReduction"), "On (mode 1)");
  // The half-press time is the byte in sixtieths of a second, printed to two decimals, so 60 gives
  // 1.00 s and 255 gives 4.25 s.
  EXPECT_EQ(sr({0, 0, 60}, "SRHalfPressTime"), "1.00 s");
  EXPECT_EQ(sr({0, 0, 0, 25}, "SRFocalLength"), "100 mm");
  EXPECT_TRUE(mn::decode_pentax_sr_info({}).empty());
}

// ---- lens ----

TEST(PentaxRecords, LensRecordAndNames) {
  // The lens key is bytes 0 and 1 joined by a space ("7 222"), and byte 3 gives the extender
  // status.
  EXPECT_EQ(pairs(mn::decode_pentax_lens_rec(Bytes{7, 222, 0, 1})),
            (Pairs{{"LensType", "smc PENTAX-DA L 18-55mm F3.5-5.6"}, {"ExtenderStatus", "Attached"}}));
  // An unlisted key prints as the key itself, and with only two bytes there is no extender field.
  EXPECT_EQ(pairs(mn::decode_pentax_lens_rec(Bytes{8, 5})), (Pairs{{"LensType", "8 5"}}));
  EXPECT_EQ(mwtest::print_of(mn::decode_pentax_lens_rec(Bytes{0, 0, 9, 7}), "ExtenderStatus"), "7");
  // A single byte cannot form a key, so nothing is decoded.
  EXPECT_TRUE(mn::decode_pentax_lens_rec(Bytes{7}).empty());
  struct Name {
    const char* key;
    std::optional<std::string_view> name;
  };
  // Keys are matched as exact strings: "07 222" misses though "7 222" is listed, and one name can
  // cover several keys or join alternatives with "or".
  for (const auto& n : std::initializer_list<Name>{
           {"0 0", "M-42 or No Lens"},
           {"21 0", "Pentax-A* 85mm F1.4"},
           {"24 0", "Pentax-A* 85mm F1.4"},
           {"35 0", "Pentax-A 28-80mm F3.5-5.6 or Sigma AF 18-125mm F3.5-5.6 DC"},
           {"39 0", "Pentax-A 35-80mm F4-5.6"},
           {"7 232", "smc PENTAX-DA 50-200mm F4-5.6 WR"},
           {"4 235", "smc PENTAX-DA 55-300mm F4-5.8 ED"},
           {"7 234", "HD PENTAX-DA 18-50mm F4-5.6 DC WR RE"},
           {"7 227", std::nullopt},
           {"07 222", std::nullopt},
           {"40 0", std::nullopt}})
    EXPECT_EQ(mn::pentax_lens_type_name(n.key), n.name) << n.key;
}

TEST(PentaxRecords, LensInformation) {
  const auto info = [](const Bytes& b) { return pairs(mn::decode_pentax_lens_info(b)); };
  // Records too short to hold a key default to key "0 0", so even an empty record reports a lens
  // type.
  EXPECT_EQ(info({}), (Pairs{{"LensType", "M-42 or No Lens"}}));
  EXPECT_EQ(info({7}), (Pairs{{"LensType", "M-42 or No Lens"}}));
  EXPECT_EQ(info({7, 222, 5}), (Pairs{{"LensType", "smc PENTAX-DA L 18-55mm F3.5-5.6"}}));
  // The key's place depends on the length; so does the block's start.
  const auto type_of = [](const Bytes& b) { return mwtest::print_of(mn::decode_pentax_lens_info(b), "LensType"); };
  // At 21 bytes the key is byte 0 without its high bits (0x17 gives 7) and a 16-bit id in bytes
  // 1-2 (00 DE gives 222). The id can exceed a byte, as 03 E8 = 1000 shows.
  EXPECT_EQ(type_of(with(21, {{0, 0x17}, {1, 0x00}, {2, 0xDE}})), "smc PENTAX-DA L 18-55mm F3.5-5.6");
  // From 80 bytes on, the key moves to byte 1 (again losing its high bits, so 0xF4 gives 4) and
  // bytes 3-4, and byte 0 is ignored.
  EXPECT_EQ(type_of(with(80, {{0, 0x55}, {1, 0x07}, {3, 0x00}, {4, 0xDE}})), "smc PENTAX-DA L 18-55mm F3.5-5.6");
  EXPECT_EQ(type_of(with(21, {{0, 0x07}, {1, 0x03}, {2, 0xE8}})), "7 1000");
  EXPECT_EQ(type_of(with(168, {{1, 0xF4}, {3, 0x00}, {4, 0xEB}})), "smc PENTAX-DA 55-300mm F4-5.8 ED");
  EXPECT_EQ(type_of(with(91, {{1, 0x04}, {3, 0x00}, {4, 0xEC}})), "4 236");
  // Records under 21 bytes take the key from bytes 0 and 1 directly.
  EXPECT_EQ(type_of(with(20, {{0, 7}, {1, 222}})), "smc PENTAX-DA L 18-55mm F3.5-5.6");
  // An 80-byte record decodes the full lens block, which starts later than in short records. Zeros
  // there give defaults such as FocusRangeIndex 5 and NominalMinAperture 2^2.5.
  EXPECT_EQ(info(with(80, {{12, 0x01}})),
            (Pairs{{"LensType", "M-42 or No Lens"}, {"AutoAperture", "Off"}, {"MinAperture", "22"}, {"LensFStops", "8.5"},
                   {"MinFocusDistance", "0.13-0.19 m"}, {"FocusRangeIndex", "5"},
                   {"LensFocalLength", "0.0 mm"}, {"NominalMaxAperture", "1.0"},
                   {"NominalMinAperture", "5.656854249492381"}}));

  // Lens block fields, here from byte 3 of a 4-to-20-byte record.
  const auto block = [&](std::initializer_list<std::pair<std::size_t, std::uint8_t>> at, std::size_t size = 18) {
    // The block starts at byte 3 in short records, so block offsets are shifted by three here; the
    // default size of 18 keeps every block field in range.
    Bytes b(size, 0);
    for (auto [i, v] : at) b[3 + i] = v;
    return pairs(mn::decode_pentax_lens_info(b));
  };
  const auto field = [&](std::initializer_list<std::pair<std::size_t, std::uint8_t>> at, std::string_view name) {
    for (const auto& [n, v] : block(at))
      if (n == name) return v;
    return std::string("<none>");
  };
  // With a 4-byte record only block byte 0 exists, giving AutoAperture, MinAperture and LensFStops
  // from its bits; 0x76 gives On, 16 and 5.
  EXPECT_EQ(Pairs(block({{0, 0x76}}, 4)), (Pairs{{"LensType", "M-42 or No Lens"}, {"AutoAperture", "On"},
                                                 {"MinAperture", "16"}, {"LensFStops", "5"}}));
  // Block byte 3 codes both the focus range index and the minimum distance; the distance table
  // does not cover every code, so 0xA8 gives an index but no distance.
  EXPECT_EQ(field({{3, 0xA8}}, "MinFocusDistance"), "<none>");
  EXPECT_EQ(field({{3, 0xA8}}, "FocusRangeIndex"), "5");
  EXPECT_EQ(field({{3, 0x0F}}, "MinFocusDistance"), "0.20-0.24 m");
  EXPECT_EQ(field({{3, 0x0F}}, "FocusRangeIndex"), "0 (very close)");
  EXPECT_EQ(field({{3, 0xA7}}, "MinFocusDistance"), "5.6 m");
  // One step in block byte 9 multiplies the focal length by four here: 0x35, 0x36 and 0x37 give
  // 32.5, 130 and 520 mm.
  EXPECT_EQ(field({{9, 0x36}}, "LensFocalLength"), "130.0 mm");
  EXPECT_EQ(field({{9, 0x37}}, "LensFocalLength"), "520.0 mm");
  EXPECT_EQ(field({{9, 0x35}}, "LensFocalLength"), "32.5 mm");
  // Block byte 10 holds both nominal apertures. The high four bits h give 2^(h / 4), so 0x8F gives
  // 4.0. The low four bits l give 2^(2.5 + l / 4), so 0x02 gives 8 and 0x0F gives 2^6.25 = 76.1.
  EXPECT_EQ(field({{10, 0x00}}, "NominalMaxAperture"), "1.0");
  EXPECT_EQ(field({{10, 0x8F}}, "NominalMaxAperture"), "4.0");
  // Whole stops print exactly; the others in full.
  for (auto [nibble, f] : std::vector<std::pair<std::uint8_t, std::string>>{
           {0x00, "5.656854249492381"}, {0x01, "6.727171322029716"}, {0x02, "8"}, {0x06, "16"}, {0x0A, "32"},
           {0x0E, "64"}, {0xFF, "76.10925536017415"}})
    EXPECT_EQ(field({{10, nibble}}, "NominalMinAperture"), f) << int(nibble);
  // MaxAperture is left out for some codes, such as 0x81, rather than printed as a number.
  EXPECT_EQ(field({{14, 0x81}}, "MaxAperture"), "<none>");
  EXPECT_EQ(field({{14, 0x21}}, "MaxAperture"), "2.0");
  // A block that ends early stops the list at the first field it cannot hold.
  EXPECT_EQ(mwtest::names(mn::decode_pentax_lens_info(Bytes(13, 0))).back(), "LensFocalLength");
  // Seventeen bytes end just after block byte 10, so NominalMinAperture is the last field.
  EXPECT_EQ(mwtest::names(mn::decode_pentax_lens_info(Bytes(17, 0))).back(), "NominalMinAperture");
}

// ---- flash, colour, camera and battery ----

TEST(PentaxRecords, FlashInfo) {
  // Bytes 0-2 are coded modes, bytes 3-7 plain numbers, and bytes 24-26 the external flash's guide
  // number, compensation and bounce.
  const Bytes b = with(27, {{0, 13}, {1, 0xC5}, {2, 196}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5},
                            {24, 0xF0}, {25, 0xA5}, {26, 0x30}});
  // An unnamed internal mode such as 0xC5 prints in hex, and an unnamed compensation such as 0xA5
  // prints in decimal.
  EXPECT_EQ(pairs(mn::decode_pentax_flash_info(b)),
            (Pairs{{"FlashStatus", "Internal, Fired"},
                   {"InternalFlashMode", "0xc5"},
                   {"ExternalFlashMode", "On, P-TTL Auto"},
                   {"InternalFlashStrength", "1"},
                   {"TTL_DA_AUp", "2"},
                   {"TTL_DA_ADown", "3"},
                   {"TTL_DA_BUp", "4"},
                   {"TTL_DA_BDown", "5"},
                   {"ExternalFlashGuideNumber", "32"},
                   {"ExternalFlashExposureComp", "165"},
                   {"ExternalFlashBounce", "Bounce"}}));
  const auto f = [](std::size_t pos, std::uint8_t v, std::string_view name) {
    return mwtest::print_of(mn::decode_pentax_flash_info(with(27, {{pos, v}})), name);
  };
  // The status and mode fields fall back to two-digit lowercase hex when a code is not named.
  EXPECT_EQ(f(0, 0x0A, "FlashStatus"), "0x0a");
  EXPECT_EQ(f(1, 0x00, "InternalFlashMode"), "n/a - Off-Auto-Aperture");
  EXPECT_EQ(f(2, 0x01, "ExternalFlashMode"), "0x01");
  // The guide number is not proportional to the byte (29 gives 14, 1 gives 17), and 0xE0 gives
  // n/a.
  EXPECT_EQ(f(24, 0xE0, "ExternalFlashGuideNumber"), "n/a");
  EXPECT_EQ(f(24, 29, "ExternalFlashGuideNumber"), "14");
  EXPECT_EQ(f(24, 1, "ExternalFlashGuideNumber"), "17");
  EXPECT_EQ(f(25, 0xAF, "ExternalFlashExposureComp"), "-0.5");
  EXPECT_EQ(f(26, 0x11, "ExternalFlashBounce"), "17");
  // The flash record must be exactly 27 bytes; both 26 and 28 bytes yield nothing.
  EXPECT_TRUE(mn::decode_pentax_flash_info(Bytes(26, 0)).empty());
  EXPECT_TRUE(mn::decode_pentax_flash_info(Bytes(28, 0)).empty());
}

TEST(PentaxRecords, ColourCameraAndBattery) {
  // Byte 16 is a signed white-balance shift (0xFE gives -2), and byte 17 a second one (0x80 gives
  // -128). Sixteen bytes hold neither.
  EXPECT_EQ(pairs(mn::decode_pentax_color_info(with(17, {{16, 0xFE}}))), (Pairs{{"WBShiftAB", "-2"}}));
  EXPECT_EQ(pairs(mn::decode_pentax_color_info(with(18, {{16, 3}, {17, 0x80}}))),
            (Pairs{{"WBShiftAB", "3"}, {"WBShiftGM", "-128"}}));
  EXPECT_TRUE(mn::decode_pentax_color_info(Bytes(16, 0)).empty());

  // Builds a camera-info record of four skipped bytes, then four 32-bit words in the chosen byte
  // order, truncated or zero-padded to size, so the length alone picks how many fields appear.
  const auto camera = [](std::uint32_t date, std::size_t size, bool be) {
    mwtest::TiffBuilder o(be);
    Bytes b = mwtest::cat({Bytes(4, 0), o.u32({date, 3, 1234, 99})});
    b.resize(size, 0);
    return pairs(mn::decode_pentax_camera_info(b, be));
  };
  // Each field needs its whole word: 12 bytes hold only the date at bytes 4-7.
  EXPECT_EQ(camera(20101231, 12, true), (Pairs{{"ManufactureDate", "2010:12:31"}}));
  // A seven-digit value such as 7061523 also prints as a date, and a value that fits no date form,
  // such as 123, prints as Unknown (123).
  EXPECT_EQ(camera(7061523, 12, false), (Pairs{{"ManufactureDate", "2007:06:15"}}));
  // ProductionCode joins the words at bytes 8 and 12 with a dot, so 3 and 1234 give 3.1234.
  EXPECT_EQ(camera(123, 16, true), (Pairs{{"ManufactureDate", "Unknown (123)"}, {"ProductionCode", "3.1234"}}));
  EXPECT_EQ(camera(20101231, 20, false),
            (Pairs{{"ManufactureDate", "2010:12:31"}, {"ProductionCode", "3.1234"}, {"InternalSerialNumber", "99"}}));
  // Seven bytes cannot hold the date word, so nothing is decoded.
  EXPECT_TRUE(mn::decode_pentax_camera_info(Bytes(7, 0), true).empty());

  // Byte 0's low half is the power source and byte 1 holds both battery states. Bytes 2-5 are the
  // four AD readings, and byte 6 is ignored.
  EXPECT_EQ(pairs(mn::decode_pentax_battery_info(Bytes{0x12, 0x50, 1, 2, 3, 4, 5})),
            (Pairs{{"PowerSource", "Body Battery"},
                   {"BodyBatteryState", "Full"},
                   {"GripBatteryState", "0"},
                   {"BodyBatteryADNoLoad", "1"},
                   {"BodyBatteryADLoad", "2"},
                   {"GripBatteryADNoLoad", "3"},
                   {"GripBatteryADLoad", "4"}}));
  // Unnamed power and state codes print as numbers, and two bytes stop after the battery states.
  EXPECT_EQ(pairs(mn::decode_pentax_battery_info(Bytes{0x05, 0x64})),
            (Pairs{{"PowerSource", "5"}, {"BodyBatteryState", "6"}, {"GripBatteryState", "Full"}}));
  EXPECT_TRUE(mn::decode_pentax_battery_info({}).empty());
}

// ---- notes inside JPEG files ----

namespace {

// An "AOC" note (its offsets count from the TIFF block) inside a JPEG's EXIF block.
Bytes pentax_jpeg(bool be, const std::vector<mwtest::Entry>& entries) {
  // Lays out the whole TIFF block for a note placed at note_at and returns it with the note's true
  // offset. It is called twice because value offsets inside the note depend on where the note
  // lands.
  const auto build = [&](std::uint32_t note_at) {
    // The note: header, directory, then the values, offsets from the TIFF start.
    mwtest::TiffBuilder dir(be);
    // The six-byte header is "AOC", a zero, then the byte-order mark, so the note's directory
    // starts at note_at + 6.
    Bytes note = {'A', 'O', 'C', 0, be ? std::uint8_t('M') : std::uint8_t('I'), be ? std::uint8_t('M') : std::uint8_t('I')};
    // Reuse the builder's directory layout: values it places after the directory at offset
    // 8 are moved to sit after the note's directory at note_at + 6.
    const std::uint32_t d = dir.ifd(entries);
    // Keeps only the directory and the values after it, dropping the builder's own header.
    Bytes body(dir.bytes().begin() + d, dir.bytes().end());
    // Moves each value offset from its place behind the builder's directory to its place behind
    // the note's directory, both counted from the TIFF start. A negative shift is allowed, hence
    // the signed type.
    const std::int64_t shift = std::int64_t(note_at) + 6 - d;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Data of four bytes or fewer sits inline in the entry, so it has no offset to move.
      if (entries[i].data.size() <= 4) continue;
      // Each entry's value field is 8 bytes into its 12-byte slot, after the two-byte entry count.
      const std::size_t f = 2 + 12 * i + 8;
      // The offset is read in the note's byte order; the little-endian top byte is widened first
      // so the shift by 24 stays unsigned.
      std::uint32_t v = be ? (body[f] << 24 | body[f + 1] << 16 | body[f + 2] << 8 | body[f + 3])
                           : (body[f] | body[f + 1] << 8 | body[f + 2] << 16 | std::uint32_t(body[f + 3]) << 24);
      // Wraps modulo 2^32, which the signed shift needs when an offset moves down.
      v = static_cast<std::uint32_t>(v + shift);
      const Bytes nv = dir.u32({v});
      std::copy(nv.begin(), nv.end(), body.begin() + f);
    }
    note.insert(note.end(), body.begin(), body.end());
    mwtest::TiffBuilder tb(be);
    // IFD0 has three entries: Make, Model and the EXIF pointer, plus the next-IFD word, for 42
    // bytes.
    const std::uint32_t ifd0_size = 2 + 12 * 3 + 4;
    // The EXIF directory follows the 8-byte header, IFD0 and both strings; EXPECT_EQ below checks
    // this layout.
    const std::uint32_t exif_at = 8 + ifd0_size + 8 + 12;  // after "PENTAX" (7 + 1) and the model (12)
    tb.ifd({tb.text(0x010F, "PENTAX"), tb.text(0x0110, "PENTAX K10D"), tb.long1(0x8769, exif_at)});
    // The EXIF directory holds only the maker-note entry (0x927C, undefined bytes), so its data
    // follows a one-entry directory at at + 2 + 12 + 4.
    const std::uint32_t at = tb.ifd({{0x927C, 7, static_cast<std::uint32_t>(note.size()), note}});
    EXPECT_EQ(at, exif_at);
    return std::pair{tb.bytes(), at + 2 + 12 + 4};
  };
  // The first pass uses a dummy offset only to learn note_at; the second pass rebuilds with the
  // real one, and the layout does not change between passes.
  auto [tiff, note_at] = build(0);
  tiff = build(note_at).first;
  Bytes exif = mwtest::cat({mwtest::bytes(std::string_view("Exif\0\0", 6)), tiff});
  // An APP1 segment right after SOI; its big-endian length counts the two length bytes themselves,
  // hence + 2.
  Bytes out = {0xFF, 0xD8, 0xFF, 0xE1, std::uint8_t((exif.size() + 2) >> 8), std::uint8_t(exif.size() + 2)};
  out.insert(out.end(), exif.begin(), exif.end());
  // A minimal 1x1, one-component, 8-bit baseline frame header followed by EOI, so the file reads
  // as a complete JPEG.
  const Bytes sof = {0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1, 1, 1, 0x11, 0, 0xFF, 0xD9};
  out.insert(out.end(), sof.begin(), sof.end());
  return out;
}

}  // namespace

// Runs a whole file through the dump tool in both byte orders and keeps only the MakerNotes lines.
// It checks that records expand in directory order, that a later entry with an already-seen name
// is dropped, and that malformed records add nothing.
TEST(PentaxNotes, ThroughTheEngineOneTagPerNameInWalkerOrder) {
  for (bool be : {true, false}) {
    mwtest::TiffBuilder o(be);
    const std::vector<mwtest::Entry> es{
        {0x0006, 7, 4, {0x07, 0xDA, 0x05, 0x11}},
        o.short1(0x0008, 1),
        o.short1(0x0008, 2),  // a second Quality: dropped
        o.short1(0x0013, 56),
        {0x0033, 1, 3, {0, 5, 1}},
        {0x003F, 1, 4, {7, 222, 0, 0}},
        {0x005C, 7, 4, {1, 1, 60, 100}},
        {0x0205, 7, 3, {9, 0, 0}},
        {0x0208, 7, 26, Bytes(26, 0)},  // not 27 bytes: nothing at all
        {0x021F, 7, 12, with(12, {{11, 8}})},
        {0x0216, 7, 1, {0x12}},
        o.short1(0x000F, 3),  // AFPointsInFocus of the directory comes after the record's
    };
    const fs::path dir = mwtest::temp_dir("pentax");
    const fs::path file = dir / (be ? "be.jpg" : "le.jpg");
    {
      // The buffer lives only in this scope, and the temporary stream is closed at the end of its
      // statement, so the file is complete before dump reads it.
      const Bytes jpg = pentax_jpeg(be, es);
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpg.data()), jpg.size());
    }
    const auto d = mwtest::dump(file);
    ASSERT_EQ(d.status, 0);
    std::string lines;
    // Collects every line starting with "MakerNotes\t", newline included, in output order, so both
    // order and count are compared.
    for (std::size_t at = 0; (at = d.out.find("MakerNotes\t", at)) != std::string::npos;) {
      const std::size_t end = d.out.find('\n', at);
      lines += d.out.substr(at, end - at + 1);
      at = end;
    }
    EXPECT_EQ(lines,
              "MakerNotes\tPentax\tDate\t2010:05:17\n"
              "MakerNotes\tPentax\tQuality\tBetter\n"
              "MakerNotes\tPentax\tFNumber\t5.6\n"
              "MakerNotes\tPentax\tPictureMode\tPortrait; 1/3 EV steps\n"
              "MakerNotes\tPentax\tLensType\tsmc PENTAX-DA L 18-55mm F3.5-5.6\n"
              "MakerNotes\tPentax\tExtenderStatus\tNot attached\n"
              "MakerNotes\tPentax\tSRResult\tStabilized\n"
              "MakerNotes\tPentax\tShakeReduction\tOn\n"
              "MakerNotes\tPentax\tSRHalfPressTime\t1.00 s\n"
              "MakerNotes\tPentax\tSRFocalLength\t50 mm\n"
              "MakerNotes\tPentax\tPictureMode2\tBulb\n"
              "MakerNotes\tPentax\tProgramLine\tNormal\n"
              "MakerNotes\tPentax\tEVSteps\t1/2 EV Steps\n"
              "MakerNotes\tPentax\tE-DialInProgram\tTv or Av\n"
              "MakerNotes\tPentax\tApertureRingUse\tProhibited\n"
              "MakerNotes\tPentax\tFlashOptions\tNormal\n"
              "MakerNotes\tPentax\tMeteringMode2\tMulti-segment\n"
              "MakerNotes\tPentax\tAFPredictor\t0\n"
              "MakerNotes\tPentax\tAFDefocus\t0\n"
              "MakerNotes\tPentax\tAFIntegrationTime\t0 ms\n"
              "MakerNotes\tPentax\tAFPointsInFocus\tTop\n"
              "MakerNotes\tPentax\tPowerSource\tBody Battery\n")
        << be;
    // The temporary directory is removed after each byte order so the second pass starts clean.
    fs::remove_all(dir);
  }
}

// ---- real cameras ----

TEST(PentaxRealFiles, OptioNotes) {
  // Real Optio files from the goexif sample set; the test is skipped when they are not installed.
  const fs::path goexif = "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/samples";
  struct Case {
    const char* file;
    const char* date;
    const char* time;
    const char* fnumber;
    const char* quality;
  };
  const Case cases[] = {
      {"2006-12-17-07-09-14-sep-2006-12-17-07-09-14a.jpg", "2006:12:17", "07:09:13", "2.7", "Better"},
      {"2007-02-02-18-13-29-sep-2007-02-02-18-13-29a.jpg", "2007:02:02", "18:13:29", "2.6", "Best"},
      {"2009-04-23-07-21-35-sep-2009-04-23-07-21-35a.jpg", "2009:04:23", "07:21:34", "2.6", "Better"},
  };
  // Only the first sample is checked for presence; the rest are assumed to be installed with it.
  if (!fs::exists(goexif / cases[0].file)) GTEST_SKIP() << "goexif samples not installed";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto d = mwtest::dump(goexif / c.file);
    ASSERT_EQ(d.status, 0);
    // The note's date must agree with the first ten characters of EXIF DateTimeOriginal.
    EXPECT_EQ(d.value("MakerNotes\tPentax\tDate"), c.date);
    EXPECT_EQ(d.value("EXIF\tExifIFD\tDateTimeOriginal").substr(0, 10), c.date);
    EXPECT_EQ(d.value("MakerNotes\tPentax\tTime"), c.time);
    EXPECT_EQ(d.value("MakerNotes\tPentax\tQuality"), c.quality);
    EXPECT_EQ(d.value("MakerNotes\tPentax\tExposureCompensation"), "0");
    // The EXIF reader keeps the EXIF FNumber over the note's; the note's is read here.
    EXPECT_EQ(d.value("EXIF\tExifIFD\tFNumber"), std::string("f/") + c.fnumber);
    const Bytes f = mwtest::read_file(goexif / c.file);
    // std::begin and std::end of a string literal include its terminating zero, so this searches
    // for the four bytes "AOC\0", the note header.
    const auto note = std::search(f.begin(), f.end(), std::begin("AOC"), std::end("AOC"));
    ASSERT_NE(note, f.end());
    const std::size_t pos = static_cast<std::size_t>(note - f.begin());
    const auto exif = std::search(f.begin(), f.end(), std::begin("Exif"), std::end("Exif"));
    // Likewise this finds "Exif\0"; the + 6 skips "Exif\0\0" to the TIFF header, from which the
    // note's offsets count.
    const std::size_t tiff_at = static_cast<std::size_t>(exif - f.begin()) + 6;
    const Bytes block(f.begin() + tiff_at, f.end());
    // The note is parsed directly, with its offset taken from the TIFF start and its size bounded
    // by the rest of the file. The byte order comes from the TIFF mark's first byte, so the note's
    // FNumber can be checked even though the dump reports the EXIF one.
    const auto tags = mn::parse_makernotes(block, pos - tiff_at, f.size() - pos, "PENTAX", "",
                                           block[0] == 'M');
    EXPECT_EQ(mwtest::print_of(tags, "FNumber"), c.fnumber);
  }
  // The firmware bytes are stored inverted, as in the ShapesAndTexts rows.
  EXPECT_EQ(mwtest::dump(goexif / cases[0].file).value("MakerNotes\tPentax\tDSPFirmwareVersion"), "1.00.05.08");
}
