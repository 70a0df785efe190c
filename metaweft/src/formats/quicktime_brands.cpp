// The file-type box of ISO media files: major brand, minor version, compatible brands.
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "formats/quicktime_atoms.hpp"

namespace metaweft::formats::quicktime {

namespace {

// Pairs a four-character brand code with the text reported in its place.
struct Brand {
  const char* code;
  const char* text;
};
// Codes are exactly four bytes, with trailing spaces kept (for example "qt  "). The lookup in
// parse_ftyp scans the whole table without stopping at a match, so entry order only matters if a
// code appears twice, where the later text would win.
constexpr Brand kBrands[] = {
    {"3g2a", "3GPP2 Media (.3G2) compliant with 3GPP2 C.S0050-0 V1.0"},
    {"3g2b", "3GPP2 Media (.3G2) compliant with 3GPP2 C.S0050-A V1.0.0"},
    {"3g2c", "3GPP2 Media (.3G2) compliant with 3GPP2 C.S0050-B v1.0"},
    {"3gp4", "3GPP Media (.3GP) Release 4"},
    {"3gp5", "3GPP Media (.3GP) Release 5"},
    {"3gp6", "3GPP Media (.3GP) Release 6 Basic Profile"},
    {"aax ", "Audible Enhanced Audiobook (.AAX)"},
    {"avc1", "MP4 Base w/ AVC ext [ISO 14496-12:2005]"},
    {"avif", "AV1 Image File Format (.AVIF)"},
    {"CAEP", "Canon Digital Camera"},
    {"crx ", "Canon Raw (.CRX)"},
    {"F4A ", "Audio for Adobe Flash Player 9+ (.F4A)"},
    {"F4B ", "Audio Book for Adobe Flash Player 9+ (.F4B)"},
    {"F4P ", "Protected Video for Adobe Flash Player 9+ (.F4P)"},
    {"F4V ", "Video for Adobe Flash Player 9+ (.F4V)"},
    {"heic", "High Efficiency Image Format HEVC still image (.HEIC)"},
    {"hevc", "High Efficiency Image Format HEVC sequence (.HEICS)"},
    {"isom", "MP4 Base Media v1 [IS0 14496-12:2003]"},
    {"iso2", "MP4 Base Media v2 [ISO 14496-12:2005]"},
    {"iso3", "MP4 Base Media v3"},
    {"iso4", "MP4 Base Media v4"},
    {"iso5", "MP4 Base Media v5"},
    {"iso6", "MP4 Base Media v6"},
    {"iso7", "MP4 Base Media v7"},
    {"iso8", "MP4 Base Media v8"},
    {"iso9", "MP4 Base Media v9"},
    {"JP2 ", "JPEG 2000 Image (.JP2) [ISO 15444-1 ?]"},
    {"jpm ", "JPEG 2000 Compound Image (.JPM) [ISO 15444-6]"},
    {"jpx ", "JPEG 2000 with extensions (.JPX) [ISO 15444-2]"},
    {"M4A ", "Apple iTunes AAC-LC (.M4A) Audio"},
    {"M4B ", "Apple iTunes AAC-LC (.M4B) Audio Book"},
    {"M4P ", "Apple iTunes AAC-LC (.M4P) AES Protected Audio"},
    {"M4V ", "Apple iTunes Video (.M4V) Video"},
    {"M4VH", "Apple TV (.M4V)"},
    {"M4VP", "Apple iPhone (.M4V)"},
    {"mif1", "High Efficiency Image Format still image (.HEIF)"},
    {"mjp2", "Motion JPEG 2000 [ISO 15444-3] General Profile"},
    {"mmp4", "MPEG-4/3GPP Mobile Profile (.MP4/3GP) (for NTT)"},
    {"mp41", "MP4 v1 [ISO 14496-1:ch13]"},
    {"mp42", "MP4 v2 [ISO 14496-14]"},
    {"MSNV", "MPEG-4 (.MP4) for SonyPSP"},
    {"msf1", "High Efficiency Image Format sequence (.HEIFS)"},
    {"NDAS", "MP4 v2 [ISO 14496-14] Nero Digital AAC Audio"},
    {"pana", "Panasonic Digital Camera"},
    {"qt  ", "Apple QuickTime (.MOV/QT)"},
    {"heix", "High Efficiency Image Format still image (.HEIF)"},
    {"sdv ", "SD Memory Card Video"},
    {"XAVC", "Sony XAVC"},
};

// Walks the string one code point at a time. It records the byte offset of the first
// non-whitespace code point and the byte end of the last one, then returns the span between them;
// "qt  " becomes "qt".
std::string trim_ws(const std::string& s) {
  std::size_t pos = 0;
  std::size_t first = std::string::npos;
  std::size_t last_end = 0;
  while (pos < s.size()) {
    const std::size_t at = pos;
    const char32_t cp = encoding::next_code_point(s, pos);
    // If next_code_point fails to advance, the scan stops here, because otherwise the loop would
    // never end.
    if (pos == at) break;
    if (!encoding::is_unicode_whitespace(cp)) {
      if (first == std::string::npos) first = at;
      last_end = pos;
    }
  }
  // An empty or all-whitespace input leaves first unset and yields an empty string.
  return first == std::string::npos ? std::string() : s.substr(first, last_end - first);
}

}  // namespace

// d holds the whole box including its 8-byte header, so the major brand sits at offset 8, the
// minor version at 12 and the compatible brands from 16 onward.
void parse_ftyp(Data d, std::vector<Tag>& tags) {
  if (d.size() < 12) return;
  const std::string major = encoding::decode_utf8_or_latin1(d.subspan(8, 4));
  std::string major_text = major;
  // The decoded text can be longer than four bytes when Latin-1 bytes are re-encoded, so only
  // four-byte results are looked up; any other major brand is reported as decoded.
  if (major.size() == 4) {
    for (const auto& b : kBrands) {
      if (major == b.code) major_text = b.text;
    }
  }
  push(tags, mk("MajorBrand", "Major Brand", Value::string(std::move(major_text))));
  // This is the box's declared size, not the bytes available. The 12-byte check above guarantees
  // the read succeeds.
  const std::uint64_t size = *get_u32be(d, 0);
  if (d.size() >= 16 && size >= 16) {
    const std::uint32_t v = *get_u32be(d, 12);
    // Only the low three bytes are shown, as dotted numbers, and the top byte is dropped;
    // 0x00000200 prints as "0.2.0".
    push(tags, mk("MinorVersion", "Minor Version",
                  Value::string(std::to_string((v >> 16) & 0xFF) + "." + std::to_string((v >> 8) & 0xFF) +
                                "." + std::to_string(v & 0xFF))));
  }
  // A declared size of 16 or less leaves no room for compatible brands.
  if (size <= 16) return;
  // Clamping to d.size() keeps a declared size that is larger than the data from reading past it.
  const std::uint64_t limit = std::min<std::uint64_t>(d.size(), size);
  std::string list;
  // Brands are read in whole four-byte steps, so a trailing fragment shorter than four bytes is
  // ignored.
  for (std::uint64_t o = 16; o + 4 <= limit; o += 4) {
    const std::string b = trim_ws(encoding::decode_utf8_or_latin1(d.subspan(o, 4)));
    // Blank entries are skipped, so "isom", "iso2", "    " gives "isom, iso2".
    if (b.empty()) continue;
    if (!list.empty()) list += ", ";
    list += b;
  }
  if (!list.empty()) push(tags, mk("CompatibleBrands", "Compatible Brands", Value::string(std::move(list))));
}

}  // namespace metaweft::formats::quicktime
