// The loopback server's connection handling. A new connection waits in one gate thread, holding
// no server thread, until its whole request head has arrived; one that is too slow or whose
// request line or headers are too long is closed there. Complete requests are served one per
// connection by the worker threads, at most `per_address` at once for one client address.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace snapmender::shell {

struct ServerLimits {
  std::chrono::milliseconds head_time{3000};  // from accept to the end of the request head
  std::size_t line_bytes = 8 * 1024;          // request line
  std::size_t header_bytes = 64 * 1024;       // the header lines together
  std::size_t per_address = 16;               // served at once for one client address
  std::size_t waiting = 1024;                 // connections in the gate; more are closed
  std::size_t workers = 32;                   // requests served at once (dialogs wait here)
};

class LoopbackServer : public httplib::Server {
 public:
  explicit LoopbackServer(ServerLimits limits = {});
  ~LoopbackServer() override;
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Ends the gate and the workers once listening has stopped (the destructor does it too).
  void shut_down();

  // As the base's, with the listen backlog raised to the system's maximum: a burst of connects
  // then never waits for a SYN retransmit.
  int bind_to_any_port(const std::string& host, int socket_flags = 0);
  bool bind_to_port(const std::string& host, int port, int socket_flags = 0);

  struct Impl;

 private:
  bool process_and_close_socket(socket_t sock) override;

  void raise_backlog();

  std::unique_ptr<Impl> impl_;
  int bound_fd_ = -1;
};

}  // namespace snapmender::shell
