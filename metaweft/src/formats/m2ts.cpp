/*
 * Reads an MPEG-2 transport stream, in plain 188-byte packets or in 192-byte units whose packet
 * follows a 4-byte prefix, and turns it into M2TS and H264 tags. read_m2ts picks the layout and
 * feeds packets in order to one Reader, whose state controls what each packet is used for. The PAT
 * on PID 0 names the program-map PIDs. Their sections are buffered until they parse into a
 * StreamInfo. Only after that are the H.264 and AC-3 PIDs examined for picture size, camera MDPM
 * records in SEI messages and sample rate. PCRs seen along the way give the duration, and
 * Reader::tags turns the gathered state into tags.
 */
#include "formats/m2ts.hpp"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"

namespace metaweft::formats::m2ts {
namespace {

constexpr std::size_t kPacket = 188;
// A program-map section is parsed over at most 4,094 bytes; one more payload is never needed.
constexpr std::size_t kMaxSection = 4096 + 184;

Tag mk(const char* group, const char* name, const char* description, Value v) {
  return misc::mktag(group, name, description, std::move(v));
}

// Two lowercase hex digits of the low byte, so the byte 0x24 prints as "24"; the MDPM date is
// assembled from these pairs.
std::string hex2(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02x", v & 0xFF);
  return b;
}

// 00 00 03 becomes 00 00.
Bytes unescape(ByteSpan d) {
  // A byte pair of zeros followed by 03 drops the 03; the walk skips all three bytes, so 00 00 03
  // 00 00 03 01 becomes 00 00 00 00 01, and fewer than three trailing bytes are copied as they
  // are.
  Bytes out;
  for (std::size_t i = 0; i < d.size();) {
    if (i + 2 < d.size() && d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 3) {
      out.push_back(0);
      out.push_back(0);
      i += 3;
    } else {
      out.push_back(d[i++]);
    }
  }
  return out;
}

// Where a PES payload's elementary data starts: after the PES header when there is one.
std::size_t pes_data_start(ByteSpan p) {
  // A result of 0 means the whole payload is treated as data; that happens when there is no 00 00
  // 01 start, fewer than 9 bytes, or a header longer than the payload.
  if (p.size() < 9 || p[0] != 0 || p[1] != 0 || p[2] != 1) return 0;
  switch (p[3]) {
    // These stream ids are given only the 6-byte basic header: start code, id and packet length.
    case 0xBC: case 0xBE: case 0xBF: case 0xF0: case 0xF1: case 0xF2: case 0xF8: case 0xFF: return 6;
    default: {
      // Byte 8 holds the length of the optional header after the fixed 9 bytes, so p[8] = 5 puts
      // the data at offset 14.
      const std::size_t n = 9 + std::size_t(p[8]);
      return n > p.size() ? 0 : n;
    }
  }
}

// h264_pid is set only for stream type 0x1B, while audio_pid is set for the first audio stream of
// any type; the AC-3 fields are filled only when that stream is type 0x81 and has a matching
// descriptor.
struct StreamInfo {
  std::optional<std::string> video, audio;
  std::optional<std::uint16_t> h264_pid, audio_pid;
  bool audio_is_ac3 = false;
  std::optional<std::uint8_t> ac3_bitrate, ac3_surround, ac3_channels;
};

// b starts at the table id, which must be 2; the result is used by read_pmt to decide whether
// buffering is finished.
std::optional<StreamInfo> parse_pmt(ByteSpan b) {
  if (b.size() < 12 || b[0] != 2) return std::nullopt;
  const std::size_t section_length = ((b[1] & 0x0F) << 8) | b[2];
  // Entries end where the 4-byte CRC begins: 3 header bytes plus section_length, less 4, so
  // section_length 23 gives e = 22; a length of zero gives e = 0 and rejection.
  const std::size_t e = section_length == 0 ? 0 : std::min(b.size(), section_length - 1);
  // Entries start after the 12 fixed bytes and the program-level descriptors, whose length is the
  // low 12 bits of bytes 10 and 11.
  std::size_t p = 12 + (((b[10] & 0x0F) << 8) | b[11]);
  if (p >= e || p + 5 > e) return std::nullopt;
  StreamInfo info;
  // Every entry moves the walk on by at least 5 bytes or to its end.
  while (p + 5 <= e) {
    const std::uint8_t type = b[p];
    const std::uint16_t pid = std::uint16_t(((b[p + 1] & 0x1F) << 8) | b[p + 2]);
    // Each entry is 5 bytes plus its descriptor loop; clipping to e keeps an oversized length
    // inside the section.
    const std::size_t entry_end = std::min(e, p + 5 + (((b[p + 3] & 0x0F) << 8) | b[p + 4]));
    const char* video = nullptr;
    const char* audio = nullptr;
    switch (type) {
      case 0x01: video = "MPEG1Video"; break;
      case 0x02: video = "MPEG2Video"; break;
      case 0x03: audio = "MPEG1Audio"; break;
      case 0x04: audio = "MPEG2Audio"; break;
      case 0x0F: audio = "ADTS AAC"; break;
      case 0x10: video = "MPEG4Video"; break;
      case 0x1B: video = "H.264 (AVC) Video"; break;
      case 0x24: video = "HEVC Video"; break;
      case 0x81: audio = "A52/AC-3 Audio"; break;
      default: break;
    }
    // Only the first video and the first audio entry are kept; later entries of the same kind are
    // skipped.
    if (video && !info.video) {
      info.video = video;
      if (type == 0x1B) info.h264_pid = pid;
    } else if (audio && !info.audio) {
      info.audio = audio;
      info.audio_pid = pid;
      if (type == 0x81) {
        info.audio_is_ac3 = true;
        // Walks tag-length-body descriptors; a 0x81 descriptor with at least 3 body bytes gives
        // the bitrate code from the top 6 bits of its second body byte, surround from its low 2
        // bits, and channel mode from bits 1 to 4 of the third.
        for (std::size_t d = p + 5; d + 2 <= entry_end;) {
          const std::size_t len = b[d + 1];
          if (d + 2 + len > entry_end) break;
          if (b[d] == 0x81 && len >= 3) {
            info.ac3_bitrate = std::uint8_t(b[d + 3] >> 2);
            info.ac3_surround = std::uint8_t(b[d + 3] & 3);
            info.ac3_channels = std::uint8_t((b[d + 4] >> 1) & 0x0F);
          }
          d += 2 + len;
        }
      }
    }
    // The max keeps the walk moving by 5 bytes even when entry_end was clipped below p + 5.
    p = std::max(p + 5, entry_end);
  }
  // A map with no recognised stream type counts as unparsed, so read_pmt keeps buffering.
  if (!info.video && !info.audio) return std::nullopt;
  return info;
}

// Only the first 0B 77 sync word in the elementary data is used; the top two bits of its fifth
// byte select the rate, and code 3 maps to 0 and yields nothing.
std::optional<std::uint16_t> ac3_rate(ByteSpan payload) {
  const ByteSpan d = payload.subspan(pes_data_start(payload));
  if (d.size() < 2) return std::nullopt;
  for (std::size_t k = 0; k + 2 <= d.size(); ++k) {
    if (d[k] != 0x0B || d[k + 1] != 0x77) continue;
    if (k + 5 > d.size()) return std::nullopt;
    static constexpr std::uint16_t kRates[] = {48000, 44100, 32000, 0};
    const std::uint16_t r = kRates[d[k + 4] >> 6];
    if (r == 0) return std::nullopt;
    return r;
  }
  return std::nullopt;
}

// Differences are in 27 MHz PCR ticks; below one second, or when last is not after first, the text
// is "0 s". 97,200,000,000 ticks is one hour, above which h:mm:ss is used, so 3,375,000,000 ticks
// is 125 s and prints "2:05".
std::string duration_text(std::uint64_t first, std::uint64_t last) {
  if (last <= first || last - first < 27000000) return "0 s";
  const std::uint64_t diff = last - first;
  const std::uint64_t seconds = diff / 27000000;
  const std::uint64_t minutes = seconds % 3600 / 60;
  const std::uint64_t secs = seconds % 60;
  char buf[64];
  if (diff < 97200000000ull)
    std::snprintf(buf, sizeof buf, "%llu:%02llu", static_cast<unsigned long long>(minutes),
                  static_cast<unsigned long long>(secs));
  else
    std::snprintf(buf, sizeof buf, "%llu:%02llu:%02llu", static_cast<unsigned long long>(diff / 97200000000ull),
                  static_cast<unsigned long long>(minutes), static_cast<unsigned long long>(secs));
  return buf;
}

std::optional<std::uint64_t> pcr_of(ByteSpan p) {
  // Needs the adaptation-field bit in byte 3, a field length of at least 7 and the PCR flag; p
  // must span a whole packet.
  if (!(p[3] & 0x20) || p[4] < 7 || !(p[5] & 0x10)) return std::nullopt;
  const std::uint64_t base = (std::uint64_t(p[6]) << 25) | (std::uint64_t(p[7]) << 17) | (std::uint64_t(p[8]) << 9) |
                             (std::uint64_t(p[9]) << 1) | (p[10] >> 7);
  const std::uint64_t ext = (std::uint64_t(p[10] & 1) << 8) | p[11];
  // The 33-bit base counts 90 kHz ticks, and times 300 plus the 9-bit extension gives 27 MHz
  // ticks.
  return base * 300 + ext;
}

}  // namespace

// Bits come most significant first; current_ holds the last loaded byte and bits_left_ counts its
// unread bits, and only running out of data gives nullopt.
std::optional<std::uint32_t> M2tsBitReader::read_bit() {
  if (bits_left_ == 0) {
    if (pos_ >= data_.size()) return std::nullopt;
    current_ = data_[pos_++];
    bits_left_ = 7;
    return current_ >> 7;
  }
  --bits_left_;
  return (current_ >> bits_left_) & 1;
}

// Accumulates in 64 bits and keeps the low 32; with n = 0 it consumes nothing and returns 0, which
// read_ue relies on when there are no leading zeros.
std::optional<std::uint32_t> M2tsBitReader::read_bits(unsigned n) {
  std::uint64_t v = 0;
  for (unsigned i = 0; i < n; ++i) {
    auto b = read_bit();
    if (!b) return std::nullopt;
    v = (v << 1) | *b;
  }
  return std::uint32_t(v);
}

// Exp-Golomb code: count the zeros before the first 1, then read that many bits; 00111 gives zeros
// 2 and suffix 3, so 4 - 1 + 3 = 6. Stopping at 32 zeros keeps the result within 32 bits.
std::optional<std::uint32_t> M2tsBitReader::read_ue() {
  unsigned zeros = 0;
  for (;;) {
    auto b = read_bit();
    if (!b) return std::nullopt;
    if (*b) break;
    if (++zeros == 32) return std::nullopt;
  }
  auto suffix = read_bits(zeros);
  if (!suffix) return std::nullopt;
  return std::uint32_t((std::uint64_t(1) << zeros) - 1 + *suffix);
}

// Odd codes map to positive values and even codes to negative: 1 to 1, 2 to -1, 3 to 2, 0 to 0.
std::optional<std::int64_t> M2tsBitReader::read_se() {
  auto k = read_ue();
  if (!k) return std::nullopt;
  const std::int64_t m = (std::int64_t(*k) + 1) / 2;
  return (*k & 1) ? m : -m;
}

// nal starts with the NAL header byte; byte 1 is the profile, and bits from byte 4 on follow the
// header, profile, constraint flags and level. Any read past the end gives no size.
std::optional<PictureSize> parse_sps(ByteSpan nal) {
  if (nal.size() < 5) return std::nullopt;
  const unsigned profile = nal[1];
  M2tsBitReader r(nal.subspan(4));
  const auto ue = [&] { return r.read_ue(); };
  if (!ue()) return std::nullopt;  // seq_parameter_set_id
  std::uint32_t chroma = 1;
  bool separate_planes = false;
  switch (profile) {
    // Only these profiles carry chroma format, bit depths and scaling lists; every other profile
    // keeps the 4:2:0 default of chroma 1.
    case 44: case 83: case 86: case 100: case 110: case 118: case 122: case 128: case 244: {
      auto c = ue();
      if (!c) return std::nullopt;
      chroma = *c;
      if (chroma == 3) {
        auto s = r.read_bit();
        if (!s) return std::nullopt;
        separate_planes = *s;
      }
      // Skips the two bit-depth values and the transform-bypass flag.
      if (!ue() || !ue() || !r.read_bit()) return std::nullopt;
      auto matrix = r.read_bit();
      if (!matrix) return std::nullopt;
      if (*matrix) {
        // Scaling lists are read only to skip them: 8 lists, or 12 for chroma 3, with 16 entries
        // for the first six and 64 after; a computed next value of 0 ends a list early.
        for (int i = 0; i < (chroma == 3 ? 12 : 8); ++i) {
          auto present = r.read_bit();
          if (!present) return std::nullopt;
          if (!*present) continue;
          std::int64_t last = 8, next = 8;
          for (int j = 0; j < (i < 6 ? 16 : 64) && next != 0; ++j) {
            auto delta = r.read_se();
            if (!delta) return std::nullopt;
            next = ((last + *delta) % 256 + 256) % 256;
            if (next != 0) last = next;
          }
        }
      }
      break;
    }
    default: break;
  }
  if (!ue()) return std::nullopt;  // log2_max_frame_num_minus4
  auto poc = ue();
  if (!poc) return std::nullopt;
  // Order type 0 carries one more ue value, type 1 a flag, two se offsets and a counted run of se
  // values, and other types nothing.
  if (*poc == 0) {
    if (!ue()) return std::nullopt;
  } else if (*poc == 1) {
    if (!r.read_bit() || !r.read_se() || !r.read_se()) return std::nullopt;
    auto cycle = ue();
    if (!cycle) return std::nullopt;
    // Each read takes at least one bit, so the loop ends with the data.
    for (std::uint32_t i = 0; i < *cycle; ++i)
      if (!r.read_se()) return std::nullopt;
  }
  // Skips the reference frame count and the gaps flag before the width and height in macroblocks
  // minus one.
  if (!ue() || !r.read_bit()) return std::nullopt;
  auto w = ue();
  auto h = ue();
  auto frame_mbs_only = r.read_bit();
  if (!w || !h || !frame_mbs_only) return std::nullopt;
  // The adaptive frame-field flag exists only when frame_mbs_only is 0; the following read skips
  // the direct 8x8 inference flag.
  if (!*frame_mbs_only && !r.read_bit()) return std::nullopt;
  if (!r.read_bit()) return std::nullopt;
  auto cropping = r.read_bit();
  if (!cropping) return std::nullopt;
  std::int64_t crop[4] = {0, 0, 0, 0};
  if (*cropping)
    for (auto& c : crop) {
      auto v = ue();
      if (!v) return std::nullopt;
      c = *v;
    }
  // Crop units follow the chroma format; 4:2:0 gives 2 across and 2 per field row pair.
  const std::int64_t field = 2 - std::int64_t(*frame_mbs_only);
  std::int64_t unit_x = 2, unit_y = 2 * field;
  if (chroma == 0 || chroma == 3 || separate_planes) {
    unit_x = 1;
    unit_y = field;
  } else if (chroma == 2) {
    unit_y = field;
  }
  // For progressive 4:2:0 with w = 119 and h = 67 and a bottom crop of 4: width 16 * 120 = 1920,
  // height 16 * 68 - 2 * 4 = 1080.
  const std::int64_t width = 16 * (std::int64_t(*w) + 1) - unit_x * (crop[0] + crop[1]);
  const std::int64_t height = field * 16 * (std::int64_t(*h) + 1) - unit_y * (crop[2] + crop[3]);
  // A size outside 160-4096 by 120-3072 gives nothing, and read_video then keeps trying later SPS
  // units.
  if (width < 160 || width > 4096 || height < 120 || height > 3072) return std::nullopt;
  return PictureSize{std::uint32_t(width), std::uint32_t(height)};
}

std::optional<MdpmRecord> m2ts_parse_mdpm(ByteSpan d) {
  // d[0] is the entry count, and zero gives no record; each entry is an id byte and four data
  // bytes.
  if (d.empty() || d[0] == 0) return std::nullopt;
  const unsigned count = d[0];
  MdpmRecord rec;
  std::optional<unsigned> previous;
  unsigned used = 0;
  for (std::size_t off = 1; off + 5 <= d.size() && used < count;) {
    const unsigned id = d[off];
    // Ids must rise strictly, so a repeated or smaller id ends the walk.
    if (previous && id <= *previous) break;
    const std::uint8_t d1 = d[off + 1], d2 = d[off + 2], d3 = d[off + 3], d4 = d[off + 4];
    // Ids 0x18 and 0x19 together hold the date; the pair counts as two entries and spans 10 bytes.
    // In the zone byte, 0x20 is the sign, bits 1 to 4 are hours, bit 0 adds half an hour and 0x40
    // marks DST, so 0x12 gives "+09:00".
    if (id == 0x18 && off + 10 <= d.size() && d[off + 5] == 0x19) {
      const std::uint8_t* n = &d[off + 6];
      char tz[32];
      std::snprintf(tz, sizeof tz, "%s%02u:%s%s", (d1 & 0x20) ? "-" : "+", unsigned((d1 >> 1) & 0x0F),
                    (d1 & 1) ? "30" : "00", (d1 & 0x40) ? " DST" : "");
      rec.date_time_original = hex2(d2) + hex2(d3) + ":" + hex2(d4) + ":" + hex2(n[0]) + " " + hex2(n[1]) + ":" +
                               hex2(n[2]) + ":" + hex2(n[3]) + tz;
      previous = 0x19;
      used += 2;
      off += 10;
      continue;
    }
    switch (id) {
      case 0x70: {
        if (d1 == 0xFE) rec.aperture_setting = "Closed";
        else if (d1 == 0xFF) rec.aperture_setting = "Auto";
        else rec.aperture_setting = text_number::fixed(std::pow(2.0, (d1 & 0x3F) / 8.0), 1);
        // The gain is the low nibble times 3 less 3 dB, so 5 gives "12 dB"; nibble 15 is out of
        // range.
        const int g = (d2 & 0x0F) * 3 - 3;
        rec.gain = (d2 & 0x0F) == 15 ? "Out of range" : std::to_string(g) + " dB";
        break;
      }
      case 0x71:
        switch (d2) {
          case 0x00: rec.image_stabilization = "Off"; break;
          case 0x3F: rec.image_stabilization = "On (0x3f)"; break;
          case 0xBF: rec.image_stabilization = "Off (0xbf)"; break;
          case 0xFF: rec.image_stabilization = "n/a"; break;
          // Other values report On or Off from bit 0x10 with the raw byte in hex.
          default: rec.image_stabilization = std::string((d2 & 0x10) ? "On" : "Off") + " (0x" + hex2(d2) + ")";
        }
        break;
      case 0x7F: {
        // A 15-bit count from d3 and the low 7 bits of d4, divided by 28125 for seconds; 0x7FFF
        // leaves both fields unset. 281 gives about 0.00999 s, printed "1/100".
        const unsigned v = d3 | ((d4 & 0x7F) << 8);
        if (v == 0x7FFF) break;
        const double t = v / 28125.0;
        std::string text;
        if (t <= 0) text = "0";
        else if (t >= 1) text = std::abs(t - std::round(t)) < 0.005 ? std::to_string(std::llround(t)) : text_number::fixed(t, 1);
        else text = "1/" + std::to_string(std::llround(1 / t));
        rec.exposure_time = text;
        rec.shutter_speed = text;
        break;
      }
      case 0xE0: {
        const unsigned m = (d1 << 8) | d2;
        // Any other maker code gives "Unknown".
        rec.make = m == 0x0103 ? "Panasonic" : m == 0x0108 ? "Sony" : m == 0x1011 ? "Canon" : m == 0x1104 ? "JVC" : "Unknown";
        break;
      }
      case 0xE1: {
        static constexpr const char* kModes[] = {"Unknown", "Unknown", "XP+", "Unknown", "SP", "LP", "FXP", "MXP"};
        rec.recording_mode = d1 < 8 ? kModes[d1] : "Unknown";
        break;
      }
      default: break;
    }
    previous = id;
    ++used;
    off += 5;
  }
  // A record without date, aperture, gain or make counts as absent, even if stabilization,
  // exposure or mode were set.
  if (!rec.date_time_original && !rec.aperture_setting && !rec.gain && !rec.make) return std::nullopt;
  return rec;
}

namespace {

constexpr std::uint8_t kMdpmUuid[16] = {0x17, 0xEE, 0x8C, 0x60, 0xF8, 0x4D, 0x11, 0xD9,
                                        0x8C, 0xD6, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66};

// The MDPM record of an SEI NAL unit (header byte included), if it holds one.
std::optional<MdpmRecord> sei_mdpm(ByteSpan s) {
  // s[0] is the NAL header, so messages start at index 1.
  if (s.size() < 2) return std::nullopt;
  std::size_t i = 1;
  // Type and size codes add each byte and continue while it is 0xFF, so FF 05 gives 260.
  const auto sum = [&](std::uint64_t& v) {
    for (;;) {
      if (i >= s.size()) return false;
      const std::uint8_t b = s[i++];
      v += b;
      if (b != 0xFF) return true;
    }
  };
  // Each message moves the walk on by at least two bytes.
  while (i < s.size()) {
    std::uint64_t type = 0, size = 0;
    // A type of 128 or a truncated code ends the search without a record.
    if (!sum(type) || type == 128 || !sum(size)) return std::nullopt;
    if (size > s.size() - i) return std::nullopt;
    // Only a type 5 message whose payload starts with this 16-byte identifier and then "MDPM" is
    // decoded, and the record starts 20 bytes in.
    if (type == 5 && size >= 21 && std::equal(std::begin(kMdpmUuid), std::end(kMdpmUuid), s.begin() + i) &&
        has_bytes_at(s, i + 16, "MDPM"))
      return m2ts_parse_mdpm(s.subspan(i + 20, size - 20));
    i += size;
  }
  return std::nullopt;
}

// An estimate charged to the read budget before a record is stored: the struct size plus the
// length of each text it holds.
std::uint64_t record_size(const MdpmRecord& r) {
  std::uint64_t n = sizeof(MdpmRecord);
  for (const auto* s : {&r.date_time_original, &r.aperture_setting, &r.gain, &r.image_stabilization,
                        &r.exposure_time, &r.shutter_speed, &r.make, &r.recording_mode})
    if (*s) n += (*s)->size();
  return n;
}

// prefix and unit describe the packet layout. pmt_pids is indexed by 13-bit PID. sections buffers
// each program map until it parses. first_record feeds the H264 tags, and records also keeps later
// ones when extract_embedded is set.
struct Reader {
  ByteSpan d;
  bool extract_embedded;
  std::size_t prefix = 0, unit = kPacket;
  std::optional<std::uint64_t> first_pcr, last_pcr;
  std::bitset<8192> pmt_pids;
  bool pat_read = false;
  std::map<std::uint16_t, Bytes> sections;
  std::optional<StreamInfo> info;
  std::optional<PictureSize> size;
  std::optional<std::uint16_t> rate;
  std::optional<MdpmRecord> first_record;
  std::vector<MdpmRecord> records;

  // Packet k is the 188 bytes at k * unit + prefix; with unit 192 and prefix 4 that ends exactly
  // at (k + 1) * 192, inside the data for any k below size / unit.
  ByteSpan packet(std::uint64_t k) const { return d.subspan(k * unit + prefix, kPacket); }

  void note_pcr(ByteSpan p) {
    if (auto pcr = pcr_of(p)) {
      if (!first_pcr) first_pcr = pcr;
      last_pcr = pcr;
    }
  }

  void read_pat(ByteSpan payload, bool pusi) {
    ByteSpan s = payload;
    // When a section starts here, the first byte is a pointer field giving how many bytes to skip.
    if (pusi && !s.empty()) s = s.subspan(std::min<std::size_t>(s.size(), std::size_t(s[0]) + 1));
    if (s.size() < 8) return;
    const std::size_t section_length = ((s[1] & 0x0F) << 8) | s[2];
    const std::size_t e = section_length == 0 ? 0 : std::min(s.size(), section_length - 1);
    if (e < 12) return;
    for (std::size_t off = 8; off + 4 <= e; off += 4) {
      // Program number 0 names no program map and is skipped.
      if (s[off] == 0 && s[off + 1] == 0) continue;
      pmt_pids.set(((s[off + 2] & 0x1F) << 8) | s[off + 3]);
    }
    // The PAT counts as read only when it named some map PID, so a later PAT packet is tried
    // otherwise.
    pat_read = pmt_pids.any();
  }

  void read_pmt(std::uint16_t pid, ByteSpan payload, bool pusi) {
    // Sections build up per PID across packets, capped at kMaxSection, and a section start clears
    // the buffer; a successful parse drops every buffer.
    Bytes& buf = sections[pid];
    const std::size_t before = buf.size();
    if (pusi) {
      buf.clear();
      if (!payload.empty()) payload = payload.subspan(std::min<std::size_t>(payload.size(), std::size_t(payload[0]) + 1));
    }
    const std::size_t take = std::min(payload.size(), kMaxSection - buf.size());
    buf.insert(buf.end(), payload.begin(), payload.begin() + take);
    // A full buffer that did not change parses as before.
    if (!pusi && buf.size() == before) return;
    info = parse_pmt(buf);
    if (info) sections.clear();
  }

  // SEI and SPS NAL units of one video payload.
  void read_video(ByteSpan payload) {
    const ByteSpan v = payload.subspan(pes_data_start(payload));
    if (v.size() < 3) return;
    std::optional<MdpmRecord> found;
    bool sps_here = false;
    // Scans for 3- and 4-byte start codes. SEI units are decoded until one gives a record, and SPS
    // units only until a size is known. Resuming at nal + 1 lets the scan find the next start
    // code.
    for (std::size_t i = 0; i + 3 <= v.size();) {
      std::size_t nal;
      if (v[i] == 0 && v[i + 1] == 0 && v[i + 2] == 1 && i + 3 < v.size()) nal = i + 3;
      else if (i + 4 < v.size() && v[i] == 0 && v[i + 1] == 0 && v[i + 2] == 0 && v[i + 3] == 1) nal = i + 4;
      else {
        ++i;
        continue;
      }
      const unsigned type = v[nal] & 0x1F;
      if ((type == 6 && !found) || (type == 7 && !sps_here && !size)) {
        const ByteSpan rest = v.subspan(nal);
        // The charge is the rest of the payload from this NAL on, not just the NAL; when it fails,
        // the unit is skipped.
        if (read_budget::charge(rest.size())) {
          const Bytes raw = unescape(rest);
          if (type == 6) {
            found = sei_mdpm(raw);
          } else if (auto s = parse_sps(raw)) {
            size = s;
            sps_here = true;
          }
        }
      }
      i = nal + 1;
    }
    if (!found) return;
    if (!first_record) first_record = found;
    // The first record is always kept for tags, while storing every record needs extract_embedded
    // and budget for its size.
    if (extract_embedded && read_budget::charge(record_size(*found))) records.push_back(std::move(*found));
  }

  void read_packet(ByteSpan p) {
    if (p[0] != 0x47) return;
    // PCRs are noted from every packet with the sync byte, including those whose payload is later
    // ignored.
    note_pcr(p);
    const unsigned afc = (p[3] >> 4) & 3;
    std::size_t start;
    // Adaptation-field control 1 means payload only and 3 means an adaptation field, whose length
    // byte is skipped, followed by payload; 0 and 2 carry no payload.
    if (afc == 1) start = 4;
    else if (afc == 3) start = 5 + std::size_t(p[4]);
    else return;
    if (start >= kPacket) return;
    const ByteSpan payload = p.subspan(start);
    const std::uint16_t pid = std::uint16_t(((p[1] & 0x1F) << 8) | p[2]);
    const bool pusi = p[1] & 0x40;
    // Stages are strictly ordered: PAT, then program map, then streams; stream packets seen before
    // the map parses are dropped.
    if (pid == 0 && !pat_read) {
      read_pat(payload, pusi);
    } else if (!info) {
      if (pmt_pids.test(pid)) read_pmt(pid, payload, pusi);
    } else if (info->h264_pid && pid == *info->h264_pid) {
      // Video is read only while size or record is missing, or always with extract_embedded.
      if (!size || !first_record || extract_embedded) read_video(payload);
    } else if (info->audio_pid && pid == *info->audio_pid && info->audio_is_ac3 && !rate) {
      rate = ac3_rate(payload);
    }
  }

  std::vector<Tag> tags() const {
    std::vector<Tag> t;
    const auto m2 = [&](const char* name, const char* desc, Value v) { t.push_back(mk("M2TS", name, desc, std::move(v))); };
    if (info) {
      if (info->video) m2("VideoStreamType", "Video Stream Type", Value::string(*info->video));
      if (info->audio) m2("AudioStreamType", "Audio Stream Type", Value::string(*info->audio));
      // The bitrate code indexes this kbps table, so code 12 gives "256 kbps"; codes 19 and up
      // give no tag.
      static constexpr unsigned kKbps[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 576, 640};
      if (info->ac3_bitrate && *info->ac3_bitrate < 19)
        m2("AudioBitrate", "Audio Bitrate", Value::string(std::to_string(kKbps[*info->ac3_bitrate]) + " kbps"));
      static constexpr const char* kSurround[] = {"Not indicated", "Not Dolby surround", "Dolby surround", "Reserved"};
      if (info->ac3_surround) m2("SurroundMode", "Surround Mode", Value::string(kSurround[*info->ac3_surround & 3]));
      static constexpr const char* kChannels[] = {"1 + 1", "1", "2", "3", "2/1", "3/1", "2/2", "3/2"};
      if (info->ac3_channels)
        m2("AudioChannels", "Audio Channels", Value::string(*info->ac3_channels < 8 ? kChannels[*info->ac3_channels] : "Unknown"));
    }
    if (size) {
      m2("ImageWidth", "Image Width", Value::u32(size->width));
      m2("ImageHeight", "Image Height", Value::u32(size->height));
    }
    if (rate) m2("AudioSampleRate", "Audio Sample Rate", Value::u32(*rate));
    // last_pcr is set whenever first_pcr is, so reading it here holds.
    if (first_pcr) m2("Duration", "Duration", Value::string(duration_text(*first_pcr, *last_pcr)));
    if (!first_record) return t;
    const auto h = [&](const char* name, const char* desc, const std::optional<std::string>& v) {
      if (v) t.push_back(mk("H264", name, desc, Value::string(*v)));
    };
    const MdpmRecord& r = *first_record;
    h("Make", "Make", r.make);
    h("DateTimeOriginal", "Date/Time Original", r.date_time_original);
    h("ApertureSetting", "Aperture Setting", r.aperture_setting);
    h("Gain", "Gain", r.gain);
    h("ImageStabilization", "Image Stabilization", r.image_stabilization);
    h("ExposureTime", "Exposure Time", r.exposure_time);
    h("ShutterSpeed", "Shutter Speed", r.shutter_speed);
    h("RecordingMode", "Recording Mode", r.recording_mode);
    // Without extract_embedded, a minor warning suggests that option; with it, date and make of
    // each later record follow as extra H264 tags.
    if (!extract_embedded) {
      t.push_back(mk("M2TS", "Warning", "Warning",
                     Value::string("[minor] The ExtractEmbedded option may find more tags in the video data")));
      return t;
    }
    for (std::size_t i = 1; i < records.size(); ++i) {
      h("DateTimeOriginal", "Date/Time Original", records[i].date_time_original);
      h("Make", "Make", records[i].make);
    }
    return t;
  }
};

}  // namespace

Result<std::vector<Tag>> read_m2ts(std::span<const std::uint8_t> d, bool extract_embedded) {
  if (d.empty()) return Error::invalid_data("empty file");
  Reader r{d, extract_embedded};
  // The 192-byte layout is tried first, needing sync bytes at 4, 196 and 388; plain packets need
  // them at 0, 188 and 376.
  if (d.size() >= 576 && d[4] == 0x47 && d[196] == 0x47 && d[388] == 0x47) {
    r.prefix = 4;
    r.unit = 192;
  } else if (!(d.size() >= 564 && d[0] == 0x47 && d[188] == 0x47 && d[376] == 0x47)) {
    return Error::invalid_data("not an MPEG-2 TS file");
  }
  // A trailing partial unit is left out by this division.
  const std::uint64_t n = d.size() / r.unit;
  // Without extract_embedded only the first 2000 packets are parsed. When more remain and the file
  // has at least 500 packets, the last 500, not overlapping those, are scanned only for PCRs. They
  // update last_pcr only once a first PCR exists, so the duration reaches the end of the file.
  const std::uint64_t limit = extract_embedded ? n : std::min<std::uint64_t>(n, 2000);
  for (std::uint64_t k = 0; k < limit; ++k) r.read_packet(r.packet(k));
  if (n > limit && n >= 500)
    for (std::uint64_t k = std::max(limit, n - 500); k < n; ++k) {
      const ByteSpan p = r.packet(k);
      if (p[0] != 0x47) continue;
      if (auto pcr = pcr_of(p); pcr && r.first_pcr) r.last_pcr = pcr;
    }
  return r.tags();
}

}  // namespace metaweft::formats::m2ts
