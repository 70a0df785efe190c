// The bridge end to end: admission, path checks, dialogs and the file commands.
#include "bridge.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "test_util.hpp"

namespace fs = std::filesystem;

namespace snapmender::shell {
namespace {

using test::call;
using test::error_of;

// A sandbox outside /tmp: home (with Downloads) and a folder beside it that no scope reaches.
class BridgeFs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each process gets its own folder named by its pid, emptied first in case a run left it
    // behind; weakly_canonical gives base_ the resolved spelling that the bridge's errors and
    // grants are compared against.
    base_ = fs::weakly_canonical(fs::path(SHELL_TEST_SCRATCH) / ("shell-sandbox-" + std::to_string(::getpid())));
    fs::remove_all(base_);
    fs::create_directories(base_ / "home/Downloads");
    fs::create_directories(base_ / "home/.ssh");
    fs::create_directories(base_ / "home/photos");
    fs::create_directories(base_ / "outside");
    write(base_ / "home/photos/a.jpg", "AAAA");
    write(base_ / "home/Downloads/d.jpg", "DDDD");
    write(base_ / "home/.ssh/id_key", "SECRET");
    write(base_ / "outside/o.jpg", "OOOO");
    // home/linked points at the out-of-scope folder, so a path through it looks like it is inside
    // home while the real file is not.
    fs::create_directory_symlink(base_ / "outside", base_ / "home/linked");
    tmp_ = "/tmp/snapmender-shell-test-" + std::to_string(::getpid());
    fs::remove_all(tmp_);
    fs::create_directories(tmp_);
    // The /tmp root is canonicalised so it matches the resolved form of paths beneath it.
    roots_ = FsRoots{(base_ / "home").string(), (base_ / "home/Downloads").string(),
                     fs::canonical("/tmp").string()};
    // With an empty command table only plug-in commands run; the last argument is the worker
    // count, two here.
    bridge_ = std::make_unique<Bridge>(auth_, CommandTable{}, dialogs_, roots_, 2);
  }
  void TearDown() override {
    bridge_.reset();
    fs::remove_all(base_);
    fs::remove_all(tmp_);
  }
  static void write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
  static std::string args_path(const fs::path& p) { return Json{{"path", p.string()}}.dump(); }
  BridgeReply read(const fs::path& p) { return call(*bridge_, "plugin:fs|read_file", args_path(p)); }
  std::string bytes_of(const BridgeReply& r) {
    // Any non-byte reply becomes its error in angle brackets, so a failed read never compares
    // equal to file content.
    return r.kind == BridgeReply::RawBytes ? std::string(r.bytes.begin(), r.bytes.end()) : "<" + r.error + ">";
  }
  BridgeReply pick(const Json& answer, const char* cmd = "plugin:dialog|open") {
    // The answer is queued before the call, so the scripted dialog replies at once and the call
    // returns the dialog's result.
    dialogs_.push(DialogAnswer{true, answer, {}});
    return call(*bridge_, cmd, R"({"options":{}})");
  }

  // bridge_ is declared last, so it is built after and destroyed before the authority, dialogs and
  // roots it is given.
  Authority auth_ = build_authority();
  ScriptedDialogs dialogs_;
  FsRoots roots_;
  fs::path base_;
  std::string tmp_;
  std::unique_ptr<Bridge> bridge_;
};

TEST_F(BridgeFs, ReadFileReachesHomeDownloadsAndTmpOnly) {
  EXPECT_EQ(bytes_of(read(base_ / "home/photos/a.jpg")), "AAAA");
  EXPECT_EQ(bytes_of(read(base_ / "home/Downloads/d.jpg")), "DDDD");
  write(tmp_ + "/t.jpg", "TTTT");
  EXPECT_EQ(bytes_of(read(tmp_ + "/t.jpg")), "TTTT");
  EXPECT_EQ(error_of(read("/etc/passwd")), "forbidden path: /etc/passwd");
  EXPECT_EQ(error_of(read(base_ / "outside/o.jpg")), forbidden_path((base_ / "outside/o.jpg").string()));
  // A missing file in reach is an open error, out of reach it is refused before anything else.
  EXPECT_NE(error_of(read(base_ / "home/none.jpg")).find("No such file"), std::string::npos);
  EXPECT_EQ(error_of(read("/etc/none")), "forbidden path: /etc/none");
}

TEST_F(BridgeFs, FileUrlsNameTheSameFiles) {
  auto spaced = base_ / "home/photos/a b.jpg";
  write(spaced, "SPACE");
  // The URL form is percent-decoded, so %20 names the file with a space, and a localhost host is
  // accepted like an empty one.
  EXPECT_EQ(bytes_of(read("file://" + (base_ / "home/photos/a%20b.jpg").string())), "SPACE");
  EXPECT_EQ(bytes_of(read("file://localhost" + (base_ / "home/photos/a.jpg").string())), "AAAA");
  EXPECT_EQ(error_of(read("file:///etc/passwd")), "forbidden path: /etc/passwd");
  // Any other host is refused, and the error repeats the URL as given.
  EXPECT_EQ(error_of(read("file://other.host/etc/passwd")), "forbidden path: file://other.host/etc/passwd");
  // %2E%2E decodes to .. and the error shows the decoded path, so the traversal check runs on the
  // decoded text.
  EXPECT_EQ(error_of(read("file://" + (base_ / "home/photos/%2E%2E/photos/a.jpg").string())),
            forbidden_path((base_ / "home/photos/../photos/a.jpg").string()));
}

TEST_F(BridgeFs, TraversalRelativePathsAndLinksOutAreRefused) {
  // Each is refused and echoed back: a .. component even when it resolves back into scope, a
  // relative path, the empty string, and a path with an embedded NUL byte.
  for (std::string p : {(base_ / "home/photos/../photos/a.jpg").string(),
                        (base_ / "home/../outside/o.jpg").string(), std::string("photos/a.jpg"),
                        std::string(""), tmp_ + "/../etc/passwd",
                        (base_ / "home/photos/a.jpg").string() + std::string(1, '\0') + "x"})
    EXPECT_EQ(error_of(read(p)), forbidden_path(p)) << p;
  // A link inside a reachable root is judged by its target, which lies outside every root.
  fs::create_symlink("/etc/passwd", tmp_ + "/passwd-link");
  EXPECT_EQ(error_of(read(tmp_ + "/passwd-link")), forbidden_path(tmp_ + "/passwd-link"));
  // Through a linked folder the file's real place decides.
  EXPECT_EQ(error_of(read(base_ / "home/linked/o.jpg")),
            forbidden_path((base_ / "home/linked/o.jpg").string()));
}

TEST_F(BridgeFs, HiddenNamesNeedADialog) {
  auto key = base_ / "home/.ssh/id_key";
  EXPECT_EQ(error_of(read(key)), forbidden_path(key.string()));
  // Picking the file in a dialog grants it, and the reply carries the picked path back as JSON.
  auto picked = pick(key.string());
  ASSERT_EQ(picked.kind, BridgeReply::JsonValue);
  EXPECT_EQ(picked.json_text, Json(key.string()).dump());
  EXPECT_EQ(bytes_of(read(key)), "SECRET");
  // A granted folder does not open its hidden files or folders, for the plug-in as for the
  // application's commands.
  auto dir = base_ / "outside";
  write(dir / ".env", "HIDDEN");
  fs::create_directories(dir / ".cache");
  write(dir / ".cache/c.jpg", "CCCC");
  // The granted folder lies outside every root, so only the dialog opens it.
  pick(dir.string());
  EXPECT_EQ(bytes_of(read(dir / "o.jpg")), "OOOO");
  for (const auto& p : {dir / ".env", dir / ".cache/c.jpg"}) {
    EXPECT_EQ(error_of(read(p)), forbidden_path(p.string()));
    EXPECT_EQ(check_granted(p.string(), bridge_->allow_list()), forbidden_path(p.string()));
  }
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|exists", args_path(dir / ".env"))),
            forbidden_path((dir / ".env").string()));
}

TEST_F(BridgeFs, PickedFileThroughALinkedFolderOutsideTheScopeIsRead) {
  auto via_link = base_ / "home/linked/o.jpg";
  // The answer may be an array; the picked path goes through the link.
  auto picked = pick(Json::array({via_link.string()}));
  EXPECT_EQ(picked.json_text, Json::array({via_link.string()}).dump());
  EXPECT_EQ(bytes_of(read(via_link)), "OOOO");
  // The grant follows the real file, so its direct path reads too.
  EXPECT_EQ(bytes_of(read(base_ / "outside/o.jpg")), "OOOO");
  // Only that file: its neighbours stay out of reach.
  write(base_ / "outside/p.jpg", "PPPP");
  EXPECT_EQ(error_of(read(base_ / "outside/p.jpg")), forbidden_path((base_ / "outside/p.jpg").string()));
}

TEST_F(BridgeFs, FifoIsRefusedAtOnce) {
  std::string fifo = tmp_ + "/fifo";
  // A FIFO in reach would block an open until a writer appears; the check refuses it as a
  // non-regular file, and the 60-second bound catches a read that hung instead.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(error_of(read(fifo)), "not a regular file: " + fifo);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(60));
  // /dev/zero is outside every root, so the scope refusal comes before the file-type check.
  EXPECT_EQ(error_of(read("/dev/zero")), "forbidden path: /dev/zero");
}

TEST_F(BridgeFs, ReadDirAndExistsNeedADialog) {
  auto home = base_ / "home";
  auto dir = base_ / "home/photos";
  // Listing and existence checks are refused even inside home until a dialog grants the place.
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|read_dir", args_path(home))), forbidden_path(home.string()));
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|exists", args_path(dir / "a.jpg"))),
            forbidden_path((dir / "a.jpg").string()));
  pick(dir.string());
  auto listing = call(*bridge_, "plugin:fs|read_dir", args_path(dir));
  ASSERT_EQ(listing.kind, BridgeReply::JsonValue) << listing.error;
  // The fixture holds only a.jpg in photos.
  EXPECT_EQ(listing.json_text, R"([{"name":"a.jpg","isDirectory":false,"isFile":true,"isSymlink":false}])");
  EXPECT_EQ(call(*bridge_, "plugin:fs|exists", args_path(dir / "a.jpg")).json_text, "true");
  EXPECT_EQ(call(*bridge_, "plugin:fs|exists", args_path(dir / "b.jpg")).json_text, "false");
  // A grant of photos does not reach up to its parent.
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|read_dir", args_path(home))), forbidden_path(home.string()));
}

TEST_F(BridgeFs, OtherAdmittedCommandsRunTheirChecksThenWriteNothing) {
  auto target = base_ / "home/new.jpg";
  // write_file passes the path check inside home but is not carried out, and no file appears.
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|write_file", args_path(target))),
            "Command plugin:fs|write_file not supported by this shell");
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|write_file", args_path("/etc/evil"))), "forbidden path: /etc/evil");
  // read_text_file's scope does not cover home, so a file read_file can open is refused here.
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|read_text_file", args_path(base_ / "home/photos/a.jpg"))),
            forbidden_path((base_ / "home/photos/a.jpg").string()));
  // copy_file's grant has no folders: both of its paths need a dialog, and it copies nothing.
  Json copy{{"fromPath", (base_ / "home/photos/a.jpg").string()}, {"toPath", tmp_ + "/copy.jpg"}};
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|copy_file", copy.dump())),
            forbidden_path((base_ / "home/photos/a.jpg").string()));
  pick((base_ / "home/photos/a.jpg").string());
  // The target is granted through a save dialog, which may name a file that does not exist yet.
  pick(tmp_ + "/copy.jpg", "plugin:dialog|save");
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|copy_file", copy.dump())),
            "Command plugin:fs|copy_file not supported by this shell");
  EXPECT_FALSE(fs::exists(tmp_ + "/copy.jpg"));
  // remove is refused by the access list before any path check.
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|remove", args_path(base_ / "home/photos/a.jpg"))),
            "Command plugin:fs|remove not allowed by ACL");
  EXPECT_TRUE(fs::exists(base_ / "home/photos/a.jpg"));
  EXPECT_EQ(error_of(call(*bridge_, "plugin:window|title")), "Command plugin:window|title not supported by this shell");
  // A wrong argument type names the bare command, while unparsable JSON names the full plug-in
  // command.
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|read_file", R"({"path":3})")),
            "invalid args for command read_file: path must be a text");
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|read_file", "{")), "invalid args for command plugin:fs|read_file: not JSON");
  // 100000 nested brackets are refused by a depth limit rather than parsed.
  std::string deep = R"({"path":"/tmp/x","o":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|exists", deep)), "invalid args for command plugin:fs|exists: nested too deeply");
  // Brackets inside a string are not nesting, so this parses and fails on the path check instead.
  std::string quoted = R"({"path":"/tmp/x","o":")" + std::string(1000, '[') + R"("})";
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|exists", quoted)), "forbidden path: /tmp/x");
  // With "other" in place of the default label the access list refuses even read_file.
  EXPECT_EQ(error_of(call(*bridge_, "plugin:fs|read_file", args_path(base_ / "home/photos/a.jpg"), "other")),
            "Command plugin:fs|read_file not allowed by ACL");
}

TEST_F(BridgeFs, AppCommandsFromThePageReachOnlyWhatADialogGranted) {
  std::vector<std::string> ran;
  std::mutex mu;
  PathGate last_gate;
  // The command table records each name and keeps the path gate it was handed, then reports
  // success with a null result.
  CommandTable table{[&](const std::string& name, Json, std::function<void(CommandOutcome)> done, PathGate gate) {
    {
      std::lock_guard lock(mu);
      ran.push_back(name);
      last_gate = std::move(gate);
    }
    done(CommandOutcome{true, "null"});
    return true;
  }};
  Bridge app(auth_, table, dialogs_, roots_, 2);
  auto run = [&](const std::string& command, const Json& args) { return error_of(call(app, command, args.dump())); };
  const std::string photos = (base_ / "home/photos").string(), outside = (base_ / "outside").string();
  const std::string a = photos + "/a.jpg", o = outside + "/o.jpg", key = (base_ / "home/.ssh/id_key").string();

  // Before any dialog even files the plug-in's scope reaches are refused, and nothing runs.
  EXPECT_EQ(run("read_metadata", {{"path", a}}), forbidden_path(a));
  EXPECT_EQ(run("generate_jpeg", {{"originalPath", a}, {"editedPath", a}, {"outputPath", a + "x"}}),
            forbidden_path(a));
  EXPECT_TRUE(ran.empty());

  // The dialog grants the whole home folder and the single file o.jpg in the outside folder.
  dialogs_.push(DialogAnswer{true, Json::array({(base_ / "home").string(), o}), {}});
  call(app, "plugin:dialog|open", "{}");
  fs::create_directories(base_ / "outside/sub");
  // A new output beside a granted file is let through, but not in a subfolder or under a hidden
  // name; a list is refused as a whole when any path fails, and batch pairs are checked whether
  // given as objects or as two-element arrays.
  struct Case {
    const char* command;
    Json args;
    std::string refused;  // empty: the command runs
  } cases[] = {
      {"read_metadata", {{"path", a}}, ""},  // anywhere inside a granted folder
      {"read_metadata", {{"path", key}}, forbidden_path(key)},
      {"read_metadata", {{"path", (base_ / "home/linked/o.jpg").string()}}, ""},  // really o.jpg
      {"read_metadata", {{"path", photos + "/../photos/a.jpg"}}, forbidden_path(photos + "/../photos/a.jpg")},
      {"read_metadata", {{"path", "photos/a.jpg"}}, forbidden_path("photos/a.jpg")},
      {"generate_jpeg", {{"originalPath", o}, {"editedPath", o}, {"outputPath", outside + "/o_final.jpg"}}, ""},
      {"generate_jpeg", {{"originalPath", o}, {"editedPath", o}, {"outputPath", outside + "/sub/f.jpg"}},
       forbidden_path(outside + "/sub/f.jpg")},
      {"generate_jpeg", {{"originalPath", o}, {"editedPath", o}, {"outputPath", outside + "/.f.jpg"}},
       forbidden_path(outside + "/.f.jpg")},
      {"transfer_metadata", {{"sourcePath", o}, {"targetPath", "/etc/hostname"}, {"options", nullptr}},
       forbidden_path("/etc/hostname")},
      {"compare_metadata", {{"sourcePath", "/etc/passwd"}, {"targetPath", a}}, forbidden_path("/etc/passwd")},
      {"analyze_photos", {{"paths", {a, o, "/etc/passwd"}}}, forbidden_path("/etc/passwd")},
      {"find_matches", {{"paths", {a, o}}}, ""},
      {"batch_transfer", {{"pairs", {{{"sourcePath", o}, {"targetPath", a}}, Json::array({a, "/etc/x"})}}},
       forbidden_path("/etc/x")},
      {"get_default_output_path", {{"editedPath", "/etc/passwd"}, {"outputDir", "/root"}}, ""},  // names only
      {"read_metadata", {{"path", 3}}, ""},  // the command refuses its own argument
  };
  // Success shows as "<no error>"; a refused case must also leave ran empty, so refusal happens
  // before the command is called.
  for (const auto& c : cases) {
    ran.clear();
    EXPECT_EQ(run(c.command, c.args), c.refused.empty() ? "<no error>" : c.refused) << c.command << c.args.dump();
    EXPECT_EQ(ran.size(), c.refused.empty() ? 1u : 0u) << c.command << c.args.dump();
  }

  // What a command really opens is held to the same grants, whatever name led there.
  ASSERT_TRUE(last_gate);
  const std::string real_a = fs::canonical(a).string();
  EXPECT_EQ(last_gate(real_a, "x"), std::nullopt);
  EXPECT_EQ(last_gate(fs::canonical(base_ / "outside").string() + "/o_final.jpg", "y"), std::nullopt);
  // A granted name does not help when the resolved path lies outside every grant.
  EXPECT_EQ(last_gate("/etc/passwd", photos + "/swapped.jpg"), forbidden_path(photos + "/swapped.jpg"));
  // The resolved path is inside granted home, but the hidden component still refuses it.
  EXPECT_EQ(last_gate(fs::canonical(base_ / "home").string() + "/.ssh/id_key", "z"), forbidden_path("z"));
  // A later dialog widens the reach of a command already running.
  const std::string late = fs::canonical(base_).string() + "/late.jpg";
  EXPECT_EQ(last_gate(late, late), forbidden_path(late));
  dialogs_.push(DialogAnswer{true, Json(late), {}});
  call(app, "plugin:dialog|open", "{}");
  // The gate reads the grants at call time, so the new file passes at once.
  EXPECT_EQ(last_gate(late, late), std::nullopt);
}

TEST_F(BridgeFs, OpenUrl) {
  struct Case {
    const char* args;
    std::string error;
  } cases[] = {
      {R"({"url":"https://example.com/a?b"})", not_supported("plugin:opener|open_url")},
      {R"({"url":"mailto:me@example.com"})", not_supported("plugin:opener|open_url")},
      {R"({"url":"https://example.com","with":"firefox"})",
       "Not allowed to open url https://example.com with a named program"},
      {R"({"url":"file:///etc/passwd"})", "Not allowed to open url file:///etc/passwd"},
      {R"({"url":" https://example.com"})", "Not allowed to open url  https://example.com"},
      {R"x({"url":"javascript:alert(1)"})x", "Not allowed to open url javascript:alert(1)"},
  };
  // https and mailto URLs pass the check and end as not supported; naming a program, a file URL, a
  // leading space and a javascript URL are each refused with the URL quoted.
  for (const auto& c : cases) EXPECT_EQ(error_of(call(*bridge_, "plugin:opener|open_url", c.args)), c.error) << c.args;
}

TEST_F(BridgeFs, DialogsWaitWithoutHoldingAWorkerAndGrowTheListOnAnswer) {
  // One worker only, so the read below shows the pending save dialog does not occupy it.
  Bridge one(auth_, CommandTable{}, dialogs_, roots_, 1);
  std::promise<BridgeReply> opened;
  one.invoke(BridgeCall{"plugin:dialog|save", R"({"options":{"defaultPath":"/x"}})", "main", "main", {}},
             [&](BridgeReply r) { opened.set_value(std::move(r)); });
  // The dialog shows up as pending with its kind and the arguments as sent.
  EXPECT_EQ(dialogs_.pending().dump(), R"([{"kind":"save","args":{"options":{"defaultPath":"/x"}}}])");
  // The single worker is free while the dialog waits.
  EXPECT_EQ(bytes_of(call(one, "plugin:fs|read_file", args_path(base_ / "home/photos/a.jpg"))), "AAAA");
  auto out = base_ / "outside/final.jpg";  // does not exist yet
  // Answering resolves the promise and grants the chosen path, which does not exist yet, so the
  // file written next can be read.
  dialogs_.push(DialogAnswer{true, out.string(), {}});
  EXPECT_EQ(opened.get_future().get().json_text, Json(out.string()).dump());
  write(out, "FFFF");
  EXPECT_EQ(bytes_of(call(one, "plugin:fs|read_file", args_path(out))), "FFFF");
  // Cancelled: null, nothing added.
  dialogs_.push(DialogAnswer{true, nullptr, {}});
  EXPECT_EQ(call(one, "plugin:dialog|open", "{}").json_text, "null");
  // A failed chooser turns its error text into the call's error.
  dialogs_.push(DialogAnswer{false, nullptr, "chooser failed"});
  EXPECT_EQ(error_of(call(one, "plugin:dialog|open", "{}")), "chooser failed");
  NoDialogs none;
  // With NoDialogs every dialog kind, message included, is refused with the same error.
  Bridge headless(auth_, CommandTable{}, none, roots_, 1);
  for (const char* c : {"plugin:dialog|open", "plugin:dialog|save", "plugin:dialog|message"})
    EXPECT_EQ(error_of(call(headless, c, "{}")), "no file dialog in this mode");
}

TEST_F(BridgeFs, RecordsCallsAndHoldsNamedCommands) {
  bridge_->set_recording(true);
  // A held command waits until release; the 100-millisecond wait shows it has not answered.
  bridge_->hold("plugin:fs|read_file");
  std::promise<BridgeReply> held;
  bridge_->invoke(BridgeCall{"plugin:fs|read_file", args_path(base_ / "home/photos/a.jpg"), "main", "main", {}},
                  [&](BridgeReply r) { held.set_value(std::move(r)); });
  auto f = held.get_future();
  EXPECT_EQ(f.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  // The exists call is refused yet still recorded, with its keys in the order sent.
  call(*bridge_, "plugin:fs|exists", R"({"path":"/etc/passwd","z":null,"a":1})");
  bridge_->release("plugin:fs|read_file");
  EXPECT_EQ(bytes_of(f.get()), "AAAA");
  auto calls = bridge_->recorded_calls();
  // Records follow the order of invocation, so the held read comes first although it finished
  // last.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["command"], "plugin:fs|read_file");
  EXPECT_EQ(calls[1].dump(), R"({"command":"plugin:fs|exists","args":{"path":"/etc/passwd","z":null,"a":1}})");
}

TEST(Dialogs, CaseBlindPatternsAndShutdown) {
  // After a *. prefix each letter becomes a bracket of both cases, digits stay as they are, and
  // other characters such as * are bracketed so they match literally.
  EXPECT_EQ(case_blind_pattern("jpg"), "*.[jJ][pP][gG]");
  EXPECT_EQ(case_blind_pattern("CR2"), "*.[cC][rR]2");
  EXPECT_EQ(case_blind_pattern("a*b"), "*.[aA][*][bB]");
  ScriptedDialogs d;
  std::string got;
  d.show(DialogKind::Open, Json::object(), [&](DialogAnswer a) { got = a.ok ? "ok" : a.error; });
  // cancel_all answers each waiting dialog with its reason as the error and leaves none pending.
  d.cancel_all("closing");
  EXPECT_EQ(got, "closing");
  EXPECT_EQ(d.pending().size(), 0u);
}

TEST(PathPattern, WildcardsNeverMatchHiddenNames) {
  FsRoots roots{"/home/u", "/home/u/Downloads", "/tmp"};
  // $HOME expands to the home root /home/u, and ** spans any depth below it.
  auto p = PathPattern::compile("$HOME/**", roots);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->matches("/home/u/a/b/c.jpg"));
  // No wildcard matches a segment starting with a dot, at any depth.
  EXPECT_FALSE(p->matches("/home/u/.ssh/id"));
  EXPECT_FALSE(p->matches("/home/u/a/.cache/x"));
  // /home/uu shares a text prefix with /home/u but is another folder.
  EXPECT_FALSE(p->matches("/home/uu/a"));
  EXPECT_FALSE(p->matches("/etc/passwd"));
  auto star = PathPattern::compile("/srv/*.jpg", roots);
  EXPECT_TRUE(star->matches("/srv/a.jpg"));
  EXPECT_FALSE(star->matches("/srv/.a.jpg"));
  // * stays within one segment.
  EXPECT_FALSE(star->matches("/srv/x/a.jpg"));
}

}  // namespace
}  // namespace snapmender::shell
