// RIFF entry (form type dispatch) and the WebP chunk walk.

#include "formats/riff.hpp"

#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/riff_chunks.hpp"
#include "metadata/exif.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::riff {

namespace {

// The display string and the text id are taken before `value` and `name` are moved into the tag,
// so reordering these lines would read moved-from objects.
Tag mk_webp(std::string name, std::string description, Value value) {
  Tag t;
  t.print_value = value.to_display_string();
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"RIFF", "WebP", "Image"};
  t.raw_value = std::move(value);
  return t;
}

// Assembles three little-endian bytes into a value of at most 0xFFFFFF without a bounds check, so
// the caller must ensure off + 3 <= d.size(); bytes 0x3F 0x01 0x00 give 0x013F = 319.
std::uint32_t u24le(ByteSpan d, std::size_t off) {
  return std::uint32_t(d[off]) | (std::uint32_t(d[off + 1]) << 8) | (std::uint32_t(d[off + 2]) << 16);
}

// Moves each tag of `more` onto the end of `tags`, keeping their order.
void append_all(std::vector<Tag>& tags, std::vector<Tag>&& more) {
  for (Tag& t : more) tags.push_back(std::move(t));
}

// Handles one chunk; false ends the walk.
bool handle_webp_chunk(std::string_view code, ByteSpan d, std::vector<Tag>& tags) {
  const std::size_t n = d.size();
  if (code == "VP8X") {
    // Byte 0 holds the flags and the two 24-bit sizes sit at offsets 4 and 7, so ten bytes are
    // needed; a shorter chunk is skipped but the walk goes on.
    if (n < 10) return true;
    // Set bits are named in table order and joined with ", "; bits outside the table are ignored,
    // and no flags tag is made when none is set.
    static constexpr std::pair<std::uint8_t, std::string_view> kFlags[] = {
        {0x02, "Animation"}, {0x04, "XMP"}, {0x08, "EXIF"}, {0x10, "Alpha"}, {0x20, "ICC Profile"}};
    std::string flags;
    for (const auto& [bit, name] : kFlags) {
      if (!(d[0] & bit)) continue;
      if (!flags.empty()) flags += ", ";
      flags += name;
    }
    if (!flags.empty()) tags.push_back(mk_webp("WebP_Flags", "WebP Flags", Value::string(flags)));
    // The stored sizes are one less than the real ones: a stored 799 gives a width of 800.
    tags.push_back(mk_webp("ImageWidth", "Image Width", Value::u32(1 + u24le(d, 4))));
    tags.push_back(mk_webp("ImageHeight", "Image Height", Value::u32(1 + u24le(d, 7))));
  } else if (code == "VP8 ") {
    // A chunk shorter than ten bytes, with bit 0 of byte 0 set, or without the three fixed bytes
    // at offsets 3 to 5 yields no tags, but the walk continues.
    if (n < 10 || (d[0] & 1) || d[3] != 0x9D || d[4] != 0x01 || d[5] != 0x2A) return true;
    // Bits 1 to 3 of byte 0, so 0 to 7; values 4 to 7 are shown as bare numbers.
    const unsigned version = (d[0] >> 1) & 7;
    static constexpr std::string_view kVersions[] = {
        "0 (bicubic reconstruction, normal loop)", "1 (bilinear reconstruction, simple loop)",
        "2 (bilinear reconstruction, no loop)", "3 (no reconstruction, no loop)"};
    const std::string vtext = version < 4 ? std::string(kVersions[version]) : std::to_string(version);
    // These dereferences hold because n >= 10 covers offsets 6 to 9.
    const std::uint16_t w = *get_u16le(d, 6);
    const std::uint16_t h = *get_u16le(d, 8);
    tags.push_back(mk_webp("VP8Version", "VP8 Version", Value::string(vtext)));
    // The low 14 bits are the size and the top two bits of the high byte are the scale: w = 0x4280
    // gives width 640 and scale 1.
    tags.push_back(mk_webp("ImageWidth", "Image Width", Value::u16(std::uint16_t(w & 0x3FFF))));
    tags.push_back(mk_webp("HorizontalScale", "Horizontal Scale", Value::u16(std::uint16_t(d[7] >> 6))));
    tags.push_back(mk_webp("ImageHeight", "Image Height", Value::u16(std::uint16_t(h & 0x3FFF))));
    tags.push_back(mk_webp("VerticalScale", "Vertical Scale", Value::u16(std::uint16_t(d[9] >> 6))));
    // After its tags are added, a version from 4 to 7 stops the whole walk; the caller breaks
    // before marking or charging these tags.
    if (version >= 4) return false;
  } else if (code == "VP8L") {
    // Five bytes are read, and the first must be 0x2F, or the chunk is skipped.
    if (n < 5 || d[0] != 0x2F) return true;
    // Bits 0–13 hold width-1, bits 14–27 height-1 and bit 28 the alpha flag: 0x100C4063 gives 100
    // by 50 with alpha "Yes".
    const std::uint32_t w = *get_u32le(d, 1);
    tags.push_back(mk_webp("ImageWidth", "Image Width", Value::u32((w & 0x3FFF) + 1)));
    tags.push_back(mk_webp("ImageHeight", "Image Height", Value::u32(((w >> 14) & 0x3FFF) + 1)));
    tags.push_back(mk_webp("AlphaIsUsed", "Alpha Is Used", Value::string((w >> 28) & 1 ? "Yes" : "No")));
  } else if (code == "ALPH") {
    if (n < 1) return true;
    // Each field is masked to two bits, so every index stays within its four-entry table; bits 6
    // and 7 of byte 0 are not read.
    static constexpr std::string_view kPre[] = {"none", "Level Reduction", "Unknown", "Unknown"};
    static constexpr std::string_view kFilter[] = {"none", "Horizontal", "Vertical", "Gradient"};
    static constexpr std::string_view kComp[] = {"none", "Lossless", "Unknown", "Unknown"};
    tags.push_back(mk_webp("AlphaPreprocessing", "Alpha Preprocessing", Value::string(std::string(kPre[(d[0] >> 4) & 3]))));
    tags.push_back(mk_webp("AlphaFiltering", "Alpha Filtering", Value::string(std::string(kFilter[(d[0] >> 2) & 3]))));
    tags.push_back(mk_webp("AlphaCompression", "Alpha Compression", Value::string(std::string(kComp[d[0] & 3]))));
  } else if (code == "ANIM") {
    // A 4-byte background colour followed by a 2-byte loop count needs six bytes.
    if (n < 6) return true;
    tags.push_back(mk_webp("BackgroundColor", "Background Color", Value::u32(*get_u32le(d, 0))));
    tags.push_back(mk_webp("AnimationLoopCount", "Animation Loop Count", Value::u16(*get_u16le(d, 4))));
  } else if (code == "ICCP") {
    // The profile is copied only if the read budget accepts its size; otherwise the chunk gives no
    // tag and the walk goes on.
    if (read_budget::charge(n))
      tags.push_back(mk_webp("ICC_Profile", "ICC Profile", Value::binary(Bytes(d.begin(), d.end()))));
  } else if (code == "EXIF") {
    ByteSpan tiff = d;
    // The six-byte "Exif\0\0" prefix is dropped only when at least one byte follows it; otherwise
    // the whole body goes to the reader, and a failed read adds nothing.
    if (n >= 7 && has_bytes_at(d, 0, std::string_view("Exif\0\0", 6))) tiff = d.subspan(6);
    if (auto x = metadata::exif::ExifReader::read(tiff); x.ok()) append_all(tags, std::move(*x));
  } else if (code == "XMP ") {
    if (auto x = metadata::xmp::XmpReader::read(d); x.ok()) append_all(tags, std::move(*x));
  }
  return true;
}

}  // namespace

// Starts after the 12-byte RIFF header. Unlike the AVI walk, a chunk whose declared size runs past
// the data ends the walk instead of being clipped.
void read_webp_chunks(std::span<const std::uint8_t> data, std::vector<Tag>& tags) {
  // Twelve header bytes plus one 8-byte chunk header, so the first dereferences below are in
  // bounds.
  if (data.size() < 20) return;
  std::uint64_t p = 12;
  // Each chunk moves p forward by at least 8 bytes.
  while (true) {
    // Later passes rely on the in_range check at the loop's end for these dereferences.
    const std::string_view code = as_chars(*sub_span(data, p, 4));
    const std::uint64_t size = *get_u32le(data, p + 4);
    const auto body = sub_span(data, p + 8, size);
    if (!body) break;
    // Taken before the chunk is handled, so before.size indexes the first tag this chunk adds.
    const read_budget::Mark before = read_budget::mark(tags);
    if (!handle_webp_chunk(code, *body, tags)) break;
    // Beside the metadata chunks, every chunk read tells how the picture is coded.
    if (code != "EXIF" && code != "XMP " && code != "ICCP") misc::mark_describes_file(tags, before.size);
    if (!read_budget::charge_new_tags(tags, before)) break;
    // Bodies are padded to even length: size 5 moves p by 14. The 64-bit p cannot overflow with a
    // 32-bit size.
    p += 8 + size + (size & 1);
    // Another chunk is read only if its full 8-byte header fits.
    if (!in_range(data.size(), p, 8)) break;
  }
}

// Only the "RIFF" magic and the form type at offsets 8–11 are checked; the RIFF size field is not
// read, and each walker bounds itself by the data length.
Result<std::vector<Tag>> read_riff(std::span<const std::uint8_t> data) {
  if (data.size() < 12 || !has_bytes_at(data, 0, "RIFF")) return Error::invalid_data("not a RIFF file");
  std::vector<Tag> tags;
  const std::string_view form = as_chars(data.subspan(8, 4));
  if (form == "AVI ") read_avi_chunks(data, tags);
  else if (form == "WAVE") read_wav_chunks(data, tags);
  else if (form == "WEBP") read_webp_chunks(data, tags);
  else
    return Error::invalid_data("unknown RIFF type: " + encoding::decode_utf8_or_latin1(data.subspan(8, 4)));
  return tags;
}

}  // namespace metaweft::formats::riff
