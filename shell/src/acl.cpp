/*
 * Builds a fixed access list and plugin manifests for a shell and answers, under one mutex, which
 * grants admit a command and what path or URL scope they carry. build_access_list gives each
 * "plugin:<group>|<command>" key one unscoped grant for the "main" window in local context, and
 * kExtra replaces that with one grant per listed scope. admit filters a key's grants by call
 * context and by window or webview label, matching globs with '*', '?' and bracket classes;
 * scope_of merges the command scopes those grants name with the plugin's global scope.
 */
#include "acl.hpp"

#include <cstdlib>
#include <initializer_list>

namespace snapmender::shell {

// Only checks that every '[' has a ']' at least two characters on, so a class holds one character
// or more: "[]]" compiles and "[]" does not. glob_match finds each ']' the same way and relies on
// it being there.
std::optional<GlobPattern> GlobPattern::compile(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') {
      auto close = text.find(']', i + 2);
      if (close == std::string_view::npos) return std::nullopt;
      i = close;
    }
  }
  GlobPattern g;
  g.text_ = std::string(text);
  return g;
}

namespace {

// On a mismatch after a '*', the pattern restarts just past that star and the star takes one more
// character. For "a*c" against "abbc": 'a' matches, the star is noted at index 1, 'c' fails on
// both 'b's while the star grows, then matches the last character.
bool glob_match(std::string_view p, std::string_view s) {
  // Iterative with one backtrack point for '*': linear enough for labels.
  std::size_t pi = 0, si = 0, star_p = std::string_view::npos, star_s = 0;
  while (si < s.size()) {
    if (pi < p.size() && p[pi] == '*') {
      star_p = pi++;
      star_s = si;
      continue;
    }
    bool one = false;
    std::size_t next = pi + 1;
    if (pi < p.size() && p[pi] == '?') {
      one = true;
    } else if (pi < p.size() && p[pi] == '[') {
      auto close = p.find(']', pi + 2);
      std::string_view cls = p.substr(pi + 1, close - pi - 1);
      bool neg = !cls.empty() && cls[0] == '!';
      if (neg) cls.remove_prefix(1);
      bool in = false;
      for (std::size_t k = 0; k < cls.size(); ++k) {
        // A range needs a character after '-', so in "a-" both characters are compared literally.
        if (k + 2 < cls.size() && cls[k + 1] == '-') {
          if (s[si] >= cls[k] && s[si] <= cls[k + 2]) in = true;
          k += 2;
        } else if (cls[k] == s[si]) {
          in = true;
        }
      }
      // Negation flips the class result: "[!0-9]" matches anything but a digit.
      one = in != neg;
      next = close + 1;
    } else if (pi < p.size()) {
      one = p[pi] == s[si];
    }
    if (one) {
      pi = next;
      ++si;
    } else if (star_p != std::string_view::npos) {
      pi = star_p + 1;
      si = ++star_s;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

GlobPattern must_compile(std::string_view text) {
  auto g = GlobPattern::compile(text);
  if (!g) std::abort();  // the only pattern is a plain label
  return *g;
}

struct GroupCommands {
  const char* plugin;
  std::initializer_list<const char*> commands;
};

// The resolved grants: every key once without a scope, except the keys listed in kExtra.
const GroupCommands kGroups[] = {
    {"app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
             "shell_version", "supports_multiple_windows", "version"}},
    {"dialog", {"message", "open", "save"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"fs", {"copy_file", "exists", "mkdir", "read_dir", "read_file", "read_text_file",
            "read_text_file_lines", "read_text_file_lines_next"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items",
              "new", "popup", "prepend", "remove", "remove_at", "set_accelerator",
              "set_as_app_menu", "set_as_help_menu_for_nsapp", "set_as_window_menu",
              "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
              "set_text", "text"}},
    {"opener", {"open_url", "reveal_item_in_dir"}},
    {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
              "resolve_directory"}},
    {"resources", {"close"}},
    {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
              "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
              "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position",
                 "webview_size"}},
    {"window", {"activity_name", "available_monitors", "current_monitor", "cursor_position",
                "get_all_windows", "inner_position", "inner_size", "internal_toggle_maximize",
                "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
                "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable",
                "is_minimized", "is_resizable", "is_visible", "monitor_from_point",
                "outer_position", "outer_size", "primary_monitor", "scale_factor",
                "scene_identifier", "theme", "title"}},
};

// Each listed value becomes one grant: std::nullopt an unscoped grant, a number a key into
// command_scopes.
struct ExtraGrant {
  const char* key;
  std::initializer_list<std::optional<std::uint64_t>> grants;  // replaces the single plain grant
};

// fs open, write and write_file are in no group, so these entries add them with scope 2 alone; the
// others replace a group grant, read_file getting an unscoped grant and one with scope 1.
const ExtraGrant kExtra[] = {
    {"plugin:dialog|open", {std::nullopt, std::nullopt}},
    {"plugin:dialog|save", {std::nullopt, std::nullopt}},
    {"plugin:fs|exists", {std::nullopt, std::nullopt}},
    {"plugin:fs|mkdir", {std::nullopt, std::nullopt}},
    {"plugin:fs|read_dir", {std::nullopt, std::nullopt}},
    {"plugin:fs|read_file", {std::nullopt, 1}},
    {"plugin:fs|open", {2}},
    {"plugin:fs|write", {2}},
    {"plugin:fs|write_file", {2}},
};

ScopeRecord three_folders() {
  ScopeRecord r;
  for (const char* p : {"$HOME/**", "/tmp/**", "$DOWNLOAD/**"}) r.allow.push_back(Json{{"path", p}});
  return r;
}

}  // namespace

bool GlobPattern::matches(std::string_view s) const { return glob_match(text_, s); }

std::string acl_refusal(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

AccessList build_access_list() {
  AccessList list;
  std::map<std::string, std::vector<std::optional<std::uint64_t>>> scopes_by_key;
  for (const auto& g : kGroups)
    for (const char* c : g.commands)
      scopes_by_key[std::string("plugin:") + g.plugin + "|" + c] = {std::nullopt};
  // Assignment, not insert, so a kExtra key overwrites the single unscoped grant its group gave
  // it.
  for (const auto& e : kExtra) scopes_by_key[e.key] = std::vector(e.grants.begin(), e.grants.end());
  // std::map iterates in ascending key order, the order the list is built in.
  for (const auto& [key, scopes] : scopes_by_key) {
    std::vector<Grant> grants;
    for (auto s : scopes) {
      Grant g;
      // Every grant binds the label "main" and the local context, so admit refuses calls from
      // other windows and from remote origins.
      g.windows.push_back(must_compile("main"));
      g.context = CallContext::Local;
      g.scope = s;
      grants.push_back(std::move(g));
    }
    list.allowed.emplace(key, std::move(grants));
  }
  list.command_scopes.emplace(1, three_folders());
  list.command_scopes.emplace(2, three_folders());
  // fs gets an empty global record, so scope_of adds nothing for it; opener allows the listed URL
  // schemes.
  list.global_scopes.emplace("fs", ScopeRecord{});
  ScopeRecord opener;
  for (const char* u : {"mailto:*", "tel:*", "http://*", "https://*"})
    opener.allow.push_back(Json{{"url", u}});
  list.global_scopes.emplace("opener", std::move(opener));
  list.app_acl = false;
  return list;
}

std::map<std::string, Manifest> build_manifests() {
  std::map<std::string, Manifest> m;
  m["core"] = {"core",
               {"core:path:default", "core:event:default", "core:window:default",
                "core:webview:default", "core:app:default", "core:image:default",
                "core:resources:default", "core:menu:default", "core:tray:default"}};
  for (const char* g : {"app", "event", "image", "menu", "path", "resources", "tray", "webview", "window"})
    m[std::string("core:") + g] = {std::string("core:") + g, {"default"}};
  m["dialog"] = {"dialog", {"allow-message", "allow-save", "allow-open"}};
  m["fs"] = {"fs", {"create-app-specific-dirs", "read-app-specific-dirs-recursive", "deny-default"}};
  m["opener"] = {"opener", {"allow-open-url", "allow-reveal-item-in-dir", "allow-default-urls"}};
  return m;
}

Authority build_authority() { return Authority(build_manifests(), build_access_list()); }

// Example: "plugin:fs|read_file" from window "main" in local context matches both its grants and
// returns them; "plugin:fs|remove" has no key and is refused. Denied, unknown and unmatched
// commands all get the same message, and the returned grants are copies usable after the lock is
// released.
std::variant<std::vector<Grant>, std::string> Authority::admit(std::string_view command,
                                                               std::string_view window,
                                                               std::string_view webview,
                                                               const CallOrigin& origin) const {
  std::lock_guard lock(mu_);
  std::string key(command);
  if (list_.denied.count(key)) return acl_refusal(command);
  auto it = list_.allowed.find(key);
  if (it == list_.allowed.end()) return acl_refusal(command);
  std::vector<Grant> matched;
  for (const auto& g : it->second) {
    bool ctx = g.context == origin.context &&
               (g.context == CallContext::Local ||
                GlobPattern::compile(g.remote_url).value_or(GlobPattern{}).matches(origin.url));
    if (!ctx) continue;
    bool label = false;
    for (const auto& w : g.webviews) label = label || w.matches(webview);
    for (const auto& w : g.windows) label = label || w.matches(window);
    if (label) matched.push_back(g);
  }
  if (matched.empty()) return acl_refusal(command);
  return matched;
}

// Example: the two read_file grants with plugin "fs" give the three folder globs of scope 1,
// nothing from the unscoped grant and nothing from fs's empty global record. Grants sharing a
// scope number add its lists once per grant.
ScopeRecord Authority::scope_of(std::string_view plugin, const std::vector<Grant>& grants) const {
  std::lock_guard lock(mu_);
  ScopeRecord out;
  for (const auto& g : grants) {
    if (!g.scope) continue;
    auto it = list_.command_scopes.find(*g.scope);
    if (it == list_.command_scopes.end()) continue;
    out.allow.insert(out.allow.end(), it->second.allow.begin(), it->second.allow.end());
    out.deny.insert(out.deny.end(), it->second.deny.begin(), it->second.deny.end());
  }
  if (auto it = list_.global_scopes.find(std::string(plugin)); it != list_.global_scopes.end()) {
    out.allow.insert(out.allow.end(), it->second.allow.begin(), it->second.allow.end());
    out.deny.insert(out.deny.end(), it->second.deny.begin(), it->second.deny.end());
  }
  return out;
}

}  // namespace snapmender::shell
