// The APPn payload decoders the JPEG walk hands segments to: JPEG-HDR and JUMBF (APP11),
// Ducky and PictureInfo (APP12), the Meta directory (APP3), Qualcomm (APP7), RMETA (APP5),
// NITF and PrintIM (APP6), SPIFF (APP8), Media Jukebox (APP9) and GraphicConverter (APP15).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/read_budget.hpp"
#include "formats/jpeg_app12.hpp"
#include "formats/jpeg_hdr.hpp"
#include "formats/jpeg_jumbf.hpp"
#include "formats/jpeg_meta_ifd.hpp"
#include "formats/jpeg_qualcomm.hpp"
#include "formats/jpeg_ricoh.hpp"
#include "formats/jpeg_small_appn.hpp"
#include "test_support.hpp"

namespace jp = metaweft::formats::jpeg;
using metaweft::Tag;
using metaweft::Value;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::Bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// Feeds hand-built APPn payloads to each decoder and compares the resulting (name, print value)
// lists from pairs(), plus the group, raw value and description of selected tags. Builders such as
// box/jumd/app11, meta, qrec, rmeta/nums and the eppim lambda lay out bytes in each format's own
// byte order, so every case controls each header field directly. One test changes the read budget,
// which lives outside any single call, so it restarts the budget at its start and at its end. The
// last test runs whole corpus files through mwtest::dump, whose keys join the group names and the
// tag name with tabs.
Bytes zeros(std::size_t n, std::uint8_t fill = 0) { return Bytes(n, fill); }

// ---------------------------------------------------------------- JPEG-HDR

TEST(JpegHdr, SettingsThenRatioImage) {
  // The layout is "HDR_RI ", space-separated key=value settings, the two-byte terminator 7E 00,
  // then the ratio image; here 1000 bytes of AB.
  const Bytes p = cat({bytes("HDR_RI ver=11 ln0=0.37 ln1=3.15 s2n=-0.5 alp=0.9 bet=0.1 cor=0"),
                       {0x7E, 0}, zeros(1000, 0xAB)});
  const auto tags = jp::process_jpeg_hdr(p);
  // Known keys get fixed names (ver, ln0, ln1, s2n, alp, bet, cor). Everything after the
  // terminator becomes one binary tag that prints a placeholder.
  EXPECT_EQ(pairs(tags), (Pairs{{"JPEG-HDRVersion", "11"}, {"Ln0", "0.37"}, {"Ln1", "3.15"},
                                {"S2n", "-0.5"}, {"Alpha", "0.9"}, {"Beta", "0.1"},
                                {"CorrectionMethod", "0"},
                                {"RatioImage", "(Binary data 1000 bytes, use -b option to extract)"}}));
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"APP11", "JPEG-HDR", "Image"}));
  EXPECT_EQ(tags[0].raw_value, Value::string("11"));
  // Only the ratio image goes under Preview; the settings are under Image.
  EXPECT_EQ(tags.back().group.family2, "Preview");
  ASSERT_TRUE(tags.back().raw_value.is<Value::Binary>());
  EXPECT_EQ(tags.back().raw_value.get_if<Value::Binary>()->bytes, zeros(1000, 0xAB));
}

TEST(JpegHdr, HeaderTextCases) {
  struct Case {
    std::string header;
    Bytes after;
    Pairs want;
  };
  const Bytes term = {0x7E, 0};
  // Cases: commas, LF and CRLF separate settings as spaces do. An empty value is kept. Unknown
  // keys keep their text, and key matching is case-sensitive (VER, ver2). Duplicates are all kept.
  // A token without "=" is dropped. A leading "?" is skipped. No RatioImage tag appears when
  // nothing follows the terminator.
  const std::vector<Case> cases = {
      {"ver=11,ln0=2\nbet=1\r\nalp=3", cat({term, {1}}),
       {{"JPEG-HDRVersion", "11"}, {"Ln0", "2"}, {"Beta", "1"}, {"Alpha", "3"},
        {"RatioImage", "(Binary data 1 bytes, use -b option to extract)"}}},
      {"ver= ln0=1", term, {{"JPEG-HDRVersion", ""}, {"Ln0", "1"}}},
      {"xyz=5 gamma=2.2 VER=1 ver2=3", term, {{"xyz", "5"}, {"gamma", "2.2"}, {"VER", "1"}, {"ver2", "3"}}},
      {"ver=1 ver=2 noeq ?s2n=x", term, {{"JPEG-HDRVersion", "1"}, {"JPEG-HDRVersion", "2"}, {"S2n", "x"}}},
      // "~" with another byte does not end the header; a later 7E 00 does.
      {"ver=1~x", cat({term, {9, 9}}),
       {{"JPEG-HDRVersion", "1~x"}, {"RatioImage", "(Binary data 2 bytes, use -b option to extract)"}}},
      // Latin-1 text: "é" ends the key "caf", which has no "=".
      {"caf\xE9=1 ver=2", term, {{"JPEG-HDRVersion", "2"}}},
  };
  // Each header is placed after "HDR_RI " and followed by its own tail bytes.
  for (const auto& c : cases)
    EXPECT_EQ(pairs(jp::process_jpeg_hdr(cat({bytes("HDR_RI "), bytes(c.header), c.after}))), c.want)
        << c.header;
}

TEST(JpegHdr, NoTerminatorOrTooShortGivesNothing) {
  // Without 7E 00 there are no settings either, not just no image.
  EXPECT_TRUE(jp::process_jpeg_hdr(bytes("HDR_RI ver=11~x")).empty());
  // The prefix lacks its space, and the 8-byte payload yields nothing.
  EXPECT_TRUE(jp::process_jpeg_hdr(cat({bytes("HDR_RI"), {0x7E, 0}})).empty());  // 8 bytes
}

TEST(JpegHdr, RatioImageIsChargedToTheCopyBudget) {
  // The budget is restarted here and again at the end, so other tests start from the same budget.
  metaweft::read_budget::start(0);
  const Bytes p = cat({bytes("HDR_RI ver=1"), {0x7E, 0}, zeros(1000)});
  const auto before = metaweft::read_budget::remaining();
  ASSERT_EQ(jp::process_jpeg_hdr(p).size(), 2u);
  // Copying the ratio image is charged exactly its 1000 bytes.
  EXPECT_EQ(before - metaweft::read_budget::remaining(), 1000u);
  // Leaves 10 bytes of budget, too few for the 1000-byte image. The next call drops the RatioImage
  // tag but still gives the version.
  ASSERT_TRUE(metaweft::read_budget::charge(metaweft::read_budget::remaining() - 10));
  EXPECT_EQ(mwtest::names(jp::process_jpeg_hdr(p)), std::vector<std::string>{"JPEG-HDRVersion"});
  metaweft::read_budget::start(0);
}

// ---------------------------------------------------------------- JUMBF

Bytes box(std::string_view type, const Bytes& body) {
  // The big-endian size counts the 8-byte header.
  return cat({be32(std::uint32_t(8 + body.size())), bytes(type), body});
}
Bytes jumd(const Bytes& uuid16, std::string_view label_and_more) {
  // The description body is the 16-byte type, one byte, then the label text.
  return box("jumd", cat({uuid16, {3}, bytes(label_and_more)}));
}
// Puts an 8-byte header ahead of the boxes, so the 11-byte payload in the cases cannot hold a
// complete box header.
Bytes app11(const Bytes& boxes) { return cat({bytes("JP"), be16(1), be32(1), boxes}); }
// Four ASCII letters followed by 12 bytes, making a 16-byte type.
const Bytes kC2pa = cat({bytes("c2pa"), {0x00, 0x11, 0x00, 0x10, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}});

TEST(Jumbf, DescriptionTypeAndLabel) {
  // The label is NUL-terminated: 5 bytes, of which 4 are shown.
  const auto tags = jp::process_jumbf_app11(app11(box("jumb", jumd(kC2pa, std::string("c2pa\0", 5)))));
  // A type that starts with four letters prints them in parentheses, followed by the remaining
  // bytes in hex groups of 4, 4 and 16 digits.
  EXPECT_EQ(pairs(tags), (Pairs{{"JUMDType", "(c2pa)-0011-0010-800000aa00389b71"}, {"JUMDLabel", "c2pa"}}));
  // The raw value is all 32 hex digits, with no dashes or parentheses.
  EXPECT_EQ(tags[0].raw_value, Value::string("6332706100110010800000aa00389b71"));
  EXPECT_EQ(tags[0].description, "JUMD Type");
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"JUMBF", "JUMBF", "Image"}));

  const Bytes plain = {0xD8, 0xFE, 0xC3, 0xD6, 0x1B, 0x0E, 0x48, 0x3C, 0x92, 0x97, 0x58, 0x28, 0x87, 0x7E, 0xC4, 0x81};
  // A type without that letter prefix prints as hex in groups of 8-4-4-16.
  EXPECT_EQ(pairs(jp::process_jumbf_app11(app11(box("jumb", jumd(plain, "x"))))),
            (Pairs{{"JUMDType", "d8fec3d6-1b0e-483c-92975828877ec481"}, {"JUMDLabel", "x"}}));
}

TEST(Jumbf, BoxWalkCases) {
  const Bytes desc = jumd(kC2pa, "a");
  const Bytes desc_b = jumd(kC2pa, "b");
  const Bytes whole = app11(box("jumb", desc));
  struct Case {
    const char* what;
    Bytes payload;
    std::vector<std::string> labels;  // JUMDLabel values in order; "-" marks a JUMDType without label
  };
  // Cases: a 16-byte description body gives nothing, while a 17-byte one gives a type without a
  // label. The description need not be the first child. A nested superbox before the description
  // is read first. Children after a description are not walked. A size-1 box stops the whole
  // payload. A child running past its superbox is dropped.
  const std::vector<Case> cases = {
      {"24-byte description", app11(box("jumb", box("jumd", zeros(16)))), {}},
      {"25-byte description", app11(box("jumb", box("jumd", zeros(17, 'a')))), {"-"}},
      {"content box first", app11(box("jumb", cat({box("json", bytes("{}")), desc}))), {"a"}},
      {"nested superbox first", app11(box("jumb", cat({box("jumb", desc_b), desc}))), {"b", "a"}},
      {"nothing after the description", app11(box("jumb", cat({desc, box("jumb", desc_b)}))), {"a"}},
      {"two superboxes", app11(cat({box("jumb", desc), box("jumb", desc_b)})), {"a", "b"}},
      {"size 1", app11(cat({be32(1), bytes("jumb"), zeros(8), box("jumb", desc)})), {}},
      {"child past the superbox", app11(box("jumb", cat({be32(500), bytes("jumd")}))), {}},
      {"11 bytes", Bytes(whole.begin(), whole.begin() + 11), {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const Tag& t : jp::process_jumbf_app11(c.payload)) {
      // Each JUMDType pushes "-", and a following JUMDLabel overwrites that entry.
      if (t.name == "JUMDType") got.push_back("-");
      else got.back() = t.print_value;
    }
    EXPECT_EQ(got, c.labels) << c.what;
  }
}

TEST(Jumbf, DeepestNestingOneSegmentHolds) {
  const int levels = 8000;
  Bytes inner = jumd(kC2pa, "deep");
  // Built from the inside out: each level adds one 8-byte header.
  Bytes p = app11({});
  // The size of the outermost superbox. Each level inward is 8 bytes smaller, so the innermost
  // header's size is inner.size() + 8.
  const std::size_t total = inner.size() + 8u * levels;
  for (int i = 0; i < levels; ++i) {
    // At i = 0 this is total; at i = 7999 it is total − 63992 = inner.size() + 8.
    const std::uint32_t size = std::uint32_t(total - 8u * i);
    const Bytes h = cat({be32(size), bytes("jumb")});
    p.insert(p.end(), h.begin(), h.end());
  }
  p.insert(p.end(), inner.begin(), inner.end());
  // The walk reaches a label 8000 superboxes deep within a single payload.
  EXPECT_EQ(mwtest::print_of(jp::process_jumbf_app11(p), "JUMDLabel"), "deep");
}

// ---------------------------------------------------------------- Ducky

Bytes ducky(std::uint16_t tag, const Bytes& data) { return cat({be16(tag), be16(unsigned(data.size())), data}); }

TEST(Ducky, Records) {
  // Record 1 holds quality 80, which prints as "80%". Record 2 with value 0 and unknown record 9
  // give no tags. Record 3 is a 4-byte field followed by UTF-16BE text, here "(c) So". The tag 0
  // ends the walk, so the later record 1 holding 99 is never read.
  const auto tags = jp::process_ducky(cat({ducky(1, be32(80)), ducky(2, be32(0)),
                                           ducky(3, cat({be32(10), bytes(std::string("\0(\0c\0)\0 \0S\0o", 12))})),
                                           ducky(9, bytes("zz")), be16(0), ducky(1, be32(99))}));
  EXPECT_EQ(pairs(tags), (Pairs{{"Quality", "80%"}, {"Copyright", "(c) So"}}));
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"Ducky", "Ducky", "Image"}));
  EXPECT_EQ(tags[1].group.family2, "Author");
  // A record running past the end stops the walk.
  EXPECT_EQ(pairs(jp::process_ducky(cat({ducky(1, be32(50)), be16(1), be16(40), be32(1)}))),
            (Pairs{{"Quality", "50%"}}));
  // Three bytes cannot hold a 4-byte record header.
  EXPECT_TRUE(jp::process_ducky(Bytes{0, 1, 0}).empty());
}

// ---------------------------------------------------------------- PictureInfo

TEST(PictureInfo, KeyTableAndDerivedNames) {
  struct Case {
    std::string text;
    Pairs want;
  };
  // Worked values: shtr is in microseconds, so 16666 gives 1e6/16666 ≈ 60.002, printed as 1/60,
  // and Shutter=2000000 gives 2. Unparsable or negative text gives 0. TimeDate counts seconds from
  // the Unix epoch: −1 prints one second before it, while garbage or overflow prints the epoch
  // itself. Keys outside the table get derived names: x→TagX, 3d→Tag3d, my#key→Mykey, -a→Tag-a,
  // a=b=c→TagB. An empty Type gives no tag. Serial# keeps its leading spaces and loses its
  // trailing ones.
  const std::vector<Case> cases = {
      {"Type=SuperCam 100 shtr=16666 FNumber=F2.8",
       {{"CameraType", "SuperCam 100"}, {"ExposureTime", "1/60"}, {"FNumber", "2.8"}}},
      {"Shutter=2000000\nShutter=1500000\nShutter=0\nShutter=abc\nShutter=-5",
       {{"ExposureTime", "2"}, {"ExposureTime", "1.5"}, {"ExposureTime", "0"}, {"ExposureTime", "0"},
        {"ExposureTime", "0"}}},
      {std::string("TimeDate=966383004\rTimeDate=-1\0TimeDate=12a\nTimeDate=99999999999999999999", 73),
       {{"DateTimeOriginal", "2000:08:15 23:43:24"}, {"DateTimeOriginal", "1969:12:31 23:59:59"},
        {"DateTimeOriginal", "1970:01:01 00:00:00"}, {"DateTimeOriginal", "1970:01:01 00:00:00"}}},
      {"Macro=1 Flash=2 Macro=0 ImageSize=1600-1200",
       {{"Macro", "On"}, {"Flash", "2"}, {"Macro", "Off"}, {"ImageSize", "1600x1200"}}},
      {"FNumber=f/ FNumber=F2.8x", {{"FNumber", ""}, {"FNumber", "2.8x"}}},
      {"x=5 3d=on my#key=1 -a=2", {{"TagX", "5"}, {"Tag3d", "on"}, {"Mykey", "1"}, {"Tag-a", "2"}}},
      {"a=b=c", {{"TagB", "c"}}},
      {"Type= Serial#=  #1  ", {{"SerialNumber", "  #1"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pairs(jp::process_app12_picture_info(bytes(c.text))), c.want) << c.text;
}

TEST(PictureInfo, ValuesKeepTheirRawTextAndCategories) {
  // Six tags come out: two Lens, ID, TimeDate, a third lens and shtr. The section header sets the
  // category of Lens. ID and TimeDate have fixed categories.
  const auto tags = jp::process_app12_picture_info(
      bytes("[Camera Info]\nlens=Zoom\n[Picture Info]\nlens=Zoom ID=7\nTimeDate=0\n[Section\nlens=x\nshtr=16666  "));
  ASSERT_EQ(tags.size(), 6u);
  EXPECT_EQ(tags[0].name, "Lens");
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"APP12", "APP12", "Camera"}));
  EXPECT_EQ(tags[1].group.family2, "Image");
  EXPECT_EQ(tags[2].group.family2, "Camera");  // ID
  EXPECT_EQ(tags[3].group.family2, "Time");
  EXPECT_EQ(tags[4].group.family2, "Image");  // an unclosed section changes nothing
  EXPECT_EQ(tags[5].print_value, "1/60");
  // The raw value keeps the microsecond text, while the print value shows the reciprocal.
  EXPECT_EQ(tags[5].raw_value, Value::string("16666"));
}

TEST(PictureInfo, ReciprocalsPastTheIntegerRangePrintInFull) {
  // 1e-20 µs: the reciprocal, 1e26 s⁻¹, does not fit 64 bits.
  EXPECT_EQ(mwtest::print_of(jp::process_app12_picture_info(bytes("shtr=1e-20")), "ExposureTime"),
            "1/100000000000000004764729344");
  // The date crosses into year 10000 and prints with a five-digit year.
  EXPECT_EQ(mwtest::print_of(jp::process_app12_picture_info(bytes("TimeDate=253402300800")), "DateTimeOriginal"),
            "10000:01:01 00:00:00");
}

// ---------------------------------------------------------------- Meta IFD

struct Entry {
  // The id and the TIFF-style type code; count is in elements, not bytes.
  std::uint16_t id, type;
  std::uint32_t count;
  Bytes value;  // inline when it has at most 4 bytes
};

// "II", 42, a directory at 8 and the larger values after it.
Bytes meta(const std::vector<Entry>& entries, int claimed = -1) {
  // The count field is entries.size() unless claimed is given, which lets a test claim more
  // entries than the bytes hold.
  Bytes head = cat({bytes("II"), le16(42), le32(8), le16(claimed < 0 ? unsigned(entries.size()) : unsigned(claimed))});
  Bytes data;
  // Out-of-line values start after the 10-byte header and count, 12 bytes per entry, and the
  // 4-byte next-directory offset. For one entry that is 26.
  std::uint32_t at = std::uint32_t(10 + 12 * entries.size() + 4);
  Bytes dir;
  for (const auto& e : entries) {
    Bytes v = e.value;
    Bytes slot;
    if (v.size() <= 4) {
      // Short values are zero-padded to fill the 4-byte slot.
      v.resize(4);
      slot = v;
    } else {
      slot = le32(at + std::uint32_t(data.size()));
      data.insert(data.end(), v.begin(), v.end());
    }
    dir = cat({dir, le16(e.id), le16(e.type), le32(e.count), slot});
  }
  return cat({head, dir, le32(0), data});
}

TEST(MetaIfd, ValueTexts) {
  struct Case {
    Entry e;
    std::string want;
  };
  // Cases: strings stop at their NUL. Lists are space-separated. A rational prints as its quotient
  // (72/1 as 72, 1/2 as 0.5), and a zero denominator prints 0. Type 7 prints as text when
  // printable, otherwise as uppercase hex, and embedded NULs force hex. Types 8 and 9 are signed.
  // 200 bytes of type 7 print a binary placeholder. The print and raw values are always the same
  // text.
  const std::vector<Case> cases = {
      {{50004, 2, 8, cat({bytes("SN123"), zeros(3)})}, "SN123"},
      {{50021, 3, 2, cat({le16(3), le16(4)})}, "3 4"},
      {{50021, 3, 1, le16(7)}, "7"},
      {{50021, 1, 3, {1, 2, 250}}, "1 2 250"},
      {{50021, 4, 2, cat({le32(1), le32(4000000000u)})}, "1 4000000000"},
      {{50028, 5, 1, cat({le32(72), le32(1)})}, "72"},
      {{50028, 5, 1, cat({le32(1), le32(2)})}, "0.5"},
      {{50028, 5, 1, cat({le32(5), le32(0)})}, "0"},
      {{50028, 5, 2, cat({le32(1), le32(2), le32(3), le32(4)})}, "0.5 0.75"},
      {{50003, 7, 3, bytes("ABC")}, "ABC"},
      {{50003, 7, 2, {0x01, 0xFF}}, "01FF"},
      {{50003, 7, 5, {'A', 0, 'B', 0, 0}}, "4100420000"},
      {{50023, 9, 1, le32(std::uint32_t(-5))}, "-5"},
      {{50023, 8, 2, cat({le16(0xFFFF), le16(2)})}, "-1 2"},
      {{50023, 11, 1, le32(0x3F800000)}, ""},
      {{50017, 7, 200, zeros(200, 1)}, "(Binary data 200 bytes, use -b option to extract)"},
  };
  for (const auto& c : cases) {
    const auto tags = jp::parse_meta_ifd(meta({c.e}));
    ASSERT_EQ(tags.size(), 1u) << c.want;
    EXPECT_EQ(tags[0].print_value, c.want);
    EXPECT_EQ(tags[0].raw_value, Value::string(c.want));
    EXPECT_EQ(tags[0].id, metaweft::TagId::numeric(c.e.id));
  }
  EXPECT_EQ(jp::parse_meta_ifd(meta({{50004, 2, 8, cat({bytes("SN123"), zeros(3)})}}))[0].group,
            (metaweft::TagGroup{"Meta", "MetaIFD", "Image"}));
}

TEST(MetaIfd, SkippedEntriesAndBadHeaders) {
  const Entry ok{50021, 2, 4, bytes("0100")};
  // Of the five entries, only ok yields a tag; the others include type codes 14 and 0.
  EXPECT_EQ(pairs(jp::parse_meta_ifd(meta({{50030, 4, 1, le32(8)}, {50024, 2, 2, bytes("x")},
                                            {50021, 14, 1, {1}}, {50021, 0, 1, {1}}, ok}))),
            (Pairs{{"MetadataNumber", "0100"}}));
  // A value past the end, and an offset whose sum with the size wraps 32 bits.
  Bytes past = meta({{50004, 2, 100, zeros(100)}});
  past.resize(past.size() - 1);
  EXPECT_TRUE(jp::parse_meta_ifd(past).empty());
  // Count 0x20 with offset 0xFFFFFFF0: the end, 0xFFFFFFF0 + 0x20, wraps to 0x10, which would look
  // in range, yet the entry gives nothing.
  Bytes wrap = cat({bytes("II"), le16(42), le32(8), le16(1), le16(50004), le16(2), le32(0x20), le32(0xFFFFFFF0u)});
  EXPECT_TRUE(jp::parse_meta_ifd(wrap).empty());
  // 100 entries claimed in 50 bytes: the three that fit are read.
  Bytes many = meta({ok, ok, ok, ok}, 100);
  // 50 bytes hold the 10-byte header and three 12-byte entries (46 bytes); the fourth would need
  // 58.
  many.resize(50);
  EXPECT_EQ(jp::parse_meta_ifd(many).size(), 3u);
  Bytes mi = meta({ok});
  // Byte order "IM" is rejected, as is 43 in place of 42 below.
  mi[1] = 'M';
  EXPECT_TRUE(jp::parse_meta_ifd(mi).empty());
  Bytes v43 = meta({ok});
  v43[2] = 43;
  EXPECT_TRUE(jp::parse_meta_ifd(v43).empty());
  // A big-endian "MM" directory is read as well; the u16 value 9 sits in the first two bytes of
  // the slot.
  Bytes mm = cat({bytes("MM"), be16(42), be32(8), be16(1), be16(50021), be16(3), be32(1), be16(9), be16(0)});
  EXPECT_EQ(pairs(jp::parse_meta_ifd(mm)), (Pairs{{"MetadataNumber", "9"}}));
}

// ---------------------------------------------------------------- Qualcomm

Bytes qrec(std::string_view name, std::uint8_t type, const Bytes& value) {
  // The record is a little-endian value length, a one-byte name length, the name, a type byte,
  // four padding bytes, then the value.
  return cat({le16(unsigned(value.size())), {std::uint8_t(name.size())}, bytes(name), {type}, zeros(4), value});
}

TEST(Qualcomm, TagNames) {
  // From the table: a bracketed index that ends the name is padded to two digits (2→02, +7→07),
  // while gain[-1] and gain[3]x keep their text. ß uppercases to SS, and a name made only of
  // symbols becomes empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"awb_cct", "AWBCct"}, {"aec_lux_index", "AECLuxIndex"}, {"exposure_time", "ExposureTime"},
      {"tl_gain", "TLGain"}, {"af_pos[2]", "AFPos02"}, {"flash mode", "Flashmode"},
      {"aec_ISO", "AEC_ISO"}, {"r2_tl_x", "R2TL_X"}, {"gain[3]x", "Gain3x"}, {"gain[]", "Gain"},
      {"gain[-1]", "Gain-1"}, {"gain[+7]", "Gain07"}, {"gain[99999999999]", "Gain99999999999"},
      {"tl", "TL"}, {"t", "T"}, {"***", ""}, {"\xC3\x9F" "eta", "SSeta"}, {"x_", "X_"}};
  for (const auto& [attr, want] : cases) EXPECT_EQ(jp::qualcomm_tag_name(attr), want) << attr;
}

TEST(Qualcomm, RecordsAndTypes) {
  // No tag from a2, whose one byte is too short for type 2, from type 9, from the empty name
  // "***", or from the last record, which claims 10 bytes but has 2. The 9-byte double "d" reads
  // its first 8 bytes. A NaN prints as "NaN", and 100000 prints without an exponent.
  const auto tags = jp::parse_qualcomm(cat({
      qrec("a0", 0, {}), qrec("a2", 2, {1}), qrec("a9", 9, {1}), qrec("***", 0, {5}),
      qrec("u16", 2, {0xFF, 0xFF}), qrec("s16", 3, {0xFF, 0xFF}), qrec("s8", 1, {0xFE}),
      qrec("u32", 4, le32(70000)), qrec("s32", 5, le32(0xFFFFFFFE)), qrec("f", 6, le32(0x3F000000)),
      qrec("d", 7, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 9}), qrec("nan", 6, le32(0x7FC00000)),
      qrec("big", 7, {0, 0, 0, 0, 0, 0x6A, 0xF8, 0x40}),
      cat({le16(10), {3}, bytes("cut"), {0}, zeros(4), {1, 2}})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"A0", "0"}, {"U16", "65535"}, {"S16", "-1"}, {"S8", "-2"},
                                {"U32", "70000"}, {"S32", "-2"}, {"F", "0.5"}, {"D", "1"},
                                {"Nan", "NaN"}, {"Big", "100000"}}));
  // Unsigned values keep numeric raw values (u32 for an empty type 0), while signed ones such as
  // S16 keep their text.
  EXPECT_EQ(tags[0].raw_value, Value::u32(0));
  EXPECT_EQ(tags[1].raw_value, Value::u16(65535));
  EXPECT_EQ(tags[2].raw_value, Value::string("-1"));
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"Qualcomm", "Qualcomm", "Camera"}));
  // Three bytes are too few for a record header.
  EXPECT_TRUE(jp::parse_qualcomm(Bytes{0, 0, 1}).empty());
}

// ---------------------------------------------------------------- RMETA

// RMETA data in the given order: the header, a directory at 20 with N and its records.
Bytes rmeta(bool le, std::uint16_t n, const std::vector<std::pair<std::uint16_t, Bytes>>& records) {
  // Every 16-bit field follows the chosen byte order.
  auto u16 = [&](unsigned v) { return le ? le16(v) : be16(v); };
  // The header is the byte order mark, three zero words, 20, ten zero bytes, N at offset 20, then
  // 8 zero bytes, so records start at 30.
  Bytes d = cat({le ? bytes("II") : bytes("MM"), u16(0), u16(0), u16(0), u16(20), zeros(10), u16(n), zeros(8)});
  // A record's size counts its own 2-byte size field, so data of n bytes gets size n + 2.
  for (const auto& [kind, data] : records) d = cat({d, u16(kind), u16(unsigned(data.size() + 2)), data});
  return d;
}
Bytes nums(bool le, std::initializer_list<unsigned> v) {
  Bytes out;
  for (unsigned x : v) out = cat({out, le ? le16(x) : be16(x)});
  return out;
}

TEST(Rmeta, PairsNamesValuesAndNumbers) {
  for (bool le : {true, false}) {
    const auto tags = rmeta(le, 2, {{1, bytes(std::string("Name\0Code", 9))},
                                    {2, bytes(std::string("Ann\0", 4))},
                                    {3, nums(le, {7, 9})}});
    // Kind 1 lists NUL-separated names, kind 2 strings, kind 3 numbers. Here Name gets the string
    // "Ann" and Code gets the second number, 9.
    EXPECT_EQ(pairs(jp::parse_ricoh_rmeta(tags)), (Pairs{{"Name", "Ann"}, {"Code", "9"}})) << le;
  }
  const auto g = jp::parse_ricoh_rmeta(rmeta(true, 1, {{1, bytes("barcode data")}, {18, bytes("x")}}));
  // The name text "barcode data" becomes BarcodeData, and the kind 18 record supplies its value.
  EXPECT_EQ(pairs(g), (Pairs{{"BarcodeData", "x"}}));
  EXPECT_EQ(g[0].group, (metaweft::TagGroup{"APP5", "RMETA", "Image"}));
  EXPECT_EQ(g[0].raw_value, Value::string("x"));
}

TEST(Rmeta, RecordListCases) {
  struct Case {
    const char* what;
    Bytes data;
    Pairs want;
  };
  const bool le = true;
  Bytes xy = rmeta(false, 1, {{1, bytes("A")}, {3, be16(5)}});
  // Replaces the byte order mark with "XY", which is read as big-endian.
  xy[0] = 'X', xy[1] = 'Y';
  Bytes zero_order = xy;
  zero_order[0] = 0, zero_order[1] = 0;
  Bytes byte4 = rmeta(le, 1, {{1, bytes("A")}, {2, bytes("v")}});
  // A nonzero byte 4 makes the whole block give nothing.
  byte4[4] = 1;
  // More examples: a name of spaces yields an empty name, while an empty first name becomes
  // RMETA_Unknown. Later names replace earlier ones, while numbers keep accumulating (1, then 2
  // and 3). Only the first N names are paired. An empty kind 2 record stops the walk before the
  // number after it. N = 101 and 19-byte input give nothing.
  const std::vector<Case> cases = {
      {"spaces", rmeta(le, 1, {{1, bytes("   ")}, {2, bytes("v")}}), {{"", "v"}}},
      {"unknown name", rmeta(le, 2, {{1, bytes(std::string("\0B", 2))}, {2, bytes(std::string("u\0", 2))}}),
       {{"RMETA_Unknown", "u"}}},
      {"names replaced, numbers added", rmeta(le, 3, {{1, bytes("Old")}, {3, nums(le, {1})}, {1, bytes(std::string("A\0B\0C", 5))},
                                                      {3, nums(le, {2, 3})}}),
       {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
      {"t = 2 ends the list", cat({rmeta(le, 1, {{1, bytes("A")}}), le16(2), le16(2), le16(3), le16(4), le16(8)}), {}},
      {"items past N are not paired", rmeta(le, 1, {{1, bytes(std::string("A\0B\0C", 5))}, {2, bytes(std::string("1\0" "2", 3))}}),
       {{"A", "1"}}},
      {"number alone", rmeta(le, 1, {{3, nums(le, {4})}}), {}},
      {"XY is big-endian", xy, {{"A", "5"}}},
      {"zero bytes are big-endian", zero_order, {{"A", "5"}}},
      {"byte 4 set", byte4, {}},
      {"N = 101", rmeta(le, 101, {{1, bytes("A")}, {2, bytes("v")}}), {}},
      {"19 bytes", Bytes(19, 0), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(pairs(jp::parse_ricoh_rmeta(c.data)), c.want) << c.what;
}

// ---------------------------------------------------------------- small decoders

TEST(Nitf, FieldsByLength) {
  const Bytes base = {1, 0, 0x42, 0, 2, 0, 3, 0, 8, 4, 1, 0, 0, 8};
  // 13 bytes are one too few for the base fields.
  EXPECT_TRUE(jp::process_nitf(Bytes(base.begin(), base.begin() + 13)).empty());
  // Worked mapping: bytes 1,0 print as version "1.00", and 0x42 as "IMode B". The remaining bytes
  // are coded fields printed through their tables.
  EXPECT_EQ(pairs(jp::process_nitf(base)),
            (Pairs{{"NITFVersion", "1.00"}, {"ImageFormat", "IMode B"}, {"BlocksPerRow", "2"},
                   {"BlocksPerColumn", "3"}, {"ImageColor", "Monochrome"}, {"BitDepth", "8"},
                   {"ImageClass", "Tactical Imagery"},
                   {"JPEGProcess", "Baseline sequential DCT, Huffman coding, 8-bit samples"},
                   {"StreamColor", "Monochrome"}, {"StreamBitDepth", "8"}}));
  // Three extra bytes are too few for the 4-byte Flags field, which appears only when all four are
  // there.
  EXPECT_EQ(jp::process_nitf(cat({base, {0, 0, 0}})).size(), 10u);
  Bytes p = cat({base, be32(31)});
  // The unknown codes 'P', 3 and 9 print as their raw letter or number.
  p[2] = 0x50, p[7] = 3, p[10] = 9;
  const auto tags = jp::process_nitf(p);
  EXPECT_EQ(mwtest::print_of(tags, "Flags"), "0x1f");
  EXPECT_EQ(mwtest::print_of(tags, "ImageFormat"), "P");
  EXPECT_EQ(mwtest::print_of(tags, "ImageColor"), "3");
  EXPECT_EQ(mwtest::print_of(tags, "JPEGProcess"), "9");
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"APP6", "NITF", "Image"}));
}

TEST(Eppim, PrintImEntries) {
  // Header, a directory at 8, entries, then the values at 64.
  auto eppim = [](const std::vector<std::array<std::uint32_t, 4>>& entries, const Bytes& values) {
    Bytes d = cat({bytes("II"), le16(42), le32(8), le16(unsigned(entries.size()))});
    for (const auto& e : entries) d = cat({d, le16(e[0]), le16(e[1]), le32(e[2]), le32(e[3])});
    // Padding to 64 puts the values at offset 64 and the second version block at 80.
    d.resize(64);
    return cat({d, values});
  };
  // The version is the text after "PrintIM": "0300" here, and "02" for the shorter block at 80.
  const Bytes pim = cat({bytes("PrintIM0300"), zeros(5)});  // 16 bytes
  const Bytes values = cat({pim, bytes("PrintIM02"), zeros(7)});
  // Each entry is id, type, count and offset; types 7 and 1 are both accepted.
  const auto two = jp::process_eppim(eppim({{0xC4A5, 7, 16, 64}, {0xC4A5, 1, 16, 80}}, values));
  EXPECT_EQ(pairs(two), (Pairs{{"PrintIMVersion", "0300"}, {"PrintIMVersion", "02"}}));
  EXPECT_EQ(two[0].description, "PrintIM Version");
  EXPECT_EQ(two[0].group, (metaweft::TagGroup{"PrintIM", "PrintIM", "Printing"}));
  // Rejected: type 3, a count of 10 (too short), a count of 40 (64 + 40 passes the 96-byte end),
  // another id, and an offset whose end wraps 32 bits.
  for (const auto& e : std::vector<std::array<std::uint32_t, 4>>{
           {0xC4A5, 3, 16, 64}, {0xC4A5, 7, 10, 64}, {0xC4A5, 7, 40, 64}, {0xC4A6, 7, 16, 64},
           {0xC4A5, 7, 16, 0xFFFFFFF8u}})
    EXPECT_TRUE(jp::process_eppim(eppim({e}, values)).empty()) << e[1] << " " << e[2];
  Bytes im = eppim({{0xC4A5, 7, 16, 64}}, values);
  // Byte order "IM" is rejected here as well.
  im[1] = 'M';
  EXPECT_TRUE(jp::process_eppim(im).empty());
}

TEST(Spiff, FieldsByLengthAndUnknownCodes) {
  // Byte 14 (10) gives ColorSpace RGB, byte 16 (5) JPEG compression, byte 17 (1) inches. Bytes
  // 18–21 are read as YResolution 72, before XResolution 96 in bytes 22–25.
  const Bytes full = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 5, 1, 0, 0, 0, 72, 0, 0, 0, 96};
  EXPECT_EQ(pairs(jp::process_spiff(full)),
            (Pairs{{"SPIFFVersion", "2.0"}, {"ColorSpace", "RGB"}, {"Compression", "JPEG"},
                   {"ResolutionUnit", "inches"}, {"YResolution", "72"}, {"XResolution", "96"}}));
  // With 15 bytes, only the fields that fit are decoded.
  EXPECT_EQ(pairs(jp::process_spiff(Bytes(full.begin(), full.begin() + 15))),
            (Pairs{{"SPIFFVersion", "2.0"}, {"ColorSpace", "RGB"}}));
  Bytes odd = full;
  // Unknown codes leave their tags out rather than printing numbers, while the resolutions stay.
  odd[14] = 6, odd[16] = 6, odd[17] = 3;
  EXPECT_EQ(mwtest::names(jp::process_spiff(odd)),
            (std::vector<std::string>{"SPIFFVersion", "YResolution", "XResolution"}));
}

TEST(MediaJukebox, ElementsAndDates) {
  struct Case {
    std::string xml;
    Pairs want;
  };
  // Values are trimmed, and empty, blank or unclosed elements are dropped. Date is a day count
  // where 25569 is 1970-01-01, so .5 adds 12 hours and 25568.75 is 18:00 the day before. Text,
  // infinity and out-of-range numbers give no tag.
  const std::vector<Case> cases = {
      {"<MJ><Album>  Summer  </Album><Name>n</Name><Tool_Name>t</Tool_Name></MJ>",
       {{"Tool_Name", "t"}, {"Album", "Summer"}, {"Name", "n"}}},
      {"<Album></Album><People> </People><Places>p", {}},
      {"<Date>25569</Date>", {{"Date", "1970:01:01 00:00:00"}}},
      {"<Date> 25569.5 </Date>", {{"Date", "1970:01:01 12:00:00"}}},
      {"<Date>25568.75</Date>", {{"Date", "1969:12:31 18:00:00"}}},
      {"<Date>+2.5569e4</Date>", {{"Date", "1970:01:01 00:00:00"}}},
      {"<Date>abc</Date>", {}},
      {"<Date>inf</Date>", {}},
      {"<Date>1e300</Date>", {}},
      {"<Date>-1e300</Date>", {}},
      {"<Date>1e400</Date>", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(pairs(jp::process_media_jukebox_xml(bytes(c.xml))), c.want) << c.xml;
  // The output follows a fixed element order rather than the document's: Album comes out before
  // Date, as Tool_Name did in the first case.
  const auto d = jp::process_media_jukebox_xml(bytes("<Date>25569</Date><Album>a</Album>"));
  EXPECT_EQ(d[0].group, (metaweft::TagGroup{"XML", "MediaJukebox", "Image"}));
  EXPECT_EQ(d[1].group, (metaweft::TagGroup{"XML", "MediaJukebox", "Time"}));
}

TEST(GraphicConverter, Quality) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Q  85 dpi", "85"}, {"Q\t\xE3\x80\x80" "7", "7"}, {"Qhigh", "<none>"}, {"X85", "<none>"}, {"Q", "<none>"}};
  for (const auto& [p, want] : cases)
    EXPECT_EQ(mwtest::print_of(jp::process_graphicconverter(bytes(p)), "Quality"), want) << p;
}

// ---------------------------------------------------------------- real files

TEST(JpegAppnCorpus, RealFilesReadThroughTheWalk) {
  // Skips the test when the sample corpus is not present.
  MW_REQUIRE_CORPUS();
  const auto oly = mwtest::dump(mwtest::corpus_path("camera-samples/jpg/exif-org/olympus-d320l.jpg"));
  ASSERT_EQ(oly.status, 0);
  // Every expected value is looked up under the APP12 group pair, so they all come from the
  // PictureInfo decoder.
  for (const auto& [name, want] : Pairs{{"CameraType", "SR55"}, {"ExposureTime", "1/30"}, {"Flash", "On"},
                                        {"ImageSize", "640x480"}, {"FNumber", "2.8"}, {"Macro", "Off"},
                                        {"SerialNumber", "#00000001"},
                                        {"DateTimeOriginal", "1998:10:29 22:06:59"}})
    EXPECT_EQ(oly.value("APP12\tAPP12\t" + name), want) << name;

  const auto kodak = mwtest::dump(mwtest::corpus_path("camera-samples/jpg/exif-org/kodak-dc240.jpg"));
  EXPECT_EQ(kodak.value("Meta\tMetaIFD\tMetadataNumber"), "0100");
  // Only the first 8 hex digits of this type-7 value are checked.
  EXPECT_EQ(kodak.value("Meta\tMetaIFD\tCameraOwner").substr(0, 8), "554E4943");
  // count() counts keys beginning with the given text; none under MetaIFD may begin with this one.
  EXPECT_EQ(kodak.count("Meta\tMetaIFD\tKodak"), 0u);

  EXPECT_EQ(mwtest::dump(mwtest::corpus_path("camera-samples/jpg/orientation/portrait_1.jpg"))
                .value("Ducky\tDucky\tQuality"),
            "70%");
  const auto star = mwtest::dump(mwtest::corpus_path("phone-camera-samples/exif-parser-0.1.12-starfish.jpg"));
  ASSERT_EQ(star.status, 0);
  // The file yields no APP15 tags at all.
  EXPECT_EQ(star.count("APP15\t"), 0u);
}

}  // namespace
