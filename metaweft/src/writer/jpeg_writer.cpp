// JPEG rewriter: one pass over the segments; metadata segments replaced, dropped or added;
// everything from the start of scan on copied unchanged.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/byte_reader.hpp"
#include "base/md5.hpp"
#include "writer/container_writers.hpp"
#include "writer/psd_resources.hpp"

namespace metaweft::writer::jpeg_writer {
namespace {

// Each identifier includes its trailing NUL bytes. The explicit sizes keep those NULs inside the
// string_view.
constexpr std::string_view kExifId("Exif\0\0", 6);
constexpr std::string_view kXmpId("http://ns.adobe.com/xap/1.0/\0", 29);
constexpr std::string_view kXmpExtId("http://ns.adobe.com/xmp/extension/\0", 35);
constexpr std::string_view kPhotoshopId("Photoshop 3.0\0", 14);
// The 16-bit segment length counts its own 2 bytes, so a payload holds at most 65535 - 2 = 65533
// bytes.
constexpr std::size_t kMaxPayload = 65533;

Error damaged() { return Error::invalid_data("damaged JPEG segment structure"); }

// The caller must keep the payload within kMaxPayload. Otherwise len is cut to 16 bits and the
// segment header lies.
void put_segment(Bytes& out, std::uint8_t marker, std::span<const std::uint8_t> payload) {
  const std::size_t len = payload.size() + 2;
  out.insert(out.end(), {0xFF, marker, std::uint8_t(len >> 8), std::uint8_t(len)});
  out.insert(out.end(), payload.begin(), payload.end());
}
void put_segment(Bytes& out, std::uint8_t marker, std::string_view id, std::span<const std::uint8_t> body) {
  const std::size_t len = id.size() + body.size() + 2;
  out.insert(out.end(), {0xFF, marker, std::uint8_t(len >> 8), std::uint8_t(len)});
  out.insert(out.end(), id.begin(), id.end());
  out.insert(out.end(), body.begin(), body.end());
}

struct Segment {
  std::uint8_t marker;
  std::size_t start;  // of FF
  std::size_t end;    // past the payload
  std::span<const std::uint8_t> payload;
};

// No marker is checked here. The write loop pairs this test with 0xE1, while is_std_xmp uses it to
// exclude EXIF.
bool is_exif(const Segment& s) { return s.payload.size() >= 7 && has_bytes_at(s.payload, 0, kExifId); }
bool is_std_xmp(const Segment& s) {
  return s.marker == 0xE1 && !is_exif(s) && s.payload.size() >= 30 && has_bytes_at(s.payload, 0, kXmpId);
}
// The 35-byte identifier must be followed by a 32-character GUID, which the write loop reads at
// offset 35.
bool is_ext_xmp(const Segment& s) {
  return s.marker == 0xE1 && s.payload.size() >= 35 + 32 && has_bytes_at(s.payload, 0, kXmpExtId);
}
bool is_photoshop(const Segment& s) {
  return s.marker == 0xED && has_bytes_at(s.payload, 0, kPhotoshopId);
}
bool is_mpf(const Segment& s) {
  return s.marker == 0xE2 && has_bytes_at(s.payload, 0, std::string_view("MPF\0", 4));
}

// The GUID that xmpNote:HasExtendedXMP names in a packet, if any.
std::string extended_guid(std::string_view packet) {
  // The scan skips to the first quote (attribute form) or '>' (element form) after the name, then
  // reads up to a closing quote or '<'. For example, HasExtendedXMP="ABC" gives ABC. With no
  // opening delimiter the result is empty.
  auto at = packet.find("HasExtendedXMP");
  if (at == std::string_view::npos) return {};
  std::size_t i = at + 14;
  while (i < packet.size() && packet[i] != '"' && packet[i] != '\'' && packet[i] != '>') ++i;
  if (i >= packet.size()) return {};
  ++i;
  std::size_t j = i;
  while (j < packet.size() && packet[j] != '"' && packet[j] != '\'' && packet[j] != '<') ++j;
  return std::string(packet.substr(i, j - i));
}

// Photoshop resources as consecutive APP13 segments: each payload is the identifier followed by
// whole resources; only a resource larger than one segment is cut across segments.
void put_photoshop(Bytes& out, const std::vector<psd_resources::Resource>& res) {
  // 65533 - 14 = 65519 bytes of resources fit in one segment after the identifier.
  const std::size_t room = kMaxPayload - kPhotoshopId.size();
  Bytes body;
  auto flush = [&]() {
    if (!body.empty()) put_segment(out, 0xED, kPhotoshopId, body);
    body.clear();
  };
  for (const auto& r : res) {
    if (body.size() + r.raw.size() <= room) {
      body.insert(body.end(), r.raw.begin(), r.raw.end());
      continue;
    }
    flush();
    if (r.raw.size() <= room) {
      body = r.raw;
      continue;
    }
    // Every piece but the last is flushed at once. The last piece stays in body so that following
    // resources can join it. For example, a 140000-byte resource gives two 65519-byte segments,
    // and 8962 bytes stay in body.
    for (std::size_t off = 0; off < r.raw.size(); off += room) {
      const std::size_t n = std::min(room, r.raw.size() - off);
      body.assign(r.raw.begin() + off, r.raw.begin() + off + n);
      if (off + n < r.raw.size()) flush();
    }
  }
  flush();
}

// MP entries with a non-zero offset move by `delta`; the primary entry gets `primary_size`.
Result<Unit> patch_mpf(Bytes& out, std::size_t seg_payload, std::size_t payload_len,
                       std::int64_t delta, std::uint64_t primary_size) {
  // mp skips the 4-byte "MPF\0" identifier. MP offsets count from this TIFF-style header.
  std::span<std::uint8_t> mp(out.data() + seg_payload + 4, payload_len - 4);
  Endian e;
  if (has_bytes_at(mp, 0, "II")) e = Endian::Little;
  else if (has_bytes_at(mp, 0, "MM")) e = Endian::Big;
  else return Error::invalid_data("damaged MPF data");
  auto ifd = get_u32(mp, 4, e);
  auto count = ifd ? get_u16(mp, *ifd, e) : std::nullopt;
  if (!count) return Error::invalid_data("damaged MPF data");
  auto put32 = [&](std::uint64_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      mp[at + i] = std::uint8_t(e == Endian::Big ? v >> (8 * (3 - i)) : v >> (8 * i));
  };
  for (std::uint32_t i = 0; i < *count; ++i) {
    // Each IFD entry takes 12 bytes after the 2-byte count. Tag 0xB002 points at 16-byte records,
    // with the image size at +4 and the data offset at +8.
    const std::uint64_t ent = *ifd + 2 + 12ull * i;
    auto tag = get_u16(mp, ent, e);
    if (!tag) return Error::invalid_data("damaged MPF data");
    if (*tag != 0xB002) continue;
    auto n = get_u32(mp, ent + 4, e);
    auto off = get_u32(mp, ent + 8, e);
    if (!n || !off || !in_range(mp.size(), *off, *n)) return Error::invalid_data("damaged MPF data");
    for (std::uint64_t k = 0; k + 16 <= *n; k += 16) {
      const std::uint64_t rec = *off + k;
      const std::uint32_t data_off = *get_u32(mp, rec + 8, e);
      // A data offset of zero marks the primary image, whose size is rewritten instead of its
      // offset.
      if (data_off == 0) {
        put32(rec + 4, static_cast<std::uint32_t>(std::min<std::uint64_t>(primary_size, UINT32_MAX)));
      } else {
        const std::int64_t moved = std::int64_t(data_off) + delta;
        if (moved < 0 || moved > std::int64_t(UINT32_MAX)) return Error::invalid_data("damaged MPF data");
        put32(rec + 8, static_cast<std::uint32_t>(moved));
      }
    }
    // Only the first 0xB002 entry is patched.
    return Unit{};
  }
  return Unit{};
}

// The segments before the start of scan; nullopt when the structure is damaged.
std::optional<std::pair<std::vector<Segment>, std::size_t>> walk(ByteView data) {
  std::vector<Segment> segs;
  // The walk starts past the SOI marker at offset 0. Bytes other than 0xFF between segments are
  // skipped.
  std::size_t pos = 2;
  while (pos + 4 <= data.size()) {
    if (data[pos] != 0xFF) { ++pos; continue; }
    const std::uint8_t m = data[pos + 1];
    if (m == 0x00 || m == 0xFF) { pos += 2; continue; }
    // RSTn and SOI carry no length. They are stored with end = start + 2 and an empty payload,
    // which the write loop uses to recognise them.
    if (m >= 0xD0 && m <= 0xD8) { segs.push_back({m, pos, pos + 2, {}}); pos += 2; continue; }
    // The offset of the SOS marker is returned with the segments. Everything from there on is
    // copied raw.
    if (m == 0xDA) return std::pair{std::move(segs), pos};
    const std::uint16_t len = *get_u16be(data, pos + 2);
    if (len < 2 || !in_range(data.size(), pos + 2, len)) return std::nullopt;
    segs.push_back({m, pos, pos + 2 + len, data.subspan(pos + 4, len - 2u)});
    pos += 2 + std::size_t(len);
  }
  // Reaching the end of the data without an SOS counts as damage.
  return std::nullopt;
}

}  // namespace

// Returns the first standard XMP packet's text. The IPTC returned is the data of every 0x0404
// resource across the joined Photoshop segments, concatenated in order.
Result<CurrentBlocks> current_blocks(ByteView data) {
  if (data.size() < 2 || data[0] != 0xFF || data[1] != 0xD8) return Error::invalid_data("not a JPEG file");
  auto w = walk(data);
  if (!w) return damaged();
  CurrentBlocks cur;
  Bytes joined;
  for (const auto& s : w->first) {
    if (!cur.xmp && is_std_xmp(s)) cur.xmp = std::string(as_chars(s.payload.subspan(kXmpId.size())));
    if (is_photoshop(s)) joined.insert(joined.end(), s.payload.begin() + kPhotoshopId.size(), s.payload.end());
  }
  auto res = psd_resources::parse(joined);
  if (!res) return std::move(res).error();
  for (const auto& r : *res)
    if (r.id == 0x0404)
      cur.iptc.insert(cur.iptc.end(), r.raw.begin() + r.data_offset, r.raw.begin() + r.data_offset + r.data_size);
  return cur;
}

Result<Bytes> write_jpeg(ByteView data, const std::optional<Bytes>& exif,
                         const std::optional<std::string>& xmp, const std::optional<Bytes>& iptc,
                         const std::optional<std::string>& comment, bool remove_exif,
                         bool remove_xmp, bool remove_iptc, bool remove_comment) {
  if (data.size() < 2 || data[0] != 0xFF || data[1] != 0xD8) return Error::invalid_data("not a JPEG file");
  // Every block must fit its segment before anything is written.
  if (exif && exif->size() > 65527) return Error::invalid_data("EXIF block too large for a JPEG segment");
  if (xmp && xmp->size() > 65504) return Error::invalid_data("XMP packet too large for a JPEG segment");
  // The size is rounded up to even before the comparison, so a 65507-byte block fails (it rounds
  // to 65508) and a 65506-byte one passes.
  if (iptc && iptc->size() + (iptc->size() & 1) > 65507)
    return Error::invalid_data("IPTC block too large for a JPEG segment");
  if (comment && comment->size() > 65533) return Error::invalid_data("comment too large for a JPEG segment");

  auto walked = walk(data);
  if (!walked) return damaged();
  const std::vector<Segment>& segs = walked->first;
  const std::size_t sos = walked->second;

  // Photoshop resources of all "Photoshop 3.0" APP13 segments, joined in file order.
  const bool touch_iptc = iptc.has_value() || remove_iptc;
  std::vector<psd_resources::Resource> resources;
  bool have_photoshop = false;
  if (touch_iptc) {
    Bytes joined;
    for (const auto& s : segs)
      if (is_photoshop(s)) {
        have_photoshop = true;
        joined.insert(joined.end(), s.payload.begin() + kPhotoshopId.size(), s.payload.end());
      }
    auto parsed = psd_resources::parse(joined);
    if (!parsed) return std::move(parsed).error();
    std::vector<psd_resources::Resource> kept;
    bool iptc_placed = false;
    // The MD5 of the new IPTC block, copied into a 0x0425 resource whose data is exactly 16 bytes.
    const Bytes digest = iptc ? [&] { auto d = md5::md5(*iptc); return Bytes(d.begin(), d.end()); }() : Bytes{};
    for (auto& r : *parsed) {
      // The first 0x0404 resource is replaced in place by the new data, and later ones are
      // dropped. With remove_iptc every 0x0404 goes, as does 0x0425 unless new IPTC is given.
      if (r.id == 0x0404) {
        if (iptc && !iptc_placed && !remove_iptc) {
          kept.push_back(psd_resources::make(0x0404, *iptc));
          iptc_placed = true;
        }
        continue;
      }
      if (r.id == 0x0425) {
        if (remove_iptc && !iptc) continue;
        if (iptc && r.data_size == 16) std::memcpy(r.raw.data() + r.data_offset, digest.data(), 16);
      }
      kept.push_back(std::move(r));
    }
    // With no old 0x0404, the new IPTC goes after all kept resources.
    if (iptc && !iptc_placed) kept.push_back(psd_resources::make(0x0404, *iptc));
    resources = std::move(kept);
  }

  // Extended XMP pieces survive only when the packet written still refers to them.
  std::string keep_guid;
  const bool new_packet = xmp.has_value();
  // keep_guid is empty when the new packet names no extended GUID. Every extended piece is then
  // dropped, since a piece's 32-byte GUID never equals the empty string.
  if (new_packet) keep_guid = extended_guid(*xmp);

  Bytes out;
  out.reserve(data.size() + 1024);
  out.insert(out.end(), {0xFF, 0xD8});
  bool first_seen = false, exif_done = false, xmp_done = false, iptc_done = false, com_done = false;
  std::optional<std::size_t> mpf_out;  // payload offset in out
  std::size_t mpf_len = 0, mpf_in_end = 0, mpf_out_end = 0;

  auto write_exif = [&] { put_segment(out, 0xE1, kExifId, *exif); exif_done = true; };
  auto write_xmp = [&] {
    put_segment(out, 0xE1, kXmpId, as_bytes(*xmp));
    xmp_done = true;
  };
  auto write_iptc = [&] {
    put_photoshop(out, resources);
    iptc_done = true;
  };
  auto write_com = [&] { put_segment(out, 0xFE, as_bytes(*comment)); com_done = true; };

  for (const auto& s : segs) {
    if (s.end == s.start + 2) {  // RSTn / SOI: copied
      out.insert(out.end(), {0xFF, s.marker});
      continue;
    }
    // New EXIF goes before the first length-bearing segment unless that segment is EXIF. Later
    // EXIF segments are then dropped because exif_done is set.
    if (exif && !first_seen && !is_exif(s)) write_exif();
    first_seen = true;
    auto copy = [&] { out.insert(out.end(), data.begin() + s.start, data.begin() + s.end); };
    if (s.marker == 0xE1 && is_exif(s)) {
      if (remove_exif) {}
      else if (exif) { if (!exif_done) write_exif(); }
      else copy();
    } else if (is_std_xmp(s)) {
      if (remove_xmp) {}
      else if (xmp) { if (!xmp_done) write_xmp(); }
      else copy();
    } else if (is_ext_xmp(s)) {
      const std::string guid(as_chars(s.payload.subspan(35, 32)));
      if (remove_xmp && !new_packet) {}
      else if (new_packet && guid != keep_guid) {}
      else copy();
    } else if (is_photoshop(s)) {
      // All Photoshop segments collapse into the first one's place. Later ones are dropped once
      // iptc_done is set. An empty resource list writes nothing.
      if (!touch_iptc) copy();
      else if (!iptc_done) write_iptc();
    } else if (s.marker == 0xFE) {
      if (remove_comment) {}
      else if (comment) { if (!com_done) write_com(); }
      else copy();
    } else {
      // For the first MPF segment, this records where its payload starts in out (past FF E2 and
      // the length bytes) and where the segment ended in the input.
      if (is_mpf(s) && !mpf_out) {
        mpf_out = out.size() + 4;
        mpf_len = s.payload.size();
        mpf_in_end = s.end;
      }
      copy();
      // Set once, just after the MPF segment is copied, so it marks that segment's end in out.
      if (mpf_out && mpf_out_end == 0) mpf_out_end = out.size();
    }
  }
  if (exif && !exif_done) write_exif();
  if (xmp && !xmp_done) write_xmp();
  // With old APP13 segments, write_iptc already ran at the first one. Otherwise the resource list,
  // holding the new IPTC, goes after all other headers.
  if (iptc && !iptc_done && !have_photoshop) write_iptc();
  if (comment && !com_done) write_com();

  if (mpf_out) {
    // Scan data is copied unchanged, so secondary images move by the change in header bytes after
    // the MPF segment. For example, 100 bytes added after MPF gives a delta of 100, and 100 bytes
    // added before it gives 0.
    const std::int64_t delta = (std::int64_t(out.size()) - std::int64_t(mpf_out_end)) -
                               (std::int64_t(sos) - std::int64_t(mpf_in_end));
    // The primary image ends where the first secondary one starts, or at the file's end.
    std::uint64_t primary = 0;
    {
      // The primary size is read from the input's MPF data, since out is changed only by
      // patch_mpf.
      std::span<const std::uint8_t> mp = data.subspan(mpf_in_end - mpf_len + 4, mpf_len - 4);
      Endian e = has_bytes_at(mp, 0, "II") ? Endian::Little : Endian::Big;
      auto ifd = get_u32(mp, 4, e);
      auto count = ifd ? get_u16(mp, *ifd, e) : std::nullopt;
      for (std::uint32_t i = 0; count && i < *count; ++i) {
        const std::uint64_t ent = *ifd + 2 + 12ull * i;
        if (get_u16(mp, ent, e) != 0xB002) continue;
        auto off = get_u32(mp, ent + 8, e);
        // Reads the size field of the first 16-byte record.
        if (off) primary = get_u32(mp, *off + 4, e).value_or(0);
      }
    }
    // The primary image spans the headers, so its size changes by the same amount they do. For
    // example, a 50000-byte primary with 2000 header bytes added becomes 52000. A negative result
    // is clamped to 0.
    const std::int64_t growth = std::int64_t(out.size()) - std::int64_t(sos);
    const std::int64_t new_primary = std::int64_t(primary) + growth;
    auto r = patch_mpf(out, *mpf_out, mpf_len, delta, new_primary < 0 ? 0 : std::uint64_t(new_primary));
    if (!r) return std::move(r).error();
  }
  // The scan, trailing data and secondary images are appended as they were.
  out.insert(out.end(), data.begin() + sos, data.end());
  return out;
}

}  // namespace metaweft::writer::jpeg_writer
