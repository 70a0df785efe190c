// Lytro LFP light-field files: sections of which some hold JSON text. Each JSON text is kept
// whole and walked by a small, forgiving reader that names every scalar by its key path.

#include "formats/lytro.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::lytro {

namespace {

using text_number::fixed;

// Deeper objects are skipped whole, so hostile nesting cannot exhaust the stack.
constexpr int kMaxDepth = 512;

// Every tag gets the group triple Lytro, Lytro, family2, where family2 is Camera or Image, and
// holds a string value.
Tag mk(std::string name, std::string description, std::string value, std::string print, const char* family2) {
  return misc::make_tag({"Lytro", "Lytro", family2}, std::move(name), std::move(description),
                        Value::string(std::move(value)), std::move(print));
}

std::string shortest(double v) { return value::format_float_positional(v); }

// Each of these formatters returns the text unchanged when it does not parse as a number.
std::string format_fnumber(const std::string& s) {
  const auto v = text_number::parse_f64(s);
  return v ? fixed(*v, 1) : s;
}
std::string format_temperature(const std::string& s) {
  const auto v = text_number::parse_f64(s);
  return v ? fixed(*v, 1) + " C" : s;
}
std::string format_exposure_bias(const std::string& s) {
  const auto v = text_number::parse_f64(s);
  // signbit decides the sign, so negative values and -0 get no '+'. For example, 0.7 gives +0.7
  // and -0.3 gives -0.3.
  return v ? (std::signbit(*v) ? "" : "+") + fixed(*v, 1) : s;
}
std::string format_exposure_time(const std::string& s) {
  const auto v = text_number::parse_f64(s);
  // Zero or negative durations stay as text. One second or more is printed plainly. Shorter times
  // become a reciprocal rounded to the nearest integer, so 0.004 gives 1/250.
  if (!v || *v <= 0) return s;
  if (*v >= 1) return shortest(*v);
  return "1/" + std::to_string(media_text::saturate_u64(std::round(1 / *v)));
}

// The first two '-' become ':', and a 'T' right after them a space.
std::string zulu_time(const std::string& s) {
  // Worked example: 2014-03-05T12:00:00.000Z becomes 2014:03:05 12:00:00.000Z. A 'T' that comes
  // before the second dash is kept as it is.
  std::string out;
  int dashes = 0;
  bool t_done = false;
  for (char c : s) {
    if (c == '-' && dashes < 2) {
      ++dashes;
      out += ':';
    } else if (c == 'T' && dashes == 2 && !t_done) {
      t_done = true;
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// name is the final tag name, value is the raw string and print is its display form.
struct Converted {
  std::string name, value, print;
};

Converted convert(const std::string& key, const std::string& text) {
  static const std::unordered_map<std::string, const char*> kPlain = {
      {"Type", "CameraType"},
      {"SensorIso", "ISO"},
      {"CameraMake", "Make"},
      {"CameraModel", "Model"},
      {"CameraFirmware", "FirmwareVersion"},
      {"CameraSerialNumber", "SerialNumber"},
      {"SensorSensorSerial", "SensorSerialNumber"},
      {"AccelerometerSampleArrayX", "AccelerometerX"},
      {"AccelerometerSampleArrayY", "AccelerometerY"},
      {"AccelerometerSampleArrayZ", "AccelerometerZ"},
      {"AccelerometerSampleArrayTime", "AccelerometerTime"},
  };
  // Keys found in kPlain are only renamed; both value and print keep the input text.
  if (auto it = kPlain.find(key); it != kPlain.end()) return {it->second, text, text};
  if (key == "ClockZuluTime") {
    std::string t = zulu_time(text);
    return {"DateTimeOriginal", t, t};
  }
  if (key == "LensFNumber") return {"FNumber", text, format_fnumber(text)};
  if (key == "LensFocalLength") {
    // The value is multiplied by 1000 before it is stored or printed, so 0.25 prints as 250.0 mm.
    if (auto v = text_number::parse_f64(text)) return {"FocalLength", shortest(*v * 1000), fixed(*v * 1000, 1) + " mm"};
    return {"FocalLength", text, text};
  }
  if (key == "SensorPixelPitch") {
    if (auto v = text_number::parse_f64(text)) {
      // The pitch is divided into 25.4 and the result divided by 1000, so a pitch of 0.00000127
      // gives 20000.
      std::string ppi = shortest(25.4 / *v / 1000);
      return {"FocalPlaneXResolution", ppi, ppi};
    }
    return {"FocalPlaneXResolution", text, text};
  }
  // Only orientation 1 gets a name; any other value prints as its text.
  if (key == "ImageOrientation") return {"Orientation", text, text == "1" ? "Horizontal (normal)" : text};
  if (key == "SocTemperature" || key == "LensTemperature") return {key, text, format_temperature(text)};
  if (key == "ImageLimitExposureBias" || key == "ImageModulationExposureBias")
    return {key, text, format_exposure_bias(text)};
  if (key == "ShutterFrameExposureDuration") return {"FrameExposureTime", text, format_exposure_time(text)};
  if (key == "ShutterPixelExposureDuration") return {"ExposureTime", text, format_exposure_time(text)};
  // Any other key keeps its normalised name and its text.
  return {key, text, text};
}

// Letters, digits, '-' and '_' stay; any other character is dropped and the one after it
// upper-cased.
std::string normalise(const std::u32string& path) {
  // Worked example: the path Sensor.iso becomes SensorIso. A separator as the last character is
  // dropped with nothing to upper-case.
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char32_t c = path[i];
    if (encoding::is_letter_or_number(c) || c == '-' || c == '_') {
      encoding::append_utf8(out, c);
    } else if (i + 1 < path.size()) {
      std::string next;
      encoding::append_utf8(next, path[++i]);
      out += encoding::to_upper(next);
    }
  }
  // One left-to-right pass: what a removal joins up is not looked at again.
  static constexpr std::string_view kVendor = "ParametersVendorContentComLytroTags";
  std::string kept;
  // Worked example: XParametersVendorContentComLytroTagsY becomes XY.
  for (std::size_t from = 0;;) {
    const std::size_t at = out.find(kVendor, from);
    kept.append(out, from, at == std::string::npos ? std::string::npos : at - from);
    if (at == std::string::npos) return kept;
    from = at + kVendor.size();
  }
}

class Walker {
 public:
  Walker(const std::u32string& chars, std::vector<Tag>& tags, std::unordered_map<std::string, std::size_t>& index)
      : c_(chars), tags_(tags), index_(index) {}

  // Reads key/value pairs from the '{' at pos and leaves pos after the closing brace. The path for
  // each value is prefix plus the key with its first character upper-cased, so
  // {"camera":{"make":"X"}} gives CameraMake. A missing ':' is tolerated.
  void extract_object(std::size_t& pos, const std::u32string& prefix, int depth) {
    if (pos >= c_.size() || c_[pos] != '{') return;
    ++pos;
    skip(pos);
    while (pos < c_.size()) {
      if (c_[pos] != '"') {
        // Anything other than a key or '}' ends the object: the walk jumps past the next '}', even
        // when that brace closes a nested object.
        if (c_[pos] == '}') {
          ++pos;
        } else {
          while (pos < c_.size() && c_[pos] != '}') ++pos;
          pos = std::min(pos + 1, c_.size());
        }
        return;
      }
      const std::u32string key = read_json_string(pos);
      skip(pos);
      if (pos < c_.size() && c_[pos] == ':') ++pos;
      skip(pos);
      // If input ends right after a key, that key adds no tag.
      if (pos >= c_.size()) return;
      std::u32string name = prefix;
      // An empty key adds nothing to the path, so its value is filed under the parent path itself.
      if (!key.empty()) {
        std::string first;
        encoding::append_utf8(first, key[0]);
        name += to_u32(encoding::to_upper(first));
        name += key.substr(1);
      }
      value(pos, name, depth);
      skip(pos);
    }
  }

 private:
  static std::u32string to_u32(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) out += encoding::next_code_point(utf8, i);
    return out;
  }

  // Commas count as whitespace, so missing or repeated commas between members do not matter.
  void skip(std::size_t& pos) const {
    while (pos < c_.size() && (c_[pos] == ',' || encoding::is_unicode_whitespace(c_[pos]))) ++pos;
  }

  void advance(std::size_t& pos, std::size_t n) const { pos = std::min(pos + n, c_.size()); }

  static bool number_char(char32_t c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
  }

  // One scalar, object or array at `pos` under `name`. A number run that is empty consumes
  // nothing (the caller decides what that means).
  void value(std::size_t& pos, const std::u32string& name, int depth) {
    // pos is always in range here, because both callers check it first.
    switch (c_[pos]) {
      case '"': emit_tag(name, read_json_string(pos)); return;
      case '{':
        // Each open object holds its path name: charged, so deep paths of long keys stop.
        if (depth + 1 > kMaxDepth || !read_budget::charge_text(4 * std::uint64_t(name.size())))
          skip_nested(pos, '{', '}');
        else
          extract_object(pos, name, depth + 1);
        return;
      case '[': array(pos, name, depth); return;
      // Only the first letter is checked; four or five characters are then consumed as the
      // literal.
      case 't': advance(pos, 4); emit_tag(name, U"true"); return;
      case 'f': advance(pos, 5); emit_tag(name, U"false"); return;
      // A null value consumes its four characters and yields no tag.
      case 'n': advance(pos, 4); return;
      default: {
        const std::size_t start = pos;
        while (pos < c_.size() && number_char(c_[pos])) ++pos;
        // A number is kept as its text and not parsed, so 1e3 stays the text 1e3.
        if (pos > start) emit_tag(name, c_.substr(start, pos - start));
      }
    }
  }

  void array(std::size_t& pos, const std::u32string& name, int depth) {
    ++pos;
    while (true) {
      skip(pos);
      if (pos >= c_.size()) return;
      if (c_[pos] == ']') {
        ++pos;
        return;
      }
      // Arrays nested inside arrays are skipped whole. Every element is walked under the same
      // name, and emit_tag overwrites an existing name, so [1,2,3] leaves one tag whose value is
      // 3.
      if (c_[pos] == '[') {
        skip_nested(pos, '[', ']');
        continue;
      }
      const std::size_t before = pos;
      value(pos, name, depth);
      // A character no rule takes is passed over, so nothing stalls the walk.
      if (pos == before) ++pos;
    }
  }

  // Past the bracket that closes the one at `pos`, brackets inside strings not counted;
  // an unbalanced one runs to the end.
  void skip_nested(std::size_t& pos, char32_t open, char32_t close) const {
    // pos starts on the opening bracket, so level becomes 1 on the first character.
    std::size_t level = 0;
    bool in_string = false;
    for (; pos < c_.size(); ++pos) {
      const char32_t c = c_[pos];
      if (in_string) {
        // A backslash inside a string skips the next character, so an escaped quote does not end
        // the string.
        if (c == '\\') ++pos;
        else if (c == '"') in_string = false;
      } else if (c == '"') {
        in_string = true;
      } else if (c == open) {
        ++level;
      } else if (c == close && --level == 0) {
        ++pos;
        return;
      }
    }
    pos = c_.size();
  }

  // Reads from the quote at pos to the closing quote and leaves pos after it. An unterminated
  // string runs to the end of the text.
  std::u32string read_json_string(std::size_t& pos) const {
    std::u32string out;
    if (pos >= c_.size() || c_[pos] != '"') return out;
    ++pos;
    while (pos < c_.size()) {
      const char32_t c = c_[pos++];
      if (c == '"') return out;
      // A backslash as the very last character is kept as it is.
      if (c != '\\' || pos >= c_.size()) {
        out += c;
        continue;
      }
      const char32_t e = c_[pos++];
      switch (e) {
        case '"': case '/': case '\\': out += e; break;
        case 'b': out += U'\b'; break;
        case 'f': out += U'\f'; break;
        case 'n': out += U'\n'; break;
        case 'r': out += U'\r'; break;
        case 't': out += U'\t'; break;
        case 'u': {
          const std::size_t end = std::min(pos + 4, c_.size());
          std::uint32_t v = 0;
          // With fewer than four characters left, the escape is dropped and pos moves to the end.
          bool ok = end - pos == 4;
          for (std::size_t i = pos; ok && i < end; ++i) {
            const char32_t h = c_[i];
            if (i == pos && h == '+') continue;
            const int d = h >= '0' && h <= '9' ? int(h - '0') : h >= 'a' && h <= 'f' ? int(h - 'a' + 10)
                          : h >= 'A' && h <= 'F' ? int(h - 'A' + 10) : -1;
            if (d < 0) ok = false;
            v = v * 16 + std::uint32_t(d);
          }
          // Surrogate halves are dropped, not paired, so a character written as two escapes
          // disappears.
          if (ok && !(v >= 0xD800 && v <= 0xDFFF)) out += char32_t(v);
          pos = end;
          break;
        }
        // An unknown escape keeps its backslash.
        default: out += U'\\'; out += e;
      }
    }
    return out;
  }

  void emit_tag(const std::u32string& path, const std::u32string& value) {
    // Charged before any work, so many scalars under one long path cost a bounded amount.
    if (!read_budget::charge_text(sizeof(Tag) + 8 * (std::uint64_t(path.size()) + value.size()))) return;
    std::string name = normalise(path);
    const char* family2 = "Image";
    // Paths starting with Devices lose that prefix and are filed under Camera; all other paths are
    // filed under Image.
    if (name.rfind("Devices", 0) == 0) {
      name.erase(0, 7);
      family2 = "Camera";
    }
    if (name.empty()) return;
    std::string text;
    for (char32_t c : value) encoding::append_utf8(text, c);
    Converted t = convert(name, text);
    // index_ maps a final tag name to its position in tags_. A repeated name overwrites the
    // earlier tag's value and print in place, keeping its position and family.
    if (auto it = index_.find(t.name); it != index_.end()) {
      Tag& old = tags_[it->second];
      old.raw_value = Value::string(std::move(t.value));
      old.print_value = std::move(t.print);
      return;
    }
    index_.emplace(t.name, tags_.size());
    std::string description = t.name;
    tags_.push_back(mk(std::move(t.name), std::move(description), std::move(t.value), std::move(t.print), family2));
  }

  // These are borrowed references, so the chars, tags and index must outlive the walker. Positions
  // in index_ stay valid only while no tag is removed from tags_.
  const std::u32string& c_;
  std::vector<Tag>& tags_;
  std::unordered_map<std::string, std::size_t>& index_;
};

bool is_json(ByteSpan d) {
  std::size_t i = 0;
  while (i < d.size() && (d[i] == ' ' || d[i] == '\t' || d[i] == '\r' || d[i] == '\n')) ++i;
  // The section must start with '{' after optional whitespace, and the whole section must be valid
  // UTF-8.
  return i < d.size() && d[i] == '{' && encoding::is_valid_utf8(d);
}

std::vector<ByteSpan> json_sections(ByteSpan d) {
  std::vector<ByteSpan> out;
  if (d.size() < 32) return out;
  // Sections start at offset 16, after the file signature. Each has a 96-byte header that starts
  // with the signature checked here and holds a big-endian length at header offset 12. The data
  // follows the header and is padded to a multiple of 16.
  for (std::uint64_t s = 16;;) {
    if (!has_bytes_at(d, s, "\x89LF") || s + 96 > d.size()) break;
    const std::uint64_t n = *get_u32be(d, s + 12);
    // A zero-length section is stepped over without being checked.
    if (n > 0) {
      auto data = sub_span(d, s + 96, n);
      if (!data) break;
      if (is_json(*data)) out.push_back(*data);
    }
    // Worked example: a section at 16 with length 100 has its data padded to 112, so the next
    // header is at 16 + 96 + 112 = 224.
    s += 96 + (n + 15) / 16 * 16;
    // If fewer than 16 bytes remain, the scan ends.
    if (s > d.size() || d.size() - s < 16) break;
  }
  return out;
}

}  // namespace

Result<std::vector<Tag>> read_lfp(std::span<const std::uint8_t> data) {
  if (data.size() < 16 || !has_bytes_at(data, 0, "\x89LFP\r\n\x1A\n")) return Error::invalid_data("Not a Lytro LFP file");
  const std::vector<ByteSpan> sections = json_sections(data);
  std::vector<Tag> out;
  std::unordered_map<std::string, std::size_t> index;
  for (ByteSpan s : sections) {
    // First pass: each JSON section is stored whole as JSONMetadata, ahead of all walked tags.
    // index keeps the first position, because emplace does not replace an existing entry.
    if (!read_budget::charge_text(2 * std::uint64_t(s.size()))) continue;
    std::string text(as_chars(s));
    index.emplace("JSONMetadata", out.size());
    out.push_back(mk("JSONMetadata", "JSON Metadata", text, text, "Camera"));
  }
  for (ByteSpan s : sections) {
    // Second pass: decoded code points take four bytes each, hence the four-fold charge. A refused
    // charge skips only that section.
    if (!read_budget::charge(4 * std::uint64_t(s.size()))) continue;
    const std::string_view text = as_chars(s);
    std::u32string chars;
    for (std::size_t i = 0; i < text.size();) chars += encoding::next_code_point(text, i);
    // Walking starts at the first '{'. If there is none, pos is npos and extract_object returns at
    // once.
    std::size_t pos = chars.find(U'{');
    // index is shared across sections, so a name seen again in a later section overwrites the
    // earlier value.
    Walker(chars, out, index).extract_object(pos, U"", 0);
  }
  // This removal happens only after every walk, because erasing earlier would shift the positions
  // stored in index.
  std::erase_if(out, [](const Tag& t) { return t.name == "FocalPlaneYResolution"; });
  return out;
}

}  // namespace metaweft::formats::lytro
