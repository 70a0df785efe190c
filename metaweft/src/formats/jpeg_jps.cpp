/*
 * Decodes the JPS stereo descriptor. Bytes 10 to 13 give separation, flags, layout and media type,
 * which become four tags, or five in stereo mode. A big-endian length at offset 8 locates an
 * optional trailing comment.
 */
#include "formats/jpeg_jps.hpp"

#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"

namespace metaweft::formats::jpeg {
namespace {

// The print value is the raw value's display string, and the ID is built from the tag name.
Tag jps_tag(const char* name, const char* description, Value raw) {
  Tag t;
  t.name = name;
  t.description = description;
  t.group = {"APP3", "JPS", "Image"};
  t.print_value = raw.to_display_string();
  t.id = TagId::text(name);
  t.raw_value = std::move(raw);
  return t;
}

}  // namespace

std::vector<Tag> parse_jps(std::span<const std::uint8_t> payload) {
  std::vector<Tag> out;
  // Payloads under 14 bytes give no tags.
  if (payload.size() < 14) return out;
  const std::uint16_t l = *get_u16be(payload, 8);
  const std::uint8_t separation = payload[10];
  const std::uint8_t flags = payload[11];
  const std::uint8_t layout = payload[12];
  const std::uint8_t media = payload[13];
  if (media == 1) out.push_back(jps_tag("JPSSeparation", "JPS Separation", Value::u32(separation)));
  std::string f;
  // Known flag bits are joined with ", ". With none set, JPSFlags is still emitted with an empty
  // string.
  for (auto [bit, name] : {std::pair{1, "Half height"}, {2, "Half width"}, {4, "Left field first"}}) {
    if (!(flags & bit)) continue;
    if (!f.empty()) f += ", ";
    f += name;
  }
  out.push_back(jps_tag("JPSFlags", "JPS Flags", Value::string(f)));
  const char* lay = "Unknown";
  // The layout table depends on media type. Any nonzero media uses the 1-based stereo names; media
  // 0 uses the 0-based mono names. Codes outside a table print "Unknown".
  if (media != 0) {
    static constexpr const char* kStereo[] = {"Interleaved", "Side By Side", "Over Under",
                                              "Anaglyph"};
    if (layout >= 1 && layout <= 4) lay = kStereo[layout - 1];
  } else {
    static constexpr const char* kMono[] = {"Both Eyes", "Left Eye", "Right Eye"};
    if (layout <= 2) lay = kMono[layout];
  }
  out.push_back(jps_tag("JPSLayout", "JPS Layout", Value::string(lay)));
  out.push_back(jps_tag("JPSType", "JPS Type",
                        Value::string(media == 0 ? "Mono" : media == 1 ? "Stereo" : "Unknown")));
  // The comment starts at 16 + (l - 4), with l below 4 treated as 4. For example, l = 4 starts it
  // at 16 and l = 10 at 22. After trailing NULs are stripped, an empty comment gives no tag.
  const std::size_t start = 16 + (l >= 4 ? std::size_t(l) - 4 : 0);
  if (start < payload.size()) {
    std::string c = encoding::decode_utf8_or_latin1(payload.subspan(start));
    while (!c.empty() && c.back() == '\0') c.pop_back();
    if (!c.empty()) out.push_back(jps_tag("JPSComment", "JPS Comment", Value::string(c)));
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
