// DV, MOI, AAC ADTS, DSS, Audible and ITC: fixed-layout media headers.
#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/aac.hpp"
#include "formats/audible.hpp"
#include "formats/dss.hpp"
#include "formats/dv.hpp"
#include "formats/itc.hpp"
#include "formats/media_text.hpp"
#include "formats/moi.hpp"
#include "test_support.hpp"

using namespace metaweft;
using namespace metaweft::formats;
using namespace mwtest;

namespace {

std::vector<Tag> ok(Result<std::vector<Tag>> r) {
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().debug_string());
  return r.ok() ? std::move(*r) : std::vector<Tag>{};
}
std::string err(const Result<std::vector<Tag>>& r) { return r.ok() ? "<ok>" : r.error().text; }

// ---- DV ----

// A DIF frame: header block at 0 (DSF, APT), STYPE at 451, optional VAUX packs in block 1,
// optional audio pack at 4323.
struct DvFrame {
  Bytes b;
  // Builds an all-zero frame of `size` bytes and sets only the fields the reader needs: DSF goes
  // into the top bit of byte 3 (dsf 1 makes it 0xBF), APT into byte 4 and STYPE into byte 451.
  explicit DvFrame(unsigned dsf, unsigned stype, unsigned apt = 0, std::size_t size = 144000) : b(size, 0) {
    b[0] = 0x1F; b[1] = 0x07; b[2] = 0x00; b[3] = 0x3F | (dsf << 7);
    b[4] = apt;
    b[451] = stype;
  }
  // Marks the 80-byte block with 0x50 at its start and writes pack `n` five bytes per pack from
  // offset 3, so block 1, pack 2 lands at 80 + 3 + 10 = 93.
  void vaux(std::size_t block, std::size_t n, std::initializer_list<std::uint8_t> pack) {
    b[80 * block] = 0x50;
    std::size_t at = 80 * block + 3 + 5 * n;
    for (std::uint8_t v : pack) b[at++] = v;
  }
  // SMP sits in bits 3 and up of byte 4327 and QU in the low three bits, so smp 2 with qu 1 gives
  // 0x11.
  void audio(unsigned stype, unsigned smp, unsigned qu) {
    b[4323] = 0x50;
    b[4326] = stype;
    b[4327] = (smp << 3) | qu;
  }
};

// Below 480 bytes the reader gives no tags rather than an error; a 480-byte frame is far less than
// one 144000-byte frame, hence the duration of 0.00 s.
TEST(Dv, ProfilesSizesAndRates) {
  EXPECT_TRUE(ok(dv::read_dv(Bytes(479, 0), 479)).empty());
  DvFrame pal(1, 0, 0, 480);
  auto tags = ok(dv::read_dv(pal.b, 480));
  EXPECT_EQ(pairs(tags), (Pairs{{"ImageWidth", "720"},
                                {"ImageHeight", "576"},
                                {"Duration", "0.00 s"},
                                {"TotalBitrate", "28.8 Mbps"},
                                {"VideoFormat", "IEC 61834 - 625/50 (PAL)"},
                                {"FrameRate", "25"},
                                {"Colorimetry", "4:2:0"}}));
  // The raw value is whole bits per second (144000 bytes × 8 × 25 frames = 28800000), while the
  // print rounds to one decimal in Mbps.
  EXPECT_EQ(find(tags, "TotalBitrate")->raw_value, Value::string("28800000"));
  EXPECT_EQ(tags[0].group, (TagGroup{"DV", "DV", "Video"}));

  DvFrame ntsc(0, 0, 0, 480);
  tags = ok(dv::read_dv(ntsc.b, 480));
  // 120000 bytes × 8 × 30000/1001 frames is 28771228.77, and the raw value keeps only the whole
  // part; the print still rounds to 28.8 Mbps.
  EXPECT_EQ(find(tags, "TotalBitrate")->raw_value, Value::string("28771228"));
  EXPECT_EQ(print_of(tags, "TotalBitrate"), "28.8 Mbps");
  EXPECT_EQ(print_of(tags, "FrameRate"), "29.97");
  EXPECT_EQ(print_of(tags, "VideoFormat"), "IEC 61834, SMPTE-314M - 525/60 (NTSC)");

  // A DSF and STYPE pairing that the reader has no profile for yields no tags at all.
  EXPECT_TRUE(ok(dv::read_dv(DvFrame(0, 1, 0, 480).b, 480)).empty());  // DSF 0 with STYPE 1
  // APT 3 changes only the standard named in VideoFormat; STYPE 0x18 with DSF 0 selects the 59.94
  // rate.
  EXPECT_EQ(print_of(ok(dv::read_dv(DvFrame(1, 0, 3, 480).b, 480)), "VideoFormat"), "SMPTE-314M - 625/50 (PAL)");
  EXPECT_EQ(print_of(ok(dv::read_dv(DvFrame(0, 0x18, 0, 480).b, 480)), "FrameRate"), "59.94");
}

TEST(Dv, FrameSearchStartsAtTheBlockBoundary) {
  // 80 bytes of padding in front of a whole frame, so the frame has to be found by searching.
  Bytes b(80 + 144000, 0);
  DvFrame f(1, 0);
  // The pattern lies 5 bytes into the block at 80: the frame starts at 80.
  std::copy(f.b.begin(), f.b.end() - 5, b.begin() + 85);
  // Clears the STYPE copied at the shifted offset, so only values read relative to offset 80 can
  // give a PAL profile.
  b[85 + 451] = 0;
  b[80 + 3] = 0x80;  // DSF and STYPE are read from the frame start
  b[80 + 451] = 0;
  // The height 576 can come only from the DSF bit set at 83, which shows that the fields are read
  // from the block boundary and not from where the pattern matched.
  auto tags = ok(dv::read_dv(b, b.size()));
  EXPECT_EQ(print_of(tags, "ImageHeight"), "576");
}

TEST(Dv, DurationIsRoundedBeforeMinutesAreSplitOff) {
  const Bytes frame = DvFrame(1, 0).b;
  struct Case { std::uint64_t size; std::string raw, print; };
  // Each size is divided into 144000-byte frames at 25 per second: 36000000 gives 250 frames, 10
  // s; 324000000 gives 2250 frames, 90 s, printed as 1:30.00; 431985600 gives 2999.9 frames,
  // 119.996 s, which rounds to 2:00.00 and not 1:60.00; the last gives 3600.01 s.
  for (const Case& c : std::vector<Case>{{36000000, "10.0000000000", "10.00 s"},
                                         {324000000, "90.0000000000", "1:30.00"},
                                         {431985600, "119.9960000000", "2:00.00"},
                                         {3600ull * 3600000 + 36000, "3600.0100000000", "1:00:00.01"}}) {
    // The size passed is the claimed file size, not the buffer size, so durations of hours need
    // only one frame in memory.
    auto tags = ok(dv::read_dv(frame, c.size));
    EXPECT_EQ(find(tags, "Duration")->raw_value, Value::string(c.raw)) << c.size;
    EXPECT_EQ(print_of(tags, "Duration"), c.print) << c.size;
  }
}

TEST(Dv, DateTimeAndSourcePacks) {
  DvFrame f(1, 0);
  // Packs are written in VAUX block 1 in the order aspect, date, time, then one other pack.
  f.vaux(1, 0, {0x61, 0, 0x02, 0x10, 0});          // 16:9, interlaced
  f.vaux(1, 1, {0x62, 0, 0x31, 0x12, 0x99});       // 1999-12-31
  f.vaux(1, 2, {0x63, 0, 0x58, 0x59, 0x23});       // 23:59:58
  f.vaux(1, 3, {0x13, 0, 0, 0, 0});                // skipped: the rest of the block after the time
  auto tags = ok(dv::read_dv(f.b, f.b.size()));
  EXPECT_EQ(print_of(tags, "DateTimeOriginal"), "1999:12:31 23:59:58");
  EXPECT_EQ(print_of(tags, "VideoScanType"), "Interlaced");
  EXPECT_EQ(print_of(tags, "AspectRatio"), "16:9");
  // DateTimeOriginal comes first in the output even though its packs come after the aspect pack.
  EXPECT_EQ(names(tags).front(), "DateTimeOriginal");

  // Two-digit years: 70-99 are 19xx, 00-69 20xx.
  for (auto [bcd, year] : std::vector<std::pair<std::uint8_t, std::string>>{
           {0x05, "2005"}, {0x00, "2000"}, {0x69, "2069"}, {0x70, "1970"}, {0x89, "1989"}}) {
    DvFrame y(1, 0);
    // The date pack holds BCD day, month and year in its last three bytes, here day 01, month 02
    // and the year under test.
    y.vaux(1, 0, {0x62, 0, 0x01, 0x02, bcd});
    y.vaux(1, 1, {0x63, 0, 0x00, 0x00, 0x10});
    auto t = ok(dv::read_dv(y.b, y.b.size()));
    EXPECT_EQ(print_of(t, "DateTimeOriginal"), year + ":02:01 10:00:00") << int(bcd);
    EXPECT_EQ(print_of(t, "AspectRatio"), "<none>");  // no 0x61 pack
  }

  DvFrame bad_month(1, 0);
  // 0x1A is not a valid BCD month, so the date and time are dropped together.
  bad_month.vaux(1, 0, {0x62, 0, 0x01, 0x1A, 0x05});
  bad_month.vaux(1, 1, {0x63, 0, 0x00, 0x00, 0x10});
  EXPECT_EQ(print_of(ok(dv::read_dv(bad_month.b, bad_month.b.size())), "DateTimeOriginal"), "<none>");

  DvFrame time_first(1, 0);
  // A time pack that comes before its date pack gives no DateTimeOriginal.
  time_first.vaux(1, 0, {0x63, 0, 0x00, 0x00, 0x10});
  time_first.vaux(1, 1, {0x62, 0, 0x01, 0x02, 0x05});
  EXPECT_EQ(print_of(ok(dv::read_dv(time_first.b, time_first.b.size())), "DateTimeOriginal"), "<none>");

  DvFrame cleared(1, 0);
  cleared.vaux(1, 0, {0x62, 0, 0x01, 0x02, 0x05});
  cleared.vaux(1, 1, {0x63, 0, 0x00, 0x00, 0x10});
  // The pack in block 2 also removes VideoScanType, so later blocks reset what earlier blocks set,
  // not only the time.
  cleared.vaux(2, 0, {0x70, 0, 0, 0, 0});  // another pack in a later block clears the time
  auto c = ok(dv::read_dv(cleared.b, cleared.b.size()));
  EXPECT_EQ(print_of(c, "DateTimeOriginal"), "<none>");
  EXPECT_EQ(print_of(c, "VideoScanType"), "<none>");
}

TEST(Dv, AudioPack) {
  struct Case { unsigned stype, smp, qu; std::string rate, channels, bits; };
  // STYPE 5 gives no channel count and SMP 3 no sample rate; QU 1 gives 12 bits per sample.
  for (const Case& c : std::vector<Case>{{0, 2, 1, "32000", "4", "12"},
                                         {0, 0, 0, "48000", "2", "16"},
                                         {5, 1, 0, "44100", "<none>", "16"},
                                         {3, 3, 0, "<none>", "8", "16"}}) {
    DvFrame f(1, 0);
    f.audio(c.stype, c.smp, c.qu);
    auto tags = ok(dv::read_dv(f.b, f.b.size()));
    EXPECT_EQ(print_of(tags, "AudioSampleRate"), c.rate);
    EXPECT_EQ(print_of(tags, "AudioChannels"), c.channels);
    EXPECT_EQ(print_of(tags, "AudioBitsPerSample"), c.bits);
  }
}

// ---- MOI ----

Bytes moi(std::uint8_t aspect, std::uint8_t audio_rate, unsigned video, std::size_t size = 256) {
  // The fixed layout spans 256 bytes; the signature "V6" is at 0, the big-endian year at 6 (0x07D9
  // is 2009), then month, day, hour and minute at 8 to 11.
  Bytes b(size, 0);
  b[0] = 'V'; b[1] = '6';
  b[6] = 0x07; b[7] = 0xD9;  // 2009
  b[8] = 5; b[9] = 1; b[10] = 14; b[11] = 3;
  // 0x1C52 milliseconds is 7250, printed as the seconds 07.250 of DateTimeOriginal.
  b[12] = 0x1C; b[13] = 0x52;  // 7250 ms
  // The big-endian duration in milliseconds at offset 14: 90500 ms prints as 90.50 s.
  const std::uint32_t dur = 90500;
  const Bytes d = be32(dur);
  std::copy(d.begin(), d.end(), b.begin() + 14);
  b[0x80] = aspect;
  b[0x84] = 0x00; b[0x85] = 0xC1;
  b[0x86] = audio_rate;
  b[0xDA] = video >> 8; b[0xDB] = video & 0xFF;
  return b;
}

TEST(Moi, FieldsAndTexts) {
  // A 255-byte buffer is one byte short of the layout, and a second signature byte of '5' is
  // refused with the same text.
  EXPECT_EQ(err(moi::read_moi(moi(0, 0, 0, 255))), "not a MOI file");
  Bytes v5 = moi(0, 0, 0);
  v5[1] = '5';
  EXPECT_EQ(err(moi::read_moi(v5)), "not a MOI file");

  auto tags = ok(moi::read_moi(moi(0x54, 0, 0x5896)));
  EXPECT_EQ(pairs(tags), (Pairs{{"MOIVersion", "V6"},
                                {"DateTimeOriginal", "2009:05:01 14:03:07.250"},
                                {"Duration", "90.50 s"},
                                {"AspectRatio", "16:9 PAL"},
                                {"AudioCodec", "AC3"},
                                {"AudioBitrate", "48 kbps"},
                                {"VideoBitrate", "8.5 Mbps"}}));
  EXPECT_EQ(tags[0].group, (TagGroup{"MOI", "MOI", "Other"}));
  for (auto [aspect, text] : std::vector<std::pair<std::uint8_t, std::string>>{
           {0x40, "4:3 NTSC"}, {0x02, "Unknown"}, {0x31, "4:3"}})
    EXPECT_EQ(print_of(ok(moi::read_moi(moi(aspect, 0, 0))), "AspectRatio"), text);
  // A video value of 0 leaves out VideoBitrate, which is why only six tags remain.
  tags = ok(moi::read_moi(moi(0, 15, 0)));
  EXPECT_EQ(print_of(tags, "AudioBitrate"), "288 kbps");
  EXPECT_EQ(print_of(tags, "VideoBitrate"), "<none>");
  EXPECT_EQ(tags.size(), 6u);
}

// ---- AAC ----

TEST(Aac, HeaderTagsAndEncoderSearch) {
  const Bytes head = {0xFF, 0xF1, 0x50, 0x80, 0x02, 0x1F, 0xFC};  // LC, 44.1 kHz, 2 ch, frame 16
  // Six bytes are one short of the seven-byte ADTS header.
  EXPECT_EQ(err(aac::read_aac(Bytes(head.begin(), head.begin() + 6))), "not an AAC ADTS file");
  EXPECT_EQ(err(aac::read_aac(cat({{0xFF, 0xF9, 0x50, 0x80, 0x02, 0x1F, 0xFC}, Bytes(9, 0)}))),
            "not an AAC ADTS file");
  EXPECT_EQ(err(aac::read_aac(cat({{0xFF, 0xF1, 0xD0, 0x80, 0x02, 0x1F, 0xFC}, Bytes(9, 0)}))),
            "reserved AAC profile type");
  EXPECT_EQ(err(aac::read_aac(cat({{0xFF, 0xF1, 0x74, 0x80, 0x02, 0x1F, 0xFC}, Bytes(9, 0)}))),
            "invalid AAC sampling rate index");

  auto tags = ok(aac::read_aac(cat({head, Bytes(9, 0)})));
  EXPECT_EQ(pairs(tags), (Pairs{{"ProfileType", "Low Complexity"}, {"SampleRate", "44100"}, {"Channels", "2"}}));
  // The encoder name is taken from printable bytes inside the first frame, here 16 bytes long,
  // just filling the 7-byte header plus "Lavc" and five zeros.
  EXPECT_EQ(print_of(ok(aac::read_aac(cat({head, bytes("Lavc"), Bytes(5, 0)}))), "Encoder"), "Lavc");
  // Runs of 2, then 7 that trim to 3, then 4 printable bytes.
  Bytes payload = cat({bytes("ab"), {0}, bytes("  xyz  "), {0}, bytes("Good")});
  // The 13-bit frame length is spread over three header bytes: two bits at the bottom of byte 3,
  // eight bits in byte 4 and three at the top of byte 5; the payload is 15 bytes, so the frame is
  // 22.
  Bytes head2 = head;
  const std::size_t frame = 7 + payload.size();
  head2[3] = (head2[3] & ~3) | (frame >> 11);
  head2[4] = (frame >> 3) & 0xFF;
  head2[5] = ((frame & 7) << 5) | (head2[5] & 0x1F);
  EXPECT_EQ(print_of(ok(aac::read_aac(cat({head2, payload}))), "Encoder"), "Good");
  // A frame longer than the data: header tags only.
  EXPECT_EQ(ok(aac::read_aac(cat({head, bytes("Lavc")}))).size(), 3u);
}

// ---- DSS ----

Bytes dss(std::string_view sig, std::string_view model, std::string_view start, std::string_view dur) {
  Bytes b(68, 0);
  std::copy(sig.begin(), sig.end(), b.begin());
  std::copy(model.begin(), model.end(), b.begin() + 12);
  std::copy(start.begin(), start.end(), b.begin() + 38);
  std::copy(dur.begin(), dur.end(), b.begin() + 62);
  return b;
}

TEST(Dss, SignatureModelTimesAndDuration) {
  Bytes small = dss("\x02" "dss", "", "", "");
  // 67 bytes are one short of the 68-byte header.
  small.pop_back();
  EXPECT_EQ(err(dss::read_dss(small)), "DSS file too small");
  EXPECT_EQ(err(dss::read_dss(dss("\x04" "dss", "", "", ""))), "not a DSS/DS2 file");
  EXPECT_TRUE(ok(dss::read_dss(dss("\x03" "ds2", "", "", ""))).empty());  // all-zero model: nothing

  // The model is trimmed of spaces, and the start field is read as two-digit year, month, day,
  // hour, minute and second.
  auto tags = ok(dss::read_dss(dss("\x02" "dss", " DS-5000  ", "230415103000", "000012")));
  EXPECT_EQ(pairs(tags), (Pairs{{"Model", "DS-5000"}, {"StartTime", "2023:04:15 10:30:00"}, {"Duration", "12.00 s"}}));
  EXPECT_EQ(tags[0].group, (TagGroup{"Olympus", "Olympus", "Other"}));
  // A space or letter in the year gives no StartTime.
  for (auto start : {" 30415103000", "x30415103000"})
    EXPECT_EQ(print_of(ok(dss::read_dss(dss("\x02" "dss", "", start, ""))), "StartTime"), "<none>");
  // The duration is hours, minutes and seconds in two digits each: 000090 is 90 s, printed as
  // 0:01:30; a leading '+' in a field is accepted, and letters give no Duration.
  for (auto [dur, text] : std::vector<std::pair<std::string, std::string>>{
           {"000000", "0 s"}, {"012345", "1:23:45"}, {"000090", "0:01:30"}, {"00ab12", "<none>"}, {"+1+2+3", "1:02:03"}})
    EXPECT_EQ(print_of(ok(dss::read_dss(dss("\x02" "dss", "", "", dur))), "Duration"), text) << dur;
  // A Latin-1 start field: the cut at 10 falls inside the two-byte character, so no StartTime;
  // a character between two cuts is printed as it is.
  EXPECT_EQ(print_of(ok(dss::read_dss(dss("\x02" "dss", "", "230415103\xE9" "0", ""))), "StartTime"), "<none>");
  // A start field that cannot be read does not stop the Duration from being read.
  EXPECT_EQ(print_of(ok(dss::read_dss(dss("\x02" "dss", "", "230415103\xE9" "0", "000012"))), "Duration"), "12.00 s");
  EXPECT_EQ(print_of(ok(dss::read_dss(dss("\x02" "dss", "", "2304151030\xE9", ""))), "StartTime"),
            "2023:04:15 10:30:\xC3\xA9");
}

// ---- Audible ----

struct Aa {
  Bytes b;
  // A 16-byte header: a zero word, the magic, the TOC entry count and another zero word; `toc`
  // then appends 12-byte entries of type, offset and size.
  explicit Aa(std::uint32_t entries) : b(cat({be32(0), {0x57, 0x90, 0x75, 0x36}, be32(entries), be32(0)})) {}
  void toc(std::uint32_t type, std::uint32_t off, std::uint32_t size) {
    b = cat({b, be32(type), be32(off), be32(size)});
  }
};

Bytes dictionary(std::uint32_t q, std::initializer_list<std::pair<std::string, std::string>> records) {
  // A record count followed by records of a zero byte, key length, value length, key and value,
  // all lengths big-endian.
  Bytes out = be32(q);
  for (const auto& [k, v] : records) out = cat({out, {0}, be32(k.size()), be32(v.size()), bytes(k), bytes(v)});
  return out;
}

TEST(Audible, TocDictionaryAndCover) {
  // Zero TOC entries give no tags and no error, while 16 zero bytes fail the magic check.
  EXPECT_TRUE(ok(audible::read_audible(Aa(0).b)).empty());
  EXPECT_EQ(err(audible::read_audible(Bytes(16, 0))), "not an Audible AA file");
  EXPECT_EQ(err(audible::read_audible(Aa(257).b)), "invalid TOC count");
  Aa two(2);
  // Two entries need 16 + 24 = 40 bytes; 39 leaves the TOC cut short.
  two.b.resize(39);
  EXPECT_EQ(err(audible::read_audible(two.b)), "truncated TOC");
  Aa many(256);
  // 256 entries are the most allowed, so this TOC of all-zero entries reads with no tags.
  many.b.resize(16 + 12 * 256, 0);
  EXPECT_TRUE(ok(audible::read_audible(many.b)).empty());

  const Bytes dict = dictionary(6, {{"price", "9.95"}, {"HeaderKey", "1 2 3 4"}, {"narrator", ""},
                                    {"audio_format", "mp3"}, {"album", "A"}, {"\xC3\x9F_x", "s"}});
  // A block claiming 513 records adds nothing: no Title appears among the expected tags.
  const Bytes too_many = dictionary(513, {{"title", "T"}});
  Aa f(4);
  const std::uint32_t base = 16 + 12 * 4;
  f.toc(2, base, dict.size());
  f.toc(2, base + dict.size(), too_many.size());
  const std::uint32_t cover = base + dict.size() + too_many.size();
  f.toc(11, cover, 12);
  // This block holds a size of 4 and an offset of `cover`, which lies before the block, so no
  // second CoverArt is made.
  f.toc(11, cover + 12, 8);  // a picture that lies outside its block
  // The first cover block is 12 bytes: size 4, offset cover + 8, and then "JPEG" at that offset.
  f.b = cat({f.b, dict, too_many, be32(4), be32(cover + 8), bytes("JPEG"), be32(4), be32(cover)});
  auto tags = ok(audible::read_audible(f.b));
  // The empty narrator value is dropped; key names are split at underscores and capitalised, and
  // "album" is shown as Tagalbum.
  EXPECT_EQ(pairs(tags), (Pairs{{"Price", "9.95"},
                                {"HeaderKey", "1 2 3 4"},
                                {"AudioFormat", "mp3"},
                                {"Tagalbum", "A"},
                                {"SSX", "s"},  // full upper-case mapping: ß becomes SS
                                {"CoverArt", "(Binary data 4 bytes)"}}));
  EXPECT_EQ(tags[0].group, (TagGroup{"Audible", "Audible", "Audio"}));
  EXPECT_EQ(find(tags, "CoverArt")->raw_value, Value::binary(bytes("JPEG")));
}

TEST(Audible, HugeCoverClaimTakesNoMemory) {
  Aa f(1);
  f.toc(11, 28, 8);
  // A cover size of 0x7FFFFFFF far past the end of the data gives no tags rather than an error or
  // a large allocation.
  f.b = cat({f.b, be32(0x7FFFFFFF), be32(28)});
  EXPECT_TRUE(ok(audible::read_audible(f.b)).empty());
}

// ---- ITC ----

Bytes itc_item(std::uint32_t header_len, std::size_t image_len, std::string_view type = "PNGf") {
  // A 200-byte record: an 8-byte library ID, the same bytes reversed as the track ID at 8, the
  // location code at 16, the image type at 20, width and height of 300 at 28 and 32, and "data" at
  // 176.
  Bytes rec(200, 0);
  const Bytes lib = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  std::copy(lib.begin(), lib.end(), rec.begin());
  std::copy(lib.rbegin(), lib.rend(), rec.begin() + 8);
  std::copy_n("locl", 4, rec.begin() + 16);
  std::copy(type.begin(), type.end(), rec.begin() + 20);
  const Bytes w = be32(300);
  std::copy(w.begin(), w.end(), rec.begin() + 28);
  std::copy(w.begin(), w.end(), rec.begin() + 32);
  std::copy_n("data", 4, rec.begin() + 176);
  // 12 + 12 non-zero bytes + the zero word + the record fills the header.
  Bytes head = cat({be32(0), bytes("item"), be32(header_len), Bytes(12, 0x11), be32(0), rec});
  head.resize(header_len, 0);
  Bytes out = cat({head, Bytes(image_len, 0xAB)});
  // The block size is the item's whole length and is written back into its first four bytes.
  const Bytes size = be32(out.size());
  std::copy(size.begin(), size.end(), out.begin());
  return out;
}

Bytes itc_header(std::uint32_t size = 28) {
  // Size, "itch", eight zero bytes and "artw", which the reader prints as DataType Artwork; padded
  // to `size`.
  Bytes h = cat({be32(size), bytes("itch"), Bytes(8, 0), bytes("artw")});
  h.resize(size, 0);
  return h;
}

TEST(Itc, HeaderAndItems) {
  // A header size of 28 with only 8 bytes present gives no tags and no error.
  EXPECT_TRUE(ok(itc::read_itc(cat({be32(28), bytes("itch")}))).empty());
  // Header sizes of 65536 and of 27 are both refused as not ITC.
  EXPECT_EQ(err(itc::read_itc(cat({be32(65536), bytes("itch")}))), "not an ITC file");
  EXPECT_EQ(err(itc::read_itc(cat({be32(27), bytes("itch"), Bytes(30, 0)}))), "not an ITC file");
  EXPECT_EQ(pairs(ok(itc::read_itc(itc_header()))), (Pairs{{"DataType", "Artwork"}}));

  auto tags = ok(itc::read_itc(cat({itc_header(), itc_item(228, 5)})));
  EXPECT_EQ(pairs(tags), (Pairs{{"DataType", "Artwork"},
                                {"LibraryID", "0123456789ABCDEF"},
                                {"TrackID", "EFCDAB8967452301"},
                                {"DataLocation", "Local Music File"},
                                {"ImageType", "PNG"},
                                {"ImageWidth", "300"},
                                {"ImageHeight", "300"},
                                {"ImageData", "(Binary data 5 bytes)"}}));
  EXPECT_EQ(find(tags, "ImageData")->raw_value, Value::binary(Bytes(5, 0xAB)));
  EXPECT_EQ(tags[1].group, (TagGroup{"ITC", "ITC", "Other"}));

  // Header length equal to the block size: no ImageData; JPEG type code.
  tags = ok(itc::read_itc(cat({itc_header(), itc_item(228, 0, std::string_view("\0\0\0\x0D", 4))})));
  EXPECT_EQ(print_of(tags, "ImageType"), "JPEG");
  EXPECT_EQ(print_of(tags, "ImageData"), "<none>");
  // Header length 200 ends the walk: the later good item is not read.
  Bytes short_item = itc_item(228, 0);
  // Byte 11 is the low byte of the header length, so 228 becomes 200, shorter than the record the
  // reader expects.
  short_item[11] = 200;
  tags = ok(itc::read_itc(cat({itc_header(), short_item, itc_item(228, 5)})));
  EXPECT_EQ(names(tags), (std::vector<std::string>{"DataType"}));
}

TEST(Itc, BlockClaimingMoreThanTheFileIsNotRead) {
  Bytes item = itc_item(228, 5);
  // Setting the top byte of the block size makes it about 2 GB, larger than the buffer, so the
  // item is skipped.
  item[0] = 0x7F;  // ~2 GB block in a small file
  EXPECT_EQ(names(ok(itc::read_itc(cat({itc_header(), item})))), (std::vector<std::string>{"DataType"}));
}

TEST(MediaText, ClockDurationAndBitrate) {
  // Rounding happens before minutes are split off: 59.996 rounds to 60.00 and prints as 1:00.00,
  // while 59.994 stays in seconds.
  EXPECT_EQ(media_text::clock_duration(59.994), "59.99 s");
  EXPECT_EQ(media_text::clock_duration(59.996), "1:00.00");
  EXPECT_EQ(media_text::clock_duration(3599.996), "1:00:00.00");
  EXPECT_EQ(media_text::bitrate(128000), "128 kbps");
  // 1411200 prints with one decimal as 1.4 Mbps; values under 1000 stay in bps.
  EXPECT_EQ(media_text::bitrate(1411200), "1.4 Mbps");
  EXPECT_EQ(media_text::bitrate(999), "999 bps");
}

// ---- Real files made by ffmpeg, read through the dump tool ----

class FfmpegFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // GTEST_SKIP in SetUpTestSuite skips every test of the suite when ffmpeg cannot be found.
    if (!run("command -v ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  }
  std::filesystem::path dir = temp_dir("fixed_media");
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(FfmpegFiles, PalAndNtscDv) {
  const auto pal = dir / "pal.dv", ntsc = dir / "ntsc.dv";
  ASSERT_TRUE(run("ffmpeg -v error -y -f lavfi -i testsrc=size=720x576:rate=25 -f lavfi -i sine=sample_rate=48000 "
                  "-t 2 -c:v dvvideo -pix_fmt yuv420p -c:a pcm_s16le -ar 48000 -ac 2 "
                  "-metadata creation_time=2003-03-10T15:04:43Z -f dv '" + pal.string() + "'"));
  // The dump tool's output is looked up by group, group and tag name joined by tabs.
  Dump d = dump(pal);
  ASSERT_EQ(d.status, 0) << d.out;
  for (auto [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"DateTimeOriginal", "2003:03:10 15:04:43"}, {"ImageWidth", "720"}, {"ImageHeight", "576"},
           {"Duration", "2.00 s"}, {"TotalBitrate", "28.8 Mbps"}, {"VideoFormat", "IEC 61834 - 625/50 (PAL)"},
           {"VideoScanType", "Interlaced"}, {"FrameRate", "25"}, {"AspectRatio", "4:3"},
           {"Colorimetry", "4:2:0"}, {"AudioSampleRate", "48000"}, {"AudioChannels", "2"},
           {"AudioBitsPerSample", "16"}})
    EXPECT_EQ(d.value("DV\tDV\t" + name), value) << name;

  ASSERT_TRUE(run("ffmpeg -v error -y -f lavfi -i testsrc=size=720x480:rate=30000/1001 -f lavfi "
                  "-i sine=sample_rate=48000 -t 1 -c:v dvvideo -pix_fmt yuv411p -c:a pcm_s16le -ar 48000 -ac 2 "
                  "-metadata creation_time=1975-06-01T08:09:10Z -f dv '" + ntsc.string() + "'"));
  d = dump(ntsc);
  // The year is stored with two digits, and 75 falls in the 70 to 99 range that maps to 19xx.
  EXPECT_EQ(d.value("DV\tDV\tDateTimeOriginal"), "1975:06:01 08:09:10");  // a two-digit year 75
  EXPECT_EQ(d.value("DV\tDV\tVideoFormat"), "IEC 61834, SMPTE-314M - 525/60 (NTSC)");
  EXPECT_EQ(d.value("DV\tDV\tColorimetry"), "4:1:1");
  EXPECT_EQ(d.value("DV\tDV\tFrameRate"), "29.97");
}

TEST_F(FfmpegFiles, AdtsAac) {
  const auto aac = dir / "a.aac";
  ASSERT_TRUE(run("ffmpeg -v error -y -f lavfi -i sine=sample_rate=44100 -ac 2 -t 1 -c:a aac -f adts '" +
                  aac.string() + "'"));
  Dump d = dump(aac);
  EXPECT_EQ(d.value("AAC\tAAC\tProfileType"), "Low Complexity");
  EXPECT_EQ(d.value("AAC\tAAC\tSampleRate"), "44100");
  EXPECT_EQ(d.value("AAC\tAAC\tChannels"), "2");
  EXPECT_EQ(d.value("AAC\tAAC\tEncoder").rfind("Lavc", 0), 0u) << d.out;
}

TEST_F(FfmpegFiles, DamagedFilesOfMaskedKindsGiveTheFileGroupOnly) {
  for (const char* name : {"bad.dv", "bad.moi", "bad.itc", "bad.dss"}) {
    const auto p = dir / name;
    // 600 bytes of 'x' under each extension: the dump must still succeed and show only the File
    // group.
    std::ofstream(p, std::ios::binary) << std::string(600, 'x');
    Dump d = dump(p);
    EXPECT_EQ(d.status, 0) << name << d.out;
    EXPECT_NE(d.count("File\t"), 0u) << name;
    for (const char* group : {"DV\t", "MOI\t", "ITC\t", "Olympus\t"}) EXPECT_EQ(d.count(group), 0u) << name;
  }
}

}  // namespace
