#pragma once
// The metadata summary of one photo and the comparison records.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "json_io.hpp"

namespace Snapmender_lib::models::metadata {

using json_io::Json;

struct CameraBodyInfo {
  std::optional<std::string> make, model, serial_number;
};
struct LensInfo {
  std::optional<std::string> model, focal_length, focal_length_35mm;
};
struct ExposureInfo {
  std::optional<std::string> aperture, shutter_speed;
  std::optional<std::uint32_t> iso;
  std::optional<std::string> exposure_compensation, metering_mode, flash;
};
struct GpsPositionInfo {
  std::optional<double> latitude, longitude, altitude;
};
struct DateTimeInfo {
  std::optional<std::string> original, digitized, modified;
};
struct CopyrightInfo {
  std::optional<std::string> copyright, artist;
};

// Tag name -> text; a later value of a name replaces the earlier one, the name keeps its first
// position so the written order is deterministic.
class FieldMap {
 public:
  void set(const std::string& name, std::string value);
  const std::string* find(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

// Where a read found a field: one entry per group holding the name, with the texts the summary
// may show for it and the items of its value (a list's elements, or the texts of a name the
// group repeats, such as IPTC keywords).
struct FieldSource {
  std::string family0;
  std::vector<std::string> shown;
  std::vector<std::string> items;
};

struct PhotoMetadata {
  std::optional<CameraBodyInfo> camera;
  std::optional<LensInfo> lens;
  std::optional<ExposureInfo> exposure;
  std::optional<GpsPositionInfo> gps;
  std::optional<DateTimeInfo> datetime;
  std::optional<CopyrightInfo> copyright;
  std::optional<std::vector<std::uint8_t>> icc_profile;
  FieldMap raw_fields;
  // Members ("datetime.original", ...) whose value came from XMP alone.
  std::vector<std::string> xmp_only;
  // Per name, in read order; only the transfer uses it, the page does not see it.
  std::unordered_map<std::string, std::vector<FieldSource>> field_sources;
  // Names whose value the map holds describes how the file is stored (its container, stream
  // and encoding headers), not what it shows or sounds like; transfers leave them out.
  std::unordered_set<std::string> file_fields;
};

enum class FieldGroup : std::uint8_t { Camera, Lens, Exposure, Gps, DateTime, Copyright, ColorProfile, Other };
enum class DiffStatus : std::uint8_t { WillCopy, Identical, Conflict, Unsupported };

struct FieldDiff {
  FieldGroup group = FieldGroup::Other;
  std::string name;
  std::string display_name;
  std::optional<std::string> source_value;
  std::optional<std::string> target_value;
  DiffStatus status = DiffStatus::Unsupported;
};

struct MetadataDiff {
  std::vector<FieldDiff> fields;
};

std::string_view to_string(FieldGroup g);
std::string_view to_string(DiffStatus s);
// Reads "camera" or {"camera": null}; throws json_io::ReadError.
FieldGroup read_field_group(const Json& j);

Json to_json(const PhotoMetadata& m);
Json to_json(const FieldDiff& d);
Json to_json(const MetadataDiff& d);

}  // namespace Snapmender_lib::models::metadata
