#include "base/xml_adapter.hpp"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>
#include <mutex>

namespace metaweft::xml_adapter {
namespace {

// The parser is fed in slices so that the queue of events stays small on big documents.
constexpr std::size_t kSlice = 64 * 1024;

std::string str(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

bool is_xml_space(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

// libxml2 checks each attribute of a start tag against all the earlier ones, so a tag with a
// huge number of attributes costs quadratic time. No real document comes near this many.
constexpr std::size_t kMaxAttributes = 1024;

// Where the first start tag with more than kMaxAttributes attributes (counted as "=" outside
// quotes) begins, or npos. One linear pass; comments, CDATA sections and processing
// instructions are skipped whole.
std::size_t first_overfull_tag(std::string_view t) {
  std::size_t i = 0;
  while ((i = t.find('<', i)) != std::string_view::npos) {
    auto skip_to = [&](std::size_t from, std::string_view mark) {
      const std::size_t e = t.find(mark, from);
      return e == std::string_view::npos ? t.size() : e + mark.size();
    };
    const std::string_view rest = t.substr(i);
    if (rest.substr(0, 4) == "<!--") { i = skip_to(i + 4, "-->"); continue; }
    if (rest.substr(0, 9) == "<![CDATA[") { i = skip_to(i + 9, "]]>"); continue; }
    if (rest.substr(0, 2) == "<?") { i = skip_to(i + 2, "?>"); continue; }
    if (rest.substr(0, 2) == "<!" || rest.substr(0, 2) == "</") { i += 2; continue; }
    std::size_t j = i + 1, count = 0;
    char quote = 0;
    for (; j < t.size(); ++j) {
      const char c = t[j];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '=') {
        if (++count > kMaxAttributes) return i;
      } else if (c == '>' || c == '<') {
        break;
      }
    }
    i = j;
  }
  return std::string_view::npos;
}

void quiet(void*, const char*, ...) {}
void quiet_structured(void*, xmlErrorPtr) {}

}  // namespace

// libxml2's SAX2 push parser: its callbacks fire for everything parsed before a fatal error
// and for nothing after it, so a damaged document keeps exactly what precedes the damage.
struct XmlPullReader::Impl {
  std::string text;
  std::size_t fed = 0;
  xmlSAXHandler sax{};
  xmlParserCtxtPtr ctxt = nullptr;
  std::deque<XmlEvent>* out = nullptr;
  std::string* root_ns = nullptr;
  bool seen_root = false;
  // Open elements, and how many of them lie below the nesting limit (their events are dropped).
  std::size_t depth = 0;
  std::size_t skipped_depth = 0;
  bool* too_deep = nullptr;

  ~Impl() {
    if (ctxt) {
      if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
      xmlFreeParserCtxt(ctxt);
    }
  }

  // The reader's own state, or null for the callbacks of the one-time parse libxml2 makes of
  // an entity declared in a DTD: its text is never part of the document's events.
  static Impl* self(void* ctx) {
    auto* c = static_cast<xmlParserCtxtPtr>(ctx);
    auto* me = static_cast<Impl*>(c->_private);
    return me && me->ctxt == c ? me : nullptr;
  }

  static void name_of(std::string& ns, std::string& local, std::string& prefix,
                      const xmlChar* l, const xmlChar* p, const xmlChar* u) {
    local = str(l);
    prefix = str(p);
    ns = str(u);
    // An undeclared prefix gives no namespace; a name the parser could not split at its first
    // colon is split here.
    if (ns.empty() && prefix.empty()) {
      const auto colon = local.find(':');
      if (colon != std::string::npos) {
        prefix = local.substr(0, colon);
        local.erase(0, colon + 1);
      }
    }
  }

  // Without entity substitution the parser hands an attribute's "&" (from "&amp;" or a
  // character reference) on as "&#38;"; a literal "&" cannot reach it otherwise.
  static void unescape_ampersands(std::string& v) {
    static constexpr std::string_view kEscaped = "&#38;";
    std::size_t hit = v.find(kEscaped);
    if (hit == std::string::npos) return;
    std::string out;
    std::size_t at = 0;
    for (; hit != std::string::npos; at = hit + kEscaped.size(), hit = v.find(kEscaped, at)) {
      out.append(v, at, hit - at);
      out += '&';
    }
    out.append(v, at);
    v = std::move(out);
  }

  static void on_start(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri,
                       int nb_ns, const xmlChar** ns, int nb_attrs, int /*nb_defaulted*/,
                       const xmlChar** attrs) {
    Impl* me = self(ctx);
    if (!me) return;
    if (me->skipped_depth > 0 || me->depth >= kMaxDepth) {
      ++me->skipped_depth;
      *me->too_deep = true;
      return;
    }
    ++me->depth;
    XmlEvent ev;
    ev.kind = XmlEventKind::StartElement;
    name_of(ev.name.ns, ev.name.local, ev.name.prefix, local, prefix, uri);
    if (!me->seen_root) {
      me->seen_root = true;
      for (int i = 0; i < nb_ns; ++i)
        if (ns[2 * i] == nullptr) *me->root_ns = str(ns[2 * i + 1]);
    }
    for (int i = 0; i < nb_attrs; ++i) {
      const xmlChar** a = attrs + 5 * i;
      XmlAttr attr;
      name_of(attr.ns, attr.local, attr.prefix, a[0], a[1], a[2]);
      if (a[3] && a[4] && a[4] >= a[3])
        attr.value.assign(reinterpret_cast<const char*>(a[3]), std::size_t(a[4] - a[3]));
      unescape_ampersands(attr.value);
      ev.attrs.push_back(std::move(attr));
    }
    me->out->push_back(std::move(ev));
  }

  static void on_end(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri) {
    Impl* me = self(ctx);
    if (!me) return;
    if (me->skipped_depth > 0) {
      --me->skipped_depth;
      return;
    }
    if (me->depth > 0) --me->depth;
    XmlEvent ev;
    ev.kind = XmlEventKind::EndElement;
    name_of(ev.name.ns, ev.name.local, ev.name.prefix, local, prefix, uri);
    me->out->push_back(std::move(ev));
  }

  static void on_chars(void* ctx, const xmlChar* ch, int len) {
    Impl* me = self(ctx);
    if (!me || me->skipped_depth > 0) return;
    auto& q = *me->out;
    // Pieces of one run of character data arrive as several calls; the reader joins them.
    XmlEvent ev;
    ev.kind = XmlEventKind::Text;
    ev.text.assign(reinterpret_cast<const char*>(ch), std::size_t(len > 0 ? len : 0));
    q.push_back(std::move(ev));
  }

  static void on_cdata(void* ctx, const xmlChar* ch, int len) {
    Impl* me = self(ctx);
    if (!me || me->skipped_depth > 0) return;
    XmlEvent ev;
    ev.kind = XmlEventKind::CData;
    ev.text.assign(reinterpret_cast<const char*>(ch), std::size_t(len > 0 ? len : 0));
    me->out->push_back(std::move(ev));
  }

  static void on_other(void* ctx) {
    Impl* me = self(ctx);
    if (!me || me->skipped_depth > 0) return;
    XmlEvent ev;
    ev.kind = XmlEventKind::Other;
    me->out->push_back(std::move(ev));
  }
  static void on_comment(void* ctx, const xmlChar*) { on_other(ctx); }
  static void on_pi(void* ctx, const xmlChar*, const xmlChar*) { on_other(ctx); }
  static void on_reference(void* ctx, const xmlChar*) { on_other(ctx); }
};

XmlPullReader::XmlPullReader(std::string_view utf8) : impl_(std::make_unique<Impl>()) {
  static std::once_flag init;
  std::call_once(init, [] { xmlInitParser(); });
  Impl& m = *impl_;
  // A UTF-8 byte order mark is the encoding's signature, not content; the parser, told the
  // encoding up front, would take it for text before the root.
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  // A tag with too many attributes is treated as damage: the document ends just before it.
  m.text.assign(utf8.substr(0, first_overfull_tag(utf8)));
  m.out = &queue_;
  m.root_ns = &root_default_ns_;
  m.too_deep = &too_deep_;

  xmlSAXHandler& h = m.sax;
  h.initialized = XML_SAX2_MAGIC;
  h.startElementNs = &Impl::on_start;
  h.endElementNs = &Impl::on_end;
  h.characters = &Impl::on_chars;
  h.ignorableWhitespace = &Impl::on_chars;
  h.cdataBlock = &Impl::on_cdata;
  h.comment = &Impl::on_comment;
  h.processingInstruction = &Impl::on_pi;
  h.reference = &Impl::on_reference;
  h.warning = &quiet;
  h.error = &quiet;
  h.fatalError = &quiet;
  h.serror = &quiet_structured;

  // No first bytes: the text is UTF-8 by contract, never sniffed as another encoding.
  m.ctxt = xmlCreatePushParserCtxt(&h, nullptr, nullptr, 0, nullptr);
  if (!m.ctxt) {
    finished_ = failed_ = true;
    return;
  }
  m.ctxt->_private = &m;
  xmlCtxtUseOptions(m.ctxt, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR |
                                XML_PARSE_NOWARNING);
  xmlSwitchEncoding(m.ctxt, XML_CHAR_ENCODING_UTF8);
}

XmlPullReader::~XmlPullReader() = default;

// Feeds the next slice (or the end) to the parser, which queues the events it completes.
void XmlPullReader::fill() {
  if (finished_) {
    queue_.push_back(XmlEvent{failed_ ? XmlEventKind::Error : XmlEventKind::End, {}, {}, {}});
    return;
  }
  Impl& m = *impl_;
  const std::size_t n = std::min(kSlice, m.text.size() - m.fed);
  const bool last = m.fed + n == m.text.size();
  xmlParseChunk(m.ctxt, m.text.data() + m.fed, static_cast<int>(n), last ? 1 : 0);
  m.fed += n;
  const int names = m.ctxt->dict ? xmlDictSize(m.ctxt->dict) : 0;
  if (!m.ctxt->wellFormed || names > static_cast<int>(kMaxNames)) {
    finished_ = failed_ = true;
  } else if (last) {
    finished_ = true;
  }
  if (finished_)
    queue_.push_back(XmlEvent{failed_ ? XmlEventKind::Error : XmlEventKind::End, {}, {}, {}});
}

const XmlEvent& XmlPullReader::next() {
  for (;;) {
    while (queue_.empty()) fill();
    current_ = std::move(queue_.front());
    queue_.pop_front();
    if (current_.kind != XmlEventKind::Other) break;
  }
  if (current_.kind == XmlEventKind::Text) {
    for (;;) {
      while (queue_.empty()) fill();
      if (queue_.front().kind != XmlEventKind::Text) break;
      current_.text += queue_.front().text;
      queue_.pop_front();
    }
    if (is_xml_space(current_.text)) current_.kind = XmlEventKind::Whitespace;
  }
  return current_;
}

std::optional<char32_t> html_entity(std::string_view name) {
  // No HTML 4 name is longer than 8 letters; the table wants a NUL-terminated name.
  if (name.empty() || name.size() > 8 || name.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string z(name);
  const htmlEntityDesc* e = htmlEntityLookup(reinterpret_cast<const xmlChar*>(z.c_str()));
  if (!e) return std::nullopt;
  return static_cast<char32_t>(e->value);
}

}  // namespace metaweft::xml_adapter
