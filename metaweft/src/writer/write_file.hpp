#pragma once
// Replacing a file safely: new bytes go to an exclusively created temporary file beside the
// destination (its name ends in ".metaweft_tmp"), which is synced and then renamed over it, and
// only while the destination is still what it was when the write began. On any failure the
// temporary file is removed and the destination is as it was.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "metaweft/result.hpp"
#include "metaweft/value.hpp"

struct stat;

namespace metaweft::write_file {

// Steps a test can make fail, to prove that a failure leaves nothing behind. The hook runs at
// each step; at Rename it runs before the destination is checked a last time, so a test can
// also change the destination there and return false.
enum class Step : std::uint8_t { Create, Write, Sync, Rename };
using FailureHook = std::function<bool(Step)>;  // true: fail at this step
void set_failure_hook_for_tests(FailureHook hook);

// "<dir>/<stem>." prefix and ".metaweft_tmp" suffix; the middle is made unique.
std::string temp_template(std::string_view destination);

// What is at a path, without following a link there: nothing, or a file known by device,
// inode, size and modification time.
struct Identity {
  bool exists = false;
  std::uint64_t dev = 0, ino = 0, size = 0;
  std::int64_t mtime_sec = 0, mtime_nsec = 0;
  bool operator==(const Identity&) const = default;
};
Identity identity_of(const struct ::stat& st);
// lstat of `path`; an absent path is an Identity without `exists`, other failures are errors.
Result<Identity> identity_at(std::string_view path);

struct Replace {
  enum class Kind : std::uint8_t {
    // The destination is the file whose contents were read: a link to it is followed, the
    // replacement keeps its owner, group, mode and extended attributes, and a file with other
    // hard links is refused rather than split from them.
    Overwrite,
    // The destination is a new name: whatever is there (a file or a link) is replaced, not
    // written through, and the result belongs to the caller with `mode` plus the owner's write bit.
    NewFile,
  };
  Kind kind = Kind::Overwrite;
  Identity expected;  // the destination when the write began
  mode_t mode = 0;    // NewFile only
};

Result<Unit> replace_file(std::string_view destination, std::span<const std::uint8_t> bytes,
                          const Replace& how);
// Overwrite of whatever is at `destination` now.
Result<Unit> replace_file(std::string_view destination, std::span<const std::uint8_t> bytes);

// Removes this folder's temporaries of earlier writes (regular files named like
// temp_template's result) that are older than an hour; no other file is touched.
void remove_stale_temporaries(std::string_view folder);

}  // namespace metaweft::write_file
