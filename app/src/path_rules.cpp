/*
 * Splits slash-separated paths into pieces by their text alone, never touching the file system.
 * Trailing slashes are dropped first, so "/a/b/" names "b". The names "." and ".." have no file
 * name.
 */
#include "path_rules.hpp"

namespace Snapmender_lib::path_rules {

namespace {
// Stops at one character, so "/" stays "/" and "//" becomes "/", which both callers then treat as
// the root.
std::string_view trim_trailing(std::string_view p) {
  while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
  return p;
}
}  // namespace

std::optional<std::string> file_name(std::string_view path) {
  path = trim_trailing(path);
  if (path.empty() || path == "/") return std::nullopt;
  auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name == "." || name == "..") return std::nullopt;
  return std::string(name);
}

std::optional<std::string> parent(std::string_view path) {
  path = trim_trailing(path);
  if (path.empty() || path == "/") return std::nullopt;
  auto slash = path.rfind('/');
  // A bare name such as "x.png" has the empty parent.
  if (slash == std::string_view::npos) return std::string();
  std::string_view p = path.substr(0, slash);
  while (!p.empty() && p.back() == '/') p.remove_suffix(1);
  if (p.empty()) return std::string("/");
  return std::string(p);
}

std::string stem(std::string_view name) {
  auto dot = name.rfind('.');
  // A dot at index 0 belongs to the name, so ".hidden" is its own stem. "photo." has stem "photo"
  // and an empty, present extension.
  if (dot == std::string_view::npos || dot == 0) return std::string(name);
  return std::string(name.substr(0, dot));
}

std::optional<std::string> extension(std::string_view name) {
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return std::string(name.substr(dot + 1));
}

std::string join(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string out(dir);
  // dir is non-empty here, so back() is valid; an existing trailing slash is not doubled.
  if (out.back() != '/') out.push_back('/');
  out += name;
  return out;
}

}  // namespace Snapmender_lib::path_rules
