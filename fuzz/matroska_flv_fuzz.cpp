// The Matroska and FLV readers over arbitrary bytes, and the Matroska writer with a fixed pair
// list, then a long title over its output: every file it writes must read back, and hold the new
// simple tag (the reader stops at the first Cluster, while the writer keeps a file's Tags where
// they stand, often after it).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <cstdlib>
#include <span>

#include "base/read_budget.hpp"
#include "formats/flv.hpp"
#include "formats/matroska.hpp"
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
  static constexpr std::string_view kName = "FUZZ";
  if (std::search(out->begin(), out->end(), kName.begin(), kName.end()) == out->end()) std::abort();

  // A long title grows the Segment info past what positions stored in few bytes can reach.
  static const mw::writer::Pairs long_title = {{"Title", std::string(300, 'T')}};
  auto again = mw::writer::matroska_writer::write_matroska(*out, long_title);
  if (!again) return 0;
  mw::read_budget::start(again->size());
  if (!mw::formats::matroska::read_matroska(*again)) std::abort();
  if (std::search(again->begin(), again->end(), kName.begin(), kName.end()) == again->end()) std::abort();
  return 0;
}
