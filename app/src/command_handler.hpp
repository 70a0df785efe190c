#pragma once
// The command table: the eight commands by exact name, each call run as a task on a worker pool.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "commands/args.hpp"
#include "metaweft/file_io.hpp"
#include "commands/reply.hpp"

namespace Snapmender_lib {

// Answers one call, exactly once, from a worker thread.
using Resolver = std::function<void(commands::Reply)>;

class CommandHandler {
 public:
  // At least four worker threads whatever the core count: a command blocks its thread for its
  // whole run. `threads` 0 picks max(4, cores).
  explicit CommandHandler(std::size_t threads = 0);
  ~CommandHandler();  // waits for running commands
  CommandHandler(const CommandHandler&) = delete;
  CommandHandler& operator=(const CommandHandler&) = delete;

  // False (and `resolve` is never called) for a name outside the table; the shell then rejects
  // the call with "Command {} not found". Otherwise the call runs detached and this returns at once.
  // With a gate, every file the call opens is held to it (see metaweft::OpenGate).
  bool handle(std::string_view command, commands::Payload args, Resolver resolve,
              std::shared_ptr<const metaweft::OpenGate> gate = nullptr);

  static bool has_command(std::string_view command);
  std::size_t thread_count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One call run to its end on the calling thread (for a bridge that keeps its own worker pool):
// nullopt for a name outside the table, else the command's reply.
std::optional<commands::Reply> run_command(std::string_view command, const commands::Payload& args);

// The shell's text for a name the handler does not take.
std::string command_not_found_text(std::string_view command);

}  // namespace Snapmender_lib
