/*
 * Splits slash-separated paths into parent, last component and extension as plain text, never
 * touching the file system. split does the shared work: it trims trailing slashes and rejects
 * empty, root and ".." paths, so parent and last_component fail on the same inputs.
 */
#include "base/path_util.hpp"

namespace metaweft::path_util {
namespace {

// The path without trailing separators; the last component's start.
struct Split {
  std::string_view trimmed;
  std::size_t name_start;
};

std::optional<Split> split(std::string_view p) {
  while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
  if (p.empty() || p == "/") return std::nullopt;
  auto slash = p.rfind('/');
  std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = p.substr(start);
  if (name == ".." || name.empty()) return std::nullopt;
  return Split{p, start};
}

}  // namespace

std::optional<std::string> last_component(std::string_view path) {
  auto s = split(path);
  if (!s) return std::nullopt;
  std::string_view name = s->trimmed.substr(s->name_start);
  if (name == ".") {
    // "a/." names "a"'s own folder; its last component is the one before.
    return last_component(s->trimmed.substr(0, s->name_start));
  }
  return std::string(name);
}

std::optional<std::string> parent(std::string_view path) {
  auto s = split(path);
  if (!s) return std::nullopt;
  // "name" has no slash, so its parent is "", not nullopt.
  if (s->name_start == 0) return std::string();
  std::string_view dir = s->trimmed.substr(0, s->name_start);
  while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
  return std::string(dir);
}

std::optional<std::string> extension(std::string_view path) {
  auto name = last_component(path);
  if (!name) return std::nullopt;
  auto dot = name->rfind('.');
  // "a.tar.gz" gives "gz", while ".bashrc" gives nullopt.
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  return name->substr(dot + 1);
}

}  // namespace metaweft::path_util
