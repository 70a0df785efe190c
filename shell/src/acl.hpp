// The access list of window "main": which plug-in commands the page may call, and their scopes.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace snapmender::shell {

using Json = nlohmann::ordered_json;

// A glob over a label: '*' any run, '?' one character, "[…]" a class. Compiled once.
class GlobPattern {
 public:
  // Fails (nothing) on an unterminated class.
  static std::optional<GlobPattern> compile(std::string_view text);
  bool matches(std::string_view s) const;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

enum class CallContext { Local, Remote };

struct CallOrigin {
  CallContext context = CallContext::Local;
  std::string url;  // the calling page's address when remote
};

struct Grant {
  std::vector<GlobPattern> windows;
  std::vector<GlobPattern> webviews;
  CallContext context = CallContext::Local;
  std::string remote_url;  // pattern, remote grants only
  std::optional<std::uint64_t> scope;
};

struct ScopeRecord {
  std::vector<Json> allow, deny;
};

struct AccessList {
  std::map<std::string, std::vector<Grant>> allowed;
  std::map<std::string, std::vector<Grant>> denied;
  std::map<std::uint64_t, ScopeRecord> command_scopes;
  std::map<std::string, ScopeRecord> global_scopes;
  bool app_acl = false;
};

// One permission manifest: its name and the permissions of its default set.
struct Manifest {
  std::string name;
  std::vector<std::string> default_set;
};

AccessList build_access_list();
std::map<std::string, Manifest> build_manifests();

std::string acl_refusal(std::string_view command);  // "Command {} not allowed by ACL"

class Authority {
 public:
  Authority() = default;
  Authority(std::map<std::string, Manifest> manifests, AccessList list)
      : manifests_(std::move(manifests)), list_(std::move(list)) {}
  Authority(Authority&& o) noexcept : manifests_(std::move(o.manifests_)), list_(std::move(o.list_)) {}
  Authority& operator=(Authority&& o) noexcept {
    manifests_ = std::move(o.manifests_);
    list_ = std::move(o.list_);
    return *this;
  }

  // The matching grants of a "plugin:…" command, or the refusal text.
  std::variant<std::vector<Grant>, std::string> admit(std::string_view command,
                                                      std::string_view window,
                                                      std::string_view webview,
                                                      const CallOrigin& origin) const;
  // Allow and deny values of the admitted grants' command scopes plus the plug-in's global scope.
  ScopeRecord scope_of(std::string_view plugin, const std::vector<Grant>& grants) const;

  const AccessList& list() const { return list_; }
  std::size_t manifest_count() const { return manifests_.size(); }

 private:
  mutable std::mutex mu_;
  std::map<std::string, Manifest> manifests_;
  AccessList list_;
};

Authority build_authority();

}  // namespace snapmender::shell
