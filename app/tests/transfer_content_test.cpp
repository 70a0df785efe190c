// Transfers carry what a file says, never how the source is stored: sources made by real tools,
// each transferred into the kinds users pick, then read back with the targets' own tools.
#include <algorithm>
#include <cctype>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/metadata_engine.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

using namespace snapmender_test;
namespace me = Snapmender_lib::engine::metadata_engine;
using Snapmender_lib::models::transfer::OutputMode;
using Snapmender_lib::models::transfer::TransferMode;
using Snapmender_lib::models::transfer::TransferOptions;

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(l);
  return out;
}

// "NAME=value" for every field a target holds, by the target kind's own tool; for pictures the
// engine's tags, less the file's own facts and what the writer's new blocks say of themselves.
std::multiset<std::string> fields(const std::string& path) {
  const std::string ext = path.substr(path.rfind('.') + 1);
  std::vector<std::string> out;
  if (ext == "flac") {
    out = lines(capture("metaflac --export-tags-to=- '" + path + "' 2>/dev/null"));
  } else if (ext == "ogg") {
    out = lines(capture("vorbiscomment -l '" + path + "' 2>/dev/null"));
  } else if (ext == "mkv") {
    const std::string xml = capture("mkvextract '" + path + "' tags - 2>/dev/null");
    static const std::regex simple("<Name>([^<]*)</Name>\\s*<String>([^<]*)</String>");
    for (std::sregex_iterator it(xml.begin(), xml.end(), simple), end; it != end; ++it)
      out.push_back((*it)[1].str() + "=" + (*it)[2].str());
  } else {
    metaweft::Metaweft h;
    auto tags = h.extract_info_from_bytes(read_all(path), path);
    if (!tags) return {"<unreadable>"};
    for (const auto& t : *tags)
      if (t.group.family0 != "File" && t.group.family0 != "Composite" && !t.describes_file)
        out.push_back(t.name + "=" + t.print_value);
  }
  return {out.begin(), out.end()};
}

// The name in upper case without its separators: "Date/Time" and "DATE_TIME" read alike.
std::string plain(std::string_view field) {
  std::string out;
  for (char c : field.substr(0, field.find('=')))
    if (std::isalnum(static_cast<unsigned char>(c))) out += char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// What a file says about its content: titles, people, dates, words, places, the program that
// made the content. Odd container names of those meanings (RIFF's IPRT and Product, Matroska's
// PART_NUMBER) count too.
bool descriptive(const std::string& field) {
  static const std::set<std::string> kNames = {
      "TITLE",  "ARTIST",     "ALBUM",       "ALBUMARTIST", "COMMENT",      "DESCRIPTION",
      "DATE",   "YEAR",       "DATETIMEORIGINAL", "CREATEDATE", "MODIFYDATE", "CONTENTCREATEDATE",
      "DATECREATED", "COPYRIGHT", "GENRE",   "TRACKNUMBER", "TRACKTOTAL",  "TRACK",
      "PARTNUMBER",  "IPRT",      "PRODUCT", "CREATOR",     "PRODUCER",    "SOFTWARE",
      "KEYWORDS", "SUBJECT", "MAKE", "MODEL"};
  const std::string name = plain(field);
  return kNames.count(name) || name.starts_with("GPS");
}

std::vector<std::string> gained(const std::multiset<std::string>& before, const std::multiset<std::string>& after) {
  std::vector<std::string> out;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(out));
  return out;
}

TransferOptions full(OutputMode mode) {
  TransferOptions o;
  o.mode = TransferMode::Full;
  o.output_mode = mode;
  return o;
}

class TransferContent : public ::testing::Test {
 protected:
  static inline std::unique_ptr<TempDir> dir;

  static void SetUpTestSuite() {
    dir = std::make_unique<TempDir>();
    const std::string tags =
        "-metadata title=Song -metadata artist=Singer -metadata album=Record -metadata comment=Nice "
        "-metadata date=2019 -metadata copyright=Me -metadata genre=Rock -metadata track=3/12";
    const std::string av = "-f lavfi -i testsrc=size=64x48:rate=10 -f lavfi -i sine=d=1 -t 1 -c:v mpeg4 -c:a aac ";
    const int made = sh(
        "cd '" + dir->path.string() + "' && "
        "ffmpeg -v error " + av + tags + " s.mp4 && ffmpeg -v error " + av + tags + " s.mov && "
        "ffmpeg -v error " + av + tags + " s.mkv && ffmpeg -v error -f lavfi -i sine=d=1 " + tags + " s.wav && "
        "ffmpeg -v error -f lavfi -i sine=d=1 tone.wav && "
        "flac -s --tag=TITLE=Song --tag=ARTIST=Singer --tag=DATE=2019 --tag=TRACKNUMBER=3 tone.wav -o s.flac && "
        "lame --quiet --tt Song --ta Singer --tl Record --ty 2019 --tn 3/12 --tg Rock --add-id3v2 tone.wav s.mp3 && "
        "flac -s tone.wav -o t.flac && oggenc -Q tone.wav -o t.ogg && "
        "ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=10 -t 1 -c:v mpeg4 t.mkv && "
        "convert -size 20x10 gradient: t.png && convert -size 20x10 gradient: t.jpg");
    if (made != 0) dir.reset();
  }
  static void TearDownTestSuite() { dir.reset(); }
  void SetUp() override { ASSERT_TRUE(dir) << "fixture tools failed"; }

  static std::string at(const std::string& name) { return *dir / name; }
};

// ffmpeg's MP4, MOV, MKV and WAV, flac, lame and a pdfTeX document, into FLAC, Ogg Vorbis,
// Matroska, PNG and JPEG, as a new file and in place.
TEST_F(TransferContent, TargetsGainOnlyWhatTheSourceSays) {
  std::vector<std::string> sources = {"s.mp4", "s.mov", "s.mkv", "s.wav", "s.flac", "s.mp3"};
  // Debian's own documentation, typeset by pdfTeX (installed by the setup script).
  const std::string pdf = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
  if (fs::exists(pdf)) sources.push_back(pdf);
  for (const auto& source_name : sources) {
    const std::string source = source_name.starts_with("/") ? source_name : at(source_name);
    for (const char* target_name : {"t.flac", "t.ogg", "t.mkv", "t.png", "t.jpg"}) {
      for (OutputMode mode : {OutputMode::NewFile, OutputMode::Overwrite}) {
        SCOPED_TRACE(source_name + " -> " + target_name + (mode == OutputMode::NewFile ? " (new file)" : " (in place)"));
        const std::string ext = std::string(target_name).substr(2);
        const std::string target = at("work." + ext);
        fs::copy_file(at(target_name), target, fs::copy_options::overwrite_existing);
        const auto before = fields(target);
        auto r = me::transfer(source, target, full(mode));
        ASSERT_TRUE(r.ok()) << r.error().display();
        const auto got = gained(before, fields(r.value().output_path));
        EXPECT_FALSE(got.empty());
        for (const auto& f : got) EXPECT_TRUE(descriptive(f)) << f;
        if (source_name != pdf) {
          const bool titled = std::any_of(got.begin(), got.end(), [](const std::string& f) { return plain(f) == "TITLE"; });
          EXPECT_TRUE(titled);
        }
      }
    }
  }
}

// Players read Vorbis comments by their conventional names: one DATE, TRACKNUMBER and
// TRACKTOTAL, never the ID3 names beside them.
TEST_F(TransferContent, Id3SongIntoVorbisCommentsAsPlayersReadThem) {
  for (const char* target_name : {"t.flac", "t.ogg"}) {
    SCOPED_TRACE(target_name);
    const std::string target = at(std::string("song.") + (target_name + 2));
    fs::copy_file(at(target_name), target, fs::copy_options::overwrite_existing);
    auto r = me::transfer(at("s.mp3"), target, full(OutputMode::Overwrite));
    ASSERT_TRUE(r.ok()) << r.error().display();
    const std::string seen = capture(
        "/usr/bin/python3 -c \"import mutagen,sys; f=mutagen.File(sys.argv[1]); "
        "print(sorted((k.upper(), v) for k, vs in f.tags.as_dict().items() for v in vs))\" '" + target + "' 2>/dev/null");
    EXPECT_EQ(seen,
              "[('ALBUM', 'Record'), ('ARTIST', 'Singer'), ('DATE', '2019'), ('GENRE', 'Rock'), ('TITLE', 'Song'), "
              "('TRACKNUMBER', '3'), ('TRACKTOTAL', '12')]\n");
    const std::string probe = capture("ffprobe -v error -show_entries format_tags:stream_tags -of default=nw=1 '" + target + "'");
    EXPECT_NE(probe.find("=2019\n"), std::string::npos) << probe;
  }
}

// A camera's photo into its edited copy: the resolution and the camera travel, the encoding,
// the embedded profile and the MPF index of the original do not.
TEST_F(TransferContent, CameraJpegKeepsItsResolutionNotItsEncoding) {
  MW_REQUIRE_CORPUS();
  const std::string source = mwtest::corpus_path("camera-samples/jpg/Canon_40D.jpg").string();
  const std::string target = at("edited.jpg");
  ASSERT_EQ(sh("convert '" + source + "' -strip -resize 64x64 '" + target + "'"), 0);
  auto r = me::transfer(source, target, full(OutputMode::NewFile));
  ASSERT_TRUE(r.ok()) << r.error().display();
  metaweft::Metaweft h;
  auto tags = h.extract_info_from_bytes(read_all(r.value().output_path), r.value().output_path);
  ASSERT_TRUE(tags);
  auto exif = [&](std::string_view name) -> std::string {
    for (const auto& t : *tags)
      if (t.group.family0 == "EXIF" && t.name == name) return t.print_value;
    return "<none>";
  };
  EXPECT_EQ(exif("XResolution"), "72");
  EXPECT_EQ(exif("YResolution"), "72");
  EXPECT_EQ(exif("Model"), "Canon EOS 40D");
  EXPECT_EQ(exif("ExifImageWidth"), "<none>");
  for (const auto& t : *tags) {
    EXPECT_NE(t.group.family0, "ICC_Profile") << t.name;
    EXPECT_NE(t.group.family0, "MPF") << t.name;
    if (t.group.family0 == "XMP") EXPECT_FALSE(t.name == "ImageWidth" || t.name == "ExifVersion") << t.name;
  }
}

}  // namespace
