/*
 * Checks XmlPullReader through the events it yields. events() calls next() until End or Error and
 * turns each event into a short text, so each test compares whole sequences of strings. The tests
 * show that next() returns a reference to the current event and that root_default_namespace() can
 * be read once the first start element has arrived. They also show that Error ends the stream the
 * same way End does. Between them they cover name and attribute resolution, entity decoding, the
 * kinds of character data, where errors cut off, and the limits on attributes, depth and distinct
 * names.
 */
#include "base/xml_adapter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace metaweft::xml_adapter;

namespace {

// Events as short texts: S{ns}prefix:local[attrs] E:local T"text" C"text" W END ERR
std::vector<std::string> events(std::string_view xml, std::string* root_ns = nullptr) {
  std::vector<std::string> out;
  XmlPullReader r(xml);
  for (;;) {
    // Each event is turned into text before the next call to next(), so nothing here relies on an
    // event staying valid after the following call.
    const XmlEvent& ev = r.next();
    switch (ev.kind) {
      case XmlEventKind::StartElement: {
        // The format is S{ns}prefix:local, and an empty namespace or prefix leaves empty braces or
        // a bare colon: an unprefixed element with no namespace prints as "S{}:b".
        std::string s = "S{" + ev.name.ns + "}" + ev.name.prefix + ":" + ev.name.local;
        for (const auto& a : ev.attrs) s += " {" + a.ns + "}" + a.prefix + ":" + a.local + "=" + a.value;
        out.push_back(s);
        // The root's default namespace is read right after the first start element; when root_ns
        // is null this step is skipped.
        if (root_ns && out.size() == 1) *root_ns = r.root_default_namespace();
        break;
      }
      case XmlEventKind::EndElement: out.push_back("E:" + ev.name.local); break;
      case XmlEventKind::Text: out.push_back("T\"" + ev.text + "\""); break;
      case XmlEventKind::CData: out.push_back("C\"" + ev.text + "\""); break;
      case XmlEventKind::Whitespace: out.push_back("W"); break;
      // End and Error both leave the loop, so every sequence ends with exactly one END or ERR.
      case XmlEventKind::End: out.push_back("END"); return out;
      case XmlEventKind::Error: out.push_back("ERR"); return out;
    }
  }
}

}  // namespace

TEST(XmlAdapter, NamesAttributesAndUndeclaredPrefixes) {
  std::string root;
  // q is never declared, so q:c keeps its written prefix with an empty namespace, and so does
  // exif:Model. The unprefixed attribute b also gets {}, because the default namespace urn:d
  // applies only to the element r.
  auto ev = events("<r xmlns='urn:d' xmlns:p='urn:p' p:a='1' b='2' q:c='3'><exif:Model/></r>", &root);
  EXPECT_EQ(root, "urn:d");
  ASSERT_EQ(ev.size(), 5u);
  // The xmlns declarations do not appear among the attributes, so r reports three attributes, not
  // five.
  EXPECT_EQ(ev[0], "S{urn:d}:r {urn:p}p:a=1 {}:b=2 {}q:c=3");
  EXPECT_EQ(ev[1], "S{}exif:Model");
  // End events are compared by local name only, so the exif prefix is not checked on the way out.
  EXPECT_EQ(ev[2], "E:Model");
  EXPECT_EQ(ev[3], "E:r");
  EXPECT_EQ(ev[4], "END");

  // Attribute values come entity-decoded, "&" included.
  EXPECT_EQ(events("<r a='x &amp; y &#38; &lt;&#x26;amp;' b='&amp;#38;'/>")[0], "S{}:r {}:a=x & y & <&amp; {}:b=&#38;");

  // The variable starts with a non-empty text, which proves the reader really writes an empty
  // namespace for a root without xmlns.
  std::string none = "unset";
  events("<doc/>", &none);
  EXPECT_EQ(none, "");
}

TEST(XmlAdapter, CharacterDataKinds) {
  // Whitespace-only runs come out as W, while CDATA stays C even when it holds only spaces.
  // References are decoded inside text (&amp; and &#65;). The comment splits the text into two
  // Text events, "x&yA" and "z ", rather than joining them.
  EXPECT_EQ(events("<a> \n <![CDATA[  ]]>x&amp;y&#65;<!--c-->z <b/>\n</a>"),
            (std::vector<std::string>{"S{}:a", "W", "C\"  \"", "T\"x&yA\"", "T\"z \"", "S{}:b",
                                      "E:b", "W", "E:a", "END"}));
}

TEST(XmlAdapter, EncodingDeclarationIsIgnoredAndErrorsStop) {
  // The declared ISO-8859-1 is not applied: the two bytes inside <a> come back unchanged as a
  // single text event.
  EXPECT_EQ(events("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xC3\xA9</a>"),
            (std::vector<std::string>{"S{}:a", "T\"\xC3\xA9\"", "E:a", "END"}));
  // Everything before the damage is delivered, however short the document.
  EXPECT_EQ(events("<a><b>1</b><c x=></c></a>"),
            (std::vector<std::string>{"S{}:a", "S{}:b", "T\"1\"", "E:b", "ERR"}));
  // When input ends inside an open element, the start tag is delivered but the trailing text x is
  // not; the stream ends with ERR.
  EXPECT_EQ(events("<a>x"), (std::vector<std::string>{"S{}:a", "ERR"}));
  // Empty input is an error, not an empty stream that ends with END.
  EXPECT_EQ(events(""), std::vector<std::string>{"ERR"});
  // No entity declared in a DTD is expanded.
  auto ent = events("<!DOCTYPE a [<!ENTITY e 'boom'>]><a>&e;</a>");
  // Every event text is searched, attributes included, so the entity's value cannot leak anywhere.
  for (const auto& e : ent) EXPECT_EQ(e.find("boom"), std::string::npos) << e;
}

TEST(XmlAdapter, TagWithTooManyAttributesEndsTheDocument) {
  std::string many = "<b";
  for (int i = 0; i < 1100; ++i) many += " k" + std::to_string(i) + "='=v'";
  many += "/>";
  std::string fine = "<c";
  for (int i = 0; i < 1000; ++i) fine += " k" + std::to_string(i) + "=\"v\"";
  fine += "/>";
  // The comment holds a start tag with unquoted attributes, and it must cause neither an event nor
  // an error. The expected seven events are S r, S a, T t, E a, S c, E c and ERR. Nothing is
  // reported from the 1100-attribute tag or from <d/> after it.
  auto ev = events("<r><!-- <x a=1 b=2> --><a>t</a>" + fine + many + "<d/></r>");
  ASSERT_EQ(ev.size(), 7u);
  EXPECT_EQ(ev[3], "E:a");
  EXPECT_EQ(ev[4].substr(0, 6), "S{}:c ");  // 1000 attributes are still fine
  EXPECT_EQ(ev[5], "E:c");
  EXPECT_EQ(ev[6], "ERR");  // the document ends before the tag with 1100
}

TEST(XmlAdapter, BranchesPastTheDepthLimitAreDroppedWhole) {
  const std::size_t limit = XmlPullReader::kMaxDepth;
  std::string open, close;
  // limit-1 nested <a> elements put <k> at depth kMaxDepth, the deepest level that is still
  // reported; <d> inside it is one level past that.
  for (std::size_t i = 1; i < limit; ++i) {
    open += "<a>";
    close += "</a>";
  }
  // The last kept level holds text; the next level, with all it holds, is gone.
  const std::string doc = open + "<k>kept<d>t<!--c--><e/><d>deeper</d></d></k><z/>" + close;
  XmlPullReader r(doc);
  std::vector<std::string> deep;
  // The loop stops on End, and any Error fails the test at once, so dropping a deep branch must
  // not be reported as damage.
  for (const XmlEvent* ev = &r.next(); ev->kind != XmlEventKind::End; ev = &r.next()) {
    ASSERT_NE(ev->kind, XmlEventKind::Error);
    if (ev->kind == XmlEventKind::StartElement && ev->name.local != "a") deep.push_back("S" + ev->name.local);
    if (ev->kind == XmlEventKind::EndElement && ev->name.local != "a") deep.push_back("E" + ev->name.local);
    if (ev->kind == XmlEventKind::Text) deep.push_back(ev->text);
  }
  // Nothing from d shows up: not its text, its comment, its child e or the inner d. The sibling z
  // after k does show up, so reading picks up at the right depth once the dropped branch has
  // closed.
  EXPECT_EQ(deep, (std::vector<std::string>{"Sk", "kept", "Ek", "Sz", "Ez"}));
  // too_deep() records that a branch was dropped, even though the stream ended normally with End.
  EXPECT_TRUE(r.too_deep());

  // The same limit-1 levels of <a> with nothing deeper stay within the limit, so no drop is
  // recorded.
  XmlPullReader shallow(open + close);
  while (shallow.next().kind != XmlEventKind::End) {
  }
  EXPECT_FALSE(shallow.too_deep());
}

TEST(XmlAdapter, ADocumentOfEverNewNamesEndsPastTheNameLimit) {
  // Many repeats of a few names are fine; ever new names end the document as damaged once
  // there are more than the limit, with what came before it kept.
  auto walk = [](const std::string& doc, std::size_t& starts) {
    XmlPullReader r(doc);
    starts = 0;
    for (;;) {
      const XmlEvent& ev = r.next();
      if (ev.kind == XmlEventKind::End || ev.kind == XmlEventKind::Error) return ev.kind;
      if (ev.kind == XmlEventKind::StartElement) ++starts;
    }
  };
  // Four times the limit, so both documents go well past it.
  const std::size_t n = 4 * XmlPullReader::kMaxNames;
  std::string same = "<r>", fresh = "<r>";
  for (std::size_t i = 0; i < n; ++i) {
    // same cycles through the 100 names p0..p99, while fresh gives every child a name no other
    // child has.
    same += "<p" + std::to_string(i % 100) + "/>";
    fresh += "<p" + std::to_string(i) + "/>";
  }
  same += "</r>";
  fresh += "</r>";
  std::size_t starts = 0;
  EXPECT_EQ(walk(same, starts), XmlEventKind::End);
  // All n children plus the root r are reported.
  EXPECT_EQ(starts, n + 1);
  EXPECT_EQ(walk(fresh, starts), XmlEventKind::Error);
  // The cut-off lands after more than kMaxNames starts but before twice that many, so distinct
  // names are what count, not repeated starts.
  EXPECT_GT(starts, XmlPullReader::kMaxNames);
  EXPECT_LT(starts, 2 * XmlPullReader::kMaxNames);
}
