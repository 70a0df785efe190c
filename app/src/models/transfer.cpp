/*
 * Reads transfer options from JSON and writes transfer results. Options arrive in one of two
 * forms. An object is read by key: unknown keys are ignored, and "mode" and "outputMode" are
 * required. An array of exactly four elements is read by position: mode, output mode, groups,
 * fields. Enum values go through read_enum against tables ordered as their enums. Every failure
 * throws json_io::ReadError with the wording the command replies carry.
 */
#include "models/transfer.hpp"

#include <array>

#include <fmt/format.h>

#include "models/enum_read.hpp"

namespace Snapmender_lib::models::transfer {

namespace {
constexpr std::array<std::string_view, 3> kModeNames = {"full", "cameraOnly", "custom"};
constexpr std::array<std::string_view, 2> kOutputNames = {"newFile", "overwrite"};

// Null gives nullopt, meaning no selection, which differs from an empty array. Each element is a
// group name or a single-key object form.
std::optional<std::vector<metadata::FieldGroup>> read_groups(const Json& j) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_array()) json_io::invalid_type(j, "a sequence");
  std::vector<metadata::FieldGroup> out;
  for (const auto& e : j) out.push_back(metadata::read_field_group(e));
  return out;
}

std::optional<std::vector<std::string>> read_fields(const Json& j) {
  if (j.is_null()) return std::nullopt;
  return json_io::read_string_list(j);
}
}  // namespace

std::string_view to_string(TransferMode m) { return kModeNames[static_cast<std::size_t>(m)]; }
std::string_view to_string(OutputMode m) { return kOutputNames[static_cast<std::size_t>(m)]; }
TransferMode read_transfer_mode(const Json& j) { return read_enum<TransferMode>(j, kModeNames); }
OutputMode read_output_mode(const Json& j) { return read_enum<OutputMode>(j, kOutputNames); }

TransferOptions read_transfer_options(const Json& j) {
  TransferOptions o;
  if (j.is_object()) {
    std::optional<TransferMode> mode;
    std::optional<OutputMode> output;
    // Values are read as their keys come, so a bad value throws before the missing-field checks
    // run.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const auto& k = it.key();
      if (k == "mode") mode = read_transfer_mode(it.value());
      else if (k == "outputMode") output = read_output_mode(it.value());
      else if (k == "selectedGroups") o.selected_groups = read_groups(it.value());
      else if (k == "selectedFields") o.selected_fields = read_fields(it.value());
    }
    // The presence checks come after the loop. An empty object therefore reports "missing field
    // `mode`" before outputMode is considered.
    if (!mode) throw json_io::ReadError("missing field `mode`");
    if (!output) throw json_io::ReadError("missing field `outputMode`");
    o.mode = *mode;
    o.output_mode = *output;
    return o;
  }
  if (j.is_array()) {
    // Two elements give "invalid length 2, expected struct TransferOptions with 4 elements". Five
    // elements give "invalid length 5, expected fewer elements in array".
    if (j.size() < 4)
      throw json_io::ReadError(fmt::format(
          "invalid length {}, expected struct TransferOptions with 4 elements", j.size()));
    if (j.size() > 4)
      throw json_io::ReadError(
          fmt::format("invalid length {}, expected fewer elements in array", j.size()));
    o.mode = read_transfer_mode(j[0]);
    o.output_mode = read_output_mode(j[1]);
    o.selected_groups = read_groups(j[2]);
    o.selected_fields = read_fields(j[3]);
    return o;
  }
  // A string, number, boolean or null reaches here. For example, "full" is rejected with "invalid
  // type: string \"full\", expected struct TransferOptions".
  json_io::invalid_type(j, "struct TransferOptions");
}

Json to_json(const TransferResult& r) {
  // A missing error is written as null, so the key is always present.
  return Json{{"success", r.success},
              {"outputPath", r.output_path},
              {"fieldsTransferred", r.fields_transferred},
              {"fieldsSkipped", r.fields_skipped},
              {"error", json_io::opt(r.error)}};
}

}  // namespace Snapmender_lib::models::transfer
