#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/result.hpp"

namespace metaweft::writer::xmp_writer {

// The project's own namespace: names with no standard XMP property go there.
inline constexpr std::string_view kOwnPrefix = "snapmender";

struct XmpProperty {
  std::string prefix;
  std::string name;
  std::vector<std::string> values;
  std::uint8_t kind = 0;  // 0 simple, 1 language alternative, 2 Bag, 3 Seq
  friend bool operator==(const XmpProperty&, const XmpProperty&) = default;
};

// A complete packet holding the properties; never fails. Properties whose prefix is not a
// declared namespace, or whose name is not an XML name, are left out.
std::string build_xmp(const std::vector<XmpProperty>& properties);

// Equal but for the case of ASCII letters (XML names and prefixes).
bool iequals(std::string_view a, std::string_view b);

// The five XML special characters as entities, "&" first; characters XML does not allow
// are dropped.
std::string escape_xml(std::string_view text);

// One change to an existing packet: set the property (shaped by its kind) or remove it.
struct XmpEdit {
  XmpProperty property;
  bool remove = false;
};
// Edits a packet in place: a value replaces every property of its namespace whose local name
// equals its name ignoring ASCII case (written once, where the first stood, under the existing
// spelling); a missing one is added to the first rdf:Description; a removal drops every match.
// Every other byte stays. A packet that does not parse is InvalidData; nullopt when nothing
// changed (removals that matched nothing).
Result<std::optional<std::string>> merge_xmp(std::string_view packet, const std::vector<XmpEdit>& edits);

// The namespace name of a declared prefix (exact case), or nullopt.
std::optional<std::string_view> namespace_of(std::string_view prefix);
// A declared prefix matching `prefix` ignoring ASCII case.
std::optional<std::string_view> declared_prefix_ci(std::string_view prefix);
// An XML name without a colon.
bool is_ncname(std::string_view name);

}  // namespace metaweft::writer::xmp_writer
