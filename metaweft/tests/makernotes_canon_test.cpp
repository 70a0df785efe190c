// Canon maker-note records: CameraInfo, FileInfo and the other walker records, custom
// functions, ColorData, AF information and the small records.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metadata/makernotes.hpp"
#include "metadata/makernotes_canon_af.hpp"
#include "metadata/makernotes_canon_color.hpp"
#include "metadata/makernotes_canon_custom.hpp"
#include "metadata/makernotes_canon_records.hpp"
#include "metadata/makernotes_canon_small.hpp"
#include "metaweft/value.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace mn = metaweft::metadata::makernotes;
using metaweft::Tag;
using metaweft::Value;
using mwtest::Bytes;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;
using Names = std::vector<std::string>;

namespace {

// Each value is narrowed to 16 bits in two's complement, so -1 becomes 0xFFFF. It is written in
// the chosen byte order.
Bytes words(bool be, std::initializer_list<std::int32_t> v) {
  Bytes b;
  for (auto x : v) {
    const auto u = static_cast<std::uint16_t>(x);
    const Bytes w = be ? mwtest::be16(u) : mwtest::le16(u);
    b.insert(b.end(), w.begin(), w.end());
  }
  return b;
}
// Values are narrowed to 32 bits, so both -1 and 4294967295 give 0xFFFFFFFF.
Bytes longs(bool be, std::initializer_list<std::int64_t> v) {
  Bytes b;
  for (auto x : v) {
    const auto u = static_cast<std::uint32_t>(x);
    const Bytes w = be ? mwtest::be32(u) : mwtest::le32(u);
    b.insert(b.end(), w.begin(), w.end());
  }
  return b;
}
// n words, all zero except the given positions.
Bytes word_array(bool be, std::size_t n, std::initializer_list<std::pair<std::size_t, int>> set) {
  // Word i occupies bytes 2i and 2i+1. For example {3, 2} in little-endian sets byte 6 to 2 and
  // byte 7 to 0.
  Bytes b(2 * n, 0);
  for (auto [i, v] : set) {
    const auto u = static_cast<std::uint16_t>(v);
    b[2 * i] = be ? u >> 8 : u & 0xFF;
    b[2 * i + 1] = be ? u & 0xFF : u >> 8;
  }
  return b;
}
// Counts whole words, so a trailing odd byte is not counted.
std::uint32_t count_of(const Bytes& b) { return static_cast<std::uint32_t>(b.size() / 2); }
Names names(const std::vector<Tag>& tags) { return mwtest::names(tags); }

}  // namespace

// ---- CameraInfo ----

TEST(CanonCameraInfo, CommonFields) {
  struct Case {
    Bytes bytes;
    std::uint32_t count;
    bool be;
    Pairs want;
  };
  // A six-byte record holding signed bytes: byte 3 0xFF reads -1, byte 4 reads 2, and byte 5 reads
  // 0.
  Bytes bytes6(6, 0);
  bytes6[3] = 0xFF;
  bytes6[4] = 2;
  // The expectations show the positions depend on count. With count 8 the three values come from
  // words 3 to 5 in the note's order. With counts 6 and 40 they come from signed bytes 3 to 5,
  // where bytes past the buffer read 0. Count 5 yields nothing.
  const Case cases[] = {
      {word_array(false, 5, {{3, 2}}), 5, false, {}},
      {word_array(false, 8, {{3, 2}, {4, -1}, {5, 3}}), 8, false,
       {{"BracketMode", "FEB"}, {"BracketValue", "-1"}, {"BracketShotNumber", "3"}}},
      {word_array(true, 8, {{3, 2}, {4, -1}, {5, 3}}), 8, true,
       {{"BracketMode", "FEB"}, {"BracketValue", "-1"}, {"BracketShotNumber", "3"}}},
      {bytes6, 6, false, {{"BracketMode", "-1"}, {"BracketValue", "2"}, {"BracketShotNumber", "0"}}},
      {Bytes{0, 0, 0, 7}, 40, false,
       {{"BracketMode", "7"}, {"BracketValue", "0"}, {"BracketShotNumber", "0"}}},
      {Bytes(3, 9), 6, false, {{"BracketMode", "Off"}, {"BracketValue", "0"}, {"BracketShotNumber", "0"}}},
  };
  for (const auto& c : cases) {
    const auto tags = mn::decode_canon_camera_info_common(c.bytes, c.count, c.be);
    EXPECT_EQ(pairs(tags), c.want) << c.bytes.size() << " bytes, count " << c.count;
  }
  // Raw values are i32 even when read from words. The description is the spaced form of the name,
  // and the group is MakerNotes/Canon/Camera.
  const auto tags = mn::decode_canon_camera_info_common(word_array(false, 8, {{3, 9}}), 8, false);
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[0].description, "Bracket Mode");
  EXPECT_EQ(tags[0].raw_value, Value::i32(9));
  EXPECT_EQ(tags[1].raw_value, Value::i32(0));
  EXPECT_EQ(tags[2].group, (metaweft::TagGroup{"MakerNotes", "Canon", "Camera"}));
}

TEST(CanonCameraInfo, ModelFields) {
  // Firmware text at 1473 for every model, only when it reads d.d.d.
  Bytes info(1500, 0);
  // The version text at byte 1473 is checked for any model here, and must have the
  // digit-dot-digit-dot-digit shape.
  std::copy_n("1.2.3", 5, info.begin() + 1473);
  EXPECT_EQ(pairs(mn::decode_canon_camera_info_fields(info, 1500, false, "Canon EOS 5D", true)),
            (Pairs{{"FirmwareVersion", "1.2.3"}}));
  // A comma in place of the first dot breaks the shape, so no tag results.
  info[1474] = ',';
  EXPECT_TRUE(mn::decode_canon_camera_info_fields(info, 1500, false, "Canon EOS 5D", true).empty());
  std::copy_n("1.2.3", 5, info.begin() + 1473);
  // A 1478-byte record that ends just after the five characters yields nothing.
  EXPECT_TRUE(mn::decode_canon_camera_info_fields(Bytes(info.begin(), info.begin() + 1478), 1478,
                                                  false, "Canon EOS 5D", true)
                  .empty());

  // The 1D Mark III layout needs the selector's layout.
  const std::string mark3 = "Canon EOS-1D Mark III";
  // For the 1D Mark III, byte 48 holds the orientation, where 1 means Rotate 90 CW. With the last
  // argument false the model's layout is not used and nothing is read.
  Bytes short_rec(60, 0);
  short_rec[48] = 1;
  EXPECT_EQ(pairs(mn::decode_canon_camera_info_fields(short_rec, 60, false, mark3, true)),
            (Pairs{{"CameraOrientation", "Rotate 90 CW"}}));
  EXPECT_TRUE(mn::decode_canon_camera_info_fields(short_rec, 60, false, mark3, false).empty());

  // The helpers write each field in the order this layout reads it. Big-endian 16-bit and
  // little-endian 32-bit fields both appear, though the be flag below is false.
  Bytes rec(1500, 0);
  const auto be16_at = [&](std::size_t at, std::uint16_t v) { rec[at] = v >> 8; rec[at + 1] = v & 0xFF; };
  const auto le32_at = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) rec[at + i] = (v >> (8 * i)) & 0xFF;
  };
  rec[48] = 7;
  // 0xFFFF as the upper distance prints inf. 350 cm as the lower distance prints 3.5 m.
  be16_at(67, 0xFFFF);
  be16_at(69, 350);
  // 0x81 is 129, an unknown picture style that prints raw.
  rec[134] = 0x81;
  rec[94] = 9;        // LE16 WhiteBalance: Kelvin
  be16_at(273, 52);   // a known lens
  be16_at(275, 18);
  be16_at(277, 55);
  std::copy_n("1.0.7", 5, rec.begin() + 310);
  // The stored 32-bit values are printed with an adjustment. 0xFFFFFFFF plus one wraps to
  // FileIndex 0. 41 plus one gives ShutterCount 42. 0 minus one gives DirectoryIndex -1.
  le32_at(370, 0xFFFFFFFF);
  le32_at(374, 41);
  le32_at(382, 0);
  // 1700000000 prints as 2023:11:14 22:13:20, with no offset.
  le32_at(1114, 1700000000);
  le32_at(682 + 0, static_cast<std::uint32_t>(-2));   // ContrastStandard
  le32_at(682 + 216, 0x45);                            // UserDef1PictureStyle
  std::copy_n("9.9.9", 5, rec.begin() + 1473);        // a FirmwareVersion already exists
  const auto tags = mn::decode_canon_camera_info_fields(rec, 1500, false, mark3, true);
  const Pairs all = pairs(tags);
  // The first 14 tags come from the fixed fields. The rest are picture-style rows.
  const Pairs head(all.begin(), all.begin() + 14);
  EXPECT_EQ(head, (Pairs{{"CameraOrientation", "7"},
                         {"FocusDistanceUpper", "inf"},
                         {"FocusDistanceLower", "3.5 m"},
                         {"PictureStyle", "129"},
                         {"WhiteBalance", "Kelvin"},
                         {"LensType", "Canon EF-S 18-55mm f/3.5-5.6 IS II"},
                         {"MinFocalLength", "18"},
                         {"MaxFocalLength", "55"},
                         {"FirmwareVersion", "1.0.7"},
                         {"FileIndex", "0"},
                         {"ShutterCount", "42"},
                         {"DirectoryIndex", "-1"},
                         {"TimeStamp1", "2023:11:14 22:13:20"},
                         {"ContrastStandard", "-2"}}));
  // All 44 picture-style rows lie inside the 1500 bytes, so none is cut off.
  EXPECT_EQ(tags.size(), 14u + 44u);  // every picture-style row fits in 1500 bytes
  EXPECT_EQ(print_of(tags, "UserDef1PictureStyle"), "Faithful");
  // This layout has no ColorTemperature or TimeStamp field.
  EXPECT_EQ(print_of(tags, "ColorTemperature"), "<none>");
  EXPECT_EQ(print_of(tags, "TimeStamp"), "<none>");
  // The layout's own FirmwareVersion at 310 suppresses the generic one at 1473, so 9.9.9 never
  // appears.
  EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [](const Tag& t) { return t.name == "FirmwareVersion"; }), 1);

  // A zero upper distance skips both distances; 300 cm prints without a point.
  be16_at(67, 0);
  // With the upper distance at 0, the lower one is not emitted even though it still holds 350.
  EXPECT_EQ(print_of(mn::decode_canon_camera_info_fields(rec, 1500, false, mark3, true),
                     "FocusDistanceLower"), "<none>");
  // 300 cm divides evenly, so it prints 3 m and not 3.0 m.
  be16_at(67, 300);
  EXPECT_EQ(print_of(mn::decode_canon_camera_info_fields(rec, 1500, false, mark3, true),
                     "FocusDistanceUpper"), "3 m");

  EXPECT_EQ(mn::unix_time_to_datetime(1700000000), "2023:11:14 22:13:20");
  EXPECT_EQ(mn::unix_time_to_datetime(0), "1970:01:01 00:00:00");
  // The largest 32-bit value is still in range, giving 2106:02:07 06:28:15.
  EXPECT_EQ(mn::unix_time_to_datetime(4294967295u), "2106:02:07 06:28:15");
}

// ---- the other walker records ----

TEST(CanonRecords, FileInfo) {
  // Record 0x0093 decodes as FileInfo. The count is taken from the byte length, and the model
  // defaults to the 40D.
  const auto file = [](const Bytes& b, const char* model = "Canon EOS 40D", bool be = false) {
    return mn::decode_canon_record(0x0093, b, count_of(b), be, model);
  };
  // n: bits 6..15 hold 1, bits 16..23 hold 18.
  const std::uint32_t n = (1u << 6) | (18u << 16);
  Bytes b20 = word_array(false, 3, {{1, int(n & 0xFFFF)}, {2, int(n >> 16)}});
  EXPECT_EQ(pairs(file(b20, "Canon EOS 20D")), (Pairs{{"FileNumber", "1-0018"}}));
  // Two words cannot hold the 32-bit value, so no FileNumber is produced.
  EXPECT_TRUE(file(Bytes(b20.begin(), b20.begin() + 4), "Canon EOS 20D").empty());
  // The 40D is not read this way, and three words are too few for its bracket fields.
  EXPECT_TRUE(file(b20).empty());

  // Words 3 to 5 give the bracket fields: mode 1 (AEB), value -3 and shot 0. Word 7 is RawJpgSize,
  // where 14 has text and 6 prints raw.
  EXPECT_EQ(pairs(file(word_array(false, 8, {{3, 1}, {4, -3}, {7, -1}}))),
            (Pairs{{"BracketMode", "AEB"}, {"BracketValue", "-3"}, {"BracketShotNumber", "0"}}));
  EXPECT_EQ(print_of(file(word_array(false, 8, {{7, 6}})), "RawJpgSize"), "6");
  EXPECT_EQ(print_of(file(word_array(false, 8, {{7, 14}})), "RawJpgSize"), "Medium");

  // Big-endian over 33 words. Word 20 (250 cm) prints 2.5 m, and word 21 (65535) prints inf.
  const auto full = file(word_array(true, 33, {{8, -2}, {14, 0xFFFF}, {15, 2}, {19, 5}, {20, 250},
                                               {21, 65535}, {23, 1}, {32, 1}}),
                         "Canon EOS 40D", true);
  EXPECT_EQ(names(full), (Names{"BracketMode", "BracketValue", "BracketShotNumber", "RawJpgSize",
                                "WBBracketMode", "WBBracketValueAB", "WBBracketValueGM",
                                "ToningEffect", "LiveViewShooting", "FocusDistanceUpper",
                                "FocusDistanceLower", "ShutterMode", "FlashExposureLock",
                                "AntiFlicker"}));
  EXPECT_EQ(print_of(full, "ToningEffect"), "Blue");
  EXPECT_EQ(print_of(full, "LiveViewShooting"), "On");
  EXPECT_EQ(print_of(full, "FocusDistanceUpper"), "2.5 m");
  EXPECT_EQ(print_of(full, "FocusDistanceLower"), "inf");
  EXPECT_EQ(print_of(full, "ShutterMode"), "Electronic First Curtain");
  // A zero upper distance skips both; count 20 is enough to look at it.
  const auto no_distance = file(word_array(false, 20, {}));
  EXPECT_EQ(no_distance.back().name, "LiveViewShooting");
  EXPECT_EQ(names(file(word_array(false, 21, {{20, 100}}))).back(), "FocusDistanceUpper");
}

TEST(CanonRecords, SmallWalkerRecords) {
  const auto rec = [](std::uint16_t id, const Bytes& b, std::uint32_t count, bool be = false) {
    return pairs(mn::decode_canon_record(id, b, count, be, "Canon EOS 7D"));
  };
  // The crop record needs four words, and 65535 prints unsigned.
  EXPECT_TRUE(rec(0x0098, words(false, {1, 2, 3}), 3).empty());
  EXPECT_EQ(rec(0x0098, words(true, {1, 2, 3, 65535}), 4, true),
            (Pairs{{"CropLeftMargin", "1"}, {"CropRightMargin", "2"}, {"CropTopMargin", "3"},
                   {"CropBottomMargin", "65535"}}));
  EXPECT_EQ(rec(0x009A, longs(false, {5, 6000, 4000, 1, 2}), 5),
            (Pairs{{"CroppedImageWidth", "6000"}, {"CroppedImageHeight", "4000"},
                   {"CroppedImageLeft", "1"}, {"CroppedImageTop", "2"}}));
  // A one-long record gives only AspectRatio, where 258 has text.
  EXPECT_EQ(rec(0x009A, longs(true, {258}), 1, true), (Pairs{{"AspectRatio", "4:3 crop"}}));
  // MeasuredRGGB takes words 1 to 4 and needs all five words.
  EXPECT_EQ(rec(0x00AA, words(true, {0, 1, 2, 3, 65535}), 5, true), (Pairs{{"MeasuredRGGB", "1 2 3 65535"}}));
  EXPECT_TRUE(rec(0x00AA, words(false, {0, 1, 2, 3}), 4).empty());
  // The sensor record needs 13 words. With them, ten tags run from SensorWidth at word 1 to a
  // signed BlackMaskBottomBorder at word 12.
  EXPECT_TRUE(rec(0x00E0, word_array(false, 12, {}), 12).empty());
  const auto sensor = rec(0x00E0, word_array(false, 13, {{1, 5280}, {12, -1}}), 13);
  ASSERT_EQ(sensor.size(), 10u);
  EXPECT_EQ(sensor.front(), (std::pair<std::string, std::string>{"SensorWidth", "5280"}));
  EXPECT_EQ(sensor.back(), (std::pair<std::string, std::string>{"BlackMaskBottomBorder", "-1"}));
  EXPECT_EQ(rec(0x4015, Bytes{3, 0, 0, 0}, 4), (Pairs{{"VignettingCorrVersion", "3"}}));
  EXPECT_TRUE(rec(0x4015, Bytes{}, 0).empty());
  // An unknown record id yields nothing.
  EXPECT_TRUE(rec(0x1234, Bytes(40, 1), 20).empty());

  // AFMicroAdj is little-endian whatever the note's order; halves round to even.
  struct Micro {
    Bytes bytes;
    Pairs want;
  };
  // Each record is {size, mode, value, divisor, 0}, read little-endian even though be is true.
  // Worked values: -5/1 = -5; 5/2 = 2.5 rounds to 2; -5/2 = -2.5 rounds to -2; 7/2 = 3.5 rounds to
  // 4. A zero divisor prints 0. A 16-byte record gives only the mode.
  const Micro micro[] = {
      {Bytes(7, 0), {}},
      {longs(false, {16, 2}), {{"AFMicroAdjMode", "Adjust by lens"}}},
      {longs(false, {20, 1, -5, 1, 0}), {{"AFMicroAdjMode", "Adjust all by the same amount"}, {"AFMicroAdjValue", "-5"}}},
      {longs(false, {20, 7, 5, 2, 0}), {{"AFMicroAdjMode", "7"}, {"AFMicroAdjValue", "2"}}},
      {longs(false, {20, 0, -5, 2, 0}), {{"AFMicroAdjMode", "Disable"}, {"AFMicroAdjValue", "-2"}}},
      {longs(false, {20, 0, 7, 2, 0}), {{"AFMicroAdjMode", "Disable"}, {"AFMicroAdjValue", "4"}}},
      {longs(false, {20, 0, 9, 0, 0}), {{"AFMicroAdjMode", "Disable"}, {"AFMicroAdjValue", "0"}}},
  };
  // count_of returns words, so halving it gives the number of longs.
  for (const auto& m : micro)
    EXPECT_EQ(rec(0x4013, m.bytes, count_of(m.bytes) / 2, true), m.want) << m.bytes.size();
}

TEST(CanonRecords, ProcessingInfo) {
  const auto proc = [](const Bytes& b, bool be = false) {
    return mn::decode_canon_record(0x00A0, b, count_of(b), be, "Canon EOS 7D");
  };
  // ProcessingInfo needs eight words. Word 2 is not emitted, so words 1 to 7 give six tags.
  EXPECT_TRUE(proc(word_array(false, 7, {})).empty());
  EXPECT_EQ(pairs(proc(word_array(false, 8, {{1, 2}, {3, 9}, {4, -4}, {7, 12}}))),
            (Pairs{{"ToneCurve", "Custom"}, {"SharpnessFrequency", "9"}, {"SensorRedLevel", "-4"},
                   {"SensorBlueLevel", "0"}, {"WhiteBalanceRed", "0"}, {"WhiteBalanceBlue", "12"}}));
  // Word 8 (0x8001) produces no WhiteBalance tag, so index 6 is ColorTemperature. 0x90 is an
  // unknown style and prints in hex. DigitalGain is word 11 in tenths, so 12 prints 1.2.
  const auto all = proc(word_array(true, 16, {{8, 0x8001}, {9, 6500}, {10, 0x0090}, {11, 12},
                                              {13, -3}, {15, 4}}), true);
  EXPECT_EQ(pairs(all, 6), (Pairs{{"ColorTemperature", "6500"}, {"PictureStyle", "0x90"},
                                  {"DigitalGain", "1.2"}, {"WBShiftAB", "0"}, {"WBShiftGM", "-3"},
                                  {"UnsharpMaskFineness", "0"}, {"UnsharpMaskThreshold", "4"}}));
  struct Style {
    int word10;
    bool be;
    const char* want;
  };
  // An unknown code prints as hex without padding: 0x09 gives "0x9". 0xFF prints n/a.
  for (const Style& s : {Style{0x09, false, "0x9"}, Style{0x1287, false, "Auto"},
                         Style{0x0085, true, "Faithful"}, Style{0x21, false, "User Def. 1"},
                         Style{0xFF, true, "n/a"}}) {
    const auto tags = proc(word_array(s.be, 11, {{10, s.word10}}), s.be);
    EXPECT_EQ(print_of(tags, "PictureStyle"), s.want) << s.word10;
  }
  EXPECT_EQ(print_of(proc(word_array(false, 9, {{8, 9}})), "WhiteBalance"), "Kelvin");
  EXPECT_EQ(print_of(proc(word_array(false, 9, {{8, 7}})), "WhiteBalance"), "7");
  // Tenths again: 10 gives 1 and -5 gives -0.5.
  EXPECT_EQ(print_of(proc(word_array(false, 14, {{11, 10}})), "DigitalGain"), "1");
  EXPECT_EQ(print_of(proc(word_array(false, 14, {{11, -5}})), "DigitalGain"), "-0.5");
  // Count 11 over 21 bytes: the style's word is not there, so code 0.
  Bytes b21 = word_array(false, 11, {{10, 0x86}});
  b21.pop_back();
  EXPECT_EQ(print_of(mn::decode_canon_record(0x00A0, b21, 11, false, ""), "PictureStyle"), "None");
}

// ---- custom functions ----

TEST(CanonCustomFunctions, ModelArray) {
  const std::string m350 = "Canon EOS 350D DIGITAL";
  // Byte 0 is the length. For the 350D, each following little-endian word's high byte picks the
  // function and its low byte is the value: 0x0101 is function 1 with 1, 0x0200 is function 2 with
  // 0, and 0x0005 is function 0 with 5. The 20D has no table here and yields nothing.
  EXPECT_TRUE(mn::decode_canon_custom_functions(Bytes{8, 0, 1, 1, 0, 2, 5, 0}, false, "Canon EOS 20D").empty());
  EXPECT_EQ(pairs(mn::decode_canon_custom_functions(Bytes{8, 0, 1, 1, 0, 2, 5, 0}, false, m350)),
            (Pairs{{"LongExposureNoiseReduction", "On"}, {"FlashSyncSpeedAv", "Auto"},
                   {"SetButtonCrossKeysFunc", "5"}}));
  // A big-endian array with length 9. The odd trailing 0xAA byte does not make a word.
  EXPECT_EQ(pairs(mn::decode_canon_custom_functions(Bytes{0, 9, 0x09, 1, 0x08, 1, 0x03, 2, 0x07, 9, 0xAA},
                                                    true, "Canon EOS Kiss Digital N")),
            (Pairs{{"ShutterCurtainSync", "2nd-curtain sync"}, {"Shutter-AELock", "AF/AF lock, No AE lock"},
                   {"ETTLII", "9"}}));
  // A stated length of 6 over only 4 bytes yields nothing.
  EXPECT_TRUE(mn::decode_canon_custom_functions(Bytes{6, 0, 1, 1}, false, m350).empty());
  // Length 2 still lets the one word after it be read: 0x0401 is function 4 with value 1.
  EXPECT_EQ(names(mn::decode_canon_custom_functions(Bytes{2, 0, 1, 4}, false, m350)),
            (Names{"AFAssistBeam"}));
  EXPECT_TRUE(mn::decode_canon_custom_functions(Bytes{2, 0, 1}, false, m350).empty());
  // This spelling of the model name matches no table.
  EXPECT_TRUE(mn::decode_canon_custom_functions(Bytes{4, 0, 0, 1}, false, "Canon EOS REBEL xt").empty());
}

namespace {

// A CustomFunctions2 record: groups of (identifier, values...) entries.
struct Cf2Entry {
  std::uint32_t id;
  std::vector<std::uint32_t> values;
};
// A group header holds three longs: 1, then body size plus 8, then entry count. stated_count
// replaces the real count, and extra_length overstates the size.
Bytes cf2_group(bool be, const std::vector<Cf2Entry>& entries, std::int64_t stated_count = -1,
                std::int64_t extra_length = 0) {
  Bytes body;
  for (const auto& e : entries) {
    const Bytes head = longs(be, {e.id, static_cast<std::int64_t>(e.values.size())});
    body.insert(body.end(), head.begin(), head.end());
    for (auto v : e.values) {
      const Bytes w = longs(be, {v});
      body.insert(body.end(), w.begin(), w.end());
    }
  }
  const std::int64_t count = stated_count < 0 ? std::int64_t(entries.size()) : stated_count;
  return mwtest::cat({longs(be, {1, std::int64_t(body.size()) + 8 + extra_length, count}), body});
}
// The record header is a word holding the whole length, a zero word, and a long with the group
// count, eight bytes in all.
Bytes cf2(bool be, std::uint32_t groups, std::initializer_list<Bytes> parts) {
  Bytes body;
  for (const Bytes& p : parts) body.insert(body.end(), p.begin(), p.end());
  return mwtest::cat({words(be, {int(body.size() + 8), 0}), longs(be, {groups}), body});
}

}  // namespace

TEST(CanonCustomFunctions, GroupedRecords) {
  for (bool be : {false, true}) {
    const Bytes rec = cf2(be, 2, {cf2_group(be, {{0x101, {1}}, {0x103, {2, 7, 7}}, {0, {4}}}),
                                  cf2_group(be, {{0x999, {}}, {0x80F, {1}}})});
    // An entry with id 0 is dropped. An unknown id gets a hex name, and with no values it prints
    // 0. For a multi-value entry only the first value, 2, is shown.
    EXPECT_EQ(pairs(mn::decode_canon_custom_functions2(rec, be, "Canon EOS-1D Mark III")),
              (Pairs{{"ExposureLevelIncrements", "1"}, {"ISOSpeedRange", "2"},
                     {"CustomFunc-0x0999", "0"}, {"AddOriginalDecisionData", "1"}}));
    // The same id maps to a different name for another model.
    EXPECT_EQ(print_of(mn::decode_canon_custom_functions2(rec, be, "Canon EOS 5D Mark II"), "ISOExpansion"), "2");
  }
  // Length word below 8, a group count of 0 and fewer than 8 bytes give nothing.
  const Bytes one = cf2(false, 1, {cf2_group(false, {{0x101, {1}}})});
  Bytes short_len = one;
  short_len[0] = 7;
  EXPECT_TRUE(mn::decode_canon_custom_functions2(short_len, false, "").empty());
  // Zero groups, or fewer than eight bytes, give nothing.
  EXPECT_TRUE(mn::decode_canon_custom_functions2(cf2(false, 0, {cf2_group(false, {{0x101, {1}}})}), false, "").empty());
  EXPECT_TRUE(mn::decode_canon_custom_functions2(Bytes(one.begin(), one.begin() + 7), false, "").empty());

  // A group running past the bytes ends the walk; an entry running past its group ends
  // the group, the next header read just after that entry's head.
  EXPECT_TRUE(mn::decode_canon_custom_functions2(cf2(false, 1, {cf2_group(false, {{0x101, {1}}}, -1, 4)}),
                                                 false, "").empty());
  // One group stating two entries, each of one value.
  const Bytes overrun = cf2(false, 2, {cf2_group(false, {{0x102, {3}}, {0x104, {1}}}, 2, 0)});
  Bytes cut = overrun;  // entry 2 states 9 values in a group that holds one
  // 8 record bytes, 12 group-header bytes, then 12 for the first entry; the count long of entry 2
  // is 4 bytes further on.
  cut[8 + 12 + 12 + 4] = 9;
  const Bytes next = cf2_group(false, {{0x105, {5}}});
  cut.insert(cut.end(), next.begin(), next.end());
  // The second group header starts right after entry 2's head: 4 bytes of its value then.
  EXPECT_EQ(names(mn::decode_canon_custom_functions2(cut, false, "")), (Names{"ISOSpeedIncrements"}));

  // 25 groups read as 20; 60 entries as 50, the next group following the 50th entry.
  std::vector<Bytes> groups;
  Bytes many;
  for (int g = 0; g < 25; ++g) {
    const Bytes grp = cf2_group(false, {{0x101, {std::uint32_t(g)}}});
    many.insert(many.end(), grp.begin(), grp.end());
  }
  // The length word says 8 yet all 25 groups follow, so the stated length does not limit the walk.
  const Bytes rec25 = mwtest::cat({words(false, {8, 0}), longs(false, {25}), many});
  EXPECT_EQ(mn::decode_canon_custom_functions2(rec25, false, "").size(), 20u);
  // 60 entries in one group with a group count of 2. The walk stops at 50 entries.
  std::vector<Cf2Entry> sixty(60, Cf2Entry{0x102, {1}});
  const Bytes big = cf2_group(false, sixty);
  const Bytes tail = cf2_group(false, {{0x104, {3}}});
  Bytes rec60 = mwtest::cat({words(false, {8, 0}), longs(false, {2}), big});
  // The second header sits where the 50th entry ends, inside the first group's bytes.
  std::copy(tail.begin(), tail.end(), rec60.begin() + 8 + 12 + 50 * 12);
  // The second header is copied to byte 8 + 12 + 50 * 12 = 620, over entry 51 onward. The result
  // is 50 tags plus the copied group's one.
  const auto tags = mn::decode_canon_custom_functions2(rec60, false, "");
  ASSERT_EQ(tags.size(), 51u);
  EXPECT_EQ(tags.back().name, "AEBAutoCancel");
}

// ---- ColorData ----

TEST(CanonColorData, LayoutByCount) {
  // The word count alone picks the layout. base is the word where the AsShot levels start, and
  // first_group names the first level set emitted after the version.
  struct Case {
    std::uint32_t count;
    std::size_t base;  // first AsShot level word; 0: no tags
    const char* first_group;
  };
  const Case cases[] = {{49, 0, ""},       {50, 19, "AsShot"},  {200, 19, "AsShot"},
                        {201, 25, "AsShot"}, {350, 25, "AsShot"}, {351, 50, "AsShot"},
                        {582, 25, "AsShot"}, {653, 34, "Auto"},   {673, 50, "AsShot"},
                        {674, 63, "AsShot"}, {1312, 63, "AsShot"}, {1818, 63, "AsShot"},
                        {1816, 71, "AsShot"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Bytes b = word_array(false, c.count, {{0, 6}});
    // The four level words at base get 10 to 13 in their low bytes, which is why AsShot must print
    // "10 11 12 13".
    if (c.base) for (int k = 0; k < 4; ++k) b[2 * (c.base + k)] = 10 + k;
    const auto tags = mn::decode_canon_color_data(b, c.count, false);
    if (!c.base) {
      EXPECT_TRUE(tags.empty());
      continue;
    }
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(tags[0].name, "ColorDataVersion");
    EXPECT_EQ(tags[1].name, std::string("WB_RGGBLevels") + c.first_group);
    EXPECT_EQ(print_of(tags, "WB_RGGBLevelsAsShot"), "10 11 12 13");
  }
  // Short layout: exactly four tags, the temperature only when not 0.
  Bytes s = word_array(true, 300, {{0, 1}, {25, 5}, {29, 5200}});
  // In count 300's layout, version 1 has a model label. Word 25 feeds both level tags, and word 29
  // gives the temperature.
  EXPECT_EQ(pairs(mn::decode_canon_color_data(s, 300, true)),
            (Pairs{{"ColorDataVersion", "1 (1DmkIIN/5D/30D/400D)"}, {"WB_RGGBLevelsAsShot", "5 0 0 0"},
                   {"WB_RGGBLevels", "5 0 0 0"}, {"ColorTempAsShot", "5200"}}));
  EXPECT_EQ(names(mn::decode_canon_color_data(word_array(true, 300, {}), 300, true)),
            (Names{"ColorDataVersion", "WB_RGGBLevelsAsShot", "WB_RGGBLevels"}));
}

TEST(CanonColorData, VersionsAndWordForms) {
  struct Case {
    std::uint32_t count;
    int version;
    const char* want;
  };
  // Whether a version gets a label depends on count as well: 17 is labelled at 1816 but not at
  // 1818. 65535 reads signed, as -1.
  const Case cases[] = {{1816, 17, "17 (R)"}, {1820, 19, "19 (90D/850D/M6mkII/M200)"},
                        {1816, 20, "20"},     {1816, 7, "7"},
                        {1818, 17, "17"},     {700, 8, "8"},
                        {700, 65535, "-1"},   {700, 9, "9 (60D/1100D)"},
                        {582, 3, "3 (40D)"},  {653, 16, "16"}};
  for (const auto& c : cases)
    EXPECT_EQ(print_of(mn::decode_canon_color_data(word_array(false, c.count, {{0, c.version}}),
                                                   c.count, false), "ColorDataVersion"), c.want)
        << c.count << " " << c.version;

  // 65535 prints -1 only in the 1816/1820/1824 layout.
  const auto wide = mn::decode_canon_color_data(word_array(false, 1824, {{71, 65535}, {797, 65535}}), 1824, false);
  EXPECT_EQ(print_of(wide, "WB_RGGBLevelsAsShot"), "-1 0 0 0");
  EXPECT_EQ(print_of(wide, "SpecularWhiteLevel"), "65535");
  EXPECT_EQ(print_of(wide, "NormalWhiteLevel"), "<none>");
  EXPECT_EQ(pairs(wide, wide.size() - 3), (Pairs{{"PerChannelBlackLevel", "0 0 0 0"},
                                                 {"SpecularWhiteLevel", "65535"},
                                                 {"LinearityUpperMargin", "0"}}));
  // At count 700 the AsShot word 63 reads unsigned.
  const auto long_layout = mn::decode_canon_color_data(word_array(false, 700, {{63, 65535}}), 700, false);
  EXPECT_EQ(print_of(long_layout, "WB_RGGBLevelsAsShot"), "65535 0 0 0");
  EXPECT_EQ(print_of(long_layout, "WB_RGGBLevels"), "65535 0 0 0");
}

TEST(CanonColorData, LongLayoutFlashAndRawValues) {
  struct Flash {
    int output;
    int battery;
    const char* output_text;
    const char* battery_text;
  };
  // Output doubles every 16 steps around 200: 216 gives 200% and 184 gives 50%. 0 gives 2^-12.5 ×
  // 100%, and 65535 reads as -1, giving 2^-12.5625 × 100%. 255 has text. Battery is value × 5 /
  // 186 volts: 186 gives 5.00 and 100 gives 2.69. 0 prints n/a.
  const Flash flashes[] = {{200, 186, "100%", "5.00V"},
                           {216, 100, "200%", "2.69V"},
                           {184, 1, "50%", "0.03V"},
                           {0, 0, "0.017263349150062193%", "n/a"},
                           {255, 0, "Strobe or Misfire", "n/a"},
                           {65535, 0, "0.016531439781944483%", "n/a"}};
  // In count 1312's layout, output sits at word 619 and battery at word 620.
  for (const auto& f : flashes) {
    const auto tags = mn::decode_canon_color_data(
        word_array(false, 1312, {{619, f.output}, {620, f.battery}}), 1312, false);
    EXPECT_EQ(print_of(tags, "FlashOutput"), f.output_text) << f.output;
    EXPECT_EQ(print_of(tags, "FlashBatteryLevel"), f.battery_text) << f.battery;
  }
  for (bool be : {false, true}) {
    const auto tags = mn::decode_canon_color_data(
        word_array(be, 1312, {{640, 1}, {641, 2}, {646, 0xFFFF}, {647, 0xFFFF}}), 1312, be);
    // Word pairs 640 to 647 form four 32-bit values, low word first in either byte order: 1 + 2 ×
    // 65536 = 131073, and 0xFFFF 0xFFFF gives 4294967295.
    EXPECT_EQ(print_of(tags, "RawMeasuredRGGB"), "131073 0 0 4294967295");
    EXPECT_EQ(names(tags).back(), "RawMeasuredRGGB");
  }
  // The layout comes from the count even when the bytes are far shorter: zeros then.
  const auto thin = mn::decode_canon_color_data(word_array(false, 50, {{0, 6}}), 1312, false);
  EXPECT_EQ(print_of(thin, "ColorDataVersion"), "6 (50D/5DmkII)");
  EXPECT_EQ(print_of(thin, "WB_RGGBLevelsFlash"), "0 0 0 0");
  EXPECT_EQ(print_of(thin, "ColorTempFlash"), "<none>");
  EXPECT_EQ(print_of(thin, "FlashOutput"), "0.017263349150062193%");
  EXPECT_EQ(print_of(thin, "RawMeasuredRGGB"), "0 0 0 0");
  EXPECT_EQ(thin.size(), 1u + 10u + 5u);
}

// ---- AF information ----

TEST(CanonAfInfo, PointCountsAndLists) {
  const auto af = [](const Bytes& b, std::uint32_t count) { return mn::decode_canon_afinfo(b, count, false); };
  // Fewer than five words give nothing. Each word after that adds one header tag.
  EXPECT_TRUE(af(word_array(false, 4, {}), 4).empty());
  EXPECT_EQ(names(af(word_array(false, 5, {}), 5)),
            (Names{"NumAFPoints", "ValidAFPoints", "CanonImageWidth", "CanonImageHeight", "AFImageWidth"}));
  EXPECT_EQ(af(word_array(false, 6, {}), 6).size(), 6u);
  // N = 9 is in word 0. Widths follow from word 6, X positions from word 8 and Y positions from
  // word 17, so the lists need 26 words. 65535 reads as -1.
  Bytes nine = word_array(false, 26, {{0, 9}, {6, 100}, {8, -1}, {17, 5}, {25, 65535}});
  // At count 25 the lists are not emitted, since Y would need word 25.
  EXPECT_EQ(names(af(nine, 25)).back(), "AFImageHeight");
  const auto tags = af(nine, 26);
  EXPECT_EQ(pairs(tags, 6), (Pairs{{"AFAreaWidth", "100"}, {"AFAreaHeight", "0"},
                                   {"AFAreaXPositions", "-1 0 0 0 0 0 0 0 0"},
                                   {"AFAreaYPositions", "5 0 0 0 0 0 0 0 -1"}}));
  // The point count keeps its u16 raw type.
  EXPECT_EQ(tags[0].raw_value, Value::u16(9));
}

TEST(CanonAfInfo, SecondFormMasks) {
  const auto af2 = [](const Bytes& b, std::uint32_t count) { return mn::decode_canon_afinfo2(b, count, true); };
  // Fewer than eight words give nothing. Word 1 is the area mode, where 3 and 15 print raw.
  EXPECT_TRUE(af2(word_array(true, 7, {}), 7).empty());
  EXPECT_EQ(print_of(af2(word_array(true, 8, {{1, 3}}), 8), "AFAreaMode"), "3");
  EXPECT_EQ(print_of(af2(word_array(true, 8, {{1, 15}}), 8), "AFAreaMode"), "15");
  EXPECT_EQ(print_of(af2(word_array(true, 8, {{1, 11}}), 8), "AFAreaMode"), "Flexizone Multi (49 point)");

  // N = 9: one mask word each; lists at 44, in-focus at 45, selected at 46.
  const Bytes b = word_array(true, 46, {{2, 9}, {8 + 18, 65535}, {44, 0x0005}, {45, 0x0100}});
  EXPECT_EQ(af2(b, 43).size(), 7u);
  EXPECT_EQ(names(af2(b, 44)).back(), "AFAreaYPositions");
  EXPECT_EQ(print_of(af2(b, 44), "AFAreaXPositions"), "-1 0 0 0 0 0 0 0 0");
  // Mask 0x0005 sets bits 0 and 2.
  EXPECT_EQ(pairs(af2(b, 45), 11), (Pairs{{"AFPointsInFocus", "0 2"}}));
  // Mask 0x0100 sets bit 8.
  EXPECT_EQ(pairs(af2(b, 46), 11), (Pairs{{"AFPointsInFocus", "0 2"}, {"AFPointsSelected", "8"}}));
  // A zero in-focus mask emits no AFPointsInFocus tag.
  EXPECT_EQ(names(af2(word_array(true, 46, {{2, 9}}), 46)).back(), "AFAreaYPositions");

  // N = 80 (five mask words): points past 63 are never listed.
  Bytes b80 = word_array(true, 8 + 320 + 10, {{2, 80}});
  for (int k = 0; k < 5; ++k) b80[2 * (8 + 320 + k)] = b80[2 * (8 + 320 + k) + 1] = 0xFF;
  const auto tags = af2(b80, 8 + 320 + 5);
  const std::string in_focus = print_of(tags, "AFPointsInFocus");
  EXPECT_EQ(in_focus.substr(0, 6), "0 1 2 ");
  EXPECT_EQ(in_focus.substr(in_focus.size() - 6), " 62 63");
  EXPECT_EQ(print_of(tags, "AFPointsSelected"), "<none>");
}

// ---- small records ----

TEST(CanonSmallRecords, TimeHdrAmbienceLighting) {
  // Minutes from UTC: -300 prints -05:00. Seven bytes yield nothing.
  EXPECT_EQ(pairs(mn::decode_canon_time_info(longs(false, {16, -300}), false)), (Pairs{{"TimeZone", "-05:00"}}));
  EXPECT_TRUE(mn::decode_canon_time_info(Bytes(7, 0), false).empty());
  // 540 minutes is +09:00. The third long is the city and the fourth is the daylight flag, with 60
  // printing On.
  EXPECT_EQ(pairs(mn::decode_canon_time_info(longs(true, {16, 540, 6, 60}), true)),
            (Pairs{{"TimeZone", "+09:00"}, {"TimeZoneCity", "Tokyo"}, {"DaylightSavings", "On"}}));
  struct Zone {
    std::int64_t minutes;
    const char* text;
  };
  // INT32_MIN is -2147483648 minutes, which is 35791394 hours and 8 minutes. Hours are not limited
  // to two digits.
  for (const Zone& z : {Zone{-210, "-03:30"}, Zone{0, "+00:00"}, Zone{6000, "+100:00"},
                        Zone{INT32_MIN, "-35791394:08"}})
    EXPECT_EQ(print_of(mn::decode_canon_time_info(longs(false, {0, z.minutes}), false), "TimeZone"), z.text);
  // The city long reads signed, so 4294967295 prints -1.
  for (auto [city, text] : {std::pair<std::int64_t, const char*>{34, "34"}, {4294967295, "-1"},
                            {32766, "(not set)"}, {22, "Fernando de Noronha"}})
    EXPECT_EQ(print_of(mn::decode_canon_time_info(longs(false, {0, 0, city}), false), "TimeZoneCity"), text);

  // After {12, 2}, only three bytes of the effect long exist, so only HDR appears.
  EXPECT_EQ(pairs(mn::decode_canon_hdr_info(mwtest::cat({longs(false, {12, 2}), Bytes(3, 4)}), false)),
            (Pairs{{"HDR", "On"}}));
  EXPECT_EQ(pairs(mn::decode_canon_hdr_info(longs(false, {12, 5, 4}), false)),
            (Pairs{{"HDR", "5"}, {"HDREffect", "Art (embossed)"}}));

  // An all-zero record yields no tag.
  EXPECT_TRUE(mn::decode_canon_ambience(Bytes(8, 0), false).empty());
  EXPECT_TRUE(mn::decode_canon_ambience(Bytes{1, 0, 0, 0, 8, 0, 0}, false).empty());
  // The selection is the second long. 9 prints raw, and 8 has text.
  EXPECT_EQ(pairs(mn::decode_canon_ambience(longs(false, {0, 9}), false)), (Pairs{{"AmbienceSelection", "9"}}));
  EXPECT_EQ(pairs(mn::decode_canon_ambience(longs(true, {8, 8}), true)), (Pairs{{"AmbienceSelection", "Monochrome"}}));

  // The record is a size, then one long per setting; the 7s at longs 6 to 9 are not emitted here.
  // 43 bytes cannot hold long 10, 44 bytes add it, and the full 48 add long 11.
  Bytes lighting = longs(false, {44, 1, 2, 2, 1, 3, 7, 7, 7, 7, 2, 1});
  EXPECT_EQ(pairs(mn::decode_canon_lighting_opt(Bytes(lighting.begin(), lighting.begin() + 43), false)),
            (Pairs{{"PeripheralIlluminationCorr", "On"}, {"AutoLightingOptimizer", "Strong"},
                   {"HighlightTonePriority", "Enhanced"}, {"LongExposureNoiseReduction", "Auto"},
                   {"HighISONoiseReduction", "Off"}}));
  EXPECT_EQ(pairs(mn::decode_canon_lighting_opt(Bytes(lighting.begin(), lighting.begin() + 44), false), 5),
            (Pairs{{"DigitalLensOptimizer", "High"}}));
  EXPECT_EQ(pairs(mn::decode_canon_lighting_opt(lighting, false), 5),
            (Pairs{{"DigitalLensOptimizer", "High"}, {"DualPixelRaw", "On"}}));
}

TEST(CanonSmallRecords, VignettingAndColorBalance) {
  // A setting of -1 at long 5 gives no tag; long 6 = 1 prints On.
  EXPECT_EQ(pairs(mn::decode_canon_vignetting_corr2(longs(false, {28, 0, 0, 0, 0, -1, 1}), false)),
            (Pairs{{"ChromaticAberrationSetting", "On"}}));
  // Long 8 (9) is not emitted, while longs 5, 6, 7 and 9 are.
  EXPECT_EQ(pairs(mn::decode_canon_vignetting_corr2(longs(true, {40, 0, 0, 0, 0, 0, 5, 1, 9, 2}), true)),
            (Pairs{{"PeripheralLightingSetting", "Off"}, {"ChromaticAberrationSetting", "5"},
                   {"DistortionCorrectionSetting", "On"}, {"DigitalLensOptimizerSetting", "2"}}));
  // 23 bytes is too short for any tag.
  EXPECT_TRUE(mn::decode_canon_vignetting_corr2(Bytes(23, 0), false).empty());

  const auto balance = [](std::size_t n) {
    Bytes b = word_array(false, n, {});
    for (std::size_t i = 0; i < n; ++i) b[2 * i] = static_cast<std::uint8_t>(i);
    // Word i holds i in its low byte. Words 5 and 6 are zeroed so the Daylight set is left out.
    if (n > 6) b[2 * 5] = b[2 * 6] = 0;  // the Daylight group starts 0 0
    return mn::decode_canon_color_balance(b, static_cast<std::uint32_t>(n), false);
  };
  EXPECT_TRUE(balance(4).empty());
  EXPECT_EQ(names(balance(8)), (Names{"WB_RGGBLevelsAuto", "WB_RGGBLevels"}));
  // With eight words, WB_RGGBLevels takes words 1 to 4.
  EXPECT_EQ(print_of(balance(8), "WB_RGGBLevels"), "1 2 3 4");
  const auto forty = balance(40);
  EXPECT_EQ(names(forty), (Names{"WB_RGGBLevelsAuto", "WB_RGGBLevels", "WB_RGGBLevelsShade",
                                 "WB_RGGBLevelsCloudy", "WB_RGGBLevelsTungsten",
                                 "WB_RGGBLevelsFluorescent", "WB_RGGBLevelsFlash",
                                 "WB_RGGBLevelsCustom", "WB_RGGBLevelsKelvin"}));
  EXPECT_EQ(print_of(forty, "WB_RGGBLevelsDaylight"), "<none>");
  // The black levels are the last four words, so they move with the count: 37 to 40 at 41 words
  // and 41 to 44 at 45.
  EXPECT_EQ(print_of(balance(41), "WB_RGGBBlackLevels"), "37 38 39 40");
  EXPECT_EQ(print_of(balance(45), "WB_RGGBBlackLevels"), "41 42 43 44");
}

namespace {

// A FilterInfo group: (filter id, values) entries.
Bytes filter_group(bool be, std::initializer_list<std::pair<std::uint32_t, std::vector<std::int64_t>>> entries) {
  Bytes body;
  for (const auto& [id, values] : entries) {
    body = mwtest::cat({body, longs(be, {id, std::int64_t(values.size())})});
    for (auto v : values) body = mwtest::cat({body, longs(be, {v})});
  }
  // The group header matches cf2_group's layout: 1, body size plus 8, then entry count.
  return mwtest::cat({longs(be, {1, std::int64_t(body.size()) + 8, std::int64_t(entries.size())}), body});
}

}  // namespace

TEST(CanonSmallRecords, FilterInfo) {
  for (bool be : {false, true}) {
    // The header longs are 0 and a group count of 2. Unknown id 0x999 is dropped. Multi-value
    // 0x403 shows its first value. 0x701 has no value and prints On (0).
    const Bytes rec = mwtest::cat({longs(be, {0, 2}),
                                   filter_group(be, {{0x101, {-1}}, {0x999, {1}}, {0x402, {1}}}),
                                   filter_group(be, {{0x201, {2}}, {0x403, {-7, 4}}, {0x701, {}}})});
    EXPECT_EQ(pairs(mn::decode_canon_filter_info(rec, be)),
              (Pairs{{"GrainyBWFilter", "Off"}, {"MiniatureFilterOrientation", "Vertical"},
                     {"SoftFocusFilter", "On (2)"}, {"MiniatureFilterPosition", "-7"},
                     {"WatercolorFilter", "On (0)"}}));
  }
  // An entry whose values run past the record ends its group; the next group is read.
  Bytes first = filter_group(false, {{0x301, {3}}, {0x501, {1}}});
  // 12 header bytes plus the 12-byte first entry, then 4 bytes to the second entry's count.
  first[12 + 12 + 4] = 200;  // the second entry states 200 values
  const Bytes rec = mwtest::cat({longs(false, {0, 2}), first, filter_group(false, {{0x601, {0}}})});
  EXPECT_EQ(pairs(mn::decode_canon_filter_info(rec, false)),
            (Pairs{{"ToyCameraFilter", "On (3)"}, {"PaintingFilter", "On (0)"}}));
  // A group count of 0 yields nothing even with a group after it.
  EXPECT_TRUE(mn::decode_canon_filter_info(longs(false, {0, 0, 1, 16, 1, 0x101, 1, 1}), false).empty());
  EXPECT_TRUE(mn::decode_canon_filter_info(Bytes(7, 1), false).empty());
  // A value field past the end reads 0.
  EXPECT_EQ(pairs(mn::decode_canon_filter_info(longs(false, {0, 1, 1, 8, 1, 0x401, 0}), false)),
            (Pairs{{"MiniatureFilter", "On (0)"}}));
}

namespace {

// 64 KB of overlapping groups (size 12, next one 16 bytes on), each stating 65535 entries of
// filter 0x101 with two values, which step through the whole rest of the record.
Bytes hostile_filter_record() {
  // The group count is 0xFFFFFFFF, followed by 16-byte units of {2, 12, 0xFFFF, 0x101} until the
  // record reaches 64 KB.
  Bytes rec = longs(false, {0, 0xFFFFFFFF});
  while (rec.size() < 65536) rec = mwtest::cat({rec, longs(false, {2, 12, 0xFFFF, 0x101})});
  return rec;
}

}  // namespace

TEST(CanonSmallRecords, HostileFilterRecordIsBounded) {
  const auto tags = mn::decode_canon_filter_info(hostile_filter_record(), false);
  // The tag count is fixed at 16384, so both the group walk and the entry walk stop well short of
  // the stated counts.
  EXPECT_EQ(tags.size(), 64u * 256u);
  EXPECT_EQ(tags.front().print_value, "On (12)");
}

// ---- whole notes through the engine ----

namespace {

struct NoteEntry {
  std::uint16_t tag;
  std::uint16_t type;
  Bytes data;
};

// Bytes per value: type 3 (16-bit) takes 2, type 4 (32-bit) takes 4, and every other type used
// here takes 1.
std::uint16_t unit(std::uint16_t type) { return type == 3 ? 2 : type == 4 ? 4 : 1; }

// A TIFF block (Make Canon, the model, an Exif directory whose MakerNote is the given
// directory). The note's values lie where the note directory was first written; the copy
// in the MakerNote points at them, as Canon offsets count from the TIFF start.
Bytes canon_tiff(bool be, const std::string& model, const std::vector<NoteEntry>& note) {
  mwtest::TiffBuilder tb(be);
  std::vector<mwtest::Entry> es;
  for (const auto& e : note)
    es.push_back({e.tag, e.type, static_cast<std::uint32_t>(e.data.size() / unit(e.type)), e.data});
  // The note's own IFD is written first so its out-of-line values get offsets counted from the
  // TIFF start.
  const std::uint32_t dir = tb.ifd(es);
  // The copy covers the entry-count word, twelve bytes per entry and the four-byte next-IFD
  // offset.
  const Bytes copy(tb.bytes().begin() + dir, tb.bytes().begin() + dir + 2 + 12 * es.size() + 4);
  const std::uint32_t exif = tb.ifd({tb.undefined(0x927C, copy)});
  // IFD0 carries Make 0x010F, Model 0x0110 and the Exif pointer 0x8769.
  tb.set_ifd0(tb.ifd({tb.text(0x010F, "Canon"), tb.text(0x0110, model), tb.long1(0x8769, exif)}));
  return tb.bytes();
}

Bytes jpeg_with_exif(const Bytes& tiff) {
  const Bytes app1 = mwtest::cat({mwtest::bytes(std::string_view("Exif\0\0", 6)), tiff});
  // The APP1 length counts its own two bytes. A minimal SOF0 and EOI follow.
  return mwtest::cat({Bytes{0xFF, 0xD8, 0xFF, 0xE1}, mwtest::be16(app1.size() + 2), app1,
                      Bytes{0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1, 1, 1, 0x11, 0, 0xFF, 0xD9}});
}

// The Canon lines metaweft-dump prints for a file, as (name, value).
Pairs canon_lines(const std::filesystem::path& file) {
  // The dump must succeed. Each kept line is MakerNotes, Canon, name and value separated by tabs,
  // and the 17-character prefix is cut off.
  const mwtest::Dump d = mwtest::dump(file);
  EXPECT_EQ(d.status, 0);
  Pairs out;
  std::istringstream in(d.out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("MakerNotes\tCanon\t", 0) != 0) continue;
    const std::string rest = line.substr(17);
    const auto tab = rest.find('\t');
    out.emplace_back(rest.substr(0, tab), rest.substr(tab + 1));
  }
  return out;
}

// The EXIF reader keeps the last maker-note tag of each name.
Pairs last_of_each_name(const Pairs& all) {
  // Keeps each name's last occurrence in its original position. This is quadratic, which is fine
  // for short lists.
  Pairs out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    bool later = false;
    for (std::size_t j = i + 1; j < all.size(); ++j) later = later || all[j].first == all[i].first;
    if (!later) out.push_back(all[i]);
  }
  return out;
}

void write_file(const std::filesystem::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

}  // namespace

TEST(CanonNotes, EveryRecordThroughTheDumpTool) {
  const auto dir = mwtest::temp_dir("canon_records");
  // Both byte orders go through one file each. The expected list is in decoder order, reduced as
  // the EXIF reader reduces it.
  for (bool be : {false, true}) {
    SCOPED_TRACE(be ? "big-endian" : "little-endian");
    Bytes info(1500, 0);
    info[48] = 2;
    std::copy_n("1.1.1", 5, info.begin() + 1473);
    // 0x4013 is always written little-endian, matching its decoder. Count 582 picks the layout
    // whose AsShot levels start at word 25, and word 25 is set to 1.
    const std::vector<NoteEntry> note = {
        {0x000D, 7, info},
        {0x000F, 3, words(be, {6, 0x0101, 0x0900})},
        {0x0012, 3, word_array(be, 10, {{0, 1}, {8, -2}, {9, 3}})},
        {0x0026, 3, word_array(be, 46, {{1, 2}, {2, 9}, {44, 5}, {45, 1}})},
        {0x0035, 4, longs(be, {16, 60, 19, 0})},
        {0x0093, 3, word_array(be, 8, {{3, 4}, {7, -1}})},
        {0x0098, 3, words(be, {1, 2, 3, 4})},
        {0x0099, 4, cf2(be, 1, {cf2_group(be, {{0x204, {3}}})})},
        {0x009A, 4, longs(be, {7, 1, 2, 3, 4})},
        {0x00A0, 3, word_array(be, 8, {{1, 1}})},
        {0x00A9, 3, word_array(be, 5, {{1, 9}})},
        {0x00AA, 3, words(be, {0, 1, 2, 3, 4})},
        {0x00E0, 3, word_array(be, 13, {{1, 100}})},
        {0x4001, 3, word_array(be, 582, {{0, 5}, {25, 1}})},
        {0x4013, 4, longs(false, {20, 1, 3, 1, 0})},
        {0x4015, 1, Bytes{2, 0, 0, 0, 0, 0}},
        {0x4016, 4, longs(be, {24, 0, 0, 0, 0, 1})},
        {0x4018, 4, longs(be, {8, 1})},
        {0x4020, 4, longs(be, {8, 4})},
        {0x4024, 7, mwtest::cat({longs(be, {0, 1}), filter_group(be, {{0x501, {-1}}})})},
        {0x4025, 4, longs(be, {12, 1, 3})},
    };
    const auto file = dir / (be ? "be.jpg" : "le.jpg");
    write_file(file, jpeg_with_exif(canon_tiff(be, "Canon EOS 350D DIGITAL", note)));
    EXPECT_EQ(canon_lines(file),
              last_of_each_name(Pairs{{"BracketMode", "Off"}, {"BracketValue", "0"}, {"BracketShotNumber", "0"},
                     {"FirmwareVersion", "1.1.1"},
                     {"LongExposureNoiseReduction", "On"},
                     {"NumAFPoints", "1"}, {"ValidAFPoints", "0"}, {"CanonImageWidth", "0"},
                     {"CanonImageHeight", "0"}, {"AFImageWidth", "0"}, {"AFImageHeight", "0"},
                     {"AFAreaWidth", "0"}, {"AFAreaHeight", "0"}, {"AFAreaXPositions", "-2"},
                     {"AFAreaYPositions", "3"},
                     {"AFAreaMode", "Single-point AF"}, {"NumAFPoints", "9"}, {"ValidAFPoints", "0"},
                     {"CanonImageWidth", "0"}, {"CanonImageHeight", "0"}, {"AFImageWidth", "0"},
                     {"AFImageHeight", "0"}, {"AFAreaWidths", "0 0 0 0 0 0 0 0 0"},
                     {"AFAreaHeights", "0 0 0 0 0 0 0 0 0"}, {"AFAreaXPositions", "0 0 0 0 0 0 0 0 0"},
                     {"AFAreaYPositions", "0 0 0 0 0 0 0 0 0"}, {"AFPointsInFocus", "0 2"},
                     {"AFPointsSelected", "0"},
                     {"TimeZone", "+01:00"}, {"TimeZoneCity", "Paris"}, {"DaylightSavings", "Off"},
                     {"FileNumber", "0-0000"}, {"BracketMode", "WB"}, {"BracketValue", "0"}, {"BracketShotNumber", "0"},
                     {"CropLeftMargin", "1"}, {"CropRightMargin", "2"}, {"CropTopMargin", "3"},
                     {"CropBottomMargin", "4"},
                     {"AutoLightingOptimizer", "3"},
                     {"AspectRatio", "16:9"}, {"CroppedImageWidth", "1"}, {"CroppedImageHeight", "2"},
                     {"CroppedImageLeft", "3"}, {"CroppedImageTop", "4"},
                     {"ToneCurve", "Manual"}, {"SharpnessFrequency", "n/a"}, {"SensorRedLevel", "0"},
                     {"SensorBlueLevel", "0"}, {"WhiteBalanceRed", "0"}, {"WhiteBalanceBlue", "0"},
                     {"WB_RGGBLevelsAuto", "9 0 0 0"}, {"WB_RGGBLevels", "9 0 0 0"},
                     {"MeasuredRGGB", "1 2 3 4"},
                     {"SensorWidth", "100"}, {"SensorHeight", "0"}, {"SensorLeftBorder", "0"},
                     {"SensorTopBorder", "0"}, {"SensorRightBorder", "0"}, {"SensorBottomBorder", "0"},
                     {"BlackMaskLeftBorder", "0"}, {"BlackMaskTopBorder", "0"},
                     {"BlackMaskRightBorder", "0"}, {"BlackMaskBottomBorder", "0"},
                     {"ColorDataVersion", "5 (450D/1000D)"}, {"WB_RGGBLevelsAsShot", "1 0 0 0"},
                     {"WB_RGGBLevelsAuto", "0 0 0 0"}, {"WB_RGGBLevelsDaylight", "0 0 0 0"},
                     {"WB_RGGBLevelsShade", "0 0 0 0"}, {"WB_RGGBLevelsCloudy", "0 0 0 0"},
                     {"WB_RGGBLevelsTungsten", "0 0 0 0"}, {"WB_RGGBLevelsFluorescent", "0 0 0 0"},
                     {"WB_RGGBLevelsFlash", "0 0 0 0"}, {"WB_RGGBLevelsCustom1", "0 0 0 0"},
                     {"WB_RGGBLevelsCustom2", "0 0 0 0"}, {"WB_RGGBLevels", "1 0 0 0"},
                     {"AFMicroAdjMode", "Adjust all by the same amount"}, {"AFMicroAdjValue", "3"},
                     {"VignettingCorrVersion", "2"},
                     {"PeripheralLightingSetting", "On"},
                     {"PeripheralIlluminationCorr", "On"},
                     {"AmbienceSelection", "Cool"},
                     {"FisheyeFilter", "Off"},
                     {"HDR", "Auto"}, {"HDREffect", "Art (bold)"}}));
  }
  // The temporary directory is removed only after both files have been dumped.
  std::filesystem::remove_all(dir);
}

TEST(CanonNotes, HostileFilterRecordThroughTheDumpTool) {
  const auto dir = mwtest::temp_dir("canon_filter");
  const auto file = dir / "filter.tif";
  // Every tag from this record is named GrainyBWFilter.
  write_file(file, canon_tiff(false, "Canon EOS 5D", {{0x4024, 7, hostile_filter_record()}}));
  // Every tag shares one name, so the EXIF reader keeps the last.
  EXPECT_EQ(canon_lines(file), (Pairs{{"GrainyBWFilter", "On (12)"}}));
  std::filesystem::remove_all(dir);
}

namespace {

// The maker-note entries of a JPEG's EXIF block, found by hand: tag -> (count, value bytes).
struct RawEntry {
  std::uint32_t count = 0;
  Bytes bytes;
};
struct RawNote {
  bool be = false;
  std::map<std::uint16_t, RawEntry> entries;
};

// The TIFF block starts after the first "Exif\0\0". From there the function follows IFD0 (offset
// at byte 4) to the Exif IFD, then to the MakerNote, whose value is itself read as an IFD at a
// TIFF-relative offset.
RawNote raw_canon_note(const Bytes& jpeg) {
  RawNote note;
  const std::string_view sig("Exif\0\0", 6);
  std::size_t tiff = 0;
  for (std::size_t i = 0; i + 6 < jpeg.size(); ++i)
    if (std::equal(sig.begin(), sig.end(), jpeg.begin() + i)) { tiff = i + 6; break; }
  // Returns an empty note when no Exif signature is found.
  if (tiff == 0) return note;
  const Bytes t(jpeg.begin() + tiff, jpeg.end());
  // A leading 'M' means big-endian; anything else is read as little-endian.
  note.be = t[0] == 'M';
  const auto u16 = [&](std::size_t at) {
    return note.be ? std::uint16_t(t[at] << 8 | t[at + 1]) : std::uint16_t(t[at] | t[at + 1] << 8);
  };
  const auto u32 = [&](std::size_t at) {
    return note.be ? std::uint32_t(u16(at)) << 16 | u16(at + 2) : u16(at) | std::uint32_t(u16(at + 2)) << 16;
  };
  // Returns 0 when the tag is absent.
  const auto find_entry = [&](std::size_t dir, std::uint16_t tag) -> std::size_t {
    for (std::size_t i = 0; i < u16(dir); ++i)
      if (u16(dir + 2 + 12 * i) == tag) return dir + 2 + 12 * i;
    return 0;
  };
  const std::size_t exif = u32(find_entry(u32(4), 0x8769) + 8);
  const std::size_t mn = u32(find_entry(exif, 0x927C) + 8);
  for (std::size_t i = 0; i < u16(mn); ++i) {
    const std::size_t e = mn + 2 + 12 * i;
    const std::uint16_t type = u16(e + 2);
    const std::uint32_t count = u32(e + 4);
    const std::size_t size = std::size_t(count) * (type == 3 ? 2 : type == 4 ? 4 : 1);
    // Values of up to four bytes sit inside the entry; longer ones are at an offset from the TIFF
    // start.
    const std::size_t at = size <= 4 ? e + 8 : u32(e + 8);
    note.entries[u16(e)] = {count, Bytes(t.begin() + at, t.begin() + at + size)};
  }
  return note;
}

}  // namespace

// Compares the dump tool's text with words read straight from a real camera file. The test is
// skipped when that file is not installed.
TEST(CanonNotes, RealCameraRecordsMatchTheirWords) {
  const std::filesystem::path t4i =
      "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/samples/2012-12-21-11-15-19-sep-IMG_0001.jpg";
  if (!std::filesystem::exists(t4i)) GTEST_SKIP() << "goexif samples not installed";
  const RawNote note = raw_canon_note(mwtest::read_file(t4i));
  const bool be = note.be;
  const auto entry = [&](std::uint16_t tag) -> const RawEntry& { return note.entries.at(tag); };
  const auto w = [&](std::uint16_t tag, std::size_t i) {
    const Bytes& b = entry(tag).bytes;
    return be ? std::uint16_t(b[2 * i] << 8 | b[2 * i + 1]) : std::uint16_t(b[2 * i] | b[2 * i + 1] << 8);
  };
  const auto sw = [&](std::uint16_t tag, std::size_t i) { return std::to_string(std::int16_t(w(tag, i))); };
  const auto l = [&](std::uint16_t tag, std::size_t at) {
    const Bytes& b = entry(tag).bytes;
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= std::uint32_t(b[at + k]) << (be ? 8 * (3 - k) : 8 * k);
    return v;
  };
  const auto list = [&](std::uint16_t tag, std::size_t first, std::size_t n, bool as_signed) {
    std::string s;
    for (std::size_t i = first; i < first + n; ++i)
      s += (i > first ? " " : "") + (as_signed ? sw(tag, i) : std::to_string(w(tag, i)));
    return s;
  };

  // 139 AF words and a ColorData count of 1312 fix the layouts that the word indexes below assume.
  ASSERT_EQ(entry(0x0026).count, 139u);
  ASSERT_EQ(entry(0x4001).count, 1312u);
  // The AF point count sits in word 2 of record 0x0026.
  const std::size_t n = w(0x0026, 2);
  const mwtest::Dump d = mwtest::dump(t4i);
  const auto canon = [&](const char* name) { return d.value(std::string("MakerNotes\tCanon\t") + name); };

  // CameraInfo is a byte record: its bracketing bytes sit at 3..5. FileInfo's later fields of
  // the same names are the ones the EXIF reader keeps.
  const Bytes& info = entry(0x000D).bytes;
  // CameraInfo must decode its three bracket fields from signed bytes 3 to 5.
  EXPECT_EQ(pairs(mn::decode_canon_camera_info_common(info, entry(0x000D).count, be)),
            (Pairs{{"BracketMode", std::to_string(std::int8_t(info[3]))},
                   {"BracketValue", std::to_string(std::int8_t(info[4]))},
                   {"BracketShotNumber", std::to_string(std::int8_t(info[5]))}}));
  // The dump keeps FileInfo's later words 4 and 5 for these names, not CameraInfo's bytes.
  EXPECT_EQ(canon("BracketValue"), sw(0x0093, 4));
  EXPECT_EQ(canon("BracketShotNumber"), sw(0x0093, 5));
  // Only the text for 0 is known, so any other stored word makes the check fail.
  EXPECT_EQ(canon("RawJpgSize"), w(0x0093, 7) == 0 ? "Large" : "?");
  // Distances are stored in centimetres and printed in metres.
  EXPECT_EQ(canon("FocusDistanceUpper"), metaweft::value::format_float_positional(w(0x0093, 20) / 100.0) + " m");
  EXPECT_EQ(canon("FocusDistanceLower"), metaweft::value::format_float_positional(w(0x0093, 21) / 100.0) + " m");
  EXPECT_EQ(canon("NumAFPoints"), std::to_string(n));
  EXPECT_EQ(canon("CanonImageWidth"), std::to_string(w(0x0026, 4)));
  // Widths start at word 8, heights at 8 + n, X positions at 8 + 2n and Y positions at 8 + 3n.
  EXPECT_EQ(canon("AFAreaWidths"), list(0x0026, 8, n, true));
  EXPECT_EQ(canon("AFAreaXPositions"), list(0x0026, 8 + 2 * n, n, true));
  EXPECT_EQ(canon("AFAreaYPositions"), list(0x0026, 8 + 3 * n, n, true));
  // Byte 20 is 8 record-header bytes plus 12 group-header bytes. The first entry's value is at
  // byte 28, after its id and count.
  EXPECT_EQ(l(0x0099, 20), 0x101u);  // the first function of the first group
  EXPECT_EQ(canon("ExposureLevelIncrements"), std::to_string(l(0x0099, 28)));
  EXPECT_EQ(canon("CroppedImageWidth"), std::to_string(l(0x009A, 4)));
  EXPECT_EQ(canon("CroppedImageHeight"), std::to_string(l(0x009A, 8)));
  EXPECT_EQ(canon("ColorTemperature"), std::to_string(w(0x00A0, 9)));
  EXPECT_EQ(canon("SensorRedLevel"), sw(0x00A0, 4));
  EXPECT_EQ(canon("MeasuredRGGB"), list(0x00AA, 1, 4, false));
  EXPECT_EQ(canon("SensorWidth"), sw(0x00E0, 1));
  EXPECT_EQ(canon("SensorRightBorder"), sw(0x00E0, 7));
  EXPECT_EQ(canon("ColorDataVersion"), sw(0x4001, 0));
  // In count 1312's layout, AsShot levels are at word 63, the temperature at 67 and Daylight at
  // 83.
  EXPECT_EQ(canon("WB_RGGBLevelsAsShot"), list(0x4001, 63, 4, false));
  EXPECT_EQ(canon("ColorTempAsShot"), std::to_string(w(0x4001, 67)));
  EXPECT_EQ(canon("WB_RGGBLevelsDaylight"), list(0x4001, 83, 4, false));
  EXPECT_EQ(canon("AverageBlackLevel"), list(0x4001, 231, 4, false));
  EXPECT_EQ(canon("AFMicroAdjMode"), l(0x4013, 4) == 0 ? "Disable" : "?");
  // The zone long at byte 4 is signed minutes. It is formatted the way the decoder does: sign,
  // two-digit hours and minutes.
  const auto zone = static_cast<std::int32_t>(l(0x0035, 4));
  char zone_text[16];
  std::snprintf(zone_text, sizeof zone_text, "%c%02d:%02d", zone < 0 ? '-' : '+', std::abs(zone) / 60,
                std::abs(zone) % 60);
  EXPECT_EQ(canon("TimeZone"), zone_text);
  EXPECT_EQ(canon("AutoLightingOptimizer"), l(0x4018, 8) == 0 ? "Standard" : "?");
  EXPECT_EQ(canon("HDR"), l(0x4025, 4) == 0 ? "Off" : "?");
}
