// Thermal-camera records: FLIR FFF blocks in JPEG APP1, InfiRay APP2-APP9 records and FLIR FPF
// files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "formats/flir_fpf.hpp"
#include "formats/jpeg_flir.hpp"
#include "formats/jpeg_infray.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace jp = metaweft::formats::jpeg;
using metaweft::Tag;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::Bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::names;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;

namespace {

// Name/print pairs of the first n tags, or of all tags when there are fewer.
Pairs first(const std::vector<Tag>& tags, std::size_t n) {
  Pairs p = pairs(tags);
  p.resize(std::min(n, p.size()));
  return p;
}

// Copies the float's bit pattern through memcpy rather than a pointer cast.
std::uint32_t bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
// Overwrites four bytes in place, so b must already reach at + 4.
void put32(Bytes& b, std::size_t at, std::uint32_t v, bool le) {
  const Bytes x = le ? le32(v) : be32(v);
  std::copy(x.begin(), x.end(), b.begin() + at);
}
void putf(Bytes& b, std::size_t at, float f, bool le = true) { put32(b, at, bits(f), le); }
// Writes no terminator; the buffer must already hold the whole string.
void put_text(Bytes& b, std::size_t at, std::string_view s) { std::copy(s.begin(), s.end(), b.begin() + at); }

// One directory entry's 16-bit type plus the payload it points to.
struct Record {
  std::uint16_t type;
  Bytes data;
};

// An FFF block: 64-byte header, the directory at 64, the records after it.
Bytes fff(bool le, const std::vector<Record>& records, std::string_view creator = "ATS",
          std::uint32_t count_override = 0) {
  Bytes b(64, 0);
  put_text(b, 0, std::string_view("FFF\0", 4));
  // The creator text starts at 4; at most 16 bytes fit before the version field at 20.
  put_text(b, 4, creator);
  // Written in the block's own order; the decoder infers that order from this field.
  put32(b, 20, 100, le);
  put32(b, 24, 64, le);
  // A nonzero override states more entries than are written, for the walk-limit tests.
  put32(b, 28, count_override ? count_override : std::uint32_t(records.size()), le);
  // Payloads start after the directory, 32 bytes per entry: two records put the first payload at
  // 128.
  std::uint32_t at = 64 + 32 * std::uint32_t(records.size());
  for (const Record& r : records) {
    // Each entry has the type at 0, the payload offset at 12 and the length at 16; the rest stays
    // zero.
    Bytes e(32, 0);
    const Bytes t = le ? le16(r.type) : be16(r.type);
    std::copy(t.begin(), t.end(), e.begin());
    put32(e, 12, at, le);
    put32(e, 16, std::uint32_t(r.data.size()), le);
    b.insert(b.end(), e.begin(), e.end());
    at += std::uint32_t(r.data.size());
  }
  // Payloads are appended in entry order, so the offsets computed above line up.
  for (const Record& r : records) b.insert(b.end(), r.data.begin(), r.data.end());
  return b;
}

// A camera record of `size` bytes whose first byte says little-endian (2) or not.
Bytes camera(std::size_t size, bool le) {
  Bytes r(size, 0);
  r[0] = le ? 2 : 0;
  // Fields that would not fit are skipped, so short records simply lack the later values.
  const auto f = [&](std::size_t at, float v) { if (at + 4 <= size) putf(r, at, v, le); };
  f(32, 0.95f);
  f(36, 1.0f);
  // The two temperatures are Kelvin: 273.15 prints as 0.0 C and 293.15 as 20.0 C, while 0.5 at 60
  // prints as 50.0 % humidity.
  f(40, 273.15f);
  f(44, 293.15f);
  f(60, 0.5f);
  f(88, 21106.77f);
  f(92, 1501.0f);
  f(96, 1.0f);
  f(112, 0.006569f);
  // The camera model goes at 212 and the serial at 260, but only for records long enough to hold
  // each field.
  if (size >= 260) put_text(r, 212, "FLIR E8");
  if (size >= 276) put_text(r, 260, "12345");
  if (size >= 572) {
    put_text(r, 368, "FOL7");
    f(436, 45.0f);
  }
  f(440, 10.0f);
  // The row at 776 is a signed 32-bit value; -7340 is stored in two's complement.
  if (size >= 784) { put32(r, 776, std::uint32_t(-7340), le); f(780, 0.0125f); }
  return r;
}

TEST(FlirFff, ByteOrderFromTheVersionField) {
  // 00 00 00 64 is 100 big-endian: the block is big-endian. 64/65 00 00 00 make it little.
  for (bool le : {true, false}) {
    Bytes b = fff(le, {{32, camera(200, le)}});
    if (!le) put32(b, 20, 100, false);
    const auto tags = jp::decode_flir_fff(b);
    EXPECT_EQ(print_of(tags, "Emissivity"), "0.95") << le;
    EXPECT_EQ(tags.size(), 27u) << le;  // CreatorSoftware, 23 floats, the three late rows
  }
  Bytes b = fff(true, {{32, camera(200, true)}});
  // 0x65 (101) still reads as little-endian.
  b[20] = 0x65;
  EXPECT_EQ(print_of(jp::decode_flir_fff(b), "Emissivity"), "0.95");
  b[20] = 0xC8;  // 200: big-endian, so the directory offset is garbage
  // With the byte order misjudged, nothing past the header decodes and only the creator tag is
  // left.
  EXPECT_EQ(names(jp::decode_flir_fff(b)), (std::vector<std::string>{"CreatorSoftware"}));
}

// The record's first byte sets its order independently of the block: all four combinations decode
// the same values.
TEST(FlirFff, CameraRecordKeepsItsOwnByteOrder) {
  for (bool block_le : {true, false}) {
    for (bool rec_le : {true, false}) {
      const auto tags = jp::decode_flir_fff(fff(block_le, {{32, camera(200, rec_le)}}));
      EXPECT_EQ(print_of(tags, "ObjectDistance"), "1.00 m") << block_le << rec_le;
      EXPECT_EQ(print_of(tags, "PlanckR1"), "21106.77");
    }
  }
}

TEST(FlirFff, CameraRecordRowsByLength) {
  struct Case {
    std::size_t size;
    std::vector<std::string> present, absent;
  };
  // Each size is a length threshold: 275 bytes still lacks CameraSerialNumber, whose text ends at
  // 276, while 276 has it.
  const std::vector<Case> cases = {
      {200, {"CameraTemperatureMinWarn", "PeakSpectralSensitivity", "FocusStepCount", "FocusDistance"},
       {"CameraModel", "CameraPartNumber", "PlanckO", "PlanckR2", "FrameRate", "RawValueRange"}},
      {260, {"CameraModel"}, {"CameraSerialNumber", "CameraPartNumber", "LensPartNumber"}},
      {275, {"CameraModel"}, {"CameraSerialNumber"}},
      {276, {"CameraSerialNumber"}, {"CameraSoftware", "LensModel"}},
      {572, {"LensModel", "LensPartNumber", "LensSerialNumber", "FieldOfView", "FilterModel",
             "FilterPartNumber", "FilterSerialNumber", "FrameRate"},
       {"CameraSoftware", "PlanckO"}},
      {830, {"PlanckO", "PlanckR2", "RawValueRangeMin", "RawValueMedian", "RawValueRange"}, {}},
  };
  for (const Case& c : cases) {
    const auto tags = jp::decode_flir_fff(fff(true, {{32, camera(c.size, true)}}));
    for (const auto& n : c.present) EXPECT_NE(mwtest::find(tags, n), nullptr) << c.size << " " << n;
    for (const auto& n : c.absent) EXPECT_EQ(mwtest::find(tags, n), nullptr) << c.size << " " << n;
  }
  // 200 bytes: the three late rows lie past the record and read 0.
  const auto small = jp::decode_flir_fff(fff(true, {{32, camera(200, true)}}));
  // With 27 tags, pairs from index 24 are the last three rows; 440 lies beyond 200 bytes, so they
  // read zero.
  EXPECT_EQ(pairs(small, 24), (Pairs{{"PeakSpectralSensitivity", "0.0 um"}, {"FocusStepCount", "0"},
                                     {"FocusDistance", "0.0 m"}}));
  const auto full = jp::decode_flir_fff(fff(false, {{32, camera(830, false)}}));
  // A zero field at the IR window position is 0 K and so prints as -273.1 C.
  EXPECT_EQ(first(full, 8), (Pairs{{"CreatorSoftware", "ATS"}, {"Emissivity", "0.95"},
                                      {"ObjectDistance", "1.00 m"},
                                      {"ReflectedApparentTemperature", "0.0 C"},
                                      {"AtmosphericTemperature", "20.0 C"},
                                      {"IRWindowTemperature", "-273.1 C"},
                                      {"IRWindowTransmission", "0.00"}, {"RelativeHumidity", "50.0 %"}}));
  EXPECT_EQ(print_of(full, "AtmosphericTransAlpha1"), "0.006569");
  EXPECT_EQ(print_of(full, "PlanckO"), "-7340");
  EXPECT_EQ(print_of(full, "PlanckR2"), "0.0125");
  EXPECT_EQ(print_of(full, "FieldOfView"), "45.0 deg");
  EXPECT_EQ(print_of(full, "PeakSpectralSensitivity"), "10.0 um");
  const std::vector<std::string> order = names(full);
  EXPECT_EQ(std::vector<std::string>(order.end() - 10, order.end()),
            (std::vector<std::string>{"PeakSpectralSensitivity", "FocusStepCount", "FocusDistance", "PlanckO",
                                      "PlanckR2", "FrameRate", "RawValueRangeMin", "RawValueRangeMax",
                                      "RawValueMedian", "RawValueRange"}));
}

// FieldOfView is dropped when it is zero, negative or NaN.
TEST(FlirFff, FieldOfViewAndTexts) {
  for (float fov : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Bytes r = camera(572, true);
    putf(r, 436, fov);
    EXPECT_EQ(mwtest::find(jp::decode_flir_fff(fff(true, {{32, r}})), "FieldOfView"), nullptr) << fov;
  }
  Bytes r = camera(572, true);
  std::fill(r.begin() + 212, r.begin() + 244, 0);  // empty camera model: no tag
  std::fill(r.begin() + 368, r.begin() + 400, 0);  // empty lens model: no tag
  // Only trailing NULs are trimmed: an interior NUL stays in CameraPartNumber.
  put_text(r, 244, std::string_view("AB\0CD\0\0", 7));
  // A Latin-1 0xE9 comes out as UTF-8 C3 A9.
  put_text(r, 400, "\xE9t\xE9");
  const auto tags = jp::decode_flir_fff(fff(true, {{32, r}}));
  EXPECT_EQ(mwtest::find(tags, "CameraModel"), nullptr);
  EXPECT_EQ(mwtest::find(tags, "LensModel"), nullptr);
  EXPECT_EQ(print_of(tags, "CameraPartNumber"), std::string("AB\0CD", 5));
  EXPECT_EQ(print_of(tags, "LensPartNumber"), "\xC3\xA9t\xC3\xA9");
  // Empty part, serial and filter texts still produce tags with empty values, unlike the model
  // fields.
  for (const char* n : {"LensSerialNumber", "FilterModel", "FilterPartNumber", "FilterSerialNumber"})
    EXPECT_EQ(print_of(tags, n), "") << n;
  EXPECT_EQ(print_of(tags, "CameraSerialNumber"), "12345");
  const Tag* t = mwtest::find(tags, "CameraSerialNumber");
  EXPECT_EQ(t->group, (metaweft::TagGroup{"APP1", "FLIR", "Camera"}));
  EXPECT_EQ(t->raw_value, metaweft::Value::string("12345"));
  EXPECT_EQ(t->description, "CameraSerialNumber");
}

// Type 1 holds the raw image: a 16-bit 2 at offset 0 in the record's own order, then width and
// height, with pixel data from offset 32.
TEST(FlirFff, RawImageRecord) {
  struct Case {
    Bytes head;  // the first six bytes
    Bytes data;  // from offset 32
    std::string w, h, type;
  };
  const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // TIFF appears when the bytes from 32 equal width × height × 2 (3×1 with 6 bytes, 1×1 with 2),
  // and DAT otherwise (2×1 with 2). PNG needs the 8-byte signature, and JPG needs FF D8 FF.
  const std::vector<Case> cases = {
      {cat({le16(2), le16(3), le16(1)}), Bytes(6, 0), "3", "1", "TIFF"},
      {cat({be16(2), be16(3), be16(1)}), Bytes(6, 0), "3", "1", "TIFF"},  // 00 02: big-endian
      {cat({le16(2), le16(4), le16(4)}), cat({png, Bytes(4, 0)}), "4", "4", "PNG"},
      {cat({le16(2), le16(4), le16(4)}), {0xFF, 0xD8, 0xFF, 0, 0}, "4", "4", "JPG"},
      {cat({le16(2), le16(1), le16(1)}), {0xFF, 0xD8}, "1", "1", "TIFF"},  // 34 bytes: never JPG
      {cat({le16(2), le16(2), le16(1)}), {0xFF, 0xD8}, "2", "1", "DAT"},
      {cat({le16(2), le16(0xFFFF), le16(0xFFFF)}), Bytes(3, 0), "65535", "65535", "DAT"},
  };
  for (const Case& c : cases) {
    // Six header bytes, 26 zero bytes, then the data at offset 32.
    const Bytes r = cat({c.head, Bytes(26, 0), c.data});
    const auto tags = jp::decode_flir_fff(fff(true, {{1, r}}));
    // Starting at index 1 skips CreatorSoftware.
    EXPECT_EQ(pairs(tags, 1), (Pairs{{"RawThermalImageWidth", c.w}, {"RawThermalImageHeight", c.h},
                                     {"RawThermalImageType", c.type},
                                     {"RawThermalImage", "(Binary data " + std::to_string(r.size()) + " bytes)"}}))
        << c.type;
  }
  // 33 bytes is too short for a raw record.
  EXPECT_EQ(jp::decode_flir_fff(fff(true, {{1, Bytes(33, 0)}})).size(), 1u);
}

// Palette record (type 34): color count at 0, six RGB triples in bytes 6 to 23, method at 26,
// stretch at 27 and the file name at 48.
TEST(FlirFff, PaletteRecord) {
  Bytes r(128, 0);
  r[0] = 224;
  for (std::size_t i = 6; i < 24; ++i) r[i] = std::uint8_t(i);
  r[26] = 1;
  r[27] = 2;
  put_text(r, 48, "iron.pal");
  auto tags = jp::decode_flir_fff(fff(true, {{34, r}}));
  EXPECT_EQ(pairs(tags, 1), (Pairs{{"PaletteColors", "224"}, {"AboveColor", "6 7 8"}, {"BelowColor", "9 10 11"},
                                   {"OverflowColor", "12 13 14"}, {"UnderflowColor", "15 16 17"},
                                   {"Isotherm1Color", "18 19 20"}, {"Isotherm2Color", "21 22 23"},
                                   {"PaletteMethod", "1"}, {"PaletteStretch", "2"},
                                   {"PaletteFileName", "iron.pal"}}));
  // With 224 colors, the 672-byte palette (224 × 3) needs 784 bytes; one byte fewer drops the tag.
  r.resize(783);
  EXPECT_EQ(mwtest::find(jp::decode_flir_fff(fff(true, {{34, r}})), "Palette"), nullptr);
  r.resize(784);
  EXPECT_EQ(print_of(jp::decode_flir_fff(fff(true, {{34, r}})), "Palette"), "(Binary data 672 bytes)");
  // A zero color count also drops the palette.
  r[0] = 0;
  EXPECT_EQ(mwtest::find(jp::decode_flir_fff(fff(true, {{34, r}})), "Palette"), nullptr);
  // 28 bytes: no names.
  r.resize(28);
  // CreatorSoftware plus nine palette fields; this nine-tag count per entry is also used in
  // DirectoryWalk.
  EXPECT_EQ(jp::decode_flir_fff(fff(true, {{34, r}})).size(), 10u);
}

TEST(FlirFff, DirectoryWalk) {
  // Anything shorter than the 64-byte header gives no tags.
  EXPECT_TRUE(jp::decode_flir_fff(Bytes(63, 0)).empty());
  // Even with no records and an empty creator, the CreatorSoftware tag is emitted.
  EXPECT_EQ(pairs(jp::decode_flir_fff(fff(true, {}, ""))), (Pairs{{"CreatorSoftware", ""}}));
  // 60 palette entries stated and present: the walk stops after 50.
  Bytes pal(28, 0);
  std::vector<Record> many(60, Record{34, pal});
  EXPECT_EQ(jp::decode_flir_fff(fff(true, many)).size(), 1u + 50 * 9);
  // A count past the block ends the walk; a record running out of the block is skipped.
  Bytes b = fff(true, {{34, pal}, {34, pal}}, "ATS", 1000);
  // Only the two entries that exist are read, despite the stated count of 1000.
  EXPECT_EQ(jp::decode_flir_fff(b).size(), 1u + 2 * 9);
  put32(b, 64 + 16, 0xFFFFFFF0u, true);      // first record's length
  put32(b, 64 + 32 + 12, 0xFFFFFFF0u, true);  // second record's offset: no 32-bit wrap
  // Both damaged records are skipped, leaving only the creator tag.
  EXPECT_EQ(jp::decode_flir_fff(b).size(), 1u);
}

// Eight significant digits. Fixed notation drops trailing zeros, while the exponent form keeps all
// eight digits and writes the exponent with no padding, e.g. "e-6". 99999992 stays fixed, but 1e8
// switches form.
TEST(FlirFff, Float8g) {
  const std::vector<std::pair<float, std::string>> cases = {
      {0.0f, "0"},           {21106.77f, "21106.77"},   {0.00001f, "9.9999997e-6"}, {0.001f, "0.001"},
      {0.01f, "0.0099999998"}, {1e8f, "1.0000000e8"}, {99999992.0f, "99999992"},  {1.5f, "1.5"},
      {1234.5f, "1234.5"},   {12345678.0f, "12345678"}, {0.000123456789f, "0.00012345679"},
      {0.0001f, "9.9999997e-5"}, {-0.0f, "-0"},     {273.15f, "273.14999"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const auto& [x, want] : cases) EXPECT_EQ(jp::float8g(x), want) << want;
}

// ---------------------------------------------------------------- InfiRay

Bytes filled(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = std::uint8_t(i + 1);
  return b;
}

// Below 80 bytes there are no tags; 80 to 84 give 22, and 85 adds IJPEGTempVersion from bytes 81
// to 84.
TEST(InfiRay, VersionRecord) {
  EXPECT_TRUE(jp::decode_infray_version(filled(79)).empty());
  for (std::size_t n : {80u, 84u}) {
    const auto tags = jp::decode_infray_version(filled(n));
    EXPECT_EQ(tags.size(), 22u);
    EXPECT_EQ(mwtest::find(tags, "IJPEGTempVersion"), nullptr);
  }
  Bytes p = filled(85);
  // Little-endian 0x1234 at 17 prints as 4660; IRDataSize is the 64-bit little-endian value of
  // bytes 0x21 to 0x28.
  p[17] = 0x34;
  p[18] = 0x12;
  const auto tags = jp::decode_infray_version(p);
  ASSERT_EQ(tags.size(), 23u);
  EXPECT_EQ(first(tags, 2), (Pairs{{"IJPEGVersion", "1.2.3.4"}, {"IJPEGOrgType", "13"}}));
  EXPECT_EQ(print_of(tags, "ThermalColorPalette"), "4660");
  EXPECT_EQ(print_of(tags, "IRDataSize"), std::to_string(0x2827262524232221ull));
  EXPECT_EQ(print_of(tags, "VisibleImageBpp"), "79");
  EXPECT_EQ(print_of(tags, "IJPEGTempVersion"), "81.82.83.84");
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"APP2", "InfiRay", "Camera"}));
}

// Five bytes give only the version; byte 4 is signed, so 0xFF reads -1.
TEST(InfiRay, FactoryRecord) {
  EXPECT_EQ(pairs(jp::decode_infray_factory(filled(5))), (Pairs{{"IJPEGTempVersion", "1.2.3.4"}}));
  Bytes p = filled(6);
  p[4] = 0xFF;
  EXPECT_EQ(pairs(jp::decode_infray_factory(p)), (Pairs{{"IJPEGTempVersion", "1.2.3.4"}, {"FactDefEmissivity", "-1"}}));
  for (std::size_t n : {41u, 70u})
    EXPECT_EQ(names(jp::decode_infray_factory(filled(n))).back(), "FactDefP2") << n;
  Bytes full = filled(105);
  // Signed 16-bit little-endian 0x8000 at 6 gives -32768 for FactDefTa.
  full[6] = 0x00;
  full[7] = 0x80;
  const auto tags = jp::decode_infray_factory(full);
  EXPECT_EQ(tags.size(), 20u);
  EXPECT_EQ(print_of(tags, "FactDefTa"), "-32768");
  EXPECT_EQ(print_of(tags, "FactStatusTempMap"), "104");
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"APP4", "InfiRay", "Image"}));
}

// Fewer than 4 bytes give nothing; 4 bytes still emit four tags, with the missing fields reading
// zero.
TEST(InfiRay, PictureRecord) {
  EXPECT_TRUE(jp::decode_infray_picture(Bytes(3, 0)).empty());
  Bytes p(4);
  putf(p, 0, 25.5f);
  EXPECT_EQ(pairs(jp::decode_infray_picture(p)), (Pairs{{"EnvironmentTemp", "25.50 C"}, {"Distance", "0.00 m"},
                                                         {"Emissivity", "0.00"}, {"Humidity", "0.0 %"}}));
  Bytes q(38, 0);
  putf(q, 0, 25.5f);
  putf(q, 4, 1.5f);
  putf(q, 8, 0.95f);
  putf(q, 12, 0.5f);
  putf(q, 16, 30.0f);
  // TempUnit comes from byte 32; the 9 at byte 37 combines with the byte appended below to give
  // TempMeasureCount 2304 (0x0900).
  q[32] = 1;
  q[37] = 9;
  EXPECT_EQ(pairs(jp::decode_infray_picture(q)),
            (Pairs{{"EnvironmentTemp", "25.50 C"}, {"Distance", "1.50 m"}, {"Emissivity", "0.95"},
                   {"Humidity", "50.0 %"}, {"ReferenceTemp", "30.00 C"}, {"TempUnit", "1"},
                   {"ShowCenterTemp", "0"}, {"ShowMaxTemp", "0"}, {"ShowMinTemp", "0"}}));
  q.push_back(0);
  EXPECT_EQ(print_of(jp::decode_infray_picture(q), "TempMeasureCount"), "2304");
}

// The mix-mode tags grow with length: 1 to 9 bytes give MixMode only, 10 to 128 add two floats at
// 1 and 5, and 129 add 30 floats from 9.
TEST(InfiRay, MixModeOpModeIsothermal) {
  EXPECT_TRUE(jp::decode_infray_mixmode({}).empty());
  for (std::size_t n : {1u, 5u}) EXPECT_EQ(names(jp::decode_infray_mixmode(filled(n))), (std::vector<std::string>{"MixMode"}));
  for (std::size_t n : {10u, 128u})
    EXPECT_EQ(names(jp::decode_infray_mixmode(Bytes(n, 0))),
              (std::vector<std::string>{"MixMode", "FusionIntensity", "OffsetAdjustment"}));
  Bytes m(129, 0);
  std::string zeros;
  for (int i = 0; i < 30; ++i) zeros += i ? " 0" : "0";
  EXPECT_EQ(print_of(jp::decode_infray_mixmode(m), "CorrectionAsix"), zeros);
  putf(m, 1, 0.75f);
  putf(m, 5, 0.1f);
  for (int i = 0; i < 30; ++i) putf(m, 9 + 4 * i, 0.5f);
  const auto tags = jp::decode_infray_mixmode(m);
  // The float 0.75 at 1 is scaled to 75.0 %.
  EXPECT_EQ(print_of(tags, "FusionIntensity"), "75.0 %");
  EXPECT_EQ(print_of(tags, "OffsetAdjustment"), "0.1");
  EXPECT_EQ(print_of(tags, "CorrectionAsix").substr(0, 8), "0.5 0.5 ");
  // Thirty "0.5" values joined by single spaces: 30 × 3 + 29 = 119 characters.
  EXPECT_EQ(print_of(tags, "CorrectionAsix").size(), 30u * 4 - 1);

  EXPECT_EQ(names(jp::decode_infray_opmode(filled(10))),
            (std::vector<std::string>{"WorkingMode", "IntegralTime", "IntegratTimeHdr"}));
  Bytes o(16, 0);
  // An unaligned float at 11 is printed with two decimals: -5.125 becomes -5.12.
  putf(o, 11, -5.125f);
  EXPECT_EQ(print_of(jp::decode_infray_opmode(o), "DeviceTemp"), "-5.12 C");

  // Four floats are needed; NaN and infinities print as float8g writes them.
  EXPECT_TRUE(jp::decode_infray_isothermal(Bytes(15, 0)).empty());
  Bytes iso(16, 0);
  putf(iso, 0, 1.0f);
  putf(iso, 4, std::numeric_limits<float>::quiet_NaN());
  putf(iso, 8, 0.1f);
  putf(iso, 12, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(pairs(jp::decode_infray_isothermal(iso)), (Pairs{{"IsothermalMax", "1"}, {"IsothermalMin", "NaN"},
                                                             {"ChromaBarMax", "0.1"}, {"ChromaBarMin", "-inf"}}));
}

// Texts of all zero bytes give no tags, even at the full 256 bytes.
TEST(InfiRay, SensorRecord) {
  EXPECT_TRUE(jp::decode_infray_sensor(Bytes(255, 'A')).empty());
  EXPECT_TRUE(jp::decode_infray_sensor(Bytes(256, 0)).empty());
  Bytes p(256, 0);
  put_text(p, 0, "ABC");
  put_text(p, 192, "S\xE9");
  EXPECT_EQ(pairs(jp::decode_infray_sensor(p)), (Pairs{{"IRSensorManufacturer", "ABC"},
                                                       {"IRSensorSerialNumber", "S\xC3\xA9"}}));
  // Extending to 713 bytes adds the firmware and optics fields at 256, 320, 324, 640, 704 and 708.
  p.resize(713, 0);
  put_text(p, 256, "1.0");
  putf(p, 320, 1.0f);
  putf(p, 324, 13.0f);
  put_text(p, 640, "v2");
  putf(p, 704, 2.2f);
  putf(p, 708, 4.0f);
  const auto tags = jp::decode_infray_sensor(p);
  EXPECT_EQ(pairs(tags, 2), (Pairs{{"IRSensorFirmware", "1.0"}, {"IRSensorAperture", "1.00"},
                                   {"IRFocalLength", "13.00"}, {"VisibleSensorFirmware", "v2"},
                                   {"VisibleSensorAperture", "2.2"}, {"VisibleFocalLength", "4"}}));
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"APP9", "InfiRay", "Image"}));
}

// ---------------------------------------------------------------- FPF

Bytes fpf() {
  // FPF header: the 24-byte magic with its NUL, the version at 32, the data offset at 36, then
  // type, pixel format, width and height as 16-bit values.
  Bytes b(892, 0);
  put_text(b, 0, std::string_view("FPF Public Image Format\0", 24));
  put32(b, 32, 2, true);
  put32(b, 36, 892, true);
  b[40] = 4;
  b[42] = 2;
  b[44] = 160;
  b[46] = 120;
  // The padding spaces are trimmed, and the serial "12\0xyz" is cut at its NUL.
  put_text(b, 120, "  FLIR A65  ");
  put_text(b, 152, std::string(32, 'P'));
  put_text(b, 184, std::string_view("12\0xyz", 6));
  b[224] = 0xE9;
  // 233.15 K prints as -40.0 C, and the zero at 220 as -273.1 C.
  putf(b, 216, 233.15f);
  putf(b, 220, 0.0f);
  putf(b, 480, 0.95f);
  putf(b, 484, 1.0f);
  putf(b, 488, 273.15f);
  putf(b, 492, 293.15f);
  putf(b, 496, 0.456f);
  // The seven date fields are 2021 and 3 to 8, giving "2021:03:04 05:06:07.008".
  for (std::uint32_t i = 0; i < 7; ++i) put32(b, 584 + 4 * i, i == 0 ? 2021 : i + 2, true);
  putf(b, 676, 300.3f);
  return b;
}

TEST(FlirFpf, HeaderTags) {
  auto r = metaweft::formats::flir_fpf::read_fpf(fpf());
  ASSERT_TRUE(r.ok());
  const auto& tags = *r;
  ASSERT_EQ(tags.size(), 36u);
  EXPECT_EQ(first(tags, 11),
            (Pairs{{"FPFVersion", "2"}, {"ImageDataOffset", "892"}, {"ImageType", "Unknown"},
                   {"ImagePixelFormat", "4-byte float"}, {"ImageWidth", "160"}, {"ImageHeight", "120"},
                   {"ExternalTriggerCount", "0"}, {"SequenceFrameNumber", "0"}, {"CameraModel", "FLIR A65"},
                   {"CameraPartNumber", std::string(32, 'P')}, {"CameraSerialNumber", "12"}}));
  EXPECT_EQ(tags[2].raw_value, metaweft::Value::u16(4));
  EXPECT_EQ(print_of(tags, "CameraTemperatureRangeMin"), "-40.0 C");
  EXPECT_EQ(print_of(tags, "CameraTemperatureRangeMax"), "-273.1 C");
  EXPECT_EQ(print_of(tags, "LensModel"), "\xC3\xA9");
  EXPECT_EQ(print_of(tags, "LensPartNumber"), "");
  EXPECT_EQ(print_of(tags, "Emissivity"), "0.95");
  EXPECT_EQ(print_of(tags, "ObjectDistance"), "1.00 m");
  // 273.15f lies just below 273.15, so this prints as -0.0 C.
  EXPECT_EQ(print_of(tags, "ReflectedApparentTemperature"), "-0.0 C");
  EXPECT_EQ(print_of(tags, "AtmosphericTemperature"), "20.0 C");
  EXPECT_EQ(print_of(tags, "RelativeHumidity"), "45.6 %");
  EXPECT_EQ(print_of(tags, "DateTimeOriginal"), "2021:03:04 05:06:07.008");
  EXPECT_EQ(print_of(tags, "CameraScaleMin"), "300.3");
  EXPECT_EQ(tags.back().name, "ActualScaleMax");
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"FLIR", "FLIR", "Image"}));
  EXPECT_EQ(mwtest::find(tags, "RelativeHumidity")->raw_value, metaweft::Value::f32(0.456f));
}

TEST(FlirFpf, HeaderChecks) {
  const auto err = [](const Bytes& b) {
    auto r = metaweft::formats::flir_fpf::read_fpf(b);
    return r.ok() ? std::string("ok") : r.error().text;
  };
  Bytes b = fpf();
  // One byte short of the 892-byte header is too small.
  EXPECT_EQ(err(Bytes(b.begin(), b.end() - 1)), "FPF file too small");
  Bytes bad = b;
  // Replacing the magic's closing NUL breaks the signature.
  bad[23] = ' ';
  EXPECT_EQ(err(bad), "not a FPF file");
  // The version read little-endian as 0x10000, and then as 0, both give the big-endian error.
  b[32] = 0;
  b[33] = 0;
  b[34] = 1;
  EXPECT_EQ(err(b), "FPF big-endian not supported");
  b[34] = 0;
  EXPECT_EQ(err(b), "FPF big-endian not supported");
}

// ---------------------------------------------------------------- through metaweft-dump

Bytes segment(std::uint8_t marker, const Bytes& payload) {
  // The JPEG length is big-endian and counts its own two bytes plus the payload, which must
  // therefore stay under 65534 bytes.
  const std::size_t len = payload.size() + 2;
  return cat({{0xFF, marker, std::uint8_t(len >> 8), std::uint8_t(len)}, payload});
}

void write_file(const std::filesystem::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A cjpeg image with `segments` placed right after its start-of-image marker.
Bytes real_jpeg(const std::filesystem::path& dir, const Bytes& segments) {
  const auto ppm = dir / "in.ppm";
  // A 4×4 PPM needs 4 × 4 × 3 = 48 pixel bytes.
  write_file(ppm, cat({bytes("P6\n4 4\n255\n"), Bytes(48, 0x60)}));
  const auto jpg = dir / "plain.jpg";
  // Needs cjpeg on the path; the empty result makes the caller's ASSERT fail.
  if (!mwtest::run("cjpeg -outfile '" + jpg.string() + "' '" + ppm.string() + "'")) return {};
  Bytes j = mwtest::read_file(jpg);
  // Offset 2 is just after FF D8.
  j.insert(j.begin() + 2, segments.begin(), segments.end());
  return j;
}

TEST(ThermalDump, FlirJpegWithSplitBlockAndMakerNote) {
  const auto dir = mwtest::temp_dir("thermal");
  Bytes pal(28, 0);
  pal[0] = 1;
  // The block holds a camera record, a 1×1 raw image of 34 bytes (TIFF) and a one-color palette.
  const Bytes block = fff(true, {{32, camera(572, true)}, {1, cat({le16(2), le16(1), le16(1), Bytes(28, 0)})}, {34, pal}});
  const std::size_t half = block.size() / 2;
  // Each part is an APP1 with the "FLIR\0\1" header, its part index and 1, the highest index; the
  // dump shows one CreatorSoftware, so the two halves are joined.
  const auto chunk = [&](std::uint8_t i, std::size_t from, std::size_t to) {
    return segment(0xE1, cat({bytes(std::string_view("FLIR\0\1", 6)), {i, 1},
                              Bytes(block.begin() + long(from), block.begin() + long(to))}));
  };
  // The maker note: tag 1 = 30/1 (a rational), tag 2 a rational read as CPUVersions.
  Bytes note = cat({le16(2), le16(1), le16(5), le32(1), le32(0), le16(2), le16(5), le32(1), le32(0), le32(0)});
  const Bytes exif_jpeg = mwtest::jpeg_with_maker_note("FLIR Systems", "E8", note, false);
  // Patch the two rational offsets to point at values appended to the note inside the TIFF.
  Bytes app1(exif_jpeg.begin() + 4, exif_jpeg.end() - 2);  // length + payload
  // Skips the two length bytes and "Exif\0\0", leaving the TIFF.
  Bytes tiff(app1.begin() + 8, app1.end());
  // Offsets are relative to the TIFF start, so the appended values sit at the old end and 8 bytes
  // after it.
  const std::uint32_t v1 = std::uint32_t(tiff.size()), v2 = v1 + 8;
  tiff = cat({tiff, le32(30), le32(1), le32(25), le32(1)});
  // The value field sits after the 2-byte entry count and 8 bytes of tag, type and count; the
  // second entry's is 12 bytes later.
  put32(tiff, mwtest::kMakerNoteAt + 2 + 8, v1, true);
  put32(tiff, mwtest::kMakerNoteAt + 14 + 8, v2, true);
  const Bytes exif = segment(0xE1, cat({bytes(std::string_view("Exif\0\0", 6)), tiff}));
  const Bytes j = real_jpeg(dir, cat({exif, chunk(0, 0, half), chunk(1, half, block.size())}));
  ASSERT_FALSE(j.empty());
  write_file(dir / "flir.jpg", j);
  const mwtest::Dump d = mwtest::dump(dir / "flir.jpg");
  EXPECT_EQ(d.status, 0);
  // Maker-note tags come first, with 30/1 printed as 30.
  EXPECT_EQ(d.out.substr(0, d.out.find('\n')), "MakerNotes\tFLIR\tImageTemperatureMax\t30");
  EXPECT_EQ(d.count("APP1\tFLIR\tCreatorSoftware\t"), 1u);
  EXPECT_EQ(d.value("APP1\tFLIR\tCameraModel"), "FLIR E8");
  EXPECT_EQ(d.value("APP1\tFLIR\tRawThermalImageType"), "TIFF");
  EXPECT_EQ(d.value("APP1\tFLIR\tPaletteColors"), "1");
  EXPECT_NE(d.out.find("\tImageTemperatureMin\t25\n"), std::string::npos);
  // Tag 2 appears as ImageTemperatureMin 25, and no CPUVersions line is printed.
  EXPECT_EQ(d.out.find("CPUVersions"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(ThermalDump, InfiRayJpeg) {
  const auto dir = mwtest::temp_dir("thermal");
  Bytes v = filled(85);
  // Writes "IJPEG" and its NUL at offset 4.
  std::copy_n("IJPEG", 6, v.begin() + 4);
  Bytes pic(16, 0);
  putf(pic, 0, 21.0f);
  Bytes sensor(256, 0);
  put_text(sensor, 0, "InfiRay");
  const Bytes segs = cat({segment(0xE2, v), segment(0xE3, Bytes(100, 7)), segment(0xE4, filled(105)),
                          segment(0xE5, pic), segment(0xE6, Bytes(129, 0)), segment(0xE7, Bytes(16, 0)),
                          segment(0xE8, Bytes(16, 0)), segment(0xE9, sensor)});
  const Bytes j = real_jpeg(dir, segs);
  ASSERT_FALSE(j.empty());
  write_file(dir / "infiray.jpg", j);
  const mwtest::Dump d = mwtest::dump(dir / "infiray.jpg");
  EXPECT_EQ(d.status, 0);
  // The same 23 tags as the 85-byte version record.
  EXPECT_EQ(d.count("APP2\tInfiRay\t"), 23u);
  // The APP3 payload is reported only as binary data.
  EXPECT_EQ(d.value("APP3\tInfiRay\tImagingData"), "(Binary data 100 bytes, use -b option to extract)");
  EXPECT_EQ(d.count("APP4\tInfiRay\t"), 20u);
  EXPECT_EQ(d.value("APP2\tInfiRay\tIJPEGTempVersion"), "81.82.83.84");
  EXPECT_EQ(d.value("APP4\tInfiRay\tIJPEGTempVersion"), "1.2.3.4");
  EXPECT_EQ(d.value("APP5\tInfiRay\tEnvironmentTemp"), "21.00 C");
  // 129 zero bytes give the four mix-mode tags, 16 bytes give six op-mode and four isothermal
  // tags.
  EXPECT_EQ(d.count("APP6\tInfiRay\t"), 4u);
  EXPECT_EQ(d.count("APP7\tInfiRay\t"), 6u);
  EXPECT_EQ(d.count("APP8\tInfiRay\t"), 4u);
  EXPECT_EQ(d.value("APP9\tInfiRay\tIRSensorManufacturer"), "InfiRay");
  std::filesystem::remove_all(dir);
}

TEST(ThermalDump, FpfFiles) {
  const auto dir = mwtest::temp_dir("thermal");
  write_file(dir / "a.fpf", fpf());
  const mwtest::Dump d = mwtest::dump(dir / "a.fpf");
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.count("FLIR\tFLIR\t"), 36u);
  EXPECT_EQ(d.value("FLIR\tFLIR\tCameraModel"), "FLIR A65");
  Bytes be = fpf();
  // A version field of 0 is rejected as big-endian, yet the dump still succeeds with only File
  // tags.
  be[32] = 0;
  write_file(dir / "b.fpf", be);
  const mwtest::Dump e = mwtest::dump(dir / "b.fpf");
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.count("FLIR\t"), 0u);
  EXPECT_GT(e.count("File\tFile\t"), 0u);
  std::filesystem::remove_all(dir);
}

}  // namespace
