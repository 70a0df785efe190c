/*
 * Fits an EXIF block to a re-encoded image: sets orientation, pixel width and height when both are
 * non-zero, and the thumbnail, then merges these into the block.
 */
#include "metaweft/exif_block.hpp"

#include "writer/write_plan.hpp"

namespace metaweft::exif_block {

std::optional<Bytes> fit_to_new_image(std::span<const std::uint8_t> block, const NewImage& image) {
  namespace ew = writer::exif_writer;
  // Only an "MM" start means big-endian; anything else is written little-endian.
  const bool big = block.size() >= 2 && block[0] == 'M' && block[1] == 'M';
  write_plan::ExifEdits edits;
  edits.set.push_back({{ew::encode_u16(image.orientation, big), 0x0112, 3}, 0, image.orientation == 1});
  if (image.width && image.height) {
    edits.set.push_back({{ew::encode_u32(image.width, big), 0xA002, 4}, 1, true});
    edits.set.push_back({{ew::encode_u32(image.height, big), 0xA003, 4}, 1, true});
  }
  edits.thumbnail = image.thumbnail;
  return write_plan::merge_exif_block(block, edits);
}

}  // namespace metaweft::exif_block
