// Whole-file reads through a mapping: files that shrink or change under a read give an error or
// the tags of what they hold, never a crash.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "metaweft/file_view.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using mwtest::Bytes;

namespace {

void put(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

struct Dir {
  fs::path dir = mwtest::temp_dir("file_view");
  ~Dir() { fs::remove_all(dir); }
};

}  // namespace

TEST(FileView, VanishedPagesReadAsZerosAndMarkTheView) {
  Dir d;
  const fs::path p = d.dir / "shrinks.bin";
  put(p, Bytes(1 << 16, 0xAB));
  auto v = mw::FileView::open(p.string());
  ASSERT_TRUE(v);
  ASSERT_EQ(v->bytes().size(), 1u << 16);
  EXPECT_EQ(v->bytes()[50], 0xAB);
  EXPECT_TRUE(v->unchanged());
  ASSERT_EQ(::truncate(p.c_str(), 100), 0);
  // Past the new end the mapping has no file behind it: without the handler this is SIGBUS.
  EXPECT_EQ(v->bytes()[40000], 0);
  EXPECT_EQ(v->bytes()[(1 << 16) - 1], 0);
  EXPECT_EQ(v->bytes()[50], 0xAB);
  EXPECT_FALSE(v->unchanged());
}

TEST(FileView, ChangedFilesAreReadAgainThenRefused) {
  Dir d;
  const fs::path p = d.dir / "f.jpg";
  auto size_seen = [&](int changes) -> mw::Result<std::size_t> {
    int calls = 0;
    return mw::read_file_with(p.string(), [&](std::span<const std::uint8_t> b) {
      if (calls++ < changes) {
        // Another program rewrites the file while it is read, growing it by a byte.
        std::ofstream(p, std::ios::binary | std::ios::app).put('x');
      }
      return b.size();
    });
  };
  struct Case {
    std::size_t initial;
    int changes;
    std::optional<std::size_t> seen;  // nothing: the read is refused
  } cases[] = {
      {0, 0, 0},           // an empty file still reads
      {5000, 0, 5000},
      {5000, 1, 5001},     // read again: the answer is about what the file now holds
      {5000, 2, std::nullopt},
      {0, 1, 1},
  };
  for (const auto& c : cases) {
    put(p, Bytes(c.initial, 7));
    auto r = size_seen(c.changes);
    if (c.seen) {
      ASSERT_TRUE(r) << c.initial << " " << c.changes << " " << r.error().debug_string();
      EXPECT_EQ(*r, *c.seen);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().text, "the file changed while it was read: " + p.string());
      EXPECT_EQ(r.error().kind, mw::Error::Kind::Io);
    }
  }
}

TEST(FileView, TruncatedWhileReadGivesAnErrorOrCompleteTags) {
  // A JPEG whose trailer search walks 4 MB, with a FotoStation record at its very end, cut back
  // to 64 KB and grown back (record rewritten) over and over while four threads read it.
  Dir d;
  const fs::path p = d.dir / "cut.jpg";
  const Bytes head = {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x07, 'h', 'e', 'l', 'l', 'o', 0xFF, 0xDA, 0x00, 0x02};
  Bytes record = {0, 0, 0x0F, 0xA0, 0, 0, 0x0B, 0xB8, 0, 0, 0, 3, 0, 0, 0, 0, 0, 2, 0, 0, 0, 26, 0xA1, 0xB2, 0xC3, 0xD4};
  constexpr off_t kFull = 4 << 20, kShort = 1 << 16;
  Bytes full(kFull, 0), cut(kShort, 0);
  std::copy(head.begin(), head.end(), full.begin());
  std::copy(head.begin(), head.end(), cut.begin());
  std::copy(record.begin(), record.end(), full.end() - std::ptrdiff_t(record.size()));
  const mw::Metaweft handle;
  auto tags_of = [&](std::span<const std::uint8_t> b) { return handle.extract_info_from_bytes(b, "cut.jpg"); };
  const auto want_full = tags_of(full), want_cut = tags_of(cut);
  ASSERT_TRUE(want_full && want_cut);
  ASSERT_NE(*want_full, *want_cut);

  const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  auto grow = [&] {
    ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), ssize_t(head.size()));
    ASSERT_EQ(::ftruncate(fd, kFull), 0);
    ASSERT_EQ(::pwrite(fd, record.data(), record.size(), kFull - off_t(record.size())), ssize_t(record.size()));
  };
  grow();
  std::atomic<int> readers_left{4};
  std::atomic<int> errors{0}, bad{0};
  std::thread cutter([&] {
    while (readers_left.load() > 0) {
      ASSERT_EQ(::ftruncate(fd, kShort), 0);
      grow();
    }
  });
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&] {
      for (int round = 0; round < 25; ++round) {
        auto r = mw::read_file_with(p.string(), tags_of);
        if (!r) {
          ++errors;
          continue;
        }
        if (!*r || (**r != *want_full && **r != *want_cut)) ++bad;
      }
      --readers_left;
    });
  for (auto& t : readers) t.join();
  cutter.join();
  ::close(fd);
  EXPECT_EQ(bad.load(), 0) << errors.load() << " reads refused";
}

TEST(FileViewDeathTest, ForeignSigbusStillKills) {
  Dir d;
  put(d.dir / "f.bin", Bytes(10, 1));
  // The handler is in place once a file is mapped; a SIGBUS that is not about a mapping is not its.
  ASSERT_TRUE(mw::FileView::open((d.dir / "f.bin").string()));
  EXPECT_DEATH(::raise(SIGBUS), "");
}
