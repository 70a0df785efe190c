// Transfers into PDF and EPS files from ghostscript and qpdf: every old byte stays, the result
// passes qpdf's check, and files that cannot be updated safely are refused untouched.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/metadata_engine.hpp"
#include "test_support.hpp"

namespace me = Snapmender_lib::engine::metadata_engine;
using Snapmender_lib::models::transfer::OutputMode;
using Snapmender_lib::models::transfer::TransferMode;
using Snapmender_lib::models::transfer::TransferOptions;
using namespace snapmender_test;

namespace {

// A full transfer written back over the target file itself, with both trailing options left empty.
const TransferOptions kOverwrite{TransferMode::Full, OutputMode::Overwrite, std::nullopt, std::nullopt};
// A non-ASCII UTF-8 creator, so both the PDF Info writer and the EPS comment writer must carry
// multibyte text.
const std::string kCreator = "J\xC3\xB6rg \xC3\x9Cnal";

void write_text(const std::string& path, const std::string& text) { write_all(path, Bytes(text.begin(), text.end())); }

// Runs cmd through the shell with stderr merged into stdout and reads until EOF, so tool
// diagnostics show up in assertion messages.
std::string output_of(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

// Each test gets a fresh temp dir holding src.xmp (one title and one creator) and page.ps, which
// sets an outline item and Info fields for the converters to carry into PDF and EPS.
struct Files {
  TempDir dir;
  std::string source = dir / "src.xmp";
  Files() {
    write_text(source,
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>New Title</rdf:li></rdf:Alt></dc:title>"
               "<dc:creator><rdf:Seq><rdf:li>" + kCreator + "</rdf:li></rdf:Seq></dc:creator>"
               "</rdf:Description></rdf:RDF></x:xmpmeta>");
    write_text(dir / "page.ps",
               "%!PS-Adobe-3.0\n%%Title: (Page)\n%%Creator: tester\n%%EndComments\n"
               "[ /Title (Chapter One) /Page 1 /OUT pdfmark\n"
               "[ /Title (Old Title) /Author (Ann) /Creator (Old Creator) /DOCINFO pdfmark\n"
               "/Helvetica findfont 20 scalefont setfont 72 720 moveto (Hello) show showpage\n");
  }
  // Joins a name onto the temp dir, so f / "gs.pdf" names a file inside it.
  std::string operator/(const std::string& n) const { return dir / n; }
};

// A PDF whose only cross-reference section is an uncompressed xref stream.
std::string xref_stream_pdf() {
  std::string s = "%PDF-1.5\n";
  std::vector<std::size_t> at;
  // Objects are numbered from 1 in call order, and at records each one's byte offset for the xref
  // rows.
  auto obj = [&](const std::string& body) {
    at.push_back(s.size());
    s += std::to_string(at.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  obj("<< /Type /Catalog /Pages 2 0 R >>");
  obj("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  obj("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>");
  obj("<< /Title (Old Title) /Creator (Old Creator) >>");
  const std::size_t xref = s.size();
  // The xref stream is object 5, so its own offset becomes the fifth object row.
  at.push_back(xref);
  std::string rows = std::string("\0\0\0\0\0\xFF\xFF", 7);
  // Each row follows /W [1 4 2]: a type byte of 1, the four offset bytes most significant first,
  // then a two-byte zero generation.
  for (std::size_t off : at) {
    rows += '\x01';
    for (int shift = 24; shift >= 0; shift -= 8) rows += static_cast<char>((off >> shift) & 0xFF);
    rows += std::string(2, '\0');
  }
  // /Size 6 covers objects 0 through 5; /Info points at object 4, which holds the old Title and
  // Creator.
  s += "5 0 obj\n<< /Type /XRef /Size 6 /W [1 4 2] /Root 1 0 R /Info 4 0 R /Length " + std::to_string(rows.size()) +
       " >>\nstream\n" + rows + "\nendstream\nendobj\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return s;
}

}  // namespace

TEST(PdfTransfer, InfoUpdatedAfterEveryOldByte) {
  Files f;
  ASSERT_EQ(sh("ps2pdf '" + f / "page.ps" + "' '" + f / "gs.pdf" + "'"), 0);
  write_text(f / "xs.pdf", xref_stream_pdf());
  // qpdf must accept the hand-built file before any transfer, so a later failure points at the
  // transfer and not the fixture.
  ASSERT_NE(output_of("qpdf --check '" + f / "xs.pdf" + "'").find("No syntax or stream encoding errors"), std::string::npos);
  for (const char* name : {"gs.pdf", "xs.pdf"}) {
    const std::string path = f / name;
    const Bytes before = read_all(path);
    auto r = me::transfer(f.source, path, kOverwrite);
    ASSERT_TRUE(r.ok()) << r.error().display();
    // Two fields move: the title and the creator.
    EXPECT_EQ(r.value().fields_transferred, 2u) << name;
    const Bytes after = read_all(path);
    ASSERT_GT(after.size(), before.size());
    // The old bytes must form an exact prefix of the result, so the update was only appended.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << name;
    EXPECT_NE(output_of("qpdf --check '" + path + "'").find("No syntax or stream encoding errors"), std::string::npos) << name;
    const std::string info = output_of("pdfinfo '" + path + "'");
    EXPECT_NE(info.find("Title:           New Title"), std::string::npos) << info;
    // Changed: the transfer's Creator is the author; the creating application stays.
    EXPECT_NE(info.find("Author:          " + kCreator), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         Old Creator"), std::string::npos) << info;
  }
  // Our reader sees the classic file's new Info; the outline item keeps its title.
  auto m = me::read_metadata(f / "gs.pdf");
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(*m.value().raw_fields.find("Title"), "New Title");
  EXPECT_EQ(*m.value().raw_fields.find("Author"), kCreator);
  const Bytes gs = read_all(f / "gs.pdf");
  // The outline item from the PostScript must survive the Info update.
  const std::string outline = "(Chapter One)";
  EXPECT_NE(std::search(gs.begin(), gs.end(), outline.begin(), outline.end()), gs.end());
}

TEST(PdfTransfer, UnsafeFilesAreRefusedUntouched) {
  Files f;
  ASSERT_EQ(sh("ps2pdf '" + f / "page.ps" + "' '" + f / "gs.pdf" + "'"), 0);
  // An encrypted PDF and one with object streams, built from the same ghostscript output.
  ASSERT_EQ(sh("qpdf --encrypt u o 256 -- '" + f / "gs.pdf" + "' '" + f / "enc.pdf" + "'"), 0);
  ASSERT_EQ(sh("qpdf --object-streams=generate '" + f / "gs.pdf" + "' '" + f / "objstm.pdf" + "'"), 0);
  for (const char* name : {"enc.pdf", "objstm.pdf"}) {
    const Bytes before = read_all(f / name);
    auto r = me::transfer(f.source, f / name, kOverwrite);
    EXPECT_FALSE(r.ok()) << name;
    // transfer must fail and leave each file byte-for-byte unchanged.
    EXPECT_EQ(read_all(f / name), before) << name;
  }
  // Exactly src.xmp, page.ps, gs.pdf, enc.pdf and objstm.pdf, so no temporary or extra file is
  // left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path), fs::directory_iterator()), 5);
}

TEST(PdfTransfer, DosEpsHeaderFollowsTheSection) {
  Files f;
  ASSERT_EQ(sh("gs -q -dBATCH -dNOPAUSE -sDEVICE=eps2write -sOutputFile='" + f / "page.eps" + "' '" + f / "page.ps" + "'"), 0);
  ASSERT_EQ(sh("convert-im6.q16 -size 4x4 xc:red '" + f / "preview.tif" + "'"), 0);
  Bytes section = read_all(f / "page.eps");
  const std::string title = "%%Title: (Old)\n";
  section.insert(section.begin() + 24, title.begin(), title.end());  // after the first line
  const Bytes preview = read_all(f / "preview.tif");
  auto le32 = [](std::uint32_t v) { return Bytes{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; };
  // Header: four fixed bytes, then six little-endian words (section offset 30 and length, two
  // zeros, preview offset 30 + length and preview length), then two zero bytes, for 4 + 24 + 2 =
  // 30 bytes before the section.
  Bytes eps = {0xC5, 0xD0, 0xD3, 0xC6};
  for (std::uint32_t v : {30u, std::uint32_t(section.size()), 0u, 0u, 30u + std::uint32_t(section.size()),
                          std::uint32_t(preview.size())}) {
    auto b = le32(v);
    eps.insert(eps.end(), b.begin(), b.end());
  }
  eps.insert(eps.end(), {0, 0});
  eps.insert(eps.end(), section.begin(), section.end());
  eps.insert(eps.end(), preview.begin(), preview.end());
  write_all(f / "dos.eps", eps);

  auto r = me::transfer(f.source, f / "dos.eps", kOverwrite);
  ASSERT_TRUE(r.ok()) << r.error().display();
  const Bytes out = read_all(f / "dos.eps");
  const std::string text(out.begin(), out.end());
  EXPECT_NE(text.find("%%Title: (New Title)\n"), std::string::npos);
  EXPECT_NE(text.find("%%For: (" + kCreator + ")"), std::string::npos);
  // The creator is written to %%For, not to %%Creator.
  EXPECT_EQ(text.find("%%Creator: (" + kCreator + ")"), std::string::npos);
  auto u32 = [&](std::size_t at) { return std::uint32_t(out[at]) | (out[at + 1] << 8) | (out[at + 2] << 16) | (std::uint32_t(out[at + 3]) << 24); };
  // The section length is read at byte 8 and the preview offset at byte 20; once the section
  // grows, the preview must start at 30 + len and still end the file.
  const std::uint32_t len = u32(8), tiff = u32(20);
  EXPECT_EQ(tiff, 30 + len);
  EXPECT_EQ(u32(24), preview.size());
  EXPECT_TRUE(std::equal(preview.begin(), preview.end(), out.begin() + tiff));
  EXPECT_EQ(out.size(), tiff + preview.size());
  auto m = me::read_metadata(f / "dos.eps");
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(*m.value().raw_fields.find("Title"), "New Title");
}
