#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::jp2 {

// A JPEG 2000 box file (JP2, JPX, JPM, JPH): box tags.
Result<std::vector<Tag>> read_jp2(std::span<const std::uint8_t> data);
// A raw JPEG 2000 codestream: size and comment tags.
Result<std::vector<Tag>> read_j2c(std::span<const std::uint8_t> data);
// A JPEG XL file, bare codestream or box container.
Result<std::vector<Tag>> read_jxl(std::span<const std::uint8_t> data);
// The Brotli stream of a JPEG XL "brob" box (after its inner type), capped at 16 MiB and, when
// asked, charged to the read's copy budget; nullopt for damage, an empty result or too much.
std::optional<Bytes> decompress_brob(std::span<const std::uint8_t> stream, bool charge_budget);

}  // namespace metaweft::formats::jp2
