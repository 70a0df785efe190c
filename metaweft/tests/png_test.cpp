// The PNG reader: chunk walk, text chunks and keywords, eXIf/XMP hand-off, the late-chunk
// warning, and files written by real encoders.

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/png.hpp"
#include "metadata/exif.hpp"
#include "metadata/xmp.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::bytes;
using mwtest::cat;
using mwtest::be32;
using mwtest::find;
using mwtest::print_of;
using mwtest::temp_dir;
using mwtest::run;
using mwtest::Dump;
using mwtest::dump;

namespace {

const B kSig = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Builds one chunk: the big-endian length of the data alone, then type and data, then zlib's
// CRC-32 of type plus data. An empty IEND is 12 bytes.
B chunk(std::string_view type, const B& data) {
  const B td = cat({bytes(type), data});
  return cat({be32(std::uint32_t(data.size())), td, be32(std::uint32_t(crc32(0, td.data(), uInt(td.size()))))});
}
// Width 3 and height 2, bit depth 8, the given color type, zero compression and filter, and the
// given interlace. These seven fields are why a file with only this header reads as exactly seven
// tags.
B ihdr(std::uint8_t color = 2, std::uint8_t interlace = 0) {
  return chunk("IHDR", cat({be32(3), be32(2), {8, color, 0, 0, interlace}}));
}
// Puts the signature and the chunks together in the order given. It adds no IEND, so tests can end
// the data mid-walk.
B png(std::initializer_list<B> chunks) {
  B out = kSig;
  for (const B& c : chunks) out.insert(out.end(), c.begin(), c.end());
  return out;
}
// A short image-data chunk; the tests use it only to mark where the image data sits relative to
// text chunks.
B idat() { return chunk("IDAT", {0x78, 0x9C, 0x03, 0x00}); }
B iend() { return chunk("IEND", {}); }

// Starts the read budget sized to this file before each read, and returns an empty list on failure
// after recording the error.
std::vector<Tag> read(const B& file) {
  mw::read_budget::start(file.size());
  auto r = mw::formats::png::read_png(file);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}

// A tiny little-endian TIFF block with Make = "Pngcam".
B tiny_tiff() {
  return {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x0F, 0x01, 2, 0, 7, 0, 0, 0, 26, 0, 0, 0, 0, 0, 0, 0,
          'P', 'n', 'g', 'c', 'a', 'm', 0};
}

// A minimal packet whose only property is CreatorTool with the value Tester. Tests compare against
// what the XMP reader gives for it directly.
const std::string kXmp =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
    "xmlns:xmp='http://ns.adobe.com/xap/1.0/'><xmp:CreatorTool>Tester</xmp:CreatorTool>"
    "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";

// Keyword, zero, the compression flag, method 0, language en, zero, an empty translated keyword
// with its zero, then the text. A flag of 1 means the text is zlib data.
B itxt(std::string_view keyword, const B& text, std::uint8_t flag = 0) {
  return chunk("iTXt", cat({bytes(keyword), {0, flag, 0}, bytes("en"), {0}, {0}, text}));
}
// Compresses into a buffer of compressBound size, then shrinks it to the real length.
B zlib(const B& in) {
  uLongf n = compressBound(uLong(in.size()));
  B out(n);
  compress(out.data(), &n, in.data(), uLong(in.size()));
  out.resize(n);
  return out;
}

}  // namespace

TEST(PngReader, SignatureAndShortFiles) {
  // Each of these inputs is rejected, whether empty, a bare prefix, a different signature, or
  // another image format.
  for (const B& bad : {B{}, B{0x89, 'P', 'N', 'G'}, bytes("\x8aMNG\r\n\x1a\nxxxxxxxxxxxxxxxx"),
                       cat({bytes("GIF89a.."), B(20, 0)})}) {
    auto r = mw::formats::png::read_png(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find("not a PNG file"), std::string::npos) << r.error().debug_string();
  }
  // The signature plus fewer than 12 bytes: no chunk, no error.
  EXPECT_TRUE(read(cat({kSig, B(11, 0)})).empty());
  // A chunk needs at least 12 bytes of length, type and CRC, so a signature with less after it
  // reads as success with no tags.
  EXPECT_TRUE(read(kSig).empty());
}

TEST(PngReader, HeaderAndAncillaryChunks) {
  const auto tags = read(png({ihdr(5, 1), chunk("pHYs", cat({be32(2835), be32(2835), {1}})),
                              chunk("sRGB", {2}), chunk("tIME", {0x07, 0xE8, 3, 5, 7, 8, 9}),
                              chunk("bKGD", {0x00, 0xFF, 0x00, 0x80, 0x00, 0x00}), idat(), iend()}));
  // Every tag from these chunks must be in the PNG group with category Image.
  std::vector<std::pair<std::string, std::string>> got;
  for (const Tag& t : tags) {
    got.emplace_back(t.name, t.print_value);
    EXPECT_EQ(t.group, (mw::TagGroup{"PNG", "PNG", "Image"}));
  }
  // Color type 5 prints Unknown and interlace 1 prints Adam7. tIME's year 0x07E8 is 2024, and the
  // six-byte bKGD holds three 16-bit samples, 255, 128 and 0.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"ImageWidth", "3"}, {"ImageHeight", "2"}, {"BitDepth", "8"}, {"ColorType", "Unknown"},
      {"Compression", "Deflate/Inflate"}, {"Filter", "Adaptive"}, {"Interlace", "Adam7 Interlace"},
      {"PixelsPerUnitX", "2835"}, {"PixelsPerUnitY", "2835"}, {"PixelUnits", "meters"},
      {"SRGBRendering", "Saturation"}, {"ModifyDate", "2024:03:05 07:08:09"},
      {"BackgroundColor", "255 128 0"}};
  EXPECT_EQ(got, want);
  // The raw values keep their width: a 32-bit width and an 8-bit depth.
  EXPECT_TRUE(find(tags, "ImageWidth")->raw_value.is<mw::Value::U32>());
  EXPECT_TRUE(find(tags, "BitDepth")->raw_value.is<mw::Value::U8>());

  struct Case { B chunk; std::string name, value; };
  // The bKGD length picks the form: one byte prints as an index and two as a single sample, while
  // none gives no tag. A short pHYs, a 12-byte IHDR or a 6-byte tIME gives no tag, but a 7-byte
  // tIME prints its fields as stored, even out of range.
  const Case cases[] = {
      {chunk("bKGD", {7}), "BackgroundColor", "7"},
      {chunk("bKGD", {0xFF, 0xFF}), "BackgroundColor", "65535"},
      {chunk("bKGD", {}), "BackgroundColor", "<none>"},
      {chunk("pHYs", cat({be32(1), be32(1), {0}})), "PixelUnits", "unknown"},
      {chunk("pHYs", cat({be32(1), be32(1)})), "PixelUnits", "<none>"},
      {chunk("IHDR", B(12, 0)), "ImageWidth", "<none>"},
      {chunk("sRGB", {9}), "SRGBRendering", "Unknown"},
      {chunk("tIME", {0, 5, 13, 40, 99, 0}), "ModifyDate", "<none>"},
      {chunk("tIME", {0, 5, 13, 40, 99, 0, 7}), "ModifyDate", "0005:13:40 99:00:07"},
  };
  // These files have no IHDR, only the chunk under test and IEND.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.value);
    EXPECT_EQ(print_of(read(png({c.chunk, iend()})), c.name), c.value);
  }
}

TEST(PngReader, TruncationAndTypeCase) {
  // A last chunk whose data fits but whose CRC is cut off is not read.
  B cut = png({ihdr(), chunk("tEXt", bytes(std::string("Title\0Cut", 9)))});
  EXPECT_EQ(print_of(read(cut), "Title"), "Cut");
  // Dropping one byte cuts the last chunk's CRC, so that chunk is skipped while the IHDR before it
  // still reads.
  cut.resize(cut.size() - 1);
  EXPECT_EQ(print_of(read(cut), "Title"), "<none>");
  EXPECT_EQ(print_of(read(cut), "ImageWidth"), "3");
  // A length running far past the end ends the walk without harm.
  EXPECT_EQ(read(png({ihdr(), cat({be32(0xFFFFFFF0u), bytes("tEXtTitle")}), B(8, 0)})).size(), 7u);
  // IEND ends the walk: later chunks are not read.
  EXPECT_EQ(print_of(read(png({ihdr(), iend(), chunk("tEXt", bytes(std::string("Title\0x", 7)))})), "Title"), "<none>");
  // Types that differ only in case are other chunks.
  const auto tags = read(png({ihdr(), chunk("idat", {1}), chunk("Text", bytes(std::string("Title\0x", 7))),
                              chunk("tEXt", bytes(std::string("Title\0y", 7)))}));
  // Only the exact tEXt type counts. Text is skipped, and the y comes from the later tEXt. No
  // warning appears, because idat is not IDAT, so the tEXt is not after image data.
  EXPECT_EQ(print_of(tags, "Title"), "y");
  EXPECT_EQ(find(tags, "Warning"), nullptr);
}

TEST(PngReader, TextKeywordsAndEncodings) {
  struct Case { std::string keyword, name; };
  // Known keywords match whatever their case and map to a fixed tag name; any other keyword is
  // used as given.
  const Case cases[] = {{"Software", "Creator"}, {"SOFTWARE", "Creator"}, {"Creation Time", "CreationTime"},
                        {"title", "Title"}, {"Disclaimer", "Disclaimer"}, {"Warning", "Warning"},
                        {"Make", "Make"}, {"my Key", "my Key"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    const auto tags = read(png({ihdr(), chunk("tEXt", cat({bytes(c.keyword), {0}, bytes("v")})), iend()}));
    // Seven header tags plus the one text tag.
    ASSERT_EQ(tags.size(), 8u);
    EXPECT_EQ(tags.back().name, c.name);
    EXPECT_EQ(tags.back().description, c.name);
    EXPECT_EQ(tags.back().print_value, "v");
    EXPECT_EQ(tags.back().group, (mw::TagGroup{"PNG", "PNG-tEXt", "Image"}));
  }
  // tEXt is Latin-1; iTXt is UTF-8 (Latin-1 when invalid); chunks without a separator give nothing.
  const auto tags = read(png({ihdr(), chunk("tEXt", {'A', 0, 0xE9}), itxt("B", bytes("\xC3\xA9")),
                              itxt("C", {0xE9}), chunk("tEXt", bytes("NoZero")), chunk("tEXt", {}),
                              chunk("iTXt", cat({bytes("D"), {0, 0, 0}})), iend()}));
  EXPECT_EQ(print_of(tags, "A"), "\xC3\xA9");
  EXPECT_EQ(print_of(tags, "B"), "\xC3\xA9");
  EXPECT_EQ(print_of(tags, "C"), "\xC3\xA9");
  EXPECT_EQ(print_of(tags, "D"), "<none>");
  // Seven header tags plus A, B and C. A text chunk without a separator, an empty one, and an iTXt
  // that stops after its flags add nothing.
  EXPECT_EQ(tags.size(), 10u);
  // An iTXt with language and translated keyword but empty text gives an empty tag.
  EXPECT_EQ(print_of(read(png({ihdr(), itxt("E", {})})), "E"), "");
}

TEST(PngReader, LateChunkWarning) {
  const B t = chunk("tEXt", bytes(std::string("Comment\0x", 9)));
  // One warning counts all late chunks, adding [xN] when there is more than one.
  const std::string base = "[minor] Text/EXIF chunk(s) found after PNG IDAT (may be ignored by some readers)";
  struct Case { B file; std::string warning; };
  // A text chunk before IDAT raises nothing. After IDAT, tEXt, eXIf and an empty-keyword iTXt each
  // count. In the last case the two whole late tEXt chunks count, but a 50-byte header with no
  // data after it does not.
  const Case cases[] = {
      {png({ihdr(), t, idat(), iend()}), "<none>"},
      {png({ihdr(), idat(), t, iend()}), base},
      {png({ihdr(), idat(), t, chunk("eXIf", {}), itxt("", {}), iend()}), base + " [x3]"},
      // Counted even when the walk ends on a truncated chunk.
      {cat({png({ihdr(), idat(), t, t}), be32(50), bytes("tEXt")}), base + " [x2]"},
  };
  for (const Case& c : cases) {
    const auto tags = read(c.file);
    EXPECT_EQ(print_of(tags, "Warning"), c.warning);
    if (c.warning != "<none>") {
      // The warning comes last and sits in the tool's own group.
      EXPECT_EQ(tags.back().name, "Warning");
      EXPECT_EQ(tags.back().group, (mw::TagGroup{"Metaweft", "Metaweft", "Other"}));
    }
  }
}

TEST(PngReader, ExifAndXmpHandOff) {
  const B tiff = tiny_tiff();
  auto exif = mw::metadata::exif::ExifReader::read(tiff);
  ASSERT_TRUE(exif.ok());
  const auto tags = read(png({ihdr(), chunk("eXIf", tiff), iend()}));
  // The eXIf tags follow the seven header tags and match exactly what the EXIF reader gives for
  // the same block.
  EXPECT_EQ(std::vector<Tag>(tags.begin() + 7, tags.end()), *exif);
  EXPECT_EQ(print_of(tags, "Make"), "Pngcam");
  // With the "Exif\0\0" prefix the block is no TIFF header: no EXIF tags, no error.
  EXPECT_EQ(read(png({ihdr(), chunk("eXIf", cat({bytes(std::string("Exif\0\0", 6)), tiff})), iend()})).size(), 7u);

  auto xmp = mw::metadata::xmp::XmpReader::read(bytes(kXmp));
  ASSERT_TRUE(xmp.ok());
  // The XMP keyword is handled the same in iTXt and in tEXt: both give the XMP reader's tags in
  // place of a text tag.
  const auto via_itxt = read(png({ihdr(), itxt("XML:com.adobe.xmp", bytes(kXmp)), iend()}));
  EXPECT_EQ(std::vector<Tag>(via_itxt.begin() + 7, via_itxt.end()), *xmp);
  const auto via_text = read(png({ihdr(), chunk("tEXt", cat({bytes("XML:com.adobe.xmp"), {0}, bytes(kXmp)})), iend()}));
  EXPECT_EQ(std::vector<Tag>(via_text.begin() + 7, via_text.end()), *xmp);

  // A packet the XMP reader rejects: a text tag from iTXt, nothing from tEXt.
  const B bad = {'<', 'x', 0xFF, 0xFE, '>', 0xC0};
  ASSERT_FALSE(mw::metadata::xmp::XmpReader::read(bad).ok());
  const auto bad_itxt = read(png({ihdr(), itxt("XML:com.adobe.xmp", bad), iend()}));
  // When the XMP reader refuses the packet, iTXt falls back to a plain text tag under the keyword,
  // while tEXt drops it and leaves only the seven header tags.
  ASSERT_EQ(bad_itxt.size(), 8u);
  EXPECT_EQ(bad_itxt.back().name, "XML:com.adobe.xmp");
  EXPECT_EQ(bad_itxt.back().group.family1, "PNG-tEXt");
  EXPECT_EQ(read(png({ihdr(), chunk("tEXt", cat({bytes("XML:com.adobe.xmp"), {0}, bad})), iend()})).size(), 7u);
}

TEST(PngReader, CompressedItxt) {
  const B text = bytes("inflated words");
  EXPECT_EQ(print_of(read(png({ihdr(), itxt("Comment", zlib(text), 1), iend()})), "Comment"), "inflated words");
  // A compressed XMP packet is read as XMP.
  EXPECT_EQ(print_of(read(png({ihdr(), itxt("XML:com.adobe.xmp", zlib(bytes(kXmp)), 1), iend()})), "CreatorTool"),
            "Tester");
  // Damaged, truncated, unknown-method and over-cap streams give nothing.
  B damaged = zlib(text);
  // Flipping a byte inside the deflate data breaks the stream.
  damaged[4] ^= 0xFF;
  B truncated = zlib(text);
  // Losing the last three bytes cuts into the checksum trailer.
  truncated.resize(truncated.size() - 3);
  // 16 MiB plus one byte inflated is one byte over the cap; the at_cap case just below it, at
  // 16,777,216 bytes, is still read.
  const B huge = zlib(B((16u << 20) + 1, 'a'));
  // Compression method 1 instead of 0 is unknown, so nothing is inflated.
  const B method1 = chunk("iTXt", cat({bytes("Comment"), {0, 1, 1}, {0}, {0}, zlib(text)}));
  for (const B& c : {itxt("Comment", damaged, 1), itxt("Comment", truncated, 1), itxt("Comment", huge, 1), method1})
    EXPECT_EQ(print_of(read(png({ihdr(), c, iend()})), "Comment"), "<none>");
  // Exactly at the cap is still read.
  const auto at_cap = read(png({ihdr(), itxt("Comment", zlib(B(16u << 20, 'a')), 1), iend()}));
  EXPECT_EQ(print_of(at_cap, "Comment").size(), std::size_t(16u << 20));
}

// ---------------------------------------------------------------------------------------------
// Real files

namespace {
// A system test-data directory; the tests using it fail, rather than skip, when it is absent.
const fs::path kPngSuite = "/usr/share/libjxl-testdata/external/pngsuite";
}  // namespace

TEST(PngRealFiles, PngSuiteTextAndExif) {
  ASSERT_TRUE(fs::exists(kPngSuite));
  // tEXt in English, iTXt in Japanese: the same six keywords.
  for (const char* name : {"ct1n0g04.png", "ctjn0g04.png"}) {
    SCOPED_TRACE(name);
    // Dump keys are the group names and the tag name joined by tabs.
    const Dump d = dump(kPngSuite / name);
    ASSERT_EQ(d.status, 0);
    for (const char* tag : {"Title", "Author", "Copyright", "Description", "Creator", "Disclaimer"})
      EXPECT_NE(d.value(std::string("PNG\tPNG-tEXt\t") + tag), "<none>") << tag;
  }
  const Dump en = dump(kPngSuite / "ct1n0g04.png");
  EXPECT_EQ(en.value("PNG\tPNG-tEXt\tTitle"), "PngSuite");
  // A line break in the text shows up in the dump as a backslash followed by n.
  EXPECT_EQ(en.value("PNG\tPNG-tEXt\tAuthor"), "Willem A.J. van Schaik\\n(willem@schaik.com)");
  EXPECT_EQ(en.value("PNG\tPNG-tEXt\tCopyright"), "Copyright Willem van Schaik, Singapore 1995-96");
  EXPECT_EQ(en.value("PNG\tPNG-tEXt\tCreator"), "Created on a NeXTstation color using \"pnmtopng\".");
  EXPECT_EQ(en.value("PNG\tPNG-tEXt\tDisclaimer"), "Freeware.");
  EXPECT_EQ(dump(kPngSuite / "ctjn0g04.png").value("PNG\tPNG-tEXt\tDisclaimer"),
            "\u30D5\u30EA\u30FC\u30A6\u30A7\u30A2\u3002");
  const Dump z = dump(kPngSuite / "ctzn0g04.png");
  // The compressed-text file gives two entries in the text group.
  EXPECT_EQ(z.count("PNG\tPNG-tEXt\t"), 2u);
  EXPECT_EQ(z.value("PNG\tPNG-tEXt\tTitle"), "PngSuite");
  EXPECT_NE(z.value("PNG\tPNG-tEXt\tAuthor"), "<none>");
  // This file's eXIf chunk reaches the EXIF reader, giving both IFD0 and ExifIFD tags.
  const Dump e = dump(kPngSuite / "exif2c08.png");
  EXPECT_EQ(e.value("EXIF\tIFD0\tCopyright"), "2017 Willem van Schaik");
  EXPECT_EQ(e.value("EXIF\tExifIFD\tExifVersion"), "02.20");
  // Every image of the set reads without error.
  for (const auto& entry : fs::directory_iterator(kPngSuite))
    if (entry.path().extension() == ".png") EXPECT_EQ(dump(entry.path()).status, 0) << entry.path();
}

TEST(PngRealFiles, GoImageTestData) {
  const fs::path root = "/usr/share/gocode/src/golang.org/x/image";
  ASSERT_TRUE(fs::exists(root));
  std::size_t seen = 0;
  // Walks the Go image package's test data and reads every PNG and WebP file. Each must read
  // without error and report a width in its own group.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (ext != ".png" && ext != ".webp") continue;
    ++seen;
    const Dump d = dump(entry.path());
    EXPECT_EQ(d.status, 0) << entry.path();
    EXPECT_NE(d.value(ext == ".png" ? "PNG\tPNG\tImageWidth" : "RIFF\tWebP\tImageWidth"), "<none>") << entry.path();
  }
  // Needing more than ten files keeps an empty or moved tree from passing.
  EXPECT_GT(seen, 10u);
}

TEST(PngRealFiles, ImageMagickAndPillow) {
  const fs::path d = temp_dir("png");
  MW_REQUIRE_CORPUS();
  const fs::path jpg = mwtest::corpus_path("camera-samples/jpg/Canon_PowerShot_S40.jpg");
  const fs::path im = d / "im.png";
  // ImageMagick's convert carries the JPEG's EXIF into the PNG.
  ASSERT_TRUE(run("convert '" + jpg.string() + "' '" + im.string() + "'"));
  // ImageMagick writes eXIf and its text chunks after the image data.
  const Dump a = dump(im);
  // The camera make, model and capture time must survive the conversion.
  EXPECT_EQ(a.value("EXIF\tIFD0\tMake"), "Canon");
  EXPECT_EQ(a.value("EXIF\tIFD0\tModel"), "Canon PowerShot S40");
  EXPECT_EQ(a.value("EXIF\tExifIFD\tDateTimeOriginal"), "2003:12:14 12:01:44");
  const std::string warning = a.value("Metaweft\tMetaweft\tWarning");
  // A start-of-string match checks the warning text, whatever late-chunk count follows it.
  EXPECT_EQ(warning.rfind("[minor] Text/EXIF chunk(s) found after PNG IDAT (may be ignored by some readers) [x", 0), 0u)
      << warning;

  const fs::path pil = d / "pil.png";
  // Pillow writes the XMP packet as plain iTXt and the repeated Comment as compressed iTXt.
  const std::string script =
      "from PIL import Image\nfrom PIL.PngImagePlugin import PngInfo\n"
      "i = PngInfo()\ni.add_itxt('XML:com.adobe.xmp', \"\"\"" + kXmp + "\"\"\")\n"
      "i.add_itxt('Comment', 'squeezed ' * 30, zip=True)\n"
      "Image.new('RGB', (4, 4)).save('" + pil.string() + "', pnginfo=i)\n";
  std::ofstream(d / "pil.py") << script;
  // Debian's Pillow: the system interpreter, whatever python3 comes first on the PATH.
  ASSERT_TRUE(run("/usr/bin/python3 '" + (d / "pil.py").string() + "'"));
  const Dump b = dump(pil);
  EXPECT_EQ(b.value("XMP\tXMP-xmp\tCreatorTool"), "Tester");
  // A start-of-string match confirms the compressed comment was inflated.
  EXPECT_EQ(b.value("PNG\tPNG-tEXt\tComment").rfind("squeezed squeezed", 0), 0u);
  EXPECT_EQ(b.value("PNG\tPNG\tImageWidth"), "4");
  // Runs only if no ASSERT stopped the test earlier.
  fs::remove_all(d);
}
