#pragma once
// The outcome of one command: a JSON result or an error text.

#include <string>

#include "json_io.hpp"

namespace Snapmender_lib::commands {

struct Reply {
  bool ok = false;
  std::string body;  // ok: the result as JSON text; otherwise the error text

  static Reply resolve(const json_io::Json& result) { return {true, json_io::dump(result)}; }
  static Reply reject(std::string text) { return {false, std::move(text)}; }
  // The rejection value the bridge hands to the page: the error text as a JSON string.
  std::string rejection_json() const { return json_io::dump(json_io::Json(body)); }
};

}  // namespace Snapmender_lib::commands
