#pragma once
// The write road split in two: a plan (queued values -> what each writer receives) and its
// execution by the writer of the file's kind. The plan is testable before every writer exists.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metaweft/file_type.hpp"
#include "metaweft/new_value.hpp"
#include "metaweft/result.hpp"
#include "writer/exif_writer.hpp"
#include "writer/iptc_writer.hpp"
#include "writer/xmp_writer.hpp"

namespace metaweft::write_plan {

using writer::exif_writer::IfdEntry;
using writer::iptc_writer::IptcRecord;
using writer::xmp_writer::XmpProperty;
using IlstKey = std::array<std::uint8_t, 4>;

enum class Route : std::uint8_t {
  Jpeg, Tiff, Png, Gif, WebP, Psd, Jp2, Mp4, Matroska, Id3, Flac, Ogg, Pdf, PostScript, XmpSidecar
};

struct WritePlan {
  Route route = Route::Jpeg;
  bool big_endian = true;  // TIFF family: the file's own order

  // EXIF block handed to the writer (JPEG: merged with the file's block; WebP: likewise).
  std::optional<Bytes> exif_block;
  // TIFF family: entries in the file's order, queue order, and the queue index of each.
  std::vector<IfdEntry> tiff_entries;
  std::vector<std::size_t> tiff_sources;

  // XMP and IPTC lists as queued, deletion requests kept (the JPEG writer merges with them).
  std::vector<NewValue> xmp_list;
  std::vector<NewValue> iptc_list;
  // Their shaped forms.
  std::vector<XmpProperty> xmp_properties;
  std::vector<IptcRecord> iptc_records;
  bool make_xmp_packet = false;   // an XMP packet goes to the writer
  bool make_iptc_block = false;   // an IPTC block goes to the writer

  std::optional<std::string> comment;
  bool remove_exif = false, remove_xmp = false, remove_iptc = false, remove_comment = false;

  std::vector<std::pair<std::string, std::string>> pairs;  // name/value writers, PNG texts
  std::vector<std::size_t> pair_index;                     // PDF, PostScript: queue index of each pair
  std::vector<std::string> remove_names;                   // PNG
  std::vector<std::pair<IlstKey, std::string>> ilst;       // ISO media item list

  // One flag per queued value: did it become an entry, property, record, comment or pair?
  std::vector<bool> placed;
};

// Decides what every queued value becomes for a file of this kind. Kinds without a writer fail
// with the dispatch's refusal.
Result<WritePlan> plan_changes(std::span<const NewValue> queue, std::span<const std::uint8_t> data,
                               FileType kind);
// Tests replace the writers with a function that supplies the new bytes.
using WriterOverride = std::function<Result<Bytes>(const WritePlan&, std::span<const std::uint8_t>)>;
void set_writer_override_for_tests(WriterOverride f);

// Runs the writer of the plan. Writers that find out themselves what they placed (TIFF entries
// that exist in the file, PDF and PostScript pairs that changed something) clear the placed
// flags of the rest.
Result<Bytes> execute_plan(WritePlan& plan, std::span<const std::uint8_t> data, FileType kind);

// --- the pieces, exposed for tests and for the writers that reuse them ---

// One of the 25 writable EXIF names encoded; nullopt for other names or unusable text.
std::optional<IfdEntry> encode_exif_tag(std::string_view name, std::string_view value,
                                        bool big_endian);
// The directory an id belongs to: 0 IFD0, 1 Exif, 2 GPS.
int directory_of(std::uint16_t tag);
bool is_xmp_tag(std::string_view name);
// XMP properties of queued values (deletions skip); prefixes that are not declared
// namespaces and names that are not XML names are skipped.
std::vector<XmpProperty> build_new_xmp_properties(std::span<const NewValue> values);
// The edit a queued value makes to an existing packet (deletions included).
std::optional<writer::xmp_writer::XmpEdit> xmp_edit_of(const NewValue& value);
std::vector<IptcRecord> iptc_records_of(std::span<const NewValue> values);

// The payload (after "Exif\0\0") of a JPEG's first EXIF APP1 segment.
std::optional<std::span<const std::uint8_t>> find_jpeg_exif(std::span<const std::uint8_t> data);
// The payload of a WebP's first "EXIF" chunk, a leading "Exif\0\0" skipped.
std::optional<std::span<const std::uint8_t>> find_webp_exif(std::span<const std::uint8_t> data);

// Changes to an EXIF block: entries to set (queue order, later wins) and ids to delete.
struct ExifChange {
  IfdEntry entry;
  int directory = 0;  // 0 IFD0, 1 Exif, 2 GPS
  bool only_if_present = false;  // replaces an entry the directory has, adds none
};
struct ExifEdits {
  std::vector<ExifChange> set;
  std::vector<std::uint16_t> remove;
  // IFD1's JPEG thumbnail: nullopt leaves IFD1 as it is, an empty one drops IFD1, other bytes
  // replace the thumbnail. A block without IFD1 gets none.
  std::optional<Bytes> thumbnail;
};
// The old block with new directories appended: every old byte keeps its offset (replaced
// out-of-line values are zeroed; an old thumbnail that ends the block is cut off), the byte
// order stays. nullopt when the old block has no readable header or IFD0.
std::optional<Bytes> merge_exif_block(std::span<const std::uint8_t> old_block,
                                      const ExifEdits& edits);

}  // namespace metaweft::write_plan
