// Rawzor compressed raws: only the fixed header (versions and sizes) is read.

#include "formats/rawzor.hpp"

#include <string>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "base/text_number.hpp"

namespace metaweft::formats::rawzor {

namespace {

// Every Rawzor tag carries its value as text, so versions and sizes are formatted before they
// reach here.
Tag mk(const std::string& name, const std::string& description, std::string text) {
  return misc::mktag("Rawzor", name, description, Value::string(std::move(text)));
}

}  // namespace

Result<std::vector<Tag>> read_rawzor(std::span<const std::uint8_t> data) {
  if (data.size() < 46 || !has_bytes_at(data, 0, "rawzor")) return Error::invalid_data("not a Rawzor file");
  std::vector<Tag> out;
  // Versions are little-endian hundredths: a stored 215 becomes "2.15".
  out.push_back(mk("RawzorRequiredVersion", "Rawzor Required Version", text_number::fixed(*get_u16le(data, 6) / 100.0, 2)));
  out.push_back(mk("RawzorCreatorVersion", "Rawzor Creator Version", text_number::fixed(*get_u16le(data, 8) / 100.0, 2)));
  // Both sizes are little-endian 64-bit values; only bytes 6 to 25 are read, well inside the 46
  // the length check demands.
  const std::uint64_t compressed = *get_u64(data, 10, Endian::Little), original = *get_u64(data, 18, Endian::Little);
  out.push_back(mk("OriginalFileSize", "Original File Size", std::to_string(original)));
  // Skipping a zero compressed size avoids dividing by zero; 20000000 over 8000000 prints "2.50".
  if (compressed != 0)
    out.push_back(mk("CompressionFactor", "Compression Factor",
                     text_number::fixed(double(original) / double(compressed), 2)));
  return out;
}

}  // namespace metaweft::formats::rawzor
