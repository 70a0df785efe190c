#pragma once
// One photo of an analysed set.

#include <cstdint>
#include <optional>
#include <string>

#include "json_io.hpp"
#include "models/metadata.hpp"

namespace Snapmender_lib::models::photo {

struct PhotoInfo {
  std::string path;
  std::string filename;
  std::string extension;
  std::uint64_t size_bytes = 0;
  bool has_camera_metadata = false;
  std::optional<metadata::PhotoMetadata> metadata;

  // Name, lower-cased extension and size of `path`; camera data when the summary has a camera,
  // exposure or date record.
  static PhotoInfo from_path(const std::string& path, metadata::PhotoMetadata summary);
};

bool has_camera_metadata(const metadata::PhotoMetadata& m);

json_io::Json to_json(const PhotoInfo& p);

}  // namespace Snapmender_lib::models::photo
