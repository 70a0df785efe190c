#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::kyocera_raw {

// A Kyocera Contax N raw file.
Result<std::vector<Tag>> read_kyocera_raw(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::kyocera_raw
