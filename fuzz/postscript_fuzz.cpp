// The PostScript/EPS reader over arbitrary bytes, then the DSC comment writer, whose output must
// read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/read_budget.hpp"
#include "formats/postscript.hpp"
#include "writer/container_writers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace mw = metaweft;
  const std::span<const std::uint8_t> d(data, size);
  mw::read_budget::start(size);
  const bool readable = mw::formats::postscript::read_postscript(d).ok();
  auto out = mw::writer::ps_writer::write_postscript(d, {{"Title", "New\r\ntitle"}, {"Author", "Ann"}, {"CreateDate", "x"}});
  if (out) {
    mw::read_budget::start(out->size());
    if (readable && !mw::formats::postscript::read_postscript(*out).ok()) std::abort();
  }
  return 0;
}
