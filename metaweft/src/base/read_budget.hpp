#pragma once
// Two copy bounds per engine read, each clamp(4 x input size, 64 MiB, 256 MiB), so that neither
// kind of copy can starve the other:
// - bytes: bytes copied out of the file into Binary/Undefined values, the buffers readers fill
//   on the way to them (inflated streams, sectors, reassembled blocks), and list values at
//   element count x sizeof(Value);
// - tags: each tag made from file data, its slot in the tag list plus its texts, and the texts
//   built on the way to tags.
// Whoever copies pays, once. Walkers of untrusted directories charge them; past a bound they skip
// what would overrun, and the read says so in one Warning tag.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::read_budget {

// Starts a read's bounds. Called by the read pipeline.
void start(std::size_t input_size);

// ---- the byte bound ----
// Charges n bytes; false (and nothing charged) when that would exceed what is left.
bool charge(std::uint64_t n);
// Charges a list of `count` values.
bool charge_values(std::uint64_t count);
std::uint64_t remaining();

// ---- the tag bound ----
// Charges one tag: its slot in the tag list plus `text_bytes` of text built for it.
bool charge_tag(std::uint64_t text_bytes);
// Charges n bytes of tag data a reader counts itself (texts, or slots with their texts).
bool charge_text(std::uint64_t n);
// What a tag costs the tag bound: its slot plus its texts. Its bytes are the copier's to pay.
std::uint64_t tag_cost(const Tag& tag);
std::uint64_t tags_remaining();

// Where a walker's step starts: the list's length, and the tag bound before the step's readers
// charged it themselves.
struct Mark {
  std::size_t size;
  std::uint64_t tags_left;
};
Mark mark(const std::vector<Tag>& tags);
// Charges each tag `tags` gained since `from`, for walkers whose steps push tags through many
// decoders; what the step's readers already charged counts toward them, so no tag is paid
// twice. What the bound cannot pay for is dropped; false then, and the walk should end.
bool charge_new_tags(std::vector<Tag>& tags, Mark from);

// A reader that left something out after looking at what is left, without a refused charge.
void note_bytes_short();
void note_tags_short();
// The text of the read's Warning when a bound left something out; empty otherwise.
std::string shortfall();

// The length of the input the current read started with.
std::size_t input_size();

}  // namespace metaweft::read_budget
