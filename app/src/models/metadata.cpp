/*
 * Keeps a photo's ordered tag map and writes the metadata records as JSON. FieldMap pairs a vector
 * of name/value entries with a hash index from name to position. Lookups go through the hash,
 * while output keeps first-insertion order. When writing, a record that is absent becomes null,
 * and an absent member inside a present record becomes null through opt. The group and status name
 * tables translate enums by position in both directions; read_field_group parses a group back
 * through read_enum.
 */
#include "models/metadata.hpp"

#include <array>

#include "models/enum_read.hpp"

namespace Snapmender_lib::models::metadata {

using json_io::opt;

// try_emplace adds an index entry only for a new name, reserving the position the appended entry
// will take. For example, set("A","1"), set("B","2"), set("A","3") leaves entries [A=3, B=2].
void FieldMap::set(const std::string& name, std::string value) {
  auto [it, fresh] = index_.try_emplace(name, entries_.size());
  if (fresh) entries_.emplace_back(name, std::move(value));
  else entries_[it->second].second = std::move(value);
}

const std::string* FieldMap::find(std::string_view name) const {
  // The index is keyed by std::string, so the view is copied for the lookup. The returned pointer
  // stays valid only until a later set appends and entries_ reallocates.
  auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

namespace {
// to_string and read_field_group both index this table by FieldGroup's underlying value, so the
// order must follow the enum's declaration.
constexpr std::array<std::string_view, 8> kGroupNames = {
    "camera", "lens", "exposure", "gps", "dateTime", "copyright", "colorProfile", "other"};
// Same positional rule as the group names, here for DiffStatus.
constexpr std::array<std::string_view, 4> kStatusNames = {"willCopy", "identical", "conflict",
                                                          "unsupported"};
}  // namespace

std::string_view to_string(FieldGroup g) { return kGroupNames[static_cast<std::size_t>(g)]; }
std::string_view to_string(DiffStatus s) { return kStatusNames[static_cast<std::size_t>(s)]; }

FieldGroup read_field_group(const Json& j) { return read_enum<FieldGroup>(j, kGroupNames); }

Json to_json(const PhotoMetadata& m) {
  Json j = Json::object();
  if (m.camera) {
    j["camera"] = {{"make", opt(m.camera->make)},
                   {"model", opt(m.camera->model)},
                   {"serialNumber", opt(m.camera->serial_number)}};
  } else {
    j["camera"] = nullptr;
  }
  if (m.lens) {
    j["lens"] = {{"model", opt(m.lens->model)},
                 {"focalLength", opt(m.lens->focal_length)},
                 {"focalLength35mm", opt(m.lens->focal_length_35mm)}};
  } else {
    j["lens"] = nullptr;
  }
  if (m.exposure) {
    const auto& e = *m.exposure;
    j["exposure"] = {{"aperture", opt(e.aperture)},
                     {"shutterSpeed", opt(e.shutter_speed)},
                     {"iso", opt(e.iso)},
                     {"exposureCompensation", opt(e.exposure_compensation)},
                     {"meteringMode", opt(e.metering_mode)},
                     {"flash", opt(e.flash)}};
  } else {
    j["exposure"] = nullptr;
  }
  if (m.gps) {
    j["gps"] = {{"latitude", json_io::number_or_null(m.gps->latitude)},
                {"longitude", json_io::number_or_null(m.gps->longitude)},
                {"altitude", json_io::number_or_null(m.gps->altitude)}};
  } else {
    j["gps"] = nullptr;
  }
  if (m.datetime) {
    j["datetime"] = {{"original", opt(m.datetime->original)},
                     {"digitized", opt(m.datetime->digitized)},
                     {"modified", opt(m.datetime->modified)}};
  } else {
    j["datetime"] = nullptr;
  }
  if (m.copyright) {
    j["copyright"] = {{"copyright", opt(m.copyright->copyright)},
                      {"artist", opt(m.copyright->artist)}};
  } else {
    j["copyright"] = nullptr;
  }
  // The profile bytes are written as a JSON array of byte values, or null when there is no
  // profile.
  j["iccProfile"] = m.icc_profile ? Json(*m.icc_profile) : Json(nullptr);
  Json raw = Json::object();
  // Names are unique in the map: append without the per-key search of operator[].
  auto& obj = raw.get_ref<Json::object_t&>();
  // The resulting object keeps the entry order of raw_fields, as FieldMap promises.
  for (const auto& [k, v] : m.raw_fields.entries()) obj.push_back({k, Json(v)});
  j["rawFields"] = std::move(raw);
  // field_sources and file_fields are not written; they stay on the native side for the transfer.
  j["xmpOnly"] = m.xmp_only;
  return j;
}

// Group and status are written by name, and a missing source or target value becomes null.
Json to_json(const FieldDiff& d) {
  return Json{{"group", to_string(d.group)},       {"name", d.name},
              {"displayName", d.display_name},     {"sourceValue", opt(d.source_value)},
              {"targetValue", opt(d.target_value)}, {"status", to_string(d.status)}};
}

Json to_json(const MetadataDiff& d) {
  Json fields = Json::array();
  for (const auto& f : d.fields) fields.push_back(to_json(f));
  return Json{{"fields", std::move(fields)}};
}

}  // namespace Snapmender_lib::models::metadata
