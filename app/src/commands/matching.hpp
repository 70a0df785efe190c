#pragma once
// Pairing originals with edited copies, alone or with a summary of every photo.

#include "commands/args.hpp"
#include "commands/reply.hpp"

namespace Snapmender_lib::commands::matching {

inline constexpr std::string_view kTarget = "Snapmender_lib::commands::matching";

Reply cmd_find_matches(const Payload& payload);
Reply cmd_analyze_photos(const Payload& payload);

}  // namespace Snapmender_lib::commands::matching
