/*
 * Starts the program in one of two ways. With --invoke it sends one command through a fresh
 * CommandHandler and prints the reply. Otherwise it runs the shell hooks in order: it registers
 * plug-ins, builds the context on a thread with an 8 MiB stack, then runs the application. Logging
 * is installed first, and if a logger already exists the program exits with status 1.
 */
#include "lib.hpp"

#include <cstring>
#include <future>
#include <iostream>
#include <pthread.h>

#include <fmt/format.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "json_io.hpp"
#include "logging.hpp"

namespace Snapmender_lib {

namespace {

// This is the 8 MiB figure given in the thread-creation error message in run.
constexpr std::size_t kContextStack = 8 * 1024 * 1024;

ShellHooks& hooks_slot() {
  static ShellHooks hooks;
  return hooks;
}

// fn points at the caller's function on the caller's stack. It stays valid because
// run_on_big_stack joins the thread before returning.
struct ThreadJob {
  const std::function<void()>* fn;
  bool failed = false;
};

void* thread_main(void* arg) {
  auto* job = static_cast<ThreadJob*>(arg);
  pthread_setname_np(pthread_self(), "gen-app-context");
  // An exception cannot cross the thread boundary, so any throw is only recorded here and read
  // after the join.
  try {
    (*job->fn)();
  } catch (...) {
    job->failed = true;
  }
  return nullptr;
}

// Used when no run_app hook is set: the build cannot open a window, so it prints a hint and exits
// with 1.
int no_shell(AppContext, CommandHandler&) {
  std::cerr << "snapmender: this build has no window shell; call a command with "
               "--invoke COMMAND 'JSON-ARGS'\n";
  return 1;
}

}  // namespace

void set_shell_hooks(ShellHooks hooks) { hooks_slot() = std::move(hooks); }

bool run_on_big_stack(const std::function<void()>& fn, int& start_error, bool& failed) {
  ThreadJob job{&fn};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextStack);
  pthread_t tid;
  // pthread_create returns an error number rather than setting errno, and run reports that number
  // with strerror.
  start_error = pthread_create(&tid, &attr, thread_main, &job);
  pthread_attr_destroy(&attr);
  if (start_error != 0) return false;
  pthread_join(tid, nullptr);
  failed = job.failed;
  return !failed;
}

int run_invoke(int argc, char** argv, CommandHandler& handler, std::ostream& out, std::ostream& err) {
  if (argc < 3) {
    err << "usage: snapmender --invoke COMMAND 'JSON-ARGS'\n";
    return 2;
  }
  std::string command = argv[2];
  // When JSON arguments are missing they default to an empty object.
  std::string text = argc >= 4 ? argv[3] : "{}";
  commands::Payload payload;
  try {
    payload = json_io::Json::parse(text);
  } catch (const std::exception& e) {
    err << "invalid JSON arguments: " << e.what() << "\n";
    return 1;
  }
  std::promise<commands::Reply> promise;
  auto future = promise.get_future();
  // handle returns false for an unknown command. Otherwise the reply arrives through the callback,
  // which fulfils the promise that future.get waits on.
  bool handled = handler.handle(command, std::move(payload),
                                [&promise](commands::Reply r) { promise.set_value(std::move(r)); });
  if (!handled) {
    out.flush();
    err << command_not_found_text(command) << "\n";
    return 1;
  }
  commands::Reply reply = future.get();
  // This flushes C stdio output so it cannot appear after the reply written to out.
  std::fflush(stdout);
  if (reply.ok) {
    out << reply.body << "\n";
    out.flush();
    return 0;
  }
  out.flush();
  err << reply.body << "\n";
  err.flush();
  return 1;
}

int run(int argc, char** argv) {
  // Only argv[1] is checked, so --invoke must be the first argument.
  const bool invoke = argc >= 2 && std::strcmp(argv[1], "--invoke") == 0;
  // A command-line call's standard output is its JSON reply alone, for scripts to parse.
  std::shared_ptr<spdlog::sinks::sink> sink;
  if (invoke) sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  if (!logging::install(logging::filter_from_env(), std::move(sink))) {
    std::cerr << "Unable to install global subscriber: a global default logger is already installed\n";
    return 1;
  }
  if (invoke) {
    CommandHandler handler;
    return run_invoke(argc, argv, handler, std::cout, std::cerr);
  }

  // The hooks are copied once, so a later set_shell_hooks does not affect this start-up.
  ShellHooks hooks = hooks_slot();
  if (hooks.register_plugins) hooks.register_plugins();
  CommandHandler handler;

  AppContext context;
  int start_error = 0;
  bool failed = false;
  std::function<void()> job = [&] {
    if (hooks.generate_context) context = hooks.generate_context();
  };
  if (!run_on_big_stack(job, start_error, failed)) {
    if (failed) {
      std::cerr << "snapmender: the generated application context failed during its creation\n";
      // Status 101 tells a failure inside generate_context apart from a thread that could not
      // start (status 1).
      return 101;
    }
    std::cerr << "unable to create thread with 8MiB stack: " << std::strerror(start_error) << "\n";
    return 1;
  }
  try {
    return (hooks.run_app ? hooks.run_app : no_shell)(std::move(context), handler);
  } catch (const std::exception& e) {
    std::cerr << "error while running the application: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace Snapmender_lib
