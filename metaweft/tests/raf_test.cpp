// Fujifilm RAF: header fields, the JPEG preview and the CFA header records.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "corpus.hpp"
#include "formats/raf.hpp"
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

// Builds a synthetic RAF image in memory. The big-endian fields sit at fixed offsets: model at 28,
// version at 60, compression at 108, preview offset and length at 84 and 88, and CFA offset and
// length at 92 and 96. The preview bytes and then the CFA block follow the header area.
struct Raf {
  std::string model = "X-T1";
  std::string version = "0100";
  B compression = {0, 0, 0, 2};
  B preview;
  B cfa;  // record count and records
  // Size of the zero-filled header area; the preview starts right after it. At 100 the area ends
  // before offset 108, so no compression field is written.
  std::size_t header = 120;
  // When false, the preview bytes are still appended but its offset and length fields stay zero.
  bool preview_pointer = true;

  B build() const {
    B d = bytes("FUJIFILMCCD-RAW ");
    d.resize(header, 0);
    // A 32-byte model fills 28..59 exactly and leaves no NUL before the version at 60.
    std::copy(model.begin(), model.end(), d.begin() + 28);
    std::copy(version.begin(), version.end(), d.begin() + 60);
    if (header >= 112) std::copy(compression.begin(), compression.end(), d.begin() + 108);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
      const B b = be32(v);
      std::copy(b.begin(), b.end(), d.begin() + at);
    };
    // The offset is taken before the preview is appended, so with the default header a 30-byte
    // preview gets offset 120 and length 30.
    if (!preview.empty() && preview_pointer) put32(84, std::uint32_t(d.size())), put32(88, std::uint32_t(preview.size()));
    d.insert(d.end(), preview.begin(), preview.end());
    // Computed after the preview is appended; in the example above the CFA block starts at 150.
    if (!cfa.empty()) put32(92, std::uint32_t(d.size())), put32(96, std::uint32_t(cfa.size()));
    d.insert(d.end(), cfa.begin(), cfa.end());
    return d;
  }
};

// The length field counts data bytes, not 16-bit values: rec(0x100, u16s({4182, 6384})) carries
// length 4.
B rec(std::uint16_t id, const B& data) { return cat({be16(id), be16(unsigned(data.size())), data}); }
// The count is written as given and need not match the records that follow, which lets tests
// declare more or fewer records than exist.
B cfa(std::uint32_t count, const B& records) { return cat({be32(count), records}); }
B u16s(std::initializer_list<unsigned> v) {
  B out;
  for (unsigned x : v) out = cat({out, be16(x)});
  return out;
}

B exif_jpeg(std::string_view make, std::string_view model) {
  return cat({{0xFF, 0xD8}, mwtest::exif_segment(make, model, false), {0xFF, 0xD9}});
}

// Starts the read budget at the file size before every read. On failure it logs the error and
// returns no tags, so the later comparisons fail rather than index an error result.
std::vector<Tag> read(const B& d) {
  mw::read_budget::start(d.size());
  auto r = mw::formats::raf::read_raf(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}
// The tags after the header's RAFVersion, Model and RAFCompression.
Pairs cfa_pairs(const B& records, std::uint32_t count) {
  Raf r;
  r.cfa = cfa(count, records);
  // The default 120-byte header yields exactly the three header tags that are skipped here.
  return pairs(read(r.build()), 3);
}

}  // namespace

TEST(RafReader, Header) {
  B short_file = Raf{}.build();
  // A 99-byte file is rejected, while the 100-byte header below is accepted.
  short_file.resize(99);
  auto bad = mw::formats::raf::read_raf(short_file);
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().debug_string().find("not a Fujifilm RAF file"), std::string::npos);
  B wrong = Raf{}.build();
  // Changes one byte inside the magic, which is enough for rejection.
  wrong[9] = 'X';
  EXPECT_FALSE(mw::formats::raf::read_raf(wrong).ok());

  Raf exact;
  exact.header = 100;
  EXPECT_EQ(pairs(read(exact.build())), (Pairs{{"RAFVersion", "0100"}, {"Model", "X-T1"}}));
  const auto tags = read(exact.build());
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"RAF", "RAF", "Camera"}));

  Raf nul;
  // The NUL version is reported verbatim and the unterminated 32-byte model is read in full. No
  // RAFCompression tag is expected for this compression value.
  nul.version = std::string(4, '\0');
  nul.model = std::string(32, 'M');
  nul.compression = {1, 0, 0, 0};
  EXPECT_EQ(pairs(read(nul.build())), (Pairs{{"RAFVersion", std::string(4, '\0')}, {"Model", std::string(32, 'M')}}));
  // With an empty model the Model tag disappears, and RAFCompression is still absent.
  nul.model = "";
  EXPECT_EQ(mwtest::names(read(nul.build())), (std::vector<std::string>{"RAFVersion"}));

  // Code 2 prints Lossless and 0 prints Uncompressed. Both 1 and 7 print Unknown.
  for (auto [code, text] : {std::pair<B, const char*>{{0, 0, 0, 2}, "Lossless"}, {{0, 0, 0, 1}, "Unknown"},
                            {{0, 0, 0, 7}, "Unknown"}, {{0, 0, 0, 0}, "Uncompressed"}}) {
    Raf r;
    r.compression = code;
    EXPECT_EQ(mwtest::print_of(read(r.build()), "RAFCompression"), text);
  }
}

TEST(RafReader, Preview) {
  const B jpeg = exif_jpeg("FUJIFILM", "X-T1");
  Raf r;
  r.preview = jpeg;
  auto tags = read(r.build());
  ASSERT_EQ(tags.size(), 4u + 3u);  // header, preview, then the JPEG's byte order, Make and Model
  EXPECT_EQ(tags[3].name, "PreviewImage");
  EXPECT_EQ(tags[3].group, (mw::TagGroup{"RAF", "RAF", "Preview"}));
  EXPECT_EQ(tags[3].print_value, "(Binary data " + std::to_string(jpeg.size()) + " bytes)");
  EXPECT_EQ(*tags[3].raw_value.get_if<mw::Value::Binary>(), mw::Value::Binary{jpeg});
  EXPECT_EQ(mwtest::print_of(tags, "Make"), "FUJIFILM");
  // tags[4] is the embedded JPEG's byte order and tags[5] is its Make, which belongs to the EXIF
  // group.
  EXPECT_EQ(tags[5].group.family0, "EXIF");

  // Bytes that are not a JPEG still give PreviewImage but add no EXIF tags.
  r.preview = bytes("not a jpeg");
  EXPECT_EQ(mwtest::names(read(r.build())),
            (std::vector<std::string>{"RAFVersion", "Model", "RAFCompression", "PreviewImage"}));
  r.preview = {0xFF, 0xD8, 0xFF, 0x00, 0x13};  // damaged: the preview stays, the JPEG gives what it can
  EXPECT_EQ(mwtest::names(read(r.build()))[3], "PreviewImage");

  r.preview = jpeg;
  r.preview_pointer = false;  // offset and length 0
  EXPECT_EQ(read(r.build()).size(), 3u);
  r.preview_pointer = true;
  B past = r.build();
  // With the last byte cut, the preview runs past the file end and PreviewImage is dropped
  // entirely, not clipped.
  past.resize(past.size() - 1);
  EXPECT_EQ(read(past).size(), 3u);
}

TEST(RafReader, CfaRecords) {
  struct Case {
    const char* what;
    B records;
    std::uint32_t count;
    Pairs want;
  };
  const B wb = u16s({302, 302, 495, 700});
  // Record 0x100 stores height then width and prints width x height. Record 0x121 is printed
  // swapped as well, and when the first 0x130 byte has its top bit set (0x80) the width is halved
  // and the height doubled: 3000 x 2000 becomes 1500x4000, even though 0x130 comes after 0x121.
  // FujiLayout prints at most four bytes. For the exposures, six records give three
  // RelativeExposure tags and one RawExposureBias. The 0x9650 pair {0xFFFF, 3} prints -0.3, so its
  // numerator is read as signed.
  const Case cases[] = {
      {"sizes", cat({rec(0x100, u16s({4182, 6384})), rec(0x110, u16s({12, 34})), rec(0x111, u16s({4000, 6000}))}), 3,
       {{"RawImageFullSize", "6384x4182"}, {"RawImageCropTopLeft", "12 34"}, {"RawImageCroppedSize", "6000x4000"}}},
      {"layout flag after 0x121", cat({rec(0x121, u16s({2000, 3000})), rec(0x130, {0x80, 1})}), 2,
       {{"RawImageSize", "1500x4000"}, {"FujiLayout", "128 1"}}},
      {"flag clear", cat({rec(0x121, u16s({2000, 3000})), rec(0x130, {0x7F})}), 2,
       {{"RawImageSize", "3000x2000"}, {"FujiLayout", "127"}}},
      {"FujiLayout n = 0 and 6", cat({rec(0x130, {}), rec(0x130, {1, 2, 3, 4, 5, 6})}), 2,
       {{"FujiLayout", ""}, {"FujiLayout", "1 2 3 4"}}},
      {"white balance, a 6-byte record skipped", cat({rec(0x2000, B(6, 1)), rec(0x2311, wb), rec(0x2FF0, wb)}), 3,
       {{"WB_GRGBLevelsLivingRoomWarmWhiteFluor", "302 302 495 700"}, {"WB_GRGBLevels", "302 302 495 700"}}},
      {"exposures", cat({rec(0x9200, u16s({5, 5})), rec(0x9200, u16s({0, 3})), rec(0x9200, u16s({0xFFFF, 2})),
                         rec(0x9200, u16s({8, 5})), rec(0x9650, u16s({0xFFFF, 3})), rec(0x9650, u16s({1, 0}))}),
       6, {{"RelativeExposure", "0"}, {"RelativeExposure", "0"}, {"RelativeExposure", "+0.7"},
           {"RawExposureBias", "-0.3"}}},
      {"unknown ids count", cat({rec(0x1234, {}), rec(0x100, u16s({1, 2}))}), 1, {}},
      {"count past the records", rec(0x100, u16s({1, 2})), 9, {{"RawImageFullSize", "2x1"}}},
      {"record past the block", cat({rec(0x100, u16s({1, 2})), be16(0x110), be16(8), u16s({1})}), 2,
       {{"RawImageFullSize", "2x1"}}},
      {"count 0", rec(0x100, u16s({1, 2})), 0, {}},
  };
  // The last cases concern the count. An unknown id still uses up a counted record, so with count
  // 1 the 0x100 record is never read. A count of 9 stops at the end of the block. A record whose
  // length runs past the block is dropped, and count 0 reads nothing.
  for (const Case& c : cases) EXPECT_EQ(cfa_pairs(c.records, c.count), c.want) << c.what;

  B many;
  for (int i = 0; i < 257; ++i) many = cat({many, rec(0x2000, wb)});
  // 256 counted records all produce tags, but a count of 257 produces none at all.
  EXPECT_EQ(cfa_pairs(many, 256).size(), 256u);
  EXPECT_TRUE(cfa_pairs(many, 257).empty());

  Raf r;
  r.cfa = cfa(1, rec(0x9650, u16s({1, 3})));
  const auto tags = read(r.build());
  // 0x9650 {1, 3} keeps the exact quotient as f64 and prints it signed with one decimal.
  EXPECT_EQ(tags.back().raw_value, mw::Value::f64(1.0 / 3));
  EXPECT_EQ(tags.back().print_value, "+0.3");
}

TEST(RafReader, CameraJpegThroughDump) {
  MW_REQUIRE_CORPUS();
  Raf r;
  r.model = "FinePix E500";
  // A real camera JPEG is used so that its maker notes are also decoded through the preview.
  r.preview = mwtest::read_file(mwtest::corpus_path("camera-samples/jpg/Fujifilm_FinePix_E500.jpg"));
  r.cfa = cfa(1, rec(0x100, u16s({1944, 2592})));
  const B file = r.build();
  const fs::path dir = mwtest::temp_dir("raf");
  // The file is written to disk because dump takes a path. Its output keys are family 0, family 1
  // and tag name separated by tabs.
  std::ofstream(dir / "a.raf", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  auto d = mwtest::dump(dir / "a.raf");
  fs::remove_all(dir);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("RAF\tRAF\tModel"), "FinePix E500");
  EXPECT_EQ(d.value("EXIF\tIFD0\tMake"), "FUJIFILM");
  // The maker-note Quality string keeps its trailing spaces.
  EXPECT_EQ(d.value("MakerNotes\tFujifilm\tQuality"), "FINE   ");
  // Tags come out in file order: the preview, then the embedded JPEG's EXIF, then the CFA records.
  EXPECT_LT(d.out.find("RAF\tRAF\tPreviewImage"), d.out.find("EXIF\tIFD0\tMake"));
  EXPECT_LT(d.out.find("EXIF\tIFD0\tMake"), d.out.find("RAF\tRAF\tRawImageFullSize"));
}
