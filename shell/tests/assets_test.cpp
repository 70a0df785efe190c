/*
 * Checks the embedded page assets: lookup by exact key, the fallback to /index.html, the MIME type
 * taken from the requested path, a cap on Brotli output, and that the embedded table matches the
 * built UI folder byte for byte. Fixture entries are compressed on the fly, so the first tests
 * need no real assets.
 */
#include "assets.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace snapmender::shell {
namespace {

Bytes pack(std::string_view s) {
  // The buffer is the encoder's worst case plus slack; n goes in as that capacity and comes back
  // as the bytes written, so the resize trims the buffer to the stream.
  Bytes out(BrotliEncoderMaxCompressedSize(s.size()) + 64);
  size_t n = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(9, 22, BROTLI_MODE_GENERIC, s.size(),
                                    reinterpret_cast<const uint8_t*>(s.data()), &n, out.data()));
  out.resize(n);
  return out;
}

std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(Assets, LookupFallbackAndTypes) {
  Bytes index = pack("<!doctype html>"), css = pack("body{}"), svg = pack("<svg/>"),
        damaged = pack("lost");
  // Half a stream cannot decompress, so the last case serves the index body while the MIME type
  // still follows the requested .js path.
  damaged.resize(damaged.size() / 2);
  const EmbeddedAsset table[] = {{"/index.html", index},
                                 {"/assets/index-BlJDcAVN.css", css},
                                 {"/mark.svg", svg},
                                 {"/assets/broken.js", damaged}};
  AssetSource src(table);
  struct Case {
    const char* path;
    const char* body;
    const char* mime;
  } cases[] = {
      {"", "<!doctype html>", "text/html"},
      {"/", "<!doctype html>", "text/html"},
      {"index.html", "<!doctype html>", "text/html"},
      {"/assets/index-BlJDcAVN.css", "body{}", "text/css"},
      {"/mark.svg", "<svg/>", "image/svg+xml"},
      {"/nowhere", "<!doctype html>", "text/html"},
      {"/.DS_Store", "<!doctype html>", "text/html"},
      {"/assets/broken.js", "<!doctype html>", "text/javascript"},
  };
  for (const auto& c : cases) {
    auto r = serve_asset(src, c.path);
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(text(r->body), c.body) << c.path;
    EXPECT_EQ(r->mime, c.mime) << c.path;
  }
  // A failed entry yields nothing from get; the fallback happens only in serve_asset.
  EXPECT_FALSE(src.get("/assets/broken.js"));
  EXPECT_FALSE(src.get("index.html"));  // exact keys only
  const EmbeddedAsset no_entry[] = {{"/a.css", css}};
  // Without an /index.html entry a miss has nowhere to fall back, so serve_asset returns nothing.
  EXPECT_FALSE(serve_asset(AssetSource(no_entry), "/x"));
}

TEST(Assets, DecompressionIsCapped) {
  std::string big(100000, 'x');
  auto packed = pack(big);
  EXPECT_EQ(brotli_decompress(packed, big.size())->size(), big.size());
  // The cap is inclusive: a limit equal to the 100000 output bytes passes, one byte less fails.
  EXPECT_FALSE(brotli_decompress(packed, big.size() - 1));
}

TEST(Assets, EveryEmbeddedFileRoundTrips) {
  if (!SHELL_PAGE_EMBEDDED) GTEST_SKIP() << "built without ui/";
  AssetSource src(embedded_assets());
  std::set<std::string> keys;
  for (const auto& e : src.entries()) keys.insert(std::string(e.key));
  std::set<std::string> expected;
  for (const auto& f : fs::recursive_directory_iterator(SHELL_UI_DIST)) {
    if (!f.is_regular_file() || f.path().filename() == ".DS_Store") continue;
    // Keys are the path relative to the dist folder with forward slashes and a leading slash, e.g.
    // assets/x.css becomes /assets/x.css.
    std::string key = "/" + fs::relative(f.path(), SHELL_UI_DIST).generic_string();
    expected.insert(key);
    std::ifstream in(f.path(), std::ios::binary);
    Bytes plain((std::istreambuf_iterator<char>(in)), {});
    auto got = src.get(key);
    ASSERT_TRUE(got) << key;
    EXPECT_TRUE(*got == plain) << key;
  }
  // Set equality also fails when an embedded entry has no file on disk.
  EXPECT_EQ(keys, expected);
  EXPECT_TRUE(keys.count("/index.html"));
  EXPECT_TRUE(keys.count("/assets/index-CSIF2oQF.js"));
  EXPECT_TRUE(keys.count("/assets/index-BlJDcAVN.css"));
  EXPECT_FALSE(keys.count("/.DS_Store"));
  auto index = text(*src.get("/index.html"));
  EXPECT_NE(index.find(R"(src="/assets/index-CSIF2oQF.js")"), std::string::npos);
  EXPECT_NE(index.find(R"(href="/assets/index-BlJDcAVN.css")"), std::string::npos);
}

}  // namespace
}  // namespace snapmender::shell
