#pragma once
// The final JPEG: the edited pixels re-encoded, carrying the original's EXIF, ICC profile and
// Photoshop (APP13) segments; and the proposed output path.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commands/args.hpp"
#include "commands/reply.hpp"
#include "engine/image_decoders.hpp"
#include "metaweft/file_io.hpp"

namespace Snapmender_lib::commands::generate {

inline constexpr std::string_view kTarget = "Snapmender_lib::commands::generate";

struct GenerateResult {
  bool success = false;
  std::string output_path;
  std::uint64_t file_size_bytes = 0;
  std::uint32_t fields_embedded = 0;
  std::optional<std::string> error;
};
json_io::Json to_json(const GenerateResult& r);

std::string get_default_output_path(std::string_view edited_path, const std::optional<std::string>& output_dir);

// A GenerateResult, or the text the call rejects with.
using GenerateOutcome = std::variant<GenerateResult, std::string>;
GenerateOutcome generate_jpeg(const std::string& original_path, const std::string& edited_path,
                              const std::string& output_path, std::uint8_t quality);

// The operations a test can make fail. write_all and rename return 0 or an errno value.
struct Platform {
  std::function<std::optional<std::vector<std::uint8_t>>(const engine::image_decoders::RgbImage&, int quality,
                                                         std::string& error)>
      encode;
  std::function<metaweft::Result<std::vector<std::uint8_t>>(const std::string& path)> read_original;
  std::function<int(int fd, const std::vector<std::uint8_t>& data)> write_all;
  std::function<int(const std::string& from, const std::string& to)> rename;
};
Platform default_platform();
// Empty members keep the default; a default-constructed Platform restores everything.
void set_platform_for_testing(Platform p);

// TurboJPEG encode of packed RGB at quality 1..100.
std::optional<std::vector<std::uint8_t>> encode_jpeg(const engine::image_decoders::RgbImage& img, int quality,
                                                    std::string& error);

Reply cmd_generate_jpeg(const Payload& payload);
Reply cmd_get_default_output_path(const Payload& payload);

}  // namespace Snapmender_lib::commands::generate
