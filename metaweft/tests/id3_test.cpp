// ID3v2 frames, the MP3 reader's ID3v1 trailer and frame header, the AIFF reader, and the ID3
// writer with its merge of old tags, on built fixtures and files from real encoders.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/aiff.hpp"
#include "formats/id3.hpp"
#include "test_support.hpp"
#include "writer/container_writers.hpp"

namespace mw = metaweft;
namespace id3 = metaweft::formats::id3;
namespace aiff = metaweft::formats::aiff;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using mwtest::dump;
using mwtest::Dump;
using mwtest::find;
using mwtest::pairs;
using mwtest::Pairs;
using mwtest::print_of;
using mwtest::run;

namespace {

B synchsafe(std::uint32_t v) {
  return {std::uint8_t((v >> 21) & 0x7F), std::uint8_t((v >> 14) & 0x7F), std::uint8_t((v >> 7) & 0x7F),
          std::uint8_t(v & 0x7F)};
}
// A tag of the given version with the frames' bytes; `size` overrides the declared size.
B tag(std::uint8_t major, const B& frames, std::uint8_t flags = 0, long size = -1) {
  return cat({bytes("ID3"), {major, 0, flags}, synchsafe(size < 0 ? std::uint32_t(frames.size()) : std::uint32_t(size)),
              frames});
}
B frame(std::string_view id, const B& data, std::uint8_t major = 3, B flags = {0, 0}) {
  if (major == 2) return cat({bytes(id), {0, std::uint8_t(data.size() >> 8), std::uint8_t(data.size())}, data});
  return cat({bytes(id), major == 4 ? synchsafe(std::uint32_t(data.size())) : be32(std::uint32_t(data.size())), flags, data});
}
B text(std::string_view s, std::uint8_t encoding = 0) { return cat({{encoding}, bytes(s)}); }

std::vector<Tag> mp3(const B& data) {
  mw::read_budget::start(data.size());
  return *id3::read_mp3(data);
}
std::vector<Tag> frames(const B& data) {
  mw::read_budget::start(data.size());
  return id3::read_id3v2_tag(data).tags;
}
std::string first(const B& tag_bytes, std::string_view name) { return print_of(frames(tag_bytes), name); }

const fs::path kBeatThee = "/usr/share/gocode/src/github.com/hjfreyer/taglib-go/taglib/testdata/BeatThee.mp3";

}  // namespace

TEST(Id3v2, HeaderSizesAndWalk) {
  // Size 0: the first frame offset equals the limit; the end is still size + 10.
  auto empty = id3::read_id3v2_tag(tag(3, {}));
  EXPECT_TRUE(empty.tags.empty());
  EXPECT_EQ(empty.end, 10u);
  // Declared past the data: frames up to the data's end, end from the header.
  auto cut = id3::read_id3v2_tag(tag(3, frame("TIT2", text("Song")), 0, 5000));
  EXPECT_EQ(print_of(cut.tags, "Title"), "Song");
  EXPECT_EQ(cut.end, 5010u);
  // Size bytes with the top bit set are taken whole.
  EXPECT_EQ(id3::read_id3v2_tag(cat({bytes("ID3"), {3, 0, 0, 0, 0, 0x81, 0}})).end, 10u + (0x81 << 7));
  EXPECT_EQ(id3::read_id3v2_tag(cat({bytes("ID2"), B(7, 0)})).end, 0u);

  // 00 00 02 01 is 257 in v2.4 and 513 in v2.3: a 257-byte v2.4 frame reads, the v2.3 one passes the limit.
  const B body = text(std::string(256, 'a'));
  const B v4 = cat({bytes("TIT2"), {0, 0, 2, 1, 0, 0}, body});
  EXPECT_EQ(first(tag(4, v4), "Title"), std::string(256, 'a'));
  EXPECT_EQ(first(tag(3, v4), "Title"), "<none>");

  // A v2.3 extended header of size 6: the first frame at 20.
  EXPECT_EQ(first(tag(3, cat({be32(6), B(6, 0), frame("TIT2", text("X"))}), 0x40), "Title"), "X");
  // v2.4 counts the whole extended header.
  EXPECT_EQ(first(tag(4, cat({synchsafe(6), B(2, 0), frame("TIT2", text("Y"), 4)}), 0x40), "Title"), "Y");

  // Unknown ids are skipped, padding and size 0 stop the walk.
  auto walk = frames(tag(3, cat({frame("TIT2", text("A")), frame("XYZW", text("?")), frame("TALB", text("B")),
                                 B(4, 0), frame("TPE1", text("C"))})));
  EXPECT_EQ(pairs(walk), (Pairs{{"Title", "A"}, {"Album", "B"}}));
  EXPECT_EQ(pairs(frames(tag(3, cat({frame("TIT2", {}), frame("TALB", text("B"))})))), Pairs{});
  EXPECT_EQ(pairs(frames(tag(2, cat({frame("TT2", text("v2"), 2), frame("TAL", text("al"), 2)})))),
            (Pairs{{"Title", "v2"}, {"Album", "al"}}));
}

TEST(Id3v2, TextEncodingsAndRules) {
  struct Case {
    std::string id;
    B data;
    std::string name, want;
  };
  const B le_mark = {1, 0xFF, 0xFE, 'H', 0, 'i', 0, 0, 0};
  const B be_mark = {1, 0xFE, 0xFF, 0, 'H', 0, 'i'};
  const Case cases[] = {
      {"TIT2", {0}, "Title", "<none>"},
      {"TIT2", {1, 0, 0, 0, 0}, "Title", "<none>"},
      {"TIT2", le_mark, "Title", "Hi"},
      {"TIT2", be_mark, "Title", "Hi"},
      {"TIT2", {1, 0, 'A', 0, 'B'}, "Title", "B"},  // no mark: the first character goes
      {"TIT2", {2, 0, 'A', 0, 'B'}, "Title", "AB"},
      {"TIT2", {3, 'c', 0xE9}, "Title", "c\xC3\xA9"},  // not UTF-8: Latin-1
      {"TIT2", {0, 'c', 0xE9}, "Title", "c\xC3\xA9"},
      {"TCON", text("(17)"), "Genre", "Rock"},
      {"TCON", text(" 12 "), "Genre", "Other"},
      {"TCON", text("(17)Rock"), "Genre", "(17)Rock"},
      {"TCON", text("255"), "Genre", "255"},
      {"TCON", text("+5"), "Genre", "Funk"},  // index 5 of the list; 4 is Disco
      {"TCON", text("()"), "Genre", "()"},
      {"TCMP", text("1"), "Compilation", "Yes"},
      {"TCMP", text(" 0 "), "Compilation", "No"},
      {"TCMP", text("2"), "Compilation", "2"},
      {"TXXX", cat({text("AudioBitrate"), {0}, bytes("256 kbps")}), "AudioBitrate", "256 kbps"},
      {"TXXX", cat({text(""), {0}, bytes("v")}), "", "<none>"},
      {"WXXX", cat({text(""), {0}, bytes("http://x")}), "UserURL", "http://x"},
      {"WOAR", cat({bytes("http://a"), {0}}), "ArtistURL", "http://a"},
      {"COMM", cat({text("eng"), bytes("desc"), {0}, bytes("the text")}), "Comment", "the text"},
      {"COMM", {1, 'e', 'n', 'g', 0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 'x', 0}, "Comment", "x"},
      {"COMM", {0, 'e', 'n', 'g'}, "Comment", "<none>"},
      {"USLT", cat({text("eng"), {0}, bytes("la la")}), "Lyrics", "la la"},
      {"POPM", {'a', 'b', 'c', 0, 0xFF}, "Popularimeter", "abc 255 0"},
      {"POPM", bytes("abc"), "Popularimeter", "<none>"},
      {"POPM", {0, 5, 0, 0, 1, 0}, "Popularimeter", " 5 256"},
      {"PCNT", {0, 0, 1}, "PlayCounter", "<none>"},
      {"PCNT", {0, 0, 1, 0, 7}, "PlayCounter", "256"},
  };
  for (const Case& c : cases) EXPECT_EQ(first(tag(3, frame(c.id, c.data)), c.name), c.want) << c.id << " " << c.name;
}

TEST(Id3v2, PicturesAndVolume) {
  auto apic = frames(tag(3, frame("APIC", cat({text("image/png"), {0, 3}, bytes("desc"), {0}, bytes("PNGDATA")}))));
  EXPECT_EQ(pairs(apic), (Pairs{{"Picture", "(Binary data 7 bytes)"}}));
  EXPECT_EQ(apic[0].raw_value, mw::Value::binary(bytes("PNGDATA")));
  // No description terminator: an empty picture; no MIME end: nothing.
  EXPECT_EQ(pairs(frames(tag(3, frame("APIC", cat({text("image/png"), {0, 3}, bytes("d")}))))),
            (Pairs{{"Picture", "(Binary data 0 bytes)"}}));
  EXPECT_TRUE(frames(tag(3, frame("APIC", text("image/png")))).empty());

  auto pic = frames(tag(2, frame("PIC", cat({text("JPG"), {21}, bytes("cover"), {0}, bytes("JJ")}), 2)));
  EXPECT_EQ(pairs(pic), (Pairs{{"PictureFormat", "JPG"}, {"PictureType", "Unknown"},
                               {"PictureDescription", "cover"}, {"Picture", "(Binary data 2 bytes)"}}));

  struct Case {
    B data;
    std::string want;
  };
  const Case rva[] = {
      {{0x01, 0x08, 0x80, 0x40, 0xFF, 0xFF}, "+50.2% Right, -25.1% Left"},
      {{0x00, 0x08, 0x00, 0x00, 0x00, 0x00}, "+0.0% Right, +0.0% Left"},
      {{0x3F, 0x08, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "+0.4% Right, +0.8% Left, +2.0% Back-right, "
                                                            "+2.4% Back-left, +3.5% Center, +4.3% Bass"},
      {{0x01, 0x00, 0x80, 0x40, 0xFF, 0xFF}, "<none>"},
      {{0x01}, "<none>"},
      // 72 bits: value and divisor in double.
      {cat({{0x03, 72}, B(9, 0xFF), B(9, 0), B(18, 0)}), "+100.0% Right, +0.0% Left"},
  };
  for (const Case& c : rva)
    EXPECT_EQ(first(tag(2, frame("RVA", c.data, 2)), "RelativeVolumeAdjustment"), c.want);
}

TEST(Id3v2, CopiesAreChargedToTheBudget) {
  const B big(1000, 'p');
  const B file = tag(3, cat({frame("APIC", cat({text("image/png"), {0, 3, 0}, big})), frame("TIT2", text("T"))}));
  mw::read_budget::start(0);
  ASSERT_TRUE(mw::read_budget::charge(mw::read_budget::remaining() - 500));
  auto r = id3::read_id3v2_tag(file);
  ASSERT_EQ(r.tags.size(), 2u);
  EXPECT_EQ(r.tags[0].print_value, "(Binary data 1000 bytes)");
  EXPECT_EQ(r.tags[0].raw_value, mw::Value::binary({}));
  EXPECT_EQ(r.tags[1].print_value, "T");
}

TEST(Mp3Reader, Id3v1AndFrameHeader) {
  EXPECT_TRUE(mp3({}).empty());
  EXPECT_TRUE(mp3(bytes("abc")).empty());

  const auto v1 = [](std::string_view title, std::uint8_t b125, std::uint8_t b126, std::uint8_t genre) {
    B t = cat({bytes("TAG"), bytes(title), B(30 - title.size(), 0), B(60, 0), bytes("1999"), B(28, 0), {b125, b126, genre}});
    return t;
  };
  EXPECT_EQ(pairs(mp3(v1("Song", 0, 5, 17))), (Pairs{{"Title", "Song"}, {"Year", "1999"}, {"Track", "5"},
                                                       {"Genre", "Rock"}, {"ID3Size", "128"},
                                                       {"DateTimeOriginal", "1999"}}));
  EXPECT_EQ(print_of(mp3(v1("Song" + std::string(26, ' '), 0, 0, 255)), "Title"), "Song");
  EXPECT_EQ(print_of(mp3(v1("AB ", 0, 0, 255)), "Title"), "AB ");
  EXPECT_EQ(print_of(mp3(v1("AB", 0, 0, 255)), "Genre"), "<none>");
  // ID3v2 wins over the trailer.
  const auto both = mp3(cat({tag(3, frame("TIT2", text("v2"))), v1("v1", 0, 0, 0)}));
  EXPECT_EQ(pairs(both, 0), (Pairs{{"Title", "v2"}, {"Year", "1999"}, {"Genre", "Blues"}, {"ID3Size", "151"},
                                   {"DateTimeOriginal", "1999"}}));

  // MPEG 1 Layer III, 128 kbps, 44100, joint stereo; 1,000,000 bytes give 62.50 s.
  B audio(1000000, 0);
  const B hdr = {0xFF, 0xFB, 0x90, 0x64};
  std::copy(hdr.begin(), hdr.end(), audio.begin());
  EXPECT_EQ(pairs(mp3(audio)), (Pairs{{"MPEGAudioVersion", "1"}, {"AudioLayer", "3"}, {"AudioBitrate", "128 kbps"},
                                      {"SampleRate", "44100"}, {"ChannelMode", "Joint Stereo"},
                                      {"MSStereo", "On"}, {"IntensityStereo", "Off"}, {"CopyrightFlag", "False"},
                                      {"OriginalMedia", "True"}, {"Emphasis", "None"},
                                      {"Duration", "62.50 s (approx)"}}));
  // MPEG 2 Layer II: no stereo modes; reserved version: no header tags, no later search.
  EXPECT_EQ(print_of(mp3({0xFF, 0xF4, 0x80, 0x00}), "MSStereo"), "<none>");
  EXPECT_EQ(print_of(mp3({0xFF, 0xF4, 0x80, 0x00}), "AudioBitrate"), "64 kbps");
  EXPECT_TRUE(mp3({0xFF, 0xEB, 0x90, 0x64, 0xFF, 0xFB, 0x90, 0x64}).empty());
  // The search covers 4097 positions after the ID3v2 tag.
  const B t = tag(3, frame("TIT2", text("x")));
  EXPECT_EQ(print_of(mp3(cat({t, B(4096, 0), hdr})), "AudioLayer"), "3");
  EXPECT_EQ(print_of(mp3(cat({t, B(4097, 0), hdr})), "AudioLayer"), "<none>");

  // The first AudioBitrate, whatever made it, gives the duration; TDRC gives the date.
  const B txxx = frame("TXXX", cat({text("AudioBitrate"), {0}, bytes("256 kbps")}));
  const auto first_rate = mp3(cat({tag(3, cat({txxx, frame("TDRC", text("2019-05-03"))})), hdr, B(31986, 0)}));
  EXPECT_EQ(print_of(first_rate, "Duration"), "1.00 s (approx)");
  EXPECT_EQ(print_of(first_rate, "DateTimeOriginal"), "2019-05-03");
  // Changed: k x 1000 in double, so 2^61 kbps neither wraps to 0 nor divides by garbage.
  const B huge = frame("TXXX", cat({text("AudioBitrate"), {0}, bytes("2305843009213693952 kbps")}));
  EXPECT_EQ(print_of(mp3(cat({tag(3, huge), B(1000, 0)})), "Duration"), "0.00 s (approx)");
  const B zero = frame("TXXX", cat({text("AudioBitrate"), {0}, bytes("0 kbps")}));
  EXPECT_EQ(print_of(mp3(cat({tag(3, zero), hdr, B(100, 0)})), "Duration"), "<none>");
}

// A first frame that is a Xing/Info or VBRI header frame: its frame count gives the duration,
// the frame after it the header tags, and a VBR byte count the average bitrate.
TEST(Mp3Reader, HeaderFrames) {
  // MPEG 1 Layer III, 44100 Hz: a 128 kbps joint-stereo header frame (417 bytes), the tag 36
  // bytes in, then a 64 kbps stereo audio frame.
  const B head = {0xFF, 0xFB, 0x90, 0x64}, audio = {0xFF, 0xFB, 0x50, 0x04};
  auto file = [&](std::size_t at, const B& tag, bool with_audio = true) {
    B f = cat({head, B(at - 4, 0), tag});
    if (with_audio) {
      f.resize(417, 0);
      f = cat({f, audio, B(200, 0)});
    }
    return f;
  };
  const B xing = cat({bytes("Xing"), be32(3), be32(100), be32(50000)});  // frames and bytes
  struct Case { std::string name; B data; Pairs want; };
  const std::vector<Case> cases = {
      // 100 x 1152 / 44100 = 2.61 s; 50,000 bytes in that time: 153 kbps.
      {"Xing", file(36, xing), {{"AudioBitrate", "153 kbps"}, {"ChannelMode", "Stereo"}, {"Duration", "2.61 s"}}},
      {"Info", file(36, cat({bytes("Info"), be32(3), be32(100), be32(50000)})),
       {{"AudioBitrate", "64 kbps"}, {"ChannelMode", "Stereo"}, {"Duration", "2.61 s"}}},
      {"VBRI", file(36, cat({bytes("VBRI"), be16(1), be16(0), be16(75), be32(50000), be32(100)})),
       {{"AudioBitrate", "153 kbps"}, {"ChannelMode", "Stereo"}, {"Duration", "2.61 s"}}},
      // Without a frame count the duration stays the approximation, from the audio frame's rate.
      {"no count", file(36, cat({bytes("Xing"), be32(2), be32(50000)})),
       {{"AudioBitrate", "64 kbps"}, {"ChannelMode", "Stereo"}, {"Duration", "0.08 s (approx)"}}},
      // No audio frame follows: the header frame's own fields.
      {"alone", file(36, cat({bytes("Info"), be32(1), be32(100)}), false),
       {{"AudioBitrate", "128 kbps"}, {"ChannelMode", "Joint Stereo"}, {"Duration", "2.61 s"}}},
      {"cut", file(36, cat({bytes("Xing"), be32(3), {0, 0}}), false),
       {{"AudioBitrate", "128 kbps"}, {"ChannelMode", "Joint Stereo"}, {"Duration", "0.00 s (approx)"}}},
      // The tag 4 + 17 bytes in is a mono frame's place, not a stereo one's.
      {"misplaced", file(21, xing),
       {{"AudioBitrate", "128 kbps"}, {"ChannelMode", "Joint Stereo"}, {"Duration", "0.04 s (approx)"}}},
  };
  for (const Case& c : cases) {
    Pairs got;
    for (const auto& [k, v] : pairs(mp3(c.data)))
      if (k == "AudioBitrate" || k == "ChannelMode" || k == "Duration") got.emplace_back(k, v);
    EXPECT_EQ(got, c.want) << c.name;
  }
}

TEST(AiffReader, ChunksAndEdgeCases) {
  const auto form = [](std::string_view type, const B& chunks) {
    return cat({bytes("FORM"), be32(std::uint32_t(chunks.size() + 4)), bytes(type), chunks});
  };
  const auto chunk = [](std::string_view id, const B& data) {
    B c = cat({bytes(id), be32(std::uint32_t(data.size())), data});
    if (data.size() & 1) c.push_back(0);
    return c;
  };
  const auto read = [](const B& d) {
    mw::read_budget::start(d.size());
    return aiff::read_aiff(d);
  };
  const B rate = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(aiff::decode_ieee_extended(rate), 44100.0);
  const auto comm = [&](std::uint32_t frames, const B& r, const B& extra = {}) {
    return chunk("COMM", cat({be16(2), be32(frames), be16(16), r, extra}));
  };

  EXPECT_TRUE(read(form("AIFF", {}))->empty());
  EXPECT_EQ(read(form("WAVE", B(20, 0))).error().text, "not an AIFF file");
  EXPECT_EQ(pairs(*read(form("AIFF", comm(441000, rate)))),
            (Pairs{{"NumChannels", "2"}, {"NumSampleFrames", "441000"}, {"SampleSize", "16"},
                   {"SampleRate", "44100"}, {"Duration", "10.00 s"}}));
  struct Dur {
    std::uint32_t frames;
    B rate;
    std::string want;
  };
  const Dur durations[] = {{2646000, rate, "0:01:00"}, {158760000, rate, "1:00:00"}, {0, rate, "<none>"},
                           {10, B(10, 0), "<none>"},
                           // A rate of 2^-1000: the duration saturates instead of overflowing a cast.
                           {0xFFFFFFFF, {0x3C, 0x17, 0x80, 0, 0, 0, 0, 0, 0, 0}, "5124095576030431:00:15"}};
  for (const Dur& d : durations) EXPECT_EQ(print_of(*read(form("AIFF", comm(d.frames, d.rate))), "Duration"), d.want);
  // A huge rate saturates to 4294967295, a negative one gives 0.
  EXPECT_EQ(print_of(*read(form("AIFF", comm(1, {0x40, 0x40, 0x80, 0, 0, 0, 0, 0, 0, 0}))), "SampleRate"), "4294967295");
  EXPECT_EQ(print_of(*read(form("AIFF", comm(1, {0xC0, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}))), "SampleRate"), "0");

  struct Comp {
    std::string code, want;
  };
  for (const Comp& c : {Comp{"sowt", "Little-endian PCM"}, Comp{"FL32", "32-bit Float"}, Comp{"twos", "twos"},
                        Comp{"ulaw", "mu-Law"}, Comp{"ima ", "ima"}})
    EXPECT_EQ(print_of(*read(form("AIFC", comm(1, rate, bytes(c.code)))), "Compression"), c.want);
  EXPECT_EQ(print_of(*read(form("AIFF", comm(1, rate, bytes("sowt")))), "Compression"), "<none>");

  // Pad bytes, texts, comments with their times, an ID3 chunk; "id3 " is skipped.
  const B comt = cat({be16(3), be32(2082844800), be16(0), be16(1), bytes("a"), {0},
                      be32(3786912000u), be16(0), be16(2), bytes("hi"), be32(3786912001u), be16(0), be16(50), bytes("x")});
  const B file = form("AIFF", cat({chunk("NAME", bytes("Name5")), chunk("ANNO", bytes("one")), chunk("ANNO", cat({bytes("two"), {0}})),
                                   chunk("COMT", comt), chunk("(c) ", bytes("C")), chunk("AUTH", bytes("Au")),
                                   chunk("ID3 ", tag(3, frame("TIT2", text("In chunk")))),
                                   chunk("id3 ", tag(3, frame("TALB", text("no"))))}));
  EXPECT_EQ(pairs(*read(file)), (Pairs{{"Name", "Name5"}, {"Annotation", "one"}, {"Annotation", "two"},
                                       {"Comment", "a"}, {"CommentTime", "2024:01:01 00:00:00"}, {"Comment", "hi"},
                                       {"CommentTime", "2024:01:01 00:00:01"}, {"Copyright", "C"}, {"Author", "Au"},
                                       {"Title", "In chunk"}, {"ID3Size", "29"}}));
  // A chunk past the end stops the walk.
  B cut = file;
  cut.resize(30);
  EXPECT_EQ(pairs(*read(cut)), (Pairs{{"Name", "Name5"}}));
}

// The writer's output for a file without a tag; changed: version 4 with synchsafe frame sizes.
TEST(Id3Writer, NewTagBytes) {
  namespace w = mw::writer::id3_writer;
  const B audio = {0xFF, 0xFB, 0x90, 0x64, 1, 2, 3};
  auto out = w::write_id3(audio, {{"Title", "Hello"}});
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, cat({bytes("ID3"), {4, 0, 0, 0, 0, 0, 16}, bytes("TIT2"), {0, 0, 0, 6, 0, 0, 3}, bytes("Hello"), audio}));
  // Changed: a 200-byte frame has the size bytes 00 00 01 48.
  out = w::write_id3(audio, {{"Album", std::string(199, 'a')}});
  EXPECT_EQ(B(out->begin() + 14, out->begin() + 18), (B{0, 0, 1, 0x48}));
  // Changed: COMM and USLT carry a language and an empty description, so readers find the text.
  out = w::write_id3(audio, {{"Comment", "c"}, {"Lyrics", "l"}, {"Year", "2001"}, {"Date", "2002"}});
  auto back = mp3(*out);
  EXPECT_EQ(pairs(back), (Pairs{{"Comment", "c"}, {"Lyrics", "l"}, {"Year", "2001"}, {"Year", "2002"},
                                {"ID3Size", std::to_string(out->size() - audio.size())}, {"MPEGAudioVersion", "1"},
                                {"AudioLayer", "3"}, {"AudioBitrate", "128 kbps"}, {"SampleRate", "44100"},
                                {"ChannelMode", "Joint Stereo"}, {"MSStereo", "On"}, {"IntensityStereo", "Off"},
                                {"CopyrightFlag", "False"}, {"OriginalMedia", "True"}, {"Emphasis", "None"},
                                {"Duration", "0.00 s (approx)"}, {"DateTimeOriginal", "2001"}}));
  EXPECT_NE(std::search(out->begin(), out->end(), audio.begin(), audio.end()), out->end());
  // Names outside the table, or no pairs: the input unchanged.
  EXPECT_EQ(*w::write_id3(audio, {{"Make", "m"}, {"Model", "x"}}), audio);
  EXPECT_EQ(*w::write_id3(audio, {}), audio);
}

TEST(Id3Writer, MergesOldFramesAndRefusesWhatItCannotCarry) {
  namespace w = mw::writer::id3_writer;
  const B audio = {0xFF, 0xFB, 0x90, 0x64, 9, 9, 9};
  const B apic = cat({text("image/png"), {0, 3, 0}, bytes("PIX")});
  const B comm_desc = cat({text("eng"), bytes("desc"), {0}, bytes("keep me")});
  const B comm_empty = cat({text("eng"), {0}, bytes("old comment")});
  // v2.3 frames with status and grouping flags, an old footer-less tag, padding, audio and a v1 trailer.
  const B old3 = tag(3, cat({frame("TIT2", text("Old")), frame("APIC", apic, 3, {0x40, 0x00}),
                             frame("TYER", text("1999")), frame("COMM", comm_desc), frame("COMM", comm_empty),
                             frame("PRIV", cat({{7}, bytes("grp")}), 3, {0x00, 0x20}), B(20, 0)}));
  const B v1 = cat({bytes("TAG"), B(125, 0)});
  const B file = cat({old3, audio, v1});
  auto out = w::write_id3(file, {{"Title", "New"}, {"Comment", "fresh"}, {"Year", "2024"}});
  ASSERT_TRUE(out) << out.error().debug_string();
  const B want_frames = cat({frame("APIC", apic, 4, {0x20, 0x00}), frame("COMM", comm_desc, 4),
                             frame("PRIV", cat({{7}, bytes("grp")}), 4, {0x00, 0x40}),
                             frame("TIT2", text("New", 3), 4), frame("COMM", cat({text("XXX", 3), {0}, bytes("fresh")}), 4),
                             frame("TDRC", text("2024", 3), 4)});
  ASSERT_EQ(out->size(), cat({tag(4, want_frames), audio}).size() + 128);
  EXPECT_EQ(B(out->begin(), out->end() - 128), cat({tag(4, want_frames), audio}));
  // The old ID3v1 tag stays in step with the new values.
  const std::string v1_out(out->end() - 128, out->end());
  EXPECT_EQ(v1_out.substr(0, 3), "TAG");
  EXPECT_EQ(v1_out.substr(3, 30), std::string("New") + std::string(27, '\0'));
  EXPECT_EQ(v1_out.substr(93, 4), "2024");
  EXPECT_EQ(v1_out.substr(97, 5), "fresh");

  // A v2.4 tag with an extended header and a footer: both go, frames stay.
  const B f4 = frame("TPE1", text("Artist"), 4);
  const B old4 = cat({bytes("ID3"), {4, 0, 0x50}, synchsafe(std::uint32_t(6 + f4.size())), synchsafe(6), {1, 0},
                      f4, bytes("3DI"), {4, 0, 0x50}, synchsafe(std::uint32_t(6 + f4.size()))});
  out = w::write_id3(cat({old4, audio}), {{"Title", "T"}});
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, cat({tag(4, cat({f4, frame("TIT2", text("T", 3), 4)})), audio}));

  struct Refusal {
    const char* what;
    B data;
  };
  const Refusal refusals[] = {
      {"past the data", tag(3, frame("TIT2", text("x")), 0, 100)},
      {"v2.2", tag(2, frame("TT2", text("x"), 2))},
      {"v2.5", tag(5, frame("TIT2", text("x")))},
      {"unsynchronised tag", tag(3, frame("TIT2", text("x")), 0x80)},
      {"compressed v2.3", tag(3, frame("TIT2", text("x"), 3, {0, 0x80}))},
      {"encrypted v2.3", tag(3, frame("TIT2", text("x"), 3, {0, 0x40}))},
      {"compressed v2.4", tag(4, frame("TIT2", text("x"), 4, {0, 0x08}))},
      {"unsynchronised v2.4 frame", tag(4, frame("TIT2", text("x"), 4, {0, 0x02}))},
      {"garbage after frames", tag(3, cat({frame("TIT2", text("x")), B(3, 0), {1}, B(8, 0)}))},
      {"frame past the tag", cat({tag(3, frame("TIT2", text("xyz")), 0, 12), B(10, 0)})},
      {"bad size byte", cat({bytes("ID3"), {3, 0, 0, 0, 0, 0, 0x80}, B(200, 0)})},
  };
  for (const Refusal& r : refusals) {
    auto res = w::write_id3(cat({r.data, audio}), {{"Title", "T"}});
    ASSERT_FALSE(res) << r.what;
    EXPECT_EQ(res.error().kind, mw::Error::Kind::InvalidData) << r.what;
  }
}

TEST(Id3Writer, AiffChunks) {
  namespace w = mw::writer::id3_writer;
  const auto form_of = [](const B& chunks) { return cat({bytes("FORM"), be32(std::uint32_t(chunks.size() + 4)), bytes("AIFF"), chunks}); };
  const B comm = cat({bytes("COMM"), be32(18), be16(1), be32(10), be16(8), {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}});
  const B ssnd = cat({bytes("SSND"), be32(9), B(9, 1), {0}});
  const B trailing = bytes("after");
  // No ID3 chunk: a new last chunk, pad byte and FORM size set, bytes after FORM kept.
  auto out = w::write_id3(cat({form_of(cat({comm, ssnd})), trailing}), {{"Title", "Odd!"}});
  ASSERT_TRUE(out);
  const B tag1 = tag(4, frame("TIT2", text("Odd!", 3), 4));
  ASSERT_EQ(tag1.size() % 2, 1u);
  EXPECT_EQ(*out, cat({form_of(cat({comm, ssnd, bytes("ID3 "), be32(std::uint32_t(tag1.size())), tag1, {0}})), trailing}));
  mw::read_budget::start(out->size());
  EXPECT_EQ(print_of(*mw::formats::aiff::read_aiff(*out), "Title"), "Odd!");

  // An ID3 chunk in the middle is merged and replaced in place.
  const B old = tag(3, frame("TPE1", text("Keep")));
  const B id3chunk = cat({bytes("ID3 "), be32(std::uint32_t(old.size())), old, B(old.size() & 1, 0)});
  out = w::write_id3(form_of(cat({comm, id3chunk, ssnd})), {{"Title", "T2"}});
  ASSERT_TRUE(out);
  const B tag2 = tag(4, cat({frame("TPE1", text("Keep"), 4), frame("TIT2", text("T2", 3), 4)}));
  EXPECT_EQ(*out, form_of(cat({comm, bytes("ID3 "), be32(std::uint32_t(tag2.size())), tag2, B(tag2.size() & 1, 0), ssnd})));

  // A last chunk without its pad byte gets one before the new chunk.
  const B nopad = cat({bytes("SSND"), be32(9), B(9, 1)});
  out = w::write_id3(form_of(cat({comm, nopad})), {{"Title", "Odd!"}});
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, form_of(cat({comm, nopad, {0}, bytes("ID3 "), be32(std::uint32_t(tag1.size())), tag1, {0}})));

  // A FORM whose chunks do not reach its end, or that runs past the file, is refused.
  B bad = form_of(cat({comm, ssnd, bytes("XX")}));
  EXPECT_FALSE(w::write_id3(bad, {{"Title", "x"}}));
  bad = form_of(cat({comm, ssnd}));
  bad.resize(bad.size() - 1);
  EXPECT_FALSE(w::write_id3(bad, {{"Title", "x"}}));
  bad = form_of(cat({comm, ssnd}));
  std::fill(bad.begin() + 4, bad.begin() + 8, 0);  // a FORM that ends inside its own header
  EXPECT_FALSE(w::write_id3(bad, {{"Title", "x"}}));
}

TEST(Id3RealFiles, BeatThee) {
  if (!fs::exists(kBeatThee)) GTEST_SKIP() << "golang-github-hjfreyer-taglib-go-dev is not installed";
  const Dump d = dump(kBeatThee);
  ASSERT_EQ(d.status, 0);
  const Pairs want = {{"Title", "Beat Thee"}, {"Artist", "Alexander Nakarada"}, {"Band", "Alexander Nakarada"},
                      {"Track", "189"}, {"Album", "Complete Discography (CC BY Attribution 4.0)"},
                      {"Year", "2017"}, {"ISRC", "NOTFK1803200"}, {"Picture", "(Binary data 142543 bytes)"},
                      {"ID3Size", "143370"}, {"AudioBitrate", "320 kbps"}, {"SampleRate", "44100"},
                      // The first audio frame after LAME's Info frame; ffprobe: 191.582 s.
                      {"ChannelMode", "Joint Stereo"}, {"MSStereo", "Off"}, {"Duration", "191.58 s"},
                      {"DateTimeOriginal", "2017"}};
  for (const auto& [k, v] : want) EXPECT_EQ(d.value("ID3\tID3\t" + k), v) << k;
  EXPECT_EQ(d.value("ID3\tID3\tComment").rfind("Visit http", 0), 0u);
}

// Files whose first frame is a header frame, as LAME and ffmpeg write them: ffprobe is the
// independent reader of the duration and the (average) bitrate.
TEST(Id3RealFiles, HeaderFramesAgreeWithFfprobe) {
  mwtest::ToolDir t("mp3");
  ASSERT_TRUE(run(t.cd + "sox -n -r 44100 -c 2 tone.wav synth 3.46 sine 300 sine 500 && "
                         "sox -n -r 8000 -c 1 low.wav synth 0.5 sine 440"));
  const std::pair<std::string, std::string> encoders[] = {
      // ffmpeg's Info frame is 64 kbps, the smallest that holds it; the audio is 32 kbps.
      {"ffmpeg_32k.mp3", "ffmpeg -v error -y -i tone.wav -b:a 32k"},
      {"ffmpeg_mono.mp3", "ffmpeg -v error -y -i tone.wav -ac 1 -b:a 64k"},
      {"lame_cbr.mp3", "lame --quiet -b 128 tone.wav"},
      {"lame_mpeg2.mp3", "lame --quiet -b 64 tone.wav"},  // resampled to 24 kHz
      {"lame_vbr.mp3", "lame --quiet -V 4 tone.wav"},
      {"lame_mpeg25.mp3", "lame --quiet -V 9 low.wav"},  // 8 kHz mono
  };
  for (const auto& [name, command] : encoders) {
    ASSERT_TRUE(run(t.cd + command + " " + name)) << command;
    const std::string probe = mwtest::capture("ffprobe -v error -select_streams a -show_entries "
                                              "stream=duration,bit_rate -of default=nw=1 '" + (t.dir / name).string() + "'");
    auto field = [&](const std::string& key) {
      const std::size_t at = probe.find(key + "=");
      return at == std::string::npos ? 0.0 : std::stod(probe.substr(at + key.size() + 1));
    };
    const Dump d = dump(t.dir / name);
    const std::string duration = d.value("ID3\tID3\tDuration");
    ASSERT_TRUE(duration.ends_with(" s")) << name << " " << duration;
    EXPECT_NEAR(std::stod(duration), field("duration"), field("duration") / 100) << name;
    EXPECT_EQ(d.value("ID3\tID3\tAudioBitrate"), std::to_string(std::lround(field("bit_rate") / 1000)) + " kbps") << name;
  }
}

TEST(Id3RealFiles, LameFfmpegAndSox) {
  const fs::path dir = mwtest::temp_dir("id3");
  const std::string q = "cd '" + dir.string() + "' && ";
  if (!run(q + "sox -n -r 44100 -c 2 tone.wav synth 1 sine 440") ||
      !run(q + "lame --quiet --id3v1-only --tt Tone --ty 2021 --tn 7 --tg Rock tone.wav v1.mp3") ||
      !run(q + "sox tone.wav sox.aiff") || !run(q + "ffmpeg -v error -y -i tone.wav -f aiff -c:a pcm_mulaw mulaw.aiff") ||
      !run(q + "ffmpeg -v error -y -i tone.wav -write_id3v2 1 -metadata title='Aiff title' ff.aiff"))
    FAIL() << "sox, lame or ffmpeg failed";
  for (int v : {3, 4})
    ASSERT_TRUE(run(q + "ffmpeg -v error -y -i tone.wav -id3v2_version " + std::to_string(v) +
                    " -metadata title=T -metadata artist=Ar -metadata album=Al -metadata date=2020 -metadata genre=Rock"
                    " -metadata track=3 -metadata comment=Hi v" + std::to_string(v) + ".mp3"));

  const Dump lame = dump(dir / "v1.mp3");
  for (const auto& [k, v] : Pairs{{"Title", "Tone"}, {"Year", "2021"}, {"Track", "7"}, {"Genre", "Rock"}, {"ID3Size", "128"}})
    EXPECT_EQ(lame.value("ID3\tID3\t" + k), v) << k;
  for (const char* name : {"v3.mp3", "v4.mp3"}) {
    const Dump f = dump(dir / name);
    for (const auto& [k, v] : Pairs{{"Title", "T"}, {"Artist", "Ar"}, {"Album", "Al"}, {"Year", "2020"},
                                     {"Genre", "Rock"}, {"Track", "3"}, {"comment", "Hi"}})
      EXPECT_EQ(f.value("ID3\tID3\t" + k), v) << name << " " << k;
  }
  const Dump sox = dump(dir / "sox.aiff");
  for (const auto& [k, v] : Pairs{{"NumChannels", "2"}, {"NumSampleFrames", "44100"}, {"SampleRate", "44100"},
                                   {"Duration", "1.00 s"}, {"Comment", "Processed by SoX"}})
    EXPECT_EQ(sox.value("AIFF\tAIFF\t" + k), v) << k;
  EXPECT_EQ(sox.value("AIFF\tAIFF\tCommentTime").size(), 19u);
  EXPECT_EQ(dump(dir / "mulaw.aiff").value("AIFF\tAIFF\tCompression"), "mu-Law");
  EXPECT_EQ(dump(dir / "ff.aiff").value("ID3\tID3\tTitle"), "Aiff title");
  fs::remove_all(dir);
}
