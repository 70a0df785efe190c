// Matroska and WebM: the new values go into the file's Tags element, wherever it stands, or
// into a new one before the first Cluster, where readers that stop at the media data still find
// it. A name the file already holds (in any case, or the Segment title for Title) is updated, so
// any number of writes leaves one Tags element with one value per name. A Void takes what
// grows when it fits, so nothing moves; otherwise everything that counts positions past a
// changed element follows.

#include <zlib.h>

#include <algorithm>
#include <numeric>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "formats/matroska.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::matroska_writer {
namespace {

namespace mk = formats::matroska;

constexpr std::uint32_t kSegment = 0x18538067, kCluster = 0x1F43B675, kSeekHead = 0x114D9B74,
                        kCues = 0x1C53BB6B, kVoid = 0xEC, kCrc32 = 0xBF, kInfo = 0x1549A966,
                        kTitle = 0x7BA9, kTags = 0x1254C367, kTag = 0x7373, kTargets = 0x63C0,
                        kSimpleTag = 0x67C8, kTagName = 0x45A3, kTagString = 0x4487;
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

Bytes simple_tag(std::string_view name, std::string_view value, ByteView kept_children) {
  Bytes simple = build_ebml_element(kTagName, Bytes(name.begin(), name.end()));
  const Bytes string = build_ebml_element(kTagString, Bytes(value.begin(), value.end()));
  simple.insert(simple.end(), string.begin(), string.end());
  if (kept_children.empty()) {
    const Bytes language = build_ebml_element(0x447A, {'u', 'n', 'd'});
    simple.insert(simple.end(), language.begin(), language.end());
  } else {
    simple.insert(simple.end(), kept_children.begin(), kept_children.end());
  }
  return build_ebml_element(kSimpleTag, simple);
}

// A Void element of `whole` bytes (at least 2).
Bytes void_of(std::uint64_t whole) {
  const unsigned width = whole - 2 <= 126 ? 1 : 8;
  Bytes out(whole, 0);
  out[0] = kVoid;
  put_vint(out.data() + 1, whole - 1 - width, width);
  return out;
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

// A replaced part of the file: `old_len` bytes at `pos` become `bytes`.
struct Edit {
  std::uint64_t pos, old_len;
  Bytes bytes;
  std::int64_t delta() const { return std::int64_t(bytes.size()) - std::int64_t(old_len); }
};

// Positions to move: the unsigned numbers counted from the Segment's data start that point
// past an edit, and the top-level elements holding them (their CRC-32 is computed again).
struct Fixes {
  std::uint64_t start;
  const std::vector<Edit>& edits;
  Bytes& out;
  std::vector<Element> touched;
  bool changed = false;

  // The unsigned element `e`: moved by every edit that ends at or before where it points.
  bool position(const Element& e) {
    if (e.size > 8) return false;
    std::uint64_t v = 0;
    for (std::uint64_t i = 0; i < e.size; ++i) v = (v << 8) | out[e.content + i];
    std::int64_t shift = 0;
    for (const Edit& x : edits)
      if (x.pos - start + x.old_len <= v) shift += x.delta();
    if (shift == 0) return true;
    if (shift < 0 && v < std::uint64_t(-shift)) return false;
    const std::uint64_t nv = v + std::uint64_t(shift);
    if ((shift > 0 && nv < v) || (e.size < 8 && nv >> (8 * e.size))) return false;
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

std::string lower(std::string_view s) { return encoding::to_lower(s); }

// The text of a string element.
std::string_view text_of(ByteView d, const Element& e) { return as_chars(d.subspan(e.content, e.size)); }

std::uint64_t uint_of(ByteView d, const Element& e) {
  std::uint64_t v = 0;
  for (std::uint64_t i = 0; i < e.size && i < 8; ++i) v = (v << 8) | d[e.content + i];
  return v;
}

// A Tag about the whole Segment: no track, edition, chapter or attachment named in its
// Targets, and the default target type.
bool is_global(ByteView d, const std::vector<Element>& tag_children) {
  for (const Element& k : tag_children) {
    if (k.id != kTargets) continue;
    std::vector<Element> targets;
    if (!children(d, k.content, k.end(), targets)) return false;
    for (const Element& t : targets) {
      if (t.id == 0x63C5 || t.id == 0x63C9 || t.id == 0x63C4 || t.id == 0x63C6) return false;
      if (t.id == 0x68CA && uint_of(d, t) != 50) return false;
    }
  }
  return true;
}

// The values of one name, in the order given; `update_only` when the Segment title took it.
struct Name {
  std::string key;  // lower case
  std::string spelling;
  std::vector<std::string_view> values;
  bool update_only = false;
  bool found = false, written = false;
};

void append(Bytes& out, ByteView d, const Element& e) {
  out.insert(out.end(), d.begin() + std::ptrdiff_t(e.pos), d.begin() + std::ptrdiff_t(e.end()));
}

// The content of one Tags element holding every Tag of `sources` and the new values: a name's
// first global SimpleTag takes its values (keeping the file's spelling and language), later ones
// go, and names the file lacks join the first global Tag. CRC-32 elements go with the old bytes.
Bytes merged_tags(ByteView d, const std::vector<Element>& sources, std::vector<Name>& names) {
  auto name_of = [&](const Element& simple) -> Name* {
    std::vector<Element> kids;
    if (!children(d, simple.content, simple.end(), kids)) return nullptr;
    for (const Element& k : kids) {
      if (k.id != kTagName) continue;
      const std::string key = lower(text_of(d, k));
      for (Name& n : names)
        if (n.key == key) return &n;
      return nullptr;
    }
    return nullptr;
  };
  struct TagInfo {
    Element tag;
    std::vector<Element> kids;
    bool global = false;
  };
  std::vector<TagInfo> tags;
  std::vector<Element> others;  // top children of the sources that are no Tag
  for (const Element& src : sources) {
    std::vector<Element> kids;
    children(d, src.content, src.end(), kids);  // the sources were read before
    for (const Element& k : kids) {
      if (k.id == kCrc32 || k.id == kVoid) continue;
      if (k.id != kTag) { others.push_back(k); continue; }
      TagInfo t{k, {}, false};
      t.global = children(d, k.content, k.end(), t.kids) && is_global(d, t.kids);
      if (t.global)
        for (const Element& x : t.kids)
          if (x.id == kSimpleTag)
            if (Name* n = name_of(x)) n->found = true;
      tags.push_back(std::move(t));
    }
  }
  auto new_simples = [&](Name& n, std::string_view spelling, ByteView kept, Bytes& out) {
    for (std::string_view v : n.values) {
      const Bytes s = simple_tag(spelling, v, kept);
      out.insert(out.end(), s.begin(), s.end());
    }
    n.written = true;
  };
  Bytes content;
  bool host_done = false;
  auto add_missing = [&](Bytes& tag) {
    for (Name& n : names)
      if (!n.found && !n.update_only) new_simples(n, n.spelling, {}, tag);
    host_done = true;
  };
  for (TagInfo& t : tags) {
    if (!t.global) {
      append(content, d, t.tag);
      continue;
    }
    Bytes tag;
    for (const Element& x : t.kids) {
      if (x.id == kCrc32) continue;
      Name* n = x.id == kSimpleTag ? name_of(x) : nullptr;
      if (!n) {
        append(tag, d, x);
        continue;
      }
      if (n->written) continue;
      std::vector<Element> kids;
      children(d, x.content, x.end(), kids);
      std::string_view spelling = n->spelling;
      Bytes kept;
      for (const Element& k : kids) {
        if (k.id == kTagName) spelling = text_of(d, k);
        else if (k.id == 0x447A || k.id == 0x447B || k.id == 0x4484) append(kept, d, k);
      }
      new_simples(*n, spelling, kept, tag);
    }
    if (!host_done) add_missing(tag);
    const Bytes element = build_ebml_element(kTag, tag);
    content.insert(content.end(), element.begin(), element.end());
  }
  if (!host_done && std::any_of(names.begin(), names.end(), [](const Name& n) { return !n.found && !n.update_only; })) {
    Bytes tag = build_ebml_element(kTargets, {});
    add_missing(tag);
    const Bytes element = build_ebml_element(kTag, tag);
    content.insert(content.end(), element.begin(), element.end());
  }
  for (const Element& o : others) append(content, d, o);
  return content;
}

}  // namespace

Result<Bytes> write_matroska(ByteView d, const Pairs& pairs) {
  if (!has_bytes_at(d, 0, "\x1A\x45\xDF\xA3")) return refuse("not a Matroska file");
  if (pairs.empty()) return Bytes(d.begin(), d.end());
  std::uint64_t total = 0;
  for (const auto& [name, value] : pairs) total += 32 + name.size() + value.size();
  if (total > kMaxTagsSize) return refuse("the new tags are too large for a Matroska file");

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

  std::vector<Name> names;
  for (const auto& [name, value] : pairs) {
    const std::string key = lower(name);
    auto it = std::find_if(names.begin(), names.end(), [&](const Name& n) { return n.key == key; });
    if (it == names.end()) it = names.insert(names.end(), Name{key, name, {}});
    it->values.push_back(value);
  }

  std::vector<Edit> edits;
  std::vector<bool> void_used(top.size(), false);
  // `bytes` in place of top[i]; growth taken by a Void right after it when that fits, a
  // shrink of two bytes or more filled with a Void, so that nothing after it moves.
  auto replace = [&](std::size_t i, Bytes bytes) {
    std::uint64_t whole = top[i].end() - top[i].pos;
    if (bytes.size() > whole && i + 1 < top.size() && top[i + 1].id == kVoid && !void_used[i + 1]) {
      const std::uint64_t with_void = top[i + 1].end() - top[i].pos;
      if (bytes.size() == with_void || bytes.size() + 2 <= with_void) {
        whole = with_void;
        void_used[i + 1] = true;
      }
    }
    if (bytes.size() + 2 <= whole) {
      const Bytes filler = void_of(whole - bytes.size());
      bytes.insert(bytes.end(), filler.begin(), filler.end());
    }
    edits.push_back({top[i].pos, whole, std::move(bytes)});
  };

  // The Segment title takes Title; a TITLE tag is then updated where it exists, never added.
  if (auto title = std::find_if(names.begin(), names.end(), [](const Name& n) { return n.key == "title"; });
      title != names.end()) {
    for (std::size_t i = 0; i < top.size(); ++i) {
      if (top[i].id != kInfo) continue;
      std::vector<Element> kids;
      if (!children(d, top[i].content, top[i].end(), kids) ||
          std::none_of(kids.begin(), kids.end(), [](const Element& k) { return k.id == kTitle; }))
        break;
      std::string joined;
      for (std::string_view v : title->values) joined += (joined.empty() ? "" : ", ") + std::string(v);
      Bytes info;
      bool done = false;
      for (const Element& k : kids) {
        if (k.id == kCrc32 || (k.id == kTitle && done)) continue;
        if (k.id == kTitle) {
          const Bytes t = build_ebml_element(kTitle, Bytes(joined.begin(), joined.end()));
          info.insert(info.end(), t.begin(), t.end());
          done = true;
        } else {
          append(info, d, k);
        }
      }
      replace(i, build_ebml_element(kInfo, info));
      title->update_only = true;
      break;
    }
  }

  // Every Tags element that reads is merged into the first; the others become Voids.
  std::vector<std::size_t> tags_at;
  std::vector<Element> sources;
  for (std::size_t i = 0; i < top.size(); ++i) {
    std::vector<Element> kids;
    if (top[i].id == kTags && children(d, top[i].content, top[i].end(), kids)) {
      tags_at.push_back(i);
      sources.push_back(top[i]);
    }
  }
  const Bytes content = merged_tags(d, sources, names);
  if (content.size() > kMaxTagsSize) return refuse("the new tags are too large for a Matroska file");
  if (!tags_at.empty()) {
    replace(tags_at[0], build_ebml_element(kTags, content));
    for (std::size_t k = 1; k < tags_at.size(); ++k) {
      const Element& e = top[tags_at[k]];
      edits.push_back({e.pos, e.end() - e.pos, void_of(e.end() - e.pos)});
    }
  } else if (!content.empty()) {
    Bytes tags = build_ebml_element(kTags, content);
    // A Void before the first Cluster that takes the Tags exactly or leaves room for a smaller Void.
    bool placed = false;
    for (std::size_t i = 0; first_cluster && i < *first_cluster && !placed; ++i) {
      const Element& v = top[i];
      const std::uint64_t whole = v.end() - v.pos;
      if (v.id != kVoid || void_used[i] || (whole != tags.size() && whole < tags.size() + 2)) continue;
      void_used[i] = true;
      if (whole > tags.size()) {
        const Bytes filler = void_of(whole - tags.size());
        tags.insert(tags.end(), filler.begin(), filler.end());
      }
      edits.push_back({v.pos, whole, std::move(tags)});
      placed = true;
    }
    if (!placed) edits.push_back({first_cluster ? top[*first_cluster].pos : seg_end, 0, std::move(tags)});
  }
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.pos < b.pos; });

  Bytes out(d.begin(), d.end());
  const std::int64_t grown = std::accumulate(edits.begin(), edits.end(), std::int64_t(0),
                                             [](std::int64_t sum, const Edit& e) { return sum + e.delta(); });
  if (std::any_of(edits.begin(), edits.end(), [](const Edit& e) { return e.delta() != 0; })) {
    if (broken) return refuse(broken);
    Fixes fix{start, edits, out, {}};
    if (known) {
      const unsigned width = seg->size_width;
      const std::uint64_t size = seg->size + std::uint64_t(grown);
      if (size >= (std::uint64_t(1) << (7 * width)) - 1)
        return refuse("the Matroska Segment size does not fit its stored width");
      put_vint(out.data() + seg_pos + seg->header_length - width, size, width);
    }
    for (const Element& e : top) {
      bool ok = true;
      if (e.id == kSeekHead) ok = fix.walk(e, {0x4DBB}, 0x53AC);
      else if (e.id == kCues) ok = fix.walk(e, {0xBB, 0xB7}, 0xF1);
      else if (e.id == kCluster) ok = fix.walk(e, {}, 0xA7);
      if (!ok) return refuse("a Matroska position cannot be corrected");
    }
    fix.refresh_crcs();
  }
  Bytes result;
  result.reserve(out.size() + std::size_t(std::max<std::int64_t>(grown, 0)));
  std::uint64_t cursor = 0;
  for (const Edit& e : edits) {
    result.insert(result.end(), out.begin() + std::ptrdiff_t(cursor), out.begin() + std::ptrdiff_t(e.pos));
    result.insert(result.end(), e.bytes.begin(), e.bytes.end());
    cursor = e.pos + e.old_len;
  }
  result.insert(result.end(), out.begin() + std::ptrdiff_t(cursor), out.end());
  return result;
}

}  // namespace metaweft::writer::matroska_writer
