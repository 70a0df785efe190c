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

// The tags of an OLE property-set stream whose property ids `names` names (id 1 is always
// "CodePage"). Never fails.
std::vector<Tag> parse_ole_props(std::span<const std::uint8_t> stream, const char* (*names)(std::uint32_t));
std::vector<Tag> parse_fpxr_extension_list(std::span<const std::uint8_t> stream);
std::vector<Tag> parse_fpxr_audio_info(std::span<const std::uint8_t> stream);

}  // namespace metaweft::formats::jpeg
