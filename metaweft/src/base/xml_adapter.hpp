#pragma once
// A pull reader of namespaced XML over libxml2, shared by every reader that walks XML. The
// text is always parsed as UTF-8 whatever its declaration says; no network, no external DTD,
// no entity substitution beyond the predefined ones and character references. A parse error
// ends the events; everything before it has been delivered.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace metaweft::xml_adapter {

// A resolved name. An undeclared prefix is no error: the name is split at its first colon
// into prefix and local name and has no namespace. Empty texts mean "none".
struct XmlName {
  std::string ns;
  std::string local;
  std::string prefix;
};

struct XmlAttr {
  std::string ns;
  std::string local;
  std::string prefix;
  std::string value;
};

enum class XmlEventKind : std::uint8_t {
  StartElement,  // name, attrs (document order; namespace declarations are not attributes)
  EndElement,    // name; also sent right after the start of an empty element
  Text,          // text: joined adjacent character data holding something besides white space
  CData,         // text
  Whitespace,    // text: joined character data that is only XML white space
  End,           // end of the document
  Error,         // parse error: nothing follows
  Other,         // internal: a comment, processing instruction or entity reference (never returned)
};

struct XmlEvent {
  XmlEventKind kind = XmlEventKind::End;
  XmlName name;
  std::vector<XmlAttr> attrs;
  std::string text;
};

class XmlPullReader {
 public:
  explicit XmlPullReader(std::string_view utf8);
  ~XmlPullReader();
  XmlPullReader(const XmlPullReader&) = delete;
  XmlPullReader& operator=(const XmlPullReader&) = delete;

  // The next event; End or Error repeat once reached.
  const XmlEvent& next();

  // The default namespace in scope at the root element (empty when none is declared); set
  // once the root's start event has been returned.
  const std::string& root_default_namespace() const { return root_default_ns_; }

  // Elements nested deeper than this are dropped with everything inside them; the rest of the
  // document is read as usual.
  static constexpr std::size_t kMaxDepth = 256;
  // Whether a branch was dropped so far.
  bool too_deep() const { return too_deep_; }

  // The parser keeps every distinct name in a table whose lookups slow down past a few
  // thousand entries, so a document of ever new names would take quadratic time. Past this
  // many distinct names (and namespace names) the document ends as damaged.
  static constexpr std::size_t kMaxNames = std::size_t{1} << 16;

 private:
  void fill();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::deque<XmlEvent> queue_;
  XmlEvent current_;
  std::string root_default_ns_;
  bool seen_root_ = false;
  bool finished_ = false;
  bool failed_ = false;
  bool too_deep_ = false;
};

// The character of a named HTML 4 entity ("mdash" gives U+2014), from libxml2's table; names
// are case-sensitive. Nothing for an unknown name.
std::optional<char32_t> html_entity(std::string_view name);

}  // namespace metaweft::xml_adapter
