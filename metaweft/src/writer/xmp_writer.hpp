#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace metaweft::writer::xmp_writer {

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

// The five XML special characters as entities, "&" first; characters XML does not allow
// are dropped.
std::string escape_xml(std::string_view text);

// The namespace name of a declared prefix (exact case), or nullopt.
std::optional<std::string_view> namespace_of(std::string_view prefix);
// A declared prefix matching `prefix` ignoring ASCII case.
std::optional<std::string_view> declared_prefix_ci(std::string_view prefix);
// An XML name without a colon.
bool is_ncname(std::string_view name);

}  // namespace metaweft::writer::xmp_writer
