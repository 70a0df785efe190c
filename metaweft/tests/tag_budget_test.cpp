// The read's two copy bounds: files of millions of tiny items end at the tag bound; values whose
// copies pass the byte bound stay without their bytes and leave every later tag. Either stop
// ends the read with one Warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/read_budget.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

namespace {

using mwtest::be32;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::be16;
using mwtest::le16;
using mwtest::le32;

constexpr std::size_t kTarget = 20u << 20;

// `head`, then `item` repeated up to kTarget bytes, then `tail`.
Bytes repeated(const Bytes& head, const Bytes& item, const Bytes& tail) {
  Bytes out = head;
  out.reserve(kTarget + tail.size() + item.size());
  while (out.size() < kTarget) out.insert(out.end(), item.begin(), item.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

Bytes gif_of_comments() {
  Bytes head = bytes("GIF89a");
  head.insert(head.end(), {1, 0, 1, 0, 0, 0, 0});  // 1x1, no colour table
  return repeated(head, {0x21, 0xFE, 1, 'x', 0}, {0x3B});
}

Bytes jpeg_of_comments() { return repeated({0xFF, 0xD8}, {0xFF, 0xFE, 0, 3, 'x'}, {0xFF, 0xD9}); }

Bytes png_chunk(std::string_view type, const Bytes& data) {
  Bytes out = be32(static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const Bytes crc = be32(0);  // not checked by readers
  out.insert(out.end(), crc.begin(), crc.end());
  return out;
}

Bytes png_of_text_chunks() {
  Bytes head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr = png_chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0});
  head.insert(head.end(), ihdr.begin(), ihdr.end());
  return repeated(head, png_chunk("tEXt", bytes(std::string_view("Comment\0x", 9))), png_chunk("IEND", {}));
}

Bytes wav_of_info_entries() {
  Bytes entry = bytes("INAM");
  for (std::uint8_t b : le32(2)) entry.push_back(b);
  entry.insert(entry.end(), {'x', 0});
  Bytes file = repeated(bytes("RIFF0000WAVELIST0000INFO"), entry, {});
  const Bytes riff = le32(static_cast<std::uint32_t>(file.size() - 8));
  const Bytes list = le32(static_cast<std::uint32_t>(file.size() - 20));
  std::copy(riff.begin(), riff.end(), file.begin() + 4);
  std::copy(list.begin(), list.end(), file.begin() + 16);
  return file;
}

std::vector<const metaweft::Tag*> named(const std::vector<metaweft::Tag>& tags, std::string_view name) {
  std::vector<const metaweft::Tag*> out;
  for (const metaweft::Tag& t : tags)
    if (t.name == name) out.push_back(&t);
  return out;
}

void expect_one_budget_warning(const std::vector<metaweft::Tag>& tags) {
  const auto warnings = named(tags, "Warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0]->group.family0, "Metaweft");
  EXPECT_EQ(warnings[0]->print_value.rfind("copy budget reached: ", 0), 0u) << warnings[0]->print_value;
}

TEST(TagBudget, MillionsOfTinyItemsEndWithinTheBudget) {
  struct Case {
    const char* path;
    Bytes (*make)();
  };
  for (const Case& c : {Case{"c.gif", gif_of_comments}, Case{"c.jpg", jpeg_of_comments},
                        Case{"t.png", png_of_text_chunks}, Case{"i.wav", wav_of_info_entries}}) {
    SCOPED_TRACE(c.path);
    const Bytes file = c.make();
    metaweft::Metaweft mw;
    auto r = mw.extract_info_from_bytes(file, c.path);
    ASSERT_TRUE(r.ok()) << r.error().debug_string();
    // The budget of a 20 MB file is 80 MB; every tag costs at least its own size.
    const std::size_t budget = 4 * file.size();
    EXPECT_LE(r->size() * sizeof(metaweft::Tag), budget);
    // It still reads a great many items before the budget ends the walk.
    EXPECT_GT(r->size(), 10000u);
    expect_one_budget_warning(*r);
    EXPECT_NE(named(*r, "Warning")[0]->print_value.find("tags past the first 80 MiB"), std::string::npos);
  }
  // Later tests in this process that call readers directly start from a full budget.
  metaweft::read_budget::start(0);
}

// A JPEG of kTarget bytes: an MPF index of `entries` large thumbnails that each name the whole
// file, then the frame header.
Bytes jpeg_with_mpf_index(std::uint32_t entries) {
  const std::uint32_t list_at = 8 + 2 + 3 * 12 + 4;
  Bytes mpf = mwtest::cat({bytes("MPF"), {0}, bytes("II"), le16(42), le32(8), le16(3),
                           le16(0xB000), le16(7), le32(4), bytes("0100"),
                           le16(0xB001), le16(4), le32(1), le32(entries),
                           le16(0xB002), le16(7), le32(16 * entries), le32(list_at), le32(0)});
  for (std::uint32_t i = 0; i < entries; ++i)
    mpf = mwtest::cat({mpf, le32(0x010001), le32(kTarget), le32(2), le16(0), le16(0)});
  Bytes file = mwtest::cat({{0xFF, 0xD8, 0xFF, 0xE2}, be16(static_cast<unsigned>(mpf.size() + 2)), mpf,
                            {0xFF, 0xC0, 0, 17, 8}, be16(480), be16(640), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1},
                            {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 0x3F, 0}});
  file.resize(kTarget - 2, 0);
  file.insert(file.end(), {0xFF, 0xD9});
  return file;
}
Bytes jpeg_of_three_previews() { return jpeg_with_mpf_index(3); }
Bytes jpeg_of_4000_previews() { return jpeg_with_mpf_index(4000); }

// A CRW heap whose 5,000 JpgFromRaw entries all name one 200 KB value, then an owner name.
Bytes crw_of_5000_entries() {
  constexpr std::uint32_t kValue = 200 << 10;
  Bytes heap(kValue, 0x5A);
  const Bytes owner = bytes(std::string_view("owner\0", 6));
  heap.insert(heap.end(), owner.begin(), owner.end());
  const auto dir = static_cast<std::uint32_t>(heap.size());
  heap = mwtest::cat({heap, le16(5001)});
  for (int i = 0; i < 5000; ++i) heap = mwtest::cat({heap, le16(0x2007), le32(kValue), le32(0)});
  heap = mwtest::cat({heap, le16(0x0810), le32(6), le32(kValue), le32(dir)});
  return mwtest::cat({bytes("II"), le32(14), bytes("HEAPCCDR"), heap});
}

TEST(TagBudget, ValuesPastTheByteBoundKeepTheirTagsAndLaterTags) {
  struct Case {
    const char* path;
    Bytes (*make)();
    const char* name;         // the tag of the big values
    std::size_t entries;      // how many the file names
    std::uint64_t value;      // the bytes each would copy
    std::string_view size_text;
    const char* later;        // a tag that comes after them
  };
  // The index counts from byte 10 and each entry starts 2 past it: the rest of the file.
  const std::uint64_t jpeg_value = kTarget - 12;
  for (const Case& c : {Case{"m3.jpg", jpeg_of_three_previews, "PreviewImage", 3, jpeg_value,
                             "(Binary data 20971520 bytes, use -b option to extract)", "ImageWidth"},
                        Case{"m4000.jpg", jpeg_of_4000_previews, "PreviewImage", 4000, jpeg_value,
                             "(Binary data 20971520 bytes, use -b option to extract)", "ImageWidth"},
                        Case{"h.crw", crw_of_5000_entries, "JpgFromRaw", 5000, 200 << 10,
                             "(Binary data 204800 bytes, use -b option to extract)", "OwnerName"}}) {
    SCOPED_TRACE(c.path);
    const Bytes file = c.make();
    metaweft::Metaweft mw;
    auto r = mw.extract_info_from_bytes(file, c.path);
    ASSERT_TRUE(r.ok()) << r.error().debug_string();
    const auto values = named(*r, c.name);
    ASSERT_EQ(values.size(), c.entries);
    // Each copy is charged once, so the byte bound holds exactly as many as fit in it.
    const std::uint64_t bound = std::clamp<std::uint64_t>(4 * file.size(), 64 << 20, 256 << 20);
    const std::size_t fit = std::min<std::uint64_t>(c.entries, bound / c.value);
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(values[i]->print_value, c.size_text);
      const auto* bin = values[i]->raw_value.get_if<metaweft::Value::Binary>();
      ASSERT_NE(bin, nullptr);
      ASSERT_EQ(bin->bytes.size(), i < fit ? c.value : 0) << i;
    }
    EXPECT_EQ(named(*r, c.later).size(), 1u);
    if (fit < c.entries) {
      expect_one_budget_warning(*r);
      EXPECT_EQ(named(*r, "Warning")[0]->print_value.find("tags past"), std::string::npos);
    } else {
      EXPECT_TRUE(named(*r, "Warning").empty());
    }
  }
  metaweft::read_budget::start(0);
}

}  // namespace
