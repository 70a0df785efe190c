/*
 * Decodes binary property lists into PlistValue trees. parse_binary_plist reads the 32-byte
 * trailer at the end of the data, checks that the offset table lies inside it, and wraps that
 * table in an OffsetTable that maps object indexes to byte offsets. A Parser then starts at the
 * top object and recurses through arrays and dictionaries by reference index, turning each marker
 * byte into a value. Within one parse the Parser keeps a step counter, a byte budget and a depth
 * check taken from ParseLimits, so total work stays bounded even when references loop back on
 * themselves. Only a dictionary at the top is returned.
 */
#include "formats/plist.hpp"

#include <cmath>
#include <cstring>
#include <limits>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"

namespace metaweft::formats::plist {
namespace {

constexpr std::int64_t kAppleEpoch = 978307200;  // 2001-01-01 minus 1970-01-01, in seconds

// A big-endian number of `width` bytes at `pos` of which the last 8 count.
std::optional<std::uint64_t> read_be(ByteSpan d, std::uint64_t pos, std::uint64_t width) {
  auto s = sub_span(d, pos, width);
  if (!s) return std::nullopt;
  std::uint64_t v = 0;
  for (std::size_t i = s->size() > 8 ? s->size() - 8 : 0; i < s->size(); ++i) v = (v << 8) | (*s)[i];
  return v;
}

// A checked sum; nullopt on overflow.
std::optional<std::uint64_t> add(std::uint64_t a, std::uint64_t b) {
  std::uint64_t r;
  if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
  return r;
}
// Used for count × reference size, so a huge count fails instead of wrapping around to a small
// size.
std::optional<std::uint64_t> mul(std::uint64_t a, std::uint64_t b) {
  std::uint64_t r;
  if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
  return r;
}

// Saturates at the int64 range and otherwise truncates toward zero, e.g. -1.5 gives -1.
std::int64_t seconds_from_double(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);  // toward zero
}

// parse_object makes a fresh Parser for each call, so the step and byte totals start at zero. The
// Parser holds a reference to the offset table, which must outlive it.
class Parser {
 public:
  Parser(ByteSpan d, const OffsetTable& t, std::uint8_t ref, const ParseLimits& l)
      : d_(d), table_(t), ref_(ref), limits_(l) {}

  // Every call costs one step against max_steps, and a depth beyond max_depth fails. This also
  // stops references that loop back on themselves.
  std::optional<PlistValue> object(std::uint64_t index, std::uint32_t depth) {
    if (depth > limits_.max_depth || !step()) return std::nullopt;
    auto off = table_.at(index);
    if (!off || *off >= d_.size()) return std::nullopt;
    const std::uint8_t marker = d_[*off];
    // The high nibble picks the kind; the low one gives a size exponent or a count. Marker 0x13 is
    // an integer of 1 << 3 = 8 bytes.
    const unsigned kind = marker >> 4, n = marker & 0x0F;
    const std::uint64_t content = *off + 1;
    switch (kind) {
      // 0x08 and 0x09 are the two booleans; every other marker of this kind reads as Null.
      case 0x0:
        if (marker == 0x08) return PlistValue{false};
        if (marker == 0x09) return PlistValue{true};
        return PlistValue{PlistValue::Null{}};
      case 0x1: {
        // An integer can declare up to 1 << 15 bytes. Only the last 8 count, and the result is
        // read as signed, so eight 0xFF bytes give -1.
        auto v = read_be(d_, content, std::uint64_t(1) << n);
        if (!v) return std::nullopt;
        return PlistValue{static_cast<std::int64_t>(*v)};
      }
      // Only 4- and 8-byte reals are accepted; other widths fail.
      case 0x2: {
        if (n == 2) {
          auto b = get_u32be(d_, content);
          if (!b) return std::nullopt;
          float f;
          std::memcpy(&f, &*b, 4);
          return PlistValue{static_cast<double>(f)};
        }
        if (n == 3) return real64(content);
        return std::nullopt;
      }
      case 0x3: {
        auto r = real64(content);
        if (!r) return std::nullopt;
        // Dates are stored as double seconds from kAppleEpoch, and an overflowing sum clamps to
        // int64 max. A stored 0.0 gives Unix time 978307200, which is then formatted.
        const std::int64_t secs = seconds_from_double(std::get<double>(r->v));
        std::int64_t unix;
        if (__builtin_add_overflow(secs, kAppleEpoch, &unix)) unix = std::numeric_limits<std::int64_t>::max();
        return PlistValue{PlistValue::Date{unix_ts_to_exif_date(unix)}};
      }
      // These kinds carry a count and are handled below; any other kind fails.
      case 0x4: case 0x5: case 0x6: case 0xA: case 0xD:
        break;
      default:
        return std::nullopt;
    }

    // Kinds with a count, possibly extended.
    std::uint64_t count = n, start = content;
    // A low nibble of 15 means the count follows as its own integer object. For example, 0x5F 0x10
    // 0x20 gives count 32, with the content starting two bytes after the 0x10.
    if (n == 15) {
      auto len = read_length(d_, content);
      if (!len) return std::nullopt;
      count = len->first;
      start = content + len->second;
    }
    switch (kind) {
      case 0x4: {
        auto s = sub_span(d_, start, count);
        // The copied bytes are charged against max_bytes; going over the budget fails this object.
        if (!s || !spend(s->size())) return std::nullopt;
        return PlistValue{PlistValue::Data(s->begin(), s->end())};
      }
      case 0x5: {
        auto s = sub_span(d_, start, count);
        if (!s || !spend(s->size())) return std::nullopt;
        return PlistValue{encoding::decode_utf8_or_latin1(*s)};
      }
      // The count is in UTF-16 units, so the span is twice the count, and twice that span is
      // charged.
      case 0x6: {
        auto bytes = mul(count, 2);
        auto s = bytes ? sub_span(d_, start, *bytes) : std::nullopt;
        if (!s || !spend(s->size() * 2)) return std::nullopt;
        return PlistValue{encoding::decode_utf16be(*s)};
      }
      case 0xA: return array(start, count, depth);
      case 0xD: return dict(start, count, depth);
    }
    return std::nullopt;
  }

 private:
  bool step() {
    if (steps_ >= limits_.max_steps) return false;
    ++steps_;
    return true;
  }
  bool spend(std::uint64_t n) {
    // Written as a subtraction so it cannot overflow; this works because spend never lets bytes_
    // pass max_bytes.
    if (n > limits_.max_bytes - bytes_) return false;
    bytes_ += n;
    return true;
  }

  std::optional<PlistValue> real64(std::uint64_t pos) {
    auto b = read_be(d_, pos, 8);
    if (!b) return std::nullopt;
    double x;
    // The eight big-endian bytes form a uint64 whose bits are copied into the double as they
    // stand.
    std::memcpy(&x, &*b, 8);
    return PlistValue{x};
  }

  std::optional<std::uint64_t> ref_at(std::uint64_t start, std::uint64_t i) {
    return read_be(d_, start + i * ref_, ref_);  // in range: the caller checked the whole block
  }

  std::optional<PlistValue> array(std::uint64_t start, std::uint64_t count, std::uint32_t depth) {
    auto size = mul(count, ref_);
    // The whole reference block must fit before any element is read. Elements that fail to parse
    // are left out rather than failing the array.
    if (!size || !in_range(d_.size(), start, *size)) return std::nullopt;
    PlistValue::Array out;
    for (std::uint64_t i = 0; i < count; ++i) {
      if (!step()) break;  // references of a cut-off array are left out
      auto idx = ref_at(start, i);
      if (!idx) return std::nullopt;
      if (auto v = object(*idx, depth + 1)) out.push_back(std::move(*v));
    }
    return PlistValue{std::move(out)};
  }

  std::optional<PlistValue> dict(std::uint64_t start, std::uint64_t count, std::uint32_t depth) {
    auto half = mul(count, ref_);
    auto whole = half ? mul(*half, 2) : std::nullopt;
    // Keys take the first count references and values the next count. An entry with a non-string
    // key or an unparsable value is skipped, and a repeated key keeps its last value.
    if (!whole || !in_range(d_.size(), start, *whole)) return std::nullopt;
    PlistValue::Dict out;
    for (std::uint64_t i = 0; i < count; ++i) {
      if (!step()) break;
      auto key_idx = ref_at(start, i);
      auto val_idx = ref_at(start + *half, i);
      if (!key_idx || !val_idx) return std::nullopt;
      auto key = object(*key_idx, depth + 1);
      if (!key || !key->get_if<PlistValue::String>()) continue;
      auto val = object(*val_idx, depth + 1);
      if (!val) continue;
      out.insert_or_assign(std::move(std::get<std::string>(key->v)), std::move(*val));
    }
    return PlistValue{std::move(out)};
  }

  ByteSpan d_;
  const OffsetTable& table_;
  // The byte width of each object reference; steps_ and bytes_ below are the running totals that
  // step and spend check.
  std::uint64_t ref_;
  ParseLimits limits_;
  std::uint64_t steps_ = 0;
  std::uint64_t bytes_ = 0;
};

}  // namespace

std::optional<std::uint64_t> OffsetTable::at(std::uint64_t i) const {
  if (i >= count) return std::nullopt;
  // Each entry is offset_size bytes from table_offset; read_be returns nullopt when the entry lies
  // outside the data.
  return read_be(data, table_offset + i * offset_size, offset_size);
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> read_length(std::span<const std::uint8_t> d,
                                                                   std::uint64_t pos) {
  auto marker = get_u8(d, pos);
  if (!marker) return std::nullopt;
  // The marker's low nibble gives a width of 1 << n bytes. The result pair is the value and the
  // bytes used including the marker, e.g. marker 0x11 gives (value, 3). The high nibble is not
  // checked.
  const std::uint64_t width = std::uint64_t(1) << (*marker & 0x0F);
  auto v = read_be(d, pos + 1, width);
  if (!v) return std::nullopt;
  return std::make_pair(*v, 1 + width);
}

std::optional<PlistValue> parse_object(std::span<const std::uint8_t> data, const OffsetTable& table,
                                       std::uint8_t ref_size, std::uint64_t index,
                                       const ParseLimits& limits) {
  // A zero reference width is refused here as well as in parse_binary_plist.
  if (ref_size == 0) return std::nullopt;
  Parser p(data, table, ref_size, limits);
  return p.object(index, 0);
}

std::optional<PlistValue::Dict> parse_binary_plist(std::span<const std::uint8_t> d,
                                                   const ParseLimits& limits) {
  // Forty bytes fit the header plus the 32-byte trailer.
  if (d.size() < 40 || !has_bytes_at(d, 0, "bplist0")) return std::nullopt;
  const std::uint64_t trailer = d.size() - 32;
  // In the trailer, byte 6 is the offset width and byte 7 the reference width. The object count,
  // the top object index and the offset table position follow as big-endian 64-bit values at 8, 16
  // and 24.
  const std::uint8_t offset_size = d[trailer + 6];
  const std::uint8_t ref_size = d[trailer + 7];
  const std::uint64_t count = *get_u64(d, trailer + 8, Endian::Big);
  const std::uint64_t top = *get_u64(d, trailer + 16, Endian::Big);
  const std::uint64_t table_offset = *get_u64(d, trailer + 24, Endian::Big);
  // Zero widths, or a top index outside the table, are refused.
  if (offset_size == 0 || ref_size == 0 || top >= count) return std::nullopt;
  // The offset table must end inside the data; both the multiply and the add are overflow-checked.
  auto table_size = mul(count, offset_size);
  auto table_end = table_size ? add(table_offset, *table_size) : std::nullopt;
  if (!table_end || *table_end > d.size()) return std::nullopt;

  const OffsetTable table{d, table_offset, offset_size, count};
  auto v = parse_object(d, table, ref_size, top, limits);
  if (!v) return std::nullopt;
  // A top object that is not a dictionary yields nullopt.
  if (auto* dict = std::get_if<PlistValue::Dict>(&v->v)) return std::move(*dict);
  return std::nullopt;
}

std::string unix_ts_to_exif_date(std::int64_t unix_seconds) {
  // Used by the date case after the epoch shift; the text comes from local_date::local_datetime
  // for these seconds.
  return local_date::local_datetime(unix_seconds);
}

}  // namespace metaweft::formats::plist
