#pragma once
// The engine's one capped inflater (zlib streams and raw deflate). Output grows as it comes;
// nothing is reserved from a size the file states. Callers charge the read's copy budget for
// the bytes they keep.

#include <cstddef>

#include "base/byte_reader.hpp"
#include "metaweft/value.hpp"

namespace metaweft::inflate {

enum class Stream { Zlib, RawDeflate };

enum class Status {
  Complete,  // the stream ended cleanly
  Damaged,   // bad data or input ended first; `bytes` holds what came before
  OverCap,   // output passed the cap; `bytes` holds the first `cap` bytes
};

struct Result {
  Bytes bytes;
  Status status = Status::Damaged;
};

Result inflate_capped(ByteSpan in, Stream kind, std::size_t cap);

}  // namespace metaweft::inflate
