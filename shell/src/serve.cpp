#include "serve.hpp"

#include <httplib.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <memory>
#include <iostream>
#include <random>
#include <thread>

#include "control.hpp"
#include "metaweft/allowed_cpus.hpp"
#include "loopback_server.hpp"
#include "shim.hpp"

namespace snapmender::shell {

namespace {

// The cap on an invoke body: it is the server's payload limit and also the bound checked against
// Content-Length.
constexpr std::size_t kMaxBodyBytes = 1u << 20;
constexpr const char* kInvokePath = "/__snapmender/invoke";
constexpr const char* kLaunchPrefix = "/__snapmender/launch/";
constexpr const char* kCookieName = "snapmender_session";

// Global because a plain signal handler has no context; the handler and run_serve write to it, and
// the waiter thread reads it.
int stop_pipe[2] = {-1, -1};

// Each of the 32 draws adds its low two nibbles, so a token is 64 hex characters holding 256 bits.
std::string random_token() {
  std::random_device rd;  // the kernel's random source
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; ++i) {
    auto v = rd();
    s += hex[v & 15];
    s += hex[(v >> 4) & 15];
  }
  return s;
}

// For equal lengths, every byte pair is XORed into d, so the loop length does not depend on where
// the strings differ; "ab" against "ac" leaves d = 1.
bool constant_time_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
  return d == 0;
}

// The reply is written from the one copy the read made, a slice at a time: a whole file is
// never copied again into a body text.
void stream_bytes(httplib::Response& res, Bytes bytes) {
  // Shared so that the provider lambda, which httplib calls after this function returns, keeps the
  // bytes alive.
  auto body = std::make_shared<const Bytes>(std::move(bytes));
  res.set_content_provider(body->size(), "application/octet-stream",
                           [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             constexpr std::size_t kSlice = 1u << 20;
                             if (offset >= body->size()) return false;
                             // Each call writes at most 1 MiB, whatever length is asked for, and
                             // returns false once offset passes the end.
                             const std::size_t n = std::min({length, kSlice, body->size() - offset});
                             return sink.write(reinterpret_cast<const char*>(body->data()) + offset, n);
                           });
}

// Splits the header on ';' and trims leading spaces; a match needs the name kCookieName and a
// value equal to token. A missing header is empty, so the result is false.
bool has_session_cookie(const httplib::Request& req, const std::string& token) {
  auto header = req.get_header_value("Cookie");
  std::string_view rest = header;
  while (!rest.empty()) {
    auto semi = rest.find(';');
    std::string_view part = rest.substr(0, semi);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    auto eq = part.find('=');
    // Only the first '=' splits, so a value that holds '=' is compared whole.
    if (eq != std::string_view::npos && part.substr(0, eq) == kCookieName &&
        constant_time_equal(part.substr(eq + 1), token))
      return true;
    if (semi == std::string_view::npos) break;
    rest.remove_prefix(semi + 1);
  }
  return false;
}

std::string percent_decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // "a%2Fb" becomes "a/b", while "50%" and "%zz" are copied unchanged; '+' stays '+'.
    if (s[i] == '%' && i + 2 < s.size()) {
      auto hexv = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
      };
      int hi = hexv(s[i + 1]), lo = hexv(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Every refusal also closes the connection and forbids caching.
void forbid(httplib::Response& res) {
  res.status = 403;
  res.set_header("Connection", "close");
  res.set_header("Cache-Control", "no-store");
  res.set_content("Forbidden", "text/plain");
}

// What a person who opened the bare address, or the launch link a second time, sees: the way in.
constexpr const char* kOpenTheLinkPage =
    "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Snapmender</title></head>\n"
    "<body><h1>Snapmender</h1>\n<p>Open the one-time link printed in the terminal where Snapmender was "
    "started. Each link opens the page once; to open it again, start Snapmender again.</p></body></html>\n";

// The same 403, with the HTML way-in page in place of the plain body.
void forbid_with_page(httplib::Response& res) {
  forbid(res);
  res.set_content(kOpenTheLinkPage, "text/html; charset=utf-8");
}

}  // namespace

// Returns 1 if set-up fails and 0 after a stop; ctx is read by the handlers for as long as the
// server runs.
int run_serve(AppContext& ctx, CommandTable commands, const ServeSettings& settings) {
  if (!ctx.assets || !ctx.assets->get("/index.html")) {
    std::cerr << "snapmender: this build embeds no page (ui/ was not built)\n";
    return 1;
  }
  // A stop signal may land on any thread (the core's workers exist already): its handler only
  // wakes the waiter through a pipe.
  if (::pipe2(stop_pipe, O_CLOEXEC) != 0) {
    std::cerr << "snapmender: cannot create a pipe\n";
    return 1;
  }
  // No SA_RESTART, so an interrupted blocking call returns EINTR; the waiter's read loop retries
  // on it.
  struct sigaction sa {};
  sa.sa_handler = [](int) {
    char b = 1;
    [[maybe_unused]] auto n = ::write(stop_pipe[1], &b, 1);
  };
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  ScriptedDialogs scripted;
  NoDialogs none;
  // With test_control, dialogs come from a script the control channel feeds; otherwise none can be
  // shown.
  DialogBackend& dialogs = settings.test_control ? static_cast<DialogBackend&>(scripted) : none;
  Bridge bridge(ctx.authority, std::move(commands), dialogs, default_roots(),
                std::max<std::size_t>(4, metaweft::allowed_cpus()));
  std::unique_ptr<ControlChannel> control;
  if (settings.test_control) {
    bridge.set_recording(true);
    control = std::make_unique<ControlChannel>(bridge, scripted, nullptr);
    std::string err;
    if (!control->start(err)) {
      std::cerr << "snapmender: " << err << "\n";
      return 1;
    }
  }

  // Slow or oversized request heads wait and end in the server's gate, never in a worker.
  LoopbackServer svr;
  // With this limit httplib rejects a larger body, in agreement with the Content-Length check
  // below.
  svr.set_payload_max_length(kMaxBodyBytes);
  int port = svr.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::cerr << "snapmender: cannot listen on 127.0.0.1\n";
    return 1;
  }
  // The exact Host each request must carry; "localhost:PORT", for example, is refused.
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const std::string origin = "http://" + host;
  const std::string launch_code = random_token();
  const std::string session = random_token();
  // Set by the first valid launch, so the code works once, even when workers race.
  std::atomic<bool> launched{false};
  const std::string entry_document = [&] {
    auto doc = ctx.assets->get("/index.html");
    return insert_shim(std::string(doc->begin(), doc->end()), serve_shim());
  }();

  // Every check runs here, before httplib reads a request body.
  svr.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
    // Refusing Transfer-Encoding leaves Content-Length as the only way to send a body, and that
    // length is bounded below.
    if (req.get_header_value("Host") != host || req.has_header("Transfer-Encoding")) {
      forbid(res);
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.path.rfind(kLaunchPrefix, 0) == 0) {
      std::string code = req.path.substr(std::strlen(kLaunchPrefix));
      // Short-circuit order: exchange runs only after method and code match, so a wrong guess does
      // not use up the link.
      if (req.method != "GET" || !constant_time_equal(code, launch_code) || launched.exchange(true)) {
        forbid_with_page(res);
        return httplib::Server::HandlerResponse::Handled;
      }
      // 303 sends the browser to / by GET, now carrying the HttpOnly, SameSite=Strict cookie.
      res.status = 303;
      res.set_header("Location", "/");
      res.set_header("Cache-Control", "no-store");
      res.set_header("Set-Cookie", std::string(kCookieName) + "=" + session +
                                       "; HttpOnly; SameSite=Strict; Path=/");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (!has_session_cookie(req, session)) {
      if (req.method == "GET" || req.method == "HEAD") forbid_with_page(res);
      else forbid(res);
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.path == kInvokePath) {
      std::size_t length = 0;
      auto cl = req.get_header_value("Content-Length");
      // Nine digits at most keeps stoul from overflowing; "1048576" passes, while "1048577" and
      // "+5" fail.
      bool length_ok = !cl.empty() && cl.size() <= 9 &&
                       cl.find_first_not_of("0123456789") == std::string::npos &&
                       (length = std::stoul(cl)) <= kMaxBodyBytes;
      auto type = req.get_header_value("Content-Type");
      // Accepts the bare type or the type with parameters, such as "application/json;
      // charset=utf-8".
      bool json = type == "application/json" || type.rfind("application/json;", 0) == 0;
      if (req.method != "POST" || req.get_header_value("X-Snapmender-Invoke") != "1" ||
          req.get_header_value("Origin") != origin || !json || !length_ok ||
          !req.has_header("X-Snapmender-Command")) {
        forbid(res);
        return httplib::Server::HandlerResponse::Handled;
      }
      (void)length;
      // Unhandled hands the request on to the routes, and httplib then reads the body.
      return httplib::Server::HandlerResponse::Unhandled;
    }
    if (req.method != "GET" && req.method != "HEAD") {
      forbid(res);
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  svr.Post(kInvokePath, [&](const httplib::Request& req, httplib::Response& res) {
    BridgeCall call;
    // The command name arrives percent-encoded in a header, because the body holds only the
    // arguments.
    call.command = percent_decode(req.get_header_value("X-Snapmender-Command"));
    call.args_json = req.body;
    call.origin = CallOrigin{CallContext::Local, {}};
    std::promise<BridgeReply> p;
    auto f = p.get_future();
    // The worker blocks on the future until the bridge calls back, so a call that waits on a
    // dialog holds its worker.
    bridge.invoke(std::move(call), [&p](BridgeReply r) { p.set_value(std::move(r)); });
    BridgeReply r = f.get();
    res.set_header("Cache-Control", "no-store");
    switch (r.kind) {
      case BridgeReply::JsonValue:
        // X-Snapmender-Reply tells the page how to read the body.
        res.set_header("X-Snapmender-Reply", "json");
        res.set_content(r.json_text, "application/json");
        break;
      case BridgeReply::RawBytes:
        res.set_header("X-Snapmender-Reply", "bytes");
        stream_bytes(res, std::move(r.bytes));
        break;
      case BridgeReply::Error:
        res.set_header("X-Snapmender-Reply", "error");
        res.set_content(r.error, "text/plain; charset=utf-8");
        break;
    }
  });

  svr.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    // A null result from the asset lookup is answered with 500 and plain text.
    auto served = serve_asset(*ctx.assets, req.path);
    if (!served) {
      res.status = 500;
      res.set_content("the page is missing", "text/plain");
      return;
    }
    res.set_header("Cache-Control", "no-store");
    // The entry document is the copy built once with the shim; other assets are copied into a body
    // string.
    if (served->is_entry_document)
      res.set_content(entry_document, served->mime);
    else
      res.set_content(std::string(served->body.begin(), served->body.end()), served->mime);
  });

  // Blocks until a signal, or the end of listening, writes a byte.
  std::thread waiter([&] {
    char b = 0;
    while (::read(stop_pipe[0], &b, 1) < 0 && errno == EINTR) {
    }
    // Calls waiting on a dialog or a hold would keep their server threads (and the stop) busy.
    scripted.cancel_all("the application is closing");
    bridge.release_all();
    // Makes listen_after_bind return on the main thread.
    svr.stop();
  });

  if (settings.display_missing && !settings.test_control)
    std::cerr << "snapmender: no display found, serving the page on the local machine instead; "
                 "files cannot be chosen in this mode (it has no file dialog)\n" << std::flush;
  // Only the launch address works: the bare one answers without the session cookie.
  std::cout << "Open this one-time address in a browser: " << origin << kLaunchPrefix << launch_code << "\n";
  if (control) std::cout << "Control socket: " << control->socket_path() << "\n";
  std::cout.flush();

  // Returns once stop() runs or listening fails.
  svr.listen_after_bind();
  // Wake the waiter if the server ended for another reason.
  char b = 0;
  // After a signal this second byte stays in the pipe unread, which is harmless.
  [[maybe_unused]] auto n = ::write(stop_pipe[1], &b, 1);
  // Joined first, so the bridge is released and the server stopped before the workers end.
  waiter.join();
  // The handlers use the locals above: their workers end first.
  svr.shut_down();
  return 0;
}

}  // namespace snapmender::shell
