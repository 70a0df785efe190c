// Transfers from an XMP sidecar into image and media files made by real tools, through the
// headless command entry: the fields with a place are written, everything else stays.
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "command_handler.hpp"
#include "json_io.hpp"
#include "lib.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

using namespace snapmender_test;
using Json = Snapmender_lib::json_io::Json;

namespace {

// Sidecar for the image tests, holding Make, Model, Artist, Software, ModifyDate, a DynamicMedia
// comment and an x-default title. Artist and title are XML-escaped ("&amp;"), so a read-back of
// "Zoë & co" shows both the unescaping and the non-ASCII "ë" came through.
constexpr const char* kSidecar = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:tiff="http://ns.adobe.com/tiff/1.0/"
    xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:xmp="http://ns.adobe.com/xap/1.0/"
    xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/">
   <tiff:Make>NewMake Corp</tiff:Make>
   <tiff:Model>Model Z</tiff:Model>
   <tiff:Artist>Zoë &amp; co</tiff:Artist>
   <tiff:Software>Sw 2</tiff:Software>
   <xmp:ModifyDate>2024-05-06T07:08:09</xmp:ModifyDate>
   <xmpDM:comment>Hello GIF</xmpDM:comment>
   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">Zoë &amp; co</rdf:li></rdf:Alt></dc:title>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)";

// Title and Comment have item-list keys, Make has none.
constexpr const char* kMediaSidecar = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:tiff="http://ns.adobe.com/tiff/1.0/"
    xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/">
   <tiff:Make>NewMake Corp</tiff:Make>
   <xmpDM:comment>Hello MP4</xmpDM:comment>
   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">Zoë &amp; co</rdf:li></rdf:Alt></dc:title>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>)";

// Result of one headless transfer: ok is true only when run_invoke returned 0, result is parsed
// only then, and error holds whatever went to standard error in either case.
struct Outcome {
  bool ok = false;
  Json result;
  std::string error;
};

// Each test gets its own TempDir, and SetUp writes both sidecars into it before the test body
// runs, so every file a test makes or checks lives beside them.
class ContainerTransfer : public ::testing::Test {
 protected:
  TempDir dir;
  // Members are initialised in declaration order, so dir must stay declared above these two paths,
  // which are built from it.
  std::string sidecar = dir / "original.xmp";
  std::string media_sidecar = dir / "media.xmp";
  void SetUp() override {
    // Each sidecar constant is written as raw bytes, without the terminating NUL.
    for (auto [path, text] : {std::pair{sidecar, kSidecar}, std::pair{media_sidecar, kMediaSidecar}}) {
      const std::string s(text);
      write_all(path, Bytes(s.begin(), s.end()));
    }
  }
  // Runs a shell command inside the test folder with all output discarded; true only when the
  // shell exits with status 0.
  bool tool(const std::string& cmd) { return sh("cd '" + dir.path.string() + "' && " + cmd + " >/dev/null 2>&1") == 0; }

  // `snapmender --invoke transfer_metadata`, in overwrite mode unless told otherwise.
  Outcome transfer(const std::string& target, const std::string* source = nullptr,
                   const char* output_mode = "overwrite") {
    // The source defaults to the image sidecar; "full" mode and the given output mode are passed
    // through to the command unchanged.
    Json args{{"sourcePath", source ? *source : sidecar}, {"targetPath", target},
              {"options", {{"mode", "full"}, {"outputMode", output_mode}}}};
    // Argument vector as a command line would give it; the char pointers point into the strings of
    // `a`, so `a` must outlive the run_invoke call.
    std::vector<std::string> a{"snapmender", "--invoke", "transfer_metadata", args.dump()};
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    Snapmender_lib::CommandHandler handler;
    std::ostringstream out, err;
    Outcome o;
    o.ok = Snapmender_lib::run_invoke(int(argv.size()), argv.data(), handler, out, err) == 0;
    if (o.ok) {
      std::string text = out.str();
      // The output is expected to end with a newline: it is dropped, and the text after the last
      // remaining newline (the whole text if there is none, since npos + 1 is 0) is parsed as the
      // JSON result.
      text.pop_back();
      o.result = Json::parse(text.substr(text.rfind('\n') + 1));
    }
    // Standard error is kept even on success so assertion messages can show it.
    o.error = err.str();
    return o;
  }

  // Print values of every tag of that name, duplicates included.
  static std::vector<std::string> tags(const std::string& path, std::string_view name) {
    metaweft::Metaweft h;
    // Duplicates are kept so tests can see a name that appears twice, such as an old and a new
    // title side by side.
    h.keep_duplicates = true;
    auto r = h.extract_info_from_bytes(read_all(path), path);
    // A failed read gives the single value "<error>", which no expected value matches, so it is
    // never mistaken for an absent tag.
    if (!r) return {"<error>"};
    std::vector<std::string> out;
    for (const auto& t : *r)
      if (t.name == name) out.push_back(t.print_value);
    return out;
  }
  static std::string tag(const std::string& path, std::string_view name) {
    auto all = tags(path, name);
    return all.empty() ? "<none>" : all.front();
  }
  // Output of a shell command run in the test folder (standard error included).
  std::string capture(const std::string& cmd) { return snapmender_test::capture("cd '" + dir.path.string() + "' && " + cmd); }

  // Sorted file names of the test folder; refusal tests compare this before and after, so any file
  // left behind makes them fail, and sorting makes the order of the directory walk irrelevant.
  std::vector<std::string> listing() const {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(dir.path)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
};

// Reads four bytes at `at` as one number in either byte order; bytes 00 00 01 02 give 258
// big-endian and 0x02010000 little-endian. The byte shifted by 24 is widened to uint32 first so
// the shift stays unsigned.
std::uint32_t be_or_le32(const Bytes& b, std::size_t at, bool le) {
  return le ? b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24
            : std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// Bytes of the old file the update may change: IFD0 entries of `tags` and their old values.
std::vector<std::pair<std::size_t, std::size_t>> changeable(const Bytes& b, std::initializer_list<std::uint16_t> tags) {
  // TIFF byte order comes from the first header byte: "II" is little-endian, anything else is read
  // as big-endian.
  const bool le = b[0] == 'I';
  auto u16 = [&](std::size_t at) { return le ? b[at] | b[at + 1] << 8 : b[at] << 8 | b[at + 1]; };
  std::vector<std::pair<std::size_t, std::size_t>> out;
  // The first IFD's offset sits at byte 4; its first two bytes hold the entry count and the
  // 12-byte entries follow, so with IFD0 at 8 the entry with index 1 starts at 8 + 2 + 12 = 22.
  const std::size_t ifd0 = be_or_le32(b, 4, le);
  for (int i = 0; i < u16(ifd0); ++i) {
    const std::size_t at = ifd0 + 2 + 12 * std::size_t(i);
    if (std::find(tags.begin(), tags.end(), u16(at)) == tags.end()) continue;
    // The whole 12-byte entry may change: tag, type, count and the inline value or value offset.
    out.emplace_back(at, at + 12);
    const std::size_t count = be_or_le32(b, at + 4, le);
    // Values over four bytes live out of line at the offset in entry bytes 8 to 11; the count is
    // used as a byte length there, which matches the ASCII tags the tests pass.
    if (count > 4) out.emplace_back(be_or_le32(b, at + 8, le), be_or_le32(b, at + 8, le) + count);
  }
  return out;
}

// Bytes past the old length are never compared, since new values may be appended; each differing
// byte inside the old length must fall in a range from changeable, and any other one is reported
// by its offset.
void expect_only_changed(const Bytes& before, const Bytes& after, std::initializer_list<std::uint16_t> tags) {
  // Stops the test before after[i] could be indexed past its end.
  ASSERT_GE(after.size(), before.size());
  const auto ok = changeable(before, tags);
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    EXPECT_TRUE(std::any_of(ok.begin(), ok.end(), [&](auto r) { return i >= r.first && i < r.second; }))
        << "byte " << i << " changed";
  }
}

// The made TIFF holds only Make and Model, so of the sidecar's five TIFF fields only those two are
// written and the absent Artist is not created.
TEST_F(ContainerTransfer, TiffEntriesUpdatedInPlace) {
  ASSERT_TRUE(tool("convert -size 32x24 gradient:red-blue t.tif && tiffset -s 271 OldMake t.tif && "
                   "tiffset -s 272 OldModel t.tif"));
  const std::string t = dir / "t.tif";
  const Bytes before = read_all(t);
  auto o = transfer(t);
  ASSERT_TRUE(o.ok) << o.error;
  EXPECT_EQ(o.result["fieldsTransferred"], 2);  // Make and Model; the absent ones are skipped
  EXPECT_EQ(tag(t, "Make"), "NewMake Corp");
  EXPECT_EQ(tag(t, "Model"), "Model Z");
  EXPECT_EQ(tag(t, "Artist"), "<none>");
  expect_only_changed(before, read_all(t), {0x010F, 0x0110});
  // tiffinfo -D reads the directory and the image data; a zero exit shows the rewritten file still
  // parses.
  EXPECT_TRUE(tool("tiffinfo -D t.tif"));
}

// A corpus TIFF that has Artist, Software and a date but no Make, so the three present fields
// change and Make stays absent.
TEST_F(ContainerTransfer, CorpusTiffWithoutMake) {
  MW_REQUIRE_CORPUS();
  const fs::path src = mwtest::corpus_path("camera-samples/tiff/Crémieux11.tiff");
  const std::string t = dir / "c.tiff";
  fs::copy_file(src, t);
  // Write permission is added so the in-place overwrite can open the copied file.
  fs::permissions(t, fs::perms::owner_write, fs::perm_options::add);
  const Bytes before = read_all(t);
  auto o = transfer(t);
  ASSERT_TRUE(o.ok) << o.error;
  EXPECT_EQ(o.result["fieldsTransferred"], 3);  // Artist, Software, ModifyDate
  EXPECT_EQ(tag(t, "Artist"), "Zoë & co");
  EXPECT_EQ(tag(t, "Software"), "Sw 2");
  EXPECT_EQ(tag(t, "Make"), "<none>");
  // Artist, Software and DateTime are the only IFD0 entries whose bytes may differ.
  expect_only_changed(before, read_all(t), {0x013B, 0x0131, 0x0132});
  EXPECT_TRUE(tool("tiffinfo -D c.tiff"));
}

// The concatenated data of every chunk of one type.
Bytes png_chunks(const Bytes& b, std::string_view type) {
  Bytes out;
  for (std::size_t pos = 8; pos + 12 <= b.size();) {
    const std::size_t n = be_or_le32(b, pos, false);
    if (std::string_view(reinterpret_cast<const char*>(&b[pos + 4]), 4) == type)
      out.insert(out.end(), b.begin() + pos + 8, b.begin() + pos + 8 + n);
    pos += 12 + n;
  }
  return out;
}

// Pixels are checked twice: the compressed IDAT data must be byte-identical and the decoded RGBA
// must match.
TEST_F(ContainerTransfer, PngGetsUtf8TextAndSamePixels) {
  ASSERT_TRUE(tool("convert -size 20x10 gradient:yellow-green p.png && convert p.png rgba:before.raw"));
  const std::string p = dir / "p.png";
  const Bytes before = read_all(p);
  auto o = transfer(p);
  ASSERT_TRUE(o.ok) << o.error;
  EXPECT_EQ(tag(p, "Title"), "Zoë & co");
  EXPECT_EQ(tag(p, "Make"), "NewMake Corp");
  // All IDAT data is concatenated, so the check holds however the image data is split into chunks.
  EXPECT_EQ(png_chunks(read_all(p), "IDAT"), png_chunks(before, "IDAT"));
  ASSERT_TRUE(tool("convert p.png rgba:after.raw"));
  EXPECT_EQ(read_all(dir / "after.raw"), read_all(dir / "before.raw"));
}

// The EXIF holds Make and Model plus DateTimeOriginal, and the XMP chunk is an empty packet; after
// the transfer Make is replaced, DateTimeOriginal survives the merge and the XMP chunk comes back
// byte-identical.
TEST_F(ContainerTransfer, WebpExifMergedAndXmpKept) {
  const Bytes exif = ExifBuilder::build({ExifBuilder::ascii(0x010F, "OldMake"), ExifBuilder::ascii(0x0110, "Old")},
                                        {ExifBuilder::ascii(0x9003, "2001:02:03 04:05:06")}, {});
  write_all(dir / "exif.bin", exif);
  const std::string xmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
  write_all(dir / "x.xmp", Bytes(xmp.begin(), xmp.end()));
  ASSERT_TRUE(tool("convert -size 24x16 gradient:red-white p.png && cwebp -quiet p.png -o s.webp && "
                   "webpmux -set exif exif.bin s.webp -o e.webp && webpmux -set xmp x.xmp e.webp -o w.webp && "
                   "dwebp w.webp -ppm -o before.ppm"));
  const std::string w = dir / "w.webp";
  auto o = transfer(w);
  ASSERT_TRUE(o.ok) << o.error;
  EXPECT_EQ(tag(w, "Make"), "NewMake Corp");
  EXPECT_EQ(tag(w, "DateTimeOriginal"), "2001:02:03 04:05:06");
  ASSERT_TRUE(tool("webpmux -get xmp w.webp -o got.xmp && webpmux -get exif w.webp -o got.exif && "
                   "dwebp w.webp -ppm -o after.ppm"));
  EXPECT_EQ(read_all(dir / "got.xmp"), read_all(dir / "x.xmp"));
  const Bytes got_exif = read_all(dir / "got.exif");
  const std::string text(got_exif.begin(), got_exif.end());
  // The extracted EXIF is searched as raw text: both the new ASCII Make and the kept date must
  // appear in it.
  EXPECT_NE(text.find("NewMake Corp"), std::string::npos);
  EXPECT_NE(text.find("2001:02:03 04:05:06"), std::string::npos);
  EXPECT_EQ(read_all(dir / "after.ppm"), read_all(dir / "before.ppm"));

  // A simple file gains VP8X and its EXIF reads back.
  const std::string s = dir / "s.webp";
  // s.webp is the plain cwebp output, with no extended header before the transfer.
  o = transfer(s);
  ASSERT_TRUE(o.ok) << o.error;
  const Bytes out = read_all(s);
  // After the 12-byte RIFF header ("RIFF", size, "WEBP") the first chunk's FourCC must now be
  // VP8X, the extended header that allows EXIF.
  EXPECT_EQ(std::string(out.begin() + 12, out.begin() + 16), "VP8X");
  EXPECT_EQ(tag(s, "Model"), "Model Z");
  // webpmux -get exif succeeds only when an EXIF chunk exists, and the decoded pixels must match
  // the earlier decode.
  ASSERT_TRUE(tool("webpmux -get exif s.webp -o s.exif && dwebp s.webp -ppm -o s.ppm"));
  EXPECT_EQ(read_all(dir / "s.ppm"), read_all(dir / "before.ppm"));
}

// Two-frame GIF with the comment "old"; only Comment has a place in GIF, so one field is written,
// both frames decode as before and the old comment is replaced rather than added.
TEST_F(ContainerTransfer, GifGetsOneCommentAndSameFrames) {
  ASSERT_TRUE(tool("convert -delay 10 -size 8x6 xc:red xc:blue -comment old g.gif && convert g.gif rgb:before.raw"));
  const std::string g = dir / "g.gif";
  auto o = transfer(g);
  ASSERT_TRUE(o.ok) << o.error;
  EXPECT_EQ(o.result["fieldsTransferred"], 1);
  EXPECT_EQ(tag(g, "Comment"), "Hello GIF");
  ASSERT_TRUE(tool("convert g.gif rgb:after.raw"));
  EXPECT_EQ(read_all(dir / "after.raw"), read_all(dir / "before.raw"));
  const Bytes out = read_all(g);
  // std::end("old") - 1 leaves out the literal's terminating NUL, so the three bytes "old" must
  // appear nowhere in the file.
  EXPECT_EQ(std::search(out.begin(), out.end(), std::begin("old") , std::end("old") - 1), out.end());
}

// Three files the writer must refuse: a 64-bit-offset TIFF, a WebP cut short and a GIF whose
// colour table is cut; each must stay byte-identical with no extra file in the folder.
TEST_F(ContainerTransfer, RefusalsLeaveTheFileAsItWas) {
  ASSERT_TRUE(tool("convert -size 8x8 xc:gray TIFF64:big.tif && convert -size 8x8 xc:gray p.png && "
                   "cwebp -quiet p.png -o cut.webp && convert -size 8x8 xc:red -colors 4 short.gif"));
  Bytes webp = read_all(dir / "cut.webp");
  webp.resize(webp.size() - 10);  // the image chunk now runs past the end
  write_all(dir / "cut.webp", webp);
  Bytes gif = read_all(dir / "short.gif");
  // Bit 0x80 of byte 10, the packed field of the logical screen descriptor, says a global colour
  // table follows the 13-byte header and descriptor.
  ASSERT_TRUE(gif[10] & 0x80);
  // With the table starting at byte 13, 15 bytes keep only 2 of its bytes.
  gif.resize(15);  // the colour table is cut short
  write_all(dir / "short.gif", gif);
  // One listing taken before the loop; every refusal must leave the folder exactly as it was.
  const auto files = listing();
  for (const char* name : {"big.tif", "cut.webp", "short.gif"}) {
    const Bytes before = read_all(dir / name);
    auto o = transfer(dir / name);
    EXPECT_FALSE(o.ok) << name;
    EXPECT_EQ(read_all(dir / name), before) << name;
    EXPECT_EQ(listing(), files) << name;
  }
}

// ffmpeg files: the new title is written, artist and encoder stay, the frames decode the same.
TEST_F(ContainerTransfer, MediaFilesGetItemsAndPlayTheSame) {
  // Shared video input: a one-second test pattern carrying an old title and an artist.
  const std::string src = "-f lavfi -i testsrc=size=64x48:rate=10 -t 1 -c:v mpeg4 -metadata title=Old -metadata artist=A";
  // +faststart places the movie box before the media data in f.mp4, while m.mov keeps ffmpeg's
  // default layout, so both box orders are written to.
  ASSERT_TRUE(tool("ffmpeg -v error " + src + " -movflags +faststart f.mp4 && "
                   "ffmpeg -v error -f lavfi -i sine=d=1 -c:a aac -metadata title=Old -metadata artist=A a.m4a && "
                   "ffmpeg -v error " + src + " m.mov"));
  for (const char* name : {"f.mp4", "a.m4a", "m.mov"}) {
    SCOPED_TRACE(name);
    // Per-frame hashes taken before the transfer; equal hashes afterwards show the media data
    // decodes the same.
    const std::string frames = capture(std::string("ffmpeg -v error -i ") + name + " -f framemd5 -");
    auto o = transfer(dir / name, &media_sidecar);
    ASSERT_TRUE(o.ok) << o.error;
    EXPECT_EQ(o.result["fieldsTransferred"], 2);  // Title and Comment; Make has no item key
    EXPECT_EQ(capture(std::string("ffmpeg -v error -i ") + name + " -f framemd5 -"), frames);
    const std::string probe = capture(std::string("ffprobe -v error -show_entries format_tags -of default=nw=1 ") + name);
    EXPECT_NE(probe.find("TAG:title=Zoë & co\n"), std::string::npos) << probe;
    EXPECT_NE(probe.find("TAG:artist=A\n"), std::string::npos) << probe;
    // Only the prefix is searched, since the encoder value ffmpeg writes carries more text after
    // "Lavf".
    EXPECT_NE(probe.find("TAG:encoder=Lavf"), std::string::npos) << probe;
    EXPECT_NE(probe.find("TAG:comment=Hello MP4\n"), std::string::npos) << probe;
    // Duplicates are read, so the new title only has to be among the Title values here.
    const auto titles = tags(dir / name, "Title");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Zoë & co"), titles.end());
    EXPECT_EQ(tag(dir / name, "Artist"), "A");
  }
  // The MOV's old QuickTime text title gives way to the new item: the file never shows both.
  const auto titles = tags(dir / "m.mov", "Title");
  EXPECT_EQ(std::find(titles.begin(), titles.end(), "Old"), titles.end());
}

// HEIF accepts the transfer and still reports its image size; a fragmented MP4 is refused with its
// message, left as it was and no file is added.
TEST_F(ContainerTransfer, HeifGainsAMoovAndFragmentedFilesAreRefused) {
  ASSERT_TRUE(tool("convert -size 64x48 gradient: p.png && heif-enc -q 50 p.png -o h.heic && "
                   "ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=10 -t 1 -c:v mpeg4 "
                   "-movflags frag_keyframe+empty_moov fr.mp4"));
  auto o = transfer(dir / "h.heic", &media_sidecar);
  ASSERT_TRUE(o.ok) << o.error;
  EXPECT_EQ(tag(dir / "h.heic", "Title"), "Zoë & co");
  EXPECT_NE(capture("heif-info h.heic").find("image: 64x48"), std::string::npos);

  const auto files = listing();
  const Bytes before = read_all(dir / "fr.mp4");
  o = transfer(dir / "fr.mp4", &media_sidecar);
  EXPECT_FALSE(o.ok);
  EXPECT_NE(o.error.find("rewriting fragmented MP4 files is not supported yet"), std::string::npos) << o.error;
  EXPECT_EQ(read_all(dir / "fr.mp4"), before);
  EXPECT_EQ(listing(), files);
}

// Matroska and WebM get the values as simple tags; the files still walk and play cleanly.
TEST_F(ContainerTransfer, MatroskaFilesGetSimpleTags) {
  // Three Matroska writers: an ffmpeg MKV with an old title, its mkvmerge remux and an ffmpeg WebM
  // with video and audio.
  ASSERT_TRUE(tool("ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=25 -t 1 -c:v libx264 -metadata title=Old f.mkv && "
                   "mkvmerge -q -o m.mkv f.mkv && "
                   "ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=25 -f lavfi -i sine -t 1 -c:v libvpx-vp9 "
                   "-c:a libopus w.webm"));
  for (const char* name : {"f.mkv", "m.mkv", "w.webm"}) {
    SCOPED_TRACE(name);
    auto o = transfer(dir / name, &media_sidecar);
    ASSERT_TRUE(o.ok) << o.error;
    // Three fields here, unlike MP4's two, because Make also becomes a simple tag.
    EXPECT_EQ(o.result["fieldsTransferred"], 3);
    const auto titles = tags(dir / name, "Title");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Zoë & co"), titles.end());
    // mkvmerge's Tags stand after the Clusters, past what the reader walks: there mkvextract reads them.
    if (tag(dir / name, "Make") != "NewMake Corp") {
      EXPECT_NE(capture(std::string("mkvextract ") + name + " tags -").find("<String>NewMake Corp</String>"),
                std::string::npos);
    }
    const std::string info = capture(std::string("mkvinfo ") + name);
    // mkvinfo must walk the rewritten file without reporting an error or a warning.
    EXPECT_EQ(info.find("Error"), std::string::npos) << info;
    EXPECT_EQ(info.find("Warning"), std::string::npos) << info;
    EXPECT_NE(capture(std::string("mkvextract ") + name + " tags -").find("<String>NewMake Corp</String>"),
              std::string::npos);
    // With -v error a clean decode prints nothing, so any output means a decode problem.
    EXPECT_EQ(capture(std::string("ffmpeg -v error -i ") + name + " -f null -"), "");
  }
  // The EBML header alone: no Segment to write into.
  Bytes head = read_all(dir / "f.mkv");
  // The EBML header is a 4-byte ID and, here, a one-byte size with its top bit set; a size byte of
  // 0xA3 gives 35 bytes of body and 4 + 1 + 35 = 40 bytes kept.
  head.resize(head[4] - 0x80 + 5);
  write_all(dir / "head.mkv", head);
  const auto files = listing();
  auto o = transfer(dir / "head.mkv", &media_sidecar);
  EXPECT_FALSE(o.ok);
  EXPECT_NE(o.error.find("no Segment follows the EBML header"), std::string::npos) << o.error;
  EXPECT_EQ(read_all(dir / "head.mkv"), head);
  EXPECT_EQ(listing(), files);
}

// ffmpeg stores the SeekHead's positions in as few bytes as they need: a title that grows the
// Segment Info pushes them past that, and the transfer must still write, ten times in a row.
TEST_F(ContainerTransfer, MatroskaTakesTitlesLongAndShortInARow) {
  // Both files start with the one-letter title x, so Segment Info begins as small as it can be.
  ASSERT_TRUE(tool("ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=25 -f lavfi -i sine -t 1 -c:v libvpx-vp9 "
                   "-c:a libopus -metadata title=x w.webm && "
                   "ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=25 -t 1 -c:v libx264 -metadata title=x f.mkv"));
  const std::string title_sidecar = dir / "title.xmp";
  for (const char* name : {"w.webm", "f.mkv"}) {
    SCOPED_TRACE(name);
    std::string title;
    for (int i = 0; i < 10; ++i) {
      // Titles alternate long and short: even i gives 250 + 50·i letters (250 at i = 0, 650 at i =
      // 8), odd i gives "short 1", "short 3" and so on.
      title = i % 2 ? "short " + std::to_string(i) : std::string(250 + 50 * i, 'T');
      const std::string xmp =
          "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
          "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:title><rdf:Alt>"
          "<rdf:li xml:lang='x-default'>" + title + "</rdf:li></rdf:Alt></dc:title></rdf:Description></rdf:RDF></x:xmpmeta>";
      write_all(title_sidecar, Bytes(xmp.begin(), xmp.end()));
      auto o = transfer(dir / name, &title_sidecar);
      ASSERT_TRUE(o.ok) << i << ": " << o.error;
      // Exactly one Title value after every round, so no earlier title may linger anywhere in the
      // file.
      EXPECT_EQ(tags(dir / name, "Title"), std::vector<std::string>{title}) << i;
    }
    const std::string info = capture(std::string("mkvinfo ") + name);
    EXPECT_EQ(info.find("Error"), std::string::npos) << info;
    EXPECT_EQ(info.find("Warning"), std::string::npos) << info;
    EXPECT_NE(info.find("|+ Tags"), std::string::npos) << info;
    // The first and last "|+ Tags" match only when one Tags element exists after ten rewrites.
    EXPECT_EQ(info.find("|+ Tags"), info.rfind("|+ Tags")) << info;  // one Tags element
    EXPECT_EQ(capture(std::string("ffprobe -v error ") + name), "");
    EXPECT_EQ(capture(std::string("ffmpeg -v error -i ") + name + " -f null -"), "");
  }
}

// FLAC, Ogg Vorbis and Opus get the values as Vorbis comments, in place or in a new file.
TEST_F(ContainerTransfer, FlacAndOggGetComments) {
  // One bit-exact tone encoded four ways: FLAC, Ogg Vorbis, Opus, and FLAC inside Ogg, the last of
  // which must be refused.
  ASSERT_TRUE(tool("ffmpeg -v error -f lavfi -i sine=sample_rate=44100:duration=1 -ac 2 -fflags +bitexact tone.wav && "
                   "flac -s --tag=TITLE=Old --tag=ARTIST=A tone.wav -o t.flac && oggenc -Q -c TITLE=Old tone.wav -o t.ogg && "
                   "opusenc --quiet --comment TITLE=Old tone.wav t.opus && flac -s --ogg tone.wav -o f.oga"));
  for (const char* name : {"t.flac", "t.ogg", "t.opus"}) {
    SCOPED_TRACE(name);
    auto o = transfer(dir / name, &media_sidecar);
    ASSERT_TRUE(o.ok) << o.error;
    // Three fields including Make, since a Vorbis comment can carry that name as well.
    EXPECT_EQ(o.result["fieldsTransferred"], 3);
    EXPECT_EQ(tag(dir / name, "Title"), "Zoë & co");
    EXPECT_EQ(tag(dir / name, "Make"), "NewMake Corp");
  }
  EXPECT_EQ(tag(dir / "t.flac", "Artist"), "A");
  EXPECT_TRUE(tool("flac -s -t t.flac"));
  EXPECT_NE(capture("vorbiscomment -l t.ogg").find("TITLE=Zoë & co"), std::string::npos);
  // ogginfo must report no warning about the rewritten Ogg pages.
  EXPECT_EQ(capture("ogginfo t.ogg").find("WARNING"), std::string::npos);
  EXPECT_NE(capture("opusinfo t.opus").find("MAKE=NewMake Corp"), std::string::npos);

  // A new file beside the target; the target stays.
  ASSERT_TRUE(tool("oggenc -Q -c TITLE=Old tone.wav -o n.ogg"));
  const Bytes n_before = read_all(dir / "n.ogg");
  // In newFile mode the result goes to "<stem>_restored<ext>" beside the target, and the target
  // itself stays byte-identical.
  ASSERT_TRUE(transfer(dir / "n.ogg", &media_sidecar, "newFile").ok);
  EXPECT_EQ(read_all(dir / "n.ogg"), n_before);
  EXPECT_EQ(tag(dir / "n_restored.ogg", "Title"), "Zoë & co");

  // FLAC in Ogg is refused and stays as it was.
  const auto files = listing();
  const Bytes oga = read_all(dir / "f.oga");
  // Refused with its message; the file and the folder stay unchanged.
  auto o = transfer(dir / "f.oga", &media_sidecar);
  EXPECT_FALSE(o.ok);
  EXPECT_NE(o.error.find("writing comments into FLAC in Ogg is not supported"), std::string::npos) << o.error;
  EXPECT_EQ(read_all(dir / "f.oga"), oga);
  EXPECT_EQ(listing(), files);
}

// The transfer's names carry no group, which the JPEG 2000 and JPEG XL route does not take.
TEST_F(ContainerTransfer, Jp2AndJxlResolveAndStayAsTheyWere) {
  // Both files accept the transfer with zero fields written and stay byte-identical.
  ASSERT_TRUE(tool("convert -size 123x77 gradient:red-blue p.png && opj_compress -i p.png -o p.jp2 && "
                   "cjxl p.png p.jxl"));
  for (const char* name : {"p.jp2", "p.jxl"}) {
    const Bytes before = read_all(dir / name);
    auto o = transfer(dir / name);
    ASSERT_TRUE(o.ok) << name << ": " << o.error;
    EXPECT_EQ(o.result["fieldsTransferred"], 0) << name;
    EXPECT_EQ(read_all(dir / name), before) << name;
  }
}

// The ID3 writer: the new title and comment go into a merged ID3v2.4 tag; pictures, other
// frames, the audio and any ID3v1 trailer stay.
TEST_F(ContainerTransfer, Mp3TagsMergedAndAudioKept) {
  // A tagged MP3 from a system package, with a picture and several frames; the test is skipped
  // when it is absent.
  const fs::path beat = "/usr/share/gocode/src/github.com/hjfreyer/taglib-go/taglib/testdata/BeatThee.mp3";
  if (!fs::exists(beat)) GTEST_SKIP() << "golang-github-hjfreyer-taglib-go-dev is not installed";
  fs::copy_file(beat, dir / "beat.mp3");
  ASSERT_TRUE(tool("sox -n -r 44100 -c 2 tone.wav synth 1 sine 440 && "
                   "lame --quiet --id3v1-only --tt Tone --ty 2021 tone.wav lame.mp3 && "
                   "ffmpeg -v error -i tone.wav -id3v2_version 3 -metadata title=Old -metadata artist=A ff.mp3"));
  const Bytes old_beat = read_all(dir / "beat.mp3");
  // Audio is compared from the first occurrence of these frame-header bytes to the end of the
  // file, so only the tag in front is free to change; with no match the range is empty.
  const Bytes sync = {0xFF, 0xFB, 0xE0, 0x64};
  const auto audio_of = [&](const Bytes& b) {
    return Bytes(std::search(b.begin(), b.end(), sync.begin(), sync.end()), b.end());
  };
  // The modes run in this order: overwrite first changes beat.mp3, then newFile merges the same
  // sidecar into that result, which the check after the loop compares with it.
  for (const char* mode : {"overwrite", "newFile"}) {
    SCOPED_TRACE(mode);
    auto o = transfer(dir / "beat.mp3", &media_sidecar, mode);
    ASSERT_TRUE(o.ok) << o.error;
    EXPECT_EQ(o.result["fieldsTransferred"], 2);
    const std::string out = std::string(mode) == "overwrite" ? dir / "beat.mp3" : dir / "beat_restored.mp3";
    EXPECT_EQ(tags(out, "Title"), std::vector<std::string>{"Zoë & co"});
    const auto comments = tags(out, "Comment");
    // The old comment has the same (empty) description behind a byte-order mark: it is replaced.
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0], "Hello MP4");
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"Picture", "(Binary data 142543 bytes)"}, {"ISRC", "NOTFK1803200"}, {"Track", "189"},
             {"Album", "Complete Discography (CC BY Attribution 4.0)"}, {"Year", "2017"}})
      EXPECT_EQ(tag(out, name), value) << name;
    // Compared with the untouched original, so both passes leave the audio as it was.
    EXPECT_EQ(audio_of(read_all(out)), audio_of(old_beat));
    const std::string eyed3 = capture("eyeD3 --no-color '" + out + "'");
    EXPECT_NE(eyed3.find("title: Zoë & co"), std::string::npos) << eyed3;
    EXPECT_NE(eyed3.find("Hello MP4"), std::string::npos) << eyed3;
    EXPECT_NE(eyed3.find("FRONT_COVER Image: [Size: 142543 bytes]"), std::string::npos) << eyed3;
  }
  EXPECT_EQ(read_all(dir / "beat.mp3"), read_all(dir / "beat_restored.mp3"));  // the same merge twice

  // No ID3v2 tag: a new one in front, the audio kept and the ID3v1 trailer rewritten in step
  // (Latin-1). An ffmpeg v2.3 tag is merged.
  const Bytes lame = read_all(dir / "lame.mp3");
  // lame.mp3 carries only an ID3v1 trailer, so a new ID3v2 tag must be placed in front.
  ASSERT_TRUE(transfer(dir / "lame.mp3", &media_sidecar).ok);
  const Bytes lame_after = read_all(dir / "lame.mp3");
  // The file must grow because the ID3v2 tag is added.
  ASSERT_GT(lame_after.size(), lame.size());
  // Compared from the end while skipping the 128-byte ID3v1 trailer, everything of the old file
  // must reappear at the tail of the new one, so new bytes were only put in front.
  EXPECT_TRUE(std::equal(lame.rbegin() + 128, lame.rend(), lame_after.rbegin() + 128));
  const std::string v1(lame_after.end() - 128, lame_after.end());
  EXPECT_EQ(v1.substr(0, 3), "TAG");
  // The title field follows "TAG"; the eight bytes are Z, o, 0xEB (ë in Latin-1), space, &, space,
  // c, o.
  EXPECT_EQ(v1.substr(3, 8), "Zo\xEB & co");
  EXPECT_EQ(tags(dir / "lame.mp3", "Title"), std::vector<std::string>{"Zoë & co"});
  // The year from the old ID3v1 trailer is kept.
  EXPECT_EQ(tag(dir / "lame.mp3", "Year"), "2021");
  // ff.mp3 already has a v2.3 tag, which must be merged so its artist survives.
  ASSERT_TRUE(transfer(dir / "ff.mp3", &media_sidecar).ok);
  EXPECT_EQ(tag(dir / "ff.mp3", "Artist"), "A");
  for (const char* name : {"lame.mp3", "ff.mp3"}) {
    const std::string probe = capture(std::string("ffprobe -v error -show_entries format_tags -of default=nw=1 ") + name);
    EXPECT_NE(probe.find("TAG:title=Zoë & co\n"), std::string::npos) << name << probe;
  }
}

// AIFF: the tag goes into an "ID3 " chunk inside FORM; an existing one is merged, not doubled.
TEST_F(ContainerTransfer, AiffGetsAnId3Chunk) {
  // sox.aiff has no ID3 chunk, while ff.aiff gets one from ffmpeg, so one chunk is added and one
  // is merged.
  ASSERT_TRUE(tool("sox -n -r 44100 -c 2 tone.wav synth 1 sine 440 && sox tone.wav sox.aiff && "
                   "ffmpeg -v error -i tone.wav -write_id3v2 1 -metadata title=Old -metadata artist=A ff.aiff"));
  for (const char* name : {"sox.aiff", "ff.aiff"}) {
    SCOPED_TRACE(name);
    const std::string frames = capture(std::string("ffmpeg -v error -i ") + name + " -f framemd5 -");
    auto o = transfer(dir / name, &media_sidecar);
    ASSERT_TRUE(o.ok) << o.error;
    const Bytes b = read_all(dir / name);
    ASSERT_GE(b.size(), 12u);
    // Bytes 0 to 3 must read "FORM" and bytes 8 to 11 "AIFF".
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4) + std::string(b.begin() + 8, b.begin() + 12), "FORMAIFF");
    // FORM's big-endian size must equal the file length minus its 8-byte header after the chunk is
    // added or resized.
    EXPECT_EQ(be_or_le32(b, 4, false), b.size() - 8);
    const std::string chunk = "ID3 ";
    int chunks = 0;
    // Counts each "ID3 " in the file, moving one byte past each hit; exactly one shows an existing
    // chunk was merged and not doubled.
    for (auto at = b.begin(); (at = std::search(at, b.end(), chunk.begin(), chunk.end())) != b.end(); ++at) ++chunks;
    EXPECT_EQ(chunks, 1);
    EXPECT_EQ(tags(dir / name, "Title"), std::vector<std::string>{"Zoë & co"});
    EXPECT_EQ(capture(std::string("ffmpeg -v error -i ") + name + " -f framemd5 -"), frames);
    const std::string probe = capture(std::string("ffprobe -v error -show_entries format_tags -of default=nw=1 ") + name);
    EXPECT_NE(probe.find("TAG:title=Zoë & co\n"), std::string::npos) << probe;
  }
  EXPECT_EQ(tag(dir / "ff.aiff", "Artist"), "A");
}

TEST_F(ContainerTransfer, Id3RefusalsLeaveTheFileAsItWas) {
  // A 10-byte ID3 header with a 12-byte body (last size byte), then one TIT2 frame of 4 ID + 4
  // size + 2 flag + 2 payload bytes = 12, then the start of an MPEG frame.
  const auto id3 = [](std::uint8_t major, std::uint8_t flags, std::string_view frame_flags) {
    Bytes b = {'I', 'D', '3', major, 0, flags, 0, 0, 0, 12};
    for (char c : std::string("TIT2\0\0\0\2", 8) + std::string(frame_flags) + std::string("\0x", 2)) b.push_back(std::uint8_t(c));
    for (std::uint8_t c : {0xFF, 0xFB, 0x90, 0x64, 0, 0}) b.push_back(c);
    return b;
  };
  // Major version 2, with the given header and frame flags cleared.
  write_all(dir / "v22.mp3", id3(2, 0, std::string("\0\0", 2)));
  // Header flag 0x80 is ID3v2.3 unsynchronisation.
  write_all(dir / "unsync.mp3", id3(3, 0x80, std::string("\0\0", 2)));
  // Second frame flag byte 0x80 marks an ID3v2.3 compressed frame.
  write_all(dir / "zipped.mp3", id3(3, 0, std::string("\0\x80", 2)));
  Bytes cut = id3(3, 0, std::string("\0\0", 2));
  // The header now claims 100 bytes of tag where only 12 follow.
  cut[9] = 100;  // the tag runs past the data
  write_all(dir / "cut.mp3", cut);
  ASSERT_TRUE(tool("sox -n -r 8000 -c 1 t.aiff synth 0.1 sine 440"));
  Bytes aiff = read_all(dir / "t.aiff");
  aiff.push_back(0);  // nothing after FORM's end is touched, but FORM now claims bytes it lacks
  // The low byte of the big-endian FORM size grows by 3 while the file grows by 1, so FORM claims
  // 2 bytes past the end.
  aiff[7] = std::uint8_t(aiff[7] + 3);
  write_all(dir / "bad.aiff", aiff);
  const auto files = listing();
  for (const char* name : {"v22.mp3", "unsync.mp3", "zipped.mp3", "cut.mp3", "bad.aiff"}) {
    const Bytes before = read_all(dir / name);
    auto o = transfer(dir / name, &media_sidecar);
    EXPECT_FALSE(o.ok) << name;
    EXPECT_EQ(read_all(dir / name), before) << name;
    EXPECT_EQ(listing(), files) << name;
  }
}

}  // namespace

// Ten transfers in a row, from a tagged MP3 and a tagged camera JPEG in turn: every target
// holds one value per name as mutagen and mkvinfo see it, and still decodes cleanly.
TEST_F(ContainerTransfer, TenTransfersLeaveOneValuePerName) {
  // Two sources with different fields, an MP3 with ID3v2 and a JPEG with EXIF and an XMP title,
  // and four targets that already hold old values of the same names.
  ASSERT_TRUE(tool("sox -n -r 44100 -c 2 tone.wav synth 1 sine 440 && "
                   "lame --quiet --add-id3v2 --tt 'Src title' --ta 'Src artist' --tl Album --ty 2021 --tc Note "
                   "--tg Rock tone.wav src.mp3 && convert -size 16x16 xc:gray src.jpg && "
                   "exiv2 -M'set Exif.Image.Make Cam' -M'set Exif.Image.Artist Ann' "
                   "-M'set Exif.Photo.DateTimeOriginal 2020:01:02 03:04:05' "
                   "-M'set Xmp.dc.title lang=x-default Photo title' src.jpg && "
                   "ffmpeg -v error -i tone.wav -c:a aac -metadata title=Old t.m4a && "
                   "ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=25 -t 1 -c:v libx264 -metadata title=Old "
                   "-metadata artist=Old t.mkv && "
                   "flac -s --tag=TITLE=Old --tag=artist=Old tone.wav -o t.flac && "
                   "lame --quiet --add-id3v2 --tt Old --ta Old --tc Old tone.wav t.mp3"));
  // Names (or ID3 frames, comments by description) that hold more than one value.
  const std::string repeated =
      "/usr/bin/python3 -c \"import sys, collections, mutagen, mutagen.id3 as id3\n"
      "f = mutagen.File(sys.argv[1])\n"
      "if isinstance(f.tags, id3.ID3):\n"
      "  keys = [fr.FrameID + (':' + fr.desc if hasattr(fr, 'desc') else '') for fr in f.tags.values()]\n"
      "  keys += [fr.FrameID for fr in f.tags.values() if len(getattr(fr, 'text', [0])) > 1]\n"
      "else:\n"
      "  keys = [k.lower() for k, v in f.tags.items() for _ in (v if isinstance(v, list) else [v])]\n"
      "print(sorted(k for k, n in collections.Counter(keys).items() if n > 1))\" ";
  // Even rounds take the MP3 and odd rounds the JPEG, so the tenth (i = 9) comes from src.jpg and
  // leaves its title "Photo title".
  const std::string sources[] = {dir / "src.mp3", dir / "src.jpg"};
  for (const char* name : {"t.m4a", "t.mkv", "t.flac", "t.mp3"}) {
    SCOPED_TRACE(name);
    for (int i = 0; i < 10; ++i) {
      auto o = transfer(dir / name, &sources[i % 2]);
      ASSERT_TRUE(o.ok) << i << " " << o.error;
    }
    // Matroska is checked with mkvinfo and mkvextract; the other targets use the Python one-liner,
    // which prints a sorted list of names seen more than once, so "[]" means none.
    if (std::string_view(name) == "t.mkv") {
      const std::string info = capture("mkvinfo -a t.mkv");
      EXPECT_EQ(info.find("Error"), std::string::npos) << info;
      std::size_t tags_elements = 0;
      // Each "+ Tags" line in mkvinfo's output is one Tags element; exactly one must remain after
      // ten rewrites.
      for (auto at = info.find("+ Tags"); at != std::string::npos; at = info.find("+ Tags", at + 1)) ++tags_elements;
      EXPECT_EQ(tags_elements, 1u) << info;
      // Names of the Tags about the whole file (no track or other target named).
      const std::string xml = capture("mkvextract t.mkv tags -");
      std::map<std::string, int> count;
      for (std::size_t at = xml.find("<Tag>"); at != std::string::npos; at = xml.find("<Tag>", at + 1)) {
        const std::string tag = xml.substr(at, xml.find("</Tag>", at) - at);
        // A Tag whose text holds a UID element names a track or other target and is skipped.
        if (tag.find("UID>") != std::string::npos) continue;
        for (std::size_t n = tag.find("<Name>"); n != std::string::npos; n = tag.find("<Name>", n + 1)) {
          // 6 is the length of "<Name>"; names are lowercased so TITLE and title count as the same
          // name.
          std::string key = tag.substr(n + 6, tag.find("</Name>", n) - n - 6);
          for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
          ++count[key];
        }
      }
      // A non-empty count shows file-level tags exist, so the check below is not passing on
      // nothing.
      EXPECT_FALSE(count.empty()) << xml;
      for (const auto& [n, c] : count) EXPECT_EQ(c, 1) << n << "\n" << xml;
    } else {
      EXPECT_EQ(capture(repeated + name), "[]\n");
    }
    EXPECT_EQ(capture(std::string("ffmpeg -v error -i ") + name + " -f null -"), "");
  }
  // flac -t decodes the whole stream and checks it after ten rewrites of its comment block.
  EXPECT_TRUE(tool("flac -s -t t.flac"));
  EXPECT_EQ(tag(dir / "t.mp3", "Title"), "Photo title");
}
