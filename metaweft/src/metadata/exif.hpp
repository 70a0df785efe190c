#pragma once
// TIFF/EXIF directory reader: the entry points other readers call.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::metadata::exif {

// Unknown-tag level of the current read (set by the read pipeline on the reading thread).
extern thread_local std::uint8_t SHOW_UNKNOWN;

struct ExifReader {
  // A TIFF-structured block ("II"/"MM", 42, IFD0 offset) into tags.
  static Result<std::vector<Tag>> read(std::span<const std::uint8_t> data);
};

}  // namespace metaweft::metadata::exif
