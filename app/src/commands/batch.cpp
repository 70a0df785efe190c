/*
 * Runs metadata transfer for each source and target pair in a call, one after another on the
 * calling thread. All pairs and the options are read before any transfer, so one malformed pair
 * rejects the whole call with nothing written. A pair whose transfer fails still yields a result
 * carrying only the error text, so the reply array has one entry per pair in input order.
 */
#include "commands/batch.hpp"

#include <fmt/format.h>

#include "engine/metadata_engine.hpp"
#include "models/transfer.hpp"

namespace Snapmender_lib::commands::batch {

BatchPair read_batch_pair(const Json& j) {
  BatchPair p;
  if (j.is_object()) {
    bool have_source = false, have_target = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      // Other keys are ignored; both of these two must appear.
      if (it.key() == "sourcePath") {
        p.source_path = json_io::read_string(it.value());
        have_source = true;
      } else if (it.key() == "targetPath") {
        p.target_path = json_io::read_string(it.value());
        have_target = true;
      }
    }
    if (!have_source) throw json_io::ReadError("missing field `sourcePath`");
    if (!have_target) throw json_io::ReadError("missing field `targetPath`");
    return p;
  }
  if (j.is_array()) {
    // ["a.jpg"] fails with invalid length 1, and three elements fail with invalid length 3.
    if (j.size() < 2)
      throw json_io::ReadError(fmt::format("invalid length {}, expected struct BatchPair with 2 elements", j.size()));
    if (j.size() > 2)
      throw json_io::ReadError(fmt::format("invalid length {}, expected fewer elements in array", j.size()));
    p.source_path = json_io::read_string(j[0]);
    p.target_path = json_io::read_string(j[1]);
    return p;
  }
  json_io::invalid_type(j, "struct BatchPair");
}

std::vector<BatchPair> read_batch_pairs(const Json& j) {
  if (!j.is_array()) json_io::invalid_type(j, "a sequence");
  std::vector<BatchPair> out;
  for (const auto& e : j) out.push_back(read_batch_pair(e));
  return out;
}

Reply cmd_batch_transfer(const Payload& payload) {
  Args args("batch_transfer", payload);
  auto pairs = args.read("pairs", read_batch_pairs);
  auto options = args.read("options", models::transfer::read_transfer_options);
  std::vector<models::transfer::TransferResult> results;
  for (const auto& pair : pairs) {
    auto r = engine::metadata_engine::transfer(pair.source_path, pair.target_path, options);
    if (r) {
      results.push_back(std::move(r.value()));
    } else {
      // A default result with only error set stands in the list for the failed pair.
      models::transfer::TransferResult failed;
      failed.error = r.error().display();
      results.push_back(std::move(failed));
    }
  }
  json_io::Json list = json_io::Json::array();
  for (const auto& r : results) list.push_back(models::transfer::to_json(r));
  return Reply::resolve(list);
}

}  // namespace Snapmender_lib::commands::batch
