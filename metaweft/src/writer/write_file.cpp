/*
 * Replaces files by writing a mkostemps temporary beside the destination, then renaming it over
 * the destination. The temporary takes the original's owner, group, extended attributes and mode,
 * or a requested or umask-based mode for a new file. It is written, fsynced and closed before the
 * rename, and the parent folder is synced afterwards. The destination's Identity (device, inode,
 * size, mtime) is compared with the caller's expectation both at the start and just before the
 * rename, so a file that someone else changed meanwhile is left alone. A thread-local gate,
 * installed by ScopedOpenGate, can refuse paths: WriteTarget::open and admit_opened check the real
 * path recorded by the kernel for an open descriptor. Temporaries left in the folder for over an
 * hour are removed before each write.
 */
#include "writer/write_file.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "base/path_util.hpp"
#include "metaweft/file_io.hpp"

namespace metaweft::write_file {
namespace {
// When set, fail_at lets a test make replace_file fail at a chosen step.
FailureHook g_hook;
bool fail_at(Step s) { return g_hook && g_hook(s); }

// temp_template and is_temp_name must agree on this suffix.
constexpr std::string_view kMarker = ".metaweft_tmp";
// Extended attributes the kernel can hold: names list and one value at most 64 KiB each.
constexpr std::size_t kXattrMax = 64 * 1024;
// Folders are scanned for stale temporaries only this far, so a huge folder costs little.
constexpr std::size_t kMaxScannedEntries = 100000;
// Temporaries last modified over an hour ago count as abandoned.
constexpr std::int64_t kStaleSeconds = 3600;

Error refusal(int code, std::string text) {
  Error e = Error::io(code);
  e.text = std::move(text);
  return e;
}

Error changed_meanwhile(std::string_view shown) {
  return refusal(EBUSY, "the file changed while it was being written; it was left as it is now: " +
                            std::string(shown));
}

// "<anything>.XXXXXX.metaweft_tmp" with mkstemp's six letters or digits.
bool is_temp_name(std::string_view name) {
  // The shortest accepted name is "." plus six characters plus the marker, so
  // ".a1B2c3.metaweft_tmp" matches with an empty base.
  if (name.size() < kMarker.size() + 7 || !name.ends_with(kMarker)) return false;
  std::string_view unique = name.substr(name.size() - kMarker.size() - 6, 6);
  if (name[name.size() - kMarker.size() - 7] != '.') return false;
  return std::all_of(unique.begin(), unique.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// Reads one list or value of extended attributes; a size that changes between the two calls
// is retried a few times. -1 with errno on failure.
template <typename Get>
ssize_t read_xattr(std::vector<char>& out, Get get) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A null buffer asks for the size; a value larger than kXattrMax makes the second call fail
    // with ERANGE, and after three tries -1 with ERANGE is returned.
    ssize_t n = get(nullptr, 0);
    if (n < 0) return -1;
    out.resize(std::min<std::size_t>(static_cast<std::size_t>(n), kXattrMax));
    n = get(out.data(), out.size());
    if (n >= 0) return n;
    if (errno != ERANGE) return -1;
  }
  errno = ERANGE;
  return -1;
}

// These errors mean the attribute cannot be carried over, so it is skipped rather than failing the
// write.
bool cannot_carry(int err) { return err == ENOTSUP || err == EPERM || err == EACCES; }

// Gives `fd` the extended attributes of the file at `from` (ACLs included). Those the file
// system or the caller's rights cannot hold are left out; 0 or the errno of a real failure.
int copy_xattrs(const std::string& from, int fd) {
  std::vector<char> names, value;
  ssize_t n = read_xattr(names, [&](char* b, std::size_t s) { return ::llistxattr(from.c_str(), b, s); });
  if (n < 0) return cannot_carry(errno) ? 0 : errno;
  // The list is NUL-separated; strnlen is bounded, so an unterminated last name pushes at past n
  // and is skipped.
  for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
    const char* name = names.data() + at;
    std::size_t len = ::strnlen(name, static_cast<std::size_t>(n) - at);
    at += len + 1;
    if (len == 0 || at > static_cast<std::size_t>(n)) continue;
    ssize_t v = read_xattr(value, [&](char* b, std::size_t s) { return ::lgetxattr(from.c_str(), name, b, s); });
    if (v < 0) {
      // ENODATA: the attribute vanished between the list and the read.
      if (errno == ENODATA || cannot_carry(errno)) continue;
      return errno;
    }
    if (::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(v), 0) != 0 && !cannot_carry(errno))
      return errno;
  }
  return 0;
}

// closedir also closes the descriptor that fdopendir took over.
struct Dir {
  DIR* d = nullptr;
  ~Dir() { if (d) ::closedir(d); }
};

}  // namespace

struct Fd {
  int fd = -1;
  ~Fd() { if (fd >= 0) ::close(fd); }
};

void set_failure_hook_for_tests(FailureHook hook) { g_hook = std::move(hook); }

// "dir/photo.jpg" gives "dir/photo.XXXXXX.metaweft_tmp" (extension and its dot cut); "notes" gives
// "notes.XXXXXX.metaweft_tmp".
std::string temp_template(std::string_view dest) {
  // The destination's extension is replaced by the marker; a name without one keeps it whole.
  std::string base(dest);
  if (auto ext = path_util::extension(dest)) base.resize(base.size() - ext->size() - 1);
  return base + ".XXXXXX" + std::string(kMarker);
}

Identity identity_of(const struct ::stat& st) {
  return Identity{true,
                  static_cast<std::uint64_t>(st.st_dev),
                  static_cast<std::uint64_t>(st.st_ino),
                  static_cast<std::uint64_t>(st.st_size),
                  static_cast<std::int64_t>(st.st_mtim.tv_sec),
                  static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// lstat, so a link's own identity is taken. A missing file gives an empty Identity rather than an
// error, which is what a new-file write expects.
Result<Identity> identity_at(std::string_view path) {
  const std::string p(path);
  struct ::stat st{};
  if (::lstat(p.c_str(), &st) == 0) return identity_of(st);
  if (errno == ENOENT) return Identity{};
  return Error::io(errno);
}

void remove_stale_temporaries(std::string_view folder) {
  const std::string dir = folder.empty() ? std::string(".") : std::string(folder);
  Fd f;
  f.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (f.fd < 0) return;
  // fdopendir owns the descriptor it is given, so a duplicate is used and f.fd stays valid for
  // fstatat and unlinkat.
  int scan = ::dup(f.fd);
  if (scan < 0) return;
  Dir d;
  d.d = ::fdopendir(scan);
  if (!d.d) {
    ::close(scan);
    return;
  }
  const std::int64_t cutoff = static_cast<std::int64_t>(::time(nullptr)) - kStaleSeconds;
  std::size_t seen = 0;
  // Every entry counts toward the limit, matching or not.
  while (seen++ < kMaxScannedEntries) {
    errno = 0;
    const struct dirent* e = ::readdir(d.d);
    if (!e) break;
    if (!is_temp_name(e->d_name)) continue;
    struct ::stat st{};
    // The entry is not followed if it is a link; only regular files older than the cutoff are
    // unlinked, and all errors are ignored.
    if (::fstatat(f.fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || static_cast<std::int64_t>(st.st_mtim.tv_sec) >= cutoff) continue;
    ::unlinkat(f.fd, e->d_name, 0);
  }
}

// The expected identity is taken here with stat, following a link, which matches the lstat of the
// resolved path in the other overload. Change detection therefore covers only this call.
Result<Unit> replace_file(std::string_view shown, std::span<const std::uint8_t> bytes) {
  const std::string p(shown);
  if (p.find('\0') != std::string::npos) return Error::io(EINVAL);
  // Followed through a link, as the replacement will be.
  struct ::stat st{};
  Identity now;
  if (::stat(p.c_str(), &st) == 0) now = identity_of(st);
  else if (errno != ENOENT) return Error::io(errno);
  return replace_file(shown, bytes, Replace{Replace::Kind::Overwrite, now, 0});
}

Result<Unit> replace_file(std::string_view shown, std::span<const std::uint8_t> bytes, const Replace& how) {
  std::string path(shown);
  if (path.find('\0') != std::string::npos) return Error::io(EINVAL);
  const bool overwrite = how.kind == Replace::Kind::Overwrite;
  if (overwrite) {
    // Through a link the file it names is updated, in its own folder, and the link stays.
    struct ::stat lst{};
    // realpath resolves the whole link chain, so the temporary and the rename land beside the real
    // file and the link itself is kept.
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
      std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
      if (!real) return Error::io(errno);
      path = real.get();
    }
  }
  // Without a gate the path is used as given; with one it becomes a /proc/self/fd path under the
  // opened folder.
  auto target = WriteTarget::open(path);
  if (!target) return std::move(target).error();
  const std::string& dest = target->path();
  // A file without the owner write bit is refused before any temporary is created.
  if (auto refused = read_only_refusal(dest, shown)) return *refused;
  struct ::stat st{};
  bool exists = ::lstat(dest.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Error::io(errno);
  // For a new file the expectation is an empty Identity, so a file that appeared meanwhile is
  // refused.
  if ((exists ? identity_of(st) : Identity{}) != how.expected) return changed_meanwhile(shown);
  // A rename would leave the other names pointing at the old content.
  if (overwrite && exists && st.st_nlink > 1)
    return refusal(EMLINK, "the file has other names (hard links) that a replacement would split from it: " +
                               std::string(shown));

  remove_stale_temporaries(path_util::parent(dest).value_or(""));
  std::string tmpl = temp_template(dest);
  // Tells mkostemps that the marker follows the six X characters.
  static constexpr int kSuffix = static_cast<int>(kMarker.size());
  Fd f;
  if (fail_at(Step::Create)) return Error::io(EACCES);
  f.fd = ::mkostemps(tmpl.data(), kSuffix, O_CLOEXEC);
  if (f.fd < 0) return Error::io(errno);
  // Every failure after creation unlinks the temporary; Fd closes it if still open.
  auto fail = [&](Error e) -> Result<Unit> {
    ::unlink(tmpl.c_str());
    return e;
  };
  mode_t mode;
  if (!overwrite) {
    // The owner write bit is always added: a requested 0444 becomes 0644.
    mode = (how.mode & 0777) | S_IWUSR;
  } else if (exists) {
    // The replacement stays the original's: owner and group first (a change of owner clears
    // the set-id bits), then its attributes, then its mode.
    struct ::stat mine{};
    if (::fstat(f.fd, &mine) != 0) return fail(Error::io(errno));
    // fchown is called only on a difference, since changing owner or group generally needs rights
    // the caller may lack.
    if ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) && ::fchown(f.fd, st.st_uid, st.st_gid) != 0)
      return fail(refusal(errno, "the file's owner and group cannot be kept: " + std::string(shown)));
    if (int err = copy_xattrs(dest, f.fd)) return fail(Error::io(err));
    // Includes the set-id and sticky bits, applied after fchown, which would clear them.
    mode = st.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is set to 0 and restored at once; a umask of 022
    // gives 0644.
    mode_t um = ::umask(0);
    ::umask(um);
    mode = 0666 & ~um;
  }
  if (::fchmod(f.fd, mode) != 0) return fail(Error::io(errno));
  if (fail_at(Step::Write)) return fail(Error::io(ENOSPC));
  std::size_t done = 0;
  // Retries on EINTR and continues after short writes until every byte is written.
  while (done < bytes.size()) {
    ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(Error::io(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  if (fail_at(Step::Sync)) return fail(Error::io(EIO));
  // The data reaches the disk before the name points at it.
  if (::fsync(f.fd) != 0) return fail(Error::io(errno));
  int closed = ::close(f.fd);
  // Reset so the Fd destructor does not close the descriptor a second time.
  f.fd = -1;
  if (closed != 0) return fail(Error::io(errno));
  if (fail_at(Step::Rename)) return fail(Error::io(EXDEV));
  // The last look: a file put there meanwhile is someone's newer work and is never replaced.
  auto last = identity_at(dest);
  if (!last) return fail(std::move(last).error());
  if (*last != how.expected) return fail(changed_meanwhile(shown));
  if (::rename(tmpl.c_str(), dest.c_str()) != 0) return fail(Error::io(errno));
  // The rename has happened; syncing the folder makes the new entry durable.
  return sync_parent_folder(dest);
}

}  // namespace metaweft::write_file

namespace metaweft {

namespace {

// Each thread has its own gate; a null or empty gate admits everything.
thread_local std::shared_ptr<const OpenGate> t_gate;

// The real path of an open descriptor, from the kernel's own record (never re-resolved by name).
std::string real_path_of_fd(int fd) {
  char buf[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // readlink does not NUL-terminate; n bounds the string, and a failure gives an empty path.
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

// The previous gate is saved and restored by the destructor, so nested scopes unwind in reverse
// order.
ScopedOpenGate::ScopedOpenGate(std::shared_ptr<const OpenGate> gate) : previous_(std::move(t_gate)) {
  t_gate = std::move(gate);
}

ScopedOpenGate::~ScopedOpenGate() { t_gate = std::move(previous_); }

std::shared_ptr<const OpenGate> current_open_gate() { return t_gate; }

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
  if (p.find('\0') != std::string::npos) return false;
  if (!t_gate || !*t_gate) return ::stat(p.c_str(), &out) == 0;
  write_file::Fd f;
  // O_PATH follows links, so the gate sees the real file; it is checked before fstat fills out.
  f.fd = ::open(p.c_str(), O_PATH | O_CLOEXEC);
  return f.fd >= 0 && !admit_opened(f.fd, path) && ::fstat(f.fd, &out) == 0;
}

Result<WriteTarget> WriteTarget::open(std::string_view path) {
  // -1: no folder descriptor is held.
  if (!t_gate || !*t_gate) return WriteTarget(-1, std::string(path));
  auto name = path_util::last_component(path);
  // A path with no last component, or ending in ".", has no name to create in a folder.
  if (!name || *name == "." || path.find('\0') != std::string_view::npos)
    return refused("forbidden path: " + std::string(path));
  std::string dir = path_util::parent(path).value_or("");
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Error::io(errno);
  // Later operations go through the open folder descriptor, even if the folder is renamed
  // meanwhile.
  WriteTarget target(fd, "/proc/self/fd/" + std::to_string(fd) + "/" + *name);
  std::string real = real_path_of_fd(fd);
  std::optional<std::string> refusal;
  if (real.empty()) refusal = "forbidden path: " + std::string(path);
  else refusal = (*t_gate)(real == "/" ? "/" + *name : real + "/" + *name, path);
  if (refusal) return refused(std::move(*refusal));
  return target;
}

// other is left with -1 so only one object closes the descriptor.
WriteTarget::WriteTarget(WriteTarget&& other) noexcept
    : dir_fd_(std::exchange(other.dir_fd_, -1)), path_(std::move(other.path_)) {}

WriteTarget::~WriteTarget() {
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

std::optional<Error> read_only_refusal(std::string_view path, std::string_view shown) {
  const std::string p(path);
  struct stat st{};
  // A failed stat, such as a missing file, is no refusal; only the owner write bit is checked.
  if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IWUSR)) return std::nullopt;
  return refused("the file is read-only: " + std::string(shown.empty() ? path : shown));
}

Result<Unit> write_new_file(std::string_view path, std::span<const std::uint8_t> bytes, unsigned mode) {
  auto at = write_file::identity_at(path);
  if (!at) return std::move(at).error();
  using write_file::Replace;
  // The expected identity is whatever is at the path now, whether absent or present.
  return write_file::replace_file(path, bytes, Replace{Replace::Kind::NewFile, *at, static_cast<mode_t>(mode)});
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
