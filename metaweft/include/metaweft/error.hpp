#pragma once
// The engine's error: a closed set of kinds with a payload; its debug text is part of the interface.

#include <cstddef>
#include <cstdint>
#include <string>

namespace metaweft {
namespace error {

struct Error {
  enum class Kind : std::uint8_t {
    Io,
    UnsupportedFileType,
    InvalidData,
    TagNotFound,
    InvalidTiffHeader,
    InvalidExif,
    InvalidIptc,
    InvalidXmp,
    TruncatedData,
    ConversionError,
  };

  Kind kind = Kind::InvalidData;
  std::string text;            // payload of the text kinds; the OS message for Io
  std::size_t expected = 0;    // TruncatedData
  std::size_t actual = 0;      // TruncatedData
  int os_code = 0;             // Io: errno

  static Error io(int errno_value);
  static Error unsupported_file_type(std::string t) { return {Kind::UnsupportedFileType, std::move(t)}; }
  static Error invalid_data(std::string t) { return {Kind::InvalidData, std::move(t)}; }
  static Error tag_not_found(std::string t) { return {Kind::TagNotFound, std::move(t)}; }
  static Error invalid_tiff_header() { return {Kind::InvalidTiffHeader, {}}; }
  static Error invalid_exif(std::string t) { return {Kind::InvalidExif, std::move(t)}; }
  static Error invalid_iptc(std::string t) { return {Kind::InvalidIptc, std::move(t)}; }
  static Error invalid_xmp(std::string t) { return {Kind::InvalidXmp, std::move(t)}; }
  static Error truncated_data(std::size_t exp, std::size_t act) {
    Error e{Kind::TruncatedData, {}};
    e.expected = exp;
    e.actual = act;
    return e;
  }
  static Error conversion_error(std::string t) { return {Kind::ConversionError, std::move(t)}; }

  // e.g. InvalidData("not a PNG file"), TruncatedData { expected: 16, actual: 9 },
  // Io(Os { code: 2, kind: NotFound, message: "No such file or directory" })
  std::string debug_string() const;

  friend bool operator==(const Error&, const Error&) = default;
};

// The kind word of an OS error number (NotFound, PermissionDenied, ...).
const char* io_kind_word(int errno_value);
// Text quoted the way debug texts quote payloads.
std::string debug_quote(const std::string& s);

}  // namespace error

using error::Error;

}  // namespace metaweft
