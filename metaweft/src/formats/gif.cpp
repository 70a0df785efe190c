// GIF block walk: screen descriptor, animation, transparency, comments, ICC and XMP
// application extensions. Image data is stepped over, never decoded.

#include "formats/gif.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::gif {

namespace {

// The display string is taken before `value` is moved into raw_value. Every tag here gets the GIF
// / GIF / Image group.
Tag mk(std::string name, std::string description, Value value) {
  Tag t;
  t.print_value = value.to_display_string();
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"GIF", "GIF", "Image"};
  t.raw_value = std::move(value);
  return t;
}

// Holds the bytes gathered from a sub-block chain; `end` is where the caller resumes.
struct Chain {
  Bytes bytes;
  std::size_t end = 0;  // position after the chain
};

// Concatenated sub-block contents from `pos`; with `include_len` the length bytes stay in.
Chain read_chain(ByteSpan d, std::size_t pos, bool include_len) {
  Chain c;
  // Each sub-block is a length byte followed by that many bytes, and a zero length ends the chain.
  // A length running past the data keeps what was read and sets `end` to the data size.
  while (pos < d.size()) {
    const std::uint8_t n = d[pos++];
    // With include_len, every length byte, the final zero included, stays in file order among the
    // contents.
    if (include_len) c.bytes.push_back(n);
    if (n == 0) break;
    const auto body = sub_span(d, pos, n);
    if (!body) {
      pos = d.size();
      break;
    }
    c.bytes.insert(c.bytes.end(), body->begin(), body->end());
    pos += n;
  }
  c.end = pos;
  return c;
}

std::size_t skip_chain(ByteSpan d, std::size_t q) {
  // Works like read_chain without copying. The returned position may exceed d.size() when the last
  // length overruns; the caller's `p < size` test then ends its walk.
  while (q < d.size()) {
    const std::uint8_t n = d[q++];
    if (n == 0) break;
    q += n;
  }
  return q;
}

}  // namespace

std::optional<std::size_t> find_xpacket_end(ByteSpan buf) {
  constexpr std::string_view kEnd = "?xpacket end=";
  // The last "?xpacket end=" is accepted only if it starts in the final 512 bytes. For a 2000-byte
  // buffer, the window begins at 1488.
  const std::size_t window = buf.size() > 512 ? buf.size() - 512 : 0;
  const std::string_view all = as_chars(buf);
  const std::size_t at = all.rfind(kEnd);
  if (at == std::string_view::npos || at < window) return std::nullopt;
  const std::size_t close = all.find("?>", at);
  if (close == std::string_view::npos) return std::nullopt;
  return close + 2;
}

Result<std::vector<Tag>> read_gif(std::span<const std::uint8_t> data) {
  // A size above 12 guarantees the 13-byte header: 6 bytes of signature and version, then the
  // 7-byte screen descriptor.
  if (data.size() <= 12 || !has_bytes_at(data, 0, "GIF8")) return Error::invalid_data("not a GIF file");
  std::vector<Tag> tags;
  // In this byte, 0x80 flags a global colour table, bits 4 to 6 hold the colour resolution minus
  // one, and bits 0 to 2 hold the table-size exponent minus one.
  const std::uint8_t packed = data[10];
  tags.push_back(mk("GIFVersion", "GIF Version", Value::string(encoding::decode_utf8_or_latin1(data.subspan(3, 3)))));
  tags.push_back(mk("ImageWidth", "Image Width", Value::u16(*get_u16le(data, 6))));
  tags.push_back(mk("ImageHeight", "Image Height", Value::u16(*get_u16le(data, 8))));
  tags.push_back(mk("HasColorMap", "Has Color Map", Value::string((packed & 0x80) ? "Yes" : "No")));
  tags.push_back(mk("ColorResolutionDepth", "Color Resolution Depth",
                    Value::u8(static_cast<std::uint8_t>(((packed >> 4) & 7) + 1))));
  tags.push_back(mk("BitsPerPixel", "Bits Per Pixel", Value::u8(static_cast<std::uint8_t>((packed & 7) + 1))));
  tags.push_back(mk("BackgroundColor", "Background Color", Value::u8(data[11])));
  // Zero means no ratio is given, which is reported as 1. Otherwise the ratio is (N + 15) / 64, so
  // N = 49 gives "1.0000".
  if (data[12] == 0) {
    tags.push_back(mk("PixelAspectRatio", "Pixel Aspect Ratio", Value::u8(1)));
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", (data[12] + 15) / 64.0);
    tags.push_back(mk("PixelAspectRatio", "Pixel Aspect Ratio", Value::string(buf)));
  }
  misc::mark_describes_file(tags, 0);  // the screen descriptor: how the picture is stored

  const ByteSpan d = data;
  const std::size_t size = d.size();
  std::size_t p = 13;
  // The table holds 2^(n+1) entries of 3 bytes. For n = 7 that is 3 × 256 = 768 bytes.
  if (packed & 0x80) p += 3u * (2u << (packed & 7));
  if (p >= size) return tags;

  std::uint32_t frames = 0;
  double total_delay = 0;
  // Every branch moves p forward, so the walk ends within the input. Each block's tags are
  // paid for before the next is read: tiny blocks could otherwise make millions of them.
  read_budget::Mark paid = read_budget::mark(tags);
  while (p < size) {
    // Charges the tags added since `paid`. On refusal the walk stops, and the tags already
    // gathered are returned.
    if (!read_budget::charge_new_tags(tags, paid)) break;
    paid = read_budget::mark(tags);
    const std::uint8_t block = d[p];
    if (block == 0x21) {
      if (p + 2 > size) break;
      const std::uint8_t label = d[p + 1];
      if (label == 0xF9) {
        // This is a graphic control block: size 4, flags at p+3, delay in hundredths of a second
        // at p+4, and transparent index at p+6. A delay of 10 adds 0.1 s.
        if (p + 7 < size && d[p + 2] == 4) {
          total_delay += *get_u16le(d, p + 4) / 100.0;
          if (d[p + 3] & 1) {
            tags.push_back(mk("TransparentColor", "Transparent Color Index", Value::u8(d[p + 6])));
            tags.back().describes_file = true;
          }
        }
        // The size byte at p+2 is read as a sub-block length, which steps over the 4 data bytes
        // and then the terminator.
        p = skip_chain(d, p + 2);
      } else if (label == 0xFE) {
        // CR LF, a lone CR and a lone LF each become "..". For example, "a\r\nb\nc" gives
        // "a..b..c".
        Chain c = read_chain(d, p + 2, false);
        if (!c.bytes.empty()) {
          const std::string text = encoding::decode_utf8_or_latin1(c.bytes);
          std::string out;
          for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
              out += "..";
              ++i;
            } else if (text[i] == '\r' || text[i] == '\n') {
              out += "..";
            } else {
              out += text[i];
            }
          }
          tags.push_back(mk("Comment", "Comment", Value::string(std::move(out))));
        }
        p = c.end;
      } else if (label == 0xFF) {
        // Reading the 8-byte identifier and 3-byte code at p+3 requires block size 11 and p+14 <
        // size. Anything else is stepped over as a chain.
        if (!(p + 14 < size && d[p + 2] == 11)) {
          p = skip_chain(d, p + 2);
          continue;
        }
        const std::string_view ident = as_chars(d.subspan(p + 3, 8));
        const std::string_view auth = as_chars(d.subspan(p + 11, 3));
        if ((ident == "NETSCAPE" && auth == "2.0") || (ident == "ANIMEXTS" && auth == "1.0")) {
          // The loop sub-block is 3 bytes long, with id 1 and a little-endian count. A count of 0
          // is reported as 65535.
          if (p + 18 < size && d[p + 14] == 3 && d[p + 15] == 1) {
            std::uint16_t loops = *get_u16le(d, p + 16);
            if (loops == 0) loops = 65535;
            tags.push_back(mk("AnimationIterations", "Animation Iterations", Value::u16(loops)));
            tags.back().describes_file = true;
          }
          p = skip_chain(d, p + 14);
        } else if (ident == "ICCRGBG1") {
          Chain c = read_chain(d, p + 14, false);
          if (!c.bytes.empty())
            if (auto icc = icc::read_icc(c.bytes); icc.ok())
              for (Tag& t : *icc) tags.push_back(std::move(t));
          p = c.end;
        } else if (ident == "XMP Data") {
          // Length bytes are kept, so the packet text is passed on exactly as the bytes lie in the
          // file.
          Chain c = read_chain(d, p + 14, true);
          if (!c.bytes.empty()) {
            ByteSpan packet = c.bytes;
            // Without an "?xpacket end" near the tail, the whole chain, trailing bytes included,
            // goes to the reader.
            if (auto end = find_xpacket_end(packet)) packet = packet.first(*end);
            if (auto x = metadata::xmp::XmpReader::read(packet); x.ok())
              for (Tag& t : *x) tags.push_back(std::move(t));
          }
          p = c.end;
        } else {
          p = skip_chain(d, p + 14);
        }
      } else {
        p = skip_chain(d, p + 2);
      }
    } else if (block == 0x2C) {
      // The frame is counted before bounds are checked, so a truncated descriptor still counts.
      // The packed byte at p+9 sizes the local table, q is the code-size byte, and the data chain
      // starts at q+1.
      ++frames;
      if (p + 10 > size) break;
      std::size_t q = p + 10;
      const std::uint8_t local = d[p + 9];
      if (local & 0x80) q += 3u * (2u << (local & 7));
      if (q >= size) break;
      p = skip_chain(d, q + 1);
    } else if (block == 0x3B) {
      break;
    } else {
      // Any unknown byte advances the walk by one.
      ++p;
    }
  }

  // Charges the tags of the final block, which the loop head never reached.
  read_budget::charge_new_tags(tags, paid);

  const std::size_t from = tags.size();
  // Frame count and duration appear only for more than one image. Delays of 10 and 25 give "0.35
  // s"; delays from every control block are summed.
  if (frames > 1) {
    tags.push_back(mk("FrameCount", "Frame Count", Value::u32(frames)));
    if (total_delay > 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.2f s", total_delay);
      tags.push_back(mk("Duration", "Duration", Value::string(buf)));
    }
  }
  misc::mark_describes_file(tags, from);
  return tags;
}

}  // namespace metaweft::formats::gif
