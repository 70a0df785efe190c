#pragma once
// The File group that ends every successful read's reader stage.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/file_type.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::file_tags {

// Appends the File-group tags; `kind` is absent after a read only the extension step answered.
void append_file_tags(std::vector<Tag>& tags, std::optional<FileType> kind,
                      std::span<const std::uint8_t> data, std::string_view path);

}  // namespace metaweft::file_tags
