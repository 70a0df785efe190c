#pragma once

#include <future>
#include <string>

#include "bridge.hpp"

namespace snapmender::shell::test {

// Runs one call through the bridge and waits for its reply.
inline BridgeReply call(Bridge& b, const std::string& cmd, const std::string& args = "{}",
                        const std::string& window = "main") {
  std::promise<BridgeReply> p;
  auto f = p.get_future();
  b.invoke(BridgeCall{cmd, args, window, window, {}}, [&p](BridgeReply r) { p.set_value(std::move(r)); });
  return f.get();
}

inline std::string error_of(const BridgeReply& r) {
  return r.kind == BridgeReply::Error ? r.error : std::string("<no error>");
}

}  // namespace snapmender::shell::test
