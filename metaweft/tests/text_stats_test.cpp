/*
 * Checks the text statistics decoder by turning each input into an ordered list of "name=value"
 * strings and comparing it with the expected list. The plain-text table covers encoding and
 * byte-order-mark detection, newline style, line and word counts, and inputs with control bytes
 * that give no tags at all. The CSV test adds delimiter, quoting, column and row counts, including
 * the row cap. The shared helper also checks that every tag is in the File family and that its
 * printed value equals its raw string.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text_stats.hpp"

using namespace std::string_literals;

namespace {

// "Name=value" for each tag, in order.
std::vector<std::string> stats(const std::string& text, bool csv) {
  // The decoder takes bytes; cases built with the s literal keep their embedded NULs through this
  // copy.
  std::vector<std::uint8_t> d(text.begin(), text.end());
  std::vector<std::string> out;
  for (const auto& t : metaweft::text_stats::compute_text_tags(d, csv)) {
    EXPECT_EQ(t.group.family0, "File");
    // Every tag is expected to carry its printed text as a string raw value.
    EXPECT_EQ(t.print_value, *t.raw_value.get_if<std::string>());
    out.push_back(t.name + "=" + t.print_value);
  }
  return out;
}

// Builds n identical two-column rows, so row counts near the cap can be tested.
std::string lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "a,b\n";
  return s;
}

}  // namespace

TEST(TextStats, PlainText) {
  using V = std::vector<std::string>;
  // An empty expected list means the input is rejected outright: a NUL, 0x1C or 0x7F does this,
  // while tab, bell and escape do not. A lone CR and a lone LF in one text still report CRLF. The
  // UTF-16 cases expect no LineCount or WordCount, while the UTF-32 ones do.
  const std::vector<std::pair<std::string, V>> cases = {
      {"", {"MIMEEncoding=us-ascii", "Newlines=(none)", "LineCount=0", "WordCount=0"}},
      {"a b\nc", {"MIMEEncoding=us-ascii", "Newlines=Unix LF", "LineCount=1", "WordCount=3"}},
      {"word", {"MIMEEncoding=us-ascii", "Newlines=(none)", "LineCount=1", "WordCount=1"}},
      {"a\r\nb\r\n", {"MIMEEncoding=us-ascii", "Newlines=Windows CRLF", "LineCount=2", "WordCount=2"}},
      {"a\rb", {"MIMEEncoding=us-ascii", "Newlines=Macintosh CR", "LineCount=1", "WordCount=2"}},
      {"\r x \n", {"MIMEEncoding=us-ascii", "Newlines=Windows CRLF", "LineCount=1", "WordCount=1"}},
      {"tab\tbell\x07" "esc\x1B", {"MIMEEncoding=us-ascii", "Newlines=(none)", "LineCount=1", "WordCount=2"}},
      {"a\0b"s, {}},
      {"a\x1C" "b", {}},
      {"a\x7F", {}},
      {"\xEF\xBB\xBFhi", {"MIMEEncoding=utf-8", "ByteOrderMark=Yes", "Newlines=(none)", "LineCount=1",
                          "WordCount=1"}},
      {"\xEF\xBB\xBFhi\xFF", {"MIMEEncoding=iso-8859-1", "Newlines=(none)", "LineCount=1", "WordCount=1"}},
      {"\xEF\xBB\xBFhi\x85", {"MIMEEncoding=unknown-8bit", "Newlines=(none)", "LineCount=1", "WordCount=1"}},
      {"caf\xE9 na\xEFve", {"MIMEEncoding=iso-8859-1", "Newlines=(none)", "LineCount=1", "WordCount=2"}},
      // Unicode white space: NBSP, ideographic space and, in Latin-1 text, NEL (0x85).
      {"a\xC2\xA0" "b\xE3\x80\x80" "c", {"MIMEEncoding=utf-8", "Newlines=(none)", "LineCount=1", "WordCount=3"}},
      {"a\x85" "b\xA0" "c", {"MIMEEncoding=unknown-8bit", "Newlines=(none)", "LineCount=1", "WordCount=3"}},
      {"\xFF\xFEh\0i\0\n\0"s, {"MIMEEncoding=utf-16le", "ByteOrderMark=Yes", "Newlines=Unix LF"}},
      {"\xFE\xFF\0h"s, {"MIMEEncoding=utf-16be", "ByteOrderMark=Yes", "Newlines=(none)"}},
      {"\xFF\xFE\0\0h\0\0\0"s, {"MIMEEncoding=utf-32le", "ByteOrderMark=Yes", "Newlines=(none)", "LineCount=1",
                                "WordCount=1"}},
      {"\0\0\xFE\xFF"s, {"MIMEEncoding=utf-32be", "ByteOrderMark=Yes", "Newlines=(none)", "LineCount=1",
                         "WordCount=1"}},
  };
  // PrintToString shows the input with its control bytes escaped when a case fails.
  for (const auto& [text, want] : cases) EXPECT_EQ(stats(text, false), want) << testing::PrintToString(text);
}

TEST(TextStats, Csv) {
  using V = std::vector<std::string>;
  // Builds the expected CSV tags; a null rows argument leaves RowCount out.
  auto csv = [](const char* delim, const char* quoting, const char* cols, const char* rows) {
    V v = {std::string("Delimiter=") + delim, std::string("Quoting=") + quoting,
           std::string("ColumnCount=") + cols};
    if (rows) v.push_back(std::string("RowCount=") + rows);
    return v;
  };
  // This works only when exactly MIMEEncoding and Newlines come before the CSV tags, i.e. inputs
  // without a byte order mark.
  auto tail = [](V v) { return V(v.begin() + 2, v.end()); };  // past MIMEEncoding and Newlines
  EXPECT_EQ(stats("", true), (V{"MIMEEncoding=us-ascii", "Newlines=(none)", "Delimiter=(none)",
                                "Quoting=(none)", "ColumnCount=1"}));
  // Ties are broken as the cases show: two commas against two semicolons picks Semicolon, and two
  // tabs beat both. ColumnCount is one more than the winning delimiter's count, e.g. "a;b;c,d"
  // gives 3. A quote that first appears on the second line gives no quoting. 5000 rows report
  // 1000, while 999 report 999.
  const std::vector<std::pair<std::string, V>> cases = {
      {"a;b;c,d\n", csv("Semicolon", "(none)", "3", "1")},
      {"a,b;c,d;e\n", csv("Semicolon", "(none)", "3", "1")},  // 2 commas, 2 semicolons
      {"a,b;c,d;e\tf\tg\n", csv("Tab", "(none)", "3", "1")},
      {"a,b,c\n1,2,3\n", csv("Comma", "(none)", "3", "2")},
      {"\"a\",'b'\r\nx", csv("Comma", "Double quotes", "2", "2")},
      {"it's\n", csv("(none)", "Single quotes", "1", "1")},
      {"x\n\"later\"\n", csv("(none)", "(none)", "1", "2")},
      {lines(999), csv("Comma", "(none)", "2", "999")},
      {lines(5000), csv("Comma", "(none)", "2", "1000")},
      {lines(1000), csv("Comma", "(none)", "2", "1000")},
      {"\n\n", csv("(none)", "(none)", "1", "2")},
  };
  // Only the first 30 characters are printed so that the long generated inputs stay readable in
  // failure messages.
  for (const auto& [text, want] : cases) EXPECT_EQ(tail(stats(text, true)), want) << text.substr(0, 30);
  // CSV statistics are given whatever the encoding.
  EXPECT_EQ(stats("\xFF\xFE" "a;b"s, true),
            (V{"MIMEEncoding=utf-16le", "ByteOrderMark=Yes", "Newlines=(none)", "Delimiter=Semicolon",
               "Quoting=(none)", "ColumnCount=2", "RowCount=1"}));
  // A binary file has no statistics at all, CSV or not.
  EXPECT_TRUE(stats("a,b\0"s, true).empty());
}
