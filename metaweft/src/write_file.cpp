/*
 * Replaces a file's contents by writing a uniquely named temporary file beside it, giving it the
 * destination's permission bits, syncing it, renaming it over the destination and syncing the
 * folder. A per-thread open gate, installed by ScopedOpenGate, can refuse paths by their
 * kernel-resolved real path. When a gate is set, WriteTarget::open holds the parent folder open
 * and hands replace_file a path through that descriptor, so every later step acts on the folder
 * that was checked.
 */
#include "write_file.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "metaweft/file_io.hpp"
#include "path_util.hpp"

namespace metaweft::write_file {
namespace {
// Test-only; while empty, fail_at is false and no step is forced to fail.
FailureHook g_hook;
bool fail_at(Step s) { return g_hook && g_hook(s); }
}  // namespace

// Owns one descriptor and closes it when the scope ends; code that closes by hand sets -1 first so
// it is not closed twice.
struct Fd {
  int fd = -1;
  ~Fd() { if (fd >= 0) ::close(fd); }
};

void set_failure_hook_for_tests(FailureHook hook) { g_hook = std::move(hook); }

// The extension is dropped with its dot, so "photo.jpg" gives "photo.XXXXXX.metaweft_tmp" and
// "README" gives "README.XXXXXX.metaweft_tmp".
std::string temp_template(std::string_view dest) {
  // The destination's extension is replaced by the marker; a name without one keeps it whole.
  std::string base(dest);
  if (auto ext = path_util::extension(dest)) base.resize(base.size() - ext->size() - 1);
  return base + ".XXXXXX.metaweft_tmp";
}

Result<Unit> replace_file(std::string_view shown, std::span<const std::uint8_t> bytes) {
  auto target = WriteTarget::open(shown);
  if (!target) return std::move(target).error();
  const std::string& dest = target->path();
  if (auto refusal = read_only_refusal(dest, shown)) return *refusal;
  std::string tmpl = temp_template(dest);
  // sizeof counts the trailing NUL, so this is the 13 characters of ".metaweft_tmp"; mkostemps
  // then fills only the six X's before them.
  static constexpr int kSuffix = sizeof(".metaweft_tmp") - 1;
  Fd f;
  if (fail_at(Step::Create)) return Error::io(EACCES);
  // mkostemps creates the file exclusively and rewrites tmpl in place, so tmpl now names the file
  // that fail() unlinks.
  f.fd = ::mkostemps(tmpl.data(), kSuffix, O_CLOEXEC);
  if (f.fd < 0) return Error::io(errno);
  // Removes the temporary file before reporting; the Fd still closes the descriptor if it is open.
  auto fail = [&](int err) -> Result<Unit> {
    ::unlink(tmpl.c_str());
    return Error::io(err);
  };
  // Keep the destination's permission bits; a new file gets the usual 0666 less the umask.
  struct stat st{};
  mode_t mode;
  if (::stat(dest.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is set to 0 and put back at once; a umask of
    // 022 gives 0644.
    mode_t um = ::umask(0);
    ::umask(um);
    mode = 0666 & ~um;
  }
  if (::fchmod(f.fd, mode) != 0) return fail(errno);
  if (fail_at(Step::Write)) return fail(ENOSPC);
  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop moves on by what was written and retries
  // after a signal interruption.
  while (done < bytes.size()) {
    ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (fail_at(Step::Sync)) return fail(EIO);
  if (::fsync(f.fd) != 0) return fail(errno);
  // close can report a deferred write error, and the descriptor is released either way, so it is
  // marked -1 before returning.
  if (::close(f.fd) != 0) { f.fd = -1; return fail(errno); }
  f.fd = -1;
  if (fail_at(Step::Rename)) return fail(EXDEV);
  // The rename swaps the destination in one step; only then is the folder synced so the new name
  // survives a crash.
  if (::rename(tmpl.c_str(), dest.c_str()) != 0) return fail(errno);
  return sync_parent_folder(dest);
}

}  // namespace metaweft::write_file

namespace metaweft {

namespace {

// Each thread has its own gate; ScopedOpenGate swaps it in and puts the previous one back.
thread_local std::shared_ptr<const OpenGate> t_gate;

// The real path of an open descriptor, from the kernel's own record (never re-resolved by name).
std::string real_path_of_fd(int fd) {
  // readlink does not end the text with NUL, so n is used as the length; an empty result means no
  // path was found.
  char buf[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  auto n = ::readlink(link.c_str(), buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

Error refused(std::string text) {
  Error e = Error::io(EACCES);
  e.text = std::move(text);
  return e;
}

}  // namespace

ScopedOpenGate::ScopedOpenGate(std::shared_ptr<const OpenGate> gate) : previous_(std::move(t_gate)) {
  t_gate = std::move(gate);
}

ScopedOpenGate::~ScopedOpenGate() { t_gate = std::move(previous_); }

std::shared_ptr<const OpenGate> current_open_gate() { return t_gate; }

// No gate, or an empty one, admits everything; otherwise the gate's refusal text becomes an EACCES
// error.
std::optional<Error> admit_opened(int fd, std::string_view shown) {
  if (!t_gate || !*t_gate) return std::nullopt;
  // No real path (no /proc): nothing can be shown to be inside, so nothing is.
  std::string real = real_path_of_fd(fd);
  std::optional<std::string> refusal =
      real.empty() ? std::optional<std::string>("forbidden path: " + std::string(shown)) : (*t_gate)(real, shown);
  if (refusal) return refused(std::move(*refusal));
  return std::nullopt;
}

bool stat_admitted(std::string_view path, struct ::stat& out) {
  const std::string p(path);
  // A path with an embedded NUL would be cut short as a C string, so it is never looked up.
  if (p.find('\0') != std::string::npos) return false;
  if (!t_gate || !*t_gate) return ::stat(p.c_str(), &out) == 0;
  write_file::Fd f;
  // O_PATH opens without reading, so the object that is checked is the same one fstat describes.
  f.fd = ::open(p.c_str(), O_PATH | O_CLOEXEC);
  return f.fd >= 0 && !admit_opened(f.fd, path) && ::fstat(f.fd, &out) == 0;
}

// Example: "/tmp/x" with the folder on descriptor 5 gives path "/proc/self/fd/5/x", while the gate
// is asked about "/tmp/x"; the root case avoids "//x". Without a gate the path is kept as given,
// with no descriptor.
Result<WriteTarget> WriteTarget::open(std::string_view path) {
  if (!t_gate || !*t_gate) return WriteTarget(-1, std::string(path));
  auto name = path_util::last_component(path);
  if (!name || *name == "." || path.find('\0') != std::string_view::npos)
    return refused("forbidden path: " + std::string(path));
  std::string dir = path_util::parent(path).value_or("");
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Error::io(errno);
  WriteTarget target(fd, "/proc/self/fd/" + std::to_string(fd) + "/" + *name);
  std::string real = real_path_of_fd(fd);
  std::optional<std::string> refusal;
  if (real.empty()) refusal = "forbidden path: " + std::string(path);
  else refusal = (*t_gate)(real == "/" ? "/" + *name : real + "/" + *name, path);
  if (refusal) return refused(std::move(*refusal));
  return target;
}

// The source is left at -1 so only one destructor closes the folder.
WriteTarget::WriteTarget(WriteTarget&& other) noexcept
    : dir_fd_(std::exchange(other.dir_fd_, -1)), path_(std::move(other.path_)) {}

WriteTarget::~WriteTarget() {
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

std::optional<Error> read_only_refusal(std::string_view path, std::string_view shown) {
  const std::string p(path);
  struct stat st{};
  // A file that cannot be stat'ed, such as one not yet made, is not refused; only the owner-write
  // bit is tested.
  if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IWUSR)) return std::nullopt;
  return refused("the file is read-only: " + std::string(shown.empty() ? path : shown));
}

Result<Unit> sync_parent_folder(std::string_view path) {
  std::string dir = path_util::parent(path).value_or("");
  if (dir.empty()) dir = ".";
  write_file::Fd f;
  f.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (f.fd < 0) return Error::io(errno);
  // Some file systems cannot sync a folder; the rename itself has happened.
  if (::fsync(f.fd) != 0 && errno != EINVAL && errno != EROFS) return Error::io(errno);
  return Unit{};
}

}  // namespace metaweft
