// GIMP XCF files: the header and the image properties, parasites included.

#include "formats/gimp.hpp"

#include <bit>
#include <cmath>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "metadata/exif.hpp"
#include "metadata/iptc.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::gimp {

namespace {

Tag mk(std::string name, std::string description, Value value) {
  // Routes through misc::mktag with the GIMP group and the Image category.
  return misc::mktag("GIMP", name, description, std::move(value), "Image");
}

std::string text_without_trailing_nuls(ByteSpan b) {
  // Only trailing NULs are removed; embedded NULs stay.
  std::string s = encoding::decode_utf8_or_latin1(b);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// Truncated toward zero into 32 bits: negatives and NaN give 0, large values the maximum.
std::uint32_t saturate_u32(float x) {
  // `!(x > 0)` catches NaN as well as zero and negatives. The largest float below 2^32 is
  // 4294967040, so the cast fits.
  if (!(x > 0)) return 0;
  if (x >= 4294967296.0f) return UINT32_MAX;
  return static_cast<std::uint32_t>(x);
}

void read_parasites(ByteSpan p, std::vector<Tag>& tags) {
  // Each record holds a u32 name length, the name, a u32 that is skipped, a u32 data length and
  // the data. Truncation ends the list silently, and 64-bit positions prevent wraparound.
  for (std::uint64_t q = 0; q + 4 <= p.size();) {
    const std::uint64_t n = *get_u32be(p, q);
    if (q + 4 + n + 8 > p.size()) return;
    const std::string name = text_without_trailing_nuls(p.subspan(q + 4, n));
    const std::uint64_t m = *get_u32be(p, q + 4 + n + 4);
    const auto data = sub_span(p, q + 4 + n + 8, m);
    if (!data) return;
    q += 4 + n + 8 + m;
    if (name == "gimp-comment") {
      std::string c = text_without_trailing_nuls(*data);
      // The comment is charged at twice its length; a refusal drops only this comment.
      if (!c.empty() && read_budget::charge_text(2 * c.size())) tags.push_back(mk("Comment", "Comment", Value::string(std::move(c))));
    } else if (name == "gimp-metadata" && data->size() > 10) {
      // The first 10 bytes are skipped before the XMP reader.
      misc::append_ok(tags, metadata::xmp::XmpReader::read(data->subspan(10)));
    } else if ((name == "exif-data" || name == "jpeg-exif-data") && data->size() > 6 &&
               has_bytes_at(*data, 0, std::string_view("Exif\0\0", 6))) {
      // The 6-byte "Exif\0\0" prefix is skipped.
      misc::append_ok(tags, metadata::exif::ExifReader::read(data->subspan(6)));
    } else if (name == "iptc-data") {
      misc::append_ok(tags, metadata::iptc::IptcReader::read(*data));
    } else if (name == "icc-profile") {
      misc::append_ok(tags, icc::read_icc(*data));
    }
  }
}

}  // namespace

Result<std::vector<Tag>> read_xcf(std::span<const std::uint8_t> d) {
  // The header is "gimp xcf " (9 bytes) plus a 5-byte version, then width, height and mode as
  // big-endian u32s at 14, 18 and 22, which is 26 bytes.
  if (d.size() <= 25 || !has_bytes_at(d, 0, "gimp xcf ")) return Error::invalid_data("not a GIMP XCF file");
  std::string version = text_without_trailing_nuls(d.subspan(9, 5));
  // "file" is reported as version 0. Otherwise leading 'v's and zeros are removed, so "v011" gives
  // "11" and "v000" gives "0".
  if (version == "file") {
    version = "0";
  } else {
    std::string_view v = version;
    while (!v.empty() && v.front() == 'v') v.remove_prefix(1);
    while (!v.empty() && v.front() == '0') v.remove_prefix(1);
    version = v.empty() ? "0" : std::string(v);
  }
  std::vector<Tag> tags;
  tags.push_back(mk("XCFVersion", "XCF Version", Value::string(version)));
  tags.push_back(mk("ImageWidth", "Image Width", Value::u32(*get_u32be(d, 14))));
  tags.push_back(mk("ImageHeight", "Image Height", Value::u32(*get_u32be(d, 18))));
  const std::uint32_t mode = *get_u32be(d, 22);
  tags.push_back(mk("ColorMode", "Color Mode",
                    Value::string(mode == 0 ? "RGB Color" : mode == 1 ? "Grayscale" : mode == 2 ? "Indexed Color" : "Unknown")));
  // Version 4 and later carry a precision field before the properties.
  const auto number = misc::parse_u32_decimal(version);
  // A non-numeric version counts as below 4, so properties start at 26.
  std::uint64_t pos = number && *number >= 4 ? 30 : 26;
  // Each property is a u32 type and a u32 size followed by its payload. Type 0 or an overrunning
  // size ends the list.
  while (pos + 8 <= d.size()) {
    const std::uint32_t type = *get_u32be(d, pos), size = *get_u32be(d, pos + 4);
    if (type == 0) break;
    const auto payload = sub_span(d, pos + 8, size);
    if (!payload) break;
    // The position is advanced first, so every branch below resumes at the next property even if
    // it ignores this one.
    pos += 8 + std::uint64_t(size);
    const ByteSpan p = *payload;
    if (type == 17 && p.size() >= 1) {
      static constexpr const char* kNames[] = {"None", "RLE Encoding", "Zlib", "Fractal"};
      tags.push_back(mk("Compression", "Compression", Value::string(p[0] < 4 ? kNames[p[0]] : "Unknown")));
    } else if (type == 19 && p.size() >= 8) {
      // The 32-bit fields are reinterpreted as floats and truncated, so 72.0 gives "72".
      tags.push_back(mk("XResolution", "X Resolution",
                        Value::string(std::to_string(saturate_u32(std::bit_cast<float>(*get_u32be(p, 0)))))));
      tags.push_back(mk("YResolution", "Y Resolution",
                        Value::string(std::to_string(saturate_u32(std::bit_cast<float>(*get_u32be(p, 4)))))));
    } else if (type == 20 && p.size() >= 4) {
      tags.push_back(mk("Tattoo", "Tattoo", Value::u32(*get_u32be(p, 0))));
    } else if (type == 21 && p.size() >= 4) {
      read_parasites(p, tags);
    } else if (type == 22 && p.size() >= 4) {
      static constexpr const char* kUnits[] = {"Unknown", "Inches", "mm", "Points", "Picas"};
      const std::uint32_t u = *get_u32be(p, 0);
      tags.push_back(mk("Units", "Units", Value::string(u < 5 ? kUnits[u] : "Unknown")));
    }
  }
  return tags;
}

}  // namespace metaweft::formats::gimp
