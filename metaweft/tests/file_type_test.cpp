/*
 * Checks the file-kind catalogue and its three detection steps. These are the per-kind tables
 * (names, descriptions, extensions, MIME types), detect_from_extension on extension text,
 * detect_from_magic on leading bytes, and Metaweft::detect_file_type, which combines the content
 * with the path and refines the kind by extension. Inputs are built byte by byte with bytes,
 * padded and zip_entry. type_name turns a Result into either the kind's name or the error's debug
 * text, so successes and errors compare as one string. Two tests read samples from the corpus that
 * corpus.hpp locates, and RealFiles requires it through MW_REQUIRE_CORPUS.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metaweft/file_type.hpp"
#include "metaweft/metaweft.hpp"
#include "corpus.hpp"

using namespace std::string_view_literals;
namespace mw = metaweft;
namespace ft = metaweft::file_type;
using FT = metaweft::FileType;

namespace {

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

// s padded with zero bytes to n.
std::vector<std::uint8_t> padded(std::string_view s, std::size_t n) {
  auto b = bytes(s);
  // Inputs already at least n long are returned unchanged, never truncated.
  if (b.size() < n) b.resize(n, 0);
  return b;
}

std::string type_name(const mw::Result<FT>& r) {
  // Yields "Jpeg"-style names on success and text such as UnsupportedFileType("XYZ") on error.
  return r.ok() ? std::string(ft::name(*r)) : r.error().debug_string();
}

// A missing or unreadable file yields an empty vector rather than an error, so callers check
// emptiness.
std::vector<std::uint8_t> read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(FileTypeProps, CountsNamesAndSharedMimeTypes) {
  std::size_t ext_total = 0;
  std::set<std::string_view> names;
  // Every index below kFileTypeCount is cast to a FileType, so the enum values must run densely
  // from 0.
  for (std::size_t i = 0; i < ft::kFileTypeCount; ++i) {
    auto t = static_cast<FT>(i);
    ASSERT_FALSE(ft::extensions(t).empty()) << i;
    ext_total += ft::extensions(t).size();
    names.insert(ft::name(t));
    EXPECT_FALSE(ft::description(t).empty());
    EXPECT_FALSE(ft::mime_type(t).empty());
  }
  // 243 extensions over 148 distinct names pin the table's size; adding or removing a kind or
  // extension changes these totals.
  EXPECT_EQ(ext_total, 243u);
  EXPECT_EQ(names.size(), 148u);

  EXPECT_EQ(ft::name(FT::ThreeFR), "ThreeFR");
  EXPECT_EQ(ft::name(FT::Lif), "Lif");
  EXPECT_EQ(ft::description(FT::Svg), "SVG");
  EXPECT_EQ(ft::description(FT::Ape), "Monkey's Audio");
  // The first entry is the primary extension (jpg for Jpeg); Html's list ends with svg, matching
  // detect_from_extension mapping "svg" to Html.
  EXPECT_EQ(ft::extensions(FT::Jpeg)[0], "jpg");
  EXPECT_EQ(ft::extensions(FT::Exe)[0], "exe");
  EXPECT_EQ(ft::extensions(FT::Font)[0], "ttf");
  EXPECT_EQ(ft::extensions(FT::Font).size(), 9u);
  EXPECT_EQ(ft::extensions(FT::Font).back(), "pfb");
  EXPECT_EQ(ft::extensions(FT::Xmp)[0], "xmp");
  EXPECT_EQ(ft::extensions(FT::Html).back(), "svg");
  EXPECT_EQ(ft::extensions(FT::DvrMs)[0], "dvr-ms");

  // Kinds that share one MIME type; every listed kind must return exactly that string.
  const std::vector<std::pair<std::vector<FT>, std::string_view>> shared = {
      {{FT::Tiff, FT::Btf}, "image/tiff"},
      {{FT::Dng, FT::Gpr}, "image/x-adobe-dng"},
      {{FT::Arw, FT::Arq}, "image/x-sony-arw"},
      {{FT::Fff, FT::ThreeFR}, "image/x-hasselblad-fff"},
      {{FT::Cr3, FT::Crm}, "image/x-canon-cr3"},
      {{FT::Mp4, FT::Lrv, FT::F4v}, "video/mp4"},
      {{FT::QuickTime, FT::Mqv}, "video/quicktime"},
      {{FT::Ogg, FT::Opus}, "audio/ogg"},
      {{FT::Pcap, FT::Pcapng}, "application/vnd.tcpdump.pcap"},
      {{FT::Vrd, FT::Dr4, FT::Moi}, "application/octet-stream"},
  };
  for (const auto& [kinds, mime] : shared)
    for (FT t : kinds) EXPECT_EQ(ft::mime_type(t), mime) << ft::name(t);
  EXPECT_EQ(ft::mime_type(FT::Docx),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
}

TEST(DetectFromExtension, CaseDotsSvgAndCzi) {
  // A leading dot is dropped and matching ignores case, but spaces are not trimmed ("jpg " fails).
  // "czi" has no kind, "svg" maps to Html rather than Svg, and "xml" maps to Xmp.
  const std::vector<std::pair<std::string, std::optional<FT>>> cases = {
      {"jpg", FT::Jpeg},     {"JPG", FT::Jpeg},    {"..JpEg", FT::Jpeg}, {"svg", FT::Html},
      {"czi", std::nullopt}, {"", std::nullopt},   {".", std::nullopt},  {"webm", FT::WebM},
      {"3FR", FT::ThreeFR},  {"dvr-ms", FT::DvrMs}, {"ts", FT::M2ts},    {"raw", FT::KyoceraRaw},
      {"xml", FT::Xmp},      {"dfont", FT::Font},  {"xyz", std::nullopt}, {"jpg ", std::nullopt},
  };
  for (const auto& [ext, want] : cases) EXPECT_EQ(ft::detect_from_extension(ext), want) << ext;
}

TEST(DetectFromMagic, Signatures) {
  struct Case {
    std::string data;
    std::optional<FT> want;
  };
  using namespace std::string_literals;
  // Each case is a shortest or near-miss input. Minimum lengths are 4 for JPEG, 6 for BMP and 12
  // for the TrueType header. The ftyp brand chooses among QuickTime, Mp4, Heif, Avif, Cr3,
  // ThreeGP, M4a and F4v. Sync words separate Mp3 from Aac, and only some MPEG pack codes count.
  // An XML root chooses Svg, Plist or Html, with Xmp for any other root. "<!DOCTYPE" matches only
  // lowercase "html".
  const std::vector<Case> cases = {
      {"\xFF\xD8\xFF", std::nullopt},  // three bytes: too short for any signature
      {"\xFF\xD8\xFF\xE0", FT::Jpeg},
      {"II*\0\0\0\0\0CR"s, FT::Cr2},
      {"II*\0\0\0\0\0C"s, FT::Tiff},
      {"II*\0\0\0\0\0IIII"s, FT::Iiq},
      {"MM\0*\0\0\0\0MMMM"s, FT::Iiq},
      {"MM\0*"s, FT::Tiff},
      {"II+\0"s, FT::Btf},
      {"BM\0\0\0"s, std::nullopt},  // BMP needs six bytes
      {"BM\0\0\0\0"s, FT::Bmp},
      {"RIFF\0\0\0\0WEBP"s, FT::WebP},
      {"RIFF\0\0\0\0XXXX"s, std::nullopt},
      {"\0\0\1\0"s, FT::Ico},
      {"\0\0\2\0"s, FT::Ico},
      {"\0\0\0\x0CjP  \r\n\x87\n"s, FT::Jp2},
      {"\xFF\x0A\0\0"s, FT::Jxl},
      {"\0\0\0\x18" "ftypqt  "s, FT::QuickTime},
      {"\0\0\0\x18" "ftypM4V "s, FT::Mp4},
      {"\0\0\0\x18" "ftypheix"s, FT::Mp4},
      {"\0\0\0\x18" "ftypheic"s, FT::Heif},
      {"\0\0\0\x18" "ftypmif1"s, FT::Heif},
      {"\0\0\0\x18" "ftypavis"s, FT::Avif},
      {"\0\0\0\x18" "ftypcrx "s, FT::Cr3},
      {"\0\0\0\x18" "ftyp3g2a"s, FT::ThreeGP},
      {"\0\0\0\x18" "ftypM4B "s, FT::M4a},
      {"\0\0\0\x18" "ftypF4P "s, FT::F4v},
      {"\0\0\0\x18" "ftyp"s, std::nullopt},
      {"\0\0\0\x08moov"s, FT::QuickTime},
      {"\x1A\x45\xDF\xA3", FT::Mkv},
      {"\xFF\xFB\x90\x00"s, FT::Mp3},
      {"\xFF\xF1\x50\x80"s, FT::Aac},
      {"\xFF\xF9\x50\x80"s, FT::Aac},
      {"\xFF\xE0\x00\x00"s, FT::Mp3},
      {"\xFF\xDF\x00\x00"s, std::nullopt},
      {"\0\0\1\xBA"s, FT::Mpeg},
      {"\0\0\1\xE5"s, FT::Mpeg},
      {"\0\0\1\xF0"s, std::nullopt},
      {"\x03" "ds2", FT::Dss},
      {"%PDF", std::nullopt},
      {"%PDF-1.7", FT::Pdf},
      {"%!PS-Adobe", FT::PostScript},
      {"PK\3\4", FT::Zip},
      {"Pf\n1", FT::PortableFloatMap},
      {"<?xml version=\"1.0\"?><svg>", FT::Svg},
      {"<svg xmlns=\"x\">", FT::Svg},
      {"<?xml version=\"1.0\"?><!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\">", FT::Plist},
      {"<?xml version=\"1.0\"?><plist>", FT::Plist},
      {"<?xml version=\"1.0\"?><HTML>", FT::Html},
      {"<?xml version=\"1.0\"?><rdf:RDF>", FT::Xmp},
      {"<?xml version=\"1.0\"?><doc/>", FT::Xmp},
      {"<!DOCTYPE html>", FT::Html},
      {"<!DOCTYPE Html>", std::nullopt},
      {"<html>", FT::Html},
      {"MZ\x90\0"s, FT::Exe},
      {"\x7F" "ELF", FT::Exe},
      {"\0\1\0\0\0\0\0\0\0\0\0"s, std::nullopt},  // TrueType needs 12 bytes
      {"\0\1\0\0\0\0\0\0\0\0\0\0"s, FT::Font},
      {"wOF2", FT::Font},
      {"SIMPLE  = T", FT::Fits},
      {"\0\0\0\0\0\0\0\0\0\0\0\x7C"s, FT::SonyPmp},
      {"\x1F\x8B\x08\0"s, FT::Gzip},
      {"abcd", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ft::detect_from_magic(bytes(c.data)), c.want) << testing::PrintToString(c.data);
}

TEST(DetectFromMagic, FixedOffsetsAndWindow) {
  // DICOM needs "DICM" at offset 128, so 132 bytes is the minimum; 131 bytes gives no kind.
  auto dicom = padded("", 132);
  std::memcpy(dicom.data() + 128, "DICM", 4);
  EXPECT_EQ(ft::detect_from_magic(dicom), FT::Dicom);
  dicom.resize(131);
  EXPECT_EQ(ft::detect_from_magic(dicom), std::nullopt);

  // The ICC check is "acsp" at offset 36 in a 40-byte buffer.
  auto icc = padded("", 40);
  std::memcpy(icc.data() + 36, "acsp", 4);
  EXPECT_EQ(ft::detect_from_magic(icc), FT::Icc);

  // MRC needs the value 2 at 64, 68 and 72 and "MAP " at 208. The two bytes at 212-213 accept 0x44
  // 0x41 and 0x11 0x11 but not 0x44 0x11, and setting 68 to 4 rejects the input.
  auto mrc = padded("", 214);
  for (int off : {64, 68, 72}) mrc[off] = 2;
  std::memcpy(mrc.data() + 208, "MAP ", 4);
  mrc[212] = 0x44;
  mrc[213] = 0x41;
  EXPECT_EQ(ft::detect_from_magic(mrc), FT::Mrc);
  mrc[213] = 0x11;
  EXPECT_EQ(ft::detect_from_magic(mrc), std::nullopt);
  mrc[212] = 0x11;
  EXPECT_EQ(ft::detect_from_magic(mrc), FT::Mrc);
  mrc[68] = 4;
  EXPECT_EQ(ft::detect_from_magic(mrc), std::nullopt);

  auto kyocera = padded("", 32);
  // The seven-byte mark at offset 25 fills a 32-byte buffer exactly.
  std::memcpy(kyocera.data() + 25, "ARECOYK", 7);
  EXPECT_EQ(ft::detect_from_magic(kyocera), FT::KyoceraRaw);

  // The text probe sees only the first 256 bytes; an svg root element decides beyond them.
  std::string svg_late = "<?xml version=\"1.0\"?>" + std::string(300, ' ') + "<svg>";
  EXPECT_EQ(ft::detect_from_magic(bytes(svg_late)), FT::Svg);
  // A "<svg>" past 256 bytes inside a comment is not a root element, so the Xmp verdict from the
  // first 256 bytes stands.
  std::string mention_late = "<?xml version=\"1.0\"?><x:xmpmeta>" + std::string(300, ' ') + "<!-- <svg> -->";
  EXPECT_EQ(ft::detect_from_magic(bytes(mention_late)), FT::Xmp);
  // "<svg" fills the last four of exactly 256 bytes, so the probe sees it with or without more
  // bytes after. Inserting one space pushes the "g" to byte 257. "<svg" then ends the data with no
  // name terminator, and the root scan cannot confirm it.
  std::string svg_edge = "<?xml?>" + std::string(256 - 7 - 4, ' ') + "<svg";
  ASSERT_EQ(svg_edge.size(), 256u);
  EXPECT_EQ(ft::detect_from_magic(bytes(svg_edge)), FT::Svg);
  EXPECT_EQ(ft::detect_from_magic(bytes(svg_edge + "more")), FT::Svg);
  svg_edge.insert(7, " ");
  EXPECT_EQ(ft::detect_from_magic(bytes(svg_edge)), FT::Xmp);
}

TEST(DetectFromMagic, DicomMarkWinsOverItsPreamble) {
  for (std::string_view preamble : {"II*\0\x08\0\0\0"sv, "MM\0*"sv, "GIF89a"sv, "\x89PNG\r\n\x1A\n"sv,
                                    "\xFF\xD8\xFF\xE0"sv, "PK\3\4"sv, "<?xml"sv}) {
    // The first 128 bytes may hold another format's signature. The mark at 128 must take
    // precedence, and corrupting its last byte must let the preamble decide anything but Dicom.
    auto d = padded(preamble, 140);
    std::memcpy(d.data() + 128, "DICM", 4);
    EXPECT_EQ(ft::detect_from_magic(d), FT::Dicom) << testing::PrintToString(std::string(preamble));
    d[131] = 'X';
    EXPECT_NE(ft::detect_from_magic(d), FT::Dicom);
  }
}

// The root element decides SVG past any prologue of up to 64 KiB; other roots keep the
// verdict of the first 256 bytes.
TEST(DetectFromMagic, SvgRootAfterALongPrologue) {
  const std::string pad(400, ' ');
  const std::string comment = "<!--" + std::string(500, 'c') + "-->";
  // The internal subset holds ">" inside quoted strings, so the prologue scan must not stop at the
  // first ">" to find the root.
  const std::string doctype = "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x>y.dtd\" [\n<!ENTITY ns \"a>b\">" +
                              pad + "]>";
  struct Case {
    std::string data;
    std::optional<FT> want;
  };
  // The 70000-character comment runs past the 64 KiB limit, so the root is never reached and Xmp
  // stands. A leading BOM is passed over. Html roots give no kind, and svgx or an svg nested under
  // another root does not count.
  const std::vector<Case> cases = {
      {"<?xml version=\"1.0\"?>\n" + comment + "\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>", FT::Svg},
      {"<?xml version=\"1.0\"?>" + doctype + "<svg>", FT::Svg},
      {doctype + "<svg/>", FT::Svg},
      {comment + "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"/>", FT::Svg},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>" + comment + "<svg>", FT::Svg},
      {"<?xml version=\"1.0\"?><?xml-stylesheet href=\"a.css\"?>" + pad + "<svg\n width=\"1\">", FT::Svg},
      {"<?xml version=\"1.0\"?>" + comment + "<svgx/>", FT::Xmp},
      {"<?xml version=\"1.0\"?>" + comment + "<x:xmpmeta><!-- <svg --></x:xmpmeta>", FT::Xmp},
      {"<?xml version=\"1.0\"?>" + comment + "<plist><svg/></plist>", FT::Xmp},
      {"<?xml version=\"1.0\"?><!--" + std::string(70000, 'c') + "--><svg/>", FT::Xmp},
      {"<?xml version=\"1.0\"?><!-- unclosed <svg", FT::Svg},  // "<svg" inside the first 256 bytes, as before
      {"\xEF\xBB\xBF<html><svg/></html>", std::nullopt},
      {comment + "<html>", std::nullopt},
      {"<?xml version=\"1.0\"?>" + pad + "<svg", FT::Xmp},  // the root's name never ends
  };
  for (const auto& c : cases)
    EXPECT_EQ(ft::detect_from_magic(bytes(c.data)), c.want) << c.data.substr(0, 60);
}

TEST(DetectFileType, ExtensionRefinementsAndErrors) {
  struct Case {
    std::vector<std::uint8_t> data;
    std::string path;
    std::string want;  // kind name or error debug text
  };
  // Unrecognised content falls back to the extension. The error carries the extension as written,
  // "" after a trailing dot, and "unknown" with no extension, a dot only in a directory, or
  // non-UTF-8 extension bytes. "czi" still errors.
  const auto junk = bytes("unrecognised content");
  const auto jpeg = bytes("\xFF\xD8\xFF\xE0 rest of a jpeg");
  const auto ico = bytes(std::string("\0\0\1\0\1\0", 6));
  const auto mp3 = bytes("\xFF\xFB\x90\x00 frame");
  const auto xml = bytes("<?xml version=\"1.0\"?><doc/>");
  const auto plist = bytes("<?xml version=\"1.0\"?><plist version=\"1.0\"/>");
  const auto mkv = bytes("\x1A\x45\xDF\xA3 ebml");
  // A signature beats the extension (TIFF bytes named .tif give Cr2, Mkv bytes named .webm stay
  // Mkv), except for refinements. JPEG with .jps becomes Jps, MPEG audio with .mpc/.wv/.ape
  // becomes that kind, Ico bytes with .dfont become Font, generic XML or plist with .plist or .aae
  // follow the extension, and ZIP with .eip becomes Eip.
  const std::vector<Case> cases = {
      {bytes("\xFF\xD8\xFF"), "a.jpg", "Jpeg"},
      {bytes("abc"), "a.cr2", "Cr2"},
      {junk, "photo.JPG", "Jpeg"},
      {junk, "photo", R"(UnsupportedFileType("unknown"))"},
      {junk, "photo.XYZ", R"(UnsupportedFileType("XYZ"))"},
      {junk, "photo.", R"(UnsupportedFileType(""))"},
      {junk, ".hidden", R"(UnsupportedFileType("unknown"))"},
      {junk, "dir.d/photo", R"(UnsupportedFileType("unknown"))"},
      {junk, "x.czi", R"(UnsupportedFileType("czi"))"},
      {junk, "x.svg", "Html"},
      {junk, "clip.webm", "WebM"},
      {junk, "clip.ts", "M2ts"},
      {junk, "x.\xFF\xFE", R"(UnsupportedFileType("unknown"))"},
      {mkv, "clip.webm", "Mkv"},
      {jpeg, "pic.jps", "Jps"},
      {jpeg, "pic.JPS", "Jps"},
      {jpeg, "pic.jpsx", "Jpeg"},
      {ico, "x.dfont", "Font"},
      {ico, "x.ico", "Ico"},
      {mp3, "song.mpc", "Mpc"},
      {mp3, "song.wv", "WavPack"},
      {mp3, "song.APE", "Ape"},
      {mp3, "song.mp3", "Mp3"},
      {bytes("\xFF\xF1\x50\x80"), "song.mpc", "Aac"},
      {xml, "x.xml", "Xmp"},
      {xml, "x.plist", "Plist"},
      {xml, "x.aae", "Aae"},
      {plist, "x.aae", "Aae"},
      {plist, "x.plist", "Plist"},
      {bytes(std::string("II*\0\0\0\0\0CR", 10)), "x.tif", "Cr2"},
      {bytes("PK\3\4 whatever"), "x.eip", "Eip"},
      {bytes("PK\3\4 whatever"), "x.odt", "Zip"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(c.data, c.path)), c.want) << c.path;
}

TEST(DetectFileType, PhotoCdMarkAt2048) {
  // The 7-byte "PCD_IPI" mark is written at 2048. At 2055 bytes the check does not fire, and the
  // 0xFF fill at the start is read as MPEG audio.
  auto make = [](std::size_t size, std::uint8_t fill) {
    std::vector<std::uint8_t> d(size, fill);
    std::memcpy(d.data() + 2048, "PCD_IPI", 7);
    return d;
  };
  EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(make(2056, 0xFF), "img.pcd")), "PhotoCd");
  EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(make(2055, 0xFF), "img.pcd")), "Mp3");
  EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(make(2056, 0xFF), "img.PCD")), "PhotoCd");
  // The mark is honoured only with a .pcd extension, in either case.
  EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(make(2056, 0xFF), "img.mp3")), "Mp3");
  auto jpeg = make(4096, 0);
  jpeg[0] = 0xFF, jpeg[1] = 0xD8, jpeg[2] = 0xFF;
  // With .pcd the mark overrides even a JPEG signature at the start.
  EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(jpeg, "pic.pcd")), "PhotoCd");
  // without a signature the extension alone decides
  EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(make(2056, 0), "img.pcd")), "PhotoCd");
}

namespace {
// A ZIP local header whose entry is `name` with `content`.
std::vector<std::uint8_t> zip_entry(std::string_view name, std::string_view content, bool stored,
                                    std::uint32_t declared_size, std::uint16_t extra = 0) {
  // 30-byte ZIP local header: method at 8 (0 stored, 8 deflated), the 32-bit size field at 18, and
  // name and extra-field lengths at 26 and 28, all little-endian. The name, extra filler bytes and
  // content follow.
  std::vector<std::uint8_t> d(30, 0);
  std::memcpy(d.data(), "PK\3\4", 4);
  d[8] = stored ? 0 : 8;
  for (int i = 0; i < 4; ++i) d[18 + i] = std::uint8_t(declared_size >> (8 * i));
  d[26] = std::uint8_t(name.size());
  d[27] = std::uint8_t(name.size() >> 8);
  d[28] = std::uint8_t(extra);
  d[29] = std::uint8_t(extra >> 8);
  d.insert(d.end(), name.begin(), name.end());
  d.insert(d.end(), extra, 'e');
  d.insert(d.end(), content.begin(), content.end());
  return d;
}
}  // namespace

TEST(DetectFileType, OpenDocumentProbe) {
  const std::string odt = "application/vnd.oasis.opendocument.text";
  const std::string_view nbsp = "\xC2\xA0";
  struct Case {
    std::vector<std::uint8_t> data;
    std::string want;
  };
  // The probe needs a stored entry named exactly "mimetype". Its content is read up to the
  // declared size, clipped to the data, and trimmed of whitespace including a UTF-8 no-break
  // space. It is then matched against OpenDocument MIME types. Case 2 shows bytes past the
  // declared size are ignored.
  const std::vector<Case> cases = {
      {zip_entry("mimetype", odt + "\n", true, std::uint32_t(odt.size() + 1)), "Odt"},
      {zip_entry("mimetype", odt, false, std::uint32_t(odt.size())), "Zip"},
      {zip_entry("mimetype", odt + "PK\3\4", true, std::uint32_t(odt.size())), "Odt"},
      {zip_entry("mimetype", odt, true, 0xFFFFFFFFu), "Odt"},  // size past the end is clipped
      {zip_entry("mimetype", odt, true, std::uint32_t(odt.size()), 3), "Odt"},
      {zip_entry("mimetype", std::string(nbsp) + "application/vnd.oasis.opendocument.chart\t",
                 true, 100), "Odc"},
      {zip_entry("mimetype", odt + "\xFF", true, 100), "Zip"},  // invalid UTF-8 counts as empty
      {zip_entry("mimetype", "", true, 0), "Zip"},
      {zip_entry("mimetypes", odt, true, 100), "Zip"},
      {zip_entry("MIMETYPE", odt, true, 100), "Zip"},
      {zip_entry("mimetype", "application/zip", true, 100), "Zip"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(cases[i].data, "doc.zip")), cases[i].want)
        << i;

  // A name length that runs past the data.
  auto cut = zip_entry("mimetype", odt, true, 100);
  // The name length becomes 255, past the end of the buffer, so the probe gives up and plain Zip
  // remains.
  cut[26] = 0xFF;
  EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(cut, "doc.odt")), "Zip");
  // An extra-field length that puts the content past the end.
  auto far = zip_entry("mimetype", odt, true, 100);
  // An extra-field length of 0xFFFF puts the content past the end, with the same Zip result.
  far[28] = far[29] = 0xFF;
  EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(far, "doc.odt")), "Zip");
  auto eip = zip_entry("mimetype", odt, true, 100);
  // The .EIP extension turns the ZIP into Eip even though its mimetype names an OpenDocument text,
  // and the match ignores case.
  EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(eip, "x.EIP")), "Eip");
}

// Every prefix and many mutations of real files, each in a buffer of exactly its size, so that
// the sanitizer catches any read past the data.
TEST(DetectFileType, NeverReadsPastTheData) {
  // Seeds are the first 4096 bytes of corpus samples when present, a hand-built OpenDocument ZIP,
  // a plist, and 64 random buffers under 3000 bytes.
  std::vector<std::vector<std::uint8_t>> seeds;
  const std::filesystem::path corpus = mwtest::corpus_dir();
  for (const char* rel : {"camera-samples/jpg/Nikon_D70.jpg", "camera-samples/heic/spring_1440x960.heic",
                          "camera-samples/raw/sony_alpha_a7iii_raw_image.ARW",
                          "camera-samples/jxl/test_0001.jxl", "camera-samples/avif/mountains.avif"}) {
    auto d = read_file(corpus / rel);
    if (mwtest::corpus_present()) EXPECT_FALSE(d.empty()) << rel;
    if (d.size() > 4096) d.resize(4096);
    if (!d.empty()) seeds.push_back(std::move(d));
  }
  seeds.push_back(zip_entry("mimetype", "application/vnd.oasis.opendocument.text", true, 100));
  seeds.push_back(bytes("<?xml version=\"1.0\"?><plist/>"));
  std::mt19937 rng(12345);
  for (int i = 0; i < 64; ++i) {
    std::vector<std::uint8_t> r(rng() % 3000);
    for (auto& b : r) b = std::uint8_t(rng());
    seeds.push_back(std::move(r));
  }
  const char* paths[] = {"x", "x.pcd", "x.odt", "x.jps", "x.aae", "x.mpc", "x.dfont", "x.eip"};
  std::size_t runs = 0;
  for (const auto& seed : seeds) {
    // Every length up to 300, then every 97th. Each length gets one unchanged copy and two
    // single-byte mutations, with paths cycled so each extension refinement meets varied data.
    for (std::size_t len = 0; len <= seed.size(); len += (len < 300 ? 1 : 97)) {
      for (int mut = 0; mut < 3; ++mut) {
        // At least one byte is allocated so a zero length still gets a valid pointer; the span
        // covers only len bytes.
        auto buf = std::make_unique<std::uint8_t[]>(len ? len : 1);
        std::memcpy(buf.get(), seed.data(), len);
        if (mut && len) buf[rng() % len] = std::uint8_t(rng());
        std::span<const std::uint8_t> s(buf.get(), len);
        (void)ft::detect_from_magic(s.first(std::min<std::size_t>(len, 256)));
        (void)mw::Metaweft::detect_file_type(s, paths[runs++ % std::size(paths)]);
      }
    }
  }
  // Guards against an empty seed set making the loop pass without testing anything.
  EXPECT_GT(runs, 1000u);
}

TEST(DetectFileType, RealFiles) {
  MW_REQUIRE_CORPUS();
  const std::filesystem::path corpus = mwtest::corpus_dir();
  // The raw sample is expected as Tiff; its ".ARW" extension does not refine the TIFF content to
  // Arw.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"camera-samples/jpg/Nikon_D70.jpg", "Jpeg"},
      {"camera-samples/heic/spring_1440x960.heic", "Heif"},
      {"camera-samples/avif/mountains.avif", "Avif"},
      {"camera-samples/jxl/test_0001.jxl", "Jxl"},
      {"camera-samples/raw/sony_alpha_a7iii_raw_image.ARW", "Tiff"},
  };
  for (const auto& [rel, want] : cases) {
    auto d = read_file(corpus / rel);
    ASSERT_FALSE(d.empty()) << rel;
    EXPECT_EQ(type_name(mw::Metaweft::detect_file_type(d, rel)), want) << rel;
  }
}
