#pragma once
// Structured logging: a target per module, a filter of target prefixes and levels.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace spdlog::sinks {
class sink;
}

namespace Snapmender_lib::logging {

enum class Level { Trace = 0, Debug, Info, Warn, Error, Off };

struct Directive {
  std::string target;  // empty: every target
  Level level = Level::Off;
};

struct Filter {
  std::vector<Directive> directives;
  // The longest matching target prefix decides; a bare level covers the rest.
  bool enabled(std::string_view target, Level level) const;
};

inline constexpr std::string_view kDefaultFilter = "Snapmender=debug";

// Grammar: `level` or `target=level` (or a bare `target`), comma separated.
std::optional<Filter> parse_filter(std::string_view text);
// SPDLOG_LEVEL when it parses, else the default filter.
Filter filter_from_env();

// Installs the process-wide logger (standard output unless a sink is given). Fails when one is
// installed already.
bool install(const Filter& filter, std::shared_ptr<spdlog::sinks::sink> sink = nullptr);
// Swaps the installed logger, for tests that read what was logged.
void replace_for_testing(const Filter& filter, std::shared_ptr<spdlog::sinks::sink> sink);

void log(Level level, std::string_view target, std::string_view message);

template <class... A>
void warn(std::string_view target, fmt::format_string<A...> f, A&&... a) {
  log(Level::Warn, target, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void info(std::string_view target, fmt::format_string<A...> f, A&&... a) {
  log(Level::Info, target, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void debug(std::string_view target, fmt::format_string<A...> f, A&&... a) {
  log(Level::Debug, target, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace Snapmender_lib::logging
