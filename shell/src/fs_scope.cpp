/*
 * Decides which files the page may reach and serves its read commands. A path is refused if
 * malformed, then canonicalised and tested against the scope's deny patterns and then its allow
 * patterns or the run-time allow list that dialogs fill. The read commands open first and re-check
 * the real path of the opened descriptor before using it. PathPattern compiles scope entries into
 * literal, glob and any-depth components matched against canonical paths. RuntimeAllowList keeps
 * its granted files and folders behind a mutex.
 */
#include "fs_scope.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace snapmender::shell {

namespace {

// Reads refuse a file over 2 GiB, whether by its fstat size or by growth during the read.
constexpr std::size_t kMaxReadBytes = std::size_t{1} << 31;  // 2 GiB
// read_dir stops listing after this many entries without reporting an error.
constexpr std::size_t kMaxDirEntries = 100000;

// Empty names are dropped: "//a//b/" gives {"a","b"}. The views point into p, which must outlive
// the result.
std::vector<std::string_view> split_path(std::string_view p) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < p.size()) {
    auto j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    if (j > i) out.push_back(p.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// realpath resolves every link and fails if any part is missing; the buffer is PATH_MAX as it
// requires.
std::optional<std::string> realpath_of(const std::string& p) {
  char buf[PATH_MAX];
  if (!::realpath(p.c_str(), buf)) return std::nullopt;
  return std::string(buf);
}

bool has_dotdot(std::string_view p) {
  for (auto part : split_path(p))
    if (part == "..") return true;
  return false;
}

// Relative, climbing, or with a NUL inside (the system calls would see a shorter path than the
// one checked).
bool malformed(const std::string& path) {
  // The NUL test matters because c_str ends at the first NUL; a decoded "%00" from
  // path_from_argument is refused here.
  return path.empty() || path[0] != '/' || path.find('\0') != std::string::npos || has_dotdot(path);
}

// readlink does not add a NUL, so its length is used. An empty result on failure makes
// open_checked refuse.
std::string fd_real_path(int fd) {
  char buf[PATH_MAX];
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  auto n = ::readlink(link.c_str(), buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

// Iterative backtracking match of the whole text: '?' takes one character and '*' any run,
// including '/'. For "a*c" against "abc": 'a' matches, '*' records star_p=1, 'c' fails on 'b',
// then the star takes 'b' and 'c' matches.
bool wildcard_name(std::string_view p, std::string_view s) {
  std::size_t pi = 0, si = 0, star_p = std::string_view::npos, star_s = 0;
  while (si < s.size()) {
    if (pi < p.size() && p[pi] == '*') {
      star_p = pi++;
      star_s = si;
    } else if (pi < p.size() && (p[pi] == '?' || p[pi] == s[si])) {
      ++pi;
      ++si;
    } else if (star_p != std::string_view::npos) {
      pi = star_p + 1;
      si = ++star_s;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

std::string errno_text(int e) { return std::strerror(e); }

struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens, then re-checks the real path of what was opened: a link swapped in after the first
// check cannot lead out of reach.
std::variant<int, std::string> open_checked(const std::string& path, int flags,
                                            const PathScope& scope, const RuntimeAllowList& rt) {
  // The name is checked before opening and the descriptor's real path after, so a link swapped in
  // between is caught.
  if (auto refusal = check_path(path, scope, rt)) return *refusal;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) return "failed to open " + path + ": " + errno_text(errno);
  std::string real = fd_real_path(fd);
  // The same deny-then-allow order as check_path, applied to what was really opened.
  bool admitted = !real.empty() && !scope.forbids(real) && (rt.allows(real) || scope.allows(real));
  if (!admitted) {
    ::close(fd);
    return forbidden_path(path);
  }
  return fd;
}

}  // namespace

FsRoots default_roots() {
  FsRoots r;
  const char* home = std::getenv("HOME");
  std::string h = home && *home ? home : "/";
  // Falls back to the raw text when realpath fails.
  r.home = realpath_of(h).value_or(h);
  std::string dl;
  // The XDG user-dirs file names the download folder; else ~/Downloads.
  std::string cfg = std::getenv("XDG_CONFIG_HOME") && *std::getenv("XDG_CONFIG_HOME")
                        ? std::getenv("XDG_CONFIG_HOME")
                        : h + "/.config";
  std::ifstream dirs(cfg + "/user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    const std::string key = "XDG_DOWNLOAD_DIR=\"";
    // Only lines of the form XDG_DOWNLOAD_DIR="…" count, and a later one overrides an earlier.
    // "$HOME/Dl" becomes h + "/Dl"; results that are not absolute are ignored.
    if (line.rfind(key, 0) == 0 && line.size() > key.size() && line.back() == '"') {
      std::string v = line.substr(key.size(), line.size() - key.size() - 1);
      if (v.rfind("$HOME", 0) == 0) v = h + v.substr(5);
      if (!v.empty() && v[0] == '/') dl = v;
    }
  }
  if (dl.empty()) dl = h + "/Downloads";
  // canonical_path also accepts a folder that does not exist yet, as long as its parent does.
  r.download = canonical_path(dl).value_or(dl);
  r.tmp = realpath_of("/tmp").value_or("/tmp");
  return r;
}

// For a missing "/home/u/new.jpg" the result is realpath("/home/u") + "/new.jpg", and "/new" gives
// "/new". A trailing slash, "." or ".." as the last name gives nothing.
std::optional<std::string> canonical_path(const std::string& path) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  if (auto r = realpath_of(path)) return r;
  auto slash = path.find_last_of('/');
  std::string name = path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  auto rd = realpath_of(dir);
  if (!rd) return std::nullopt;
  return (*rd == "/" ? "" : *rd) + "/" + name;
}

std::optional<PathPattern> PathPattern::compile(std::string_view pattern, const FsRoots& roots) {
  std::string text(pattern);
  auto subst = [&](std::string_view var, const std::string& value) {
    if (text.rfind(var, 0) == 0 && (text.size() == var.size() || text[var.size()] == '/'))
      text = value + text.substr(var.size());
  };
  subst("$HOME", roots.home);
  subst("$DOWNLOAD", roots.download);
  if (text.empty() || text[0] != '/') return std::nullopt;
  PathPattern p;
  auto parts = split_path(text);
  // The literal folders before the first wildcard are matched in canonical form.
  std::size_t lit = 0;
  while (lit < parts.size() && parts[lit].find_first_of("*?") == std::string_view::npos) ++lit;
  std::string prefix;
  for (std::size_t i = 0; i < lit; ++i) prefix += "/" + std::string(parts[i]);
  if (prefix.empty()) prefix = "/";
  // The literal prefix is resolved through links so it compares equal to canonical paths; a
  // missing prefix is kept as written.
  std::string canon = realpath_of(prefix).value_or(prefix);
  for (auto c : split_path(canon)) p.comps_.push_back({Comp::Literal, std::string(c)});
  for (std::size_t i = lit; i < parts.size(); ++i) {
    // "**" counts only as a whole name; "a**" is an ordinary glob.
    if (parts[i] == "**")
      p.comps_.push_back({Comp::AnyDepth, {}});
    else if (parts[i].find_first_of("*?") != std::string_view::npos)
      p.comps_.push_back({Comp::Glob, std::string(parts[i])});
    else
      p.comps_.push_back({Comp::Literal, std::string(parts[i])});
  }
  return p;
}

// Recursive matcher: pi indexes components and si indexes names.
bool PathPattern::match_from(std::size_t pi, const std::vector<std::string_view>& parts,
                             std::size_t si) const {
  for (; pi < comps_.size(); ++pi) {
    const auto& c = comps_[pi];
    if (c.kind == Comp::AnyDepth) {
      // Zero or more names, none of them hidden.
      for (std::size_t k = si;; ++k) {
        if (match_from(pi + 1, parts, k)) return true;
        if (k >= parts.size() || parts[k].front() == '.') return false;
      }
    }
    // Components remain but the names have run out.
    if (si >= parts.size()) return false;
    if (c.kind == Comp::Literal) {
      if (parts[si] != c.text) return false;
    } else if (parts[si].front() == '.' || !wildcard_name(c.text, parts[si])) {
      return false;
    }
    ++si;
  }
  // Every name must be consumed, so a pattern ending at a folder does not match what is inside it.
  return si == parts.size();
}

bool PathPattern::matches(std::string_view canonical) const {
  if (canonical.empty() || canonical[0] != '/') return false;
  return match_from(0, split_path(canonical), 0);
}

// Entries that are not objects, or that have no string "path", are skipped, and patterns that fail
// to compile are dropped.
PathScope::PathScope(const ScopeRecord& record, const FsRoots& roots) {
  auto add = [&](const std::vector<Json>& values, std::vector<PathPattern>& out) {
    for (const auto& v : values) {
      if (!v.is_object() || !v.contains("path") || !v["path"].is_string()) continue;
      if (auto p = PathPattern::compile(v["path"].get<std::string>(), roots)) out.push_back(*p);
    }
  };
  add(record.allow, allow_);
  add(record.deny, deny_);
}

bool PathScope::allows(std::string_view c) const {
  for (const auto& p : allow_)
    if (p.matches(c)) return true;
  return false;
}

bool PathScope::forbids(std::string_view c) const {
  for (const auto& p : deny_)
    if (p.matches(c)) return true;
  return false;
}

// Inputs that cannot be canonicalised are ignored. The kind is fixed at add time: stat follows
// links, and a missing path or a stat failure is stored as a file.
void RuntimeAllowList::add(const std::string& path) {
  auto canon = canonical_path(path);
  if (!canon) return;
  struct stat st {};
  bool dir = ::stat(canon->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  std::lock_guard lock(mu_);
  (dir ? dirs_ : files_).push_back(*canon);
}

// Folder "/h/P" allows itself and "/h/P/a.jpg", but not "/h/P/s/a.jpg" or "/h/P/.x".
bool RuntimeAllowList::allows(std::string_view c) const {
  std::lock_guard lock(mu_);
  for (const auto& f : files_)
    if (f == c) return true;
  for (const auto& d : dirs_) {
    if (d == c) return true;
    auto slash = c.find_last_of('/');
    std::string_view parent = slash == 0 ? "/" : c.substr(0, slash);
    // As for the application's own commands, a hidden name inside a granted folder needs its
    // own dialog.
    if (slash != std::string_view::npos && parent == d && c.substr(slash + 1).front() != '.') return true;
  }
  return false;
}

namespace {
// `c` is `root` or lies inside it with no hidden name on the way down.
bool visible_within(std::string_view c, std::string_view root) {
  // Root "/h/P" admits "/h/P/s/a.jpg" but not "/h/Px" (no '/' after the prefix) or "/h/P/.git/x".
  if (c == root) return true;
  std::string_view prefix = root == "/" ? std::string_view() : root;
  if (c.size() <= prefix.size() + 1 || c.substr(0, prefix.size()) != prefix || c[prefix.size()] != '/')
    return false;
  for (auto part : split_path(c.substr(prefix.size())))
    if (part.front() == '.') return false;
  return true;
}

// "/a/b" gives "/a", and "/a" gives "/".
std::string_view parent_of(std::string_view c) {
  auto slash = c.find_last_of('/');
  return slash == 0 || slash == std::string_view::npos ? std::string_view("/") : c.substr(0, slash);
}
}  // namespace

// A granted file "/h/P/e.jpg" also grants "/h/P/out.jpg" but not "/h/P/.x"; a granted folder
// reaches any depth through visible names.
bool RuntimeAllowList::grants(std::string_view c) const {
  std::lock_guard lock(mu_);
  for (const auto& f : files_)
    if (f == c || (parent_of(c) == parent_of(f) && visible_within(c, parent_of(f)))) return true;
  for (const auto& d : dirs_)
    if (visible_within(c, d)) return true;
  return false;
}

std::string forbidden_path(std::string_view path) { return "forbidden path: " + std::string(path); }

std::string path_from_argument(const std::string& text) {
  std::string_view rest = text;
  if (rest.rfind("file://", 0) != 0) return text;
  rest.remove_prefix(7);
  // Nine characters are removed so the slash after "localhost" remains.
  if (rest.rfind("localhost/", 0) == 0) rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/') return text;  // another host: not ours to read
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 &&
        hex(rest[i + 2]) >= 0) {
      out += static_cast<char>(hex(rest[i + 1]) * 16 + hex(rest[i + 2]));
      i += 2;
    } else if (rest[i] == '?' || rest[i] == '#') {
      break;
    } else {
      out += rest[i];
    }
  }
  return out;
}

// Deny is tested before allow, so a deny pattern wins over either allow source.
std::optional<std::string> check_path(const std::string& path, const PathScope& scope,
                                      const RuntimeAllowList& rt) {
  if (malformed(path))
    return forbidden_path(path);
  auto canon = canonical_path(path);
  if (!canon) return forbidden_path(path);
  // Nothing forbids in either list today; the order still honours a future deny entry.
  if (scope.forbids(*canon)) return forbidden_path(path);
  if (rt.allows(*canon) || scope.allows(*canon)) return std::nullopt;
  return forbidden_path(path);
}

// Unknown commands and non-string values contribute nothing; duplicates are kept.
std::vector<std::string> app_command_paths(std::string_view command, const Json& args) {
  std::vector<std::string> out;
  if (!args.is_object()) return out;
  auto take = [&](const Json& v) {
    if (v.is_string()) out.push_back(v.get<std::string>());
  };
  auto take_keys = [&](const Json& obj, std::initializer_list<const char*> keys) {
    if (!obj.is_object()) return;
    for (const char* k : keys)
      if (auto it = obj.find(k); it != obj.end()) take(*it);
  };
  if (command == "read_metadata") {
    take_keys(args, {"path"});
  } else if (command == "compare_metadata" || command == "transfer_metadata") {
    take_keys(args, {"sourcePath", "targetPath"});
  } else if (command == "generate_jpeg") {
    take_keys(args, {"originalPath", "editedPath", "outputPath"});
  } else if (command == "find_matches" || command == "analyze_photos") {
    if (auto it = args.find("paths"); it != args.end() && it->is_array())
      for (const auto& p : *it) take(p);
  } else if (command == "batch_transfer") {
    // A pair is {"sourcePath", "targetPath"} or [source, target].
    if (auto it = args.find("pairs"); it != args.end() && it->is_array())
      for (const auto& pair : *it) {
        take_keys(pair, {"sourcePath", "targetPath"});
        // The array form of a pair takes every string element.
        if (pair.is_array())
          for (const auto& p : pair) take(p);
      }
  }
  // get_default_output_path only joins names: it reads and writes nothing.
  return out;
}

std::optional<std::string> check_granted(const std::string& path, const RuntimeAllowList& rt) {
  if (malformed(path))
    return forbidden_path(path);
  auto canon = canonical_path(path);
  if (!canon || !rt.grants(*canon)) return forbidden_path(path);
  return std::nullopt;
}

// O_NONBLOCK keeps opening a FIFO from blocking; it is then refused as not a regular file.
FsResult fs_read_file(const std::string& path, const PathScope& scope, const RuntimeAllowList& rt) {
  auto opened = open_checked(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, scope, rt);
  if (auto* err = std::get_if<std::string>(&opened)) return *err;
  FdCloser fd{std::get<int>(opened)};
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) return "failed to read " + path + ": " + errno_text(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file: " + path;
  if (static_cast<std::uint64_t>(st.st_size) > kMaxReadBytes) return "file too large: " + path;
  constexpr std::size_t kGrowth = 65536;
  Bytes out;
  // Room to look for a longer file without moving what was read: one copy of the file at the
  // peak, unless it grew by more than this since fstat.
  out.reserve(static_cast<std::size_t>(st.st_size) + kGrowth);
  // The vector is sized to the fstat length, and read fills it from got onward.
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  for (;;) {
    // A full buffer means the file may have grown, so another 65536 bytes are added up to the cap.
    if (got == out.size()) {
      if (out.size() >= kMaxReadBytes) return "file too large: " + path;
      out.resize(out.size() + kGrowth);  // the file grew since fstat
    }
    auto n = ::read(fd.fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return "failed to read " + path + ": " + errno_text(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Trims to the bytes actually read, which also covers a file that shrank.
  out.resize(got);
  return out;
}

FsResult fs_exists(const std::string& path, const PathScope& scope, const RuntimeAllowList& rt) {
  if (auto refusal = check_path(path, scope, rt)) return *refusal;
  struct stat st {};
  // lstat counts a dangling link as existing; this path is checked by name only, without opening.
  return Json(::lstat(path.c_str(), &st) == 0);
}

FsResult fs_read_dir(const std::string& path, const PathScope& scope, const RuntimeAllowList& rt) {
  auto opened = open_checked(path, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC, scope, rt);
  if (auto* err = std::get_if<std::string>(&opened)) return *err;
  // On success the DIR takes over the descriptor and closedir closes it; on failure it is closed
  // here.
  DIR* d = ::fdopendir(std::get<int>(opened));
  if (!d) {
    ::close(std::get<int>(opened));
    return "failed to read directory " + path + ": " + errno_text(errno);
  }
  struct DirCloser {
    void operator()(DIR* p) const { ::closedir(p); }
  };
  std::unique_ptr<DIR, DirCloser> guard(d);
  Json entries = Json::array();
  while (auto* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (entries.size() >= kMaxDirEntries) break;
    struct stat st {};
    bool link = false, dir = false, file = false;
    // If lstat fails, all three flags stay false. A link is followed for the directory and file
    // flags, so a dangling link reports only isSymlink.
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      link = S_ISLNK(st.st_mode);
      dir = S_ISDIR(st.st_mode);
      file = S_ISREG(st.st_mode);
      if (link && ::fstatat(::dirfd(d), e->d_name, &st, 0) == 0) {
        dir = S_ISDIR(st.st_mode);
        file = S_ISREG(st.st_mode);
      }
    }
    entries.push_back(Json{{"name", name}, {"isDirectory", dir}, {"isFile", file}, {"isSymlink", link}});
  }
  return entries;
}

std::optional<std::string> check_open_url(const Json& args, const ScopeRecord& scope) {
  if (!args.is_object() || !args.contains("url") || !args["url"].is_string())
    return std::string("invalid args for command open_url: missing url");
  std::string url = args["url"].get<std::string>();
  // Any "with" value other than null is refused, even an empty one.
  if (args.contains("with") && !args["with"].is_null())
    return "Not allowed to open url " + url + " with a named program";
  for (const auto& v : scope.deny)
    if (v.is_object() && v.contains("url") && v["url"].is_string() &&
        wildcard_name(v["url"].get<std::string>(), url))
      return "Not allowed to open url " + url;
  for (const auto& v : scope.allow)
    if (v.is_object() && v.contains("url") && v["url"].is_string() &&
        wildcard_name(v["url"].get<std::string>(), url))
      return std::nullopt;
  return "Not allowed to open url " + url;
}

}  // namespace snapmender::shell
