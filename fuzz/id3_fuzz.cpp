// The MP3 and AIFF readers and the ID3 writer over arbitrary bytes; every written file must read
// back through the reader of its kind.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/read_budget.hpp"
#include "formats/aiff.hpp"
#include "formats/id3.hpp"
#include "writer/container_writers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace mw = metaweft;
  static const mw::writer::Pairs pairs = {
      {"Title", "Fuzz"}, {"Comment", "c"}, {"Year", "2024"}, {"Lyrics", "la"}, {"Make", "none"}, {"title", "again"}};
  std::span<const std::uint8_t> in(data, size);
  mw::read_budget::start(size);
  (void)mw::formats::id3::read_mp3(in);
  const bool aiff = mw::formats::aiff::read_aiff(in).ok();
  auto out = mw::writer::id3_writer::write_id3(in, pairs);
  if (!out) return 0;
  mw::read_budget::start(out->size());
  if (aiff) {
    if (!mw::formats::aiff::read_aiff(*out)) std::abort();
  } else if (mw::formats::id3::read_mp3(*out)->empty()) {
    std::abort();  // a written tag always gives frames and its size
  }
  return 0;
}
