#pragma once
// The JPEG reader's after-walk searches over the whole file and its final fix-ups.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

using FileSpan = std::span<const std::uint8_t>;

// Bytes the AFCP and FotoStation searches may scan and hand to the IPTC reader in one file:
// a small multiple of its size, so that overlapping records cannot make the work quadratic.
class IptcHandoff {
 public:
  explicit IptcHandoff(std::size_t file_size);
  bool take(std::uint64_t n);

 private:
  std::uint64_t left_;
};

void read_afcp_trailer(FileSpan file, std::vector<Tag>& out, IptcHandoff& handoff);
void read_photo_mechanic_trailer(FileSpan file, std::vector<Tag>& out);
void read_fotostation_trailer(FileSpan file, std::vector<Tag>& out, IptcHandoff& handoff);
// `walked_app13` are the [begin, end) file ranges of the APP13 payloads the walk read, ascending.
void read_later_photoshop(FileSpan file,
                          const std::vector<std::pair<std::uint64_t, std::uint64_t>>& walked_app13,
                          std::vector<Tag>& out);
// The last well-formed "CANON OPTIONAL DATA" block (header, data, footer), searched backwards.
std::optional<FileSpan> find_canon_vrd_block(FileSpan file);
void read_canon_vrd_trailer(FileSpan file, std::vector<Tag>& out);
void read_samsung_trailer(FileSpan file, std::vector<Tag>& out);
void read_mie_trailer(FileSpan file, std::vector<Tag>& out);
void check_iptc_digest(std::vector<Tag>& tags);
void flir_fixup(FileSpan file, std::vector<Tag>& tags);

}  // namespace metaweft::formats::jpeg
