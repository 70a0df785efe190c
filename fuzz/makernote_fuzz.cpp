// Maker notes of every vendor from hostile bytes.
// Input: one flag byte (bit 0: the enclosing block is big-endian), the camera make up to a NUL,
// the model up to a NUL, then the note itself; its offsets count from the note's first byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/read_budget.hpp"
#include "metadata/makernotes.hpp"

namespace {

std::string_view take_text(std::span<const std::uint8_t>& in) {
  const auto nul = std::find(in.begin(), in.end(), std::uint8_t{0});
  const auto n = static_cast<std::size_t>(nul - in.begin());
  const std::string_view text(reinterpret_cast<const char*>(in.data()), n);
  in = in.subspan(std::min(in.size(), n + 1));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace metaweft::metadata::makernotes;
  namespace read_budget = metaweft::read_budget;
  if (size < 1) return 0;
  std::span<const std::uint8_t> in(data + 1, size - 1);
  const bool big_endian = (data[0] & 1) != 0;
  const std::string_view make = take_text(in);
  const std::string_view model = take_text(in);
  read_budget::start(in.size());
  (void)parse_makernotes(in, 0, in.size(), make, model, big_endian);
  read_budget::start(in.size());
  (void)parse_canon_cr3_makernotes(in, model);
  return 0;
}
