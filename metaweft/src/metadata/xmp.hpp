#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::metadata::xmp {

struct XmpReader {
  // An XMP packet, sidecar or other XML document into tags.
  static Result<std::vector<Tag>> read(std::span<const std::uint8_t> data);
};

// Any XML document that is not RDF: one tag per element with text and per attribute, named
// after the element path. Never fails; a parse error keeps what was read before it.
std::vector<Tag> read_generic_xml(std::span<const std::uint8_t> utf8);
std::vector<Tag> read_generic_xml(std::string_view utf8);

// --- text stages of the reader, exposed for tests ---
// The packet bytes as UTF-8 text (BOMs and UTF-16 handled), or InvalidXmp.
Result<std::string> decode_xmp_text(std::span<const std::uint8_t> data);
// Control characters inside processing instructions become spaces. Works in place.
std::string repair_processing_instructions(std::string text);
// Drops end tags that close nothing open, and elements nested deeper than the XML reader goes
// (setting *dropped_deep); linear in the text. Works in place.
std::string repair_end_tags(std::string text, bool* dropped_deep = nullptr);

// --- naming ---
struct PathEntry {
  std::string ns;  // empty: no namespace
  std::string local;
};

std::string ascii_only(std::string_view s);
std::optional<std::string> namespace_prefix(std::string_view ns);
std::string namespace_category(std::string_view prefix);
std::string ucfirst(std::string_view s);
std::string remap_xmp_tag_name(std::string_view prefix, std::string_view local);
std::string strip_struct_prefix(std::string_view parent, std::string_view child);
std::string build_struct_tag_prefix_without_last(const std::vector<PathEntry>& path,
                                                 std::size_t count, std::string_view local);
std::string apply_flat_name_remap(std::string_view name);
std::string xml_elem_to_camel(std::string_view name);

// --- values ---
std::string normalize_xml_text(std::string_view s);
Value parse_xmp_value(std::string_view s);

// Namespace names the reader matches.
inline constexpr std::string_view kRdfNs = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
inline constexpr std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view kAdobeMetaNs = "adobe:ns:meta/";
// The engine's own vocabulary; the second also holds the identifier attribute `mw:id`.
inline constexpr std::string_view kEngineNs = "http://ns.larkfen.com/metaweft/1.0/";
inline constexpr std::string_view kEngineIdNs = "http://ns.larkfen.com/metaweft/id/1.0/";

}  // namespace metaweft::metadata::xmp
