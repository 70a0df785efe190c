/*
 * Tests for the log filter. parse_filter turns a comma-separated list of levels and target=level
 * directives into an optional filter. enabled(target, level) is expected to follow the longest
 * target prefix that matches. kDefaultFilter passes Snapmender_lib targets from debug up, and
 * filter_from_env uses SPDLOG_LEVEL only when it parses.
 */
#include "logging.hpp"

#include <gtest/gtest.h>

using namespace Snapmender_lib::logging;

TEST(LogFilter, DefaultLetsDebugOfSnapmenderTargetsThrough) {
  auto f = *parse_filter(kDefaultFilter);
  EXPECT_TRUE(f.enabled("Snapmender_lib::engine::metadata_engine", Level::Debug));
  EXPECT_TRUE(f.enabled("Snapmender_lib::commands::matching", Level::Warn));
  EXPECT_FALSE(f.enabled("Snapmender_lib::commands::matching", Level::Trace));
  // The default sets no global level, so a target outside Snapmender_lib is blocked even at error.
  EXPECT_FALSE(f.enabled("metaweft", Level::Error));
}

TEST(LogFilter, GrammarAndPrefixMatching) {
  auto f = *parse_filter("warn,Snapmender_lib::commands=debug, Snapmender_lib::commands::matching=error");
  EXPECT_TRUE(f.enabled("other", Level::Warn));
  EXPECT_FALSE(f.enabled("other", Level::Info));
  EXPECT_TRUE(f.enabled("Snapmender_lib::commands::generate", Level::Debug));
  EXPECT_FALSE(f.enabled("Snapmender_lib::commands::matching", Level::Warn));
  EXPECT_TRUE(f.enabled("Snapmender_lib::commands::matching", Level::Error));

  auto off = *parse_filter("off");
  EXPECT_FALSE(off.enabled("Snapmender_lib", Level::Error));
  auto bare = *parse_filter("Snapmender_lib::engine");
  EXPECT_TRUE(bare.enabled("Snapmender_lib::engine::metadata_engine", Level::Trace));
  EXPECT_FALSE(bare.enabled("Snapmender_lib::commands", Level::Error));
  EXPECT_TRUE(parse_filter("INFO").has_value());

  // Each of these is rejected: an empty spec or directive, a missing or unknown level, an empty
  // target, a space inside a target and a bracketed span.
  for (const char* bad : {"", ",", "a=", "a=loud", "=debug", "a b=info", "x[span]=info"})
    EXPECT_FALSE(parse_filter(bad).has_value()) << bad;
}

TEST(LogFilter, EnvironmentVariableReplacesTheDefaultOnlyWhenItParses) {
  ::setenv("SPDLOG_LEVEL", "error", 1);
  // A value that parses replaces the default entirely, so warn is blocked even for Snapmender_lib;
  // SPDLOG_LEVEL is process-wide and is unset at the end.
  EXPECT_FALSE(filter_from_env().enabled("Snapmender_lib::x", Level::Warn));
  EXPECT_TRUE(filter_from_env().enabled("anything", Level::Error));
  ::setenv("SPDLOG_LEVEL", "not a filter!", 1);
  EXPECT_TRUE(filter_from_env().enabled("Snapmender_lib::x", Level::Debug));
  EXPECT_FALSE(filter_from_env().enabled("anything", Level::Error));
  ::unsetenv("SPDLOG_LEVEL");
  EXPECT_TRUE(filter_from_env().enabled("Snapmender_lib::x", Level::Debug));
}
