// RED R3D: both header layouts and the tagged metadata directory.

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/red.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// Overwrites b.size() bytes of d starting at offset at; std::copy never grows d, so every caller
// sizes the buffer first.
void put(B& d, std::size_t at, const B& b) { std::copy(b.begin(), b.end(), d.begin() + long(at)); }

// A directory entry is a big-endian 16-bit length that counts its own 4-byte head plus the
// payload, then the 16-bit id, then the payload; a 3-byte payload gives a length of 7.
B entry(std::uint16_t id, const B& payload) { return cat({be16(unsigned(payload.size() + 4)), be16(id), payload}); }
// The payload is the string plus a NUL, so text(0x1071, "A") is 6 bytes with a length field of 6.
B text(std::uint16_t id, std::string_view s) { return entry(id, cat({bytes(s), {0}})); }
// Each float goes in as its 32-bit pattern, big-endian, four bytes per value.
B floats(std::initializer_list<float> v) {
  B out;
  for (float f : v) out = cat({out, be32(std::bit_cast<std::uint32_t>(f))});
  return out;
}

// A RED2 header block: 92 bytes of fields (one 24-byte record puts the directory length at
// 92), then the directory, all inside the block.
B red2(const B& dir, std::uint32_t num = 24000, unsigned den = 1001) {
  // The fields sit at fixed offsets in a zeroed buffer; the block size at offset 0 is written
  // last, once the directory is appended.
  B d(92, 0);
  put(d, 4, bytes("RED2"));
  // Bytes 64, 65 and 66 count records of 24, 20 and 16 bytes; both layouts in Red2Header fit a
  // directory-length offset of 68 + 24a + 20b + 16c, so one 24-byte record gives 92.
  d[64] = 1;
  put(d, 76, cat({be32(4096), be32(2160)}));
  // A 16-bit denominator at 86, then a 32-bit numerator at 88; the defaults 24000/1001 print as
  // 23.976.
  put(d, 86, cat({be16(den), be32(num)}));
  d = cat({d, be16(unsigned(dir.size())), dir});
  // The size covers fields and directory together, so the directory lies inside the block.
  put(d, 0, be32(std::uint32_t(d.size())));
  return d;
}

// On failure the error's debug text is reported and an empty list is returned.
std::vector<mw::Tag> read(const B& d) {
  auto r = mw::formats::red::read_r3d(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<mw::Tag>{};
}

}  // namespace

TEST(R3dReader, HeaderChecks) {
  // Declares 9 bytes while only 8 exist, so the block runs past the file.
  B big = cat({be32(9), bytes("RED1")});
  // A size field with a nonzero upper byte is expected to fail as "not an R3D file", not as a size
  // error.
  B high = cat({{0, 1, 0, 8}, bytes("RED1")});
  struct Bad {
    B file;
    const char* error;
  };
  // Each case is matched by a substring of the error text: a magic cut to three letters, a wrong
  // fourth letter, and sizes of 7 (below the 8-byte head) and 9 (past the end).
  const Bad bad[] = {{cat({be32(8), bytes("RED")}), "file too small for R3D"},
                     {cat({be32(8), bytes("REDX")}), "not an R3D file"},
                     {high, "not an R3D file"},
                     {cat({be32(7), bytes("RED2")}), "invalid R3D block size"},
                     {big, "invalid R3D block size"}};
  for (const Bad& b : bad) {
    auto r = mw::formats::red::read_r3d(b.file);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find(b.error), std::string::npos) << b.error;
  }
  // The smallest accepted file is the bare 8-byte RED1 head, which yields only the version tag in
  // the Red/Red/Camera group.
  const auto tags = read(cat({be32(8), bytes("RED1")}));
  EXPECT_EQ(pairs(tags), (Pairs{{"RedcodeVersion", "1"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"Red", "Red", "Camera"}));
  EXPECT_EQ(tags[0].description, "RedcodeVersion");
}

TEST(R3dReader, Red2Header) {
  EXPECT_EQ(pairs(read(red2({}))),
            (Pairs{{"RedcodeVersion", "2"}, {"ImageWidth", "4096"}, {"ImageHeight", "2160"}, {"FrameRate", "23.976"}}));
  // The second argument to pairs drops that many leading pairs, here version, width and height;
  // 25/1 prints without decimals.
  EXPECT_EQ(pairs(read(red2({}, 25, 1)), 3), (Pairs{{"FrameRate", "25"}}));
  // A zero denominator yields no FrameRate tag at all.
  EXPECT_EQ(pairs(read(red2({}, 25, 0)), 3), (Pairs{}));
  // Records 1 x 24, 0 x 20, 2 x 16: the directory length is at 124.
  B d(160, 0);
  put(d, 0, be32(160));
  put(d, 4, bytes("RED2"));
  put(d, 64, {1, 0, 2});
  const B dir = text(0x1071, "EPIC");
  // The directory length goes at the offset the record counts select, and the Model entry is found
  // there after the three header tags.
  put(d, 124, cat({be16(unsigned(dir.size())), dir}));
  EXPECT_EQ(pairs(read(d), 3), (Pairs{{"Model", "EPIC"}}));
}

TEST(R3dReader, Red1HeaderAndSecondBlock) {
  B h(100, 0);
  put(h, 0, be32(100));
  put(h, 4, bytes("RED1"));
  // RED1 holds a 16-bit width at 54, height at 58, and the rate as numerator then denominator at
  // 62, so 30000/1001 prints 29.97.
  put(h, 54, be16(4096));
  put(h, 58, be16(2304));
  put(h, 62, cat({be16(30000), be16(1001)}));
  // The file name at 67 is padded with spaces on both sides; the expected value shows them
  // trimmed.
  put(h, 67, bytes("  A001_C001.R3D "));
  const B dir = cat({text(0x1006, "123"), text(0x101A, "A001")});
  // A second block: 36 zeroed bytes with the directory length at 34, then the directory, then 8
  // filler bytes the length excludes; the block's own size at 0 counts all of them.
  B block(36, 0);
  put(block, 34, be16(unsigned(dir.size())));
  block = cat({block, dir, B(8, 0xEE)});
  put(block, 0, be32(std::uint32_t(block.size())));
  // Header-block tags come first, then the second block's directory entries in their stored order.
  EXPECT_EQ(pairs(read(cat({h, block}))), (Pairs{{"RedcodeVersion", "1"},
                                                  {"ImageWidth", "4096"},
                                                  {"ImageHeight", "2304"},
                                                  {"FrameRate", "29.97"},
                                                  {"OriginalFileName", "A001_C001.R3D"},
                                                  {"SerialNumber", "123"},
                                                  {"ReelNumber", "A001"}}));
  // A block of 69 bytes stops before the frame rate; a second block past the file is skipped.
  B shorter(h.begin(), h.begin() + 69);
  put(shorter, 0, be32(69));
  // Three header tags (version, width, height) plus the second block's two.
  EXPECT_EQ(pairs(read(cat({shorter, block}))).size(), 3u + 2u);
  B past = cat({h, block});
  // Dropping one byte leaves the second block's declared size past the file, so only the header
  // block's five tags come back.
  past.pop_back();
  EXPECT_EQ(pairs(read(past)).size(), 5u);
}

TEST(R3dReader, DirectoryEntries) {
  struct Case {
    B entry;
    Pairs want;
  };
  // Dates and times are cut into fields at fixed character positions whatever the characters are,
  // so "2015_06_12" becomes "2015: 0:6 " and a split inside a multi-byte character gives the bytes
  // shown; FNumber is in tenths, FocusDistance a signed value divided by 1000 and shown in metres,
  // OriginalFrameRate turns negatives into 0 and caps huge values; unknown ids and empty or
  // missing payloads give nothing.
  const Case cases[] = {
      {text(0x1023, "20150612"), {{"DateCreated", "2015:06:12"}}},
      {text(0x1023, "201506"), {{"DateCreated", "2015:06"}}},
      {text(0x1023, "2015"), {{"DateCreated", "2015"}}},
      {text(0x1030, "2015_06_12"), {{"StorageFormatDate", "2015: 0:6 "}}},
      {text(0x1024, "1430"), {{"TimeCreated", "14:30"}}},
      {text(0x1024, "14"), {{"TimeCreated", "14"}}},
      {text(0x1031, "143015"), {{"StorageFormatTime", "14:30:15"}}},
      {text(0x1005, "20150612143015xx"), {{"DateTimeOriginal", "2015:06:12 14:30:15"}}},
      {text(0x1005, "2015\xC3\xA9" "12143015"), {{"DateTimeOriginal", "2015:\xC3\xA9:12 14:30:15"}}},
      {text(0x1005, "201\xC3\xA9" "612143015"), {{"DateTimeOriginal", "201\xC3\x83:\xC2\xA9" "6:12 14:30:15"}}},
      {text(0x1001, "  01:00:00:00 "), {{"StartTimecode", "01:00:00:00"}}},
      {text(0x1002, "unknown"), {}},
      {entry(0x1006, {}), {}},
      {entry(0x406A, be16(56)), {{"FNumber", "5.6"}}},
      {entry(0x406A, be16(40)), {{"FNumber", "4.0"}}},
      {entry(0x406A, {}), {}},
      {entry(0x606C, be32(1500)), {{"FocusDistance", "1.5 m"}}},
      {entry(0x606C, be32(std::uint32_t(-250))), {{"FocusDistance", "-0.25 m"}}},
      {entry(0x2066, floats({23.976f})), {{"OriginalFrameRate", "23.976"}}},
      {entry(0x2066, floats({-5.0f})), {{"OriginalFrameRate", "0"}}},
      {entry(0x2066, floats({1e30f})), {{"OriginalFrameRate", "4294967.5"}}},
      {entry(0x204B, floats({0.5f, 1, 0.25f})), {{"RGBCurves", "0.5 1 0.25"}}},
      {entry(0x200D, floats({5600})), {{"ColorTemperature", "5600"}}},
      {entry(0x4037, cat({be16(0), be16(0), be16(4096), be16(2160)})), {{"CropArea", "0 0 4096 2160"}}},
      {entry(0x403B, be16(800)), {{"ISO", "800"}}},
      {entry(0x406B, be16(50)), {{"FocalLength", "50"}}},
      {entry(0x3000, be32(1)), {}},
  };
  // pairs skips the four tags red2 always yields, leaving only what the entry produced.
  for (const Case& c : cases) EXPECT_EQ(pairs(read(red2(c.entry)), 4), c.want);

  // Length 3 ends the directory; length 4 of type 1 yields nothing and the walk goes on.
  EXPECT_EQ(pairs(read(red2(cat({be16(4), be16(0x1071), text(0x1071, "A"), be16(3), be16(0x1071), text(0x1071, "B")}))), 4),
            (Pairs{{"Model", "A"}}));
  // An entry running past the directory ends it.
  EXPECT_EQ(pairs(read(red2(cat({text(0x1071, "A"), be16(40), be16(0x1071)}))), 4), (Pairs{{"Model", "A"}}));
}

TEST(R3dReader, OnlyTheR3dExtension) {
  // The same bytes under two names: only the .R3D path is expected to be read as R3D.
  const B file = red2(text(0x1071, "DSMC"));
  const fs::path dir = mwtest::temp_dir("r3d");
  for (const char* name : {"a.R3D", "a.mov"})
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  auto r3d = mwtest::dump(dir / "a.R3D");
  auto other = mwtest::dump(dir / "a.mov");
  fs::remove_all(dir);
  EXPECT_EQ(r3d.value("Red\tRed\tModel"), "DSMC");
  // The dump of the .mov copy is expected to hold no Red entries.
  EXPECT_EQ(other.count("Red\t"), 0u);
}
