#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::postscript {

// A PostScript or EPS file (also with a DOS EPS binary header).
Result<std::vector<Tag>> read_postscript(std::span<const std::uint8_t> data);

// The DOS EPS binary header's PostScript section (offset, length), when the file has one.
std::optional<std::pair<std::uint64_t, std::uint64_t>> dos_eps_section(std::span<const std::uint8_t> data);
// [start, end) of the "%%" and "%!" lines the header scan reads, within a PostScript section;
// a line ends before its CR or LF.
std::vector<std::pair<std::size_t, std::size_t>> dsc_comment_lines(std::span<const std::uint8_t> section);

}  // namespace metaweft::formats::postscript
