// Kodak Photo CD: the image-pack information block and the image attributes byte.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/photo_cd.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mwtest::be16;
using mwtest::be32;
using mwtest::bytes;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// Copies b over d starting at offset at. It never grows d, so the caller's buffer must already
// reach at + b.size().
void put(B& d, std::size_t at, const B& b) { std::copy(b.begin(), b.end(), d.begin() + long(at)); }

// Builds a zero-filled image whose information block starts with the signature at 2048, with each
// field at the fixed offset the reader uses. The default size of 3588 is one byte more than the
// 3587 that Block shows is rejected as too short, so the attributes byte written at 3586 lies
// inside an accepted file.
B pcd(std::size_t size = 3588) {
  B d(size, 0);
  put(d, 2048, bytes("PCD_IPI"));
  // Two bytes each for SpecificationVersion (0.6), AuthoringSoftwareRelease (3.1) and
  // ImageMagnificationDescriptor (0.1), each printed as major.minor in decimal.
  put(d, 2055, {0, 6, 3, 1, 0, 1});
  // All-ones in both date fields means no date. Block expects neither CreateDate nor ModifyDate,
  // while LocalCreateDateThroughDump zeroes this one and gets a CreateDate.
  put(d, 2061, be32(0xFFFFFFFF));
  put(d, 2065, be32(0xFFFFFFFF));
  d[2069] = 0;
  put(d, 2070, bytes("Photo CD  "));
  put(d, 2090, bytes("KODAK"));
  put(d, 2110, bytes("Film Scanner 2000"));  // 17 bytes: cut at 16
  put(d, 2126, bytes("1.20"));
  // Eight blanks print as an empty ScannerFirmwareDate, so a field made only of blanks is trimmed
  // to nothing.
  put(d, 2130, bytes("        "));
  // The serial number stops at the first zero byte, so Block expects just AB.
  put(d, 2138, bytes("AB\0CD"));
  // The two pixel-size bytes print as two-digit hex for the whole and the fraction parts: 00 08
  // gives 0.08, and in Fields 12 00 gives 12.00 and 0A 05 gives a.05.
  put(d, 2158, {0x00, 0x08});
  // The leading blanks survive in ImageWorkstationMake, so only trailing padding is trimmed.
  put(d, 2160, bytes("  PIW"));
  d[2180] = 4;
  put(d, 2213, bytes("Finisher"));
  put(d, 2273, bytes("SBA"));
  // Revision 2 and 1 print as 2.1; command 3 gives "Neutral SBA Off, Color SBA On", and Fields
  // shows that 4 gives no tag.
  put(d, 2276, {2, 1, 3});
  // Film code 517 names a film. Fields shows 1 and 578 give names, while 0 and 579 print empty.
  put(d, 2373, be16(517));
  d[2379] = 1;
  // The image attributes byte sets orientation, width, height and compression class together.
  // Fields varies it: 0x60 gives 768 by 512, horizontal, class 4.
  d[3586] = 0x0D;
  return d;
}

// Records the reader's error text on failure and returns an empty list instead of dereferencing,
// so the later comparisons fail cleanly.
std::vector<mw::Tag> read(const B& d) {
  auto r = mw::formats::photo_cd::read_photo_cd(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<mw::Tag>{};
}

}  // namespace

// Each bad file must fail with its own message. A file cut at 2055 keeps the signature but ends
// there, and one changed signature byte is enough to reject a file.
TEST(PhotoCdReader, Block) {
  B no_sig = pcd();
  no_sig[2050] = 'X';
  B small = pcd();
  small.resize(2055);
  for (auto [file, error] : {std::pair{small, "not a PhotoCD file"},
                             {no_sig, "not a PhotoCD file"},
                             {pcd(3587), "PhotoCD data too short"}}) {
    auto r = mw::formats::photo_cd::read_photo_cd(file);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().debug_string().find(error), std::string::npos) << error;
  }
  const auto tags = read(pcd());
  EXPECT_EQ(pairs(tags), (Pairs{{"SpecificationVersion", "0.6"},
                                {"AuthoringSoftwareRelease", "3.1"},
                                {"ImageMagnificationDescriptor", "0.1"},
                                {"ImageMedium", "Color negative"},
                                {"ProductType", "Photo CD"},
                                {"ScannerVendorID", "KODAK"},
                                {"ScannerProductID", "Film Scanner 200"},
                                {"ScannerFirmwareVersion", "1.20"},
                                {"ScannerFirmwareDate", ""},
                                {"ScannerSerialNumber", "AB"},
                                {"ScannerPixelSize", "0.08 micrometers"},
                                {"ImageWorkstationMake", "  PIW"},
                                {"CharacterSet", "191 characters ISO 8850-1"},
                                {"PhotoFinisherName", "Finisher"},
                                {"SceneBalanceAlgorithmRevision", "2.1"},
                                {"SceneBalanceAlgorithmCommand", "Neutral SBA Off, Color SBA On"},
                                {"SceneBalanceAlgorithmFilmID", "Kodak 4050000000"},
                                {"CopyrightStatus", "Restrictions apply"},
                                {"Orientation", "Rotate 270 CW"},
                                {"ImageWidth", "3072"},
                                {"ImageHeight", "4608"},
                                {"CompressionClass", "Class 1 - 35mm film; Pictoral hard copy"}}));
  // The block's tags carry the PhotoCD group with category Other.
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"PhotoCD", "PhotoCD", "Other"}));
}

TEST(PhotoCdReader, Fields) {
  struct Case {
    std::size_t at;
    B bytes;
    const char* tag;
    const char* want;
  };
  // Each case writes its bytes into a fresh image and reads one tag. For example, 0xFF 0xFF marks
  // the version as absent while 0xFF 0x00 prints 255.0, and a Latin-1 0xE9 in the vendor field
  // comes out as UTF-8.
  const Case cases[] = {
      {2055, {0xFF, 0xFF}, "SpecificationVersion", "<none>"},
      {2055, {0xFF, 0x00}, "SpecificationVersion", "255.0"},
      {2069, {9}, "ImageMedium", "<none>"},
      {2070, B(20, ' '), "ProductType", "<none>"},
      {2090, {0xE9, 0}, "ScannerVendorID", "\xC3\xA9"},
      {2158, {0x12, 0x00}, "ScannerPixelSize", "12.00 micrometers"},
      {2158, {0x0A, 0x05}, "ScannerPixelSize", "a.05 micrometers"},
      {2180, {7}, "CharacterSet", "<none>"},
      {2273, bytes("SBB"), "SceneBalanceAlgorithmFilmID", "<none>"},
      {2273, bytes("SBB"), "CopyrightStatus", "<none>"},
      {2278, {4}, "SceneBalanceAlgorithmCommand", "<none>"},
      {2373, be16(0), "SceneBalanceAlgorithmFilmID", ""},
      {2373, be16(579), "SceneBalanceAlgorithmFilmID", ""},
      {2373, be16(1), "SceneBalanceAlgorithmFilmID", "3M ScotchColor AT 100"},
      {2373, be16(578), "SceneBalanceAlgorithmFilmID", "Kodak Ektapress PJ800-2"},
      {2379, {0xFF}, "CopyrightStatus", "Not specified"},
      {2379, {2}, "CopyrightStatus", "<none>"},
      {3586, {0x60}, "CompressionClass", "Class 4 - Text and graphics, high dynamic range"},
      {3586, {0x60}, "ImageWidth", "768"},
      {3586, {0x60}, "ImageHeight", "512"},
      {3586, {0x60}, "Orientation", "Horizontal (normal)"},
      {3586, {0x08}, "ImageWidth", "3072"},
      {3586, {0x04}, "ImageHeight", "1024"},
  };
  // A new pcd() for every case keeps one case's patch from leaking into the next.
  for (const Case& c : cases) {
    B d = pcd();
    put(d, c.at, c.bytes);
    EXPECT_EQ(mwtest::print_of(read(d), c.tag), c.want) << c.tag << " at " << c.at;
  }
}

// Goes through the full dump path, so the creation time is rendered in the local zone. Zero Unix
// seconds under New York time prints as 1969:12:31 19:00:00-05:00.
TEST(PhotoCdReader, LocalCreateDateThroughDump) {
  B d = pcd();
  put(d, 2061, be32(0));
  const fs::path dir = mwtest::temp_dir("pcd");
  std::ofstream(dir / "a.pcd", std::ios::binary).write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
  // Saves TZ and restores it, or unsets it if it was unset, right after the dump and before any
  // check, so later tests see the original zone.
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  ::setenv("TZ", "America/New_York", 1);
  auto out = mwtest::dump(dir / "a.pcd");
  old ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
  // A damaged block answers with the File tags only.
  B cut = pcd(3587);
  std::ofstream(dir / "b.pcd", std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), std::streamsize(cut.size()));
  auto damaged = mwtest::dump(dir / "b.pcd");
  // The temporary files are deleted before the checks run.
  fs::remove_all(dir);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.value("PhotoCD\tPhotoCD\tCreateDate"), "1969:12:31 19:00:00-05:00");
  EXPECT_EQ(out.value("PhotoCD\tPhotoCD\tModifyDate"), "<none>");
  EXPECT_EQ(damaged.status, 0);
  // The cut file is still read without error, but it yields no PhotoCD tags at all while the File
  // tags remain.
  EXPECT_EQ(damaged.count("PhotoCD"), 0u);
  EXPECT_NE(damaged.value("File\tFile\tFileType"), "<none>");
}
