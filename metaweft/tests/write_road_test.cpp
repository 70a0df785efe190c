/*
 * Tests metaweft's write path, from queued values to the bytes put on disk. queue() turns tag and
 * value pairs into the NewValue list a handle holds. The encoders turn names into EXIF entries,
 * XMP properties, IPTC records and item-list keys. plan_changes gathers these into a WritePlan for
 * one file type, with one placed flag per queued value, and merge_exif_block edits an existing
 * TIFF block, checked with a small TIFF builder and directory reader. The WriteInfoTest fixture
 * drives write_info in a fresh folder, swapping the container writer for a fixed result and
 * failing chosen steps of the temporary-file-then-rename sequence; TearDown clears both hooks so
 * they do not carry into the next test.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "base/byte_reader.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"
#include "writer/container_writers.hpp"
#include "writer/iptc_writer.hpp"
#include "writer/write_file.hpp"
#include "writer/write_plan.hpp"

namespace mw = metaweft;
namespace wp = metaweft::write_plan;
namespace fs = std::filesystem;
using mw::Bytes;
using mw::FileType;
using mw::NewValue;

namespace {

// Each pair is queued on a throwaway handle, so the returned list shows exactly how set_new_value
// splits and stores names; a nullopt value queues a deletion.
std::vector<NewValue> queue(std::initializer_list<std::pair<const char*, std::optional<std::string>>> items) {
  mw::Metaweft h;
  for (const auto& [t, v] : items) h.set_new_value(t, v);
  return h.new_values;
}

Bytes str_bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A little TIFF builder for merge tests: entries are (tag, type, count, value bytes).
struct Ent { std::uint16_t tag, type; std::uint32_t count; Bytes value; };
// Both byte orders are supported, and every multi-byte write follows the order chosen at
// construction. The header's first-directory offset starts at zero; callers patch it with put32(4,
// ...) once IFD0's offset is known.
struct TiffBuilder {
  bool le;
  Bytes b;
  explicit TiffBuilder(bool little) : le(little) {
    b = little ? Bytes{'I', 'I', 42, 0, 0, 0, 0, 0} : Bytes{'M', 'M', 0, 42, 0, 0, 0, 0};
  }
  void put16(std::size_t at, std::uint16_t v) {
    // Both put helpers overwrite existing bytes, so `at` must already lie inside b.
    if (le) { b[at] = v & 0xFF; b[at + 1] = v >> 8; } else { b[at] = v >> 8; b[at + 1] = v & 0xFF; }
  }
  void put32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(le ? v >> (8 * i) : v >> (8 * (3 - i)));
  }
  // Appends a directory; values over 4 bytes follow it. Returns its offset.
  std::uint32_t dir(const std::vector<Ent>& es, std::uint32_t next = 0) {
    // TIFF offsets are word aligned, and values appended by an earlier call can leave the size
    // odd.
    if (b.size() & 1) b.push_back(0);
    std::size_t off = b.size();
    // Room for the count, 12 bytes per entry and the next-directory offset is reserved at once, so
    // out-of-line values appended below start right after the directory; three entries take 2 + 36
    // + 4 = 42 bytes.
    b.resize(off + 2 + 12 * es.size() + 4);
    put16(off, std::uint16_t(es.size()));
    for (std::size_t i = 0; i < es.size(); ++i) {
      std::size_t at = off + 2 + 12 * i;
      put16(at, es[i].tag);
      put16(at + 2, es[i].type);
      put32(at + 4, es[i].count);
      // A value of up to four bytes sits left-justified in the entry's value field, and any
      // remaining bytes stay zero from the resize. A longer value is appended at the end, and only
      // its offset is stored in the entry.
      if (es[i].value.size() <= 4) {
        std::copy(es[i].value.begin(), es[i].value.end(), b.begin() + at + 8);
      } else {
        std::size_t v = b.size();
        b.insert(b.end(), es[i].value.begin(), es[i].value.end());
        put32(at + 8, std::uint32_t(v));
      }
    }
    // next defaults to 0, which ends the directory chain.
    put32(off + 2 + 12 * es.size(), next);
    return std::uint32_t(off);
  }
  // Encodes in the builder's byte order, both for entry values and for pointers to other
  // directories.
  Bytes u32(std::uint32_t v) { Bytes x(4); for (int i = 0; i < 4; ++i) x[i] = std::uint8_t(le ? v >> (8 * i) : v >> (8 * (3 - i))); return x; }
  Bytes u16(std::uint16_t v) { return le ? Bytes{std::uint8_t(v), std::uint8_t(v >> 8)} : Bytes{std::uint8_t(v >> 8), std::uint8_t(v)}; }
};

// Reads one directory of a block: tag -> (type, count, value bytes).
struct ReadEnt { std::uint16_t tag, type; std::uint32_t count; Bytes value; };
// The element size follows the TIFF field type: 2 for types 3 and 8, 4 for types 4 and 9, 8 for
// the rational types 5 and 10, and 1 otherwise. A value of at most four bytes is read from the
// entry itself, and a longer one from the offset stored there.
std::vector<ReadEnt> read_dir(const Bytes& b, std::uint32_t off, mw::Endian e, std::uint32_t* next = nullptr) {
  std::vector<ReadEnt> out;
  auto n = mw::get_u16(b, off, e).value();
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint64_t at = off + 2 + 12ull * i;
    ReadEnt r{*mw::get_u16(b, at, e), *mw::get_u16(b, at + 2, e), *mw::get_u32(b, at + 4, e), {}};
    std::uint32_t es = r.type == 3 || r.type == 8 ? 2 : r.type == 4 || r.type == 9 ? 4 : r.type == 5 || r.type == 10 ? 8 : 1;
    std::uint64_t size = std::uint64_t(es) * r.count;
    std::uint64_t voff = size <= 4 ? at + 8 : *mw::get_u32(b, at + 8, e);
    auto s = mw::sub_span(b, voff, size).value();
    r.value.assign(s.begin(), s.end());
    out.push_back(r);
  }
  // The next-directory offset follows the last entry and is read only when the caller asks for it.
  if (next) *next = *mw::get_u32(b, off + 2 + 12ull * n, e);
  return out;
}
// Returns the first entry with the tag, or null, so tests can assert that an entry is absent.
const ReadEnt* find(const std::vector<ReadEnt>& d, std::uint16_t tag) {
  for (const auto& r : d) if (r.tag == tag) return &r;
  return nullptr;
}

// The segment length counts its own two bytes, the six-byte "Exif\0\0" prefix and the block, hence
// the +8. Because it is stored big-endian in two bytes, the block is limited to 65527 bytes. A
// minimal scan and an end marker follow, as in a real file.
Bytes jpeg_with_app1(const Bytes& tiff) {
  Bytes j{0xFF, 0xD8, 0xFF, 0xE1};
  std::size_t len = tiff.size() + 8;
  j.push_back(std::uint8_t(len >> 8));
  j.push_back(std::uint8_t(len));
  for (char c : std::string("Exif\0\0", 6)) j.push_back(std::uint8_t(c));
  j.insert(j.end(), tiff.begin(), tiff.end());
  j.insert(j.end(), {0xFF, 0xDA, 0x00, 0x02, 0x11, 0xFF, 0xD9});
  return j;
}

}  // namespace

// Only the first colon splits, so "XMP:dc:title" keeps "dc:title" as the name. A leading colon
// gives an empty group, which is distinct from no group at all (nullopt), and a deletion stores no
// value.
TEST(NewValues, SplitAtFirstColon) {
  auto q = queue({{"EXIF:Make", "Canon"}, {":Make", "x"}, {"XMP:dc:title", "t"}, {"Artist", std::nullopt}});
  EXPECT_EQ(q[0], (NewValue{"Make", "EXIF", "Canon"}));
  EXPECT_EQ(q[1], (NewValue{"Make", "", "x"}));
  EXPECT_EQ(q[2], (NewValue{"dc:title", "XMP", "t"}));
  EXPECT_EQ(q[3], (NewValue{"Artist", std::nullopt, std::nullopt}));
}

// Names match regardless of case. Text gets a NUL terminator and format 2, so an empty value is a
// single zero byte. A rational accepts "n/d" with spaces around its parts, or a bare decimal that
// must be the whole string, so a leading space, a unit or "inf" is refused. A negative value
// clamps to a zero numerator and a huge one to the largest. A short accepts a plus sign, refuses
// spaces, text and anything above 16 bits, and follows `big` for byte order.
TEST(ExifEntryEncoding, WritableTagsAndValueForms) {
  struct Case { const char* name; const char* value; bool big; std::optional<Bytes> data; std::uint8_t format; };
  const Case cases[] = {
      {"Make", "Canon", true, str_bytes(std::string("Canon\0", 6)), 2},
      {"MAKE", "", true, Bytes{0}, 2},
      {"XResolution", "72", true, Bytes{0, 0x0A, 0xFC, 0x80, 0, 0, 0x27, 0x10}, 5},
      {"XResolution", "300/1", true, Bytes{0, 0, 1, 0x2C, 0, 0, 0, 1}, 5},
      {"XResolution", " 300 / 1 ", true, Bytes{0, 0, 1, 0x2C, 0, 0, 0, 1}, 5},
      {"XResolution", "-5", true, Bytes{0, 0, 0, 0, 0, 0, 0x27, 0x10}, 5},
      {"XResolution", "0.00005", true, Bytes{0, 0, 0, 1, 0, 0, 0x27, 0x10}, 5},  // half away from zero
      {"XResolution", "1e10", true, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x27, 0x10}, 5},
      {"XResolution", "72dpi", true, std::nullopt, 0},
      {"XResolution", " 72", true, std::nullopt, 0},
      {"XResolution", "inf", true, std::nullopt, 0},
      {"Orientation", "6", true, Bytes{0, 6}, 3},
      {"Orientation", "6", false, Bytes{6, 0}, 3},
      {"Orientation", "+6", true, Bytes{0, 6}, 3},
      {"Orientation", " 6", true, std::nullopt, 0},
      {"Orientation", "70000", true, std::nullopt, 0},
      {"Orientation", "x", true, std::nullopt, 0},
      {"UserComment", "hi", true, Bytes{'A', 'S', 'C', 'I', 'I', 0, 0, 0, 'h', 'i'}, 7},
      {"GPSLatitude", "1", true, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    auto e = wp::encode_exif_tag(c.name, c.value, c.big);
    ASSERT_EQ(e.has_value(), c.data.has_value()) << c.name << " " << c.value;
    if (e) {
      EXPECT_EQ(e->data, *c.data) << c.name << " " << c.value;
      EXPECT_EQ(e->format, c.format);
    }
  }
  // directory_of gives 0 for IFD0, 1 for the Exif directory and 2 for the GPS directory, numbers
  // the merge tests below use in ExifEdits.
  EXPECT_EQ(wp::encode_exif_tag("ModifyDate", "d", true)->tag, 0x0132);
  EXPECT_EQ(wp::encode_exif_tag("BodySerialNumber", "d", true)->tag, 0xA431);
  EXPECT_EQ(wp::directory_of(0x0002), 2);
  EXPECT_EQ(wp::directory_of(0x9003), 1);
  EXPECT_EQ(wp::directory_of(0xA435), 1);
  EXPECT_EQ(wp::directory_of(0x010F), 0);
  EXPECT_EQ(wp::directory_of(0x8298), 0);
}

// is_xmp_tag ignores case, and Headline is not an XMP name. Keywords split at commas with spaces
// trimmed, keeping a trailing empty item. Creator splits too, but Rights stays whole and the pipe
// in "a|b" does not split. The last field differs by container: 0 for a simple value, 1 for
// rights, 2 for subject and hierarchicalSubject, 3 for creator. Four queued entries give nothing:
// the deletion, the two qualified titles and the name containing '<'.
TEST(XmpShaping, KindsSplittingAndSafeNames) {
  EXPECT_TRUE(wp::is_xmp_tag("KEYWORDS"));
  EXPECT_FALSE(wp::is_xmp_tag("Headline"));
  auto q = queue({{"Keywords", "a, b ,c,"}, {"Creator", "Ann, Bob"}, {"Rights", "x, y"},
                  {"XMP:Label", "3"}, {"HierarchicalSubject", "a|b"}, {"Title", std::nullopt},
                  {"XMP:dc:title", "no"}, {"XMP-dc:Title", "no"}, {"XMPMM:DocumentID", "d"},
                  {"XMP:Bad<Name", "no"}});
  auto props = wp::build_new_xmp_properties(q);
  ASSERT_EQ(props.size(), 6u);
  // Changed: bare names take the standard property other programs read.
  EXPECT_EQ(props[0], (wp::XmpProperty{"dc", "subject", {"a", "b", "c", ""}, 2}));
  EXPECT_EQ(props[1], (wp::XmpProperty{"dc", "creator", {"Ann", "Bob"}, 3}));
  EXPECT_EQ(props[2], (wp::XmpProperty{"dc", "rights", {"x, y"}, 1}));
  EXPECT_EQ(props[3], (wp::XmpProperty{"xmp", "Label", {"3"}, 0}));
  EXPECT_EQ(props[4], (wp::XmpProperty{"lr", "hierarchicalSubject", {"a|b"}, 2}));
  EXPECT_EQ(props[5], (wp::XmpProperty{"xmpMM", "DocumentID", {"d"}, 0}));
  EXPECT_TRUE(wp::build_new_xmp_properties(queue({{"Title", std::nullopt}})).empty());
}

// Only City and By-line have IPTC datasets, both in record 2; Make has none. tag_name_to_iptc
// ignores case and gives the dataset as its second member. Item-list keys are four bytes, some
// starting with 0xA9, and are also found regardless of case.
TEST(IptcAndItemListMappings, NamesToRecordsAndKeys) {
  namespace iw = mw::writer::iptc_writer;
  auto recs = wp::iptc_records_of(queue({{"City", "Paris"}, {"Make", "Canon"}, {"By-line", "Ann"}}));
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0], (wp::IptcRecord{str_bytes("Paris"), 2, 90}));
  EXPECT_EQ(recs[1].dataset, 80);
  EXPECT_EQ(iw::tag_name_to_iptc("Caption-Abstract")->second, 120);
  EXPECT_EQ(iw::tag_name_to_iptc("COPYRIGHTNOTICE")->second, 116);
  EXPECT_FALSE(iw::tag_name_to_iptc("make"));
  using mw::writer::mp4_writer::tag_to_ilst_key;
  EXPECT_EQ(*tag_to_ilst_key("Title"), (wp::IlstKey{0xA9, 'n', 'a', 'm'}));
  EXPECT_EQ(*tag_to_ilst_key("EncodedBy"), (wp::IlstKey{0xA9, 't', 'o', 'o'}));
  EXPECT_EQ(*tag_to_ilst_key("albumartist"), (wp::IlstKey{'a', 'A', 'R', 'T'}));
  EXPECT_FALSE(tag_to_ilst_key("Make"));
}

// placed has one flag per queued value, in queue order. Title goes to XMP, Comment to the JPEG
// comment, IPTC:City to IPTC, and the exif:* deletion removes the EXIF block. GPSLatitude has no
// encoding, the XMP:Foo deletion is only recorded, and Make has no IPTC dataset, so those three
// stay unplaced.
TEST(WritePlan, JpegRouting) {
  const Bytes bare{0xFF, 0xD8, 0xFF, 0xD9};
  auto q = queue({{"Title", "T"}, {"Comment", "hello"}, {"IPTC:City", "Paris"}, {"exif:*", std::nullopt},
                  {"GPSLatitude", "1"}, {"XMP:Foo", std::nullopt}, {"IPTC:Make", "x"}});
  auto p = wp::plan_changes(q, bare, FileType::Jpeg);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->xmp_list.size(), 2u);  // the deletion request is kept for the merge
  EXPECT_EQ(p->xmp_properties.size(), 1u);
  EXPECT_TRUE(p->make_xmp_packet);
  EXPECT_EQ(p->comment, "hello");
  EXPECT_EQ(p->iptc_records.size(), 1u);
  EXPECT_TRUE(p->remove_exif);
  EXPECT_FALSE(p->exif_block);  // GPSLatitude has no entry: nothing to change
  EXPECT_EQ(p->placed, (std::vector<bool>{true, true, true, true, false, false, false}));

  // Deleting the GPS group alone is not a removal of all EXIF, and a file without EXIF gets no new
  // block from it.
  auto del = wp::plan_changes(queue({{"Comment", std::nullopt}, {"GPS:*", std::nullopt}}), bare, FileType::Jpeg);
  EXPECT_TRUE(del->remove_comment);
  EXPECT_FALSE(del->remove_exif);
  EXPECT_FALSE(del->exif_block);
}

TEST(WritePlan, OtherKindsRouting) {
  // Changed: keywords and place fields go to both XMP and IPTC.
  auto psd = wp::plan_changes(queue({{"Keywords", "a"}, {"City", "Paris"}, {"Headline", "h"}}), {}, FileType::Psd);
  EXPECT_EQ(psd->xmp_properties.size(), 2u);
  EXPECT_EQ(psd->iptc_records.size(), 3u);

  const Bytes ii{'I', 'I', 42, 0, 8, 0, 0, 0};
  // Orientation comes out little-endian to match the header, and tiff_sources maps each entry back
  // to its position in the queue; Foo has no tag and stays unplaced.
  auto tiff = wp::plan_changes(queue({{"Orientation", "6"}, {"IFD0:Make", "C"}, {"Foo", "1"}}), ii, FileType::Tiff);
  ASSERT_EQ(tiff->tiff_entries.size(), 2u);
  EXPECT_EQ(tiff->tiff_entries[0], (mw::writer::exif_writer::IfdEntry{Bytes{6, 0}, 0x0112, 3}));
  EXPECT_EQ(tiff->tiff_sources, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(tiff->placed, (std::vector<bool>{true, true, false}));

  // With the deletion queued first, the later value does not leave a comment in the plan.
  auto gif = wp::plan_changes(queue({{"Comment", std::nullopt}, {"Comment", "late"}}), {}, FileType::Gif);
  EXPECT_FALSE(gif->comment);

  // Whether a new packet is made here depends on the file type: the JP2 plan makes none, and the
  // JPEG XL plan does.
  auto jp2 = wp::plan_changes(queue({{"xmp:Title", "t"}}), {}, FileType::Jp2);
  EXPECT_FALSE(jp2->make_xmp_packet);
  auto jxl = wp::plan_changes(queue({{"XMP:Title", "t"}}), {}, FileType::Jxl);
  EXPECT_TRUE(jxl->make_xmp_packet);

  // Only Title has an item-list key, so Make stays unplaced.
  auto mp4 = wp::plan_changes(queue({{"Title", "t"}, {"Make", "m"}}), {}, FileType::Mp4);
  ASSERT_EQ(mp4->ilst.size(), 1u);
  EXPECT_EQ(mp4->ilst[0].first, (wp::IlstKey{0xA9, 'n', 'a', 'm'}));
  EXPECT_EQ(mp4->placed, (std::vector<bool>{true, false}));

  // A PNG deletion is carried by name in remove_names, and values become text pairs.
  auto png = wp::plan_changes(queue({{"Title", "t"}, {"Author", std::nullopt}}), {}, FileType::Png);
  EXPECT_EQ(png->pairs.size(), 1u);
  EXPECT_EQ(png->remove_names, std::vector<std::string>{"Author"});

  // Both values become ID3 pairs, yet only Title counts as placed.
  auto id3 = wp::plan_changes(queue({{"Title", "t"}, {"Make", "m"}}), {}, FileType::Mp3);
  EXPECT_EQ(id3->pairs.size(), 2u);
  EXPECT_EQ(id3->placed, (std::vector<bool>{true, false}));

  // Changed: the sidecar prefix is mapped to the declared namespace ("XMP" -> "xmp"); bare
  // names take their standard property, others the project's own namespace, never dc.
  auto side = wp::plan_changes(queue({{"XMP:Title", "t"}, {"Keywords", "a, b"}, {"FNumber", "2.8"}}), {}, FileType::Xmp);
  ASSERT_EQ(side->xmp_properties.size(), 3u);
  EXPECT_EQ(side->xmp_properties[0], (wp::XmpProperty{"xmp", "Title", {"t"}, 0}));
  EXPECT_EQ(side->xmp_properties[1], (wp::XmpProperty{"dc", "subject", {"a", "b"}, 2}));
  EXPECT_EQ(side->xmp_properties[2], (wp::XmpProperty{"snapmender", "FNumber", {"2.8"}, 0}));
}

// BMP is refused with no file bytes given, and the text names the type. apply_changes checks the
// contents against the declared type, so 64 zero bytes declared as Ogg fail.
TEST(WritePlan, RefusalsAndUnbuiltWriters) {
  auto bmp = wp::plan_changes({}, {}, FileType::Bmp);
  ASSERT_FALSE(bmp);
  EXPECT_EQ(bmp.error().debug_string(), R"(UnsupportedFileType("writing not yet supported for BMP image"))");
  mw::Metaweft h;
  auto r = h.apply_changes(Bytes(64, 0), FileType::Ogg);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "not an OGG file");
  // An AIFF file takes the tag as an "ID3 " chunk inside FORM and stays AIFF.
  mw::Metaweft t;
  t.set_new_value("Title", "In FORM");
  // The FORM size of 4 covers just the "AIFF" form type. Reading the result back must still detect
  // AIFF and find the title.
  const Bytes form = {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'};
  auto aiff = t.apply_changes(form, FileType::Aiff);
  ASSERT_TRUE(aiff);
  auto back = t.extract_info_from_bytes(*aiff, "x.aiff");
  ASSERT_TRUE(back);
  EXPECT_EQ(mwtest::print_of(*back, "FileType"), "AIFF");
  EXPECT_EQ(mwtest::print_of(*back, "Title"), "In FORM");
  // h still has nothing queued, and the zero bytes are not a readable packet.
  auto side = h.apply_changes(Bytes(64, 0), FileType::Xmp);
  EXPECT_EQ(side.error().kind, mw::Error::Kind::InvalidData);  // an unreadable sidecar stays as it is
}

// Changed: the old block is kept whole and new directories are appended, so the maker note,
// the thumbnail directory and the interoperability directory survive, in the old byte order.
TEST(ExifMerge, KeepsEveryOldByteAndAppendsDirectories) {
  // The directories are written innermost first (interop, IFD1, Exif, IFD0), so each pointer value
  // is known when its parent is built. The maker note, with its own embedded header, must come
  // through byte for byte.
  for (bool le : {true, false}) {
    TiffBuilder t(le);
    const Bytes maker_note = str_bytes(std::string("Nikon\0\2\0\0\0MM\0*\0\0\0\x08\0\0", 20));
    std::uint32_t interop = t.dir({{0x0001, 2, 4, str_bytes(std::string("R98\0", 4))}});
    std::uint32_t ifd1 = t.dir({{0x0103, 3, 1, t.u16(6)}, {0x0201, 4, 1, t.u32(0)}});
    std::uint32_t exif = t.dir({{0x9003, 2, 20, str_bytes(std::string("2001:01:01 00:00:00\0", 20))},
                                {0x927C, 7, std::uint32_t(maker_note.size()), maker_note},
                                {0xA005, 4, 1, t.u32(interop)}});
    std::uint32_t ifd0 = t.dir({{0x010F, 2, 8, str_bytes(std::string("OldMake\0", 8))},
                                {0x0112, 3, 1, t.u16(1)},
                                {0x8769, 4, 1, t.u32(exif)}},
                               ifd1);
    // The header's first-directory offset is patched last, once IFD0's offset is known.
    t.put32(4, ifd0);
    const Bytes old = t.b;

    // Make replaces an IFD0 entry, DateTimeOriginal replaces one in the Exif directory, and Artist
    // is new to IFD0.
    auto q = queue({{"Make", "Canon"}, {"DateTimeOriginal", "2020:02:02 10:00:00"}, {"Artist", "Ann"}});
    const Bytes jpeg = jpeg_with_app1(old);
    auto plan = wp::plan_changes(q, jpeg, FileType::Jpeg);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(plan->exif_block);
    const Bytes& nb = *plan->exif_block;
    const auto e = le ? mw::Endian::Little : mw::Endian::Big;
    EXPECT_EQ(nb[0], le ? 'I' : 'M');
    ASSERT_GE(nb.size(), old.size());
    // Every old byte keeps its offset; only the replaced out-of-line values are zeroed.
    const std::uint64_t make_at = *mw::get_u32(old, ifd0 + 2 + 8, e);
    const std::uint64_t date_at = *mw::get_u32(old, exif + 2 + 8, e);
    // The loop starts at 8 because the header's directory offset now points at the new IFD0.
    for (std::size_t i = 8; i < old.size(); ++i) {
      if ((i >= make_at && i < make_at + 8) || (i >= date_at && i < date_at + 20)) EXPECT_EQ(nb[i], 0) << i;
      else ASSERT_EQ(nb[i], old[i]) << i;
    }
    std::uint32_t next = 0;
    auto d0 = read_dir(nb, *mw::get_u32(nb, 4, e), e, &next);
    // The new IFD0 still links to the old IFD1, so the thumbnail directory survives unmoved.
    EXPECT_EQ(next, ifd1);
    EXPECT_EQ(find(d0, 0x010F)->value, str_bytes(std::string("Canon\0", 6)));
    EXPECT_EQ(find(d0, 0x013B)->value, str_bytes(std::string("Ann\0", 4)));
    EXPECT_EQ(find(d0, 0x0112)->value, t.u16(1));
    // Entries must stay sorted by tag, as TIFF requires, with the new Artist entry among them.
    for (std::size_t i = 1; i < d0.size(); ++i) EXPECT_LT(d0[i - 1].tag, d0[i].tag);
    // The Exif pointer in the new IFD0 leads to a new Exif directory that holds the new date and
    // the unchanged maker note. Its interoperability pointer still reaches the old directory.
    auto dx = read_dir(nb, *mw::get_u32(find(d0, 0x8769)->value, 0, e), e);
    EXPECT_EQ(find(dx, 0x9003)->value, str_bytes(std::string("2020:02:02 10:00:00\0", 20)));
    EXPECT_EQ(find(dx, 0x927C)->value, maker_note);
    auto di = read_dir(nb, *mw::get_u32(find(dx, 0xA005)->value, 0, e), e);
    EXPECT_EQ(find(di, 0x0001)->value, str_bytes(std::string("R98\0", 4)));
    // All three queued values count as placed.
    EXPECT_EQ(plan->placed, (std::vector<bool>{true, true, true}));
  }
}

TEST(ExifMerge, DeletionsGpsPlacementAndUnreadableBlocks) {
  // Removing 0x0112 deletes it from IFD0. A Make entry set in directory 2 creates a GPS directory,
  // linked from IFD0 by 0x8825, even though the block had none, and IFD0's own Make stays
  // unchanged. The entry is encoded little-endian to match the block.
  TiffBuilder t(true);
  std::uint32_t ifd0 = t.dir({{0x010F, 2, 4, str_bytes(std::string("Old\0", 4))}, {0x0112, 3, 1, t.u16(1)}});
  t.put32(4, ifd0);
  wp::ExifEdits edits;
  edits.remove = {0x0112};
  edits.set.push_back({*wp::encode_exif_tag("Make", "G", false), 2});
  auto nb = wp::merge_exif_block(t.b, edits);
  ASSERT_TRUE(nb);
  auto d0 = read_dir(*nb, *mw::get_u32(*nb, 4, mw::Endian::Little), mw::Endian::Little);
  EXPECT_FALSE(find(d0, 0x0112));
  EXPECT_EQ(find(d0, 0x010F)->value, str_bytes(std::string("Old\0", 4)));
  auto dg = read_dir(*nb, *mw::get_u32(find(d0, 0x8825)->value, 0, mw::Endian::Little), mw::Endian::Little);
  EXPECT_EQ(find(dg, 0x010F)->value, str_bytes(std::string("G\0", 2)));

  // A block whose byte-order mark is neither II nor MM, or whose first-directory offset points
  // past the end, gives no result.
  EXPECT_FALSE(wp::merge_exif_block(str_bytes(std::string("XX*\0\x08\0\0\0", 8)), edits));
  EXPECT_FALSE(wp::merge_exif_block(str_bytes(std::string("II*\0\xff\0\0\0", 8)), edits));
}

TEST(ExifMerge, ThumbnailReplacedDroppedOrKeptAndValuesOnlyOverPresentOnes) {
  for (bool little : {true, false}) {
    SCOPED_TRACE(little);
    const mw::Endian e = little ? mw::Endian::Little : mw::Endian::Big;
    TiffBuilder t(little);
    const std::uint32_t ifd0 = t.dir({{0x0112, 3, 1, t.u16(6)}});
    t.put32(4, ifd0);
    Bytes res = t.u32(72);
    for (auto b : t.u32(1)) res.push_back(b);
    // IFD1 describes a 10-byte thumbnail at the end of the block: 0x0201 holds its offset, patched
    // below once the position is known, and 0x0202 holds its length.
    const std::uint32_t ifd1 = t.dir({{0x0100, 4, 1, t.u32(160)}, {0x011A, 5, 1, res}, {0x0201, 4, 1, t.u32(0)},
                                      {0x0202, 4, 1, t.u32(10)}});
    // IFD0 has one entry, so its next-directory offset sits 2 + 12 bytes from its start.
    t.put32(ifd0 + 2 + 12, ifd1);
    // The value field of IFD1's third entry, 0x0201, is set to the block's current end, where the
    // thumbnail bytes go next.
    t.put32(ifd1 + 2 + 12 * 2 + 8, std::uint32_t(t.b.size()));
    t.b.insert(t.b.end(), 10, 0xAB);  // the old thumbnail ends the block

    wp::ExifEdits edits;
    // The second field is the directory index. With the last field set, a value is applied only
    // where the block already has a place for it, as the 0xA002 entry shows.
    edits.set.push_back({{t.u16(1), 0x0112, 3}, 0, true});
    edits.set.push_back({{t.u32(99), 0xA002, 4}, 1, true});  // no Exif IFD: nothing added
    edits.thumbnail = Bytes{1, 2, 3};
    auto nb = wp::merge_exif_block(t.b, edits);
    ASSERT_TRUE(nb);
    std::uint32_t next = 0;
    auto d0 = read_dir(*nb, *mw::get_u32(*nb, 4, e), e, &next);
    EXPECT_EQ(find(d0, 0x0112)->value, t.u16(1));
    EXPECT_FALSE(find(d0, 0x8769));
    // In the rewritten IFD1, 0x011A is kept and a 0x0103 entry valued 6 is set. The length becomes
    // 3, and the offset points at the new bytes.
    auto d1 = read_dir(*nb, next, e);
    EXPECT_FALSE(find(d1, 0x0100));  // described the old thumbnail
    EXPECT_EQ(find(d1, 0x011A)->value, res);
    EXPECT_EQ(find(d1, 0x0103)->value, t.u16(6));
    EXPECT_EQ(find(d1, 0x0202)->value, t.u32(3));
    const std::uint32_t at = *mw::get_u32(find(d1, 0x0201)->value, 0, e);
    EXPECT_EQ(Bytes(nb->begin() + at, nb->begin() + at + 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(std::count(nb->begin(), nb->end(), 0xAB), 0);  // cut off, not carried along

    // An empty thumbnail removes IFD1, leaving IFD0 with no next directory, while no thumbnail
    // edit at all keeps IFD1 at its old offset.
    edits.thumbnail = Bytes{};
    nb = wp::merge_exif_block(t.b, edits);
    read_dir(*nb, *mw::get_u32(*nb, 4, e), e, &next);
    EXPECT_EQ(next, 0u);
    edits.thumbnail.reset();
    nb = wp::merge_exif_block(t.b, edits);
    read_dir(*nb, *mw::get_u32(*nb, 4, e), e, &next);
    EXPECT_EQ(next, ifd1);
  }
}

// Changed: WebP merges like JPEG; its old entries are kept.
TEST(ExifMerge, WebpKeepsOldEntries) {
  // The block is big-endian, and the merge must keep that order. The RIFF size is left zero, and
  // the chunk size is written little-endian, as RIFF uses.
  TiffBuilder t(false);
  std::uint32_t ifd0 = t.dir({{0x0110, 2, 4, str_bytes(std::string("Mod\0", 4))}});
  t.put32(4, ifd0);
  Bytes chunk = str_bytes(std::string("Exif\0\0", 6));
  chunk.insert(chunk.end(), t.b.begin(), t.b.end());
  Bytes webp = str_bytes(std::string("RIFF\0\0\0\0WEBPEXIF", 16));
  for (int i = 0; i < 4; ++i) webp.push_back(std::uint8_t(chunk.size() >> (8 * i)));
  webp.insert(webp.end(), chunk.begin(), chunk.end());
  auto plan = wp::plan_changes(queue({{"Make", "Canon"}, {"Model", std::nullopt}}), webp, FileType::WebP);
  ASSERT_TRUE(plan->exif_block);
  auto d0 = read_dir(*plan->exif_block, *mw::get_u32(*plan->exif_block, 4, mw::Endian::Big), mw::Endian::Big);
  EXPECT_EQ(find(d0, 0x0110)->value, str_bytes(std::string("Mod\0", 4)));  // WebP drops deletions
  EXPECT_EQ(find(d0, 0x010F)->value, str_bytes(std::string("Canon\0", 6)));
}

class WriteInfoTest : public ::testing::Test {
 protected:
  // Each test gets its own folder under the system temp directory, named with the process id and
  // the test name so parallel runs do not share one. Leftovers of an earlier run are removed
  // first.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mw_write_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    wp::set_writer_override_for_tests(nullptr);
    mw::write_file::set_failure_hook_for_tests(nullptr);
    fs::remove_all(dir);
  }
  static void put(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  static Bytes get(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), {});
  }
  // The sorted listing lets tests assert that no temporary or other stray file remains.
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  fs::path dir;
};

// The writer override returns fixed bytes, so only the file handling is under test. The result
// replaces the target, and the mode 0640 set beforehand is kept. The pre-existing
// "photo_restored.metaweft_tmp", which lacks the random part of a temporary's name, is neither
// used nor swept. The count is 3, though one value is a deletion and none names a real tag.
TEST_F(WriteInfoTest, WritesThroughTemporaryFileAndCountsEveryQueuedValue) {
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xD9};
  const auto target = dir / "photo_restored.jpg";
  put(target, jpeg);
  ::chmod(target.c_str(), 0640);
  put(dir / "photo_restored.metaweft_tmp", str_bytes("unrelated"));
  wp::set_writer_override_for_tests([](const wp::WritePlan&, std::span<const std::uint8_t>) -> mw::Result<Bytes> {
    return Bytes{0xFF, 0xD8, 0xAB, 0xFF, 0xD9};
  });
  mw::Metaweft h;
  h.set_new_value("Foo", "1");
  h.set_new_value("Bar", "2");
  h.set_new_value("Baz", std::nullopt);
  auto r = h.write_info(target.string(), target.string());
  ASSERT_TRUE(r) << r.error().debug_string();
  EXPECT_EQ(*r, 3u);
  EXPECT_EQ(get(target), (Bytes{0xFF, 0xD8, 0xAB, 0xFF, 0xD9}));
  struct stat st{};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(get(dir / "photo_restored.metaweft_tmp"), str_bytes("unrelated"));
  EXPECT_EQ(names(), (std::vector<std::string>{"photo_restored.jpg", "photo_restored.metaweft_tmp"}));
}

TEST_F(WriteInfoTest, AnyFailureLeavesTargetAndFolderAsTheyWere) {
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xD9};
  const auto target = dir / "x.jpg";
  put(target, jpeg);
  wp::set_writer_override_for_tests([](const wp::WritePlan&, std::span<const std::uint8_t>) -> mw::Result<Bytes> {
    return Bytes(100000, 0x55);
  });
  using mw::write_file::Step;
  // A failure injected at creating, writing, syncing or renaming the temporary must give an Io
  // error and leave the target's bytes as they were. The temporary must be gone too, so the folder
  // holds only x.jpg after each attempt.
  for (Step s : {Step::Create, Step::Write, Step::Sync, Step::Rename}) {
    mw::write_file::set_failure_hook_for_tests([s](Step at) { return at == s; });
    mw::Metaweft h;
    h.set_new_value("Make", "Canon");
    auto r = h.write_info(target.string(), target.string());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, mw::Error::Kind::Io);
    EXPECT_EQ(get(target), jpeg);
    EXPECT_EQ(names(), std::vector<std::string>{"x.jpg"});
  }
}

// A BMP is refused by type with its exact text, an unknown extension is refused with "XYZ" as the
// text, and a missing file gives an Io error. The final count of two shows that none of the three
// attempts left anything behind.
TEST_F(WriteInfoTest, RefusalsWriteNothing) {
  const auto bmp = dir / "pic.bmp";
  Bytes b = str_bytes("BM");
  b.resize(64, 0);
  put(bmp, b);
  mw::Metaweft h;
  h.set_new_value("Make", "Canon");
  auto r = h.write_info(bmp.string(), bmp.string());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().debug_string(), R"(UnsupportedFileType("writing not yet supported for BMP image"))");
  EXPECT_EQ(get(bmp), b);
  EXPECT_EQ(names(), std::vector<std::string>{"pic.bmp"});

  const auto xyz = dir / "data.XYZ";
  put(xyz, Bytes(16, 0x01));
  auto u = h.write_info(xyz.string(), xyz.string());
  ASSERT_FALSE(u);
  EXPECT_EQ(u.error().debug_string(), R"(UnsupportedFileType("XYZ"))");

  auto missing = h.write_info((dir / "none.jpg").string(), (dir / "none.jpg").string());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, mw::Error::Kind::Io);
  EXPECT_EQ(names().size(), 2u);
}

// The refusal comes as an OS-style error with code 13 and the path in its message. The file's
// bytes, its mode and the folder stay unchanged, and an absent path yields no refusal at all.
TEST_F(WriteInfoTest, ReadOnlyTargetIsRefusedAndLeftAlone) {
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xD9};
  const auto target = dir / "locked.jpg";
  put(target, jpeg);
  // The owner's write bit decides, whoever runs this (root may write anything).
  ::chmod(target.c_str(), 0444);
  wp::set_writer_override_for_tests([](const wp::WritePlan&, std::span<const std::uint8_t>) -> mw::Result<Bytes> {
    return Bytes{0xFF, 0xD8, 0xAB, 0xFF, 0xD9};
  });
  mw::Metaweft h;
  h.set_new_value("Make", "Canon");
  auto r = h.write_info(target.string(), target.string());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().debug_string(), "Io(Os { code: 13, kind: PermissionDenied, message: \"the file is read-only: " +
                                          target.string() + "\" })");
  EXPECT_EQ(get(target), jpeg);
  struct stat st{};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(names(), std::vector<std::string>{"locked.jpg"});
  EXPECT_FALSE(mw::read_only_refusal((dir / "absent.jpg").string()));
}

// read_regular_file returns the bytes of a regular file, including an empty one. Devices, FIFOs
// and directories fail with InvalidData, a file past kMaxFileBytes fails with its own text, and a
// missing path gives an Io NotFound error with code 2.
TEST_F(WriteInfoTest, OnlyRegularFilesAreReadAndAtOnce) {
  put(dir / "f.bin", Bytes{1, 2, 3});
  put(dir / "empty.bin", {});
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  {
    // Past the size limit without using the space: a sparse file.
    std::ofstream(dir / "huge.bin");
    ASSERT_EQ(::truncate((dir / "huge.bin").c_str(), static_cast<off_t>(mw::kMaxFileBytes + 1)), 0);
  }
  EXPECT_EQ(*mw::read_regular_file((dir / "f.bin").string()), (Bytes{1, 2, 3}));
  EXPECT_EQ(*mw::read_regular_file((dir / "empty.bin").string()), Bytes{});
  struct Case {
    std::string path, error;
  } cases[] = {
      {"/dev/zero", R"(InvalidData("not a regular file: /dev/zero"))"},
      {(dir / "fifo").string(), "InvalidData(\"not a regular file: " + (dir / "fifo").string() + "\")"},
      {dir.string(), "InvalidData(\"not a regular file: " + dir.string() + "\")"},
      {(dir / "huge.bin").string(),
       "InvalidData(\"file too large (over 4 GiB): " + (dir / "huge.bin").string() + "\")"},
      {(dir / "none").string(), R"(Io(Os { code: 2, kind: NotFound, message: "No such file or directory" }))"},
  };
  for (const auto& c : cases) {
    auto r = mw::read_regular_file(c.path);
    ASSERT_FALSE(r) << c.path;
    EXPECT_EQ(r.error().debug_string(), c.error);
  }
}

// The gate is called with the fully resolved path and the name as given, and returning text
// refuses the open with that text. Both symlinks have names inside "in" but resolve into "out", so
// they are refused by where they lead. `asked` records each real path the gate saw.
TEST_F(WriteInfoTest, AGateHoldsWhatIsReallyOpenedNotTheName) {
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xD9}, secret{0xFF, 0xD8, 0x00, 0xFF, 0xD9};
  fs::create_directories(dir / "in");
  fs::create_directories(dir / "out");
  put(dir / "in/a.jpg", jpeg);
  put(dir / "out/s.jpg", secret);
  fs::create_symlink(dir / "out/s.jpg", dir / "in/link.jpg");
  fs::create_directory_symlink(dir / "out", dir / "in/linked");
  const std::string inside = fs::canonical(dir / "in").string() + "/";
  std::vector<std::string> asked;
  auto gate = std::make_shared<const mw::OpenGate>(
      [&](const std::string& real, std::string_view shown) -> std::optional<std::string> {
        asked.push_back(real);
        if (real.rfind(inside, 0) == 0) return std::nullopt;
        return "forbidden path: " + std::string(shown);
      });
  wp::set_writer_override_for_tests([](const wp::WritePlan&, std::span<const std::uint8_t>) -> mw::Result<Bytes> {
    return Bytes{0xFF, 0xD8, 0xAB, 0xFF, 0xD9};
  });
  mw::Metaweft h;
  h.set_new_value("Make", "Canon");
  {
    mw::ScopedOpenGate held(gate);
    EXPECT_EQ(*mw::read_regular_file((dir / "in/a.jpg").string()), jpeg);
    EXPECT_EQ(asked.back(), inside + "a.jpg");
    for (const char* name : {"in/link.jpg", "in/linked/s.jpg"}) {
      auto r = mw::read_regular_file((dir / name).string());
      ASSERT_FALSE(r) << name;
      EXPECT_EQ(r.error().text, "forbidden path: " + (dir / name).string());
    }
    // Sizes and dates too come only from what may be reached.
    struct stat st{};
    EXPECT_TRUE(mw::stat_admitted((dir / "in/a.jpg").string(), st));
    EXPECT_EQ(st.st_size, 4);
    EXPECT_FALSE(mw::stat_admitted((dir / "in/link.jpg").string(), st));
    // Writes: the folder is opened and checked, and the write stays in it.
    auto w = h.write_info((dir / "in/a.jpg").string(), (dir / "in/a.jpg").string());
    ASSERT_TRUE(w) << w.error().debug_string();
    EXPECT_EQ(asked.back(), inside + "a.jpg");
    // Writing through the linked directory is refused, because the folder it would write into
    // resolves outside "in".
    auto through = mw::write_file::replace_file((dir / "in/linked/s.jpg").string(), jpeg);
    ASSERT_FALSE(through);
    EXPECT_EQ(through.error().text, "forbidden path: " + (dir / "in/linked/s.jpg").string());
    {
      mw::ScopedOpenGate none(nullptr);  // a nested scope lifts it, and gives it back after
      EXPECT_EQ(*mw::read_regular_file((dir / "in/link.jpg").string()), secret);
    }
    // Once the nested scope ends, the outer gate applies again.
    EXPECT_FALSE(mw::read_regular_file((dir / "in/link.jpg").string()));
  }
  // Leaving the outer scope restores the state with no gate.
  EXPECT_EQ(mw::current_open_gate(), nullptr);
  EXPECT_EQ(get(dir / "in/a.jpg"), (Bytes{0xFF, 0xD8, 0xAB, 0xFF, 0xD9}));
  EXPECT_EQ(get(dir / "out/s.jpg"), secret);
  std::vector<std::string> in, out;
  for (auto& e : fs::directory_iterator(dir / "in")) in.push_back(e.path().filename().string());
  for (auto& e : fs::directory_iterator(dir / "out")) out.push_back(e.path().filename().string());
  std::sort(in.begin(), in.end());
  // The links remain links, and out/s.jpg keeps its bytes.
  EXPECT_EQ(in, (std::vector<std::string>{"a.jpg", "link.jpg", "linked"}));
  EXPECT_EQ(out, std::vector<std::string>{"s.jpg"});
}

// The hook runs the change just before the rename step and lets the step go on. The write must
// notice that the destination no longer matches what it expects, refuse with the message, leave
// whatever is there now, and still remove its temporary. In the last case the destination is a
// different name that did not exist when the write began, and a file appearing there is not
// overwritten either.
TEST_F(WriteInfoTest, ADestinationChangedMeanwhileIsNeverReplaced) {
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xD9}, theirs{0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9};
  wp::set_writer_override_for_tests([](const wp::WritePlan&, std::span<const std::uint8_t>) -> mw::Result<Bytes> {
    return Bytes{0xFF, 0xD8, 0xAB, 0xFF, 0xD9};
  });
  const auto target = dir / "t.jpg", fresh = dir / "t_new.jpg";
  // What happens to the destination after it was read and before the rename.
  struct Case {
    const char* what;
    bool in_place;
    std::function<void()> change;
    std::optional<Bytes> left;  // the destination afterwards; nullopt: absent
  } cases[] = {
      {"replaced by another file", true,
       [&] { put(dir / "other", theirs); fs::rename(dir / "other", target); }, theirs},
      {"rewritten in place", true, [&] { put(target, theirs); }, theirs},
      {"removed", true, [&] { fs::remove(target); }, std::nullopt},
      {"new file: one appeared at its name", false, [&] { put(fresh, theirs); }, theirs},
  };
  for (const auto& c : cases) {
    fs::remove(fresh);
    put(target, jpeg);
    mw::write_file::set_failure_hook_for_tests([&](mw::write_file::Step at) {
      if (at == mw::write_file::Step::Rename) c.change();
      return false;
    });
    const auto dst = c.in_place ? target : fresh;
    mw::Metaweft h;
    h.set_new_value("Make", "Canon");
    auto r = h.write_info(target.string(), dst.string());
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().text, "the file changed while it was being written; it was left as it is now: " + dst.string());
    if (c.left) EXPECT_EQ(get(dst), *c.left) << c.what;
    else EXPECT_FALSE(fs::exists(dst)) << c.what;
    // No name with the temporary marker may remain in any case.
    for (const auto& name : names()) EXPECT_EQ(name.find("metaweft_tmp"), std::string::npos) << c.what;
  }
}

// Writing through a symlink replaces the file it points to, and the link itself stays in place
// with its relative target. A file with a second hard link is refused, since a rename over one
// name would leave the other on the old contents; the link count stays 2.
TEST_F(WriteInfoTest, LinksAreFollowedAndHardLinksNeverSplit) {
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xD9}, written{0xFF, 0xD8, 0xAB, 0xFF, 0xD9};
  wp::set_writer_override_for_tests([&](const wp::WritePlan&, std::span<const std::uint8_t>) -> mw::Result<Bytes> {
    return written;
  });
  fs::create_directories(dir / "real");
  put(dir / "real/a.jpg", jpeg);
  fs::create_symlink("real/a.jpg", dir / "link.jpg");
  mw::Metaweft h;
  h.set_new_value("Make", "Canon");
  auto r = h.write_info((dir / "link.jpg").string(), (dir / "link.jpg").string());
  ASSERT_TRUE(r) << r.error().debug_string();
  EXPECT_TRUE(fs::is_symlink(dir / "link.jpg"));
  EXPECT_EQ(fs::read_symlink(dir / "link.jpg"), "real/a.jpg");
  EXPECT_EQ(get(dir / "real/a.jpg"), written);
  EXPECT_EQ(names(), (std::vector<std::string>{"link.jpg", "real"}));

  fs::create_hard_link(dir / "real/a.jpg", dir / "second.jpg");
  auto split = h.write_info((dir / "second.jpg").string(), (dir / "second.jpg").string());
  ASSERT_FALSE(split);
  EXPECT_EQ(split.error().text, "the file has other names (hard links) that a replacement would split from it: " +
                                    (dir / "second.jpg").string());
  EXPECT_EQ(fs::hard_link_count(dir / "second.jpg"), 2u);
  EXPECT_EQ(names(), (std::vector<std::string>{"link.jpg", "real", "second.jpg"}));
}

// A write sweeps its folder of temporaries named stem.XXXXXX.metaweft_tmp, where the six
// characters are letters and digits. Of these files, only the two-hour-old regular file is
// removed, while the fresh one stays as a write in progress. Names without the random part or with
// a dash in it stay, as do a directory and a symlink with the right form. The write queues nothing
// and still succeeds.
TEST_F(WriteInfoTest, StaleTemporariesOfEarlierWritesAndNothingElseAreSwept) {
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(2);
  auto aged = [&](const std::string& name, bool old) {
    put(dir / name, Bytes{1});
    if (old) fs::last_write_time(dir / name, old_time);
  };
  aged("photo.Ab12Z9.metaweft_tmp", true);     // a write killed long ago: swept
  aged("photo.Ab12Z8.metaweft_tmp", false);    // a write running now: kept
  aged("photo.metaweft_tmp", true);            // not a name a write makes
  aged("photo.Ab-2Z9.metaweft_tmp", true);
  aged("notes.txt", true);
  fs::create_directory(dir / "dir.Ab12Z7.metaweft_tmp");
  fs::create_symlink("notes.txt", dir / "link.Ab12Z6.metaweft_tmp");
  const auto target = dir / "x.jpg";
  put(target, Bytes{0xFF, 0xD8, 0xFF, 0xD9});
  wp::set_writer_override_for_tests([](const wp::WritePlan&, std::span<const std::uint8_t>) -> mw::Result<Bytes> {
    return Bytes{0xFF, 0xD8, 0xAB, 0xFF, 0xD9};
  });
  mw::Metaweft h;
  ASSERT_TRUE(h.write_info(target.string(), target.string()));
  EXPECT_EQ(names(), (std::vector<std::string>{"dir.Ab12Z7.metaweft_tmp", "link.Ab12Z6.metaweft_tmp", "notes.txt",
                                               "photo.Ab-2Z9.metaweft_tmp", "photo.Ab12Z8.metaweft_tmp",
                                               "photo.metaweft_tmp", "x.jpg"}));
}

TEST(WriteFile, TemporaryNameKeepsTheMarker) {
  // The template puts six X's and the marker in place of the extension, and a name without an
  // extension gets both appended.
  EXPECT_EQ(mw::write_file::temp_template("/d/photo_restored.jpg"), "/d/photo_restored.XXXXXX.metaweft_tmp");
  EXPECT_EQ(mw::write_file::temp_template("/d/out"), "/d/out.XXXXXX.metaweft_tmp");
}

// Changed: a sidecar keeps its other properties; new values are merged into it.
TEST(WritePlan, XmpSidecarIsMergedNotReplaced) {
  // The existing attribute survives with its single quotes, and new values are added as elements.
  // A deletion of a property the packet lacks returns the packet byte for byte.
  const std::string packet =
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
      "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' dc:format='image/jpeg'/>"
      "</rdf:RDF></x:xmpmeta>";
  mw::Metaweft h;
  h.set_new_value("XMP:Label", "2");
  h.set_new_value("Title", "T");
  auto r = h.apply_changes(str_bytes(packet), FileType::Xmp);
  ASSERT_TRUE(r) << r.error().debug_string();
  const std::string out(r->begin(), r->end());
  EXPECT_NE(out.find("dc:format='image/jpeg'"), std::string::npos);
  EXPECT_NE(out.find("<xmp:Label>2</xmp:Label>"), std::string::npos) << out;
  EXPECT_NE(out.find("<dc:title>"), std::string::npos) << out;
  EXPECT_NE(out.find("<rdf:li xml:lang='x-default'>T</rdf:li>"), std::string::npos) << out;
  mw::Metaweft none;
  none.set_new_value("Creator", std::nullopt);
  auto same = none.apply_changes(str_bytes(packet), FileType::Xmp);
  EXPECT_EQ(std::string(same->begin(), same->end()), packet);
}
