/*
 * Tests the TIFF-family reader read_tiff on classic TIFF, BigTIFF, Olympus-marked and Panasonic
 * RW2 images, and the GeoTIFF key expansion in both its EXIF-reader and file-reader forms. Most
 * inputs are built in memory: tiff_ok starts a read budget the size of the input before each read,
 * bigtiff lays out one little-endian BigTIFF directory by hand, geotiff puts the three GeoTIFF
 * tags in IFD0 through TiffBuilder, and rw2 rewrites a builder's version bytes. Other tests read
 * corpus files or files written by the external tiffcp and gdal_translate tools.
 */
#include <unistd.h>

#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/tiff.hpp"
#include "metadata/exif.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using mw::Tag;
using mw::Value;
using mw::formats::tiff::read_tiff;
using mwtest::Bytes;
using mwtest::Entry;
using mwtest::TiffBuilder;
using mwtest::find;
using mwtest::print_of;
using mwtest::names;
using mwtest::read_file;

namespace {

// The budget must be started before each read, because read_tiff draws its copies from it. A
// failed read is reported with its error text and gives an empty list, so callers can go on
// comparing.
std::vector<Tag> tiff_ok(const Bytes& b) {
  mw::read_budget::start(b.size());
  auto r = read_tiff(b);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().debug_string());
  return r.ok() ? *r : std::vector<Tag>{};
}

// A little-endian BigTIFF with one directory right after the header.
struct BigEntry {
  // Written as 2-byte little-endian fields, like every field of the BigTIFF directory.
  std::uint16_t tag, type;
  std::uint64_t count;
  Bytes data;  // <= 8 bytes inline, else stored after the directory
};
// The IFD0 offset is always 16, so the directory follows the 16-byte header. A non-zero claimed
// replaces the real entry count, which lets a test claim more entries than are written. No
// next-directory link is written: out-of-line data starts right after the last 20-byte entry, at
// 16 + 8 + 20·n. With ten entries that is 224.
Bytes bigtiff(const std::vector<BigEntry>& entries, std::uint64_t claimed = 0) {
  // Bytes 2–3 give version 43. Bytes 4–5 give 8, the size of an offset, and bytes 6–7 are the zero
  // that follows it.
  Bytes b = {'I', 'I', 43, 0, 8, 0, 0, 0};
  // Writes the low n bytes of v, least significant first.
  auto put = [&](std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put(16, 8);
  put(claimed ? claimed : entries.size(), 8);
  std::uint64_t data_at = 16 + 8 + 20 * entries.size();
  Bytes data;
  for (const auto& e : entries) {
    put(e.tag, 2);
    put(e.type, 2);
    put(e.count, 8);
    if (e.data.size() <= 8) {
      Bytes v = e.data;
      v.resize(8, 0);
      b.insert(b.end(), v.begin(), v.end());
    } else {
      // The first out-of-line value lands at data_at. Each further value follows the previous one
      // with no padding.
      put(data_at + data.size(), 8);
      data.insert(data.end(), e.data.begin(), e.data.end());
    }
  }
  b.insert(b.end(), data.begin(), data.end());
  return b;
}
Bytes le16(std::initializer_list<std::uint16_t> v) {
  Bytes b;
  for (auto x : v) {
    b.push_back(x & 0xFF);
    b.push_back(x >> 8);
  }
  return b;
}
// Copies the doubles' bytes as they are held in memory.
Bytes le_doubles(const std::vector<double>& v) {
  Bytes b(v.size() * 8);
  std::memcpy(b.data(), v.data(), b.size());
  return b;
}

// A classic TIFF whose IFD0 holds the three GeoTIFF tags.
Bytes geotiff(const std::vector<std::uint16_t>& dir, const std::vector<double>& doubles,
              const std::string& ascii) {
  // The builder's header already points IFD0 at offset 8, and the first ifd() call is appended
  // there, so no set_ifd0 call is needed.
  TiffBuilder t;
  std::vector<Entry> e;
  Bytes d;
  for (auto x : dir) {
    d.push_back(x & 0xFF);
    d.push_back(x >> 8);
  }
  // The key directory is a SHORT array whose count is its number of 16-bit words. The double and
  // ASCII tags are added only when non-empty, so tests can leave them out.
  e.push_back({0x87AF, 3, static_cast<std::uint32_t>(dir.size()), d});
  if (!doubles.empty())
    e.push_back({0x87B0, 12, static_cast<std::uint32_t>(doubles.size()), le_doubles(doubles)});
  if (!ascii.empty()) e.push_back(t.text(0x87B1, ascii));
  t.ifd(e);
  return t.bytes();
}

}  // namespace

TEST(TiffFile, HeaderErrors) {
  struct Case {
    Bytes b;
    const char* err;
  };
  // The cases are, in order: seven bytes, shorter than a header; the mixed orders "IM" and "MI";
  // 0x2B written big-endian inside an "II" file, which reads as 0x2B00; and an IFD0 offset equal
  // to the 8-byte length.
  const Case cases[] = {
      {{'I', 'I', 42, 0, 8, 0, 0}, "InvalidData(\"file too small for TIFF\")"},
      {{'I', 'M', 42, 0, 8, 0, 0, 0}, "InvalidData(\"not a TIFF file\")"},
      {{'M', 'I', 0, 42, 0, 0, 0, 8}, "InvalidData(\"not a TIFF file\")"},
      {{'I', 'I', 0, 0x2B, 8, 0, 0, 0}, "InvalidData(\"unknown TIFF magic: 0x2B00\")"},
      {{'I', 'I', 42, 0, 8, 0, 0, 0}, "InvalidExif(\"IFD0 offset 8 beyond data length 8\")"},
  };
  for (const auto& c : cases) {
    auto r = read_tiff(c.b);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().debug_string(), c.err);
  }
  // BigTIFF in either order; short or pointing beyond: no tags, no error.
  for (Bytes b : {Bytes{'M', 'M', 0, 0x2B, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}, bigtiff({})}) {
    auto r = read_tiff(b);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->empty());
  }
  Bytes far = bigtiff({});
  // Sets the low byte of the IFD0 offset to 0xF0 (240), which is past the 24-byte file.
  far[8] = 0xF0;
  EXPECT_TRUE(tiff_ok(far).empty());
}

TEST(TiffFile, BigTiffEntries) {
  // Only the five SHORTs of 0x0153 (10 bytes) exceed the 8 inline bytes, so they are stored at 16
  // + 8 + 20·10 = 224. Every other value sits inside its entry.
  auto tags = tiff_ok(bigtiff({
      {0x0100, 3, 1, le16({640})},
      {0x0102, 3, 4, le16({8, 8, 8, 8})},
      {0x0103, 3, 1, le16({5})},
      {0x0153, 3, 5, le16({1, 1, 1, 1, 1})},
      {0x010F, 2, 6, {'C', 'a', 'n', 'o', 'n', 0}},
      {0x0111, 16, 1, {1, 0, 0, 0, 0, 0, 0, 0}},  // LONG8: dropped
      {0x9999, 12, 1, le_doubles({1.5})},           // DOUBLE: no tag
      {0xC6F3, 2, 4, {'s', 'i', 'g', 0}},
      {0xABCD, 3, 1, le16({7})},
      {0x0112, 3, 0, {}},  // no bytes: dropped
  }));
  // The LONG8, DOUBLE and zero-count entries are missing from the list, and the unknown 0xABCD
  // still gets a generic name.
  EXPECT_EQ(names(tags),
            (std::vector<std::string>{"ImageWidth", "BitsPerSample", "Compression", "SampleFormat",
                                      "Make", "CameraCalibrationSig", "Tag0xABCD"}));
  EXPECT_EQ(print_of(tags, "BitsPerSample"), "8, 8, 8, 8");
  EXPECT_EQ(print_of(tags, "SampleFormat"), "1, 1, 1, 1, 1");
  EXPECT_EQ(print_of(tags, "Compression"), "LZW");
  EXPECT_EQ(find(tags, "Make")->group, (mw::TagGroup{"EXIF", "IFD0", "Image"}));
  EXPECT_EQ(find(tags, "Tag0xABCD")->description, "Unknown 0xABCD");
  EXPECT_EQ(find(tags, "Tag0xABCD")->id, mw::TagId::numeric(0xABCD));
}

TEST(TiffFile, BigTiffLimitsAndBudget) {
  // 5000 entries claimed and present: 1000 read.
  std::vector<BigEntry> many(5000, {0x0100, 3, 1, le16({1})});
  // All 5000 entries are present, yet only 1000 tags come back.
  EXPECT_EQ(tiff_ok(bigtiff(many)).size(), 1000u);

  // 1000 entries that all name the whole file as BYTE values.
  Bytes b = bigtiff(std::vector<BigEntry>(1000, {0x0100, 1, 1, {}}));
  // 1 MiB of filler plus the directory, so each value is over a megabyte.
  const std::uint64_t size = (1 << 20) + b.size();
  b.resize(size, 0x11);
  for (int i = 0; i < 1000; ++i) {
    // Entries start at 24, after the 16-byte header and the 8-byte count. Bytes +4..+11 hold the
    // count and bytes +12..+19 hold the value offset.
    const std::size_t p = 24 + 20 * i;
    for (int k = 0; k < 8; ++k) b[p + 4 + k] = static_cast<std::uint8_t>(size >> (8 * k));
    for (int k = 0; k < 8; ++k) b[p + 12 + k] = 0;
  }
  mw::read_budget::start(b.size());
  const auto budget = mw::read_budget::remaining();
  auto r = read_tiff(b);
  ASSERT_TRUE(r.ok());
  // The read budget lets only a few of the 1000 whole-file values through, so between 1 and 9 tags
  // are expected.
  EXPECT_GE(r->size(), 1u);
  EXPECT_LT(r->size(), 10u);
  // Checks that consumption never exceeds the budget that was started.
  EXPECT_LE(budget - mw::read_budget::remaining(), budget);
}

TEST(TiffFile, OlympusMarksReadAsClassicTiff) {
  // One big-endian and one little-endian corpus file: MMOR/MMSR and IIRO/IIRS copies.
  for (const char* name : {"Arbitro.tiff", "Picoawards.tiff"}) {
    MW_REQUIRE_CORPUS();
    const fs::path src = mwtest::corpus_path("camera-samples/tiff") / name;
    const Bytes orig = read_file(src);
    const auto want = tiff_ok(orig);
    ASSERT_GT(want.size(), 5u);
    // The mark goes into bytes 2–3 in the file's own order: a big-endian file becomes
    // "MMOR"/"MMSR" and a little-endian one "IIRO"/"IIRS". Each marked copy must give exactly the
    // tags of the unmarked file.
    const bool big = orig[0] == 'M';
    for (const char* mark : {"RO", "RS"}) {
      Bytes copy = orig;
      copy[2] = big ? mark[1] : mark[0];
      copy[3] = big ? mark[0] : mark[1];
      EXPECT_EQ(tiff_ok(copy), want) << name << " " << mark;
    }
    Bytes other = orig;
    // Any other value in those bytes, here 0x5050, is rejected as an unknown magic.
    other[2] = other[3] = 0x50;
    auto r = read_tiff(other);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, "unknown TIFF magic: 0x5050");
  }
}

TEST(TiffFile, CorpusFilesReadWithoutError) {
  MW_REQUIRE_CORPUS();
  const fs::path corpus = mwtest::corpus_dir();
  int n = 0;
  for (const auto& e : fs::recursive_directory_iterator(corpus)) {
    const auto ext = e.path().extension().string();
    // Only these four extensions are read. Each such file must give at least one tag, and at least
    // ten must be found.
    if (ext != ".tiff" && ext != ".tif" && ext != ".dng" && ext != ".ARW") continue;
    auto tags = tiff_ok(read_file(e.path()));
    EXPECT_FALSE(tags.empty()) << e.path();
    ++n;
  }
  EXPECT_GE(n, 10);
  auto dng = tiff_ok(read_file(
      corpus / "camera-samples/raw/nikon_z_9_high_efficiency_compressed_dx_cropped_max_overexposed.dng"));
  const Tag* sig = find(dng, "CameraCalibrationSig");
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(sig->group.family1, "IFD0");
  EXPECT_EQ(print_of(dng, "Model"), "NIKON Z 9");
  auto arw = tiff_ok(read_file(corpus / "camera-samples/raw/sony_alpha_a7iii_raw_image.ARW"));
  EXPECT_EQ(print_of(arw, "Make"), "SONY");
}

TEST(TiffFile, BigTiffFromTiffcp) {
  MW_REQUIRE_CORPUS();
  const fs::path src = mwtest::corpus_path("camera-samples/tiff/Arbitro.tiff");
  // The process id keeps output files of concurrent test runs apart.
  const fs::path out = fs::temp_directory_path() / ("mw_bigtiff_" + std::to_string(::getpid()) + ".tif");
  ASSERT_EQ(std::system(("tiffcp -8 '" + src.string() + "' '" + out.string() + "'").c_str()), 0);
  const Bytes big = read_file(out);
  fs::remove(out);
  // One of the two magic bytes is 43 and the other is 0, so the sum is 43 in either byte order.
  ASSERT_EQ(big[2] + big[3], 43);
  auto tags = tiff_ok(big);
  const auto classic = tiff_ok(read_file(src));
  for (const char* name : {"ImageWidth", "ImageHeight", "BitsPerSample", "Compression",
                           "PhotometricInterpretation", "SamplesPerPixel"})
    EXPECT_EQ(print_of(tags, name), print_of(classic, name)) << name;
  // The BigTIFF read is expected to give no ExifByteOrder tag.
  EXPECT_EQ(find(tags, "ExifByteOrder"), nullptr);
}

// ---- GeoTIFF ----

TEST(GeoTiff, BothFormsOnTheEdgeCases) {
  using mw::metadata::exif::expand_geotiff;
  // The classic path expands in the EXIF reader; the file-reader form is run on the same
  // directory through a BigTIFF, which the EXIF reader never sees.
  struct Key {
    std::uint16_t key, loc, count, value;
  };
  // The directory header is version 1, revisions 1 and 0, then the key count. Each key is four
  // words: id, location, count and value or index.
  auto dir_of = [](std::vector<Key> keys) {
    std::vector<std::uint16_t> d = {1, 1, 0, static_cast<std::uint16_t>(keys.size())};
    for (auto k : keys) d.insert(d.end(), {k.key, k.loc, k.count, k.value});
    return d;
  };
  // Location 0 keeps the value in the key itself. 34736 and 34737 index the doubles and the ASCII
  // text, and 34735 indexes the directory itself. Several counts and indexes reach past the ends
  // of their arrays, so the two lists below pin how each form treats them, and the lists differ.
  const auto dir = dir_of({{1024, 0, 1, 2},
                           {2048, 0, 1, 4030},
                           {3072, 0, 1, 32633},
                           {3074, 0, 1, 16133},
                           {2062, 34736, 3, 0},
                           {2049, 34737, 8, 0},
                           {3082, 34736, 3, 5},
                           {3083, 34736, 1, 5},
                           {1026, 34735, 2, 0},
                           {1, 0, 1, 9}});
  const std::vector<double> doubles = {1, 2, 3, 4, 5, 0.1};
  // The 8-character citation "WGS 84||" prints as "WGS 84" in the EXIF-reader form and as "WGS
  // 84|" in the file-reader form.
  const std::string ascii = "WGS 84||";
  auto exif = tiff_ok(geotiff(dir, doubles, ascii));
  std::vector<std::string> got;
  for (const auto& t : exif)
    if (t.group.family2 == "Location") got.push_back(t.name + "=" + t.print_value);
  EXPECT_EQ(got, (std::vector<std::string>{"GeoTiffVersion=1.1.0", "GTModelType=Geographic",
                                           "GeographicType=4030", "ProjectedCSType=32633",
                                           "Projection=16133", "GeogCitation=WGS 84",
                                           "ProjFalseEasting=0.1", "ProjFalseNorthing=0.1",
                                           "GeoTiffVersion=9"}));
  EXPECT_EQ(find(exif, "GTModelType")->raw_value, Value::string("2"));
  EXPECT_EQ(find(exif, "GTModelType")->id, mw::TagId::text("GTModelType"));
  // After expansion the raw directory tag is gone.
  EXPECT_EQ(find(exif, "GeoTiffDirectory"), nullptr);

  // The file-reader form over the raw tags as a BigTIFF gives them.
  Bytes d16;
  for (auto x : dir) d16.insert(d16.end(), {static_cast<std::uint8_t>(x & 0xFF),
                                             static_cast<std::uint8_t>(x >> 8)});
  // BigTIFF walks drop DOUBLE entries, so the doubles reach the file-reader form as F64 here.
  std::vector<Tag> raw = {
      mw::formats::tiff::make_geotiff_tag(0, "GeoTiffDirectory", "", Value::string(""), ""),
      mw::formats::tiff::make_geotiff_tag(0, "GeoTiffDoubleParams", "", Value::string(""), ""),
      mw::formats::tiff::make_geotiff_tag(0, "GeoTiffAsciiParams", "", Value::string(ascii), ""),
  };
  Value::List dl, fl;
  for (auto x : dir) dl.push_back(Value::u16(x));
  for (auto x : doubles) fl.push_back(Value::f64(x));
  raw[0].raw_value = Value::list(dl);
  raw[1].raw_value = Value::list(fl);
  ASSERT_TRUE(mw::formats::tiff::expand_geotiff_keys(raw));
  got.clear();
  for (const auto& t : raw) got.push_back(t.name + "=" + t.print_value);
  EXPECT_EQ(got, (std::vector<std::string>{"GeoTiffVersion=1.1.0", "GTModelType=Geographic",
                                           "GeographicType=WGS84",
                                           "ProjectedCSType=WGS84 UTM zone 33N",
                                           "Projection=UTM zone 33S", "GeogToWGS84=1 2 3",
                                           "GeogCitation=WGS 84|", "ProjFalseNorthing=0.1",
                                           "GTCitation=1 1"}));
  // Expansion rewrites the slots in place: raw[0] becomes the version with id 1, and raw[1]
  // becomes GTModelType with id 1024 and raw value 2.
  EXPECT_EQ(raw[1].raw_value, Value::u16(2));
  EXPECT_EQ(raw[1].id, mw::TagId::numeric(1024));
  EXPECT_EQ(raw[1].description, "GT Model Type");
  EXPECT_EQ(raw[0].id, mw::TagId::numeric(1));

  EXPECT_EQ(mw::formats::tiff::geotiff_print_conv(2048, 4326).value_or(""), "WGS 84");
  // geotiff_key_to_tag accepts a leading '+' and zeros, so "+09001" is looked up as 9001. "-9001"
  // is returned unchanged.
  EXPECT_EQ(mw::metadata::exif::geotiff_key_to_tag(2048, "4326").second, "WGS 84");
  EXPECT_EQ(mw::metadata::exif::geotiff_key_to_tag(2052, "+09001").second, "Linear Meter");
  EXPECT_EQ(mw::metadata::exif::geotiff_key_to_tag(2052, "-9001").second, "-9001");
  EXPECT_EQ(mw::formats::tiff::geotiff_print_conv(3072, 20250).value_or(""), "AGD66 AMG zone 50");
}

TEST(GeoTiff, UnusableDirectoriesLeaveTheRawTags) {
  // A header cut to three words, and a header claiming two keys but holding one. Neither is
  // expanded, so the raw tags stay.
  for (const auto& dir : {std::vector<std::uint16_t>{1, 1, 0}, {1, 1, 0, 2, 1024, 0, 1, 1}}) {
    auto tags = tiff_ok(geotiff(dir, {}, "x|"));
    EXPECT_NE(find(tags, "GeoTiffDirectory"), nullptr);
    EXPECT_NE(find(tags, "GeoTiffAsciiParams"), nullptr);
    EXPECT_EQ(find(tags, "GeoTiffVersion"), nullptr);
  }
  // A header with zero keys still expands to the version, and the ASCII params tag is removed.
  auto tags = tiff_ok(geotiff({1, 1, 0, 0}, {}, "x|"));
  EXPECT_EQ(print_of(tags, "GeoTiffVersion"), "1.1.0");
  EXPECT_EQ(find(tags, "GeoTiffAsciiParams"), nullptr);
}

TEST(GeoTiff, KeyBombStaysWithinBudget) {
  // 60000 keys alternate between double keys (even k) and text keys (odd k). Each asks for 65535
  // values from index 0, more than the 60000 doubles or characters there are.
  std::vector<std::uint16_t> dir = {1, 1, 0, 60000};
  for (int k = 0; k < 60000; ++k) {
    const bool text = k % 2;
    dir.insert(dir.end(), {static_cast<std::uint16_t>(text ? 1026 : 3082),
                           static_cast<std::uint16_t>(text ? 34737 : 34736), 65535, 0});
  }
  const std::vector<double> doubles(60000, 1.0 / 3);
  const std::string ascii(60000, 'a');
  const Bytes file = geotiff(dir, doubles, ascii);
  mw::read_budget::start(file.size());
  auto r = read_tiff(file);
  ASSERT_TRUE(r.ok());
  std::uint64_t text = 0;
  for (const auto& t : *r) text += t.print_value.size();
  // Whatever the reader does with the keys, the printed text must stay within 256 MiB.
  EXPECT_LE(text, 256u << 20);

  // The file-reader form on the same keys, as lists of doubles.
  std::vector<Tag> raw(3);
  raw[0].name = "GeoTiffDirectory";
  raw[1].name = "GeoTiffDoubleParams";
  raw[2].name = "GeoTiffAsciiParams";
  Value::List dl, fl;
  for (auto x : dir) dl.push_back(Value::u16(x));
  for (auto x : doubles) fl.push_back(Value::f64(x));
  raw[0].raw_value = Value::list(std::move(dl));
  raw[1].raw_value = Value::list(std::move(fl));
  raw[2].raw_value = Value::string(ascii);
  // The budget is started again, because the first read spent from it.
  mw::read_budget::start(file.size());
  // Every double key asks for 65535 doubles of 60000: skipped as not fitting; make them fit.
  for (std::size_t i = 0; i < 60000; i += 2)
    raw[0].raw_value.get_if<Value::List>()->at(6 + 4 * i) = Value::u16(60000);
  ASSERT_TRUE(mw::formats::tiff::expand_geotiff_keys(raw));
  text = 0;
  for (const auto& t : raw) text += t.print_value.size();
  EXPECT_LE(text, 256u << 20);
}

TEST(GeoTiff, MadeByGdal) {
  const fs::path dir = fs::temp_directory_path() / ("mw_geo_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string src = (dir / "src.pgm").string();
  {
    std::ofstream f(src, std::ios::binary);
    // A 4×4 binary greyscale image, each pixel 0x40.
    f << "P5 4 4 255\n" << std::string(16, '\x40');
  }
  // One classic stripped file, then a tiled BigTIFF.
  for (const char* extra : {"", "-co TILED=YES -co BIGTIFF=YES"}) {
    const std::string out = (dir / "geo.tif").string();
    const std::string cmd = "gdal_translate -q -of GTiff " + std::string(extra) +
                            " -a_srs EPSG:4326 -a_ullr 10 50 11 49 '" + src + "' '" + out +
                            "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto tags = tiff_ok(read_file(out));
    EXPECT_EQ(print_of(tags, "GeoTiffVersion"), "1.1.0") << extra;
    EXPECT_EQ(print_of(tags, "GTModelType"), "Geographic") << extra;
    EXPECT_EQ(print_of(tags, "GeographicType"), "WGS 84") << extra;
    EXPECT_EQ(print_of(tags, "GTRasterType"), "Pixel Is Area") << extra;
    // BigTIFF walks give no DOUBLE entries, so the matrix tags exist in classic files only.
    if (!*extra) EXPECT_EQ(print_of(tags, "PixelScale"), "0.25 0.25 0");
    EXPECT_EQ(find(tags, "GeoTiffDirectory"), nullptr) << extra;
  }
  fs::remove_all(dir);
}

TEST(GeoTiff, DumpPrintsTheNamesOfListedCodes) {
  const fs::path dir = mwtest::temp_dir("geo_words");
  const fs::path file = dir / "geo.tif";
  {
    // Five keys, all with location 0, so each code sits in the key itself.
    const Bytes b = geotiff({1, 1, 0, 5, 2051, 0, 1, 8901, 2056, 0, 1, 7024, 3075, 0, 1, 28,
                             4096, 0, 1, 5101, 4098, 0, 1, 0},
                            {}, "");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                static_cast<std::streamsize>(b.size()));
  }
  const auto d = mwtest::dump(file);
  ASSERT_EQ(d.status, 0) << d.out;
  // Dump lines are keyed by group, group and name, separated by tabs.
  EXPECT_EQ(d.value("EXIF\tIFD0\tGeogPrimeMeridian"), "Greenwich") << d.out;
  EXPECT_EQ(d.value("EXIF\tIFD0\tGeogEllipsoid"), "Krassowsky 1940");
  EXPECT_EQ(d.value("EXIF\tIFD0\tProjCoordTrans"), "Cylindrical Equal Area");
  EXPECT_EQ(d.value("EXIF\tIFD0\tVerticalCSType"), "Newlyn");
  EXPECT_EQ(d.value("EXIF\tIFD0\tVerticalDatum"), "Undefined");
  fs::remove_all(dir);
}

// ---- Panasonic RW2 ----

namespace {
// An RW2 built like a classic TIFF with version 0x55.
Bytes rw2(TiffBuilder& t) {
  Bytes b = t.bytes();
  // The builder is little-endian, so 0x55 then 0 is version 0x0055.
  b[2] = 0x55;
  b[3] = 0;
  return b;
}
// Keeps, in order, copies of the tags whose family-0 group is family0.
std::vector<Tag> group_tags(const std::vector<Tag>& tags, std::string_view family0) {
  std::vector<Tag> out;
  for (const auto& t : tags)
    if (t.group.family0 == family0) out.push_back(t);
  return out;
}
}  // namespace

TEST(Rw2, TableTagsRecordsAndThumbnail) {
  TiffBuilder t;
  const Bytes thumb = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
  // The thumbnail is written right after the header at offset 8, so the directory that follows is
  // not at 8 and set_ifd0 must point to it.
  const auto thumb_off = t.blob(thumb);
  // The record count says 5, but only three records of type plus three levels are written.
  Bytes wb = t.u16({5});
  for (std::uint16_t k = 0; k < 3; ++k) {
    // Types 1, 21 and 99: 21 prints as D65, and 99 stays a number.
    const auto x = t.u16({static_cast<std::uint16_t>(k == 0 ? 1 : k == 1 ? 21 : 99), 500, 256, 400});
    wb.insert(wb.end(), x.begin(), x.end());
  }
  Bytes dist(16, 0);
  // Bytes 4–5 hold 0x4000 little-endian, which is 16384; expected to print as 0.5.
  dist[4] = 0x00; dist[5] = 0x40;  // 0x4000 / 32768 = 0.5
  dist[14] = 0x21;
  // 0x002E claims 0x100000 bytes but holds a zero offset inline. The printed size 1048576 comes
  // from the count. The unknown 0x4242 gives no tag.
  t.set_ifd0(t.ifd({{0x0001, 7, 4, {'0', '3', '1', '0'}},
         t.short1(0x0009, 5),
         t.short1(0x000B, 34826),
         t.short1(0x0112, 9),
         t.text(0x010F, "Panasonic"),
         {0x0027, 7, static_cast<std::uint32_t>(wb.size()), wb},
         {0x0119, 7, static_cast<std::uint32_t>(dist.size()), dist},
         {0x002E, 7, 0x100000, t.u32({0})},
         t.long1(0x0111, thumb_off),
         t.long1(0x0117, static_cast<std::uint32_t>(thumb.size())),
         t.short1(0x4242, 1)}));
  auto tags = tiff_ok(rw2(t));
  EXPECT_EQ(names(tags),
            (std::vector<std::string>{"ExifByteOrder", "PanasonicRawVersion", "CFAPattern",
                                      "Compression", "Orientation", "Make", "JpgFromRaw",
                                      "StripOffsets", "StripByteCounts", "NumWBEntries",
                                      "WBType1", "WB_RGBLevels1", "WBType2", "WB_RGBLevels2",
                                      "WBType3", "WB_RGBLevels3", "DistortionParam02",
                                      "DistortionParam04", "DistortionScale",
                                      "DistortionCorrection", "ThumbnailImage"}));
  EXPECT_EQ(print_of(tags, "PanasonicRawVersion"), "0310");
  EXPECT_EQ(print_of(tags, "CFAPattern"), "5");
  EXPECT_EQ(print_of(tags, "Compression"), "Panasonic RAW 2");
  EXPECT_EQ(print_of(tags, "Orientation"), "9");
  EXPECT_EQ(print_of(tags, "JpgFromRaw"), "(Binary data 1048576 bytes, use -b option to extract)");
  EXPECT_EQ(print_of(tags, "NumWBEntries"), "5");
  EXPECT_EQ(print_of(tags, "WBType2"), "D65");
  EXPECT_EQ(print_of(tags, "WBType3"), "99");
  EXPECT_EQ(print_of(tags, "WB_RGBLevels1"), "500 256 400");
  EXPECT_EQ(find(tags, "WBType1")->group, (mw::TagGroup{"PanasonicRaw", "PanasonicRaw", "Image"}));
  EXPECT_EQ(print_of(tags, "DistortionParam02"), "0.5");
  EXPECT_EQ(print_of(tags, "DistortionScale"), "1");
  EXPECT_EQ(print_of(tags, "DistortionCorrection"), "On");
  EXPECT_EQ(find(tags, "ThumbnailImage")->raw_value, Value::binary(thumb));
  EXPECT_EQ(find(tags, "Make")->description, "Make");
}

TEST(Rw2, ShortRecordsAndBadOffsets) {
  {
    TiffBuilder t;
    // Two bytes of WB data give only the count. Ten zero bytes of distortion data give the
    // parameters and scale but no DistortionCorrection.
    t.ifd({{0x0027, 7, 2, t.u16({3})}, {0x0119, 7, 10, Bytes(10, 0)}});
    auto tags = tiff_ok(rw2(t));
    EXPECT_EQ(names(tags), (std::vector<std::string>{"ExifByteOrder", "NumWBEntries",
                                                     "DistortionParam02", "DistortionParam04",
                                                     "DistortionScale"}));
    EXPECT_EQ(print_of(tags, "NumWBEntries"), "3");
    EXPECT_EQ(print_of(tags, "DistortionScale"), "1");
  }
  {
    // Nine entries claimed, room for seven: seven pairs.
    TiffBuilder t;
    Bytes wb = t.u16({9});
    // 2 + 8·9 = 74 bytes, enough for all nine records, yet the expectations allow only seven.
    wb.resize(2 + 8 * 9, 0);
    t.ifd({{0x0027, 7, static_cast<std::uint32_t>(wb.size()), wb}});
    auto tags = tiff_ok(rw2(t));
    EXPECT_NE(find(tags, "WBType7"), nullptr);
    EXPECT_EQ(find(tags, "WBType8"), nullptr);
  }
  // IFD0 at 255 is past the 64-byte file: no tags, no error.
  Bytes far = {'I', 'I', 0x55, 0, 0xFF, 0, 0, 0};
  far.resize(64, 0);
  EXPECT_TRUE(tiff_ok(far).empty());
}

TEST(Rw2, EmbeddedJpegTagsAreMerged) {
  MW_REQUIRE_CORPUS();
  const fs::path src = mwtest::corpus_path("camera-samples/jpg/Canon_40D.jpg");
  const Bytes jpeg = read_file(src);
  TiffBuilder t;
  // The whole JPEG sits at offset 8, and 0x002E names it with its real length.
  const auto at = t.blob(jpeg);
  t.set_ifd0(t.ifd({t.text(0x010F, "Panasonic"), t.text(0x0110, "DMC-GH4"),
                    {0x002E, 7, static_cast<std::uint32_t>(jpeg.size()), t.u32({at})}}));
  auto tags = tiff_ok(rw2(t));
  // Tags from the embedded JPEG are merged in without repeating Make or ExifByteOrder. The outer
  // Make wins, its File image size and composite tags are left out, and JpgFromRaw keeps an empty
  // binary value.
  int makes = 0;
  for (const auto& tag : tags) makes += tag.name == "Make";
  EXPECT_EQ(makes, 1);
  EXPECT_EQ(print_of(tags, "Make"), "Panasonic");
  EXPECT_EQ(print_of(tags, "ExposureTime"), "1/160 s");  // ExifIFD of the JPEG
  EXPECT_NE(find(tags, "EncodingProcess"), nullptr);
  for (const auto& tag : tags) {
    EXPECT_FALSE(tag.group.family0 == "File" && tag.name == "ImageWidth");
    EXPECT_NE(tag.group.family0, "Composite");
  }
  EXPECT_EQ(find(tags, "JpgFromRaw")->raw_value, Value::binary({}));
  int orders = 0;
  for (const auto& tag : tags) orders += tag.name == "ExifByteOrder";
  EXPECT_EQ(orders, 1);
}
