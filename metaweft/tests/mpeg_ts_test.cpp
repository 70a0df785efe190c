// The MPEG-2 transport stream reader (packets, PAT/PMT, PCR duration, H.264 SPS sizes and
// AVCHD MDPM records) and the MPEG program/elementary stream reader, on built packets and on
// streams made by ffmpeg.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/m2ts.hpp"
#include "formats/mpeg.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace ts = metaweft::formats::m2ts;
namespace mpeg = metaweft::formats::mpeg;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::bytes;
using mwtest::cat;
using mwtest::pairs;
using mwtest::Pairs;
using mwtest::print_of;
using mwtest::run;

namespace {

// Writes bits most significant first into bytes. finish() must be called to get the bytes, because
// a partly filled byte stays in cur_ until then.
class Bits {
 public:
  // Shifts the bit into cur_ and pushes the byte once eight bits are collected. Only the lowest
  // bit of b is used.
  void bit(unsigned b) {
    cur_ = std::uint8_t((cur_ << 1) | (b & 1));
    if (++n_ == 8) {
      out_.push_back(cur_);
      n_ = 0;
      cur_ = 0;
    }
  }
  // Unsigned Exp-Golomb code: with x = v + 1 and len the index of x's top bit, it writes len zero
  // bits, then x in len + 1 bits. For v = 119: x = 120, len = 6, giving 000000 then 1111000. The
  // 64-bit x keeps v = 0xFFFFFFFF from wrapping to zero.
  void ue(std::uint32_t v) {
    const std::uint64_t x = std::uint64_t(v) + 1;
    int len = 0;
    while ((x >> len) > 1) ++len;
    for (int i = 0; i < len; ++i) bit(0);
    for (int i = len; i >= 0; --i) bit(unsigned(x >> i));
  }
  // Appends the stop bit 1, then zero bits until the byte is full, and returns every completed
  // byte.
  B finish() {
    bit(1);
    while (n_) bit(0);
    return out_;
  }

 private:
  B out_;
  // The bits collected so far for the current byte; n_ counts them, from 0 to 7.
  std::uint8_t cur_ = 0;
  int n_ = 0;
};

// 00 00 0x (x <= 3) gets its 03.
B escape(const B& in) {
  B out;
  int zeros = 0;
  for (std::uint8_t b : in) {
    if (zeros >= 2 && b <= 3) {
      out.push_back(3);
      zeros = 0;
    }
    out.push_back(b);
    zeros = b == 0 ? zeros + 1 : 0;
  }
  return out;
}

// w and h are coded minus one. The defaults of 119 and 67 give 120 × 68 macroblocks, or 1920 ×
// 1088 pixels with no crop. crop holds the left, right, top and bottom offsets in crop units.
struct Sps {
  unsigned profile = 100, chroma = 1, w = 119, h = 67, frame_mbs_only = 1;
  std::uint32_t crop[4] = {0, 0, 0, 0};
};
// Lays out an H.264 SPS: its id, and for profiles 100, 122 and 244 the chroma format (plus a plane
// flag for 4:4:4), bit depths and flags. Then come frame-number and picture-order fields, one
// reference frame, size, frame_mbs_only, direct_8x8, optional cropping and no VUI. The result is
// not escaped; nal() does that.
B sps_nal(const Sps& s) {
  Bits b;
  b.ue(0);
  if (s.profile == 100 || s.profile == 244 || s.profile == 122) {
    b.ue(s.chroma);
    if (s.chroma == 3) b.bit(0);
    b.ue(0), b.ue(0), b.bit(0), b.bit(0);
  }
  b.ue(0), b.ue(0), b.ue(0), b.ue(1), b.bit(0), b.ue(s.w), b.ue(s.h), b.bit(s.frame_mbs_only);
  if (!s.frame_mbs_only) b.bit(0);
  b.bit(1);
  const bool crop = s.crop[0] || s.crop[1] || s.crop[2] || s.crop[3];
  b.bit(crop);
  if (crop)
    for (auto c : s.crop) b.ue(c);
  b.bit(0);  // no VUI
  // A NAL header of 0x67 comes first, then the profile, a zero constraint byte and level 40, ahead
  // of the coded bits.
  return cat({{0x67, std::uint8_t(s.profile), 0, 40}, b.finish()});
}

// The 33-bit PCR base ticks at 90 kHz. Five bytes carry base bits 32 to 0, followed by six
// reserved one bits (0x7E) and a zero extension. For 40 seconds the base is 3,600,000.
B pcr_bytes(std::uint64_t seconds) {
  const std::uint64_t base = seconds * 90000;
  return {std::uint8_t(base >> 25), std::uint8_t(base >> 17), std::uint8_t(base >> 9), std::uint8_t(base >> 1),
          std::uint8_t(((base & 1) << 7) | 0x7E), 0};
}
// A 188-byte TS packet: sync byte 0x47, the start flag 0x40, a 13-bit PID and a continuity counter
// left at 0. With a PCR, the adaptation field (length 7, flag 0x10) comes before the payload. The
// rest is padded with 0xFF.
B packet(unsigned pid, bool pusi, const B& payload, std::optional<std::uint64_t> pcr = std::nullopt) {
  B p = {0x47, std::uint8_t((pusi ? 0x40 : 0) | (pid >> 8)), std::uint8_t(pid), std::uint8_t(pcr ? 0x30 : 0x10)};
  if (pcr) p = cat({p, {7, 0x10}, pcr_bytes(*pcr)});
  p.insert(p.end(), payload.begin(), payload.end());
  p.resize(188, 0xFF);
  return p;
}
// A section behind a zero pointer field: table id, then 0xB0 with a 12-bit length that covers the
// body plus four trailing bytes, which are left as zeros.
B section(std::uint8_t table, const B& body) {
  const std::size_t len = body.size() + 4;
  return cat({{0, table, std::uint8_t(0xB0 | (len >> 8)), std::uint8_t(len)}, body, B(4, 0)});
}
B pat(std::initializer_list<std::pair<unsigned, unsigned>> programs) {
  // Stream id 1, a 0xC1 version byte, then section numbers 0 and 0. Each program adds its number
  // and a 13-bit PID with the reserved bits 0xE0 set.
  B body = {0, 1, 0xC1, 0, 0};
  for (auto [prog, pid] : programs) body = cat({body, {std::uint8_t(prog >> 8), std::uint8_t(prog), std::uint8_t(0xE0 | (pid >> 8)), std::uint8_t(pid)}});
  return packet(0, true, section(0, body));
}
struct Stream {
  std::uint8_t type;
  unsigned pid;
  B descriptors;
};
B pmt(unsigned pid, std::initializer_list<Stream> streams) {
  // Same header as the PAT, then a PCR PID of 0x100 and an empty program info loop. Each stream
  // adds its type, PID, an info length (only the low 8 bits are used) and its descriptors.
  B body = {0, 1, 0xC1, 0, 0, 0xE1, 0x00, 0xF0, 0};
  for (const Stream& s : streams)
    body = cat({body, {s.type, std::uint8_t(0xE0 | (s.pid >> 8)), std::uint8_t(s.pid), 0xF0, std::uint8_t(s.descriptors.size())}, s.descriptors});
  return packet(pid, true, section(2, body));
}
// A PES header with stream id 0xE0, length 0, flags 0x80 and 0x00 (so no timestamps) and a header
// length of 0, followed directly by the elementary stream.
B pes(const B& es) { return cat({{0, 0, 1, 0xE0, 0, 0, 0x80, 0x00, 0}, es}); }
// Four-byte start code, then the escaped NAL, so sps_nal output that contains 00 00 runs still
// parses.
B nal(const B& n) { return cat({{0, 0, 0, 1}, escape(n)}); }

// SEI NAL with payload type 5. The payload is the 16 uuid bytes, the text "MDPM" and the record,
// and its size must fit in one byte. The trailing 0x80 is the stop bit.
B mdpm_sei(const B& record) {
  const B uuid = {0x17, 0xEE, 0x8C, 0x60, 0xF8, 0x4D, 0x11, 0xD9, 0x8C, 0xD6, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66};
  const B body = cat({uuid, bytes("MDPM"), record});
  return cat({{0x06, 0x05, std::uint8_t(body.size())}, body, {0x80}});
}
// A five-entry MDPM record in which only the day byte and the last make byte vary. The expected
// strings below show the day byte coming back as the day of DateTimeOriginal.
B record(std::uint8_t day, std::uint8_t make_lo) {
  return {5,    0x18, 0x52, 0x20, 0x24, 0x05, 0x19, day,  0x13, 0x45, 0x10, 0x70, 0x0C,
          0x02, 0x00, 0x00, 0x7F, 0x00, 0x00, 0xA9, 0x03, 0xE0, 0x01, make_lo, 0, 0};
}

// Sets the read budget to the input size before every read, as each reader call here does. A
// failed read is reported through EXPECT and yields an empty list so the test goes on.
std::vector<Tag> read_ts(const B& d, bool ee = false) {
  mw::read_budget::start(d.size());
  auto r = ts::read_m2ts(d, ee);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}
B concat(const std::vector<B>& packets) {
  B out;
  for (const B& p : packets) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// Packets on PID 0x1FFF whose bodies are all 0xFF. They fill the space between the PCR packets
// placed by the duration tests.
B null_packets(std::size_t n) {
  B out;
  for (std::size_t i = 0; i < n; ++i) {
    B p = packet(0x1FFF, false, {});
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

}  // namespace

// 575 bytes fit three whole 188-byte packets (564) but not three 192-byte units (576). At 563
// bytes the third packet is one byte short and the file is refused.
TEST(M2ts, PacketSizes) {
  B d(575, 0);
  d[0] = d[188] = d[376] = 0x47;
  mw::read_budget::start(d.size());
  EXPECT_TRUE(ts::read_m2ts(d, false).ok());
  d.resize(563);
  EXPECT_EQ(ts::read_m2ts(d, false).error().text, "not an MPEG-2 TS file");
  EXPECT_EQ(ts::read_m2ts({}, false).error().text, "empty file");
  // 192-byte units win when both layouts fit: the PCR is read at offset 4 + 192 k.
  B units;
  // Each unit is 4 zero bytes plus a packet carrying a PCR of 40·k seconds, so the first and last
  // PCR are 80 s apart, shown as 1:20.
  for (int k = 0; k < 3; ++k) units = cat({units, B(4, 0), packet(0x100, false, {}, std::uint64_t(k) * 40)});
  units[0] = units[188] = units[376] = 0x47;
  EXPECT_EQ(print_of(read_ts(units), "Duration"), "1:20");
}

TEST(M2ts, PacketBudgetAndDuration) {
  // Fills n null packets and overwrites packet k with a PCR packet on PID 0x100 at s seconds.
  const auto with_pcrs = [](std::size_t n, std::initializer_list<std::pair<std::size_t, std::uint64_t>> pcrs) {
    B d = null_packets(n);
    for (auto [k, s] : pcrs) {
      const B p = packet(0x100, false, {}, s);
      std::copy(p.begin(), p.end(), d.begin() + k * 188);
    }
    return d;
  };
  // 3000 packets: 0..1999, then 2500..2999 for the last PCR.
  const B three = with_pcrs(3000, {{0, 0}, {1999, 10}, {2000, 50}, {2499, 100}});
  // The PCRs at 2000 and 2499 fall outside both scanned ranges, so the last PCR read is 10 s at
  // packet 1999.
  EXPECT_EQ(print_of(read_ts(three), "Duration"), "0:10");
  // Packet 2500 lies in the tail range, so its 75 s becomes the end, shown as 1:15.
  EXPECT_EQ(print_of(read_ts(with_pcrs(3000, {{0, 0}, {1999, 10}, {2500, 75}})), "Duration"), "1:15");
  // With the extract-embedded flag the reader scans every packet and reaches 100 s at packet 2499,
  // shown as 1:40.
  EXPECT_EQ(print_of(read_ts(three, true), "Duration"), "1:40");
  // 2300 packets: the rescan covers 2000..2299.
  EXPECT_EQ(print_of(read_ts(with_pcrs(2300, {{0, 0}, {2000, 75}})), "Duration"), "1:15");
  struct Case {
    std::initializer_list<std::pair<std::size_t, std::uint64_t>> pcrs;
    std::string want;
  };
  // With three packets, a single PCR or a later PCR lower than the first gives 0 s, and 0 to 3725
  // s gives 1:02:05. No PCR at all gives no Duration value.
  for (const Case& c : {Case{{{1, 5}}, "0 s"}, Case{{{0, 10}, {2, 5}}, "0 s"}, Case{{{0, 0}, {2, 3725}}, "1:02:05"},
                        Case{{}, "<none>"}})
    EXPECT_EQ(print_of(read_ts(with_pcrs(3, c.pcrs)), "Duration"), c.want);
}

TEST(M2ts, ProgramTablesAndAudio) {
  // An AC-3 descriptor (tag 0x81, three bytes) placed on the PID-0x102 stream. The expected tags
  // list what the reader takes from it and from the audio packet.
  const B ac3_desc = {0x81, 3, 0x00, std::uint8_t(12 << 2 | 2), std::uint8_t(7 << 1)};
  // A private-stream-1 PES (id 0xBD) whose payload starts with the AC-3 sync bytes 0B 77.
  const B ac3 = packet(0x102, true, cat({{0, 0, 1, 0xBD, 0, 0, 0x80, 0x80, 0}, {0x0B, 0x77, 0, 0, 0x40}}));
  // A PAT entry of program 0 does not count; the next PAT is read.
  const B file = concat({pat({{0, 0x10}}), pat({{1, 0x100}}),
                         pmt(0x100, {{0x1B, 0x101, {}}, {0x81, 0x102, ac3_desc}, {0x02, 0x103, {}}}), ac3});
  // Only the H.264 stream gives VideoStreamType; the type-0x02 stream on PID 0x103 adds no tag.
  EXPECT_EQ(pairs(read_ts(file)), (Pairs{{"VideoStreamType", "H.264 (AVC) Video"}, {"AudioStreamType", "A52/AC-3 Audio"},
                                         {"AudioBitrate", "256 kbps"}, {"SurroundMode", "Dolby surround"},
                                         {"AudioChannels", "3/2"}, {"AudioSampleRate", "44100"}}));
  // MPEG-1 audio listed first: no AC-3 descriptor, no AC-3 rate.
  const B mp1 = concat({pat({{1, 0x100}}), pmt(0x100, {{0x03, 0x104, {}}, {0x81, 0x102, ac3_desc}}), ac3, B(188 * 1, 0)});
  EXPECT_EQ(pairs(read_ts(mp1)), (Pairs{{"AudioStreamType", "MPEG1Audio"}}));
}

// Changed: crop units follow the chroma format, so 4:2:2, 4:4:4 and 4:0:0 streams read 1080.
TEST(M2ts, SpsSizesAndCropUnits) {
  struct Case {
    const char* what;
    Sps sps;
    std::uint32_t width, height;
  };
  // For example, 4:2:0 frame: 68 × 16 = 1088 rows, crop unit 2, bottom 4 gives 1080. 4:2:0 field:
  // 34 map units × 2 × 16 = 1088, crop unit 4, bottom 2. 4:2:2 field: x unit 2 and y unit 2, so
  // left 1 and right 1 give 1916. 4:0:0 field: y unit 2, top 1 and bottom 3 give 8 rows.
  const Case cases[] = {
      {"4:2:0 frame", {100, 1, 119, 67, 1, {0, 0, 0, 4}}, 1920, 1080},
      {"4:2:0 field", {100, 1, 119, 33, 0, {0, 0, 0, 2}}, 1920, 1080},
      {"4:2:0 crop right 8", {100, 1, 119, 67, 1, {0, 8, 0, 4}}, 1904, 1080},
      {"baseline", {66, 1, 119, 67, 1, {0, 0, 0, 4}}, 1920, 1080},
      {"4:2:2 frame", {122, 2, 119, 67, 1, {0, 0, 0, 8}}, 1920, 1080},
      {"4:2:2 field", {122, 2, 119, 33, 0, {1, 1, 0, 4}}, 1916, 1080},
      {"4:4:4 frame", {244, 3, 119, 67, 1, {0, 0, 0, 8}}, 1920, 1080},
      {"4:4:4 field", {244, 3, 119, 33, 0, {2, 0, 0, 4}}, 1918, 1080},
      {"4:0:0 frame", {100, 0, 119, 67, 1, {0, 0, 0, 8}}, 1920, 1080},
      {"4:0:0 field", {100, 0, 119, 33, 0, {0, 0, 1, 3}}, 1920, 1080},
  };
  for (const Case& c : cases) {
    auto s = ts::parse_sps(sps_nal(c.sps));
    ASSERT_TRUE(s) << c.what;
    EXPECT_EQ(s->width, c.width) << c.what;
    EXPECT_EQ(s->height, c.height) << c.what;
  }
  Sps narrow;
  // Eight macroblocks give 128 pixels, which parse_sps rejects.
  narrow.w = 7;  // 128 wide
  EXPECT_FALSE(ts::parse_sps(sps_nal(narrow)));
  // Changed: sums in 64 bits, so huge Exp-Golomb values do not wrap into range.
  Sps huge;
  // Coding 0xFFFFFFFE needs x = 0xFFFFFFFF, so Bits writes 31 zeros and 32 value bits. The width
  // this gives must be rejected rather than accepted.
  huge.w = 0xFFFFFFFE;
  EXPECT_FALSE(ts::parse_sps(sps_nal(huge)));
  // Only the four header bytes with no coded fields, so parsing runs out of data and fails.
  EXPECT_FALSE(ts::parse_sps(B{0x67, 100, 0, 40}));

  // Through packets: the rejected SPS is passed over and a later one in the payload is taken.
  const B video = packet(0x101, true, pes(cat({nal(sps_nal(narrow)), nal(sps_nal(Sps{}))})));
  const auto tags = read_ts(concat({pat({{1, 0x100}}), pmt(0x100, {{0x1B, 0x101, {}}}), video}));
  EXPECT_EQ(print_of(tags, "ImageWidth"), "1920");
  // The default Sps has no crop, so the height is 68 × 16 = 1088.
  EXPECT_EQ(print_of(tags, "ImageHeight"), "1088");
}

TEST(M2ts, MdpmRecords) {
  struct Case {
    const char* what;
    B data;
    Pairs want;
  };
  // Gathers the record's set fields in a fixed order under short names; unset fields and a missing
  // record give no pairs.
  const auto fields = [](const std::optional<ts::MdpmRecord>& r) {
    Pairs out;
    if (!r) return out;
    const std::pair<const char*, const std::optional<std::string>*> all[] = {
        {"date", &r->date_time_original}, {"aperture", &r->aperture_setting}, {"gain", &r->gain},
        {"stab", &r->image_stabilization}, {"exposure", &r->exposure_time}, {"shutter", &r->shutter_speed},
        {"make", &r->make}, {"mode", &r->recording_mode}};
    for (auto [n, v] : all)
      if (*v) out.emplace_back(n, **v);
    return out;
  };
  // A two-entry record: id 0x70 with four bytes, then id 0x7F whose last two bytes hold v, low
  // byte first. The expected strings put 28125 at one second and 937 at 1/30.
  const auto exposure = [](unsigned v) {
    return B{2, 0x70, 0xFF, 0x0F, 0, 0, 0x7F, 0, 0, std::uint8_t(v), std::uint8_t(v >> 8)};
  };
  const Case cases[] = {
      {"date with DST", {2, 0x18, 0x52, 0x20, 0x24, 0x05, 0x19, 0x17, 0x13, 0x45, 0x10},
       {{"date", "2024:05:17 13:45:10+09:00 DST"}}},
      {"west, half hour", {2, 0x18, 0x2B, 0x19, 0x99, 0x12, 0x19, 0x31, 0x23, 0x59, 0x59},
       {{"date", "1999:12:31 23:59:59-05:30"}}},
      {"0x18 then 0x70: no date", {2, 0x18, 0x52, 0x20, 0x24, 0x05, 0x70, 0xFE, 0x05, 0, 0},
       {{"aperture", "Closed"}, {"gain", "12 dB"}}},
      {"ids must increase", {2, 0x70, 0x0C, 0x00, 0, 0, 0x18, 0x52, 0x20, 0x24, 0x05, 0x19, 1, 2, 3, 4},
       {{"aperture", "2.8"}, {"gain", "-3 dB"}}},
      {"0x7F alone", {1, 0x7F, 0, 0, 0xA9, 0x03}, {}},
      {"1/30", exposure(937), {{"aperture", "Auto"}, {"gain", "Out of range"}, {"exposure", "1/30"}, {"shutter", "1/30"}}},
      {"1", exposure(28125), {{"aperture", "Auto"}, {"gain", "Out of range"}, {"exposure", "1"}, {"shutter", "1"}}},
      {"1.1", exposure(30937), {{"aperture", "Auto"}, {"gain", "Out of range"}, {"exposure", "1.1"}, {"shutter", "1.1"}}},
      {"0", exposure(0), {{"aperture", "Auto"}, {"gain", "Out of range"}, {"exposure", "0"}, {"shutter", "0"}}},
      {"no value", exposure(0x7FFF), {{"aperture", "Auto"}, {"gain", "Out of range"}}},
      {"stabiliser, make, mode", {3, 0x71, 0, 0x12, 0, 0, 0xE0, 0x11, 0x04, 0, 0, 0xE1, 6, 0, 0, 0},
       {{"stab", "On (0x12)"}, {"make", "JVC"}, {"mode", "FXP"}}},
      {"count 0", {0, 0xE0, 0x01, 0x08, 0, 0}, {}},
  };
  // m2ts_parse_mdpm parses the record bytes alone, without the SEI or uuid around them.
  for (const Case& c : cases) EXPECT_EQ(fields(ts::m2ts_parse_mdpm(c.data)), c.want) << c.what;

  // In a stream: the record's tags after the stream's, the Warning last; with extract-embedded
  // one DateTimeOriginal/Make pair per further record instead.
  const auto video = [&](std::uint8_t day, std::uint8_t make) {
    return packet(0x101, true, pes(cat({nal(sps_nal(Sps{})), nal(mdpm_sei(record(day, make)))})));
  };
  // Three records with days 0x17, 0x18 and 0x19 and make bytes 0x08, 0x03 and 0x08.
  const B file = concat({pat({{1, 0x100}}), pmt(0x100, {{0x1B, 0x101, {}}}), video(0x17, 0x08), video(0x18, 0x03),
                         video(0x19, 0x08)});
  const auto names = [](const std::vector<Tag>& t) {
    std::vector<std::string> out;
    for (const Tag& x : t) out.push_back(x.group.family0 + ":" + x.name);
    return out;
  };
  // Without extract-embedded only the first record's tags appear, after the stream's size tags.
  // M2TS:Warning comes last.
  EXPECT_EQ(names(read_ts(file)),
            (std::vector<std::string>{"M2TS:VideoStreamType", "M2TS:ImageWidth", "M2TS:ImageHeight", "H264:Make",
                                      "H264:DateTimeOriginal", "H264:ApertureSetting", "H264:Gain",
                                      "H264:ExposureTime", "H264:ShutterSpeed", "M2TS:Warning"}));
  // With extract-embedded the second and third records each add a date/make pair at the end, and
  // no Warning is given.
  const auto ee = read_ts(file, true);
  EXPECT_EQ(pairs(ee, ee.size() - 4), (Pairs{{"DateTimeOriginal", "2024:05:18 13:45:10+09:00 DST"}, {"Make", "Panasonic"},
                                             {"DateTimeOriginal", "2024:05:19 13:45:10+09:00 DST"}, {"Make", "Sony"}}));
  EXPECT_EQ(print_of(ee, "Warning"), "<none>");
}

TEST(MpegReader, HeadersAndBitrates) {
  struct Rate {
    std::uint32_t bps;
    std::string want;
  };
  // Values below 1000 stay in bps. Above that the value is scaled, and fractions show three
  // decimals (1.500 kbps), while 1999950 shows as 2 Mbps.
  for (const Rate& r : {Rate{999, "999 bps"}, Rate{1000, "1 kbps"}, Rate{1500, "1.500 kbps"}, Rate{1999950, "2 Mbps"},
                        Rate{128000, "128 kbps"}})
    EXPECT_EQ(mpeg::format_bitrate(r.bps), r.want);

  // A sequence header: start code 00 00 01 B3, 12-bit width and height, aspect and frame-rate
  // codes as two nibbles, then an 18-bit bitrate followed by the marker bit 0x20. For example,
  // 2500 in units of 400 bps is 1 Mbps, and 0x3FFFF is shown as Variable.
  const auto seq = [](unsigned w, unsigned h, unsigned aspect, unsigned rate, std::uint32_t br) {
    return B{0, 0, 1, 0xB3, std::uint8_t(w >> 4), std::uint8_t((w & 15) << 4 | h >> 8), std::uint8_t(h),
             std::uint8_t(aspect << 4 | rate), std::uint8_t(br >> 10), std::uint8_t(br >> 2),
             std::uint8_t((br & 3) << 6 | 0x20), 0};
  };
  const auto read = [](const B& d) {
    mw::read_budget::start(d.size());
    return mpeg::read_mpeg(d);
  };
  EXPECT_EQ(pairs(*read(seq(720, 576, 3, 3, 0x3FFFF))),
            (Pairs{{"ImageWidth", "720"}, {"ImageHeight", "576"}, {"AspectRatio", "16:9, 625 line, PAL"},
                   {"FrameRate", "25 fps"}, {"VideoBitrate", "Variable"}}));
  for (const Rate& r : {Rate{2500, "1 Mbps"}, Rate{20000, "8 Mbps"}, Rate{3750, "1.500 Mbps"}})
    EXPECT_EQ(print_of(*read(seq(352, 288, 1, 1, r.bps)), "VideoBitrate"), r.want);
  EXPECT_EQ(print_of(*read(seq(352, 288, 1, 1, 2500)), "FrameRate"), "23.976 fps");
  // Invalid aspect or rate codes: a later valid header is taken.
  for (auto [aspect, rate] : {std::pair{0u, 3u}, {15u, 3u}, {3u, 0u}, {3u, 9u}, {3u, 15u}}) {
    EXPECT_EQ(read(seq(720, 576, aspect, rate, 1)).error().text, "no MPEG video or audio headers found");
    EXPECT_EQ(print_of(*read(cat({seq(720, 576, aspect, rate, 1), seq(640, 480, 8, 5, 1)})), "ImageWidth"), "640");
  }
  // A pack, then an audio PES and no video: audio tags only.
  const B pack = {0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 1, 0x89, 0xC3, 0xF8};
  // An audio PES (id 0xC0) carrying the frame header FF FB 90 64. All of the audio tags come from
  // its fields.
  EXPECT_EQ(pairs(*read(cat({pack, {0, 0, 1, 0xC0, 0, 10, 0x80, 0x80, 0}, {0xFF, 0xFB, 0x90, 0x64}}))),
            (Pairs{{"MPEGAudioVersion", "1"}, {"AudioLayer", "3"}, {"AudioBitrate", "128 kbps"}, {"SampleRate", "44100"},
                   {"ChannelMode", "Joint Stereo"}, {"CopyrightFlag", "False"}, {"OriginalMedia", "True"},
                   {"Emphasis", "None"}}));
  // Rejected audio headers (emphasis 2, bitrate 15, rate 3) are passed over.
  EXPECT_EQ(print_of(*mpeg::find_mpeg_audio(B{0xFF, 0xFB, 0x90, 0x66, 0xFF, 0xFB, 0xF0, 0x64, 0xFF, 0xFB, 0x9C, 0x64,
                                              0xFF, 0xFD, 0x90, 0x64}),
                     "AudioLayer"),
            "2");
  // An extension start code alone is not enough to detect MPEG.
  EXPECT_EQ(read(B{0, 0, 1, 0xB5, 1, 2, 3, 4}).error().text, "not an MPEG file");
  // The pack marks the file as MPEG, but 300000 zero bytes hold no header, so the error differs
  // from the one for unrecognised data.
  EXPECT_EQ(read(cat({pack, B(300000, 0)})).error().text, "no MPEG video or audio headers found");
}

// Needs ffmpeg with lavfi, libx264 and ac3. Any failing command fails the test before anything is
// read.
TEST(MpegRealFiles, FfmpegStreams) {
  const fs::path dir = mwtest::temp_dir("mpeg_ts");
  const std::string q = "cd '" + dir.string() + "' && ffmpeg -v error -y ";
  const std::string hd = "-f lavfi -i testsrc=size=1920x1080:rate=25:duration=2 -f lavfi -i sine=duration=2:sample_rate=48000 "
                         "-ac 2 -c:v libx264 -preset ultrafast -c:a ac3 ";
  const std::string sd = "-f lavfi -i testsrc=size=720x576:rate=25:duration=2 -f lavfi -i sine=duration=2:sample_rate=48000 ";
  if (!run(q + hd + "-mpegts_m2ts_mode 1 a.m2ts") || !run(q + hd + "a.ts") || !run(q + hd + "-pix_fmt yuv444p p444.ts") ||
      !run(q + hd + "-pix_fmt yuv422p p422.ts") || !run(q + hd + "-x264-params interlaced=1 il.ts") ||
      !run(q + sd + "-b:v 2M -minrate 2M -maxrate 2M -bufsize 1M -f vob v.vob") || !run(q + sd + "-b:v 2M -minrate 2M -maxrate 2M -bufsize 1M -f mpeg m1.mpg") ||
      !run(q + "-f lavfi -i testsrc=size=720x576:rate=25:duration=2 -b:v 2M -minrate 2M -maxrate 2M -bufsize 1M -f mpeg2video es.m2v"))
    FAIL() << "ffmpeg failed";
  for (const char* name : {"a.m2ts", "a.ts", "p444.ts", "p422.ts", "il.ts"}) {
    // Values are looked up by group, group and tag name joined with tabs, as the dump helper lays
    // them out.
    const auto d = mwtest::dump(dir / name);
    for (const auto& [k, v] : Pairs{{"VideoStreamType", "H.264 (AVC) Video"}, {"AudioStreamType", "A52/AC-3 Audio"},
                                     {"ImageWidth", "1920"}, {"ImageHeight", "1080"}, {"AudioSampleRate", "48000"},
                                     {"Duration", "0:01"}})
      EXPECT_EQ(d.value("M2TS\tM2TS\t" + k), v) << name << " " << k;
  }
  for (const char* name : {"v.vob", "m1.mpg", "es.m2v"}) {
    const auto d = mwtest::dump(dir / name);
    for (const auto& [k, v] : Pairs{{"ImageWidth", "720"}, {"ImageHeight", "576"}, {"AspectRatio", "1:1"},
                                     {"FrameRate", "25 fps"}, {"VideoBitrate", "2 Mbps"}})
      EXPECT_EQ(d.value("MPEG\tMPEG\t" + k), v) << name << " " << k;
    // es.m2v is made from video input only, so only the two multiplexed files are checked for MPEG
    // audio tags.
    if (std::string(name) != "es.m2v")
      for (const auto& [k, v] : Pairs{{"MPEGAudioVersion", "1"}, {"AudioLayer", "2"}, {"SampleRate", "48000"}})
        EXPECT_EQ(d.value("MPEG\tMPEG\t" + k), v) << name << " " << k;
  }
  // Damaged bytes after the headers: the masked extension step still reads it.
  B mpg = mwtest::read_file(dir / "m1.mpg");
  // Every seventh byte from 4096 on becomes 0xA5. The test only asks that extraction still returns
  // successfully.
  for (std::size_t i = 4096; i < mpg.size(); i += 7) mpg[i] = 0xA5;
  mpg[3] = 0xB5;  // no longer a signature the detector knows
  mw::Metaweft h;
  auto tags = h.extract_info_from_bytes(mpg, (dir / "broken.mpg").string());
  ASSERT_TRUE(tags.ok());
  fs::remove_all(dir);
}

// A real libx264 stream with MDPM SEI messages in its first three access units, muxed by ffmpeg.
TEST(MpegRealFiles, MdpmInsertedIntoX264) {
  const fs::path dir = mwtest::temp_dir("mdpm");
  const std::string q = "cd '" + dir.string() + "' && ffmpeg -v error -y ";
  // -g 1 makes every picture an IDR, so the first three type-5 slices belong to the first
  // pictures.
  ASSERT_TRUE(run(q + "-f lavfi -i testsrc=size=640x480:rate=25:duration=1 -c:v libx264 -preset ultrafast -g 1 -f h264 raw.h264"));
  const B raw = mwtest::read_file(dir / "raw.h264");
  B out;
  int inserted = 0;
  const std::uint8_t makes[] = {0x08, 0x03, 0x08};
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // In front of each IDR slice of the first three pictures.
    if (inserted < 3 && i + 4 < raw.size() && raw[i] == 0 && raw[i + 1] == 0 && raw[i + 2] == 1 && (raw[i + 3] & 0x1F) == 5) {
      const B sei = nal(mdpm_sei(record(std::uint8_t(0x17 + inserted), makes[inserted])));
      out.insert(out.end(), sei.begin(), sei.end());
      // This zero and the 00 00 01 at i give the slice a four-byte start code after the inserted
      // SEI.
      out.push_back(0);
      ++inserted;
    }
    out.push_back(raw[i]);
  }
  ASSERT_EQ(inserted, 3);
  std::ofstream(dir / "sei.h264", std::ios::binary).write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  // Stream copy into a transport stream keeps the SEI NALs byte for byte.
  ASSERT_TRUE(run(q + "-r 25 -f h264 -i sei.h264 -c copy -f mpegts mdpm.ts"));
  const auto d = mwtest::dump(dir / "mdpm.ts");
  // Without extract-embedded only the first record is read: day 0x17, an exposure of 1/30 and make
  // byte 0x08.
  EXPECT_EQ(d.value("H264\tH264\tDateTimeOriginal"), "2024:05:17 13:45:10+09:00 DST");
  EXPECT_EQ(d.value("H264\tH264\tExposureTime"), "1/30");
  EXPECT_EQ(d.value("H264\tH264\tMake"), "Sony");
  EXPECT_EQ(d.out.substr(d.out.find("M2TS\tM2TS\tWarning")).find("H264"), std::string::npos);  // Warning last of the reader
  mw::Metaweft h;
  // Both flags are needed to see every record: embedded extraction reaches the later records and
  // keeping duplicates stops them from replacing one another.
  h.extract_embedded = true;
  h.keep_duplicates = true;
  auto tags = h.extract_info_from_bytes(mwtest::read_file(dir / "mdpm.ts"), (dir / "mdpm.ts").string());
  ASSERT_TRUE(tags.ok());
  std::vector<std::string> dates;
  for (const Tag& t : *tags)
    if (t.name == "DateTimeOriginal" || t.name == "Make") dates.push_back(t.print_value);
  // The first record gives Make before DateTimeOriginal, matching the tag order shown at 531. Each
  // further record gives its date, then its make.
  EXPECT_EQ(dates, (std::vector<std::string>{"Sony", "2024:05:17 13:45:10+09:00 DST", "2024:05:18 13:45:10+09:00 DST",
                                             "Panasonic", "2024:05:19 13:45:10+09:00 DST", "Sony"}));
  fs::remove_all(dir);
}
