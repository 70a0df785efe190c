// PNG writer: text chunks (and an eXIf chunk) go before the first IDAT; every other chunk is
// copied as it was.
#include <zlib.h>

#include <algorithm>

#include "base/byte_reader.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::png_writer {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The largest chunk length PNG allows, 2^31 − 1. Text pairs longer than this are skipped, and a
// longer EXIF block is rejected.
constexpr std::uint64_t kMaxChunk = 0x7FFFFFFF;

void put_be32(Bytes& out, std::uint32_t v) {
  out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

// Appends the length, type, body and CRC. The CRC is taken from type_at, so it covers the four
// type bytes and the body but not the length field.
void write_chunk(Bytes& out, std::string_view type, const Bytes& body) {
  put_be32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), body.begin(), body.end());
  // crc32(0, Z_NULL, 0) yields zlib's starting CRC value; 4 + body.size() spans the type just
  // written plus the body.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + type_at, static_cast<uInt>(4 + body.size()));
  put_be32(out, static_cast<std::uint32_t>(crc));
}

bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// tEXt is Latin-1: only ASCII text reads back the same there; anything else goes to iTXt as UTF-8.
void write_text(Bytes& out, std::string_view name, std::string_view text) {
  Bytes body(name.begin(), name.end());
  body.push_back(0);
  if (!is_ascii(text)) body.insert(body.end(), {0, 0, 0, 0});  // not compressed, no language or translation
  body.insert(body.end(), text.begin(), text.end());
  write_chunk(out, is_ascii(text) ? "tEXt" : "iTXt", body);
}

// A pair is written only when its name is a valid keyword and its text has no NUL, which would end
// the field early. The 5 counts the keyword's NUL and the four iTXt bytes, so a 5-byte name with
// 10 bytes of text needs 20.
bool usable_pair(const std::pair<std::string, std::string>& p) {
  return is_keyword(p.first) && p.second.find('\0') == std::string::npos &&
         p.first.size() + 5 + p.second.size() <= kMaxChunk;
}

}  // namespace

// A keyword is 1 to 79 bytes of printable Latin-1 (32–126 or 161–255), with no leading, trailing
// or doubled space.
bool is_keyword(std::string_view name) {
  if (name.empty() || name.size() > 79 || name.front() == ' ' || name.back() == ' ') return false;
  if (name.find("  ") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 32 && c <= 126) || c >= 161;
  });
}

Result<Bytes> write_png(ByteView data, const Pairs& texts, const std::optional<Bytes>& exif,
                        const std::vector<std::string>& remove) {
  if (!has_bytes_at(data, 0, as_chars(kSignature))) return Error::invalid_data("not a PNG file");
  if (exif && exif->size() > kMaxChunk) return Error::invalid_data("EXIF block too large for a PNG chunk");
  Pairs pairs;
  for (const auto& p : texts)
    if (usable_pair(p)) pairs.push_back(p);
  // An old text chunk goes when its keyword is about to be written anew or is named in remove.
  auto dropped = [&](std::string_view keyword) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == keyword; }) ||
           std::any_of(remove.begin(), remove.end(), [&](const std::string& r) { return r == keyword; });
  };

  Bytes out(data.begin(), data.begin() + 8);
  bool inserted = false;
  std::uint64_t pos = 8;
  // Every whole chunk is at least 12 bytes: length, type and CRC around the body.
  while (in_range(data.size(), pos, 12)) {
    const std::uint32_t len = *get_u32be(data, pos);
    if (!in_range(data.size(), pos, 12 + std::uint64_t(len))) break;  // the rest is copied below
    const std::string_view type = as_chars(data.subspan(pos + 4, 4));
    const auto body = data.subspan(pos + 8, len);
    // New chunks go in once, just before the first IDAT, or before IEND when there is no image
    // data.
    if (!inserted && (type == "IDAT" || type == "IEND")) {
      for (const auto& [name, text] : pairs) write_text(out, name, text);
      if (exif) write_chunk(out, "eXIf", *exif);
      inserted = true;
    }
    bool keep = true;
    if (type == "eXIf") {
      keep = !exif;
    } else if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
      const std::string_view text = as_chars(body);
      // tEXt, zTXt and iTXt all begin with the keyword ended by NUL; with no NUL the whole body is
      // taken as the keyword.
      keep = !dropped(text.substr(0, text.find('\0')));
    }
    if (keep) out.insert(out.end(), data.begin() + pos, data.begin() + pos + 12 + len);
    pos += 12 + std::uint64_t(len);
  }
  // A chunk cut off by the end of the file, or bytes too few for a chunk: kept as they are.
  if (pos < data.size()) out.insert(out.end(), data.begin() + pos, data.end());
  // Reaching the end without IDAT or IEND is an error only when there was something to insert.
  if (!inserted && (!pairs.empty() || exif))
    return Error::invalid_data("PNG file has no IDAT or IEND chunk to place new chunks before");
  return out;
}

}  // namespace metaweft::writer::png_writer
