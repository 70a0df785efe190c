#pragma once
// Path pieces as the engine sees them (not std::filesystem's rules).

#include <optional>
#include <string>
#include <string_view>

namespace metaweft::path_util {

// Text after the last dot of the last component; nullopt when there is no dot or the only
// dot is the component's first character; "" for "photo.".
std::optional<std::string> extension(std::string_view path);
// Last component, a trailing separator ignored ("/a/b/" -> "b"); nullopt for "", a root or "..".
std::optional<std::string> last_component(std::string_view path);
// Parent, a trailing separator ignored ("/a/b/" -> "/a", "name" -> ""); nullopt as above.
std::optional<std::string> parent(std::string_view path);

}  // namespace metaweft::path_util
