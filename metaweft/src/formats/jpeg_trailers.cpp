/*
 * Finds and reads metadata blocks outside the JPEG segment walk, such as trailers after the image
 * data. find_trailer_places scans the whole file once for seven signatures, filtering on each
 * one's first two bytes and then comparing it in full. Each hit goes, in ascending order, to a
 * PlaceCollector, which records the place of each block kind. The read_* functions then decode
 * those places into tags. An IptcHandoff byte budget is shared between the scan and the IPTC
 * readers, and check_iptc_digest and flir_fixup adjust the finished tag list.
 */
#include "formats/jpeg_trailers.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "formats/jpeg_appn.hpp"
#include "formats/jpeg_canon_vrd.hpp"
#include "formats/jpeg_mie.hpp"
#include "formats/jpeg_photoshop.hpp"
#include "metadata/iptc.hpp"
#include "metaweft/file_view.hpp"

namespace metaweft::formats::jpeg {
namespace {

// First occurrence at or after `from` (memchr-driven through string_view); for short searches
// inside one record only, the whole-file ones go through find_trailer_places.
std::uint64_t find(FileSpan d, std::string_view pat, std::uint64_t from = 0) {
  // A start equal to the size is allowed and simply finds nothing; an empty pattern is refused.
  if (from > d.size() || pat.empty()) return kNpos;
  const auto at = as_chars(d).find(pat, static_cast<std::size_t>(from));
  return at == std::string_view::npos ? kNpos : at;
}

std::optional<std::size_t> find_byte(FileSpan d, std::uint8_t b) {
  auto it = std::find(d.begin(), d.end(), b);
  if (it == d.end()) return std::nullopt;
  return static_cast<std::size_t>(it - d.begin());
}

Tag text_tag(const char* f0, const char* f1, const char* f2, std::string name, std::string text,
             std::string description = {}) {
  Tag t;
  t.description = description.empty() ? name : std::move(description);
  t.name = std::move(name);
  t.group = TagGroup{f0, f1, f2};
  t.print_value = text;
  t.id = TagId::text(t.name);
  t.raw_value = Value::string(std::move(text));
  return t;
}

void append_iptc(FileSpan block, std::vector<Tag>& out) {
  if (auto tags = metadata::iptc::IptcReader::read(block); tags.ok())
    for (Tag& t : *tags) out.push_back(std::move(t));
}

// Whole numbers as integer digits (so -0 prints 0), others in the shortest round-trip form.
std::string number_text(double x) {
  // The 9e18 bound keeps the cast within the long long range. For example, -0.0 gives "0", 3.0
  // gives "3" and 2.5 goes to the float formatter.
  if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.0e18)
    return std::to_string(static_cast<long long>(x));
  return value::format_float_positional(x);
}

}  // namespace

// The budget is four times the file size plus 65536 bytes, so a 1000-byte file allows 69536 bytes
// of IPTC data.
IptcHandoff::IptcHandoff(std::size_t file_size) : left_(4ull * file_size + 65536) {}

bool IptcHandoff::take(std::uint64_t n) {
  // A request larger than what is left is refused whole and leaves the budget unchanged.
  if (n > left_) return false;
  left_ -= n;
  return true;
}

namespace {

// The signatures of the pass. No two share a first byte, so at most one starts at any place.
enum Sig { kScanHeader, kPhotoshop, kPhotoMechanic, kFotoStation, kCanonVrd, kSamsung, kMie, kSigCount };
// The entries that contain NUL bytes are built with an explicit length, since a plain literal
// would stop at the first NUL.
constexpr std::string_view kSigs[kSigCount] = {
    std::string_view("\xFF\xDA", 2),
    std::string_view("Photoshop 3.0\0", 14),
    "cbipcbbl",
    std::string_view("\xA1\xB2\xC3\xD4", 4),
    std::string_view("CANON OPTIONAL DATA\0", 20),
    "QDIOBS",
    std::string_view("\x7E\x10\x04\xFE", 4),
};

// The record before a FotoStation footer at `f`: its type and data, when the footer is usable.
std::optional<std::pair<std::uint16_t, FileSpan>> fotostation_record(FileSpan file, std::uint64_t f) {
  // The 32-bit length z at f - 4 runs from the record's start to the end of the 4-byte footer, and
  // the type sits just before it. For example, f = 100 and z = 30 put 20 data bytes at 74 to 93,
  // ending where the type begins at 94.
  if (f < 6) return std::nullopt;
  const std::uint32_t z = *get_u32be(file, f - 4);
  const std::uint16_t type = *get_u16be(file, f - 6);
  if (z < 10 || z > f + 4) return std::nullopt;
  return std::pair{type, file.subspan(static_cast<std::size_t>(f + 4 - z), z - 10)};
}

// The block a Canon VRD footer signature at `at` closes, when it is well-formed.
std::optional<FileSpan> canon_vrd_block_at(FileSpan file, std::uint64_t at) {
  // The 32-bit length l follows the 20-byte signature, and the block runs from e - 48 - l for l +
  // 92 bytes. It must begin with the same signature. For example, at = 1000 and l = 100 give a
  // block at 872 of 192 bytes, ending at e + 44. The test l + 92 <= e + 44 keeps the start from
  // going below zero.
  const std::uint64_t len = file.size();
  const std::uint64_t e = at + 20;
  if (e + 44 > len) return std::nullopt;
  const std::uint32_t l = *get_u32be(file, e);
  if (l >= 4 && l <= 0x7FFFA4 && std::uint64_t(l) + 92 <= e + 44 && has_bytes_at(file, e - 48 - l, kSigs[kCanonVrd]))
    return file.subspan(static_cast<std::size_t>(e - 48 - l), l + 92);
  return std::nullopt;
}

class PlaceCollector {
 public:
  PlaceCollector(FileSpan file, const Ranges& walked, IptcHandoff& handoff)
      : file_(file), walked_(walked), handoff_(handoff) {}

  // Every signature start, in ascending order.
  void seen(Sig sig, std::uint64_t at) {
    switch (sig) {
      case kScanHeader:
        scan_seen_ = true;
        return;
      case kPhotoshop:
        // The first block after the first scan header that the walk did not already read.
        if (!scan_seen_ || places_.later_photoshop != kNpos) return;
        while (r_ < walked_.size() && walked_[r_].second <= at) ++r_;
        if (r_ < walked_.size() && walked_[r_].first <= at) return;
        places_.later_photoshop = at;
        return;
      case kPhotoMechanic:
        if (places_.photo_mechanic == kNpos) places_.photo_mechanic = at;
        return;
      case kFotoStation:
        if (auto record = fotostation_record(file_, at)) {
          const auto& [type, data] = *record;
          // A type 1 (IPTC) record is charged to the handoff budget here, during the scan, so
          // read_fotostation_trailer does not charge it again. A type 2 record needs its 16 fixed
          // bytes.
          if (type == 1 ? handoff_.take(data.size()) && !data.empty() : type == 2 && data.size() >= 16)
            places_.fotostation.push_back(at);
        }
        return;
      case kCanonVrd:
        // The backward search takes the last well-formed block, unless it first meets a
        // malformed footer within the file's first 84 bytes, where it gives up.
        if (auto block = canon_vrd_block_at(file_, at)) {
          places_.canon_vrd = block;
          canon_blocked_ = false;
        } else if (at <= 83) {
          canon_blocked_ = true;
        }
        return;
      // Samsung and MIE keep their last occurrence, while Photo Mechanic keeps its first.
      case kSamsung: places_.samsung = at; return;
      case kMie: places_.mie = at; return;
      case kSigCount: return;
    }
  }

  TrailerPlaces finish() {
    // Files under 84 bytes never report a Canon VRD block.
    if (canon_blocked_ || file_.size() < 84) places_.canon_vrd.reset();
    return std::move(places_);
  }

 private:
  FileSpan file_;
  const Ranges& walked_;
  IptcHandoff& handoff_;
  TrailerPlaces places_;
  bool scan_seen_ = false;
  bool canon_blocked_ = false;
  std::size_t r_ = 0;
};

// The signature starting at `at`, if any.
std::optional<Sig> sig_at(FileSpan file, std::size_t at) {
  // Since no two signatures share a first byte, the first match found is the only possible one.
  const std::uint8_t b = file[at];
  for (int i = 0; i < kSigCount; ++i) {
    const std::string_view sig = kSigs[i];
    if (static_cast<std::uint8_t>(sig[0]) == b && has_bytes_at(file, at, sig)) return static_cast<Sig>(i);
  }
  return std::nullopt;
}

// The pass filters on each signature's first two bytes (a stray pair turns up about once in
// 9 KB of compressed data) and checks every hit in full. The filter is a nibble-table lookup:
// each signature owns one bit, and a position keeps the bit when its byte's low and high nibbles
// and the next byte's both match that signature's first two bytes, so a kept bit is an exact
// match of the pair. With AVX-512 or AVX2 a 64-byte block costs a handful of instructions.
// Each 16-entry table repeated for every 128-bit lane of a 512-bit register.
struct NibbleTables {
  alignas(64) std::uint8_t lo0[64], hi0[64], lo1[64], hi1[64];
};

// For example, a signature whose first byte is 0xDA sets its bit in lo0[10] and hi0[13] of each
// 16-byte lane. A byte keeps the bit only when both of its nibble lookups carry it.
constexpr NibbleTables make_tables() {
  static_assert(kSigCount <= 8, "one bit per signature");
  NibbleTables t{};
  for (int i = 0; i < kSigCount; ++i) {
    const auto b0 = static_cast<std::uint8_t>(kSigs[i][0]), b1 = static_cast<std::uint8_t>(kSigs[i][1]);
    const auto bit = static_cast<std::uint8_t>(1u << i);
    for (int lane = 0; lane < 64; lane += 16) {
      t.lo0[lane + (b0 & 15)] |= bit;
      t.hi0[lane + (b0 >> 4)] |= bit;
      t.lo1[lane + (b1 & 15)] |= bit;
      t.hi1[lane + (b1 >> 4)] |= bit;
    }
  }
  return t;
}

constexpr NibbleTables kTables = make_tables();
constexpr std::size_t kBlock = 64;

// Fills masks[k] with the positions (bit i = byte i) of block k where a pair starts; reads
// `blocks` * 64 + 1 bytes. Returns whether any bit is set.
using BlockFilter = bool (*)(const std::uint8_t* p, std::size_t blocks, std::uint64_t* masks);

using V16 = std::uint8_t __attribute__((vector_size(16)));

// memcpy permits an unaligned load from any byte position.
inline V16 load16(const std::uint8_t* p) {
  V16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A lane becomes all ones where a[j] and the following byte equal some signature's first two
// bytes.
inline V16 pair_hits(const std::uint8_t* p) {
  const V16 a = load16(p), b = load16(p + 1);
  V16 m = {};
  for (const std::string_view sig : kSigs)
    m |= (V16)((a == static_cast<std::uint8_t>(sig[0])) & (b == static_cast<std::uint8_t>(sig[1])));
  return m;
}

// Without the wide instructions: the same pairs compared lane by lane; a block with any hit has
// every position checked.
bool pairs_plain(const std::uint8_t* p, std::size_t blocks, std::uint64_t* masks) {
  bool any = false;
  for (std::size_t k = 0; k < blocks; ++k, p += kBlock) {
    const V16 v = pair_hits(p) | pair_hits(p + 16) | pair_hits(p + 32) | pair_hits(p + 48);
    std::uint64_t w[2];
    std::memcpy(w, &v, sizeof w);
    masks[k] = (w[0] | w[1]) != 0 ? ~std::uint64_t{0} : 0;
    any = any || masks[k] != 0;
  }
  return any;
}

#if defined(__x86_64__)
struct Avx2Tables {
  __m256i lo0, hi0, lo1, hi1;
};

// Bit i set where a pair starts at q[i], for 32 positions.
__attribute__((target("avx2"))) inline std::uint32_t pairs32(const std::uint8_t* q, const Avx2Tables& t) {
  const __m256i low = _mm256_set1_epi8(0x0F);
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 1));
  __m256i m = _mm256_and_si256(_mm256_shuffle_epi8(t.lo0, _mm256_and_si256(a, low)),
                               _mm256_shuffle_epi8(t.hi0, _mm256_and_si256(_mm256_srli_epi16(a, 4), low)));
  m = _mm256_and_si256(m, _mm256_shuffle_epi8(t.lo1, _mm256_and_si256(b, low)));
  m = _mm256_and_si256(m, _mm256_shuffle_epi8(t.hi1, _mm256_and_si256(_mm256_srli_epi16(b, 4), low)));
  return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, _mm256_setzero_si256())));
}

// These are aligned loads; the alignas(64) on the tables makes each 64-byte array aligned. The
// prefetch reaches 1 KiB ahead.
__attribute__((target("avx2"))) bool pairs_avx2(const std::uint8_t* p, std::size_t blocks, std::uint64_t* masks) {
  Avx2Tables t;
  t.lo0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(kTables.lo0));
  t.hi0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(kTables.hi0));
  t.lo1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(kTables.lo1));
  t.hi1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(kTables.hi1));
  std::uint64_t any = 0;
  for (std::size_t k = 0; k < blocks; ++k, p += kBlock) {
    __builtin_prefetch(p + 1024);
    const std::uint64_t m = pairs32(p, t) | std::uint64_t(pairs32(p + 32, t)) << 32;
    masks[k] = m;
    any |= m;
  }
  return any != 0;
}

// The test mask sets bit i where byte i of the AND result is non-zero, which is the same
// per-position mask as in the AVX2 path.
__attribute__((target("avx512f,avx512bw"))) bool pairs_avx512(const std::uint8_t* p, std::size_t blocks,
                                                              std::uint64_t* masks) {
  const __m512i lo0 = _mm512_load_si512(kTables.lo0);
  const __m512i hi0 = _mm512_load_si512(kTables.hi0);
  const __m512i lo1 = _mm512_load_si512(kTables.lo1);
  const __m512i hi1 = _mm512_load_si512(kTables.hi1);
  const __m512i low = _mm512_set1_epi8(0x0F);
  std::uint64_t any = 0;
  for (std::size_t k = 0; k < blocks; ++k, p += kBlock) {
    __builtin_prefetch(p + 1024);
    const __m512i a = _mm512_loadu_si512(p), b = _mm512_loadu_si512(p + 1);
    __m512i m = _mm512_and_si512(_mm512_shuffle_epi8(lo0, _mm512_and_si512(a, low)),
                                 _mm512_shuffle_epi8(hi0, _mm512_and_si512(_mm512_srli_epi16(a, 4), low)));
    m = _mm512_and_si512(m, _mm512_shuffle_epi8(lo1, _mm512_and_si512(b, low)));
    m = _mm512_and_si512(m, _mm512_shuffle_epi8(hi1, _mm512_and_si512(_mm512_srli_epi16(b, 4), low)));
    const std::uint64_t bits = _mm512_test_epi8_mask(m, m);
    masks[k] = bits;
    any |= bits;
  }
  return any != 0;
}
#endif

// Off x86-64, every scan kind uses the plain filter.
BlockFilter filter_for(TrailerScan scan) {
#if defined(__x86_64__)
  if (scan == TrailerScan::Avx512) return pairs_avx512;
  if (scan == TrailerScan::Avx2) return pairs_avx2;
#endif
  (void)scan;
  return pairs_plain;
}

}  // namespace

std::vector<TrailerScan> supported_trailer_scans() {
  // Entries are listed in rising width with Plain first, so back() is the widest one this
  // processor supports.
  std::vector<TrailerScan> out{TrailerScan::Plain};
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) out.push_back(TrailerScan::Avx2);
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) out.push_back(TrailerScan::Avx512);
#endif
  return out;
}

TrailerPlaces find_trailer_places(FileSpan file, const Ranges& walked_app13, IptcHandoff& handoff) {
  // The choice is made once, on the first call, and reused afterwards.
  static const TrailerScan best = supported_trailer_scans().back();
  return find_trailer_places(file, walked_app13, handoff, best);
}

TrailerPlaces find_trailer_places(FileSpan file, const Ranges& walked_app13, IptcHandoff& handoff,
                                  TrailerScan scan) {
  PlaceCollector places(file, walked_app13, handoff);
  const BlockFilter filter = filter_for(scan);
  const std::size_t n = file.size();
  const std::uint8_t* d = file.data();
  // 64 blocks at a time; pages already passed are handed back now and then, so a long trailer
  // is not kept resident.
  constexpr std::size_t kChunkBlocks = 64;
  constexpr std::size_t kRelease = std::size_t{8} << 20;
  std::uint64_t masks[kChunkBlocks];
  std::size_t released = 0;
  std::size_t p = 0;
  // A block reads one byte past its end (the pair's second byte).
  while (n > p + kBlock) {
    const std::size_t blocks = std::min(kChunkBlocks, (n - 1 - p) / kBlock);
    if (filter(d + p, blocks, masks)) {
      for (std::size_t k = 0; k < blocks; ++k)
        for (std::uint64_t m = masks[k]; m != 0; m &= m - 1) {
          const std::size_t at = p + k * kBlock + static_cast<std::size_t>(__builtin_ctzll(m));
          if (auto sig = sig_at(file, at)) places.seen(*sig, at);
        }
    }
    p += blocks * kBlock;
    // Every 8 MiB, the bytes already scanned are passed to release_scanned.
    if (p - released >= kRelease) {
      release_scanned(file.subspan(released, p - released));
      released = p;
    }
  }
  // The tail goes through sig_at alone, whose full compare checks the bounds for signatures near
  // the end.
  for (; p < n; ++p)
    if (auto sig = sig_at(file, p)) places.seen(*sig, p);
  return places.finish();
}

// The trailer ends with "AXS!" or "AXS*" 12 bytes before the file end, which chooses big- or
// little-endian. The 32-bit start s follows it, with an entry count at s + 6. Entries of 12 bytes
// start at s + 12: a 4-byte id, a size and an offset. At most 20 entries are read, and only IPTC
// ones.
void read_afcp_trailer(FileSpan file, std::vector<Tag>& out, IptcHandoff& handoff) {
  const std::uint64_t len = file.size();
  if (len <= 24) return;
  Endian order;
  if (has_bytes_at(file, len - 12, "AXS!")) order = Endian::Big;
  else if (has_bytes_at(file, len - 12, "AXS*")) order = Endian::Little;
  else return;
  const std::uint64_t s = *get_u32(file, len - 8, order);
  if (s + 20 > len) return;
  const std::uint16_t count = *get_u16(file, s + 6, order);
  for (std::uint64_t k = 0; k < std::min<std::uint64_t>(count, 20); ++k) {
    if (s + 24 + 12 * k > len) break;
    if (!has_bytes_at(file, s + 12 + 12 * k, "IPTC")) continue;
    const std::uint32_t size = *get_u32(file, s + 16 + 12 * k, order);
    const std::uint32_t off = *get_u32(file, s + 20 + 12 * k, order);
    auto data = sub_span(file, off, size);
    // The range check runs before the budget charge, so an entry out of range costs nothing. The
    // IPTC data starts at its first 0x1C byte, or at 0 when there is none.
    if (!data || !handoff.take(size)) continue;
    const std::size_t start = find_byte(*data, 0x1C).value_or(0);
    append_iptc(data->subspan(start), out);
  }
}

// `c` is the signature position, and the 32-bit length before it gives the block that precedes it.
// The block is read once as IPTC. It is then walked again as datasets (0x1C, record, dataset,
// 16-bit size, value) to pick record 2 datasets 216 to 222 as named tags.
void read_photo_mechanic_trailer(FileSpan file, std::uint64_t c, std::vector<Tag>& out) {
  if (c == kNpos || c < 12) return;
  const std::uint32_t n = *get_u32be(file, c - 4);
  if (n == 0 || c < std::uint64_t(n) + 4) return;
  const FileSpan block = file.subspan(static_cast<std::size_t>(c - 4 - n), n);
  auto first = find_byte(block, 0x1C);
  if (!first) return;
  append_iptc(block.subspan(*first), out);
  std::uint64_t pos = *first;
  while (in_range(block.size(), pos, 5)) {
    if (block[pos] != 0x1C) break;
    const std::uint8_t record = block[pos + 1], dataset = block[pos + 2];
    const std::uint16_t size = *get_u16be(block, pos + 3);
    auto value = sub_span(block, pos + 5, size);
    if (!value) break;
    pos += 5 + size;
    if (record != 2 || dataset < 216 || dataset > 222) continue;
    static const char* const names[] = {"Rotation", "CropLeft", "CropTop", "CropRight",
                                        "CropBottom", "Tagged", "ColorClass"};
    std::int32_t v = 0;
    // Values of 2 or 4 bytes are read as signed, and any other size gives 0. For example, dataset
    // 222 with bytes 00 03 gives "3 (Superior)" while its raw value stays "3".
    if (size == 2) v = static_cast<std::int16_t>(*get_u16be(*value, 0));
    else if (size == 4) v = static_cast<std::int32_t>(*get_u32be(*value, 0));
    std::string raw = std::to_string(v);
    std::string print = raw;
    if (dataset == 221 && (v == 0 || v == 1)) {
      print = v ? "Yes" : "No";
    } else if (dataset == 222 && v >= 0 && v <= 8) {
      static const char* const classes[] = {
          "0 (None)",     "1 (Winner)",      "2 (Winner alt)", "3 (Superior)", "4 (Superior alt)",
          "5 (Typical)", "6 (Typical alt)", "7 (Extras)",     "8 (Trash)"};
      print = classes[v];
    }
    Tag t = text_tag("PhotoMechanic", "PhotoMechanic", "Image", names[dataset - 216], print);
    t.raw_value = Value::string(std::move(raw));
    out.push_back(std::move(t));
  }
}

// Each record is rebuilt from its footer position. Type 1 records are read as IPTC from their
// first 0x1C byte. Type 2 records hold signed big-endian fields: the resolution and crops are in
// thousandths, and the rotation is in hundredths, shown as 360 minus it. For example, 9000 gives
// 270, a crop of 12500 gives "12.5%", and a crop rotation of 150 gives -1.5.
void read_fotostation_trailer(FileSpan file, const std::vector<std::uint64_t>& footers, std::vector<Tag>& out) {
  for (std::uint64_t f : footers) {
    auto record = fotostation_record(file, f);
    if (!record) continue;
    const std::uint16_t type = record->first;
    const FileSpan data = record->second;
    auto tag = [&](const char* name, std::string text) {
      out.push_back(text_tag("FotoStation", "FotoStation", "Image", name, std::move(text)));
    };
    if (type == 1) {
      if (auto first = find_byte(data, 0x1C)) append_iptc(data.subspan(*first), out);
    } else if (type == 2 && data.size() >= 16) {
      auto i32 = [&](std::size_t off) { return static_cast<std::int32_t>(*get_u32be(data, off)); };
      tag("OriginalImageWidth", std::to_string(i32(0)));
      tag("OriginalImageHeight", std::to_string(i32(4)));
      tag("ColorPlanes", std::to_string(i32(8)));
      if (data.size() >= 20) tag("XYResolution", number_text(i32(12) / 1000.0));
      if (data.size() >= 24) {
        const std::int32_t r = i32(16);
        tag("Rotation", r == 0 ? "0" : number_text(360.0 - r / 100.0));
      }
      if (data.size() >= 40) {
        tag("CropLeft", number_text(i32(24) / 1000.0) + "%");
        tag("CropTop", number_text(i32(28) / 1000.0) + "%");
        tag("CropRight", number_text(i32(32) / 1000.0) + "%");
        tag("CropBottom", number_text(i32(36) / 1000.0) + "%");
      }
      if (data.size() >= 48) tag("CropRotation", number_text(i32(44) / -100.0));
    }
  }
}

void read_later_photoshop(FileSpan file, std::uint64_t o, std::vector<Tag>& out) {
  if (o == kNpos) return;
  // 14 bytes skip the "Photoshop 3.0" NUL signature. The rest of the file is handed to the walker,
  // which stops at the first non-"8BIM" record.
  auto tags = read_photoshop_block(file.subspan(static_cast<std::size_t>(o + 14)));
  for (Tag& t : tags) out.push_back(std::move(t));
}

std::optional<FileSpan> find_canon_vrd_block(FileSpan file) {
  // A separate full scan is run with no walked ranges and a fresh handoff budget, and only its
  // Canon VRD result is used.
  IptcHandoff none(0);
  return find_trailer_places(file, {}, none).canon_vrd;
}

void read_canon_vrd_trailer(std::optional<FileSpan> block, std::vector<Tag>& out) {
  if (block)
    for (Tag& t : parse_canon_vrd(*block)) out.push_back(std::move(t));
}

void read_samsung_trailer(FileSpan file, std::uint64_t q, std::vector<Tag>& out) {
  if (q == kNpos) return;
  const std::uint64_t len = file.size();

  // The JSON text starts at the first '{' after the signature's 6 bytes and ends at the brace that
  // brings the nesting count back to zero. It is emitted only if a matching brace is found and
  // read_budget::charge_text accepts its length.
  if (auto open = find(file, "{", q + 6); open != kNpos) {
    std::uint64_t depth = 0;
    for (std::uint64_t i = open + 1; i < len; ++i) {
      if (file[i] == '{') {
        ++depth;
      } else if (file[i] == '}') {
        if (depth == 0) {
          auto text = file.subspan(static_cast<std::size_t>(open), static_cast<std::size_t>(i + 1 - open));
          if (read_budget::charge_text(text.size()))
            out.push_back(text_tag("Trailer", "Samsung", "Other", "JSONInfo",
                                   encoding::decode_utf8_or_latin1(text), "JSON Info"));
          break;
        }
        --depth;
      }
    }
  }

  // Walks backward from the signature through up to 9 blocks. Each ends with a 32-bit
  // little-endian data length and a 4-byte marker, and the data lies just before them. The first
  // block marked "SEFT" is read through its "SEFH" header and then ends the walk, whatever its
  // content.
  std::uint64_t e = q + 4;
  for (int block = 0; block < 9; ++block) {
    if (e < 8) return;
    const std::uint32_t d = *get_u32le(file, e - 8);
    // Both checks keep e - 8 - d from going below zero.
    if (d > e - 8) return;
    if (!has_bytes_at(file, e - 4, "SEFT")) {
      e = e - 8 - d;
      continue;
    }
    if (d < 4) return;
    const std::uint64_t data_start = e - 8 - d;
    const std::uint64_t h = find(file.subspan(static_cast<std::size_t>(data_start), d), "SEFH");
    if (h == kNpos) return;
    const std::uint64_t head = data_start + h;
    if (head + 12 > len) return;
    const std::uint32_t count = *get_u32le(file, head + 8);
    if (count < 1 || count > 100) return;
    for (std::uint64_t k = 0; k < count; ++k) {
      const std::uint64_t entry = head + 12 + 12 * k;
      if (entry + 12 > len) return;
      const std::uint16_t type = *get_u16le(file, entry + 2);
      const std::uint32_t back = *get_u32le(file, entry + 4);
      const std::uint32_t rlen = *get_u32le(file, entry + 8);
      // Each entry gives a type, a distance back from data_start and a record length. Only type
      // 0x0100 records are used; each has a 32-bit name length at 4, the name, then audio bytes up
      // to the record's end.
      if (back > data_start || rlen < 8) continue;
      auto record = sub_span(file, data_start - back, rlen);
      if (!record) continue;
      const std::uint32_t n = *get_u32le(*record, 4);
      if (rlen < std::uint64_t(n) + 8) continue;
      if (type != 0x0100) continue;
      std::string name = encoding::decode_utf8_or_latin1(record->subspan(8, n));
      while (!name.empty() && name.back() == '\0') name.pop_back();
      if (!name.empty())
        out.push_back(text_tag("MakerNotes", "Samsung", "Other", "EmbeddedAudioFileName", name));
      const auto audio = record->subspan(8 + std::size_t(n));
      if (!audio.empty() && read_budget::charge(audio.size())) {
        Tag t = text_tag("MakerNotes", "Samsung", "Other", "EmbeddedAudioFile", "");
        t.print_value = binary_print(audio.size());
        t.raw_value = Value::binary(Bytes(audio.begin(), audio.end()));
        out.push_back(std::move(t));
      }
    }
    return;
  }
}

void read_mie_trailer(FileSpan file, std::uint64_t m, std::vector<Tag>& out) {
  if (m == kNpos) return;
  std::size_t pos = 0;
  // The MIE parser is given everything from the signature to the end of the file, starting at
  // depth 0.
  parse_mie_elements(file.subspan(static_cast<std::size_t>(m)), pos, out, 0);
}

void check_iptc_digest(std::vector<Tag>& tags) {
  const Tag* stored = nullptr;
  const Tag* current = nullptr;
  for (const Tag& t : tags) {
    if (!stored && t.name == "IPTCDigest") stored = &t;
    if (!current && t.name == "CurrentIPTCDigest") current = &t;
  }
  // Only the first tag of each name is compared, and nothing is added unless both are present.
  if (stored && current && stored->print_value != current->print_value)
    tags.push_back(text_tag("Metaweft", "Metaweft", "Other", "Warning", "IPTCDigest is not current"));
}

namespace {

// The maker note's tag 1 value (a rational, truncated toward zero) from the first EXIF APP1.
std::optional<std::int64_t> flir_max_temperature(FileSpan file) {
  std::optional<FileSpan> tiff;
  for (std::uint64_t p = 2; p + 4 <= file.size();) {
    if (file[p] != 0xFF) { ++p; continue; }
    const std::uint8_t m = file[p + 1];
    if (m >= 0xD0 && m <= 0xD8) { p += 2; continue; }
    const std::uint16_t l = *get_u16be(file, p + 2);
    if (l < 2 || p + 2 + l > file.size()) break;
    const FileSpan payload = file.subspan(static_cast<std::size_t>(p + 4), l - 2u);
    if (m == 0xE1 && payload.size() > 6 && has_bytes_at(payload, 0, std::string_view("Exif\0\0", 6))) {
      tiff = payload.subspan(6);
      break;
    }
    p += 2 + l;
  }
  if (!tiff || tiff->size() < 8) return std::nullopt;
  const FileSpan b = *tiff;
  const Endian e = has_bytes_at(b, 0, "II") ? Endian::Little : Endian::Big;
  auto find_entry = [&](std::uint64_t dir, std::uint16_t want) -> std::optional<std::uint64_t> {
    auto n = get_u16(b, dir, e);
    if (!n) return std::nullopt;
    for (std::uint64_t i = 0; i < *n; ++i) {
      const std::uint64_t at = dir + 2 + 12 * i;
      if (!in_range(b.size(), at, 12)) break;
      if (*get_u16(b, at, e) == want) return at;
    }
    return std::nullopt;
  };
  auto exif_ptr = find_entry(*get_u32(b, 4, e), 0x8769);
  if (!exif_ptr) return std::nullopt;
  const std::uint32_t exif = *get_u32(b, *exif_ptr + 8, e);
  if (exif == 0 || !in_range(b.size(), exif, 2)) return std::nullopt;
  auto mn_entry = find_entry(exif, 0x927C);
  if (!mn_entry) return std::nullopt;
  const std::uint32_t mn_len = *get_u32(b, *mn_entry + 4, e);
  const std::uint32_t mn = *get_u32(b, *mn_entry + 8, e);
  if (mn_len < 2 || mn == 0 || !in_range(b.size(), mn, mn_len)) return std::nullopt;
  const std::uint16_t n = *get_u16(b, mn, e);
  if (n < 1 || n > 500) return std::nullopt;
  std::optional<std::int64_t> max;
  bool saw2 = false;
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t rel = 2 + 12 * i;
    if (rel + 12 > mn_len) break;
    const std::uint64_t at = mn + rel;
    const std::uint16_t tag = *get_u16(b, at, e);
    const std::uint16_t type = *get_u16(b, at + 2, e);
    const std::uint32_t count = *get_u32(b, at + 4, e);
    const std::uint32_t off = *get_u32(b, at + 8, e);
    // Only single rationals (types 5 or 10) are taken, as signed parts divided with truncation.
    // For example, 7315/100 gives 73 and -735/10 gives -73, while a zero denominator gives 0. The
    // loop stops once tags 1 and 2 have both been seen.
    if ((type != 5 && type != 10) || count != 1 || !in_range(b.size(), off, 8)) continue;
    const std::int64_t num = static_cast<std::int32_t>(*get_u32(b, off, e));
    const std::int64_t den = static_cast<std::int32_t>(*get_u32(b, off + 4, e));
    const std::int64_t v = den == 0 ? 0 : num / den;
    if (tag == 1) max = v;
    if (tag == 2) saw2 = true;
    if (max && saw2) break;
  }
  return max;
}

}  // namespace

// Acts only when some Make tag contains FLIR in any case. It renames the maker note CPUVersions to
// ImageTemperatureMin, removes the composite LensID and the maker note Quality, and puts
// ImageTemperatureMax first unless a tag of that name already exists. Both renamed and added tags
// get priority -1.
void flir_fixup(FileSpan file, std::vector<Tag>& tags) {
  const bool flir = std::any_of(tags.begin(), tags.end(), [](const Tag& t) {
    return t.name == "Make" && encoding::to_upper(t.print_value).find("FLIR") != std::string::npos;
  });
  if (!flir) return;
  for (Tag& t : tags) {
    if (t.name == "CPUVersions" && t.group.family0 == "MakerNotes") {
      t.name = t.description = "ImageTemperatureMin";
      t.id = TagId::text(t.name);
      t.priority = -1;
    }
  }
  std::erase_if(tags, [](const Tag& t) {
    return (t.name == "LensID" && t.group.family0 == "Composite") ||
           (t.name == "Quality" && t.group.family0 == "MakerNotes");
  });
  if (std::any_of(tags.begin(), tags.end(),
                  [](const Tag& t) { return t.name == "ImageTemperatureMax"; }))
    return;
  if (auto max = flir_max_temperature(file)) {
    Tag t = text_tag("MakerNotes", "FLIR", "Camera", "ImageTemperatureMax", std::to_string(*max));
    t.priority = -1;
    tags.insert(tags.begin(), std::move(t));
  }
}

}  // namespace metaweft::formats::jpeg
