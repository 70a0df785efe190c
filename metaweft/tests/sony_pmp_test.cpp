// Sony PMP: header checks, the shooting data and the embedded JPEG.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "corpus.hpp"
#include "formats/sony_pmp.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// Tests the Sony PMP reader on files built in memory: a 124-byte header of big-endian fields,
// followed by a JPEG that must begin with SOI and a DQT marker. Each test patches bytes of the
// default file from pmp(), reads it through read(), which resets the read budget, and compares the
// printed tags. The last test embeds a real encoder's JPEG and checks the full dump, where the PMP
// tags print before those of the JPEG's EXIF block.
const B kSoiDqt = {0xFF, 0xD8, 0xFF, 0xDB};

// A header with every field set; `jpeg` follows it and its length is stored unless given.
B pmp(const B& jpeg = kSoiDqt, std::optional<std::uint32_t> jpeg_length = std::nullopt) {
  // Offsets below are positions in the 124-byte header; any byte not set here stays zero.
  B d(124, 0);
  const auto put = [&](std::size_t at, const B& b) { std::copy(b.begin(), b.end(), d.begin() + at); };
  // The reader checks this stored value: HeaderChecks turns it into 125 and expects an
  // invalid-header error.
  put(8, be32(124));
  // Defaults to the real JPEG size, so pmp() gives 124 + 4 = 128 bytes; JpegLength passes other
  // values.
  put(12, be32(jpeg_length.value_or(std::uint32_t(jpeg.size()))));
  put(22, be16(1024));
  put(24, be16(768));
  d[27] = 3;
  d[29] = 51;
  put(52, bytes("holiday"));
  // Year, month, day, hour, minute and second, one byte each: 99 prints as 1999, and HeaderFields
  // shows 69 as 2069 and 70 as 1970.
  put(76, {99, 5, 12, 10, 20, 30});
  // ModifyDate uses the same layout, so year 0 prints as 2000.
  put(84, {0, 1, 2, 3, 4, 5});
  // The expected texts fit 1/2^(v/100): 600 gives 1/64 and 700 gives 1/128.
  put(102, be16(600));
  // Hundredths of an f-number: 280 prints as 2.8.
  put(106, be16(280));
  d[118] = 1;
  return cat({d, jpeg});
}

// Starts the read budget at the file size before each read; on failure it records the error text
// and returns an empty list.
std::vector<Tag> read(const B& d) {
  mw::read_budget::start(d.size());
  auto r = mw::formats::sony_pmp::read_sony_pmp(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}

}  // namespace

TEST(SonyPmpReader, HeaderChecks) {
  struct Bad {
    B file;
    const char* error;
  };
  B short_file = pmp();
  // One byte short of the 128-byte default file, which the reader rejects as too small.
  short_file.resize(127);
  B wrong_size = pmp();
  wrong_size[11] = 0x7D;
  const Bad bad[] = {{short_file, "file too small for PMP"},
                     {wrong_size, "invalid PMP header"},
                     {pmp({0xFF, 0xD8, 0xFF, 0xE0}), "PMP missing JPEG signature"}};
  for (const Bad& b : bad) {
    auto r = mw::formats::sony_pmp::read_sony_pmp(b.file);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find(b.error), std::string::npos) << b.error;
  }
  const auto tags = read(pmp());  // 128 bytes: JPEG length 4 holds only SOI and DQT's marker
  EXPECT_EQ(pairs(tags), (Pairs{{"Make", "Sony"},
                                {"Model", "DSC-F1"},
                                {"JpgFromRawStart", "124"},
                                {"JpgFromRawLength", "4"},
                                {"SonyImageWidth", "1024"},
                                {"SonyImageHeight", "768"},
                                {"Orientation", "Rotate 90 CW"},
                                {"ImageQuality", "Fine"},
                                {"Comment", "holiday"},
                                {"DateTimeOriginal", "1999:05:12 10:20:30"},
                                {"ModifyDate", "2000:01:02 03:04:05"},
                                {"ExposureTime", "1/64"},
                                {"FNumber", "2.8"},
                                {"Flash", "Fired"},
                                {"JpgFromRaw", "(Binary data 4 bytes)"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"MakerNotes", "Sony", "Image"}));
  // The sixth tag, SonyImageHeight, keeps its raw 16-bit value beside its printed text.
  EXPECT_EQ(tags[5].raw_value, mw::Value::u16(768));
}

TEST(SonyPmpReader, HeaderFields) {
  struct Case {
    std::size_t at;
    B bytes;
    const char* tag;
    std::string want;  // "<none>" when no tag
  };
  // Orientation 4 and flash 9 print as Unknown, quality 7 as its number, a comment stops at its
  // first zero byte, byte 0xE9 becomes its UTF-8 form, and exposure 0 or 0xFFFF and f-number 0
  // give no tag.
  const Case cases[] = {
      {27, {4}, "Orientation", "Unknown"},
      {29, {7}, "ImageQuality", "7"},
      {29, {8}, "ImageQuality", "Snap Shot"},
      {76, {69, 0, 1, 0, 0, 0}, "DateTimeOriginal", "2069:00:01 00:00:00"},
      {76, {70, 12, 31, 23, 59, 59}, "DateTimeOriginal", "1970:12:31 23:59:59"},
      {52, B(19, 'x'), "Comment", std::string(19, 'x')},
      {52, {0, 'a'}, "Comment", ""},
      {52, {0xE9, 0}, "Comment", "\xC3\xA9"},
      {102, be16(0), "ExposureTime", "<none>"},
      {102, be16(0xFFFF), "ExposureTime", "<none>"},
      {102, be16(1), "ExposureTime", "1/1"},
      {102, be16(700), "ExposureTime", "1/128"},
      {106, be16(56), "FNumber", "0.6"},
      {106, be16(400), "FNumber", "4.0"},
      {106, be16(0), "FNumber", "<none>"},
      {118, {0}, "Flash", "No Flash"},
      {118, {9}, "Flash", "Unknown"},
  };
  for (const Case& c : cases) {
    B d = pmp();
    std::copy(c.bytes.begin(), c.bytes.end(), d.begin() + long(c.at));
    EXPECT_EQ(mwtest::print_of(read(d), c.tag), c.want) << c.tag << " at " << c.at;
  }
}

TEST(SonyPmpReader, HugeExposureInPlainDigits) {
  B d = pmp();
  d[102] = 0x7F, d[103] = 0xFF;  // 2^327.67: 99 digits
  const std::string t = mwtest::print_of(read(d), "ExposureTime");
  // Two characters for "1/" plus the 99 digits of 2^327.67, so a huge value prints in full, with
  // no exponent.
  ASSERT_EQ(t.size(), 2u + 99u) << t;
  EXPECT_EQ(t.substr(0, 2), "1/");
  EXPECT_TRUE(std::all_of(t.begin() + 2, t.end(), [](char c) { return c >= '0' && c <= '9'; })) << t;
}

TEST(SonyPmpReader, JpegLength) {
  // Lengths 0 to 2 leave JpgFromRaw out, so Flash becomes the last tag; a length of 3 gives one.
  for (std::uint32_t n : {0u, 1u, 2u}) {
    const auto tags = read(pmp(kSoiDqt, n));
    EXPECT_EQ(tags.back().name, "Flash") << n;
  }
  // A length past the file takes what is there.
  EXPECT_EQ(mwtest::print_of(read(pmp(cat({kSoiDqt, B(6, 0)}), 1000)), "JpgFromRaw"), "(Binary data 10 bytes)");
  // A length shorter than the bytes present takes only that many: 3 of the 10.
  EXPECT_EQ(mwtest::print_of(read(pmp(cat({kSoiDqt, B(6, 0)}), 3)), "JpgFromRaw"), "(Binary data 3 bytes)");
}

// An encoder's JPEG (which must begin FF D8 FF DB here) with an EXIF block after its first DQT.
TEST(SonyPmpReader, EncoderJpegThroughDump) {
  const fs::path dir = mwtest::temp_dir("pmp");
  B jpeg = mwtest::cjpeg_without_jfif(dir);
  // The insert below relies on a DQT right after SOI; min keeps the slice inside a result shorter
  // than four bytes.
  ASSERT_EQ(B(jpeg.begin(), jpeg.begin() + std::min<std::size_t>(4, jpeg.size())), kSoiDqt);
  const B app1 = mwtest::exif_segment("SONY", "DSC-F1", true);
  // A JPEG segment length counts its own two bytes, so 4 plus the big-endian length at bytes 4 and
  // 5 is the first byte past the DQT segment: a length of 67 puts APP1 at 71.
  jpeg.insert(jpeg.begin() + 4 + (jpeg[4] << 8 | jpeg[5]), app1.begin(), app1.end());

  const B file = pmp(jpeg);
  std::ofstream(dir / "a.pmp", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  auto d = mwtest::dump(dir / "a.pmp");
  // The dump's output is already held in d, so the directory can go before the checks.
  fs::remove_all(dir);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("MakerNotes\tSony\tFlash"), "Fired");
  EXPECT_EQ(d.value("EXIF\tIFD0\tMake"), "SONY");
  // 16, not the header's 1024.
  EXPECT_EQ(d.value("File\tFile\tImageWidth"), "16");
  EXPECT_EQ(d.count("EXIF\tIFD0\tExifByteOrder"), 0u);
  EXPECT_EQ(d.value("File\tFile\tFileType"), "Sony PMP video");
  // The PMP tags, JpgFromRaw included, print before the EXIF tags.
  EXPECT_LT(d.out.find("Sony\tJpgFromRaw"), d.out.find("EXIF\tIFD0\tMake"));
}
