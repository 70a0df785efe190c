#pragma once
// Path pieces by component: a trailing separator ignored, "." and ".." have no file name.

#include <optional>
#include <string>
#include <string_view>

namespace Snapmender_lib::path_rules {

std::optional<std::string> file_name(std::string_view path);
// "" for a bare file name; nullopt for "" and a root.
std::optional<std::string> parent(std::string_view path);
// The name without its last extension; a leading dot alone is no extension.
std::string stem(std::string_view name);
std::optional<std::string> extension(std::string_view name);
// `dir` and `name` with one separator between them, `name` alone when `dir` is empty.
std::string join(std::string_view dir, std::string_view name);

}  // namespace Snapmender_lib::path_rules
