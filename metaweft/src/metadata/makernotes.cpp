// Maker-note entry points: vendor detection, offset bases and byte orders, and the vendor
// passes run after the directory walk.

#include "metadata/makernotes.hpp"

#include <string>
#include <unordered_set>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "metadata/makernotes_kodak.hpp"
#include "metadata/makernotes_nikon.hpp"
#include "metadata/makernotes_text.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;

// The string_view literals keep their embedded NULs, so a signature like "OLYMPUS\0" also requires
// the NUL byte.
bool starts(Span note, std::string_view sig) { return has_bytes_at(note, 0, sig); }

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Reads a TIFF byte-order header at `at`. A note too short to hold four bytes there gives Inherit.
ByteOrderRule probe_at(Span note, std::size_t at) {
  if (auto four = sub_span(note, at, 4)) return detect_tiff_byte_order(*four);
  return ByteOrderRule::Inherit;
}

// An order the note states for itself overrides the byte order of the surrounding file.
bool choose_big_endian(ByteOrderRule rule, bool inherited) {
  switch (rule) {
    case ByteOrderRule::Little: return false;
    case ByteOrderRule::Big: return true;
    case ByteOrderRule::Inherit: return inherited;
  }
  return inherited;
}

using namespace std::string_view_literals;

// Signature tests in the order they are tried; the first match wins.
struct Signature {
  std::string_view bytes;
  std::size_t min_length;  // 0: no condition beyond the signature itself
  Manufacturer vendor;
  // Bytes from the note's start to its directory. Whether the directory offset counts from the
  // note or from the whole file is decided later, in parse_makernotes.
  std::uint64_t header_size;
  ByteOrderRule order;
};

// Order matters: "SAMSUNG\0" must come before "SAMSUNG" so that a note with the NUL gets the
// 8-byte header. Notes with neither form get an offset of 0.
constexpr Signature kPlainSignatures[] = {
    {"SONY DSC"sv, 0, Manufacturer::Sony, 12, ByteOrderRule::Inherit},
    {"SONY CAM"sv, 0, Manufacturer::Sony, 12, ByteOrderRule::Inherit},
    {"SONY MOBILE"sv, 0, Manufacturer::Sony, 12, ByteOrderRule::Inherit},
    {"Panasonic\0"sv, 0, Manufacturer::Panasonic, 12, ByteOrderRule::Inherit},
    {"SANYO\0"sv, 0, Manufacturer::Other, 8, ByteOrderRule::Inherit},
    {"QVC\0"sv, 0, Manufacturer::Casio2, 6, ByteOrderRule::Inherit},
    {"DCI\0"sv, 0, Manufacturer::Casio2, 6, ByteOrderRule::Inherit},
    {"KDK INFO"sv, 0, Manufacturer::Other, 0, ByteOrderRule::Big},
    {"Ricoh"sv, 0, Manufacturer::Ricoh, 8, ByteOrderRule::Inherit},
    {"RICOH"sv, 0, Manufacturer::Ricoh, 8, ByteOrderRule::Inherit},
    {"GE\0\0"sv, 0, Manufacturer::Ge, 18, ByteOrderRule::Inherit},
    {"GENIC\0"sv, 0, Manufacturer::Ge, 18, ByteOrderRule::Inherit},
    {"MOT\0"sv, 0, Manufacturer::Other, 8, ByteOrderRule::Inherit},
    {"SONY PIC\0"sv, 0, Manufacturer::Sony, 12, ByteOrderRule::Inherit},
    {"SONY PI\0"sv, 0, Manufacturer::Sony, 12, ByteOrderRule::Inherit},
    {"SIGMA\0"sv, 0, Manufacturer::Sigma, 10, ByteOrderRule::Inherit},
    {"FOVEON\0"sv, 0, Manufacturer::Sigma, 10, ByteOrderRule::Inherit},
    {"PENTAX \0"sv, 0, Manufacturer::Pentax, 10, ByteOrderRule::Inherit},
    {"LEICA\0"sv, 0, Manufacturer::Panasonic, 8, ByteOrderRule::Inherit},
    {"LEICA CAMERA AG\0"sv, 16, Manufacturer::Panasonic, 18, ByteOrderRule::Inherit},
    {"KYOCERA"sv, 0, Manufacturer::Other, 22, ByteOrderRule::Inherit},
    {"ISLMAKERNOTE"sv, 0, Manufacturer::Other, 24, ByteOrderRule::Inherit},
    {"SEMC MS\0"sv, 0, Manufacturer::Sony, 20, ByteOrderRule::Inherit},
    {"Hewlett-Packard"sv, 15, Manufacturer::Other, 0, ByteOrderRule::Inherit},
    {"Vivitar"sv, 0, Manufacturer::Other, 0, ByteOrderRule::Inherit},
    {"SAMSUNG\0"sv, 0, Manufacturer::Samsung, 8, ByteOrderRule::Inherit},
    {"SAMSUNG"sv, 0, Manufacturer::Samsung, 0, ByteOrderRule::Inherit},
    {"JVC "sv, 0, Manufacturer::Other, 4, ByteOrderRule::Inherit},
};

// Matched as a prefix of the upper-cased Make. These are used only after no note signature has
// matched.
struct MakePrefix {
  std::string_view prefix;
  Manufacturer vendor;
};
// The first matching prefix wins. "RICOH" here maps to Pentax, while a note starting with "Ricoh"
// or "RICOH" is detected earlier as Ricoh.
constexpr MakePrefix kMakes[] = {
    {"CANON", Manufacturer::Canon},       {"NIKON", Manufacturer::Nikon},
    {"SONY", Manufacturer::Sony},         {"OLYMPUS", Manufacturer::Olympus},
    {"OM DIGITAL", Manufacturer::Olympus}, {"PENTAX", Manufacturer::Pentax},
    {"RICOH", Manufacturer::Pentax},      {"PANASONIC", Manufacturer::Panasonic},
    {"LEICA", Manufacturer::Panasonic},   {"FUJI", Manufacturer::Fujifilm},
    {"SAMSUNG", Manufacturer::Samsung},   {"CASIO", Manufacturer::Casio},
    {"MINOLTA", Manufacturer::Minolta},   {"KONICA", Manufacturer::Minolta},
    {"APPLE", Manufacturer::Apple},       {"GOOGLE", Manufacturer::Google},
    {"DJI", Manufacturer::Dji},           {"GENERAL", Manufacturer::Ge},
    {"GEDSC", Manufacturer::Ge},
};

// Notes whose offsets count from the note's own start although their vendor's usually do not.
bool note_relative_by_header(Span note) {
  // A "LEICA\0" note counts only when byte 7 is 1, 4 or 5; a note too short to have byte 7 does
  // not count.
  if (starts(note, "MOT\0"sv) || starts(note, "PENTAX \0"sv) || starts(note, "KYOCERA"sv) ||
      starts(note, "ISLMAKERNOTE"sv) || starts(note, "SEMC MS\0"sv))
    return true;
  if (starts(note, "LEICA\0"sv)) {
    const auto b = get_u8(note, 7);
    return b && (*b == 1 || *b == 4 || *b == 5);
  }
  return false;
}

// Keeps the first tag of each name and drops later ones, preserving order. The input vector is
// replaced by the kept tags.
void keep_first_of_each_name(std::vector<Tag>& tags) {
  std::unordered_set<std::string> seen;
  std::vector<Tag> kept;
  kept.reserve(tags.size());
  for (auto& t : tags)
    if (seen.insert(t.name).second) kept.push_back(std::move(t));
  tags = std::move(kept);
}

}  // namespace

// Uses only the first OriginalDecisionDataOffset tag. Its value must be U8, U16 or U32; other
// types add nothing. The block is 512 bytes starting 12 bytes before the offset, counted from the
// start of `data`. For example, offset 1000 copies bytes 988 to 1499.
void append_canon_decision_data(Span data, std::vector<Tag>& tags) {
  for (const auto& t : tags) {
    if (t.name != "OriginalDecisionDataOffset") continue;
    std::uint64_t v = 0;
    if (auto* x = t.raw_value.get_if<Value::U8>()) v = *x;
    else if (auto* x = t.raw_value.get_if<Value::U16>()) v = *x;
    else if (auto* x = t.raw_value.get_if<Value::U32>()) v = *x;
    else return;
    // Values below 13 are rejected, so the start v - 12 is at least 1.
    if (v < 13) return;
    const auto block = sub_span(data, v - 12, 512);
    // Both the 512 bytes and the budget charge are required; if either fails, no tag is added.
    if (!block || !read_budget::charge(512)) return;
    Tag d;
    d.name = "OriginalDecisionData";
    d.description = "Original Decision Data";
    d.group = TagGroup{"Composite", "Composite", "Other"};
    d.id = TagId::text("OriginalDecisionData");
    d.raw_value = Value::binary(Bytes(block->begin(), block->end()));
    d.print_value = "(Binary data 512 bytes, use -b option to extract)";
    tags.push_back(std::move(d));
    return;
  }
}

// Vendor variants (Nikon and NikonOld, Olympus and OlympusNew, Casio and Casio2) share one group
// name.
std::string_view manufacturer_group_name(Manufacturer m) {
  switch (m) {
    case Manufacturer::Canon: return "Canon";
    case Manufacturer::Nikon:
    case Manufacturer::NikonOld: return "Nikon";
    case Manufacturer::Sony: return "Sony";
    case Manufacturer::Pentax: return "Pentax";
    case Manufacturer::Olympus:
    case Manufacturer::OlympusNew: return "Olympus";
    case Manufacturer::Panasonic: return "Panasonic";
    case Manufacturer::Fujifilm: return "Fujifilm";
    case Manufacturer::Samsung: return "Samsung";
    case Manufacturer::Sigma: return "Sigma";
    case Manufacturer::Casio:
    case Manufacturer::Casio2: return "Casio";
    case Manufacturer::Ricoh: return "Ricoh";
    case Manufacturer::Minolta: return "Minolta";
    case Manufacturer::Apple: return "Apple";
    case Manufacturer::Google: return "Google";
    case Manufacturer::Dji: return "DJI";
    case Manufacturer::Ge: return "GE";
    case Manufacturer::Other: return "MakerNotes";
  }
  return "MakerNotes";
}

Tag mn_warning(std::string text) { return formats::misc::warning_tag(std::move(text)); }

// Returns Inherit unless the four bytes are exactly a TIFF header, "II*\0" or "MM\0*".
ByteOrderRule detect_tiff_byte_order(Span four) {
  if (has_bytes_at(four, 0, "II\x2A\0"sv)) return ByteOrderRule::Little;
  if (has_bytes_at(four, 0, "MM\0\x2A"sv)) return ByteOrderRule::Big;
  return ByteOrderRule::Inherit;
}

// Note signatures are tried first; the Make string is consulted only for JVC/Victor and as the
// last fallback. For example, a 16-byte "Nikon\0\x02" note is too short for the first test and,
// with Make "NIKON CORPORATION", ends as {0, Nikon, Inherit}.
Detection detect_manufacturer(Span note, std::string_view make) {
  const std::size_t n = note.size();
  // The embedded TIFF header at bytes 10–17 gives the byte order, so the note must hold at least
  // 18 bytes.
  if (starts(note, "Nikon\0\x02"sv) && n >= 18)
    return {18, Manufacturer::Nikon, probe_at(note, 10)};
  if (starts(note, "Nikon\0\x01"sv)) return {8, Manufacturer::NikonOld, ByteOrderRule::Big};
  if (starts(note, "OLYMPUS\0"sv)) return {12, Manufacturer::OlympusNew, probe_at(note, 8)};
  if (starts(note, "OM SYSTEM\0"sv) && n >= 16)
    return {16, Manufacturer::OlympusNew, probe_at(note, 12)};
  if (starts(note, "OLYMP\0"sv) || starts(note, "EPSON\0"sv))
    return {8, Manufacturer::Olympus, ByteOrderRule::Inherit};
  // The little-endian u32 at byte 8 is the directory offset, and it is used as the header size. If
  // it cannot be read, the offset is 0. The order is always little-endian.
  if (starts(note, "FUJIFILM"sv))
    return {get_u32le(note, 8).value_or(0), Manufacturer::Fujifilm, ByteOrderRule::Little};
  if (starts(note, "GENERALE"sv))
    return {get_u32le(note, 8).value_or(0), Manufacturer::Ge, ByteOrderRule::Little};
  for (const Signature& s : kPlainSignatures)
    if (starts(note, s.bytes) && n >= s.min_length) return {s.header_size, s.vendor, s.order};
  const std::string upper_make = encoding::to_upper(make);
  if (starts(note, "VER:"sv) && upper_make.find("JVC") != std::string::npos)
    return {0, Manufacturer::Other, ByteOrderRule::Inherit};
  // Any Make containing VICTOR matches, whatever the note holds.
  if (upper_make.find("VICTOR") != std::string::npos)
    return {0, Manufacturer::Other, ByteOrderRule::Inherit};
  // An "II" or "MM" at byte 12 sets the order, and the directory starts at byte 14.
  if (starts(note, "Apple iOS\0"sv) && n >= 16) {
    ByteOrderRule order = ByteOrderRule::Inherit;
    if (has_bytes_at(note, 12, "II"sv)) order = ByteOrderRule::Little;
    else if (has_bytes_at(note, 12, "MM"sv)) order = ByteOrderRule::Big;
    return {14, Manufacturer::Apple, order};
  }
  if (starts(note, "AOC\0"sv)) return {6, Manufacturer::Pentax, ByteOrderRule::Inherit};
  for (const MakePrefix& m : kMakes)
    if (starts_with(upper_make, m.prefix)) return {0, m.vendor, ByteOrderRule::Inherit};
  return {0, Manufacturer::Other, ByteOrderRule::Inherit};
}

// Notes under 12 bytes, or reaching past `data`, give nothing. GE, JVC text, Kodak and HDR+ notes
// are dispatched before detection; all others go through detect_manufacturer, one directory read
// and one vendor pass.
std::vector<Tag> parse_makernotes(Span data, std::size_t position, std::size_t length,
                                  std::string_view make, std::string_view model,
                                  bool big_endian) {
  if (length < 12 || !in_range(data.size(), position, length)) return {};
  if (starts_with(encoding::to_upper(make), "GOPRO"))
    return {mn_warning("[minor] Unrecognized MakerNotes")};
  const Span note = data.subspan(position, length);

  if (starts(note, "GE\0\0"sv) || starts(note, "GENIC\0"sv)) {
    std::vector<Tag> out{mn_warning("[minor] Suspicious MakerNotes offset for tag 0x0200")};
    const Detection det = detect_manufacturer(note, make);
    // GE notes always get the warning. Their directory is read at byte 18 of the note, with
    // offsets counted from the start of `data`.
    read_makernote_ifd_with_base(data, std::uint64_t(position) + 18,
                                 choose_big_endian(det.byte_order, big_endian), Manufacturer::Ge,
                                 out, model, 0);
    return out;
  }
  if (starts(note, "VER:"sv)) return decode_jvc_text(note);
  // The Kodak decoder gets the note without its first 8 bytes.
  if (starts(note, "KDK"sv)) return decode_kodak_binary(note.subspan(8));
  if (starts(note, "HDRP"sv)) return decode_google_hdrp(note);

  const Detection det = detect_manufacturer(note, make);
  // Both the header and the two-byte entry count that follows it must lie inside `data`.
  if (!in_range(data.size(), position, det.header_size) ||
      !in_range(data.size(), std::uint64_t(position) + det.header_size, 2))
    return {};
  const bool be = choose_big_endian(det.byte_order, big_endian);

  // By default, directory and value offsets count from the start of `data`, and the directory is
  // found at an absolute position.
  Span range = data;
  std::uint64_t dir = std::uint64_t(position) + det.header_size;
  // Only the "Nikon\0\x02" detection sets a header size of 10 or more; a Nikon found by Make has
  // size 0 and takes the default path.
  const bool nikon_tiff = det.manufacturer == Manufacturer::Nikon && det.header_size >= 10;
  // For these vendors offsets count from the note's start, so the directory is found at
  // header_size within the note.
  if (det.manufacturer == Manufacturer::Fujifilm || det.manufacturer == Manufacturer::OlympusNew) {
    range = note;
    dir = det.header_size;
  } else if (det.manufacturer == Manufacturer::Apple) {
    range = note;
    dir = 14;
  } else if (nikon_tiff) {
    // The note carries its own TIFF header at byte 10; offsets count from there.
    if (!in_range(data.size(), position, 18)) return {};
    range = note.subspan(10);
    // The directory offset is the u32 at byte 4 of the embedded header. For example, "MM\0*"
    // followed by 00 00 00 08 gives 8, which is byte 18 of the note.
    dir = tags::makernotes::read_u32(range, 4, be);
  } else if (note_relative_by_header(note)) {
    range = note;
    dir = det.header_size;
  }

  std::vector<Tag> out;
  read_makernote_ifd_with_base(range, dir, be, det.manufacturer, out, model, 0);

  // The vendor passes run on the finished tag list. Nikon decryption reuses the same range and
  // directory. Canon decision data is looked up in the whole of `data`.
  if (nikon_tiff) {
    decrypt_nikon_subtables(range, dir, be, out, model);
  } else if (det.manufacturer == Manufacturer::Pentax) {
    keep_first_of_each_name(out);
  } else if (det.manufacturer == Manufacturer::Canon) {
    append_canon_decision_data(data, out);
  }
  return out;
}

// Skips the signature dispatch and the note-relative ranges of parse_makernotes. The directory is
// read at position + header_size in `data`, with offsets shifted by the caller's `base`.
std::vector<Tag> parse_makernotes_with_base(Span data, std::size_t position, std::size_t length,
                                            std::string_view make, std::string_view model,
                                            bool big_endian, std::uint64_t base) {
  if (length < 12 || !in_range(data.size(), position, length)) return {};
  const Detection det = detect_manufacturer(data.subspan(position, length), make);
  std::vector<Tag> out;
  read_makernote_ifd_with_base(data, std::uint64_t(position) + det.header_size,
                               choose_big_endian(det.byte_order, big_endian), det.manufacturer,
                               out, model, base);
  return out;
}

// `data` must itself start with a TIFF header, whose order fixes the byte order. The u32 at byte 4
// gives the directory, which must leave room for its two-byte entry count.
std::vector<Tag> parse_canon_cr3_makernotes(Span data, std::string_view model) {
  if (data.size() < 8) return {};
  bool be = false;
  if (has_bytes_at(data, 0, "II\x2A\0"sv)) be = false;
  else if (has_bytes_at(data, 0, "MM\0\x2A"sv)) be = true;
  else return {};
  const std::uint64_t dir = tags::makernotes::read_u32(data, 4, be);
  if (!in_range(data.size(), dir, 2)) return {};
  std::vector<Tag> out;
  read_makernote_ifd_with_base(data, dir, be, Manufacturer::Canon, out, model, 0);
  return out;
}

}  // namespace metaweft::metadata::makernotes
