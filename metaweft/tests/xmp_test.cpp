/*
 * Tests the XMP reader from bytes to Tag records. It covers UTF-8 and UTF-16 decoding with and
 * without byte-order marks, and the two text repairs: controls inside processing instructions, and
 * stray end tags or branches that are too deep. It also covers routing between the RDF walk and
 * the generic XML reader, and the rules for naming and values that give each Tag its name, print
 * value, raw Value, group and id. packet() builds small packets from a fixed set of namespace
 * declarations, and find, print_of, id_of and summary read the results by name or as ordered
 * name=value lists. The last tests read real packets from a sample corpus, a WebP made by cwebp,
 * and the engine's entry points.
 */
#include "metadata/exif.hpp"
#include "metadata/xmp.hpp"
#include "metaweft/metaweft.hpp"
#include "corpus.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace metaweft;
using namespace metaweft::metadata::xmp;

namespace {

// Copies the characters byte for byte, with no encoding step.
std::vector<std::uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

// When reading fails this records a test failure with the error's debug text, and still returns an
// empty list so the caller can carry on.
std::vector<Tag> read_ok(std::string_view s) {
  auto r = XmpReader::read(bytes_of(s));
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().debug_string());
  return r.ok() ? *r : std::vector<Tag>{};
}

// Returns the first tag with the name, or null; any later tag with the same name is never seen.
const Tag* find(const std::vector<Tag>& tags, std::string_view name) {
  for (const auto& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

std::string print_of(const std::vector<Tag>& tags, std::string_view name) {
  const Tag* t = find(tags, name);
  // "<missing>" stands for an absent tag, so a test can tell it apart from a tag whose print value
  // is empty.
  return t ? t->print_value : "<missing>";
}

// A tag whose id is not text shows as "#", which none of the expected ids equals.
std::string id_of(const Tag& t) { return t.id.as_text() ? *t.id.as_text() : "#"; }

// name=print pairs in order, for whole-list comparisons.
std::vector<std::string> summary(const std::vector<Tag>& tags) {
  std::vector<std::string> out;
  for (const auto& t : tags) out.push_back(t.name + "=" + t.print_value);
  return out;
}

// Namespace declarations shared by every packet() call, so that bodies and attributes can use
// these prefixes; rdf and x are declared by the wrapper itself.
constexpr const char* kNs =
    " xmlns:dc='http://purl.org/dc/elements/1.1/'"
    " xmlns:xmp='http://ns.adobe.com/xap/1.0/'"
    " xmlns:tiff='http://ns.adobe.com/tiff/1.0/'"
    " xmlns:exif='http://ns.adobe.com/exif/1.0/'"
    " xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/'"
    " xmlns:foo='http://example.com/foo/'"
    " xmlns:mw='http://ns.larkfen.com/metaweft/id/1.0/'";

// A packet whose top rdf:Description holds `body` and carries `attrs`.
std::string packet(const std::string& body, const std::string& attrs = "") {
  // Wraps the body in x:xmpmeta, rdf:RDF and a single rdf:Description with an empty rdf:about;
  // attrs go on that Description after the shared declarations.
  return std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'>"
                     "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                     "<rdf:Description rdf:about=''") +
         kNs + " " + attrs + ">" + body + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

// Widens each character to two bytes with a zero high byte, in the order le selects. When bom is
// set, the byte-order mark for that order comes first.
std::vector<std::uint8_t> utf16(std::string_view ascii, bool le, bool bom) {
  std::vector<std::uint8_t> out;
  if (bom) {
    out.push_back(le ? 0xFF : 0xFE);
    out.push_back(le ? 0xFE : 0xFF);
  }
  for (char c : ascii) {
    if (le) {
      out.push_back(std::uint8_t(c));
      out.push_back(0);
    } else {
      out.push_back(0);
      out.push_back(std::uint8_t(c));
    }
  }
  return out;
}

}  // namespace

// --- decoding and the two repairs ---

TEST(XmpDecode, EncodingsAndByteOrderMarks) {
  const std::string p = packet("<dc:format>image/png</dc:format>");
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> bom8 = {0xEF, 0xBB, 0xBF};
  bom8.insert(bom8.end(), p.begin(), p.end());
  // Two bytes after the closing tag that are not valid UTF-8. With no byte-order mark they are cut
  // off rather than rejected.
  std::vector<std::uint8_t> stray = bytes_of(p);
  stray.push_back(0xFF);
  stray.push_back(0xC3);
  // The big-endian case without a mark also reads, so UTF-16 is recognized from the content alone.
  const std::vector<Case> cases = {
      {"utf-16be bom", utf16(p, false, true)},
      {"utf-16le bom", utf16(p, true, true)},
      {"utf-16be without bom", utf16(p, false, false)},
      {"utf-8 bom", bom8},
      {"stray bytes after the last >", stray},
  };
  for (const auto& c : cases) {
    auto r = XmpReader::read(c.bytes);
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(print_of(*r, "Format"), "image/png") << c.what;
  }
}

TEST(XmpDecode, InvalidUtf8Errors) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* text;
  };
  std::vector<std::uint8_t> bad_inside = bytes_of("<a>\xFF</a>");
  std::vector<std::uint8_t> bom_bad = {0xEF, 0xBB, 0xBF, '<', 'a', '/', '>', 0xFF};
  std::vector<std::uint8_t> incomplete = {0xEF, 0xBB, 0xBF, '<', 'a', '>', 0xE2, 0x82};
  std::vector<std::uint8_t> three = bytes_of("<a>\xE2\x82(</a>");
  // Indexes count from after a UTF-8 byte-order mark: bom_bad's final byte sits at index 7 of the
  // input but is reported at 4, and incomplete's lead byte at 6 is reported at 3. A mark also
  // means bad bytes after the last '>' are an error. The first case shows that four bytes starting
  // with the UTF-16LE mark are still read as UTF-8 and fail at index 0.
  const std::vector<Case> cases = {
      {{0xFF, 0xFE, 0x00, 0x00}, "invalid UTF-8: invalid utf-8 sequence of 1 bytes from index 0"},
      {bad_inside, "invalid UTF-8: invalid utf-8 sequence of 1 bytes from index 3"},
      {bom_bad, "invalid UTF-8: invalid utf-8 sequence of 1 bytes from index 4"},
      {incomplete, "invalid UTF-8: incomplete utf-8 byte sequence from index 3"},
      {three, "invalid UTF-8: invalid utf-8 sequence of 2 bytes from index 3"},
  };
  for (const auto& c : cases) {
    auto r = XmpReader::read(c.bytes);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error().kind, Error::Kind::InvalidXmp);
    EXPECT_EQ(r.error().text, c.text);
  }
  // Without a byte-order mark, bad bytes after the last ">" are cut off instead.
  auto cut = XmpReader::read(bytes_of("<a>x</a>\xE2\x82"));
  // The same incomplete sequence as above, but with no mark and placed after the closing tag, is
  // dropped and the packet reads.
  EXPECT_TRUE(cut.ok());
}

TEST(XmpDecode, ShortInputsAreNotUtf16) {
  // Four bytes that alternate zero and non-zero come back unchanged as four bytes, so input this
  // short is not taken as UTF-16.
  auto r = decode_xmp_text(std::vector<std::uint8_t>{0x00, 0x3C, 0x00, 0x3F});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->size(), 4u);
}

TEST(XmpRepair, ProcessingInstructionControls) {
  // A control character is replaced by a space only inside <?...?>: the form feed in the
  // instruction becomes a space, while the one inside <a> stays.
  EXPECT_EQ(repair_processing_instructions("<?xpacket\fbegin='' ?><a>\f</a>"),
            "<?xpacket begin='' ?><a>\f</a>");
  // Tab and newline inside an instruction are kept, and a control byte after the closing ?> is
  // left alone.
  EXPECT_EQ(repair_processing_instructions("<?a\t\n\x01?>\x01"), "<?a\t\n ?>\x01");
  // A two-byte control becomes one space: everything after it moves up by one.
  EXPECT_EQ(repair_processing_instructions("<?a\xEF\xBF\xBE" "b?><c>\xEF\xBF\xBE</c><?d\x02?>"),
            "<?a b?><c>\xEF\xBF\xBE</c><?d ?>");
}

TEST(XmpRepair, EndTags) {
  // Only end tags that match no open element are dropped. This includes a '</a>' right after a
  // self-closed <a/> and a leading '</a>' before any element. A '</a>' that skips over an open <b>
  // is kept, and once it has closed <b><c> as well, the trailing '</c>' matches nothing and goes.
  // Comments, CDATA, DOCTYPE, '</ a >' with spaces, and unterminated input all pass through
  // untouched.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<a><b></a>", "<a><b></a>"},
      {"<a></c></a>", "<a></a>"},
      {"<a/></a>", "<a/>"},
      {"<x><a/></a></x>", "<x><a/></x>"},
      {"</a>text", "text"},
      {"<a>1 < 2</a>", "<a>1 < 2</a>"},
      {"<a><!-- </a> --></a>", "<a><!-- </a> --></a>"},
      {"<a><![CDATA[</a>]]></a>", "<a><![CDATA[</a>]]></a>"},
      {"<!DOCTYPE a><a></b></a>", "<!DOCTYPE a><a></a>"},
      {"<a>< / a ></a>", "<a>< / a ></a>"},
      {"<a>x</ a >", "<a>x</ a >"},
      {"<", "<"},
      {"<!-- open", "<!-- open"},
      {"<a><b><c></a></c>", "<a><b><c></a>"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(repair_end_tags(in), want) << in;

  // Past the reader's depth an element goes with all it holds, stray end tags included.
  std::string open, close;
  // 255 levels of <a> put <k> at depth 256. Going by the expectations below, text directly in <k>
  // stays and every element inside it is dropped.
  for (int i = 0; i < 255; ++i) {
    open += "<a>";
    close += "</a>";
  }
  // Text directly in <k> survives (1 and 5), while text inside a dropped element (2, 3, 4 and 6)
  // goes with that element. The stray '</x>' inside the dropped branch goes too.
  const std::vector<std::pair<std::string, std::string>> deep = {
      {"<k>1<d>2<e/></x><d>3</d>4</d></k><z/>", "<k>1</k><z/>"},
      {"<k><e/>5<f>6</f></k>", "<k>5</k>"},
      {"<k><d>7</k>", "<k></k>"},  // the end tag closing a kept element too is kept
  };
  for (const auto& [in, want] : deep) {
    bool dropped = false;
    // dropped is set whenever a branch past the depth was removed, and stays false below when
    // nothing was.
    EXPECT_EQ(repair_end_tags(open + in + close, &dropped), open + want + close) << in;
    EXPECT_TRUE(dropped) << in;
  }
  bool dropped = false;
  EXPECT_EQ(repair_end_tags(open + "<k>x</k>" + close, &dropped), open + "<k>x</k>" + close);
  EXPECT_FALSE(dropped);
}

TEST(XmpRead, InDesignPacketInsideCdata) {
  const std::string p = packet("<dc:format>image/x</dc:format>");
  // The packet sits in CDATA inside another document, after an XML declaration and a processing
  // instruction, and it is still found and walked.
  const std::string doc = "<?xml version='1.0'?>\n<?aid style='50' type='document'?>\n<doc><![CDATA[" +
                          std::string("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>") + p +
                          "<?xpacket end='w'?>]]></doc>";
  EXPECT_EQ(print_of(read_ok(doc), "Format"), "image/x");
  // The same kind of prolog around a document with no packet yields no tags at all, not the
  // generic reader's tags.
  EXPECT_TRUE(read_ok("<?xml version='1.0'?>\r\n  <?aid x?>\n<doc><a>1</a></doc>").empty());
}

TEST(XmpRead, RoutingIsAPlainTextTest) {
  // rdf:RDF inside a comment still routes to the RDF walk (no root namespace tag there).
  auto rdf = read_ok("<!-- rdf:RDF --><a><b>x</b></a>");
  // The comment's text alone sends the plain document through the RDF walk, where the nested b
  // becomes the flattened AB.
  EXPECT_EQ(summary(rdf), std::vector<std::string>{"AB=x"});
  // The generic reader reads the same elements and also adds AXmlns for the root's empty default
  // namespace.
  auto generic = read_ok("<a><b>x</b></a>");
  EXPECT_EQ(summary(generic), (std::vector<std::string>{"AXmlns=", "AB=x"}));
}

// --- the RDF walk ---

TEST(XmpWalk, ElementAndAttributeProperties) {
  // The attribute form keeps both the raw rational and the print text "10/1", while the FNumber
  // element prints "10". Both raw values are the same unsigned 10/1.
  auto tags = read_ok(packet("<exif:FNumber>10/1</exif:FNumber><tiff:ImageLength>480</tiff:ImageLength>",
                             "exif:ExposureTime='10/1' foo:Bar='b'"));
  const Tag* attr = find(tags, "ExposureTime");
  ASSERT_TRUE(attr);
  EXPECT_EQ(attr->print_value, "10/1");
  EXPECT_EQ(attr->raw_value, Value::urational(10, 1));
  // A group lists families 0, 1 and 2: XMP, then "XMP-" plus the prefix, then the category of that
  // prefix (Camera for exif).
  EXPECT_EQ(attr->group, (TagGroup{"XMP", "XMP-exif", "Camera"}));
  const Tag* elem = find(tags, "FNumber");
  ASSERT_TRUE(elem);
  EXPECT_EQ(elem->print_value, "10");
  EXPECT_EQ(elem->raw_value, Value::urational(10, 1));
  EXPECT_EQ(id_of(*elem), "exif:FNumber");
  // tiff:ImageLength is renamed ImageHeight, but the id keeps the prefix and the property name as
  // written.
  const Tag* h = find(tags, "ImageHeight");
  ASSERT_TRUE(h);
  EXPECT_EQ(id_of(*h), "tiff:ImageLength");
  EXPECT_EQ(h->group.family2, "Image");
  EXPECT_EQ(print_of(tags, "About"), "<missing>");  // empty about gives nothing
}

TEST(XmpWalk, UnknownNamespaceFiling) {
  auto tags = read_ok(packet("<foo:Elem>e</foo:Elem><foo:Ref rdf:resource='http://r/'/>",
                             "foo:Attr='a'"));
  // An element from a namespace the reader does not know is filed under XMP-XMP with an "XMP:" id.
  // An attribute or an rdf:resource reference in that same namespace keeps its own prefix, foo.
  EXPECT_EQ(find(tags, "Elem")->group.family1, "XMP-XMP");
  EXPECT_EQ(id_of(*find(tags, "Elem")), "XMP:Elem");
  EXPECT_EQ(find(tags, "Attr")->group.family1, "XMP-foo");
  EXPECT_EQ(find(tags, "Ref")->group.family1, "XMP-foo");
  // An rdf:resource reference prints as the resource text.
  EXPECT_EQ(print_of(tags, "Ref"), "http://r/");
}

TEST(XmpWalk, UndeclaredPrefixes) {
  const std::string p =
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
      "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='u' "
      "qq:Attr='v'><exif:Model>M</exif:Model></rdf:Description></rdf:RDF></x:xmpmeta>";
  // Only x and rdf are declared here. The about value still becomes About under XMP-rdf, the
  // undeclared exif element goes to XMP-XMP, and the undeclared qq attribute keeps its written
  // prefix in both group and id.
  auto tags = read_ok(p);
  EXPECT_EQ(print_of(tags, "About"), "u");
  EXPECT_EQ(find(tags, "About")->group.family1, "XMP-rdf");
  ASSERT_TRUE(find(tags, "Model"));
  EXPECT_EQ(find(tags, "Model")->print_value, "M");
  EXPECT_EQ(find(tags, "Model")->group.family1, "XMP-XMP");
  ASSERT_TRUE(find(tags, "Attr"));
  EXPECT_EQ(find(tags, "Attr")->group.family1, "XMP-qq");
  EXPECT_EQ(id_of(*find(tags, "Attr")), "qq:Attr");
}

TEST(XmpWalk, MergeOfSameNamedTags) {
  // Repeats of one name merge into a single tag: the print joins the values with ", " and the raw
  // value stays the first one. An exact repeat adds nothing to the print.
  auto two = read_ok(packet("<dc:format>a</dc:format><dc:format>b</dc:format>"));
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].print_value, "a, b");
  EXPECT_EQ(two[0].raw_value, Value::string("a"));
  auto same = read_ok(packet("<dc:format>a</dc:format><dc:format>a</dc:format>"));
  EXPECT_EQ(summary(same), std::vector<std::string>{"Format=a"});
}

TEST(XmpWalk, EmptyElementsAndTheIdentifierAttribute) {
  // Empty and self-closed elements make no tag, except that an element carrying only mw:id still
  // gives a tag with an empty value; mw:id itself is never reported.
  auto tags = read_ok(packet("<dc:format></dc:format><xmp:Label/><xmp:Nickname mw:id='1'/>"));
  EXPECT_EQ(summary(tags), std::vector<std::string>{"Nickname="});
}

TEST(XmpWalk, CharacterDataJoiningAndLoss) {
  // A comment does not split the text of a property ("ab" plus "cd"). Text that comes before a
  // child element is lost, though: S keeps only "kept", the text after T, and T becomes its own
  // flattened tag ST.
  auto tags = read_ok(packet("<dc:format>ab<!-- c -->cd</dc:format>"
                             "<foo:S>lost<foo:T>t</foo:T>kept</foo:S>"));
  EXPECT_EQ(print_of(tags, "Format"), "abcd");
  EXPECT_EQ(print_of(tags, "S"), "kept");
  EXPECT_EQ(print_of(tags, "ST"), "t");
}

TEST(XmpWalk, WhiteSpaceAndCdata) {
  // Whitespace and whitespace-only CDATA make no tag, whether directly in the Description or in
  // Label. CDATA with content counts as text, and " x " is trimmed to x.
  auto tags = read_ok(packet("\n  <![CDATA[   ]]>\n  <dc:format> <![CDATA[ x ]]> </dc:format>"
                             "<xmp:Label>  <![CDATA[   ]]>  </xmp:Label>"));
  EXPECT_EQ(summary(tags), std::vector<std::string>{"Format=x"});
}

TEST(XmpWalk, Utf8PacketDeclaringLatin1) {
  // The declared Latin-1 is ignored here too, so the UTF-8 bytes come out as they went in.
  auto tags = read_ok("<?xml version='1.0' encoding='ISO-8859-1'?>" +
                      packet("<dc:source>Jos\xC3\xA9</dc:source>"));
  EXPECT_EQ(print_of(tags, "Source"), "Jos\xC3\xA9");
}

TEST(XmpWalk, ParseErrorKeepsTheFirstHalf) {
  // 80 properties on either side of one malformed attribute. The reader stops at the damage and
  // returns what came before it, instead of failing the whole read.
  std::string body;
  for (int i = 0; i < 80; ++i)
    body += "<foo:P" + std::to_string(i) + ">v</foo:P" + std::to_string(i) + ">";
  body += "<foo:Bad a=>x</foo:Bad>";
  for (int i = 0; i < 80; ++i)
    body += "<foo:Q" + std::to_string(i) + ">v</foo:Q" + std::to_string(i) + ">";
  auto tags = read_ok(packet(body));
  EXPECT_TRUE(find(tags, "P0"));
  EXPECT_TRUE(find(tags, "P79"));
  EXPECT_FALSE(find(tags, "Bad"));
  EXPECT_FALSE(find(tags, "Q0"));
  // A short packet keeps its first half too.
  auto small = read_ok(packet("<dc:format>f</dc:format><dc:source>s</dc:source><dc:x y=>"
                              "<dc:type>t</dc:type>"));
  EXPECT_EQ(summary(small), (std::vector<std::string>{"Format=f", "Source=s"}));
}

TEST(XmpWalk, StructuresFlatten) {
  // A parseType Resource structure flattens to the structure's name plus the field name
  // (FlashFired). A nested rdf:Description under Outer does the same for its attribute
  // (OuterInner).
  auto tags = read_ok(packet(
      "<exif:Flash rdf:parseType='Resource'><exif:Fired>False</exif:Fired><exif:Return>0</exif:Return>"
      "<exif:Mode>2</exif:Mode><exif:Function>False</exif:Function>"
      "<exif:RedEyeMode>False</exif:RedEyeMode></exif:Flash>"
      "<foo:Outer foo:Attr='1'><rdf:Description foo:Inner='2'/></foo:Outer>"));
  EXPECT_EQ(print_of(tags, "FlashFired"), "False");
  EXPECT_EQ(print_of(tags, "FlashMode"), "2");
  EXPECT_EQ(print_of(tags, "OuterAttr"), "1");
  EXPECT_EQ(print_of(tags, "OuterInner"), "2");
  // The structure's fields also build a composite Flash tag with the id Flash:Flash. The fields
  // combine as Fired 0 + Return 0 << 1 + Mode 2 << 3 + Function 0 << 5 = 16, which prints as "Off,
  // Did not fire".
  const Tag* flash = find(tags, "Flash");
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->raw_value, Value::string("16"));
  EXPECT_EQ(flash->print_value, "Off, Did not fire");
  EXPECT_EQ(flash->group, (TagGroup{"XMP", "XMP-exif", "Camera"}));
  EXPECT_EQ(id_of(*flash), "Flash:Flash");
}

// A typed node directly under rdf:RDF is a description of its own type: its children are
// properties. Deeper down the same element stays a structure.
TEST(XmpWalk, TypedNodesUnderRdfAreDescriptions) {
  const std::string rdf = "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'";
  // Attr of foo:Other becomes a plain top-level Attr tag, and Format is filed under its own dc
  // prefix rather than under the node's type.
  auto typed = read_ok(rdf + kNs + "><foo:Work rdf:about=''><dc:format>image/svg+xml</dc:format>"
                                   "<dc:title>T</dc:title></foo:Work><foo:Other foo:Attr='a'/></rdf:RDF>");
  EXPECT_EQ(summary(typed), (std::vector<std::string>{"Format=image/svg+xml", "Title=T", "Attr=a"}));
  EXPECT_EQ(find(typed, "Format")->group.family1, "XMP-dc");
  auto nested = read_ok(packet("<foo:Work><foo:Part>p</foo:Part></foo:Work>"));
  EXPECT_EQ(summary(nested), (std::vector<std::string>{"WorkPart=p"}));
}

TEST(XmpSpecial, FlashStructureValues) {
  // Reads one Flash structure and returns the composite tag's raw and print text, or "none" when
  // no Flash tag results.
  auto flash = [](const std::string& fields) {
    auto tags = read_ok(packet("<exif:Flash rdf:parseType='Resource'>" + fields + "</exif:Flash>"));
    const Tag* t = find(tags, "Flash");
    return t ? t->raw_value.to_display_string() + " " + t->print_value : std::string("none");
  };
  // Fired True gives 1, and Mode 3 << 3 gives 24, for 25 in all. Lowercase "true" is accepted too:
  // 1 + 1 << 1 = 3, which has no named print. A non-numeric Mode leaves no Flash tag at all.
  EXPECT_EQ(flash("<exif:Fired>True</exif:Fired><exif:Mode>3</exif:Mode>"), "25 Auto, Fired");
  EXPECT_EQ(flash("<exif:Fired>true</exif:Fired><exif:Return>1</exif:Return>"), "3 Unknown (0x03)");
  EXPECT_EQ(flash("<exif:Mode>x</exif:Mode>"), "none");
  EXPECT_EQ(flash("<exif:Function>True</exif:Function>"), "32 No flash function");
  // A simple Flash property keeps its written value. A FlashFired property next to it does not
  // build a second, composite Flash.
  auto simple = read_ok(packet("<exif:Flash>9</exif:Flash><exif:FlashFired>True</exif:FlashFired>"));
  ASSERT_TRUE(find(simple, "Flash"));
  EXPECT_EQ(find(simple, "Flash")->print_value, "9");
  int flashes = 0;
  for (const auto& t : simple) flashes += t.name == "Flash";
  EXPECT_EQ(flashes, 1);
}

TEST(XmpSpecial, ToolkitOnlyOnThePacketWrapper) {
  // The xmptk attribute on x:xmpmeta gives exactly one tag, XMPToolkit, with its own description,
  // filed under XMP-x in category Other. The same attribute on any other wrapper element is
  // ignored.
  auto tags = read_ok(
      "<x:xmpmeta xmlns:x='adobe:ns:meta/' x:xmptk='Kit 1'><rdf:RDF "
      "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about=''>"
      "</rdf:Description></rdf:RDF></x:xmpmeta>");
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].name, "XMPToolkit");
  EXPECT_EQ(tags[0].description, "XMP Toolkit");
  EXPECT_EQ(tags[0].group, (TagGroup{"XMP", "XMP-x", "Other"}));
  EXPECT_EQ(id_of(tags[0]), "x:xmptk");
  auto other = read_ok(
      "<x:other xmlns:x='adobe:ns:meta/' x:xmptk='Kit 1'><rdf:RDF "
      "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'/></x:other>");
  EXPECT_FALSE(find(other, "XMPToolkit"));
}

TEST(XmpSpecial, ContainerDirectoryAndGainMapWarning) {
  const std::string ns =
      "xmlns:GContainer='http://ns.google.com/photos/1.0/container/' "
      "xmlns:Item='http://ns.google.com/photos/1.0/container/item/'";
  const std::string body =
      "<GContainer:Directory><rdf:Seq>"
      "<rdf:li rdf:parseType='Resource'><GContainer:Item Item:Mime='image/jpeg' "
      "Item:Semantic='Primary'/></rdf:li>"
      "<rdf:li rdf:parseType='Resource'><GContainer:Item Item:Mime='image/jpeg' "
      "Item:Semantic='GainMap' Item:Length='1234'/></rdf:li>"
      "</rdf:Seq></GContainer:Directory>";
  // Each rdf:li holds one Item, so the items' attributes merge into DirectoryItem tags: the raw
  // value is the first item's value, and the print joins both. The id and group take the
  // GContainerItem prefix of the attribute namespace.
  auto tags = read_ok(packet(body, ns));
  const Tag* sem = find(tags, "DirectoryItemSemantic");
  ASSERT_TRUE(sem);
  EXPECT_EQ(sem->raw_value, Value::string("Primary"));
  EXPECT_EQ(sem->print_value, "Primary, GainMap");
  EXPECT_EQ(sem->group, (TagGroup{"XMP", "XMP-GContainer", "Other"}));
  EXPECT_EQ(id_of(*sem), "GContainerItem:DirectoryItemSemantic");
  EXPECT_EQ(print_of(tags, "DirectoryItemLength"), "1234");
  // The GainMap entry adds a minor warning as the last tag, in the reader's own group. It names
  // the media type found at the GainMap's position, image/jpeg here.
  const Tag& last = tags.back();
  EXPECT_EQ(last.name, "Warning");
  EXPECT_EQ(last.group, (TagGroup{"Metaweft", "Metaweft", "Other"}));
  EXPECT_EQ(last.print_value, "[minor] Error reading GainMap image/jpeg from trailer");

  // Inside a structure the per-item tags get longer names, so the directory's own list is the
  // first DirectoryItemSemantic and the media type is read at the GainMap's position.
  const std::string nested =
      "<foo:Wrap rdf:parseType='Resource'><GContainer:Directory><rdf:Seq>"
      "<rdf:li><GContainer:Item Item:Mime='image/jpeg' Item:Semantic='Primary'/></rdf:li>"
      "<rdf:li><GContainer:Item Item:Mime='image/png' Item:Semantic='GainMap'/></rdf:li>"
      "</rdf:Seq></GContainer:Directory></foo:Wrap>";
  // Here the merged print sits under the longer WrapDirectoryItemSemantic name. The plain
  // DirectoryItemSemantic holds the full list as its raw value, in category Image with a
  // GContainer id. The warning names the second item's media type.
  auto again = read_ok(packet(nested, ns));
  EXPECT_EQ(print_of(again, "WrapDirectoryItemSemantic"), "Primary, GainMap");
  const Tag* list = find(again, "DirectoryItemSemantic");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->raw_value, Value::list({Value::string("Primary"), Value::string("GainMap")}));
  EXPECT_EQ(list->group, (TagGroup{"XMP", "XMP-GContainer", "Image"}));
  EXPECT_EQ(id_of(*list), "GContainer:DirectoryItemSemantic");
  EXPECT_EQ(again.back().print_value, "[minor] Error reading GainMap image/png from trailer");
}

TEST(XmpSpecial, HdrPlusMakerNoteAnnouncesItsSize) {
  // 400 base64 characters stand for 400 * 3 / 4 = 300 bytes. The print announces that size, while
  // the raw value keeps the text as it was.
  const std::string value(400, 'A');
  auto tags = read_ok(packet("", "xmlns:GCamera='http://ns.google.com/photos/1.0/camera/' "
                                 "GCamera:HdrPlusMakernote='" + value + "'"));
  const Tag* t = find(tags, "HDRPlusMakerNote");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->print_value, "(Binary data 300 bytes, use -b option to extract)");
  EXPECT_EQ(t->group, (TagGroup{"XMP", "XMP-GCamera", "Other"}));
  EXPECT_EQ(id_of(*t), "GCamera:HdrPlusMakernote");
  EXPECT_EQ(t->raw_value, Value::string(value));
}

// --- containers, languages and blank nodes ---

TEST(XmpContainers, BagsAndSeqs) {
  // The empty li is skipped, so a Bag of three gives a list of two.
  auto two = read_ok(packet("<dc:subject><rdf:Bag><rdf:li>a</rdf:li><rdf:li></rdf:li><rdf:li>b</rdf:li>"
                            "</rdf:Bag></dc:subject>"));
  const Tag* s = find(two, "Subject");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->print_value, "a, b");
  EXPECT_EQ(s->raw_value, Value::list({Value::string("a"), Value::string("b")}));
  EXPECT_EQ(id_of(*s), "dc:subject");
  EXPECT_EQ(s->group, (TagGroup{"XMP", "XMP-dc", "Author"}));
  auto one = read_ok(packet("<dc:creator><rdf:Seq><rdf:li>c</rdf:li></rdf:Seq></dc:creator>"));
  // A one-item Seq gives a plain string, not a one-element list, and a Bag holding only blank
  // items gives no tag at all.
  EXPECT_EQ(find(one, "Creator")->raw_value, Value::string("c"));
  auto empty = read_ok(packet("<dc:subject><rdf:Bag><rdf:li> </rdf:li><rdf:li/></rdf:Bag></dc:subject>"));
  EXPECT_TRUE(empty.empty());
}

TEST(XmpContainers, LanguageAlternatives) {
  // The x-default item becomes the plain tag and comes first. The others become Title-<lang> tags
  // sorted by language code (de, en, fr), not in document order, and their ids add the language to
  // the prefix (dc-de:title).
  auto tags = read_ok(packet(
      "<dc:title><rdf:Alt><rdf:li xml:lang='fr'>F</rdf:li><rdf:li xml:lang='x-default'>T</rdf:li>"
      "<rdf:li xml:lang='en'>E</rdf:li><rdf:li xml:lang='de'>D</rdf:li></rdf:Alt></dc:title>"));
  EXPECT_EQ(summary(tags),
            (std::vector<std::string>{"Title=T", "Title-de=D", "Title-en=E", "Title-fr=F"}));
  EXPECT_EQ(id_of(tags[0]), "dc:title");
  EXPECT_EQ(id_of(tags[1]), "dc-de:title");
  EXPECT_EQ(tags[1].group.family1, "XMP-dc");

  // Without x-default, a lone de item gives only Rights-de. An li with no xml:lang counts as the
  // default.
  auto no_default = read_ok(packet(
      "<dc:rights><rdf:Alt><rdf:li xml:lang='de'>R</rdf:li></rdf:Alt></dc:rights>"
      "<dc:description><rdf:Alt><rdf:li>plain</rdf:li></rdf:Alt></dc:description>"));
  EXPECT_EQ(summary(no_default), (std::vector<std::string>{"Rights-de=R", "Description=plain"}));
}

TEST(XmpContainers, BagOfAlternatives) {
  // The defaults of each Alt merge across the Bag into "A, B". The de item of the first Alt gives
  // Names-de, which is listed first.
  auto tags = read_ok(packet(
      "<foo:Names><rdf:Bag>"
      "<rdf:li><rdf:Alt><rdf:li xml:lang='x-default'>A</rdf:li><rdf:li xml:lang='de'>Ad</rdf:li>"
      "</rdf:Alt></rdf:li>"
      "<rdf:li><rdf:Alt><rdf:li xml:lang='x-default'>B</rdf:li></rdf:Alt></rdf:li>"
      "</rdf:Bag></foo:Names>"));
  EXPECT_EQ(summary(tags), (std::vector<std::string>{"Names-de=Ad", "Names=A, B"}));
}

TEST(XmpContainers, ListInsideAStructureTakesTheOwnersPrefix) {
  // The exif:list inside the dc structure takes dc for both group and id (dc:list), under the
  // flattened name ThingList.
  auto tags = read_ok(packet(
      "<dc:thing rdf:parseType='Resource'><exif:list><rdf:Bag><rdf:li>a</rdf:li></rdf:Bag>"
      "</exif:list></dc:thing>"));
  const Tag* t = find(tags, "ThingList");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->group.family1, "XMP-dc");
  EXPECT_EQ(id_of(*t), "dc:list");
}

TEST(XmpContainers, StructuresInsideListItems) {
  // The same field in each parseType Resource item merges into one HistoryAction tag, filed under
  // the list owner's prefix xmp.
  auto tags = read_ok(packet(
      "<xmp:History><rdf:Seq><rdf:li rdf:parseType='Resource'><xmp:action>saved</xmp:action>"
      "</rdf:li><rdf:li rdf:parseType='Resource'><xmp:action>edited</xmp:action></rdf:li>"
      "</rdf:Seq></xmp:History>"));
  EXPECT_EQ(summary(tags), std::vector<std::string>{"HistoryAction=saved, edited"});
  EXPECT_EQ(tags[0].group.family1, "XMP-xmp");
}

TEST(XmpNodes, PropertyReferencingABag) {
  // rdf:nodeID on the empty Subject property points at the Bag with the same nodeID, so Subject
  // takes that Bag's items even though the Bag sits under foo:other.
  auto tags = read_ok(packet("<dc:subject rdf:nodeID='b1'/><foo:other><rdf:Bag rdf:nodeID='b1'>"
                             "<rdf:li>x</rdf:li><rdf:li>y</rdf:li></rdf:Bag></foo:other>"));
  const Tag* s = find(tags, "Subject");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->print_value, "x, y");
  EXPECT_EQ(s->group.family1, "XMP-dc");
}

TEST(XmpNodes, TopLevelNodeExpandsAndSetsItsChildrenAside) {
  // This Description is identified only by rdf:nodeID and nothing refers to it, so it is read like
  // an ordinary description: its attribute first, then its children in order. The child of foo:S
  // appears as plain T, not ST.
  auto tags = read_ok(
      std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                  "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                  "<rdf:Description rdf:nodeID='n1'") +
      kNs +
      " dc:format='image/jpeg'><xmp:Rating>5</xmp:Rating><foo:S><foo:T>t</foo:T></foo:S>"
      "<dc:subject><rdf:Bag><rdf:li>k</rdf:li></rdf:Bag></dc:subject>"
      "</rdf:Description></rdf:RDF></x:xmpmeta>");
  EXPECT_EQ(summary(tags),
            (std::vector<std::string>{"Format=image/jpeg", "Rating=5", "T=t", "Subject=k"}));
}

TEST(XmpNodes, BlankNodeReferencedByProperties) {
  const std::string doc =
      std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                  "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                  "<rdf:Description rdf:about=''") +
      kNs +
      "><foo:Ref rdf:nodeID='n'/><foo:Host><rdf:Description rdf:nodeID='m' foo:w='W'/></foo:Host>"
      "</rdf:Description>"
      "<rdf:Description rdf:nodeID='n'" + kNs + " foo:a='A'><dc:format>F</dc:format></rdf:Description>"
      "<rdf:Description rdf:nodeID='m'" + kNs + "><foo:z>Z</foo:z></rdf:Description>"
      "</rdf:RDF></x:xmpmeta>";
  auto tags = read_ok(doc);
  // foo:Ref carries nodeID n, so n's attribute and child are filed under Ref as RefA and
  // RefFormat. Each keeps the group of its own namespace.
  EXPECT_EQ(print_of(tags, "RefA"), "A");
  EXPECT_EQ(find(tags, "RefA")->group.family1, "XMP-foo");
  EXPECT_EQ(print_of(tags, "RefFormat"), "F");
  EXPECT_EQ(find(tags, "RefFormat")->group.family1, "XMP-dc");
  // The inline node m: its own attribute, then its pending expansion, which skips names made.
  EXPECT_EQ(print_of(tags, "HostW"), "W");
  EXPECT_EQ(print_of(tags, "HostZ"), "Z");
  // The top-level description of m is inline elsewhere, so it neither expands nor files.
  EXPECT_EQ(print_of(tags, "Z"), "<missing>");
}

TEST(XmpNodes, ExpansionsAreBoundedByThePacketLength) {
  std::string refs, props;
  // 300 properties all point at the same node, which has 300 properties of its own.
  for (int i = 0; i < 300; ++i) refs += "<foo:r" + std::to_string(i) + " rdf:nodeID='n'/>";
  for (int i = 0; i < 300; ++i) props += "<foo:p" + std::to_string(i) + ">v</foo:p" + std::to_string(i) + ">";
  const std::string doc =
      std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                  "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                  "<rdf:Description rdf:about=''") +
      kNs + ">" + refs + "</rdf:Description><rdf:Description rdf:nodeID='n'" + kNs + ">" + props +
      "</rdf:Description></rdf:RDF></x:xmpmeta>";
  // Each reference expands to names such as R0P0, the first reference followed by the node's first
  // property.
  auto tags = read_ok(doc);
  EXPECT_GT(tags.size(), 1000u);            // expansions happen ...
  EXPECT_LE(tags.size(), doc.size() + 10);  // ... up to the packet's length (90,000 otherwise)
  EXPECT_EQ(print_of(tags, "R0P0"), "v");
}

TEST(XmpNodes, NestingPastTheLimitDropsOnlyThatBranch) {
  // x:xmpmeta, rdf:RDF and rdf:Description hold three levels, each structure one more and the
  // leaf the last.
  struct Case {
    int structures;
    bool kept;
  };
  // With three wrapper levels plus the leaf, 252 structures put the leaf at 3 + 252 + 1 = 256, the
  // deepest level kept. 253 puts it at 257, which drops it and adds one warning. 20000 checks that
  // far deeper input behaves the same way.
  for (const Case c : {Case{2, true}, Case{252, true}, Case{253, false}, Case{20000, false}}) {
    std::string open, close;
    for (int i = 0; i < c.structures; ++i) {
      open += "<foo:s rdf:parseType='Resource'>";
      close += "</foo:s>";
    }
    auto tags = read_ok(packet(open + "<foo:leaf>deep</foo:leaf>" + close +
                               "<dc:format>image/png</dc:format>"));
    SCOPED_TRACE(c.structures);
    // The property after the dropped branch is read in every case.
    EXPECT_EQ(print_of(tags, "Format"), "image/png");
    bool deep = false;
    int warnings = 0;
    for (const auto& t : tags) {
      deep = deep || t.print_value == "deep";
      warnings += t.name == "Warning";
    }
    EXPECT_EQ(deep, c.kept);
    EXPECT_EQ(warnings, c.kept ? 0 : 1);
    if (!c.kept)
      EXPECT_EQ(print_of(tags, "Warning"),
                "[minor] XMP elements nested deeper than 256 levels were skipped");
  }
}

// --- naming and values ---

TEST(XmpNaming, NamespacesAndCategories) {
  EXPECT_EQ(namespace_prefix("http://purl.org/dc/elements/1.1/"), "dc");
  // Prefixes are looked up by the full namespace URI: without its trailing slash the xap URI is
  // unknown, and the rdf namespace has no prefix. The lengths of kRdfNs and kXmlNs are pinned at
  // 43 and 36 characters.
  EXPECT_EQ(namespace_prefix("http://ns.adobe.com/xap/1.0"), std::nullopt);
  EXPECT_EQ(namespace_prefix("http://ns.google.com/photos/1.0/container/item/"), "GContainerItem");
  EXPECT_EQ(namespace_prefix(kRdfNs), std::nullopt);
  EXPECT_EQ(kRdfNs.size(), 43u);
  EXPECT_EQ(kXmlNs.size(), 36u);
  // Categories are looked up by prefix, and unknown or empty prefixes fall back to Other.
  EXPECT_EQ(namespace_category("xmpRights"), "Other");
  EXPECT_EQ(namespace_category("dc"), "Author");
  EXPECT_EQ(namespace_category("aux"), "Camera");
  EXPECT_EQ(namespace_category("photoshop"), "Image");
  EXPECT_EQ(namespace_category(""), "Other");
}

TEST(XmpNaming, TagNames) {
  // tiff ImageLength becomes ImageHeight while exif keeps it, and plus Version gains a PLUS prefix
  // while lowercase version only gains a capital. Otherwise the first letter is raised.
  // All-capital runs ISO, URL and GPS2 become Iso, Url and Gps2, but GPSLatitude stays as it is.
  // Non-ASCII letters are dropped from the name.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"tiff", "ImageLength", "ImageHeight"}, {"exif", "ImageLength", "ImageLength"},
      {"plus", "Version", "PLUSVersion"},     {"plus", "version", "Version"},
      {"x", "A", "A"},                        {"x", "x", "X"},
      {"x", "ISO", "Iso"},                    {"x", "GPSLatitude", "GPSLatitude"},
      {"x", "Gr\xC3\xB6\xC3\x9F" "e", "Gre"}, {"x", "URL", "Url"},
      {"x", "GPS2", "Gps2"},                  {"x", "", ""},
  };
  for (const auto& [p, in, want] : cases) EXPECT_EQ(remap_xmp_tag_name(p, in), want) << in;
  // ucfirst on its own raises a leading two-byte letter into the two letters SS, whereas
  // remap_xmp_tag_name drops such letters.
  EXPECT_EQ(ucfirst("\xC3\x9F" "a"), "SSa");
}

TEST(XmpNaming, StructurePrefixes) {
  // The parent's name is cut from the front of the child only when it matches whole, or when a
  // capitalized tail of it matches (Info of RegionInfo). A child equal to the parent is kept.
  // Regions has no tail that starts RegionList, so that name stays whole.
  EXPECT_EQ(strip_struct_prefix("Flash", "FlashFired"), "Fired");
  EXPECT_EQ(strip_struct_prefix("Flash", "Flash"), "Flash");
  EXPECT_EQ(strip_struct_prefix("RegionInfo", "InfoX"), "X");
  EXPECT_EQ(strip_struct_prefix("Regions", "RegionList"), "RegionList");
  // Long hostile names take the same path as short ones.
  const std::string parent = std::string(5000, 'a') + "XyzAbc";
  EXPECT_EQ(strip_struct_prefix(parent, "XyzAbcTail"), "Tail");
  // Only the last capitalized word, Abc, of the long parent matches here.
  EXPECT_EQ(strip_struct_prefix(parent, "AbcTail"), "Tail");
  // A run of capitals matches no tail, so the name comes back unchanged.
  EXPECT_EQ(strip_struct_prefix(parent, std::string(6000, 'A')), std::string(6000, 'A'));

  const std::vector<PathEntry> path = {{"adobe:ns:meta/", "xmpmeta"},
                                       {std::string(kRdfNs), "RDF"},
                                       {std::string(kRdfNs), "Description"},
                                       {"http://ns.adobe.com/exif/1.0/", "Flash"}};
  // At depth 4 a Fired child gets the prefix Flash. A child named like the last entry (Flash) or
  // like the wrapper (xmpmeta) gets an empty prefix.
  EXPECT_EQ(build_struct_tag_prefix_without_last(path, 4, "Fired"), "Flash");
  EXPECT_EQ(build_struct_tag_prefix_without_last(path, 4, "Flash"), "");
  EXPECT_EQ(build_struct_tag_prefix_without_last(path, 4, "xmpmeta"), "");

  // Flattened names are rewritten by fixed patterns, and the rewrite applies more than once within
  // a name, so both Regions…RegionList runs shorten. Two levels of Children under
  // KeywordsHierarchy give level 3, and names that match no pattern pass through unchanged.
  EXPECT_EQ(apply_flat_name_remap("RegionsRegionListExtensions"), "RegionExtensions");
  EXPECT_EQ(apply_flat_name_remap("RegionsRegionListExtensionsRegionsRegionListName"),
            "RegionExtensionsRegionName");
  EXPECT_EQ(apply_flat_name_remap("KeywordsHierarchyChildrenChildrenKeyword"), "HierarchicalKeywords3");
  EXPECT_EQ(apply_flat_name_remap("FontsVersionString"), "FontVersion");
  EXPECT_EQ(apply_flat_name_remap("Unlisted"), "Unlisted");
}

TEST(XmpNaming, RegionStructures) {
  // The walk applies the same remap: Regions/RegionList/Name becomes RegionName under XMP-mwg-rs,
  // while the Extensions structure keeps its name in RegionExtensionsExtra.
  const std::string body =
      "<mwg-rs:Regions rdf:parseType='Resource'><mwg-rs:RegionList><rdf:Bag>"
      "<rdf:li rdf:parseType='Resource'><mwg-rs:Name>Ann</mwg-rs:Name>"
      "<mwg-rs:Extensions rdf:parseType='Resource'><foo:Extra>e</foo:Extra></mwg-rs:Extensions>"
      "</rdf:li></rdf:Bag></mwg-rs:RegionList></mwg-rs:Regions>";
  auto tags = read_ok(packet(body, "xmlns:mwg-rs='http://www.metadataworkinggroup.com/schemas/regions/'"));
  EXPECT_EQ(print_of(tags, "RegionName"), "Ann");
  EXPECT_EQ(find(tags, "RegionName")->group.family1, "XMP-mwg-rs");
  EXPECT_EQ(print_of(tags, "RegionExtensionsExtra"), "e");
}

TEST(XmpValues, NormalizeText) {
  // A whitespace run that contains a newline collapses to one space, and the ends are trimmed;
  // spaces within a single line are kept. The multibyte space characters in the last two cases
  // also count as whitespace, both at the ends and in runs that contain a line break.
  EXPECT_EQ(normalize_xml_text("  two\n     words  "), "two words");
  EXPECT_EQ(normalize_xml_text("one  line"), "one  line");
  EXPECT_EQ(normalize_xml_text(" \t\n "), "");
  EXPECT_EQ(normalize_xml_text("\xC2\xA0x\xE3\x80\x80"), "x");
  EXPECT_EQ(normalize_xml_text("a\r\n\xC2\xA0 b"), "a b");
}

TEST(XmpValues, Rationals) {
  // A minus on the numerator makes a signed rational. A plus on either side, or -0, stays
  // unsigned. INT32_MIN is accepted as a signed numerator.
  EXPECT_EQ(parse_xmp_value("1/2"), Value::urational(1, 2));
  EXPECT_EQ(parse_xmp_value("-3/4"), Value::irational(-3, 4));
  EXPECT_EQ(parse_xmp_value("+5/+2"), Value::urational(5, 2));
  EXPECT_EQ(parse_xmp_value("-0/1"), Value::urational(0, 1));
  EXPECT_EQ(parse_xmp_value("-2147483648/1"), Value::irational(INT32_MIN, 1));
  // Zero or negative denominators, missing parts, extra slashes, decimals, spaces, and numbers
  // that do not fit 32 bits for their kind all leave the text as a string. -1/2147483648 fails
  // because a signed denominator tops out at 2147483647.
  for (const char* s : {"5/0", "5/-2", "/5", "5/", "+/2", "1/2/3", "1.5/2", "1 /2", "abc",
                        "4294967296/1", "1/4294967296", "-1/2147483648", "99999999999999999999/1"})
    EXPECT_EQ(parse_xmp_value(s), Value::string(s)) << s;
}

// --- the generic XML reader ---

TEST(XmpGeneric, GpxAndKml) {
  // The generic reader names each value by joining camel-cased element names from the root. The
  // root's default namespace becomes <Root>Xmlns and attributes become <Path><Attr>. A repeated
  // path keeps only its first value, so the second trkpt's lat and ele are gone.
  auto gpx = read_ok(
      "<?xml version='1.0'?><gpx xmlns='http://www.topografix.com/GPX/1/1' version='1.1'>"
      "<metadata><name>My Trip</name></metadata>"
      "<trk><trkseg><trkpt lat='1.5' lon='2'><ele>10</ele></trkpt><trkpt lat='3'><ele>11</ele>"
      "</trkpt></trkseg></trk></gpx>");
  EXPECT_EQ(summary(gpx),
            (std::vector<std::string>{"GpxXmlns=http://www.topografix.com/GPX/1/1", "GpxVersion=1.1",
                                      "GpxMetadataName=My Trip", "GpxTrkTrksegTrkptLat=1.5",
                                      "GpxTrkTrksegTrkptLon=2", "GpxTrkTrksegTrkptEle=10"}));
  // Attributes and elements are filed under XMP-XMP with an "XMP:" id, while the Xmlns tag alone
  // has family 1 XMP.
  EXPECT_EQ(gpx[1].group, (TagGroup{"XMP", "XMP-XMP", "Other"}));
  EXPECT_EQ(gpx[0].group, (TagGroup{"XMP", "XMP", "Other"}));
  EXPECT_EQ(id_of(gpx[2]), "XMP:GpxMetadataName");

  auto kml = read_ok(
      "<kml xmlns='http://www.opengis.net/kml/2.2'><Document><name>Trip</name><Placemark>"
      "<name>P1</name><Point><coordinates>1,2,3</coordinates></Point></Placemark></Document></kml>");
  EXPECT_EQ(summary(kml),
            (std::vector<std::string>{"KmlXmlns=http://www.opengis.net/kml/2.2", "KmlDocumentName=Trip",
                                      "KmlDocumentPlacemarkName=P1",
                                      "KmlDocumentPlacemarkPointCoordinates=1,2,3"}));
}

TEST(XmpGeneric, EdgeCases) {
  // Unlike in the RDF walk, an empty element still makes a tag here.
  EXPECT_EQ(summary(read_generic_xml(std::string_view("<doc><desc/></doc>"))),
            (std::vector<std::string>{"DocXmlns=", "DocDesc="}));
  // Repeats keep their first value, and input cut off inside an element keeps the complete tags
  // that came before it.
  EXPECT_EQ(summary(read_generic_xml(std::string_view("<r><a>1</a><a>2</a><b>ok</b><c>cut"))),
            (std::vector<std::string>{"RXmlns=", "RA=1", "RB=ok"}));
  // An attribute in a known namespace takes that prefix's group and a plain camel name (RRating);
  // an attribute in an unknown namespace takes its written prefix.
  auto ns = read_generic_xml(std::string_view(
      "<r xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:q='urn:q' xmp:Rating='3' q:k='v'/>"));
  EXPECT_EQ(ns[1].name, "RRating");
  EXPECT_EQ(ns[1].group.family1, "XMP-xmp");
  EXPECT_EQ(ns[2].group.family1, "XMP-q");
  // Text that is not XML gives no tags, rather than an error.
  EXPECT_TRUE(read_generic_xml(std::string_view("not xml")).empty());
}

TEST(XmpGeneric, CamelCase) {
  // Underscores split words and disappear, and all-capital words are lowered after their first
  // letter. An existing lower-to-upper boundary is kept (gpxName). A leading two-byte letter is
  // raised, and later ones are left as they are.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"trkpt", "Trkpt"}, {"gpxName", "GpxName"}, {"GPS_LAT", "GpsLat"}, {"gps_lat", "GpsLat"},
      {"NAME", "Name"},   {"name_", "Name"},      {"", ""},              {"__a__b", "AB"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(xml_elem_to_camel(in), want) << in;
}

// --- real packets ---

namespace {

// Reads the whole file. A file that cannot be opened gives an empty vector, which find_packet
// turns into no packet.
std::vector<std::uint8_t> slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// The first x:xmpmeta packet found in a file's bytes.
std::vector<std::uint8_t> find_packet(const std::vector<std::uint8_t>& file) {
  // Spans from the first "<x:xmpmeta" to the first "</x:xmpmeta>" after it. Adding 12, the length
  // of that end tag, keeps the tag inside the span. If either marker is missing, the result is
  // empty.
  const std::string_view s(reinterpret_cast<const char*>(file.data()), file.size());
  const auto b = s.find("<x:xmpmeta");
  if (b == std::string_view::npos) return {};
  const auto e = s.find("</x:xmpmeta>", b);
  if (e == std::string_view::npos) return {};
  const auto packet = s.substr(b, e + 12 - b);
  return {packet.begin(), packet.end()};
}

// Requires the packet to read with at least one tag, and each listed family-1 group to appear on
// some tag.
void expect_real_packet(const std::filesystem::path& file, std::vector<std::string> groups) {
  SCOPED_TRACE(file.string());
  const auto packet = find_packet(slurp(file));
  ASSERT_FALSE(packet.empty());
  auto r = XmpReader::read(packet);
  ASSERT_TRUE(r.ok());
  ASSERT_FALSE(r->empty());
  for (const auto& g : groups) {
    bool seen = false;
    for (const auto& t : *r) seen |= t.group.family1 == g;
    EXPECT_TRUE(seen) << g;
  }
}

const std::filesystem::path kCorpus = mwtest::corpus_dir();

}  // namespace

TEST(XmpReal, CorpusPackets) {
  MW_REQUIRE_CORPUS();
  const auto samples = kCorpus / "camera-samples";
  expect_real_packet(samples / "jpg/xmp/BlueSquare.jpg",
                     {"XMP-x", "XMP-dc", "XMP-xmp", "XMP-xmpMM", "XMP-photoshop", "XMP-tiff", "XMP-exif"});
  expect_real_packet(samples / "jpg/xmp/no_exif.jpg", {"XMP-dc", "XMP-xmp"});
  // ApplicationNotes of a DNG and of a truncated ARW.
  expect_real_packet(samples / "raw/nikon_z_9_high_efficiency_compressed_dx_cropped_max_overexposed.dng",
                     {"XMP-xmp", "XMP-dc", "XMP-aux", "XMP-photoshop", "XMP-xmpMM", "XMP-crs", "XMP-exif"});
  expect_real_packet(samples / "raw/sony_alpha_a7iii_raw_image.ARW", {"XMP-x", "XMP-xmp"});

  // Every packet of the corpus reads, and properties of known namespaces keep their groups.
  for (const auto& e : std::filesystem::recursive_directory_iterator(kCorpus)) {
    // Anything that is not a regular file, and any file over 64 << 20 bytes, is skipped.
    if (!e.is_regular_file() || e.file_size() > (64u << 20)) continue;
    const auto packet = find_packet(slurp(e.path()));
    if (packet.empty()) continue;
    auto r = XmpReader::read(packet);
    ASSERT_TRUE(r.ok()) << e.path();
    for (const auto& t : *r) {
      // Whichever packet it came from, every tag whose id starts with "dc:" must be filed under
      // XMP-dc.
      if (t.id.as_text() && t.id.as_text()->rfind("dc:", 0) == 0)
        EXPECT_EQ(t.group.family1, "XMP-dc") << e.path() << " " << t.name;
    }
  }
}

TEST(XmpReal, PacketCopiedIntoWebpByCwebp) {
  MW_REQUIRE_CORPUS();
  const auto src = kCorpus / "camera-samples/jpg/xmp/BlueSquare.jpg";
  const auto out = std::filesystem::path(MW_BINARY_DIR) / "xmp_test_bluesquare.webp";
  // Runs the external cwebp with -metadata all to carry the JPEG's packet into a WebP; the test
  // fails if the command exits non-zero.
  const std::string cmd = "cwebp -quiet -metadata all '" + src.string() + "' -o '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const auto webp = slurp(out);
  std::filesystem::remove(out);
  // Through the engine once a WebP reader is there.
  auto via_engine = Metaweft{}.extract_info_from_bytes(webp, "copy.webp");
  // Either outcome is accepted: the engine reads the Format tag, or it reports the file type as
  // unsupported.
  if (via_engine.ok()) {
    EXPECT_EQ(print_of(*via_engine, "Format"), "image/jpeg");
  } else {
    EXPECT_EQ(via_engine.error().kind, Error::Kind::UnsupportedFileType);
  }
  // The XMP chunk of the WebP container holds the packet as it was.
  const std::string_view s(reinterpret_cast<const char*>(webp.data()), webp.size());
  // The chunk tag "XMP " with its trailing space must appear somewhere in the container.
  ASSERT_NE(s.find("XMP "), std::string_view::npos);
  const auto packet = find_packet(webp);
  ASSERT_FALSE(packet.empty());
  auto r = XmpReader::read(packet);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(print_of(*r, "Format"), "image/jpeg");
  EXPECT_EQ(find(*r, "Format")->group.family1, "XMP-dc");
  EXPECT_EQ(find(*r, "ColorMode")->group.family1, "XMP-photoshop");
}

// --- through the engine: the callers that hand packets over ---

namespace {

bool has_group(const std::vector<Tag>& tags, std::string_view f1) {
  for (const auto& t : tags)
    if (t.group.family1 == f1) return true;
  return false;
}

}  // namespace

TEST(XmpEngine, SidecarsByKindAndExtension) {
  const Metaweft mw;
  const std::string p = packet("<dc:format>image/png</dc:format>");
  // A .xmp sidecar wrapped in xpacket instructions reaches the XMP reader. The GPX text below has
  // no namespace and reads through the generic reader under each of the four extensions.
  auto xmp = mw.extract_info_from_bytes(bytes_of("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>" + p +
                                                 "<?xpacket end='w'?>"),
                                        "side.xmp");
  ASSERT_TRUE(xmp.ok()) << xmp.error().debug_string();
  EXPECT_TRUE(has_group(*xmp, "XMP-dc"));
  const std::string gpx = "<?xml version='1.0'?><gpx version='1.1'><metadata><name>T</name></metadata></gpx>";
  for (const char* path : {"t.gpx", "t.kml", "t.xml", "t.inx"}) {
    auto r = mw.extract_info_from_bytes(bytes_of(gpx), path);
    ASSERT_TRUE(r.ok()) << path << " " << r.error().debug_string();
    EXPECT_EQ(print_of(*r, "GpxMetadataName"), "T") << path;
  }
}

TEST(XmpEngine, RealFilesHandTheirPacketsOver) {
  MW_REQUIRE_CORPUS();
  const auto samples = kCorpus / "camera-samples";
  const Metaweft mw;
  struct Case {
    std::filesystem::path file;
    std::vector<std::string> groups;
  };
  const std::vector<Case> cases = {
      // ApplicationNotes (0x02BC) of a DNG and of a truncated ARW.
      {samples / "raw/nikon_z_9_high_efficiency_compressed_dx_cropped_max_overexposed.dng",
       {"XMP-x", "XMP-xmp", "XMP-dc", "XMP-aux", "XMP-photoshop", "XMP-crs"}},
      {samples / "raw/sony_alpha_a7iii_raw_image.ARW", {"XMP-x", "XMP-xmp"}},
      // APP1 of JPEGs.
      {samples / "jpg/xmp/BlueSquare.jpg", {"XMP-dc", "XMP-photoshop", "XMP-tiff", "XMP-exif"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    auto r = mw.extract_info_from_bytes(slurp(c.file), c.file.string());
    if (!r.ok() && r.error().kind == Error::Kind::UnsupportedFileType) continue;  // reader not there yet
    ASSERT_TRUE(r.ok()) << r.error().debug_string();
    for (const auto& g : c.groups) EXPECT_TRUE(has_group(*r, g)) << g;
  }
}

TEST(XmpEngine, ExifApplicationNotesOfRawFiles) {
  MW_REQUIRE_CORPUS();
  const auto raw = kCorpus / "camera-samples/raw";
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"nikon_z_9_high_efficiency_compressed_dx_cropped_max_overexposed.dng",
       {"XMP-x", "XMP-xmp", "XMP-dc", "XMP-aux", "XMP-photoshop", "XMP-crs", "XMP-exif"}},
      {"sony_alpha_a7iii_raw_image.ARW", {"XMP-x", "XMP-xmp"}},
  };
  for (const auto& [file, groups] : cases) {
    SCOPED_TRACE(file);
    // Both are TIFF structures whose IFD0 holds the packet in ApplicationNotes (0x02BC).
    auto r = metadata::exif::ExifReader::read(slurp(raw / file));
    // ExifReader on its own, without the engine, yields the XMP groups, so the packet is read from
    // inside the TIFF structure.
    ASSERT_TRUE(r.ok()) << r.error().debug_string();
    for (const auto& g : groups) EXPECT_TRUE(has_group(*r, g)) << g;
  }
}
