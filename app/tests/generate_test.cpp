// The final JPEG: every edited-image decoder, the metadata copied from the original, every error.
#include "commands/generate.hpp"

#include <array>
#include <chrono>
#include <tuple>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include <ImfRgbaFile.h>
#include <gtest/gtest.h>
#include <png.h>
#include <qoi.h>
#include <turbojpeg.h>
#include <webp/encode.h>

#include "command_handler.hpp"
#include "metaweft/metaweft.hpp"
#include "engine/jpeg_segments.hpp"
#include "test_support.hpp"

namespace gen = Snapmender_lib::commands::generate;
using Snapmender_lib::engine::jpeg_segments::JpegSegments;
using Snapmender_lib::engine::jpeg_segments::Segment;
using namespace snapmender_test;

namespace {

struct PlatformSeam {
  // Installs the given Platform for this object's lifetime and puts an empty Platform back on
  // destruction, so an override cannot reach a later test even when an ASSERT leaves the scope
  // early.
  explicit PlatformSeam(gen::Platform p) { gen::set_platform_for_testing(std::move(p)); }
  ~PlatformSeam() { gen::set_platform_for_testing({}); }
};

// GenerateOutcome holds either a rejection string or a GenerateResult; a rejection is recorded as
// a test failure and a default GenerateResult is returned, so later checks fail on empty fields
// instead of std::get throwing.
gen::GenerateResult ok_result(const gen::GenerateOutcome& o) {
  if (auto* e = std::get_if<std::string>(&o)) ADD_FAILURE() << "rejected: " << *e;
  return std::holds_alternative<gen::GenerateResult>(o) ? std::get<gen::GenerateResult>(o) : gen::GenerateResult{};
}

// The mirror of ok_result: gives back the rejection text, or records "resolved" and returns an
// empty string, which then fails the callers' rfind(prefix, 0) == 0 checks.
std::string rejection(const gen::GenerateOutcome& o) {
  if (auto* e = std::get_if<std::string>(&o)) return *e;
  ADD_FAILURE() << "resolved";
  return "";
}

// Pixels are packed RGB, row by row, so pixel (x, y) channel c sits at (y * w + x) * 3 + c, the
// index form every check below uses.
struct Decoded {
  int w = 0, h = 0;
  Bytes rgb;
};

// Reads the header for the size first, then decompresses into a buffer of exactly w*h*3 bytes; a
// header failure leaves w and h at 0 and the buffer empty.
Decoded decode_jpeg(const Bytes& jpeg) {
  Decoded d;
  tjhandle tj = tjInitDecompress();
  int sub = 0, cs = 0;
  EXPECT_EQ(tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &d.w, &d.h, &sub, &cs), 0);
  // The cast comes before the multiply, so the product is computed in size_t and not in int.
  d.rgb.resize(static_cast<std::size_t>(d.w) * d.h * 3);
  // Pitch 0 lets libjpeg-turbo use w * 3 as the row length, which matches the packed buffer.
  EXPECT_EQ(tjDecompress2(tj, jpeg.data(), jpeg.size(), d.rgb.data(), d.w, 0, d.h, TJPF_RGB, 0), 0);
  tjDestroy(tj);
  return d;
}

// On a parse failure this records the failure and parses a bare SOI, SOS, EOI stream instead, so
// callers get an object with no metadata rather than dereferencing an empty optional.
JpegSegments segments_of(const Bytes& jpeg) {
  auto s = JpegSegments::parse(jpeg, nullptr);
  EXPECT_TRUE(s.has_value());
  return s ? *s : *JpegSegments::parse(Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xD9}, nullptr);
}

// A 214-byte APP13 payload: the "Photoshop 3.0" text with its NUL, then 200 bytes counting up from
// tag, wrapping through the uint8_t cast; 'a' and 'B' therefore give two different payloads whose
// order can be checked.
Bytes app13(char tag) {
  std::string s = "Photoshop 3.0";
  Bytes b(s.begin(), s.end());
  b.push_back(0);
  for (int i = 0; i < 200; ++i) b.push_back(static_cast<std::uint8_t>(tag + i));
  return b;
}

// A deterministic pattern, e.g. bytes 0 and 1 are 3 and 10. At 150000 bytes it is too large for
// one APP2 segment, which forces the profile to be split into chunks.
Bytes icc_profile_bytes(std::size_t n) {
  Bytes p(n);
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>((i * 7 + 3) & 0xFF);
  return p;
}

Bytes EB_build_exif() {
  using EB = ExifBuilder;
  // IFD0 gets an ASCII entry and the short 0x0112 = 6 that the tests read back as Orientation; the
  // second list gets one rational 1/125; the third list is empty.
  return EB::build({EB::ascii(0x010F, "Canon"), EB::short_(0x0112, 6)}, {EB::rationals(0x829A, {{1, 125}})}, {});
}

// The original: a cjpeg JPEG with EXIF (orientation 6), a three-chunk ICC profile and two APP13
// segments, spliced in by hand.
struct Original {
  // Fields are filled by make_original; the two APP13 payloads are built here so a test can
  // compare them with the output.
  std::string path;
  Bytes exif, icc;
  Bytes app13_a = app13('a'), app13_b = app13('B');
};

// The ICC profile goes in through JpegSegments before any splicing. app13_b is spliced before
// app13_a at the same index, and the output check expects a ahead of b.
Original make_original(const TempDir& dir) {
  Original o;
  o.exif = EB_build_exif();
  o.icc = icc_profile_bytes(150000);
  Bytes jpeg = cjpeg(dir, 64, 48);
  std::vector<Bytes> payloads;
  JpegSegments tmp = segments_of(jpeg);
  tmp.set_icc_profile(o.icc);
  Bytes with_icc = tmp.encode();
  Bytes j = splice_segment(with_icc, 0xED, o.app13_b, 1);
  j = splice_segment(j, 0xED, o.app13_a, 1);
  // EXIF is spliced last, also at index 1, after both APP13 segments.
  j = splice_segment(j, 0xE1, exif_app1(o.exif), 1);
  o.path = dir / "original.jpg";
  write_all(o.path, j);
  return o;
}

// (family1, name, print value) of every EXIF and maker-note tag the engine reads from a file.
using TagRows = std::vector<std::tuple<std::string, std::string, std::string>>;
// Reads every tag through metaweft and keeps only the EXIF and MakerNotes groups. Rows keep the
// order the extractor reports them in, and equality tests compare that order too. A failed read
// records a failure and yields no rows.
TagRows exif_rows(const std::string& path) {
  metaweft::Metaweft mw;
  auto tags = mw.extract_info_from_bytes(read_all(path), path);
  EXPECT_TRUE(tags.ok()) << path;
  TagRows rows;
  if (tags)
    for (const auto& t : *tags)
      if (t.group.family0 == "EXIF" || t.group.family0 == "MakerNotes")
        rows.emplace_back(t.group.family1, t.name, t.print_value);
  return rows;
}
std::string row(const TagRows& rows, std::string_view name) {
  for (const auto& [g, n, v] : rows)
    if (n == name) return v;
  return "<none>";
}
// The rows without those a new image changes.
TagRows kept_rows(TagRows rows) {
  // Takes its argument by value, so the caller's rows stay intact. The removed rows are
  // orientation, the EXIF image size and all of IFD1 (the thumbnail), which the generator rewrites
  // for the edit; every remaining row must match the original's.
  std::erase_if(rows, [](const auto& r) {
    const std::string& g = std::get<0>(r);
    const std::string& n = std::get<1>(r);
    return n == "Orientation" || n == "ExifImageWidth" || n == "ExifImageHeight" || g == "IFD1";
  });
  return rows;
}

// The block with an IFD1 appended that holds `thumbnail` (big-endian blocks of ExifBuilder).
Bytes with_ifd1(Bytes block, const Bytes& thumbnail) {
  using EB = ExifBuilder;
  // Works on ExifBuilder's big-endian layout with IFD0 at offset 8, so bytes 8 and 9 hold its
  // entry count.
  const std::uint32_t ifd0_count = (std::uint32_t{block[8]} << 8) | block[9];
  // IFD1 starts at the end of the block, rounded up to an even offset: a 101-byte block gives 102,
  // and resize adds the zero pad byte.
  const std::uint32_t ifd1 = static_cast<std::uint32_t>(block.size() + (block.size() & 1));
  block.resize(ifd1);
  const Bytes at = EB::be32(ifd1);
  // Overwrites IFD0's next-IFD pointer, which follows its 2-byte count and 12-byte entries; with 2
  // entries it sits at 10 + 24 = 34.
  std::copy(at.begin(), at.end(), block.begin() + 10 + 12 * ifd0_count);
  // IFD1 is its 2-byte count, four 12-byte entries and a 4-byte next pointer, so the data area
  // starts at ifd1 + 54. It holds the 8-byte resolution rational, and the thumbnail follows at
  // data + 8.
  const std::uint32_t data = ifd1 + 2 + 12 * 4 + 4;
  EB::put16(block, 4);
  // Entries: compression 6, the resolution rational at data, and the thumbnail offset and length.
  // A SHORT is shifted left 16 because in a big-endian 4-byte value field it fills the first two
  // bytes. The output checks read these back as "JPEG (old-style)" and 72.
  for (auto [tag, type, value] : {std::tuple{0x0103, 3, 6u << 16}, {0x011A, 5, data}, {0x0201, 4, data + 8},
                                  {0x0202, 4, static_cast<std::uint32_t>(thumbnail.size())}}) {
    EB::put16(block, static_cast<std::uint16_t>(tag));
    EB::put16(block, static_cast<std::uint16_t>(type));
    EB::put32(block, 1);
    EB::put32(block, value);
  }
  // A zero next pointer ends the IFD chain; 72/1 is written as the two longs of the rational.
  EB::put32(block, 0);
  EB::put32(block, 72);
  EB::put32(block, 1);
  block.insert(block.end(), thumbnail.begin(), thumbnail.end());
  return block;
}

// An original JPEG whose EXIF is `block`.
std::string original_with(const TempDir& dir, const std::string& name, const Bytes& block) {
  // Each call rewrites the same name in the folder, so a loop gets a fresh original per case.
  const std::string path = dir / name;
  write_all(path, splice_segment(cjpeg(dir, 64, 48), 0xE1, exif_app1(block)));
  return path;
}

// The thumbnail the final JPEG's IFD1 places, decoded.
Decoded thumbnail_of(const std::string& final_path) {
  // ThumbnailOffset is used as an index into the block that exif() returns, so that block has to
  // start where EXIF offsets are counted from.
  auto block = segments_of(read_all(final_path)).exif();
  const TagRows rows = exif_rows(final_path);
  const std::string off = row(rows, "ThumbnailOffset"), len = row(rows, "ThumbnailLength");
  // Returns an empty Decoded when the thumbnail is absent, so width assertions fail instead of
  // slicing out of range.
  if (!block || off == "<none>" || len == "<none>") return {};
  const std::size_t o = std::stoul(off), n = std::stoul(len);
  // Bounds-checks the offset and length before copying out of the block.
  EXPECT_LE(o + n, block->size());
  if (o + n > block->size()) return {};
  return decode_jpeg(Bytes(block->begin() + o, block->begin() + o + n));
}

double mean_abs_diff(const Bytes& a, const Bytes& b) {
  // Mismatched sizes or empty buffers count as 255, the largest per-byte difference, so a missing
  // thumbnail fails any "less than" bound.
  if (a.size() != b.size() || a.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / a.size();
}

}  // namespace


TEST(GenerateJpeg, CopiesExifIccAndApp13ByteForByte) {
  TempDir dir;
  Original o = make_original(dir);
  std::string edited = dir / "edited.png";
  // The 80x60 edit differs in size from the 64x48 original, so the output dimensions must come
  // from the edit.
  ASSERT_EQ(sh("convert -size 80x60 xc:'rgb(200,100,50)' '" + edited + "'"), 0);
  std::string out = dir / "out.jpg";
  auto r = ok_result(gen::generate_jpeg(o.path, edited, out, 95));
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.output_path, out);
  // The original carries EXIF, one ICC profile and two APP13 segments; 4 is expected here, and a
  // plain original gives 0.
  EXPECT_EQ(r.fields_embedded, 4u);
  EXPECT_EQ(r.error, std::nullopt);
  Bytes written = read_all(out);
  EXPECT_EQ(r.file_size_bytes, written.size());

  auto segs = segments_of(written);
  // Index 0 is not checked; the APP13 segments must follow it in their original order, a before b.
  ASSERT_GE(segs.segments().size(), 4u);
  EXPECT_EQ(segs.segments()[1].marker, 0xED);
  EXPECT_EQ(segs.segments()[1].contents, o.app13_a);
  EXPECT_EQ(segs.segments()[2].marker, 0xED);
  EXPECT_EQ(segs.segments()[2].contents, o.app13_b);
  // The upright edit is shown as it is: Orientation 6 becomes 1, every other field stays.
  auto exif = segs.exif();
  ASSERT_TRUE(exif);
  // Wraps the original EXIF block alone in a small JPEG so exif_rows, which reads files, can list
  // its rows for comparison.
  write_all(dir / "exif-of-original.jpg", splice_segment(cjpeg(dir, 8, 8), 0xE1, exif_app1(o.exif)));
  EXPECT_EQ(row(exif_rows(out), "Orientation"), "Horizontal (normal)");
  EXPECT_EQ(kept_rows(exif_rows(out)), kept_rows(exif_rows(dir / "exif-of-original.jpg")));
  EXPECT_EQ(segs.icc_profile(), o.icc);
  auto pic = decode_jpeg(written);
  EXPECT_EQ(pic.w, 80);
  EXPECT_EQ(pic.h, 60);
  // Checks the red channel at the centre pixel (40, 30) within 6 of 200, to allow for JPEG loss.
  EXPECT_NEAR(pic.rgb[(30 * 80 + 40) * 3], 200, 6);

  // Another run replaces the file; nothing else is left in the folder.
  auto again = ok_result(gen::generate_jpeg(o.path, edited, out, 80));
  EXPECT_TRUE(again.success);
  EXPECT_NE(read_all(out), written);
  int files = 0;
  // Counts dot-named entries, such as temporary files left by a write; there must be none.
  for (auto& e : fs::directory_iterator(dir.path)) files += e.path().filename().string()[0] == '.';
  EXPECT_EQ(files, 0);
}

// Covers the cases where the output orientation comes from the edited file's own tag, not the
// original's. upright.png has no tag, so the output reads "Horizontal (normal)" whatever the
// original said. turned.jpg carries 8 and turned.tif RightTop, and these come out as "Rotate 270
// CW" and "Rotate 90 CW".
TEST(GenerateJpeg, OrientationIsTheEditedCopysOwn) {
  using EB = ExifBuilder;
  TempDir dir;
  // Stored pixels: left half red, right half blue.
  const std::string halves = "-size 40x30 xc:red -fill blue -draw 'rectangle 20,0 39,29' ";
  ASSERT_EQ(sh("convert " + halves + "'" + dir / "upright.png" + "'"), 0);
  ASSERT_EQ(sh("convert " + halves + "-orient RightTop '" + dir / "turned.tif" + "'"), 0);
  // -strip drops any EXIF ImageMagick would write, so the orientation 8 spliced in next is the
  // file's only orientation tag.
  ASSERT_EQ(sh("convert " + halves + "-strip '" + dir / "halves.jpg" + "'"), 0);
  write_all(dir / "turned.jpg",
            splice_segment(read_all(dir / "halves.jpg"), 0xE1, exif_app1(EB::build({EB::short_(0x0112, 8)}, {}, {}))));
  struct Case {
    std::uint16_t original;
    const char* edited;
    const char* want;
  } cases[] = {
      {6, "upright.png", "Horizontal (normal)"}, {3, "upright.png", "Horizontal (normal)"},
      {8, "upright.png", "Horizontal (normal)"}, {6, "turned.jpg", "Rotate 270 CW"},
      {1, "turned.tif", "Rotate 90 CW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.original) + " " + c.edited);
    // Each case rebuilds o.jpg with its own orientation, keeping the rest of the block the same so
    // kept_rows can be compared.
    const Bytes block = EB::build({EB::ascii(0x010F, "Cam"), EB::short_(0x0112, c.original)},
                                  {EB::rationals(0x829A, {{1, 125}})}, {});
    const std::string original = original_with(dir, "o.jpg", block);
    // Each edited copy is a pair of its own: it writes beside the earlier pair's final.
    const std::string out = ok_result(gen::generate_jpeg(original, dir / c.edited, dir / "out.jpg", 95)).output_path;
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(row(exif_rows(out), "Orientation"), c.want);
    EXPECT_EQ(kept_rows(exif_rows(out)), kept_rows(exif_rows(original)));
    // The stored pixels are kept as stored, for the viewer to turn.
    auto pic = decode_jpeg(read_all(out));
    // Width 40 with red at x=2 and blue at x=37 shows the pixels were not turned; only the tag
    // changed.
    EXPECT_EQ(pic.w, 40);
    EXPECT_GT(pic.rgb[(15 * 40 + 2) * 3], 200);
    EXPECT_GT(pic.rgb[(15 * 40 + 37) * 3 + 2], 200);
  }
  // An original without Orientation gets none for an upright edit.
  const std::string bare = original_with(dir, "bare.jpg", EB::build({EB::ascii(0x010F, "Cam")}, {}, {}));
  ASSERT_TRUE(ok_result(gen::generate_jpeg(bare, dir / "upright.png", dir / "bare-out.jpg", 95)).success);
  EXPECT_EQ(row(exif_rows(dir / "bare-out.jpg"), "Orientation"), "<none>");
}

TEST(GenerateJpeg, ThumbnailAndImageSizeShowTheEdit) {
  using EB = ExifBuilder;
  TempDir dir;
  const std::string edited = dir / "edited.png", small = dir / "small.ppm";
  // A 320x200 edit. The reference thumbnail is the same image resized by ImageMagick to 160x100,
  // which keeps the 16:10 shape inside 160 pixels of width.
  ASSERT_EQ(sh("convert -size 320x200 gradient:navy-orange -fill white -draw 'circle 160,100 160,40' '" + edited + "'"), 0);
  ASSERT_EQ(sh("convert '" + edited + "' -resize 160x100 '" + small + "'"), 0);
  std::string error;
  // Decodes the reference with the engine's own PPM decoder, so both sides of the comparison are
  // byte-packed RGB.
  auto want = Snapmender_lib::engine::image_decoders::decode(read_all(small), "ppm", error);
  ASSERT_TRUE(want) << error;
  const Bytes old_thumb = cjpeg(dir, 160, 120);
  // 0xA002 is a SHORT 64 and 0xA003 a LONG 48, both with big-endian value bytes; the test expects
  // the output to replace them with the edit's 320 and 200.
  const EB::Ifd exif_ifd = {EB::rationals(0x829A, {{1, 125}}), {0xA002, 3, 1, {0, 64}}, {0xA003, 4, 1, {0, 0, 0, 48}}};

  // The original holds a 160x120 thumbnail that no longer matches the edit, so the output must
  // carry a new one.
  const std::string original = original_with(dir, "o.jpg", with_ifd1(EB::build({EB::short_(0x0112, 6)}, exif_ifd, {}), old_thumb));
  const std::string out = dir / "out.jpg";
  ASSERT_TRUE(ok_result(gen::generate_jpeg(original, edited, out, 90)).success);
  const TagRows rows = exif_rows(out);
  EXPECT_EQ(row(rows, "ExifImageWidth"), "320");
  EXPECT_EQ(row(rows, "ExifImageHeight"), "200");
  EXPECT_EQ(row(rows, "Orientation"), "Horizontal (normal)");
  // Compression and resolution come from the original IFD1 and must still be present after the
  // thumbnail is replaced.
  EXPECT_EQ(row(rows, "Compression"), "JPEG (old-style)");
  EXPECT_EQ(row(rows, "XResolution"), "72");
  EXPECT_EQ(kept_rows(rows), kept_rows(exif_rows(original)));
  const Decoded thumb = thumbnail_of(out);
  ASSERT_EQ(thumb.w, 160);
  ASSERT_EQ(thumb.h, 100);
  // A mean difference under 6 per channel allows for JPEG loss while still catching a wrong image
  // or a stale thumbnail.
  EXPECT_LT(mean_abs_diff(thumb.rgb, Bytes(want->pixels.begin(), want->pixels.end())), 6);

  // No IFD1, no ExifImageWidth: none are added.
  const std::string plain = original_with(dir, "plain.jpg", EB::build({EB::short_(0x0112, 6)}, {EB::rationals(0x829A, {{1, 125}})}, {}));
  ASSERT_TRUE(ok_result(gen::generate_jpeg(plain, edited, dir / "plain-out.jpg", 90)).success);
  const TagRows plain_rows = exif_rows(dir / "plain-out.jpg");
  EXPECT_EQ(row(plain_rows, "ThumbnailOffset"), "<none>");
  EXPECT_EQ(row(plain_rows, "ExifImageWidth"), "<none>");

  // A block that leaves no room for the new thumbnail loses IFD1 and keeps the rest.
  const Bytes filler(64000, 0x5A);
  const std::string full = original_with(
      dir, "full.jpg", with_ifd1(EB::build({EB::short_(0x0112, 6)}, {{0x927C, 7, 64000, filler}}, {}), Bytes(600, 1)));
  ASSERT_TRUE(ok_result(gen::generate_jpeg(full, edited, dir / "full-out.jpg", 90)).success);
  const TagRows full_rows = exif_rows(dir / "full-out.jpg");
  EXPECT_EQ(row(full_rows, "ThumbnailOffset"), "<none>");
  // With IFD1 dropped, the orientation is still rewritten for the upright edit.
  EXPECT_EQ(row(full_rows, "Orientation"), "Horizontal (normal)");
}

TEST(GenerateJpeg, CameraOriginalKeepsMakerNoteAndInterop) {
  MW_REQUIRE_CORPUS();
  TempDir dir;
  // A real camera block (maker note, Interop, IFD1 thumbnail), turned to Orientation 6 by the engine.
  metaweft::Metaweft mw;
  // Metaweft rewrites the sample with orientation 6 before it is used as the original, so the test
  // starts from a turned camera file that has a maker note and Interop.
  mw.set_new_value("Orientation", "6");
  const std::string original = dir / "canon.jpg";
  ASSERT_TRUE(mw.write_info(mwtest::corpus_path("camera-samples/jpg/Canon_40D.jpg").string(), original).ok());
  const TagRows before = exif_rows(original);
  ASSERT_EQ(row(before, "Orientation"), "Rotate 90 CW");
  ASSERT_NE(row(before, "InteropIndex"), "<none>");
  const std::string edited = dir / "edited.png", out = dir / "out.jpg";
  ASSERT_EQ(sh("convert -size 300x200 gradient:red-blue '" + edited + "'"), 0);
  ASSERT_TRUE(ok_result(gen::generate_jpeg(original, edited, out, 90)).success);
  const TagRows after = exif_rows(out);
  EXPECT_EQ(row(after, "Orientation"), "Horizontal (normal)");
  EXPECT_EQ(row(after, "ExifImageWidth"), "300");
  EXPECT_EQ(kept_rows(after), kept_rows(before));
  const Decoded thumb = thumbnail_of(out);
  EXPECT_EQ(thumb.w, 160);
  // A 300x200 edit fitted into 160 wide gives 160 * 200 / 300 = 106.7, rounded to 107 rows.
  EXPECT_EQ(thumb.h, 107);
  ASSERT_EQ(thumb.rgb.size(), 160u * 107 * 3);
  EXPECT_GT(thumb.rgb[(1 * 160 + 80) * 3], 200);        // red at the top, as in the edit
  EXPECT_GT(thumb.rgb[(105 * 160 + 80) * 3 + 2], 200);  // blue at the bottom
}

TEST(GenerateJpeg, PlainOriginalEmbedsNothing) {
  TempDir dir;
  std::string original = dir / "plain.jpg";
  // A plain cjpeg file with no EXIF and no ICC profile.
  write_all(original, cjpeg(dir, 16, 16));
  std::string edited = dir / "e.ppm";
  write_all(edited, make_ppm(20, 10));
  auto r = ok_result(gen::generate_jpeg(original, edited, dir / "o.jpg", 90));
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.fields_embedded, 0u);
  auto segs = segments_of(read_all(dir / "o.jpg"));
  // Neither an EXIF block nor an ICC profile may appear in the output.
  EXPECT_FALSE(segs.exif() || segs.icc_profile());
}

TEST(GenerateJpeg, EveryEditedFormatDecodes) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  std::string base = dir / "base.png";
  ASSERT_EQ(sh("convert -size 40x30 xc:'rgb(200,100,50)' '" + base + "'"), 0);
  struct Case {
    std::string file, convert_to;  // convert_to empty: written by the test itself
    bool check_colour;
    // The expected colour at the centre pixel; only the alpha case overrides it.
    std::array<int, 3> colour = {200, 100, 50};
  } cases[] = {
      {"a.jpg", "jpg:", true},        {"a.JPEG", "jpg:", true},        {"a.jfif", "jpg:", true},
      {"cmyk.jpg", "-colorspace CMYK jpg:", true},
      {"a.png", "png:", true},        {"a.apng", "png:", true},        {"alpha.png", "-alpha set -channel A -evaluate set 50% +channel png32:", true, {227, 177, 152}},
      {"a.gif", "gif:", true},        {"a.webp", "-quality 100 webp:", true},
      {"lossless.webp", "-define webp:lossless=true webp:", true},
      {"a.tif", "tiff:", true},       {"a.tiff", "-compress lzw tiff:", true},
      {"a.bmp", "bmp:", true},        {"a.ico", "ico:", true},         {"a.tga", "tga:", true},
      {"a.dds", "-define dds:compression=dxt1 dds:", true},
      {"dxt5.dds", "-define dds:compression=dxt5 dds:", true},
      {"a.hdr", "hdr:", false},       {"a.exr", "", true},
      {"a.pbm", "pbm:", false},       {"ascii.pbm", "-compress none pbm:", false},
      {"a.pgm", "pgm:", false},       {"a.ppm", "ppm:", true},          {"ascii.ppm", "-compress none ppm:", true},
      {"deep.ppm", "-depth 16 ppm:", true},
      {"a.pnm", "ppm:", true},        {"a.pam", "pam:", true},
      {"a.qoi", "", true},            {"a.ff", "", true},
  };
  for (const auto& c : cases) {
    std::string edited = dir / c.file;
    if (c.file == "a.qoi") {
      Bytes rgb(40 * 30 * 3);
      for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200, rgb[i + 1] = 100, rgb[i + 2] = 50;
      qoi_desc desc{40, 30, 3, QOI_SRGB};
      int len = 0;
      void* q = qoi_encode(rgb.data(), &desc, &len);
      ASSERT_NE(q, nullptr);
      write_all(edited, Bytes(static_cast<std::uint8_t*>(q), static_cast<std::uint8_t*>(q) + len));
      std::free(q);
    } else if (c.file == "a.exr") {
      // Written with the OpenEXR library: ImageMagick has an EXR coder only with its extra packages.
      const Imf::Rgba px(std::pow(200 / 255.f, 2.2f), std::pow(100 / 255.f, 2.2f), std::pow(50 / 255.f, 2.2f), 1.f);
      std::vector<Imf::Rgba> half_pixels(40 * 30, px);
      Imf::RgbaOutputFile exr(edited.c_str(), 40, 30, Imf::WRITE_RGBA);
      exr.setFrameBuffer(half_pixels.data(), 1, 40);
      exr.writePixels(30);
    } else if (c.file == "a.ff") {
      // Farbfeld: the magic text, then big-endian 32-bit width 40 and height 30, then 16-bit
      // big-endian RGBA per pixel. Writing each byte twice makes 200 into 0xC8C8.
      Bytes ff = {'f', 'a', 'r', 'b', 'f', 'e', 'l', 'd', 0, 0, 0, 40, 0, 0, 0, 30};
      for (int i = 0; i < 40 * 30; ++i)
        for (std::uint8_t v : {200, 100, 50, 255}) ff.push_back(v), ff.push_back(v);
      write_all(edited, ff);
    } else {
      // Splits convert_to at its last space. Options go before the path and the format prefix is
      // glued to the quoted path, e.g. "-colorspace CMYK jpg:" gives "... -colorspace CMYK
      // jpg:'path'". With no space, rfind gives npos, npos + 1 wraps to 0, and the whole string
      // becomes the prefix.
      ASSERT_EQ(sh("convert '" + base + "' " + c.convert_to.substr(0, c.convert_to.rfind(' ') + 1) +
                   c.convert_to.substr(c.convert_to.rfind(' ') + 1) + "'" + edited + "'"),
                0)
          << c.file;
    }
    std::string out = dir / ("out-" + c.file + ".jpg");
    auto outcome = gen::generate_jpeg(original, edited, out, 95);
    auto r = ok_result(outcome);
    ASSERT_TRUE(r.success) << c.file;
    auto pic = decode_jpeg(read_all(out));
    EXPECT_EQ(pic.w, 40) << c.file;
    EXPECT_EQ(pic.h, 30) << c.file;
    if (c.check_colour) {
      const std::uint8_t* p = &pic.rgb[(15 * 40 + 20) * 3];
      // A tolerance of 12 per channel allows for lossy sources such as JPEG and for CMYK round
      // trips.
      EXPECT_NEAR(p[0], c.colour[0], 12) << c.file;
      EXPECT_NEAR(p[1], c.colour[1], 12) << c.file;
      EXPECT_NEAR(p[2], c.colour[2], 12) << c.file;
    }
  }
}

TEST(GenerateJpeg, AnimationsGiveTheirFirstFrame) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  for (const char* ext : {"gif", "webp"}) {
    std::string edited = dir / (std::string("anim.") + ext);
    // Two frames, blue then red; the output must be the first frame, blue.
    ASSERT_EQ(sh("convert -delay 10 -size 24x18 xc:'rgb(0,0,255)' xc:'rgb(255,0,0)' '" + edited + "'"), 0);
    std::string out = dir / (std::string("anim-") + ext + ".jpg");
    ASSERT_TRUE(ok_result(gen::generate_jpeg(original, edited, out, 95)).success) << ext;
    auto pic = decode_jpeg(read_all(out));
    EXPECT_EQ(pic.w, 24);
    const std::uint8_t* p = &pic.rgb[(9 * 24 + 12) * 3];
    EXPECT_LT(p[0], 40) << ext;
    EXPECT_GT(p[2], 200) << ext;
  }
}

TEST(GenerateJpeg, AnimatedPngAndIconWithPngEntry) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  std::string apng = dir / "anim.apng";
  // ffmpeg builds the APNG from a blue clip followed by a red clip of the same size.
  ASSERT_EQ(sh("ffmpeg -v error -y -f lavfi -i 'color=c=blue:s=24x18:d=0.2,format=rgb24' -f lavfi -i "
               "'color=c=red:s=24x18:d=0.2,format=rgb24' -filter_complex '[0][1]concat=n=2:v=1' -plays 0 -f apng '" +
               apng + "'"),
            0);
  ASSERT_TRUE(ok_result(gen::generate_jpeg(original, apng, dir / "apng.jpg", 95)).success);
  auto pic = decode_jpeg(read_all(dir / "apng.jpg"));
  EXPECT_EQ(pic.w, 24);
  EXPECT_GT(pic.rgb[(9 * 24 + 12) * 3 + 2], 200);  // the first frame: blue

  // An icon whose larger entry is a PNG; the 16x16 BMP entry is passed over.
  std::string png = dir / "entry.png";
  ASSERT_EQ(sh("convert -size 48x40 xc:'rgb(0,200,0)' '" + png + "'"), 0);
  ASSERT_EQ(sh("convert -size 16x16 xc:red bmp3:'" + dir / "small.bmp" + "'"), 0);
  Bytes png_bytes = read_all(png), bmp = read_all(dir / "small.bmp");
  // Drops the 14-byte BMP file header, leaving the bitmap that an icon entry stores.
  Bytes dib(bmp.begin() + 14, bmp.end());  // the bitmap without its file header
  dib[8] = 32;                             // icons store twice the height (colour + mask)
  // A 1-bit mask row for width 16 is padded to 4 bytes, so 16 rows add 64 zero bytes.
  dib.resize(dib.size() + 16 * 4, 0);      // the 1-bit mask rows
  auto le32 = [](Bytes& b, std::size_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // Icon header: reserved 0, type 1, 2 entries. Each 16-byte entry gives width, height, colour
  // count, reserved, planes, bit count, data size and data offset.
  Bytes ico = {0, 0, 1, 0, 2, 0};
  ico.insert(ico.end(), {16, 16, 0, 0, 1, 0, 24, 0});
  le32(ico, dib.size());
  // The first image starts after the 6-byte header and the two 16-byte entries: 38.
  le32(ico, 6 + 32);
  ico.insert(ico.end(), {48, 40, 0, 0, 1, 0, 32, 0});
  le32(ico, png_bytes.size());
  le32(ico, 6 + 32 + dib.size());
  ico.insert(ico.end(), dib.begin(), dib.end());
  ico.insert(ico.end(), png_bytes.begin(), png_bytes.end());
  std::string icon = dir / "two.ico";
  write_all(icon, ico);
  ASSERT_TRUE(ok_result(gen::generate_jpeg(original, icon, dir / "ico.jpg", 95)).success);
  pic = decode_jpeg(read_all(dir / "ico.jpg"));
  // The 48x40 PNG entry is decoded, not the 16x16 bitmap, which shows the larger entry is used.
  EXPECT_EQ(pic.w, 48);
  EXPECT_EQ(pic.h, 40);
  EXPECT_GT(pic.rgb[(20 * 48 + 24) * 3 + 1], 180);

  // The bitmap entry alone: decoded by our own reader, rows bottom-up.
  Bytes only = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 24, 0};
  le32(only, dib.size());
  // With one entry, the data starts at 6 + 16 = 22.
  le32(only, 6 + 16);
  only.insert(only.end(), dib.begin(), dib.end());
  write_all(dir / "one.ico", only);
  ASSERT_TRUE(ok_result(gen::generate_jpeg(original, dir / "one.ico", dir / "one.jpg", 95)).success);
  pic = decode_jpeg(read_all(dir / "one.jpg"));
  EXPECT_EQ(pic.w, 16);
  // The bitmap is red; red above 200 and green below 40 at the centre show it decoded.
  EXPECT_GT(pic.rgb[(8 * 16 + 8) * 3], 200);
  EXPECT_LT(pic.rgb[(8 * 16 + 8) * 3 + 1], 40);
}

// 64x32 RGBA: opaque blue, then red at alpha 128, then red at alpha 0 (what the user erased).
Bytes three_bands_rgba() {
  // Bands split at x = 22 and x = 43: opaque blue, red at alpha 128, then red at alpha 0, the same
  // on every row.
  Bytes px;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::array<std::uint8_t, 4> v = x < 22 ? std::array<std::uint8_t, 4>{0, 0, 255, 255}
                                            : x < 43 ? std::array<std::uint8_t, 4>{255, 0, 0, 128}
                                                     : std::array<std::uint8_t, 4>{255, 0, 0, 0};
      px.insert(px.end(), v.begin(), v.end());
    }
  return px;
}

// The first call with a null buffer only reports the needed size; the second writes into a buffer
// of that size, and the vector is trimmed to the size actually written. Stride 0 means packed
// rows.
Bytes png_of(const Bytes& pixels, int w, int h, bool alpha) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&img, nullptr, &size, 0, pixels.data(), 0, nullptr));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0, nullptr));
  out.resize(size);
  return out;
}

TEST(GenerateJpeg, TransparentPixelsComeOutWhiteInTheFinalAndItsThumbnail) {
  TempDir dir;
  // The original has an IFD1 thumbnail, so the output also carries a thumbnail whose pixels can be
  // checked.
  const std::string original = original_with(dir, "o.jpg", with_ifd1(EB_build_exif(), cjpeg(dir, 160, 120)));
  const Bytes rgba = three_bands_rgba();
  write_all(dir / "e.png", png_of(rgba, 64, 32, true));
  std::uint8_t* webp = nullptr;
  const std::size_t webp_size = WebPEncodeLosslessRGBA(rgba.data(), 64, 32, 64 * 4, &webp);
  ASSERT_GT(webp_size, 0u);
  write_all(dir / "e.webp", Bytes(webp, webp + webp_size));
  WebPFree(webp);
  ASSERT_EQ(sh("convert '" + dir / "e.png" + "' '" + dir / "e.tif" + "'"), 0);
  ASSERT_EQ(sh("convert '" + dir / "e.png" + "' '" + dir / "e.gif" + "'"), 0);
  struct Case {
    std::string edited;
    bool half_alpha;  // GIF keeps one transparent colour, no partial alpha
  } cases[] = {{"e.png", true}, {"e.webp", true}, {"e.tif", true}, {"e.gif", false}};
  // Samples row 16 of the 64-wide image and allows 10 per channel for JPEG loss.
  auto near = [](const Bytes& rgb, int x, std::array<int, 3> want) {
    const std::uint8_t* p = &rgb[(16 * 64 + static_cast<std::size_t>(x)) * 3];
    return std::abs(p[0] - want[0]) <= 10 && std::abs(p[1] - want[1]) <= 10 && std::abs(p[2] - want[2]) <= 10;
  };
  for (const auto& c : cases) {
    const std::string out = dir / (c.edited + ".jpg");
    ASSERT_TRUE(ok_result(gen::generate_jpeg(original, dir / c.edited, out, 95)).success) << c.edited;
    const Decoded pic = decode_jpeg(read_all(out)), thumb = thumbnail_of(out);
    ASSERT_EQ(pic.w, 64);
    // A 64-wide edit gives a 64-wide thumbnail, so the same columns can be sampled in both images.
    ASSERT_EQ(thumb.w, 64) << c.edited;
    for (const Decoded* d : {&pic, &thumb}) {
      const char* which = d == &pic ? "final" : "thumbnail";
      EXPECT_TRUE(near(d->rgb, 10, {0, 0, 255})) << c.edited << " " << which;
      EXPECT_TRUE(near(d->rgb, 54, {255, 255, 255})) << c.edited << " " << which;
      if (c.half_alpha) {
        // Red at alpha 128 over white: red stays 255, and green and blue become 255 * 127 / 255 =
        // 127.
        EXPECT_TRUE(near(d->rgb, 32, {255, 127, 127})) << c.edited << " " << which;
      }
    }
  }

  // An opaque PNG, with or without an alpha channel, is encoded from its pixels as they are.
  Bytes rgb = make_ppm(64, 32);
  // Keeps only the last 64*32*3 bytes of the PPM, dropping its header and leaving raw RGB.
  rgb.erase(rgb.begin(), rgb.end() - 64 * 32 * 3);
  Bytes opaque_rgba;
  for (std::size_t i = 0; i < rgb.size(); i += 3) opaque_rgba.insert(opaque_rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  std::string err;
  const Snapmender_lib::engine::image_decoders::RgbImage plain{
      64, 32, Snapmender_lib::engine::image_decoders::PixelBuffer(rgb.begin(), rgb.end())};
  // The reference is a direct encode of the same pixels at the same quality. The output must
  // decode to exactly these bytes, so an opaque alpha channel must leave the pixels unchanged.
  const Bytes want = decode_jpeg(*gen::encode_jpeg(plain, 95, err)).rgb;
  for (bool alpha : {false, true}) {
    write_all(dir / "opaque.png", png_of(alpha ? opaque_rgba : rgb, 64, 32, alpha));
    ASSERT_TRUE(ok_result(gen::generate_jpeg(original, dir / "opaque.png", dir / "opaque.jpg", 95)).success);
    EXPECT_EQ(decode_jpeg(read_all(dir / "opaque.jpg")).rgb, want) << alpha;
  }
}

TEST(GenerateJpeg, QualityIsClampedIntoOneToHundred) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  std::string edited = dir / "e.ppm";
  write_all(edited, make_ppm(32, 32));
  // Joins the contents of every quantization table segment; quality shows up in these tables.
  auto dqt = [](const Bytes& jpeg) {
    Bytes out;
    auto segs = segments_of(jpeg);
    for (const auto& s : segs.segments())
      if (s.marker == 0xDB) out.insert(out.end(), s.contents.begin(), s.contents.end());
    return out;
  };
  auto reference = [&](int q) {
    Bytes ppm = make_ppm(32, 32);
    // Strips the PPM header the same way, so the reference pixels match the edited file's.
    Snapmender_lib::engine::image_decoders::RgbImage img{32, 32, Snapmender_lib::engine::image_decoders::PixelBuffer(ppm.end() - 32 * 32 * 3, ppm.end())};
    std::string err;
    return dqt(*gen::encode_jpeg(img, q, err));
  };
  struct Case {
    int given, used;
  } cases[] = {{0, 1}, {255, 100}, {95, 95}, {101, 100}, {1, 1}};
  for (auto c : cases) {
    ASSERT_TRUE(ok_result(gen::generate_jpeg(original, edited, dir / "q.jpg", static_cast<std::uint8_t>(c.given))).success);
    EXPECT_EQ(dqt(read_all(dir / "q.jpg")), reference(c.used)) << c.given;
  }
  // Without this check, equal tables at every quality would let the clamp cases pass trivially.
  EXPECT_NE(reference(1), reference(100));
}

TEST(GenerateJpeg, MissingInputsResolveWithFailureAndCreateNothing) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  std::string out = dir / "new/sub/out.jpg";
  // Missing inputs do not reject: they resolve with success false, an empty path, a zero size and
  // no fields. When both are missing, the original is reported first.
  auto r = ok_result(gen::generate_jpeg(dir / "missing.jpg", dir / "missing.png", out, 90));
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.error, "Original file not found: " + (dir / "missing.jpg"));
  EXPECT_EQ(r.output_path, "");
  EXPECT_EQ(r.file_size_bytes, 0u);
  EXPECT_EQ(r.fields_embedded, 0u);
  r = ok_result(gen::generate_jpeg(original, dir / "missing.png", out, 90));
  EXPECT_EQ(r.error, "Edited file not found: " + (dir / "missing.png"));
  // Nothing was created, so the existence checks run before any output folder is made.
  EXPECT_FALSE(fs::exists(dir / "new"));
}

TEST(GenerateJpeg, CreatesMissingOutputFolders) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  std::string edited = dir / "e.ppm";
  write_all(edited, make_ppm(8, 8));
  std::string out = dir / "a/b/c/final.jpg";
  // Three levels of missing folders are created before the final is written.
  ASSERT_TRUE(ok_result(gen::generate_jpeg(original, edited, out, 90)).success);
  EXPECT_TRUE(fs::is_regular_file(out));
}

TEST(GenerateJpeg, DecoderFailures) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  std::string png = dir / "real.png";
  ASSERT_EQ(sh("convert -size 8x8 xc:red '" + png + "'"), 0);
  // PNG bytes under a name with a HEIC, AVIF or unknown extension, with no extension, or with a
  // .gif extension are all refused, so the decoder is chosen by extension and the content must
  // match it.
  for (const char* name : {"photo.heic", "photo", "photo.avif", "photo.xyz", "png-as.gif"}) {
    std::string edited = dir / name;
    fs::copy_file(png, edited, fs::copy_options::overwrite_existing);
    std::string text = rejection(gen::generate_jpeg(original, edited, dir / "x.jpg", 90));
    EXPECT_EQ(text.rfind("Failed to decode edited image: ", 0), 0u) << name << ": " << text;
  }
  fs::copy_file(png, dir / "upper.PNG");
  // The upper-case .PNG is accepted, so extensions match regardless of case.
  EXPECT_TRUE(ok_result(gen::generate_jpeg(original, dir / "upper.PNG", dir / "u.jpg", 90)).success);

  // Sizes past the pixel limit are refused before any pixel memory is taken.
  write_all(dir / "huge.ppm", Bytes{'P', '6', ' ', '2', '0', '0', '0', '0', ' ', '2', '0', '0', '0', '0', ' ', '2', '5', '5', '\n'});
  EXPECT_EQ(rejection(gen::generate_jpeg(original, dir / "huge.ppm", dir / "x.jpg", 90)),
            "Failed to decode edited image: image dimensions exceed the limit of 300 megapixels");
  // GIF logical screen width and height of 0xFFFF each give about 4295 megapixels.
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0};
  write_all(dir / "huge.gif", gif);
  EXPECT_EQ(rejection(gen::generate_jpeg(original, dir / "huge.gif", dir / "x.jpg", 90)),
            "Failed to decode edited image: image dimensions exceed the limit of 300 megapixels");
  // 10000 x 10000 is 100 megapixels, within the limit, so these fail on missing data instead.
  for (const char* header : {"P6 10000 10000 255\n", "P3 10000 10000 255\n1 2 3", "P1 10000 10000\n0 1"}) {
    write_all(dir / "short.pnm", Bytes(header, header + std::strlen(header)));
    EXPECT_EQ(rejection(gen::generate_jpeg(original, dir / "short.pnm", dir / "x.jpg", 90)).rfind(
                  "Failed to decode edited image: truncated ", 0),
              0u)
        << header;
  }
  // A Radiance run-length "dump" of zero bytes, on which stb_image would spin forever.
  std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 8\n";
  Bytes stall(hdr.begin(), hdr.end());
  stall.insert(stall.end(), {2, 2, 0, 8, 0});
  write_all(dir / "stall.hdr", stall);
  EXPECT_EQ(rejection(gen::generate_jpeg(original, dir / "stall.hdr", dir / "x.jpg", 90)),
            "Failed to decode edited image: bad RLE data in HDR");
  // A few bytes that claim millions of pixels would be blown up into them.
  struct Short {
    const char* name;
    Bytes bytes;
    const char* error;
  } shorts[] = {
      {"short.qoi", {'q', 'o', 'i', 'f', 0, 0, 0, 3, 0, 0xFF, 8, 2, 3, 0, 0xFE, 0xFF, 7, 0, 0, 0, 0, 0, 0, 0, 1},
       "truncated QOI data"},
      {"short.tga", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x27, 0x10, 0x27, 24, 0, 1, 2, 3},
       "image data too short for its size"},
      // A lossy WebP frame header claiming 16383 x 16383 over 50 bytes of data.
      {"short.webp", {'R', 'I', 'F', 'F', 0x3E, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' ', 0x32, 0, 0, 0,
                      0x30, 0x02, 0, 0x9D, 0x01, 0x2A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF, 0xFF},
       "cannot decode WebP data"},
  };
  for (const auto& c : shorts) {
    write_all(dir / c.name, c.bytes);
    EXPECT_EQ(rejection(gen::generate_jpeg(original, dir / c.name, dir / "x.jpg", 90)),
              std::string("Failed to decode edited image: ") + c.error);
  }
  // A TIFF that holds 8,000 of the 16 million bytes of its one strip: libtiff would hand back
  // the rest as black, and the final would pass that off as the edit.
  {
    using EB = ExifBuilder;
    // Big-endian TIFF with its IFD at 8 and 8 entries, so the strip data starts at 8 + 2 + 96 + 4
    // = 110, the value put in the strip offset entry.
    Bytes tif = {'M', 'M', 0, 42, 0, 0, 0, 8};
    EB::put16(tif, 8);
    const std::uint32_t data = 8 + 2 + 8 * 12 + 4;
    // 4000 x 4000 one-byte samples make the declared 16,000,000-byte strip, but only 8000 bytes
    // follow.
    for (auto [tag, type, value] : {std::tuple{0x0100, 4, 4000u}, {0x0101, 4, 4000u}, {0x0102, 3, 8u << 16},
                                    {0x0103, 3, 1u << 16}, {0x0106, 3, 1u << 16}, {0x0111, 4, data},
                                    {0x0116, 4, 4000u}, {0x0117, 4, 16'000'000u}}) {
      EB::put16(tif, static_cast<std::uint16_t>(tag));
      EB::put16(tif, static_cast<std::uint16_t>(type));
      EB::put32(tif, 1);
      EB::put32(tif, value);
    }
    EB::put32(tif, 0);
    tif.resize(tif.size() + 8000, 0x80);
    write_all(dir / "short.tif", tif);
    const std::string error = rejection(gen::generate_jpeg(original, dir / "short.tif", dir / "x.jpg", 90));
    EXPECT_EQ(error.rfind("Failed to decode edited image: ", 0), 0u) << error;
  }
  write_all(dir / "trunc.ff", Bytes{'f', 'a', 'r', 'b', 'f', 'e', 'l', 'd', 0, 0, 0, 4, 0, 0, 0, 4, 1, 2});
  EXPECT_EQ(rejection(gen::generate_jpeg(original, dir / "trunc.ff", dir / "x.jpg", 90)),
            "Failed to decode edited image: truncated farbfeld data");
  // None of the failed decodes above left x.jpg behind.
  EXPECT_FALSE(fs::exists(dir / "x.jpg"));

  fs::create_directory(dir / "folder.png");
  // A directory whose name ends in .png is refused as not a regular file before any decoding.
  EXPECT_EQ(rejection(gen::generate_jpeg(original, dir / "folder.png", dir / "x.jpg", 90)),
            "Failed to open edited image: not a regular file: " + dir / "folder.png");
}

TEST(GenerateJpeg, OriginalMustBeAJpeg) {
  TempDir dir;
  std::string png = dir / "o.png";
  ASSERT_EQ(sh("convert -size 8x8 xc:red '" + png + "'"), 0);
  // The original is a PNG, so parsing it as a JPEG fails. The "made" folder exists afterwards, so
  // the output folder is created before the original is parsed.
  std::string text = rejection(gen::generate_jpeg(png, png, dir / "made/x.jpg", 90));
  EXPECT_EQ(text.rfind("Failed to parse original JPEG: ", 0), 0u) << text;
  EXPECT_TRUE(fs::is_directory(dir / "made"));
  EXPECT_FALSE(fs::exists(dir / "made/x.jpg"));
}

TEST(GenerateJpeg, ErrorsOfTheLaterSteps) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  std::string edited = dir / "e.ppm";
  write_all(edited, make_ppm(8, 8));
  std::string out = dir / "out.jpg";
  write_all(out, Bytes{'o', 'l', 'd'});
  // out already holds "old"; every failure below must leave those bytes in place and leave no
  // dot-named files in the folder.
  auto untouched = [&] {
    EXPECT_EQ(read_all(out), (Bytes{'o', 'l', 'd'}));
    int hidden = 0;
    for (auto& e : fs::directory_iterator(dir.path)) hidden += e.path().filename().string()[0] == '.';
    EXPECT_EQ(hidden, 0);
  };
  {
    gen::Platform p;
    // Each block overrides one Platform step. The message is the step's prefix followed by the
    // text or OS error that step returned.
    p.encode = [](auto&, int, std::string& e) -> std::optional<Bytes> { e = "encoder exploded"; return std::nullopt; };
    PlatformSeam seam(p);
    EXPECT_EQ(rejection(gen::generate_jpeg(original, edited, out, 90)), "Failed to encode JPEG: encoder exploded");
  }
  {
    gen::Platform p;
    // Three bytes are not a JPEG, so the encoder's output is rejected when it is parsed again.
    p.encode = [](auto&, int, std::string&) -> std::optional<Bytes> { return Bytes{1, 2, 3}; };
    PlatformSeam seam(p);
    EXPECT_EQ(rejection(gen::generate_jpeg(original, edited, out, 90)).rfind("Failed to parse encoded JPEG: ", 0), 0u);
  }
  {
    gen::Platform p;
    p.read_original = [](const std::string&) -> metaweft::Result<Bytes> { return metaweft::Error::io(EACCES); };
    PlatformSeam seam(p);
    EXPECT_EQ(rejection(gen::generate_jpeg(original, edited, out, 90)),
              "Failed to read original file: Permission denied (os error 13)");
  }
  {
    gen::Platform p;
    p.write_all = [](int, const Bytes&) { return ENOSPC; };
    PlatformSeam seam(p);
    EXPECT_EQ(rejection(gen::generate_jpeg(original, edited, out, 90)),
              "Failed to write output JPEG: No space left on device (os error 28)");
  }
  {
    gen::Platform p;
    // A failing rename comes after the write, and out must still hold "old".
    p.rename = [](const std::string&, const std::string&) { return EXDEV; };
    PlatformSeam seam(p);
    EXPECT_EQ(rejection(gen::generate_jpeg(original, edited, out, 90)).rfind("Failed to write output JPEG: ", 0), 0u);
  }
  untouched();
  // A parent that exists as a file is left alone; the output then cannot be created.
  EXPECT_EQ(rejection(gen::generate_jpeg(original, edited, out + "/x.jpg", 90)),
            "Failed to create output file: Not a directory (os error 20)");
  // A folder of that name stays; the final takes the next free name.
  fs::create_directory(dir / "isdir.jpg");
  // A directory already named isdir.jpg is kept, and the final takes the first free "-2" name.
  EXPECT_EQ(ok_result(gen::generate_jpeg(original, edited, dir / "isdir.jpg", 90)).output_path, dir / "isdir-2.jpg");
  EXPECT_TRUE(fs::is_directory(dir / "isdir.jpg"));
  // /proc/version is a file, so the folders below it cannot be created.
  EXPECT_EQ(rejection(gen::generate_jpeg(original, edited, "/proc/version/x/y.jpg", 90)).rfind(
                "Failed to create output directory: ", 0),
            0u);
  untouched();
}

TEST(GenerateJpeg, NeverOverwritesTheOriginal) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  Bytes before = read_all(original);
  std::string edited = dir / "e.ppm";
  write_all(edited, make_ppm(8, 8));
  fs::create_symlink(original, dir / "link.jpg");
  fs::create_directory(dir / "sub");
  // The same path, a symlink to it, and a path through "sub/.." all resolve to the original. Each
  // is refused with a message that mentions the original, and the original's bytes stay unchanged.
  for (std::string out : {original, dir / "link.jpg", dir / "sub/../o.jpg"}) {
    std::string text = rejection(gen::generate_jpeg(original, edited, out, 90));
    EXPECT_EQ(text.rfind("Failed to create output file: ", 0), 0u) << out;
    EXPECT_NE(text.find("original"), std::string::npos);
  }
  EXPECT_EQ(read_all(original), before);
}

TEST(GenerateJpeg, ReadOnlyOutputAndUnreadableInputsAreRefused) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  std::string edited = dir / "e.ppm";
  write_all(edited, make_ppm(8, 8));
  // This run's own final, made read-only since, is refused rather than replaced.
  std::string out = dir / "locked.jpg";
  ASSERT_TRUE(ok_result(gen::generate_jpeg(original, edited, out, 90)).success);
  // write_all rewrites the file this run made, and it still counts as this run's final.
  write_all(out, {1, 2, 3});  // rewritten in place: still the file this run wrote
  ::chmod(out.c_str(), 0444);
  // A read-only final is refused, not replaced; its bytes and its 0444 mode both stay.
  EXPECT_EQ(rejection(gen::generate_jpeg(original, edited, out, 90)),
            "Failed to create output file: the file is read-only: " + out);
  EXPECT_EQ(read_all(out), (Bytes{1, 2, 3}));
  struct stat st {};
  ::stat(out.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0444u);

  std::string fifo = dir / "fifo.ppm";
  // A FIFO is refused as not a regular file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(rejection(gen::generate_jpeg(original, fifo, dir / "f.jpg", 90)),
            "Failed to open edited image: not a regular file: " + fifo);
  // A directory passed as the original is refused in the same way, and f.jpg is never created.
  EXPECT_EQ(rejection(gen::generate_jpeg(dir.path.string(), edited, dir / "f.jpg", 90)),
            "Failed to read original file: not a regular file: " + dir.path.string());
  EXPECT_FALSE(fs::exists(dir / "f.jpg"));
}

TEST(GenerateJpeg, EditedCopiesWithOneStemGetTheirOwnFinals) {
  using EB = ExifBuilder;
  TempDir dir;
  const std::string out_dir = dir / "out";
  fs::create_directory(out_dir);
  const std::string first = original_with(dir, "first.jpg", EB::build({EB::ascii(0x0110, "First Camera")}, {}, {}));
  const std::string second = original_with(dir, "second.jpg", EB::build({EB::ascii(0x0110, "Second Camera")}, {}, {}));
  ASSERT_EQ(sh("convert -size 40x30 xc:red '" + dir / "a.png" + "'"), 0);
  ASSERT_EQ(sh("convert -size 40x30 xc:blue '" + dir / "a.webp" + "'"), 0);
  // Both edits share the stem "a", so both map to the same default path and the second pair must
  // get its own name.
  const std::string shared = gen::get_default_output_path(dir / "a.png", out_dir);
  ASSERT_EQ(shared, gen::get_default_output_path(dir / "a.webp", out_dir));
  auto generate = [&](const std::string& original, const std::string& edited) {
    return ok_result(gen::generate_jpeg(original, edited, shared, 90)).output_path;
  };
  const std::string a = generate(first, dir / "a.png");
  const std::string b = generate(second, dir / "a.webp");
  EXPECT_EQ(a, out_dir + "/a_final.jpg");
  // Each pair's final carries its own original's EXIF, which the Model rows show.
  EXPECT_EQ(b, out_dir + "/a_final-2.jpg");
  EXPECT_EQ(row(exif_rows(a), "Model"), "First Camera");
  EXPECT_EQ(row(exif_rows(b), "Model"), "Second Camera");

  // The first pair again replaces its own final only.
  const Bytes b_before = read_all(b);
  // Rewritten in place it is still this run's file, so the first pair replaces it, and b is not
  // touched.
  write_all(a, Bytes{'o', 'l', 'd'});
  EXPECT_EQ(generate(first, dir / "a.png"), a);
  EXPECT_EQ(row(exif_rows(a), "Model"), "First Camera");
  EXPECT_EQ(read_all(b), b_before);

  // A file this run did not write is kept, whoever made it (an earlier run, another program).
  const std::string c = dir / "c.jpg";
  write_all(c, Bytes{'k', 'e', 'e', 'p'});
  // Files this run did not write are skipped, and the next free suffix is used: c-2, then
  // a_final-4.
  write_all(out_dir + "/a_final-3.jpg", Bytes{'k', 'e', 'e', 'p'});
  EXPECT_EQ(ok_result(gen::generate_jpeg(second, dir / "a.png", c, 90)).output_path, dir / "c-2.jpg");
  EXPECT_EQ(read_all(c), (Bytes{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(generate(second, dir / "a.png"), out_dir + "/a_final-4.jpg");
  EXPECT_EQ(read_all(out_dir + "/a_final-3.jpg"), (Bytes{'k', 'e', 'e', 'p'}));
  // A final of this run that someone replaced since is not this run's any more.
  write_all(b + ".new", Bytes{'n', 'e', 'w'});
  // Renaming a new file over b replaces the file itself, so b is no longer this run's final and
  // the next call moves on to -5.
  fs::rename(b + ".new", b);
  EXPECT_EQ(generate(second, dir / "a.webp"), out_dir + "/a_final-5.jpg");
  EXPECT_EQ(read_all(b), (Bytes{'n', 'e', 'w'}));
}

TEST(GenerateJpeg, TwoCallsRunAtOnceOnThePool) {
  TempDir dir;
  std::string original = dir / "o.jpg";
  write_all(original, cjpeg(dir, 16, 16));
  std::string edited = dir / "e.ppm";
  write_all(edited, make_ppm(8, 8));
  std::mutex m;
  std::condition_variable cv;
  int inside = 0;
  bool overlapped = true;
  gen::Platform p;
  // Each encode waits until both calls are inside it. If the handler ran them one after another,
  // the first would wait the full 20 seconds and set overlapped to false.
  p.encode = [&](const auto& img, int q, std::string& e) {
    std::unique_lock lock(m);
    ++inside;
    cv.notify_all();
    if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return inside >= 2; })) overlapped = false;
    lock.unlock();
    // After the wait, the real encoder runs, so both replies still carry working finals.
    return gen::encode_jpeg(img, q, e);
  };
  PlatformSeam seam(p);
  Snapmender_lib::CommandHandler handler;
  std::promise<Snapmender_lib::commands::Reply> a, b;
  auto args = [&](const std::string& name) {
    return Snapmender_lib::json_io::Json{{"originalPath", original}, {"editedPath", edited},
                                         {"outputPath", dir / name}, {"quality", 90}};
  };
  ASSERT_TRUE(handler.handle("generate_jpeg", args("a.jpg"), [&](auto r) { a.set_value(r); }));
  ASSERT_TRUE(handler.handle("generate_jpeg", args("b.jpg"), [&](auto r) { b.set_value(r); }));
  // Blocks until both handlers have replied through their callbacks.
  auto ra = a.get_future().get(), rb = b.get_future().get();
  EXPECT_TRUE(overlapped);
  EXPECT_TRUE(ra.ok && rb.ok) << ra.body << " / " << rb.body;
  EXPECT_NE(ra.body.find("a.jpg"), std::string::npos);
  EXPECT_NE(rb.body.find("b.jpg"), std::string::npos);
}

TEST(JpegSegments, IccProfileSplitsAndJoinsBySequence) {
  // Segment 0 is APP0; the ICC chunks are added after it.
  JpegSegments s = *JpegSegments::parse(Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xDA, 0, 2, 0xFF, 0xD9}, nullptr);
  Bytes icc = icc_profile_bytes(150000);
  s.set_icc_profile(icc);
  int chunks = 0;
  for (const auto& seg : s.segments()) {
    if (seg.marker != 0xE2) continue;
    ++chunks;
    // Each chunk fits one segment's 65533 content bytes, and 150000 bytes need three chunks.
    EXPECT_LE(seg.contents.size(), 65533u);
  }
  EXPECT_EQ(chunks, 3);
  EXPECT_EQ(s.segments()[0].marker, 0xE0);
  // Chunks stored out of order still join by their sequence numbers.
  Bytes file = s.encode();
  auto reparsed = *JpegSegments::parse(file, nullptr);
  Segment first = reparsed.segments()[1];
  JpegSegments shuffled = *JpegSegments::parse(Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xD9}, nullptr);
  // The segments are inserted so the chunk order becomes 2, 3, 1: index 0 twice, then index 2.
  shuffled.insert(0, reparsed.segments()[3]);
  shuffled.insert(0, reparsed.segments()[2]);
  shuffled.insert(2, first);
  EXPECT_EQ(shuffled.icc_profile(), icc);
  // Parsing and then encoding gives back the same bytes.
  EXPECT_EQ(reparsed.encode(), file);
  // The APP1 length claims far more bytes than the data holds, so parsing fails.
  EXPECT_FALSE(JpegSegments::parse(Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0x10, 0}, nullptr));
}
