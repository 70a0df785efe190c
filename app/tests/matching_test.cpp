// Pairing originals with edited copies: names, modification times, assignment and analysis.
#include "engine/matching_engine.hpp"

#include <cmath>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "command_handler.hpp"
#include "logging.hpp"
#include "test_support.hpp"

namespace mm = Snapmender_lib::engine::matching_engine;
namespace logging = Snapmender_lib::logging;
using Snapmender_lib::models::match_result::ConfidenceLevel;
using Snapmender_lib::models::match_result::MatchPair;
using Snapmender_lib::models::metadata::PhotoMetadata;
using Snapmender_lib::models::photo::PhotoInfo;
using Json = Snapmender_lib::json_io::Json;
using namespace snapmender_test;
using EB = ExifBuilder;

namespace {

// A fixed epoch second, so offsets in the tests become exact modification-time differences.
constexpr long long kBase = 1'700'000'000;

// A file whose modification time is kBase + `offset` seconds (and `nsec` nanoseconds).
std::string file_at(const TempDir& dir, const std::string& name, long long offset, long nsec = 0) {
  std::string path = dir / name;
  write_all(path, {1, 2, 3});
  // The first entry is the access time and the second the modification time; only the latter
  // carries the offset, with nanoseconds so tests can show that they are ignored.
  timespec times[2] = {{kBase, 0}, {static_cast<time_t>(kBase + offset), nsec}};
  // EXPECT rather than ASSERT: a failed timestamp is reported, but the path is still returned to
  // the caller.
  EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  return path;
}

// Setting only the camera make is enough to mark a photo as having camera metadata, which is what
// makes it count as an original for find_matches.
PhotoMetadata with_camera() {
  PhotoMetadata m;
  m.camera = Snapmender_lib::models::metadata::CameraBodyInfo{"Canon", std::nullopt, std::nullopt};
  return m;
}

// Originals carry camera metadata and edited copies carry none; find_matches sorts photos into the
// two kinds this way.
PhotoInfo original(const std::string& path) { return PhotoInfo::from_path(path, with_camera()); }
PhotoInfo edited(const std::string& path) { return PhotoInfo::from_path(path, PhotoMetadata{}); }

// Sends every log line into text, using the default filter, for as long as the object lives.
struct LogCapture {
  // Declared before anything else and destroyed after the destructor body has detached the sink,
  // so the sink never writes into a dead stream.
  std::ostringstream text;
  LogCapture() {
    logging::replace_for_testing(*logging::parse_filter(logging::kDefaultFilter),
                                 std::make_shared<spdlog::sinks::ostream_sink_mt>(text));
  }
  // Switches logging off and drops the sink, so later tests write nothing into this stream.
  ~LogCapture() { logging::replace_for_testing(*logging::parse_filter("off"), nullptr); }
  // The lines of one target, without their time stamps: "LEVEL target: message".
  std::vector<std::string> lines(const std::string& target) const {
    std::vector<std::string> out;
    std::istringstream in(text.str());
    for (std::string l; std::getline(in, l);) {
      // Drops the first space-separated field, the time stamp; with no space, npos + 1 wraps to 0
      // and the whole line is kept.
      auto rest = l.substr(l.find(' ') + 1);
      rest.erase(0, rest.find_first_not_of(' '));
      // The leading space and the trailing colon stop a target from matching a longer or shorter
      // target that shares its text, such as commands inside commands::matching.
      if (rest.find(" " + target + ": ") != std::string::npos) out.push_back(rest);
    }
    return out;
  }
};

}  // namespace

TEST(MatchNames, StemsAndKnownSuffixes) {
  struct Stem {
    const char* name;
    const char* stem;
  } stems[] = {{"IMG_1234.JPG", "IMG_1234"}, {"archive.tar.gz", "archive.tar"}, {".hidden", ".hidden"},
               {"noext", "noext"},          {"photo.", "photo"},               {"", ""}};
  // Only the last extension is removed; a leading dot counts as part of the name, and a trailing
  // dot leaves an empty extension.
  for (const auto& c : stems) EXPECT_EQ(mm::extract_stem(c.name), c.stem) << c.name;

  // One suffix is removed per call: _edited_copy keeps _edited. Matching ignores case and also
  // covers (1), Copy, -2 and -output; a name that is only a suffix becomes empty, and non-ASCII
  // text before the suffix is kept.
  struct Strip {
    const char* stem;
    const char* stripped;
  } strips[] = {{"IMG_1234_edited_copy", "IMG_1234_edited"},
                {"IMG_1234_EDITED", "IMG_1234"},
                {"photo (1)", "photo"},
                {"photo Copy", "photo"},
                {"x-2", "x"},
                {"_ai", ""},
                {"Ünïcødé_Enhanced", "Ünïcødé"},
                {"holiday", "holiday"},
                {"IMG_1234-output", "IMG_1234"}};
  for (const auto& c : strips) EXPECT_EQ(mm::strip_known_suffixes(c.stem), c.stripped) << c.stem;
}

TEST(MatchNames, FilenameScores) {
  // Two empty strings count as identical, while one empty string against a non-empty one gives 0.
  EXPECT_DOUBLE_EQ(mm::normalized_levenshtein("", ""), 1.0);
  EXPECT_DOUBLE_EQ(mm::normalized_levenshtein("abc", ""), 0.0);
  // Edit distance 3 divided by the longer length 7.
  EXPECT_DOUBLE_EQ(mm::normalized_levenshtein("kitten", "sitting"), 1.0 - 3.0 / 7.0);
  // One substitution over four characters; counting the two UTF-8 bytes of é would give a
  // different ratio.
  EXPECT_DOUBLE_EQ(mm::normalized_levenshtein("café", "cafe"), 0.75);  // characters, not bytes

  // After lower-casing and stripping _edited, both stems read img_1234, so the score is a full
  // pattern match.
  EXPECT_DOUBLE_EQ(mm::score_filename("IMG_1234.JPG", "img_1234_edited.png"), 1.0);
  EXPECT_DOUBLE_EQ(mm::score_filename("IMG_1234.jpg", "IMG_1234.png"), 1.0);
  // The stems are equal as written, but stripping turns the edited IMG_copy into IMG, and this
  // case scores 0.95 rather than 1.0.
  EXPECT_DOUBLE_EQ(mm::score_filename("IMG_copy", "IMG_copy.png"), 0.95);
  // Stripping removes only _copy, leaving img_1234_edited: 7 edits over 15 characters.
  EXPECT_DOUBLE_EQ(mm::score_filename("IMG_1234", "IMG_1234_edited_copy"), 1.0 - 7.0 / 15.0);
  EXPECT_DOUBLE_EQ(mm::score_filename("ÄBC.jpg", "äbd.png"), 1.0 - 1.0 / 3.0);  // Unicode lower-casing
}

// The expected values follow exp(-hours / 2), with the sign of the difference ignored: 1 h gives
// e^-0.5 and -2 h gives e^-1.
TEST(MatchTimes, HoursApartDecayExponentially) {
  TempDir dir;
  std::string a = file_at(dir, "a.jpg", 0), b = file_at(dir, "b.png", 3600, 999'999'999),
              c = file_at(dir, "c.png", -7200);
  EXPECT_DOUBLE_EQ(mm::score_temporal(a, a), 1.0);
  EXPECT_DOUBLE_EQ(mm::score_temporal(a, b), std::exp(-0.5));  // the fraction is dropped
  EXPECT_DOUBLE_EQ(mm::score_temporal(a, c), std::exp(-1.0));
  // A file that cannot be read scores 0 rather than failing.
  EXPECT_DOUBLE_EQ(mm::score_temporal(a, dir / "missing.png"), 0.0);
}

TEST(FindMatches, ScoresReasonsAndLevels) {
  struct Case {
    const char* original;
    const char* edited;
    long long apart;
    double confidence;
    const char* reason;
    ConfidenceLevel level;
  } cases[] = {
      {"IMG_1234.JPG", "img_1234_edited.png", 0, 1.0, "Filename pattern match", ConfidenceLevel::High},
      {"IMG_1234.JPG", "img_1234_edited.png", 3 * 3600, 0.7669, "Filename pattern match", ConfidenceLevel::Medium},
      {"IMG_1234", "IMG_1234_edited_copy", 1800, 0.6070, "Similar filename", ConfidenceLevel::Medium},
      {"abc.jpg", "xyz.png", 0, 0.3, "Close modification time", ConfidenceLevel::Low},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // Each case gets its own directory, so only the two files of that case exist.
    std::string o = file_at(dir, c.original, 0), e = file_at(dir, c.edited, c.apart);
    auto pairs = mm::find_matches({original(o), edited(e)});
    ASSERT_EQ(pairs.size(), 1u) << c.edited;
    EXPECT_EQ(pairs[0].original_path, o);
    EXPECT_EQ(pairs[0].edited_path, e);
    EXPECT_NEAR(pairs[0].confidence, c.confidence, 5e-5) << c.edited;
    EXPECT_EQ(pairs[0].match_reason, c.reason) << c.edited;
    EXPECT_EQ(pairs[0].confidence_level, c.level) << c.edited;
  }
  // 0.3 x e^(-1/6): below the floor, so the edited copy stays alone.
  TempDir dir;
  EXPECT_TRUE(mm::find_matches({original(file_at(dir, "abc.jpg", 0)), edited(file_at(dir, "xyz.png", 1200))}).empty());
}

TEST(FindMatches, NeedsBothKinds) {
  TempDir dir;
  std::string a = file_at(dir, "IMG_1.jpg", 0), b = file_at(dir, "IMG_1_edited.jpg", 0);
  // Two originals or two edited copies give no pair, and neither does an empty list.
  EXPECT_TRUE(mm::find_matches({original(a), original(b)}).empty());
  EXPECT_TRUE(mm::find_matches({edited(a), edited(b)}).empty());
  EXPECT_TRUE(mm::find_matches({}).empty());
}

TEST(FindMatches, GreedyInEditedOrderThenSortedByConfidence) {
  TempDir dir;
  std::string o1 = file_at(dir, "IMG_1.jpg", 0), o2 = file_at(dir, "IMG_2.jpg", 0);
  // Both copies match IMG_1 best; the first one listed takes it, the second gets IMG_2.
  std::string e1 = file_at(dir, "IMG_1_edited.png", 3 * 3600), e2 = file_at(dir, "IMG_1.png", 0);
  // Edited copies are taken in list order. e2 would score 1.0 against IMG_1, but e1 comes first
  // and claims it at 0.7669. e2 then pairs with IMG_2: the filename scores 0.8 (one edit in five)
  // and the times are equal.
  auto pairs = mm::find_matches({edited(e1), original(o1), edited(e2), original(o2)});
  ASSERT_EQ(pairs.size(), 2u);
  // The result is sorted by confidence, highest first, not by the order in which pairs were
  // assigned.
  EXPECT_EQ(pairs[0].edited_path, e2);
  EXPECT_EQ(pairs[0].original_path, o2);
  EXPECT_NEAR(pairs[0].confidence, 0.7 * 0.8 + 0.3, 1e-12);
  EXPECT_EQ(pairs[1].edited_path, e1);
  EXPECT_EQ(pairs[1].original_path, o1);
}

TEST(PhotoInfo, FromPath) {
  TempDir dir;
  std::string path = dir / "Holiday.Final.JPG";
  write_all(path, Bytes(1234, 0));
  auto p = PhotoInfo::from_path(path, PhotoMetadata{});
  EXPECT_EQ(p.filename, "Holiday.Final.JPG");
  // The extension is taken after the last dot and lower-cased.
  EXPECT_EQ(p.extension, "jpg");
  EXPECT_EQ(p.size_bytes, 1234u);
  EXPECT_FALSE(p.has_camera_metadata);
  ASSERT_TRUE(p.metadata);

  // No file exists here: the size falls back to 0, and a leading-dot name has no extension.
  auto missing = PhotoInfo::from_path(dir / ".profile", PhotoMetadata{});
  EXPECT_EQ(missing.filename, ".profile");
  EXPECT_EQ(missing.extension, "");
  EXPECT_EQ(missing.size_bytes, 0u);

  PhotoMetadata m;
  m.gps = Snapmender_lib::models::metadata::GpsPositionInfo{1.0, 2.0, std::nullopt};
  m.lens = Snapmender_lib::models::metadata::LensInfo{"50mm", std::nullopt, std::nullopt};
  m.copyright = Snapmender_lib::models::metadata::CopyrightInfo{"(c)", std::nullopt};
  EXPECT_FALSE(PhotoInfo::from_path(path, m).has_camera_metadata);
  m.datetime = Snapmender_lib::models::metadata::DateTimeInfo{"2024:01:01 00:00:00", std::nullopt, std::nullopt};
  EXPECT_TRUE(PhotoInfo::from_path(path, m).has_camera_metadata);
}

TEST(MatchingCommands, AnalyzeReadsEveryPhotoAndLogsItsProgress) {
  TempDir dir;
  std::string camera = dir / "IMG_1.jpg", missing = dir / "IMG_1_edited.png", garbage = dir / "notes.jpg";
  Bytes tiff = EB::build({EB::ascii(0x010F, "Canon"), EB::ascii(0x0110, "EOS")}, {}, {});
  // The EXIF block with Make (0x010F) and Model (0x0110) tags goes into an APP1 (0xE1) segment of
  // a small JPEG.
  write_all(camera, splice_segment(cjpeg(dir, 16, 16), 0xE1, exif_app1(tiff)));
  // Bytes with no JPEG or EXIF structure, so the read fails at the fallback EXIF reader.
  write_all(garbage, Bytes(300, 0x5A));
  std::vector<std::string> paths = {camera, missing, garbage};

  LogCapture logs;
  auto reply = Snapmender_lib::run_command("analyze_photos", Json{{"paths", paths}});
  ASSERT_TRUE(reply && reply->ok) << (reply ? reply->body : "unhandled");
  const std::string t = "Snapmender_lib::commands::matching";
  // Debug lines appear because the default filter passes debug for Snapmender_lib targets. Each
  // failed read is logged as a warning, and that photo is still listed.
  EXPECT_EQ(logs.lines(t), (std::vector<std::string>{
                               "INFO " + t + ": analyze_photos called with 3 files",
                               "DEBUG " + t + ": Reading metadata for: " + camera,
                               "DEBUG " + t + ":   -> has_camera_metadata: true",
                               "DEBUG " + t + ": Reading metadata for: " + missing,
                               "WARN " + t + ":   -> metadata read failed: File not found: " + missing,
                               "DEBUG " + t + ": Reading metadata for: " + garbage,
                               "WARN " + t + ":   -> metadata read failed: Read error: Fallback EXIF reader error: no EXIF data found",
                               "INFO " + t + ": Found 1 matches for 3 photos",
                           }));

  Json r = Json::parse(reply->body);
  ASSERT_EQ(r["photos"].size(), 3u);
  EXPECT_EQ(r["photos"][0]["hasCameraMetadata"], true);
  EXPECT_EQ(r["photos"][0]["metadata"]["camera"]["make"], "Canon");
  // Comparing whole dumps checks that a photo which failed to read still carries every metadata
  // member, each one null or empty.
  EXPECT_EQ(r["photos"][1].dump(),
            Json({{"path", missing}, {"filename", "IMG_1_edited.png"}, {"extension", "png"}, {"sizeBytes", 0},
                  {"hasCameraMetadata", false},
                  {"metadata", {{"camera", nullptr}, {"lens", nullptr}, {"exposure", nullptr}, {"gps", nullptr},
                                {"datetime", nullptr}, {"copyright", nullptr}, {"iccProfile", nullptr},
                                {"rawFields", Json::object()}, {"xmpOnly", Json::array()}}}})
                .dump());
  // The size comes from the file even though its metadata could not be read.
  EXPECT_EQ(r["photos"][2]["sizeBytes"], 300);
  // The unreadable copy is still matched by its name alone (no modification time: 0.7 x 1.0).
  ASSERT_EQ(r["matches"].size(), 1u);
  EXPECT_EQ(r["matches"][0]["originalPath"], camera);
  EXPECT_EQ(r["matches"][0]["editedPath"], missing);
  EXPECT_NEAR(r["matches"][0]["confidence"].get<double>(), 0.7, 1e-12);
  EXPECT_EQ(r["matches"][0]["confidenceLevel"], "medium");
}

// Photos are read side by side; the answer keeps the order of the paths.
TEST(MatchingCommands, ManyPhotosKeepTheirOrder) {
  // Every third path (i = 0, 3, ..., 39) is an _edited copy without EXIF; the other 26 carry a
  // Make tag unique to their index.
  TempDir dir;
  const Bytes plain = cjpeg(dir, 16, 16);
  std::vector<std::string> paths;
  for (int i = 0; i < 40; ++i) {
    paths.push_back(dir / ("P" + std::to_string(i) + (i % 3 ? ".jpg" : "_edited.jpg")));
    const Bytes tiff = EB::build({EB::ascii(0x010F, "Make" + std::to_string(i))}, {}, {});
    write_all(paths.back(), i % 3 ? splice_segment(plain, 0xE1, exif_app1(tiff)) : plain);
  }
  for (const char* command : {"analyze_photos", "find_matches"}) {
    auto reply = Snapmender_lib::run_command(command, Json{{"paths", paths}});
    ASSERT_TRUE(reply && reply->ok);
    Json r = Json::parse(reply->body);
    if (std::string_view(command) == "find_matches") {
      // All 14 edited copies find an original, because 26 originals are available.
      EXPECT_EQ(r.size(), 14u);
      continue;
    }
    ASSERT_EQ(r["photos"].size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
      EXPECT_EQ(r["photos"][i]["path"], paths[i]);
      // Only the copies without EXIF have a null camera.
      EXPECT_EQ(r["photos"][i]["metadata"]["camera"].is_null(), i % 3 == 0) << i;
      if (i % 3) {
        EXPECT_EQ(r["photos"][i]["metadata"]["camera"]["make"], "Make" + std::to_string(i));
      }
    }
  }
}

TEST(MatchingCommands, FindMatchesReturnsThePairsAloneAndLogsNothing) {
  TempDir dir;
  std::string camera = dir / "IMG_1.jpg", copy = dir / "IMG_1_edited.jpg";
  // Tag 0x9003 is the EXIF original date and time.
  Bytes tiff = EB::build({EB::ascii(0x010F, "Canon")}, {EB::ascii(0x9003, "2020:01:01 10:00:00")}, {});
  write_all(camera, splice_segment(cjpeg(dir, 16, 16), 0xE1, exif_app1(tiff)));
  write_all(copy, cjpeg(dir, 16, 16));
  LogCapture logs;
  // The copy is listed first, yet the camera file is still chosen as the original, because the two
  // kinds come from metadata and not from position.
  auto reply = Snapmender_lib::run_command("find_matches", Json{{"paths", {copy, camera}}});
  ASSERT_TRUE(reply && reply->ok);
  Json r = Json::parse(reply->body);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["originalPath"], camera);
  EXPECT_EQ(r[0]["matchReason"], "Filename pattern match");
  // find_matches reads the photos without writing any line under the matching target.
  EXPECT_TRUE(logs.lines("Snapmender_lib::commands::matching").empty());

  reply = Snapmender_lib::run_command("find_matches", Json{{"paths", Json::array()}});
  ASSERT_TRUE(reply && reply->ok);
  // An empty path list is still a successful reply with empty arrays.
  EXPECT_EQ(reply->body, "[]");
  reply = Snapmender_lib::run_command("analyze_photos", Json{{"paths", Json::array()}});
  ASSERT_TRUE(reply && reply->ok);
  EXPECT_EQ(reply->body, R"({"photos":[],"matches":[]})");
}
