// The two per-thread read options; the read pipeline sets them at the start of every read.
#include "formats/pdf.hpp"
#include "metadata/exif.hpp"

namespace metaweft::metadata::exif {
thread_local std::uint8_t SHOW_UNKNOWN = 0;
}

namespace metaweft::formats::pdf {
thread_local bool PROCESS_COMPRESSED = false;
}
