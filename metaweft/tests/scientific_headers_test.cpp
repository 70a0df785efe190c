// DICOM, MRC (with the FEI extended header) and DPX: built headers for the edge cases, and files
// written by dcmtk, pydicom's test set, mrcfile and ImageMagick.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/dicom.hpp"
#include "formats/dicom_dictionary.hpp"
#include "formats/dpx.hpp"
#include "formats/mrc.hpp"
#include "formats/mrc_fei.hpp"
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

namespace {

using Reader = mw::Result<std::vector<mw::Tag>> (*)(std::span<const std::uint8_t>);

// Starts the read budget at the input's size before each read, then flattens the result into
// name/value pairs. A failed read becomes the single pair ("error", text), so success and failure
// compare with the same EXPECT_EQ.
Pairs run(Reader r, const Bytes& b) {
  mw::read_budget::start(b.size());
  auto tags = r(b);
  return tags.ok() ? mwtest::pairs(*tags) : Pairs{{"error", tags.error().text}};
}
std::string value_of(const Pairs& p, const std::string& name) {
  for (const auto& [n, v] : p)
    if (n == name) return v;
  return "<none>";
}
// Takes the pairs by value and drops every pair with that name, leaving the caller's list
// untouched. The DPX cases use it to compare the two byte orders apart from their ByteOrder line.
Pairs without(Pairs p, const std::string& name) {
  std::erase_if(p, [&](const auto& kv) { return kv.first == name; });
  return p;
}
// Writes the low 32 bits first and then the high 32 bits, which gives little-endian order. f64le
// feeds a double's bit pattern through it, and the big-endian case reverses those eight bytes.
Bytes le64(std::uint64_t v) { return cat({le32(std::uint32_t(v)), le32(std::uint32_t(v >> 32))}); }
Bytes f64le(double d) { return le64(std::bit_cast<std::uint64_t>(d)); }
// Writes v at off, first growing b with zeros when the write reaches past its end. For example, 4
// bytes at offset 297 turn a 300-byte buffer into a 301-byte one, which is why the FEI record
// builder guards its later writes by size.
void put(Bytes& b, std::size_t off, const Bytes& v) {
  if (b.size() < off + v.size()) b.resize(off + v.size(), 0);
  std::copy(v.begin(), v.end(), b.begin() + off);
}

// --- DICOM builders ---
// Explicit VR element, little- or big-endian.
Bytes ex(unsigned g, unsigned e, std::string_view vr, const Bytes& v, bool big = false) {
  // Group, element and length follow the chosen byte order, while the two VR letters are written
  // as they are in either order.
  const auto u16 = [&](unsigned x) { return big ? be16(x) : le16(x); };
  const auto u32 = [&](std::uint32_t x) { return big ? be32(x) : le32(x); };
  // The listed VRs take the long header (VR, two zero bytes, then a 32-bit length), which is 12
  // bytes before the value. Every other VR gets a 16-bit length and an 8-byte header, so ex(8,
  // 0x20, "DA", "") is 8 bytes. Values are not padded, which lets cases use odd lengths.
  const bool long_form = vr == "OB" || vr == "OW" || vr == "SQ" || vr == "UN" || vr == "UT" || vr == "OF";
  if (long_form) return cat({u16(g), u16(e), bytes(vr), {0, 0}, u32(std::uint32_t(v.size())), v});
  return cat({u16(g), u16(e), bytes(vr), u16(unsigned(v.size())), v});
}
Bytes ex(unsigned g, unsigned e, std::string_view vr, std::string_view text, bool big = false) {
  return ex(g, e, vr, bytes(text), big);
}
// Implicit VR (or item/delimiter) element, little-endian; length 0xFFFFFFFF for undefined.
Bytes im(unsigned g, unsigned e, const Bytes& v, std::uint32_t length) {
  return cat({le16(g), le16(e), le32(length), v});
}
Bytes im(unsigned g, unsigned e, const Bytes& v) { return im(g, e, v, std::uint32_t(v.size())); }
// Builds a 128-byte zero preamble, then the "DICM" marker, then the elements as given.
Bytes dicom(const Bytes& elements) { return cat({Bytes(128, 0), bytes("DICM"), elements}); }
Bytes meta(std::string_view syntax) {
  std::string uid(syntax);
  // Pads an odd UID with a NUL to even length. "1.2.840.10008.1.2.1" has 19 characters and becomes
  // 20, so the element is 8 + 20 = 28 bytes, which is the group length the big-endian case
  // expects.
  if (uid.size() % 2) uid.push_back('\0');
  return ex(2, 0x10, "UI", uid);
}

// --- MRC builder: a valid 1024-byte header (mode 2, 4 x 3 x 1) ---
Bytes mrc_header() {
  // 1024 bytes is the smallest size read_mrc accepts; 1023 bytes give "MRC file too small".
  Bytes h(1024, 0);
  // Writes sizes 4, 3 and 1 at offsets 0, 4 and 8, and mode 2 at offset 12. The field case reports
  // these as ImageWidth, ImageHeight, ImageDepth and "32-bit signed real".
  put(h, 0, le32(4));
  put(h, 4, le32(3));
  put(h, 8, le32(1));
  put(h, 12, le32(2));
  // Writes axis order 1, 2, 3 at offsets 64, 68 and 72. Changing any of them to 4 makes the read
  // fail with "Invalid MRC axis values".
  for (int i = 0; i < 3; ++i) put(h, 64 + 4 * i, le32(std::uint32_t(i + 1)));
  // Writes the signature at 208. The stamp at 212 reads back as "0x44 0x44 0x00 0x00", and a stamp
  // the reader rejects fails the whole read.
  put(h, 208, bytes("MAP "));
  put(h, 212, {0x44, 0x44, 0, 0});
  return h;
}
// An FEI1 extended header starting with `record`, whose first 4 bytes give the record size
// (by default the whole block's).
Bytes with_fei(Bytes h, Bytes record, std::uint32_t ext_size, std::uint32_t nz, std::uint32_t size = 0) {
  // A size of 0 means the record's own length, so a single-record block declares itself whole. A
  // smaller size lets the appended bytes hold several records, for example 768 for two records in
  // 1536 bytes.
  put(record, 0, le32(size ? size : std::uint32_t(record.size())));
  // Offset 8 is the third dimension (ImageDepth). The cases set it to the number of records they
  // expect, and a value above 1 brings the ExtractEmbedded warning.
  put(h, 8, le32(nz));
  // The extended-header size at 92 may differ from the bytes actually appended. This is how the
  // cases build a header that announces more than the file holds.
  put(h, 92, le32(ext_size));
  put(h, 104, bytes("FEI1"));
  // The record goes straight after the 1024-byte header.
  return cat({h, record});
}
// Collects names from the first pair named `first` (included) to the end. The result is empty when
// that name never appears, so comparing it against an expected list also checks that the name is
// present.
std::vector<std::string> names_after(const Pairs& p, const std::string& first) {
  std::vector<std::string> out;
  bool on = false;
  for (const auto& [n, v] : p) {
    if (n == first) on = true;
    if (on) out.push_back(n);
  }
  return out;
}

// --- DPX builder ---
Bytes dpx(bool big) {
  // 2080 bytes is the smallest DPX that read_dpx accepts (2079 gives "DPX file too small"). The
  // same size is also written as the file size at offset 16.
  Bytes h(2080, 0);
  // Multi-byte fields follow the chosen byte order; strings and single-byte codes are written the
  // same way for both orders.
  const auto u32 = [&](std::uint32_t x) { return big ? be32(x) : le32(x); };
  const auto u16 = [&](unsigned x) { return big ? be16(x) : le16(x); };
  // The magic selects the byte order: "SDPX" for big-endian and the reversed letters for
  // little-endian. The reader reports the result as ByteOrder.
  put(h, 0, bytes(big ? "SDPX" : "XPDS"));
  put(h, 8, bytes("V2.0"));
  put(h, 16, u32(2080));
  put(h, 20, u32(1));
  put(h, 36, bytes("frame.dpx"));
  // Writes a date with a zone suffix. The reader gives "2024:01:02 03:04:05", putting a space in
  // place of the third colon and dropping "+01".
  put(h, 136, bytes("2024:01:02:03:04:05+01"));
  // Pads the value with spaces on both sides; Creator comes back trimmed as "scanner".
  put(h, 160, bytes("  scanner  "));
  // Writes an all-ones encryption key, which is printed as "ffffffff".
  put(h, 660, u32(0xFFFFFFFF));
  // Writes Orientation 5, read back as "Rotate 90 CW", then one image element and a 2048 x 1556
  // size.
  put(h, 768, u16(5));
  put(h, 770, u16(1));
  put(h, 772, u32(2048));
  put(h, 776, u32(1556));
  // These are the code bytes at 800 to 803. The expected pairs read them as
  // ComponentsConfiguration, TransferCharacteristic, ColorimetricSpecification and BitDepth 10.
  put(h, 800, {50, 1, 14, 10});
  // The frame rate is a 32-bit float in file byte order, and 23.976 prints back unchanged.
  put(h, 1724, u32(std::bit_cast<std::uint32_t>(23.976f)));
  // TimeCode 0x01020304 is shown as the decimal 16909060 rather than as a time.
  put(h, 1920, u32(0x01020304));
  put(h, 2048, bytes("user"));
  return h;
}

}  // namespace

// ---------------------------------------------------------------- DICOM

TEST(DicomDictionary, TablesAndLookups) {
  // Counts dictionary entries per group; the expected map fixes the table at 208 entries spread
  // over seven groups.
  std::map<unsigned, int> per_group;
  for (const auto& d : mw::formats::dicom::dictionary()) ++per_group[d.group];
  EXPECT_EQ(per_group, (std::map<unsigned, int>{{0x0002, 10}, {0x0008, 55}, {0x0010, 25}, {0x0018, 63},
                                                 {0x0020, 26}, {0x0028, 28}, {0x7FE0, 1}}));
  EXPECT_EQ(mw::formats::dicom::uid_name_count(), 25u);
  struct Case {
    unsigned g, e;
    const char* name;
    const char* description;
  };
  for (const Case& c : {Case{0x0008, 0x0000, "IdentifyingGroupLength", "Identifying Group Length"},
                        Case{0x0010, 0x0000, "PatientGroupLength", "Patient Group Length"},
                        Case{0x0018, 0x0000, "AcquisitionGroupLength", "Acquisition Group Length"},
                        Case{0x0002, 0x0000, "FileMetaInfoGroupLength", "File Meta Info Group Length"},
                        Case{0x0002, 0x0001, "FileMetaInfoVersion", "File Meta Info Version"},
                        Case{0x0008, 0x103E, "SeriesDescription", "Series Description"},
                        Case{0x0010, 0x21B0, "AdditionalPatientHistory", "Additional Patient History"},
                        Case{0x7FE0, 0x0010, "PixelData", "Pixel Data"},
                        Case{0x0018, 0x0023, "MRAcquisitionType", "MR Acquisition Type"},
                        Case{0x0008, 0x0016, "SOPClassUID", "SOP Class UID"},
                        Case{0x0018, 0x0060, "KVP", "KVP"},
                        Case{0x0010, 0x1000, "OtherPatientIDs", "Other Patient IDs"},
                        Case{0x0018, 0x1318, "dBdt", "dBdt"}}) {
    const auto* entry = mw::formats::dicom::tag_entry(std::uint16_t(c.g), std::uint16_t(c.e));
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_STREQ(entry->name, c.name);
    EXPECT_STREQ(entry->description, c.description);
  }
  // The group lengths of 0020 and 0028, a private tag and (0040,0275) have no entry. The last one
  // matters in the sequence case, where a sequence under that tag yields no pair.
  for (auto [g, e] : {std::pair{0x0020, 0x0000}, {0x0028, 0x0000}, {0x0009, 0x0010}, {0x0040, 0x0275}})
    EXPECT_EQ(mw::formats::dicom::tag_entry(std::uint16_t(g), std::uint16_t(e)), nullptr);
  // uid_name returns an optional: a name for a UID in its table, and nullopt for any other UID.
  EXPECT_EQ(mw::formats::dicom::uid_name("1.2.840.10008.1.2.4.70"),
            "JPEG Lossless, Non-Hierarchical, First-Order Prediction (Process 14-1)");
  EXPECT_EQ(mw::formats::dicom::uid_name("1.2.840.10008.5.1.4.1.1.1"), std::nullopt);
}

// The VRs implicit data sets are read with match dcmtk's data dictionary ("xs" = US or SS
// is read as US; group lengths are UL).
TEST(DicomDictionary, ValueRepresentationsMatchDcmtk) {
  fs::path dic;
  // Looks under /usr/share for a libdcmtk* directory holding dicom.dic. The last match found wins,
  // and the test is skipped when there is none.
  if (fs::exists("/usr/share"))
    for (const auto& d : fs::directory_iterator("/usr/share"))
      if (d.path().filename().string().rfind("libdcmtk", 0) == 0 && fs::exists(d.path() / "dicom.dic"))
        dic = d.path() / "dicom.dic";
  if (dic.empty()) GTEST_SKIP() << "dcmtk's dicom.dic is not installed";
  std::map<std::string, std::string> vr_of;
  std::ifstream in(dic);
  for (std::string line; std::getline(in, line);) {
    // Skips blank and comment lines, then reads the first two whitespace-separated fields: the
    // "(gggg,eeee)" key and dcmtk's VR.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string key, vr;
    f >> key >> vr;
    vr_of[key] = vr;
  }
  for (const auto& d : mw::formats::dicom::dictionary()) {
    char key[16];
    // Builds the key in dcmtk's own form, four uppercase hex digits per half, so the map lookup
    // matches.
    std::snprintf(key, sizeof key, "(%04X,%04X)", d.group, d.element);
    // A group-length element that dcmtk's file lacks is expected as UL. Any other missing key
    // makes vr_of insert and return an empty string, so that entry's check fails. A "px" entry is
    // expected as OB.
    std::string want = d.element == 0 && !vr_of.count(key) ? "UL" : vr_of[key];
    if (want == "xs") want = "US";
    if (want == "px") want = "OB";
    EXPECT_EQ(d.vr, want) << key << " " << d.name;
  }
}

TEST(Dicom, SizesAndExplicitLittleEndianValues) {
  // Fewer than four marker bytes after the preamble is an error. Exactly "DICM" with nothing after
  // it, or with 7 bytes (too few for an element header), gives no pairs and no error.
  EXPECT_EQ(run(mw::formats::dicom::read_dicom, cat({Bytes(128, 0), bytes("DIC")})),
            (Pairs{{"error", "not a DICOM file"}}));
  EXPECT_EQ(run(mw::formats::dicom::read_dicom, cat({Bytes(128, 0), bytes("DICM")})), Pairs{});
  EXPECT_EQ(run(mw::formats::dicom::read_dicom, cat({Bytes(128, 0), bytes("DICM"), Bytes(7, 0)})), Pairs{});

  // Each element probes one printing rule. Trailing NULs and spaces are stripped from UIs, and
  // only UIDs in the table get a name. An 8-digit DA and a TM with seconds are reformatted, while
  // other forms stay as written and non-ASCII bytes are left alone. The private (0009,0010) has no
  // dictionary entry and yields nothing.
  const Bytes file = dicom(cat({
      meta("1.2.840.10008.1.2.1"),
      ex(8, 0x16, "UI", std::string_view("1.2.840.10008.5.1.4.1.1.7\0", 26)),
      ex(8, 0x18, "UI", "1.2.840.10008.5.1.4.1.1.1 "),
      ex(8, 0x20, "DA", std::string_view("20240305 \0", 10)),
      ex(8, 0x21, "DA", "2024-03-05"),
      ex(8, 0x30, "TM", "1011"),
      ex(8, 0x31, "TM", "10111x"),
      ex(8, 0x32, "TM", "101112.25 "),
      ex(8, 0x33, "TM", "10\xc3\xa9" "112"),
      ex(9, 0x10, "LO", "private"),
      ex(0x10, 0x10, "PN", "  Doe^Jane \0"),
      ex(0x10, 0x1010, "AS", "a\\b"),
      ex(0x18, 0x1310, "US", Bytes{1, 0, 2, 0, 3}),
      ex(0x28, 0x10, "US", Bytes{7}),
      ex(0x28, 0x103, "US", le16(2)),
      ex(0x28, 0x106, "SS", le16(0xFFFE)),
      ex(0x28, 0x107, "SL", le32(0xFFFFFFFF)),
      ex(0x28, 0x1052, "FL", le32(std::bit_cast<std::uint32_t>(1.5f))),
      ex(0x28, 0x1053, "FD", f64le(0.1)),
      ex(0x28, 0x1101, "UL", le32(70000)),
      ex(0x28, 0x1102, "OB", Bytes(6, 1)),
      ex(0x20, 0x4000, "LT", std::string(1024, 'x')),
      ex(0x20, 0x4000, "UT", std::string(1025, 'x')),
      ex(0x7FE0, 0x10, "OW", Bytes(8, 0)),
  }));
  // A US with 5 bytes gives "1 2": only whole 16-bit values are kept and the odd byte is dropped,
  // while Rows with one byte is empty. SS and SL are signed, so 0xFFFE is -2. The 1024-character
  // LT prints whole, but the 1025-byte UT shows a binary placeholder, and both ImageComments
  // appear in file order.
  const Pairs want = {{"TransferSyntaxUID", "Explicit VR Little Endian"},
                      {"SOPClassUID", "Secondary Capture Image Storage"},
                      {"SOPInstanceUID", "1.2.840.10008.5.1.4.1.1.1"},
                      {"StudyDate", "2024:03:05"},
                      {"SeriesDate", "2024-03-05"},
                      {"StudyTime", "1011"},
                      {"SeriesTime", "10111x"},
                      {"AcquisitionTime", "10:11:12.25"},
                      {"ContentTime", "10\xc3\xa9" "112"},
                      {"PatientName", "Doe^Jane"},
                      {"PatientAge", "a\\b"},
                      {"AcquisitionMatrix", "1 2"},
                      {"Rows", ""},
                      {"PixelRepresentation", "2"},
                      {"SmallestImagePixelValue", "-2"},
                      {"LargestImagePixelValue", "-1"},
                      {"RescaleIntercept", "1.5"},
                      {"RescaleSlope", "0.1"},
                      {"RedPaletteColorLookupTableDescriptor", "70000"},
                      {"GreenPaletteColorLookupTableDescriptor", "(Binary data 6 bytes, use -b option to extract)"},
                      {"ImageComments", std::string(1024, 'x')},
                      {"ImageComments", "(Binary data 1025 bytes, use -b option to extract)"},
                      {"PixelData", "(Binary data 8 bytes, use -b option to extract)"}};
  // PixelRepresentation 2 stays a bare number here, whereas the implicit case shows 1 named
  // "Signed", so only known codes get names.
  EXPECT_EQ(run(mw::formats::dicom::read_dicom, file), want);
}

// The Part printed implicit values as raw characters; the dictionary's VR reads them instead.
TEST(Dicom, ImplicitSyntaxReadsWithDictionaryVrsSoRowsPrints2) {
  // Group length 38 covers the 26-byte syntax element (an 18-byte padded UID) plus the 12-byte SH,
  // and the meta group is explicit although the data set is implicit. Implicit elements carry no
  // VR, so the reader takes it from the dictionary. Rows as US gives "2", PixelRepresentation 1
  // gives "Signed", and RescaleSlope's four bytes print as characters.
  const Bytes file = dicom(cat({ex(2, 0, "UL", le32(38)), meta("1.2.840.10008.1.2"), ex(2, 0x13, "SH", "ABCD"),
                                im(8, 0x20, bytes("20240305")), im(0x28, 0x10, le16(2)),
                                im(0x28, 0x103, le16(1)), im(0x28, 0x1053, Bytes{1, 2, 3, 4})}));
  EXPECT_EQ(run(mw::formats::dicom::read_dicom, file),
            (Pairs{{"FileMetaInfoGroupLength", "38"}, {"TransferSyntaxUID", "Implicit VR Little Endian"},
                   {"ImplementationVersionName", "ABCD"}, {"StudyDate", "2024:03:05"}, {"Rows", "2"},
                   {"PixelRepresentation", "Signed"}, {"RescaleSlope", "\x01\x02\x03\x04"}}));
}

TEST(Dicom, ExplicitBigEndianAndTheMetaGroupEnd) {
  const Bytes file = dicom(cat({meta("1.2.840.10008.1.2.2"), ex(0x28, 0x10, "US", be16(513), true),
                                ex(0x28, 0x1101, "UL", be32(70000), true), ex(0x28, 0x106, "SS", be16(0xFFFF), true),
                                ex(0x28, 0x107, "SL", be32(0xFFFFFFFE), true),
                                ex(0x28, 0x1052, "FL", be32(std::bit_cast<std::uint32_t>(2.5f)), true),
                                ex(0x28, 0x1053, "FD", [] { Bytes b = f64le(-0.25); std::reverse(b.begin(), b.end()); return b; }(), true),
                                ex(0x20, 0x4000, "UT", std::string(4, 'y'), true)}));
  // The meta group stays explicit little-endian and everything after it is big-endian. Here 513 is
  // 0x0201, SS 0xFFFF is -1 and SL 0xFFFFFFFE is -2. The FD is built by reversing the
  // little-endian bytes of -0.25.
  EXPECT_EQ(run(mw::formats::dicom::read_dicom, file),
            (Pairs{{"TransferSyntaxUID", "Explicit VR Big Endian"}, {"Rows", "513"},
                   {"RedPaletteColorLookupTableDescriptor", "70000"}, {"SmallestImagePixelValue", "-1"},
                   {"LargestImagePixelValue", "-2"}, {"RescaleIntercept", "2.5"}, {"RescaleSlope", "-0.25"},
                   {"ImageComments", "yyyy"}}));

  // (0002,0000) says the group ends after the syntax: the next group-0002 element is read
  // big-endian already.
  const Bytes syntax = meta("1.2.840.10008.1.2.2");
  // Group length 28 is the 8-byte header plus the 20-byte padded UID, so the group ends right
  // after the syntax element. The following (0002,0013) is written big-endian and still reads as
  // "AB". This shows the switch happens at the declared group end, not at the first tag outside
  // group 0002.
  const Bytes early = dicom(cat({ex(2, 0, "UL", le32(std::uint32_t(syntax.size()))), syntax,
                                 ex(2, 0x13, "SH", "AB", true), ex(0x28, 0x10, "US", be16(3), true)}));
  EXPECT_EQ(run(mw::formats::dicom::read_dicom, early),
            (Pairs{{"FileMetaInfoGroupLength", "28"}, {"TransferSyntaxUID", "Explicit VR Big Endian"},
                   {"ImplementationVersionName", "AB"}, {"Rows", "3"}}));
}

TEST(Dicom, SequencesItemsAndTruncation) {
  // Builds a defined-length item. Placed inside the undefined-length sequence below, its "hidden"
  // element yields nothing.
  const Bytes item_defined = im(0xFFFE, 0xE000, ex(0x10, 0x20, "LO", "hidden"));
  // A defined-length sequence is skipped whole. The undefined-length (0008,1115) is entered, so
  // the "inside" element of its undefined-length item is read, while the defined-length item after
  // it is passed over. Encapsulated pixel data (empty offset-table item, one 4-byte fragment) is
  // skipped to its delimiter, after which PatientSex reads normally.
  const Bytes file = dicom(cat({
      meta("1.2.840.10008.1.2.1"),
      ex(0x40, 0x275, "SQ", ex(0x10, 0x20, "LO", "skipped")),  // defined length: unread
      cat({le16(0x08), le16(0x1115), bytes("SQ"), {0, 0}, le32(0xFFFFFFFF)}),
      im(0xFFFE, 0xE000, {}, 0xFFFFFFFF),
      ex(0x10, 0x20, "LO", "inside"),
      im(0xFFFE, 0xE00D, {}),
      item_defined,
      im(0xFFFE, 0xE0DD, {}),
      cat({le16(0x7FE0), le16(0x10), bytes("OB"), {0, 0}, le32(0xFFFFFFFF)}),
      im(0xFFFE, 0xE000, {}),
      im(0xFFFE, 0xE000, Bytes{1, 2, 3, 4}),
      im(0xFFFE, 0xE0DD, {}),
      ex(0x10, 0x40, "CS", "F"),
  }));
  // Neither sequence, nor the pixel data element, appears among the pairs.
  const Pairs want = {{"TransferSyntaxUID", "Explicit VR Little Endian"}, {"PatientID", "inside"},
                      {"PatientSex", "F"}};
  EXPECT_EQ(run(mw::formats::dicom::read_dicom, file), want);
  // A last element one byte past the end stops the walk.
  Bytes cut = cat({file, ex(0x10, 0x30, "DA", "20000101")});
  cut.pop_back();
  EXPECT_EQ(run(mw::formats::dicom::read_dicom, cut), want);
}

TEST(Dicom, ManyElementsStopAtTheBudget) {
  Bytes elements;
  // Each empty-date element is 8 bytes, so 500000 of them make 4,000,000 bytes of elements.
  const Bytes empty_date = ex(8, 0x20, "DA", "");
  for (int i = 0; i < 500000; ++i) elements.insert(elements.end(), empty_date.begin(), empty_date.end());
  const Pairs p = run(mw::formats::dicom::read_dicom, dicom(elements));
  // Every element read yields a pair. More than 1000 pairs shows the walk ran on; fewer than
  // 500000 shows the budget started by run cut it short.
  EXPECT_GT(p.size(), 1000u);
  EXPECT_LT(p.size(), 500000u);
}

// ---------------------------------------------------------------- MRC

TEST(Mrc, HeaderChecksAndFields) {
  const auto read = [](const Bytes& b) { return run(mw::formats::mrc::read_mrc, b); };
  EXPECT_EQ(read(Bytes(1023, 0)), (Pairs{{"error", "MRC file too small"}}));
  Bytes bad = mrc_header();
  // Sets the axis order to 1, 4, 3.
  put(bad, 68, le32(4));
  EXPECT_EQ(read(bad), (Pairs{{"error", "Invalid MRC axis values"}}));
  bad = mrc_header();
  // Writes only three bytes, leaving "MAQ " and so a missing signature.
  put(bad, 208, bytes("MAQ"));
  EXPECT_EQ(read(bad), (Pairs{{"error", "Missing MRC MAP signature"}}));
  bad = mrc_header();
  // Stamp 0x44 0x41 is accepted and shown byte by byte, while 0x44 0x11 is rejected.
  put(bad, 212, {0x44, 0x41});
  EXPECT_EQ(value_of(read(bad), "MachineStamp"), "0x44 0x41 0x00 0x00");
  put(bad, 212, {0x44, 0x11});
  EXPECT_EQ(read(bad), (Pairs{{"error", "Invalid MRC machine stamp"}}));
  // A big-endian file: the stamp passes, but its numbers are read little-endian.
  bad = mrc_header();
  // Writes the axes big-endian. be32(1) read little-endian is 0x01000000, outside the allowed
  // values, so the accepted stamp 0x11 0x11 still ends in the axis error.
  for (int i = 0; i < 3; ++i) put(bad, 64 + 4 * i, be32(std::uint32_t(i + 1)));
  put(bad, 212, {0x11, 0x11});
  EXPECT_EQ(read(bad), (Pairs{{"error", "Invalid MRC axis values"}}));

  Bytes h = mrc_header();
  // Writes the start point -32 -32 0 at 16 and the grid 4 3 1 at 28.
  put(h, 16, cat({le32(std::uint32_t(-32)), le32(std::uint32_t(-32)), le32(0)}));
  put(h, 28, cat({le32(4), le32(3), le32(1)}));
  // Cell width 1.1f prints as 1.10000002384186 because the float is widened to double. The cell
  // height, left at 0, prints "0".
  put(h, 40, le32(std::bit_cast<std::uint32_t>(1.1f)));
  // NaN and infinity print exactly as Value::f64 displays them, as checked below.
  put(h, 76, le32(std::bit_cast<std::uint32_t>(NAN)));
  put(h, 80, le32(std::bit_cast<std::uint32_t>(INFINITY)));
  put(h, 196, le32(std::bit_cast<std::uint32_t>(-2.5f)));
  // "MAPX" still passes the signature check, unlike "MAQ ".
  put(h, 208, bytes("MAPX"));
  // Declares three labels. Label 0 at 224 loses its trailing spaces, label 1 stays empty and is
  // left out, and label 2 sits at 384 = 224 + 2 * 80.
  put(h, 220, le32(3));
  put(h, 224, bytes("first   "));
  put(h, 384, bytes("abc"));
  const Pairs p = read(h);
  // Expects 28 pairs: the eight checked at the head and the twenty named from CellDepth on.
  EXPECT_EQ(p.size(), 28u);
  const Pairs want_head = {{"ImageWidth", "4"}, {"ImageHeight", "3"}, {"ImageDepth", "1"},
                           {"ImageMode", "32-bit signed real"}, {"StartPoint", "-32 -32 0"}, {"GridSize", "4 3 1"},
                           {"CellWidth", "1.10000002384186"}, {"CellHeight", "0"}};
  EXPECT_EQ(Pairs(p.begin(), p.begin() + 8), want_head);
  EXPECT_EQ(names_after(p, "CellDepth"),
            (std::vector<std::string>{"CellDepth", "CellAlpha", "CellBeta", "CellGamma", "ImageWidthAxis",
                                      "ImageHeightAxis", "ImageDepthAxis", "DensityMin", "DensityMax", "DensityMean",
                                      "SpaceGroupNumber", "ExtendedHeaderSize", "ExtendedHeaderType", "MRCVersion",
                                      "Origin", "MachineStamp", "RMSDeviation", "NumberOfLabels", "Label0", "Label2"}));
  EXPECT_EQ(value_of(p, "ImageDepthAxis"), "Z");
  EXPECT_EQ(value_of(p, "DensityMin"), mw::Value::f64(NAN).to_display_string());
  EXPECT_EQ(value_of(p, "DensityMax"), mw::Value::f64(INFINITY).to_display_string());
  EXPECT_EQ(value_of(p, "Origin"), "-2.5 0 0");
  EXPECT_EQ(value_of(p, "Label0"), "first");
  EXPECT_EQ(value_of(p, "Label2"), "abc");

  // Modes outside the table (5 and 12) give "Unknown". The loop leaves mode 6 in h.
  for (auto [mode, name] : {std::pair{5u, "Unknown"}, {12u, "Unknown"}, {6u, "16-bit unsigned integer"}}) {
    put(h, 12, le32(mode));
    EXPECT_EQ(value_of(read(h), "ImageMode"), name);
  }
  // Declares 25 labels, but only ten 80-byte slots are read, so Label9 is the last and keeps all
  // 80 bytes. The count is 28 - 2 old labels + 10 = 36 pairs.
  put(h, 220, le32(25));
  for (int i = 0; i < 10; ++i) put(h, 224 + 80 * i, Bytes(80, 'a' + i));
  const Pairs all = read(h);
  EXPECT_EQ(value_of(all, "Label9"), std::string(80, 'j'));
  EXPECT_EQ(all.size(), 36u);
  // FEI with no extended header size: nothing more.
  put(h, 104, bytes("FEI"));
  EXPECT_EQ(value_of(read(h), "ExtendedHeaderType"), "FEI");
  // "FEI1" with the extended-header size still 0 adds no pairs, leaving 36 as before.
  put(h, 104, bytes("FEI1"));
  EXPECT_EQ(read(h).size(), 36u);
}

TEST(MrcFei, TableAndDates) {
  std::map<int, int> per_mask;
  for (const auto& f : mw::formats::mrc::fei_fields()) ++per_mask[f.mask];
  // Expects 98 FEI fields, grouped by the bitmask each belongs to; mask 0 holds six.
  EXPECT_EQ(per_mask, (std::map<int, int>{{0, 6}, {1, 26}, {2, 28}, {3, 21}, {4, 17}}));
  namespace m = mw::formats::mrc;
  // 45000.5 gives noon, so the fraction is the time of day. 25568 gives no date, while
  // 25568.9999999 gives the first second of 1970.
  EXPECT_EQ(m::days_to_datetime(45000.5), "2023:03:15 12:00:00");
  EXPECT_EQ(m::days_to_datetime(25568), "");
  EXPECT_EQ(m::days_to_datetime(25568.9999999), "1970:01:01 00:00:00");
  // Not finite, or past the signed 64-bit seconds: no date rather than an undefined conversion.
  EXPECT_EQ(m::days_to_datetime(NAN), "");
  EXPECT_EQ(m::days_to_datetime(1e300), "");
  // Whole seconds print without a fraction, others with six digits, and both end in Z. Negative
  // Unix seconds give no date.
  EXPECT_EQ(m::usecs_to_datetime(1000000), "1970:01:01 00:00:01Z");
  EXPECT_EQ(m::usecs_to_datetime(1500000), "1970:01:01 00:00:01.500000Z");
  EXPECT_EQ(m::unix_to_exif_datetime(-1), "");
}

TEST(MrcFei, RecordsAndWarnings) {
  const auto read = [](const Bytes& b) { return run(mw::formats::mrc::read_mrc, b); };
  const auto record = [](std::size_t size, std::uint32_t m1, std::uint32_t m2 = 0, std::uint32_t m3 = 0,
                         std::uint32_t m4 = 0) {
    // Puts Version 7 at 4 and Bitmask1 at 8. Bitmask2, 3 and 4 go at 297, 490 and 748 only when
    // the record holds all four bytes, since put would otherwise lengthen it.
    Bytes r(size, 0);
    put(r, 4, le32(7));
    put(r, 8, le32(m1));
    if (size >= 301) put(r, 297, le32(m2));
    if (size >= 494) put(r, 490, le32(m3));
    if (size >= 752) put(r, 748, le32(m4));
    return r;
  };
  const auto warning = [&](const Bytes& b) { return value_of(read(b), "Warning"); };
  // Size 1000 announced, 476 bytes present.
  EXPECT_EQ(warning(with_fei(mrc_header(), Bytes(476, 0), 1000, 1)), "Error reading extended header");
  Bytes zero = with_fei(mrc_header(), Bytes(8, 0), 8, 1);
  // Overwrites the record size with 0. No FEI pairs follow, leaving the 26 of the plain header.
  put(zero, 1024, le32(0));
  EXPECT_EQ(read(zero).size(), 26u);
  // A 16-byte record in an 8-byte extended header also yields nothing beyond those 26 pairs.
  EXPECT_EQ(read(with_fei(mrc_header(), Bytes(16, 0), 8, 1)).size(), 26u);  // record larger than the header
  // Three frames of 768 bytes need 2304 bytes, but only 2000 are declared, which gives "Corrupted
  // extended header".
  EXPECT_EQ(warning(with_fei(mrc_header(), cat({record(768, 0), Bytes(1232, 0)}), 2000, 3, 768)),
            "Corrupted extended header");
  // Two 768-byte records fill 1536 bytes. The first is read, and the final pair points to
  // ExtractEmbedded for the rest.
  const Pairs two = read(with_fei(mrc_header(), cat({record(768, 0), Bytes(768, 0)}), 1536, 2, 768));
  EXPECT_EQ(two.back(), (std::pair<std::string, std::string>{
                            "Warning", "[minor] Use the ExtractEmbedded option to read metadata for all frames"}));
  // A full 768-byte record with all masks zero still lists every bitmask it holds.
  EXPECT_EQ(names_after(read(with_fei(mrc_header(), record(768, 0), 768, 1)), "MetadataSize"),
            (std::vector<std::string>{"MetadataSize", "MetadataVersion", "Bitmask1", "Bitmask2", "Bitmask3", "Bitmask4"}));

  const auto fields = [&](const Bytes& rec) { return names_after(read(with_fei(mrc_header(), rec, std::uint32_t(rec.size()), 1)), "Bitmask1"); };
  // 300 bytes end before Bitmask2's four bytes at 297, so only Bitmask1 is listed. Likewise 493
  // bytes stop short of Bitmask3 and 751 of Bitmask4.
  EXPECT_EQ(fields(record(300, 0)), std::vector<std::string>{"Bitmask1"});
  // Bit 0x2 of Bitmask2 adds SpotIndex.
  EXPECT_EQ(fields(record(493, 0, 0x2)), (std::vector<std::string>{"Bitmask1", "Bitmask2", "SpotIndex"}));
  EXPECT_EQ(fields(record(751, 0, 0, 0)), (std::vector<std::string>{"Bitmask1", "Bitmask2", "Bitmask3"}));
  // Bits 16 to 21 announce nothing; a flag outside the record is left out, EFTEMOn is not.
  EXPECT_EQ(fields(record(200, 0x403F0000u | 0x80000000u)),
            (std::vector<std::string>{"Bitmask1", "EFTEMOn", "Magnification"}));
  // Bit 0x40 of Bitmask2 in a 353-byte record adds no name.
  EXPECT_EQ(fields(record(353, 0, 0x40)), (std::vector<std::string>{"Bitmask1", "Bitmask2"}));

  // Sets Bitmask1 to 0x82000001 and Bitmask4 to 0x4840; each bit pairs with a field written below.
  Bytes rec = record(900, 0x80000001u | 0x02000000u, 0, 0, 0x00000840u | 0x4000u);
  put(rec, 12, f64le(45000.5));
  put(rec, 244, le32(2));
  put(rec, 289, f64le(1.1));
  // 2 * 2^32 + 1500000 = 8591434592 microseconds, or 8591.434592 s, which prints as
  // 02:23:11.434592Z.
  put(rec, 796, le64(0x100000000ull * 2 + 1500000));
  put(rec, 844, f64le(3));
  put(rec, 860, le64(1000000));
  const Pairs p = read(with_fei(mrc_header(), rec, 900, 1));
  // Skips the 26 header pairs and drops MetadataSize. Each mask's fields follow that mask and come
  // before the next mask.
  EXPECT_EQ(without(Pairs(p.begin() + 26, p.end()), "MetadataSize"),
            (Pairs{{"MetadataVersion", "7"}, {"Bitmask1", "0x82000001"}, {"TimeStamp", "2023:03:15 12:00:00"},
                   {"InstrumentMode", "STEM"}, {"Magnification", "1.1"}, {"Bitmask2", "0x00000000"},
                   {"Bitmask3", "0x00000000"}, {"Bitmask4", "0x00004840"},
                   {"AcquisitionTimeStamp", "1970:01:01 02:23:11.434592Z"}, {"TitlSpeed", "3"},
                   {"CFEGFlashTimeStamp", "1970:01:01 00:00:01Z"}}));
  // The raw value of a microsecond count keeps its low 32 bits only.
  mw::read_budget::start(0);
  // Calls read_mrc directly so the Tag's raw_value can be checked, which the pairs returned by run
  // do not carry.
  auto tags = mw::formats::mrc::read_mrc(with_fei(mrc_header(), rec, 900, 1));
  ASSERT_TRUE(tags.ok());
  for (const auto& t : *tags)
    if (t.name == "AcquisitionTimeStamp") EXPECT_EQ(t.raw_value, mw::Value::u32(1500000));
  // A 290-byte record ends before the eight bytes at 289, yet Magnification is still listed and
  // reads "0".
  EXPECT_EQ(fields(cat({record(290, 0x80000000u)})), (std::vector<std::string>{"Bitmask1", "Magnification"}));
  EXPECT_EQ(value_of(read(with_fei(mrc_header(), record(290, 0x80000000u), 290, 1)), "Magnification"), "0");
}

// ---------------------------------------------------------------- DPX

// The Part turned "2024:01:02:03:04:05" into "2024 01 02 03:04:05"; only the third ":" parts
// date from time here.
TEST(Dpx, BothByteOrdersAndCreateDateInEngineForm) {
  const Pairs big = run(mw::formats::dpx::read_dpx, dpx(true));
  // The little-endian build carries the same values as the big-endian one.
  const Pairs little = run(mw::formats::dpx::read_dpx, dpx(false));
  // SourceFileName, SourceCreateDate, FrameID and SlateInformation are reported empty when their
  // bytes are zero. An all-zero Creator, by contrast, is left out entirely in the next case.
  const Pairs want = {{"ByteOrder", "Big-endian"},
                      {"HeaderVersion", "V2.0"},
                      {"DPXFileSize", "2080"},
                      {"DittoKey", "New"},
                      {"ImageFileName", "frame.dpx"},
                      {"CreateDate", "2024:01:02 03:04:05"},
                      {"Creator", "scanner"},
                      {"EncryptionKey", "ffffffff"},
                      {"Orientation", "Rotate 90 CW"},
                      {"ImageElements", "1"},
                      {"ImageWidth", "2048"},
                      {"ImageHeight", "1556"},
                      {"DataSign", "Unsigned"},
                      {"ComponentsConfiguration", "R, G, B"},
                      {"TransferCharacteristic", "Printing density"},
                      {"ColorimetricSpecification", "ITU-R 2020"},
                      {"BitDepth", "10"},
                      {"SourceFileName", ""},
                      {"SourceCreateDate", ""},
                      {"OriginalFrameRate", "23.976"},
                      {"FrameID", ""},
                      {"SlateInformation", ""},
                      {"TimeCode", "16909060"},
                      {"UserID", "user"}};
  EXPECT_EQ(big, want);
  EXPECT_EQ(without(little, "ByteOrder"), without(want, "ByteOrder"));
  EXPECT_EQ(value_of(little, "ByteOrder"), "Little-endian");
}

TEST(Dpx, CodesRatesAndSizes) {
  // Patches one field of the big-endian build and reads the result.
  const auto with = [](std::size_t off, const Bytes& v) {
    Bytes b = dpx(true);
    put(b, off, v);
    return run(mw::formats::dpx::read_dpx, b);
  };
  // Codes outside the tables give "Unknown", while 156 at 800 has a name.
  EXPECT_EQ(value_of(with(800, {5}), "ComponentsConfiguration"), "Unknown");
  EXPECT_EQ(value_of(with(800, {156}), "ComponentsConfiguration"), "User-defined 8 component element");
  EXPECT_EQ(value_of(with(802, {2}), "ColorimetricSpecification"), "Unknown");
  EXPECT_EQ(value_of(with(802, {19}), "ColorimetricSpecification"), "Unknown");
  EXPECT_EQ(value_of(with(801, {23}), "TransferCharacteristic"), "Unknown");
  EXPECT_EQ(value_of(with(768, be16(8)), "Orientation"), "Unknown");
  // A whole-number rate prints without a fraction. The all-ones pattern, a NaN, gives no
  // OriginalFrameRate at all.
  EXPECT_EQ(value_of(with(1724, be32(std::bit_cast<std::uint32_t>(24.0f))), "OriginalFrameRate"), "24");
  EXPECT_EQ(value_of(with(1724, be32(0xFFFFFFFF)), "OriginalFrameRate"), "<none>");
  // Integral but past 32 bits, or negative: the float's own text.
  EXPECT_EQ(value_of(with(1724, be32(std::bit_cast<std::uint32_t>(1e10f))), "OriginalFrameRate"), "10000000000");
  EXPECT_EQ(value_of(with(1724, be32(std::bit_cast<std::uint32_t>(-2.0f))), "OriginalFrameRate"), "-2");
  EXPECT_EQ(value_of(with(160, Bytes(100, 0)), "Creator"), "<none>");
  // ImageMagick writes ISO 8601; a cut never splits a character.
  EXPECT_EQ(value_of(with(136, bytes("2024-03-05T10:11:12+00:00")), "CreateDate"), "2024-03-05T10:11:12");
  // A 19-byte cut would end inside the two-byte é, so it backs off to 18 bytes.
  EXPECT_EQ(value_of(with(136, bytes("2024:01:02:03:04:0\xc3\xa9xx")), "CreateDate"), "2024:01:02 03:04:0");
  EXPECT_EQ(run(mw::formats::dpx::read_dpx, Bytes(2079, 0)), (Pairs{{"error", "DPX file too small"}}));
  Bytes bad = dpx(true);
  put(bad, 0, bytes("SDPY"));
  EXPECT_EQ(run(mw::formats::dpx::read_dpx, bad), (Pairs{{"error", "not a DPX file"}}));
}

// ---------------------------------------------------------------- real files

class ScientificTools : public ::testing::Test {
 protected:
  void SetUp() override { dir = mwtest::temp_dir("scientific"); }
  // Removes the directory together with everything the tools wrote into it.
  void TearDown() override { fs::remove_all(dir); }
  // Runs the command through the shell inside the temp directory and returns whether it succeeded.
  bool make(const std::string& cmd) { return mwtest::run("cd '" + dir.string() + "' && " + cmd); }
  // Name and value of the lines of one family-0 group that metaweft-dump prints.
  Pairs dumped(const std::string& name, const std::string& group) {
    const mwtest::Dump d = mwtest::dump(dir / name);
    EXPECT_EQ(d.status, 0) << name;
    Pairs out;
    std::istringstream in(d.out);
    // The kept lines begin with the group name twice, tab-separated. The name ends at the next tab
    // and the value is the rest of the line.
    const std::string prefix = group + "\t" + group + "\t";
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(prefix, 0) != 0) continue;
      const auto tab = line.find('\t', prefix.size());
      out.emplace_back(line.substr(prefix.size(), tab - prefix.size()), line.substr(tab + 1));
    }
    return out;
  }
  fs::path dir;
};

TEST_F(ScientificTools, DcmtkSyntaxesGiveTheSameValues) {
  // Skipped unless dump2dcm is on the PATH.
  if (!mwtest::run("command -v dump2dcm")) GTEST_SKIP() << "dcmtk is not installed";
  std::ofstream(dir / "sc.txt") << "(0008,0016) UI =SecondaryCaptureImageStorage\n"
                                   "(0008,0018) UI [1.2.826.0.1.3680043.2.1125.1.1]\n"
                                   "(0008,0020) DA [20240305]\n"
                                   "(0008,0030) TM [101112.5]\n"
                                   "(0010,0010) PN [Doe^Jane]\n"
                                   "(0010,1030) DS [62.5]\n"
                                   "(0028,0010) US 2\n"
                                   "(0028,0100) US 8\n"
                                   "(0028,0103) US 0\n"
                                   "(7fe0,0010) OB 01\\02\\03\\04\n";
  // Writes one explicit little-endian file, then converts the same data set to explicit big-endian
  // (+tb) and implicit little-endian (+ti).
  ASSERT_TRUE(make("dump2dcm +te sc.txt e.dcm && dcmconv +tb e.dcm b.dcm && dcmconv +ti e.dcm i.dcm"));
  // Drops the meta group, which differs between the three syntaxes, and keeps everything from
  // SOPClassUID on.
  const auto body = [](Pairs p) {
    EXPECT_GT(p.size(), 6u);
    return Pairs(std::find_if(p.begin(), p.end(), [](const auto& kv) { return kv.first == "SOPClassUID"; }), p.end());
  };
  const Pairs e = dumped("e.dcm", "DICOM");
  const Pairs want = {{"SOPClassUID", "Secondary Capture Image Storage"},
                      {"SOPInstanceUID", "1.2.826.0.1.3680043.2.1125.1.1"},
                      {"StudyDate", "2024:03:05"},
                      {"StudyTime", "10:11:12.5"},
                      {"PatientName", "Doe^Jane"},
                      {"PatientWeight", "62.5"},
                      {"Rows", "2"},
                      {"BitsAllocated", "8"},
                      {"PixelRepresentation", "Unsigned"},
                      {"PixelData", "(Binary data 4 bytes, use -b option to extract)"}};
  EXPECT_EQ(body(e), want);
  EXPECT_EQ(body(dumped("b.dcm", "DICOM")), want);
  const Pairs i = dumped("i.dcm", "DICOM");
  EXPECT_EQ(body(i), want);
  EXPECT_EQ(value_of(e, "TransferSyntaxUID"), "Explicit VR Little Endian");
  EXPECT_EQ(value_of(dumped("b.dcm", "DICOM"), "TransferSyntaxUID"), "Explicit VR Big Endian");
  EXPECT_EQ(value_of(i, "TransferSyntaxUID"), "Implicit VR Little Endian");
  // The implicit file's meta group is still explicit, so MediaStorageSOPClassUID is read and
  // named.
  EXPECT_EQ(value_of(i, "MediaStorageSOPClassUID"), "Secondary Capture Image Storage");

  // img2dcm wraps the JPEG as encapsulated pixel data, so, as in the sequence case, no PixelData
  // pair appears.
  ASSERT_TRUE(make("convert -size 8x8 xc:gray small.jpg && img2dcm small.jpg j.dcm"));
  const Pairs j = dumped("j.dcm", "DICOM");
  EXPECT_EQ(value_of(j, "TransferSyntaxUID"), "JPEG Baseline (Process 1)");
  EXPECT_EQ(value_of(j, "Rows"), "8");
  EXPECT_EQ(value_of(j, "PixelData"), "<none>");
}

TEST_F(ScientificTools, PydicomTestFilesMatchPydicom) {
  if (!mwtest::run("/usr/bin/python3 -c 'import pydicom'")) GTEST_SKIP() << "python3-pydicom is not installed";
  // What pydicom reports for every test file with the DICM prefix: name TAB transfer syntax
  // TAB rows TAB patient name ("-" when absent).
  std::ofstream(dir / "list.py")
      << "import glob, os, pydicom\n"
         "out = open('list.tsv', 'w')\n"
         "for f in sorted(glob.glob(os.path.join(os.path.dirname(pydicom.__file__), 'data/test_files/*.dcm'))):\n"
         "    b = open(f, 'rb').read(132)\n"
         "    if len(b) < 132 or b[128:132] != b'DICM': continue\n"
         "    try: ds = pydicom.dcmread(f, stop_before_pixels=True)\n"
         "    except Exception: continue\n"
         "    ts = str(ds.file_meta.get('TransferSyntaxUID', '-'))\n"
         "    rows = str(ds.get('Rows', '-'))\n"
         "    pn = ds.get('PatientName', None)\n"
         "    pn = '-' if pn is None or not str(pn) or not str(pn).isascii() else str(pn)\n"
         "    print('\\t'.join([f, ts, rows, pn]), file=out)\n";
  ASSERT_TRUE(make("/usr/bin/python3 list.py"));
  std::ifstream in(dir / "list.tsv");
  int files = 0;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> c;
    std::istringstream f(line);
    for (std::string part; std::getline(f, part, '\t');) c.push_back(part);
    ASSERT_EQ(c.size(), 4u) << line;
    const Bytes data = mwtest::read_file(c[0]);
    // Restarts the budget per file, sized to that file, since run is not used here.
    mw::read_budget::start(data.size());
    auto tags = mw::formats::dicom::read_dicom(data);
    ASSERT_TRUE(tags.ok()) << c[0];
    std::map<std::string, std::string> raw;
    // Keeps the first value seen per name and compares raw values rather than display text,
    // matching pydicom's plain strings for UIDs and numbers.
    for (const auto& t : *tags)
      if (!raw.count(t.name)) raw[t.name] = t.raw_value.to_display_string();
    if (c[1] != "-") EXPECT_EQ(raw["TransferSyntaxUID"], c[1]) << c[0];
    // Rows and PatientName are compared only when both sides have them.
    if (c[2] != "-" && raw.count("Rows")) EXPECT_EQ(raw["Rows"], c[2]) << c[0];
    if (c[3] != "-" && raw.count("PatientName")) EXPECT_EQ(raw["PatientName"], c[3]) << c[0];
    ++files;
  }
  EXPECT_GT(files, 40);
}

// These carry a TIFF header in the preamble; the whole read still takes them for DICOM, by
// content and by the dcm extension alike.
TEST_F(ScientificTools, PydicomFilesWithATiffPreambleReadAsDicom) {
  if (!mwtest::run("/usr/bin/python3 -c 'import pydicom'")) GTEST_SKIP() << "python3-pydicom is not installed";
  // For each of four named files, prints the first four bytes in hex, then Rows, Columns, Modality
  // and PatientName as pydicom reads them.
  std::ofstream(dir / "list.py")
      << "import os, pydicom\n"
         "d = os.path.join(os.path.dirname(pydicom.__file__), 'data/test_files')\n"
         "out = open('list.tsv', 'w')\n"
         "for n in ['CT_small.dcm', 'MR_small.dcm', 'MR_small_implicit.dcm', 'MR_small_bigendian.dcm']:\n"
         "    f = os.path.join(d, n)\n"
         "    ds = pydicom.dcmread(f, stop_before_pixels=True)\n"
         "    print('\\t'.join([f, open(f, 'rb').read(4).hex(), str(ds.Rows), str(ds.Columns), ds.Modality,\n"
         "                     str(ds.PatientName)]), file=out)\n";
  ASSERT_TRUE(make("/usr/bin/python3 list.py"));
  std::ifstream in(dir / "list.tsv");
  int files = 0;
  // The counter increments in the loop's step, once per listed line.
  for (std::string line; std::getline(in, line); ++files) {
    std::vector<std::string> c;
    std::istringstream f(line);
    for (std::string part; std::getline(f, part, '\t');) c.push_back(part);
    ASSERT_EQ(c.size(), 6u) << line;
    EXPECT_TRUE(c[1] == "49492a00" || c[1] == "4d4d002a") << c[0] << " has no TIFF preamble";
    // Copies each file once without an extension and once as .dcm, so both detection by content
    // and detection by extension are checked.
    for (const char* name : {"plain", "x.dcm"}) {
      fs::copy_file(c[0], dir / name, fs::copy_options::overwrite_existing);
      EXPECT_EQ(value_of(dumped(name, "File"), "FileType"), "DICOM medical image") << c[0];
      const Pairs p = dumped(name, "DICOM");
      EXPECT_EQ(value_of(p, "Rows"), c[2]) << c[0];
      EXPECT_EQ(value_of(p, "Columns"), c[3]) << c[0];
      EXPECT_EQ(value_of(p, "Modality"), c[4]) << c[0];
      EXPECT_EQ(value_of(p, "PatientName"), c[5]) << c[0];
    }
  }
  EXPECT_EQ(files, 4);
}

TEST_F(ScientificTools, MrcfileStackWithAnFeiRecord) {
  if (!mwtest::run("/usr/bin/python3 -c 'import mrcfile'")) GTEST_SKIP() << "python3-mrcfile is not installed";
  // Saves float32 data shaped (2, 3, 4), which reads as 4 x 3 x 2. Voxel size 1.5 gives a cell 4 *
  // 1.5 = 6 wide and 2 * 1.5 = 3 deep. The 768-byte record, with version 2, Bitmask1 0x80000001,
  // TimeStamp 45000.5 and Magnification 50000.0, is written twice.
  std::ofstream(dir / "make.py") << "import mrcfile, numpy as np, struct\n"
                                    "with mrcfile.new('s.mrc', overwrite=True) as m:\n"
                                    "    m.set_data(np.zeros((2, 3, 4), dtype=np.float32))\n"
                                    "    m.voxel_size = 1.5\n"
                                    "    m.header.label[0] = b'made by mrcfile'\n"
                                    "    m.header.nlabl = 1\n"
                                    "rec = bytearray(768)\n"
                                    "struct.pack_into('<III', rec, 0, 768, 2, 0x80000001)\n"
                                    "struct.pack_into('<d', rec, 12, 45000.5)\n"
                                    "struct.pack_into('<d', rec, 289, 50000.0)\n"
                                    "with mrcfile.open('s.mrc', 'r+') as m:\n"
                                    "    m.set_extended_header(np.frombuffer(bytes(rec) * 2, dtype='V1'))\n"
                                    "    m.header.exttyp = b'FEI1'\n";
  ASSERT_TRUE(make("/usr/bin/python3 make.py"));
  // The MRC pairs are found under the family-0 group "File".
  const Pairs p = dumped("s.mrc", "File");
  EXPECT_EQ(value_of(p, "ImageWidth"), "4");
  EXPECT_EQ(value_of(p, "ImageHeight"), "3");
  EXPECT_EQ(value_of(p, "ImageDepth"), "2");
  EXPECT_EQ(value_of(p, "ImageMode"), "32-bit signed real");
  EXPECT_EQ(value_of(p, "CellWidth"), "6");
  EXPECT_EQ(value_of(p, "CellDepth"), "3");
  EXPECT_EQ(value_of(p, "Label0"), "made by mrcfile");
  EXPECT_EQ(value_of(p, "MachineStamp"), "0x44 0x44 0x00 0x00");
  EXPECT_EQ(value_of(p, "ExtendedHeaderType"), "FEI1");
  EXPECT_EQ(value_of(p, "TimeStamp"), "2023:03:15 12:00:00");
  EXPECT_EQ(value_of(p, "Magnification"), "50000");
  // Two records for two sections bring the ExtractEmbedded warning.
  EXPECT_EQ(value_of(p, "Warning"), "[minor] Use the ExtractEmbedded option to read metadata for all frames");
}

TEST_F(ScientificTools, ImageMagickDpx) {
  // Converts a 5 x 3 image to DPX with ImageMagick; the result is expected big-endian.
  ASSERT_TRUE(make("convert -size 5x3 xc:red a.png && convert a.png a.dpx"));
  const Pairs p = dumped("a.dpx", "File");
  EXPECT_EQ(value_of(p, "ByteOrder"), "Big-endian");
  EXPECT_EQ(value_of(p, "ImageWidth"), "5");
  EXPECT_EQ(value_of(p, "ImageHeight"), "3");
  EXPECT_NE(value_of(p, "BitDepth"), "<none>");
  EXPECT_NE(value_of(p, "Creator"), "<none>");
  // 19 characters with T at index 10 is the ISO form cut before its zone.
  const std::string date = value_of(p, "CreateDate");
  ASSERT_EQ(date.size(), 19u) << date;
  EXPECT_EQ(date[10], 'T');
}
