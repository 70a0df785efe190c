/*
 * A process-wide logger with a target-prefix filter parsed from comma-separated directives, read
 * from SPDLOG_LEVEL or a default. install stores an immutable State (the filter plus an spdlog
 * logger) once under a mutex. log reads it with atomic_load and no lock, so a message sees either
 * no state, and is dropped, or a complete one. The spdlog logger itself passes everything:
 * Filter::enabled does the filtering, and the level word is written into the message text.
 */
#include "logging.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace Snapmender_lib::logging {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<Level> parse_level(std::string_view s) {
  std::string l;
  for (char c : s) l.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (l == "trace") return Level::Trace;
  if (l == "debug") return Level::Debug;
  if (l == "info") return Level::Info;
  if (l == "warn" || l == "warning") return Level::Warn;
  if (l == "error") return Level::Error;
  if (l == "off") return Level::Off;
  return std::nullopt;
}

bool valid_target(std::string_view t) {
  if (t.empty()) return false;
  return std::all_of(t.begin(), t.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' ||
           c == '.';
  });
}

const char* level_word(Level l) {
  switch (l) {
    case Level::Trace: return "TRACE";
    case Level::Debug: return "DEBUG";
    // The leading spaces pad INFO and WARN to five characters so that messages line up.
    case Level::Info: return " INFO";
    case Level::Warn: return " WARN";
    case Level::Error: return "ERROR";
    case Level::Off: break;
  }
  return "";
}

struct State {
  Filter filter;
  std::shared_ptr<spdlog::logger> logger;
};

std::mutex g_install_mutex;
std::shared_ptr<const State> g_state;  // read through std::atomic_load

std::shared_ptr<spdlog::logger> make_logger(std::shared_ptr<spdlog::sinks::sink> sink) {
  if (!sink) sink = std::make_shared<spdlog::sinks::stdout_sink_mt>();
  auto logger = std::make_shared<spdlog::logger>("Snapmender", std::move(sink));
  // Timestamps are printed in UTC, and the literal Z marks that.
  logger->set_pattern("%Y-%m-%dT%H:%M:%S.%fZ %v", spdlog::pattern_time_type::utc);
  logger->set_level(spdlog::level::trace);
  // Flushing at trace level means every message is flushed as soon as it is logged.
  logger->flush_on(spdlog::level::trace);
  return logger;
}

}  // namespace

// The longest matching target prefix wins, and the later directive wins a tie because of >=.
// Untargeted directives count only until a targeted one matches. For "info,app::io=debug", a Debug
// message from "app::io::read" picks Debug and passes. The match is a raw prefix, so "app" also
// matches "apple".
bool Filter::enabled(std::string_view target, Level level) const {
  std::optional<Level> best;
  std::size_t best_len = 0;
  bool have_targeted = false;
  for (const auto& d : directives) {
    if (d.target.empty()) {
      if (!have_targeted) best = d.level;
      continue;
    }
    if (target.substr(0, d.target.size()) == d.target && (!have_targeted || d.target.size() >= best_len)) {
      best = d.level;
      best_len = d.target.size();
      have_targeted = true;
    }
  }
  // A target that no directive covers is disabled, as is any target whose chosen level is off.
  if (!best || *best == Level::Off) return false;
  return level >= *best;
}

std::optional<Filter> parse_filter(std::string_view text) {
  Filter f;
  if (trim(text).empty()) return std::nullopt;
  std::size_t pos = 0;
  // The <= lets the loop see the part after the last comma. Empty parts such as the middle of
  // "info,,debug" are skipped, but any invalid part rejects the whole filter.
  while (pos <= text.size()) {
    std::size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view part = trim(text.substr(pos, comma - pos));
    pos = comma + 1;
    if (part.empty()) continue;
    std::size_t eq = part.find('=');
    // A bare word is read as a level name first and only otherwise as a target enabled at Trace,
    // so a target named "debug" cannot be written bare.
    if (eq == std::string_view::npos) {
      if (auto l = parse_level(part)) {
        f.directives.push_back({"", *l});
      } else if (valid_target(part)) {
        f.directives.push_back({std::string(part), Level::Trace});
      } else {
        return std::nullopt;
      }
      continue;
    }
    std::string_view target = trim(part.substr(0, eq));
    auto level = parse_level(trim(part.substr(eq + 1)));
    if (!level || !valid_target(target)) return std::nullopt;
    f.directives.push_back({std::string(target), *level});
  }
  if (f.directives.empty()) return std::nullopt;
  return f;
}

Filter filter_from_env() {
  if (const char* env = std::getenv("SPDLOG_LEVEL")) {
    // If SPDLOG_LEVEL does not parse, it is ignored and the default filter is used.
    if (auto f = parse_filter(env)) return *f;
  }
  return *parse_filter(kDefaultFilter);
}

bool install(const Filter& filter, std::shared_ptr<spdlog::sinks::sink> sink) {
  std::lock_guard lock(g_install_mutex);
  // A second install changes nothing and returns false, and run reports that as a startup failure.
  if (std::atomic_load(&g_state)) return false;
  std::atomic_store(&g_state, std::shared_ptr<const State>(
                                  std::make_shared<State>(State{filter, make_logger(sink)})));
  return true;
}

// Unlike install, this overwrites any existing state. A log call still running keeps its old State
// alive through its own shared_ptr copy.
void replace_for_testing(const Filter& filter, std::shared_ptr<spdlog::sinks::sink> sink) {
  std::lock_guard lock(g_install_mutex);
  std::atomic_store(&g_state, std::shared_ptr<const State>(
                                  std::make_shared<State>(State{filter, make_logger(sink)})));
}

void log(Level level, std::string_view target, std::string_view message) {
  // The local copy keeps the State and its logger alive for this call even if replace_for_testing
  // swaps the state meanwhile.
  auto state = std::atomic_load(&g_state);
  if (!state || !state->filter.enabled(target, level)) return;
  state->logger->log(spdlog::level::info, "{} {}: {}", level_word(level), target, message);
}

}  // namespace Snapmender_lib::logging
