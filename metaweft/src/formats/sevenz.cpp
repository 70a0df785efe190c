// 7z archives: the format version, and file names and modification times when the archive's
// header is stored plain. An encoded (compressed) header yields the version alone.

#include "formats/sevenz.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::sevenz {

namespace {

constexpr std::uint64_t kMaxFiles = 100000;

enum : std::uint8_t {
  kEnd = 0x00, kHeader = 0x01, kMainStreams = 0x04, kFilesInfo = 0x05, kPackInfo = 0x06,
  kUnpackInfo = 0x07, kSubStreams = 0x08, kSize = 0x09, kCrc = 0x0A, kFolder = 0x0B,
  kCodersUnpackSize = 0x0C, kNumUnpackStream = 0x0D, kNames = 0x11, kModifyTimes = 0x14,
};

std::uint64_t sat_add(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// A walk over one block; any failed read makes every later step fail too.
class Walk {
 public:
  explicit Walk(ByteSpan d) : r_(d, Endian::Little) {}

  bool ok() const { return r_.ok(); }
  std::uint64_t left() const { return r_.remaining(); }
  std::optional<std::uint8_t> byte() {
    const std::uint8_t b = r_.u8();
    return r_.ok() ? std::optional(b) : std::nullopt;
  }
  bool expect(std::uint8_t id) {
    auto b = byte();
    return b && *b == id;
  }
  bool skip(std::uint64_t n) { return r_.skip(n); }
  ByteSpan bytes(std::uint64_t n) { return r_.bytes(n); }

  // The 7z variable-length number: the leading 1 bits of the first byte count the further
  // bytes (little-endian low part); the first byte's remaining low bits are the high part.
  std::optional<std::uint64_t> number() {
    auto first = byte();
    if (!first) return std::nullopt;
    int extra = 0;
    while (extra < 8 && (*first & (0x80u >> extra))) ++extra;
    std::uint64_t v = 0;
    for (int i = 0; i < extra; ++i) {
      auto b = byte();
      if (!b) return std::nullopt;
      v |= std::uint64_t(*b) << (8 * i);
    }
    // FF has no high part: shifting it in would shift by 64.
    if (extra < 8) v |= std::uint64_t(*first & (0xFFu >> (extra + 1))) << (8 * extra);
    return v;
  }
  // Skips n numbers; each takes at least a byte, so the loop ends with the block.
  bool skip_numbers(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i)
      if (!number()) return false;
    return true;
  }

 private:
  ByteReader r_;
};

// A bit vector of `count` items. "All defined" stays a flag; otherwise only the bits the
// block still holds are kept, and items past them read as false.
struct Booleans {
  bool all = false;
  std::uint64_t count = 0;
  ByteSpan bits;

  bool operator[](std::uint64_t i) const {
    if (all) return i < count;
    return i < count && i / 8 < bits.size() && (bits[i / 8] & (0x80u >> (i % 8)));
  }
  std::uint64_t true_count() const {
    if (all) return count;
    std::uint64_t n = 0;
    for (std::uint64_t i = 0; i < count && i / 8 < bits.size(); ++i) n += (*this)[i];
    return n;
  }
};

std::optional<Booleans> read_booleans(Walk& w, std::uint64_t count) {
  Booleans v;
  v.count = count;
  if (w.left() == 0) return v;
  auto all = w.byte();
  if (!all) return std::nullopt;
  v.all = *all != 0;
  if (!v.all) {
    const std::uint64_t want = count / 8 + (count % 8 != 0);
    v.bits = w.bytes(want < w.left() ? want : w.left());
  }
  return v;
}

// A bit vector followed by a 4-byte CRC per true item.
std::optional<Booleans> skip_digests(Walk& w, std::uint64_t count) {
  auto defined = read_booleans(w, count);
  if (!defined) return std::nullopt;
  const std::uint64_t n = defined->true_count();
  if (n > w.left() / 4 || !w.skip(n * 4)) return std::nullopt;
  return defined;
}

bool pack_info(Walk& w) {
  if (!w.number()) return false;
  auto streams = w.number();
  if (!streams) return false;
  for (;;) {
    auto id = w.byte();
    if (!id) return false;
    if (*id == kEnd) return true;
    if (*id == kSize) {
      if (!w.skip_numbers(*streams)) return false;
    } else if (*id == kCrc) {
      if (!skip_digests(w, *streams)) return false;
    } else {
      return false;
    }
  }
}

struct Folders {
  std::uint64_t count = 0;
  Booleans crc_defined;  // from the unpack info's CRC section; none defined when absent
};

bool coder_list(Walk& w, std::uint64_t& out_streams_total) {
  auto coders = w.number();
  if (!coders || *coders == 0) return false;
  std::uint64_t in = 0, out = 0;
  for (std::uint64_t c = 0; c < *coders; ++c) {
    auto flag = w.byte();
    if (!flag || !w.skip(*flag & 0x0F)) return false;
    std::uint64_t ci = 1, co = 1;
    if (*flag & 0x10) {
      auto a = w.number();
      auto b = a ? w.number() : std::nullopt;
      if (!b) return false;
      ci = *a;
      co = *b;
    }
    if (*flag & 0x20) {
      auto size = w.number();
      if (!size || !w.skip(*size)) return false;
    }
    in = sat_add(in, ci);
    out = sat_add(out, co);
  }
  if (out == 0) return false;
  const std::uint64_t bind_pairs = out - 1;
  if (!w.skip_numbers(bind_pairs) || !w.skip_numbers(bind_pairs)) return false;
  if (in > bind_pairs && in - bind_pairs >= 2 && !w.skip_numbers(in - bind_pairs)) return false;
  out_streams_total = sat_add(out_streams_total, out);
  return true;
}

bool unpack_info(Walk& w, Folders& f) {
  if (!w.expect(kFolder)) return false;
  auto count = w.number();
  if (!count || !w.expect(0)) return false;
  f.count = *count;
  std::uint64_t out_streams = 0;
  for (std::uint64_t i = 0; i < f.count; ++i)
    if (!coder_list(w, out_streams)) return false;
  if (!w.expect(kCodersUnpackSize) || !w.skip_numbers(out_streams)) return false;
  for (;;) {
    auto id = w.byte();
    if (!id) return false;
    if (*id == kEnd) return true;
    if (*id != kCrc) return false;
    auto defined = skip_digests(w, f.count);
    if (!defined) return false;
    f.crc_defined = *defined;
  }
}

// Substreams as the 7z format lays them out: per-folder stream counts (0D), the sizes of all
// but each folder's last stream (09), digests of the streams whose CRC the folder does not
// already give (0A), then the end byte. Numbers and CRCs hold 00 bytes, so the section is
// walked field by field rather than skipped to the next 00.
bool substreams_info(Walk& w, const Folders& f) {
  auto id = w.byte();
  if (!id) return false;
  std::vector<std::uint64_t> streams;  // per folder; absent means one each
  if (*id == kNumUnpackStream) {
    // Each folder took at least a byte of this header, so the count is bounded by it.
    if (!read_budget::charge(f.count * sizeof(std::uint64_t))) return false;
    for (std::uint64_t i = 0; i < f.count; ++i) {
      auto n = w.number();
      if (!n) return false;
      streams.push_back(*n);
    }
    id = w.byte();
    if (!id) return false;
  }
  auto streams_of = [&](std::uint64_t i) { return streams.empty() ? 1 : streams[i]; };
  if (*id == kSize) {
    for (std::uint64_t i = 0; i < f.count; ++i)
      if (streams_of(i) > 0 && !w.skip_numbers(streams_of(i) - 1)) return false;
    id = w.byte();
    if (!id) return false;
  }
  if (*id == kCrc) {
    std::uint64_t unknown = 0;
    for (std::uint64_t i = 0; i < f.count; ++i)
      if (streams_of(i) != 1 || !f.crc_defined[i]) unknown = sat_add(unknown, streams_of(i));
    if (!skip_digests(w, unknown)) return false;
    id = w.byte();
    if (!id) return false;
  }
  return *id == kEnd;
}

bool main_streams_info(Walk& w) {
  auto id = w.byte();
  if (id && *id == kPackInfo) {
    if (!pack_info(w)) return false;
    id = w.byte();
  }
  Folders folders;
  if (id && *id == kUnpackInfo) {
    if (!unpack_info(w, folders)) return false;
    id = w.byte();
  }
  if (id && *id == kSubStreams) {
    if (!substreams_info(w, folders)) return false;
    id = w.byte();
  }
  return id && *id == kEnd && w.expect(kFilesInfo);
}

struct File {
  std::optional<std::string> name;
  std::optional<std::int64_t> time;  // Unix seconds
};

// UTF-16LE names, one per file, each ended by a 0 unit; an unended last name is dropped.
bool read_names(ByteSpan d, std::vector<File>& files) {
  if (d.empty() || d[0] != 0) return true;
  std::size_t p = 1;
  for (File& f : files) {
    if (d.size() - p < 2) break;
    std::size_t end = p;
    while (end + 1 < d.size() && (d[end] | d[end + 1]) != 0) end += 2;
    if (end + 1 >= d.size()) break;
    if (end > p) {
      if (!read_budget::charge_text(2 * (end - p))) return false;
      f.name = encoding::decode_utf16le(d.subspan(p, end - p));
    }
    p = end + 2;
  }
  return true;
}

void read_times(ByteSpan d, std::vector<File>& files) {
  Walk w(d);
  auto defined = read_booleans(w, files.size());
  if (!defined || !w.expect(0)) return;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!(*defined)[i]) continue;
    if (w.left() < 8) return;
    const auto ticks = static_cast<std::int64_t>(*get_u64(w.bytes(8), 0, Endian::Little));
    // FILETIME counts 100 ns from 1601; floor division keeps times before 1601 right.
    std::int64_t secs = ticks / 10000000;
    if (ticks % 10000000 < 0) --secs;
    files[i].time = secs - 11644473600;
  }
}

void file_tags(const std::vector<File>& files, std::vector<Tag>& tags) {
  std::size_t j = 0;
  for (const File& f : files) {
    if (!f.name && !f.time) continue;
    ++j;
    const std::string suffix = j >= 2 ? " (" + std::to_string(j) + ")" : "";
    if (f.name) {
      Tag t = misc::mktag("ZIP", "ArchivedFileName", "Archived File Name", Value::string(*f.name));
      t.name += suffix;
      if (!misc::push_charged(tags, std::move(t))) return;
    }
    if (f.time) {
      Tag t = misc::mktag("ZIP", "ModifyDate", "Modify Date",
                          Value::string(local_date::utc_datetime(*f.time) + "Z"), "Time");
      t.name += suffix;
      if (!misc::push_charged(tags, std::move(t))) return;
    }
  }
}

// The plain header after its leading 01. Damage ends the walk; the files seen so far keep
// what was read of them.
void extract_header(ByteSpan header, std::vector<Tag>& tags) {
  Walk w(header);
  auto first = w.byte();
  if (!first || (*first != kMainStreams && *first != kFilesInfo)) return;
  if (*first == kMainStreams && !main_streams_info(w)) return;
  auto count = w.number();
  if (!count || *count < 1 || *count > kMaxFiles) return;
  if (!read_budget::charge(*count * sizeof(File))) return;
  std::vector<File> files(static_cast<std::size_t>(*count));
  for (;;) {
    auto id = w.byte();
    if (!id || *id == kEnd) break;
    auto size = w.number();
    if (!size || *size > w.left()) break;
    const ByteSpan prop = w.bytes(*size);
    if (*id == kNames && !read_names(prop, files)) break;
    if (*id == kModifyTimes) read_times(prop, files);
  }
  file_tags(files, tags);
}

}  // namespace

Result<std::vector<Tag>> read_7z(std::span<const std::uint8_t> data) {
  if (data.size() < 32 || !has_bytes_at(data, 0, "7z\xBC\xAF\x27\x1C")) return Error::invalid_data("not a 7z file");
  std::vector<Tag> tags;
  char version[32];
  std::snprintf(version, sizeof version, "7z v%u.%02u", unsigned(data[6]), unsigned(data[7]));
  tags.push_back(misc::mktag("ZIP", "FileVersion", "File Version", Value::string(version)));

  const std::uint64_t offset = *get_u64(data, 12, Endian::Little);
  const std::uint64_t size = *get_u64(data, 20, Endian::Little);
  if (offset > UINT64_MAX - 32 || size == 0) return tags;
  auto next = sub_span(data, offset + 32, size);
  if (!next || (*next)[0] != kHeader) return tags;
  extract_header(next->subspan(1), tags);
  return tags;
}

}  // namespace metaweft::formats::sevenz
