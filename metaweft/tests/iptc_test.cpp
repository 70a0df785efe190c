/*
 * Tests the IPTC dataset reader on hand-built blocks: names, groups and ids, trailing-NUL
 * trimming, character-set switching with a Latin-1 fallback, fixed-size numeric and signed fields,
 * and how the walk treats stray bytes, unknown records and extended lengths.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metadata/iptc.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
using mw::Tag;
using mw::Value;
using Bytes = std::vector<std::uint8_t>;
using mwtest::cat;

namespace {

// A dataset is the 0x1C marker, record, dataset number, a 16-bit big-endian length and the data.
Bytes ds(std::uint8_t record, std::uint8_t number, Bytes data) {
  Bytes b = {0x1C, record, number, static_cast<std::uint8_t>(data.size() >> 8),
             static_cast<std::uint8_t>(data.size())};
  b.insert(b.end(), data.begin(), data.end());
  return b;
}
Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::vector<Tag> read(const Bytes& b) {
  auto r = mw::metadata::iptc::IptcReader::read(b);
  EXPECT_TRUE(r.ok());
  return r.ok() ? *r : std::vector<Tag>{};
}

}  // namespace

TEST(Iptc, KeywordsRepeatInBlockOrder) {
  // Dataset 2:25 gets the id 0x0219, which is the record shifted left by 8 plus the dataset
  // number.
  auto tags = read({0x1C, 0x02, 0x19, 0x00, 0x03, 'a', 'b', 'c'});
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].name, "Keywords");
  EXPECT_EQ(tags[0].print_value, "abc");
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"IPTC", "IPTCApplication", "Other"}));
  EXPECT_EQ(tags[0].id, mw::TagId::numeric(0x0219));

  tags = read(cat({ds(2, 25, text("one")), ds(2, 25, text("two\0\0")), ds(1, 5, text("dest"))}));
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[1].print_value, "two");
  EXPECT_EQ(tags[1].raw_value, Value::string("two"));
  EXPECT_EQ(tags[2].name, "Destination");
  EXPECT_EQ(tags[2].group.family1, "IPTCEnvelope");
  // A zero-length dataset produces no tag.
  EXPECT_TRUE(read({0x1C, 2, 25, 0}).empty());
}

TEST(Iptc, CharacterSetUtf8SwitchAndLatin1Fallback) {
  const Bytes caption = text("caf\xC3\xA9");
  // Dataset 1:90 carrying these three bytes switches later text to UTF-8. It is itself reported as
  // binary.
  auto tags = read(cat({ds(1, 90, {0x1B, 0x25, 0x47}), ds(2, 120, caption)}));
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].name, "CodedCharacterSet");
  EXPECT_EQ(tags[0].raw_value, Value::binary({0x1B, 0x25, 0x47}));
  EXPECT_EQ(tags[0].print_value, "(Binary data 3 bytes)");
  EXPECT_EQ(tags[1].name, "Caption-Abstract");
  EXPECT_EQ(tags[1].description, "Caption/Abstract");
  EXPECT_EQ(tags[1].print_value, "caf\xC3\xA9");

  // Without the switch the same bytes are Latin-1; bad UTF-8 in a UTF-8 block falls back.
  tags = read(ds(2, 120, caption));
  // Read as Latin-1, each of the two high bytes becomes its own two-byte UTF-8 character.
  EXPECT_EQ(tags[0].print_value, "caf\xC3\x83\xC2\xA9");
  tags = read(cat({ds(1, 90, {0x1B, 0x25, 0x47}), ds(2, 120, {'c', 0xE9})}));
  EXPECT_EQ(tags[1].print_value, "c\xC3\xA9");
  tags = read(ds(2, 120, {'c', 0xE9}));
  EXPECT_EQ(tags[0].print_value, "c\xC3\xA9");
}

TEST(Iptc, NumbersPhotoMechanicAndWalkLimits) {
  // Dataset 2:0 with 2 bytes reads as u16 and 1:0 with one byte as u8, while an empty 2:202 gives
  // an empty binary value.
  auto tags = read(cat({ds(2, 0, {0, 4}), ds(1, 0, {2}), ds(2, 202, {})}));
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[0].raw_value, Value::u16(4));
  EXPECT_EQ(tags[0].print_value, "4");
  EXPECT_EQ(tags[1].raw_value, Value::u8(2));
  EXPECT_EQ(tags[2].raw_value, Value::binary({}));

  struct Case {
    std::uint8_t dataset;
    Bytes data;
    const char* name;
    const char* print;
  };
  // These fields are 4-byte big-endian signed values; for example, FF FF FF FE prints as -2. The
  // ids are 0x0200 plus the dataset number.
  const Case cases[] = {
      {209, {0, 1, 0, 0}, "RawCropLeft", "100.000%"},
      {212, {0xFF, 0xFF, 0xFF, 0xFF}, "RawCropBottom", "-0.002%"},
      {215, {0xFF, 0xFF, 0xFF, 0xFE}, "FrameNum", "-2"},
      {216, {0, 0, 0, 2}, "Rotation", "180"},
      {216, {0, 0, 0, 9}, "Rotation", "0"},
      {221, {0, 0, 0, 1}, "Tagged", "Yes"},
      {222, {0, 0, 0, 9}, "ColorClass", "9"},
      {222, {0, 0, 0, 3}, "ColorClass", "3 (Superior)"},
  };
  for (const auto& c : cases) {
    tags = read(ds(2, c.dataset, c.data));
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].name, c.name);
    EXPECT_EQ(tags[0].print_value, c.print) << c.name;
    EXPECT_EQ(tags[0].group, (mw::TagGroup{"PhotoMechanic", "PhotoMechanic", "Image"}));
    EXPECT_EQ(tags[0].id, mw::TagId::numeric(0x0200 + c.dataset));
  }
  // A 2-byte body for a 4-byte field yields no tag.
  EXPECT_TRUE(read(ds(2, 209, {0, 1})).empty());

  // Stray bytes are skipped; record 3 and unknown datasets give nothing; an extended-length
  // dataset ends the walk.
  tags = read(cat({text("xx"), ds(3, 25, text("r3")), ds(2, 240, text("no row")),
                   ds(2, 5, text("title")), {0x1C, 2, 25, 0x80, 0x04, 0, 0, 0, 4},
                   ds(2, 25, text("after"))}));
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].name, "ObjectName");
  EXPECT_EQ(tags[0].description, "Object Name (Title)");
}
