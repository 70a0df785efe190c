/*
 * Turns the libxml2 text reader into a pull parser that hands out XmlEvents one at a time. fill()
 * reads one reader node and queues zero, one or two events; an empty element yields a StartElement
 * followed by a matching EndElement. next() takes the front event, and for text it keeps filling
 * and merging adjacent text pieces until a non-text event or a skipped node intervenes, then
 * relabels text made only of whitespace as Whitespace. Once the reader has ended or failed, each
 * further fill queues End or Error again. Impl keeps its own copy of the input because the reader
 * only points into it.
 */
#include "xml_adapter.hpp"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <climits>
#include <mutex>

namespace metaweft::xml_adapter {
namespace {

// A null from the reader, such as a missing prefix or namespace, becomes an empty string.
std::string str(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// Drops parse messages; errors still surface through the return code of xmlTextReaderRead.
void quiet_error(void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}

// A name with neither namespace nor prefix that still contains a colon used an undeclared prefix.
// For example, "foo:bar" becomes prefix "foo" and local "bar", with ns left empty. Only the first
// colon splits.
void split_undeclared(std::string& ns, std::string& local, std::string& prefix) {
  if (!ns.empty() || !prefix.empty()) return;
  const auto colon = local.find(':');
  if (colon == std::string::npos) return;
  prefix = local.substr(0, colon);
  local.erase(0, colon + 1);
}

// Only space, tab, LF and CR count, and an empty string counts as whitespace.
bool is_xml_space(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

}  // namespace

struct XmlPullReader::Impl {
  std::string text;  // the reader borrows its input; keep our own copy alive
  xmlTextReaderPtr reader = nullptr;
  ~Impl() {
    if (reader) xmlFreeTextReader(reader);
  }
};

XmlPullReader::XmlPullReader(std::string_view utf8) : impl_(std::make_unique<Impl>()) {
  static std::once_flag init;
  // libxml2's global parser state is set up once per process, thread-safely, before the first
  // reader is created.
  std::call_once(init, [] { xmlInitParser(); });
  impl_->text.assign(utf8);
  // xmlReaderForMemory takes an int length, so longer input is never parsed and the first next()
  // reports Error.
  if (impl_->text.size() > static_cast<std::size_t>(INT_MAX)) {
    finished_ = failed_ = true;
    return;
  }
  // No network access, the input's declared encoding is ignored in favour of UTF-8, and error and
  // warning output is suppressed.
  const int options = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR |
                      XML_PARSE_NOWARNING;
  impl_->reader = xmlReaderForMemory(impl_->text.data(), static_cast<int>(impl_->text.size()),
                                     nullptr, "UTF-8", options);
  if (!impl_->reader) {
    finished_ = failed_ = true;
    return;
  }
  xmlTextReaderSetErrorHandler(impl_->reader, quiet_error, nullptr);
}

XmlPullReader::~XmlPullReader() = default;

// Reads one node of the underlying reader into zero, one or two queued events.
void XmlPullReader::fill() {
  if (finished_) {
    queue_.push_back(XmlEvent{failed_ ? XmlEventKind::Error : XmlEventKind::End, {}, {}, {}});
    return;
  }
  xmlTextReaderPtr r = impl_->reader;
  const int rc = xmlTextReaderRead(r);
  // 1 means a node was read, 0 means the document ended, and any other value is treated as a
  // failure.
  if (rc != 1) {
    finished_ = true;
    failed_ = rc != 0;
    XmlEvent ev;
    ev.kind = failed_ ? XmlEventKind::Error : XmlEventKind::End;
    queue_.push_back(std::move(ev));
    return;
  }
  switch (xmlTextReaderNodeType(r)) {
    case XML_READER_TYPE_ELEMENT: {
      XmlEvent ev;
      ev.kind = XmlEventKind::StartElement;
      ev.name.ns = str(xmlTextReaderConstNamespaceUri(r));
      ev.name.local = str(xmlTextReaderConstLocalName(r));
      ev.name.prefix = str(xmlTextReaderConstPrefix(r));
      split_undeclared(ev.name.ns, ev.name.local, ev.name.prefix);
      // Only the default namespace in scope at the root element is recorded.
      if (!seen_root_) {
        seen_root_ = true;
        xmlChar* def = xmlTextReaderLookupNamespace(r, nullptr);
        root_default_ns_ = str(def);
        // xmlTextReaderLookupNamespace returns an allocated copy that the caller must free.
        if (def) xmlFree(def);
      }
      const bool empty = xmlTextReaderIsEmptyElement(r) == 1;
      if (xmlTextReaderMoveToFirstAttribute(r) == 1) {
        do {
          // Namespace declarations are not reported as attributes; `continue` in a do-while still
          // evaluates the condition, so the walk advances.
          if (xmlTextReaderIsNamespaceDecl(r) == 1) continue;
          XmlAttr a;
          a.ns = str(xmlTextReaderConstNamespaceUri(r));
          a.local = str(xmlTextReaderConstLocalName(r));
          a.prefix = str(xmlTextReaderConstPrefix(r));
          a.value = str(xmlTextReaderConstValue(r));
          split_undeclared(a.ns, a.local, a.prefix);
          ev.attrs.push_back(std::move(a));
        } while (xmlTextReaderMoveToNextAttribute(r) == 1);
        // Returns to the element node so that the next read advances from the element rather than
        // from an attribute.
        xmlTextReaderMoveToElement(r);
      }
      XmlEvent end;
      // The reader reports `<a/>` as a single node with no END_ELEMENT, so a matching EndElement
      // is built here.
      if (empty) {
        end.kind = XmlEventKind::EndElement;
        end.name = ev.name;
      }
      queue_.push_back(std::move(ev));
      if (empty) queue_.push_back(std::move(end));
      return;
    }
    case XML_READER_TYPE_END_ELEMENT: {
      XmlEvent ev;
      ev.kind = XmlEventKind::EndElement;
      ev.name.ns = str(xmlTextReaderConstNamespaceUri(r));
      ev.name.local = str(xmlTextReaderConstLocalName(r));
      ev.name.prefix = str(xmlTextReaderConstPrefix(r));
      split_undeclared(ev.name.ns, ev.name.local, ev.name.prefix);
      queue_.push_back(std::move(ev));
      return;
    }
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: {
      // Classified only once adjacent pieces are joined (see next()).
      XmlEvent ev;
      ev.kind = XmlEventKind::Text;
      ev.text = str(xmlTextReaderConstValue(r));
      queue_.push_back(std::move(ev));
      return;
    }
    case XML_READER_TYPE_CDATA: {
      XmlEvent ev;
      ev.kind = XmlEventKind::CData;
      ev.text = str(xmlTextReaderConstValue(r));
      queue_.push_back(std::move(ev));
      return;
    }
    default:
      // Comments, processing instructions, declarations, entity references: nothing to
      // report, but character data on either side stays apart.
      boundary_ = true;
      return;
  }
}

const XmlEvent& XmlPullReader::next() {
  while (queue_.empty()) fill();
  current_ = std::move(queue_.front());
  queue_.pop_front();
  if (current_.kind == XmlEventKind::Text) {
    // Cleared so that only a skipped node read after this text can stop the merge.
    boundary_ = false;
    for (;;) {
      while (queue_.empty() && !boundary_) fill();
      if (queue_.empty()) break;
      if (queue_.front().kind != XmlEventKind::Text) break;
      current_.text += queue_.front().text;
      queue_.pop_front();
    }
    if (is_xml_space(current_.text)) current_.kind = XmlEventKind::Whitespace;
  }
  return current_;
}

}  // namespace metaweft::xml_adapter
