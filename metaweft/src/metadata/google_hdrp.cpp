// Google HDR+ capture record: base64, the "HDRP" header, the keystream, then the message.

#include "metadata/google_hdrp.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::metadata::google_hdrp {
namespace {

using Span = std::span<const std::uint8_t>;
using Bytes = std::vector<std::uint8_t>;

// The keystream is xorshift64* as published; its seed is the vendor's and is not known
// here, so it stays absent and the record is not decoded.
constexpr std::optional<std::uint64_t> kVendorSeed = std::nullopt;

// This is one xorshift64* step: three shift-xors, then a multiply. The state is advanced in place,
// so each call yields the next word. A zero state stays zero.
std::uint64_t keystream_next(std::uint64_t& state) {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  state *= 0x2545F4914F6CDD1DULL;
  return state;
}

// Depth counts from 0 at the top message, so the deepest level walked has depth 32.
constexpr int kMaxDepth = 32;

enum class Kind : std::uint8_t { Text, Bytes, Integer, Float, Thousandths, Date };

// path is the chain of field numbers from the outermost message, joined by '-'. kind selects how
// the field's bytes become a value.
struct Field {
  const char* path;
  const char* name;
  const char* category;
  Kind kind;
};

// Fields not listed here add no tags. Length-delimited ones are still walked as nested messages.
constexpr Field kFields[] = {
    {"1-1", "ImageName", "Image", Kind::Text},
    {"1-2", "ImageData", "Image", Kind::Bytes},
    {"2", "TimeLogText", "Image", Kind::Bytes},
    {"3", "SummaryText", "Image", Kind::Bytes},
    {"9-3", "FrameCount", "Image", Kind::Integer},
    {"12-1", "DeviceMake", "Device", Kind::Text},
    {"12-2", "DeviceModel", "Device", Kind::Text},
    {"12-3", "DeviceCodename", "Device", Kind::Text},
    {"12-4", "DeviceHardwareRevision", "Device", Kind::Text},
    {"12-6", "HDRPSoftware", "Device", Kind::Text},
    {"12-7", "AndroidRelease", "Device", Kind::Text},
    {"12-8", "SoftwareDate", "Time", Kind::Date},
    {"12-9", "Application", "Device", Kind::Text},
    {"12-10", "AppVersion", "Device", Kind::Text},
    {"12-12-1", "ExposureTimeMin", "Camera", Kind::Thousandths},
    {"12-12-2", "ExposureTimeMax", "Camera", Kind::Thousandths},
    {"12-13-1", "ISOMin", "Camera", Kind::Float},
    {"12-13-2", "ISOMax", "Camera", Kind::Float},
    {"12-14", "MaxAnalogISO", "Camera", Kind::Float},
};

const Field* field_of(std::string_view path) {
  for (const Field& f : kFields)
    if (path == f.path) return &f;
  return nullptr;
}

// '=' maps to 0 so padding passes the digit check. A negative digit marks an invalid character.
int base64_value(char c) { return c == '=' ? 0 : encoding::base64_digit(c); }

// Groups of four; a last group of one to three characters is dropped, "=" counts as 0 and
// only drops the byte it stands for.
std::optional<Bytes> decode_base64(std::string_view text) {
  // Whitespace is removed throughout the text, not only at its ends.
  std::string chars;
  for (char c : encoding::trim_whitespace(text))
    if (c != ' ' && c != '\t' && c != '\n' && c != '\f' && c != '\r') chars += c;
  Bytes out;
  // Only whole groups of four are read. For example, 10 characters give two groups, and the last 2
  // characters are ignored.
  for (std::size_t i = 0; i + 4 <= chars.size(); i += 4) {
    int v[4];
    for (int k = 0; k < 4; ++k)
      if ((v[k] = base64_value(chars[i + k])) < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>((v[0] << 2) | (v[1] >> 4)));
    if (chars[i + 2] != '=') out.push_back(static_cast<std::uint8_t>(((v[1] & 15) << 4) | (v[2] >> 2)));
    if (chars[i + 3] != '=') out.push_back(static_cast<std::uint8_t>(((v[2] & 3) << 6) | v[3]));
  }
  return out;
}

// Milliseconds since the epoch become a UTC date with milliseconds. For example, 1500 gives the
// date of second 1 followed by ".500+00:00".
std::string date_text(std::uint64_t ms) {
  char frac[16];
  std::snprintf(frac, sizeof frac, ".%03u+00:00", static_cast<unsigned>(ms % 1000));
  return local_date::utc_datetime(static_cast<std::int64_t>(ms / 1000)) + frac;
}

class Walker {
 public:
  explicit Walker(std::vector<Tag>& tags) : tags_(tags) {}

  // Returns false when the walk of this level stopped on damage.
  bool walk(Span b, const std::string& prefix, int depth) {
    std::uint64_t pos = 0;
    while (pos < b.size() && !spent_) {
      // The key's low 3 bits are the wire type and the rest is the field number. For example, key
      // 98 is field 12 with type 2.
      const auto key = read_varint(b, pos);
      if (!key) return false;
      pos = key->second;
      // Under prefix "12-", field 8 gives path "12-8".
      const std::string path = prefix + std::to_string(key->first >> 3);
      const Field* row = field_of(path);
      switch (key->first & 7) {
        case 0: {
          const auto v = read_varint(b, pos);
          if (!v) return false;
          pos = v->second;
          if (!row) break;
          if (row->kind == Kind::Date) {
            const std::string text = date_text(v->first);
            add(*row, Value::string(text), text);
          } else {
            // The stored value keeps only the low 32 bits, while the print shows the full 64-bit
            // number.
            add(*row, Value::u32(static_cast<std::uint32_t>(v->first)), std::to_string(v->first));
          }
          break;
        }
        // Fixed 64-bit fields are skipped, since no row uses them.
        case 1:
          if (b.size() - pos < 8) return false;
          pos += 8;
          break;
        case 2: {
          const auto len = read_varint(b, pos);
          // The length is compared with the bytes left instead of being added to pos, so a huge
          // length cannot wrap around.
          if (!len || len->first > b.size() - len->second) return false;
          const Span body = b.subspan(static_cast<std::size_t>(len->second),
                                      static_cast<std::size_t>(len->first));
          pos = len->second + len->first;
          length_delimited(row, body, path, depth);
          break;
        }
        // Group start and end markers carry no payload.
        case 3:
        case 4: break;
        case 5:
          if (b.size() - pos < 4) return false;
          // A fixed 32-bit field is kept only for Float and Thousandths rows.
          if (row && (row->kind == Kind::Float || row->kind == Kind::Thousandths))
            add_float(*row, b.subspan(static_cast<std::size_t>(pos), 4));
          pos += 4;
          break;
        // Wire types 6 and 7 stop this level. Tags already added are kept.
        default: return false;
      }
    }
    return true;
  }

 private:
  void length_delimited(const Field* row, Span body, const std::string& path, int depth) {
    // An unlisted field is treated as Integer, so its body is tried as a nested message. The
    // nested walk's result is ignored and the parent walk goes on.
    const Kind kind = row ? row->kind : Kind::Integer;
    switch (kind) {
      case Kind::Text: {
        const std::string text = encoding::decode_utf8_or_latin1(body);
        // The decoded text length is charged as copied bytes on top of the print.
        add(*row, Value::string(text), text, text.size());
        return;
      }
      case Kind::Bytes:
        // A refused charge drops only this field and does not stop the walk.
        if (!read_budget::charge(body.size())) return;
        add(*row, Value::binary(Bytes(body.begin(), body.end())),
            "(Binary data " + std::to_string(body.size()) + " bytes, use -b option to extract)");
        return;
      case Kind::Float:
      case Kind::Thousandths:
        if (body.size() >= 4) add_float(*row, body.first(4));
        return;
      case Kind::Integer:
      case Kind::Date:
        // Anything else is walked as a nested message; past the nesting bound the field is
        // skipped as a failed nested walk would be.
        if (depth < kMaxDepth) walk(body, path + "-", depth + 1);
        return;
    }
  }

  void add_float(const Field& row, Span four) {
    float f;
    // The bytes are read as little-endian on any host, and their bits are reinterpreted as an IEEE
    // float. For a Thousandths row, 33.0 becomes 0.033.
    const std::uint32_t bits = std::uint32_t(four[0]) | (std::uint32_t(four[1]) << 8) |
                               (std::uint32_t(four[2]) << 16) | (std::uint32_t(four[3]) << 24);
    std::memcpy(&f, &bits, 4);
    double x = f;
    if (row.kind == Kind::Thousandths) x /= 1000;
    add(row, Value::f64(x), format_float(x));
  }

  void add(const Field& row, Value raw, std::string print, std::uint64_t copied = 0) {
    // After one refused charge, spent_ ends this walker for good. The outer loops also check it,
    // so every level stops.
    if (spent_ || !read_budget::charge_text(sizeof(Tag) + print.size() + copied)) {
      spent_ = true;
      return;
    }
    tags_.push_back(formats::misc::make_tag(TagGroup{"MakerNotes", "MakerNotes", row.category},
                                            row.name, row.name, std::move(raw), std::move(print)));
  }

  std::vector<Tag>& tags_;
  bool spent_ = false;
};

}  // namespace

// The payload is zero-padded to a multiple of 8 so each block takes a full keystream word, lowest
// byte first. For example, 13 bytes become 16 and are then cut back to 13. Applying the same seed
// twice restores the data.
void apply_keystream(Bytes& payload, std::uint64_t seed) {
  const std::size_t n = payload.size();
  payload.resize((n + 7) / 8 * 8, 0);
  std::uint64_t state = seed;
  for (std::size_t i = 0; i < payload.size(); i += 8) {
    const std::uint64_t k = keystream_next(state);
    for (int b = 0; b < 8; ++b) payload[i + b] ^= static_cast<std::uint8_t>(k >> (8 * b));
  }
  payload.resize(n);
}

// Up to 10 bytes are read, each giving 7 bits, lowest group first. For example, 0xAC 0x02 gives 44
// + 2·128 = 300, with the position advanced by 2. A read that runs past the end, or a tenth byte
// that still has its high bit set, yields nothing.
std::optional<std::pair<std::uint64_t, std::uint64_t>> read_varint(Span b, std::uint64_t pos) {
  std::uint64_t value = 0;
  for (int i = 0; i < 10; ++i) {
    if (pos >= b.size()) return std::nullopt;
    const std::uint8_t byte = b[pos++];
    value |= std::uint64_t(byte & 0x7F) << (7 * i);
    if (!(byte & 0x80)) return std::pair{value, pos};
  }
  return std::nullopt;
}

void parse_protobuf(Span message, std::string_view prefix, std::vector<Tag>& tags) {
  Walker(tags).walk(message, std::string(prefix), 0);
}

std::string format_float(double x) {
  char buf[64];
  // For example, 0.033 prints as "0.033".
  std::snprintf(buf, sizeof buf, "%.15g", x);
  return buf;
}

std::vector<Tag> decode_hdrp_makernote_with_seed(std::string_view text, std::uint64_t seed) {
  // The first 4 bytes must read "HDRP", and the fifth byte is skipped. The decoded block is
  // charged before the payload is copied. A failure at any step, including gunzip, gives no tags.
  auto block = decode_base64(text);
  if (!block || block->size() < 5 || std::memcmp(block->data(), "HDRP", 4) != 0 ||
      !read_budget::charge(block->size()))
    return {};
  Bytes payload(block->begin() + 5, block->end());
  apply_keystream(payload, seed);
  const auto message = gunzip(payload);
  if (!message) return {};
  std::vector<Tag> tags;
  parse_protobuf(*message, "", tags);
  return tags;
}

std::vector<Tag> decode_hdrp_makernote(std::string_view text) {
  // kVendorSeed holds no value, so this returns empty before any decoding. Only the variant that
  // takes a seed decodes a record.
  if (!kVendorSeed) return {};
  return decode_hdrp_makernote_with_seed(text, *kVendorSeed);
}

}  // namespace metaweft::metadata::google_hdrp
