/*
 * Tests the generated sub-table dispatchers. Each takes a SubTableContext of model name, record
 * bytes, count and a flag, and returns either nothing or the tags that name the chosen sub-table
 * variant. Cases sit in tables of input and expected variant, where nullptr means an empty result.
 * Each loop streams its input into the failure message, so a failing row can be identified. Sony
 * choices rest on count, model or first data byte, Canon on model, and Nikon on a four-character
 * version that starts the record, sometimes with the count; the Nikon AF and lens readers also
 * decode fields whose presence depends on record length and zero bytes.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tags/sub_tables_generated.hpp"
#include "test_support.hpp"

namespace stg = metaweft::tags::sub_tables_generated;
using metaweft::Tag;
using metaweft::Value;
using stg::SubTableContext;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// A context that carries only a model name: no bytes, a count of 0 and the flag set, so only the
// model can steer the model-keyed dispatchers.
SubTableContext with_model(std::string_view model) { return {model, {}, 0, true}; }

// `size` bytes of 0x01 starting with the four version characters.
std::vector<std::uint8_t> record(std::string_view version, std::size_t size) {
  // Filling with 1 rather than 0 keeps the bytes after the version non-zero, so readers that skip
  // zero bytes still emit those fields.
  std::vector<std::uint8_t> r(size, 1);
  // The second bound truncates a version longer than the record, so record("0100", 3) holds only
  // "010".
  for (std::size_t i = 0; i < version.size() && i < size; ++i) r[i] = version[i];
  return r;
}

}  // namespace

TEST(SubTables, TagBuilderShape) {
  // mk takes family1, tag name and printed value; the tag name is reused as the description and as
  // a text id, and family0 and family2 are fixed.
  const Tag t = stg::mk("Sony", "EncryptedVariant", "Tag2010a");
  EXPECT_EQ(t.name, "EncryptedVariant");
  EXPECT_EQ(t.description, "EncryptedVariant");
  EXPECT_EQ(t.group, (metaweft::TagGroup{"MakerNotes", "Sony", "Camera"}));
  EXPECT_EQ(t.print_value, "Tag2010a");
  EXPECT_EQ(t.id, metaweft::TagId::text("EncryptedVariant"));
  EXPECT_EQ(t.raw_value, Value::string("Tag2010a"));
  EXPECT_EQ(t.priority, 0);
}

TEST(SubTables, SonyCameraSettingsByCount) {
  const std::vector<std::uint8_t> bytes(8, 0xFF);  // the bytes never matter
  // The last row shifts 2048 past 32 bits; it must yield nothing even though 2048 alone selects
  // CameraSettings3.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {280, "CameraSettings"}, {364, "CameraSettings"},  {332, "CameraSettings2"},
      {1536, "CameraSettings3"}, {2048, "CameraSettings3"}, {333, nullptr},
      {0, nullptr},           {2048ull << 32, nullptr},
  };
  for (const auto& [count, want] : cases) {
    // Only the count varies here; the flag is false and the model empty, so the result cannot
    // depend on either.
    const auto tags = stg::dispatch_sony_camera_settings({"", bytes, count, false});
    if (want == nullptr) {
      EXPECT_TRUE(tags.empty()) << count;
    } else {
      EXPECT_EQ(pairs(tags), (Pairs{{"CameraSettingsVariant", want}})) << count;
      // Checked on the single tag so a variant built under a wrong family1 fails even when the
      // name and value match.
      EXPECT_EQ(tags[0].group.family1, "Sony");
    }
  }
}

TEST(SubTables, SonyTag2010ByModel) {
  // Matching is exact and case-sensitive: "NEX-5N" and "NEX-5NX" choose different variants,
  // "nex-5n" chooses none, and a suffix such as "LunarX" or "HVX" finds nothing even though
  // "NEX-7X" and "NEX-F3X" do.
  const std::pair<const char*, const char*> cases[] = {
      {"NEX-5N", "Tag2010a"},     {"NEX-5NX", "Tag2010e"},   {"NEX-7", "Tag2010b"},
      {"NEX-7X", "Tag2010b"},     {"NEX-F3", "Tag2010c"},    {"NEX-F3X", "Tag2010e"},
      {"Lunar", "Tag2010b"},      {"LunarX", nullptr},       {"SLT-A77V", "Tag2010b"},
      {"SLT-A65V", "Tag2010b"},   {"NEX-VG20E", "Tag2010b"}, {"SLT-A37", "Tag2010c"},
      {"SLT-A57", "Tag2010c"},    {"DSC-HX300", "Tag2010d"}, {"DSC-WX100", "Tag2010d"},
      {"SLT-A99V", "Tag2010e"},   {"ILCE-3000", "Tag2010e"}, {"DSC-RX100M2", "Tag2010e"},
      {"DSC-RX10", "Tag2010e"},   {"Stellar", "Tag2010e"},   {"HV", "Tag2010e"},
      {"HVX", nullptr},           {"DSC-QX100", "Tag2010f"}, {"ILCE-7RM2", "Tag2010g"},
      {"ILCE-5100", "Tag2010g"},  {"ILCE-6000", "Tag2010g"}, {"ILCA-77M2", "Tag2010g"},
      {"ILCE-6300", "Tag2010h"},  {"ILCE-6500", "Tag2010h"}, {"ILCE-9", "Tag2010i"},
      {"ILCE-6400", "Tag2010i"},  {"ZV-E10", "Tag2010i"},    {"", nullptr},
      {"nex-5n", nullptr},        {"DSC-RX0", nullptr},
  };
  for (const auto& [model, want] : cases) {
    const auto tags = stg::dispatch_sony_tag2010(with_model(model));
    if (want == nullptr) {
      EXPECT_TRUE(tags.empty()) << model;
    } else {
      EXPECT_EQ(pairs(tags), (Pairs{{"EncryptedVariant", want}})) << model;
    }
  }
}

TEST(SubTables, SonyTag9400ByFirstByte) {
  // Empty data with a count of 0 gives no tags, even with a model name absent.
  EXPECT_TRUE(stg::dispatch_sony_tag9400({"", {}, 0, true}).empty());
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x07, "Tag9400a"}, {0x09, "Tag9400a"}, {0x0A, "Tag9400a"}, {0x0C, "Tag9400b"},
      {0x23, "Tag9400c"}, {0x28, "Tag9400c"}, {0x33, "Tag9400c"}, {0x41, "Tag9400c"},
      {0x08, nullptr},    {0x42, nullptr},    {0x00, nullptr},    {0xFF, nullptr},
  };
  for (const auto& [first, want] : cases) {
    // Bytes 1 and 2 are themselves first bytes that select variants (0x0C and 0x41), so a match
    // here can only come from byte 0.
    const std::vector<std::uint8_t> data{first, 0x0C, 0x41};
    const auto tags = stg::dispatch_sony_tag9400({"ILCE-7M3", data, 3, true});
    if (want == nullptr) {
      EXPECT_TRUE(tags.empty()) << int(first);
    } else {
      EXPECT_EQ(pairs(tags), (Pairs{{"EncryptedVariant", want}})) << int(first);
    }
  }
}

TEST(SubTables, NikonShotInfoByVersionAndCount) {
  struct Case {
    const char* version;
    std::uint64_t count;
    const char* want;
  };
  const Case cases[] = {
      {"0208", 1, "ShotInfoD80"},     {"0210", 5291, "ShotInfoD300a"},
      {"0210", 5303, "ShotInfoD300b"}, {"0210", 5399, "ShotInfoD3a"},
      {"0210", 5408, "ShotInfoD3b"},  {"0210", 5412, "ShotInfoD3b"},
      {"0210", 5000, nullptr},        {"0214", 5409, "ShotInfoD3X"},
      {"0214", 5410, nullptr},        {"0218", 5388, "ShotInfoD3S"},
      {"0226", 11587, "ShotInfoD5200"}, {"0246", 7, "ShotInfoD6"},
      {"0805", 9, "ShotInfoZ9"},      {"0806", 9, "ShotInfoZ8"},
      {"0800", 9, "ShotInfoZ7II"},    {"0809", 9, "ShotInfoZ7II"},
      {"0819", 9, "ShotInfoZ6III"},   {"0810", 9, "ShotInfoZ6III"},
      {"0820", 9, nullptr},           {"0207", 9, nullptr},
      {"0100", 9, nullptr},
  };
  for (const auto& c : cases) {
    // Sixteen bytes for every row, so for version "0210" only the count separates ShotInfoD300a,
    // D300b, D3a and D3b, and 5000 matches none of them.
    const auto data = record(c.version, 16);
    const auto tags = stg::dispatch_nikon_shot_info({"", data, c.count, true});
    if (c.want == nullptr) {
      EXPECT_TRUE(tags.empty()) << c.version << " " << c.count;
    } else {
      // The version tag comes first and the variant second, which is why the family check below
      // reads tags[1].
      EXPECT_EQ(pairs(tags), (Pairs{{"ShotInfoVersion", c.version}, {"ShotInfoVariant", c.want}}))
          << c.version;
      EXPECT_EQ(tags[1].group.family1, "Nikon");
    }
  }
  // Too short, or not text.
  const std::vector<std::uint8_t> three{'0', '2', '0'};
  // Three bytes cannot hold the four-character version, so nothing at all is emitted.
  EXPECT_TRUE(stg::dispatch_nikon_shot_info({"", three, 3, true}).empty());
  const std::vector<std::uint8_t> bad{'0', '8', '0', 0xFF, 0, 0};
  // The 0xFF inside the version makes it non-text, and the whole record is rejected even though it
  // is long enough.
  EXPECT_TRUE(stg::dispatch_nikon_shot_info({"", bad, 6, true}).empty());
}

TEST(SubTables, CanonCameraInfoByModel) {
  // Names are matched in full, spacing and case included: "Canon EOS-1D X" matches but "Canon
  // EOS-1DX" does not, and "REBEL T6i" fails where "Rebel T6i" succeeds.
  const std::pair<const char*, const char*> cases[] = {
      {"Canon EOS-1DS", "CameraInfo1D"},
      {"Canon EOS-1Ds", "CameraInfo1D"},
      {"Canon EOS-1D", "CameraInfo1D"},
      {"Canon EOS-1D X", "CameraInfo1D"},
      {"Canon EOS-1DX", nullptr},
      {"Canon EOS-1D Mark II", "CameraInfo1DmkII"},
      {"Canon EOS-1D Mark II N", "CameraInfo1DmkIIN"},
      {"Canon EOS-1D Mark III", "CameraInfo1DmkIII"},
      {"Canon EOS-1Ds Mark III", "CameraInfo1DmkIII"},
      {"Canon EOS-1D Mark IV", "CameraInfo1DmkIV"},
      {"Canon EOS-1D X Mark II", "CameraInfo1DmkII"},
      {"Canon EOS 5D", "CameraInfo5D"},
      {"Canon EOS 5D Mark II", "CameraInfo5DmkII"},
      {"Canon EOS 5D Mark III", "CameraInfo5DmkIII"},
      {"Canon EOS 5D Mark IV", nullptr},
      {"Canon EOS 6D", "CameraInfo6D"},
      {"Canon EOS 6D Mark II", nullptr},
      {"Canon EOS 7D", "CameraInfo7D"},
      {"Canon EOS 7D Mark II", nullptr},
      {"Canon EOS 40D", "CameraInfo40D"},
      {"Canon EOS 450D", "CameraInfo50D"},
      {"Canon EOS 550D", "CameraInfo50D"},
      {"Canon EOS 650D", "CameraInfo50D"},
      {"Canon EOS 750D", "CameraInfo50D"},
      {"Canon EOS 760D", "CameraInfo60D"},
      {"Canon EOS 80D", "CameraInfo80D"},
      {"Canon EOS DIGITAL REBEL XSi", "CameraInfo450D"},
      {"Canon EOS DIGITAL REBEL XS", "CameraInfo1000D"},
      {"Canon EOS Kiss X3", "CameraInfo500D"},
      {"Canon EOS REBEL T2i", "CameraInfo550D"},
      {"Canon EOS 600D", "CameraInfo600D"},
      {"Canon EOS REBEL T5i", "CameraInfo650D"},
      {"Canon EOS 700D", "CameraInfo650D"},
      {"Canon EOS Rebel T6i", "CameraInfo750D"},
      {"Canon EOS REBEL T6i", nullptr},
      {"Canon EOS 1000D", "CameraInfo1000D"},
      {"Canon EOS 1100D", "CameraInfo600D"},
      {"Canon EOS REBEL T3", "CameraInfo600D"},
      {"Canon EOS R5", "CameraInfoR6"},
      {"Canon EOS R6m2", "CameraInfoR6"},
      {"Canon EOS R", nullptr},
      {"", nullptr},
  };
  for (const auto& [model, want] : cases) {
    const auto tags = stg::dispatch_canon_camera_info(with_model(model));
    if (want == nullptr) {
      EXPECT_TRUE(tags.empty()) << model;
    } else {
      EXPECT_EQ(pairs(tags), (Pairs{{"CameraInfoVariant", want}})) << model;
      EXPECT_EQ(tags[0].group.family1, "Canon");
    }
  }
}

TEST(SubTables, NikonAfInfo2) {
  const std::vector<std::uint8_t> two{'0', '1'};
  // A two-byte record still yields the version tag, printed empty, rather than no result.
  EXPECT_EQ(pairs(stg::dispatch_nikon_af_info2({"", two, 2, true})),
            (Pairs{{"AFInfo2Version", ""}}));
  // The leading bytes are not a text version, so the version prints empty, yet with eight bytes
  // the three AF fields at bytes 4 to 6 are still decoded.
  const std::vector<std::uint8_t> not_text{0xC0, 0x80, '0', '0', 1, 8, 3, 0};
  EXPECT_EQ(pairs(stg::dispatch_nikon_af_info2({"", not_text, 8, true})),
            (Pairs{{"AFInfo2Version", ""},
                   {"ContrastDetectAF", "On"},
                   {"AFAreaMode", "Auto-area"},
                   {"PhaseDetectAF", "On (39-point)"}}));

  // Seven bytes give the version but none of the fields; the eighth byte is what brings all three
  // in.
  auto seven = record("0100", 7);
  EXPECT_EQ(pairs(stg::dispatch_nikon_af_info2({"", seven, 7, true})),
            (Pairs{{"AFInfo2Version", "0100"}}));

  auto eight = record("0100", 8);
  eight[4] = 1, eight[5] = 8, eight[6] = 3;
  const auto tags = stg::dispatch_nikon_af_info2({"", eight, 8, true});
  EXPECT_EQ(pairs(tags), (Pairs{{"AFInfo2Version", "0100"},
                                {"ContrastDetectAF", "On"},
                                {"AFAreaMode", "Auto-area"},
                                {"PhaseDetectAF", "On (39-point)"}}));
  for (const auto& t : tags) EXPECT_EQ(t.group.family1, "Nikon");

  // The comma operator makes each of these lines two plain assignments: byte 4 set to 0 turns
  // ContrastDetectAF Off, and byte 6 set to 200 prints PhaseDetectAF as plain "On".
  eight[4] = 0, eight[6] = 200;
  // Each listed area byte leaves AFAreaMode out entirely while the other two fields stay.
  for (std::uint8_t area : {7, 9, 11, 13, 15, 255}) {
    eight[5] = area;
    EXPECT_EQ(pairs(stg::dispatch_nikon_af_info2({"", eight, 8, true})),
              (Pairs{{"AFInfo2Version", "0100"},
                     {"ContrastDetectAF", "Off"},
                     {"PhaseDetectAF", "On"}}))
        << int(area);
  }
  // Area 14 restores AFAreaMode, and a zero byte 6 turns PhaseDetectAF Off.
  eight[5] = 14, eight[6] = 0;
  EXPECT_EQ(pairs(stg::dispatch_nikon_af_info2({"", eight, 8, true})),
            (Pairs{{"AFInfo2Version", "0100"},
                   {"ContrastDetectAF", "Off"},
                   {"AFAreaMode", "Wide (L)"},
                   {"PhaseDetectAF", "Off"}}));
}

TEST(SubTables, NikonLensDataVersions) {
  for (const char* v : {"0204", "0800", "0402", "0201"}) {
    const auto data = record(v, 40);
    EXPECT_EQ(pairs(stg::dispatch_nikon_lens_data({"", data, 40, true})),
              (Pairs{{"LensDataVersion", v}}))
        << v;
  }
  for (const char* v : {"0300", "0102", "0030", "1100"}) {
    const auto data = record(v, 40);
    EXPECT_TRUE(stg::dispatch_nikon_lens_data({"", data, 40, true}).empty()) << v;
  }
  const std::vector<std::uint8_t> short_one{'0', '1', '0'};
  EXPECT_TRUE(stg::dispatch_nikon_lens_data({"", short_one, 3, true}).empty());
  // One non-text byte in the version is enough to reject a 13-byte record that is otherwise long
  // enough.
  const std::vector<std::uint8_t> not_text{'0', '1', '0', 0x80, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_TRUE(stg::dispatch_nikon_lens_data({"", not_text, 13, true}).empty());
}

TEST(SubTables, NikonLensDataFieldsByRecordLength) {
  // 0100 record: exit pupil 85, AF aperture 48, focus position 10, distance 80, MCU 0,
  // lens id 7, focal lengths 48 and 72, apertures 24, 48 and 30.
  std::vector<std::uint8_t> full = record("0100", 18);
  full[4] = 85, full[5] = 48, full[8] = 10, full[9] = 80, full[10] = 0, full[11] = 7;
  full[13] = 48, full[14] = 72, full[15] = 24, full[16] = 48, full[17] = 30;
  // Despite its name, this list holds nine pairs: the version plus eight fields, with
  // ExitPupilPosition and AFAperture each emitted twice with their own printed forms.
  const Pairs first_eight = {{"LensDataVersion", "0100"},  {"ExitPupilPosition", "85"},
                             {"AFAperture", "4.0"},        {"ExitPupilPosition", "24.1"},
                             {"AFAperture", "4.0"},        {"FocusPosition", "0x0A"},
                             {"FocusDistance", "1.00 m"},  {"MCUVersion", "0"},
                             {"LensIDNumber", "7"}};
  const Pairs tail = {{"MinFocalLength", "20.0"},       {"MaxFocalLength", "40.0"},
                      {"MaxApertureAtMinFocal", "2.0"}, {"MaxApertureAtMaxFocal", "4.0"},
                      {"EffectiveMaxAperture", "2.4"}};
  // Size 12 gives only the version and 13 gives first_eight; each further byte adds one tail
  // field, so 14 adds MinFocalLength and 18 adds all five, and 19 and 20, padded with zeros, add
  // nothing more.
  for (std::size_t size = 12; size <= 20; ++size) {
    auto data = full;
    data.resize(size, 0);
    const auto tags = stg::dispatch_nikon_lens_data({"", data, size, true});
    Pairs want = {{"LensDataVersion", "0100"}};
    if (size >= 13) {
      want = first_eight;
      for (std::size_t i = 0; i < tail.size() && size >= 14 + i; ++i) want.push_back(tail[i]);
    }
    EXPECT_EQ(pairs(tags), want) << size;
  }

  // MCUVersion keeps the byte as a number; the others are texts.
  const auto tags = stg::dispatch_nikon_lens_data({"", full, 18, true});
  // Fourteen tags are the nine of first_eight plus the five of tail.
  ASSERT_EQ(tags.size(), 14u);
  EXPECT_EQ(tags[7].name, "MCUVersion");
  EXPECT_EQ(tags[7].raw_value, Value::i32(0));
  EXPECT_EQ(tags[7].id, metaweft::TagId::text("MCUVersion"));
  EXPECT_EQ(tags[7].group, (metaweft::TagGroup{"MakerNotes", "Nikon", "Camera"}));
  EXPECT_EQ(tags[6].raw_value, Value::string("1.00 m"));
}

TEST(SubTables, NikonLensDataSkipsZeroFields) {
  // Version 0101, every skippable byte 0: the three fixed fields stay, and a zero byte 13 in
  // an 18-byte record still lets the later fields follow.
  std::vector<std::uint8_t> data(18, 0);
  data[0] = '0', data[1] = '1', data[2] = '0', data[3] = '1';
  // Bytes 14 and 17 are the only non-zero fields, and they produce MaxFocalLength and
  // EffectiveMaxAperture.
  data[14] = 255, data[17] = 1;
  EXPECT_EQ(pairs(stg::dispatch_nikon_lens_data({"", data, 18, true})),
            (Pairs{{"LensDataVersion", "0101"},
                   {"FocusPosition", "0x00"},
                   {"MCUVersion", "0"},
                   {"LensIDNumber", "0"},
                   {"MaxFocalLength", "7896.1"},
                   {"EffectiveMaxAperture", "1.0"}}));
}
