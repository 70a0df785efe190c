// Files made of millions of tiny metadata items: every tag is paid for from the read's copy
// budget, so the read ends with a bounded list instead of growing with the item count.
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
  }
  // Later tests in this process that call readers directly start from a full budget.
  metaweft::read_budget::start(0);
}

}  // namespace
