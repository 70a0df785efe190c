// Writes into files made by real tools, checked with independent readers: every value lands
// where those readers look for it, and the file never shows an old copy beside the new one.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
using mwtest::Bytes;
using mwtest::capture;
using mwtest::read_file;
using mwtest::run;

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Applies `values` to `file` in place; the engine's error text when it refuses.
std::string write(const std::filesystem::path& file, const Values& values) {
  // Every value is queued first, and then one write_info call with the same path as source and
  // target rewrites the file in place. An empty return means success.
  mw::Metaweft h;
  for (const auto& [name, value] : values) h.set_new_value(name, value);
  auto r = h.write_info(file.string(), file.string());
  return r ? std::string() : r.error().debug_string();
}

// "key=value" lines of a tool's output, keys lower-cased; every value kept.
std::multimap<std::string, std::string> key_values(const std::string& text, std::string_view strip_prefix = {}) {
  std::multimap<std::string, std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // rfind at position 0 is a prefix test; an empty prefix matches every line and erases nothing.
    if (line.rfind(strip_prefix, 0) == 0) line.erase(0, strip_prefix.size());
    const auto eq = line.find('=');
    // Lines without '=' are skipped, and only the first '=' splits, so values may themselves
    // contain '='.
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    // Going through unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    out.emplace(key, line.substr(eq + 1));
  }
  return out;
}

// The format tags ffprobe shows, keys lower-cased.
std::multimap<std::string, std::string> ffprobe_tags(const std::filesystem::path& file) {
  // With nw=1, ffprobe prints each format tag as "TAG:key=value", and the prefix is stripped here.
  return key_values(capture("ffprobe -v error -show_entries format_tags -of default=nw=1 '" + file.string() + "'"),
                    "TAG:");
}

// Searches raw bytes, so it finds a text in any tag block or encoding that stores it as those
// bytes.
bool contains(const Bytes& b, std::string_view s) {
  return std::search(b.begin(), b.end(), s.begin(), s.end()) != b.end();
}

TEST(OneValueWrite, WebpNewExifBlockHasAnExifDirectory) {
  mwtest::ToolDir t("onevalue_webp");
  // cwebp writes no EXIF, so the write must create the block and its directory.
  ASSERT_TRUE(run(t.cd + "convert -size 24x16 gradient:red-white p.png && cwebp -quiet p.png -o w.webp"));
  const auto file = t.dir / "w.webp";
  // The values span IFD0 (Make, Artist) and the Exif sub-IFD (dates, lens, serial).
  ASSERT_EQ(write(file, {{"Make", "Cam"}, {"DateTimeOriginal", "2020:01:02 03:04:05"},
                         {"CreateDate", "2020:01:02 03:04:06"}, {"LensModel", "Lens 50"},
                         {"SerialNumber", "123"}, {"Artist", "Ann"}}), "");
  const auto exiv2 = capture("exiv2 -q -Pkv '" + file.string() + "'");
  struct Row {
    const char* key;
    const char* value;
  };
  for (const Row& r : {Row{"Exif.Image.Make", "Cam"}, Row{"Exif.Image.Artist", "Ann"},
                       Row{"Exif.Photo.DateTimeOriginal", "2020:01:02 03:04:05"},
                       Row{"Exif.Photo.DateTimeDigitized", "2020:01:02 03:04:06"},
                       Row{"Exif.Photo.LensModel", "Lens 50"}, Row{"Exif.Photo.BodySerialNumber", "123"}}) {
    // exiv2 -Pkv prints the key, padding spaces, then the value. The last matching line wins, and
    // a missing key leaves `found` empty.
    std::istringstream in(exiv2);
    std::string found;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(std::string(r.key) + " ", 0) == 0) found = line.substr(line.find_first_not_of(' ', std::strlen(r.key)));
    EXPECT_EQ(found, r.value) << r.key << "\n" << exiv2;
  }
  // DateTimeOriginal must be in the Exif sub-IFD only, not also in IFD0.
  EXPECT_EQ(exiv2.find("Exif.Image.DateTimeOriginal"), std::string::npos) << exiv2;
  // Decoding the image proves the written WebP is still valid.
  EXPECT_TRUE(run("dwebp -quiet '" + file.string() + "' -o /dev/null"));
}

// Matroska writes merge into the file's one Tags element; names match in any case and Title
// is the Segment title where the file has one.
TEST(OneValueWrite, MatroskaKeepsOneTagsElement) {
  mwtest::ToolDir t("onevalue_mkv");
  // Four sources: an ffmpeg MKV with tags, the same remuxed by mkvmerge, a WebM with an upper-case
  // ARTIST, and an MKV with all metadata stripped.
  ASSERT_TRUE(run(t.cd + "ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=25 -t 1 -c:v libx264 "
                         "-metadata title=Old -metadata artist=OldA f.mkv && mkvmerge -q -o m.mkv f.mkv && "
                         "ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=25 -f lavfi -i sine -t 1 "
                         "-c:v libvpx-vp9 -c:a libopus -metadata ARTIST=OldA w.webm && "
                         "ffmpeg -v error -i f.mkv -c copy -map_metadata -1 bare.mkv"));
  for (const char* name : {"f.mkv", "m.mkv", "w.webm", "bare.mkv"}) {
    SCOPED_TRACE(name);
    const auto file = t.dir / name;
    // Ten rewrites in a row check that repeated writes replace values instead of adding Tags
    // elements or tags.
    for (int i = 0; i < 10; ++i)
      ASSERT_EQ(write(file, {{"Title", "New " + std::to_string(i)}, {"Artist", "Ann"}, {"Comment", "c"}}), "") << i;
    const std::string info = capture("mkvinfo -a '" + file.string() + "'");
    EXPECT_EQ(info.find("Error"), std::string::npos) << info;
    EXPECT_EQ(info.find("Warning"), std::string::npos) << info;
    // Counts every occurrence of `s` in the mkvinfo output; overlapping matches are counted too.
    auto count = [&](std::string_view s) {
      std::size_t n = 0;
      for (auto at = info.find(s); at != std::string::npos; at = info.find(s, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("+ Tags"), 1u) << info;
    // Title must appear exactly once, either as the Segment title or as a tag.
    EXPECT_EQ(count("Title: New 9") + count("Name: Title"), 1u) << info;
    // The WebM's upper-case ARTIST must be matched and replaced, not joined by a second Artist.
    EXPECT_EQ(count("Name: ARTIST") + count("Name: Artist"), 1u) << info;
    EXPECT_EQ(count("String: Ann"), 1u) << info;
    const auto tags = ffprobe_tags(file);
    EXPECT_EQ(tags.count("title"), 1u);
    EXPECT_EQ(tags.find("title")->second, "New 9");
    EXPECT_EQ(tags.count("artist"), 1u);
    EXPECT_EQ(tags.count("comment"), 1u);
    // A full decode that prints no errors shows the media data survived the rewrite.
    EXPECT_EQ(capture("ffmpeg -v error -i '" + file.string() + "' -f null -"), "");
  }
}

// An older copy of a written value elsewhere in the file is updated or removed.
TEST(OneValueWrite, OlderCopiesFollowTheNewValue) {
  mwtest::ToolDir t("onevalue_copies");
  // The MOV, AIFF and MP3 each carry old values, and lame gives the MP3 both ID3v1 and ID3v2 tags.
  ASSERT_TRUE(run(t.cd + "sox -n -r 44100 -c 1 tone.wav synth 0.3 sine 440 && "
                         "ffmpeg -v error -f lavfi -i testsrc=size=32x32:rate=5 -t 1 -c:v mpeg4 "
                         "-metadata title=OldTitle -metadata artist=OldArtist -metadata date=1999 q.mov && "
                         "ffmpeg -v error -i tone.wav -metadata title=OldTitle -metadata copyright=OldCopy "
                         "-metadata comment=OldNote a.aiff && "
                         "lame --quiet --add-id3v2 --tt OldTitle --ta OldArtist --tl OldAlbum --tg Rock tone.wav l.mp3"));
  struct Case {
    const char* file;
    Values values;
    std::vector<const char*> old_texts;
  };
  // Each case pairs the new values with the old texts that must be gone from the file's raw bytes
  // afterwards.
  const Case cases[] = {
      {"q.mov", {{"Title", "Zoë"}, {"Artist", "Ann"}, {"Year", "2024"}}, {"OldTitle", "OldArtist", "1999"}},
      {"a.aiff", {{"Title", "Zoë"}, {"Copyright", "Ann"}, {"Comment", "Note"}}, {"OldTitle", "OldCopy", "OldNote"}},
      {"l.mp3", {{"Title", "Zoë"}, {"Artist", "Ann"}, {"Album", "Al"}}, {"OldTitle", "OldArtist", "OldAlbum"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto file = t.dir / c.file;
    ASSERT_EQ(write(file, c.values), "");
    const Bytes after = read_file(file);
    // A byte search catches a stale copy in any tag block, not just the one ffprobe reads.
    for (const char* old : c.old_texts) EXPECT_FALSE(contains(after, old)) << old;
    const auto tags = ffprobe_tags(file);
    EXPECT_EQ(tags.count("title"), 1u);
    // Guards the find so a missing title is not dereferenced.
    if (tags.count("title")) {
      EXPECT_EQ(tags.find("title")->second, "Zoë");
    }
    EXPECT_EQ(capture("ffmpeg -v error -i '" + file.string() + "' -f null -"), "");
  }
  // The MP3's ID3v1 fields: Latin-1, '?' for other characters, cut to 30 bytes; the genre kept.
  ASSERT_EQ(write(t.dir / "l.mp3", {{"Title", "Zoë 東京 and a title longer than thirty"}}), "");
  const std::string v1 = capture("eyeD3 -1 --no-color '" + (t.dir / "l.mp3").string() + "'");
  EXPECT_NE(v1.find("title: Zoë ?? and a title longer than\n"), std::string::npos) << v1;
  EXPECT_NE(v1.find("artist: Ann\n"), std::string::npos) << v1;
  // The genre set by lame is not among the written values and must be kept.
  EXPECT_NE(v1.find("genre: Rock"), std::string::npos) << v1;
}

// The comment with an empty description is replaced whatever its language, encoding or byte
// order mark; comments with a description of their own stay.
TEST(OneValueWrite, Id3CommentReplacedInEveryEncoding) {
  mwtest::ToolDir t("onevalue_comm");
  ASSERT_TRUE(run(t.cd + "sox -n -r 44100 -c 1 tone.wav synth 0.3 sine 440"));
  struct Case {
    const char* name;
    std::string make;
  };
  const Case cases[] = {
      {"lame utf-16", "lame --quiet --id3v2-only --id3v2-utf16 --tc Old tone.wav x.mp3"},
      {"lame latin-1", "lame --quiet --id3v2-only --id3v2-latin1 --tc Old tone.wav x.mp3"},
      {"eyeD3 v2.3 utf-16, two languages",
       "lame --quiet tone.wav x.mp3 && eyeD3 -Q --to-v2.3 --encoding utf16 --add-comment 'Old::fra' "
       "--add-comment 'Keep:desc:fra' --add-comment Old2 x.mp3"},
      {"eyeD3 v2.4 utf-16be", "lame --quiet tone.wav x.mp3 && eyeD3 -Q --to-v2.4 --encoding utf16-be -c Old x.mp3"},
      {"eyeD3 v2.4 utf-8", "lame --quiet tone.wav x.mp3 && eyeD3 -Q --to-v2.4 --encoding utf8 --add-comment 'Öld::deu' x.mp3"},
  };
  const std::string list_comments =
      "/usr/bin/python3 -c \"import mutagen.id3 as m; "
      "[print(repr((f.desc, f.text))) for f in m.ID3('x.mp3').getall('COMM')]\"";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(run(t.cd + "rm -f x.mp3 && " + c.make));
    const std::string before = capture(t.cd + list_comments);
    // Precondition: the source file has at least one comment with an empty description.
    ASSERT_NE(before.find("('', ['"), std::string::npos) << before;
    ASSERT_EQ(write(t.dir / "x.mp3", {{"Comment", "Fresh"}}), "");
    // Every line not starting with an empty description is kept as is. All empty-description
    // comments, including those in other languages, must collapse into one "Fresh" listed last.
    std::string want;
    std::istringstream in(before);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("('',", 0) != 0) want += line + "\n";
    EXPECT_EQ(capture(t.cd + list_comments), want + "('', ['Fresh'])\n") << before;
  }
}

// A JPEG XL file made from a JPEG rebuilds it from boxes that must stay as they are.
TEST(OneValueWrite, JpegXlKeepsJpegReconstruction) {
  mwtest::ToolDir t("onevalue_jxl");
  // Two JPEG sources: a plain one and a copy carrying an XMP title.
  ASSERT_TRUE(run(t.cd + "convert -size 32x24 gradient:red-blue plain.jpg && cp plain.jpg xmp.jpg && "
                         "exiv2 -M'set Xmp.dc.title lang=x-default Old' xmp.jpg"));
  struct Case {
    const char* source;
    const char* options;
    bool refused;
  };
  // From a JPEG with XMP (its XMP box takes part in the rebuild), from one without XMP (a new
  // box is harmless), and re-encoded from pixels (nothing to rebuild).
  for (const Case& c : {Case{"xmp.jpg", "", true}, Case{"plain.jpg", "", false}, Case{"xmp.jpg", "--container=1 -j 0", false}}) {
    SCOPED_TRACE(std::string(c.source) + " " + c.options);
    ASSERT_TRUE(run(t.cd + "cjxl --quiet " + c.options + " " + c.source + " x.jxl"));
    const auto file = t.dir / "x.jxl";
    const Bytes before = read_file(file);
    const std::string error = write(file, {{"XMP:Title", "New"}});
    // A refused write must report why and leave the file byte for byte as it was.
    if (c.refused) {
      EXPECT_NE(error.find("the original JPEG could no longer be restored"), std::string::npos) << error;
      EXPECT_EQ(read_file(file), before);
    } else {
      ASSERT_EQ(error, "");
      // The new title must be readable back from the written file.
      EXPECT_NE(mwtest::dump(file).out.find("\tTitle\tNew\n"), std::string::npos);
    }
    // For every transcoded file, refused or not, djxl must rebuild the source JPEG exactly.
    if (*c.options == 0) {
      ASSERT_TRUE(run(t.cd + "djxl x.jxl back.jpg"));
      EXPECT_EQ(read_file(t.dir / "back.jpg"), read_file(t.dir / c.source));
    } else {
      // The pixel-coded file only needs to decode without an error message.
      EXPECT_EQ(capture(t.cd + "djxl x.jxl back.png").find("ail"), std::string::npos);
    }
  }
}

}  // namespace
