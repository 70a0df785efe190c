#pragma once
// Small APPn decoders: NITF and EPPIM (APP6), SPIFF (APP8), Media Jukebox (APP9) and
// GraphicConverter (APP15). None fails.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

std::vector<Tag> process_nitf(std::span<const std::uint8_t> data);
std::vector<Tag> process_eppim(std::span<const std::uint8_t> data);
std::vector<Tag> process_spiff(std::span<const std::uint8_t> data);
std::vector<Tag> process_media_jukebox_xml(std::span<const std::uint8_t> xml);
std::vector<Tag> process_graphicconverter(std::span<const std::uint8_t> payload);

}  // namespace metaweft::formats::jpeg
