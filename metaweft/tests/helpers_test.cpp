/*
 * Unit tests for the shared helpers: MD5, UTF-8, Latin-1 and UTF-16 decoding with case mapping,
 * strict number parsing and fixed-point printing, XML entity unescaping, path splitting,
 * bounds-checked byte reads and the read budget. Each test feeds literal inputs and compares exact
 * outputs, so the expected strings fix the edge behaviour. The read budget is process-wide state,
 * and its test calls start to reset it before checking remaining.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/md5.hpp"
#include "base/misc.hpp"
#include "base/path_util.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/capture_one.hpp"

namespace mw = metaweft;

namespace {
// Copies the characters byte for byte, so NULs and high bytes reach the code under test unchanged;
// the view's size, not a terminator, sets the length.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(Md5, Rfc1321VectorsAndPaddingBoundaries) {
  struct Case { std::string in; const char* hex; };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
  };
  for (const auto& c : cases) {
    auto b = bytes(c.in);
    // Streaming the size names the failing case.
    EXPECT_EQ(mw::md5::md5_hex(b), c.hex) << c.in.size();
  }
}

TEST(Encoding, Utf8OrLatin1) {
  EXPECT_EQ(mw::encoding::decode_utf8_or_latin1(bytes("caf\xC3\xA9")), "caf\xC3\xA9");
  // A lone 0xE9 is not UTF-8, so every byte is read as Latin-1 and 0xE9 becomes its two-byte UTF-8
  // form.
  EXPECT_EQ(mw::encoding::decode_utf8_or_latin1(bytes("caf\xE9")), "caf\xC3\xA9");
  // Validity is judged on the whole input: one bad byte makes every byte Latin-1, so the valid
  // pair C3 A9 is itself re-encoded as two characters.
  EXPECT_EQ(mw::encoding::decode_utf8_or_latin1(bytes("\xC3\xA9\xE9")), "\xC3\x83\xC2\xA9\xC3\xA9");
  EXPECT_EQ(mw::encoding::decode_utf8_or_latin1(bytes("")), "");
  EXPECT_EQ(mw::encoding::decode_utf8_or_latin1(bytes(std::string("a\0b", 3))), std::string("a\0b", 3));
  // 0x80 maps to the control character U+0080, not to a replacement character.
  EXPECT_EQ(mw::encoding::decode_utf8_or_latin1(bytes("\x80")), "\xC2\x80");
  // overlong forms and surrogates are not UTF-8
  EXPECT_FALSE(mw::encoding::is_valid_utf8(std::string_view("\xC0\xAF")));
  // ED A0 80 would encode a surrogate.
  EXPECT_FALSE(mw::encoding::is_valid_utf8(std::string_view("\xED\xA0\x80")));
  EXPECT_TRUE(mw::encoding::is_valid_utf8(std::string_view("\xF0\x9F\x98\x80")));
}

TEST(Encoding, Utf16AndCaseMapping) {
  // Little-endian units; the last four bytes are a surrogate pair that must join into one
  // four-byte UTF-8 sequence.
  const std::uint8_t le[] = {'h', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE};
  EXPECT_EQ(mw::encoding::decode_utf16le(le), "h\xC3\xA9\xF0\x9F\x98\x80");
  const std::uint8_t be[] = {0, 'h', 0xD8, 0x00};  // lone high surrogate at the end
  // EF BF BD is U+FFFD, the replacement character.
  EXPECT_EQ(mw::encoding::decode_utf16be(be), "h\xEF\xBF\xBD");
  // Uppercasing the sharp s grows the text by one letter.
  EXPECT_EQ(mw::encoding::to_upper("stra\xC3\x9F" "e"), "STRASSE");
  EXPECT_EQ(mw::encoding::to_lower("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(mw::encoding::is_unicode_whitespace(0x3000));
  EXPECT_TRUE(mw::encoding::is_unicode_whitespace(0x85));
  EXPECT_FALSE(mw::encoding::is_unicode_whitespace(0x200B));
}

TEST(TextNumber, NumbersInText) {
  namespace tn = mw::text_number;
  namespace misc = mw::formats::misc;
  // Exponents, a leading plus, a bare fraction and the names of infinity and NaN are accepted.
  EXPECT_EQ(tn::parse_f64("1e3"), 1000);
  EXPECT_EQ(tn::parse_f64("+.5"), 0.5);
  EXPECT_EQ(tn::parse_f64("-Infinity"), -HUGE_VAL);
  EXPECT_TRUE(std::isnan(*tn::parse_f64("NaN")));
  // Surrounding spaces, hex, a comma decimal, a lone exponent and a doubled sign are each
  // rejected.
  for (const char* bad : {"", ".", "1e", "1 ", " 1", "0x10", "1,5", "e5", "--1"})
    EXPECT_FALSE(tn::parse_f64(bad)) << bad;
  EXPECT_EQ(misc::parse_u64_decimal("+12"), 12u);
  EXPECT_FALSE(misc::parse_u64_decimal("-1"));
  // 2^64, one past the largest u64.
  EXPECT_FALSE(misc::parse_u64_decimal("18446744073709551616"));
  EXPECT_EQ(misc::parse_i64_decimal("-5"), -5);
  EXPECT_EQ(mw::encoding::trim_whitespace("\u00a0 x y\u3000"), "x y");
  // A stray continuation byte after white space is no white space and stays.
  EXPECT_EQ(mw::encoding::trim_whitespace(" a \x80"), "a \x80");
  // Trimming from the end stops at the stray byte, so the no-break space before it stays.
  EXPECT_EQ(mw::encoding::trim_whitespace("a\u00a0\x80\u3000"), "a\u00a0\x80");
  // Ties go to the even digit, as printf does.
  EXPECT_EQ(tn::fixed(0.125, 2), "0.12");
  EXPECT_EQ(tn::fixed(2.5, 0), "2");
  EXPECT_EQ(tn::fixed(1e20, 1), "100000000000000000000.0");
}

TEST(XmlUnescape, FivePredefinedEntitiesOnce) {
  using mw::formats::capture_one::xml_unescape;
  EXPECT_EQ(xml_unescape("a &lt; b &amp;&amp; c"), "a < b && c");
  // One pass: the & produced from &amp; is not read again.
  EXPECT_EQ(xml_unescape("&amp;lt;"), "&lt;");
  // Numeric references, upper-case names and a missing semicolon all leave the text as it is.
  EXPECT_EQ(xml_unescape("&#60;"), "&#60;");
  EXPECT_EQ(xml_unescape("&LT;"), "&LT;");
  EXPECT_EQ(xml_unescape("&"), "&");
  EXPECT_EQ(xml_unescape("&quot;x&apos;"), "\"x'");
  EXPECT_EQ(xml_unescape("&gt"), "&gt");
}

TEST(PathUtil, ExtensionLastComponentParent) {
  using namespace mw::path_util;
  EXPECT_EQ(extension("/a/photo.JPG"), "JPG");
  // A trailing dot gives an empty extension, while nullopt means none; a leading-dot name and a
  // dot in a directory give none.
  EXPECT_EQ(extension("photo."), "");
  EXPECT_EQ(extension("/a/photo"), std::nullopt);
  EXPECT_EQ(extension("/a/.hidden"), std::nullopt);
  EXPECT_EQ(extension("/a.b/photo"), std::nullopt);
  EXPECT_EQ(extension("x.tar.gz"), "gz");
  // A trailing slash is ignored, for the last component and for the parent alike.
  EXPECT_EQ(last_component("/a/b/"), "b");
  EXPECT_EQ(parent("/a/b/"), "/a");
  EXPECT_EQ(last_component("photo.jpg"), "photo.jpg");
  EXPECT_EQ(parent("photo.jpg"), "");
  EXPECT_EQ(parent("/photo.jpg"), "/");
  EXPECT_EQ(last_component(""), std::nullopt);
  EXPECT_EQ(last_component("/"), std::nullopt);
  // A .. component gives nullopt rather than being resolved.
  EXPECT_EQ(last_component("/a/.."), std::nullopt);
  EXPECT_EQ(parent("/a/.."), std::nullopt);
}

TEST(ByteReader, CheckedReadsAndStickyFlag) {
  const std::uint8_t d[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(mw::get_u16be(d, 0), 0x0102);
  // Offset 1 reads bytes 2, 3, 4, 5 least significant first.
  EXPECT_EQ(mw::get_u32le(d, 1), 0x05040302u);
  // 2 + 4 = 6 runs past the 5 bytes.
  EXPECT_FALSE(mw::get_u32le(d, 2));
  // A huge offset fails instead of wrapping.
  EXPECT_FALSE(mw::get_u16be(d, UINT64_MAX));
  EXPECT_FALSE(mw::sub_span(d, 4, UINT64_MAX));
  mw::ByteReader r(d, mw::Endian::Little);
  EXPECT_EQ(r.u16(), 0x0201);
  // After the u16 only three bytes remain; the failed read gives 0.
  EXPECT_EQ(r.u32(), 0u);  // past the end
  EXPECT_FALSE(r.ok());
  // Once a read fails, later reads give nothing.
  EXPECT_TRUE(r.bytes(1).empty());
}

TEST(ReadBudget, ClampedToFourTimesInput) {
  // 4 x 10 bytes is below the 64 MiB floor.
  mw::read_budget::start(10);
  EXPECT_EQ(mw::read_budget::remaining(), 64ull << 20);
  // 4 GiB is above the 256 MiB cap.
  mw::read_budget::start(1ull << 30);
  EXPECT_EQ(mw::read_budget::remaining(), 256ull << 20);
  // 4 x 32 MiB = 128 MiB lies inside both bounds.
  mw::read_budget::start(32ull << 20);
  EXPECT_EQ(mw::read_budget::remaining(), 128ull << 20);
  EXPECT_TRUE(mw::read_budget::charge(100ull << 20));
  // 30 MiB exceeds the 28 MiB left; the refused charge takes nothing.
  EXPECT_FALSE(mw::read_budget::charge(30ull << 20));
  EXPECT_EQ(mw::read_budget::remaining(), 28ull << 20);
}
