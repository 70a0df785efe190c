/*
 * Serves a private control socket for tests: it opens a Unix stream socket in a fresh temporary
 * folder and runs a background thread that accepts one client at a time, and it drops any peer
 * whose user id differs from this process's. Each newline-ended line is parsed as JSON and passed
 * to handle. handle routes by "op" to the scripted dialogs, to the bridge's recorded calls and
 * hold/release, or to the eval callback, and each reply goes back as one line. The thread exists
 * only after start succeeds. The destructor sets stop_, joins the thread, then closes and removes
 * the socket and its folder.
 */
#include "control.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <future>

namespace snapmender::shell {

namespace {
// A client whose unprocessed bytes exceed 1 MiB (1,048,576) is disconnected, and the check runs
// before the lines of the latest chunk are handled.
constexpr std::size_t kMaxRequestBytes = 1u << 20;

bool write_all(int fd, const std::string& s) {
  std::size_t off = 0;
  while (off < s.size()) {
    // MSG_NOSIGNAL makes a vanished peer give an error return instead of a SIGPIPE that would end
    // the process; partial sends advance off and loop.
    auto n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // A zero return counts as failure, so the loop cannot spin without progress.
    if (n <= 0) return false;
    off += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

ControlChannel::ControlChannel(Bridge& bridge, ScriptedDialogs& dialogs, EvalFn eval)
    : bridge_(bridge), dialogs_(dialogs), eval_(std::move(eval)) {}

ControlChannel::~ControlChannel() {
  // serve and the eval wait in handle both poll stop_ every 100 ms, so the flag must be set before
  // join or join would not return.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_fd_ >= 0) ::close(listen_fd_);
  // The socket file is unlinked before rmdir, which removes only an empty folder.
  if (!socket_path_.empty()) ::unlink(socket_path_.c_str());
  if (!dir_.empty()) ::rmdir(dir_.c_str());
}

bool ControlChannel::start(std::string& error) {
  const char* base = std::getenv("XDG_RUNTIME_DIR");
  // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed.
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/snapmender-control-XXXXXX";
  if (!::mkdtemp(tmpl.data())) {
    error = std::string("cannot create the control folder: ") + std::strerror(errno);
    return false;
  }
  dir_ = tmpl;  // mkdtemp makes it 0700
  socket_path_ = dir_ + "/control.sock";
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // sun_path must also hold the terminating NUL, hence >= rather than >.
  if (socket_path_.size() >= sizeof addr.sun_path) {
    error = "control socket path too long";
    return false;
  }
  std::memcpy(addr.sun_path, socket_path_.c_str(), socket_path_.size() + 1);
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // On failure dir_, socket_path_ and listen_fd_ stay recorded, so the destructor still closes and
  // removes what was made.
  if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 8) != 0) {
    error = std::string("cannot open the control socket: ") + std::strerror(errno);
    return false;
  }
  // The thread captures this, which is why copying is deleted.
  thread_ = std::thread([this] { serve(); });
  return true;
}

void ControlChannel::serve() {
  while (!stop_) {
    pollfd p{listen_fd_, POLLIN, 0};
    // The 100 ms timeout lets the loop re-check stop_; timeouts and poll errors just go round
    // again.
    if (::poll(&p, 1, 100) <= 0) continue;
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ucred cred{};
    socklen_t len = sizeof cred;
    // SO_PEERCRED gives the connecting process's credentials; only the same user id is served.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::getuid()) {
      ::close(fd);
      continue;
    }
    std::string buf;
    char chunk[4096];
    bool open = true;
    // Only this connection is served until it ends; later clients wait in the listen backlog of 8.
    while (open && !stop_) {
      pollfd q{fd, POLLIN, 0};
      if (::poll(&q, 1, 100) <= 0) continue;
      auto n = ::recv(fd, chunk, sizeof chunk, 0);
      // Zero means the peer closed, and a negative return is an error; both end the connection.
      if (n <= 0) break;
      buf.append(chunk, static_cast<std::size_t>(n));
      if (buf.size() > kMaxRequestBytes) break;
      // One chunk may hold several requests; a trailing partial line stays in buf for the next
      // recv.
      for (auto nl = buf.find('\n'); nl != std::string::npos; nl = buf.find('\n')) {
        std::string line = buf.substr(0, nl);
        buf.erase(0, nl + 1);
        // With exceptions off, bad input yields a discarded value instead of a throw.
        Json req = Json::parse(line, nullptr, false);
        Json reply = req.is_discarded() ? Json{{"error", "not JSON"}} : handle(req);
        if (!write_all(fd, reply.dump() + "\n")) {
          open = false;
          break;
        }
      }
    }
    ::close(fd);
  }
}

Json ControlChannel::handle(const Json& req) {
  std::string op = req.value("op", "");
  if (op == "dialog") {
    // A string "error" makes a failed answer; otherwise "answer" is delivered, defaulting to null,
    // which means cancelled.
    if (req.contains("error") && req["error"].is_string())
      dialogs_.push(DialogAnswer{false, nullptr, req["error"].get<std::string>()});
    else
      dialogs_.push(DialogAnswer{true, req.value("answer", Json()), {}});
    return Json{{"ok", true}};
  }
  if (op == "pending_dialogs") return Json{{"ok", dialogs_.pending()}};
  if (op == "calls") return Json{{"ok", bridge_.recorded_calls()}};
  if (op == "hold" || op == "release") {
    std::string cmd = req.value("command", "");
    if (op == "hold")
      bridge_.hold(cmd);
    else
      bridge_.release(cmd);
    return Json{{"ok", true}};
  }
  if (op == "eval") {
    if (!eval_) return Json{{"error", "eval needs the window"}};
    // The promise is shared with the callback, so a reply arriving after a timeout still finds it
    // alive.
    auto p = std::make_shared<std::promise<Json>>();
    auto f = p->get_future();
    eval_(req.value("script", ""), [p](Json r) { p->set_value(std::move(r)); });
    // Closing the program does not wait out an evaluation the page will never answer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waiting in 100 ms steps lets shutdown and the 30-second deadline interrupt a script whose
    // reply never comes.
    while (f.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
      if (stop_) return Json{{"error", kWindowClosingText}};
      if (std::chrono::steady_clock::now() > deadline) return Json{{"error", "eval timed out"}};
    }
    return f.get();
  }
  return Json{{"error", "unknown op: " + op}};
}

}  // namespace snapmender::shell
