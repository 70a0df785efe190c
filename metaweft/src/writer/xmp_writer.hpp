#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace metaweft::writer::xmp_writer {

struct XmpProperty {
  std::string prefix;
  std::string name;
  std::vector<std::string> values;
  std::uint8_t kind = 0;  // 0 simple, 1 language alternative, 2 Bag, 3 Seq
  friend bool operator==(const XmpProperty&, const XmpProperty&) = default;
};

// A complete packet holding the properties; never fails.
std::string build_xmp(const std::vector<XmpProperty>& properties);

}  // namespace metaweft::writer::xmp_writer
