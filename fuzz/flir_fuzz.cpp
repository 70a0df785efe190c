// The thermal-camera decoders over arbitrary bytes: the first byte picks FLIR FFF blocks, one of
// the seven InfiRay payloads or an FPF header.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/read_budget.hpp"
#include "formats/flir_fpf.hpp"
#include "formats/jpeg_flir.hpp"
#include "formats/jpeg_infray.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  namespace jp = metaweft::formats::jpeg;
  metaweft::read_budget::start(size);
  const std::span<const std::uint8_t> d(data + 1, size - 1);
  switch (data[0] % 9) {
    case 0: (void)jp::decode_flir_fff(d); break;
    case 1: (void)jp::decode_infray_version(d); break;
    case 2: (void)jp::decode_infray_factory(d); break;
    case 3: (void)jp::decode_infray_picture(d); break;
    case 4: (void)jp::decode_infray_mixmode(d); break;
    case 5: (void)jp::decode_infray_opmode(d); break;
    case 6: (void)jp::decode_infray_isothermal(d); break;
    case 7: (void)jp::decode_infray_sensor(d); break;
    default: (void)metaweft::formats::flir_fpf::read_fpf(d); break;
  }
  return 0;
}
