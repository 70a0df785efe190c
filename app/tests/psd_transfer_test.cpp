// Transfers into Photoshop documents made by ImageMagick: values land in the IPTC and XMP
// resources, merge with what is there, and nothing outside the resources section moves.
#include <algorithm>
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

// Wraps the given properties in one rdf:Description that declares the dc and photoshop namespaces,
// so each sidecar only has to supply its own elements.
std::string sidecar(const std::string& body) {
  return "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
         "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
         "xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/'>" +
         body + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

void write_text(const std::string& path, const std::string& text) { write_all(path, Bytes(text.begin(), text.end())); }

// Reads four bytes at the given offset as a big-endian unsigned number, the byte order PSD headers
// use; the caller must make sure that at+3 is inside the buffer.
std::uint32_t be32_at(const Bytes& b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// [start, end) of the image-resources section.
std::pair<std::size_t, std::size_t> section_of(const Bytes& psd) {
  // In the PSD layout a 26-byte header is followed by a 4-byte colour-mode-data length, then that
  // data, then the 4-byte resources length. With no colour-mode data the section therefore starts
  // at 34, and its length is read at 30.
  const std::size_t start = 34 + be32_at(psd, 26);
  return {start, start + be32_at(psd, start - 4)};
}

std::string field(const std::string& path, const std::string& name) {
  auto m = me::read_metadata(path);
  if (!m.ok()) return "<error>";
  auto v = m.value().raw_fields.find(name);
  return v ? *v : "<none>";
}

const TransferOptions kOverwrite{TransferMode::Full, OutputMode::Overwrite, std::nullopt, std::nullopt};

}  // namespace

TEST(PsdTransfer, ValuesLandMergeAndLeaveTheRestAlone) {
  TempDir dir;
  const std::string psd = dir / "art.psd", first = dir / "first.xmp", second = dir / "second.xmp";
  // -density 300 gives the document a resolution that the transfer must leave in place; this is
  // checked after the first transfer.
  ASSERT_EQ(sh("convert-im6.q16 -size 20x10 xc:red -density 300 -units PixelsPerInch '" + psd + "'"), 0);
  write_text(first, sidecar("<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>First</rdf:li></rdf:Alt></dc:title>"
                            "<photoshop:City>Paris</photoshop:City>"));
  write_text(second, sidecar("<dc:creator><rdf:Seq><rdf:li>Ann</rdf:li></rdf:Seq></dc:creator>"));
  const Bytes before = read_all(psd);

  auto r = me::transfer(first, psd, kOverwrite);
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(field(psd, "Title"), "First");
  EXPECT_EQ(field(psd, "City"), "Paris");
  EXPECT_EQ(field(psd, "XResolution"), "300");

  // The second sidecar holds only a creator. The earlier title and city must still be there
  // afterwards, which shows that values merge into the existing resources instead of replacing
  // them.
  r = me::transfer(second, psd, kOverwrite);
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(field(psd, "Creator"), "Ann");
  EXPECT_EQ(field(psd, "Title"), "First");
  EXPECT_EQ(field(psd, "City"), "Paris");

  // Outside the resources section every byte is the old one.
  const Bytes after = read_all(psd);
  const auto [s0, e0] = section_of(before);
  const auto [s1, e1] = section_of(after);
  EXPECT_EQ(s0, s1);
  // Everything before the resources length field must match. The four length bytes themselves may
  // change as the section grows.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + long(s0 - 4), after.begin()));
  EXPECT_TRUE(std::equal(before.begin() + long(e0), before.end(), after.begin() + long(e1), after.end()));
  // The old resources are all still there, in front of the new ones.
  EXPECT_TRUE(std::equal(before.begin() + long(s0), before.begin() + long(e0), after.begin() + long(s1)));
  // Only the document and the two sidecars remain, so no temporary file was left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 3);
}

TEST(PsdTransfer, DamagedFileIsRefusedUntouched) {
  TempDir dir;
  const std::string psd = dir / "bad.psd", src = dir / "src.xmp";
  ASSERT_EQ(sh("convert-im6.q16 -size 4x4 xc:red '" + psd + "'"), 0);
  Bytes b = read_all(psd);
  const auto [start, end] = section_of(b);
  (void)end;
  b.resize(start + 2);  // the resources section runs past the end
  write_all(psd, b);
  write_text(src, sidecar("<photoshop:City>Paris</photoshop:City>"));
  auto r = me::transfer(src, psd, kOverwrite);
  EXPECT_FALSE(r.ok());
  // The refused file keeps its truncated bytes, and no extra file appears in the folder.
  EXPECT_EQ(read_all(psd), b);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);
}
