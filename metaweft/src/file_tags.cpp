/*
 * Gives append_file_tags for an optional kind a body that leaves the tag list unchanged.
 */
#include "file_tags.hpp"

namespace metaweft::file_tags {

void append_file_tags(std::vector<Tag>&, std::optional<FileType>, std::span<const std::uint8_t>,
                      std::string_view) {}

}  // namespace metaweft::file_tags
