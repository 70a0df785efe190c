// The test-only control channel: a Unix socket in a fresh 0700 folder that the page cannot reach.
// One JSON request per line, one JSON reply per line ({"ok": …} or {"error": "…"}).
//   {"op":"dialog","answer":<null|path|[paths]>}  or  {"op":"dialog","error":"text"}
//   {"op":"pending_dialogs"}   {"op":"calls"}   {"op":"hold","command":c}   {"op":"release","command":c}
//   {"op":"eval","script":js}  (window only: the script's JSON result)
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "bridge.hpp"
#include "dialog.hpp"

namespace snapmender::shell {

// The answer to an evaluation cut short because the window closed.
inline constexpr const char* kWindowClosingText = "the window is closing";

// Evaluates a script in the page and calls back once with {"ok": value} or {"error": text}.
using EvalFn = std::function<void(std::string script, std::function<void(Json)> done)>;

class ControlChannel {
 public:
  ControlChannel(Bridge& bridge, ScriptedDialogs& dialogs, EvalFn eval);
  ~ControlChannel();  // stops serving and removes the socket and its folder
  ControlChannel(const ControlChannel&) = delete;
  ControlChannel& operator=(const ControlChannel&) = delete;

  // Creates the folder and socket and starts serving. False with a message on failure.
  bool start(std::string& error);
  const std::string& socket_path() const { return socket_path_; }

  Json handle(const Json& request);

 private:
  void serve();

  Bridge& bridge_;
  ScriptedDialogs& dialogs_;
  EvalFn eval_;
  std::string dir_, socket_path_;
  int listen_fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace snapmender::shell
