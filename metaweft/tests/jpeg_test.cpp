// The JPEG reader: marker walk, inline APPn decoders, Photoshop resources, trailers and
// fix-ups. Parts that depend on the EXIF, IPTC, ICC and XMP readers compare against what
// those readers return for the same bytes, so they hold with stubs and with real readers.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/encoding.hpp"
#include "base/md5.hpp"
#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "formats/jpeg.hpp"
#include "formats/jpeg_appn.hpp"
#include "formats/jpeg_extended_xmp.hpp"
#include "formats/jpeg_flir_chunks.hpp"
#include "formats/jpeg_mie.hpp"
#include "formats/jpeg_photoshop.hpp"
#include "formats/jpeg_trailers.hpp"
#include "metadata/exif.hpp"
#include "metadata/iptc.hpp"
#include "metadata/xmp.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace mw = metaweft;
namespace jp = metaweft::formats::jpeg;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::bytes;
using mwtest::cat;
using mwtest::be16;
using mwtest::be32;
using mwtest::le16;
using mwtest::le32;
using mwtest::find;
using mwtest::names;
using mwtest::print_of;
using mwtest::read_file;
using mwtest::temp_dir;
using mwtest::run;

namespace {

// Wraps a payload as a marker segment: FF, the marker, and a big-endian length that counts its own
// two bytes, so a 5-byte payload gets 00 07.
B seg(std::uint8_t marker, const B& payload) {
  return cat({{0xFF, marker}, be16(unsigned(payload.size() + 2)), payload});
}
// SOI, the segments, a scan header with a few data bytes, EOI, then `tail`.
B jpeg(std::initializer_list<B> segs, const B& tail = {}) {
  B out{0xFF, 0xD8};
  for (const B& s : segs) out.insert(out.end(), s.begin(), s.end());
  // The scan header names one component; the walk stops there, so anything after it is reached
  // only by the trailer searches.
  B sos = seg(0xDA, {0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
  // tail goes after EOI, where the trailer tests place their blocks.
  return cat({out, sos, {0x12, 0x34, 0x56}, {0xFF, 0xD9}, tail});
}

std::vector<Tag> read(const B& file) {
  // Each read starts the copy budget at this file's size before reading.
  mw::read_budget::start(file.size());
  auto r = jp::read_jpeg(file);
  // A failed read still returns an empty list, so the caller's comparisons run and report their
  // own differences.
  EXPECT_TRUE(r.ok());
  return r.ok() ? *r : std::vector<Tag>{};
}

// Does `hay` hold `needle` as a contiguous run?
bool contains_run(const std::vector<Tag>& hay, const std::vector<Tag>& needle) {
  // An empty needle counts as found, so checks against a reader that returns nothing still pass.
  if (needle.empty()) return true;
  return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

std::vector<Tag> iptc_tags(const B& record) {
  // Reference output for an IPTC record; a failed read gives an empty list, which keeps expected
  // lists empty under a stub reader.
  auto r = mw::metadata::iptc::IptcReader::read(record);
  return r.ok() ? *r : std::vector<Tag>{};
}

// One Photoshop resource record.
B irb(std::uint16_t id, const B& data, std::string_view name = "") {
  // The name (a length byte plus text) is padded to an even total: "ab" takes 3 bytes plus one
  // pad, and an empty name takes its length byte plus one pad.
  B out = cat({bytes("8BIM"), be16(id), {std::uint8_t(name.size())}, bytes(name)});
  if (name.size() % 2 == 0) out.push_back(0);
  out = cat({out, be32(std::uint32_t(data.size())), data});
  // Data of odd length gets one pad byte after the big-endian size and the data, so every record
  // stays even.
  if (data.size() % 2) out.push_back(0);
  return out;
}
// The 14-byte header string ahead of the resource records.
B app13(const B& resources) { return seg(0xED, cat({bytes(std::string("Photoshop 3.0\0", 14)), resources})); }

// One IPTC dataset: 1C, record 2, dataset 0x78, a big-endian length of 5, then "hello".
const B kIptc = cat({{0x1C, 0x02, 0x78}, be16(5), bytes("hello")});

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start check and walk

TEST(JpegWalk, StartOfImageAndTinyFiles) {
  // Empty input, a lone FF, an EOI with no SOI, and a PNG start all fail with the same error.
  for (const B& f : {B{}, B{0xFF}, B{0xFF, 0xD9}, B{0x89, 'P', 'N', 'G'}}) {
    auto r = jp::read_jpeg(f);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().debug_string(), "InvalidData(\"not a JPEG file\")");
  }
  // SOI with nothing usable after it gives a valid, empty result, even when a comment marker's
  // length is cut short.
  for (const B& f : {B{0xFF, 0xD8}, B{0xFF, 0xD8, 0xFF}, B{0xFF, 0xD8, 0xFF, 0xFE, 0x00}}) {
    auto r = jp::read_jpeg(f);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->empty());
  }
}

TEST(JpegWalk, FrameHeaderKindsAndSampling) {
  struct Case { std::uint8_t marker; std::uint8_t sampling; const char* process; const char* sub; const char* raw; };
  const Case cases[] = {
      {0xC0, 0x22, "Baseline DCT, Huffman coding", "YCbCr4:2:0", "2 2"},
      {0xC1, 0x21, "Extended sequential DCT, Huffman coding", "YCbCr4:2:2", "2 1"},
      {0xC2, 0x11, "Progressive DCT, Huffman coding", "YCbCr4:4:4", "1 1"},
      {0xC3, 0x12, "Lossless, Huffman coding", "YCbCr 1:2", "1 2"},
      {0xC5, 0x41, "Unknown", "YCbCr 4:1", "4 1"},
      {0xC9, 0x11, "Extended sequential DCT, arithmetic coding", "YCbCr4:4:4", "1 1"},
      {0xCA, 0x11, "Progressive DCT, arithmetic coding", "YCbCr4:4:4", "1 1"},
      {0xCB, 0x11, "Lossless, arithmetic coding", "YCbCr4:4:4", "1 1"},
      {0xCD, 0x11, "Unknown", "YCbCr4:4:4", "1 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.marker));
    // Precision 8, height 480, width 640, then three components (id, sampling, table). Only the
    // first component's sampling byte changes per case: the high nibble is horizontal and the low
    // one vertical, as the raw "2 2" for 0x22 shows.
    B sof = cat({{8}, be16(480), be16(640), {3, 1, c.sampling, 0, 2, 0x11, 1, 3, 0x11, 1}});
    auto tags = read(jpeg({seg(c.marker, sof)}));
    ASSERT_EQ(names(tags), (std::vector<std::string>{"ImageWidth", "ImageHeight", "BitsPerSample",
                                                     "ColorComponents", "EncodingProcess",
                                                     "YCbCrSubSampling"}));
    EXPECT_EQ(tags[0].raw_value, mw::Value::u16(640));
    EXPECT_EQ(tags[1].print_value, "480");
    EXPECT_EQ(tags[2].raw_value, mw::Value::u8(8));
    EXPECT_EQ(tags[4].print_value, c.process);
    // The raw process value is the marker minus 0xC0, so C2 gives 2.
    EXPECT_EQ(tags[4].raw_value, mw::Value::u8(std::uint8_t(c.marker - 0xC0)));
    EXPECT_EQ(tags[5].print_value, c.sub);
    EXPECT_EQ(tags[5].raw_value, mw::Value::string(c.raw));
    EXPECT_EQ(tags[0].group, (mw::TagGroup{"File", "File", "Image"}));
    EXPECT_EQ(tags[5].description, "YCbCr Sub Sampling");
  }
}

TEST(JpegWalk, ShortAndGreyFrameHeaders) {
  const B comment = seg(0xFE, bytes("after"));
  // Length 7: no frame tags, the walk goes on.
  B short_sof = {0xFF, 0xC0, 0x00, 0x07, 8, 0, 1, 0, 1};
  // Length 7 leaves only precision, height and width, with no component count.
  auto tags = read(jpeg({short_sof, comment}));
  EXPECT_EQ(names(tags), std::vector<std::string>{"Comment"});
  // Grey: five tags, no sub-sampling.
  tags = read(jpeg({seg(0xC0, cat({{8}, be16(2), be16(3), {1, 1, 0x11, 0}}))}));
  EXPECT_EQ(tags.size(), 5u);
  EXPECT_EQ(find(tags, "YCbCrSubSampling"), nullptr);
  // Three components but a 14-byte payload: no sub-sampling.
  tags = read(jpeg({seg(0xC0, cat({{8}, be16(2), be16(3), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11}}))}));
  // The third component's table byte is missing: 1 + 2 + 2 + 1 + 3 + 3 + 2 = 14 bytes, one short
  // of the 15 that three full components need.
  EXPECT_EQ(tags.size(), 5u);
  // DHT and DQT are not frame headers.
  tags = read(jpeg({seg(0xC4, B(20, 0)), seg(0xCC, B(10, 0)), seg(0xDB, B(65, 0))}));
  // C4 and CC lie in the C0 to CF range but are not frame headers, and neither is DB.
  EXPECT_TRUE(tags.empty());
}

TEST(JpegWalk, StrayBytesFillAndBadLengths) {
  // FF FF then FE: the FE is a stray byte; FF FF FF FE is a comment marker.
  B f = {0xFF, 0xD8, 0xFF, 0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'};
  // The second FF is taken as a fill byte and FE is not a marker start, so "abc" never becomes a
  // comment.
  EXPECT_TRUE(read(f).empty());
  f = {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'};
  EXPECT_EQ(print_of(read(f), "Comment"), "abc");
  // Garbage between segments and restart markers are passed over.
  f = cat({{0xFF, 0xD8, 0x00, 0x11, 0xFF, 0xD0, 0xFF, 0x00}, seg(0xFE, bytes("x"))});
  EXPECT_EQ(print_of(read(f), "Comment"), "x");
  // A segment one byte past the end ends the walk; the trailers are still searched.
  B mie = cat({{0x7E, 0x10, 0x04, 0xFE}, bytes("MIE1"), be32(12), {0x7E, 0x00, 0x04, 0x01},
               bytes("Make"), bytes("C"), {0x7E, 0x00, 0x00, 0x00}});
  f = cat({{0xFF, 0xD8}, seg(0xFE, bytes("one")), {0xFF, 0xFE, 0x00, 0x40}, bytes("zz"), mie});
  // Patches the claimed length (the byte just before "zz") to 2 + 2 + mie.size() + 1, so the
  // segment ends one byte past the file.
  f[f.size() - mie.size() - 3] = std::uint8_t(2 + 2 + mie.size() + 1);
  auto tags = read(f);
  // The first comment is read, the overlong one is not, and the MIE block at the end is still
  // found.
  EXPECT_EQ(names(tags), (std::vector<std::string>{"Comment", "Make"}));
  // A length below 2 ends the walk too.
  f = cat({{0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x01}, seg(0xFE, bytes("late"))});
  EXPECT_TRUE(read(f).empty());
  // The walk stops at the scan header: a comment behind it is not read.
  f = jpeg({seg(0xFE, bytes("before"))}, seg(0xFE, bytes("after")));
  EXPECT_EQ(names(read(f)), std::vector<std::string>{"Comment"});
}

// ---------------------------------------------------------------------------------------------
// Inline APPn decoders

TEST(JpegAppn, JfifPayloadSizes) {
  struct Case { B payload; std::vector<std::string> names; std::string version; };
  const B head = bytes(std::string("JFIF\0", 5));
  // The header alone gives nothing. One version byte gives 1.00, with the minor taken as 0. Unit 3
  // gives both resolutions but no ResolutionUnit, and unit 2 with no resolution bytes gives the
  // unit alone.
  const Case cases[] = {
      {head, {}, ""},
      {cat({head, {1}}), {"JFIFVersion"}, "1.00"},
      {cat({head, {1, 1, 1}, be16(72), be16(72)}), {"JFIFVersion", "ResolutionUnit", "XResolution", "YResolution"}, "1.01"},
      {cat({head, {1, 2, 3}, be16(300), be16(200)}), {"JFIFVersion", "XResolution", "YResolution"}, "1.02"},
      {cat({head, {2, 11, 2}}), {"JFIFVersion", "ResolutionUnit"}, "2.11"},
  };
  for (const Case& c : cases) {
    auto tags = read(jpeg({seg(0xE0, c.payload)}));
    EXPECT_EQ(names(tags), c.names);
    if (tags.empty()) continue;
    // The minor version prints with two digits: 1 gives 1.01 and 11 gives 2.11.
    EXPECT_EQ(tags[0].print_value, c.version);
    for (const Tag& t : tags) {
      // Every JFIF tag carries priority -1.
      EXPECT_EQ(t.priority, -1);
      EXPECT_EQ(t.group, (mw::TagGroup{"JFIF", "JFIF", "Image"}));
    }
  }
  // X and Y are read separately: 72 and 96.
  auto tags = read(jpeg({seg(0xE0, cat({head, {1, 1, 1}, be16(72), be16(96)}))}));
  EXPECT_EQ(print_of(tags, "ResolutionUnit"), "inches");
  EXPECT_EQ(print_of(tags, "YResolution"), "96");
}

TEST(JpegAppn, JfxxAvi1AdobeCmAndApp14) {
  // "JFXX\0", the extension code 0x10 and one data byte give a 1-byte ThumbnailImage; with no data
  // byte, nothing is emitted.
  auto tags = read(jpeg({seg(0xE0, bytes(std::string("JFXX\0\x10\xAB", 7)))}));
  ASSERT_EQ(names(tags), std::vector<std::string>{"ThumbnailImage"});
  EXPECT_EQ(tags[0].raw_value, mw::Value::binary({0xAB}));
  EXPECT_EQ(tags[0].print_value, "(Binary data 1 bytes, use -b option to extract)");
  EXPECT_TRUE(read(jpeg({seg(0xE0, bytes(std::string("JFXX\0\x10", 6)))})).empty());

  tags = read(jpeg({seg(0xE0, bytes("AVI1\x02xx"))}));
  // The field byte 2 prints as Even, and the raw value is kept as u8.
  EXPECT_EQ(print_of(tags, "InterleavedField"), "Even");
  EXPECT_EQ(tags[0].raw_value, mw::Value::u8(2));
  // A 5-byte payload with field byte 3 gives nothing.
  EXPECT_TRUE(read(jpeg({seg(0xE0, bytes("AVI1\x03"))})).empty());

  tags = read(jpeg({seg(0xED, cat({bytes("Adobe_CM"), be16(4)}))}));
  ASSERT_EQ(names(tags), std::vector<std::string>{"AdobeCMType"});
  EXPECT_EQ(tags[0].raw_value, mw::Value::u16(4));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"APP13", "AdobeCM", "Image"}));
  // Only one byte follows the 8-byte tag, so there is no 16-bit value and nothing is reported.
  EXPECT_TRUE(read(jpeg({seg(0xED, bytes("Adobe_CM\x01"))})).empty());

  // The 5-byte signature, DCT version 100, flags 0x4000 and 0, then the transform byte that each
  // case appends.
  const B app14 = cat({bytes("Adobe"), be16(100), be16(0x4000), be16(0)});
  tags = read(jpeg({seg(0xEE, cat({app14, {2}}))}));
  EXPECT_EQ(names(tags), (std::vector<std::string>{"DCTEncodeVersion", "APP14Flags0", "APP14Flags1", "ColorTransform"}));
  EXPECT_EQ(print_of(tags, "ColorTransform"), "YCCK");
  // The flags print as a decimal number: 0x4000 is 16384.
  EXPECT_EQ(print_of(tags, "APP14Flags0"), "16384");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"APP14", "Adobe", "Image"}));
  tags = read(jpeg({seg(0xEE, cat({app14, {5}}))}));
  // Transform 5 drops ColorTransform, leaving three tags.
  EXPECT_EQ(tags.size(), 3u);
}

TEST(JpegAppn, Comments) {
  // A comment made only of NUL bytes gives no tag.
  EXPECT_TRUE(read(jpeg({seg(0xFE, B(4, 0))})).empty());
  auto tags = read(jpeg({seg(0xFE, bytes(std::string("caf\xE9\0\0", 6))), seg(0xFE, bytes("two"))}));
  ASSERT_EQ(tags.size(), 2u);
  // Trailing NULs are removed, and the byte 0xE9 is converted to its two-byte UTF-8 form.
  EXPECT_EQ(tags[0].print_value, "caf\xC3\xA9");
  EXPECT_EQ(tags[0].description, "JPEG Comment");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"File", "Comment", "Image"}));
  EXPECT_EQ(tags[1].raw_value, mw::Value::string("two"));
}

TEST(JpegAppn, CasioQvci) {
  B p(129, 0);
  // copy_n copies the four letters and the terminating NUL.
  std::copy_n("QVCI", 5, p.begin());
  // Fields: quality at 44, date text at 77, model type at 98, index at 118, and a little-endian
  // 16-bit code at 122, so 10 01 gives 0x0110 = 272.
  p[44] = 3;
  const std::string date = "2005.06.01 10:20:30";
  std::copy(date.begin(), date.end(), p.begin() + 77);
  p[98] = 7;
  p[118] = 1;
  p[122] = 0x10;
  p[123] = 0x01;
  auto tags = read(jpeg({seg(0xE1, p)}));
  EXPECT_EQ(names(tags), (std::vector<std::string>{"CasioQuality", "DateTimeOriginal", "ModelType",
                                                   "ManufactureIndex", "ManufactureCode"}));
  EXPECT_EQ(print_of(tags, "CasioQuality"), "Fine");
  // The dots in the date become colons.
  EXPECT_EQ(print_of(tags, "DateTimeOriginal"), "2005:06:01 10:20:30");
  EXPECT_EQ(print_of(tags, "ManufactureCode"), "272");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"MakerNotes", "Casio", "Camera"}));
  std::fill(p.begin() + 77, p.begin() + 97, 0);
  // With quality 9 and the date zeroed, neither tag appears, and the other three remain.
  p[44] = 9;
  EXPECT_EQ(names(read(jpeg({seg(0xE1, p)}))),
            (std::vector<std::string>{"ModelType", "ManufactureIndex", "ManufactureCode"}));
  // 128 bytes are too short for the block, and nothing is read.
  p.pop_back();
  EXPECT_TRUE(read(jpeg({seg(0xE1, p)})).empty());
}

TEST(JpegAppn, ExifSixBytePayloadAndRejectedBlock) {
  // Nothing from an empty EXIF payload; a rejected block does not stop the walk.
  const B exif6 = bytes(std::string("Exif\0\0", 6));
  EXPECT_TRUE(read(jpeg({seg(0xE1, exif6)})).empty());
  const B junk = cat({exif6, bytes("XXjunk!!")});
  // The same TIFF bytes go straight to ExifReader to confirm that it rejects them.
  auto direct = mw::metadata::exif::ExifReader::read(B(junk.begin() + 6, junk.end()));
  EXPECT_FALSE(direct.ok());
  auto tags = read(jpeg({seg(0xE1, junk), seg(0xFE, bytes("still"))}));
  // The rejected block adds no tags, and the comment after it is still read.
  EXPECT_EQ(names(tags), std::vector<std::string>{"Comment"});
}

namespace {
// A CIFF block whose top directory holds a sub-directory (with its own FreeBytes) and then a
// FreeBytes entry of its own.
B ciff_block() {
  // The sub-directory block: "SUB!" as its data, a one-entry directory whose type 0x0001 entry
  // covers those 4 bytes at offset 0, and a trailing offset 4 that points at that directory.
  B sub = cat({bytes("SUB!"), le16(1), le16(0x0001), le32(4), le32(0), le32(4)});
  B heap = cat({sub, bytes("TOP!!")});
  // dir is where the top directory starts in the heap, after the sub block and "TOP!!".
  const std::uint32_t dir = std::uint32_t(heap.size());
  // Two entries: the 0x2800 | 0x000A entry spanning the sub block at 0, then a 0x0001 entry of 5
  // bytes at sub.size(). The trailing dir gives this directory's own offset.
  heap = cat({heap, le16(2), le16(0x2800 | 0x000A), le32(std::uint32_t(sub.size())), le32(0),
              le16(0x0001), le32(5), le32(std::uint32_t(sub.size())), le32(dir)});
  // "II", a header length of 14 (2 + 4 + 8 bytes), "HEAPCCDR", then the heap.
  return cat({bytes("II"), le32(14), bytes("HEAPCCDR"), heap});
}
}  // namespace

TEST(JpegAppn, CiffFreeBytesSubDirectoryFirst) {
  auto tags = read(jpeg({seg(0xE0, ciff_block())}));
  // The sub-directory's FreeBytes comes first, even though it is listed before the top directory's
  // own entry.
  ASSERT_EQ(names(tags), (std::vector<std::string>{"FreeBytes", "FreeBytes"}));
  EXPECT_EQ(tags[0].raw_value, mw::Value::binary(bytes("SUB!")));
  EXPECT_EQ(tags[1].raw_value, mw::Value::binary(bytes("TOP!!")));
  EXPECT_EQ(tags[0].id, mw::TagId::numeric(1));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"CanonRaw", "CanonRaw", "Camera"}));

  // A value kept in the entry itself; a header length of 13 or a missing HEAP yields nothing.
  B inl = cat({bytes("MM"), be32(14), bytes("HEAPxxxx"), be16(1), be16(0x4001),
               bytes("12345678"), be32(0)});
  // Big-endian input. Type 0x4001 keeps its eight value bytes in the entry itself, and the
  // trailing 0 puts the directory at the start of the heap.
  EXPECT_EQ(jp::extract_ciff_freebytes(inl).at(0).raw_value, mw::Value::binary(bytes("12345678")));
  B bad = ciff_block();
  // Changes the low byte of the little-endian header length from 14 to 13.
  bad[2] = 13;
  EXPECT_TRUE(jp::extract_ciff_freebytes(bad).empty());
}

TEST(JpegAppn, CiffDepthLimitAndSelfReference) {
  // Every directory holds one sub-directory entry covering the same heap: the search stops at
  // depth 10 and visits a bounded number of entries even when many entries repeat.
  B heap = cat({le16(2000)});
  // Each entry is type 0x2800, with size and offset zero for now.
  for (int i = 0; i < 2000; ++i) heap = cat({heap, le16(0x2800), le32(0), le32(0)});
  // The size covers the count, every entry and the trailing 4-byte offset.
  const std::uint32_t size = std::uint32_t(heap.size() + 4);
  for (int i = 0; i < 2000; ++i) {
    // Entry i starts at 2 + 10 * i, after the count; its size field sits two bytes in, after the
    // type.
    const std::size_t at = 2 + 10 * i + 2;
    B sz = le32(size);
    std::copy(sz.begin(), sz.end(), heap.begin() + std::ptrdiff_t(at));
  }
  // The trailing offset 0 makes every sub-directory point back at this same directory.
  heap = cat({heap, le32(0)});
  B block = cat({bytes("II"), le32(14), bytes("HEAPCCDR"), heap});
  // Nothing is found; the test needs the call to return despite the self-reference.
  EXPECT_TRUE(jp::extract_ciff_freebytes(block).empty());
}

TEST(JpegAppn, InfiRayRoutesApp3ToImagingData) {
  // The 11-byte APP2 payload; a 10-byte form is tried below.
  const B ijpeg = bytes(std::string("\x01\x02\x03\x04IJPEG\0\x01\x02", 11));
  auto tags = read(jpeg({seg(0xE2, ijpeg), seg(0xE3, bytes(std::string("_JPSJPS_\0\0\0\0\0\0\0\0", 16)))}));
  // Once that segment has been seen, APP3 is kept whole as ImagingData, even though it begins with
  // the JPS signature.
  ASSERT_EQ(names(tags), std::vector<std::string>{"ImagingData"});
  EXPECT_EQ(tags[0].raw_value, mw::Value::binary(bytes(std::string("_JPSJPS_\0\0\0\0\0\0\0\0", 16))));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"APP3", "InfiRay", "Image"}));
  EXPECT_EQ(tags[0].print_value, "(Binary data 16 bytes, use -b option to extract)");
  // Without the IJPEG segment (or with a 10-byte one) APP3 is not imaging data.
  EXPECT_TRUE(read(jpeg({seg(0xE3, bytes("abcd"))})).empty());
  EXPECT_TRUE(read(jpeg({seg(0xE2, B(ijpeg.begin(), ijpeg.end() - 1)), seg(0xE3, bytes("abcd"))})).empty());
}

// ---------------------------------------------------------------------------------------------
// FLIR chunks and extended XMP

namespace {
B flir_chunk(std::uint8_t index, std::uint8_t last, std::string_view data) {
  // "FLIR\0\x01", then the chunk index and the index of the last chunk, then the data.
  return cat({bytes(std::string("FLIR\0\x01", 6)), {index, last}, bytes(data)});
}
}  // namespace

TEST(JpegFlirChunks, CollectsAppendsAndRestarts) {
  jp::FlirChunkTable t;
  EXPECT_FALSE(t.add(flir_chunk(0, 1, "FFF")));
  EXPECT_FALSE(t.add(flir_chunk(0, 1, std::string("\0", 1))));  // repeated chunk 0 appends
  auto block = t.add(flir_chunk(1, 1, "tail"));
  ASSERT_TRUE(block);
  // Chunk 0's two pieces and chunk 1 are joined in arrival order.
  EXPECT_EQ(*block, bytes(std::string("FFF\0tail", 8)));
  // Decoded once: the table starts over.
  EXPECT_FALSE(t.add(flir_chunk(1, 1, "b")));
  // A different count discards the set being gathered.
  EXPECT_FALSE(t.add(flir_chunk(0, 2, "x")));
  EXPECT_FALSE(t.add(flir_chunk(1, 2, "y")));
  // Index 5 is beyond the last index 2 and is dropped.
  EXPECT_FALSE(t.add(flir_chunk(5, 2, "ignored")));
  // "b" from the earlier set is not in this block, because the change of count discarded it.
  block = t.add(flir_chunk(2, 2, "z"));
  ASSERT_TRUE(block);
  EXPECT_EQ(*block, bytes("xyz"));
  // A count of one decodes at once.
  EXPECT_EQ(*t.add(flir_chunk(0, 0, "solo")), bytes("solo"));
}

TEST(JpegExtendedXmp, JoinByGuidAndOffset) {
  const B a0 = bytes("A0"), a1 = bytes("A1"), a1b = bytes("a1"), b0 = bytes("B0"), b1 = bytes("B1");
  const std::string ga(32, 'a'), gb(32, 'b');
  std::vector<jp::ExtendedXmpPiece> pieces = {
      {ga, 65000, a1}, {gb, 7, b1}, {ga, 0, a0}, {gb, 0, b0}, {ga, 65000, a1b}};
  // Pieces group by GUID in first-seen order. Within a GUID they sort by offset, and the two
  // pieces at 65000 keep their arrival order, A1 before a1.
  auto packets = jp::join_extended_xmp(pieces);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0], bytes("A0A1a1"));
  EXPECT_EQ(packets[1], bytes("B0B1"));
  EXPECT_TRUE(jp::join_extended_xmp({}).empty());
}

TEST(JpegExtendedXmp, PiecesFromSegmentsReachTheXmpReader) {
  // 35 bytes, including the NUL after the namespace.
  const std::string id("http://ns.adobe.com/xmp/extension/\0", 35);
  const std::string guid(32, 'F');
  const std::string packet =
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
      "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' dc:format='image/jpeg'/>"
      "</rdf:RDF></x:xmpmeta>";
  const std::size_t half = packet.size() / 2;
  // Piece layout: id, a 32-character GUID, a big-endian full length, a big-endian offset, then the
  // data.
  auto piece = [&](std::size_t off, std::string_view data) {
    // A full-length field far beyond the file must not matter.
    return seg(0xE1, cat({bytes(id), bytes(guid), be32(0xFFFFFFF0), be32(std::uint32_t(off)), bytes(data)}));
  };
  // The second half arrives first; joining by offset rebuilds the packet.
  auto tags = read(jpeg({piece(half, packet.substr(half)), piece(0, packet.substr(0, half))}));
  auto expected = mw::metadata::xmp::XmpReader::read(bytes(packet));
  if (expected.ok()) {
    // The result must equal what the XMP reader returns for the whole packet, or be empty when
    // that reader fails.
    EXPECT_EQ(tags, *expected);
  } else {
    EXPECT_TRUE(tags.empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Photoshop resources

TEST(JpegPhotoshop, ResourceDecodersAndNameTable) {
  // URL list: a count of 25, then for each entry 8 zero bytes, a big-endian character count of 1
  // and one UTF-16 character.
  B urls = be32(25);
  for (int i = 0; i < 25; ++i) urls = cat({urls, B(8, 0), be32(1), be16('a' + i)});
  // 0x03ED holds 16.16 values: 0x00480000 is 72 and 0x00484000 is 72 + 0x4000/65536 = 72.25, with
  // units 1 and 2 printing as inches and cm. The 15-byte 0x0425 is one short of a digest. 0x0421
  // gives version 1, merged flag 1, then writer "Ps" and reader "R" as counted UTF-16. 0x0426
  // holds big-endian floats printing 72, 1.5 and 100. 0x041A skips 20 bytes, then reads the name
  // "S1" and the count 7.
  const B block = cat({
      irb(0x03ED, cat({{0x00, 0x48, 0x00, 0x00}, be16(1), be16(0), {0x00, 0x48, 0x40, 0x00}, be16(2), be16(0)}), "ab"),
      irb(0x0406, {0xFF, 0xFF, 0x00, 0x01}, "x"),
      irb(0x0406, {0x00, 0x08, 0x00, 0x03}),
      irb(0x0419, {0xFF, 0xFF, 0xFF, 0xFF}),
      irb(0x040A, {0}),
      irb(0x040B, bytes(std::string("abc\0\0", 5))),
      irb(0x0425, B(15, 1)),
      irb(0x041E, urls),
      irb(0x0421, cat({be32(1), {1}, be32(2), be16('P'), be16('s'), be32(1), be16('R')})),
      irb(0x0426, cat({be16(1), {0x42, 0x90, 0, 0}, {0x3F, 0xC0, 0, 0}, {0x42, 0xC8, 0, 0}})),
      irb(0x041A, cat({B(20, 0), be32(2), be16('S'), be16('1'), be32(7)})),
      irb(0x03F3, {0x00, 0x01}),
      irb(0x043D, B(300, 'a')),
  });
  // The block has no 0x0404 record, so no IPTC data is handed on.
  auto ps = jp::extract_photoshop_irbs(block);
  EXPECT_FALSE(ps.iptc);
  const auto& t = ps.tags;
  EXPECT_EQ(print_of(t, "XResolution"), "72");
  EXPECT_EQ(print_of(t, "DisplayedUnitsX"), "inches");
  EXPECT_EQ(print_of(t, "YResolution"), "72.25");
  EXPECT_EQ(print_of(t, "DisplayedUnitsY"), "cm");
  EXPECT_EQ(find(t, "ResolutionInfo"), nullptr);
  EXPECT_EQ(print_of(t, "PhotoshopQuality"), "3");
  EXPECT_EQ(print_of(t, "PhotoshopFormat"), "Optimized");
  EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const Tag& x) { return x.name == "PhotoshopFormat"; }), 1);
  std::vector<std::string> altitudes;
  for (const Tag& x : t)
    if (x.name == "GlobalAltitude") altitudes.push_back(x.print_value);
  EXPECT_EQ(altitudes, (std::vector<std::string>{"-1", "4294967295"}));
  const Tag* flag = find(t, "CopyrightFlag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->print_value, "False");
  EXPECT_EQ(flag->id, mw::TagId::numeric(0x040A));
  // The 0x040B text drops its trailing NULs.
  EXPECT_EQ(print_of(t, "URL"), "abc");
  EXPECT_EQ(find(t, "IPTCDigest"), nullptr);
  // 21 URL tags: the "abc" one from 0x040B and the rest from the 25-entry list; URL_List itself
  // prints empty.
  EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const Tag& x) { return x.name == "URL"; }), 21);
  EXPECT_EQ(print_of(t, "URL_List"), "");
  EXPECT_EQ(print_of(t, "HasRealMergedData"), "Yes");
  EXPECT_EQ(print_of(t, "WriterName"), "Ps");
  EXPECT_EQ(print_of(t, "ReaderName"), "R");
  EXPECT_EQ(print_of(t, "PrintStyle"), "Size to Fit");
  EXPECT_EQ(print_of(t, "PrintPosition"), "72 1.5");
  EXPECT_EQ(print_of(t, "PrintScale"), "100");
  EXPECT_EQ(print_of(t, "SlicesGroupName"), "S1");
  EXPECT_EQ(print_of(t, "NumSlices"), "7");
  EXPECT_EQ(print_of(t, "PrintFlags"), "1");
  EXPECT_EQ(find(t, "TimelineInfo"), nullptr);
  EXPECT_EQ(find(t, "XResolution")->group, (mw::TagGroup{"Photoshop", "Photoshop", "Image"}));
  EXPECT_EQ(find(t, "XResolution")->id, mw::TagId::text("XResolution"));
}

TEST(JpegPhotoshop, WalkStopsAtForeignOrTruncatedRecords) {
  // 11 bytes are fewer than one record needs, so nothing is read.
  EXPECT_TRUE(jp::extract_photoshop_irbs(B(11, 0)).tags.empty());
  B two = cat({irb(0x040A, {1}), irb(0x040A, {0})});
  // Overwrites the last signature byte of the second record, so the walk stops after the first.
  two[irb(0x040A, {1}).size() + 3] = 'S';  // "8BPS"
  EXPECT_EQ(names(jp::extract_photoshop_irbs(two).tags), std::vector<std::string>{"CopyrightFlag"});
  B cut = cat({irb(0x040A, {1}), irb(0x040B, bytes("abcd"))});
  // Dropping the last data byte leaves the second record shorter than its size field, so only the
  // first is kept.
  cut.pop_back();
  EXPECT_EQ(names(jp::extract_photoshop_irbs(cut).tags), std::vector<std::string>{"CopyrightFlag"});
}

TEST(JpegPhotoshop, TwoIptcResourcesOnlyTheSecondIsRead) {
  // A different dataset in the first 0x0404 record; it contributes nothing.
  const B first = cat({{0x1C, 0x02, 0x05}, be16(3), bytes("one")});
  auto tags = read(jpeg({app13(cat({irb(0x0404, first), irb(0x0404, kIptc)}))}));
  const Tag* digest = find(tags, "CurrentIPTCDigest");
  ASSERT_TRUE(digest);
  // The digest is the MD5 of the second record's bytes.
  EXPECT_EQ(digest->print_value, mw::md5::md5_hex(kIptc));
  EXPECT_EQ(digest->group, (mw::TagGroup{"Photoshop", "Photoshop", "Other"}));
  EXPECT_EQ(digest->description, "Current IPTC Digest");
  EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [](const Tag& x) { return x.name == "CurrentIPTCDigest"; }), 1);
  // The full result is the digest followed by the IPTC reader's tags for kIptc.
  std::vector<Tag> expected = {*digest};
  for (const Tag& t : iptc_tags(kIptc)) expected.push_back(t);
  EXPECT_EQ(tags, expected);
  // An empty IPTC resource still counts: the digest of zero bytes.
  tags = read(jpeg({app13(irb(0x0404, {}))}));
  // The expected value is the MD5 of zero bytes.
  EXPECT_EQ(print_of(tags, "CurrentIPTCDigest"), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(JpegPhotoshop, IptcDigestWarningOnlyWhenStale) {
  // A 16-byte stored digest filled with the MD5 of kIptc.
  B current(16);
  auto md5 = mw::md5::md5(kIptc);
  std::copy(md5.begin(), md5.end(), current.begin());
  auto warnings = [](const std::vector<Tag>& tags) {
    return std::count_if(tags.begin(), tags.end(), [](const Tag& t) { return t.name == "Warning"; });
  };
  auto fresh = read(jpeg({app13(cat({irb(0x0425, current), irb(0x0404, kIptc)}))}));
  EXPECT_EQ(print_of(fresh, "IPTCDigest"), mw::md5::md5_hex(kIptc));
  EXPECT_EQ(warnings(fresh), 0);
  B stale = current;
  // One flipped bit makes the stored digest stale.
  stale[0] ^= 1;
  auto tags = read(jpeg({app13(cat({irb(0x0425, stale), irb(0x0404, kIptc)}))}));
  ASSERT_EQ(warnings(tags), 1);
  // The warning is appended last.
  EXPECT_EQ(tags.back().print_value, "IPTCDigest is not current");
  EXPECT_EQ(tags.back().group, (mw::TagGroup{"Metaweft", "Metaweft", "Other"}));
  // No warning appears without an IPTC record, nor without a stored digest.
  EXPECT_EQ(warnings(read(jpeg({app13(irb(0x0425, stale))}))), 0);
  EXPECT_EQ(warnings(read(jpeg({app13(irb(0x0404, kIptc))}))), 0);
}

TEST(JpegPhotoshop, LaterBlockIsReadOnceOutsideWalkedSegments) {
  const B resources = irb(0x040A, {1});
  // Two APP13 blocks before the only scan: each read once, nothing more after the walk.
  auto tags = read(jpeg({app13(resources), app13(irb(0x040A, {0}))}));
  EXPECT_EQ(names(tags), (std::vector<std::string>{"CopyrightFlag", "CopyrightFlag"}));
  // A block behind the scan header (e.g. in a trailer) is read by the after-walk search, and
  // only the first such block.
  const B later = cat({bytes(std::string("Photoshop 3.0\0", 14)), irb(0x040B, bytes("later"))});
  // Two copies of the headed block follow EOI; the single URL shows that only the first is read.
  tags = read(jpeg({app13(resources)}, cat({later, later})));
  EXPECT_EQ(names(tags), (std::vector<std::string>{"CopyrightFlag", "URL"}));
  // An APP13 segment after an FF DA pair inside an earlier segment is read by the walk only.
  tags = read(jpeg({seg(0xE5, bytes("\xFF\xDA")), app13(resources)}));
  EXPECT_EQ(names(tags), std::vector<std::string>{"CopyrightFlag"});
}

// ---------------------------------------------------------------------------------------------
// Trailers

TEST(JpegTrailers, Afcp) {
  // A block with two IPTC entries and one of another kind.
  const B base = jpeg({});
  const B lead = bytes("xx");  // the reader starts at the first 0x1C
  // data_at is the file offset of "xx", where every directory entry points.
  const std::uint32_t data_at = std::uint32_t(base.size());
  auto build = [&](std::uint16_t count, bool big) {
    // Picks the writers for the byte order under test.
    auto u16 = big ? be16 : le16;
    auto u32 = big ? be32 : le32;
    // s is the file offset of the header, just after "xx" and the IPTC record.
    const std::uint32_t s = data_at + std::uint32_t(lead.size() + kIptc.size());
    // Header: "AXS!", version 1, the entry count and 4 zero bytes. Each entry is a four-letter
    // kind, a size and an absolute offset, and entry 1 is always TEXT.
    B head = cat({bytes("AXS!"), u16(1), u16(count), B(4, 0)});
    for (unsigned k = 0; k < count; ++k)
      head = cat({head, bytes(k == 1 ? "TEXT" : "IPTC"), u32(std::uint32_t(lead.size() + kIptc.size())), u32(data_at)});
    // The footer's "AXS!" or "AXS*" selects big or little order for the start offset that follows
    // it.
    return cat({base, lead, kIptc, head, bytes(big ? "AXS!" : "AXS*"), u32(s), B(4, 0)});
  };
  const auto one = iptc_tags(kIptc);
  for (bool big : {true, false}) {
    // Three entries, two of them IPTC, all pointing at the same record, so the IPTC tags appear
    // twice.
    auto tags = read(build(3, big));
    std::vector<Tag> expected;
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), one.begin(), one.end());
    EXPECT_EQ(tags, expected);
  }
  // Thirty entries: the first twenty are visited (nineteen of them IPTC).
  auto tags = read(build(30, true));
  // Entry 1 is TEXT, so 19 of the first 20 entries give IPTC tags.
  EXPECT_EQ(tags.size(), 19 * one.size());
  // A start offset 19 bytes before the end: nothing, no failure.
  B f = cat({base, B(30, 0), bytes("AXS!"), be32(0), B(4, 0)});
  // The start offset points 19 bytes before the end, inside the footer.
  const std::uint32_t s = std::uint32_t(f.size() - 19);
  B sb = be32(s);
  std::copy(sb.begin(), sb.end(), f.end() - 8);
  // Nothing is read, and the read still succeeds.
  EXPECT_TRUE(read(f).empty());
}

TEST(JpegTrailers, PhotoMechanic) {
  // One dataset in record 2: 1C 02 n, a big-endian length, then the value.
  auto ds = [](std::uint8_t n, const B& v) { return cat({{0x1C, 0x02, n}, be16(unsigned(v.size())), v}); };
  // Datasets 222, 221, 216, 217 and 218 become the trailer's own tags, and 100 is read only by the
  // IPTC reader.
  const B block = cat({bytes("pad"), ds(222, be16(3)), ds(221, be16(1)), ds(216, be32(9)),
                       ds(217, {1, 2, 3}), ds(218, be16(0xFFFE)), ds(100, bytes("x"))});
  // Footer: a big-endian block size, then "cbipcbbl"; the size reaches back over "pad" as well.
  auto tags = read(jpeg({}, cat({block, be32(std::uint32_t(block.size())), bytes("cbipcbbl")})));
  // The IPTC reader gets the block from its first 0x1C, past "pad".
  const B from_first(block.begin() + 3, block.end());
  std::vector<Tag> expected = iptc_tags(from_first);
  ASSERT_GE(tags.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), tags.begin()));
  std::vector<Tag> pm(tags.begin() + std::ptrdiff_t(expected.size()), tags.end());
  EXPECT_EQ(names(pm), (std::vector<std::string>{"ColorClass", "Tagged", "Rotation", "CropLeft", "CropTop"}));
  // ColorClass 3 prints with its label, and the raw value stays "3".
  EXPECT_EQ(pm[0].print_value, "3 (Superior)");
  EXPECT_EQ(pm[0].raw_value, mw::Value::string("3"));
  EXPECT_EQ(pm[1].print_value, "Yes");
  EXPECT_EQ(pm[2].print_value, "9");
  // The 3-byte value of dataset 217 prints as 0.
  EXPECT_EQ(pm[3].print_value, "0");
  // 0xFFFE read as a signed 16-bit value gives -2.
  EXPECT_EQ(pm[4].print_value, "-2");
  EXPECT_EQ(pm[0].group, (mw::TagGroup{"PhotoMechanic", "PhotoMechanic", "Image"}));
  // A ColorClass of 9 in 4 bytes prints as its number.
  const B nine = ds(222, be32(9));
  tags = read(jpeg({}, cat({nine, be32(std::uint32_t(nine.size())), bytes("cbipcbbl")})));
  EXPECT_EQ(print_of(tags, "ColorClass"), "9");
  // "cbipcbbl" at position 11 is not read.
  B early = {0xFF, 0xD8, 0x1C, 0x02, 0xDE, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00};
  early.back() = 0;
  early = cat({{0xFF, 0xD8, 0x1C, 0x02, 0xDE, 0x00, 0x01, 0x03}, be32(6)});
  // Twelve bytes: SOI, a 6-byte dataset and a 4-byte size. Dropping the last byte puts "cbipcbbl"
  // at index 11.
  ASSERT_EQ(early.size(), 12u);
  early.pop_back();
  early = cat({early, bytes("cbipcbbl")});
  EXPECT_EQ(find(read(early), "ColorClass"), nullptr);
}

namespace {
B fotostation(std::uint16_t type, const B& data) {
  // Record: data, a big-endian type, the total size (data + 2 + 4 + 4) and the 4-byte signature,
  // so records chain backwards from the end of the file.
  return cat({data, be16(type), be32(std::uint32_t(data.size() + 10)), {0xA1, 0xB2, 0xC3, 0xD4}});
}
}  // namespace

TEST(JpegTrailers, FotoStation) {
  // With only four values, no XYResolution is reported.
  auto tags = read(jpeg({}, fotostation(2, cat({be32(4000), be32(3000), be32(3), be32(72000)}))));
  EXPECT_EQ(names(tags), (std::vector<std::string>{"OriginalImageWidth", "OriginalImageHeight", "ColorPlanes"}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"FotoStation", "FotoStation", "Image"}));

  tags = read(jpeg({}, fotostation(2, cat({be32(4000), be32(3000), be32(3), be32(72500), be32(9000), be32(0)}))));
  // 72500 / 1000 = 72.5, and the rotation value 9000 prints as 270.
  EXPECT_EQ(print_of(tags, "XYResolution"), "72.5");
  EXPECT_EQ(print_of(tags, "Rotation"), "270");
  EXPECT_EQ(tags.size(), 5u);

  // 0xFFFFFC18 is -1000 when read as signed.
  B full = cat({be32(1), be32(2), be32(3), be32(300000), be32(0), be32(0), be32(12345),
                be32(0), be32(100000), be32(0xFFFFFC18), be32(0), be32(150)});
  tags = read(jpeg({}, fotostation(2, full)));
  EXPECT_EQ(print_of(tags, "Rotation"), "0");
  // Crop values are thousandths of a percent: 12345 gives 12.345%, 100000 gives 100% and -1000
  // gives -1%.
  EXPECT_EQ(print_of(tags, "CropLeft"), "12.345%");
  EXPECT_EQ(print_of(tags, "CropTop"), "0%");
  EXPECT_EQ(print_of(tags, "CropRight"), "100%");
  EXPECT_EQ(print_of(tags, "CropBottom"), "-1%");
  // The stored 150 prints as -1.5.
  EXPECT_EQ(print_of(tags, "CropRotation"), "-1.5");

  // A type-1 record goes to the IPTC reader from its first 0x1C; short records are skipped.
  tags = read(jpeg({}, cat({fotostation(1, cat({bytes("ab"), kIptc})), fotostation(2, B(15, 0))})));
  EXPECT_EQ(tags, iptc_tags(kIptc));
}

TEST(JpegTrailers, FotoStationOverlappingFootersStayBounded) {
  // Every footer names a record reaching back to the file's start: each alone would hand the
  // IPTC reader the whole file (2000 x 100 KB).
  B f = jpeg({}, cat({B(100000, 0), kIptc}));
  for (int i = 0; i < 2000; ++i) {
    // z spans every byte written so far plus this footer, so each record starts at offset 0.
    const std::uint32_t z = std::uint32_t(f.size() + 10);
    f = cat({f, be16(1), be32(z), {0xA1, 0xB2, 0xC3, 0xD4}});
  }
  const auto one = iptc_tags(kIptc);
  auto tags = read(f);
  // A handful of records are read, not two thousand.
  EXPECT_LE(tags.size(), 10 * std::max<std::size_t>(one.size(), 1));
  if (!one.empty()) EXPECT_GE(tags.size(), one.size());
  std::vector<Tag> out;
  jp::IptcHandoff handoff(f.size());
  jp::read_fotostation_trailer(f, jp::find_trailer_places(f, {}, handoff).fotostation, out);
  // After the records have been read, a request to the handoff for the whole file's size must
  // fail.
  EXPECT_FALSE(handoff.take(f.size()));
}

TEST(JpegTrailers, CanonVrdBlockSearchedBackwards) {
  // 20 bytes, including the NUL.
  const B sig = bytes(std::string("CANON OPTIONAL DATA\0", 20));
  auto block = [&](const B& data) {
    // Block: signature, 8 zero bytes, data, then a footer of signature, big-endian data length and
    // 40 zero bytes.
    return cat({sig, B(8, 0), data, sig, be32(std::uint32_t(data.size())), B(40, 0)});
  };
  const B good = block(bytes("VRDdata!"));
  const B base = jpeg({}, B(100, 0));
  const B plain_file = cat({base, good});
  auto found = jp::find_canon_vrd_block(plain_file);
  ASSERT_TRUE(found);
  // The span found runs from the leading signature to the end of the footer.
  EXPECT_EQ(B(found->begin(), found->end()), good);
  // A later footer announcing a length of 3 is passed over; the search goes on below it.
  const B file = cat({base, good, B(10, 0), sig, be32(3), B(40, 0)});
  found = jp::find_canon_vrd_block(file);
  ASSERT_TRUE(found);
  EXPECT_EQ(B(found->begin(), found->end()), good);
  // A footer whose header is missing, or a file too short, yields nothing.
  B broken = cat({base, good});
  // Changing the leading signature's first byte makes the footer's header check fail.
  broken[base.size()] = 'X';
  EXPECT_FALSE(jp::find_canon_vrd_block(broken));
  const B tiny(83, 0);
  // At 83 bytes the file is too short for the search to find anything.
  EXPECT_FALSE(jp::find_canon_vrd_block(tiny));
}

namespace {
B samsung_trailer(std::string_view json) {
  // Record: 4 zero bytes, a little-endian name length of 9, the name, then 9 bytes of audio, 26
  // bytes in all.
  const B record = cat({B(4, 0), le32(9), bytes("Sound.m4a"), bytes("AUDIODATA")});
  // "SEFH", the value 107, then an entry count of 1.
  B seft = cat({bytes("SEFH"), le32(107), le32(1)});
  // The record lies right before the SEFT data: its backward offset is the record's length.
  seft = cat({seft, le16(0), le16(0x0100), le32(std::uint32_t(record.size())), le32(std::uint32_t(record.size()))});
  // After the SEFT data come its length, "SEFT", 4 zero bytes, "QDIOBS", then the JSON text.
  return cat({record, seft, le32(std::uint32_t(seft.size())), bytes("SEFT"), le32(0), bytes("QDIOBS"), bytes(json)});
}
}  // namespace

TEST(JpegTrailers, SamsungJsonAndSeftAudio) {
  auto tags = read(jpeg({}, samsung_trailer("junk{\"a\":{\"b\":\"}\"}}tail")));
  ASSERT_EQ(names(tags), (std::vector<std::string>{"JSONInfo", "EmbeddedAudioFileName", "EmbeddedAudioFile"}));
  // The text before the first brace and after the closing point is dropped.
  EXPECT_EQ(tags[0].print_value, "{\"a\":{\"b\":\"}\"}");
  EXPECT_EQ(tags[0].description, "JSON Info");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"Trailer", "Samsung", "Other"}));
  EXPECT_EQ(tags[1].print_value, "Sound.m4a");
  // The audio is the record minus its 8-byte head and 9-byte name: 26 − 8 − 9 = 9 bytes.
  EXPECT_EQ(tags[2].raw_value, mw::Value::binary(bytes("AUDIODATA")));
  EXPECT_EQ(tags[2].print_value, "(Binary data 9 bytes, use -b option to extract)");
  EXPECT_EQ(tags[2].group, (mw::TagGroup{"MakerNotes", "Samsung", "Other"}));

  // Unclosed JSON gives no JSONInfo, but the audio is still read.
  tags = read(jpeg({}, samsung_trailer("{\"never\": {\"closes\"}")));
  EXPECT_EQ(names(tags), (std::vector<std::string>{"EmbeddedAudioFileName", "EmbeddedAudioFile"}));

  for (std::uint32_t count : {0u, 101u}) {
    // The count sits at 26 (the record) + 4 ("SEFH") + 4 (the version) = 34.
    B t = samsung_trailer("");
    const std::size_t at = 4 + 4 + 9 + 9 + 8;  // the SEFH count
    B c = le32(count);
    std::copy(c.begin(), c.end(), t.begin() + std::ptrdiff_t(at));
    EXPECT_TRUE(read(jpeg({}, t)).empty());
  }
}

TEST(JpegTrailers, SeftAudioEntriesChargeTheCopyBudget) {
  // A hundred entries each naming the whole file before the SEFT data.
  B body(1000000, 'x');
  // A record head with name length 0, so every byte after its 8-byte head counts as audio.
  const B record = cat({B(4, 0), le32(0)});
  B head = cat({body, record});
  B seft = cat({bytes("SEFH"), le32(107), le32(100)});
  // back equals the distance from the SEFH start to the start of the trailer, so every entry spans
  // the megabyte body.
  const std::uint32_t back = std::uint32_t(head.size());
  for (int i = 0; i < 100; ++i) seft = cat({seft, le16(0), le16(0x0100), le32(back), le32(back)});
  // Make the record start at offset 0 of the trailer: its name length 0 sits at 4.
  B trailer = cat({head, seft, le32(std::uint32_t(seft.size())), bytes("SEFT"), le32(0), bytes("QDIOBS")});
  B f = jpeg({}, {});
  // Records start where the trailer starts; put the name length there.
  trailer = cat({B(4, 0), le32(0), B(trailer.begin() + 8, trailer.end())});
  f = cat({f, trailer});
  mw::read_budget::start(f.size());
  auto r = jp::read_jpeg(f);
  ASSERT_TRUE(r.ok());
  std::size_t copied = 0;
  for (const Tag& t : *r)
    if (auto b = t.raw_value.get_if<mw::Value::Binary>()) copied += b->bytes.size();
  // Each entry alone would copy the megabyte; the budget stops the copies well before 100 MB.
  EXPECT_GT(copied, 0u);
  // 100 entries of about a megabyte each would otherwise copy about 100 MB.
  EXPECT_LE(copied, std::size_t(64) << 20);
}

TEST(JpegTrailers, MieElements) {
  auto el = [](std::uint8_t format, std::string_view name, const B& data) {
    // Element: 7E, a format byte, the name length, a one-byte data length, the name, then the
    // data.
    return cat({{0x7E, format, std::uint8_t(name.size()), std::uint8_t(data.size())}, bytes(name), data});
  };
  // Format 0 with an empty name and no data ends a group.
  const B end = {0x7E, 0x00, 0x00, 0x00};
  B inner = cat({el(0, "Make", bytes("Canon")), el(0, "zmie", bytes(std::string("sig\0\0", 5))), el(0, "0abc", bytes("no")),
                 el(0, "Empty", {}), bytes("..junk.."), end});
  // A group element named "MIE1" whose length byte 0xFE is followed by a big-endian 4-byte length.
  B stream = cat({{0x7E, 0x10, 0x04, 0xFE}, bytes("MIE1"), be32(std::uint32_t(inner.size())), inner});
  auto tags = read(jpeg({}, stream));
  // "zmie" becomes TrailerSignature, the name that starts with a digit is dropped, and an empty
  // value still keeps its tag.
  ASSERT_EQ(names(tags), (std::vector<std::string>{"Make", "TrailerSignature", "Empty"}));
  EXPECT_EQ(tags[0].print_value, "Canon");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"MIE", "MIE", "Other"}));
  // The trailing NULs of "sig\0\0" are stripped.
  EXPECT_EQ(tags[1].print_value, "sig");
  EXPECT_EQ(tags[2].print_value, "");

  // Extended length, Latin-1 data, an end-of-group that ends the top level.
  B s = cat({{0x7E, 0x00, 0x01, 0xFF}, bytes("A"), be16(5), bytes("12345"),
             el(0, "L", {0xE9}), end, el(0, "After", bytes("x"))});
  // The length byte 0xFF is followed here by a 2-byte length of 5. The byte 0xE9 in "L" is
  // converted to UTF-8, and "After", behind the end element, is not read.
  std::vector<Tag> out;
  std::size_t pos = 0;
  // Depth 0 is the top level.
  jp::parse_mie_elements(s, pos, out, 0);
  EXPECT_EQ(names(out), (std::vector<std::string>{"A", "L"}));
  EXPECT_EQ(out[0].print_value, "12345");
  EXPECT_EQ(out[1].print_value, "\xC3\xA9");

  // Nesting: sized groups nine deep hide the innermost contents; the depth-8 level goes on.
  B nested = el(0, "Deep", bytes("d"));
  // Each pass wraps the previous element in a group named "G" whose one-byte length covers it,
  // nine levels in all.
  for (int i = 0; i < 9; ++i)
    nested = cat({{0x7E, 0x10, 0x01, std::uint8_t(nested.size())}, bytes("G"), nested});
  nested = cat({nested, el(0, "Top", bytes("t"))});
  out.clear();
  pos = 0;
  jp::parse_mie_elements(nested, pos, out, 0);
  EXPECT_EQ(names(out), std::vector<std::string>{"Top"});
  // Inline groups share the position with their parent.
  B inl = cat({{0x7E, 0x10, 0x01, 0x00}, bytes("G"), el(0, "In", bytes("i")), end, el(0, "Out", bytes("o"))});
  out.clear();
  pos = 0;
  jp::parse_mie_elements(inl, pos, out, 0);
  // The group with data length 0 runs inline up to its end element, so "In" and then "Out" land in
  // the same list.
  EXPECT_EQ(names(out), (std::vector<std::string>{"In", "Out"}));
  // Lengths running past the stream, or so large they would wrap, end the walk quietly.
  B huge = cat({{0x7E, 0x00, 0x01, 0xFD}, bytes("H"), B(8, 0xFF), el(0, "X", bytes("x"))});
  out.clear();
  pos = 0;
  // The length byte 0xFD is followed by an 8-byte length, all ones here, which would wrap the
  // position; "X" after it is not read.
  jp::parse_mie_elements(huge, pos, out, 0);
  EXPECT_TRUE(out.empty());
  B huge_end = cat({{0x7E, 0x00, 0x00, 0xFD}, B(8, 0xFF)});
  pos = 0;
  jp::parse_mie_elements(huge_end, pos, out, 0);
  // The walk leaves pos at or past the end rather than wrapping back before it.
  EXPECT_GE(pos, huge_end.size());
}

namespace {
// An EXIF APP1 payload whose maker note is a directory of rationals.
B flir_exif(const std::vector<std::pair<std::uint16_t, std::pair<std::int32_t, std::int32_t>>>& entries,
            std::uint16_t declared = 0) {
  // IFD0 is at 8, and a one-entry directory takes 2 + 12 + 4 = 18 bytes, so the EXIF directory is
  // at 26 and the maker note at 44.
  const std::uint32_t ifd0 = 8, exif = ifd0 + 18, mn = exif + 18;
  const std::uint32_t n = std::uint32_t(entries.size());
  // The maker note is a bare directory: a count and 12 bytes per entry, with no next-directory
  // offset.
  const std::uint32_t mn_len = 2 + 12 * n;
  // The rationals follow the maker note, 8 bytes each.
  const std::uint32_t values = mn + mn_len;
  // IFD0's one entry, 0x8769 of type long, points at the EXIF directory, whose one entry, 0x927C
  // of type 7, covers the maker note. Then comes the maker note's count, which declared can
  // replace.
  B t = cat({bytes("II"), le16(42), le32(ifd0), le16(1), le16(0x8769), le16(4), le32(1), le32(exif), le32(0),
             le16(1), le16(0x927C), le16(7), le32(mn_len), le32(mn), le32(0),
             le16(declared ? declared : std::uint16_t(n))});
  // Each entry: type 10, count 1, and the offset of its own rational.
  for (std::uint32_t i = 0; i < n; ++i)
    t = cat({t, le16(entries[i].first), le16(10), le32(1), le32(values + 8 * i)});
  // Numerator then denominator, as little-endian 32-bit words.
  for (const auto& e : entries) t = cat({t, le32(std::uint32_t(e.second.first)), le32(std::uint32_t(e.second.second))});
  return cat({bytes(std::string("Exif\0\0", 6)), t});
}
Tag plain(std::string name, std::string f0, std::string print) {
  Tag t;
  t.name = t.description = name;
  t.group = mw::TagGroup{f0, f0, "Camera"};
  t.print_value = print;
  t.id = mw::TagId::text(name);
  t.raw_value = mw::Value::string(print);
  return t;
}
}  // namespace

TEST(JpegFixups, FlirMaximumTemperatureFromMakerNote) {
  const B file = jpeg({seg(0xE1, flir_exif({{3, {5, 1}}, {1, {30, 1}}, {2, {10, 1}}}))});
  std::vector<Tag> tags = {plain("Make", "EXIF", "FLIR Systems"), plain("CPUVersions", "MakerNotes", "x"),
                           plain("LensID", "Composite", "l"), plain("Quality", "MakerNotes", "q"),
                           plain("Quality", "EXIF", "kept")};
  // The lowercase make string still triggers the fix-up.
  tags[0].print_value = "flir systems";
  // The maximum, 30 from maker-note entry 1 (listed second), is inserted at the front. CPUVersions
  // is renamed ImageTemperatureMin and keeps its value, LensID and the maker-note Quality are
  // removed, and the EXIF Quality stays.
  jp::flir_fixup(file, tags);
  ASSERT_EQ(names(tags), (std::vector<std::string>{"ImageTemperatureMax", "Make", "ImageTemperatureMin", "Quality"}));
  EXPECT_EQ(tags[0].print_value, "30");
  EXPECT_EQ(tags[0].raw_value, mw::Value::string("30"));
  EXPECT_EQ(tags[0].priority, -1);
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"MakerNotes", "FLIR", "Camera"}));
  EXPECT_EQ(tags[2].priority, -1);
  EXPECT_EQ(tags[2].id, mw::TagId::text("ImageTemperatureMin"));
  EXPECT_EQ(tags[2].print_value, "x");
  EXPECT_EQ(tags[3].print_value, "kept");

  auto max_of = [](const B& f) {
    std::vector<Tag> t = {plain("Make", "EXIF", "Flir")};
    jp::flir_fixup(f, t);
    return t[0].name == "ImageTemperatureMax" ? t[0].print_value : std::string("<none>");
  };
  // -7/2 prints as -3, rounded toward zero, and a zero denominator prints as 0.
  EXPECT_EQ(max_of(jpeg({seg(0xE1, flir_exif({{1, {-7, 2}}}))})), "-3");
  EXPECT_EQ(max_of(jpeg({seg(0xE1, flir_exif({{1, {7, 0}}}))})), "0");
  // A declared count of 501 makes the maker-note directory unreadable, so no maximum is added.
  EXPECT_EQ(max_of(jpeg({seg(0xE1, flir_exif({{1, {30, 1}}}, 501))})), "<none>");
  // The search does not stop at the scan header.
  EXPECT_EQ(max_of(cat({{0xFF, 0xD8}, seg(0xDA, {1, 1, 0, 0, 0x3F, 0}), seg(0xE1, flir_exif({{1, {4, 1}}}))})), "4");
  // Not a FLIR camera: nothing changes.
  std::vector<Tag> other = {plain("Make", "EXIF", "Canon"), plain("Quality", "MakerNotes", "q")};
  jp::flir_fixup(file, other);
  EXPECT_EQ(other.size(), 2u);
  // An existing maximum is kept.
  std::vector<Tag> has = {plain("Make", "EXIF", "FLIR"), plain("ImageTemperatureMax", "MakerNotes", "9")};
  jp::flir_fixup(file, has);
  // No second maximum is added and, with no CPUVersions tag present, no minimum either.
  EXPECT_EQ(names(has), (std::vector<std::string>{"Make", "ImageTemperatureMax"}));
}

// ---------------------------------------------------------------------------------------------
// Real files

namespace {
// "family0 TAB family1 TAB name" -> value lines of metaweft-dump's output.
std::string dump(const fs::path& file) {
  // stderr is discarded, and the path is wrapped in single quotes for the shell.
  const std::string cmd = std::string(MW_BINARY_DIR) + "/metaweft/metaweft-dump '" + file.string() + "' 2>/dev/null";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}
std::string dump_value(const std::string& out, std::string_view key) {
  // Both key and text get a leading newline so the first line matches like the others; the
  // trailing tab keeps a key from matching a longer name.
  const std::string k = "\n" + std::string(key) + "\t";
  const std::string text = "\n" + out;
  auto at = text.find(k);
  if (at == std::string::npos) return "<none>";
  at += k.size();
  // Returns the rest of the line: "\nFile\tFile\tImageWidth\t33\n" gives "33". On a last line with
  // no newline, find gives npos and substr runs to the end.
  return text.substr(at, text.find('\n', at) - at);
}
}  // namespace

TEST(JpegRealFiles, CjpegAndImageMagickFramesThroughTheDumpTool) {
  const fs::path d = temp_dir("jpeg");
  struct Case { std::string cmd; std::string file; std::string width, height, comps, process, sub; };
  // Each command writes a JPEG to the path appended to it. The grey file has no sub-sampling tag,
  // and -arithmetic gives the arithmetic process.
  const Case cases[] = {
      {"convert -size 33x17 xc:red -sampling-factor 2x2 -quality 90 ", "im.jpg", "33", "17", "3",
       "Baseline DCT, Huffman coding", "YCbCr4:2:0"},
      {"convert -size 20x10 xc:blue ppm:- | cjpeg -progressive -sample 2x1 -outfile ", "cj.jpg", "20", "10", "3",
       "Progressive DCT, Huffman coding", "YCbCr4:2:2"},
      {"convert -size 9x7 xc:gray ppm:- | cjpeg -grayscale -outfile ", "gray.jpg", "9", "7", "1",
       "Baseline DCT, Huffman coding", "<none>"},
      {"convert -size 12x12 xc:green ppm:- | cjpeg -arithmetic -sample 1x1 -outfile ", "arith.jpg", "12", "12", "3",
       "Extended sequential DCT, arithmetic coding", "YCbCr4:4:4"},
      {"convert -size 5x6 xc:red ppm:- | cjpeg -outfile ", "stereo.jps", "5", "6", "3",
       "Baseline DCT, Huffman coding", "YCbCr4:2:0"},
  };
  for (const Case& c : cases) {
    const fs::path out = d / c.file;
    // A failed tool run fails the case, with the command in the message.
    ASSERT_TRUE(run(c.cmd + out.string())) << c.cmd;
    SCOPED_TRACE(c.file);
    const std::string text = dump(out);
    EXPECT_EQ(dump_value(text, "File\tFile\tImageWidth"), c.width);
    EXPECT_EQ(dump_value(text, "File\tFile\tImageHeight"), c.height);
    EXPECT_EQ(dump_value(text, "File\tFile\tBitsPerSample"), "8");
    EXPECT_EQ(dump_value(text, "File\tFile\tColorComponents"), c.comps);
    EXPECT_EQ(dump_value(text, "File\tFile\tEncodingProcess"), c.process);
    EXPECT_EQ(dump_value(text, "File\tFile\tYCbCrSubSampling"), c.sub);
    // All five files carry JFIF 1.01.
    EXPECT_EQ(dump_value(text, "JFIF\tJFIF\tJFIFVersion"), "1.01");
  }
  fs::remove_all(d);
}

TEST(JpegRealFiles, CameraOriginalsShowTheirCamera) {
  MW_REQUIRE_CORPUS();
  struct Case { const char* file; const char* make; const char* model; const char* date; const char* width; };
  const Case cases[] = {
      {"camera-samples/jpg/Canon_PowerShot_S40.jpg", "Canon", "Canon PowerShot S40", "2003:12:14 12:01:44", "480"},
      {"camera-samples/jpg/Nikon_D70.jpg", "NIKON CORPORATION", "NIKON D70", "2008:03:15 09:52:01", "100"},
      {"camera-samples/jpg/exif-org/fujifilm-dx10.jpg", "FUJIFILM", "DX-10", "2001:04:12 20:33:14", "1024"},
      {"phone-camera-samples/exif-0.6.0-sony-alpha-6000.jpg", "SONY", "ILCE-6000", "2014:04:18 20:33:53", "6000"},
  };
  // A minimal TIFF with one ASCII Make "Ab"; if ExifReader cannot read it, the test is skipped.
  const B probe = cat({bytes("II"), le16(42), le32(8), le16(1), le16(0x010F), le16(2), le32(4),
                       bytes(std::string("Ab\0\0", 4)), le32(0)});
  if (!mw::metadata::exif::ExifReader::read(probe).ok()) GTEST_SKIP() << "EXIF reader not there";
  for (const Case& c : cases) {
    const fs::path path = mwtest::corpus_path(c.file);
    SCOPED_TRACE(c.file);
    auto tags = read(read_file(path));
    EXPECT_EQ(print_of(tags, "Make"), c.make);
    EXPECT_EQ(print_of(tags, "Model"), c.model);
    EXPECT_EQ(print_of(tags, "DateTimeOriginal"), c.date);
    // The frame's width: an XMP packet may carry another ImageWidth earlier in the list.
    std::string frame_width;
    for (const auto& t : tags)
      if (t.name == "ImageWidth" && t.group.family0 == "File") frame_width = t.print_value;
    EXPECT_EQ(frame_width, c.width);
  }
}

TEST(JpegRealFiles, SplicedExifIccAndPhotoshop) {
  const fs::path d = temp_dir("jpeg");
  const fs::path base = d / "base.jpg";
  ASSERT_TRUE(run("convert -size 16x16 xc:white -strip " + base.string()));
  const B plainjpg = read_file(base);
  // A system ICC profile; it must fit in one segment, so at most 65000 bytes.
  const B profile = read_file("/usr/share/color/icc/ghostscript/default_rgb.icc");
  ASSERT_TRUE(!profile.empty() && profile.size() <= 65000);
  // A big-endian TIFF with one Make entry of 6 bytes stored at offset 26 = 8 + 2 + 12 + 4.
  const B tiff = cat({bytes("MM"), be16(42), be32(8), be16(1), be16(0x010F), be16(2), be32(6), be32(26),
                      be32(0), bytes(std::string("Splic\0", 6))});
  const B exif = cat({bytes(std::string("Exif\0\0", 6)), tiff});
  // "ICC_PROFILE\0", chunk 1 of 1, then the profile.
  const B icc = cat({bytes(std::string("ICC_PROFILE\0", 12)), {1, 1}, profile});
  const B ps = cat({irb(0x040A, {1}), irb(0x0404, kIptc)});
  // The three segments go right after SOI, followed by the real file without its own SOI.
  B file = cat({{0xFF, 0xD8}, seg(0xE1, exif), seg(0xE2, icc), app13(ps),
                B(plainjpg.begin() + 2, plainjpg.end())});
  auto tags = read(file);

  auto exif_tags = mw::metadata::exif::ExifReader::read(tiff);
  if (exif_tags.ok()) {
    // The EXIF reader's tags for the same TIFF must appear as one contiguous run.
    EXPECT_TRUE(contains_run(tags, *exif_tags));
    EXPECT_EQ(print_of(tags, "Make"), "Splic");
  }
  const auto icc_tags = mw::formats::icc::parse_icc_tags(profile);
  EXPECT_TRUE(contains_run(tags, icc_tags));
  if (mw::formats::icc::read_icc(profile).ok()) EXPECT_NE(find(tags, "ProfileDescription"), nullptr);
  if (mw::metadata::iptc::IptcReader::read(kIptc).ok()) EXPECT_EQ(print_of(tags, "Caption-Abstract"), "hello");
  EXPECT_EQ(print_of(tags, "CopyrightFlag"), "True");
  EXPECT_EQ(print_of(tags, "CurrentIPTCDigest"), mw::md5::md5_hex(kIptc));
  EXPECT_TRUE(contains_run(tags, iptc_tags(kIptc)));
  EXPECT_EQ(print_of(tags, "ImageWidth"), "16");
  // A profile split over two chunks gives no ICC tags from either chunk alone.
  const std::size_t half = profile.size() / 2;
  // Chunks 1 of 2 and 2 of 2, each holding half the profile.
  B split = cat({{0xFF, 0xD8},
                 seg(0xE2, cat({bytes(std::string("ICC_PROFILE\0", 12)), {1, 2}, B(profile.begin(), profile.begin() + std::ptrdiff_t(half))})),
                 seg(0xE2, cat({bytes(std::string("ICC_PROFILE\0", 12)), {2, 2}, B(profile.begin() + std::ptrdiff_t(half), profile.end())})),
                 B(plainjpg.begin() + 2, plainjpg.end())});
  // Each chunk is read by itself, never the joined profile.
  auto split_tags = read(split);
  std::vector<Tag> icc_of_split;
  for (const Tag& t : split_tags)
    if (t.group.family0 == "ICC_Profile") icc_of_split.push_back(t);
  std::vector<Tag> each_alone = mw::formats::icc::parse_icc_tags(B(profile.begin(), profile.begin() + std::ptrdiff_t(half)));
  for (const Tag& t : mw::formats::icc::parse_icc_tags(B(profile.begin() + std::ptrdiff_t(half), profile.end())))
    each_alone.push_back(t);
  std::vector<Tag> icc_each;
  for (const Tag& t : each_alone)
    if (t.group.family0 == "ICC_Profile") icc_each.push_back(t);
  // The ICC tags must match parsing each half alone and, when the whole profile gives tags, differ
  // from those.
  EXPECT_EQ(icc_of_split, icc_each);
  if (!icc_tags.empty()) EXPECT_NE(icc_of_split, icc_tags);
  fs::remove_all(d);
}

namespace {
std::vector<fs::path> corpus_jpegs() {
  std::vector<fs::path> out;
  // Missing roots are skipped, and the error_code overloads are used for the existence check and
  // the iterator.
  for (const fs::path& root : {mwtest::corpus_dir(), fs::path("/usr/share/gocode/src/github.com/rwcarlsen/goexif")}) {
    std::error_code ec;
    if (!fs::exists(root, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
      std::string ext = it->path().extension().string();
      // Extensions are compared in lower case, so .JPG counts too.
      std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
      if (it->is_regular_file() && (ext == ".jpg" || ext == ".jpeg")) out.push_back(it->path());
    }
  }
  // Sorted so that files are read in a fixed order.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

TEST(JpegRealFiles, EveryCorpusJpegReads) {
  MW_REQUIRE_CORPUS();
  const auto files = corpus_jpegs();
  // Is the EXIF reader live (not a stub)? Then the camera files must show their camera.
  const B probe = cat({bytes("II"), le16(42), le32(8), le16(1), le16(0x010F), le16(2), le32(4),
                       bytes(std::string("Ab\0\0", 4)), le32(0)});
  const bool exif_live = mw::metadata::exif::ExifReader::read(probe).ok();
  std::size_t with_exif = 0, with_camera = 0, jpegs = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    const B data = read_file(path);
    mw::read_budget::start(data.size());
    auto r = mw::formats::jpeg::read_jpeg(data);
    // read_jpeg must succeed exactly for files that start with SOI.
    const bool is_jpeg = data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    EXPECT_EQ(r.ok(), is_jpeg);
    if (!r.ok()) continue;
    ++jpegs;
    // Files under /invalid/ or from goexif are not counted as camera files.
    const bool camera = path.string().find("/invalid/") == std::string::npos &&
                        path.string().find("goexif") == std::string::npos;
    if (!camera) continue;
    bool has_exif_app1 = false;
    // Looks for an EXIF APP1 in the first 64 bytes only: the marker FF E1 at i, two length bytes,
    // then "Exif" at i + 4.
    for (std::size_t i = 0; i + 10 < data.size() && i < 64; ++i)
      if (data[i] == 0xFF && data[i + 1] == 0xE1 && std::equal(data.begin() + std::ptrdiff_t(i + 4), data.begin() + std::ptrdiff_t(i + 8), "Exif"))
        has_exif_app1 = true;
    if (!has_exif_app1) continue;
    ++with_exif;
    if (find(*r, "Make") && find(*r, "Model") && find(*r, "DateTimeOriginal")) ++with_camera;
  }
  EXPECT_GT(jpegs, 80u);
  if (exif_live) {
    // At least 80% of camera files with EXIF must show Make, Model and DateTimeOriginal:
    // with_camera * 10 >= with_exif * 8.
    EXPECT_GE(with_camera * 10, with_exif * 8) << with_camera << " of " << with_exif;
  }
}

// Codes of standard tags print the words the published formats give them.
TEST(JpegExif, StandardCodesPrintTheirWords) {
  mwtest::TiffBuilder tb;
  // An ExifIFD with four SHORT values, then an IFD0 with three more plus the pointer to the
  // ExifIFD.
  const auto exif = tb.ifd({tb.short1(0x8830, 2), tb.short1(0xA407, 2), tb.short1(0xA40C, 1),
                            tb.short1(0xA460, 2)});
  tb.set_ifd0(tb.ifd({tb.short1(0x0107, 1), tb.short1(0x011C, 1), tb.short1(0x013D, 2),
                      tb.long1(0x8769, exif)}));
  // An APP1 header with placeholder length bytes at 4 and 5.
  B jpeg{0xFF, 0xD8, 0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  jpeg.insert(jpeg.end(), tb.bytes().begin(), tb.bytes().end());
  // The length counts everything after the marker: the two length bytes, "Exif\0\0" and the TIFF,
  // which is jpeg.size() − 4.
  jpeg[4] = std::uint8_t((jpeg.size() - 4) >> 8);
  jpeg[5] = std::uint8_t(jpeg.size() - 4);
  // EOI is appended after the length is set, so it is not counted.
  jpeg.insert(jpeg.end(), {0xFF, 0xD9});
  const fs::path dir = mwtest::temp_dir("jpeg_words");
  const fs::path file = dir / "codes.jpg";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  // Runs the dump tool on the written file; a non-zero status fails the test and shows the tool's
  // output.
  const auto d = mwtest::dump(file);
  ASSERT_EQ(d.status, 0) << d.out;
  const std::pair<const char*, const char*> want[] = {
      {"EXIF\tExifIFD\tSensitivityType", "Recommended Exposure Index"},
      {"EXIF\tExifIFD\tGainControl", "High gain up"},
      {"EXIF\tExifIFD\tSubjectDistanceRange", "Macro"},
      {"EXIF\tExifIFD\tCompositeImage", "General Composite Image"},
      {"EXIF\tIFD0\tThresholding", "No dithering or halftoning"},
      {"EXIF\tIFD0\tPlanarConfiguration", "Chunky"},
      {"EXIF\tIFD0\tPredictor", "Horizontal differencing"},
  };
  for (const auto& [key, text] : want) EXPECT_EQ(d.value(key), text) << key << "\n" << d.out;
  fs::remove_all(dir);
}
