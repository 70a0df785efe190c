/*
 * Exercises the read path from format choice to printed output: dispatch picks a reader from a
 * detected kind, from leading content bytes, or from an extension's table row, and the Metaweft
 * entry points combine detection with that extension fallback and its masked or unmasked errors.
 * The finish step's filters are checked on hand-built tags. Then come the dump line format and the
 * metaweft-dump binary, which runs as a child process whose exit status, stdout and stderr are
 * compared. Per-thread option globals set by a read are checked straight after it, so those reads
 * must stay in order.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/misc.hpp"
#include "engine/dispatch.hpp"
#include "engine/dump_line.hpp"
#include "engine/finish.hpp"
#include "formats/pdf.hpp"
#include "metadata/exif.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"
#include "tiff_builder.hpp"

namespace mw = metaweft;
namespace dp = metaweft::dispatch;
using FT = metaweft::FileType;
using R = dp::Reader;
using O = dp::Outcome;
using A = dp::ExtAction;

namespace {

// Copies the view's characters byte for byte into the vector the readers take.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Reduces a read result to "ok" or the error's debug text, so a table row can hold either outcome
// as one string.
std::string outcome_text(const mw::Result<std::vector<mw::Tag>>& r) {
  return r.ok() ? "ok" : r.error().debug_string();
}

// The name also serves as the description and the value is the given string; family1 keeps what
// mktag set unless a non-empty one is passed, and priority defaults to 0, so the priority filter
// sees equal tags unless a case says otherwise.
mw::Tag tag(std::string family0, std::string name, std::string print = "", std::int32_t prio = 0,
            std::string family1 = "") {
  mw::Tag t = mw::formats::misc::mktag(family0, name, name, mw::Value::string(print));
  if (!family1.empty()) t.group.family1 = family1;
  t.priority = prio;
  return t;
}

// Flattens tags to "family0:name" in their current order, so the expected lists also check that
// filters keep the survivors' order.
std::vector<std::string> names(const std::vector<mw::Tag>& tags) {
  std::vector<std::string> out;
  for (const auto& t : tags) out.push_back(t.group.family0 + ":" + t.name);
  return out;
}

}  // namespace

// Each listed kind must map to both the reader and the outcome; several kinds pair with Quiet, so
// a wrong outcome fails even when the reader is right.
TEST(ReaderDispatch, ByKind) {
  const std::vector<std::pair<FT, dp::ReaderChoice>> cases = {
      {FT::Jpeg, {R::Jpeg, O::Normal}},        {FT::Jps, {R::Jpeg, O::Normal}},
      {FT::ThreeFR, {R::Tiff, O::Normal}},     {FT::Btf, {R::Tiff, O::Normal}},
      {FT::Mng, {R::Png, O::Normal}},          {FT::WebP, {R::Riff, O::Normal}},
      {FT::M4a, {R::QuickTime, O::Normal}},    {FT::Crm, {R::QuickTime, O::Normal}},
      {FT::Exr, {R::OpenExr, O::Normal}},      {FT::PhotoCd, {R::PhotoCd, O::Quiet}},
      {FT::Mxf, {R::Mxf, O::Quiet}},           {FT::Czi, {R::Czi, O::Quiet}},
      {FT::RealMedia, {R::RealMedia, O::Quiet}}, {FT::RealAudio, {R::RealAudio, O::Quiet}},
      {FT::Vrd, {R::Vrd, O::Quiet}},           {FT::Dr4, {R::Dr4, O::Quiet}},
      {FT::WavPack, {R::Mp3, O::Normal}},      {FT::Dsf, {R::Mp3, O::Normal}},
      {FT::Opus, {R::Ogg, O::Normal}},         {FT::Wma, {R::Asf, O::Normal}},
      {FT::Doc, {R::FlashPix, O::Normal}},     {FT::Xls, {R::FlashPix, O::Normal}},
      {FT::Ppt, {R::FlashPix, O::Normal}},     {FT::Docx, {R::Zip, O::Normal}},
      {FT::Odc, {R::Zip, O::Normal}},          {FT::Eip, {R::Eip, O::Normal}},
      {FT::Mobi, {R::Palm, O::Normal}},        {FT::PortableFloatMap, {R::Pfm, O::Normal}},
      {FT::Xmp, {R::Xmp, O::Normal}},          {FT::Svg, {R::Svg, O::Normal}},
      {FT::WebM, {R::Matroska, O::Normal}},    {FT::M2ts, {R::M2ts, O::Normal}},
  };
  for (const auto& [kind, want] : cases)
    EXPECT_EQ(dp::choose_reader(kind, {}), want) << mw::file_type::name(kind);

  // Exactly nine kinds have no reader.
  std::vector<std::string_view> without;
  // Walks every index from 0 to kFileTypeCount - 1 as a FileType, so the kinds must be numbered
  // contiguously from zero; the readerless kinds are collected in enum order, and any other kind
  // whose reader is None fails.
  for (std::size_t i = 0; i < mw::file_type::kFileTypeCount; ++i) {
    auto k = static_cast<FT>(i);
    auto c = dp::choose_reader(k, {});
    if (c.outcome == O::NoReader) {
      without.push_back(mw::file_type::name(k));
      EXPECT_EQ(c.reader, R::None);
    } else {
      EXPECT_NE(c.reader, R::None) << mw::file_type::name(k);
    }
  }
  EXPECT_EQ(without, (std::vector<std::string_view>{"X3f", "R3d", "Dvb", "DvrMs", "Ofr", "Numbers",
                                                     "Pages", "Key", "Exv"}));
}

TEST(ReaderDispatch, ContentProbes) {
  // Fills total bytes with spaces and copies s to offset off, keeping only what fits before the
  // end; off must not exceed total, or total - off wraps around.
  auto at = [](std::size_t off, std::string_view s, std::size_t total) {
    std::vector<std::uint8_t> d(total, ' ');
    std::memcpy(d.data() + off, s.data(), std::min(s.size(), total - off));  // may cut s off
    return d;
  };
  struct Case {
    FT kind;
    std::vector<std::uint8_t> data;
    dp::ReaderChoice want;
  };
  // The HTML rows show that "<svg" is found when it starts at offset 511 but not at 512, that it
  // must fit whole in the data (at 510 of 512 only "<s" fits), and that the match is
  // case-sensitive. The font rows need the full "StartFontMetrics" prefix and treat 0x80 followed
  // by 0x01 or 0x02 as PFB, while 0x80 followed by 0x03, or a lone 0x80, falls back to Font; a
  // plist needs all eight bytes of "bplist00".
  const std::vector<Case> cases = {
      {FT::Html, at(511, "<svg", 600), {R::Svg, O::Normal}},
      {FT::Html, at(512, "<svg", 600), {R::Html, O::Normal}},
      {FT::Html, at(0, "<svg", 4), {R::Svg, O::Normal}},
      {FT::Html, at(0, "<SVG", 10), {R::Html, O::Normal}},
      {FT::Html, at(510, "<svg", 512), {R::Html, O::Normal}},  // the tag is cut off
      {FT::Font, bytes("StartFontMetrics 4.1"), {R::Afm, O::Normal}},
      {FT::Font, bytes("StartFontMetric"), {R::Font, O::Normal}},
      {FT::Font, bytes("%!PS-AdobeFont-1.0"), {R::Pfa, O::Quiet}},
      {FT::Font, bytes("%!FontType1"), {R::Pfa, O::Quiet}},
      {FT::Font, bytes("\x80\x01"), {R::Pfb, O::Quiet}},
      {FT::Font, bytes("\x80\x02xx"), {R::Pfb, O::Quiet}},
      {FT::Font, bytes("\x80\x03xx"), {R::Font, O::Normal}},
      {FT::Font, bytes("\x80"), {R::Font, O::Normal}},
      {FT::PostScript, bytes("%!FontType1-1.0"), {R::PfaThenPostScript, O::Normal}},
      {FT::PostScript, bytes("%!PS-AdobeFont-1.0"), {R::PfaThenPostScript, O::Normal}},
      {FT::PostScript, bytes("%!PS-Adobe-3.0"), {R::PostScript, O::Normal}},
      {FT::Plist, bytes("bplist00"), {R::BinaryPlist, O::Normal}},
      {FT::Plist, bytes("bplis"), {R::XmlPlist, O::Normal}},
      {FT::Aae, bytes("bplist00"), {R::BinaryPlist, O::Normal}},
      {FT::Aae, bytes("<?xml"), {R::AaePlist, O::Normal}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(dp::choose_reader(cases[i].kind, cases[i].data), cases[i].want) << i;
}

// A row may still pick its reader or action from the data: "pfm" reads only data beginning "Pf\n",
// and "aae" chooses between two plist readers; extensions without a row, "TXT" in upper case and
// the empty extension all give nullopt.
TEST(ReaderDispatch, ByExtension) {
  struct Case {
    std::string ext;
    std::string data;
    std::optional<dp::ExtChoice> want;
  };
  const std::vector<Case> cases = {
      {"dv", "", dp::ExtChoice{R::Dv, A::ReadMasked}},
      {"pgm", "", dp::ExtChoice{R::Ppm, A::ReadUnmasked}},
      {"pfm", "Pf\n", dp::ExtChoice{R::Ppm, A::ReadUnmasked}},
      {"pfm", "PF", dp::ExtChoice{R::None, A::Empty}},
      {"pfm", "P6\n", dp::ExtChoice{R::None, A::Empty}},
      {"svg", "", dp::ExtChoice{R::Svg, A::ReadUnmasked}},
      {"txt", "", dp::ExtChoice{R::None, A::Text}},
      {"igc", "", dp::ExtChoice{R::None, A::Text}},
      {"csv", "", dp::ExtChoice{R::None, A::Csv}},
      {"inx", "", dp::ExtChoice{R::Xmp, A::ReadUnmasked}},
      {"aae", "bplist00", dp::ExtChoice{R::BinaryPlist, A::ReadMasked}},
      {"aae", "<?xml", dp::ExtChoice{R::AaePlist, A::ReadMasked}},
      {"plist", "<?xml", dp::ExtChoice{R::XmlPlist, A::ReadMasked}},
      {"vcard", "", dp::ExtChoice{R::Vcard, A::ReadMasked}},
      {"ppt", "", dp::ExtChoice{R::FlashPix, A::ReadMasked}},
      {"mpeg", "", dp::ExtChoice{R::Mpeg, A::ReadMasked}},
      {"mpg", "", dp::ExtChoice{R::Mpeg, A::ReadMasked}},
      {"json", "", dp::ExtChoice{R::Json, A::ReadUnmasked}},
      {"torrent", "d8:announce", dp::ExtChoice{R::None, A::Empty}},
      {"mxf", "", dp::ExtChoice{R::None, A::Empty}},
      {"x3f", "", dp::ExtChoice{R::X3f, A::ReadMasked}},
      {"dcm", "II*\0", dp::ExtChoice{R::Dicom, A::ReadMasked}},
      {"jpg", "", std::nullopt},
      {"doc", "", std::nullopt},
      {"TXT", "", std::nullopt},  // the caller lower-cases
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(dp::choose_by_extension(c.ext, bytes(c.data)), c.want) << c.ext;
}

// A file only the extension table read reports the kind of the row that read it.
TEST(ReaderDispatch, ExtensionKinds) {
  // Every extension with a row has a kind.
  for (std::string_view e : {"dv", "ppm", "pgm", "pbm", "pfm", "svg", "ram", "txt", "log", "igc", "csv", "url", "lnk",
                             "gpx", "kml", "xml", "inx", "aae", "vcf", "ics", "vcard", "xcf", "mie", "exr", "vrd", "dr4",
                             "x3f", "wpg", "moi", "dpx", "r3d", "ppt", "fpx", "fpf", "itc", "mpg", "m1v", "m2v", "mpv",
                             "mpeg", "czi", "dcm", "lfp", "mrc", "dss", "psp", "pgf", "raw", "pmp", "mxf", "iso", "afm",
                             "pfa", "pfb", "json", "indd", "indt", "tnef", "miff", "mobi", "xisf", "plist", "macos",
                             "dfont", "torrent"}) {
    // Each extension must have both a table row and a kind whose name, description, MIME type and
    // main extension are all non-empty.
    ASSERT_TRUE(dp::choose_by_extension(e, {})) << e;
    const auto kind = dp::extension_kind(e);
    ASSERT_TRUE(kind) << e;
    EXPECT_FALSE(kind->name.empty() || kind->description.empty() || kind->mime.empty() || kind->extension.empty()) << e;
  }
  struct Case { std::string ext, name, mime, main; };
  // Alias extensions report their main extension, so "vcard" gives "vcf", "log" gives "txt" and
  // "m1v" gives "mpg".
  const Case cases[] = {
      {"vcf", "VCard", "text/vcard", "vcf"},    {"vcard", "VCard", "text/vcard", "vcf"},
      {"ics", "ICalendar", "text/calendar", "ics"},
      {"ppm", "Ppm", "image/x-portable-pixmap", "ppm"},
      {"log", "Text", "text/plain", "txt"},     {"csv", "Csv", "text/csv", "csv"},
      {"czi", "Czi", "image/czi", "czi"},       {"m1v", "Mpeg", "video/mpeg", "mpg"},
  };
  for (const Case& c : cases) {
    const auto kind = dp::extension_kind(c.ext);
    ASSERT_TRUE(kind) << c.ext;
    EXPECT_EQ((std::vector<std::string_view>{kind->name, kind->mime, kind->extension}),
              (std::vector<std::string_view>{c.name, c.mime, c.main})) << c.ext;
  }
  EXPECT_FALSE(dp::extension_kind("jpg"));
  EXPECT_FALSE(dp::extension_kind(""));
}

TEST(ProcessByExtension, ErrorsAndMasking) {
  struct Case {
    std::string path;
    std::string data;
    std::string want;
  };
  // The extension is what follows the last dot of the final path part, so "noext", a trailing dot
  // and a leading-dot name like ".hidden" all give "". Only A-Z are lowered, so "ÉTé" appears as
  // "Été" in the message, and a lone 0xFF byte reports an empty extension. Rows read masked turn a
  // reader failure into "ok", as for the lnk, torrent and mxf lines.
  const std::vector<Case> cases = {
      {"noext", "x", R"(UnsupportedFileType(""))"},
      {"photo.", "x", R"(UnsupportedFileType(""))"},
      {"dir.v2/.hidden", "x", R"(UnsupportedFileType(""))"},
      {"photo.Jpg", "x", R"(UnsupportedFileType("jpg"))"},
      {"photo.\xC3\x89T\xC3\xA9", "x", "UnsupportedFileType(\"\xC3\x89t\xC3\xA9\")"},  // A-Z only
      {"photo.\xFF", "x", R"(UnsupportedFileType(""))"},
      {"notes.TXT", "hello", "ok"},
      {"small.pfm", "PF", "ok"},
      {"link.lnk", "not a link", "ok"},
      {"any.torrent", "garbage", "ok"},
      {"clip.mxf", "garbage", "ok"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(outcome_text(mw::Metaweft::process_by_extension(bytes(c.data), c.path)), c.want) << c.path;
  // An unmasked reader's error is the step's error.
  // (A "pfm" row only reaches the reader for data it reads, so its error cannot show.)
  auto r = mw::Metaweft::process_by_extension(bytes("Q6\nbroken"), "x.ppm");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text, "not a PBM/PGM/PPM file");
  EXPECT_TRUE(mw::Metaweft::process_by_extension(bytes("PF\nbroken"), "x.pfm").ok());
  auto r2 = mw::Metaweft::process_by_extension(bytes("garbage"), "x.pgm");
  EXPECT_FALSE(r2.ok());
}

// Detection runs first and the extension table is the fallback: an empty text file is answered by
// the txt row, and a broken compound file succeeds as .ppt or .fpx, which have masked FlashPix
// rows, but fails as .doc or .xls, which have no row, with the lower-cased extension in the error.
TEST(ReadPipeline, FallbacksAndQuietKinds) {
  const mw::Metaweft h;
  struct Case {
    std::string data;
    std::string path;
    std::string want;
  };
  // The count of 16 covers the literal's 15 characters and its terminating zero byte.
  const std::string mxf = std::string("\x06\x0E\x2B\x34\x02\x05\x01\x01 broken", 16);
  const std::string cfb = "\xD0\xCF\x11\xE0 broken compound file";
  const std::vector<Case> cases = {
      {"", "notes.txt", "ok"},                                   // detection fails, text answers
      {"FOVb broken", "x.x3f", "ok"},                            // no reader; masked X3F step
      {"FOVb broken", "x.bin", R"(UnsupportedFileType("bin"))"},
      {"FOVb broken", "x", R"(UnsupportedFileType(""))"},
      {"\xFF\xD8\xFF\xE0 broken", "a.jpg", "ok"},             // a damaged JPEG keeps what it read
      {"\xFF\xD8\xFF\xE0 broken", "a.JPG", "ok"},
      {"\xFF\xD8\xFF\xE0 broken", "a", "ok"},
      {"garbage", "photo", R"(UnsupportedFileType(""))"},
      {"garbage", "photo.XYZ", R"(UnsupportedFileType("xyz"))"},
      {mxf, "clip.bin", "ok"},                                   // quiet kind
      {cfb, "deck.ppt", "ok"},
      {cfb, "letter.doc", R"(UnsupportedFileType("doc"))"},
      {cfb, "sheet.xls", R"(UnsupportedFileType("xls"))"},
      {cfb, "pic.fpx", "ok"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(outcome_text(h.extract_info_from_bytes(bytes(c.data), c.path)), c.want) << c.path;
}

// Files of kinds without a signature, made by real tools, read through the whole pipeline.
TEST(ReadPipeline, ExtensionOnlyReadsReportTheirKind) {
  // Fixture files are produced by outside tools in a scratch directory; each tool must succeed, or
  // the test stops before any read.
  mwtest::ToolDir t("extkind");
  const std::string py =
      "import datetime, icalendar, vobject\n"
      "c = vobject.vCard(); c.add('fn').value = 'Jane Doe'\n"
      "c.add('n').value = vobject.vcard.Name(family='Doe', given='Jane')\n"
      "open('card.vcf', 'w').write(c.serialize())\n"
      "cal = icalendar.Calendar(); cal.add('prodid', '-//t//t//'); cal.add('version', '2.0')\n"
      "e = icalendar.Event(); e.add('summary', 'meeting'); e.add('dtstart', datetime.datetime(2024, 3, 5, 14, 7))\n"
      "cal.add_component(e); open('cal.ics', 'wb').write(cal.to_ical())\n";
  std::ofstream(t.dir / "make.py") << py;
  ASSERT_TRUE(mwtest::run(t.cd + "/usr/bin/python3 make.py"));
  ASSERT_TRUE(mwtest::run(t.cd + "convert-im6.q16 -size 4x3 xc:red image.ppm && convert-im6.q16 -size 4x3 xc:gray image.pgm"
                                 " && convert-im6.q16 -size 4x3 xc:blue image.miff"));
  ASSERT_TRUE(mwtest::run(t.cd + "mkdir disc && echo hi > disc/a.txt && genisoimage -quiet -V SEED -o disc.iso disc"));
  std::ofstream(t.dir / "notes.txt") << "plain words\n";
  std::ofstream(t.dir / "table.csv") << "a,b\n1,2\n";
  // Each row names the file, the expected FileType print, MIME type and extension, and a tag key
  // that only the extension row's reader produces.
  struct Case { std::string file, type, mime, ext, read; };
  const Case cases[] = {
      {"card.vcf", "vCard", "text/vcard", "vcf", "VCard\tVCard\tFormattedName"},
      {"cal.ics", "iCalendar", "text/calendar", "ics", "VCalendar\tVCalendar\tSummary"},
      {"image.ppm", "Portable Pixmap", "image/x-portable-pixmap", "ppm", "PPM\tPPM\tImageWidth"},
      {"image.pgm", "Portable Graymap", "image/x-portable-graymap", "pgm", "PPM\tPPM\tImageWidth"},
      {"image.miff", "Magick Image File Format", "image/x-miff", "miff", "MIFF\tMIFF\tImageWidth"},
      {"disc.iso", "ISO 9660 disc image", "application/x-iso9660-image", "iso", "ISO\tISO\tVolumeName"},
      {"notes.txt", "Text file", "text/plain", "txt", "File\tFile\tWordCount"},
      {"table.csv", "CSV text", "text/csv", "csv", "File\tFile\tRowCount"},
  };
  for (const Case& c : cases) {
    // Runs the whole tool on the file; keys are family0, family1 and name joined by tabs, as in
    // the dump lines.
    const mwtest::Dump d = mwtest::dump(t.dir / c.file);
    ASSERT_EQ(d.status, 0) << c.file;
    EXPECT_NE(d.value(c.read), "<none>") << c.file << "\n" << d.out;  // the row's reader did read it
    EXPECT_EQ(d.value("File\tFile\tFileType"), c.type) << c.file;
    EXPECT_EQ(d.value("File\tFile\tMIMEType"), c.mime) << c.file;
    EXPECT_EQ(d.value("File\tFile\tFileTypeExtension"), c.ext) << c.file;
  }
  // The raw FileType is the kind's name.
  auto read = mw::Metaweft{}.extract_info_from_bytes(bytes("BEGIN:VCARD\r\nEND:VCARD\r\n"), "x.vcard");
  ASSERT_TRUE(read.ok());
  const auto type = std::find_if(read->begin(), read->end(), [](const mw::Tag& tg) { return tg.name == "FileType"; });
  ASSERT_NE(type, read->end());
  EXPECT_EQ(type->raw_value.to_display_string(), "VCard");
}

// The reader options live in per-thread globals, so they are checked straight after each read; the
// second read, by a default-constructed Metaweft, must put them back to 0 and false even though
// its extension is unknown, which shows they are assigned on every read rather than only when set.
TEST(ReadPipeline, PerThreadOptionsAreSetOnEveryRead) {
  mw::Metaweft loud;
  loud.show_unknown = 2;
  loud.process_compressed = true;
  (void)loud.extract_info_from_bytes(bytes("hello"), "a.txt");
  EXPECT_EQ(mw::metadata::exif::SHOW_UNKNOWN, 2);
  EXPECT_TRUE(mw::formats::pdf::PROCESS_COMPRESSED);
  // Even a read that fails resets them.
  const mw::Metaweft plain;
  (void)plain.extract_info_from_bytes(bytes("garbage"), "x.unknownext");
  EXPECT_EQ(mw::metadata::exif::SHOW_UNKNOWN, 0);
  EXPECT_FALSE(mw::formats::pdf::PROCESS_COMPRESSED);
}

// Composite:Lens stays only when a Make contains "canon" in any case, even inside other text, and
// goes with a NIKON EXIF Make even though XMP says Canon; Composite:LensID goes when an APP1 tag's
// family1 is "FLIR"; RIFF:Quality goes beside XMP:Quality and RIFF:SampleSize beside
// QuickTime:SampleSize, while RIFF:StreamType, with no twin, stays. Survivors keep their order,
// and an empty list stays empty.
TEST(Finish, MisleadingTagDrops) {
  using V = std::vector<mw::Tag>;
  using N = std::vector<std::string>;
  struct Case {
    V in;
    N want;
  };
  const std::vector<Case> cases = {
      {{tag("EXIF", "Make", "Canon Inc."), tag("Composite", "Lens")}, {"EXIF:Make", "Composite:Lens"}},
      {{tag("EXIF", "Make", "canon"), tag("Composite", "Lens")}, {"EXIF:Make", "Composite:Lens"}},
      {{tag("EXIF", "Make", "Nikon"), tag("Composite", "Lens")}, {"EXIF:Make"}},
      {{tag("EXIF", "Make", "NIKON CORPORATION"), tag("XMP", "Make", "Canon"), tag("Composite", "Lens")},
       {"EXIF:Make", "XMP:Make"}},
      {{tag("Composite", "Lens"), tag("EXIF", "Lens")}, {"EXIF:Lens"}},
      {{tag("EXIF", "Make", "\xC3\xA9 canon \xC3\x9F"), tag("Composite", "Lens")},
       {"EXIF:Make", "Composite:Lens"}},
      {{tag("EXIF", "Make", "Canon"), tag("APP1", "Model", "", 0, "FLIR"), tag("Composite", "LensID"),
        tag("MakerNotes", "LensID")},
       {"EXIF:Make", "APP1:Model", "MakerNotes:LensID"}},
      {{tag("EXIF", "Make", "Canon"), tag("APP1", "Model", "", 0, "APP1"), tag("Composite", "LensID")},
       {"EXIF:Make", "APP1:Model", "Composite:LensID"}},
      {{tag("EXIF", "Make", "Canon"), tag("RIFF", "Quality"), tag("XMP", "Quality"), tag("RIFF", "StreamType"),
        tag("RIFF", "SampleSize"), tag("QuickTime", "SampleSize")},
       {"EXIF:Make", "XMP:Quality", "RIFF:StreamType", "QuickTime:SampleSize"}},
      {{}, {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    V tags = cases[i].in;
    mw::finish::drop_misleading(tags);
    EXPECT_EQ(names(tags), cases[i].want) << i;
  }
}

// Priority is compared among tags of one name: DateTimeOriginal's highest is 0, so both tags at 0
// stay and XMP at -1 goes; X keeps A at 5; Y's only tag stays even at INT32_MIN. With
// keep_duplicates set, finish_tags returns every tag.
TEST(Finish, PriorityAndRequestedFilters) {
  std::vector<mw::Tag> tags = {tag("EXIF", "DateTimeOriginal", "a", 0), tag("XMP", "DateTimeOriginal", "b", -1),
                               tag("IPTC", "DateTimeOriginal", "c", 0), tag("A", "X", "", 5),
                               tag("B", "X", "", -1), tag("C", "Y", "", INT32_MIN)};
  auto kept = tags;
  mw::finish::keep_highest_priority(kept);
  EXPECT_EQ(names(kept), (std::vector<std::string>{"EXIF:DateTimeOriginal", "IPTC:DateTimeOriginal", "A:X", "C:Y"}));

  mw::Metaweft keep;
  keep.keep_duplicates = true;
  EXPECT_EQ(mw::finish::finish_tags(tags, keep).size(), tags.size());

  // keep_requested compares bare tag names without regard to case, including É against é; a
  // group-qualified request matches nothing, and an empty request list keeps every tag.
  std::vector<mw::Tag> mixed = {tag("EXIF", "Make"), tag("XMP", "make"), tag("EXIF", "ISO"), tag("EXIF", "Model"),
                                tag("File", "\xC3\x89tat")};
  auto req = mixed;
  mw::finish::keep_requested(req, {"MAKE", "iso", "\xC3\xA9TAT"});
  EXPECT_EQ(names(req), (std::vector<std::string>{"EXIF:Make", "XMP:make", "EXIF:ISO", "File:\xC3\x89tat"}));
  req = mixed;
  mw::finish::keep_requested(req, {"EXIF:Make"});
  EXPECT_TRUE(req.empty());
  req = mixed;
  mw::finish::keep_requested(req, {});
  EXPECT_EQ(req.size(), mixed.size());
}

// A line is family0, family1, name and escaped value joined by tabs; tab, newline and backslash
// get two-character escapes, while CR becomes \x0D.
TEST(DumpLine, FormatAndEscaping) {
  mw::Tag t = tag("EXIF", "ImageDescription", "a\tb\nc\\d\re");
  t.group.family1 = "IFD0";
  EXPECT_EQ(mw::dump_line::format(t), "EXIF\tIFD0\tImageDescription\ta\\tb\\nc\\\\d\\x0De");
  // A zero byte is written \0 and other C0 bytes as \x with two upper-case hex digits; a literal
  // backslash is doubled, so the source text \0 and a real zero byte stay distinct.
  const std::pair<std::string, std::string> controls[] = {
      {std::string("ION230\0F", 8), "ION230\\0F"},
      {"\x01\x1F\x1b[0m", "\\x01\\x1F\\x1B[0m"},
      {"\x7F\xC3\xA9 ", "\x7F\xC3\xA9 "},  // only C0 bytes are escaped; UTF-8 stays
      {std::string("\\0\0", 3), "\\\\0\\0"},
  };
  for (const auto& [raw, shown] : controls) EXPECT_EQ(mw::dump_line::escape(raw), shown);
  // Group and name are escaped like the value, and family1 comes out equal to family0 when the tag
  // helper is given none.
  mw::Tag odd = tag("G\\0", "N\tx", "");
  EXPECT_EQ(mw::dump_line::format(odd), "G\\\\0\tG\\\\0\tN\\tx\t");
}

namespace {
// status stays -1 when popen fails or the child does not exit normally.
struct RunResult {
  int status = -1;
  std::string out, err;
};

// Runs the built metaweft-dump through the shell with args inserted as written, so paths must need
// no quoting; stdout comes through the pipe, and stderr through a file named by the process id,
// which is read after pclose and then removed.
RunResult run_dump(const std::string& args) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto err_path = dir / ("mw_dump_err_" + std::to_string(::getpid()));
  const std::string cmd = std::string(MW_BINARY_DIR) + "/metaweft/metaweft-dump " + args + " 2>" +
                          err_path.string();
  RunResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = ::pclose(p);
  // WIFEXITED is checked first because WEXITSTATUS only has meaning for a normal exit.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream f(err_path);
  r.err.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  std::filesystem::remove(err_path);
  return r;
}
}  // namespace

// Exit status 1 marks a file that cannot be read or is unsupported, with the error's debug text on
// stderr and nothing on stdout; status 2 marks bad usage: no path, --unknown 300, an unknown
// option or two paths.
TEST(DumpTool, ExitCodesAndErrors) {
  const auto dir = std::filesystem::temp_directory_path() / ("mw_dump_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream(dir / "junk.xyz") << "garbage";
    std::ofstream(dir / "notes.txt") << "hello world\n";
  }
  auto missing = run_dump((dir / "missing.jpg").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "Io(Os { code: 2, kind: NotFound, message: \"No such file or directory\" })\n");
  EXPECT_TRUE(missing.out.empty());

  // Devices, FIFOs and folders are refused at once, before any byte is read.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // The FIFO has no writer, so opening and reading it would block instead of exiting; each refusal
  // message names the path it was given.
  for (const auto& p : {std::string("/dev/zero"), (dir / "fifo").string(), dir.string()}) {
    auto r = run_dump(p);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "InvalidData(\"not a regular file: " + p + "\")\n");
  }

  auto junk = run_dump((dir / "junk.xyz").string());
  EXPECT_EQ(junk.status, 1);
  EXPECT_EQ(junk.err, "UnsupportedFileType(\"xyz\")\n");

  // Both options are accepted on a text file, with nothing at all written to stderr.
  auto text = run_dump("--tag MIMEEncoding --unknown 2 " + (dir / "notes.txt").string());
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(text.err.empty());

  EXPECT_EQ(run_dump("").status, 2);
  EXPECT_EQ(run_dump("--unknown 300 x").status, 2);
  EXPECT_EQ(run_dump("--bogus x").status, 2);
  EXPECT_EQ(run_dump("a b").status, 2);
  std::filesystem::remove_all(dir);
}

TEST(DumpTool, ControlBytesInAValueStayOnItsLine) {
  // One IFD holds Make, a Model entry of type 2 (ASCII) and count 9 whose bytes have a zero inside
  // and at the end, and a Software string with CR and ESC.
  mwtest::TiffBuilder t;
  t.ifd({t.text(0x010F, "Make"), {0x0110, 2, 9, {'I', 'O', 'N', '2', '3', '0', 0, 'F', 0}},
         t.text(0x0131, "a\rb\x1b")});
  const auto file = std::filesystem::temp_directory_path() / ("mw_dump_ctl_" + std::to_string(::getpid()) + ".tif");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(t.bytes().data()),
                                              static_cast<std::streamsize>(t.size()));
  auto r = run_dump("--tag Model --tag Software " + file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(r.status, 0) << r.err;
  // The Model count's trailing zero is dropped while the inner one prints as \0, and each value
  // stays on its own line.
  EXPECT_EQ(r.out, "EXIF\tIFD0\tModel\tION230\\0F\nEXIF\tIFD0\tSoftware\ta\\x0Db\\x1B\n");
}
