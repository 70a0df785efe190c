// Markup and text documents: SVG (root attributes, leaf texts, RDF, C2PA manifests), HTML
// (title, meta elements, Office islands, XMP), vCard and iCalendar, RTF. Real files come from
// adwaita-icon-theme and from documents written by docutils, vobject and icalendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/read_budget.hpp"
#include "formats/html.hpp"
#include "formats/rtf.hpp"
#include "formats/svg.hpp"
#include "formats/vcard.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using mwtest::be32;
using mwtest::bytes;
using mwtest::Bytes;
using mwtest::cat;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

using Reader = mw::Result<std::vector<mw::Tag>> (*)(std::span<const std::uint8_t>);

// Turns the text into bytes and starts the read budget with that byte count before calling the
// reader, so each read in a loop gets a budget sized to its own input. A failed read is recorded
// with its error text but does not stop the test: an empty list comes back, and the comparisons
// after it then fail with their own messages.
std::vector<mw::Tag> read(Reader reader, std::string_view text) {
  const Bytes data = bytes(text);
  mw::read_budget::start(data.size());
  auto r = reader(data);
  EXPECT_TRUE(r) << r.error().text;
  return r ? *r : std::vector<mw::Tag>{};
}

// Name and print value of the tags of one family-0 group.
Pairs group_pairs(const std::vector<mw::Tag>& tags, std::string_view group) {
  // Tags keep the reader's order, so every expected list below is written in the order the tags
  // come out. Tags of any other family-0 group are dropped, which lets one assertion ignore the
  // XMP or JUMBF tags the same document also gives.
  Pairs out;
  for (const mw::Tag& t : tags)
    if (t.group.family0 == group) out.emplace_back(t.name, t.print_value);
  return out;
}

// Standard base64 with '=' padding: each group of three input bytes is packed into a 24-bit number
// and cut into four 6-bit alphabet indexes. For the single byte 0x4D, n is 0x4D0000, which gives
// indexes 19 and 16, that is "TQ", and then "==" for the two absent bytes.
std::string base64(const Bytes& b) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < b.size(); i += 3) {
    // Bytes past the end count as zero, so a last group of one or two bytes still gives its
    // leading characters correctly.
    const std::uint32_t n = std::uint32_t(b[i]) << 16 | (i + 1 < b.size() ? b[i + 1] << 8 : 0) | (i + 2 < b.size() ? b[i + 2] : 0);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    // The third character exists only when at least two bytes remained, and the fourth only when
    // three did; otherwise a padding sign takes its place.
    out += i + 1 < b.size() ? kAlphabet[n >> 6 & 63] : '=';
    out += i + 2 < b.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// A box is a 4-byte big-endian size that counts its own 8-byte header (the size and the
// four-letter type) plus the payload, so a 10-byte payload gives a size of 18.
Bytes box(std::string_view type, const Bytes& payload) {
  return cat({be32(std::uint32_t(8 + payload.size())), bytes(type), payload});
}
// A description box: the 16-byte type, toggles, then the label and its NUL.
Bytes jumd(const Bytes& uuid, std::string_view label) { return box("jumd", cat({uuid, {3}, bytes(label), {0}})); }
// The two UUIDs share their last twelve bytes and differ only in the four ASCII characters in
// front. C2paManifest expects the first to print as "(c2pa)-0011-0010-800000aa00389b71" and its
// raw value to keep all 16 bytes as hex.
const Bytes kC2paUuid = cat({bytes("c2pa"), {0x00, 0x11, 0x00, 0x10, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}});
const Bytes kJsonUuid = cat({bytes("json"), {0x00, 0x11, 0x00, 0x10, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}});

// A store > manifest > assertion tree whose assertion carries a location and a copyright.
Bytes c2pa_store() {
  const Bytes assertion = box("jumb", cat({jumd(kJsonUuid, "stds.schema-org.CreativeWork"),
                                           box("json", bytes(R"({"author":[{"name":"Ann"}],"location" : "Paris","copyright":"(c) Ann"})"))}));
  // The manifest nests the assertion one level down, so the JSON ends up three superboxes deep in
  // the finished store.
  const Bytes manifest = box("jumb", cat({jumd(kJsonUuid, "urn:uuid:1234"), assertion}));
  // Of the three descriptions, only this outermost one with the c2pa type appears as JUMDType and
  // JUMDLabel in C2paManifest's expected tags. The inner descriptions, typed json, add none.
  return box("jumb", cat({jumd(kC2paUuid, "c2pa"), manifest}));
}

// Only the default namespace declaration. Tests put it inside an opening svg tag that they build
// and close themselves.
constexpr std::string_view kSvgNs = R"(xmlns="http://www.w3.org/2000/svg")";
// Holds no closing tag: each caller appends "</rdf:RDF>" where it wants the block to end, or
// leaves the block open. Its single dc:format value, image/svg+xml, is what ElementPassAndRdf
// looks for among the XMP tags to tell whether the RDF was read.
constexpr std::string_view kRdfOpen =
    R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:dc="http://purl.org/dc/elements/1.1/">)"
    R"(<rdf:Description rdf:about=""><dc:format>image/svg+xml</dc:format></rdf:Description>)";

TEST(Svg, ElementPassAndRdf) {
  // Left open so that each case can append more root attributes before the closing ">".
  const std::string svg_open = "<svg " + std::string(kSvgNs) + " ";
  // A case holds one document, the SVG-group tags it must give in order, and whether its RDF block
  // must reach the XMP reader.
  struct Case {
    std::string text;
    Pairs svg;
    bool xmp;
  };
  // In the first case the inkscape-prefixed attributes and x give nothing, and a title of only
  // whitespace is skipped. The text directly inside text is dropped, while the trimmed tspan gives
  // SvgTextTspan. An element with a non-ASCII name still gives a path tag, SvgSS, and its CDATA
  // counts as text. The fourth case opens its RDF block after a stray closing tag and never closes
  // it, so no XMP comes out.
  const Case cases[] = {
      // Root attributes in file order, then the default namespace; a prefixed version is not
      // the SVG version.
      {svg_open + R"(xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" width="100" height="50" viewBox="0 0 100 50" )"
                  R"(inkscape:version="1.2" id="logo" version="1.1" x="3"><title>Logo</title>)"
                  "<g><desc>Shape</desc><rect/></g><text>abc<tspan> t </tspan></text><g><title>  \n </title></g>"
                  "<\xC3\x9F><![CDATA[cdata]]></\xC3\x9F></svg>",
       {{"ImageWidth", "100"},
        {"ImageHeight", "50"},
        {"ViewBox", "0 0 100 50"},
        {"ID", "logo"},
        {"SVGVersion", "1.1"},
        {"Xmlns", "http://www.w3.org/2000/svg"},
        {"SvgTitle", "Logo"},
        {"SvgGDesc", "Shape"},
        {"SvgTextTspan", "t"},
        {"SvgSS", "cdata"}},
       false},
      // Nothing inside metadata makes a path tag; its RDF reaches the XMP reader.
      {"<svg><metadata><note>n</note>" + std::string(kRdfOpen) + "</rdf:RDF></metadata><desc>d</desc></svg>",
       {{"SvgDesc", "d"}}, true},
      // A document that does not parse still gives its RDF block.
      {"<svg><g></svg>" + std::string(kRdfOpen) + "</rdf:RDF>", {}, true},
      {"<svg/></rdf:RDF>" + std::string(kRdfOpen), {}, false},
      // A UTF-8 byte order mark before the declaration is no text before the root.
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?><svg id=\"b\"><title>T</title></svg>", {{"ID", "b"}, {"SvgTitle", "T"}}, false},
  };
  for (const Case& c : cases) {
    const auto tags = read(mw::formats::svg::read_svg, c.text);
    EXPECT_EQ(group_pairs(tags, "SVG"), c.svg) << c.text;
    bool format = false;
    // Any XMP-group tag whose print is image/svg+xml counts; this is the value that the RDF block
    // in kRdfOpen carries.
    for (const mw::Tag& t : tags) format = format || (t.group.family0 == "XMP" && t.print_value == "image/svg+xml");
    EXPECT_EQ(format, c.xmp) << c.text;
  }
  // A root other than svg is an error, not an empty tag list.
  EXPECT_EQ(mw::formats::svg::read_svg(bytes("<html><body/></html>")).error().text, "not an SVG file");
}

// The RDF block is read with the declarations in scope where it stands; its own win, and
// elements closed before it no longer count.
TEST(Svg, RdfBlockKeepsTheNamespacesAroundIt) {
  // Single-quoted declarations, put on different elements in each case, so the cases differ only
  // in where each prefix is declared.
  const std::string rdf_ns = "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'";
  const std::string dc_ns = "xmlns:dc='http://purl.org/dc/elements/1.1/'";
  // The block's content uses the rdf, dc and cc prefixes; whether dc resolves decides whether the
  // XMP-dc tags appear.
  const std::string work = "<cc:Work rdf:about=''><dc:format>image/svg+xml</dc:format><dc:title>T</dc:title></cc:Work>";
  struct Case {
    std::string text;
    Pairs xmp;  // family 1 and name, then value
  };
  const std::string cc_ns = "xmlns:cc='http://creativecommons.org/ns#'";
  // The tags checked below are only those of family-1 group XMP-dc, each named as the group and
  // the name joined by a colon, for example "XMP-dc:Title".
  const Pairs dc = {{"XMP-dc:Format", "image/svg+xml"}, {"XMP-dc:Title", "T"}};
  // In the second case a declaration inside a comment counts for nothing, while the ones on
  // metadata are in scope. In the third the outer dc is bound to another URI, and the declaration
  // on rdf:RDF itself replaces it for the block.
  const Case cases[] = {
      {"<svg " + rdf_ns + " " + dc_ns + " " + cc_ns + "><metadata><rdf:RDF>" + work + "</rdf:RDF></metadata></svg>", dc},
      {"<svg " + rdf_ns + "><!-- <g xmlns:dc='x'> --><metadata " + dc_ns + " " + cc_ns + "><rdf:RDF>" + work +
           "</rdf:RDF></metadata></svg>",
       dc},
      {"<svg " + rdf_ns + " xmlns:dc='urn:other'><metadata><rdf:RDF " + dc_ns + " " + cc_ns + ">" + work +
           "</rdf:RDF></metadata></svg>",
       dc},
      // Declared on a sibling closed before the block: not in scope, so dc is no namespace.
      {"<svg " + rdf_ns + " " + cc_ns + "><g " + dc_ns + "/><g " + dc_ns + "></g><metadata><rdf:RDF>" + work +
           "</rdf:RDF></metadata></svg>",
       {}},
  };
  for (const Case& c : cases) {
    Pairs got;
    for (const mw::Tag& t : read(mw::formats::svg::read_svg, c.text))
      if (t.group.family0 == "XMP" && t.group.family1 == "XMP-dc") got.emplace_back(t.group.family1 + ":" + t.name, t.print_value);
    EXPECT_EQ(got, c.xmp) << c.text;
  }
}

TEST(Svg, C2paManifest) {
  const Bytes store = c2pa_store();
  // The base64 text sits between two newlines inside the manifest element, so the decoder has to
  // get past the line breaks around it.
  const std::string text = "<svg " + std::string(kSvgNs) + " xmlns:c2pa=\"http://c2pa.org/manifest\"><metadata><c2pa:manifest>\n" +
                           base64(store) + "\n</c2pa:manifest></metadata></svg>";
  const auto tags = read(mw::formats::svg::read_svg, text);
  // The first tag prints the byte length of the whole decoded store. Then come the outermost
  // description's type and label and the two JSON values; the author gives no tag.
  const Pairs one = {{"JUMBF", "(Binary data " + std::to_string(store.size()) + " bytes, use -b option to extract)"},
                     {"JUMDType", "(c2pa)-0011-0010-800000aa00389b71"},
                     {"JUMDLabel", "c2pa"},
                     {"Location", "Paris"},
                     {"Copyright", "(c) Ann"}};
  // The same five tags are expected twice in a row, with the second set directly after the first.
  Pairs twice = one;
  twice.insert(twice.end(), one.begin(), one.end());
  EXPECT_EQ(group_pairs(tags, "JUMBF"), twice);  // the element pass and the text search both report it
  const mw::Tag* type = mwtest::find(tags, "JUMDType");
  ASSERT_TRUE(type);
  // The raw type holds all 16 bytes as 32 lowercase hex digits, even though the print shows the
  // leading four as text in parentheses.
  EXPECT_EQ(type->raw_value, mw::Value::string("6332706100110010800000aa00389b71"));
  // The raw JUMBF value holds the decoded bytes and must equal what c2pa_store built.
  EXPECT_EQ(*mwtest::find(tags, "JUMBF")->raw_value.get_if<mw::Value::Binary>(), mw::Value::Binary{store});

  // A type not starting with four letters or digits prints all its hex digits; a description
  // box of 24 bytes gives nothing; only the first description box of a superbox counts.
  const Bytes zero_uuid = {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  struct Case {
    Bytes manifest;
    Pairs jumbf;
  };
  // First case: the empty label gives no JUMDLabel, and the later c2pa description labelled
  // "second" is ignored. Second case: a description box that holds only the UUID, 8 + 16 = 24
  // bytes, gives neither a type nor a label, and the description after it still does not count.
  const Case cases[] = {
      {box("jumb", cat({jumd(zero_uuid, ""), jumd(kC2paUuid, "second")})), {{"JUMDType", "00112233-4455-6677-8899aabbccddeeff"}}},
      {box("jumb", cat({box("jumd", zero_uuid), jumd(kC2paUuid, "second")})), {}},
  };
  for (const Case& c : cases) {
    // This document is never closed and never declares the c2pa prefix. Only one set of JUMBF tags
    // is expected from it, not the doubled set of the well-formed document above.
    const auto t = read(mw::formats::svg::read_svg, "<svg>x<c2pa:manifest>" + base64(c.manifest) + "</c2pa:manifest>");
    Pairs got = group_pairs(t, "JUMBF");
    ASSERT_FALSE(got.empty());
    // Drops the leading binary JUMBF tag, whose print depends on the box size, so that only the
    // description's tags are compared.
    got.erase(got.begin());
    EXPECT_EQ(got, c.jumbf);
  }
}

TEST(Svg, HostileInputsEndQuickly) {
  // Internal entities are not expanded: ten levels of ten references stay a few bytes.
  std::string dtd = "<!DOCTYPE svg [<!ENTITY e0 \"lol\">";
  // Each entity e1 to e9 holds ten references to the entity before it, so e9 would expand to 10^9
  // copies of "lol", three billion bytes.
  for (int i = 1; i < 10; ++i) {
    dtd += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) dtd += "&e" + std::to_string(i - 1) + ";";
    dtd += "\">";
  }
  const auto laughs = read(mw::formats::svg::read_svg, dtd + "]><svg><title>&e9;</title></svg>");
  // Every print stays under 100 bytes, so the title cannot hold the expanded text.
  for (const mw::Tag& t : laughs) EXPECT_LT(t.print_value.size(), 100u) << t.name;

  // 100,000 nested superboxes: the walk stops 16 levels down, so the deep location is lost
  // while one near the top is kept.
  constexpr std::uint32_t kDepth = 100000;
  const Bytes deep_json = box("json", bytes(R"({"location":"deep"})"));
  const Bytes near_json = box("json", bytes(R"({"location":"near"})"));
  Bytes nested;
  for (std::uint32_t i = 0; i < kDepth; ++i) {
    // Each header's size covers its own 8 bytes, every header inside it and the final json box.
    // The innermost one (i = kDepth - 1) is 8 + deep_json.size(), and the outermost is 800,000 +
    // deep_json.size().
    const std::uint32_t size = 8 * (kDepth - i) + std::uint32_t(deep_json.size());
    // Writes the same big-endian size field that box() writes, but directly into one growing
    // buffer, one header per level.
    nested.insert(nested.end(), {std::uint8_t(size >> 24), std::uint8_t(size >> 16), std::uint8_t(size >> 8), std::uint8_t(size)});
    nested.insert(nested.end(), {'j', 'u', 'm', 'b'});
  }
  nested.insert(nested.end(), deep_json.begin(), deep_json.end());
  // The near location sits two superboxes down and comes first. The deep chain follows at top
  // level, so the read meets the near JSON before the deep nesting.
  const Bytes manifest = cat({box("jumb", box("jumb", near_json)), nested});
  const auto tags = read(mw::formats::svg::read_svg, "<svg><c2pa:manifest>" + base64(manifest) + "</c2pa:manifest></svg>");
  // Only the near location is found; the json box at the bottom of the 100,000 levels gives
  // nothing.
  EXPECT_EQ(mwtest::print_of(tags, "Location"), "near");
  EXPECT_EQ(group_pairs(tags, "JUMBF").size(), 2u);
}

TEST(Html, TitleMetaOfficeAndXmp) {
  struct Case {
    std::string text;
    Pairs tags;
  };
  // First case: the title is trimmed and decoded, og:title gives ogtitle, http-equiv gives
  // ContentType, and "&amp;lt;" is decoded once to "&lt;". An empty name does not fall back to the
  // property, so og:type gives nothing. A bare meta or an empty content gives no tag. Second case:
  // TotalTime gains "minutes", dates get colons, Version comes out as a second RevisionNumber, and
  // _x0020_ in custom names separates words. An empty property gives nothing, and one never closed
  // is skipped while the next is still read.
  const Case cases[] = {
      {"<HTML><HEAD><TITLE> A &amp; B </TITLE>"
       "<META NAME=\"Keywords\" CONTENT=\"a, b\"><meta property=og:title content='T'/>"
       "<meta http-equiv=\"Content-Type\" content=\"text/html\">"
       "<meta name=\"description\" content=\"x &amp;lt; y &#10;z\">"
       "<meta name=\"\" property=\"og:type\" content=\"ignored\"><meta name=\"dc:creator\" content=\"Ann\">"
       "<meta name=\"DC.Title\" content=\"D\"><meta name=\"ncc:totaltime\" content=\"1h\"><meta>"
       "<meta name=\"author\" content=\"\"></HEAD></HTML>",
       {{"Title", "A & B"},
        {"Keywords", "a, b"},
        {"ogtitle", "T"},
        {"ContentType", "text/html"},
        {"Description", "x &lt; y \nz"},
        {"Creator", "Ann"},
        {"DCTitle", "D"},
        {"Duration", "1h"}}},
      // Office island: document properties in table order, then custom properties.
      {"<!DOCTYPE html><html><head><xml><o:DocumentProperties><o:TotalTime>42</o:TotalTime>"
       "<o:Created>2021-03-04T05:06:07Z</o:Created><o:LastSaved>2021-03-04</o:LastSaved><o:Author>Ann</o:Author>"
       "<o:Revision>3</o:Revision><o:Version>16.00</o:Version><o:LastPrinted>soon</o:LastPrinted>"
       "</o:DocumentProperties><o:CustomDocumentProperties><o:My_x0020_Project dt:dt=\"string\"> P &amp; Q </o:My_x0020_Project>"
       "<o:Empty></o:Empty><o:Open>never closed<o:client_x0020_name_x0020_x>C</o:client_x0020_name_x0020_x>"
       "</o:CustomDocumentProperties></xml></head></html>",
       {{"Author", "Ann"},
        {"RevisionNumber", "3"},
        {"TotalEditTime", "42 minutes"},
        {"CreateDate", "2021:03:04 05:06:07Z"},
        {"ModifyDate", "2021:03:04"},
        {"LastPrinted", "soon"},
        {"RevisionNumber", "16.00"},
        {"MyProject", "P & Q"},
        {"ClientNameX", "C"}}},
      // References are decoded once; malformed ones and non-characters stay as written.
      {"<html><title>A &#8212; B &#x2014;&#X41;&amp;#38;</title><meta name=a content=\"&#xD800;&#0;&#1114112;&#65&#x;\">"
       "<meta name=b content=\"&#10;&#13;&#233;&#x1F600;&#000000000065;&#x000000041;&#99999999999999999999;\"></html>",
       {{"Title", "A \u2014 B \u2014A&#38;"},
        {"a", "&#xD800;&#0;&#1114112;&#65&#x;"},
        {"b", "\n\r\u00e9\U0001F600AA&#99999999999999999999;"}}},
      // Named HTML 4 entities, case-sensitive; unknown names and a bare "&" stay as written.
      {"<html><title>&mdash;&eacute;&nbsp;&amp;&#8212; &nosuch; & x</title><meta name=description "
       "content=\"&copy; &hellip; &amp;mdash; a&b &Eacute;&ETH;&thetasym;&thetasymx;&AMP;&mdash&apos;\"></html>",
       {{"Title", "\u2014\u00e9\u00a0&\u2014 &nosuch; & x"},
        {"Description", "\u00a9 \u2026 &mdash; a&b \u00c9\u00d0\u03d1&thetasymx;&AMP;&mdash'"}}},
  };
  // Every tag that each document gives is compared, in order, with nothing skipped.
  for (const Case& c : cases) EXPECT_EQ(pairs(read(mw::formats::html::read_html, c.text)), c.tags) << c.text;

  const auto tags = read(mw::formats::html::read_html, cases[0].text);
  // The description of an http-equiv name keeps its hyphenated spelling, while the tag name drops
  // the hyphen.
  EXPECT_EQ(mwtest::find(tags, "ContentType")->description, "Content-Type");
  EXPECT_EQ(mwtest::find(tags, "Keywords")->description, "Keywords");
  EXPECT_EQ(mwtest::find(tags, "Keywords")->group, (mw::TagGroup{"HTML", "HTML", "Document"}));
  // A count of 1 gets the singular unit. A value that is not a number is printed as written, with
  // no unit.
  for (const char* minutes : {"1", "x"}) {
    const std::string doc = std::string("<html><xml><o:DocumentProperties><o:TotalTime>") + minutes +
                            "</o:TotalTime></o:DocumentProperties></xml></html>";
    EXPECT_EQ(mwtest::print_of(read(mw::formats::html::read_html, doc), "TotalEditTime"),
              minutes == std::string_view("1") ? "1 minute" : "x");
  }
  const auto custom = read(mw::formats::html::read_html, cases[1].text);
  // The description of a custom property spells the decoded name with its space, "My Project",
  // while the tag name joins the words.
  EXPECT_EQ(mwtest::find(custom, "MyProject")->description, "My Project");

  // An XMP packet is read from the raw bytes, after everything else.
  const std::string packet = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>" + std::string(kRdfOpen) +
                             "</rdf:RDF><?xpacket end=\"w\"?>";
  // The packet wraps kRdfOpen's block, closed here, and sits inside the HTML after the title.
  const auto with_xmp = read(mw::formats::html::read_html, "<html><title>T</title>" + packet + "</html>");
  // Exactly two tags come out, the title first and the XMP format second, because the packet is
  // searched for in the raw bytes once the HTML pass is done.
  ASSERT_EQ(with_xmp.size(), 2u);
  EXPECT_EQ(with_xmp[1].group.family0, "XMP");
  EXPECT_EQ(with_xmp[1].print_value, "image/svg+xml");
  // This fragment is not taken for HTML and gives an error, not an empty list.
  EXPECT_EQ(mw::formats::html::read_html(bytes("<body>plain</body>")).error().text, "not an HTML file");
}

// Every named entity of HTML 4 as Python's html module decodes it, and a Ghostscript manual
// page's title as html.parser reads it. HTML5 moved &lang; and &rang; to other angle brackets;
// html.unescape follows HTML5 there, the HTML 4 table of both libraries does not.
TEST(Html, NamedEntitiesAsPythonReadsThem) {
  // The test needs the real manual page on disk and skips when the page is absent.
  const fs::path use = "/usr/share/doc/ghostscript/html/Use.html";
  if (!fs::exists(use)) GTEST_SKIP() << "ghostscript-doc is missing";
  // A scratch directory for the script's files. t.cd is put in front of commands so that they run
  // there.
  mwtest::ToolDir t("html_entities");
  // The script writes four files. ents.html holds every HTML 4 entity reference, in name order, in
  // both the title and a description. ents.txt holds the characters that Python's html.entities
  // table gives for them, separated by spaces like the references. html5.txt lists the names whose
  // html.unescape result differs from that table. use.txt holds the manual's title, stripped, as
  // an HTMLParser subclass collects it.
  const std::string py =
      "import html, html.entities, sys\nfrom html.parser import HTMLParser\n"
      "names = sorted(html.entities.name2codepoint)\n"
      "raw = ' '.join('&%s;' % n for n in names)\n"
      "open('ents.html', 'w', encoding='utf-8').write(\n"
      "  '<html><head><title>%s</title><meta name=\"description\" content=\"%s\"></head></html>' % (raw, raw))\n"
      "open('ents.txt', 'w', encoding='utf-8').write(' '.join(chr(html.entities.name2codepoint[n]) for n in names))\n"
      "open('html5.txt', 'w').write(' '.join(n for n in names if html.unescape('&%s;' % n) != chr(html.entities.name2codepoint[n])))\n"
      "class Title(HTMLParser):\n"
      "  inside, text = False, ''\n"
      "  def handle_starttag(self, tag, attrs): self.inside = self.inside or tag == 'title'\n"
      "  def handle_endtag(self, tag): self.inside = self.inside and tag != 'title'\n"
      "  def handle_data(self, data): self.text += data if self.inside else ''\n"
      "p = Title(); p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
      "open('use.txt', 'w', encoding='utf-8').write(p.text.strip())\n";
  std::ofstream(t.dir / "ents.py") << py;
  // The manual's path is passed to the script as its argument.
  ASSERT_TRUE(mwtest::run(t.cd + "/usr/bin/python3 ents.py '" + use.string() + "'"));
  // Reads a script output file as raw bytes, so the UTF-8 text is compared byte for byte.
  const auto text = [&](const char* name) {
    const Bytes b = mwtest::read_file(t.dir / name);
    return std::string(b.begin(), b.end());
  };
  const std::string decoded = text("ents.txt");
  // Makes sure the expected text holds an em dash, so it really decoded mdash before it is used as
  // the expected value.
  ASSERT_NE(decoded.find("\u2014"), std::string::npos);
  // Only lang and rang differ between the two decoders, and the reader is expected to follow the
  // HTML 4 table for both.
  EXPECT_EQ(text("html5.txt"), "lang rang");
  const auto tags = read(mw::formats::html::read_html, text("ents.html"));
  // The title and the description decode to the same text, so entities are handled alike in
  // element text and in attribute values.
  EXPECT_EQ(mwtest::print_of(tags, "Title"), decoded);
  EXPECT_EQ(mwtest::print_of(tags, "Description"), decoded);

  const std::string title = text("use.txt");
  // Only the start of the manual's title is fixed here; the whole title is compared with the
  // reader's result on the next line.
  EXPECT_EQ(title.rfind("Using Ghostscript \u2014 Ghostscript ", 0), 0u) << title;
  // The dump tool's HTML Title for the manual must equal what html.parser collected.
  EXPECT_EQ(mwtest::dump(use).value("HTML\tHTML\tTitle"), title);
}

TEST(Html, HostileInputsEndQuickly) {
  // An unclosed meta element reaches the end of the text and ends the search.
  std::string metas = "<html>";
  // No opening ever gets its closing ">", so the first meta's attribute scan runs to the end of
  // the text, and only its one pair comes out.
  for (int i = 0; i < 50000; ++i) metas += "<meta name=a content=b ";
  EXPECT_EQ(pairs(read(mw::formats::html::read_html, metas)), (Pairs{{"a", "b"}}));
  // 100,000 custom-property openings, without and with a ">" and never closed.
  for (std::string_view opening : {"<o:a", "<o:a>", "<o:a b=\"/\" "}) {
    // The island has three kinds of unclosed opening, each repeated 100,000 times: a bare name, a
    // name with ">", and a name with an attribute whose value holds a slash.
    std::string island = "<html><xml><o:CustomDocumentProperties>";
    for (int i = 0; i < 100000; ++i) island += opening;
    island += "</o:CustomDocumentProperties></xml></html>";
    // None of these is a complete property, so the document gives no tag at all.
    EXPECT_TRUE(read(mw::formats::html::read_html, island).empty()) << opening;
  }
}

TEST(Vcard, CardLines) {
  struct Case {
    std::string line;
    Pairs tags;
  };
  // Comma-joined TYPE values, repeated TYPE parameters and bare parameters all join onto the name
  // in the same way, and an item1. group prefix is dropped. \n and \, are unescaped, while \; and
  // a trailing backslash stay. A CRLF followed by a space or tab is removed whole. Quoted GEO and
  // LABEL parameters give their own tags, and LANGUAGE becomes a suffix. Quoted-printable escapes
  // decode, with =ZZ left as written. X-ABUID becomes AB_UID, and another X- name loses its
  // prefix. The last case holds only lines without a usable name or value.
  const Case cases[] = {
      {"TEL;TYPE=work,voice:123", {{"TelephoneWorkVoice", "123"}}},
      {"TEL;TYPE=WORK;TYPE=VOICE:123", {{"TelephoneWorkVoice", "123"}}},
      {"item1.TEL;WORK;VOICE:123", {{"TelephoneWorkVoice", "123"}}},
      {"NOTE:a\\nb\\,c\\;d\\", {{"Note", "a\nb,c\\;d\\"}}},
      {"NOTE:one\r\n two\r\n\tthree", {{"Note", "onetwothree"}}},
      {"BDAY:19800102", {{"Birthday", "1980:01:02"}}},
      {"BDAY:1980-01-02", {{"Birthday", "1980:01:02"}}},
      {"BDAY:1980-01-02T10:00:00", {{"Birthday", "1980:01:02T10:00:00"}}},
      {"PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ", {{"PhotoJpeg", "(Binary data, use -b option to extract)"}}},
      {"PHOTO:data:image/png;base64,iVBORw0K", {{"PhotoImagePng", "(Binary data, use -b option to extract)"}}},
      {"ADR;TYPE=home;GEO=\"geo:12.5,-3.25\";LABEL=\"1 Main St\\nTown\":;;1 Main St;Town",
       {{"AddressHome", ";;1 Main St;Town"}, {"AddressHomeGeolocation", "12.5, -3.25"}, {"AddressHomeLabel", "1 Main St\nTown"}}},
      {"FN;LANGUAGE=de:Name", {{"FormattedName-de", "Name"}}},
      {"NOTE;ENCODING=QUOTED-PRINTABLE:caf=C3=A9 =3d =ZZ", {{"Note", "caf\xC3\xA9 = =ZZ"}}},
      {"NOTE;CHARSET=UTF-8;QUOTED-PRINTABLE:caf=c3=a9", {{"Note", "caf\xC3\xA9"}}},
      {"X-ABUID:42\nX-CUSTOM-FIELD:v\nemail;type=INTERNET:a@b", {{"AB_UID", "42"}, {"Custom-field", "v"}, {"EmailInternet", "a@b"}}},
      {"NOCOLON\n:empty name\nTEL;TYPE=\"unterminated:1\nTEL;WORK", {}},
  };
  // Each line is wrapped in a minimal card. The 1 passed to pairs skips the first tag, the one
  // that the VERSION line gives.
  for (const Case& c : cases)
    EXPECT_EQ(pairs(read(mw::formats::vcard::read_vcard, "BEGIN:VCARD\nVERSION:3.0\n" + c.line + "\nEND:VCARD\n"), 1), c.tags)
        << c.line;
  // A byte order mark does not make the first line a property.
  const auto tags = read(mw::formats::vcard::read_vcard, "\xEF\xBB\xBF" "BEGIN:VCARD\nFN:Jane\nEND:VCARD");
  // This card has no VERSION line, so FormattedName is its first and only tag.
  EXPECT_EQ(pairs(tags), (Pairs{{"FormattedName", "Jane"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"VCard", "VCard", "Document"}));
  EXPECT_EQ(tags[0].description, "FormattedName");
}

TEST(Vcard, CalendarComponents) {
  // A lowercase begin line still opens the calendar. Properties inside VTIMEZONE and STANDARD take
  // a prefix from their component, a TZID parameter gives its own tag, VALUE=DATE keeps only the
  // date, and each VALARM is numbered in order.
  const std::string ics =
      "begin:vcalendar\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\n"
      "TZOFFSETFROM:+0200\r\nDTSTART:19701025T030000\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
      "BEGIN:VEVENT\r\nDTSTART;TZID=Europe/Berlin:20240305T140700\r\nDTEND;VALUE=DATE:20240306\r\n"
      "SUMMARY:Long\r\n  summary\r\nX-MICROSOFT-CDO-BUSYSTATUS:BUSY\r\n"
      "BEGIN:VALARM\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nBEGIN:VALARM\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"
      "END:VEVENT\r\nEND:VCALENDAR\r\n";
  const auto tags = read(mw::formats::vcard::read_vcard, ics);
  // The folded summary is "Long", then a CRLF, two spaces and "summary". Unfolding removes the
  // CRLF and one space, which leaves "Long summary".
  EXPECT_EQ(pairs(tags), (Pairs{{"VCalendarVersion", "2.0"},
                                {"TimezoneID", "Europe/Berlin"},
                                {"StandardTimezoneOffsetFrom", "+0200"},
                                {"StandardDateTimeStart", "1970:10:25 03:00:00"},
                                {"DateTimeStart", "2024:03:05 14:07:00"},
                                {"DateTimeStartTimezoneID", "Europe/Berlin"},
                                {"DateTimeEnd", "2024:03:06"},
                                {"Summary", "Long summary"},
                                {"CDO-BUSYSTATUS", "BUSY"},
                                {"Alarm1Trigger", "-PT15M"},
                                {"Alarm2Trigger", "-PT5M"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"VCalendar", "VCalendar", "Document"}));
}

TEST(Vcard, NestedComponentsStayWithinTheBudget) {
  // Every property would carry a 500 kB prefix; the budget ends the read long before.
  std::string ics = "BEGIN:VCALENDAR\n";
  // There are 100,000 nested BEGIN lines, none of them ever ended. If every level added its name
  // to the tag names, each property below would carry about 500 kB of prefix.
  for (int i = 0; i < 100000; ++i) ics += "BEGIN:VPART\n";
  // 10,000 properties stand at the deepest level.
  for (int i = 0; i < 10000; ++i) ics += "X:y\n";
  const auto tags = read(mw::formats::vcard::read_vcard, ics);
  // Fewer than 200 tags come out of the 10,000 properties.
  EXPECT_LT(tags.size(), 200u);
  std::uint64_t names = 0;
  for (const mw::Tag& t : tags) names += t.name.size();
  // The names together stay within 64 MiB (64 << 20 bytes), far below the roughly 5 GB that a full
  // prefix on every property would need.
  EXPECT_LE(names, 64ull << 20);
}

TEST(Rtf, InfoFieldsAndUserProperties) {
  struct Case {
    std::string text;
    Pairs tags;
  };
  // First case: \*\company is read even though it starts with \*, while an empty title and an
  // unknown destination give nothing. Second case: the \revtim group without a year gives no tag,
  // and a missing month or time falls back to month 1 and zeros, as "2023:01:09 00:00:00" shows.
  // Last case: a value before any name is dropped, and names lose their spaces and dots, with a
  // letter after a space made upper case. An empty value is kept, and a name with no usable
  // characters gives no tag.
  const Case cases[] = {
      {R"({\rtf1{\info{\title Report}{\author Ann}{\*\company ACME}{\title}{\doccomm  a\tab b}{\unknown x}}})",
       {{"Title", "Report"}, {"Author", "Ann"}, {"Company", "ACME"}, {"Comments", "a\tab b"}}},
      {R"({\rtf1{\info{\creatim\yr2024\mo3\dy5\hr14\min7}{\revtim\mo3\dy5}{\printim\yr2023\dy9}}})",
       {{"CreateDate", "2024:03:05 14:07:00"}, {"LastPrinted", "2023:01:09 00:00:00"}}},
      // Unicode: a signed parameter, fallbacks skipped as \uc says, surrogate pairs joined.
      {R"({\rtf1{\info{\title \uc1\u233\'e9\u-28576?\'93x\'94}{\subject \u233?\u-3913?}{\keywords \uc0\u233?)"
       R"(\uc2\u233\'e9\'e9!\uc1\u55357?\u56832?\u55357?x}{\comment a\{b\}\\c\'zz\~\-d}}})",
       {{"Title", "\xC3\xA9\xE9\x81\xA0\xE2\x80\x9Cx\xE2\x80\x9D"},
        {"Subject", "\xC3\xA9\xEF\x82\xB7"},
        {"Keywords", "\xC3\xA9?\xC3\xA9!\xF0\x9F\x98\x80\xEF\xBF\xBDx"},
        {"Comment", "a{b}\\c~d"}}},
      // Other code pages read their high bytes as Latin-1.
      {R"({\rtf1\ansi\ansicpg1251{\info{\title \'93x\'e9}}})", {{"Title", "\xC2\x93x\xC3\xA9"}}},
      {R"({\rtf1{\*\userprops {\staticval orphan}{\propname Project Code}{\proptype30}{\staticval X1})"
       R"({\propname my prop.name}{\staticval}{\propname \'e9!}{\staticval lost}}})",
       {{"ProjectCode", "X1"}, {"myPropname", ""}}},
  };
  // Every tag that each document gives is compared, in order.
  for (const Case& c : cases) EXPECT_EQ(pairs(read(mw::formats::rtf::read_rtf, c.text)), c.tags) << c.text;
  const auto tags = read(mw::formats::rtf::read_rtf, cases[0].text);
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"RTF", "RTF", "Document"}));
  EXPECT_EQ(tags[0].description, "Title");
  // A prefix too short to be an RTF header is an error.
  EXPECT_EQ(mw::formats::rtf::read_rtf(bytes("{\\rt")).error().text, "not an RTF file");
  // A group that is never closed gives no tag, yet the read still succeeds.
  EXPECT_TRUE(read(mw::formats::rtf::read_rtf, R"({\rtf1{\info{\title never closed)").empty());
}

TEST(Rtf, NestedUserPropertiesEndQuickly) {
  // Two shapes, each repeated 100,000 times so that every copy sits inside the one before it: a
  // name alone, or a name whose group also opens a value group.
  for (std::string_view group : {"{\\propname a", "{\\propname a{\\staticval b"}) {
    std::string rtf = "{\\rtf1{\\*\\userprops ";
    for (int i = 0; i < 100000; ++i) rtf += group;
    // The count is 1 for a name alone and 2 when a value group is opened too, so the closing
    // braces that follow match every opening.
    const auto opened = std::size_t(std::count(group.begin(), group.end(), '{'));
    rtf += std::string(100000 * opened, '}') + "}}";
    // Names alone make nothing; each value decodes the rest of the text until the budget ends it.
    EXPECT_EQ(read(mw::formats::rtf::read_rtf, rtf).empty(), opened == 1) << group;
  }
}

TEST(MarkupFiles, RealDocumentsThroughTheDump) {
  const fs::path icon = "/usr/share/icons/Adwaita/scalable/legacy/preferences-system-parental-controls-symbolic.svg";
  // The test skips unless the icon file and the three Python packages are present.
  if (!fs::exists(icon) || !mwtest::run("/usr/bin/python3 -c 'import docutils, vobject, icalendar'"))
    GTEST_SKIP() << "adwaita-icon-theme, python3-docutils, python3-vobject or python3-icalendar is missing";
  auto d = mwtest::dump(icon);
  std::vector<std::string> svg;
  // Collects the SVG tag names in the order the dump prints them: the text between the
  // "SVG\tSVG\t" prefix and the next tab.
  for (std::size_t at = 0; (at = d.out.find("SVG\tSVG\t", at)) != std::string::npos; at += 8)
    svg.push_back(d.out.substr(at + 8, d.out.find('\t', at + 8) - at - 8));
  // The icon's root attributes come in file order, then Xmlns, then the title.
  EXPECT_EQ(svg, (std::vector<std::string>{"ImageWidth", "SVGVersion", "ID", "ImageHeight", "Xmlns", "SvgTitle"}));
  EXPECT_EQ(d.value("SVG\tSVG\tID"), "svg7384");
  EXPECT_EQ(d.value("SVG\tSVG\tSVGVersion"), "1.1");
  EXPECT_EQ(d.value("SVG\tSVG\tXmlns"), "http://www.w3.org/2000/svg");
  // Inkscape's cc:Work under rdf:RDF describes the drawing: Dublin Core properties, not a structure.
  EXPECT_EQ(d.value("XMP\tXMP-dc\tFormat"), "image/svg+xml");
  EXPECT_EQ(d.value("XMP\tXMP-dc\tTitle"), "Gnome Symbolic Icons");
  // No tag name built from the cc:Work element path may appear anywhere in the dump.
  EXPECT_EQ(d.out.find("WorkFormat"), std::string::npos) << d.out;

  mwtest::ToolDir t("markup");
  // The script writes three documents. The first is an reStructuredText page turned into HTML by
  // docutils with ASCII output, so its non-ASCII characters become numeric references. The second
  // is a vCard with a 40-word note. The third is a calendar event with a long summary, a start
  // time with a TZID and a 15-minute alarm.
  const std::string py =
      "import datetime, icalendar, vobject\n"
      "from docutils.core import publish_file\n"
      "open('doc.rst', 'w').write('=========\\nReport \\u2014 Q1\\n=========\\n\\n:Author: Jane Do\\u00e9\\n:Copyright: 2024 A & B\\n\\nText.\\n')\n"
      "publish_file(source_path='doc.rst', destination_path='doc.html', writer_name='html4css1',\n"
      "             settings_overrides={'output_encoding': 'ascii', 'output_encoding_error_handler': 'xmlcharrefreplace'})\n"
      "c = vobject.vCard()\n"
      "c.add('n').value = vobject.vcard.Name(family='Doe', given='Jane')\n"
      "c.add('fn').value = 'Jane Doe'\n"
      "t = c.add('tel'); t.value = '+1 555 0100'; t.type_param = ['WORK', 'VOICE']\n"
      "c.add('note').value = 'word ' * 40 + 'end'\n"
      "open('card.vcf', 'w').write(c.serialize())\n"
      "cal = icalendar.Calendar(); cal.add('prodid', '-//t//t//'); cal.add('version', '2.0')\n"
      "e = icalendar.Event(); e.add('summary', 'meeting ' * 15 + 'end')\n"
      "e.add('dtstart', datetime.datetime(2024, 3, 5, 14, 7, 0), parameters={'TZID': 'Europe/Berlin'})\n"
      "a = icalendar.Alarm(); a.add('action', 'DISPLAY'); a.add('trigger', datetime.timedelta(minutes=-15))\n"
      "e.add_component(a); cal.add_component(e)\n"
      "open('cal.ics', 'wb').write(cal.to_ical())\n";
  std::ofstream(t.dir / "make.py") << py;
  ASSERT_TRUE(mwtest::run(t.cd + "/usr/bin/python3 make.py"));

  // An ASCII page carries its other characters as numeric references.
  ASSERT_NE(mwtest::capture("cat '" + (t.dir / "doc.html").string() + "'").find("Report &#8212; Q1"), std::string::npos);
  // The generated page holds the numeric reference, and the Title must come back with that
  // reference decoded.
  d = mwtest::dump(t.dir / "doc.html");
  EXPECT_EQ(d.value("HTML\tHTML\tTitle"), "Report \u2014 Q1");
  // Only the start of the generator's name is fixed.
  EXPECT_EQ(d.value("HTML\tHTML\tGenerator").rfind("Docutils", 0), 0u);
  EXPECT_EQ(d.value("HTML\tHTML\tAuthor"), "Jane Do\u00e9");
  // The page's "A & B" must come back with its ampersand decoded exactly once.
  EXPECT_EQ(d.value("HTML\tHTML\tCopyright"), "2024 A & B");

  // Both writers fold long lines; the value comes back whole.
  std::string words;
  // The expected note: forty copies of "word " followed by "end".
  for (int i = 0; i < 40; ++i) words += "word ";
  // Makes sure the card really was folded, so that the next comparison tests unfolding.
  ASSERT_NE(mwtest::capture("cat '" + (t.dir / "card.vcf").string() + "'").find("\r\n "), std::string::npos);
  d = mwtest::dump(t.dir / "card.vcf");
  EXPECT_EQ(d.value("VCard\tVCard\tFormattedName"), "Jane Doe");
  EXPECT_EQ(d.value("VCard\tVCard\tTelephoneWorkVoice"), "+1 555 0100");
  // The note must come back whole after unfolding.
  EXPECT_EQ(d.value("VCard\tVCard\tNote"), words + "end");

  std::string meeting;
  for (int i = 0; i < 15; ++i) meeting += "meeting ";
  d = mwtest::dump(t.dir / "cal.ics");
  EXPECT_EQ(d.value("VCalendar\tVCalendar\tVCalendarVersion"), "2.0");
  // The summary, folded by the calendar writer, must come back whole as well.
  EXPECT_EQ(d.value("VCalendar\tVCalendar\tSummary"), meeting + "end");
  EXPECT_EQ(d.value("VCalendar\tVCalendar\tDateTimeStart"), "2024:03:05 14:07:00");
  EXPECT_EQ(d.value("VCalendar\tVCalendar\tDateTimeStartTimezoneID"), "Europe/Berlin");
  EXPECT_EQ(d.value("VCalendar\tVCalendar\tAlarm1Trigger"), "-PT15M");
}

}  // namespace
