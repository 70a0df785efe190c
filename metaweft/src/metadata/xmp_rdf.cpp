// The RDF walk of the XMP reader: pre-scans for blank nodes, the event loop with its
// containers, language alternatives and special properties, and the closing steps.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/xml_adapter.hpp"
#include "metadata/google_hdrp.hpp"
#include "metadata/xmp.hpp"
#include "metadata/xmp_internal.hpp"

namespace metaweft::metadata::xmp {
namespace {

// The XMP copies of the EXIF and TIFF fields that tell how the image is stored.
bool copies_encoding_field(std::string_view prefix, std::string_view name) {
  // Only tiff and exif properties qualify. The name compared is the final tag name, which is why
  // the list holds both the original and the remapped names, such as ImageLength and ImageHeight.
  // The result sets the tag's describes_file flag.
  if (prefix != "tiff" && prefix != "exif") return false;
  static constexpr std::string_view kNames[] = {
      "ImageWidth", "ImageHeight", "ImageLength", "BitsPerSample", "Compression",
      "PhotometricInterpretation", "SamplesPerPixel", "PlanarConfiguration", "YCbCrSubSampling",
      "YCbCrPositioning", "ExifImageWidth", "ExifImageHeight", "PixelXDimension",
      "PixelYDimension", "ExifVersion", "FlashpixVersion", "ComponentsConfiguration",
      "CompressedBitsPerPixel", "NativeDigest"};
  for (auto n : kNames)
    if (n == name) return true;
  return false;
}

using xml_adapter::XmlAttr;
using xml_adapter::XmlEvent;
using xml_adapter::XmlEventKind;
using xml_adapter::XmlName;
using xml_adapter::XmlPullReader;

// The container namespace is used to spot the Directory sequence and its Item elements; the item
// namespace is used to read their attributes.
constexpr std::string_view kGContainerNs = "http://ns.google.com/photos/1.0/container/";
constexpr std::string_view kGContainerItemNs = "http://ns.google.com/photos/1.0/container/item/";

// One property of a blank node as found by the pre-scan: its namespace, its local name, and either
// its rdf:resource value or its normalised text.
struct Triple {
  std::string ns;
  std::string local;
  std::string value;
};
using NodeBags = std::unordered_map<std::string, std::vector<std::string>>;
using BlankProps = std::unordered_map<std::string, std::vector<Triple>>;
using InlineIds = std::unordered_set<std::string>;

// Matches by namespace URI, not by the written prefix.
bool is_rdf(const XmlName& n, std::string_view local) { return n.ns == kRdfNs && n.local == local; }
bool is_rdf(const PathEntry& e, std::string_view local) { return e.ns == kRdfNs && e.local == local; }
bool is_container(const XmlName& n) {
  return n.ns == kRdfNs && (n.local == "Bag" || n.local == "Seq" || n.local == "Alt");
}
bool is_meta_wrapper(std::string_view local) { return local == "xmpmeta" || local == "xapmeta"; }
bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Accepts the written "rdf" prefix or the RDF namespace. The returned pointer lives only as long
// as the event's attribute list.
const XmlAttr* find_node_id(const std::vector<XmlAttr>& attrs) {
  for (const auto& a : attrs)
    if (a.local == "nodeID" && (a.prefix == "rdf" || a.ns == kRdfNs)) return &a;
  return nullptr;
}

bool is_terminal(XmlEventKind k) { return k == XmlEventKind::End || k == XmlEventKind::Error; }

// The document's events with every typed node directly under rdf:RDF (such as cc:Work) given
// as the rdf:Description it stands for: its children are the resource's properties, not the
// fields of a structure.
class RdfEvents {
 public:
  // Wraps the pull reader. `next` keeps a stack of open element kinds so that it can recognise
  // typed nodes.
  explicit RdfEvents(std::string_view text) : r_(text) {}

  const XmlEvent& next() {
    const XmlEvent& e = r_.next();
    if (e.kind == XmlEventKind::StartElement) {
      // A typed node is an element in a non-RDF namespace whose parent is rdf:RDF.
      const bool typed = !open_.empty() && open_.back() == Open::Rdf && !e.name.ns.empty() && e.name.ns != kRdfNs;
      open_.push_back(is_rdf(e.name, "RDF") ? Open::Rdf : typed ? Open::Typed : Open::Other);
      if (typed) return as_description(e);
    } else if (e.kind == XmlEventKind::EndElement && !open_.empty()) {
      const Open o = open_.back();
      open_.pop_back();
      // The matching end tag is found by popping this stack. An element with the same name deeper
      // in the tree is therefore not renamed.
      if (o == Open::Typed) return as_description(e);
    }
    return e;
  }
  bool too_deep() const { return r_.too_deep(); }

 private:
  enum class Open : std::uint8_t { Rdf, Typed, Other };

  // Copies the whole event, including its attributes, into `renamed_`. The returned reference
  // stays valid only until the next call, as the reader's own event does.
  const XmlEvent& as_description(const XmlEvent& e) {
    renamed_ = e;
    renamed_.name = XmlName{std::string(kRdfNs), "Description", "rdf"};
    return renamed_;
  }

  XmlPullReader r_;
  // Holds one entry per open element; it is pushed on each start and popped on each end.
  std::vector<Open> open_;
  XmlEvent renamed_;
};

// --- pre-scans -------------------------------------------------------------------------

NodeBags collect_node_bag_values(std::string_view text) {
  // Pre-scan: for each rdf:Bag, Seq or Alt that carries an rdf:nodeID, it collects the non-empty
  // normalised texts of its rdf:li items, keyed by that id. If an id appears twice, the later
  // container's items replace the earlier ones. `node_reference` later turns a property that
  // points at the id into one list tag.
  NodeBags bags;
  std::optional<std::string> current;
  std::vector<std::string> items;
  std::string buf;
  bool in_item = false;
  RdfEvents r(text);
  for (const XmlEvent* ev = &r.next(); !is_terminal(ev->kind); ev = &r.next()) {
    switch (ev->kind) {
      case XmlEventKind::StartElement:
        // The buffer is cleared at every start tag, so an item's value is only the text after the
        // last start tag inside it.
        buf.clear();
        if (is_rdf(ev->name, "li")) in_item = true;
        if (is_container(ev->name)) {
          if (const XmlAttr* id = find_node_id(ev->attrs)) {
            current = id->value;
            items.clear();
          }
        }
        break;
      case XmlEventKind::Text:
      case XmlEventKind::CData:
        if (in_item) buf += ev->text;
        break;
      case XmlEventKind::EndElement:
        if (is_rdf(ev->name, "li") && in_item) {
          std::string v = normalize_xml_text(buf);
          if (!v.empty()) items.push_back(std::move(v));
          buf.clear();
          in_item = false;
        }
        if (is_container(ev->name) && current) {
          bags[*current] = std::move(items);
          items.clear();
          current.reset();
        }
        break;
      default:
        break;
    }
  }
  return bags;
}

// Pre-scan: for each rdf:Description that carries an rdf:nodeID, it collects that node's
// non-structural attributes and its non-RDF child properties as triples, in document order. A
// repeated id appends to the same list.
BlankProps collect_blank_node_properties(std::string_view text) {
  BlankProps props;
  std::optional<std::string> node;
  std::string prop_ns, prop_local, buf;
  bool collect = false;
  RdfEvents r(text);
  for (const XmlEvent* ev = &r.next(); !is_terminal(ev->kind); ev = &r.next()) {
    switch (ev->kind) {
      case XmlEventKind::StartElement:
        if (is_rdf(ev->name, "Description")) {
          if (const XmlAttr* id = find_node_id(ev->attrs)) {
            node = id->value;
            auto& list = props[*node];
            for (const auto& a : ev->attrs) {
              // Skips identity attributes, namespace declarations and anything in the RDF
              // namespace, so only property attributes remain.
              if (a.local == "about" || a.local == "nodeID" || a.prefix == "xmlns" ||
                  a.prefix == "rdf" || starts_with(a.local, "xmlns") || a.ns == kRdfNs)
                continue;
              list.push_back({a.ns, a.local, a.value});
            }
          }
        } else if (node && ev->name.ns != kRdfNs && ev->name.local != "RDF") {
          prop_ns = ev->name.ns;
          prop_local = ev->name.local;
          const XmlAttr* res = nullptr;
          for (const auto& a : ev->attrs)
            if (a.local == "resource" && a.ns == kRdfNs) {
              res = &a;
              break;
            }
          // An rdf:resource attribute supplies the value directly, and any text inside the element
          // is not collected.
          if (res) {
            props[*node].push_back({prop_ns, prop_local, res->value});
            collect = false;
          } else {
            collect = true;
          }
        }
        buf.clear();
        break;
      case XmlEventKind::Text:
      case XmlEventKind::CData:
        if (collect) buf += ev->text;
        break;
      case XmlEventKind::EndElement:
        if (is_rdf(ev->name, "Description")) {
          node.reset();
        } else if (collect) {
          if (node) props[*node].push_back({prop_ns, prop_local, normalize_xml_text(buf)});
          buf.clear();
          collect = false;
        }
        break;
      default:
        break;
    }
  }
  return props;
}

// Collects the ids of rdf:Description nodes nested inside a property, that is, whose parent is
// neither a meta wrapper nor rdf:RDF. Top-level nodes with these ids are then expanded where they
// are referenced, not at top level.
InlineIds collect_inline_referenced_node_ids(std::string_view text) {
  InlineIds ids;
  std::vector<XmlName> stack;
  RdfEvents r(text);
  for (const XmlEvent* ev = &r.next(); !is_terminal(ev->kind); ev = &r.next()) {
    if (ev->kind == XmlEventKind::StartElement) {
      if (is_rdf(ev->name, "Description") && !stack.empty() &&
          !is_meta_wrapper(stack.back().local) && !is_rdf(stack.back(), "RDF")) {
        if (const XmlAttr* id = find_node_id(ev->attrs)) ids.insert(id->value);
      }
      stack.push_back(ev->name);
    } else if (ev->kind == XmlEventKind::EndElement && !stack.empty()) {
      stack.pop_back();
    }
  }
  return ids;
}

// --- the walk --------------------------------------------------------------------------

Value list_value(const std::vector<std::string>& items) {
  // One item gives a plain string and several give a list. An empty input gives an empty list.
  if (items.size() == 1) return Value::string(items.front());
  Value::List l;
  for (const auto& s : items) l.push_back(Value::string(s));
  return Value::list(std::move(l));
}

// Gives the print text for a composed flash value, or nullptr for values not listed.
// `flash_structure` prints those as hex.
const char* flash_text(std::uint32_t v) {
  switch (v) {
    case 0x00: return "No Flash";
    case 0x01: return "Fired";
    case 0x05: return "Fired, Return not detected";
    case 0x07: return "Fired, Return detected";
    case 0x08: return "On, Did not fire";
    case 0x09: return "On, Fired";
    case 0x0D: return "On, Return not detected";
    case 0x0F: return "On, Return detected";
    case 0x10: return "Off, Did not fire";
    case 0x14: return "Off, Did not fire, Return not detected";
    case 0x18: return "Auto, Did not fire";
    case 0x19: return "Auto, Fired";
    case 0x1D: return "Auto, Fired, Return not detected";
    case 0x1F: return "Auto, Fired, Return detected";
    case 0x20: return "No flash function";
    case 0x30: return "Off, No flash function";
    case 0x41: return "Fired, Red-eye reduction";
    case 0x45: return "Fired, Red-eye reduction, Return not detected";
    case 0x47: return "Fired, Red-eye reduction, Return detected";
    case 0x49: return "On, Red-eye reduction";
    case 0x4D: return "On, Red-eye reduction, Return not detected";
    case 0x4F: return "On, Red-eye reduction, Return detected";
    case 0x50: return "Off, Red-eye reduction";
    case 0x58: return "Auto, Did not fire, Red-eye reduction";
    case 0x59: return "Auto, Fired, Red-eye reduction";
    case 0x5D: return "Auto, Fired, Red-eye reduction, Return not detected";
    case 0x5F: return "Auto, Fired, Red-eye reduction, Return detected";
    default: return nullptr;
  }
}

// Accepts an optional '+' followed only by digits. The loop stops as soon as the value passes
// UINT32_MAX, so "4294967296" gives nullopt, as do "" and "+".
std::optional<std::uint32_t> parse_u32(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + std::uint64_t(c - '0');
    if (v > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

// Walks the RDF text once. `start` and `end` keep `stack_` of open elements and `buf_` of pending
// text; container flags route rdf:li, rdf:Alt, rdf:Bag and rdf:Seq ends to their handlers; and
// every tag goes through `add`, which merges tags of the same name. Two budgets bound the walk:
// `work_left_` for name building and `expansions_left_` for tags made from nodeID references. Once
// `stopped_` is set, the walk ends at the next event.
class Walker {
 public:
  // For example, a 1000-byte packet allows 1000 expansions and 32,000 + 1,048,576 work units.
  Walker(std::string_view text, std::size_t input_len)
      : text_(text),
        expansions_left_(input_len),
        work_left_(32 * std::uint64_t(input_len) + (1u << 20)) {
    // All three pre-scans only collect what rdf:nodeID names: without one they find nothing.
    if (text.find("nodeID") != std::string_view::npos) {
      bags_ = collect_node_bag_values(text);
      blanks_ = collect_blank_node_properties(text);
      inline_ids_ = collect_inline_referenced_node_ids(text);
    }
  }

  // The closing steps run after the event loop because they read the merged tags by name.
  std::vector<Tag> run(bool dropped_deep) {
    RdfEvents r(text_);
    for (const XmlEvent* ev = &r.next(); !is_terminal(ev->kind) && !stopped_; ev = &r.next()) {
      switch (ev->kind) {
        case XmlEventKind::Text:
        case XmlEventKind::CData:
          buf_ += ev->text;
          break;
        case XmlEventKind::StartElement:
          start(*ev);
          break;
        case XmlEventKind::EndElement:
          if (!stack_.empty()) end();
          break;
        default:
          break;
      }
    }
    // Warns when either the text repair stage or this reader dropped deeply nested elements.
    if (dropped_deep || r.too_deep())
      add(formats::misc::warning_tag("[minor] XMP elements nested deeper than " +
                                     std::to_string(XmlPullReader::kMaxDepth) +
                                     " levels were skipped"));
    gainmap_warning();
    flash_structure();
    return std::move(tags_);
  }

 private:
  // `index` points into `tags_`. `first_print` is filled only for names that start with "Flash".
  struct Slot {
    std::size_t index;
    std::string first_print;  // the print value before any merge
  };

  // Same-named tags merge as they arrive: the first keeps its place, raw value and groups;
  // a later differing print value is appended to the kept one.
  void add(Tag t) {
    // A new name pays the shared read budget for a whole tag; a merge pays for the appended text
    // plus the two bytes of ", ". Merging compares against the already-merged value. So "a" then
    // "a" stays "a", while "a", "b", "a" becomes "a, b, a".
    auto it = by_name_.find(t.name);
    // A packet of tiny properties makes a tag per few bytes: each pays its way, or the walk ends.
    if (!read_budget::charge_text(it == by_name_.end() ? read_budget::tag_cost(t) : t.print_value.size() + 2)) {
      stopped_ = true;
      return;
    }
    if (it == by_name_.end()) {
      // Only the flash fields are ever read back unmerged.
      by_name_.emplace(t.name, Slot{tags_.size(), starts_with(t.name, "Flash") ? t.print_value
                                                                             : std::string()});
      tags_.push_back(std::move(t));
      return;
    }
    Tag& kept = tags_[it->second.index];
    if (t.print_value != kept.print_value) {
      kept.print_value += ", ";
      kept.print_value += t.print_value;
    }
  }

  // Family 1 is "XMP-" plus the filing prefix. `describes_file` is decided from that prefix and
  // the final tag name.
  void emit(std::string name, std::string_view f1_prefix, std::string f2, std::string id,
            Value raw, std::string print) {
    Tag t;
    t.describes_file = copies_encoding_field(f1_prefix, name);
    t.description = name;
    t.name = std::move(name);
    t.group = TagGroup{"XMP", "XMP-" + std::string(f1_prefix), std::move(f2)};
    t.print_value = std::move(print);
    t.id = TagId::text(std::move(id));
    t.raw_value = std::move(raw);
    add(std::move(t));
  }

  // The common form: family 2 from the filing prefix.
  void emit(std::string name, std::string_view p, std::string id, Value raw, std::string print) {
    emit(std::move(name), p, namespace_category(p), std::move(id), std::move(raw), std::move(print));
  }

  // Once the budget is exceeded, `stopped_` stays set. The current step returns early, and `run`
  // ends at the next event.
  bool charge(std::uint64_t n) {
    if (n > work_left_) {
      stopped_ = true;
      return false;
    }
    work_left_ -= n;
    return true;
  }

  // One tag made by a node expansion: counted against the per-call limit.
  bool may_expand(std::size_t bytes) {
    if (expansions_left_ == 0 || !charge(bytes)) return false;
    --expansions_left_;
    return true;
  }

  static std::string id_of(std::string_view p, std::string_view name) {
    std::string s(p);
    s += ':';
    s += name;
    return s;
  }

  // Ignores the prefix written in the document. An unknown namespace is filed under "XMP".
  static std::string known_or_xmp(std::string_view ns) {
    return namespace_prefix(ns).value_or("XMP");
  }
  // A known URI wins, then the prefix as written in the document, then "XMP".
  static std::string known_or_written_or_xmp(std::string_view ns, std::string_view prefix) {
    if (auto p = namespace_prefix(ns)) return *p;
    return prefix.empty() ? std::string("XMP") : std::string(prefix);
  }

  // Marks RDF-namespace entries, rdf:RDF and the meta wrappers. A Description directly under one
  // of these counts as top level.
  static bool structural(const PathEntry& e) {
    return e.ns == kRdfNs || e.local == "RDF" || is_meta_wrapper(e.local);
  }

  // The structure prefix, with its cost charged first (it walks the whole open path).
  std::string prefix_of(std::size_t count, std::string_view local) {
    if (!charge(stack_bytes_ + 8 * std::uint64_t(stack_.size()) + local.size())) return {};
    return build_struct_tag_prefix_without_last(stack_, count, local);
  }

  // With no structure prefix, the leaf is remapped on its own.
  std::string join_flat(const std::string& s, std::string_view leaf) {
    if (s.empty()) return apply_flat_name_remap(leaf);
    return apply_flat_name_remap(s + strip_struct_prefix(s, leaf));
  }

  // Flat name of a leaf for the element on top of the stack.
  std::string flat_name(std::string_view leaf) {
    return join_flat(prefix_of(stack_.size(), stack_.back().local), leaf);
  }

  // Base name of a property element: its structure prefix joined with its own name.
  std::string base_name(std::size_t depth, std::string_view local) {
    const std::string s = prefix_of(depth, local);
    std::string e = ucfirst(ascii_only(local));
    return s.empty() ? e : s + strip_struct_prefix(s, e);
  }

  // Used when a container ends, with the stack holding …, property, container. Starting below the
  // property, it steps down past containers, li and other RDF entries, then past Descriptions, and
  // returns the known prefix of the structure element it reaches. Example: RDF, Description,
  // Regions, Description, RegionList, Bag gives Regions' prefix.
  std::optional<std::string> owner_prefix() const {
    if (stack_.size() < 3) return std::nullopt;
    std::size_t i = stack_.size() - 2;  // entries below the container and its property
    auto skip = [&](auto pred) {
      while (i > 0 && pred(stack_[i - 1])) --i;
    };
    skip([](const PathEntry& e) {
      return e.local == "Bag" || e.local == "Seq" || e.local == "Alt" || e.local == "li" ||
             e.ns == kRdfNs;
    });
    skip([](const PathEntry& e) { return e.local == "Description" || e.ns == kRdfNs; });
    if (i == 0) return std::nullopt;
    return namespace_prefix(stack_[i - 1].ns);
  }

  // `stack_bytes_` stays equal to the sum of the open local names. Clearing the buffer means a
  // parent's value is only the text that follows its last child.
  void pop() {
    stack_bytes_ -= stack_.back().local.size();
    stack_.pop_back();
    buf_.clear();
  }

  // --- start of an element ---

  void start(const XmlEvent& ev) {
    const XmlName& n = ev.name;
    stack_.push_back({n.ns, n.local});
    stack_bytes_ += n.local.size();
    buf_.clear();
    const std::size_t depth = stack_.size();
    const bool in_rdf = n.ns == kRdfNs;

    bool id_mark = false, resource_mark = false;
    for (const auto& a : ev.attrs) {
      // An element with the engine's id attribute is kept even when empty. `end` then emits it as
      // a simple tag.
      if (!id_mark && a.local == "id" && (a.prefix == "mw" || a.ns == kEngineIdNs)) {
        kept_empty_.insert(depth);
        id_mark = true;
      }
      if (!resource_mark && a.local == "parseType" && a.value == "Resource" &&
          (a.ns == kRdfNs || a.prefix == "rdf")) {
        // Fields inside a parseType Resource element are named with their structure prefix; see
        // `resource_reference`.
        resource_depths_.push_back(depth);
        resource_mark = true;
      }
    }

    // Each toolkit attribute on the xmpmeta or xapmeta wrapper becomes the XMPToolkit tag.
    if (is_meta_wrapper(n.local)) {
      for (const auto& a : ev.attrs) {
        if (a.local != "xmptk" && a.local != "xaptk") continue;
        Tag t;
        t.name = "XMPToolkit";
        t.description = "XMP Toolkit";
        t.group = TagGroup{"XMP", "XMP-x", "Other"};
        t.print_value = a.value;
        t.id = TagId::text("x:xmptk");
        t.raw_value = Value::string(a.value);
        t.describes_file = true;  // the library that wrote this packet
        add(std::move(t));
      }
    }

    const bool plain_property = !in_rdf && n.local != "RDF" && n.local != "Description";
    if (plain_property) {
      if (const XmlAttr* id = find_node_id(ev.attrs)) node_reference(n, depth, id->value);
      // Inside a top-level node that was set aside, rdf:resource properties make no tags.
      if (!(set_aside_ && depth > set_aside_depth_)) resource_reference(ev);
    }

    // A Description outside the RDF namespace has only its attributes read.
    if (in_rdf && n.local == "Description")
      rdf_description_start(ev, depth);
    else if (n.local == "Description")
      description_attributes(ev, depth);

    // `dir_item_` is set only by an li inside the Directory sequence, so Item elements elsewhere
    // are ignored.
    if (dir_item_ && n.local == "Item" && n.ns == kGContainerNs) directory_item(ev);

    // Elements whose attributes are not properties. They are matched by local name in any
    // namespace.
    static constexpr std::array<std::string_view, 8> kNoAttrProps{
        "li", "RDF", "Seq", "Bag", "Alt", "xmpmeta", "xapmeta", "Description"};
    if (!in_rdf && n.ns != kAdobeMetaNs && !ev.attrs.empty() &&
        std::find(kNoAttrProps.begin(), kNoAttrProps.end(), n.local) == kNoAttrProps.end())
      property_attributes(ev, depth);

    if (in_rdf) {
      if (n.local == "li") {
        if (dir_on_) {
          in_item_ = true;
          dir_item_ = true;
        } else if (!in_alt_) {
          in_item_ = true;
        } else {
          // An item without xml:lang leaves `cur_lang_` empty. `li_end` then treats it as
          // x-default.
          cur_lang_.reset();
          for (const auto& a : ev.attrs)
            if (a.local == "lang" && (a.prefix == "xml" || a.ns == kXmlNs)) {
              cur_lang_ = a.value;
              break;
            }
          in_item_ = true;
        }
      } else if (n.local == "Alt") {
        in_alt_ = true;
        // `lang_bag_` is set for an Alt that sits in an li directly inside a Bag. The Alt itself
        // is at depth − 1, the li at depth − 2 and the Bag at depth − 3.
        if (depth > 2 && is_rdf(stack_[depth - 2], "li") && is_rdf(stack_[depth - 3], "Bag"))
          lang_bag_ = true;
      } else if (n.local == "Seq") {
        if (depth >= 2 && stack_[depth - 2].local == "Directory" &&
            stack_[depth - 2].ns == kGContainerNs)
          dir_on_ = true;
      }
    }
  }

  // Only the first rdf:resource attribute counts. Its text is both the raw and the print value,
  // and the name takes a structure prefix only inside a parseType Resource element.
  void resource_reference(const XmlEvent& ev) {
    for (const auto& a : ev.attrs) {
      if (a.local != "resource" || !(a.ns == kRdfNs || a.prefix == "rdf")) continue;
      const std::string p = known_or_written_or_xmp(ev.name.ns, ev.name.prefix);
      const std::string leaf = remap_xmp_tag_name(p, ev.name.local);
      std::string name = resource_depths_.empty() ? apply_flat_name_remap(leaf) : flat_name(leaf);
      emit(std::move(name), p, id_of(p, ev.name.local), Value::string(a.value), a.value);
      return;
    }
  }

  // Two expansions are possible. A container with this id gives one list tag named after the
  // property. A blank node with this id gives one tag per triple, named with the property's base
  // name and the field. Each tag uses up one expansion.
  void node_reference(const XmlName& n, std::size_t depth, const std::string& id) {
    const std::string p0 = known_or_written_or_xmp(n.ns, n.prefix);
    if (auto it = bags_.find(id); it != bags_.end() && !it->second.empty()) {
      if (may_expand(n.local.size())) {
        Value v = list_value(it->second);
        std::string print = v.to_display_string();
        emit(ucfirst(n.local), p0, id_of(p0, n.local), std::move(v), std::move(print));
      }
    }
    auto it = blanks_.find(id);
    if (it == blanks_.end() || it->second.empty()) return;
    const std::string b = base_name(depth, n.local);
    for (const Triple& t : it->second) {
      if (!may_expand(b.size() + t.local.size() + t.value.size())) break;
      // A field in an unknown namespace is filed under the referencing property's prefix.
      const std::string p = namespace_prefix(t.ns).value_or(p0);
      std::string name = apply_flat_name_remap(b + strip_struct_prefix(b, ucfirst(ascii_only(t.local))));
      std::string tag_id = id_of(p, name);
      emit(std::move(name), p, std::move(tag_id), Value::string(t.value), t.value);
    }
  }

  // Attributes are read unless this is a top-level node that is also referenced inline; that node
  // is read where it is referenced. A nested node with an id is queued for `description_end`. A
  // top-level node with an id has its collected triples emitted as top-level tags and is then set
  // aside, so its children make no simple tags.
  void rdf_description_start(const XmlEvent& ev, std::size_t depth) {
    const XmlAttr* nid = find_node_id(ev.attrs);
    const bool top_level = depth == 1 || structural(stack_[depth - 2]);
    const bool inline_node = nid && inline_ids_.count(nid->value);
    if (!(inline_node && top_level)) description_attributes(ev, depth);
    if (!nid) return;
    if (!top_level) {
      pending_inline_.emplace_back(nid->value, stack_[depth - 2].local);
      return;
    }
    if (!inline_node) {
      if (auto it = blanks_.find(nid->value); it != blanks_.end()) {
        for (const Triple& t : it->second) {
          if (!may_expand(t.local.size() + t.value.size())) break;
          const std::string p = known_or_xmp(t.ns);
          emit(remap_xmp_tag_name(p, t.local), p, id_of(p, t.local), parse_xmp_value(t.value),
               t.value);
        }
      }
    }
    set_aside_ = true;
    set_aside_depth_ = depth;
  }

  // At top level, an attribute is named by its own remapped name. Inside a property, the parent
  // element's name comes first. Example: xmpTPg:MaxPageSize holding a Description with stDim:w
  // gives MaxPageSizeW, filed under stDim with the id "stDim:w".
  void description_attributes(const XmlEvent& ev, std::size_t depth) {
    const bool top_level = depth == 1 || structural(stack_[depth - 2]);
    std::string q;
    if (!top_level) q = ucfirst(ascii_only(stack_[depth - 2].local));
    for (const auto& a : ev.attrs) {
      if (a.local == "about") {
        if (!a.value.empty()) {
          // An empty rdf:about makes no tag.
          emit("About", "rdf", "Other", "rdf:about", Value::string(a.value), a.value);
        }
        continue;
      }
      if (a.local == "nodeID" && (a.ns == kRdfNs || a.prefix == "rdf")) continue;
      if (a.prefix == "xmlns" || a.prefix == "mw" || starts_with(a.local, "xmlns") ||
          a.ns == kEngineNs || a.ns == kEngineIdNs)
        continue;
      const std::string p = known_or_written_or_xmp(a.ns, a.prefix);
      if (p == "GCamera" && !a.value.empty() &&
          (a.local == "hdrp_makernote" || a.local == "HdrPlusMakernote")) {
        hdrp_makernote(a.value);
        continue;
      }
      std::string name;
      if (top_level) {
        name = remap_xmp_tag_name(p, a.local);
      } else {
        // If the work budget is exhausted, the remaining attributes are dropped.
        if (!charge(q.size() + a.local.size())) return;
        name = apply_flat_name_remap(q + strip_struct_prefix(q, ucfirst(ascii_only(a.local))));
      }
      emit(std::move(name), p, id_of(p, a.local), parse_xmp_value(a.value), a.value);
    }
  }

  // The print value gives three quarters of the trimmed text length as the size; for example, 400
  // characters print as 300 bytes. The decoded tags go straight to `add` with their own groups.
  void hdrp_makernote(const std::string& value) {
    const std::size_t n = trim_ws(value).size();
    emit("HDRPlusMakerNote", "GCamera", "Other", "GCamera:HdrPlusMakernote", Value::string(value),
         "(Binary data " + std::to_string(3 * std::uint64_t(n) / 4) +
             " bytes, use -b option to extract)");
    for (Tag& t : google_hdrp::decode_hdrp_makernote(value)) add(std::move(t));
  }

  // Each attribute on a property element becomes a field of that property. The name is the
  // property's base name joined with the field name. Family 1 comes from the element's prefix and
  // family 2 from the attribute's prefix. The base name, and so its charge, is built only once
  // some attribute passes the filter.
  void property_attributes(const XmlEvent& ev, std::size_t depth) {
    const XmlName& n = ev.name;
    const std::string pe = known_or_written_or_xmp(n.ns, n.prefix);
    std::string b;
    bool have_b = false;
    for (const auto& a : ev.attrs) {
      if (a.prefix == "xmlns" || a.prefix == "rdf" || a.prefix == "xml" ||
          starts_with(a.local, "xmlns") || a.ns == kRdfNs || a.ns == kXmlNs ||
          a.ns == kEngineNs || a.ns == kEngineIdNs)
        continue;
      if (!have_b) {
        b = base_name(depth, n.local);
        have_b = true;
      }
      if (!charge(b.size() + a.local.size())) return;
      std::string pa = namespace_prefix(a.ns).value_or(a.prefix.empty() ? pe : a.prefix);
      std::string name = apply_flat_name_remap(b + strip_struct_prefix(b, ucfirst(ascii_only(a.local))));
      std::string tag_id = id_of(pa, name);
      emit(std::move(name), pe, namespace_category(pa), std::move(tag_id), parse_xmp_value(a.value),
           a.value);
    }
  }

  // Attributes are keyed by their capitalised name, so for a repeated key the last one wins. An
  // item missing a key leaves that list shorter, so positions in the three lists can drift apart.
  void directory_item(const XmlEvent& ev) {
    std::map<std::string, std::string> fields;
    for (const auto& a : ev.attrs)
      if (a.ns == kGContainerItemNs) fields[ucfirst(a.local)] = a.value;
    for (const char* key : {"Mime", "Semantic", "Length"})
      if (auto it = fields.find(key); it != fields.end()) dir_lists_[key].push_back(it->second);
  }

  // --- end of an element ---

  void end() {
    const PathEntry& top = stack_.back();
    if (top.ns == kRdfNs) {
      if (top.local == "li") return li_end();
      if (top.local == "Alt") return alt_end();
      if (top.local == "Bag" && lang_bag_) return lang_bag_end();
      if (top.local == "Seq" && dir_on_) return directory_end();
      if (top.local == "Bag" || top.local == "Seq") return list_end();
    }
    const std::size_t depth = stack_.size();
    const std::string t = normalize_xml_text(buf_);
    const bool in_rdf = top.ns == kRdfNs;

    // A field with text inside an li becomes a structure tag. Since its li is still open,
    // `in_item_` stays set for the following fields.
    if (!t.empty() && in_item_ && !in_rdf && top.local != "Description") {
      const std::string s = prefix_of(depth, top.local);
      if (!s.empty()) {
        const std::string p = known_or_xmp(top.ns);
        std::string name = apply_flat_name_remap(s + strip_struct_prefix(s, ucfirst(ascii_only(top.local))));
        std::string tag_id = id_of(p, name);
        emit(std::move(name), p, std::move(tag_id), parse_xmp_value(t), t);
        pop();
        in_item_ = true;
        return;
      }
    }

    // A set-aside subtree never gives simple tags. Otherwise, an element gives one only outside an
    // li, and only if it has text or was kept by the engine's id attribute.
    bool simple;
    if (set_aside_ && depth > set_aside_depth_)
      simple = false;
    else if (!t.empty())
      simple = !in_item_;
    else
      simple = kept_empty_.count(depth) && !in_item_;

    if (simple && !in_rdf && top.local != "Description") {
      const std::string p = known_or_xmp(top.ns);
      const std::string leaf = remap_xmp_tag_name(p, top.local);
      std::string name = flat_name(leaf);
      // The print value comes from the parsed value, so a rational prints through the value's own
      // display form. Attribute tags instead print their text.
      Value raw = parse_xmp_value(t);
      std::string print = raw.to_display_string();
      emit(std::move(name), p, id_of(p, top.local), std::move(raw), std::move(print));
    }

    // Clearing the marks for this depth stops them from applying to a later sibling at the same
    // depth.
    if (!resource_depths_.empty() && resource_depths_.back() == depth) resource_depths_.pop_back();
    kept_empty_.erase(depth);
    // This runs before the pop, so `description_end` can still see this Description's parent at
    // depth − 2.
    if (in_rdf && top.local == "Description") description_end(depth);
    pop();
  }

  // Ends the set-aside state at its own depth, then takes the most recently queued inline node.
  // Its triples become tags named with the referencing property's name. A name already produced is
  // skipped rather than merged, and unknown namespaces file under that property's prefix.
  void description_end(std::size_t depth) {
    if (set_aside_ && depth == set_aside_depth_) set_aside_ = false;
    if (pending_inline_.empty()) return;
    auto [id, parent_local] = std::move(pending_inline_.back());
    pending_inline_.pop_back();
    auto it = blanks_.find(id);
    if (it == blanks_.end()) return;
    const std::string q = ucfirst(ascii_only(parent_local));
    const std::string below = depth >= 2 ? known_or_xmp(stack_[depth - 2].ns) : "XMP";
    for (const Triple& t : it->second) {
      if (expansions_left_ == 0 || stopped_) break;
      if (!charge(q.size() + t.local.size())) break;
      std::string name = apply_flat_name_remap(q + strip_struct_prefix(q, ucfirst(ascii_only(t.local))));
      if (by_name_.count(name)) continue;
      if (!may_expand(t.value.size())) break;
      const std::string p = namespace_prefix(t.ns).value_or(below);
      std::string tag_id = id_of(p, name);
      emit(std::move(name), p, std::move(tag_id), Value::string(t.value), t.value);
    }
  }

  // In an Alt, a language item goes to `lang_map_`, except a default item outside a language bag,
  // which goes to `items_`. The li of a language bag adds nothing. A plain item adds its non-empty
  // text unless it was a directory item.
  void li_end() {
    std::string v = normalize_xml_text(buf_);
    if (in_alt_) {
      const std::string lang = cur_lang_.value_or("x-default");
      if (lang_bag_ || lang != "x-default")
        lang_map_[lang].push_back(std::move(v));
      else
        items_.push_back(std::move(v));
      cur_lang_.reset();
    } else if (lang_bag_) {
      // An item of a bag of alternatives: its languages were filed by the inner alternative.
    } else {
      if (!dir_item_ && !v.empty()) items_.push_back(std::move(v));
      dir_item_ = false;
    }
    pop();
    in_item_ = false;
  }

  // Inside a language bag, only the Alt is popped, and `lang_map_` is kept for `lang_bag_end`.
  // Otherwise the Alt gives a default tag plus one tag per language. Example: dc:title with "Hi"
  // as x-default and "Hallo" for de gives Title = "Hi" and Title-de = "Hallo", the latter with the
  // id "dc-de:title".
  void alt_end() {
    const std::size_t depth = stack_.size();
    if (lang_bag_) {
      pop();
      in_alt_ = false;
      return;
    }
    if (depth > 1) {
      const PathEntry prop = stack_[depth - 2];
      std::string p = known_or_xmp(prop.ns);
      const std::string& w = prop.local;
      const std::string e = ucfirst(ascii_only(w));
      std::string n;
      if (!resource_depths_.empty() || (depth > 2 && is_rdf(stack_[depth - 3], "li"))) {
        const std::string s = prefix_of(depth, w);
        if (!s.empty()) {
          n = apply_flat_name_remap(s + strip_struct_prefix(s, e));
          if (auto o = owner_prefix()) p = *o;
        } else {
          n = e;
        }
      } else {
        n = apply_flat_name_remap(e);
      }
      // `items_` may hold empty defaults; the default tag is emitted only if one of them has text.
      if (std::any_of(items_.begin(), items_.end(), [](const std::string& s) { return !s.empty(); })) {
        Value v = list_value(items_);
        std::string print = v.to_display_string();
        emit(n, p, id_of(p, w), std::move(v), std::move(print));
      }
      for (const auto& [code, list] : lang_map_) {
        if (list.empty()) continue;
        Value v = list_value(list);
        std::string print = v.to_display_string();
        emit(n + "-" + code, p, p + "-" + code + ":" + w, std::move(v), std::move(print));
      }
    }
    lang_map_.clear();
    items_.clear();
    pop();
    in_alt_ = false;
    lang_bag_ = false;
  }

  // Gives one tag per language code, joining that language's entries from every Alt with ", ";
  // x-default uses the bare name. Example: items "a"/"A" and "b"/"B" for x-default/de give Prop =
  // "a, b" and Prop-de = "A, B". The raw value is the joined string.
  void lang_bag_end() {
    const std::size_t depth = stack_.size();
    if (depth > 1) {
      const PathEntry prop = stack_[depth - 2];
      const std::string p = known_or_xmp(prop.ns);
      const std::string n = join_flat(prefix_of(depth, prop.local), ucfirst(ascii_only(prop.local)));
      for (const auto& [code, list] : lang_map_) {
        if (list.empty()) continue;
        std::string joined;
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (i) joined += ", ";
          joined += list[i];
        }
        std::string name = code == "x-default" ? n : n + "-" + code;
        std::string tag_id = id_of(p, name);
        emit(std::move(name), p, std::move(tag_id), Value::string(joined), joined);
      }
    }
    lang_map_.clear();
    pop();
    lang_bag_ = false;
  }

  // A Bag or Seq with items gives one tag named after its property, unless that property is RDF
  // scaffolding. A nested list is filed under its owner's prefix.
  void list_end() {
    const std::size_t depth = stack_.size();
    if (!items_.empty() && depth > 1) {
      const PathEntry prop = stack_[depth - 2];
      const std::string& w = prop.local;
      if (!(w == "RDF" || is_meta_wrapper(w) || prop.ns == kAdobeMetaNs || prop.ns == kRdfNs)) {
        std::string p = known_or_xmp(prop.ns);
        const std::string s = prefix_of(depth, w);
        const std::string e = ucfirst(ascii_only(w));
        std::string n;
        if (s.empty()) {
          n = apply_flat_name_remap(e);
        } else {
          n = apply_flat_name_remap(s + strip_struct_prefix(s, e));
          if (auto o = owner_prefix()) p = *o;
        }
        Value v = list_value(items_);
        std::string print = v.to_display_string();
        emit(std::move(n), p, id_of(p, w), std::move(v), std::move(print));
      }
    }
    items_.clear();
    pop();
  }

  // Gives one list tag per collected key, such as DirectoryItemMime, under GContainer with family
  // 2 "Image". It then resets all directory state.
  void directory_end() {
    for (const char* key : {"Mime", "Semantic", "Length"}) {
      auto it = dir_lists_.find(key);
      if (it == dir_lists_.end() || it->second.empty()) continue;
      std::string name = std::string("DirectoryItem") + key;
      Value v = list_value(it->second);
      std::string print = v.to_display_string();
      emit(name, "GContainer", "Image", "GContainer:" + name, std::move(v), std::move(print));
    }
    dir_lists_.clear();
    dir_on_ = false;
    items_.clear();
    pop();
  }

  // --- closing steps ---

  const Tag* first_tag(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : &tags_[it->second.index];
  }

  void gainmap_warning() {
    const Tag* sem = first_tag("DirectoryItemSemantic");
    // The kept tag's merged print value holds every print value of that name.
    if (!sem || sem->print_value.find("GainMap") == std::string::npos) return;
    // The Mime at the same index as the GainMap semantic is used. Example: Semantic [Primary,
    // GainMap] and Mime [image/jpeg, image/png] give image/png. A Semantic that is a single string
    // leaves `pos` unset, so the default image/jpeg stays.
    std::optional<std::size_t> pos;
    if (const auto* l = sem->raw_value.get_if<Value::List>()) {
      for (std::size_t i = 0; i < l->size(); ++i)
        if ((*l)[i].to_display_string() == "GainMap") {
          pos = i;
          break;
        }
    }
    std::string mime = "image/jpeg";
    if (const Tag* m = first_tag("DirectoryItemMime"); m && pos) {
      if (const auto* l = m->raw_value.get_if<Value::List>()) {
        if (l->size() > *pos) mime = (*l)[*pos].to_display_string();
      } else if (const auto* s = m->raw_value.get_if<Value::String>(); s && *pos == 0) {
        mime = *s;
      }
    }
    Tag t;
    t.name = t.description = "Warning";
    t.group = TagGroup{"Metaweft", "Metaweft", "Other"};
    t.print_value = "[minor] Error reading GainMap " + mime + " from trailer";
    t.raw_value = Value::string(t.print_value);
    t.id = TagId::text("Warning");
    add(std::move(t));
  }

  // Builds Flash from the separate flash fields only when no Flash tag exists yet. It reads each
  // field's first print value: FlashFired is bit 0, FlashReturn bits 1–2, FlashMode bits 3–4,
  // FlashFunction 0x20 and FlashRedEyeMode 0x40. Example: fired true, return 3 and mode 1 give 1 |
  // 6 | 8 = 15.
  void flash_structure() {
    if (by_name_.count("Flash")) return;
    auto first_print = [&](const char* name) -> const std::string* {
      auto it = by_name_.find(name);
      return it == by_name_.end() ? nullptr : &it->second.first_print;
    };
    auto flag = [&](const char* name) -> std::optional<bool> {
      const std::string* p = first_print(name);
      if (!p) return std::nullopt;
      // The comparison ignores case, so "True" counts. Any other present text counts as false.
      return encoding::to_lower(*p) == "true";
    };
    auto number = [&](const char* name) -> std::optional<std::uint32_t> {
      const std::string* p = first_print(name);
      return p ? parse_u32(*p) : std::nullopt;
    };
    const auto fired = flag("FlashFired");
    const auto ret = number("FlashReturn");
    const auto mode = number("FlashMode");
    const auto function = flag("FlashFunction");
    const auto red_eye = flag("FlashRedEyeMode");
    if (!fired && !ret && !mode && !function && !red_eye) return;
    const std::uint32_t v = (fired.value_or(false) ? 1u : 0u) | ((ret.value_or(0) & 3u) << 1) |
                            ((mode.value_or(0) & 3u) << 3) |
                            (function.value_or(false) ? 0x20u : 0u) |
                            (red_eye.value_or(false) ? 0x40u : 0u);
    std::string print;
    if (const char* s = flash_text(v)) {
      print = s;
    } else {
      static const char* hex = "0123456789abcdef";
      // The value is at most 0x7f, so two hex digits are enough.
      print = std::string("Unknown (0x") + hex[(v >> 4) & 15] + hex[v & 15] + ")";
    }
    // The raw value is the decimal text of the composed number.
    emit("Flash", "exif", "Camera", "Flash:Flash", Value::string(std::to_string(v)), print);
  }

  // A view into the caller's text, which must outlive the walker.
  std::string_view text_;
  // The three pre-scan results stay empty unless the text contains "nodeID".
  NodeBags bags_;
  BlankProps blanks_;
  InlineIds inline_ids_;
  std::size_t expansions_left_;
  std::uint64_t work_left_;
  bool stopped_ = false;

  std::vector<PathEntry> stack_;
  // The sum of the local-name lengths on `stack_`; it is what `prefix_of` pays for walking the
  // path.
  std::uint64_t stack_bytes_ = 0;
  std::string buf_;
  std::vector<std::string> items_;
  std::map<std::string, std::vector<std::string>> lang_map_;  // byte order of the codes
  std::optional<std::string> cur_lang_;
  bool in_item_ = false, in_alt_ = false, lang_bag_ = false;
  // Depths of open parseType Resource elements, innermost last.
  std::vector<std::size_t> resource_depths_;
  // Depths of open elements that carry the engine's id attribute.
  std::unordered_set<std::size_t> kept_empty_;
  bool set_aside_ = false;
  std::size_t set_aside_depth_ = 0;
  // Pairs of (node id, the referencing property's local name) for nested identified nodes, waiting
  // for their Description to end.
  std::vector<std::pair<std::string, std::string>> pending_inline_;
  bool dir_on_ = false, dir_item_ = false;
  std::map<std::string, std::vector<std::string>> dir_lists_;

  std::vector<Tag> tags_;
  // Maps each tag name to the first tag of that name; `add` uses it for merging and the closing
  // steps use it for lookups.
  std::unordered_map<std::string, Slot> by_name_;
};

}  // namespace

// Builds a fresh walker for each call, so no state carries over between packets.
std::vector<Tag> walk_rdf(std::string_view text, std::size_t input_len, bool dropped_deep) {
  return Walker(text, input_len).run(dropped_deep);
}

}  // namespace metaweft::metadata::xmp
