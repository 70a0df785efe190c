// The control channel as the window tests use it.
#include "control.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>

namespace snapmender::shell {
namespace {

// Sends one request line; returns the socket, to read the reply from later.
int send_request(const std::string& socket_path, const Json& request) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, socket_path.c_str(), socket_path.size() + 1);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::string line = request.dump() + "\n";
  EXPECT_EQ(::send(fd, line.data(), line.size(), MSG_NOSIGNAL), static_cast<ssize_t>(line.size()));
  return fd;
}

std::string read_line(int fd) {
  std::string got;
  char c;
  while (::recv(fd, &c, 1, 0) == 1 && c != '\n') got += c;
  return got;
}

// A window that closes while an evaluation is still in the page never answers it: the channel
// answers for it and stops at once instead of waiting out the evaluation's time limit.
TEST(ControlChannel, ClosingAnswersAnEvaluationThePageNeverAnswered) {
  ScriptedDialogs dialogs;
  NoDialogs none;
  Authority authority;
  Bridge bridge(authority, CommandTable{}, none, FsRoots{}, 1);
  std::promise<void> asked;
  std::function<void(Json)> unanswered;  // kept, never called
  auto control = std::make_unique<ControlChannel>(bridge, dialogs, [&](std::string, std::function<void(Json)> done) {
    unanswered = std::move(done);
    asked.set_value();
  });
  std::string err;
  ASSERT_TRUE(control->start(err)) << err;
  int fd = send_request(control->socket_path(), Json{{"op", "eval"}, {"script", "return 1"}});
  asked.get_future().wait();
  const auto start = std::chrono::steady_clock::now();
  auto reply = std::async(std::launch::async, [fd] { return read_line(fd); });
  control.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(reply.get(), R"({"error":"the window is closing"})");
  ::close(fd);
}

}  // namespace
}  // namespace snapmender::shell
