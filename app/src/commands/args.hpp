#pragma once
// Extraction of one command's arguments from the call's JSON object.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json_io.hpp"

namespace Snapmender_lib::commands {

using json_io::Json;

// The call's arguments: a JSON value, or raw bytes when the bridge carried a bytes payload.
using Payload = std::variant<Json, std::vector<std::uint8_t>>;

// The rejection of a call whose argument could not be read; what() is the full text.
struct ArgError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Args {
 public:
  Args(std::string_view command, const Payload& payload) : command_(command), payload_(payload) {}

  std::string text(std::string_view key) const;
  std::vector<std::string> text_list(std::string_view key) const;
  std::uint8_t u8(std::string_view key) const;
  std::optional<std::string> optional_text(std::string_view key) const;

  // Any other type: `read` converts the member, throwing json_io::ReadError.
  template <class F>
  auto read(std::string_view key, F&& read) const {
    const Json& v = required(key);
    try {
      return read(v);
    } catch (const json_io::ReadError& e) {
      throw failed(key, e.what());
    }
  }

 private:
  const Json* member(std::string_view key) const;
  const Json& required(std::string_view key) const;
  ArgError failed(std::string_view key, const std::string& reason) const;

  std::string_view command_;
  const Payload& payload_;
};

}  // namespace Snapmender_lib::commands
