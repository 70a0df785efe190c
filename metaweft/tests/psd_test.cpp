// Photoshop image resources, the PSD/PSB and MIFF readers, the PSD writer, and files written
// by ImageMagick.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/md5.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "corpus.hpp"
#include "formats/miff.hpp"
#include "formats/psd.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"
#include "writer/container_writers.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using mwtest::find;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;

namespace {

// Builds one image-resource block: signature, big-endian ID, a name made of its length byte and
// text, a big-endian data size, then the data. With an empty name the length byte and one pad byte
// fill 2 bytes, so the size field sits at 8 and the data at 12. The sig argument lets tests feed
// blocks under foreign signatures.
B block(std::uint16_t id, const B& data, std::string_view name = "", std::string_view sig = "8BIM") {
  B out = cat({bytes(sig), be16(id), {std::uint8_t(name.size())}, bytes(name)});
  // A length byte followed by an even-length name is odd, so one zero makes the field even. "a"
  // needs 2 bytes and no pad; "ab" needs 3 bytes plus a pad.
  if (name.size() % 2 == 0) out.push_back(0);
  out = cat({out, be32(std::uint32_t(data.size())), data});
  // The size field keeps the true length and only the stream gets the pad, so 5 data bytes take 6.
  if (data.size() % 2) out.push_back(0);
  return out;
}

// Resets the read budget to the input size before every walk, then reads the whole range. The
// caller's tags are taken by value, so a test can seed some and see which ones the walk keeps or
// removes.
std::vector<Tag> walk(const B& d, std::vector<Tag> out = {}) {
  mw::read_budget::start(d.size());
  mw::formats::psd::read_irb_resources(d, 0, d.size(), out);
  return out;
}

// A minimal PSD: signature, version, six reserved zeros, 3 channels, height 10, width 20, depth 8
// and the colour mode. Then come a 2-byte colour-mode section, the resources length, the resources
// and any trailing section. The fixed offsets follow from this: the mode ends at 26, the colour
// length is at 26..29, its data at 30..31, the resources length at 32..35 and the resources start
// at 36.
B psd(const B& resources, const B& rest = {}, std::uint16_t version = 1, std::uint16_t mode = 3) {
  return cat({bytes("8BPS"), be16(version), B(6, 0), be16(3), be32(10), be32(20), be16(8), be16(mode),
              be32(2), {0xAA, 0xBB}, be32(std::uint32_t(resources.size())), resources, rest});
}

// Reads with a budget equal to the file size. A failed read is reported through EXPECT_TRUE and
// yields no tags, so the later comparisons fail instead of dereferencing an error.
std::vector<Tag> read_psd(const B& d) {
  mw::read_budget::start(d.size());
  auto r = mw::formats::psd::read_psd(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}

// Same as read_psd for MIFF: the text's bytes are the whole file, header and body.
std::vector<Tag> read_miff(const std::string& text) {
  const B d = bytes(text);
  mw::read_budget::start(d.size());
  auto r = mw::formats::miff::read_miff(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}

// Widens ASCII to big-endian UTF-16 by putting a zero byte before each character, the form of the
// counted Unicode strings inside the slices and version resources.
B utf16(std::string_view ascii) {
  B out;
  for (char c : ascii) out.insert(out.end(), {0, std::uint8_t(c)});
  return out;
}

// Copies the float's bits into an integer and emits them big-endian, giving the IEEE
// single-precision bytes that the print-info resource holds.
B f32(float f) {
  std::uint32_t v;
  std::memcpy(&v, &f, 4);
  return be32(v);
}

// An XMP packet whose one property is dc:format. Read from resource 0x0424 it yields Format
// "image/x"; the writer tests compare written blocks against its bytes.
const std::string kXmp =
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:format>image/x</dc:format>"
    "</rdf:Description></rdf:RDF></x:xmpmeta>";

// IPTC 2:05 ObjectName.
B iptc_title(std::string_view s) { return cat({{0x1C, 2, 5}, be16(unsigned(s.size())), bytes(s)}); }

}  // namespace

TEST(PhotoshopResources, BlockLayout) {
  // A well-formed 14-byte block, reused below as the good part of damaged inputs.
  const B copyright = block(0x040A, {1});
  // Name lengths 0 and 1 put the data at 12, 2 at 14; a data size of 5 is followed by a pad.
  EXPECT_EQ(block(0x040A, {1}).size(), 14u);
  EXPECT_EQ(block(0x040A, {1}, "a").size(), 14u);
  EXPECT_EQ(block(0x040A, {1}, "ab").size(), 16u);
  // The three 0x0400 blocks, with names of length 0, 1 and 2, yield nothing. The AgHg block yields
  // False and the PHUT block, with its three-character name, yields True, so both signatures are
  // read as well as 8BIM.
  const B all = cat({block(0x0400, {}), block(0x0400, {}, "a"), block(0x0400, {1, 2, 3, 4, 5}, "ab"),
                     block(0x040A, {0}, "", "AgHg"), block(0x040A, {1}, "xyz", "PHUT")});
  EXPECT_EQ(pairs(walk(all)), (Pairs{{"CopyrightFlag", "False"}, {"CopyrightFlag", "True"}}));
  // Every decoded tag carries the same Photoshop group, whatever signature its block had.
  for (const Tag& t : walk(all)) EXPECT_EQ(t.group, (mw::TagGroup{"Photoshop", "Photoshop", "Image"}));

  // A foreign signature stops the walk even when good blocks follow; so do blocks that run past
  // the end, and fewer than 12 bytes.
  EXPECT_EQ(walk(cat({copyright, block(0x040A, {0}, "", "8BIX"), copyright})).size(), 1u);
  // The second block declares 3 data bytes and takes 16 bytes with its pad. Dropping two leaves
  // 14, fewer than the 15 its size demands, so only the first block is read.
  B cut = cat({copyright, block(0x040A, {0, 0, 0})});
  cut.resize(cut.size() - 2);
  EXPECT_EQ(walk(cut).size(), 1u);
  // Eleven bytes cannot hold the 12-byte minimum of one block.
  EXPECT_TRUE(walk(B(copyright.begin(), copyright.begin() + 11)).empty());
  // A 16-byte block whose name length of 200 puts the size field far past the end; it yields
  // nothing.
  B huge_name = cat({bytes("8BIM"), be16(0x040A), {200}, B(9, 0)});
  EXPECT_TRUE(walk(huge_name).empty());

  // start + 12 > end, and end beyond the data: nothing, no read past it.
  std::vector<Tag> out;
  // Starting at 3 leaves 11 bytes, under the 12-byte minimum, so nothing is read.
  mw::formats::psd::read_irb_resources(copyright, 3, copyright.size(), out);
  // An end of 11 is refused in the same way.
  mw::formats::psd::read_irb_resources(copyright, 0, 11, out);
  EXPECT_TRUE(out.empty());
  // An end of 2^30, far beyond the 14-byte input, still reads the one block.
  mw::formats::psd::read_irb_resources(copyright, 0, 1u << 30, out);
  EXPECT_EQ(out.size(), 1u);
}

// Each case walks one block on its own and lists the exact tags wanted. An empty list means the
// block is too short or malformed for its decoder.
TEST(PhotoshopResources, DecodedResources) {
  struct Case {
    B block;
    Pairs want;
  };
  // Resolution info: 0x00480000 is 72 in 16.16 fixed point, then display unit 1 and a width unit;
  // 0x00028000 (2.5) is followed by unit 2. The next case uses 0x00038000 (3.5), which prints as 4
  // while 2.5 prints as 2, so halves round to even. Units 1 and 2 print as inches and cm; 0 and 7
  // print as unknown. Dropping the last byte yields nothing at all.
  const B res72 = cat({be32(0x00480000), be16(1), be16(0), be32(0x00028000), be16(2), be16(0)});
  // Slices (0x041A) skip 20 bytes, read a character count and UTF-16 name, then a 32-bit slice
  // count. A count of 4 over 3 characters drops every tag, and a zero count gives only NumSlices.
  // Version info (0x0421) reads 4 bytes, the merged-data flag and two counted names. A name that
  // overruns ends the block's tags at the one before it. Print info (0x0426) is a 16-bit style and
  // three floats; the quiet-NaN bit pattern prints NaN.
  const Case cases[] = {
      {block(0x03ED, res72), {{"XResolution", "72"}, {"YResolution", "2"}, {"DisplayedUnitsX", "inches"},
                              {"DisplayedUnitsY", "cm"}}},
      {block(0x03ED, cat({be32(0x00038000), be16(7), be16(0), be32(0), be16(0), be16(0)})),
       {{"XResolution", "4"}, {"YResolution", "0"}, {"DisplayedUnitsX", "unknown"}, {"DisplayedUnitsY", "unknown"}}},
      {block(0x03ED, B(res72.begin(), res72.end() - 1)), {}},
      {block(0x0406, cat({be16(12), be16(0x0101)})), {{"PhotoshopQuality", "Maximum (12)"},
                                                      {"PhotoshopFormat", "Progressive (3 scans)"}}},
      {block(0x0406, cat({be16(6), be16(7)})), {{"PhotoshopQuality", "High (6)"}, {"PhotoshopFormat", "Unknown"}}},
      {block(0x0406, cat({be16(0), {1}})), {}},
      {block(0x040A, {}), {}},
      {block(0x040B, bytes(" \xE2\x80\x83http://x.y/\n")), {{"URL", "http://x.y/"}}},
      {block(0x040B, bytes(" \t ")), {}},
      {block(0x040B, {'a', 0xFF}), {}},
      {block(0x0419, be32(30)), {{"GlobalAltitude", "30"}}},
      {block(0x0419, {0, 30}), {}},
      {block(0x041A, cat({B(20, 0), be32(3), utf16("Sky"), be32(2)})), {{"SlicesGroupName", "Sky"}, {"NumSlices", "2"}}},
      {block(0x041A, cat({B(20, 0), be32(3), utf16("Sky")})), {{"SlicesGroupName", "Sky"}}},
      {block(0x041A, cat({B(20, 0), be32(4), utf16("Sky")})), {}},
      {block(0x041A, cat({B(20, 0), be32(0), be32(5)})), {{"NumSlices", "5"}}},
      {block(0x041E, be32(0)), {{"URL_List", ""}}},
      {block(0x0421, {0, 0, 0, 1, 0}), {{"HasRealMergedData", "No"}}},
      {block(0x0421, cat({{0, 0, 0, 1, 1}, be32(2), utf16("Ps"), be32(3), utf16("Rdr")})),
       {{"HasRealMergedData", "Yes"}, {"WriterName", "Ps"}, {"ReaderName", "Rdr"}}},
      {block(0x0421, cat({{0, 0, 0, 1, 1}, be32(2), utf16("Ps"), be32(4), utf16("Rdr")})),
       {{"HasRealMergedData", "Yes"}, {"WriterName", "Ps"}}},
      {block(0x0421, cat({{0, 0, 0, 1, 1}, be32(9), utf16("Ps"), be32(0)})), {{"HasRealMergedData", "Yes"}}},
      {block(0x0425, {0x0A, 0x0B, 0xFC}), {{"IPTCDigest", "0a0bfc"}}},
      {block(0x0425, {}), {}},
      {block(0x0426, cat({be16(1), f32(1.0f), f32(-2.5f), f32(0.1f)})),
       {{"PrintStyle", "Size to Fit"}, {"PrintPosition", "1 -2.5"}, {"PrintScale", "0.1"}}},
      {block(0x0426, cat({be16(9), f32(0), f32(0), be32(0x7FC00000)})),
       {{"PrintStyle", "Unknown"}, {"PrintPosition", "0 0"}, {"PrintScale", "NaN"}}},
      {block(0x0404, {}), {{"CurrentIPTCDigest", "d41d8cd98f00b204e9800998ecf8427e"}}},
      {block(0x0404, bytes("no datasets")), {{"CurrentIPTCDigest", mw::md5::md5_hex(bytes("no datasets"))}}},
      {block(0x0404, iptc_title("Sea")), {{"CurrentIPTCDigest", mw::md5::md5_hex(iptc_title("Sea"))},
                                          {"ObjectName", "Sea"}}},
      {block(0x0424, bytes(kXmp)), {{"Format", "image/x"}}},
      {block(0x040C, B(40, 1)), {}},  // thumbnails yield nothing
      {block(0x0400, B(4, 1)), {}},
  };
  // CurrentIPTCDigest is the MD5 of the whole 0x0404 data, whether or not it parses as datasets;
  // ObjectName appears only when it does. The printed block bytes identify a failing case.
  for (const Case& c : cases) EXPECT_EQ(pairs(walk(c.block)), c.want) << ::testing::PrintToString(c.block);
  // GlobalAltitude keeps its raw value as a 32-bit unsigned integer, not only as text.
  EXPECT_TRUE(find(walk(block(0x0419, be32(30))), "GlobalAltitude")->raw_value.is<mw::Value::U32>());
}

TEST(PhotoshopResources, OnlyTheLastGlobalAngleStays) {
  // short_angle carries 2 data bytes, fewer than the 4 an angle needs.
  const B angle = block(0x040D, be32(30)), angle2 = block(0x040D, be32(120)), short_angle = block(0x040D, {0, 1});
  // A GlobalAngle the caller already holds, to see whether the walk replaces it.
  std::vector<Tag> caller = {mw::formats::misc::make_tag({"X", "X", "X"}, "GlobalAngle", "", mw::Value::u32(1), "1")};
  // With two 1037 blocks, only the later angle survives and the caller's tag is gone.
  EXPECT_EQ(pairs(walk(cat({angle, angle2}), caller)), (Pairs{{"GlobalAngle", "120"}}));
  // A good angle followed by a short one leaves no angle at all, the caller's included.
  EXPECT_EQ(pairs(walk(cat({angle, short_angle}), caller)), Pairs{});
  EXPECT_EQ(pairs(walk(cat({angle2, block(0x0419, be32(5))}))), (Pairs{{"GlobalAngle", "120"}, {"GlobalAltitude", "5"}}));
  // Without any 1037 the caller's tag stays.
  EXPECT_EQ(walk(block(0x0419, be32(5)), caller).size(), 2u);

  // 40,000 alternating pairs (within the copy budget of their 1.3 MB; the bench times the walk):
  // every altitude, no angle.
  B many;
  // Each pair is a 16-byte altitude block and a 16-byte angle block, so 40,000 pairs make 1.28 MB.
  for (int i = 0; i < 40000; ++i) {
    auto a = block(0x0419, be32(std::uint32_t(i))), b = block(0x040D, be32(7));
    many.insert(many.end(), a.begin(), a.end());
    many.insert(many.end(), b.begin(), b.end());
  }
  // The trailing short angle removes every earlier angle, leaving only the 40,000 altitudes.
  auto tags = walk(cat({many, short_angle}));
  EXPECT_EQ(tags.size(), 40000u);
  EXPECT_EQ(find(tags, "GlobalAngle"), nullptr);
  // Without the short block one angle remains, and it comes after all the altitudes.
  tags = walk(many);
  EXPECT_EQ(tags.size(), 40001u);
  EXPECT_EQ(tags.back().name, "GlobalAngle");
}

TEST(PsdReader, HeaderLayersAndTail) {
  // Empty input, the bare signature and a wrong fourth letter all fail with the same message.
  for (const B& bad : {B{}, bytes("8BPS"), cat({bytes("8BPX"), B(30, 0)})}) {
    auto r = mw::formats::psd::read_psd(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find("not a PSD/PSB file"), std::string::npos);
  }
  // The trailing section: length 8, layer-info length 4, then a count of 0xFFFD. As a signed
  // 16-bit value that is -3, reported as 3 layers with transparency present.
  const B file = psd(block(0x040A, {1}), cat({be32(8), be32(4), be16(0xFFFD)}));
  EXPECT_EQ(pairs(read_psd(file)),
            (Pairs{{"ImageWidth", "20"}, {"ImageHeight", "10"}, {"NumChannels", "3"}, {"BitDepth", "8"},
                   {"ColorMode", "RGB"}, {"CopyrightFlag", "True"}, {"LayerCount", "3"},
                   {"TransparencyPresent", "Yes"}}));
  // The header alone, and a colour-mode length past the end: header tags only.
  EXPECT_EQ(read_psd(B(file.begin(), file.begin() + 26)).size(), 5u);
  B cut = file;
  // Byte 29 is the low byte of the colour-mode length. 0xFF makes it 255, past the end, so reading
  // stops after the header.
  cut[29] = 0xFF;
  EXPECT_EQ(read_psd(cut).size(), 5u);

  struct Mode { std::uint16_t mode; const char* text; };
  // Modes 0, 4 and 9 have names; 5, 6 and 10 print Unknown.
  for (Mode m : {Mode{0, "Bitmap"}, {4, "CMYK"}, {5, "Unknown"}, {6, "Unknown"}, {9, "Lab"}, {10, "Unknown"}})
    EXPECT_EQ(print_of(read_psd(psd({}, {}, 1, m.mode)), "ColorMode"), m.text);

  // Each case is the section after the resources. Version 1 (PSD) uses a 4-byte section length and
  // version 2 (PSB) an 8-byte one.
  struct Layers { B rest; std::uint16_t version; Pairs want; };
  const Layers layers[] = {
      {cat({be32(8), be32(4), be16(0)}), 1, {{"LayerCount", "0"}}},
      {cat({be32(0), be32(4), be16(2)}), 1, {}},
      {cat({be32(8), be32(4)}), 1, {}},
      {cat({B(8, 0), be32(4), be16(2)}), 2, {}},                        // PSB: zero 8-byte length
      {cat({be32(0), be32(9), B(8, 0), be16(0xFFFF), B(8, 0)}), 2, {{"LayerCount", "1"}, {"TransparencyPresent", "Yes"}}},
      {cat({be32(0), be32(9), be32(4), be16(5)}), 2, {{"LayerCount", "5"}}},  // short PSB: 4-byte info length
  };
  // The wanted pairs leave out the five header tags. A zero section length ignores what follows,
  // and a section without its count gives nothing. In the fifth case an 8-byte section length of 9
  // precedes a zero 8-byte info length; the count 0xFFFF (-1) gives 1 layer with transparency.
  for (const Layers& l : layers) EXPECT_EQ(pairs(read_psd(psd({}, l.rest, l.version)), 5), l.want);

  // Photo Mechanic datasets near the end: 1C 02 DD 00 04 starts the IPTC reader, D0 or a
  // length of 5 do not.
  const B pm = cat({{0x1C, 2, 0xDD, 0, 4}, be32(7), {0x1C, 2, 0xDE, 0, 4}, be32(1)});
  // A zero layer-section length, 5,000 zeros, then two datasets beginning 1C 02. Record 0xDD with
  // length 4, close to the end, starts the IPTC read, and the two datasets decode as Tagged and
  // ColorClass.
  auto tags = read_psd(psd({}, cat({be32(0), B(5000, 0), pm})));
  EXPECT_EQ(pairs(tags, 5), (Pairs{{"Tagged", "Yes"}, {"ColorClass", "1 (Winner)"}}));
  // Record 0xD0 does not start the read, so only the header tags remain.
  EXPECT_EQ(read_psd(psd({}, cat({be32(0), {0x1C, 2, 0xD0, 0, 4}, be32(7)}))).size(), 5u);
  // Nor does 0xDD with a length of 5.
  EXPECT_EQ(read_psd(psd({}, cat({be32(0), {0x1C, 2, 0xDD, 0, 5}, be32(7), {1}}))).size(), 5u);
}

// A MIFF header is text: key=value tokens, ended by a ":" and the 0x1A byte.
TEST(MiffReader, HeaderTokens) {
  // id, rows and columns become ID, ImageHeight and ImageWidth.
  EXPECT_EQ(pairs(read_miff("id=ImageMagick rows=10 columns=20\n:\x1a")),
            (Pairs{{"ID", "ImageMagick"}, {"ImageHeight", "10"}, {"ImageWidth", "20"}}));
  // Braced values may hold spaces, and unknown keys such as comment and c2 keep their names.
  // "label=" followed by a space takes an empty value, and the braced token after it is not that
  // value. A lone braced token spanning lines is skipped, and units becomes Units.
  EXPECT_EQ(pairs(read_miff("id=ImageMagick comment={made with care} c2={made} label= {a one-token comment}\n"
                            "{a comment\nover=lines} units=cm x:\n")),
            (Pairs{{"ID", "ImageMagick"}, {"comment", "made with care"}, {"c2", "made"}, {"Label", ""},
                   {"Units", "cm"}}));
  // A ":" token ends the walk; a braced value left open gives nothing.
  EXPECT_EQ(read_miff("id=ImageMagick : rows=1\n:\x1a").size(), 1u);
  // The open brace swallows the rest of the text, so only ID is left.
  EXPECT_EQ(read_miff("id=ImageMagick title={open\n:\x1a").size(), 1u);
  // A wrong id, or a header with no end marker, fails the read.
  for (const char* bad : {"id=ImageMagic", "id=ImageMagick rows=1"}) {
    auto r = mw::formats::miff::read_miff(bytes(bad));
    ASSERT_FALSE(r.ok());
  }
  EXPECT_NE(mw::formats::miff::read_miff(bytes("id=ImageMagick")).error().debug_string().find(
                "MIFF header end marker not found"),
            std::string::npos);
}

TEST(MiffReader, Profiles) {
  const B res = cat({block(0x0404, iptc_title("Sea")), block(0x040A, {1})});
  // A minimal big-endian TIFF after the 6-byte Exif header. Its IFD at 8 holds one ASCII entry,
  // 0x0131, with 4 bytes stored inline, and no next IFD; it yields Software "Mwf".
  const B exif = cat({bytes(std::string_view("Exif\0\0", 6)), bytes("MM"), {0, 42}, be32(8), be16(1),
                      be16(0x0131), be16(2), be32(4), bytes("Mwf\0"), be32(0)});
  // Both ways of declaring a profile, in declaration order; no CurrentIPTCDigest ever.
  const std::string head = "id=ImageMagick profile-iptc=" + std::to_string(res.size()) +
                           " profile=exif profile-xmp=-5 profile-icc=+abc\n:\x1a";
  // The body holds the profiles in declaration order. First come the iptc profile's bytes, whose
  // length is given in the header, then the exif profile behind a 4-byte big-endian length. The
  // read succeeds despite the -5 and +abc lengths.
  const B file = cat({bytes(head), res, be32(std::uint32_t(exif.size())), exif});
  mw::read_budget::start(file.size());
  auto tags = *mw::formats::miff::read_miff(file);
  // Unlike the PSD path, a 0x0404 resource read from a MIFF profile adds no CurrentIPTCDigest.
  EXPECT_EQ(find(tags, "CurrentIPTCDigest"), nullptr);
  EXPECT_EQ(print_of(tags, "ObjectName"), "Sea");
  EXPECT_EQ(print_of(tags, "CopyrightFlag"), "True");
  EXPECT_EQ(print_of(tags, "Software"), "Mwf");
  // The profile declarations themselves yield no tag.
  EXPECT_EQ(find(tags, "profile"), nullptr);

  // ImageMagick's "8bim" profile is read like an "iptc" one; a raw IPTC profile is not.
  const B two = cat({bytes("id=ImageMagick profile=8bim profile=iptc\n:\x1a"), be32(std::uint32_t(res.size())), res,
                     be32(5 + 3), iptc_title("Sky")});
  mw::read_budget::start(two.size());
  // The 8bim profile is decoded as resources. The raw iptc profile, 8 bytes (5 + 3) behind its
  // length, adds no second ObjectName.
  tags = *mw::formats::miff::read_miff(two);
  EXPECT_EQ(mwtest::names(tags), (std::vector<std::string>{"ID", "ObjectName", "CopyrightFlag"}));

  // Lengths past the end (and the largest 64-bit one, which must not wrap) end the profile phase.
  for (std::string len : {"100", "18446744073709551615"}) {
    const B f = cat({bytes("id=ImageMagick profile-icc=" + len + " profile=8bim\n:\x1a"), B(50, 0)});
    mw::read_budget::start(f.size());
    EXPECT_EQ(mw::formats::miff::read_miff(f)->size(), 1u) << len;
  }
  // Two bytes cannot hold the 4-byte length that precedes an 8bim profile.
  const B short_prefix = cat({bytes("id=ImageMagick profile=8bim\n:\x1a"), {0, 0}});
  mw::read_budget::start(short_prefix.size());
  EXPECT_EQ(mw::formats::miff::read_miff(short_prefix)->size(), 1u);
}

namespace {

namespace pw = mw::writer::psd_writer;

// One parsed resource: its ID and its data without pad. The name is dropped.
struct Res {
  std::uint16_t id;
  B data;
  bool operator==(const Res&) const = default;
};

// The resources section of a written file, as (id, data) in order.
std::vector<Res> resources_of(const B& file) {
  // Walks the resources of a written file without checking signatures, so blocks under any
  // signature are listed.
  std::vector<Res> out;
  // The colour length sits at 26..29 and its data starts at 30. After it the 4-byte resources
  // length, so the resources start at 34 plus that length (36 for psd()).
  std::size_t pos = 34 + ((std::size_t(file[26]) << 24) | (file[27] << 16) | (file[28] << 8) | file[29]);
  // The resources length is read from the four bytes just before pos.
  const std::size_t len = (std::size_t(file[pos - 4]) << 24) | (file[pos - 3] << 16) | (file[pos - 2] << 8) | file[pos - 1];
  const std::size_t end = pos + len;
  // A block is read only while a full 12-byte header fits.
  while (pos + 12 <= end) {
    const std::uint16_t id = std::uint16_t((file[pos + 4] << 8) | file[pos + 5]);
    // n is the name length. The length byte plus the name is padded to even, so n = 0 puts the
    // size at pos + 8 and n = 3 at pos + 10.
    const std::size_t n = file[pos + 6], size_at = pos + 6 + (n % 2 ? n + 1 : n + 2);
    const std::size_t s = (std::size_t(file[size_at]) << 24) | (file[size_at + 1] << 16) | (file[size_at + 2] << 8) | file[size_at + 3];
    out.push_back({id, B(file.begin() + long(size_at + 4), file.begin() + long(size_at + 4 + s))});
    // Steps over the data and its pad byte when the size is odd.
    pos = size_at + 4 + s + s % 2;
  }
  return out;
}

}  // namespace

// The layer section plus some image bytes, which the writer must copy unchanged.
TEST(PsdWriter, ResourcesReplacedInPlace) {
  const B rest = cat({be32(8), be32(4), be16(1), bytes("pixels")});
  // thumb's three-character name moves its size field, which checks how the writer steps over
  // names.
  const B res = block(0x03ED, B(16, 1)), thumb = block(0x040C, B(6, 2), "abc"), iptc = iptc_title("Old");
  const B new_iptc = iptc_title("Odd");  // 8 bytes
  // 9 bytes: new_iptc plus one stray 0x1C, giving the block an odd size.
  const B odd = cat({new_iptc, {0x1C}});

  // std::nullopt leaves XMP alone; the IPTC block is replaced where it stood.
  auto out = pw::write_psd(psd(cat({res, block(0x0404, iptc), thumb}), rest), odd, std::nullopt);
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(resources_of(*out), (std::vector<Res>{{0x03ED, B(16, 1)}, {0x0404, odd}, {0x040C, B(6, 2)}}));
  // Only the section changed: the header and everything after it are the old bytes.
  const B in = psd(cat({res, block(0x0404, iptc), thumb}), rest);
  // The first 32 bytes, through the colour-mode data, are unchanged; the resources length after
  // them changes.
  EXPECT_TRUE(std::equal(in.begin(), in.begin() + 32, out->begin()));
  // The end of the file is the old layer section and pixels. The old IPTC data (8 bytes, no pad)
  // gives way to 9 bytes plus a pad, so the file grows by 2.
  EXPECT_TRUE(std::equal(rest.rbegin(), rest.rend(), out->rbegin()));
  // Odd length: its size field holds it and one zero byte follows.
  EXPECT_EQ(out->size(), in.size() - iptc.size() - iptc.size() % 2 + odd.size() + 1);

  // Without an IPTC resource the new block goes last, IPTC before XMP; the three-character name
  // and the empty one are stepped over.
  out = pw::write_psd(psd(cat({res, thumb})), new_iptc, kXmp);
  // Existing blocks keep their order, then the new IPTC block, then the XMP block.
  EXPECT_EQ(resources_of(*out), (std::vector<Res>{{0x03ED, B(16, 1)}, {0x040C, B(6, 2)}, {0x0404, new_iptc},
                                                  {0x0424, bytes(kXmp)}}));
  // An empty section with a packet: one XMP block.
  out = pw::write_psd(psd({}), std::nullopt, kXmp);
  EXPECT_EQ(resources_of(*out), (std::vector<Res>{{0x0424, bytes(kXmp)}}));

  // Several IPTC resources become one (the caller merged their datasets); every XMP resource
  // takes the packet; an existing digest follows the new block; blocks behind AgHg are found.
  const B many = cat({block(0x0404, iptc), block(0x0424, bytes("old")), block(0x040A, {1}, "", "AgHg"),
                      block(0x0425, B(16, 0)), block(0x0404, iptc), block(0x0424, bytes("old"))});
  out = pw::write_psd(psd(many), new_iptc, kXmp);
  // The digest resource is rewritten as the 16-byte MD5 of the new IPTC data.
  const auto digest = mw::md5::md5(new_iptc);
  auto got = resources_of(*out);
  EXPECT_EQ(got, (std::vector<Res>{{0x0404, new_iptc}, {0x0424, bytes(kXmp)}, {0x040A, {1}},
                                   {0x0425, B(digest.begin(), digest.end())}, {0x0424, bytes(kXmp)}}));
  const B aghg = bytes("AgHg");
  // The AgHg signature survives in the output bytes.
  EXPECT_NE(std::search(out->begin(), out->end(), aghg.begin(), aghg.end()), out->end());

  // The blocks the walk could not reach stay, after the new ones.
  const B junk = bytes("JUNKJUNKJUNKJUNK");
  // 16 bytes that parse as no block, left at the end of the section.
  out = pw::write_psd(psd(cat({res, junk})), new_iptc, std::nullopt);
  // After res comes the new IPTC block and then the junk bytes unchanged; 36 is where the
  // resources start.
  const B want_tail = cat({block(0x0404, new_iptc), junk, B()});
  EXPECT_TRUE(std::equal(want_tail.begin(), want_tail.end(), out->begin() + 36 + long(res.size())));
}

TEST(PsdWriter, Refusals) {
  struct Case { B file; const char* text; };
  // The resources section is one byte short of its declared length.
  B past = psd(block(0x040A, {1}));
  past.resize(past.size() - 1);
  // 29 bytes end before the colour-mode length is complete at 30. A colour length of 100 with only
  // 8 bytes after it is truncated too.
  const Case cases[] = {
      {bytes("8BPX"), "not a PSD file"},
      {cat({bytes("8BPS"), B(25, 0)}), "truncated PSD"},                   // 29 bytes
      {cat({bytes("8BPS"), B(22, 0), be32(100), B(8, 0)}), "truncated PSD"},  // colour data too long
      {past, "truncated PSD"},                                             // section past the end
  };
  for (const Case& c : cases) {
    auto r = pw::write_psd(c.file, iptc_title("x"), std::nullopt);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find(c.text), std::string::npos) << r.error().debug_string();
    // current_blocks refuses the same inputs.
    auto cur = pw::current_blocks(c.file);
    EXPECT_FALSE(cur.ok());
  }
}

// IPTC is the data of every 0x0404 joined in order; XMP is the first 0x0424 only.
TEST(PsdWriter, CurrentBlocksJoinIptcAndTakeFirstPacket) {
  const B f = psd(cat({block(0x0404, iptc_title("A")), block(0x0424, bytes("first")), block(0x0404, iptc_title("B")),
                       block(0x0424, bytes("second"))}));
  auto cur = pw::current_blocks(f);
  ASSERT_TRUE(cur.ok());
  EXPECT_EQ(cur->xmp, "first");
  EXPECT_EQ(cur->iptc, cat({iptc_title("A"), iptc_title("B")}));
}

// --- real files ---

namespace {

// True only when the im6 convert binary is found. The tests below assert on it instead of
// skipping.
bool have_convert() { return mwtest::run("command -v convert-im6.q16"); }

// A fresh temporary directory, removed with its contents when the scope ends. The / operator gives
// the path string of a file in it.
struct Scratch {
  fs::path dir = mwtest::temp_dir("psd");
  ~Scratch() { fs::remove_all(dir); }
  std::string operator/(const std::string& n) const { return (dir / n).string(); }
};

// A corpus JPEG whose metadata the PSD and MIFF conversions below carry over.
const fs::path kBlueSquare = mwtest::corpus_path("camera-samples/jpg/xmp/BlueSquare.jpg");

}  // namespace

TEST(PsdReader, ImageMagickFiles) {
  ASSERT_TRUE(have_convert()) << "ImageMagick missing: scripts/setup-deps installs it";
  Scratch s;
  // 300 pixels per inch should read back as XResolution 300 with inches, from both PSD and PSB.
  ASSERT_TRUE(mwtest::run("convert-im6.q16 -size 20x10 xc:red -density 300 -units PixelsPerInch " + s / "a.psd"));
  ASSERT_TRUE(mwtest::run("convert-im6.q16 -size 20x10 xc:red -density 300 -units PixelsPerInch PSB:" + s / "a.psb"));
  for (const char* name : {"a.psd", "a.psb"}) {
    auto d = mwtest::dump(s / name);
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.value("Photoshop\tPhotoshop\tImageWidth"), "20") << name;
    EXPECT_EQ(d.value("Photoshop\tPhotoshop\tXResolution"), "300") << name;
    EXPECT_EQ(d.value("Photoshop\tPhotoshop\tDisplayedUnitsX"), "inches") << name;
    EXPECT_EQ(d.value("Photoshop\tPhotoshop\tLayerCount"), "1") << name;
  }
  // An ICC profile goes to 1039.
  const std::string icc = "/usr/share/color/icc/ghostscript/srgb.icc";
  ASSERT_TRUE(mwtest::run("convert-im6.q16 -size 20x10 xc:red -profile " + icc + " " + s / "icc.psd"));
  // More than five lines under ICC_Profile show that the profile was decoded, not just found.
  EXPECT_GT(mwtest::dump(s / "icc.psd").count("ICC_Profile\t"), 5u);
}

TEST(PsdReader, BlueSquareAsPsdAndMiff) {
  ASSERT_TRUE(have_convert()) << "ImageMagick missing: scripts/setup-deps installs it";
  MW_REQUIRE_CORPUS();
  Scratch s;
  ASSERT_TRUE(mwtest::run("convert-im6.q16 '" + kBlueSquare.string() + "' " + s / "b.psd"));
  auto d = mwtest::dump(s / "b.psd");
  EXPECT_EQ(d.value("IPTC\tIPTCApplication\tObjectName"), "Blue Square Test File - .jpg");
  // The digest stored in the written resources equals the MD5 computed over the IPTC block.
  EXPECT_EQ(d.value("Photoshop\tPhotoshop\tCurrentIPTCDigest"), d.value("Photoshop\tPhotoshop\tIPTCDigest"));
  EXPECT_EQ(d.value("Photoshop\tPhotoshop\tWriterName"), "Adobe Photoshop");
  EXPECT_EQ(d.value("Photoshop\tPhotoshop\tSlicesGroupName"), "BlueSquare");
  EXPECT_EQ(d.value("Photoshop\tPhotoshop\tPrintScale"), "1");
  EXPECT_EQ(d.value("Photoshop\tPhotoshop\tXResolution"), "72");
  EXPECT_EQ(d.value("ICC_Profile\tICC_Profile\tProfileDescription"), "sRGB IEC61966-2.1");

  // The same image as MIFF: its profiles yield EXIF, XMP, ICC, IPTC and resource tags.
  ASSERT_TRUE(mwtest::run("convert-im6.q16 '" + kBlueSquare.string() + "' -resize 8x8 " + s / "b.miff"));
  d = mwtest::dump(s / "b.miff");
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("EXIF\tIFD0\tSoftware"), "Adobe Photoshop CS2 Macintosh");
  EXPECT_EQ(d.value("XMP\tXMP-xmp\tCreatorTool"), "Adobe Photoshop CS2 Macintosh");
  EXPECT_EQ(d.value("ICC_Profile\tICC_Profile\tProfileDescription"), "sRGB IEC61966-2.1");
  EXPECT_EQ(d.count("IPTC\tIPTCApplication\tObjectName"), 1u);
  EXPECT_EQ(d.value("Photoshop\tPhotoshop\tWriterName"), "Adobe Photoshop");
  // As in the Profiles test, the MIFF path never adds CurrentIPTCDigest.
  EXPECT_EQ(d.count("Photoshop\tPhotoshop\tCurrentIPTCDigest"), 0u);

  // A comment set on the image comes back as the MIFF header's comment token.
  ASSERT_TRUE(mwtest::run("convert-im6.q16 -size 4x4 xc:blue -set comment 'made with care' " + s / "c.miff"));
  EXPECT_EQ(mwtest::dump(s / "c.miff").value("MIFF\tMIFF\tcomment"), "made with care");
}
