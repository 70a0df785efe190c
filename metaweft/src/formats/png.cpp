// PNG chunk walk: header, text, eXIf, XMP and a few ancillary chunks. Nothing is decompressed
// except the text of a compressed iTXt chunk, under a fixed output cap.

#include "formats/png.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/inflate.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "metadata/exif.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::png {

namespace {

// The PNG file signature, compared against the first eight bytes.
constexpr std::uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
// A tEXt or iTXt chunk with this keyword carries XMP and is handed to the XMP reader.
constexpr std::string_view kXmpKeyword = "XML:com.adobe.xmp";
// Upper limit for inflated iTXt text; if inflation does not complete within it, the chunk is
// dropped.
constexpr std::size_t kMaxInflatedText = 16u << 20;

// Tags from the fixed-layout chunks, all in the PNG/Image group, with the name also used as the
// id.
Tag make_png_tag(std::string name, std::string description, Value value) {
  Tag t;
  t.print_value = value.to_display_string();
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"PNG", "PNG", "Image"};
  t.raw_value = std::move(value);
  return t;
}

// Matches the keyword without regard to case, so "Software" gives "Creator". Other keywords are
// used as written, with their case kept.
std::string text_tag_name(const std::string& keyword) {
  struct Key { std::string_view lower, name; };
  static constexpr Key kKeys[] = {
      {"title", "Title"},         {"author", "Author"},         {"source", "Source"},
      {"comment", "Comment"},     {"warning", "Warning"},       {"software", "Creator"},
      {"copyright", "Copyright"}, {"disclaimer", "Disclaimer"}, {"description", "Description"},
      {"creation time", "CreationTime"},
  };
  const std::string lower = encoding::to_lower(keyword);
  for (const Key& k : kKeys)
    if (lower == k.lower) return std::string(k.name);
  return keyword;
}

// Text from both tEXt and iTXt lands here. The name doubles as the description, and the text
// serves as both raw and printed value.
Tag make_png_text_tag(const std::string& keyword, std::string text) {
  Tag t;
  t.name = text_tag_name(keyword);
  t.description = t.name;
  t.group = TagGroup{"PNG", "PNG-tEXt", "Image"};
  t.id = TagId::text(t.name);
  t.print_value = text;
  t.raw_value = Value::string(std::move(text));
  return t;
}

// The first code equal to v wins, and other is returned when none is.
std::string pick(std::uint8_t v, std::initializer_list<std::pair<int, std::string_view>> table,
                 std::string_view other) {
  for (const auto& [code, text] : table)
    if (code == v) return std::string(text);
  return std::string(other);
}

void append_all(std::vector<Tag>& tags, std::vector<Tag>&& more) {
  for (Tag& t : more) tags.push_back(std::move(t));
}

// tEXt holds a Latin-1 keyword, a NUL, then Latin-1 text. A chunk without a NUL gives nothing, and
// so does XMP that the reader rejects.
void read_text(ByteSpan d, std::vector<Tag>& tags) {
  std::size_t nul = 0;
  while (nul < d.size() && d[nul] != 0) ++nul;
  if (nul >= d.size()) return;
  const std::string keyword = encoding::latin1_to_utf8(d.first(nul));
  const ByteSpan text = d.subspan(nul + 1);
  if (keyword == kXmpKeyword) {
    if (auto x = metadata::xmp::XmpReader::read(text); x.ok()) append_all(tags, std::move(*x));
    return;
  }
  tags.push_back(make_png_text_tag(keyword, encoding::latin1_to_utf8(text)));
}

std::optional<std::size_t> find_zero(ByteSpan d, std::size_t from) {
  for (std::size_t i = from; i < d.size(); ++i)
    if (d[i] == 0) return i;
  return std::nullopt;
}

// iTXt holds a keyword and NUL, a flag, a method, a language and NUL, a translated keyword and
// NUL, then the text. Language and translated keyword are read past but not reported. An empty
// text still makes a tag.
void read_itxt(ByteSpan d, std::vector<Tag>& tags) {
  const auto kw_end = find_zero(d, 0);
  if (!kw_end) return;
  const std::string keyword = encoding::decode_utf8_or_latin1(d.first(*kw_end));
  // Flag byte, method byte, and at least one byte after them.
  if (!in_range(d.size(), *kw_end + 1, 3)) return;
  const std::uint8_t flag = d[*kw_end + 1];
  const std::uint8_t method = d[*kw_end + 2];
  const auto lang_end = find_zero(d, *kw_end + 3);
  if (!lang_end || *lang_end + 1 >= d.size()) return;
  const auto tkw_end = find_zero(d, *lang_end + 1);
  if (!tkw_end) return;
  ByteSpan raw = d.subspan(*tkw_end + 1);
  std::optional<Bytes> inflated;
  // Only flag 1 with method 0 (zlib) is inflated. A stream that fails, is cut at the cap or is
  // refused by the budget drops the whole chunk.
  if (flag == 1) {
    if (method != 0) return;
    inflate::Result r = inflate::inflate_capped(raw, inflate::Stream::Zlib, kMaxInflatedText);
    if (r.status != inflate::Status::Complete || !read_budget::charge(r.bytes.size())) return;
    // raw views these bytes, so they are kept alive in inflated for the rest of the function.
    inflated = std::move(r.bytes);
    raw = *inflated;
  }
  // Unlike tEXt, XMP that the reader rejects falls back to a plain text tag.
  if (keyword == kXmpKeyword) {
    if (auto x = metadata::xmp::XmpReader::read(raw); x.ok()) {
      append_all(tags, std::move(*x));
      return;
    }
  }
  tags.push_back(make_png_text_tag(keyword, encoding::decode_utf8_or_latin1(raw)));
}

std::string two_digits_date(unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi,
                            unsigned s) {
  // Values are printed without range checks, so a field larger than its width, such as a day byte
  // of 200, simply prints wider.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04u:%02u:%02u %02u:%02u:%02u", y, mo, d, h, mi, s);
  return buf;
}

// Chunks shorter than their fixed layout give no tags. from marks the first new tag, so only
// header, pHYs and sRGB tags are marked as describing the file; tIME, bKGD and text tags are not.
void handle_chunk(std::string_view type, ByteSpan d, std::vector<Tag>& tags) {
  const std::size_t n = d.size();
  const std::size_t from = tags.size();
  if (type == "IHDR") {
    if (n < 13) return;
    tags.push_back(make_png_tag("ImageWidth", "Image Width", Value::u32(*get_u32be(d, 0))));
    tags.push_back(make_png_tag("ImageHeight", "Image Height", Value::u32(*get_u32be(d, 4))));
    tags.push_back(make_png_tag("BitDepth", "Bit Depth", Value::u8(d[8])));
    tags.push_back(make_png_tag(
        "ColorType", "Color Type",
        Value::string(pick(d[9], {{0, "Grayscale"}, {2, "RGB"}, {3, "Palette"},
                                  {4, "Grayscale with Alpha"}, {6, "RGB with Alpha"}},
                           "Unknown"))));
    tags.push_back(make_png_tag("Compression", "Compression",
                                Value::string(pick(d[10], {{0, "Deflate/Inflate"}}, "Unknown"))));
    tags.push_back(make_png_tag("Filter", "Filter", Value::string(pick(d[11], {{0, "Adaptive"}}, "Unknown"))));
    tags.push_back(make_png_tag(
        "Interlace", "Interlace",
        Value::string(pick(d[12], {{0, "Noninterlaced"}, {1, "Adam7 Interlace"}}, "Unknown"))));
    misc::mark_describes_file(tags, from);
  } else if (type == "pHYs") {
    if (n < 9) return;
    tags.push_back(make_png_tag("PixelsPerUnitX", "Pixels Per Unit X", Value::u32(*get_u32be(d, 0))));
    tags.push_back(make_png_tag("PixelsPerUnitY", "Pixels Per Unit Y", Value::u32(*get_u32be(d, 4))));
    tags.push_back(make_png_tag("PixelUnits", "Pixel Units",
                                Value::string(pick(d[8], {{1, "meters"}}, "unknown"))));
    misc::mark_describes_file(tags, from);
  } else if (type == "sRGB") {
    if (n < 1) return;
    tags.push_back(make_png_tag(
        "SRGBRendering", "sRGB Rendering",
        Value::string(pick(d[0], {{0, "Perceptual"}, {1, "Relative Colorimetric"}, {2, "Saturation"},
                                  {3, "Absolute Colorimetric"}},
                           "Unknown"))));
    misc::mark_describes_file(tags, from);
  } else if (type == "tIME") {
    if (n < 7) return;
    tags.push_back(make_png_tag(
        "ModifyDate", "Modify Date",
        Value::string(two_digits_date(*get_u16be(d, 0), d[2], d[3], d[4], d[5], d[6]))));
  } else if (type == "bKGD") {
    if (n < 1) return;
    std::string text;
    // One byte is a palette index, two to five bytes give one 16-bit gray level, and six or more
    // give three 16-bit samples.
    if (n == 1) text = std::to_string(d[0]);
    else if (n < 6) text = std::to_string(*get_u16be(d, 0));
    else
      text = std::to_string(*get_u16be(d, 0)) + " " + std::to_string(*get_u16be(d, 2)) + " " +
             std::to_string(*get_u16be(d, 4));
    tags.push_back(make_png_tag("BackgroundColor", "Background Color", Value::string(text)));
  } else if (type == "eXIf") {
    // EXIF that the reader rejects adds nothing.
    if (auto x = metadata::exif::ExifReader::read(d); x.ok()) append_all(tags, std::move(*x));
  } else if (type == "tEXt") {
    read_text(d, tags);
  } else if (type == "iTXt") {
    read_itxt(d, tags);
  }
}

}  // namespace

// Only a wrong signature is an error. A file too short to hold one chunk frame after the signature
// gives an empty list.
Result<std::vector<Tag>> read_png(std::span<const std::uint8_t> data) {
  if (data.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), data.begin()))
    return Error::invalid_data("not a PNG file");
  std::vector<Tag> tags;
  if (data.size() < 20) return tags;

  bool image_data_seen = false;
  std::uint64_t late_chunks = 0;
  std::uint64_t p = 8;
  // Each pass moves forward by at least 12 bytes, so the walk is bounded by the input.
  while (true) {
    const auto length = get_u32be(data, p);
    if (!length) break;
    const std::string_view type = as_chars(*sub_span(data, p + 4, 4));
    // next lies past the 8-byte header, the data and the 4-byte CRC. A chunk running past the end
    // stops the walk.
    const std::uint64_t next = p + 8 + *length + 4;
    if (next > data.size()) break;
    const ByteSpan chunk = *sub_span(data, p + 8, *length);
    if (type == "IEND") break;
    if (type == "IDAT") image_data_seen = true;
    // Counts each text or EXIF chunk after the first IDAT; these chunks are still read.
    if (image_data_seen && (type == "tEXt" || type == "iTXt" || type == "eXIf")) ++late_chunks;
    // Chunks can be a dozen bytes long: each one's tags are paid for before the next is read.
    const read_budget::Mark before = read_budget::mark(tags);
    handle_chunk(type, chunk, tags);
    // A refused charge stops the walk and keeps the tags already made.
    if (!read_budget::charge_new_tags(tags, before)) break;
    // Stops when not even the next chunk's 12-byte frame fits.
    if (next + 12 > data.size()) break;
    p = next;
  }

  constexpr std::string_view kLate =
      "[minor] Text/EXIF chunk(s) found after PNG IDAT (may be ignored by some readers)";
  // One warning covers all late chunks, with the count appended when there are more than one, as
  // in " [x3]" for three.
  if (late_chunks == 1) tags.push_back(misc::warning_tag(std::string(kLate)));
  else if (late_chunks > 1)
    tags.push_back(misc::warning_tag(std::string(kLate) + " [x" + std::to_string(late_chunks) + "]"));
  return tags;
}

}  // namespace metaweft::formats::png
