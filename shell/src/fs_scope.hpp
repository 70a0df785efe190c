// File-system reach of the page: the static path scopes, the run-time allow list that dialogs
// grow, and the three file commands this shell serves (read_file, exists, read_dir).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "acl.hpp"
#include "assets.hpp"

namespace snapmender::shell {

// The base folders of the path patterns, each in canonical form.
struct FsRoots {
  std::string home, download, tmp;
};
FsRoots default_roots();  // $HOME; the XDG download folder or $HOME/Downloads; /tmp

// The canonical form of a path: its realpath, or for a path that does not exist yet its folder's
// realpath plus its name. Nothing when neither resolves or the path is not absolute.
std::optional<std::string> canonical_path(const std::string& path);

// Component-wise glob over canonical absolute paths: "**" spans any number of folders, '*' and '?'
// stay inside one name, and no wildcard ever matches a name that starts with '.'.
class PathPattern {
 public:
  static std::optional<PathPattern> compile(std::string_view pattern, const FsRoots& roots);
  bool matches(std::string_view canonical) const;

 private:
  struct Comp {
    enum Kind { Literal, Glob, AnyDepth } kind;
    std::string text;
  };
  bool match_from(std::size_t pi, const std::vector<std::string_view>& parts, std::size_t si) const;
  std::vector<Comp> comps_;
};

class PathScope {
 public:
  PathScope() = default;
  PathScope(const ScopeRecord& record, const FsRoots& roots);
  bool allows(std::string_view canonical) const;
  bool forbids(std::string_view canonical) const;

 private:
  std::vector<PathPattern> allow_, deny_;
};

// Paths the dialogs returned, for the rest of the run. Shared by all commands.
class RuntimeAllowList {
 public:
  // A file as itself; a folder with its direct contents, hidden names excepted. Stored canonical.
  void add(const std::string& path);
  bool allows(std::string_view canonical) const;
  // The wider reach of the application's own commands: a granted file or folder, anything
  // inside a granted folder and the files beside a granted file (an output goes next to the
  // edited copy), never through a hidden name below what was granted.
  bool grants(std::string_view canonical) const;

 private:
  mutable std::mutex mu_;
  std::vector<std::string> files_, dirs_;
};

std::string forbidden_path(std::string_view path);  // "forbidden path: {}"

// The page may name a file as a "file:" URL (file:///a/b%20c.jpg); anything else is kept as is.
std::string path_from_argument(const std::string& text);

// The checks every fs command runs first: an absolute path without "..", whose canonical form one
// of the two lists allows and neither forbids. Returns the refusal text, or nothing.
std::optional<std::string> check_path(const std::string& path, const PathScope& scope,
                                      const RuntimeAllowList& runtime);

// Every path an application command names (by the command's own argument names), so that a call
// from the page can be held to what the user chose. Arguments of the wrong shape are left to the
// command, which refuses them before touching a file.
std::vector<std::string> app_command_paths(std::string_view command, const Json& args);

// check_path's rules for the application's commands, against RuntimeAllowList::grants.
std::optional<std::string> check_granted(const std::string& path, const RuntimeAllowList& runtime);

using FsResult = std::variant<Bytes, Json, std::string /*error*/>;

FsResult fs_read_file(const std::string& path, const PathScope& scope, const RuntimeAllowList& rt);
FsResult fs_exists(const std::string& path, const PathScope& scope, const RuntimeAllowList& rt);
FsResult fs_read_dir(const std::string& path, const PathScope& scope, const RuntimeAllowList& rt);

// The opener's address check: the whole text must match one of the scope's URL patterns, and a
// call that names a program to open it with is refused. Returns the refusal text, or nothing.
std::optional<std::string> check_open_url(const Json& args, const ScopeRecord& scope);

}  // namespace snapmender::shell
