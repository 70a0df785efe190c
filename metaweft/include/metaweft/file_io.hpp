#pragma once
// The file-system edges every program of the tree shares: whole-file reads of regular files,
// the refusal of read-only targets, new files and durable renames.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "metaweft/error.hpp"
#include "metaweft/result.hpp"
#include "metaweft/value.hpp"

struct stat;

namespace metaweft {

// The largest file a read takes whole.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{4} << 30;

// Reads a whole regular file into one buffer sized from fstat. A device, FIFO, socket or folder
// is refused at once (InvalidData "not a regular file: {path}"), and so is a file over
// kMaxFileBytes ("file too large (over 4 GiB): {path}"); system failures are Io errors.
Result<Bytes> read_regular_file(std::string_view path);

// A file whose mode gives its owner no write permission is not replaced, even by a user the
// system would let (root): an Io error "the file is read-only: {shown}" (`shown` defaults to
// `path`). Nothing for a missing or writable file.
std::optional<Error> read_only_refusal(std::string_view path, std::string_view shown = {});

// What a call from an untrusted caller may reach. The gate is asked after the open, with the real
// path of what was opened (for a file about to be written: its folder's real path plus its name)
// and the path as the caller gave it, and answers a refusal text or nothing. So a link swapped into
// a path after the caller's own check still cannot lead the read or the write elsewhere.
using OpenGate =
    std::function<std::optional<std::string>(const std::string& real_path, std::string_view shown)>;

// Installs a gate on this thread for the object's lifetime (nullptr: none); the previous one
// comes back after. Threads a call starts take the gate along with `current_open_gate`.
class ScopedOpenGate {
 public:
  explicit ScopedOpenGate(std::shared_ptr<const OpenGate> gate);
  ~ScopedOpenGate();
  ScopedOpenGate(const ScopedOpenGate&) = delete;
  ScopedOpenGate& operator=(const ScopedOpenGate&) = delete;

 private:
  std::shared_ptr<const OpenGate> previous_;
};
std::shared_ptr<const OpenGate> current_open_gate();

// The gate's answer for an opened descriptor: an Io error (EACCES) with the refusal text, or
// nothing (always nothing without a gate).
std::optional<Error> admit_opened(int fd, std::string_view shown);

// stat(2) of `path`, false when it fails. Under a gate the path is opened (O_PATH) and held to
// it first, so sizes and dates come only from files the caller may reach.
bool stat_admitted(std::string_view path, struct ::stat& out);

// The place a write into `path` goes. Without a gate it is `path` itself. With one, the folder is
// opened and checked, and path() runs through the opened folder (/proc/self/fd/N/name), so every
// later step (temporary file, rename, folder sync) stays in the folder that was checked.
class WriteTarget {
 public:
  static Result<WriteTarget> open(std::string_view path);
  WriteTarget(WriteTarget&& other) noexcept;
  WriteTarget& operator=(WriteTarget&&) = delete;
  ~WriteTarget();
  const std::string& path() const { return path_; }

 private:
  WriteTarget(int dir_fd, std::string path) : dir_fd_(dir_fd), path_(std::move(path)) {}
  int dir_fd_ = -1;
  std::string path_;
};

// Writes `bytes` as a new file at `path` through a temporary file and a rename: a file or a link
// already there is replaced (never written through), unless it changes meanwhile or is read-only.
// The file belongs to the caller, with `mode`'s permission bits plus the owner's write bit.
Result<Unit> write_new_file(std::string_view path, std::span<const std::uint8_t> bytes, unsigned mode);

// Makes a rename into `path`'s folder survive a crash (fsync of the folder).
Result<Unit> sync_parent_folder(std::string_view path);

}  // namespace metaweft
