#pragma once
// Pairing originals with edited copies, alone or with a summary of every photo.

#include <cstddef>

#include "commands/args.hpp"
#include "commands/reply.hpp"

namespace Snapmender_lib::commands::matching {

inline constexpr std::string_view kTarget = "Snapmender_lib::commands::matching";

// How many threads read the summaries of `photos` photos: one for each CPU the process may use.
std::size_t reader_count(std::size_t photos);

Reply cmd_find_matches(const Payload& payload);
Reply cmd_analyze_photos(const Payload& payload);

}  // namespace Snapmender_lib::commands::matching
