#pragma once
// JUMBF boxes in APP11 ("JP").

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// The whole APP11 payload. Never fails.
std::vector<Tag> process_jumbf_app11(std::span<const std::uint8_t> payload);
// JUMDType and JUMDLabel of one whole description box ("jumd", header included); nothing
// for a box of fewer than 25 bytes.
void jumbf_description_tags(std::span<const std::uint8_t> box, std::vector<Tag>& out);
// Walks the boxes of one superbox's contents, nested superboxes in order, and appends the
// tags of the description boxes it reaches.
void parse_jumbf_boxes_jumd(std::span<const std::uint8_t> contents, std::vector<Tag>& out);

}  // namespace metaweft::formats::jpeg
