// The RealMedia, RealAudio, RealAudio metafile, Monkey's Audio and Musepack readers over
// arbitrary bytes.
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/ape.hpp"
#include "formats/ram.hpp"
#include "formats/real_audio.hpp"
#include "formats/real_media.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace mw = metaweft;
  std::span<const std::uint8_t> in(data, size);
  // The three Real readers run under one budget started from the input size.
  mw::read_budget::start(size);
  (void)mw::formats::real_media::read_real_media(in);
  (void)mw::formats::real_audio::read_real_audio(in);
  (void)mw::formats::ram::read_ram(in);
  // The budget starts again, so the APE and Musepack readers get the full size whatever the Real
  // readers used.
  mw::read_budget::start(size);
  (void)mw::formats::ape::read_ape(in);
  (void)mw::formats::ape::read_mpc(in);
  return 0;
}
