// Kyocera raw: the fixed header with its reversed text fields.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/kyocera_raw.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
using B = std::vector<std::uint8_t>;
using mwtest::be32;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// Copies b into d starting at offset at; d is never grown, so the field must fit inside the
// 156-byte header that header() builds.
void put(B& d, std::size_t at, const B& b) { std::copy(b.begin(), b.end(), d.begin() + long(at)); }
// Stores the text last character first, which is how the reader expects the header's text fields
// to lie on disk.
void put_reversed(B& d, std::size_t at, std::string_view s) { std::copy(s.rbegin(), s.rend(), d.begin() + long(at)); }

// Builds the smallest header the reader accepts: the 155-byte copy in HeaderChecks is rejected.
// Text fields are reversed at 1, 12, 25 and 33. Big-endian codes follow, each paired with the
// print HeaderChecks expects: 13 at 52 prints ISO 100, 0 at 56 prints ExposureTime 1/16000, 64 at
// 88 prints FNumber 16, 56 at 104 prints MaxAperture 11.31 and 35 at 112 prints 35 mm. The lens
// name at 124 is the one field written forward.
B header() {
  B d(156, 0);
  put_reversed(d, 1, "Ver 1.0");
  put_reversed(d, 12, "N DIGITAL");
  put_reversed(d, 25, "KYOCERA");
  put_reversed(d, 33, "2002:10:11 12:13:14");
  put(d, 52, be32(13));
  put(d, 56, be32(0));
  put(d, 60, mwtest::cat({be32(1), be32(2), be32(3), be32(4)}));
  put(d, 88, be32(64));
  put(d, 104, be32(56));
  put(d, 112, be32(35));
  put(d, 124, mwtest::bytes("Carl Zeiss Planar 50mm"));
  return d;
}

// A failed read is recorded as a test failure that carries the error's debug string, and the
// caller gets an empty list.
std::vector<mw::Tag> read(const B& d) {
  auto r = mw::formats::kyocera_raw::read_kyocera_raw(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<mw::Tag>{};
}

}  // namespace

// Two rejections are checked: one byte short of 156 gives the length error, and "KYOCERA" written
// forward at 25 gives the identification error, so the reversed Make is what marks the file.
TEST(KyoceraRawReader, HeaderChecks) {
  B short_file = header();
  short_file.resize(155);
  B unreversed = header();
  put(unreversed, 25, mwtest::bytes("KYOCERA"));
  for (auto [file, error] : {std::pair{short_file, "too short for Kyocera RAW"}, {unreversed, "not a Kyocera RAW file"}}) {
    auto r = mw::formats::kyocera_raw::read_kyocera_raw(file);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find(error), std::string::npos) << error;
  }
  const auto tags = read(header());
  // The date's last byte is the ISO code's high zero byte: trimmed away.
  EXPECT_EQ(pairs(tags), (Pairs{{"FirmwareVersion", "Ver 1.0"},
                                {"Model", "N DIGITAL"},
                                {"Make", "KYOCERA"},
                                {"DateTimeOriginal", "2002:10:11 12:13:14"},
                                {"ISO", "100"},
                                {"ExposureTime", "1/16000"},
                                {"WB_RGGBLevels", "1 2 3 4"},
                                {"FNumber", "16"},
                                {"MaxAperture", "11.31"},
                                {"FocalLength", "35 mm"},
                                {"Lens", "Carl Zeiss Planar 50mm"}}));
  // Raw values keep the stored form: ISO keeps code 13, ExposureTime keeps 0.0000625 (1/16000) and
  // FocalLength keeps 35 with no unit.
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"KyoceraRaw", "KyoceraRaw", "Other"}));
  EXPECT_EQ(tags[4].raw_value, mw::Value::string("13"));
  EXPECT_EQ(tags[5].raw_value, mw::Value::string("0.0000625000"));
  EXPECT_EQ(tags[9].raw_value, mw::Value::string("35"));
}

TEST(KyoceraRawReader, Codes) {
  struct Case {
    std::size_t at;
    B bytes;
    const char* tag;
    const char* want;
  };
  // 32 bytes reach from 124 to the end of the 156-byte header, so the earlier lens name is wiped
  // and only the single 0xE9 byte remains, which must come out as UTF-8 C3 A9.
  B latin1_lens(32, 0);
  latin1_lens[0] = 0xE9;
  // ISO codes 6 and 20 give no tag while 19 prints 400. Exposure codes 104, 111 and 112 print 1/2,
  // 1/1 and 1.024, and 0xFFFFFFFF prints inf. FNumber code 56 prints the unrounded 11.3137, where
  // the same code prints 11.31 as MaxAperture. An all-zero firmware or lens field gives no tag.
  const Case cases[] = {
      {1, B(10, 0), "FirmwareVersion", "<none>"},
      {52, be32(6), "ISO", "<none>"},
      {52, be32(20), "ISO", "<none>"},
      {52, be32(19), "ISO", "400"},
      {56, be32(112), "ExposureTime", "1.024"},
      {56, be32(104), "ExposureTime", "1/2"},
      {56, be32(111), "ExposureTime", "1/1"},
      {56, be32(0xFFFFFFFF), "ExposureTime", "inf"},
      {88, be32(56), "FNumber", "11.3137"},
      {124, latin1_lens, "Lens", "\xC3\xA9"},
      {124, B(32, 0), "Lens", "<none>"},
  };
  for (const Case& c : cases) {
    B d = header();
    put(d, c.at, c.bytes);
    EXPECT_EQ(mwtest::print_of(read(d), c.tag), c.want) << c.tag << " at " << c.at;
  }
}
