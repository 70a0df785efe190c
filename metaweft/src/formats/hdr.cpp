// Radiance RGBE text headers: variables, the command line and the resolution line.

#include "formats/hdr.hpp"

#include <map>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::hdr {

namespace {

// Only this many leading bytes are decoded and scanned, so header lines past them are never seen,
// including a late resolution line.
constexpr std::size_t kWindow = 8192;

std::string_view variable_tag(std::string_view name) {
  struct Row { std::string_view variable, tag; };
  static constexpr Row kRows[] = {
      {"exposure", "Exposure"},         {"format", "Format"},         {"gamma", "Gamma"},
      {"colorcorr", "ColorCorrection"}, {"pixaspect", "PixelAspectRatio"},
      {"primaries", "ColorPrimaries"},  {"software", "Software"},     {"view", "View"},
  };
  for (const Row& r : kRows)
    if (r.variable == name) return r.tag;
  return {};
}

// The key joins the first and third fields of the resolution line, e.g. "-Y +X" gives "Horizontal
// (normal)". A pair that is not in the table is returned unchanged as the text.
std::string orientation(const std::string& key) {
  struct Row { std::string_view key, text; };
  static constexpr Row kRows[] = {
      {"-Y +X", "Horizontal (normal)"},
      {"-Y -X", "Mirror horizontal"},
      {"+Y -X", "Rotate 180"},
      {"+Y +X", "Mirror vertical"},
      {"+X -Y", "Mirror horizontal and rotate 270 CW"},
      {"+X +Y", "Rotate 90 CW"},
      {"-X +Y", "Mirror horizontal and rotate 90 CW"},
      {"-X -Y", "Rotate 270 CW"},
  };
  for (const Row& r : kRows)
    if (r.key == key) return std::string(r.text);
  return key;
}

bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

}  // namespace

Result<std::vector<Tag>> read_hdr(std::span<const std::uint8_t> d) {
  if (d.size() < 10 || (!has_bytes_at(d, 0, "#?RADIANCE") && !has_bytes_at(d, 0, "#?RGBE")))
    return Error::invalid_data("not a Radiance HDR file");
  const std::string text = encoding::decode_utf8_or_latin1(d.first(std::min(d.size(), kWindow)));
  std::map<std::string, Value> values;  // ordered by tag name, the order of emission
  // Each unrecognised line overwrites this, so the last such line before the resolution line
  // becomes the Command tag.
  std::optional<std::string_view> command;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    // With no newline left, nl is npos: the whole remainder is the line, and rest becomes empty,
    // which ends the loop.
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines and '#' lines, the magic line among them, are skipped; a blank line does not end
    // the scan.
    if (line.empty() || line.front() == '#') continue;
    // For a resolution line such as "-Y 512 +X 768", fields 0 and 2 give the orientation "-Y +X".
    // Because field 0 is a Y axis, 512 is the height and 768 the width.
    if (line.size() >= 3 && (starts_with(line, "-Y ") || starts_with(line, "+Y ") || starts_with(line, "-X ") ||
                             starts_with(line, "+X "))) {
      const auto f = encoding::split_whitespace(line);
      if (f.size() >= 4) {
        values["Orientation"] = Value::string(orientation(std::string(f[0]) + " " + std::string(f[2])));
        if (const auto n = misc::parse_u32_decimal(f[1]))
          values[f[0] == "-Y" || f[0] == "+Y" ? "ImageHeight" : "ImageWidth"] = Value::u32(*n);
        if (const auto n = misc::parse_u32_decimal(f[3]))
          values[f[2] == "-X" || f[2] == "+X" ? "ImageWidth" : "ImageHeight"] = Value::u32(*n);
      }
      // Pixel data follows the resolution line, so the scan stops here even when the line had too
      // few fields or bad numbers.
      break;
    }
    // A line with '=' is a variable and never the command. " Exposure = 1.5" becomes Exposure
    // "1.5", an unknown name is dropped, and a repeated one keeps its last value.
    if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
      const std::string name = encoding::to_lower(encoding::trim_whitespace(line.substr(0, eq)));
      if (const std::string_view tag = variable_tag(name); !tag.empty())
        values[std::string(tag)] = Value::string(std::string(encoding::trim_whitespace(line.substr(eq + 1))));
      continue;
    }
    command = line;
  }
  std::vector<Tag> tags;
  // Each tag is charged its size plus twice its string length against the read budget; when
  // charge_text refuses, that tag is left out.
  const auto add = [&](const std::string& name, std::string description, Value v) {
    const std::size_t text_size = v.is<Value::String>() ? v.get_if<Value::String>()->size() * 2 : 0;
    if (read_budget::charge_text(sizeof(Tag) + text_size)) tags.push_back(misc::mktag("HDR", name, description, std::move(v)));
  };
  if (command) add("Command", "Command", Value::string(std::string(*command)));
  for (auto& [name, v] : values) {
    std::string description = name == "ImageHeight" ? "Image Height" : name == "ImageWidth" ? "Image Width" : name;
    add(name, std::move(description), std::move(v));
  }
  return tags;
}

}  // namespace metaweft::formats::hdr
