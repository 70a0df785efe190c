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
};

json_io::Json to_json(const PhotoInfo& p);

}  // namespace Snapmender_lib::models::photo
