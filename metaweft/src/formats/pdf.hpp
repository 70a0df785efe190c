#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::pdf {

// Inflate compressed streams while looking for metadata (set per read on the reading thread).
extern thread_local bool PROCESS_COMPRESSED;

Result<std::vector<Tag>> read_pdf(std::span<const std::uint8_t> data);

// A PDF text string's bytes (escapes already resolved): UTF-16BE after FE FF, UTF-8 after
// EF BB BF, else PDFDocEncoding.
std::string decode_pdf_text_bytes(std::span<const std::uint8_t> bytes);

}  // namespace metaweft::formats::pdf
