/*
 * Pins the built application context to fixed values and tests the window icon's pixels: size, the
 * two allowed colours, an empty margin, where each colour sits, and exact pixel counts.
 */
#include "config.hpp"

#include <gtest/gtest.h>

namespace snapmender::shell {
namespace {

TEST(Config, ContextValues) {
  // The context is built over the embedded asset table; the checks only read from it.
  auto ctx = build_context(std::make_unique<AssetSource>(embedded_assets()));
  const auto& c = ctx.config;
  EXPECT_EQ(c.product_name, "Snapmender");
  EXPECT_EQ(c.version, "0.1.0");
  EXPECT_EQ(c.identifier, "com.larkfen.Snapmender");
  EXPECT_FALSE(c.main_binary_name);
  ASSERT_EQ(c.windows.size(), 1u);
  const auto& w = c.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Snapmender");
  EXPECT_EQ(w.width, 1024);
  EXPECT_EQ(w.height, 720);
  EXPECT_EQ(w.min_width, 800);
  EXPECT_EQ(w.min_height, 600);
  EXPECT_FALSE(w.max_width || w.max_height);
  EXPECT_TRUE(w.create && w.resizable && w.decorations && w.visible && w.focus && w.drag_drop);
  EXPECT_FALSE(w.maximized || w.fullscreen || w.always_on_top || w.transparent || w.zoom_hotkeys);
  EXPECT_FALSE(c.csp);
  EXPECT_EQ(c.dev_url.port, 1420);
  EXPECT_EQ(c.frontend_dist, "../dist");
  EXPECT_EQ(c.bundle_icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                                      "icons/128x128@2x.png", "icons/icon.icns",
                                                      "icons/icon.ico"}));
  const auto& p = ctx.package_info;
  EXPECT_EQ(p.name, "Snapmender");
  EXPECT_EQ(p.version.major, 0u);
  EXPECT_EQ(p.version.minor, 1u);
  EXPECT_EQ(p.version.patch, 0u);
  EXPECT_TRUE(p.version.pre.empty() && p.version.build.empty());
  EXPECT_EQ(p.authors, "you");
  EXPECT_EQ(p.description, "Preserve and restore camera metadata to AI-edited photos");
  EXPECT_EQ(p.crate_name, "Snapmender");
  EXPECT_FALSE(ctx.app_icon);
  EXPECT_TRUE(ctx.plugin_global_scripts.empty());
  // Counts of allowed permissions and of manifests in the authority, so any change to the access
  // list shows up here.
  EXPECT_EQ(ctx.authority.list().allowed.size(), 108u);
  EXPECT_EQ(ctx.authority.manifest_count(), 13u);
  // The same data pointer shows the context's icon and a fresh window_icon() call share one pixel
  // buffer.
  EXPECT_EQ(ctx.default_window_icon.rgba.data(), window_icon().rgba.data());  // referred to
}

TEST(Config, WindowIconPixelFacts) {
  auto icon = window_icon();
  ASSERT_EQ(icon.width, 32u);
  ASSERT_EQ(icon.height, 32u);
  // 32 × 32 pixels of four RGBA bytes in row order, so pixel (x, y) starts at byte (y * 32 + x) *
  // 4.
  ASSERT_EQ(icon.rgba.size(), 4096u);
  int transparent = 0, opaque = 0;
  struct Sum {
    double x = 0, y = 0, n = 0;
    Sum& operator+=(Sum o) { x += o.x; y += o.y; n += o.n; return *this; }
  } gold_sum, teal_sum;
  for (std::uint32_t y = 0; y < 32; ++y)
    for (std::uint32_t x = 0; x < 32; ++x) {
      const auto* px = &icon.rgba[(y * 32 + x) * 4];
      int a = px[3];
      if (a == 0) {
        ++transparent;
        EXPECT_EQ(px[0] | px[1] | px[2], 0) << x << "," << y;
        continue;
      }
      // Only alpha 255 counts as opaque; partly transparent pixels still have to carry one of the
      // two colours.
      opaque += a == 255;
      bool gold = px[0] == 0xFF && px[1] == 0xC1 && px[2] == 0x31;
      bool teal = px[0] == 0x24 && px[1] == 0xC8 && px[2] == 0xDB;
      EXPECT_TRUE(gold || teal) << x << "," << y;
      // Ink must leave two rows top and bottom and four columns each side.
      EXPECT_FALSE(y < 2 || y > 29 || x < 4 || x > 27) << "ink on the margin at " << x << "," << y;
      (gold ? gold_sum : teal_sum) += {double(x), double(y), 1.0};
    }
  // Gold sits upper right, teal lower left.
  ASSERT_GT(gold_sum.n, 0);
  ASSERT_GT(teal_sum.n, 0);
  // Mean column and mean row per colour, apart by more than 4 pixels; a smaller row is higher.
  EXPECT_GT(gold_sum.x / gold_sum.n, teal_sum.x / teal_sum.n + 4);
  EXPECT_LT(gold_sum.y / gold_sum.n, teal_sum.y / teal_sum.n - 4);
  // Byte offsets of pixels (0,0), (31,0), (0,31) and (31,31): 0, 124, 3968 and 4092.
  for (int corner : {0, 31 * 4, 31 * 32 * 4, 1023 * 4})
    EXPECT_EQ(icon.rgba[corner] | icon.rgba[corner + 1] | icon.rgba[corner + 2] | icon.rgba[corner + 3], 0);
  // Of the 1024 pixels, 714 + 145 = 859 are fully clear or fully opaque, leaving 165 partly
  // transparent.
  EXPECT_EQ(transparent, 714);
  EXPECT_EQ(opaque, 145);
}

}  // namespace
}  // namespace snapmender::shell
