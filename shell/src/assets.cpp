/*
 * Looks up the page's embedded files by path and inflates their Brotli data on demand. serve_asset
 * turns the request path into a key with a leading slash and asks AssetSource::get. get scans the
 * table in order and decompresses the first exact match through brotli_decompress, under a 64 MiB
 * cap. If the key is absent or its stream fails, serve_asset falls back to the entry document.
 * Nothing decompressed is cached, so each request pays the full decode.
 */
#include "assets.hpp"

#include <brotli/decode.h>

#include <memory>

namespace snapmender::shell {

namespace {
constexpr std::size_t kMaxAssetBytes = 64u << 20;
}

std::optional<Bytes> brotli_decompress(std::span<const std::uint8_t> data, std::size_t cap) {
  // The deleter releases the decoder state on every return path, including the early failures.
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> st(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!st) return std::nullopt;
  Bytes out;
  std::size_t avail_in = data.size();
  const std::uint8_t* next_in = data.data();
  std::uint8_t buf[16384];
  // Output comes in 16 KiB chunks, and a NEEDS_MORE_OUTPUT result loops for the next one. The
  // input is handed over whole, so a request for more input means the stream was cut short.
  for (;;) {
    std::size_t avail_out = sizeof buf;
    std::uint8_t* next_out = buf;
    auto r = BrotliDecoderDecompressStream(st.get(), &avail_in, &next_in, &avail_out, &next_out,
                                           nullptr);
    std::size_t produced = sizeof buf - avail_out;
    // The cap is checked before appending, so the output never grows past cap even for one chunk.
    if (out.size() + produced > cap) return std::nullopt;
    out.insert(out.end(), buf, buf + produced);
    // Bytes left over after a complete stream count as damage too, not as a success.
    if (r == BROTLI_DECODER_RESULT_SUCCESS) return avail_in == 0 ? std::optional(std::move(out))
                                                                 : std::nullopt;
    if (r == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
    if (r == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) return std::nullopt;  // truncated
  }
}

std::optional<Bytes> AssetSource::get(std::string_view key) const {
  for (const auto& e : table_)
    if (e.key == key) return brotli_decompress(e.brotli, kMaxAssetBytes);
  return std::nullopt;
}

std::string mime_for_path(std::string_view path) {
  auto slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = last.rfind('.');
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : last.substr(dot);
  if (ext == ".html") return "text/html";
  if (ext == ".css") return "text/css";
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".js") return "text/javascript";
  return "text/html";
}

std::optional<ServedAsset> serve_asset(const AssetSource& source, std::string_view path) {
  std::string key;
  // An empty path and "/" both mean the entry document. Any other path gains a leading slash if it
  // lacks one, so "index.html" and "/index.html" hit the same key.
  if (path.empty() || path == "/") {
    key = "/index.html";
  } else {
    key = path.front() == '/' ? std::string(path) : "/" + std::string(path);
  }
  if (auto body = source.get(key)) return ServedAsset{std::move(*body), mime_for_path(key), key == "/index.html"};
  if (auto entry = source.get("/index.html"))
    return ServedAsset{std::move(*entry), mime_for_path(key), true};
  return std::nullopt;
}

}  // namespace snapmender::shell
