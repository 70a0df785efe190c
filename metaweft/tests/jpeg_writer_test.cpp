/*
 * Checks the writers byte for byte: the Exif builder's IFD layout, building and merging IPTC
 * datasets, building and merging XMP packets, and write_jpeg, which lays new Exif, XMP, IPTC and
 * comment blocks among a JPEG's existing segments. Inputs and expected outputs are assembled by
 * the same helpers, so whole files can be compared. seg gives each payload a marker and a
 * big-endian length that counts itself, and resource pads odd data to an even length. write_jpeg
 * takes the input, the new Exif, XMP, IPTC and comment, and four flags; in the tests below, the
 * first three remove Exif, XMP and IPTC respectively.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "base/byte_reader.hpp"
#include "base/md5.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"
#include "writer/container_writers.hpp"
#include "writer/exif_writer.hpp"
#include "writer/iptc_writer.hpp"
#include "writer/write_plan.hpp"
#include "writer/xmp_writer.hpp"

namespace mw = metaweft;
namespace ew = metaweft::writer::exif_writer;
namespace iw = metaweft::writer::iptc_writer;
namespace xw = metaweft::writer::xmp_writer;
using mw::Bytes;
using mw::writer::jpeg_writer::write_jpeg;
using mwtest::cat;
using mwtest::read_file;

namespace {

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }
Bytes seg(std::uint8_t marker, const Bytes& payload) {
  // The length field counts its own two bytes, so a 5-byte payload gives 00 07.
  const std::size_t n = payload.size() + 2;
  return cat({{0xFF, marker, std::uint8_t(n >> 8), std::uint8_t(n)}, payload});
}
const Bytes kSoi{0xFF, 0xD8};
const Bytes kScan{0xFF, 0xDA, 0x00, 0x02, 0x12, 0x34, 0xFF, 0xD9};
const Bytes kApp0 = seg(0xE0, B(std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)));
const std::string kXmpId("http://ns.adobe.com/xap/1.0/\0", 29);
const std::string kExtId("http://ns.adobe.com/xmp/extension/\0", 35);
Bytes exif_seg(const Bytes& block) { return seg(0xE1, cat({B(std::string("Exif\0\0", 6)), block})); }
Bytes photoshop(const Bytes& resources) { return seg(0xED, cat({B(std::string("Photoshop 3.0\0", 14)), resources})); }
// Resource layout: 8BIM, a 2-byte id, two zero bytes, a 4-byte big-endian size, the data, and a
// zero pad after odd data that the size does not count.
Bytes resource(std::uint16_t id, const Bytes& data) {
  const auto n = std::uint32_t(data.size());
  Bytes r = cat({B("8BIM"), {std::uint8_t(id >> 8), std::uint8_t(id), 0, 0,
                             std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)}, data});
  if (n & 1) r.push_back(0);
  return r;
}
std::size_t find(const Bytes& hay, const Bytes& needle, std::size_t from = 0) {
  auto it = std::search(hay.begin() + from, hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? std::string::npos : std::size_t(it - hay.begin());
}

}  // namespace

TEST(ExifBuilder, WorkedExampleAndEdges) {
  ew::IfdEntry make{B(std::string("AB\0", 3)), 0x010F, 2};
  ew::IfdEntry dto{B(std::string("2020:01:02 03:04:05\0", 20)), 0x9003, 2};
  Bytes b = ew::build_exif({make}, {dto}, {}, true);
  // IFD0 at 8 holds two entries, 2 + 24 + 4 = 30 bytes, so the Exif IFD starts at 38 (0x26). Its
  // one entry ends at 38 + 18 = 56 (0x38), where the 20-byte date goes because it exceeds 4 bytes.
  // The 3-byte make fits inline, padded with a zero.
  Bytes want = cat({{0x4D, 0x4D, 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08, 0x00, 0x02},
                    {0x01, 0x0F, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x41, 0x42, 0x00, 0x00},
                    {0x87, 0x69, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x26},
                    {0, 0, 0, 0, 0x00, 0x01},
                    {0x90, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x38},
                    {0, 0, 0, 0}, dto.data});
  EXPECT_EQ(b, want);
  // With nothing to write, the result is a header, an empty IFD0 and a zero next pointer, 14 bytes
  // in all, with no Exif pointer; the flag picks MM or II.
  EXPECT_EQ(ew::build_exif({}, {}, {}, true), (Bytes{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ew::build_exif({}, {}, {}, false), (Bytes{'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The pointer sorts before higher tags and is the one that gets the offset.
  Bytes s = ew::build_exif({{Bytes{1, 2}, 0x9C9B, 1}}, {dto}, {{Bytes{2, 2, 0, 0}, 0x0000, 1}}, false);
  EXPECT_EQ(*mw::get_u16le(s, 10), 0x8769);
  EXPECT_EQ(*mw::get_u16le(s, 22), 0x8825);
  EXPECT_EQ(*mw::get_u16le(s, 34), 0x9C9B);
  // The first entry starts at 10, so its value field at 18 holds the Exif IFD's offset.
  const std::uint32_t exif_at = *mw::get_u32le(s, 18);
  EXPECT_EQ(*mw::get_u16le(s, exif_at), 1);
  EXPECT_EQ(*mw::get_u16le(s, exif_at + 2), 0x9003);
  // 5-byte value: area with a pad byte; a SHORT of 3 bytes counts 1.
  auto [dir, area] = ew::build_ifd({{Bytes{1, 2, 3, 4, 5}, 1, 7}, {Bytes{9, 9, 9}, 2, 3}, {Bytes{7}, 3, 1}}, true, 8);
  // The 5-byte value goes out of line and is padded to 6.
  EXPECT_EQ(area.size(), 6u);
  EXPECT_EQ(*mw::get_u32be(dir, 2 + 12 + 4), 3u * 0 + 1);
  // That value sits right after the directory: base 8 + 2 count bytes + 3 × 12 entries + 4 next
  // bytes = 50.
  EXPECT_EQ(*mw::get_u32be(dir, 2 + 8), 8u + 2 + 36 + 4);
  EXPECT_EQ(ew::encode_urational(72, 1, true), (Bytes{0, 0, 0, 0x48, 0, 0, 0, 1}));
  // A rational is the numerator then the denominator, 4 bytes each; -1 is stored in two's
  // complement.
  EXPECT_EQ(ew::encode_srational(-1, 2, true), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}));
}

TEST(IptcBuilder, DatasetsAndLimits) {
  EXPECT_TRUE(iw::build_iptc({}).empty());
  // A dataset is 0x1C, the record, the number, a 2-byte big-endian length and the data.
  EXPECT_EQ(iw::build_iptc({{B("Paris"), 2, 90}}), cat({{0x1C, 2, 0x5A, 0, 5}, B("Paris")}));
  EXPECT_EQ(iw::build_iptc({{{}, 2, 25}}), (Bytes{0x1C, 2, 25, 0, 0}));
  Bytes big = iw::build_iptc({{Bytes(32767, 'a'), 2, 120}, {Bytes(32768, 'b'), 2, 120}, {B("k"), 2, 25}});
  // The 32768-byte dataset is left out, while the 32767-byte one and the 6-byte one stay; the
  // first length reads 7F FF.
  EXPECT_EQ(big.size(), 5u + 32767 + 6);
  EXPECT_EQ(big[3], 0x7F);
  EXPECT_EQ(big[4], 0xFF);
}

TEST(IptcMerge, KeepsOldDatasetsAndOpensWithUtf8) {
  Bytes old = cat({{0x1C, 1, 90, 0, 3, 0x1B, 0x25, 0x47}, {0x1C, 2, 25, 0, 1, 'a'},
                   {0x1C, 2, 90, 0, 3}, B("Old"), {0x1C, 2, 120, 0, 2}, B("Hi"), {0, 0}});
  std::vector<mw::NewValue> list{{"City", std::nullopt, "Paris"}, {"Caption-Abstract", std::nullopt, std::nullopt}};
  auto m = iw::merge_iptc(old, list);
  ASSERT_TRUE(m);
  // Record 1 and 2:25 are kept, 2:90 takes the new value where the old one stood, 2:120 is
  // removed, and the two trailing zero bytes do not survive.
  EXPECT_EQ(*m, cat({{0x1C, 1, 0x5A, 0, 3, 0x1B, 0x25, 0x47}, {0x1C, 2, 25, 0, 1, 'a'},
                     {0x1C, 2, 90, 0, 5}, B("Paris")}));
  // Refused here: a length of 9 with only 1 byte left; on the next line, data that does not open
  // with 0x1C.
  EXPECT_FALSE(iw::merge_iptc(Bytes{0x1C, 2, 25, 0, 9, 'x'}, list));
  EXPECT_FALSE(iw::merge_iptc(Bytes{0x12, 2, 25}, list));
}

TEST(XmpBuilder, FrameOrderKindsAndEscaping) {
  EXPECT_EQ(xw::build_xmp({}).size(), 2195u);
  // Entries are a prefix, a name, values and a kind. Kind 1 writes an x-default language
  // alternative, and kind 3 writes an rdf:Seq even when it is empty; kind 1 with no values writes
  // nothing.
  std::string p = xw::build_xmp({{"xmp", "Label", {"Tom & Jerry's \"<x>\""}, 0},
                                 {"dc", "subject", {"a", "b"}, 2},
                                 {"dc", "title", {"T"}, 1},
                                 {"dc", "creator", {}, 3},
                                 {"dc", "rights", {}, 1},
                                 {"bogus", "x", {"v"}, 0},
                                 {"dc", "a:b", {"v"}, 0}});
  // Namespaces and properties are grouped with dc first, keeping input order within a namespace.
  EXPECT_LT(p.find("xmlns:dc="), p.find("xmlns:xmp="));
  EXPECT_LT(p.find("<dc:subject>"), p.find("<xmp:Label>"));
  EXPECT_LT(p.find("<dc:subject>"), p.find("<dc:title>"));
  EXPECT_NE(p.find("<xmp:Label>Tom &amp; Jerry&apos;s &quot;&lt;x&gt;&quot;</xmp:Label>"), std::string::npos);
  EXPECT_NE(p.find("      <rdf:li xml:lang='x-default'>T</rdf:li>\n"), std::string::npos);
  EXPECT_NE(p.find("  <dc:creator>\n    <rdf:Seq>\n    </rdf:Seq>\n  </dc:creator>\n"), std::string::npos);
  EXPECT_EQ(p.find("dc:rights"), std::string::npos);
  // Never an undeclared prefix or a name that is no XML name.
  EXPECT_EQ(p.find("bogus"), std::string::npos);
  EXPECT_EQ(p.find("a:b"), std::string::npos);
  // An existing entity is escaped again, and the control byte is dropped.
  EXPECT_EQ(xw::escape_xml("&amp;\x01"), "&amp;amp;");
  EXPECT_EQ(p.substr(p.size() - 19), "<?xpacket end='w'?>");
}

TEST(XmpMerge, EditsInPlaceAndKeepsEverythingElse) {
  const std::string packet =
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
      " <rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:Label='old' xmp:Rating='1'\n"
      "   xmlns:d='http://purl.org/dc/elements/1.1/'>\n"
      "  <d:Title><rdf:Alt><rdf:li xml:lang='x-default'>Old</rdf:li></rdf:Alt></d:Title>\n"
      "  <!-- keep me -->\n"
      " </rdf:Description>\n"
      "</rdf:RDF></x:xmpmeta>\n<?xpacket end='w'?>";
  // Each edit is a property plus a remove flag. label matches xmp:Label, and dc title matches
  // d:Title, whose prefix is bound to the dc namespace. So matching goes by namespace URI and
  // ignores the letter case of the name.
  std::vector<xw::XmpEdit> edits{
      {{"xmp", "label", {"new & <b>"}, 0}, false},
      {{"dc", "title", {"New"}, 1}, false},
      {{"xmp", "Rating", {}, 0}, true},
      {{"photoshop", "City", {"Paris"}, 0}, false},
  };
  auto r = xw::merge_xmp(packet, edits);
  ASSERT_TRUE(r);
  ASSERT_TRUE(*r);
  const std::string& out = **r;
  // An edited attribute stays an attribute and an edited element stays an element, with the value
  // escaped.
  EXPECT_NE(out.find("xmp:Label='new &amp; &lt;b&gt;'"), std::string::npos) << out;
  EXPECT_EQ(out.find("xmp:Rating"), std::string::npos);
  EXPECT_NE(out.find("<d:Title><rdf:Alt><rdf:li xml:lang='x-default'>New</rdf:li></rdf:Alt></d:Title>"), std::string::npos) << out;
  // A property in a namespace the packet lacks adds that namespace's declaration.
  EXPECT_NE(out.find("xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/'"), std::string::npos);
  EXPECT_NE(out.find("<photoshop:City>Paris</photoshop:City>"), std::string::npos);
  EXPECT_NE(out.find("<!-- keep me -->"), std::string::npos);
  // The packet header, the first 50 bytes, is untouched.
  EXPECT_EQ(out.substr(0, 50), packet.substr(0, 50));
  // The result parses again.
  EXPECT_TRUE(xw::merge_xmp(out, {{{"dc", "Title", {}, 0}, true}}));

  // Removing a property the packet lacks succeeds with no packet, meaning nothing changed.
  auto nothing = xw::merge_xmp(packet, {{{"dc", "Creator", {}, 0}, true}});
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(*nothing);
  EXPECT_FALSE(xw::merge_xmp("<x:xmpmeta><rdf:RDF>", edits));
  // A self-closing description gets its body.
  auto sc = xw::merge_xmp("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                          "<rdf:Description rdf:about=''/></rdf:RDF>",
                          {{{"dc", "Title", {"T"}, 0}, false}});
  ASSERT_TRUE(sc && *sc);
  // The opening tag also gains the dc declaration.
  EXPECT_NE((*sc)->find("<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"), std::string::npos) << **sc;
  EXPECT_TRUE(xw::merge_xmp(**sc, {}));
}

TEST(JpegRewriter, PlacesBlocksAsSegmentsDictate) {
  const Bytes exif = ew::build_exif({{B(std::string("C\0", 2)), 0x010F, 2}}, {}, {}, true);
  const Bytes old_exif = ew::build_exif({{B(std::string("O\0", 2)), 0x010F, 2}}, {}, {}, true);
  // APP0 first: the new Exif goes right after SOI.
  auto a = write_jpeg(cat({kSoi, kApp0, kScan}), exif, {}, {}, {}, false, false, false, false);
  ASSERT_TRUE(a);
  // With no Exif segment present, the new one goes directly after SOI, ahead of APP0.
  EXPECT_EQ(*a, cat({kSoi, exif_seg(exif), kApp0, kScan}));
  // An Exif segment is replaced where it stands; a second one is dropped.
  auto b = write_jpeg(cat({kSoi, kApp0, exif_seg(old_exif), exif_seg(old_exif), kScan, B("trailer")}), exif,
                      {}, {}, {}, false, false, false, false);
  // The first old Exif segment is replaced where it stands, after APP0, and the data after the
  // scan is kept.
  EXPECT_EQ(*b, cat({kSoi, exif_seg(exif), kApp0, kScan, B("trailer")}));
  // With no new Exif and the first flag set, the old segment goes.
  auto c = write_jpeg(cat({kSoi, exif_seg(old_exif), kApp0, kScan}), {}, {}, {}, {}, true, false, false, false);
  EXPECT_EQ(*c, cat({kSoi, kApp0, kScan}));
  // Comment and a new Photoshop segment go before SOS, IPTC first.
  auto d = write_jpeg(cat({kSoi, kApp0, kScan}), {}, {}, Bytes{0x1C, 2, 90, 0, 1, 'P'}, std::string("hi"),
                      false, false, false, false);
  // IPTC is wrapped as resource 0x0404 in a new APP13 and placed after APP0, followed by the
  // comment, directly before SOS.
  EXPECT_EQ(*d, cat({kSoi, kApp0, photoshop(resource(0x0404, Bytes{0x1C, 2, 90, 0, 1, 'P'})), seg(0xFE, B("hi")), kScan}));
  // Stuffing and stray bytes between segments disappear.
  auto e = write_jpeg(cat({kSoi, {0xFF, 0xFF, 0x00}, kApp0, kScan}), {}, {}, {}, {}, false, false, false, false);
  EXPECT_EQ(*e, cat({kSoi, kApp0, kScan}));
}

TEST(JpegRewriter, XmpPacketsAndExtendedPieces) {
  const std::string guid(32, 'A');
  Bytes std_xmp = seg(0xE1, B(kXmpId + "<old/>"));
  // Extended pieces carry the identifier, a 32-character GUID, and 8 zero bytes where the XMP
  // standard puts the full length and offset.
  Bytes ext_a = seg(0xE1, B(kExtId + guid + std::string(8, '\0') + "x"));
  Bytes ext_b = seg(0xE1, B(kExtId + std::string(32, 'B') + std::string(8, '\0') + "y"));
  Bytes just_id = seg(0xE1, B(kXmpId));
  Bytes in = cat({kSoi, std_xmp, ext_a, ext_b, just_id, kScan});
  std::string packet = "<x xmpNote:HasExtendedXMP='" + guid + "'/>";
  auto r = write_jpeg(in, {}, packet, {}, {}, false, false, false, false);
  // The standard packet is replaced in place, only the piece whose GUID the new packet names is
  // kept, and the identifier-only segment stays.
  EXPECT_EQ(*r, cat({kSoi, seg(0xE1, B(kXmpId + packet)), ext_a, just_id, kScan}));
  auto kept = write_jpeg(in, {}, {}, {}, {}, false, false, false, false);
  EXPECT_EQ(*kept, in);
  auto removed = write_jpeg(in, {}, {}, {}, {}, false, true, false, false);
  // The remove flag drops the packet and both extended pieces but keeps the identifier-only
  // segment.
  EXPECT_EQ(*removed, cat({kSoi, just_id, kScan}));
}

// Changed: all Photoshop resources survive; APP13 segments of other kinds are copied.
TEST(JpegRewriter, PhotoshopResourcesAreKeptAndDigestUpdated) {
  const Bytes old_iptc{0x1C, 2, 25, 0, 1, 'k'};
  const Bytes res = cat({resource(0x03ED, Bytes(16, 1)), resource(0x0404, old_iptc),
                         resource(0x0425, Bytes(16, 0)), resource(0x0404, Bytes{0x1C, 2, 5, 0, 0})});
  const Bytes other13 = seg(0xED, B("Adobe_CM\0\1"));
  Bytes in = cat({kSoi, kApp0, photoshop(res), other13, kScan});
  const Bytes new_iptc{0x1C, 2, 90, 0, 3, 'a', 'b', 'c'};
  auto r = write_jpeg(in, {}, {}, new_iptc, {}, false, false, false, false);
  ASSERT_TRUE(r);
  auto dg = mw::md5::md5(new_iptc);
  // 0x03ED is kept, the first 0x0404 takes the new IPTC, 0x0425 takes its MD5 digest, and the
  // second 0x0404 is dropped.
  Bytes want_res = cat({resource(0x03ED, Bytes(16, 1)), resource(0x0404, new_iptc),
                        resource(0x0425, Bytes(dg.begin(), dg.end()))});
  EXPECT_EQ(*r, cat({kSoi, kApp0, photoshop(want_res), other13, kScan}));
  auto rm = write_jpeg(in, {}, {}, {}, {}, false, false, true, false);
  // The IPTC remove flag takes out both 0x0404 resources and 0x0425.
  EXPECT_EQ(*rm, cat({kSoi, kApp0, photoshop(resource(0x03ED, Bytes(16, 1))), other13, kScan}));
  // Resources that outgrow one segment continue in the next, each holding whole resources.
  Bytes two = cat({kSoi, photoshop(resource(0x0400, Bytes(40000, 2))), photoshop(resource(0x0401, Bytes(40000, 3))), kScan});
  auto split = write_jpeg(two, {}, {}, new_iptc, {}, false, false, false, false);
  ASSERT_TRUE(split);
  const std::size_t first = find(*split, B("Photoshop 3.0"));
  const std::size_t second = find(*split, B("Photoshop 3.0"), first + 1);
  ASSERT_NE(second, std::string::npos);
  // The first segment holds only the first resource: a 2-byte length, 14 identifier bytes, a
  // 12-byte resource header and 40000 data bytes.
  EXPECT_EQ(*mw::get_u16be(*split, first - 2), 2 + 14 + 40012);
  EXPECT_FALSE(write_jpeg(cat({kSoi, photoshop(B("8BIMxx")), kScan}), {}, {}, new_iptc, {}, false, false, false, false));
}

TEST(JpegRewriter, RefusesDamagedInputAndOversizedBlocks) {
  EXPECT_EQ(write_jpeg(B("GIF89a"), {}, {}, {}, {}, false, false, false, false).error().text, "not a JPEG file");
  // Refused: no SOS here, then a segment length below 2, then a length running past the file.
  EXPECT_FALSE(write_jpeg(Bytes{0xFF, 0xD8, 0xFF, 0xD9}, {}, {}, {}, {}, false, false, false, false));
  EXPECT_FALSE(write_jpeg(cat({kSoi, {0xFF, 0xE1, 0x00, 0x01}, kScan}), {}, {}, {}, {}, false, false, false, false));
  EXPECT_FALSE(write_jpeg(cat({kSoi, {0xFF, 0xE1, 0x40, 0x00}, kScan}), {}, {}, {}, {}, false, false, false, false));
  const Bytes ok = cat({kSoi, kApp0, kScan});
  // Exif fills a segment at 2 + 6 identifier bytes + 65527 = 65535, the most a length field holds.
  EXPECT_TRUE(write_jpeg(ok, Bytes(65527, 0), {}, {}, {}, false, false, false, false));
  EXPECT_FALSE(write_jpeg(ok, Bytes(65528, 0), {}, {}, {}, false, false, false, false));
  // For XMP, 2 + 29 + 65505 = 65536 is one byte too many.
  EXPECT_FALSE(write_jpeg(ok, {}, std::string(65505, ' '), {}, {}, false, false, false, false));
  // For IPTC, 2 + 14 + a 12-byte resource header + 65506 = 65534 fits.
  EXPECT_TRUE(write_jpeg(ok, {}, {}, Bytes(65506, 0), {}, false, false, false, false));
  EXPECT_FALSE(write_jpeg(ok, {}, {}, Bytes(65507, 0), {}, false, false, false, false));  // with its pad byte
  // For a comment, 2 + 65534 = 65536 is too large.
  EXPECT_FALSE(write_jpeg(ok, {}, {}, {}, std::string(65534, 'c'), false, false, false, false));
}

// Offsets of the secondary images follow the primary image when segments before them change.
TEST(JpegRewriter, MpfOffsetsFollowTheChange) {
  MW_REQUIRE_CORPUS();
  const auto path = mwtest::corpus_path("phone-camera-samples/exif-0.6.0-sony-alpha-6000.jpg");
  const Bytes in = read_file(path);
  auto out = write_jpeg(in, {}, {}, {}, std::string("a comment"), false, false, false, false);
  ASSERT_TRUE(out);
  // Locate the MP index in the output and check that every secondary image is found at its offset.
  const std::size_t mpf = find(*out, B(std::string("MPF\0", 4)));
  ASSERT_NE(mpf, std::string::npos);
  // base is the MP header right after the identifier, and offsets in the index count from it.
  const std::size_t base = mpf + 4;
  std::span<const std::uint8_t> mp(out->data() + base, out->size() - base);
  const mw::Endian e = mp[0] == 'I' ? mw::Endian::Little : mw::Endian::Big;
  const std::uint32_t ifd = *mw::get_u32(mp, 4, e);
  const std::uint16_t n = *mw::get_u16(mp, ifd, e);
  int secondaries = 0;
  for (std::uint16_t i = 0; i < n; ++i) {
    // Only the 0xB002 entry holds the list of 16-byte image entries.
    if (*mw::get_u16(mp, ifd + 2 + 12 * i, e) != 0xB002) continue;
    const std::uint32_t count = *mw::get_u32(mp, ifd + 2 + 12 * i + 4, e);
    const std::uint32_t at = *mw::get_u32(mp, ifd + 2 + 12 * i + 8, e);
    // k starts at 16 to skip the primary image's entry; each entry holds the size at +4 and the
    // offset at +8.
    for (std::uint32_t k = 16; k + 16 <= count; k += 16) {
      const std::uint32_t off = *mw::get_u32(mp, at + k + 8, e);
      const std::uint32_t size = *mw::get_u32(mp, at + k + 4, e);
      ASSERT_LT(base + off + 1, out->size());
      // Each secondary offset must land on an SOI.
      EXPECT_EQ((*out)[base + off], 0xFF);
      EXPECT_EQ((*out)[base + off + 1], 0xD8);
      // The secondary image itself is unchanged.
      const std::size_t old_mpf = find(in, B(std::string("MPF\0", 4))) + 4;
      const std::size_t delta = out->size() - in.size();
      EXPECT_TRUE(std::equal(out->begin() + base + off, out->begin() + base + off + size,
                             in.begin() + (base + off - delta - (base - old_mpf))));
      ++secondaries;
    }
  }
  EXPECT_GE(secondaries, 1);
}

// An MP index cut off inside its entry list is damaged data, not a read past the segment.
TEST(JpegRewriter, TruncatedMpfIndexIsRefused) {
  // The 18-byte payload ends inside the only entry its directory announces.
  const Bytes mpf = seg(0xE2, cat({B(std::string("MPF\0MM\0*\0\0\0\x08\0\x01\xB0\x02\0\x07", 18))}));
  auto r = write_jpeg(cat({kSoi, mpf, kScan}), {}, {}, {}, std::string("c"), false, false, false, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, mw::Error::Kind::InvalidData);
}
