// Write side of the handle. The writer dispatch lands with the write road.
#include "metaweft/metaweft.hpp"

namespace metaweft {

void Metaweft::set_new_value(std::string_view tag, std::optional<std::string> value) {
  NewValue nv;
  if (auto colon = tag.find(':'); colon != std::string_view::npos) {
    nv.group = std::string(tag.substr(0, colon));
    nv.tag = std::string(tag.substr(colon + 1));
  } else {
    nv.tag = std::string(tag);
  }
  nv.value = std::move(value);
  new_values.push_back(std::move(nv));
}

Result<std::uint32_t> Metaweft::write_info(std::string_view, std::string_view) const {
  return Error::unsupported_file_type("writing not yet supported");
}

}  // namespace metaweft
