/*
 * Extracts metadata from an SVG document in three stages over the decoded text. A pull-XML pass
 * drives ElementPass, which turns the root element's plain attributes and the leaf elements
 * outside <metadata> into SVG tags named by their element path. Inside <metadata>, it skips RDF
 * blocks and hands C2PA manifest text to read_manifest. Next, the first <rdf:RDF> block is cut out
 * by text search, given the namespace declarations in scope around it, and passed to the XMP
 * reader. Finally, the body of the first <c2pa:manifest> found by text search goes through
 * read_manifest. One ChargedTags budget covers all stages, and each stage stops once it reports
 * full.
 */
#include "formats/svg.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/xml_adapter.hpp"
#include "formats/jpeg_jumbf.hpp"
#include "formats/plist.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::svg {
namespace {

using misc::ChargedTags;
namespace xa = xml_adapter;

// Superboxes nest store > manifest > assertion store > assertion; deeper ones are skipped.
constexpr std::size_t kMaxJumbfDepth = 16;

// Drops every Unicode whitespace code point, decoding one code point at a time but copying its
// original bytes. This way, base64 that is wrapped or indented becomes one continuous run.
std::string without_whitespace(std::string_view s) {
  std::string out;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t at = pos;
    const char32_t cp = encoding::next_code_point(s, pos);
    if (!encoding::is_unicode_whitespace(cp)) out.append(s.substr(at, pos - at));
  }
  return out;
}

// The name serves as both tag name and description, and the text is used as both the value and its
// printed form.
Tag jumbf_tag(const std::string& name, std::string text) {
  return misc::make_tag({"JUMBF", "JUMBF", "Image"}, name, name, Value::string(text), text);
}

// Location and Copyright pairs anywhere in a JSON text; no escapes are understood.
void json_box_tags(std::string_view json, ChargedTags& tags) {
  // Every quoted string is treated as a possible key. After it, spaces and colons are skipped, and
  // a value is read only if a quote follows. For example, `{"location": "X"}` yields Location = X.
  // A missing closing quote makes the key or value run to the end of the text.
  for (std::size_t pos = json.find('"'); pos != std::string_view::npos && !tags.full();) {
    const std::size_t key_end = std::min(json.find('"', pos + 1), json.size());
    const std::string_view key = json.substr(pos + 1, key_end - pos - 1);
    std::size_t at = key_end + 1;
    while (at < json.size() && (json[at] == ' ' || json[at] == ':')) ++at;
    if (at < json.size() && json[at] == '"') {
      const std::size_t value_end = std::min(json.find('"', at + 1), json.size());
      const std::string_view value = json.substr(at + 1, value_end - at - 1);
      if (key == "location") tags.add(jumbf_tag("Location", std::string(value)));
      if (key == "copyright") tags.add(jumbf_tag("Copyright", std::string(value)));
      at = value_end + 1;
    }
    // Searching resumes after the value, or after the key when no string value followed, so a
    // value is never reread as a key.
    pos = at < json.size() ? json.find('"', at) : std::string_view::npos;
  }
}

// Each box is a 4-byte big-endian size that includes its 8-byte header, followed by a 4-byte type.
// A size under 8 or one running past the payload ends the walk. Description tags are taken only
// from the first jumd box, and only at the top level. Nested jumb boxes recurse. json boxes are
// scanned when they are valid UTF-8 and not blank.
void walk_superbox(ByteSpan payload, bool top_level, std::size_t depth, ChargedTags& tags) {
  bool seen_description = false;
  // The test is written as size minus pos, which cannot wrap, because each box is checked to fit
  // before pos advances past it.
  for (std::size_t pos = 0; payload.size() - pos >= 8 && !tags.full();) {
    const std::uint32_t size = *get_u32be(payload, pos);
    if (size < 8 || size > payload.size() - pos) return;
    const ByteSpan box = payload.subspan(pos, size);
    pos += size;
    if (has_bytes_at(box, 4, "jumd")) {
      if (!seen_description && top_level) {
        std::vector<Tag> found;
        jpeg::jumbf_description_tags(box, found);
        for (Tag& t : found) tags.add(std::move(t));
      }
      seen_description = true;
    } else if (has_bytes_at(box, 4, "jumb")) {
      // Depth starts at 0, so recursion stops at depth 15.
      if (depth + 1 < kMaxJumbfDepth) walk_superbox(box.subspan(8), false, depth + 1, tags);
    } else if (has_bytes_at(box, 4, "json")) {
      const std::string_view json = as_chars(box.subspan(8));
      if (encoding::is_valid_utf8(json) && !encoding::trim_whitespace(json).empty()) json_box_tags(json, tags);
    }
  }
}

// A manifest's base64 text: the JUMBF tag, then what its top-level superboxes hold.
void read_manifest(std::string_view text, std::vector<Tag>& out, ChargedTags& tags) {
  const std::string compact = without_whitespace(text);
  if (compact.empty() || tags.full()) return;
  // The base64 is decoded only after all whitespace has been removed.
  Bytes manifest = plist::base64_decode_simple(compact);
  std::vector<Tag> found;
  // Found tags are charged to their own budget as they are discovered, and held back so that the
  // JUMBF binary tag precedes them in the output.
  ChargedTags found_tags(found);
  const ByteSpan d(manifest);
  // Only top-level boxes of type jumb are walked; other boxes are skipped by their size. A bad
  // size stops the scan, but the JUMBF tag below is still added.
  for (std::size_t pos = 0; d.size() - pos >= 8 && !found_tags.full();) {
    const std::uint32_t size = *get_u32be(d, pos);
    if (size < 8 || size > d.size() - pos) break;
    if (has_bytes_at(d, pos + 4, "jumb")) walk_superbox(d.subspan(pos + 8, size - 8), true, 0, found_tags);
    pos += size;
  }
  const std::string print = "(Binary data " + std::to_string(manifest.size()) + " bytes, use -b option to extract)";
  tags.add(misc::make_tag({"JUMBF", "JUMBF", "Image"}, "JUMBF", "JUMBF", Value::binary(std::move(manifest)), print));
  // If adding the JUMBF tag filled the budget, the tags found inside it are dropped.
  if (tags.full()) return;
  for (Tag& t : found) out.push_back(std::move(t));  // charged when found
}

// `path` holds the names of the open elements outside metadata, and `has_child` runs parallel to
// it, recording whether each element has had a child. `text` collects character data since the
// last start or end tag. `rdf_depth` and `c2pa_depth` count nesting inside an RDF block or
// manifest within metadata, so their elements are skipped until the matching end tag.
struct ElementPass {
  ElementPass(std::vector<Tag>& list, ChargedTags& charged) : out(list), tags(charged) {}
  std::vector<Tag>& out;
  ChargedTags& tags;
  std::vector<std::string> path;
  std::vector<bool> has_child;
  std::string text;
  bool in_metadata = false;
  std::size_t rdf_depth = 0;
  std::size_t c2pa_depth = 0;

  // Marks the innermost open element as having a child before pushing the new one, so that only
  // leaves later become tags.
  void push(std::string name) {
    if (!has_child.empty()) has_child.back() = true;
    path.push_back(std::move(name));
    has_child.push_back(false);
  }
  void pop() {
    if (!path.empty()) path.pop_back();
    if (!has_child.empty()) has_child.pop_back();
  }

  // Only attributes with neither a prefix nor a namespace match. Both viewBox spellings map to
  // ViewBox, and the root's default namespace, when present, becomes Xmlns.
  void root_attributes(const xa::XmlEvent& ev, const std::string& default_ns) {
    struct Row {
      std::string_view attr, name, description;
    };
    static constexpr Row kRows[] = {{"id", "ID", "ID"},
                                    {"width", "ImageWidth", "Image Width"},
                                    {"height", "ImageHeight", "Image Height"},
                                    {"version", "SVGVersion", "SVG Version"},
                                    {"viewBox", "ViewBox", "View Box"},
                                    {"viewbox", "ViewBox", "View Box"}};
    // Only the element's own attributes: inkscape:version is not the SVG version.
    for (const xa::XmlAttr& a : ev.attrs)
      for (const Row& r : kRows)
        if (a.local == r.attr && a.ns.empty() && a.prefix.empty())
          tags.add(misc::mktag("SVG", std::string(r.name), std::string(r.description), Value::string(a.value)));
    if (!default_ns.empty()) tags.add(misc::mktag("SVG", "Xmlns", "XMLNS", Value::string(default_ns)));
  }

  // The order of checks matters. Only an <svg> with no open path becomes the root. A <metadata>
  // element opens the metadata region unless that region is already open. Outside metadata, every
  // element is pushed. Inside it, open RDF or manifest depths are counted first; otherwise rdf:RDF
  // in the RDF namespace starts RDF skipping, a c2pa-prefixed or manifest element starts manifest
  // capture, and anything else is ignored.
  void start(const xa::XmlEvent& ev, const std::string& default_ns) {
    const std::string& local = ev.name.local;
    if (local == "svg" && path.empty()) {
      push("Svg");
      root_attributes(ev, default_ns);
    } else if (local == "metadata" && !in_metadata && rdf_depth == 0 && c2pa_depth == 0) {
      push("Metadata");
      in_metadata = true;
    } else if (!in_metadata) {
      push(metadata::xmp::ucfirst(local));
    } else if (rdf_depth > 0) {
      ++rdf_depth;
    } else if (c2pa_depth > 0) {
      ++c2pa_depth;
    } else if (local == "RDF" && ev.name.ns == metadata::xmp::kRdfNs) {
      rdf_depth = 1;
    } else if (ev.name.prefix == "c2pa" || local == "manifest") {
      c2pa_depth = 1;
    }
    // Clearing at every tag means that, at a manifest's final end tag, `text` holds only the data
    // after its last child tag, which is the whole body when the manifest has no children.
    text.clear();
  }

  // Mirrors start(). RDF ends only count down, and the manifest's last end decodes the collected
  // text. Ends inside metadata are ignored. Outside it, an element at depth two or more becomes a
  // tag if it had no child and has non-blank text. The tag's name is the path entries joined with
  // no separator, starting with Svg.
  void end(const xa::XmlEvent& ev) {
    if (rdf_depth > 0) {
      --rdf_depth;
    } else if (c2pa_depth > 0) {
      if (--c2pa_depth == 0) read_manifest(text, out, tags);
    } else if (ev.name.local == "metadata" && in_metadata) {
      pop();
      in_metadata = false;
    } else if (in_metadata) {
    } else if (path.size() >= 2) {
      const bool had_child = has_child.back();
      has_child.pop_back();
      const std::string_view value = encoding::trim_whitespace(text);
      if (!value.empty() && !had_child) {
        std::string name;
        for (const std::string& p : path) name += p;
        tags.add(misc::mktag("SVG", name, name, Value::string(std::string(value))));
      }
      path.pop_back();
    } else {
      pop();
    }
    text.clear();
  }
};

// A start tag's prefixed namespace declarations, in order: prefix and the value as written
// with its quote. `at` is just past the name; on return it is just past the tag ('>'), and
// `empty` tells whether the tag closed itself.
using Declarations = std::vector<std::pair<std::string_view, std::string_view>>;
// Attribute names end at whitespace, '=', '/' or '>'. Attributes lacking '=' or a quoted value are
// passed over. The quote that opens a value also closes it, so 'a"b' is one value. An unclosed
// quote ends the scan with `at` at the end of t. Only xmlns:prefix names with a non-empty prefix
// are kept, together with their quoted value: xmlns:dc='u' gives ("dc", "'u'").
Declarations tag_declarations(std::string_view t, std::size_t& at, bool& empty) {
  Declarations out;
  empty = false;
  while (at < t.size()) {
    const char c = t[at];
    if (c == '>') {
      ++at;
      return out;
    }
    if (c == '/' && at + 1 < t.size() && t[at + 1] == '>') {
      empty = true;
      at += 2;
      return out;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/') {
      ++at;
      continue;
    }
    const std::size_t name = at;
    while (at < t.size() && std::string_view(" \t\r\n=/>").find(t[at]) == std::string_view::npos) ++at;
    const std::string_view attr = t.substr(name, at - name);
    while (at < t.size() && std::string_view(" \t\r\n").find(t[at]) != std::string_view::npos) ++at;
    if (at >= t.size() || t[at] != '=') continue;
    ++at;
    while (at < t.size() && std::string_view(" \t\r\n").find(t[at]) != std::string_view::npos) ++at;
    if (at >= t.size() || (t[at] != '"' && t[at] != '\'')) continue;
    const std::size_t close = t.find(t[at], at + 1);
    if (close == std::string_view::npos) break;
    if (attr.starts_with("xmlns:") && attr.size() > 6) out.emplace_back(attr.substr(6), t.substr(at, close + 1 - at));
    at = close + 1;
  }
  at = t.size();
  return out;
}

// The prefixed namespace declarations in scope where `end` starts, the innermost for each
// prefix, found by following the start and end tags before it.
Declarations declarations_in_scope(std::string_view t, std::size_t end) {
  // Only 256 frames are kept. Start tags nested deeper are merely counted in `beyond`, so their
  // end tags still balance.
  constexpr std::size_t kMaxOpen = 256;
  std::vector<Declarations> open;
  std::size_t beyond = 0;  // open elements past kMaxOpen, whose declarations are not kept
  const std::string_view head = t.substr(0, end);
  auto skip_past = [&](std::size_t from, std::string_view marker) {
    const std::size_t at = head.find(marker, from);
    return at == std::string_view::npos ? head.size() : at + marker.size();
  };
  // Comments, CDATA and processing instructions are skipped to their closing marker. Other <!
  // constructs are skipped to a '>' outside brackets, so a DOCTYPE internal subset is passed over
  // whole. An end tag drops the innermost frame. A self-closing start tag opens no frame, since
  // its declarations cover nothing after it.
  for (std::size_t at = head.find('<'); at < head.size(); at = head.find('<', at)) {
    const std::string_view rest = head.substr(at);
    if (rest.starts_with("<!--")) {
      at = skip_past(at + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      at = skip_past(at + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      at = skip_past(at + 2, "?>");
    } else if (rest.starts_with("<!")) {
      int depth = 0;
      for (++at; at < head.size() && !(head[at] == '>' && depth == 0); ++at)
        depth += head[at] == '[' ? 1 : head[at] == ']' && depth > 0 ? -1 : 0;
    } else if (rest.starts_with("</")) {
      if (beyond > 0) --beyond;
      else if (!open.empty()) open.pop_back();
      at = skip_past(at + 2, ">");
    } else {
      // Skips the element name so that tag_declarations starts at the first attribute.
      at += 1;
      while (at < head.size() && std::string_view(" \t\r\n/>").find(head[at]) == std::string_view::npos) ++at;
      bool empty = false;
      Declarations d = tag_declarations(head, at, empty);
      if (empty) continue;
      if (open.size() < kMaxOpen) open.push_back(std::move(d));
      else ++beyond;
    }
  }
  Declarations out;
  std::unordered_set<std::string_view> seen;
  // Frames are read from the innermost outward, so for a prefix declared at several levels the
  // innermost value wins.
  for (auto frame = open.rbegin(); frame != open.rend(); ++frame)
    for (const auto& [prefix, value] : *frame)
      if (seen.insert(prefix).second) out.emplace_back(prefix, value);
  return out;
}

// The RDF block as a document of its own: the declarations the SVG made around it are written
// into its start tag, where it does not declare the prefix itself.
std::string standalone_rdf(std::string_view text, std::size_t rdf, std::string_view block) {
  std::size_t at = 8;  // past "<rdf:RDF"
  bool empty = false;
  std::unordered_set<std::string_view> own;
  for (const auto& d : tag_declarations(block, at, empty)) own.insert(d.first);
  std::string out(block.substr(0, 8));
  for (const auto& [prefix, value] : declarations_in_scope(text, rdf)) {
    if (own.contains(prefix)) continue;
    out.append(" xmlns:").append(prefix).append("=").append(value);
  }
  out.append(block.substr(8));
  return out;
}

}  // namespace

Result<std::vector<Tag>> read_svg(std::span<const std::uint8_t> data) {
  const std::string text = encoding::decode_utf8_or_latin1(data);
  // This is a plain substring test made before any parsing.
  if (text.find("<svg") == std::string::npos) return Error::invalid_data("not an SVG file");
  std::vector<Tag> out;
  ChargedTags tags(out);

  ElementPass pass(out, tags);
  xa::XmlPullReader reader(text);
  // The pass ends at End, at Error, or when the budget is full. After an XML error, the tags
  // gathered so far are kept and the text-search stages still run.
  for (bool done = false; !done && !tags.full();) {
    const xa::XmlEvent& ev = reader.next();
    switch (ev.kind) {
      case xa::XmlEventKind::StartElement: pass.start(ev, reader.root_default_namespace()); break;
      case xa::XmlEventKind::EndElement: pass.end(ev); break;
      case xa::XmlEventKind::Text:
      case xa::XmlEventKind::CData: pass.text += ev.text; break;
      case xa::XmlEventKind::End:
      case xa::XmlEventKind::Error: done = true; break;
      default: break;
    }
  }

  const std::size_t rdf = text.find("<rdf:RDF");
  const std::size_t rdf_end = text.find("</rdf:RDF>");
  // This stage uses plain text search and is independent of the XML pass. It takes the first
  // "<rdf:RDF" and the first "</rdf:RDF>", provided the end comes after the start. The 10 added
  // below is the length of "</rdf:RDF>", so the block includes its closing tag.
  if (rdf != std::string::npos && rdf_end != std::string::npos && rdf_end >= rdf && !tags.full()) {
    const std::string block = standalone_rdf(text, rdf, std::string_view(text).substr(rdf, rdf_end + 10 - rdf));
    auto xmp = metadata::xmp::XmpReader::read(as_bytes(block));
    if (xmp.ok())
      for (Tag& t : *xmp) tags.add_paid(std::move(t));
  }

  const std::size_t manifest = text.find("<c2pa:manifest>");
  if (manifest != std::string::npos && !tags.full()) {
    // 15 is the length of "<c2pa:manifest>", so only a start tag without attributes matches, and
    // the body runs to the next closing tag.
    const std::size_t body = manifest + 15;
    const std::size_t manifest_end = text.find("</c2pa:manifest>", body);
    if (manifest_end != std::string::npos)
      read_manifest(std::string_view(text).substr(body, manifest_end - body), out, tags);
  }
  return out;
}

}  // namespace metaweft::formats::svg
