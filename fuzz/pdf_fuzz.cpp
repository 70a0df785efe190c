// The PDF reader over arbitrary bytes (with and without inflating metadata streams), then the
// Info writer, whose output must read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/read_budget.hpp"
#include "formats/pdf.hpp"
#include "writer/container_writers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace mw = metaweft;
  const std::span<const std::uint8_t> d(data, size);
  mw::read_budget::start(size);
  mw::formats::pdf::PROCESS_COMPRESSED = size % 2 == 0;
  (void)mw::formats::pdf::read_pdf(d);
  mw::formats::pdf::PROCESS_COMPRESSED = false;
  auto out = mw::writer::pdf_writer::write_pdf(d, {{"Title", "A (b) \\ c"}, {"Creator", "J\xC3\xB6rg"}, {"Producer", "p"}});
  if (out) {
    mw::read_budget::start(out->size());
    if (!mw::formats::pdf::read_pdf(*out).ok()) std::abort();
  }
  return 0;
}
