/*
 * Reads tag values from an XISF image's XML header, which is found through a fixed signature and a
 * little-endian length at byte 8 and starts at byte 16. read_xisf first stores the whole header as
 * a binary XML tag, charges the decoded text to the read budget, then lets Reader scan it. image()
 * reads the first Image element's attributes and its Data and Resolution children, and metadata()
 * maps Property elements through kProperties. The XML is never parsed: every value is found with
 * substring searches over one shared text view. Tags pass through a ChargedTags list, and scanning
 * stops once it reports full.
 */
#include "formats/xisf.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::xisf {
namespace {

constexpr std::uint64_t kHeaderOffset = 16;
constexpr auto npos = std::string_view::npos;

// The text from `from` to the first `end` after it, or to the end when there is none.
std::string_view up_to(std::string_view s, std::size_t from, std::string_view end) {
  // Example: up_to("a>b", 0, ">") gives "a"; with no ">" after `from` it gives the rest of the
  // text from `from`.
  return s.substr(from, s.find(end, from) == npos ? npos : s.find(end, from) - from);
}

// A plain substring search: it also matches the end of a longer attribute name, and
// attributes of nested elements.
std::optional<std::string_view> extract_attr(std::string_view text, std::string_view name) {
  // The double-quoted form is tried first, so it wins even when a single-quoted one comes earlier;
  // a value without its closing quote runs to the end of `text`.
  for (char quote : {'"', '\''}) {
    const std::string key = std::string(name) + "=" + quote;
    const std::size_t at = text.find(key);
    if (at != npos) return up_to(text, at + key.size(), std::string_view(&quote, 1));
  }
  return std::nullopt;
}

struct PropertyName {
  std::string_view id;
  std::string_view tag;
};

// The first row whose id matches, after XISF: prefixes are removed, gives the tag; two ids each
// feed XResolution and YResolution, which image() may also add from a Resolution element.
constexpr PropertyName kProperties[] = {
    {"Title", "Title"},
    {"Authors", "Authors"},
    {"Keywords", "Keywords"},
    {"CreatorOS", "CreatorOS"},
    {"Copyright", "Copyright"},
    {"Description", "Description"},
    {"XResolution", "XResolution"},
    {"YResolution", "YResolution"},
    {"CreationTime", "CreateDate"},
    {"CreatorModule", "CreatorModule"},
    {"ResolutionUnit", "ResolutionUnit"},
    {"CompressionLevel", "CompressionLevel"},
    {"BriefDescription", "BriefDescription"},
    {"CompressionCodecs", "CompressionCodecs"},
    {"CreatorApplication", "CreatorApplication"},
    {"ImageResolutionHorizontal", "XResolution"},
    {"ImageResolutionVertical", "YResolution"},
};

// Turns "YYYY-MM-DDThh:mm:ss..." into "YYYY:MM:DD hh:mm:ss...", keeping everything after the T; a
// text of 18 characters or fewer, or one without dashes at 4 and 7 and a T at 10, comes back
// trimmed but otherwise unchanged.
std::string creation_time(std::string_view v) {
  v = encoding::trim_whitespace(v);
  if (v.size() <= 18 || v[4] != '-' || v[7] != '-' || v[10] != 'T') return std::string(v);
  return std::string(v.substr(0, 4)) + ":" + std::string(v.substr(5, 2)) + ":" + std::string(v.substr(8, 2)) +
         " " + std::string(v.substr(11));
}

class Reader {
 public:
  // `text` is only viewed, so the string it points into must outlive the Reader.
  Reader(std::string_view text, std::vector<Tag>& tags) : text_(text), out_(tags) {}

  void image() {
    const std::size_t start = text_.find("<Image ");
    if (start == npos) return;
    // 7 is the length of "<Image "; the attributes run to the first '>', so a self-closing tag
    // keeps its '/'.
    const std::string_view attrs = up_to(text_, start + 7, ">");
    if (const auto geometry = extract_attr(attrs, "geometry")) add_geometry(*geometry);
    add_attr(attrs, "sampleFormat", "ImageSampleFormat", "Image Sample Format");
    add_attr(attrs, "colorSpace", "ColorSpace", "Color Space");
    add_attr(attrs, "location", "ImageLocation", "Image Location");

    // Data and Resolution are searched only inside this region, which ends at "</Image>", else at
    // the next Metadata element, else at the end of the text.
    std::size_t end = text_.find("</Image>", start);
    if (end == npos) end = text_.find("<Metadata", start);
    const std::string_view region = text_.substr(start, end == npos ? npos : end - start);
    std::size_t data = region.find("<Data ");
    if (data == npos) data = region.find("<Data>");
    if (data != npos) {
      const std::size_t gt = region.find('>', data + 5);
      const std::string_view data_attrs = region.substr(data + 5, gt == npos ? npos : gt - data - 5);
      add_attr(data_attrs, "compression", "ImageDataCompression", "Image Data Compression");
      add_attr(data_attrs, "encoding", "ImageDataEncoding", "Image Data Encoding");
      // Inline data is the trimmed text between the Data tag's '>' and the next '<', stored as its
      // text bytes; nothing is added when that text is empty or no '<' follows.
      const std::size_t lt = gt == npos ? npos : region.find('<', gt + 1);
      if (lt != npos) {
        const std::string_view content = encoding::trim_whitespace(region.substr(gt + 1, lt - gt - 1));
        if (!content.empty()) add("ImageData", "Image Data", Value::binary(Bytes(content.begin(), content.end())));
      }
    }
    const std::size_t res = region.find("<Resolution ");
    if (res != npos) {
      const std::size_t from = res + 12;
      std::size_t stop = region.find("/>", from);
      if (stop == npos) stop = region.find('>', from);
      const std::string_view res_attrs = region.substr(from, stop == npos ? npos : stop - from);
      add_attr(res_attrs, "horizontal", "XResolution", "X Resolution");
      add_attr(res_attrs, "vertical", "YResolution", "Y Resolution");
      add_attr(res_attrs, "unit", "ResolutionUnit", "Resolution Unit");
    }
  }

  void metadata() {
    std::size_t start = text_.find("<Metadata>");
    if (start == npos) start = text_.find("<Metadata ");
    if (start == npos) return;
    const std::size_t close = text_.find("</Metadata>", start);
    const std::string_view region = text_.substr(start, close == npos ? npos : close + 11 - start);
    // No closing tag after one position means none after any later one: remembered, so many
    // unclosed properties cost one search.
    std::size_t no_close_from = npos;
    for (std::size_t at = region.find("<Property "); at != npos && !out_.full();
         at = region.find("<Property ", at)) {
      const std::size_t gt = region.find('>', at);
      if (gt == npos) return;
      // A self-closing Property ends at its '>'; otherwise it ends after its "</Property>", or at
      // its '>' when no closing tag follows.
      std::size_t end = gt + 1;
      if (region[gt - 1] != '/') {
        const std::size_t closing = at >= no_close_from ? npos : region.find("</Property>", at);
        if (closing == npos) no_close_from = std::min(no_close_from, at);
        else end = closing + 11;
      }
      // 10 skips "<Property ", and moving `at` to `end` starts the next search after this element.
      property(region.substr(at + 10, end - at - 10));
      at = end;
    }
  }

  bool full() const { return out_.full(); }

  void add(const std::string& name, const std::string& description, Value v) {
    out_.add(misc::mktag("XML", name, description, std::move(v), "Image"));
  }

 private:
  void add_attr(std::string_view attrs, std::string_view attr, const std::string& name, const std::string& description) {
    if (const auto v = extract_attr(attrs, attr)) add(name, description, Value::string(std::string(*v)));
  }

  // Example: "640:480:3" gives ImageWidth 640, ImageHeight 480, NumPlanes 3 and ImageGeometry
  // "640:480:3"; at most four fields are split off, a field that is not a decimal number is
  // skipped on its own, and fewer than two fields add nothing.
  void add_geometry(std::string_view geometry) {
    std::vector<std::string_view> fields;
    for (std::size_t from = 0;;) {
      const std::size_t colon = geometry.find(':', from);
      fields.push_back(geometry.substr(from, colon == npos ? npos : colon - from));
      if (colon == npos || fields.size() > 3) break;
      from = colon + 1;
    }
    if (fields.size() < 2) return;
    static constexpr std::string_view kNames[][2] = {
        {"ImageWidth", "Image Width"}, {"ImageHeight", "Image Height"}, {"NumPlanes", "Number of Planes"}};
    for (std::size_t i = 0; i < 3 && i < fields.size(); ++i)
      if (const auto n = misc::parse_u32_decimal(fields[i]))
        add(std::string(kNames[i][0]), std::string(kNames[i][1]), Value::u32(*n));
    add("ImageGeometry", "Image Geometry", Value::string(std::string(geometry)));
  }

  // The value comes from a value attribute, else from the trimmed text before the next '<'; empty
  // inline text adds nothing, ids not in kProperties are dropped, and CreationTime is reformatted
  // by creation_time.
  void property(std::string_view element) {
    const auto id_attr = extract_attr(element, "id");
    if (!id_attr) return;
    std::string_view id = *id_attr;
    while (id.starts_with("XISF:")) id.remove_prefix(5);
    std::string value;
    if (const auto v = extract_attr(element, "value")) {
      value = std::string(*v);
    } else {
      const std::size_t gt = element.find('>');
      const std::size_t lt = gt == npos ? npos : element.find('<', gt + 1);
      if (lt == npos) return;
      value = std::string(encoding::trim_whitespace(element.substr(gt + 1, lt - gt - 1)));
      if (value.empty()) return;
    }
    for (const PropertyName& p : kProperties) {
      if (p.id != id) continue;
      const std::string tag(p.tag);
      add(tag, tag, Value::string(p.id == "CreationTime" ? creation_time(value) : std::move(value)));
      return;
    }
  }

  std::string_view text_;
  misc::ChargedTags out_;
};

}  // namespace

Result<std::vector<Tag>> read_xisf(std::span<const std::uint8_t> data) {
  // Requiring at least 16 bytes keeps the length read at byte 8 inside the data.
  if (data.size() <= 15 || !has_bytes_at(data, 0, "XISF0100")) return Error::invalid_data("not an XISF file");
  const std::optional<ByteSpan> header = sub_span(data, kHeaderOffset, *get_u32le(data, 8));
  if (!header) return Error::invalid_data("truncated XISF header");
  std::vector<Tag> tags;
  const std::string text = encoding::decode_utf8_or_latin1(*header);
  Reader reader(text, tags);
  // The raw header is added before the text is charged, so a refused charge or a full list still
  // returns this one tag.
  reader.add("XML", "XML", Value::binary(Bytes(header->begin(), header->end())));
  if (reader.full() || !read_budget::charge(text.size())) return tags;
  reader.image();
  reader.metadata();
  return tags;
}

}  // namespace metaweft::formats::xisf
