// Timed metadata of video tracks: the stream pass (sample location, times, numbering, the
// "freeGPS " fallback), the GPS, GPMF and record decoders, and GoPro GPMF in JPEG APP6.
#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/read_budget.hpp"
#include "formats/jpeg_gopro.hpp"
#include "formats/quicktime.hpp"
#include "formats/quicktime_stream.hpp"
#include "formats/quicktime_stream_internal.hpp"
#include "test_support.hpp"

namespace mwtest::paths {
// Root of the source tree, used below to locate the npm fixture.
const char* source();
}

namespace qs = metaweft::formats::quicktime_stream;
namespace fs = std::filesystem;
using metaweft::Tag;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::Bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::names;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;
using Names = std::vector<std::string>;

namespace {

// Starts a 1 MiB read budget before each test, since the stream functions are called directly.
class Stream : public ::testing::Test {
 protected:
  void SetUp() override { metaweft::read_budget::start(1 << 20); }
};

// Packs four characters big-endian into a 32-bit code, so "text" becomes 0x74657874, the form of
// handler_type.
std::uint32_t cc(const char (&s)[5]) {
  return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
         (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint8_t(s[3]);
}

// Low 32 bits first, then high, giving 8 little-endian bytes.
Bytes le64(std::uint64_t v) { return cat({le32(std::uint32_t(v)), le32(std::uint32_t(v >> 32))}); }
// Bit patterns of IEEE floats and doubles, written little-endian as the freeGPS and camm records
// store them.
Bytes f32le(float f) { std::uint32_t u; std::memcpy(&u, &f, 4); return le32(u); }
Bytes f64le(double d) { std::uint64_t u; std::memcpy(&u, &d, 8); return le64(u); }
// Overwrites bytes at a fixed offset. The block must already be long enough.
void put(Bytes& b, std::size_t at, const Bytes& v) { std::copy(v.begin(), v.end(), b.begin() + long(at)); }

// A track of one chunk per sample, every sample at its offset in `file`.
qs::TrackInfo track(const char (&handler)[5], std::string format, const std::vector<std::pair<std::uint64_t, std::uint32_t>>& samples,
                    std::vector<std::array<std::uint32_t, 2>> stts = {}, std::uint32_t timescale = 1000) {
  // Builds a track of one chunk per sample, so each chunk offset is its sample's offset.
  qs::TrackInfo t;
  t.handler_type = cc(handler);
  if (!format.empty()) t.format = format;
  // A single table entry from chunk 1: one sample per chunk, description 1.
  t.sample_to_chunk = {{1, 1, 1}};
  for (auto [off, size] : samples) {
    t.chunk_offsets.push_back(off);
    t.append_sample_size(size);
  }
  // Empty stts means untimed samples; timescale divides every time and duration.
  t.time_to_sample = std::move(stts);
  t.timescale = timescale;
  return t;
}

// The file: the samples one after another; returns each sample's place.
struct File {
  // 16 leading zero bytes by default, so no sample begins at offset 0.
  Bytes data;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> places;
  explicit File(const std::vector<Bytes>& samples, std::size_t lead = 16) : data(lead, 0) {
    for (const Bytes& s : samples) {
      // Records each sample's offset and size before appending it, giving the (offset, size) list
      // that track() takes.
      places.emplace_back(data.size(), std::uint32_t(s.size()));
      data.insert(data.end(), s.begin(), s.end());
    }
  }
};

// Every print value under one name, in output order.
std::vector<std::string> values(const std::vector<Tag>& tags, std::string_view name) {
  std::vector<std::string> out;
  for (const Tag& t : tags)
    if (t.name == name) out.push_back(t.print_value);
  return out;
}

// ---------------------------------------------------------------- the pass

TEST_F(Stream, TimesAndNumbering) {
  // The text is "GPS (lon, lat[, alt])": 48.85 prints as 48 deg 51' since 0.85 × 60 = 51, and 2.35
  // as 2 deg 21'.
  const File f({bytes("GPS (2.35, 48.85, 35)"), bytes("GPS (1, 2)"), bytes("GPS (3, 4)"), bytes("GPS (5, 6)")});
  // stts gives two samples of 1001 and one of 500 at timescale 30000. Sample 2 starts at
  // 2002/30000 = 0.066733 and lasts 500/30000 = 0.016667. The fourth sample lies past the table,
  // reuses the last delta and starts at 2502/30000 = 0.083400.
  const auto tags = qs::extract_stream_tags(f.data, {track("text", "", f.places, {{2, 1001}, {1, 500}}, 30000)}, true);
  EXPECT_EQ(values(tags, "SampleTime"), (Names{"0.000000", "0.033367", "0.066733", "0.083400"}));
  EXPECT_EQ(values(tags, "SampleDuration"), (Names{"0.033367", "0.033367", "0.016667", "0.016667"}));
  // Five tags for the first sample, which has altitude: time, duration, latitude, longitude and
  // altitude. Four for each of the other three.
  ASSERT_EQ(tags.size(), 5u + 3 * 4);
  EXPECT_EQ(pairs(tags).front(), (std::pair<std::string, std::string>{"SampleTime", "0.000000"}));
  // The "(DocN)" suffix numbers samples that gave tags.
  EXPECT_EQ(tags[0].description, "Sample Time (Doc1)");
  EXPECT_EQ(tags[1].description, "Sample Duration (Doc1)");
  EXPECT_EQ(tags[2].description, "GPS Latitude (Doc1)");
  EXPECT_EQ(tags[2].print_value, "48 deg 51' 0.00\" N");
  EXPECT_EQ(tags[3].print_value, "2 deg 21' 0.00\" E");
  EXPECT_EQ(tags[4].print_value, "35.0000 m");
  EXPECT_EQ(tags.back().description, "GPS Longitude (Doc4)");
  // Stream tags go to the QuickTime Location group.
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"QuickTime", "QuickTime", "Location"}));
}

TEST_F(Stream, TimescaleZeroNoTimesAndTwoTracks) {
  const File f({bytes("GPS (1, 2)"), bytes("GPS (3, 4)")});
  // Timescale 0: the delta 5 prints as 5 seconds, so it is used undivided.
  auto tags = qs::extract_stream_tags(f.data, {track("text", "", {f.places[0]}, {{1, 5}}, 0)}, true);
  EXPECT_EQ(values(tags, "SampleTime"), (Names{"0.000000"}));
  EXPECT_EQ(values(tags, "SampleDuration"), (Names{"5.000000"}));
  // No time-to-sample entries: numbered, untimed; numbering goes on into the second track.
  tags = qs::extract_stream_tags(f.data, {track("text", "", {f.places[0]}), track("sbtl", "", {f.places[1]})}, true);
  // Without stts there are no time tags. The second track's sample is Doc2, so numbering runs
  // across tracks.
  EXPECT_EQ(names(tags), (Names{"GPSLatitude", "GPSLongitude", "GPSLatitude", "GPSLongitude"}));
  EXPECT_EQ(tags[3].description, "GPS Longitude (Doc2)");
}

TEST_F(Stream, SkippedSamplesUseNoNumber) {
  // Past the end of the file, an empty sample, a camm type that gives nothing.
  File f({bytes("GPS (1, 2)"), cat({le16(0), le16(1), Bytes(12, 0)}), bytes("GPS (3, 4)")});
  // Samples 2 and 3 are skipped: one overruns the file by 6 bytes and one is empty at offset 0.
  // The last good sample still becomes Doc2.
  auto t = track("text", "", {f.places[0], {f.data.size() - 4, 10}, {0, 0}, f.places[2]});
  // The camm sample declares type 1, which yields nothing, and so takes no number.
  auto tags = qs::extract_stream_tags(f.data, {t, track("meta", "camm", {f.places[1]})}, true);
  EXPECT_EQ(tags.size(), 4u);
  EXPECT_EQ(tags[3].description, "GPS Longitude (Doc2)");
}

// A "freeGPS " block: size, mark, then the payload.
Bytes freegps(Bytes payload, std::size_t total = 0) {
  // Writes a zero size, the mark and the payload, pads to total with zeros, then patches in the
  // real size big-endian.
  Bytes b = cat({be32(0), bytes("freeGPS "), payload});
  if (b.size() < total) b.resize(total, 0);
  put(b, 0, be32(std::uint32_t(b.size())));
  return b;
}

// Camera clock at 52 and an RMC sentence after it (or none).
Bytes clock_block(std::string_view sentence) {
  // A 68-byte block with a 14-digit clock at 52. A sentence follows, or 30 spaces when there is
  // none, and the size is patched again.
  Bytes b = freegps({}, 68);
  put(b, 52, bytes("20240315123456"));
  b = cat({b, bytes(sentence), Bytes(sentence.empty() ? 30 : 0, ' ')});
  put(b, 0, be32(std::uint32_t(b.size())));
  return b;
}

TEST_F(Stream, FreeGpsTracksAndFallback) {
  const std::string rmc = "$GPRMC,123456.00,A,5130.0000,N,00006.0000,W,10.0,90.0,150324,,,A*00";
  // The RMC fix: 5130.0000 N is 51 deg 30', and 00006.0000 W is 0 deg 6'.
  const Bytes good = clock_block(rmc);
  const Bytes failing = clock_block("");
  // A "vide" track holding the block is skipped; the fallback finds it.
  File f({good});
  // The vide and soun tracks yield nothing. The fallback finds the block in the file, giving the
  // clock, the RMC fields and the Doc1 suffix.
  auto tags = qs::extract_stream_tags(f.data, {track("vide", "", f.places), track("soun", "", f.places)}, true);
  EXPECT_EQ(names(tags), (Names{"CameraDateTime", "GPSDateTime", "GPSLatitude", "GPSLongitude", "GPSSpeed", "GPSTrack"}));
  EXPECT_EQ(tags[0].print_value, "2024:03:15 12:34:56");
  EXPECT_EQ(tags[0].description, "Camera Date/Time (Doc1)");
  // The same block as a "gps " sample: timed; a failing block (no sentence) uses no number and
  // the fallback does not run once a track gave tags.
  File g({failing, good});
  // With stts {2, 1} at the default timescale 1000, the good block is the second sample and starts
  // at 0.001. The failing first sample used time but not a number, so the good one is Doc1.
  tags = qs::extract_stream_tags(g.data, {track("gps ", "", g.places, {{2, 1}})}, true);
  EXPECT_EQ(values(tags, "SampleTime"), (Names{"0.001000"}));
  EXPECT_EQ(tags.back().description, "GPS Track (Doc1)");
  // One CameraDateTime: the track gave tags, so the fallback added nothing.
  EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [](const Tag& t) { return t.name == "CameraDateTime"; }), 1);
  // Only failing blocks: nothing at all, from the track or the fallback.
  File h({failing, failing});
  // Blocks without a sentence give nothing. The fallback then finds only the same failing blocks.
  EXPECT_TRUE(qs::extract_stream_tags(h.data, {track("data", "", h.places)}, true).empty());
}

TEST_F(Stream, HugeSampleTablesFinishQuickly) {
  // One track claims 3 × (2^32 - 1) samples across three chunks, one at a 40-bit offset past the 4
  // KiB file. Sample sizes 0, 1 and 3 each yield nothing and must end within the time limit.
  Bytes file(4096, 0);
  for (std::uint32_t size : {0u, 1u, 3u}) {
    qs::TrackInfo t;
    t.handler_type = cc("meta");
    t.sample_to_chunk = {{1, 0xFFFFFFFF, 1}};
    t.chunk_offsets = {0, 100, 0xFFFFFFFFFFull};
    t.append_sample_size(size, 0xFFFFFFFFull * 3);
    t.time_to_sample = {{0xFFFFFFFF, 0xFFFFFFFF}};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(qs::extract_stream_tags(file, {t}, true).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
  }
}

TEST_F(Stream, ChunkPastTheEndKeepsLaterSamplesInStep) {
  // Three samples in a chunk past the end, then one in the file: it is the fourth sample, so
  // its size and time come from the fourth entries.
  File f({bytes("GPS (3, 4)")});
  qs::TrackInfo t;
  t.handler_type = cc("text");
  // Chunk 1 holds three samples and every chunk from 2 holds one. Chunk 1 lies at 2^30, past the
  // end.
  t.sample_to_chunk = {{1, 3, 1}, {2, 1, 1}};
  t.chunk_offsets = {1u << 30, f.places[0].first};
  t.append_sample_size(7, 3);
  t.append_sample_size(f.places[0].second);
  // The fourth sample starts at 3 × 10 / 10 = 3.0 s and lasts 20 / 10 = 2.0 s.
  t.time_to_sample = {{3, 10}, {1, 20}};
  t.timescale = 10;
  const auto tags = qs::extract_stream_tags(f.data, {t}, true);
  EXPECT_EQ(pairs(tags), (Pairs{{"SampleTime", "3.000000"}, {"SampleDuration", "2.000000"},
                                {"GPSLatitude", "4 deg 0' 0.00\" N"}, {"GPSLongitude", "3 deg 0' 0.00\" E"}}));
}

// 10.999999 is 59.99994', so 59' and 59.9964" round to 60.00", carrying to 11 deg 0'. 59.996"
// rounds up to 1' in the same way, while 59.994" stays 59.99".
TEST_F(Stream, CoordinateTexts) {
  // Rounding to hundredths of a second carries into the minutes and degrees.
  for (auto [v, text] : std::vector<std::pair<double, std::string>>{
           {51.5, "51 deg 30' 0.00\" N"}, {-51.516666666666666, "51 deg 31' 0.00\" S"},
           {10.999999, "11 deg 0' 0.00\" N"}, {48.117299, "48 deg 7' 2.28\" N"}, {0.0000013, "0 deg 0' 0.00\" N"},
           {1.0 / 3600 * 59.996, "0 deg 1' 0.00\" N"}, {1.0 / 3600 * 59.994, "0 deg 0' 59.99\" N"}})
    EXPECT_EQ(qs::mk_gps_lat(v).print_value, text) << v;
  // A negative longitude prints W with its absolute value: 0.125 deg is 7.5' = 7' 30".
  EXPECT_EQ(qs::mk_gps_lon(-0.125).print_value, "0 deg 7' 30.00\" W");
  // Degrees and minutes past the 32-bit range saturate instead of wrapping.
  EXPECT_EQ(qs::mk_gps_lat(-1e300).print_value.substr(0, 26), "4294967295 deg 4294967295'");
  // NaN prints as the seconds text with a W letter.
  EXPECT_EQ(qs::mk_gps_lon(NAN).print_value, "0 deg 0' NaN\" W");
  // Altitudes keep their sign and four decimals.
  EXPECT_EQ(qs::mk_gps_alt(-20.184).print_value, "-20.1840 m");
}

// ---------------------------------------------------------------- NMEA

TEST_F(Stream, NmeaSentences) {
  // One sentence, parsed as RMC or GGA, with its return value and exact tags.
  struct Case {
    std::string text;
    bool rmc;  // else GGA
    bool ok;
    Pairs want;
  };
  // 4807.038 is 48 deg 7.038', which is 7' 2.28". Speed 22.4 is multiplied by 1.852 to give
  // 41.4848. The 2-digit year 75 reads as 1975 and 24 as 2024. A zero latitude marked S still
  // prints N. An empty latitude fails, and so does a broken first RMC line. A 2-byte character
  // split between time and date fields is converted per field. For GGA, a line without latitude
  // lets the next line be used. An altitude of x is dropped, and too few fields fail.
  const std::vector<Case> cases = {
      {"$GPRMC,123456.00,A,4807.038,N,01131.000,E,022.4,084.4,150324,003.1,W,A", true, true,
       {{"GPSDateTime", "2024:03:15 12:34:56Z"}, {"GPSLatitude", "48 deg 7' 2.28\" N"},
        {"GPSLongitude", "11 deg 31' 0.00\" E"}, {"GPSSpeed", "41.4848"}, {"GPSTrack", "84.4000"}}},
      {"$GNRMC,010203,A,0000.0,S,00030.0,W,,,010175,,,", true, true,
       {{"GPSDateTime", "1975:01:01 01:02:03Z"}, {"GPSLatitude", "0 deg 0' 0.00\" N"},
        {"GPSLongitude", "0 deg 30' 0.00\" W"}}},
      {"$GPRMC,123456,A,,N,01131.000,E,1,2,150324,,,", true, false, {}},
      {"$GPRMC,bad\n$GNRMC,123456,A,4807.038,N,01131.000,E,1,2,150324,,,", true, false, {}},
      // Date and time pieces cut inside a character: each piece decoded on its own.
      {"$GPRMC,1\xC3\xA9" "456,A,100,N,100,E,,,1503\xC3\xA9,,,", true, true,
       {{"GPSDateTime", "2000:03:15 1\xC3\x83:\xC2\xA9" "4:56Z"}, {"GPSLatitude", "1 deg 0' 0.00\" N"},
        {"GPSLongitude", "1 deg 0' 0.00\" E"}}},
      {"$GPGGA,1,,N,1,E,1,08,1,35.5,M,,,,\n$GNGGA,1,4807.038,S,01131.000,W,1,08,1,x,M,,,,", false, true,
       {{"GPSLatitude", "48 deg 7' 2.28\" S"}, {"GPSLongitude", "11 deg 31' 0.00\" W"}, {"GPSSatellites", "8"}}},
      {"$GPGGA,1,4807.038,N,01131.000,E,1,+12,1,35.5,M", false, true,
       {{"GPSLatitude", "48 deg 7' 2.28\" N"}, {"GPSLongitude", "11 deg 31' 0.00\" E"}, {"GPSAltitude", "35.5000 m"},
        {"GPSSatellites", "12"}}},
      {"$GPGGA,1,4807.038,N,01131.000,E,1,8,1", false, false, {}},
  };
  for (const Case& c : cases) {
    qs::Tags out;
    const bool ok = c.rmc ? qs::parse_nmea_rmc(c.text, out) : qs::parse_nmea_gga(c.text, out);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(pairs(out), c.want) << c.text;
  }
}

// ---------------------------------------------------------------- freeGPS layouts

Bytes block(std::size_t n) { return freegps({}, n); }
// Writes little-endian 32-bit values one after another from at.
void u32s(Bytes& b, std::size_t at, std::initializer_list<std::uint32_t> v) {
  for (std::uint32_t x : v) { put(b, at, le32(x)); at += 4; }
}

TEST_F(Stream, FreeGpsLayouts) {
  struct Case {
    const char* what;
    Bytes block;
    bool ok;
    Pairs want;
  };
  std::vector<Case> cases;

  // Six 32-bit values at 48 give hour, minute, second, year 23, month and day. Status A and
  // letters S and W sit at 72. Four floats follow: 4807.5 is 48 deg 7.5' (7' 30"), speed 10 prints
  // as 18.5200 (× 1.852), and track 90.
  Bytes nova = block(92);
  u32s(nova, 48, {12, 34, 56, 23, 3, 15});
  put(nova, 72, bytes(std::string_view("ASW\0", 4)));
  put(nova, 76, cat({f32le(4807.5f), f32le(1130.0f), f32le(10.0f), f32le(90.0f)}));
  cases.push_back({"novatek", nova, true,
                   {{"GPSDateTime", "2023:03:15 12:34:56Z"}, {"GPSLatitude", "48 deg 7' 30.00\" S"},
                    {"GPSLongitude", "11 deg 30' 0.00\" W"}, {"GPSSpeed", "18.5200"}, {"GPSTrack", "90.0000"}}});

  // Hour, minute, second, year 23, month and day at 16; A, N and E at 40. Four floats at 44 are
  // decimal degrees: 51.5 is 51 deg 30' and 0.25 is 15'. Speed 1 prints 1.8520.
  Bytes viofo = block(90);
  u32s(viofo, 16, {1, 2, 3, 23, 4, 5});
  put(viofo, 40, bytes("ANE"));
  put(viofo, 44, cat({f32le(51.5f), f32le(0.25f), f32le(1.0f), f32le(45.0f)}));
  cases.push_back({"viofo year 23", viofo, true,
                   {{"GPSDateTime", "2023:04:05 01:02:03Z"}, {"GPSLatitude", "51 deg 30' 0.00\" N"},
                    {"GPSLongitude", "0 deg 15' 0.00\" E"}, {"GPSSpeed", "1.8520"}, {"GPSTrack", "45.0000"}}});
  // The same fields shifted to 64, with a four-digit year and month 13; the block is refused.
  Bytes viofo48 = block(120);
  u32s(viofo48, 64, {1, 2, 3, 2024, 13, 5});
  put(viofo48, 88, bytes("ANE"));
  cases.push_back({"viofo base 48, month 13", viofo48, false, {}});

  // Time at 48 and status at 60. Latitude and longitude are floats, each followed by its letter.
  // Speed at 80 prints unconverted. Year, month and day sit at 84; year 23 stays 0023 and day 40
  // is accepted. There is no track tag.
  Bytes akaso = block(97);
  u32s(akaso, 48, {1, 2, 3});
  put(akaso, 60, bytes(std::string_view("A\0\0\0", 4)));
  put(akaso, 64, f32le(10.5f));
  akaso[68] = 'N';
  put(akaso, 72, f32le(20.25f));
  akaso[76] = 'E';
  put(akaso, 80, f32le(30.0f));
  u32s(akaso, 84, {23, 6, 40});
  cases.push_back({"akaso: year unchanged, no track, no day check", akaso, true,
                   {{"GPSDateTime", "0023:06:40 01:02:03Z"}, {"GPSLatitude", "10 deg 30' 0.00\" N"},
                    {"GPSLongitude", "20 deg 15' 0.00\" E"}, {"GPSSpeed", "30.0000"}}});

  // Letters at 64, then year, month, day, hour, minute and second at 68. Five floats from 92:
  // longitude first, then latitude, speed (× 1.852), track and altitude.
  Bytes vantrue = block(112);
  put(vantrue, 64, bytes(std::string_view("ANE\0", 4)));
  u32s(vantrue, 68, {23, 1, 2, 3, 4, 5});
  put(vantrue, 92, cat({f32le(2.5f), f32le(1.5f), f32le(1.0f), f32le(7.0f), f32le(120.0f)}));
  cases.push_back({"vantrue", vantrue, true,
                   {{"GPSDateTime", "0023:01:02 03:04:05Z"}, {"GPSLatitude", "1 deg 30' 0.00\" N"},
                    {"GPSLongitude", "2 deg 30' 0.00\" E"}, {"GPSSpeed", "1.8520"}, {"GPSTrack", "7.0000"},
                    {"GPSAltitude", "120.0000 m"}}});

  // Time at 48, status at 60, latitude double at 64 with its letter at 72, longitude double at 80
  // with its letter at 88. Speed and track doubles sit at 96 and 104, and the date at 112. 29 Feb
  // 2024 is accepted.
  Bytes t12 = block(140);
  u32s(t12, 48, {1, 2, 3});
  t12[60] = 'A';
  t12[72] = 'N';
  t12[88] = 'W';
  put(t12, 64, f64le(4807.5));
  put(t12, 80, f64le(1130.0));
  put(t12, 96, f64le(1.0));
  put(t12, 104, f64le(2.0));
  u32s(t12, 112, {24, 2, 29});
  cases.push_back({"type12", t12, true,
                   {{"GPSDateTime", "2024:02:29 01:02:03Z"}, {"GPSLatitude", "48 deg 7' 30.00\" N"},
                    {"GPSLongitude", "11 deg 30' 0.00\" W"}, {"GPSSpeed", "1.8520"}, {"GPSTrack", "2.0000"}}});

  // 32-byte records from 16: status, two letters and four floats. The latitude -4807.5 marked N
  // still prints N. The third record's status B ends the list.
  Bytes inn = block(16 + 32 * 3);
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = 16 + 32 * i;
    put(inn, at, bytes(std::string_view(i == 2 ? "BNE\0" : "ANE\0", 4)));
    put(inn, at + 4, cat({f32le(-4807.5f), f32le(1130.0f), f32le(10.0f), f32le(float(i))}));
  }
  cases.push_back({"INNOVV stops at its third record", inn, true,
                   {{"GPSLatitude", "48 deg 7' 30.00\" N"}, {"GPSLongitude", "11 deg 30' 0.00\" E"},
                    {"GPSSpeed", "18.5200"}, {"GPSTrack", "0.0000"}, {"GPSLatitude", "48 deg 7' 30.00\" N"},
                    {"GPSLongitude", "11 deg 30' 0.00\" E"}, {"GPSSpeed", "18.5200"}, {"GPSTrack", "1.0000"}}});

  // The letters decide the sign: -48.5 marked N prints N and 2.25 marked W prints W. Year 23 stays
  // 0023.
  Bytes dbl = block(92);
  u32s(dbl, 16, {1, 2, 3});
  dbl[28] = 'A';
  put(dbl, 32, f64le(-48.5));
  dbl[40] = 'N';
  put(dbl, 48, f64le(2.25));
  dbl[56] = 'W';
  put(dbl, 64, f64le(10.0));
  put(dbl, 72, f64le(5.0));
  u32s(dbl, 80, {23, 12, 31});
  cases.push_back({"double: sign from the letters, year unchanged", dbl, true,
                   {{"GPSDateTime", "0023:12:31 01:02:03Z"}, {"GPSLatitude", "48 deg 30' 0.00\" N"},
                    {"GPSLongitude", "2 deg 15' 0.00\" W"}, {"GPSSpeed", "18.5200"}, {"GPSTrack", "5.0000"}}});

  // 32 big-endian bytes: speed, signed track, year, month, day, hour, minute, tenths of a second,
  // one byte, signed latitude and longitude, 11 zeros. -338688000 is -33.8688 deg, which is
  // 52.128', printed 33 deg 52' 7.68" S. 1515000000 is 151.5 deg.
  const auto rec = [](std::uint16_t speed, std::int16_t track, std::uint16_t sec10) {
    return cat({be16(speed), be16(std::uint16_t(track)), be16(2024), {3, 15, 12, 34}, be16(sec10), {0},
                be32(std::uint32_t(-338688000)), be32(1515000000), Bytes(11, 0)});
  };
  // The size field is rewritten to cover the records. Speed 1000 prints 36 and track -1000 prints
  // 350. Tenths 53 give 5.3 s and 600 give 60.0 s. Only the first two records give tags.
  Bytes list = cat({block(50), rec(1000, -1000, 53), rec(0, 100, 600), rec(0, 0, 601)});
  put(list, 0, be32(std::uint32_t(list.size())));
  cases.push_back({"binary records", list, true,
                   {{"GPSDateTime", "2024:03:15 12:34:05.3Z"}, {"GPSLatitude", "33 deg 52' 7.68\" S"},
                    {"GPSLongitude", "151 deg 30' 0.00\" E"}, {"GPSSpeed", "36.0000"}, {"GPSTrack", "350.0000"},
                    {"GPSDateTime", "2024:03:15 12:34:60.0Z"}, {"GPSLatitude", "33 deg 52' 7.68\" S"},
                    {"GPSLongitude", "151 deg 30' 0.00\" E"}, {"GPSSpeed", "0.0000"}, {"GPSTrack", "1.0000"}}});

  // Masked text: the camera's text XOR 0xAA from offset 18.
  std::string t = "\xAA\xAA\xF2\xE1\xF0\xEE\x54\x54";
  // A 14-digit time, 15 spaces, latitude N48075000 and longitude E011300000 in degrees and minutes
  // with four decimals (48 deg 7.5000'), then characters that give no tags. Each byte is XORed
  // with 0xAA.
  std::string plain = "20240315123456" + std::string(15, ' ') + "N48075000E011300000" + "00012.5x";
  for (char c : plain) t.push_back(char(c ^ 0xAA));
  // block(18) pads the 12-byte header to 18, so the masked text starts at 18.
  Bytes masked = cat({block(18), bytes(t), Bytes(10, 0)});
  cases.push_back({"masked text", masked, true,
                   {{"GPSDateTime", "2024:03:15 12:34:56Z"}, {"GPSLatitude", "48 deg 7' 30.00\" N"},
                    {"GPSLongitude", "11 deg 30' 0.00\" E"}}});
  for (const Case& c : cases) {
    qs::Tags out;
    EXPECT_EQ(qs::process_freegps(c.block, out), c.ok) << c.what;
    if (c.ok) EXPECT_EQ(pairs(out), c.want) << c.what;
  }
  qs::Tags out;
  // 81 zero bytes carry no mark and are refused.
  EXPECT_FALSE(qs::process_freegps(Bytes(81, 0), out));
  Bytes short_clock = clock_block("$GPRMC,123456,A,1,N,1,E,,,150324,,,");
  // Cut to 81 bytes, the clock block loses its sentence and is refused.
  short_clock.resize(81);
  EXPECT_FALSE(qs::process_freegps(short_clock, out));
  // Complete, it succeeds with CameraDateTime first.
  EXPECT_TRUE(qs::process_freegps(clock_block("$GPRMC,123456,A,1,N,1,E,,,150324,,,"), out));
  EXPECT_EQ(out.front().name, "CameraDateTime");
}

// ---------------------------------------------------------------- GPMF in video samples

Bytes klv(std::string_view key, std::uint8_t type, std::uint8_t size, std::uint16_t count, Bytes payload) {
  // Pads the payload to a multiple of 4. The header keeps the given size and count, so the
  // declared length can differ from the padded one.
  payload.resize((payload.size() + 3) / 4 * 4, 0);
  return cat({bytes(key), {type, size}, be16(count), payload});
}
// Type 0 marks a container. The count is its byte length divided by the structure size, so size 1
// makes the count the length.
Bytes container(std::string_view key, std::uint8_t size, const Bytes& inner) {
  return klv(key, 0, size, std::uint16_t(inner.size() / size), inner);
}
// Five signed 32-bit values per fix, padded out to size bytes, so sizes other than 20 can be
// tested.
Bytes gps5(std::initializer_list<std::array<std::int32_t, 5>> fixes, std::uint8_t size = 20) {
  Bytes p;
  for (const auto& f : fixes) {
    for (std::int32_t v : f) p = cat({p, be32(std::uint32_t(v))});
    p.resize(p.size() + size - 20, 0);
  }
  return klv("GPS5", 'l', size, std::uint16_t(fixes.size()), p);
}

TEST_F(Stream, GpmfRecords) {
  // Nested containers of structure size 1 (as GoPro writes DEVC and STRM) are entered.
  const Bytes fixes = gps5({{331234567, -1171234567, 12345, 250, 0}, {1, 2, 3, 4, 5}, {-1, -2, -3, -4, -5}});
  const Bytes sample = container("DEVC", 1, container("STRM", 1, fixes));
  qs::Tags out;
  EXPECT_TRUE(qs::process_gpmf_klv(sample, 0, sample.size(), out));
  ASSERT_EQ(out.size(), 12u);
  EXPECT_EQ(out[0].print_value, "33 deg 7' 24.44\" N");
  EXPECT_EQ(out[1].print_value, "117 deg 7' 24.44\" W");
  EXPECT_EQ(out[2].print_value, "123.4500 m");
  EXPECT_EQ(out[3].print_value, "9.0000");
  EXPECT_EQ(names(out), (Names{"GPSLatitude", "GPSLongitude", "GPSAltitude", "GPSSpeed", "GPSLatitude", "GPSLongitude",
                               "GPSAltitude", "GPSSpeed", "GPSLatitude", "GPSLongitude", "GPSAltitude", "GPSSpeed"}));

  // A SCAL record before GPS5 in the same container gives the divisors; one value serves all.
  const Bytes scaled = container("STRM", 1, cat({klv("SCAL", 'l', 4, 5, cat({be32(10000000), be32(10000000),
                                                                              be32(1000), be32(1000), be32(100)})),
                                                 gps5({{0, 0, -20184, 1000, 0}})}));
  out.clear();
  // With these divisors, -20184 / 1000 is -20.184 m and 1000 / 1000 × 3.6 is 3.6.
  qs::process_gpmf_klv(scaled, 0, scaled.size(), out);
  EXPECT_EQ(values(out, "GPSAltitude"), (Names{"-20.1840 m"}));
  EXPECT_EQ(values(out, "GPSSpeed"), (Names{"3.6000"}));
  // Each sample holds three 16-bit values (-981 - i, 100, 0). Only the first sample is reported:
  // -981 / 100 = -9.81.
  const auto accl = [](const Bytes& scal, std::uint16_t samples) {
    Bytes p;
    for (std::uint16_t i = 0; i < samples; ++i) p = cat({p, be16(std::uint16_t(-981 - i)), be16(100), be16(0)});
    return container("STRM", 1, cat({scal, klv("ACCL", 's', 6, samples, p)}));
  };
  const Bytes a100 = accl({}, 100);
  out.clear();
  qs::process_gpmf_klv(a100, 0, a100.size(), out);
  EXPECT_EQ(pairs(out), (Pairs{{"Accelerometer", "-9.8100 1.0000 0.0000"}}));
  // A single divisor of 418 divides all three: -981 / 418 = -2.3469 and 100 / 418 = 0.2392.
  const Bytes a418 = accl(klv("SCAL", 's', 2, 1, be16(418)), 1);
  out.clear();
  qs::process_gpmf_klv(a418, 0, a418.size(), out);
  EXPECT_EQ(pairs(out), (Pairs{{"Accelerometer", "-2.3469 0.2392 0.0000"}}));
  // The SCAL of another container does not apply.
  const Bytes apart = cat({container("STRM", 1, klv("SCAL", 's', 2, 1, be16(418))), accl({}, 1)});
  // The SCAL sits in a sibling container, so the default divisor of 100 applies.
  out.clear();
  qs::process_gpmf_klv(apart, 0, apart.size(), out);
  EXPECT_EQ(pairs(out), (Pairs{{"Accelerometer", "-9.8100 1.0000 0.0000"}}));

  struct Case {
    const char* what;
    Bytes sample;
    Pairs want;
  };
  // The sample size must be 20 and the type l. GPSU must be non-zero UTF-8 text in
  // yymmddhhmmss.sss form. GYRO divides by 100. A record that overruns its container ends the walk
  // but keeps the earlier tags.
  const std::vector<Case> cases = {
      {"GPS5 of 18-byte samples", klv("GPS5", 'l', 18, 1, Bytes(18, 1)), {}},
      {"GPS5 of another type", klv("GPS5", 'L', 20, 1, Bytes(20, 1)), {}},
      {"GPSU", klv("GPSU", 'U', 16, 1, bytes("240315123456.789")), {{"GPSDateTime", "2024:03:15 12:34:56.789Z"}}},
      {"GPSU of zeros", klv("GPSU", 'U', 16, 1, Bytes(16, 0)), {}},
      {"GPSU not UTF-8", klv("GPSU", 'U', 16, 1, bytes("24031512345\xFF.789")), {}},
      {"GYRO", klv("GYRO", 's', 6, 1, cat({be16(1), be16(2), be16(3)})), {{"AngularVelocity", "0.0100 0.0200 0.0300"}}},
      {"last record overruns",
       cat({klv("GPSU", 'U', 16, 1, bytes("240315123456.789")), bytes("GYRO"), {'s', 6}, be16(2), Bytes(8, 0)}),
       {{"GPSDateTime", "2024:03:15 12:34:56.789Z"}}},
  };
  for (const Case& c : cases) {
    out.clear();
    // The return value reports whether any tag was made.
    EXPECT_EQ(qs::process_gpmf_klv(c.sample, 0, c.sample.size(), out), !c.want.empty()) << c.what;
    EXPECT_EQ(pairs(out), c.want) << c.what;
  }
}

TEST_F(Stream, GpmfDepthIsBounded) {
  // 30,000 nested containers read on a 256 KiB stack: 32 levels are walked, no more.
  const Bytes inner = klv("GPSU", 'U', 16, 1, bytes("240315123456.789"));
  // Each of 30,000 eight-byte DEVC headers declares a container running to the end. For i = 0 that
  // is 8 × 29,999 + 24 = 240,016 bytes, a count of 60,004 four-byte units. The 0xFFFF cap keeps
  // the 16-bit field from wrapping.
  const int levels = 30000;
  Bytes sample(8 * std::size_t(levels), 0);
  for (int i = 0; i < levels; ++i) {
    const std::size_t len = 8 * std::size_t(levels - i - 1) + inner.size();
    put(sample, 8 * std::size_t(i), cat({bytes("DEVC"), {0, 4}, be16(std::uint16_t(std::min<std::size_t>(len / 4, 0xFFFF)))}));
  }
  sample.insert(sample.end(), inner.begin(), inner.end());
  qs::Tags out;
  bool made = true;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // A 256 KiB stack: recursion with no depth limit over 30,000 levels would overflow it.
  pthread_attr_setstacksize(&attr, 256 * 1024);
  // The thread function takes one pointer, so the sample, output and result travel in one struct.
  struct Job { const Bytes* s; qs::Tags* out; bool* made; } job{&sample, &out, &made};
  pthread_t th;
  ASSERT_EQ(pthread_create(&th, &attr, [](void* p) -> void* {
    auto* j = static_cast<Job*>(p);
    *j->made = qs::process_gpmf_klv(*j->s, 0, j->s->size(), *j->out);
    return nullptr;
  }, &job), 0);
  pthread_join(th, nullptr);
  pthread_attr_destroy(&attr);
  // The GPSU lies past the depth limit, so nothing is made.
  EXPECT_FALSE(made);
  Bytes shallow = inner;
  // 32 wrappers still reach the GPSU; a 33rd makes it unreachable.
  for (int i = 0; i < 32; ++i) shallow = container("DEVC", 1, shallow);
  EXPECT_TRUE(qs::process_gpmf_klv(shallow, 0, shallow.size(), out));
  shallow = container("DEVC", 1, shallow);
  out.clear();
  EXPECT_FALSE(qs::process_gpmf_klv(shallow, 0, shallow.size(), out));
}

// ---------------------------------------------------------------- record decoders

TEST_F(Stream, CameraMotionRecords) {
  const auto camm = [](std::uint16_t type, std::size_t size) {
    Bytes b(size, 0);
    // The record type is the little-endian value at offset 2, after 2 reserved bytes.
    put(b, 2, le16(type));
    return b;
  };
  qs::Tags out;
  // Types 1, 4 and 9 yield nothing even with 64 bytes.
  for (std::uint16_t type : {1, 4, 9}) {
    qs::decode_camm(camm(type, 64), out);
    EXPECT_TRUE(out.empty()) << type;
  }
  Bytes t0 = camm(0, 16);
  put(t0, 4, cat({f32le(0.1f), f32le(-1.0f), f32le(2.5f)}));
  qs::decode_camm(t0, out);
  // Type 6: two doubles (latitude, longitude) and a float altitude from 16. The floats at 44 and
  // 48 are 3 and 4, giving speed 5 × 3.6 = 18.
  Bytes t6 = camm(6, 60);
  put(t6, 16, cat({f64le(51.5), f64le(-0.125), f32le(35.0f)}));
  put(t6, 44, cat({f32le(3.0f), f32le(4.0f)}));
  qs::decode_camm(t6, out);
  // One byte short of 60 yields nothing.
  qs::decode_camm(camm(6, 59), out);
  // Type 5: three doubles at 4, giving latitude, longitude and altitude.
  Bytes t5 = camm(5, 28);
  put(t5, 4, cat({f64le(1.0), f64le(2.0), f64le(3.0)}));
  qs::decode_camm(t5, out);
  EXPECT_EQ(pairs(out), (Pairs{{"AngleAxis", "0.1 -1 2.5"}, {"GPSLatitude", "51 deg 30' 0.00\" N"},
                               {"GPSLongitude", "0 deg 7' 30.00\" W"}, {"GPSAltitude", "35.0000 m"},
                               {"GPSSpeed", "18.0000"}, {"GPSLatitude", "1 deg 0' 0.00\" N"},
                               {"GPSLongitude", "2 deg 0' 0.00\" E"}, {"GPSAltitude", "3.0000 m"}}));
}

TEST_F(Stream, KeyedItemsAndRvmi) {
  // The size covers its own 4 bytes, the 4-byte key and the value, so "name" with 5 value bytes is
  // 13.
  const auto item = [](std::uint32_t size, std::string_view key, std::string_view value) {
    return cat({be32(size), bytes(key), bytes(value)});
  };
  qs::Tags out;
  // The value is trimmed to "ab". The item of size 4 is too small to hold its key, and nothing
  // after it is read.
  EXPECT_TRUE(qs::decode_mebx(cat({item(13, "name", " ab \n"), item(4, "next", "xyzw"), item(12, "more", "cdef")}), out));
  EXPECT_FALSE(qs::decode_mebx(cat({item(12, "\xE9", "\xFF\xFE\xFD\xFC"), Bytes(4, 0)}), out));
  // A key of spaces with an empty value yields nothing and returns false.
  EXPECT_FALSE(qs::decode_mebx(item(8, "    ", ""), out));
  // The space key is skipped. The 0xE9 byte in the other key is read as Latin-1 and becomes 2
  // UTF-8 bytes.
  EXPECT_TRUE(qs::decode_mebx(cat({item(9, "    ", "a"), item(9, "k\xE9yy", "b")}), out));
  EXPECT_EQ(pairs(out), (Pairs{{"name", "ab"}, {"k\xC3\xA9yy", "b"}}));

  out.clear();
  // Little-endian: -33868800 / 1e6 is -33.8688 deg. -25 prints as a speed of -2.5 and 45 as a
  // track of 90.
  Bytes g = cat({bytes("gReV"), le32(std::uint32_t(-33868800)), le32(151500000), Bytes(4, 0), le16(std::uint16_t(-25)), le16(45)});
  qs::decode_rvmi(g, out);
  // The three 16-bit values print divided by 1000.
  Bytes s = cat({bytes("sReV"), le16(std::uint16_t(-981)), le16(1000), le16(5), Bytes(10, 0)});
  qs::decode_rvmi(s, out);
  // One byte short, the gReV record yields nothing.
  qs::decode_rvmi(Bytes(g.begin(), g.end() - 1), out);
  EXPECT_EQ(pairs(out), (Pairs{{"GPSLatitude", "33 deg 52' 7.68\" S"}, {"GPSLongitude", "151 deg 30' 0.00\" E"},
                               {"GPSSpeed", "-2.5000"}, {"GPSTrack", "90.0000"}, {"GSensor", "-0.981 1 0.005"}}));
}

TEST_F(Stream, TimedAndPlainText) {
  // A tx3g sample: a big-endian 16-bit text length, then the text.
  const auto tx3g = [](std::string_view text) { return cat({be16(std::uint16_t(text.size())), bytes(text)}); };
  struct Case {
    bool timed;
    std::string text;
    Pairs want;
  };
  // Timed text yields Text unless it parses as Lat/Lon/Alt or a HOME(...) line. A GGA sentence
  // yields Text and its fields. An extra field in HOME drops the home tags but keeps the date.
  // Plain text reads "GPS (lon, lat, alt)" and "H.S": 2.5 × 3.6 = 9. ISO 100 is read from "100x".
  const std::vector<Case> cases = {
      {true, "Lat:51.5 Lon:-0.1 Alt:35m", {{"GPSLatitude", "51 deg 30' 0.00\" N"}, {"GPSLongitude", "0 deg 6' 0.00\" W"},
                                           {"GPSAltitude", "35.0000 m"}}},
      {true, "Speed 40 km/h", {{"Text", "Speed 40 km/h"}}},
      {true, "$GPGGA,1,4807.038,N,01131.000,E,1,08,1,35.5,M",
       {{"Text", "$GPGGA,1,4807.038,N,01131.000,E,1,08,1,35.5,M"}, {"GPSLatitude", "48 deg 7' 2.28\" N"},
        {"GPSLongitude", "11 deg 31' 0.00\" E"}, {"GPSAltitude", "35.5000 m"}, {"GPSSatellites", "8"}}},
      {true, "HOME(E: 2.35, N: 48.85) 2024-03-15 12-34-56\nGPS(E: 2.5, S: 1.5, 35m)",
       {{"GPSHomeLongitude", "2.350000"}, {"GPSHomeLatitude", "48.850000"}, {"GPSDateTime", "2024:03:15 12:34:56"},
        {"GPSLongitude", "2 deg 30' 0.00\" E"}, {"GPSLatitude", "1 deg 30' 0.00\" S"}, {"GPSAltitude", "35.0000 m"}}},
      {true, "HOME(E: 2.35, N: 48.85, x) 2024-03-15", {{"GPSDateTime", "2024:03:15"}}},
      {true, "   ", {}},
      {false, "GPS (2.35, 48.85, 35) H.S 2.5 m/s ISO 100x",
       {{"GPSLatitude", "48 deg 51' 0.00\" N"}, {"GPSLongitude", "2 deg 21' 0.00\" E"}, {"GPSAltitude", "35.0000 m"},
        {"GPSSpeed", "9.0000"}, {"ISO", "100"}}},
      {false, "GPS(a, 1) H.S 3", {}},
      {false, "$GNRMC,123456,A,4807.038,N,01131.000,E,1,2,150324,,,",
       {{"GPSDateTime", "2024:03:15 12:34:56Z"}, {"GPSLatitude", "48 deg 7' 2.28\" N"},
        {"GPSLongitude", "11 deg 31' 0.00\" E"}, {"GPSSpeed", "1.8520"}, {"GPSTrack", "2.0000"}}},
  };
  for (const Case& c : cases) {
    qs::Tags out;
    if (c.timed) qs::decode_tx3g(tx3g(c.text), out);
    else qs::decode_plain_text(bytes(c.text), out);
    EXPECT_EQ(pairs(out), c.want) << c.text;
  }
  qs::Tags out;
  // 100 prints as 160.934 (× 1.60934). The coordinates scale 2^31 to 180 deg: 2^29 is 45 N and
  // -2^30 is 90 W.
  const Bytes pndm = cat({Bytes(4, 0), bytes("PNDM"), Bytes(4, 0), be16(100), Bytes(2, 0), be32(1u << 29), be32(std::uint32_t(-(1 << 30)))});
  qs::decode_plain_text(pndm, out);
  EXPECT_EQ(pairs(out), (Pairs{{"GPSLatitude", "45 deg 0' 0.00\" N"}, {"GPSLongitude", "90 deg 0' 0.00\" W"},
                               {"GPSSpeed", "160.9340"}}));
}

TEST_F(Stream, VideoRecords) {
  // A record: FE FE, a 14-digit date, spaces to 32 bytes, then latitude and longitude texts and a
  // tail.
  const auto record = [](std::string_view date, std::string_view lat, std::string_view lon, std::string_view tail) {
    // The 16 spaces make the record at least 32 bytes before it is cut to 32.
    Bytes r = cat({{0xFE, 0xFE}, bytes(date), Bytes(16, ' ')});
    r.resize(32, ' ');
    return cat({r, bytes(lat), bytes(lon), bytes(tail)});
  };
  // N48075000 is 48 deg 7.5000' and E011300000 is 11 deg 30'. The tail "+0035" is the altitude and
  // "12.5" the speed. The second record's tail "--" gives neither.
  const Bytes two = cat({bytes("VIDEO"), record("20240315123456", "N48075000", "E011300000", "+003512.5xyz"),
                         record("20240315123457", "S1000000", "W1000000", "--"), Bytes(4, ' ')});
  qs::Tags out;
  qs::decode_video_records(two, out);
  EXPECT_EQ(pairs(out), (Pairs{{"GPSDateTime", "2024:03:15 12:34:56"}, {"GPSLatitude", "48 deg 7' 30.00\" N"},
                               {"GPSLongitude", "11 deg 30' 0.00\" E"}, {"GPSAltitude", "35.0000 m"},
                               {"GPSSpeed", "12.5000"}, {"GPSDateTime", "2024:03:15 12:34:57"},
                               {"GPSLatitude", "1 deg 0' 0.00\" S"}, {"GPSLongitude", "1 deg 0' 0.00\" W"}}));
  out.clear();
  // Another marker yields nothing.
  qs::decode_video_records(cat({bytes("VIDEX"), Bytes(60, 0xFE)}), out);
  // A non-digit in the date yields nothing.
  qs::decode_video_records(cat({bytes("VIDEO"), record("2024031512345x", "N1", "E1", "")}), out);
  EXPECT_TRUE(out.empty());
  // Many markers and no "E"/"W": one forward search, not one per record.
  Bytes many = bytes("VIDEO");
  // Each record has a latitude but no longitude letter, so each search for one would scan the rest
  // of 20,000 records.
  const Bytes one = record("20240315123456", "N1", "", "");
  for (int i = 0; i < 20000; ++i) many.insert(many.end(), one.begin(), one.end());
  const auto start = std::chrono::steady_clock::now();
  qs::decode_video_records(many, out);
  EXPECT_TRUE(out.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
}

// ---------------------------------------------------------------- GoPro GPMF in APP6

TEST(GoproApp6, Records) {
  namespace jp = metaweft::formats::jpeg;
  struct Case {
    const char* what;
    Bytes data;
    Pairs want;
  };
  // Fewer than 8 bytes yield nothing. One S value prints as a number and more than one as a binary
  // placeholder. c text loses trailing zeros and is read as Latin-1. U keeps its text. B over 200
  // bytes becomes a placeholder. s, l and L print signed, signed and unsigned. A numeric type of
  // size 1 is text. Unknown keys are skipped. A zero key, a dot in a key or an overrun ends the
  // walk.
  const std::vector<Case> cases = {
      {"short", Bytes(7, 'A'), {}},
      {"S one value", klv("ISOG", 'S', 2, 1, {0x01, 0x90}), {{"ISO", "400"}}},
      {"S two values", klv("ISOG", 'S', 2, 2, {0x01, 0x90, 0, 1}), {{"ISO", "(Binary data 4 bytes)"}}},
      {"c with zeros", klv("MINF", 'c', 1, 6, bytes(std::string_view("HERO\0\0", 6))), {{"Model", "HERO"}}},
      {"c Latin-1", klv("MINF", 'c', 1, 1, {0xE9}), {{"Model", "\xC3\xA9"}}},
      {"U of 17", klv("GPSU", 'U', 17, 1, bytes("170417173103.000Z")), {{"GPSDateTime", "170417173103.000"}}},
      {"b", klv("KBAT", 'b', 1, 1, {0xFF}), {{"BatteryStatus", "255"}}},
      {"B 300", klv("FACE", 'B', 1, 300, Bytes(300, 'a')), {{"FaceDetected", "(Binary data 300 bytes)"}}},
      {"B 200", klv("FACE", 'B', 1, 200, Bytes(200, 'a')), {{"FaceDetected", std::string(200, 'a')}}},
      {"f, d, s, l, L", cat({klv("SHUT", 'f', 4, 1, be32(0x3E800000)), klv("YAVG", 'd', 8, 1, cat({be32(0x4415AF1D), be32(0x78B58C40)})),
                             klv("PTEV", 's', 2, 1, be16(0xFFFF)), klv("PIMN", 'l', 4, 1, be32(0xFFFFFFFE)),
                             klv("PIMX", 'L', 4, 1, be32(0xFFFFFFFE))}),
       {{"ShutterSpeed", "0.25"}, {"AverageY", "100000000000000000000"}, {"ExposureCompensation", "-1"},
        {"AutoISOMin", "-2"}, {"AutoISOMax", "4294967294"}}},
      {"small numeric payload is text", klv("PIMX", 'L', 1, 2, bytes("ab")), {{"AutoISOMax", "ab"}}},
      {"unknown key then a known one", cat({klv("XXXX", 'c', 1, 2, bytes("zz")), klv("DVNM", 'c', 1, 6, bytes("Camera"))}),
       {{"DeviceName", "Camera"}}},
      {"s = 3 filler", cat({klv("DVNM", 'c', 3, 1, bytes("abc")), klv("MINF", 'c', 1, 1, bytes("x"))}),
       {{"DeviceName", "abc"}, {"Model", "x"}}},
      {"zero key ends", cat({Bytes(8, 0), klv("DVNM", 'c', 1, 1, bytes("a"))}), {}},
      {"dot in key ends", cat({klv("DV.M", 'c', 1, 1, bytes("a")), klv("DVNM", 'c', 1, 1, bytes("a"))}), {}},
      {"overrun ends", cat({klv("DVNM", 'c', 1, 1, bytes("a")), bytes("MINF"), {'c', 1}, be16(9), bytes("ab")}),
       {{"DeviceName", "a"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(pairs(jp::parse_gopro_gpmf(c.data)), c.want) << c.what;
  const auto tags = jp::parse_gopro_gpmf(klv("DVNM", 'c', 1, 1, bytes("a")));
  ASSERT_EQ(tags.size(), 1u);
  // The group and a string raw value, for one c record.
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"APP6", "GoPro", "Camera"}));
  EXPECT_EQ(tags[0].raw_value, metaweft::Value::string("a"));
  // Ten nested levels: the innermost (depth 9) gives nothing, depth 8 still does.
  for (int levels : {9, 10}) {
    // levels - 1 containers around the record: 8 still yield it and 9 do not.
    Bytes d = klv("DVNM", 'c', 1, 1, bytes("a"));
    for (int i = 0; i < levels - 1; ++i) d = container("DEVC", 1, d);
    EXPECT_EQ(jp::parse_gopro_gpmf(d).size(), levels == 9 ? 1u : 0u) << levels;
  }
}

// ---------------------------------------------------------------- real files

void write_file(const fs::path& p, const Bytes& b) {
  // The temporary stream writes and closes at the end of the statement.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A box: big-endian size including the 8-byte header, then the type.
Bytes atom(std::string_view type, const Bytes& payload) {
  return cat({be32(std::uint32_t(8 + payload.size())), bytes(type), payload});
}
// Prefixes 4 zero bytes of version and flags.
Bytes full(const Bytes& rest) { return cat({Bytes(4, 0), rest}); }

// An MP4 whose only track is a "meta" track with one "gpmd" sample.
Bytes gpmd_mp4(const Bytes& sample) {
  Bytes file;
  std::uint32_t data_at = 0;
  // The first pass only measures the head with an offset of 0. stco's field has a fixed width, so
  // the second pass has the same head size and writes the real offset.
  for (int pass = 0; pass < 2; ++pass) {
    // One gpmd sample description, one stts entry of 1001 ticks, one sample per chunk, one sample
    // of the given size and one chunk offset.
    const Bytes stbl = atom("stbl", cat({atom("stsd", full(cat({be32(1), be32(16), bytes("gpmd"), Bytes(8, 0)}))),
                                         atom("stts", full(cat({be32(1), be32(1), be32(1001)}))),
                                         atom("stsc", full(cat({be32(1), be32(1), be32(1), be32(1)}))),
                                         atom("stsz", full(cat({be32(0), be32(1), be32(std::uint32_t(sample.size()))}))),
                                         atom("stco", full(cat({be32(1), be32(data_at)})))}));
    // Timescale 1000 with a sample of 1001 ticks gives SampleDuration 1.001.
    const Bytes mdia = atom("mdia", cat({atom("mdhd", full(cat({be32(0), be32(0), be32(1000), be32(1001), be32(0)}))),
                                         atom("hdlr", full(cat({Bytes(4, 0), bytes("meta"), Bytes(13, 0)}))),
                                         atom("minf", stbl)}));
    const Bytes head = cat({atom("ftyp", cat({bytes("mp41"), be32(0), bytes("mp41")})),
                            atom("moov", atom("trak", mdia))});
    // Past the mdat header, where the sample begins.
    data_at = std::uint32_t(head.size() + 8);
    file = cat({head, atom("mdat", sample)});
  }
  return file;
}

// The raw telemetry fixture when it is installed, else empty.
Bytes hero5() {
  const fs::path p = fs::path(mwtest::paths::source()) / "tests/fixtures/node_modules/gopro-telemetry/samples/hero5.raw";
  return fs::exists(p) ? mwtest::read_file(p) : Bytes();
}
// Declares the bytes and skips the test when the fixture is absent.
#define REQUIRE_HERO5(raw)                                                                        \
  const Bytes raw = hero5();                                                                      \
  if (raw.empty()) GTEST_SKIP() << "tests/fixtures has no npm packages (run scripts/setup-deps)"

TEST(StreamFiles, GoProMp4) {
  REQUIRE_HERO5(raw);
  const fs::path dir = mwtest::temp_dir("stream");
  write_file(dir / "hero5.mp4", gpmd_mp4(raw));
  // Stream tags appear only with --extract-embedded; the plain dump below shows none.
  const mwtest::Dump d = mwtest::dump(dir / "hero5.mp4", "--extract-embedded");
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("QuickTime\tQuickTime\tGPSDateTime"), "2017:04:17 17:31:03.000Z");
  EXPECT_EQ(d.count("QuickTime\tQuickTime\tGPSLatitude\t"), 18u);
  EXPECT_EQ(d.value("QuickTime\tQuickTime\tGPSLatitude"), "33 deg 7' 35.39\" N");
  EXPECT_EQ(d.value("QuickTime\tQuickTime\tGPSAltitude"), "-20.1840 m");
  EXPECT_EQ(d.count("QuickTime\tQuickTime\tAccelerometer\t"), 1u);
  EXPECT_EQ(d.count("QuickTime\tQuickTime\tAngularVelocity\t"), 1u);
  EXPECT_EQ(d.value("QuickTime\tQuickTime\tSampleDuration"), "1.001000");
  // Without the option there are no GPS or motion tags, and no warning either.
  const mwtest::Dump plain = mwtest::dump(dir / "hero5.mp4");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.count("QuickTime\tQuickTime\tGPS"), 0u);
  EXPECT_EQ(plain.out.find("Accelerometer"), std::string::npos);
  EXPECT_EQ(plain.out.find("Warning"), std::string::npos);
  fs::remove_all(dir);
}

TEST(StreamFiles, GoProJpegApp6) {
  REQUIRE_HERO5(raw);
  const fs::path dir = mwtest::temp_dir("stream");
  // A binary 4×4 PPM: 4 × 4 × 3 = 48 bytes.
  write_file(dir / "in.ppm", cat({bytes("P6\n4 4\n255\n"), Bytes(48, 0x60)}));
  ASSERT_TRUE(mwtest::run("cjpeg -outfile '" + (dir / "plain.jpg").string() + "' '" + (dir / "in.ppm").string() + "'"));
  Bytes j = mwtest::read_file(dir / "plain.jpg");
  // A six-byte identifier, including its zero, in front of the raw telemetry.
  const Bytes payload = cat({bytes(std::string_view("GoPro\0", 6)), raw});
  // APP6 marker FF E6. The length counts its own 2 bytes plus the payload, not the marker.
  const Bytes seg = cat({{0xFF, 0xE6}, be16(std::uint16_t(payload.size() + 2)), payload});
  // Inserted right after the 2-byte SOI marker.
  j.insert(j.begin() + 2, seg.begin(), seg.end());
  write_file(dir / "gopro.jpg", j);
  const mwtest::Dump d = mwtest::dump(dir / "gopro.jpg");
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("APP6\tGoPro\tDeviceName"), "Camera");
  EXPECT_EQ(d.value("APP6\tGoPro\tGPSDateTime"), "170417173103.000");
  EXPECT_EQ(d.value("APP6\tGoPro\tGPSMeasureMode"), "3");
  EXPECT_EQ(d.value("APP6\tGoPro\tGPSHPositioningError"), "606");
  EXPECT_EQ(d.value("APP6\tGoPro\tAccelerometer"), "(Binary data 1194 bytes)");
  EXPECT_EQ(d.value("APP6\tGoPro\tGPSInfo"), "(Binary data 360 bytes)");
  fs::remove_all(dir);
}

TEST(StreamFiles, FfmpegSubtitleTrack) {
  const fs::path dir = mwtest::temp_dir("stream");
  std::ofstream(dir / "subs.srt") << "1\n00:00:00,000 --> 00:00:01,000\nLat:51.5 Lon:-0.1 Alt:35m\n\n"
                                     "2\n00:00:01,000 --> 00:00:02,500\n"
                                     "$GPRMC,123456.00,A,5130.0000,N,00006.0000,W,10.0,90.0,150324,,,A*00\n\n";
  // A 3-second black video, with the cues encoded as timed text.
  ASSERT_TRUE(mwtest::run("ffmpeg -v error -y -f lavfi -i color=c=black:s=16x16:d=3 -i '" + (dir / "subs.srt").string() +
                          "' -c:v mpeg4 -c:s mov_text '" + (dir / "sub.mp4").string() + "'"));
  const Bytes file = mwtest::read_file(dir / "sub.mp4");
  metaweft::read_budget::start(file.size());
  // true enables the stream pass, as --extract-embedded does.
  auto r = metaweft::formats::quicktime::read_quicktime_with_ee(file, true);
  ASSERT_TRUE(r.ok());
  // Only tags with a "(Doc" suffix, which come from the stream pass. The first cue parses as
  // Lat/Lon/Alt without a Text tag; the second keeps Text before its RMC fields.
  std::vector<std::pair<std::string, std::string>> docs;
  for (const Tag& t : *r)
    if (t.description.find("(Doc") != std::string::npos) docs.emplace_back(t.description, t.print_value);
  EXPECT_EQ(docs, (Pairs{{"Sample Time (Doc1)", "0.000000"}, {"Sample Duration (Doc1)", "1.000000"},
                         {"GPS Latitude (Doc1)", "51 deg 30' 0.00\" N"}, {"GPS Longitude (Doc1)", "0 deg 6' 0.00\" W"},
                         {"GPS Altitude (Doc1)", "35.0000 m"}, {"Sample Time (Doc2)", "1.000000"},
                         {"Sample Duration (Doc2)", "1.500000"},
                         {"Text (Doc2)", "$GPRMC,123456.00,A,5130.0000,N,00006.0000,W,10.0,90.0,150324,,,A*00"},
                         {"GPS Date/Time (Doc2)", "2024:03:15 12:34:56Z"}, {"GPS Latitude (Doc2)", "51 deg 30' 0.00\" N"},
                         {"GPS Longitude (Doc2)", "0 deg 6' 0.00\" W"}, {"GPS Speed (Doc2)", "18.5200"},
                         {"GPS Track (Doc2)", "90.0000"}}));
  EXPECT_EQ(mwtest::find(*r, "Warning"), nullptr);
  fs::remove_all(dir);
}

}  // namespace
