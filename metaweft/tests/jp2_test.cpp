// JPEG 2000, JPEG XL and JPEG XR readers: box walk, codestream headers, compressed boxes and
// real encoder output.
#include <gtest/gtest.h>

#include "corpus.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;
using mwtest::Bytes;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using Pairs = mwtest::Pairs;

namespace {

// The 32-bit big-endian size includes the 8-byte header.
Bytes box(std::string_view type, const Bytes& body) { return cat({be32(std::uint32_t(8 + body.size())), bytes(type), body}); }
const Bytes kJp2Sig = box("jP  ", {0x0D, 0x0A, 0x87, 0x0A});
const Bytes kJxlSig = box("JXL ", {0x0D, 0x0A, 0x87, 0x0A});

// A failed read becomes one ("error", text) pair, so failures compare as data. Tags in the File
// and Composite groups are dropped, leaving only what the container reader produced.
Pairs pairs_of(const metaweft::Result<std::vector<metaweft::Tag>>& r) {
  if (!r) return {{"error", r.error().text}};
  Pairs out;
  for (const auto& t : *r)
    if (t.group.family0 != "File" && t.group.family0 != "Composite") out.emplace_back(t.name, t.print_value);
  return out;
}
// A whole file read as the engine reads it (the kind detected from the bytes and the name).
Pairs read(const Bytes& b, const char* name) {
  metaweft::Metaweft h;
  // Repeated tags are kept, so count() can check that a value is reported only once.
  h.keep_duplicates = true;
  return pairs_of(h.extract_info_from_bytes(b, name));
}
// The reader of one kind alone.
Pairs read(const Bytes& b, metaweft::FileType kind) {
  metaweft::Metaweft h;
  h.keep_duplicates = true;
  return pairs_of(h.process_file(kind, b));
}
constexpr auto kJp2 = metaweft::FileType::Jp2;
constexpr auto kJxl = metaweft::FileType::Jxl;
std::size_t count(const Pairs& p, std::string_view name) {
  return std::size_t(std::count_if(p.begin(), p.end(), [&](const auto& x) { return x.first == name; }));
}
std::string value(const Pairs& p, std::string_view name) {
  for (const auto& [n, v] : p)
    if (n == name) return v;
  return "<none>";
}

// Box readers are fed one box each. ihdr needs 14 bytes, and its bits byte is printed as value + 1
// (7 becomes 8 bits). Only whole 4-byte compatible brands are listed, and a zero entry is skipped.
TEST(Jp2Reader, BoxTags) {
  const Bytes ihdr14 = cat({be32(77), be32(123), be16(3), Bytes{0x07, 7, 0, 0}});
  const Bytes icc = mwtest::read_file("/usr/share/color/icc/ghostscript/ps_rgb.icc");
  struct Case {
    const char* what;
    Bytes file;
    Pairs want;
  };
  const Case cases[] = {
      {"walk from 12 after the signature", cat({kJp2Sig, box("ftyp", cat({bytes("jp2 "), be32(0), bytes("jp2 ")}))}),
       {{"MajorBrand", "JPEG 2000 Image (.JP2)"}, {"MinorVersion", "0.0.0"}, {"CompatibleBrands", "jp2 "}}},
      {"walk from 0 without it", cat({box("ftyp", cat({bytes("abcd"), be16(0x1A), Bytes{2, 0xF}, bytes("jpx "), Bytes{0, 0, 0, 0}, bytes("jp")}))}),
       {{"MajorBrand", "abcd"}, {"MinorVersion", "1a.2.f"}, {"CompatibleBrands", "jpx "}}},
      {"jp2 with another fourth byte is an unknown brand", cat({kJp2Sig, box("ftyp", bytes("jp2x"))}), {{"MajorBrand", "jp2x"}}},
      {"ihdr of 13 bytes: nothing", cat({kJp2Sig, box("jp2h", box("ihdr", Bytes(ihdr14.begin(), ihdr14.end() - 1)))}), {}},
      {"ihdr of 14 bytes", cat({kJp2Sig, box("jp2h", box("ihdr", ihdr14))}),
       {{"ImageHeight", "77"}, {"ImageWidth", "123"}, {"NumberOfComponents", "3"}, {"BitsPerComponent", "8 Bits, Unsigned"},
        {"Compression", "JPEG 2000"}}},
      {"colr 1, sRGB", cat({kJp2Sig, box("colr", cat({Bytes{1, 0xFF, 1}, be32(16)}))}),
       {{"ColorSpecMethod", "Enumerated"}, {"ColorSpecPrecedence", "-1"}, {"ColorSpecApproximation", "Accurate"}, {"ColorSpace", "sRGB"}}},
      {"colr 2 with 3 bytes: no profile", cat({kJp2Sig, box("colr", Bytes{2, 0, 9})}),
       {{"ColorSpecMethod", "Restricted ICC"}, {"ColorSpecPrecedence", "0"}, {"ColorSpecApproximation", "9"}}},
      {"resc: VD 0 gives no Y, halves go to even", cat({kJp2Sig, box("res ", box("resc", cat({be16(72), be16(0), be16(5), be16(2), Bytes{0, 0}})))}),
       {{"XResolution", "2"}}},
      {"resd 72/1 at 10^1", cat({kJp2Sig, box("resd", cat({be16(72), be16(1), be16(1), be16(1), Bytes{1, 0}}))}),
       {{"YResolution", "720"}, {"XResolution", "1"}}},
      {"uuid of 16 bytes skipped", cat({kJp2Sig, box("uuid", Bytes(16, 0xBE))}), {}},
      {"a box past the end stops the level", cat({kJp2Sig, box("jp2h", cat({box("ihdr", ihdr14), be32(99), bytes("colr")})), box("ftyp", bytes("jpm "))}),
       {{"ImageHeight", "77"}, {"ImageWidth", "123"}, {"NumberOfComponents", "3"}, {"BitsPerComponent", "8 Bits, Unsigned"},
        {"Compression", "JPEG 2000"}, {"MajorBrand", "JPEG 2000 Compound Image (.JPM)"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.file, kJp2), c.want) << c.what;

  // The ICC profile is read from a system path and the case is skipped when that file is absent.
  if (!icc.empty()) {
    const auto tags = read(cat({kJp2Sig, box("colr", cat({Bytes{3, 0, 0}, icc}))}), "x.jp2");
    EXPECT_EQ(value(tags, "ColorSpecMethod"), "Any ICC");
    EXPECT_GT(tags.size(), 3u);  // the profile's own tags follow
  }
  const std::string packet = "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                             "<rdf:Description xmlns:dc='http://purl.org/dc/elements/1.1/' dc:format='image/jp2'/></rdf:RDF></x:xmpmeta>";
  // A uuid box with this 16-byte id carries an XMP packet. The same packet in an "xml " box must
  // give the same Format.
  const Bytes xmp_uuid{0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9, 0x42, 0xE8, 0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC};
  EXPECT_EQ(value(read(cat({kJp2Sig, box("uuid", cat({xmp_uuid, bytes(packet)}))}), "x.jp2"), "Format"), "image/jp2");
  EXPECT_EQ(value(read(cat({kJp2Sig, box("xml ", bytes(packet))}), "x.jp2"), "Format"), "image/jp2");
  EXPECT_EQ(read(Bytes(11, 0), kJp2), (Pairs{{"error", "file too small for JP2"}}));
}

TEST(JxlReader, SizeHeaders) {
  auto bare = [](Bytes head) {
    // The 0xFF 0x0A codestream signature plus the header padded to 14 gives a 16-byte file; 13
    // bytes is too short to yield any size.
    head.resize(14, 0);
    return cat({Bytes{0xFF, 0x0A}, head});
  };
  struct Case {
    const char* what;
    Bytes file;
    Pairs want;
  };
  const Case cases[] = {
      {"small, height 64, ratio 7", bare({0xCF, 0x01}), {{"ImageWidth", "128"}, {"ImageHeight", "64"}}},
      {"small, height 64, ratio 1", bare({0x4F, 0x00}), {{"ImageWidth", "64"}, {"ImageHeight", "64"}}},
      {"selector 1 with 8191", bare({0xFA, 0xFF, 0x00}), {{"ImageWidth", "1"}, {"ImageHeight", "8192"}}},
      {"13 bytes: nothing", Bytes{0xFF, 0x0A, 0xCF, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.file, kJxl), c.want) << c.what;
  EXPECT_EQ(read(bytes("GIF89a......"), kJxl), (Pairs{{"error", "not a JXL file"}}));
}

// Changed: the size header is read once, from the start of the codestream; a later "jxlp"
// part is never read as if it began one.
TEST(JxlReader, CodestreamSplitIntoParts) {
  const Bytes head{0xFF, 0x0A, 0xCF, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Each jxlp box starts with a 4-byte index, and the last has its high bit set. Only the first
  // part begins the codestream, so the complete header in the third part must not add a second
  // size.
  const Bytes file = cat({kJxlSig, box("jxlp", cat({be32(0), Bytes(head.begin(), head.begin() + 6)})),
                          box("jxlp", cat({be32(1), Bytes(head.begin() + 6, head.end())})),
                          box("jxlp", cat({be32(0x80000002), head}))});
  EXPECT_EQ(read(file, kJxl), (Pairs{{"ImageWidth", "128"}, {"ImageHeight", "64"}}));
}

// Writes the raw bytes to a temporary directory, runs the brotli command-line tool and returns its
// output. It returns empty bytes if the tool fails, and always removes the directory.
Bytes brotli(const std::string& name, const Bytes& raw) {
  const fs::path dir = mwtest::temp_dir("jp2");
  {
    std::ofstream f(dir / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(raw.data()), std::streamsize(raw.size()));
  }
  const bool ok = mwtest::run("brotli -f -o '" + (dir / (name + ".br")).string() + "' '" + (dir / name).string() + "'");
  const Bytes out = ok ? mwtest::read_file(dir / (name + ".br")) : Bytes{};
  fs::remove_all(dir);
  return out;
}

TEST(JxlReader, CompressedBoxes) {
  const std::string packet = "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                             "<rdf:Description xmlns:dc='http://purl.org/dc/elements/1.1/' dc:format='image/jxl'/></rdf:RDF></x:xmpmeta>";
  const Bytes xml = brotli("x.xml", bytes(packet));
  ASSERT_FALSE(xml.empty()) << "brotli tool missing";
  // The Exif payload starts with a 4-byte offset of 0, followed by a big-endian TIFF whose one
  // entry is Make "Can".
  const Bytes exif = brotli("e.bin", cat({be32(0), bytes(std::string("MM\0*\0\0\0\x08\0\x01\x01\x0F\0\x02\0\0\0\x04" "Can\0\0\0\0\0", 26))}));
  // 17 MiB of spaces exceeds the 16 MiB limit named in the case below.
  const Bytes big = brotli("big.xml", Bytes(17u << 20, ' '));
  struct Case {
    const char* what;
    Bytes file;
    std::string name, value;
  };
  const Case cases[] = {
      {"xml inner type", cat({kJxlSig, box("brob", cat({bytes("xml "), xml}))}), "Format", "image/jxl"},
      {"Exif inner type, after its offset field", cat({kJxlSig, box("brob", cat({bytes("Exif"), exif}))}), "Make", "Can"},
      {"other inner types are not decompressed", cat({kJxlSig, box("brob", cat({bytes("jxlc"), xml}))}), "Format", "<none>"},
      {"over 16 MiB: skipped", cat({kJxlSig, box("brob", cat({bytes("xml "), big}))}), "Format", "<none>"},
      {"damaged stream: skipped", cat({kJxlSig, box("brob", cat({bytes("xml "), Bytes(xml.begin(), xml.end() - 3)}))}), "Format", "<none>"},
  };
  for (const auto& c : cases) {
    const auto tags = read(c.file, kJxl);
    EXPECT_EQ(value(tags, c.name), c.value) << c.what;
    // Compressed boxes that are skipped or fail to decode must not turn into an error.
    EXPECT_EQ(value(tags, "error"), "<none>") << c.what;
  }
}

TEST(J2cReader, MarkerSegments) {
  // The SIZ segment length is 40 (2 length bytes plus 38), then a 16-bit field, width 1024, height
  // 768 and padding.
  const Bytes siz = cat({Bytes{0xFF, 0x51}, be16(2 + 38), be16(0), be32(1024), be32(768), Bytes(28, 0)});
  struct Case {
    const char* what;
    Bytes file;
    Pairs want;
  };
  const Case cases[] = {
      {"SIZ first", cat({Bytes{0xFF, 0x4F}, siz, siz}), {{"ImageWidth", "1024"}, {"ImageHeight", "768"}}},
      {"COM of 2 data bytes: nothing", cat({Bytes{0xFF, 0x4F, 0xFF, 0x64}, be16(4), be16(1), Bytes{0xFF, 0x93}}), {}},
      {"COM text after the registration field", cat({Bytes{0xFF, 0x4F, 0xFF, 0x64}, be16(8), be16(1), bytes("Zoé"), siz}),
       {{"Comment", "Zoé"}, {"ImageWidth", "1024"}, {"ImageHeight", "768"}}},
      {"a segment past the end stops", cat({Bytes{0xFF, 0x4F, 0xFF, 0x64}, be16(80), be16(1), bytes("xx")}), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.file, metaweft::FileType::J2c), c.want) << c.what;
}

TEST(JxrReader, VersionsAndHeaders) {
  // This body is IFD offset 8, one entry (Make, ASCII, count 4, value "Can\0" inline) and a zero
  // next-IFD offset.
  const Bytes tiff_body = cat({Bytes{8, 0, 0, 0, 1, 0}, Bytes{0x0F, 0x01, 2, 0, 4, 0, 0, 0}, bytes(std::string("Can\0", 4)), Bytes(4, 0)});
  for (std::uint8_t version : {0, 1}) {
    const auto tags = read(cat({Bytes{'I', 'I', 0xBC, version}, tiff_body}), metaweft::FileType::Jxr);
    EXPECT_EQ(value(tags, "Make"), "Can") << int(version);
  }
  EXPECT_EQ(read(cat({Bytes{'I', 'I', 0xBC, 2}, tiff_body}), metaweft::FileType::Jxr), (Pairs{{"error", "JPEG XR version 2 not supported"}}));
  // A big-endian marker, or a file too short for its IFD offset, is rejected as not JPEG XR.
  for (const Bytes& bad : {cat({Bytes{'M', 'M', 0xBC, 1}, tiff_body}), Bytes{'I', 'I', 0xBC, 1, 8, 0, 0}})
    EXPECT_EQ(read(bad, metaweft::FileType::Jxr), (Pairs{{"error", "not a JPEG XR file"}}));
}

// ---------------------------------------------------------------- real files

struct Made {
  fs::path dir = mwtest::temp_dir("jp2_real");
  bool make(const std::string& cmd) { return mwtest::run("cd '" + dir.string() + "' && " + cmd); }
  ~Made() { fs::remove_all(dir); }
};

TEST(Jp2RealFiles, EncoderOutput) {
  Made m;
  // The external encoders must be installed; if any command fails, the test fails.
  ASSERT_TRUE(m.make("convert -size 123x77 gradient:red-blue p.png && convert -size 160x90 gradient: q.png && "
                     "opj_compress -i p.png -o p.jp2 && opj_compress -i p.png -o p.j2k && cjxl p.png p.jxl && cjxl q.png q.jxl"));
  const auto jp2 = read(mwtest::read_file(m.dir / "p.jp2"), "p.jp2");
  EXPECT_EQ(value(jp2, "MajorBrand"), "JPEG 2000 Image (.JP2)");
  EXPECT_EQ(value(jp2, "MinorVersion"), "0.0.0");
  EXPECT_EQ(value(jp2, "CompatibleBrands"), "jp2 ");
  EXPECT_EQ(value(jp2, "ImageWidth"), "123");
  EXPECT_EQ(value(jp2, "ColorSpace"), "sRGB");
  const auto j2k = read(mwtest::read_file(m.dir / "p.j2k"), "p.j2k");
  EXPECT_EQ(value(j2k, "ImageHeight"), "77");
  EXPECT_EQ(value(j2k, "Comment").rfind("Created by OpenJPEG", 0), 0u);
  EXPECT_EQ(read(mwtest::read_file(m.dir / "p.jxl"), "p.jxl"), (Pairs{{"ImageWidth", "123"}, {"ImageHeight", "77"}}));
  EXPECT_EQ(read(mwtest::read_file(m.dir / "q.jxl"), "q.jxl"), (Pairs{{"ImageWidth", "160"}, {"ImageHeight", "90"}}));

  ASSERT_TRUE(m.make("convert -size 40x30 gradient: -type truecolor BMP3:in.bmp && JxrEncApp -i in.bmp -o o.jxr"));
  Bytes jxr = mwtest::read_file(m.dir / "o.jxr");
  const auto from_jxr = read(jxr, "o.jxr");
  // Rewriting bytes 2 and 3 into the TIFF magic and reading the result as .tif must give identical
  // tags, so JPEG XR metadata is read as the same TIFF directory.
  jxr[2] = 0x2A;
  jxr[3] = 0;
  EXPECT_EQ(from_jxr, read(jxr, "o.tif"));
  EXPECT_GT(from_jxr.size(), 2u);
}

TEST(Jp2RealFiles, ContainersWithCompressedMetadata) {
  // Skips unless the sample corpus is present.
  MW_REQUIRE_CORPUS();
  Made m;
  const std::string jpg = mwtest::corpus_path("camera-samples/jpg").string();
  ASSERT_TRUE(m.make("cjxl '" + jpg + "/Canon_40D.jpg' canon.jxl && cjxl '" + jpg + "/xmp/BlueSquare.jpg' blue.jxl"));
  const auto canon = read(mwtest::read_file(m.dir / "canon.jxl"), "canon.jxl");
  EXPECT_EQ(value(canon, "Make"), "Canon");
  EXPECT_EQ(value(canon, "Model"), "Canon EOS 40D");
  // With duplicates kept, the width still appears only once, although the container carries
  // metadata besides the codestream.
  EXPECT_EQ(count(canon, "ImageWidth"), 1u);
  EXPECT_EQ(value(canon, "ImageWidth"), "100");
  EXPECT_EQ(value(canon, "ImageHeight"), "68");
  const auto blue = read(mwtest::read_file(m.dir / "blue.jxl"), "blue.jxl");
  EXPECT_EQ(value(blue, "CreatorTool"), "Adobe Photoshop CS2 Macintosh");

  const auto t = read(mwtest::read_file(mwtest::corpus_path("camera-samples/jxl/test_0001.jxl")), "t.jxl");
  EXPECT_EQ(count(t, "ImageWidth"), 1u);
  EXPECT_EQ(value(t, "ImageWidth"), "1280");
  EXPECT_EQ(value(t, "ImageHeight"), "1024");
  EXPECT_EQ(value(t, "Model"), "Smart Pilot Cam");
  EXPECT_EQ(value(t, "Yaw"), "124.223909");

  const fs::path testdata = "/usr/share/libjxl-testdata/jxl";
  if (!fs::exists(testdata)) GTEST_SKIP() << "libjxl-testdata missing";
  const auto one = read(mwtest::read_file(testdata / "jpeg_reconstruction/1x1_exif_xmp.jxl"), "1.jxl");
  EXPECT_EQ(value(one, "ImageWidth"), "1");
  EXPECT_EQ(value(one, "CreatorTool"), "GIMP 2.10");
  // ExifByteOrder must be present and non-empty, which shows the Exif box was found and parsed.
  EXPECT_EQ(value(one, "ExifByteOrder").empty(), false);
  EXPECT_NE(value(one, "ExifByteOrder"), "<none>");
  EXPECT_EQ(value(read(mwtest::read_file(testdata / "boxes/square-extended-size-container.jxl"), "s.jxl"), "error"), "<none>");
}

// A few kilobytes that expand to 2 GiB cost neither time nor memory: the box is skipped.
TEST(Jp2RealFiles, BrotliBombIsSkipped) {
  Made m;
  // 2 GiB of zeros compresses to under 10000 bytes. Reading the brob box must yield no tags and no
  // error, without expanding it in full.
  ASSERT_TRUE(m.make("head -c 2147483648 /dev/zero | brotli -q 2 -c > zeros.br"));
  const Bytes br = mwtest::read_file(m.dir / "zeros.br");
  ASSERT_LT(br.size(), 10000u);
  const auto tags = read(cat({kJxlSig, box("brob", cat({bytes("Exif"), br}))}), kJxl);
  EXPECT_EQ(tags, Pairs{});
}

}  // namespace
