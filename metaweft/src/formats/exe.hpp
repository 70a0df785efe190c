#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::exe {

// An executable (PE, ELF, Mach-O, universal binary, static archive).
Result<std::vector<Tag>> read_exe(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::exe
