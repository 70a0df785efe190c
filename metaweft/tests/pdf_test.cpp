// PDF and PostScript: the keyword readers, the incremental-update PDF writer, the DSC comment
// writer, files from ghostscript and qpdf, and hostile inputs.

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/md5.hpp"
#include "base/read_budget.hpp"
#include "formats/pdf.hpp"
#include "formats/postscript.hpp"
#include "test_support.hpp"
#include "writer/container_writers.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::bytes;
using mwtest::cat;
using mwtest::find;
using mwtest::Pairs;
using mwtest::pairs;
using mwtest::print_of;

namespace {

// Sets the global PROCESS_COMPRESSED only for this call and turns it off again afterwards, so each
// test starts with compressed streams ignored. The read budget is sized to the text first. A
// failed parse counts as a test failure and yields an empty list.
std::vector<Tag> read_pdf(const std::string& text, bool compressed = false) {
  mw::read_budget::start(text.size());
  mw::formats::pdf::PROCESS_COMPRESSED = compressed;
  auto r = mw::formats::pdf::read_pdf(bytes(text));
  mw::formats::pdf::PROCESS_COMPRESSED = false;
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}

// The same wrapper for PostScript, which has no compressed-stream switch.
std::vector<Tag> read_ps(const B& data) {
  mw::read_budget::start(data.size());
  auto r = mw::formats::postscript::read_postscript(data);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  return r.ok() ? *r : std::vector<Tag>{};
}

// A PDF with a classic cross-reference section after `objects`, whose trailer names `info`.
std::string pdf_with(const std::string& objects, int info = 7, const std::string& trailer_extra = "") {
  // startxref is head.size(), the offset of the xref keyword that follows head. The section lists
  // only the free entry for object 0, and /Size is always 9.
  const std::string head = "%PDF-1.4\n" + objects;
  return head + "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 9 /Info " + std::to_string(info) + " 0 R" +
         trailer_extra + " >>\nstartxref\n" + std::to_string(head.size()) + "\n%%EOF\n";
}

// A minimal XMP packet whose dc:format comes out as a Format tag; counting Format tags shows
// whether a metadata stream was read.
const std::string kXmp =
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:format>application/pdf</dc:format>"
    "</rdf:Description></rdf:RDF></x:xmpmeta>";

// Compresses with zlib into a buffer of compressBound bytes. compress sets n to the bytes it
// wrote, and the resize keeps just those.
std::string deflate(const std::string& in) {
  uLongf n = compressBound(uLong(in.size()));
  std::string out(n, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(in.data()), uLong(in.size()));
  out.resize(n);
  return out;
}

// A Photoshop resource block holds 8BIM, the two-byte id, an empty name as two zero bytes, the
// four-byte size and the data, padded with one zero byte to an even length. For 3 data bytes that
// is 4 + 2 + 2 + 4 + 3 + 1 = 16 bytes.
B block(std::uint16_t id, const B& data) {
  B out = cat({bytes("8BIM"), mwtest::be16(id), {0, 0}, mwtest::be32(std::uint32_t(data.size())), data});
  if (data.size() % 2) out.push_back(0);
  return out;
}
// IPTC dataset 2:5 with a big-endian two-byte length; the readers report it as ObjectName.
B iptc_title(std::string_view s) { return cat({{0x1C, 2, 5}, mwtest::be16(unsigned(s.size())), bytes(s)}); }

}  // namespace

TEST(PdfReader, VersionAndFlags) {
  // %PDF-1. with no digit after the dot is refused.
  EXPECT_FALSE(mw::formats::pdf::read_pdf(bytes("%PDF-1.")).ok());
  EXPECT_NE(mw::formats::pdf::read_pdf(bytes("%PDX-1.7\n\n")).error().debug_string().find("not a PDF file"),
            std::string::npos);
  EXPECT_EQ(pairs(read_pdf("%PDF-1.7")), (Pairs{{"PDFVersion", "1.7"}, {"Linearized", "No"}}));
  // The version is cut to 15 bytes after %PDF-: 1.4, a space, the three control bytes, a space and
  // abcdefg.
  EXPECT_EQ(print_of(read_pdf("%PDF-1.4 \x01\x02\x03 abcdefghijklmnop\n"), "PDFVersion"), "1.4 \x01\x02\x03 abcdefg");
  // /Linearized must end within the first 4096 bytes; /Encrypt must lie in the first 8192.
  EXPECT_EQ(print_of(read_pdf("%PDF-1.5\n" + std::string(4081, ' ') + "/Linearized"), "Linearized"), "No");
  EXPECT_EQ(print_of(read_pdf("%PDF-1.5\n" + std::string(4070, ' ') + "/Linearized"), "Linearized"), "Yes");
  EXPECT_EQ(find(read_pdf("%PDF-1.5\n" + std::string(8991, ' ') + "/Encrypt 5 0 R"), "Encryption"), nullptr);
}

TEST(PdfReader, InfoDictionary) {
  // Title shows escaped parentheses, octal \101 as A, and the unknown escape \q kept with its
  // backslash. Author is UTF-16BE behind FEFF. The empty Producer and the indirect Subject give no
  // tags. The odd trailing digit in <486> adds nothing. D: given twice leaves just 2024.
  const std::string obj7 =
      "7 0 obj\n<< /Title (A \\(big\\) day \\101\\q) /Author <FEFF004A006F> /Producer () /Subject 3 0 R "
      "/Keywords <+5 48 65 6C\n6C 6F> /Creator <486> /CreationDate (D:20240102030405Z) /ModDate (D:D:2024) >>\nendobj\n";
  EXPECT_EQ(pairs(read_pdf(pdf_with(obj7))),
            (Pairs{{"PDFVersion", "1.4"}, {"Title", "A (big) day A\\q"}, {"Author", "Jo"}, {"Keywords", "\x05Hello"},
                   {"Creator", "H"}, {"CreateDate", "2024:01:02 03:04:05"}, {"ModifyDate", "2024"}, {"Linearized", "No"}}));
  // Every tag, PDFVersion and Linearized included, is in the PDF group.
  for (const Tag& t : read_pdf(pdf_with(obj7))) EXPECT_EQ(t.group, (mw::TagGroup{"PDF", "PDF", "Document"}));

  struct Case { std::string file; Pairs want; };
  // In the expected pairs, an /Encrypt in the trailer suppresses the Info tags. PDFDocEncoding
  // maps 0x80, 0xA0 and 0x93 to bullet, euro and the fi ligature. In the last case startxref 36
  // points inside object 7, which runs from 9 to 41.
  const Case cases[] = {
      // Object 112 does not answer for 12.
      {pdf_with("112 0 obj << /Title (Wrong) >> endobj\n12 0 obj << /Title (Right) >> endobj\n", 12), {{"Title", "Right"}}},
      // An incremental update: the last object and the last trailer count.
      {pdf_with("7 0 obj << /Title (Old) >> endobj\n", 7) + "7 0 obj << /Title (New) >> endobj\n" +
           "trailer\n<< /Size 9 /Info 7 0 R >>\nstartxref\n0\n%%EOF\n", {{"Title", "New"}}},
      {pdf_with("7 0 obj << /Title (T) >> endobj\n", 7, " /Encrypt 5 0 R"), {{"Encryption", "Yes"}}},
      // Dates: eight digits give the date alone; multi-byte characters at a cut stay unconverted.
      {pdf_with("7 0 obj << /CreationDate (D:20240102) /ModDate (D:2024\x80" "0102030405) >> endobj\n"),
       {{"CreateDate", "2024:01:02"}, {"ModifyDate", "2024\xE2\x80\xA2" "0102030405"}}},
      {pdf_with("7 0 obj << /Title\t(Tab) /Author\r\n(Line) >> endobj\n"), {{"Title", "Tab"}, {"Author", "Line"}}},
      {pdf_with("7 0 obj << /Title (\x80\xA0\x93) >> endobj\n"), {{"Title", "\xE2\x80\xA2\xE2\x82\xAC\xEF\xAC\x81"}}},
      // An Info named by a cross-reference stream, found through the last /XRef when the
      // startxref offset is wrong.
      {"%PDF-1.5\n7 0 obj << /Title (T) >> endobj\n8 0 obj << /Type /XRef /Info 7 0 R /Size 9 >>\nstream\n\nendstream\n"
       "endobj\nstartxref\n36\n%%EOF\n", {{"Title", "T"}}},
  };
  for (const Case& c : cases) {
    // pairs(..., 1) skips PDFVersion, and Linearized is removed, so only the Info tags are
    // compared.
    auto got = pairs(read_pdf(c.file), 1);
    std::erase_if(got, [](const auto& p) { return p.first == "Linearized"; });
    EXPECT_EQ(got, c.want) << c.file;
  }
}

namespace {

// A PDF ending in a cross-reference stream whose dictionary holds `xref_keys`.
std::string xref_stream_pdf(const std::string& objects, const std::string& xref_keys) {
  // startxref is head.size(), where 99 0 obj begins. The stream body is empty, with /Length 0.
  const std::string head = "%PDF-1.5\n" + objects;
  return head + "99 0 obj\n<< /DecodeParms << /Columns 5 /Predictor 12 >> /Type /XRef " + xref_keys +
         " /Length 0 >>\nstream\n\nendstream\nendobj\nstartxref\n" + std::to_string(head.size()) + "\n%%EOF\n";
}

// An object stream holding `objects` (number, body), deflated unless `plain`.
std::string object_stream(int number, const std::vector<std::pair<int, std::string>>& objects, bool plain = false) {
  // The header lists each object number with its body's offset, counted from /First, the end of
  // the header. Bodies are separated by newlines. For {1, A} and {2, BB} the header is 1 0 2 2 and
  // /First is 8.
  std::string header, bodies;
  for (const auto& [n, body] : objects) {
    header += std::to_string(n) + " " + std::to_string(bodies.size()) + " ";
    bodies += body + "\n";
  }
  // Unless plain, header and bodies are deflated together and /FlateDecode is declared. /Length is
  // the stored size.
  const std::string data = plain ? header + bodies : deflate(header + bodies);
  return std::to_string(number) + " 0 obj\n<< /Type /ObjStm /N " + std::to_string(objects.size()) + " /First " +
         std::to_string(header.size()) + (plain ? "" : " /Filter /FlateDecode") + " /Length " +
         std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\n";
}

}  // namespace

TEST(PdfReader, CrossReferenceStreamTrailers) {
  const std::string info = "<< /Producer (pdfTeX) /CreationDate (D:20250208122313Z) >>";
  const std::string catalog = "<< /Type /Catalog /PageLabels << /Nums [0 << /S /D >>] >> /Pages 3 0 R >>";
  const std::string pages = "<< /Type /Pages /Resources << /Font 9 0 R >> /Count 12 /Kids [4 0 R] >>";
  const std::string ordinary = "1 0 obj\n" + info + "\nendobj\n2 0 obj\n" + catalog + "\nendobj\n3 0 obj\n" + pages +
                               "\nendobj\n";
  const Pairs full = {{"Producer", "pdfTeX"}, {"CreateDate", "2025:02:08 12:23:13"}, {"PageCount", "12"}};
  // Object 5 with hand-written keys and no /Length, for the malformed headers at the end of the
  // cases.
  auto raw_stream = [](const std::string& keys, const std::string& data) {
    return "5 0 obj\n<< /Type /ObjStm " + keys + " >>\nstream\n" + data + "\nendstream\nendobj\n";
  };
  // plain is the result expected with compressed streams off, compressed the result with them on.
  struct Case { std::string file; Pairs plain, compressed; };
  const Case cases[] = {
      // Ordinary objects are read either way; /Count beats counting page objects.
      {xref_stream_pdf(ordinary + "4 0 obj << /Type /Page >> endobj\n", "/Root 2 0 R /Info 1 0 R"), full, full},
      // Objects inside object streams are read only with compressed streams on.
      {xref_stream_pdf(object_stream(5, {{1, info}, {2, catalog}, {3, pages}}), "/Root 2 0 R /Info 1 0 R"), {}, full},
      // (Uncompressed, the page tree node is counted as today's rule counts it.)
      {xref_stream_pdf(object_stream(5, {{1, info}, {2, catalog}, {3, pages}}, true), "/Root 2 0 R /Info 1 0 R"),
       {{"PageCount", "1"}}, full},
      // A later object stream updates an earlier one.
      {xref_stream_pdf(object_stream(5, {{1, "<< /Producer (old) >>"}}) + object_stream(6, {{1, "<< /Producer (new) >>"}}),
                       "/Info 1 0 R"), {}, {{"Producer", "new"}}},
      // Missing objects, broken references and encrypted files give nothing.
      {xref_stream_pdf("", "/Root 2 0 R /Info 1 0 R"), {}, {}},
      {xref_stream_pdf(ordinary, "/Root 2 0 /Info 1 0 R"), {full[0], full[1], {"PageCount", "1"}},
       {full[0], full[1], {"PageCount", "1"}}},
      {xref_stream_pdf(ordinary, "/Root 2 0 R /Info 1 0 R /Encrypt 7 0 R"), {{"PageCount", "1"}, {"Encryption", "Yes"}},
       {{"PageCount", "1"}, {"Encryption", "Yes"}}},
      // Hostile headers: an offset or /First past the data; a /N larger than the header.
      {xref_stream_pdf(raw_stream("/N 1 /First 6", "1 500 << /Producer (x) >>"), "/Info 1 0 R"), {}, {}},
      {xref_stream_pdf(raw_stream("/N 1 /First 4000", "1 0 << /Producer (x) >>"), "/Info 1 0 R"), {}, {}},
      {xref_stream_pdf(raw_stream("/N 99999 /First 4", "1 0 << /Producer (x) >>"), "/Info 1 0 R"), {}, {{"Producer", "x"}}},
  };
  // In the hostile cases, /N 1 /First 6 names offset 500 where only 19 body bytes follow, and
  // /First 4000 lies past the data. /N 99999 still yields the one object present when compressed
  // streams are on. The /Root without R still gives PageCount 1 both ways.
  for (const Case& c : cases)
    for (bool compressed : {false, true}) {
      auto got = pairs(read_pdf(c.file, compressed), 1);
      std::erase_if(got, [](const auto& p) { return p.first == "Linearized"; });
      EXPECT_EQ(got, compressed ? c.compressed : c.plain) << compressed << " " << c.file;
    }
}

namespace {

// `file` with an update appended: a classic section whose trailer holds `keys` and nothing else.
std::string updated(const std::string& file, const std::string& keys) {
  // Appends a section holding only the free entry. Its startxref is file.size(), where the
  // appended xref begins.
  return file + "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 9 " + keys + " >>\nstartxref\n" +
         std::to_string(file.size()) + "\n%%EOF\n";
}

std::string prev(std::size_t offset) { return "/Prev " + std::to_string(offset); }

}  // namespace

// A last trailer without /Info leaves it to the trailers its /Prev chain leads to, then to a
// linearized file's first-page trailer.
TEST(PdfReader, InfoFromEarlierTrailers) {
  const std::string info = "7 0 obj << /Title (Doc) >> endobj\n";
  const std::string base = pdf_with(info);
  // base_xref is where base's own section starts, so the update's /Prev leads back to the trailer
  // holding /Info 7 0 R.
  const std::size_t base_xref = base.find("xref");
  const std::string once = updated(base, prev(base_xref));
  // A cross-reference stream whose /Prev names the stream before it.
  const std::string first_stream = xref_stream_pdf(info, "/Info 7 0 R");
  // first_xref is the offset of the first cross-reference stream, which stream 98 names as /Prev.
  // startxref points at 98, which begins at first_stream.size().
  const std::size_t first_xref = first_stream.find("99 0 obj");
  const std::string streams = first_stream + "98 0 obj\n<< /Type /XRef " + prev(first_xref) +
                              " /Size 9 >>\nstream\n\nendstream\nendobj\nstartxref\n" +
                              std::to_string(first_stream.size()) + "\n%%EOF\n";
  // A linearized file: the trailer at the end holds /Size and /ID; startxref names nothing usable.
  const std::string linearized = "%PDF-1.4\n1 0 obj << /Linearized 1 /L 900 >> endobj\nxref\n0 1\n"
                                 "0000000000 65535 f \ntrailer << /Info 7 0 R /Root 5 0 R /Size 9 /Prev 400 >>\n"
                                 "startxref\n0\n%%EOF\n" + info + "xref\n0 1\n0000000000 65535 f \n"
                                 "trailer << /Size 9 /ID [<01><02>] >>\nstartxref\n0\n%%EOF\n";
  // Both startxref values are 0. The first-page trailer holds /Info with /Prev 400. The encrypted
  // copy puts /Encrypt 3 0 R into that trailer, just before /Root.
  const std::string linearized_encrypted = [&] {
    std::string s = linearized;
    s.insert(s.find("/Root"), "/Encrypt 3 0 R ");
    return s;
  }();
  // Two sections, each the other's /Prev (offsets of fixed width).
  auto section = [](std::size_t to) {
    // Offsets are zero-padded to ten digits, so every section is as long as section(0), and second
    // can be computed before any offset is written.
    char n[16];
    std::snprintf(n, sizeof n, "%010zu", to);
    return "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 9 /Prev " + std::string(n) + " >>\n";
  };
  // first follows the 9-byte %PDF-1.4\n and the info object, and second follows the first section.
  // Each section's /Prev names the other, and startxref names second.
  const std::size_t first = 9 + info.size(), second = first + section(0).size();
  const std::string loop = "%PDF-1.4\n" + info + section(second) + section(first) + "startxref\n" +
                           std::to_string(second) + "\n%%EOF\n";
  struct Case { std::string name, file; Pairs want; };
  // In self, the update names its own section, since pdf_with("").size() is where updated puts its
  // xref. past the end uses 1 << 30, and not a section points at offset 3, inside %PDF-1.4.
  const Case cases[] = {
      {"update", once, {{"Title", "Doc"}}},
      {"two updates", updated(once, prev(base.size())), {{"Title", "Doc"}}},
      {"streams", streams, {{"Title", "Doc"}}},
      {"linearized", linearized, {{"Title", "Doc"}}},
      {"linearized, encrypted", linearized_encrypted, {{"Encryption", "Yes"}}},
      // The last trailer's own /Info wins over an earlier one.
      {"own info", updated(base + "8 0 obj << /Title (New) >> endobj\n", "/Info 8 0 R " + prev(base_xref)),
       {{"Title", "New"}}},
      // Chains that loop, point past the end or at no section give nothing, and end.
      {"self", updated(pdf_with(""), prev(pdf_with("").size())), {}},
      {"loop", loop, {}},
      {"past the end", updated(pdf_with(""), prev(1u << 30)), {}},
      {"not a section", updated(base, prev(3)), {}},
  };
  for (const Case& c : cases) {
    auto got = pairs(read_pdf(c.file), 1);
    // PageCount is dropped as well, so only Title and Encryption are compared.
    std::erase_if(got, [](const auto& p) { return p.first == "Linearized" || p.first == "PageCount"; });
    EXPECT_EQ(got, c.want) << c.name;
  }
}

TEST(PdfReader, StreamsResourcesPagesAndMediaBox) {
  // Two copies of an uncompressed metadata stream give two Format tags, so each stream is read on
  // its own.
  const std::string meta = "1 0 obj << /Type /Metadata /Subtype /XML >>\nstream\n" + kXmp + "\nendstream endobj\n";
  // The same packet deflated, with CRLF after stream. Cutting 20 bytes removes the 11 of
  // \nendstream\n plus 9 of deflated data, and then no Format comes out.
  const std::string flate = "2 0 obj << /Type /Metadata /Filter /FlateDecode >>\nstream\r\n" + deflate(kXmp) + "\nendstream\n";
  auto count = [](const std::vector<Tag>& tags, std::string_view name) {
    return std::count_if(tags.begin(), tags.end(), [&](const Tag& t) { return t.name == name; });
  };
  EXPECT_EQ(count(read_pdf("%PDF-1.4\n" + meta + meta), "Format"), 2);
  EXPECT_EQ(count(read_pdf("%PDF-1.4\n" + flate), "Format"), 0);
  EXPECT_EQ(count(read_pdf("%PDF-1.4\n" + flate, true), "Format"), 1);
  EXPECT_EQ(count(read_pdf("%PDF-1.4\n" + flate.substr(0, flate.size() - 20) + "\nendstream\n", true), "Format"), 0);

  // Photoshop resources: a first "8BIM" that yields nothing, then IPTC without its digest tag.
  const B res = cat({bytes("8BIM junk "), block(0x0404, iptc_title("Sea"))});
  const auto tags = read_pdf("%PDF-1.4\n" + std::string(res.begin(), res.end()));
  EXPECT_EQ(print_of(tags, "ObjectName"), "Sea");
  EXPECT_EQ(find(tags, "CurrentIPTCDigest"), nullptr);

  struct Case { std::string body; Pairs want; };
  // MediaBox takes the first four items, printing 612.0 as 612, +0 and -0 as 0, and 1e2 as 100,
  // while abc is kept as written and the fifth item is dropped. Without /Count or /Type /Page
  // objects, each /Type /Pages node is counted, giving 1 and 2.
  const Case cases[] = {
      {"<< /Type /Pages /Count 3 /MediaBox [0 0 612.0 841.89] >> << /Type /Page >> << /Type/Page >> << /Type /Page >>",
       {{"MediaBox", "0, 0, 612, 841.89"}, {"PageCount", "3"}}},
      {"<</Type/Pages /MediaBox\n[ +0 -0 1e2 abc 9 ] >>", {{"MediaBox", "0, 0, 100, abc"}, {"PageCount", "1"}}},
      // The first node's box has three items; the second node's is read.
      {"<< /Type /Pages /MediaBox [0 0 5] >> << /Type /Pages /MediaBox [1 2 3 4] >>",
       {{"MediaBox", "1, 2, 3, 4"}, {"PageCount", "2"}}},
      {"<< /Type /Catalog >>", {}},
  };
  for (const Case& c : cases) {
    auto got = pairs(read_pdf("%PDF-1.4\n" + c.body), 1);
    got.pop_back();  // Linearized
    EXPECT_EQ(got, c.want) << c.body;
  }
}

TEST(PdfReader, HostileInputsStayLinear) {
  // n is 10 MiB, and each input repeats its unit until it is at least that long.
  const std::size_t n = 10u << 20;
  auto repeat = [&](std::string_view unit) {
    std::string s = "%PDF-1.4\n";
    while (s.size() < n) s += unit;
    return s;
  };
  // An empty Photoshop resource block of 12 bytes, repeated back to back.
  const B hdr = block(0x0400, {});
  // Sections each naming the one before as /Prev, as many as the file holds.
  std::string chain = "%PDF-1.4\n";
  // The first section, at offset 9, names itself as /Prev, and each later one names the section
  // before it. At about 33 bytes a section, 10 MiB holds over 300,000 of them.
  for (std::size_t last = 9; chain.size() < n;) {
    const std::size_t at = chain.size();
    chain += "xref\ntrailer << /Prev " + std::to_string(last) + " >>\n";
    last = at;
  }
  // Object streams are read only when a cross-reference stream names an object not found
  // elsewhere (7 here), so these end in one.
  const std::string xref_tail = "\n99 0 obj << /Type /XRef /Info 7 0 R /Root 7 0 R >>\nstream\n\nendstream\nendobj\n";
  // Deflate shrinks 16 MiB of zeros about a thousandfold, so 10 MiB of these streams would inflate
  // to around 10 GiB.
  const std::string bomb_stream = "1 0 obj << /Type /ObjStm /N 1 /First 4 /Filter /FlateDecode >>\nstream\n" +
                                  deflate(std::string(16u << 20, '\0')) + "\nendstream\n";
  // Each input must still give tags, at least PDFVersion, with compressed streams on.
  for (const std::string& f : {repeat(std::string(hdr.begin(), hdr.end())), repeat("/Type /Metadata stream\n"),
                               repeat("/Type /Pages "), repeat("8BIM"), repeat("/Type /ObjStm <<(( < obj ") + xref_tail,
                               repeat("1 0 obj << /Type /ObjStm /N 9 /First 4 >>\nstream\n7 0 << \nendstream\n") + xref_tail,
                               repeat(bomb_stream) + xref_tail, repeat("xref trailer << /Prev 9 >> "), chain,
                               "%PDF-1.4 /Linearized " + repeat("/Type /XRef trailer << >> ")}) {
    auto tags = read_pdf(f, true);
    EXPECT_FALSE(tags.empty());
  }
  // A metadata stream inflating to 1 GiB stops at the cap.
  std::string bomb;
  {
    // Streams 1,024 blocks of 1 MiB of zeros, 1 GiB in all, through deflate at level 9, finishing
    // on the last block. The inner loop drains output for as long as deflate fills the whole
    // buffer.
    z_stream z{};
    deflateInit(&z, 9);
    std::string zeros(1 << 20, '\0');
    std::string out(1 << 20, '\0');
    for (int i = 0; i < 1024; ++i) {
      z.next_in = reinterpret_cast<Bytef*>(zeros.data());
      z.avail_in = uInt(zeros.size());
      do {
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, i == 1023 ? Z_FINISH : Z_NO_FLUSH);
        bomb.append(out.data(), out.size() - z.avail_out);
      } while (z.avail_out == 0);
    }
    deflateEnd(&z);
  }
  auto tags = read_pdf("%PDF-1.4\n1 0 obj << /Type /Metadata /Filter /FlateDecode >>\nstream\n" + bomb + "\nendstream\n", true);
  // The header tag still comes out after inflation stops at the cap.
  EXPECT_EQ(print_of(tags, "PDFVersion"), "1.4");
}

TEST(PostScriptReader, HeaderComments) {
  // Outer parentheses go, and For is reported as Author. HiResBoundingBox and the plain % comment
  // give nothing, Pages keeps (atend), and the empty Title gives an empty tag. The Title after
  // %%EndComments is not read.
  const std::string head =
      "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: ((My doc))\n%%Creator: (A (b) c)\n%%For: Ann\n%%CreationDate: (Mon)\n"
      "%%BoundingBox: 0 0 10 20\n%%HiResBoundingBox: 0 0 10 20\n%%Pages: (atend)\n%%Title:\n% plain comment\n%%LanguageLevel: 2\n"
      "%%EndComments\n%%Title: late\n";
  const Pairs want = {{"Title", "My doc"}, {"Creator", "A (b) c"}, {"Author", "Ann"}, {"CreateDate", "Mon"},
                      {"BoundingBox", "0 0 10 20"}, {"Pages", "(atend)"}, {"Title", ""}, {"LanguageLevel", "2"}};
  EXPECT_EQ(pairs(read_ps(bytes(head))), want);
  // Bare CR line ends give the same tags.
  std::string cr = head;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  EXPECT_EQ(pairs(read_ps(bytes(cr))), want);
  // Only parentheses that enclose the whole text go, as often as they do.
  for (auto [written, read] : std::vector<std::pair<std::string, std::string>>{
           {"GPL Ghostscript 10000 (eps2write)", "GPL Ghostscript 10000 (eps2write)"},
           {"((Nested) (x))", "(Nested) (x)"}, {"(a) (b)", "(a) (b)"}, {"(((x)))", "x"}, {"(open", "(open"},
           {"(a\\)", "(a\\)"}, {"()", ""}, {")(", ")("}})
    EXPECT_EQ(print_of(read_ps(bytes("%!PS\n%%Creator: " + written + "\n")), "Creator"), read) << written;
  // The scan stops at the first line of code.
  EXPECT_EQ(pairs(read_ps(bytes("%!PS\nnewpath\n%%Title: x\n"))), Pairs{});
  // A header cut to %!P, one not starting with %!, and empty input are all refused.
  for (const B& bad : {bytes("%!P"), bytes("%PS-Adobe\n"), B{}}) EXPECT_FALSE(mw::formats::postscript::read_postscript(bad).ok());
}

namespace {

// A DOS EPS file: 30-byte header, the section, then a TIFF preview.
B dos_eps(const std::string& section, const B& preview, std::uint32_t section_len_extra = 0) {
  // The header holds the C5 D0 D3 C6 magic, the PostScript offset 30 and length, two zero words,
  // then the TIFF offset just past the section with its length, then 0x1234 in the checksum slot.
  // section_len_extra makes the declared length run past the section.
  const std::uint32_t len = std::uint32_t(section.size()) + section_len_extra;
  return cat({{0xC5, 0xD0, 0xD3, 0xC6}, mwtest::le32(30), mwtest::le32(len), mwtest::le32(0), mwtest::le32(0),
              mwtest::le32(30 + std::uint32_t(section.size())), mwtest::le32(std::uint32_t(preview.size())), {0x12, 0x34},
              bytes(section), preview});
}

std::string hex_lines(const B& b) {
  // Writes bytes as uppercase hex, 16 to a line, each line starting with % after a newline, and
  // adds a final newline. A 20-byte block takes two lines.
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (i % 16 == 0) out += "\n% ";
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 15];
  }
  return out + "\n";
}

}  // namespace

TEST(PostScriptReader, DosHeaderPhotoshopAndImageData) {
  const B iptc = iptc_title("Sea");
  const auto digest = mw::md5::md5(iptc);
  // The resources are the IPTC block, a 0x0425 block holding the true MD5 of the IPTC data, and a
  // second 0x0425 block of only 15 bytes, which adds no tag.
  const B res = cat({block(0x0404, iptc), block(0x0425, B(digest.begin(), digest.end())), block(0x0425, B(15, 1))});
  // Width and height come from the first two numbers, +20 as 20, and the whole line is kept as
  // ImageData. Only the first ImageData line counts.
  const std::string section = "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: T\n%%EndComments\n%BeginPhotoshop: 9" + hex_lines(res) +
                              "%EndPhotoshop\n%ImageData: 10 +20 8 3 \"x\"\n%ImageData: 1 2 3\n";
  const auto tags = read_ps(dos_eps(section, B(8, 7)));
  // CurrentIPTCDigest and the stored IPTCDigest both equal the MD5 of the IPTC bytes.
  EXPECT_EQ(pairs(tags), (Pairs{{"EPSFormat", "DOS Binary"}, {"Title", "T"}, {"CurrentIPTCDigest", mw::md5::md5_hex(iptc)},
                                {"ObjectName", "Sea"}, {"IPTCDigest", mw::md5::md5_hex(iptc)}, {"ImageWidth", "10"},
                                {"ImageHeight", "20"}, {"ImageData", "10 +20 8 3 \"x\""}}));
  // The section decodes as UTF-8 on its own, whatever bytes the preview holds.
  EXPECT_EQ(print_of(read_ps(dos_eps("%!PS-Adobe-3.0 EPSF-3.0\n%%Title: Caf\xC3\xA9\n", B{0xFF, 0xFE, 0x80})), "Title"),
            "Caf\xC3\xA9");
  // A section outside the file: not PostScript.
  auto r = mw::formats::postscript::read_postscript(dos_eps(section, {}, 1));
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().debug_string().find("not a PostScript file"), std::string::npos);
  // One number ends the reading without image tags.
  EXPECT_EQ(find(read_ps(bytes("%!PS\n%ImageData: 10\n%ImageData: 1 2\n")), "ImageWidth"), nullptr);
}

namespace {

namespace pw = mw::writer::pdf_writer;
namespace sw = mw::writer::ps_writer;

// Turns a writer result into text, or <error> if it failed.
std::string text_of(const mw::Result<mw::Bytes>& r) { return r ? std::string(r->begin(), r->end()) : "<error>"; }

}  // namespace

TEST(PdfWriter, IncrementalUpdateOfTheCurrentInfo) {
  // Object 3 also has a /Title, but the trailer names 7 as the Info.
  const std::string in = pdf_with(
      "3 0 obj << /Title (Outline) >> endobj\n7 0 obj << /Title (Old) /Author<4142> /Subject\t(Tabbed) /Keywords (k) >> endobj\n");
  std::vector<bool> changed;
  auto out = pw::write_pdf(bytes(in),
                           {{"Title", "New (x)"}, {"Author", "J\xC3\xB6rg"}, {"Producer", "P"}, {"Subject", "S"},
                            {"Keywords", "k"}, {"Rating", "5"}},
                           &changed);
  ASSERT_TRUE(out.ok());
  // Only Title and Author change. Producer is absent and is not added, Subject stays Tabbed in the
  // output, Keywords already holds k, and Rating brings nothing.
  EXPECT_EQ(changed, (std::vector<bool>{true, true, false, false, false, false}));
  const std::string s = text_of(out);
  ASSERT_EQ(s.substr(0, in.size()), in);  // no old byte moves
  const std::string added = s.substr(in.size());
  // The new Info is object 9, the old /Size, and keeps the other entries with their whitespace.
  // Title's parentheses are escaped. Author is written as UTF-16BE behind FEFF, with J ö r g as
  // 004A 00F6 0072 0067.
  EXPECT_NE(added.find("9 0 obj\n<< /Title (New \\(x\\)) /Author<FEFF004A00F600720067> /Subject\t(Tabbed) /Keywords (k) >>"),
            std::string::npos) << added;
  // The new trailer raises /Size to 10 and links back by /Prev to the old section. startxref names
  // the appended xref.
  EXPECT_NE(added.find("trailer\n<< /Size 10 /Prev " + std::to_string(in.find("xref")) + " /Info 9 0 R >>"), std::string::npos) << added;
  EXPECT_NE(added.find("startxref\n" + std::to_string(in.size() + added.find("xref")) + "\n%%EOF\n"), std::string::npos);
  auto tags = read_pdf(s);
  EXPECT_EQ(print_of(tags, "Title"), "New (x)");
  EXPECT_EQ(print_of(tags, "Author"), "J\xC3\xB6rg");

  // Nothing to change: the input itself.
  for (const mwtest::Pairs& p : {mwtest::Pairs{{"Producer", "P"}}, mwtest::Pairs{{"Title", "Old"}}, mwtest::Pairs{}})
    EXPECT_EQ(text_of(pw::write_pdf(bytes(in), p)), in);
  // Keys match without regard to case, so title set to its current value changes nothing.
  EXPECT_EQ(text_of(pw::write_pdf(bytes(pdf_with("7 0 obj << /Title (x) >> endobj\n", 7).replace(0, 0, "")), {{"title", "x"}})),
            pdf_with("7 0 obj << /Title (x) >> endobj\n", 7));
}

TEST(PdfWriter, XrefStreamsAndRefusals) {
  const std::string head = "%PDF-1.5\n7 0 obj << /Producer (p) >> endobj\n";
  // The input ends in a cross-reference stream with /W [1 4 2] covering objects 7 and 8, and has
  // no newline after %%EOF.
  const std::string xs = head + "8 0 obj\n<< /Type /XRef /Size 9 /W [1 4 2] /Index [7 2] /Root 1 0 R /Info 7 0 R /Length 0 >>\n"
                                "stream\n\nendstream\nendobj\nstartxref\n" + std::to_string(head.size()) + "\n%%EOF";
  auto out = pw::write_pdf(bytes(xs), {{"Producer", "New"}});
  const std::string s = text_of(out);
  ASSERT_EQ(s.substr(0, xs.size()), xs);
  EXPECT_NE(s.find("9 0 obj\n<< /Producer (New) >>"), std::string::npos);
  // The appended stream is object 10 with /Size 11 and covers objects 9 and 10. Its /Length 14 is
  // two entries of 1 + 4 + 2 = 7 bytes, and /Prev is head.size(), the old stream's offset.
  const std::size_t xref = s.find("10 0 obj\n<< /Type /XRef /Size 11 /Index [9 2] /W [1 4 2] /Prev " +
                                  std::to_string(head.size()) + " /Info 9 0 R /Root 1 0 R /Length 14 >>\nstream\n");
  ASSERT_NE(xref, std::string::npos) << s.substr(xs.size());
  EXPECT_TRUE(s.ends_with("startxref\n" + std::to_string(xref) + "\n%%EOF\n"));
  EXPECT_EQ(print_of(read_pdf(s), "Producer"), "New");  // the output reads back

  struct Case { std::string file; const char* error; };
  // The refusals are a bare %PDF, an encrypted file, an /Info 7 that no plain object holds
  // (reported as a compressed object stream), a trailer with no startxref, and a file cut to 60
  // bytes whose startxref lies past the end.
  const Case cases[] = {
      {"%PDF", "not a PDF file"},
      {pdf_with("7 0 obj << /Title (T) >> endobj\n", 7, " /Encrypt 5 0 R"), "encrypted"},
      {pdf_with("", 7), "compressed object stream"},
      {"%PDF-1.4\n7 0 obj << /Title (T) >> endobj\ntrailer << /Info 7 0 R /Size 8 >>\n", "trailer"},
      {pdf_with("7 0 obj << /Title (T) >> endobj\n").replace(0, 0, "").substr(0, 60) + "startxref\n999999\n", "trailer"},
  };
  for (const Case& c : cases) {
    auto r = pw::write_pdf(bytes(c.file), {{"Title", "x"}});
    ASSERT_FALSE(r.ok()) << c.file;
    EXPECT_NE(r.error().debug_string().find(c.error), std::string::npos) << r.error().debug_string();
  }
}

TEST(PostScriptWriter, CommentLinesAndDosHeader) {
  const std::string in = "%!PS-Adobe-3.0\n%%Title: Old\r\n%%TitleX: keep\n%%For: x\n%%EndComments\n%%Creator: body\n";
  std::vector<bool> changed;
  auto out = sw::write_postscript(bytes(in), {{"title", "New\nline"}, {"Author", "Ann"}, {"creator", "C"}, {"for", "Ann"}}, &changed);
  // Title and For are rewritten in parentheses, with the newline turned into a space and the
  // line's CRLF kept. Author goes to %%For. %%TitleX and the %%Creator after %%EndComments stay
  // untouched, and no Creator line is added.
  EXPECT_EQ(text_of(out), "%!PS-Adobe-3.0\n%%Title: (New line)\r\n%%TitleX: keep\n%%For: (Ann)\n%%EndComments\n%%Creator: body\n");
  EXPECT_EQ(changed, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(text_of(sw::write_postscript(bytes(in), {{"creator", "C"}})), in);

  const std::string section = "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: T\n%%EndComments\n";
  const B preview = {'I', 'I', 42, 0, 1, 2, 3, 4};
  const B eps = dos_eps(section, preview);
  // A longer Title grows the section, and the preview moves behind it.
  auto r = sw::write_postscript(eps, {{"Title", "Longer"}});
  ASSERT_TRUE(r.ok());
  const B& o = *r;
  const std::string new_section = "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: (Longer)\n%%EndComments\n";
  // The PostScript length and TIFF offset follow the new section size, the TIFF length stays 8,
  // and the checksum slot becomes FF FF.
  EXPECT_EQ(o, cat({{0xC5, 0xD0, 0xD3, 0xC6}, mwtest::le32(30), mwtest::le32(std::uint32_t(new_section.size())),
                    mwtest::le32(0), mwtest::le32(0), mwtest::le32(30 + std::uint32_t(new_section.size())),
                    mwtest::le32(8), {0xFF, 0xFF}, bytes(new_section), preview}));
  EXPECT_EQ(print_of(read_ps(o), "Title"), "Longer");
  // Refused: a DOS header declaring 100 bytes more than the section, and a file that is not
  // PostScript.
  EXPECT_FALSE(sw::write_postscript(dos_eps(section, preview, 100), {{"Title", "x"}}).ok());
  EXPECT_FALSE(sw::write_postscript(bytes("%PDF-1.4"), {{"Title", "x"}}).ok());
}

namespace {

// A temporary directory that is removed when the test leaves scope; / joins a file name to it as a
// string.
struct Scratch {
  fs::path dir = mwtest::temp_dir("pdf");
  ~Scratch() { fs::remove_all(dir); }
  std::string operator/(const std::string& n) const { return (dir / n).string(); }
};

void write_text(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// pdfmark /DOCINFO makes ps2pdf write these Info entries. The +01'00' date comes back as
// 2024:01:02 03:04:05, without its zone.
const char* kPage =
    "%!PS-Adobe-3.0\n%%Title: (Page)\n%%Creator: tester\n%%Pages: 1\n%%EndComments\n"
    "[ /Title (Doc Title) /Author (Ann Author) /CreationDate (D:20240102030405+01'00') /DOCINFO pdfmark\n"
    "/Helvetica findfont 20 scalefont setfont 72 720 moveto (Hello) show showpage\n";

// Runs the built metaweft-dump through the shell with the extra options, the path in single quotes
// and stderr dropped. It collects stdout and the pclose status.
mwtest::Dump dump_with(const std::string& options, const std::string& file) {
  mwtest::Dump d;
  const std::string cmd = std::string(MW_BINARY_DIR) + "/metaweft/metaweft-dump " + options + " '" + file + "' 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) d.out.append(buf, n);
  d.status = ::pclose(p);
  return d;
}

}  // namespace

TEST(PdfReader, GhostscriptAndQpdfFiles) {
  // Needs ps2pdf, qpdf, gs and convert-im6.q16 to be installed; if one of them does not run, an
  // ASSERT stops the test.
  Scratch s;
  write_text(s / "page.ps", kPage);
  ASSERT_TRUE(mwtest::run("ps2pdf " + s / "page.ps" + " " + s / "page.pdf"));
  auto d = mwtest::dump(s / "page.pdf");
  EXPECT_EQ(d.value("PDF\tPDF\tTitle"), "Doc Title");
  EXPECT_EQ(d.value("PDF\tPDF\tAuthor"), "Ann Author");
  EXPECT_EQ(d.value("PDF\tPDF\tCreateDate"), "2024:01:02 03:04:05");
  EXPECT_NE(d.value("PDF\tPDF\tProducer").find("Ghostscript"), std::string::npos);
  EXPECT_EQ(d.value("PDF\tPDF\tPageCount"), "1");
  EXPECT_EQ(d.value("PDF\tPDF\tLinearized"), "No");

  ASSERT_TRUE(mwtest::run("qpdf --linearize " + s / "page.pdf" + " " + s / "lin.pdf"));
  EXPECT_EQ(mwtest::dump(s / "lin.pdf").value("PDF\tPDF\tLinearized"), "Yes");
  // qpdf moves the Info and page objects into an object stream behind a cross-reference stream.
  ASSERT_TRUE(mwtest::run("qpdf --object-streams=generate " + s / "page.pdf" + " " + s / "objstm.pdf"));
  EXPECT_EQ(mwtest::dump(s / "objstm.pdf").value("PDF\tPDF\tTitle"), "<none>");
  d = mwtest::dump(s / "objstm.pdf", "--process-compressed");
  EXPECT_EQ(d.value("PDF\tPDF\tTitle"), "Doc Title");
  EXPECT_EQ(d.value("PDF\tPDF\tPageCount"), "1");
  ASSERT_TRUE(mwtest::run("qpdf --encrypt u o 256 -- " + s / "page.pdf" + " " + s / "enc.pdf"));
  // The encrypted copy reports Encryption but no Title.
  d = mwtest::dump(s / "enc.pdf");
  EXPECT_EQ(d.value("PDF\tPDF\tEncryption"), "Yes");
  EXPECT_EQ(d.value("PDF\tPDF\tTitle"), "<none>");

  // A Flate-compressed XMP stream is read only when asked.
  write_text(s / "flate.pdf", "%PDF-1.4\n1 0 obj << /Type /Metadata /Filter /FlateDecode >>\nstream\n" + deflate(kXmp) +
                                  "\nendstream\nendobj\n");
  EXPECT_EQ(mwtest::dump(s / "flate.pdf").count("XMP\t"), 0u);
  // dump_with passes the option to the binary, and the deflated XMP comes out as XMP-dc Format.
  EXPECT_EQ(dump_with("--process-compressed", s / "flate.pdf").value("XMP\tXMP-dc\tFormat"), "application/pdf");

  ASSERT_TRUE(mwtest::run("gs -q -dBATCH -dNOPAUSE -sDEVICE=eps2write -sOutputFile=" + s / "page.eps" + " " + s / "page.ps"));
  d = mwtest::dump(s / "page.eps");
  // Creator keeps its (eps2write) suffix, since only parentheses enclosing the whole text are
  // stripped.
  EXPECT_TRUE(d.value("PostScript\tPostScript\tCreator").starts_with("GPL Ghostscript")) << d.out;
  EXPECT_TRUE(d.value("PostScript\tPostScript\tCreator").ends_with(" (eps2write)")) << d.out;
  EXPECT_EQ(d.value("PostScript\tPostScript\tLanguageLevel"), "2");
  EXPECT_EQ(d.value("PostScript\tPostScript\tPages"), "1");
  EXPECT_NE(d.value("PostScript\tPostScript\tBoundingBox"), "<none>");

  // The same EPS with a Photoshop block, inside a DOS EPS file with a TIFF preview.
  ASSERT_TRUE(mwtest::run("convert-im6.q16 -size 4x4 xc:red " + s / "preview.tif"));
  const B file = mwtest::read_file(s / "page.eps");
  std::string section(file.begin(), file.end());
  // IPTC with ObjectName Sea plus dataset 2:25, Keywords, holding sky.
  const B iptc = cat({iptc_title("Sea"), {0x1C, 2, 25, 0, 3}, bytes("sky")});
  // 14 is the length of %%EndComments\n, so the Photoshop lines start right after it. The UTF-8
  // Title goes after the first line.
  const std::size_t end_comments = section.find("%%EndComments\n") + 14;
  section.insert(end_comments, "%BeginPhotoshop: 30" + hex_lines(block(0x0404, iptc)) + "%EndPhotoshop\n");
  section.insert(section.find('\n') + 1, "%%Title: (Caf\xC3\xA9)\n");
  const B dos = dos_eps(section, mwtest::read_file(s / "preview.tif"));
  std::ofstream(s / "dos.eps", std::ios::binary).write(reinterpret_cast<const char*>(dos.data()), std::streamsize(dos.size()));
  d = mwtest::dump(s / "dos.eps");
  EXPECT_EQ(d.value("PostScript\tPostScript\tEPSFormat"), "DOS Binary");
  EXPECT_EQ(d.value("PostScript\tPostScript\tTitle"), "Caf\xC3\xA9");  // not mixed up with the TIFF preview
  // CurrentIPTCDigest equals the MD5 of the IPTC bytes inserted above.
  EXPECT_EQ(d.value("PostScript\tPostScript\tCurrentIPTCDigest"), mw::md5::md5_hex(iptc));
  EXPECT_EQ(d.value("IPTC\tIPTCApplication\tObjectName"), "Sea");
  EXPECT_EQ(d.value("IPTC\tIPTCApplication\tKeywords"), "sky");
}

// Linearized files keep the whole trailer at the start; pdfinfo is the independent reader.
TEST(PdfReader, LinearizedFilesAgreeWithPdfinfo) {
  Scratch s;
  write_text(s / "page.ps",
             "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n[ /Title (Doc Title) /Author (Ann Author) /Subject (Sea) "
             "/Keywords (k1 k2) /Creator (tester) /CreationDate (D:20240102030405+01'00') /ModDate (D:20240203040506Z) "
             "/DOCINFO pdfmark\n/Helvetica findfont 20 scalefont setfont 72 720 moveto (Hello) show showpage\n");
  ASSERT_TRUE(mwtest::run("ps2pdf " + s / "page.ps" + " " + s / "page.pdf"));
  // pdfinfo's line for each Info key, and the engine's tag for it.
  const std::pair<std::string, std::string> keys[] = {
      {"Title", "Title"},     {"Author", "Author"},     {"Subject", "Subject"},       {"Keywords", "Keywords"},
      {"Creator", "Creator"}, {"Producer", "Producer"}, {"CreationDate", "CreateDate"}, {"ModDate", "ModifyDate"}};
  struct Case { std::string qpdf, options; bool info; };
  const Case cases[] = {
      {"--linearize", "", true},
      {"--linearize --object-streams=generate", "--process-compressed", true},
      {"--linearize --encrypt u o 256 --", "", false},  // Info strings are ciphertext
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(mwtest::run("qpdf " + c.qpdf + " " + s / "page.pdf" + " " + s / "lin.pdf")) << c.qpdf;
    // -upw u opens the encrypted copy, and -rawdates keeps the D: form. A leading newline lets the
    // first key be found like the others.
    const std::string info = "\n" + mwtest::capture("pdfinfo -upw u -rawdates " + s / "lin.pdf");
    const auto d = mwtest::dump(s / "lin.pdf", c.options);
    EXPECT_EQ(d.value("PDF\tPDF\tLinearized"), "Yes") << c.qpdf;
    for (const auto& [key, tag] : keys) {
      const std::size_t at = info.find("\n" + key + ":");
      ASSERT_NE(at, std::string::npos) << c.qpdf << " " << key << info;
      // Skips the newline, the key and the colon, then the spaces that pad the value column.
      const std::size_t v = info.find_first_not_of(' ', at + key.size() + 2);
      std::string want = info.substr(v, info.find('\n', v) - v);
      if (key.ends_with("Date"))  // D:YYYYMMDDhhmmss and a zone
        want = want.substr(2, 4) + ":" + want.substr(6, 2) + ":" + want.substr(8, 2) + " " + want.substr(10, 2) + ":" +
               want.substr(12, 2) + ":" + want.substr(14, 2);
      // For D:20240102030405+01'00' the substrings give 2024:01:02 03:04:05, dropping the zone.
      EXPECT_EQ(d.value("PDF\tPDF\t" + tag), c.info ? want : "<none>") << c.qpdf << " " << key;
    }
  }
}

// pdfTeX writes its Info as an ordinary object behind a cross-reference stream and its page
// tree inside object streams; pdfinfo is the independent reader.
TEST(PdfReader, PdfTexManual) {
  // A pdfTeX manual from a system package, which must be installed.
  const std::string file = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
  const std::string info = "\n" + mwtest::capture("pdfinfo -rawdates " + file);
  auto field = [&](const std::string& key) {
    const std::size_t at = info.find("\n" + key + ":");
    if (at == std::string::npos) return std::string("<none>");
    const std::size_t v = info.find_first_not_of(' ', at + key.size() + 2);
    return info.substr(v, info.find('\n', v) - v);
  };
  ASSERT_NE(field("Producer").find("pdfTeX"), std::string::npos) << info;
  const std::string raw_date = field("CreationDate");  // D:YYYYMMDDhhmmss...
  ASSERT_GE(raw_date.size(), 16u);
  // Turns D:YYYYMMDDhhmmss into the tag's form with substrings at 2, 6, 8, 10, 12 and 14.
  const std::string date = raw_date.substr(2, 4) + ":" + raw_date.substr(6, 2) + ":" + raw_date.substr(8, 2) + " " +
                           raw_date.substr(10, 2) + ":" + raw_date.substr(12, 2) + ":" + raw_date.substr(14, 2);
  for (const char* options : {"", "--process-compressed"}) {
    auto d = mwtest::dump(file, options);
    EXPECT_EQ(d.value("PDF\tPDF\tProducer"), field("Producer"));
    EXPECT_EQ(d.value("PDF\tPDF\tCreator"), field("Creator"));
    EXPECT_EQ(d.value("PDF\tPDF\tCreateDate"), date);
    EXPECT_EQ(d.value("PDF\tPDF\tPageCount"), *options ? field("Pages") : "<none>") << options;
  }
}
