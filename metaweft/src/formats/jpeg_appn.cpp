/*
 * Builds tags from small fixed-layout JPEG segments, namely frame headers, the JFIF and JFXX APP0
 * blocks, AVI1, the QVCI block, the APP13 CM type, the APP14 block and comments, reading bytes at
 * fixed offsets and leaving out a tag when its payload is too short or its code is out of range.
 * It also searches a CIFF heap, recursing through nested heaps, for its free-bytes entry. Each
 * copy of file bytes into a binary value is charged to the read budget first and dropped when the
 * charge is refused.
 */
#include "formats/jpeg_appn.hpp"

#include <string>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::jpeg {
namespace {

// The same text serves as print and raw value, and the id is made from the name.
Tag text_tag(const char* f0, const char* f1, const char* f2, std::string name,
             std::string description, std::string text, std::int32_t priority = 0) {
  Tag t;
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{f0, f1, f2};
  t.print_value = text;
  t.id = TagId::text(t.name);
  t.raw_value = Value::string(std::move(text));
  t.priority = priority;
  return t;
}

// JFIF tags carry priority -1, where the other builders here use 0.
Tag jfif_tag(std::string name, std::string text) {
  std::string desc = name;
  return text_tag("JFIF", "JFIF", "Image", std::move(name), std::move(desc), std::move(text), -1);
}
Tag casio_tag(std::string name, std::string text) {
  std::string desc = name;
  return text_tag("MakerNotes", "Casio", "Camera", std::move(name), std::move(desc),
                  std::move(text));
}
Tag app14_tag(std::string name, std::string text) {
  std::string desc = name;
  return text_tag("APP14", "Adobe", "Image", std::move(name), std::move(desc), std::move(text));
}

std::string strip_trailing_nuls(std::string s) {
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// A copy of file bytes for a Binary value, or nothing when the read's budget is spent.
std::optional<Bytes> budgeted_copy(ByteSpan b) {
  if (!read_budget::charge(b.size())) return std::nullopt;
  return Bytes(b.begin(), b.end());
}

// Indexed by marker minus 0xC0, so C2 gives "Progressive DCT, Huffman coding"; indexes 4 to 8 and
// anything from 12 up print "Unknown".
const char* encoding_process(unsigned k) {
  static const char* const names[] = {
      "Baseline DCT, Huffman coding", "Extended sequential DCT, Huffman coding",
      "Progressive DCT, Huffman coding", "Lossless, Huffman coding", "Unknown", "Unknown",
      "Unknown", "Unknown", "Unknown", "Extended sequential DCT, arithmetic coding",
      "Progressive DCT, arithmetic coding", "Lossless, arithmetic coding"};
  return k < 12 ? names[k] : "Unknown";
}

}  // namespace

// The shared print value for every binary tag, naming only its byte count.
std::string binary_print(std::size_t n) {
  return "(Binary data " + std::to_string(n) + " bytes, use -b option to extract)";
}

// The payload opens with precision, height, width and component count; if any of these six bytes
// can't be read no tag is made.
void frame_header_tags(std::uint8_t marker, ByteSpan payload, std::vector<Tag>& out) {
  auto precision = get_u8(payload, 0);
  auto height = get_u16be(payload, 1);
  auto width = get_u16be(payload, 3);
  auto ncomp = get_u8(payload, 5);
  if (!precision || !height || !width || !ncomp) return;
  auto make = [&](const char* name, const char* desc, Value v, std::string print) {
    Tag t;
    t.name = name;
    t.description = desc;
    t.group = TagGroup{"File", "File", "Image"};
    t.print_value = std::move(print);
    t.id = TagId::text(name);
    t.raw_value = std::move(v);
    t.describes_file = true;
    out.push_back(std::move(t));
  };
  make("ImageWidth", "Image Width", Value::u16(*width), std::to_string(*width));
  make("ImageHeight", "Image Height", Value::u16(*height), std::to_string(*height));
  make("BitsPerSample", "Bits Per Sample", Value::u8(*precision), std::to_string(*precision));
  make("ColorComponents", "Color Components", Value::u8(*ncomp), std::to_string(*ncomp));
  // A marker below C0 maps to 99, which prints "Unknown".
  const unsigned process = marker >= 0xC0 ? unsigned(marker - 0xC0) : 99u;
  make("EncodingProcess", "Encoding Process", Value::u8(std::uint8_t(process)),
       encoding_process(process));
  // Component specs are three bytes each from offset 6, so byte 7 holds the first component's
  // sampling factors: 0x22 gives raw "2 2" and "YCbCr4:2:0"; fewer than three components or a
  // short payload leave the tag out.
  if (*ncomp >= 3 && payload.size() >= 3u * *ncomp + 6u) {
    const std::uint8_t s = payload[7];
    const unsigned h = s >> 4, v = s & 0x0F;
    std::string print;
    if (h == 2 && v == 1) print = "YCbCr4:2:2";
    else if (h == 2 && v == 2) print = "YCbCr4:2:0";
    else if (h == 1 && v == 1) print = "YCbCr4:4:4";
    else print = "YCbCr " + std::to_string(h) + ":" + std::to_string(v);
    make("YCbCrSubSampling", "YCbCr Sub Sampling",
         Value::string(std::to_string(h) + " " + std::to_string(v)), std::move(print));
  }
}

// The major version is at offset 5, after "JFIF\0", and the minor is zero-padded to two digits, so
// 1 and 2 give "1.02"; a missing minor counts as 0.
void decode_jfif(ByteSpan payload, std::vector<Tag>& out) {
  if (payload.size() <= 5) return;
  const unsigned major = payload[5];
  const unsigned minor = payload.size() > 6 ? payload[6] : 0;
  std::string ver = std::to_string(major) + ".";
  if (minor < 10) ver += "0";
  ver += std::to_string(minor);
  out.push_back(jfif_tag("JFIFVersion", std::move(ver)));
  out.back().describes_file = true;  // the density below is the picture's, and travels
  // Units above 2 are left out; the densities are big-endian words at 8 and 10.
  if (payload.size() >= 8 && payload[7] <= 2) {
    static const char* const units[] = {"None", "inches", "cm"};
    out.push_back(jfif_tag("ResolutionUnit", units[payload[7]]));
  }
  if (payload.size() >= 12) {
    out.push_back(jfif_tag("XResolution", std::to_string(*get_u16be(payload, 8))));
    out.push_back(jfif_tag("YResolution", std::to_string(*get_u16be(payload, 10))));
  }
}

// The thumbnail is everything after the six header bytes; at least one byte must be there and the
// budget must allow the copy.
void decode_jfxx(ByteSpan payload, std::vector<Tag>& out) {
  auto thumb = sub_span(payload, 6, payload.size() >= 6 ? payload.size() - 6 : 0);
  if (payload.size() < 7 || !thumb) return;
  auto copy = budgeted_copy(*thumb);
  if (!copy) return;
  Tag t;
  t.name = "ThumbnailImage";
  t.description = "Thumbnail Image";
  t.group = TagGroup{"JFIF", "JFIF", "Image"};
  t.print_value = binary_print(copy->size());
  t.id = TagId::text(t.name);
  t.raw_value = Value::binary(std::move(*copy));
  out.push_back(std::move(t));
}

void decode_avi1(ByteSpan payload, std::vector<Tag>& out) {
  auto b = get_u8(payload, 4);
  if (!b || *b > 2) return;
  static const char* const names[] = {"Not Interleaved", "Odd", "Even"};
  Tag t;
  t.name = "InterleavedField";
  t.description = "Interleaved Field";
  t.group = TagGroup{"APP0", "AVI1", "Image"};
  t.print_value = names[*b];
  t.id = TagId::text(t.name);
  t.raw_value = Value::u8(*b);
  out.push_back(std::move(t));
}

// 129 bytes cover every fixed offset read here; a quality code outside 1 to 4 is skipped, the
// 20-byte date at 77 loses its trailing NULs and has each '.' turned into ':', and the three
// numbers are little-endian words.
void decode_casio_qvci(ByteSpan payload, std::vector<Tag>& out) {
  if (payload.size() < 129) return;
  const std::uint8_t q = payload[44];
  if (q >= 1 && q <= 4) {
    static const char* const names[] = {"Economy", "Normal", "Fine", "Super Fine"};
    out.push_back(casio_tag("CasioQuality", names[q - 1]));
  }
  std::string date = strip_trailing_nuls(encoding::decode_utf8_or_latin1(payload.subspan(77, 20)));
  for (char& c : date)
    if (c == '.') c = ':';
  if (!date.empty()) out.push_back(casio_tag("DateTimeOriginal", std::move(date)));
  out.push_back(casio_tag("ModelType", std::to_string(*get_u32le(payload, 98))));
  out.push_back(casio_tag("ManufactureIndex", std::to_string(*get_u32le(payload, 118))));
  out.push_back(casio_tag("ManufactureCode", std::to_string(*get_u32le(payload, 122))));
}

// The type word follows the eight-byte prefix; dispatch asks for ten bytes, so it is always there
// when called from the walk.
void decode_adobe_cm(ByteSpan payload, std::vector<Tag>& out) {
  auto type = get_u16be(payload, 8);
  if (!type) return;
  Tag t;
  t.name = "AdobeCMType";
  t.description = "Adobe CM Type";
  t.group = TagGroup{"APP13", "AdobeCM", "Image"};
  t.print_value = std::to_string(*type);
  t.id = TagId::text(t.name);
  t.raw_value = Value::u16(*type);
  out.push_back(std::move(t));
}

// After the five-byte signature come three big-endian words and a transform byte at 11; a
// transform above 2 leaves that tag out, and every tag added here is marked as describing the
// file.
void decode_adobe_app14(ByteSpan payload, std::vector<Tag>& out) {
  if (payload.size() < 12) return;
  const std::size_t from = out.size();
  out.push_back(app14_tag("DCTEncodeVersion", std::to_string(*get_u16be(payload, 5))));
  out.push_back(app14_tag("APP14Flags0", std::to_string(*get_u16be(payload, 7))));
  out.push_back(app14_tag("APP14Flags1", std::to_string(*get_u16be(payload, 9))));
  const std::uint8_t ct = payload[11];
  if (ct <= 2) {
    static const char* const names[] = {"Unknown", "YCbCr", "YCCK"};
    out.push_back(app14_tag("ColorTransform", names[ct]));
  }
  misc::mark_describes_file(out, from);
}

// A comment of only NULs makes no tag.
void decode_comment(ByteSpan payload, std::vector<Tag>& out) {
  std::string text = strip_trailing_nuls(encoding::decode_utf8_or_latin1(payload));
  if (text.empty()) return;
  out.push_back(text_tag("File", "Comment", "Image", "Comment", "JPEG Comment", std::move(text)));
}

// The byte-order mark picks the endianness; the word at 2 is the header length, which must exceed
// 13 and stay within the payload, and the heap runs from there to the payload's end.
std::vector<Tag> extract_ciff_freebytes(ByteSpan payload) {
  std::vector<Tag> out;
  Endian order;
  if (has_bytes_at(payload, 0, "II")) order = Endian::Little;
  else if (has_bytes_at(payload, 0, "MM")) order = Endian::Big;
  else return out;
  auto h = get_u32(payload, 2, order);
  if (!h || *h <= 13 || *h > payload.size() || !has_bytes_at(payload, 6, "HEAP")) return out;
  ciff_find_freebytes(payload, *h, payload.size(), order, out, 0);
  return out;
}

namespace {
// Sub-directories may all point at one region; a cap on visited entries keeps a hostile block
// from growing the search exponentially with the depth.
constexpr std::uint64_t kCiffEntryVisits = 1u << 16;  // real heaps hold a few hundred entries

// The heap's last four bytes give its directory's offset from heap_start; the directory is a count
// and then 10-byte entries of type, size and offset. Types with bit 0x8000 are skipped, bit 0x4000
// means the data sits in the entry's own eight bytes, and kinds 0x2800 and 0x3000 are nested heaps
// searched one level deeper, down to depth 10.
void find_freebytes(ByteSpan payload, std::uint64_t heap_start, std::uint64_t heap_end,
                    Endian order, std::vector<Tag>& out, unsigned depth, std::uint64_t& visits) {
  // A heap must be larger than the four-byte offset word at its end.
  if (heap_end > payload.size() || heap_start + 4 >= heap_end || depth > 10) return;
  auto dir_rel = get_u32(payload, heap_end - 4, order);
  if (!dir_rel) return;
  const std::uint64_t dir = heap_start + *dir_rel;
  if (dir + 2 > heap_end) return;
  const std::uint16_t n = *get_u16(payload, dir, order);
  for (std::uint64_t k = 0; k < n; ++k) {
    const std::uint64_t e = dir + 2 + 10 * k;
    // An entry past the heap end, or a visit past the shared cap, ends this directory.
    if (e + 10 > heap_end || ++visits > kCiffEntryVisits) break;
    const std::uint16_t type = *get_u16(payload, e, order);
    const std::uint32_t size = *get_u32(payload, e + 2, order);
    const std::uint32_t off = *get_u32(payload, e + 6, order);
    if (type & 0x8000) continue;
    const std::uint64_t p = heap_start + off;
    const std::uint64_t u = p + size;
    const bool in_entry = (type & 0x4000) != 0;
    const std::uint16_t kind = type & 0x3800;
    const std::uint16_t id = type & 0x3FFF;
    std::optional<ByteSpan> found;
    if (kind == 0x2800 || kind == 0x3000) {
      if (in_entry) {
        // A nested-heap entry with id 1 held in the entry itself is taken as the free bytes too.
        if (id == 1) found = payload.subspan(static_cast<std::size_t>(e + 2), 8);
      } else if (u <= heap_end) {
        find_freebytes(payload, p, u, order, out, depth + 1, visits);
      }
    } else if (id == 1) {
      if (in_entry) found = payload.subspan(static_cast<std::size_t>(e + 2), 8);
      else found = sub_span(payload, p, size);
    }
    // An id-1 entry for which sub_span returns nothing is passed over and the scan goes on.
    if (!found) continue;
    auto copy = budgeted_copy(*found);
    if (copy) {
      Tag t;
      t.name = "FreeBytes";
      t.description = "Free Bytes";
      t.group = TagGroup{"CanonRaw", "CanonRaw", "Camera"};
      t.print_value = binary_print(copy->size());
      t.id = TagId::numeric(1);
      t.raw_value = Value::binary(std::move(*copy));
      out.push_back(std::move(t));
    }
    // The first id-1 entry found ends this directory's scan, even if the budget refused its copy;
    // a parent heap keeps scanning its own entries.
    return;
  }
}

}  // namespace

// The visit count starts at zero for each call, so the cap covers one whole search.
void ciff_find_freebytes(ByteSpan payload, std::uint64_t heap_start, std::uint64_t heap_end,
                         Endian order, std::vector<Tag>& out, unsigned depth) {
  std::uint64_t visits = 0;
  find_freebytes(payload, heap_start, heap_end, order, out, depth, visits);
}

}  // namespace metaweft::formats::jpeg
