// The loopback transport: the embedded page and the bridge over HTTP on 127.0.0.1, for headless
// runs and browser tests.
#pragma once

#include "bridge.hpp"
#include "config.hpp"

namespace snapmender::shell {

struct ServeSettings {
  bool test_control = false;
  bool display_missing = false;  // started as the fallback of a run without a display
};

// Runs until SIGINT or SIGTERM. Prints the one-time launch address on standard output.
int run_serve(AppContext& ctx, CommandTable commands, const ServeSettings& settings);

}  // namespace snapmender::shell
