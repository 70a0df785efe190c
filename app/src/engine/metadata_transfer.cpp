// Transfer of a camera original's fields into an edited copy through the engine's write road.
#include <algorithm>
#include <array>
#include <exception>
#include <sys/stat.h>

#include <fmt/format.h>

#include "metaweft/file_io.hpp"
#include "engine/metadata_engine.hpp"
#include "file_util.hpp"
#include "json_io.hpp"
#include "path_rules.hpp"
#include "text_case.hpp"

namespace Snapmender_lib::engine::metadata_engine {

using models::metadata::FieldGroup;
using models::transfer::OutputMode;
using models::transfer::TransferMode;
using models::transfer::TransferOptions;
using models::transfer::TransferResult;

namespace {

struct Keyword {
  std::string_view word;
  FieldGroup group;
};
// The first keyword found wins, so "LensMake" is camera and "GPSTimeStamp" gps.
constexpr std::array<Keyword, 24> kKeywords = {{
    {"make", FieldGroup::Camera},         {"model", FieldGroup::Camera},
    {"serial", FieldGroup::Camera},       {"lens", FieldGroup::Lens},
    {"focal", FieldGroup::Lens},          {"aperture", FieldGroup::Exposure},
    {"shutter", FieldGroup::Exposure},    {"exposure", FieldGroup::Exposure},
    {"iso", FieldGroup::Exposure},        {"fnumber", FieldGroup::Exposure},
    {"metering", FieldGroup::Exposure},   {"flash", FieldGroup::Exposure},
    {"gps", FieldGroup::Gps},             {"latitude", FieldGroup::Gps},
    {"longitude", FieldGroup::Gps},       {"altitude", FieldGroup::Gps},
    {"date", FieldGroup::DateTime},       {"time", FieldGroup::DateTime},
    {"copyright", FieldGroup::Copyright}, {"artist", FieldGroup::Copyright},
    {"author", FieldGroup::Copyright},    {"icc", FieldGroup::ColorProfile},
    {"color", FieldGroup::ColorProfile},  {"profile", FieldGroup::ColorProfile},
}};

// File-system facts and the engine's own bookkeeping: written into a target they would be
// wrong (paths, sizes, dates of the original file) or meaningless.
constexpr std::array<std::string_view, 14> kNeverWritten = {
    "FileType",       "MIMEType",           "FileSize",       "FileName",
    "Directory",      "FileTypeExtension",  "FilePermissions", "FileModifyDate",
    "FileAccessDate", "FileInodeChangeDate", "ExifByteOrder", "MetaweftVersion",
    "Warning",        "CurrentIPTCDigest"};

// Empty, or nothing but white space before any NUL padding: cameras fill ImageDescription
// with spaces.
bool blank(std::string_view v) {
  v = v.substr(0, v.find('\0'));
  return std::all_of(v.begin(), v.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  });
}

// The read's entry for a field: the group whose texts include the one the summary shows.
const models::metadata::FieldSource* source_of(const models::metadata::PhotoMetadata& m,
                                               const std::string& name, const std::string& value) {
  auto it = m.field_sources.find(name);
  if (it == m.field_sources.end()) return nullptr;
  const models::metadata::FieldSource* found = nullptr;
  for (const auto& s : it->second)
    if (std::find(s.shown.begin(), s.shown.end(), value) != s.shown.end()) found = &s;
  return found;
}

// One field as the engine gets it: the name (a document's Creator keeps its group: there it
// names the creating application, not the author) and the items, blank ones left out.
struct Kept {
  std::string tag;
  std::vector<std::string> items;
};

std::optional<Kept> kept_value(const models::metadata::PhotoMetadata& m, const std::string& name,
                               const std::string& value) {
  const auto* src = source_of(m, name, value);
  Kept k{name, src ? src->items : std::vector<std::string>{value}};
  std::erase_if(k.items, [](const std::string& item) { return blank(item); });
  if (k.items.empty()) return std::nullopt;
  if (src && name == "Creator" && (src->family0 == "PDF" || src->family0 == "PostScript"))
    k.tag = src->family0 + ":" + name;
  return k;
}

std::string display_path(std::string_view p) { return json_io::sanitize_utf8(p); }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Copies `from` to the new file `to` (a file or link already there is replaced, never written
// through; a read-only one is left alone). The copy is the caller's and writable by its owner.
std::optional<MetadataError> copy_file(const std::string& from, const std::string& to, mode_t mode) {
  auto bytes = file_util::read_file(from);
  if (!bytes) return MetadataError::io_text(file_util::failure_text(bytes.error()));
  if (auto written = metaweft::write_new_file(to, *bytes, mode); !written)
    return MetadataError::io_text(file_util::failure_text(written.error()));
  return std::nullopt;
}

EngineWriter& engine_writer_seam() {
  static EngineWriter writer;
  return writer;
}

std::uint32_t clamp_u32(std::size_t n) {
  return n > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(n);
}

}  // namespace

void set_engine_writer_for_testing(EngineWriter writer) { engine_writer_seam() = std::move(writer); }

FieldGroup classify_field(std::string_view name) {
  const std::string lower = text_case::to_lower(name);
  for (const auto& k : kKeywords)
    if (lower.find(k.word) != std::string::npos) return k.group;
  return FieldGroup::Other;
}

std::vector<FieldGroup> groups_for(const TransferOptions& options) {
  switch (options.mode) {
    case TransferMode::Full:
      return {FieldGroup::Camera, FieldGroup::Lens,     FieldGroup::Exposure, FieldGroup::Gps,
              FieldGroup::DateTime, FieldGroup::Copyright, FieldGroup::Other};
    case TransferMode::CameraOnly:
      return {FieldGroup::Camera, FieldGroup::Lens, FieldGroup::Exposure, FieldGroup::Gps, FieldGroup::DateTime};
    case TransferMode::Custom:
      return options.selected_groups.value_or(std::vector<FieldGroup>{});
  }
  return {};
}

std::string new_file_path(std::string_view target) {
  auto name = path_rules::file_name(target);
  std::string stem = name ? json_io::sanitize_utf8(path_rules::stem(*name)) : std::string();
  std::string ext;
  if (name)
    if (auto e = path_rules::extension(*name)) ext = json_io::sanitize_utf8(*e);
  std::string file = fmt::format("{}_restored.{}", stem, ext);
  auto dir = path_rules::parent(target);
  return path_rules::join(dir ? *dir : std::string("."), file);
}

bool never_transferred(std::string_view name, std::string_view value) {
  if (value.starts_with("(Binary data ") || value.starts_with("(Undefined ")) return true;
  if (blank(value)) return true;
  return std::find(kNeverWritten.begin(), kNeverWritten.end(), name) != kNeverWritten.end();
}

Outcome<TransferResult> transfer(const std::string& source, const std::string& target,
                                 const TransferOptions& options) {
  struct stat source_st {}, target_st {};
  if (::stat(source.c_str(), &source_st) != 0) return MetadataError::file_not_found(display_path(source));
  if (::stat(target.c_str(), &target_st) != 0) return MetadataError::file_not_found(display_path(target));

  std::string output = target;
  const bool new_file = options.output_mode == OutputMode::NewFile;
  if (!new_file) {
    if (auto refusal = metaweft::read_only_refusal(target)) return MetadataError::io_text(refusal->text);
  } else {
    output = new_file_path(target);
    // The camera original must survive whatever name it goes by.
    struct stat out_st {};
    if (::stat(output.c_str(), &out_st) == 0 && same_file(out_st, source_st))
      return MetadataError::io_text(
          fmt::format("the new file {} would replace the source photo", display_path(output)));
    if (!S_ISREG(target_st.st_mode)) return MetadataError::io_text("not a regular file: " + display_path(target));
    if (auto refusal = metaweft::read_only_refusal(output)) return MetadataError::io_text(refusal->text);
  }
  // The new file appears only complete, metadata and all: nothing named like a result is left
  // behind by a failure or an interruption.

  auto summary = read_metadata(source);
  if (!summary) return summary.error();
  const auto& entries = summary.value().raw_fields.entries();

  const auto groups = groups_for(options);
  std::vector<Kept> kept;
  for (const auto& e : entries) {
    if (never_transferred(e.first, e.second)) continue;
    // How the source is stored (its container, stream and encoding headers) is no fact about
    // the target: the reader marked those values where it found them.
    if (summary.value().file_fields.count(e.first)) continue;
    if (std::find(groups.begin(), groups.end(), classify_field(e.first)) == groups.end()) continue;
    if (options.selected_fields &&
        std::find(options.selected_fields->begin(), options.selected_fields->end(), e.first) ==
            options.selected_fields->end())
      continue;
    if (auto k = kept_value(summary.value(), e.first, e.second)) kept.push_back(std::move(*k));
  }

  TransferResult result;
  result.success = true;
  result.output_path = display_path(output);
  result.fields_skipped = clamp_u32(entries.size());
  if (kept.empty()) {
    if (new_file)
      if (auto failed = copy_file(target, output, target_st.st_mode)) return *failed;
    return result;
  }

  // The summary keeps the engine's tag order, so the same pair always writes the same file.
  metaweft::Metaweft handle;
  // Items travel as items, so no writer splits a value at its commas.
  for (auto& k : kept) handle.set_new_list(k.tag, std::move(k.items));
  std::size_t placed = 0;
  try {
    const auto& seam = engine_writer_seam();
    auto report = seam ? seam(handle, output) : handle.write_info_report(new_file ? target : output, output);
    if (!report) {
      // A refusal of the write road's own (the file changed meanwhile, hard links) is said plainly.
      const auto& e = report.error();
      if (e.kind == metaweft::Error::Kind::Io && e.text != metaweft::Error::io(e.os_code).text)
        return MetadataError::io_text(e.text);
      return MetadataError::write_error(e.debug_string());
    }
    placed = static_cast<std::size_t>(std::count(report->placed.begin(), report->placed.end(), true));
  } catch (const std::exception& e) {
    return MetadataError::write_error(fmt::format("unexpected engine failure: {}", e.what()));
  }
  // Only values a writer found a place for were transferred.
  result.fields_transferred = clamp_u32(placed);
  result.fields_skipped = clamp_u32(entries.size() - placed);
  return result;
}

}  // namespace Snapmender_lib::engine::metadata_engine
