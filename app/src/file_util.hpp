#pragma once
// Whole-file reads with the system error kept.

#include <cstdint>
#include <string>
#include <vector>

namespace Snapmender_lib::file_util {

// Reads the whole file; on failure returns false with errno_out set.
bool read_file(const std::string& path, std::vector<std::uint8_t>& out, int& errno_out);

}  // namespace Snapmender_lib::file_util
