// Rawzor: the fixed header's versions and sizes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/rawzor.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
using B = std::vector<std::uint8_t>;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// Splits the value into two 32-bit halves, low half first, giving the 8 little-endian bytes the
// header stores.
B le64(std::uint64_t v) { return cat({le32(std::uint32_t(v)), le32(std::uint32_t(v >> 32))}); }
// Lays out the six magic bytes, the required and creator versions as 16-bit words at offsets 6 and
// 8, then the compressed and original sizes as 64-bit words at 10 and 18; the 26 bytes are
// zero-padded to the 46-byte header length.
B rwz(unsigned required, unsigned creator, std::uint64_t compressed, std::uint64_t original) {
  B d = cat({mwtest::bytes("rawzor"), le16(required), le16(creator), le64(compressed), le64(original)});
  d.resize(46, 0);
  return d;
}

}  // namespace

TEST(RawzorReader, Header) {
  B short_file = rwz(110, 120, 300, 1000);
  // One byte short of 46 must be refused; the second bad input is a full 46 bytes whose magic
  // differs only in the capital R, so the magic comparison is case-sensitive.
  short_file.resize(45);
  for (const B& bad : {short_file, cat({mwtest::bytes("Rawzor"), B(40, 0)})}) {
    auto r = mw::formats::rawzor::read_rawzor(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find("not a Rawzor file"), std::string::npos);
  }
  struct Case {
    B file;
    Pairs want;
  };
  // Versions print as hundredths, so 110 gives "1.10"; CompressionFactor is original over
  // compressed, 1000 / 300 giving "3.33"; an original of 0 gives "0.00", and a compressed size of
  // 0 leaves the factor out instead of dividing by zero.
  const Case cases[] = {
      {rwz(110, 0, 300, 1000), {{"RawzorRequiredVersion", "1.10"}, {"RawzorCreatorVersion", "0.00"},
                                {"OriginalFileSize", "1000"}, {"CompressionFactor", "3.33"}}},
      {rwz(1, 2, 300, 0), {{"RawzorRequiredVersion", "0.01"}, {"RawzorCreatorVersion", "0.02"},
                           {"OriginalFileSize", "0"}, {"CompressionFactor", "0.00"}}},
      {rwz(1, 2, 0, 7), {{"RawzorRequiredVersion", "0.01"}, {"RawzorCreatorVersion", "0.02"},
                         {"OriginalFileSize", "7"}}},
      // Above 2^53: the size prints exactly, the factor uses the nearest double.
      {rwz(1, 2, 1, (1ull << 53) + 1), {{"RawzorRequiredVersion", "0.01"}, {"RawzorCreatorVersion", "0.02"},
                                        {"OriginalFileSize", "9007199254740993"},
                                        {"CompressionFactor", "9007199254740992.00"}}},
  };
  for (const Case& c : cases) {
    auto r = mw::formats::rawzor::read_rawzor(c.file);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(pairs(*r), c.want);
    EXPECT_EQ((*r)[0].group, (mw::TagGroup{"Rawzor", "Rawzor", "Other"}));
  }
}
