// ZIP archives: the central directory, the first entry's tags, the members that carry
// document properties, and iWork packages (walked through their local headers).

#include "formats/zip.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/inflate.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/capture_one.hpp"
#include "formats/zip_internal.hpp"

namespace metaweft::formats::zip {

namespace {

// Limits on inflated output: 64 MiB for one member and 256 MiB for the whole read.
constexpr std::uint64_t kMemberCap = 64u << 20;
constexpr std::uint64_t kReadInflateCap = 256u << 20;
// Fixed sizes of a local header, a central directory record and the end record, before their
// variable-length names, extras and comments; an archive comment's length is 16 bits, so it is at
// most 65535 bytes.
constexpr std::uint64_t kLocalHeader = 30;
constexpr std::uint64_t kCentralRecord = 46;
constexpr std::uint64_t kEndRecord = 22;
constexpr std::uint64_t kMaxComment = 65535;
constexpr auto npos = std::string_view::npos;

bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

std::string_view as_text(ByteSpan b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

// The fields a local header and a central record share; `at` is where "version needed" lies
// (4 in a local header, 6 in a central record).
Entry common_fields(ByteSpan d, std::uint64_t at, ByteSpan name) {
  Entry e;
  e.name = name;
  e.version = *get_u16le(d, at);
  e.flags = *get_u16le(d, at + 2);
  e.method = *get_u16le(d, at + 4);
  e.time = *get_u16le(d, at + 6);
  e.date = *get_u16le(d, at + 8);
  e.crc = *get_u32le(d, at + 10);
  e.compressed = *get_u32le(d, at + 14);
  e.uncompressed = *get_u32le(d, at + 18);
  return e;
}

}  // namespace

// Example: hex(8, 4) gives "0x0008"; the width is a minimum, so a longer value keeps all its
// digits.
std::string hex(std::uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*x", digits, v);
  return buf;
}

std::string zip_compression_name(std::uint16_t method) {
  switch (method) {
    case 0: return "None";
    case 1: return "Shrunk";
    case 2: return "Reduced with compression factor 1";
    case 3: return "Reduced with compression factor 2";
    case 4: return "Reduced with compression factor 3";
    case 5: return "Reduced with compression factor 4";
    case 6: return "Imploded";
    case 8: return "Deflated";
    case 9: return "Enhanced Deflate using Deflate64(tm)";
    case 12: return "BZIP2";
    case 14: return "LZMA (EFS)";
    default: return std::to_string(method);
  }
}

// The stored bytes of a member found through its local header.
std::optional<ByteSpan> zip_entry_data(ByteSpan file, std::uint32_t compressed, std::uint32_t local) {
  // The name and extra lengths come from the local header itself, at 26 and 28, and the data start
  // is summed in 64 bits, so an offset near the 32-bit limit does not wrap.
  if (!has_bytes_at(file, local, "PK\x03\x04") || !in_range(file.size(), local, kLocalHeader)) return std::nullopt;
  const std::uint64_t data = std::uint64_t(local) + kLocalHeader + *get_u16le(file, local + 26) +
                             *get_u16le(file, local + 28);
  return sub_span(file, data, compressed);
}

namespace {

void entry_tags(const Entry& e, TagSink& out) {
  out.add(mk("ZipRequiredVersion", "Required Version", Value::u16(e.version)));
  out.text("ZipBitFlag", "Bit Flag", e.flags == 0 ? "0" : hex(e.flags, 4));
  out.text("ZipCompression", "Compression", zip_compression_name(e.method));
  char date[64];
  // DOS fields: the year is bits 9 to 15 plus 1980, the month bits 5 to 8, the day bits 0 to 4;
  // the hour is bits 11 to 15, the minute bits 5 to 10, and the low five time bits count
  // two-second steps, so 29 there gives 58 seconds.
  std::snprintf(date, sizeof date, "%04u:%02u:%02u %02u:%02u:%02u", (e.date >> 9) + 1980u,
                (e.date >> 5) & 15u, e.date & 31u, e.time >> 11, (e.time >> 5) & 63u, (e.time & 31u) * 2);
  out.text("ZipModifyDate", "Modify Date", date);
  out.text("ZipCRC", "CRC", hex(e.crc, 8));
  out.add(mk("ZipCompressedSize", "Compressed Size", Value::u32(e.compressed)));
  out.add(mk("ZipUncompressedSize", "Uncompressed Size", Value::u32(e.uncompressed)));
  out.text("ZipFileName", "File Name", encoding::decode_utf8_or_latin1(e.name));
}

// Inflation bookkeeping of one read: a total cap, and members that failed or overran are
// remembered by their local-header offset, so the same bytes are never inflated twice.
class Inflater {
 public:
  // Raw deflate into at most the member cap (less when the read's total is nearly spent).
  inflate::Result inflate_member(ByteSpan stored) {
    // The cap shrinks with what the read has already produced: after 200 MiB it is min(64, 56) =
    // 56 MiB. Callers check spent() first.
    const std::uint64_t cap = std::min(kMemberCap, kReadInflateCap - total_);
    inflate::Result r = inflate::inflate_capped(stored, inflate::Stream::RawDeflate, cap);
    // Only output actually produced is counted, including the partial output of a failed stream.
    total_ += r.bytes.size();
    return r;
  }
  bool spent() const { return total_ >= kReadInflateCap; }
  // Failures are keyed by local-header offset, so two directory entries naming the same local
  // header cost at most one failing inflation.
  bool failed(std::uint64_t local) const { return failed_.count(local) != 0; }
  void mark_failed(std::uint64_t local) { failed_.insert(local); }

 private:
  std::uint64_t total_ = 0;
  std::unordered_set<std::uint64_t> failed_;
};

// The member's bytes after inflation: stored bytes as a view, deflated ones into `holder`.
std::optional<ByteSpan> decompress_zip_entry(ByteSpan stored, const Entry& e, Inflater& inf, Bytes& holder) {
  // Only methods 0 and 8 are handled; any other method, a member that already failed or a spent
  // read gives no value.
  if (e.method == 0) return stored;
  if (e.method != 8 || inf.failed(e.local_offset) || inf.spent()) return std::nullopt;
  inflate::Result r = inf.inflate_member(stored);
  if (r.status != inflate::Status::Complete) {
    inf.mark_failed(e.local_offset);
    return std::nullopt;
  }
  // The returned span points into `holder`, so the caller must keep `holder` alive while using it.
  holder = std::move(r.bytes);
  return ByteSpan(holder);
}

enum class Member { None, MimeType, Meta, Core, App, Custom, PreviewImage, PreviewPng };

// Whole member paths are compared exactly, case included.
Member member_kind(std::string_view name) {
  struct Row { std::string_view name; Member kind; };
  static constexpr Row kMembers[] = {
      {"mimetype", Member::MimeType},
      {"meta.xml", Member::Meta},
      {"docProps/core.xml", Member::Core},
      {"docProps/app.xml", Member::App},
      {"docProps/custom.xml", Member::Custom},
      {"docProps/thumbnail.jpeg", Member::PreviewImage},
      {"docProps/thumbnail.jpg", Member::PreviewImage},
      {"docProps/thumbnail.png", Member::PreviewImage},
      {"Thumbnails/thumbnail.png", Member::PreviewPng},
  };
  for (const Row& r : kMembers)
    if (r.name == name) return r.kind;
  return Member::None;
}

void handle_member(ByteSpan file, const Entry& e, Member kind, bool open_document, Inflater& inf, TagSink& out) {
  // A MIMEType tag is taken only from a stored member of an archive that is not an OpenDocument
  // package, so a compressed mimetype member is never inflated.
  if (kind == Member::MimeType && (open_document || e.method != 0)) return;
  const auto stored = zip_entry_data(file, e.compressed, e.local_offset);
  if (!stored) return;
  if (kind == Member::MimeType) {
    const std::string text = encoding::decode_utf8_or_latin1(*stored);
    out.text("MIMEType", "MIME Type", std::string(encoding::trim_whitespace(text)));
    return;
  }
  Bytes holder;
  const auto bytes = decompress_zip_entry(*stored, e, inf, holder);
  if (!bytes) return;
  switch (kind) {
    case Member::PreviewImage: out.preview("PreviewImage", "Preview Image", *bytes); return;
    case Member::PreviewPng: out.preview("PreviewPNG", "Preview PNG", *bytes); return;
    default: break;
  }
  const std::string text = encoding::decode_utf8_or_latin1(*bytes);
  // The inflated bytes are released once decoded, so they and the text are not both held while the
  // property readers run.
  holder = Bytes();
  switch (kind) {
    case Member::Meta: read_open_document_meta(text, out); break;
    case Member::Core: read_core_properties(text, out); break;
    case Member::App: read_app_properties(text, out); break;
    case Member::Custom: read_custom_properties(text, out); break;
    default: break;
  }
}

}  // namespace

std::optional<std::uint64_t> find_end_record(ByteSpan d) {
  // Callers guarantee at least 22 bytes, since is_zip asks for 30. The scan runs backward from the
  // last place a whole end record fits down to the farthest a maximum comment allows, so the last
  // signature wins; a 100-byte file is tried from 78 down to 0.
  const std::uint64_t last = d.size() - kEndRecord;
  const std::uint64_t first = d.size() > kEndRecord + kMaxComment ? d.size() - kEndRecord - kMaxComment : 0;
  // The post-decrement lets the loop reach `first`, including 0, without unsigned wrap.
  for (std::uint64_t p = last + 1; p-- > first;)
    if (has_bytes_at(d, p, "PK\x05\x06")) return p;
  return std::nullopt;
}

std::vector<Entry> central_directory(ByteSpan d, std::uint64_t end_record) {
  std::vector<Entry> entries;
  // Directory size at 12 and offset at 16 of the end record; both are 32-bit values summed in 64
  // bits, so the range check cannot overflow.
  const std::uint64_t size = *get_u32le(d, end_record + 12);
  const std::uint64_t offset = *get_u32le(d, end_record + 16);
  if (offset + size > d.size()) return entries;
  const std::uint64_t end = offset + size;
  // The walk stops at the first record whose fixed part leaves the directory, whose signature is
  // wrong or whose name leaves the file; entries before it are kept.
  for (std::uint64_t pos = offset; pos + kCentralRecord <= end;) {
    if (!has_bytes_at(d, pos, "PK\x01\x02")) break;
    const std::uint64_t n = *get_u16le(d, pos + 28), extra = *get_u16le(d, pos + 30),
                        comment = *get_u16le(d, pos + 32);
    const auto name = sub_span(d, pos + kCentralRecord, n);
    if (!name) break;
    // In a central record "version needed" is at 6 and the local header offset at 42.
    Entry e = common_fields(d, pos + 6, *name);
    e.local_offset = *get_u32le(d, pos + 42);
    entries.push_back(e);
    // The next record follows the name, extra field and comment, whose lengths are at 28, 30 and
    // 32.
    pos += kCentralRecord + n + extra + comment;
  }
  return entries;
}

namespace {

// Requires a first entry named exactly "mimetype", stored uncompressed, holding valid UTF-8 whose
// trimmed text starts with the OpenDocument media-type prefix.
bool is_open_document(ByteSpan d, const Entry& first) {
  if (as_text(first.name) != "mimetype" || first.method != 0) return false;
  const auto stored = zip_entry_data(d, first.compressed, first.local_offset);
  if (!stored || !encoding::is_valid_utf8(*stored)) return false;
  const std::string_view type = encoding::trim_whitespace(as_text(*stored));
  return type.size() >= 34 && starts_with(type, "application/vnd.oasis.opendocument");
}

// Only a local header signature at offset 0 and room for one whole local header are checked; the
// end record is looked for later.
bool is_zip(ByteSpan d) { return d.size() >= kLocalHeader && has_bytes_at(d, 0, "PK\x03\x04"); }

Error not_zip() { return Error::invalid_data("not a ZIP file"); }

// The metadata rows of an iWork index document: every sfa:string value of each element.
void read_iwork_metadata(std::string_view xml, TagSink& out) {
  constexpr std::string_view kMark = ":metadata>";
  // The first ":metadata>" ends the opening tag and the second ends the closing tag; the block is
  // the text between them, up to the "</" of that closing tag.
  const std::size_t first = xml.find(kMark);
  if (first == npos) return;
  const std::size_t start = first + kMark.size();
  const std::size_t second = xml.find(kMark, start);
  if (second == npos) return;
  const std::size_t close = xml.substr(start, second - start).rfind("</");
  if (close == npos) return;
  const std::string_view block = xml.substr(start, close);
  struct Row { std::string_view element, tag; };
  static constexpr Row kRows[] = {
      {"sf:authors", "Author"},   {"sf:copyright", "Copyright"}, {"sf:title", "Title"},
      {"sf:keywords", "Keywords"}, {"sf:comment", "Comment"},     {"sf:projects", "Projects"},
  };
  constexpr std::string_view kAttr = "sfa:string=\"";
  // Only the first occurrence of each element is read; every sfa:string="..." value inside it is
  // unescaped and joined, so values A and B give "A, B", and an element without such values adds
  // no tag.
  for (const Row& r : kRows) {
    const std::string open = "<" + std::string(r.element) + ">";
    const std::size_t o = block.find(open);
    if (o == npos) continue;
    const std::size_t c = block.find("</" + std::string(r.element) + ">", o + open.size());
    if (c == npos) continue;
    const std::string_view inner = block.substr(o + open.size(), c - o - open.size());
    std::string joined;
    bool any = false;
    for (std::size_t pos = 0;;) {
      const std::size_t a = inner.find(kAttr, pos);
      if (a == npos) break;
      const std::size_t q = inner.find('"', a + kAttr.size());
      if (q == npos) break;
      if (any) joined += ", ";
      joined += capture_one::xml_unescape(inner.substr(a + kAttr.size(), q - a - kAttr.size()));
      any = true;
      pos = q + 1;
    }
    if (any) {
      Tag t = mk(std::string(r.tag), std::string(r.tag), Value::string(std::move(joined)));
      t.group = TagGroup{"XML", "XML", "Document"};
      out.add(std::move(t));
    }
  }
}

// Only A to Z are folded; all other bytes, including those of multi-byte characters, must match
// exactly.
bool iequals_ascii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x + 32);
    if (y >= 'A' && y <= 'Z') y = char(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

Tag mk(std::string name, std::string description, Value value) {
  return misc::mktag("ZIP", name, description, std::move(value));
}

void TagSink::add(Tag t) {
  if (full_) return;
  // The text budget is charged with the tag's fixed size plus its name, description, printed value
  // and any string value; a refusal marks the sink full for good, while a refused byte charge for
  // a binary value drops only this tag.
  std::uint64_t size = sizeof(Tag) + t.name.size() + t.description.size() + t.print_value.size();
  if (const auto* s = t.raw_value.get_if<Value::String>()) size += s->size();
  if (!read_budget::charge_text(size)) {
    full_ = true;
    return;
  }
  if (const auto* b = t.raw_value.get_if<Value::Binary>(); b && !read_budget::charge(b->bytes.size())) return;
  tags_.push_back(std::move(t));
}

void TagSink::text(std::string name, std::string description, std::string value) {
  add(mk(std::move(name), std::move(description), Value::string(std::move(value))));
}

void TagSink::preview(std::string name, std::string description, ByteSpan bytes) {
  if (full_) return;
  // Not copied at all when the byte bound could not keep it.
  if (read_budget::remaining() < bytes.size()) {
    read_budget::note_bytes_short();
    return;
  }
  Tag t = mk(std::move(name), std::move(description), Value::binary(Bytes(bytes.begin(), bytes.end())));
  t.group.family2 = "Preview";
  t.print_value = "(Binary data " + std::to_string(bytes.size()) + " bytes, use -b option to extract)";
  add(std::move(t));
}

Result<std::vector<Tag>> read_iwork(std::span<const std::uint8_t> d) {
  if (!is_zip(d)) return not_zip();
  std::vector<Tag> tags;
  TagSink out(tags);
  Inflater inf;
  bool first = true;
  // Local headers are walked one after another from offset 0, each member's size taken from its
  // own header; the walk ends at a missing signature, a name beyond the file, a full sink, or when
  // the next header would not fit.
  for (std::uint64_t i = 0; i + kLocalHeader <= d.size() && !out.full();) {
    if (!has_bytes_at(d, i, "PK\x03\x04")) break;
    const std::uint64_t n = *get_u16le(d, i + 26);
    const auto name = sub_span(d, i + kLocalHeader, n);
    if (!name) break;
    const Entry e = common_fields(d, i + 4, *name);
    if (first) entry_tags(e, out);
    first = false;
    const std::uint64_t data = i + kLocalHeader + n + *get_u16le(d, i + 28);
    const std::uint64_t data_end = data + e.compressed;
    // The member's bytes are clipped to the file: with a 1000-byte file, data at 990 and a
    // compressed size of 50, the member holds 10 bytes.
    const std::uint64_t from = std::min<std::uint64_t>(data, d.size());
    const ByteSpan member = d.subspan(from, std::min<std::uint64_t>(data_end, d.size()) - from);
    const std::string_view member_name = as_text(e.name);
    if ((member_name == "index.xml" || member_name == "index.apxl") && !member.empty()) {
      std::optional<ByteSpan> bytes;
      // `r` is declared outside the branch because `bytes` views its output.
      inflate::Result r;
      // A damaged or overlong stream keeps what inflated before the fault.
      if (e.method == 8 && !inf.spent()) {
        r = inf.inflate_member(member);
        bytes = ByteSpan(r.bytes);
      } else if (e.method == 0) {
        bytes = member;
      }
      if (bytes && encoding::is_valid_utf8(*bytes)) read_iwork_metadata(as_text(*bytes), out);
    } else if (iequals_ascii(member_name, "QuickLook/Thumbnail.jpg") && e.method == 0 && !member.empty()) {
      out.preview("PreviewImage", "Preview Image", member);
    }
    // When the header's compressed size runs past the file, the loop condition ends the walk.
    i = data_end;
  }
  return tags;
}

Result<std::vector<Tag>> read_zip(std::span<const std::uint8_t> d) {
  if (!is_zip(d)) return not_zip();
  std::vector<Tag> tags;
  const auto end_record = find_end_record(d);
  // A ZIP signature without a usable end record or directory gives an empty list, not an error.
  if (!end_record) return tags;
  const std::vector<Entry> entries = central_directory(d, *end_record);
  if (entries.empty()) return tags;

  // An index.xml or index.apxl member without the [Content_Types].xml that Office Open XML
  // packages carry marks an iWork package, which is then read again through its local headers.
  bool index = false, content_types = false;
  for (const Entry& e : entries) {
    const std::string_view name = as_text(e.name);
    index = index || name == "index.xml" || name == "index.apxl";
    content_types = content_types || name == "[Content_Types].xml";
  }
  if (index && !content_types) return read_iwork(d);

  // OpenDocument packages get no entry tags for their first member and no MIMEType tag from
  // handle_member.
  const bool open_document = is_open_document(d, entries.front());
  TagSink out(tags);
  Inflater inf;
  for (std::size_t i = 0; i < entries.size() && !out.full(); ++i) {
    if (i == 0 && !open_document) entry_tags(entries[i], out);
    const Member kind = member_kind(as_text(entries[i].name));
    if (kind != Member::None) handle_member(d, entries[i], kind, open_document, inf, out);
  }
  return tags;
}

}  // namespace metaweft::formats::zip
