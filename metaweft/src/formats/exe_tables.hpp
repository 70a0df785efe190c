/*
 * Declares the name tables as spans of const rows, defined once in exe_tables.cpp, together with
 * the two row types misc does not supply. CodeName, bit_names and find_name are brought in from
 * misc, so callers see one find_name overload set.
 */
#pragma once
// The executable reader's name tables, one place each.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/misc.hpp"

namespace metaweft::formats::exe {

using misc::bit_names;
using misc::CodeName;
using misc::find_name;

// A row keyed by text; both views refer to string literals in the tables.
struct TextName {
  std::string_view code;
  std::string_view name;
};
// Rows are identified by the pair; family alone repeats across many rows.
struct SubtypeName {
  std::uint32_t family;
  std::uint32_t subtype;
  std::string_view name;
};

// PE headers and version resources.
extern const std::span<const CodeName> kPeMachines;
extern const std::span<const CodeName> kPeCharacteristics;  // bits
extern const std::span<const CodeName> kPeSubsystems;
extern const std::span<const CodeName> kVersionFileOs;
extern const std::span<const CodeName> kVersionFileTypes;
extern const std::span<const CodeName> kVersionFileFlags;  // bits
extern const std::span<const TextName> kVersionLanguages;
extern const std::span<const TextName> kVersionCharsets;
// ELF.
extern const std::span<const CodeName> kElfTypes;
extern const std::span<const CodeName> kElfMachines;
// Mach-O.
extern const std::span<const CodeName> kMachoCpuTypes;
extern const std::span<const CodeName> kMachoFileTypes;
extern const std::span<const CodeName> kMachoFlags;  // bits
extern const std::span<const SubtypeName> kMachoSubtypes;

// Adds a text-key overload beside misc's find_name.
std::optional<std::string_view> find_name(std::span<const TextName> table, std::string_view code);

}  // namespace metaweft::formats::exe
