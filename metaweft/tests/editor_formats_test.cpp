// Editor and niche image formats: GIMP XCF, Paint Shop Pro, PGF, FLIF, BPG and WPG, from
// built headers and from files carrying a real camera's EXIF and XMP and a real ICC profile.

#include <zlib.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../tests/support/corpus.hpp"
#include "base/read_budget.hpp"
#include "formats/bpg.hpp"
#include "formats/flif.hpp"
#include "formats/gimp.hpp"
#include "formats/pgf.hpp"
#include "formats/psp.hpp"
#include "formats/wpg.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using mwtest::be16;
using mwtest::be32;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::print_of;

namespace {

using Reader = mw::Result<std::vector<mw::Tag>> (*)(std::span<const std::uint8_t>);

// A fresh budget sized to the input starts each read. On failure the error text is recorded and an
// empty list is returned.
std::vector<mw::Tag> tags_of(Reader r, const Bytes& b) {
  mw::read_budget::start(b.size());
  auto t = r(b);
  EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().text);
  return t.ok() ? std::move(*t) : std::vector<mw::Tag>{};
}
Pairs run(Reader r, const Bytes& b) { return mwtest::pairs(tags_of(r, b)); }
// Gives "<ok>" on success, so a test expecting rejection shows that clearly.
std::string error_of(Reader r, const Bytes& b) {
  mw::read_budget::start(b.size());
  auto t = r(b);
  return t.ok() ? "<ok>" : t.error().text;
}
// Keeps the pairs whose name is listed, in the order of `p` rather than of `names`, and keeps
// duplicates.
Pairs only(const Pairs& p, std::initializer_list<std::string> names) {
  Pairs out;
  for (const auto& [n, v] : p)
    for (const std::string& want : names)
      if (n == want) out.emplace_back(n, v);
  return out;
}

// A tiny big-endian TIFF block with Make "Cam".
Bytes tiny_tiff() {
  // A 26-byte TIFF: header, an IFD at 8 with one ASCII entry of count 4, and a zero next-IFD
  // offset. "Cam" and its NUL fit in the entry's 4-byte value field, so no data area is needed.
  return cat({bytes("MM"), be16(42), be32(8), be16(1), be16(0x010F), be16(2), be32(4), bytes("Cam"), {0}, be32(0)});
}
const std::string kXmp =
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'><xmp:CreatorTool>Tester"
    "</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>";

// The EXIF block (after "Exif\0\0") and XMP packet of a real camera JPEG, and a real profile.
struct RealPayloads {
  // The EXIF block without its 6-byte prefix, the XMP packet without its namespace header, and the
  // ICC profile bytes.
  Bytes exif, xmp, icc;
};
std::optional<RealPayloads> real_payloads() {
  // Gives nullopt when the corpus or the profile file is absent, or when the JPEG has no EXIF or
  // XMP segment.
  if (!mwtest::corpus_present() || !fs::exists("/usr/share/color/icc/ghostscript/srgb.icc")) return std::nullopt;
  const Bytes jpg = mwtest::read_file(mwtest::corpus_path("camera-samples/jpg/Nikon_D70.jpg"));
  RealPayloads p;
  p.icc = mwtest::read_file("/usr/share/color/icc/ghostscript/srgb.icc");
  const std::string xmp_ns = std::string("http://ns.adobe.com/xap/1.0/") + '\0';
  // Walks the JPEG segments from offset 2, just past the start marker. It continues while each
  // segment begins with 0xFF and stops at the start-of-scan marker.
  for (std::size_t i = 2; i + 4 <= jpg.size() && jpg[i] == 0xFF && jpg[i + 1] != 0xDA;) {
    const std::size_t len = (std::size_t(jpg[i + 2]) << 8) | jpg[i + 3];
    // The length counts its own two bytes, so the body runs from i + 4 to i + 2 + len, clipped to
    // the file size.
    const Bytes body(jpg.begin() + i + 4, jpg.begin() + std::min(jpg.size(), i + 2 + len));
    // A later matching segment replaces an earlier one, so the last EXIF and the last XMP segment
    // are the ones kept.
    if (jpg[i + 1] == 0xE1 && body.size() > 6 && std::equal(body.begin(), body.begin() + 6, "Exif\0\0"))
      p.exif.assign(body.begin() + 6, body.end());
    if (jpg[i + 1] == 0xE1 && body.size() > xmp_ns.size() && std::equal(xmp_ns.begin(), xmp_ns.end(), body.begin()))
      p.xmp.assign(body.begin() + xmp_ns.size(), body.end());
    i += 2 + len;
  }
  if (p.exif.empty() || p.xmp.empty()) return std::nullopt;
  return p;
}

// --- XCF

Bytes xcf(std::string version, const Bytes& props) {
  // The header is the magic, the version and a NUL, then width, height and base type. Only a
  // four-character version starting with 'v' and at least "v004" gets the extra 32-bit field:
  // "v011" does and "v003" does not.
  return cat({bytes("gimp xcf "), bytes(version), {0}, be32(640), be32(480), be32(1),
              version.size() == 4 && version[0] == 'v' && version >= "v004" ? be32(150) : Bytes{}, props});
}
// A property is its type, a big-endian payload size and the payload.
Bytes prop(std::uint32_t type, const Bytes& payload) { return cat({be32(type), be32(std::uint32_t(payload.size())), payload}); }
Bytes parasite(const std::string& name, const Bytes& data) {
  // A parasite is the name length counting its NUL, the name, a NUL, a flags word, the data size
  // and the data.
  return cat({be32(std::uint32_t(name.size() + 1)), bytes(name), {0}, be32(1), be32(std::uint32_t(data.size())), data});
}
// Writes a float's bit pattern big-endian, as XCF stores its resolution floats.
Bytes fbe(float x) { return be32(std::bit_cast<std::uint32_t>(x)); }

}  // namespace

TEST(Xcf, VersionsPropertiesAndParasites) {
  using mw::formats::gimp::read_xcf;
  // Property 22 with value 0 prints as Units "Unknown".
  const Bytes units = prop(22, be32(0));
  struct Version { std::string text; const char* want; };
  for (const Version& v : {Version{"file", "0"}, Version{"v011", "11"}, Version{"v003", "3"}})
    EXPECT_EQ(run(read_xcf, cat({xcf(v.text, units), be32(0), be32(0)})),
              (Pairs{{"XCFVersion", v.want}, {"ImageWidth", "640"}, {"ImageHeight", "480"},
                     {"ColorMode", "Grayscale"}, {"Units", "Unknown"}}))
        << v.text;
  EXPECT_EQ(run(read_xcf, xcf("file", {})).size(), 4u);  // 26 bytes
  EXPECT_EQ(error_of(read_xcf, bytes("gimp xcf file\0\0\0\0\0\0\0\0\0\0\0\0")), "not a GIMP XCF file");

  // The expected pairs follow property order. Resolution 72.9 prints as "72" and 300 as "300", and
  // the comment parasite of four NULs gives nothing. The two EXIF parasites together give a single
  // Make. The second parasite list declares 100 bytes but holds 5, and unit value 2 prints as
  // "mm".
  const Bytes props = cat({prop(19, cat({fbe(72.9f), fbe(300.0f)})), prop(17, {1}), prop(20, be32(7)),
                           prop(21, cat({parasite("gimp-comment", Bytes(4, 0)), parasite("gimp-comment", bytes("hi\0")),
                                         parasite("exif-data", tiny_tiff()),
                                         parasite("jpeg-exif-data", cat({bytes("Exif"), {0, 0}, tiny_tiff()})),
                                         parasite("gimp-metadata", cat({bytes("GIMP_XMP_1"), bytes(kXmp)}))})),
                           prop(21, cat({be32(5), bytes("late"), {0}, be32(0), be32(100), bytes("short")})),
                           prop(22, be32(2)), be32(0)});
  EXPECT_EQ(only(run(read_xcf, xcf("file", props)),
                 {"XResolution", "YResolution", "Compression", "Tattoo", "Comment", "Make", "CreatorTool", "Units"}),
            (Pairs{{"XResolution", "72"}, {"YResolution", "300"}, {"Compression", "RLE Encoding"}, {"Tattoo", "7"},
                   {"Comment", "hi"}, {"Make", "Cam"}, {"CreatorTool", "Tester"}, {"Units", "mm"}}));
}

namespace {

// --- PSP

Bytes psp(std::uint16_t major, const Bytes& blocks) {
  // The 28-byte signature is followed by four zero bytes, then the major and minor version, making
  // a 36-byte header before the blocks.
  return cat({bytes(std::string("Paint Shop Pro Image File\n\x1A\0", 28)), Bytes(4, 0), le16(major), le16(0), blocks});
}
Bytes block(std::uint16_t major, std::uint16_t id, const Bytes& data) {
  // Versions below 4 carry the length twice, while version 4 and up carry it once.
  return cat({bytes(std::string("~BK\0", 4)), le16(id), major < 4 ? le32(std::uint32_t(data.size())) : Bytes{},
              le32(std::uint32_t(data.size())), data});
}
Bytes field(std::uint16_t id, const Bytes& data) {
  return cat({bytes(std::string("~FL\0", 4)), le16(id), le32(std::uint32_t(data.size())), data});
}
Bytes image_attrs(double resolution, std::size_t keep) {
  // The attribute bytes are width, height, the resolution double split into low and high
  // little-endian words, then unit, compression, bits, planes and colours. That is 27 bytes, and
  // `keep` cuts them short: 16 keeps only width, height and resolution.
  Bytes b = cat({le32(20), le32(10), le32(std::bit_cast<std::uint64_t>(resolution) & 0xFFFFFFFF),
                 le32(std::uint32_t(std::bit_cast<std::uint64_t>(resolution) >> 32)), {1}, le16(2), le16(8), le16(3),
                 le32(256)});
  b.resize(keep);
  return b;
}

// Sets or unsets the process-wide TZ for one scope and calls tzset so the new zone takes effect.
// The destructor puts back the earlier value, or unsets TZ if there was none.
struct ScopedTz {
  std::optional<std::string> old;
  explicit ScopedTz(const char* tz) {
    if (const char* o = std::getenv("TZ")) old = o;
    if (tz) ::setenv("TZ", tz, 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  ~ScopedTz() {
    if (old) ::setenv("TZ", old->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
};

}  // namespace

TEST(Psp, BlocksFieldsAndVersions) {
  using mw::formats::psp::read_psp;
  const Bytes bare = psp(4, {});
  // Prefixes of 32 to 35 bytes of the 36-byte header read without error and give no tags, while 31
  // bytes are rejected.
  for (std::size_t n = 32; n <= 35; ++n) EXPECT_TRUE(run(read_psp, Bytes(bare.begin(), bare.begin() + n)).empty());
  EXPECT_EQ(error_of(read_psp, Bytes(31, 0)), "not a PSP file");
  const Pairs full = {{"FileVersion", "4.0"}, {"ImageWidth", "20"}, {"ImageHeight", "10"}, {"ImageResolution", "72"},
                      {"ResolutionUnit", "inches"}, {"Compression", "LZ77"}, {"BitsPerSample", "8"}, {"Planes", "3"},
                      {"NumColors", "256"}, {"XResolution", "72"}, {"YResolution", "72"}};
  // From version 4 on, the block body starts with an extra 32-bit field before the attributes. The
  // version 3 case below has none.
  EXPECT_EQ(run(read_psp, psp(4, block(4, 0, cat({le32(31), image_attrs(72, 27)})))), full);
  Pairs v3 = full;
  v3[0].second = "3.0";
  EXPECT_EQ(run(read_psp, psp(3, block(3, 0, image_attrs(72, 27)))), v3);
  // A resolution of 0 drops ImageResolution, XResolution and YResolution, which takes the 11 pairs
  // down to 8.
  EXPECT_EQ(run(read_psp, psp(4, block(4, 0, cat({le32(31), image_attrs(0, 27)})))).size(), 8u);
  EXPECT_EQ(run(read_psp, psp(4, block(4, 0, cat({le32(31), image_attrs(72, 16)})))),
            (Pairs{{"FileVersion", "4.0"}, {"ImageWidth", "20"}, {"ImageHeight", "10"}, {"ImageResolution", "72"}}));

  const Bytes creator = block(5, 1, cat({field(0, bytes(std::string("abc\0more", 8))), field(6, le32(1)),
                                         field(6, le32(2)), field(7, Bytes{0, 0, 1, 7}), field(3, {})}));
  // The extended block's field 3 carries an Exif-prefixed TIFF, which supplies the Make.
  const Bytes extended = block(5, 10, field(3, cat({bytes(std::string("Exif\0\0", 6)), tiny_tiff()})));
  const auto tags = tags_of(read_psp, psp(5, cat({creator, extended})));
  EXPECT_EQ(mwtest::pairs(tags, 1), (Pairs{{"Title", "abc"}, {"CreatorAppID", "Paint Shop Pro"}, {"CreatorAppID", "2"},
                                           {"CreatorAppVersion", "7.1.0.0"}, {"Make", "Cam"}}));
  // The embedded EXIF adds its tags but no ExifByteOrder.
  EXPECT_EQ(print_of(tags, "ExifByteOrder"), "<none>");
}

TEST(Psp, LocalDates) {
  using mw::formats::psp::read_psp;
  struct Case { const char* tz; std::uint32_t t; const char* want; };
  // Epoch seconds are shown in the local zone with its offset. EST+5 at 86400 is 24 h minus 5 h,
  // 19:00 on the day before. IST-5:30 at 0 is 05:30, and the July New York case uses the -04:00
  // summer offset.
  const Case cases[] = {
      {nullptr, 86400, "1970:01:02 00:00:00+00:00"},
      {"UTC", 0, "1970:01:01 00:00:00+00:00"},
      {"EST+5", 86400, "1970:01:01 19:00:00-05:00"},
      {"EST+5", 0, "1969:12:31 19:00:00-05:00"},
      {"CET-1", 0, "1970:01:01 01:00:00+01:00"},
      {"IST-5:30", 0, "1970:01:01 05:30:00+05:30"},
      {"America/New_York", 1700000000, "2023:11:14 17:13:20-05:00"},
      {"America/New_York", 1690000000, "2023:07:22 00:26:40-04:00"},
      {"XYZ+99999999999999999999", 0, nullptr},  // absurd: any date, no hang or overflow
  };
  for (const Case& c : cases) {
    // Only one ScopedTz lives at a time, so each case's zone is put back before the next is set.
    const ScopedTz tz(c.tz);
    const auto tags = tags_of(read_psp, psp(5, block(5, 1, field(1, le32(c.t)))));
    if (c.want) EXPECT_EQ(print_of(tags, "CreateDate"), c.want) << (c.tz ? c.tz : "unset");
    else EXPECT_NE(print_of(tags, "CreateDate"), "<none>");
  }
}

TEST(Pgf, HeaderAndEmbeddedPng) {
  using mw::formats::pgf::read_pgf;
  const auto header = [](std::uint8_t version, std::uint8_t mode) {
    // The header is "PGF" plus a version byte, then three 32-bit words of which width and height
    // are the last two, then 8 bytes with the colour mode fifth and a 255, 255, 255 background.
    return cat({bytes("PGF"), {version}, le32(0), le32(640), le32(480), Bytes{5, 90, 24, 3, mode, 255, 255, 255}});
  };
  const Bytes whole = header(0x36, 3);
  // The full header is 24 bytes, so 23 bytes are rejected.
  EXPECT_EQ(error_of(read_pgf, Bytes(whole.begin(), whole.begin() + 23)), "not a PGF file");
  // Version 0x35 yields only PGFVersion.
  EXPECT_EQ(run(read_pgf, header(0x35, 3)), (Pairs{{"PGFVersion", "0x35"}}));
  // A minimal PNG with a text chunk, built here.
  const auto chunk = [](std::string type, const Bytes& data) {
    const Bytes td = cat({bytes(type), data});
    // The PNG chunk CRC covers the type and the data, computed with zlib's crc32.
    return cat({be32(std::uint32_t(data.size())), td, be32(std::uint32_t(crc32(0, td.data(), uInt(td.size()))))});
  };
  const Bytes sig = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  const Bytes tiny_png = cat({sig, chunk("IHDR", cat({be32(4), be32(2), Bytes{8, 2, 0, 0, 0}})),
                              chunk("tEXt", cat({bytes("Title"), {0}, bytes("Hello")})), chunk("IEND", {})});
  const auto tags = tags_of(read_pgf, cat({header(0x36, 3), tiny_png}));
  EXPECT_EQ(only(mwtest::pairs(tags), {"ImageWidth", "BackgroundColor", "ColorMode", "Title", "BitDepth"}),
            (Pairs{{"ImageWidth", "640"}, {"ColorMode", "RGB"}, {"BackgroundColor", "255 255 255"},
                   {"BitDepth", "8"}, {"Title", "Hello"}}));
  // Every tag, both those from the PGF header and those from the embedded PNG, carries priority 2.
  for (const mw::Tag& t : tags) EXPECT_EQ(t.priority, 2) << t.name;
  // Indexed colour: a signature inside the 1024-byte table is not the preview.
  Bytes table(1024, 0);
  std::copy(tiny_png.begin(), tiny_png.end(), table.begin());
  // Mode 2 is followed by a 1024-byte colour table, so a PNG signature at the table's start is not
  // taken as the preview and no Title appears.
  EXPECT_EQ(print_of(tags_of(read_pgf, cat({header(0x36, 2), table, Bytes(16, 0)})), "Title"), "<none>");
}

TEST(Flif, HeaderVarintsAndChunks) {
  using mw::formats::flif::read_flif;
  EXPECT_EQ(error_of(read_flif, bytes("FLIF3")), "not a FLIF file");
  // The width 0x87 0x7F is 7 * 128 + 127 = 1023 and prints as 1024. The height 0x82 0x57 is 2 *
  // 128 + 87 = 343 and prints as 344, so both are stored minus one.
  EXPECT_EQ(run(read_flif, cat({bytes("FLIF31"), Bytes{0x87, 0x7F, 0x82, 0x57, 0, 0, 0, 0, 0}})),
            (Pairs{{"ImageType", "RGB (non-interlaced)"}, {"BitDepth", "8"}, {"ImageWidth", "1024"},
                   {"ImageHeight", "344"}, {"Encoding", "FLIF16"}}));
  // The frame count varint 5 prints as 7 AnimationFrames.
  EXPECT_EQ(print_of(tags_of(read_flif, cat({bytes("FLIFQ1"), Bytes{1, 1, 5, 0, 0, 0, 0}})), "AnimationFrames"), "7");
  // Ten bytes with the high bit set: the width varint fails and no size is emitted.
  EXPECT_EQ(run(read_flif, cat({bytes("FLIF31"), Bytes(10, 0x80)})),
            (Pairs{{"ImageType", "RGB (non-interlaced)"}, {"BitDepth", "8"}}));

  // A chunk is its name, a two-byte varint length with the high bit on the first byte, and the
  // content, so the content must stay under 16384 bytes.
  const auto chunk = [](std::string name, const Bytes& content) {
    return cat({bytes(name), Bytes{std::uint8_t(0x80 | (content.size() >> 7)), std::uint8_t(content.size() & 0x7F)},
                content});
  };
  const Bytes exif = cat({bytes(std::string("Exif\0\0", 6)), tiny_tiff()});
  // One eXif chunk is raw deflate of an Exif-prefixed TIFF and the other is zlib-wrapped bare
  // TIFF. Each gives a Make, so both forms are accepted.
  const Bytes file = cat({bytes("FLIF11"), Bytes{0, 0}, chunk("eXif", mwtest::deflate_bytes(exif, -15)),
                          chunk("eXif", mwtest::deflate_bytes(tiny_tiff(), 15)), chunk("eXmp", bytes(kXmp)),
                          Bytes{0, 0, 0, 0, 0}});
  EXPECT_EQ(only(run(read_flif, file), {"Make", "CreatorTool", "Encoding"}),
            (Pairs{{"Make", "Cam"}, {"Make", "Cam"}, {"CreatorTool", "Tester"}, {"Encoding", "FLIF16"}}));

  // An eXmp chunk inflating to 1 GiB passes the cap: it is handed over as stored, quickly.
  const Bytes repeated = mwtest::space_bomb(1024);
  const std::size_t n = repeated.size();
  // The three-byte varint sets the high bit on the first two bytes, so it holds lengths below
  // 2^21.
  const Bytes big = cat({bytes("FLIF11"), Bytes{0, 0}, bytes("eXmp"),
                         Bytes{std::uint8_t(0x80 | (n >> 14)), std::uint8_t(0x80 | ((n >> 7) & 0x7F)), std::uint8_t(n & 0x7F)},
                         repeated, Bytes{0, 0, 0, 0, 0}});
  EXPECT_EQ(print_of(tags_of(read_flif, big), "Encoding"), "FLIF16");
}

TEST(Bpg, HeaderAndExtensions) {
  using mw::formats::bpg::read_bpg;
  const Bytes magic = {'B', 'P', 'G', 0xFB};
  EXPECT_EQ(error_of(read_bpg, cat({magic, {0x70}})), "not a BPG file");
  // Width 0x81 0x80 0x00 is 1 * 2^14 + 0 + 0 = 16384. With flags 0 the Flags value is empty text.
  EXPECT_EQ(run(read_bpg, cat({magic, {0x70, 0x00}, {0x81, 0x80, 0x00}, {10}, {5}})),
            (Pairs{{"PixelFormat", "4:4:4"}, {"Alpha", "Alpha Exists (color not premultiplied)"}, {"BitDepth", "8"},
                   {"Flags", ""}, {"ImageWidth", "16384"}, {"ImageHeight", "10"}, {"ImageLength", "5"}}));
  const auto ext = [](std::uint8_t tag, const Bytes& payload) {
    // An extension is its tag, a two-byte varint length and the payload.
    return cat({{tag, std::uint8_t(0x80 | (payload.size() >> 7)), std::uint8_t(payload.size() & 0x7F)}, payload});
  };
  // Tag 4 is skipped. The first EXIF extension has one extra leading byte, which gives the minor
  // warning before its Make, and the second holds a bare TIFF.
  const Bytes exts = cat({ext(4, bytes("skip")), ext(1, cat({{0x00}, tiny_tiff()})), ext(1, tiny_tiff()),
                          ext(3, bytes(kXmp))});
  // Flags 0x0B print as animation, limited range and extension present. Width 4, height 2 and
  // image length 1 follow, then the extension area's length.
  const Bytes file = cat({magic, {0x00, 0x0B}, {4}, {2}, {1}, {std::uint8_t(0x80 | (exts.size() >> 7)),
                                                              std::uint8_t(exts.size() & 0x7F)},
                          exts, {0}});
  EXPECT_EQ(only(run(read_bpg, file), {"Flags", "Warning", "Make", "CreatorTool"}),
            (Pairs{{"Flags", "Animation, Limited Range, Extension Present"},
                   {"Warning", "[minor] Ignored extra byte at start of EXIF extension"},
                   {"Make", "Cam"},
                   {"Make", "Cam"},
                   {"CreatorTool", "Tester"}}));
}

namespace {

Bytes wpg(std::uint8_t major, std::uint8_t minor, const Bytes& records) {
  // The header is 16 bytes: the magic, a data offset of 16, two type bytes, the major and minor
  // version, and four zero bytes.
  return cat({Bytes{0xFF, 'W', 'P', 'C'}, le32(16), Bytes{1, 0x16, major, minor}, Bytes(4, 0), records});
}
// A version 1 record is its type and a one-byte length.
Bytes v1(std::uint8_t type, const Bytes& data) { return cat({{type, std::uint8_t(data.size())}, data}); }
// A version 2 record starts with 0x1B, then the type, a zero byte and a one-byte length.
Bytes v2(std::uint8_t type, const Bytes& data) { return cat({{0x1B, type, 0, std::uint8_t(data.size())}, data}); }

}  // namespace

TEST(Wpg, VersionSizeAndCensus) {
  using mw::formats::wpg::read_wpg;
  const Bytes bare = wpg(1, 0, {});
  // A header one byte short of 16 is rejected.
  EXPECT_EQ(error_of(read_wpg, Bytes(bare.begin(), bare.end() - 1)), "not a WPG file");
  EXPECT_EQ(run(read_wpg, wpg(1, 0, {})), (Pairs{{"WPGVersion", "1.0"}}));
  // For version 3 only the version is given: its records give no census.
  EXPECT_EQ(run(read_wpg, wpg(3, 0, v1(0x10, {}))), (Pairs{{"WPGVersion", "3.0"}}));

  // The start record's width 2400 and height 1200 print as 2.00 and 1.00 inches.
  const Bytes start1 = v1(0x0F, cat({le16(0), le16(2400), le16(1200)}));
  // Runs of the same record type collapse, so three polygons become "Polygon x 3". An unknown type
  // is named by its hex value, and the end record is listed.
  EXPECT_EQ(run(read_wpg, wpg(1, 0, cat({start1, v1(8, {1}), v1(8, {}), v1(8, {}), v1(0x1C, {}), v1(0x10, {})}))),
            (Pairs{{"WPGVersion", "1.0"}, {"ImageWidthInches", "2.00"}, {"ImageHeightInches", "1.00"},
                   {"Records", "Start WPG (Type 1), Polygon x 3, Unknown (0x1c), End WPG"}}));
  // Long length forms: FF 10 00 = 16 and FF 01 80 02 00 = 65538.
  EXPECT_EQ(print_of(tags_of(read_wpg, wpg(1, 0, cat({Bytes{0x08, 0xFF, 0x10, 0x00}, Bytes(16, 0), v1(8, {})}))),
                     "Records"),
            "Polygon x 2");
  EXPECT_EQ(print_of(tags_of(read_wpg, wpg(1, 0, cat({Bytes{0x08, 0xFF, 0x01, 0x80, 0x02, 0x00}, Bytes(65538, 0),
                                                     v1(7, {})}))),
                     "Records"),
            "Polygon, Rectangle");

  // The version 2 start record ends with bounds 0, 0, 2400, 1200, which again print as 2.00 x 1.00
  // inches.
  Bytes start2 = cat({le16(1200), le16(1200), {0}, Bytes(8, 0), le16(0), le16(0), le16(2400), le16(1200)});
  EXPECT_EQ(run(read_wpg, wpg(2, 0, cat({v2(0x01, start2), v2(0x41, {1, 2}), v2(0x00, {}), v2(0x18, {})}))),
            (Pairs{{"WPGVersion", "2.0"}, {"ImageWidthInches", "2.00"}, {"ImageHeightInches", "1.00"},
                   {"Records", "Start WPG"}}));

  // The walk stops after 10,001 records.
  Bytes many;
  // 10,005 polygon records are given, but the census counts only 10,001 before the walk stops.
  for (int i = 0; i < 10005; ++i) many = cat({many, v1(8, {})});
  EXPECT_EQ(print_of(tags_of(read_wpg, wpg(1, 0, many)), "Records"), "Polygon x 10001");
}

TEST(EditorReal, CameraPayloadsThroughDump) {
  MW_REQUIRE_CORPUS();
  // Needs both the corpus JPEG and the colour profile file. A missing payload fails the test here
  // rather than skipping it.
  const auto real = real_payloads();
  ASSERT_TRUE(real) << "Nikon_D70.jpg EXIF/XMP or the ghostscript sRGB profile";
  const fs::path dir = mwtest::temp_dir("editor");
  // Writes the bytes to a file in the temporary directory and returns the dump printed for that
  // file.
  const auto write = [&](const char* name, const Bytes& b) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return mwtest::dump(dir / name);
  };
  const Bytes props = prop(21, cat({parasite("gimp-comment", bytes("made here")),
                                    parasite("exif-data", cat({bytes(std::string("Exif\0\0", 6)), real->exif})),
                                    parasite("gimp-metadata", cat({bytes("GIMP_XMP_1"), real->xmp})),
                                    parasite("icc-profile", real->icc)}));
  // A three-byte varint length is needed here, since the real EXIF, XMP and profile can pass the
  // 16383-byte limit of two bytes.
  const auto chunk = [](std::string name, const Bytes& content) {
    const std::size_t n = content.size();
    return cat({bytes(name), Bytes{std::uint8_t(0x80 | (n >> 14)), std::uint8_t(0x80 | ((n >> 7) & 0x7F)),
                                   std::uint8_t(n & 0x7F)}, content});
  };
  const auto ext = [](std::uint8_t tag, const Bytes& payload) {
    const std::size_t n = payload.size();
    return cat({{tag, std::uint8_t(0x80 | (n >> 14)), std::uint8_t(0x80 | ((n >> 7) & 0x7F)), std::uint8_t(n & 0x7F)},
                payload});
  };
  // Extension tags 1, 2 and 3 carry the EXIF, the ICC profile and the XMP.
  const Bytes exts = cat({ext(1, real->exif), ext(2, real->icc), ext(3, real->xmp)});
  const std::size_t en = exts.size();
  // The flags say which sections each file must show: the PSP case embeds only EXIF, so it is not
  // checked for XMP or a profile.
  struct Case { const char* file; Bytes bytes; bool xmp, icc; };
  const Case cases[] = {
      {"a.xcf", cat({xcf("file", props), be32(0), be32(0)}), true, true},
      {"a.pspimage", psp(5, block(5, 10, field(3, cat({bytes(std::string("Exif\0\0", 6)), real->exif})))), false, false},
      {"a.flif", cat({bytes("FLIF31"), Bytes{3, 1}, chunk("iCCP", mwtest::deflate_bytes(real->icc, 15)),
                      chunk("eXif", mwtest::deflate_bytes(real->exif, 15)), chunk("eXmp", mwtest::deflate_bytes(real->xmp, 15)),
                      Bytes{0, 0, 0, 0, 0}}),
       true, true},
      {"a.bpg", cat({Bytes{'B', 'P', 'G', 0xFB, 0x20, 0x08}, {4}, {2}, {1},
                     {std::uint8_t(0x80 | (en >> 14)), std::uint8_t(0x80 | ((en >> 7) & 0x7F)), std::uint8_t(en & 0x7F)},
                     exts, {0}}),
       true, true},
  };
  // Each container must give the camera's IFD0 Make and Model from the embedded EXIF.
  for (const Case& c : cases) {
    const auto d = write(c.file, c.bytes);
    EXPECT_EQ(d.value("EXIF\tIFD0\tMake"), "NIKON CORPORATION") << c.file;
    EXPECT_EQ(d.value("EXIF\tIFD0\tModel"), "NIKON D70") << c.file;
    if (c.xmp) EXPECT_GT(d.count("XMP\t"), 0u) << c.file;
    if (c.icc) EXPECT_NE(d.value("ICC_Profile\tICC_Profile\tProfileDescription"), "<none>") << c.file;
  }
  // A PGF embedding an ImageMagick PNG with a text chunk.
  if (mwtest::run("which convert-im6.q16")) {
    ASSERT_TRUE(mwtest::run("convert-im6.q16 -size 4x2 xc:red -set comment 'from magick' '" + (dir / "p.png").string() + "'"));
    const Bytes png = mwtest::read_file(dir / "p.png");
    // The header uses version byte '6' and mode 3, the RGB mode of the earlier PGF test, so no
    // colour table sits before the PNG.
    const auto d = write("a.pgf", cat({bytes("PGF6"), le32(0), le32(4), le32(2), Bytes{1, 90, 24, 3, 3, 0, 0, 0}, png}));
    EXPECT_EQ(d.value("PNG\tPNG-tEXt\tComment"), "from magick");
    EXPECT_EQ(d.value("PGF\tPGF\tImageWidth"), "4");
  }
  // Removes the temporary directory once every case has been dumped.
  fs::remove_all(dir);
}
