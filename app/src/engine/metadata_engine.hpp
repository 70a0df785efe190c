#pragma once
// The facade over the metadata engine: the photo summary, its fallback reader and comparison.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "metaweft/metaweft.hpp"
#include "models/metadata.hpp"
#include "models/transfer.hpp"

namespace Snapmender_lib::engine::metadata_engine {

inline constexpr std::string_view kTarget = "Snapmender_lib::engine::metadata_engine";

struct MetadataError {
  enum class Kind : std::uint8_t { FileNotFound, UnsupportedFormat, ReadError, WriteError, IoError };
  Kind kind = Kind::ReadError;
  std::string payload;  // for IoError: the system error's display text

  static MetadataError file_not_found(std::string p) { return {Kind::FileNotFound, std::move(p)}; }
  static MetadataError read_error(std::string t) { return {Kind::ReadError, std::move(t)}; }
  static MetadataError write_error(std::string t) { return {Kind::WriteError, std::move(t)}; }
  static MetadataError io_error(int errno_value);
  static MetadataError io_text(std::string t) { return {Kind::IoError, std::move(t)}; }

  std::string display() const;
};

// The display text of a system error: "No such file or directory (os error 2)".
std::string os_error_text(int errno_value);

template <class T>
class Outcome {
 public:
  Outcome(T v) : v_(std::move(v)) {}               // NOLINT
  Outcome(MetadataError e) : v_(std::move(e)) {}   // NOLINT
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  const MetadataError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, MetadataError> v_;
};

using models::metadata::FieldMap;
using models::metadata::PhotoMetadata;

Outcome<PhotoMetadata> read_metadata(const std::string& path);
Outcome<PhotoMetadata> read_metadata_fallback(const std::string& path);

// The value of the first candidate present in the map.
std::optional<std::string> find_field(const FieldMap& map, std::span<const std::string_view> names);
// "+100" and "100" read; "100 ", "-100", "" and overflow do not.
std::optional<std::uint32_t> parse_iso(std::string_view text);
// The whole text as a decimal floating-point number.
std::optional<double> parse_decimal(std::string_view text);
// Degrees, minutes and seconds with the reference's sign; absent when not finite.
std::optional<double> gps_coordinate(const metaweft::Value::URational dms[3], std::string_view ref);

std::vector<models::metadata::FieldDiff> compare(const PhotoMetadata& source, const PhotoMetadata& target);
void add_field_diff(std::vector<models::metadata::FieldDiff>& out, models::metadata::FieldGroup group,
                    std::string name, std::string display_name, std::optional<std::string> source,
                    std::optional<std::string> target);

// Transfer of fields from a camera original into an edited copy.
// The group a tag name falls in, by the first keyword its lower-cased form contains.
models::metadata::FieldGroup classify_field(std::string_view name);
// The groups a transfer mode takes, in group order.
std::vector<models::metadata::FieldGroup> groups_for(const models::transfer::TransferOptions& options);
// "{stem}_restored.{ext}" beside the target ("." when it has no folder).
std::string new_file_path(std::string_view target);
// Names and placeholder values that must never be written into a target.
bool never_transferred(std::string_view name, std::string_view value);
Outcome<models::transfer::TransferResult> transfer(const std::string& source, const std::string& target,
                                                   const models::transfer::TransferOptions& options);

// Test seam: replaces the engine call (nullptr restores the real engine).
using EngineReader = std::function<metaweft::Result<std::vector<metaweft::Tag>>(
    std::span<const std::uint8_t>, std::string_view)>;
void set_engine_reader_for_testing(EngineReader reader);
// Test seam: replaces the transfer's engine write (nullptr restores the real engine).
using EngineWriter = std::function<metaweft::Result<metaweft::Metaweft::WriteReport>(
    const metaweft::Metaweft&, const std::string& path)>;
void set_engine_writer_for_testing(EngineWriter writer);

}  // namespace Snapmender_lib::engine::metadata_engine
