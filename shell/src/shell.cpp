/*
 * Parses the command line, builds the application context on its own thread, and then runs either
 * the GTK window or the loopback server. main_entry calls these in order: parse_options first,
 * which gives status 2 on a bad argument, then build_context_on_thread, whose result is moved into
 * run. run picks the loopback server when --serve is given or no display variable is set. It marks
 * the server as a display fallback only when --serve was absent.
 */
#include "shell.hpp"

#include "serve.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace snapmender::shell {

std::optional<ShellOptions> parse_options(int argc, char** argv) {
  ShellOptions o;
  // Each argument must match one flag exactly. A repeated flag just sets the same field again, and
  // --native-dialogs is accepted even without --test-control.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--serve") {
      o.serve = true;
    } else if (a == "--test-control") {
      o.test_control = true;
    } else if (a == "--native-dialogs") {
      o.native_dialogs = true;
    } else {
      std::fprintf(stderr, "usage: snapmender [--serve] [--test-control [--native-dialogs]]\n");
      return std::nullopt;
    }
  }
  return o;
}

namespace {
// Carries either the built context or the exception text back from the worker thread. The caller
// reads it only after pthread_join has returned.
struct ContextJob {
  std::optional<AppContext> ctx;
  std::string error;
};

void* context_thread(void* arg) {
  auto* job = static_cast<ContextJob*>(arg);
  try {
    job->ctx = build_context(std::make_unique<AssetSource>(embedded_assets()));
  } catch (const std::exception& e) {
    job->error = e.what();
  }
  return nullptr;
}
}  // namespace

AppContext build_context_on_thread() {
  ContextJob job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 8u << 20 = 8,388,608 bytes, the 8 MiB stack the context is built on.
  pthread_attr_setstacksize(&attr, 8u << 20);
  pthread_t t;
  int rc = pthread_create(&t, &attr, &context_thread, &job);
  pthread_attr_destroy(&attr);
  // strerror is used only when the thread could not be created. A caught exception or a failed
  // join prints job.error instead.
  if (rc != 0 || pthread_join(t, nullptr) != 0 || !job.ctx) {
    std::fprintf(stderr, "failed to build the application context: %s\n",
                 rc != 0 ? std::strerror(rc) : job.error.c_str());
    std::exit(101);
  }
  return std::move(*job.ctx);
}

int run(AppContext ctx, CommandTable commands, const ShellOptions& options) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset. For example, DISPLAY="" with WAYLAND_DISPLAY unset sends
  // the run to the loopback server.
  bool display = (x11 && *x11) || (wayland && *wayland);
  if (options.serve || !display)
    return run_serve(ctx, std::move(commands), ServeSettings{options.test_control, !options.serve});
  return run_window(ctx, std::move(commands), options);
}

int main_entry(int argc, char** argv) {
  auto options = parse_options(argc, argv);
  if (!options) return 2;
  // The handler returns false for every name, so this table handles no command of its own.
  CommandTable none{[](const std::string&, Json, std::function<void(CommandOutcome)>, PathGate) { return false; }};
  return run(build_context_on_thread(), std::move(none), *options);
}

}  // namespace snapmender::shell
