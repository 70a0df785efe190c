#include "file_util.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Snapmender_lib::file_util {

bool read_file(const std::string& path, std::vector<std::uint8_t>& out, int& errno_out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    errno_out = errno;
    return false;
  }
  out.clear();
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    out.resize(static_cast<std::size_t>(st.st_size) + 1);  // +1: EOF without a regrow
  std::size_t used = 0;
  for (;;) {
    if (used == out.size()) out.resize(out.empty() ? 65536 : out.size() * 2);
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      errno_out = errno;
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(used);
  return true;
}

}  // namespace Snapmender_lib::file_util
