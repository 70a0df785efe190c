// The RIFF reader: entry checks, WebP chunks, the AVI/WAVE walk with its dates and durations,
// INFO lists and the broadcast-extension chunk, and files from real encoders.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/riff.hpp"
#include "formats/riff_chunks.hpp"
#include "metadata/exif.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/xmp.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace rf = metaweft::formats::riff;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::find;
using mwtest::print_of;
using mwtest::pairs;
using mwtest::Pairs;
using mwtest::temp_dir;
using mwtest::run;
using mwtest::Dump;
using mwtest::dump;

namespace {

// A chunk with its pad byte.
B ck(std::string_view code, const B& data) {
  // The size field counts only the data; an odd size gets one zero pad byte after it, so
  // ck("ZZZZ", {1, 2, 3}) is 4 + 4 + 3 + 1 = 12 bytes.
  B out = cat({bytes(code), le32(std::uint32_t(data.size())), data});
  if (data.size() & 1) out.push_back(0);
  return out;
}
// The LIST body begins with the four-character list type, followed by the sub-chunks in the order
// given.
B list(std::string_view type, std::initializer_list<B> chunks) {
  B body = bytes(type);
  for (const B& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return ck("LIST", body);
}
// The RIFF size counts the form type and chunks but not its own 8-byte head, so riff("WEBP",
// {ck("ICCP", {})}) is 8 + 4 + 8 = 20 bytes.
B riff(std::string_view form, std::initializer_list<B> chunks) {
  B body = bytes(form);
  for (const B& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return cat({bytes("RIFF"), le32(std::uint32_t(body.size())), body});
}

std::vector<Tag> read(const B& file) {
  // The read budget is started with the file's size before each read.
  mw::read_budget::start(file.size());
  auto r = rf::read_riff(file);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}

// A minimal TIFF block; the tests expect ExifReader to report its Make as Rifcam.
B tiny_tiff() {
  return {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x0F, 0x01, 2, 0, 7, 0, 0, 0, 26, 0, 0, 0, 0, 0, 0, 0,
          'R', 'i', 'f', 'c', 'a', 'm', 0};
}
// An XMP packet holding a single CreatorTool property, which the tests expect back as Tester.
const std::string kXmp =
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
    "<xmp:CreatorTool>Tester</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>";

// avih: microseconds per frame, max bytes per second, total frames, streams, width, height.
B avih(std::uint32_t us, std::uint32_t max_bps, std::uint32_t frames, std::uint32_t streams = 1,
       std::uint32_t w = 64, std::uint32_t h = 48) {
  // Ten 32-bit fields plus 16 zero bytes make the 56-byte main header; rate, frame count, stream
  // count and size sit at the positions the parameters name.
  return ck("avih", cat({le32(us), le32(max_bps), le32(0), le32(0), le32(frames), le32(0), le32(streams),
                         le32(0), le32(w), le32(h), B(16, 0)}));
}
B strh(std::string_view type, std::string_view handler, std::uint32_t scale, std::uint32_t rate,
       std::uint32_t length, std::uint32_t quality = 0xFFFFFFFF, std::uint32_t sample = 0) {
  // The stream header: type, handler, three zero words, scale, rate, a zero word, length, a zero
  // word, quality, sample size, then 8 zero bytes; the default quality 0xFFFFFFFF prints as
  // Default.
  return ck("strh", cat({bytes(type), bytes(handler), le32(0), le32(0), le32(0), le32(scale), le32(rate),
                         le32(0), le32(length), le32(0), le32(quality), le32(sample), B(8, 0)}));
}
B fmt(unsigned code, unsigned channels, std::uint32_t rate, std::uint32_t avg, std::size_t size = 16) {
  // A 16-byte format with block align 2 and 16 bits per sample; resize then cuts or zero-pads it
  // to size, so a size of 14 drops the bits-per-sample field.
  B d = cat({le16(code), le16(channels), le32(rate), le32(avg), le16(2), le16(16)});
  d.resize(size);
  return ck("fmt ", d);
}

}  // namespace

TEST(RiffReader, EntryChecks) {
  struct Case { B data; std::string error; };
  // A header shorter than 12 bytes, a RIFX byte order, an unknown form type, and a form byte 0xE9
  // that the message shows as its Latin-1 character encoded in UTF-8.
  const Case cases[] = {
      {bytes("RIFF1234WEB"), "not a RIFF file"},
      {bytes("RIFX1234WEBPxxxxxxxx"), "not a RIFF file"},
      {riff("RMID", {}), "unknown RIFF type: RMID"},
      {cat({bytes("RIFF1234"), {'A', 0xE9, 'B', 'C'}}), "unknown RIFF type: A\xC3\xA9" "BC"},
  };
  for (const Case& c : cases) {
    auto r = rf::read_riff(c.data);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find(c.error), std::string::npos) << r.error().debug_string();
  }
  // Past the header nothing fails, whatever follows.
  for (std::string_view form : {"WEBP", "AVI ", "WAVE"}) {
    EXPECT_TRUE(rf::read_riff(riff(form, {})).ok());
    // Even a LIST declaring 0xFFFFFFFF bytes after a valid header is expected to read without
    // error.
    EXPECT_TRUE(rf::read_riff(cat({riff(form, {}), bytes("LIST\xff\xff\xff\xffhdrl")})).ok());
  }
}

TEST(RiffWebP, ChunkTable) {
  // VP8X flags 0x3E give five named bits, and its 24-bit little-endian sizes are stored minus one,
  // so 0xFFFFFF gives 16777216 and 9 gives 10; each ALPH byte gives three tags, and the VP8L bytes
  // give 16384 x 1 with alpha used.
  const auto tags = read(riff("WEBP", {ck("VP8X", {0x3E, 0, 0, 0, 0xFF, 0xFF, 0xFF, 9, 0, 0}),
                                       ck("ANIM", cat({le32(0xFF00FF00), le16(3)})),
                                       ck("ALPH", {0x01}), ck("ALPH", {0x1E}),
                                       ck("VP8L", {0x2F, 0xFF, 0x3F, 0x00, 0x10}),
                                       ck("ICCP", {1, 2, 3})}));
  const Pairs want = {{"WebP_Flags", "Animation, XMP, EXIF, Alpha, ICC Profile"},
                      {"ImageWidth", "16777216"}, {"ImageHeight", "10"},
                      {"BackgroundColor", "4278255360"}, {"AnimationLoopCount", "3"},
                      {"AlphaPreprocessing", "none"}, {"AlphaFiltering", "none"}, {"AlphaCompression", "Lossless"},
                      {"AlphaPreprocessing", "Level Reduction"}, {"AlphaFiltering", "Gradient"}, {"AlphaCompression", "Unknown"},
                      {"ImageWidth", "16384"}, {"ImageHeight", "1"}, {"AlphaIsUsed", "Yes"},
                      {"ICC_Profile", "(Binary data 3 bytes)"}};
  EXPECT_EQ(pairs(tags), want);
  for (const Tag& t : tags) EXPECT_EQ(t.group, (mw::TagGroup{"RIFF", "WebP", "Image"}));
  // The background colour keeps its raw 32-bit value, and the ICC profile stays binary.
  EXPECT_TRUE(tags[1].raw_value.is<mw::Value::U32>());
  EXPECT_TRUE(tags.back().raw_value.is<mw::Value::Binary>());

  // Flags without any named bit: no flags tag, the sizes still.
  EXPECT_EQ(pairs(read(riff("WEBP", {ck("VP8X", {0x01, 0, 0, 0, 1, 0, 0, 2, 0, 0})}))),
            (Pairs{{"ImageWidth", "2"}, {"ImageHeight", "3"}}));
}

TEST(RiffWebP, LossyFrameSizesAndWalk) {
  // Key frame, version 1, 100 x 50 with scale bits.
  const B vp8 = {0x02, 0, 0, 0x9D, 0x01, 0x2A, 100, 0x40, 50, 0x80};
  const auto tags = read(riff("WEBP", {ck("VP8X", {0x08, 0, 0, 0, 99, 0, 0, 49, 0, 0}), ck("VP8 ", vp8)}));
  EXPECT_EQ(pairs(tags), (Pairs{{"WebP_Flags", "EXIF"}, {"ImageWidth", "100"}, {"ImageHeight", "50"},
                                {"VP8Version", "1 (bilinear reconstruction, simple loop)"}, {"ImageWidth", "100"},
                                {"HorizontalScale", "1"}, {"ImageHeight", "50"}, {"VerticalScale", "2"}}));
  // The VP8 frame width keeps its raw 16-bit value.
  EXPECT_TRUE(tags[4].raw_value.is<mw::Value::U16>());

  // Not a key frame, or no start code: skipped; short chunks skipped.
  for (const B& bad : {B{0x03, 0, 0, 0x9D, 0x01, 0x2A, 1, 0, 1, 0}, B{0x02, 0, 0, 0x9D, 0x01, 0x2B, 1, 0, 1, 0},
                       B{0x02, 0, 0, 0x9D, 0x01, 0x2A, 1, 0, 1}})
    EXPECT_TRUE(read(riff("WEBP", {ck("VP8 ", bad), ck("ZZZZ", {})})).empty());
  // A VP8L signature byte the reader does not accept, a 5-byte ANIM and a 9-byte VP8X are all
  // skipped without error.
  EXPECT_TRUE(read(riff("WEBP", {ck("VP8L", {0x2E, 0, 0, 0, 0}), ck("ANIM", B(5, 0)), ck("VP8X", B(9, 0))})).empty());

  // Version 5 gives its tags and ends the walk: a later XMP chunk is not read.
  const auto v5 = read(riff("WEBP", {ck("VP8 ", {0x0A, 0, 0, 0x9D, 0x01, 0x2A, 1, 0, 1, 0}), ck("XMP ", bytes(kXmp))}));
  EXPECT_EQ(print_of(v5, "VP8Version"), "5");
  EXPECT_EQ(v5.size(), 5u);
  // With version 1 the walk goes on and the XMP chunk's CreatorTool is read.
  EXPECT_EQ(print_of(read(riff("WEBP", {ck("VP8 ", vp8), ck("XMP ", bytes(kXmp))})), "CreatorTool"), "Tester");

  // An odd-sized chunk's pad byte is stepped over.
  EXPECT_EQ(print_of(read(riff("WEBP", {ck("ZZZZ", {1, 2, 3}), ck("ALPH", {0x04})})), "AlphaFiltering"), "Horizontal");
  // Exactly 20 bytes holding one empty chunk is walked; 19 bytes give nothing.
  const B twenty = riff("WEBP", {ck("ICCP", {})});
  ASSERT_EQ(twenty.size(), 20u);
  EXPECT_EQ(print_of(read(twenty), "ICC_Profile"), "(Binary data 0 bytes)");
  EXPECT_TRUE(read(B(twenty.begin(), twenty.end() - 1)).empty());
  // A chunk running past the end ends the walk.
  EXPECT_EQ(read(cat({riff("WEBP", {ck("ALPH", {0})}), bytes("ALPH"), le32(9), {0}})).size(), 3u);
}

TEST(RiffWebP, ExifWithAndWithoutPrefixAndXmp) {
  auto exif = mw::metadata::exif::ExifReader::read(tiny_tiff());
  ASSERT_TRUE(exif.ok());
  const auto plain = read(riff("WEBP", {ck("EXIF", tiny_tiff())}));
  // The EXIF chunk gives exactly ExifReader's tags whether or not the "Exif\0\0" prefix is
  // present.
  const auto prefixed = read(riff("WEBP", {ck("EXIF", cat({bytes(std::string("Exif\0\0", 6)), tiny_tiff()}))}));
  EXPECT_EQ(plain, *exif);
  EXPECT_EQ(prefixed, *exif);
  EXPECT_EQ(print_of(plain, "Make"), "Rifcam");
  // Unreadable EXIF and XMP payloads add nothing and do not fail the read.
  EXPECT_TRUE(read(riff("WEBP", {ck("EXIF", bytes("garbage!")), ck("XMP ", {'<', 0xFF})})).empty());
  auto xmp = mw::metadata::xmp::XmpReader::read(bytes(kXmp));
  ASSERT_TRUE(xmp.ok());
  // An XMP chunk gives exactly XmpReader's tags for the same bytes.
  EXPECT_EQ(read(riff("WEBP", {ck("XMP ", bytes(kXmp))})), *xmp);
}

TEST(RiffAvi, MainHeaderRatesAndStreams) {
  struct Case { std::uint32_t us, max_bps; std::string rate, data_rate; };
  // The frame rate is 1e6 / microseconds, rounded to three decimals with trailing zeros dropped:
  // 33367 gives 29.96973, printed 29.97, and 7 gives 142857.143; a frame time of 0 gives no tag.
  // The data rate is bytes / 1000: 1234567 gives 1235 kB/s and 12346 gives 12.35 kB/s.
  const Case cases[] = {{40000, 0, "25", "0 kB/s"}, {33367, 250000, "29.97", "250 kB/s"},
                        {33366, 1234567, "29.971", "1235 kB/s"}, {0, 500, "<none>", "0.5 kB/s"},
                        {1, 12346, "1000000", "12.35 kB/s"}, {7, 0xFFFFFFFF, "142857.143", "4294967 kB/s"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.us);
    const auto tags = read(riff("AVI ", {list("hdrl", {avih(c.us, c.max_bps, 10)})}));
    EXPECT_EQ(print_of(tags, "FrameRate"), c.rate);
    EXPECT_EQ(print_of(tags, "MaxDataRate"), c.data_rate);
  }
  // A full header: main header, a video and an audio stream list, each with its stream header and
  // format, and an odml list whose dmlh gives TotalFrameCount; the duration is 250 frames x 40000
  // us = 10 s.
  const auto tags = read(riff("AVI ", {list("hdrl", {avih(40000, 0, 250, 2, 640, 480),
                                                     list("strl", {strh("vids", "MJPG", 1, 25, 250),
                                                                   ck("strf", cat({le32(40), le32(640), le32(480), le16(1), le16(24),
                                                                                   bytes("mjpg"), le32(921600), le32(0), le32(0),
                                                                                   le32(0), le32(0)}))}),
                                                     list("strl", {strh("auds", std::string("\0\0\0\0", 4), 1, 44100, 441000, 5, 4),
                                                                   ck("strf", cat({le16(1), le16(2), le32(44100), le32(176400), le16(4), le16(16)}))}),
                                                     list("odml", {ck("dmlh", le32(251))})})}));
  const Pairs want = {{"FrameRate", "25"}, {"MaxDataRate", "0 kB/s"}, {"FrameCount", "250"}, {"StreamCount", "2"},
                      {"ImageWidth", "640"}, {"ImageHeight", "480"}, {"StreamType", "Video"}, {"VideoCodec", "MJPG"},
                      {"VideoFrameRate", "25"}, {"VideoFrameCount", "250"}, {"Quality", "Default"}, {"SampleSize", "Variable"},
                      {"BMPVersion", "Windows V3"}, {"Planes", "1"}, {"BitDepth", "24"}, {"Compression", "MJPG"},
                      {"ImageLength", "921600"}, {"PixelsPerMeterX", "0"}, {"PixelsPerMeterY", "0"},
                      {"NumColors", "Use BitDepth"}, {"NumImportantColors", "All"},
                      // The second stream header: no second StreamType, Quality or SampleSize.
                      {"AudioCodec", ""}, {"AudioSampleRate", "44100"}, {"AudioSampleCount", "441000"},
                      {"Encoding", "Microsoft PCM"}, {"NumChannels", "2"}, {"SampleRate", "44100"},
                      {"AvgBytesPerSec", "176400"}, {"BitsPerSample", "16"}, {"TotalFrameCount", "251"},
                      {"Duration", "10.00 s"}};
  EXPECT_EQ(pairs(tags), want);
  for (const Tag& t : tags) EXPECT_EQ(t.group, (mw::TagGroup{"RIFF", "AVI", "Video"}));

  // Stream-type, quality, sample-size and compression texts.
  struct S { std::string type; std::uint32_t quality, sample; std::string st, q, ss; };
  // Sample size 0 prints Variable, 1 "1 byte", larger counts "N bytes"; an unknown stream type
  // prints as its four characters, and quality prints as a number unless it is 0xFFFFFFFF.
  for (const S& s : {S{"txts", 7, 1, "Text", "7", "1 byte"}, S{"iavs", 0, 2, "Interleaved Audio+Video", "0", "2 bytes"},
                     S{"abcd", 1, 0, "abcd", "1", "Variable"}}) {
    const auto t = read(riff("AVI ", {strh(s.type, "xxxx", 1, 1, 1, s.quality, s.sample)}));
    EXPECT_EQ(print_of(t, "StreamType"), s.st);
    EXPECT_EQ(print_of(t, "Quality"), s.q);
    EXPECT_EQ(print_of(t, "SampleSize"), s.ss);
  }
  struct C { std::uint32_t comp; std::string text; };
  // A bitmap header size of 124 reports Windows V5; compression 0 and 5 have names, 6 and 256
  // print as numbers, and 0x34363268 prints as H264.
  for (const C& c : {C{0, "None"}, C{5, "PNG"}, C{6, "6"}, C{256, "256"}, C{0x34363268, "H264"}}) {
    const auto t = read(riff("AVI ", {strh("vids", "x", 1, 1, 1),
                                      ck("strf", cat({le32(124), le32(1), le32(1), le16(1), le16(8), le32(c.comp), B(20, 0)}))}));
    EXPECT_EQ(print_of(t, "Compression"), c.text);
    EXPECT_EQ(print_of(t, "BMPVersion"), "Windows V5");
  }
}

TEST(RiffAvi, DurationsAndTheirRule) {
  struct Case { std::uint32_t us, frames, scale, rate, length; std::string duration; };
  // With a video stream, ratios of 2 and 2.96 between total frames and stream length take the
  // stream's 250 / 25 = 10 s, while 1.2 and 3.2 take frames x frame time; 4500 x 0.04 s = 180 s
  // prints as 3:00.00.
  const Case cases[] = {
      {40000, 250, 0, 0, 0, "10.00 s"},        // frames only
      {40000, 500, 1, 25, 250, "10.00 s"},     // twice the stream's: the stream's
      {40000, 740, 1, 25, 250, "10.00 s"},     // 2.96x: still the stream's
      {40000, 800, 1, 25, 250, "32.00 s"},     // 3.2x: the total frames'
      {40000, 300, 1, 25, 250, "12.00 s"},     // 1.2x: the total frames'
      {40000, 0, 1, 25, 250, "<none>"},        // no frames, ratio 0
      {0, 250, 1, 25, 250, "<none>"},          // no frame time
      {40000, 4500, 0, 0, 0, "3:00.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    B streams = c.scale ? strh("vids", "xxxx", c.scale, c.rate, c.length) : B{};
    EXPECT_EQ(print_of(read(riff("AVI ", {avih(c.us, 0, c.frames), streams})), "Duration"), c.duration);
  }
  // An avih declared as 56 bytes, cut after 20: no main-header tags, no error.
  B cut = riff("AVI ", {avih(40000, 0, 250)});
  // 12 bytes of RIFF head, 8 of chunk head and 20 of avih data.
  cut.resize(12 + 8 + 20);
  EXPECT_TRUE(read(cut).empty());
}

TEST(RiffAvi, CaptureDate) {
  struct Case { std::string text, want; };
  // Expected capture dates: ctime-style text with trailing newline and NUL, a lower-case month, a
  // leading "+" on day and year, 12-hour times where 12 PM stays 12 and 12 AM becomes 00, a lone
  // "p", added ":00" seconds, and, with two spaces, seconds cut to 00; text no form matches comes
  // back as given.
  const Case cases[] = {
      {std::string("Mon Mar 10 15:04:43 2003\n\0", 26), "2003:03:10 15:04:43"},
      {"mon DEC +5 1:02:03 +2010", "2010:12:05 1:02:03"},
      {"2005/08/12 3:45 PM", "2005:08:12 15:45:00"},
      {"2005/08/12 12:05 PM", "2005:08:12 12:05:00"},
      {"2005/08/12 12:05 AM", "2005:08:12 00:05:00"},
      {"2005/08/12 3:45 am", "2005:08:12 03:45:00"},
      {"2005/ 8/ 12/ 3: 7 p", "2005:08:12 15:07:00"},
      {"2004-07-01 10:11:12", "2004:07:01 10:11:12"},
      {"2004/07/01  10:11:12 ", "2004:07:01 10:11:00"},
      {"2004-07-01", "2004-07-01"},
      {"2004/07/99999999999 1:2", "2004/07/99999999999 1:2"},
      {"Mon Foo 10 15:04:43 2003", "Mon Foo 10 15:04:43 2003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(print_of(read(riff("AVI ", {ck("IDIT", bytes(c.text))})), "DateTimeOriginal"), c.want);
  }
  // An all-zero IDIT gives no DateTimeOriginal tag.
  EXPECT_EQ(find(read(riff("AVI ", {ck("IDIT", B(4, 0))})), "DateTimeOriginal"), nullptr);
}

TEST(RiffAvi, EmbeddedBlocksAndCameraLists) {
  auto exif = mw::metadata::exif::ExifReader::read(tiny_tiff());
  ASSERT_TRUE(exif.ok());
  // A strd chunk starting "AVIF" and four more bytes carries TIFF data after them, read exactly as
  // ExifReader reads it.
  EXPECT_EQ(read(riff("AVI ", {ck("strd", cat({bytes("AVIF"), B(4, 0), tiny_tiff()}))})), *exif);
  EXPECT_EQ(read(riff("AVI ", {ck("EXIF", cat({bytes(std::string("Exif\0\0", 6)), tiny_tiff()}))})), *exif);
  EXPECT_EQ(read(riff("AVI ", {ck("EXIF", tiny_tiff())})), *exif);
  // A _PMX chunk is read as XMP.
  EXPECT_EQ(print_of(read(riff("AVI ", {ck("_PMX", bytes(kXmp))})), "CreatorTool"), "Tester");

  // Inside an "exif" list: ecor gives Make, emdl gives Model with its NUL trimmed, ever gives
  // ExifVersion, an all-zero etim gives nothing, emnt stays binary, and an unknown code is
  // ignored.
  const auto tags = read(riff("AVI ", {list("exif", {ck("ecor", bytes("Maker")), ck("emdl", bytes(std::string("Cam 1\0", 6))),
                                                     ck("ever", bytes("0220")), ck("etim", B(3, 0)),
                                                     ck("emnt", {1, 2, 3}), ck("zzzz", bytes("x"))})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"Make", "Maker"}, {"Model", "Cam 1"}, {"ExifVersion", "0220"},
                                {"MakerNotes", "(Binary data 3 bytes)"}}));
  EXPECT_EQ(find(tags, "Model")->description, "Camera Model Name");

  // A Pentax note in a "hydt" list: the maker-note reader's own result is appended unchanged.
  const B note = cat({bytes(std::string("PENTAX \0MM", 10)), {0, 1, 0, 1, 0, 3, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0}});
  // The expected tags come from calling parse_makernotes on the same bytes, so the reader is
  // checked against it rather than against fixed values.
  const auto mn = mw::metadata::makernotes::parse_makernotes(note, 0, note.size(), "PENTAX", "", true);
  EXPECT_EQ(read(riff("AVI ", {list("hydt", {ck("mknt", note)})})), mn);
  // A "pntx" list with a hymn chunk is expected to yield nothing.
  EXPECT_TRUE(read(riff("AVI ", {list("pntx", {ck("hymn", bytes("PENTAX"))})})).empty());
}

TEST(RiffAvi, ListNestingIsBounded) {
  B inner = ck("dmlh", le32(7));
  // Sixteen odml lists around the dmlh chunk are still read; a seventeenth hides it.
  for (int i = 0; i < 16; ++i) inner = list("odml", {inner});
  EXPECT_EQ(print_of(read(riff("AVI ", {inner})), "TotalFrameCount"), "7");
  inner = list("odml", {inner});
  EXPECT_EQ(print_of(read(riff("AVI ", {inner})), "TotalFrameCount"), "<none>");
  // Deep nesting of a hostile file neither overflows nor hangs.
  B deep;
  // Each of the 100000 heads is a LIST declaring 0x7FFFFFFF bytes of type hdrl, under a RIFF head
  // declaring 0 bytes; the read must return with no tags.
  for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {'L', 'I', 'S', 'T', 0xFF, 0xFF, 0xFF, 0x7F, 'h', 'd', 'r', 'l'});
  EXPECT_TRUE(read(cat({bytes("RIFF"), le32(0), bytes("AVI "), deep})).empty());
}

TEST(RiffWav, DurationsAndFormat) {
  struct Case { std::uint32_t avg; std::uint64_t data; std::string want; };
  // The duration is data size / average bytes per second: 420000 / 1000 = 420 s prints 7:00.00,
  // 7451 / 2 = 3725.5 s prints 1:02:05.50, 1 / 3 prints 0.33 s, and an average of 0 gives no tag.
  const Case cases[] = {{4000, 40000, "10.00 s"}, {1000, 420000, "7:00.00"}, {2, 7451, "1:02:05.50"},
                        {0, 40000, "<none>"}, {3, 1, "0.33 s"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    // The declared data size counts even when the data itself is cut off.
    const B file = cat({riff("WAVE", {fmt(1, 1, 8000, c.avg)}), bytes("data"), le32(std::uint32_t(c.data))});
    EXPECT_EQ(print_of(read(file), "Duration"), c.want);
  }
  // Without a data chunk the file length stands in.
  EXPECT_EQ(print_of(read(cat({riff("WAVE", {fmt(1, 1, 8000, 10)}), B(60, 0)})), "Duration"), "9.60 s");

  // Under a minute prints seconds with two decimals; over an hour prints h:mm:ss.ss; even a huge
  // value yields some text.
  EXPECT_EQ(rf::format_duration(59.994), "59.99 s");
  EXPECT_EQ(rf::format_duration(3725.5), "1:02:05.50");
  EXPECT_EQ(rf::format_duration(1e300).empty(), false);

  // A 14-byte format 0x55 and a 15-byte unknown code each give four tags, the 12-byte one none;
  // the file is 12 + 22 + 24 + 20 = 78 bytes at 1 byte per second, so 78 s prints 1:18.00.
  const auto tags = read(riff("WAVE", {fmt(0x55, 2, 44100, 16000, 14), fmt(0x1234, 1, 1, 1, 15), fmt(3, 1, 1, 1, 12)}));
  EXPECT_EQ(pairs(tags), (Pairs{{"Encoding", "MP3"}, {"NumChannels", "2"}, {"SampleRate", "44100"}, {"AvgBytesPerSec", "16000"},
                                {"Encoding", "Unknown"}, {"NumChannels", "1"}, {"SampleRate", "1"}, {"AvgBytesPerSec", "1"},
                                {"Duration", "1:18.00"}}));
  for (const Tag& t : tags) EXPECT_EQ(t.group, (mw::TagGroup{"RIFF", "WAV", "Audio"}));
}

TEST(RiffInfo, InfoList) {
  const auto tags = read(riff("WAVE", {list("INFO", {ck("INAM", bytes(std::string("My clip\0", 8))),
                                                     ck("ISFT", bytes("Encoder 1.0")), ck("ICRD", bytes("2003-10-15")),
                                                     ck("IDIT", bytes("2003-10-15 1")), ck("XYZW", bytes("abc")),
                                                     ck("IMED", B(5, 0)), ck("IDPI", bytes("300")),
                                                     ck("TURL", bytes("u")), ck({"\xff\xfe\x00\x01", 4}, bytes("q"))})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"Title", "My clip"}, {"Software", "Encoder 1.0"}, {"DateCreated", "2003:10:15"},
                                {"DateTimeOriginal", "2003-10-15 1"}, {"XYZW", "abc"}, {"DotsPerInch", "300"},
                                {"URL", "u"}, {"????", "q"}}));
  EXPECT_EQ(find(tags, "DotsPerInch")->description, "Dots Per Inch");
  EXPECT_EQ(find(tags, "DateTimeOriginal")->description, "Date/Time Original");
  EXPECT_EQ(find(tags, "URL")->description, "URL");
  // "INF0" is read too; a sub-chunk past the list's end ends the list.
  const auto cut = read(riff("AVI ", {list("INF0", {ck("IART", bytes("Me")), cat({bytes("ICOP"), le32(100), bytes("x")})}),
                                      ck("IDIT", bytes("2004-07-01 10:11:12"))}));
  EXPECT_EQ(pairs(cut), (Pairs{{"Artist", "Me"}, {"DateTimeOriginal", "2004:07:01 10:11:12"}}));
  EXPECT_EQ(cut[0].group, (mw::TagGroup{"RIFF", "AVI", "Video"}));
}

TEST(RiffInfo, BroadcastExtension) {
  auto bext = [](std::string desc, std::string date, std::string time, std::size_t size) {
    // The chunk lays out the description at 0, originator at 256, reference at 288, date at 320
    // and time at 330, 602 bytes in all.
    B d(602, 0);
    std::copy(desc.begin(), desc.end(), d.begin());
    std::copy_n("Orig", 4, d.begin() + 256);
    std::copy_n("Ref", 3, d.begin() + 288);
    std::copy(date.begin(), date.end(), d.begin() + 320);
    std::copy(time.begin(), time.end(), d.begin() + 330);
    d.resize(size);
    return riff("WAVE", {ck("bext", d)});
  };
  EXPECT_EQ(pairs(read(bext("Desc", "2010-05-01", "13-45-00", 602))),
            (Pairs{{"Description", "Desc"}, {"Originator", "Orig"}, {"OriginatorReference", "Ref"},
                   {"DateTimeOriginal", "2010:05:01 13:45:00"}}));
  // An empty time leaves the date alone.
  EXPECT_EQ(print_of(read(bext("D", "2010-05-01", "", 602)), "DateTimeOriginal"), "2010:05:01");
  // At 300 bytes the reference field is incomplete, so only the description and originator are
  // read.
  EXPECT_EQ(pairs(read(bext("D", "2010-05-01", "13-45-00", 300))), (Pairs{{"Description", "D"}, {"Originator", "Orig"}}));
  // Fewer than 256 bytes hold no complete field, so no tags.
  EXPECT_TRUE(read(bext("D", "", "", 255)).empty());
  // Latin-1 bytes around the split: a tag, without failing.
  EXPECT_NE(print_of(read(bext("D", "2010-05-0\xE9", "\xE9-45", 602)), "DateTimeOriginal"), "<none>");
  // A chunk declared 602 bytes but cut at 300: what is there is read.
  B cut = bext("Desc", "2010-05-01", "13-45-00", 602);
  // 12 bytes of RIFF head and 8 of chunk head, then 300 of the declared 602.
  cut.resize(12 + 8 + 300);
  EXPECT_EQ(pairs(read(cut)), (Pairs{{"Description", "Desc"}, {"Originator", "Orig"}}));
}

// ---------------------------------------------------------------------------------------------
// Real files

TEST(RiffRealFiles, CwebpAndWebpmux) {
  const fs::path d = temp_dir("riff");
  MW_REQUIRE_CORPUS();
  const fs::path jpg = mwtest::corpus_path("camera-samples/jpg/Pentax_K10D.jpg");
  const fs::path webp = d / "k10d.webp";
  // Paths are wrapped in single quotes for the shell; each conversion must succeed before the dump
  // is checked.
  ASSERT_TRUE(run("cwebp -quiet -metadata all '" + jpg.string() + "' -o '" + webp.string() + "'"));
  const Dump a = dump(webp);
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.value("RIFF\tWebP\tWebP_Flags"), "XMP, EXIF, ICC Profile");
  EXPECT_EQ(a.value("RIFF\tWebP\tImageWidth"), "100");
  EXPECT_EQ(a.value("RIFF\tWebP\tICC_Profile").rfind("(Binary data ", 0), 0u);
  // The camera model keeps the trailing spaces it was stored with.
  EXPECT_EQ(a.value("EXIF\tIFD0\tModel"), "PENTAX K10D        ");
  EXPECT_EQ(a.value("EXIF\tExifIFD\tDateTimeOriginal"), "2008:05:04 16:47:24");
  EXPECT_EQ(a.value("XMP\tXMP-tiff\tMake"), "PENTAX Corporation");

  // webpmux: a lossless image with EXIF and XMP chunks added.
  const fs::path ll = d / "ll.webp", mux1 = d / "mux1.webp", mux2 = d / "mux2.webp";
  const fs::path exif = d / "exif.bin", xmp = d / "x.xmp";
  {
    const B t = tiny_tiff();
    // EXIF and XMP payloads are written to files for webpmux to insert.
    std::FILE* f = std::fopen(exif.c_str(), "wb");
    std::fwrite(t.data(), 1, t.size(), f);
    std::fclose(f);
    f = std::fopen(xmp.c_str(), "wb");
    std::fwrite(kXmp.data(), 1, kXmp.size(), f);
    std::fclose(f);
  }
  const fs::path png = d / "alpha.png";
  // A half-transparent image made lossless, then given EXIF and then XMP, so the final file
  // carries alpha, EXIF and XMP flags.
  if (!run("convert -size 7x5 xc:'rgba(0,0,255,0.5)' '" + png.string() + "'") ||
      !run("cwebp -quiet -lossless '" + png.string() + "' -o '" + ll.string() + "'") ||
      !run("webpmux -set exif '" + exif.string() + "' '" + ll.string() + "' -o '" + mux1.string() + "'") ||
      !run("webpmux -set xmp '" + xmp.string() + "' '" + mux1.string() + "' -o '" + mux2.string() + "'"))
    FAIL() << "convert, cwebp or webpmux failed";
  const Dump b = dump(mux2);
  EXPECT_EQ(b.value("RIFF\tWebP\tWebP_Flags"), "XMP, EXIF, Alpha");
  EXPECT_EQ(b.value("RIFF\tWebP\tAlphaIsUsed"), "Yes");
  EXPECT_EQ(b.value("EXIF\tIFD0\tMake"), "Rifcam");
  EXPECT_EQ(b.value("XMP\tXMP-xmp\tCreatorTool"), "Tester");
  fs::remove_all(d);
}

TEST(RiffRealFiles, FfmpegWavAndAvi) {
  const fs::path d = temp_dir("riff");
  const fs::path wav = d / "a.wav", avi = d / "a.avi";
  // A 2-second WAV with title, comment and broadcast-extension fields, and a 2-second AVI with one
  // video and one audio stream.
  if (!run("ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=2 -ar 8000 -metadata title='My clip' "
           "-metadata comment=hello -write_bext 1 -metadata description='bext desc' -metadata originator=Orig "
           "-metadata origination_date=2010-05-01 -metadata origination_time=13-45-00 '" + wav.string() + "'") ||
      !run("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25:duration=2 -f lavfi -i sine=duration=2 "
           "-c:v mjpeg -c:a pcm_s16le -metadata title=Clip -metadata artist=Me '" + avi.string() + "'"))
    FAIL() << "ffmpeg failed";
  const Dump w = dump(wav);
  ASSERT_EQ(w.status, 0);
  EXPECT_EQ(w.value("RIFF\tWAV\tEncoding"), "Microsoft PCM");
  EXPECT_EQ(w.value("RIFF\tWAV\tSampleRate"), "8000");
  EXPECT_EQ(w.value("RIFF\tWAV\tTitle"), "My clip");
  EXPECT_EQ(w.value("RIFF\tWAV\tComment"), "hello");
  EXPECT_EQ(w.value("RIFF\tWAV\tDescription"), "bext desc");
  EXPECT_EQ(w.value("RIFF\tWAV\tOriginator"), "Orig");
  EXPECT_EQ(w.value("RIFF\tWAV\tDateTimeOriginal"), "2010:05:01 13:45:00");
  EXPECT_EQ(w.value("RIFF\tWAV\tDuration"), "2.00 s");
  const Dump a = dump(avi);
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.value("RIFF\tAVI\tFrameRate"), "25");
  EXPECT_EQ(a.value("RIFF\tAVI\tFrameCount"), "50");
  EXPECT_EQ(a.value("RIFF\tAVI\tStreamCount"), "2");
  EXPECT_EQ(a.value("RIFF\tAVI\tImageWidth"), "64");
  EXPECT_EQ(a.value("RIFF\tAVI\tStreamType"), "Video");
  EXPECT_EQ(a.value("RIFF\tAVI\tVideoCodec"), "MJPG");
  EXPECT_EQ(a.value("RIFF\tAVI\tCompression"), "MJPG");
  EXPECT_EQ(a.value("RIFF\tAVI\tAudioSampleRate"), "44100");
  EXPECT_EQ(a.value("RIFF\tAVI\tEncoding"), "Microsoft PCM");
  EXPECT_EQ(a.value("RIFF\tAVI\tTitle"), "Clip");
  EXPECT_EQ(a.value("RIFF\tAVI\tArtist"), "Me");
  EXPECT_EQ(a.value("RIFF\tAVI\tDuration"), "2.00 s");
  fs::remove_all(d);
}
