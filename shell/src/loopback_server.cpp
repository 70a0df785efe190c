#include "loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace snapmender::shell {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kIoTimeoutMs = 5000;  // one read or write of a request being served

std::string peer_address(int fd) {
  sockaddr_storage sa{};
  socklen_t len = sizeof sa;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return {};
  char buf[INET6_ADDRSTRLEN] = {};
  if (sa.ss_family == AF_INET)
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&sa)->sin_addr, buf, sizeof buf);
  else if (sa.ss_family == AF_INET6)
    ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&sa)->sin6_addr, buf, sizeof buf);
  return buf;
}

void close_now(int fd) {
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

// Best effort: the client may already be gone. What was looked at is taken off the socket
// first, so that the close does not reset the connection under the answer.
void refuse(int fd, const char* status, std::vector<char>& buf) {
  [[maybe_unused]] auto taken = ::recv(fd, buf.data(), buf.size(), MSG_DONTWAIT);
  std::string text = std::string("HTTP/1.1 ") + status + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
  [[maybe_unused]] auto n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  close_now(fd);
}

// A served connection: every read and write waits at most kIoTimeoutMs.
class FdStream : public httplib::Stream {
 public:
  explicit FdStream(int fd) : fd_(fd) {}
  bool is_readable() const override { return wait(POLLIN); }
  bool is_writable() const override { return wait(POLLOUT); }
  ssize_t read(char* ptr, size_t size) override {
    if (!wait(POLLIN)) return -1;
    for (;;) {
      ssize_t n = ::recv(fd_, ptr, size, 0);
      if (n >= 0 || errno != EINTR) return n;
    }
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!wait(POLLOUT)) return -1;
    for (;;) {
      ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
      if (n >= 0 || errno != EINTR) return n;
    }
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
  socket_t socket() const override { return fd_; }

 private:
  bool wait(short events) const {
    pollfd p{fd_, events, 0};
    for (;;) {
      int r = ::poll(&p, 1, kIoTimeoutMs);
      if (r >= 0 || errno != EINTR) return r > 0;
    }
  }
  template <class Fn>
  void address(Fn fn, std::string& ip, int& port) const {
    sockaddr_storage sa{};
    socklen_t len = sizeof sa;
    ip.clear();
    port = 0;
    if (fn(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return;
    char buf[INET6_ADDRSTRLEN] = {};
    if (sa.ss_family == AF_INET) {
      auto* in = reinterpret_cast<sockaddr_in*>(&sa);
      ::inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf);
      port = ntohs(in->sin_port);
    } else if (sa.ss_family == AF_INET6) {
      auto* in = reinterpret_cast<sockaddr_in6*>(&sa);
      ::inet_ntop(AF_INET6, &in->sin6_addr, buf, sizeof buf);
      port = ntohs(in->sin6_port);
    }
    ip = buf;
  }
  int fd_;
};

enum class Head { Incomplete, Complete, LineTooLong, HeadersTooLong };

// Looks at what has arrived without taking it off the socket.
Head examine(std::string_view seen, const ServerLimits& l) {
  const std::size_t line_end = seen.find("\r\n");
  if (line_end == std::string_view::npos) return seen.size() > l.line_bytes ? Head::LineTooLong : Head::Incomplete;
  if (line_end > l.line_bytes) return Head::LineTooLong;
  // An empty header block ends right at the request line's end.
  const std::size_t end = seen.find("\r\n\r\n", line_end);
  const std::size_t headers = (end == std::string_view::npos ? seen.size() : end + 2) - (line_end + 2);
  if (headers > l.header_bytes) return Head::HeadersTooLong;
  return end == std::string_view::npos ? Head::Incomplete : Head::Complete;
}

int system_backlog() {
  int n = 0;
  if (FILE* f = std::fopen("/proc/sys/net/core/somaxconn", "r")) {
    if (std::fscanf(f, "%d", &n) != 1) n = 0;
    std::fclose(f);
  }
  return std::max(n, static_cast<int>(SOMAXCONN));
}

}  // namespace

struct LoopbackServer::Impl {
  using Due = std::pair<Clock::time_point, int>;
  struct Waiting {
    Clock::time_point deadline;
    std::string address;
    bool spoke = false;  // some bytes of the head have arrived
  };
  struct Ready {
    int fd;
    std::string address;
  };

  LoopbackServer& server;
  ServerLimits limits;
  int epoll_fd = -1;
  int wake_fd = -1;
  std::thread gate;
  std::vector<std::thread> workers;

  std::mutex mu;
  std::condition_variable ready_cv;
  std::map<int, Waiting> waiting;
  std::set<Due> due;     // every waiting connection by deadline
  std::set<Due> silent;  // those that have sent nothing, oldest first
  std::deque<Ready> ready;
  std::map<std::string, std::size_t> serving;
  std::set<int> served_fds;
  bool stopping = false;

  Impl(LoopbackServer& s, ServerLimits l) : server(s), limits(l) {
    epoll_fd = ::epoll_create1(EPOLL_CLOEXEC);
    wake_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = wake_fd;
    ::epoll_ctl(epoll_fd, EPOLL_CTL_ADD, wake_fd, &ev);
    gate = std::thread([this] { run_gate(); });
    for (std::size_t i = 0; i < std::max<std::size_t>(1, limits.workers); ++i)
      workers.emplace_back([this] { run_worker(); });
  }

  void admit(int fd) {
    std::lock_guard lock(mu);
    if (stopping) {
      close_now(fd);
      return;
    }
    if (waiting.size() >= std::max<std::size_t>(1, limits.waiting)) {
      // Connections that never speak must not crowd out the page's own: the oldest silent one
      // makes room. Clients that are sending their head keep their place until their deadline.
      if (silent.empty()) {
        close_now(fd);
        return;
      }
      int oldest = silent.begin()->second;
      drop_waiting(oldest);
      close_now(oldest);
    }
    const auto deadline = Clock::now() + limits.head_time;
    const bool earliest = due.empty() || deadline < due.begin()->first;
    waiting[fd] = Waiting{deadline, peer_address(fd)};
    due.insert({deadline, fd});
    silent.insert({deadline, fd});
    // The gate may be waiting with no deadline at all, or a later one.
    if (earliest) wake();
    epoll_event ev{};
    // Edge-triggered: the gate hears of new bytes once, not of bytes it has already looked at.
    ev.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    ev.data.fd = fd;
    ::epoll_ctl(epoll_fd, EPOLL_CTL_ADD, fd, &ev);
  }

  // Called with mu held: the connection leaves the gate.
  void drop_waiting(int fd) {
    ::epoll_ctl(epoll_fd, EPOLL_CTL_DEL, fd, nullptr);
    auto it = waiting.find(fd);
    if (it == waiting.end()) return;
    due.erase({it->second.deadline, fd});
    silent.erase({it->second.deadline, fd});
    waiting.erase(it);
  }

  void wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto r = ::write(wake_fd, &one, sizeof one);
  }

  void look_at(int fd, std::vector<char>& buf) {
    std::lock_guard lock(mu);
    auto it = waiting.find(fd);
    if (it == waiting.end()) return;
    ssize_t n = ::recv(fd, buf.data(), buf.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
      drop_waiting(fd);
      close_now(fd);
      return;
    }
    if (n < 0) return;
    if (!it->second.spoke) {
      it->second.spoke = true;
      silent.erase({it->second.deadline, fd});
    }
    switch (examine({buf.data(), static_cast<std::size_t>(n)}, limits)) {
      case Head::Incomplete:
        return;
      case Head::LineTooLong:
        drop_waiting(fd);
        refuse(fd, "414 URI Too Long", buf);
        return;
      case Head::HeadersTooLong:
        drop_waiting(fd);
        refuse(fd, "431 Request Header Fields Too Large", buf);
        return;
      case Head::Complete:
        break;
    }
    std::string address = std::move(it->second.address);
    drop_waiting(fd);
    ready.push_back(Ready{fd, std::move(address)});
    ready_cv.notify_one();
  }

  void run_gate() {
    // Enough to see a whole allowed head plus one byte.
    std::vector<char> buf(limits.line_bytes + limits.header_bytes + 8);
    std::vector<epoll_event> events(64);
    for (;;) {
      int timeout = -1;
      {
        std::lock_guard lock(mu);
        if (stopping) break;
        auto now = Clock::now();
        while (!due.empty() && due.begin()->first <= now) {
          int fd = due.begin()->second;
          drop_waiting(fd);
          refuse(fd, "408 Request Timeout", buf);
        }
        if (!due.empty()) {
          auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due.begin()->first - now).count() + 1;
          timeout = static_cast<int>(std::min<long long>(left, 60'000));
        }
      }
      int n = ::epoll_wait(epoll_fd, events.data(), static_cast<int>(events.size()), timeout);
      for (int i = 0; i < n; ++i) {
        int fd = events[i].data.fd;
        if (fd == wake_fd) {
          std::uint64_t v;
          [[maybe_unused]] auto r = ::read(wake_fd, &v, sizeof v);
          continue;
        }
        look_at(fd, buf);
      }
    }
  }

  void run_worker() {
    for (;;) {
      Ready job;
      {
        std::unique_lock lock(mu);
        std::deque<Ready>::iterator it;
        ready_cv.wait(lock, [&] {
          if (stopping) return true;
          it = std::find_if(ready.begin(), ready.end(), [&](const Ready& r) {
            auto s = serving.find(r.address);
            return s == serving.end() || s->second < limits.per_address;
          });
          return it != ready.end();
        });
        if (stopping) return;
        job = std::move(*it);
        ready.erase(it);
        ++serving[job.address];
        served_fds.insert(job.fd);
      }
      FdStream stream(job.fd);
      bool closed = false;
      // One request per connection: a kept-alive connection would skip the gate next time.
      server.process_request(stream, true, closed, nullptr);
      {
        std::lock_guard lock(mu);
        served_fds.erase(job.fd);
        if (--serving[job.address] == 0) serving.erase(job.address);
      }
      close_now(job.fd);
      ready_cv.notify_all();
    }
  }

  void stop() {
    {
      std::lock_guard lock(mu);
      if (stopping) return;
      stopping = true;
      for (auto& [fd, w] : waiting) close_now(fd);
      waiting.clear();
      due.clear();
      silent.clear();
      for (auto& r : ready) close_now(r.fd);
      ready.clear();
      // Wake served requests that wait on their client.
      for (int fd : served_fds) ::shutdown(fd, SHUT_RDWR);
    }
    wake();
    ready_cv.notify_all();
    gate.join();
    for (auto& w : workers) w.join();
    ::close(epoll_fd);
    ::close(wake_fd);
  }
};

LoopbackServer::LoopbackServer(ServerLimits limits) : impl_(std::make_unique<Impl>(*this, limits)) {
  // Accepting only hands the socket to the gate.
  new_task_queue = [] { return new httplib::ThreadPool(1); };
  // The library listens with a small fixed backlog; the socket it binds is noted here so that
  // the backlog can be raised once it listens.
  set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    bound_fd_ = sock;
  });
}

int LoopbackServer::bind_to_any_port(const std::string& host, int socket_flags) {
  int port = httplib::Server::bind_to_any_port(host, socket_flags);
  if (port > 0) raise_backlog();
  return port;
}

bool LoopbackServer::bind_to_port(const std::string& host, int port, int socket_flags) {
  if (!httplib::Server::bind_to_port(host, port, socket_flags)) return false;
  raise_backlog();
  return true;
}

// Best effort: the socket already listens, only with a small backlog.
void LoopbackServer::raise_backlog() {
  // Listening again on a listening socket only changes its backlog.
  if (bound_fd_ >= 0) ::listen(bound_fd_, system_backlog());
}

LoopbackServer::~LoopbackServer() { shut_down(); }

void LoopbackServer::shut_down() { impl_->stop(); }

bool LoopbackServer::process_and_close_socket(socket_t sock) {
  impl_->admit(sock);
  return true;
}

}  // namespace snapmender::shell
