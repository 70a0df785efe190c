// Maker notes of real camera files, read through the whole engine.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metaweft/metaweft.hpp"
#include "corpus.hpp"

namespace fs = std::filesystem;
using metaweft::Tag;
using metaweft::Value;

namespace {

const fs::path kGoexif = "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/samples";

// A missing or unreadable file gives an empty vector, because the stream fails and the iterator
// range is then empty.
std::vector<std::uint8_t> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a fresh engine over the file's bytes, with the path as the name. A failed read records a
// non-fatal failure naming the path and returns an empty list, so the caller's later checks fail
// in turn rather than crash.
std::vector<Tag> read_tags(const fs::path& p) {
  const auto bytes = read_file(p);
  metaweft::Metaweft mw;
  auto r = mw.extract_info_from_bytes(bytes, p.string());
  EXPECT_TRUE(r.ok()) << p;
  return r.ok() ? *r : std::vector<Tag>{};
}

// The pointers point into `tags` and stay valid only while that vector lives unchanged.
std::vector<const Tag*> maker_tags(const std::vector<Tag>& tags) {
  std::vector<const Tag*> out;
  for (const auto& t : tags)
    if (t.group.family0 == "MakerNotes") out.push_back(&t);
  return out;
}

// Returns the first match in document order, or null when there is none; the callers at the Canon
// checks dereference some results without testing them.
const Tag* find(const std::vector<Tag>& tags, std::string_view family0, std::string_view name) {
  for (const auto& t : tags)
    if (t.group.family0 == family0 && t.name == name) return &t;
  return nullptr;
}

}  // namespace

// For each sample, the maker note must give at least five tags, every one grouped under the case's
// vendor as family1 and with a name, and the case's own tag must be among them.
TEST(MakerNotesRealFiles, CameraJpegsYieldTheirVendorsTags) {
  MW_REQUIRE_CORPUS();
  struct Case {
    fs::path file;
    const char* vendor;
    const char* tag;  // one tag every such note has
  };
  const fs::path jpg = mwtest::corpus_path("camera-samples/jpg");
  const Case cases[] = {
      {jpg / "Canon_PowerShot_S40.jpg", "Canon", "CanonImageType"},
      {jpg / "Canon_DIGITAL_IXUS_400.jpg", "Canon", "CanonFirmwareVersion"},
      {jpg / "Nikon_COOLPIX_P1.jpg", "Nikon", "MakerNoteVersion"},
      {jpg / "gps/DSCN0010.jpg", "Nikon", "Quality"},
      {jpg / "Sony_DSLR-A200.jpg", "Sony", "Quality"},
      {jpg / "Sony_alpha_a58.JPG", "Sony", "SonyModelID"},
      {jpg / "exif-org/olympus-c960.jpg", "Olympus", "Quality"},
      {jpg / "corrupted.jpg", "Olympus", "SpecialMode"},
      {jpg / "Panasonic_DMC-FZ30.jpg", "Panasonic", "ImageQuality"},
      {jpg / "Fujifilm_FinePix6900ZOOM.jpg", "Fujifilm", "Quality"},
      {jpg / "Fujifilm_FinePix_E500.jpg", "Fujifilm", "Quality"},
      {jpg / "Konica_Minolta_DiMAGE_Z3.jpg", "Minolta", "MakerNoteVersion"},
      {kGoexif / "2006-12-17-07-09-14-sep-2006-12-17-07-09-14a.jpg", "Pentax", "PentaxModelID"},
      {kGoexif / "2007-02-02-18-13-29-sep-2007-02-02-18-13-29a.jpg", "Pentax", "PentaxModelType"},
      {kGoexif / "2007-05-12-08-19-07-sep-2007-05-12-08-19-07a.jpg", "Casio", "Quality"},
  };
  // Counts the files actually read; it is incremented only after the existence check passes.
  int read = 0;
  for (const auto& c : cases) {
    // Adds the file path to every failure reported in this iteration.
    SCOPED_TRACE(c.file.string());
    ASSERT_TRUE(fs::exists(c.file));
    ++read;
    const auto tags = read_tags(c.file);
    const auto mn = maker_tags(tags);
    // An ASSERT here returns from the whole test, so a thin note in one case stops all later
    // cases.
    ASSERT_GE(mn.size(), 5u);
    for (const Tag* t : mn) {
      EXPECT_EQ(t->group.family1, c.vendor) << t->name;
      EXPECT_FALSE(t->name.empty());
    }
    EXPECT_NE(find(tags, "MakerNotes", c.tag), nullptr) << c.tag;
    // At most the minor warning of a value that runs past its note (a short P6000 note does).
    for (const auto& t : tags)
      if (t.name == "Warning") EXPECT_EQ(t.print_value.rfind("[minor] ", 0), 0u) << t.print_value;
  }
  // Reached only when the loop ran to the end, which any failed ASSERT inside it prevents.
  EXPECT_GE(read, 10);
}

// The first sample stores LensType as signed -1, which prints "n/a". The second stores 52, which
// maps to a lens name, and the lens model string sits under tag id 0x0095.
TEST(MakerNotesRealFiles, CanonLensTypes) {
  MW_REQUIRE_CORPUS();
  const fs::path s40 = mwtest::corpus_path("camera-samples/jpg/Canon_PowerShot_S40.jpg");
  {
    const auto tags = read_tags(s40);
    const Tag* lens = find(tags, "MakerNotes", "LensType");
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(lens->print_value, "n/a");
    // Comparing against Value::i16 checks the stored type as well as the number, so an unsigned
    // 65535 would not match.
    EXPECT_EQ(lens->raw_value, Value::i16(-1));
    EXPECT_EQ(find(tags, "MakerNotes", "CameraType")->print_value, "Compact");
    EXPECT_EQ(find(tags, "MakerNotes", "OwnerName")->print_value, "Andreas Huggel");
  }
  const fs::path t4i = kGoexif / "2012-12-21-11-15-19-sep-IMG_0001.jpg";
  const auto tags = read_tags(t4i);
  const Tag* lens = find(tags, "MakerNotes", "LensType");
  ASSERT_NE(lens, nullptr);
  EXPECT_EQ(lens->print_value, "Canon EF-S 18-55mm f/3.5-5.6 IS II");
  EXPECT_EQ(lens->raw_value, Value::i16(52));
  const Tag* model = find(tags, "MakerNotes", "LensModel");
  ASSERT_NE(model, nullptr);
  // Only a prefix is compared, so whatever the record holds after the model text does not matter.
  EXPECT_EQ(model->print_value.rfind("EF-S18-55mm f/3.5-5.6 IS II", 0), 0u);
  // as_numeric gives an optional, and it is dereferenced without a check, so the id must be
  // numeric here.
  EXPECT_EQ(*model->id.as_numeric(), 0x0095);
  EXPECT_EQ(find(tags, "MakerNotes", "MinFocalLength")->print_value, "18");
  EXPECT_EQ(find(tags, "MakerNotes", "MaxFocalLength")->print_value, "55");
}

TEST(MakerNotesRealFiles, DamagedAndTruncatedFilesNeverFail) {
  MW_REQUIRE_CORPUS();
  // Every JPEG of the corpus and the cut-off goexif headers: a read never crashes, and the
  // maker-note tags it yields always carry a vendor group.
  std::vector<fs::path> files;
  // A directory that is absent is skipped instead of failing the test.
  for (const auto& dir : {mwtest::corpus_path("camera-samples/jpg"), kGoexif}) {
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const auto ext = e.path().extension().string();
      // The extension match is case-sensitive, so only these three spellings are collected.
      if (e.is_regular_file() && (ext == ".jpg" || ext == ".JPG" || ext == ".jpeg"))
        files.push_back(e.path());
    }
  }
  for (const auto& f : files) {
    const auto bytes = read_file(f);
    metaweft::Metaweft mw;
    // With show_unknown set to 2, any extra tags that setting lets through are held to the same
    // vendor-group rule.
    mw.show_unknown = 2;
    auto r = mw.extract_info_from_bytes(bytes, f.string());
    // A read that fails is accepted; only successful reads are checked.
    if (!r.ok()) continue;
    for (const auto& t : *r)
      if (t.group.family0 == "MakerNotes") EXPECT_FALSE(t.group.family1.empty()) << f;
  }
}
