#include "metaweft/file_view.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "metaweft/file_io.hpp"

namespace metaweft {
namespace {

// The live mappings, readable from the SIGBUS handler: lock-free slots, each published under a
// sequence number (odd while it is being filled or emptied).
struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<std::uint64_t> seq{0};
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> vanished{false};
};
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// More reads at once than this (far beyond any pool of readers) fall back to copies.
constexpr int kSlots = 256;
Slot g_slots[kSlots];

int claim_slot(std::uintptr_t begin, std::uintptr_t end) {
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (!g_slots[i].taken.compare_exchange_strong(expected, true, std::memory_order_acquire)) continue;
    Slot& s = g_slots[i];
    s.seq.fetch_add(1, std::memory_order_acq_rel);
    s.begin.store(begin, std::memory_order_relaxed);
    s.end.store(end, std::memory_order_relaxed);
    s.vanished.store(false, std::memory_order_relaxed);
    s.seq.fetch_add(1, std::memory_order_release);
    return i;
  }
  return -1;
}

void free_slot(int i) {
  Slot& s = g_slots[i];
  s.seq.fetch_add(1, std::memory_order_acq_rel);
  s.begin.store(0, std::memory_order_relaxed);
  s.end.store(0, std::memory_order_relaxed);
  s.seq.fetch_add(1, std::memory_order_release);
  s.taken.store(false, std::memory_order_release);
}

// The slot whose mapping holds `addr`, read consistently, or -1.
int slot_of(std::uintptr_t addr, std::uintptr_t& begin, std::uintptr_t& end) {
  for (int i = 0; i < kSlots; ++i) {
    Slot& s = g_slots[i];
    const std::uint64_t before = s.seq.load(std::memory_order_acquire);
    if (before & 1) continue;
    begin = s.begin.load(std::memory_order_relaxed);
    end = s.end.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (s.seq.load(std::memory_order_relaxed) != before) continue;
    if (begin <= addr && addr < end) return i;
  }
  return -1;
}

struct sigaction g_previous{};
std::mutex g_install;
// Set before the handler is first installed (sysconf is not for signal handlers).
std::uintptr_t g_page = 4096;

void on_sigbus(int sig, siginfo_t* info, void* context) {
  const int saved = errno;
  if (info && info->si_code > 0) {
    const auto addr = reinterpret_cast<std::uintptr_t>(info->si_addr);
    std::uintptr_t begin = 0, end = 0;
    if (int i = slot_of(addr, begin, end); i >= 0) {
      // The file lost this page and, as it shrank from the end, every later one: zeros stand in
      // for them and the view is marked, so the faulting read resumes and its answer is dropped.
      const std::uintptr_t page = addr & ~(g_page - 1);
      void* r = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
      if (r != MAP_FAILED) {
        g_slots[i].vanished.store(true, std::memory_order_relaxed);
        errno = saved;
        return;
      }
    }
  }
  // Not ours: whoever handled SIGBUS before gets it; with no one, the default action.
  const struct sigaction& prev = g_previous;
  if ((prev.sa_flags & SA_SIGINFO) && prev.sa_sigaction) {
    prev.sa_sigaction(sig, info, context);
  } else if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN) {
    prev.sa_handler(sig);
  } else {
    ::signal(SIGBUS, SIG_DFL);
    // A fault comes back on return and now kills; a sent signal is sent again.
    if (!info || info->si_code <= 0) ::raise(SIGBUS);
  }
  errno = saved;
}

// Installs the handler, again if someone replaced it since (keeping theirs as the one to chain to).
bool ensure_handler() {
  std::lock_guard lock(g_install);
  struct sigaction current{};
  if (::sigaction(SIGBUS, nullptr, &current) != 0) return false;
  if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == on_sigbus) return true;
  g_page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction sa{};
  sa.sa_sigaction = on_sigbus;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
  sigemptyset(&sa.sa_mask);
  struct sigaction prev{};
  if (::sigaction(SIGBUS, &sa, &prev) != 0) return false;
  g_previous = prev;
  return true;
}

std::size_t page_size() {
  static const std::size_t n = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return n;
}

}  // namespace

Result<FileView> FileView::open(std::string_view path) {
  const std::string p(path);
  FileView v;
  // Non-blocking, so that opening a FIFO never waits for a writer.
  v.fd_ = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (v.fd_ < 0) return Error::io(errno);
  if (auto refusal = admit_opened(v.fd_, path)) return *refusal;
  struct stat st{};
  if (::fstat(v.fd_, &st) != 0) return Error::io(errno);
  if (!S_ISREG(st.st_mode)) return Error::invalid_data("not a regular file: " + p);
  if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes)
    return Error::invalid_data("file too large (over 4 GiB): " + p);
  v.stamp_size_ = st.st_size;
  v.stamp_sec_ = st.st_mtim.tv_sec;
  v.stamp_nsec_ = st.st_mtim.tv_nsec;
  v.size_ = static_cast<std::size_t>(st.st_size);
  // Nothing to map in an empty file (and a zero-length mapping is refused).
  if (v.size_ == 0) return v;

  const std::size_t length = (v.size_ + page_size() - 1) / page_size() * page_size();
  if (ensure_handler()) {
    void* m = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, v.fd_, 0);
    if (m != MAP_FAILED) {
      const auto begin = reinterpret_cast<std::uintptr_t>(m);
      v.slot_ = claim_slot(begin, begin + length);
      if (v.slot_ >= 0) {
        v.data_ = static_cast<const std::uint8_t*>(m);
        v.mapped_ = length;
        return v;
      }
      ::munmap(m, length);
    }
  }

  // A file system that cannot map, or too many reads at once: a copy, read without zero-filling.
  v.copy_.reset(new std::uint8_t[v.size_]);
  std::size_t got = 0;
  while (got < v.size_) {
    ssize_t n = ::pread(v.fd_, v.copy_.get() + got, v.size_ - got, static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Error::io(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // A file that shrank meanwhile shows it in its size at unchanged().
  v.size_ = got;
  v.data_ = v.copy_.get();
  return v;
}

FileView::FileView(FileView&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)),
      slot_(std::exchange(other.slot_, -1)),
      copy_(std::move(other.copy_)),
      stamp_size_(other.stamp_size_),
      stamp_sec_(other.stamp_sec_),
      stamp_nsec_(other.stamp_nsec_) {}

FileView& FileView::operator=(FileView&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
    slot_ = std::exchange(other.slot_, -1);
    copy_ = std::move(other.copy_);
    stamp_size_ = other.stamp_size_;
    stamp_sec_ = other.stamp_sec_;
    stamp_nsec_ = other.stamp_nsec_;
  }
  return *this;
}

FileView::~FileView() { release(); }

void FileView::release() noexcept {
  if (mapped_) {
    // Forgotten by the handler before the range can be handed out again.
    if (slot_ >= 0) free_slot(slot_);
    ::munmap(const_cast<std::uint8_t*>(data_), mapped_);
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  data_ = nullptr;
  size_ = mapped_ = 0;
  slot_ = -1;
  copy_.reset();
}

bool FileView::unchanged() const {
  if (slot_ >= 0 && g_slots[slot_].vanished.load(std::memory_order_relaxed)) return false;
  if (fd_ < 0) return true;
  struct stat st{};
  if (::fstat(fd_, &st) != 0) return false;
  return st.st_size == stamp_size_ && static_cast<std::uint64_t>(size_) == static_cast<std::uint64_t>(stamp_size_) &&
         st.st_mtim.tv_sec == stamp_sec_ && st.st_mtim.tv_nsec == stamp_nsec_;
}

Result<Bytes> read_regular_file(std::string_view path) {
  // The one copy a writer needs, made straight from the mapping (no zero-filled buffer first).
  return read_file_with(path, [](std::span<const std::uint8_t> b) { return Bytes(b.begin(), b.end()); });
}

Error changed_while_read(std::string_view path) {
  Error e = Error::io(EIO);
  e.text = "the file changed while it was read: " + std::string(path);
  return e;
}

void release_scanned(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  const auto first = reinterpret_cast<std::uintptr_t>(bytes.data());
  std::uintptr_t begin = 0, end = 0;
  if (slot_of(first, begin, end) < 0) return;
  // Whole pages inside both the span and the mapping only; the mapping is private and never
  // written, so dropped pages come back from the file unchanged.
  const std::uintptr_t ps = page_size();
  const std::uintptr_t lo = (first + ps - 1) & ~(ps - 1);
  std::uintptr_t hi = std::min<std::uintptr_t>(first + bytes.size(), end) & ~(ps - 1);
  if (hi > lo) ::madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED);
}

}  // namespace metaweft
