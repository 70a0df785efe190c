#include "file_util.hpp"

#include "engine/metadata_engine.hpp"

namespace Snapmender_lib::file_util {

metaweft::Result<std::vector<std::uint8_t>> read_file(const std::string& path) {
  return metaweft::read_regular_file(path);
}

std::string failure_text(const metaweft::Error& e) {
  // A refusal of the engine's own (a read-only file, a path out of reach) says more than errno.
  if (e.kind == metaweft::Error::Kind::Io && e.text == metaweft::Error::io(e.os_code).text)
    return engine::metadata_engine::os_error_text(e.os_code);
  return e.text;
}

}  // namespace Snapmender_lib::file_util
