// Vorbis comments in FLAC files and in Ogg Vorbis and Opus streams. The new values are merged
// into the comments already there; the old vendor string and every old comment stay.

#include <algorithm>
#include <array>
#include <iterator>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer {
namespace {

// This vendor string is used only when no readable old comment structure supplies one, as for a
// FLAC file without a comment block.
constexpr std::string_view kVendor = "metaweft";

void put_le32(Bytes& out, std::uint64_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void append(Bytes& out, ByteView b) { out.insert(out.end(), b.begin(), b.end()); }
void append(Bytes& out, std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }

// A comment as stored, and its key upper-cased when it has one.
struct Entry {
  Bytes raw;
  std::optional<std::string> key;
  // The bytes in raw before the '=', so the old key keeps its own spelling while its value is
  // replaced.
  std::size_t key_length = 0;
};

// The comment structure `old` (from its vendor length on) with the pairs merged in: the
// first entry whose key matches a name (both upper-cased) takes its value, else NAME=value is
// appended; later entries of that key go. `consumed` is where the last comment read ends; `readable` says whether the old
// structure held its vendor string and count.
struct Merged {
  Bytes data;
  std::uint64_t consumed = 0;
  bool readable = false;
};

Merged merge_comments(ByteView old, const Pairs& pairs) {
  Merged m;
  ByteView vendor = as_bytes(kVendor);
  std::vector<Entry> entries;
  const auto vendor_length = get_u32le(old, 0);
  // The vendor string and the 4-byte comment count must both fit. Otherwise nothing old is read,
  // the vendor falls back to kVendor and readable stays false.
  if (vendor_length && in_range(old.size(), 4, std::uint64_t(*vendor_length) + 4)) {
    m.readable = true;
    vendor = old.subspan(4, *vendor_length);
    const std::uint32_t count = *get_u32le(old, 4 + std::uint64_t(*vendor_length));
    std::uint64_t pos = 8 + std::uint64_t(*vendor_length);
    m.consumed = pos;
    // The loop ends at the stated count, when a length field no longer fits, or when a comment
    // runs past the end. consumed then marks the end of the last whole comment.
    for (std::uint32_t i = 0; i < count && in_range(old.size(), pos, 4); ++i) {
      const std::uint64_t length = *get_u32le(old, pos);
      if (!in_range(old.size(), pos + 4, length)) break;
      Entry e;
      e.raw.assign(old.begin() + pos + 4, old.begin() + pos + 4 + length);
      const std::string text = encoding::decode_utf8_or_latin1(e.raw);
      if (const auto eq = text.find('='); eq != std::string::npos) {
        e.key = encoding::to_upper(std::string_view(text).substr(0, eq));
        // The '=' is searched again in the raw bytes, since offsets in the decoded text need not
        // match byte offsets in raw.
        e.key_length = std::size_t(std::find(e.raw.begin(), e.raw.end(), '=') - e.raw.begin());
      }
      entries.push_back(std::move(e));
      pos += 4 + length;
      m.consumed = pos;
    }
  }
  // A run of pairs of one name is one value's items: they take the place of the first old
  // comment of that name, and the name's other old comments go, so a value is never doubled.
  for (std::size_t i = 0; i < pairs.size();) {
    const std::string upper = encoding::to_upper(pairs[i].first);
    std::size_t run_end = i + 1;
    while (run_end < pairs.size() && encoding::to_upper(pairs[run_end].first) == upper) ++run_end;
    // Example: old [ARTIST=a, title=x, TITLE=y] with pairs (Title, n1), (TITLE, n2) form one run.
    // fresh becomes [title=n1, TITLE=n2], both old TITLE entries are erased, and fresh goes in at
    // index 1, giving [ARTIST=a, title=n1, TITLE=n2].
    auto first = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == upper; });
    std::vector<Entry> fresh;
    for (std::size_t k = i; k < run_end; ++k) {
      Entry e;
      if (k == i && first != entries.end()) {
        e = *first;  // keeps the old key's spelling
        e.raw.resize(e.key_length);
      } else {
        append(e.raw, upper);
        e.key = upper;
        e.key_length = upper.size();
      }
      e.raw.push_back('=');
      append(e.raw, pairs[k].second);
      fresh.push_back(std::move(e));
    }
    // `first` is the name's first comment, so nothing before it goes.
    const std::size_t at = first != entries.end() ? std::size_t(first - entries.begin()) : entries.size();
    std::erase_if(entries, [&](const Entry& e) { return e.key == upper; });
    entries.insert(entries.begin() + std::ptrdiff_t(at), std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    i = run_end;
  }
  // Output layout: the vendor length and vendor, the comment count, then each comment as a 32-bit
  // little-endian length followed by its bytes.
  put_le32(m.data, vendor.size());
  append(m.data, vendor);
  put_le32(m.data, entries.size());
  for (const Entry& e : entries) {
    put_le32(m.data, e.raw.size());
    append(m.data, e.raw);
  }
  return m;
}

// A size estimate from the pairs alone, made before any parsing: one pair (TITLE, abc) counts 8 +
// 20 + 3 = 31. The merged data is checked again against the same limit.
bool too_long(const Pairs& pairs, std::uint64_t limit) {
  std::uint64_t total = 0;
  for (const auto& [name, value] : pairs) total += 8 + 4 * name.size() + value.size();
  return total >= limit;
}

// ---- Ogg pages ----

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  // The Ogg page CRC: polynomial 0x04C11DB7, shifted most significant bit first, starting from 0
  // with no final inversion.
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i << 24;
    for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
    t[i] = r;
  }
  return t;
}();

// The page's checksum computed with its CRC field as zero, then stored.
void seal_page(std::uint8_t* page, std::size_t size) {
  for (int i = 22; i < 26; ++i) page[i] = 0;
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ page[i]) & 0xFF];
  // The CRC is stored little-endian in bytes 22–25.
  for (int i = 0; i < 4; ++i) page[22 + i] = std::uint8_t(crc >> (8 * i));
}

// One physical page: pos is its capture pattern, data its body after the lacing table, and end one
// past the body. flags is the header-type byte and segments the lacing-table length.
struct Page {
  std::uint64_t pos, data, end;
  std::uint32_t serial, sequence;
  std::uint8_t flags;
  std::uint8_t segments;
};

std::optional<std::vector<Page>> walk_pages(ByteView d) {
  std::vector<Page> pages;
  for (std::uint64_t pos = 0; pos < d.size();) {
    // Any byte run that is not a page with stream structure version 0 makes the whole walk fail;
    // pages are taken back to back.
    if (!in_range(d.size(), pos, 27) || !has_bytes_at(d, pos, "OggS") || d[pos + 4] != 0) return std::nullopt;
    const std::uint8_t segments = d[pos + 26];
    const std::uint64_t data = pos + 27 + segments;
    if (data > d.size()) return std::nullopt;
    std::uint64_t length = 0;
    // The body length is the sum of the lacing values.
    for (std::uint64_t i = 0; i < segments; ++i) length += d[pos + 27 + i];
    if (!in_range(d.size(), data, length)) return std::nullopt;
    pages.push_back({pos, data, data + length, *get_u32le(d, pos + 14), *get_u32le(d, pos + 18), d[pos + 5], segments});
    pos = data + length;
  }
  return pages;
}

// A header packet of the first stream: its bytes, the page it starts on and whether it
// starts that page, the page it ends on and whether it ends that page.
struct HeaderPacket {
  Bytes bytes;
  std::size_t first_page = 0, last_page = 0;
  bool starts_page = false, ends_page = false;
};

Result<std::vector<HeaderPacket>> header_packets(ByteView d, const std::vector<Page>& pages) {
  std::vector<HeaderPacket> packets;
  HeaderPacket current;
  bool open = false;
  // Vorbis has three header packets (identification, comment, setup). The count drops to two once
  // the first packet shows Opus.
  std::size_t wanted = 3;
  for (std::size_t p = 0; p < pages.size() && packets.size() < wanted; ++p) {
    const Page& page = pages[p];
    // Every page up to the last header packet must belong to the first page's stream.
    if (page.serial != pages[0].serial)
      return Error::invalid_data("the Ogg header pages interleave several streams; writing them is not supported");
    std::uint64_t pos = page.data;
    for (std::uint8_t s = 0; s < page.segments && packets.size() < wanted; ++s) {
      const std::uint8_t length = d[page.pos + 27 + s];
      if (!open) {
        current = {};
        current.first_page = p;
        current.starts_page = s == 0;
        open = true;
      }
      append(current.bytes, d.subspan(pos, length));
      pos += length;
      // A 255-byte segment means the packet goes on in the next segment, possibly on the next
      // page, so the packet stays open across pages.
      if (length == 255) continue;
      current.last_page = p;
      current.ends_page = s + 1 == page.segments;
      packets.push_back(std::move(current));
      open = false;
      if (packets.size() == 1) {
        const Bytes& id = packets[0].bytes;
        if (has_bytes_at(id, 0, "OpusHead")) wanted = 2;
        else if (has_bytes_at(id, 0, "\x7F" "FLAC"))
          return Error::invalid_data("writing comments into FLAC in Ogg is not supported");
        else if (!has_bytes_at(id, 0, "\x01vorbis"))
          return Error::invalid_data("the Ogg stream is neither Vorbis nor Opus; its comments cannot be written");
      }
    }
  }
  if (packets.size() < wanted) return Error::invalid_data("the Ogg stream has no readable comment header");
  return packets;
}

// `packets` laced onto pages of at most 255 segments, numbered from `sequence`; the last page
// takes `last_flags`.
Bytes build_pages(const std::vector<const Bytes*>& packets, const Page& model, ByteView d,
                  std::uint32_t sequence, std::uint8_t last_flags, std::uint32_t& count) {
  struct Segment {
    const std::uint8_t* data;
    std::uint8_t length;
  };
  std::vector<Segment> segments;
  for (const Bytes* p : packets) {
    std::size_t at = 0;
    // Lacing: 600 bytes become 255, 255, 90; 510 bytes become 255, 255, 0, with the zero-length
    // segment marking the end.
    for (; p->size() - at >= 255; at += 255) segments.push_back({p->data() + at, 255});
    segments.push_back({p->data() + at, std::uint8_t(p->size() - at)});
  }
  Bytes out;
  count = 0;
  bool continued = false;
  // Each page takes up to 255 segments; count ends as the number of pages built.
  for (std::size_t first = 0; first < segments.size(); first += 255, ++count) {
    const std::size_t n = std::min<std::size_t>(255, segments.size() - first);
    const std::size_t start = out.size();
    // The model page's 27-byte header supplies the capture pattern, version and serial. The flags,
    // granule, sequence, segment count and CRC are overwritten below.
    append(out, d.subspan(model.pos, 27));
    bool packet_ends = false;
    for (std::size_t i = 0; i < n; ++i) {
      out.push_back(segments[first + i].length);
      packet_ends |= segments[first + i].length < 255;
    }
    for (std::size_t i = 0; i < n; ++i)
      out.insert(out.end(), segments[first + i].data, segments[first + i].data + segments[first + i].length);
    std::uint8_t* page = out.data() + start;
    const bool last = first + n == segments.size();
    // 0x01 marks a page that continues a packet from the previous page; only the last page
    // receives last_flags.
    page[5] = std::uint8_t((continued ? 0x01 : 0) | (last ? last_flags : 0));
    // Header pages carry granule 0; a page on which no packet ends carries -1.
    for (int i = 0; i < 8; ++i) page[6 + i] = packet_ends ? 0 : 0xFF;
    const std::uint32_t seq = sequence + count;
    for (int i = 0; i < 4; ++i) page[18 + i] = std::uint8_t(seq >> (8 * i));
    page[26] = std::uint8_t(n);
    // The next page continues a packet when this one ends on a 255-byte segment.
    continued = segments[first + n - 1].length == 255;
    seal_page(page, out.size() - start);
  }
  return out;
}

}  // namespace

namespace flac_writer {

// FLAC metadata blocks follow the 4-byte marker. A comment block is rewritten in place, or a new
// one is inserted after STREAMINFO, and all other blocks and the audio are copied.
Result<Bytes> write_flac(ByteView d, const Pairs& pairs) {
  if (d.size() < 8 || !has_bytes_at(d, 0, "fLaC")) return Error::invalid_data("not a FLAC file");
  if (pairs.empty()) return Bytes(d.begin(), d.end());
  constexpr std::uint64_t kMaxBlock = 1u << 24;
  if (too_long(pairs, kMaxBlock)) return Error::invalid_data("the new FLAC comment block is too large");

  Bytes out(d.begin(), d.begin() + 4);
  bool found = false;
  std::optional<std::size_t> after_first;
  bool first_is_last_streaminfo = false, first_is_streaminfo = false;
  std::uint64_t pos = 4;
  while (in_range(d.size(), pos, 4)) {
    const std::uint8_t header = d[pos];
    // Byte 0 holds the last-block flag (0x80) and the type in its low 7 bits; the low 24 bits of
    // the big-endian word are the body length.
    const std::uint64_t length = *get_u32be(d, pos) & 0xFFFFFF;
    if (!in_range(d.size(), pos + 4, length))
      return Error::invalid_data("a FLAC metadata block runs past the end of the file");
    const ByteView body = d.subspan(pos + 4, length);
    // Type 4 is the Vorbis comment block. Each one found is merged and rewritten with its
    // last-block flag kept.
    if ((header & 0x7F) == 4) {
      const Merged m = merge_comments(body, pairs);
      if (m.data.size() >= kMaxBlock) return Error::invalid_data("the new FLAC comment block is too large");
      out.push_back(header & 0x80 ? 0x84 : 0x04);
      for (int shift = 16; shift >= 0; shift -= 8) out.push_back(std::uint8_t(m.data.size() >> shift));
      append(out, m.data);
      found = true;
    } else {
      append(out, d.subspan(pos, 4 + length));
    }
    // after_first is where the first block ends in out, the place a new comment block would go.
    if (!after_first) {
      after_first = out.size();
      first_is_streaminfo = (header & 0x7F) == 0;
      first_is_last_streaminfo = first_is_streaminfo && (header & 0x80);
    }
    pos += 4 + length;
    // The last-block flag ends the metadata; the audio frames and anything else that follows are
    // copied unchanged.
    if (header & 0x80) break;
  }
  append(out, d.subspan(pos));
  if (found) return out;

  // No comment block: a new one right after STREAMINFO, which hands over its last-block flag.
  if (!first_is_streaminfo) return Error::invalid_data("the FLAC file does not begin with its STREAMINFO block");
  const Merged m = merge_comments({}, pairs);
  Bytes block{std::uint8_t(first_is_last_streaminfo ? 0x84 : 0x04)};
  for (int shift = 16; shift >= 0; shift -= 8) block.push_back(std::uint8_t(m.data.size() >> shift));
  append(block, m.data);
  // out[4] is STREAMINFO's header byte. Its last-block flag is cleared, since the inserted block
  // now carries it.
  out[4] &= 0x7F;
  out.insert(out.begin() + std::ptrdiff_t(*after_first), block.begin(), block.end());
  return out;
}

}  // namespace flac_writer

namespace ogg_writer {

Result<Bytes> write_ogg(ByteView d, const Pairs& pairs) {
  // A page header alone is 27 bytes.
  if (d.size() <= 26 || !has_bytes_at(d, 0, "OggS")) return Error::invalid_data("not an OGG file");
  if (pairs.empty()) return Bytes(d.begin(), d.end());
  if (too_long(pairs, std::uint64_t(1) << 32)) return Error::invalid_data("the new Ogg comments are too large");
  const auto pages = walk_pages(d);
  if (!pages) return Error::invalid_data("the Ogg stream cannot be walked");
  auto packets = header_packets(d, *pages);
  if (!packets) return std::move(packets).error();

  const HeaderPacket& comment = (*packets)[1];
  // header_packets returns two packets only for Opus.
  const bool opus = packets->size() == 2;
  const std::string_view marker = opus ? "OpusTags" : "\x03vorbis";
  if (!has_bytes_at(comment.bytes, 0, marker)) return Error::invalid_data("the Ogg stream has no readable comment header");
  const HeaderPacket& last = packets->back();
  // The comment must open a page after the identification page, and the last header packet must
  // close its page, so the rebuilt pages replace whole old pages.
  if (!comment.starts_page || comment.first_page == 0 || !last.ends_page)
    return Error::invalid_data("the Ogg header pages are laid out in a way that cannot be rewritten");

  // The comment structure starts right after the 7-byte Vorbis or 8-byte Opus marker.
  const ByteView old_data = ByteView(comment.bytes).subspan(marker.size());
  const Merged m = merge_comments(old_data, pairs);
  if (!m.readable) return Error::invalid_data("the Ogg stream has no readable comment header");
  if (m.data.size() >= (std::uint64_t(1) << 32)) return Error::invalid_data("the new Ogg comments are too large");
  Bytes new_comment(marker.begin(), marker.end());
  append(new_comment, m.data);
  // Bytes after the last comment read, such as Vorbis's framing bit, are kept.
  append(new_comment, old_data.subspan(m.consumed));

  std::vector<const Bytes*> repaged{&new_comment};
  // A Vorbis setup packet can share pages with the comment, so it is laced again along with it;
  // Opus has only the tags packet.
  if (!opus) repaged.push_back(&last.bytes);
  const Page& first = (*pages)[comment.first_page];
  const Page& end = (*pages)[last.last_page];
  std::uint32_t count = 0;
  // The rebuilt pages reuse the first old page's header and sequence number, and end with the old
  // last page's end-of-stream bit (0x04).
  const Bytes rebuilt = build_pages(repaged, first, d, first.sequence, end.flags & 0x04, count);
  // Unsigned wraparound lets shift stand for fewer pages too: 2 old pages rebuilt as 1 give
  // 0xFFFFFFFF, and a later sequence 5 becomes 4.
  const std::uint32_t shift = count - std::uint32_t(last.last_page - comment.first_page + 1);

  Bytes out(d.begin(), d.begin() + std::ptrdiff_t(first.pos));
  append(out, rebuilt);
  for (std::size_t p = last.last_page + 1; p < pages->size(); ++p) {
    const Page& page = (*pages)[p];
    const std::size_t at = out.size();
    append(out, d.subspan(page.pos, page.end - page.pos));
    // Pages of other streams keep their numbers; pages of this stream are renumbered and their CRC
    // recomputed.
    if (shift == 0 || page.serial != first.serial) continue;
    const std::uint32_t seq = page.sequence + shift;
    for (int i = 0; i < 4; ++i) out[at + 18 + std::size_t(i)] = std::uint8_t(seq >> (8 * i));
    seal_page(out.data() + at, page.end - page.pos);
  }
  return out;
}

}  // namespace ogg_writer
}  // namespace metaweft::writer
