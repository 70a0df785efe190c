// Small raster headers: BMP, ICO/CUR, PCX, PICT, Netpbm and float maps, Radiance HDR and
// OpenEXR, from built headers and from files real encoders wrote.

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/bmp.hpp"
#include "formats/hdr.hpp"
#include "formats/ico.hpp"
#include "formats/openexr.hpp"
#include "formats/pcx.hpp"
#include "formats/pict.hpp"
#include "formats/ppm.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::be16;
using mwtest::be32;
using mwtest::Pairs;
using mwtest::print_of;

namespace {

using Reader = mw::Result<std::vector<mw::Tag>> (*)(std::span<const std::uint8_t>);

// On failure it returns a single pair {"error", text}, so a mismatch shows the reader's message in
// the test output.
Pairs run(Reader r, const Bytes& b) {
  mw::read_budget::start(b.size());
  auto tags = r(b);
  EXPECT_TRUE(tags.ok());
  return tags.ok() ? mwtest::pairs(*tags) : Pairs{{"error", tags.error().text}};
}

// Returns "<ok>" on success so that one comparison can check either success or a specific error
// text.
std::string error_of(Reader r, const Bytes& b) {
  mw::read_budget::start(b.size());
  auto tags = r(b);
  return tags.ok() ? "<ok>" : tags.error().text;
}

Pairs cat_pairs(Pairs a, const Pairs& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Pads with zeros up to n bytes and never shrinks.
Bytes at_least(Bytes b, std::size_t n) {
  if (b.size() < n) b.resize(n, 0);
  return b;
}

// A BMP of `total` bytes whose info header has `size` and the version 3 fields given.
Bytes bmp(std::uint32_t size, std::size_t total, std::int32_t height = 10, std::uint32_t compression = 0,
          std::uint32_t intent = 4) {
  // "BM" plus 12 zero bytes fill the 14-byte file header. The info header then starts at 14 with
  // size, width 20, height, planes 1, 24 bits, compression, image size 0, 2834 pixels per metre
  // twice (about 72 dpi) and two zero colour counts.
  Bytes b = cat({bytes("BM"), Bytes(12, 0), le32(size), le32(20), le32(std::uint32_t(height)), le16(1), le16(24),
                 le32(compression), le32(0), le32(2834), le32(2834), le32(0), le32(0)});
  b.resize(126, 0);
  // The value written at 70 (info offset 56) is the one that prints as ColorSpace sRGB, and the
  // intent goes at 122 (info offset 108). The final resize then truncates the buffer, so each
  // field survives only when `total` reaches it.
  const Bytes srgb = le32(0x73524742), in = le32(intent);
  std::copy(srgb.begin(), srgb.end(), b.begin() + 70);
  std::copy(in.begin(), in.end(), b.begin() + 122);
  b.resize(total, 0);
  return b;
}

}  // namespace

TEST(Bmp, HeaderVersionsAndFields) {
  // The fields expected from every header at least as large as version 3; the zero colour counts
  // give no tags.
  const Pairs v3 = {{"ImageWidth", "20"},   {"ImageHeight", "10"},     {"Planes", "1"},
                    {"BitDepth", "24"},     {"Compression", "None"},   {"PixelsPerMeterX", "2834"},
                    {"PixelsPerMeterY", "2834"}};
  const auto with = [](std::string version, Pairs rest, Pairs tail = {}) {
    Pairs p{{"BMPVersion", version}};
    p.insert(p.end(), rest.begin(), rest.end());
    p.insert(p.end(), tail.begin(), tail.end());
    return p;
  };
  const Pairs v5_tail = {{"ColorSpace", "sRGB"}, {"RenderingIntent", "Perceptual"}};
  struct Case { const char* what; Bytes in; Pairs want; };
  // A 16-byte header gives only its version, and 52 bytes gives the Adobe variant. A 124-byte
  // header in a 100-byte file still names V5 but stops at the version 3 fields. A size with the
  // top bit set prints Unknown yet its fields are still read. Only intent 4 prints Perceptual; 3
  // and 0 print Unknown.
  const Case cases[] = {
      {"16-byte OS/2 header", bmp(16, 30), {{"BMPVersion", "OS/2 V1"}}},
      {"52 bytes on 60", bmp(52, 60), with("Windows V3 (Adobe)", v3)},
      {"124 bytes on 100", bmp(124, 100), with("Windows V5", v3)},
      {"124 bytes whole", bmp(124, 126), with("Windows V5", v3, v5_tail)},
      {"top bit set", bmp(0x80000028, 126), with("Unknown", v3, v5_tail)},
      {"intent 3", bmp(124, 126, 10, 0, 3), with("Windows V5", v3, {{"ColorSpace", "sRGB"}, {"RenderingIntent", "Unknown"}})},
      {"intent 0", bmp(124, 126, 10, 0, 0), with("Windows V5", v3, {{"ColorSpace", "sRGB"}, {"RenderingIntent", "Unknown"}})},
  };
  for (const Case& c : cases) EXPECT_EQ(run(mw::formats::bmp::read_bmp, c.in), c.want) << c.what;

  struct Field { Bytes in; const char* name; const char* want; };
  const Field fields[] = {
      {bmp(40, 60, -480), "ImageHeight", "480"},
      {bmp(40, 60, INT32_MIN), "ImageHeight", "2147483647"},
      {bmp(40, 60, 10, 11), "Compression", "Unknown"},
      {bmp(40, 60), "NumColors", "<none>"},
      {bmp(40, 60), "ImageLength", "<none>"},
  };
  for (const Field& f : fields) {
    mw::read_budget::start(f.in.size());
    EXPECT_EQ(print_of(*mw::formats::bmp::read_bmp(f.in), f.name), f.want) << f.name;
  }
  // "BM" padded to 17 bytes is too short to be accepted.
  EXPECT_EQ(error_of(mw::formats::bmp::read_bmp, at_least(bytes("BM"), 17)), "not a BMP file");
}

TEST(Ico, DirectoryEntries) {
  const auto ico = [](std::uint8_t type, std::uint16_t count, std::size_t total) {
    // One directory entry: width and height bytes 0, 16 colours, a reserved 0, planes 1, 32 bits,
    // 1234 bytes of data at offset 22. A width or height of 0 prints as 256.
    Bytes b = cat({le16(0), le16(type), le16(count), Bytes{0, 0, 16, 0}, le16(1), le16(32), le32(1234), le32(22)});
    b.resize(total, 0);
    return b;
  };
  struct Case { const char* what; Bytes in; Pairs want; };
  // For a cursor (type 2) the fields that hold planes and bit count are not reported. At 21 bytes
  // the 16-byte entry after the 6-byte header is incomplete, so only the count is given. Count 0
  // reads no entry even though the bytes exist.
  const Case cases[] = {
      {"icon", ico(1, 2, 22),
       {{"ImageCount", "2"}, {"ImageWidth", "256"}, {"ImageHeight", "256"}, {"NumColors", "16"},
        {"ColorPlanes", "1"}, {"BitsPerPixel", "32"}, {"ImageLength", "1234"}}},
      {"cursor", ico(2, 1, 22),
       {{"ImageCount", "1"}, {"ImageWidth", "256"}, {"ImageHeight", "256"}, {"NumColors", "16"},
        {"ImageLength", "1234"}}},
      {"21 bytes", ico(1, 1, 21), {{"ImageCount", "1"}}},
      {"count 0", ico(1, 0, 40), {{"ImageCount", "0"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(mw::formats::ico::read_ico, c.in), c.want) << c.what;
  // Type 3 is rejected.
  EXPECT_EQ(error_of(mw::formats::ico::read_ico, Bytes{0, 0, 3, 0, 1, 0}), "not an ICO/CUR file");
}

TEST(Pcx, SixteenBitSizesAndNames) {
  const auto pcx = [](std::uint8_t version, std::uint8_t encoding, std::uint16_t xmin, std::uint16_t xmax) {
    // Bytes 0..3 hold the manufacturer byte 10, version, encoding and 8 bits per pixel. Then come
    // xmin, ymin 0, xmax, ymax 9 and 72 dpi twice, all padded to the 128-byte header.
    Bytes b = cat({Bytes{10, version, encoding, 8}, le16(xmin), le16(0), le16(xmax), le16(9), le16(72), le16(72)});
    b.resize(128, 0);
    return b;
  };
  struct Case { Bytes in; const char* name; const char* want; };
  // Width is xmax - xmin + 1 in 16 bits: 0..19 gives 20, xmin above xmax gives 0, and 0..65535
  // gives 65536, which wraps to 0. Versions 1 and 9 and encoding 0 map to Unknown. Height is 9 - 0
  // + 1.
  const Case cases[] = {
      {pcx(5, 1, 10, 9), "ImageWidth", "0"},     {pcx(5, 1, 1, 0), "ImageWidth", "0"},
      {pcx(5, 1, 0, 65535), "ImageWidth", "0"},  {pcx(5, 1, 0, 19), "ImageWidth", "20"},
      {pcx(1, 1, 0, 0), "Software", "Unknown"},  {pcx(9, 1, 0, 0), "Software", "Unknown"},
      {pcx(5, 0, 0, 0), "Encoding", "Unknown"},  {pcx(5, 1, 0, 0), "ImageHeight", "10"},
  };
  for (const Case& c : cases) {
    mw::read_budget::start(c.in.size());
    EXPECT_EQ(print_of(*mw::formats::pcx::read_pcx(c.in), c.name), c.want) << c.name;
  }
  // 127 bytes, one short of the header, are rejected even though the first byte is 10.
  EXPECT_EQ(error_of(mw::formats::pcx::read_pcx, Bytes(127, 10)), "not a PCX file");
}

TEST(Pict, StartFrameAndResolution) {
  // Frame top, left, bottom, right; an extended version 2 header with resolutions in 16.16.
  const auto pict = [](std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                       std::int32_t hres, std::int32_t vres) {
    // The 2-byte picture size, then the frame, then the version and header opcodes, then a
    // reserved word, the two resolutions and 12 zero bytes.
    return cat({be16(0), be16(std::uint16_t(top)), be16(std::uint16_t(left)), be16(std::uint16_t(bottom)),
                be16(std::uint16_t(right)), Bytes{0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00, 0xFF, 0xFE}, be16(0),
                be32(std::uint32_t(hres)), be32(std::uint32_t(vres)), Bytes(12, 0)});
  };
  // 144 << 16 is 144.0 in 16.16 fixed point.
  const Bytes v2 = pict(0, 0, 100, 200, 144 << 16, 144 << 16);
  struct Case { const char* what; Bytes in; Pairs want; };
  // The 200 x 100 frame is scaled by 144/72 to 400 x 200. A zero resolution disables the scaling
  // and both resolution tags. Left 50 and right 20 give width -30 unclamped. The same file after
  // 512 zero bytes reads identically.
  const Case cases[] = {
      {"144 dpi", v2, {{"ImageWidth", "400"}, {"ImageHeight", "200"}, {"XResolution", "144"}, {"YResolution", "144"}}},
      {"zero resolution", pict(0, 0, 100, 200, 0, 144 << 16), {{"ImageWidth", "200"}, {"ImageHeight", "100"}}},
      {"negative width", pict(0, 50, 10, 20, 0, 0), {{"ImageWidth", "-30"}, {"ImageHeight", "10"}}},
      {"after 512 zeros", cat({Bytes(512, 0), v2}), {{"ImageWidth", "400"}, {"ImageHeight", "200"},
                                                    {"XResolution", "144"}, {"YResolution", "144"}}},
      // 522 bytes: too short for the application header, so the frame is read from 0.
      {"522 bytes", Bytes(522, 0), {{"ImageWidth", "0"}, {"ImageHeight", "0"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(mw::formats::pict::read_pict, c.in), c.want) << c.what;
  Bytes six_hundred(600, 0);
  const Bytes frame = pict(0, 0, 7, 9, 0, 0);
  // Only the size and frame are copied to offset 512, with no version header, so 9 x 7 comes out
  // unscaled and without resolutions.
  std::copy(frame.begin(), frame.begin() + 10, six_hundred.begin() + 512);
  EXPECT_EQ(run(mw::formats::pict::read_pict, six_hundred), (Pairs{{"ImageWidth", "9"}, {"ImageHeight", "7"}}));
  EXPECT_EQ(error_of(mw::formats::pict::read_pict, Bytes(9, 1)), "not a PICT file");
}

TEST(Ppm, NetpbmAndFloatMapHeaders) {
  struct Case { const char* what; std::string in; Pairs want; };
  // P4 has no MaxVal, so its "1" is not reported. A negative height gives no tags at all, while
  // plus signs are accepted. An unparsable MaxVal is dropped and the sizes are kept. Two comment
  // lines are joined into one Comment. A negative PF scale means little-endian and a positive one
  // big-endian; a scale with trailing junk gives no ByteOrder.
  const Case cases[] = {
      {"scanner comment", "P6\n# made by a scanner\n640 480\n255\n\x01\x02",
       {{"Comment", "made by a scanner"}, {"ImageWidth", "640"}, {"ImageHeight", "480"}, {"MaxVal", "255"}}},
      {"P4 without MaxVal", "P4\n640 480\n1\n", {{"ImageWidth", "640"}, {"ImageHeight", "480"}}},
      {"negative height", "P6\n640 -480\n255\n", {}},
      {"plus signs", "P6\n+640 +480\n255\n", {{"ImageWidth", "640"}, {"ImageHeight", "480"}, {"MaxVal", "255"}}},
      {"bad MaxVal", "P5 3 2 x5\n", {{"ImageWidth", "3"}, {"ImageHeight", "2"}}},
      {"line feed after a comment's carriage returns", "P\n\n\n0 11\n#\n\r\r\r\n",
       {{"Comment", ""}, {"ImageWidth", "0"}, {"ImageHeight", "11"}}},
      {"carriage returns", "P2\r\n#one\r\n#two\r\n3 2\r\n",
       {{"Comment", "one\r\ntwo"}, {"ImageWidth", "3"}, {"ImageHeight", "2"}}},
      {"PF", "PF\n2 3\n-1.0\n", {{"ColorSpace", "RGB"}, {"ImageWidth", "2"}, {"ImageHeight", "3"}, {"ByteOrder", "Little-endian"}}},
      {"Pf", "Pf\r\n2 3\r\n1.0\r\n", {{"ColorSpace", "Monochrome"}, {"ImageWidth", "2"}, {"ImageHeight", "3"}, {"ByteOrder", "Big-endian"}}},
      {"junk scale", "PF\n2 3\n1.0x\n", {{"ColorSpace", "RGB"}, {"ImageWidth", "2"}, {"ImageHeight", "3"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(mw::formats::ppm::read_ppm, bytes(c.in)), c.want) << c.what;
  // Size tokens that run past the first KiB are not read.
  EXPECT_EQ(run(mw::formats::ppm::read_ppm, bytes("P6" + std::string(1018, ' ') + "640 480\n255\n")), Pairs{});
  // Just the magic with nothing after it is rejected, as is a first byte other than P.
  EXPECT_EQ(error_of(mw::formats::ppm::read_ppm, bytes("P6")), "not a PBM/PGM/PPM file");
  EXPECT_EQ(error_of(mw::formats::ppm::read_ppm, bytes("Q6\n1 1\n")), "not a PBM/PGM/PPM file");
}

TEST(Hdr, VariablesCommandAndResolution) {
  struct Case { const char* what; std::string in; Pairs want; };
  // Values are trimmed of spaces, and tags come out in name order. "-Y 512 +X 768" is the normal
  // orientation; listing +X before -Y gives the mirrored and rotated one. Two EXPOSURE lines give
  // one tag of 4, and the last command line is kept with its inner and trailing spaces. A
  // resolution line with only three fields gives no tags, and the GAMMA after it is not reported.
  // The two gamma lines give a single tag of 2.3.
  const Case cases[] = {
      {"example", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\nEXPOSURE= 2.5 \n\n-Y 512 +X 768\n",
       {{"Exposure", "2.5"}, {"Format", "32-bit_rle_rgbe"}, {"ImageHeight", "512"}, {"ImageWidth", "768"},
        {"Orientation", "Horizontal (normal)"}}},
      {"width first", "#?RGBE\n\n+X 100 -Y 200\n",
       {{"ImageHeight", "200"}, {"ImageWidth", "100"}, {"Orientation", "Mirror horizontal and rotate 270 CW"}}},
      {"two exposures", "#?RADIANCE\nEXPOSURE=1\nEXPOSURE=4\n", {{"Exposure", "4"}}},
      {"two commands", "#?RADIANCE\nfirst cmd\nsecond  cmd \r\r\n", {{"Command", "second  cmd "}}},
      {"three fields", "#?RADIANCE\n-Y 512 +X\nGAMMA=1\n", {}},
      {"gamma cases", "#?RADIANCE\nGamma=2.2\n GAMMA = 2.3\n", {{"Gamma", "2.3"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(mw::formats::hdr::read_hdr, bytes(c.in)), c.want) << c.what;
  EXPECT_EQ(error_of(mw::formats::hdr::read_hdr, bytes("#?RADIANC")), "not a Radiance HDR file");
  // A header of only blank lines is accepted with no tags.
  EXPECT_EQ(error_of(mw::formats::hdr::read_hdr, bytes("#?RGBE\n\n\n\n")), "<ok>");
}

namespace {

Bytes attr(std::string name, std::string type, const Bytes& value) {
  // Name, NUL, type, NUL, a little-endian byte count, then the value.
  return cat({bytes(name), {0}, bytes(type), {0}, le32(std::uint32_t(value.size())), value});
}
Bytes box(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  return cat({le32(std::uint32_t(a)), le32(std::uint32_t(b)), le32(std::uint32_t(c)), le32(std::uint32_t(d))});
}
Bytes f32(float x) { return le32(std::bit_cast<std::uint32_t>(x)); }
// The pixel type, then the linear flag and three reserved bytes, then x and y sampling 1. A
// channel list ends with a lone 0 byte.
Bytes channel(std::string name, std::uint32_t type, std::uint8_t linear) {
  return cat({bytes(name), {0}, le32(type), {linear, 0, 0, 0}, le32(1), le32(1)});
}
const Bytes kMagic = {0x76, 0x2F, 0x31, 0x01};

// A scanline OpenEXR file of `w` x `h` half-float R pixels, uncompressed.
Bytes scanline_exr(int w, int h) {
  // Version 2 with no flags, the attributes a scanline reader requires, and the 0 byte that ends
  // the header.
  Bytes header = cat({kMagic, Bytes{2, 0, 0, 0}, attr("channels", "chlist", cat({channel("R", 1, 0), {0}})),
                      attr("compression", "compression", {0}), attr("dataWindow", "box2i", box(0, 0, w - 1, h - 1)),
                      attr("displayWindow", "box2i", box(0, 0, w - 1, h - 1)), attr("lineOrder", "lineOrder", {0}),
                      attr("pixelAspectRatio", "float", f32(1)), attr("screenWindowCenter", "v2f", cat({f32(0), f32(0)})),
                      attr("screenWindowWidth", "float", f32(1)), {0}});
  // Each chunk is a 4-byte y, a 4-byte size and two bytes per pixel. For w=6 that is 20 bytes, and
  // the first chunk follows the h 8-byte offsets, so offsets are first, first+20, and so on.
  const std::size_t line = 8 + std::size_t(w) * 2;
  const std::size_t first = header.size() + 8 * std::size_t(h);
  // Each offset is 64-bit little-endian, written as a low word and a zero high word.
  for (int y = 0; y < h; ++y) header = cat({header, le32(std::uint32_t(first + y * line)), le32(0)});
  for (int y = 0; y < h; ++y) header = cat({header, le32(std::uint32_t(y)), le32(std::uint32_t(w * 2)), Bytes(w * 2, 0x3C)});
  return header;
}

}  // namespace

TEST(OpenExr, VersionFlagsAndAttributes) {
  using mw::formats::openexr::read_openexr;
  EXPECT_EQ(run(read_openexr, cat({kMagic, Bytes{2, 0, 0, 0}})), (Pairs{{"EXRVersion", "2"}, {"Flags", "(none)"}}));
  // Three bytes, shorter than the magic, still read successfully with no tags.
  EXPECT_EQ(run(read_openexr, Bytes{0x76, 0x2F, 0x31}), Pairs{});

  const std::string long_name(255, 'n');
  // Flag byte 6 sits in bits 8..15 of the version word, so the raw Flags value is 6 << 8 = 1536.
  // With the long-name flag a 255-character name is accepted. Compression 10 prints Unknown.
  const Bytes long_names = cat({kMagic, Bytes{2, 6, 0, 0}, attr(long_name, "int", le32(1)), attr("compression", "c", {10})});
  mw::read_budget::start(long_names.size());
  const auto tiled = *read_openexr(long_names);
  EXPECT_EQ(tiled[1].raw_value, mw::Value::u32(1536));
  EXPECT_EQ(mwtest::pairs(tiled), (Pairs{{"EXRVersion", "2"}, {"Flags", "Tiled, Long names"}, {"Compression", "Unknown"}}));
  // Without the long-name flag a 32-byte name ends the walk.
  EXPECT_EQ(run(read_openexr, cat({kMagic, Bytes{2, 0, 0, 0}, attr(std::string(32, 'n'), "int", le32(1)),
                                    attr("compression", "c", {3})})),
            (Pairs{{"EXRVersion", "2"}, {"Flags", "(none)"}}));

  const Bytes channels = cat({channel("B", 1, 0), channel("G", 1, 0), channel("R", 1, 0), channel("Z", 2, 1), {0}});
  struct Case { const char* what; Bytes attrs; Pairs want; };
  // Channels print as name, type, "linear" when set, then the samplings. The data window takes
  // precedence over the display window regardless of order. Width is xmax - xmin + 1 in 32 bits,
  // so the full int32 range wraps to 0. An attribute claiming 100 bytes with one left ends the
  // walk and keeps earlier tags. 123456789 prints as its nearest float 123456792, and -0 prints 0.
  // A 15-byte box2i and an empty lineOrder are skipped, and the walk goes on.
  const Case cases[] = {
      {"channels", attr("channels", "chlist", channels),
       {{"Channels", "B half 1 1, G half 1 1, R half 1 1, Z float linear 1 1"}}},
      {"display window only", attr("displayWindow", "box2i", box(0, 0, 99, 49)),
       {{"DisplayWindow", "0 0 99 49"}, {"ImageWidth", "100"}, {"ImageHeight", "50"}}},
      {"data window last wins", cat({attr("dataWindow", "box2i", box(0, 0, 9, 9)), attr("displayWindow", "box2i", box(0, 0, 99, 49))}),
       {{"DataWindow", "0 0 9 9"}, {"DisplayWindow", "0 0 99 49"}, {"ImageWidth", "10"}, {"ImageHeight", "10"}}},
      {"full range wraps", attr("dataWindow", "box2i", box(INT32_MIN, 0, INT32_MAX, 0)),
       {{"DataWindow", "-2147483648 0 2147483647 0"}, {"ImageWidth", "0"}, {"ImageHeight", "1"}}},
      {"value past the end", cat({attr("displayWindow", "box2i", box(0, 0, 3, 3)), bytes("lineOrder"), {0},
                                  bytes("lineOrder"), {0}, le32(100), {1}}),
       {{"DisplayWindow", "0 0 3 3"}, {"ImageWidth", "4"}, {"ImageHeight", "4"}}},
      {"floats", cat({attr("pixelAspectRatio", "float", f32(1)), attr("pixelAspectRatio", "float", f32(1.5f)),
                      attr("screenWindowWidth", "float", f32(123456789.0f)), attr("screenWindowWidth", "float", f32(-0.0f)),
                      attr("screenWindowCenter", "v2f", cat({f32(0.1f), f32(-1.5e10f)}))}),
       {{"PixelAspectRatio", "1"}, {"PixelAspectRatio", "1.5"}, {"ScreenWindowWidth", "123456792"},
        {"ScreenWindowWidth", "0"}, {"ScreenWindowCenter", "0.1 -15000000000"}}},
      {"short values", cat({attr("dataWindow", "box2i", Bytes(15, 0)), attr("lineOrder", "lineOrder", {}),
                            attr("lineOrder", "lineOrder", {2})}),
       {{"LineOrder", "Random Y"}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(read_openexr, cat({kMagic, Bytes{2, 0, 0, 0}, c.attrs, {0}})),
              cat_pairs({{"EXRVersion", "2"}, {"Flags", "(none)"}}, c.want))
        << c.what;
}

TEST(RasterReal, ImageMagickFiles) {
  // Each file below is written by this ImageMagick build; the BMP3: and BMP2: prefixes pick the
  // older BMP header versions.
  if (!mwtest::run("which convert-im6.q16")) GTEST_SKIP() << "ImageMagick is missing";
  const fs::path dir = mwtest::temp_dir("raster");
  const std::string cd = "cd '" + dir.string() + "' && convert-im6.q16 -size 20x10 xc:red ";
  ASSERT_TRUE(mwtest::run(cd + "-density 72 -units PixelsPerInch a.bmp && " + cd + "BMP3:a3.bmp && " + cd +
                          "BMP2:a2.bmp && " + cd + "a.pcx && " + cd + "-density 144 -units PixelsPerInch a.pict && " +
                          cd + "a.ppm && " + cd + "a.pgm && " + cd + "a.pbm && " + cd + "-endian LSB a.pfm && " + cd +
                          "a.hdr && convert-im6.q16 -size 300x300 xc:blue -define icon:auto-resize=256,32 '" +
                          (dir / "a.ico").string() + "'"));
  struct Case { const char* file; Pairs want; };
  // The 20x10 PICT at 144 dpi reports 40x20, and 65535 is the MaxVal expected from this 16-bit
  // ImageMagick build.
  const Case cases[] = {
      {"a.bmp", {{"BMPVersion", "Windows V5"}, {"PixelsPerMeterX", "2834"}, {"ColorSpace", "sRGB"},
                 {"RenderingIntent", "Perceptual"}}},
      {"a3.bmp", {{"BMPVersion", "Windows V3"}, {"ImageWidth", "20"}, {"ColorSpace", "<none>"}}},
      {"a2.bmp", {{"BMPVersion", "OS/2 V1"}, {"ImageHeight", "10"}}},
      {"a.ico", {{"ImageCount", "2"}, {"ImageWidth", "256"}, {"ImageHeight", "256"}}},
      {"a.pcx", {{"Manufacturer", "ZSoft"}, {"Software", "PC Paintbrush 3.0+"}, {"ImageWidth", "20"}}},
      {"a.pict", {{"ImageWidth", "40"}, {"ImageHeight", "20"}, {"XResolution", "144"}, {"YResolution", "144"}}},
      {"a.ppm", {{"ImageWidth", "20"}, {"ImageHeight", "10"}, {"MaxVal", "65535"}}},
      {"a.pgm", {{"ImageWidth", "20"}, {"MaxVal", "65535"}}},
      {"a.pbm", {{"ImageHeight", "10"}, {"MaxVal", "<none>"}}},
      {"a.pfm", {{"ColorSpace", "RGB"}, {"ImageWidth", "20"}, {"ByteOrder", "Little-endian"}}},
      {"a.hdr", {{"Format", "32-bit_rle_rgbe"}, {"ImageHeight", "10"}, {"ImageWidth", "20"},
                 {"Orientation", "Horizontal (normal)"}}},
  };
  for (const Case& c : cases) {
    const auto d = mwtest::dump(dir / c.file);
    for (const auto& [name, want] : c.want) {
      const auto at = d.out.find("\t" + name + "\t");
      const std::string got =
          at == std::string::npos ? "<none>" : d.out.substr(at + name.size() + 2, d.out.find('\n', at) - at - name.size() - 2);
      EXPECT_EQ(got, want) << c.file << " " << name;
    }
  }
  // The HDR header's variables come out in alphabetical order of their tag names.
  const auto hdr = mwtest::dump(dir / "a.hdr");
  EXPECT_LT(hdr.out.find("\tFormat\t"), hdr.out.find("\tGamma\t"));
  fs::remove_all(dir);
}

TEST(RasterReal, LibjxlTestdataPnmAndPfm) {
  const fs::path root = "/usr/share/libjxl-testdata";
  if (!fs::exists(root)) GTEST_SKIP() << "libjxl-testdata is missing";
  int seen = 0;
  // Every PNM-family file in the tree must parse and report both sizes. The count check fails if
  // the directory held no such file.
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string ext = e.path().extension().string();
    if (ext != ".pnm" && ext != ".ppm" && ext != ".pgm" && ext != ".pfm" && ext != ".pbm") continue;
    const Bytes b = mwtest::read_file(e.path());
    mw::read_budget::start(b.size());
    const auto tags = mw::formats::ppm::read_ppm(b);
    ASSERT_TRUE(tags.ok()) << e.path();
    EXPECT_NE(print_of(*tags, "ImageWidth"), "<none>") << e.path();
    EXPECT_NE(print_of(*tags, "ImageHeight"), "<none>") << e.path();
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

TEST(RasterReal, OpenExrToolsAgree) {
  if (!mwtest::run("which exrheader exrmaketiled exrmultipart")) GTEST_SKIP() << "the openexr tools are missing";
  const fs::path dir = mwtest::temp_dir("exr");
  {
    // A 6 x 4 scanline file is built here, then tiled and combined into a multipart file by the
    // openexr tools.
    const Bytes b = scanline_exr(6, 4);
    std::ofstream(dir / "s.exr", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  const std::string cd = "cd '" + dir.string() + "' && ";
  ASSERT_TRUE(mwtest::run(cd + "exrmaketiled s.exr t.exr && exrmultipart -combine -i s.exr t.exr -o m.exr"));
  const auto s = mwtest::dump(dir / "s.exr");
  const auto t = mwtest::dump(dir / "t.exr");
  const auto m = mwtest::dump(dir / "m.exr");
  const std::string g = "OpenEXR\tOpenEXR\t";
  EXPECT_EQ(s.value(g + "Flags"), "(none)");
  EXPECT_EQ(t.value(g + "Flags"), "Tiled");
  EXPECT_NE(m.value(g + "Flags").find("Multipart"), std::string::npos);
  for (const auto* d : {&s, &t}) {
    // The windows span 0..5 by 0..3, that is w-1 and h-1, which give width 6 and height 4.
    EXPECT_EQ(d->value(g + "DataWindow"), "0 0 5 3");
    EXPECT_EQ(d->value(g + "DisplayWindow"), "0 0 5 3");
    EXPECT_EQ(d->value(g + "ImageWidth"), "6");
    EXPECT_EQ(d->value(g + "ImageHeight"), "4");
  }
  // What exrheader prints for the tiled file agrees with the attributes read.
  FILE* p = ::popen(("exrheader '" + (dir / "t.exr").string() + "'").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string text;
  char buf[4096];
  // Reads until fread returns 0, collecting all of exrheader's output.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  ::pclose(p);
  EXPECT_NE(text.find("dataWindow (type box2i): (0 0) - (5 3)"), std::string::npos) << text;
  EXPECT_NE(text.find("pixelAspectRatio (type float): " + t.value(g + "PixelAspectRatio")), std::string::npos) << text;
  EXPECT_NE(text.find("screenWindowWidth (type float): " + t.value(g + "ScreenWindowWidth")), std::string::npos) << text;
  EXPECT_NE(text.find("screenWindowCenter (type v2f): (" + t.value(g + "ScreenWindowCenter") + ")"), std::string::npos) << text;
  std::string compression = t.value(g + "Compression");
  // The Compression tag is lower-cased before searching exrheader's text.
  for (char& c : compression) c = char(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(text.find("compression (type compression): " + compression), std::string::npos) << text;
  EXPECT_EQ(t.value(g + "Channels"), "R half 1 1");
  // "half 1 1" in the Channels tag corresponds to exrheader's 16-bit floating-point channel with
  // sampling 1 1.
  EXPECT_NE(text.find("R, 16-bit floating-point, sampling 1 1"), std::string::npos) << text;
  fs::remove_all(dir);
}
