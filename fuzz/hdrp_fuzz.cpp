// The HDR+ capture record from hostile bytes. The first byte picks the stage: 0 the whole
// decoder over base64 text (keystream seeded with a fixed test seed), 1 a gzip member and
// the message inside it, 2 the DEFLATE decoder alone, 3 the message walk alone.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/read_budget.hpp"
#include "metadata/google_hdrp.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace hdrp = metaweft::metadata::google_hdrp;
  constexpr std::uint64_t kFuzzSeed = 0x0123456789ABCDEFULL;
  if (size < 1) return 0;
  const std::span<const std::uint8_t> in(data + 1, size - 1);
  metaweft::read_budget::start(in.size());
  std::vector<metaweft::Tag> tags;
  switch (data[0] % 4) {
    case 0:
      (void)hdrp::decode_hdrp_makernote_with_seed(
          std::string_view(reinterpret_cast<const char*>(in.data()), in.size()), kFuzzSeed);
      break;
    case 1:
      if (auto message = hdrp::gunzip(in)) hdrp::parse_protobuf(*message, "", tags);
      break;
    case 2: (void)hdrp::inflate_raw(in, 1 << 20); break;
    default: hdrp::parse_protobuf(in, "", tags); break;
  }
  return 0;
}
