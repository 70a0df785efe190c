#pragma once
// Transfer over a list of original/edited pairs.

#include <string>
#include <vector>

#include "commands/args.hpp"
#include "commands/reply.hpp"

namespace Snapmender_lib::commands::batch {

struct BatchPair {
  std::string source_path;
  std::string target_path;
};

// An object by key or an array of two by position; throws json_io::ReadError.
BatchPair read_batch_pair(const Json& j);
std::vector<BatchPair> read_batch_pairs(const Json& j);

Reply cmd_batch_transfer(const Payload& payload);

}  // namespace Snapmender_lib::commands::batch
