/*
 * Builds the page-facing record of one photo. The file name and lower-cased extension come from
 * the path text. The size comes from a stat through metaweft. The camera flag is set when the
 * summary holds a camera, exposure or date record.
 */
#include "models/photo.hpp"

#include <sys/stat.h>

#include "metaweft/file_io.hpp"
#include "path_rules.hpp"
#include "text_case.hpp"

namespace Snapmender_lib::models::photo {

bool has_camera_metadata(const metadata::PhotoMetadata& m) {
  return m.camera.has_value() || m.exposure.has_value() || m.datetime.has_value();
}

PhotoInfo PhotoInfo::from_path(const std::string& path, metadata::PhotoMetadata summary) {
  PhotoInfo p;
  p.path = path;
  if (auto name = path_rules::file_name(path)) {
    p.filename = json_io::sanitize_utf8(*name);
    // For example, "IMG.JPG" gives extension "jpg", while ".hidden" has no extension and keeps an
    // empty one.
    if (auto ext = path_rules::extension(*name)) p.extension = text_case::to_lower(json_io::sanitize_utf8(*ext));
  }
  struct stat st {};
  // When the stat fails or is not admitted, size_bytes stays 0 rather than failing the record.
  if (metaweft::stat_admitted(path, st)) p.size_bytes = static_cast<std::uint64_t>(st.st_size);
  p.has_camera_metadata = photo::has_camera_metadata(summary);
  p.metadata = std::move(summary);
  return p;
}

}  // namespace Snapmender_lib::models::photo
