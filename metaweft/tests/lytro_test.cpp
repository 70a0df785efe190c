// Lytro LFP: the section scan and the JSON walk with its key-path names.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/lytro.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace fs = std::filesystem;
using B = std::vector<std::uint8_t>;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;
using mwtest::Pairs;
using mwtest::pairs;

namespace {

// A seven-byte prefix of this signature is rejected below, so the reader needs all eight bytes.
const B kSignature = {0x89, 'L', 'F', 'P', 0x0D, 0x0A, 0x1A, 0x0A};

// Builds one section: the 0x89 'L' 'F' 'M' magic, eight zero bytes, then the data length as a
// big-endian 32-bit value, zero-filled to a 96-byte header.
B section(std::string_view data) {
  B head = cat({{0x89, 'L', 'F', 'M'}, B(8, 0), be32(std::uint32_t(data.size()))});
  head.resize(96, 0);
  B out = cat({head, bytes(data)});
  // Pads the data to a multiple of 16. For 5 bytes that is (16 - 5) % 16 = 11; for 32 bytes it is
  // (16 - 0) % 16 = 0.
  out.resize(out.size() + (16 - data.size() % 16) % 16, 0);
  return out;
}
// The file signature is followed by eight zero bytes, then the sections in the order given.
B lfp(std::initializer_list<std::string_view> sections) {
  B out = cat({kSignature, B(8, 0)});
  for (std::string_view s : sections) out = cat({out, section(s)});
  return out;
}

std::vector<mw::Tag> read(const B& d) {
  // The budget is started with the input size before every read.
  mw::read_budget::start(d.size());
  auto r = mw::formats::lytro::read_lfp(d);
  EXPECT_TRUE(r.ok()) << r.error().debug_string();
  // A failed read has already failed the test above, so an empty list is returned in its place.
  return r.ok() ? *r : std::vector<mw::Tag>{};
}
// The walk's tags of one JSON section (after its JSONMetadata tag).
Pairs walk(std::string_view json) { return pairs(read(lfp({json})), 1); }

}  // namespace

TEST(LfpReader, Sections) {
  // A signature shorter by one byte must fail with this message.
  auto bad = mw::formats::lytro::read_lfp(B(kSignature.begin(), kSignature.end() - 1));
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().debug_string().find("Not a Lytro LFP file"), std::string::npos);
  EXPECT_FALSE(mw::formats::lytro::read_lfp(cat({{0x88}, B(20, 0)})).ok());
  // A file with no sections reads as success with no tags.
  EXPECT_TRUE(read(cat({kSignature, B(8, 0)})).empty());
  // A section that is not JSON, or that holds bytes that are not UTF-8, adds no tag at all, not
  // even JSONMetadata.
  EXPECT_TRUE(read(lfp({"not json"})).empty());
  EXPECT_TRUE(read(lfp({std::string_view("{\"a\":\"\xFF\"}")})).empty());  // not UTF-8

  // Data of 5 bytes takes 11 bytes of padding; data of 32 none; the next section is read.
  const std::string j32 = R"({"camera":{"make":"Lytro"}}     )";
  // With exactly 32 bytes the section needs no padding, so the next section header must start
  // right after the data.
  ASSERT_EQ(j32.size(), 32u);
  // The "12345" section is dropped. The third section begins with whitespace and is still read as
  // JSON. Every JSONMetadata tag comes before the walk's tags.
  const auto tags = read(lfp({"12345", j32, " \n{\"camera\":{\"model\":\"ILLUM\"}}"}));
  EXPECT_EQ(pairs(tags), (Pairs{{"JSONMetadata", j32},
                                {"JSONMetadata", " \n{\"camera\":{\"model\":\"ILLUM\"}}"},
                                {"Make", "Lytro"},
                                {"Model", "ILLUM"}}));
  // JSONMetadata goes to family-2 group Camera, while the walked Make goes to Image.
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"Lytro", "Lytro", "Camera"}));
  EXPECT_EQ(tags[2].group, (mw::TagGroup{"Lytro", "Lytro", "Image"}));
  EXPECT_EQ(tags[2].description, "Make");

  // A damaged section ends the scan; what came before stays.
  B cut = lfp({R"({"a":1})", R"({"b":2})"});
  // The second section holds 7 data bytes plus 9 of padding. Removing 10 bytes leaves only 6 of
  // its data bytes. pairs(..., 1) skips the first JSONMetadata tag.
  cut.resize(cut.size() - 10);  // into the second section's data
  EXPECT_EQ(pairs(read(cut), 1), (Pairs{{"A", "1"}}));

  // Two sections with camera.make: one Make, the later value, in the first one's place.
  EXPECT_EQ(pairs(read(lfp({R"({"camera":{"make":"A"},"x":1})", R"({"camera":{"make":"B"}})"})), 2),
            (Pairs{{"Make", "B"}, {"X", "1"}}));
}

TEST(LfpReader, KnownPaths) {
  struct Case {
    const char* json;
    Pairs want;
  };
  const Case cases[] = {
      {R"({"devices":{"clock":{"zuluTime":"2014-06-25T18:32:10.000Z"}}})",
       {{"DateTimeOriginal", "2014:06:25 18:32:10.000Z"}}},
      {R"({"devices":{"shutter":{"frameExposureDuration":0.004}}})", {{"FrameExposureTime", "1/250"}}},
      {R"({"devices":{"shutter":{"frameExposureDuration":2}}})", {{"FrameExposureTime", "2"}}},
      {R"({"devices":{"shutter":{"pixelExposureDuration":0}}})", {{"ExposureTime", "0"}}},
      {R"({"devices":{"lens":{"fNumber":2, "focalLength":0.0064, "temperature":30.04}}})",
       {{"FNumber", "2.0"}, {"FocalLength", "6.4 mm"}, {"LensTemperature", "30.0 C"}}},
      {R"({"devices":{"soc":{"temperature":38.52}}})", {{"SocTemperature", "38.5 C"}}},
      {R"({"devices":{"sensor":{"pixelPitch":2e-06,"iso":100}}})", {{"FocalPlaneXResolution", "12700"}, {"ISO", "100"}}},
      {R"({"focalPlaneYResolution":1,"image":{"orientation":1}})", {{"Orientation", "Horizontal (normal)"}}},
      {R"({"image":{"orientation":3}})", {{"Orientation", "3"}}},
      {R"({"image":{"limitExposureBias":-0.3,"modulationExposureBias":"abc"}})",
       {{"ImageLimitExposureBias", "-0.3"}, {"ImageModulationExposureBias", "abc"}}},
      {R"({"image":{"limitExposureBias":1}})", {{"ImageLimitExposureBias", "+1.0"}}},
      {R"({"parameters":{"vendorContent":{"com.lytro.tags":{"darkFrame":true}}}})", {{"DarkFrame", "true"}}},
      {R"({"x.y":1,"a":{"b c":1}})", {{"XY", "1"}, {"ABC", "1"}}},
      {R"({"type":"lightField"})", {{"CameraType", "lightField"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(walk(c.json), c.want) << c.json;

  // The object repeats the "devices" key. Both occurrences are walked, and tags[0] is the
  // JSONMetadata tag.
  const auto tags = read(lfp({R"({"devices":{"clock":{"zuluTime":"2014-06-25T18:32:10Z"}},"image":{"orientation":1},
                                  "devices":{"lens":{"focalLength":0.0064}}})"}));
  EXPECT_EQ(tags[1].group.family2, "Camera");
  // The raw value already has colons in the date. The print form adds nothing here, and the raw
  // focal length is the scaled 6.4 without its unit.
  EXPECT_EQ(tags[1].raw_value, mw::Value::string("2014:06:25 18:32:10Z"));
  EXPECT_EQ(tags[2].raw_value, mw::Value::string("1"));
  EXPECT_EQ(tags[3].raw_value, mw::Value::string("6.4"));
}

// Within an array only the last element's value survives, including through nested arrays and
// arrays of objects. null gives no tag. An unknown escape keeps its backslash. A token that cannot
// be read is skipped inside an array, but ends the walk inside an object. A missing comma is
// tolerated. An empty key gives nothing. Non-ASCII keys are upper-cased, so "ß" becomes "SS".
TEST(LfpReader, JsonWalk) {
  struct Case {
    const char* json;
    Pairs want;
  };
  const Case cases[] = {
      {R"({"a":[1,2,3]})", {{"A", "3"}}},
      {R"({"a":[[1,2],3]})", {{"A", "3"}}},
      {R"({"a":[["]",{"x":1}],"s"]})", {{"A", "s"}}},
      {R"({"a":null,"b":true,"c":false})", {{"B", "true"}, {"C", "false"}}},
      {R"({"a":[{"b":1},{"b":2}]})", {{"AB", "2"}}},
      {R"({"a":"x\u0041y"})", {{"A", "xAy"}}},
      {R"({"a":"x\u+041y"})", {{"A", "xAy"}}},
      {R"({"a":"\q\n\"\/"})", {{"A", "\\q\n\"/"}}},
      {R"({"a":"\uD800"})", {{"A", ""}}},
      {R"({"a":"\u00zz!"})", {{"A", "!"}}},
      {R"({"a":[1,@,#,2]})", {{"A", "2"}}},
      {R"({"a":1,"b":@,"c":2})", {{"A", "1"}}},
      {R"({"a":1 "b":2})", {{"A", "1"}, {"B", "2"}}},
      {R"({"":1})", {}},
      {R"({"é":{"ß":1}})", {{"\xC3\x89SS", "1"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(walk(c.json), c.want) << c.json;
}

// 200000 open braces and 100000 nested objects or arrays must return without tags rather than
// exhaust the stack.
TEST(LfpReader, DeepAndBrokenNestingReturns) {
  const std::string braces(200000, '{');
  EXPECT_TRUE(walk(braces).empty());
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
  deep += "1";
  EXPECT_TRUE(walk(deep).empty());
  std::string arrays = "{\"a\":" + std::string(100000, '[') + "1";
  EXPECT_TRUE(walk(arrays).empty());
  // 512 nested objects are read; a deeper one is skipped whole and the walk goes on after it.
  std::string nested, closing;
  // 520 levels under "x" exceed the 512 that are read. That value is dropped whole, and "y" after
  // it is still found.
  for (int i = 0; i < 520; ++i) nested += "{\"a\":", closing += "}";
  const std::string text = "{\"x\":" + nested + "1" + closing + ",\"y\":2}";
  EXPECT_EQ(walk(text), (Pairs{{"Y", "2"}}));

  const fs::path dir = mwtest::temp_dir("lfp");
  // The second section is the 200000-brace text. The dump tool must still exit with status 0 and
  // print the first section's Make.
  const B file = lfp({R"({"camera":{"make":"Lytro"}})", braces});
  std::ofstream(dir / "a.lfp", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  auto d = mwtest::dump(dir / "a.lfp");
  fs::remove_all(dir);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.value("Lytro\tLytro\tMake"), "Lytro");
}
