/*
 * Builds XMP packets from a list of properties and supplies the small helpers that check and
 * escape their text. Properties are filtered against a fixed prefix-to-namespace table and an
 * XML-name check, grouped by prefix, and written into one rdf:Description that declares each
 * prefix in use. Each text value passes through escape_xml, which first runs decode_utf8_or_latin1
 * on the input, then drops code points XML forbids and turns the five special characters into
 * entities. namespace_of and declared_prefix_ci both scan the same table, one exactly and one
 * ignoring ASCII case.
 */
#include "writer/xmp_writer.hpp"

#include <map>

#include "base/encoding.hpp"

namespace metaweft::writer::xmp_writer {
namespace {

struct Ns { std::string_view prefix, uri; };
// Lookups scan this table in order and return the first hit, so declared_prefix_ci gives back the
// spelling stored here, e.g. "DC" yields "dc".
constexpr Ns kNamespaces[] = {
    {"dc", "http://purl.org/dc/elements/1.1/"},
    {"xmp", "http://ns.adobe.com/xap/1.0/"},
    {"xmpMM", "http://ns.adobe.com/xap/1.0/mm/"},
    {"xmpRights", "http://ns.adobe.com/xap/1.0/rights/"},
    {"tiff", "http://ns.adobe.com/tiff/1.0/"},
    {"exif", "http://ns.adobe.com/exif/1.0/"},
    {"exifEX", "http://cipa.jp/exif/1.0/"},
    {"aux", "http://ns.adobe.com/exif/1.0/aux/"},
    {"photoshop", "http://ns.adobe.com/photoshop/1.0/"},
    {"crs", "http://ns.adobe.com/camera-raw-settings/1.0/"},
    {"lr", "http://ns.adobe.com/lightroom/1.0/"},
    {"pdf", "http://ns.adobe.com/pdf/1.3/"},
    {"pdfx", "http://ns.adobe.com/pdfx/1.3/"},
    {"Iptc4xmpCore", "http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/"},
    {"Iptc4xmpExt", "http://iptc.org/std/Iptc4xmpExt/2008-02-29/"},
    {kOwnPrefix, "https://snapmender.app/ns/xmp/1.0/"},
};

// The XML 1.0 Char production: tab, LF and CR, plus the Unicode ranges that leave out other C0
// controls, surrogates and U+FFFE/U+FFFF.
bool xml_char_allowed(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Only ASCII A–Z are folded; bytes of multi-byte UTF-8 sequences are compared exactly.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

}  // namespace

bool iequals(std::string_view a, std::string_view b) {
  // Folding never changes a byte count, so strings of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

std::optional<std::string_view> namespace_of(std::string_view prefix) {
  for (const auto& n : kNamespaces)
    if (n.prefix == prefix) return n.uri;
  return std::nullopt;
}

std::optional<std::string_view> declared_prefix_ci(std::string_view prefix) {
  for (const auto& n : kNamespaces)
    if (iequals(n.prefix, prefix)) return n.prefix;
  return std::nullopt;
}

bool is_ncname(std::string_view s) {
  // UTF-8 is checked first because the loop accepts every byte of 0x80 or above as a name
  // character, so any non-ASCII character passes. A colon fails the loop, so "dc:title" is
  // rejected.
  if (s.empty() || !encoding::is_valid_utf8(s)) return false;
  auto start = [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
  };
  if (!start(static_cast<unsigned char>(s[0]))) return false;
  for (unsigned char c : s)
    if (!(start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
  return true;
}

std::string escape_xml(std::string_view text) {
  // The loop below copies byte spans of this converted string, not of `text`, so the output is
  // built from what next_code_point walks.
  std::string valid = encoding::decode_utf8_or_latin1(
      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  std::string out;
  out.reserve(valid.size());
  std::size_t pos = 0;
  while (pos < valid.size()) {
    const std::size_t start = pos;
    const char32_t c = encoding::next_code_point(valid, pos);
    // pos has already moved past a rejected code point such as U+0001, so skipping it simply
    // appends nothing.
    if (!xml_char_allowed(c)) continue;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // Every other kept character is copied as its byte span [start, pos), so multi-byte
      // sequences stay whole.
      default: out.append(valid, start, pos - start);
    }
  }
  return out;
}

std::string build_xmp(const std::vector<XmpProperty>& properties) {
  // Within a prefix, properties keep their input order; the pointers refer into `properties`,
  // which outlives the map.
  std::map<std::string, std::vector<const XmpProperty*>> by_prefix;  // byte order of prefixes
  for (const auto& p : properties) {
    // An undeclared prefix or a name that is no XML name would make the packet unreadable.
    if (!namespace_of(p.prefix) || !is_ncname(p.name)) continue;
    by_prefix[p.prefix].push_back(&p);
  }
  std::string x;
  x += "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n";
  x += "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n";
  x += "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n";
  x += "<rdf:Description rdf:about=''\n";
  // Only prefixes with at least one kept property are declared; namespace_of cannot return nullopt
  // here because every key passed it in the filter above.
  for (const auto& [prefix, props] : by_prefix)
    x += "  xmlns:" + prefix + "='" + std::string(*namespace_of(prefix)) + "'\n";
  x += ">\n";
  for (const auto& [prefix, props] : by_prefix) {
    for (const XmpProperty* p : props) {
      const std::string el = prefix + ":" + p->name;
      switch (p->kind) {
        case 0:
          // A simple property writes only its first value; extra values are ignored and an empty
          // list writes nothing.
          if (p->values.empty()) break;
          x += "  <" + el + ">" + escape_xml(p->values[0]) + "</" + el + ">\n";
          break;
        case 1:
          if (p->values.empty()) break;
          // A language alternative puts its first value under the x-default language inside an
          // rdf:Alt.
          x += "  <" + el + ">\n    <rdf:Alt>\n      <rdf:li xml:lang='x-default'>" +
               escape_xml(p->values[0]) + "</rdf:li>\n    </rdf:Alt>\n  </" + el + ">\n";
          break;
        default: {
          // Any kind other than 0, 1 or 2 becomes rdf:Seq; an empty value list still writes an
          // empty container.
          const char* container = p->kind == 2 ? "rdf:Bag" : "rdf:Seq";
          x += "  <" + el + ">\n    <" + container + ">\n";
          for (const auto& v : p->values) x += "      <rdf:li>" + escape_xml(v) + "</rdf:li>\n";
          x += "    </" + std::string(container) + ">\n  </" + el + ">\n";
        }
      }
    }
  }
  x += "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n";
  // 24 lines of 80 spaces plus newlines (1944 bytes) pad the packet before the trailer, leaving
  // room for it to grow in place.
  for (int i = 0; i < 24; ++i) x += std::string(80, ' ') + "\n";
  x += "<?xpacket end='w'?>";
  return x;
}

}  // namespace metaweft::writer::xmp_writer
