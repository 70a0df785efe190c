// Read side of the handle. Placeholder until the read pipeline lands.
#include "metaweft/metaweft.hpp"

namespace metaweft {

Result<std::vector<Tag>> Metaweft::extract_info_from_bytes(std::span<const std::uint8_t>,
                                                           std::string_view) const {
  return Error::unsupported_file_type("unknown");
}

}  // namespace metaweft
