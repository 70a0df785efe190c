// RealMedia chunks, file-info properties, the metadata section and the ID3v1 trailer; the
// RealAudio header; RealAudio metafiles. Built fixtures and a file written by ffmpeg.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/ram.hpp"
#include "formats/real_audio.hpp"
#include "formats/real_media.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace rm = metaweft::formats::real_media;
using namespace std::string_view_literals;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using mwtest::names;
using mwtest::pairs;
using mwtest::Pairs;
using mwtest::print_of;

namespace {

using Names = std::vector<std::string>;

// The size field holds the body length plus the 10 bytes of identifier, 32-bit size and 16-bit
// version, so a chunk's size covers its own header.
B chunk(std::string_view id, const B& body) { return cat({bytes(id), be32(std::uint32_t(10 + body.size())), be16(0), body}); }
// The default first_size of 18 is the header chunk's own length (4 + 4 + 2 + 4 + 4); a test can
// pass another size to see how the walk finds the next chunk.
B rmf(std::initializer_list<B> chunks, std::uint32_t first_size = 18) {
  return cat({bytes(".RMF"), be32(first_size), be16(0), be32(0), be32(0), cat(chunks)});
}
// Field order: max and average bitrate, max and average packet size, packet count, duration in ms,
// preroll, two zero words, stream count, flags. The tests expect 96000 as "96 kbps", 1010 ms as
// "1.01 s", and flags 0x03 as "Allow Recording, Perfect Play".
B prop(std::uint32_t duration_ms, std::uint8_t flags) {
  return chunk("PROP", cat({be32(96000), be32(64000), be32(1024), be32(417), be32(29), be32(duration_ms), be32(0),
                            be32(0), be32(0), be16(1), be16(flags)}));
}
// One length byte, then the text; the text must be shorter than 256 bytes for that byte to hold
// its length.
B lenstr8(std::string_view s) { return cat({{std::uint8_t(s.size())}, bytes(s)}); }
B lenstr16(std::string_view s) { return cat({be16(unsigned(s.size())), bytes(s)}); }
// Stream number 3, bitrates 128000 and 96000, packet sizes 1000 and 500, start time 5, preroll
// 1500 and duration 61000, then name and MIME type; the output prints 1500 as "1.50 s" and 61000
// as "0:01:01". With no specific data, one zero word ends the body.
B mdpr(std::string_view name, std::string_view mime, const B& specific = {}) {
  return chunk("MDPR", cat({be16(3), be32(128000), be32(96000), be32(1000), be32(500), be32(5), be32(1500),
                            be32(61000), lenstr8(name), lenstr8(mime), specific.empty() ? be32(0) : specific}));
}
B cont(std::string_view t, std::string_view a, std::string_view c, std::string_view comment) {
  return chunk("CONT", cat({lenstr16(t), lenstr16(a), lenstr16(c), lenstr16(comment)}));
}
B data_chunk() { return chunk("DATA", B(8, 0)); }

// One "logical-fileinfo" property record.
B property(std::string_view name, std::uint32_t type, const B& value, std::uint16_t version = 0) {
  const B body = cat({be16(version), lenstr8(name), be32(type), be16(unsigned(value.size())), value});
  return cat({be32(std::uint32_t(4 + body.size())), body});
}
// The type-specific data of a "logical-fileinfo" stream (version 7) with one physical stream
// and one rule.
B fileinfo(std::initializer_list<B> properties) {
  const B recs = cat(properties);
  return cat({be32(0), be32(0), be16(7), be16(1), be16(1), be32(0), be16(1), be16(0), be16(2), recs});
}

// A metadata record; `children` are whole records.
B record(std::uint32_t type, std::string_view name, const B& value, std::initializer_list<B> children = {}) {
  const B kids = cat(children);
  const std::uint32_t count = std::uint32_t(children.size());
  const std::uint32_t size = std::uint32_t(28 + name.size() + 4 + value.size() + 8 * count + kids.size());
  return cat({be32(size), be32(type), be32(0), be32(std::uint32_t(28 + name.size())), be32(0), be32(count),
              be32(std::uint32_t(name.size())), bytes(name), be32(std::uint32_t(value.size())), value,
              B(8 * count, 0), kids});
}
// The section, its footer and a 128-byte trailer (an ID3v1 tag when `v1` is given).
B metadata_tail(const B& records, const B& v1 = {}) {
  const B section = cat({bytes("RJMD"), be32(0), records});
  return cat({section, bytes("RMJE"), be32(0), be32(std::uint32_t(section.size())), v1.empty() ? B(128, 0) : v1});
}
// Title and artist are zero-padded to 30 bytes each, so text longer than 30 bytes makes the
// padding size wrap; the genre byte ends the 128-byte tag.
B id3v1(std::string_view title, std::string_view artist, std::uint8_t genre) {
  B t = cat({bytes("TAG"), bytes(title), B(30 - title.size(), 0), bytes(artist), B(30 - artist.size(), 0)});
  t.resize(127, 0);
  t.push_back(genre);
  return t;
}

// A reader's tags under a fresh copy budget; a failure is reported and gives no tags.
template <class Reader>
std::vector<Tag> tags_of(Reader reader, const B& d) {
  mw::read_budget::start(d.size());
  auto r = reader(d);
  EXPECT_TRUE(r) << r.error().debug_string();
  return r ? *r : std::vector<Tag>{};
}
std::vector<Tag> read(const B& d) { return tags_of(rm::read_real_media, d); }

}  // namespace

TEST(RealMedia, RefusesOtherData) {
  // A 7-byte .RMF start is refused just like data with other magic.
  for (const B& d : {bytes(".RMF\0\0\0"sv), bytes("RIFF\0\0\0\0"sv)}) {
    auto r = rm::read_real_media(d);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text, "not a RealMedia file");
  }
}

TEST(RealMedia, PropertiesContentAndStreams) {
  const auto tags = read(rmf({prop(1010, 0x03), cont("T", "A", "C", "X"), mdpr("Audio", "audio/x-pn-realaudio"),
                              data_chunk()}));
  EXPECT_EQ(pairs(tags), (Pairs{{"MaxBitrate", "96 kbps"}, {"AvgBitrate", "64 kbps"}, {"MaxPacketSize", "1024"},
                                {"AvgPacketSize", "417"}, {"NumPackets", "29"}, {"Duration", "1.01 s"},
                                {"Preroll", "0 s"}, {"NumStreams", "1"}, {"Flags", "Allow Recording, Perfect Play"},
                                {"Title", "T"}, {"Author", "A"}, {"Copyright", "C"}, {"Comment", "X"},
                                {"StreamNumber", "3"}, {"StreamMaxBitrate", "128 kbps"}, {"StreamAvgBitrate", "96 kbps"},
                                {"StreamMaxPacketSize", "1000"}, {"StreamAvgPacketSize", "500"},
                                {"StreamStartTime", "5"}, {"StreamPreroll", "1.50 s"}, {"StreamDuration", "0:01:01"},
                                {"StreamName", "Audio"}, {"StreamMimeType", "audio/x-pn-realaudio"}}));
  // MaxBitrate keeps a string raw value, while MaxPacketSize keeps its 32-bit number.
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"Real", "Real", "Other"}));
  EXPECT_EQ(tags[0].description, "Max Bitrate");
  EXPECT_TRUE(tags[0].raw_value.get_if<mw::Value::String>());
  EXPECT_TRUE(tags[2].raw_value.get_if<mw::Value::U32>());
}

TEST(RealMedia, ChunkWalkEdges) {
  struct Case {
    const char* what;
    B data;
    Names expect;
  };
  // Each row gives the tag names expected after an edge in the chunk walk; a short first MDPR
  // stops stream tags even when a valid MDPR follows, and a name length of 200 with ten bytes left
  // gives no tags.
  const Case cases[] = {
      {"first-chunk size 0 starts at 8", cat({bytes(".RMF"), be32(0), cont("T", "", "", "")}), {"Title"}},
      {"CONT after DATA is not read", rmf({data_chunk(), cont("T", "", "", "")}), {}},
      {"a zero identifier stops", rmf({B(10, 0), cont("T", "", "", "")}), {}},
      {"a chunk past the end stops", [] {
         B d = rmf({cont("T", "", "", "")});
         // CONT starts right after the 18-byte header, so byte 18 + 7 is the low byte of its
         // big-endian size.
         d[18 + 7] += 1;  // size one byte longer than the data
         return d;
       }(), {}},
      {"a comment past its body drops all four", [] {
         B c = cont("T", "A", "C", "X");
         // The last three bytes of CONT are the comment's 16-bit length and its single character.
         c[c.size() - 3] = 9;  // comment length 9 in a 1-byte remainder
         return rmf({c});
       }(), {}},
      {"flags 0x10 give no Flags", rmf({prop(0, 0x10)}),
       {"MaxBitrate", "AvgBitrate", "MaxPacketSize", "AvgPacketSize", "NumPackets", "Duration", "Preroll", "NumStreams"}},
      {"a short first MDPR blocks stream tags", rmf({chunk("MDPR", B(20, 0)), mdpr("S", "video/x-pn-realvideo")}), {}},
      {"a name that does not fit", rmf({chunk("MDPR", cat({B(30, 0), {200}, B(10, 0)}))}), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(read(c.data)), c.expect) << c.what;

  // Duration 0 still prints as "0 s", and flags 0x05 combine the bits for Allow Recording and
  // Live.
  const auto zero = read(rmf({prop(0, 0x05)}));
  EXPECT_EQ(print_of(zero, "Duration"), "0 s");
  EXPECT_EQ(print_of(zero, "Flags"), "Allow Recording, Live");
}

TEST(RealMedia, FileInfoProperties) {
  // Within one stream, a later property repeating an earlier name is dropped whatever its type, so
  // the second Content Rating and Creation Date give nothing. Trailing zeros are trimmed from
  // text, names lose spaces and get a capital first letter ("ß" becomes "SS"), a day/month/year
  // date with a time is reordered, and records with version 1, a blank name, a 2-byte number or
  // non-empty raw bytes give no tag.
  const B info = fileinfo({
      property("Generated By", 2, bytes("Producer 9\0\0"sv)),
      property("Content Rating", 0, be32(7)),
      property("Content Rating", 2, bytes("PG")),
      property("Creation Date", 2, bytes("25/12/2003 10:20:30")),
      property("Modification Date", 2, bytes("1/2/2003")),
      property("Creation Date", 0, be32(1)),
      property("Video Quality", 0, be32(80)),
      property("audioMode", 2, bytes("music")),
      property("Empty", 1, {}),
      property("Raw", 1, {1, 2}),
      property("Short", 0, {1, 2}),
      property("Skipped", 2, bytes("x"), 1),
      property("  ", 2, bytes("nameless")),
      property("\xC3\x9F" "eta mode", 2, bytes("full case mapping")),
  });
  // Stream tags come from the first MDPR only; file-info properties from both.
  const auto tags = read(rmf({mdpr("", "audio/x-pn-realaudio"), mdpr("", "logical-fileinfo", info),
                              mdpr("", "logical-fileinfo", fileinfo({property("Content Rating", 0, be32(6))}))}));
  // The second stream's rating 6 prints as "Adults Only", while 7 above prints as the bare number,
  // and "1/2/2003" without a time stays as given.
  EXPECT_EQ(pairs(tags, 10), (Pairs{{"FileInfoVersion", "7"}, {"Software", "Producer 9"}, {"ContentRating", "7"},
                                    {"CreateDate", "2003:12:25 10:20:30"}, {"ModifyDate", "1/2/2003"},
                                    {"VideoQuality", "80"}, {"AudioMode", "music"}, {"Empty", ""},
                                    {"SSetamode", "full case mapping"}, {"FileInfoVersion", "7"}, {"ContentRating", "Adults Only"}}));
  EXPECT_EQ(print_of(tags, "StreamMimeType"), "audio/x-pn-realaudio");
  EXPECT_EQ(mwtest::find(tags, "FileInfoVersion")->raw_value.get_if<mw::Value::U16>() != nullptr, true);

  // A record that runs past the data ends the walk; the records before it stay.
  B cut = fileinfo({property("A", 2, bytes("1")), property("B", 2, bytes("2"))});
  // Each record here is 15 bytes (4 size, 2 version, 2 name, 4 type, 2 length, 1 value), so size -
  // 15 is the high byte of B's size, turning 15 into 0x7F00000F.
  cut[cut.size() - 15] = 0x7F;  // the size of "B"
  EXPECT_EQ(names(read(rmf({mdpr("", "logical-fileinfo", cut)}))),
            (Names{"StreamNumber", "StreamMaxBitrate", "StreamAvgBitrate", "StreamMaxPacketSize", "StreamAvgPacketSize",
                   "StreamStartTime", "StreamPreroll", "StreamDuration", "StreamName", "StreamMimeType",
                   "FileInfoVersion", "A"}));
}

TEST(RealMedia, MetadataSection) {
  // Children get the parent's name in front (Track + Title), trailing spaces and zeros are
  // trimmed, a name ends at its first zero, and type 7 turns the first 14 digits into a date but
  // leaves "2003", or digits broken by a non-digit, as given.
  const B records = cat({
      record(9, "Track", {}, {record(1, "Title", bytes("Song  \0\0"sv))}),
      record(1, "Album", bytes("LP"), {record(1, "Name", bytes("Side A"))}),
      record(1, "Title\0x"sv, bytes("T2")),
      record(7, "Date", bytes("20031225102030extra")),
      record(7, "Short", bytes("2003")),
      record(7, "Split", bytes("2003122\xC3\xA9" "02030")),
      record(3, "Flag4", be32(70000)),
      record(3, "Flag1", {5, 6}),
      record(4, "Number", be32(12)),
      record(4, "NoNumber", {1}),
      record(5, "Other", bytes("ignored")),
      record(1, "\xC2\xB2-x_y", bytes("v")),
      record(1, "", bytes("no name")),
  });
  // Type 3 gives a 4-byte value as a number and the first byte of a 2-byte one, type 4 with one
  // byte and type 5 print empty, a hyphen is dropped from a name, and a record with no name gives
  // no tag.
  const auto tags = read(cat({rmf({cont("C", "", "", "")}), metadata_tail(records)}));
  EXPECT_EQ(pairs(tags, 1), (Pairs{{"TrackTitle", "Song"}, {"Album", "LP"}, {"AlbumName", "Side A"}, {"Title", "T2"},
                                   {"Date", "2003:12:25 10:20:30"}, {"Short", "2003"},
                                   {"Split", "2003122\xC3\xA9" "02030"}, {"Flag4", "70000"}, {"Flag1", "5"},
                                   {"Number", "12"}, {"NoNumber", ""}, {"Other", ""}, {"\xC2\xB2x_y", "v"}}));

  // A value offset past the record's end skips it with its children; a bad size ends the walk.
  B skipped = record(1, "Gone", bytes("v"), {record(1, "Child", bytes("c"))});
  // Bytes 12 to 15 hold the value offset; setting its low byte to 0xF0 points past the end of this
  // 83-byte record.
  skipped[15] = 0xF0;
  B bad = record(1, "Bad", bytes("v"));
  // Bytes 0 to 3 hold the size; 20 is below the 28-byte fixed part, so the walk ends here and
  // "After" is never reached.
  bad[3] = 20;
  EXPECT_EQ(names(read(cat({rmf({}), metadata_tail(cat({skipped, record(1, "Next", bytes("n")), bad,
                                                         record(1, "After", bytes("a"))}))}))),
            (Names{"Next"}));
}

TEST(RealMedia, Id3v1Trailer) {
  // CONT gave Title, so the trailer's title is dropped; its artist and genre stay.
  const auto tags = read(cat({rmf({cont("Mine", "", "", "")}), metadata_tail({}, id3v1(" Old ", "  Band\xE9 ", 255))}));
  EXPECT_EQ(pairs(tags), (Pairs{{"Title", "Mine"}, {"Artist", "Band\xC3\xA9"}, {"Genre", "None"}}));
  EXPECT_EQ(tags[1].group, (mw::TagGroup{"ID3", "ID3", "Other"}));
  EXPECT_EQ(names(read(cat({rmf({}), id3v1("", "", 200)}))), Names{});
  EXPECT_EQ(pairs(read(cat({rmf({}), id3v1("", "", 17)}))), (Pairs{{"Genre", "Rock"}}));
}

TEST(RealMedia, HostileMetadataSectionsStayBounded) {
  // 100,000 nested records: tags from the first 64 levels only.
  constexpr int kDepth = 100000;
  B nested;
  {
    std::vector<std::uint32_t> sizes(kDepth);
    std::uint32_t inner = 0;
    for (int i = kDepth - 1; i >= 0; --i) sizes[i] = inner = 28 + 1 + 4 + 1 + (i + 1 < kDepth ? 8 + inner : 0);
    for (int i = 0; i < kDepth; ++i) {
      const std::uint32_t count = i + 1 < kDepth ? 1 : 0;
      const B head = cat({be32(sizes[i]), be32(1), be32(0), be32(29), be32(0), be32(count), be32(1), bytes("n"),
                          be32(1), bytes("v"), B(8 * count, 0)});
      nested.insert(nested.end(), head.begin(), head.end());
    }
  }
  const auto deep = read(cat({rmf({}), metadata_tail(nested)}));
  // Each level's name carries its parents', so the 64th tag is 64 N's; deeper levels add no tags.
  ASSERT_EQ(deep.size(), 64u);
  EXPECT_EQ(deep.back().name, "N" + std::string(63, 'N'));

  // 1,000,000 siblings under one parent.
  const B child = record(4, "c", be32(1));
  B kids;
  kids.reserve(child.size() * 1000000);
  for (int i = 0; i < 1000000; ++i) kids.insert(kids.end(), child.begin(), child.end());
  B parent = record(9, "p", {});
  // The parent is built childless and then patched: its size now spans the 8-byte table and every
  // child, and byte 23, the low byte of the child count, becomes 1.
  const std::uint32_t size = std::uint32_t(parent.size() + 8 + kids.size());
  parent[0] = std::uint8_t(size >> 24), parent[1] = std::uint8_t(size >> 16), parent[2] = std::uint8_t(size >> 8),
  parent[3] = std::uint8_t(size);
  parent[23] = 1;
  const auto wide = read(cat({rmf({}), metadata_tail(cat({parent, B(8, 0), kids}))}));
  // The bounds require only that many siblings are read and that no more tags appear than siblings
  // exist; the first tag joins the parent and child names.
  EXPECT_GT(wide.size(), 1000u);
  EXPECT_LE(wide.size(), 1000000u);
  EXPECT_EQ(wide.front().name, "PC");
}

TEST(RealMedia, FfmpegFile) {
  // Without ffmpeg on the PATH the test is skipped rather than failed.
  if (!mwtest::run("command -v ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  mwtest::ToolDir dir("real_media");
  ASSERT_TRUE(mwtest::run(dir.cd + "ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=1 -c:a ac3 "
                                   "-metadata title=T -metadata author=A -metadata copyright=C -metadata comment=X "
                                   "-f rm a.rm"));
  const auto d = mwtest::dump(dir.dir / "a.rm");
  ASSERT_EQ(d.status, 0) << d.out;
  for (auto [name, value] : Pairs{{"MaxBitrate", "96 kbps"}, {"AvgBitrate", "96 kbps"}, {"Duration", "1.01 s"},
                                  {"Preroll", "0 s"}, {"NumStreams", "1"}, {"Flags", "Allow Recording, Perfect Play"},
                                  {"Title", "T"}, {"Author", "A"}, {"Copyright", "C"}, {"Comment", "X"},
                                  {"StreamNumber", "0"}, {"StreamMimeType", "audio/x-pn-realaudio"}})
    EXPECT_EQ(d.value("Real\tReal\t" + name), value) << name << "\n" << d.out;
  // The stream tags follow the content description.
  EXPECT_LT(d.out.find("\tComment\t"), d.out.find("\tStreamNumber\t"));
}

// ---- RealAudio ----

namespace {
namespace ra = metaweft::formats::real_audio;

// Offsets in the 56-byte header: audio bytes 5000 at 28, bytes per minute 60000 at 32, frame size
// 640 at 42, sample rate 8000 at 48, bits per sample 16 at 52 and channels 1 at 54; size then cuts
// or pads it.
B ra_header(std::uint16_t version, std::size_t size) {
  B d = cat({bytes(".ra\xFD"), be16(version), B(22, 0), be32(5000), be32(60000), B(6, 0), be16(640), B(4, 0),
             be16(8000), B(2, 0), be16(16), be16(1)});
  d.resize(size, 0);
  return d;
}
B ra_texts(std::string_view title, std::string_view artist, B copyright) {
  return cat({ra_header(4, 56), lenstr8("skip"), lenstr8("me"), B(3, 0), lenstr8(title), lenstr8(artist), copyright});
}
std::vector<Tag> read_ra(const B& d) { return tags_of(ra::read_real_audio, d); }
}  // namespace

TEST(RealAudio, HeaderAndTexts) {
  // A wrong fourth magic byte is refused with the message shown, and seven bytes with the right
  // magic also fail.
  auto bad = ra::read_real_audio(bytes(".ra\xFE\0\4\0\0"sv));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text, "not a RealAudio file");
  EXPECT_FALSE(ra::read_real_audio(bytes(".ra\xFD\0\4\0"sv)));

  struct Case {
    const char* what;
    B data;
    Names expect;
  };
  const Names numbers{"AudioBytes", "BytesPerMinute", "AudioFrameSize", "SampleRate", "BitsPerSample", "Channels"};
  auto plus = [&](Names more) {
    Names all = numbers;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {"version 3", ra_header(3, 8), {}},
      {"48 bytes", ra_header(4, 48), {"AudioBytes", "BytesPerMinute", "AudioFrameSize"}},
      {"53 bytes", ra_header(4, 53), {"AudioBytes", "BytesPerMinute", "AudioFrameSize", "SampleRate"}},
      {"56 bytes", ra_header(4, 56), numbers},
      {"empty title", ra_texts("", "Artist", cat({lenstr8("(c)")})),
       plus({"Artist", "Copyright"})},
      {"copyright past the end", ra_texts("Title", "Artist", {9, 'c'}), plus({"Title", "Artist"})},
      {"artist past the end", [] {
         B d = ra_texts("Title", "Artist", {});
         d.pop_back();
         return d;
       }(), plus({"Title"})},
  };
  for (const Case& c : cases) EXPECT_EQ(names(read_ra(c.data)), c.expect) << c.what;

  // Text is read as Latin-1, so byte 0xE9 comes out as the UTF-8 pair C3 A9.
  const auto all = read_ra(ra_texts("T\xE9", "A", cat({lenstr8("C")})));
  EXPECT_EQ(pairs(all), (Pairs{{"AudioBytes", "5000"}, {"BytesPerMinute", "60000"}, {"AudioFrameSize", "640"},
                               {"SampleRate", "8000"}, {"BitsPerSample", "16"}, {"Channels", "1"},
                               {"Title", "T\xC3\xA9"}, {"Artist", "A"}, {"Copyright", "C"}}));
  EXPECT_EQ(all[0].group, (mw::TagGroup{"Real", "Real", "Other"}));
  EXPECT_EQ(all[3].description, "Sample Rate");
}

// ---- RealAudio metafiles ----

namespace {
namespace ram = metaweft::formats::ram;
}  // namespace

// Only http addresses ending in a lower-case Real suffix are reported, while the stream prefixes
// count whatever follows; lines are trimmed of spaces and CR, other lines are ignored, an
// upper-case prefix gets the whole input refused, and RMF or RA data is accepted with no URLs.
TEST(RealAudioMetafile, Lines) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> urls;  // {"!"} for "not a Real RAM file"
  };
  const Case cases[] = {
      {"http to another kind: accepted, no URL", "http://host/song.mp3\n", {}},
      {"http to a RealMedia file", "http://host/a.rm\n", {"http://host/a.rm"}},
      {"http suffixes", "http://h/a.ra\nhttp://h/a.rv\nhttp://h/a.rmvb\nhttp://h/a.smil\nhttp://h/a.RM\n",
       {"http://h/a.ra", "http://h/a.rv", "http://h/a.rmvb", "http://h/a.smil"}},
      {"CRLF and spaces", "  rtsp://h/a.rm  \r\n", {"rtsp://h/a.rm"}},
      {"every stream prefix", "rtspt://a\nrtspu://b\nmmst://c\nfile:///d\nnote\n\n",
       {"rtspt://a", "rtspu://b", "mmst://c", "file:///d"}},
      {"bare pnm://", "pnm://", {"pnm://"}},
      {"upper case is not an address", "RTSP://h/a.rm\n", {"!"}},
      {"RMF data without addresses", std::string(".RMF\0\0\0\x12"sv), {}},
      {"RA data without addresses", std::string(".ra\xFD\0\4"sv), {}},
      {"Latin-1 text", "rtsp://h/\xE9.rm\n", {"rtsp://h/\xC3\xA9.rm"}},
  };
  for (const Case& c : cases) {
    mw::read_budget::start(c.text.size());
    auto r = ram::read_ram(mwtest::bytes(c.text));
    if (c.urls == std::vector<std::string>{"!"}) {
      ASSERT_FALSE(r) << c.what;
      EXPECT_EQ(r.error().text, "not a Real RAM file") << c.what;
      continue;
    }
    ASSERT_TRUE(r) << c.what;
    std::vector<std::string> got;
    for (const Tag& t : *r) got.push_back(t.print_value);
    EXPECT_EQ(got, c.urls) << c.what;
  }
  // Three bytes are refused with a different message than the upper-case input.
  auto tiny = ram::read_ram(bytes("rts"));
  ASSERT_FALSE(tiny);
  EXPECT_EQ(tiny.error().text, "not a RAM file");
}

TEST(RealAudioMetafile, ManyLinesAndDispatchByExtension) {
  std::string text;
  // One line in a hundred is an address, so a million lines give 10,000 URL tags; the budget is
  // restarted for the whole text first.
  for (int i = 0; i < 1000000; ++i) text += i % 100 ? "# comment\n" : "rtsp://h/a.rm\r\n";
  mw::read_budget::start(text.size());
  auto r = ram::read_ram(mwtest::bytes(text));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->size(), 10000u);
  EXPECT_EQ((*r)[0].group, (mw::TagGroup{"Real", "Real", "Other"}));

  // A .ram file goes through the tool by its extension, and its address is reported under
  // Real:URL.
  mwtest::ToolDir dir("ram");
  std::ofstream(dir.dir / "list.ram") << "pnm://server/stream\n";
  const auto d = mwtest::dump(dir.dir / "list.ram");
  EXPECT_EQ(d.value("Real\tReal\tURL"), "pnm://server/stream") << d.out;
}
