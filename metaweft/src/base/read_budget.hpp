#pragma once
// One copy budget per engine read: bytes copied into Binary/Undefined values, list values at
// element count x sizeof(Value), and texts built from file data at their length. Walkers of
// untrusted directories charge it; past it they skip what would overrun.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::read_budget {

// Starts a read's budget: clamp(4 x input size, 64 MiB, 256 MiB). Called by the read pipeline.
void start(std::size_t input_size);
// Charges n bytes; false (and nothing charged) when that would exceed what is left.
bool charge(std::uint64_t n);
// Charges a list of `count` values.
bool charge_values(std::uint64_t count);
// Charges one tag: its slot in the tag list plus `text_bytes` of text built for it.
bool charge_tag(std::uint64_t text_bytes);
// What a tag built from file data costs: its slot plus its texts and bytes.
std::uint64_t tag_cost(const Tag& tag);
// Charges each tag `tags` gained since it held `from` entries, for walkers whose steps push tags
// through many decoders. What the budget cannot pay for is dropped; false then, and the walk
// should end.
bool charge_new_tags(std::vector<Tag>& tags, std::size_t from);
std::uint64_t remaining();
// The length of the input the current read started with.
std::size_t input_size();

}  // namespace metaweft::read_budget
