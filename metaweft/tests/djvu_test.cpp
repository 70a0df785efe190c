// BZZ decompression and DjVu documents: the coder's table, edge-case streams, byte-exact round
// trips against the DjVu tools' encoder, built chunk trees and documents the real tools wrote.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/bzz.hpp"
#include "formats/bzz_table.hpp"
#include "formats/djvu.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace bzz = metaweft::formats::bzz;
namespace fs = std::filesystem;
using mwtest::be32;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;

namespace {

// The test streams live under the source tree named by MW_SOURCE_DIR, not in the optional corpus,
// so these tests never skip.
fs::path stream_dir() { return fs::path(MW_SOURCE_DIR) / "metaweft/tests/data/bzz"; }
Bytes stream_file(const std::string& name) { return mwtest::read_file(stream_dir() / name); }

// Each decode starts a budget sized to its own input, so the streams decoded by one test do not
// spend each other's allowance.
std::optional<Bytes> decode(const Bytes& b) {
  mw::read_budget::start(b.size());
  return bzz::decode(b);
}

// An IFF-style chunk has a 4-byte id, a big-endian body length that leaves out padding, the body,
// and one zero pad byte when the body is odd. For example, a body of "abc" gives 4 + 4 + 3 + 1 =
// 12 bytes.
Bytes chunk(std::string_view id, const Bytes& body) {
  Bytes out = cat({bytes(id), be32(std::uint32_t(body.size())), body});
  if (body.size() % 2) out.push_back(0);
  return out;
}
// A FORM chunk's body begins with its 4-byte type, and that type is counted in the FORM length.
Bytes form(std::string_view type, const Bytes& inner) { return chunk("FORM", cat({bytes(type), inner})); }
Bytes document(std::string_view type, const Bytes& inner) {
  // A whole document is the "AT&T" magic followed by one outer FORM.
  return cat({bytes("AT&T"), form(type, inner)});
}
// INFO: width, height, version 0.24, dpi (little-endian), gamma x 10, flags.
Bytes info(unsigned w, unsigned h, unsigned dpi, std::uint8_t gamma, std::uint8_t flags) {
  // The INFO body is 10 bytes. In the tests below, gamma 22 prints as "2.2", 10 prints as "1.0",
  // and 0 gives no Gamma tag at all.
  return chunk("INFO", cat({mwtest::be16(w), mwtest::be16(h), {24, 0}, mwtest::le16(dpi), {gamma, flags}}));
}

Pairs read(const Bytes& file) {
  mw::read_budget::start(file.size());
  auto tags = mw::formats::djvu::read_djvu(file);
  EXPECT_TRUE(tags.ok());
  // On failure the result is a single ("error", text) pair, so a mismatched EXPECT_EQ shows the
  // reader's error message.
  return tags.ok() ? mwtest::pairs(*tags) : Pairs{{"error", tags.error().text}};
}
// The tags of one annotation chunk, after the page's SubfileType.
Pairs ant(const std::string& text) {
  Pairs p = read(document("DJVU", chunk("ANTa", bytes(text))));
  // Assumes the first pair is the page's SubfileType, which every DJVU document yields before its
  // annotations.
  p.erase(p.begin());
  return p;
}

}  // namespace

TEST(Bzz, TableMatchesPublishedData) {
  const fs::path file = mwtest::corpus_dir().parent_path() / "data/djvu-zp-table.tsv";
  // The published table sits beside the corpus directory. Without it the test is skipped, not
  // failed.
  if (!fs::exists(file)) GTEST_SKIP() << file.string() << " is missing";
  std::ifstream in(file);
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    // Blank lines, '#' comments and the header row that starts with "state" are skipped.
    if (line.empty() || line[0] == '#' || line.rfind("state", 0) == 0) continue;
    std::istringstream f(line);
    unsigned state, up, dn;
    std::string p, m;
    // The columns are state, p and m in hex, then the decimal up and down next states.
    f >> state >> p >> m >> up >> dn;
    ASSERT_LT(state, 251u);
    const bzz::ZpRow& r = bzz::kZpTable[state];
    EXPECT_EQ(r.p, std::stoul(p, nullptr, 16)) << state;
    EXPECT_EQ(r.m, std::stoul(m, nullptr, 16)) << state;
    EXPECT_EQ(r.up, up) << state;
    EXPECT_EQ(r.dn, dn) << state;
    ++rows;
  }
  EXPECT_EQ(rows, 251);
  // Rows 251 to 255 lie past the published rows and must be all zero.
  for (unsigned s = 251; s < 256; ++s) {
    const bzz::ZpRow& r = bzz::kZpTable[s];
    EXPECT_EQ(r.p | r.m | r.up | r.dn, 0) << s;
  }
}

// Before any adaptation each raw decision returns the complement of one input bit, so the first
// three bytes hold the complement of the block size; what follows was found by decoding.
TEST(Bzz, MalformedAndEdgeStreams) {
  struct Case {
    const char* what;
    Bytes in;
    std::optional<Bytes> out;
  };
  // Sixty-one 0xFF bytes, one more than the 60 used by the "needs a 25th fill byte" case.
  const Bytes ff61(61, 0xFF);
  const std::vector<Case> cases = {
      {"empty input", {}, std::nullopt},
      {"size 0", {0xFF, 0xFF, 0xFF}, Bytes{}},
      {"one byte, 0xFF supplied after it", {0xFF}, Bytes{}},
      {"size 256, 255 zeros", {0xFF, 0xFE}, Bytes(255, 0)},
      {"one byte, the same with 0xFF after it", {0xFF, 0xFE, 0xFF}, Bytes(255, 0)},
      {"4194305 symbols", {0xBF, 0xFF, 0xFE}, std::nullopt},
      {"size 1, one symbol and no marker", {0xFF, 0xFF, 0xFE, 0xEB, 0x8C}, std::nullopt},
      {"size 1, marker at position 0", {0xFF, 0xFF, 0xFE, 0x3F}, std::nullopt},
      {"size 3", {0xFF, 0xFF, 0xFC, 0x5F}, Bytes{0, 0}},
      {"size 3, inverse sort check fails", {0xFF, 0xFF, 0xFC, 0x72, 0x04}, std::nullopt},
      // The start of a 2 MiB block of zeros; the rest of its stream is read as 0xFF.
      {"needs exactly 24 fill bytes", cat({{0xDF, 0xFF, 0xFF}, ff61}), Bytes(2097151, 0)},
      {"needs a 25th fill byte", cat({{0xDF, 0xFF, 0xFF}, Bytes(60, 0xFF)}), std::nullopt},
  };
  // A mismatch between success and failure stops the test and names the case. Bytes are compared
  // only when decoding succeeded.
  for (const Case& c : cases) {
    const auto got = decode(c.in);
    ASSERT_EQ(got.has_value(), c.out.has_value()) << c.what;
    if (got) EXPECT_TRUE(*got == *c.out) << c.what << ": " << got->size() << " bytes";
  }
}

TEST(Bzz, OversizedBlockTakesNothingFromTheBudget) {
  // The budget starts at 3. The stream that follows is the one rejected as "4194305 symbols" in
  // the previous test. Leaving remaining() unchanged shows the size check happens before any
  // charge.
  mw::read_budget::start(3);
  const auto before = mw::read_budget::remaining();
  EXPECT_FALSE(bzz::decode(Bytes{0xBF, 0xFF, 0xFE}));
  EXPECT_EQ(mw::read_budget::remaining(), before);
  // The largest block (bzz -e4096 of 4 MiB of zeros) is paid for before it is decoded.
  const Bytes largest = {0xBF, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDC, 0x5E, 0xBF, 0xFF, 0xFF, 0xFF, 0x64, 0x9E, 0x9F};
  const auto out = bzz::decode(largest);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), 4194303u);
  // The test expects one decoded block of the largest size to cost 6 x 4194304 = 25,165,824 budget
  // units.
  EXPECT_EQ(before - mw::read_budget::remaining(), 6u * 4194304);
  // Drains the budget in 1 MiB charges until a charge is refused. Decoding the same stream must
  // then fail, which shows the charge is taken before decoding starts.
  while (mw::read_budget::charge(1u << 20)) {
  }
  EXPECT_FALSE(bzz::decode(largest));
}

TEST(Bzz, RoundTripsTheRealEncoder) {
  struct Case {
    const char* stream;
    const char* source;
  };
  for (const Case& c : {Case{"annotation.bzz", "annotation.txt"}, Case{"gpl3.bzz", "gpl3.txt"},
                        Case{"bytes.bzz", "bytes.bin"}, Case{"one.bzz", "one.txt"}}) {
    const Bytes want = stream_file(c.source);
    // An empty source file would let an empty decode pass the comparison, so missing test data
    // fails here instead.
    ASSERT_FALSE(want.empty()) << c.source;
    const auto got = decode(stream_file(c.stream));
    ASSERT_TRUE(got) << c.stream;
    EXPECT_TRUE(*got == want) << c.stream;
  }
  // 100 KB blocks over three copies of the text: only the first block, 102,400 symbols.
  const Bytes text = stream_file("gpl3.txt");
  const Bytes three = cat({text, text, text});
  const auto first = decode(stream_file("big.bzz"));
  ASSERT_TRUE(first);
  // A block of size N yields N - 1 bytes, as the "size 256, 255 zeros" case shows, so 102,400
  // symbols give the first 102,399 bytes of the tripled text.
  EXPECT_TRUE(*first == Bytes(three.begin(), three.begin() + 102399));
  // A second stream after the first block is never read.
  const auto only = decode(cat({stream_file("annotation.bzz"), stream_file("gpl3.bzz")}));
  ASSERT_TRUE(only);
  EXPECT_TRUE(*only == stream_file("annotation.txt"));
}

TEST(DjVu, HeaderAndInfoChunks) {
  mw::read_budget::start(15);
  // One input stops one byte short of the form type and the other misspells FORM. Both must give
  // the same error text.
  for (const Bytes& bad : {bytes("AT&TFORM\0\0\0\0DJV"), bytes("AT&TFROM\0\0\0\0DJVU")}) {
    auto r = mw::formats::djvu::read_djvu(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, "not a DjVu file");
  }
  // 0x09F6 and 0x0C5A print as 2550 and 3162, gamma 22 prints as 2.2, and flags 1 becomes the
  // normal orientation.
  EXPECT_EQ(read(document("DJVU", info(0x09F6, 0x0C5A, 300, 22, 1))),
            (Pairs{{"SubfileType", "Single-page image"}, {"ImageWidth", "2550"}, {"ImageHeight", "3162"},
                   {"DjVuVersion", "0.24"}, {"SpatialResolution", "300"}, {"Gamma", "2.2"},
                   {"Orientation", "Horizontal (normal)"}}));
  // The BM44 form type maps to "Grayscale IW44". Gamma 0 gives no Gamma pair, and flags 3 prints
  // as "Unknown (0)".
  EXPECT_EQ(read(document("BM44", info(1, 2, 72, 0, 3))),
            (Pairs{{"SubfileType", "Grayscale IW44"}, {"ImageWidth", "1"}, {"ImageHeight", "2"},
                   {"DjVuVersion", "0.24"}, {"SpatialResolution", "72"}, {"Orientation", "Unknown (0)"}}));
  // Too short an INFO body gives nothing; an unknown FORM type gives no SubfileType.
  EXPECT_EQ(read(document("XXXX", chunk("INFO", Bytes(9, 1)))), Pairs{});
}

TEST(DjVu, ChunkTree) {
  // Nested forms in file order; the odd-sized chunk's pad byte; an include name's NULs.
  const Bytes djvm = document(
      "DJVM", cat({chunk("DIRM", bytes("abc")), form("DJVU", cat({info(10, 20, 100, 10, 6), chunk("INCL", bytes(std::string("page1.djvu\0\0", 12)))})),
                   form("DJVI", chunk("ANTa", bytes("(metadata (title x))"))), form("THUM", {})}));
  // Forms report in file order: the outer DJVM first, then each inner form's SubfileType before
  // its chunks. The DIRM chunk gives nothing, the INCL name loses its trailing NULs, and the empty
  // THUM form still reports its type.
  EXPECT_EQ(read(djvm), (Pairs{{"SubfileType", "Multi-page document"}, {"SubfileType", "Single-page image"},
                               {"ImageWidth", "10"}, {"ImageHeight", "20"}, {"DjVuVersion", "0.24"},
                               {"SpatialResolution", "100"}, {"Gamma", "1.0"}, {"Orientation", "Rotate 270 CW"},
                               {"IncludedFileID", "page1.djvu"}, {"SubfileType", "Shared component"},
                               {"Title", "x"}, {"SubfileType", "Thumbnail image"}}));

  // 33 nested forms below the outer one: the deepest is skipped whole.
  Bytes nested = info(5, 5, 1, 0, 2);
  // Wraps the INFO chunk in 33 PM44 forms inside the outer DJVU form.
  for (int i = 0; i < 33; ++i) nested = form("PM44", nested);
  const Pairs deep = read(document("DJVU", nested));
  // The outer form plus 32 PM44 forms each give one SubfileType, 33 pairs in all. The deepest
  // form, with the INFO chunk in it, yields nothing.
  EXPECT_EQ(deep.size(), 33u);
  EXPECT_EQ(deep.back(), (std::pair<std::string, std::string>{"SubfileType", "Color IW44"}));

  // A nested form whose last chunk overruns it ends that form's walk only; a chunk overrunning
  // the file ends the whole walk.
  Bytes broken = form("DJVI", cat({chunk("INCL", bytes("a")), bytes("INFO"), be32(100)}));
  // After the broken form, INCL "b" is still read. The next INCL claims 0xFFFFFFFF bytes and runs
  // past the file, so "c" never becomes a tag.
  EXPECT_EQ(read(document("DJVM", cat({broken, chunk("INCL", bytes("b")), bytes("INCL"), be32(0xFFFFFFFF), bytes("c")}))),
            (Pairs{{"SubfileType", "Multi-page document"}, {"SubfileType", "Shared component"},
                   {"IncludedFileID", "a"}, {"IncludedFileID", "b"}}));
}

TEST(DjVu, AnnotationText) {
  // Escaped quotes are unescaped, CreationDate becomes CreateDate, and the empty Subject gives no
  // pair.
  EXPECT_EQ(ant("(metadata\n\t(Title \"A \\\"quoted\\\" title\")\n\t(CreationDate \"2020\")\n\t(Subject \"\") )"),
            (Pairs{{"Title", "A \"quoted\" title"}, {"CreateDate", "2020"}}));
  // Each maparea's url gives one URL pair, in document order.
  EXPECT_EQ(ant("(maparea (url \"a\" \"\") \"\" (rect 1 1 2 2))\n(maparea (url \"b\" \"\") \"\" (oval 1 1 2 2))"),
            (Pairs{{"URL", "a"}, {"URL", "b"}}));
  // Key names, escapes, bare values, an empty key and the first qualifying "(metadata".
  EXPECT_EQ(ant("(metadataX (a 1)) (metadata(ßkey v1)(annote \"x\\ty\\q\\\\\")(ModDate 2021)() (booktitle b))"),
            (Pairs{{"SSkey", "v1"}, {"Annotation", "x\ty\\q\\"}, {"ModifyDate", "2021"}}));
  // Unicode white space before a url value; a bare url; a quoted one left open.
  EXPECT_EQ(ant("(url \u00a0 plain) (url  \"open"), (Pairs{{"URL", "plain"}, {"URL", "open"}}));
  // Latin-1 text.
  EXPECT_EQ(read(document("DJVU", chunk("ANTa", cat({bytes("(metadata (author \"J"), {0xF6}, bytes("rg\"))")})))),
            (Pairs{{"SubfileType", "Single-page image"}, {"Author", "J\u00f6rg"}}));
  const std::string xmp =
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
      "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'><xmp:CreatorTool>Tester"
      "</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>";
  // The quoted value of an xmp annotation is parsed as an XMP packet, so its CreatorTool shows up
  // as a tag.
  EXPECT_EQ(ant("(xmp \"" + xmp + "\")"), (Pairs{{"CreatorTool", "Tester"}}));
}

TEST(DjVu, CompressedAnnotationsReadLikePlainOnes) {
  const Bytes text = stream_file("annotation.txt");
  const Pairs plain = read(document("DJVU", chunk("ANTa", text)));
  EXPECT_EQ(plain, (Pairs{{"SubfileType", "Single-page image"}, {"Title", "Harbour at dusk"}, {"Author", "K. Lind"},
                          {"CreateDate", "2021-09-14"}, {"URL", "https://example.org/harbour"}}));
  // The same text, compressed by the real encoder into an ANTz chunk, must give exactly the same
  // pairs.
  EXPECT_EQ(read(document("DJVU", chunk("ANTz", stream_file("annotation.bzz")))), plain);
  // An ANTz stream the decoder rejects (the "marker at position 0" case above) adds nothing, and
  // the read still succeeds.
  EXPECT_EQ(read(document("DJVU", chunk("ANTz", {0xFF, 0xFF, 0xFE, 0x3F}))), (Pairs{{"SubfileType", "Single-page image"}}));
}

TEST(DjVu, HostileAnnotationsStayBounded) {
  // Chunks of 1 MiB of "(url " entries: tags stop once the read's budget is spent.
  std::string urls;
  while (urls.size() < (1u << 20)) urls += "(url x) ";
  Bytes chunks;
  for (int i = 0; i < 8; ++i) chunks = cat({chunks, chunk("ANTa", bytes(urls))});
  const Pairs got = read(document("DJVU", chunks));
  EXPECT_GT(got.size(), 1000u);
  // The bound 8 * urls.size() / 8 equals the 1,048,576 entries in all eight chunks, so fewer tags
  // than entries must come out.
  EXPECT_LT(got.size(), 8 * urls.size() / 8);
  // The last tag is still a URL: the budget cuts the list short with no error and no partial tag.
  EXPECT_EQ(got.back(), (std::pair<std::string, std::string>{"URL", "x"}));

  // Chunks that each expand to the largest block: decoding stops once the budget is spent.
  const Bytes largest = {0xBF, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDC, 0x5E, 0xBF, 0xFF, 0xFF, 0xFF, 0x64, 0x9E, 0x9F};
  Bytes many;
  for (int i = 0; i < 2000; ++i) many = cat({many, chunk("ANTz", largest)});
  const Bytes file = document("DJVU", many);
  mw::read_budget::start(file.size());
  auto tags = mw::formats::djvu::read_djvu(file);
  ASSERT_TRUE(tags.ok());
  // Only the page's SubfileType comes out, and the read still succeeds after 2000 chunks that each
  // ask for the largest block.
  EXPECT_EQ(tags->size(), 1u);
  EXPECT_LT(mw::read_budget::remaining(), 6u * 4194304);
}

class DjVuTools : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture is skipped when cjb2 is not on the path. The temporary directory is made only
    // after that check.
    if (!mwtest::run("command -v cjb2")) GTEST_SKIP() << "djvulibre-bin is not installed";
    dir = mwtest::temp_dir("djvu");
  }
  void TearDown() override {
    // When SetUp skipped, dir is still empty and nothing is removed.
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Runs a shell command with the temporary directory as its working directory.
  bool make(const std::string& cmd) { return mwtest::run("cd '" + dir.string() + "' && " + cmd); }
  // Name and value of the DjVu lines metaweft-dump prints for a file.
  Pairs djvu_tags(const std::string& name) {
    const mwtest::Dump d = mwtest::dump(dir / name);
    EXPECT_EQ(d.status, 0) << name;
    Pairs out;
    std::istringstream in(d.out);
    for (std::string line; std::getline(in, line);) {
      // Keeps only lines starting with "DjVu\tDjVu\t", which is 10 characters long. The name runs
      // from offset 10 to the next tab and the value is the rest of the line.
      if (line.rfind("DjVu\tDjVu\t", 0) != 0) continue;
      const auto tab = line.find('\t', 10);
      out.emplace_back(line.substr(10, tab - 10), line.substr(tab + 1));
    }
    return out;
  }
  fs::path dir;
};

TEST_F(DjVuTools, BilevelPageWithMetadataAndLinks) {
  // Writes an 8x4 bilevel image as text PBM and encodes it at 300 dpi.
  ASSERT_TRUE(make("printf 'P1\\n8 4\\n11110000\\n00001111\\n11110000\\n00001111\\n' > p.pbm && cjb2 -dpi 300 p.pbm p.djvu"));
  // The metadata file holds one tab-separated key and quoted value per line.
  std::ofstream(dir / "meta.txt") << "Title\t\"Say \\\"cheese\\\"\"\nCreationDate\t\"2019-02-03\"\n";
  ASSERT_TRUE(make("cp p.djvu m.djvu && djvused -e 'set-meta meta.txt' -s m.djvu"));
  // The expected pairs show the page coming back inside a multi-page bundle. The metadata sits in
  // a shared component included by the name shared_anno.iff, and CreateDate is read before Title.
  const Pairs want = {{"SubfileType", "Multi-page document"}, {"SubfileType", "Single-page image"},
                      {"ImageWidth", "8"},  {"ImageHeight", "4"}, {"DjVuVersion", "0.24"},
                      {"SpatialResolution", "300"}, {"Gamma", "2.2"}, {"Orientation", "Horizontal (normal)"},
                      {"IncludedFileID", "shared_anno.iff"}, {"SubfileType", "Shared component"},
                      {"CreateDate", "2019-02-03"}, {"Title", "Say \"cheese\""}};
  EXPECT_EQ(djvu_tags("m.djvu"), want);

  std::ofstream(dir / "ant.txt") << "(maparea (url \"http://a.example/one\" \"\") \"\" (rect 0 0 2 2))\n"
                                    "(maparea (url \"http://a.example/two\" \"_top\") \"\" (rect 2 2 2 2))\n";
  // "select 1" puts the link annotations on the first page.
  ASSERT_TRUE(make("cp p.djvu l.djvu && djvused -e 'select 1; set-ant ant.txt' -s l.djvu"));
  const Pairs links = djvu_tags("l.djvu");
  // Only the last two pairs are compared, since the links come after the page's header tags.
  EXPECT_EQ(Pairs(links.end() - 2, links.end()),
            (Pairs{{"URL", "http://a.example/one"}, {"URL", "http://a.example/two"}}));
}

TEST_F(DjVuTools, PhotoAndBundledDocument) {
  // Encodes a 40x30 colour gradient at 150 dpi, which must read back as a single page.
  ASSERT_TRUE(make("convert -size 40x30 gradient:red-blue p.ppm && c44 -dpi 150 p.ppm photo.djvu"));
  const mwtest::Dump photo = mwtest::dump(dir / "photo.djvu");
  EXPECT_EQ(photo.value("DjVu\tDjVu\tSubfileType"), "Single-page image");
  EXPECT_EQ(photo.value("DjVu\tDjVu\tImageWidth"), "40");
  EXPECT_EQ(photo.value("DjVu\tDjVu\tImageHeight"), "30");
  EXPECT_EQ(photo.value("DjVu\tDjVu\tSpatialResolution"), "150");
  EXPECT_EQ(photo.value("File\tFile\tMIMEType"), "image/vnd.djvu");

  // Bundles the photo and a 2x2 bilevel page into one document.
  ASSERT_TRUE(make("printf 'P1\\n2 2\\n1001\\n' > b.pbm && cjb2 b.pbm b.djvu && djvm -c two.djvu photo.djvu b.djvu"));
  const mwtest::Dump two = mwtest::dump(dir / "two.djvu");
  // Three SubfileType lines are expected: one for the bundle and one for each of its two pages.
  EXPECT_EQ(two.count("DjVu\tDjVu\tSubfileType\t"), 3u);
  EXPECT_EQ(two.count("DjVu\tDjVu\tSubfileType\tSingle-page image"), 2u);
}
