/*
 * Maps command names to their functions and runs one call either on a worker pool or on the
 * caller's thread. Both paths look the name up by exact match in a fixed table and run the body
 * through one wrapper that turns any exception into a rejected reply, so a body's throw never
 * escapes. The pool path posts each call as a task that holds the optional file gate only while
 * the body runs, then passes the reply to the resolver.
 */
#include "command_handler.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <thread>
#include <utility>

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <fmt/format.h>

#include "commands/batch.hpp"
#include "metaweft/allowed_cpus.hpp"
#include "commands/generate.hpp"
#include "commands/matching.hpp"
#include "commands/metadata.hpp"

namespace Snapmender_lib {

namespace {

using Body = commands::Reply (*)(const commands::Payload&);

struct Entry {
  std::string_view name;
  Body body;
};

// Names compare byte for byte, so "Read_Metadata" or a name with a trailing space is not found.
constexpr std::array<Entry, 8> kTable = {{
    {"read_metadata", commands::metadata::cmd_read_metadata},
    {"compare_metadata", commands::metadata::cmd_compare_metadata},
    {"transfer_metadata", commands::metadata::cmd_transfer_metadata},
    {"find_matches", commands::matching::cmd_find_matches},
    {"analyze_photos", commands::matching::cmd_analyze_photos},
    {"batch_transfer", commands::batch::cmd_batch_transfer},
    {"generate_jpeg", commands::generate::cmd_generate_jpeg},
    {"get_default_output_path", commands::generate::cmd_get_default_output_path},
}};

Body find_body(std::string_view name) {
  for (const auto& e : kTable)
    if (e.name == name) return e.body;
  return nullptr;
}

// ArgError is caught first: it derives from std::exception and already carries its full text, so
// it must not get the internal error prefix.
commands::Reply run_body(Body body, const commands::Payload& args) {
  try {
    return body(args);
  } catch (const commands::ArgError& e) {
    return commands::Reply::reject(e.what());
  } catch (const std::exception& e) {
    return commands::Reply::reject(fmt::format("internal error: {}", e.what()));
  } catch (...) {
    return commands::Reply::reject("internal error");
  }
}

}  // namespace

struct CommandHandler::Impl {
  explicit Impl(std::size_t n) : threads(n), pool(n) {}
  std::size_t threads;
  asio::thread_pool pool;
};

CommandHandler::CommandHandler(std::size_t threads) {
  // Commands are CPU and file work: one thread for each CPU the process may use.
  if (threads == 0) threads = metaweft::allowed_cpus();
  impl_ = std::make_unique<Impl>(threads);
}

// join blocks until every posted call has run, so no task outlives the pool it runs on.
CommandHandler::~CommandHandler() { impl_->pool.join(); }

bool CommandHandler::has_command(std::string_view command) { return find_body(command) != nullptr; }

std::size_t CommandHandler::thread_count() const { return impl_->threads; }

bool CommandHandler::handle(std::string_view command, commands::Payload args, Resolver resolve,
                            std::shared_ptr<const metaweft::OpenGate> gate) {
  Body body = find_body(command);
  if (!body) return false;
  asio::post(impl_->pool, [body, args = std::move(args), resolve = std::move(resolve),
                           gate = std::move(gate)]() mutable {
    commands::Reply reply;
    {
      metaweft::ScopedOpenGate held(std::move(gate));
      reply = run_body(body, args);
    }
    resolve(std::move(reply));
  });
  return true;
}

std::optional<commands::Reply> run_command(std::string_view command, const commands::Payload& args) {
  Body body = find_body(command);
  if (!body) return std::nullopt;
  return run_body(body, args);
}

std::string command_not_found_text(std::string_view command) {
  return fmt::format("Command {} not found", command);
}

}  // namespace Snapmender_lib
