// Canon recipe data: VRD files with their edit, stamp-tool, picture-style and DR4 blocks, DR4
// files, and the JPEG reader's own decoding of VRD trailers.

#include "formats/canon_vrd.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/jpeg_canon_vrd.hpp"
#include "test_support.hpp"

namespace vrd = metaweft::formats::canon_vrd;
using metaweft::Tag;
using metaweft::Value;
using mwtest::Bytes;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;
using Names = std::vector<std::string>;

namespace {

// Twenty bytes including the final NUL; the explicit length keeps that NUL, where a string_view
// built from the literal alone would stop before it. The same signature opens both the file and
// its trailer.
const std::string_view kSig("CANON OPTIONAL DATA\0", 20);

// Big-endian 16-bit write; at + 1 must lie inside b.
void set16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = v >> 8;
  b[at + 1] = v & 0xFF;
}
// Big-endian 32-bit write built from two 16-bit halves, high half first.
void set32(Bytes& b, std::size_t at, std::uint32_t v) {
  set16(b, at, v >> 16);
  set16(b, at + 2, v & 0xFFFF);
}
// Writes a float's bit pattern big-endian, the byte order the VRD record fields use in these
// tests.
void set_f32(Bytes& b, std::size_t at, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  set32(b, at, bits);
}
// Little-endian 32-bit write for DR4 headers, directories and data, unlike the big-endian VRD
// helpers.
void le32_at(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}
// Little-endian IEEE double, the form DR4 entry data uses here.
void f64_at(Bytes& b, std::size_t at, double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, 8);
  for (int i = 0; i < 8; ++i) b[at + i] = (bits >> (8 * i)) & 0xFF;
}

// A VRD block: big-endian id, big-endian data length, then the data.
Bytes block(std::uint32_t id, const Bytes& data) {
  return mwtest::cat({mwtest::be32(id), mwtest::be32(static_cast<std::uint32_t>(data.size())), data});
}

// An edit block's data: L, the version-1 record, M and the stamp data, the version-2 record.
Bytes edit(const Bytes& v1, std::optional<Bytes> stamp = Bytes{2, 0, 0, 0}, const Bytes& v2 = {}) {
  // With stamp set to nullopt the inner data is the version-1 record alone; otherwise M, the stamp
  // bytes and v2 follow it. For the default stamp the reader reports StampToolCount 2.
  Bytes inner = v1;
  if (stamp) inner = mwtest::cat({inner, mwtest::be32(static_cast<std::uint32_t>(stamp->size())), *stamp, v2});
  // L counts everything after itself, so a block's data is L + 4 bytes.
  return mwtest::cat({mwtest::be32(static_cast<std::uint32_t>(inner.size())), inner});
}

// Header, blocks, and the 64-byte trailer holding the blocks' length.
Bytes vrd_file(std::initializer_list<Bytes> blocks) {
  // Layout: the 20-byte signature, 8 zero bytes, the blocks, and a 64-byte trailer of signature,
  // big-endian block length and zero padding. With no blocks this is 92 bytes, the smallest file
  // the reader accepts.
  Bytes body;
  for (const Bytes& b : blocks) body.insert(body.end(), b.begin(), b.end());
  Bytes trailer = mwtest::cat({mwtest::bytes(kSig), mwtest::be32(static_cast<std::uint32_t>(body.size()))});
  trailer.resize(64, 0);
  return mwtest::cat({mwtest::bytes(kSig), Bytes(8, 0), body, trailer});
}

// Starts the read budget at the input size before each read; a failed read is reported as a test
// failure and turns into an empty vector so callers can still compare sizes.
std::vector<Tag> read_vrd(const Bytes& b) {
  metaweft::read_budget::start(b.size());
  auto r = vrd::read_vrd(b);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().text);
  return r.ok() ? *r : std::vector<Tag>{};
}

// A DR4 recipe: header, directory, then the entries' data in order.
struct Dr4Entry {
  std::uint32_t id;
  std::uint32_t type;
  Bytes data;
  std::uint32_t flag = 0;
  std::uint32_t flag2 = 0;
  std::optional<std::uint32_t> offset = std::nullopt;
};
// The 36-byte header holds "IIII", the version at byte 4, 4 at byte 6, the model at 12 and the
// entry count at 28, all little-endian; each 28-byte entry holds id, type, flag, flag2, offset at
// 20 and length at 24. Data is appended inside the same loop, so the default offset b.size() is
// exactly where that entry's data lands: one entry with 4 data bytes gets offset 64 in a 68-byte
// file.
Bytes dr4(std::uint32_t model, const std::vector<Dr4Entry>& es, std::uint8_t version = 4) {
  Bytes b(36 + 28 * es.size(), 0);
  std::memcpy(b.data(), "IIII", 4);
  b[4] = version;
  b[6] = 4;
  le32_at(b, 12, model);
  le32_at(b, 28, static_cast<std::uint32_t>(es.size()));
  for (std::size_t i = 0; i < es.size(); ++i) {
    const std::size_t e = 36 + 28 * i;
    le32_at(b, e, es[i].id);
    le32_at(b, e + 4, es[i].type);
    le32_at(b, e + 8, es[i].flag);
    le32_at(b, e + 12, es[i].flag2);
    le32_at(b, e + 20, es[i].offset.value_or(static_cast<std::uint32_t>(b.size())));
    le32_at(b, e + 24, static_cast<std::uint32_t>(es[i].data.size()));
    b.insert(b.end(), es[i].data.begin(), es[i].data.end());
  }
  return b;
}
// Concatenated little-endian 32-bit values.
Bytes u32s(std::initializer_list<std::uint32_t> v) {
  Bytes b;
  for (auto x : v) b = mwtest::cat({b, mwtest::le32(x)});
  return b;
}
// Packed little-endian doubles, eight bytes each.
Bytes f64s(std::initializer_list<double> v) {
  Bytes b(8 * v.size());
  std::size_t i = 0;
  for (double x : v) f64_at(b, 8 * i++, x);
  return b;
}
std::vector<Tag> read_dr4(const Bytes& b) {
  metaweft::read_budget::start(b.size());
  auto r = vrd::read_dr4(b);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().text);
  return r.ok() ? *r : std::vector<Tag>{};
}
// The tags of one DR4 entry (after DR4CameraModel).
Pairs entry(const Dr4Entry& e) { return pairs(read_dr4(dr4(0x80000001, {e})), 1); }

// Block ids the reader treats as edit data and as an embedded DR4 recipe; blocks with other ids
// are skipped.
constexpr std::uint32_t kEdit = 0xFFFF00F4;
constexpr std::uint32_t kDr4Block = 0xFFFF00F7;

}  // namespace

// ---- VRD files ----

TEST(CanonVrd, HeaderAndBlockWalk) {
  // Signature plus 71 bytes is 91, one byte short of the 92-byte minimum of header and trailer, so
  // the read fails.
  Bytes small = mwtest::cat({mwtest::bytes(kSig), Bytes(71, 0)});
  auto r = vrd::read_vrd(small);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text, "VRD file too small");
  // From 92 bytes up the file is accepted; the zero trailer length means no blocks and no tags.
  for (std::size_t n = 92; n <= 99; ++n) {
    Bytes b = mwtest::cat({mwtest::bytes(kSig), Bytes(n - 20, 0)});
    EXPECT_TRUE(read_vrd(b).empty()) << n;
  }
  // Only the twentieth byte differs from the signature, so the comparison covers the NUL too.
  Bytes bad = mwtest::cat({mwtest::bytes("CANON OPTIONAL DATA!"), Bytes(80, 0)});
  EXPECT_EQ(vrd::read_vrd(bad).error().text, "not a VRD file");

  const Bytes v1(626, 0);
  const Bytes one = edit(v1);
  EXPECT_EQ(read_vrd(vrd_file({block(kEdit, one)})).size(), 44u);  // 43 + StampToolCount
  // A first block reaching into the trailer gives nothing; a later one ends the walk.
  Bytes long_block = block(kEdit, one);
  // Bytes 4 to 7 of a block are its data length; one more than the data makes the block reach the
  // trailer's first byte.
  set32(long_block, 4, static_cast<std::uint32_t>(one.size() + 1));
  EXPECT_TRUE(read_vrd(vrd_file({long_block})).empty());
  EXPECT_EQ(read_vrd(vrd_file({block(kEdit, one), long_block})).size(), 44u);
  // Other ids are skipped; two edit blocks give two sets.
  EXPECT_EQ(read_vrd(vrd_file({block(0x12345678, Bytes(40, 1)), block(kEdit, one), block(kEdit, one)})).size(), 88u);
}

TEST(CanonVrd, EditBlockLengths) {
  const Bytes v1(626, 0);
  // L from 626 to 629 with zero padding and no stamp data still gives only the 43 version-1 tags,
  // so bytes past the record up to L are ignored.
  for (std::uint32_t l = 626; l <= 629; ++l) {
    Bytes data = mwtest::cat({mwtest::be32(l), v1, Bytes(l - 626, 0)});
    EXPECT_EQ(read_vrd(vrd_file({block(kEdit, data)})).size(), 43u) << l;
  }
  // L + 4 beyond the block, or L below 626: nothing.
  Bytes over = edit(v1);
  // Setting L to the data size minus 3 makes L + 4 one byte longer than the block.
  set32(over, 0, static_cast<std::uint32_t>(over.size() - 3));
  EXPECT_TRUE(read_vrd(vrd_file({block(kEdit, over)})).empty());
  // L of 625 is rejected, so 626 is the minimum record length.
  EXPECT_TRUE(read_vrd(vrd_file({block(kEdit, mwtest::cat({mwtest::be32(625), Bytes(625, 0)}))})).empty());

  // M of 0 to 3: no StampToolCount, the version-2 record read from 630 + M.
  Bytes v2(8, 0);
  // Version-2 record: 3 at offset 4 prints Neutral for PictureStyle and 1 at offset 6 makes
  // IsCustomPictureStyle Yes.
  set16(v2, 4, 3);
  set16(v2, 6, 1);
  for (std::size_t m = 0; m <= 3; ++m) {
    // A stamp shorter than four bytes gives no StampToolCount, so the version-2 tags start right
    // at index 43.
    const auto tags = read_vrd(vrd_file({block(kEdit, edit(v1, Bytes(m, 9), v2))}));
    EXPECT_EQ(pairs(tags, 43), (Pairs{{"PictureStyle", "Neutral"}, {"IsCustomPictureStyle", "Yes"}})) << m;
  }
  // A stamp length past L suppresses both.
  Bytes stamp_over = edit(v1, Bytes{2, 0, 0, 0}, v2);
  // Offset 4 + 626 is M; 200 runs past L, so neither StampToolCount nor the version-2 tags appear.
  set32(stamp_over, 4 + 626, 200);
  EXPECT_EQ(read_vrd(vrd_file({block(kEdit, stamp_over)})).size(), 43u);

  const auto stamped = read_vrd(vrd_file({block(kEdit, edit(v1, Bytes{2, 0, 0, 0}))}));
  ASSERT_EQ(stamped.size(), 44u);
  EXPECT_EQ(stamped[43].name, "StampToolCount");
  EXPECT_EQ(stamped[43].print_value, "2");
  EXPECT_EQ(stamped[43].raw_value, Value::u32(2));
  EXPECT_EQ(stamped[43].priority, 5);
  EXPECT_EQ(stamped[43].group, (metaweft::TagGroup{"CanonVRD", "CanonVRD", "Image"}));

  // Version-2 records of 6, 8 and 170 bytes.
  for (auto [size, count] : {std::pair<std::size_t, std::size_t>{6, 1}, {7, 1}, {8, 2}, {27, 2},
                             {28, 3}, {170, 65}, {200, 65}})
    EXPECT_EQ(read_vrd(vrd_file({block(kEdit, edit(v1, Bytes{1, 0, 0, 0}, Bytes(size, 0)))})).size(),
              44u + count)
        << size;
}

TEST(CanonVrd, RecordPrints) {
  Bytes v1(626, 0);
  // VRDVersion 356 prints 3.5.6, the tens and units digits becoming the last two parts.
  set16(v1, 2, 356);
  set16(v1, 24, 6);
  // RawBrightnessAdj is a signed 32-bit value divided by 6000 and printed to two places, so -2000
  // prints -0.33 and 3000 prints 0.50.
  set32(v1, 56, static_cast<std::uint32_t>(-2000));
  // A curve is a count then x,y pairs: count 3 with six values prints three points, while the red
  // and green counts 1 and 11 print their raw number lists instead.
  set16(v1, 294, 3);
  for (int i = 0; i < 6; ++i) set16(v1, 296 + 2 * i, std::array<std::uint16_t, 6>{0, 0, 128, 140, 255, 255}[i]);
  set16(v1, 352, 1);
  set16(v1, 410, 11);
  set16(v1, 608, 65535);
  // Floats print without trailing zeros, 2.0 as 2.
  set_f32(v1, 610, 2.0f);
  set_f32(v1, 614, 0.75f);
  // Single bytes: ToneCurveMode 7 has no name and prints 7, and BrightnessAdj reads 0xFE as signed
  // -2.
  v1[275] = 7;
  v1[276] = 0xFE;
  // Rotation 3 prints 270.
  set16(v1, 622, 3);
  // Version-2 fields: StandardRawContrast reads 0xFFFE as signed -2, and MonochromeFilterEffect
  // maps that -2 to None.
  Bytes v2(170, 0);
  set16(v2, 4, 8);
  set16(v2, 30, 0xFFFE);   // StandardRawContrast
  set16(v2, 116, 0xFFFE);  // MonochromeFilterEffect
  const auto tags = read_vrd(vrd_file({block(kEdit, edit(v1, Bytes{1, 0, 0, 0}, v2))}));
  // 43 version-1 tags, StampToolCount and 65 version-2 tags.
  ASSERT_EQ(tags.size(), 109u);
  EXPECT_EQ(print_of(tags, "VRDVersion"), "3.5.6");
  EXPECT_EQ(tags[0].raw_value, Value::u16(356));
  EXPECT_EQ(print_of(tags, "WhiteBalanceAdj"), "6");
  EXPECT_EQ(print_of(tags, "RawBrightnessAdj"), "-0.33");
  EXPECT_EQ(print_of(tags, "LuminanceCurvePoints"), "(0,0) (128,140) (255,255)");
  EXPECT_EQ(print_of(tags, "RedCurvePoints"), "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(print_of(tags, "GreenCurvePoints"), "11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(print_of(tags, "CropAspectRatio"), "Custom");
  EXPECT_EQ(print_of(tags, "ConstrainedCropWidth"), "2");
  EXPECT_EQ(print_of(tags, "ConstrainedCropHeight"), "0.75");
  EXPECT_EQ(print_of(tags, "ToneCurveMode"), "7");
  EXPECT_EQ(print_of(tags, "BrightnessAdj"), "-2");
  EXPECT_EQ(print_of(tags, "Rotation"), "270");
  EXPECT_EQ(print_of(tags, "PictureStyle"), "8");
  EXPECT_EQ(print_of(tags, "StandardRawContrast"), "-2");
  EXPECT_EQ(print_of(tags, "MonochromeFilterEffect"), "None");
  EXPECT_EQ(print_of(tags, "CustomOutputShadowPoint"), "0");

  struct Case {
    std::size_t at;
    std::uint32_t raw;  // 16- or 32-bit pattern
    bool wide;
    const char* name;
    const char* print;
  };
  // RawBrightnessAdj 0xFFFFFFFF is -1, which prints -0.00 after dividing by 6000;
  // WBFineTuneSaturation stays unsigned at 65534 where other fields read the same bits as -2.
  const Case cases[] = {{608, 13, false, "CropAspectRatio", "13"},
                        {56, 0, true, "RawBrightnessAdj", "0.00"},
                        {56, 0xFFFFFFFF, true, "RawBrightnessAdj", "-0.00"},
                        {56, 3000, true, "RawBrightnessAdj", "0.50"},
                        {24, 30, false, "WhiteBalanceAdj", "Manual (Click)"},
                        {40, 0xFFFE, false, "WBFineTuneSaturation", "65534"}};
  for (const auto& c : cases) {
    Bytes r(626, 0);
    c.wide ? set32(r, c.at, c.raw) : set16(r, c.at, static_cast<std::uint16_t>(c.raw));
    EXPECT_EQ(print_of(read_vrd(vrd_file({block(kEdit, edit(r))})), c.name), c.print) << c.name;
  }
  // Called directly, a list headed by 2 prints as plain numbers.
  EXPECT_EQ(vrd::tone_curve_print_u16({2, 1, 2, 3, 4}), "2 1 2 3 4");
}

// ---- DR4 ----

TEST(CanonDr4, HeaderAndDirectory) {
  // Known model ids print a name, unknown ones print in hex, and header version 5 is accepted as
  // well as 4.
  EXPECT_EQ(pairs(read_dr4(dr4(0x80000001, {}))), (Pairs{{"DR4CameraModel", "EOS-1D"}}));
  EXPECT_EQ(pairs(read_dr4(dr4(0x80000002, {}, 5))), (Pairs{{"DR4CameraModel", "0x80000002"}}));
  EXPECT_EQ(read_dr4(dr4(0x80000498, {})).front().print_value, "EOS R100");
  EXPECT_EQ(read_dr4(dr4(0x80000001, {})).front().priority, 5);

  struct Bad {
    Bytes bytes;
    const char* error;
  };
  Bytes v6 = dr4(1, {});
  v6[4] = 6;
  // Count 1 needs 64 bytes of header and directory; one byte fewer is truncated.
  Bytes truncated = dr4(1, {});
  le32_at(truncated, 28, 1);
  truncated.resize(36 + 28 - 1);
  // Version 6 is refused, while a 31-byte input with a valid start still reports too small, so the
  // size check runs before the signature check.
  const Bad bad[] = {{Bytes(31, 0), "DR4 file too small"},
                     {mwtest::cat({mwtest::bytes("IIII"), Bytes{4, 0, 4, 0}, Bytes(23, 0)}), "DR4 file too small"},
                     {v6, "not a DR4 file"},
                     {truncated, "DR4 directory truncated"}};
  for (const auto& b : bad) {
    auto r = vrd::read_dr4(b.bytes);
    ASSERT_FALSE(r.ok()) << b.error;
    EXPECT_EQ(r.error().text, b.error);
  }
  // A directory ending at the last byte is accepted; an entry past the data is skipped.
  Bytes exact = dr4(1, {{0x10101, 1, {}, 0, 0, 0}});
  EXPECT_EQ(read_dr4(exact).size(), 1u);  // zero-length data: binary, not a single integer
  // The first entry's offset 1000 is past the data, so it is skipped and the second, at its
  // default offset, still gives CheckMark 7.
  const auto tags = read_dr4(dr4(1, {{0x10101, 1, u32s({0}), 0, 0, 1000},
                                     {0x10101, 1, u32s({7})}}));
  EXPECT_EQ(pairs(tags, 1), (Pairs{{"CheckMark", "7"}}));
}

TEST(CanonDr4, Records) {
  // Tone curve: each field checks its own minimum; ToneCurveOriginal always follows.
  Bytes curve(112, 0);
  // Little-endian u32 fields: 1 at 0 prints Luminance, 3 at 28 is the point count and 64 at 40 is
  // the x of the second point, since the pairs start at 32.
  le32_at(curve, 0, 1);
  le32_at(curve, 28, 3);
  le32_at(curve, 40, 64);
  EXPECT_EQ(mwtest::names(read_dr4(dr4(1, {{0x20400, 1, Bytes(curve.begin(), curve.begin() + 44), 0, 1}}))),
            (Names{"DR4CameraModel", "ToneCurveColorSpace", "ToneCurveShape", "ToneCurveInputRange",
                   "ToneCurveOutputRange", "ToneCurveX", "ToneCurveOriginal"}));
  // flag2 0 prints ToneCurveOriginal No; the 3-byte entry below with flag2 5 prints Yes and
  // nothing else.
  const auto full = entry({0x20400, 1, curve, 0, 0});
  EXPECT_EQ(full, (Pairs{{"ToneCurveColorSpace", "Luminance"}, {"ToneCurveShape", "Curve"},
                         {"ToneCurveInputRange", "0 0"}, {"ToneCurveOutputRange", "0 0"},
                         {"RGBCurvePoints", "(0,0) (64,0) (0,0)"}, {"ToneCurveX", "64"},
                         {"ToneCurveY", "0"}, {"ToneCurveOriginal", "No"}}));
  // Count 11 switches RGBCurvePoints from point pairs to the raw list of the count and twenty
  // values.
  le32_at(curve, 28, 11);
  EXPECT_EQ(entry({0x20400, 1, curve})[4].second, "11 0 0 64 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(entry({0x20400, 1, Bytes(3, 0), 0, 5}), (Pairs{{"ToneCurveOriginal", "Yes"}}));

  // Gamma points.
  Bytes gamma(136, 0);
  // Seventeen doubles yield 13 tags. GammaContrast 1e-200 prints 0, and the output range 255.9 and
  // -1.5 prints 255 -1, truncating toward zero; NaN there prints 0.
  f64_at(gamma, 16, 1e-200);
  f64_at(gamma, 96, 4.6875);
  f64_at(gamma, 104, 0);
  f64_at(gamma, 112, -3);
  f64_at(gamma, 120, 255.9);
  f64_at(gamma, 128, -1.5);
  const auto g = entry({0x20A00, 13, gamma});
  ASSERT_EQ(g.size(), 13u);
  EXPECT_EQ(g[0], (std::pair<std::string, std::string>{"GammaContrast", "0"}));
  EXPECT_EQ(g[9], (std::pair<std::string, std::string>{"GammaBlackPoint", "+1.000"}));
  EXPECT_EQ(g[10], (std::pair<std::string, std::string>{"GammaWhitePoint", "+0.000"}));
  EXPECT_EQ(g[11], (std::pair<std::string, std::string>{"GammaMidPoint", "+0.000"}));
  EXPECT_EQ(g[12], (std::pair<std::string, std::string>{"GammaCurveOutputRange", "255 -1"}));
  f64_at(gamma, 120, std::nan(""));
  EXPECT_EQ(entry({0x20A00, 13, gamma})[12].second, "0 -1");
  // 23 bytes are too few for any gamma tag.
  EXPECT_TRUE(entry({0x20A00, 13, Bytes(23, 0)}).empty());

  // CropX reads -5 as signed, and a 0.0 angle prints 0.
  Bytes crop(48, 0);
  le32_at(crop, 12, static_cast<std::uint32_t>(-5));
  f64_at(crop, 32, 0.0);
  const auto c = entry({0xF0100, 9, crop});
  ASSERT_EQ(c.size(), 11u);
  EXPECT_EQ(c[0], (std::pair<std::string, std::string>{"CropActive", "No"}));
  EXPECT_EQ(c[3], (std::pair<std::string, std::string>{"CropX", "-5"}));
  EXPECT_EQ(c[8], (std::pair<std::string, std::string>{"CropAngle", "0"}));
  // StampToolCount is the third u32, so 8 bytes give nothing.
  EXPECT_EQ(entry({0xF0510, 1, u32s({0, 0, 3})}), (Pairs{{"StampToolCount", "3"}}));
  EXPECT_TRUE(entry({0xF0510, 1, u32s({0, 3})}).empty());
}

TEST(CanonDr4, TableRows) {
  struct Case {
    Dr4Entry e;
    Pairs want;
  };
  // ShootingDistance from integer 3 prints 30.000000000000004%, the double result not being
  // rounded, and a double 0.25 prints 25%. Rating takes only integer types, 0xFFFFFFFF being
  // Rejected and 0xFFFFFFFE printing unsigned. The On tags come from the entry's flag,
  // AutoLightingOptimizer's level appearing only beside flag 0 in these rows. Unknown PictureStyle
  // codes print in hex, two-value HSL entries print empty, and ids without a row give nothing.
  const Case cases[] = {
      {{0x20701, 9, u32s({3})}, {{"ShootingDistance", "30.000000000000004%"}}},
      {{0x20701, 1, u32s({5})}, {{"ShootingDistance", "50%"}}},
      {{0x20701, 13, f64s({0.25})}, {{"ShootingDistance", "25%"}}},
      {{0x10100, 13, f64s({1})}, {}},
      {{0x10100, 9, u32s({0xFFFFFFFF})}, {{"Rating", "Rejected"}}},
      {{0x10100, 1, u32s({0xFFFFFFFF})}, {{"Rating", "Rejected"}}},
      {{0x10100, 9, u32s({0xFFFFFFFE})}, {{"Rating", "4294967294"}}},
      {{0x10100, 1, u32s({3})}, {{"Rating", "3"}}},
      {{0x10021, 2, mwtest::bytes(std::string_view("Std\0\0", 5))}, {{"CustomPictureStyle", "Std"}}},
      {{0x20125, 1, u32s({0, 1024, 1000, 1000, 1500})}, {{"WBAdjRGGBLevels", "1024 1000 1000 1500"}}},
      {{0x20125, 1, u32s({7})}, {{"WBAdjRGGBLevels", "7"}}},
      {{0x20500, 13, f64s({1}), 1}, {{"AutoLightingOptimizerOn", "Yes"}}},
      {{0x20500, 1, u32s({2}), 0}, {{"AutoLightingOptimizerOn", "No"}, {"AutoLightingOptimizer", "Strong"}}},
      {{0x20670, 13, f64s({2.5}), 1}, {{"ColorMoireReductionOn", "Yes"}, {"ColorMoireReduction", "2.5"}}},
      {{0x10003, 13, f64s({1.5})}, {{"AngleAdj", "1.50"}}},
      {{0x10003, 9, u32s({0xFFFFFFFF})}, {{"AngleAdj", "-1.00"}}},
      {{0x10003, 2, mwtest::bytes("x")}, {}},
      {{0x10003, 13, f64s({std::nan("")})}, {{"AngleAdj", "NaN"}}},
      {{0x10003, 13, f64s({-std::numeric_limits<double>::infinity()})}, {{"AngleAdj", "-inf"}}},
      {{0x20101, 1, u32s({0xFFFFFFFF})}, {{"WhiteBalanceAdj", "Manual (Click)"}}},
      {{0x20101, 9, u32s({0xFFFFFFFE})}, {{"WhiteBalanceAdj", "-2"}}},
      {{0x20101, 1, u32s({255})}, {{"WhiteBalanceAdj", "Shot Settings"}}},
      {{0x20301, 1, u32s({0x90})}, {{"PictureStyle", "0x90"}}},
      {{0x20301, 1, u32s({0x87})}, {{"PictureStyle", "Auto"}}},
      {{0x20304, 13, f64s({3})}, {{"ColorToneAdj", "3"}}},
      {{0x20304, 13, f64s({-0.0})}, {{"ColorToneAdj", "0"}}},
      {{0x2030A, 13, f64s({1e-7})}, {{"UnsharpMaskThreshold", "0.0000001"}}},
      {{0x2030A, 13, f64s({1, 2})}, {{"UnsharpMaskThreshold", "1, 2"}}},
      {{0x20910, 13, f64s({10, -5.5, 0})}, {{"RedHSL", "10 -5.5 0"}}},
      {{0x20917, 13, f64s({10, -5.5})}, {{"MagentaHSL", ""}}},
      {{0x30101, 1, u32s({9})}, {{"CropAspectRatio", "16:9"}}},
      {{0x30102, 1, u32s({3, 2})}, {{"CropAspectRatioCustom", "3 2"}}},
      {{0x10002, 1, u32s({2})}, {{"Rotation", "180"}}},
      {{0x20200, 1, u32s({0})}, {{"GammaLinear", "No"}}},
      {{0x12345, 1, u32s({1})}, {}},
  };
  // Failures are labelled with the entry id in hex.
  for (const auto& c : cases) EXPECT_EQ(entry(c.e), c.want) << std::hex << c.e.id;
  // The generic value: tiny doubles become 0, a list of floats stays a list.
  const auto hsl = read_dr4(dr4(1, {{0x20910, 13, f64s({1e-300, 2, 3})}}));
  EXPECT_EQ(hsl[1].raw_value, Value::list({Value::f64(0), Value::f64(2), Value::f64(3)}));
  EXPECT_EQ(hsl[1].print_value.substr(0, 6), "0.0000");  // the print reads the stored doubles
  EXPECT_EQ(hsl[1].print_value.substr(hsl[1].print_value.size() - 6), "01 2 3");
}

// ---- the JPEG reader's form ----

TEST(CanonVrdInJpeg, RecordsAndDroppedLookups) {
  namespace jpeg = metaweft::formats::jpeg;
  const Bytes v1(626, 0);
  // 99 zero bytes lack the signature and give no tags rather than an error.
  EXPECT_TRUE(jpeg::parse_canon_vrd(Bytes(99, 0)).empty());
  // The JPEG reader gives 40 tags for the version-1 record and none for the stamp count or
  // version-2 data, with priority 0, raw values held as strings, an empty curve print and table
  // names for zero values.
  const auto tags = jpeg::parse_canon_vrd(vrd_file({block(kEdit, edit(v1))}));
  ASSERT_EQ(tags.size(), 40u);
  EXPECT_EQ(tags[0].priority, 0);
  EXPECT_EQ(tags[0].raw_value, Value::string("0"));
  EXPECT_EQ(print_of(tags, "LuminanceCurvePoints"), "");
  EXPECT_EQ(print_of(tags, "CropAspectRatio"), "Free");
  EXPECT_EQ(print_of(tags, "ToneCurveMode"), "RGB");

  // Record length 625 skipped, a later block still read; a block into the trailer ends it.
  Bytes short_rec = mwtest::cat({mwtest::be32(625), Bytes(625, 0)});
  EXPECT_EQ(jpeg::parse_canon_vrd(vrd_file({block(kEdit, short_rec), block(kEdit, edit(v1))})).size(), 40u);
  Bytes into = block(kEdit, edit(v1));
  set32(into, 4, 5000);
  EXPECT_EQ(jpeg::parse_canon_vrd(vrd_file({block(kEdit, edit(v1)), into})).size(), 40u);
  EXPECT_EQ(jpeg::parse_canon_vrd(vrd_file({block(kEdit, edit(v1)), block(kEdit, edit(v1))})).size(), 80u);

  struct Drop {
    std::size_t at;
    std::uint16_t value;
    const char* name;
  };
  for (const Drop& d : {Drop{24, 6, "WhiteBalanceAdj"}, Drop{46, 3, "RawColorAdj"},
                        Drop{60, 7, "ToneCurveProperty"}, Drop{608, 13, "CropAspectRatio"},
                        Drop{624, 5, "WorkColorSpace"}}) {
    // Each value has no name in that field's table, so the JPEG reader leaves the tag out, 39
    // instead of 40; for WhiteBalanceAdj and CropAspectRatio read_vrd prints the number instead.
    Bytes r(626, 0);
    set16(r, d.at, d.value);
    const auto t = jpeg::parse_vrd1(r);
    EXPECT_EQ(t.size(), 39u) << d.name;
    EXPECT_EQ(print_of(t, d.name), "<none>");
  }
  struct Case {
    std::size_t at;
    std::uint16_t value;
    const char* name;
    const char* print;
  };
  for (const Case& c : {Case{2, 5, "VRDVersion", "5"}, Case{2, 12, "VRDVersion", "12"},
                        Case{2, 100, "VRDVersion", "1.0.0"}, Case{2, 1203, "VRDVersion", "12.0.3"},
                        Case{40, 0xFFFE, "WBFineTuneSaturation", "65534"},
                        Case{278, 0xFFFE, "SaturationAdj", "-2"},
                        Case{294, 1, "LuminanceCurvePoints", ""}, Case{294, 11, "LuminanceCurvePoints", ""},
                        Case{608, 0xFFFF, "CropAspectRatio", "Custom"},
                        Case{618, 4, "CheckMark", "4"}}) {
    // Versions under 100 print as they are; from 100 the tens and units digits become separate
    // parts, 1203 printing 12.0.3. SaturationAdj reads 0xFFFE as -2 while WBFineTuneSaturation
    // stays 65534, and curve counts 1 and 11 print empty.
    Bytes r(626, 0);
    set16(r, c.at, c.value);
    EXPECT_EQ(print_of(jpeg::parse_vrd1(r), c.name), c.print) << c.name << " " << c.value;
  }
  Bytes pts(626, 0);
  // Count 2 at 526, with the points starting at 528, prints two pairs.
  set16(pts, 526, 2);
  set16(pts, 532, 255);
  set16(pts, 534, 255);
  EXPECT_EQ(print_of(jpeg::parse_vrd1(pts), "RGBCurvePoints"), "(0,0) (255,255)");
  // Floats print without exponent or trailing zeros, and NaN and the infinities print as NaN, inf
  // and -inf.
  for (auto [f, print] : {std::pair<float, const char*>{10000000.0f, "10000000"}, {1200.0f, "1200"},
                          {-3.0f, "-3"}, {1.5f, "1.5"}, {std::nanf(""), "NaN"},
                          {std::numeric_limits<float>::infinity(), "inf"},
                          {-std::numeric_limits<float>::infinity(), "-inf"}}) {
    Bytes r(626, 0);
    set_f32(r, 610, f);
    EXPECT_EQ(print_of(jpeg::parse_vrd1(r), "ConstrainedCropWidth"), print) << f;
  }
}

// ---- through the dump tool ----

namespace {

// Writes b in binary mode, replacing any existing file.
void write_file(const std::filesystem::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

}  // namespace

TEST(CanonVrd, FilesThroughTheDumpTool) {
  const auto dir = mwtest::temp_dir("canon_vrd");
  const Bytes v1(626, 0);
  // A 626-byte record, a stamp of 1 and a 170-byte version-2 record: 109 tags through read_vrd.
  const Bytes full = edit(v1, Bytes{1, 0, 0, 0}, Bytes(170, 0));
  const Bytes recipe = dr4(0x80000250, {{0x10100, 1, u32s({4})}, {0x20301, 1, u32s({0x81})}});
  // The embedded DR4 block's data is the recipe prefixed with its big-endian length.
  Bytes dr4_data = mwtest::cat({mwtest::be32(static_cast<std::uint32_t>(recipe.size())), recipe});

  write_file(dir / "one.vrd", vrd_file({block(kEdit, full)}));
  write_file(dir / "two.vrd", vrd_file({block(kEdit, full), block(kEdit, full)}));
  write_file(dir / "dr4.vrd", vrd_file({block(kEdit, full), block(kDr4Block, dr4_data)}));
  // 60 bytes, below the 92-byte minimum.
  write_file(dir / "damaged.vrd", mwtest::cat({mwtest::bytes(kSig), Bytes(40, 0)}));
  write_file(dir / "recipe.dr4", recipe);
  Bytes broken = recipe;
  // An entry count of 1000 runs the directory far past the file's end.
  le32_at(broken, 28, 1000);
  write_file(dir / "damaged.dr4", broken);

  // The dump prints one line per tag, so counting the group prefix counts tags: 109 per full edit
  // block.
  EXPECT_EQ(mwtest::dump(dir / "one.vrd").count("CanonVRD\tCanonVRD\t"), 109u);
  EXPECT_EQ(mwtest::dump(dir / "two.vrd").count("CanonVRD\tCanonVRD\t"), 218u);
  const mwtest::Dump with_dr4 = mwtest::dump(dir / "dr4.vrd");
  EXPECT_EQ(with_dr4.count("CanonVRD\tCanonVRD\t"), 109u);
  EXPECT_EQ(with_dr4.value("CanonDR4\tCanonDR4\tRating"), "4");
  EXPECT_EQ(with_dr4.value("CanonDR4\tCanonDR4\tPictureStyle"), "Standard");
  // The DR4 tags are printed after the last VRD tag.
  EXPECT_GT(with_dr4.out.find("CanonDR4\tCanonDR4\tRating"), with_dr4.out.rfind("CanonVRD\tCanonVRD\t"));
  const mwtest::Dump file = mwtest::dump(dir / "recipe.dr4");
  // 0x80000250 names EOS 7D, and Rating 4 and PictureStyle 0x81 above show the embedded recipe is
  // decoded the same way as a file.
  EXPECT_EQ(file.value("CanonDR4\tCanonDR4\tDR4CameraModel"), "EOS 7D");
  for (const char* damaged : {"damaged.vrd", "damaged.dr4"}) {
    const mwtest::Dump d = mwtest::dump(dir / damaged);
    // Damaged files still exit with status 0 and report FileType, but give no recipe tags.
    EXPECT_EQ(d.status, 0) << damaged;
    EXPECT_EQ(d.count("CanonVRD\t") + d.count("CanonDR4\t"), 0u) << damaged;
    EXPECT_GT(d.count("File\tFile\tFileType"), 0u) << damaged;
  }

  // A real JPEG with the VRD data appended after its end of image.
  const auto ppm = dir / "in.ppm";
  // A 2×2 binary PPM needs 12 bytes of pixel data, three per pixel; the test needs cjpeg to be
  // runnable.
  write_file(ppm, mwtest::cat({mwtest::bytes("P6\n2 2\n255\n"), Bytes(12, 0x80)}));
  ASSERT_TRUE(mwtest::run("cjpeg -outfile '" + (dir / "plain.jpg").string() + "' '" + ppm.string() + "'"));
  // Appended after the JPEG data, the trailer goes through the JPEG reader's own form, giving 40
  // tags rather than 109, and WorkColorSpace 0 prints sRGB.
  write_file(dir / "vrd.jpg", mwtest::cat({mwtest::read_file(dir / "plain.jpg"), vrd_file({block(kEdit, full)})}));
  const mwtest::Dump j = mwtest::dump(dir / "vrd.jpg");
  EXPECT_EQ(j.count("CanonVRD\tCanonVRD\t"), 40u);
  EXPECT_EQ(j.value("CanonVRD\tCanonVRD\tWorkColorSpace"), "sRGB");
  std::filesystem::remove_all(dir);
}
