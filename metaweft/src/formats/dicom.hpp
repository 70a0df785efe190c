#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::dicom {

// A DICOM file: data-element tags.
Result<std::vector<Tag>> read_dicom(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::dicom
