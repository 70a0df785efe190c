// TIFF/EXIF blocks, IPTC datasets and ICC profiles from hostile bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "metadata/exif.hpp"
#include "metadata/iptc.hpp"

// Each reader is held to a budget started at the input size; the restart before the GPS read means
// it never sees what the first EXIF read spent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace metaweft;
  const std::span<const std::uint8_t> in(data, size);
  read_budget::start(size);
  (void)metadata::exif::ExifReader::read(in);
  // The IPTC and ICC readers that follow share whatever this second budget has left.
  read_budget::start(size);
  (void)metadata::exif::ExifReader::read_as_named_ifd(in, "GPS");
  (void)metadata::iptc::IptcReader::read(in);
  (void)formats::icc::read_icc(in);
  return 0;
}
