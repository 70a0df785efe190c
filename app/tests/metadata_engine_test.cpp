/*
 * Drives the metadata engine through its public calls: read_metadata with its engine-error,
 * exception and fallback paths, read_metadata_fallback directly, parse_iso, and compare.
 * LogCapture sends logging into an in-memory stream so tests can count warning lines. EngineSeam
 * swaps out the engine reader for one scope, which lets summarise feed hand-built Tag lists
 * straight into the summary logic. camera_jpeg and xmp_app1 build real JPEG files by splicing EXIF
 * and XMP APP1 segments into an encoder's output. Both helpers reset global state in their
 * destructors, so each must live inside one test or one loop pass.
 */
#include "engine/metadata_engine.hpp"

#include <cmath>
#include <sstream>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "logging.hpp"
#include "test_support.hpp"

namespace me = Snapmender_lib::engine::metadata_engine;
namespace logging = Snapmender_lib::logging;
using metaweft::Tag;
using metaweft::Value;
using Snapmender_lib::models::metadata::DiffStatus;
using Snapmender_lib::models::metadata::PhotoMetadata;
using namespace snapmender_test;
using EB = ExifBuilder;

namespace {

// Captures what the facade logs.
struct LogCapture {
  // Collects every formatted log line while the capture lives; it is declared first, so it already
  // exists when the constructor hands it to the sink.
  std::ostringstream text;
  LogCapture() {
    // Installs the default filter with a sink writing into text, so anything the engine logs
    // during this scope lands here.
    logging::replace_for_testing(*logging::parse_filter(logging::kDefaultFilter),
                                 std::make_shared<spdlog::sinks::ostream_sink_mt>(text));
  }
  // Resets to an "off" filter and a null sink before text is destroyed, so later tests never write
  // into this stream.
  ~LogCapture() { logging::replace_for_testing(*logging::parse_filter("off"), nullptr); }
  // Splits the captured text on newlines; an empty vector means nothing was logged, which several
  // tests assert.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream in(text.str());
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
};

// Replaces the engine's reader for the object's lifetime and sets it back to nullptr on
// destruction, so nested seams do not restore an outer seam's reader.
struct EngineSeam {
  explicit EngineSeam(me::EngineReader r) { me::set_engine_reader_for_testing(std::move(r)); }
  ~EngineSeam() { me::set_engine_reader_for_testing(nullptr); }
};

// The description repeats the name, and the raw value defaults to an empty string Value, so tests
// that only care about printed text pass just name and print.
Tag tag(const std::string& name, const std::string& print, Value raw = Value::string("")) {
  Tag t;
  t.name = name;
  t.description = name;
  t.print_value = print;
  t.raw_value = std::move(raw);
  return t;
}

// Three unsigned rationals: d/1, m/1, s/s_den. For example, dms(40, 26, 4630) gives 46.30 seconds,
// and s_den = 0 builds the zero-denominator case.
Value dms(std::uint32_t d, std::uint32_t m, std::uint32_t s, std::uint32_t s_den = 100) {
  return Value(Value::List{Value::urational(d, 1), Value::urational(m, 1), Value::urational(s, s_den)});
}

// Summary of a file whose engine read yields `tags`.
PhotoMetadata summarise(const TempDir& dir, std::vector<Tag> tags) {
  // Four bytes are enough to make a regular file exist at path; the seam's lambda ignores both its
  // arguments and returns the captured tags.
  std::string path = dir / "seam.jpg";
  write_all(path, {0xFF, 0xD8, 0xFF, 0xD9});
  EngineSeam seam([tags](auto, auto) { return metaweft::Result<std::vector<Tag>>(tags); });
  auto r = me::read_metadata(path);
  // On failure it records the error and still returns an empty PhotoMetadata, so the calling test
  // continues and its own checks fail visibly.
  EXPECT_TRUE(r.ok());
  return r.ok() ? r.value() : PhotoMetadata{};
}

// A cjpeg JPEG carrying a camera EXIF block with GPS south/west.
std::string camera_jpeg(const TempDir& dir, const std::string& name = "camera.jpg",
                        std::uint32_t lat_sec_den = 100) {
  Bytes tiff = EB::build(
      {EB::ascii(0x010F, "Canon"), EB::ascii(0x0110, "Canon EOS 40D"), EB::ascii(0x0132, "2024:01:02 03:04:05"),
       EB::ascii(0x013B, "Jane Doe"), EB::ascii(0x8298, "(c) Jane")},
      {EB::rationals(0x829A, {{1, 125}}), EB::rationals(0x829D, {{28, 10}}), EB::short_(0x8827, 100),
       EB::ascii(0x9003, "2024:01:01 10:00:00"), EB::ascii(0x9004, "2024:01:01 10:00:01"),
       EB::rationals(0x920A, {{50, 1}})},
      {EB::ascii(1, "S"), EB::rationals(2, {{40, 1}, {26, 1}, {4630, lat_sec_den}}), EB::ascii(3, "W"),
       EB::rationals(4, {{73, 1}, {59, 1}, {754, 100}}), EB::rationals(6, {{12345, 10}})});
  std::string path = dir / name;
  // Splices the EXIF payload as an APP1 (0xE1) segment at index 1 into a 32x24 cjpeg image.
  write_all(path, splice_segment(cjpeg(dir, 32, 24), 0xE1, exif_app1(tiff), 1));
  return path;
}

}  // namespace

// The missing path is rejected before any reader runs, so not even a warning is logged.
TEST(ReadMetadata, MissingFileRejectsWithoutLogging) {
  LogCapture logs;
  auto r = me::read_metadata("/nonexistent/dir/photo.jpg");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(), "File not found: /nonexistent/dir/photo.jpg");
  EXPECT_TRUE(logs.lines().empty());
}

TEST(ReadMetadata, DevicesFifosAndFoldersAreRefusedAtOnceWithoutTheFallback) {
  TempDir dir;
  std::string fifo = dir / "fifo.jpg";
  // Opening a FIFO for reading blocks until a writer appears, so this case only finishes if the
  // path is refused without being read.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The device, the FIFO and the temp directory itself each get the same "not a regular file"
  // error and log nothing.
  for (const std::string& path : {std::string("/dev/zero"), fifo, dir.path.string()}) {
    LogCapture logs;
    auto r = me::read_metadata(path);
    ASSERT_FALSE(r.ok()) << path;
    EXPECT_EQ(r.error().display(), "IO error: not a regular file: " + path);
    EXPECT_TRUE(logs.lines().empty()) << path;
  }
}

TEST(ReadMetadata, EngineErrorLogsOneWarningAndFallsBack) {
  TempDir dir;
  std::string path = camera_jpeg(dir);
  LogCapture logs;
  // The engine returns an error rather than throwing; exactly one WARN line names the path and the
  // error, and the fallback still supplies the make.
  EngineSeam seam([](auto, auto) { return metaweft::Result<std::vector<Tag>>(metaweft::Error::invalid_data("boom")); });
  auto r = me::read_metadata(path);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find(" WARN Snapmender_lib::engine::metadata_engine: metaweft error for " + path +
                                 ", trying fallback: InvalidData(\"boom\")"),
            std::string::npos)
      << logs.lines()[0];
  EXPECT_EQ(r.value().camera->make, "Canon");
}

TEST(ReadMetadata, EngineExceptionLogsPanicAndFallsBack) {
  TempDir dir;
  std::string path = camera_jpeg(dir);
  struct Case {
    std::function<void()> thrower;
    std::string message;
  } cases[] = {{[] { throw std::runtime_error("kaboom"); }, "kaboom"}, {[] { throw 42; }, "unknown panic"}};
  for (const auto& c : cases) {
    LogCapture logs;
    // Captures c by reference; the seam is destroyed at the end of each pass, before c moves on.
    EngineSeam seam([&](auto, auto) -> metaweft::Result<std::vector<Tag>> {
      c.thrower();
      return std::vector<Tag>{};
    });
    auto r = me::read_metadata(path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().camera->model, "Canon EOS 40D");
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("metaweft panicked for " + path + " (" + c.message + "), using fallback reader"),
              std::string::npos)
        << logs.lines()[0];
  }
}

// Both readers fail: the engine's unsupported-type error is logged once, and the returned error is
// the fallback reader's, prefixed "Read error: ".
TEST(ReadMetadata, UnreadableByBothReadersRejectsWithReadError) {
  TempDir dir;
  std::string path = dir / "notes.txt";
  write_all(path, Bytes{'h', 'e', 'l', 'l', 'o'});
  LogCapture logs;
  EngineSeam seam([](auto, auto) { return metaweft::Result<std::vector<Tag>>(metaweft::Error::unsupported_file_type("txt")); });
  auto r = me::read_metadata(path);
  ASSERT_FALSE(r.ok());
  // rfind at position 0 checks only the prefix, because the fallback's own message follows it.
  EXPECT_EQ(r.error().display().rfind("Read error: Fallback EXIF reader error: ", 0), 0u) << r.error().display();
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(ReadMetadata, FallbackReadsCameraExposureGpsAndDates) {
  TempDir dir;
  // Calls the fallback directly, so every value below comes from the plain EXIF reader, not the
  // engine.
  auto r = me::read_metadata_fallback(camera_jpeg(dir));
  ASSERT_TRUE(r.ok()) << r.error().display();
  const auto& m = r.value();
  ASSERT_TRUE(m.camera && m.exposure && m.gps && m.datetime && m.copyright && m.lens);
  EXPECT_EQ(m.camera->make, "Canon");
  EXPECT_EQ(m.camera->model, "Canon EOS 40D");
  EXPECT_EQ(m.exposure->iso, 100u);
  EXPECT_TRUE(m.exposure->shutter_speed && m.exposure->shutter_speed->find("1/125") != std::string::npos);
  // 40 + 26/60 + 46.3/3600 ≈ 40.446194, and the S ref negates it; the longitude is likewise -(73 +
  // 59/60 + 7.54/3600) ≈ -73.985428.
  EXPECT_NEAR(*m.gps->latitude, -(40 + 26 / 60.0 + 46.3 / 3600), 1e-9);
  EXPECT_NEAR(*m.gps->longitude, -(73 + 59 / 60.0 + 7.54 / 3600), 1e-9);
  // 12345/10 gives 1234.5, and it stays positive.
  EXPECT_NEAR(*m.gps->altitude, 1234.5, 1e-9);
  // The plain reader's dates carry hyphens in their date part; 0x9004 fills "digitized".
  EXPECT_EQ(m.datetime->original, "2024-01-01 10:00:00");
  EXPECT_EQ(m.datetime->digitized, "2024-01-01 10:00:01");
  EXPECT_EQ(m.datetime->modified, "2024-01-02 03:04:05");
  EXPECT_EQ(m.copyright->artist, "Jane Doe");
  EXPECT_EQ(m.copyright->copyright, "(c) Jane");
  EXPECT_EQ(m.icc_profile, std::nullopt);
  ASSERT_NE(m.raw_fields.find("Make"), nullptr);
  // raw_fields keeps insertion order, and Make is the first entry in this file.
  EXPECT_EQ(m.raw_fields.entries().front().first, "Make");
}

TEST(ReadMetadata, FallbackZeroDenominatorCoordinateIsNotObtained) {
  TempDir dir;
  // Minutes 26/0 and seconds 0/0 cannot be divided, so no latitude is produced, and the altitude
  // entry alone does not make gps present.
  Bytes tiff = EB::build({EB::ascii(0x010F, "Canon")}, {},
                         {EB::ascii(1, "N"), EB::rationals(2, {{40, 1}, {26, 0}, {0, 0}}),
                          EB::rationals(6, {{10, 1}})});
  std::string path = dir / "zero.jpg";
  write_all(path, splice_segment(cjpeg(dir, 16, 16), 0xE1, exif_app1(tiff), 1));
  auto r = me::read_metadata_fallback(path);
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.value().gps.has_value());
}

TEST(ReadMetadata, RealCameraFilesThroughEitherPath) {
  // Skips the test unless the sample corpus is installed.
  MW_REQUIRE_CORPUS();
  const std::string corpus = mwtest::corpus_path("camera-samples/jpg/").string();
  auto canon = me::read_metadata(corpus + "Canon_40D.jpg");
  ASSERT_TRUE(canon.ok()) << canon.error().display();
  ASSERT_TRUE(canon.value().camera);
  EXPECT_EQ(canon.value().camera->make, "Canon");
  EXPECT_EQ(canon.value().camera->model, "Canon EOS 40D");
  ASSERT_TRUE(canon.value().exposure);
  EXPECT_EQ(canon.value().exposure->iso, 100u);
  // Either path knows which fields tell how the file is stored rather than about the photo.
  const auto& stored = canon.value().file_fields;
  for (const char* name : {"ExifVersion", "ImageWidth", "EncodingProcess", "YCbCrPositioning", "FileSize",
                           "ImageSize", "ProfileDescription", "GPSVersionID"})
    EXPECT_TRUE(stored.count(name)) << name;
  for (const char* name : {"Make", "Model", "DateTimeOriginal", "XResolution", "Orientation", "ExposureTime"})
    EXPECT_FALSE(stored.count(name)) << name;

  // The second sample goes through the fallback directly, so the file_fields split is checked on
  // that path too.
  auto nikon = me::read_metadata_fallback(corpus + "gps/DSCN0010.jpg");
  ASSERT_TRUE(nikon.ok());
  ASSERT_TRUE(nikon.value().gps);
  EXPECT_NEAR(*nikon.value().gps->latitude, 43.467448, 1e-6);
  EXPECT_NEAR(*nikon.value().gps->longitude, 11.885127, 1e-6);
  EXPECT_EQ(nikon.value().camera->make, "NIKON");
  EXPECT_TRUE(nikon.value().file_fields.count("ExifVersion"));
  EXPECT_TRUE(nikon.value().file_fields.count("PixelXDimension"));
  EXPECT_FALSE(nikon.value().file_fields.count("Model"));
}

TEST(ReadMetadata, AltitudeBelowSeaLevelThroughTheEngine) {
  TempDir dir;
  Bytes tiff = EB::build({EB::ascii(0x010F, "Canon")}, {},
                         {EB::ascii(1, "N"), EB::rationals(2, {{40, 1}, {26, 1}, {4630, 100}}),
                          EB::Entry{5, 1, 1, {1}}, EB::rationals(6, {{12345, 10}})});
  std::string path = dir / "below.jpg";
  write_all(path, splice_segment(cjpeg(dir, 16, 16), 0xE1, exif_app1(tiff), 1));
  LogCapture logs;
  auto r = me::read_metadata(path);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(logs.lines().empty()) << "the engine read this file";
  ASSERT_TRUE(r.value().gps);
  EXPECT_NEAR(*r.value().gps->latitude, 40 + 26 / 60.0 + 46.3 / 3600, 1e-9);
  ASSERT_TRUE(r.value().gps->altitude);
  EXPECT_DOUBLE_EQ(*r.value().gps->altitude, -1234.5);
}

TEST(ReadMetadata, PhotoWithoutCameraDataIsAllNullWithoutWarning) {
  TempDir dir;
  std::string path = dir / "plain.jpg";
  write_all(path, cjpeg(dir, 16, 16));
  LogCapture logs;
  auto r = me::read_metadata(path);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(logs.lines().empty());
  const auto& m = r.value();
  // Bare encoder output fills no summary group, yet raw_fields still holds file-level entries, and
  // comparing the result to itself yields no rows.
  EXPECT_FALSE(m.camera || m.lens || m.exposure || m.gps || m.datetime || m.copyright || m.icc_profile);
  EXPECT_FALSE(m.raw_fields.empty());
  EXPECT_TRUE(me::compare(m, m).empty());
}

// Only all-digit text with an optional leading plus that fits in uint32 parses; a trailing space,
// a minus, empty text, 2^32 and exponent forms all give nullopt.
TEST(EngineSummary, IsoTextsAndNoFallThroughToLaterCandidates) {
  struct Case {
    std::string text;
    std::optional<std::uint32_t> iso;
  } cases[] = {{"100", 100u}, {"+100", 100u}, {"100 ", std::nullopt}, {"-100", std::nullopt},
               {"", std::nullopt}, {"4294967295", 4294967295u}, {"4294967296", std::nullopt}, {"1e2", std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(me::parse_iso(c.text), c.iso) << c.text;
    TempDir dir;
    // ISOSpeedRatings 200 comes after ISO, yet the summary must report ISO's parse result even
    // when that result is nullopt.
    auto m = summarise(dir, {tag("ISO", c.text), tag("ISOSpeedRatings", "200")});
    std::optional<std::uint32_t> got = m.exposure ? m.exposure->iso : std::nullopt;
    EXPECT_EQ(got, c.iso) << c.text;
  }
}

TEST(EngineSummary, LaterTagOfANameWinsAndRawFieldsKeepFirstPosition) {
  TempDir dir;
  // Two Make tags: the summary takes the later value, and raw_fields keeps a single Make entry at
  // the first Make's position holding the later text, for three entries in all.
  auto m = summarise(dir, {tag("Make", "First"), tag("Model", "M1"), tag("SerialNumber", "123"), tag("Make", "Second")});
  ASSERT_TRUE(m.camera);
  EXPECT_EQ(m.camera->make, "Second");
  EXPECT_EQ(m.camera->serial_number, "123");
  ASSERT_EQ(m.raw_fields.size(), 3u);
  EXPECT_EQ(m.raw_fields.entries()[0], (std::pair<std::string, std::string>{"Make", "Second"}));

  // A serial number, a 35mm focal length, flash or altitude alone fills none of camera, lens,
  // exposure or gps.
  auto only_serial = summarise(dir, {tag("SerialNumber", "123"), tag("FocalLengthIn35mmFormat", "50 mm"),
                                     tag("Flash", "Off"), tag("GPSAltitude", "12 m")});
  EXPECT_FALSE(only_serial.camera || only_serial.lens || only_serial.exposure || only_serial.gps);
}

TEST(EngineSummary, GpsFromRawRationalsWithReferenceRules) {
  TempDir dir;
  const double v = 40 + 26 / 60.0 + 46.3 / 3600;
  struct Case {
    std::string ref;
    double expect;
  } cases[] = {{"N", v}, {"S", -v}, {"s", v}, {"South", v}, {"", v}};
  for (const auto& c : cases) {
    auto m = summarise(dir, {tag("GPSLatitudeRef", c.ref, Value::string(c.ref)),
                             tag("GPSLatitude", "40 deg 26' 46.30\"", dms(40, 26, 4630)),
                             tag("GPSLongitude", "-73.98542777", Value::string(""))});
    ASSERT_TRUE(m.gps) << c.ref;
    EXPECT_NEAR(*m.gps->latitude, c.expect, 1e-12) << c.ref;
    EXPECT_DOUBLE_EQ(*m.gps->longitude, -73.98542777);
  }
  // A zero denominator gives no coordinate; altitude alone never makes `gps` present.
  auto zero = summarise(dir, {tag("GPSLatitude", "x", dms(40, 26, 0, 0)), tag("GPSAltitude", "123.4 m")});
  EXPECT_FALSE(zero.gps.has_value());
  // Printed altitude "123.4 m m" still yields 123.4, and a longitude alone is enough to make gps
  // present.
  auto alt = summarise(dir, {tag("GPSLongitude", "1.5"), tag("GPSAltitude", "123.4 m m")});
  ASSERT_TRUE(alt.gps);
  EXPECT_DOUBLE_EQ(*alt.gps->altitude, 123.4);
  // A signed rational raw value of -50/10 gives -5.0.
  auto raw_alt = summarise(dir, {tag("GPSLongitude", "1.5"), tag("GPSAltitude", "-5 m below", Value::irational(-50, 10))});
  EXPECT_DOUBLE_EQ(*raw_alt.gps->altitude, -5.0);
}

TEST(EngineSummary, DatesAndCopyrightByFixedNames) {
  TempDir dir;
  // CreateDate becomes the original date when no DateTimeOriginal exists, and it leaves digitized
  // empty.
  auto m = summarise(dir, {tag("CreateDate", "2024:01:01 10:00:01"), tag("ModifyDate", "2024:01:02 00:00:00"),
                           tag("Artist", "A")});
  ASSERT_TRUE(m.datetime && m.copyright);
  EXPECT_EQ(m.datetime->original, "2024:01:01 10:00:01");
  EXPECT_EQ(m.datetime->digitized, std::nullopt);
  EXPECT_EQ(m.copyright->artist, "A");
  EXPECT_EQ(m.copyright->copyright, std::nullopt);
  // With both tags present, DateTimeOriginal supplies the original date.
  auto both = summarise(dir, {tag("DateTimeOriginal", "O"), tag("CreateDate", "C")});
  EXPECT_EQ(both.datetime->original, "O");
  // An unrelated tag fills no group but is still kept as one raw field.
  auto none = summarise(dir, {tag("FileType", "PNG")});
  EXPECT_FALSE(none.camera || none.lens || none.exposure || none.gps || none.datetime || none.copyright);
  EXPECT_EQ(none.raw_fields.size(), 1u);
}

// An XMP packet in its APP1 payload.
Bytes xmp_app1(const std::string& description_attributes) {
  // The namespace string and its NUL start the APP1 payload, followed by one rdf:Description whose
  // attributes are the caller's text.
  const std::string packet =
      std::string("http://ns.adobe.com/xap/1.0/") + '\0' +
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
      "<rdf:Description rdf:about='' xmlns:exif='http://ns.adobe.com/exif/1.0/' "
      "xmlns:xmp='http://ns.adobe.com/xap/1.0/' " +
      description_attributes + "/></rdf:RDF></x:xmpmeta>";
  return Bytes(packet.begin(), packet.end());
}

TEST(ReadMetadata, XmpCopiesNeverHideTheExifValues) {
  TempDir dir;
  Bytes tiff = EB::build({EB::ascii(0x010F, "Canon")},
                         {EB::rationals(0x829D, {{5, 1}}), EB::rationals(0x920A, {{7400, 1000}}),
                          EB::ascii(0x9003, "2008:05:25 19:31:26")},
                         {EB::ascii(1, "S"), EB::rationals(2, {{40, 1}, {26, 1}, {4630, 100}}), EB::ascii(3, "W"),
                          EB::rationals(4, {{73, 1}, {59, 1}, {754, 100}})});
  // XMP copies that differ from EXIF in form (rational FNumber, ISO 8601 date) and in GPS
  // position; only ModifyDate has no EXIF counterpart here.
  const std::string copies =
      "exif:FNumber='5/1' exif:FocalLength='7400/1000' exif:DateTimeOriginal='2008-05-25T19:31:26.0+01:00' "
      "exif:GPSLatitude='10,30.0N' exif:GPSLongitude='20,15.0E' xmp:ModifyDate='2009-01-02T03:04:05'";
  const Bytes plain = cjpeg(dir, 16, 16);
  // XMP after EXIF and before it: the order of the segments does not matter.
  for (bool xmp_first : {false, true}) {
    const Bytes with_exif = splice_segment(plain, 0xE1, exif_app1(tiff), 1);
    const std::string path = dir / (xmp_first ? "xmp-first.jpg" : "exif-first.jpg");
    // Index 1 puts the XMP segment ahead of the EXIF one, and index 2 puts it after.
    write_all(path, splice_segment(with_exif, 0xE1, xmp_app1(copies), xmp_first ? 1 : 2));
    auto r = me::read_metadata(path);
    ASSERT_TRUE(r.ok());
    const auto& m = r.value();
    ASSERT_TRUE(m.exposure && m.lens && m.datetime && m.gps) << xmp_first;
    // EXIF 5/1 formats as "f/5.0" and 7400/1000 as "7.4 mm", so these checks show the XMP forms
    // were not used.
    EXPECT_EQ(m.exposure->aperture, "f/5.0") << xmp_first;
    EXPECT_EQ(m.lens->focal_length, "7.4 mm") << xmp_first;
    EXPECT_EQ(m.datetime->original, "2008:05:25 19:31:26") << xmp_first;
    EXPECT_NEAR(*m.gps->latitude, -(40 + 26 / 60.0 + 46.3 / 3600), 1e-9) << xmp_first;
    EXPECT_NEAR(*m.gps->longitude, -(73 + 59 / 60.0 + 7.54 / 3600), 1e-9) << xmp_first;
    EXPECT_EQ(*m.raw_fields.find("FNumber"), "f/5.0") << xmp_first;
    // The one value only XMP holds is shown, and named as XMP's: the final JPEG will not carry it.
    EXPECT_NE(m.datetime->modified, std::nullopt) << xmp_first;
    EXPECT_EQ(m.xmp_only, std::vector<std::string>{"datetime.modified"}) << xmp_first;
  }
  // XMP alone still fills the summary, every member it gave named.
  const std::string only = dir / "xmp-only.jpg";
  write_all(only, splice_segment(plain, 0xE1, xmp_app1(copies), 1));
  auto r = me::read_metadata(only);
  ASSERT_TRUE(r.ok() && r.value().exposure);
  // With no EXIF, the aperture is XMP's text "5/1", unformatted.
  EXPECT_EQ(r.value().exposure->aperture, "5/1");
  // xmp_only names each member by its dotted path, in the order shown.
  EXPECT_EQ(r.value().xmp_only, (std::vector<std::string>{"lens.focalLength", "exposure.aperture",
                                                          "datetime.original", "datetime.modified"}));
  // Later tags of other groups keep winning: the signed composite altitude over the EXIF one.
  auto alt = summarise(dir, {tag("GPSLongitude", "1.5"), tag("GPSAltitude", "12 m"), tag("GPSAltitude", "-12 m")});
  EXPECT_DOUBLE_EQ(*alt.gps->altitude, -12.0);
}

TEST(Compare, RowsStatusesAndSixDecimalCoordinates) {
  PhotoMetadata s, t;
  using Snapmender_lib::models::metadata::CameraBodyInfo;
  using Snapmender_lib::models::metadata::GpsPositionInfo;
  s.camera = CameraBodyInfo{"Canon", "EOS", std::nullopt};
  s.exposure = Snapmender_lib::models::metadata::ExposureInfo{};
  s.exposure->shutter_speed = "1/125";
  s.exposure->iso = 100;
  s.gps = GpsPositionInfo{40.4461944, -73.98542777, std::nullopt};
  t.camera = CameraBodyInfo{"Canon", std::nullopt, std::nullopt};
  t.exposure = Snapmender_lib::models::metadata::ExposureInfo{};
  t.exposure->shutter_speed = "0.008";
  t.gps = GpsPositionInfo{40.4461941, -73.9854, std::nullopt};
  // ExposureTime conflicts because "1/125" and "0.008" differ as text. Coordinates are compared
  // after rounding to six decimals: 40.4461944 and 40.4461941 both give 40.446194, while
  // -73.98542777 gives -73.985428 against -73.985400.
  auto diff = me::compare(s, t);
  ASSERT_EQ(diff.size(), 6u);
  EXPECT_EQ(diff[0].name, "Make");
  EXPECT_EQ(diff[0].status, DiffStatus::Identical);
  // The target has no model, so the row copies with an empty target value.
  EXPECT_EQ(diff[1].status, DiffStatus::WillCopy);
  EXPECT_EQ(diff[1].target_value, std::nullopt);
  EXPECT_EQ(diff[2].name, "ExposureTime");
  EXPECT_EQ(diff[2].status, DiffStatus::Conflict);
  EXPECT_EQ(diff[3].name, "ISO");
  EXPECT_EQ(diff[3].source_value, "100");
  EXPECT_EQ(diff[3].status, DiffStatus::WillCopy);
  EXPECT_EQ(diff[4].source_value, "40.446194");
  EXPECT_EQ(diff[4].status, DiffStatus::Identical);
  EXPECT_EQ(diff[5].source_value, "-73.985428");
  EXPECT_EQ(diff[5].target_value, "-73.985400");
  EXPECT_EQ(diff[5].status, DiffStatus::Conflict);

  // 40.4461956 rounds to 40.446196, so the latitude row now conflicts.
  t.gps->latitude = 40.4461956;
  EXPECT_EQ(me::compare(s, t)[4].status, DiffStatus::Conflict);
  // An empty source gives no rows at all, whatever the target holds.
  EXPECT_TRUE(me::compare(PhotoMetadata{}, s).empty());
}

TEST(Compare, SameFileTwiceIsAllIdentical) {
  TempDir dir;
  std::string path = camera_jpeg(dir);
  auto a = me::read_metadata(path), b = me::read_metadata(path);
  ASSERT_TRUE(a.ok() && b.ok());
  auto diff = me::compare(a.value(), b.value());
  // The camera JPEG fills at least eight rows, and two reads of the same file must match on each.
  EXPECT_GE(diff.size(), 8u);
  for (const auto& d : diff) EXPECT_EQ(d.status, DiffStatus::Identical) << d.name;
}

// Fixed-size maker-note texts carry NUL padding and leftover bytes; the summary shows the text.
TEST(ReadMetadataReal, LensModelEndsAtItsPadding) {
  const std::string path =
      "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/samples/2012-12-21-11-15-19-sep-IMG_0001.jpg";
  // The test fails, rather than skips, when this sample file is absent.
  ASSERT_TRUE(std::filesystem::exists(path));
  auto r = me::read_metadata(path);
  ASSERT_TRUE(r);
  ASSERT_TRUE(r.value().lens);
  EXPECT_EQ(r.value().lens->model, "EF-S18-55mm f/3.5-5.6 IS II");
  EXPECT_EQ(r.value().camera->model, "Canon EOS REBEL T4i");
}
