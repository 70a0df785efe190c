// Matroska and WebM: the new values become one Tags element before the first Cluster, where
// readers that stop at the media data still find it. A Void there takes it when it fits, so
// nothing moves; otherwise everything that counts positions past the insertion point follows.

#include <zlib.h>

#include <algorithm>

#include "byte_reader.hpp"
#include "formats/matroska.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::matroska_writer {
namespace {

namespace mk = formats::matroska;

constexpr std::uint32_t kSegment = 0x18538067, kCluster = 0x1F43B675, kSeekHead = 0x114D9B74,
                        kCues = 0x1C53BB6B, kVoid = 0xEC, kCrc32 = 0xBF;
constexpr std::uint64_t kMaxTagsSize = 268435454;

Error refuse(std::string why) { return Error::invalid_data(std::move(why)); }

// `v` as a size of `width` bytes with its length marker; v must be below 2^(7 width) - 1.
void put_vint(std::uint8_t* out, std::uint64_t v, unsigned width) {
  for (unsigned i = width; i-- > 0; v >>= 8) out[i] = std::uint8_t(v);
  out[0] |= std::uint8_t(0x80u >> (width - 1));
}

Bytes build_ebml_element(std::uint32_t id, const Bytes& data) {
  Bytes out;
  for (int shift = 24; shift >= 0; shift -= 8)
    if (out.size() || (id >> shift) & 0xFF || shift == 0) out.push_back(std::uint8_t(id >> shift));
  const std::uint64_t n = data.size();
  const unsigned width = n <= 126 ? 1 : n <= 16382 ? 2 : n <= 2097150 ? 3 : 4;
  const std::size_t at = out.size();
  out.resize(at + width);
  put_vint(out.data() + at, n, width);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Result<Bytes> build_tags(const Pairs& pairs) {
  std::uint64_t total = 0;
  for (const auto& [name, value] : pairs) total += 32 + name.size() + value.size();
  if (total > kMaxTagsSize) return refuse("the new tags are too large for a Matroska file");
  Bytes tag = build_ebml_element(0x63C0, {});
  for (const auto& [name, value] : pairs) {
    Bytes simple = build_ebml_element(0x45A3, Bytes(name.begin(), name.end()));
    const Bytes string = build_ebml_element(0x4487, Bytes(value.begin(), value.end()));
    simple.insert(simple.end(), string.begin(), string.end());
    const Bytes language = build_ebml_element(0x447A, {'u', 'n', 'd'});
    simple.insert(simple.end(), language.begin(), language.end());
    const Bytes element = build_ebml_element(0x67C8, simple);
    tag.insert(tag.end(), element.begin(), element.end());
  }
  return build_ebml_element(0x1254C367, build_ebml_element(0x7373, tag));
}

struct Element {
  std::uint32_t id;
  std::uint64_t pos, content, size;
  std::uint64_t end() const { return content + size; }
};

// The children of [start, end); false when one does not read or runs past `end`.
bool children(ByteView d, std::uint64_t start, std::uint64_t end, std::vector<Element>& out) {
  for (std::uint64_t pos = start; pos < end;) {
    auto h = mk::read_element_header(d, pos);
    if (!h || !in_range(end, pos + h->header_length, h->size)) return false;
    out.push_back({h->id, pos, pos + h->header_length, h->size});
    pos = out.back().end();
  }
  return true;
}

bool is_cluster_child(std::uint32_t id) {
  switch (id) {
    case 0xE7: case 0x5854: case 0xA7: case 0xAB: case 0xA3: case 0xA0: case 0xAF: case kVoid: case kCrc32:
      return true;
    default: return false;
  }
}

// An unknown-size Cluster ends before the first element that cannot be one of its children.
std::optional<std::uint64_t> unknown_cluster_end(ByteView d, std::uint64_t content, std::uint64_t seg_end) {
  std::uint64_t pos = content;
  while (pos < seg_end) {
    auto h = mk::read_element_header(d, pos);
    if (!h) return std::nullopt;
    if (!is_cluster_child(h->id)) break;
    if (!in_range(seg_end, pos + h->header_length, h->size)) return std::nullopt;
    pos += h->header_length + h->size;
  }
  return pos;
}

// Positions to move: the unsigned numbers at `offset` of `width` bytes, and the top-level
// elements holding them (their CRC-32 is computed again).
struct Fixes {
  std::uint64_t from, delta;
  Bytes& out;
  std::vector<Element> touched;
  bool changed = false;

  // The unsigned element `e`: moved when it points at or past the insertion point.
  bool position(const Element& e) {
    if (e.size > 8) return false;
    std::uint64_t v = 0;
    for (std::uint64_t i = 0; i < e.size; ++i) v = (v << 8) | out[e.content + i];
    if (v < from) return true;
    const std::uint64_t nv = v + delta;
    if (nv < v || (e.size < 8 && nv >> (8 * e.size))) return false;
    std::uint64_t x = nv;
    for (std::uint64_t i = e.size; i-- > 0; x >>= 8) out[e.content + i] = std::uint8_t(x);
    changed = true;
    return true;
  }

  // Every `leaf` reached from `top` through the IDs of `path`.
  bool walk(const Element& top, std::initializer_list<std::uint32_t> path, std::uint32_t leaf) {
    changed = false;
    std::vector<Element> level{top};
    for (std::uint32_t id : path) {
      std::vector<Element> next;
      for (const Element& e : level) {
        std::vector<Element> kids;
        if (!children(out, e.content, e.end(), kids)) return false;
        for (const Element& k : kids)
          if (k.id == id) next.push_back(k);
      }
      level = std::move(next);
    }
    for (const Element& e : level) {
      std::vector<Element> kids;
      if (!children(out, e.content, e.end(), kids)) return false;
      for (const Element& k : kids)
        if (k.id == leaf && !position(k)) return false;
    }
    if (changed) touched.push_back(top);
    return true;
  }

  void refresh_crcs() {
    for (const Element& e : touched) {
      auto h = mk::read_element_header(out, e.content);
      if (!h || h->id != kCrc32 || h->size != 4 || h->header_length != 2) continue;
      const std::uint64_t body = e.content + 6;
      if (body > e.end()) continue;
      const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + body, static_cast<uInt>(e.end() - body));
      for (int i = 0; i < 4; ++i) out[e.content + 2 + std::size_t(i)] = std::uint8_t(crc >> (8 * i));
    }
  }
};

}  // namespace

Result<Bytes> write_matroska(ByteView d, const Pairs& pairs) {
  if (!has_bytes_at(d, 0, "\x1A\x45\xDF\xA3")) return refuse("not a Matroska file");
  if (pairs.empty()) return Bytes(d.begin(), d.end());
  auto tags = build_tags(pairs);
  if (!tags) return std::move(tags).error();

  auto ebml = mk::read_element_header(d, 0);
  const std::uint64_t seg_pos = ebml && in_range(d.size(), ebml->header_length, ebml->size)
                                    ? ebml->header_length + ebml->size : d.size();
  auto seg = mk::read_element_header(d, seg_pos);
  if (!seg || seg->id != kSegment) return refuse("no Segment follows the EBML header");
  const std::uint64_t start = seg_pos + seg->header_length;
  const bool known = seg->size != mk::kUnknownSize;
  if (known && !in_range(d.size(), start, seg->size)) return refuse("the Matroska Segment runs past the end of the file");
  const std::uint64_t seg_end = known ? start + seg->size : d.size();

  // The Segment's top level; an unknown-size Cluster is delimited by its children. What goes
  // wrong past the first Cluster matters only when bytes move.
  std::vector<Element> top;
  std::optional<std::size_t> first_cluster;
  bool unknown_cluster = false;
  const char* broken = nullptr;
  for (std::uint64_t pos = start; pos < seg_end;) {
    auto h = mk::read_element_header(d, pos);
    if (!h) { broken = "the Matroska Segment cannot be walked"; break; }
    Element e{h->id, pos, pos + h->header_length, h->size};
    if (unknown_cluster && (e.id == kCluster || e.id == kSeekHead || e.id == kCues)) {
      broken = "an unknown-size Matroska Cluster stands before positions that would need correcting";
      break;
    }
    if (h->size == mk::kUnknownSize && e.id == kCluster) {
      auto end = unknown_cluster_end(d, e.content, seg_end);
      if (!end) { broken = "the Matroska Segment cannot be walked"; break; }
      e.size = *end - e.content;
      unknown_cluster = true;
    } else if (!in_range(seg_end, e.content, e.size)) {
      broken = "the Matroska Segment cannot be walked";
      break;
    }
    if (e.id == kCluster && !first_cluster) first_cluster = top.size();
    top.push_back(e);
    pos = e.end();
  }
  if (broken && !first_cluster) return refuse(broken);

  Bytes out(d.begin(), d.end());
  if (first_cluster) {
    // A Void before the first Cluster that takes the Tags exactly or leaves room for a smaller Void.
    for (std::size_t i = 0; i < *first_cluster; ++i) {
      const Element& v = top[i];
      const std::uint64_t whole = v.end() - v.pos;
      if (v.id != kVoid || (whole != tags->size() && whole < tags->size() + 2)) continue;
      std::copy(tags->begin(), tags->end(), out.begin() + std::ptrdiff_t(v.pos));
      const std::uint64_t rest = whole - tags->size();
      if (rest >= 2) {
        const unsigned width = rest - 2 <= 126 ? 1 : 8;
        const std::uint64_t at = v.pos + tags->size();
        out[at] = kVoid;
        put_vint(out.data() + at + 1, rest - 1 - width, width);
      }
      return out;
    }
  }

  if (broken) return refuse(broken);
  const std::uint64_t insert_at = first_cluster ? top[*first_cluster].pos : seg_end;
  Fixes fix{insert_at - start, tags->size(), out, {}};
  if (known) {
    const unsigned width = seg->header_length - 4;
    const std::uint64_t grown = seg->size + tags->size();
    if (grown >= (std::uint64_t(1) << (7 * width)) - 1)
      return refuse("the Matroska Segment size does not fit its stored width");
    put_vint(out.data() + seg_pos + 4, grown, width);
  }
  for (const Element& e : top) {
    bool ok = true;
    if (e.id == kSeekHead) ok = fix.walk(e, {0x4DBB}, 0x53AC);
    else if (e.id == kCues) ok = fix.walk(e, {0xBB, 0xB7}, 0xF1);
    else if (e.id == kCluster) ok = fix.walk(e, {}, 0xA7);
    if (!ok) return refuse("a Matroska position cannot be corrected");
  }
  fix.refresh_crcs();
  out.insert(out.begin() + std::ptrdiff_t(insert_at), tags->begin(), tags->end());
  return out;
}

}  // namespace metaweft::writer::matroska_writer
