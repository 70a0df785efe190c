// The engine's own view of a read: one line per tag, for tests, benchmarks and people.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dump_line.hpp"
#include "metaweft/file_view.hpp"
#include "metaweft/metaweft.hpp"

namespace {

constexpr const char* kUsage =
    "usage: metaweft-dump [--tag NAME]... [--mwg] [--keep-duplicates] [--unknown N]\n"
    "                     [--extract-embedded] [--process-compressed] FILE\n"
    "Prints family0 TAB family1 TAB name TAB value for every tag of FILE.\n"
    "Exit status: 0 read, 1 the read failed (error on standard error), 2 bad arguments.\n";

// Status 2 is the code kUsage gives for bad arguments; each parsing failure returns through here
// with the message and usage on standard error.
int usage_error(const char* what) {
  std::fprintf(stderr, "metaweft-dump: %s\n%s", what, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  metaweft::Metaweft handle;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--tag") {
      if (++i >= argc) return usage_error("--tag needs a name");
      handle.requested_tags.emplace_back(argv[i]);
    } else if (a == "--mwg") {
      handle.mwg_composites = true;
    } else if (a == "--keep-duplicates") {
      handle.keep_duplicates = true;
    } else if (a == "--extract-embedded") {
      handle.extract_embedded = true;
    } else if (a == "--process-compressed") {
      handle.process_compressed = true;
    } else if (a == "--unknown") {
      if (++i >= argc) return usage_error("--unknown needs a level");
      std::string_view v = argv[i];
      unsigned level = 0;
      // from_chars into an unsigned rejects a sign and the end check rejects trailing text, so
      // "-1" and "7x" fail; 300 parses but fails the 255 limit.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), level);
      if (ec != std::errc() || end != v.data() + v.size() || level > 255)
        return usage_error("--unknown takes a level from 0 to 255");
      handle.show_unknown = static_cast<std::uint8_t>(level);
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a.size() > 1 && a[0] == '-' && a != "--") {
      return usage_error(("unknown option " + std::string(a)).c_str());
    } else {
      // After "--" the next argument is FILE even if it starts with '-'; a trailing "--" leads to
      // "no FILE given".
      if (a == "--") {
        if (++i >= argc) break;
      }
      if (file) return usage_error("one FILE only");
      file = argv[i];
    }
  }
  if (!file) return usage_error("no FILE given");

  // The outer result fails when the file cannot be read and the inner one when extraction fails;
  // both print the error and exit 1.
  auto read = metaweft::read_file_with(
      file, [&](std::span<const std::uint8_t> data) { return handle.extract_info_from_bytes(data, file); });
  if (!read) {
    std::fprintf(stderr, "%s\n", read.error().debug_string().c_str());
    return 1;
  }
  auto& tags = *read;
  if (!tags) {
    std::fprintf(stderr, "%s\n", tags.error().debug_string().c_str());
    return 1;
  }
  std::string out;
  for (const auto& t : *tags) {
    out += metaweft::dump_line::format(t);
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  // All lines are written at once; a failed flush also gives status 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
