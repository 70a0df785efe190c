/*
 * Reads an enumeration member from JSON by matching its name against a table of names. A string is
 * matched directly. An object must hold exactly one key naming the member, with a null value. Any
 * other JSON kind, or an unknown name, throws json_io::ReadError.
 */
#pragma once
// Reading of the enumerations: a known text, or a one-member object whose value is null.

#include <array>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "json_io.hpp"

namespace Snapmender_lib::models {

template <class E, std::size_t N>
E read_enum(const json_io::Json& j, const std::array<std::string_view, N>& names) {
  // The table index becomes the enum value, so the table must list names in the enum's declaration
  // order.
  auto by_name = [&](const std::string& s) -> E {
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == s) return static_cast<E>(i);
    std::string expected;
    // The expected-names wording depends on the table size. Two names read "`newFile` or
    // `overwrite`". Three or more read "one of `full`, `cameraOnly`, `custom`".
    if (N == 1) {
      expected = fmt::format("`{}`", names[0]);
    } else if (N == 2) {
      expected = fmt::format("`{}` or `{}`", names[0], names[1]);
    } else {
      expected = "one of ";
      for (std::size_t i = 0; i < N; ++i) expected += fmt::format("{}`{}`", i ? ", " : "", names[i]);
    }
    throw json_io::ReadError(fmt::format("unknown variant `{}`, expected {}", s, expected));
  };
  if (j.is_string()) return by_name(j.get<std::string>());
  if (j.is_object()) {
    if (j.size() != 1)
      throw json_io::ReadError("invalid value: map, expected map with a single key");
    auto it = j.begin();
    // The key is checked before the value, so {"Full": 1} reports the unknown name rather than the
    // non-null value.
    E e = by_name(it.key());
    if (!it.value().is_null()) json_io::invalid_type(it.value(), "unit variant");
    return e;
  }
  json_io::invalid_type(j, "string or map");
}

}  // namespace Snapmender_lib::models
