// Maker notes that are not directories: the Kodak binary record, JVC and HDRP text notes.

#include <algorithm>
#include <filesystem>
#include <span>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metadata/makernotes_kodak.hpp"
#include "metadata/makernotes_text.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace fs = std::filesystem;
namespace mn = metaweft::metadata::makernotes;
using metaweft::Tag;
using metaweft::Value;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;
using V = std::vector<std::string>;
using namespace std::string_literals;

namespace {

// A Kodak record of `n` bytes: model ABC123, 2832 x 2128, 2007-08-15 14:42:46, f/3.6,
// exposure 1000, compensation -200, ISO 100, sharpness byte 0xF6 and sequence number 7.
Bytes kodak_record(std::size_t n, bool little_endian = false) {
  // Fields are written at fixed offsets into a zeroed 120-byte buffer, and the buffer is cut or
  // zero-padded to `n` at the end. So a length below 120 drops the trailing fields and a length
  // above it adds zero bytes.
  Bytes r(120, 0);
  // Writes a 16-bit value in the byte order the record was asked for. The LE/BE switch is what the
  // byte-order tests rely on.
  const auto put16 = [&](std::size_t at, std::uint16_t v) {
    const Bytes b = little_endian ? mwtest::le16(v) : mwtest::be16(v);
    std::copy(b.begin(), b.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
  };
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    const Bytes b = little_endian ? mwtest::le32(v) : mwtest::be32(v);
    std::copy(b.begin(), b.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
  };
  const Bytes model = bytes("ABC123");
  std::copy(model.begin(), model.end(), r.begin());
  r[9] = 2, r[10] = 1;
  // YearCreated at 16 is the field whose plausibility the decoder uses to detect byte order.
  put16(12, 2832), put16(14, 2128), put16(16, 2007);
  r[18] = 8, r[19] = 15, r[20] = 14, r[21] = 42, r[22] = 46;
  r[27] = 3, r[28] = 4;
  // FNumber 360 is printed as 3.6. 0xFF38 is read as a signed 16-bit value, -200.
  put16(30, 360), put32(32, 1000), put16(36, 0xFF38);
  r[56] = 5, r[64] = 6, r[92] = 7, r[93] = 1, r[94] = 9;
  put16(96, 100);
  r[98] = 11;
  put32(100, 12);
  // Read as unsigned, 0xF6 is 246; read as a signed byte, it is -10. Both Sharpness values below
  // come from it. Big-endian, DigitalZoom spans bytes 104..107 and reads 0x000000F6 = 246.
  r[107] = 0xF6;  // also the last byte of DigitalZoom
  put32(108, 7);
  r.resize(n);
  return r;
}

// Names that the decoder reports from a 60-byte record, in output order.
const V kFirstGroup = {"KodakModel", "Quality", "BurstMode", "KodakImageWidth", "KodakImageHeight",
                       "YearCreated", "MonthDayCreated", "ShutterMode", "MeteringMode", "FNumber",
                       "ExposureTime", "ExposureCompensation", "FocusMode", "TimeCreated"};
// Names that come after every other field in the output, even though their offsets are lower than
// ISO's.
const V kFlash = {"FlashMode", "FlashFired", "ISOSetting"};

// Joins the lists in order, keeping duplicates.
V join(std::initializer_list<V> parts) {
  V out;
  for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

// Each row is a length threshold. The 59/60, 64/65 and 112/113 pairs show that one byte less keeps
// the previous set of names.
TEST(KodakNote, LengthRulesDecideTheFields) {
  const struct {
    std::size_t length;
    V names;
  } cases[] = {
      {59, {}},
      {60, kFirstGroup},
      {64, kFirstGroup},
      {65, join({kFirstGroup, {"WhiteBalance"}})},
      {94, join({kFirstGroup, {"WhiteBalance"}})},
      {96, join({kFirstGroup, {"WhiteBalance"}, kFlash})},
      {98, join({kFirstGroup, {"WhiteBalance", "ISO"}, kFlash})},
      {103, join({kFirstGroup, {"WhiteBalance", "ISO", "DateTimeStamp"}, kFlash})},
      {104, join({kFirstGroup, {"WhiteBalance", "ISO", "DateTimeStamp", "ColorMode"}, kFlash})},
      {108, join({kFirstGroup, {"WhiteBalance", "ISO", "Sharpness", "DateTimeStamp", "ColorMode",
                                "DigitalZoom", "Sharpness"}, kFlash})},
      {112, join({kFirstGroup, {"WhiteBalance", "ISO", "Sharpness", "DateTimeStamp", "ColorMode",
                                "DigitalZoom", "Sharpness"}, kFlash})},
      {113, join({kFirstGroup, {"WhiteBalance", "ISO", "Sharpness", "DateTimeStamp", "ColorMode",
                                "DigitalZoom", "Sharpness"}, kFlash, {"SequenceNumber"}})},
  };
  // SCOPED_TRACE puts the failing length into each assertion message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(mwtest::names(mn::decode_kodak_binary(kodak_record(c.length))), c.names);
  }
}

TEST(KodakNote, FieldTexts) {
  const auto tags = mn::decode_kodak_binary(kodak_record(113));
  EXPECT_EQ(mwtest::pairs(tags),
            (Pairs{{"KodakModel", "ABC123"}, {"Quality", "2"}, {"BurstMode", "1"},
                   {"KodakImageWidth", "2832"}, {"KodakImageHeight", "2128"}, {"YearCreated", "2007"},
                   {"MonthDayCreated", "08:15"}, {"ShutterMode", "3"}, {"MeteringMode", "4"},
                   {"FNumber", "3.6"}, {"ExposureTime", "1000"}, {"ExposureCompensation", "-200"},
                   {"FocusMode", "5"}, {"TimeCreated", "14:42:46"}, {"WhiteBalance", "6"},
                   {"ISO", "100"}, {"Sharpness", "246"}, {"DateTimeStamp", "11"}, {"ColorMode", "12"},
                   {"DigitalZoom", "246"}, {"Sharpness", "-10"}, {"FlashMode", "7"}, {"FlashFired", "1"},
                   {"ISOSetting", "9"}, {"SequenceNumber", "7"}}));
  // tags[0] is KodakModel. Its group names the Kodak maker note and the Camera category.
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"MakerNotes", "Kodak", "Camera"}));
  // tags[4] is KodakImageHeight, and its raw value is held as text, not as a number.
  EXPECT_EQ(tags[4].raw_value, Value::string("2128"));
  EXPECT_EQ(*tags[4].id.as_text(), "KodakImageHeight");

  // The same record written little-endian is told by its year.
  Pairs little = mwtest::pairs(mn::decode_kodak_binary(kodak_record(113, true)));
  // Little-endian, byte 107 becomes the high byte: 0xF6 << 24 = 4127195136. Index 19 is the only
  // pair that differs.
  EXPECT_EQ(little[19], (std::pair<std::string, std::string>{"DigitalZoom", "4127195136"}));
  // Patching that one value shows that every other field reads the same in either byte order.
  little[19].second = "246";
  EXPECT_EQ(little, mwtest::pairs(tags));

  // Zeroing the model bytes and ExposureTime shows that an empty model and a zero exposure are
  // left out, not printed.
  Bytes r = kodak_record(60);
  std::fill(r.begin(), r.begin() + 8, 0);
  std::fill(r.begin() + 32, r.begin() + 36, 0);
  const auto quiet = mwtest::names(mn::decode_kodak_binary(r));
  EXPECT_EQ(std::count(quiet.begin(), quiet.end(), "KodakModel"), 0);
  EXPECT_EQ(std::count(quiet.begin(), quiet.end(), "ExposureTime"), 0);
  // A year that is plausible neither way stays big-endian.
  r[16] = 0xFF, r[17] = 0x01;
  EXPECT_EQ(mwtest::print_of(mn::decode_kodak_binary(r), "YearCreated"), "65281");
}

// The rows show that the VER value is trimmed and cut at a NUL. Unknown keys such as ABC are
// skipped. QTY codes STND/STD map to Normal and FINE maps to Fine, while lowercase std passes
// through unchanged. A six-byte note yields nothing.
TEST(TextNotes, Jvc) {
  const struct {
    std::string note;
    Pairs tags;
  } cases[] = {
      {"VER:01", {}},
      {"VER:0100\0\0\0\0"s, {{"MakerNoteVersion", "0100"}}},
      {"VER:0100QTY:STND", {{"MakerNoteVersion", "0100"}, {"Quality", "Normal"}}},
      {"VER:0100QTY:FINE\0"s, {{"MakerNoteVersion", "0100"}, {"Quality", "Fine"}}},
      {"QTY:std", {{"Quality", "std"}}},
      {"QTY:STD  ", {{"Quality", "Normal"}}},
      {"ABC:xyzVER:0200", {{"MakerNoteVersion", "0200"}}},
      {"VER: 1 \0QTY:x"s, {{"MakerNoteVersion", "1"}}},  // after a NUL no key starts the scan
      {"VER:QTY:", {{"MakerNoteVersion", ""}}},  // 4 + 7 bytes would be needed for QTY
  };
  // SCOPED_TRACE tags each failure with the note text that produced it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const auto tags = mn::decode_jvc_text(bytes(c.note));
    EXPECT_EQ(mwtest::pairs(tags), c.tags);
    // Every tag must carry the JVC group, whatever its name.
    for (const Tag& t : tags) EXPECT_EQ(t.group, (metaweft::TagGroup{"MakerNotes", "JVC", "Camera"}));
  }
}

// The rows show that keys with a space or hyphen are dropped and non-ASCII letters are kept. Key
// and value are trimmed, and CRLF works like LF. Lines with an empty key, an empty value or no
// colon give nothing. Splitting happens at the first colon, and repeated keys are each kept.
TEST(TextNotes, Hdrp) {
  const struct {
    std::string note;
    Pairs tags;
  } cases[] = {
      {"HDRP\nExposure Time: 1/120\nExposureTime: 1/120\n", {{"ExposureTime", "1/120"}}},
      {"HDRP\r\n a_b1 : x \r\nGr\xC3\xB6\xC3\x9F" "e\xC2\xB2: 1\r\n", {{"a_b1", "x"}, {"Größe²", "1"}}},
      {"HDRP\nkey:\n: value\nno colon\nk: v: w\nk: again", {{"k", "v: w"}, {"k", "again"}}},
      {"HDRP: 3\nx-y: 1\n", {{"HDRP", "3"}}},
      {"HDRP\xFF\nName: caf\xE9", {{"Name", "caf\xC3\xA9"}}},  // not UTF-8: read as Latin-1
  };
  // SCOPED_TRACE tags each failure with the note text that produced it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const auto tags = mn::decode_google_hdrp(bytes(c.note));
    EXPECT_EQ(mwtest::pairs(tags), c.tags);
    // Every tag must carry the Google group, whatever its name.
    for (const Tag& t : tags) EXPECT_EQ(t.group, (metaweft::TagGroup{"MakerNotes", "Google", "Camera"}));
  }
}

namespace {

// Writes a JPEG carrying the maker note under the given Make to a temp file and returns its path.
fs::path jpeg_with_note(const std::string& name, const std::string& make, const Bytes& note) {
  const Bytes jpeg = mwtest::jpeg_with_maker_note(make, "", note, true);
  const fs::path p = mwtest::temp_dir("text_notes") / name;
  // The temporary stream is destroyed at the end of this statement, which closes and flushes the
  // file before the path is returned.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                            static_cast<std::streamsize>(jpeg.size()));
  return p;
}

}  // namespace

// Checks that the Make string sends each note to the matching decoder when a whole file goes
// through the dump. Dump keys are group and tag name joined by tabs.
TEST(TextNotes, ThroughTheDump) {
  auto d = mwtest::dump(jpeg_with_note("jvc.jpg", "JVC", bytes("VER:0100QTY:FINE\0\0\0\0"s)));
  EXPECT_EQ(d.value("MakerNotes\tJVC\tMakerNoteVersion"), "0100");
  EXPECT_EQ(d.value("MakerNotes\tJVC\tQuality"), "Fine");
  d = mwtest::dump(jpeg_with_note("hdrp.jpg", "Google", bytes("HDRP\nExposureTime: 1/120\nISO: 55\n")));
  EXPECT_EQ(d.value("MakerNotes\tGoogle\tExposureTime"), "1/120");
  EXPECT_EQ(d.value("MakerNotes\tGoogle\tISO"), "55");
  // The Kodak note sits behind the 8-byte "KDK INFO" header, so its record starts at offset 8 of
  // the note.
  d = mwtest::dump(jpeg_with_note("kodak.jpg", "EASTMAN KODAK COMPANY",
                                  cat({bytes("KDK INFO"), kodak_record(113)})));
  EXPECT_EQ(d.value("MakerNotes\tKodak\tKodakModel"), "ABC123");
  EXPECT_EQ(d.value("MakerNotes\tKodak\tSequenceNumber"), "7");
}

// Runs two real little-endian Kodak files through full extraction. The model strings keep their
// space padding to eight characters.
TEST(KodakNote, RealLittleEndianNotes) {
  const fs::path dir = "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/samples";
  const struct {
    const char* file;
    const char* model;
    const char* year;
    const char* month_day;
    const char* time;
    const char* fnumber;
  } cases[] = {
      {"2007-08-15-14-42-46-sep-2007-08-15-14-42-46a.jpg", "C663    ", "2007", "08:15", "14:42:46", "3.6"},
      {"2009-06-20-07-59-05-sep-2009-06-20-07-59-05a.jpg", "Z710    ", "2009", "06:20", "07:59:05", "3.5"},
  };
  // The test is skipped rather than failed when the sample files are absent.
  if (!fs::exists(dir / cases[0].file)) GTEST_SKIP() << "goexif samples not installed";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes b = mwtest::read_file(dir / c.file);
    metaweft::Metaweft mw;
    auto r = mw.extract_info_from_bytes(b, c.file);
    ASSERT_TRUE(r.ok());
    std::vector<Tag> kodak;
    // Only tags whose family1 is Kodak are kept, so the checks below cannot pick up same-named
    // EXIF tags.
    for (const Tag& t : *r)
      if (t.group.family1 == "Kodak") kodak.push_back(t);
    EXPECT_EQ(mwtest::print_of(kodak, "KodakModel"), c.model);
    EXPECT_EQ(mwtest::print_of(kodak, "YearCreated"), c.year);
    EXPECT_EQ(mwtest::print_of(kodak, "MonthDayCreated"), c.month_day);
    EXPECT_EQ(mwtest::print_of(kodak, "TimeCreated"), c.time);
    // The EXIF block keeps its own FNumber over the note's; the note's own reads so too.
    const std::string_view text(reinterpret_cast<const char*>(b.data()), b.size());
    const std::size_t at = text.find("KDK");
    ASSERT_NE(at, std::string_view::npos);
    // The record starts 8 bytes past "KDK", the same header length as in the dump test, and 200
    // bytes covers every known field.
    const auto record = std::span<const std::uint8_t>(b).subspan(at + 8, 200);
    EXPECT_EQ(mwtest::print_of(mn::decode_kodak_binary(record), "FNumber"), c.fnumber);
  }
  // Width and height are looked up among all extracted tags, not only the Kodak-filtered ones.
  const Bytes c663 = mwtest::read_file(dir / cases[0].file);
  metaweft::Metaweft mw;
  const auto tags = *mw.extract_info_from_bytes(c663, cases[0].file);
  EXPECT_EQ(mwtest::print_of(tags, "KodakImageWidth"), "2832");
  EXPECT_EQ(mwtest::print_of(tags, "KodakImageHeight"), "2128");
}
