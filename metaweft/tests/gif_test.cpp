// The GIF reader: screen descriptor, animation, transparency, comments, ICC and XMP
// application extensions, and an ImageMagick animation.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/gif.hpp"
#include "formats/icc.hpp"
#include "metadata/xmp.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace gf = metaweft::formats::gif;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::find;
using mwtest::print_of;
using mwtest::pairs;
using mwtest::Pairs;

namespace {

// Header with a 2-entry global colour table.
B header(std::uint8_t aspect = 0) {
  // Packed byte 0xF0 sets the global colour table flag, colour resolution bits 111 and table size
  // bits 000, so the table holds 2 entries of 3 bytes each. That is the six zero bytes at the end.
  // Width is 5, height is 4 and the background index is 3.
  return cat({bytes("GIF89a"), le16(5), le16(4), {0xF0, 3, aspect}, B(6, 0)});
}
// A chain of sub-blocks carrying `data`, split into pieces of at most `piece` bytes.
B chain(const B& data, std::size_t piece = 255) {
  B out;
  // Six data bytes with a piece size of 4 give 4,a,b,c,d,2,e,f,0. Empty data gives only the 0
  // terminator.
  for (std::size_t i = 0; i < data.size(); i += piece) {
    const std::size_t n = std::min(piece, data.size() - i);
    out.push_back(std::uint8_t(n));
    out.insert(out.end(), data.begin() + std::ptrdiff_t(i), data.begin() + std::ptrdiff_t(i + n));
  }
  out.push_back(0);
  return out;
}
// Graphic control extension with block size 4. Bit 0 of the flags byte marks the transparent
// index, and the delay is in hundredths of a second.
B gce(unsigned delay, bool transparent = false, std::uint8_t index = 0) {
  return cat({{0x21, 0xF9, 4, std::uint8_t(transparent ? 1 : 0)}, le16(delay), {index, 0}});
}
// Image descriptor at 0,0 covering the whole 5x4 screen, with no local colour table. It is
// followed by LZW minimum code size 2 and a two-byte data chain.
B frame() { return cat({{0x2C}, le16(0), le16(0), le16(5), le16(4), {0x00}, {2}, chain({0x44, 0x01})}); }
// The identifier must be 11 bytes to match the block size. The following bytes are appended as
// given, so callers pass either a built chain or raw sub-blocks.
B app(std::string_view ident, const B& chain_bytes) { return cat({{0x21, 0xFF, 11}, bytes(ident), chain_bytes}); }
// Pieces of 4 bytes split longer comments over several sub-blocks, so the reader must join them.
B comment(std::string_view text) { return cat({{0x21, 0xFE}, chain(bytes(text), 4)}); }

std::vector<Tag> read(const B& file) {
  // The budget is sized to the file before each read, as the reader charges its work against it.
  mw::read_budget::start(file.size());
  auto r = gf::read_gif(file);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  // On failure the error text is printed and an empty list is returned, so later checks fail
  // instead of dereferencing.
  return r.ok() ? *r : std::vector<Tag>{};
}

const std::string kXmp =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
    "xmlns:xmp='http://ns.adobe.com/xap/1.0/'><xmp:CreatorTool>Tester</xmp:CreatorTool>"
    "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";

}  // namespace

TEST(GifReader, ScreenDescriptor) {
  // The inputs are empty, 12 bytes (one short of the 13-byte header and screen descriptor), a bad
  // version, and a wrong signature.
  for (const B& bad : {B{}, bytes("GIF89a123456"), bytes("GIF7xa12345678"), bytes("PNG89a12345678")}) {
    auto r = gf::read_gif(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find("not a GIF file"), std::string::npos);
  }
  // 13 bytes: the eight header tags and nothing else.
  const B thirteen = cat({bytes("GIF87a"), le16(300), le16(200), {0x91, 7, 49}});
  // Packed 0x91 sets the table flag, resolution bits 001 (depth 2) and size bits 001 (2 bits per
  // pixel). No table bytes follow, yet the header tags still come out. Aspect 49 gives (49+15)/64
  // = 1.0000.
  const auto tags = read(thirteen);
  EXPECT_EQ(pairs(tags), (Pairs{{"GIFVersion", "87a"}, {"ImageWidth", "300"}, {"ImageHeight", "200"},
                                {"HasColorMap", "Yes"}, {"ColorResolutionDepth", "2"}, {"BitsPerPixel", "2"},
                                {"BackgroundColor", "7"}, {"PixelAspectRatio", "1.0000"}}));
  for (const Tag& t : tags) EXPECT_EQ(t.group, (mw::TagGroup{"GIF", "GIF", "Image"}));
  EXPECT_TRUE(find(tags, "ImageWidth")->raw_value.is<mw::Value::U16>());
  // Aspect byte 0 prints as "1" and keeps its raw U8 value.
  const auto square = read(header(0));
  EXPECT_EQ(print_of(square, "PixelAspectRatio"), "1");
  EXPECT_TRUE(find(square, "PixelAspectRatio")->raw_value.is<mw::Value::U8>());
  // (255+15)/64 = 4.21875, printed to four places.
  EXPECT_EQ(print_of(read(cat({header(255), {0x3B}})), "PixelAspectRatio"), "4.2188");
  EXPECT_EQ(print_of(read(cat({header(1), {0x3B}})), "HasColorMap"), "Yes");
}

TEST(GifReader, AnimationAndTransparency) {
  struct Case { B body; Pairs want; };
  // Sub-block of size 3, sub-id 1, loop count 3 little-endian, then the terminator.
  const B netscape3 = app("NETSCAPE2.0", {3, 1, 3, 0, 0});
  // A loop count of 0 is reported as 65535.
  const B netscape0 = app("NETSCAPE2.0", {3, 1, 0, 0, 0});
  // Delays 10+10+5 hundredths give 0.25 s. With ANIMEXTS1.0 before NETSCAPE2.1, the count 7 is
  // reported and 9 is not. Of two control blocks before one frame, only the transparent one (index
  // 6) shows. A missing trailer still counts the frames.
  const Case cases[] = {
      // One frame: no count and no duration, even with a delay.
      {cat({gce(50), frame(), {0x3B}}), {}},
      {cat({netscape3, gce(10), frame(), gce(10), frame(), gce(5), frame(), {0x3B}}),
       {{"AnimationIterations", "3"}, {"FrameCount", "3"}, {"Duration", "0.25 s"}}},
      {cat({netscape0, frame(), frame(), frame(), {0x3B}}), {{"AnimationIterations", "65535"}, {"FrameCount", "3"}}},
      {cat({app("ANIMEXTS1.0", {3, 1, 7, 0, 0}), app("NETSCAPE2.1", {3, 1, 9, 0, 0}), frame(), frame()}),
       {{"AnimationIterations", "7"}, {"FrameCount", "2"}}},
      {cat({gce(0, true, 4), frame(), gce(0, false, 5), gce(0, true, 6), frame()}),
       {{"TransparentColor", "4"}, {"TransparentColor", "6"}, {"FrameCount", "2"}}},
      // Stray bytes between blocks are stepped over; a bad block size skips the extension.
      {cat({{0x00, 0x99}, cat({{0x21, 0xF9, 3, 1}, le16(500), {0}}), frame(), frame()}), {{"FrameCount", "2"}}},
      // The trailer ends the walk.
      {cat({frame(), {0x3B}, frame()}), {}},
  };
  for (const Case& c : cases) {
    const auto tags = read(cat({header(), c.body}));
    // The first eight header tags are left out of the comparison.
    EXPECT_EQ(pairs(tags, 8), c.want);
  }
  // The loop count keeps a raw 16-bit value.
  EXPECT_EQ(find(read(cat({header(), netscape3, frame(), frame()})), "AnimationIterations")->raw_value,
            mw::Value::u16(3));
}

TEST(GifReader, Comments) {
  // Each line break, whether CRLF, LF or CR, prints as "..". The empty comment gives no tag, and
  // the lone byte 0xE9 comes out as its two-byte UTF-8 form.
  const auto tags = read(cat({header(), comment("a\r\nb\nc"), comment(""), comment("x\ry"),
                              cat({{0x21, 0xFE}, chain({'c', 0xE9})}), {0x3B}}));
  EXPECT_EQ(pairs(tags, 8), (Pairs{{"Comment", "a..b..c"}, {"Comment", "x..y"}, {"Comment", "c\xC3\xA9"}}));
}

TEST(GifReader, TruncationNeverFails) {
  const B full = cat({header(), app("NETSCAPE2.0", {3, 1, 3, 0, 0}), gce(10, true, 2), frame(), comment("hello"),
                      app("XMP DataXMP", chain(bytes(kXmp))), frame(), {0x3B}});
  // Every prefix, from the 13-byte header up to one byte short of the whole file, must still
  // succeed with at least the header tags.
  for (std::size_t n = 13; n < full.size(); ++n) {
    auto r = gf::read_gif(B(full.begin(), full.begin() + std::ptrdiff_t(n)));
    ASSERT_TRUE(r.ok()) << n;
    EXPECT_GE(r->size(), 8u);
  }
  // A global colour table running past the end: header tags only.
  EXPECT_EQ(read(cat({bytes("GIF89a"), le16(1), le16(1), {0x87, 0, 0}, B(10, 0x2C)})).size(), 8u);
  // An image whose local colour table reaches the end counts, and ends the walk.
  EXPECT_EQ(print_of(read(cat({header(), frame(), cat({{0x2C}, B(8, 0), {0x87}, B(5, 0)})})), "FrameCount"), "2");
}

TEST(GifReader, XmpAndIccExtensions) {
  auto xmp = mw::metadata::xmp::XmpReader::read(bytes(kXmp));
  ASSERT_TRUE(xmp.ok());
  // Applications store the packet so that its bytes form the sub-block chain, followed by a
  // "magic trailer"; the reader passes the packet up to its closing "?>".
  B magic = {0x01};
  // The trailer is 0x01 followed by 255 down to 0, 257 bytes in all.
  for (int i = 255; i >= 0; --i) magic.push_back(std::uint8_t(i));
  // The packet is written raw, not through chain(), so its own bytes act as sub-block lengths.
  const B xmp_ext = cat({{0x21, 0xFF, 11}, bytes("XMP DataXMP"), bytes(kXmp), magic});
  const auto tags = read(cat({header(), xmp_ext, {0x3B}}));
  // The tags match those the XMP reader gives for the bare packet.
  EXPECT_EQ(pairs(tags, 8), pairs(*xmp));

  // find_xpacket_end: the last closing instruction within the final 512 bytes.
  const std::string end = "<?xpacket end='w'?>";
  // The result is the offset just past "?>". Here it is 19, the length of the closing instruction.
  EXPECT_EQ(gf::find_xpacket_end(bytes(end + "tail")), end.size());
  // With two closings, the later one wins: 2*19 = 38.
  EXPECT_EQ(gf::find_xpacket_end(bytes("<?xpacket end='r'?>" + end)), 2 * end.size());
  // The closing lies more than 512 bytes before the end, so nothing is found.
  EXPECT_EQ(gf::find_xpacket_end(bytes(end + std::string(600, ' '))), std::nullopt);
  // 600 + 19 = 619.
  EXPECT_EQ(gf::find_xpacket_end(bytes(std::string(600, ' ') + end)), 600 + end.size());
  EXPECT_EQ(gf::find_xpacket_end(bytes("<?xpacket end='w'")), std::nullopt);
  EXPECT_EQ(gf::find_xpacket_end({}), std::nullopt);

  // Without a closing instruction the whole chain, length bytes included, goes to the reader.
  const B plain = cat({header(), app("XMP DataXMP", chain(bytes(kXmp.substr(0, kXmp.size() - end.size())))), {0x3B}});
  const auto no_end = read(plain);
  // Only success and the header tags are required here.
  EXPECT_GE(no_end.size(), 8u);

  // An ICC profile split over sub-blocks gives the ICC reader's tags; a bad one nothing.
  std::ifstream f("/usr/share/color/icc/ghostscript/default_rgb.icc", std::ios::binary);
  const B profile((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The profile comes from a fixed system path. A missing file leaves it empty and stops the test.
  ASSERT_FALSE(profile.empty());
  auto icc = mw::formats::icc::read_icc(profile);
  ASSERT_TRUE(icc.ok());
  // Pieces of 200 bytes spread the profile over several sub-blocks. The comment after it shows the
  // walk continues past the ICC block.
  const auto with_icc = read(cat({header(), app("ICCRGBG1012", chain(profile, 200)), comment("after"), {0x3B}}));
  Pairs want = pairs(*icc);
  want.emplace_back("Comment", "after");
  EXPECT_EQ(pairs(with_icc, 8), want);
  // An unreadable profile adds no tags, but the walk still reaches the comment without a trailer.
  EXPECT_EQ(pairs(read(cat({header(), app("ICCRGBG1012", chain(bytes("not a profile"))), comment("z")})), 8),
            (Pairs{{"Comment", "z"}}));
}

TEST(GifRealFiles, ImageMagickAnimationWithComment) {
  // The process id keeps concurrent runs from sharing a directory.
  const fs::path d = fs::temp_directory_path() / ("mw_gif_test_" + std::to_string(::getpid()));
  fs::create_directories(d);
  const fs::path gif = d / "anim.gif";
  const std::string cmd = "convert -delay 10 -size 8x8 xc:red xc:green -delay 5 xc:blue -loop 0 -set comment "
                          "'hi there' '" + gif.string() + "' >/dev/null 2>&1";
  // This needs ImageMagick's convert on the path. Delays 10, 10 and 5 and -loop 0 should give 0.25
  // s and 65535 iterations.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // The dump tool lies under the build directory named by MW_BINARY_DIR. It prints tab-separated
  // group, group, name and value lines.
  const std::string dump = std::string(MW_BINARY_DIR) + "/metaweft/metaweft-dump '" + gif.string() + "' 2>/dev/null";
  std::string out;
  FILE* p = ::popen(dump.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // A zero status from pclose means the dump tool exited normally with code 0.
  EXPECT_EQ(::pclose(p), 0);
  for (const char* line : {"GIF\tGIF\tGIFVersion\t89a\n", "GIF\tGIF\tImageWidth\t8\n", "GIF\tGIF\tComment\thi there\n",
                           "GIF\tGIF\tAnimationIterations\t65535\n", "GIF\tGIF\tFrameCount\t3\n",
                           "GIF\tGIF\tDuration\t0.25 s\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  fs::remove_all(d);
}
