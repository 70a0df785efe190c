// The transport-neutral command bridge: one call in (name, JSON arguments, caller), one reply out
// (JSON, bytes or an error text). Commands run on the worker pool; dialogs complete through their
// back-end and hold no worker while they wait.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "acl.hpp"
#include "assets.hpp"
#include "dialog.hpp"
#include "fs_scope.hpp"

namespace asio {
class thread_pool;
}

namespace snapmender::shell {

struct BridgeCall {
  std::string command;
  std::string args_json;  // the page's JSON.stringify(args ?? {})
  std::string window_label = "main";
  std::string webview_label = "main";
  CallOrigin origin;
};

struct BridgeReply {
  enum Kind { JsonValue, RawBytes, Error } kind = JsonValue;
  std::string json_text;  // JsonValue
  Bytes bytes;            // RawBytes
  std::string error;      // Error
  static BridgeReply json(const Json& v) { return {JsonValue, v.dump(), {}, {}}; }
  static BridgeReply raw(Bytes b) { return {RawBytes, {}, std::move(b), {}}; }
  static BridgeReply fail(std::string e) { return {Error, {}, {}, std::move(e)}; }
};

using ReplyFn = std::function<void(BridgeReply)>;

// The application's own commands as the shell sees them.
struct CommandOutcome {
  bool ok = true;
  std::string body;  // ok: the result as JSON text; otherwise the error text
};
// Asked, for a call from the page, with the real path of every file the command opens (for a
// write: the real folder plus the name) and the path as given: a refusal text, or nothing.
using PathGate =
    std::function<std::optional<std::string>(const std::string& real_path, std::string_view shown)>;
struct CommandTable {
  // False for a name outside the table (`done` is then never called); otherwise the command runs
  // on the application's own workers, held to the gate, and `done` is called once.
  std::function<bool(const std::string&, Json, std::function<void(CommandOutcome)>, PathGate)> handle;
};

std::string not_supported(std::string_view command);  // "Command {} not supported by this shell"

// A call's JSON arguments, or the refusal text for a text that is not JSON or nests too deeply.
std::variant<Json, std::string> parse_call_args(const std::string& command, std::string_view text);

class Bridge {
 public:
  Bridge(const Authority& authority, CommandTable commands, DialogBackend& dialogs,
         FsRoots roots, std::size_t threads);
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Never blocks on the command; `reply` is called exactly once, from a pool worker or from the
  // dialog back-end's thread.
  void invoke(BridgeCall call, ReplyFn reply);

  RuntimeAllowList& allow_list() { return *runtime_; }

  // Test support: list the calls made, in order, and hold calls to a command until released.
  void set_recording(bool on);
  Json recorded_calls() const;
  void hold(const std::string& command);
  void release(const std::string& command);
  void release_all();

 private:
  void dispatch(BridgeCall call, Json args, ReplyFn reply);
  void run_plugin(const std::string& plugin, const std::string& cmd, const BridgeCall& call,
                  Json args, std::vector<Grant> grants, ReplyFn reply);
  void post(std::function<void()> fn);

  const Authority& authority_;
  CommandTable commands_;
  DialogBackend& dialogs_;
  FsRoots roots_;
  // Shared with the gates of running commands, which may outlive the bridge.
  std::shared_ptr<RuntimeAllowList> runtime_ = std::make_shared<RuntimeAllowList>();
  std::unique_ptr<asio::thread_pool> pool_;

  mutable std::mutex test_mu_;
  bool recording_ = false;
  Json calls_ = Json::array();
  std::map<std::string, std::vector<std::function<void()>>> held_;
  std::vector<std::string> holding_;
};

}  // namespace snapmender::shell
