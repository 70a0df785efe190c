// The final JPEG's segment editor as generate_jpeg drives it: the input is both the original
// (EXIF, ICC profile and APP13 taken from it) and the encoded image they are put into. The
// result must parse again and give back the same EXIF block and profile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/jpeg_segments.hpp"

using Snapmender_lib::engine::jpeg_segments::JpegSegments;
using Snapmender_lib::engine::jpeg_segments::Segment;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> in(data, size);
  auto source = JpegSegments::parse(in, nullptr);
  if (!source) return 0;
  const auto exif = source->exif();
  const auto icc = source->icc_profile();
  std::vector<Segment> app13;
  for (const auto& s : source->segments())
    if (s.marker == 0xED) app13.push_back(s);

  auto out = JpegSegments::parse(std::vector<std::uint8_t>(in.begin(), in.end()), nullptr);
  if (!out) std::abort();  // the same bytes parsed once already
  if (exif) out->set_exif(*exif);
  if (icc) out->set_icc_profile(*icc);
  std::size_t position = 1;
  for (auto& s : app13) out->insert(position++, std::move(s));

  auto again = JpegSegments::parse(out->encode(), nullptr);
  if (!again) std::abort();
  if (again->exif() != exif) std::abort();
  if (icc && again->icc_profile() != icc) std::abort();
  return 0;
}
