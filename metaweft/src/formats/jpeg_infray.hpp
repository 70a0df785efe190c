#pragma once
// InfiRay thermal-camera records in APP2 ("IJPEG") and APP4-APP9. Each takes the whole
// payload and never fails.

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

std::vector<Tag> decode_infray_version(std::span<const std::uint8_t> payload);
std::vector<Tag> decode_infray_factory(std::span<const std::uint8_t> payload);
std::vector<Tag> decode_infray_picture(std::span<const std::uint8_t> payload);
std::vector<Tag> decode_infray_mixmode(std::span<const std::uint8_t> payload);
std::vector<Tag> decode_infray_opmode(std::span<const std::uint8_t> payload);
std::vector<Tag> decode_infray_isothermal(std::span<const std::uint8_t> payload);
std::vector<Tag> decode_infray_sensor(std::span<const std::uint8_t> payload);

}  // namespace metaweft::formats::jpeg
