// The page-side half of the bridge: window.__snapmenderInvoke(command, args, options), installed
// before any page script runs. Resolves with the decoded JSON result or an ArrayBuffer of file
// bytes; rejects with the error text itself as a plain string.
#pragma once

#include <string>
#include <string_view>

namespace snapmender::shell {

// For the loopback server: calls travel as same-origin POSTs.
std::string_view serve_shim();
// For the window: calls travel through the script-message handler, bytes through our scheme.
std::string_view window_shim();

// The entry document with `script` inserted as an inline script before its module script.
std::string insert_shim(std::string_view document, std::string_view script);

}  // namespace snapmender::shell
