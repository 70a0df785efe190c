// The bridge's front door for a page call: argument parsing, the paths each command names, the
// file plug-in's path checks and the grants of the application's commands. Input: the command
// name, a newline, then the arguments' JSON text. Whatever a grant admits must lie inside the
// granted folder, with no hidden name below it.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "bridge.hpp"
#include "fs_scope.hpp"

namespace sh = snapmender::shell;

namespace {

struct Setup {
  std::string dir;
  sh::RuntimeAllowList grants;
  sh::PathScope fs_scope;
  sh::ScopeRecord opener_scope;
  Setup() {
    char tmpl[] = "/tmp/bridge-fuzz-XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    dir = *sh::canonical_path(tmpl);
    std::ofstream(dir + "/a.jpg") << "a";
    grants.add(dir);
    static const sh::Authority authority = sh::build_authority();
    auto grants_for = [](const char* command) {
      auto admitted = authority.admit(command, "main", "main", sh::CallOrigin{});
      if (!std::holds_alternative<std::vector<sh::Grant>>(admitted)) std::abort();
      return std::get<std::vector<sh::Grant>>(admitted);
    };
    fs_scope = sh::PathScope(authority.scope_of("fs", grants_for("plugin:fs|read_file")), sh::default_roots());
    opener_scope = authority.scope_of("opener", grants_for("plugin:opener|open_url"));
  }
  ~Setup() {
    ::unlink((dir + "/a.jpg").c_str());
    ::rmdir(dir.c_str());
  }
};

bool inside_visibly(const std::string& canon, const std::string& root) {
  if (canon == root) return true;
  if (canon.compare(0, root.size() + 1, root + "/") != 0) return false;
  return canon.find("/.", root.size()) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const auto nl = in.find('\n');
  if (nl == std::string_view::npos) return 0;
  const std::string command(in.substr(0, nl));
  auto parsed = sh::parse_call_args(command, in.substr(nl + 1));
  const auto* args = std::get_if<sh::Json>(&parsed);
  if (!args) return 0;

  for (const auto& path : sh::app_command_paths(command, *args)) {
    if (sh::check_granted(path, setup.grants)) continue;
    auto canon = sh::canonical_path(path);
    if (!canon || !inside_visibly(*canon, setup.dir)) std::abort();
  }
  if (args->is_object()) {
    for (const char* key : {"path", "fromPath", "toPath"})
      if (auto it = args->find(key); it != args->end() && it->is_string())
        (void)sh::check_path(sh::path_from_argument(it->get<std::string>()), setup.fs_scope, setup.grants);
    (void)sh::check_open_url(*args, setup.opener_scope);
  }
  return 0;
}
