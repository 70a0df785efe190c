// Tags of XML documents that are not RDF (GPX, KML, plain XML): one tag per element path.
#include <string>
#include <unordered_set>

#include "base/read_budget.hpp"
#include "base/xml_adapter.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::metadata::xmp {
namespace {

using xml_adapter::XmlEventKind;

Tag generic_tag(const std::string& name, const std::string& family1, std::string value) {
  Tag t;
  t.name = name;
  t.description = name;
  t.group = TagGroup{"XMP", family1, "Other"};
  t.print_value = value;
  t.id = TagId::text("XMP:" + name);
  t.raw_value = Value::string(std::move(value));
  return t;
}

}  // namespace

std::vector<Tag> read_generic_xml(std::span<const std::uint8_t> utf8) {
  return read_generic_xml(
      std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::vector<Tag> read_generic_xml(std::string_view utf8) {
  std::vector<Tag> tags;
  std::unordered_set<std::string> produced;
  // The flattened path is kept as one text (each element appends its camel name), so a deep
  // path is never rebuilt per element.
  std::string path;
  std::vector<std::size_t> path_marks;  // length of `path` before each open element
  std::vector<bool> has_child;
  std::string text;
  // Names are built from the path; bound the bytes spent on them so deep documents with long
  // names cannot blow up quadratically.
  std::uint64_t name_budget = 16 * std::uint64_t(utf8.size()) + (1u << 20);
  auto afford = [&](std::size_t n) {
    if (n > name_budget) return false;
    name_budget -= n;
    return true;
  };

  xml_adapter::XmlPullReader reader(utf8);
  // Each element's tags are paid for before the next is read; the budget ends the walk.
  read_budget::Mark paid = read_budget::mark(tags);
  for (;;) {
    if (!read_budget::charge_new_tags(tags, paid)) break;
    paid = read_budget::mark(tags);
    const auto& ev = reader.next();
    if (ev.kind == XmlEventKind::End || ev.kind == XmlEventKind::Error) break;
    switch (ev.kind) {
      case XmlEventKind::StartElement: {
        if (!has_child.empty()) has_child.back() = true;
        path_marks.push_back(path.size());
        path += xml_elem_to_camel(ev.name.local);
        has_child.push_back(false);
        text.clear();
        if (path_marks.size() == 1) {
          const std::string name = path + "Xmlns";
          if (!produced.count(name)) {
            produced.insert(name);
            tags.push_back(generic_tag(name, "XMP", reader.root_default_namespace()));
          }
        }
        for (const auto& a : ev.attrs) {
          if (a.prefix == "xmlns" || a.local == "xmlns" || a.local.rfind("xmlns:", 0) == 0)
            continue;
          const std::string camel = xml_elem_to_camel(a.local);
          if (!afford(path.size() + camel.size())) continue;
          std::string name = path + camel;
          if (produced.count(name)) continue;
          std::string prefix = namespace_prefix(a.ns).value_or(a.prefix);
          if (prefix.empty()) prefix = "XMP";
          produced.insert(name);
          tags.push_back(generic_tag(name, "XMP-" + prefix, normalize_xml_text(a.value)));
        }
        break;
      }
      case XmlEventKind::Text:
      case XmlEventKind::CData:
        text += ev.text;
        break;
      case XmlEventKind::EndElement: {
        if (path_marks.empty()) break;
        std::string value = normalize_xml_text(text);
        if (!(has_child.back() && value.empty()) && afford(path.size()) && !produced.count(path)) {
          produced.insert(path);
          tags.push_back(generic_tag(path, "XMP", std::move(value)));
        }
        text.clear();
        has_child.pop_back();
        path.resize(path_marks.back());
        path_marks.pop_back();
        break;
      }
      default:
        break;
    }
  }
  return tags;
}

}  // namespace metaweft::metadata::xmp
