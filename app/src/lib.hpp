#pragma once
// Start-up of the program and the headless `--invoke` entry.

#include <functional>
#include <iosfwd>
#include <memory>

#include "command_handler.hpp"

namespace Snapmender_lib {

// The generated application context (identity, window, icons, permissions, assets), opaque here.
struct AppContext {
  std::shared_ptr<void> data;
};

// What the window shell plugs into start-up.
struct ShellHooks {
  // Registers the opener, dialog and file-system plug-ins, in that order.
  std::function<void()> register_plugins;
  // Builds the generated context; runs on its own thread with an 8 MiB stack. Throwing ends
  // start-up with exit status 101.
  std::function<AppContext()> generate_context;
  // Builds the application from the context, installs `handler` and runs the event loop;
  // returns the exit status when the application quits.
  std::function<int(AppContext, CommandHandler& handler)> run_app;
};

// Replaces the stand-in hooks; call before `run`.
void set_shell_hooks(ShellHooks hooks);

// The whole program: logger, plug-ins, command table, context, application, event loop; or,
// with `--invoke COMMAND JSON`, one command call. Returns the process exit status.
int run(int argc, char** argv);

// `--invoke COMMAND JSON-ARGS` (argv[0] is the program, argv[1] "--invoke"): log lines go to
// standard output, then the JSON result as its last line (status 0); a rejection is the last
// line of `err` (status 1).
int run_invoke(int argc, char** argv, CommandHandler& handler, std::ostream& out, std::ostream& err);

// Runs `fn` on a new thread with an 8 MiB stack and joins it. False when the thread cannot be
// started (`start_error` set) or `fn` threw (`failed` set).
bool run_on_big_stack(const std::function<void()>& fn, int& start_error, bool& failed);

}  // namespace Snapmender_lib
