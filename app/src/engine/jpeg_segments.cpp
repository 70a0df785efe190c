/*
 * Splits a JPEG into its marker segments up to the start of scan, so that the Exif and ICC profile
 * segments can be read or replaced and the file rebuilt. `parse_headers` walks the markers, and
 * both `parse` overloads then give the final SOS segment every remaining byte. `set_exif` and
 * `set_icc_profile` drop any existing copies and insert new ones after the leading APP0 segments.
 * `encode` writes the start-of-image marker, then each segment with a freshly computed length.
 */
#include "engine/jpeg_segments.hpp"

#include <algorithm>
#include <cstring>
#include <map>

namespace Snapmender_lib::engine::jpeg_segments {

namespace {
constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kApp0 = 0xE0;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kApp2 = 0xE2;
// Six bytes including two NULs; all six are compared, not just the visible text.
constexpr char kExifId[] = "Exif\0\0";
constexpr std::size_t kExifIdLen = 6;
constexpr char kIccId[] = "ICC_PROFILE";  // followed by NUL, sequence number, count
// 12 bytes of the identifier with its NUL, plus one sequence byte and one count byte.
constexpr std::size_t kIccHeaderLen = 14;
// The 16-bit length field counts its own two bytes, so 65535 - 2 bytes of contents is the most
// `encode` can describe.
constexpr std::size_t kMaxPayload = 65533;

bool starts_with(const Bytes& b, const char* id, std::size_t n) {
  return b.size() >= n && std::memcmp(b.data(), id, n) == 0;
}
bool is_exif(const Segment& s) { return s.marker == kApp1 && starts_with(s.contents, kExifId, kExifIdLen); }
// Comparing 12 bytes includes the identifier's terminating NUL.
bool is_icc(const Segment& s) { return s.marker == kApp2 && starts_with(s.contents, kIccId, 12); }
}  // namespace

namespace {
// Parses up to the start of scan; `tail` receives the offset of the scan segment's contents.
std::optional<std::vector<Segment>> parse_headers(std::span<const std::uint8_t> d, ParseError* err,
                                                  std::size_t& tail);
}  // namespace

std::optional<JpegSegments> JpegSegments::parse(std::span<const std::uint8_t> d, ParseError* err) {
  std::size_t tail = 0;
  auto segs = parse_headers(d, err, tail);
  if (!segs) return std::nullopt;
  JpegSegments out;
  out.segments_ = std::move(*segs);
  // The SOS segment's contents become everything from `tail` to the end: its own header (length
  // bytes included), the scan data, EOI and any trailing bytes, all kept verbatim.
  out.segments_.back().contents.assign(d.begin() + static_cast<std::ptrdiff_t>(tail), d.end());
  return out;
}

std::optional<JpegSegments> JpegSegments::parse(Bytes&& d, ParseError* err) {
  std::size_t tail = 0;
  auto segs = parse_headers(d, err, tail);
  if (!segs) return std::nullopt;
  JpegSegments out;
  out.segments_ = std::move(*segs);
  // Erasing the front and moving the buffer keeps its allocation instead of copying the scan data.
  d.erase(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(tail));
  out.segments_.back().contents = std::move(d);
  return out;
}

namespace {
std::optional<std::vector<Segment>> parse_headers(std::span<const std::uint8_t> d, ParseError* err,
                                                  std::size_t& tail) {
  // `err` may be null; the text is then dropped.
  auto fail = [&](std::string t) -> std::optional<std::vector<Segment>> {
    if (err) err->text = std::move(t);
    return std::nullopt;
  };
  if (d.size() < 2 || d[0] != 0xFF || d[1] != 0xD8) return fail("not a JPEG file: no start-of-image marker");
  std::vector<Segment> out;
  std::size_t pos = 2;
  for (;;) {
    if (pos >= d.size()) return fail("unexpected end of data before the start of scan");
    if (d[pos] != 0xFF) return fail("expected a marker at offset " + std::to_string(pos));
    while (pos < d.size() && d[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= d.size()) return fail("unexpected end of data before the start of scan");
    std::uint8_t marker = d[pos++];
    if (marker == 0xD8 || marker == 0xD9) return fail("unexpected marker before the start of scan");
    // TEM and RST0–RST7 carry no length field, so they are kept as standalone markers.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      out.push_back(Segment{marker, {}, true});
      continue;
    }
    if (marker == kSos) {
      out.push_back(Segment{marker, {}, false});
      tail = pos;
      return out;
    }
    if (pos + 2 > d.size()) return fail("segment length runs past the end of data");
    // Big-endian, counting itself: bytes 00 10 give 16, of which 14 are contents.
    std::size_t len = (static_cast<std::size_t>(d[pos]) << 8) | d[pos + 1];
    if (len < 2 || pos + len > d.size()) return fail("segment length runs past the end of data");
    out.push_back(Segment{marker, Bytes(d.begin() + pos + 2, d.begin() + pos + len), false});
    pos += len;
  }
}
}  // namespace

std::optional<Bytes> JpegSegments::exif() const {
  for (const auto& s : segments_)
    if (is_exif(s)) return Bytes(s.contents.begin() + kExifIdLen, s.contents.end());
  return std::nullopt;
}

// Leading APP0 segments stay first, e.g. [APP0, APP0, DQT] gives 2.
std::size_t JpegSegments::header_insert_position() const {
  std::size_t i = 0;
  while (i < segments_.size() && segments_[i].marker == kApp0) ++i;
  return i;
}

void JpegSegments::set_exif(std::span<const std::uint8_t> block) {
  // Every Exif segment is removed, so duplicates collapse into the single new one.
  std::erase_if(segments_, is_exif);
  Segment s{kApp1, Bytes(kExifId, kExifId + kExifIdLen), false};
  s.contents.insert(s.contents.end(), block.begin(), block.end());
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(header_insert_position()), std::move(s));
}

std::optional<Bytes> JpegSegments::icc_profile() const {
  std::multimap<std::uint8_t, const Segment*> chunks;
  for (const auto& s : segments_)
    if (is_icc(s) && s.contents.size() >= kIccHeaderLen) chunks.emplace(s.contents[12], &s);
  if (chunks.empty()) return std::nullopt;
  Bytes out;
  for (const auto& [seq, s] : chunks) out.insert(out.end(), s->contents.begin() + kIccHeaderLen, s->contents.end());
  return out;
}

void JpegSegments::set_icc_profile(std::span<const std::uint8_t> profile) {
  std::erase_if(segments_, is_icc);
  constexpr std::size_t chunk = kMaxPayload - kIccHeaderLen;
  // Each chunk holds 65519 bytes: a 100000-byte profile gives 2 chunks (65519 + 34481), and an
  // empty profile gives one header-only chunk.
  std::size_t count = std::max<std::size_t>(1, (profile.size() + chunk - 1) / chunk);
  // The old ICC segments are already erased, so this leaves the file with no profile.
  if (count > 255) return;  // cannot be stored in APP2 chunks
  std::size_t pos = header_insert_position();
  while (pos < segments_.size() && segments_[pos].marker == kApp1) ++pos;
  for (std::size_t i = 0; i < count; ++i) {
    Segment s{kApp2, Bytes(kIccId, kIccId + 12), false};
    s.contents.push_back(static_cast<std::uint8_t>(i + 1));
    s.contents.push_back(static_cast<std::uint8_t>(count));
    std::size_t b = i * chunk, e = std::min(profile.size(), b + chunk);
    s.contents.insert(s.contents.end(), profile.begin() + b, profile.begin() + e);
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(pos + i), std::move(s));
  }
}

void JpegSegments::insert(std::size_t position, Segment seg) {
  // Out-of-range positions append just before nothing, i.e. at the end, which can place a segment
  // after SOS.
  position = std::min(position, segments_.size());
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(position), std::move(seg));
}

Bytes JpegSegments::encode() const {
  std::size_t total = 2;
  // Four bytes per segment is an upper bound; standalone and SOS segments write only two.
  for (const auto& s : segments_) total += 4 + s.contents.size();
  Bytes out;
  out.reserve(total);
  out.push_back(0xFF);
  out.push_back(0xD8);
  for (const auto& s : segments_) {
    out.push_back(0xFF);
    out.push_back(s.marker);
    if (s.standalone) continue;
    // SOS contents already begin with the length copied from the input, so none is added.
    if (s.marker != kSos) {
      std::size_t len = s.contents.size() + 2;
      out.push_back(static_cast<std::uint8_t>(len >> 8));
      out.push_back(static_cast<std::uint8_t>(len & 0xFF));
    }
    out.insert(out.end(), s.contents.begin(), s.contents.end());
  }
  return out;
}

}  // namespace Snapmender_lib::engine::jpeg_segments
