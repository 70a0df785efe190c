// ASF (WMA/WMV), MXF and WTV readers: built headers for the edge cases, ffmpeg files for real ones.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "formats/asf.hpp"
#include "formats/mxf.hpp"
#include "formats/wtv.hpp"
#include "container_test_support.hpp"

using namespace metaweft;
using namespace metaweft::formats;
using namespace mwtest;
using namespace mwtest::containers;
namespace fs = std::filesystem;

namespace {

// Each ASCII character becomes its byte followed by a zero byte; with nul set, two more zero bytes
// end the text, so "ab" gives six bytes: 61 00 62 00 00 00.
Bytes utf16le(std::string_view ascii, bool nul = true) {
  Bytes out;
  for (char c : ascii) out.insert(out.end(), {std::uint8_t(c), 0});
  if (nul) out.insert(out.end(), {0, 0});
  return out;
}
// Big-endian order puts the zero byte first, and no terminator is added, so "V1" gives exactly
// four bytes.
Bytes utf16be(std::string_view ascii) {
  Bytes out;
  for (char c : ascii) out.insert(out.end(), {0, std::uint8_t(c)});
  return out;
}

// ---- ASF ----

// "8CABDCA1-A947-11CF-8EE4-00C00C205365" in its file layout.
Bytes guid(std::string_view text) {
  // Reads n hex digits starting at text offset at; the offsets skip the dashes at 8, 13, 18 and
  // 23.
  auto hex = [&](std::size_t at, std::size_t n) { return std::stoull(std::string(text.substr(at, n)), nullptr, 16); };
  // The first three groups are written little-endian, so "8CABDCA1-…" starts with A1 DC AB 8C.
  Bytes out = cat({le32(std::uint32_t(hex(0, 8))), le16(unsigned(hex(9, 4))), le16(unsigned(hex(14, 4)))});
  // The last eight bytes keep their text order: two from the fourth group, then six from the
  // fifth.
  for (std::size_t at : {19, 21, 24, 26, 28, 30, 32, 34}) out.push_back(std::uint8_t(hex(at, 2)));
  return out;
}
// The object and stream type identifiers the builders below use, in text form, and turned to bytes
// by guid().
const char* const kHeaderGuid = "75B22630-668E-11CF-A6D9-00AA0062CE6C";
const char* const kFileProps = "8CABDCA1-A947-11CF-8EE4-00C00C205365";
const char* const kStreamProps = "B7DC0791-A9B7-11CF-8EE6-00C00C205365";
const char* const kContentDesc = "75B22633-668E-11CF-A6D9-00AA0062CE6C";
const char* const kExtContent = "D2D0A440-E307-11D2-97F0-00A0C95EA850";
const char* const kMetadataObj = "C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA";
const char* const kMetadataLib = "44231C94-9498-49D1-A141-1D134E457054";
const char* const kCodecListObj = "86D15240-311D-11D0-A3A4-00A0C90348F6";
const char* const kHeaderExt = "5FBF03B5-A92E-11CF-8EE3-00C00C205365";
const char* const kAudio = "F8699E40-5B4D-11CF-A8FD-00805F5C442B";
const char* const kVideo = "BC19EFC0-5B4D-11CF-A8FD-00805F5C442B";
const char* const kNoEc = "20FB5700-5B55-11CF-A8FD-00805F5C442B";
const char* const kSpread = "BFC3CD50-618F-11CF-8BB2-00AA00B4E220";

// An object is its 16-byte GUID, then a 64-bit size that counts those 24 header bytes plus the
// body, so an empty body gives a size of 24.
Bytes obj(const char* g, const Bytes& body) { return cat({guid(g), le64(24 + body.size()), body}); }
// The header object holds a 32-bit count of the objects given, two bytes after it, and then the
// objects back to back, so asf({}) is 30 bytes long.
Bytes asf(std::initializer_list<Bytes> objects) {
  Bytes inner;
  for (const Bytes& o : objects) inner.insert(inner.end(), o.begin(), o.end());
  return obj(kHeaderGuid, cat({le32(std::uint32_t(objects.size())), {1, 2}, inner}));
}

// Defaults that decode without trouble: 1000 bytes, 3 packets, and zero for every time, which the
// reader prints as no tag.
struct FileProps {
  std::uint64_t size = 1000, created = 0, packets = 3, duration = 0, send = 0, preroll = 0;
  std::uint32_t bitrate = 0;
  Bytes build() const {
    // The body is a 16-byte file ID, six 64-bit fields, flags 2, packet sizes 3200 and 3200, and
    // the bitrate: 80 bytes in all, the least the reader accepts.
    return obj(kFileProps, cat({guid("01020304-0506-0708-090A-0B0C0D0E0F10"), le64(size), le64(created), le64(packets),
                                le64(duration), le64(send), le64(preroll), le32(2), le32(3200), le32(3200), le32(bitrate)}));
  }
};

// The flags carry the stream number in their low bits, and 0x8000 marks it encrypted; offset is in
// 100 ns units, so 15000000 prints as 1.5 s.
Bytes audio_stream(unsigned format, unsigned flags = 1, const char* ec = kSpread, std::uint64_t offset = 0) {
  // WAVEFORMATEX: tag, channels, rate, bytes/s, align, bits, extra size.
  const Bytes wfx = cat({le16(format), le16(2), le32(44100), le32(16000), le16(4), le16(16), le16(0)});
  // The type-specific length is the 18 bytes of the WAVEFORMATEX, and the error correction length
  // is zero.
  return obj(kStreamProps, cat({guid(kAudio), guid(ec), le64(offset), le32(std::uint32_t(wfx.size())), le32(0),
                                le16(flags), le32(0), wfx}));
}
// Eleven type-specific bytes: a 32-bit width, a 32-bit height and three zero bytes.
Bytes video_stream(std::uint32_t w, std::uint32_t h, unsigned flags = 2) {
  return obj(kStreamProps, cat({guid(kVideo), guid(kNoEc), le64(0), le32(11), le32(0), le16(flags), le32(0), le32(w),
                                le32(h), {0, 0, 0}}));
}

// One attribute for the extended content or metadata builders: name, type code as the reader sees
// it, and raw value bytes.
struct Attr {
  std::string name;
  unsigned type;
  Bytes value;
};
// A 16-bit count, then for each attribute the byte length of its terminated UTF-16 name, the name,
// its type, a 16-bit value length and the value.
Bytes ext_content(const std::vector<Attr>& attrs) {
  Bytes body = le16(unsigned(attrs.size()));
  for (const Attr& a : attrs) {
    const Bytes n = utf16le(a.name);
    append(body, cat({le16(unsigned(n.size())), n, le16(a.type), le16(unsigned(a.value.size())), a.value}));
  }
  return obj(kExtContent, body);
}
// Metadata records begin with two zero 16-bit fields, then the name length, type and a 32-bit
// value length; the name and value come after all the lengths.
Bytes metadata(const char* g, const std::vector<Attr>& records) {
  Bytes body = le16(unsigned(records.size()));
  for (const Attr& a : records) {
    const Bytes n = utf16le(a.name);
    append(body, cat({le16(0), le16(0), le16(unsigned(n.size())), le16(a.type), le32(std::uint32_t(a.value.size())), n, a.value}));
  }
  return obj(g, body);
}
// Five 16-bit lengths come first: title, author and three zeros; only the title and author strings
// follow.
Bytes content_desc(std::string_view title, std::string_view author) {
  const Bytes t = utf16le(title), a = utf16le(author);
  return obj(kContentDesc, cat({le16(unsigned(t.size())), le16(unsigned(a.size())), le16(0), le16(0), le16(0), t, a}));
}

// 29 bytes are too short for the header object, 64 zero bytes have the wrong GUID, and the 30-byte
// empty header is accepted with no tags.
TEST(Asf, EntryChecks) {
  EXPECT_EQ(err(asf::read_asf, Bytes(29, 0)), "not an ASF file");
  EXPECT_EQ(err(asf::read_asf, Bytes(64, 0)), "not an ASF file");
  EXPECT_TRUE(ok(asf::read_asf, asf({})).empty());
}

TEST(Asf, FilePropertiesFields) {
  FileProps p;
  p.created = 128814930000000000ULL;  // 2009-03-14 08:30:00
  // 37255000000 × 100 ns = 3725.5 s; less 3.1 s of preroll that is 3722.4 s = 62 × 60 + 2.40.
  p.duration = 37255000000ULL;        // 3725.5 s, less a preroll of 3.1 s
  // 1199960000 × 100 ns = 119.996 s, which rounds to 120.00 and so prints 2:00.00, not 1:60.00.
  p.send = 1199960000ULL;             // 119.996 s: rounded before the minutes are split off
  p.preroll = 3100;
  p.bitrate = 5000;
  auto tags = ok(asf::read_asf, asf({p.build()}));
  EXPECT_EQ(pairs(tags), (Pairs{{"FileID", "01020304-0506-0708-090A-0B0C0D0E0F10"},
                                {"FileLength", "1000"},
                                {"CreationDate", "2009:03:14 08:30:00Z"},
                                {"DataPackets", "3"},
                                {"Duration", "62:02.40"},
                                {"SendDuration", "2:00.00"},
                                {"Preroll", "3100"},
                                {"Flags", "2"},
                                {"MinPacketSize", "3200"},
                                {"MaxPacketSize", "3200"},
                                {"MaxBitrate", "5.00 kbps"}}));
  // Every tag, audio or not, falls in the Video family-2 group.
  for (const Tag& t : tags) EXPECT_EQ(t.group, (TagGroup{"ASF", "ASF", "Video"}));
  // A length that fits 32 bits keeps an unsigned 32-bit raw value.
  EXPECT_EQ(find(tags, "FileLength")->raw_value, Value::u32(1000));

  struct Case {
    std::uint64_t created;
    std::uint32_t bitrate;
    std::string date, rate;
  };
  // Created 0 gives no date, and so does one tick before 116444736000000000, the 1970 epoch in 100
  // ns ticks since 1601. Bitrates print in kbps with the decimals picked from the unrounded value:
  // 64000 gives 64.0, 128000 gives 128, and 99999 is 99.999, which takes one decimal and so prints
  // 100.0. A zero bitrate gives no tag, and the largest creation value still prints, as year
  // 60056.
  for (const Case& c : {Case{0, 64000, "<none>", "64.0 kbps"}, Case{116444735990000000ULL, 128000, "<none>", "128 kbps"},
                        Case{116444736000000000ULL, 0, "1970:01:01 00:00:00Z", "<none>"},
                        Case{~0ULL, 99999, "60056:05:28 05:36:10Z", "100.0 kbps"}}) {
    FileProps q;
    q.created = c.created;
    q.bitrate = c.bitrate;
    auto t = ok(asf::read_asf, asf({q.build()}));
    EXPECT_EQ(print_of(t, "CreationDate"), c.date);
    EXPECT_EQ(print_of(t, "MaxBitrate"), c.rate);
    // The default zero duration, with zero preroll, gives no Duration tag.
    EXPECT_EQ(print_of(t, "Duration"), "<none>");
  }

  // Counts of 2^32 and more stay exact rather than wrapping.
  FileProps big;
  // 5000000000 is more than 32 bits, so the raw value becomes a 64-bit float, as checked below.
  big.size = 5000000000ULL;
  big.packets = 1ULL << 32;
  auto t = ok(asf::read_asf, asf({big.build()}));
  EXPECT_EQ(print_of(t, "FileLength"), "5000000000");
  EXPECT_EQ(find(t, "FileLength")->raw_value, Value::f64(5e9));
  EXPECT_EQ(print_of(t, "DataPackets"), "4294967296");

  // The preroll comes off the play duration; one as long as it or longer leaves no duration.
  struct Pre {
    std::uint64_t duration, preroll;
    std::string want;
  };
  // Durations are in 100 ns ticks and preroll in ms: 41500000 is 4.15 s, less 3.1 s, giving 1.05
  // s. 31000000 equals the preroll and gives nothing; one tick more gives 0:00.00. A preroll of ~0
  // exceeds any duration and gives nothing, while ~0 ticks less 1 ms is about 30744573456 minutes.
  for (const Pre& c : {Pre{10500000, 0, "0:01.05"}, Pre{41500000, 3100, "0:01.05"}, Pre{31000000, 3100, "<none>"},
                       Pre{31000001, 3100, "0:00.00"}, Pre{~0ULL, ~0ULL, "<none>"}, Pre{~0ULL, 1, "30744573456:10.95"}}) {
    FileProps q;
    q.duration = c.duration;
    q.preroll = c.preroll;
    EXPECT_EQ(print_of(ok(asf::read_asf, asf({q.build()})), "Duration"), c.want) << c.duration << " " << c.preroll;
  }

  // Shorter than 80 bytes: nothing.
  EXPECT_TRUE(ok(asf::read_asf, asf({obj(kFileProps, Bytes(79, 0))})).empty());
}

// Two audio streams: each keeps its codec, channels and rate, but only the second's StreamType,
// ErrorCorrectionType, TimeOffset and StreamNumber remain, and they come before that stream's own
// audio fields. Flags 0x8002 print as stream 2, encrypted; the unknown codec 0x1234 prints in hex.
TEST(Asf, StreamsKeepOnlyTheLastStreamsFour) {
  auto tags = ok(asf::read_asf, asf({audio_stream(0x0161, 1), audio_stream(0x1234, 0x8002, kNoEc, 15000000)}));
  EXPECT_EQ(pairs(tags), (Pairs{{"AudioCodecID", "Windows Media Audio V2 V7 V8 V9 / DivX audio (WMA) / Alex AC3 Audio"},
                                {"AudioChannels", "2"},
                                {"AudioSampleRate", "44100"},
                                {"StreamType", "Audio"},
                                {"ErrorCorrectionType", "No Error Correction"},
                                {"TimeOffset", "1.5 s"},
                                {"StreamNumber", "2 (encrypted)"},
                                {"AudioCodecID", "0x1234"},
                                {"AudioChannels", "2"},
                                {"AudioSampleRate", "44100"}}));
  // Channel counts keep an unsigned 16-bit raw value.
  EXPECT_EQ(find(tags, "AudioChannels")->raw_value, Value::u16(2));

  // A video stream last, of an unknown error correction: the audio stream's four all go.
  auto v = ok(asf::read_asf, asf({audio_stream(1), video_stream(320, 240, 0x8001)}));
  EXPECT_EQ(pairs(v), (Pairs{{"AudioCodecID", "PCM"},
                             {"AudioChannels", "2"},
                             {"AudioSampleRate", "44100"},
                             {"StreamType", "Video"},
                             {"ErrorCorrectionType", "No Error Correction"},
                             {"TimeOffset", "0 s"},
                             {"StreamNumber", "1 (encrypted)"},
                             {"ImageWidth", "320"},
                             {"ImageHeight", "240"}}));
}

// Names lose their WM/ part, and WM/Unheard gives no tag. Booleans: le32(0x100) is True, two zero
// bytes False, and a one-byte value none. A 16-byte type 1 value prints as a GUID, a 5-byte one as
// binary. Type 9 and the empty Lyrics give nothing. The metadata object's Year 1999 is absent, but
// its Mood 3 and the library's Year 1998 appear; the library's one-byte Mood does not.
TEST(Asf, AttributesAndTheirNames) {
  const auto tags = ok(asf::read_asf,
                       asf({content_desc("Song", "Me"),
                            ext_content({{"WM/AlbumTitle", 0, utf16le("Album")},
                                         {"WM/Unheard", 0, utf16le("x")},
                                         {"Title", 0, utf16le("Other title")},
                                         {"WM/Year", 0, utf16le("2001")},
                                         {"WM/WM/Track", 3, le32(7)},
                                         {"IsVBR", 2, le32(0x100)},
                                         {"HasAudio", 2, {0, 0}},
                                         {"Seekable", 2, {1}},
                                         {"WM/MediaClassPrimaryID", 1, guid(kAudio)},
                                         {"WM/MCDI", 1, Bytes(5, 1)},
                                         {"WM/WMContentID", 6, guid(kVideo)},
                                         {"WM/PeakValue", 4, le64(1ULL << 40)},
                                         {"WM/Codec", 9, le32(1)},
                                         {"WM/Lyrics", 0, {}}}),
                            metadata(kMetadataObj, {{"WM/Year", 0, utf16le("1999")}, {"WM/Mood", 5, le16(3)}}),
                            metadata(kMetadataLib, {{"WM/Year", 0, utf16le("1998")}, {"WM/Mood", 2, {0}}})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"Title", "Song"},
                                {"Author", "Me"},
                                {"AlbumTitle", "Album"},
                                {"Title", "Other title"},
                                {"Year", "2001"},
                                {"Track", "7"},
                                {"IsVBR", "True"},
                                {"HasAudio", "False"},
                                {"MediaClassPrimaryID", "F8699E40-5B4D-11CF-A8FD-00805F5C442B"},
                                {"MCDI", "(Binary data 5 bytes, use -b option to extract)"},
                                {"WMContentID", "BC19EFC0-5B4D-11CF-A8FD-00805F5C442B"},
                                {"PeakValue", "1099511627776"},
                                {"Mood", "3"},
                                {"Year", "1998"}}));
  // find returns the first Year, the one from the extended content object, with a string raw
  // value.
  EXPECT_EQ(find(tags, "Year")->raw_value, Value::string("2001"));
}

TEST(Asf, PictureAndCodecList) {
  // Type byte 3, a 32-bit data size of 4, terminated MIME type and description, then six bytes, of
  // which only the first four become the picture.
  const Bytes pic = cat({{3}, le32(4), utf16le("image/png"), utf16le("desc"), {0x89, 'P', 'N', 'G', 'x', 'y'}});
  // Sixteen zero bytes, then a count of 25 entries.
  Bytes codecs = cat({Bytes(16, 0), le32(25)});
  // Even entries are type 1 and odd ones type 2; name and description lengths count UTF-16 units,
  // so "c0" has length 2 and takes four bytes.
  for (int i = 0; i < 25; ++i)
    codecs = cat({codecs, le16(i % 2 ? 2 : 1), le16(2), utf16le("c" + std::to_string(i % 10), false), le16(1),
                  utf16le("d", false), le16(3), {1, 2, 3}});
  const auto tags = ok(asf::read_asf, asf({ext_content({{"WM/Picture", 1, pic}}), obj(kCodecListObj, codecs)}));
  EXPECT_EQ(print_of(tags, "PictureType"), "Front Cover");
  EXPECT_EQ(print_of(tags, "PictureMIMEType"), "image/png");
  EXPECT_EQ(find(tags, "Picture")->raw_value, Value::binary({0x89, 'P', 'N', 'G'}));
  // Only 20 of the 25 codec entries give a name tag; the first, c0, is a video codec.
  EXPECT_EQ(count(tags, "VideoCodecName") + count(tags, "AudioCodecName"), 20u);
  EXPECT_EQ(print_of(tags, "VideoCodecName"), "c0");
  EXPECT_EQ(print_of(tags, "AudioCodecDescription"), "d");
  EXPECT_EQ(find(tags, "VideoCodecName")->description, "Video Codec Name");
  EXPECT_EQ(find(tags, "AudioCodecName")->description, "Audio Codec Name");

  // Type above 20, no MIME terminator: the whole rest is the MIME text and there is no picture.
  const auto odd = ok(asf::read_asf, asf({ext_content({{"WM/Picture", 1, cat({{21}, le32(9), utf16le("ab", false)})}})}));
  EXPECT_EQ(pairs(odd), (Pairs{{"PictureType", "Unknown"}, {"PictureMIMEType", "ab"}}));
}

// The header size at offset 16 is set to 2^40, and the last two bytes of the content description
// are cut. The stream inside the extension is still read, while the cut title is not.
TEST(Asf, BoundsOfTheWalk) {
  // A header claiming more than the file, a nested extension holding a stream, a cut object.
  Bytes ext_body = cat({Bytes(18, 0), le32(0)});
  const Bytes inner = video_stream(64, 48);
  // An extension body is 18 zero bytes, a 32-bit data length, then the nested objects.
  ext_body = cat({Bytes(18, 0), le32(std::uint32_t(inner.size())), inner});
  Bytes file = asf({obj(kHeaderExt, ext_body), content_desc("T", "")});
  const Bytes far = le64(1ULL << 40);  // header size far beyond the file
  std::copy(far.begin(), far.end(), file.begin() + 16);
  file.resize(file.size() - 2);
  auto tags = ok(asf::read_asf, file);
  EXPECT_EQ(print_of(tags, "ImageWidth"), "64");
  EXPECT_EQ(print_of(tags, "Title"), "<none>");

  // Extensions nested nine deep: the ninth is not followed.
  Bytes nested = video_stream(9, 9);
  // Nine extension layers around one video stream hide it; eight still let its width through.
  for (int i = 0; i < 9; ++i) nested = obj(kHeaderExt, cat({Bytes(18, 0), le32(std::uint32_t(nested.size())), nested}));
  EXPECT_TRUE(ok(asf::read_asf, asf({nested})).empty());
  Bytes eight = video_stream(8, 8);
  for (int i = 0; i < 8; ++i) eight = obj(kHeaderExt, cat({Bytes(18, 0), le32(std::uint32_t(eight.size())), eight}));
  EXPECT_EQ(print_of(ok(asf::read_asf, asf({eight})), "ImageWidth"), "8");
}

// Each of the 100000 bare stream objects has a 54-byte body: two GUIDs and 22 zero bytes.
TEST(Asf, HostileHeadersFinishAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  Bytes streams;
  // Bare stream objects: their four tags only, no audio fields.
  const Bytes one = obj(kStreamProps, cat({guid(kAudio), guid(kNoEc), Bytes(22, 0)}));
  for (int i = 0; i < 100000; ++i) streams.insert(streams.end(), one.begin(), one.end());
  Bytes file = obj(kHeaderGuid, cat({le32(100000), {1, 2}, streams}));
  auto tags = ok(asf::read_asf, file);
  // Each stream's four tags replace the previous set, so one StreamType and one StreamNumber
  // remain of 100000.
  EXPECT_EQ(count(tags, "StreamType"), 1u);
  EXPECT_EQ(count(tags, "StreamNumber"), 1u);

  // 65535 records, the largest count a 16-bit field holds, all naming the same Year.
  std::vector<Attr> same(65535, Attr{"WM/Year", 0, utf16le("2000")});
  tags = ok(asf::read_asf, asf({ext_content({{"WM/Year", 0, utf16le("1")}}), metadata(kMetadataObj, same)}));
  // With or without an earlier Year from extended content, only one Year tag comes out.
  EXPECT_EQ(count(tags, "Year"), 1u);
  tags = ok(asf::read_asf, asf({metadata(kMetadataObj, same)}));
  EXPECT_EQ(count(tags, "Year"), 1u);
  // The loose 120-second bound guards against cost that grows with the square of the repeats.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
}

TEST(Asf, LastStreamSetSurvivesAnExhaustedBudget) {
  // Audio streams whose own fields use up the budget: the set of the last stream still comes
  // out, since each set only replaces the one already paid for.
  Bytes streams;
  // Flags 3 give every audio stream the number 3; the closing video stream is number 5.
  const Bytes full = audio_stream(1, 3);
  for (int i = 0; i < 100000; ++i) streams.insert(streams.end(), full.begin(), full.end());
  const Bytes last = video_stream(64, 48, 5);
  streams.insert(streams.end(), last.begin(), last.end());
  const auto tags = ok(asf::read_asf, obj(kHeaderGuid, cat({le32(100001), {1, 2}, streams})));
  // The budget stops the audio fields well before all 100000 streams have emitted theirs.
  EXPECT_LT(count(tags, "AudioCodecID"), 100000u);
  // The last four tags are still the final stream's set.
  EXPECT_EQ(pairs(tags, tags.size() - 4), (Pairs{{"StreamType", "Video"},
                                                 {"ErrorCorrectionType", "No Error Correction"},
                                                 {"TimeOffset", "0 s"},
                                                 {"StreamNumber", "5"}}));
}

// ---- MXF ----

Bytes ber(std::uint64_t n) {
  // Lengths below 0x80 take one byte; any other uses 0x88 and eight big-endian bytes, so 200
  // becomes 88 followed by seven zeros and C8.
  if (n < 0x80) return {std::uint8_t(n)};
  return cat({{0x88}, be64(n)});
}
Bytes klv(std::uint8_t b5, std::uint8_t b12, std::uint8_t b13, const Bytes& value, std::uint8_t b4 = 0x02) {
  // A 16-byte key whose byte 4, byte 5 and bytes 12 and 13 pick the kind of packet; a one-byte ber
  // length follows when the value is short.
  Bytes key{0x06, 0x0E, 0x2B, 0x34, b4, b5, 0x01, 0x01, 0x0D, 0x01, 0x02, 0x01, b12, b13, 0x01, 0x00};
  return cat({key, ber(value.size()), value});
}
// Seven fixed bytes and nine given ones make a 16-byte label.
Bytes label(std::initializer_list<std::uint8_t> tail) {
  Bytes l{0x06, 0x0E, 0x2B, 0x34, 0x01, 0x01, 0x01};
  l.insert(l.end(), tail.begin(), tail.end());
  return l;
}
// Labels that the primer maps to local tags in the tests below.
const Bytes kCreateDate = label({0x02, 0x07, 0x02, 0x01, 0x10, 0x01, 0x03, 0x00, 0x00});
const Bytes kDuration = label({0x02, 0x07, 0x02, 0x01, 0x03, 0x02, 0x00, 0x00, 0x00});
const Bytes kEditRate = label({0x02, 0x05, 0x30, 0x04, 0x05, 0x00, 0x00, 0x00, 0x00});
const Bytes kSampleRate = label({0x01, 0x04, 0x06, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00});
const Bytes kAudioRate = label({0x05, 0x04, 0x02, 0x03, 0x01, 0x01, 0x01, 0x00, 0x00});
const Bytes kToolkit = label({0x02, 0x05, 0x20, 0x07, 0x01, 0x0A, 0x00, 0x00, 0x00});
const Bytes kTrackName = label({0x02, 0x01, 0x07, 0x01, 0x02, 0x01, 0x00, 0x00, 0x00});
const Bytes kTrackId = label({0x02, 0x01, 0x07, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00});
const Bytes kDataDef = label({0x02, 0x06, 0x01, 0x01, 0x04, 0x01, 0x02, 0x00, 0x00});

// The version is two big-endian 16-bit numbers, so partition(1, 3) prints as 1.3; eight zero bytes
// pad the value.
Bytes partition(unsigned major, unsigned minor) { return klv(0x05, 0x01, 0x02, cat({be16(major), be16(minor), Bytes(8, 0)})); }
// A big-endian item count, an item length of 18 (a 2-byte local tag and a 16-byte label), then the
// pairs.
Bytes primer(const std::vector<std::pair<unsigned, Bytes>>& items) {
  Bytes v = cat({be32(std::uint32_t(items.size())), be32(18)});
  for (const auto& [tag, ul] : items) v = cat({v, be16(tag), ul});
  return klv(0x05, 0x01, 0x05, v);
}
// Each item is a 2-byte local tag, a 2-byte length and the value; byte 5 of the key is 0x53 here.
Bytes local_set(const std::vector<std::pair<unsigned, Bytes>>& items) {
  Bytes v;
  for (const auto& [tag, bytes] : items) v = cat({v, be16(tag), be16(unsigned(bytes.size())), bytes});
  return klv(0x53, 0x01, 0x18, v);
}
// A numerator and a denominator, each as a big-endian 32-bit value.
Bytes rational(std::int32_t n, std::int32_t d) { return cat({be32(std::uint32_t(n)), be32(std::uint32_t(d))}); }

TEST(Mxf, EntryAndFraming) {
  // Three bytes are too short for a key prefix, and 0x06 repeated is not the prefix; a bare prefix
  // with twelve zero bytes is accepted and gives no tags.
  EXPECT_EQ(err(mxf::read_mxf, Bytes{0x06, 0x0E, 0x2B}), "not an MXF file");
  EXPECT_EQ(err(mxf::read_mxf, Bytes(100, 0x06)), "not an MXF file");
  EXPECT_TRUE(ok(mxf::read_mxf, cat({{0x06, 0x0E, 0x2B, 0x34}, Bytes(12, 0)})).empty());

  // Run-in before the first key, a second partition, and junk between packets.
  auto tags = ok(mxf::read_mxf, cat({bytes("run-in"), partition(1, 3), {0x06, 0x0E, 0x2B}, partition(1, 2)}));
  EXPECT_EQ(pairs(tags), (Pairs{{"MXFVersion", "1.3"}}));
  EXPECT_EQ(tags[0].description, "MXF Version");
  EXPECT_EQ(tags[0].group, (TagGroup{"MXF", "MXF", "Other"}));

  // A length of eight FF bytes ends the walk.
  const Bytes huge = cat({Bytes{0x06, 0x0E, 0x2B, 0x34, 0x02, 0x05, 0, 0, 0, 0, 0, 0, 0x01, 0x02, 0, 0, 0x88}, Bytes(8, 0xFF)});
  EXPECT_TRUE(ok(mxf::read_mxf, cat({huge, partition(1, 3)})).empty());
  // More than eight length bytes: the last eight count.
  const Bytes long_ber = cat({Bytes{0x06, 0x0E, 0x2B, 0x34, 0x02, 0x05, 0, 0, 0, 0, 0, 0, 0x01, 0x02, 0, 0, 0x8A},
                              Bytes{0xFF, 0xFF}, be64(4), be16(1), be16(5)});
  EXPECT_EQ(print_of(ok(mxf::read_mxf, long_ber), "MXFVersion"), "1.5");
  // A key of another group byte is skipped whole.
  EXPECT_TRUE(ok(mxf::read_mxf, klv(0x05, 0x01, 0x02, be32(0x00010003), 0x01)).empty());
}

TEST(Mxf, LocalSetDecodings) {
  // The primer maps local tags 1 to 7 to the labels, so each case below needs only a one-item
  // local set.
  const Bytes p = primer({{1, kCreateDate}, {2, kDuration}, {3, kEditRate}, {4, kSampleRate}, {5, kAudioRate},
                          {6, kToolkit}, {7, kDataDef}});
  struct Case {
    unsigned tag;
    Bytes value;
    std::string name, text;  // text "<none>": no tag
  };
  // The last date byte counts 4 ms steps: 0x7D = 125 gives .500, and 0x07E8 is year 2024. A
  // one-byte date gives an empty tag, a 2000000000 duration or a four-byte one no tag, and a
  // negative one prints signed. EditRate keeps seven significant digits and prints the bare
  // numerator when the denominator is 0, while SampleRate and AudioSampleRate fractions show six
  // decimals. The fifth toolkit number names the release kind, 1 being released. An unknown data
  // definition prints as 32 hex digits.
  const std::vector<Case> cases = {
      {1, {0x07, 0xD0, 1, 1, 0, 0, 0, 0}, "CreateDate", "2000:01:01 00:00:00.000"},
      {1, {0x07, 0xE8, 3, 15, 10, 30, 45, 0x7D}, "CreateDate", "2024:03:15 10:30:45.500"},
      {1, {0x07}, "CreateDate", ""},
      {2, be64(1500), "Duration", "1500 s"},
      {2, be64(2000000000), "Duration", "<none>"},
      {2, be64(std::uint64_t(-25)), "Duration", "-25 s"},
      {2, be32(1), "Duration", "<none>"},
      {3, rational(30000, 1001), "EditRate", "29.97003"},
      {3, rational(25, 0), "EditRate", "25"},
      {3, rational(50, 2), "EditRate", "25"},
      {4, rational(30000, 1001), "SampleRate", "29.970030"},
      {5, rational(48000, 1), "AudioSampleRate", "48000"},
      {5, rational(-3, 2), "AudioSampleRate", "-1.500000"},
      {6, cat({be16(1), be16(2), be16(3), be16(4), be16(1)}), "ToolkitVersion", "1.2.3.4 released"},
      {6, cat({be16(1), be16(2), be16(3), be16(4), be16(9)}), "ToolkitVersion", "1.2.3.4 unknown 9"},
      {7, Bytes{0x06, 0x0E, 0x2B, 0x34, 0x04, 0x01, 0x01, 0x01, 0x01, 0x03, 0x02, 0x02, 0, 0, 0, 0},
       "ComponentDataDefinition", "Sound Essence Track"},
      {7, Bytes(16, 0xAB), "ComponentDataDefinition", "abababababababababababababababab"},
  };
  // Primer and local set alone, without a partition, are enough for these tags.
  for (const Case& c : cases) {
    const auto tags = ok(mxf::read_mxf, cat({p, local_set({{c.tag, c.value}})}));
    EXPECT_EQ(print_of(tags, c.name), c.text) << c.name;
  }
}

TEST(Mxf, LastOfEachNameAndPrimerOrder) {
  const Bytes p = primer({{0x3C0A, kTrackName}, {0x4801, kTrackId}});
  // The set before the primer gives no TrackName. Of the two later sets the last wins, so A1 and 2
  // remain; the two trailing zero bytes of A1 are dropped.
  const auto tags = ok(mxf::read_mxf, cat({local_set({{0x3C0A, utf16be("early")}}), p, partition(1, 3),
                                           local_set({{0x3C0A, utf16be("V1")}, {0x4801, be32(1)}}),
                                           local_set({{0x3C0A, cat({utf16be("A1"), {0, 0}})}, {0x4801, be32(2)}})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"MXFVersion", "1.3"}, {"TrackName", "A1"}, {"TrackID", "2"}}));
  // A set cut in the middle of an item keeps the items before it.
  Bytes cut = local_set({{0x4801, be32(7)}, {0x3C0A, utf16be("abc")}});
  // Lowering that length by 2, and cutting two bytes, leaves the second item claiming 6 bytes with
  // only 4 left.
  cut[16] = std::uint8_t(cut[16] - 2);
  cut.resize(cut.size() - 2);
  EXPECT_EQ(pairs(ok(mxf::read_mxf, cat({p, cut}))), (Pairs{{"TrackID", "7"}}));
}

TEST(Mxf, MillionItemsFinishAtOnce) {
  Bytes v;
  v.reserve(8000000);
  // Each item is 8 bytes, local tag 1 with a four-byte value, so the set is 8000000 bytes and uses
  // the long ber form.
  for (int i = 0; i < 1000000; ++i) {
    const Bytes item = cat({be16(1), be16(4), be32(std::uint32_t(i))});
    v.insert(v.end(), item.begin(), item.end());
  }
  const auto start = std::chrono::steady_clock::now();
  const auto tags = ok(mxf::read_mxf, cat({primer({{1, kTrackId}}), klv(0x53, 0x01, 0x18, v)}));
  // Each of the million items replaces the last, leaving only 999999.
  EXPECT_EQ(pairs(tags), (Pairs{{"TrackID", "999999"}}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
}

// ---- WTV ----

const Bytes kWtvGuid{0xB7, 0xD8, 0x00, 0x20, 0x37, 0x49, 0xDA, 0x11, 0xA6, 0x4E, 0x00, 0x07, 0xE9, 0x5E, 0xAD, 0x8D};
// Identifiers that mark a directory entry and an attribute record, used as they stand.
const Bytes kEntryGuid{0x92, 0xB7, 0x74, 0x91, 0x59, 0x70, 0x70, 0x44, 0x88, 0xDF, 0x06, 0x3B, 0x82, 0xCC, 0x21, 0x3D};
const Bytes kRecordGuid{0x5A, 0xFE, 0xD7, 0x6D, 0xC8, 0x1D, 0x8F, 0x4A, 0x99, 0x22, 0xFA, 0xB1, 0x1C, 0x38, 0x14, 0x53};

// A GUID, the type, the value length, the name in UTF-16 with its terminator, then the value; no
// length is given for the name, which ends at its terminator.
Bytes record(std::string_view name, std::uint32_t type, const Bytes& value) {
  return cat({kRecordGuid, le32(type), le32(std::uint32_t(value.size())), utf16le(name), value});
}
// The 48 in the length covers the 40 bytes before the name and the 8 after it; the name length
// counts characters, and first and depth follow the name.
Bytes entry(std::string_view name, std::uint32_t first, std::uint32_t depth) {
  const Bytes n = utf16le(name, false);
  return cat({kEntryGuid, le32(std::uint32_t(48 + n.size())), Bytes(12, 0), le32(std::uint32_t(n.size() / 2)), Bytes(4, 0),
              n, le32(first), le32(depth)});
}

// Sectors: 0 the header, 1 the directory, 2 on the attribute stream (or its sector list).
struct Wtv {
  std::uint32_t field = 4096;
  std::size_t size = 4096;
  Bytes file;
  Wtv(const Bytes& stream, std::uint32_t field_ = 4096, std::uint32_t depth = 0, std::string_view name = "table.0.entries.legacy_attrib")
      : field(field_), size(field_ == 256 ? 256 : 4096) {
    // Five sectors of zeros, so sector numbers 0 to 4 are valid and 5 is past the end.
    file.assign(5 * size, 0);
    // The field sits at offset 40, after the GUID and 24 zero bytes.
    put(0, cat({kWtvGuid, Bytes(24, 0), le32(field)}));
    // The directory's sector list holds sector 1; the zero after it ends the list.
    put(56, le32(1));
    put(size, entry(name, 2, depth));
    if (depth == 0) {
      put(2 * size, stream);
    } else {
      put(2 * size, cat({le32(3), le32(4)}));
      // The first sector's worth goes to sector 3 and any rest to sector 4, so a stream longer
      // than two sectors would not fit.
      put(3 * size, Bytes(stream.begin(), stream.begin() + std::ptrdiff_t(std::min(size, stream.size()))));
      if (stream.size() > size) put(4 * size, Bytes(stream.begin() + std::ptrdiff_t(size), stream.end()));
    }
  }
  // Overwrites bytes in place; the bytes must end inside the file, which never grows.
  void put(std::size_t at, const Bytes& b) { std::copy(b.begin(), b.end(), file.begin() + std::ptrdiff_t(at)); }
};

TEST(Wtv, EntryChecksAndDirectory) {
  // 95 bytes are one short of the 96 the reader needs.
  Bytes small = cat({kWtvGuid, Bytes(79, 0)});
  EXPECT_EQ(err(wtv::read_wtv, small), "WTV file too small");
  small.push_back(0);
  // At 96 bytes the GUID passes but the all-zero header gives no readable directory.
  EXPECT_EQ(err(wtv::read_wtv, small), "failed to read WTV directory");
  EXPECT_EQ(err(wtv::read_wtv, Bytes(96, 1)), "not a WTV file");

  // Eight zero bytes follow the last record.
  const Bytes stream = cat({record("WM/Genre", 1, utf16le("News")), Bytes(8, 0)});
  EXPECT_EQ(pairs(ok(wtv::read_wtv, Wtv(stream, 256).file)), (Pairs{{"Genre", "News"}}));
  EXPECT_EQ(pairs(ok(wtv::read_wtv, Wtv(stream, 512).file)), (Pairs{{"Genre", "News"}}));  // 4096-byte sectors
  EXPECT_EQ(pairs(ok(wtv::read_wtv, Wtv(stream, 256, 1).file)), (Pairs{{"Genre", "News"}}));
  // An entry with another name gives no tags, not an error.
  EXPECT_TRUE(ok(wtv::read_wtv, Wtv(stream, 4096, 0, "table.0.entries.other").file).empty());

  // 0xFFFF anywhere before the list's end fails the directory; so does a sector past the file.
  Wtv bad(stream);
  // A list of 1 then 0xFFFF fails, as does sector 5, one past the last sector.
  bad.put(56, cat({le32(1), le32(0xFFFF)}));
  EXPECT_EQ(err(wtv::read_wtv, bad.file), "failed to read WTV directory");
  bad.put(56, cat({le32(1), le32(5)}));
  EXPECT_EQ(err(wtv::read_wtv, bad.file), "failed to read WTV directory");
  // The list 1, 0 reads as in the default file.
  bad.put(56, cat({le32(1), le32(0)}));
  EXPECT_EQ(pairs(ok(wtv::read_wtv, bad.file)), (Pairs{{"Genre", "News"}}));
}

TEST(Wtv, AttributeValues) {
  // Times are 100 ns ticks counted from year 1: 634000000000000000 is 2010-01-25 07:06:40 and 0 is
  // 0001-01-01. 936000000000 ticks are 93600 s, printed as 26:00:00 without days, and 125000000
  // ticks are 12.50 s.
  const auto tags = ok(wtv::read_wtv, Wtv(cat({
      record("WM/WMRVEncodeTime", 4, le64(634000000000000000ULL)),
      record("WM/WMRVEndTime", 4, le64(0)),
      record("Duration", 4, le64(936000000000ULL)),
      record("WM/MediaOriginalRunTime", 4, le64(125000000ULL)),
      record("WM/WMRVSeriesUID", 4, le64(42)),
      record("WM/MediaIsLive", 3, {0, 0, 0}),
      record("WM/MediaIsTape", 3, le32(0)),
      record("WM/MediaIsSport", 3, le32(2)),
      record("WM/WMRVQuality", 0, le32(0xFFFFFFFF)),
      record("WM/WMRVBitrate", 0, le32(1)),
      record("WTV_Metadata_WM/SubTitle", 1, utf16le("S")),
      record("WM/SubTitle", 1, utf16le("Sub")),
      record("WM/OriginalReleaseTime", 1, utf16le("2010-05-01T20:00:00Z")),
      record("WM/MediaClassPrimaryID", 6, {0xDE, 0xAD, 0x01}),
      record("WM/WMRVHDContent", 2, le32(1)),
      record("Title", 1, utf16le("A")),
      record("Title", 1, utf16le("B")),
      Bytes(8, 0)})).file);
  // Three-byte and type 2 values and the bitrate give no tag; the type 3 flags print No for 0 and
  // Yes for 2. 0xFFFFFFFF reads as a signed -1. Both the prefixed SubTitle and the Subtitle tag
  // stay, as do both Titles, and the three-byte type 6 value prints as hex.
  EXPECT_EQ(pairs(tags), (Pairs{{"EncodeTime", "2010:01:25 07:06:40Z"},
                                {"EndTime", "0001:01:01 00:00:00Z"},
                                {"Duration", "26:00:00"},
                                {"MediaOriginalRunTime", "12.50 s"},
                                {"SeriesUID", "42"},
                                {"MediaIsTape", "No"},
                                {"MediaIsSport", "Yes"},
                                {"Quality", "-1"},
                                {"SubTitle", "S"},
                                {"Subtitle", "Sub"},
                                {"OriginalReleaseTime", "2010:05:01 20:00:00Z"},
                                {"MediaClassPrimaryID", "dead01"},
                                {"Title", "A"},
                                {"Title", "B"}}));
  EXPECT_EQ(find(tags, "Duration")->raw_value, Value::f64(93600));
  // The run time keeps its tick count as a string raw value.
  EXPECT_EQ(find(tags, "MediaOriginalRunTime")->raw_value, Value::string("125000000"));
  EXPECT_EQ(find(tags, "Quality")->raw_value, Value::i32(-1));
  EXPECT_EQ(find(tags, "Title")->group, (TagGroup{"WTV", "WTV", "Video"}));
}

TEST(Wtv, RepeatedSectorListFinishesAtOnce) {
  Wtv w(record("Title", 1, utf16le("T")), 4096, 1);
  Bytes list;
  // 1024 four-byte entries fill a 4096-byte sector, each naming sector 3 again.
  for (int i = 0; i < 1024; ++i) append(list, le32(3));
  w.put(2 * 4096, list);
  // Many directory entries all naming that stream.
  Bytes dir;
  // Each entry is 106 bytes, since its 29-character name takes 58, so all 30 fit in the directory
  // sector.
  for (int i = 0; i < 30; ++i) append(dir, entry("table.0.entries.legacy_attrib", 2, 1));
  w.put(4096, dir);
  const auto start = std::chrono::steady_clock::now();
  const auto tags = ok(wtv::read_wtv, w.file);
  // The reader may drop repeats, but each entry yields at most one Title and the whole run stays
  // well under the time bound.
  EXPECT_GE(count(tags, "Title"), 1u);
  EXPECT_LE(count(tags, "Title"), 30u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
}

// ---- Real files ----

TEST(AsfMxfWtvRealFiles, Ffmpeg) {
  const fs::path d = temp_dir("asf_mxf_wtv");
  const fs::path wma = d / "a.wma", wmv = d / "v.wmv", mxf = d / "m.mxf", wtv = d / "w.wtv", bad = d / "bad.mxf";
  // Four files: a WMA with title and album, a WMV with video and audio, an MXF with a creation
  // time, and a WTV with title and genre.
  if (!run("ffmpeg -v error -y -f lavfi -i sine=duration=2 -ac 2 -ar 44100 -c:a wmav2 -metadata title=T "
           "-metadata album=A '" + wma.string() + "'") ||
      !run("ffmpeg -v error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=1 -f lavfi -i sine=duration=1 "
           "-c:v wmv2 -c:a wmav2 '" + wmv.string() + "'") ||
      !run("ffmpeg -v error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=1 -c:v mpeg2video -pix_fmt yuv422p "
           "-metadata creation_time=2024-03-15T10:30:45.500Z '" + mxf.string() + "'") ||
      !run("ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=1 -metadata title=Hello "
           "-metadata genre=News -f wtv '" + wtv.string() + "'"))
    FAIL() << "ffmpeg failed";

  const Dump a = dump(wma);
  ASSERT_EQ(a.status, 0);
  // The file length must match the size on disk.
  EXPECT_EQ(a.value("ASF\tASF\tFileLength"), std::to_string(fs::file_size(wma)));
  EXPECT_EQ(a.value("ASF\tASF\tTitle"), "T");
  EXPECT_EQ(a.value("ASF\tASF\tAlbumTitle"), "A");
  EXPECT_TRUE(a.value("ASF\tASF\tEncodingSettings").starts_with("Lavf")) << a.out;
  EXPECT_EQ(a.value("ASF\tASF\tStreamType"), "Audio");
  EXPECT_EQ(a.value("ASF\tASF\tAudioCodecID"), "Windows Media Audio V2 V7 V8 V9 / DivX audio (WMA) / Alex AC3 Audio");
  EXPECT_EQ(a.value("ASF\tASF\tAudioChannels"), "2");
  EXPECT_EQ(a.value("ASF\tASF\tAudioSampleRate"), "44100");
  // Even the audio-only file puts every tag in the Video family-2 group.
  for (const Tag& t : ok(asf::read_asf, read_file(wma))) EXPECT_EQ(t.group.family2, "Video") << t.name;

  // Durations without the preroll, as ffprobe measures the streams (to within a frame).
  const auto seconds = [](const std::string& m_ss) {
    const auto colon = m_ss.find(':');
    return colon == std::string::npos ? -1.0 : std::stod(m_ss.substr(0, colon)) * 60 + std::stod(m_ss.substr(colon + 1));
  };
  for (const fs::path& f : {wma, wmv}) {
    const std::string probed = mwtest::capture("ffprobe -v error -show_entries format=duration -of csv=p=0 '" +
                                               f.string() + "'");
    // The reader's duration, preroll removed, must agree with ffprobe to within 0.1 s.
    EXPECT_NEAR(seconds(dump(f).value("ASF\tASF\tDuration")), std::stod(probed), 0.1) << f;
  }

  const Dump v = dump(wmv);
  ASSERT_EQ(v.status, 0);
  EXPECT_EQ(v.value("ASF\tASF\tImageWidth"), "320");
  EXPECT_EQ(v.value("ASF\tASF\tImageHeight"), "240");
  EXPECT_EQ(v.value("ASF\tASF\tAudioCodecID"), "Windows Media Audio V2 V7 V8 V9 / DivX audio (WMA) / Alex AC3 Audio");
  // With two streams, one set of stream tags remains, that of the last stream, audio number 2.
  EXPECT_EQ(v.count("ASF\tASF\tStreamType\t"), 1u);
  EXPECT_EQ(v.count("ASF\tASF\tTimeOffset\t"), 1u);
  EXPECT_EQ(v.count("ASF\tASF\tStreamNumber\t"), 1u);
  EXPECT_EQ(v.value("ASF\tASF\tStreamType"), "Audio");
  EXPECT_EQ(v.value("ASF\tASF\tStreamNumber"), "2");

  const Dump m = dump(mxf);
  ASSERT_EQ(m.status, 0);
  EXPECT_EQ(m.value("MXF\tMXF\tMXFVersion"), "1.3");
  // All four dates come from the single creation_time given to ffmpeg.
  for (const char* k : {"CreateDate", "ModifyDate", "ContainerLastModifyDate", "PackageLastModifyDate"})
    EXPECT_EQ(m.value(std::string("MXF\tMXF\t") + k), "2024:03:15 10:30:45.500") << k;
  EXPECT_EQ(m.value("MXF\tMXF\tEditRate"), "25");
  EXPECT_EQ(m.count("MXF\tMXF\tTrackID\t"), 1u);
  EXPECT_EQ(m.value("MXF\tMXF\tApplicationSupplierName"), "FFmpeg");

  // A damaged copy with every key broken: the File group only, and no error.
  Bytes broken = read_file(mxf);
  // Zeroing the first byte of each key prefix leaves no key for the walk to find.
  for (std::size_t i = 0; i + 4 <= broken.size(); ++i)
    if (broken[i] == 0x06 && broken[i + 1] == 0x0E && broken[i + 2] == 0x2B && broken[i + 3] == 0x34) broken[i] = 0;
  std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(broken.data()), std::streamsize(broken.size()));
  const Dump b = dump(bad);
  // The damaged file still gives a zero status and a file type, but no MXF tags.
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.count("MXF"), 0u);
  EXPECT_EQ(b.value("File\tFile\tFileType"), "Material Exchange Format");

  const Dump w = dump(wtv);
  ASSERT_EQ(w.status, 0);
  // The title written by ffmpeg comes out under the name title, in lower case.
  EXPECT_EQ(w.value("WTV\tWTV\ttitle"), "Hello");
  EXPECT_EQ(w.value("WTV\tWTV\tGenre"), "News");
  fs::remove_all(d);
}

}  // namespace
