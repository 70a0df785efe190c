/*
 * Reads Leica LIF files: read_lif checks the fixed header, finds the UTF-16LE XML block that
 * starts at byte 13, charges the read budget and decodes the block to UTF-8. The same text then
 * goes to the XMP reader and to lif_extract_xml_tags. lif_extract_xml_tags walks the start
 * elements and turns the attribute pairs listed in kAttrTags into LIF tags, appended after the XMP
 * tags.
 */
#include "formats/lif.hpp"

#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/xml_adapter.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::lif {
namespace {

// Upper bound on the declared XML block size; larger values are rejected before the text is read.
constexpr std::uint32_t kMaxBlock = 100'000'000;
// The header fields read are a u32 at 0, a u32 at 4, a byte at 8 and a u32 at 9, so the text
// starts at 13.
constexpr std::uint64_t kXmlOffset = 13;

struct AttrTag {
  std::string_view element;
  std::string_view attribute;
  std::string_view name;
  std::string_view description;
};

// Matching uses the local names of the element and the attribute. An element with several listed
// attributes yields several tags, and each repeat of an element adds its own.
constexpr AttrTag kAttrTags[] = {
    {"Element", "Name", "ElementName", "Element Name"},
    {"TimeStampList", "NumberOfTimeStamps", "NumberOfTimeStamps", "Number Of Time Stamps"},
    {"ChannelDescription", "LUTName", "ChannelLUTName", "Channel LUT Name"},
    {"ChannelDescription", "BytesInc", "ChannelBytesInc", "Channel Bytes Inc"},
    {"ChannelDescription", "Resolution", "ChannelResolution", "Channel Resolution"},
    {"DimensionDescription", "DimID", "DimensionID", "Dimension ID"},
    {"DimensionDescription", "NumberOfElements", "NumberOfElements", "Number Of Elements"},
    {"DimensionDescription", "Origin", "DimensionOrigin", "Dimension Origin"},
    {"DimensionDescription", "Length", "DimensionLength", "Dimension Length"},
    {"DimensionDescription", "Unit", "DimensionUnit", "Dimension Unit"},
};

}  // namespace

void lif_extract_xml_tags(std::string_view xml, std::vector<Tag>& tags) {
  misc::ChargedTags out(tags);
  xml_adapter::XmlPullReader reader(xml);
  for (;;) {
    const xml_adapter::XmlEvent& ev = reader.next();
    using K = xml_adapter::XmlEventKind;
    // Tags added before a parse error or a full tag list are kept.
    if (ev.kind == K::End || ev.kind == K::Error || out.full()) return;
    if (ev.kind != K::StartElement) continue;
    for (const xml_adapter::XmlAttr& a : ev.attrs) {
      if (a.value.empty()) continue;
      for (const AttrTag& t : kAttrTags)
        if (t.element == ev.name.local && t.attribute == a.local)
          out.add(misc::mktag("LIF", std::string(t.name), std::string(t.description), Value::string(a.value)));
    }
  }
}

Result<std::vector<Tag>> read_lif(std::span<const std::uint8_t> data) {
  if (data.size() < 15 || *get_u32le(data, 0) != 0x70 || data[8] != 0x2A || data[13] != '<' || data[14] != 0)
    return Error::invalid_data("not a LIF file");
  const std::uint32_t block = *get_u32le(data, 4);
  if (block > kMaxBlock) return Error::invalid_data("LIF XML block too large");
  // The count is in UTF-16 units: 500 units means 1000 bytes, which must fit in the block size.
  const std::uint64_t length = 2 * std::uint64_t(*get_u32le(data, 9));
  if (length > block) return Error::invalid_data("corrupted LIF XML block");
  const std::optional<ByteSpan> bytes = sub_span(data, kXmlOffset, length);
  if (!bytes) return Error::invalid_data("truncated LIF XML block");

  std::vector<Tag> tags;
  // Up to three bytes of text per two-byte unit.
  if (!read_budget::charge(bytes->size() / 2 * 3)) return tags;
  const std::string xml = encoding::decode_utf16le(*bytes);
  misc::append_ok(tags, metadata::xmp::XmpReader::read(as_bytes(xml)));
  lif_extract_xml_tags(xml, tags);
  return tags;
}

}  // namespace metaweft::formats::lif
