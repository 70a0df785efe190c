#pragma once
// An EXIF block (the TIFF structure after "Exif\0\0") fitted to a new image made from the same
// photo. The write road's merge makes the change, so the maker note, the Interop directory and
// the byte order stay valid and every other entry keeps its bytes.

#include <cstdint>
#include <optional>
#include <span>

#include "metaweft/value.hpp"

namespace metaweft::exif_block {

struct NewImage {
  std::uint16_t orientation = 1;        // IFD0 Orientation; 1 is added only over an existing tag
  std::uint32_t width = 0, height = 0;  // ExifImageWidth/Height, where the block has them; 0 keeps them
  // IFD1's JPEG thumbnail: nullopt keeps IFD1, empty drops it, other bytes replace the thumbnail.
  // A block without IFD1 gets none.
  std::optional<Bytes> thumbnail;
};

// nullopt when the block has no readable TIFF header or IFD0.
std::optional<Bytes> fit_to_new_image(std::span<const std::uint8_t> block, const NewImage& image);

// Whether an entry tells how the image is stored (its geometry, encoding, strips and offsets,
// the versions of the formats) rather than about the photo. GPS and Interop ids overlap the
// others, so the directory counts.
enum class Directory : std::uint8_t { Image, Exif, Gps, Interop };
bool entry_describes_file(std::uint16_t tag, Directory directory);

}  // namespace metaweft::exif_block
