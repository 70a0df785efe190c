// The one-pass trailer search lands where a plain search per signature does, on files strewn with
// whole and broken signatures at every alignment of the pass's 64-byte steps.
#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "formats/jpeg_trailers.hpp"
#include "test_support.hpp"

namespace jp = metaweft::formats::jpeg;
using mwtest::Bytes;

namespace {

using namespace std::string_literals;
constexpr std::uint64_t kNpos = jp::kNpos;

// Views the bytes as chars so string_view's find and rfind search binary data, NUL bytes included.
std::string_view chars(const Bytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

std::uint64_t find(const Bytes& b, std::string_view pat, std::uint64_t from = 0) {
  if (from > b.size()) return kNpos;
  auto at = chars(b).find(pat, from);
  return at == std::string_view::npos ? kNpos : at;
}

// Cutting the view at end keeps only matches that lie wholly before it: a 6-byte pattern with end
// 10 can start at most at 4.
std::uint64_t rfind_ending_by(const Bytes& b, std::string_view pat, std::uint64_t end) {
  if (end < pat.size()) return kNpos;
  auto at = chars(b).substr(0, end).rfind(pat);
  return at == std::string_view::npos ? kNpos : at;
}

std::uint32_t be32(const Bytes& b, std::uint64_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Each signature searched on its own, the way the reader's answers are defined.
jp::TrailerPlaces reference(const Bytes& f, const jp::Ranges& walked, jp::IptcHandoff& handoff) {
  jp::TrailerPlaces p;
  p.photo_mechanic = find(f, "cbipcbbl");
  const std::string foot = "\xA1\xB2\xC3\xD4"s;
  for (auto at = find(f, foot); at != kNpos; at = find(f, foot, at + 4)) {
    if (at < 6) continue;
    const std::uint32_t z = be32(f, at - 4);
    const unsigned type = unsigned(f[at - 6]) << 8 | f[at - 5];
    // z counts the whole record, including its 10 bytes of type, length and footer, so it is at
    // least 10 and cannot reach back before byte 0.
    if (z < 10 || z > at + 4) continue;
    const std::uint64_t size = z - 10;
    // Type 1 payloads are claimed from the handoff, which is called even for size 0 and can refuse
    // once spent; type 2 needs 16 or more payload bytes.
    if (type == 1 ? handoff.take(size) && size > 0 : type == 2 && size >= 16) p.fotostation.push_back(at);
  }
  const std::string id = "Photoshop 3.0\0"s;
  // Only identifiers after the first SOS count.
  if (auto scan = find(f, "\xFF\xDA"); scan != kNpos) {
    std::size_t r = 0;
    for (auto o = find(f, id, scan); o != kNpos;) {
      while (r < walked.size() && walked[r].second <= o) ++r;
      // o starts inside the half-open payload [first, second), so the search resumes at that
      // payload's end.
      if (r < walked.size() && walked[r].first <= o) {
        o = find(f, id, walked[r].second);
        continue;
      }
      p.later_photoshop = o;
      break;
    }
  }
  const std::string sig = "CANON OPTIONAL DATA\0"s;
  if (f.size() >= 84)
    for (auto at = rfind_ending_by(f, sig, f.size()); at != kNpos; at = rfind_ending_by(f, sig, at)) {
      const std::uint64_t e = at + 20;
      if (e + 44 <= f.size()) {
        const std::uint32_t l = be32(f, e);
        // With strewn's layout, l = 10 and the header at 100, the footer signature sits at 138 and
        // e = 158. The block then starts at 158 - 48 - 10 = 100 and spans 102 bytes to e + 44 =
        // 202. An overstated length moves the start off the header.
        if (l >= 4 && l <= 0x7FFFA4 && l + 92ull <= e + 44 && chars(f).substr(e - 48 - l, 20) == sig) {
          p.canon_vrd = std::span<const std::uint8_t>(f).subspan(e - 48 - l, l + 92);
          break;
        }
      }
      if (at <= 83) break;
    }
  p.samsung = rfind_ending_by(f, "QDIOBS", f.size());
  p.mie = rfind_ending_by(f, "\x7E\x10\x04\xFE"s, f.size());
  return p;
}

void append(Bytes& b, std::string_view s) { b.insert(b.end(), s.begin(), s.end()); }

// A file of random pieces: signatures, their first bytes alone, FotoStation records and Canon
// blocks (some well-formed), runs of FF and of noise.
Bytes strewn(std::mt19937& rng) {
  // The s suffix keeps embedded NUL bytes, without which the pieces opening with a zero would be
  // empty.
  static const std::string pieces[] = {
      "\xFF\xDA"s, "Photoshop 3.0\0"s, "Photoshop 3.0"s, "cbipcbbl"s, "cbipcbb"s, "\xA1\xB2\xC3\xD4"s,
      "\xA1\xB2"s, "CANON OPTIONAL DATA\0"s, "CANON OPTIONAL"s, "QDIOBS"s, "QDIOB"s, "\x7E\x10\x04\xFE"s,
      "\x7E\x10"s, "\xFF\xFF\xFF"s, "\x00\x01\xA1\xB2\xC3\xD4"s, "\x00\x02\x00\x00\x00\x1A\xA1\xB2\xC3\xD4"s,
      "\x00\x01\x00\x00\x00\x0B\xA1\xB2\xC3\xD4"s};
  Bytes f = {0xFF, 0xD8};
  const int n = std::uniform_int_distribution<int>(0, 40)(rng);
  for (int i = 0; i < n; ++i) {
    // Kinds 0-16 append a piece, 17-19 noise, 20 an honest block, and 21-22 a block whose length
    // may be overstated by up to 3.
    const int kind = std::uniform_int_distribution<int>(0, 22)(rng);
    if (kind < 17) {
      append(f, pieces[kind]);
    } else if (kind < 20) {
      f.resize(f.size() + std::uniform_int_distribution<std::size_t>(0, 150)(rng));
      // Overwrites the last 149 bytes, or the whole file if it is shorter, so noise can also cut
      // or forge signatures at the end of earlier pieces.
      for (std::size_t j = f.size(); j-- > 0 && j + 150 > f.size();) f[j] = std::uint8_t(rng());
    } else {
      // A Canon block: header, padding, data, footer with a length, 40 bytes; sometimes lying.
      const std::uint32_t l = std::uniform_int_distribution<std::uint32_t>(0, 30)(rng);
      const std::uint32_t told = kind == 20 ? l : l + std::uniform_int_distribution<std::uint32_t>(0, 3)(rng);
      append(f, "CANON OPTIONAL DATA\0"s);
      f.resize(f.size() + 8 + l, 'v');
      append(f, "CANON OPTIONAL DATA\0"s);
      for (int s = 24; s >= 0; s -= 8) f.push_back(std::uint8_t(told >> s));
      f.resize(f.size() + 40, 0);
    }
  }
  return f;
}

// The block is compared by address and size, so the reader must return a view into the same
// buffer, not an equal copy.
bool same(const jp::TrailerPlaces& a, const jp::TrailerPlaces& b) {
  auto block = [](const std::optional<std::span<const std::uint8_t>>& s) {
    return s ? std::pair(s->data(), s->size()) : std::pair<const std::uint8_t*, std::size_t>(nullptr, 0);
  };
  return a.photo_mechanic == b.photo_mechanic && a.fotostation == b.fotostation &&
         a.later_photoshop == b.later_photoshop && block(a.canon_vrd) == block(b.canon_vrd) &&
         a.samsung == b.samsung && a.mie == b.mie;
}

}  // namespace

TEST(JpegTrailerScan, OnePassAnswersAsSearchesPerSignature) {
  // A fixed seed makes a failing round repeat on every run.
  std::mt19937 rng(20240611);
  for (int round = 0; round < 1500; ++round) {
    const Bytes f = strewn(rng);
    // Walked APP13 payloads: a few ascending ranges anywhere in the file.
    jp::Ranges walked;
    // Disjoint ascending ranges, each starting 0-80 bytes past the last and 1-60 bytes long; the
    // last may run past the file end.
    for (std::uint64_t at = 0; at < f.size();) {
      const std::uint64_t from = at + std::uniform_int_distribution<std::uint64_t>(0, 80)(rng);
      const std::uint64_t to = from + std::uniform_int_distribution<std::uint64_t>(1, 60)(rng);
      if (from >= f.size()) break;
      walked.emplace_back(from, to);
      at = to;
    }
    // A handoff that runs out part of the way for some files.
    const auto handoff = [&] {
      jp::IptcHandoff h(f.size());
      if (round % 3 == 0) {
        EXPECT_TRUE(h.take(4 * f.size() + 65536 - 30));
      }
      return h;
    };
    jp::IptcHandoff h1 = handoff();
    const auto want = reference(f, walked, h1);
    // Every filter this CPU can run, and the one the reader picks.
    for (const jp::TrailerScan scan : jp::supported_trailer_scans()) {
      jp::IptcHandoff h2 = handoff();
      ASSERT_TRUE(same(jp::find_trailer_places(f, walked, h2, scan), want))
          << "round " << round << ", " << f.size() << " bytes, filter " << int(scan);
    }
    jp::IptcHandoff h3 = handoff();
    ASSERT_TRUE(same(jp::find_trailer_places(f, walked, h3), want)) << "round " << round;
  }
}
