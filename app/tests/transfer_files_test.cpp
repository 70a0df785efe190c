// What a transfer does to the files on disk: it never loses the user's file, whatever happens
// to it meanwhile, whoever owns it and however it is named.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/metadata_engine.hpp"
#include "json_io.hpp"
#include "test_support.hpp"
#include "writer/write_file.hpp"

namespace me = Snapmender_lib::engine::metadata_engine;
using Snapmender_lib::models::transfer::OutputMode;
using Snapmender_lib::models::transfer::TransferMode;
using Snapmender_lib::models::transfer::TransferOptions;
using Json = Snapmender_lib::json_io::Json;
using namespace snapmender_test;
using EB = ExifBuilder;

namespace {

TransferOptions full(OutputMode out) { return TransferOptions{TransferMode::Full, out, std::nullopt, std::nullopt}; }

// A camera original (Make Canon) and its edited copy without metadata, made by cjpeg.
struct Photos {
  // The folder is declared first so that it exists before the path members below are built from
  // it.
  TempDir dir;
  std::string source = dir / "IMG_2.jpg";
  std::string target = dir / "IMG_2_edited.jpg";
  std::string restored = dir / "IMG_2_edited_restored.jpg";
  // The edited copy is edited_width wide and three quarters as high, which is 40x30 by default.
  explicit Photos(int edited_width = 40) {
    Bytes tiff = EB::build({EB::ascii(0x010F, "Canon"), EB::ascii(0x0110, "Canon EOS 40D")}, {}, {});
    write_all(source, splice_segment(cjpeg(dir, 16, 16), 0xE1, exif_app1(tiff)));
    write_all(target, cjpeg(dir, edited_width, edited_width * 3 / 4, 80));
    // cjpeg's intermediate files are removed so that folder listings show only the photos.
    fs::remove(dir / "src.ppm");
    fs::remove(dir / "cjpeg-out.jpg");
  }
};

// Empty when the file cannot be read or has no camera group.
std::optional<std::string> make_of(const std::string& path) {
  auto m = me::read_metadata(path);
  if (!m.ok() || !m.value().camera) return std::nullopt;
  return m.value().camera->make;
}

std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Also records a failed expectation when the call succeeded, so callers can compare the returned
// text directly.
std::string error_of(const me::Outcome<Snapmender_lib::models::transfer::TransferResult>& r) {
  EXPECT_FALSE(r.ok());
  return r.ok() ? "" : r.error().display();
}

// Installs the write hook for one scope and clears it on destruction, so a failing assertion
// cannot leave the hook set for later tests.
struct HookSeam {
  explicit HookSeam(metaweft::write_file::FailureHook h) { metaweft::write_file::set_failure_hook_for_tests(std::move(h)); }
  ~HookSeam() { metaweft::write_file::set_failure_hook_for_tests(nullptr); }
};

}  // namespace

TEST(TransferFiles, ATargetReplacedBeforeTheRenameSurvivesByteForByte) {
  Photos p;
  const Bytes theirs = cjpeg(p.dir, 24, 24, 50);
  fs::remove(p.dir / "src.ppm");
  fs::remove(p.dir / "cjpeg-out.jpg");
  HookSeam hook([&](metaweft::write_file::Step at) {
    // Another program saves its own version just as the transfer is about to rename.
    if (at == metaweft::write_file::Step::Rename) {
      // Writing under another name and then renaming puts a whole different file at the target
      // path at the moment the transfer reaches its rename step.
      write_all(p.dir / "theirs.jpg", theirs);
      fs::rename(p.dir / "theirs.jpg", p.target);
    }
    return false;
  });
  EXPECT_EQ(error_of(me::transfer(p.source, p.target, full(OutputMode::Overwrite))),
            "IO error: the file changed while it was being written; it was left as it is now: " + p.target);
  EXPECT_EQ(read_all(p.target), theirs);
  // Neither a temporary file nor a restored copy is left behind.
  EXPECT_EQ(listing(p.dir.path), (std::vector<std::string>{"IMG_2.jpg", "IMG_2_edited.jpg"}));
}

TEST(TransferFiles, RootOverwriteKeepsOwnerGroupModeAndAttributes) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root can hand a file to another owner";
  Photos p;
  // The target gets an owner and group other than root, and the overwrite must carry both over.
  ASSERT_EQ(::chown(p.target.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(p.target.c_str(), 0640), 0);
  // Extended attributes are checked only when the filesystem accepted one here.
  const bool xattrs = ::setxattr(p.target.c_str(), "user.origin", "studio", 6, 0) == 0;
  auto r = me::transfer(p.source, p.target, full(OutputMode::Overwrite));
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(make_of(p.target), "Canon");
  struct stat st {};
  ASSERT_EQ(::stat(p.target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  // 07777 includes the setuid, setgid and sticky bits, so those must match as well.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (xattrs) {
    // The buffer is zeroed so that the six bytes read back form a terminated string for
    // EXPECT_STREQ.
    char value[16] = {};
    EXPECT_EQ(::getxattr(p.target.c_str(), "user.origin", value, sizeof value), 6);
    EXPECT_STREQ(value, "studio");
  }
}

TEST(TransferFiles, ReadOnlyTargetGivesAWritableNewFileAndNoStrayCopy) {
  Photos p;
  ASSERT_EQ(::chmod(p.target.c_str(), 0444), 0);
  auto r = me::transfer(p.source, p.target, full(OutputMode::NewFile));
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(make_of(p.restored), "Canon");
  struct stat st {};
  ASSERT_EQ(::stat(p.restored.c_str(), &st), 0);
  // The result is writable even though the target it came from was read-only.
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(st.st_uid, ::geteuid());

  // A read-only edited copy of a kind that cannot be written leaves nothing named like a result.
  fs::remove(p.restored);
  const std::string bmp = p.dir / "scan.bmp";
  ASSERT_EQ(sh("convert '" + p.target + "' '" + bmp + "'"), 0);
  ASSERT_EQ(::chmod(bmp.c_str(), 0444), 0);
  // rfind at position 0 checks that the error text starts with this prefix.
  EXPECT_EQ(error_of(me::transfer(p.source, bmp, full(OutputMode::NewFile))).rfind("Write error: UnsupportedFileType", 0),
            0u);
  EXPECT_FALSE(fs::exists(p.dir / "scan_restored.bmp"));
}

TEST(TransferFiles, OverwriteThroughLinks) {
  Photos p;
  fs::create_directory(p.dir / "album");
  const std::string real = p.dir / "album/edited.jpg", link = p.dir / "edited-link.jpg";
  fs::rename(p.target, real);
  // The link is relative and resolves from its own folder, so the engine has to follow it to
  // album/edited.jpg.
  fs::create_symlink("album/edited.jpg", link);
  auto r = me::transfer(p.source, link, full(OutputMode::Overwrite));
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(make_of(real), "Canon");
  // Only the real file is in album, so no temporary was left next to it.
  EXPECT_EQ(listing(p.dir / "album"), std::vector<std::string>{"edited.jpg"});

  // A second name of the same file would keep the old contents: refused, both untouched.
  const std::string other = p.dir / "other-name.jpg", twin = p.dir / "twin.jpg";
  write_all(other, read_all(real));
  fs::create_hard_link(other, twin);
  const Bytes before = read_all(other);
  EXPECT_EQ(error_of(me::transfer(p.source, twin, full(OutputMode::Overwrite))),
            "IO error: the file has other names (hard links) that a replacement would split from it: " + twin);
  EXPECT_EQ(read_all(other), before);
  // Both names still refer to one shared file.
  EXPECT_EQ(fs::hard_link_count(twin), 2u);
}

// kill -9 of the real program at random moments of new-file transfers: a file named like the
// result is complete, metadata and all, or not there.
TEST(TransferFiles, KilledNewFileTransfersLeaveNoResultWithoutMetadata) {
  std::string bin = std::string(MW_BINARY_DIR) + "/shell/snapmender";
  if (!fs::exists(bin)) bin = std::string(MW_BINARY_DIR) + "/app/snapmender";
  ASSERT_TRUE(fs::exists(bin)) << "build the snapmender program first";
  Photos p(1200);  // a larger copy widens the moments inside the write
  const std::string args =
      Json{{"sourcePath", p.source}, {"targetPath", p.target}, {"options", {{"mode", "full"}, {"outputMode", "newFile"}}}}
          .dump();
  std::vector<std::string> env_text;
  // Copies the environment without any ASAN_OPTIONS entry, then adds one that turns leak detection
  // off, so that in a sanitizer build a leak report cannot change the exit status checked below.
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) env_text.emplace_back(*e);
  env_text.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  std::vector<char*> env;
  for (auto& s : env_text) env.push_back(s.data());
  env.push_back(nullptr);
  // Runs one call, killed after `delay` (none: to its end); the exit status.
  auto run = [&](const std::string& command, const std::string& json, std::optional<std::chrono::microseconds> delay) {
    std::string a0 = "snapmender", a1 = "--invoke", a2 = command, a3 = json;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    pid_t pid = ::fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execve(bin.c_str(), argv, env.data());
      ::_exit(127);
    }
    // The kill comes before waitpid, so a child that has already finished is still unreaped and
    // its pid cannot have been reused.
    if (delay) {
      std::this_thread::sleep_for(*delay);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  };
  auto timed = [](auto&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  };
  const Bytes target = read_all(p.target);
  // The kills land between the program's start-up and the end of a whole transfer.
  const long startup = timed([&] { run("get_default_output_path", R"({"editedPath":"a.png"})", std::nullopt); });
  int status = -1;
  const long whole = timed([&] { status = run("transfer_metadata", args, std::nullopt); });
  ASSERT_EQ(status, 0);
  ASSERT_EQ(make_of(p.restored), "Canon");
  // A fixed seed makes the 50 kill moments the same on every run.
  std::mt19937 random(74);
  // Example: a start-up of 20000 µs and a whole run of 100000 µs give kills between 18000 and
  // 105000 µs. std::min covers the case where start-up is slower than the transfer.
  std::uniform_int_distribution<long> moment(std::min(startup, whole) * 9 / 10, whole + whole / 20);
  for (int i = 0; i < 50; ++i) {
    // The result is removed first, so if it exists afterwards, this run wrote it.
    fs::remove(p.restored);
    run("transfer_metadata", args, std::chrono::microseconds(moment(random)));
    if (fs::exists(p.restored)) {
      EXPECT_EQ(make_of(p.restored), "Canon") << "run " << i;
    }
    // A new-file transfer never changes the edited copy, whether it was killed or not.
    EXPECT_EQ(read_all(p.target), target);
    // Interrupted writes may leave their temporaries, never anything else.
    for (const auto& name : listing(p.dir.path)) {
      if (name != "IMG_2_edited_restored.jpg" && !name.ends_with(".metaweft_tmp")) {
        EXPECT_TRUE(name == "IMG_2.jpg" || name == "IMG_2_edited.jpg") << name;
      }
    }
  }
}
