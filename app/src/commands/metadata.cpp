/*
 * Turns the three metadata commands into engine calls: each pulls its path arguments from the
 * payload, runs the engine and answers with the engine's result as JSON, or rejects with the
 * engine error's display text. The comparison reads the source before the target, so a failing
 * source is the error reported even when the target would fail as well.
 */
#include "commands/metadata.hpp"

#include "engine/metadata_engine.hpp"
#include "models/transfer.hpp"

namespace Snapmender_lib::commands::metadata {

namespace me = engine::metadata_engine;

Reply cmd_read_metadata(const Payload& payload) {
  Args args("read_metadata", payload);
  std::string path = args.text("path");
  auto m = me::read_metadata(path);
  if (!m) return Reply::reject(m.error().display());
  return Reply::resolve(models::metadata::to_json(m.value()));
}

Reply cmd_compare_metadata(const Payload& payload) {
  Args args("compare_metadata", payload);
  std::string source_path = args.text("sourcePath");
  std::string target_path = args.text("targetPath");
  auto source = me::read_metadata(source_path);
  if (!source) return Reply::reject(source.error().display());
  auto target = me::read_metadata(target_path);
  if (!target) return Reply::reject(target.error().display());
  // The engine's comparison is wrapped in a MetadataDiff so the diff's own JSON form is used.
  models::metadata::MetadataDiff diff{me::compare(source.value(), target.value())};
  return Reply::resolve(models::metadata::to_json(diff));
}

Reply cmd_transfer_metadata(const Payload& payload) {
  Args args("transfer_metadata", payload);
  std::string source_path = args.text("sourcePath");
  std::string target_path = args.text("targetPath");
  auto options = args.read("options", models::transfer::read_transfer_options);
  auto result = me::transfer(source_path, target_path, options);
  if (!result) return Reply::reject(result.error().display());
  return Reply::resolve(models::transfer::to_json(result.value()));
}

}  // namespace Snapmender_lib::commands::metadata
