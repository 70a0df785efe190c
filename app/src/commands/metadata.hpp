#pragma once
// The commands over one or two photos' metadata: read, compare, transfer.

#include "commands/args.hpp"
#include "commands/reply.hpp"

namespace Snapmender_lib::commands::metadata {

Reply cmd_read_metadata(const Payload& payload);
Reply cmd_compare_metadata(const Payload& payload);
Reply cmd_transfer_metadata(const Payload& payload);

}  // namespace Snapmender_lib::commands::metadata
