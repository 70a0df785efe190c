// Matroska and WebM: the new values go into the file's Tags element, wherever it stands, or
// into a new one before the first Cluster, where readers that stop at the media data still find
// it. A name the file already holds (in any case, or the Segment title for Title) is updated, so
// any number of writes leaves one Tags element with one value per name. A Void takes what
// grows when it fits, so nothing moves; otherwise everything that counts positions past a
// changed element follows. Muxers store positions in as few bytes as they need, so one pushed
// past its width gets a SeekHead, Cues or Cluster rebuilt with 8-byte positions.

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
  const unsigned width = n <= 126 ? 1 : n <= 16382 ? 2 : n <= 2097150 ? 3 : n <= kMaxTagsSize ? 4 : 8;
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

std::uint64_t uint_of(ByteView d, const Element& e) {
  std::uint64_t v = 0;
  for (std::uint64_t i = 0; i < e.size && i < 8; ++i) v = (v << 8) | d[e.content + i];
  return v;
}

// A replaced part of the file: `old_len` bytes at `pos` become `bytes`.
struct Edit {
  std::uint64_t pos, old_len;
  Bytes bytes;
  std::int64_t delta() const { return std::int64_t(bytes.size()) - std::int64_t(old_len); }
};

// The size changes of the edits summed by where each edit ends, counted from the Segment's data
// start: a position moves by the changes of every edit that ends at or before it. A Fenwick tree
// over the ends an edit can have, since widened holders add edits while positions are asked.
class Shifts {
 public:
  explicit Shifts(std::vector<std::uint64_t> ends) : ends_(std::move(ends)) {
    std::sort(ends_.begin(), ends_.end());
    ends_.erase(std::unique(ends_.begin(), ends_.end()), ends_.end());
    sums_.assign(ends_.size() + 1, 0);
  }
  void add(std::uint64_t end, std::int64_t delta) {
    for (std::size_t i = std::size_t(std::lower_bound(ends_.begin(), ends_.end(), end) - ends_.begin()) + 1;
         i < sums_.size(); i += i & (~i + 1))
      sums_[i] += delta;
  }
  // Where position `v` points after the edits; nullopt when that is outside 0 .. 2^64 - 1.
  std::optional<std::uint64_t> moved(std::uint64_t v) const {
    std::int64_t shift = 0;
    for (std::size_t i = std::size_t(std::upper_bound(ends_.begin(), ends_.end(), v) - ends_.begin()); i > 0;
         i -= i & (~i + 1))
      shift += sums_[i];
    if (shift < 0 && v < std::uint64_t(-shift)) return std::nullopt;
    const std::uint64_t nv = v + std::uint64_t(shift);
    if (shift > 0 && nv < v) return std::nullopt;
    return nv;
  }

 private:
  std::vector<std::uint64_t> ends_;
  std::vector<std::int64_t> sums_;
};

// How far each position, in order of value, may still move up before it outgrows its width;
// adding to every position from some value on, and finding one that no longer fits, take
// logarithmic time, so that a file of many holders cannot make the widening quadratic.
class Slack {
 public:
  static constexpr std::int64_t kNever = INT64_MAX / 4;
  explicit Slack(const std::vector<std::int64_t>& initial) : n_(initial.size()), min_(4 * n_ + 4), add_(4 * n_ + 4) {
    if (n_) build(1, 0, n_ - 1, initial);
  }
  void add_from(std::size_t from, std::int64_t delta) {
    if (from < n_) update(1, 0, n_ - 1, from, n_ - 1, delta);
  }
  void never(std::size_t i) { update(1, 0, n_ - 1, i, i, kNever - value(1, 0, n_ - 1, i)); }
  std::optional<std::size_t> first_overflow() const {
    if (!n_ || min_[1] >= 0) return std::nullopt;
    std::size_t node = 1, lo = 0, hi = n_ - 1;
    std::int64_t pending = 0;  // adds of the nodes above
    while (lo < hi) {
      pending += add_[node];
      const std::size_t mid = lo + (hi - lo) / 2;
      if (min_[2 * node] + pending < 0) node = 2 * node, hi = mid;
      else node = 2 * node + 1, lo = mid + 1;
    }
    return lo;
  }

 private:
  // min_[node] includes add_[node] but not the adds of the nodes above.
  void build(std::size_t node, std::size_t lo, std::size_t hi, const std::vector<std::int64_t>& v) {
    if (lo == hi) { min_[node] = v[lo]; return; }
    const std::size_t mid = lo + (hi - lo) / 2;
    build(2 * node, lo, mid, v);
    build(2 * node + 1, mid + 1, hi, v);
    min_[node] = std::min(min_[2 * node], min_[2 * node + 1]);
  }
  void update(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, std::size_t to, std::int64_t delta) {
    if (to < lo || hi < from) return;
    if (from <= lo && hi <= to) { min_[node] += delta; add_[node] += delta; return; }
    const std::size_t mid = lo + (hi - lo) / 2;
    update(2 * node, lo, mid, from, to, delta);
    update(2 * node + 1, mid + 1, hi, from, to, delta);
    min_[node] = std::min(min_[2 * node], min_[2 * node + 1]) + add_[node];
  }
  std::int64_t value(std::size_t node, std::size_t lo, std::size_t hi, std::size_t i) const {
    if (lo == hi) return min_[node];
    const std::size_t mid = lo + (hi - lo) / 2;
    return add_[node] + (i <= mid ? value(2 * node, lo, mid, i) : value(2 * node + 1, mid + 1, hi, i));
  }
  std::size_t n_;
  std::vector<std::int64_t> min_, add_;
};

std::uint32_t crc_of(const std::uint8_t* p, std::uint64_t n) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (; n > 0;) {
    const uInt part = static_cast<uInt>(std::min<std::uint64_t>(n, 1u << 30));
    crc = crc32(crc, p, part);
    p += part;
    n -= part;
  }
  return std::uint32_t(crc);
}

// A top-level element that holds positions: the IDs leading to them and theirs.
struct Holder {
  std::uint32_t path[2];
  unsigned depth;
  std::uint32_t leaf;
};
std::optional<Holder> holder_of(std::uint32_t id) {
  if (id == kSeekHead) return Holder{{0x4DBB, 0}, 1, 0x53AC};
  if (id == kCues) return Holder{{0xBB, 0xB7}, 2, 0xF1};
  if (id == kCluster) return Holder{{0, 0}, 0, 0xA7};
  return std::nullopt;
}

// Every position element below `e` (at `level` of the holder's path); false when a level on
// the way does not read or a position is longer than 8 bytes.
bool find_positions(ByteView d, const Element& e, const Holder& h, unsigned level, std::vector<Element>& out) {
  std::vector<Element> kids;
  if (!children(d, e.content, e.end(), kids)) return false;
  for (const Element& k : kids) {
    if (level < h.depth && k.id == h.path[level]) {
      if (!find_positions(d, k, h, level + 1, out)) return false;
    } else if (level == h.depth && k.id == h.leaf) {
      if (k.size > 8) return false;
      out.push_back(k);
    }
  }
  return true;
}

// `e` rebuilt with every position below it stored in 8 bytes and moved (0 with no `shifts`:
// the size does not depend on the values). A CRC-32 that leads a rebuilt level is computed
// again. The caller found the positions, and checked that they move, before.
Bytes widened(ByteView d, const Element& e, const Holder& h, unsigned level, const Shifts* shifts) {
  std::vector<Element> kids;
  children(d, e.content, e.end(), kids);
  Bytes content;
  bool crc = false;
  for (const Element& k : kids) {
    if (k.id == kCrc32 && k.size == 4 && content.empty()) {
      content.assign({0xBF, 0x84, 0, 0, 0, 0});
      crc = true;
    } else if (level < h.depth && k.id == h.path[level]) {
      const Bytes sub = widened(d, k, h, level + 1, shifts);
      content.insert(content.end(), sub.begin(), sub.end());
    } else if (level == h.depth && k.id == h.leaf) {
      const std::uint64_t v = shifts ? *shifts->moved(uint_of(d, k)) : 0;
      Bytes eight(8);
      for (std::size_t i = 0; i < 8; ++i) eight[i] = std::uint8_t(v >> (56 - 8 * i));
      const Bytes leaf = build_ebml_element(h.leaf, eight);
      content.insert(content.end(), leaf.begin(), leaf.end());
    } else {
      content.insert(content.end(), d.begin() + std::ptrdiff_t(k.pos), d.begin() + std::ptrdiff_t(k.end()));
    }
  }
  if (crc) {
    const std::uint32_t sum = crc_of(content.data() + 6, content.size() - 6);
    for (int i = 0; i < 4; ++i) content[2 + std::size_t(i)] = std::uint8_t(sum >> (8 * i));
  }
  return build_ebml_element(e.id, content);
}

// A top-level element's CRC-32, when it leads the element, computed again.
void refresh_crc(Bytes& out, const Element& e) {
  auto h = mk::read_element_header(out, e.content);
  if (!h || h->id != kCrc32 || h->size != 4 || h->header_length != 2) return;
  const std::uint64_t body = e.content + 6;
  if (body > e.end()) return;
  const std::uint32_t crc = crc_of(out.data() + body, e.end() - body);
  for (int i = 0; i < 4; ++i) out[e.content + 2 + std::size_t(i)] = std::uint8_t(crc >> (8 * i));
}

std::string lower(std::string_view s) { return encoding::to_lower(s); }

// The text of a string element.
std::string_view text_of(ByteView d, const Element& e) { return as_chars(d.subspan(e.content, e.size)); }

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
  auto replace = [&](std::size_t i, Bytes bytes) -> Edit& {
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
    return edits.emplace_back(Edit{top[i].pos, whole, std::move(bytes)});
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
  Bytes out(d.begin(), d.end());
  if (std::any_of(edits.begin(), edits.end(), [](const Edit& e) { return e.delta() != 0; })) {
    if (broken) return refuse(broken);
    // The positions of every SeekHead, Cues and Cluster, and the ends an edit can have.
    struct Held {
      std::size_t at;
      Holder holder;
      std::vector<Element> positions;
      std::optional<std::size_t> edit;  // when rebuilt
    };
    std::vector<Held> held;
    std::vector<std::uint64_t> ends;
    for (const Edit& e : edits) ends.push_back(e.pos - start + e.old_len);
    for (std::size_t i = 0; i < top.size(); ++i) {
      auto h = holder_of(top[i].id);
      if (!h) continue;
      Held x{i, *h, {}, std::nullopt};
      if (!find_positions(d, top[i], *h, 0, x.positions))
        return refuse("a Matroska SeekHead, Cues or Cluster position cannot be read");
      held.push_back(std::move(x));
      ends.push_back(top[i].end() - start);
      if (i + 1 < top.size()) ends.push_back(top[i + 1].end() - start);
    }
    Shifts shifts(std::move(ends));
    for (const Edit& e : edits) shifts.add(e.pos - start + e.old_len, e.delta());
    // Every position by value, with how far it may still move up in its width.
    struct Ref {
      std::uint64_t value, width;
      std::size_t held;
    };
    std::vector<Ref> refs;
    for (std::size_t k = 0; k < held.size(); ++k)
      for (const Element& p : held[k].positions) refs.push_back({uint_of(d, p), p.size, k});
    std::sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.value < b.value; });
    std::vector<std::vector<std::size_t>> refs_of(held.size());
    std::vector<std::int64_t> room(refs.size(), Slack::kNever);
    for (std::size_t r = 0; r < refs.size(); ++r) {
      refs_of[refs[r].held].push_back(r);
      const auto nv = shifts.moved(refs[r].value);
      if (!nv) return refuse("a Matroska SeekHead, Cues or Cluster position cannot be read");
      if (refs[r].width >= 8) continue;
      const std::uint64_t cap = (std::uint64_t(1) << (8 * refs[r].width)) - 1;
      room[r] = *nv > cap ? -std::int64_t(std::min<std::uint64_t>(*nv - cap, Slack::kNever))
                          : std::int64_t(std::min<std::uint64_t>(cap - *nv, Slack::kNever));
    }
    // A holder with a position that no longer fits is rebuilt with 8-byte positions; what that
    // moves may push others over, until none is (each holder is rebuilt once at most).
    Slack slack(room);
    while (auto r = slack.first_overflow()) {
      Held& x = held[refs[*r].held];
      x.edit = edits.size();
      const Edit& e = replace(x.at, widened(d, top[x.at], x.holder, 0, nullptr));
      const std::uint64_t end = e.pos - start + e.old_len;
      shifts.add(end, e.delta());
      for (std::size_t slot : refs_of[refs[*r].held]) slack.never(slot);
      const auto from = std::lower_bound(refs.begin(), refs.end(), end, [](const Ref& a, std::uint64_t v) { return a.value < v; });
      slack.add_from(std::size_t(from - refs.begin()), -e.delta());
    }
    const std::int64_t grown = std::accumulate(edits.begin(), edits.end(), std::int64_t(0),
                                               [](std::int64_t sum, const Edit& e) { return sum + e.delta(); });
    if (known) {
      const unsigned width = seg->size_width;
      const std::uint64_t size = seg->size + std::uint64_t(grown);
      if (size >= (std::uint64_t(1) << (7 * width)) - 1)
        return refuse("the Matroska Segment size does not fit its stored width");
      put_vint(out.data() + seg_pos + seg->header_length - width, size, width);
    }
    for (const Held& x : held) {
      if (x.edit) {
        for (const Element& p : x.positions)
          if (!shifts.moved(uint_of(d, p))) return refuse("a Matroska SeekHead, Cues or Cluster position cannot be read");
        // The same size as the stand-in it replaces; a Void after it stays.
        const Bytes real = widened(d, top[x.at], x.holder, 0, &shifts);
        std::copy(real.begin(), real.end(), edits[*x.edit].bytes.begin());
        continue;
      }
      bool changed = false;
      for (const Element& p : x.positions) {
        const std::uint64_t v = uint_of(d, p);
        const auto nv = shifts.moved(v);
        if (!nv) return refuse("a Matroska SeekHead, Cues or Cluster position cannot be read");
        if (*nv == v) continue;
        if (p.size < 8 && *nv >> (8 * p.size)) return refuse("a Matroska position cannot be corrected");
        std::uint64_t rest = *nv;
        for (std::uint64_t i = p.size; i-- > 0; rest >>= 8) out[p.content + i] = std::uint8_t(rest);
        changed = true;
      }
      if (changed) refresh_crc(out, top[x.at]);
    }
  }
  // An insertion before the element that a rebuild replaces at the same place.
  std::sort(edits.begin(), edits.end(),
            [](const Edit& a, const Edit& b) { return a.pos != b.pos ? a.pos < b.pos : a.old_len < b.old_len; });
  Bytes result;
  result.reserve(out.size());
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
