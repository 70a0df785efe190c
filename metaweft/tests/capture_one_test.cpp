// Capture One EIP: the archive walk, manifest and name rules, the raw image and the settings.

#include <algorithm>
#include <chrono>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "corpus.hpp"
#include "formats/capture_one.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"
#include "zip_builder.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;
using mwtest::pairs;
using Member = mwtest::ZipMember;

namespace {

// Builds a minimal TIFF whose IFD0 holds one text entry, tag 0x0110, carrying `model`. The cases
// below read it back as Model, and read the byte order back as ExifByteOrder, to tell which
// archive member was taken as the raw image.
B tiff(bool big_endian, std::string_view model) {
  mwtest::TiffBuilder tb(big_endian);
  tb.set_ifd0(tb.ifd({tb.text(0x0110, model)}));
  return tb.bytes();
}
// Wraps the `<E .../>` records in an XML declaration and an SL root, giving the settings document
// the reader parses.
B cos(std::string_view records) { return bytes("<?xml version=\"1.0\"?><SL>" + std::string(records) + "</SL>"); }
// RawPath is padded with a space on each side. Manifests built here still resolve to their
// members, so the reader must trim the path before matching it against member names.
B manifest(std::string_view raw, std::string_view settings) {
  return bytes("<Manifest><RawPath> " + std::string(raw) + " </RawPath><SettingsPath>" + std::string(settings) +
               "</SettingsPath></Manifest>");
}

// The budget is started from the input's size before every read, because the reader draws on it;
// the inflation bomb test depends on that limit. Inputs that are not ZIP archives still return ok
// with an empty list, so a failed result here marks a real error.
std::vector<mw::Tag> read(const B& d) {
  mw::read_budget::start(d.size());
  auto r = mw::formats::capture_one::read_eip(d);
  EXPECT_TRUE(r.ok());
  return r.ok() ? *r : std::vector<mw::Tag>{};
}
// Tags after the eight ZIP tags.
Pairs body(const std::vector<Member>& members) { return pairs(read(mwtest::build_zip(members).bytes), 8); }

}  // namespace

// One small member yields exactly the eight ZIP tags and nothing else.
TEST(EipReader, Archive) {
  const B file = mwtest::build_zip({{"a.txt", bytes("x")}}).bytes;
  EXPECT_EQ(read(file).size(), 8u);
  // The last 21 bytes are one short of the 22-byte end record, so no end record can be found.
  EXPECT_TRUE(read(B(file.end() - 21, file.end())).empty());
  EXPECT_TRUE(read(B(100, 'x')).empty());
  B past = file;
  // With no archive comment, size minus 6 is the low byte of the end record's directory offset;
  // 0x7F moves the directory start past where it lies.
  past[past.size() - 6] = 0x7F;  // directory offset
  EXPECT_TRUE(read(past).empty());

  // The end record's window: 65,557 bytes from the end is found, 65,558 is not.
  const auto with_comment = [](std::size_t comment, std::size_t tail) {
    // The comment fills the 16-bit comment length. The tail bytes then push the end record further
    // from the end of the file.
    B z = mwtest::build_zip({{"a.txt", bytes("x")}}, 0xFFFF, std::string(comment, 'c')).bytes;
    z.resize(z.size() + tail, 'c');
    return z;
  };
  // 22-byte end record plus 65,535 comment bytes puts its signature 65,557 bytes from the end, the
  // farthest the search still looks.
  EXPECT_EQ(read(with_comment(65535, 0)).size(), 8u);
  EXPECT_TRUE(read(with_comment(65535, 1)).empty());
  // Two end records: the later one (here: a directory of 45 bytes) decides.
  B two = mwtest::build_zip({{"a.txt", bytes("x")}}).bytes;
  // The last 22 bytes of an archive with no comment are its whole end record.
  B second(two.end() - 22, two.end());
  // Offset 12 of the end record is the low byte of the directory-size field; 45 makes the declared
  // directory disagree with the real one.
  second[12] = 45;
  // The corrupt copy comes last, so the reader must use it and reject the file rather than fall
  // back to the earlier good record.
  EXPECT_TRUE(read(cat({two, second})).empty());

  Member first{"Zzz.bin", bytes("data")};
  // Flag bit 8 and method 7 have to come through as given. Method 7 has no known name, so it
  // prints as Unknown. The CRC prints as eight hex digits.
  first.flags = 8, first.method = 7, first.crc = 0xAB;
  // Only the first eight tags are kept, and those describe the first member, Zzz.bin, not the
  // image behind it.
  Pairs zip = pairs(read(mwtest::build_zip({first, {"a.tif", tiff(false, "M")}}).bytes));
  zip.resize(8);
  EXPECT_EQ(zip,
            (Pairs{{"ZipRequiredVersion", "20"}, {"ZipBitFlag", "0x0008"}, {"ZipCompression", "Unknown"},
                   {"ZipModifyDate", "1980:00:00 00:00:00"}, {"ZipCRC", "0x000000ab"}, {"ZipCompressedSize", "4"},
                   {"ZipUncompressedSize", "4"}, {"ZipFileName", "Zzz.bin"}}));
  const auto tags = read(mwtest::build_zip({{"a.tif", tiff(false, "M")}}).bytes);
  // A zero bit flag prints as plain 0, unlike the 0x0008 form of a set flag.
  EXPECT_EQ(tags[1].print_value, "0");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"ZIP", "ZIP", "Other"}));
  EXPECT_EQ(tags[0].description, "ZipRequiredVersion");
}

TEST(EipReader, MembersChosen) {
  const B settings = cos(R"(<E K="Exposure" V="0.5"/>)");
  struct Case {
    const char* what;
    std::vector<Member> members;
    Pairs want;
  };
  // Each case lists the members and the pairs left after the filter below. `want` lists them in
  // the order the reader emits them.
  const Case cases[] = {
      {"name rules",
       {{"photo.IIQ", tiff(true, "Raw")}, {"Images/photo.iiq", tiff(false, "Folder")},
        {"CaptureOne/Settings/photo.cos", settings}, {"photo.cos", cos(R"(<E K="Top" V="1"/>)")}},
       {{"ExifByteOrder", "Big-endian (Motorola, MM)"}, {"Model", "Raw"}, {"Exposure", "0.5"}}},
      {"manifest2 over manifest10 and manifest",
       {{"manifest.xml", manifest("a.tif", "a.cos")}, {"manifest2.xml", manifest("b.tif", "b.cos")},
        {"manifest10.xml", manifest("c.tif", "c.cos")}, {"manifest_a.xml", manifest("d.tif", "d.cos")},
        {"a.tif", tiff(false, "A")}, {"b.tif", tiff(false, "B")}, {"c.tif", tiff(false, "C")},
        {"d.tif", tiff(false, "D")}, {"b.cos", settings}},
       {{"ExifByteOrder", "Little-endian (Intel, II)"}, {"Model", "B"}, {"Exposure", "0.5"}}},
      {"Manifest.XML alone, deflated",
       {{"Manifest.XML", manifest("x/raw.jpeg", "s.cos"), 8}, {"x/raw.jpeg", tiff(false, "In folder"), 8},
        {"s.cos", settings, 8}},
       {{"ExifByteOrder", "Little-endian (Intel, II)"}, {"Model", "In folder"}, {"Exposure", "0.5"}}},
      {"a .nef raw path: the name rules",
       {{"manifest.xml", manifest("raw.nef", "s.cos")}, {"raw.tif", tiff(false, "Rule")}},
       {{"ExifByteOrder", "Little-endian (Intel, II)"}, {"Model", "Rule"}}},
      {"a raw path in other letter case: no raw image, no fallback",
       {{"manifest.xml", manifest("RAW.tif", "s.cos")}, {"raw.tif", tiff(false, "Rule")}, {"s.cos", settings}},
       {{"Exposure", "0.5"}}},
      {"the last taken member wins, one without data leaves the slot",
       {{"a.tif", tiff(false, "First")}, {"b.tif", tiff(false, "Second")}, {"c.tif", bytes("xx"), 9}},
       {{"ExifByteOrder", "Little-endian (Intel, II)"}, {"Model", "Second"}}},
      {"a raw image the TIFF reader rejects", {{"a.jpg", bytes("MMxx")}}, {{"ExifByteOrder", "Big-endian (Motorola, MM)"}}},
      {"a damaged deflate stream", {{"a.tif", {}, 8, bytes("\xFF\xFF\xFF")}}, {}},
  };
  // The filter drops the ZIP tags and any other tag, so only the choice of members is compared.
  for (const Case& c : cases) {
    Pairs got = body(c.members);
    std::erase_if(got, [](const auto& p) { return p.first != "ExifByteOrder" && p.first != "Model" &&
                                                  p.first != "Exposure" && p.first != "Top"; });
    EXPECT_EQ(got, c.want) << c.what;
  }
  // The member's own ExifByteOrder is not repeated.
  const Pairs all = body({{"a.tif", tiff(true, "M")}});
  // The raw member's TIFF already gives an ExifByteOrder, and the archive reader must not add a
  // second one.
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& p) { return p.first == "ExifByteOrder"; }), 1);
}

TEST(EipReader, SettingsRecords) {
  // A repeated key (Exposure 0.5, then 0.7) keeps its first position but takes the later value. An
  // empty key and a record with no V are dropped. `&amp;lt;` is decoded once, to `&lt;`.
  // ColorCorrections becomes binary. The unterminated last record is still read.
  const B doc = cos(R"(<E K="Exposure" V="0.5"/><E K="Contrast" V="3"/>)"
                    R"(<E K="" V="1"/><E K="NoValue"/><E K="Exposure" V="0.7"/>)"
                    R"(<E K="Name" V="a &amp;lt; b &amp; c"/><E K="ColorCorrections" V="0123456789ab"/>)"
                    R"(<E K="Open" V="x">)");
  const auto tags = read(mwtest::build_zip({{"CaptureOne/Settings/a.cos", doc}}).bytes);
  EXPECT_EQ(pairs(tags, 8), (Pairs{{"Exposure", "0.7"},
                                   {"Contrast", "3"},
                                   {"Name", "a &lt; b & c"},
                                   {"ColorCorrections", "(Binary data 12 bytes, use -b option to extract)"},
                                   {"Open", "x"}}));
  // Index 8 is the first tag after the eight ZIP tags, Exposure.
  EXPECT_EQ(tags[8].group, (mw::TagGroup{"XML", "XML", "Image"}));
  // Index 11 is ColorCorrections (8 + 3). Its raw value keeps the twelve text bytes as binary.
  EXPECT_EQ(tags[11].raw_value, mw::Value::binary(bytes("0123456789ab")));
  // Not UTF-8: no settings tags.
  EXPECT_EQ(read(mwtest::build_zip({{"CaptureOne/a.cos", bytes("<E K=\"A\" V=\"\xFF\"/>")}}).bytes).size(), 8u);

  // Many "<E " without an end: linear, not quadratic.
  std::string open_records;
  // 200,000 unterminated record openings, 600,000 bytes in all. The read must end with only the
  // ZIP tags.
  for (int i = 0; i < 200000; ++i) open_records += "<E ";
  EXPECT_EQ(read(mwtest::build_zip({{"CaptureOne/a.cos", bytes(open_records)}}).bytes).size(), 8u);
}

// A raw member of 1 GiB of zeros: left without data within the read's budget; the settings
// member after it is still read.
TEST(EipReader, InflationBombThroughDump) {
  // The bomb stream goes in as the member's stored data with method 8, so the reader has to
  // inflate it.
  const B bomb = mwtest::space_bomb(1024, 0);
  const B file = mwtest::build_zip({{"photo.iiq", {}, 8, bomb, 0, 0, 0, 0, 0xFFFFFFFF},
                                    {"CaptureOne/Settings/photo.cos", cos(R"(<E K="Rating" V="4"/>)"), 8}})
                     .bytes;
  const fs::path dir = mwtest::temp_dir("eip");
  // The archive is written to disk because dump works on a file path, exercising the whole program
  // rather than the reader alone.
  std::ofstream(dir / "a.eip", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  const auto start = std::chrono::steady_clock::now();
  auto d = mwtest::dump(dir / "a.eip");
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::remove_all(dir);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("XML\tXML\tRating"), "4");
  // The bomb member is still listed first in the ZIP tags even though its data is dropped.
  EXPECT_EQ(d.value("ZIP\tZIP\tZipFileName"), "photo.iiq");
  // A loose bound: inflating the full gigabyte instead of stopping at the budget would show up
  // here.
  EXPECT_LT(seconds, 30.0);
}

// An EIP made by Python's zipfile around a camera-samples TIFF shows that TIFF's EXIF tags.
TEST(EipReader, CorpusTiffThroughDump) {
  // The test is skipped when the sample corpus is not present.
  MW_REQUIRE_CORPUS();
  const fs::path tif = mwtest::corpus_path("camera-samples/tiff/Arbitro.tiff");
  const fs::path dir = mwtest::temp_dir("eip_corpus");
  std::ofstream(dir / "s.cos") << R"(<?xml version="1.0"?><SL><E K="Rating" V="5"/></SL>)";
  // Python's zipfile writes manifest.xml first and deflates every member. The manifest points at
  // the TIFF and at the settings file placed under CaptureOne/.
  const std::string script =
      "import sys, zipfile\n"
      "d = sys.argv[1]\n"
      "with zipfile.ZipFile(d + '/a.eip', 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    z.writestr('manifest.xml', '<M><RawPath>Arbitro.tiff</RawPath><SettingsPath>CaptureOne/s.cos</SettingsPath></M>')\n"
      "    z.write(sys.argv[2], 'Arbitro.tiff')\n"
      "    z.write(d + '/s.cos', 'CaptureOne/s.cos')\n";
  std::ofstream(dir / "make.py") << script;
  // The archive is built by an outside tool, so the reader is checked against real zipfile output,
  // not only the test builder. If the script fails, the test stops here.
  ASSERT_TRUE(mwtest::run("/usr/bin/python3 '" + (dir / "make.py").string() + "' '" + dir.string() + "' '" + tif.string() + "'"));
  auto eip = mwtest::dump(dir / "a.eip");
  auto alone = mwtest::dump(tif);
  fs::remove_all(dir);
  EXPECT_EQ(eip.status, 0);
  // manifest.xml is written first, so it is the member the ZIP tags describe.
  EXPECT_EQ(eip.value("ZIP\tZIP\tZipFileName"), "manifest.xml");
  EXPECT_EQ(eip.count("File\tFile\tExifByteOrder"), 1u);
  EXPECT_EQ(eip.value("XML\tXML\tRating"), "5");
  std::size_t exif = 0;
  std::istringstream lines(alone.out);
  for (std::string line; std::getline(lines, line);) {
    // Only EXIF lines of the standalone TIFF dump are compared, and ExifByteOrder is skipped
    // because the archive reports it once under File.
    if (line.rfind("EXIF\t", 0) != 0 || line.find("\tExifByteOrder\t") != std::string::npos) continue;
    ++exif;
    // The line is matched with its newline, so a longer line that merely starts the same does not
    // count.
    EXPECT_NE(eip.out.find(line + "\n"), std::string::npos) << line;
  }
  // Requires enough EXIF lines that the comparison loop cannot pass while comparing almost
  // nothing.
  EXPECT_GT(exif, 5u);
}
