// Detection and the whole read of every kind of file. The first two bytes choose the name's
// extension among all the engine's kinds (or none), so every reader is reached by signature or
// by extension, including readers added later; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "metaweft/file_type.hpp"
#include "metaweft/metaweft.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  namespace ft = metaweft::file_type;
  std::string path = "fuzz";
  const std::size_t kind = data[0] % (ft::kFileTypeCount + 1);
  if (kind < ft::kFileTypeCount) {
    const auto exts = ft::extensions(static_cast<metaweft::FileType>(kind));
    if (!exts.empty()) path += "." + std::string(exts[data[1] % exts.size()]);
  }
  static const metaweft::Metaweft plain;
  static const metaweft::Metaweft everything = [] {
    metaweft::Metaweft h;
    h.extract_embedded = true;
    h.process_compressed = true;
    h.show_unknown = 2;
    return h;
  }();
  const std::span<const std::uint8_t> file(data + 2, size - 2);
  const auto& handle = (data[1] & 0x80) ? everything : plain;
  (void)handle.extract_info_from_bytes(file, path);
  return 0;
}
