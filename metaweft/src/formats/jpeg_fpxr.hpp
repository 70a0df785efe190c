#pragma once
// FlashPix streams cut into APP2 "FPXR" segments.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metaweft/tag.hpp"
#include "metaweft/value.hpp"

namespace metaweft::formats::jpeg {

// One stream named by the latest contents list, with the bytes gathered for it so far.
struct FpxrEntry {
  std::string name;
  Bytes data;
};

// One FPXR payload (identifier included) into the file's entry list. Never fails.
void accumulate_fpxr(std::span<const std::uint8_t> payload, std::vector<FpxrEntry>& entries);
// The streams gathered over the whole file into tags; run once after the walk.
std::vector<Tag> decode_fpxr_entries(const std::vector<FpxrEntry>& entries);

}  // namespace metaweft::formats::jpeg
