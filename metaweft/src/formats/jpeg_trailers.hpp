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

inline constexpr std::uint64_t kNpos = UINT64_MAX;
using Ranges = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// Where the trailer searches over the whole file land, found in one pass over its bytes.
struct TrailerPlaces {
  std::uint64_t photo_mechanic = kNpos;  // the first "cbipcbbl"
  // FotoStation footers whose record can yield tags (its IPTC share already taken), ascending.
  std::vector<std::uint64_t> fotostation;
  // The first "Photoshop 3.0\0" after the first FF DA that is not inside a walked APP13 payload.
  std::uint64_t later_photoshop = kNpos;
  // The last well-formed "CANON OPTIONAL DATA" block (header, data, footer), searched backwards.
  std::optional<FileSpan> canon_vrd;
  std::uint64_t samsung = kNpos;  // the last "QDIOBS"
  std::uint64_t mie = kNpos;      // the last 7E 10 04 FE
};

// `walked_app13` are the [begin, end) file ranges of the APP13 payloads the walk read,
// ascending; `handoff` pays for the FotoStation IPTC records in file order.
TrailerPlaces find_trailer_places(FileSpan file, const Ranges& walked_app13, IptcHandoff& handoff);

// The pass's filter, by instruction set; find_trailer_places takes the best this CPU has. The
// others stay reachable so each one can be checked against the plain one.
enum class TrailerScan { Plain, Avx2, Avx512 };
std::vector<TrailerScan> supported_trailer_scans();  // Plain first, the best last
TrailerPlaces find_trailer_places(FileSpan file, const Ranges& walked_app13, IptcHandoff& handoff,
                                  TrailerScan scan);

void read_afcp_trailer(FileSpan file, std::vector<Tag>& out, IptcHandoff& handoff);
void read_photo_mechanic_trailer(FileSpan file, std::uint64_t at, std::vector<Tag>& out);
void read_fotostation_trailer(FileSpan file, const std::vector<std::uint64_t>& footers, std::vector<Tag>& out);
void read_later_photoshop(FileSpan file, std::uint64_t at, std::vector<Tag>& out);
std::optional<FileSpan> find_canon_vrd_block(FileSpan file);
void read_canon_vrd_trailer(std::optional<FileSpan> block, std::vector<Tag>& out);
void read_samsung_trailer(FileSpan file, std::uint64_t at, std::vector<Tag>& out);
void read_mie_trailer(FileSpan file, std::uint64_t at, std::vector<Tag>& out);
void check_iptc_digest(std::vector<Tag>& tags);
void flir_fixup(FileSpan file, std::vector<Tag>& tags);

}  // namespace metaweft::formats::jpeg
