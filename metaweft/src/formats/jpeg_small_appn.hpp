#pragma once
// Small APPn decoders: NITF and EPPIM (APP6), SPIFF (APP8), Media Jukebox (APP9) and
// GraphicConverter (APP15). None fails.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

std::vector<Tag> process_nitf(std::span<const std::uint8_t> data);
std::vector<Tag> process_eppim(std::span<const std::uint8_t> data);
std::vector<Tag> process_spiff(std::span<const std::uint8_t> data);
std::vector<Tag> process_media_jukebox_xml(std::span<const std::uint8_t> xml);
std::vector<Tag> process_graphicconverter(std::span<const std::uint8_t> payload);

// Valid UTF-8 text without the Unicode white space at its ends (the APPn text decoders' rule).
std::string_view trim_unicode_whitespace(std::string_view s);
// A decimal number: optional sign, digits with an optional fraction, optional exponent, and
// nothing else (no "inf" or "nan"); nullopt past the double range.
std::optional<double> parse_decimal(std::string_view s);

}  // namespace metaweft::formats::jpeg
