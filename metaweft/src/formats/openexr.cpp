// OpenEXR: the version field and the standard attributes of the first header.

#include "formats/openexr.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/read_budget.hpp"
#include "metaweft/value.hpp"

namespace metaweft::formats::openexr {

namespace {

// The description repeats the name; the printed text is passed separately for tags that print a
// name rather than the raw number.
Tag mk_with_print(std::string name, Value raw, std::string print) {
  Tag t;
  t.id = TagId::text(name);
  t.description = name;
  t.name = std::move(name);
  t.group = TagGroup{"OpenEXR", "OpenEXR", "Image"};
  t.print_value = std::move(print);
  t.raw_value = std::move(raw);
  return t;
}

Tag mk(std::string name, Value raw) {
  std::string print = raw.to_display_string();
  return mk_with_print(std::move(name), std::move(raw), std::move(print));
}

// Callers check that four bytes exist at off, because the read is dereferenced unchecked.
float f32_at(ByteSpan d, std::size_t off) { return std::bit_cast<float>(*get_u32le(d, off)); }

// Whole numbers below the limit print as their exact integer; others as the shortest
// round-trip digits. Negative zero prints "0".
std::string float_text(float x, bool non_negative_only) {
  // The 1e9 limit keeps whole values exact through the long long cast: 2.0f prints "2", 1.5f
  // prints "1.5". With non_negative_only, whole negatives fall through to the shortest digits.
  // -0.0f passes the test and prints "0".
  const bool in_range = non_negative_only ? (x >= 0 && x < 1e9f) : std::fabs(x) < 1e9f;
  if (std::isfinite(x) && in_range && x == std::trunc(x)) return std::to_string(static_cast<long long>(x));
  return value::format_float_positional(x);
}

std::string compression_name(std::uint8_t c) {
  static constexpr const char* kNames[] = {"None", "RLE", "ZIPS", "ZIP", "PIZ", "PXR24", "B44", "B44A", "DWAA", "DWAB"};
  // Codes 0 to 9 index the table; any other code prints "Unknown".
  return c < 10 ? kNames[c] : "Unknown";
}

std::string line_order_name(std::uint8_t c) {
  static constexpr const char* kNames[] = {"Increasing Y", "Decreasing Y", "Random Y"};
  return c < 3 ? kNames[c] : "Unknown";
}

std::string channel_list(ByteSpan v) {
  std::string out;
  // Each entry is a NUL-ended name followed by 16 bytes: a pixel type, a linear byte, three
  // skipped bytes, and x and y sampling. An empty name ends the list. "R" with type 1 and sampling
  // 1 1 prints "R half 1 1".
  for (std::size_t q = 0; q < v.size();) {
    if (v[q] == 0) break;
    const std::size_t limit = std::min(v.size(), q + 32);
    std::size_t n = q;
    while (n < limit && v[n] != 0) ++n;
    // A name with no NUL within 32 bytes, or fewer than 17 bytes after its NUL, ends the list; the
    // entries already printed are kept.
    if (n >= limit || !in_range(v.size(), n, 17)) break;
    const ByteSpan name = v.subspan(q, n - q);
    static constexpr const char* kTypes[] = {"int8u", "half", "float"};
    const std::uint32_t type = *get_u32le(v, n + 1);
    if (!out.empty()) out += ", ";
    // A name that is not valid UTF-8 prints as "?".
    out += encoding::is_valid_utf8(name) ? std::string(name.begin(), name.end()) : "?";
    out += ' ';
    out += type < 3 ? kTypes[type] : "unknown";
    if (v[n + 5] != 0) out += " linear";
    out += ' ' + std::to_string(*get_u32le(v, n + 9)) + ' ' + std::to_string(*get_u32le(v, n + 13));
    q = n + 17;
  }
  return out;
}

// A NUL-ended UTF-8 name of at most `limit` bytes from `pos`; the offset of its NUL.
std::optional<std::size_t> name_end(ByteSpan d, std::size_t pos, std::size_t limit) {
  // The NUL may sit at most limit bytes past pos: with limit 31 a name has up to 31 bytes. A name
  // that reaches the file's end, or is not valid UTF-8, gives nothing.
  const std::size_t last = std::min<std::uint64_t>(d.size(), std::uint64_t(pos) + limit + 1);
  std::size_t n = pos;
  while (n < last && d[n] != 0) ++n;
  if (n >= last || !encoding::is_valid_utf8(d.subspan(pos, n - pos))) return std::nullopt;
  return n;
}

struct Window { std::int32_t x_min, y_min, x_max, y_max; };

}  // namespace

Result<std::vector<Tag>> read_openexr(std::span<const std::uint8_t> d) {
  std::vector<Tag> tags;
  // Without the magic, the result is an empty list rather than an error.
  if (d.size() < 8 || !has_bytes_at(d, 0, "\x76\x2F\x31\x01")) return tags;
  tags.push_back(mk("EXRVersion", Value::string(std::to_string(d[4]))));
  // The three bytes after the version byte are placed in bits 8 to 31, as in the little-endian
  // 32-bit version field without its version byte: d[5] = 0x02 gives 0x200.
  const std::uint32_t flags = (std::uint32_t(d[5]) << 8) | (std::uint32_t(d[6]) << 16) | (std::uint32_t(d[7]) << 24);
  std::string names;
  static constexpr std::pair<std::uint8_t, const char*> kFlags[] = {
      {0x02, "Tiled"}, {0x04, "Long names"}, {0x08, "Deep data"}, {0x10, "Multipart"}};
  // Only bits of byte 5 are named; bits in bytes 6 and 7 show in the raw value alone.
  for (const auto& [bit, name] : kFlags)
    if (d[5] & bit) names += (names.empty() ? "" : ", ") + std::string(name);
  tags.push_back(mk_with_print("Flags", Value::u32(flags), names.empty() ? "(none)" : names));

  // The long-names flag raises the name and type limit from 31 to 255 bytes.
  const std::size_t limit = (d[5] & 0x04) ? 255 : 31;
  std::optional<Window> data_window, display_window;
  // Attributes are name NUL, type NUL, a 32-bit size, then the value, and a zero byte where a name
  // would start ends the header. Any malformed attribute stops the loop, and the tags so far are
  // kept.
  for (std::size_t pos = 8; pos < d.size();) {
    if (d[pos] == 0) break;
    const auto name_nul = name_end(d, pos, limit);
    if (!name_nul || *name_nul + 1 >= d.size()) break;
    const auto type_nul = name_end(d, *name_nul + 1, limit);
    if (!type_nul) break;
    const auto size = get_u32le(d, *type_nul + 1);
    if (!size) break;
    // The value's offset is computed in 64 bits; a value that does not fit in the file ends the
    // header.
    const auto value = sub_span(d, std::uint64_t(*type_nul) + 5, *size);
    if (!value) break;
    const std::string_view name(reinterpret_cast<const char*>(d.data()) + pos, *name_nul - pos);
    pos = *type_nul + 5 + *size;
    const ByteSpan v = *value;
    // Every display or data window attribute pushes its tag, even one that is not kept for the
    // image size.
    const auto window = [&](const char* tag) -> std::optional<Window> {
      if (v.size() < 16) return std::nullopt;
      const auto i32 = [&](std::size_t off) { return static_cast<std::int32_t>(*get_u32le(v, off)); };
      const Window w{i32(0), i32(4), i32(8), i32(12)};
      tags.push_back(mk(tag, Value::string(std::to_string(w.x_min) + " " + std::to_string(w.y_min) + " " +
                                           std::to_string(w.x_max) + " " + std::to_string(w.y_max))));
      return w;
    };
    if (name == "displayWindow") {
      // The first display window is kept, while each data window replaces the one before it.
      if (auto w = window("DisplayWindow"); w && !display_window) display_window = w;
    } else if (name == "dataWindow") {
      if (auto w = window("DataWindow")) data_window = w;
    } else if (name == "pixelAspectRatio" && v.size() >= 4) {
      tags.push_back(mk("PixelAspectRatio", Value::string(float_text(f32_at(v, 0), true))));
    } else if (name == "screenWindowWidth" && v.size() >= 4) {
      tags.push_back(mk("ScreenWindowWidth", Value::string(float_text(f32_at(v, 0), false))));
    } else if (name == "screenWindowCenter" && v.size() >= 8) {
      tags.push_back(mk("ScreenWindowCenter", Value::string(float_text(f32_at(v, 0), false) + " " +
                                                            float_text(f32_at(v, 4), false))));
    } else if (name == "compression" && v.size() >= 1) {
      tags.push_back(mk_with_print("Compression", Value::u8(v[0]), compression_name(v[0])));
    } else if (name == "lineOrder" && v.size() >= 1) {
      tags.push_back(mk_with_print("LineOrder", Value::u8(v[0]), line_order_name(v[0])));
    } else if (name == "channels") {
      std::string text = channel_list(v);
      // The channel text is charged to the read budget; when the budget refuses it, no Channels
      // tag is added.
      if (read_budget::charge_text(sizeof(Tag) + 2 * text.size())) tags.push_back(mk("Channels", Value::string(std::move(text))));
    }
  }
  // The size comes from the last data window, else the first display window; the sums wrap
  // in 32 bits as the format's own readers compute them.
  if (const auto w = data_window ? data_window : display_window) {
    // x_min 0 and x_max 1919 give 1920; x_min 10 and x_max 9 give 0.
    tags.push_back(mk("ImageWidth", Value::u32(std::uint32_t(w->x_max) - std::uint32_t(w->x_min) + 1u)));
    tags.push_back(mk("ImageHeight", Value::u32(std::uint32_t(w->y_max) - std::uint32_t(w->y_min) + 1u)));
  }
  return tags;
}

}  // namespace metaweft::formats::openexr
