/*
 * Builds the File-group tags, which describe the file itself rather than its embedded metadata,
 * and appends them to a tag list. append_file_tags resolves a kind to its name, description, MIME
 * type and first extension. append_tags then adds, in order, the kind tags, the size, path parts,
 * permissions and dates from one stat call, an ExifByteOrder tag and the version tag. The byte
 * order comes from find_exif_byte_order, which picks a container walk by the leading signature: a
 * windowed search for the Exif header, RIFF chunks, JXL boxes with a Brotli-decoded prefix, or
 * \0MRM blocks. Any other data is read as a TIFF-style mark at offset 0.
 */
#include "engine/file_tags.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <brotli/decode.h>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/path_util.hpp"
#include "metaweft/file_io.hpp"
#include "metaweft/file_view.hpp"

namespace metaweft::file_tags {
namespace {

constexpr const char* kVersion = "0.5.0";

// Reads the two-byte byte-order mark at off: II gives little-endian, MM gives big-endian, and
// anything else gives nullopt.
std::optional<ByteOrder> decide(ByteSpan d, std::uint64_t off) {
  if (has_bytes_at(d, off, "II")) return ByteOrder::Little;
  if (has_bytes_at(d, off, "MM")) return ByteOrder::Big;
  return std::nullopt;
}

// The search may cross a whole JPEG with a long trailer: the pages it has passed are handed back
// as it goes, so they are not all kept resident.
std::optional<ByteOrder> after_exif_header(ByteSpan range) {
  constexpr std::string_view kHeader("Exif\0\0", 6);
  // Windows are 8 MiB. Example: a header found at 1000 in the first window makes decide read the
  // mark at 1006, right after the six header bytes.
  constexpr std::size_t kChunk = std::size_t{8} << 20;
  const std::string_view hay = as_chars(range);
  for (std::size_t from = 0; from < hay.size(); from += kChunk) {
    // Windows overlap by the header's length less one, so a header across a boundary is found.
    const auto at = hay.substr(from, kChunk + kHeader.size() - 1).find(kHeader);
    // The offset is relative to range, so for a slice handed in by find_exif_byte_order the mark
    // is read inside that slice.
    if (at != std::string_view::npos) return decide(range, from + at + 6);
    // A chunk is released only after it was searched without a hit; the last chunk is shorter, so
    // together they cover hay exactly.
    release_scanned(range.subspan(from, std::min(kChunk, hay.size() - from)));
  }
  return std::nullopt;
}

std::optional<ByteOrder> riff_order(ByteSpan d) {
  // Twenty bytes is the 12-byte RIFF header plus one 8-byte chunk header; the walk starts right
  // after the RIFF header.
  if (d.size() < 20) return std::nullopt;
  std::uint64_t pos = 12;
  while (in_range(d.size(), pos, 8)) {
    const bool exif = has_bytes_at(d, pos, "EXIF");
    // The dereference is valid because in_range guaranteed eight bytes at pos; chunk sizes are
    // little-endian.
    const std::uint64_t size = *get_u32le(d, pos + 4);
    const std::uint64_t start = pos + 8;
    // A size running past the end is clipped to the bytes present, so a truncated EXIF chunk is
    // still examined.
    const std::uint64_t len = std::min<std::uint64_t>(size, d.size() - start);
    if (exif && len > 0) {
      ByteSpan chunk = d.subspan(start, len);
      // An optional Exif\0\0 prefix is skipped, so both forms of the chunk put the byte-order mark
      // at chunk offset 0.
      if (chunk.size() >= 6 && has_bytes_at(chunk, 0, std::string_view("Exif\0\0", 6)))
        chunk = chunk.subspan(6);
      return decide(chunk, 0);
    }
    // Chunks are padded to even length: a chunk at 12 with size 5 has its data at 20..24 and the
    // next header at 26.
    pos = start + len + (size & 1);
  }
  return std::nullopt;
}

// Up to the first `want` bytes a Brotli stream decodes to; nullopt when it fails first.
std::optional<Bytes> brotli_prefix(ByteSpan in, std::size_t want) {
  BrotliDecoderState* st = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!st) return std::nullopt;
  Bytes out(want);
  const std::uint8_t* next_in = in.data();
  std::size_t avail_in = in.size();
  std::uint8_t* next_out = out.data();
  std::size_t avail_out = want;
  BrotliDecoderResult r;
  do {
    r = BrotliDecoderDecompressStream(st, &avail_in, &next_in, &avail_out, &next_out, nullptr);
  } while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT && avail_out > 0);
  BrotliDecoderDestroyInstance(st);
  const std::size_t got = want - avail_out;
  // Enough bytes decide, whatever follows them; fewer only when the stream ended there.
  if ((got == want && r != BROTLI_DECODER_RESULT_ERROR) || r == BROTLI_DECODER_RESULT_SUCCESS) {
    out.resize(got);
    return out;
  }
  return std::nullopt;
}

std::optional<ByteOrder> jxl_order(ByteSpan d) {
  // Boxes start after the 12-byte signature box that find_exif_byte_order matched; each size is
  // big-endian and counts its own 8-byte header.
  if (d.size() < 20) return std::nullopt;
  std::uint64_t pos = 12;
  while (in_range(d.size(), pos, 8)) {
    const std::uint64_t size = *get_u32be(d, pos);
    // A size below 8 (0 included) or a box overrunning the file ends the walk with nullopt.
    if (size < 8 || !in_range(d.size(), pos, size)) return std::nullopt;
    // Only a brob box whose inner type is exif or Exif is decompressed, from 12 bytes into the
    // box; every other box is stepped over by its size.
    if (size >= 12 && has_bytes_at(d, pos + 4, "brob") &&
        (has_bytes_at(d, pos + 8, "exif") || has_bytes_at(d, pos + 8, "Exif"))) {
      // Only the 4-byte offset field and the byte order are needed, not the whole block.
      auto block = brotli_prefix(d.subspan(pos + 12, size - 12), 6);
      if (!block) return std::nullopt;
      ByteSpan b(*block);
      if (b.size() > 4) b = b.subspan(4);
      return decide(b, 0);
    }
    pos += size;
  }
  return std::nullopt;
}

std::optional<ByteOrder> mrw_order(ByteSpan d) {
  auto header = get_u32be(d, 4);
  if (!header) return std::nullopt;
  // The size at offset 4 plus 8 bounds the block walk. Example: a value of 100 limits the search
  // to bytes below 108, or to the file size if that is smaller.
  const std::uint64_t limit = std::min<std::uint64_t>(std::uint64_t(*header) + 8, d.size());
  if (limit < 16) return std::nullopt;
  std::uint64_t pos = 8;
  while (pos + 8 <= limit) {
    // Because pos + 8 <= limit <= d.size(), this dereference stays in bounds.
    const std::uint64_t size = *get_u32be(d, pos + 4);
    const std::uint64_t start = pos + 8;
    if (has_bytes_at(d, pos, std::string_view("\0TTW", 4)) && in_range(d.size(), start, size)) {
      // The \0TTW block must hold at least the two bytes of its byte-order mark.
      if (size < 2) return std::nullopt;
      return decide(d, start);
    }
    pos = start + size;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ByteOrder> find_exif_byte_order(std::span<const std::uint8_t> d) {
  // Files of eight bytes or fewer give nullopt. Unrecognised signatures fall through to a mark at
  // offset 0, so data starting II*\0 gives little-endian.
  if (d.size() <= 8) return std::nullopt;
  if (has_bytes_at(d, 0, "\xFF\xD8")) return after_exif_header(d);
  if (d.size() >= 96 && has_bytes_at(d, 0, "FUJIFILMCCD-RAW")) {
    // A big-endian offset and length at 84 and 88 name the slice to search; a zero offset, a slice
    // past the end or one under six bytes gives nullopt.
    const std::uint64_t off = *get_u32be(d, 84), len = *get_u32be(d, 88);
    if (off == 0 || !in_range(d.size(), off, len) || len < 6) return std::nullopt;
    return after_exif_header(d.subspan(off, len));
  }
  if (d.size() >= 12 && has_bytes_at(d, 0, "RIFF")) return riff_order(d);
  if (has_bytes_at(d, 0, std::string_view("\0\0\0\x0CJXL ", 8))) return jxl_order(d);
  if (has_bytes_at(d, 0, std::string_view("\0MRM", 4))) return mrw_order(d);
  return decide(d, 0);
}

std::string unix_to_datetime(std::uint64_t seconds) {
  // Seconds beyond INT64_MAX are clamped before the signed cast, so huge values cannot wrap to
  // negative.
  return local_date::utc_datetime(static_cast<std::int64_t>(std::min<std::uint64_t>(seconds, INT64_MAX)));
}

Tag mk_file_tag(const std::string& name, Value value) {
  Tag t;
  t.name = name;
  t.description = name;
  t.group = TagGroup{"File", "File", "Other"};
  // print_value is formatted before the value is moved into raw_value; swapping these steps would
  // format a moved-from value.
  t.print_value = value.to_display_string();
  t.id = TagId::text(name);
  t.raw_value = std::move(value);
  t.describes_file = true;  // the file system's facts about this very file
  return t;
}

std::string file_size_text(std::uint64_t s) {
  // Binary thresholds with one decimal: 1023 gives "1023 bytes", 1536 gives "1.5 kB" and 5000000
  // gives "4.8 MB".
  char buf[64];
  if (s < 1024) std::snprintf(buf, sizeof buf, "%llu bytes", static_cast<unsigned long long>(s));
  else if (s < 1048576) std::snprintf(buf, sizeof buf, "%.1f kB", double(s) / 1024.0);
  else if (s < 1073741824) std::snprintf(buf, sizeof buf, "%.1f MB", double(s) / 1048576.0);
  else std::snprintf(buf, sizeof buf, "%.1f GB", double(s) / 1073741824.0);
  return buf;
}

Tag file_size_tag(std::uint64_t size) {
  // Sizes from 4 GiB on do not fit the 32-bit shape; a double holds them exactly up to 2^53.
  Value raw = size < (std::uint64_t(1) << 32) ? Value::u32(std::uint32_t(size))
                                               : Value::f64(static_cast<double>(size));
  Tag t = mk_file_tag("FileSize", std::move(raw));
  t.description = "File Size";
  t.print_value = file_size_text(size);
  return t;
}

KindFacts facts_of(FileType kind) {
  const auto exts = file_type::extensions(kind);
  // The first listed extension is the one reported; a kind with none gets an empty view, which
  // suppresses FileTypeExtension.
  return {file_type::name(kind), file_type::description(kind), file_type::mime_type(kind),
          exts.empty() ? std::string_view() : exts[0]};
}

namespace {

// `kind` null: no kind-derived tags. `byte_order` false: no ExifByteOrder from the first bytes.
void append_tags(std::vector<Tag>& tags, const KindFacts* kind, bool byte_order, std::span<const std::uint8_t> data,
                 std::string_view path) {
  if (kind) {
    // The raw value is the kind's short name, while the printed value is its description.
    Tag t = mk_file_tag("FileType", Value::string(std::string(kind->name)));
    t.description = "File Type";
    t.print_value = std::string(kind->description);
    tags.push_back(std::move(t));
    Tag m = mk_file_tag("MIMEType", Value::string(std::string(kind->mime)));
    m.description = "MIME Type";
    tags.push_back(std::move(m));
  }

  struct stat st {};
  // Size, permissions and all three dates depend on this one stat call; when it is not admitted,
  // none of them appear.
  const bool have_stat = stat_admitted(path, st);
  if (have_stat) tags.push_back(file_size_tag(static_cast<std::uint64_t>(st.st_size)));

  // Path parts that are not valid UTF-8 are left out rather than emitted.
  if (auto name = path_util::last_component(path); name && encoding::is_valid_utf8(*name))
    tags.push_back(mk_file_tag("FileName", Value::string(*name)));
  if (auto dir = path_util::parent(path); dir && encoding::is_valid_utf8(*dir))
    tags.push_back(mk_file_tag("Directory", Value::string(*dir)));
  if (kind && !kind->extension.empty())
    tags.push_back(mk_file_tag("FileTypeExtension", Value::string(std::string(kind->extension))));

  if (have_stat) {
    char perm[16];
    // Only the low twelve mode bits are kept, printed in octal, so mode 0100644 gives 644.
    std::snprintf(perm, sizeof perm, "%o", static_cast<unsigned>(st.st_mode & 07777));
    tags.push_back(mk_file_tag("FilePermissions", Value::string(perm)));
    if (st.st_mtim.tv_sec >= 0)
      tags.push_back(mk_file_tag("FileModifyDate", Value::string(unix_to_datetime(st.st_mtim.tv_sec))));
    if (st.st_atim.tv_sec >= 0)
      tags.push_back(mk_file_tag("FileAccessDate", Value::string(unix_to_datetime(st.st_atim.tv_sec))));
    // The change time must be at least 1, so a zero change time is omitted while a zero modify or
    // access time is still reported.
    if (st.st_ctim.tv_sec >= 1)
      tags.push_back(
          mk_file_tag("FileInodeChangeDate", Value::string(unix_to_datetime(st.st_ctim.tv_sec))));
  }

  // An ExifByteOrder already in the list wins, and the data is scanned only when none is present
  // and probing is enabled.
  const bool reported = std::any_of(tags.begin(), tags.end(), [](const Tag& t) { return t.name == "ExifByteOrder"; });
  if (!reported && byte_order) {
    if (auto order = find_exif_byte_order(data))
      tags.push_back(mk_file_tag("ExifByteOrder", Value::string(*order == ByteOrder::Little
                                                                     ? "Little-endian (Intel, II)"
                                                                     : "Big-endian (Motorola, MM)")));
  }
  // The version tag closes every list that append_tags builds.
  tags.push_back(mk_file_tag("MetaweftVersion", Value::string(kVersion)));
}

}  // namespace

void append_file_tags(std::vector<Tag>& tags, std::optional<FileType> kind, std::span<const std::uint8_t> data,
                      std::string_view path) {
  // Btf, Crw, Vrd and Dr4 still get their kind tags but skip the byte-order probe.
  const bool excluded = kind && (*kind == FileType::Btf || *kind == FileType::Crw || *kind == FileType::Vrd ||
                                 *kind == FileType::Dr4);
  // Without a kind, no FileType, MIMEType or FileTypeExtension tags are added, but the byte order
  // is still probed.
  if (!kind) return append_tags(tags, nullptr, true, data, path);
  const KindFacts facts = facts_of(*kind);
  append_tags(tags, &facts, !excluded, data, path);
}

void append_file_tags(std::vector<Tag>& tags, const KindFacts& kind, std::span<const std::uint8_t> data,
                      std::string_view path) {
  // Facts passed in directly always allow the byte-order probe, whatever kind they describe.
  append_tags(tags, &kind, true, data, path);
}

}  // namespace metaweft::file_tags
