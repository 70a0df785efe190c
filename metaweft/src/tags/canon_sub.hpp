#pragma once
// Canon maker-note arrays whose position gives a number its meaning: CameraSettings,
// ShotInfo and FocalLength, with the lens names and the small print helpers they share.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"
#include "metaweft/value.hpp"

namespace metaweft::tags::canon_sub {

// A tag of group MakerNotes/Canon/Camera whose description and text id are its name.
Tag mkt(std::string_view name, Value raw, std::string print);

std::vector<Tag> decode_camera_settings(std::span<const std::int16_t> values);
std::vector<Tag> decode_shot_info(std::span<const std::int16_t> values, std::string_view model);
std::vector<Tag> decode_focal_length(std::span<const std::int16_t> values,
                                     std::string_view model);

std::string flash_bits_str(std::int16_t bits);
std::string print_exposure_time(double seconds);
std::string print_fraction(double x);
std::string canon_white_balance_str(std::int16_t v);

// The lens's name for a Canon lens-type number, or nothing.
std::optional<std::string_view> canon_lens_type_name(std::uint16_t id);

}  // namespace metaweft::tags::canon_sub
