// Editing an existing XMP packet as text, so that every byte not edited stays as it was.
#include <libxml/parser.h>

#include <algorithm>
#include <map>
#include <memory>

#include "writer/xmp_writer.hpp"

namespace metaweft::writer::xmp_writer {
namespace {

// Namespace URI that identifies rdf:Description elements and the rdf prefix; prefixes are compared
// by the URI they resolve to, never by their spelling.
constexpr std::string_view kRdfNs = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
// Limits on nesting depth and total element count; tokenize gives up with nullopt once either is
// reached.
constexpr std::size_t kMaxDepth = 256;
constexpr std::size_t kMaxElements = 200000;

// Offsets into the packet text. Because start includes the white space before the attribute,
// erasing [start, end) removes the attribute together with its separator.
struct Attr {
  std::string qname;
  std::size_t start = 0, end = 0;    // leading white space through the closing quote
  std::size_t vstart = 0, vend = 0;  // the value between the quotes
};

// children and parent are indices into the same vector tokenize returns; parent is SIZE_MAX for a
// top-level element.
struct Elem {
  std::string qname;
  std::size_t start = 0;          // '<'
  std::size_t tag_end = 0;        // past the start tag's '>'
  std::size_t end = 0;            // past the end tag (tag_end when self-closing)
  std::size_t end_tag = 0;        // '<' of the end tag
  bool self_closing = false;
  std::vector<Attr> attrs;
  std::map<std::string, std::string> ns;  // prefix -> namespace in scope ("" = default)
  std::vector<std::size_t> children;
  std::size_t parent = SIZE_MAX;
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Example: "dc:title" gives {"dc", "title"}, and "title" gives {"", "title"}; the empty prefix
// resolves to the default namespace.
std::pair<std::string, std::string> split_qname(std::string_view q) {
  auto c = q.find(':');
  if (c == std::string_view::npos) return {"", std::string(q)};
  return {std::string(q.substr(0, c)), std::string(q.substr(c + 1))};
}

// A small tokenizer over text libxml2 has already accepted; nullopt on anything it cannot place.
std::optional<std::vector<Elem>> tokenize(std::string_view t) {
  // Elements are appended in start-tag order, so a parent always precedes its children; stack
  // holds the indices of elements still open.
  std::vector<Elem> els;
  std::vector<std::size_t> stack;
  std::size_t pos = 0;
  // The xml prefix is bound without a declaration, so every top-level element starts with it in
  // scope.
  const std::map<std::string, std::string> root_ns{{"xml", "http://www.w3.org/XML/1998/namespace"}};
  while (true) {
    pos = t.find('<', pos);
    if (pos == std::string_view::npos) break;
    // Moves pos past the mark; false when the mark never appears, which makes the whole tokenize
    // fail.
    auto skip_to = [&](std::string_view mark) {
      auto e = t.find(mark, pos);
      if (e == std::string_view::npos) return false;
      pos = e + mark.size();
      return true;
    };
    // Processing instructions, comments and CDATA sections are stepped over without looking
    // inside; any other "<!" construct is refused on the next check.
    if (t.substr(pos, 2) == "<?") { if (!skip_to("?>")) return std::nullopt; continue; }
    if (t.substr(pos, 4) == "<!--") { if (!skip_to("-->")) return std::nullopt; continue; }
    if (t.substr(pos, 9) == "<![CDATA[") { if (!skip_to("]]>")) return std::nullopt; continue; }
    if (t.substr(pos, 2) == "<!") return std::nullopt;  // no document type declarations
    if (t.substr(pos, 2) == "</") {
      auto e = t.find('>', pos);
      if (e == std::string_view::npos || stack.empty()) return std::nullopt;
      std::string_view name = t.substr(pos + 2, e - pos - 2);
      while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
      Elem& top = els[stack.back()];
      // An end tag must name the innermost open element exactly, prefix included.
      if (name != top.qname) return std::nullopt;
      top.end = e + 1;
      top.end_tag = pos;
      stack.pop_back();
      pos = e + 1;
      continue;
    }
    if (els.size() >= kMaxElements || stack.size() >= kMaxDepth) return std::nullopt;
    Elem el;
    el.start = pos;
    std::size_t i = pos + 1;
    while (i < t.size() && !is_space(t[i]) && t[i] != '/' && t[i] != '>') ++i;
    el.qname = std::string(t.substr(pos + 1, i - pos - 1));
    if (el.qname.empty()) return std::nullopt;
    // Reads attributes one at a time until '>' or "/>" closes the start tag; ws marks where the
    // white space before each one begins.
    while (true) {
      const std::size_t ws = i;
      while (i < t.size() && is_space(t[i])) ++i;
      if (i >= t.size()) return std::nullopt;
      if (t[i] == '>') { el.tag_end = i + 1; break; }
      if (t.substr(i, 2) == "/>") { el.tag_end = i + 2; el.self_closing = true; break; }
      if (i == ws) return std::nullopt;  // attributes are separated by white space
      Attr a;
      a.start = ws;
      const std::size_t ns = i;
      while (i < t.size() && !is_space(t[i]) && t[i] != '=') ++i;
      a.qname = std::string(t.substr(ns, i - ns));
      while (i < t.size() && is_space(t[i])) ++i;
      if (i >= t.size() || t[i] != '=') return std::nullopt;
      ++i;
      while (i < t.size() && is_space(t[i])) ++i;
      if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) return std::nullopt;
      const char q = t[i++];
      // The value runs to the next matching quote and keeps its raw text, entities included,
      // because only its offsets are used for edits.
      auto close = t.find(q, i);
      if (close == std::string_view::npos) return std::nullopt;
      a.vstart = i;
      a.vend = close;
      a.end = close + 1;
      i = close + 1;
      el.attrs.push_back(std::move(a));
    }
    // The element takes its parent's bindings and then adds its own xmlns attributes. These are
    // applied after all attributes are read, so their position within the tag does not matter.
    el.ns = stack.empty() ? root_ns : els[stack.back()].ns;
    for (const auto& a : el.attrs) {
      std::string_view v = t.substr(a.vstart, a.vend - a.vstart);
      if (a.qname == "xmlns") el.ns[""] = std::string(v);
      else if (a.qname.rfind("xmlns:", 0) == 0) el.ns[a.qname.substr(6)] = std::string(v);
    }
    el.parent = stack.empty() ? SIZE_MAX : stack.back();
    // The index is taken before the push, so the parent's children list and the stack refer to the
    // new element's final slot; self-closing elements never enter the stack.
    const std::size_t idx = els.size();
    if (!stack.empty()) els[stack.back()].children.push_back(idx);
    if (el.self_closing) el.end = el.tag_end;
    pos = el.tag_end;
    const bool open = !el.self_closing;
    els.push_back(std::move(el));
    if (open) stack.push_back(idx);
  }
  // An element left open at the end of the text makes the packet unusable.
  if (!stack.empty()) return std::nullopt;
  return els;
}

// nullopt for an unbound prefix, which then compares unequal to any URI.
std::optional<std::string> resolve(const std::map<std::string, std::string>& ns, const std::string& prefix) {
  auto it = ns.find(prefix);
  if (it == ns.end()) return std::nullopt;
  return it->second;
}

// index is an attribute index within els[desc].attrs when is_attr is set, otherwise an element
// index into els.
struct Match {
  std::size_t desc;
  bool is_attr;
  std::size_t index;  // element index or attribute index in the description
};

// Replaces [start, end) of the original text with text; start == end is a pure insertion.
struct Edit {
  std::size_t start, end;
  std::string text;
};

// Kind 0 gives a simple value, 1 an Alt with a single x-default item, 2 a Bag and any other kind a
// Seq. Example: kind 2, qname dc:subject, rdf "rdf", values {"a","b"} gives
// <dc:subject><rdf:Bag><rdf:li>a</rdf:li><rdf:li>b</rdf:li></rdf:Bag></dc:subject>.
std::string render(const std::string& qname, const std::string& rdf, const XmpProperty& p) {
  std::string x = "<" + qname + ">";
  switch (p.kind) {
    case 0: x += p.values.empty() ? "" : escape_xml(p.values[0]); break;
    case 1:
      x += "<" + rdf + ":Alt><" + rdf + ":li xml:lang='x-default'>" +
           (p.values.empty() ? "" : escape_xml(p.values[0])) + "</" + rdf + ":li></" + rdf + ":Alt>";
      break;
    default: {
      const std::string c = rdf + (p.kind == 2 ? ":Bag" : ":Seq");
      x += "<" + c + ">";
      for (const auto& v : p.values) x += "<" + rdf + ":li>" + escape_xml(v) + "</" + rdf + ":li>";
      x += "</" + c + ">";
    }
  }
  return x + "</" + qname + ">";
}

// libxml2 parses with network access off and diagnostics silenced, forcing UTF-8; the tree is only
// checked for existence and is freed by the unique_ptr.
bool well_formed(std::string_view text) {
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC),
      xmlFreeDoc);
  return doc != nullptr;
}

}  // namespace

// Returns an empty optional when no edit changes anything, otherwise the whole new text. Packets
// over 64 MiB, or ones either parser rejects, yield invalid_data.
Result<std::optional<std::string>> merge_xmp(std::string_view text, const std::vector<XmpEdit>& edits) {
  if (text.size() > (64u << 20) || !well_formed(text)) return Error::invalid_data("XMP packet does not parse");
  auto parsed = tokenize(text);
  if (!parsed) return Error::invalid_data("XMP packet does not parse");
  std::vector<Elem>& els = *parsed;

  // Every rdf:Description in document order, nested ones included.
  std::vector<std::size_t> descs;
  for (std::size_t i = 0; i < els.size(); ++i) {
    auto [p, l] = split_qname(els[i].qname);
    if (l == "Description" && resolve(els[i].ns, p) == std::string(kRdfNs)) descs.push_back(i);
  }

  // The last edit of a property wins.
  std::vector<const XmpEdit*> todo;
  // Edits with an undeclared prefix or a name that is not an NCName are dropped. For a repeat of
  // the same prefix and case-insensitively equal name, the earlier pointer is erased, so the
  // survivor sits at the position of the last edit.
  for (const auto& e : edits) {
    if (!namespace_of(e.property.prefix) || !is_ncname(e.property.name)) continue;
    std::erase_if(todo, [&](const XmpEdit* o) {
      return o->property.prefix == e.property.prefix && iequals(o->property.name, e.property.name);
    });
    todo.push_back(&e);
  }

  std::vector<Edit> out_edits;
  // Keyed by description index, so maps iterate in document order.
  std::map<std::size_t, std::vector<std::string>> inserts;  // description -> new elements
  std::map<std::size_t, std::vector<std::string>> new_decls;  // description -> xmlns attributes
  std::map<std::pair<std::size_t, std::string>, std::string> declared_here;  // (description, uri) -> prefix
  bool changed = false;

  for (const XmpEdit* e : todo) {
    const std::string uri(*namespace_of(e->property.prefix));
    std::vector<Match> matches;
    // Collects both forms of a property in every description: an attribute on the description and
    // a child element. Matching uses the namespace URI plus a case-insensitive local name.
    for (std::size_t d : descs) {
      const Elem& de = els[d];
      for (std::size_t a = 0; a < de.attrs.size(); ++a) {
        auto [p, l] = split_qname(de.attrs[a].qname);
        // Unprefixed attributes have no namespace, and xmlns declarations are not properties.
        if (p.empty() || p == "xmlns") continue;
        if (resolve(de.ns, p) == uri && iequals(l, e->property.name)) matches.push_back({d, true, a});
      }
      for (std::size_t c : de.children) {
        auto [p, l] = split_qname(els[c].qname);
        if (resolve(els[c].ns, p) == uri && iequals(l, e->property.name)) matches.push_back({d, false, c});
      }
    }
    auto remove_match = [&](const Match& m) {
      if (m.is_attr) {
        const Attr& a = els[m.desc].attrs[m.index];
        out_edits.push_back({a.start, a.end, ""});
      } else {
        out_edits.push_back({els[m.index].start, els[m.index].end, ""});
      }
      changed = true;
    };
    // A removal that finds nothing leaves changed untouched.
    if (e->remove) {
      for (const auto& m : matches) remove_match(m);
      continue;
    }
    // A set always counts as a change, even when the text it writes equals the old text.
    changed = true;
    const XmpProperty& prop = e->property;
    if (!matches.empty()) {
      const Match& first = matches.front();
      const Elem& de = els[first.desc];
      std::string rdf = "rdf";
      for (const auto& [p, u] : de.ns) if (u == kRdfNs && !p.empty()) { rdf = p; break; }
      // A simple value stored as an attribute is rewritten in place between the quotes; a
      // structured one cannot live in an attribute, so the attribute goes and an element is
      // appended to that description.
      if (first.is_attr && prop.kind == 0) {
        const Attr& a = de.attrs[first.index];
        out_edits.push_back({a.vstart, a.vend, prop.values.empty() ? "" : escape_xml(prop.values[0])});
      } else if (first.is_attr) {
        const Attr& a = de.attrs[first.index];
        out_edits.push_back({a.start, a.end, ""});
        inserts[first.desc].push_back(render(a.qname, rdf, prop));
      } else {
        const Elem& el = els[first.index];
        out_edits.push_back({el.start, el.end, render(el.qname, rdf, prop)});
      }
      // Every match after the first is removed, so the property ends up occurring once.
      for (std::size_t k = 1; k < matches.size(); ++k) remove_match(matches[k]);
      continue;
    }
    // Only reached when a property has to be added, so a packet without descriptions can still
    // take edits to existing properties.
    if (descs.empty()) return Error::invalid_data("XMP packet has no rdf:Description");
    const std::size_t d = descs.front();
    const Elem& de = els[d];
    // A prefix for the namespace: one already bound to it, else ours, declared here.
    std::string prefix;
    for (const auto& [p, u] : de.ns) if (u == uri && !p.empty()) { prefix = p; break; }
    if (prefix.empty()) {
      if (auto it = declared_here.find({d, uri}); it != declared_here.end()) prefix = it->second;
    }
    // Tries the property's own prefix, then adds 1, 2, and so on. Example: if "dc" is already
    // bound in scope to another URI, the next try is "dc1". declared_here lets later properties of
    // the same namespace reuse one declaration.
    if (prefix.empty()) {
      auto taken = [&](const std::string& c) {
        if (de.ns.count(c)) return true;
        for (const auto& [key, p] : declared_here)
          if (key.first == d && p == c) return true;
        return false;
      };
      std::string candidate = prop.prefix;
      for (int n = 1; taken(candidate); ++n) candidate = prop.prefix + std::to_string(n);
      prefix = candidate;
      declared_here[{d, uri}] = prefix;
      new_decls[d].push_back(" xmlns:" + prefix + "='" + uri + "'");
    }
    std::string rdf = "rdf";
    for (const auto& [p, u] : de.ns) if (u == kRdfNs && !p.empty()) { rdf = p; break; }
    inserts[d].push_back(render(prefix + ":" + prop.name, rdf, prop));
  }
  // With an empty optional the caller keeps its packet unchanged.
  if (!changed) return std::optional<std::string>{};

  for (auto& [d, decls] : new_decls) {
    const Elem& de = els[d];
    // Declarations go just before ">" or before the '/' of "/>".
    const std::size_t at = de.self_closing ? de.tag_end - 2 : de.tag_end - 1;
    std::string all;
    for (const auto& x : decls) all += x;
    out_edits.push_back({at, at, all});
  }
  for (auto& [d, items] : inserts) {
    const Elem& de = els[d];
    std::string body;
    for (const auto& x : items) body += "\n  " + x;
    if (de.self_closing) {
      const std::size_t at = de.tag_end - 2;
      out_edits.push_back({at, de.tag_end, ">" + body + "\n</" + de.qname + ">"});
    } else {
      // Before the description's end tag.
      const std::size_t at = de.end_tag;
      // body starts with "\n"; dropping it places the first item right after the existing
      // indentation, and a newline then precedes the end tag.
      out_edits.push_back({at, at, body.substr(1) + "\n"});
    }
  }
  // Apply from the end so earlier offsets stay valid; inserts at one point keep their order.
  std::stable_sort(out_edits.begin(), out_edits.end(), [](const Edit& a, const Edit& b) {
    // Example with a self-closing description ending at tag_end T: the replacement of [T-2, T)
    // sorts before the declaration insert at [T-2, T-2) because its end is larger. It is applied
    // first and leaves limit at T-2, so the insert then lands before the new ">".
    return a.start > b.start || (a.start == b.start && a.end > b.end);
  });
  std::string result(text);
  std::size_t limit = result.size();
  for (const auto& e : out_edits) {
    // Example: a matched element that encloses another match starts earlier, so it comes after the
    // inner edit. Its end exceeds limit, and it is skipped.
    if (e.end > limit) continue;  // overlapped by a later edit already applied
    result.replace(e.start, e.end - e.start, e.text);
    limit = e.start;
  }
  return std::optional<std::string>(std::move(result));
}

}  // namespace metaweft::writer::xmp_writer
