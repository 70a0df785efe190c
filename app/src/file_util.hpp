#pragma once
// Whole-file reads of regular files, through the engine's reader (one buffer sized from fstat;
// devices, FIFOs, folders and files over 4 GiB refused at once).

#include <cstdint>
#include <string>
#include <vector>

#include "metaweft/file_view.hpp"
#include "metaweft/metaweft.hpp"

namespace Snapmender_lib::file_util {

metaweft::Result<std::vector<std::uint8_t>> read_file(const std::string& path);

// The text of a failed read: the system's message with its number ("No such file or directory
// (os error 2)") or the refusal ("not a regular file: /dev/zero").
std::string failure_text(const metaweft::Error& e);

}  // namespace Snapmender_lib::file_util
