#pragma once
// The QuickTime reader's walk state and atom parsers, shared by its modules (and tests).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/quicktime_stream.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::quicktime {

using Data = std::span<const std::uint8_t>;
using quicktime_stream::TrackInfo;

// A four-character code as the four bytes in file order, packed big-endian.
constexpr std::uint32_t fourcc(const char (&s)[5]) {
  return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
         (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

constexpr std::uint32_t fourcc_of(const char* s) {
  return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
         (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

struct QtState {
  std::optional<std::uint64_t> ctmd_chunk_offset;
  std::optional<std::uint64_t> jpeg_chunk_offset;
  std::vector<TrackInfo> tracks;
  TrackInfo current;
  std::optional<std::uint32_t> ctmd_sample_size;
  std::optional<std::uint32_t> jpeg_sample_size;
  std::uint32_t movie_timescale = 0;
  std::uint32_t media_timescale = 0;
  std::uint32_t handler_type = 0;
  bool hvcc_seen = false;
  bool ispe_seen = false;
  // Where the primary item's 'ispe' box starts, when 'pitm' and 'ipma' name one: a grid's tiles
  // carry their own, often before it.
  std::optional<std::uint64_t> primary_ispe;
  bool track_is_ctmd = false;
  bool track_is_jpeg = false;
  bool extract = false;
  // How many 'trak' atoms enclose the atom being read: handlers outside a track (item lists,
  // HEIF 'meta') must not relabel the last track.
  std::uint32_t trak_depth = 0;
  // True payload sizes of the 'mdat' atoms, summed without wrap-around.
  std::uint64_t media_data_total = 0;
};

// Group QuickTime / QuickTime / Video, print value the default text.
Tag mk(std::string name, std::string description, Value value);
// Appends a tag built from file data, charged to the read's copy budget; dropped past it.
void push(std::vector<Tag>& tags, Tag tag);
// Text of an embedded image or block: "(Binary data N bytes, use -b option to extract)".
std::string binary_print(std::uint64_t n);

void parse_atoms(Data data, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags,
                 QtState& st, std::uint32_t depth);

// File-type box.
void parse_ftyp(Data data, std::vector<Tag>& tags);

// The offset of the 'ispe' box of the item a top-level 'meta' names as primary.
std::optional<std::uint64_t> primary_ispe_offset(Data d);

// Movie, track and media headers.
void parse_mvhd(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags, QtState& st);
void parse_tkhd(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags, QtState& st);
void parse_mdhd(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags, QtState& st);
void parse_hdlr(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags, QtState& st);
void parse_stsd(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags, QtState& st);
void parse_stts(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags, QtState& st);
void parse_vmhd(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags);
void parse_smhd(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags);

std::optional<std::string> mac_epoch_to_string(std::uint64_t seconds);
std::string convert_duration(double seconds);
std::string fixed_point_text(double f);
std::string decode_pascal_or_c_string(Data bytes);
// Clockwise degrees 0-359 from the 16.16 entries a, b, c, d of a track matrix.
int rotation_degrees(double a, double b, double c, double d);

// Item lists.
void parse_ilst(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags);
std::string itun_norm_print_conv(std::string_view text);

// HEIF properties and vendor boxes.
void parse_hvcc(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags);
void parse_ispe(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags);
void parse_aperture_dim(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags,
                        const char* name, const char* description);
void parse_canon_uuid(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags);
void parse_pentax_mov(Data payload, std::vector<Tag>& tags);
Tag mk_makernote(std::string name, std::string description, Value value);
std::optional<std::string> vendor_id_name(std::uint32_t code);

// The "AvgBitrate" text for a total of media bytes over a duration in seconds.
std::string avg_bitrate_text(std::uint64_t media_bytes, double seconds);
// "Duration" text back to seconds ("12.50 s", "0:01:30"); nullopt when it holds none.
std::optional<double> duration_seconds(std::string_view text);
// Canon CTMD records of a CR3 file, merged into the list.
void read_ctmd_records(Data d, std::uint64_t offset, std::uint64_t size, std::vector<Tag>& tags);

}  // namespace metaweft::formats::quicktime
