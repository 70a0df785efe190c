// The loopback server's gate: slow and oversized request heads, and the per-address limit.
#include "loopback_server.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace snapmender::shell {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class Served : public ::testing::Test {
 protected:
  void start(ServerLimits limits) {
    server_ = std::make_unique<LoopbackServer>(limits);
    server_->Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server_->Get("/wait", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mu_);
      ++inside_;
      peak_ = std::max(peak_, inside_);
      cv_.notify_all();
      cv_.wait(lock, [&] { return open_; });
      --inside_;
      res.set_content("waited", "text/plain");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    listener_ = std::thread([this] { server_->listen_after_bind(); });
  }
  void TearDown() override {
    {
      std::lock_guard lock(mu_);
      open_ = true;
    }
    cv_.notify_all();
    if (server_) server_->stop();
    if (listener_.joinable()) listener_.join();
    server_.reset();
  }

  int connect_fd() const {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    return fd;
  }
  static bool send_all(int fd, std::string_view s) {
    while (!s.empty()) {
      ssize_t n = ::send(fd, s.data(), s.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      s.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // Everything the server sends until it closes, or until `limit` passes.
  static std::string read_reply(int fd, std::chrono::milliseconds limit = 5000ms) {
    std::string out;
    auto end = Clock::now() + limit;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      pollfd p{fd, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return out + "<timeout>";
      char buf[4096];
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return out;
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  // The server closed the connection, saying `status` unless the close overtook its answer
  // (a client still sending gets a reset).
  static bool refused_with(const std::string& reply, const std::string& status) {
    return reply.empty() || reply.rfind("HTTP/1.1 " + status, 0) == 0;
  }
  std::string get(const std::string& path) const {
    int fd = connect_fd();
    send_all(fd, "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
    std::string r = read_reply(fd);
    ::close(fd);
    return r;
  }

  std::unique_ptr<LoopbackServer> server_;
  std::thread listener_;
  int port_ = 0;
  std::mutex mu_;
  std::condition_variable cv_;
  int inside_ = 0, peak_ = 0;
  bool open_ = false;
};

TEST_F(Served, SlowClientsHoldNoWorkerAndAreCutAtTheirDeadline) {
  ServerLimits limits;
  limits.head_time = 1500ms;
  limits.workers = 4;
  start(limits);
  // 64 clients trickle one header line every 100 ms and never finish their head.
  std::atomic<bool> done{false};
  std::vector<int> slow;
  for (int i = 0; i < 64; ++i) {
    slow.push_back(connect_fd());
    send_all(slow.back(), "GET / HTTP/1.1\r\n");
  }
  std::thread trickle([&] {
    while (!done)
      for (int fd : slow) {
        if (done) break;
        send_all(fd, "X-Slow: 1\r\n");
        std::this_thread::sleep_for(1ms);
      }
  });
  for (int i = 0; i < 10; ++i) {
    auto t0 = Clock::now();
    std::string r = get("/");
    EXPECT_EQ(r.rfind("HTTP/1.1 200", 0), 0u) << r;
    EXPECT_LT(Clock::now() - t0, 1s);
  }
  // Past the deadline every slow client has been answered 408 and closed.
  for (int fd : slow) {
    std::string r = read_reply(fd, 3000ms);
    EXPECT_TRUE(refused_with(r, "408")) << r;
  }
  done = true;
  trickle.join();
  for (int fd : slow) ::close(fd);
}

TEST_F(Served, SilentConnectionsNeverCrowdOutThePageAndAreCutAtTheirDeadline) {
  // Both ends of 2,000 connections live in this process.
  rlimit fds{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &fds), 0);
  if (fds.rlim_cur < 4600) {
    fds.rlim_cur = std::min<rlim_t>(fds.rlim_max, 4600);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &fds), 0);
  }
  ASSERT_GE(fds.rlim_cur, 4600u) << "the hard limit of open files is too low for this test";
  ServerLimits limits;
  limits.head_time = 2000ms;
  start(limits);
  {
    // Alone, with nothing else to wake the server.
    int fd = connect_fd();
    EXPECT_FALSE(read_reply(fd, limits.head_time + 2000ms).ends_with("<timeout>"));
    ::close(fd);
  }
  std::vector<int> silent;
  for (int i = 0; i < 2000; ++i) silent.push_back(connect_fd());
  // The waiting list holds fewer than that: the page's requests still get in, and quickly.
  for (int i = 0; i < 10; ++i) {
    auto t0 = Clock::now();
    std::string r = get("/");
    EXPECT_EQ(r.rfind("HTTP/1.1 200", 0), 0u) << r;
    EXPECT_LT(Clock::now() - t0, 5s);
  }
  // No silent one outlives its head deadline.
  std::this_thread::sleep_for(limits.head_time);
  int open = 0;
  for (int fd : silent) {
    if (read_reply(fd, 3000ms).ends_with("<timeout>")) ++open;
    ::close(fd);
  }
  EXPECT_EQ(open, 0);
}

TEST_F(Served, OversizedRequestLineAndHeadersAreRefusedUnread) {
  start({});
  {
    // A 100 MB request line: refused after its first few kilobytes, long before it is sent.
    int fd = connect_fd();
    std::string chunk(1 << 20, 'a');
    std::size_t sent = 0;
    if (send_all(fd, "GET /")) {
      for (int i = 0; i < 100 && send_all(fd, chunk); ++i) sent += chunk.size();
    }
    EXPECT_LT(sent, std::size_t{32} << 20);
    std::string r = read_reply(fd, 2000ms);
    EXPECT_TRUE(refused_with(r, "414")) << r.substr(0, 100);
    ::close(fd);
  }
  {
    int fd = connect_fd();
    std::string head = "GET / HTTP/1.1\r\n";
    while (head.size() < 70 * 1024) head += "X-Big: " + std::string(1000, 'b') + "\r\n";
    send_all(fd, head);
    std::string r = read_reply(fd, 2000ms);
    EXPECT_TRUE(refused_with(r, "431")) << r.substr(0, 100);
    ::close(fd);
  }
  // A long but allowed head is served.
  {
    int fd = connect_fd();
    std::string head = "GET /?" + std::string(8000, 'q') + " HTTP/1.1\r\nHost: x\r\n";
    while (head.size() < 60 * 1024) head += "X-Big: " + std::string(1000, 'b') + "\r\n";
    send_all(fd, head + "\r\n");
    EXPECT_EQ(read_reply(fd).rfind("HTTP/1.1 200", 0), 0u);
    ::close(fd);
  }
}

TEST_F(Served, OneAddressGetsAtMostItsShareAndTheRestWait) {
  ServerLimits limits;
  limits.per_address = 2;
  start(limits);
  std::vector<std::thread> calls;
  std::vector<std::string> replies(4);
  for (int i = 0; i < 4; ++i) calls.emplace_back([&, i] { replies[i] = get("/wait"); });
  {
    std::unique_lock lock(mu_);
    ASSERT_TRUE(cv_.wait_for(lock, 5s, [&] { return inside_ == 2; }));
  }
  std::this_thread::sleep_for(200ms);  // a third would have arrived by now
  {
    std::lock_guard lock(mu_);
    EXPECT_EQ(inside_, 2);
    open_ = true;
  }
  cv_.notify_all();
  for (auto& t : calls) t.join();
  for (const auto& r : replies) EXPECT_NE(r.find("waited"), std::string::npos) << r;
  EXPECT_EQ(peak_, 2);
}

}  // namespace
}  // namespace snapmender::shell
