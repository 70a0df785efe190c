#pragma once
// Options and result of a metadata transfer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json_io.hpp"
#include "models/metadata.hpp"

namespace Snapmender_lib::models::transfer {

using json_io::Json;

enum class TransferMode : std::uint8_t { Full, CameraOnly, Custom };
enum class OutputMode : std::uint8_t { NewFile, Overwrite };

struct TransferOptions {
  TransferMode mode = TransferMode::Full;
  OutputMode output_mode = OutputMode::NewFile;
  std::optional<std::vector<metadata::FieldGroup>> selected_groups;
  std::optional<std::vector<std::string>> selected_fields;
};

struct TransferResult {
  bool success = false;
  std::string output_path;
  std::uint32_t fields_transferred = 0;
  std::uint32_t fields_skipped = 0;
  std::optional<std::string> error;
};

std::string_view to_string(TransferMode m);
std::string_view to_string(OutputMode m);
TransferMode read_transfer_mode(const Json& j);
OutputMode read_output_mode(const Json& j);
// An object by key or an array of four by position; throws json_io::ReadError.
TransferOptions read_transfer_options(const Json& j);

Json to_json(const TransferResult& r);

}  // namespace Snapmender_lib::models::transfer
