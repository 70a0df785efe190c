#include "write_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "path_util.hpp"

namespace metaweft::write_file {
namespace {
FailureHook g_hook;
bool fail_at(Step s) { return g_hook && g_hook(s); }

struct Fd {
  int fd = -1;
  ~Fd() { if (fd >= 0) ::close(fd); }
};
}  // namespace

void set_failure_hook_for_tests(FailureHook hook) { g_hook = std::move(hook); }

std::string temp_template(std::string_view dest) {
  // The destination's extension is replaced by the marker; a name without one keeps it whole.
  std::string base(dest);
  if (auto ext = path_util::extension(dest)) base.resize(base.size() - ext->size() - 1);
  return base + ".XXXXXX.metaweft_tmp";
}

Result<Unit> replace_file(std::string_view dest, std::span<const std::uint8_t> bytes) {
  std::string tmpl = temp_template(dest);
  static constexpr int kSuffix = sizeof(".metaweft_tmp") - 1;
  Fd f;
  if (fail_at(Step::Create)) return Error::io(EACCES);
  f.fd = ::mkostemps(tmpl.data(), kSuffix, O_CLOEXEC);
  if (f.fd < 0) return Error::io(errno);
  auto fail = [&](int err) -> Result<Unit> {
    ::unlink(tmpl.c_str());
    return Error::io(err);
  };
  // Keep the destination's permission bits; a new file gets the usual 0666 less the umask.
  struct stat st{};
  mode_t mode;
  if (::stat(std::string(dest).c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t um = ::umask(0);
    ::umask(um);
    mode = 0666 & ~um;
  }
  if (::fchmod(f.fd, mode) != 0) return fail(errno);
  if (fail_at(Step::Write)) return fail(ENOSPC);
  std::size_t done = 0;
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
  if (::close(f.fd) != 0) { f.fd = -1; return fail(errno); }
  f.fd = -1;
  if (fail_at(Step::Rename)) return fail(EXDEV);
  if (::rename(tmpl.c_str(), std::string(dest).c_str()) != 0) return fail(errno);
  return Unit{};
}

Result<Bytes> read_whole_file(std::string_view path) {
  Fd f;
  f.fd = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) return Error::io(errno);
  struct stat st{};
  if (::fstat(f.fd, &st) != 0) return Error::io(errno);
  if (S_ISDIR(st.st_mode)) return Error::io(EISDIR);
  Bytes out;
  if (S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[1 << 16];
  while (true) {
    ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Error::io(errno);
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

}  // namespace metaweft::write_file
