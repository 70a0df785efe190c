#pragma once
// JSON text in and out of the command bridge, with the reader's error wording.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Snapmender_lib::json_io {

using Json = nlohmann::ordered_json;

// A failed conversion of a JSON value; what() is the reader's text.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Compact JSON text; invalid UTF-8 inside strings is replaced, so writing never fails.
std::string dump(const Json& j);

// How the reader names an unexpected value: integer `5`, string "x", sequence, map ...
std::string describe(const Json& j);
[[noreturn]] void invalid_type(const Json& j, const std::string& expected);

std::string read_string(const Json& j);
std::vector<std::string> read_string_list(const Json& j);
std::uint8_t read_u8(const Json& j);

// A double as JSON: null unless finite.
Json number_or_null(std::optional<double> v);
template <class T>
Json opt(const std::optional<T>& v) {
  return v ? Json(*v) : Json(nullptr);
}

// Replaces invalid UTF-8 sequences with U+FFFD.
std::string sanitize_utf8(std::string_view s);

}  // namespace Snapmender_lib::json_io
