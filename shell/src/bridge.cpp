/*
 * Routes each page call from invoke through argument parsing, the optional test hold and dispatch,
 * which splits application commands from "plugin:" commands. Application commands are accepted
 * only from the local page and have their paths checked against the runtime allow list. They then
 * run under a gate that shares that list. Plugin commands must first pass Authority::admit, whose
 * grants set the scope run_plugin works in. File work is posted to the asio pool, dialogs answer
 * through their back-end, and paths a dialog returns join the allow list for later calls.
 */
#include "bridge.hpp"

#include <algorithm>
#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

namespace snapmender::shell {

std::string not_supported(std::string_view command) {
  return "Command " + std::string(command) + " not supported by this shell";
}

Bridge::Bridge(const Authority& authority, CommandTable commands, DialogBackend& dialogs,
               FsRoots roots, std::size_t threads)
    : authority_(authority),
      commands_(std::move(commands)),
      dialogs_(dialogs),
      roots_(std::move(roots)),
      pool_(std::make_unique<asio::thread_pool>(std::max<std::size_t>(threads, 1))) {}

// join blocks until the pool's threads have finished, so no posted task touches the bridge after
// its members are gone.
Bridge::~Bridge() { pool_->join(); }

void Bridge::post(std::function<void()> fn) { asio::post(*pool_, std::move(fn)); }

void Bridge::set_recording(bool on) {
  std::lock_guard lock(test_mu_);
  recording_ = on;
}

Json Bridge::recorded_calls() const {
  std::lock_guard lock(test_mu_);
  return calls_;
}

void Bridge::hold(const std::string& command) {
  std::lock_guard lock(test_mu_);
  // Holding an already held command adds no second entry, so one release frees it.
  if (std::find(holding_.begin(), holding_.end(), command) == holding_.end())
    holding_.push_back(command);
}

void Bridge::release(const std::string& command) {
  std::vector<std::function<void()>> go;
  {
    std::lock_guard lock(test_mu_);
    holding_.erase(std::remove(holding_.begin(), holding_.end(), command), holding_.end());
    // Held calls are taken out under the lock but posted only after it is dropped. They go to the
    // pool rather than running inline on the caller's thread.
    go = std::move(held_[command]);
    held_.erase(command);
  }
  for (auto& fn : go) post(std::move(fn));
}

void Bridge::release_all() {
  std::vector<std::string> names;
  {
    std::lock_guard lock(test_mu_);
    // Names are gathered first because release itself locks test_mu_ and edits held_. Commands
    // held with no waiting call are simply dropped from holding_ by the clear.
    for (const auto& [name, fns] : held_) names.push_back(name);
    holding_.clear();
  }
  for (const auto& n : names) release(n);
}

namespace {
// Arguments nest a few levels at most; a deeper text is refused before it is parsed, so no
// later step (copy, dump, destruction) recurses without bound.
bool nests_too_deep(std::string_view text) {
  constexpr int kMaxDepth = 64;
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      // A backslash skips the escaped character, so an escaped quote does not end the string
      // early.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // Brackets inside strings are not counted. For example, 65 leading '[' are refused while 64
      // pass.
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}
}  // namespace

std::variant<Json, std::string> parse_call_args(const std::string& command, std::string_view text) {
  if (nests_too_deep(text)) return "invalid args for command " + command + ": nested too deeply";
  // With exceptions turned off, bad text yields a discarded value instead of throwing.
  Json args = Json::parse(text, nullptr, false);
  if (args.is_discarded()) return "invalid args for command " + command + ": not JSON";
  return args;
}

void Bridge::invoke(BridgeCall call, ReplyFn reply) {
  auto parsed = parse_call_args(call.command, call.args_json);
  if (auto* refusal = std::get_if<std::string>(&parsed)) {
    reply(BridgeReply::fail(std::move(*refusal)));
    return;
  }
  Json args = std::move(std::get<Json>(parsed));
  {
    std::lock_guard lock(test_mu_);
    // Recording happens before the hold check, so a held call is listed when it arrives, not when
    // it finally runs.
    if (recording_) calls_.push_back(Json{{"command", call.command}, {"args", args}});
    if (std::find(holding_.begin(), holding_.end(), call.command) != holding_.end()) {
      // The queued closure goes straight to dispatch, so a released call is neither recorded again
      // nor held a second time.
      held_[call.command].push_back(
          [this, call = std::move(call), args = std::move(args), reply = std::move(reply)]() mutable {
            dispatch(std::move(call), std::move(args), std::move(reply));
          });
      return;
    }
  }
  // Dispatch runs after the lock is released, so no command runs while test_mu_ is held.
  dispatch(std::move(call), std::move(args), std::move(reply));
}

void Bridge::dispatch(BridgeCall call, Json args, ReplyFn reply) {
  const std::string prefix = "plugin:";
  // rfind at position 0 tests only whether the command starts with the prefix.
  if (call.command.rfind(prefix, 0) != 0) {
    // The application's own commands bypass the list when they come from our own page.
    if (call.origin.context != CallContext::Local) {
      reply(BridgeReply::fail(acl_refusal(call.command)));
      return;
    }
    // The page reaches only files the user chose (a command line's --invoke never comes here).
    for (const auto& path : app_command_paths(call.command, args))
      if (auto refusal = check_granted(path, *runtime_)) {
        reply(BridgeReply::fail(*refusal));
        return;
      }
    // A successful body is already JSON text and is passed through as it is, not serialized again.
    auto done = [reply](CommandOutcome out) {
      reply(out.ok ? BridgeReply{BridgeReply::JsonValue, std::move(out.body), {}, {}}
                   : BridgeReply::fail(std::move(out.body)));
    };
    // The check above saw names; the gate sees what the command really opens, so a link swapped
    // in meanwhile leads nowhere new.
    PathGate gate = [allowed = runtime_](const std::string& real, std::string_view shown) -> std::optional<std::string> {
      if (allowed->grants(real)) return std::nullopt;
      return forbidden_path(shown);
    };
    // A missing handler and a name outside the table both end in the same "not found" reply.
    if (!commands_.handle || !commands_.handle(call.command, std::move(args), done, std::move(gate)))
      reply(BridgeReply::fail("Command " + call.command + " not found"));
    return;
  }
  auto admitted = authority_.admit(call.command, call.window_label, call.webview_label, call.origin);
  if (auto* refusal = std::get_if<std::string>(&admitted)) {
    reply(BridgeReply::fail(*refusal));
    return;
  }
  // For example, "plugin:fs|read_file" gives plugin "fs" and cmd "read_file". With no '|', the
  // whole rest becomes the plugin and cmd is empty, which ends in not_supported.
  std::string rest = call.command.substr(prefix.size());
  auto bar = rest.find('|');
  std::string plugin = rest.substr(0, bar);
  std::string cmd = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
  run_plugin(plugin, cmd, call, std::move(args),
             std::move(std::get<std::vector<Grant>>(admitted)), std::move(reply));
}

void Bridge::run_plugin(const std::string& plugin, const std::string& cmd, const BridgeCall& call,
                        Json args, std::vector<Grant> grants, ReplyFn reply) {
  if (!args.is_object()) {
    reply(BridgeReply::fail("invalid args for command " + cmd + ": expected an object"));
    return;
  }
  if (plugin == "fs") {
    // The three served commands take "path"; the others are only checked (copy_file names two).
    std::vector<std::string> paths;
    // Keys are read in this order, so whenever "path" is present it is paths[0]. The served
    // commands below rely on that.
    for (const char* key : {"path", "fromPath", "toPath"}) {
      if (!args.contains(key)) continue;
      if (!args[key].is_string()) {
        reply(BridgeReply::fail("invalid args for command " + cmd + ": " + key + " must be a text"));
        return;
      }
      paths.push_back(path_from_argument(args[key].get<std::string>()));
    }
    bool served = cmd == "read_file" || cmd == "exists" || cmd == "read_dir";
    // A call with only fromPath or toPath still fills paths, hence the separate check for "path"
    // itself.
    if (served && (paths.empty() || !args.contains("path"))) {
      reply(BridgeReply::fail("invalid args for command " + cmd + ": path must be a text"));
      return;
    }
    // The scope is built here on the calling thread from the admitted grants. It is then moved
    // into the task together with a copy of the paths.
    PathScope scope(authority_.scope_of("fs", grants), roots_);
    post([this, cmd, command = call.command, paths, scope = std::move(scope), reply = std::move(reply)] {
      FsResult r = not_supported(command);
      if (cmd == "read_file") {
        r = fs_read_file(paths[0], scope, *runtime_);
      } else if (cmd == "exists") {
        r = fs_exists(paths[0], scope, *runtime_);
      } else if (cmd == "read_dir") {
        r = fs_read_dir(paths[0], scope, *runtime_);
      } else {
        for (const auto& p : paths)
          if (auto refusal = check_path(p, scope, *runtime_)) {
            r = *refusal;
            break;
          }
      }
      if (auto* b = std::get_if<Bytes>(&r))
        reply(BridgeReply::raw(std::move(*b)));
      else if (auto* j = std::get_if<Json>(&r))
        reply(BridgeReply::json(*j));
      else
        reply(BridgeReply::fail(std::get<std::string>(r)));
    });
    return;
  }
  if (plugin == "opener" && cmd == "open_url") {
    // Opening a URL is never carried out; the scope check only decides which refusal text the page
    // receives.
    if (auto refusal = check_open_url(args, authority_.scope_of("opener", grants)))
      reply(BridgeReply::fail(*refusal));
    else
      reply(BridgeReply::fail(not_supported(call.command)));
    return;
  }
  if (plugin == "dialog" && (cmd == "open" || cmd == "save" || cmd == "message")) {
    DialogKind kind = cmd == "open" ? DialogKind::Open : cmd == "save" ? DialogKind::Save
                                                                       : DialogKind::Message;
    dialogs_.show(kind, args, [this, kind, reply = std::move(reply)](DialogAnswer a) {
      if (!a.ok) {
        reply(BridgeReply::fail(a.error));
        return;
      }
      if (kind != DialogKind::Message) {
        // Every returned path stays readable for the rest of the run.
        if (a.value.is_string()) runtime_->add(a.value.get<std::string>());
        if (a.value.is_array())
          for (const auto& p : a.value)
            if (p.is_string()) runtime_->add(p.get<std::string>());
      }
      reply(BridgeReply::json(a.value));
    });
    return;
  }
  reply(BridgeReply::fail(not_supported(call.command)));
}

}  // namespace snapmender::shell
