/*
 * Reads a TIFF-structured EXIF block into a flat list of Tag records. ExifReader::read checks the
 * header and records the byte order. A Walker then follows IFD0 and every pointer it finds
 * (ExifIFD, GPS, Interop, SubIFDs, IFD1 and, on CR2 data, IFD2 and IFD3), decoding each raw entry
 * with read_ifd_value and naming it from the directory's tag table. The Walker keeps one
 * visited-offset set and one entry counter for the whole walk; with the depth and directory caps,
 * these bound the work on looping or oversized input. Afterwards, finishing steps run in a fixed
 * order on the same vector: CR2 preview renaming, maker-note parsing, IPTC, ICC and GeoTIFF
 * expansion, and removal of repeated maker-note names.
 */
#include "metadata/exif.hpp"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <unordered_set>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/md5.hpp"
#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "metaweft/exif_block.hpp"
#include "metadata/iptc.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/xmp.hpp"
#include "tags/exif.hpp"
#include "tags/print_conv_generated.hpp"

namespace metaweft::metadata::exif {
namespace {

using tags::exif::ExifTagDef;

// Real files nest three or four levels and hold a few dozen directories; hostile ones must
// not recurse or fan out without end.
constexpr int kMaxDepth = 16;
// These caps apply to the whole walk: at most 1024 distinct directory offsets, and 1,048,576 raw
// entries (1u << 20) across all directories together. Past either cap, further directories or
// entries are skipped silently.
constexpr std::size_t kMaxDirectories = 1024;
constexpr std::uint64_t kMaxEntries = 1u << 20;

// IFD1 entries with these names are kept even when the same name was already read before IFD1.
// Every other repeated name in IFD1 is dropped by ifd1_and_chain.
constexpr const char* kIfd1Exceptions[] = {
    "ThumbnailOffset", "ThumbnailLength", "ThumbnailImage", "Compression",
    "PhotometricInterpretation", "JPEGInterchangeFormat", "JPEGInterchangeFormatLength",
    "SubfileType", "StripOffsets", "StripByteCounts"};

// These names are never displaced by a maker note in merge_makernote_tags: a main-block tag with
// one of these names stays, and a maker-note tag with the same name is dropped only when the main
// block already had it.
constexpr std::string_view kProtected[] = {
    "ThumbnailOffset", "ThumbnailLength", "ThumbnailImage", "StripOffsets", "StripByteCounts",
    "PreviewImageStart", "PreviewImageLength", "PreviewImage", "ImageWidth", "ImageHeight",
    "BitsPerSample", "Compression", "PhotometricInterpretation", "SamplesPerPixel",
    "RowsPerStrip", "PlanarConfiguration", "XResolution", "YResolution", "ResolutionUnit",
    "Orientation", "Make", "Model", "Software", "ExifByteOrder", "CR2CFAPattern",
    "RawImageSegmentation", "ColorSpace", "ExifVersion", "FlashpixVersion", "ExifImageWidth",
    "ExifImageHeight", "InteropIndex", "InteropVersion", "DateTimeOriginal", "CreateDate",
    "ModifyDate", "DateTime", "FocalPlaneXResolution", "FocalPlaneYResolution",
    "FocalPlaneResolutionUnit", "CustomRendered", "ExposureMode", "SceneCaptureType", "Flash",
    "FocalLength", "ISO", "ExposureTime", "ExposureProgram", "FNumber", "ShutterSpeedValue",
    "ApertureValue", "ComponentsConfiguration", "UserComment"};

// merge_dng_makernote_tags never adds maker-note tags with these names from a DNG maker note.
constexpr std::string_view kDngDropped[] = {"Warning",  "AESetting",   "CameraISO",
                                            "RawJpgSize", "SpotMeteringMode",
                                            "ImageStabilization"};

// This is the print text for ExifByteOrder and MakerNoteByteOrder; the same text is also stored as
// the raw string value.
constexpr const char* kLittle = "Little-endian (Intel, II)";
constexpr const char* kBig = "Big-endian (Motorola, MM)";

Endian endian_of(bool big) { return big ? Endian::Big : Endian::Little; }

// For n = 1234 with the hint, this gives "(Binary data 1234 bytes, use -b option to extract)";
// without the hint the text ends at "bytes)".
std::string binary_print(std::uint64_t n, bool extract_hint) {
  return "(Binary data " + std::to_string(n) + (extract_hint ? " bytes, use -b option to extract)"
                                                             : " bytes)");
}

Tag make_tag(std::string name, std::string description, TagGroup group, std::string print,
             TagId id, Value raw) {
  Tag t;
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = std::move(group);
  t.print_value = std::move(print);
  t.id = std::move(id);
  t.raw_value = std::move(raw);
  return t;
}

// An image cut out of the block. Past the copy budget the tag still stands, with its stated
// length in the print text and no bytes.
Tag image_tag(ByteSpan d, std::string name, std::string description, TagGroup group,
              std::uint64_t start, std::uint64_t length, bool extract_hint) {
  // The print text always states length, even when bytes stays empty. So callers that check start
  // + length against the block first still get a tag when the budget refuses the copy.
  Bytes bytes;
  // Only bytes that are there are copied, and charged.
  if (auto s = sub_span(d, start, length); s && read_budget::charge(length)) bytes.assign(s->begin(), s->end());
  // The name is copied first because name itself is moved into make_tag in the same call, and the
  // order in which arguments are evaluated is unspecified.
  std::string id = name;
  return make_tag(std::move(name), std::move(description), std::move(group),
                  binary_print(length, extract_hint), TagId::text(std::move(id)),
                  Value::binary(std::move(bytes)));
}

// Searches linearly from index from; an empty family1 matches any group. Callers pass a
// tags.size() taken before a directory read, so that only tags added since then are found.
const Tag* first_named(const std::vector<Tag>& tags, std::string_view name, std::size_t from = 0,
                       std::string_view family1 = {}) {
  for (std::size_t i = from; i < tags.size(); ++i)
    if (tags[i].name == name && (family1.empty() || tags[i].group.family1 == family1))
      return &tags[i];
  return nullptr;
}

// Removes every tag with that name, not just the first.
void remove_named(std::vector<Tag>& tags, std::string_view name) {
  std::erase_if(tags, [&](const Tag& t) { return t.name == name; });
}

// Walks one TIFF block. visited_ and entries_seen_ are never reset, so a second read_ifd on the
// same Walker skips any offset already read and shares the same entry cap.
class Walker {
 public:
  Walker(ByteSpan d, bool big) : d_(d), big_(big), e_(endian_of(big)) {}

  Result<std::optional<std::uint32_t>> read_ifd(std::uint32_t o, std::string_view name,
                                                std::vector<Tag>& tags, int depth);

 private:
  void entry(const RawIfdEntry& e, std::string_view dir, std::vector<Tag>& tags, int depth);
  void normal_entry(const RawIfdEntry& e, std::optional<Value> value, std::string_view dir,
                    std::vector<Tag>& tags);
  void sub_directory(const RawIfdEntry& e, const char* name, std::vector<Tag>& tags, int depth);
  void sub_ifds(const RawIfdEntry& e, std::vector<Tag>& tags, int depth);
  void ifd1_and_chain(std::uint32_t link, std::vector<Tag>& tags, int depth);

  // This is the whole block; every offset read from an entry is taken relative to its start.
  ByteSpan d_;
  bool big_;
  Endian e_;
  // Holds the offsets of directories already read, whatever name they were read under. This set is
  // what stops pointer loops.
  std::set<std::uint32_t> visited_;
  // Counts entries read so far across all directories of the walk; checked against kMaxEntries.
  std::uint64_t entries_seen_ = 0;
};

// Returns the directory's next-IFD link, or an empty optional when the link is zero or missing or
// the directory was skipped. It returns an error only when the count or the first entry lies
// outside the block.
Result<std::optional<std::uint32_t>> Walker::read_ifd(std::uint32_t o, std::string_view name,
                                                      std::vector<Tag>& tags, int depth) {
  const std::uint64_t len = d_.size();
  // The 2-byte entry count must lie inside the block; o is widened first so that o + 2 cannot
  // wrap.
  if (std::uint64_t(o) + 2 > len)
    return Error::invalid_exif(std::string(name) + " offset " + std::to_string(o) +
                               " beyond data length " + std::to_string(len));
  const std::uint16_t count = *get_u16(d_, o, e_);
  // A non-empty directory must hold at least its first 12-byte entry (2 + 12 = 14 bytes from o).
  // Later entries are clamped below instead of failing.
  if (count != 0 && std::uint64_t(o) + 14 > len)
    return Error::invalid_exif(std::string(name) + " entries extend beyond data (need " +
                               std::to_string(std::uint64_t(o) + 14) + ", have " +
                               std::to_string(len) + ")");
  // A directory already read in this walk (a loop back to itself or an ancestor), one nested
  // too deep or one too many adds nothing and is no error.
  if (depth > kMaxDepth || visited_.size() >= kMaxDirectories || !visited_.insert(o).second)
    return std::optional<std::uint32_t>{};
  // Entries are clamped to what fits. With len = 100 and o = 8, (100 - 8 - 2) / 12 = 7, so a
  // stated count of 50 reads only 7 entries. The link is then read right after the last entry
  // read, not after the stated count.
  const std::uint64_t n = std::min<std::uint64_t>(count, (len - o - 2) / 12);
  for (std::uint64_t i = 0; i < n; ++i) {
    // Once the walk-wide cap is passed, this directory and every later one read no more entries,
    // but their links are still read and returned.
    if (++entries_seen_ > kMaxEntries) break;
    const std::uint64_t p = std::uint64_t(o) + 2 + 12 * i;
    RawIfdEntry e;
    e.tag = *get_u16(d_, p, e_);
    e.field_type = *get_u16(d_, p + 2, e_);
    e.count = *get_u32(d_, p + 4, e_);
    e.value_offset = *get_u32(d_, p + 8, e_);
    // The 4 value bytes are kept in file order, so values of 4 bytes or fewer can be decoded from
    // them without another offset lookup.
    std::memcpy(e.raw_value.data(), d_.data() + p + 8, 4);
    // Pointer entries recurse from inside this loop, so a sub-directory's tags land between the
    // entries of its parent.
    entry(e, name, tags, depth);
  }
  std::optional<std::uint32_t> link;
  const std::uint64_t lp = std::uint64_t(o) + 2 + 12 * n;
  if (lp + 4 <= len) {
    const std::uint32_t v = *get_u32(d_, lp, e_);
    if (v != 0) link = v;
  }
  // Only IFD0's link is followed (to IFD1 and, on CR2 data, beyond). The links of other
  // directories are only returned to the caller.
  if (name == "IFD0" && link) ifd1_and_chain(*link, tags, depth);
  return link;
}

// Reads IFD1 at link and drops IFD1 tags whose names were already read before it, except those in
// kIfd1Exceptions. It then adds the thumbnail image and, on CR2 data, follows IFD1's link to IFD2
// and IFD2's link to IFD3.
void Walker::ifd1_and_chain(std::uint32_t link, std::vector<Tag>& tags, int depth) {
  // Everything before index k came from IFD0 and the sub-directories reached from it, because
  // IFD0's link is read only after all its entries.
  const std::size_t k = tags.size();
  // An IFD1 error is not passed on; ifd1 is still checked below before its link is used.
  auto ifd1 = read_ifd(link, "IFD1", tags, depth + 1);
  std::unordered_set<std::string> before;
  for (std::size_t i = 0; i < k; ++i) before.insert(tags[i].name);
  // Only IFD1 tags are removed. A name seen in IFD0 or its sub-directories, such as ImageWidth, is
  // dropped from IFD1 unless it is listed in kIfd1Exceptions.
  std::erase_if(tags, [&](const Tag& t) {
    if (t.group.family1 != "IFD1" || !before.count(t.name)) return false;
    for (const char* x : kIfd1Exceptions)
      if (t.name == x) return false;
    return true;
  });
  const Tag* off = first_named(tags, "ThumbnailOffset", 0, "IFD1");
  const Tag* len = first_named(tags, "ThumbnailLength", 0, "IFD1");
  if (off && len) {
    auto o = integer_of(off->raw_value);
    auto l = integer_of(len->raw_value);
    // Both values must be integers, the length must be non-zero, and the image must lie wholly
    // inside the block; otherwise no ThumbnailImage tag is made.
    if (o && l && *l != 0 && *o + *l <= d_.size())
      tags.push_back(image_tag(d_, "ThumbnailImage", "Thumbnail Image",
                               {"EXIF", "IFD1", "Image"}, *o, *l, false));
  }
  // CR2 data is recognised by 'C','R' at bytes 8 and 9, right after the 8-byte TIFF header.
  const bool cr2 = d_.size() > 10 && d_[8] == 'C' && d_[9] == 'R';
  if (cr2 && ifd1.ok() && *ifd1) {
    auto ifd2 = read_ifd(**ifd1, "IFD2", tags, depth + 1);
    // IFD2 and IFD3 are read at the same depth as IFD1, and IFD3's own link is ignored.
    if (ifd2.ok() && *ifd2) (void)read_ifd(**ifd2, "IFD3", tags, depth + 1);
  }
}

// Reads the pointed-to directory under name. Offsets past the block are skipped here and any error
// from read_ifd is dropped, so a bad sub-directory pointer costs only that directory.
void Walker::sub_directory(const RawIfdEntry& e, const char* name, std::vector<Tag>& tags,
                           int depth) {
  auto v = read_ifd_value(d_, e, big_);
  if (!v) return;
  // A pointer stored as a rational, a list or any other non-integer value is ignored.
  auto off = integer_of(*v);
  if (!off || *off >= d_.size()) return;
  (void)read_ifd(static_cast<std::uint32_t>(*off), name, tags, depth + 1);
}

// Reads each offset in the entry as SubIFD0, SubIFD1 and so on, by its position. A JPEG-compressed
// sub-directory also gets preview tags cut from its strip entries.
void Walker::sub_ifds(const RawIfdEntry& e, std::vector<Tag>& tags, int depth) {
  auto v = read_ifd_value(d_, e, big_);
  if (!v) return;
  // Non-U32 list elements stay as empty slots, so the index i, and with it the SubIFD name,
  // matches the offset's position in the entry. A U16 pointer, single or in a list, yields no
  // offset.
  std::vector<std::optional<std::uint32_t>> offsets;
  if (auto u = v->get_if<Value::U32>()) {
    offsets.push_back(*u);
  } else if (auto l = v->get_if<Value::List>()) {
    for (const auto& x : *l) {
      auto u32 = x.get_if<Value::U32>();
      offsets.push_back(u32 ? std::optional<std::uint32_t>(*u32) : std::nullopt);
    }
  }
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (!offsets[i] || *offsets[i] >= d_.size()) continue;
    // k marks where this sub-directory's tags start; the range includes tags from directories
    // nested under it.
    const std::size_t k = tags.size();
    const std::string dir = "SubIFD" + std::to_string(i);
    (void)read_ifd(*offsets[i], dir, tags, depth + 1);
    // Any Compression tag from this sub-directory, or from one nested below it, marks it as JPEG
    // if it prints "JPEG" or has the raw value 6.
    bool jpeg = false;
    for (std::size_t j = k; j < tags.size(); ++j) {
      if (tags[j].name != "Compression") continue;
      auto c = integer_of(tags[j].raw_value);
      if (tags[j].print_value.find("JPEG") != std::string::npos || (c && *c == 6)) jpeg = true;
    }
    if (jpeg) {
      // The third sub-directory (index 2) is taken as the JpgFromRaw image; any other JPEG
      // sub-directory becomes a PreviewImage.
      const bool raw = i == 2;
      const char* start_name = raw ? "JpgFromRawStart" : "PreviewImageStart";
      const char* length_name = raw ? "JpgFromRawLength" : "PreviewImageLength";
      const char* image_name = raw ? "JpgFromRaw" : "PreviewImage";
      // Only the first StripOffsets and StripByteCounts found after k are used. A multi-strip list
      // is not an integer, so it produces no preview tags.
      const Tag* so = first_named(tags, "StripOffsets", k);
      const Tag* sc = first_named(tags, "StripByteCounts", k);
      auto start = so ? integer_of(so->raw_value) : std::nullopt;
      auto length = sc ? integer_of(sc->raw_value) : std::nullopt;
      if (start && length) {
        const TagGroup g{"EXIF", dir, "Preview"};
        // The start and length tags are added even when the image falls outside the block; only
        // the image tag itself needs the bounds check below.
        for (auto [nm, x] : {std::pair{start_name, *start}, std::pair{length_name, *length}}) {
          tags.push_back(make_tag(nm, nm, g, std::to_string(x), TagId::text(nm),
                                  Value::u32(static_cast<std::uint32_t>(x))));
          tags.back().describes_file = true;
        }
        if (*length != 0 && *start + *length <= d_.size())
          tags.push_back(image_tag(d_, image_name, image_name, g, *start, *length, true));
      }
    }
    // JpgFromRawStart and JpgFromRawLength tags found from k, whether renamed by entry() or added
    // above, give a JpgFromRaw image under this SubIFD.
    const Tag* js = first_named(tags, "JpgFromRawStart", k);
    const Tag* jl = first_named(tags, "JpgFromRawLength", k);
    auto start = js ? integer_of(js->raw_value) : std::nullopt;
    auto length = jl ? integer_of(jl->raw_value) : std::nullopt;
    if (start && length && *length != 0 && *start + *length <= d_.size())
      tags.push_back(image_tag(d_, "JpgFromRaw", "Jpg From Raw", {"EXIF", dir, "Preview"}, *start,
                               *length, true));
  }
}

// Routes one raw entry: pointer tags go to their directory readers, a few tags get special
// handling, and the rest go to normal_entry. Cases that return skip normal_entry; cases that break
// fall through to it.
void Walker::entry(const RawIfdEntry& e, std::string_view dir, std::vector<Tag>& tags,
                   int depth) {
  switch (e.tag) {
    case 0x8769: return sub_directory(e, "ExifIFD", tags, depth);
    case 0x8825: return sub_directory(e, "GPS", tags, depth);
    case 0xA005: return sub_directory(e, "InteropIFD", tags, depth);
    // Only IFD0's sub-IFD list is followed; in any other directory this entry becomes an ordinary
    // tag.
    case 0x014A:
      if (dir == "IFD0") return sub_ifds(e, tags, depth);
      break;
    // Only a PrintIMVersion tag comes from this entry, and only when the bytes at value_offset
    // begin with "PrintIM". The 4 bytes after that 7-byte marker are the version text, and the
    // entry never yields a tag of its own.
    case 0xC4A5: {
      const auto t = e.field_type;
      if ((t == 1 || t == 2 || t == 6 || t == 7) && e.count >= 12 &&
          std::uint64_t(e.value_offset) + 11 <= d_.size() &&
          has_bytes_at(d_, e.value_offset, "PrintIM")) {
        auto s = encoding::decode_utf8_or_latin1(d_.subspan(e.value_offset + 7, 4));
        tags.push_back(make_tag("PrintIMVersion", "PrintIM Version",
                                {"PrintIM", "PrintIM", "Printing"}, s,
                                TagId::text("PrintIMVersion"), Value::string(s)));
      }
      return;
    }
    // These entries are left out of IFD2 only; 0x0103 below is left out of both IFD2 and IFD3.
    case 0x0100: case 0x0101: case 0x0102: case 0x0111: case 0x0117:
      if (dir == "IFD2") return;
      break;
    case 0x0103:
      if (dir == "IFD2" || dir == "IFD3") return;
      break;
    case 0x0201: case 0x0202:
      // In any SubIFD, these two entries are kept under JpgFromRaw names with numeric ids;
      // sub_ifds later reads them back by those names.
      if (dir.size() >= 6 && dir.starts_with("SubIFD")) {
        auto v = read_ifd_value(d_, e, big_);
        if (!v) return;
        const bool start = e.tag == 0x0201;
        std::string print = v->to_display_string();
        // The tag is dropped when its print text does not fit the budget.
        if (!read_budget::charge_tag(print.size())) return;
        tags.push_back(make_tag(start ? "JpgFromRawStart" : "JpgFromRawLength",
                                start ? "Jpg From Raw Start" : "Jpg From Raw Length",
                                {"EXIF", std::string(dir), "Image"}, std::move(print),
                                TagId::numeric(e.tag), std::move(*v)));
        tags.back().describes_file = true;
        return;
      }
      break;
    // In GPS, a 0x0006 value of 0/0 is dropped entirely; other values go through normal_entry.
    case 0x0006:
      if (dir == "GPS") {
        auto v = read_ifd_value(d_, e, big_);
        if (v) {
          auto r = v->get_if<Value::URational>();
          if (r && r->num == 0 && r->den == 0) return;
        }
        return normal_entry(e, std::move(v), dir, tags);
      }
      break;
    // In a GPS 0x0007 list, each 0/0 rational becomes 0/1 before normal handling.
    case 0x0007:
      if (dir == "GPS") {
        auto v = read_ifd_value(d_, e, big_);
        if (v)
          if (auto l = v->get_if<Value::List>())
            for (auto& x : *l)
              if (auto r = x.get_if<Value::URational>(); r && r->num == 0 && r->den == 0)
                r->den = 1;
        return normal_entry(e, std::move(v), dir, tags);
      }
      break;
    default: break;
  }
  normal_entry(e, read_ifd_value(d_, e, big_), dir, tags);
}

// Names the entry from the directory's table, or from the fallback table with category Other,
// builds its print text and appends one Tag. An entry with no value or no table row adds nothing.
void Walker::normal_entry(const RawIfdEntry& e, std::optional<Value> value, std::string_view dir,
                          std::vector<Tag>& tags) {
  if (!value) return;
  const ExifTagDef* row = tags::exif::find_tag(tags::exif::table_for_directory(dir), e.tag);
  std::string_view category;
  if (row) {
    category = row->category;
  } else {
    // 0xC634 is skipped only when the directory's table lacks it; dng_makernote reads that entry's
    // bytes straight from the block instead.
    if (e.tag == 0xC634) return;
    row = tags::exif::find_tag(tags::exif::EXIF_FALLBACK_TAGS, e.tag);
    if (!row) return;  // unnamed entries give nothing, whatever the unknown-tag level
    category = "Other";
  }
  const std::string_view name = row->name;
  // These names are never emitted from any directory.
  if (name == "MinSampleValue" || name == "MaxSampleValue" || name == "PanasonicTitle" ||
      name == "PanasonicTitle2" || name == "ProcessingSoftware")
    return;
  // ApplicationNotes is replaced by the tags its bytes yield when read as XMP. When the value is
  // not binary or the XMP read fails, nothing at all is added.
  if (name == "ApplicationNotes") {
    if (auto b = value->get_if<Value::Binary>()) {
      auto xmp = xmp::XmpReader::read(b->bytes);
      if (xmp.ok())
        for (auto& t : *xmp) tags.push_back(std::move(t));
    }
    return;
  }
  // Print text is chosen in this order: the directory-specific conversion, then a conversion by
  // tag name for single integer values, then the value's own display string.
  std::optional<std::string> print = tags::exif::print_conv(dir, e.tag, *value);
  if (!print)
    if (auto x = integer_of(*value))
      if (auto s = tags::print_conv_generated::print_conv_by_name(name, *x)) print = std::string(*s);
  if (!print) print = value->to_display_string();
  // The charge counts the Tag object as well as its text, so many small entries also draw on the
  // budget.
  if (!read_budget::charge_text(print->size() + sizeof(Tag))) return;
  tags.push_back(make_tag(std::string(name), std::string(row->description),
                          {"EXIF", std::string(dir), std::string(category)}, std::move(*print),
                          TagId::numeric(e.tag), std::move(*value)));
  using exif_block::Directory;
  // Directories other than InteropIFD, GPS and ExifIFD (IFD0, IFD1, IFD2, IFD3 and SubIFDn) are
  // judged by the image-directory rules.
  const Directory d = dir == "InteropIFD" ? Directory::Interop
                      : dir == "GPS"      ? Directory::Gps
                      : dir == "ExifIFD"  ? Directory::Exif
                                          : Directory::Image;
  tags.back().describes_file = exif_block::entry_describes_file(e.tag, d);
}

// ---- finishing steps ----

void cr2_preview(ByteSpan d, std::vector<Tag>& tags) {
  // Renames every IFD0 StripOffsets and StripByteCounts to PreviewImageStart and
  // PreviewImageLength, changing name, description and id while group and value stay. It then cuts
  // a PreviewImage from the first pair if that pair lies inside the block.
  for (auto& t : tags) {
    if (t.group.family1 != "IFD0") continue;
    if (t.name == "StripOffsets") {
      t.name = "PreviewImageStart";
      t.description = "Preview Image Start";
      t.id = TagId::text("PreviewImageStart");
    } else if (t.name == "StripByteCounts") {
      t.name = "PreviewImageLength";
      t.description = "Preview Image Length";
      t.id = TagId::text("PreviewImageLength");
    }
  }
  const Tag* s = first_named(tags, "PreviewImageStart", 0, "IFD0");
  const Tag* l = first_named(tags, "PreviewImageLength", 0, "IFD0");
  if (!s || !l) return;
  auto start = integer_of(s->raw_value);
  auto length = integer_of(l->raw_value);
  if (!start || !length || *length == 0 || *start + *length > d.size()) return;
  tags.push_back(image_tag(d, "PreviewImage", "Preview Image", {"EXIF", "IFD0", "Preview"}, *start,
                           *length, true));
}

// The ExifIFD maker note found by scanning the block; true when it was handed over.
bool exif_makernote(ByteSpan d, const TiffHeader& h, const std::string& make,
                    const std::string& model, std::vector<Tag>& tags) {
  // Scans IFD0 and then ExifIFD straight from the bytes, apart from the Walker. Only the first
  // ExifIFD entry tagged 0x927C is used, and any problem with it returns false so that the DNG
  // route is tried.
  const Endian e = endian_of(h.big_endian);
  const std::uint64_t len = d.size();
  const std::uint64_t o = h.ifd0_offset;
  if (o + 2 > len) return false;
  const std::uint16_t count = *get_u16(d, o, e);
  if (count == 0) return false;
  // IFD0's count is clamped as in Walker::read_ifd; the ExifIFD loop below instead stops at the
  // first entry that would run past the end.
  const std::uint64_t n = std::min<std::uint64_t>(count, (len - o - 2) / 12);
  std::optional<std::uint32_t> exif_ifd;
  for (std::uint64_t i = 0; i < n && !exif_ifd; ++i)
    if (*get_u16(d, o + 2 + 12 * i, e) == 0x8769) exif_ifd = *get_u32(d, o + 2 + 12 * i + 8, e);
  if (!exif_ifd) return false;
  const std::uint64_t x = *exif_ifd;
  if (x + 2 > len) return false;
  const std::uint16_t xcount = *get_u16(d, x, e);
  for (std::uint64_t i = 0; i < xcount; ++i) {
    const std::uint64_t p = x + 2 + 12 * i;
    if (p + 12 > len) break;
    if (*get_u16(d, p, e) != 0x927C) continue;
    const std::uint16_t type = *get_u16(d, p + 2, e);
    // The byte size is count times the type's unit, and types outside 3..13 count as 1 byte each.
    // For example, type 7 with count 4000 gives 4000 bytes, and type 3 with count 10 gives 20.
    const std::uint64_t unit = type >= 3 && type <= 13 ? field_type_size(type) : 1;
    const std::uint64_t size = std::uint64_t(*get_u32(d, p + 4, e)) * unit;
    const std::uint64_t pos = *get_u32(d, p + 8, e);
    // Fewer than 5 bytes, or bytes past the end of the block, count as no maker note here, even
    // though the tag was found.
    if (size < 5 || pos + size > len) return false;
    // The note is parsed with the main block's byte order; merge_makernote_tags then decides which
    // results replace main tags.
    merge_makernote_tags(tags, makernotes::parse_makernotes(d, pos, size, make, model,
                                                            h.big_endian));
    return true;
  }
  return false;
}

// Looks in IFD0 for a 0xC634 entry of type 1 or 7 that is at least 14 bytes long and starts with
// "Adobe\0". The bytes after that 6-byte marker are walked as chunks of a 4-byte name plus a
// 4-byte big-endian size, and each "MakN" chunk of at least 7 bytes is parsed as a maker note.
void dng_makernote(ByteSpan d, const TiffHeader& h, const std::string& make,
                   const std::string& model, std::vector<Tag>& tags) {
  const Endian e = endian_of(h.big_endian);
  const std::uint64_t len = d.size();
  const std::uint64_t o = h.ifd0_offset;
  if (o + 2 > len) return;
  const std::uint16_t count = *get_u16(d, o, e);
  ByteSpan data;
  std::uint64_t data_offset = 0;
  // Unlike exif_makernote, this count is not clamped. The loop stops at the first entry that would
  // run past the end, and the first valid matching entry wins.
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t p = o + 2 + 12 * i;
    if (p + 12 > len) break;
    if (*get_u16(d, p, e) != 0xC634) continue;
    const std::uint16_t type = *get_u16(d, p + 2, e);
    const std::uint64_t n = *get_u32(d, p + 4, e);
    const std::uint64_t off = *get_u32(d, p + 8, e);
    if ((type != 1 && type != 7) || n < 14 || off + n > len) continue;
    if (!has_bytes_at(d, off, std::string_view("Adobe\0", 6))) continue;
    data = d.subspan(off, n);
    data_offset = off;
    break;
  }
  if (data.empty()) return;
  std::uint64_t pos = 6;
  while (pos + 8 <= data.size()) {
    const std::uint64_t size = *get_u32(data, pos + 4, Endian::Big);
    // A chunk whose stated size runs past the data ends the scan; earlier chunks have already been
    // handled.
    if (pos + 8 + size > data.size()) break;
    if (has_bytes_at(data, pos, "MakN") && size >= 7) {
      ByteSpan body = data.subspan(pos + 8, size);
      // Body bytes 0 and 1 set the note's byte order: 'II' means little-endian, and anything else
      // means big-endian.
      const bool little = body[0] == 'I' && body[1] == 'I';
      std::uint64_t start = 6;
      // The note starts 6 bytes into the body, or 18 bytes in when bytes 6..9 are 0,0,0,1 and the
      // body holds at least 18 bytes. For example, size 100 with that pattern gives note_len 82.
      if (size >= 18 && body[6] == 0 && body[7] == 0 && body[8] == 0 && body[9] == 1) start = 18;
      if (size > start) {
        const std::uint64_t note_len = size - start;
        const char* order = little ? kLittle : kBig;
        // MakerNoteByteOrder is added for every MakN chunk with a non-empty note, before the note
        // is parsed and whatever the parse yields.
        tags.push_back(make_tag("MakerNoteByteOrder", "Maker Note Byte Order",
                                {"File", "File", "Image"}, order,
                                TagId::text("MakerNoteByteOrder"), Value::string(order)));
        std::optional<std::uint64_t> p_off;
        // When the body's last 8 bytes start with 'II' or 'MM' followed by 42 in either byte
        // order, the u32 after them becomes p_off, which sets the parse base below.
        if (note_len > 8) {
          ByteSpan tail = body.subspan(size - 8, 8);
          const bool ii = tail[0] == 'I' && tail[1] == 'I';
          const bool mm = tail[0] == 'M' && tail[1] == 'M';
          const bool v42 = (tail[2] == 0x2A && tail[3] == 0) || (tail[2] == 0 && tail[3] == 0x2A);
          if ((ii || mm) && v42) p_off = *get_u32(tail, 4, ii ? Endian::Little : Endian::Big);
        }
        // a is the note's offset in the whole block: data_offset + chunk position + 8-byte chunk
        // header + start. With p_off, the note is parsed in place with base a - p_off; for
        // example, a = 5000 and p_off = 1200 give 3800. A p_off of 0, or one not below a, falls
        // back to parsing the note alone from offset 0.
        const std::uint64_t a = data_offset + pos + 8 + start;
        std::vector<Tag> mn;
        if (p_off && *p_off != 0 && *p_off < a)
          mn = makernotes::parse_makernotes_with_base(d, a, note_len, make, model, !little,
                                                      a - *p_off);
        else
          mn = makernotes::parse_makernotes(body.subspan(start), 0, note_len, make, model, !little);
        merge_dng_makernote_tags(tags, std::move(mn));
      }
    }
    // Chunks lie end to end, so the next one starts 8 + size bytes further on.
    pos += 8 + size;
  }
}

// Only the first IPTC-NAA tag's bytes are read, but every tag of that name is removed below.
void iptc_step(std::vector<Tag>& tags) {
  const Tag* t = first_named(tags, "IPTC-NAA");
  if (!t) return;
  Bytes bytes;
  if (auto b = t->raw_value.get_if<Value::Binary>()) {
    bytes = b->bytes;
  } else if (auto u = t->raw_value.get_if<Value::Undefined>()) {
    bytes = u->bytes;
  } else if (auto l = t->raw_value.get_if<Value::List>()) {
    // A U32 list is split back into bytes, most significant first, so 0x1C020000 becomes 1C 02 00
    // 00. Other list elements are skipped.
    for (const auto& x : *l)
      if (auto v = x.get_if<Value::U32>())
        for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<std::uint8_t>(*v >> s));
  }
  if (bytes.empty()) return;
  // The digest covers the raw bytes, and CurrentIPTCDigest is added even when the IPTC read fails.
  // In that case the IPTC-NAA tag is already gone and no IPTC tags take its place.
  std::string digest = md5::md5_hex(bytes);
  auto iptc_tags = iptc::IptcReader::read(bytes);
  remove_named(tags, "IPTC-NAA");
  if (iptc_tags.ok())
    for (auto& x : *iptc_tags) tags.push_back(std::move(x));
  tags.push_back(make_tag("CurrentIPTCDigest", "Current IPTC Digest", {"IPTC", "IPTC", "Other"},
                          digest, TagId::text("CurrentIPTCDigest"), Value::string(digest)));
}

void icc_step(std::vector<Tag>& tags) {
  const Tag* t = first_named(tags, "ICC_Profile");
  if (!t) return;
  const Bytes* bytes = nullptr;
  if (auto b = t->raw_value.get_if<Value::Binary>()) bytes = &b->bytes;
  else if (auto u = t->raw_value.get_if<Value::Undefined>()) bytes = &u->bytes;
  if (!bytes) return;
  auto icc = formats::icc::read_icc(*bytes);
  // Unlike iptc_step, this step leaves the raw ICC_Profile tag in place when read_icc fails.
  if (!icc.ok()) return;
  remove_named(tags, "ICC_Profile");
  for (auto& x : *icc) tags.push_back(std::move(x));
}

void geotiff_step(std::vector<Tag>& tags) {
  const Tag* t = first_named(tags, "GeoTiffDirectory");
  // The three GeoTIFF tags are replaced only when the directory tag is a list and expand_geotiff
  // returns at least one key; otherwise all three stay.
  if (!t || !t->raw_value.is<Value::List>()) return;
  auto keys = expand_geotiff(tags);
  if (keys.empty()) return;
  std::erase_if(tags, [](const Tag& x) {
    return x.name == "GeoTiffDirectory" || x.name == "GeoTiffDoubleParams" ||
           x.name == "GeoTiffAsciiParams";
  });
  for (auto& k : keys) tags.push_back(std::move(k));
}

}  // namespace

// Only U8, U16 and U32 values count as integers. Signed, rational, float, text and list values
// give nullopt, so multi-value entries never pass.
std::optional<std::uint64_t> integer_of(const Value& v) {
  if (auto p = v.get_if<Value::U8>()) return *p;
  if (auto p = v.get_if<Value::U16>()) return *p;
  if (auto p = v.get_if<Value::U32>()) return *p;
  return std::nullopt;
}

// Gives the bytes per element for each TIFF field type; 0 marks an unknown type, which
// read_ifd_value rejects.
std::uint64_t field_type_size(std::uint16_t type) {
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
  }
}

bool is_protected_name(std::string_view name) {
  return std::find(std::begin(kProtected), std::end(kProtected), name) != std::end(kProtected);
}

// Removes MakerNote, then lets maker-note tags replace main tags of the same name, except
// protected ones. For example, with main {Make, LensType} and note {Make, LensType}, the main
// LensType goes and the note's is added, while the main Make stays and the note's Make is skipped.
// main_names is taken before the erase, so it holds every main name.
void merge_makernote_tags(std::vector<Tag>& tags, std::vector<Tag> mn) {
  remove_named(tags, "MakerNote");
  std::unordered_set<std::string> mn_names, main_names;
  for (const auto& t : mn) mn_names.insert(t.name);
  for (const auto& t : tags) main_names.insert(t.name);
  std::erase_if(tags,
                [&](const Tag& t) { return mn_names.count(t.name) && !is_protected_name(t.name); });
  for (auto& t : mn)
    if (!(is_protected_name(t.name) && main_names.count(t.name))) tags.push_back(std::move(t));
}

// Adds each maker-note tag whose name is not yet in tags and not in kDngDropped. Names are
// recorded as tags are added, so only the first of repeated note names is kept.
void merge_dng_makernote_tags(std::vector<Tag>& tags, std::vector<Tag> mn) {
  std::unordered_set<std::string> names;
  for (const auto& t : tags) names.insert(t.name);
  for (auto& t : mn) {
    if (names.count(t.name)) continue;
    if (std::find(std::begin(kDngDropped), std::end(kDngDropped), t.name) != std::end(kDngDropped))
      continue;
    names.insert(t.name);
    tags.push_back(std::move(t));
  }
}

// Among MakerNotes-family tags, only the last tag of each name is kept; the backward pass marks
// the earlier repeats. Other tags, and the order of the tags that remain, are unchanged.
void remove_makernote_duplicates(std::vector<Tag>& tags) {
  if (std::none_of(tags.begin(), tags.end(),
                   [](const Tag& t) { return t.group.family0 == "MakerNotes"; }))
    return;
  std::unordered_set<std::string> seen;
  std::vector<bool> keep(tags.size(), true);
  for (std::size_t i = tags.size(); i-- > 0;) {
    if (tags[i].group.family0 != "MakerNotes") continue;
    if (!seen.insert(tags[i].name).second) keep[i] = false;
  }
  std::vector<Tag> out;
  out.reserve(tags.size());
  for (std::size_t i = 0; i < tags.size(); ++i)
    if (keep[i]) out.push_back(std::move(tags[i]));
  tags = std::move(out);
}

// The caller must keep pos plus the read width inside d, because the result of get_u16, get_u32 or
// get_u64 is used without a check.
std::uint16_t read_u16(std::span<const std::uint8_t> d, std::size_t pos, bool big) {
  return *get_u16(d, pos, endian_of(big));
}
std::int16_t read_i16(std::span<const std::uint8_t> d, std::size_t pos, bool big) {
  // Signed reads reinterpret the unsigned bits, so 0xFFFF reads as -1.
  return static_cast<std::int16_t>(read_u16(d, pos, big));
}
std::uint32_t read_u32(std::span<const std::uint8_t> d, std::size_t pos, bool big) {
  return *get_u32(d, pos, endian_of(big));
}
std::int32_t read_i32(std::span<const std::uint8_t> d, std::size_t pos, bool big) {
  return static_cast<std::int32_t>(read_u32(d, pos, big));
}
std::uint64_t read_u64(std::span<const std::uint8_t> d, std::size_t pos, bool big) {
  return *get_u64(d, pos, endian_of(big));
}

// Needs at least 8 bytes: two equal order bytes ('II' for little-endian, 'MM' for big-endian), the
// number 42 in that order, then the u32 IFD0 offset at byte 4. That offset is not checked against
// the size here.
std::optional<TiffHeader> parse_tiff_header(std::span<const std::uint8_t> d) {
  if (d.size() <= 7 || d[0] != d[1]) return std::nullopt;
  bool big;
  if (d[0] == 'I') big = false;
  else if (d[0] == 'M') big = true;
  else return std::nullopt;
  if (read_u16(d, 2, big) != 42) return std::nullopt;
  return TiffHeader{read_u32(d, 4, big), big};
}

std::optional<Value> read_ifd_value(std::span<const std::uint8_t> d, const RawIfdEntry& e,
                                    bool big) {
  const std::uint64_t unit = field_type_size(e.field_type);
  if (unit == 0) return std::nullopt;
  // unit is at most 8 and count at most 2^32 - 1, so total always fits in 64 bits.
  const std::uint64_t total = unit * e.count;
  ByteSpan src;
  // Values of up to 4 bytes sit in the entry itself. Type 3 with count 2 is 4 bytes and read
  // inline, while count 3 is 6 bytes and read at value_offset. A count of 0 gives an empty span.
  if (total <= 4) {
    src = ByteSpan(e.raw_value.data(), static_cast<std::size_t>(total));
  } else {
    auto s = sub_span(d, e.value_offset, total);
    if (!s) return std::nullopt;
    src = *s;
  }
  // These two tags are kept as raw bytes whatever their field type.
  if (e.tag == 0x02BC || e.tag == 0x83BB) {
    if (!read_budget::charge(total)) return std::nullopt;
    return Value::binary(Bytes(src.begin(), src.end()));
  }
  switch (e.field_type) {
    case 2: {
      if (!read_budget::charge_text(total)) return std::nullopt;
      // Trailing NUL padding is removed after decoding, so a field made only of NULs gives an
      // empty string.
      std::string s = encoding::decode_utf8_or_latin1(src);
      while (!s.empty() && s.back() == '\0') s.pop_back();
      return Value::string(std::move(s));
    }
    case 7:
      if (!read_budget::charge(total)) return std::nullopt;
      return Value::undefined(Bytes(src.begin(), src.end()));
    default: break;
  }
  const Endian en = endian_of(big);
  auto element = [&](std::size_t i) -> Value {
    // p is the element's byte offset; src holds count × unit bytes, so every element read stays
    // inside it.
    const std::size_t p = i * static_cast<std::size_t>(unit);
    switch (e.field_type) {
      case 1: return Value::u8(src[p]);
      case 3: return Value::u16(*get_u16(src, p, en));
      case 4: case 13: return Value::u32(*get_u32(src, p, en));
      case 5: return Value::urational(*get_u32(src, p, en), *get_u32(src, p + 4, en));
      // Signed bytes are sign-extended into an i16, so 0xFF gives -1.
      case 6: return Value::i16(static_cast<std::int16_t>(static_cast<std::int8_t>(src[p])));
      case 8: return Value::i16(static_cast<std::int16_t>(*get_u16(src, p, en)));
      case 9: return Value::i32(static_cast<std::int32_t>(*get_u32(src, p, en)));
      case 10:
        return Value::irational(static_cast<std::int32_t>(*get_u32(src, p, en)),
                                static_cast<std::int32_t>(*get_u32(src, p + 4, en)));
      // The float is taken bit for bit from the u32 read in the block's byte order.
      case 11: {
        const std::uint32_t b = *get_u32(src, p, en);
        float f;
        std::memcpy(&f, &b, 4);
        return Value::f32(f);
      }
      // Only type 12 reaches here: types 2 and 7 returned earlier, and unknown types were
      // rejected.
      default: {
        const std::uint64_t b = *get_u64(src, p, en);
        double f;
        std::memcpy(&f, &b, 8);
        return Value::f64(f);
      }
    }
  };
  // A single element is returned bare, not as a one-item list, and is not charged. Every other
  // count, including 0, gives a list.
  if (e.count == 1) return element(0);
  if (!read_budget::charge_values(e.count)) return std::nullopt;
  Value::List list;
  list.reserve(e.count);  // bounded: the bytes are in the block and the budget took them
  for (std::size_t i = 0; i < e.count; ++i) list.push_back(element(i));
  return Value::list(std::move(list));
}

// Each call uses a fresh Walker, so loop detection and the entry cap cover only this one directory
// tree. With ifd_name "IFD0", the IFD1 chain is followed as in read.
Result<std::optional<std::uint32_t>> ExifReader::read_ifd(std::span<const std::uint8_t> data,
                                                          bool big_endian, std::uint32_t offset,
                                                          std::string_view ifd_name,
                                                          std::vector<Tag>& tags) {
  Walker w(data, big_endian);
  return w.read_ifd(offset, ifd_name, tags, 0);
}

// Parses the header and reads the first directory under ifd_name. A bad header or a failing first
// directory gives an empty vector, not an error.
std::vector<Tag> ExifReader::read_as_named_ifd(std::span<const std::uint8_t> data,
                                               std::string_view ifd_name) {
  auto h = parse_tiff_header(data);
  if (!h) return {};
  std::vector<Tag> tags;
  if (!read_ifd(data, h->big_endian, h->ifd0_offset, ifd_name, tags).ok()) return {};
  return tags;
}

Result<std::vector<Tag>> ExifReader::read(std::span<const std::uint8_t> data) {
  auto h = parse_tiff_header(data);
  if (!h) return Error::invalid_tiff_header();
  // This is the same 'C','R' test at bytes 8 and 9 that ifd1_and_chain uses.
  const bool cr2 = data.size() >= 11 && data[8] == 'C' && data[9] == 'R';
  std::vector<Tag> tags;
  const char* order = h->big_endian ? kBig : kLittle;
  // ExifByteOrder is always the first tag in the result.
  tags.push_back(make_tag("ExifByteOrder", "Exif Byte Order", {"EXIF", "IFD0", "Metaweft"}, order,
                          TagId::text("ExifByteOrder"), Value::string(order)));
  tags.back().describes_file = true;
  Walker w(data, h->big_endian);
  auto r = w.read_ifd(h->ifd0_offset, "IFD0", tags, 0);
  // Only an error reading IFD0 itself fails the read; errors in nested directories were dropped
  // during the walk.
  if (!r.ok()) return std::move(r).error();

  if (cr2) cr2_preview(data, tags);
  std::string make, model;
  if (const Tag* t = first_named(tags, "Make")) make = t->print_value;
  // Model falls back to Make when it is missing or empty; both are passed to the maker-note
  // parsers.
  if (const Tag* t = first_named(tags, "Model"); t && !t->print_value.empty())
    model = t->print_value;
  else
    model = make;
  // The DNG route is tried only when no usable ExifIFD maker note was found.
  if (!exif_makernote(data, *h, make, model, tags)) dng_makernote(data, *h, make, model, tags);
  // The finishing steps run in this order on one vector. Duplicate removal comes last so that it
  // sees every maker-note tag added above.
  iptc_step(tags);
  icc_step(tags);
  geotiff_step(tags);
  remove_makernote_duplicates(tags);
  return tags;
}

}  // namespace metaweft::metadata::exif

namespace metaweft::exif_block {

bool entry_describes_file(std::uint16_t tag, Directory directory) {
  // Interop and GPS directories each have their own short list. The switch below applies to
  // ExifIFD and image directories alike, so 0x9000, for example, also counts in IFD0.
  if (directory == Directory::Interop)  // InteropIndex, InteropVersion, the related image
    return tag == 0x0001 || tag == 0x0002 || (tag >= 0x1000 && tag <= 0x1002);
  if (directory == Directory::Gps) return tag == 0x0000;  // GPSVersionID
  switch (tag) {
    case 0x00FE: case 0x00FF:                            // (New)SubfileType
    case 0x0100: case 0x0101: case 0x0102: case 0x0103:  // size, bits, compression
    case 0x0106: case 0x010A: case 0x0111: case 0x0115:  // photometric, fill order, strips
    case 0x0116: case 0x0117: case 0x011C: case 0x013D:  // ..., planar, predictor
    case 0x0142: case 0x0143: case 0x0144: case 0x0145:  // tiles
    case 0x014A: case 0x0152: case 0x0153:               // sub-IFDs, extra samples, format
    case 0x0201: case 0x0202:                            // thumbnail offset and length
    case 0x0211: case 0x0212: case 0x0213:               // YCbCr coefficients, sampling, siting
    case 0x9000: case 0x9101: case 0x9102:               // ExifVersion, components, bits/pixel
    case 0xA000: case 0xA002: case 0xA003: case 0xA005:  // FlashpixVersion, pixel size, Interop
      return true;
    default: return false;
  }
}

}  // namespace metaweft::exif_block
