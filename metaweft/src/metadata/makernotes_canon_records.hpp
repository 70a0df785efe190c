#pragma once
// Canon records the maker-note walker decodes itself: CameraInfo (common and model-specific
// fields), FileInfo, CropInfo, AspectInfo, ProcessingInfo, MeasuredColor, SensorInfo,
// AFMicroAdj and VignettingCorr.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"

namespace metaweft::metadata::makernotes {

// Seconds since 1970 as "YYYY:MM:DD hh:mm:ss" in UTC.
std::string unix_time_to_datetime(std::uint32_t seconds);

// Fields common to every CameraInfo layout.
std::vector<Tag> decode_canon_camera_info_common(std::span<const std::uint8_t> bytes,
                                                 std::uint32_t count, bool big_endian);
// The model-specific CameraInfo fields; layout_found: the generated selector knew the model.
std::vector<Tag> decode_canon_camera_info_fields(std::span<const std::uint8_t> bytes,
                                                 std::uint32_t count, bool big_endian,
                                                 std::string_view model, bool layout_found);
// Records 0x0093, 0x0098, 0x009A, 0x00A0, 0x00AA, 0x00E0, 0x4013 and 0x4015.
std::vector<Tag> decode_canon_record(std::uint16_t tag_id, std::span<const std::uint8_t> bytes,
                                     std::uint32_t count, bool big_endian,
                                     std::string_view model);

}  // namespace metaweft::metadata::makernotes
