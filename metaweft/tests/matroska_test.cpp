// Matroska/WebM: the reader's header, info, track, chapter and tag elements, and the writer's
// Tags element with every position that moves with it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <set>

#include "base/read_budget.hpp"
#include "formats/matroska.hpp"
#include "test_support.hpp"
#include "writer/container_writers.hpp"

namespace mk = metaweft::formats::matroska;
namespace mw = metaweft;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;

namespace {

// Writes the ID big-endian without its leading zero bytes, keeping any zero after the first
// non-zero byte. 0x4286 gives 42 86, and 0x1A45DFA3 gives all four bytes. The first byte of an ID
// carries the ID's length, so no separate width is written.
Bytes id_bytes(std::uint32_t id) {
  Bytes out;
  for (int shift = 24; shift >= 0; shift -= 8)
    if (!out.empty() || (id >> shift) & 0xFF) out.push_back(std::uint8_t(id >> shift));
  return out;
}
// A size in `width` bytes (0: the shortest).
Bytes vsize(std::uint64_t n, unsigned width = 0) {
  // The shortest width keeps n below 2^(7*width) - 1, because the all-ones value of each width is
  // the unknown-size marker. 126 fits in one byte as 0xFE, while 127 needs two bytes, 0x40 0x7F.
  if (width == 0) {
    width = 1;
    while (n >= (std::uint64_t(1) << (7 * width)) - 1) ++width;
  }
  Bytes out(width);
  // Fills the bytes big-endian from the right. An explicit width must be able to hold n, because
  // higher bits are dropped.
  for (unsigned i = width; i-- > 0; n >>= 8) out[i] = std::uint8_t(n);
  // Sets the length marker: 0x80 for one byte, 0x40 for two, and so on down to 0x01 for eight.
  out[0] |= std::uint8_t(0x80u >> (width - 1));
  return out;
}
// An element is its ID, the body's size in the given width, and then the body.
Bytes el(std::uint32_t id, const Bytes& body, unsigned width = 0) { return cat({id_bytes(id), vsize(body.size(), width), body}); }
Bytes el(std::uint32_t id, std::initializer_list<Bytes> kids) { return el(id, cat(kids)); }
// Writes v as big-endian bytes in exactly width bytes, with any higher bits dropped; for example,
// 1000000 in 3 bytes is 0F 42 40.
Bytes uint_bytes(std::uint64_t v, unsigned width) {
  Bytes out(width);
  for (unsigned i = width; i-- > 0; v >>= 8) out[i] = std::uint8_t(v);
  return out;
}
Bytes uel(std::uint32_t id, std::uint64_t v, unsigned width = 1) { return el(id, uint_bytes(v, width)); }
// A double is stored as its 8 IEEE-754 bytes, big-endian.
Bytes fel(std::uint32_t id, double v) { return el(id, uint_bytes(std::bit_cast<std::uint64_t>(v), 8)); }
Bytes sel(std::uint32_t id, std::string_view s) { return el(id, bytes(s)); }

// An EBML header that the reader reports as EBMLVersion 1, DocType matroska, DocTypeVersion 4 and
// DocTypeReadVersion 2. These are the four tags that read_segment skips.
const Bytes kEbml = el(0x1A45DFA3, {uel(0x4286, 1), sel(0x4282, "matroska"), uel(0x4287, 4), uel(0x4285, 2)});
constexpr std::uint32_t kSegment = 0x18538067, kInfo = 0x1549A966, kTracks = 0x1654AE6B, kCluster = 0x1F43B675,
                        kTags = 0x1254C367, kSeekHead = 0x114D9B74, kCues = 0x1C53BB6B;
// The Segment's size is always written in 8 bytes, so a writer that grows the Segment never needs
// a wider size field.
Bytes segment(std::initializer_list<Bytes> kids) { return el(kSegment, cat(kids), 8); }
Bytes unknown_segment(std::initializer_list<Bytes> kids) {
  // 0x01 followed by seven 0xFF bytes is the 8-byte size with every value bit set, which is the
  // unknown-size marker.
  return cat({id_bytes(kSegment), {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, cat(kids)});
}
// A SimpleTag as files carry it: a name, then a string, with no language. The writer's new_simple
// adds one.
Bytes simple_tag(std::string_view name, std::string_view value) {
  return el(0x67C8, {sel(0x45A3, name), sel(0x4487, value)});
}

// Starts the read budget with the input size before each read. A failed read is recorded and gives
// an empty list.
std::vector<mw::Tag> read(const Bytes& b) {
  mw::read_budget::start(b.size());
  auto r = mk::read_matroska(b);
  EXPECT_TRUE(r) << r.error().debug_string();
  return r ? *r : std::vector<mw::Tag>{};
}
// Wraps the children in a known-size Segment behind kEbml and drops the header's four tags.
Pairs read_segment(std::initializer_list<Bytes> kids) { return pairs(read(cat({kEbml, segment(kids)})), 4); }

TEST(Matroska, HeaderErrors) {
  // In order: three bytes cannot hold the 4-byte ID; a different fourth byte makes another ID; the
  // ID comes with no size; a zero first size byte has no length marker; and 0x40 announces a
  // two-byte size whose second byte is missing.
  const std::vector<std::pair<Bytes, std::string>> cases{
      {{0x1A, 0x45, 0xDF}, "not a Matroska/EBML file"},
      {{0x1A, 0x45, 0xDF, 0xA4, 0x80}, "not a Matroska/EBML file"},
      {{0x1A, 0x45, 0xDF, 0xA3}, "unexpected end of EBML data"},
      {{0x1A, 0x45, 0xDF, 0xA3, 0x00}, "invalid EBML VInt"},
      {{0x1A, 0x45, 0xDF, 0xA3, 0x40}, "EBML VInt exceeds data"}};
  for (const auto& [in, text] : cases) {
    auto r = mk::read_matroska(in);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error().text, text);
  }
  // 0x05 marks an ID longer than four bytes. 0x1A marks a four-byte ID of which only two bytes
  // exist, and it gives the same text.
  auto h = mk::read_element_header(Bytes{0x05, 0x80}, 0);
  EXPECT_EQ(h.error().text, "EBML element ID too long");
  h = mk::read_element_header(Bytes{0x1A, 0x45}, 0);
  EXPECT_EQ(h.error().text, "EBML element ID too long");

  // Only the header's tags when a Cluster stands where the Segment should.
  const auto tags = read(cat({kEbml, el(kCluster, {uel(0xE7, 0)})}));
  // A Cluster where the Segment should stand is no error: only the header's tags come out.
  EXPECT_EQ(pairs(tags), (Pairs{{"EBMLVersion", "1"}, {"DocType", "matroska"}, {"DocTypeVersion", "4"},
                                {"DocTypeReadVersion", "2"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"Matroska", "Matroska", "Video"}));
  EXPECT_EQ(tags[0].description, "EBML Version");
  // The raw value of EBMLVersion is an unsigned 32-bit number.
  EXPECT_TRUE(tags[0].raw_value.is<std::uint32_t>());
}

TEST(Matroska, InfoDurationsAndDates) {
  // Returns the Duration print for an Info holding the given children. The timecode scale is in
  // nanoseconds, and the duration counts in units of that scale.
  const auto duration = [](std::initializer_list<Bytes> kids) {
    return print_of(read(cat({kEbml, segment({el(kInfo, cat(kids))})})), "Duration");
  };
  // A scale of 1,000,000 ns makes 65500 units 65.5 s, which prints as minutes and seconds with two
  // decimals.
  EXPECT_EQ(duration({uel(0x2AD7B1, 1000000, 3), fel(0x4489, 65500)}), "1:05.50");
  // With no scale element, 3725500 units at the 1 ms default are 1 h 2 min 5.5 s.
  EXPECT_EQ(duration({fel(0x4489, 3725500)}), "1:02:05.50");
  // A scale given after the duration does not apply to it, so 2000 units at the default stay 2 s.
  EXPECT_EQ(duration({fel(0x4489, 2000), uel(0x2AD7B1, 1000, 2)}), "0:02.00");
  // With the scale first, 2000 units of 1000 ns are 2 ms, which rounds to zero.
  EXPECT_EQ(duration({uel(0x2AD7B1, 1000, 2), fel(0x4489, 2000)}), "0:00.00");
  // 119.996 s rounds up to 120 s and carries into the minutes, giving 2:00.00 rather than 1:60.00.
  EXPECT_EQ(duration({fel(0x4489, 119996)}), "2:00.00");
  // A 4-byte float duration is read as well.
  EXPECT_EQ(duration({el(0x4489, uint_bytes(std::bit_cast<std::uint32_t>(65500.0f), 4))}), "1:05.50");
  // A 10-byte float duration counts as zero.
  EXPECT_EQ(duration({el(0x4489, uint_bytes(0x40, 10))}), "0:00.00");
  // A duration that is not a number, and on the next line a negative one, prints as zero.
  EXPECT_EQ(duration({fel(0x4489, std::numeric_limits<double>::quiet_NaN())}), "0:00.00");
  EXPECT_EQ(duration({fel(0x4489, -5000)}), "0:00.00");
  EXPECT_EQ(duration({fel(0x4489, 1e300)}), "51240955760304:18:36.15");

  // Three date elements: zero in 8 bytes and 0xFF in one byte both print 978307200, while 10^9 ns
  // in 4 bytes adds one second. The title's trailing NUL bytes are cut off, and the writing app's
  // byte 0xE9 comes back as é.
  EXPECT_EQ(read_segment({el(kInfo, {uel(0x2AD7B1, 1000000, 3), uel(0x4461, 0, 8), el(0x4461, {0xFF}),
                                     uel(0x4461, 1000000000, 4), sel(0x7BA9, std::string("T\0\0", 3)),
                                     sel(0x4D80, "mux"), sel(0x5741, "caf\xE9")})}),
            (Pairs{{"TimecodeScale", "1000000 ns"}, {"DateTimeOriginal", "978307200"},
                   {"DateTimeOriginal", "978307200"}, {"DateTimeOriginal", "978307201"}, {"Title", "T"},
                   {"MuxingApp", "mux"}, {"WritingApp", "café"}}));
}

TEST(Matroska, Tracks) {
  // A video track that holds each field the reader prints. Its 8-byte UID 0x1234 prints as
  // 00001234. A default duration of 40,000,000 ns prints as 40 ms, with a frame rate of 25. The
  // four scan-type values, the first of them empty, print as Undetermined, Interlaced, Progressive
  // and Unknown.
  const Bytes video = el(0xAE, {uel(0xD7, 1), el(0x86, bytes("V_VP9")), uel(0x83, 1), uel(0x73C5, 0x1234, 8),
                                uel(0xB9, 1), uel(0x88, 0), uel(0x55AA, 1), uel(0xAA, 0), fel(0x23314F, 1.5),
                                uel(0x23E383, 40000000, 4), sel(0x258688, "vp9"), sel(0x536E, "Cam"),
                                sel(0x22B59C, "eng"),
                                el(0xE0, {el(0x9A, Bytes{}), uel(0x9A, 1), uel(0x9A, 2), uel(0x9A, 3),
                                          uel(0xB0, 320, 2), uel(0xBA, 240), uel(0x54B0, 4), uel(0x54BA, 3)})});
  // 33,366,667 ns prints as 33 ms, while 10^9 / 33,366,667, about 29.97, prints as a frame rate of
  // 30.
  const Bytes ntsc = el(0xAE, {uel(0x83, 1), uel(0x23E383, 33366667, 4)});
  // Sample rates: 44100.7 is cut to 44100, NaN and -3 give 0, and 1e20 is held at 4294967295, the
  // largest 32-bit value.
  const Bytes audio = el(0xAE, {uel(0x83, 2), sel(0x86, "A_OPUS"), uel(0x23E383, 20000000, 4),
                                el(0xE1, {fel(0xB5, 44100.7), fel(0xB5, std::numeric_limits<double>::quiet_NaN()),
                                          fel(0xB5, 1e20), fel(0xB5, -3), uel(0x9F, 2), uel(0x6264, 16)})});
  // Track type 0x11 prints as Subtitle. Its codec S_TEXT comes out as a plain CodecID, while the
  // V_ and A_ codecs above are expected as VideoCodecID and AudioCodecID.
  const Bytes other = el(0xAE, {sel(0x86, "S_TEXT"), uel(0x83, 0x11)});
  // The empty track element gives nothing, and the Void at the end of Tracks is skipped.
  EXPECT_EQ(read_segment({el(kTracks, {video, el(0xAE, Bytes{}), ntsc, audio, other, uel(0xEC, 0)})}),
            (Pairs{{"TrackNumber", "1"}, {"VideoCodecID", "V_VP9"}, {"TrackType", "Video"}, {"TrackUID", "00001234"},
                   {"TrackUsed", "Yes"}, {"TrackDefault", "No"}, {"TrackForced", "Yes"}, {"CodecDecodeAll", "No"},
                   {"TrackTimecodeScale", "1.5"}, {"DefaultDuration", "40 ms"}, {"VideoFrameRate", "25"},
                   {"CodecName", "vp9"}, {"TrackName", "Cam"}, {"TrackLanguage", "eng"},
                   {"VideoScanType", "Undetermined"}, {"VideoScanType", "Interlaced"},
                   {"VideoScanType", "Progressive"}, {"VideoScanType", "Unknown"}, {"ImageWidth", "320"},
                   {"ImageHeight", "240"}, {"DisplayWidth", "4"}, {"DisplayHeight", "3"},
                   {"TrackType", "Video"}, {"DefaultDuration", "33 ms"}, {"VideoFrameRate", "30"},
                   {"TrackType", "Audio"}, {"AudioCodecID", "A_OPUS"}, {"DefaultDuration", "20 ms"},
                   {"AudioSampleRate", "44100"}, {"AudioSampleRate", "0"}, {"AudioSampleRate", "4294967295"},
                   {"AudioSampleRate", "0"}, {"AudioChannels", "2"}, {"AudioBitsPerSample", "16"},
                   {"CodecID", "S_TEXT"}, {"TrackType", "Subtitle"}}));
}

TEST(Matroska, ChaptersTagsAndWalkEnds) {
  // A chapter atom with a UID; nested holds one atom inside another.
  const Bytes atom = el(0xB6, {uel(0x73C4, 1)});
  const Bytes nested = el(0xB6, {uel(0x73C4, 2), atom});
  // Only atoms that stand directly in an edition are counted: 3 in the first edition and 2 in the
  // second give 5, without the atom inside nested.
  EXPECT_EQ(read_segment({el(0x1043A770, {el(0x45B9, {atom, nested, atom}), el(0x45B9, {atom, atom})})}),
            (Pairs{{"ChapterCount", "5"}}));
  // An edition without any atom gives no ChapterCount at all.
  EXPECT_EQ(read_segment({el(0x1043A770, {el(0x45B9, {uel(0x45BD, 0)})})}), Pairs{});

  // The Tag holds an empty Targets, ENCODER, an empty value, a SimpleTag with a second name after
  // its value, and one that holds a nested SimpleTag.
  const Bytes tags = el(kTags, {el(0x7373, {el(0x63C0, Bytes{}), simple_tag("ENCODER", "Lavf"),
                                            simple_tag("EMPTY", ""),
                                            el(0x67C8, {sel(0x45A3, "A"), sel(0x4487, "1"), sel(0x45A3, "B")}),
                                            el(0x67C8, {sel(0x45A3, "OUTER"), sel(0x4487, "x"),
                                                        simple_tag("NESTED", "y")})})});
  const auto all = read(cat({kEbml, segment({tags})}));
  // The empty value gives nothing, the later name B takes the value 1, and the nested SimpleTag is
  // not reported.
  EXPECT_EQ(pairs(all, 4), (Pairs{{"ENCODER", "Lavf"}, {"B", "1"}, {"OUTER", "x"}}));
  EXPECT_EQ(all[4].description, "ENCODER");
  EXPECT_EQ(all[4].group.family0, "Matroska");

  // The walk stops at the first Cluster; an unknown-size Segment runs to the end of the data.
  const Bytes info = el(kInfo, {sel(0x7BA9, "a")});
  // The walk stops at the Cluster, so the Info after it is never read.
  EXPECT_EQ(pairs(read(cat({kEbml, unknown_segment({info, el(kCluster, {uel(0xE7, 0)}), info})})), 4),
            (Pairs{{"Title", "a"}}));
  // Without a Cluster, the unknown-size Segment runs to the end of the data, and both Infos are
  // read.
  EXPECT_EQ(pairs(read(cat({kEbml, unknown_segment({info, info})})), 4), (Pairs{{"Title", "a"}, {"Title", "a"}}));
  // A child running past its parent ends the parent's walk; a truncated file keeps what came first.
  Bytes cut = cat({kEbml, segment({info, el(kInfo, {sel(0x7BA9, "b"), sel(0x4D80, "long text")})})});
  // Cutting 3 bytes leaves the second Info running past the end of the data, so none of its
  // children is reported, not even the intact title "b".
  cut.resize(cut.size() - 3);
  EXPECT_EQ(pairs(read(cut), 4), (Pairs{{"Title", "a"}}));
  // An unknown-size child inside the Info ends that Info's walk after the title.
  EXPECT_EQ(pairs(read(cat({kEbml, segment({el(kInfo, {sel(0x7BA9, "a"), cat({id_bytes(0x4D80), {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}})})})})), 4),
            (Pairs{{"Title", "a"}}));
}

// ---- Writer ----

namespace wm = metaweft::writer::matroska_writer;

// The shape of the Tags the writer emits: one Tag with an empty Targets, followed by the
// SimpleTags.
Bytes tags_of(std::initializer_list<Bytes> simple) {
  return el(kTags, {el(0x7373, cat({el(0x63C0, Bytes{}), cat(simple)}))});
}
// A SimpleTag as the writer makes it: the name, the string and the language "und".
Bytes new_simple(std::string_view name, std::string_view value) {
  return el(0x67C8, {sel(0x45A3, name), sel(0x4487, value), sel(0x447A, "und")});
}
// Records a failed write and returns an empty buffer, which top_level then reads as no elements.
Bytes write(const Bytes& in, const mwtest::Pairs& p) {
  auto r = wm::write_matroska(in, p);
  EXPECT_TRUE(r) << r.error().debug_string();
  return r ? *r : Bytes{};
}
// A small known-size Cluster with timestamp 0 and a 20-byte block of 7s, and no Position element.
const Bytes kCluster1 = el(kCluster, {uel(0xE7, 0), el(0xA3, Bytes(20, 7))});

TEST(MatroskaWriter, TagsBytesAndSizeForms) {
  const Bytes in = cat({kEbml, segment({el(kInfo, {sel(0x4D80, "app")}), kCluster1})});
  // This Info has no Title element, so Title goes into the new Tags.
  const Bytes out = write(in, {{"Title", "Hello"}});
  // The sizes traced by hand: the SimpleTag holds 8 bytes of name, 8 of value and 6 of language,
  // 22 = 0x96. The Tag holds 3 bytes of empty Targets plus the 25-byte SimpleTag, 28 = 0x9C. The
  // Tags body is 3 + 28 = 31 = 0x9F.
  const Bytes expected_tags = cat({{0x12, 0x54, 0xC3, 0x67, 0x9F, 0x73, 0x73, 0x9C, 0x63, 0xC0, 0x80, 0x67, 0xC8, 0x96,
                                    0x45, 0xA3, 0x85},
                                   bytes("Title"), {0x44, 0x87, 0x85}, bytes("Hello"), {0x44, 0x7A, 0x83}, bytes("und")});
  EXPECT_EQ(expected_tags, tags_of({new_simple("Title", "Hello")}));
  // The Tags are inserted after the Info, directly before the first Cluster.
  EXPECT_EQ(out, cat({kEbml, segment({el(kInfo, {sel(0x4D80, "app")}), expected_tags, kCluster1})}));
  // After skipping the four header tags and MuxingApp, only the new Title is left.
  EXPECT_EQ(pairs(read(out), 5), (Pairs{{"Title", "Hello"}}));

  // A 126-byte value has a one-byte size. A 127-byte value needs two bytes, because 0x7F alone is
  // the unknown marker, and 16383 needs three for the same reason.
  for (auto [n, size] : std::vector<std::pair<std::size_t, Bytes>>{{126, {0xFE}}, {127, {0x40, 0x7F}}, {16383, {0x20, 0x3F, 0xFF}}}) {
    const Bytes o = write(in, {{"X", std::string(n, 'v')}});
    const Bytes want = cat({{0x44, 0x87}, size, Bytes(3, 'v')});
    EXPECT_NE(std::search(o.begin(), o.end(), want.begin(), want.end()), o.end()) << n;
  }
  // With no values to write, the bytes come back unchanged.
  EXPECT_EQ(write(in, {}), in);
}

TEST(MatroskaWriter, VoidPlacements) {
  const Bytes t = tags_of({new_simple("Title", "Hello")});
  const Bytes info = el(kInfo, {sel(0x4D80, "app")});
  const auto with_void = [&](std::size_t whole) {
    // A Void of `whole` bytes: EC, a 1-byte size when it fits, else 8 bytes.
    const Bytes v = whole - 2 <= 126 ? el(0xEC, Bytes(whole - 2, 0)) : el(0xEC, Bytes(whole - 9, 0), 8);
    return cat({kEbml, segment({info, v, kCluster1})});
  };
  // Exactly the size: nothing moves.
  EXPECT_EQ(write(with_void(t.size()), {{"Title", "Hello"}}), cat({kEbml, segment({info, t, kCluster1})}));
  // Two bytes more: an empty Void stays.
  EXPECT_EQ(write(with_void(t.size() + 2), {{"Title", "Hello"}}),
            cat({kEbml, segment({info, t, Bytes{0xEC, 0x80}, kCluster1})}));
  // A Void of exactly the Tags' size is replaced by them, and two spare bytes leave an empty Void,
  // EC 80. Here 128 spare bytes become a Void with a 2-byte header and 126 zeros.
  EXPECT_EQ(write(with_void(t.size() + 128), {{"Title", "Hello"}}),
            cat({kEbml, segment({info, t, el(0xEC, Bytes(126, 0)), kCluster1})}));
  // 300 spare bytes are too many for a one-byte size, so the Void gets a 9-byte header and 291
  // zeros.
  EXPECT_EQ(write(with_void(t.size() + 300), {{"Title", "Hello"}}),
            cat({kEbml, segment({info, t, el(0xEC, Bytes(291, 0), 8), kCluster1})}));
  // One byte more or a Void too small: inserted before the Cluster, the Void kept.
  for (std::size_t whole : {t.size() + 1, t.size() - 1}) {
    // A single spare byte cannot hold a Void, which needs at least two, so that case goes the same
    // way as a Void that is too small.
    const Bytes in = with_void(whole);
    // The Void as it stood, copied out of the input directly before the Cluster.
    const Bytes v(in.end() - std::ptrdiff_t(kCluster1.size() + whole), in.end() - std::ptrdiff_t(kCluster1.size()));
    EXPECT_EQ(write(in, {{"Title", "Hello"}}), cat({kEbml, segment({info, v, t, kCluster1})})) << whole;
  }
  // Nothing moves, so unknown-size Clusters or damage past the first Cluster do not matter.
  const Bytes open_cluster = cat({id_bytes(kCluster), {0xFF}, uel(0xE7, 0)});
  // 0xFF is the one-byte unknown size, so this Cluster's end could only be found by reading its
  // children. A stray 0x00 byte follows the known-size Cluster.
  const Bytes tail = cat({open_cluster, kCluster1, Bytes{0x00}});
  // The Void here is exactly the Tags' size, so nothing after it is ever read.
  EXPECT_EQ(write(cat({kEbml, unknown_segment({info, el(0xEC, Bytes(t.size() - 2, 0)), tail})}), {{"Title", "Hello"}}),
            cat({kEbml, unknown_segment({info, t, tail})}));
  // A Void after the first Cluster is not used.
  const Bytes late = cat({kEbml, segment({info, kCluster1, el(0xEC, Bytes(t.size() - 2, 0))})});
  // The only Void stands after the Cluster, so the Tags are inserted before the Cluster and the
  // Void is kept.
  EXPECT_EQ(write(late, {{"Title", "Hello"}}), cat({kEbml, segment({info, t, kCluster1, el(0xEC, Bytes(t.size() - 2, 0))})}));
}

// Elements at Segment level with their content offsets from the Segment's data start.
struct Top {
  std::uint32_t id;
  std::uint64_t pos, end;
};
// Reads the EBML header, then the Segment header directly after it, then walks the Segment's
// children one after another to the end of the data. pos is each child's start in the file and end
// is one past its last byte, both counted from the start of the buffer. The walk stops at the
// first child whose header does not read or whose size is unknown, since that child's end cannot
// be computed.
std::vector<Top> top_level(const Bytes& b, std::uint64_t* data_start = nullptr, std::uint64_t* seg_size = nullptr) {
  auto ebml = mk::read_element_header(b, 0);
  // An empty buffer, as a failed write leaves, gives no elements.
  if (!ebml) return {};  // a failed write
  const std::uint64_t seg_pos = ebml->header_length + ebml->size;
  auto seg = mk::read_element_header(b, seg_pos);
  const std::uint64_t start = seg_pos + seg->header_length;
  if (data_start) *data_start = start;
  if (seg_size) *seg_size = seg->size;
  std::vector<Top> out;
  for (std::uint64_t pos = start; pos < b.size();) {
    auto h = mk::read_element_header(b, pos);
    if (!h || h->size == mk::kUnknownSize) break;
    out.push_back({h->id, pos, pos + h->header_length + h->size});
    pos = out.back().end;
  }
  return out;
}
// Every unsigned `leaf` found below `parent` (any depth), and the width it is stored in.
void collect(const Bytes& b, std::uint64_t from, std::uint64_t to, std::uint32_t leaf, std::vector<std::uint64_t>& out,
             std::vector<std::uint64_t>* widths = nullptr) {
  // Walks the children between from and to, and returns at the first header that does not read or
  // that runs past to. Matching leaves are read as unsigned values. Besides the two top-level
  // holders, it walks into the Seek entries that seek() builds and the two cue levels that
  // seekable_file builds, so positions are found at any depth below them.
  for (std::uint64_t pos = from; pos < to;) {
    auto h = mk::read_element_header(b, pos);
    if (!h || h->size > to - pos) return;
    const std::uint64_t c = pos + h->header_length;
    if (h->id == leaf) {
      std::uint64_t v = 0;
      // For example, a width-2 value of 01 2C reads as 300.
      for (std::uint64_t i = 0; i < h->size; ++i) v = (v << 8) | b[c + i];
      out.push_back(v);
      if (widths) widths->push_back(h->size);
    } else if (h->id == 0x4DBB || h->id == 0xBB || h->id == 0xB7 || h->id == kSeekHead || h->id == kCues) {
      collect(b, c, c + h->size, leaf, out, widths);
    }
    pos = c + h->size;
  }
}
// The widths that SeekPositions, CueClusterPositions and Cluster Positions are stored in.
struct PositionWidths {
  // One set per kind of position. A kind that the file lacks leaves its set empty, as the last
  // check of NarrowPositionsAreWidened expects for clusters.
  std::set<std::uint64_t> seek, cue, cluster;
  bool operator==(const PositionWidths&) const = default;
};
// Lets gtest print a PositionWidths in failure messages as three braced lists.
void PrintTo(const PositionWidths& w, std::ostream* os) {
  for (const auto* set : {&w.seek, &w.cue, &w.cluster}) {
    *os << "{";
    for (std::uint64_t x : *set) *os << " " << x;
    *os << " } ";
  }
}
PositionWidths position_widths(const Bytes& b) {
  PositionWidths w;
  for (const Top& t : top_level(b)) {
    std::vector<std::uint64_t> values, widths;
    // The content start of the element; collect walks its children from there.
    const std::uint64_t c = t.pos + mk::read_element_header(b, t.pos)->header_length;
    if (t.id == kSeekHead) collect(b, c, t.end, 0x53AC, values, &widths);
    if (t.id == kCues) collect(b, c, t.end, 0xF1, values, &widths);
    if (t.id == kCluster) collect(b, c, t.end, 0xA7, values, &widths);
    // Elements of other kinds collect nothing, so putting their empty widths into the cluster set
    // changes nothing.
    auto& into = t.id == kSeekHead ? w.seek : t.id == kCues ? w.cue : w.cluster;
    into.insert(widths.begin(), widths.end());
  }
  return w;
}
// Only an element whose first child is a CRC-32 element (0xBF) is checked. The 4-byte CRC is
// stored little-endian after the 0xBF 0x84 header and must equal the zlib CRC-32 of every byte
// from the end of that child to the end of the element.
bool crc_ok(const Bytes& b, const Top& e) {
  auto h = mk::read_element_header(b, e.pos);
  const std::uint64_t c = e.pos + h->header_length;
  if (b[c] != 0xBF) return true;
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), b.data() + c + 6, uInt(e.end - c - 6));
  return (b[c + 2] | b[c + 3] << 8 | b[c + 4] << 16 | std::uint32_t(b[c + 5]) << 24) == crc;
}
// Every SeekPosition, CueClusterPosition and Cluster Position lands on an element of the right
// kind, the Segment size matches its content and every CRC-32 is right.
void expect_consistent(const Bytes& b) {
  // Reads the Segment's data start and size along with its children.
  std::uint64_t start = 0, size = 0;
  const auto top = top_level(b, &start, &size);
  ASSERT_FALSE(top.empty());
  // Only a known-size Segment is checked against the end of its last child.
  if (size != mk::kUnknownSize) EXPECT_EQ(start + size, top.back().end);
  // Positions are counted from the Segment's data start. An offset where no top-level element
  // begins gives 0, which matches no ID.
  const auto id_at = [&](std::uint64_t rel) -> std::uint32_t {
    for (const Top& t : top)
      if (t.pos == start + rel) return t.id;
    return 0;
  };
  for (const Top& t : top) {
    EXPECT_TRUE(crc_ok(b, t)) << std::hex << t.id;
    // The i-th SeekID and the i-th SeekPosition are collected separately but form one pair, and
    // each position must land on an element with that ID.
    if (t.id == kSeekHead) {
      std::vector<std::uint64_t> ids, positions;
      collect(b, t.pos, t.end, 0x53AB, ids);
      collect(b, t.pos, t.end, 0x53AC, positions);
      ASSERT_EQ(ids.size(), positions.size());
      for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(id_at(positions[i]), ids[i]) << i;
    } else if (t.id == kCues) {
      std::vector<std::uint64_t> positions;
      collect(b, t.pos, t.end, 0xF1, positions);
      // Every cue position must land on a Cluster.
      for (std::uint64_t p : positions) EXPECT_EQ(id_at(p), kCluster) << p;
    } else if (t.id == kCluster) {
      std::vector<std::uint64_t> positions;
      collect(b, t.pos + mk::read_element_header(b, t.pos)->header_length, t.end, 0xA7, positions);
      // A Cluster's Position must equal its own offset from the Segment's data start.
      for (std::uint64_t p : positions) EXPECT_EQ(p, t.pos - start);
    }
  }
}

// One Seek entry: the target's ID bytes, then its position in the given width.
Bytes seek(std::uint32_t id, std::uint64_t rel, unsigned width) {
  return el(0x4DBB, {el(0x53AB, id_bytes(id)), uel(0x53AC, rel, width)});
}
// A CRC-32 element: 0xBF, size 4, then the zlib CRC of body, little-endian.
Bytes crc_element(const Bytes& body) {
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), body.data(), uInt(body.size()));
  return {0xBF, 0x84, std::uint8_t(crc), std::uint8_t(crc >> 8), std::uint8_t(crc >> 16), std::uint8_t(crc >> 24)};
}
Bytes with_crc(std::uint32_t id, const Bytes& body) { return el(id, cat({crc_element(body), body})); }

// SeekHead (with CRC-32), a Void of `void_size` bytes (none at 0), Info, two Clusters with
// Position elements, Cues (with CRC-32); each kind of position stored in its own width.
struct Layout {
  // The widths of the SeekHead, Cues and Cluster positions, and the Void's whole size in bytes.
  // void_size must be 0, meaning no Void, or at least 2.
  unsigned seek = 2, cue = 2, cluster = 2;
  std::size_t void_size = 0;
};
// Builds the file described above. Every position is computed so that the input already passes
// expect_consistent.
Bytes seekable_file(Layout w = {}) {
  const Bytes info = el(kInfo, {sel(0x7BA9, "a")});
  const Bytes gap = w.void_size ? el(0xEC, Bytes(w.void_size - 2, 0)) : Bytes{};
  const auto cluster = [&](std::uint64_t rel) {
    return el(kCluster, {uel(0xE7, 0), uel(0xA7, rel, w.cluster), el(0xA3, Bytes(9, 1))});
  };
  // The SeekHead's size depends only on the widths of its positions, not on their values, so it is
  // measured first with zeros and then rebuilt with the real positions at the same size.
  const std::uint64_t seekhead_size = with_crc(kSeekHead, cat({seek(kInfo, 0, w.seek), seek(kCues, 0, w.seek)})).size();
  // These are offsets from the Segment's data start. The first Cluster follows the SeekHead, the
  // Void and the Info, the second follows the first, and the Cues follow the second.
  const std::uint64_t c1 = seekhead_size + gap.size() + info.size(), c2 = c1 + cluster(c1).size(),
                      cues = c2 + cluster(c2).size();
  // Two cue points, one per Cluster, each naming track 1 and giving the Cluster's offset in the
  // cue width.
  const Bytes cue_body = cat({el(0xBB, {uel(0xB3, 0), el(0xB7, {uel(0xF7, 1), uel(0xF1, c1, w.cue)})}),
                             el(0xBB, {uel(0xB3, 1), el(0xB7, {uel(0xF7, 1), uel(0xF1, c2, w.cue)})})});
  // The Info's Seek position is where the Info sits, after the SeekHead and the Void.
  return cat({kEbml, segment({with_crc(kSeekHead, cat({seek(kInfo, seekhead_size + gap.size(), w.seek),
                                                       seek(kCues, cues, w.seek)})),
                              gap, info, cluster(c1), cluster(c2), with_crc(kCues, cue_body)})});
}

TEST(MatroskaWriter, InsertionCorrectsEveryPosition) {
  const Bytes in = seekable_file();
  // The input itself passes the same checks, so any failure after the write comes from the write.
  expect_consistent(in);
  const Bytes out = write(in, {{"Title", "Hello"}, {"COMMENT", "x"}});
  expect_consistent(out);
  const auto before = top_level(in), after = top_level(out);
  ASSERT_EQ(after.size(), before.size() + 1);
  // After the write the order is SeekHead, Info, Tags, then the Clusters and the Cues.
  EXPECT_EQ(after[2].id, kTags);
  // The Segment title takes Title; the Tags get the rest.
  EXPECT_EQ(pairs(read(out), 4), (Pairs{{"Title", "Hello"}, {"COMMENT", "x"}}));
  // Cluster positions moved by the Tags size and the Info's growth.
  std::vector<std::uint64_t> pos_in, pos_out;
  // Adding 5 skips the Cluster's 4-byte ID and 1-byte size to reach its children.
  collect(in, before[2].pos + 5, before[2].end, 0xA7, pos_in);
  collect(out, after[3].pos + 5, after[3].end, 0xA7, pos_out);
  ASSERT_EQ(pos_out.size(), 1u);
  // Each Cluster moves by the full length of the Tags plus the number of bytes the Info grew when
  // it took the title.
  EXPECT_EQ(pos_out[0] - pos_in[0], (after[2].end - after[2].pos) + (after[1].end - after[1].pos) -
                                        (before[1].end - before[1].pos));

  // Without a Cluster the Tags close the Segment, whose size grows.
  const Bytes info = el(kInfo, {sel(0x7BA9, "a")});
  const Bytes t = tags_of({new_simple("Artist", "Hello")});
  const Bytes trailer = bytes("junk");
  // The trailer after the Segment stays after it, untouched.
  EXPECT_EQ(write(cat({kEbml, segment({info}), trailer}), {{"Artist", "Hello"}}),
            cat({kEbml, segment({info, t}), trailer}));
  // An unknown-size Segment stays unknown; the Tags go at the end of the file.
  EXPECT_EQ(write(cat({kEbml, unknown_segment({info})}), {{"Artist", "Hello"}}),
            cat({kEbml, unknown_segment({info, t})}));
  // An unknown-size Cluster at the end is delimited by its children; its Position moves.
  const Bytes open_cluster = cat({id_bytes(kCluster), {0xFF}, uel(0xE7, 0), uel(0xA7, info.size(), 2)});
  // The Cluster's Position, stored in 2 bytes, is info.size() because the Cluster directly follows
  // the Info. After the write it is info.size() + t.size().
  const Bytes out2 = write(cat({kEbml, segment({info, open_cluster})}), {{"Artist", "Hello"}});
  EXPECT_EQ(out2, cat({kEbml, segment({info, t, cat({id_bytes(kCluster), {0xFF}, uel(0xE7, 0),
                                                      uel(0xA7, info.size() + t.size(), 2)})})}));
}

// A position pushed past what its width holds: its holder is rebuilt with 8-byte positions,
// in a Void that follows it when there is one, else growing and moving what comes after.
TEST(MatroskaWriter, NarrowPositionsAreWidened) {
  const std::string long_title(300, 'L');
  const Bytes block = el(0xA3, Bytes(9, 1));
  struct Case {
    const char* what;
    Layout layout;
    mwtest::Pairs values;
    PositionWidths widths;  // after the write
    bool in_void;
  };
  // In the first three cases, a 1-byte SeekHead position cannot reach past the growth that the
  // 300-byte title causes. A 60-byte Void after the SeekHead takes the SeekHead's rebuilt form,
  // and a 17-byte Void cannot. The widths are listed per kind: seek, cue, cluster.
  const std::vector<Case> cases{
      {"seek head, no void", {1, 2, 2, 0}, {{"Title", long_title}}, {{8}, {2}, {2}}, false},
      {"seek head into its void", {1, 2, 2, 60}, {{"Title", long_title}}, {{8}, {2}, {2}}, true},
      {"a void too small for it", {1, 2, 2, 17}, {{"Title", long_title}}, {{8}, {2}, {2}}, false},
      // The new Tags go in before the first Cluster, which is rebuilt at the same place.
      {"cues and clusters", {8, 1, 1, 0}, {{"Title", long_title}, {"COMMENT", "c"}}, {{8}, {8}, {8}}, false},
      // The first Cluster's position still fits in its byte; the second's would without the
      // SeekHead's own growth.
      {"one cluster of two", {1, 1, 1, 0}, {{"Title", std::string(180, 'L')}}, {{8}, {8}, {1, 8}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes in = seekable_file(c.layout);
    const Bytes out = write(in, c.values);
    ASSERT_FALSE(out.empty());
    expect_consistent(out);
    EXPECT_EQ(position_widths(out), c.widths);
    // In every case the first value is the Title, and it must come back whole.
    EXPECT_EQ(print_of(read(out), "Title"), c.values[0].second);
    // Both Clusters keep their block.
    std::size_t blocks = 0;
    // Counts every copy of the 9-byte block, moving one byte past each match.
    for (auto at = out.begin(); (at = std::search(at, out.end(), block.begin(), block.end())) != out.end(); ++at) ++blocks;
    EXPECT_EQ(blocks, 2u);
    // In the Void only the Info's growth moves anything.
    const auto before = top_level(in), after = top_level(out);
    // The Info is the third element when a Void sits between it and the SeekHead, and the second
    // otherwise.
    const std::int64_t info_growth = std::int64_t(after[c.in_void ? 2 : 1].end - after[c.in_void ? 2 : 1].pos) -
                                     std::int64_t(before[c.in_void ? 2 : 1].end - before[c.in_void ? 2 : 1].pos);
    // The file grows by exactly the Info's growth only when the rebuilt SeekHead fits inside the
    // Void.
    EXPECT_EQ(std::int64_t(out.size()) - std::int64_t(in.size()) == info_growth, c.in_void);
    // Again with the same values: nothing changes; a short title after the long one keeps it whole.
    EXPECT_EQ(write(out, c.values), out);
    const Bytes shorter = write(out, {{"Title", "s"}});
    expect_consistent(shorter);
    EXPECT_EQ(print_of(read(shorter), "Title"), "s");
  }

  // The Cues' rebuild pushes the Tags, past them, beyond what the SeekHead (already looked at)
  // holds in two bytes: the SeekHead is rebuilt too.
  const std::string title(250, 'L');
  const Bytes info = el(kInfo, {sel(0x7BA9, "a")});
  // How much the Info grows once the 250-character title goes into it.
  const std::uint64_t growth = el(kInfo, {sel(0x7BA9, title)}).size() - info.size();
  const Bytes cluster = el(kCluster, {uel(0xE7, 0), block});
  // The first Cluster's offset: a 5-byte SeekHead header (4-byte ID, 1-byte size), its one Seek
  // entry, then the Info.
  const std::uint64_t c1 = seek(kTags, 0, 2).size() + 5 + info.size();
  const Bytes cues = el(kCues, {el(0xBB, {uel(0xB3, 0), el(0xB7, {uel(0xF7, 1), uel(0xF1, c1, 1)})})});
  // The gap is chosen so that the Tags stand at 65533 once the Info has grown. The Cues' one-byte
  // position cannot hold c1 plus that growth, so the Cues are rebuilt with 8-byte positions. That
  // rebuild pushes the Tags past 65535, the most that the SeekHead's two bytes hold.
  const std::uint64_t gap = 65533 - growth - (c1 + cluster.size() + cues.size());  // the Tags end up at 65533
  // The Void's body is gap - 4 bytes because its header takes 4: EC and a 3-byte size, since a
  // body this large does not fit a two-byte size.
  const Bytes in = cat({kEbml, segment({el(kSeekHead, {seek(kTags, 65533 - growth, 2)}), info, cluster,
                                        el(0xEC, Bytes(gap - 4, 0)), cues, tags_of({simple_tag("ARTIST", "a")})})});
  expect_consistent(in);
  const Bytes out = write(in, {{"Title", title}});
  expect_consistent(out);
  // No Cluster here carries a Position, so that set stays empty.
  EXPECT_EQ(position_widths(out), (PositionWidths{{8}, {8}, {}}));
}

TEST(MatroskaWriter, MergesIntoTheFilesTags) {
  // A Tag whose Targets are not empty is not global, so the writer leaves it as it is.
  const Bytes track_tag = el(0x7373, {el(0x63C0, {uel(0x63C5, 7)}), simple_tag("ARTIST", "Track")});
  const Bytes lang = sel(0x447A, "eng");
  // The first Tags hold a global Tag with ARTIST "Old" and the language eng, ENCODER, and a second
  // artist spelled in lower case, followed by the track's Tag.
  const Bytes first = el(kTags, {el(0x7373, {el(0x63C0, Bytes{}), el(0x67C8, {sel(0x45A3, "ARTIST"), sel(0x4487, "Old"), lang}),
                                             simple_tag("ENCODER", "Lavf"), simple_tag("artist", "Again")}),
                                 track_tag});
  // A second Tags element after the Cluster, with a non-empty Targets that holds Artist and NOTE.
  const Bytes late = el(kTags, {el(0x7373, {el(0x63C0, {uel(0x68CA, 50)}), simple_tag("Artist", "Late"),
                                            simple_tag("NOTE", "n")})});
  const Bytes info = el(kInfo, {sel(0x4D80, "app")});
  const Bytes file = cat({kEbml, segment({info, first, kCluster1, late})});
  const Bytes out = write(file, {{"Artist", "New"}, {"Note", "m"}, {"Extra", "e"}});
  // The first global ARTIST takes the value with its spelling and language, the later copies go,
  // NOTE keeps its place, a new name joins the first global Tag; the track's Tag stays. The
  // second Tags element becomes a Void of its size.
  const Bytes merged = el(kTags, {el(0x7373, {el(0x63C0, Bytes{}), el(0x67C8, {sel(0x45A3, "ARTIST"), sel(0x4487, "New"), lang}),
                                              simple_tag("ENCODER", "Lavf"), new_simple("Extra", "e")}),
                                  track_tag, el(0x7373, {el(0x63C0, {uel(0x68CA, 50)}), new_simple("NOTE", "m")})});
  // The later Tag moves into the first Tags, its NOTE rewritten in the writer's form and its
  // Artist removed. Its old place becomes a Void of the same total size, so the Cluster does not
  // move.
  EXPECT_EQ(out, cat({kEbml, segment({info, merged, kCluster1, el(0xEC, Bytes(late.size() - 2, 0))})}));
  // Writing the same values again changes nothing.
  EXPECT_EQ(write(out, {{"Artist", "New"}, {"Note", "m"}, {"Extra", "e"}}), out);
}

TEST(MatroskaWriter, Refusals) {
  // Checks that the write fails with InvalidData and with the exact text; by default the values
  // hold only a Title.
  const auto refused = [](const Bytes& in, std::string_view text, const mwtest::Pairs& p = {{"Title", "x"}}) {
    auto r = wm::write_matroska(in, p);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error().kind, mw::Error::Kind::InvalidData);
    EXPECT_EQ(r.error().text, text);
  };
  refused(bytes("RIFF...."), "not a Matroska file");
  refused(kEbml, "no Segment follows the EBML header");
  // A Cluster directly after the header is no Segment either.
  refused(cat({kEbml, kCluster1}), "no Segment follows the EBML header");
  // A Segment that claims more than the file holds, or whose children do not read.
  Bytes cut = cat({kEbml, segment({kCluster1})});
  // One byte short, the Segment's size now claims more than the file holds.
  cut.pop_back();
  refused(cut, "the Matroska Segment runs past the end of the file");
  // Two zero bytes after the Cluster are no readable element header, so the walk fails.
  refused(cat({kEbml, segment({kCluster1, Bytes{0x00, 0x00}})}), "the Matroska Segment cannot be walked");
  // Positions that do not read: longer than 8 bytes, or in a Cue point that runs past its Cues.
  const std::string unreadable = "a Matroska SeekHead, Cues or Cluster position cannot be read";
  const Bytes info = el(kInfo, {sel(0x7BA9, "a")});
  // The SeekPosition is 9 bytes long, more than 8. The Title "longer" makes the Info five bytes
  // bigger than "a".
  refused(cat({kEbml, segment({el(kSeekHead, {el(0x4DBB, {el(0x53AB, id_bytes(kInfo)), uel(0x53AC, 20, 9)})}), info})}),
          unreadable, {{"Title", "longer"}});
  // The cue point claims 5 bytes, but only 3 remain inside the Cues.
  refused(cat({kEbml, segment({info, kCluster1, el(kCues, cat({id_bytes(0xBB), Bytes{0x85, 0xB3, 0x81, 0x00}}))})}),
          unreadable, {{"Title", "longer"}});
  // A Segment size that outgrows its width.
  refused(cat({kEbml, el(kSegment, cat({el(kInfo, Bytes(80, 0)), kCluster1}), 1)}),
          "the Matroska Segment size does not fit its stored width");
  // An unknown-size Cluster before another Cluster.
  const Bytes open_cluster = cat({id_bytes(kCluster), {0xFF}, uel(0xE7, 0)});
  // The first Cluster has unknown size and another Cluster follows it. The Segment before this,
  // stored with a one-byte size, is refused because the added Tags make its size too large for
  // that byte.
  refused(cat({kEbml, segment({open_cluster, kCluster1})}),
          "an unknown-size Matroska Cluster stands before positions that would need correcting");
  mwtest::Pairs huge;
  // A single Title value of this length is refused.
  huge.emplace_back("Title", std::string(268435440, 'x'));
  refused(cat({kEbml, segment({kCluster1})}), "the new tags are too large for a Matroska file", huge);
}

// ---- Real files made by ffmpeg and mkvmerge ----

class MatroskaFiles : public ::testing::Test {
 protected:
  // GTEST_SKIP in the suite setup skips every test of the fixture when either tool is missing.
  static void SetUpTestSuite() {
    if (!mwtest::run("command -v ffmpeg") || !mwtest::run("command -v mkvmerge"))
      GTEST_SKIP() << "ffmpeg or mkvtoolnix is not installed";
  }
  // Each test gets its own scratch directory, which TearDown removes.
  std::filesystem::path dir = mwtest::temp_dir("matroska");
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string at(const char* name) const { return (dir / name).string(); }
  // Runs cmd with the scratch directory as its working directory and reports whether it succeeded.
  bool tool(const std::string& cmd) const { return mwtest::run("cd '" + dir.string() + "' && " + cmd); }
  std::string capture(const std::string& cmd) const { return mwtest::capture("cd '" + dir.string() + "' && " + cmd); }
  // Writes three files. a.mkv comes from ffmpeg with H.264 video, a title and a creation time.
  // m.mkv is the same file remuxed by mkvmerge with the three chapters from ch.txt. w.webm holds
  // VP9 video and Opus audio.
  void make_files() {
    std::ofstream(dir / "ch.txt") << "CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02=00:00:00.500\n"
                                     "CHAPTER02NAME=Two\nCHAPTER03=00:00:01.000\nCHAPTER03NAME=Three\n";
    ASSERT_TRUE(tool("ffmpeg -v error -y -f lavfi -i testsrc=size=320x240:rate=25 -t 2 -c:v libx264 "
                     "-metadata title=T -metadata creation_time=2001-01-01T00:00:00Z a.mkv"));
    ASSERT_TRUE(tool("mkvmerge -q -o m.mkv --chapters ch.txt a.mkv"));
    ASSERT_TRUE(tool("ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i sine=sample_rate=48000 "
                     "-t 1 -c:v libvpx-vp9 -c:a libopus w.webm"));
  }
};

TEST_F(MatroskaFiles, ReadThroughTheDumpTool) {
  make_files();
  auto d = mwtest::dump(dir / "a.mkv");
  ASSERT_EQ(d.status, 0);
  // DateTimeOriginal prints 978307200 for the creation time given to ffmpeg. DURATION is a Tags
  // value, separate from the Info's Duration.
  for (auto [name, value] : Pairs{{"EBMLVersion", "1"}, {"DocType", "matroska"}, {"DocTypeVersion", "4"},
                                  {"DocTypeReadVersion", "2"}, {"TimecodeScale", "1000000 ns"}, {"Title", "T"},
                                  {"DateTimeOriginal", "978307200"}, {"Duration", "0:02.00"},
                                  {"VideoCodecID", "V_MPEG4/ISO/AVC"}, {"TrackType", "Video"},
                                  {"DefaultDuration", "40 ms"}, {"VideoFrameRate", "25"}, {"ImageWidth", "320"},
                                  {"ImageHeight", "240"}, {"DURATION", "00:00:02.000000000"}})
    EXPECT_EQ(d.value("Matroska\tMatroska\t" + name), value) << name << "\n" << d.out;
  // The muxing app, the writing app and the ENCODER tag only need to start with "Lav".
  for (const char* name : {"MuxingApp", "WritingApp", "ENCODER"})
    EXPECT_EQ(d.value(std::string("Matroska\tMatroska\t") + name).rfind("Lav", 0), 0u) << name;

  d = mwtest::dump(dir / "w.webm");
  EXPECT_EQ(d.value("Matroska\tMatroska\tDocType"), "webm");
  EXPECT_EQ(d.value("Matroska\tMatroska\tVideoCodecID"), "V_VP9");
  EXPECT_EQ(d.value("Matroska\tMatroska\tAudioCodecID"), "A_OPUS");
  EXPECT_EQ(d.value("Matroska\tMatroska\tAudioSampleRate"), "48000");
  d = mwtest::dump(dir / "m.mkv");
  // The three chapters from ch.txt.
  EXPECT_EQ(d.value("Matroska\tMatroska\tChapterCount"), "3");
  EXPECT_EQ(d.value("Matroska\tMatroska\tWritingApp").rfind("mkvmerge", 0), 0u);
}

TEST_F(MatroskaFiles, WritesKeepTheFilesPlayable) {
  make_files();
  for (const char* name : {"a.mkv", "m.mkv", "w.webm"}) {
    // A short value lands in a Void; a long one is inserted and moves the Clusters.
    for (std::size_t n : {8, 6000}) {
      // Each file is written twice: once with an 8-byte note and once with a 6000-byte note.
      SCOPED_TRACE(std::string(name) + " " + std::to_string(n));
      const Bytes in = mwtest::read_file(dir / name);
      const std::string value(n, 'v');
      // A non-ASCII Title checks that UTF-8 text survives both the write and the tools.
      const Bytes out = write(in, {{"Title", "Zoë"}, {"NOTE", value}});
      expect_consistent(out);
      // Every Cluster's bytes are unchanged.
      std::vector<Bytes> clusters_in, clusters_out;
      // Collects the bytes of every top-level Cluster, in order, from both the input and the
      // output.
      for (const auto& [b, list] : {std::pair{&in, &clusters_in}, std::pair{&out, &clusters_out}})
        for (const Top& t : top_level(*b))
          if (t.id == kCluster) list->emplace_back(b->begin() + std::ptrdiff_t(t.pos), b->begin() + std::ptrdiff_t(t.end));
      // Moving the Clusters must not change any byte inside them.
      EXPECT_EQ(clusters_out, clusters_in);
      if (n == 6000) {
        EXPECT_GT(out.size(), in.size());
      }

      mwtest::Bytes copy = out;
      // Writes the result to copy.mkv for the external tools.
      std::ofstream(dir / "copy.mkv", std::ios::binary).write(reinterpret_cast<const char*>(copy.data()), std::streamsize(copy.size()));
      const auto tags = read(out);
      // A file whose Tags stand after its Clusters (mkvmerge's) keeps them there, past what the
      // reader walks: the value is checked with mkvextract then.
      if (print_of(tags, "NOTE") != value) {
        EXPECT_NE(capture("mkvextract copy.mkv tags -").find("<String>" + value + "</String>"), std::string::npos);
      }
      const std::string info = capture("mkvinfo copy.mkv");
      EXPECT_EQ(info.find("Error"), std::string::npos) << info;
      // If mkvinfo shows no Segment title, the title must be in the extracted tags. Otherwise the
      // ternary gives 0, which passes.
      EXPECT_EQ(info.find("Warning"), std::string::npos) << info;
      // The Segment title where the file has one, else a tag.
      EXPECT_NE(info.find("Title: Zoë") == std::string::npos
                    ? capture("mkvextract copy.mkv tags -").find("<String>Zoë</String>")
                    : 0,
                std::string::npos);
      // ffmpeg decodes the whole file and prints nothing at error level.
      EXPECT_EQ(capture("ffmpeg -v error -i copy.mkv -f null -"), "");
    }
  }
}

// ffmpeg stores the SeekHead's positions in as few bytes as they need (Tracks at 220 in one
// byte): ten writes of long and short titles in turn, each read cleanly by the tools, with the
// Cues still leading to the Clusters.
TEST_F(MatroskaFiles, TenTitlesLongAndShort) {
  // The cluster size limit gives many Clusters, and so many cue and seek positions that must be
  // kept right.
  ASSERT_TRUE(tool("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25 -f lavfi -i sine=sample_rate=48000 -t 2 "
                   "-c:v libvpx-vp9 -c:a libopus -cluster_size_limit 4000 -metadata title=x t.webm"));
  ASSERT_TRUE(tool("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25 -f lavfi -i sine -t 2 -c:v libx264 "
                   "-c:a aac -cluster_size_limit 4000 -metadata title=x t.mkv"));
  for (const char* name : {"t.webm", "t.mkv"}) {
    SCOPED_TRACE(name);
    Bytes b = mwtest::read_file(dir / name);
    // Precondition: at least one SeekHead position is stored in a single byte.
    ASSERT_TRUE(position_widths(b).seek.contains(1));
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      // Even rounds write a long title of 300 + 40·i L's and an é; odd rounds write a short one.
      const std::string title = i % 2 ? "short " + std::to_string(i) : std::string(300 + 40 * i, 'L') + "é";
      b = write(b, {{"Title", title}});
      ASSERT_FALSE(b.empty());
      expect_consistent(b);
      const auto top = top_level(b);
      // Repeated writes never add a second Tags element.
      EXPECT_EQ(std::count_if(top.begin(), top.end(), [](const Top& t) { return t.id == kTags; }), 1);
      const auto tags = read(b);
      // The title comes out once, never both from the Info and from a tag.
      EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [](const mw::Tag& t) { return t.name == "Title"; }), 1);
      EXPECT_EQ(print_of(tags, "Title"), title);
      // The tools after the first write, which widens the positions, and after the last.
      if (i != 0 && i != 9) continue;
      std::ofstream(dir / "out.mkv", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
      const std::string info = capture("mkvinfo out.mkv");
      EXPECT_EQ(info.find("Error"), std::string::npos) << info;
      EXPECT_EQ(info.find("Warning"), std::string::npos) << info;
      const std::string json = capture("mkvmerge -J out.mkv");
      EXPECT_NE(json.find("\"errors\": []"), std::string::npos) << json;
      EXPECT_NE(json.find("\"warnings\": []"), std::string::npos) << json;
      EXPECT_EQ(capture("ffprobe -v error out.mkv"), "");
      EXPECT_EQ(capture("ffmpeg -v error -i out.mkv -f null -"), "");
      // Seeking to 1.5 s goes through the Cues, so they must still lead to the Clusters.
      EXPECT_EQ(capture("ffmpeg -v error -ss 1.5 -i out.mkv -f null -"), "");
    }
    // After the ten writes every SeekHead position is stored in 8 bytes.
    EXPECT_EQ(position_widths(b).seek, std::set<std::uint64_t>{8});
  }
}

}  // namespace
