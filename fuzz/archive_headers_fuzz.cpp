// The gzip, 7z, RAR, ISO 9660 and PCAP/PCAPNG header readers, each over the same bytes.
#include <cstddef>
#include <cstdint>

#include "base/read_budget.hpp"
#include "formats/gzip.hpp"
#include "formats/iso.hpp"
#include "formats/pcap.hpp"
#include "formats/rar.hpp"
#include "formats/sevenz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace f = metaweft::formats;
  const std::span<const std::uint8_t> d(data, size);
  for (auto* read : {&f::gzip::read_gzip, &f::sevenz::read_7z, &f::rar::read_rar, &f::iso::read_iso,
                     &f::pcap::read_pcap, &f::pcap::read_pcapng}) {
    metaweft::read_budget::start(size);
    auto tags = read(d);
    (void)tags;
  }
  return 0;
}
