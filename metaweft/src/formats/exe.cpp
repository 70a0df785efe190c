// Executables and object files: PE headers and version resources, ELF and Mach-O headers,
// universal binaries and ar archives.

#include "formats/exe.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "formats/exe_tables.hpp"

namespace metaweft::formats::exe {

namespace {

// Resource directory entries examined per file, over every level.
constexpr std::uint32_t kMaxResourceEntries = 65536;

// Every executable tag goes in the EXE group.
Tag mk(std::string name, std::string description, Value value) {
  return misc::mktag("EXE", name, description, std::move(value));
}

// The UTC date text gets an explicit "+00:00" suffix.
std::string unix_to_exif_date(std::int64_t seconds) { return local_date::utc_datetime(seconds) + "+00:00"; }

// The read's tags, charged to the copy budget.
class Sink : public misc::ChargedTags {
 public:
  using ChargedTags::ChargedTags;
  // Builds the tag before handing it to the charged base; the loops below stop once full() reports
  // the budget spent.
  void add(std::string name, std::string description, Value v) {
    ChargedTags::add(mk(std::move(name), std::move(description), std::move(v)));
  }
  void text(std::string name, std::string description, std::string_view s) {
    add(std::move(name), std::move(description), Value::string(std::string(s)));
  }
};

// Rounds up to a multiple of 4, so 5 becomes 8 and 8 stays 8; near the top it saturates at
// UINT64_MAX instead of wrapping.
std::uint64_t align4(std::uint64_t p) { return p > UINT64_MAX - 3 ? UINT64_MAX : (p + 3) & ~std::uint64_t(3); }

// Gives at least min_digits lowercase hex digits after "0x", so hex(0x3f, 4) gives "0x003f".
std::string hex(std::uint32_t v, int min_digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*x", min_digits, v);
  return buf;
}

std::string dotted(std::uint32_t a, std::uint32_t b) { return std::to_string(a) + "." + std::to_string(b); }

// ---- PE ----

struct Utf16Text {
  std::string text;
  std::uint64_t next;  // after the last unit read, aligned to 4
};

// UTF-16LE units from `start` while a whole unit fits before `end`, through the first 0 unit.
Utf16Text read_utf16_str(ByteSpan d, std::uint64_t start, std::uint64_t end) {
  // The end is clamped to the data and units are read in pairs, so an odd trailing byte is never
  // read; units 'A', 'B', 0 at offset 6 give text from bytes 6 to 9 and next 12.
  end = std::min<std::uint64_t>(end, d.size());
  std::uint64_t p = start;
  std::uint64_t text_end = start;
  while (p <= end && end - p >= 2) {
    const bool zero = d[p] == 0 && d[p + 1] == 0;
    p += 2;
    if (zero) break;
    text_end = p;
  }
  // An empty string, or a start already past end, yields no text; next is still the aligned read
  // position.
  if (text_end == start) return {"", align4(p)};
  return {encoding::decode_utf16le(d.subspan(start, text_end - start)), align4(p)};
}

struct Section {
  // Read from offsets 12, 16 and 20 of each 40-byte section header; map() uses them to turn an
  // address into a file offset.
  std::uint32_t address, raw_size, raw_pointer;
};

// The file offset of the first version resource's data. Directories already scanned at a
// level are not scanned again (they found nothing the first time), and the entries examined
// are capped, so self-referring directories stay cheap.
class ResourceWalk {
 public:
  // Directory offsets are relative to area; sections_ is held by reference, so the vector must
  // outlive the walk.
  ResourceWalk(ByteSpan area, const std::vector<Section>& sections, std::uint64_t file_size)
      : area_(area), sections_(sections), file_size_(file_size) {}

  std::optional<std::uint64_t> find() {
    const std::uint64_t l = area_.size();
    if (l < 16 || sections_.empty() || entry_count(0) == 0) return std::nullopt;
    std::optional<std::uint64_t> found;
    scan(0, [&](std::uint32_t id, std::uint32_t off) {
      // Only root entries with id 16 whose high bit marks a subdirectory offset are followed.
      if (id != 16 || !(off & 0x80000000u)) return false;
      return level2(off & 0x7FFFFFFFu, found);
    });
    return found;
  }

 private:
  std::uint32_t entry_count(std::uint64_t dir) const {
    // Sums the two 16-bit counts at dir+12 and dir+14, giving at most 131070; the caller must
    // first check that dir's 16-byte header lies in the area.
    return std::uint32_t(*get_u16le(area_, dir + 12)) + *get_u16le(area_, dir + 14);
  }
  bool has_directory(std::uint64_t dir) const { return in_range(area_.size(), dir, 16); }

  // Visits the directory's entries (as many as it counts and the area holds) until `f`
  // answers true; false once the cap is reached.
  template <class F>
  bool scan(std::uint64_t dir, F&& f) {
    // Entries are 8 bytes each after the 16-byte header, so n stays inside the area even when the
    // counts claim more.
    const std::uint64_t fits = (area_.size() - dir - 16) / 8;
    const std::uint64_t n = std::min<std::uint64_t>(entry_count(dir), fits);
    for (std::uint64_t i = 0; i < n; ++i) {
      // The cap counts entries over all levels; returning true with capped_ set, plus the capped_
      // test after f, stops every enclosing scan.
      if (++examined_ > kMaxResourceEntries) return capped_ = true;
      const std::uint64_t e = dir + 16 + 8 * i;
      if (f(*get_u32le(area_, e), *get_u32le(area_, e + 4)) || capped_) return true;
    }
    return false;
  }

  bool level2(std::uint64_t dir, std::optional<std::uint64_t>& found) {
    // A directory already seen at this level failed before, because any success ends the walk, so
    // a revisit returns false at once.
    if (!has_directory(dir) || !seen2_.insert(dir).second) return false;
    return scan(dir, [&](std::uint32_t, std::uint32_t off) {
      // Any subdirectory entry leads to level 3, and leaf entries are skipped.
      return (off & 0x80000000u) && level3(off & 0x7FFFFFFFu, found);
    });
  }

  bool level3(std::uint64_t dir, std::optional<std::uint64_t>& found) {
    if (!has_directory(dir) || !seen3_.insert(dir).second) return false;
    return scan(dir, [&](std::uint32_t, std::uint32_t off) {
      // Takes leaf entries whose 16-byte data entry fits in the area and maps that entry's first
      // 32-bit field; a failed mapping moves on to the next entry.
      if ((off & 0x80000000u) || !in_range(area_.size(), off, 16)) return false;
      found = map(*get_u32le(area_, off));
      return found.has_value();
    });
  }

  // Uses the first section whose raw range holds v, subtracting only after address <= v; if that
  // offset lies past the file, the result is empty even if a later section would match.
  std::optional<std::uint64_t> map(std::uint32_t v) const {
    for (const Section& s : sections_) {
      if (s.address <= v && v - s.address < s.raw_size) {
        const std::uint64_t o = std::uint64_t(v - s.address) + s.raw_pointer;
        if (o < file_size_) return o;
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  ByteSpan area_;
  const std::vector<Section>& sections_;
  std::uint64_t file_size_;
  std::uint32_t examined_ = 0;
  bool capped_ = false;
  std::unordered_set<std::uint64_t> seen2_, seen3_;
};

std::optional<std::uint64_t> find_version_resource(ByteSpan area, const std::vector<Section>& sections,
                                                   std::uint64_t file_size) {
  return ResourceWalk(area, sections, file_size).find();
}

void fixed_file_info(ByteSpan d, std::uint64_t r, Sink& out) {
  auto u32 = [&](std::uint64_t at) { return *get_u32le(d, r + at); };
  auto version = [&](std::uint64_t at) {
    const std::uint32_t ms = u32(at), ls = u32(at + 4);
    return dotted(ms >> 16, ms & 0xFFFF) + "." + dotted(ls >> 16, ls & 0xFFFF);
  };
  out.text("FileVersionNumber", "File Version Number", version(8));
  out.text("ProductVersionNumber", "Product Version Number", version(16));
  out.text("FileFlagsMask", "File Flags Mask", hex(u32(24), 4));
  // Only the low byte of the flags is named; with no bit set the text is "(none)".
  const std::string flags = bit_names(kVersionFileFlags, u32(28) & 0xFF);
  out.text("FileFlags", "File Flags", flags.empty() ? "(none)" : flags);
  const std::uint32_t os = u32(32);
  // An unknown OS prints as hex with at least four digits, while an unknown object file type gives
  // no tag.
  out.text("FileOS", "File OS", find_name(kVersionFileOs, os).value_or(hex(os, 4)));
  if (auto type = find_name(kVersionFileTypes, u32(36))) out.text("ObjectFileType", "Object File Type", *type);
  out.add("FileSubtype", "File Subtype", Value::u32(u32(40)));
}

// The language and character-set key of a string table, e.g. "040904b0".
void language_key(std::string_view key, Sink& out) {
  // A key whose fourth byte ends inside a character is not split.
  if (key.size() < 4 || (key.size() > 4 && (std::uint8_t(key[4]) & 0xC0) == 0x80)) return;
  // For "040904b0", "0409" is looked up uppercased as the language and "04b0" as "04B0" for the
  // character set; unmatched parts print as they appear.
  const std::string_view lang = key.substr(0, 4), rest = key.substr(4);
  out.text("LanguageCode", "Language Code", find_name(kVersionLanguages, encoding::to_upper(lang)).value_or(lang));
  if (rest.empty()) return;
  std::optional<std::string_view> charset;
  if (rest.size() == 4) charset = find_name(kVersionCharsets, encoding::to_upper(rest));
  // A remainder of any length other than four is printed unchanged.
  out.text("CharacterSet", "Character Set", charset.value_or(rest));
}

void string_table(ByteSpan d, std::uint64_t t, std::uint64_t end, Sink& out) {
  // Each block starts with a 16-bit total length and a 16-bit value length, and its UTF-16 key
  // begins at offset 6.
  const std::uint16_t length = *get_u16le(d, t);
  if (length == 0) return;
  const std::uint64_t table_end = std::min(end, t + length);
  const Utf16Text key = read_utf16_str(d, t + 6, table_end);
  language_key(key.text, out);
  for (std::uint64_t s = key.next; s <= table_end && table_end - s >= 6 && !out.full();) {
    const std::uint16_t entry_length = *get_u16le(d, s);
    // A zero length ends the table, since align4(s) would leave s in place and the loop would
    // never advance.
    if (entry_length == 0) return;
    const std::uint16_t value_length = *get_u16le(d, s + 2);
    const std::uint64_t entry_end = std::min(table_end, s + entry_length);
    const Utf16Text name = read_utf16_str(d, s + 6, entry_end);
    std::string value;
    // The value follows the name at its 4-aligned position and is read only when its length is
    // non-zero and it starts before the entry end.
    if (value_length != 0 && name.next < entry_end) value = read_utf16_str(d, name.next, entry_end).text;
    if (!name.text.empty()) {
      // Only the first code point is uppercased, so "companyName" becomes "CompanyName", and the
      // raw name stays as the description; entries with empty names are skipped but still advance
      // s.
      std::string tag = name.text == "OriginalFilename" ? "OriginalFileName" : name.text;
      std::size_t first = 0;
      encoding::next_code_point(tag, first);
      tag = encoding::to_upper(std::string_view(tag).substr(0, first)) + tag.substr(first);
      out.add(std::move(tag), name.text, Value::string(std::move(value)));
    }
    s = align4(s + entry_length);
  }
}

void parse_vs_version_info(ByteSpan d, std::uint64_t o, Sink& out) {
  const std::uint64_t n = d.size();
  // o comes from the resource walk, and the block's own 16-bit length, clamped to the data, bounds
  // every read below.
  if (o > n || n - o < 6) return;
  const std::uint64_t e = std::min(n, o + *get_u16le(d, o));
  const Utf16Text key = read_utf16_str(d, o + 6, e);
  if (key.text != "VS_VERSION_INFO") return;
  const std::uint64_t r = key.next;
  const std::uint16_t value_length = *get_u16le(d, o + 2);
  // The fixed info is read only when the value is at least 52 bytes, fits both the block and the
  // data, and starts with the 0xFEEF04BD signature.
  if (value_length >= 52 && r <= e && e - r >= 52 && r + value_length <= n && *get_u32le(d, r) == 0xFEEF04BD)
    fixed_file_info(d, r, out);
  // Children follow the value at a 4-aligned offset; only StringFileInfo children with a zero
  // value length and room for a table are parsed, and others are stepped over by their length.
  for (std::uint64_t c = align4(r + value_length); c <= e && e - c >= 6 && !out.full();) {
    const std::uint16_t length = *get_u16le(d, c);
    if (length == 0) return;
    const std::uint64_t child_end = std::min(e, c + length);
    const Utf16Text child = read_utf16_str(d, c + 6, child_end);
    if (child.text == "StringFileInfo" && *get_u16le(d, c + 2) == 0 && child.next <= child_end &&
        child_end - child.next >= 6)
      string_table(d, child.next, child_end, out);
    c = align4(c + length);
  }
}

void read_pe(ByteSpan d, Sink& out) {
  if (d.size() < 64) return;
  // The 32-bit offset at 60 locates the PE signature; t is at most 2^32 - 1, so t + 24 cannot
  // overflow.
  const std::uint64_t t = *get_u32le(d, 60);
  if (t + 24 > d.size() || !has_bytes_at(d, t, std::string_view("PE\0\0", 4))) return;
  const std::uint16_t machine = *get_u16le(d, t + 4), sections = *get_u16le(d, t + 6);
  const std::uint32_t time = *get_u32le(d, t + 8);
  const std::uint16_t m = *get_u16le(d, t + 20), characteristics = *get_u16le(d, t + 22);
  out.text("MachineType", "Machine Type", find_name(kPeMachines, machine).value_or("Unknown"));
  if (time != 0) out.text("TimeStamp", "Time Stamp", unix_to_exif_date(time));
  out.text("ImageFileCharacteristics", "Image File Characteristics", bit_names(kPeCharacteristics, characteristics));
  const std::uint64_t table = t + 24 + m;
  // Once table, the end of the optional header of size m, lies within the data, each m > k test
  // below admits a field only if it lies inside that header; for example, bytes t+26 and t+27 need
  // m > 3.
  if (m < 2 || table > d.size()) return;
  const std::uint16_t magic = *get_u16le(d, t + 24);
  out.text("PEType", "PE Type", magic == 0x107 ? "ROM Image" : magic == 0x10B ? "PE32" : magic == 0x20B ? "PE32+" : "Unknown");
  auto u16 = [&](std::uint64_t at) { return *get_u16le(d, t + at); };
  auto u32 = [&](std::uint64_t at) { return *get_u32le(d, t + at); };
  if (m > 3) out.text("LinkerVersion", "Linker Version", dotted(d[t + 26], d[t + 27]));
  if (m > 11) {
    out.add("CodeSize", "Code Size", Value::u32(u32(28)));
    out.add("InitializedDataSize", "Initialized Data Size", Value::u32(u32(32)));
  }
  if (m > 19) {
    out.add("UninitializedDataSize", "Uninitialized Data Size", Value::u32(u32(36)));
    char entry[16];
    std::snprintf(entry, sizeof entry, "0x%x", u32(40));
    out.text("EntryPoint", "Entry Point", entry);
  }
  if (m > 47) {
    out.text("OSVersion", "OS Version", dotted(u16(64), u16(66)));
    out.text("ImageVersion", "Image Version", dotted(u16(68), u16(70)));
  }
  if (m > 55) out.text("SubsystemVersion", "Subsystem Version", dotted(u16(72), u16(74)));
  if (m > 71) out.text("Subsystem", "Subsystem", find_name(kPeSubsystems, u16(92)).value_or("Unknown"));

  // Section headers are 40 bytes each and start right after the optional header.
  if (!in_range(d.size(), table, std::uint64_t(sections) * 40)) return;
  std::vector<Section> records;
  std::uint64_t rsrc_pointer = 0, rsrc_size = 0;
  for (std::uint64_t i = 0; i < sections; ++i) {
    const std::uint64_t s = table + 40 * i;
    records.push_back({*get_u32le(d, s + 12), *get_u32le(d, s + 16), *get_u32le(d, s + 20)});
    // If several sections match, the last one's raw range is used.
    if (has_bytes_at(d, s, ".rsrc")) {
      rsrc_pointer = records.back().raw_pointer;
      rsrc_size = records.back().raw_size;
    }
  }
  if (rsrc_pointer == 0 || rsrc_size == 0 || rsrc_pointer >= d.size()) return;
  const ByteSpan area = d.subspan(rsrc_pointer, std::min<std::uint64_t>(d.size() - rsrc_pointer, rsrc_size));
  // The walk returns a file offset, so the version block is parsed against the whole file rather
  // than the area.
  if (auto o = find_version_resource(area, records, d.size())) parse_vs_version_info(d, *o, out);
}

// ---- ELF, Mach-O, universal, ar ----

void read_elf(ByteSpan d, Sink& out) {
  // Twenty bytes cover the 16-bit type at 16 and machine at 18; any encoding byte other than 1
  // reads them as big-endian.
  if (d.size() < 20) return;
  const std::uint8_t cls = d[4], encoding = d[5];
  const Endian e = encoding == 1 ? Endian::Little : Endian::Big;
  out.text("CPUType", "CPU Type", cls == 1 ? "ELF 32-bit" : cls == 2 ? "ELF 64-bit" : "ELF Unknown");
  out.text("CPUByteOrder", "CPU Byte Order", encoding == 1 ? "Little-endian" : encoding == 2 ? "Big-endian" : "Unknown");
  out.text("ObjectFileType", "Object File Type", find_name(kElfTypes, *get_u16(d, 16, e)).value_or("Unknown"));
  out.text("CPUArchitecture", "CPU Architecture", find_name(kElfMachines, *get_u16(d, 18, e)).value_or("Unknown"));
}

void read_macho(ByteSpan d, bool is64, Sink& out) {
  // A first magic byte of 0xCE or 0xCF means little-endian; the architecture and byte order tags
  // come before the size check, so a 4-byte header still gets them.
  const Endian e = d[0] == 0xCE || d[0] == 0xCF ? Endian::Little : Endian::Big;
  out.text("CPUArchitecture", "CPU Architecture", is64 ? "64 bit" : "32 bit");
  out.text("CPUByteOrder", "CPU Byte Order", e == Endian::Little ? "Little endian" : "Big endian");
  if (d.size() < 28) return;
  const std::uint32_t cpu = *get_u32(d, 4, e), subtype = *get_u32(d, 8, e);
  const std::uint32_t file_type = *get_u32(d, 12, e), flags = *get_u32(d, 24, e);
  // The CPU type's low 24 bits pick the family and bit 24 marks the 64-bit ABI; the subtype's top
  // bit is a separate 64-bit flag that is masked out for lookup.
  const std::uint32_t family = cpu & 0xFFFFFF, sub = subtype & 0x7FFFFFFF;
  const bool abi64 = cpu & 0x01000000, cap64 = subtype & 0x80000000u;
  std::string type(find_name(kMachoCpuTypes, family).value_or("Unknown"));
  out.text("CPUType", "CPU Type", abi64 ? type + " 64-bit" : type);
  std::string subtype_text;
  // If rows repeat a family and subtype, the last match wins.
  for (const SubtypeName& row : kMachoSubtypes)
    if (row.family == family && row.subtype == sub) subtype_text = std::string(row.name) + (abi64 || cap64 ? " 64-bit" : "");
  // An unmatched pair shows both raw values as signed numbers, such as "Unknown (7 3)".
  if (subtype_text.empty())
    subtype_text = "Unknown (" + std::to_string(std::int32_t(cpu)) + " " + std::to_string(std::int32_t(subtype)) + ")" +
                   (cap64 ? " 64-bit" : "");
  out.text("CPUSubtype", "CPU Subtype", subtype_text);
  out.text("ObjectFileType", "Object File Type", find_name(kMachoFileTypes, file_type).value_or("Unknown"));
  const std::string names = bit_names(kMachoFlags, flags);
  char raw[16];
  std::snprintf(raw, sizeof raw, "0x%x", flags);
  out.text("ObjectFlags", "Object Flags", names.empty() ? std::string(raw) : names);
}

bool is_macho_magic(ByteSpan d, std::uint64_t at) {
  for (std::string_view m : {"\xFE\xED\xFA\xCE", "\xCE\xFA\xED\xFE", "\xFE\xED\xFA\xCF", "\xCF\xFA\xED\xFE"})
    if (has_bytes_at(d, at, m)) return true;
  return false;
}

// An ar header field as trimmed text; invalid UTF-8 counts as empty.
std::string_view ar_field(ByteSpan header, std::size_t at, std::size_t len) {
  const ByteSpan f = header.subspan(at, len);
  return encoding::is_valid_utf8(f) ? encoding::trim_whitespace(as_chars(f)) : std::string_view{};
}

void read_ar(ByteSpan d, Sink& out) {
  // Members start after the 8-byte "!<arch>\n" magic; at most 10 are examined, each with a 60-byte
  // header that must end in "`\n".
  std::uint64_t pos = 8;
  for (int member = 0; member < 10 && in_range(d.size(), pos, 60); ++member) {
    const ByteSpan h = d.subspan(pos, 60);
    if (h[58] != '`' || h[59] != '\n') return;
    const auto size = misc::parse_u64_decimal(ar_field(h, 48, 10));
    // The size is decimal text at 48; an unparsable or overflowing size counts as 0, so pos still
    // moves past the header.
    const std::uint64_t span = size && *size <= UINT64_MAX - 60 ? 60 + *size : 60;
    // Only the first member's time field at 16 becomes CreateDate.
    if (member == 0)
      if (auto time = misc::parse_i64_decimal(ar_field(h, 16, 12)))
        out.text("CreateDate", "Create Date", unix_to_exif_date(*time));
    std::uint64_t data = pos + 60;
    const std::string_view name = ar_field(h, 0, 16);
    // A "#1/N" name means N bytes of name come before the member data, so the data start moves by
    // N, saturating.
    if (name.size() > 2 && name.starts_with("#1/")) {
      const std::uint64_t long_name = misc::parse_u64_decimal(encoding::trim_whitespace(name.substr(3))).value_or(0);
      data = long_name > UINT64_MAX - data ? UINT64_MAX : data + long_name;
    }
    // The first member whose data starts with a Mach-O magic is read into a separate list; its
    // tags, except object type, flags and ExeType, are copied out, and the scan ends.
    if (is_macho_magic(d, data)) {
      std::vector<Tag> member_tags;
      Sink inner(member_tags);
      // A 0xCF byte at either end of the magic means 64-bit, which covers both byte orders.
      read_macho(d.subspan(data), d[data + 3] == 0xCF || d[data] == 0xCF, inner);
      for (Tag& t : member_tags)
        if (t.name != "ObjectFileType" && t.name != "ObjectFlags" && t.name != "ExeType")
          out.add(std::move(t.name), std::move(t.description), std::move(t.raw_value));
      return;
    }
    if (span > UINT64_MAX - pos - 1) return;
    // Members are 2-byte aligned: pos 8 with size 13 gives span 73, and the next pos is (8 + 73 +
    // 1) & ~1 = 82.
    pos = (pos + span + 1) & ~std::uint64_t(1);
  }
}

}  // namespace

Result<std::vector<Tag>> read_exe(std::span<const std::uint8_t> data) {
  // Dispatch is by leading magic; fewer than 4 bytes or an unmatched magic is an error rather than
  // an empty list.
  if (data.size() < 4) return Error::invalid_data("file too small");
  std::vector<Tag> tags;
  Sink out(tags);
  if (has_bytes_at(data, 0, "MZ")) {
    read_pe(data, out);
  } else if (has_bytes_at(data, 0, "\x7F" "ELF")) {
    read_elf(data, out);
  } else if (has_bytes_at(data, 0, "\xFE\xED\xFA\xCE") || has_bytes_at(data, 0, "\xCE\xFA\xED\xFE")) {
    read_macho(data, false, out);
  } else if (has_bytes_at(data, 0, "\xFE\xED\xFA\xCF") || has_bytes_at(data, 0, "\xCF\xFA\xED\xFE")) {
    read_macho(data, true, out);
  } else if (has_bytes_at(data, 0, "\xCA\xFE\xBA\xBE")) {
    // Java class files share this magic; the kind detection decides which files come here.
    out.text("ExeType", "Executable Type", "Mach-O Universal Binary");
    // Universal binaries only report their architecture count, a big-endian word at offset 4.
    if (data.size() >= 8) out.add("NumArchitectures", "Architectures", Value::u32(*get_u32be(data, 4)));
  } else if (has_bytes_at(data, 0, "!<arch>\n")) {
    read_ar(data, out);
  } else {
    return Error::invalid_data("unknown executable format");
  }
  return tags;
}

}  // namespace metaweft::formats::exe
