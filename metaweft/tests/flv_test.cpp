// FLV reader: header flags, the first audio and video tags, the AMF0 metadata walk and its
// number formatters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "base/read_budget.hpp"
#include "formats/flv.hpp"
#include "test_support.hpp"

namespace flv = metaweft::formats::flv;
using mwtest::Bytes;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;

namespace {

// AMF0 pieces.
Bytes key(std::string_view k) { return cat({be16(unsigned(k.size())), bytes(k)}); }
// Builds an AMF0 number: type byte 0, then the double's IEEE-754 bit pattern big-endian, high word
// first. memcpy takes the bits without breaking aliasing rules.
Bytes num(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, 8);
  return cat({{0}, be32(std::uint32_t(b >> 32)), be32(std::uint32_t(b))});
}
// An AMF0 string is type 2 followed by the same 16-bit length and bytes that a key uses.
Bytes str(std::string_view s) { return cat({{2}, key(s)}); }
Bytes boolean(bool b) { return {1, std::uint8_t(b)}; }
// Object end marker: an empty key (length 0) followed by type 9. Object and ECMA-array walks stop
// on it.
const Bytes kEnd{0, 0, 9};
// Type 3, then the key/value pairs, closed by kEnd.
Bytes object(std::initializer_list<Bytes> pairs_) { return cat({{3}, cat(pairs_), kEnd}); }
// A strict array is type 10, a 32-bit element count, then the elements, with no end marker.
Bytes strict(std::initializer_list<Bytes> elems) {
  return cat({{10}, be32(std::uint32_t(elems.size())), cat(elems)});
}
// Reuses num's nine bytes with the type byte changed to 11, then appends the zone offset in
// minutes as a 16-bit two's-complement value. For example, -300 is stored as 0xFED4.
Bytes date(double ms, std::int16_t offset) {
  Bytes n = num(ms);
  n[0] = 11;
  return cat({n, be16(std::uint16_t(offset))});
}

// FLV tag: type, 24-bit data size, seven zero bytes for timestamp and stream id, the data, then
// PreviousTagSize. PreviousTagSize is the data size plus the 11 header bytes, so one data byte
// gives 12.
Bytes tag(std::uint8_t type, const Bytes& data) {
  const auto n = std::uint32_t(data.size());
  return cat({{type, std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)}, Bytes(7, 0), data,
              be32(n + 11)});
}
// onMetaData holding the pairs as an object.
Bytes meta(std::initializer_list<Bytes> pairs_) { return tag(18, cat({str("onMetaData"), object(pairs_)})); }
// "FLV", version 1, the flags byte (0x04 audio, 0x01 video in these tests), header size 9, then
// the zero PreviousTagSize that comes before the first tag.
Bytes file(std::uint8_t flags, std::initializer_list<Bytes> tags) {
  return cat({bytes("FLV"), {1, flags}, be32(9), be32(0), cat(tags)});
}

// Restarts the read budget at the input size before each read. On failure it reports the error and
// returns no tags, so later expectations still run.
std::vector<metaweft::Tag> read(const Bytes& b) {
  metaweft::read_budget::start(b.size());
  auto r = flv::read_flv(b);
  EXPECT_TRUE(r) << r.error().debug_string();
  return r ? *r : std::vector<metaweft::Tag>{};
}

TEST(Flv, HeaderChecksAndFlags) {
  // Three rejects: eight bytes (one short of a header), version 2, and a wrong signature. All
  // three give the same error.
  for (const Bytes& bad : {bytes(std::string("FLV\x01\x05\0\0\0", 8)), bytes(std::string("FLV\x02\x05\0\0\0\x09", 9)),
                           bytes(std::string("XLV\x01\x05\0\0\0\x09", 9))}) {
    auto r = flv::read_flv(bad);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text, "not an FLV file");
  }
  // Nine bytes with both flags: exactly HasAudio then HasVideo, whatever the header size says.
  EXPECT_EQ(pairs(read(bytes(std::string("FLV\x01\x05\xff\xff\xff\xff", 9)))),
            (Pairs{{"HasAudio", "Yes"}, {"HasVideo", "Yes"}}));

  // 0x2E splits into codec 2 (MP3), rate bits 3 (44100), size bit 1 (16-bit) and channel bit 0
  // (mono); 0x12 has video codec 2. The later 0xAF and 0x17 tags add nothing, and the header flags
  // come after the codec tags.
  const auto tags = read(file(0x05, {tag(8, {0x2E}), tag(9, {0x12}), tag(8, {0xAF}), tag(9, {0x17})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"AudioCodecID", "2"}, {"AudioSampleRate", "44100"}, {"AudioBitsPerSample", "16"},
                                {"AudioChannels", "1 (mono)"}, {"AudioEncoding", "MP3"}, {"VideoCodecID", "2"},
                                {"VideoEncoding", "Sorenson H.263"}, {"HasAudio", "Yes"}, {"HasVideo", "Yes"}}));
  EXPECT_EQ(tags[0].group.family0, "FLV");
  EXPECT_EQ(tags[0].group.family2, "Other");
  EXPECT_EQ(tags[0].description, "Audio Codec ID");
  // 0xA1: codec 10 (AAC), rate bits 0 (5512), size bit 0 (8-bit), channel bit 1 (stereo).
  EXPECT_EQ(pairs(read(file(0x04, {tag(8, {0xA1})}))),
            (Pairs{{"AudioCodecID", "10"}, {"AudioSampleRate", "5512"}, {"AudioBitsPerSample", "8"},
                   {"AudioChannels", "2 (stereo)"}, {"AudioEncoding", "AAC"}, {"HasAudio", "Yes"}}));
  // A tag running past the end stops the walk.
  Bytes cut = file(0x01, {tag(9, {0x17, 1, 2, 3})});
  // The tag is 11 + 4 + 4 bytes. Dropping 6 leaves only two of its four data bytes, so the
  // declared size overruns the end.
  cut.resize(cut.size() - 6);
  EXPECT_EQ(pairs(read(cut)), (Pairs{{"HasVideo", "Yes"}}));
}

// The same name from the header, an audio tag or metadata yields one tag. It holds the last value
// emitted and sits at the position of that last emission.
TEST(Flv, DuplicatesKeepTheLastInEmissionOrder) {
  // The metadata's false wins over the header flag.
  EXPECT_EQ(print_of(read(file(0x04, {meta({key("hasAudio"), boolean(false)})})), "HasAudio"), "No");

  // Metadata audiocodecid 10 against the audio tag's codec 2; the reading order decides which
  // value survives.
  const Bytes m = meta({key("audiocodecid"), num(10), key("width"), num(640)});
  const Bytes audio = tag(8, {0x2E});
  auto tags = read(file(0x04, {m, audio}));
  EXPECT_EQ(print_of(tags, "AudioCodecID"), "2");
  EXPECT_EQ(tags.back().name, "HasAudio");
  // With the audio tag first, metadata emits AudioCodecID later. The earlier copy is removed and
  // its value becomes 10, while the audio tag's other four fields keep their places.
  tags = read(file(0x04, {audio, m}));
  EXPECT_EQ(print_of(tags, "AudioCodecID"), "10");
  EXPECT_EQ(mwtest::names(tags), (std::vector<std::string>{"AudioSampleRate", "AudioBitsPerSample", "AudioChannels",
                                                           "AudioEncoding", "AudioCodecID", "ImageWidth", "HasAudio"}));

  // Only the first script-data tag is examined.
  tags = read(file(0, {tag(18, str("onCuePoint")), meta({key("width"), num(1)})}));
  EXPECT_EQ(print_of(tags, "ImageWidth"), "<none>");
  tags = read(file(0, {meta({key("width"), num(1)}), meta({key("width"), num(2)})}));
  EXPECT_EQ(print_of(tags, "ImageWidth"), "1");
}

TEST(Flv, MetadataValues) {
  // ECMA array: type 8 and a 32-bit count, then pairs closed by kEnd. It is read like an object.
  const Bytes ecma_meta = tag(18, cat({str("onMetaData"), {8}, be32(1), key("width"), num(640), kEnd}));
  EXPECT_EQ(pairs(read(file(0, {ecma_meta}))), (Pairs{{"ImageWidth", "640"}}));

  // Covers every value type. Trailing blanks are trimmed from the short string but kept in the
  // long string (type 12). Null (5), undefined (6) and an empty strict array emit nothing. Objects
  // inside a strict array are numbered by index, while a scalar element (4) goes to the bare array
  // name. An empty key takes its parent's name.
  const auto tags = read(file(0, {meta({
      key("duration"), num(3725.4), key("starttime"), num(7.5), key("totalduration"), num(0),
      key("videodatarate"), num(1500), key("audiodatarate"), num(128), key("framerate"), num(29.97002997),
      key("encoder"), str("Lavf59 \t "), key("long"), cat({{12}, be32(5), bytes("abc  ")}),
      key("xml"), cat({{15}, be32(2), bytes("<a")}), key(""), num(1.0 / 3),
      key("creationdate"), date(1262304000000.0, 0), key("metadatadate"), date(1262304000123.0, -300),
      key("nothing"), {5}, key("undef"), {6},
      key("keyframes"), object({key("times"), strict({num(0), num(2.002)}), key("filepositions"),
                                strict({num(13), num(1e20)}), key(""), str("k")}),
      key("list"), strict({boolean(true), str(" x "), num(-2)}), key("empty"), strict({}),
      key("cuePoints"), strict({object({key("name"), str("a"), key("time"), num(1.5), key("parameters"),
                                        object({key("x"), str("y")})}),
                                num(4), object({key("name"), str("b")})}),
      key("ßig"), boolean(true)})}));
  // Worked values: 3725.4 s is 1 h 2 min 5 s; videodatarate 1500 and audiodatarate 128 come out as
  // 1.5 Mbps and 128 kbps, so the rate is scaled by 1000 before the bitrate formatter. The -300
  // offset only labels the zone and leaves the shown clock time unshifted.
  EXPECT_EQ(pairs(tags), (Pairs{{"Duration", "1:02:05"}, {"StartTime", "7.50 s"}, {"TotalDuration", "0 s"},
                                {"VideoBitrate", "1.5 Mbps"}, {"AudioBitrate", "128 kbps"}, {"FrameRate", "29.97"},
                                {"Encoder", "Lavf59"}, {"Long", "abc  "}, {"Xml", "<a"}, {"", "0.3333333333"},
                                {"CreateDate", "2010:01:01 00:00:00+00:00"},
                                {"MetadataDate", "2010:01:01 00:00:00.123000-05:00"},
                                {"KeyFramesTimes", "0, 2.002"}, {"KeyFramePositions", "13, 100000000000000000000"},
                                {"Keyframes", "k"}, {"List", "Yes,  x , -2"}, {"CuePoint0Name", "a"},
                                {"CuePoint0Time", "1.5"}, {"CuePoint0ParameterX", "y"}, {"CuePoint2Name", "b"},
                                {"CuePoint", "4"}, {"SSig", "Yes"}}));
  // Every metadata tag here carries its name as its description.
  for (const auto& t : tags) EXPECT_EQ(t.description, t.name);
}

TEST(Flv, WalkEndsAndNestingBound) {
  // A null inside a strict array ends the metadata walk; what came before stays.
  auto tags = read(file(0, {meta({key("a"), num(1), key("b"), strict({num(2), {5}, num(3)}), key("c"), num(4)})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"A", "1"}, {"B", "2"}}));
  // An unsupported type (4) ends it too; a number that does not fit emits nothing.
  tags = read(file(0, {meta({key("a"), num(1), key("b"), {4}, key("c"), num(4)})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"A", "1"}}));
  // The number for b has only two of its eight bytes and the object has no end marker. Only a
  // survives.
  tags = read(file(0, {tag(18, cat({str("onMetaData"), {3}, key("a"), num(1), key("b"), {0, 1, 2}}))}));
  EXPECT_EQ(pairs(tags), (Pairs{{"A", "1"}}));

  // 64 levels of objects below onMetaData are read; a 65th ends the walk.
  const auto nest = [](int levels) {
    Bytes inner = cat({key("v"), num(1)});
    for (int i = 0; i < levels; ++i) inner = cat({key("o"), {3}, inner, kEnd});
    return file(0, {tag(18, cat({str("onMetaData"), {3}, inner, key("after"), num(2), kEnd}))});
  };
  // At 64 levels the leaf is named with 64 'O's plus "V", and the walk carries on to After.
  tags = read(nest(64));
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].name, std::string(64, 'O') + "V");
  EXPECT_EQ(tags[1].name, "After");
  // At 65 levels the walk ends before reaching any leaf. No tag comes before the leaf, so nothing
  // at all is emitted.
  EXPECT_TRUE(read(nest(65)).empty());
}

TEST(Flv, NumberFormatters) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Up to ten decimals with trailing zeros dropped: 1/3 becomes 0.3333333333 and 1e-11 becomes 0.
  // Negative zero prints as "0", and 1e20 prints all its digits.
  for (auto [v, text] : std::vector<std::pair<double, std::string>>{
           {25, "25"}, {-0.0, "0"}, {-3, "-3"}, {29.97, "29.97"}, {1.0 / 3, "0.3333333333"}, {1e20, "100000000000000000000"},
           {1e-11, "0"}, {nan, "NaN"}, {inf, "inf"}, {-inf, "-inf"}})
    EXPECT_EQ(flv::flv_format_number(v), text) << v;
  // Divides by 1000 per unit up to Gbps and keeps three significant digits. 99960 becomes 99.96
  // kbps and rounds to 100; 3e12 stops at 3000 Gbps. Negatives and -inf stay in bps, while NaN and
  // +inf end in Gbps.
  for (auto [v, text] : std::vector<std::pair<double, std::string>>{
           {0, "0 bps"}, {999, "999 bps"}, {1500, "1.5 kbps"}, {44100, "44.1 kbps"}, {128000, "128 kbps"},
           {99960, "100 kbps"}, {1234567, "1.23 Mbps"}, {4294967295, "4.29 Gbps"}, {3e12, "3000 Gbps"},
           {-1500, "-1500 bps"}, {0.012345, "0.0123 bps"}, {nan, "NaN Gbps"}, {inf, "inf Gbps"}, {-inf, "-inf bps"},
           {std::numeric_limits<double>::denorm_min(), "0 bps"}, {1e21, "1000000000000 Gbps"},
           {-1e22, "-10000000000000000000000 bps"}})
    EXPECT_EQ(flv::flv_convert_bitrate(v), text) << v;
  // Small values print as seconds with two decimals; 29.999 rounds to "30.00 s" in that form.
  // Larger and negative values use h:mm:ss, a day prefix appears only above 24 h (90061 = 86400 +
  // 3661), and NaN prints as zero time.
  for (auto [v, text] : std::vector<std::pair<double, std::string>>{
           {0, "0 s"}, {-0.0, "0 s"}, {7.5, "7.50 s"}, {12.345, "12.35 s"}, {0.004, "0.00 s"}, {3725.4, "1:02:05"},
           {86400, "24:00:00"}, {-45, "-0:00:45"}, {90061, "1d 1:01:01"}, {29.999, "30.00 s"}, {nan, "0:00:00"}})
    EXPECT_EQ(flv::flv_convert_duration(v), text) << v;
  // Infinity still gives a day count rather than failing.
  EXPECT_EQ(flv::flv_convert_duration(inf), "213503982334601d 7:00:15");
}

TEST(Flv, AmfDates) {
  // Wraps one date in metadata and returns the printed CreateDate.
  const auto one = [](double ms, std::int16_t offset = 0) {
    return print_of(read(file(0, {meta({key("creationdate"), date(ms, offset)})})), "CreateDate");
  };
  // 951782400000 ms falls on a leap day. The dates before 1970, year 1 and year 10000 show the
  // range the conversion covers.
  EXPECT_EQ(one(951782400000.0), "2000:02:29 00:00:00+00:00");
  EXPECT_EQ(one(-1.0), "1969:12:31 23:59:59.999000+00:00");
  EXPECT_EQ(one(-62135596800000.0), "0001:01:01 00:00:00+00:00");
  EXPECT_EQ(one(253402300800000.0, 90), "10000:01:01 00:00:00+01:30");
  // Microseconds that round up carry into the seconds.
  EXPECT_EQ(one(59999.9999996), "1970:01:01 00:01:00+00:00");
  // Infinite and NaN dates emit no tag, but the largest finite double still prints.
  EXPECT_EQ(one(std::numeric_limits<double>::infinity()), "<none>");
  EXPECT_EQ(one(std::numeric_limits<double>::quiet_NaN()), "<none>");
  EXPECT_NE(one(std::numeric_limits<double>::max()), "<none>");
}

// ---- A real file made by ffmpeg, read through the dump tool ----

TEST(FlvFiles, FfmpegFlv) {
  // Skipped unless ffmpeg is on the PATH.
  if (!mwtest::run("command -v ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  const auto dir = mwtest::temp_dir("flv");
  const auto f = dir / "a.flv";
  // Two seconds of 320x240 flv1 video at 25 fps and a 44100 Hz sine tone as MP3.
  ASSERT_TRUE(mwtest::run("ffmpeg -v error -y -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi -i sine=sample_rate=44100 "
                          "-t 2 -c:v flv1 -c:a libmp3lame '" + f.string() + "'"));
  const auto d = mwtest::dump(f);
  // The temporary directory is removed before the asserts, so a failed assert does not leave it
  // behind.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(d.status, 0) << d.out;
  // Dump lines are keyed "family0\tfamily1\tName".
  for (auto [name, value] : Pairs{{"ImageWidth", "320"}, {"ImageHeight", "240"}, {"FrameRate", "25"},
                                  {"VideoEncoding", "Sorenson H.263"}, {"AudioEncoding", "MP3"},
                                  {"HasAudio", "Yes"}, {"HasVideo", "Yes"}, {"AudioSampleRate", "44100"}})
    EXPECT_EQ(d.value("FLV\tFLV\t" + name), value) << name << "\n" << d.out;
  EXPECT_EQ(d.value("FLV\tFLV\tDuration").substr(0, 2), "2.") << d.out;
  EXPECT_EQ(d.value("FLV\tFLV\tEncoder").rfind("Lavf", 0), 0u) << d.out;
  // The sample rate and codec id come from both the audio tag and the metadata, yet each must
  // appear once.
  EXPECT_EQ(d.count("FLV\tFLV\tAudioSampleRate\t"), 1u);
  EXPECT_EQ(d.count("FLV\tFLV\tAudioCodecID\t"), 1u);
}

}  // namespace
