// The ZIP reader: end record search, directory walk, first-entry tags, member location and
// inflation, the office and OpenDocument property members, iWork packages, hostile archives
// and files written by real tools.

#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/zip.hpp"
#include "formats/zip_internal.hpp"
#include "test_support.hpp"
#include "zip_builder.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::Pairs;
using mwtest::print_of;

namespace {

// Deflates with the same -15 argument that build_zip passes for method-8 members, so a test can
// cut or alter the bytes a deflated member stores and hand them in through ZipMember::stored.
Bytes raw_deflate(const Bytes& in) { return mwtest::deflate_bytes(in, -15); }

using mwtest::space_bomb;

using Member = mwtest::ZipMember;
using Archive = mwtest::ZipArchive;
using mwtest::build_zip;

// Starts the read budget with the input's size before every read_zip call; the cut-archive case in
// ZipIwork starts it the same way by hand before calling read_iwork directly.
mw::Result<std::vector<mw::Tag>> read(const Bytes& b) {
  mw::read_budget::start(b.size());
  return mw::formats::zip::read_zip(b);
}

// A failed read fails the test here but still returns an empty list, so the caller's own checks
// run; an empty list from a successful read is how most cases below show that nothing was found
// without an error.
std::vector<mw::Tag> tags_of(const Bytes& b) {
  auto r = read(b);
  EXPECT_TRUE(r.ok());
  return r.ok() ? std::move(*r) : std::vector<mw::Tag>{};
}

// Name and value of every tag of a handler run over `xml`.
template <class Handler>
Pairs handle(Handler h, std::string_view xml) {
  // The budget is sized to the XML alone, since the handler runs on the text directly with no
  // archive around it.
  mw::read_budget::start(xml.size());
  std::vector<mw::Tag> tags;
  mw::formats::zip::TagSink sink(tags);
  h(xml, sink);
  return mwtest::pairs(tags);
}

// Deflated app.xml with one Company row; later tests put a damaged or hostile member before it and
// look for "Acme" to show the walk went on past that member.
const Member kApp{"docProps/app.xml", bytes("<Properties><Company>Acme</Company></Properties>"), 8};

}  // namespace

TEST(ZipContainer, SignatureAndEndRecordSearch) {
  // Four signature bytes and 25 zeros, 29 bytes in all, are refused with an error rather than read
  // as an empty archive; a foreign signature followed by 600 zeros is refused as well.
  auto short_file = read(cat({bytes("PK\x03\x04"), Bytes(25, 0)}));
  ASSERT_FALSE(short_file.ok());
  EXPECT_EQ(short_file.error().text, "not a ZIP file");
  EXPECT_FALSE(read(cat({Bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}, Bytes(600, 0)})).ok());

  // A local header without any end record: success, nothing.
  const Archive plain = build_zip({kApp});
  // These bytes hold the whole local header and data, yet with no end record the read still
  // succeeds and yields no tags.
  EXPECT_TRUE(tags_of(Bytes(plain.bytes.begin(), plain.bytes.begin() + plain.directory)).empty());

  // The longest comment still finds the record; a record one byte further from the end does not.
  const Archive commented = build_zip({kApp}, 0xFFFF, std::string(65535, 'c'));
  // The end record is 22 bytes, so with a 65535-byte comment it starts 65557 bytes before the end
  // of the file.
  EXPECT_EQ(print_of(tags_of(commented.bytes), "Company"), "Acme");
  Bytes too_far = plain.bytes;
  // Padding with 'x' to 22 + 65536 bytes after the record's start puts it 65558 bytes from the
  // end, one more than the longest comment allows.
  too_far.resize(plain.end_record + 22 + 65536, 'x');
  ASSERT_EQ(too_far.size() - plain.end_record, 65558u);
  EXPECT_TRUE(tags_of(too_far).empty());

  // Directory offset plus size past the file: nothing.
  Bytes past = plain.bytes;
  // Offset 12 of the end record, after the signature and four 16-bit fields, is the low byte of
  // the directory size. With one member the directory is 46 + 16 = 62 bytes; setting that byte to
  // 0xFF makes it 255, past the 84 bytes that follow the directory's start.
  past[plain.end_record + 12] = 0xFF;
  EXPECT_TRUE(tags_of(past).empty());

  // The entry count never limits the walk.
  const Archive counted_short = build_zip({{"a.txt", bytes("a")}, kApp}, 0);
  // Both count fields say 0 while two entries exist; app.xml, the second, is still read, so the
  // walk follows the directory's size rather than its count.
  EXPECT_EQ(print_of(tags_of(counted_short.bytes), "Company"), "Acme");
}

// Each case is a one-member archive, so every listed row comes from that member's header fields,
// in this order.
TEST(ZipContainer, FirstEntryTags) {
  struct Case { Member m; Pairs want; };
  // Case one: method 99 is not 8, so data is stored as is and the method prints as a number; 43981
  // is 0xabcd, and date 0 prints as 1980 with month and day 0. Case two: the time packs hour 13,
  // minute 45 and 29 two-second units, hence 58 seconds; the date packs 43 years after 1980, month
  // 7, day 4. The name's 0xE9 bytes come back as C3 A9, and the CRC of 1 is reported as given.
  const Case cases[] = {
      {{"a", bytes("x"), 99, {}, 0x0808, 0, 0, 43981},
       {{"ZipRequiredVersion", "20"}, {"ZipBitFlag", "0x0808"}, {"ZipCompression", "99"},
        {"ZipModifyDate", "1980:00:00 00:00:00"}, {"ZipCRC", "0x0000abcd"}, {"ZipCompressedSize", "1"},
        {"ZipUncompressedSize", "1"}, {"ZipFileName", "a"}}},
      {{"\xe9t\xe9.txt", bytes("x"), 8, {}, 0, (13 << 11) | (45 << 5) | 29, (43 << 9) | (7 << 5) | 4, 1},
       {{"ZipRequiredVersion", "20"}, {"ZipBitFlag", "0"}, {"ZipCompression", "Deflated"},
        {"ZipModifyDate", "2023:07:04 13:45:58"}, {"ZipCRC", "0x00000001"}, {"ZipCompressedSize", "3"},
        {"ZipUncompressedSize", "1"}, {"ZipFileName", "\xc3\xa9t\xc3\xa9.txt"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(mwtest::pairs(tags_of(build_zip({c.m}).bytes)), c.want) << c.m.name;
}

TEST(ZipContainer, MimeTypeOpenDocumentAndIworkChoice) {
  const Member epub{"mimetype", bytes("application/epub+zip")};
  auto tags = tags_of(build_zip({epub}).bytes);
  // Nine rows: the eight entry rows seen in FirstEntryTags plus MIMEType, taken from the stored
  // "mimetype" content.
  EXPECT_EQ(tags.size(), 9u);
  EXPECT_EQ(print_of(tags, "MIMEType"), "application/epub+zip");

  const Member deflated{"mimetype", bytes("application/epub+zip"), 8};
  EXPECT_EQ(print_of(tags_of(build_zip({deflated}).bytes), "MIMEType"), "<none>");

  // OpenDocument: no entry tags and no MIMEType, but the properties.
  const Member odt{"mimetype", bytes("application/vnd.oasis.opendocument.text")};
  const Member meta{"meta.xml", bytes("<office:meta><dc:title>T</dc:title></office:meta>"), 8};
  // A stored OpenDocument mimetype sends the reader to meta.xml and drops the entry rows, leaving
  // Title as the only row.
  EXPECT_EQ(mwtest::pairs(tags_of(build_zip({odt, meta}).bytes)), (Pairs{{"Title", "T"}}));
  // The same package with a compressed "mimetype" is an ordinary archive.
  const Member odt_deflated{"mimetype", odt.data, 8};
  EXPECT_EQ(tags_of(build_zip({odt_deflated, meta}).bytes).size(), 9u);

  // index.xml beside [Content_Types].xml is no iWork package.
  const Member index{"index.xml", bytes("<sl:document/>")};
  const Member types{"[Content_Types].xml", bytes("<Types/>")};
  EXPECT_EQ(print_of(tags_of(build_zip({index, types, kApp}).bytes), "Company"), "Acme");
}

TEST(ZipContainer, MemberLocationAndInflation) {
  // A 4 GiB declared size that inflates to 100 bytes gives the 100 bytes; 5,000 bytes print so.
  const Member small{"docProps/thumbnail.jpeg", Bytes(100, 7), 8, {}, 0, 0, 0, 0, 0xFFFFFFFE};
  EXPECT_EQ(print_of(tags_of(build_zip({small}).bytes), "PreviewImage"),
            "(Binary data 100 bytes, use -b option to extract)");
  const Member png{"Thumbnails/thumbnail.png", Bytes(5000, 1), 8};
  const auto t = tags_of(build_zip({png}).bytes);
  EXPECT_EQ(print_of(t, "PreviewPNG"), "(Binary data 5000 bytes, use -b option to extract)");
  EXPECT_EQ(mwtest::find(t, "PreviewPNG")->group.family2, "Preview");

  // A damaged stream, a missing local header and data past the end each skip only their member.
  Member broken = kApp;
  // Three 0xFF bytes replace the deflated app.xml while the method stays 8, so inflation fails;
  // the empty "a" before it keeps the damaged member off the first entry, and the read as a whole
  // still succeeds.
  broken.stored = Bytes{0xFF, 0xFF, 0xFF};
  EXPECT_EQ(print_of(tags_of(build_zip({{"a", {}}, broken}).bytes), "Company"), "<none>");
  Archive moved = build_zip({{"a", {}}, kApp});
  // Member "a" with no data has a 30 + 1 byte local header, so app.xml's local signature begins at
  // 31; changing its second byte leaves the central offset pointing at no valid header.
  moved.bytes[30 + 1] = 'X';  // local header of the second member
  EXPECT_EQ(print_of(tags_of(moved.bytes), "Company"), "<none>");
  Archive longer = build_zip({{"a", {}}, kApp});
  // end_record - 46 - 16 is the start of app.xml's central record; + 20 passes signature, two
  // versions, flags, method, time, date and CRC to reach the compressed size; + 2 is its third
  // byte, so 0x10 there adds 0x10 << 16 = 1,048,576 bytes.
  longer.bytes[longer.end_record - 46 - 16 + 20 + 2] = 0x10;  // central compressed size + 1 MiB
  EXPECT_EQ(print_of(tags_of(longer.bytes), "Company"), "<none>");
}

// In the core case the blank creator, the empty subject and the xsi:type attribute on created give
// no rows.
TEST(ZipOffice, CoreAndAppRows) {
  using mw::formats::zip::read_app_properties;
  using mw::formats::zip::read_core_properties;
  // Entities are decoded in core.xml as in meta.xml, so a title reads the same from both.
  EXPECT_EQ(handle(read_core_properties,
                   "<cp:coreProperties><dc:title>Tom &amp; Jerry</dc:title><dc:creator>  </dc:creator>"
                   "<dc:subject></dc:subject><dcterms:created xsi:type=\"dcterms:W3CDTF\">2023-01-15T10:30:00Z"
                   "</dcterms:created><dcterms:modified>2023-01-15</dcterms:modified>"
                   "<cp:category>Jan 2023</cp:category></cp:coreProperties>"),
            (Pairs{{"Title", "Tom & Jerry"}, {"CreateDate", "2023:01:15 10:30:00Z"},
                   {"ModifyDate", "2023:01:15"}, {"Category", "Jan 2023"}}));

  // TotalTime gains "minute" or "minutes" for the parsable non-negative values here, dropping a
  // leading '+', while "-5", text and a 20-digit number stay as written. DocSecurity names 8 but
  // leaves 3 and 10; ScaleCrop and SharedDoc map TRUE and false to Yes and No but keep "0".
  struct Case { std::string element, value, want; };
  const Case cases[] = {
      {"TotalTime", "1", "1 minute"},     {"TotalTime", "0", "0 minutes"},
      {"TotalTime", "+5", "5 minutes"},   {"TotalTime", "-5", "-5"},
      {"TotalTime", "abc", "abc"},        {"TotalTime", "99999999999999999999", "99999999999999999999"},
      {"DocSecurity", "8", "Locked for annotations"}, {"DocSecurity", "3", "3"},
      {"DocSecurity", "10", "10"},        {"ScaleCrop", "TRUE", "Yes"},
      {"ScaleCrop", "0", "0"},            {"SharedDoc", "false", "No"},
      {"Company", "A &lt;B&gt;", "A <B>"},
  };
  for (const Case& c : cases) {
    const Pairs got = handle(read_app_properties, "<" + c.element + ">" + c.value + "</" + c.element + ">");
    ASSERT_EQ(got.size(), 1u) << c.element << c.value;
    EXPECT_EQ(got[0].second, c.want) << c.element << " " << c.value;
  }
  // Heading pairs keep name and count together, trimming " 3 " to 3 and leaving out the trailing
  // "Extra" with no count; the unclosed third lpstr in TitlesOfParts is left out too.
  EXPECT_EQ(handle(read_app_properties,
                   "<HeadingPairs><vt:vector><vt:lpstr>Title</vt:lpstr><vt:i4>1</vt:i4><vt:lpstr>Headings"
                   "</vt:lpstr><vt:i4> 3 </vt:i4><vt:lpstr>Extra</vt:lpstr></vt:vector></HeadingPairs>"
                   "<TitlesOfParts><vt:lpstr>A &amp; B</vt:lpstr><vt:lpstr>C</vt:lpstr><vt:lpstr>cut"
                   "</TitlesOfParts>"),
            (Pairs{{"HeadingPairs", "Title, 1, Headings, 3"}, {"TitlesOfParts", "A & B, C"}}));
}

// An empty value gives no row, so the second "project code" supplies ProjectCode; names are
// capitalised word by word with spaces removed, "ß" becoming "SS"; an empty lpwstr followed by an
// i4 gives 7; a nameless property is skipped, the unclosed last one still counts, and filetime
// goes through the date conversion.
TEST(ZipOffice, CustomProperties) {
  using mw::formats::zip::read_custom_properties;
  EXPECT_EQ(handle(read_custom_properties,
                   "<Properties>"
                   "<property fmtid=\"x\" pid=\"2\" name=\"project code\"><vt:lpwstr></vt:lpwstr></property>"
                   "<property fmtid=\"x\" pid=\"3\" name=\"project code\"><vt:lpwstr>X</vt:lpwstr></property>"
                   "<property pid=\"4\" name=\"due\"><vt:filetime>2021-06-01T08:00:00Z</vt:filetime></property>"
                   "<property pid=\"5\" name=\"\xc3\x9f &amp; co\"><vt:lpwstr></vt:lpwstr><vt:i4>7</vt:i4></property>"
                   "<property pid=\"6\"><vt:lpwstr>no name</vt:lpwstr></property>"
                   "<property pid=\"7\" name=\"last\"><vt:bool>true</vt:bool>"),
            (Pairs{{"ProjectCode", "X"}, {"Due", "2021:06:01 08:00:00Z"}, {"SS&Co", "7"}, {"Last", "true"}}));
}

// Statistic attributes become rows named element plus attribute, and an empty attribute still
// gives an empty row, whereas a user-defined element with empty text gives only its name row; the
// root's attribute is named alone, value-type and a nameless user-defined give nothing, and " v "
// is trimmed.
TEST(ZipOffice, OpenDocumentMeta) {
  using mw::formats::zip::read_open_document_meta;
  EXPECT_EQ(handle(read_open_document_meta,
                   "<office:document-meta grddl:transformation=\"http://t\"><office:meta>"
                   "<meta:keyword/><meta:keyword>second</meta:keyword>"
                   "<meta:creation-date>2023-01-15T10:30:00.123-05:00</meta:creation-date>"
                   "<dc:title>Tom &amp; Jerry</dc:title><dc:date>2023-01-15T10:30:00</dc:date>"
                   "<meta:document-statistic meta:page-count=\"2\" meta:word-count=\"\"/>"
                   "<meta:user-defined meta:name=\"Empty\"></meta:user-defined>"
                   "<meta:user-defined meta:name=\"A&amp;B\" meta:value-type=\"string\"> v </meta:user-defined>"
                   "<meta:user-defined>no name</meta:user-defined>"
                   "</office:meta></office:document-meta>"),
            (Pairs{{"Transformation", "http://t"},
                   {"Creation-date", "2023:01:15 10:30:00.123-05:00"},
                   {"Title", "Tom & Jerry"},
                   {"Date", "2023:01:15 10:30:00"},
                   {"Document-statisticPage-count", "2"},
                   {"Document-statisticWord-count", ""},
                   {"User-definedName", "Empty"},
                   {"User-definedName", "A&B"},
                   {"User-defined", "v"}}));
}

// 'T' becomes a space and the date's dashes become colons, keeping fraction and zone; with only an
// hour after 'T' just the date is kept, and text that is no date, including the empty string,
// comes back unchanged.
TEST(ZipOffice, DateConversion) {
  struct Case { std::string in, want; };
  const Case cases[] = {
      {"2023-01-15T10:30:00Z", "2023:01:15 10:30:00Z"},
      {"2023-01-15T10:30:00.5+01:00", "2023:01:15 10:30:00.5+01:00"},
      {"2023-01-15", "2023:01:15"},
      {"2023-01-15T10", "2023:01:15"},
      {"Jan 2023", "Jan 2023"},
      {"", ""},
      // A cut inside a character leaves the text as it is.
      {"2023-01-1\xc3\xa9T10:30:00", "2023-01-1\xc3\xa9T10:30:00"},
      {"2023-01-1\xc3\xa9", "2023-01-1\xc3\xa9"},
  };
  for (const Case& c : cases) EXPECT_EQ(mw::formats::zip::convert_ooxml_date(c.in), c.want) << c.in;
}

TEST(ZipIwork, IndexAndPreview) {
  const std::string index =
      "<sl:document><sf:metadata><sf:authors><sf:string sfa:string=\"Ann\"/><sf:string sfa:string=\"Bo &amp; Cy\"/>"
      "</sf:authors><sf:title><sf:string sfa:string=\"T\"/></sf:title><sf:comment><sf:string sfa:string=\"cut"
      "</sf:comment></sf:metadata></sl:document>";
  const Member stored_index{"index.xml", bytes(index)};
  const Member thumb{"QuickLook/thumbnail.JPG", Bytes(40, 9)};
  const Archive a = build_zip({stored_index, thumb});
  const auto tags = tags_of(a.bytes);
  // Authors are joined with ", " after entity decoding, the comment whose attribute never closes
  // gives no row, and the lower-case "thumbnail.JPG" still yields PreviewImage.
  EXPECT_EQ(mwtest::pairs(tags, 8), (Pairs{{"Author", "Ann, Bo & Cy"},
                                           {"Title", "T"},
                                           {"PreviewImage", "(Binary data 40 bytes, use -b option to extract)"}}));
  EXPECT_EQ(mwtest::find(tags, "Author")->group.family2, "Document");
  // Entry rows are still present and describe index.xml, the first member.
  EXPECT_EQ(print_of(tags, "ZipFileName"), "index.xml");

  // A deflated thumbnail gives nothing; a deflated index damaged half-way is read up to the damage.
  std::string tail;
  // The products wrap at 32 bits and give a varied run of over 20,000 digits after the index;
  // halving the deflated stream cuts inside this tail, past the metadata at the front.
  for (unsigned i = 0; tail.size() < 20000; ++i) tail += std::to_string(i * 2654435761u);
  Bytes half = raw_deflate(bytes(index + tail));
  half.resize(half.size() / 2);
  // data keeps the whole index for the declared uncompressed size while stored carries the halved
  // stream.
  const Member damaged{"index.xml", bytes(index), 8, half};
  const Member deflated_thumb{"QuickLook/Thumbnail.jpg", Bytes(40, 9), 8};
  EXPECT_EQ(mwtest::pairs(tags_of(build_zip({damaged, deflated_thumb}).bytes), 8),
            (Pairs{{"Author", "Ann, Bo & Cy"}, {"Title", "T"}}));

  // A member cut at the end of the file: the thumbnail keeps what is there, and the walk ends.
  Bytes cut = build_zip({stored_index, thumb}).bytes;
  // Cutting 10 bytes before the directory drops the directory, the end record and the last 10 of
  // the thumbnail's 40 bytes, leaving 30; read_iwork is called directly because read_zip finds
  // nothing without an end record.
  cut.resize(a.directory - 10);
  mw::read_budget::start(cut.size());
  const auto cut_tags = mw::formats::zip::read_iwork(cut);
  ASSERT_TRUE(cut_tags.ok());
  EXPECT_EQ(print_of(*cut_tags, "PreviewImage"), "(Binary data 30 bytes, use -b option to extract)");
}

TEST(ZipHostile, BombsAndRepeatsStayBounded) {
  // core.xml inflating to 1 GiB of spaces, app.xml after it.
  const Bytes bomb = space_bomb(1024);
  // The bomb goes in through stored with empty data, so the headers declare an uncompressed size
  // of 0.
  const Member core{"docProps/core.xml", {}, 8, bomb};
  const Archive a = build_zip({core, kApp});
  EXPECT_EQ(print_of(tags_of(a.bytes), "Company"), "Acme");

  // 20,000 directory entries all naming the bomb, then app.xml: one inflation, app.xml still read.
  Bytes many(a.bytes.begin(), a.bytes.begin() + a.directory);
  // Central records are 46 bytes plus the name, so core.xml's spans 46 + 17 = 63 bytes and
  // app.xml's follows it; 20,000 copies make 1,260,000 bytes.
  const std::size_t core_record = a.directory, app_record = core_record + 46 + core.name.size();
  Bytes central;
  for (int i = 0; i < 20000; ++i)
    central.insert(central.end(), a.bytes.begin() + core_record, a.bytes.begin() + app_record);
  central.insert(central.end(), a.bytes.begin() + app_record, a.bytes.begin() + a.end_record);
  // Hand-built end record: signature, eight zero bytes for the disk numbers and both counts, then
  // directory size, offset and an empty comment; the zero counts are harmless since the walk
  // ignores them.
  many = cat({many, central, bytes("PK\x05\x06"), Bytes(8, 0), le32(std::uint32_t(central.size())),
              le32(std::uint32_t(a.directory)), le16(0)});
  EXPECT_EQ(print_of(tags_of(many), "Company"), "Acme");

  // A custom.xml of "<property " openings that never close.
  std::string opens;
  // Each opening is 26 characters, and the loop stops once the text reaches (64 << 20) - 64 =
  // 67,108,800 characters.
  for (int i = 0; opens.size() < (64u << 20) - 64; ++i) opens += "<property name=\"p\"><vt:i4>";
  const Member custom{"docProps/custom.xml", bytes(opens), 8};
  const auto tags = tags_of(build_zip({custom, kApp}).bytes);
  EXPECT_EQ(print_of(tags, "Company"), "Acme");

  // An iWork index that inflates to 1 GiB.
  const Member index{"index.xml", {}, 8, bomb};
  EXPECT_EQ(print_of(tags_of(build_zip({index, {"QuickLook/Thumbnail.jpg", Bytes(3, 1)}}).bytes), "PreviewImage"),
            "(Binary data 3 bytes, use -b option to extract)");
}

TEST(ZipReal, InfoZipAndOfficeWriters) {
  const fs::path dir = mwtest::temp_dir("zip");
  const std::string py = "/usr/bin/python3";
  // Skips unless zip is on the path and python3 can import the docx, openpyxl and odf modules.
  if (!mwtest::run("which zip") || !mwtest::run(py + " -c 'import docx, openpyxl, odf'"))
    GTEST_SKIP() << "zip or the Python office writers are missing";
  const std::string cd = "cd '" + dir.string() + "' && ";
  // -X leaves out extra fields, -0 stores mimetype and -9 deflates a.txt; the touched time has
  // even seconds, which the two-second DOS field holds exactly.
  ASSERT_TRUE(mwtest::run(cd + "printf 'application/epub+zip' > mimetype && seq 1 300 > a.txt && "
                               "touch -d '2022-03-04 05:06:08' mimetype && rm -f book.epub plain.zip && "
                               "zip -X0 book.epub mimetype && zip -X9 book.epub a.txt && zip -9 plain.zip a.txt"));
  const auto epub = mwtest::dump(dir / "book.epub");
  EXPECT_EQ(epub.value("ZIP\tZIP\tZipCompression"), "None");
  // The expected CRC comes from zlib's crc32 over the 20 mimetype bytes, printed as eight
  // lower-case hex digits.
  EXPECT_EQ(epub.value("ZIP\tZIP\tZipCRC"), "0x" + [] {
    char b[16];
    std::snprintf(b, sizeof b, "%08lx", crc32(0, reinterpret_cast<const Bytef*>("application/epub+zip"), 20));
    return std::string(b);
  }());
  EXPECT_EQ(epub.value("ZIP\tZIP\tZipCompressedSize"), "20");
  EXPECT_EQ(epub.value("ZIP\tZIP\tZipUncompressedSize"), "20");
  EXPECT_EQ(epub.value("ZIP\tZIP\tZipModifyDate"), "2022:03:04 05:06:08");
  EXPECT_EQ(epub.value("ZIP\tZIP\tMIMEType"), "application/epub+zip");
  // Keys are family0, family1 and name joined by tabs; the prefix count finds the eight entry
  // rows, present for an EPUB even though MIMEType is read.
  EXPECT_EQ(epub.count("ZIP\tZIP\tZip"), 8u);
  EXPECT_EQ(mwtest::dump(dir / "plain.zip").value("ZIP\tZIP\tZipCompression"), "Deflated");

  ASSERT_TRUE(mwtest::run(cd + py + " -c \"\nimport docx, datetime, openpyxl\n"
                               "from odf.opendocument import OpenDocumentText\nfrom odf import meta, dc, text\n"
                               "d = docx.Document(); d.core_properties.title = 'Tom & Jerry'\n"
                               "d.core_properties.author = 'Ann'\n"
                               "d.core_properties.created = datetime.datetime(2021, 3, 4, 5, 6, 7)\n"
                               "d.save('t.docx')\n"
                               "wb = openpyxl.Workbook(); wb.properties.creator = 'Xl'; wb.save('t.xlsx')\n"
                               "o = OpenDocumentText(); o.meta.addElement(dc.Title(text='Odt'))\n"
                               "o.meta.addElement(meta.InitialCreator(text='Ida'))\n"
                               "o.meta.addElement(meta.CreationDate(text='2022-02-03T04:05:06'))\n"
                               "o.meta.addElement(meta.UserDefined(name='Project', text='Apollo'))\n"
                               "o.text.addElement(text.P(text='x')); o.save('t.odt')\n\""));
  const auto docx = mwtest::dump(dir / "t.docx");
  EXPECT_EQ(docx.value("ZIP\tZIP\tTitle"), "Tom & Jerry");
  EXPECT_EQ(docx.value("ZIP\tZIP\tCreator"), "Ann");
  // The naive datetime written through docx comes back with a trailing Z.
  EXPECT_EQ(docx.value("ZIP\tZIP\tCreateDate"), "2021:03:04 05:06:07Z");
  EXPECT_NE(docx.value("ZIP\tZIP\tApplication"), "<none>");
  EXPECT_EQ(docx.value("ZIP\tZIP\tZipFileName"), "[Content_Types].xml");
  EXPECT_EQ(docx.count("ZIP\tZIP\tZip"), 8u);

  const auto xlsx = mwtest::dump(dir / "t.xlsx");
  EXPECT_EQ(xlsx.value("ZIP\tZIP\tCreator"), "Xl");
  EXPECT_NE(xlsx.value("ZIP\tZIP\tCreateDate"), "<none>");
  EXPECT_NE(xlsx.value("ZIP\tZIP\tModifyDate"), "<none>");
  EXPECT_EQ(xlsx.value("ZIP\tZIP\tApplication"), "Microsoft Excel");

  const auto odt = mwtest::dump(dir / "t.odt");
  EXPECT_EQ(odt.value("ZIP\tZIP\tTitle"), "Odt");
  EXPECT_EQ(odt.value("ZIP\tZIP\tInitial-creator"), "Ida");
  EXPECT_EQ(odt.value("ZIP\tZIP\tCreation-date"), "2022:02:03 04:05:06");
  EXPECT_EQ(odt.value("ZIP\tZIP\tUser-definedName"), "Project");
  EXPECT_EQ(odt.value("ZIP\tZIP\tUser-defined"), "Apollo");
  // As with the built package, a stored OpenDocument mimetype removes the entry rows and MIMEType.
  EXPECT_EQ(odt.count("ZIP\tZIP\tZip"), 0u);
  EXPECT_EQ(odt.value("ZIP\tZIP\tMIMEType"), "<none>");

  // An iWork package built with Info-ZIP: index.xml deflated, the thumbnail stored.
  ASSERT_TRUE(mwtest::run(cd + "mkdir -p QuickLook && printf '\\377\\330\\377\\331' > QuickLook/Thumbnail.jpg && "
                               "printf '<sl:document><sf:metadata><sf:authors><sf:string sfa:string=\"Ann\"/>"
                               "</sf:authors><sf:title><sf:string sfa:string=\"Deck\"/></sf:title></sf:metadata>"
                               "</sl:document>' > index.xml && rm -f t.key && zip -9 t.key index.xml && "
                               "zip -0 t.key QuickLook/Thumbnail.jpg"));
  const auto key = mwtest::dump(dir / "t.key");
  // The iWork metadata comes back under the XML family while the thumbnail stays under ZIP.
  EXPECT_EQ(key.value("XML\tXML\tAuthor"), "Ann");
  EXPECT_EQ(key.value("XML\tXML\tTitle"), "Deck");
  EXPECT_EQ(key.value("ZIP\tZIP\tPreviewImage"), "(Binary data 4 bytes, use -b option to extract)");
  fs::remove_all(dir);
}
