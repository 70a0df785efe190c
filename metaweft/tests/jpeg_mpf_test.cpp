/*
 * Checks the multi-picture index reader parse_mpf and the JPS descriptor reader parse_jps on
 * payloads built here. The mpf helper lays out an "MPF" header, a three-entry directory and an
 * entry list in either byte order. parse_mpf receives that payload, the whole file and the
 * payload's position, because image offsets count from the byte-order mark and preview bytes are
 * copied out of the file. read_budget::start is called before reads that copy previews, and one
 * test checks that the total copied stays within that budget. A corpus file is also read through
 * read_jpeg to see the index tags reach the full list.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "corpus.hpp"
#include "formats/jpeg.hpp"
#include "formats/jpeg_jps.hpp"
#include "formats/jpeg_mpf.hpp"

namespace mw = metaweft;
using mw::Tag;
using mw::Value;
using mw::formats::jpeg::parse_jps;
using mw::formats::jpeg::parse_mpf;
using Bytes = std::vector<std::uint8_t>;

namespace {

// One 16-byte index entry as mpf writes it: attribute, image size, offset from the byte-order
// mark, and two 16-bit dependent-entry numbers that default to zero.
struct MpEntry {
  std::uint32_t attr, size, offset;
  std::uint16_t dep1 = 0, dep2 = 0;
};

// "MPF" NUL, a header in the given order, an index directory at 8 and its entry list.
Bytes mpf(bool big, const std::vector<MpEntry>& entries, std::uint32_t list_len = 0) {
  Bytes b = {'M', 'P', 'F', 0};
  // Writes the low n bytes of v, most significant first when big is set and least significant
  // first otherwise; put(42, 2) gives 00 2A or 2A 00.
  auto put = [&](std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i)
      b.push_back(static_cast<std::uint8_t>(v >> (8 * (big ? n - 1 - i : i))));
  };
  b.push_back(big ? 'M' : 'I');
  b.push_back(big ? 'M' : 'I');
  put(42, 2);
  // Offset 8 puts the directory right after the 8-byte header, counted from the byte-order mark.
  put(8, 4);
  put(3, 2);
  // The first directory entry, type 7 with count 4, holds "0100" inline; the tests expect it back
  // as MPFVersion.
  put(0xB000, 2), put(7, 2), put(4, 4);
  b.insert(b.end(), {'0', '1', '0', '0'});
  // The second entry carries the image count as one 32-bit value, which the tests see as
  // NumberOfImages.
  put(0xB001, 2), put(4, 2), put(1, 4), put(entries.size(), 4);
  // The entry list follows the 8-byte header, the 2-byte count, three 12-byte entries and the
  // 4-byte next-directory offset: 8 + 2 + 36 + 4 = 50 from the order mark.
  const std::uint32_t list_at = 8 + 2 + 36 + 4;
  // A non-zero list_len replaces the true list length, so a test can declare fewer bytes than the
  // entries it writes.
  put(0xB002, 2), put(7, 2), put(list_len ? list_len : 16 * entries.size(), 4), put(list_at, 4);
  put(0, 4);
  for (const auto& e : entries) {
    put(e.attr, 4), put(e.size, 4), put(e.offset, 4), put(e.dep1, 2), put(e.dep2, 2);
  }
  return b;
}

// Flattens tags into "name=print" strings so a whole result can be compared in one assertion.
std::vector<std::string> printed(const std::vector<Tag>& tags) {
  std::vector<std::string> out;
  for (const auto& t : tags) out.push_back(t.name + "=" + t.print_value);
  return out;
}

}  // namespace

TEST(Mpf, IndexAndLargeThumbnailInBothByteOrders) {
  for (bool big : {true, false}) {
    // The first entry's offset is 0 and its tags are missing from the expected list; only the
    // second entry gives MPImage tags.
    const Bytes payload = mpf(big, {{0x20030000, 9000, 0}, {0x00010001, 1000, 5000}});
    Bytes file(6000, 0xAB);
    const std::size_t pos = 100;
    std::copy(payload.begin(), payload.end(), file.begin() + pos);
    mw::read_budget::start(file.size());
    // MPImageStart 5104 is the entry's 5000 plus 104, the file position of the order mark (pos 100
    // plus 4 for "MPF\0"). The preview would run from 5104 to 6104, but the file has 6000 bytes,
    // so only 896 are copied.
    auto tags = parse_mpf(payload, file, pos);
    EXPECT_EQ(printed(tags),
              (std::vector<std::string>{
                  "MPFVersion=0100", "NumberOfImages=2", "MPImageFlags=0", "MPImageFormat=JPEG",
                  "MPImageType=Large Thumbnail (VGA equivalent)", "MPImageLength=1000",
                  "MPImageStart=5104", "DependentImage1EntryNumber=0",
                  "DependentImage2EntryNumber=0",
                  "PreviewImage=(Binary data 1000 bytes, use -b option to extract)"}))
        << big;
    // The thumbnail runs past the end of the file: cut there.
    EXPECT_EQ(tags.back().raw_value, Value::binary(Bytes(896, 0xAB)));
    EXPECT_EQ(tags.back().description, "Preview Image");
    EXPECT_EQ(tags.back().group, (mw::TagGroup{"MPF", "MPF", "Image"}));
    // tags[2] is the first entry tag, the one after the version and the count.
    EXPECT_EQ(tags[2].description, "MPImageFlags");
  }
}

TEST(Mpf, FlagsTypesAndLimits) {
  struct Case {
    std::uint32_t attr;
    const char* flags;
    const char* format;
    const char* type;
  };
  const Case cases[] = {
      {0xA0000000, "Representative image, Dependent parent image", "JPEG", "Undefined"},
      {0x08000000, "1", "JPEG", "Undefined"},
      {0x00020002, "0", "JPEG", "Multi-frame Disparity"},
      {0x00123456, "0", "JPEG", "0x123456"},
      {0x02000042, "0", "2", "0x000042"},
  };
  // A 64-byte zero file: offset 20 plus size 10 stays inside it.
  const Bytes file(64, 0);
  for (const auto& c : cases) {
    // A primary entry with a non-zero offset yields its tags too.
    auto tags = parse_mpf(mpf(true, {{c.attr, 10, 20}}), file, 0);
    // Two header tags plus seven entry tags; these attribute values give no PreviewImage.
    ASSERT_EQ(tags.size(), 9u);
    EXPECT_EQ(tags[2].print_value, c.flags);
    EXPECT_EQ(tags[3].print_value, c.format);
    EXPECT_EQ(tags[4].print_value, c.type);
  }
  // A 40-byte list holds two entries; a thumbnail beyond the file is empty but sized.
  auto tags = parse_mpf(mpf(true, {{0, 1, 0}, {0x10001, 7, 1 << 20}, {0, 1, 9}}, 40), file, 0);
  ASSERT_EQ(tags.size(), 2u + 8u);
  EXPECT_EQ(tags.back().raw_value, Value::binary({}));
  EXPECT_EQ(tags.back().print_value, "(Binary data 7 bytes, use -b option to extract)");

  Bytes bad = mpf(true, {{0, 1, 0}});
  // Byte 5 is the second order byte; "MI" mixes the two marks and the payload is rejected.
  bad[5] = 'I';
  EXPECT_TRUE(parse_mpf(bad, file, 0).empty());
  bad = mpf(true, {{0, 1, 0}});
  // Bytes 6 and 7 hold the big-endian 42 after the marks; 43 is rejected.
  bad[7] = 43;
  EXPECT_TRUE(parse_mpf(bad, file, 0).empty());
}

TEST(Mpf, ThumbnailBombStaysWithinBudget) {
  std::vector<MpEntry> entries;
  // 4000 entries each claiming 20 MiB. Entry 0 is then moved to offset 0 and gives no preview,
  // which leaves 3999.
  for (int i = 0; i < 4000; ++i) entries.push_back({0x10002, 20u << 20, 0xFFFFFFFFu - i});
  entries[0].offset = 0;
  Bytes payload = mpf(true, entries);
  // Every thumbnail names the whole 20 MB file (offset counted from the payload's base).
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // The offset field of entry i: 4 bytes of "MPF\0", the list at 50, 16 bytes per entry, then 8
    // bytes past the attribute and the size.
    const std::size_t p = 4 + 50 + 16 * i + 8;
    payload[p] = payload[p + 1] = payload[p + 2] = payload[p + 3] = 0;
  }
  Bytes file(20u << 20, 0x55);
  std::copy(payload.begin(), payload.end(), file.begin());
  mw::read_budget::start(file.size());
  // Read right after start, the remaining budget is the file size; 3999 previews of about 20 MiB
  // each must together copy no more than that.
  const auto budget = mw::read_budget::remaining();
  auto tags = parse_mpf(payload, file, 0);
  std::uint64_t copied = 0;
  std::size_t previews = 0;
  for (const auto& t : tags)
    if (t.name == "PreviewImage") {
      ++previews;
      copied += t.raw_value.get_if<Value::Binary>()->bytes.size();
    }
  EXPECT_EQ(previews, 3999u);
  EXPECT_LE(copied, budget);
}

TEST(Mpf, SonyOriginalIndex) {
  MW_REQUIRE_CORPUS();
  const auto path = mwtest::corpus_path("phone-camera-samples/exif-0.6.0-sony-alpha-6000.jpg");
  std::ifstream f(path, std::ios::binary);
  const Bytes file((std::istreambuf_iterator<char>(f)), {});
  // The budget is sized to this file before the full JPEG read.
  mw::read_budget::start(file.size());
  auto r = mw::formats::jpeg::read_jpeg(file);
  ASSERT_TRUE(r.ok());
  // Only tags whose family0 is MPF are kept, in output order, so the first two must be the version
  // and the image count.
  std::vector<std::string> mpf_tags;
  for (const auto& t : *r)
    if (t.group.family0 == "MPF") mpf_tags.push_back(t.name + "=" + t.print_value);
  ASSERT_FALSE(mpf_tags.empty());
  EXPECT_EQ(mpf_tags[0], "MPFVersion=0100");
  EXPECT_EQ(mpf_tags[1], "NumberOfImages=2");
  EXPECT_NE(std::find(mpf_tags.begin(), mpf_tags.end(),
                      "MPImageType=Large Thumbnail (full HD equivalent)"),
            mpf_tags.end());
}

TEST(Jps, Descriptors) {
  // Builds "_JPSJPS_", a big-endian length L, the descriptor bytes d, two zero bytes, then the
  // comment.
  auto payload = [](std::uint16_t l, Bytes d, std::string comment = {}) {
    Bytes b = {'_', 'J', 'P', 'S', 'J', 'P', 'S', '_', static_cast<std::uint8_t>(l >> 8),
               static_cast<std::uint8_t>(l)};
    b.insert(b.end(), d.begin(), d.end());
    b.insert(b.end(), {0, 0});
    b.insert(b.end(), comment.begin(), comment.end());
    return b;
  };
  // Separation 5 and the bytes 2, 2, 1 print as Half width, Side By Side and Stereo.
  EXPECT_EQ(printed(parse_jps(payload(4, {5, 2, 2, 1}))),
            (std::vector<std::string>{"JPSSeparation=5", "JPSFlags=Half width",
                                      "JPSLayout=Side By Side", "JPSType=Stereo"}));
  // A separation of 0 gives no JPSSeparation tag, and a comment of two NULs gives no JPSComment;
  // zero flags print as an empty string.
  EXPECT_EQ(printed(parse_jps(payload(4, {0, 0, 1, 0}, std::string("\0\0", 2)))),
            (std::vector<std::string>{"JPSFlags=", "JPSLayout=Left Eye", "JPSType=Mono"}));
  // Flags 7 print three names, type 3 prints as Unknown, and the comment stops at its NUL.
  EXPECT_EQ(printed(parse_jps(payload(4, {0, 7, 2, 3}, "hello\0"))),
            (std::vector<std::string>{"JPSFlags=Half height, Half width, Left field first",
                                      "JPSLayout=Side By Side", "JPSType=Unknown",
                                      "JPSComment=hello"}));
  // L = 10 moves the comment six bytes on.
  auto tags = parse_jps(payload(10, {0, 0, 0, 0}, "skip..text"));
  EXPECT_EQ(tags.back().name, "JPSComment");
  EXPECT_EQ(tags.back().print_value, "text");
  EXPECT_EQ(tags.back().description, "JPS Comment");
  EXPECT_EQ(tags.back().group, (mw::TagGroup{"APP3", "JPS", "Image"}));
}
