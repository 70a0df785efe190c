/*
 * Tests the generated print-conversion tables, which turn a 64-bit code into optional text in two
 * ways: print_conv by module name and 16-bit tag id, and print_conv_by_name by tag name. The first
 * tests pin chosen answers and check that names must match whole. The table tests walk the raw
 * spans, where each entry's first index and count select a slice of the next span. They check the
 * counts and feed every stored row back through the public lookups. Source lists from
 * print_conv_sources.inc tie each borrowed text to a decimal rendering, a by-name row, a listed
 * document, or the vendor conversion code, which must agree with the table.
 */
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "metadata/makernotes.hpp"
#include "metadata/makernotes_pentax.hpp"
#include "tags/makernotes.hpp"
#include "tags/print_conv_generated.hpp"

namespace pcg = metaweft::tags::print_conv_generated;

namespace {

// Negative codes travel as their 64-bit two's-complement pattern.
std::uint64_t s64(std::int64_t v) { return static_cast<std::uint64_t>(v); }

// One expected print_conv answer. The value is passed exactly as written, and a want of nullopt
// means the lookup must find nothing.
struct ModuleCase {
  const char* module;
  std::uint16_t id;
  std::uint64_t value;
  std::optional<std::string_view> want;
};

// One expected print_conv_by_name answer, with the same meaning of value and want as ModuleCase.
struct NameCase {
  const char* name;
  std::uint64_t value;
  std::optional<std::string_view> want;
};

using std::nullopt;

// Entry type of kModuleSources in the included list. The value is signed, as rows store it, and
// source names where the row's text came from, which expect_sourced checks.
struct ModuleSource {
  const char* module;
  std::uint16_t id;
  std::int64_t value;
  const char* source;
};
// Entry type of kNameSources, keyed by tag name instead of module and id.
struct NameSource {
  const char* name;
  std::int64_t value;
  const char* source;
};
#include "tags/print_conv_sources.inc"

}  // namespace

// The lookup compares the whole 64-bit value with the stored signed code. s64(-1) is
// 0xFFFFFFFFFFFFFFFF, so Canon 0x001C answers "Locked On" for it but nothing for 4294967295, whose
// upper 32 bits are zero.
TEST(PrintConvByModule, AnswersExactlyTheListedRows) {
  const ModuleCase cases[] = {
      {"GE", 0x0202, 1, "On"},
      {"GE", 0x0202, 0, "Off"},
      {"GE", 0x0202, 2, nullopt},
      {"Canon", 0x0001, 1, "On"},
      {"Canon", 0x0001, 2, nullopt},
      {"DJI", 0x0001, 1, "Degrees"},
      {"Sigma", 0x002C, 8, "FOV Classic Blue"},
      {"Sigma", 0x002C, 9, nullopt},
      {"Apple", 0x002E, 6, "Front"},
      {"Apple", 0x002E, 2, nullopt},
      {"Apple", 0x0007, 1, "Yes"},
      // One id, unrelated maps per module.
      {"Nikon", 0x0002, 2, "iTTL"},
      {"Sony", 0x0002, 2, "19-point"},
      {"Sony", 0x0002, 0, "?? n.a."},
      {"GE", 0x0002, 2, nullopt},
      // Codes that mean "not available", negative codes and the DEADBEEF pattern.
      {"Canon", 0x001C, s64(-1), "Locked On"},
      {"Canon", 0x001C, 2147483647, "n/a"},
      {"Canon", 0x001C, 4294967295u, nullopt},
      {"Canon", 0x0002, 2147483647, "n/a"},
      {"Canon", 0x0088, s64(-559038737), "n/a"},
      {"Canon", 0x0088, 3735928559u, nullopt},
      {"Canon", 0x00E8, 3, "Red"},
      {"Canon", 0x008C, 3, "Purple"},
      {"Sony", 0x0102, 4294967295u, "n/a"},
      {"Sony", 0xB048, s64(-32768), "Low"},
      {"Sony", 0xB048, s64(-9), "-9/3"},
      {"Sony", 0xB048, 7, nullopt},
      {"Sony", 0xB048, 32767, "High"},
      {"Sony", 0x0078, 121, "Fired"},
      {"Sony", 0x0078, 122, "Fired"},
      {"Sony", 0x0078, 123, nullopt},
      {"Ricoh", 0x100C, s64(-288), "1/64"},
      {"Ricoh", 0x100C, s64(-24), "1/1.4"},
      {"Ricoh", 0x100C, s64(-25), nullopt},
      {"Ricoh", 0x100C, 0, "Full"},
      {"Fujifilm", 0x100F, 1000, "1"},
      {"Fujifilm", 0x100F, s64(-5000), "-5"},
      {"Fujifilm", 0x100F, 1, nullopt},
      {"Minolta", 0x0056, 128, "0"},
      {"Minolta", 0x0050, 254, "Over Scale"},
      {"GeoTiff", 0x0400, 32767, "User Defined"},
      {"GeoTiff", 0x0401, 2, "Pixel Is Point"},
      {"GeoTiff", 0x0804, 9102, "Angular Degree"},
      {"GeoTiff", 0xB7A1, 9015, "Linear Mile International Nautical"},
      // Rows that repeat the vendor's own conversion of the same tag, and rows past it.
      {"Nikon", 0x001E, 1, "sRGB"},
      {"Nikon", 0x001E, 4, "4"},
      {"Sony", 0xB041, 0, "Program AE"},
      {"Sony", 0xB041, 39, "39"},
      {"Pentax", 0x0008, 3, "TIFF"},
      {"Pentax", 0x0008, 11, "11"},
      // A placeholder gives way to the by-name words of the tag's name.
      {"Sony", 0xB024, 1, "High Key"},
      {"GeoTiff", 0x0804, 9016, nullopt},
      {"Canon", 0x004B, 65535, "n/a"},
      {"Sony", 0x0049, 2, "Full-frame"},
      {"Nikon", 0x0625, 1, "Enable Release"},
      // Codes without a published meaning answer the code itself.
      {"Canon", 0x0000, 64, "64"},
      {"Samsung", 0x0003, 655519746, "655519746"},
      // GeoTIFF codes between the fixed ends of their lists.
      {"GeoTiff", 0x0803, 8903, "Paris"},
      {"GeoTiff", 0x0808, 7024, "Krassowsky 1940"},
      {"GeoTiff", 0x0808, 7030, "WGS84"},
      {"GeoTiff", 0x0C03, 7, "Mercator"},
      {"GeoTiff", 0x0C03, 28, "Cylindrical Equal Area"},
      {"GeoTiff", 0x1000, 5009, nullopt},
      {"GeoTiff", 0x1000, 5010, "Clarke 1880 Benoit ellipsoid"},
      {"GeoTiff", 0x1002, 0, "Undefined"},
      {"GeoTiff", 0x1002, 5106, "Caspian Sea"},
      {"GeoTiff", 0x1002, 32767, "User Defined"},
      // The empty text of Nikon 0x0037 counts as no row; its neighbours answer.
      {"Nikon", 0x0037, 2, "5 Sec"},
      {"Nikon", 0x0037, 3, nullopt},
      {"Nikon", 0x0037, 4, "30 Sec"},
      // Unknown ids and ids of the wrong width.
      {"Canon", 0x0016, 0, nullopt},
      {"Sony", 0xE304, 1, nullopt},
  };
  // std::hex stays set on the stream, so the message switches back to std::dec before printing the
  // value.
  for (const auto& c : cases) {
    EXPECT_EQ(pcg::print_conv(c.module, c.id, c.value), c.want)
        << c.module << " 0x" << std::hex << c.id << " " << std::dec << c.value;
  }
}

// Each probe differs from a real module name by case, spacing, a prefix, a suffix or an extra
// word.
TEST(PrintConvByModule, ModuleNamesMatchWhole) {
  for (const char* module : {"", "G", "ge", "GE ", " GE", "GEE", "canon", "Geotiff", "Google",
                             "MakerNotes", "PanasonicX", "Panasonic Raw"}) {
    // These three ids have rows under real modules (GE 0x0202, GeoTiff 0x0400, Canon and DJI
    // 0x0001), so any loose name match would produce an answer here.
    EXPECT_EQ(pcg::print_conv(module, 0x0202, 1), nullopt) << module;
    EXPECT_EQ(pcg::print_conv(module, 0x0400, 1), nullopt) << module;
    EXPECT_EQ(pcg::print_conv(module, 0x0001, 1), nullopt) << module;
  }
  // An embedded NUL is part of the name, not its end.
  EXPECT_EQ(pcg::print_conv(std::string_view("GE\0", 3), 0x0202, 1), nullopt);
}

// The same exact-value rule holds by name. FlashLevel stored as -1 answers "-1/3" for s64(-1), but
// 65535, the 16-bit reading of the same bits, answers nothing.
TEST(PrintConvByName, AnswersExactlyTheListedRows) {
  const NameCase cases[] = {
      {"Orientation", 0, "Horizontal (normal)"},
      {"Orientation", 6, "Rotate 270 CW"},
      {"Orientation", 8, nullopt},
      {"Rotation", 2, "Rotate 270 CW"},
      {"LightSource", 4, "Flash"},
      {"LightSource", 9, "Fine Weather"},
      {"LightSource", 5, nullopt},
      {"LightSource", 8, nullopt},
      {"CalibrationIlluminant3", 255, "Other"},
      {"MeteringMode", 5, "Multi-segment"},
      {"Flash", 1, "Fired"},
      {"Flash", 16, nullopt},
      {"FlashActionExternal", 121, "Fired"},
      {"FlashActionExternal", 122, "Fired"},
      {"FlashActionExternal", 123, nullopt},
      {"Contrast", 16, "Normal"},
      {"FilterEffectAuto", s64(-559038737), "n/a"},
      {"FilterEffectAuto", 3735928559u, nullopt},
      {"ToningEffectUserDef3", 2, "Blue"},
      {"FlashLevel", s64(-1), "-1/3"},
      {"FlashLevel", 65535, nullopt},
      {"FlashLevel", 7, nullopt},
      {"RenderingIntent", 3, nullopt},
      {"RenderingIntent", 8, "Absolute Colorimetric (LCS_GM_ABS_COLORIMETRIC)"},
      {"ISO", 65535, "Auto"},
      {"ISO", 65534, "Auto 2"},
      {"ISO", s64(-1), nullopt},
      {"Hue", 65535, "None"},
      {"AFPointsSelected", 4294967295u, "n/a"},
      {"Channel1Label", 131071, "Discrete_65535"},
      {"Channel8Label", 4294967295u, "Unknown"},
      {"Channel1Label", 19, nullopt},
      {"Category", 12288, nullopt},
      {"Category", 16384, "Woman"},
      {"WhiteBalance2", 48, "3600K (Tungsten light-like)"},
      {"AELock", 1, "On"},
      {"WindNoiseReduction", 1, "On"},
      {"AEBAutoCancel", 0, "On"},
      {"AEBAutoCancel", 1, "Off"},
      {"ProjLinearUnits", 9001, "Linear Meter"},
      {"ExposureIndicator", 119, "Bottom of Scale"},
      // Flag words answer only a whole value equal to a listed key.
      {"FileAttributes", 1, "Hidden"},
      {"FileAttributes", 3, "Volume"},
      {"TargetFileAttributes", 14, "Encrypted"},
      {"FileAttributes", 32, nullopt},
      {"FileAttributes", 6, "6"},  // listed, no published meaning
      // The empty text counts as no row.
      {"AutoCaptureRecordingTime", 2, "5 Sec"},
      {"AutoCaptureRecordingTime", 3, nullopt},
      {"AutoCaptureRecordingTime", 4, "30 Sec"},
      // Every listed value answers, and only those.
      {"AFAssistLamp", 0, nullopt},
      {"AFAssistLamp", 1, "1"},
      {"AFAssistLamp", 4, "4"},
      {"HometownCity", 74, "74"},
      {"HometownCity", 75, nullopt},
      // Standard tags whose codes the published formats define.
      {"GainControl", 2, "High gain up"},
      {"SubjectDistanceRange", 1, "Macro"},
      {"SensitivityType", 2, "Recommended Exposure Index"},
      {"CompositeImage", 2, "General Composite Image"},
      {"Thresholding", 1, "No dithering or halftoning"},
      {"FillOrder", 2, "Reversed"},
      {"PlanarConfiguration", 1, "Chunky"},
      {"Predictor", 2, "Horizontal differencing"},
      {"Predictor", 34894, "Floating point X2"},
      {"InkSet", 1, "CMYK"},
      {"ExtraSamples", 2, "Unassociated Alpha"},
      {"FocalPlaneResolutionUnit", 3, "centimeters"},
      {"GPSDifferential", 1, "Differential Corrected"},
      {"Sharpness", 2, "Hard"},
      {"Sharpness", 17, "17"},
      // Words of the same tag and value that the engine's readers and decoders print.
      {"AESetting", 4, "No AE"},
      {"MonochromeFilterEffect", s64(-2), "None"},
      {"FileAttributes", 7, "Normal"},
      {"ObjectFlags", 21, "Random address"},
      {"MPImageType", 65537, "Large Thumbnail (VGA equivalent)"},
      {"CodePage", 65001, "Unicode (UTF-8)"},
      {"StorageMethod", 89, "Linear"},
      {"ColorimetricSpecification", 14, "ITU-R 2020"},
      // Codes those readers print only through a catch-all stay numbers.
      {"ZipCompression", 7, "7"},
      {"Subsystem", 0, "0"},
      {"WhiteBalanceSet", 10, "10"},
  };
  // The failure message names the tag and value, so a single failing row can be found among the
  // many cases.
  for (const auto& c : cases) {
    EXPECT_EQ(pcg::print_conv_by_name(c.name, c.value), c.want) << c.name << " " << c.value;
  }
}

// The last probe is 35 characters long, one more than the longest stored name checked below, so a
// lookup that cut names short could answer it.
TEST(PrintConvByName, NamesMatchWhole) {
  for (const char* name : {"", "IS", "orientation", "Orientation ", " Orientation", "ORIENTATION",
                           "Orientatio", "Tag0x0112", "Tag0x0001",
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi"}) {
    // Orientation answers 0 and 6, so a case-insensitive, trimmed or prefix match on any probe
    // above would show up here.
    for (std::uint64_t v : {0u, 1u, 6u, 65535u}) {
      EXPECT_EQ(pcg::print_conv_by_name(name, v), nullopt) << name << " " << v;
    }
  }
}

// The figures below come from the value lists, so they check the transcription of the tables;
// the consistency of their orders is checked when the data compiles.
TEST(PrintConvTables, ModuleKeyAndRowCountsMatchTheLists) {
  // Per module, the wanted pair is {number of keys, total rows under those keys}.
  const std::map<std::string, std::pair<int, int>> want = {
      {"Apple", {5, 14}},       {"Canon", {101, 915}},  {"Casio", {35, 200}},
      {"DJI", {1, 2}},          {"Fujifilm", {48, 284}}, {"GE", {1, 2}},
      {"GeoTiff", {15, 333}},   {"Minolta", {92, 493}}, {"Nikon", {303, 1817}},
      {"Olympus", {58, 314}},   {"Panasonic", {64, 386}}, {"Pentax", {46, 423}},
      {"Ricoh", {26, 127}},     {"Samsung", {10, 75}},  {"Sigma", {1, 9}},
      {"Sony", {180, 953}},
  };
  std::map<std::string, std::pair<int, int>> have;
  // min_rows starts at 1000, above any per-key count, so the first key always lowers it.
  int negative_rows = 0, above_u16_rows = 0, min_rows = 1000, max_rows = 0;
  // A set of (module, id), so a key with several negative rows counts once.
  std::set<std::pair<std::string, int>> negative_keys;
  int off_on_keys = 0, no_yes_keys = 0;
  const auto keys = pcg::module_keys();
  const auto rows = pcg::module_rows();
  for (const auto& m : pcg::module_entries()) {
    // The reference into have creates the module's {0, 0} pair on first use. Two entries with one
    // name would add into the same pair.
    auto& [k, r] = have[std::string(m.name)];
    // A module's keys are the contiguous slice first_key .. first_key + key_count of the shared
    // keys span.
    for (const auto& key : keys.subspan(m.first_key, m.key_count)) {
      ++k;
      r += key.row_count;
      min_rows = std::min<int>(min_rows, key.row_count);
      max_rows = std::max<int>(max_rows, key.row_count);
      // Likewise, a key's rows are its own slice of the shared rows span.
      const auto kr = rows.subspan(key.first_row, key.row_count);
      for (const auto& row : kr) {
        // Rows store codes signed, so the codes below zero are the ones callers must pass
        // sign-extended.
        if (row.value < 0) {
          ++negative_rows;
          negative_keys.insert({std::string(m.name), key.tag_id});
        }
        // Counts codes that do not fit in 16 bits.
        if (row.value > 65535) ++above_u16_rows;
      }
      // True only for a key with exactly two rows, 0 and 1, whose texts are a and b. The null
      // checks come before the string_view is built.
      auto is_map = [&](const char* a, const char* b) {
        return kr.size() == 2 && kr[0].value == 0 && kr[1].value == 1 && kr[0].text &&
               kr[1].text && std::string_view(kr[0].text) == a && std::string_view(kr[1].text) == b;
      };
      off_on_keys += is_map("Off", "On");
      no_yes_keys += is_map("No", "Yes");
    }
  }
  // Map equality also fails on an extra or a missing module, not just on wrong counts.
  EXPECT_EQ(have, want);
  // These totals equal the sums over want: key counts 5 + 101 + … + 180 = 986 and rows 14 + 915 +
  // … + 953 = 6347. So every stored key and row belongs to some module's slice.
  EXPECT_EQ(keys.size(), 986u);
  EXPECT_EQ(rows.size(), 6347u);
  EXPECT_EQ(negative_rows, 53);
  EXPECT_EQ(negative_keys.size(), 18u);
  EXPECT_EQ(above_u16_rows, 86);
  // No key has fewer than two rows.
  EXPECT_EQ(min_rows, 2);
  EXPECT_EQ(max_rows, 80);
  EXPECT_EQ(off_on_keys, 160);
  EXPECT_EQ(no_yes_keys, 20);  // one takes its words from the by-name table
  // The keys span begins with Apple's slice.
  EXPECT_EQ(keys.front().tag_id, 0x0004);  // Apple's first key
  // The largest id over all keys, found by a linear scan because keys are grouped by module.
  std::uint16_t top = 0;
  for (const auto& k : keys) top = std::max(top, k.tag_id);
  EXPECT_EQ(top, 0xE303);
}

TEST(PrintConvTables, NameAndRowCountsMatchTheLists) {
  // Each name entry selects its rows as a slice of the shared name_rows span.
  const auto names = pcg::name_entries();
  const auto rows = pcg::name_rows();
  EXPECT_EQ(names.size(), 1091u);
  EXPECT_EQ(rows.size(), 6730u);
  // The set of distinct name lengths, giving the shortest and longest names.
  std::set<std::size_t> lengths;
  int negative_rows = 0, negative_names = 0, off_on = 0, no_yes = 0;
  int run_from_0 = 0, run_from_1 = 0, run_elsewhere = 0, gaps = 0;
  std::int64_t lowest = 0, highest = 0;
  for (const auto& n : names) {
    lengths.insert(n.name.size());
    const auto nr = rows.subspan(n.first_row, n.row_count);
    int neg = 0;
    for (const auto& r : nr) {
      neg += r.value < 0;
      lowest = std::min(lowest, r.value);
      highest = std::max(highest, r.value);
    }
    negative_rows += neg;
    negative_names += neg > 0;
    // A name's rows form a run when last − first + 1 equals their count, which relies on rows
    // sorted ascending without repeats. For example, 0,1,2 gives 3 = 3, a run; 0,1,3 gives 4 ≠ 3,
    // a gap.
    const bool run = nr.back().value - nr.front().value + 1 == static_cast<std::int64_t>(nr.size());
    if (!run) ++gaps;
    else if (nr.front().value == 0) ++run_from_0;
    else if (nr.front().value == 1) ++run_from_1;
    else ++run_elsewhere;
    auto is_map = [&](const char* a, const char* b) {
      return nr.size() == 2 && nr[0].value == 0 && nr[1].value == 1 && nr[0].text && nr[1].text &&
             std::string_view(nr[0].text) == a && std::string_view(nr[1].text) == b;
    };
    off_on += is_map("Off", "On");
    no_yes += is_map("No", "Yes");
  }
  // The four classes counted below add up to 635 + 135 + 22 + 299 = 1091, the number of names, so
  // each name falls in exactly one class.
  EXPECT_EQ(*lengths.begin(), 3u);
  EXPECT_EQ(*lengths.rbegin(), 34u);
  EXPECT_EQ(lengths.count(4), 0u);
  EXPECT_EQ(negative_rows, 46);
  EXPECT_EQ(negative_names, 22);
  EXPECT_EQ(run_from_0, 635);
  EXPECT_EQ(run_from_1, 135);
  EXPECT_EQ(run_elsewhere, 22);
  EXPECT_EQ(gaps, 299);
  EXPECT_EQ(off_on, 119);
  EXPECT_EQ(no_yes, 37);
  // lowest and highest start at 0, which the extremes found here both pass.
  EXPECT_EQ(lowest, -559038737);
  EXPECT_EQ(highest, 4294967295);
}

// Every row that has a text answers it, and every value beside a row answers nothing: the
// lookups find each stored row through the public entry points.
TEST(PrintConvTables, EveryStoredRowIsFoundByItsLookup) {
  // Each signed code is cast to uint64_t, as a caller would pass it. A non-empty text must come
  // back unchanged, and an empty one must answer nothing.
  const auto keys = pcg::module_keys();
  const auto mrows = pcg::module_rows();
  for (const auto& m : pcg::module_entries()) {
    for (const auto& key : keys.subspan(m.first_key, m.key_count)) {
      for (const auto& r : mrows.subspan(key.first_row, key.row_count)) {
        const auto got = pcg::print_conv(m.name, key.tag_id, static_cast<std::uint64_t>(r.value));
        // text is checked for null before its first character is read.
        if (r.text && r.text[0]) {
          ASSERT_EQ(got, std::string_view(r.text)) << m.name << " " << key.tag_id;
        } else {
          ASSERT_EQ(got, nullopt);
        }
      }
    }
  }
  // An id of another module never answers for this one.
  std::set<std::uint16_t> all_ids;
  // Every id used by any module, used to probe modules that lack it.
  for (const auto& k : keys) all_ids.insert(k.tag_id);
  for (const auto& m : pcg::module_entries()) {
    std::set<std::uint16_t> own;
    for (const auto& k : keys.subspan(m.first_key, m.key_count)) own.insert(k.tag_id);
    for (std::uint16_t id : all_ids) {
      // A module's own ids are skipped. Every other id must answer nothing, even though some
      // listed keys answer their bare code.
      if (own.count(id)) continue;
      // Values 0, 1 and 2 are probed because most keys have rows at those codes under their own
      // module.
      for (std::uint64_t v : {0u, 1u, 2u}) ASSERT_EQ(pcg::print_conv(m.name, id, v), nullopt);
    }
  }

  // The by-name table gets the same round trip, one slice per name.
  const auto nrows = pcg::name_rows();
  for (const auto& n : pcg::name_entries()) {
    for (const auto& r : nrows.subspan(n.first_row, n.row_count)) {
      const auto got = pcg::print_conv_by_name(n.name, static_cast<std::uint64_t>(r.value));
      if (r.text && r.text[0]) {
        ASSERT_EQ(got, std::string_view(r.text)) << n.name;
      } else {
        ASSERT_EQ(got, nullopt);
      }
    }
  }
}

namespace {

// Returns the text of the first row whose code equals value, or an empty view for a null text.
// With no such row it records a non-fatal failure and returns an empty view.
std::string_view text_at(std::span<const pcg::ValueRow> rows, std::int64_t value) {
  for (const auto& r : rows)
    if (r.value == value) return r.text ? std::string_view(r.text) : std::string_view();
  ADD_FAILURE() << "no row " << value;
  return {};
}

// A text taken from elsewhere must name where: the code itself, a by-name row, or a document.
void expect_sourced(std::string_view text, std::int64_t value, std::string_view source,
                    const std::string& where) {
  // A "decimal" source means the text is the signed code in base ten, for example -5 becomes "-5".
  if (source == "decimal") {
    EXPECT_EQ(text, std::to_string(value)) << where;
  } else if (source.starts_with("name:")) {
    EXPECT_EQ(pcg::print_conv_by_name(source.substr(5), static_cast<std::uint64_t>(value)), text)
        << where;
  } else {
    // Published documents, then the conversions of this engine's own readers and maker-note
    // decoders whose words a row repeats (the same tag and value read elsewhere).
    const std::set<std::string_view> documents = {
        "TIFF 6.0", "EXIF 2.32", "DNG 1.7", "GeoTIFF 1.0", "TIFF/EP (ISO 12234-2)",
        "TIFF-F (RFC 2306, RFC 3949)", "TIFF Technical Notes (PageMaker 6.0)",
        "Adobe Photoshop TIFF Technical Note 3", "EXIF reader",
        "Nikon maker-note conversions", "Sony maker-note conversions",
        "Pentax maker-note conversions", "Pentax maker-note records", "Canon camera settings",
        "Canon custom functions", "Canon maker-note records", "Nikon Capture edit data",
        "Canon CRW reader", "Canon VRD reader", "Canon DR4 reader", "Minolta MRW reader",
        "Fujifilm RAF reader", "Phase One IIQ reader", "FLIR FPF reader", "Kodak Photo CD reader",
        "IPTC reader", "ICC reader", "Photoshop resources reader", "MPF reader", "JPS reader",
        "JPEG APPn readers", "HEIF reader", "Matroska reader", "MOI reader", "WebP reader",
        "BMP reader", "PCX reader", "Paint Shop Pro reader", "JPEG 2000 reader", "MRC reader",
        "DPX reader", "Mobipocket reader", "ZIP reader", "Windows shell link reader",
        "PE reader", "Mach-O reader"};
    // Any other source must be one of these labels exactly, and a borrowed text may not be empty.
    EXPECT_TRUE(documents.count(source)) << where << " " << source;
    EXPECT_FALSE(text.empty()) << where;
  }
}

}  // namespace

TEST(PrintConvTables, EveryRowHasItsWordsAndEachBorrowedTextItsSource) {
  int empty = 0;
  for (const auto& r : pcg::module_rows()) {
    // ASSERT stops at the first null text, since the line after it reads the first character.
    ASSERT_NE(r.text, nullptr);
    empty += r.text[0] == '\0';
  }
  for (const auto& r : pcg::name_rows()) {
    ASSERT_NE(r.text, nullptr);
    empty += r.text[0] == '\0';
  }
  // Exactly two empty texts exist across both tables. This is consistent with the two empty-text
  // cases tested above (Nikon 0x0037 and AutoCaptureRecordingTime, value 3).
  EXPECT_EQ(empty, 2);

  // Maps (module, id) to that key's rows. The string_view keys point at the table's own names.
  std::map<std::pair<std::string_view, std::uint16_t>, std::span<const pcg::ValueRow>> mkeys;
  for (const auto& m : pcg::module_entries())
    for (const auto& k : pcg::module_keys().subspan(m.first_key, m.key_count))
      mkeys[{m.name, k.tag_id}] = pcg::module_rows().subspan(k.first_row, k.row_count);
  // Every source entry must name an existing key and a code stored under it, or text_at reports
  // the missing row.
  for (const auto& s : kModuleSources) {
    const auto it = mkeys.find({s.module, s.id});
    ASSERT_NE(it, mkeys.end()) << s.module << " " << s.id;
    expect_sourced(text_at(it->second, s.value), s.value, s.source,
                   std::string(s.module) + " " + std::to_string(s.id));
  }
  // The same index for by-name sources, keyed by tag name.
  std::map<std::string_view, std::span<const pcg::ValueRow>> names;
  for (const auto& n : pcg::name_entries())
    names[n.name] = pcg::name_rows().subspan(n.first_row, n.row_count);
  for (const auto& s : kNameSources) {
    const auto it = names.find(s.name);
    ASSERT_NE(it, names.end()) << s.name;
    expect_sourced(text_at(it->second, s.value), s.value, s.source, s.name);
  }
  // The rows total 6347 and 6730, so not every row carries a source entry.
  EXPECT_EQ(std::size(kModuleSources), 4763u);
  EXPECT_EQ(std::size(kNameSources), 5119u);
}

// Rows that borrow a vendor's coded conversion must say what that conversion says, whether
// they sit under the vendor's module or under the tag's name.
TEST(PrintConvTables, RowsTakenFromVendorConversionsAgreeWithThem) {
  using metaweft::Value;
  using metaweft::metadata::makernotes::Manufacturer;
  namespace mn = metaweft::tags::makernotes;
  // Codes above 0xFFFF become u32 values and all others u16. A negative code is truncated to 16
  // bits, so -9 becomes 65527.
  const auto as_value = [](std::int64_t v) {
    return v > 0xFFFF ? Value::u32(static_cast<std::uint32_t>(v))
                      : Value::u16(static_cast<std::uint16_t>(v));
  };
  // Only these two labels have a vendor conversion callable with a tag id and a value. Pentax rows
  // are checked separately below.
  const std::map<std::string_view, Manufacturer> coded = {
      {"Nikon maker-note conversions", Manufacturer::Nikon},
      {"Sony maker-note conversions", Manufacturer::Sony}};
  // Each tag name of a vendor module's keys, as mn::lookup reports it, is mapped to its id. A
  // later key with the same name overwrites an earlier one.
  std::map<std::string, std::uint16_t> id_of_name;  // for the rows filed under a name
  for (const auto& [label, vendor] : coded) {
    // The vendor's group name is what matches the table's module name.
    const auto module = metaweft::metadata::makernotes::manufacturer_group_name(vendor);
    for (const auto& m : pcg::module_entries())
      if (m.name == module)
        for (const auto& k : pcg::module_keys().subspan(m.first_key, m.key_count))
          id_of_name[mn::lookup(vendor, k.tag_id).first] = k.tag_id;
  }
  int checked = 0;
  for (const auto& s : kModuleSources) {
    const std::string_view source = s.source;
    // Every module source must resolve in the table before any vendor comparison is made.
    const auto text = pcg::print_conv(s.module, s.id, static_cast<std::uint64_t>(s.value));
    ASSERT_TRUE(text) << s.module << " " << s.id << " " << s.value;
    if (const auto it = coded.find(source); it != coded.end()) {
      EXPECT_EQ(mn::apply_mn_print_conv(it->second, s.id, as_value(s.value)), *text)
          << s.module << " " << s.id << " " << s.value;
      ++checked;
    } else if (source == "Pentax maker-note conversions") {
      // The code is packed as two big-endian bytes, high byte first, so 0x0102 becomes {0x01,
      // 0x02}, matching big_endian=true below.
      const std::uint8_t be[2] = {static_cast<std::uint8_t>(s.value >> 8),
                                  static_cast<std::uint8_t>(s.value)};
      const auto tags = metaweft::metadata::makernotes::pentax_special_tag_conv(
          s.id, 3, 1, be, /*big_endian=*/true);
      // The Pentax conversion must yield exactly one tag, whose print_value is compared with the
      // table text.
      ASSERT_TRUE(tags && tags->size() == 1) << s.id << " " << s.value;
      EXPECT_EQ(tags->front().print_value, *text) << s.id << " " << s.value;
      ++checked;
    }
  }
  // Name rows borrowed from a coded vendor are checked through that vendor's id for the name, and
  // the vendor's answer must equal the by-name answer.
  for (const auto& s : kNameSources) {
    const auto it = coded.find(s.source);
    if (it == coded.end()) continue;
    const auto id = id_of_name.find(s.name);
    ASSERT_NE(id, id_of_name.end()) << s.name;
    EXPECT_EQ(mn::apply_mn_print_conv(it->second, id->second, as_value(s.value)),
              pcg::print_conv_by_name(s.name, static_cast<std::uint64_t>(s.value)))
        << s.name << " " << s.value;
    ++checked;
  }
  // Guards against the loops matching nothing, for example if the source labels stopped matching
  // the coded map.
  EXPECT_GT(checked, 100);
}

// The maker-note reader asks the module table, then the by-name table with the tag's name: a
// module row must never answer a bare code where the by-name table has words.
TEST(PrintConvTables, ModuleRowsNeverHideByNameWords) {
  using metaweft::metadata::makernotes::Manufacturer;
  namespace mn = metaweft::tags::makernotes;
  int checked = 0;
  // Walks every Manufacturer value from 0 through Other by casting the integer.
  for (int v = 0; v <= static_cast<int>(Manufacturer::Other); ++v) {
    const auto vendor = static_cast<Manufacturer>(v);
    const auto module = metaweft::metadata::makernotes::manufacturer_group_name(vendor);
    for (const auto& m : pcg::module_entries()) {
      if (m.name != module) continue;
      for (const auto& k : pcg::module_keys().subspan(m.first_key, m.key_count)) {
        const std::string name = mn::lookup(vendor, k.tag_id).first;
        // Keys whose tag name mn::lookup cannot give have no by-name table to consult.
        if (name == "Unknown") continue;
        for (const auto& r : pcg::module_rows().subspan(k.first_row, k.row_count)) {
          const auto value = static_cast<std::uint64_t>(r.value);
          const auto by_name = pcg::print_conv_by_name(name, value);
          // Only codes where the by-name table has real words matter. Bare-decimal or missing
          // by-name answers cannot be hidden.
          if (!by_name || *by_name == std::to_string(r.value)) continue;
          // This follows the reader's order: the module answer first, and the by-name words only
          // when the module gives nothing. A module row that says "4" where the by-name table has
          // words would fail here.
          auto chain = pcg::print_conv(m.name, k.tag_id, value);
          if (!chain) chain = by_name;
          EXPECT_NE(*chain, std::to_string(r.value)) << m.name << " " << k.tag_id << " " << name;
          ++checked;
        }
      }
    }
  }
  // Ensures the check ran on a meaningful number of rows instead of skipping them all.
  EXPECT_GT(checked, 100);
}
