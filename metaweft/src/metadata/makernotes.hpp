#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

// The maker note at [position, position + length) of data; never fails.
std::vector<Tag> parse_makernotes(std::span<const std::uint8_t> data, std::size_t position,
                                  std::size_t length, std::string_view make,
                                  std::string_view model, bool big_endian);
// As parse_makernotes, every offset inside the note shifted by base.
std::vector<Tag> parse_makernotes_with_base(std::span<const std::uint8_t> data,
                                            std::size_t position, std::size_t length,
                                            std::string_view make, std::string_view model,
                                            bool big_endian, std::uint64_t base);

}  // namespace metaweft::metadata::makernotes
