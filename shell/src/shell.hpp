// The shell's entry points for the application's start-up.
#pragma once

#include <optional>
#include <string>

#include "bridge.hpp"
#include "config.hpp"

namespace snapmender::shell {

struct ShellOptions {
  bool serve = false;         // --serve: the loopback server even when a display exists
  bool test_control = false;  // --test-control: scripted dialogs and the control channel
  bool native_dialogs = false;  // --native-dialogs: with --test-control, keep the real choosers
};

// Nothing (after printing the usage) on an unknown argument.
std::optional<ShellOptions> parse_options(int argc, char** argv);

// Builds the application context on a separate thread with an 8 MiB stack and waits for it. A
// failure there ends the process with status 101.
AppContext build_context_on_thread();

// Opens window "main" (or the loopback server without a display) and runs until it closes.
int run(AppContext ctx, CommandTable commands, const ShellOptions& options);

// The GTK window; falls back to the loopback server when GTK cannot open the display.
int run_window(AppContext& ctx, CommandTable commands, const ShellOptions& options);

// The whole start-up, for the executable.
int main_entry(int argc, char** argv);

}  // namespace snapmender::shell
