// What the write road leaves in files made by real tools, as independent readers see it: list
// items, standard XMP names, a document's author, and refusals in plain words.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;
using mwtest::capture;
using mwtest::run;
using Items = std::vector<std::string>;

// The reader's lines with runs of spaces squeezed, sorted: column widths and the order of
// blocks do not matter, a doubled value does.
std::string lines(const std::string& out) {
  std::vector<std::string> v;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    std::string s;
    // A space is kept only when the squeezed line so far is non-empty and does not already end in
    // one, so leading spaces vanish and runs shrink to a single space; the loop below then drops a
    // single trailing space.
    for (char c : l)
      if (!(c == ' ' && (s.empty() || s.back() == ' '))) s += c;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // Lines that end up empty are dropped, so blank lines and the reader's final newline do not
    // change the result.
    if (!s.empty()) v.push_back(s);
  }
  // The sort is plain byte order, and the expected strings in the tests follow it: "ARTIST=Bob"
  // comes before "ARTIST=Šimić, Ana" because the UTF-8 lead byte of Š sorts after every ASCII
  // letter.
  std::sort(v.begin(), v.end());
  std::string r;
  for (const auto& l : v) r += l + "\n";
  return r;
}

// The value queued for one tag; write() sends a single item as a plain value and anything else as
// a list.
struct Queued {
  std::string tag;
  Items items;  // one item: a plain value
};

// Queues the values and writes them into `file` `times` times in a row; false on a failure.
::testing::AssertionResult write(const fs::path& file, const std::vector<Queued>& values, int times = 1) {
  metaweft::Metaweft h;
  for (const auto& v : values) {
    // An empty items vector also takes the list path.
    if (v.items.size() == 1) h.set_new_value(v.tag, v.items[0]);
    else h.set_new_list(v.tag, v.items);
  }
  // Every pass reuses one handle and one queue and writes the file onto itself, so each pass
  // starts from the previous pass's output. The tests repeat the write to show that rewriting the
  // same values replaces them instead of adding copies.
  for (int i = 0; i < times; ++i)
    if (auto r = h.write_info(file.string(), file.string()); !r)
      return ::testing::AssertionFailure() << "write " << i << ": " << r.error().debug_string();
  return ::testing::AssertionSuccess();
}

// Each Python script is passed as one single-quoted shell argument, and the file name that follows
// it becomes sys.argv[1].
const std::string kPy = "/usr/bin/python3 -c ";
// Prints each Vorbis comment as the upper-cased key, "=", and the value, one line per entry, so a
// list stored as repeated entries shows up as several lines with the same key.
const std::string kVorbis = kPy + "'import mutagen,sys\nfor k,v in mutagen.File(sys.argv[1]).tags: print(k.upper()+\"=\"+v)' ";

// Each case makes a file with an outside tool, writes the queued values ten times, then reads the
// file with an independent reader and compares squeezed, sorted lines. Several starting files
// already carry an "Old" artist or an "old" keyword, and the expected output has none of them, so
// written values replace what was there.
TEST(ListValues, ItemsReachListPlacesOnceEachAfterTenWrites) {
  mwtest::ToolDir t("list_values");
  const Items kw = {"bridge", "Firenze, Italia"};
  const Items who = {"Šimić, Ana", "Bob"};
  struct Case {
    const char* file;
    const char* make;
    std::vector<Queued> values;
    std::string check;
    const char* expected;  // sorted, squeezed lines
  };
  // In the JPEG case, keywords go both to XMP as one list and to IPTC as one Keywords dataset per
  // item. An item that contains a comma, like "Firenze, Italia", stays one item. The reader's
  // number column is a byte length for IPTC entries (7 for "Firenze") and an item count for XMP
  // lists. The audio formats keep a list as separate entries: repeated Vorbis comments, several
  // texts in one ID3 frame, or several strings in one MP4 item.
  const Case cases[] = {
      {"t.jpg", "convert -size 32x32 xc:orange t.jpg",
       {{"Keywords", kw}, {"Creator", who}, {"City", {"Firenze"}}, {"Country", {"Italia"}}},
       "exiv2 -Pkcv -K Xmp.dc.subject -K Xmp.dc.creator -K Iptc.Application2.Keywords -K Iptc.Application2.City "
       "-K Iptc.Application2.CountryName -K Xmp.photoshop.City -K Xmp.photoshop.Country t.jpg",
       "Iptc.Application2.City 7 Firenze\nIptc.Application2.CountryName 6 Italia\n"
       "Iptc.Application2.Keywords 15 Firenze, Italia\nIptc.Application2.Keywords 6 bridge\n"
       "Xmp.dc.creator 2 Šimić, Ana, Bob\nXmp.dc.subject 2 bridge, Firenze, Italia\n"
       "Xmp.photoshop.City 7 Firenze\nXmp.photoshop.Country 6 Italia\n"},
      {"t.flac", "sox -n -b 16 -r 8000 -c 1 t.wav trim 0 0.05 && flac -s -o t.flac t.wav",
       {{"Artist", who}, {"Title", {"Song"}}}, kVorbis + "t.flac | grep -E '^(ARTIST|TITLE)='",
       "ARTIST=Bob\nARTIST=Šimić, Ana\nTITLE=Song\n"},
      {"t.ogg", "sox -n -b 16 -r 8000 -c 1 t.wav trim 0 0.05 && oggenc -Q -a Old -o t.ogg t.wav",
       {{"Artist", who}}, kVorbis + "t.ogg | grep ^ARTIST=", "ARTIST=Bob\nARTIST=Šimić, Ana\n"},
      {"t.mp3", "sox -n -b 16 -r 8000 -c 1 t.wav trim 0 0.05 && lame --quiet --ta Old t.wav t.mp3",
       {{"Artist", who}, {"Genre", {"Jazz"}}},
       kPy + "'import sys\nfrom mutagen.id3 import ID3\nt=ID3(sys.argv[1])\n"
             "for f in t.getall(\"TPE1\")+t.getall(\"TCON\"): print(f.FrameID, \"|\".join(f.text))' t.mp3",
       "TCON Jazz\nTPE1 Šimić, Ana|Bob\n"},
      {"t.m4a", "ffmpeg -v quiet -f lavfi -i anullsrc=r=8000:cl=mono -t 0.1 -c:a aac t.m4a",
       {{"Artist", who}},
       kPy + "'import sys\nfrom mutagen.mp4 import MP4\nprint(\"|\".join(MP4(sys.argv[1]).tags[\"\\xa9ART\"]))' t.m4a",
       "Šimić, Ana|Bob\n"},
      // A document field holds one text: the items joined.
      {"t.pdf", "gs -q -sDEVICE=pdfwrite -o t.pdf -c '[ /Keywords (old) /DOCINFO pdfmark showpage'", {{"Keywords", kw}},
       "pdfinfo t.pdf | grep ^Keywords", "Keywords: bridge, Firenze, Italia\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(run(t.cd + c.make));
    ASSERT_TRUE(write(t.dir / c.file, c.values, 10));
    // The comparison runs after all ten writes, so a value duplicated on any pass would show as an
    // extra line.
    EXPECT_EQ(lines(capture(t.cd + c.check)), c.expected);
  }
}

// Every name is queued without a group, and each must land in the standard property with the
// container kind other programs expect. Creator takes an ordered list and subject a bag. Title,
// description and rights take a language alternative with an x-default entry, while rating and
// city are plain text. The starting files are a JPEG without XMP, a JPEG whose packet holds only
// an unrelated property, a PSD and a standalone sidecar.
TEST(XmpNames, BareNamesTakeTheStandardPropertiesOtherProgramsRead) {
  mwtest::ToolDir t("xmp_names");
  const std::vector<Queued> values = {
      {"Title", {"Hello"}},       {"Creator", {"Šimić, Ana"}}, {"Keywords", {"a", "b"}},
      {"Rating", {"3"}},          {"Description", {"D"}},      {"Rights", {"R"}},
      {"City", {"Firenze"}}};
  const char* expected =
      "Xmp.dc.creator XmpSeq Šimić, Ana\nXmp.dc.description LangAlt lang=\"x-default\" D\n"
      "Xmp.dc.rights LangAlt lang=\"x-default\" R\nXmp.dc.subject XmpBag a, b\n"
      "Xmp.dc.title LangAlt lang=\"x-default\" Hello\nXmp.photoshop.City XmpText Firenze\n"
      "Xmp.xmp.Rating XmpText 3\n";
  struct Case {
    const char* file;
    const char* make;
  };
  const Case cases[] = {
      {"none.jpg", "convert -size 16x16 xc:red none.jpg"},
      // A packet that has other properties but none of these.
      {"other.jpg", "convert -size 16x16 xc:red other.jpg && exiv2 -M'set Xmp.xmp.CreatorTool Gimp' other.jpg"},
      {"t.psd", "convert -size 16x16 xc:red t.psd"},
      {"side.xmp", "convert -size 16x16 xc:red s.jpg && exiv2 -M'set Xmp.xmp.CreatorTool Gimp' s.jpg && "
                   "exiv2 -eX s.jpg && mv s.xmp side.xmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(run(t.cd + c.make));
    ASSERT_TRUE(write(t.dir / c.file, values, 3));
    // Only the dc group, the rating and the photoshop group are listed, so the unrelated property
    // already present in some starting files stays out of the comparison.
    const std::string out = capture(t.cd + "exiv2 -Pkyv -g Xmp.dc. -g Xmp.xmp.Rating -g Xmp.photoshop. " + c.file);
    EXPECT_EQ(lines(out), expected) << out;
  }

  // A sidecar takes every field: standard ones under their names, dates in XMP's form, the
  // rest outside Dublin Core.
  ASSERT_TRUE(write(t.dir / "side.xmp", {{"Make", {"Canon"}}, {"DateTimeOriginal", {"2024:05:06 07:08:09"}},
                                          {"FNumber", {"2.8"}}}));
  const std::string side = capture(t.cd + "exiv2 -Pkv side.xmp");
  // The sidecar still holds the fields of the loop above; these checks look only at the new ones.
  EXPECT_NE(side.find("Xmp.tiff.Make"), std::string::npos) << side;
  // The date's colons become dashes and its space a "T". lines() squeezes the spacing first, so
  // the search does not depend on column width.
  EXPECT_NE(lines(side).find("Xmp.exif.DateTimeOriginal 2024-05-06T07:08:09"), std::string::npos) << side;
  // FNumber and Make must not have been put under the dc prefix.
  EXPECT_EQ(side.find("Xmp.dc.FNumber"), std::string::npos) << side;
  EXPECT_EQ(side.find("Xmp.dc.Make"), std::string::npos) << side;
}

// In a PDF, a queued Creator names the person and lands in the Author entry. The document's own
// Creator entry, which names the application, is left as it was, or stays absent. Artist likewise
// fills Author, and only the group-qualified PDF:Creator sets the application entry.
TEST(DocumentAuthor, CreatorIsTheAuthorAndTheApplicationStays) {
  mwtest::ToolDir t("document_author");
  ASSERT_TRUE(run(t.cd + "gs -q -sDEVICE=pdfwrite -o gs.pdf -c '[ /Creator (Maker 1) /DOCINFO pdfmark showpage'"));
  // bare.pdf is rebuilt from gs.pdf's pages alone, so it carries no document Creator entry.
  ASSERT_TRUE(run(t.cd + "qpdf --empty --pages gs.pdf -- bare.pdf"));
  // Captured before any write, so the later expectation is the exact original line.
  const std::string gs_creator = lines(capture(t.cd + "pdfinfo gs.pdf | grep ^Creator"));
  ASSERT_EQ(gs_creator, "Creator: Maker 1\n");
  struct Case {
    const char* file;
    std::vector<Queued> values;
    const char* author;
    std::string creator;  // "" when pdfinfo shows none
  };
  const Case cases[] = {
      {"gs.pdf", {{"Creator", {"Šimić, Ana"}}}, "Author: Šimić, Ana\n", gs_creator},
      {"bare.pdf", {{"Creator", {"Šimić, Ana"}}}, "Author: Šimić, Ana\n", ""},
      {"gs.pdf", {{"Artist", {"Jo"}}, {"PDF:Creator", {"MyApp"}}}, "Author: Jo\n", "Creator: MyApp\n"},
      {"bare.pdf", {{"CreatorTool", {"MyApp"}}}, "", ""},  // the application is never added
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(run(t.cd + "cp " + c.file + " w.pdf"));
    ASSERT_TRUE(write(t.dir / "w.pdf", c.values, 10));
    // The structural check must still pass after ten writes.
    EXPECT_TRUE(run(t.cd + "qpdf --check w.pdf"));
    EXPECT_EQ(lines(capture(t.cd + "pdfinfo w.pdf | grep ^Author")), c.author);
    EXPECT_EQ(lines(capture(t.cd + "pdfinfo w.pdf | grep ^Creator")), c.creator);
  }

  // PostScript: %%For is the author; a file without one gets it among its header comments.
  ASSERT_TRUE(run(t.cd + "gs -q -sDEVICE=ps2write -o t.ps -c showpage"));
  // grep -c prints a count even when nothing matches, so "0" proves the file starts without a
  // %%For line.
  ASSERT_EQ(capture(t.cd + "grep -c '^%%For' t.ps"), "0\n");
  const std::string creator = capture(t.cd + "grep '^%%Creator' t.ps");
  ASSERT_TRUE(write(t.dir / "t.ps", {{"Creator", {"Šimić, Ana"}}}, 10));
  // The name is written as a parenthesized string and appears once despite ten writes. The
  // %%Creator line, the leading magic bytes and gs's ability to run the file must all survive.
  EXPECT_EQ(capture(t.cd + "grep '^%%For' t.ps"), "%%For: (Šimić, Ana)\n");
  EXPECT_EQ(capture(t.cd + "grep '^%%Creator' t.ps"), creator);
  EXPECT_EQ(capture(t.cd + "head -c 4 t.ps"), "%!PS");
  EXPECT_TRUE(run(t.cd + "gs -q -dNODISPLAY -dBATCH -dNOPAUSE t.ps"));
}

// Each file is of a type the reader recognises but the writer refuses. The error must be
// UnsupportedFileType with the exact text, and the file's bytes must not change, even with both a
// plain and an XMP-qualified value queued.
TEST(WriteRefusals, SayWhatIsRefusedAndLeaveTheFile) {
  mwtest::ToolDir t("write_refusals");
  ASSERT_TRUE(run(t.cd + "convert -size 8x8 xc:red TIFF64:big.tif"));
  ASSERT_TRUE(run(t.cd + "convert -size 8x8 xc:red t.png && cjxl --quiet t.png bare.jxl"));
  // An Olympus raw's header: "RO" where TIFF has 42, then an empty first directory.
  {
    // The length is given explicitly because the literal contains NUL bytes, and a string_view
    // built from the pointer alone would stop at the first of them.
    const std::string_view header("IIRO\x08\0\0\0\0\0\0\0\0\0", 14);
    std::ofstream(t.dir / "cam.orf", std::ios::binary).write(header.data(), std::streamsize(header.size()));
  }
  struct Case {
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {"cam.orf", "writing ORF raw files is not supported"},
      {"big.tif", "writing not yet supported for BigTIFF image"},
      {"bare.jxl", "writing bare JPEG XL codestreams is not supported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const mwtest::Bytes before = mwtest::read_file(t.dir / c.file);
    // A file of more than 8 bytes shows the tool really produced something, so the unchanged-bytes
    // check below compares real content.
    ASSERT_EQ(before.size() > 8, true);
    metaweft::Metaweft h;
    h.set_new_value("Artist", "Ann");
    h.set_new_value("XMP:Title", "T");
    auto r = h.write_info((t.dir / c.file).string(), (t.dir / c.file).string());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, metaweft::Error::Kind::UnsupportedFileType);
    EXPECT_EQ(r.error().text, c.text);
    EXPECT_EQ(mwtest::read_file(t.dir / c.file), before);
  }
}

}  // namespace
