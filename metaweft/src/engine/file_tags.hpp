#pragma once
// The File group that ends every successful read's reader stage.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/file_type.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::file_tags {

// A tag of group ("File", "File", "Other") whose description and id are its name.
Tag mk_file_tag(const std::string& name, Value value);

// What FileType, MIMEType and FileTypeExtension say a file is.
struct KindFacts {
  std::string_view name;         // FileType's value, e.g. "Jpeg"
  std::string_view description;  // its print text, e.g. "JPEG image"
  std::string_view mime;
  std::string_view extension;    // the main one, lower case
};
KindFacts facts_of(FileType kind);

// Appends the File-group tags; without a kind (nullopt) FileType, MIMEType and
// FileTypeExtension are left out.
void append_file_tags(std::vector<Tag>& tags, std::optional<FileType> kind,
                      std::span<const std::uint8_t> data, std::string_view path);
// The same for a file detection did not recognise, with the kind of the extension row that read it.
void append_file_tags(std::vector<Tag>& tags, const KindFacts& kind, std::span<const std::uint8_t> data,
                      std::string_view path);

// Seconds since 1970 as "YYYY:MM:DD hh:mm:ss" in UTC.
std::string unix_to_datetime(std::uint64_t seconds);

// The FileSize tag of a size in bytes: U32 below 4 GiB, the exact size as F64 from there on.
Tag file_size_tag(std::uint64_t size);
// "512 bytes", "1.5 kB", "1.0 MB", "3.0 GB".
std::string file_size_text(std::uint64_t size);

enum class ByteOrder : std::uint8_t { Little, Big };
// The byte order mark of the file's main EXIF block, found without parsing it.
std::optional<ByteOrder> find_exif_byte_order(std::span<const std::uint8_t> data);

}  // namespace metaweft::file_tags
