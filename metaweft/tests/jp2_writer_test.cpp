// JPEG 2000 and JPEG XL box writer: the file's XMP boxes get the merged packet in place, other
// boxes stay byte for byte.
#include <fstream>
#include <gtest/gtest.h>

#include "corpus.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"
#include "writer/container_writers.hpp"

namespace fs = std::filesystem;
namespace jw = metaweft::writer::jp2_writer;
using mwtest::Bytes;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;

namespace {

// Builds JPEG 2000 and JPEG XL box streams from 8-byte headers and checks write_jp2 byte for byte
// against tables of cases, then its refusals with their exact error texts, then which packet
// current_xmp returns. The second half runs the whole write path on files made by external
// command-line tools in a temporary directory. Files::boxes splits those files into boxes so the
// box lists can be compared before and after two successive writes. write() and tag() each make a
// fresh Metaweft handle, so the file's bytes are the only state carried from one call to the next.
Bytes box(std::string_view type, const Bytes& body) { return cat({be32(std::uint32_t(8 + body.size())), bytes(type), body}); }
// kJp2Sig opens the JPEG 2000 cases and kJxlSig the JPEG XL ones; in the cases, a new packet goes
// into a uuid box after the former and into an "xml " box after the latter.
const Bytes kJp2Sig = box("jP  ", {0x0D, 0x0A, 0x87, 0x0A});
const Bytes kJxlSig = box("JXL ", {0x0D, 0x0A, 0x87, 0x0A});
// The 16-byte prefix that marks a uuid box as holding XMP; a uuid box with any other prefix
// (other_uuid below) is copied unchanged.
const Bytes kXmpUuid{0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9, 0x42, 0xE8, 0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC};
// Size is 8 + 16 + packet length; kNew has 16 characters, so xmp_uuid(kNew) is a 40-byte box.
Bytes xmp_uuid(std::string_view p) { return box("uuid", cat({kXmpUuid, bytes(p)})); }

const Bytes kFtyp = box("ftyp", bytes("jp2 \0\0\0\0jp2 "));
// jp2h holds a nested ihdr box, so the writer must copy a superbox without walking into it.
const Bytes kJp2h = box("jp2h", box("ihdr", Bytes(14, 1)));
const Bytes kJp2c = box("jp2c", bytes("\xFF\x4F\xFF\x51" "codestream"));
// An "xml " box whose text is not an XMP packet; the writer keeps it and current_xmp passes over
// it.
const Bytes kGml = box("xml ", bytes("<gml:FeatureCollection/>"));
// Both packets have 16 characters, so replacing one with the other in place leaves the box size
// unchanged.
const std::string kOld = "<x:xmpmeta old/>", kNew = "<x:xmpmeta new/>";

// The body starts with the 4-character type of the box that was compressed, followed by the
// stream. write_jp2 replaces a brob of "xml " even when the stream is not valid compressed data,
// while current_xmp, which has to read it, rejects the same box.
Bytes brob(std::string_view inner, const Bytes& stream) { return box("brob", cat({bytes(inner), stream})); }

TEST(Jp2Writer, BoxesReplacedAddedAndKept) {
  // The prefix is sixteen bytes of 7, not the XMP prefix, followed by one byte of content.
  const Bytes other_uuid = box("uuid", cat({Bytes(16, 7), bytes("x")}));
  // A JPEG XL partial codestream box: a four-byte index, then codestream bytes.
  const Bytes jxlp = box("jxlp", cat({be32(0), bytes("\xFF\x0A....")}));
  const Bytes jxl_ftyp = box("ftyp", bytes("jxl \0\0\0\0jxl "));
  struct Case {
    const char* what;
    Bytes in;
    // An empty optional means the XMP is left alone, as in the "no packet" case.
    std::optional<std::string> xmp;
    Bytes out;
  };
  // Placement rules the cases pin down: a JPEG 2000 packet goes at the end, or before a final
  // size-0 box, or before fewer than 8 trailing bytes. An existing XMP box is replaced where it
  // stands. A brob holding XML becomes a plain "xml " box in the same slot.
  const Case cases[] = {
      {"appended after ftyp, jp2h, jp2c", cat({kJp2Sig, kFtyp, kJp2h, kJp2c}), kNew, cat({kJp2Sig, kFtyp, kJp2h, kJp2c, xmp_uuid(kNew)})},
      {"XMP uuid replaced in place, other uuid kept", cat({kJp2Sig, kFtyp, other_uuid, xmp_uuid(kOld), kJp2c}), kNew,
       cat({kJp2Sig, kFtyp, other_uuid, xmp_uuid(kNew), kJp2c})},
      {"JPEG XL xml box replaced", cat({kJxlSig, jxl_ftyp, box("xml ", bytes(kOld)), jxlp}), kNew,
       cat({kJxlSig, jxl_ftyp, box("xml ", bytes(kNew)), jxlp})},
      // Changed: an "xml " box without an XMP packet (GML and the like) is not replaced.
      {"non-XMP xml box kept", cat({kJp2Sig, kFtyp, kGml, kJp2c}), kNew, cat({kJp2Sig, kFtyp, kGml, kJp2c, xmp_uuid(kNew)})},
      // Changed: JPEG XL gains an "xml " box, where its readers look.
      {"JPEG XL without a packet gains xml", cat({kJxlSig, jxl_ftyp, jxlp}), kNew, cat({kJxlSig, jxl_ftyp, jxlp, box("xml ", bytes(kNew))})},
      // Changed: a new box goes before a last box of size 0, which would swallow it.
      {"size-0 last box stays last", cat({kJp2Sig, kFtyp, be32(0), bytes("jp2c\xFF\x4F")}), kNew,
       cat({kJp2Sig, kFtyp, xmp_uuid(kNew), be32(0), bytes("jp2c\xFF\x4F")})},
      // Changed: fewer than 8 trailing bytes are kept.
      {"trailing bytes kept", cat({kJp2Sig, kFtyp, bytes("tail")}), kNew, cat({kJp2Sig, kFtyp, xmp_uuid(kNew), bytes("tail")})},
      {"no packet: same bytes", cat({kJp2Sig, kFtyp, kJp2c, bytes("tail")}), std::nullopt, cat({kJp2Sig, kFtyp, kJp2c, bytes("tail")})},
      // Changed: a compressed XML box is replaced by a plain one holding the merged packet.
      {"brob of XML replaced by xml", cat({kJxlSig, jxl_ftyp, brob("xml ", Bytes{1, 2, 3}), brob("Exif", Bytes{4}), jxlp}), kNew,
       cat({kJxlSig, jxl_ftyp, box("xml ", bytes(kNew)), brob("Exif", Bytes{4}), jxlp})},
  };
  for (const auto& c : cases) {
    // The third argument carries new Exif bytes; nullopt leaves any Exif box as it is.
    auto out = jw::write_jp2(c.in, c.xmp, std::nullopt);
    ASSERT_TRUE(out) << c.what << ": " << out.error().debug_string();
    EXPECT_EQ(*out, c.out) << c.what;
  }
  // The Exif box body keeps its four leading bytes and gets the new payload after them, so the box
  // grows from 13 to 14 bytes.
  auto exif = jw::write_jp2(cat({kJp2Sig, box("Exif", Bytes{0, 0, 0, 0, 'o'})}), std::nullopt, Bytes{'n', 'e'});
  ASSERT_TRUE(exif);
  EXPECT_EQ(*exif, cat({kJp2Sig, box("Exif", Bytes{0, 0, 0, 0, 'n', 'e'})}));
}

TEST(Jp2Writer, RefusalsAndCurrentPacket) {
  struct Case {
    const char* what;
    Bytes in;
    std::string error;
  };
  // Each input is rejected as InvalidData: 11 bytes is too few, size 1 announces a 64-bit size, a
  // body starting FF 0A has no boxes, size 100 overruns the file, and size 4 is smaller than a box
  // header.
  const Case cases[] = {
      {"too small", Bytes(11, 0), "file too small"},
      {"64-bit box size", cat({kJp2Sig, be32(1), bytes("jp2c"), be32(0), be32(20), Bytes(4, 0)}),
       "boxes with a 64-bit size are not supported"},
      {"bare JPEG XL codestream", bytes("\xFF\x0A\xCF\x01............"), "a bare JPEG XL codestream has no place for metadata"},
      {"box past the end", cat({kJp2Sig, be32(100), bytes("jp2c")}), "damaged box structure"},
      {"box below 8 bytes", cat({kJp2Sig, be32(4), bytes("jp2c")}), "damaged box structure"},
  };
  for (const auto& c : cases) {
    auto out = jw::write_jp2(c.in, kNew, std::nullopt);
    ASSERT_FALSE(out) << c.what;
    EXPECT_EQ(out.error().kind, metaweft::Error::Kind::InvalidData) << c.what;
    EXPECT_EQ(out.error().text, c.error) << c.what;
  }
  // The GML box is skipped, and the uuid packet, which comes first, is returned rather than the
  // later "xml " packet.
  EXPECT_EQ(*jw::current_xmp(cat({kJp2Sig, kGml, xmp_uuid(kOld), box("xml ", bytes(kNew))})).value(), kOld);
  // A file with no packet gives a successful result holding an empty optional, not an error.
  EXPECT_FALSE(jw::current_xmp(cat({kJp2Sig, kGml})).value());
  // A brob of "xml " whose stream cannot be decompressed makes reading the current packet fail.
  auto bad = jw::current_xmp(cat({kJxlSig, brob("xml ", Bytes{1, 2, 3})}));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind, metaweft::Error::Kind::InvalidData);
}

// ---------------------------------------------------------------- through the write road

struct Files {
  fs::path dir = mwtest::temp_dir("jp2_write");
  // Commands run with the temporary directory as their working directory, so the file names inside
  // them are relative.
  bool make(const std::string& cmd) { return mwtest::run("cd '" + dir.string() + "' && " + cmd); }
  ~Files() { fs::remove_all(dir); }
  // Returns (type, whole box bytes including its header) for each top-level box, in file order.
  std::vector<std::pair<std::string, std::string>> boxes(const fs::path& p) const {
    const Bytes b = mwtest::read_file(p);
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t pos = 0; pos + 8 <= b.size();) {
      // The big-endian 32-bit size from the first four bytes of the header.
      std::size_t size = (std::size_t(b[pos]) << 24) | (b[pos + 1] << 16) | (b[pos + 2] << 8) | b[pos + 3];
      // Size 0 means the box runs to the end of the file.
      if (size == 0) size = b.size() - pos;
      // Stops at a 64-bit box (size 1), a damaged size, or fewer than 8 bytes left; such trailing
      // bytes are not listed.
      if (size < 8 || size > b.size() - pos) break;
      out.emplace_back(std::string(b.begin() + pos + 4, b.begin() + pos + 8), std::string(b.begin() + pos, b.begin() + pos + size));
      pos += size;
    }
    return out;
  }
};

std::string tag(const fs::path& p, std::string_view name) {
  metaweft::Metaweft h;
  auto r = h.extract_info_from_bytes(mwtest::read_file(p), p.string());
  if (!r) return "<error>";
  for (const auto& t : *r)
    if (t.name == name) return t.print_value;
  return "<none>";
}

// Sets each value on a new handle and writes the file back onto itself, with the same path for
// input and output.
metaweft::Result<metaweft::Metaweft::WriteReport> write(const fs::path& p,
                                                          std::initializer_list<std::pair<const char*, const char*>> values) {
  metaweft::Metaweft h;
  for (auto [k, v] : values) h.set_new_value(k, std::string(v));
  return h.write_info_report(p.string(), p.string());
}

TEST(Jp2WriteRoad, OpenJpegFileKeepsItsBoxes) {
  Files f;
  ASSERT_TRUE(f.make("convert -size 123x77 gradient:red-blue p.png && opj_compress -i p.png -o p.jp2"));
  // A geo-referencing "xml " box beside the image, as GIS tools write it.
  Bytes jp2 = mwtest::read_file(f.dir / "p.jp2");
  // The GML box goes in at byte 32, which has to fall on a box boundary; the comparisons further
  // down would fail otherwise.
  jp2.insert(jp2.begin() + 32, kGml.begin(), kGml.end());
  {
    std::ofstream o(f.dir / "p.jp2", std::ios::binary);
    o.write(reinterpret_cast<const char*>(jp2.data()), std::streamsize(jp2.size()));
  }
  // The snapshot already contains the GML box, so the later check also covers that the writer
  // keeps it.
  const auto before = f.boxes(f.dir / "p.jp2");
  ASSERT_TRUE(write(f.dir / "p.jp2", {{"XMP:Label", "Red"}}));
  ASSERT_TRUE(write(f.dir / "p.jp2", {{"XMP:Rating", "3"}}));
  EXPECT_EQ(tag(f.dir / "p.jp2", "Label"), "Red");  // the earlier property stays
  EXPECT_EQ(tag(f.dir / "p.jp2", "Rating"), "3");
  const auto after = f.boxes(f.dir / "p.jp2");
  // The second write merges into the uuid box added by the first, so exactly one box has been
  // added in total.
  ASSERT_EQ(after.size(), before.size() + 1);  // one packet, however many writes
  // Every original box keeps its position and bytes; the new box is the last one.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << before[i].first;
  EXPECT_EQ(after.back().first, "uuid");
  EXPECT_TRUE(f.make("opj_decompress -i p.jp2 -o back.png"));

  // The transfer's names carry no group: nothing is placed and the file stays as it was.
  const Bytes now = mwtest::read_file(f.dir / "p.jp2");
  auto report = write(f.dir / "p.jp2", {{"Title", "x"}, {"Make", "y"}});
  ASSERT_TRUE(report);
  // One flag per value, in the order given; neither was placed, so nothing was written.
  EXPECT_EQ(report->placed, (std::vector<bool>{false, false}));
  EXPECT_EQ(mwtest::read_file(f.dir / "p.jp2"), now);
}

TEST(Jp2WriteRoad, JxlContainerWithCompressedPacket) {
  MW_REQUIRE_CORPUS();
  Files f;
  // blue.jxl is transcoded from a corpus JPEG that carries XMP; bare.jxl is encoded from a PNG.
  ASSERT_TRUE(f.make("cjxl '" + mwtest::corpus_path("camera-samples/jpg/xmp/BlueSquare.jpg").string() +
                     "' blue.jxl && convert -size 16x16 gradient: q.png && cjxl q.png bare.jxl"));
  const fs::path blue = f.dir / "blue.jxl";
  // Made from a JPEG, the file can give that JPEG back (jbrd), which a changed packet would
  // break: such a write is refused and the file left alone. Without the reconstruction box the
  // compressed packet is merged.
  const Bytes transcoded = mwtest::read_file(blue);
  EXPECT_FALSE(write(blue, {{"XMP:Label", "Red"}}));
  EXPECT_EQ(mwtest::read_file(blue), transcoded);
  {
    std::string kept;
    // Rebuilds the file from its raw boxes, leaving out jbrd, so the same file can then be
    // written.
    for (const auto& [name, raw] : f.boxes(blue))
      if (name != "jbrd") kept += raw;
    std::ofstream(blue, std::ios::binary | std::ios::trunc).write(kept.data(), std::streamsize(kept.size()));
  }
  const auto before = f.boxes(blue);
  ASSERT_TRUE(write(blue, {{"XMP:Label", "Red"}}));
  ASSERT_TRUE(write(blue, {{"XMP:Rating", "3"}}));
  EXPECT_EQ(tag(blue, "Label"), "Red");
  EXPECT_EQ(tag(blue, "Rating"), "3");
  // This value comes only from the compressed packet, so the merge had to read the brob before
  // replacing it.
  EXPECT_EQ(tag(blue, "CreatorTool"), "Adobe Photoshop CS2 Macintosh");  // from the old packet
  EXPECT_EQ(tag(blue, "ImageWidth"), "360");
  const auto after = f.boxes(blue);
  // The box count does not change: the brob of XML becomes one "xml " box in the same slot.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Bytes 8 to 11 of a brob are the type of the box it compressed.
    if (before[i].first == "brob" && before[i].second.substr(8, 4) == "xml ") EXPECT_EQ(after[i].first, "xml ");
    else EXPECT_EQ(after[i], before[i]) << before[i].first;
  }
  EXPECT_TRUE(f.make("djxl blue.jxl back.png"));

  const Bytes bare = mwtest::read_file(f.dir / "bare.jxl");
  auto refused = write(f.dir / "bare.jxl", {{"XMP:Label", "Red"}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(mwtest::read_file(f.dir / "bare.jxl"), bare);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(f.dir)) names.push_back(e.path().filename().string());
  // After the refused writes, no file with "tmp" in its name is left in the directory.
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find("tmp") != std::string::npos; }), 0);
}

}  // namespace
