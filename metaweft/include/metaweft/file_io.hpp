#pragma once
// The file-system edges every program of the tree shares: whole-file reads of regular files,
// the refusal of read-only targets and durable renames.

#include <cstdint>
#include <optional>
#include <string_view>

#include "metaweft/error.hpp"
#include "metaweft/result.hpp"
#include "metaweft/value.hpp"

namespace metaweft {

// The largest file a read takes whole.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{4} << 30;

// Reads a whole regular file into one buffer sized from fstat. A device, FIFO, socket or folder
// is refused at once (InvalidData "not a regular file: {path}"), and so is a file over
// kMaxFileBytes ("file too large (over 4 GiB): {path}"); system failures are Io errors.
Result<Bytes> read_regular_file(std::string_view path);

// A file whose mode gives its owner no write permission is not replaced, even by a user the
// system would let (root): an Io error "the file is read-only: {path}". Nothing for a missing
// or writable file.
std::optional<Error> read_only_refusal(std::string_view path);

// Makes a rename into `path`'s folder survive a crash (fsync of the folder).
Result<Unit> sync_parent_folder(std::string_view path);

}  // namespace metaweft
