// The HDR+ capture record: base64, keystream, gzip/DEFLATE and the message walk. The vendor's
// seed is not known, so these tests scramble their payloads with a seed of their own.

#include "metadata/google_hdrp.hpp"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "metadata/xmp.hpp"
#include "test_support.hpp"

namespace hdrp = metaweft::metadata::google_hdrp;
using metaweft::Tag;
using metaweft::Value;
using mwtest::Bytes;
using mwtest::cat;
using mwtest::Pairs;

namespace {

constexpr std::uint64_t kTestSeed = 0x0123456789ABCDEFULL;

// ---- protocol-buffers builders ----

Bytes varint(std::uint64_t v) {
  Bytes b;
  do {
    std::uint8_t byte = v & 0x7F;
    v >>= 7;
    if (v) byte |= 0x80;
    b.push_back(byte);
  } while (v);
  return b;
}
Bytes field_varint(std::uint32_t field, std::uint64_t v) { return cat({varint(field << 3), varint(v)}); }
Bytes field_bytes(std::uint32_t field, const Bytes& body) {
  return cat({varint((field << 3) | 2), varint(body.size()), body});
}
Bytes le_float(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return mwtest::le32(bits);
}
Bytes field_fixed32(std::uint32_t field, float f) { return cat({varint((field << 3) | 5), le_float(f)}); }

// ---- gzip through zlib ----

Bytes zlib_gzip(const Bytes& data, int level, bool with_header_fields = false) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY);
  gz_header h{};
  Bytes extra = {1, 2, 3, 4, 5};
  char name[] = "capture.pb";
  char comment[] = "a comment";
  if (with_header_fields) {
    h.extra = extra.data();
    h.extra_len = static_cast<uInt>(extra.size());
    h.name = reinterpret_cast<Bytef*>(name);
    h.comment = reinterpret_cast<Bytef*>(comment);
    h.hcrc = 1;
    deflateSetHeader(&z, &h);
  }
  Bytes out(deflateBound(&z, data.size()) + 64);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string base64(const Bytes& b) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < b.size(); i += 3) {
    const std::uint32_t n = (std::uint32_t(b[i]) << 16) |
                            (i + 1 < b.size() ? std::uint32_t(b[i + 1]) << 8 : 0) |
                            (i + 2 < b.size() ? b[i + 2] : 0);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < b.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < b.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// The property text of a gzip member: "HDRP", a version byte, the scrambled member.
std::string property_of_member(Bytes member, std::uint64_t seed = kTestSeed) {
  hdrp::apply_keystream(member, seed);
  return base64(cat({mwtest::bytes("HDRP"), {1}, member}));
}
std::string property(const Bytes& message) { return property_of_member(zlib_gzip(message, 6)); }

std::vector<Tag> decode(const std::string& text) {
  return hdrp::decode_hdrp_makernote_with_seed(text, kTestSeed);
}

class Hdrp : public ::testing::Test {
 protected:
  void SetUp() override { metaweft::read_budget::start(0); }
};

// ---- DEFLATE bit writer for hand-made streams ----

struct BitWriter {
  Bytes out;
  int used = 0;
  void bits(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
      if (used == 0) out.push_back(0);
      out.back() |= ((v >> i) & 1) << used;
      used = (used + 1) % 8;
    }
  }
  // Huffman codes go most significant bit first.
  void code(std::uint32_t c, int n) {
    for (int i = n - 1; i >= 0; --i) bits((c >> i) & 1, 1);
  }
  void fixed_literal(std::uint32_t sym) {
    if (sym < 144) code(0x30 + sym, 8);
    else if (sym < 256) code(0x190 + sym - 144, 9);
    else if (sym < 280) code(sym - 256, 7);
    else code(0xC0 + sym - 280, 8);
  }
};

// A gzip member around a raw DEFLATE stream, with a trailer that is never checked.
Bytes gzip_around(const Bytes& deflate, std::uint8_t flags = 0, const Bytes& fields = {}) {
  return cat({{0x1F, 0x8B, 0x08, flags, 0, 0, 0, 0, 0, 3}, fields, deflate, Bytes(8, 0xEE)});
}

}  // namespace

TEST_F(Hdrp, CaptureRecordFields) {
  // 2023-11-14 22:13:20.123 UTC.
  const Bytes device = cat({field_bytes(1, mwtest::bytes("Pixel")), field_varint(8, 1700000000123ULL)});
  auto tags = decode(property(field_bytes(12, device)));
  EXPECT_EQ(mwtest::pairs(tags),
            (Pairs{{"DeviceMake", "Pixel"}, {"SoftwareDate", "2023:11:14 22:13:20.123+00:00"}}));
  EXPECT_EQ(tags[0].group, (metaweft::TagGroup{"MakerNotes", "MakerNotes", "Device"}));
  EXPECT_EQ(tags[1].group.family2, "Time");
  EXPECT_EQ(tags[1].raw_value, Value::string("2023:11:14 22:13:20.123+00:00"));
  EXPECT_EQ(*tags[0].id.as_text(), "DeviceMake");

  // A varint under an integer row and under a text row; floats by wire type 5 and as the
  // first 4 bytes of a length-delimited field.
  const Bytes message = cat({field_bytes(9, field_varint(3, 300)), field_bytes(12, field_varint(1, 300)),
                             field_bytes(12, field_bytes(12, field_fixed32(1, 250))),
                             field_bytes(12, field_bytes(13, field_fixed32(1, 250))),
                             field_bytes(12, field_bytes(13, field_bytes(2, cat({le_float(1.5f), {9}})))),
                             field_bytes(12, field_bytes(14, Bytes{1, 2, 3}))});
  tags = decode(property(message));
  EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"FrameCount", "300"}, {"DeviceMake", "300"},
                                        {"ExposureTimeMin", "0.25"}, {"ISOMin", "250"},
                                        {"ISOMax", "1.5"}}));
  EXPECT_EQ(tags[0].raw_value, Value::u32(300));
  EXPECT_EQ(tags[2].raw_value, Value::f64(0.25));

  // A huge varint keeps its decimal print and the low 32 bits as raw value; a date far past
  // 9999 prints its whole year.
  tags = decode(property(cat({field_bytes(9, field_varint(3, 0x100000005ULL)),
                              field_bytes(12, field_varint(8, 253402300800000ULL))})));
  EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"FrameCount", "4294967301"},
                                        {"SoftwareDate", "10000:01:01 00:00:00.000+00:00"}}));
  EXPECT_EQ(tags[0].raw_value, Value::u32(5));
}

TEST_F(Hdrp, MessageWalk) {
  std::vector<Tag> tags;
  // Field 1 holding plain text is walked as a message: "\x0a\x03abc" is field 1-1.
  hdrp::parse_protobuf(field_bytes(1, cat({field_bytes(1, mwtest::bytes("abc"))})), "", tags);
  hdrp::parse_protobuf(field_bytes(1, mwtest::bytes("hello")), "", tags);
  EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"ImageName", "abc"}}));

  // Bytes rows; damage inside a nested message ends only that message.
  tags.clear();
  const Bytes damaged_nested = field_bytes(12, cat({field_bytes(2, mwtest::bytes("P7")), Bytes{0x0F}}));
  hdrp::parse_protobuf(cat({field_bytes(2, Bytes(5, 1)), damaged_nested,
                            field_bytes(3, mwtest::bytes("s"))}),
                       "", tags);
  EXPECT_EQ(mwtest::pairs(tags),
            (Pairs{{"TimeLogText", "(Binary data 5 bytes, use -b option to extract)"},
                   {"DeviceModel", "P7"},
                   {"SummaryText", "(Binary data 1 bytes, use -b option to extract)"}}));
  EXPECT_EQ(tags[0].raw_value, Value::binary(Bytes(5, 1)));

  // Damage at the top level keeps what came before: a cut varint, a cut fixed64, a length
  // past the end, wire type 7, an 11-byte varint.
  const Bytes after = field_bytes(12, field_bytes(2, mwtest::bytes("Y")));
  for (const Bytes& tail : {Bytes{0x08}, Bytes{0x09, 1, 2}, Bytes{0x12, 0x05, 1},
                            cat({Bytes{0x0F}, after}), cat({Bytes{0x08}, Bytes(10, 0xFF), Bytes{1}, after})}) {
    tags.clear();
    hdrp::parse_protobuf(cat({field_bytes(12, field_bytes(1, mwtest::bytes("X"))), tail}), "", tags);
    EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"DeviceMake", "X"}}));
  }
  // Wire types 3 and 4 and fixed64 carry nothing and the walk goes on.
  tags.clear();
  hdrp::parse_protobuf(cat({Bytes{0x0B, 0x0C}, field_bytes(12, cat({Bytes{0x09}, Bytes(8, 0),
                                                                     field_bytes(1, mwtest::bytes("Z"))}))}),
                       "", tags);
  EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"DeviceMake", "Z"}}));

  EXPECT_EQ(hdrp::read_varint(varint(UINT64_MAX), 0), (std::pair<std::uint64_t, std::uint64_t>{UINT64_MAX, 10}));
  EXPECT_FALSE(hdrp::read_varint(cat({Bytes(10, 0x80), {0}}), 0));
  EXPECT_FALSE(hdrp::read_varint(Bytes{0x80}, 0));
}

TEST_F(Hdrp, DeepNestingIsBoundedAndCheap) {
  // 100,000 nested length-delimited fields: each level is field 1; the innermost holds a
  // listed path only if the walk went that deep.
  const Bytes innermost = field_bytes(12, field_bytes(1, mwtest::bytes("deep")));
  std::vector<std::uint64_t> sizes{innermost.size()};  // sizes[i]: the body of level i from inside
  for (int i = 0; i < 100000; ++i) sizes.push_back(1 + varint(sizes.back()).size() + sizes.back());
  Bytes nested;
  for (std::size_t i = sizes.size() - 1; i > 0; --i) {
    nested.push_back(0x2A);  // field 5, length-delimited
    const Bytes len = varint(sizes[i - 1]);
    nested.insert(nested.end(), len.begin(), len.end());
  }
  nested.insert(nested.end(), innermost.begin(), innermost.end());
  ASSERT_EQ(nested.size(), sizes.back());
  std::vector<Tag> tags;
  hdrp::parse_protobuf(cat({nested, field_bytes(12, field_bytes(1, mwtest::bytes("after")))}), "", tags);
  EXPECT_EQ(mwtest::pairs(tags), (Pairs{{"DeviceMake", "after"}}));
}

TEST_F(Hdrp, FormatFloat) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},        {0.00001234, "1.234e-05"}, {1e20, "1e+20"},        {-1.5, "-1.5"},
      {250, "250"},    {0.25, "0.25"},            {1e15, "1e+15"},        {123456789012345.0, "123456789012345"},
      {0.0001, "0.0001"}, {1.0 / 3, "0.333333333333333"}, {0.1f, "0.100000001490116"},
  };
  for (auto [x, text] : cases) EXPECT_EQ(hdrp::format_float(x), text) << x;
}

TEST_F(Hdrp, Base64AndHeader) {
  const Bytes message = field_bytes(12, field_bytes(1, mwtest::bytes("Pixel")));
  const std::string good = property(message);
  const Pairs expected = {{"DeviceMake", "Pixel"}};
  EXPECT_EQ(mwtest::pairs(decode(good)), expected);
  // White space anywhere, a last group of one to three characters: ignored.
  std::string spaced = "\xE2\x80\x83 " + good.substr(0, 8) + " \t\r\n\f" + good.substr(8) + "\n ";
  EXPECT_EQ(mwtest::pairs(decode(spaced)), expected);
  for (const char* tail : {"Q", "QU", "QUJ"}) EXPECT_EQ(mwtest::pairs(decode(good + tail)), expected) << tail;
  // "=" only drops the byte it stands for, and decoding goes on: "UA=A" gives "P" and the
  // version byte 0.
  Bytes member = zlib_gzip(message, 6);
  hdrp::apply_keystream(member, kTestSeed);
  const std::string split = "SERS" "UA=A" + base64(member);
  EXPECT_EQ(mwtest::pairs(decode(split)), expected);

  std::string bad = good;
  bad[10] = '-';
  for (const std::string& text : {bad, std::string(), std::string(" \n"), base64(mwtest::bytes("HDRP")),
                                  base64(cat({mwtest::bytes("HDRX"), {1}, member})),
                                  property_of_member(zlib_gzip(message, 6), kTestSeed + 1)})
    EXPECT_TRUE(decode(text).empty()) << text.substr(0, 20);
  // Without the vendor's seed the public decoder makes nothing of any payload.
  EXPECT_TRUE(hdrp::decode_hdrp_makernote(good).empty());
}

TEST_F(Hdrp, InflaterMatchesZlib) {
  Bytes data;
  for (int i = 0; i < 70000; ++i) data.push_back(static_cast<std::uint8_t>((i * 7919) % 251 ^ (i / 100)));
  const Bytes text = mwtest::bytes(std::string(3000, 'a') + "the quick brown fox " + std::string(500, 'z'));
  for (const Bytes& input : {data, text, Bytes{}}) {
    for (int level : {0, 1, 6, 9}) {
      for (bool fields : {false, true}) {
        SCOPED_TRACE(std::to_string(level) + (fields ? " with header fields" : ""));
        const auto out = hdrp::gunzip(zlib_gzip(input, level, fields));
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, input);
      }
    }
  }
}

TEST_F(Hdrp, InflaterEdgeCases) {
  const Bytes stored_abc = {0x01, 3, 0, 0xFC, 0xFF, 'a', 'b', 'c'};
  EXPECT_EQ(hdrp::gunzip(gzip_around(stored_abc)), mwtest::bytes("abc"));
  // Header fields: FEXTRA, FNAME, FCOMMENT, FHCRC in that order.
  EXPECT_EQ(hdrp::gunzip(gzip_around(stored_abc, 0x1E,
                                     cat({{2, 0, 9, 9}, mwtest::bytes("name"), {0},
                                          mwtest::bytes("c"), {0}, {0xAA, 0xBB}}))),
            mwtest::bytes("abc"));
  // A name without its NUL runs to the end.
  EXPECT_FALSE(hdrp::gunzip(cat({{0x1F, 0x8B, 0x08, 0x08}, Bytes(6, 0), mwtest::bytes("name.without.end")})));
  EXPECT_FALSE(hdrp::gunzip(Bytes{0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0xFF, 0xFF, 0, 0}));  // 17 bytes
  EXPECT_FALSE(hdrp::gunzip(cat({{0x1F, 0x8B, 0x09}, Bytes(20, 0)})));

  const std::uint64_t cap = 1 << 20;
  // Bad NLEN; an empty stored block then a final one; a cut stream; block type 3.
  EXPECT_FALSE(hdrp::inflate_raw(Bytes{0x01, 3, 0, 0xFC, 0xFE, 'a', 'b', 'c'}, cap));
  EXPECT_EQ(hdrp::inflate_raw(cat({{0x00, 0, 0, 0xFF, 0xFF}, stored_abc}), cap), mwtest::bytes("abc"));
  EXPECT_FALSE(hdrp::inflate_raw(Bytes(stored_abc.begin(), stored_abc.end() - 1), cap));
  EXPECT_FALSE(hdrp::inflate_raw(Bytes{0x07}, cap));
  // Trailing bytes after the final block change nothing.
  EXPECT_EQ(hdrp::inflate_raw(cat({stored_abc, Bytes(9, 0x55)}), cap), mwtest::bytes("abc"));
  // A cut compressed stream gives nothing, not a prefix.
  const Bytes full = zlib_gzip(mwtest::bytes(std::string(5000, 'q') + "tail"), 9);
  EXPECT_FALSE(hdrp::gunzip(cat({Bytes(full.begin(), full.begin() + 14), Bytes(8, 0)})));

  {  // 'a', then length 258 at distance 1: 259 of 'a'.
    BitWriter w;
    w.bits(1, 1), w.bits(1, 2);
    w.fixed_literal('a');
    w.fixed_literal(285);
    w.code(0, 5);
    w.fixed_literal(256);
    EXPECT_EQ(hdrp::inflate_raw(w.out, cap), Bytes(259, 'a'));
    EXPECT_FALSE(hdrp::inflate_raw(w.out, 100));  // past the output cap
  }
  {  // Distance 2 with one byte produced.
    BitWriter w;
    w.bits(1, 1), w.bits(1, 2);
    w.fixed_literal('a');
    w.fixed_literal(257);
    w.code(1, 5);
    w.fixed_literal(256);
    EXPECT_FALSE(hdrp::inflate_raw(w.out, cap));
  }
  {  // A dynamic block whose first code-length symbol repeats a length that is not there.
    BitWriter w;
    w.bits(1, 1), w.bits(2, 2);
    w.bits(0, 5), w.bits(0, 5), w.bits(0, 4);  // 257 literals, 1 distance, 4 code-length codes
    w.bits(1, 3), w.bits(0, 3), w.bits(0, 3), w.bits(1, 3);  // 16 and 0 have 1-bit codes
    w.code(1, 1);                                          // symbol 16 first
    w.bits(0, 2);
    EXPECT_FALSE(hdrp::inflate_raw(w.out, cap));
  }
}

TEST_F(Hdrp, HugeOutputStopsAtTheCapWithinTheBudget) {
  // 1 GiB of zeros packs into about 1 MB; decoding stops at 16 MiB and charges nothing past it.
  z_stream z{};
  deflateInit2(&z, 1, Z_DEFLATED, 16 + 15, 9, Z_DEFAULT_STRATEGY);
  const Bytes zeros(1 << 20, 0);
  Bytes member(1 << 21);
  z.next_out = member.data();
  z.avail_out = static_cast<uInt>(member.size());
  for (int i = 0; i < 1024; ++i) {
    z.next_in = const_cast<Bytef*>(zeros.data());
    z.avail_in = static_cast<uInt>(zeros.size());
    deflate(&z, i == 1023 ? Z_FINISH : Z_NO_FLUSH);
  }
  member.resize(z.total_out);
  deflateEnd(&z);
  const std::string text = property_of_member(member);
  EXPECT_GT(text.size(), 1000000u);

  metaweft::read_budget::start(text.size());
  const std::uint64_t before = metaweft::read_budget::remaining();
  EXPECT_TRUE(decode(text).empty());
  EXPECT_GE(metaweft::read_budget::remaining() + 2 * text.size(), before);

  // The same member through an XMP packet: the property itself, and nothing else.
  const std::string packet =
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
      "<rdf:Description xmlns:GCamera='http://ns.google.com/photos/1.0/camera/' GCamera:HdrPlusMakernote='" +
      text + "'/></rdf:RDF></x:xmpmeta>";
  metaweft::read_budget::start(packet.size());
  auto tags = metaweft::metadata::xmp::XmpReader::read(mwtest::bytes(packet));
  ASSERT_TRUE(tags.ok());
  EXPECT_EQ(mwtest::names(*tags), (std::vector<std::string>{"HDRPlusMakerNote"}));
}

TEST_F(Hdrp, TagsAreChargedToTheBudget) {
  Bytes message;
  const Bytes one = field_bytes(2, Bytes(1000, 7));
  for (int i = 0; i < 2000; ++i) message.insert(message.end(), one.begin(), one.end());
  metaweft::read_budget::start(0);
  ASSERT_TRUE(metaweft::read_budget::charge_text(metaweft::read_budget::tags_remaining() - 300000));
  std::vector<Tag> tags;
  hdrp::parse_protobuf(message, "", tags);
  EXPECT_GT(tags.size(), 100u);
  EXPECT_LT(tags.size(), 2000u);
  // The byte bound spent instead: the copies stop there, and the tag bound never refused.
  metaweft::read_budget::start(0);
  ASSERT_TRUE(metaweft::read_budget::charge(metaweft::read_budget::remaining() - 300000));
  tags.clear();
  hdrp::parse_protobuf(message, "", tags);
  EXPECT_EQ(tags.size(), 300u);
  EXPECT_EQ(metaweft::read_budget::shortfall().find("tags past"), std::string::npos);
}
