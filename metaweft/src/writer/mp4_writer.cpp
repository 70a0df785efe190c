#include "writer/container_writers.hpp"

#include "encoding.hpp"

namespace metaweft::writer::mp4_writer {

std::optional<IlstKey> tag_to_ilst_key(std::string_view name) {
  const std::string l = encoding::to_lower(name);
  auto c = [](const char (&k)[5]) {
    return IlstKey{std::uint8_t(k[0]), std::uint8_t(k[1]), std::uint8_t(k[2]), std::uint8_t(k[3])};
  };
  auto a9 = [](const char (&k)[4]) {
    return IlstKey{0xA9, std::uint8_t(k[0]), std::uint8_t(k[1]), std::uint8_t(k[2])};
  };
  if (l == "year" || l == "date") return a9("day");
  if (l == "title") return a9("nam");
  if (l == "album") return a9("alb");
  if (l == "genre") return a9("gen");
  if (l == "artist") return a9("ART");
  if (l == "writer" || l == "composer") return a9("wrt");
  if (l == "lyrics") return a9("lyr");
  if (l == "comment") return a9("cmt");
  if (l == "encoder" || l == "encodedby") return a9("too");
  if (l == "grouping") return a9("grp");
  if (l == "description") return a9("des");
  if (l == "copyright") return c("cprt");
  if (l == "albumartist") return c("aART");
  return std::nullopt;
}

}  // namespace metaweft::writer::mp4_writer
