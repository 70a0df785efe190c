#pragma once
// Pentax: the special-tag conversion offered every entry and the binary records.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

// Nothing when the entry is not one of the special tags (or fails its shape test). Numbers of
// 16 and 32 bits are read in the note's byte order; byte strings as stored.
std::optional<std::vector<Tag>> pentax_special_tag_conv(std::uint16_t tag_id, std::uint16_t type,
                                                        std::uint32_t count,
                                                        std::span<const std::uint8_t> bytes,
                                                        bool big_endian);
// The camera name of a PentaxModelID number.
std::optional<std::string_view> pentax_model_id_name(std::uint32_t id);
// The lens name of a key "series model" ("7 222").
std::optional<std::string_view> pentax_lens_type_name(std::string_view key);
// Seconds as "1/n" below one second, whole seconds from one second up.
std::string print_exposure_time(double seconds);
std::vector<Tag> decode_pentax_lens_rec(std::span<const std::uint8_t> bytes);
std::vector<Tag> decode_pentax_sr_info(std::span<const std::uint8_t> bytes);
std::vector<Tag> decode_pentax_camera_settings(std::span<const std::uint8_t> bytes,
                                               bool big_endian, std::string_view model);
std::vector<Tag> decode_pentax_ae_info(std::span<const std::uint8_t> bytes);
std::vector<Tag> decode_pentax_lens_info(std::span<const std::uint8_t> bytes);
std::vector<Tag> decode_pentax_flash_info(std::span<const std::uint8_t> bytes);
std::vector<Tag> decode_pentax_camera_info(std::span<const std::uint8_t> bytes, bool big_endian);
std::vector<Tag> decode_pentax_battery_info(std::span<const std::uint8_t> bytes);
std::vector<Tag> decode_pentax_af_info(std::span<const std::uint8_t> bytes, bool big_endian);
std::vector<Tag> decode_pentax_color_info(std::span<const std::uint8_t> bytes);

}  // namespace metaweft::metadata::makernotes
