// CZI (with its tag-name shortening), LIF and XISF: headers written as XML. Built bytes for the
// edge cases; whole files from the committed generator read through metaweft-dump.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/czi.hpp"
#include "formats/lif.hpp"
#include "formats/xisf.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using mwtest::Bytes;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le32;
using mwtest::Pairs;

namespace {

// Splits the value into two little-endian 32-bit halves, low half first, so 100 becomes 64 00 00
// 00 00 00 00 00.
Bytes le64(std::uint64_t v) { return cat({le32(std::uint32_t(v)), le32(std::uint32_t(v >> 32))}); }

// A CZI file header (100 bytes) pointing at a metadata segment that holds `xml`; `xml_size`
// overrides the stated XML length.
Bytes czi_file(std::string_view xml, std::uint64_t position = 100, std::int64_t xml_size = -1) {
  // The header comes to 100 bytes: a 16-byte id, 16 zero bytes, versions 2 and 17 (read back as
  // "2.17"), 8 zero bytes, two 16-byte ids made from the byte run 0..31, 12 zero bytes, and
  // finally the 64-bit segment position at offset 92.
  Bytes h = cat({Bytes{'Z', 'I', 'S', 'R', 'A', 'W', 'F', 'I', 'L', 'E', 0, 0, 0, 0, 0, 0}, Bytes(16, 0),
                 le32(2), le32(17), Bytes(8, 0)});
  for (int i = 0; i < 32; ++i) h.push_back(std::uint8_t(i));
  h = cat({h, Bytes(12, 0), le64(position)});
  // Only the default position 100 gets a segment appended right after the header. Any other
  // position gives a bare 100-byte header, which is how the tests build a file without metadata.
  if (position != 100) return h;
  // The segment is a 16-byte id and 16 zero bytes, then a 256-byte part holding the 32-bit XML
  // length and 252 zero bytes, then the XML text. A negative `xml_size` writes the real length;
  // any other value is written as given, so a mismatch can be tested.
  const Bytes seg = cat({Bytes{'Z', 'I', 'S', 'R', 'A', 'W', 'M', 'E', 'T', 'A', 'D', 'A', 'T', 'A', 0, 0},
                         Bytes(16, 0), le32(xml_size < 0 ? std::uint32_t(xml.size()) : std::uint32_t(xml_size)),
                         Bytes(252, 0), bytes(xml)});
  return cat({h, seg});
}

// Starts the read budget at the input size before the read, as each reader helper here does. A
// failed read becomes a test failure plus an empty list, so callers can still compare the result.
std::vector<mw::Tag> read_czi(const Bytes& b) {
  mw::read_budget::start(b.size());
  auto r = mw::formats::czi::read_czi(b);
  EXPECT_TRUE(r.ok());
  return r.ok() ? *r : std::vector<mw::Tag>{};
}

// The ZISRAW tags after the four header tags.
Pairs czi_xml_pairs(std::string_view xml) { return mwtest::pairs(read_czi(czi_file(xml)), 4); }

// Writes 0x70, the XML block size, the 0x2A marker, the character count, then the XML as UTF-16LE
// made by pairing each byte with a zero. A `block` of 0 means the consistent size 5 + 2n (marker,
// count, text). For "<E/>" that is 13, giving a 21-byte file whose text starts at offset 13. A
// negative `units` counts the real characters.
Bytes lif_file(std::string_view xml, std::uint32_t block = 0, std::int64_t units = -1) {
  Bytes text;
  for (char c : xml) text.insert(text.end(), {std::uint8_t(c), 0});
  const std::uint32_t n = units < 0 ? std::uint32_t(xml.size()) : std::uint32_t(units);
  return cat({le32(0x70), le32(block ? block : 5 + 2 * n), Bytes{0x2A}, le32(n), text});
}

// Returns the whole Result, unlike read_czi, so tests can check the error texts.
mw::Result<std::vector<mw::Tag>> read_lif(const Bytes& b) {
  mw::read_budget::start(b.size());
  return mw::formats::lif::read_lif(b);
}

// The LIF tags only (the XMP reader's come first).
Pairs lif_pairs(std::string_view xml) {
  auto r = read_lif(lif_file(xml));
  EXPECT_TRUE(r.ok());
  Pairs out;
  for (const mw::Tag& t : r.ok() ? *r : std::vector<mw::Tag>{})
    if (t.group.family0 == "LIF") out.emplace_back(t.name, t.print_value);
  return out;
}

// The layout is the 8-byte signature, the 32-bit header length, 4 zero bytes, then the header,
// which therefore starts at offset 16. A negative `length` writes the real size; anything else is
// written unchecked to provoke the length errors.
Bytes xisf_file(std::string_view header, std::int64_t length = -1) {
  return cat({bytes("XISF0100"), le32(length < 0 ? std::uint32_t(header.size()) : std::uint32_t(length)),
              le32(0), bytes(header)});
}

mw::Result<std::vector<mw::Tag>> read_xisf(const Bytes& b) {
  mw::read_budget::start(b.size());
  return mw::formats::xisf::read_xisf(b);
}

// The tags after XML.
Pairs xisf_pairs(std::string_view header) {
  auto r = read_xisf(xisf_file(header));
  EXPECT_TRUE(r.ok());
  // Skips one tag, the leading XML tag, and gives an empty list when the read fails.
  return r.ok() ? mwtest::pairs(*r, 1) : Pairs{};
}

std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The lines of a dump whose first field is `group`, without that field.
std::vector<std::string> group_lines(const mwtest::Dump& d, std::string_view group) {
  std::vector<std::string> out;
  std::istringstream in(d.out);
  // The search for the closing tab starts after "group\t", so the second field is dropped as well.
  // For example, "ZISRAW\tZISRAW\tZISRAWVersion\t1.0" yields "ZISRAWVersion\t1.0". On a line with
  // no further tab, find returns npos, and npos + 1 wraps to 0, which keeps the whole line.
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(std::string(group) + "\t")) out.push_back(line.substr(line.find('\t', group.size() + 1) + 1));
  return out;
}

}  // namespace

TEST(CziShorten, NamesAndRuleInteractions) {
  // Each pair is a full element path and its expected short name; an empty result means the name
  // shortens to nothing. The cases cover rules applied in sequence, where one removal can create
  // text that a later rule matches, and inputs hundreds of repeats long.
  const std::pair<std::string, std::string> cases[] = {
      {"HardwareSetting", ""},
      {"HardwareSettingMicroscopesMicroscopeObjectiveChangerObjectiveChangerElement",
       "MicroscopeObjectiveChangerElement"},
      {"ExperimentExperimentBlocksAcquisitionBlockAcquisitionModeSetupObjective", "AcqBlockAcqModeObjective"},
      {"DisplaySettingChannelsChannelColor", "DisplayChannelColor"},
      // "Setting" is gone before the light-source rule, which then folds only its last text.
      {"LightSourcesLightSourceSettingsLightSourcePower", "LightSourcesLightSourcePower"},
      {"FocusSetupFocusStrategySetupAutofocusSetupFocusHardwareAutofocusAutofocusMode", "AutofocusHardwareMode"},
      {"FocusSoftwareAutofocusAutofocusX", "AutofocusSoftwareX"},
      {"IntervalInfoIntervalTimeInterval", "TimeInterval"},
      // Removing one "Interval" can join a new one; only the last survives.
      {"IntIntervalervalXInterval", "XInterval"},
      {"IntIntIntervalervalervalInterval", "Interval"},
      {repeat("Interval", 400) + "X", "IntervalX"},
      {"ObjectivesObjectiveXObjectivesObjectiveY", "ObjectiveXObjectivesObjectiveY"},
      {"DichroicsDichroicName", "DichronicName"},
      {"DevicesDeviceDeviceDeviceName", "DeviceName"},
      {"ApoTomeDepthInfoApoTomeDepthInfoApoTomeDepthInfoElementX", "ApoTomeDepthX"},
      // Each run folds on its own; a unit split by other text is no run.
      {"ApoTomeDepthInfoXApoTomeDepthInfoApoTomeDepthInfoElementApoTomeDepthInfoApoTomeDepthInfoElementY",
       "ApoTomeDepthInfoXApoTomeDepthApoTomeDepthY"},
      {"ApoTomeApoTomeDepthInfoDepthInfoElement", "ApoTomeApoTomeDepthInfoDepthInfoElement"},
      {repeat("ApoTomeDepthInfo", 200) + "ElementX", "ApoTomeDepthX"},
      {std::string(300, 'D') + "X", std::string(300, 'D') + "X"},
      {"BeamPathNodeBeamPathNodeBeamPathNodeBeamPathNodeBeamPathNodeId", "BeamPathNodeId"},
      // "Setups" goes first (rule 64); the time-series fold is one pass.
      {"TimeSeriesTimeSeriesTimeSeriesSetupsMode", "TimeSeriesTimeSeriesMode"},
      {"ParfocalParcentralValuesParfocalParcentralValueX", "ParcentralX"},
      {"ImageSizeX", "ImageSizeX"},
      {"ScalingItemsDistanceValue", "ScalingItemsDistanceValue"},
  };
  // Streaming `in` into the failure message names the case that broke.
  for (const auto& [in, want] : cases) EXPECT_EQ(mw::formats::czi::czi_shorten_tag_name(in), want) << in;
}

TEST(CziShorten, PatternFormsOfTheHelpers) {
  using mw::formats::czi::regex_replace;
  using mw::formats::czi::regex_replace_first;
  // With an optional trailing letter, the longer form is sought over the whole text first. So the
  // trailing "Setups" is removed while the leading "Setup" stays.
  EXPECT_EQ(regex_replace_first("SetupXSetups", "Setups?"), "SetupX");  // the longer form wins
  // Only when no "Setups" exists does the shorter "Setup" match.
  EXPECT_EQ(regex_replace_first("SetupX", "Setups?"), "X");
  EXPECT_EQ(regex_replace_first("SetupX", "Setups"), "SetupX");
  EXPECT_EQ(regex_replace("abcabc", "(b)+c", "x"), "abcabc");  // a grouped pattern none of the nine
  EXPECT_EQ(regex_replace("abcabc", "zz", "x"), "abcabc");
  // Only the first occurrence is replaced: "abcabc" becomes "axabc".
  EXPECT_EQ(regex_replace("abcabc", "bc", "x"), "axabc");
  EXPECT_EQ(regex_replace("x[a]?y", "[a]?", "Z"), "xZy");  // plain text, no pattern meaning
  // A leading ^ anchors the match at the start. "abab" gives "Xab", while "cab" stays unchanged
  // because its "ab" is not at the start.
  EXPECT_EQ(regex_replace("abab", "^ab", "X"), "Xab");
  EXPECT_EQ(regex_replace("cab", "^ab", "X"), "cab");
}

TEST(CziReader, HeaderAndMetadataSegmentChecks) {
  // No metadata segment: exactly the three header tags.
  Bytes h = czi_file("", 0);
  // Position 0 adds no segment, so the file is the 100-byte header alone.
  ASSERT_EQ(h.size(), 100u);
  // These values come from czi_file: 2 and 17 print as "2.17", and the 0..31 byte run splits into
  // the two ids, printed in file order.
  EXPECT_EQ(mwtest::pairs(read_czi(h)),
            (Pairs{{"ZISRAWVersion", "2.17"},
                   {"PrimaryFileGUID", "000102030405060708090a0b0c0d0e0f"},
                   {"FileGUID", "101112131415161718191a1b1c1d1e1f"}}));
  EXPECT_EQ(read_czi(h)[0].group.family0, "ZISRAW");
  EXPECT_EQ(read_czi(czi_file("", UINT64_MAX - 100)).size(), 3u);  // the position sum overflows

  const std::string xml = "<A><B>1</B></A>";
  // The stated XML length is 16 against 15 bytes present, so the segment gives nothing and the
  // header tags remain.
  EXPECT_EQ(read_czi(czi_file(xml, 100, std::int64_t(xml.size()) + 1)).size(), 3u);  // one byte too long
  const auto full = read_czi(czi_file(xml));
  // The XML itself is reported as a 15-byte binary tag, and its child path A/B gives the tag "AB".
  EXPECT_EQ(mwtest::print_of(full, "XML"), "(Binary data 15 bytes, use -b option to extract)");
  EXPECT_EQ(mwtest::print_of(full, "AB"), "1");

  Bytes wrong_segment = czi_file(xml);
  // Offset 108 is byte 8 of the segment id, so the id no longer matches. The metadata is skipped
  // while the header still reads.
  wrong_segment[100 + 8] = 'X';
  EXPECT_EQ(read_czi(wrong_segment).size(), 3u);

  // Not UTF-8: the XML tag and nothing from inside it.
  EXPECT_EQ(mwtest::names(read_czi(czi_file("<A><B>\xff</B><C>1</C></A>"))),
            (std::vector<std::string>{"ZISRAWVersion", "PrimaryFileGUID", "FileGUID", "XML"}));

  // short_file is 99 bytes, one short of the header.
  Bytes short_file = czi_file("", 0);
  short_file.pop_back();
  Bytes id_tail = czi_file("", 0);
  id_tail[15] = 1;  // all 16 bytes of the id count
  // Each bad input fails the whole read with the same text. A bad metadata segment, by contrast,
  // only drops the XML tags.
  for (const Bytes& bad : {short_file, id_tail, cat({bytes("ZISRAWFILX"), Bytes(90, 0)})}) {
    mw::read_budget::start(bad.size());
    auto r = mw::formats::czi::read_czi(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, "not a ZISRAW/CZI file");
  }
}

TEST(CziReader, XmlWalkNamesAttributesAndLeaves) {
  // The expected name shows that the outer ImageDocument, Metadata and Information levels add
  // nothing, so Image/SizeX becomes ImageSizeX.
  EXPECT_EQ(czi_xml_pairs("<ImageDocument><Metadata><Information><Image><SizeX>512</SizeX></Image>"
                          "</Information></Metadata></ImageDocument>"),
            (Pairs{{"ImageSizeX", "512"}}));
  // An attribute tag takes the element path plus the attribute name. Values are trimmed, so "
  // 1.5e-07 " prints without its spaces.
  EXPECT_EQ(czi_xml_pairs("<Metadata><Scaling><Items><Distance Id=\"X\"><Value> 1.5e-07 </Value></Distance>"
                          "</Items></Scaling></Metadata>"),
            (Pairs{{"ScalingItemsDistanceId", "X"}, {"ScalingItemsDistanceValue", "1.5e-07"}}));
  // Namespace declarations and xsi attributes give nothing; an empty value gives an empty text;
  // white-space-only leaves and elements with children give no text tag.
  EXPECT_EQ(czi_xml_pairs("<Metadata xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                          "<A xsi:type=\"t\" xmlnsExtra=\"n\" Empty=\"\" Id=\" 7 \">text<B> </B><C>c</C>tail</A>"
                          "</Metadata>"),
            (Pairs{{"AEmpty", ""}, {"AId", "7"}, {"AC", "c"}}));
  // Repeated elements are neither numbered nor joined; HardwareSetting alone shortens to nothing.
  EXPECT_EQ(czi_xml_pairs("<Metadata><Channel>A</Channel><Channel>B</Channel>"
                          "<HardwareSetting>H</HardwareSetting><Note><![CDATA[x<y]]></Note></Metadata>"),
            (Pairs{{"Channel", "A"}, {"Channel", "B"}, {"Note", "x<y"}}));
  // There are five tags: the three header tags, the XML tag, and ImageSizeX at index 4.
  // ImageSizeX's description equals its name and its family2 is Other.
  const auto tags = read_czi(czi_file("<Metadata><Image><SizeX>5</SizeX></Image></Metadata>"));
  ASSERT_EQ(tags.size(), 5u);
  EXPECT_EQ(tags[4].description, "ImageSizeX");
  EXPECT_EQ(tags[4].group.family2, "Other");
}

TEST(CziReader, DamagedAndHostileXml) {
  // A parse error keeps what came before it.
  EXPECT_EQ(czi_xml_pairs("<Metadata><A>1</A><B x=\"2\">3</B><C><</C><D>4</D></Metadata>"),
            (Pairs{{"A", "1"}, {"Bx", "2"}, {"B", "3"}}));
  // Entities are neither expanded nor fetched.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
      "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
      "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
      "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
      "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">"
      "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">"
      "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">"
      "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">"
      "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">"
      "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">]>";
  // Z comes before the entity reference and must survive. Every text must stay under 100
  // characters, so the nine-level chain, each entity holding ten of the one before, cannot have
  // been expanded.
  const Pairs bomb = czi_xml_pairs(laughs + "<Metadata><Z>z</Z><A>&lol9;</A><B>b</B></Metadata>");
  ASSERT_FALSE(bomb.empty());
  EXPECT_EQ(bomb[0], (Pairs::value_type{"Z", "z"}));
  for (const auto& [name, text] : bomb) EXPECT_LT(text.size(), 100u) << name;

  // 200 levels of 1,000-character names over 10,000 leaves: too long a path gives no tag, and
  // the shallow leaf after them still does.
  std::string deep = "<Metadata>";
  // Each opening name is 999 N plus a letter, so the joined path of the 10,000 leaves inside is
  // far beyond the limit.
  for (int i = 0; i < 200; ++i) deep += "<" + std::string(999, 'N') + char('a' + i % 26) + ">";
  deep += repeat("<L>x</L>", 10000);
  for (int i = 199; i >= 0; --i) deep += "</" + std::string(999, 'N') + char('a' + i % 26) + ">";
  deep += "<Short>ok</Short></Metadata>";
  EXPECT_EQ(czi_xml_pairs(deep), (Pairs{{"Short", "ok"}}));

  // A path just within the limit still counts; one byte more does not.
  const std::string fits(4095, 'P');
  // 4095 P plus Q makes a 4096-character path that still yields a tag; QQ makes 4097 and yields
  // none, so exactly one pair comes back.
  EXPECT_EQ(czi_xml_pairs("<" + fits + "><Q>1</Q><QQ>2</QQ></" + fits + ">").size(), 1u);
}

TEST(LifReader, HeaderChecksAndTheirTexts) {
  const std::string xml = "<E/>";
  struct Case {
    Bytes data;
    // A null error marks a case that must read without error.
    const char* error;
  };
  Bytes not_utf16 = lif_file(xml);
  // Offset 14 is the high byte of the first UTF-16 unit, so the text is no longer plain UTF-16LE.
  not_utf16[14] = 1;
  Bytes bad_marker = lif_file(xml);
  // Offset 8 is the 0x2A marker.
  bad_marker[8] = 0x2B;
  // In order, the cases are: a 14-byte cut through the first character; the non-zero high byte;
  // the wrong marker; a block size exactly at 100,000,000 and one over it; a block of 10 where 6
  // characters need 17; a count of 5 against 4 characters written (15-byte block, 8 text bytes);
  // and a stated count of 4 that matches.
  const Case cases[] = {
      {Bytes(not_utf16.begin(), not_utf16.begin() + 14), "not a LIF file"},
      {not_utf16, "not a LIF file"},
      {bad_marker, "not a LIF file"},
      {lif_file(xml, 100'000'000), nullptr},
      {lif_file(xml, 100'000'001), "LIF XML block too large"},
      {cat({lif_file("<E/><F/>", 10, 6)}), "corrupted LIF XML block"},
      {lif_file(xml, 0, 5), "truncated LIF XML block"},
      {lif_file(xml, 0, 4), nullptr},
  };
  for (const Case& c : cases) {
    auto r = read_lif(c.data);
    if (!c.error) {
      EXPECT_TRUE(r.ok());
      continue;
    }
    ASSERT_FALSE(r.ok()) << c.error;
    EXPECT_EQ(r.error().text, c.error);
  }
}

TEST(LifReader, AttributeTags) {
  // DimensionDescription attributes map to renamed tags, such as DimID to DimensionID. BitInc
  // gives no tag here.
  EXPECT_EQ(lif_pairs("<Data><DimensionDescription DimID=\"1\" NumberOfElements=\"512\" Origin=\"0\" "
                      "Length=\"1.2e-4\" Unit=\"m\" BitInc=\"0\"/></Data>"),
            (Pairs{{"DimensionID", "1"},
                   {"NumberOfElements", "512"},
                   {"DimensionOrigin", "0"},
                   {"DimensionLength", "1.2e-4"},
                   {"DimensionUnit", "m"}}));
  // Empty values give nothing, leading spaces stay, names match exactly; every channel counts.
  EXPECT_EQ(lif_pairs("<R><Element Name=\"\"/><element Name=\"lower\"/><Image Name=\"other\"/>"
                      "<Element Name=\"  spaced &amp; kept\"/>"
                      "<ChannelDescription Resolution=\"8\"/><ChannelDescription Resolution=\"12\" LUTName=\"Red\"/>"
                      "<TimeStampList NumberOfTimeStamps=\"3\"/></R>"),
            (Pairs{{"ElementName", "  spaced & kept"},
                   {"ChannelResolution", "8"},
                   {"ChannelResolution", "12"},
                   {"ChannelLUTName", "Red"},
                   {"NumberOfTimeStamps", "3"}}));
  // Malformed XML keeps the tags before the error.
  EXPECT_EQ(lif_pairs("<R><Element Name=\"a\"/><Element Name=\"b\" <x/></R>"), (Pairs{{"ElementName", "a"}}));
}

TEST(LifReader, EntityChainIsNotExpanded) {
  // Builds entities a1 to a9, each ten references to the one before, over a 10-character base.
  // Fully expanded, a9 would be 10^10 characters.
  std::string xml = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
  std::string prev = "a";
  for (int i = 1; i < 10; ++i) {
    const std::string name = "a" + std::to_string(i);
    xml += "<!ENTITY " + name + " \"" + repeat("&" + prev + ";", 10) + "\">";
    prev = name;
  }
  xml += "]><R><Element Name=\"n\"/><Element Name=\"&a9;\"/></R>";
  auto r = read_lif(lif_file(xml));
  ASSERT_TRUE(r.ok());
  // Every printed value stays under 1000 characters, and the first ElementName is the plain "n".
  for (const mw::Tag& t : *r) EXPECT_LT(t.print_value.size(), 1000u) << t.name;
  EXPECT_EQ(mwtest::print_of(*r, "ElementName"), "n");
}

TEST(XisfReader, ImageElement) {
  // The geometry "W:H:P" splits into width, height and planes and is also kept whole. The Data
  // text is trimmed and kept as its characters, not decoded, so "QUJD" counts as 4 bytes. The
  // Resolution attributes map to the X, Y and unit tags.
  EXPECT_EQ(xisf_pairs("<Image geometry=\"4096:4096:3\" sampleFormat=\"Float32\" colorSpace=\"RGB\" "
                       "location=\"attachment:4096:201326592\"><Data compression=\"zlib:8\" encoding='base64'>"
                       "  QUJD  </Data><Resolution horizontal=\"300\" vertical=\"300\" unit=\"inch\"/></Image>"),
            (Pairs{{"ImageWidth", "4096"},
                   {"ImageHeight", "4096"},
                   {"NumPlanes", "3"},
                   {"ImageGeometry", "4096:4096:3"},
                   {"ImageSampleFormat", "Float32"},
                   {"ColorSpace", "RGB"},
                   {"ImageLocation", "attachment:4096:201326592"},
                   {"ImageDataCompression", "zlib:8"},
                   {"ImageDataEncoding", "base64"},
                   {"ImageData", "(Binary data 4 bytes)"},
                   {"XResolution", "300"},
                   {"YResolution", "300"},
                   {"ResolutionUnit", "inch"}}));
  // A non-numeric second field stops the split, so only ImageWidth comes from "7:x".
  auto r = read_xisf(xisf_file("<Image geometry=\"7:x\"><Data>AB</Data></Image>"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(mwtest::pairs(*r, 1), (Pairs{{"ImageWidth", "7"}, {"ImageGeometry", "7:x"}, {"ImageData", "(Binary data 2 bytes)"}}));
  // Index 0 is the XML tag, with family2 Image. Index 3 is ImageData, whose raw binary value holds
  // the text bytes.
  EXPECT_EQ((*r)[0].group.family2, "Image");
  const auto* data = (*r)[3].raw_value.get_if<mw::Value::Binary>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->bytes, bytes("AB"));
  // A geometry with a single field gives neither size tags nor ImageGeometry, yet colorSpace still
  // reads.
  EXPECT_EQ(xisf_pairs("<Image geometry=\"4096\" colorSpace=\"Gray\"/>"), (Pairs{{"ColorSpace", "Gray"}}));
}

TEST(XisfReader, MetadataProperties) {
  // The expected results: a TimePoint value gets colons in its date and a space before the time,
  // and text content is trimmed. An empty value still gives a tag, while white-space text does
  // not. A doubled "XISF:" prefix still maps. BlockAlignmentSize and the id-less property give
  // nothing, while xid= still supplies an id. A value without the T form stays as written, and a
  // Property after </Metadata> is ignored.
  EXPECT_EQ(xisf_pairs("<Metadata>"
                       "<Property id=\"XISF:CreationTime\" type=\"TimePoint\" value=\"2024-03-05T21:14:03Z\"/>"
                       "<Property id=\"XISF:Title\" type=\"String\">  Andromeda  </Property>"
                       "<Property id=\"XISF:Authors\" value=\"\"/>"
                       "<Property id=\"XISF:Keywords\">  </Property>"
                       "<Property id='XISF:XISF:ImageResolutionHorizontal' value='72'/>"
                       "<Property id=\"XISF:BlockAlignmentSize\" value=\"4096\"/>"
                       "<Property value=\"no id\"/>"
                       "<Property xid=\"Copyright\" value=\"longer name\"/>"
                       "<Property id=\"CreationTime\" value=\"2024-03-05 21:14\"/>"
                       "</Metadata><Property id=\"Title\" value=\"outside\"/>"),
            (Pairs{{"CreateDate", "2024:03:05 21:14:03Z"},
                   {"Title", "Andromeda"},
                   {"Authors", ""},
                   {"XResolution", "72"},
                   {"Copyright", "longer name"},
                   {"CreateDate", "2024-03-05 21:14"}}));
  // Many unclosed properties: each ends after its first ">", and the scan stays linear.
  std::string many = "<Metadata>" + repeat("<Property id=\"Other\">v", 200000) + "<Property id=\"Title\" value=\"last\"/>";
  // Of 200,000 unclosed properties followed by one closed one, only the last gives a tag.
  EXPECT_EQ(xisf_pairs(many), (Pairs{{"Title", "last"}}));
  // A final property with no closing '>' gives nothing, while the one before it still counts.
  EXPECT_EQ(xisf_pairs("<Metadata><Property id=\"Title\" value=\"a\"/><Property id=\"Title\" value=\"b\""),
            (Pairs{{"Title", "a"}}));
}

TEST(XisfReader, SignatureAndLength) {
  // A stated length of 5 against 4 header bytes fails.
  auto r = read_xisf(xisf_file("<x/>", 5));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text, "truncated XISF header");
  // The maximum 32-bit length fails with the same text.
  r = read_xisf(xisf_file("<x/>", 0xFFFFFFFF));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text, "truncated XISF header");
  // Both a signature with its length field cut short and a different version string fail as not
  // XISF.
  for (const Bytes& bad : {bytes("XISF0100\0\0\0\0\0\0\0"), cat({bytes("XISF0200"), Bytes(8, 0)})}) {
    r = read_xisf(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, "not an XISF file");
  }
  // 0xE9 alone is not valid UTF-8. The XML tag keeps the 41 raw bytes, while ColorSpace is read as
  // Latin-1 and printed in its two-byte UTF-8 form.
  r = read_xisf(xisf_file(std::string("<Image geometry=\"1:1\" colorSpace=\"Gr\xe9y\"/>")));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(mwtest::print_of(*r, "XML"), "(Binary data 41 bytes)");
  EXPECT_EQ(mwtest::print_of(*r, "ColorSpace"), "Gr\xc3\xa9y");  // Latin-1 when not UTF-8
}

// Files from the generator, read the way a user reads them.
TEST(MicroscopyXmlFiles, GeneratedFilesThroughDump) {
  // This directory holds this test's generated files.
  const mwtest::ToolDir t("microscopy_xml");
  const fs::path script = fs::path(mwtest::paths::source()) / "metaweft/tests/fixtures/microscopy/make_files.py";
  // This step needs python3 at /usr/bin. The script writes sample.czi, sample.lif and sample.xisf
  // into the directory.
  ASSERT_TRUE(mwtest::run("/usr/bin/python3 '" + script.string() + "' '" + t.dir.string() + "'"));

  const mwtest::Dump czi = mwtest::dump(t.dir / "sample.czi");
  EXPECT_EQ(czi.status, 0);
  EXPECT_EQ(group_lines(czi, "ZISRAW"),
            (std::vector<std::string>{"ZISRAWVersion\t1.0",
                                      "PrimaryFileGUID\t030201000504070608090a0b0c0d0e0f",
                                      "FileGUID\t101112131415161718191a1b1c1d1e1f",
                                      "XML\t(Binary data 714 bytes, use -b option to extract)",
                                      "ImageSizeX\t512",
                                      "ImageSizeY\t384",
                                      "ExptVersion\t1.1",
                                      "AcqBlockIsActivated\ttrue",
                                      "AcqBlockAcqModeObjective\tPlan-Apochromat 20x/0.8 M27",
                                      "ScalingItemsDistanceId\tX",
                                      "ScalingItemsDistanceValue\t1.5e-07"}));
  EXPECT_EQ(czi.value("File\tFile\tFileType"), "CZI");

  const mwtest::Dump lif = mwtest::dump(t.dir / "sample.lif");
  EXPECT_EQ(lif.status, 0);
  // This is the position of the first LIF line. Every XMP line must come before it and none after.
  const auto first_lif = lif.out.find("\nLIF\t");
  EXPECT_LT(lif.out.find("XMP\tXMP-xmp\t"), first_lif);  // the XMP tags open the list
  EXPECT_EQ(lif.out.find("XMP\t", first_lif), std::string::npos);
  // A value from the file's XMP must appear as a whole last field of a line.
  EXPECT_NE(lif.out.find("\tLAS X\n"), std::string::npos);
  EXPECT_EQ(group_lines(lif, "LIF"),
            (std::vector<std::string>{"ElementName\tSeries001", "ChannelResolution\t8", "ChannelLUTName\tGreen",
                                      "ChannelBytesInc\t0", "DimensionID\t1", "NumberOfElements\t512",
                                      "DimensionOrigin\t0", "DimensionLength\t1.2e-4", "DimensionUnit\tm",
                                      "NumberOfTimeStamps\t1"}));

  const mwtest::Dump xisf = mwtest::dump(t.dir / "sample.xisf");
  EXPECT_EQ(xisf.status, 0);
  // The XISF tags sit under the group XML. The list repeats the built-byte results on generator
  // output.
  EXPECT_EQ(group_lines(xisf, "XML"),
            (std::vector<std::string>{
                "XML\t(Binary data 731 bytes)", "ImageWidth\t4", "ImageHeight\t2", "NumPlanes\t1",
                "ImageGeometry\t4:2:1", "ImageSampleFormat\tUInt8", "ColorSpace\tGray", "ImageLocation\tembedded",
                "ImageDataEncoding\tbase64", "ImageData\t(Binary data 12 bytes)", "XResolution\t72",
                "YResolution\t72", "ResolutionUnit\tinch", "CreateDate\t2024:03:05 21:14:03Z",
                "CreatorApplication\tSnapmender test generator", "Title\tM31 test"}));

  // Found by extension alone, a damaged CZI still shows its File group.
  const Bytes broken = cat({bytes("ZISRAWFILE"), Bytes(20, 0)});
  // These 30 bytes have the right first ten but are too short for a header; the file is found by
  // its .czi extension.
  std::ofstream(t.dir / "broken.czi", std::ios::binary).write(reinterpret_cast<const char*>(broken.data()),
                                                             std::streamsize(broken.size()));
  const mwtest::Dump quiet = mwtest::dump(t.dir / "broken.czi");
  // There are no ZISRAW tags, yet the File group still gives the file name.
  EXPECT_EQ(quiet.count("ZISRAW\t"), 0u);
  EXPECT_EQ(quiet.value("File\tFile\tFileName"), "broken.czi");
}
