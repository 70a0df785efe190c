// TNEF mail encapsulation, laid out here from the published format: attribute records and a
// MAPI property list.
#include <gtest/gtest.h>

#include <chrono>

#include "base/read_budget.hpp"
#include "formats/tnef.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

namespace tn = metaweft::formats::tnef;
using mwtest::bytes;
using mwtest::Bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::print_of;

namespace {

Bytes le64(std::uint64_t v) { return cat({le32(std::uint32_t(v)), le32(std::uint32_t(v >> 32))}); }
Bytes pad4(Bytes b) {
  b.resize((b.size() + 3) / 4 * 4, 0);
  return b;
}

Bytes attribute(std::uint32_t id, const Bytes& data) { return cat({{1}, le32(id), le32(std::uint32_t(data.size())), data, le16(0)}); }
Bytes tnef(std::initializer_list<Bytes> records) {
  Bytes out = cat({{0x78, 0x9F, 0x3E, 0x22}, le16(0x1234)});
  for (const auto& r : records) out = cat({out, r});
  return out;
}

// MAPI property entries: type and id, then the value bytes as the format lays them out.
Bytes prop(std::uint16_t type, std::uint16_t id, const Bytes& value) { return cat({le16(type), le16(id), value}); }
Bytes counted(std::string_view s) { return pad4(cat({le32(std::uint32_t(s.size() + 1)), bytes(s), {0}})); }
Bytes mapi(std::uint32_t count, std::initializer_list<Bytes> props) {
  Bytes list = le32(count);
  for (const auto& p : props) list = cat({list, p});
  return attribute(0x00069003, list);
}

std::vector<metaweft::Tag> read(const Bytes& file) {
  metaweft::read_budget::start(file.size());
  auto r = tn::read_tnef(file);
  EXPECT_TRUE(r) << r.error().text;
  return r ? *r : std::vector<metaweft::Tag>{};
}

TEST(Tnef, SignatureAndSize) {
  Bytes twenty = tnef({});
  twenty.resize(20, 0);
  EXPECT_EQ(tn::read_tnef(twenty).error().text, "not a TNEF file");
  Bytes wrong = tnef({attribute(0x00018004, bytes("subject..."))});
  wrong[0] = 0x79;
  EXPECT_EQ(tn::read_tnef(wrong).error().text, "not a TNEF file");
}

TEST(Tnef, Attributes) {
  const auto tags = read(tnef({
      attribute(0x00089006, {0, 0, 1, 0}),
      attribute(0x00069007, cat({le32(1252), le32(0)})),
      attribute(0x00018004, bytes(std::string("  Quarterly report \0junk", 24))),
      attribute(0x00018009, bytes("   ")),  // only spaces: no tag
      attribute(0x00078008, bytes("IPM.Microsoft Mail.Note")),
      attribute(0x0004800D, le16(2)),
      attribute(0x00038005, cat({le16(2024), le16(5), le16(6), le16(7), le16(8), le16(9), le16(1)})),
      attribute(0x00038006, cat({le16(2024), le16(5)})),  // under 12 bytes: no tag
      attribute(0x00019999, bytes("other attribute")),
  }));
  EXPECT_EQ(mwtest::pairs(tags), (mwtest::Pairs{{"TNEFVersion", "0.1.0.0"},
                                                {"CodePage", "Windows Latin 1 (Western European)"},
                                                {"Subject", "Quarterly report"},
                                                {"MessageClass", "IPM.Microsoft Mail.Note"},
                                                {"Priority", "High"},
                                                {"SentDate", "2024:05:06 07:08:09"}}));
  EXPECT_EQ(mwtest::find(tags, "Priority")->raw_value, metaweft::Value::u16(2));
  EXPECT_EQ(mwtest::find(tags, "Subject")->group.family2, "Other");
  EXPECT_EQ(print_of(read(tnef({attribute(0x00069007, le32(932))})), "CodePage"), "932");
}

TEST(Tnef, MapiProperties) {
  const auto tags = read(tnef({mapi(9, {
      prop(11, 0x10F4, le32(1)),                                          // Hidden, boolean
      prop(3, 0x10F6, le32(1)),                                           // ReadOnly, an integer 1
      prop(64, 0x0039, le64(0)),                                          // a zero system time
      prop(0x101E, 0x0E1D, cat({le32(2), counted("first"), counted("second")})),
      // Named: the common-properties set with numeric id 0x8554 is AppVersion.
      prop(3, 0x8001, cat({le32(0x00062008), Bytes(12, 0), le32(0), le32(0x8554), le32(786432)})),
      // Named by a UTF-16 name: parsed past, no tag.
      prop(30, 0x8002, cat({le32(0x00020329), Bytes(12, 0), le32(1), le32(6), {'a', 0, 'b', 0, 0, 0}, {0, 0},
                            le32(1), counted("x")})),
      prop(13, 0x3001, cat({le32(1), le32(5), bytes("abcde"), Bytes(3, 0)})),  // an unknown type is skipped
      prop(7, 0x3007, le64(0x40E0000000000000ULL)),                      // 32768 days: 1989-09-17
      prop(31, 0x3FF8, cat({le32(1), le32(8), {'A', 0, 'd', 0, 'a', 0, 0, 0}})),
  })}));
  EXPECT_EQ(mwtest::pairs(tags), (mwtest::Pairs{{"Hidden", "True"},
                                                {"ReadOnly", "True"},
                                                {"ClientSubmitTime", ""},
                                                {"NormalizedSubject", "first"},
                                                {"NormalizedSubject", "second"},
                                                {"AppVersion", "786432"},
                                                {"CreateDate", "1989:09:17 00:00:00"},
                                                {"CreatorName", "Ada"}}));
  EXPECT_EQ(mwtest::find(tags, "ReadOnly")->raw_value.to_display_string(), "1");
}

TEST(Tnef, ValueTexts) {
  struct Case {
    std::uint16_t type;
    Bytes value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {2, cat({le16(0xFFFE), le16(0)}), "-2"},
      {3, le32(0xFFFFFFFF), "-1"},
      {4, le32(0x3DCCCCCD), "0.1"},
      {5, le64(0x3FF8000000000000ULL), "1.5"},
      {6, le64(15000), "1.5"},
      {11, {0, 1, 0, 0}, "True"},
      {20, le64(~0ULL), "-1"},
      {64, le64(133594528890000000ULL), "2024:05:06 07:08:09"},
      {64, le64(116444735990000000ULL), ""},  // one second before 1970
      {72, cat({le32(0x00062008), le16(0), le16(0), {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}), "00062008-0000-0000-C000-000000000046"},
      {258, cat({le32(1), le32(3), {1, 2, 3, 0}}), "(Binary data 3 bytes, use -b option to extract)"},
      {7, le64(0x7FF0000000000000ULL), ""},  // infinite days: no date
  };
  for (const auto& c : cases) {
    const auto tags = read(tnef({mapi(1, {prop(c.type, 0x3FFA, c.value)})}));
    EXPECT_EQ(print_of(tags, "LastModifierName"), c.text) << c.type;
  }
}

TEST(Tnef, HostileListsEndQuickly) {
  const auto t0 = std::chrono::steady_clock::now();
  // A multi-valued null property claiming 2^32 - 1 values makes one tag.
  EXPECT_EQ(read(tnef({mapi(1, {prop(0x1001, 0x3FFA, le32(0xFFFFFFFF))})})).size(), 1u);
  // An unknown type whose length is past 1 MiB ends the list.
  EXPECT_TRUE(read(tnef({mapi(0xFFFFFFFF, {prop(13, 0x3FFA, cat({le32(1), le32(0x200000)})),
                                           prop(3, 0x3FFA, le32(1))})}))
                  .empty());
  // Records and values running past the data keep what was read.
  Bytes cut = tnef({attribute(0x00018004, bytes("kept")), attribute(0x00078008, bytes("lost"))});
  cut.resize(cut.size() - 4);
  EXPECT_EQ(mwtest::names(read(cut)), (std::vector<std::string>{"Subject"}));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
}

// Four bytes of a multi-valued property make a whole tag: the read's copy budget ends the list.
TEST(Tnef, ManyValuesStopAtTheCopyBudget) {
  constexpr std::uint32_t kValues = 1u << 20;
  Bytes values = cat({le16(0x1002), le16(0x3FDE), le32(kValues)});
  values.resize(values.size() + 4ull * kValues, 0);
  const auto tags = read(tnef({attribute(0x00069003, cat({le32(1), values}))}));
  EXPECT_FALSE(tags.empty());
  EXPECT_LT(tags.size(), kValues);
}

// Only the ".tnef" extension reaches the reader: the usual attachment name winmail.dat does not.
TEST(Tnef, ReachedByItsExtensionOnly) {
  const Bytes file = tnef({attribute(0x00018004, bytes("Quarterly report"))});
  for (const char* name : {"mail.TNEF", "winmail.dat"}) {
    auto r = metaweft::Metaweft{}.extract_info_from_bytes(file, name);
    const bool read = r && mwtest::find(*r, "Subject");
    EXPECT_EQ(read, std::string_view(name) == "mail.TNEF") << name;
  }
}

}  // namespace
