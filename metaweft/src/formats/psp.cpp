// Paint Shop Pro images: the version, the general image attributes, the creator data and
// the EXIF block of the extended data.

#include "formats/psp.hpp"

#include <bit>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "metadata/exif.hpp"

namespace metaweft::formats::psp {

namespace {

// The explicit length keeps the trailing NUL, so all 28 signature bytes are compared.
constexpr std::string_view kSignature{"Paint Shop Pro Image File\n\x1A\0", 28};
constexpr std::string_view kBlock{"~BK\0", 4};
constexpr std::string_view kField{"~FL\0", 4};

// Every tag goes to the PSP group with the "Image" category.
Tag mk(std::string name, std::string description, Value value) {
  return misc::mktag("PSP", name, description, std::move(value), "Image");
}

// Text stops at the first NUL; without one the whole span is used.
std::string read_null_terminated_or_all(ByteSpan b) {
  std::size_t n = 0;
  while (n < b.size() && b[n] != 0) ++n;
  return encoding::decode_utf8_or_latin1(b.first(n));
}

// Local time, with the zone's offset at that instant, by the engine's one local-date rule.
std::string unix_to_exif_date(std::uint32_t seconds) { return local_date::local_datetime(seconds); }

// From version 4 on, four leading bytes are skipped. Then come width at 0, height at 4, a
// little-endian double resolution at 8, a unit byte at 16, compression at 17, bits at 19, planes
// at 21 and colour count at 23. Each field is reported only when the block reaches it.
void read_image_block(ByteSpan b, std::uint16_t major, std::vector<Tag>& tags) {
  if (major >= 4) b = b.subspan(std::min<std::size_t>(4, b.size()));
  const std::size_t n = b.size();
  if (n >= 4) tags.push_back(mk("ImageWidth", "Image Width", Value::u32(*get_u32le(b, 0))));
  if (n >= 8) tags.push_back(mk("ImageHeight", "Image Height", Value::u32(*get_u32le(b, 4))));
  std::string resolution;
  if (n >= 16) {
    // A non-positive or NaN value fails r > 0 and leaves resolution empty.
    const double r = std::bit_cast<double>(*get_u64(b, 8, Endian::Little));
    if (r > 0) {
      resolution = value::format_float_positional(r);
      tags.push_back(mk("ImageResolution", "Image Resolution", Value::string(resolution)));
    }
  }
  if (n >= 17) {
    static constexpr const char* kUnits[] = {"None", "inches", "cm"};
    tags.push_back(mk("ResolutionUnit", "Resolution Unit", Value::string(b[16] < 3 ? kUnits[b[16]] : "Unknown")));
  }
  if (n >= 19) {
    static constexpr const char* kNames[] = {"None", "RLE", "LZ77", "JPEG"};
    const std::uint16_t c = *get_u16le(b, 17);
    tags.push_back(mk("Compression", "Compression", Value::string(c < 4 ? kNames[c] : "Unknown")));
  }
  if (n >= 21) tags.push_back(mk("BitsPerSample", "Bits Per Sample", Value::u16(*get_u16le(b, 19))));
  if (n >= 23) tags.push_back(mk("Planes", "Planes", Value::u16(*get_u16le(b, 21))));
  if (n >= 27) {
    tags.push_back(mk("NumColors", "Number of Colors", Value::u32(*get_u32le(b, 23))));
    // X and Y resolution both repeat the one stored value, and need the block to reach the colour
    // count as well.
    if (!resolution.empty()) {
      tags.push_back(mk("XResolution", "X Resolution", Value::string(resolution)));
      tags.push_back(mk("YResolution", "Y Resolution", Value::string(resolution)));
    }
  }
}

void creator_field(std::uint16_t id, ByteSpan f, std::vector<Tag>& tags) {
  const auto text = [&](const char* name, const char* description) {
    std::string s = read_null_terminated_or_all(f);
    // Empty texts give no tag, and each text is charged at twice its length.
    if (!s.empty() && read_budget::charge_text(2 * s.size())) tags.push_back(mk(name, description, Value::string(std::move(s))));
  };
  switch (id) {
    case 0: text("Title", "Title"); break;
    case 3: text("Artist", "Artist"); break;
    case 4: text("Copyright", "Copyright"); break;
    case 5: text("Description", "Description"); break;
    case 1:
    case 2:
      // A little-endian count of seconds, printed as local time.
      if (f.size() >= 4)
        tags.push_back(id == 1 ? mk("CreateDate", "Create Date", Value::string(unix_to_exif_date(*get_u32le(f, 0))))
                               : mk("ModifyDate", "Modify Date", Value::string(unix_to_exif_date(*get_u32le(f, 0)))));
      break;
    case 6:
      if (f.size() >= 4) {
        // App id 0 is Unknown and 1 Paint Shop Pro; any other id is printed as a number.
        const std::uint32_t app = *get_u32le(f, 0);
        tags.push_back(mk("CreatorAppID", "Creator App ID",
                          Value::string(app == 0 ? "Unknown" : app == 1 ? "Paint Shop Pro" : std::to_string(app))));
      }
      break;
    case 7:
      if (f.size() >= 4)
        tags.push_back(mk("CreatorAppVersion", "Creator App Version",
                          Value::string(std::to_string(f[3]) + "." + std::to_string(f[2]) + "." + std::to_string(f[1]) +
                                        "." + std::to_string(f[0]))));
      break;
    default: break;
  }
}

void extended_field(std::uint16_t id, ByteSpan f, std::vector<Tag>& tags) {
  // Only field 3 with more than 14 bytes and the six-byte "Exif\0\0" prefix is read; the TIFF data
  // starts after it, and ExifByteOrder is dropped.
  if (id != 3 || f.size() <= 14 || !has_bytes_at(f, 0, std::string_view("Exif\0\0", 6))) return;
  auto exif = metadata::exif::ExifReader::read(f.subspan(6));
  if (!exif.ok()) return;
  for (Tag& t : *exif)
    if (t.name != "ExifByteOrder") tags.push_back(std::move(t));
}

// Each field is a four-byte marker, a two-byte id at +4, a four-byte little-endian length at +6
// and then the data. The walk stops at the first bad marker or field that does not fit.
void walk_fields(ByteSpan block, bool creator, std::vector<Tag>& tags) {
  for (std::uint64_t pos = 0; pos + 10 <= block.size();) {
    if (!has_bytes_at(block, pos, kField)) return;
    const std::uint16_t id = *get_u16le(block, pos + 4);
    const auto data = sub_span(block, pos + 10, *get_u32le(block, pos + 6));
    if (!data) return;
    // pos moves on before dispatch, so what a field decodes cannot change the walk.
    pos += 10 + data->size();
    if (creator) creator_field(id, *data, tags);
    else extended_field(id, *data, tags);
  }
}

}  // namespace

Result<std::vector<Tag>> read_psp(std::span<const std::uint8_t> d) {
  // Files of 32 to 35 bytes with the signature succeed with no tags.
  if (d.size() < 32 || !has_bytes_at(d, 0, kSignature)) return Error::invalid_data("not a PSP file");
  std::vector<Tag> tags;
  if (d.size() < 36) return tags;
  const std::uint16_t major = *get_u16le(d, 32), minor = *get_u16le(d, 34);
  tags.push_back(mk("FileVersion", "File Version", Value::string(std::to_string(major) + "." + std::to_string(minor))));
  // Before version 4 the block header is 14 bytes, and 10 from then on; the length is always its
  // last four bytes. For major 5 the length is at pos + 6 and the data at pos + 10.
  const std::uint64_t header = major < 4 ? 14 : 10;
  for (std::uint64_t pos = 36; pos + header <= d.size();) {
    if (!has_bytes_at(d, pos, kBlock)) break;
    const std::uint16_t id = *get_u16le(d, pos + 4);
    const auto block = sub_span(d, pos + header, *get_u32le(d, pos + header - 4));
    if (!block) break;
    pos += header + block->size();
    // Block 0 holds the image attributes, 1 the creator fields and 10 the extended fields; other
    // blocks are skipped.
    if (id == 0) read_image_block(*block, major, tags);
    else if (id == 1) walk_fields(*block, true, tags);
    else if (id == 10) walk_fields(*block, false, tags);
  }
  return tags;
}

}  // namespace metaweft::formats::psp
