// TIFF, PNG, WebP and GIF writers: the edge cases of each container, byte for byte.
#include <zlib.h>

#include <gtest/gtest.h>

#include "base/byte_reader.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"
#include "writer/container_writers.hpp"

namespace mw = metaweft;
namespace w = metaweft::writer;
using mw::Error;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::be32;
using mwtest::le32;

namespace {

// Runs the full extractor on the bytes under the given name. On failure it records a non-fatal
// expectation and returns an empty list, so the caller's own checks fail without crashing.
std::vector<mw::Tag> read_back(const Bytes& b, const char* name) {
  mw::Metaweft h;
  auto r = h.extract_info_from_bytes(b, name);
  EXPECT_TRUE(r) << name << ": " << r.error().debug_string();
  return r ? *r : std::vector<mw::Tag>{};
}

// ---------------------------------------------------------------- TIFF

// IFD0: Make "Canon" (6 bytes), Orientation stored as LONG, Artist (12 bytes), ExifIFD;
// ExifIFD: DateTimeOriginal; IFD1: ImageDescription; GPS: GPSVersionID-like tag 0x0001.
struct TiffFile {
  // The tests read this file back with little-endian getters, so the builder's layout is
  // little-endian here.
  mwtest::TiffBuilder t{false};
  std::uint32_t ifd0 = 0, exif = 0;
  Bytes b;
  // Directories are built leaves first, so their offsets exist before IFD0 points at them; IFD1 is
  // chained as IFD0's next directory, and set_ifd0 must come before bytes().
  TiffFile() {
    exif = t.ifd({t.text(0x9003, "2001:01:01 00:00:00")});
    const std::uint32_t gps = t.ifd({t.text(0x0001, "N")});
    const std::uint32_t ifd1 = t.ifd({t.text(0x010E, "thumbnail description")});
    ifd0 = t.ifd({t.text(0x010F, "Canon"), t.long1(0x0112, 1), t.text(0x013B, "Jane Doe Lt"),
                  t.long1(0x8769, exif), t.long1(0x8825, gps)},
                 ifd1);
    t.set_ifd0(ifd0);
    b = t.bytes();
  }
  // (type, count, value field) of entry i of the directory at `dir`.
  static std::tuple<std::uint16_t, std::uint32_t, std::uint32_t> entry(const Bytes& b, std::uint32_t dir, int i) {
    // A directory is a 2-byte count followed by 12-byte entries (tag, type, count, value field).
    // For example, dir 8 and i 2 give an entry at 34, with the type at 36, the count at 38 and the
    // field at 42. The getters are dereferenced unchecked, so i must name an existing entry.
    const std::uint64_t at = dir + 2 + 12 * std::uint64_t(i);
    return {*mw::get_u16le(b, at + 2), *mw::get_u32le(b, at + 4), *mw::get_u32le(b, at + 8)};
  }
};

// Builds an ASCII (type 2) entry whose count includes the trailing NUL, so "Nikon" is 6 bytes.
w::exif_writer::IfdEntry ascii(std::uint16_t tag, std::string_view s) {
  Bytes d(s.begin(), s.end());
  d.push_back(0);
  return {d, tag, 2};
}

// Value length n, NUL included, picks one of three placements. Over 6 bytes, the old Make area is
// outgrown and the value is appended. At 5 or 6 bytes it reuses that area. At 4 or fewer it fits
// in the value field itself.
TEST(TiffWriter, InPlaceAppendedAndInlineValues) {
  const TiffFile f;
  // Both originals are longer than 4 bytes ("Canon\0" is 6, Artist is 12), so their value fields
  // hold offsets into the file.
  const std::uint32_t make_at = std::get<2>(TiffFile::entry(f.b, f.ifd0, 0));
  const std::uint32_t artist_at = std::get<2>(TiffFile::entry(f.b, f.ifd0, 2));
  struct Case {
    const char* what;
    w::exif_writer::IfdEntry update;
  };
  const Case cases[] = {
      {"Make of 10 bytes grows: appended, count 10", ascii(0x010F, "Canon EOS")},
      {"Make of 6 bytes: in place", ascii(0x010F, "Nikon")},
      {"Make of 5 bytes: in place, sixth byte zero", ascii(0x010F, "Sony")},
      {"Artist of 3 bytes: into the value field", ascii(0x013B, "Al")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = w::tiff_writer::write_tiff(f.b, {c.update});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->applied, std::vector<bool>{true});
    const Bytes& o = r->bytes;
    // The indices follow the entry order in the TiffFile constructor: Make first, Artist third.
    const int index = c.update.tag == 0x010F ? 0 : 2;
    auto [type, count, field] = TiffFile::entry(o, f.ifd0, index);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(count, c.update.data.size());
    const std::size_t n = c.update.data.size();
    // "Canon EOS\0" is 10 bytes, which is more than 6. It lands exactly at the old end of the
    // file, so the built file has even length. The file grows by 10, and the old 6-byte area is
    // left as it was.
    if (n > 6) {
      EXPECT_EQ(field, f.b.size());
      EXPECT_EQ(o.size(), f.b.size() + n);
      EXPECT_EQ(Bytes(o.begin() + field, o.end()), c.update.data);
      EXPECT_TRUE(std::equal(f.b.begin() + make_at, f.b.begin() + make_at + 6, o.begin() + make_at));
    } else if (n > 4) {
      EXPECT_EQ(field, make_at);
      Bytes want = c.update.data;
      want.resize(6, 0);
      EXPECT_EQ(Bytes(o.begin() + make_at, o.begin() + make_at + 6), want);
      EXPECT_EQ(o.size(), f.b.size());
    } else {
      EXPECT_EQ(field, 0x00006C41u);  // "Al\0" left-justified, little-endian
      // The 12-byte Artist area is now unreferenced but left byte for byte.
      EXPECT_TRUE(std::equal(f.b.begin() + artist_at, f.b.begin() + artist_at + 12, o.begin() + artist_at));
    }
    auto tags = read_back(o, "x.tif");
    // The printed tag value is the stored data without its NUL terminator.
    const std::string want(c.update.data.begin(), c.update.data.end() - 1);
    EXPECT_EQ(mwtest::print_of(tags, c.update.tag == 0x010F ? "Make" : "Artist"), want);
  }
}

TEST(TiffWriter, DirectoriesSearchedAndNotPlaced) {
  const TiffFile f;
  // ExifIFD only; IFD1 and GPS entries stay; an absent tag is not placed.
  auto r = w::tiff_writer::write_tiff(
      f.b, {ascii(0x9003, "2020:02:02 02:02:02"), ascii(0x010E, "new"), ascii(0x0001, "S"), ascii(0x0110, "M")});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->applied, (std::vector<bool>{true, false, false, false}));
  Bytes expect = f.b;
  // The new date has the same 19 characters as the old one. Overwriting just those bytes, with the
  // NUL left in place, must reproduce the whole output.
  const std::uint32_t dto_at = std::get<2>(TiffFile::entry(f.b, f.exif, 0));
  const std::string v("2020:02:02 02:02:02");
  std::copy(v.begin(), v.end(), expect.begin() + dto_at);
  EXPECT_EQ(r->bytes, expect);
}

// Changed: the entry takes the encoder's type, so a LONG Orientation given two SHORT bytes
// becomes SHORT 1 instead of LONG with count 0.
TEST(TiffWriter, EntryTakesTheUpdatesType) {
  const TiffFile f;
  // The update is data {6, 0} with tag 0x0112 and type 3. Two bytes of type 3 make count 1, and
  // the value sits inline as 6 0 0 0.
  auto r = w::tiff_writer::write_tiff(f.b, {{{6, 0}, 0x0112, 3}});
  ASSERT_TRUE(r);
  EXPECT_EQ(TiffFile::entry(r->bytes, f.ifd0, 1), std::make_tuple(std::uint16_t(3), 1u, 6u));
  // Entry 1's value field starts at ifd0 + 2 (count) + 12 (entry 0) + 8.
  EXPECT_EQ(Bytes(r->bytes.begin() + f.ifd0 + 2 + 12 + 8, r->bytes.begin() + f.ifd0 + 2 + 12 + 12), (Bytes{6, 0, 0, 0}));
  EXPECT_EQ(mwtest::print_of(read_back(r->bytes, "x.tif"), "Orientation"), "Rotate 90 CW");
}

// Changed: a value appended after an odd file length starts on the next even offset; one whose
// old area lies outside the file is appended instead of written there.
TEST(TiffWriter, EvenOffsetsAndDamagedOldAreas) {
  // Not const, because a byte is appended to make the length odd.
  TiffFile f;
  f.b.push_back(0xEE);  // odd length
  auto r = w::tiff_writer::write_tiff(f.b, {ascii(0x010F, "Canon EOS")});
  ASSERT_TRUE(r);
  // An odd length L puts the value at L + 1, with one zero pad byte at L, so the file grows by 1 +
  // 10.
  EXPECT_EQ(std::get<2>(TiffFile::entry(r->bytes, f.ifd0, 0)), f.b.size() + 1);
  EXPECT_EQ(r->bytes[f.b.size()], 0);
  EXPECT_EQ(r->bytes.size(), f.b.size() + 1 + 10);

  // Also appended: an old area over the header or over a directory, which writing in place
  // would break.
  for (const std::uint32_t bad : {0xF0F0F0F0u, 2u, f.ifd0 + 4, f.exif}) {
    Bytes damaged = TiffFile().b;
    // This is the value field of IFD0 entry 0 (Make), written below as little-endian.
    const std::size_t field = f.ifd0 + 2 + 8;
    for (int i = 0; i < 4; ++i) damaged[field + i] = std::uint8_t(bad >> (8 * i));
    r = w::tiff_writer::write_tiff(damaged, {ascii(0x010F, "Nikon")});
    ASSERT_TRUE(r);
    const std::uint32_t at = std::get<2>(TiffFile::entry(r->bytes, f.ifd0, 0));
    EXPECT_EQ(at, damaged.size()) << bad;
    EXPECT_EQ(Bytes(r->bytes.begin() + at, r->bytes.end()), ascii(0, "Nikon").data) << bad;
    // Copying the writer's new field back lets the next comparison prove that nothing else before
    // the appended value changed.
    for (int i = 0; i < 4; ++i) damaged[field + i] = r->bytes[field + i];
    EXPECT_EQ(Bytes(r->bytes.begin(), r->bytes.begin() + damaged.size()), damaged) << bad;
  }
}

TEST(TiffWriter, HeadersRefusedAndUnreachableDirectories) {
  // A valid header whose IFD0 offset (0x40) lies past the 8-byte file is not an error: the bytes
  // come back unchanged and the update is marked not applied.
  const Bytes ifd0_past_end = bytes(std::string("II*\0\x40\0\0\0", 8));
  auto r = w::tiff_writer::write_tiff(ifd0_past_end, {ascii(0x010F, "Canon")});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->bytes, ifd0_past_end);
  EXPECT_EQ(r->applied, std::vector<bool>{false});
  // These headers have a wrong magic number, an unknown byte-order mark or only 7 bytes, and each
  // is refused as InvalidTiffHeader.
  for (const std::string h : {std::string("II+\0\x08\0\0\0", 8), std::string("IIRO\x08\0\0\0", 8),
                              std::string("IIU\0\x08\0\0\0", 8), std::string("MM\0*\0\0\0", 7),
                              std::string("XX\0*\0\0\0\x08", 8)}) {
    auto bad = w::tiff_writer::write_tiff(bytes(h), {ascii(0x010F, "Canon")});
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().kind, Error::Kind::InvalidTiffHeader);
  }
}

// ---------------------------------------------------------------- PNG

Bytes chunk(std::string_view type, std::string_view body) {
  // A chunk is a big-endian length, the type, the body and a CRC. The CRC is zlib's crc32 over
  // type and body only, which is why the first 4 bytes are skipped.
  Bytes c = cat({be32(std::uint32_t(body.size())), bytes(type), bytes(body)});
  return cat({c, be32(std::uint32_t(crc32(0, c.data() + 4, uInt(c.size() - 4))))});
}
const Bytes kPngSig{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
const Bytes kIhdr = chunk("IHDR", std::string("\0\0\0\1\0\0\0\1\x08\0\0\0\0", 13));
const Bytes kIdat = chunk("IDAT", "pixels");
const Bytes kIend = chunk("IEND", "");
// A text chunk body is keyword, NUL, then the rest.
std::string kw(std::string_view k, std::string_view rest) { return std::string(k) + '\0' + std::string(rest); }

// write_png takes the input, the pairs to write, an optional Exif block and names to remove. New
// text chunks go before the first IDAT, or before IEND when there is none. Any tEXt, iTXt or zTXt
// with the same keyword is dropped wherever it stood. Keywords match case-sensitively, and pairs
// sharing a name are written in their given order.
TEST(PngWriter, TextChunksReplacedBeforeImageData) {
  using P = w::Pairs;
  struct Case {
    const char* what;
    Bytes in;
    P pairs;
    std::vector<std::string> remove;
    Bytes out;
  };
  const Bytes title_new = chunk("tEXt", kw("Title", "New"));
  const Case cases[] = {
      {"Title replaced", cat({kPngSig, kIhdr, chunk("tEXt", kw("Title", "Old")), kIdat, kIend}), {{"Title", "New"}}, {},
       cat({kPngSig, kIhdr, title_new, kIdat, kIend})},
      {"iTXt and zTXt of the keyword dropped",
       cat({kPngSig, kIhdr, chunk("iTXt", kw("Title", std::string("\0\0\0\0x", 5))), kIdat,
            chunk("zTXt", kw("Title", std::string("\0x", 2))), kIend}),
       {{"Title", "New"}}, {}, cat({kPngSig, kIhdr, title_new, kIdat, kIend})},
      {"delete name after IDAT", cat({kPngSig, kIhdr, kIdat, chunk("tEXt", kw("Author", "A")), kIend}), {}, {"Author"},
       cat({kPngSig, kIhdr, kIdat, kIend})},
      {"Title and title are different keywords", cat({kPngSig, kIhdr, chunk("tEXt", kw("title", "x")), kIdat, kIend}),
       {{"Title", "New"}}, {}, cat({kPngSig, kIhdr, chunk("tEXt", kw("title", "x")), title_new, kIdat, kIend})},
      {"two pairs of one name, in order", cat({kPngSig, kIhdr, kIend}), {{"K", "1"}, {"K", "2"}}, {},
       cat({kPngSig, kIhdr, chunk("tEXt", kw("K", "1")), chunk("tEXt", kw("K", "2")), kIend})},
      // Changed: tEXt is Latin-1, so text beyond ASCII becomes iTXt (UTF-8).
      {"Café as iTXt", cat({kPngSig, kIhdr, kIdat, kIend}), {{"Title", "Café"}}, {},
       cat({kPngSig, kIhdr, chunk("iTXt", kw("Title", std::string("\0\0\0\0Café", 9))), kIdat, kIend})},
      // Changed: names that are no keyword, and texts holding NUL, are not written.
      {"bad keywords left out", cat({kPngSig, kIhdr, kIdat, kIend}),
       {{"", "a"}, {std::string(80, 'k'), "a"}, {" lead", "a"}, {"trail ", "a"}, {"two  spaces", "a"},
        {"ctl\x01", "a"}, {"Nul", std::string("a\0b", 3)}, {std::string(79, 'k'), "ok"}},
       {}, cat({kPngSig, kIhdr, chunk("tEXt", kw(std::string(79, 'k'), "ok")), kIdat, kIend})},
      // Changed: fewer than 12 trailing bytes are kept, and so is a chunk cut off by the end.
      {"trailing bytes kept", cat({kPngSig, kIhdr, kIdat, kIend, bytes("junk")}), {{"A", "b"}}, {},
       cat({kPngSig, kIhdr, chunk("tEXt", kw("A", "b")), kIdat, kIend, bytes("junk")})},
      {"cut-off chunk kept", cat({kPngSig, kIhdr, kIdat, be32(100), bytes("IENDxx")}), {{"A", "b"}}, {},
       cat({kPngSig, kIhdr, chunk("tEXt", kw("A", "b")), kIdat, be32(100), bytes("IENDxx")})},
  };
  for (const auto& c : cases) {
    auto r = w::png_writer::write_png(c.in, c.pairs, std::nullopt, c.remove);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(*r, c.out) << c.what;
  }
  // cases[5] is the iTXt output; reading it back as "Café" shows the UTF-8 text round-trips.
  EXPECT_EQ(mwtest::print_of(read_back(cases[5].out, "x.png"), "Title"), "Café");
}

TEST(PngWriter, ExifCrcAndRefusals) {
  const Bytes exif = bytes("MM\0*");
  // An eXIf chunk found after IDAT is replaced by the new block, which is written before IDAT.
  auto moved = w::png_writer::write_png(cat({kPngSig, kIhdr, kIdat, chunk("eXIf", "old"), kIend}), {}, exif, {});
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, cat({kPngSig, kIhdr, chunk("eXIf", "MM\0*"), kIdat, kIend}));

  auto empty = w::png_writer::write_png(cat({kPngSig, kIhdr, kIdat, kIend}), {{"Title", ""}}, std::nullopt, {});
  ASSERT_TRUE(empty);
  // Offset 33 is the 8-byte signature plus the 25-byte IHDR chunk (12 + 13). An empty value gives
  // a 6-byte body "Title\0", so the whole chunk is 4 + 4 + 6 + 4 = 18 bytes.
  EXPECT_EQ(Bytes(empty->begin() + 33, empty->begin() + 33 + 18),
            cat({be32(6), bytes("tEXt"), bytes(std::string("Title\0", 6)), be32(0xA8EED227)}));

  // Changed: values with no IDAT or IEND to stand before are an error, not a silent no-op.
  auto none = w::png_writer::write_png(cat({kPngSig, kIhdr}), {{"Title", "x"}}, std::nullopt, {});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().kind, Error::Kind::InvalidData);
  // Removal alone has nothing to place, so the same input without IDAT or IEND succeeds.
  EXPECT_TRUE(w::png_writer::write_png(cat({kPngSig, kIhdr}), {}, std::nullopt, {"Title"}));
  auto notpng = w::png_writer::write_png(bytes("\x89PNG"), {}, std::nullopt, {});
  EXPECT_EQ(notpng.error().text, "not a PNG file");
}

// ---------------------------------------------------------------- WebP

Bytes riff_chunk(std::string_view type, const Bytes& body) {
  // The size field holds the unpadded body length, and an odd body gets one pad byte after it.
  Bytes c = cat({bytes(type), le32(std::uint32_t(body.size())), body});
  if (body.size() & 1) c.push_back(0);
  return c;
}
// The RIFF size counts "WEBP", every chunk and the tail, but not the 8-byte RIFF header.
Bytes webp(std::initializer_list<Bytes> chunks, const Bytes& tail = {}) {
  Bytes body = bytes("WEBP");
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  body.insert(body.end(), tail.begin(), tail.end());
  return cat({bytes("RIFF"), le32(std::uint32_t(body.size())), body});
}
// After the flags byte come three reserved bytes, then a 3-byte width minus one and a 3-byte
// height minus one, so this canvas is 10 x 5.
Bytes vp8x(std::uint8_t flags) { return riff_chunk("VP8X", {flags, 0, 0, 0, 9, 0, 0, 4, 0, 0}); }
// A VP8 key frame header for 300 x 200 and a VP8L header for 123 x 77 with its alpha bit.
const Bytes kVp8 = riff_chunk("VP8 ", {0x10, 0x02, 0x00, 0x9D, 0x01, 0x2A, 0x2C, 0x01, 0xC8, 0x00, 0xAA, 0xBB});
Bytes vp8l(bool alpha) {
  // Width minus one fills the low 14 bits and height minus one the next 14. The alpha flag is bit
  // 28, so 123 x 77 stores 122 and 76.
  const std::uint32_t bits = (123 - 1) | ((77 - 1) << 14) | (alpha ? 1u << 28 : 0);
  return riff_chunk("VP8L", cat({Bytes{0x2F}, le32(bits), Bytes{0x00, 0x11}}));
}
const Bytes kAlph = riff_chunk("ALPH", {1, 2});

// From these cases, EXIF sets flag 0x08 and XMP sets 0x04, and an image whose header carries alpha
// yields 0x10. The flags written always match the chunks in the output. EXIF replaces an existing
// chunk where it stands and is otherwise appended, and later chunks such as ICCP keep their order.
TEST(WebpWriter, ChunksFlagsAndSizes) {
  const Bytes ex{'M', 'M', 0, 42, 0, 0, 0, 8};
  const Bytes ex_odd{'M', 'M', 0, 42, 0};
  const std::string pk = "<x:xmpmeta/>";
  const Bytes pkb = bytes(pk);
  struct Case {
    const char* what;
    Bytes in;
    std::optional<Bytes> exif;
    std::optional<std::string> xmp;
    bool rm_exif, rm_xmp;
    Bytes out;
  };
  const Case cases[] = {
      {"VP8X 0x10 gains EXIF: flags 0x18, chunk appended", webp({vp8x(0x10), kAlph, kVp8}), ex, {}, false, false,
       webp({vp8x(0x18), kAlph, kVp8, riff_chunk("EXIF", ex)})},
      {"EXIF chunk replaced in place", webp({vp8x(0x08), kVp8, riff_chunk("EXIF", {1, 2}), riff_chunk("ICCP", {3})}), ex,
       {}, false, false, webp({vp8x(0x08), kVp8, riff_chunk("EXIF", ex), riff_chunk("ICCP", {3})})},
      {"remove_xmp clears 0x04", webp({vp8x(0x04), kVp8, riff_chunk("XMP ", pkb)}), {}, {}, false, true,
       webp({vp8x(0x00), kVp8})},
      // Changed: the flags say what the output holds; the Part left 0x08 set here.
      {"EXIF removed, XMP added", webp({vp8x(0x08), kVp8, riff_chunk("EXIF", ex)}), {}, pk, true, false,
       webp({vp8x(0x04), kVp8, riff_chunk("XMP ", pkb)})},
      {"odd EXIF padded", webp({vp8x(0), kVp8}), ex_odd, {}, false, false,
       webp({vp8x(0x08), kVp8, riff_chunk("EXIF", ex_odd)})},
      // Changed: a simple file gains a VP8X chunk (canvas and alpha from its image header).
      {"VP8L gains VP8X", webp({vp8l(true)}), {}, pk, false, false,
       webp({riff_chunk("VP8X", {0x14, 0, 0, 0, 122, 0, 0, 76, 0, 0}), vp8l(true), riff_chunk("XMP ", pkb)})},
      {"VP8 gains VP8X", webp({kVp8}), ex, {}, false, false,
       webp({riff_chunk("VP8X", {0x08, 0, 0, 0, 0x2B, 0x01, 0, 0xC7, 0, 0}), kVp8, riff_chunk("EXIF", ex)})},
      {"nothing to write: simple file unchanged", webp({vp8l(false)}), {}, {}, true, true, webp({vp8l(false)})},
      // Changed: fewer than 8 trailing bytes are kept at the end.
      {"12 to 19 bytes", webp({}, bytes("abc")), ex, {}, false, false,
       webp({riff_chunk("EXIF", ex)}, bytes("abc"))},
  };
  // "12 to 19 bytes" is a 15-byte file with no chunks. Its 3 trailing bytes cannot hold a chunk
  // header and stay after the new EXIF chunk.
  for (const auto& c : cases) {
    auto r = w::webp_writer::write_webp(c.in, c.exif, c.xmp, c.rm_exif, c.rm_xmp);
    ASSERT_TRUE(r) << c.what << ": " << r.error().debug_string();
    EXPECT_EQ(*r, c.out) << c.what;
  }
}

TEST(WebpWriter, DamageIsRefused) {
  const Bytes ex{'M', 'M', 0, 42, 0, 0, 0, 8};
  // A VP8 chunk declaring 1000 bytes with only 2 present is refused, not copied.
  auto past_end = w::webp_writer::write_webp(webp({vp8x(0), cat({bytes("VP8 "), le32(1000), Bytes{1, 2}})}), ex, {},
                                             false, false);
  ASSERT_FALSE(past_end);
  EXPECT_EQ(past_end.error().kind, Error::Kind::InvalidData);
  // Adding EXIF to a simple file needs the canvas from the frame header, so a VP8 body that does
  // not parse as a frame header is refused.
  auto bad_frame = w::webp_writer::write_webp(webp({riff_chunk("VP8 ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}), ex, {},
                                              false, false);
  ASSERT_FALSE(bad_frame);
  EXPECT_EQ(bad_frame.error().kind, Error::Kind::InvalidData);
  EXPECT_EQ(w::webp_writer::write_webp(bytes("RIFF\0\0\0\0WEBX"), ex, {}, false, false).error().text, "not a WebP file");
}

// ---------------------------------------------------------------- GIF

Bytes gif(std::uint8_t packed, std::initializer_list<Bytes> blocks, std::string_view version = "GIF89a") {
  Bytes b = cat({bytes(version), Bytes{1, 0, 1, 0, packed, 0, 0}});
  // The header is 13 bytes. Bit 0x80 of packed adds a global color table of 3 * 2^((packed & 7) +
  // 1) bytes, filled with 0x77. For example, 0x80 gives 6 bytes, so the first block starts at 19,
  // and 0x82 gives 24.
  b.resize(13 + ((packed & 0x80) ? 3u << ((packed & 7) + 1) : 0u), 0x77);
  for (const auto& x : blocks) b.insert(b.end(), x.begin(), x.end());
  return b;
}
// This is one data sub-block, so it only serves texts of up to 255 bytes.
Bytes comment_ext(std::string_view s) { return cat({Bytes{0x21, 0xFE, std::uint8_t(s.size())}, bytes(s), Bytes{0}}); }
// An image whose LZW data holds 21 FE.
const Bytes kImage{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 3, 0x21, 0xFE, 0x01, 0};
const Bytes kTrailer{0x3B};

// The new comment is placed right after the header and color table, and every existing comment
// extension is dropped. Other extensions, image blocks, the version string and bytes after the
// trailer keep their order.
TEST(GifWriter, OneCommentFirstAndBlocksKept) {
  // The text is split into sub-blocks of at most 255 bytes, followed by a zero terminator; 300
  // becomes 255 + 45.
  auto sub_blocks = [](std::size_t n) {
    Bytes out{0x21, 0xFE};
    for (std::size_t left = n; left > 0;) {
      const std::size_t k = std::min<std::size_t>(255, left);
      out.push_back(std::uint8_t(k));
      out.insert(out.end(), k, 'c');
      left -= k;
    }
    out.push_back(0);
    return out;
  };
  const Bytes gce{0x21, 0xF9, 4, 0, 0, 0, 0, 0};
  struct Case {
    const char* what;
    Bytes in;
    std::optional<std::string> comment;
    Bytes out;
  };
  const Case cases[] = {
      {"two entries: comment at offset 19", gif(0x80, {kImage, kTrailer}), "hi",
       gif(0x80, {comment_ext("hi"), kImage, kTrailer})},
      {"two comments removed, GIF87a kept",
       gif(0, {comment_ext("a"), gce, kImage, comment_ext("b"), kTrailer}, "GIF87a"), "new",
       gif(0, {comment_ext("new"), gce, kImage, kTrailer}, "GIF87a")},
      {"300 bytes: 255 + 45", gif(0, {kTrailer}), std::string(300, 'c'), gif(0, {sub_blocks(300), kTrailer})},
      {"255 bytes: one sub-block", gif(0, {kTrailer}), std::string(255, 'c'), gif(0, {sub_blocks(255), kTrailer})},
      {"empty comment", gif(0, {kImage, kTrailer, bytes("after")}), "", gif(0, {Bytes{0x21, 0xFE, 0}, kImage, kTrailer, bytes("after")})},
      {"no comment: same bytes", gif(0, {comment_ext("keep"), kTrailer}), std::nullopt, gif(0, {comment_ext("keep"), kTrailer})},
      {"comment cut off by the end is copied", gif(0, {kImage, Bytes{0x21, 0xFE, 9, 'x'}}), "n",
       gif(0, {comment_ext("n"), kImage, Bytes{0x21, 0xFE, 9, 'x'}})},
  };
  for (const auto& c : cases) {
    auto r = w::gif_writer::write_gif(c.in, c.comment);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(*r, c.out) << c.what;
  }
  EXPECT_EQ(mwtest::print_of(read_back(cases[0].out, "x.gif"), "Comment"), "hi");
}

TEST(GifWriter, Refusals) {
  // Packed 0x82 asks for a 24-byte table, and dropping one byte leaves it short.
  Bytes cut = gif(0x82, {});
  cut.pop_back();
  auto short_table = w::gif_writer::write_gif(cut, "c");
  ASSERT_FALSE(short_table);
  EXPECT_EQ(short_table.error().kind, Error::Kind::InvalidData);
  EXPECT_EQ(w::gif_writer::write_gif(bytes("GIF87"), "c").error().text, "not a GIF file");
}

}  // namespace
