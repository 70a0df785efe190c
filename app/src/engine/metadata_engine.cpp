/*
 * Reads a photo's metadata through metaweft, condenses it into a PhotoMetadata summary, and
 * compares two summaries field by field. read_metadata reads the file's bytes and hands them to
 * the test seam or to a fresh metaweft handle; if that throws or reports an error, it falls back
 * to read_metadata_fallback. summarise_engine_tags builds a name-to-text field map in which XMP
 * never overrides an earlier value and picks each summary member from lists of candidate names. It
 * reads GPS values from the tags themselves and records which members came from XMP, each name's
 * per-group sources and which names describe the file. compare turns a fixed table of summary
 * members into FieldDiff rows.
 */
#include "engine/metadata_engine.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <unordered_map>
#include <sys/stat.h>
#include <unordered_set>

#include <fmt/format.h>

#include "file_util.hpp"
#include "logging.hpp"

namespace Snapmender_lib::engine::metadata_engine {

using models::metadata::CameraBodyInfo;
using models::metadata::CopyrightInfo;
using models::metadata::DateTimeInfo;
using models::metadata::DiffStatus;
using models::metadata::ExposureInfo;
using models::metadata::FieldDiff;
using models::metadata::FieldGroup;
using models::metadata::GpsPositionInfo;
using models::metadata::LensInfo;

// This is the GNU strerror_r, which returns a pointer that may point into buf or to a static
// string, so msg is formatted, not buf.
std::string os_error_text(int errno_value) {
  char buf[256];
  const char* msg = strerror_r(errno_value, buf, sizeof buf);
  return fmt::format("{} (os error {})", msg, errno_value);
}

MetadataError MetadataError::io_error(int errno_value) {
  return {Kind::IoError, os_error_text(errno_value)};
}

// The return after the switch covers a kind value outside the enumerators and yields the payload
// alone.
std::string MetadataError::display() const {
  switch (kind) {
    case Kind::FileNotFound: return "File not found: " + payload;
    case Kind::UnsupportedFormat: return "Unsupported format: " + payload;
    case Kind::ReadError: return "Read error: " + payload;
    case Kind::WriteError: return "Write error: " + payload;
    case Kind::IoError: return "IO error: " + payload;
  }
  return payload;
}

namespace {

// The function-local static is created on first use and starts empty; read_metadata runs the real
// engine while it is empty.
EngineReader& engine_reader_seam() {
  static EngineReader reader;
  return reader;
}

using Names = std::span<const std::string_view>;
// Candidate names are in priority order: find_field returns the first one present, so "Make" wins
// over "Camera Make".
constexpr std::array<std::string_view, 2> kMake = {"Make", "Camera Make"};
constexpr std::array<std::string_view, 4> kModel = {"Model", "Camera Model", "CameraModelName",
                                                    "Camera Model Name"};
constexpr std::array<std::string_view, 3> kSerial = {"SerialNumber", "Serial Number",
                                                     "InternalSerialNumber"};
constexpr std::array<std::string_view, 5> kLensModel = {"LensModel", "Lens Model", "Lens",
                                                        "LensType", "Lens Type"};
constexpr std::array<std::string_view, 2> kFocal = {"FocalLength", "Focal Length"};
constexpr std::array<std::string_view, 3> kFocal35 = {"FocalLengthIn35mmFormat", "FocalLength35efl",
                                                      "Focal Length In 35mm Format"};
constexpr std::array<std::string_view, 4> kAperture = {"FNumber", "F Number", "Aperture",
                                                       "ApertureValue"};
constexpr std::array<std::string_view, 4> kShutter = {"ExposureTime", "Exposure Time",
                                                      "ShutterSpeed", "ShutterSpeedValue"};
constexpr std::array<std::string_view, 3> kIso = {"ISO", "ISOSpeedRatings",
                                                  "PhotographicSensitivity"};
constexpr std::array<std::string_view, 2> kCompensation = {"ExposureCompensation",
                                                           "ExposureBiasValue"};
constexpr std::array<std::string_view, 2> kMetering = {"MeteringMode", "Metering Mode"};
constexpr std::array<std::string_view, 1> kFlash = {"Flash"};

// Unlike find_field, returns the stored text whole, NUL bytes included.
std::optional<std::string> direct(const FieldMap& m, std::string_view name) {
  if (const auto* v = m.find(name)) return *v;
  return std::nullopt;
}

// Sub-records present by the same rules on both read paths.
struct Members {
  CameraBodyInfo camera;
  LensInfo lens;
  ExposureInfo exposure;
  GpsPositionInfo gps;
  DateTimeInfo datetime;
  CopyrightInfo copyright;
};

// A sub-record is kept only when one of the listed key members is set. Other members on their own
// are dropped with it, e.g. a serial number without make or model, or an altitude without latitude
// or longitude.
PhotoMetadata assemble(Members m, FieldMap fields) {
  PhotoMetadata out;
  if (m.camera.make || m.camera.model) out.camera = std::move(m.camera);
  if (m.lens.model || m.lens.focal_length) out.lens = std::move(m.lens);
  if (m.exposure.aperture || m.exposure.shutter_speed || m.exposure.iso)
    out.exposure = std::move(m.exposure);
  if (m.gps.latitude || m.gps.longitude) out.gps = m.gps;
  if (m.datetime.original || m.datetime.digitized || m.datetime.modified)
    out.datetime = std::move(m.datetime);
  if (m.copyright.copyright || m.copyright.artist) out.copyright = std::move(m.copyright);
  out.raw_fields = std::move(fields);
  return out;
}

// Turns NaN and infinities into empty; an empty input passes through.
std::optional<double> finite(std::optional<double> v) {
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

// XMP repeats EXIF values in its own notation ("5" for "f/5.0", "7400/1000" for "7.4 mm"): an
// XMP tag never replaces an earlier value of its name; any other later tag does.
bool from_xmp(const metaweft::Tag& t) { return t.group.family0 == "XMP"; }

// The tag of that name whose value the field map holds.
const metaweft::Tag* last_tag(const std::vector<metaweft::Tag>& tags, std::string_view name) {
  // A later non-XMP tag replaces the choice, while an XMP tag is taken only when nothing was
  // chosen yet. Example: EXIF then XMP gives the EXIF tag, XMP then EXIF gives the EXIF tag, and
  // two XMP tags give the first.
  const metaweft::Tag* chosen = nullptr;
  for (const auto& t : tags)
    if (t.name == name && (!chosen || !from_xmp(t))) chosen = &t;
  return chosen;
}

std::optional<double> engine_coordinate(const std::vector<metaweft::Tag>& tags,
                                        std::string_view name, std::string_view ref_name) {
  const auto* tag = last_tag(tags, name);
  if (!tag) return std::nullopt;
  // The print text is tried first, and its sign is used as is. The raw degree/minute/second
  // rationals and the reference tag are used only when the print text is not a whole decimal
  // number.
  if (auto v = parse_decimal(tag->print_value)) return finite(v);
  const auto* list = tag->raw_value.get_if<metaweft::Value::List>();
  // Fewer than three items, or any of the first three that is not an unsigned rational, leaves the
  // coordinate unknown.
  if (!list || list->size() < 3) return std::nullopt;
  metaweft::Value::URational dms[3];
  for (int i = 0; i < 3; ++i) {
    const auto* r = (*list)[i].get_if<metaweft::Value::URational>();
    if (!r) return std::nullopt;
    dms[i] = *r;
  }
  // An absent or non-text reference leaves ref empty, which gps_coordinate reads as positive.
  std::string ref;
  if (const auto* rt = last_tag(tags, ref_name))
    if (const auto* s = rt->raw_value.get_if<metaweft::Value::String>()) ref = *s;
  return gps_coordinate(dms, ref);
}

// A zero denominator yields an infinity or NaN under IEEE division; engine_altitude passes each
// result through finite.
std::optional<double> rational_value(const metaweft::Value& v) {
  if (const auto* u = v.get_if<metaweft::Value::URational>())
    return static_cast<double>(u->num) / static_cast<double>(u->den);
  if (const auto* s = v.get_if<metaweft::Value::IRational>())
    return static_cast<double>(s->num) / static_cast<double>(s->den);
  return std::nullopt;
}

std::optional<double> engine_altitude(const std::vector<metaweft::Tag>& tags) {
  const auto* tag = last_tag(tags, "GPSAltitude");
  if (!tag) return std::nullopt;
  std::string_view text = tag->print_value;
  while (text.size() >= 2 && text.substr(text.size() - 2) == " m") text.remove_suffix(2);
  // Falls back from the print text to a single rational, then to a one-item list holding one
  // rational.
  if (auto v = parse_decimal(text)) return finite(v);
  if (auto v = rational_value(tag->raw_value)) return finite(v);
  if (const auto* list = tag->raw_value.get_if<metaweft::Value::List>(); list && list->size() == 1)
    return finite(rational_value((*list)[0]));
  return std::nullopt;
}

// The items a tag holds: the texts of a list of texts, else its print text.
std::vector<std::string> tag_items(const metaweft::Tag& t) {
  if (const auto* list = t.raw_value.get_if<metaweft::Value::List>(); list && !list->empty()) {
    std::vector<std::string> out;
    for (const auto& v : *list) {
      const auto* s = v.get_if<metaweft::Value::String>();
      // One non-text item makes the whole tag count as its print text rather than as a partial
      // list.
      if (!s) return {t.print_value};
      out.push_back(*s);
    }
    return out;
  }
  return {t.print_value};
}

std::unordered_map<std::string, std::vector<models::metadata::FieldSource>> field_sources(
    const std::vector<metaweft::Tag>& tags) {
  std::unordered_map<std::string, std::vector<models::metadata::FieldSource>> out;
  std::unordered_map<std::string, std::size_t> index;  // name, family 0 and 1 -> entry
  for (const auto& t : tags) {
    auto& sources = out[t.name];
    // The key joins the name and both group families with NUL separators. The first tag with a key
    // appends a new entry, so a name's entries stay in the order their groups first appear. Groups
    // sharing family0 but differing in family1 get separate entries.
    auto [it, fresh] = index.try_emplace(t.name + '\0' + t.group.family0 + '\0' + t.group.family1, sources.size());
    if (fresh) sources.push_back({t.group.family0, {}, {}});
    const std::size_t at = it->second;
    // IPTC datasets and Vorbis comments hold a list by repeating a name; elsewhere a repeated
    // name is a later copy that replaces the earlier one.
    const auto& f0 = t.group.family0;
    if (!(f0 == "IPTC" || f0 == "FLAC" || f0 == "Vorbis" || f0 == "Opus")) {
      sources[at].shown.clear();
      sources[at].items.clear();
    }
    // shown collects print texts, and items collects split list items. For the list-holding
    // families these accumulate across repeats; for example, two IPTC Keywords tags give two shown
    // texts.
    sources[at].shown.push_back(t.print_value);
    auto items = tag_items(t);
    sources[at].items.insert(sources[at].items.end(), std::make_move_iterator(items.begin()),
                             std::make_move_iterator(items.end()));
  }
  return out;
}

PhotoMetadata summarise_engine_tags(const std::vector<metaweft::Tag>& tags) {
  FieldMap fields;
  std::unordered_set<std::string> xmp_names;  // names whose value in the map is XMP's
  std::unordered_set<std::string> file_fields;
  for (const auto& t : tags) {
    const bool xmp = from_xmp(t);
    // Uses the same rule as last_tag: an XMP tag only fills a name not yet set, so fields holds
    // the value of the tag that last_tag picks.
    if (xmp && fields.find(t.name)) continue;
    fields.set(t.name, t.print_value);
    // Both sets follow whichever tag last set the name, so a later non-XMP tag clears an earlier
    // XMP mark.
    if (xmp) xmp_names.insert(t.name);
    else xmp_names.erase(t.name);
    if (t.describes_file) file_fields.insert(t.name);
    else file_fields.erase(t.name);
  }
  Members m;
  m.camera.make = find_field(fields, kMake);
  m.camera.model = find_field(fields, kModel);
  m.camera.serial_number = find_field(fields, kSerial);
  m.lens.model = find_field(fields, kLensModel);
  m.lens.focal_length = find_field(fields, kFocal);
  m.lens.focal_length_35mm = find_field(fields, kFocal35);
  m.exposure.aperture = find_field(fields, kAperture);
  m.exposure.shutter_speed = find_field(fields, kShutter);
  // ISO is kept only when parse_iso reads it; a text such as "-100" leaves it empty.
  if (auto iso = find_field(fields, kIso)) m.exposure.iso = parse_iso(*iso);
  m.exposure.exposure_compensation = find_field(fields, kCompensation);
  m.exposure.metering_mode = find_field(fields, kMetering);
  m.exposure.flash = find_field(fields, kFlash);
  // GPS members come from the tag list rather than from fields, so they can use raw rationals and
  // the reference tag.
  m.gps.latitude = engine_coordinate(tags, "GPSLatitude", "GPSLatitudeRef");
  m.gps.longitude = engine_coordinate(tags, "GPSLongitude", "GPSLongitudeRef");
  m.gps.altitude = engine_altitude(tags);
  m.datetime.original = direct(fields, "DateTimeOriginal");
  // CreateDate stands in for a missing DateTimeOriginal; kTaken below checks both names when
  // marking XMP.
  if (!m.datetime.original) m.datetime.original = direct(fields, "CreateDate");
  m.datetime.digitized = direct(fields, "DateTimeDigitized");
  m.datetime.modified = direct(fields, "ModifyDate");
  m.copyright.copyright = direct(fields, "Copyright");
  m.copyright.artist = direct(fields, "Artist");
  // Members read from XMP: the final JPEG carries no XMP, so the page does not list them as embedded.
  std::vector<std::string> xmp_only;
  // Walks the candidates in the same order as find_field, stops at the first present name, and
  // marks the member when that name's value came from XMP. Absent members are skipped.
  auto note = [&](const char* member, const std::optional<std::string>& value, Names names) {
    if (!value) return;
    for (auto n : names)
      if (fields.find(n)) {
        if (xmp_names.count(std::string(n))) xmp_only.emplace_back(member);
        return;
      }
  };
  // For members read by one exact tag name, checks the tag that last_tag picks.
  auto note_tag = [&](const char* member, bool present, std::string_view name) {
    if (!present) return;
    if (const auto* t = last_tag(tags, name); t && from_xmp(*t)) xmp_only.emplace_back(member);
  };
  note("camera.make", m.camera.make, kMake);
  note("camera.model", m.camera.model, kModel);
  note("camera.serialNumber", m.camera.serial_number, kSerial);
  note("lens.model", m.lens.model, kLensModel);
  note("lens.focalLength", m.lens.focal_length, kFocal);
  note("lens.focalLength35mm", m.lens.focal_length_35mm, kFocal35);
  note("exposure.aperture", m.exposure.aperture, kAperture);
  note("exposure.shutterSpeed", m.exposure.shutter_speed, kShutter);
  // ISO counts as present only when parse_iso succeeded, so an unparsable ISO is never marked.
  note("exposure.iso", m.exposure.iso ? find_field(fields, kIso) : std::nullopt, kIso);
  note("exposure.exposureCompensation", m.exposure.exposure_compensation, kCompensation);
  note("exposure.meteringMode", m.exposure.metering_mode, kMetering);
  note("exposure.flash", m.exposure.flash, kFlash);
  note_tag("gps.latitude", m.gps.latitude.has_value(), "GPSLatitude");
  note_tag("gps.longitude", m.gps.longitude.has_value(), "GPSLongitude");
  note_tag("gps.altitude", m.gps.altitude.has_value(), "GPSAltitude");
  constexpr std::array<std::string_view, 2> kTaken = {"DateTimeOriginal", "CreateDate"};
  note("datetime.original", m.datetime.original, kTaken);
  note_tag("datetime.digitized", m.datetime.digitized.has_value(), "DateTimeDigitized");
  note_tag("datetime.modified", m.datetime.modified.has_value(), "ModifyDate");
  note_tag("copyright.copyright", m.copyright.copyright.has_value(), "Copyright");
  note_tag("copyright.artist", m.copyright.artist.has_value(), "Artist");
  // assemble may drop sub-records, but xmp_only still lists their members.
  PhotoMetadata out = assemble(std::move(m), std::move(fields));
  out.xmp_only = std::move(xmp_only);
  out.field_sources = field_sources(tags);
  out.file_fields = std::move(file_fields);
  return out;
}

}  // namespace

// Assigning an empty function makes read_metadata use the real engine again.
void set_engine_reader_for_testing(EngineReader reader) { engine_reader_seam() = std::move(reader); }

std::optional<std::string> find_field(const FieldMap& map, Names names) {
  for (auto n : names)
    if (const auto* v = map.find(n)) {
      // Cameras pad fixed-size texts with NULs and leftover bytes; the summary shows the text.
      return v->substr(0, v->find('\0'));
    }
  return std::nullopt;
}

std::optional<std::uint32_t> parse_iso(std::string_view text) {
  // std::from_chars accepts no leading '+', so one is removed here. A '-' makes from_chars fail
  // for an unsigned target.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Trailing bytes or an out-of-range value reject the whole text. Example: "+100" gives 100,
  // while "4294967296" overflows and gives empty.
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> parse_decimal(std::string_view text) {
  std::string_view body = text;
  // One '+' is dropped because from_chars rejects it; "+-5" stays rejected.
  if (!body.empty() && body.front() == '+') {
    body.remove_prefix(1);
    if (!body.empty() && body.front() == '-') return std::nullopt;
  }
  if (body.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  // p stops at the first unread byte, so any leftover, as in "7.4 mm", rejects the text.
  if (p != body.data() + body.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Overflowing decimals read as infinity, underflowing ones as zero.
    bool neg = body.front() == '-';
    auto e = body.find_first_of("eE");
    // A '-' after the exponent letter means the value underflowed. Example: "1e-400" gives 0, and
    // "-1e400" gives negative infinity.
    bool tiny = e != std::string_view::npos && body.find('-', e) != std::string_view::npos;
    return tiny ? (neg ? -0.0 : 0.0) : (neg ? -HUGE_VAL : HUGE_VAL);
  }
  if (ec != std::errc()) return std::nullopt;
  return v;
}

// Example: 40/1, 26/1 and 4614/100 with ref "S" give -(40 + 26/60 + 46.14/3600) ≈ -40.446150.
std::optional<double> gps_coordinate(const metaweft::Value::URational dms[3], std::string_view ref) {
  double deg = static_cast<double>(dms[0].num) / static_cast<double>(dms[0].den);
  double min = static_cast<double>(dms[1].num) / static_cast<double>(dms[1].den);
  double sec = static_cast<double>(dms[2].num) / static_cast<double>(dms[2].den);
  double value = deg + min / 60.0 + sec / 3600.0;
  // Only a one-character reference of exactly 'S' or 'W' negates; "s", "South" and an empty
  // reference stay positive.
  double sign = (ref.size() == 1 && (ref[0] == 'S' || ref[0] == 'W')) ? -1.0 : 1.0;
  return finite(value * sign);
}

Outcome<PhotoMetadata> read_metadata(const std::string& path) {
  struct stat st {};
  // A failing stat reports FileNotFound whatever the errno.
  if (::stat(path.c_str(), &st) != 0) return MetadataError::file_not_found(path);

  std::optional<metaweft::Result<std::vector<metaweft::Tag>>> result;
  std::optional<std::string> panic;
  try {
    // When the seam is set it replaces the engine call, and both receive the same bytes and path.
    auto read = metaweft::read_file_with(path, [&](std::span<const std::uint8_t> bytes) {
      if (const auto& seam = engine_reader_seam()) return seam(bytes, path);
      metaweft::Metaweft handle;
      return handle.extract_info_from_bytes(bytes, path);
    });
    // The fallback reader could do no better with a file that cannot be read.
    if (!read) return MetadataError::io_text(file_util::failure_text(read.error()));
    result.emplace(std::move(*read));
  } catch (const std::exception& e) {
    panic = e.what();
  } catch (...) {
    panic = "unknown panic";
  }
  if (panic) {
    logging::warn(kTarget, "metaweft panicked for {} ({}), using fallback reader", path, *panic);
    return read_metadata_fallback(path);
  }
  // Without a caught exception, result is engaged here, since every other path through the try
  // block returned.
  if (!result->ok()) {
    logging::warn(kTarget, "metaweft error for {}, trying fallback: {}", path,
                  result->error().debug_string());
    return read_metadata_fallback(path);
  }
  return summarise_engine_tags(result->value());
}

// Rows without a source value are dropped. Otherwise the target decides the status: WillCopy when
// absent, Identical when the text is equal, Conflict when it differs.
void add_field_diff(std::vector<FieldDiff>& out, FieldGroup group, std::string name,
                    std::string display_name, std::optional<std::string> source,
                    std::optional<std::string> target) {
  if (!source) return;
  DiffStatus status = !target ? DiffStatus::WillCopy
                      : *target == *source ? DiffStatus::Identical
                                           : DiffStatus::Conflict;
  out.push_back(FieldDiff{group, std::move(name), std::move(display_name), std::move(source),
                          std::move(target), status});
}

std::vector<FieldDiff> compare(const PhotoMetadata& s, const PhotoMetadata& t) {
  // Coordinates are compared as six-decimal text, so values differing by less than about 1e-6
  // degrees can be Identical.
  auto coord = [](std::optional<double> v) -> std::optional<std::string> {
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return fmt::format("{:.6f}", *v);
  };
  struct Row {
    FieldGroup group;
    const char* name;
    const char* display;
    std::function<std::optional<std::string>(const PhotoMetadata&)> get;
  };
  // Each helper returns a getter that reads one member through a pointer-to-member and is empty
  // when the sub-record is absent.
  auto cam = [](auto member) {
    return [member](const PhotoMetadata& m) { return m.camera ? (*m.camera).*member : std::nullopt; };
  };
  auto lens = [](auto member) {
    return [member](const PhotoMetadata& m) { return m.lens ? (*m.lens).*member : std::nullopt; };
  };
  auto expo = [](auto member) {
    return [member](const PhotoMetadata& m) { return m.exposure ? (*m.exposure).*member : std::nullopt; };
  };
  auto date = [](auto member) {
    return [member](const PhotoMetadata& m) { return m.datetime ? (*m.datetime).*member : std::nullopt; };
  };
  auto copy = [](auto member) {
    return [member](const PhotoMetadata& m) { return m.copyright ? (*m.copyright).*member : std::nullopt; };
  };
  // Row order fixes the output order. The 35 mm focal length, exposure compensation, metering
  // mode, flash, altitude and digitized date are not compared.
  const Row rows[] = {
      {FieldGroup::Camera, "Make", "Camera Make", cam(&CameraBodyInfo::make)},
      {FieldGroup::Camera, "Model", "Camera Model", cam(&CameraBodyInfo::model)},
      {FieldGroup::Camera, "SerialNumber", "Serial Number", cam(&CameraBodyInfo::serial_number)},
      {FieldGroup::Lens, "LensModel", "Lens Model", lens(&LensInfo::model)},
      {FieldGroup::Lens, "FocalLength", "Focal Length", lens(&LensInfo::focal_length)},
      {FieldGroup::Exposure, "FNumber", "Aperture", expo(&ExposureInfo::aperture)},
      {FieldGroup::Exposure, "ExposureTime", "Shutter Speed", expo(&ExposureInfo::shutter_speed)},
      {FieldGroup::Exposure, "ISO", "ISO",
       [](const PhotoMetadata& m) -> std::optional<std::string> {
         // ISO is compared as the decimal text of the parsed number, not the original text.
         if (m.exposure && m.exposure->iso) return std::to_string(*m.exposure->iso);
         return std::nullopt;
       }},
      {FieldGroup::Gps, "GPSLatitude", "Latitude",
       [&](const PhotoMetadata& m) { return m.gps ? coord(m.gps->latitude) : std::nullopt; }},
      {FieldGroup::Gps, "GPSLongitude", "Longitude",
       [&](const PhotoMetadata& m) { return m.gps ? coord(m.gps->longitude) : std::nullopt; }},
      {FieldGroup::DateTime, "DateTimeOriginal", "Date Taken", date(&DateTimeInfo::original)},
      {FieldGroup::DateTime, "ModifyDate", "Date Modified", date(&DateTimeInfo::modified)},
      {FieldGroup::Copyright, "Copyright", "Copyright", copy(&CopyrightInfo::copyright)},
      {FieldGroup::Copyright, "Artist", "Artist", copy(&CopyrightInfo::artist)},
  };
  std::vector<FieldDiff> out;
  for (const auto& r : rows) add_field_diff(out, r.group, r.name, r.display, r.get(s), r.get(t));
  return out;
}

}  // namespace Snapmender_lib::engine::metadata_engine
