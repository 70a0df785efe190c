// Metadata transfer from a camera original into an edited copy, alone and in batches.
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/metadata_engine.hpp"
#include "command_handler.hpp"
#include "test_support.hpp"

namespace me = Snapmender_lib::engine::metadata_engine;
using Snapmender_lib::models::metadata::FieldGroup;
using Snapmender_lib::models::transfer::OutputMode;
using Snapmender_lib::models::transfer::TransferMode;
using Snapmender_lib::models::transfer::TransferOptions;
using Snapmender_lib::models::transfer::TransferResult;
using Json = Snapmender_lib::json_io::Json;
using namespace snapmender_test;
using EB = ExifBuilder;

namespace {

// Groups and fields default to unset. The aggregate order is mode, output mode, groups, fields.
TransferOptions options(TransferMode mode, OutputMode out = OutputMode::NewFile,
                        std::optional<std::vector<FieldGroup>> groups = std::nullopt,
                        std::optional<std::vector<std::string>> fields = std::nullopt) {
  return TransferOptions{mode, out, std::move(groups), std::move(fields)};
}

// A camera original with camera, exposure, date, GPS and copyright fields, and an edited copy
// without any metadata.
struct Pair {
  TempDir dir;
  // The folder member comes first so that these paths can be built from it.
  std::string source = dir / "IMG_1.jpg";
  std::string target = dir / "IMG_1_edited.jpg";
  Pair() {
    // IFD0 gets five text fields, the Exif IFD two rationals and a capture date, and the GPS IFD a
    // reference letter and three rationals, so every transfer group has something to carry.
    Bytes tiff = EB::build(
        {EB::ascii(0x010F, "Canon"), EB::ascii(0x0110, "Canon EOS 40D"), EB::ascii(0x0131, "Firmware 1.0.3"),
         EB::ascii(0x013B, "Jane Doe"), EB::ascii(0x8298, "(c) Jane Doe")},
        {EB::rationals(0x829A, {{1, 160}}), EB::rationals(0x829D, {{71, 10}}),
         EB::ascii(0x9003, "2008:05:30 15:56:01")},
        {EB::ascii(0x0001, "N"), EB::rationals(0x0002, {{52, 1}, {30, 1}, {0, 1}})});
    // The source is a 32x24 JPEG with the EXIF spliced in right after its start marker. The target
    // is a different 40x30 JPEG with no metadata.
    write_all(source, splice_segment(cjpeg(dir, 32, 24), 0xE1, exif_app1(tiff)));
    write_all(target, cjpeg(dir, 40, 30, 80));
    std::filesystem::remove(dir / "src.ppm");
    std::filesystem::remove(dir / "cjpeg-out.jpg");
  }
  // Counts the raw fields the engine reads from the source; the transfer counts are checked
  // against this total.
  std::size_t source_fields() const { return me::read_metadata(source).value().raw_fields.size(); }
};

// On failure it records the error text and returns a default result, so the test can still reach
// its later checks.
TransferResult ok(const me::Outcome<TransferResult>& r) {
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().display());
  return r.ok() ? r.value() : TransferResult{};
}

std::string failed(const me::Outcome<TransferResult>& r) {
  EXPECT_FALSE(r.ok());
  return r.ok() ? "" : r.error().display();
}

std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each seam swaps in the engine's writer or reader for one scope and resets it on destruction.
struct WriterSeam {
  explicit WriterSeam(me::EngineWriter w) { me::set_engine_writer_for_testing(std::move(w)); }
  ~WriterSeam() { me::set_engine_writer_for_testing(nullptr); }
};
struct ReaderSeam {
  explicit ReaderSeam(me::EngineReader r) { me::set_engine_reader_for_testing(std::move(r)); }
  ~ReaderSeam() { me::set_engine_reader_for_testing(nullptr); }
};

// The printed and raw values are the same string, so the engine sees exactly the text the test
// passes.
metaweft::Tag tag(const std::string& name, const std::string& print) {
  metaweft::Tag t;
  t.name = name;
  t.description = name;
  t.print_value = print;
  t.raw_value = metaweft::Value::string(print);
  return t;
}

}  // namespace

TEST(TransferRules, KeywordClassification) {
  struct Case {
    const char* name;
    FieldGroup group;
  } cases[] = {
      {"ColorModel", FieldGroup::Camera},       {"ProfileDescription", FieldGroup::ColorProfile},
      {"GPSTimeStamp", FieldGroup::Gps},        {"LensMake", FieldGroup::Camera},
      {"LensModel", FieldGroup::Camera},        {"LensID", FieldGroup::Lens},
      {"FocalLength", FieldGroup::Lens},        {"ExposureTime", FieldGroup::Exposure},
      {"FNumber", FieldGroup::Exposure},        {"ISO", FieldGroup::Exposure},
      {"DateTimeOriginal", FieldGroup::DateTime}, {"SubSecTime", FieldGroup::DateTime},
      {"Copyright", FieldGroup::Copyright},     {"Artist", FieldGroup::Copyright},
      {"ColorSpace", FieldGroup::ColorProfile}, {"ICC_Profile", FieldGroup::ColorProfile},
      {"Software", FieldGroup::Other},          {"ImageWidth", FieldGroup::Other},
      {"Orientation", FieldGroup::Other},       {"GPSALTITUDE", FieldGroup::Gps},
      {"\xE2\x84\xAA" "ameraMa\xE2\x84\xAA" "e", FieldGroup::Camera},  // KELVIN SIGN lower-cases to k
  };
  // classify_field must map each name to the group listed beside it.
  for (const auto& c : cases) EXPECT_EQ(me::classify_field(c.name), c.group) << c.name;

  // Full mode covers seven groups, and none of them is ColorProfile.
  EXPECT_EQ(me::groups_for(options(TransferMode::Full)).size(), 7u);
  auto full = me::groups_for(options(TransferMode::Full));
  EXPECT_EQ(std::count(full.begin(), full.end(), FieldGroup::ColorProfile), 0);
  // CameraOnly yields exactly these five groups, in this order.
  EXPECT_EQ(me::groups_for(options(TransferMode::CameraOnly)),
            (std::vector{FieldGroup::Camera, FieldGroup::Lens, FieldGroup::Exposure, FieldGroup::Gps,
                         FieldGroup::DateTime}));
  // Custom mode with no groups selected yields an empty list.
  EXPECT_TRUE(me::groups_for(options(TransferMode::Custom)).empty());
}

TEST(TransferRules, NewFileNames) {
  struct Case {
    const char* target;
    const char* expect;
  } cases[] = {
      {"/photos/IMG_1.edit.jpg", "/photos/IMG_1.edit_restored.jpg"},
      {"/photos/scan", "/photos/scan_restored."},
      {"IMG_1.png", "IMG_1_restored.png"},
      {"/photos/.hidden", "/photos/.hidden_restored."},
      {"/photos/x.", "/photos/x_restored."},
      {"/photo.JPG", "/photo_restored.JPG"},
      {"/", "./_restored."},
  };
  // _restored goes before the last extension. A name without an extension still ends in a dot, a
  // leading dot counts as part of the name, and a bare root becomes ./_restored.
  for (const auto& c : cases) EXPECT_EQ(me::new_file_path(c.target), c.expect) << c.target;
}

TEST(Transfer, CustomWithoutGroupsCopiesTheTargetByteForByte) {
  Pair p;
  std::string out = p.dir / "IMG_1_edited_restored.jpg";
  // A stale file with the result's name must be replaced, not kept.
  write_all(out, {'o', 'l', 'd'});  // an earlier result is replaced by the fresh copy
  auto r = ok(me::transfer(p.source, p.target, options(TransferMode::Custom)));
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.output_path, out);
  EXPECT_EQ(r.fields_transferred, 0u);
  // Nothing was selected, so every source field counts as skipped.
  EXPECT_EQ(r.fields_skipped, p.source_fields());
  // With no groups, the result is the target's bytes unchanged.
  EXPECT_EQ(read_all(out), read_all(p.target));
  EXPECT_EQ(listing(p.dir.path), (std::vector<std::string>{"IMG_1.jpg", "IMG_1_edited.jpg", "IMG_1_edited_restored.jpg"}));
}

TEST(Transfer, ModesChooseTheGroupsWritten) {
  Pair p;
  auto camera_only = ok(me::transfer(p.source, p.target, options(TransferMode::CameraOnly)));
  auto m = me::read_metadata(camera_only.output_path).value();
  ASSERT_TRUE(m.camera);
  EXPECT_EQ(m.camera->make, "Canon");
  EXPECT_EQ(m.camera->model, "Canon EOS 40D");
  ASSERT_TRUE(m.datetime);
  EXPECT_EQ(m.datetime->original, "2008:05:30 15:56:01");
  EXPECT_FALSE(m.copyright);
  EXPECT_FALSE(m.raw_fields.find("Software"));
  // Every source field is counted exactly once, either as transferred or as skipped.
  EXPECT_EQ(camera_only.fields_transferred + camera_only.fields_skipped, p.source_fields());

  // Overwrite writes into the target itself. The listing below therefore still holds only the one
  // restored copy made by the CameraOnly call.
  auto full = ok(me::transfer(p.source, p.target, options(TransferMode::Full, OutputMode::Overwrite)));
  EXPECT_EQ(full.output_path, p.target);
  EXPECT_GT(full.fields_transferred, camera_only.fields_transferred);
  m = me::read_metadata(p.target).value();
  ASSERT_TRUE(m.copyright);
  EXPECT_EQ(m.copyright->artist, "Jane Doe");
  EXPECT_EQ(m.copyright->copyright, "(c) Jane Doe");
  ASSERT_TRUE(m.raw_fields.find("Software"));
  EXPECT_EQ(*m.raw_fields.find("Software"), "Firmware 1.0.3");
  EXPECT_EQ(listing(p.dir.path), (std::vector<std::string>{"IMG_1.jpg", "IMG_1_edited.jpg", "IMG_1_edited_restored.jpg"}));
}

TEST(Transfer, SelectedFieldsMatchNamesExactly) {
  Pair p;
  // A field list limits the transfer to exactly those names, here just one.
  auto make = ok(me::transfer(p.source, p.target, options(TransferMode::Full, OutputMode::NewFile, std::nullopt,
                                                          std::vector<std::string>{"Make"})));
  EXPECT_EQ(make.fields_transferred, 1u);
  EXPECT_EQ(make.fields_skipped, p.source_fields() - 1);
  auto m = me::read_metadata(make.output_path).value();
  ASSERT_TRUE(m.camera);
  EXPECT_EQ(m.camera->make, "Canon");
  EXPECT_FALSE(m.camera->model);

  // A lowercase "make" matches nothing, and an empty list selects nothing. Either way the result
  // is a plain copy of the target.
  for (auto fields : {std::vector<std::string>{"make"}, std::vector<std::string>{}}) {
    auto none = ok(me::transfer(p.source, p.target, options(TransferMode::Full, OutputMode::NewFile, std::nullopt, fields)));
    EXPECT_EQ(none.fields_transferred, 0u);
    EXPECT_EQ(read_all(none.output_path), read_all(p.target));
  }
}

TEST(Transfer, MissingFilesAreReportedSourceFirstAndNothingIsCreated) {
  Pair p;
  std::string gone = p.dir / "gone.jpg", gone2 = p.dir / "gone2.jpg";
  // When both paths are missing the source is named, so the source is checked first.
  EXPECT_EQ(failed(me::transfer(gone, p.target, options(TransferMode::Full))), "File not found: " + gone);
  EXPECT_EQ(failed(me::transfer(p.source, gone, options(TransferMode::Full))), "File not found: " + gone);
  EXPECT_EQ(failed(me::transfer(gone, gone2, options(TransferMode::Full))), "File not found: " + gone);
  EXPECT_EQ(listing(p.dir.path), (std::vector<std::string>{"IMG_1.jpg", "IMG_1_edited.jpg"}));

  // A target that cannot be copied fails with the system error, leaving nothing behind.
  fs::create_directory(p.dir / "album.jpg");
  EXPECT_EQ(failed(me::transfer(p.source, p.dir / "album.jpg", options(TransferMode::Full))),
            "IO error: not a regular file: " + p.dir / "album.jpg");
  EXPECT_EQ(listing(p.dir.path), (std::vector<std::string>{"IMG_1.jpg", "IMG_1_edited.jpg", "album.jpg"}));
}

TEST(Transfer, ReadOnlyPhotosAreNeverReplaced) {
  Pair p;
  const std::string restored = p.dir / "IMG_1_edited_restored.jpg";
  write_all(restored, {9, 9});
  // In overwrite mode the locked file is the target. In new-file mode it is an earlier result
  // under the restored name, which the transfer would otherwise replace.
  struct Case {
    std::string locked;
    OutputMode mode;
  } cases[] = {{p.target, OutputMode::Overwrite}, {restored, OutputMode::NewFile}};
  for (const auto& c : cases) {
    ::chmod(c.locked.c_str(), 0444);
    const Bytes before = read_all(c.locked);
    const auto names = listing(p.dir.path);
    EXPECT_EQ(failed(me::transfer(p.source, p.target, options(TransferMode::Full, c.mode))),
              "IO error: the file is read-only: " + c.locked);
    EXPECT_EQ(read_all(c.locked), before);
    struct stat st {};
    ::stat(c.locked.c_str(), &st);
    // The read-only mode survives the refused call.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(listing(p.dir.path), names);
    ::chmod(c.locked.c_str(), 0644);
  }
}

// Changed: a failed new-file transfer leaves no copy named like a result.
TEST(Transfer, UnwritableKindGivesTheEngineErrorAndLeavesNoCopy) {
  Pair p;
  std::string bmp = p.dir / "scan.bmp";
  ASSERT_EQ(sh("convert '" + p.target + "' '" + bmp + "'"), 0);
  Bytes before = read_all(bmp);
  // In the default new-file mode, the transfer fails with the engine's error for a file kind it
  // cannot write, and no restored BMP is left behind.
  std::string text = failed(me::transfer(p.source, bmp, options(TransferMode::Full)));
  EXPECT_EQ(text.rfind("Write error: UnsupportedFileType(\"", 0), 0u) << text;
  EXPECT_FALSE(fs::exists(p.dir / "scan_restored.bmp"));

  // Overwrite mode fails the same way and leaves the BMP's bytes as they were.
  text = failed(me::transfer(p.source, bmp, options(TransferMode::Full, OutputMode::Overwrite)));
  EXPECT_EQ(text.rfind("Write error: UnsupportedFileType(\"", 0), 0u) << text;
  EXPECT_EQ(read_all(bmp), before);
}

TEST(Transfer, NewFileNeverReplacesTheSourcePhoto) {
  // The source under the new file's name, through a symlink, and as a hard link.
  for (const char* how : {"same name", "symlink", "hard link"}) {
    // Each case gets a fresh folder in which the restored name for x.jpg leads to the source
    // photo.
    TempDir dir;
    // In the same-name case, the source itself sits at the path the new file would take.
    std::string target = dir / "x.jpg", restored = dir / "x_restored.jpg", source = restored;
    // The Pair only supplies its two photos; its own folder is not used.
    Pair p;
    write_all(target, read_all(p.target));
    if (std::string(how) != "same name") {
      source = dir / "camera.jpg";
      write_all(source, read_all(p.source));
      if (std::string(how) == "symlink") fs::create_symlink(source, restored);
      else fs::create_hard_link(source, restored);
    } else {
      write_all(source, read_all(p.source));
    }
    auto names = listing(dir.path);
    Bytes original = read_all(source);
    EXPECT_EQ(failed(me::transfer(source, target, options(TransferMode::Full))),
              "IO error: the new file " + restored + " would replace the source photo")
        << how;
    EXPECT_EQ(read_all(source), original) << how;
    // Nothing was added to or removed from the folder.
    EXPECT_EQ(listing(dir.path), names) << how;
  }
}

TEST(Transfer, NewFileReplacesALinkInsteadOfWritingThroughIt) {
  Pair p;
  std::string other = p.dir / "unrelated.jpg";
  write_all(other, {1, 2, 3});
  // A symlink already sits at the path where the result will go.
  fs::create_symlink(other, p.dir / "IMG_1_edited_restored.jpg");
  auto r = ok(me::transfer(p.source, p.target, options(TransferMode::Custom)));
  // The link is replaced by a regular file, and the file it pointed to keeps its three bytes.
  EXPECT_FALSE(fs::is_symlink(r.output_path));
  EXPECT_EQ(read_all(other), (Bytes{1, 2, 3}));
  EXPECT_EQ(read_all(r.output_path), read_all(p.target));
}

TEST(Transfer, PlaceholdersAndFileFactsAreNeverHandedToTheEngine) {
  TempDir dir;
  std::string source = dir / "s.jpg", target = dir / "t.jpg";
  // Bare start and end markers are enough, because the reader seam supplies all the tags.
  write_all(source, {0xFF, 0xD8, 0xFF, 0xD9});
  write_all(target, {0xFF, 0xD8, 0xFF, 0xD9});
  // Placeholder print values for binary and undefined data must not be written.
  std::vector<metaweft::Tag> tags = {tag("Make", "Canon"), tag("ThumbnailImage", "(Binary data 5120 bytes, use -b option to extract)"),
                                     tag("ComponentsConfiguration", "(Undefined 4 bytes)"), tag("Software", "GIMP")};
  // File-system facts and reader notes like these are never handed to the writer.
  for (const char* name : {"FileType", "MIMEType", "FileSize", "FileName", "Directory", "FileTypeExtension",
                           "FilePermissions", "FileModifyDate", "FileAccessDate", "FileInodeChangeDate",
                           "ExifByteOrder", "MetaweftVersion", "Warning", "CurrentIPTCDigest"})
    tags.push_back(tag(name, "value"));
  ReaderSeam reader([&](auto, auto) { return metaweft::Result<std::vector<metaweft::Tag>>(tags); });
  std::vector<std::string> handed;
  WriterSeam writer([&](const metaweft::Metaweft& h, const std::string&) {
    metaweft::Metaweft::WriteReport report;
    // A value with no content stands for a deletion and is shown as <delete>.
    for (const auto& nv : h.new_values) handed.push_back(nv.tag + "=" + nv.value.value_or("<delete>"));
    report.count = static_cast<std::uint32_t>(h.new_values.size());
    // Every value is reported as placed, so the counts depend only on what was handed over.
    report.placed.assign(h.new_values.size(), true);
    return metaweft::Result<metaweft::Metaweft::WriteReport>(report);
  });
  auto r = ok(me::transfer(source, target, options(TransferMode::Full)));
  EXPECT_EQ(handed, (std::vector<std::string>{"Make=Canon", "Software=GIMP"}));
  EXPECT_EQ(r.fields_transferred, 2u);
  // Eighteen tags in all: two handed over and sixteen skipped.
  EXPECT_EQ(r.fields_skipped, tags.size() - 2);
}

TEST(Transfer, OnlyPlacedValuesCountAsTransferred) {
  TempDir dir;
  std::string source = dir / "s.jpg", target = dir / "t.jpg";
  write_all(source, {0xFF, 0xD8, 0xFF, 0xD9});
  write_all(target, {0xFF, 0xD8, 0xFF, 0xD9});
  // Make appears twice, so only three distinct names reach the writer.
  std::vector<metaweft::Tag> tags = {tag("Make", "Canon"), tag("Model", "X"), tag("Orientation", "1"),
                                     tag("Make", "Nikon")};
  ReaderSeam reader([&](auto, auto) { return metaweft::Result<std::vector<metaweft::Tag>>(tags); });
  std::vector<std::string> handed;
  WriterSeam writer([&](const metaweft::Metaweft& h, const std::string&) {
    for (const auto& nv : h.new_values) handed.push_back(nv.tag + "=" + *nv.value);
    // The writer reports Model as not placed.
    metaweft::Metaweft::WriteReport report{3, {true, false, true}};
    return metaweft::Result<metaweft::Metaweft::WriteReport>(report);
  });
  auto r = ok(me::transfer(source, target, options(TransferMode::Full)));
  // A later value of a name replaces the earlier one in its first place: the engine's order.
  EXPECT_EQ(handed, (std::vector<std::string>{"Make=Nikon", "Model=X", "Orientation=1"}));
  EXPECT_EQ(r.fields_transferred, 2u);
  // Make and Orientation count as transferred and Model as skipped. The earlier Make, folded into
  // the later one, counts as neither, so the total is 3, not 4.
  EXPECT_EQ(r.fields_skipped, 1u);
}

TEST(Transfer, SamePairTwiceGivesTheSameBytes) {
  MW_REQUIRE_CORPUS();
  TempDir dir;
  std::string source = dir / "orig.jpg", target = dir / "edit.jpg";
  write_all(source, read_all(mwtest::corpus_path("camera-samples/jpg/Canon_40D.jpg").string()));
  // The stripped copy is made once, so both transfers start from the same target.
  ASSERT_EQ(sh("convert '" + source + "' -strip '" + target + "'"), 0);
  auto first = ok(me::transfer(source, target, options(TransferMode::Full)));
  Bytes once = read_all(first.output_path);
  auto second = ok(me::transfer(source, target, options(TransferMode::Full)));
  // Two new-file transfers of the same pair must produce identical bytes.
  EXPECT_EQ(read_all(second.output_path), once);
  EXPECT_EQ(first.fields_transferred, second.fields_transferred);
  EXPECT_GT(first.fields_transferred, 0u);
}

TEST(Transfer, CameraOnlyFromRealCameraJpegsIntoStrippedCopies) {
  MW_REQUIRE_CORPUS();
  for (const char* name : {"camera-samples/jpg/Canon_40D.jpg", "camera-samples/jpg/hdr/iphone_hdr_NO.jpg",
                           "camera-samples/jpg/gps/DSCN0010.jpg"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    std::string source = mwtest::corpus_path(name).string(), target = dir / "edited.jpg";
    // What an AI editor hands back: new pixels, no metadata at all.
    ASSERT_EQ(sh("convert '" + source + "' -strip -resize '320x320>' '" + target + "'"), 0);
    auto original = me::read_metadata(source).value();
    // The stripped copy must start with no camera group.
    ASSERT_TRUE(me::read_metadata(target).value().camera == std::nullopt);

    auto r = ok(me::transfer(source, target, options(TransferMode::CameraOnly)));
    auto m = me::read_metadata(r.output_path).value();
    ASSERT_TRUE(m.camera);
    // Some samples may have no Make, and then the result must have none either.
    EXPECT_EQ(m.camera->make, original.raw_fields.find("Make") ? std::optional(*original.raw_fields.find("Make")) : std::nullopt);
    EXPECT_EQ(m.camera->model, *original.raw_fields.find("Model"));
    ASSERT_TRUE(m.datetime);
    EXPECT_EQ(m.datetime->original, *original.raw_fields.find("DateTimeOriginal"));
    // The lens model is checked only for samples that have one.
    if (const auto* lens = original.raw_fields.find("LensModel")) {
      ASSERT_TRUE(m.raw_fields.find("LensModel"));
      EXPECT_EQ(*m.raw_fields.find("LensModel"), *lens);
    }
    // Exposure values are expected not to arrive in the copy, even in CameraOnly mode.
    EXPECT_FALSE(m.exposure);
    EXPECT_EQ(m.raw_fields.find("ExposureTime"), nullptr);

    std::size_t kept = 0, exposure = 0;
    // Counts the fields that CameraOnly could carry, skipping those the engine never transfers,
    // and how many of them are exposure fields.
    for (const auto& [field, value] : original.raw_fields.entries()) {
      if (me::never_transferred(field, value)) continue;
      auto g = me::classify_field(field);
      if (g == FieldGroup::Camera || g == FieldGroup::Lens || g == FieldGroup::Exposure || g == FieldGroup::Gps ||
          g == FieldGroup::DateTime)
        ++kept;
      if (g == FieldGroup::Exposure) ++exposure;
    }
    // A sample with no exposure fields would make the bound below meaningless.
    ASSERT_GT(exposure, 0u);
    // Example: 40 eligible fields, 6 of them exposure fields, allow at most 34 to be transferred.
    EXPECT_LE(r.fields_transferred, kept - exposure);
    EXPECT_EQ(r.fields_transferred + r.fields_skipped, original.raw_fields.size());
  }
}

TEST(BatchTransfer, ResultsKeepTheirOrderAndFailuresStayInPlace) {
  Pair a, c;
  TempDir other;
  std::string missing = other / "missing.jpg";
  std::string refused_target = other / "x.jpg", refused_source = other / "x_restored.jpg";
  write_all(refused_target, read_all(a.target));
  write_all(refused_source, read_all(a.source));
  // The pairs mix an object, a positional [source, target] array and an object with its keys
  // reversed. The second pair's source is missing, and the third pair's new file would land on its
  // own source.
  Json pairs = Json::array({Json{{"sourcePath", a.source}, {"targetPath", a.target}},
                            Json::array({missing, c.target}),
                            Json{{"sourcePath", refused_source}, {"targetPath", refused_target}},
                            Json{{"targetPath", c.target}, {"sourcePath", c.source}}});
  auto reply = Snapmender_lib::run_command("batch_transfer",
                                           Json{{"pairs", pairs}, {"options", {{"mode", "cameraOnly"}, {"outputMode", "newFile"}}}});
  ASSERT_TRUE(reply && reply->ok) << (reply ? reply->body : "unhandled");
  Json list = Json::parse(reply->body);
  // There is one result per pair, in input order, including the failures.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]["success"], true);
  EXPECT_EQ(list[0]["outputPath"], a.dir / "IMG_1_edited_restored.jpg");
  // A failed pair still gets a complete record, with an empty path and zero counts.
  EXPECT_EQ(list[1].dump(), Json({{"success", false}, {"outputPath", ""}, {"fieldsTransferred", 0}, {"fieldsSkipped", 0},
                                  {"error", "File not found: " + missing}}).dump());
  EXPECT_EQ(list[2]["error"], "IO error: the new file " + refused_source + " would replace the source photo");
  // The refused pair's source is left untouched.
  EXPECT_EQ(read_all(refused_source), read_all(a.source));
  EXPECT_EQ(list[3]["success"], true);
  EXPECT_EQ(list[3]["outputPath"], c.dir / "IMG_1_edited_restored.jpg");
  EXPECT_GT(list[3]["fieldsTransferred"].get<int>(), 0);
}

TEST(TransferCommand, ResolvesWithTheResultOrRejectsWithTheErrorText) {
  Pair p;
  // Options may also come as a positional array of mode, output mode, groups and fields: here
  // custom mode with only the camera group and no field list.
  auto reply = Snapmender_lib::run_command(
      "transfer_metadata", Json{{"sourcePath", p.source}, {"targetPath", p.target},
                                {"options", Json::array({"custom", "newFile", Json::array({"camera"}), nullptr})}});
  ASSERT_TRUE(reply && reply->ok);
  Json r = Json::parse(reply->body);
  EXPECT_EQ(r["outputPath"], p.dir / "IMG_1_edited_restored.jpg");
  // The count equals the number of camera-group fields the Pair's source yields, which is two.
  EXPECT_EQ(r["fieldsTransferred"], 2);
  // A successful reply carries a null error.
  EXPECT_TRUE(r["error"].is_null());

  reply = Snapmender_lib::run_command(
      "transfer_metadata", Json{{"sourcePath", "/nonexistent/a.jpg"}, {"targetPath", p.target},
                                {"options", {{"mode", "full"}, {"outputMode", "overwrite"}}}});
  ASSERT_TRUE(reply && !reply->ok);
  // A failure rejects with the bare error text, not with a JSON result.
  EXPECT_EQ(reply->body, "File not found: /nonexistent/a.jpg");
}
