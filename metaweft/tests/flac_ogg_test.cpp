// FLAC and Ogg: stream information, Vorbis comments and pictures, and the comment writers
// (merge, new FLAC block, Ogg pages rebuilt with their checksums and sequence numbers).
#include <gtest/gtest.h>

#include <algorithm>

#include "base/byte_reader.hpp"
#include "base/read_budget.hpp"
#include "formats/flac.hpp"
#include "formats/ogg.hpp"
#include "test_support.hpp"
#include "writer/container_writers.hpp"
#include "writer/vorbis_fields.hpp"

namespace flac = metaweft::formats::flac;
namespace ogg = metaweft::formats::ogg;
namespace mw = metaweft;
using mwtest::be32;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;

namespace {

template <class F>
std::vector<mw::Tag> read_with(F f, const Bytes& b) {
  mw::read_budget::start(b.size());
  auto r = f(b);
  // On failure the error is reported and an empty tag list returned, so later checks in the test
  // still run.
  EXPECT_TRUE(r) << r.error().debug_string();
  return r ? *r : std::vector<mw::Tag>{};
}
std::vector<mw::Tag> read_flac(const Bytes& b) { return read_with(flac::read_flac, b); }
std::vector<mw::Tag> read_ogg(const Bytes& b) { return read_with(ogg::read_ogg, b); }

Bytes comments(std::string_view vendor, std::initializer_list<std::string_view> list) {
  // Vorbis comment layout: a vendor length and vendor, a count, then each comment with its length,
  // all lengths little-endian.
  Bytes out = cat({le32(std::uint32_t(vendor.size())), bytes(vendor), le32(std::uint32_t(list.size()))});
  for (std::string_view c : list) out = cat({out, le32(std::uint32_t(c.size())), bytes(c)});
  return out;
}
Bytes block(std::uint8_t type, const Bytes& body, bool last = false) {
  const auto n = std::uint32_t(body.size());
  // The type byte carries the last-block flag in its top bit, followed by a 24-bit big-endian body
  // length.
  return cat({{std::uint8_t(type | (last ? 0x80 : 0)), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)}, body});
}
// STREAMINFO of `rate` Hz, 2 channels, 16 bits, `total` samples.
Bytes streaminfo(std::uint32_t rate, std::uint64_t total) {
  Bytes b(34, 0);
  // Bytes 0 and 2 set the minimum and maximum block size to 0x1000 = 4096, and byte 6 the minimum
  // frame size to 14.
  b[0] = 0x10, b[2] = 0x10, b[6] = 0x0E;
  // The 20-bit sample rate spans bytes 10 and 11 and the top four bits of byte 12.
  b[10] = std::uint8_t(rate >> 12), b[11] = std::uint8_t(rate >> 4);
  // Bits 1 to 3 of byte 12 hold channels minus one (1, so 2 channels); the low bit and the top
  // four bits of byte 13 hold bits per sample minus one (15, so 16 bits).
  b[12] = std::uint8_t(((rate & 15) << 4) | (1 << 1) | 0);
  b[13] = std::uint8_t((15 << 4) | ((total >> 32) & 15));
  // The 36-bit total sample count: four bits in byte 13, the rest big-endian in bytes 14 to 17.
  for (int i = 0; i < 4; ++i) b[14 + i] = std::uint8_t(total >> (24 - 8 * i));
  // The MD5 bytes are i × 17, so the signature prints as 00112233…ff.
  for (int i = 0; i < 16; ++i) b[18 + i] = std::uint8_t(i * 17);
  return b;
}
Bytes picture(std::uint32_t type, std::string_view mime, std::string_view description, const Bytes& data,
              std::uint32_t stated_length) {
  // After the type, MIME type and description come width 16, height 8, depth 24, zero colours and
  // the stated data length, which may differ from the bytes that follow.
  return cat({be32(type), be32(std::uint32_t(mime.size())), bytes(mime), be32(std::uint32_t(description.size())),
              bytes(description), be32(16), be32(8), be32(24), be32(0), be32(stated_length), data});
}

TEST(Flac, StreamInfoAndDurations) {
  for (const Bytes& bad : {bytes("fLaC"), bytes("fLaX\0\0\0\0"), bytes("OggS0000")}) {
    auto r = flac::read_flac(bad);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text, "not a FLAC file");
  }
  // A last STREAMINFO header claiming 9 bytes with no body, and a 33-byte STREAMINFO (one short of
  // 34), both give no tags rather than an error.
  EXPECT_TRUE(read_flac(cat({bytes("fLaC"), {0x80, 0, 0, 9}})).empty());
  EXPECT_TRUE(read_flac(cat({bytes("fLaC"), block(0, Bytes(33, 0), true)})).empty());

  const auto tags = read_flac(cat({bytes("fLaC"), block(0, streaminfo(44100, 88200), true)}));
  EXPECT_EQ(pairs(tags), (Pairs{{"BlockSizeMin", "4096"}, {"BlockSizeMax", "4096"}, {"FrameSizeMin", "14"},
                                {"FrameSizeMax", "0"}, {"SampleRate", "44100"}, {"Channels", "2"},
                                {"BitsPerSample", "16"}, {"TotalSamples", "88200"},
                                {"MD5Signature", "00112233445566778899aabbccddeeff"}, {"Duration", "0:02.00"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"FLAC", "FLAC", "Audio"}));
  EXPECT_TRUE(tags[5].raw_value.is<std::uint8_t>());
  EXPECT_TRUE(tags[6].raw_value.is<std::uint16_t>());
  EXPECT_TRUE(tags[7].raw_value.is<std::string>());
  const auto duration = [](std::uint32_t rate, std::uint64_t total) {
    return print_of(read_flac(cat({bytes("fLaC"), block(0, streaminfo(rate, total), true)})), "Duration");
  };
  // Durations are total samples over the rate, rounded before minutes and hours are split: 119996
  // / 1000 = 119.996 s prints as 2:00.00; 7451 / 2 = 3725.5 s is 1:02:05.50.
  EXPECT_EQ(duration(1000, 119996), "2:00.00");
  EXPECT_EQ(duration(2, 7451), "1:02:05.50");
  EXPECT_EQ(duration(4, 501), "2:05.25");
  EXPECT_EQ(duration(0, 501), "<none>");
  // 0xFFFFFFFFF samples at 1 Hz is 68719476735 s: 19088743 hours with 1935 s, that is 32:15, left
  // over.
  EXPECT_EQ(duration(1, 0xFFFFFFFFFull), "19088743:32:15.00");
}

TEST(Flac, CommentNames) {
  const auto tags = read_flac(cat({bytes("fLaC"), block(4, comments("", {
      "Title=a", "TITLE=b", "title=c", "TrackNumber=7", "tracknumber=8", "Album_Artist=d", "BPM=1", "bpm=2",
      "=e", "noequals", "musicbrainz_trackid=f", "MY KEY=g", "itunes:smpb=h", "a:b:c=i", "straße=j",
      "ALBUM ARTIST=k", "encoded-by=l", "Key=x=y"}), true)}));
  // Name, description and printed value are compared together because the same field name gets
  // different descriptions depending on its spelling.
  std::vector<std::tuple<std::string, std::string, std::string>> got;
  for (const auto& t : tags) got.emplace_back(t.name, t.description, t.print_value);
  // As expected here, "noequals" is dropped, an empty name is kept, the value is everything after
  // the first '=', and separators such as '_', ' ', '-' and ':' are removed when forming the name.
  EXPECT_EQ(got, (std::vector<std::tuple<std::string, std::string, std::string>>{
                     {"Title", "Title", "a"}, {"Title", "Title", "b"}, {"Title", "Title", "c"},
                     {"Tracknumber", "Tracknumber", "7"}, {"TrackNumber", "Track Number", "8"},
                     {"AlbumArtist", "AlbumArtist", "d"}, {"Bpm", "Bpm", "1"}, {"BPM", "Beats Per Minute", "2"},
                     {"", "", "e"}, {"MusicbrainzTrackid", "MusicbrainzTrackid", "f"}, {"MyKey", "MyKey", "g"},
                     {"ItunesSmpb", "ItunesSmpb", "h"}, {"AB", "AB", "i"}, {"Straße", "Straße", "j"},
                     {"AlbumArtist", "Album Artist", "k"}, {"EncodedBy", "Encoded By", "l"}, {"Key", "Key", "x=y"}}));

  // The vendor, then comments; a comment running past the end stops the walk.
  Bytes c = comments("me", {"A=1", "B=2"});
  // The comment data ends with the four-byte length of "B=2" and then "B=2" itself, so size − 7 is
  // that length's low byte; 200 runs past the end and only A is read.
  c[c.size() - 7] = 200;
  EXPECT_EQ(pairs(read_flac(cat({bytes("fLaC"), block(4, c, true)}))), (Pairs{{"Vendor", "me"}, {"A", "1"}}));
  EXPECT_EQ(read_flac(cat({bytes("fLaC"), block(4, c, true)}))[0].description, "Encoder");
  // Bytes that are not valid UTF-8 are read as Latin-1, and the key is still upper-cased: é
  // becomes É.
  EXPECT_EQ(pairs(read_flac(cat({bytes("fLaC"), block(4, comments("caf\xE9", {"\xE9=\xFF"}), true)}))),
            (Pairs{{"Vendor", "café"}, {"É", "ÿ"}}));
}

TEST(Flac, PicturesAndBase64) {
  const Bytes png = bytes("\x89PNG....");
  const Bytes body = picture(3, "image/png", "cover", png, 8);
  const Pairs expected{{"PictureType", "Front Cover"}, {"PictureMIMEType", "image/png"},
                       {"PictureDescription", "cover"}, {"PictureWidth", "16"}, {"PictureHeight", "8"},
                       {"PictureBitsPerPixel", "24"}, {"PictureIndexedColors", "0"}, {"PictureLength", "8"},
                       {"Picture", "(Binary data 8 bytes)"}};
  // Picture type 3 prints as Front Cover, and the nine picture tags come in block order.
  EXPECT_EQ(pairs(read_flac(cat({bytes("fLaC"), block(6, body, true)}))), expected);

  // The same block in a comment, base64 with line breaks.
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  // Encodes three bytes at a time into four characters, padding a short last group with '='.
  for (std::size_t i = 0; i < body.size(); i += 3) {
    const std::uint32_t v = (body[i] << 16) | ((i + 1 < body.size() ? body[i + 1] : 0) << 8) |
                            (i + 2 < body.size() ? body[i + 2] : 0);
    b64 += kAlphabet[v >> 18], b64 += kAlphabet[(v >> 12) & 63];
    b64 += i + 1 < body.size() ? kAlphabet[(v >> 6) & 63] : '=';
    b64 += i + 2 < body.size() ? kAlphabet[v & 63] : '=';
    // Inserts CRLF after every fourth group (16 characters), so the decoder must skip line breaks.
    if (i % 12 == 9) b64 += "\r\n";
  }
  // The value also has a space before and after the base64, which must be ignored.
  EXPECT_EQ(pairs(read_flac(cat({bytes("fLaC"), block(4, comments("", {"metadata_block_picture= " + b64 + " "}), true)}))),
            expected);

  // Type 42, and a data length beyond the block: only the bytes present.
  EXPECT_EQ(print_of(read_flac(cat({bytes("fLaC"), block(6, picture(42, "x", "", png, 1000), true)})), "PictureType"), "Picture");
  // A stated length of 1000 with only 8 bytes present keeps just the 8 bytes.
  EXPECT_EQ(print_of(read_flac(cat({bytes("fLaC"), block(6, picture(42, "x", "", png, 1000), true)})), "Picture"),
            "(Binary data 8 bytes)");
  // 31 bytes cannot hold the eight four-byte fixed fields, so no picture tags come out.
  EXPECT_TRUE(read_flac(cat({bytes("fLaC"), block(6, Bytes(31, 0), true)})).empty());

  for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"TWFu", "Man"}, {"TWE=", "Ma"}, {"TQ==", "M"}, {"TW\nFu TWE=", "ManMa"}, {"TWFuTQ", "Man"},
           {"TWFu\tQ==", "Man"}, {"T!Fu", ""}, {"TW!u", "M\xEE"}}) {
    const auto d = flac::base64_decode(in);
    ASSERT_TRUE(d);
    EXPECT_EQ(std::string(d->begin(), d->end()), out) << in;
  }
}

// ---- Ogg pages ----

std::uint32_t ogg_crc(const Bytes& page) {
  // MSB-first CRC-32 with polynomial 0x04C11DB7 and initial value 0, computed with the checksum
  // field at 22 to 25 read as zero so a page can be checked after its checksum is stored.
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    crc ^= std::uint32_t(i >= 22 && i < 26 ? 0 : page[i]) << 24;
    for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}
// One page holding whole packets (each laced), or with `open` the last one continuing.
Bytes page(std::uint32_t serial, std::uint32_t seq, std::uint8_t flags, std::uint64_t granule,
           std::initializer_list<Bytes> packets) {
  Bytes lacing, data;
  for (const Bytes& p : packets) {
    std::size_t n = p.size();
    // Each packet is laced as 255-byte segments and a final one under 255, so a 300-byte packet
    // gets 255 and 45, and a 255-byte packet gets 255 and 0.
    for (; n >= 255; n -= 255) lacing.push_back(255);
    lacing.push_back(std::uint8_t(n));
    data = cat({data, p});
  }
  // Header: "OggS", version 0, flags, the 64-bit granule as two little-endian halves, serial,
  // sequence number, a zeroed checksum, the segment count and the lacing values.
  Bytes out = cat({bytes("OggS"), {0, flags}, le32(std::uint32_t(granule)), le32(std::uint32_t(granule >> 32)),
                   le32(serial), le32(seq), le32(0), {std::uint8_t(lacing.size())}, lacing, data});
  const std::uint32_t crc = ogg_crc(out);
  // The checksum is stored little-endian once computed over the page with the field still zero.
  for (int i = 0; i < 4; ++i) out[22 + i] = std::uint8_t(crc >> (8 * i));
  return out;
}
Bytes vorbis_id(std::uint32_t rate, std::int32_t nominal) {
  // An identification packet for 2 channels with maximum and minimum bitrates of 0; only the rate
  // and nominal bitrate vary.
  return cat({{1}, bytes("vorbis"), le32(0), {2}, le32(rate), le32(0), le32(std::uint32_t(nominal)), le32(0), {0xB8, 1}});
}
Bytes vorbis_comment(std::initializer_list<std::string_view> list) { return cat({{3}, bytes("vorbis"), comments("enc", list), {1}}); }
const Bytes kSetup = cat({{5}, bytes("vorbis"), Bytes(300, 0x42)});
Bytes opus_head(std::int16_t gain) {
  // Channel count 2, pre-skip 312, rate 48000 and a gain in 1/256 dB: −384 is −1.50 dB.
  return cat({bytes("OpusHead"), {1, 2}, le16(312), le32(48000), le16(std::uint16_t(gain)), {0}});
}
Bytes opus_tags(std::initializer_list<std::string_view> list) { return cat({bytes("OpusTags"), comments("lib", list)}); }

// A Vorbis file: identification page, comment + setup page, two audio pages.
Bytes vorbis_file(std::initializer_list<std::string_view> list = {"TITLE=Old", "noeq"}, std::uint64_t last_granule = 88200) {
  // Flag 2 starts the stream and 4 ends it; the audio pages carry granules 44100 and
  // `last_granule`.
  return cat({page(7, 0, 2, 0, {vorbis_id(44100, 128000)}), page(7, 1, 0, 0, {vorbis_comment(list), kSetup}),
              page(7, 2, 0, 44100, {Bytes(100, 1), Bytes(50, 2)}), page(7, 3, 4, last_granule, {Bytes(70, 3)})});
}

TEST(Ogg, CodecHeaders) {
  auto bad = ogg::read_ogg(cat({bytes("OggS"), Bytes(22, 0)}));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text, "not an OGG file");

  auto tags = read_ogg(vorbis_file());
  // The duration is the last granule over the rate: 88200 / 44100 = 2.00 s.
  EXPECT_EQ(pairs(tags), (Pairs{{"VorbisVersion", "0"}, {"AudioChannels", "2"}, {"SampleRate", "44100"},
                                {"NominalBitrate", "128 kbps"}, {"Vendor", "enc"}, {"Title", "Old"},
                                {"Duration", "2.00 s (approx)"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"Vorbis", "Ogg", "Audio"}));
  EXPECT_EQ(tags[5].group, (mw::TagGroup{"FLAC", "FLAC", "Audio"}));
  // A last granule of all ones: the one before it counts.
  EXPECT_EQ(print_of(read_ogg(vorbis_file({}, ~0ull)), "Duration"), "1.00 s (approx)");
  // Zero and negative nominal bitrates give no tag; 999 prints as 0 kbps, so the figure is not
  // rounded up to 1.
  for (auto [nominal, text] : std::vector<std::pair<std::int32_t, std::string>>{{0, "<none>"}, {-5, "<none>"}, {999, "0 kbps"}})
    EXPECT_EQ(print_of(read_ogg(cat({page(7, 0, 2, 0, {vorbis_id(44100, nominal)})})), "NominalBitrate"), text);

  tags = read_ogg(cat({page(9, 0, 2, 0, {opus_head(-384)}), page(9, 1, 0, 0, {opus_tags({"TITLE=y"})}),
                       page(9, 2, 4, 96000, {Bytes(20, 1)})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"OpusVersion", "0/1"}, {"AudioChannels", "2"}, {"SampleRate", "48000"},
                                {"OutputGain", "-1.50 dB"}, {"Vendor", "lib"}, {"Title", "y"}}));

  // The Theora frame size is given in 16-pixel macroblocks: 7 and 5 give 112 × 80.
  const Bytes theora = cat({{0x80}, bytes("theora"), {3, 2, 1}, {0, 7}, {0, 5}, Bytes(30, 0)});
  tags = read_ogg(cat({page(3, 0, 2, 0, {theora}), page(3, 1, 4, 50, {Bytes(10, 0)})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"VideoFormat", "Theora 3.2.1"}, {"ImageWidth", "112"}, {"ImageHeight", "80"}}));

  // FLAC in Ogg: the stream information, then the comment block's comments.
  const Bytes mapping = cat({{0x7F}, bytes("FLAC"), {1, 0}, {0, 1}, bytes("fLaC"), block(0, streaminfo(8000, 16000))});
  tags = read_ogg(cat({page(5, 0, 2, 0, {mapping}), page(5, 1, 0, 0, {block(4, comments("v", {"ARTIST=z"}), true)}),
                       page(5, 2, 4, 16000, {Bytes(9, 0)})}));
  EXPECT_EQ(print_of(tags, "SampleRate"), "8000");
  EXPECT_EQ(print_of(tags, "Artist"), "z");
  EXPECT_EQ(tags.back().name, "Duration");
  EXPECT_EQ(tags.back().print_value, "2.00 s (approx)");
}

// ---- Writers ----

namespace wr = metaweft::writer;

// Returns the written bytes, or an empty buffer after recording the failure so the comparison that
// follows still runs.
Bytes ok(const mw::Result<Bytes>& r) {
  EXPECT_TRUE(r) << r.error().debug_string();
  return r ? *r : Bytes{};
}
void refused(const mw::Result<Bytes>& r, std::string_view text) {
  ASSERT_FALSE(r) << text;
  // Every refusal checked here is InvalidData with an exact message.
  EXPECT_EQ(r.error().kind, mw::Error::Kind::InvalidData);
  EXPECT_EQ(r.error().text, text);
}

TEST(FlacWriter, MergesKeepsAndAdds) {
  const Bytes si = block(0, streaminfo(44100, 88200));
  const Bytes seektable = block(3, Bytes(18, 0xAB), true);
  const Bytes in = cat({bytes("fLaC"), si, block(4, comments("old vendor", {"TITLE=Old", "artist=X", "noeq"})), seektable,
                        bytes("frames")});
  // A key already present is replaced in place whatever its case (TITLE keeps its position),
  // comments without '=' are kept, and new keys are appended in upper case.
  EXPECT_EQ(ok(wr::flac_writer::write_flac(in, {{"title", "New"}, {"Album", "A"}})),
            cat({bytes("fLaC"), si, block(4, comments("old vendor", {"TITLE=New", "artist=X", "noeq", "ALBUM=A"})),
                 seektable, bytes("frames")}));
  // The comment block last: it keeps the flag. Repeated keys: the new value replaces all of them.
  const Bytes last = cat({bytes("fLaC"), si, block(4, comments("v", {"COMMENT=a", "COMMENT=b"}), true)});
  // Both COMMENT entries become one, and the key is upper-cased with the full mapping, so straße
  // becomes STRASSE.
  EXPECT_EQ(ok(wr::flac_writer::write_flac(last, {{"Comment", "x"}, {"straße", "s"}})),
            cat({bytes("fLaC"), si, block(4, comments("v", {"COMMENT=x", "STRASSE=s"}), true)}));
  // No comment block: one after STREAMINFO, which hands over its last-block flag.
  const Bytes bare = cat({bytes("fLaC"), block(0, streaminfo(44100, 88200), true), bytes("frames")});
  // The inserted block uses the vendor "metaweft", and STREAMINFO loses its last-block flag to it.
  EXPECT_EQ(ok(wr::flac_writer::write_flac(bare, {{"Title", "T"}})),
            cat({bytes("fLaC"), si, block(4, comments("metaweft", {"TITLE=T"}), true), bytes("frames")}));
  EXPECT_EQ(ok(wr::flac_writer::write_flac(cat({bytes("fLaC"), si, seektable}), {{"Title", "T"}})),
            cat({bytes("fLaC"), si, block(4, comments("metaweft", {"TITLE=T"})), seektable}));
  // With nothing to write, the input comes back byte for byte.
  EXPECT_EQ(ok(wr::flac_writer::write_flac(in, {})), in);

  refused(wr::flac_writer::write_flac(bytes("fLaC"), {{"A", "b"}}), "not a FLAC file");
  const Bytes whole = cat({bytes("fLaC"), si, block(3, Bytes(10, 0), true)});
  // 4 + 38 + 14 = 56 bytes, cut to 50, leaves the final block short.
  refused(wr::flac_writer::write_flac(Bytes(whole.begin(), whole.begin() + 50), {{"A", "b"}}),
          "a FLAC metadata block runs past the end of the file");
  mwtest::Pairs huge;
  // A 16 MiB value cannot fit the 24-bit block length, whose maximum is 16777215.
  huge.emplace_back("A", std::string(1 << 24, 'x'));
  refused(wr::flac_writer::write_flac(in, huge), "the new FLAC comment block is too large");
  refused(wr::flac_writer::write_flac(cat({bytes("fLaC"), block(3, Bytes(18, 0), true)}), {{"A", "b"}}),
          "the FLAC file does not begin with its STREAMINFO block");
}

struct OggPage {
  // Fields parsed back from each page header, with the lacing values and the data they cover.
  std::uint32_t serial, seq;
  std::uint8_t flags;
  std::uint64_t granule;
  Bytes lacing, data;
};
// Every page of a file, each with a valid checksum.
std::vector<OggPage> ogg_pages(const Bytes& b) {
  std::vector<OggPage> out;
  for (std::size_t pos = 0; pos < b.size();) {
    EXPECT_TRUE(mw::has_bytes_at(b, pos, "OggS")) << pos;
    // Fewer than 27 bytes left cannot hold a page header, so the walk stops.
    if (!mw::in_range(b.size(), pos, 27)) break;
    const std::size_t n = b[pos + 26];
    OggPage p{*mw::get_u32le(b, pos + 14), *mw::get_u32le(b, pos + 18), b[pos + 5], *mw::get_u64(b, pos + 6, mw::Endian::Little),
              Bytes(b.begin() + pos + 27, b.begin() + pos + 27 + n), {}};
    std::size_t len = 0;
    for (auto l : p.lacing) len += l;
    p.data.assign(b.begin() + pos + 27 + n, b.begin() + pos + 27 + n + len);
    const Bytes whole(b.begin() + pos, b.begin() + pos + 27 + n + len);
    // Each page's checksum is recomputed over its header, lacing and data.
    EXPECT_EQ(*mw::get_u32le(whole, 22), ogg_crc(whole)) << "page " << out.size();
    out.push_back(std::move(p));
    pos += 27 + n + len;
  }
  return out;
}
// Pages numbered 0, 1, 2 … per stream, and the data of the pages from `from` on.
std::vector<Bytes> check_stream(const Bytes& b, std::size_t audio_pages) {
  const auto pages = ogg_pages(b);
  // Sequence numbers must run 0, 1, 2… across the whole file, which assumes a single stream.
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].seq, i);
  std::vector<Bytes> audio;
  // Returns the data of the last `audio_pages` pages, so callers can compare audio across a
  // rewrite that changes the number of header pages.
  for (std::size_t i = pages.size() - audio_pages; i < pages.size(); ++i) audio.push_back(pages[i].data);
  return audio;
}

// Queued engine names become the fields players look for, one per meaning.
TEST(VorbisFields, ConventionalNamesOncePerMeaning) {
  namespace vf = mw::writer::vorbis_fields;
  // Each case is a queue of engine tag names and values and the Vorbis fields it must become, in
  // order.
  auto nv = [](std::string tag, std::string value) { return mw::NewValue{std::move(tag), std::nullopt, std::move(value)}; };
  struct Case {
    const char* what;
    std::vector<mw::NewValue> queue;
    std::vector<std::string> fields;  // NAME=value, in order
  };
  const Case cases[] = {
      {"ID3 song", {nv("Title", "T"), nv("Year", "2019"), nv("Track", "3/12"), nv("DateTimeOriginal", "2019"),
                    nv("Band", "B"), nv("PartOfSet", "1/2"), nv("Comment", "c"), nv("Publisher", "P")},
       {"TITLE=T", "TRACKNUMBER=3", "TRACKTOTAL=12", "DATE=2019", "ALBUMARTIST=B", "DISCNUMBER=1", "DISCTOTAL=2",
        "DESCRIPTION=c", "ORGANIZATION=P"}},
      {"camera dates: the original one, in ISO form",
       {nv("ModifyDate", "2020:01:01 00:00:00"), nv("CreateDate", "2008:05:30 15:56:01"),
        nv("DateTimeOriginal", "2008:05:30 15:56:01+02:00")},
       {"ModifyDate=2020:01:01 00:00:00", "DATE=2008-05-30T15:56:01+02:00"}},
      {"a camera's unknown date yields", {nv("DateTimeOriginal", "0000:00:00 00:00:00"), nv("Year", "1999")},
       {"DATE=1999"}},
      {"an item list's count and a total of its own", {nv("TrackTotal", "20"), nv("TrackNumber", "3 of 12")},
       {"TRACKTOTAL=20", "TRACKNUMBER=3"}},
      {"a count that is no count stays whole", {nv("Track", "side A")}, {"TRACKNUMBER=side A"}},
      {"other names: the last value", {nv("Make", "A"), nv("make", "B"), nv("Keywords", "k")},
       {"make=B", "Keywords=k"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> got;
    // Year and DateTimeOriginal map to one DATE, a count like "3/12" splits into number and total,
    // a zero camera date yields to Year, and an explicit total wins over one parsed from a count.
    for (const auto& f : vf::fields_of(c.queue)) got.push_back(f.name + "=" + f.value);
    EXPECT_EQ(got, c.fields);
  }
  // Only colon-separated dates are changed; other text passes through unchanged.
  EXPECT_EQ(vf::iso_date("2019:05:01"), "2019-05-01");
  EXPECT_EQ(vf::iso_date("2019"), "2019");
  EXPECT_EQ(vf::iso_date("May 2019"), "May 2019");
}

TEST(OggWriter, VorbisAndOpusPagesRebuilt) {
  const Bytes in = vorbis_file();
  const auto audio = check_stream(in, 2);
  Bytes out = ok(wr::ogg_writer::write_ogg(in, {{"title", "New"}, {"Artist", "Me"}}));
  EXPECT_EQ(check_stream(out, 2), audio);
  // The new title replaces the old in place and ARTIST is appended; ids, granules, flags and
  // sequence numbers stay as before.
  EXPECT_EQ(out, cat({page(7, 0, 2, 0, {vorbis_id(44100, 128000)}),
                      page(7, 1, 0, 0, {vorbis_comment({"TITLE=New", "noeq", "ARTIST=Me"}), kSetup}),
                      page(7, 2, 0, 44100, {Bytes(100, 1), Bytes(50, 2)}), page(7, 3, 4, 88200, {Bytes(70, 3)})}));

  // A long comment spans pages; the later pages are renumbered, their data unchanged.
  const std::string big(70000, 'v');
  // The comment and setup packets now exceed the 255 × 255 = 65025 bytes one page can hold, so the
  // header spans two pages and the audio pages move from 2 and 3 to 3 and 4.
  out = ok(wr::ogg_writer::write_ogg(in, {{"NOTE", big}}));
  EXPECT_EQ(check_stream(out, 2), audio);
  const auto pages = ogg_pages(out);
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(pages[1].flags, 0);
  EXPECT_EQ(pages[2].flags, 1);
  // The first header page ends no packet and so gets granule −1 and flags 0; the page continuing
  // it gets flag 1 and granule 0.
  EXPECT_EQ(pages[1].granule, ~0ull);
  EXPECT_EQ(pages[2].granule, 0u);
  EXPECT_EQ(pages[4].flags, 4);
  auto tags = read_ogg(out);
  EXPECT_TRUE(print_of(tags, "Note") == big);
  EXPECT_EQ(print_of(tags, "Title"), "Old");
  EXPECT_EQ(print_of(tags, "Duration"), "2.00 s (approx)");
  // And back to a short one: fewer pages.
  const Bytes again = ok(wr::ogg_writer::write_ogg(out, {{"NOTE", "short"}}));
  EXPECT_EQ(check_stream(again, 2), audio);
  EXPECT_EQ(ogg_pages(again).size(), 4u);

  const Bytes opus = cat({page(9, 0, 2, 0, {opus_head(0)}), page(9, 1, 0, 0, {cat({opus_tags({"TITLE=y"}), bytes("pad")})}),
                          page(9, 2, 4, 96000, {Bytes(20, 1)})});
  // The bytes after the Opus comment data ("pad") are kept, as the next expectation shows.
  out = ok(wr::ogg_writer::write_ogg(opus, {{"Title", big}}));
  EXPECT_EQ(check_stream(out, 1), check_stream(opus, 1));
  EXPECT_TRUE(print_of(read_ogg(out), "Title") == big);
  out = ok(wr::ogg_writer::write_ogg(opus, {{"Title", "z"}}));
  EXPECT_EQ(out, cat({page(9, 0, 2, 0, {opus_head(0)}), page(9, 1, 0, 0, {cat({opus_tags({"TITLE=z"}), bytes("pad")})}),
                      page(9, 2, 4, 96000, {Bytes(20, 1)})}));
  EXPECT_EQ(ok(wr::ogg_writer::write_ogg(opus, {})), opus);
}

TEST(OggWriter, Refusals) {
  refused(wr::ogg_writer::write_ogg(cat({bytes("OggS"), Bytes(22, 0)}), {{"A", "b"}}), "not an OGG file");
  Bytes cut = vorbis_file();
  cut.pop_back();
  // Dropping the last byte leaves the final page incomplete.
  refused(wr::ogg_writer::write_ogg(cut, {{"A", "b"}}), "the Ogg stream cannot be walked");
  // Two streams whose header pages interleave.
  refused(wr::ogg_writer::write_ogg(cat({page(7, 0, 2, 0, {vorbis_id(44100, 0)}), page(8, 0, 2, 0, {opus_head(0)}),
                                         page(7, 1, 0, 0, {vorbis_comment({}), kSetup})}),
                                    {{"A", "b"}}),
          "the Ogg header pages interleave several streams; writing them is not supported");
  const Bytes mapping = cat({{0x7F}, bytes("FLAC"), {1, 0}, {0, 1}, bytes("fLaC"), block(0, streaminfo(8000, 16000))});
  refused(wr::ogg_writer::write_ogg(cat({page(5, 0, 2, 0, {mapping}), page(5, 1, 4, 0, {block(4, comments("v", {}), true)})}),
                                    {{"A", "b"}}),
          "writing comments into FLAC in Ogg is not supported");
  const Bytes theora = cat({{0x80}, bytes("theora"), {3, 2, 1}, Bytes(35, 0)});
  refused(wr::ogg_writer::write_ogg(cat({page(3, 0, 2, 0, {theora}), page(3, 1, 4, 0, {Bytes(5, 0), Bytes(5, 0)})}), {{"A", "b"}}),
          "the Ogg stream is neither Vorbis nor Opus; its comments cannot be written");
  // The second packet is no comment header, or its comment data does not read.
  refused(wr::ogg_writer::write_ogg(cat({page(7, 0, 2, 0, {vorbis_id(44100, 0)}), page(7, 1, 4, 0, {kSetup, kSetup})}), {{"A", "b"}}),
          "the Ogg stream has no readable comment header");
  // The vendor length of 50 runs past the packet's end.
  refused(wr::ogg_writer::write_ogg(cat({page(9, 0, 2, 0, {opus_head(0)}), page(9, 1, 4, 0, {cat({bytes("OpusTags"), le32(50)})})}),
                                    {{"A", "b"}}),
          "the Ogg stream has no readable comment header");
  // The comment header sharing the identification page.
  refused(wr::ogg_writer::write_ogg(cat({page(9, 0, 2, 0, {opus_head(0), opus_tags({})}), page(9, 1, 4, 0, {Bytes(3, 0)})}),
                                    {{"A", "b"}}),
          "the Ogg header pages are laid out in a way that cannot be rewritten");
}

// ---- Real files ----

class FlacOggFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Any one missing tool skips the whole suite.
    for (const char* tool : {"ffmpeg", "flac", "metaflac", "oggenc", "opusenc", "ogginfo", "vorbiscomment", "opusinfo", "convert"})
      if (!mwtest::run(std::string("command -v ") + tool)) GTEST_SKIP() << tool << " is not installed";
  }
  std::filesystem::path dir = mwtest::temp_dir("flac_ogg");
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Runs the command inside the test directory so the tools read and write relative names there.
  bool tool(const std::string& cmd) const { return mwtest::run("cd '" + dir.string() + "' && " + cmd); }
  std::string capture(const std::string& cmd) const { return mwtest::capture("cd '" + dir.string() + "' && " + cmd); }
  void make_files() {
    // A 2-second 44.1 kHz tone and a 16 × 16 cover are the sources of every file below.
    ASSERT_TRUE(tool("ffmpeg -v error -f lavfi -i sine=sample_rate=44100:duration=2 -ac 2 -fflags +bitexact tone.wav && "
                     "convert -size 16x16 gradient:red-blue cover.png"));
    // t.flac has tags and a picture, bare.flac has its comment block removed, and the Vorbis, Opus
    // and FLAC-in-Ogg files are made from the same tone.
    ASSERT_TRUE(tool("flac -s --tag=TITLE=T '--tag=My Key=v' --tag=bpm=120 --tag=TrackNumber=7 --picture=cover.png "
                     "tone.wav -o t.flac && flac -s --no-seektable --no-padding tone.wav -o bare.flac && "
                     "metaflac --remove --block-type=VORBIS_COMMENT --dont-use-padding bare.flac && "
                     "oggenc -Q -b 128 -c TITLE=x tone.wav -o t.ogg && "
                     "opusenc --quiet --comment TITLE=y --picture cover.png tone.wav t.opus && "
                     "flac -s --ogg tone.wav -o f.oga"));
  }
  void write_file(const char* name, const Bytes& b) const {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
};

TEST_F(FlacOggFiles, ReadThroughTheDumpTool) {
  make_files();
  auto d = mwtest::dump(dir / "t.flac");
  // Keys are group, group and tag name joined by tabs; mixed-case field names keep the spellings
  // the reader gives them.
  for (auto [name, value] : Pairs{{"SampleRate", "44100"}, {"Channels", "2"}, {"BitsPerSample", "16"},
                                  {"TotalSamples", "88200"}, {"Duration", "0:02.00"},
                                  {"Vendor", "reference libFLAC 1.4.2 20221022"}, {"Title", "T"}, {"MyKey", "v"},
                                  {"BPM", "120"}, {"Tracknumber", "7"}, {"PictureType", "Front Cover"},
                                  {"PictureMIMEType", "image/png"}})
    EXPECT_EQ(d.value("FLAC\tFLAC\t" + name), value) << name << "\n" << d.out;
  EXPECT_EQ(d.value("FLAC\tFLAC\tMD5Signature").size(), 32u);
  EXPECT_EQ(d.value("FLAC\tFLAC\tPicture").rfind("(Binary data ", 0), 0u);

  d = mwtest::dump(dir / "t.ogg");
  for (auto [name, value] : Pairs{{"Vorbis\tOgg\tVorbisVersion", "0"}, {"Vorbis\tOgg\tAudioChannels", "2"},
                                  {"Vorbis\tOgg\tSampleRate", "44100"}, {"Vorbis\tOgg\tNominalBitrate", "128 kbps"},
                                  {"FLAC\tFLAC\tTitle", "x"}, {"Vorbis\tOgg\tDuration", "2.00 s (approx)"}})
    EXPECT_EQ(d.value(name), value) << name << "\n" << d.out;
  d = mwtest::dump(dir / "t.opus");
  EXPECT_EQ(d.value("Vorbis\tOgg\tOpusVersion"), "0/1");
  EXPECT_EQ(d.value("Vorbis\tOgg\tOutputGain"), "0.00 dB");
  EXPECT_EQ(d.value("FLAC\tFLAC\tTitle"), "y");
  EXPECT_EQ(d.value("FLAC\tFLAC\tPictureMIMEType"), "image/png");
  EXPECT_EQ(d.value("Vorbis\tOgg\tDuration"), "<none>");
  d = mwtest::dump(dir / "f.oga");
  EXPECT_EQ(d.value("FLAC\tFLAC\tTotalSamples"), "88200");
  EXPECT_EQ(d.value("FLAC\tFLAC\tVendor"), "reference libFLAC 1.4.2 20221022");
  // 100 × 100 is rounded up to whole 16-pixel macroblocks, 7 × 16 = 112, in each direction.
  ASSERT_TRUE(tool("ffmpeg -v error -f lavfi -i testsrc=size=100x100:rate=10 -t 1 -c:v libtheora th.ogv"));
  d = mwtest::dump(dir / "th.ogv");
  EXPECT_EQ(d.value("Vorbis\tOgg\tImageWidth"), "112");
  EXPECT_EQ(d.value("Vorbis\tOgg\tImageHeight"), "112");
}

TEST_F(FlacOggFiles, SoundThemeFiles) {
  const std::filesystem::path theme = "/usr/share/sounds/freedesktop/stereo";
  if (!std::filesystem::exists(theme)) GTEST_SKIP() << "sound-theme-freedesktop is not installed";
  std::size_t seen = 0;
  for (const auto& e : std::filesystem::directory_iterator(theme)) {
    // Empty files are skipped and the rest must each give vendor, rate and duration; at least 21
    // must be read.
    if (e.path().extension() != ".oga" || std::filesystem::file_size(e.path()) == 0) continue;
    const auto tags = read_ogg(mwtest::read_file(e.path()));
    EXPECT_NE(print_of(tags, "Vendor"), "<none>") << e.path();
    EXPECT_NE(print_of(tags, "SampleRate"), "<none>") << e.path();
    EXPECT_NE(print_of(tags, "Duration"), "<none>") << e.path();
    ++seen;
  }
  EXPECT_GT(seen, 20u);
  const auto shutter = read_ogg(mwtest::read_file(theme / "camera-shutter.oga"));
  EXPECT_EQ(print_of(shutter, "Vendor"), "Xiph.Org libVorbis I 20090709");
  EXPECT_EQ(print_of(shutter, "SampleRate"), "96000");
}

TEST_F(FlacOggFiles, WritesKeepTheStreamsValid) {
  make_files();
  // FLAC: the new title beside the old comments, vendor and picture; the audio still decodes.
  const Bytes flac_in = mwtest::read_file(dir / "t.flac");
  // The written file must keep the other comments, vendor and picture, leave STREAMINFO unchanged
  // and still decode.
  write_file("w.flac", ok(wr::flac_writer::write_flac(flac_in, {{"Title", "Zoë"}, {"Artist", "A"}})));
  const std::string list = capture("metaflac --list w.flac");
  for (const char* want : {"comment[0]: TITLE=Zoë", "My Key=v", "bpm=120", "ARTIST=A", "vendor string: reference libFLAC",
                           "MIME type: image/png"})
    EXPECT_NE(list.find(want), std::string::npos) << want << "\n" << list;
  EXPECT_EQ(capture("metaflac --list --block-number=0 w.flac"), capture("metaflac --list --block-number=0 t.flac"));
  EXPECT_TRUE(tool("flac -s -t w.flac"));
  // bare.flac has no comment block, so the writer has to insert one.
  write_file("b.flac", ok(wr::flac_writer::write_flac(mwtest::read_file(dir / "bare.flac"), {{"Title", "New"}})));
  EXPECT_NE(capture("metaflac --list --block-type=VORBIS_COMMENT b.flac").find("TITLE=New"), std::string::npos);
  EXPECT_TRUE(tool("flac -s -t b.flac"));
  EXPECT_EQ(print_of(read_flac(mwtest::read_file(dir / "b.flac")), "Title"), "New");

  // Ogg: short and long values; every page checks, audio pages are unchanged.
  for (const char* name : {"t.ogg", "t.opus"}) {
    // 5 bytes fit on the existing header pages; 70000 bytes force the header onto more pages.
    for (std::size_t n : {5, 70000}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(n));
      const Bytes in = mwtest::read_file(dir / name);
      const std::string value(n, 'q');
      const Bytes out = ok(wr::ogg_writer::write_ogg(in, {{"Title", "Zoë"}, {"NOTE", value}}));
      const auto before = ogg_pages(in), after = ogg_pages(out);
      for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].seq, i);
      // The audio pages: all after the header pages, same data and lacing.
      std::size_t header_before = 0;
      while (header_before < before.size() && before[header_before].granule == 0) ++header_before;
      ASSERT_LT(header_before, before.size());
      const std::size_t header_after = after.size() - (before.size() - header_before);
      for (std::size_t i = header_before; i < before.size(); ++i) {
        EXPECT_EQ(after[header_after + i - header_before].data, before[i].data);
        EXPECT_EQ(after[header_after + i - header_before].granule, before[i].granule);
      }
      write_file("w.ogg", out);
      // ogginfo must report no warning or error for the rewritten stream.
      const std::string info = capture("ogginfo w.ogg");
      EXPECT_EQ(info.find("WARNING"), std::string::npos) << info;
      EXPECT_EQ(info.find("ERROR"), std::string::npos) << info;
      const std::string comments_out = std::string(name) == "t.ogg" ? capture("vorbiscomment -l w.ogg") : capture("opusinfo w.ogg");
      EXPECT_NE(comments_out.find("TITLE=Zoë"), std::string::npos) << comments_out.substr(0, 2000);
      EXPECT_TRUE(print_of(read_ogg(out), "Note") == value);
    }
  }
}

}  // namespace
