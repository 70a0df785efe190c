// The Matroska and FLV readers over arbitrary bytes, and the Matroska writer with a fixed pair
// list: every file it writes must read back with the new simple tag.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/flv.hpp"
#include "formats/matroska.hpp"
#include "read_budget.hpp"
#include "writer/container_writers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace mw = metaweft;
  std::span<const std::uint8_t> in(data, size);
  mw::read_budget::start(size);
  (void)mw::formats::flv::read_flv(in);
  (void)mw::formats::matroska::read_matroska(in);

  static const mw::writer::Pairs pairs = {{"Title", "Fuzz"}, {"FUZZ", "1"}};
  auto out = mw::writer::matroska_writer::write_matroska(in, pairs);
  if (!out) return 0;
  mw::read_budget::start(out->size());
  auto tags = mw::formats::matroska::read_matroska(*out);
  if (!tags) std::abort();
  bool found = false;
  for (const auto& t : *tags) found |= t.name == "FUZZ" && t.print_value == "1";
  if (!found) std::abort();
  return 0;
}
