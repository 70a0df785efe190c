/*
 * Holds the two page scripts that define window.__snapmenderInvoke, and splices one of them into
 * the entry document. Both scripts define the global as non-writable and non-configurable, so page
 * code cannot replace it. The serve variant posts to the loopback server. The window variant goes
 * through WebKit's script-message handler, and for a ticket reply it fetches the bytes over the
 * custom scheme.
 */
#include "shim.hpp"

namespace snapmender::shell {

std::string_view serve_shim() {
  // The command name is URI-encoded because it travels in a header. The reply kind from
  // X-Snapmender-Reply is honoured only with status 200. Any other status, or a 200 with an
  // unknown kind, rejects with a status message.
  return R"JS((() => {
  const invoke = async (command, args, options) => {
    let res;
    try {
      res = await fetch("/__snapmender/invoke", {
        method: "POST",
        credentials: "same-origin",
        cache: "no-store",
        headers: {
          "Content-Type": "application/json",
          "X-Snapmender-Invoke": "1",
          "X-Snapmender-Command": encodeURIComponent(String(command)),
        },
        body: JSON.stringify(args ?? {}),
      });
    } catch (e) {
      throw String((e && e.message) || e);
    }
    const kind = res.headers.get("X-Snapmender-Reply");
    if (res.status === 200 && kind === "bytes") return await res.arrayBuffer();
    const text = await res.text();
    if (res.status === 200 && kind === "json") return JSON.parse(text);
    if (res.status === 200 && kind === "error") throw text;
    throw "bridge request failed with status " + res.status;
  };
  Object.defineProperty(window, "__snapmenderInvoke", {
    value: (command, args, options) => invoke(command, args, options),
    writable: false,
    configurable: false,
  });
})();)JS";
}

std::string_view window_shim() {
  // The handler is looked up once, when the script loads; if it is absent, every call rejects. A
  // reply is checked for error, then ticket, then ok. Fetching a ticket that was already used or
  // has expired gives a non-ok response and a rejection.
  return R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.snapmender;
  const invoke = async (command, args, options) => {
    if (!handler) throw "the bridge is not available";
    let text;
    try {
      text = await handler.postMessage(JSON.stringify({ command: String(command), args: JSON.stringify(args ?? {}) }));
    } catch (e) {
      throw String((e && e.message) || e);
    }
    const reply = JSON.parse(text);
    if (Object.prototype.hasOwnProperty.call(reply, "error")) throw String(reply.error);
    if (Object.prototype.hasOwnProperty.call(reply, "ticket")) {
      let res;
      try {
        res = await fetch("snapmender://localhost/__ticket/" + reply.ticket, { cache: "no-store" });
      } catch (e) {
        throw String((e && e.message) || e);
      }
      if (!res.ok) throw "file bytes are no longer available";
      return await res.arrayBuffer();
    }
    return reply.ok;
  };
  Object.defineProperty(window, "__snapmenderInvoke", {
    value: (command, args, options) => invoke(command, args, options),
    writable: false,
    configurable: false,
  });
})();)JS";
}

std::string insert_shim(std::string_view document, std::string_view script) {
  std::string tag = "<script>" + std::string(script) + "</script>\n    ";
  std::string doc(document);
  // The shim goes before the first module script so that it runs first. Without a module script it
  // goes right after "<head>" (6 characters), and without either at offset 0.
  auto at = doc.find("<script type=\"module\"");
  if (at == std::string::npos) {
    auto head = doc.find("<head>");
    at = head == std::string::npos ? 0 : head + 6;
  }
  doc.insert(at, tag);
  return doc;
}

}  // namespace snapmender::shell
