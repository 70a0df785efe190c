/*
 * Checks how Value turns each of its shapes into display text, which shapes yield a double through
 * as_f64, the g-style output of format_g_prec at a chosen precision, and the fields mktag fills
 * in. Each test runs a table of cases through one call and compares the result with the expected
 * text.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/misc.hpp"
#include "metaweft/value.hpp"

using metaweft::Value;
using metaweft::value::format_g_prec;

// A zero denominator prints "undef" only for unsigned 0/0, while signed 0/0 prints "inf". A
// division with no remainder collapses to the quotient (8/4 gives "2", 6/-3 gives "-2"). Otherwise
// numerator and denominator print unreduced, each with the sign it was given, so 10/4 stays
// "10/4". INT32_MIN/-1, whose quotient does not fit in 32 bits, is kept as written. List items are
// joined with ", ", so an empty last item leaves a trailing separator.
TEST(ValueDisplay, DefaultTextOfEveryShape) {
  struct Case { Value v; const char* want; };
  const Case cases[] = {
      {Value::string("abc"), "abc"},
      {Value::u8(255), "255"},
      {Value::u16(65535), "65535"},
      {Value::u32(4294967295u), "4294967295"},
      {Value::i16(-32768), "-32768"},
      {Value::i32(-5), "-5"},
      {Value::urational(0, 0), "undef"},
      {Value::urational(5, 0), "inf"},
      {Value::urational(10, 4), "10/4"},
      {Value::urational(8, 4), "2"},
      {Value::urational(0, 5), "0"},
      {Value::urational(2, 4), "2/4"},
      {Value::irational(0, 0), "inf"},
      {Value::irational(-5, 0), "-inf"},
      {Value::irational(-8, 4), "-2"},
      {Value::irational(6, -3), "-2"},
      {Value::irational(3, -2), "3/-2"},
      {Value::irational(-1, 2), "-1/2"},
      {Value::irational(INT32_MIN, -1), "-2147483648/-1"},
      {Value::binary({}), "(Binary data 0 bytes)"},
      {Value::binary({1, 2, 3}), "(Binary data 3 bytes)"},
      {Value::undefined({1, 2}), "(Undefined 2 bytes)"},
      {Value::list({Value::u8(1), Value::string("a"), Value::list({})}), "1, a, "},
      {Value::list({}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.to_display_string(), c.want);
}

// Floats never take exponent form: 1e23 prints as a 24-digit integer and 1e-7 with six zeros after
// the point. The digits are the fewest that read back to the same value, so 0.1f prints "0.1"
// rather than its longer double expansion. Negative zero keeps its sign, and NaN prints "NaN"
// whatever its sign bit.
TEST(ValueDisplay, FloatsArePositionalShortestRoundTrip) {
  struct Case { Value v; const char* want; };
  const Case cases[] = {
      {Value::f64(1.0), "1"},
      {Value::f64(-0.0), "-0"},
      {Value::f64(250.0), "250"},
      {Value::f64(1e21), "1000000000000000000000"},
      {Value::f64(1e23), "100000000000000000000000"},
      {Value::f64(1e-7), "0.0000001"},
      {Value::f64(1.5e-7), "0.00000015"},
      {Value::f64(123.456), "123.456"},
      {Value::f64(std::nan("")), "NaN"},
      {Value::f64(-std::nan("")), "NaN"},
      {Value::f64(std::numeric_limits<double>::infinity()), "inf"},
      {Value::f64(-std::numeric_limits<double>::infinity()), "-inf"},
      {Value::f32(0.1f), "0.1"},
      {Value::f32(1e20f), "100000000000000000000"},
      {Value::f32(-std::numeric_limits<float>::infinity()), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.to_display_string(), c.want);
  // The shortest digits of 3.4e38f are "34", so its 39-digit integer part is 34 followed by 37
  // zeros.
  EXPECT_EQ(Value::f32(3.4e38f).to_display_string(), "34" + std::string(37, '0'));
}

// Text, lists, binary data and a rational with a zero denominator give no value rather than being
// parsed or divided; -3/2 divides to -1.5.
TEST(ValueNumeric, AsF64) {
  EXPECT_FALSE(Value::string("12").as_f64());
  EXPECT_FALSE(Value::urational(1, 0).as_f64());
  EXPECT_EQ(*Value::irational(-3, 2).as_f64(), -1.5);
  EXPECT_EQ(*Value::i16(-7).as_f64(), -7.0);
  EXPECT_EQ(*Value::f32(0.5f).as_f64(), 0.5);
  EXPECT_FALSE(Value::list({Value::u8(1)}).as_f64());
  EXPECT_FALSE(Value::binary({1}).as_f64());
}

TEST(FormatGPrec, FifteenDigits) {
  struct Case { double x; const char* want; };
  const Case cases[] = {
      {1234.5, "1234.5"}, {100, "100"}, {1.0 / 3, "0.333333333333333"}, {0.0001, "0.0001"},
      {0.00001, "1e-05"}, {1e15, "1e+15"}, {1.23456789012345678e17, "1.23456789012346e+17"},
      {1e100, "1e+100"}, {-2.5, "-2.5"}, {-0.0, "0"}, {0.1, "0.1"},
      {123456789012345.0, "123456789012345"},
      {std::nan(""), "NaN"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_g_prec(15, c.x), c.want) << c.x;
  EXPECT_EQ(format_g_prec(3, 2.5e-5), "2.5e-05");
  // 25 is 2.5e1; at one digit the tie rounds to 2, and exponent 1 is not below precision 1, so
  // exponent form is used.
  EXPECT_EQ(format_g_prec(1, 25.0), "2e+01");
}

// The first argument names both the family 0 and family 1 groups, and family 2 is fixed to
// "Other". The second argument becomes a text id, the value's display text becomes print_value,
// and priority stays 0.
TEST(Mktag, BuildsOtherGroupWithTextId) {
  auto t = metaweft::formats::misc::mktag("HDR", "ImageWidth", "Image Width", Value::u32(640));
  EXPECT_EQ(t.group.family0, "HDR");
  EXPECT_EQ(t.group.family1, "HDR");
  EXPECT_EQ(t.group.family2, "Other");
  ASSERT_TRUE(t.id.as_text());
  EXPECT_EQ(*t.id.as_text(), "ImageWidth");
  EXPECT_EQ(t.print_value, "640");
  EXPECT_EQ(t.priority, 0);
}
