// WordPerfect Graphics: version, the image size from the start record, a census of records.

#include "formats/wpg.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::wpg {

namespace {

// Cap on the records examined, counting skipped ones; reading stops once the count reaches it.
constexpr std::size_t kMaxRecords = 10001;

// A record type code and its display name.
struct Name { std::uint8_t type; const char* name; };

// Record names for major version 1.
constexpr Name kV1[] = {
    {0x01, "Fill Attributes"}, {0x02, "Line Attributes"}, {0x03, "Marker Attributes"}, {0x04, "Polymarker"},
    {0x05, "Line"}, {0x06, "Polyline"}, {0x07, "Rectangle"}, {0x08, "Polygon"}, {0x09, "Ellipse"},
    {0x0A, "Reserved"}, {0x0B, "Bitmap (Type 1)"}, {0x0C, "Graphics Text (Type 1)"},
    {0x0D, "Graphics Text Attributes"}, {0x0E, "Color Map"}, {0x0F, "Start WPG (Type 1)"}, {0x10, "End WPG"},
    {0x11, "PostScript Data (Type 1)"}, {0x12, "Output Attributes"}, {0x13, "Curved Polyline"},
    {0x14, "Bitmap (Type 2)"}, {0x15, "Start Figure"}, {0x16, "Start Chart"}, {0x17, "PlanPerfect Data"},
    {0x18, "Graphics Text (Type 2)"}, {0x19, "Start WPG (Type 2)"}, {0x1A, "Graphics Text (Type 3)"},
    {0x1B, "PostScript Data (Type 2)"},
};

// Record names for major version 2; codes missing here print as Unknown.
constexpr Name kV2[] = {
    {0x00, "End Marker"}, {0x01, "Start WPG"}, {0x02, "End WPG"}, {0x03, "Form Settings"},
    {0x04, "Ruler Settings"}, {0x05, "Grid Settings"}, {0x06, "Layer"}, {0x08, "Pen Style Definition"},
    {0x09, "Pattern Definition"}, {0x0A, "Comment"}, {0x0B, "Color Transfer"}, {0x0C, "Color Palette"},
    {0x0D, "DP Color Palette"}, {0x0E, "Bitmap Data"}, {0x0F, "Text Data"}, {0x10, "Chart Style"},
    {0x11, "Chart Data"}, {0x12, "Object Image"}, {0x15, "Polyline"}, {0x16, "Polyspline"},
    {0x17, "Polycurve"}, {0x18, "Rectangle"}, {0x19, "Arc"}, {0x1A, "Compound Polygon"}, {0x1B, "Bitmap"},
    {0x1C, "Text Line"}, {0x1D, "Text Block"}, {0x1E, "Text Path"}, {0x1F, "Chart"}, {0x20, "Group"},
    {0x21, "Object Capsule"}, {0x22, "Font Settings"}, {0x25, "Pen Fore Color"}, {0x26, "DP Pen Fore Color"},
    {0x27, "Pen Back Color"}, {0x28, "DP Pen Back Color"}, {0x29, "Pen Style"}, {0x2A, "Pen Pattern"},
    {0x2B, "Pen Size"}, {0x2C, "DP Pen Size"}, {0x2D, "Line Cap"}, {0x2E, "Line Join"},
    {0x2F, "Brush Gradient"}, {0x30, "DP Brush Gradient"}, {0x31, "Brush Fore Color"},
    {0x32, "DP Brush Fore Color"}, {0x33, "Brush Back Color"}, {0x34, "DP Brush Back Color"},
    {0x35, "Brush Pattern"}, {0x36, "Horizontal Line"}, {0x37, "Vertical Line"}, {0x38, "Poster Settings"},
    {0x39, "Image State"}, {0x3A, "Envelope Definition"}, {0x3B, "Envelope"}, {0x3C, "Texture Definition"},
    {0x3D, "Brush Texture"}, {0x3E, "Texture Alignment"}, {0x3F, "Pen Texture "},
};

// Looks type up in names, falling back to hex such as "Unknown (0x1c)". A run of two or more gets
// its count appended, such as "Polyline x 3".
std::string format_wpg_record(std::uint8_t type, std::size_t count, std::span<const Name> names) {
  std::string text;
  for (const Name& n : names)
    if (n.type == type) text = n.name;
  if (text.empty()) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "Unknown (0x%02x)", type);
    text = buf;
  }
  return count >= 2 ? text + " x " + std::to_string(count) : text;
}

// A decoded value and the number of bytes it took.
struct Number {
  std::uint64_t value;
  std::size_t length;
};

// 1, 3 or 5 bytes; read as far as the bytes go near the end of the data. A field wholly past
// the end is 0 bytes long with value 0.
Number variable_number(ByteSpan d, std::size_t pos) {
  if (pos >= d.size()) return {0, 0};
  // A first byte other than 0xFF is the value. After 0xFF, a little-endian 16-bit word with its
  // top bit clear is the value: FF 34 12 gives 0x1234 in 3 bytes. With the top bit set, its low 15
  // bits become the high half and the next word the low half: FF 01 80 02 00 gives 0x10002 in 5
  // bytes.
  if (d[pos] != 0xFF) return {d[pos], 1};
  const auto w = get_u16le(d, pos + 1);
  if (!w) return {0, 1};
  if (!(*w & 0x8000)) return {*w, 3};
  const auto v = get_u16le(d, pos + 3);
  if (!v) return {std::uint64_t(*w & 0x7FFF), 3};
  return {(std::uint64_t(*w & 0x7FFF) << 16) | *v, 5};
}

std::string two_decimals(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", x);
  return buf;
}

}  // namespace

Result<std::vector<Tag>> read_wpg(std::span<const std::uint8_t> d) {
  // Needs 16 bytes and the 0xFF "WPC" signature at the start.
  if (d.size() < 16 || !has_bytes_at(d, 0, "\xFFWPC")) return Error::invalid_data("not a WPG file");
  const auto mk = [](const char* name, const char* description, std::string text) {
    return misc::mktag("WPG", name, description, Value::string(std::move(text)));
  };
  // Major version at byte 10, minor at byte 11; any major other than 1 or 2 gets only the version
  // tag.
  const std::uint8_t major = d[10];
  std::vector<Tag> tags{mk("WPGVersion", "WPG Version", std::to_string(major) + "." + std::to_string(d[11]))};
  if (major != 1 && major != 2) return tags;
  // Offset of the first record. Values up to 16 fall back to 16, and an offset at or past the end
  // gives no records.
  const std::uint32_t first = *get_u32le(d, 4);
  std::size_t pos = first <= 16 ? 16 : first;
  if (d.size() <= pos) return tags;
  const std::span<const Name> names = major == 1 ? std::span<const Name>(kV1) : std::span<const Name>(kV2);

  std::vector<std::string> census;
  // Consecutive records of one type form a run, listed as a single census entry.
  std::optional<std::pair<std::uint8_t, std::size_t>> run;
  std::optional<std::pair<double, double>> size;
  const auto close_run = [&] {
    if (run) census.push_back(format_wpg_record(run->first, run->second, names));
    run.reset();
  };
  // A version 1 record is a type byte followed by a length. A version 2 record has its type in the
  // second byte, then a variable number that is skipped, then the length.
  for (std::size_t examined = 1; pos < d.size(); ++examined) {
    std::uint8_t type = 0;
    std::size_t len_at = 0;
    if (major == 1) {
      type = d[pos];
      len_at = pos + 1;
    } else {
      if (d.size() - pos < 2) break;
      type = d[pos + 1];
      len_at = pos + 2 + variable_number(d, pos + 2).length;
    }
    const Number len = variable_number(d, len_at);
    const std::uint64_t data = std::uint64_t(len_at) + len.length;
    const std::uint64_t next = data + len.value;
    // Only start records must fit whole; any other record that overruns is still counted, and the
    // loop stops after it.
    const bool whole = next <= d.size();
    bool forced_new_run = false;
    // Version 2 types of 0x40 and up are skipped without being counted, so they neither join nor
    // break a run.
    if (major == 2 && type >= 0x40) {
      if (next >= d.size() || examined >= kMaxRecords) break;
      pos = static_cast<std::size_t>(next);
      continue;
    }
    const bool start_record = (major == 1 && type == 0x0F) || (major == 2 && type == 0x01);
    if (start_record && !whole) break;
    // Version 1 start record: width and height sit at data+2 and data+4 and are divided by 1200,
    // so 2400 gives 2.00.
    if (major == 1 && type == 0x0F && len.value >= 6) {
      size = std::pair{*get_u16le(d, data + 2) / 1200.0, *get_u16le(d, data + 4) / 1200.0};
    } else if (major == 2 && type == 0x01 && len.value >= 21) {
      // Version 2 start record: horizontal and vertical units sit at data and data+2, with 1200
      // used when zero. A precision byte at data+4 selects four signed 16-bit or 32-bit box
      // coordinates from data+13. A box of 0, 0, 2400, 1200 with both units 1200 gives 2.00 by
      // 1.00. A later start record replaces an earlier size.
      const double hu = *get_u16le(d, data) ? *get_u16le(d, data) : 1200.0;
      const double vu = *get_u16le(d, data + 2) ? *get_u16le(d, data + 2) : 1200.0;
      const std::uint8_t precision = d[data + 4];
      std::optional<std::array<std::int64_t, 4>> box;
      if (precision == 0) {
        box = std::array<std::int64_t, 4>{};
        for (int i = 0; i < 4; ++i) (*box)[i] = static_cast<std::int16_t>(*get_u16le(d, data + 13 + 2 * i));
      } else if (precision == 1 && len.value >= 29) {
        box = std::array<std::int64_t, 4>{};
        for (int i = 0; i < 4; ++i) (*box)[i] = static_cast<std::int32_t>(*get_u32le(d, data + 13 + 4 * i));
      }
      if (box) {
        // 64-bit differences: the 32-bit form overflows for opposite extremes.
        size = std::pair{std::llabs((*box)[2] - (*box)[0]) / hu, std::llabs((*box)[3] - (*box)[1]) / vu};
      } else {
        // With an unusable precision the record still counts, but it opens a new census entry even
        // right after a run of the same type.
        forced_new_run = true;
      }
    }
    if (run && run->first == type && !forced_new_run) {
      ++run->second;
    } else {
      close_run();
      run = std::pair{type, std::size_t{1}};
    }
    if (major == 2 && type == 0x00) {
      run.reset();
      // The End Marker closes what came before it and is not listed itself.
      break;
    }
    // A record ending exactly at the end of the data also ends the loop.
    if (next >= d.size() || examined >= kMaxRecords) break;
    pos = static_cast<std::size_t>(next);
  }
  close_run();
  if (size) {
    tags.push_back(mk("ImageWidthInches", "Image Width Inches", two_decimals(size->first)));
    tags.push_back(mk("ImageHeightInches", "Image Height Inches", two_decimals(size->second)));
  }
  if (!census.empty()) {
    std::string joined;
    // Entries are joined with ", " into one Records tag.
    for (const std::string& e : census) joined += (joined.empty() ? "" : ", ") + e;
    tags.push_back(mk("Records", "Records", std::move(joined)));
  }
  return tags;
}

}  // namespace metaweft::formats::wpg
