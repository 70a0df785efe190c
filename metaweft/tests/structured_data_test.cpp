// Structured data: XML property lists, AAE sidecars, JSON, torrents and AppleDouble sidecars;
// files written by plistlib, json.dumps, mktorrent and transmission-create; hostile inputs.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/json_format.hpp"
#include "formats/macos.hpp"
#include "formats/plist.hpp"
#include "formats/torrent.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace pl = metaweft::formats::plist;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

using Reader = mw::Result<std::vector<Tag>> (*)(std::span<const std::uint8_t>);

// Tests the readers for XML and binary property lists, AAE sidecars, JSON, bencoded torrents and
// AppleDouble sidecars. Inputs are built in the test as strings or bytes, or written by python3's
// plistlib and json, mktorrent or transmission-create, and each test that needs a tool skips when
// it is missing. Helpers start the read budget at the input size before each call, then turn the
// result into name and printed-value pairs, an error text, or a full dump of a file written to a
// temporary directory. The hostile cases feed deep nesting, unclosed elements, shared references
// and overlapping entries, and they check that the read ends with a bounded result that keeps the
// values it reached.
std::vector<Tag> ok_tags(Reader r, const std::string& text) {
  mw::read_budget::start(text.size());
  auto res = r(bytes(text));
  EXPECT_TRUE(res.ok()) << res.error().debug_string();
  return res.ok() ? std::move(*res) : std::vector<Tag>{};
}
// Returns "<ok>" on success, so a reader that wrongly accepts the input fails as a text mismatch.
std::string error_of(Reader r, const std::string& text) {
  mw::read_budget::start(text.size());
  auto res = r(bytes(text));
  return res.ok() ? "<ok>" : res.error().text;
}
// Wraps the body in a plist root holding one dictionary, so the cases list only keys and values.
Pairs xml_plist(const std::string& body) { return pairs(ok_tags(pl::read_xml_plist, "<plist><dict>" + body + "</dict></plist>")); }

// Binary mode writes the text byte for byte.
void write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
// Gates the tests that need python3 with both plistlib and json importable.
bool have_python() { return mwtest::run("/usr/bin/python3 -c 'import plistlib, json'"); }

}  // namespace

TEST(XmlPlist, EdgeCases) {
  const auto fred = ok_tags(pl::read_xml_plist, "<?xml?><plist><dict><key>Name</key><string>Fred</string></dict></plist>");
  ASSERT_EQ(fred.size(), 1u);
  EXPECT_EQ(fred[0].name, "Name");
  EXPECT_EQ(fred[0].print_value, "Fred");
  EXPECT_EQ(fred[0].description, "");
  EXPECT_EQ(fred[0].group, (mw::TagGroup{"PLIST", "XML", "Document"}));
  struct Case {
    std::string body;
    Pairs expected;
  };
  const std::vector<Case> cases = {
      {"<key>a</key><dict><key>b</key><integer>5</integer></dict>", {{"AB", "5"}}},
      {"<key>my key</key><true/><key>my_key</key><false/>", {{"MyKey", "True"}, {"My_key", "False"}}},
      {"<key>x</key><array><string>x</string><string>y</string><integer>3</integer></array>", {{"X", "x, y, 3"}}},
      {"<key>d</key><data>SGVs\n bG8=</data>", {{"D", "(Binary data 5 bytes)"}}},
      {"<key>u</key><weird>1</weird><key>v</key><real>0.25</real>", {{"V", "0.25"}}},
      {"<key>i</key><integer>12x</integer><key>j</key><integer> -7 </integer>", {{"J", "-7"}}},
      {"<key>k</key><string>1</string><key>k</key><string>2</string>", {{"K", "2"}}},
      {"<key>t</key><date>2021-06-30T14:05:09Z</date><key>r</key><real>1.0</real>", {{"R", "1"}, {"T", "2021:06:30 14:05:09Z"}}},
      {"<key>a</key><array><dict><key>p</key><string>1</string></dict><dict></dict></array>", {{"A", ", "}}},
      {"<key>a</key><array><dict/><dict><key>z</key><string>q</string></dict></array>", {{"A", ""}, {"Z", "q"}}},
      {"<key>e</key><string>a &amp; b</string><key>s</key><string/><key>n</key><string>x</string>", {{"E", "a & b"}, {"N", "x"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(xml_plist(c.body), c.expected) << c.body;
  EXPECT_TRUE(ok_tags(pl::read_xml_plist, "<plist><array><string>x</string></array></plist>").empty());
  // A key that is not valid UTF-8 yields no tags.
  EXPECT_TRUE(ok_tags(pl::read_xml_plist, "<dict><key>\xFF</key><string>x</string></dict>").empty());
  // A binary list whose root is an array gives nothing.
  const std::string root_array = std::string("bplist00\xA0", 9) + '\x08' + std::string(6, '\0') + "\x01\x01" +
                                 std::string(7, '\0') + '\x01' + std::string(8, '\0') + std::string(7, '\0') + '\x09';
  EXPECT_TRUE(ok_tags(pl::read_binary_plist_tags, root_array).empty());
}

TEST(XmlPlist, NamesDatesAndBase64) {
  // Characters that are not alphanumeric split a path into parts that are each capitalised; a
  // hyphen is kept, a part starting with a digit stays as it is, and non-ASCII bytes are dropped.
  for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
           {"adjustmentFormatVersion", "AdjustmentFormatVersion"}, {"a.b/c d", "ABCD"}, {"x-ray/2nd", "X-ray2nd"},
           {"Caf\xC3\xA9/prix", "CafPrix"}, {"", ""}})
    EXPECT_EQ(pl::plist_tag_id_to_name(path), name) << path;
  EXPECT_EQ(pl::convert_plist_date("2021-06-30T14:05:09Z"), "2021:06:30 14:05:09Z");
  // Only a full date and time is converted; anything else comes back unchanged.
  EXPECT_EQ(pl::convert_plist_date("2021-06-30"), "2021-06-30");
  EXPECT_EQ(pl::convert_plist_date("2021-06-30\xC3\xA9" "14:05:09Z"), "2021-06-30\xC3\xA9" "14:05:09Z");
  // Base64 without padding is accepted.
  EXPECT_EQ(pl::base64_decode_simple("SGk"), bytes("Hi"));
  // A single character cannot form a byte, so it gives nothing.
  EXPECT_EQ(pl::base64_decode_simple("S"), B{});
  // A character outside the alphabet is skipped.
  EXPECT_EQ(pl::base64_decode_simple("*A=="), B{0});
}

TEST(XmlPlist, HostileNestingAndOpenElementsStayLinear) {
  std::string deep = "<dict>";
  // 100,000 dictionaries opened and never closed give no tags, and the read has to end.
  for (int i = 0; i < 100000; ++i) deep += "<key>k</key><dict>";
  deep += "<key>leaf</key><string>x</string>";
  EXPECT_TRUE(ok_tags(pl::read_xml_plist, deep).empty());
  // Unclosed numbers that all reach one far close: each fails at its first stray byte.
  std::string reach = "<dict>";
  for (int i = 0; i < 100000; ++i) reach += "<key>a</key><integer>5<key>b</key><real>";
  reach += std::string(1000000, ' ') + "</real></integer><key>c</key><string>x</string></dict>";
  // substr(6) drops the leading "<dict>", since xml_plist adds its own wrapper.
  EXPECT_EQ(xml_plist(reach.substr(6)), (Pairs{{"C", "x"}}));
  std::string open = "<dict>";
  // 100,000 string and integer elements left open give no tags.
  for (int i = 0; i < 100000; ++i) open += "<key>a</key><string><key>b</key><integer>";
  EXPECT_TRUE(ok_tags(pl::read_xml_plist, open).empty());
  // 64 levels are read; the level past them gives no value, and reading goes on after it.
  std::string nested = "<dict><key>z</key><string>after</string>";
  for (int i = 0; i < 70; ++i) nested += "<key>a</key><dict>";
  for (int i = 0; i < 70; ++i) nested += "</dict>";
  nested += "<key>zz</key><string>end</string></dict>";
  EXPECT_EQ(pairs(ok_tags(pl::read_xml_plist, nested)), (Pairs{{"Z", "after"}, {"Zz", "end"}}));
}

TEST(Aae, MembersAndSlowMotion) {
  const std::string plain =
      "<plist><dict><key>adjustmentTimestamp</key><date>2020-01-02T03:04:05Z</date>"
      "<key>adjustmentData</key><data>AAAA</data><key>adjustmentBaseVersion</key><integer>0</integer>"
      "<key>adjustmentFormatVersion</key><string>1.1</string><key>adjustmentEditorBundleID</key><string>com.x</string>"
      "<key>adjustmentFormatIdentifier</key><string>com.x.f</string></dict></plist>";
  // adjustmentData holds no valid edit here, so it gives no tag of its own, and the other names
  // come out sorted.
  EXPECT_EQ(mwtest::names(ok_tags(pl::read_aae_plist, plain)),
            (std::vector<std::string>{"AdjustmentBaseVersion", "AdjustmentEditorBundleID", "AdjustmentFormatIdentifier",
                                      "AdjustmentFormatVersion", "AdjustmentTimestamp"}));
  // A dictionary root without a plist element is read too.
  EXPECT_EQ(mwtest::names(ok_tags(pl::read_aae_plist, "<dict><key>zeta</key><string>z</string><key>alpha</key><string>a</string></dict>")),
            (std::vector<std::string>{"Alpha", "Zeta"}));
  if (!have_python()) GTEST_SKIP() << "/usr/bin/python3 with plistlib is missing";
  const fs::path s = mwtest::temp_dir("aae");
  // Sidecars whose adjustmentData is a plistlib binary list of a slow-motion edit.
  write(s / "make.py",
        "import plistlib, sys, datetime\n"
        "def region(flags, start):\n"
        "  t = lambda v: {'value': v, 'timescale': 600, 'flags': flags, 'epoch': 0}\n"
        "  return {'timeRange': {'start': t(start), 'duration': t(600)}}\n"
        "def aae(name, regions, rate=0.25):\n"
        "  edit = plistlib.dumps({'slowMotion': {'rate': rate, 'regions': regions}}, fmt=plistlib.FMT_BINARY)\n"
        "  top = {'adjustmentBaseVersion': 0, 'adjustmentData': edit, 'adjustmentEditorBundleID': 'com.apple.camera',\n"
        "         'adjustmentFormatIdentifier': 'com.apple.video.slomo', 'adjustmentFormatVersion': '1.1',\n"
        "         'adjustmentTimestamp': datetime.datetime(2020, 5, 6, 7, 8, 9)}\n"
        "  open(sys.argv[1] + '/' + name, 'wb').write(plistlib.dumps(top))\n"
        "aae('one.aae', [region(1, 0)])\naae('zero.aae', [region(0, 0)])\naae('high.aae', [region(32, 0)])\n"
        "aae('flags.aae', [region(32, 0), region(17, 1200)])\n");
  ASSERT_TRUE(mwtest::run("/usr/bin/python3 " + (s / "make.py").string() + " " + s.string()));
  // Dereferences the result directly, so a failed read cannot pass unnoticed.
  auto read = [&](const char* name) {
    const B d = mwtest::read_file(s / name);
    mw::read_budget::start(d.size());
    return pairs(*pl::read_aae_plist(d));
  };
  // The edit's tags sit between AdjustmentBaseVersion and AdjustmentEditorBundleID, the slot
  // adjustmentData has in sorted key order; flags 1 print as Valid.
  EXPECT_EQ(read("one.aae"), (Pairs{{"AdjustmentBaseVersion", "0"},
                                    {"SlowMotionRegionsStartTimeFlags", "Valid"},
                                    {"SlowMotionRegionsStartTimeValue", "0"},
                                    {"SlowMotionRegionsStartTimeScale", "600"},
                                    {"SlowMotionRegionsStartTimeEpoch", "0"},
                                    {"SlowMotionRegionsDurationFlags", "Valid"},
                                    {"SlowMotionRegionsDurationValue", "600"},
                                    {"SlowMotionRegionsDurationTimeScale", "600"},
                                    {"SlowMotionRegionsDurationEpoch", "0"},
                                    {"SlowMotionRegions", ""},
                                    {"SlowMotionRate", "0.25"},
                                    {"AdjustmentEditorBundleID", "com.apple.camera"},
                                    {"AdjustmentFormatIdentifier", "com.apple.video.slomo"},
                                    {"AdjustmentFormatVersion", "1.1"},
                                    {"AdjustmentTimestamp", "2020:05:06 07:08:09Z"}}));
  // Flags 0 and 32 print as plain numbers.
  EXPECT_EQ(read("zero.aae")[1], (std::pair<std::string, std::string>{"SlowMotionRegionsStartTimeFlags", "0"}));
  EXPECT_EQ(read("high.aae")[1], (std::pair<std::string, std::string>{"SlowMotionRegionsStartTimeFlags", "32"}));
  const auto two = read("flags.aae");
  // With two regions, these tags carry the second region's values: flags 17 print as two names,
  // and the start is 1200.
  EXPECT_EQ(two[1], (std::pair<std::string, std::string>{"SlowMotionRegionsStartTimeFlags", "Valid, Indefinite"}));
  EXPECT_EQ(two[2], (std::pair<std::string, std::string>{"SlowMotionRegionsStartTimeValue", "1200"}));
  // The same through the dump, and an XML and a binary list of one dictionary.
  const auto d = mwtest::dump(s / "one.aae");
  EXPECT_EQ(d.value("PLIST\tXML\tSlowMotionRate"), "0.25");
  write(s / "lists.py",
        "import plistlib, sys, datetime\n"
        "v = {'Name': 'Fred', 'Nested': {'Inner': 5, 'Real': 1.5}, 'List': ['a', 2], 'Blob': b'Hello',\n"
        "     'When': datetime.datetime(2021, 6, 30, 14, 5, 9), 'Yes': True, 'No': False}\n"
        "open(sys.argv[1] + '/x.plist', 'wb').write(plistlib.dumps(v))\n"
        "open(sys.argv[1] + '/b.plist', 'wb').write(plistlib.dumps(v, fmt=plistlib.FMT_BINARY))\n");
  ASSERT_TRUE(mwtest::run("/usr/bin/python3 " + (s / "lists.py").string() + " " + s.string()));
  // The same dictionary as XML and as a binary list must give equal texts, under the groups XML
  // and PLIST.
  const auto x = mwtest::dump(s / "x.plist"), b = mwtest::dump(s / "b.plist");
  for (const char* name : {"Name", "NestedInner", "NestedReal", "List", "Blob", "Yes", "No"})
    EXPECT_EQ(x.value(std::string("PLIST\tXML\t") + name), b.value(std::string("PLIST\tPLIST\t") + name)) << name;
  EXPECT_EQ(x.value("PLIST\tXML\tNestedReal"), "1.5");
  EXPECT_EQ(x.value("PLIST\tXML\tList"), "a, 2");
  EXPECT_EQ(x.value("PLIST\tXML\tWhen"), "2021:06:30 14:05:09Z");
  EXPECT_EQ(b.value("PLIST\tPLIST\tBlob"), "(Binary data 5 bytes)");
  {
    // A binary date prints as local time with its offset, so the zone is fixed to UTC for the
    // expected text.
    mwtest::TzGuard utc("UTC");
    EXPECT_EQ(mwtest::dump(s / "b.plist").value("PLIST\tPLIST\tWhen"), "2021:06:30 14:05:09+00:00");
  }
  fs::remove_all(s);
}

TEST(Aae, SharedArraysInTheEditStayBounded) {
  // slowMotion/regions is a chain of 60 arrays, each naming the next three times: 3^60 paths
  // when expanded. Two-byte offsets, one-byte references.
  B objs[64];
  // Object 0 maps the string "slowMotion" to object 2, which maps "regions" to object 4, where the
  // chain of three-reference arrays starts.
  objs[0] = {0xD1, 1, 2};
  objs[1] = cat({{0x5A}, bytes("slowMotion")});
  objs[2] = {0xD1, 3, 4};
  objs[3] = cat({{0x57}, bytes("regions")});
  for (int i = 4; i < 63; ++i) objs[i] = {0xA3, std::uint8_t(i + 1), std::uint8_t(i + 1), std::uint8_t(i + 1)};
  // The chain ends at a one-byte integer.
  objs[63] = {0x10, 1};
  B list = bytes("bplist00"), offsets;
  for (const B& o : objs) {
    // Each object's start is recorded as a two-byte big-endian offset before the object is
    // appended.
    offsets = cat({offsets, be16(std::uint16_t(list.size()))});
    list = cat({list, o});
  }
  const std::uint32_t table = std::uint32_t(list.size());
  // Trailer: 6 unused bytes, offset size 2, reference size 1, then 64 objects, top object 0, and
  // the offset table's position, each as eight big-endian bytes.
  list = cat({list, offsets, B(6, 0), {2, 1}, be32(0), be32(64), be32(0), be32(0), be32(0), be32(table)});
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  for (std::size_t i = 0; i < list.size(); i += 3) {
    const std::uint32_t n = std::uint32_t(list[i]) << 16 | (i + 1 < list.size() ? list[i + 1] << 8 : 0) |
                            (i + 2 < list.size() ? list[i + 2] : 0);
    const std::size_t left = list.size() - i;
    // `k <= left` emits one character more than the bytes left and pads the rest: with one byte
    // left, two characters then "==".
    for (std::size_t k = 0; k < 4; ++k) b64 += k <= left ? kAlphabet[(n >> (18 - 6 * k)) & 63] : '=';
  }
  // Checks the hand-made encoder against the reader's decoder before the list is used.
  ASSERT_EQ(pl::base64_decode_simple(b64), list);
  const auto tags = ok_tags(pl::read_aae_plist, "<plist><dict><key>adjustmentData</key><data>" + b64 +
                                                    "</data><key>z</key><string>after</string></dict></plist>");
  // The key after the edit is still read, so expanding the shared arrays ended within the budget.
  EXPECT_EQ(tags.back().name, "Z");
}

TEST(Json, EdgeCases) {
  const std::string doc =
      "  {\"camera\": {\"make\": \"X\", \"iso_speed\": 100}, \"tags\": [\"a\", \"b\"],"
      " \"people\": [{\"name\": \"A\"}, {\"name\": \"B\", \"age\": 3}], \"ok\": true, \"none\": null} trailing";
  // Leading spaces and trailing text are accepted; an underscore is kept and the next letter
  // capitalised; objects in an array merge by key; true prints as 1; and tags keep document order.
  EXPECT_EQ(pairs(ok_tags(mw::formats::json_format::read_json, doc)),
            (Pairs{{"CameraMake", "X"}, {"CameraIso_Speed", "100"}, {"Tags", "a, b"}, {"PeopleName", "A, B"},
                   {"PeopleAge", "3"}, {"Ok", "1"}, {"None", "null"}}));
  struct Case {
    std::string doc;
    Pairs expected;
  };
  const std::vector<Case> cases = {
      {"{\"first name\": \"J\"}", {{"First Name", "J"}}},
      {"{\"a\": [1, [2, 3]], \"b\": [1, {\"x\": 2}], \"c\": [], \"d\": {}}", {{"A", "1, 2, 3"}, {"B", "1"}}},
      {"{\"s\": \"caf\\u00e9 \\ud83d\\ude00 \\ud800x \\b\\f\\/\\\"\\q\"}", {{"S", "caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBF\xBDx \b\f/\"q"}}},
      {"{\"p\": [{\"v\": \"x, y\"}, {\"v\": \"z\"}], \"n\": 1.50, \"e\": 1e3}", {{"PV", "x, y, z"}, {"N", "1.50"}, {"E", "1e3"}}},
      {"{\"\": 1, \"x\": \"\\u12\"}", {{"X", "u12"}}},
      {"{\"p\": [\"C:\\\\\"], \"o\": {\"q\": \"\\\\\"}, \"b\": 1}", {{"P", "C:\\"}, {"OQ", "\\"}, {"B", "1"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(pairs(ok_tags(mw::formats::json_format::read_json, c.doc)), c.expected) << c.doc;
  const auto tag = ok_tags(mw::formats::json_format::read_json, "{\"a\": 1}");
  EXPECT_EQ(tag[0].group, (mw::TagGroup{"JSON", "JSON", "Other"}));
  // A top-level array yields no tags, while text that is not JSON at all is an error.
  EXPECT_TRUE(ok_tags(mw::formats::json_format::read_json, " [1, 2]").empty());
  EXPECT_EQ(error_of(mw::formats::json_format::read_json, "plain"), "not a JSON file");
  EXPECT_EQ(error_of(mw::formats::json_format::read_json, " \n"), "not a JSON file");
}

TEST(Json, HostileNestingStaysBounded) {
  for (const std::string& unit : {std::string("["), std::string("{\"a\":")}) {
    std::string doc = "{\"top\": 1, \"deep\": ";
    // 300,000 unclosed arrays or objects after "deep" still leave "top" read first.
    for (int i = 0; i < 300000; ++i) doc += unit;
    EXPECT_EQ(pairs(ok_tags(mw::formats::json_format::read_json, doc)).front(), (std::pair<std::string, std::string>{"Top", "1"}));
  }
  // Past 64 levels a value gives nothing; the members after it are read.
  std::string doc = "{\"a\": ";
  for (int i = 0; i < 70; ++i) doc += "{\"b\": ";
  // 70 nested objects, closed, then a member at the top level.
  doc += "1" + std::string(70, '}') + ", \"z\": 2}";
  EXPECT_EQ(pairs(ok_tags(mw::formats::json_format::read_json, doc)), (Pairs{{"Z", "2"}}));
  std::string wide = "{";
  // 200,000 members that repeat 50 names, each an array of two objects.
  for (int i = 0; i < 200000; ++i) wide += "\"m" + std::to_string(i % 50) + "\": [{\"k\": 1}, {\"k\": 2}],";
  wide += "\"end\": 1}";
  // The copy budget may end the read before the last member; what is read is right.
  const auto tags = ok_tags(mw::formats::json_format::read_json, wide);
  ASSERT_GT(tags.size(), 1000u);
  EXPECT_EQ(tags.front().name, "M0K");
  // Every tag read, whatever the budget left, is the complete "1, 2".
  for (const Tag& t : tags) ASSERT_EQ(t.print_value, "1, 2") << t.name;
  // One array of 200,000 objects, each with a key of its own: 200,000 groups.
  std::string many = "{\"a\": [";
  for (int i = 0; i < 200000; ++i) many += "{\"k" + std::to_string(i) + "\": 1, \"s\": " + std::to_string(i) + "},";
  many += "]}";
  const auto groups = ok_tags(mw::formats::json_format::read_json, many);
  ASSERT_GT(groups.size(), 1000u);
  EXPECT_EQ(groups[0].name, "AK0");
  EXPECT_EQ(groups[1].name, "AS");
  // Each "s" adds its number to one AS tag, while each distinct k key is a tag of its own, in
  // first-seen order.
  EXPECT_EQ(groups[1].print_value.substr(0, 9), "0, 1, 2, ");
  EXPECT_EQ(groups[2].name, "AK1");
}

TEST(Json, ABudgetSpentWhileParsingKeepsTheTagsOfWhatWasRead) {
  // 20 MB of long members: parsing spends the copy budget before the last one. The members
  // read until then still become tags, the first included.
  std::string doc = "{\"first\": 1";
  // 20,000 members, each a 1000-character string, about 20 MB in all.
  for (int i = 0; i < 20000; ++i) doc += ", \"k" + std::to_string(i) + "\": \"" + std::string(1000, 'a') + "\"";
  doc += "}";
  const auto tags = ok_tags(mw::formats::json_format::read_json, doc);
  ASSERT_GT(tags.size(), 1000u);
  // Fewer than all 20,001 members became tags.
  EXPECT_LT(tags.size(), 20001u);
  EXPECT_EQ(tags.front().name, "First");
  // The last tag holds its whole value, so no member is cut short.
  EXPECT_EQ(tags.back().print_value, std::string(1000, 'a'));
}

namespace {

// A bencoded string: its length, a colon, then its bytes, so "info" gives "4:info".
std::string bstr(const std::string& s) { return std::to_string(s.size()) + ":" + s; }
std::vector<Tag> torrent(const std::string& d) { return ok_tags(mw::formats::torrent::read_torrent, d); }

}  // namespace

TEST(Torrent, EdgeCases) {
  mwtest::TzGuard tz(nullptr);
  // A single-file torrent whose length, 2,500,000,000, does not fit in 32 bits.
  const std::string single = "d" + bstr("announce") + bstr("http://t/a") + bstr("creation date") + "i0e" + bstr("info") + "d" +
                             bstr("length") + "i2500000000e" + bstr("name") + bstr("f.bin") + bstr("piece length") + "i32768e" +
                             bstr("pieces") + bstr(std::string(20, '\x01')) + "ee";
  const auto tags = torrent(single);
  // Sizes use decimal units, so the length prints as 2.5 GB.
  EXPECT_EQ(pairs(tags), (Pairs{{"Announce", "http://t/a"},
                                {"CreateDate", "1970:01:01 00:00:00+00:00"},
                                {"File1Length", "2.5 GB"},
                                {"Name", "f.bin"},
                                {"PieceLength", "32768"},
                                {"Pieces", "(Binary data 20 bytes)"}}));
  EXPECT_EQ(tags[2].description, "File 1 Length");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"Torrent", "Torrent", "Document"}));
  // Nested announce lists flatten into one numbered run; in url-list an integer prints as text,
  // and the empty list takes number 3, so "y" is number 4.
  EXPECT_EQ(pairs(torrent("d" + bstr("announce-list") + "ll" + bstr("a") + bstr("b") + "el" + bstr("c") + "ee" + bstr("url-list") + "l" +
                          bstr("x") + "i5e" + "l" + "e" + bstr("y") + "ee")),
            (Pairs{{"AnnounceList1", "a"}, {"AnnounceList2", "b"}, {"AnnounceList3", "c"}, {"URLList1", "x"}, {"URLList2", "5"}, {"URLList4", "y"}}));
  // A url-list given as a single string becomes URLList1.
  EXPECT_EQ(pairs(torrent("d" + bstr("url-list") + bstr("http://s") + bstr("encoding") + bstr("UTF-8") + "e")),
            (Pairs{{"URLList1", "http://s"}, {"Encoding", "UTF-8"}}));
  // Each file's path list joins with "/", and 1500 bytes print as 1.5 kB.
  EXPECT_EQ(pairs(torrent("d" + bstr("info") + "d" + bstr("files") + "ld" + bstr("length") + "i1500e" + bstr("path") + "l" + bstr("dir") +
                          bstr("a.txt") + "eed" + bstr("length") + "i10eeee")),
            (Pairs{{"File1Length", "1.5 kB"}, {"File1Path", "dir/a.txt"}, {"File2Length", "10 bytes"}}));
  EXPECT_EQ(mw::formats::torrent::convert_file_size(1000), "1.0 kB");
  EXPECT_EQ(mw::formats::torrent::convert_file_size(999), "999 bytes");
  EXPECT_EQ(mw::formats::torrent::convert_file_size(-5), "-5 bytes");
  EXPECT_EQ(mw::formats::torrent::convert_file_size(1'500'000), "1.5 MB");
  for (const auto& [zone, text] : std::vector<std::pair<const char*, std::string>>{
           {"EST+5", "1969:12:31 19:00:00-05:00"}, {"UTC+5:30", "1970:01:01 00:00:00+00:00"}, {"X+99999999999999999999", "1970:01:01 00:00:00+00:00"}}) {
    mwtest::TzGuard guard(zone);
    EXPECT_EQ(mwtest::print_of(torrent("d" + bstr("creation date") + "i0ee"), "CreateDate"), text) << zone;
  }
  auto err = [](const std::string& d) { return error_of(mw::formats::torrent::read_torrent, d); };
  // An empty dictionary is a torrent with no data, while "x" and the empty input are not torrents
  // at all.
  EXPECT_EQ(err("de"), "no torrent data found");
  EXPECT_EQ(err("x"), "not a torrent file");
  EXPECT_EQ(err(""), "not a torrent file");
  // An integer key, a string shorter than its stated length, and a malformed integer all fail as
  // invalid bencode.
  EXPECT_EQ(err("di1e" + bstr("x") + "e"), "invalid bencode");
  EXPECT_EQ(err("d" + bstr("comment") + "5:abc"), "invalid bencode");
  EXPECT_EQ(err("d" + bstr("comment") + "i1x2e" + "e"), "invalid bencode");
  // A dictionary missing its closing "e" still gives the members read.
  EXPECT_EQ(pairs(torrent("d" + bstr("comment") + bstr("open"))), (Pairs{{"Comment", "open"}}));
  // 100,000 open lists fail, while 60 nested lists are read, and their key gives no tag.
  EXPECT_EQ(err("d" + bstr("x") + std::string(100000, 'l')), "invalid bencode");
  std::string ok_depth = "d" + bstr("comment") + bstr("c") + bstr("x") + std::string(60, 'l') + std::string(60, 'e') + "e";
  EXPECT_EQ(pairs(torrent(ok_depth)), (Pairs{{"Comment", "c"}}));
}

TEST(Torrent, FilesFromMktorrentAndTransmission) {
  if (!mwtest::run("command -v mktorrent") || !mwtest::run("command -v transmission-create"))
    GTEST_SKIP() << "mktorrent or transmission-cli is missing";
  const fs::path s = mwtest::temp_dir("torrent");
  write(s / "data.bin", std::string(1'500'000, 'x'));
  // -l 15 asks for 2^15 = 32,768-byte pieces, so 1,500,000 bytes take 46 pieces of 20 bytes each:
  // 920 bytes of Pieces.
  ASSERT_TRUE(mwtest::run("mktorrent -d -a http://one/announce,http://two/announce -c 'A comment' -l 15 -o " +
                          (s / "one.torrent").string() + " " + (s / "data.bin").string()));
  auto d = mwtest::dump(s / "one.torrent");
  std::vector<std::string> order;
  for (const char* n : {"Announce", "AnnounceList1", "AnnounceList2", "Comment", "Creator", "File1Length", "Name", "PieceLength", "Pieces"}) {
    EXPECT_NE(d.value(std::string("Torrent\tTorrent\t") + n), "<none>") << n;
    order.push_back(n);
  }
  std::size_t last = 0;
  for (const std::string& n : order) {
    const auto at = d.out.find("\t" + n + "\t");
    // Each name must appear after the one before, so the dump keeps this order.
    EXPECT_GT(at, last) << n;
    last = at;
  }
  EXPECT_EQ(d.value("Torrent\tTorrent\tAnnounceList2"), "http://two/announce");
  EXPECT_EQ(d.value("Torrent\tTorrent\tFile1Length"), "1.5 MB");
  EXPECT_EQ(d.value("Torrent\tTorrent\tPieceLength"), "32768");
  EXPECT_EQ(d.value("Torrent\tTorrent\tPieces"), "(Binary data 920 bytes)");
  EXPECT_EQ(d.value("Torrent\tTorrent\tName"), "data.bin");
  fs::create_directories(s / "tree" / "sub");
  write(s / "tree" / "a.txt", "a");
  write(s / "tree" / "sub" / "b.txt", "bb");
  // A directory torrent gives each file's path relative to the directory, joined with "/".
  ASSERT_TRUE(mwtest::run("transmission-create -o " + (s / "two.torrent").string() + " " + (s / "tree").string()));
  d = mwtest::dump(s / "two.torrent");
  EXPECT_EQ(d.value("Torrent\tTorrent\tFile1Path"), "a.txt");
  EXPECT_EQ(d.value("Torrent\tTorrent\tFile2Path"), "sub/b.txt");
  fs::remove_all(s);
}

namespace {

// One extended attribute: its name and raw value.
struct Attr {
  std::string name;
  B value;
};

// An AppleDouble file with one Finder-information entry holding the attributes.
B apple_double(const std::vector<Attr>& attrs, std::uint16_t copies = 1, std::uint8_t version = 2) {
  // Each entry holds a value offset (patched below), the value's length, two flag bytes, the
  // name's length with its trailing zero, then the name and a zero.
  B entries;
  for (const Attr& a : attrs) {
    B e = cat({be32(0), be32(std::uint32_t(a.value.size())), be16(0), {std::uint8_t(a.name.size() + 1)}, bytes(a.name), {0}});
    // Rounds each entry up to a multiple of 4: 11 fixed bytes, plus a 20-character name and its
    // zero, gives 32.
    e.resize((e.size() + 3) / 4 * 4, 0);
    entries = cat({entries, e});
  }
  // 26 bytes of header, then 12 bytes for each entry descriptor.
  const std::uint32_t entry_at = 26 + 12 * copies;
  // 34 zero bytes, "ATTR", 28 zero bytes and the count place the first attribute entry at offset
  // 70 of the block.
  B finder = cat({B(34, 0), bytes("ATTR"), B(28, 0), be32(std::uint32_t(attrs.size())), entries});
  // Value offsets count from the file start: they follow the entry.
  std::uint32_t value_at = entry_at + std::uint32_t(finder.size());
  std::size_t pos = 70;
  B values;
  for (const Attr& a : attrs) {
    const B off = be32(value_at + std::uint32_t(values.size()));
    std::copy(off.begin(), off.end(), finder.begin() + std::ptrdiff_t(pos));
    values = cat({values, a.value});
    // Steps past the padded entry, with the same rounding as above.
    pos += (11 + a.name.size() + 1 + 3) / 4 * 4;
  }
  // The AppleDouble magic, then the version in byte 5, 16 filler bytes and the descriptor count.
  B head = cat({{0, 5, 0x16, 7, 0, version, 0, 0}, B(16, 0), be16(copies)});
  // Entry ID 9 is Finder information; with copies above 1, every descriptor names the same block.
  for (int i = 0; i < copies; ++i) head = cat({head, be32(9), be32(entry_at), be32(std::uint32_t(finder.size()))});
  return cat({head, finder, values});
}

// A bplist00 whose top object is an array of the given objects (one-byte offsets and refs).
B simple_bplist(const std::vector<B>& objects, bool top_array = true) {
  B d = bytes("bplist00");
  std::vector<std::uint8_t> offsets;
  // The top array is object 0, so it refers to the given objects as 1 to n; its marker keeps the
  // count in four bits, and the offsets are one byte each, so the list stays short.
  if (top_array) {
    offsets.push_back(std::uint8_t(d.size()));
    d.push_back(std::uint8_t(0xA0 | objects.size()));
    for (std::size_t i = 0; i < objects.size(); ++i) d.push_back(std::uint8_t(i + 1));
  }
  for (const B& o : objects) {
    offsets.push_back(std::uint8_t(d.size()));
    d = cat({d, o});
  }
  const std::uint8_t table = std::uint8_t(d.size());
  // Trailer: offset and reference sizes of 1, the object count, top object 0, and the table's
  // position.
  d = cat({d, B(offsets.begin(), offsets.end()), B(6, 0), {1, 1}, B(7, 0), {std::uint8_t(offsets.size())}, B(8, 0), B(7, 0), {table}});
  return d;
}

std::vector<Tag> macos(const B& d) {
  mw::read_budget::start(d.size());
  auto r = mw::formats::macos::read_macos(d);
  EXPECT_TRUE(r.ok());
  return r.ok() ? std::move(*r) : std::vector<Tag>{};
}

}  // namespace

TEST(AppleDouble, EdgeCases) {
  // A valid header with no descriptors yields no tags.
  EXPECT_TRUE(macos(cat({{0, 5, 0x16, 7, 0, 2, 0, 0}, B(18, 0)})).empty());
  // The same sidecar with version 1 yields no tags.
  EXPECT_TRUE(macos(apple_double({{"com.apple.quarantine", bytes("0083;1f4;Browser;")}}, 1, 1)).empty());
  mw::read_budget::start(26);
  // A wrong fourth magic byte is an error, not an empty result.
  EXPECT_EQ(mw::formats::macos::read_macos(cat({{0, 5, 0x16, 0}, B(22, 0)})).error().text, "not a MacOS sidecar file");
  // A date of 0.0 seconds, which prints as 2001:01:01 00:00:00.
  const B date0 = cat({{0x33}, B(8, 0)});
  // A timespec as the system stores it: seconds and nanoseconds, little-endian.
  const B last_used = cat({{0x2c, 0x1b, 0x0a, 0x5f}, B(12, 0)});
  const auto tags = macos(apple_double({
      {"com.apple.quarantine", bytes("0083;1f4;Browser;")},
      {"com.apple.quarantine", bytes("0081;zz;;")},
      {"com.apple.metadata:kMDItemWhereFroms", simple_bplist({cat({{0x51}, bytes("a")}), cat({{0x62}, be16('h'), be16('i')})})},
      {"com.apple.metadata:kMDItemDownloadedDate", simple_bplist({date0})},
      {"com.apple.metadata:_kMDItemUserTags", simple_bplist({}, true)},
      {"org.example.tag-name", simple_bplist({{0x10, 1}, {0x10, 2}, {0x10, 3}})},
      {"com.apple.lastuseddate#PS", last_used},
      {"com.apple.metadata:kMDLabel_abcdef", bytes(std::string(100, 'x'))},
      {"com.apple.FinderInfo", bytes(std::string(101, 'x'))},
      {"com.apple.metadata:kMDItemIsScreenCapture", bytes(std::string_view("0082\0x", 6))},
      {"com.apple.metadata:kMDItemFinderComment", B{}},
      {"com.apple.nul", bytes(std::string_view("\0\0", 2))},
  }));
  // Quarantine hex 1f4 prints as ts=500, a field that is not hex is kept as text, and both
  // quarantine entries stay; a suffix after an underscore is dropped from the name; an empty value
  // gives no tag, and two zero bytes print as binary.
  EXPECT_EQ(pairs(tags), (Pairs{{"XAttrQuarantine", "Flags=0083 set at (ts=500) by Browser"},
                                {"XAttrQuarantine", "Flags=0081 set at zz"},
                                {"XAttrMDItemWhereFroms", "a, hi"},
                                {"XAttrMDItemDownloadedDate", "2001:01:01 00:00:00"},
                                {"XAttrMDItemUserTags", "(0 items)"},
                                {"XAttrOrgExampleTagName", "(3 items)"},
                                {"XAttrLastUsedDate", "(Binary data 16 bytes)"},
                                {"XAttrMDLabel", std::string(100, 'x')},
                                {"XAttrFinderInfo", "(Binary data 101 bytes)"},
                                {"XAttrMDItemIsScreenCapture", std::string("0082\0x", 6)},
                                {"XAttrNul", "(Binary data 2 bytes)"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"MacOS", "MacOS", "Other"}));
  // Dates far out, and NaN, which gives no text: the value is then binary.
  double far = 1e300, not_a_number = std::nan("");
  B big(8), bad(8);
  std::uint64_t bits;
  std::memcpy(&bits, &far, 8);
  // Binary lists store numbers big-endian, so the double's bits are written most significant byte
  // first.
  for (int i = 0; i < 8; ++i) big[i] = std::uint8_t(bits >> (56 - 8 * i));
  std::memcpy(&bits, &not_a_number, 8);
  for (int i = 0; i < 8; ++i) bad[i] = std::uint8_t(bits >> (56 - 8 * i));
  // Without a top array, each list's top object is the date itself.
  const auto dates = macos(apple_double({{"a:x", simple_bplist({cat({{0x33}, big})}, false)}, {"a:y", simple_bplist({cat({{0x33}, bad})}, false)}}));
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_FALSE(dates[0].print_value.empty());
  EXPECT_EQ(dates[0].print_value.find("Binary"), std::string::npos);
  EXPECT_EQ(dates[1].print_value.rfind("(Binary data", 0), 0u);
}

TEST(AppleDouble, HostileEntryListsStayBounded) {
  // 10,000 entries naming one block, whose count field claims a huge number of attributes.
  B d = apple_double({{"com.apple.metadata:kMDItemFinderComment", bytes("note")}}, 10000);
  // The count field of the shared block: 26 + 12 × 10,000 to reach the block, then 66 bytes into
  // it.
  const std::size_t count_at = 26 + 12 * 10000 + 66;
  d[count_at] = 0x01;  // the flags half of the count
  const auto tags = macos(d);
  // Although 10,000 descriptors name the one block, its attribute gives one tag.
  EXPECT_EQ(pairs(tags), (Pairs{{"XAttrMDItemFinderComment", "note"}}));
  // 65,535 entries naming overlapping blocks (one start, each a byte shorter) of 2 MiB of
  // empty attribute entries, with the largest count: the walks share one bound.
  const std::uint32_t n = 65535, at = 26 + 12 * n, size = at + (2u << 20);
  B overlap(size, 0);
  const B head = cat({{0, 5, 0x16, 7, 0, 2, 0, 0}, B(16, 0), be16(std::uint16_t(n))});
  std::copy(head.begin(), head.end(), overlap.begin());
  for (std::uint32_t i = 0; i < n; ++i) {
    // Descriptor i claims the block less i bytes, so each descriptor names a block one byte
    // shorter than the one before.
    const B e = cat({be32(9), be32(at), be32(size - at - i)});
    std::copy(e.begin(), e.end(), overlap.begin() + 26 + 12 * std::ptrdiff_t(i));
  }
  // Placed at the same offsets the builder uses: "ATTR" at 34 and the count at 66, here
  // 0xFFFFFFFF.
  const B attr = cat({bytes("ATTR"), B(28, 0), be32(0xFFFFFFFF)});
  std::copy(attr.begin(), attr.end(), overlap.begin() + at + 34);
  EXPECT_TRUE(macos(overlap).empty());
  const fs::path s = mwtest::temp_dir("macos");
  const B sidecar = apple_double({{"com.apple.quarantine", bytes("0083;5f0a1b2c;Safari;")},
                                  {"com.apple.metadata:kMDItemWhereFroms", simple_bplist({cat({{0x55}, bytes("a.com")})})},
                                  {"com.apple.metadata:kMDItemFinderComment", bytes("nice")},
                                  {"com.apple.lastuseddate#PS", cat({{0x2c, 0x1b, 0x0a, 0x5f}, B(12, 0)})}});
  std::ofstream(s / "._x.macos", std::ios::binary).write(reinterpret_cast<const char*>(sidecar.data()), std::streamsize(sidecar.size()));
  const auto dump = mwtest::dump(s / "._x.macos");
  // Quarantine hex 5f0a1b2c is 1594497836 in decimal.
  EXPECT_EQ(dump.value("MacOS\tMacOS\tXAttrQuarantine"), "Flags=0083 set at (ts=1594497836) by Safari");
  EXPECT_EQ(dump.value("MacOS\tMacOS\tXAttrMDItemWhereFroms"), "a.com");
  EXPECT_EQ(dump.value("MacOS\tMacOS\tXAttrMDItemFinderComment"), "nice");
  EXPECT_EQ(dump.value("MacOS\tMacOS\tXAttrLastUsedDate"), "(Binary data 16 bytes)");
  fs::remove_all(s);
}

TEST(Json, WrittenByPython) {
  if (!have_python()) GTEST_SKIP() << "/usr/bin/python3 is missing";
  const fs::path s = mwtest::temp_dir("json");
  write(s / "make.py", "import json, sys\nopen(sys.argv[1], 'w').write(json.dumps({'title': 'caf\\u00e9', 'mood': '\\U0001F600', 'n': [1, 2]}))\n");
  ASSERT_TRUE(mwtest::run("/usr/bin/python3 " + (s / "make.py").string() + " " + (s / "x.json").string()));
  const auto d = mwtest::dump(s / "x.json");
  EXPECT_EQ(d.value("JSON\tJSON\tTitle"), "caf\xC3\xA9");
  EXPECT_EQ(d.value("JSON\tJSON\tMood"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(d.value("JSON\tJSON\tN"), "1, 2");
  fs::remove_all(s);
}
