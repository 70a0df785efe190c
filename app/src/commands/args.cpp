/*
 * Reads named members out of a call's payload for one command, turning every failure into an
 * ArgError whose text names both the key and the command.
 */
#include "commands/args.hpp"

#include <fmt/format.h>

namespace Snapmender_lib::commands {

// Missing "pairs" for batch_transfer gives: invalid args `pairs` for command `batch_transfer`:
// command batch_transfer missing required key pairs.
ArgError Args::failed(std::string_view key, const std::string& reason) const {
  return ArgError(fmt::format("invalid args `{}` for command `{}`: {}", key, command_, reason));
}

const Json* Args::member(std::string_view key) const {
  const Json* obj = std::get_if<Json>(&payload_);
  if (!obj) {
    throw failed(key, fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload",
                                  command_, key));
  }
  // A payload that is not an object has no members, so each required key reads as missing rather
  // than as a type error.
  if (!obj->is_object()) return nullptr;
  auto it = obj->find(std::string(key));
  return it == obj->end() ? nullptr : &*it;
}

const Json& Args::required(std::string_view key) const {
  const Json* v = member(key);
  if (!v) throw failed(key, fmt::format("command {} missing required key {}", command_, key));
  return *v;
}

std::string Args::text(std::string_view key) const { return read(key, json_io::read_string); }

std::vector<std::string> Args::text_list(std::string_view key) const {
  return read(key, json_io::read_string_list);
}

std::uint8_t Args::u8(std::string_view key) const { return read(key, json_io::read_u8); }

std::optional<std::string> Args::optional_text(std::string_view key) const {
  const Json* v = member(key);
  // An explicit null counts as absent.
  if (!v || v->is_null()) return std::nullopt;
  try {
    return json_io::read_string(*v);
  } catch (const json_io::ReadError& e) {
    throw failed(key, e.what());
  }
}

}  // namespace Snapmender_lib::commands
