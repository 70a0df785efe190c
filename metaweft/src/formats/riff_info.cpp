// RIFF INFO lists and the broadcast-extension ("bext") chunk of AVI and WAVE files.

#include <algorithm>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "formats/riff_chunks.hpp"

namespace metaweft::formats::riff {

// Fills print_value and id before value and name are moved into the tag, so this order must stay.
// The group's last part is "Video" when kind is "AVI" and "Audio" for any other kind.
Tag mk_riff(std::string_view kind, std::string name, std::string description, Value value) {
  Tag t;
  t.print_value = value.to_display_string();
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"RIFF", std::string(kind), kind == "AVI" ? "Video" : "Audio"};
  t.raw_value = std::move(value);
  return t;
}

namespace {

struct InfoCode { std::string_view code, name; };
// Searched in order, and the first matching code wins; several codes share a tag name, such as
// INAM and TITL, which both give Title.
constexpr InfoCode kInfoCodes[] = {
    {"IARL", "ArchivalLocation"}, {"IART", "Artist"}, {"ICMS", "Commissioned"}, {"ICMT", "Comment"},
    {"ICOP", "Copyright"}, {"ICRD", "DateCreated"}, {"ICRP", "Cropped"}, {"IDIM", "Dimensions"},
    {"IDPI", "DotsPerInch"}, {"IENG", "Engineer"}, {"IGNR", "Genre"}, {"IKEY", "Keywords"},
    {"ILGT", "Lightness"}, {"IMED", "Medium"}, {"INAM", "Title"}, {"ITRK", "TrackNumber"},
    {"IPLT", "NumColors"}, {"IPRD", "Product"}, {"ISBJ", "Subject"}, {"ISFT", "Software"},
    {"ISHP", "Sharpness"}, {"ISRC", "Source"}, {"ISRF", "SourceForm"}, {"ITCH", "Technician"},
    {"ISGN", "SecondaryGenre"}, {"IWRI", "WrittenBy"}, {"IPRO", "ProducedBy"},
    {"ICNM", "Cinematographer"}, {"IPDS", "ProductionDesigner"}, {"IEDT", "EditedBy"},
    {"ICDS", "CostumeDesigner"}, {"IMUS", "MusicBy"}, {"ISTD", "ProductionStudio"},
    {"IDST", "DistributedBy"}, {"ICNT", "Country"}, {"ILNG", "Language"}, {"IRTD", "Rating"},
    {"ISTR", "Starring"}, {"TITL", "Title"}, {"DIRC", "Directory"}, {"YEAR", "Year"},
    {"GENR", "Genre"}, {"COMM", "Comments"}, {"LANG", "Language"}, {"AGES", "Rated"},
    {"STAR", "Starring"}, {"CODE", "EncodedBy"}, {"PRT1", "Part"}, {"PRT2", "NumberOfParts"},
    {"IDIT", "DateTimeOriginal"}, {"ISMP", "TimeCode"}, {"DISP", "SoundSchemeTitle"},
    {"TLEN", "Length"}, {"TRCK", "TrackNumber"}, {"TURL", "URL"}, {"TVER", "Version"},
    {"LOCA", "Location"}, {"TORG", "Organization"}, {"TAPE", "TapeName"}, {"CMNT", "Comment"},
    {"RATE", "Rate"}, {"IENC", "EncodedBy"}, {"IRIP", "RippedBy"},
};

// A space before every capital that follows a lower-case letter.
std::string spaced(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Splits only at a change from lower to upper case: "NumberOfParts" gives "Number Of Parts",
    // while the capitals of "URL" stay together.
    if (i > 0 && name[i] >= 'A' && name[i] <= 'Z' && name[i - 1] >= 'a' && name[i - 1] <= 'z') out += ' ';
    out += name[i];
  }
  return out;
}

std::string text_of(ByteSpan b) {
  // Only trailing NULs are stripped; a NUL inside the text stays.
  std::string s = encoding::decode_utf8_or_latin1(b);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && is_space(s[a])) ++a;
  while (b > a && is_space(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

}  // namespace

void read_info_chunks(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                      std::vector<Tag>& tags, std::string_view kind) {
  end = std::min(end, data.size());
  std::uint64_t p = start;
  // Each entry is a 4-byte code and a 4-byte little-endian size, then the text; p is 64-bit, so p
  // + 8 + size cannot wrap.
  while (p + 8 <= end) {
    const ByteSpan code = data.subspan(p, 4);
    const std::uint64_t size = *get_u32le(data, p + 4);
    // An entry running past the list's end stops the whole list, not just that entry.
    if (p + 8 + size > end) break;
    std::string text = text_of(data.subspan(p + 8, size));
    // Entries are padded to an even length: a 5-byte text advances p by 8 + 5 + 1 = 14.
    p += 8 + size + (size & 1);
    // p has already moved on, so an empty or all-NUL entry is skipped without ending the list.
    if (text.empty()) continue;
    const std::string_view code_text = as_chars(code);
    std::string name, description;
    for (const InfoCode& c : kInfoCodes) {
      if (c.code != code_text) continue;
      name = std::string(c.name);
      description = c.code == "IDIT" ? "Date/Time Original" : spaced(c.name);
      break;
    }
    if (name.empty()) {
      name = encoding::is_valid_utf8(code) ? std::string(code_text) : "????";
      description = name;
    }
    // ICRD dates get colons: "YYYY-MM-DD" becomes "YYYY:MM:DD".
    if (code_text == "ICRD") std::replace(text.begin(), text.end(), '-', ':');
    // Entries can be ten bytes long: each tag is paid for, and the list ends with the budget.
    Tag t = mk_riff(kind, std::move(name), std::move(description), Value::string(std::move(text)));
    t.describes_file = code_text == "ISFT";  // the program that wrote the file (ffmpeg's muxer)
    // The tag is built first so that its cost can be measured; when the charge is refused it is
    // dropped.
    if (!read_budget::charge_text(read_budget::tag_cost(t))) break;
    tags.push_back(std::move(t));
  }
}

void parse_bext(std::span<const std::uint8_t> data, std::size_t start, std::size_t end,
                std::uint64_t declared_size, std::vector<Tag>& tags, std::string_view kind) {
  // A bext chunk declared shorter than its 256-byte Description field yields nothing, even if
  // bytes follow.
  if (declared_size < 256) return;
  end = std::min(end, data.size());
  if (start > end) return;
  // b counts the bytes actually present, which may be fewer than declared; each field after
  // Description is read only when b covers all of it.
  const ByteSpan d = data.subspan(start, end - start);
  const std::size_t b = d.size();
  auto field = [&](std::size_t from, std::size_t to, const char* name, const char* description) {
    std::string text = text_of(d.subspan(from, to - from));
    if (!text.empty()) tags.push_back(mk_riff(kind, name, description, Value::string(std::move(text))));
  };
  // Description takes bytes 0 to 255, or fewer when the data is cut short.
  field(0, std::min<std::size_t>(b, 256), "Description", "Description");
  if (b >= 288) field(256, 288, "Originator", "Originator");
  if (b >= 320) field(288, 320, "OriginatorReference", "Originator Reference");
  // Bytes 320 to 337 hold a 10-character date and an 8-character time written together;
  // "YYYY-MM-DDHH:MM:SS" becomes "YYYY:MM:DD HH:MM:SS" below.
  if (b >= 338) {
    std::string text = text_of(d.subspan(320, 18));
    // An empty date field ends the parse; no field follows it here anyway.
    if (text.empty()) return;
    std::replace(text.begin(), text.end(), '-', ':');
    // A split inside a multi-byte character would break the text: keep it whole then.
    const bool boundary = text.size() > 10 && (static_cast<unsigned char>(text[10]) & 0xC0) != 0x80;
    // A date with no time gets a space, which the trim below removes again.
    if (text.size() == 10) text = text + " ";
    else if (boundary) text = text.substr(0, 10) + " " + trim(std::string_view(text).substr(10));
    text = trim(text);
    if (!text.empty())
      tags.push_back(mk_riff(kind, "DateTimeOriginal", "Date/Time Original", Value::string(std::move(text))));
  }
}

}  // namespace metaweft::formats::riff
