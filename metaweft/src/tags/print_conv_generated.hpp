#pragma once
// Generated value-name tables: by (module, tag id) and by tag name.

#include <cstdint>
#include <optional>
#include <string_view>

namespace metaweft::tags::print_conv_generated {

std::optional<std::string_view> print_conv(std::string_view module, std::uint16_t tag_id,
                                           std::uint64_t value);
std::optional<std::string_view> print_conv_by_name(std::string_view tag_name,
                                                   std::uint64_t value);

}  // namespace metaweft::tags::print_conv_generated
