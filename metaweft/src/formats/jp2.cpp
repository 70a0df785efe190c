// JPEG 2000 box files, bare JPEG 2000 codestreams and JPEG XL (bare or boxed).
#include "formats/jp2.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "metadata/exif.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::jp2 {
namespace {

// Bounds the nesting of "jp2h" and "res " boxes that parse_boxes recurses into.
constexpr std::uint32_t kMaxDepth = 10;
// Cap on decompressed "brob" output, applied whether or not the read budget is charged.
constexpr std::size_t kMaxBrob = 16u << 20;

// The print value is taken before value is moved into raw_value; swapping these steps would print
// a moved-from value.
Tag mk(std::string name, std::string description, Value value) {
  Tag t;
  t.print_value = value.to_display_string();
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"JP2", "JP2", "Image"};
  t.raw_value = std::move(value);
  return t;
}

// A failed reader's result is dropped without trace; a successful one is moved onto the end.
void append(std::vector<Tag>& out, Result<std::vector<Tag>> r) {
  if (r) out.insert(out.end(), std::make_move_iterator(r->begin()), std::make_move_iterator(r->end()));
}

// A text of the file, charged to the read's copy budget; nullopt when it cannot pay.
std::optional<std::string> text(ByteSpan b) {
  if (!read_budget::charge_text(b.size())) return std::nullopt;
  return encoding::decode_utf8_or_latin1(b);
}

// Trailing whitespace goes first, then the leading run is cut off with one substring.
std::string trim(std::string s) {
  const auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && ws(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && ws(s[i])) ++i;
  return s.substr(i);
}

// Bits from the least significant bit of each byte upwards.
class Bits {
 public:
  explicit Bits(ByteSpan d) : d_(d) {}
  // The first bit read becomes bit 0 of the result; byte 0b00000110 read with get(2) gives 0 then
  // 1, so 2. Bits past the data read as zero instead of failing.
  std::uint32_t get(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i, ++pos_) {
      const std::uint64_t byte = pos_ / 8;
      const std::uint32_t bit = byte < d_.size() ? (d_[byte] >> (pos_ % 8)) & 1u : 0u;
      v |= bit << i;
    }
    return v;
  }

 private:
  ByteSpan d_;
  std::uint64_t pos_ = 0;
};

// A 2-bit selector picks a 9, 13, 18 or 30-bit field, stored as the value minus one; selector 1
// then 99 gives 100.
std::uint32_t jxl_dim(Bits& b) {
  static constexpr int kBits[4] = {9, 13, 18, 30};
  return b.get(kBits[b.get(2)]) + 1;
}

// Skips the two-byte signature when present. Small images store dimensions as multiples of 8: a
// 5-bit 3 gives 32. A nonzero ratio derives width from height through the tables: ratio 2 with
// height 100 gives 100 * 12 / 10 = 120.
void parse_jxl_codestream(ByteSpan d, std::vector<Tag>& out) {
  if (d.size() < 14) return;
  Bits b(has_bytes_at(d, 0, "\xFF\x0A") ? d.subspan(2) : d);
  const bool small = b.get(1) != 0;
  const std::uint32_t height = small ? (b.get(5) + 1) * 8 : jxl_dim(b);
  const std::uint32_t ratio = b.get(3);
  static constexpr std::uint32_t kNum[8] = {0, 1, 12, 4, 3, 16, 5, 2}, kDen[8] = {1, 1, 10, 3, 2, 9, 4, 1};
  std::uint32_t width;
  if (ratio == 0) width = small ? (b.get(5) + 1) * 8 : jxl_dim(b);
  else width = static_cast<std::uint32_t>(std::uint64_t(height) * kNum[ratio] / kDen[ratio]);
  out.push_back(mk("ImageWidth", "Image Width", Value::u32(width)));
  out.push_back(mk("ImageHeight", "Image Height", Value::u32(height)));
  out[out.size() - 2].describes_file = out.back().describes_file = true;
}

}  // namespace

// Output grows 64 KiB per step while the decoder asks for more room, charging the budget per step
// when asked. Hitting the cap, a budget refusal, any final result other than success (including
// data that ends early) or an empty output gives nullopt; the decoder instance is destroyed on
// every path after it is created.
std::optional<Bytes> decompress_brob(std::span<const std::uint8_t> in, bool charge_budget) {
  BrotliDecoderState* st = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!st) return std::nullopt;
  Bytes out;
  const std::uint8_t* next_in = in.data();
  std::size_t avail_in = in.size();
  BrotliDecoderResult r = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  bool ok = true;
  while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    const std::size_t step = 64 * 1024;
    if (out.size() + step > kMaxBrob || (charge_budget && !read_budget::charge(step))) {
      ok = false;
      break;
    }
    const std::size_t have = out.size();
    out.resize(have + step);
    std::uint8_t* next_out = out.data() + have;
    std::size_t avail_out = step;
    r = BrotliDecoderDecompressStream(st, &avail_in, &next_in, &avail_out, &next_out, nullptr);
    // Shrinks the buffer to the bytes actually written in this step.
    out.resize(have + step - avail_out);
  }
  BrotliDecoderDestroyInstance(st);
  if (!ok || r != BROTLI_DECODER_RESULT_SUCCESS || out.empty()) return std::nullopt;
  return out;
}

namespace {

// The start of a JPEG XL codestream in a container: "jxlc" data, or "jxlp" payloads joined in
// file order. The size header is read once, from the first 14 bytes.
struct CodestreamHead {
  // Holds at most 14 bytes; once done is set, later "jxlc" and "jxlp" boxes are ignored.
  Bytes bytes;
  bool done = false;
};

// The rational times a power of ten, rounded to a whole number: 72/1 with exponent 2 gives "7200".
std::string resolution(std::uint16_t num, std::uint16_t den, std::int8_t exp) {
  const double v = std::pow(10.0, exp) * num / den;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", std::nearbyint(v));
  return buf;
}

// Known four-character codes get names; others give their trimmed text. The minor version prints
// as hex fields: 0x0001, 0x02, 0x03 gives "1.2.3". Compatible-brand entries containing a NUL byte
// are left out.
void brand_tags(ByteSpan d, std::vector<Tag>& out) {
  static constexpr std::pair<std::string_view, std::string_view> kBrands[] = {
      {"jp2 ", "JPEG 2000 Image (.JP2)"}, {"jpm ", "JPEG 2000 Compound Image (.JPM)"},
      {"jpx ", "JPEG 2000 with extensions (.JPX)"}, {"jph ", "High-throughput JPEG 2000 (.JPH)"},
      {"jxl ", "JPEG XL Image (.JXL)"}};
  std::optional<std::string> major;
  for (const auto& [code, name] : kBrands)
    if (has_bytes_at(d, 0, code)) major = std::string(name);
  if (!major) major = trim(encoding::decode_utf8_or_latin1(d.first(4)));
  out.push_back(mk("MajorBrand", "Major Brand", Value::string(*major)));
  if (d.size() >= 8) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%x.%x.%x", unsigned(*get_u16be(d, 4)), unsigned(d[6]), unsigned(d[7]));
    out.push_back(mk("MinorVersion", "Minor Version", Value::string(buf)));
  }
  std::string brands;
  for (std::uint64_t p = 8; p + 4 <= d.size(); p += 4) {
    const ByteSpan e = d.subspan(p, 4);
    if (std::find(e.begin(), e.end(), 0) != e.end()) continue;
    if (!brands.empty()) brands += ", ";
    brands += encoding::decode_utf8_or_latin1(e);
  }
  if (!brands.empty()) out.push_back(mk("CompatibleBrands", "Compatible Brands", Value::string(brands)));
}

// The box stores height before width. Bits per component keep the size minus one in the low 7 bits
// and the sign in the top bit: 0x87 gives "8 Bits, Signed". 255 means the value varies, and codes
// from 9 on print as numbers.
void ihdr_tags(ByteSpan d, std::vector<Tag>& out) {
  static constexpr std::string_view kCompression[] = {"Uncompressed", "Modified Huffman", "Modified READ",
                                                      "Modified Modified READ", "JBIG", "JPEG", "JPEG-LS",
                                                      "JPEG 2000", "JBIG2"};
  out.push_back(mk("ImageHeight", "Image Height", Value::u32(*get_u32be(d, 0))));
  out.push_back(mk("ImageWidth", "Image Width", Value::u32(*get_u32be(d, 4))));
  out.push_back(mk("NumberOfComponents", "Number of Components", Value::u16(*get_u16be(d, 8))));
  const std::uint8_t bpc = d[10];
  out.push_back(mk("BitsPerComponent", "Bits Per Component",
                   Value::string(bpc == 255 ? "Variable"
                                            : std::to_string((bpc & 0x7F) + 1) + " Bits, " +
                                                  ((bpc & 0x80) ? "Signed" : "Unsigned"))));
  const std::uint8_t c = d[11];
  out.push_back(mk("Compression", "Compression",
                   Value::string(c < 9 ? std::string(kCompression[c]) : std::to_string(c))));
}

// Methods 1 to 4 get names. Method 1 with 4 more bytes carries an enumerated colour space, and
// methods 2 and 3 hand the rest of the box to the ICC reader.
void colr_tags(ByteSpan d, std::vector<Tag>& out) {
  static constexpr std::string_view kMethod[] = {"Enumerated", "Restricted ICC", "Any ICC", "Vendor Color"};
  static constexpr std::string_view kApprox[] = {"Not Specified", "Accurate", "Exceptional Quality",
                                                 "Reasonable Quality", "Poor Quality"};
  const std::uint8_t m = d[0];
  out.push_back(mk("ColorSpecMethod", "Color Spec Method",
                   Value::string(m >= 1 && m <= 4 ? std::string(kMethod[m - 1]) : std::to_string(m))));
  out.push_back(mk("ColorSpecPrecedence", "Color Spec Precedence",
                   Value::string(std::to_string(static_cast<std::int8_t>(d[1])))));
  const std::uint8_t a = d[2];
  out.push_back(mk("ColorSpecApproximation", "Color Spec Approximation",
                   Value::string(a <= 4 ? std::string(kApprox[a]) : std::to_string(a))));
  if (d.size() >= 7 && m == 1) {
    const std::uint32_t cs = *get_u32be(d, 3);
    out.push_back(mk("ColorSpace", "Color Space",
                     Value::string(cs == 16 ? "sRGB" : cs == 17 ? "Grayscale" : cs == 18 ? "sYCC" : "Unknown")));
  } else if (d.size() > 3 && (m == 2 || m == 3)) {
    append(out, icc::read_icc(d.subspan(3)));
  }
}

// Vertical values come first in the box; a zero denominator drops that axis's tag.
void resc_tags(ByteSpan d, std::vector<Tag>& out) {
  const std::uint16_t vn = *get_u16be(d, 0), vd = *get_u16be(d, 2), hn = *get_u16be(d, 4), hd = *get_u16be(d, 6);
  if (vd != 0) out.push_back(mk("YResolution", "Y Resolution", Value::string(resolution(vn, vd, std::int8_t(d[8])))));
  if (hd != 0) out.push_back(mk("XResolution", "X Resolution", Value::string(resolution(hn, hd, std::int8_t(d[9])))));
}

// The first 16 bytes are compared with three Exif identifiers, then the XMP one; the body after
// them goes to the matching reader, and an Exif match returns at once.
void uuid_tags(ByteSpan d, std::vector<Tag>& out) {
  static constexpr std::uint8_t kExifUuids[3][16] = {
      {'J', 'p', 'g', 'T', 'i', 'f', 'f', 'E', 'x', 'i', 'f', '-', '>', 'J', 'P', '2'},
      {0xB1, 0x4B, 0xF8, 0xBD, 0x08, 0x3D, 0x4B, 0x43, 0xA5, 0xAE, 0x8C, 0xD7, 0xD5, 0xA6, 0xCE, 0x03},
      {0x4A, 0x46, 0x49, 0x46, 0x00, 0x11, 0x00, 0x10, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
  static constexpr std::uint8_t kXmp[16] = {0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9, 0x42, 0xE8,
                                            0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC};
  const ByteSpan id = d.first(16), body = d.subspan(16);
  for (const auto& u : kExifUuids)
    if (std::equal(id.begin(), id.end(), u)) return append(out, metadata::exif::ExifReader::read(body));
  if (std::equal(id.begin(), id.end(), kXmp)) append(out, metadata::xmp::XmpReader::read(body));
}

// Skips a 4-byte leading field; with 4 bytes or fewer an empty span goes to the reader.
void exif_after_offset(ByteSpan d, std::vector<Tag>& out) {
  append(out, metadata::exif::ExifReader::read(d.size() > 4 ? d.subspan(4) : d.subspan(d.size())));
}

// Sizes include the header. A 32-bit size of 1 means a 64-bit size follows and the header is 16
// bytes, while 0 means the box runs to end. A size that is too small or runs past end stops this
// whole level. pos never passes end, since each step adds a size already checked against end -
// pos, so the unsigned differences do not wrap.
void parse_boxes(ByteSpan data, std::uint64_t start, std::uint64_t end, std::vector<Tag>& out,
                 std::uint32_t depth, CodestreamHead& head) {
  if (depth > kMaxDepth) return;
  std::uint64_t pos = start;
  while (end - pos >= 8) {
    const std::uint32_t size32 = *get_u32be(data, pos);
    std::uint64_t size = size32, header = 8;
    // With size 1 but under 16 bytes left, the else branch sees size 1 and stops the level.
    if (size32 == 1 && end - pos >= 16) {
      size = *get_u64(data, pos + 8, Endian::Big);
      header = 16;
      if (size < 16) return;
    } else {
      if (size32 == 0) size = end - pos;
      if (size < 8) return;
    }
    if (size > end - pos) return;
    const std::string_view type = as_chars(data.subspan(pos + 4, 4));
    const ByteSpan d = data.subspan(pos + header, size - header);
    const std::uint64_t n = d.size();
    // The brands, the image header and the colour box tell how the image is coded.
    const bool coding = (type == "ftyp" && n >= 4) || (type == "ihdr" && n >= 14) || (type == "colr" && n >= 3);
    if (coding) {
      const std::size_t from = out.size();
      if (type == "ftyp") brand_tags(d, out);
      else if (type == "ihdr") ihdr_tags(d, out);
      else colr_tags(d, out);
      misc::mark_describes_file(out, from);
    } else if (type == "jp2h" || type == "res ") parse_boxes(data, pos + header, pos + size, out, depth + 1, head);
    else if ((type == "resc" || type == "resd") && n >= 10) resc_tags(d, out);
    else if (type == "uuid" && n >= 17) uuid_tags(d, out);
    else if (type == "xml ") append(out, metadata::xmp::XmpReader::read(d));
    else if (type == "Exif" && n >= 5) exif_after_offset(d, out);
    else if ((type == "jxlc" && n >= 3) || (type == "jxlp" && n > 4)) {
      // Parts after the first continue the codestream; only its start holds the size header.
      if (!head.done) {
        const ByteSpan part = type == "jxlc" ? d : d.subspan(4);
        // Takes only what fills the head to 14 bytes; "jxlp" payloads skip a 4-byte leading field.
        const std::size_t take = std::min<std::size_t>(part.size(), 14 - head.bytes.size());
        head.bytes.insert(head.bytes.end(), part.begin(), part.begin() + take);
        // A "jxlc" box is parsed from its own data; "jxlp" parts accumulate until 14 bytes are
        // gathered.
        if (type == "jxlc" || head.bytes.size() >= 14) {
          head.done = true;
          parse_jxl_codestream(type == "jxlc" ? d : ByteSpan(head.bytes), out);
        }
      }
    } else if (type == "brob" && n >= 4) {
      // The first 4 bytes name the inner box type; both letter cases are accepted, and other types
      // are ignored.
      const std::string_view inner = as_chars(d.first(4));
      const bool exif = inner == "Exif" || inner == "exif", xml = inner == "XML " || inner == "xml ";
      if (exif || xml) {
        if (auto raw = decompress_brob(d.subspan(4), true)) {
          if (exif) exif_after_offset(*raw, out);
          else append(out, metadata::xmp::XmpReader::read(*raw));
        }
      }
    }
    pos += size;
  }
}

}  // namespace

// A 12-byte signature box is skipped when present, or the walk starts at 0. Any input of 12 bytes
// or more succeeds, possibly with no tags.
Result<std::vector<Tag>> read_jp2(std::span<const std::uint8_t> data) {
  if (data.size() < 12) return Error::invalid_data("file too small for JP2");
  std::vector<Tag> out;
  CodestreamHead head;
  const bool signature = has_bytes_at(data, 0, std::string_view("\0\0\0\x0CjP  ", 8));
  parse_boxes(data, signature ? 12 : 0, data.size(), out, 0, head);
  return out;
}

// A bare codestream is recognised by its two-byte signature, and a container by its 12-byte
// signature box; anything else is an error.
Result<std::vector<Tag>> read_jxl(std::span<const std::uint8_t> data) {
  std::vector<Tag> out;
  if (has_bytes_at(data, 0, "\xFF\x0A")) {
    parse_jxl_codestream(data, out);
    return out;
  }
  if (data.size() >= 12 && has_bytes_at(data, 0, std::string_view("\0\0\0\x0CJXL ", 8))) {
    CodestreamHead head;
    parse_boxes(data, 12, data.size(), out, 0, head);
    return out;
  }
  return Error::invalid_data("not a JXL file");
}

// Walks markers from offset 2. Markers 0x4F, 0x92 and 0x93 have no length and are stepped over by
// 2. Others carry a 16-bit length that counts itself. Only the first 0x51 segment gives
// dimensions, at offsets 2 and 6 of its body. A 0x64 segment's text after its 2-byte field is
// charged to the budget. Each step checks that 4 bytes remain, so the marker and length reads stay
// within the data.
Result<std::vector<Tag>> read_j2c(std::span<const std::uint8_t> data) {
  if (data.size() < 4 || !has_bytes_at(data, 0, "\xFF\x4F")) return Error::invalid_data("not a J2C codestream");
  std::vector<Tag> out;
  if (data.size() < 6) return out;
  bool siz = false;
  std::uint64_t i = 2;
  while (data[i] == 0xFF) {
    const std::uint8_t m = data[i + 1];
    if (m == 0x4F || m == 0x92 || m == 0x93) {
      i += 2;
      if (i + 4 > data.size()) break;
      continue;
    }
    const std::uint16_t len = *get_u16be(data, i + 2);
    if (len < 2 || !in_range(data.size(), i + 2, len)) break;
    const ByteSpan seg = data.subspan(i + 4, len - 2u);
    if (m == 0x51 && !siz && seg.size() >= 10) {
      out.push_back(mk("ImageWidth", "Image Width", Value::u32(*get_u32be(seg, 2))));
      out.push_back(mk("ImageHeight", "Image Height", Value::u32(*get_u32be(seg, 6))));
      out[out.size() - 2].describes_file = out.back().describes_file = true;
      siz = true;
    } else if (m == 0x64 && seg.size() > 2) {
      if (auto t = text(seg.subspan(2))) out.push_back(mk("Comment", "Comment", Value::string(*t)));
    }
    i += 2 + std::uint64_t(len);
    if (i + 4 > data.size()) break;
  }
  return out;
}

}  // namespace metaweft::formats::jp2
