/*
 * Checks the resolved access list, admission, glob matching, and how the bridge treats the
 * application's own commands. The first test pins exact counts: 108 allowed keys holding 114
 * grants across 12 plugin names, and 13 manifests. Each grant there names window "main", no
 * webviews and a local context. The admission cases show that the refusal text is "Command X not
 * allowed by ACL" whether the command is unlisted, the window label differs or the origin is
 * remote.
 */
#include "acl.hpp"

#include <gtest/gtest.h>

#include "bridge.hpp"
#include "test_util.hpp"

namespace snapmender::shell {
namespace {

TEST(Acl, ListHoldsTheResolvedGrants) {
  auto list = build_access_list();
  EXPECT_EQ(list.allowed.size(), 108u);
  std::size_t grants = 0;
  std::map<std::string, int> per_plugin;
  for (const auto& [key, gs] : list.allowed) {
    grants += gs.size();
    // Keys look like "plugin:fs|read_file". substr(7, …) skips the 7-character "plugin:" prefix
    // and stops at "|", giving "fs".
    per_plugin[key.substr(7, key.find('|') - 7)]++;
    for (const auto& g : gs) {
      ASSERT_EQ(g.windows.size(), 1u);
      EXPECT_EQ(g.windows[0].text(), "main");
      EXPECT_TRUE(g.webviews.empty());
      EXPECT_EQ(g.context, CallContext::Local);
    }
  }
  // 114 grants over 108 keys means six grants beyond one per key, and read_file's second grant is
  // one of them.
  EXPECT_EQ(grants, 114u);
  EXPECT_EQ(per_plugin, (std::map<std::string, int>{{"app", 8}, {"dialog", 3}, {"event", 4},
                                                    {"fs", 11}, {"image", 5}, {"menu", 22},
                                                    {"opener", 2}, {"path", 8}, {"resources", 1},
                                                    {"tray", 12}, {"webview", 4}, {"window", 28}}));
  EXPECT_TRUE(list.denied.empty());
  EXPECT_FALSE(list.app_acl);
  // read_file's first grant has no scope and its second points at command scope 1. open, write and
  // write_file each point at scope 2, and both scopes allow the same three folder patterns.
  const auto& rf = list.allowed.at("plugin:fs|read_file");
  ASSERT_EQ(rf.size(), 2u);
  EXPECT_FALSE(rf[0].scope);
  EXPECT_EQ(rf[1].scope, 1u);
  for (const char* k : {"plugin:fs|open", "plugin:fs|write", "plugin:fs|write_file"}) {
    ASSERT_EQ(list.allowed.at(k).size(), 1u);
    EXPECT_EQ(list.allowed.at(k)[0].scope, 2u);
  }
  for (std::uint64_t n : {1u, 2u}) {
    const auto& s = list.command_scopes.at(n);
    EXPECT_EQ(Json(s.allow).dump(),
              R"([{"path":"$HOME/**"},{"path":"/tmp/**"},{"path":"$DOWNLOAD/**"}])");
    EXPECT_TRUE(s.deny.empty());
  }
  // fs has an empty global allow list, so its folders come only from command scopes. opener's
  // global scope lists four URL patterns.
  EXPECT_TRUE(list.global_scopes.at("fs").allow.empty());
  EXPECT_EQ(Json(list.global_scopes.at("opener").allow).dump(),
            R"([{"url":"mailto:*"},{"url":"tel:*"},{"url":"http://*"},{"url":"https://*"}])");
  EXPECT_EQ(build_manifests().size(), 13u);
}

TEST(Acl, Admission) {
  auto auth = build_authority();
  // A default-constructed CallOrigin is admitted like a local call here. The refused remote case
  // passes CallContext::Remote explicitly.
  CallOrigin local;
  for (const char* ok : {"plugin:dialog|open", "plugin:dialog|save", "plugin:fs|read_file",
                         "plugin:window|title", "plugin:opener|open_url"})
    EXPECT_TRUE(std::holds_alternative<std::vector<Grant>>(auth.admit(ok, "main", "main", local))) << ok;
  auto refused = [&](const char* cmd, const char* window, CallOrigin origin) {
    auto r = auth.admit(cmd, window, window, origin);
    return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : std::string();
  };
  EXPECT_EQ(refused("plugin:fs|remove", "main", local), "Command plugin:fs|remove not allowed by ACL");
  EXPECT_EQ(refused("plugin:fs|rename", "main", local), "Command plugin:fs|rename not allowed by ACL");
  EXPECT_EQ(refused("plugin:dialog|open", "other", local),
            "Command plugin:dialog|open not allowed by ACL");
  EXPECT_EQ(refused("plugin:dialog|open", "main", CallOrigin{CallContext::Remote, "https://x.test/"}),
            "Command plugin:dialog|open not allowed by ACL");
  // Both grants of read_file match; only the second carries the folders.
  auto grants = std::get<std::vector<Grant>>(auth.admit("plugin:fs|read_file", "main", "main", local));
  EXPECT_EQ(grants.size(), 2u);
  // scope_of over read_file's two grants yields 3 folder patterns; over exists it yields none; and
  // for open_url it yields opener's 4 global URL patterns.
  EXPECT_EQ(auth.scope_of("fs", grants).allow.size(), 3u);
  auto exists = std::get<std::vector<Grant>>(auth.admit("plugin:fs|exists", "main", "main", local));
  EXPECT_TRUE(auth.scope_of("fs", exists).allow.empty());
  auto url = std::get<std::vector<Grant>>(auth.admit("plugin:opener|open_url", "main", "main", local));
  EXPECT_EQ(auth.scope_of("opener", url).allow.size(), 4u);
}

TEST(Acl, GlobPatterns) {
  struct Case {
    const char* pattern;
    const char* label;
    bool match;
  } cases[] = {{"main", "main", true},   {"main", "main2", false}, {"m*", "main", true},
               {"m?in", "main", true},   {"[a-m]ain", "main", true}, {"[!m]ain", "main", false},
               {"*", "", true},          {"a*b*c", "aXbYc", true}, {"a*b*c", "aXbY", false}};
  // The cases cover exact match, "*" and "?", ranges, negation with "!", "*" against an empty
  // label, and backtracking across several stars. For example, "a*b*c" fails on "aXbY" because no
  // final c follows.
  for (const auto& c : cases)
    EXPECT_EQ(GlobPattern::compile(c.pattern)->matches(c.label), c.match) << c.pattern << " " << c.label;
  // An unterminated bracket yields no pattern at all, which the test checks as a false result.
  EXPECT_FALSE(GlobPattern::compile("[abc"));
}

TEST(Acl, OwnCommandsBypassTheListOnlyFromOurPage) {
  auto auth = build_authority();
  NoDialogs dialogs;
  // Handles only read_metadata and echoes its args back. Returning false for any other name makes
  // the bridge answer "not found".
  CommandTable table{[](const std::string& n, Json args, std::function<void(CommandOutcome)> done, PathGate) {
    if (n != "read_metadata") return false;
    done(CommandOutcome{true, Json{{"echo", args}}.dump()});
    return true;
  }};
  // The FsRoots name home and download folders that do not exist, and the last argument is 2,
  // where run_window passes at least 4.
  Bridge bridge(auth, table, dialogs, FsRoots{"/nonexistent-home", "/nonexistent-dl", "/tmp"}, 2);
  // No path here: the paths a command names must also be granted (see the bridge's tests).
  auto r = test::call(bridge, "read_metadata", R"({"other":"/x.jpg"})");
  ASSERT_EQ(r.kind, BridgeReply::JsonValue) << r.error;
  EXPECT_EQ(r.json_text, R"({"echo":{"other":"/x.jpg"}})");
  // An unknown name gives "not found", which is distinct from the ACL refusal returned for a known
  // command.
  EXPECT_EQ(test::error_of(test::call(bridge, "nope")), "Command nope not found");
  std::promise<BridgeReply> p;
  // The same command that succeeded locally is refused from a remote origin. The promise collects
  // the reply delivered through the callback.
  bridge.invoke(BridgeCall{"read_metadata", "{}", "main", "main", {CallContext::Remote, "https://x/"}},
                [&](BridgeReply rr) { p.set_value(rr); });
  EXPECT_EQ(test::error_of(p.get_future().get()), "Command read_metadata not allowed by ACL");
}

}  // namespace
}  // namespace snapmender::shell
