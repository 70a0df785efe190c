// The page's files compiled into the executable, Brotli-compressed, and how requests map to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace snapmender::shell {

using Bytes = std::vector<std::uint8_t>;

struct EmbeddedAsset {
  std::string_view key;  // "/index.html", "/assets/…"
  std::span<const std::uint8_t> brotli;
};

// The generated table (every file of the page's build output).
std::span<const EmbeddedAsset> embedded_assets();

class AssetSource {
 public:
  explicit AssetSource(std::span<const EmbeddedAsset> table) : table_(table) {}
  // Exact key; decompressed anew on every call. A damaged stream counts as missing.
  std::optional<Bytes> get(std::string_view key) const;
  std::span<const EmbeddedAsset> entries() const { return table_; }

 private:
  std::span<const EmbeddedAsset> table_;
};

struct ServedAsset {
  Bytes body;
  std::string mime;
  bool is_entry_document = false;  // true when the entry document answered the request
};

// The content type chosen by the requested path's extension ("text/html" when unknown).
std::string mime_for_path(std::string_view path);

// Maps a request path ("", "/", "/assets/x.js", "index.html") to an entry; a path with no entry
// of its own gets the entry document. Nothing only when the entry document itself is missing.
std::optional<ServedAsset> serve_asset(const AssetSource& source, std::string_view path);

// Brotli decompression with an output cap; nothing on a damaged or oversized stream.
std::optional<Bytes> brotli_decompress(std::span<const std::uint8_t> data, std::size_t cap);

}  // namespace snapmender::shell
