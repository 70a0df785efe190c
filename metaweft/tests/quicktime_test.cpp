// QuickTime / ISO media reader: atom walk, headers, item lists, HEIF properties, vendor boxes.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "corpus.hpp"
#include "formats/quicktime.hpp"
#include "formats/quicktime_atoms.hpp"
#include "tiff_builder.hpp"

namespace qt = metaweft::formats::quicktime;
using metaweft::Tag;
using metaweft::Value;
using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;
namespace fs = std::filesystem;

namespace {

Bytes str(std::string_view s) { return Bytes(s.begin(), s.end()); }
// Most significant byte first, the order every ISO/QuickTime header field uses: be16(0x100) gives
// 01 00.
Bytes be16(std::uint16_t v) { return {std::uint8_t(v >> 8), std::uint8_t(v)}; }
// Big-endian 32-bit: be32(0x200) gives 00 00 02 00.
Bytes be32(std::uint32_t v) {
  return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}
// High word first, then low word, so be64(20) is seven zero bytes and then 0x14.
Bytes be64(std::uint64_t v) {
  Bytes b = be32(std::uint32_t(v >> 32));
  for (auto x : be32(std::uint32_t(v))) b.push_back(x);
  return b;
}
// Little-endian helpers, for the Pentax 'TAGS' payload and the CTMD records, whose fields are
// stored low byte first.
Bytes le16(std::uint16_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8)}; }
Bytes le32(std::uint32_t v) {
  return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}
// Joins the parts in the order given; an empty part adds nothing.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes zeros(std::size_t n) { return Bytes(n, 0); }
// The size field counts the 8-byte header, so atom("mdat", zeros(10)) is 18 bytes and starts with
// 00 00 00 12. The size assumes a four-byte type string.
Bytes atom(std::string_view type, const Bytes& payload) {
  return cat({be32(std::uint32_t(8 + payload.size())), str(type), payload});
}
// A full box header: the version byte, then three zero flag bytes.
Bytes full(std::uint8_t version, const Bytes& rest) { return cat({{version, 0, 0, 0}, rest}); }

class QuickTime : public ::testing::Test {
 protected:
  // Each test starts the read budget anew with 1 << 20 (1048576) before any parsing.
  void SetUp() override { metaweft::read_budget::start(1 << 20); }

  static std::vector<Tag> read(const Bytes& d, bool ee = false) {
    auto r = qt::read_quicktime_with_ee(d, ee);
    EXPECT_TRUE(r.ok());
    return r ? *r : std::vector<Tag>{};
  }
  // Returns the first match only, so where a name repeats (two Titles, two CreatorTools) the
  // earlier tag is the one found.
  static const Tag* find(const std::vector<Tag>& tags, std::string_view name) {
    for (const auto& t : tags)
      if (t.name == name) return &t;
    return nullptr;
  }
  static std::string print(const std::vector<Tag>& tags, std::string_view name) {
    const Tag* t = find(tags, name);
    return t ? t->print_value : "<none>";
  }
  // Keeps the reader's order, so tests that compare the whole list also check the order of the
  // tags.
  static std::vector<std::string> names(const std::vector<Tag>& tags) {
    std::vector<std::string> n;
    for (const auto& t : tags) n.push_back(t.name);
    return n;
  }
};

// An 'mvhd' of version 0 with the given timescale and duration.
Bytes mvhd(std::uint32_t timescale, std::uint32_t duration, std::uint32_t created = 0) {
  // Identity matrix in the 16.16 / 2.30 layout: 0x10000 is 1.0 in 16.16 and the last entry
  // 0x40000000 is 1.0 in 2.30.
  Bytes matrix = cat({be32(0x10000), be32(0), be32(0), be32(0), be32(0x10000), be32(0), be32(0),
                      be32(0), be32(0x40000000)});
  // After the version: creation, modification (0), timescale, duration, rate 0x10000 (1.0), volume
  // 0x100 (1.0 in 8.8), 10 reserved bytes, the matrix, six zero time fields, and next track ID 2.
  return atom("mvhd", full(0, cat({be32(created), be32(0), be32(timescale), be32(duration),
                                   be32(0x10000), be16(0x100), zeros(10), matrix,
                                   be32(0), be32(0), be32(0), be32(0), be32(0), be32(0), be32(2)})));
}

// A version-0 'tkhd' with a matrix of 16.16 entries a, b, c, d and the given size.
Bytes tkhd(double a, double b, double c, double d, std::uint32_t w = 1920 << 16,
           std::uint32_t h = 1080 << 16) {
  // Scales to 16.16 and goes through int32 so that negative entries wrap to two's complement: -1
  // becomes 0xFFFF0000 and 0.5 becomes 0x00008000.
  auto fx = [](double v) { return be32(std::uint32_t(std::int32_t(std::lround(v * 65536)))); };
  // Row order a, b, u, c, d, v, x, y, w, with u, v, x and y zero and w = 1.0 in 2.30.
  Bytes matrix = cat({fx(a), fx(b), be32(0), fx(c), fx(d), be32(0), be32(0), be32(0),
                      be32(0x40000000)});
  // Creation, modification, track ID 1, reserved, duration 600, 8 reserved bytes, layer, group,
  // volume, reserved, matrix, then width and height, which default to 16.16 values (1920 << 16).
  return atom("tkhd", full(0, cat({be32(0), be32(0), be32(1), be32(0), be32(600), zeros(8),
                                   be16(0), be16(0), be16(0), be16(0), matrix, be32(w), be32(h)})));
}

// The default component is a string_view of four NULs; as a plain C string it would have length 0
// and the box would lose four bytes.
Bytes hdlr(std::string_view type, std::string_view component = "\0\0\0\0"sv) {
  // Component type, subtype, 12 reserved bytes, and a single zero byte as an empty name.
  return atom("hdlr", full(0, cat({str(component), str(type), zeros(12), {0}})));
}

Bytes ftyp(std::string_view major, std::initializer_list<std::string_view> compat) {
  // Major brand, then minor version 0x200, then each compatible brand as four bytes, so ftyp("qt
  // ", {}) is a 16-byte atom.
  Bytes p = cat({str(major), be32(0x200)});
  for (auto c : compat) p = cat({p, str(c)});
  return atom("ftyp", p);
}

}  // namespace

// ---------------------------------------------------------------- entry and walk

TEST_F(QuickTime, EntryAndSmallFiles) {
  // Seven bytes cannot hold even one atom header, so the reader fails instead of returning an
  // empty list.
  auto r = qt::read_quicktime_with_ee(zeros(7), false);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().debug_string().find("file too small for QuickTime"), std::string::npos);
  // Size 0 at the top level runs to the end of the file; the unknown type "abcd" gives no tags and
  // no error.
  EXPECT_TRUE(read(cat({be32(0), str("abcd")})).empty());
  // No 'ftyp' at the start: the atoms are still walked.
  const auto tags = read(cat({atom("wide", {}), atom("mdat", zeros(10))}));
  // 'wide' is 8 bytes, so the 'mdat' header sits at 8 and its data at 16; the size is the 10 data
  // bytes, not the 18-byte atom.
  EXPECT_EQ(names(tags), (std::vector<std::string>{"MediaDataSize", "MediaDataOffset"}));
  EXPECT_EQ(tags[0].raw_value, Value::u32(10));
  EXPECT_EQ(tags[1].raw_value, Value::u32(16));
}

TEST_F(QuickTime, FileTypeBox) {
  // The blank brand "    " is left out of the CompatibleBrands text.
  auto t = read(ftyp("qt  ", {"isom", "    ", "mp41"}));
  EXPECT_EQ(print(t, "MajorBrand"), "Apple QuickTime (.MOV/QT)");
  EXPECT_EQ(print(t, "MinorVersion"), "0.2.0");
  EXPECT_EQ(print(t, "CompatibleBrands"), "isom, mp41");
  // 'heix' and 'mif1' map to the same brand description, while the upper-case "QT  " has no
  // description and prints as is.
  EXPECT_EQ(print(read(ftyp("heix", {})), "MajorBrand"), print(read(ftyp("mif1", {})), "MajorBrand"));
  EXPECT_EQ(print(read(ftyp("QT  ", {})), "MajorBrand"), "QT  ");
  // Size 12 covers only "abcd"; the four bytes after are too short for an atom, so no MinorVersion
  // is read.
  EXPECT_EQ(print(read(cat({be32(12), str("ftypabcd"), be32(0x20130731)})), "MinorVersion"), "<none>");

  // Size 16: no compatible brands; size 12 in a 100-byte file: the major brand only.
  t = read(cat({be32(16), str("ftypisom"), be32(0x20130731)}));
  // Bytes 20 13 07 31: the first byte is dropped and the other three print as decimals, 0x13=19,
  // 0x07=7, 0x31=49.
  EXPECT_EQ(print(t, "MinorVersion"), "19.7.49");
  EXPECT_EQ(find(t, "CompatibleBrands"), nullptr);
  // Size 12 ends the ftyp at the major brand; the 88 zero bytes then form a size-0 atom of four
  // NUL type bytes that yields nothing.
  t = read(cat({be32(12), str("ftypisom"), zeros(88)}));
  EXPECT_EQ(names(t), (std::vector<std::string>{"MajorBrand"}));
  // A size past the file: only the whole groups inside it.
  t = read(cat({be32(32), str("ftypisom"), be32(0), str("avc1mp41")}));
  // The claimed size 32 reaches past the 24-byte file; bytes 16 to 24 hold two whole brands, avc1
  // and mp41, and only those are listed.
  EXPECT_EQ(print(t, "CompatibleBrands"), "avc1, mp41");
}

TEST_F(QuickTime, AtomSizesAndDepth) {
  // Size 0 at the top level runs to the end of the file; inside a container to its end.
  auto t = read(cat({atom("udta", cat({be32(0), str("\xA9nam"), be16(2), be16(0), str("Hi")})),
                     atom("mdat", zeros(4))}));
  // The inner size-0 atom stops at the end of 'udta', not the end of the file, so the 'mdat' after
  // it is still walked.
  EXPECT_EQ(print(t, "Title"), "Hi");
  EXPECT_EQ(print(t, "MediaDataSize"), "4");

  // A 64-bit size below 16 stops the level; a 64-bit size of 2^64-1 ends the walk at once.
  t = read(cat({atom("mdat", {}), be32(1), str("mdat"), be64(15), atom("mdat", {})}));
  // Only the first, empty 'mdat' is reported: the 64-bit size 15 is below the 16-byte header and
  // ends the level, so the third atom is never seen.
  EXPECT_EQ(names(t), (std::vector<std::string>{"MediaDataSize", "MediaDataOffset"}));
  // A 64-bit size of 2^64-1 gives no tags and no error, even with 64 bytes following.
  t = read(cat({be32(1), str("moov"), be64(UINT64_MAX), zeros(64)}));
  EXPECT_TRUE(t.empty());
  // A proper 64-bit size.
  t = read(cat({be32(1), str("mdat"), be64(20), zeros(4)}));
  // Header = 8 bytes plus the 8-byte extended size = 16, so the data starts at 16 and is 20 - 16 =
  // 4 bytes long.
  EXPECT_EQ(print(t, "MediaDataSize"), "4");
  EXPECT_EQ(print(t, "MediaDataOffset"), "16");

  // Atoms 21 levels deep are read, 22 levels deep are not.
  auto nest = [](int levels) {
    // nest(n) wraps one ©nam in n 'udta' atoms; nest(20) puts it 21 atoms deep, nest(21) 22 deep.
    Bytes inner = atom("\xA9nam", cat({be16(1), be16(0), str("x")}));
    for (int i = 0; i < levels; ++i) inner = atom("udta", inner);
    return inner;
  };
  EXPECT_EQ(print(read(nest(20)), "Title"), "x");
  EXPECT_EQ(find(read(nest(21)), "Title"), nullptr);

  // 'meta' with 3 payload bytes is skipped, with 4 it is an empty container.
  t = read(cat({atom("meta", zeros(3)), atom("meta", cat({zeros(4), hdlr("pict")}))}));
  // The first 'meta' is skipped; the second, after its 4 version/flag bytes, is walked as a
  // container, so its 'hdlr' is reported.
  EXPECT_EQ(print(t, "HandlerType"), "Picture");
}

TEST_F(QuickTime, UserDataTextAndUuids) {
  // ©day has a 2-byte length, a 2-byte language, then 12 bytes of which the last two are NULs; the
  // printed date is the 10 text bytes.
  auto t = read(atom("udta", cat({atom("\xA9" "day", cat({be16(12), be16(0), str("2023-05-01"), zeros(2)})),
                                  atom("\xA9xyz", cat({be16(1), be16(0), str("q")})),
                                  atom("\xA9nam", cat({be16(3), be16(0), str("H\xE9!")}))})));
  // The unknown ©xyz gives no tag, so only two of the three atoms are reported.
  EXPECT_EQ(names(t), (std::vector<std::string>{"ContentCreateDate", "Title"}));
  EXPECT_EQ(t[0].print_value, "2023-05-01");
  // The single byte 0xE9 comes out as U+00E9, decoded one byte per character instead of as UTF-8.
  EXPECT_EQ(t[1].print_value, "H\u00E9!");

  // Canon preview box: the image follows "PRVW" and 12 more bytes.
  const Bytes prvw_uuid = {0xEA, 0xF4, 0x2B, 0x5E, 0x1C, 0x98, 0x4B, 0x88,
                           0xB9, 0xFB, 0xB7, 0xDC, 0x40, 0x6E, 0x4D, 0x16};
  // Payload: the 16-byte UUID, 8 bytes, "PRVW", 12 more bytes, then the 4 image bytes that become
  // PreviewImage.
  t = read(atom("uuid", cat({prvw_uuid, zeros(8), str("PRVW"), zeros(12), {0xFF, 0xD8, 0xFF, 0xD9}})));
  ASSERT_EQ(names(t), (std::vector<std::string>{"PreviewImage"}));
  EXPECT_EQ(t[0].print_value, "(Binary data 4 bytes, use -b option to extract)");
  EXPECT_EQ(t[0].group.family2, "Preview");
  EXPECT_EQ(t[0].raw_value, Value::binary({0xFF, 0xD8, 0xFF, 0xD9}));
  // With the 8 bytes before the marker left out and no image after it, nothing is reported.
  EXPECT_TRUE(read(atom("uuid", cat({prvw_uuid, str("PRVW"), zeros(12)}))).empty());

  // XMP in a UUID box and in an 'XMP_' atom.
  const std::string xmp =
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/"
      "22-rdf-syntax-ns#'><rdf:Description xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
      "xmp:CreatorTool='Tool A'/></rdf:RDF></x:xmpmeta>";
  const Bytes xmp_uuid = {0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9, 0x42, 0xE8,
                          0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC};
  t = read(cat({atom("uuid", cat({xmp_uuid, str(xmp)})), atom("XMP_", str(xmp))}));
  // Both carriers are read and both CreatorTool tags are kept; duplicates are not merged.
  ASSERT_EQ(names(t), (std::vector<std::string>{"CreatorTool", "CreatorTool"}));
  EXPECT_EQ(t[0].print_value, "Tool A");

  // Primary item, versions 0 and 1.
  EXPECT_EQ(print(read(atom("pitm", cat({zeros(4), be16(7)}))), "PrimaryItemReference"), "7");
  // Version 1 widens the item ID to 32 bits, enough for 70000 (> 65535); version 2 gives no tag.
  EXPECT_EQ(print(read(atom("pitm", cat({{1, 0, 0, 0}, be32(70000)}))), "PrimaryItemReference"), "70000");
  EXPECT_TRUE(read(atom("pitm", cat({{2, 0, 0, 0}, be32(7)}))).empty());
}

// ---------------------------------------------------------------- headers

TEST_F(QuickTime, DurationDateAndNumberTexts) {
  // The text form depends on the size: below a minute it is "S.SS s" (0 is "0 s"), up to a day
  // H:MM:SS with seconds rounded (89.6 gives 0:01:30), beyond that a day count.
  const std::pair<double, const char*> durations[] = {
      {0, "0 s"},          {12.5, "12.50 s"},      {90, "0:01:30"},       {89.6, "0:01:30"},
      {86400, "24:00:00"}, {90000, "1 days 1:00:00"}, {-45, "-0:00:45"},
  };
  // 86400 stays "24:00:00" while 90000 = 86400 + 3600 becomes "1 days 1:00:00"; a negative value
  // keeps its sign in front.
  for (auto [s, text] : durations) EXPECT_EQ(qt::convert_duration(s), text) << s;
  // Times count seconds from 1904; 2082844800 is 1970-01-01 in that count, and any value before
  // it, including 0, gives no date.
  EXPECT_EQ(qt::mac_epoch_to_string(0), std::nullopt);
  EXPECT_EQ(qt::mac_epoch_to_string(2082844799), std::nullopt);
  EXPECT_EQ(qt::mac_epoch_to_string(2082844800), "1970:01:01 00:00:00");
  // 3786912000 - 2082844800 = 1704067200 Unix seconds, which is 2024-01-01.
  EXPECT_EQ(qt::mac_epoch_to_string(3786912000), "2024:01:01 00:00:00");
  // 951782400 Unix seconds is 2000-02-29, and 3661 adds 1 h 1 min 1 s, checking the leap day.
  EXPECT_EQ(qt::mac_epoch_to_string(2082844800ull + 951782400 + 3661), "2000:02:29 01:01:01");
  // Even the largest count still yields a non-empty text, with no empty or missing result.
  EXPECT_FALSE(qt::mac_epoch_to_string(UINT64_MAX)->empty());
  EXPECT_EQ(qt::fixed_point_text(72), "72");
  // Trailing zeros and the decimal point are dropped when nothing follows: 72.0 gives "72", 0.5
  // gives "0.5".
  EXPECT_EQ(qt::fixed_point_text(0.5), "0.5");
  EXPECT_EQ(qt::fixed_point_text(-1), "-1");
  // 29.97 stored as a 16.16 value is not exact, yet prints as "29.97".
  EXPECT_EQ(qt::fixed_point_text(std::round(29.97 * 65536) / 65536), "29.97");
  EXPECT_EQ(qt::fixed_point_text(1.00001), "1.");
  // A leading byte of 5 is read as a Pascal length and takes "Hello"; the trailing "XX" is
  // ignored.
  EXPECT_EQ(qt::decode_pascal_or_c_string(str("\x05HelloXX")), "Hello");
  // Without a usable length byte the text stops at the first NUL.
  EXPECT_EQ(qt::decode_pascal_or_c_string(str("Name\0junk"sv)), "Name");
}

TEST_F(QuickTime, MovieHeader) {
  // Timescale 600 and duration 54000 give 90 s, printed "0:01:30".
  auto t = read(atom("moov", mvhd(600, 600 * 90, 3786912000u)));
  EXPECT_EQ(print(t, "CreateDate"), "2024:01:01 00:00:00");
  // A zero modification time gives no ModifyDate.
  EXPECT_EQ(find(t, "ModifyDate"), nullptr);
  EXPECT_EQ(print(t, "Duration"), "0:01:30");
  EXPECT_EQ(print(t, "PreferredRate"), "1");
  EXPECT_EQ(print(t, "PreferredVolume"), "100.00%");
  EXPECT_EQ(print(t, "MatrixStructure"), "1 0 0 0 1 0 0 0 1");
  EXPECT_EQ(print(t, "NextTrackID"), "2");
  // With no 'mdat' the data size is 0, so the bitrate is "0 bps".
  EXPECT_EQ(print(t, "AvgBitrate"), "0 bps");

  // Version 2: the version alone. Timescale 0: no duration, times as plain numbers.
  Bytes v2 = atom("mvhd", full(2, zeros(120)));
  // A version 2 'mvhd' yields only its version, even with 120 bytes after it.
  EXPECT_EQ(names(read(v2)), (std::vector<std::string>{"MovieHeaderVersion"}));
  // Timescale 0: durations cannot be converted, so Duration and AvgBitrate are absent and
  // PreviewTime prints the raw count.
  t = read(mvhd(0, 5));
  EXPECT_EQ(print(t, "TimeScale"), "0");
  EXPECT_EQ(find(t, "Duration"), nullptr);
  EXPECT_EQ(print(t, "PreviewTime"), "0");
  EXPECT_EQ(find(t, "AvgBitrate"), nullptr);
}

TEST_F(QuickTime, TrackRotation) {
  // sin and cos of 30 degrees, for a matrix that is not a multiple of 90.
  const double s30 = 0.5, c30 = std::sqrt(3.0) / 2;
  const struct {
    double a, b, c, d;
    const char* rot;
  } cases[] = {
      {0, 1, -1, 0, "90"},  {-1, 0, 0, -1, "180"}, {0, -1, 1, 0, "270"},
      {1, 0, 0, 1, "0"},    {c30, s30, -s30, c30, "30"}, {0.005, 0.995, -1.008, 0.009, "90"},
  };
  for (const auto& c : cases) {
    // mvhd(600, 600) sets timescale 600 first, so tkhd's duration of 600 reads as 1.00 s.
    auto t = read(cat({mvhd(600, 600), tkhd(c.a, c.b, c.c, c.d)}));
    EXPECT_EQ(print(t, "Rotation"), c.rot) << c.a << " " << c.b;
    EXPECT_EQ(print(t, "ImageWidth"), "1920");
    EXPECT_EQ(print(t, "TrackDuration"), "1.00 s");
  }
  // An angle of -45 degrees is returned as 315, wrapped into 0 to 360.
  EXPECT_EQ(qt::rotation_degrees(std::cos(-M_PI / 4), std::sin(-M_PI / 4), 0, 0), 315);
  // Plain integer sizes read the same; a zero height drops the size and rotation.
  auto t = read(tkhd(1, 0, 0, 1, 1920, 1080));
  // A width of 1920 and height of 1080 given as plain integers, not 16.16, still print 1920 and
  // 1080.
  EXPECT_EQ(print(t, "ImageHeight"), "1080");
  // Without a preceding 'mvhd' there is no movie timescale, so no TrackDuration.
  EXPECT_EQ(find(t, "TrackDuration"), nullptr);  // no movie timescale yet
  // Height 0 removes ImageWidth and Rotation as well as ImageHeight.
  t = read(tkhd(1, 0, 0, 1, 1920, 0));
  EXPECT_EQ(find(t, "ImageWidth"), nullptr);
  EXPECT_EQ(find(t, "Rotation"), nullptr);
}

TEST_F(QuickTime, MediaHandlerAndSampleHeaders) {
  // Creation, modification, timescale 30000, duration 60000 (2.00 s), 16-bit language, quality.
  auto mdhd = [](std::uint16_t lang) {
    return atom("mdhd", full(0, cat({be32(0), be32(0), be32(30000), be32(60000), be16(lang), be16(0)})));
  };
  // 0x15C7 packs three 5-bit letters, 5, 14 and 7, each offset by 0x60: "eng".
  EXPECT_EQ(print(read(mdhd(0x15C7)), "MediaLanguageCode"), "eng");
  // 0x55C4 splits into 21, 14 and 4, giving "und".
  EXPECT_EQ(print(read(mdhd(0x55C4)), "MediaLanguageCode"), "und");
  // 0x0010 is below the packed range and prints as the number itself.
  EXPECT_EQ(print(read(mdhd(0x0010)), "MediaLanguageCode"), "16");
  // Language values 0, 0x7FFF and 0x0401 each give no MediaLanguageCode.
  for (std::uint16_t none : {0, 0x7FFF, 0x0401}) EXPECT_EQ(find(read(mdhd(none)), "MediaLanguageCode"), nullptr);
  EXPECT_EQ(print(read(mdhd(0)), "MediaDuration"), "2.00 s");

  // With the component field all NULs, only HandlerType is reported.
  auto t = read(hdlr("vide"));
  EXPECT_EQ(print(t, "HandlerType"), "Video Track");
  EXPECT_EQ(find(t, "HandlerClass"), nullptr);
  t = read(cat({hdlr("soun"), hdlr("alis", "dhlr"),
                atom("stsd", full(0, cat({be32(1), be32(30), str("sowt"), zeros(6), be16(1), zeros(8), be16(2)})))}));
  // The 'dhlr' component gives the Data Handler class and the 'alis' subtype gives "Alias Data".
  EXPECT_EQ(print(t, "HandlerClass"), "Data Handler");
  // The stsd entry has an entry size, format "sowt", 6 reserved bytes, data reference 1, 8 bytes
  // of version/revision/vendor, then channel count 2.
  EXPECT_EQ(names(t), (std::vector<std::string>{"HandlerType", "HandlerClass", "HandlerType", "AudioFormat",
                                                "AudioChannels"}));
  EXPECT_EQ(t[2].print_value, "Alias Data");
  // The alias handler left "soun" in place: an audio entry of 34 bytes.
  EXPECT_EQ(print(t, "AudioFormat"), "sowt");
  EXPECT_EQ(print(t, "AudioChannels"), "2");
  // The entry ends after the channel count, so no bits-per-sample field can be read.
  EXPECT_EQ(find(t, "AudioBitsPerSample"), nullptr);

  // 30000/1001 frames per second.
  t = read(cat({hdlr("vide"), atom("mdhd", full(0, cat({be32(0), be32(0), be32(30000), be32(0), be32(0)}))),
                atom("stts", full(0, cat({be32(1), be32(300), be32(1001)})))}));
  // One stts entry of 300 samples, each 1001 units at timescale 30000: 30000 / 1001 = 29.97.
  EXPECT_EQ(print(t, "VideoFrameRate"), "29.97");

  t = read(cat({atom("vmhd", full(0, cat({be16(64), be16(32768), be16(32768), be16(32768)}))),
                atom("smhd", full(0, cat({be16(0xFF00), be16(0)})))}));
  // Graphics mode 64 prints as ditherCopy; the three opcolor words print as numbers.
  EXPECT_EQ(print(t, "GraphicsMode"), "ditherCopy");
  EXPECT_EQ(print(t, "OpColor"), "32768 32768 32768");
  // Balance 0xFF00 as signed 8.8 is -256 / 256 = -1.
  EXPECT_EQ(print(t, "Balance"), "-1");
}

// ---------------------------------------------------------------- post-pass

TEST_F(QuickTime, AverageBitrate) {
  // 5 GiB * 8 / 3600 s = 11930464 bps, printed with three significant digits as "11.9 Mbps".
  constexpr std::uint64_t GiB = 1ull << 30;
  EXPECT_EQ(qt::avg_bitrate_text(5 * GiB, 3600), "11.9 Mbps");
  // 450000000 * 8 / 3600 = 1000000, printed "1 Mbps" with no decimals.
  EXPECT_EQ(qt::avg_bitrate_text(450000000, 3600), "1 Mbps");
  // 15432 * 8 = 123456 bps over one second: "123.456 kbps".
  EXPECT_EQ(qt::avg_bitrate_text(15432, 1), "123.456 kbps");
  // 5 bytes * 8 / 8 s = 5 bps; zero size, zero duration and NaN duration all give "0 bps".
  EXPECT_EQ(qt::avg_bitrate_text(5, 8), "5 bps");
  EXPECT_EQ(qt::avg_bitrate_text(0, 10), "0 bps");
  EXPECT_EQ(qt::avg_bitrate_text(1000, 0), "0 bps");
  EXPECT_EQ(qt::avg_bitrate_text(1000, std::nan("")), "0 bps");
  // The rate saturates instead of overflowing.
  EXPECT_EQ(qt::avg_bitrate_text(UINT64_MAX, 1e-300), "18446744073.70955 Gbps");

  // Parses the "S.SS s" and H:MM:SS forms back to seconds; the day form and bad numbers give
  // nullopt.
  EXPECT_EQ(qt::duration_seconds("12.50 s"), 12.5);
  EXPECT_EQ(qt::duration_seconds("1:00:00"), 3600);
  EXPECT_EQ(qt::duration_seconds("1 days 1:00:00"), std::nullopt);
  EXPECT_EQ(qt::duration_seconds("x s"), std::nullopt);
}

TEST_F(QuickTime, MediaDataOver4GiBKeepsItsSize) {
  // A sparse file: only the atom headers are ever touched.
  const fs::path path = fs::temp_directory_path() / ("qt_big_" + std::to_string(::getpid()) + ".mov");
  // 5 GiB plus 64 bytes, past 32 bits, so the size must be held in 64 bits end to end.
  const std::uint64_t size = (5ull << 30) + 64;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // If the file system cannot make a sparse file this size, the file is removed and the test is
  // skipped.
  if (::ftruncate(fd, off_t(size)) != 0) {
    ::close(fd);
    fs::remove(path);
    GTEST_SKIP() << "no sparse file";
  }
  // 'mvhd' is 108 bytes (8 header + 100), then an 'mdat' with a 64-bit size covering the rest of
  // the file: size - 108.
  const Bytes head = cat({mvhd(1, 3600), be32(1), str("mdat"), be64(size - 108)});
  ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), ssize_t(head.size()));
  // The mapping stays valid after the descriptor is closed and the file is unlinked, so cleanup
  // happens before any assertion can return early.
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  fs::remove(path);
  ASSERT_NE(map, MAP_FAILED);
  auto r = qt::read_quicktime_with_ee({static_cast<const std::uint8_t*>(map), size}, false);
  ::munmap(map, size);
  ASSERT_TRUE(r.ok());
  const Tag* s = find(*r, "MediaDataSize");
  ASSERT_NE(s, nullptr);
  // Data starts at 108 + 16 = 124, so its size is size - 124; it exceeds 32 bits and is kept as a
  // double.
  EXPECT_EQ(s->raw_value, Value::f64(double(size - 124)));
  // The offset still fits in 32 bits and is reported as u32.
  EXPECT_EQ(find(*r, "MediaDataOffset")->raw_value, Value::u32(124));
  // Duration 3600 at timescale 1 gives the same 11.9 Mbps as the 5 GiB case above.
  EXPECT_EQ(print(*r, "AvgBitrate"), "11.9 Mbps");
}

TEST_F(QuickTime, TracksAndExtractWarning) {
  // stsz with sample size 0 carries a table of 3 sizes (10, 20, 20); stco holds one chunk at 4096.
  const Bytes video_trak = atom("trak", atom("mdia", cat({hdlr("vide"), atom("minf", atom("stbl", cat({
      atom("stsd", full(0, cat({be32(1), be32(16), str("avc1"), zeros(8)}))),
      atom("stsz", full(0, cat({be32(0), be32(3), be32(10), be32(20), be32(20)}))),
      atom("stco", full(0, cat({be32(1), be32(4096)})))})))})));
  // A later 'meta' handler in 'udta' changes the file-level handler type but not the current
  // track's.
  const Bytes file = atom("moov", cat({video_trak, atom("udta", atom("meta", cat({zeros(4), hdlr("mdir")})))}));

  qt::QtState st;
  st.extract = true;
  std::vector<Tag> tags;
  // Walks from offset 0 to the end at depth 0 with extraction on, so track tables are collected
  // into st.current.
  qt::parse_atoms(file, 0, file.size(), tags, st, 0);
  EXPECT_EQ(st.handler_type, qt::fourcc("mdir"));
  EXPECT_EQ(st.current.handler_type, qt::fourcc("vide"));
  EXPECT_EQ(st.current.format, "avc1");
  EXPECT_EQ(st.current.chunk_offsets, std::vector<std::uint64_t>{4096});
  EXPECT_EQ(st.current.sample_count(), 3u);
  // Sample indexes start at 0: index 1 is the second size, 20, and index 3 is past the three
  // samples.
  EXPECT_EQ(st.current.sample_size(1), 20u);
  EXPECT_EQ(st.current.sample_size(3), std::nullopt);

  auto with = read(file, true);
  // With extraction on and a track present, a minor Warning is appended as the last tag.
  EXPECT_EQ(with.back().name, "Warning");
  EXPECT_EQ(with.back().print_value, "[minor] The ExtractEmbedded option may find more tags in the video data");
  EXPECT_EQ(find(read(file, false), "Warning"), nullptr);
  // No track, no warning, even with extraction on.
  EXPECT_EQ(find(read(atom("moov", mvhd(600, 600)), true), "Warning"), nullptr);

  // A common sample size with a count of 2^32-1 stays one run.
  const Bytes huge = atom("trak", cat({hdlr("meta"), atom("stsz", full(0, cat({be32(8), be32(0xFFFFFFFF)})))}));
  // A common size of 8 with count 2^32-1 is kept as a single run instead of 4 billion entries.
  qt::QtState st2;
  st2.extract = true;
  tags.clear();
  qt::parse_atoms(huge, 0, huge.size(), tags, st2, 0);
  EXPECT_EQ(st2.current.sample_count(), 0xFFFFFFFFu);
  EXPECT_EQ(st2.current.sample_sizes.size(), 1u);
  // 0xFFFFFFFE is the last valid index and still resolves to the common size 8.
  EXPECT_EQ(st2.current.sample_size(0xFFFFFFFEull), 8u);

  // Without extracting, nothing is collected.
  qt::QtState st3;
  // A default QtState does not extract, so the same file leaves the track tables empty.
  tags.clear();
  qt::parse_atoms(file, 0, file.size(), tags, st3, 0);
  EXPECT_TRUE(st3.current.chunk_offsets.empty());
  EXPECT_TRUE(st3.current.empty());
}

// ---------------------------------------------------------------- item lists

namespace {
Bytes data_atom(std::uint8_t type, const Bytes& value) {
  // Type indicator in the low byte of the first word, a 4-byte locale, then the value.
  return atom("data", cat({{0, 0, 0, type}, be32(0), value}));
}
Bytes item(std::string_view key, const Bytes& children) { return atom(key, children); }
// A '----' item: an optional 'mean', a 'name', then a data atom of type 1 (UTF-8); each of mean
// and name has 4 leading zero bytes.
Bytes freeform(std::string_view mean, std::string_view name, std::string_view data) {
  Bytes c;
  if (!mean.empty()) c = cat({c, atom("mean", cat({zeros(4), str(mean)}))});
  c = cat({c, atom("name", cat({zeros(4), str(name)})), data_atom(1, str(data))});
  return item("----", c);
}
}  // namespace

TEST_F(QuickTime, ItemList) {
  const struct {
    Bytes item;
    const char* name;
    const char* text;
  } cases[] = {
      {item("trkn", data_atom(0, {0, 0, 0, 3, 0, 12, 0, 0})), "TrackNumber", "3 of 12"},
      {item("trkn", data_atom(0, {0, 0, 0, 3, 0, 0, 0, 0})), "TrackNumber", "3"},
      {item("disk", data_atom(0, {0, 0, 0, 7})), "DiskNumber", "7"},
      {item("trkn", data_atom(0, {0, 7})), "TrackNumber", "(Binary 2 bytes)"},
      {item("tmpo", data_atom(21, {0xFF, 0xFE})), "BeatsPerMinute", "-2"},
      {item("tmpo", data_atom(21, {1, 2, 3})), "BeatsPerMinute", "(Signed 3 bytes)"},
      {item("cpil", data_atom(22, zeros(8))), "Compilation", "(Unsigned 8 bytes)"},
      {item("rtng", data_atom(21, {4})), "Rating", "4"},
      {item("covr", data_atom(13, zeros(52301))), "CoverArt", "(Binary data 52301 bytes, use -b option to extract)"},
      {item("\xA9nam", data_atom(2, {0, 'H', 0, 'i', 0})), "Title", "Hi"},
      {item("\xA9nam", data_atom(1, {'H', 0xE9})), "Title", "H\u00E9"},
      {item("pgap", data_atom(21, {1})), "PlayGap", "No Gap"},
      {item("pgap", data_atom(21, {0})), "PlayGap", "Insert Gap"},
      {item("pgap", data_atom(21, {2})), "PlayGap", "2"},
      {item("desc", cat({atom("xxxx", zeros(16)), data_atom(1, str("d"))})), "Description", "d"},
      {freeform("com.apple.iTunes", "iTunNORM", " 00000000 00000A1B"), "VolumeNormalization", "0 A1B"},
      {freeform("", "iTunSMPB", " 0000022C 0000021B 00001A4D"), "iTunSMPB", "22C 21B 1A4D"},
      {freeform("com.apple.iTunes", "iTunEXTC", "mpaa|PG-13|300|"), "ContentRating", "mpaa|PG-13|300|"},
  };
  // Each item is wrapped alone in an 'ilst' and must yield exactly one tag whose raw value is the
  // printed text.
  for (const auto& c : cases) {
    const auto t = read(atom("ilst", c.item));
    ASSERT_EQ(t.size(), 1u) << c.name;
    EXPECT_EQ(t[0].name, c.name);
    EXPECT_EQ(t[0].print_value, c.text);
    EXPECT_EQ(t[0].raw_value, Value::string(c.text));
  }
  // A foreign 'mean', an empty iTunEXTC, a 12-byte non-data first child and an unknown key each
  // give no tag.
  const Bytes nothing[] = {
      freeform("org.example", "iTunNORM", "1"),
      freeform("com.apple.iTunes", "iTunEXTC", ""),
      item("\xA9nam", cat({atom("xxxx", zeros(4)), data_atom(1, str("x"))})),  // small first child
      item("zzzz", data_atom(1, str("x"))),
  };
  for (const auto& n : nothing) EXPECT_TRUE(read(atom("ilst", n)).empty());

  // Two titles in order; an item of size 7 ends the list.
  const auto t = read(atom("ilst", cat({item("\xA9nam", data_atom(1, str("a"))), item("\xA9nam", data_atom(1, str("b"))),
                                        be32(7), str("abc"), zeros(1), item("\xA9" "ART", data_atom(1, str("c")))})));
  // The 7-byte size is below the 8-byte header and ends the list, so the ©ART after it is never
  // read.
  EXPECT_EQ(names(t), (std::vector<std::string>{"Title", "Title"}));
  // Both Titles are kept in file order.
  EXPECT_EQ(t[1].print_value, "b");
}

// ---------------------------------------------------------------- HEIF and vendor boxes

TEST_F(QuickTime, HevcConfigurationAndExtents) {
  Bytes hvcc = {1, 0x01, 0x60, 0, 0, 0, 0xB0, 0, 0, 0, 0, 0, 93, 0xF0, 0, 0xFD, 0xFD, 0xF8, 0xF8, 0x1E, 0x00, 0x0F};
  // Two 'hvcC' boxes give only 16 tags, so the second, all-zero box adds none.
  auto t = read(atom("ipco", cat({atom("hvcC", hvcc), atom("hvcC", zeros(22))})));
  ASSERT_EQ(t.size(), 16u);
  const std::pair<const char*, const char*> want[] = {
      {"HEVCConfigurationVersion", "1"}, {"GeneralProfileSpace", "Conforming"},
      {"GeneralTierFlag", "Main Tier"}, {"GeneralProfileIDC", "Main"},
      {"GenProfileCompatibilityFlags", "Main 10, Main"}, {"ConstraintIndicatorFlags", "176 0 0 0 0 0"},
      {"GeneralLevelIDC", "93 (level 3.1)"}, {"MinSpatialSegmentationIDC", "0"},
      {"ParallelismType", "1"}, {"ChromaFormat", "4:2:0"}, {"BitDepthLuma", "8"},
      {"BitDepthChroma", "8"}, {"AverageFrameRate", "30"}, {"ConstantFrameRate", "Unknown"},
      {"NumTemporalLayers", "1"}, {"TemporalIDNested", "Yes"},
  };
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(t[i].name, want[i].first);
    // The streamed name is which field differs on failure.
    EXPECT_EQ(t[i].print_value, want[i].second) << want[i].first;
  }
  // Byte 1 (profile space, tier, profile IDC), byte 2 (first compatibility byte), the level at
  // byte 12 and the frame-rate word at bytes 19-20 are changed.
  hvcc[1] = 0x6C;
  hvcc[2] = 0x80;
  hvcc[12] = 120;
  hvcc[19] = 0x00;
  hvcc[20] = 0x80;
  t = read(atom("hvcC", hvcc));
  EXPECT_EQ(print(t, "GeneralProfileSpace"), "Reserved 1");
  EXPECT_EQ(print(t, "GeneralTierFlag"), "High Tier");
  EXPECT_EQ(print(t, "GeneralProfileIDC"), "Unknown");
  EXPECT_EQ(print(t, "GenProfileCompatibilityFlags"), "No Profile");
  // The level prints as IDC / 30: 120 / 30 = 4.0, as 93 / 30 = 3.1 above.
  EXPECT_EQ(print(t, "GeneralLevelIDC"), "120 (level 4.0)");
  // The frame rate is the 16-bit word over 256: 0x0080 = 128 gives 0.5, and 0x1E00 = 7680 gave 30
  // before.
  EXPECT_EQ(print(t, "AverageFrameRate"), "0.5");
  hvcc[2] = 0x00, hvcc[3] = 0x0F, hvcc[4] = 0xFF, hvcc[5] = 0xFF;
  // Compatibility bytes 00 0F FF FF print as "(none)", where 0x00 in byte 2 alone printed "No
  // Profile".
  EXPECT_EQ(print(read(atom("hvcC", hvcc)), "GenProfileCompatibilityFlags"), "(none)");
  // A 21-byte hvcC, one short of 22, gives nothing.
  EXPECT_TRUE(read(atom("hvcC", Bytes(hvcc.begin(), hvcc.begin() + 21))).empty());

  // Version/flags, width, height: one combined extent plus separate width and height.
  t = read(atom("ispe", cat({zeros(4), be32(4032), be32(3024)})));
  EXPECT_EQ(names(t), (std::vector<std::string>{"ImageSpatialExtent", "ImageWidth", "ImageHeight"}));
  EXPECT_EQ(t[0].print_value, "4032x3024");
  // A zero width gives nothing, and so does a header word of 00 00 00 01, nonzero flags.
  EXPECT_TRUE(read(atom("ispe", cat({zeros(4), be32(0), be32(3024)}))).empty());
  EXPECT_TRUE(read(atom("ispe", cat({be32(1), be32(1), be32(1)}))).empty());
  // 16.16 values: 0x07800000 = 1920.0 and 0x04380000 = 1080.0.
  EXPECT_EQ(print(read(atom("clef", cat({zeros(4), be32(0x07800000), be32(0x04380000)}))), "CleanApertureDimensions"),
            "1920x1080");
  // 0x8000 (0.5) prints as 0 and 0x10000 (1.0) as 1.
  EXPECT_EQ(print(read(atom("enof", cat({zeros(4), be32(0x8000), be32(0x10000)}))), "EncodedPixelsDimensions"), "0x1");
}

TEST_F(QuickTime, VendorCodesAndPentax) {
  EXPECT_EQ(qt::vendor_id_name(qt::fourcc(" KD ")), "Kodak");
  EXPECT_EQ(qt::vendor_id_name(qt::fourcc("kdak")), "Kodak");
  // The vendor code "Appl" has no name and yields nullopt.
  EXPECT_EQ(qt::vendor_id_name(qt::fourcc("Appl")), std::nullopt);

  auto pentax = [](std::uint32_t t, std::size_t len) {
    // After the 21-byte marker and 17 zero bytes: exposure value at 38, FNumber as 28/10 at 42,
    // compensation as -4/3 at 50, a 16-bit 2 at 68, focal length 500/10 at 72.
    Bytes p = cat({str("PENTAX DIGITAL CAMERA"sv), zeros(3), zeros(14), le32(t), le32(28), le32(10),
                   le32(std::uint32_t(-4)), le32(3), zeros(10), le16(2), zeros(2), le32(500), le32(10)});
    p.resize(200, 0);
    // ISO 200 is placed at byte 175, which only the 200-byte payload reaches.
    p[175] = 200;
    p[176] = 0;
    // Cutting to len keeps only the fields inside it: 60 bytes reach the compensation at 50 but
    // not the later fields.
    p.resize(len);
    return atom("TAGS", p);
  };
  auto t = read(pentax(600, 60));
  EXPECT_EQ(names(t), (std::vector<std::string>{"Make", "ExposureTime", "FNumber", "ExposureCompensation"}));
  EXPECT_EQ(t[0].group.family0, "MakerNotes");
  EXPECT_EQ(t[0].group.family2, "Camera");
  // Exposure time is 10 / t: 10/600 = 1/60, 10/30 = 1/3, 10/10 = 1, 10/4 = 2.5.
  EXPECT_EQ(print(t, "ExposureTime"), "1/60");
  EXPECT_EQ(print(t, "FNumber"), "2.8");
  EXPECT_EQ(print(t, "ExposureCompensation"), "-1.3");
  for (auto [tv, text] : {std::pair{30u, "1/3"}, {10u, "1"}, {4u, "2.5"}}) {
    EXPECT_EQ(print(read(pentax(tv, 60)), "ExposureTime"), text);
  }
  // t = 0 gives no ExposureTime; the full 200 bytes add WhiteBalance, FocalLength and ISO.
  t = read(pentax(0, 200));
  EXPECT_EQ(find(t, "ExposureTime"), nullptr);
  EXPECT_EQ(print(t, "WhiteBalance"), "Shade");
  EXPECT_EQ(print(t, "FocalLength"), "50.0 mm");
  EXPECT_EQ(print(t, "ISO"), "200");
  // The marker with one extra byte and no fields gives nothing.
  EXPECT_TRUE(read(atom("TAGS", str("PENTAX DIGITAL CAMERA!"))).empty());
}

TEST_F(QuickTime, SyntheticCr3) {
  // Four TIFF blocks: IFD0 with Make and Model, EXIF with exposure 1/250, maker notes with tag
  // 0x0006, and GPS with a latitude reference.
  mwtest::TiffBuilder ifd0;
  ifd0.ifd({ifd0.text(0x010F, "Canon"), ifd0.text(0x0110, "Canon EOS R5")});
  mwtest::TiffBuilder exif;
  exif.ifd({exif.rational(0x829A, 1, 250)});
  mwtest::TiffBuilder mn;
  mn.ifd({mn.text(0x0006, "Canon EOS R5")});
  mwtest::TiffBuilder gps;
  gps.ifd({gps.text(0x0001, "N")});
  const Bytes cr3_uuid = {0x85, 0xC0, 0xB6, 0x87, 0x82, 0x0F, 0x11, 0xE0,
                          0x81, 0x11, 0xF4, 0xCE, 0x46, 0x2B, 0x6A, 0x48};
  // The Canon UUID box holds the compressor version, the four TIFF blocks and a 1016-byte
  // thumbnail box.
  const Bytes canon_box = atom("uuid", cat({cr3_uuid, atom("CNCV", str("CanonCR3_001/00.09.00\0\0"sv)),
                                            atom("CMT1", ifd0.bytes()), atom("CMT2", exif.bytes()),
                                            atom("CMT3", mn.bytes()), atom("CMT4", gps.bytes()),
                                            atom("THMB", Bytes(1016, 0xAB))}));

  // A JPEG track and a CTMD track whose samples sit in the 'mdat' at the end.
  const Bytes jpeg = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
  mwtest::TiffBuilder ctmd_exif;
  ctmd_exif.ifd({ctmd_exif.text(0x0110, "Other Model"), ctmd_exif.text(0x0131, "Firmware 1")});
  mwtest::TiffBuilder ctmd_mn;
  ctmd_mn.ifd({ctmd_mn.text(0x0006, "Replaced")});
  // Little-endian size including its 8-byte header, then the tag, then the body.
  auto sub = [](std::uint32_t tag, const Bytes& b) { return cat({le32(std::uint32_t(8 + b.size())), le32(tag), b}); };
  auto record = [](std::uint16_t type, const Bytes& payload) {
    // Little-endian size including the 12-byte header, a 16-bit record type, 6 zero bytes, then
    // the payload.
    return cat({le32(std::uint32_t(12 + payload.size())), le16(type), zeros(6), payload});
  };
  // Record 1: 2 bytes, year 2024, then month 5, day 6, 7:08:09 and hundredths 42; records 7 and 8
  // carry the EXIF (0x8769) and maker-note (0x927C) blocks, each with 8 trailing zeros.
  const Bytes ctmd = cat({record(1, cat({zeros(2), le16(2024), {5, 6, 7, 8, 9, 42}})),
                          record(7, cat({sub(0x8769, ctmd_exif.bytes()), zeros(8)})),
                          record(8, cat({sub(0x927C, ctmd_mn.bytes()), zeros(8)}))});

  auto trak = [](std::string_view handler, std::string_view format, std::uint32_t offset, std::uint32_t size) {
    // One sample of duration 1 at a common size `size`, in one chunk at `offset`.
    return atom("trak", atom("mdia", cat({hdlr(handler), atom("minf", atom("stbl", cat({
        atom("stsd", full(0, cat({be32(1), be32(16), str(format), zeros(8)}))),
        atom("stts", full(0, cat({be32(1), be32(1), be32(1)}))),
        atom("stsz", full(0, cat({be32(size), be32(1)}))),
        atom("stco", full(0, cat({be32(1), be32(offset)})))})))})));
  };
  // Two passes: the first finds the offsets the tracks must point at.
  Bytes file;
  // The first pass uses 0 only to measure the header; every offset is a fixed-width be32, so the
  // second pass has the same size.
  std::uint32_t mdat_at = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const Bytes moov = atom("moov", cat({canon_box, trak("vide", "CRAW", mdat_at, std::uint32_t(jpeg.size())),
                                         trak("meta", "CTMD", mdat_at + std::uint32_t(jpeg.size()),
                                              std::uint32_t(ctmd.size()))}));
    const Bytes head = cat({ftyp("crx ", {"crx ", "isom"}), moov});
    // The 'mdat' data starts 8 bytes past the header: the JPEG at mdat_at and CTMD right after it.
    mdat_at = std::uint32_t(head.size() + 8);
    file = cat({head, atom("mdat", cat({jpeg, ctmd}))});
  }

  const auto t = read(file);
  EXPECT_EQ(print(t, "MajorBrand"), "Canon Raw (.CRX)");
  EXPECT_EQ(print(t, "CompressorVersion"), "CanonCR3_001/00.09.00");
  EXPECT_EQ(print(t, "Make"), "Canon");
  // CMT1's Model wins, yet the CTMD EXIF still adds Software, which CMT1 lacks.
  EXPECT_EQ(print(t, "Model"), "Canon EOS R5");  // the CTMD EXIF block does not replace it
  EXPECT_EQ(print(t, "Software"), "Firmware 1");
  EXPECT_EQ(print(t, "ExposureTime"), "1/250 s");
  EXPECT_EQ(print(t, "GPSLatitudeRef"), "North");
  EXPECT_EQ(print(t, "MetaFormat"), "CTMD");
  EXPECT_EQ(print(t, "SampleTime"), "0 s");
  EXPECT_EQ(print(t, "SampleDuration"), "1.00 s");
  EXPECT_EQ(print(t, "TimeStamp"), "2024:05:06 07:08:09.42");
  int image_types = 0;
  for (const auto& tag : t) image_types += tag.name == "CanonImageType";
  // CanonImageType appears once and holds the CTMD value, so the later block replaces the tag
  // instead of adding a second one.
  EXPECT_EQ(image_types, 1);
  EXPECT_EQ(print(t, "CanonImageType"), "Replaced");
  const Tag* thumb = find(t, "ThumbnailImage");
  ASSERT_NE(thumb, nullptr);
  // The thumbnail is 1000 of the 1016 bytes, so 16 leading bytes of 'THMB' are not counted as
  // image.
  EXPECT_EQ(thumb->print_value, "(Binary data 1000 bytes, use -b option to extract)");
  EXPECT_EQ(thumb->group.family1, "Canon");
  const Tag* raw = find(t, "JpgFromRaw");
  ASSERT_NE(raw, nullptr);
  // JpgFromRaw is read from the 'mdat' through the track's stco offset and stsz size.
  EXPECT_EQ(raw->raw_value, Value::binary(jpeg));
  EXPECT_EQ(raw->print_value, "(Binary data 7 bytes, use -b option to extract)");
  // Order of the post-pass: bitrate, CTMD tags, then the preview.
  std::size_t at_bitrate = 0, at_stamp = 0, at_raw = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i].name == "AvgBitrate") at_bitrate = i;
    if (t[i].name == "TimeStamp") at_stamp = i;
    if (t[i].name == "JpgFromRaw") at_raw = i;
  }
  EXPECT_LT(at_bitrate, at_stamp);
  // The JPEG preview is appended last, after everything else the post-pass adds.
  EXPECT_EQ(at_raw, t.size() - 1);
}

// ---------------------------------------------------------------- real files

namespace {
// Runs a command; false when it fails (the tool may be missing).
bool run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }
// Reads the whole file into memory; a missing file gives an empty buffer.
Bytes slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}
}  // namespace

TEST_F(QuickTime, FfmpegFiles) {
  const fs::path dir = fs::temp_directory_path() / ("qt_ff_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();
  // Four files: an MP4 with video, audio and tags, a copy with a rotate tag, a MOV copy, and a 2 s
  // M4A.
  const bool ok =
      run("ffmpeg -nostdin -y -f lavfi -i testsrc=size=320x240:rate=30000/1001 -f lavfi -i "
          "sine=sample_rate=44100 -t 1 -c:v mpeg4 -c:a aac -metadata title='My Title' -metadata "
          "artist=Ann -metadata track=3/12 " + d + "/v.mp4") &&
      run("ffmpeg -nostdin -y -i " + d + "/v.mp4 -c copy -metadata:s:v:0 rotate=90 " + d + "/r.mp4") &&
      run("ffmpeg -nostdin -y -i " + d + "/v.mp4 -c copy " + d + "/v.mov") &&
      run("ffmpeg -nostdin -y -f lavfi -i sine=sample_rate=48000 -t 2 -c:a aac -metadata album=Alb " + d + "/a.m4a");
  // The directory is removed before the assertion, which ends the test on failure.
  if (!ok) fs::remove_all(dir);
  ASSERT_TRUE(ok);
  auto mp4 = read(slurp(dir / "v.mp4"));
  EXPECT_EQ(print(mp4, "MajorBrand"), "MP4 Base Media v1 [IS0 14496-12:2003]");
  EXPECT_EQ(print(mp4, "CompatibleBrands"), "isom, iso2, mp41");
  EXPECT_EQ(print(mp4, "Duration"), "1.00 s");
  EXPECT_EQ(print(mp4, "ImageWidth"), "320");
  EXPECT_EQ(print(mp4, "Rotation"), "0");
  EXPECT_EQ(print(mp4, "HandlerType"), "Video Track");
  EXPECT_EQ(print(mp4, "CompressorID"), "mp4v");
  // testsrc at rate 30000/1001 gives the same 29.97 as the synthetic stts case.
  EXPECT_EQ(print(mp4, "VideoFrameRate"), "29.97");
  EXPECT_EQ(print(mp4, "AudioFormat"), "mp4a");
  EXPECT_EQ(print(mp4, "AudioSampleRate"), "44100");
  EXPECT_EQ(print(mp4, "Title"), "My Title");
  EXPECT_EQ(print(mp4, "Artist"), "Ann");
  EXPECT_EQ(print(mp4, "TrackNumber"), "3 of 12");
  EXPECT_NE(print(mp4, "AvgBitrate").find("bps"), std::string::npos);
  // The file written with rotate=90 is expected to read as 270.
  EXPECT_EQ(print(read(slurp(dir / "r.mp4")), "Rotation"), "270");
  auto mov = read(slurp(dir / "v.mov"));
  EXPECT_EQ(print(mov, "MajorBrand"), "Apple QuickTime (.MOV/QT)");
  EXPECT_EQ(print(mov, "Title"), "My Title");
  auto m4a = read(slurp(dir / "a.m4a"));
  EXPECT_EQ(print(m4a, "MajorBrand"), "Apple iTunes AAC-LC (.M4A) Audio");
  EXPECT_EQ(print(m4a, "Album"), "Alb");
  EXPECT_EQ(print(m4a, "Duration"), "2.00 s");
  EXPECT_EQ(print(m4a, "AudioSampleRate"), "48000");
  // Extracting: the tracks are found and the stream pass decodes nothing yet.
  EXPECT_EQ(read(slurp(dir / "v.mp4"), true).back().name, "Warning");
  // Cleanup runs only when no ASSERT has returned early above.
  fs::remove_all(dir);
}

// A grid's tiles carry their own extents; the size is the primary item's, found through pitm
// and ipma, whatever the order of the properties.
TEST_F(QuickTime, PrimaryItemExtentsOfAGrid) {
  const auto ispe = [](std::uint32_t w, std::uint32_t h) { return atom("ispe", cat({zeros(4), be32(w), be32(h)})); };
  // A 'meta' with version/flags, an optional 'pitm', and 'iprp' holding 'ipco' and 'ipma';
  // properties are 1-based: ispe 512 is 1, hvcC 2, ispe 4032 is 3.
  const auto heif = [&](const Bytes& pitm, const Bytes& ipma) {
    const Bytes ipco = atom("ipco", cat({ispe(512, 512), atom("hvcC", zeros(3)), ispe(4032, 3024)}));
    return atom("meta", cat({zeros(4), pitm, atom("iprp", cat({ipco, ipma}))}));
  };
  const Bytes pitm2 = atom("pitm", cat({zeros(4), be16(2)}));
  // Items 1 (a tile: hvcC, ispe 1) and 2 (the grid: ispe 3), 7-bit indexes with the essential bit.
  const Bytes ipma8 = atom("ipma", cat({be32(0), be32(2), be16(1), {2, 0x82, 0x01}, be16(2), {1, 0x83}}));
  // Flags 1 make each index 16 bits: item 1 gets index 1, item 2 gets 0x8003 (essential, index 3).
  const Bytes ipma16 = atom("ipma", cat({be32(1), be32(2), be16(1), {1}, be16(1), be16(2), {1}, be16(0x8003)}));
  struct Case {
    const char* what;
    Bytes file;
    const char* size;
  };
  const Case cases[] = {
      {"8-bit indexes", heif(pitm2, ipma8), "4032x3024"},
      {"16-bit indexes", heif(pitm2, ipma16), "4032x3024"},
      {"32-bit item ids", heif(atom("pitm", cat({be32(0x01000000), be32(2)})),
                               atom("ipma", cat({be32(0x01000000), be32(1), be32(2), {1, 3}}))), "4032x3024"},
      {"primary is the tile", heif(atom("pitm", cat({zeros(4), be16(1)})), ipma8), "512x512"},
      {"no pitm: the first", heif({}, ipma8), "512x512"},
      {"index past the list: the first", heif(pitm2, atom("ipma", cat({be32(0), be32(1), be16(2), {1, 9}}))), "512x512"},
      {"cut ipma: the first", heif(pitm2, atom("ipma", cat({be32(0), be32(9), be16(2)}))), "512x512"},
  };
  for (const Case& c : cases) {
    const auto t = read(c.file);
    EXPECT_EQ(print(t, "ImageSpatialExtent"), c.size) << c.what;
    // Exactly one ImageWidth whichever ispe is chosen, so tile extents are not reported alongside
    // the grid's.
    EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const auto& x) { return x.name == "ImageWidth"; }), 1) << c.what;
  }
}

TEST_F(QuickTime, HeifEncFiles) {
  const fs::path dir = fs::temp_directory_path() / ("qt_heif_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();
  // Unlike the ffmpeg test, a missing tool here is a failure, not a pass.
  if (!run("convert -size 128x96 gradient:red-blue " + d + "/in.png") ||
      !run("heif-enc -q 50 " + d + "/in.png -o " + d + "/out.heic")) {
    fs::remove_all(dir);
    FAIL() << "convert or heif-enc failed";
  }
  auto heic = read(slurp(dir / "out.heic"));
  EXPECT_EQ(print(heic, "MajorBrand"), "High Efficiency Image Format HEVC still image (.HEIC)");
  EXPECT_NE(print(heic, "CompatibleBrands").find("mif1"), std::string::npos);
  EXPECT_EQ(print(heic, "HandlerType"), "Picture");
  EXPECT_EQ(print(heic, "ImageSpatialExtent"), "128x96");
  EXPECT_EQ(print(heic, "HEVCConfigurationVersion"), "1");
  EXPECT_EQ(print(heic, "ChromaFormat"), "4:2:0");
  EXPECT_NE(find(heic, "PrimaryItemReference"), nullptr);
  // The AVIF check runs only if heif-enc accepts -A; it must yield an extent but no HEVC
  // configuration.
  if (run("heif-enc -A -q 50 " + d + "/in.png -o " + d + "/out.avif")) {
    auto avif = read(slurp(dir / "out.avif"));
    EXPECT_EQ(print(avif, "MajorBrand"), "AV1 Image File Format (.AVIF)");
    EXPECT_EQ(print(avif, "ImageSpatialExtent"), "128x96");
    EXPECT_EQ(find(avif, "HEVCConfigurationVersion"), nullptr);
  }
  fs::remove_all(dir);
}

TEST_F(QuickTime, CorpusHeifAndAvif) {
  // Needs the sample corpus.
  MW_REQUIRE_CORPUS();
  const fs::path root = mwtest::corpus_path("camera-samples");
  auto heic = read(slurp(root / "heic/spring_1440x960.heic"));
  EXPECT_EQ(print(heic, "MajorBrand"), "High Efficiency Image Format still image (.HEIF)");
  EXPECT_EQ(print(heic, "CompatibleBrands"), "mif1, heic");
  EXPECT_EQ(print(heic, "GeneralProfileIDC"), "Main");
  EXPECT_EQ(print(heic, "ImageSpatialExtent"), "1440x960");
  // The primary item ID 1002 exceeds 16 bits' small range only in value, not width; it prints as
  // stored.
  EXPECT_EQ(print(heic, "PrimaryItemReference"), "1002");

  auto iphone = read(slurp(root / "heic/mobile/iphone_13_pro_max.heic"));
  EXPECT_EQ(print(iphone, "MajorBrand"), "High Efficiency Image Format HEVC still image (.HEIC)");
  EXPECT_EQ(print(iphone, "GenProfileCompatibilityFlags"), "Main Still Picture, Main 10, Main");
  EXPECT_EQ(print(iphone, "ConstraintIndicatorFlags"), "176 0 0 0 0 0");
  // A grid of 512x512 tiles: the size is the primary item's, as stored (heif-info reports it
  // turned by the item's rotation, 3024x4032).
  EXPECT_EQ(print(iphone, "ImageSpatialExtent"), "4032x3024");
  // Width and height follow the primary item's extent, not the 512x512 tiles.
  EXPECT_EQ(print(iphone, "ImageWidth"), "4032");
  EXPECT_EQ(print(iphone, "ImageHeight"), "3024");
  // Both Nokia files, HDR or not, give the same extent.
  for (const char* nokia : {"heic/mobile/HMD_Nokia_8.3_5G.heif", "heic/mobile/HMD_Nokia_8.3_5G_hdr.heif"})
    EXPECT_EQ(print(read(slurp(root / nokia)), "ImageSpatialExtent"), "4608x3456") << nokia;
  // Exif and XMP items are not read: nothing but the reader's own group.
  for (const auto& t : iphone) EXPECT_EQ(t.group.family0, "QuickTime") << t.name;

  auto avif = read(slurp(root / "avif/mountains.avif"));
  EXPECT_EQ(print(avif, "MajorBrand"), "AV1 Image File Format (.AVIF)");
  EXPECT_EQ(print(avif, "CompatibleBrands"), "avif, mif1, miaf, MA1A");
  EXPECT_EQ(print(avif, "ImageSpatialExtent"), "1920x1080");
  // The 'hdlr' name in this file is reported as HandlerDescription.
  EXPECT_EQ(print(avif, "HandlerDescription"), "libavif");
}
