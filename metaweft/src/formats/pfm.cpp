// Windows Printer Font Metrics: the fixed header and the face names. The same extension names
// Portable Float Maps, which go to the Netpbm reader.

#include "formats/pfm.hpp"

#include <cstdio>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/ppm.hpp"

namespace metaweft::formats::pfm {

namespace {

// One row of the header layout: a byte offset and width inside the 117-byte header, plus the tag
// name and description. An empty name marks a row that the loop in read_pfm skips.
struct Field {
  std::uint8_t offset, width;
  std::string_view name, description;
};

// The 117-byte header, little-endian; fields without a name are not shown (the version, the
// copyright and the face name are read on their own).
constexpr Field kHeader[] = {
    {0, 2, "", ""},
    {2, 4, "", ""},
    {6, 60, "", ""},
    {66, 2, "FontType", "Font Type"},
    {68, 2, "PointSize", "Point Size"},
    {70, 2, "YResolution", "Y Resolution"},
    {72, 2, "XResolution", "X Resolution"},
    {74, 2, "Ascent", "Ascent"},
    {76, 2, "InternalLeading", "Internal Leading"},
    {78, 2, "ExternalLeading", "External Leading"},
    {80, 1, "Italic", "Italic"},
    {81, 1, "Underline", "Underline"},
    {82, 1, "Strikeout", "Strikeout"},
    {83, 2, "Weight", "Weight"},
    {85, 1, "CharacterSet", "Character Set"},
    {86, 2, "PixWidth", "Pix Width"},
    {88, 2, "PixHeight", "Pix Height"},
    {90, 1, "PitchAndFamily", "Pitch And Family"},
    {91, 2, "AvgWidth", "Avg Width"},
    {93, 2, "MaxWidth", "Max Width"},
    {95, 1, "FirstChar", "First Char"},
    {96, 1, "LastChar", "Last Char"},
    {97, 1, "DefaultChar", "Default Char"},
    {98, 1, "BreakChar", "Break Char"},
    {99, 2, "WidthBytes", "Width Bytes"},
    {101, 4, "", ""},
    {105, 4, "", ""},
    {109, 4, "", ""},
    {113, 4, "", ""},
};

// The named rows end by byte 101 and the face-name offset is read at 105–108, so data of at least
// this size can be indexed below without further bounds checks.
constexpr std::size_t kHeaderSize = 117;

// Latin-1 text without the control bytes below 0x20.
std::string printable_latin1(ByteSpan b) {
  std::string out;
  // Each kept byte is handed to append_utf8 as one character. Bytes below 0x20 are dropped, not
  // replaced, so a field made only of control bytes yields an empty string and no tag.
  for (std::uint8_t c : b)
    if (c >= 0x20) encoding::append_utf8(out, c);
  return out;
}

bool add(std::vector<Tag>& tags, std::string_view name, std::string_view description, std::string text) {
  if (!read_budget::charge_tag(2 * name.size() + description.size() + 2 * text.size())) return false;
  tags.push_back(mktag_font(std::string(name), std::string(description), Value::string(std::move(text))));
  return true;
}

}  // namespace

// The display string is taken before the value is moved into make_tag. Reversing the order would
// format a moved-from value.
Tag mktag_font(std::string name, std::string description, Value value) {
  std::string print = value.to_display_string();
  return misc::make_tag(TagGroup{"File", "Font", "Document"}, std::move(name), std::move(description),
                        std::move(value), std::move(print));
}

Result<std::vector<Tag>> read_pfm(ByteSpan d) {
  // Data shorter than two bytes, or not starting 00 01 / 00 02, goes whole to the Netpbm reader,
  // and its result is returned unchanged.
  if (d.size() < 2 || d[0] != 0 || (d[1] != 1 && d[1] != 2)) return ppm::read_ppm(d);
  if (d.size() < kHeaderSize) return Error::invalid_data("PFM file too short");
  // The little-endian size at offset 2 must equal the data length exactly, so both truncated and
  // padded files are rejected.
  if (*get_u32le(d, 2) != d.size()) return Error::invalid_data("PFM file size mismatch");
  std::vector<Tag> tags;
  char version[16];
  // The minor part is fixed at zero, so version byte 1 gives "1.00" and 2 gives "2.00".
  std::snprintf(version, sizeof version, "%x.%02x", unsigned(d[1]), 0u);
  add(tags, "PFMVersion", "PFM Version", version);
  const ByteSpan copyright = d.subspan(6, 60);
  std::size_t end = 0;
  while (end < copyright.size() && copyright[end] != 0) ++end;
  if (std::string c = printable_latin1(copyright.first(end)); !c.empty())
    if (!add(tags, "Copyright", "Copyright", std::move(c))) return tags;
  for (const Field& f : kHeader) {
    if (f.name.empty()) continue;
    // One-byte rows read the byte itself. Every other named row is two bytes wide and is read
    // little-endian, so each value prints as a decimal integer.
    const unsigned v = f.width == 1 ? d[f.offset] : *get_u16le(d, f.offset);
    if (!add(tags, f.name, f.description, std::to_string(v))) return tags;
  }
  const std::uint64_t face = *get_u32le(d, 105);
  // The offset comes from the unnamed row at 105. A value of zero, or one at or past the end,
  // means there are no names.
  if (face == 0 || face >= d.size()) return tags;
  const ByteSpan rest = d.subspan(face);
  std::size_t nul = 0;
  while (nul < rest.size() && rest[nul] != 0) ++nul;
  // A face name with no terminating zero byte is not reported, and neither is anything after it.
  if (nul == rest.size()) return tags;
  if (std::string name = printable_latin1(rest.first(nul)); !name.empty())
    if (!add(tags, "FontName", "Font Name", std::move(name))) return tags;
  // The PostScript name starts right after the face name's zero byte. It is kept only when it also
  // has a terminator.
  const ByteSpan after = rest.subspan(nul + 1);
  std::size_t next = 0;
  while (next < after.size() && after[next] != 0) ++next;
  if (next < after.size())
    if (std::string ps = printable_latin1(after.first(next)); !ps.empty())
      add(tags, "PostScriptFontName", "PostScript Font Name", std::move(ps));
  return tags;
}

// Counts every row, including the seven unnamed ones, so this returns 29.
std::size_t header_field_count() { return std::size(kHeader); }

}  // namespace metaweft::formats::pfm
