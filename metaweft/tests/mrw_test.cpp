// Minolta MRW: the block directory, the PRD/RIF/WBG tables and the TTW block's EXIF.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "corpus.hpp"
#include "formats/mrw.hpp"
#include "test_support.hpp"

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

// A block is its 4-byte name, a big-endian 32-bit payload length, then the payload.
B blk(std::string_view name, const B& payload) { return cat({bytes(name), be32(std::uint32_t(payload.size())), payload}); }
// Builds a block name from a zero byte and three letters, such as "\0WBG".
std::string name0(std::string_view three) { return std::string(1, '\0') + std::string(three); }
// The default 0xFFFFFFFF writes the true length of `blocks` as the directory length; any other
// value is written as given, so a test can declare a directory longer or shorter than the blocks
// that follow.
B mrw(const B& blocks, std::uint32_t dir_len = 0xFFFFFFFF) {
  return cat({{0, 'M', 'R', 'M'}, be32(dir_len == 0xFFFFFFFF ? std::uint32_t(blocks.size()) : dir_len), blocks});
}
// The read budget is sized to the input before each read; on failure the test is marked failed but
// continues with no tags.
std::vector<Tag> read(const B& d) {
  mw::read_budget::start(d.size());
  auto r = mw::formats::mrw::read_mrw(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}
// Firmware ID, then sensor height and width, image height and width, then eight more bytes; `len`
// cuts or zero-pads this. 16 bytes keeps only the ID and the four sizes, and 24 bytes adds the
// four depth, storage and pattern tags.
B prd(std::size_t len) {
  B p = cat({bytes("21810002"), be16(1544), be16(2056), be16(1536), be16(2048), {12, 12, 0x59, 0, 0, 0, 0, 1}});
  p.resize(len);
  return p;
}
// Big-endian TIFF with its IFD at offset 8 and one ASCII entry of count 8. The entry's value sits
// at offset 26: 8 header bytes, a 2-byte entry count, one 12-byte entry and a 4-byte next-IFD
// offset.
B tiny_tiff() {  // Make = "Minolta"
  return cat({bytes("MM"), {0, 42}, be32(8), be16(1), be16(0x010F), be16(2), be32(8), be32(26), be32(0), bytes("Minolta"), {0}});
}

}  // namespace

TEST(MrwReader, HeaderAndBlockWalk) {
  // Both a 7-byte input and a wrong magic must fail with the same message.
  for (const B& bad : {B(7, 0), cat({{0, 'M', 'X', 'M'}, B(20, 0)})}) {
    auto r = mw::formats::mrw::read_mrw(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find("not a MRW file"), std::string::npos);
  }
  // A directory with no blocks is a valid file with no tags.
  EXPECT_TRUE(read(mrw({})).empty());
  // A skipped block with a non-zero name, TTW between two others, a block running past the end.
  const B file = mrw(cat({blk("XPRD", prd(24)), blk(std::string("\0TTW", 4), tiny_tiff()),
                          blk(std::string("\0WBG", 4), {1, 2, 3, 4}), blk(std::string("\0RIF", 4), B(100, 0))}));
  // Dropping the last byte leaves the 100-byte RIF block one byte short, so it is ignored. The
  // blocks before it are still read, and the non-zero-named XPRD block adds nothing.
  B cut = file;
  cut.resize(cut.size() - 1);
  EXPECT_EQ(pairs(read(cut)), (Pairs{{"ExifByteOrder", "Big-endian (Motorola, MM)"}, {"Make", "Minolta"},
                                     {"WBScale", "1 2 3 4"}}));
  // The TTW block's tags keep their EXIF names, while block-table tags carry the
  // MRW/MinoltaRaw/Camera group.
  for (const Tag& t : read(cut))
    if (t.name == "WBScale") EXPECT_EQ(t.group, (mw::TagGroup{"MRW", "MinoltaRaw", "Camera"}));
  // A directory length past the file is cut to it; one shorter than a block header reads nothing.
  EXPECT_EQ(read(mrw(blk(name0("WBG"), {1, 2, 3, 4}), 1000)).size(), 1u);
  // Seven bytes cannot hold the 8-byte block header, so no block is read.
  EXPECT_TRUE(read(mrw(blk(name0("WBG"), {1, 2, 3, 4}), 7)).empty());
}

TEST(MrwReader, BlockTables) {
  struct Case {
    B block;
    Pairs want;
  };
  // Byte 1 is read as signed (0xFE gives -2), and bytes 8 and 9 form a big-endian 16-bit level (1
  // * 256 + 2 = 258).
  B rif = B(60, 0);
  rif[1] = 0xFE;   // Saturation -2
  rif[4] = 0x71;   // Daylight (-1)
  rif[5] = 9;
  rif[6] = 56;     // ISO 200
  rif[7] = 13;
  rif[8] = 1, rif[9] = 2;   // Tungsten 258 ...
  rif[56] = 0xFF;
  rif[57] = 7;
  rif[58] = 2;
  rif[59] = 3;
  // Only 8 bytes, so nothing past them, such as the white-balance levels, is read. An ISO byte of
  // 255 gives no ISOSetting at all.
  B rif255 = B(8, 0);
  rif255[6] = 255;
  rif255[7] = 1;
  // A 12-byte PRD holds only the ID and the two sensor sizes, and a 7-byte one is too short for
  // any field. In the WBG case, four scale bytes come before four big-endian levels, and
  // BlueBalance is the fourth level over 256: 300 / 256 = 1.171875.
  const Case cases[] = {
      {blk(name0("PRD"), prd(16)), {{"FirmwareID", "21810002"}, {"SensorHeight", "1544"}, {"SensorWidth", "2056"},
                                    {"ImageHeight", "1536"}, {"ImageWidth", "2048"}}},
      {blk(name0("PRD"), prd(24)), {{"FirmwareID", "21810002"}, {"SensorHeight", "1544"}, {"SensorWidth", "2056"},
                                    {"ImageHeight", "1536"}, {"ImageWidth", "2048"}, {"RawDepth", "12"},
                                    {"BitDepth", "12"}, {"StorageMethod", "Linear"}, {"BayerPattern", "RGGB"}}},
      {blk(name0("PRD"), B(12, 0)), {{"SensorHeight", "0"}, {"SensorWidth", "0"}}},
      {blk(name0("PRD"), B(7, 0)), {}},
      {blk(name0("RIF"), rif),
       {{"Saturation", "-2"}, {"Contrast", "0"}, {"Sharpness", "0"}, {"WBMode", "Daylight (-1)"}, {"ProgramMode", "9"},
        {"ISOSetting", "200"}, {"ColorMode", "Natural sRGB"}, {"WB_RBLevelsTungsten", "258 0"},
        {"WB_RBLevelsDaylight", "0 0"}, {"WB_RBLevelsCloudy", "0 0"}, {"WB_RBLevelsCoolWhiteF", "0 0"},
        {"WB_RBLevelsFlash", "0 0"}, {"WB_RBLevelsCustom", "0 0"}, {"ColorFilter", "-1"}, {"BWFilter", "7"},
        {"ZoneMatching", "Low Key"}, {"Hue", "3"}}},
      {blk(name0("RIF"), rif255), {{"Saturation", "0"}, {"Contrast", "0"}, {"Sharpness", "0"}, {"WBMode", "Auto"},
                                   {"ProgramMode", "None"}, {"ColorMode", "Black & White"}}},
      {blk(name0("WBG"), cat({{0, 1, 2, 3}, be16(470), be16(0), be16(256), be16(300)})),
       {{"WBScale", "0 1 2 3"}, {"WB_RGGBLevels", "470 0 256 300"}, {"BlueBalance", "1.171875"}}},
  };
  // Each block is checked as the only block of its own file.
  for (const Case& c : cases) EXPECT_EQ(pairs(read(mrw(c.block))), c.want);

  struct Conv { std::uint8_t v; const char* text; };
  // Codes without a name fall back to "Unknown".
  for (Conv c : {Conv{0x80, "Auto (0)"}, {0x5B, "Unknown"}, {0xCA, "Temperature (4)"}, {0xD1, "Daylight"}, {0x60, "Auto (-2)"}})
    EXPECT_EQ(mw::formats::mrw::convert_wb_mode(c.v), c.text);
  EXPECT_EQ(mw::formats::mrw::convert_minolta_color_mode(4), "Adobe RGB");
  // A colour mode with no name is printed as its number.
  EXPECT_EQ(mw::formats::mrw::convert_minolta_color_mode(400), "400");
}

TEST(MrwReader, CameraExifInTtw) {
  // Skipped when the sample corpus is absent.
  MW_REQUIRE_CORPUS();
  const B jpeg = mwtest::read_file(mwtest::corpus_path("camera-samples/jpg/Konica_Minolta_DiMAGE_Z3.jpg"));
  const B sig = bytes(std::string_view("Exif\0\0", 6));
  auto at = std::search(jpeg.begin(), jpeg.end(), sig.begin(), sig.end());
  ASSERT_NE(at, jpeg.end());
  // The APP1 length is the two big-endian bytes before the signature and counts those two bytes
  // and the 6-byte signature. What remains is the TIFF data.
  const std::size_t len = (std::size_t(at[-2]) << 8 | at[-1]) - 2 - 6;
  const B tiff(at + 6, at + 6 + long(len));
  const fs::path dir = mwtest::temp_dir("mrw");
  // TTW is placed between PRD and WBG so the output order can be checked.
  const B file = mrw(cat({blk(name0("PRD"), prd(24)), blk(name0("TTW"), tiff), blk(name0("WBG"), {1, 2, 3, 4})}));
  std::ofstream(dir / "a.mrw", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  // The dump runs over a real file, and the temporary directory is removed before the checks.
  auto d = mwtest::dump(dir / "a.mrw");
  fs::remove_all(dir);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("EXIF\tIFD0\tMake"), "KONICA MINOLTA ");
  EXPECT_EQ(d.value("EXIF\tIFD0\tModel"), "DiMAGE Z3");
  EXPECT_EQ(d.value("MRW\tMinoltaRaw\tImageWidth"), "2048");
  // Tags appear in block order: PRD's, then the EXIF from TTW, then WBG's.
  EXPECT_LT(d.out.find("MinoltaRaw\tBayerPattern"), d.out.find("IFD0\tMake"));
  EXPECT_LT(d.out.find("IFD0\tMake"), d.out.find("MinoltaRaw\tWBScale"));
}
