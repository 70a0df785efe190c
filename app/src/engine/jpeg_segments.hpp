#pragma once
// A small JPEG segment editor: the segments after the start-of-image marker, the EXIF block and
// the ICC profile (split across APP2 chunks), insertion and writing out.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Snapmender_lib::engine::jpeg_segments {

using Bytes = std::vector<std::uint8_t>;

struct Segment {
  std::uint8_t marker = 0;
  // Payload after the length field; for the start-of-scan segment, everything after its marker
  // to the end of the file (scan header, entropy-coded data, later segments, end of image).
  Bytes contents;
  bool standalone = false;  // a marker without a length field (RSTn, TEM)
};

struct ParseError {
  std::string text;
};

class JpegSegments {
 public:
  // Fails on data that is not a JPEG or whose header segments run past the end.
  static std::optional<JpegSegments> parse(std::span<const std::uint8_t> data, ParseError* err);
  // The same, reusing `data`'s buffer for the scan data instead of copying it.
  static std::optional<JpegSegments> parse(Bytes&& data, ParseError* err);

  const std::vector<Segment>& segments() const { return segments_; }

  // The payload of the first APP1 "Exif\0\0" segment without that identifier.
  std::optional<Bytes> exif() const;
  // Replaces every EXIF APP1 segment by one holding `block`; placed after leading APP0 segments.
  void set_exif(std::span<const std::uint8_t> block);
  // The ICC profile joined from its APP2 chunks in sequence order.
  std::optional<Bytes> icc_profile() const;
  // Replaces every ICC chunk; the profile is split into as many chunks as it needs.
  void set_icc_profile(std::span<const std::uint8_t> profile);

  void insert(std::size_t position, Segment seg);

  // Start-of-image marker and every segment.
  Bytes encode() const;

 private:
  std::size_t header_insert_position() const;
  std::vector<Segment> segments_;
};

}  // namespace Snapmender_lib::engine::jpeg_segments
