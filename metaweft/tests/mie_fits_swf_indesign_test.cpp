// MIE element streams, FITS header cards, SWF headers and InDesign XMP: built files for the edge
// cases and the hostile shapes, astropy's and ImageMagick's FITS files for real ones.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "formats/fits.hpp"
#include "formats/indesign.hpp"
#include "formats/mie.hpp"
#include "formats/swf.hpp"
#include "container_test_support.hpp"
#include "tiff_builder.hpp"

using namespace metaweft;
using namespace metaweft::formats;
using namespace mwtest;
using namespace mwtest::containers;
namespace fs = std::filesystem;

namespace {

// Writes the bytes as given. The stream is a temporary, so it flushes and closes at the end of the
// statement.
void write_file(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// This one XMP packet, with an x:xmptk of "Kit 1.0" and a CreatorTool of "Builder", serves the
// MIE, SWF and InDesign tests as their embedded XMP.
const std::string kXmp =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/' x:xmptk=\"Kit 1.0\">"
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
    "xmlns:xmp='http://ns.adobe.com/xap/1.0/'><xmp:CreatorTool>Builder</xmp:CreatorTool></rdf:Description>"
    "</rdf:RDF></x:xmpmeta><?xpacket end='w'?>";

// ---- MIE ----

// An element: sync, format, name length, length byte (or 255/254 with a 2/4-byte length), name, data.
Bytes el(std::uint8_t format, std::string_view name, const Bytes& data) {
  // Sync 0x7E, format, then name length. The short form puts its length byte before the name, so
  // "Title" with 5 data bytes starts 7E 20 05 05.
  Bytes out{0x7E, format, std::uint8_t(name.size())};
  // Sizes from 253 up use the 254 form, with a 4-byte big-endian length placed after the name.
  // This builder never writes 253 or 255 as a length byte.
  if (data.size() < 253) {
    out.push_back(std::uint8_t(data.size()));
    append(out, bytes(name));
  } else {
    out.push_back(254);
    append(out, bytes(name));
    append(out, be32(std::uint32_t(data.size())));
  }
  append(out, data);
  return out;
}
// Format, name length and data length all zero close the innermost group.
const Bytes kEnd{0x7E, 0x00, 0x00, 0x00};
// A group opens with a format-0x10 element of no data and closes with kEnd after its body.
Bytes group(std::string_view name, std::initializer_list<Bytes> body) {
  Bytes out = el(0x10, name, {});
  for (const Bytes& b : body) append(out, b);
  append(out, kEnd);
  return out;
}
// The float's IEEE bits, big-endian, for the 0x72 format.
Bytes be_float(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return be32(u);
}

TEST(Mie, EntryAndTheDocumentTitle) {
  // Three bytes are too short for an element, and 0x7F is a wrong sync byte. Four bytes of an
  // opening group with nothing after it form a valid, empty file.
  EXPECT_EQ(err(mie::read_mie, Bytes{0x7E, 0x10, 0x04}), "not a MIE file");
  EXPECT_EQ(err(mie::read_mie, Bytes{0x7F, 0x10, 0x04, 0x00}), "not a MIE file");
  EXPECT_TRUE(ok(mie::read_mie, Bytes{0x7E, 0x10, 0x04, 0x00}).empty());

  // Title sits three groups down. Its two trailing NULs are dropped from the print, and Document
  // sets family1 MIE-Doc and family2 Document.
  const auto tags = ok(mie::read_mie, group("0MIE", {group("Meta", {group("Document", {el(0x20, "Title", cat({bytes("Hello"), {0, 0}}))})})}));
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].name, "Title");
  EXPECT_EQ(tags[0].print_value, "Hello");
  EXPECT_EQ(tags[0].group, (TagGroup{"MIE", "MIE-Doc", "Document"}));
}

TEST(Mie, FormatsAndRenames) {
  struct Case {
    std::uint8_t format;
    std::string element;
    Bytes data;
    std::string name, print;
  };
  // Each case wraps one element in a Camera group. Integer formats read big-endian and drop a
  // trailing part: {0,7,9} as 16-bit gives 7, and {0,0,1,0,9} as 32-bit gives 256. Data shorter
  // than one value, or format 0x4A, falls back to binary. NUL-separated text is joined with ", ".
  // A parenthesized unit is cut from the name, so "(unit)" leaves none, and ExposureComp is
  // renamed.
  const std::vector<Case> cases = {
      {0x41, "Sizes", {0, 1, 0, 2, 0, 3}, "Sizes", "1 2 3"},
      {0x41, "Sizes", {0, 7}, "Sizes", "7"},
      {0x41, "Sizes", {0, 7, 9}, "Sizes", "7"},
      {0x41, "Sizes", {9}, "Sizes", "(Binary data 1 bytes)"},
      {0x4A, "Odd", {1, 2, 3, 4}, "Odd", "(Binary data 4 bytes)"},
      {0x42, "Count", {1, 2}, "Count", "(Binary data 2 bytes)"},
      {0x42, "Count", {0, 0, 1, 0, 9}, "Count", "256"},
      {0x24, "Note", bytes("plain"), "Note", "plain"},
      {0x30, "Words", {'a', 0, 'b', 0}, "Words", "a, b"},
      {0x40, "Byte", {200}, "Byte", "200"},
      {0x48, "Signed", {0xFE}, "Signed", "-2"},
      {0x49, "Signed16", {0xFF, 0xFE, 7}, "Signed16", "-2"},
      {0x72, "Rate(fps)", be_float(23.976f), "Rate", "23.976"},
      {0x73, "Big", be64(0x3FF8000000000000ULL), "Big", "1.5"},
      {0x5A, "Raw", {}, "Raw", "(Binary data 0 bytes)"},
      {0x60, "Empty", {}, "Empty", ""},
      {0x20, "(unit)", bytes("x"), "", "x"},
      {0x20, "ExposureComp", bytes("+1"), "ExposureCompensation", "+1"},
  };
  for (const Case& c : cases) {
    const auto tags = ok(mie::read_mie, group("Camera", {el(c.format, c.element, c.data)}));
    ASSERT_EQ(tags.size(), 1u) << c.element;
    EXPECT_EQ(tags[0].name, c.name) << c.element;
    EXPECT_EQ(tags[0].print_value, c.print) << c.element;
    EXPECT_EQ(tags[0].group, (TagGroup{"MIE", "MIE-Camera", "Camera"}));
  }
  // The GPS group prefixes its names and files them under family1 MIE-GPS and family2 Location, so
  // Altitude(m) becomes GPSAltitude.
  const auto gps = ok(mie::read_mie, group("GPS", {el(0x72, "Altitude(m)", be_float(12.5f))}));
  EXPECT_EQ(pairs(gps), (Pairs{{"GPSAltitude", "12.5"}}));
  EXPECT_EQ(gps[0].group, (TagGroup{"MIE", "MIE-GPS", "Location"}));
  // Orientation inside Camera takes family1 MIE-Orient but keeps Camera as family2.
  const auto orient = ok(mie::read_mie, group("Camera", {group("Orientation", {el(0x20, "Azimuth", bytes("1"))})}));
  EXPECT_EQ(orient[0].group, (TagGroup{"MIE", "MIE-Orient", "Camera"}));
  // 0x80 elements are skipped; a group with data is its own stream.
  const auto sized = ok(mie::read_mie, cat({el(0x80, "Skip", bytes("x")), el(0x18, "Lens", el(0x20, "Make", bytes("L")))}));
  EXPECT_EQ(pairs(sized), (Pairs{{"LensMake", "L"}}));
}

TEST(Mie, EmbeddedBlocksAndStreamEnds) {
  TiffBuilder t;
  t.ifd({t.text(0x010F, "Miecam")});
  // The second EXIF element, with non-TIFF data, gives no tags and does not stop the walk. The XMP
  // and the After element still read.
  const auto tags = ok(mie::read_mie, group("0MIE", {el(0x10, "EXIF", t.bytes()), el(0x10, "EXIF", bytes("not tiff data")),
                                                     el(0x10, "XMP", bytes(kXmp)), el(0x20, "After", bytes("yes"))}));
  EXPECT_EQ(print_of(tags, "Make"), "Miecam");
  EXPECT_EQ(print_of(tags, "CreatorTool"), "Builder");
  EXPECT_EQ(print_of(tags, "After"), "yes");

  // A length byte of 253 ends the group just after the element's name; the outer group resumes
  // there and stops at the next byte that is not 0x7E.
  const Bytes eight = cat({el(0x10, "Outer", {}), Bytes{0x7E, 0x20, 1, 253}, bytes("A"), be64(1), bytes("x")});
  EXPECT_TRUE(ok(mie::read_mie, cat({eight, el(0x20, "Later", bytes("z"))})).empty());
  // The outer group resumes at the bytes after the name: here an element of its own.
  const Bytes resumed = cat({el(0x10, "Outer", {}), Bytes{0x7E, 0x20, 1, 253}, bytes("A"), el(0x20, "Next", bytes("n"))});
  const auto r = ok(mie::read_mie, resumed);
  EXPECT_EQ(pairs(r), (Pairs{{"Next", "n"}}));
  EXPECT_EQ(r[0].group.family1, "MIE-Top");

  // 2-byte lengths, and data running past the end.
  const Bytes two = cat({Bytes{0x7E, 0x20, 1, 255}, bytes("L"), be16(3), bytes("abc")});
  EXPECT_EQ(pairs(ok(mie::read_mie, two)), (Pairs{{"L", "abc"}}));
  // The 4-byte length 0xFFFFFFFF runs past the three bytes present, so the element gives nothing.
  EXPECT_TRUE(ok(mie::read_mie, cat({Bytes{0x7E, 0x20, 1, 254}, bytes("L"), be32(0xFFFFFFFF), bytes("abc")})).empty());
}

TEST(Mie, NestingIsBoundedAndEndsTheWalk) {
  // 64 levels read; a 65th of either kind ends the whole walk.
  Bytes deep = el(0x20, "Leaf", bytes("x"));
  // The leaf inside 63 nested groups still reads.
  for (int i = 0; i < 63; ++i) deep = cat({el(0x10, "G", {}), deep, kEnd});
  EXPECT_EQ(pairs(ok(mie::read_mie, deep)), (Pairs{{"Leaf", "x"}}));
  // First reads. Then a plain group plus a 0x18 element, whose data is that 63-deep stream, push
  // past the limit, so the walk ends and Last is never read.
  Bytes too_deep = cat({el(0x20, "First", bytes("1")), el(0x10, "G", {}), el(0x18, "G", deep), kEnd, el(0x20, "Last", bytes("2"))});
  EXPECT_EQ(pairs(ok(mie::read_mie, too_deep)), (Pairs{{"First", "1"}}));

  Bytes hostile;
  // Each 5-byte unit opens a group named A and none closes. 200,000 of them must give an empty
  // list within 20 seconds.
  const Bytes level{0x7E, 0x10, 0x01, 0x00, 'A'};
  for (int i = 0; i < 200000; ++i) append(hostile, level);
  EXPECT_LT(seconds([&] { EXPECT_TRUE(ok(mie::read_mie, hostile).empty()); }), 20.0);
}

// ---- FITS ----

Bytes card(std::string text) {
  // Pads or cuts the text to the fixed 80-byte card width.
  text.resize(80, ' ');
  return bytes(text);
}
Bytes fits(std::initializer_list<std::string> cards) {
  // Each built header starts with a SIMPLE card, which the reader reports as an unnamed tag with
  // value T.
  Bytes out = card("SIMPLE  =                    T");
  for (const std::string& c : cards) append(out, card(c));
  return out;
}

TEST(Fits, CardsAndValues) {
  // Nine bytes are shorter than one card. The second card's keyword field holds "SIMPLE =" because
  // its '=' sits a column early.
  EXPECT_EQ(err(fits::read_fits, bytes("SIMPLE  =")), "not a FITS file");
  EXPECT_EQ(err(fits::read_fits, card("SIMPLE =  T")), "not a FITS file");

  // The expected effects: text after / is a comment, and a D exponent prints as e. Quoted strings
  // lose trailing blanks, and '' becomes '. A string ending in & joins the CONTINUE cards after
  // it, dropping the &, while a CONTINUE after the joined end gives nothing. An empty value, an
  // empty string, or a card whose = is not in column 9 gives no tag, and nothing after END is
  // read.
  auto tags = ok(fits::read_fits, fits({
      "BITPIX  =                   16 / bits per pixel",
      "EXPTIME =              1.5D+02",
      "OBJECT  = 'M 31    '",
      "OBSERVER= 'O''HARA'",
      "LONGSTR = 'first part &'",
      "CONTINUE  'and tail&' / more",
      "CONTINUE  ' end'",
      "CONTINUE  'orphan'",
      "COMMENT",
      "HISTORY one",
      "HISTORY two",
      "EMPTY   = / only a comment",
      "EMPTYSTR= ''",
      "NOEQUAL  = 5",
      "DATE-OBS= '2001-02-03'",
      "CCD-TEMP=                -20.5",
      "X_PIXSZ =                  9.0",
      "NAXIS3  =                    1",
      "DANGLE  = 'cut &'",
      "END",
      "AFTER   =                    1",
  }));
  // Names are the keyword with separators removed and each word capitalized, so CCD-TEMP gives
  // CcdTemp and X_PIXSZ gives XPixsz. DATE-OBS is renamed ObservationDate. A dangling & keeps the
  // text before it, including its space.
  EXPECT_EQ(pairs(tags), (Pairs{{"", "T"},
                                {"Bitpix", "16"},
                                {"Exptime", "1.5e+02"},
                                {"Object", "M 31"},
                                {"Observer", "O'HARA"},
                                {"Longstr", "first part and tail end"},
                                {"Comment", ""},
                                {"History", "one"},
                                {"History", "two"},
                                {"ObservationDate", "2001-02-03"},
                                {"CcdTemp", "-20.5"},
                                {"XPixsz", "9.0"},
                                {"Naxis3", "1"},
                                {"Dangle", "cut "}}));
  // Descriptions split the name at its word breaks, and the unnamed SIMPLE tag has an empty
  // description.
  EXPECT_EQ(tags[0].description, "");
  EXPECT_EQ(find(tags, "Bitpix")->description, "Bitpix");
  EXPECT_EQ(find(tags, "ObservationDate")->description, "Observation Date");
  EXPECT_EQ(find(tags, "CcdTemp")->description, "Ccd Temp");
  EXPECT_EQ(find(tags, "Comment")->description, "Comment");
  EXPECT_EQ(tags[0].group, (TagGroup{"FITS", "FITS", "Other"}));

  // Unicode case rules, and a final partial card.
  Bytes odd = fits({"ÉTÉ-X =                    1"});
  // Case rules reach past ASCII: ÉTÉ-X becomes ÉtéX with the description "Été X". The appended
  // 30-byte card is shorter than 80 and is ignored.
  append(odd, bytes("TAIL    =                    2"));
  tags = ok(fits::read_fits, odd);
  EXPECT_EQ(pairs(tags), (Pairs{{"", "T"}, {"ÉtéX", "1"}}));
  EXPECT_EQ(tags[1].description, "Été X");
}

TEST(Fits, HeaderWithoutEndIsLinear) {
  // This builds 50 MiB of blank cards after BITPIX with no END. The scan must finish within 60
  // seconds and still give the SIMPLE and BITPIX tags.
  Bytes big = fits({"BITPIX  =                    8"});
  big.resize(50u << 20, ' ');
  EXPECT_LT(seconds([&] { EXPECT_EQ(ok(fits::read_fits, big).size(), 2u); }), 60.0);
}

TEST(FitsRealFiles, AstropyAndImageMagick) {
  // The test data comes from the astropy package unpacked under the build tree, and the assert
  // points to the setup script when it is absent.
  const fs::path data = fs::path(MW_SOURCE_DIR) / "build/debs/python3-astropy/usr/lib/python3/dist-packages/astropy/io/fits/tests/data";
  ASSERT_TRUE(fs::exists(data / "history_header.fits")) << "run scripts/setup-deps";
  std::size_t files = 0;
  // Every .fits file there must dump with status 0 and the FITS file type, and there must be more
  // than 20 of them.
  for (const auto& e : fs::directory_iterator(data)) {
    if (e.path().extension() != ".fits") continue;
    ++files;
    const Dump d = dump(e.path());
    EXPECT_EQ(d.status, 0) << e.path();
    EXPECT_EQ(d.value("File\tFile\tFileType"), "FITS astronomical image") << e.path();
  }
  EXPECT_GT(files, 20u);

  const Dump h = dump(data / "history_header.fits");
  std::string fits_lines;
  // Collects each FITS line without its 10-character "FITS\tFITS\t" prefix, joined by "|". The
  // unnamed SIMPLE tag comes first, so the string starts with a tab.
  for (std::size_t at = 0; (at = h.out.find("FITS\tFITS\t", at)) != std::string::npos;) {
    const auto end = h.out.find('\n', at);
    fits_lines += h.out.substr(at + 10, end - at - 10) + "|";
    at = end;
  }
  EXPECT_EQ(fits_lines, "\tT|Bitpix\t8|Naxis\t0|History\tI updated this file on 02/03/2011|"
                        "History\tI updated this file on 02/04/2011|");

  const Dump o = dump(data / "o4sp040b0_raw.fits");
  EXPECT_EQ(o.value("FITS\tFITS\tOrigin"), "NOAO-IRAF FITS Image Kernel July 2003");
  EXPECT_EQ(o.value("FITS\tFITS\tCreateDate"), "2007-02-23T19:57:58");
  EXPECT_EQ(o.value("FITS\tFITS\tTelescope"), "HST");
  EXPECT_EQ(o.value("FITS\tFITS\tInstrument"), "STIS");
  EXPECT_EQ(o.value("FITS\tFITS\tRaTarg"), "1.761216666667e+02");
  EXPECT_EQ(o.value("FITS\tFITS\tTexptime"), "120.");
  // Exactly one unnamed FITS line is expected: the SIMPLE card.
  EXPECT_EQ(o.count("FITS\tFITS\t\t"), 1u);

  const fs::path d = temp_dir("fits");
  const fs::path png = d / "a.png", out = d / "a.fits";
  // This needs ImageMagick's convert on the PATH. It makes a 3x2 red PNG and converts it to FITS,
  // whose header must give SIMPLE, BITPIX and NAXIS.
  ASSERT_TRUE(run("convert -size 3x2 xc:red '" + png.string() + "' && convert '" + png.string() + "' '" + out.string() + "'"));
  const Dump m = dump(out);
  EXPECT_EQ(m.value("FITS\tFITS\t"), "T");
  EXPECT_NE(m.value("FITS\tFITS\tBitpix"), "<none>");
  EXPECT_NE(m.value("FITS\tFITS\tNaxis"), "<none>");
  fs::remove_all(d);
}

// ---- SWF ----

// A RECT record of field width n (MSB first).
Bytes rect(unsigned n, std::int64_t xmin, std::int64_t xmax, std::int64_t ymin, std::int64_t ymax) {
  // Bits are pushed most significant first: a 5-bit width, then four fields of n bits each.
  // Negative values keep their low n two's-complement bits.
  std::vector<bool> bits;
  auto put = [&](std::uint64_t v, unsigned w) {
    for (unsigned i = w; i-- > 0;) bits.push_back((v >> i) & 1);
  };
  put(n, 5);
  for (std::int64_t v : {xmin, xmax, ymin, ymax}) put(std::uint64_t(v), n);
  // Packs the bits into whole bytes and pads the last with zeros, so n = 15 gives 65 bits, or 9
  // bytes.
  Bytes out((bits.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) out[i / 8] |= std::uint8_t(0x80 >> (i % 8));
  return out;
}
Bytes record(unsigned code, const Bytes& data, bool long_form = false) {
  // A short header packs code << 6 | length into 16 bits when the length is below 63. Otherwise
  // the length field is 63 and a 32-bit length follows.
  if (!long_form && data.size() < 63) return cat({le16((code << 6) | unsigned(data.size())), data});
  return cat({le16((code << 6) | 63), le32(std::uint32_t(data.size())), data});
}
Bytes swf(const Bytes& r, unsigned rate, unsigned count, const Bytes& records = {}) {
  // The header is the FWS signature, version 10, a zero file length, the stage rectangle, then
  // rate and count as 16-bit little-endian. The rate is 8.8 fixed point, so 0x1800 is 24.
  return cat({bytes("FWS"), {10}, le32(0), r, le16(rate), le16(count), records});
}

TEST(Swf, HeaderFields) {
  // A wrong third letter and a 7-byte file both fail. The compressed CWS form gives only version
  // and Compressed.
  EXPECT_EQ(err(swf::read_swf, bytes("FWX12345")), "not a SWF file");
  EXPECT_EQ(err(swf::read_swf, bytes("FWS1234")), "not a SWF file");
  EXPECT_EQ(pairs(ok(swf::read_swf, cat({bytes("CWS"), {9}, Bytes(40, 0x55)}))),
            (Pairs{{"FlashVersion", "9"}, {"Compressed", "True"}}));

  const Bytes stage = rect(15, 0, 11000, 0, 8000);
  EXPECT_EQ(stage.size(), 9u);
  // 11000 by 8000 twips divide by 20 to give 550 by 400, and 240 frames at 24 fps give 10.00 s.
  // The width is stored as a double.
  auto tags = ok(swf::read_swf, swf(stage, 0x1800, 240));
  EXPECT_EQ(pairs(tags), (Pairs{{"FlashVersion", "10"},
                                {"Compressed", "False"},
                                {"ImageWidth", "550"},
                                {"ImageHeight", "400"},
                                {"FrameRate", "24"},
                                {"FrameCount", "240"},
                                {"Duration", "10.00 s"}}));
  EXPECT_EQ(find(tags, "ImageWidth")->raw_value, Value::f64(550));

  // Because xmax is below xmin there are no size tags, and a zero frame count gives no Duration.
  // So only rate and count follow the first two tags.
  tags = ok(swf::read_swf, swf(rect(14, 100, -100, 0, 20), 0x1800, 0));
  EXPECT_EQ(pairs(tags, 2), (Pairs{{"FrameRate", "24"}, {"FrameCount", "0"}}));
  // With n = 31, xmax - xmin is 2^31 - 1 twips, which is 107374182.35 after dividing by 20. Rate
  // 0x0C80 is 12.5, so 3 frames last 0.24 s.
  tags = ok(swf::read_swf, swf(rect(31, -(1LL << 30), (1LL << 30) - 1, 0, 0), 0x0C80, 3));
  EXPECT_EQ(print_of(tags, "ImageWidth"), "107374182.35");
  EXPECT_EQ(print_of(tags, "Duration"), "0.24 s");
  // The rectangle, rate and count must fit.
  EXPECT_EQ(ok(swf::read_swf, cat({bytes("FWS"), {10}, le32(0), rect(15, 0, 1, 0, 1)})).size(), 2u);
}

TEST(Swf, RecordsAndMetadata) {
  const Bytes r = rect(1, 0, 0, 0, 0);
  const Bytes meta = record(77, bytes(kXmp), true);
  // Record 9 is passed over. FileAttributes (69) with flag 0x10 lets the walk reach Metadata (77),
  // whose XMP gives CreatorTool, and XMPToolkit from xmptk.
  auto tags = ok(swf::read_swf, swf(r, 256, 1, cat({record(9, {1, 2, 3}), record(69, {0x10, 0, 0, 0}), meta})));
  EXPECT_EQ(print_of(tags, "CreatorTool"), "Builder");
  EXPECT_EQ(print_of(tags, "XMPToolkit"), "Kit 1.0");

  // No metadata flag: the walk ends before the Metadata record.
  tags = ok(swf::read_swf, swf(r, 256, 1, cat({record(69, {0x08, 0, 0, 0}), meta})));
  EXPECT_EQ(print_of(tags, "XMPToolkit"), "<none>");
  // Empty FileAttributes data goes on; CreatorTool serves when there is no xmptk.
  std::string plain = kXmp;
  // Removes the 18-character xmptk attribute together with its leading space.
  plain.replace(plain.find(" x:xmptk=\"Kit 1.0\""), 18, "");
  tags = ok(swf::read_swf, swf(r, 256, 1, cat({record(69, {}), record(77, bytes(plain), true)})));
  EXPECT_EQ(print_of(tags, "XMPToolkit"), "Builder");
  // A packet naming FrameRate again keeps the header's; broken XMP still gives the toolkit text.
  std::string dup = kXmp;
  // Inserts two FrameRate properties. The header rate 256 is 1.0 in 8.8 form and stays the only
  // FrameRate tag.
  dup.replace(dup.find("<xmp:CreatorTool>"), 0, "<xmp:FrameRate>99</xmp:FrameRate><xmp:FrameRate>98</xmp:FrameRate>");
  tags = ok(swf::read_swf, swf(r, 256, 1, record(77, bytes(dup), true)));
  EXPECT_EQ(print_of(tags, "FrameRate"), "1");
  EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [](const Tag& t) { return t.name == "FrameRate"; }), 1);
  // Unclosed XMP still yields the xmptk attribute as XMPToolkit.
  tags = ok(swf::read_swf, swf(r, 256, 1, record(77, bytes("<x:xmpmeta xmptk=\"Broken\"><rdf:RDF><"), true)));
  EXPECT_EQ(print_of(tags, "XMPToolkit"), "Broken");

  // Records claiming 2^32-1 bytes end the walk at once.
  Bytes huge = swf(r, 256, 1);
  // Each record uses the long header with length 0xFFFFFFFF. The first one ends the walk, leaving
  // the seven header tags, and all within 20 seconds.
  for (int i = 0; i < 1000; ++i) append(huge, cat({le16((9u << 6) | 63), le32(0xFFFFFFFF)}));
  EXPECT_LT(seconds([&] { EXPECT_EQ(ok(swf::read_swf, huge).size(), 7u); }), 20.0);
}

// ---- InDesign ----

const Bytes kMaster{0x06, 0x06, 0xED, 0xF5, 0xD8, 0x1D, 0x46, 0xE5, 0xBD, 0x31, 0xEF, 0xE7, 0xFE, 0x74, 0xB7, 0x1D};
const Bytes kObject{0xDE, 0x39, 0x39, 0x79, 0x51, 0x88, 0x4B, 0x6C, 0x8E, 0x63, 0xEE, 0xF8, 0xAE, 0xE0, 0xDD, 0x38};

// Builds a 4096-byte page holding the marker, a 64-bit little-endian sequence number at offset 264
// and a 32-bit page count at 280.
Bytes master(std::uint64_t seq, std::uint32_t pages) {
  Bytes m(4096, 0);
  std::copy(kMaster.begin(), kMaster.end(), m.begin());
  const Bytes s = cat({le32(std::uint32_t(seq)), le32(std::uint32_t(seq >> 32))}), p = le32(pages);
  std::copy(s.begin(), s.end(), m.begin() + 264);
  std::copy(p.begin(), p.end(), m.begin() + 280);
  return m;
}
// An object is the 16-byte marker, 8 zero bytes, the 32-bit data length, 4 zero bytes, then the
// data.
Bytes object(const Bytes& data) { return cat({kObject, Bytes(8, 0), le32(std::uint32_t(data.size())), Bytes(4, 0), data}); }
Bytes filler(std::size_t n) { return Bytes(n, 'z'); }

TEST(InDesign, MasterPagesAndObjects) {
  // A zero page lacks the marker, and the bare 16-byte marker is too short for a master page. One
  // master page alone reads as an empty list.
  EXPECT_EQ(err(indesign::read_indesign, Bytes(4096, 0)), "not an InDesign file");
  EXPECT_EQ(err(indesign::read_indesign, Bytes(kMaster.begin(), kMaster.end())), "not an InDesign file");
  EXPECT_TRUE(ok(indesign::read_indesign, master(1, 2)).empty());

  const Bytes packet = cat({filler(60), bytes(kXmp)});
  // Second master wins with a greater sequence number: objects at page 3, not page 2.
  const Bytes at3 = cat({master(1, 2), master(2, 3), Bytes(4096, 0), object(filler(10)), object(filler(70)), object(packet)});
  EXPECT_EQ(print_of(ok(indesign::read_indesign, at3), "CreatorTool"), "Builder");
  // Equal sequence numbers: the first master's page count (2) is used.
  const Bytes equal = cat({master(5, 2), master(5, 3), object(packet), filler(100)});
  EXPECT_EQ(print_of(ok(indesign::read_indesign, equal), "CreatorTool"), "Builder");

  const Bytes head = cat({master(1, 2), master(0, 0)});
  // A marker starting in the last 10 bytes is not found; a failing packet is passed over.
  const Bytes late = object(cat({filler(60), bytes("<?xpacket")}));
  const Bytes broken = object(cat({filler(60), bytes("<x:xmpmeta>\xFF\xFE<rdf:RDF><")}));
  EXPECT_TRUE(ok(indesign::read_indesign, cat({head, late})).empty());
  // Both the unfound marker and the broken packet are passed over, and the fourth object's packet
  // is read.
  EXPECT_EQ(print_of(ok(indesign::read_indesign, cat({head, late, broken, object(packet)})), "CreatorTool"),
            "Builder");
  // Structural problems give an empty list: a zero length, a length past the end, 2^32-1 pages.
  EXPECT_TRUE(ok(indesign::read_indesign, cat({head, object({}), object(packet)})).empty());
  Bytes past = cat({head, object(packet)});
  // Dropping the last byte makes the final object's length overrun the file.
  past.resize(past.size() - 1);
  EXPECT_TRUE(ok(indesign::read_indesign, past).empty());
  // 0xFFFFFFFF pages put the objects past the end. The read must stay empty and finish within 20
  // seconds.
  EXPECT_LT(seconds([&] { EXPECT_TRUE(ok(indesign::read_indesign, cat({master(1, 0xFFFFFFFF), master(0, 0), object(packet)})).empty()); }), 20.0);
}

// ---- Files from the generator, through the whole read ----

TEST(DocumentRealFiles, GeneratedMieSwfAndInDesign) {
  const fs::path d = temp_dir("mie_swf_indd");
  TiffBuilder t;
  t.ifd({t.text(0x010F, "Miecam"), t.text(0x0110, "M1")});
  // 0Type and 0Vers in the top group give MIE-Main's MIEVersion. Lens inside Camera gives the
  // MIE-Lens LensModel, and GPS inside Geo gives GPSAltitude. The EXIF and XMP elements add their
  // own groups.
  write_file(d / "a.mie",
             group("0MIE", {el(0x20, "0Type", bytes("MIE")), el(0x20, "0Vers", bytes("1.1")),
                            group("Meta", {group("Document", {el(0x20, "Title", bytes("Generated"))}),
                                           group("Camera", {el(0x20, "Make", bytes("Cam")),
                                                            group("Lens", {el(0x20, "Model", bytes("50mm"))})}),
                                           group("Geo", {group("GPS", {el(0x72, "Altitude(m)", be_float(12.5f))})}),
                                           el(0x10, "EXIF", t.bytes()), el(0x10, "XMP", bytes(kXmp))})}));
  // 24 frames at 24 fps give a Duration of 1.00 s.
  write_file(d / "a.swf", swf(rect(15, 0, 11000, 0, 8000), 0x1800, 24,
                              cat({record(69, {0x10, 0, 0, 0}), record(77, bytes(kXmp), true)})));
  // This uses the same layout as at3: objects start at page 3, with the packet in the third object
  // and filler around it.
  write_file(d / "a.indd", cat({master(1, 2), master(2, 3), Bytes(4096, 0), object(filler(80)), object(filler(90)),
                               object(cat({filler(60), bytes(kXmp), filler(20)}))}));

  const Dump m = dump(d / "a.mie");
  ASSERT_EQ(m.status, 0);
  EXPECT_EQ(m.value("MIE\tMIE-Main\tMIEVersion"), "1.1");
  EXPECT_EQ(m.value("MIE\tMIE-Doc\tTitle"), "Generated");
  EXPECT_EQ(m.value("MIE\tMIE-Lens\tLensModel"), "50mm");
  EXPECT_EQ(m.value("MIE\tMIE-GPS\tGPSAltitude"), "12.5");
  EXPECT_EQ(m.value("EXIF\tIFD0\tMake"), "Miecam");
  EXPECT_EQ(m.value("XMP\tXMP-xmp\tCreatorTool"), "Builder");

  const Dump s = dump(d / "a.swf");
  ASSERT_EQ(s.status, 0);
  EXPECT_EQ(s.value("SWF\tSWF\tImageWidth"), "550");
  EXPECT_EQ(s.value("SWF\tSWF\tDuration"), "1.00 s");
  EXPECT_EQ(s.value("SWF\tSWF\tXMPToolkit"), "Kit 1.0");
  EXPECT_EQ(s.value("XMP\tXMP-xmp\tCreatorTool"), "Builder");

  const Dump i = dump(d / "a.indd");
  ASSERT_EQ(i.status, 0);
  EXPECT_EQ(i.value("XMP\tXMP-xmp\tCreatorTool"), "Builder");
  fs::remove_all(d);
}

}  // namespace
