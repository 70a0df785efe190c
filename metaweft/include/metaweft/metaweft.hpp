#pragma once
// The engine handle: options of a read, requested tag names and the queue of pending writes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/error.hpp"
#include "metaweft/file_io.hpp"
#include "metaweft/file_type.hpp"
#include "metaweft/new_value.hpp"
#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"
#include "metaweft/value.hpp"

namespace metaweft {

struct Metaweft {
  std::vector<std::string> requested_tags;
  bool keep_duplicates = false;
  bool process_compressed = false;
  bool mwg_composites = false;
  bool extract_embedded = false;
  std::uint8_t show_unknown = 0;
  std::vector<NewValue> new_values;

  // Reads the whole file `data` whose path is `path`.
  Result<std::vector<Tag>> extract_info_from_bytes(std::span<const std::uint8_t> data,
                                                   std::string_view path) const;

  // The kind of a file from its bytes and its path's extension.
  static Result<FileType> detect_file_type(std::span<const std::uint8_t> data,
                                           std::string_view path);
  // The reader of a detected kind; the quiet kinds turn a failure into an empty list.
  Result<std::vector<Tag>> process_file(FileType kind, std::span<const std::uint8_t> data) const;
  // The second choice of reader, by the path's extension alone.
  static Result<std::vector<Tag>> process_by_extension(std::span<const std::uint8_t> data,
                                                       std::string_view path);

  // Queues one write: "GROUP:Name" or "Name"; no value means delete.
  void set_new_value(std::string_view tag, std::optional<std::string> value);
  // Queues a list value: its items go one by one into places that hold lists, joined with
  // ", " into places that hold one text.
  void set_new_list(std::string_view tag, std::vector<std::string> items);
  // Applies the queue to `src`, writing `dst` through a temporary file; returns the queue length.
  // The same path updates the file in place (see write_file.hpp's Overwrite); another `dst` is a
  // new file of the caller's with `src`'s permission bits plus the owner's write bit. Either way
  // `dst` is replaced only while it is still what it was when the write began.
  Result<std::uint32_t> write_info(std::string_view src, std::string_view dst) const;

  // As write_info; also says which queued values a writer had a place for.
  struct WriteReport {
    std::uint32_t count = 0;
    std::vector<bool> placed;  // one flag per entry of new_values
  };
  Result<WriteReport> write_info_report(std::string_view src, std::string_view dst) const;

  // The complete new contents of a file of kind `kind` with the queue applied.
  Result<Bytes> apply_changes(std::span<const std::uint8_t> data, FileType kind) const;
};

}  // namespace metaweft
