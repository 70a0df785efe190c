// PostScript DSC header comments replaced in place. In a DOS EPS file the binary header follows:
// the section length, previews stored after the section, and the checksum (FF FF, "none").

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "formats/postscript.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::ps_writer {

namespace {

std::optional<std::string_view> comment_of(std::string_view name) {
  const std::string l = encoding::to_lower(name);
  if (l == "title") return "%%Title";
  if (l == "for" || l == "author") return "%%For";
  if (l == "creator") return "%%Creator";
  if (l == "createdate" || l == "creationdate") return "%%CreationDate";
  return std::nullopt;
}

void put_u32le(Bytes& b, std::size_t at, std::uint64_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

Result<Bytes> write_postscript(ByteView data, const Pairs& pairs, std::vector<bool>* changed) {
  std::uint64_t start = 0, length = data.size();
  const auto dos = formats::postscript::dos_eps_section(data);
  if (dos) {
    if (!in_range(data.size(), dos->first, dos->second))
      return Error::invalid_data("EPS header points outside the file");
    start = dos->first;
    length = dos->second;
  }
  if (!has_bytes_at(data, start, "%!PS") && !has_bytes_at(data, start, "%!Ad"))
    return Error::invalid_data("not a PostScript file");
  if (changed) changed->assign(pairs.size(), false);

  Bytes section(data.begin() + static_cast<std::ptrdiff_t>(start),
                data.begin() + static_cast<std::ptrdiff_t>(start + length));
  bool any = false;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    auto comment = comment_of(pairs[i].first);
    if (!comment) continue;
    const std::string prefix = std::string(*comment) + ":";
    // Only a line the reader's header scan reads; CR and LF would start new PostScript lines.
    std::string value = pairs[i].second;
    std::replace(value.begin(), value.end(), '\r', ' ');
    std::replace(value.begin(), value.end(), '\n', ' ');
    const std::string line = prefix + " (" + value + ")";
    bool found = false;
    for (auto [b, e] : formats::postscript::dsc_comment_lines(section)) {
      if (!has_bytes_at(section, b, prefix)) continue;
      found = true;
      // The scan stops at 64 KiB; the line itself goes on to its CR or LF.
      e = std::min(as_chars(section).find_first_of("\r\n", b), section.size());
      if (as_chars(section).substr(b, e - b) != line) {
        section.erase(section.begin() + static_cast<std::ptrdiff_t>(b), section.begin() + static_cast<std::ptrdiff_t>(e));
        section.insert(section.begin() + static_cast<std::ptrdiff_t>(b), line.begin(), line.end());
        any = true;
        if (changed) (*changed)[i] = true;
      }
      break;
    }
    // The author has no other place: a file without %%For gets one right after its first
    // line, where the header comments begin.
    if (!found && *comment == "%%For") {
      const std::string_view text = as_chars(section);
      const std::size_t eol = text.find_first_of("\r\n");
      if (eol == std::string_view::npos) continue;
      const std::size_t next = text.compare(eol, 2, "\r\n") == 0 ? eol + 2 : eol + 1;
      const std::string added = line + std::string(text.substr(eol, next - eol));
      section.insert(section.begin() + static_cast<std::ptrdiff_t>(next), added.begin(), added.end());
      any = true;
      if (changed) (*changed)[i] = true;
    }
  }
  if (!any) return Bytes(data.begin(), data.end());

  Bytes out(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(start));
  out.insert(out.end(), section.begin(), section.end());
  out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(start + length), data.end());
  if (dos) {
    if (section.size() > 0xFFFFFFFFu || out.size() > 0xFFFFFFFFu)
      return Error::invalid_data("EPS section too large");
    const std::int64_t delta = std::int64_t(section.size()) - std::int64_t(length);
    put_u32le(out, 8, section.size());
    // WMF and TIFF previews stored after the section move with it.
    for (std::size_t at : {12, 20}) {
      const std::uint64_t off = *get_u32le(data, at), len = *get_u32le(data, at + 4);
      if (len != 0 && off >= start + length) put_u32le(out, at, std::uint64_t(std::int64_t(off) + delta));
    }
    out[28] = 0xFF;
    out[29] = 0xFF;
  }
  return out;
}

}  // namespace metaweft::writer::ps_writer
