// MP4 and QuickTime writer: moov is rebuilt with the new item-list entries and XMP packet,
// keeping every other box and item; chunk offsets of the tracks follow the boxes that move.
#include <algorithm>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::mp4_writer {

std::optional<IlstKey> tag_to_ilst_key(std::string_view name) {
  // The name is lower-cased first, so "Title", "TITLE" and "title" all map to the same key.
  const std::string l = encoding::to_lower(name);
  // Builds a key from the four characters of a literal; the array size 5 counts the literal's
  // terminating NUL.
  auto c = [](const char (&k)[5]) {
    return IlstKey{std::uint8_t(k[0]), std::uint8_t(k[1]), std::uint8_t(k[2]), std::uint8_t(k[3])};
  };
  // Builds a key whose first byte is 0xA9 followed by the three given characters.
  auto a9 = [](const char (&k)[4]) {
    return IlstKey{0xA9, std::uint8_t(k[0]), std::uint8_t(k[1]), std::uint8_t(k[2])};
  };
  // Two names share one key here and below; if both are queued, item() writes one item holding a
  // data atom for each value.
  if (l == "year" || l == "date") return a9("day");
  if (l == "title") return a9("nam");
  if (l == "album") return a9("alb");
  if (l == "genre") return a9("gen");
  if (l == "artist") return a9("ART");
  if (l == "writer" || l == "composer") return a9("wrt");
  if (l == "lyrics") return a9("lyr");
  if (l == "comment") return a9("cmt");
  if (l == "encoder" || l == "encodedby") return a9("too");
  if (l == "grouping") return a9("grp");
  if (l == "description") return a9("des");
  if (l == "copyright") return c("cprt");
  if (l == "albumartist") return c("aART");
  // Names without a mapping give nullopt and produce no item.
  return std::nullopt;
}

namespace {

using Items = std::vector<std::pair<IlstKey, std::string>>;

// The 16-byte user type that marks a uuid box as holding XMP; is_xmp_uuid compares it and
// packet_box_of writes it after a uuid header.
constexpr std::uint8_t kXmpUuid[16] = {0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9, 0x42, 0xE8,
                                       0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC};
// Bounds the recursion in chunk_offsets; boxes nested deeper are not searched, so their chunk
// offsets are not recorded or remapped.
constexpr int kMaxDepth = 10;

// Packs the four characters big-endian, so the result equals the u32 that get_u32be reads at a
// box's type field.
constexpr std::uint32_t fourcc(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) << 24 | std::uint32_t(std::uint8_t(s[1])) << 16 |
         std::uint32_t(std::uint8_t(s[2])) << 8 | std::uint8_t(s[3]);
}

Error damaged() { return Error::invalid_data("damaged MP4 box structure"); }

// start is the offset of the size field, end is exclusive, and header is 16 when a 64-bit size
// follows the type; the type always sits at start + 4.
struct Box {
  std::uint64_t start = 0, header = 8, end = 0;
  std::uint32_t type = 0;
  std::uint64_t body() const { return start + header; }
};

// The boxes in [start, end) and where the walk stopped (fewer than 8 bytes were left). A size
// 0 runs to `end` only at the top level; a box below 8 bytes or past `end` is damage.
Result<std::pair<std::vector<Box>, std::uint64_t>> walk(ByteView d, std::uint64_t start, std::uint64_t end,
                                                         bool top_level) {
  // Precondition: `end` lies within `d`, so the unchecked reads of the size and type fields below
  // stay inside the data.
  std::vector<Box> boxes;
  std::uint64_t p = start;
  // p never passes `end`, because each box is checked to fit before p moves, so the subtraction
  // cannot wrap; a tail of under 8 bytes ends the walk and is reported as the stop position.
  while (end - p >= 8) {
    Box b;
    b.start = p;
    b.type = *get_u32be(d, p + 4);
    const std::uint32_t size32 = *get_u32be(d, p);
    std::uint64_t size = size32;
    // A 32-bit size of 1 means a 64-bit size follows the type; the box then needs at least 16
    // bytes for its header.
    if (size32 == 1) {
      if (end - p < 16) return damaged();
      size = *get_u64(d, p + 8, Endian::Big);
      b.header = 16;
      if (size < 16) return damaged();
    } else if (size32 == 0 && top_level) {
      size = end - p;
    } else if (size32 < 8) {
      return damaged();
    }
    // A box that claims more than the range holds makes the whole walk fail, not just that box.
    if (size > end - p) return damaged();
    b.end = p + size;
    boxes.push_back(b);
    p = b.end;
  }
  return std::pair{std::move(boxes), p};
}

bool is_xmp_uuid(ByteView d, const Box& b) {
  // The 16-byte length check keeps the comparison inside the box.
  return b.type == fourcc("uuid") && b.end - b.body() >= 16 &&
         std::equal(kXmpUuid, kXmpUuid + 16, d.begin() + b.body());
}

// The first box holding the file's packet, in file order: an XMP uuid box at the top level or
// in moov, or XMP_ in moov/udta.
std::optional<Box> packet_box(ByteView d) {
  // The search stops at the first damaged moov or udta and returns nullopt rather than trying
  // later boxes.
  auto top = walk(d, 0, d.size(), true);
  if (!top) return std::nullopt;
  for (const Box& b : top->first) {
    if (is_xmp_uuid(d, b)) return b;
    if (b.type != fourcc("moov")) continue;
    auto kids = walk(d, b.body(), b.end, false);
    if (!kids) return std::nullopt;
    for (const Box& k : kids->first) {
      if (is_xmp_uuid(d, k)) return k;
      if (k.type != fourcc("udta")) continue;
      auto inner = walk(d, k.body(), k.end, false);
      if (!inner) return std::nullopt;
      for (const Box& x : inner->first)
        if (x.type == fourcc("XMP_")) return x;
    }
  }
  return std::nullopt;
}

std::string_view packet_of(ByteView d, const Box& b) {
  // A uuid box's body starts with the 16-byte user type, which is skipped; an XMP_ box's whole
  // body is the packet.
  const std::uint64_t from = b.body() + (b.type == fourcc("uuid") ? 16 : 0);
  return as_chars(d.subspan(from, b.end - from));
}

void put_u32(Bytes& out, std::uint32_t v) {
  // Writes the value big-endian, most significant byte first.
  out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}
void put_type(Bytes& out, std::uint32_t t) { put_u32(out, t); }
void append(Bytes& out, ByteView d, std::uint64_t from, std::uint64_t to) {
  out.insert(out.end(), d.begin() + from, d.begin() + to);
}

// Builds the new file in out_ in one pass: each box is either copied byte for byte or rebuilt
// through open/close. Track chunk offsets found in copied trak boxes are recorded in offsets_, and
// run() shifts them at the end using the list of copied ranges.
class Writer {
 public:
  Writer(ByteView d, const Items& items, const std::optional<std::string>& xmp)
      : d_(d), items_(items), xmp_(xmp), packet_(xmp ? packet_box(d) : std::nullopt) {}

  Result<Bytes> run();

 private:
  // A box header with a size filled in by close().
  std::size_t open(std::uint32_t type) {
    // Writes a zero size as a placeholder and returns where the header starts; close() later
    // overwrites it, so every open needs a matching close after all its content has been appended.
    const std::size_t at = out_.size();
    put_u32(out_, 0);
    put_type(out_, type);
    return at;
  }
  Result<bool> close(std::size_t at) {
    // The size counts the header too: a box opened and then given 16 bytes of content gets size
    // 24.
    const std::uint64_t size = out_.size() - at;
    // Only the 32-bit size field is written, so larger boxes are refused rather than given a
    // 64-bit header.
    if (size > UINT32_MAX) return Error::invalid_data("MP4 box would pass 4 GiB");
    for (int i = 0; i < 4; ++i) out_[at + i] = std::uint8_t(size >> (24 - 8 * i));
    return true;
  }
  // The packet box is identified by its start offset, the same box packet_box found.
  bool is_packet(const Box& b) const { return packet_ && packet_->start == b.start; }
  // The packet in a box of the old one's type (XMP uuid or XMP_), or a new XMP uuid box.
  Result<bool> packet_box_of(std::uint32_t type) {
    const std::size_t at = open(type);
    // The new packet keeps the old box's type, so an XMP_ box in udta stays an XMP_ box.
    if (type == fourcc("uuid")) out_.insert(out_.end(), kXmpUuid, kXmpUuid + 16);
    out_.insert(out_.end(), xmp_->begin(), xmp_->end());
    return close(at);
  }
  // One item of key k with a data atom per value of k (a list's items), in queue order.
  void item(const IlstKey& k) {
    // Example: one value "Hi" gives a data atom of 8 + 4 + 4 + 2 = 18 bytes and an item of 26
    // bytes.
    const std::size_t at = open(std::uint32_t(k[0]) << 24 | std::uint32_t(k[1]) << 16 | std::uint32_t(k[2]) << 8 | k[3]);
    for (const auto& it : items_) {
      if (it.first != k) continue;
      const std::size_t data = open(fourcc("data"));
      put_u32(out_, 1);  // UTF-8 text
      put_u32(out_, 0);  // locale
      out_.insert(out_.end(), it.second.begin(), it.second.end());
      (void)close(data);
    }
    (void)close(at);
  }
  // The keys written, each once, in queue order.
  std::vector<IlstKey> keys() const {
    std::vector<IlstKey> out;
    // A quadratic search, keeping the first position of each key.
    for (const auto& it : items_)
      if (std::find(out.begin(), out.end(), it.first) == out.end()) out.push_back(it.first);
    return out;
  }
  Result<bool> new_meta(bool with_udta);
  Result<bool> moov(const Box& b);
  Result<bool> udta(const Box& b, bool with_items);
  bool older_copy(std::uint32_t type) const;
  Result<bool> meta(const Box& b);
  Result<bool> ilst(const Box& b);
  Result<bool> chunk_offsets(std::size_t out_start, const Box& b, int depth);

  ByteView d_;
  // Both members refer to the caller's arguments; the Writer is built and used within one
  // write_mp4 call.
  const Items& items_;
  const std::optional<std::string>& xmp_;
  std::optional<Box> packet_;
  Bytes out_;
  // Positions in the output of the tracks' chunk offsets (true: 64-bit).
  std::vector<std::pair<std::size_t, bool>> offsets_;
};

Result<bool> Writer::new_meta(bool with_udta) {
  std::size_t udta_at = with_udta ? open(fourcc("udta")) : 0;
  const std::size_t meta_at = open(fourcc("meta"));
  // Version and flags of meta as a full box; meta() detects that form because "hdlr" then does not
  // stand at body + 4.
  put_u32(out_, 0);
  // A fixed handler box whose first four bytes state its own 33-byte length; meta() accepts an
  // item list only when eight bytes into hdlr's body reads mdir, which this box satisfies.
  static constexpr std::uint8_t kHdlr[33] = {0, 0, 0, 33, 'h', 'd', 'l', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 'm',
                                             'd', 'i', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  out_.insert(out_.end(), kHdlr, kHdlr + 33);
  const std::size_t ilst_at = open(fourcc("ilst"));
  for (const auto& k : keys()) item(k);
  // The ilst box is closed before meta; nothing is appended between them, so both sizes run to the
  // current end.
  for (std::size_t at : {ilst_at, meta_at}) {
    auto c = close(at);
    if (!c) return c;
  }
  if (with_udta) return close(udta_at);
  return true;
}

// Items of a key that is written: the first old one is replaced by the new ones of its key,
// later ones dropped; every other item stays byte for byte; new keys follow in queue order.
Result<bool> Writer::ilst(const Box& b) {
  // Example: old items [nam, ART, nam] with new items {ART, day}: nam is copied, ART is rebuilt,
  // the second nam is copied, and day is appended last.
  auto kids = walk(d_, b.body(), b.end, false);
  if (!kids) return std::move(kids).error();
  auto written = [&](const IlstKey& k) {
    return std::any_of(items_.begin(), items_.end(), [&](const auto& it) { return it.first == k; });
  };
  // Reads the child's type bytes as a key, in the same order that item() writes them.
  auto key_of = [&](const Box& x) { return IlstKey{d_[x.start + 4], d_[x.start + 5], d_[x.start + 6], d_[x.start + 7]}; };
  const std::size_t at = open(fourcc("ilst"));
  std::vector<IlstKey> done;
  for (const Box& x : kids->first) {
    const IlstKey k = key_of(x);
    if (!written(k)) {
      append(out_, d_, x.start, x.end);
      continue;
    }
    // Later old items of a key that was already rebuilt are dropped.
    if (std::find(done.begin(), done.end(), k) != done.end()) continue;
    done.push_back(k);
    item(k);
  }
  // Bytes left over after the walk (fewer than 8) are kept ahead of the new items.
  append(out_, d_, kids->second, b.end);
  for (const auto& k : keys()) {
    bool old = false;
    // A key with any old item was already written in that item's place, so it is not added again
    // here.
    for (const Box& x : kids->first) old = old || key_of(x) == k;
    if (!old) item(k);
  }
  return close(at);
}

Result<bool> Writer::meta(const Box& b) {
  // iTunes writes meta as a full box; some QuickTime writers leave version and flags out.
  const bool full = !has_bytes_at(d_.first(b.end), b.body() + 4, "hdlr");
  const std::uint64_t first = b.body() + (full ? 4 : 0);
  // This fails when a full meta's body is shorter than its 4 bytes of version and flags.
  if (first > b.end) return damaged();
  auto kids = walk(d_, first, b.end, false);
  if (!kids) return std::move(kids).error();
  const auto hdlr = std::find_if(kids->first.begin(), kids->first.end(), [](const Box& x) { return x.type == fourcc("hdlr"); });
  // Any other handler makes the whole write fail instead of mixing iTunes items into a foreign
  // list.
  if (hdlr == kids->first.end() || !has_bytes_at(d_.first(hdlr->end), hdlr->body() + 8, "mdir"))
    return Error::invalid_data("the file's item list is not an iTunes item list");
  const std::size_t at = open(fourcc("meta"));
  // Copies version and flags unchanged when present; when absent, the range is empty.
  append(out_, d_, b.body(), first);
  bool had_ilst = false;
  for (const Box& x : kids->first) {
    // Only the first ilst is rebuilt; any later ilst is copied as it stands.
    if (x.type == fourcc("ilst") && !had_ilst) {
      had_ilst = true;
      auto r = ilst(x);
      if (!r) return r;
    } else {
      append(out_, d_, x.start, x.end);
    }
  }
  append(out_, d_, kids->second, b.end);
  // Without an old ilst, a new one holding all items goes last in meta.
  if (!had_ilst) {
    const std::size_t ilst_at = open(fourcc("ilst"));
    for (const auto& k : keys()) item(k);
    auto c = close(ilst_at);
    if (!c) return c;
  }
  return close(at);
}

// A udta child that readers show as the same value as a written item: a QuickTime text item
// of the item's key or a 3GPP asset of its meaning. It goes, so the file holds one value.
bool Writer::older_copy(std::uint32_t type) const {
  // Pairs of an item key and the 3GPP asset type that carries the same field.
  static constexpr std::pair<std::uint32_t, std::uint32_t> k3gpp[] = {
      {0xA96E616D, fourcc("titl")}, {0xA9415254, fourcc("perf")}, {0xA9616C62, fourcc("albm")},
      {0xA967656E, fourcc("gnre")}, {0xA9646179, fourcc("yrrc")}, {0xA9646573, fourcc("dscp")}};
  for (const auto& it : items_) {
    // Packs the key the same way fourcc packs a type, so it can be compared with udta child types
    // directly.
    const std::uint32_t key = std::uint32_t(it.first[0]) << 24 | std::uint32_t(it.first[1]) << 16 |
                              std::uint32_t(it.first[2]) << 8 | it.first[3];
    // A QuickTime text item uses the item key itself as its box type.
    if (type == key) return true;
    for (const auto& [item, asset] : k3gpp)
      if (key == item && type == asset) return true;
  }
  return false;
}

Result<bool> Writer::udta(const Box& b, bool with_items) {
  auto kids = walk(d_, b.body(), b.end, false);
  if (!kids) return std::move(kids).error();
  const std::size_t at = open(fourcc("udta"));
  bool had_meta = false;
  for (const Box& x : kids->first) {
    // Copies are dropped only in the udta that receives the items; other udta boxes keep theirs.
    if (with_items && older_copy(x.type)) continue;
    if (x.type == fourcc("meta") && !had_meta && with_items) {
      had_meta = true;
      auto r = meta(x);
      if (!r) return r;
    } else if (is_packet(x)) {
      auto r = packet_box_of(x.type);
      if (!r) return r;
    } else {
      append(out_, d_, x.start, x.end);
    }
  }
  append(out_, d_, kids->second, b.end);
  // With no old meta, new_meta(false) adds only meta, because this udta is already open.
  if (!had_meta && with_items) {
    auto r = new_meta(false);
    if (!r) return r;
  }
  return close(at);
}

// Records where the chunk offsets of a track stand in the output copy of `b`.
Result<bool> Writer::chunk_offsets(std::size_t out_start, const Box& b, int depth) {
  // Reaching the depth limit is not an error; the subtree is just left unscanned.
  if (depth > kMaxDepth) return true;
  auto kids = walk(d_, b.body(), b.end, false);
  if (!kids) return std::move(kids).error();
  for (const Box& x : kids->first) {
    // b is copied verbatim from out_start, so each child's output position is its old offset
    // relative to b plus out_start.
    const std::size_t at = out_start + (x.start - b.start);
    if (x.type == fourcc("mdia") || x.type == fourcc("minf") || x.type == fourcc("stbl")) {
      auto r = chunk_offsets(out_start + (x.start - b.start), x, depth + 1);
      if (!r) return r;
    } else if (x.type == fourcc("stco") || x.type == fourcc("co64")) {
      const bool wide = x.type == fourcc("co64");
      const std::uint64_t w = wide ? 8 : 4;
      // Reads the entry count that follows version and flags; the read is limited to the box's
      // bytes.
      auto count = get_u32be(d_.first(x.end), x.body() + 4);
      if (!count) return damaged();
      // The count is capped by what the box can hold: a stco with a 24-byte body and a count of 10
      // gives (24 − 8) / 4 = 4 entries.
      const std::uint64_t n = std::min<std::uint64_t>(*count, (x.end - x.body() - 8) / w);
      for (std::uint64_t i = 0; i < n; ++i)
        offsets_.emplace_back(at + (x.body() - x.start) + 8 + w * i, wide);
    }
  }
  return true;
}

Result<bool> Writer::moov(const Box& b) {
  // A moov with a 64-bit size is refused, since close() writes only a 32-bit size.
  if (b.header != 8) return Error::invalid_data("MP4 moov box with a 64-bit size is not supported");
  auto kids = walk(d_, b.body(), b.end, false);
  if (!kids) return std::move(kids).error();
  const std::size_t at = open(fourcc("moov"));
  bool had_udta = false;
  for (const Box& x : kids->first) {
    // True when the packet lies strictly inside this child, for example an XMP_ box within udta.
    const bool packet_inside = packet_ && packet_->start > x.start && packet_->start < x.end;
    if (x.type == fourcc("udta")) {
      const bool first = !had_udta;
      had_udta = true;
      // Only the first udta gets the items; a later udta is rebuilt only when it holds the packet,
      // and otherwise it is copied below.
      if ((first && !items_.empty()) || packet_inside) {
        auto r = udta(x, first && !items_.empty());
        if (!r) return r;
        continue;
      }
    }
    if (is_packet(x)) {
      auto r = packet_box_of(x.type);
      if (!r) return r;
      continue;
    }
    // Each trak copied verbatim has its chunk-offset positions recorded relative to where its copy
    // begins.
    const std::size_t copy_at = out_.size();
    append(out_, d_, x.start, x.end);
    if (x.type == fourcc("trak")) {
      auto r = chunk_offsets(copy_at, x, 1);
      if (!r) return r;
    }
  }
  append(out_, d_, kids->second, b.end);
  // With no udta at all, a new udta holding a meta is added at the end of moov.
  if (!had_udta && !items_.empty()) {
    auto r = new_meta(true);
    if (!r) return r;
  }
  // A new packet with no old box to replace goes at the end of moov as an XMP uuid box.
  if (xmp_ && !packet_) {
    auto r = packet_box_of(fourcc("uuid"));
    if (!r) return r;
  }
  return close(at);
}

Result<Bytes> Writer::run() {
  if (d_.size() < 8) return Error::invalid_data("file too small for MP4");
  auto top = walk(d_, 0, d_.size(), true);
  if (!top) return std::move(top).error();
  const auto& [boxes, stop] = *top;
  // Headroom for the added boxes, to limit reallocation.
  out_.reserve(d_.size() + 4096);

  // Old and new start of every part copied unchanged, for the chunk offsets.
  std::vector<Moved> copied;
  // The flags record layouts whose absolute offsets this writer does not remap; they matter only
  // when a copied box moves.
  bool has_moov = false, fragmented = false, item_locations = false;
  for (const Box& b : boxes) {
    if (b.type == fourcc("moof") || b.type == fourcc("mfra")) fragmented = true;
    // A top-level meta is read as a full box; if its children cannot be walked, no iloc is
    // assumed.
    if (b.type == fourcc("meta") && b.end - b.body() >= 4) {
      auto kids = walk(d_, b.body() + 4, b.end, false);
      if (kids) for (const Box& k : kids->first) item_locations |= k.type == fourcc("iloc");
    }
    if (b.type == fourcc("moov")) {
      has_moov = true;
      auto r = moov(b);
      if (!r) return std::move(r).error();
    } else if (is_packet(b)) {
      auto r = packet_box_of(b.type);
      if (!r) return std::move(r).error();
    } else {
      // Records the old range and the new start of each top-level box copied unchanged; chunk
      // offsets that point into it are shifted by the same amount.
      copied.push_back({b.start, b.end, out_.size()});
      append(out_, d_, b.start, b.end);
    }
  }
  // With no moov in the file, a new one is appended after every other box.
  if (!has_moov && (!items_.empty() || xmp_)) {
    // A last box of size 0 would swallow the new moov: it gets its real size.
    if (!boxes.empty() && *get_u32be(d_, boxes.back().start) == 0) {
      const std::uint64_t size = boxes.back().end - boxes.back().start;
      if (size > UINT32_MAX) return Error::invalid_data("MP4 box would pass 4 GiB");
      // The box of size 0 was the last one copied, so its copy's header sits exactly `size` bytes
      // before the end of the output. Example: a box at 1000 in a 5000-byte file has size 4000.
      const std::size_t at = out_.size() - size;
      for (int i = 0; i < 4; ++i) out_[at + i] = std::uint8_t(size >> (24 - 8 * i));
    }
    const std::size_t at = open(fourcc("moov"));
    if (!items_.empty()) {
      auto r = new_meta(true);
      if (!r) return std::move(r).error();
    }
    if (xmp_ && !packet_) {
      auto r = packet_box_of(fourcc("uuid"));
      if (!r) return std::move(r).error();
    }
    auto c = close(at);
    if (!c) return std::move(c).error();
  }
  // Checked before the leftover tail is added, since the tail moves only when something before it
  // has changed.
  const bool moved = std::any_of(copied.begin(), copied.end(), [](const Moved& m) { return m.new_start != m.old_start; });
  // Too few for a box header: kept at the end.
  if (stop < d_.size()) copied.push_back({stop, d_.size(), out_.size()});
  append(out_, d_, stop, d_.size());
  // Fragment and item-location offsets are not remapped, so the write is refused when boxes move.
  if (moved && fragmented) return Error::invalid_data("rewriting fragmented MP4 files is not supported yet");
  if (moved && item_locations)
    return Error::invalid_data("rewriting HEIF item locations is not supported yet");
  auto r = remap_chunk_offsets(out_, offsets_, copied);
  if (!r) return std::move(r).error();
  return std::move(out_);
}

}  // namespace

// Each recorded position still holds the old value copied from the input; the value is looked up
// in the copied ranges and shifted by that range's move. Example: offset 5000 in a box that moved
// from [4000, 9000) to start at 4200 becomes 5200.
Result<bool> remap_chunk_offsets(Bytes& out, const std::vector<std::pair<std::size_t, bool>>& positions,
                                 const std::vector<Moved>& moved) {
  for (const auto& [pos, wide] : positions) {
    const std::uint64_t old = wide ? *get_u64(out, pos, Endian::Big) : *get_u32be(out, pos);
    auto in = std::find_if(moved.begin(), moved.end(), [&](const Moved& m) { return old >= m.old_start && old < m.old_end; });
    // Offsets into a rewritten box or outside every box have nothing to follow.
    if (in == moved.end() || in->new_start == in->old_start) continue;
    const std::uint64_t now = old - in->old_start + in->new_start;
    // A 32-bit entry cannot take a value above 4 GiB; a co64 entry can.
    if (!wide && now > UINT32_MAX) return Error::invalid_data("MP4 chunk offset would pass 4 GiB");
    const int n = wide ? 8 : 4;
    // Writes the new value back big-endian, in the entry's own width.
    for (int i = 0; i < n; ++i) out[pos + i] = std::uint8_t(now >> (8 * (n - 1 - i)));
  }
  return true;
}

std::optional<std::string> current_xmp(ByteView data) {
  // Returns the first packet in file order, without its uuid user type.
  auto b = packet_box(data);
  if (!b) return std::nullopt;
  return std::string(packet_of(data, *b));
}

Result<Bytes> write_mp4(ByteView data, const std::vector<std::pair<IlstKey, std::string>>& items,
                        const std::optional<std::string>& xmp) {
  // The Writer is a temporary here, so its references to items and xmp stay valid throughout
  // run().
  return Writer(data, items, xmp).run();
}

}  // namespace metaweft::writer::mp4_writer
