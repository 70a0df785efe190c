/*
 * Fills the application context from fixed values: one window, the dev server address, bundle
 * settings, package info parsed from the version text, the access authority and the window icon.
 * The icon is drawn in code rather than loaded. draw_icon supersamples two ring shapes tested by
 * covers, and window_icon keeps the result in a function-local static so the span it hands out
 * stays valid for the whole run.
 */
#include "config.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace snapmender::shell {

namespace {

constexpr std::string_view kAuthors = "you";
constexpr std::string_view kDescription = "Preserve and restore camera metadata to AI-edited photos";
constexpr std::string_view kPackageName = "Snapmender";

SemVer parse_semver(std::string_view v) {
  SemVer s;
  std::uint64_t* parts[] = {&s.major, &s.minor, &s.patch};
  std::size_t i = 0;
  for (auto* p : parts) {
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') *p = *p * 10 + static_cast<std::uint64_t>(v[i++] - '0');
    if (i < v.size() && v[i] == '.') ++i;
  }
  return s;
}

// Two interlocking open rings, each with a dot inside: the lower left one in #24C8DB with its gap
// towards the upper right, the upper right one in #FFC131 with its gap towards the lower left.
struct Ring {
  double cx, cy, dot;
  double gap_dir;
  std::array<std::uint8_t, 3> rgb;
};
// The band runs from radius 8 - 2.56 = 5.44 out to 8. The gap is 0.4 radians wide and centered on
// gap_dir.
constexpr double kOuter = 8.0, kWidth = 2.56, kGap = 0.4;
constexpr Ring kRings[2] = {
    {12.0, 19.5, 2.4, -std::numbers::pi / 4, {0x24, 0xC8, 0xDB}},
    {20.1, 12.4, 2.2, 3 * std::numbers::pi / 4, {0xFF, 0xC1, 0x31}},
};

bool covers(const Ring& r, double x, double y) {
  double dx = x - r.cx, dy = y - r.cy;
  double d = std::sqrt(dx * dx + dy * dy);
  if (d <= r.dot) return true;
  if (d < kOuter - kWidth || d > kOuter) return false;
  // remainder wraps the angle difference into [-pi, pi], so off is the shortest angular distance
  // from the gap's center. For example, a point on the band straight along +x from ring 0 is pi/4
  // ≈ 0.79 from -pi/4, which exceeds 0.2, so it is drawn.
  double off = std::fabs(std::remainder(std::atan2(dy, dx) - r.gap_dir, 2 * std::numbers::pi));
  return off > kGap / 2;
}

std::array<std::uint8_t, 32 * 32 * 4> draw_icon() {
  std::array<std::uint8_t, 32 * 32 * 4> px{};
  constexpr int kSub = 4;  // 4x4 samples per pixel
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int any = 0, hits[2] = {0, 0};
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          // Each of the 4x4 samples sits at the center of its sub-cell, offset by 0.5/4 = 0.125
          // from the cell's edges.
          double X = x + (sx + 0.5) / kSub, Y = y + (sy + 0.5) / kSub;
          bool a = covers(kRings[0], X, Y), b = covers(kRings[1], X, Y);
          hits[0] += a;
          hits[1] += b;
          any += a || b;
        }
      // Alpha is coverage rounded to nearest: 8 of 16 samples gives (2040 + 8) / 16 = 128.
      int alpha = (any * 255 + kSub * kSub / 2) / (kSub * kSub);
      if (alpha == 0) continue;
      // Where both rings cover a pixel, the ring with more samples sets the color; a tie goes to
      // the first ring.
      const auto& rgb = kRings[hits[1] > hits[0] ? 1 : 0].rgb;
      // Pixels are row-major RGBA, four bytes each; pixels that are never touched stay fully
      // transparent from the zeroed start.
      auto* p = &px[static_cast<std::size_t>(y * 32 + x) * 4];
      p[0] = rgb[0];
      p[1] = rgb[1];
      p[2] = rgb[2];
      p[3] = static_cast<std::uint8_t>(alpha);
    }
  return px;
}

}  // namespace

Icon window_icon() {
  // The static is built once, thread-safely, on the first call; the returned span refers to it.
  static const auto pixels = draw_icon();
  return Icon{32, 32, std::span<const std::uint8_t>(pixels)};
}

AppContext build_context(std::unique_ptr<AssetSource> assets) {
  AppContext ctx;
  AppConfig& c = ctx.config;
  c.product_name = "Snapmender";
  c.version = "0.1.0";
  c.identifier = "com.larkfen.Snapmender";
  WindowConfig w;
  w.label = "main";
  w.url = "index.html";
  w.title = "Snapmender";
  w.width = 1024;
  w.height = 720;
  w.min_width = 800;
  w.min_height = 600;
  c.windows.push_back(std::move(w));
  c.dev_url = DevServerUrl{"http", "localhost", "/", 1420};
  c.frontend_dist = "../dist";
  c.bundle_active = true;
  c.bundle_targets = "all";
  c.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                    "icons/icon.icns", "icons/icon.ico"};
  // The numeric version comes from parsing the same text stored in the config, so the two cannot
  // drift apart.
  ctx.package_info = PackageInfo{c.product_name, parse_semver(c.version), kAuthors, kDescription,
                                 kPackageName};
  ctx.authority = build_authority();
  ctx.default_window_icon = window_icon();
  ctx.assets = std::move(assets);
  return ctx;
}

}  // namespace snapmender::shell
