// The command table, argument reading and the records' JSON, through the handler and its pool.
#include <chrono>
#include <future>
#include <thread>

#include <sched.h>
#include <sstream>

#include <gtest/gtest.h>

#include "command_handler.hpp"
#include "commands/generate.hpp"
#include "commands/matching.hpp"
#include "metaweft/allowed_cpus.hpp"
#include "lib.hpp"
#include "models/match_result.hpp"
#include "models/transfer.hpp"
#include "test_support.hpp"

using Snapmender_lib::CommandHandler;
using Snapmender_lib::commands::Reply;
using Json = Snapmender_lib::json_io::Json;
using namespace snapmender_test;

namespace {

// Calls one command and waits for its answer; nullopt when the handler does not take the name.
std::optional<Reply> call(CommandHandler& h, const std::string& name, const std::string& json) {
  // The reply callback may run on a pool thread, and the promise carries its Reply back to this
  // thread.
  std::promise<Reply> p;
  auto f = p.get_future();
  // An unknown name returns false and never calls the callback, so the function returns nullopt
  // here instead of waiting forever on the future.
  if (!h.handle(name, Json::parse(json), [&p](Reply r) { p.set_value(std::move(r)); })) return std::nullopt;
  return f.get();
}

// A single handler shared by all tests, built on first use. Its pool lives until the process
// exits.
CommandHandler& handler() {
  static CommandHandler h;
  return h;
}

// Records a failure unless a reply came with ok false. It returns the reply body whenever one
// came, and an empty string when the name was not handled.
std::string rejected(const std::string& name, const std::string& json) {
  auto r = call(handler(), name, json);
  EXPECT_TRUE(r && !r->ok) << name << " " << json << " -> " << (r ? r->body : "unhandled");
  return r ? r->body : "";
}

}  // namespace

TEST(CommandTable, NamesMatchExactly) {
  // Names must match exactly, including case and spacing. "generate" alone is not taken as
  // generate_jpeg.
  for (const char* name : {"Read_Metadata", "read_metadata ", "readMetadata", "", "generate"}) {
    bool called = false;
    EXPECT_FALSE(handler().handle(name, Json::object(), [&](Reply) { called = true; })) << name;
    EXPECT_FALSE(called);
  }
  EXPECT_EQ(Snapmender_lib::command_not_found_text("Read_Metadata"), "Command Read_Metadata not found");
  for (const char* name : {"read_metadata", "compare_metadata", "transfer_metadata", "find_matches",
                           "analyze_photos", "batch_transfer", "generate_jpeg", "get_default_output_path"})
    EXPECT_TRUE(CommandHandler::has_command(name)) << name;
  // The default pool size is the number of CPUs the current affinity mask allows.
  EXPECT_EQ(handler().thread_count(), metaweft::allowed_cpus());
  // run_command also refuses an unknown name by giving no reply.
  EXPECT_FALSE(Snapmender_lib::run_command("Read_Metadata", Json::object()));
  auto direct = Snapmender_lib::run_command("get_default_output_path", Json{{"editedPath", "x.png"}});
  ASSERT_TRUE(direct && direct->ok);
  // The body is JSON text, so a string result keeps its quotes.
  EXPECT_EQ(direct->body, R"("x_final.jpg")");
  // An explicit size of one still yields at least one thread.
  EXPECT_GE(CommandHandler(1).thread_count(), 1u);
}

TEST(CommandTable, PoolsFollowTheAffinityMask) {
  // A thread pinned to fewer CPUs than the machine has sees only those (taskset does the same to
  // a whole process); the readers of analyze_photos never outnumber the photos.
  std::thread([] {
    cpu_set_t all;
    // Pid 0 applies the call to the calling thread, which is the one started just above.
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &all)) cpus.push_back(c);
    for (std::size_t want : {std::size_t{1}, std::size_t{2}}) {
      // A size the mask cannot supply is skipped; for example, a one-CPU mask runs only the case
      // with 1.
      if (cpus.size() < want) continue;
      cpu_set_t some;
      CPU_ZERO(&some);
      // Pins the thread to the first `want` CPUs of its original mask.
      for (std::size_t i = 0; i < want; ++i) CPU_SET(cpus[i], &some);
      ASSERT_EQ(::sched_setaffinity(0, sizeof some, &some), 0);
      EXPECT_EQ(metaweft::allowed_cpus(), want);
      EXPECT_EQ(Snapmender_lib::CommandHandler().thread_count(), want);
      // With many photos the reader count equals the allowed CPUs. With one photo, or none, it is
      // 1.
      EXPECT_EQ(Snapmender_lib::commands::matching::reader_count(1000), want);
      EXPECT_EQ(Snapmender_lib::commands::matching::reader_count(1), 1u);
      EXPECT_EQ(Snapmender_lib::commands::matching::reader_count(0), 1u);
    }
  }).join();
}

// Each text names the argument and the command, followed by the reader's own message after the
// colon.
TEST(CommandTable, ArgumentErrorsCarryTheBridgeAndReaderTexts) {
  struct Case {
    std::string command, args, text;
  } cases[] = {
      {"read_metadata", "{}", "invalid args `path` for command `read_metadata`: command read_metadata missing required key path"},
      {"read_metadata", "[]", "invalid args `path` for command `read_metadata`: command read_metadata missing required key path"},
      {"compare_metadata", R"({"sourcePath": 5, "targetPath": "x"})",
       "invalid args `sourcePath` for command `compare_metadata`: invalid type: integer `5`, expected a string"},
      {"compare_metadata", R"({"sourcePath": "/nonexistent-a"})",
       "invalid args `targetPath` for command `compare_metadata`: command compare_metadata missing required key targetPath"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b"})",
       "invalid args `options` for command `transfer_metadata`: command transfer_metadata missing required key options"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b", "options": ["full", "newFile"]})",
       "invalid args `options` for command `transfer_metadata`: invalid length 2, expected struct TransferOptions with 4 elements"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b", "options": ["full", "newFile", null, null, 1]})",
       "invalid args `options` for command `transfer_metadata`: invalid length 5, expected fewer elements in array"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b", "options": {"mode": "Full", "outputMode": "newFile"}})",
       "invalid args `options` for command `transfer_metadata`: unknown variant `Full`, expected one of `full`, `cameraOnly`, `custom`"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b", "options": {"outputMode": "newFile"}})",
       "invalid args `options` for command `transfer_metadata`: missing field `mode`"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b", "options": {}})",
       "invalid args `options` for command `transfer_metadata`: missing field `mode`"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b", "options": "full"})",
       "invalid args `options` for command `transfer_metadata`: invalid type: string \"full\", expected struct TransferOptions"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b", "options": {"mode": 1, "outputMode": "newFile"}})",
       "invalid args `options` for command `transfer_metadata`: invalid type: integer `1`, expected string or map"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b", "options": {"mode": "full", "outputMode": "x"}})",
       "invalid args `options` for command `transfer_metadata`: unknown variant `x`, expected `newFile` or `overwrite`"},
      {"transfer_metadata", R"({"sourcePath": "a", "targetPath": "b", "options": {"mode": {"full": 1}, "outputMode": "newFile"}})",
       "invalid args `options` for command `transfer_metadata`: invalid type: integer `1`, expected unit variant"},
      {"find_matches", R"({"paths": "a"})",
       "invalid args `paths` for command `find_matches`: invalid type: string \"a\", expected a sequence"},
      {"analyze_photos", R"({"paths": ["a", 2]})",
       "invalid args `paths` for command `analyze_photos`: invalid type: integer `2`, expected a string"},
      {"batch_transfer", R"({"pairs": [["a"]], "options": ["full", "newFile", null, null]})",
       "invalid args `pairs` for command `batch_transfer`: invalid length 1, expected struct BatchPair with 2 elements"},
      {"batch_transfer", R"({"pairs": [{"sourcePath": "a"}], "options": ["full", "newFile", null, null]})",
       "invalid args `pairs` for command `batch_transfer`: missing field `targetPath`"},
      {"get_default_output_path", R"({"editedPath": "a.png", "outputDir": 3})",
       "invalid args `outputDir` for command `get_default_output_path`: invalid type: integer `3`, expected a string"},
  };
  // The arguments are printed on mismatch, because the same command appears in many cases.
  for (const auto& c : cases) EXPECT_EQ(rejected(c.command, c.args), c.text) << c.args;
}

TEST(CommandTable, QualityIsAnUnsignedByte) {
  // Only quality varies; the original is a missing file, so a well-formed call can still run.
  auto args = [](const std::string& q) {
    return R"({"originalPath": "/nonexistent/o.jpg", "editedPath": "e.png", "outputPath": "o.jpg", "quality": )" + q + "}";
  };
  // Quality must be a JSON integer from 0 to 255. Floats, even 90.0 and 1e2, are rejected, as are
  // strings and null.
  for (const char* q : {"256", "-1", "90.5", "90.0", "1e2", "\"90\"", "null"}) {
    std::string text = rejected("generate_jpeg", args(q));
    // rfind with position 0 matches only at the start, so this checks the prefix.
    EXPECT_EQ(text.rfind("invalid args `quality` for command `generate_jpeg`: ", 0), 0u) << q << ": " << text;
  }
  EXPECT_EQ(rejected("generate_jpeg", args("256")),
            "invalid args `quality` for command `generate_jpeg`: invalid value: integer `256`, expected u8");
  EXPECT_EQ(rejected("generate_jpeg", args("90.5")),
            "invalid args `quality` for command `generate_jpeg`: invalid type: floating point `90.5`, expected u8");
  // Both bounds pass the argument check, and the call runs. The missing original then comes back
  // in an ok reply with success false, not as a rejection.
  for (const char* q : {"0", "255"}) {
    auto r = call(handler(), "generate_jpeg", args(q));
    ASSERT_TRUE(r && r->ok) << q;
    EXPECT_EQ(r->body, R"({"success":false,"outputPath":"","fileSizeBytes":0,"fieldsEmbedded":0,"error":"Original file not found: /nonexistent/o.jpg"})");
  }
}

TEST(CommandTable, TransferOptionsForms) {
  namespace t = Snapmender_lib::models::transfer;
  // An unknown key ("extra") is ignored, and absent selections stay nullopt.
  auto o = t::read_transfer_options(Json::parse(R"({"mode": "full", "outputMode": "newFile", "extra": 1})"));
  EXPECT_EQ(o.mode, t::TransferMode::Full);
  EXPECT_FALSE(o.selected_groups || o.selected_fields);
  o = t::read_transfer_options(Json::parse(R"({"mode": "full", "outputMode": "newFile", "selectedGroups": null})"));
  EXPECT_FALSE(o.selected_groups);
  // Array form: the positions give mode, output, groups and fields; groups are read by name in
  // order.
  o = t::read_transfer_options(Json::parse(R"(["custom", "overwrite", ["camera", "gps"], null])"));
  EXPECT_EQ(o.mode, t::TransferMode::Custom);
  EXPECT_EQ(o.output_mode, t::OutputMode::Overwrite);
  ASSERT_TRUE(o.selected_groups);
  EXPECT_EQ(o.selected_groups->size(), 2u);
  EXPECT_EQ((*o.selected_groups)[1], Snapmender_lib::models::metadata::FieldGroup::Gps);
  // The single-key object form with a null value selects the named mode.
  o = t::read_transfer_options(Json::parse(R"({"mode": {"cameraOnly": null}, "outputMode": "overwrite"})"));
  EXPECT_EQ(o.mode, t::TransferMode::CameraOnly);
  // A mode object with two keys fails on its size, so ReadError is thrown before the bad
  // outputMode matters.
  EXPECT_THROW(t::read_transfer_options(Json::parse(R"({"mode": {"full": null, "custom": null}, "outputMode": "x"})")),
               Snapmender_lib::json_io::ReadError);
}

TEST(CommandTable, MissingPhotoRejectsWithFileNotFound) {
  // A missing photo is a rejection here, unlike generate_jpeg's ok reply with success false.
  EXPECT_EQ(rejected("read_metadata", R"({"path": "/nonexistent/x.jpg"})"), "File not found: /nonexistent/x.jpg");
  // With both paths missing, the source is reported.
  EXPECT_EQ(rejected("compare_metadata", R"({"sourcePath": "/nonexistent/s.jpg", "targetPath": "/nonexistent/t.jpg"})"),
            "File not found: /nonexistent/s.jpg");
  Reply r{false, "File not found: /x"};
  // The rejection text is written as a JSON string.
  EXPECT_EQ(r.rejection_json(), R"("File not found: /x")");
}

TEST(Records, NullMembersAndReplacedInvalidUtf8) {
  namespace md = Snapmender_lib::models::metadata;
  md::PhotoMetadata m;
  m.exposure = md::ExposureInfo{};
  m.exposure->aperture = "f/2.8";
  // A NaN latitude and a missing altitude are both expected as null in the dump.
  m.gps = md::GpsPositionInfo{std::nan(""), 1.5, std::nullopt};
  // A lone 0xE9 byte is not valid UTF-8; the dump is expected to replace it with the three-byte
  // replacement character.
  m.raw_fields.set("Name", std::string("caf\xE9"));
  std::string text = Snapmender_lib::json_io::dump(md::to_json(m));
  // Absent records come out as null, and a present record writes every member, missing ones as
  // null.
  EXPECT_NE(text.find(R"("camera":null,"lens":null,"exposure":{"aperture":"f/2.8","shutterSpeed":null,"iso":null)"),
            std::string::npos);
  EXPECT_NE(text.find(R"("gps":{"latitude":null,"longitude":1.5,"altitude":null})"), std::string::npos);
  EXPECT_NE(text.find("\"rawFields\":{\"Name\":\"caf\xEF\xBF\xBD\"}"), std::string::npos) << text;

  // The fields are, in order: success, output path, fields transferred, fields skipped, error.
  Snapmender_lib::models::transfer::TransferResult tr{true, "/o.jpg", 3, 2, std::nullopt};
  EXPECT_EQ(Snapmender_lib::json_io::dump(Snapmender_lib::models::transfer::to_json(tr)),
            R"({"success":true,"outputPath":"/o.jpg","fieldsTransferred":3,"fieldsSkipped":2,"error":null})");
  namespace mr = Snapmender_lib::models::match_result;
  mr::AnalysisResult ar;
  // A photo without a summary is expected to write "metadata":null.
  ar.photos.push_back({"/a/b.jpg", "b.jpg", "jpg", 10, false, std::nullopt});
  ar.matches.push_back({"/a/b.jpg", "/a/b_edit.png", 0.9, "name", mr::ConfidenceLevel::High});
  // The expected text fixes key order and number formatting; 0.9 prints as 0.9.
  EXPECT_EQ(Snapmender_lib::json_io::dump(mr::to_json(ar)),
            R"({"photos":[{"path":"/a/b.jpg","filename":"b.jpg","extension":"jpg","sizeBytes":10,)"
            R"("hasCameraMetadata":false,"metadata":null}],"matches":[{"originalPath":"/a/b.jpg",)"
            R"("editedPath":"/a/b_edit.png","confidence":0.9,"matchReason":"name","confidenceLevel":"high"}]})");
}

TEST(DefaultOutputPath, Rules) {
  using Snapmender_lib::commands::generate::get_default_output_path;
  struct Case {
    // Each case lists the edited path, an optional output directory, and the expected result.
    std::string edited;
    std::optional<std::string> dir;
    std::string expect;
  } cases[] = {
      {"/a/b/holiday.edit.png", std::nullopt, "/a/b/holiday.edit_final.jpg"},
      {"/a/b/holiday.edit.png", "/out", "/out/holiday.edit_final.jpg"},
      {"/a/b/holiday.edit.png", "", "/a/b/holiday.edit_final.jpg"},
      {"edit.png", std::nullopt, "edit_final.jpg"},
      {"/a/b/.hidden", std::nullopt, "/a/b/.hidden_final.jpg"},
      {"/x/photo.HEIC", "/out/", "/out/photo_final.jpg"},
      {"/x/photo.", std::nullopt, "/x/photo_final.jpg"},
      {"/a/b/photo.png/", std::nullopt, "/a/b/photo_final.jpg"},
      {"/photo.png", std::nullopt, "/photo_final.jpg"},
      {"", std::nullopt, "./_final.jpg"},
      {"/", std::nullopt, "./_final.jpg"},
      {"/a/..", std::nullopt, "/a/_final.jpg"},
  };
  // The cases show that only the last extension is dropped and that an empty directory counts as
  // none. A trailing slash on the directory is not doubled. Paths with no file name fall back to
  // "./" or their parent.
  for (const auto& c : cases) EXPECT_EQ(get_default_output_path(c.edited, c.dir), c.expect) << c.edited;

  // A missing outputDir and a null one give the same result.
  for (const char* args : {R"({"editedPath": "/a/b/holiday.edit.png"})",
                           R"({"editedPath": "/a/b/holiday.edit.png", "outputDir": null})"}) {
    auto r = call(handler(), "get_default_output_path", args);
    ASSERT_TRUE(r && r->ok);
    EXPECT_EQ(r->body, R"("/a/b/holiday.edit_final.jpg")");
  }
}

TEST(Invoke, PrintsTheResultAsTheLastLineOrTheRejectionOnStandardError) {
  CommandHandler h;
  // Builds argv from the strings' own buffers, which stay alive until run_invoke returns.
  auto run = [&](std::vector<std::string> a, std::string& out, std::string& err) {
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    std::ostringstream o, e;
    int rc = Snapmender_lib::run_invoke(static_cast<int>(argv.size()), argv.data(), h, o, e);
    out = o.str();
    err = e.str();
    return rc;
  };
  std::string out, err;
  // On success the status is 0 and the result's JSON is printed as one line on the output stream.
  EXPECT_EQ(run({"snapmender", "--invoke", "get_default_output_path", R"({"editedPath":"a.png"})"}, out, err), 0);
  EXPECT_EQ(out, "\"a_final.jpg\"\n");
  // A rejection gives status 1, with its text alone on the error stream.
  EXPECT_EQ(run({"snapmender", "--invoke", "read_metadata", R"({"path":"/nonexistent/q.jpg"})"}, out, err), 1);
  EXPECT_EQ(err, "File not found: /nonexistent/q.jpg\n");
  EXPECT_EQ(run({"snapmender", "--invoke", "Read_Metadata", "{}"}, out, err), 1);
  EXPECT_EQ(err, "Command Read_Metadata not found\n");
}

TEST(StartUp, ContextThreadHasAnEightMebibyteStack) {
  int start_error = 0;
  bool failed = false;
  std::size_t stack = 0;
  EXPECT_TRUE(Snapmender_lib::run_on_big_stack(
      [&] {
        pthread_attr_t attr;
        // Reads the size of the stack this callback actually runs on.
        pthread_getattr_np(pthread_self(), &attr);
        pthread_attr_getstacksize(&attr, &stack);
        pthread_attr_destroy(&attr);
      },
      start_error, failed));
  EXPECT_GE(stack, 8u * 1024 * 1024);
  // A throwing callback makes the call return false and sets failed.
  EXPECT_FALSE(Snapmender_lib::run_on_big_stack([] { throw std::runtime_error("bad config"); }, start_error, failed));
  EXPECT_TRUE(failed);
}

namespace {
// Installs hooks whose context factory throws, then runs as the program would. std::exit passes
// run's status to the death test.
[[noreturn]] void start_with_failing_context() {
  Snapmender_lib::ShellHooks hooks;
  hooks.generate_context = []() -> Snapmender_lib::AppContext { throw std::runtime_error("x"); };
  Snapmender_lib::set_shell_hooks(hooks);
  char prog[] = "snapmender";
  char* argv[] = {prog, nullptr};
  std::exit(Snapmender_lib::run(1, argv));
}
}  // namespace

TEST(StartUp, FailingContextEndsWithStatus101) {
  // The threadsafe style re-runs the test binary for the death test, because this process already
  // has pool threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child must exit with status 101 and print the context failure text on standard error.
  EXPECT_EXIT(start_with_failing_context(), testing::ExitedWithCode(101), "generated application context failed");
}

// A call from the page carries a gate: whatever name leads to a file, only what the gate admits
// is read or written, on the command's own thread and on the helpers it starts.
TEST(CommandTable, GatedCallsReachOnlyWhatTheGateAdmits) {
  using EB = ExifBuilder;
  TempDir dir;
  fs::create_directories(dir.path / "in");
  fs::create_directories(dir.path / "out");
  const Bytes plain = cjpeg(dir, 16, 16);
  const std::string camera = dir / "in/IMG_1.jpg", secret = dir / "out/IMG_2.jpg";
  // The two photos differ only in one ASCII EXIF tag's text, so the camera record shows which file
  // was read.
  write_all(camera, splice_segment(plain, 0xE1, exif_app1(EB::build({EB::ascii(0x010F, "Canon")}, {}, {}))));
  write_all(secret, splice_segment(plain, 0xE1, exif_app1(EB::build({EB::ascii(0x010F, "Secret")}, {}, {}))));
  const Bytes secret_bytes = read_all(secret);
  // A file link inside "in" points to the photo in "out", and "in/linked" is a directory link to
  // "out".
  fs::create_symlink(secret, dir.path / "in/IMG_3.jpg");
  fs::create_directory_symlink(dir.path / "out", dir.path / "in/linked");
  // canonical resolves links, and the trailing slash keeps a sibling such as "in2" from matching
  // the prefix.
  const std::string inside = fs::canonical(dir.path / "in").string() + "/";
  // The gate admits only real paths under "in". A refusal names the path as the caller gave it.
  auto gate = std::make_shared<const metaweft::OpenGate>(
      [inside](const std::string& real, std::string_view shown) -> std::optional<std::string> {
        if (real.rfind(inside, 0) == 0) return std::nullopt;
        return "forbidden path: " + std::string(shown);
      });
  // Two threads, so the command and the helpers it starts can run side by side.
  CommandHandler h(2);
  auto gated = [&](const std::string& name, const Json& args) {
    std::promise<Reply> p;
    auto f = p.get_future();
    // The gate is the fourth argument; the test expects each of these names to be handled.
    EXPECT_TRUE(h.handle(name, args, [&p](Reply r) { p.set_value(std::move(r)); }, gate));
    return f.get();
  };
  const std::string link = dir / "in/IMG_3.jpg";

  auto read = gated("read_metadata", {{"path", camera}});
  EXPECT_TRUE(read.ok) << read.body;
  // The link's real path lies in "out", so the read is refused, and the message shows the link's
  // own name.
  read = gated("read_metadata", {{"path", link}});
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.body.find("forbidden path: " + link), std::string::npos) << read.body;

  // The photos are read by several threads: every one of them is held to the gate.
  std::vector<std::string> paths;
  // Odd indices use the link and even ones the admitted photo.
  for (int i = 0; i < 16; ++i) paths.push_back(i % 2 ? link : camera);
  auto analyzed = gated("analyze_photos", {{"paths", paths}});
  // A refused photo does not reject the whole analysis; it only leaves that entry's camera null.
  ASSERT_TRUE(analyzed.ok) << analyzed.body;
  Json photos = Json::parse(analyzed.body)["photos"];
  ASSERT_EQ(photos.size(), paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i)
    EXPECT_EQ(photos[i]["metadata"]["camera"].is_null(), i % 2 == 1) << i;

  auto made = gated("generate_jpeg", {{"originalPath", camera}, {"editedPath", camera}, {"outputPath", dir / "in/final.jpg"}, {"quality", 90}});
  EXPECT_TRUE(made.ok) << made.body;
  EXPECT_TRUE(fs::exists(dir.path / "in/final.jpg"));
  const std::string through = dir / "in/linked/final.jpg";
  // Writing through the directory link resolves into "out" and is refused.
  made = gated("generate_jpeg", {{"originalPath", camera}, {"editedPath", camera}, {"outputPath", through}, {"quality", 90}});
  EXPECT_FALSE(made.ok);
  EXPECT_NE(made.body.find("forbidden path: " + through), std::string::npos) << made.body;
  // This call must not succeed. The checks below confirm nothing in "out" was changed.
  auto moved = gated("transfer_metadata", {{"sourcePath", camera}, {"targetPath", link}, {"options", nullptr}});
  EXPECT_FALSE(moved.ok) << moved.body;

  // The secret file's bytes are unchanged, and "out" still holds only that file, so no output or
  // stray file landed there.
  EXPECT_EQ(read_all(secret), secret_bytes);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path / "out")) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"IMG_2.jpg"});

  // Without a gate (a command line's own call) the same names are followed as before.
  auto plain_read = call(h, "read_metadata", Json{{"path", link}}.dump());
  ASSERT_TRUE(plain_read);
  EXPECT_TRUE(plain_read->ok) << plain_read->body;
}
