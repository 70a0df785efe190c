/*
 * Exercises the file-level tags that the file_tags engine adds after a read: human-readable size
 * and date text, tags derived from the path and the kind, stat-based entries for a real file on
 * disk, and the search for an EXIF byte order inside several containers. The helpers build byte
 * inputs by hand. by_name flattens a tag list into a name-to-printed-value map. order_of turns
 * find_exif_byte_order's result into "II" or "MM", so each case compares as one optional string.
 * The last test feeds prefixes and one-byte mutations of valid inputs to the search and only
 * requires that it returns.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/file_tags.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"

namespace ft = metaweft::file_tags;
using FT = metaweft::FileType;
using namespace std::string_literals;
using mwtest::names;

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A later tag with the same name overwrites an earlier one, so counting duplicates needs the raw
// vector, as ExifByteOrderRules does.
std::map<std::string, std::string> by_name(const std::vector<metaweft::Tag>& tags) {
  std::map<std::string, std::string> m;
  for (const auto& t : tags) m[t.name] = t.print_value;
  return m;
}

// nullopt means no byte-order header was found; otherwise the enum is mapped to its two-letter
// marker.
std::optional<std::string> order_of(const std::string& data) {
  auto o = ft::find_exif_byte_order(bytes(data));
  if (!o) return std::nullopt;
  return *o == ft::ByteOrder::Little ? "II" : "MM";
}

// Big-endian 32-bit encoding used for the raf offset and length fields, MRW block lengths and JXL
// box lengths; be32(8) gives 00 00 00 08.
std::string be32(std::uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
// Little-endian counterpart used for RIFF sizes; le32(8) gives 08 00 00 00.
std::string le32(std::uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// Brotli stream (one uncompressed meta-block, made with BrotliEncoderCompress at quality 0) of a
// 64-byte block: a 4-byte offset field, then "MM" 00 2A 00 00 00 08 and 52 noise bytes.
const std::string kBrotliMM =
    "\x83\x1F\x80\x00\x00\x00\x00\x4D\x4D\x00\x2A\x00\x00\x00\x08\xFE\x48\xE7\x95\x4D\x63\x6F\x72"
    "\xEA\x47\xCE\x7D\xFC\x3C\x35\x37\xBE\x30\x8E\x2C\xEF\x20\x0F\xBD\x19\x59\xC0\x2E\x18\x6D\xA9"
    "\x16\xB6\x91\xAC\x03\xF4\x1C\x76\xDE\x63\x44\x5B\x5F\x81\x90\x96\x3F\xC1\x24\x6B\xB0\x03"s;
// Brotli stream (quality 5) of the two bytes "II".
const std::string kBrotliII = "\x21\x04\x00\x04\x49\x49\x03"s;

// Prefixes the boxes with a 12-byte box of declared length 0x0C and type "JXL ".
std::string jxl_with(const std::string& boxes) { return "\0\0\0\x0CJXL \x0D\x0A\x87\x0A"s + boxes; }
// The length counts the 8-byte header, so box("brob", "") is exactly 00 00 00 08 "brob", the
// minimal box that one case passes over.
std::string box(const std::string& type, const std::string& body) {
  return be32(std::uint32_t(8 + body.size())) + type + body;
}

}  // namespace

TEST(FileTags, SizesAndDates) {
  // These cases pin the switch to kB at 1024 and rounding to one decimal: 1126/1024 = 1.0996
  // prints 1.1 kB, 1075/1024 = 1.0498 prints 1.0 kB, and 1048575 stays in kB as 1024.0.
  const std::vector<std::pair<std::uint64_t, std::string>> sizes = {
      {0, "0 bytes"},         {512, "512 bytes"},           {1023, "1023 bytes"},
      {1024, "1.0 kB"},       {1536, "1.5 kB"},             {1048575, "1024.0 kB"},
      {1048576, "1.0 MB"},    {3ull << 30, "3.0 GB"},       {(4ull << 30) + 1, "4.0 GB"},
      {1126, "1.1 kB"},       {1075, "1.0 kB"},  // 1.0996 and 1.0498
  };
  for (const auto& [s, want] : sizes) EXPECT_EQ(ft::file_size_text(s), want) << s;

  // 3 GiB still fits in 32 bits, so the raw value is u32.
  auto three = ft::file_size_tag(3ull << 30);
  EXPECT_EQ(three.raw_value, metaweft::Value::u32(3221225472u));
  EXPECT_EQ(three.print_value, "3.0 GB");
  EXPECT_EQ(three.description, "File Size");
  // One byte past 4 GiB (4294967297) no longer fits in 32 bits, so the raw value becomes f64 while
  // the text still rounds to 4.0 GB.
  auto big = ft::file_size_tag((4ull << 30) + 1);
  EXPECT_EQ(big.raw_value, metaweft::Value::f64(4294967297.0));
  EXPECT_EQ(big.print_value, "4.0 GB");

  // Both later dates are leap days, one in the century year 2000 and one in 2024; 1709251199 is
  // the last second of that day.
  EXPECT_EQ(ft::unix_to_datetime(0), "1970:01:01 00:00:00");
  EXPECT_EQ(ft::unix_to_datetime(951782400), "2000:02:29 00:00:00");
  EXPECT_EQ(ft::unix_to_datetime(1709251199), "2024:02:29 23:59:59");
}

TEST(FileTags, PathOnlyTagsAndKinds) {
  std::vector<metaweft::Tag> tags;
  // A JPEG head without EXIF and a bare relative name give only kind, path and version tags: no
  // ExifByteOrder and no size, permission or date tags.
  ft::append_file_tags(tags, FT::Jpeg, bytes("\xFF\xD8\xFF\xE0 no exif here"), "photo.jpg");
  EXPECT_EQ(names(tags), (std::vector<std::string>{"FileType", "MIMEType", "FileName", "Directory",
                                                   "FileTypeExtension", "MetaweftVersion"}));
  auto m = by_name(tags);
  EXPECT_EQ(m["FileType"], "JPEG image");
  EXPECT_EQ(*tags[0].raw_value.get_if<std::string>(), "Jpeg");
  EXPECT_EQ(tags[0].description, "File Type");
  EXPECT_EQ(tags[1].description, "MIME Type");
  EXPECT_EQ(m["MIMEType"], "image/jpeg");
  EXPECT_EQ(m["FileName"], "photo.jpg");
  // A bare file name yields an empty Directory, not ".".
  EXPECT_EQ(m["Directory"], "");
  EXPECT_EQ(m["FileTypeExtension"], "jpg");
  EXPECT_EQ(m["MetaweftVersion"], "0.5.0");
  // Every file tag shares one group triple, a text id equal to its own name, and priority 0.
  for (const auto& t : tags) {
    EXPECT_EQ(t.group, (metaweft::TagGroup{"File", "File", "Other"}));
    EXPECT_EQ(t.id, metaweft::TagId::text(t.name));
    EXPECT_EQ(t.priority, 0);
  }

  tags.clear();
  // The trailing slash is dropped before splitting, so "b" becomes FileName and "/no/such/dir" the
  // Directory; empty data gives no byte-order tag.
  ft::append_file_tags(tags, FT::PortableFloatMap, {}, "/no/such/dir/b/");
  m = by_name(tags);
  EXPECT_EQ(m["FileType"], "Portable Float Map");
  EXPECT_EQ(m["FileName"], "b");
  EXPECT_EQ(m["Directory"], "/no/such/dir");
  EXPECT_EQ(m["FileTypeExtension"], "pfm");

  // After a read only the extension step answered there is no kind to report.
  tags.clear();
  // Without a kind, FileType, MIMEType and FileTypeExtension are left out, and "hello" has no
  // byte-order header.
  ft::append_file_tags(tags, std::nullopt, bytes("hello"), "/no/such/notes.txt");
  EXPECT_EQ(names(tags), (std::vector<std::string>{"FileName", "Directory", "MetaweftVersion"}));

  tags.clear();
  // Path bytes that are not valid UTF-8 remove FileName and Directory, while the kind tags stay.
  ft::append_file_tags(tags, FT::Jpeg, {}, "/no/\xFF/x\xFE.jpg");
  EXPECT_EQ(names(tags), (std::vector<std::string>{"FileType", "MIMEType", "FileTypeExtension", "MetaweftVersion"}));
}

TEST(FileTags, FileSystemEntry) {
  // The process id in the directory name keeps concurrent test runs apart.
  const auto dir = std::filesystem::temp_directory_path() / ("mw_ft_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "pic.jpg";
  std::ofstream(file) << std::string(1536, 'x');
  struct Case {
    mode_t mode;
    std::string want;
  };
  // The setuid bit shows as a fourth octal digit (4755); ordinary modes print three digits.
  for (const auto& c : {Case{0644, "644"}, Case{0755, "755"}, Case{04755, "4755"}, Case{0600, "600"}}) {
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    std::vector<metaweft::Tag> tags;
    ft::append_file_tags(tags, FT::Jpeg, {}, file.string());
    EXPECT_EQ(by_name(tags)["FilePermissions"], c.want);
  }
  // utimensat takes the access time first and the modify time second; the nanosecond parts are
  // dropped in the printed dates.
  const struct timespec times[2] = {{951782400, 500000000}, {1709251199, 999999999}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  std::vector<metaweft::Tag> tags;
  ft::append_file_tags(tags, FT::Jpeg, {}, file.string());
  auto m = by_name(tags);
  EXPECT_EQ(m["FileSize"], "1.5 kB");
  EXPECT_EQ(m["FileAccessDate"], "2000:02:29 00:00:00");
  EXPECT_EQ(m["FileModifyDate"], "2024:02:29 23:59:59");
  // The change time is set by the system, so only the 19-character "YYYY:MM:DD HH:MM:SS" shape is
  // checked.
  EXPECT_EQ(m["FileInodeChangeDate"].size(), 19u);
  // Order: kind tags, size, path tags, extension, permissions, the three dates, and the version
  // last.
  EXPECT_EQ(names(tags),
            (std::vector<std::string>{"FileType", "MIMEType", "FileSize", "FileName", "Directory",
                                      "FileTypeExtension", "FilePermissions", "FileModifyDate",
                                      "FileAccessDate", "FileInodeChangeDate", "MetaweftVersion"}));
  EXPECT_EQ(m["Directory"], dir.string());

  // The whole read: a text file gets its statistics and the File group, with the text kind.
  const auto txt = dir / "notes.TXT";
  // 17 bytes counts the newline; the leading "II" still produces a little-endian ExifByteOrder for
  // this text file.
  std::ofstream(txt) << "II is not a TIFF\n";
  std::ifstream in(txt, std::ios::binary);
  std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The path is passed next to the data, so size and kind tags come from the bytes while the path
  // supplies the name and extension.
  auto read = metaweft::Metaweft{}.extract_info_from_bytes(data, txt.string());
  ASSERT_TRUE(read.ok());
  m = by_name(*read);
  EXPECT_EQ(m["MIMEEncoding"], "us-ascii");
  EXPECT_EQ(m["WordCount"], "5");
  EXPECT_EQ(m["FileSize"], "17 bytes");
  EXPECT_EQ(m["ExifByteOrder"], "Little-endian (Intel, II)");
  EXPECT_EQ(m["FileType"], "Text file");
  EXPECT_EQ(m["MIMEType"], "text/plain");
  EXPECT_EQ(m["FileTypeExtension"], "txt");
  // MetaweftVersion stays last even after the text-specific tags.
  EXPECT_EQ(read->back().name, "MetaweftVersion");
  std::filesystem::remove_all(dir);
}

TEST(FileTags, ExifByteOrderSearch) {
  const std::string raf_head = "FUJIFILMCCD-RAW 0201FF383501"s;
  // Builds a 100-byte header with the big-endian JPEG offset at 84 and the length at 88; a zero
  // override means the real offset or length is used.
  auto raf = [&](const std::string& jpeg, std::uint32_t off_override = 0, std::uint32_t len_override = 0) {
    std::string d = raf_head + std::string(100 - raf_head.size(), '\0');
    const std::uint32_t off = off_override ? off_override : std::uint32_t(d.size());
    const std::uint32_t len = len_override ? len_override : std::uint32_t(jpeg.size());
    d.replace(84, 4, be32(off));
    d.replace(88, 4, be32(len));
    return d + jpeg;
  };
  // The RIFF size counts the 4-byte form type plus the chunks.
  auto riff = [](const std::string& chunks) { return "RIFF" + le32(4 + chunks.size()) + "WEBP" + chunks; };
  // The length after "\0MRM" is the byte count of the blocks that follow it.
  auto mrw = [](const std::string& blocks) { return "\0MRM"s + be32(std::uint32_t(blocks.size())) + blocks; };
  struct Case {
    std::string data;
    std::optional<std::string> want;
  };
  // The cases probe each container's edges: bare TIFF needs more than 8 bytes, and an APP1 "Exif"
  // header needs both order bytes. raf lengths below 6 or past the end fail. A RIFF EXIF chunk of
  // size 0 is passed over and an oversized one is clipped. brob boxes whose body follows "Exif" or
  // "exif" are decompressed far enough to read the order. TTW blocks must fit their declared
  // length.
  const std::vector<Case> cases = {
      {"II*\0\x08\0\0\0"s, std::nullopt},  // 8 bytes or fewer
      {"II*\0\x08\0\0\0\0"s, "II"},
      {"MM\0*\0\0\0\x08\0"s, "MM"},
      {"plain text here", std::nullopt},
      {"\xFF\xD8\xFF\xE1\0\x10" "Exif\0\0MM\0*"s, "MM"},
      {"\xFF\xD8\xFF\xE1\0\x10" "Exif\0\0M"s, std::nullopt},
      {"\xFF\xD8\xFF\xE0 JFIF only, II"s, std::nullopt},
      {raf("\xFF\xD8" "Exif\0\0II*\0"s), "II"},
      {raf("\xFF\xD8" "Exif\0\0"s), std::nullopt},
      {raf("\xFF\xD8" "Exif\0\0II"s, 0, 5), std::nullopt},        // length below 6
      {raf("\xFF\xD8" "Exif\0\0II"s, 0, 500), std::nullopt},      // past the end
      {riff("VP8 " + le32(3) + "abc\0"s + "EXIF" + le32(8) + "MM\0*\0\0\0\x08"s), "MM"},
      {riff("EXIF" + le32(0) + "EXIF" + le32(10) + "Exif\0\0II*\0"s), "II"},
      {riff("EXIF" + le32(1000) + "Exif\0\0II"s), "II"},          // clipped to the data
      {riff("EXIF" + le32(7) + "Exif\0\0I"s), std::nullopt},
      {"RIFF\0\0\0\0WEBPVP8 "s, std::nullopt},                    // shorter than 20
      {jxl_with(box("brob", "Exif" + kBrotliMM)), "MM"},
      {jxl_with(box("jxlc", "xx") + box("brob", "exif" + kBrotliII)), "II"},
      {jxl_with(box("brob", "exif" + kBrotliMM.substr(0, 12))), "MM"},  // damaged after 6 bytes
      {jxl_with(box("brob", "exif" + kBrotliMM.substr(0, 8))), std::nullopt},
      {jxl_with(box("brob", "xml " + kBrotliMM)), std::nullopt},
      {jxl_with(box("brob", "") + box("brob", "exif" + kBrotliII)), "II"},  // 8-byte box passed over
      {jxl_with(be32(4) + "brob"), std::nullopt},
      {jxl_with(be32(400) + "brob" + "exif" + kBrotliII), std::nullopt},
      {mrw("\0PRD"s + be32(4) + "abcd" + "\0TTW"s + be32(8) + "MM\0*\0\0\0\x08"s), "MM"},
      {mrw("\0TTW"s + be32(1) + "M" + "xxxxxxx"), std::nullopt},
      {mrw("\0TTW"s + be32(100) + "MM\0*\0\0\0\x08"s), std::nullopt},
      {"\0MRM\0\0\0\x04" "abcdefgh"s, std::nullopt},               // header limit below 16
  };
  // A long JPEG is searched piecewise (8 MiB windows): a header across a window's end is found,
  // and one in the last bytes.
  constexpr std::size_t kWindow = std::size_t{8} << 20;
  // kWindow-3 and kWindow-6 put the 8-byte marker across the first window's end, kWindow puts it
  // right at that boundary, and the last offset puts it in the final 8 bytes.
  for (const std::size_t at : {kWindow - 3, kWindow - 6, kWindow, 2 * kWindow + 100 - 8}) {
    std::string jpeg = "\xFF\xD8"s + std::string(2 * kWindow + 100, 'x');
    jpeg.replace(at, 8, "Exif\0\0MM"s);
    EXPECT_EQ(order_of(jpeg), "MM") << at;
  }
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(order_of(cases[i].data), cases[i].want) << i << " " << testing::PrintToString(cases[i].data);
}

TEST(FileTags, ExifByteOrderRules) {
  // A 10-byte big-endian TIFF header.
  const auto tiff = bytes("MM\0*\0\0\0\x08\0\0"s);
  std::vector<metaweft::Tag> tags;
  ft::append_file_tags(tags, FT::Tiff, tiff, "x.tif");
  EXPECT_EQ(by_name(tags)["ExifByteOrder"], "Big-endian (Motorola, MM)");

  // These kinds keep the same TIFF-like data but are left out of the byte-order tag.
  for (FT excluded : {FT::Btf, FT::Crw, FT::Vrd, FT::Dr4}) {
    tags.clear();
    ft::append_file_tags(tags, excluded, tiff, "x.bin");
    EXPECT_EQ(by_name(tags).count("ExifByteOrder"), 0u);
  }
  // A tag already named ExifByteOrder, as a format reader may add, is kept and no second one is
  // added.
  tags = {ft::mk_file_tag("ExifByteOrder", metaweft::Value::string("reader's own"))};
  ft::append_file_tags(tags, FT::Tiff, tiff, "x.tif");
  int count = 0;
  for (const auto& t : tags) count += t.name == "ExifByteOrder";
  EXPECT_EQ(count, 1);
}

TEST(FileTags, ByteOrderSearchStaysInBounds) {
  // One valid input per container: JXL brob, RIFF EXIF chunk, MRW TTW block and JPEG APP1.
  const std::vector<std::string> seeds = {
      jxl_with(box("brob", "Exif" + kBrotliMM)),
      "RIFF" + le32(40) + "WEBPEXIF" + le32(10) + "Exif\0\0II*\0"s,
      "\0MRM"s + be32(16) + "\0TTW"s + be32(8) + "MM\0*\0\0\0\x08"s,
      "\xFF\xD8\xFF\xE1\0\x10" "Exif\0\0MM\0*"s,
  };
  std::mt19937 rng(3);
  for (const auto& seed : seeds)
    for (int round = 0; round < 500; ++round) {
      // Odd rounds cut the seed to a random prefix, possibly empty; rounds not divisible by 3
      // overwrite one random byte. The result is discarded because only the search returning
      // matters.
      std::string m = seed.substr(0, round % 2 ? rng() % (seed.size() + 1) : seed.size());
      if (!m.empty() && round % 3) m[rng() % m.size()] = char(rng());
      auto exact = std::make_unique<std::uint8_t[]>(m.size() + 1);
      std::copy(m.begin(), m.end(), exact.get());
      (void)ft::find_exif_byte_order(std::span<const std::uint8_t>(exact.get(), m.size()));
    }
}
