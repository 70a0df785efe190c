#pragma once
// Whole-file reads that cost what the reader touches: a regular file is mapped read-only, so a
// reader walking a few headers of a 1 GB video faults in a few pages instead of copying the file.
// A file that shrinks under the mapping would raise SIGBUS; the engine's handler puts zero pages
// in place of the vanished tail and marks the view, so the read ends normally and is then
// thrown away (read again, or an error), never a crash.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "metaweft/error.hpp"
#include "metaweft/result.hpp"

namespace metaweft {

class FileView {
 public:
  // The same refusals as read_regular_file: not a regular file, over 4 GiB, or outside the gate.
  static Result<FileView> open(std::string_view path);

  FileView(FileView&& other) noexcept;
  FileView& operator=(FileView&& other) noexcept;
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  ~FileView();

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

  // False when the bytes seen may mix two versions of the file: a page vanished under the read,
  // or the file's size or modification time is no longer what it was at the open.
  bool unchanged() const;

 private:
  FileView() = default;
  void release() noexcept;

  int fd_ = -1;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;  // page-rounded length of the mapping; 0 when the bytes are a copy
  int slot_ = -1;           // the mapping's entry among the ones the SIGBUS handler knows
  std::unique_ptr<std::uint8_t[]> copy_;
  std::int64_t stamp_size_ = 0, stamp_sec_ = 0, stamp_nsec_ = 0;
};

// The error of a file that kept changing while it was read.
Error changed_while_read(std::string_view path);

// Runs `use` over the whole of `path` and returns its answer. A file that changes under the read
// is read once more; when it changes again the answer is the changed_while_read error.
template <class F>
auto read_file_with(std::string_view path, F&& use)
    -> Result<std::invoke_result_t<F&, std::span<const std::uint8_t>>> {
  for (int attempt = 0;; ++attempt) {
    auto view = FileView::open(path);
    if (!view) return std::move(view).error();
    auto answer = use(view->bytes());
    if (view->unchanged()) return answer;
    if (attempt > 0) return changed_while_read(path);
  }
}

// Lets the kernel take back the pages of `bytes` that lie in a file mapping (a reader's whole-file
// scan would otherwise keep them all resident); they are read again from the file if touched.
// Does nothing for memory that is not a view's mapping.
void release_scanned(std::span<const std::uint8_t> bytes);

}  // namespace metaweft
