// The application's fixed configuration and the context the start-up builds from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl.hpp"
#include "assets.hpp"

namespace snapmender::shell {

struct SemVer {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::string pre, build;
};

struct WindowConfig {
  std::string label;
  std::string url;  // a path into the embedded page files
  std::string title;
  double width = 0, height = 0;
  double min_width = 0, min_height = 0;
  std::optional<double> max_width, max_height;
  bool create = true, resizable = true, maximizable = true, minimizable = true, closable = true;
  bool decorations = true, shadow = true, transparent = false, visible = true, focus = true;
  bool maximized = false, fullscreen = false, always_on_top = false, center = false;
  bool drag_drop = true, zoom_hotkeys = false;
};

struct DevServerUrl {
  std::string scheme, host, path;
  std::uint16_t port = 0;
};

struct AppConfig {
  std::string product_name, version, identifier;
  std::optional<std::string> main_binary_name;
  std::string frontend_dist;  // relative to the native package's folder
  DevServerUrl dev_url;
  std::vector<WindowConfig> windows;
  std::optional<std::string> csp;  // none
  bool freeze_prototype = false, with_global_api = false, asset_protocol = false;
  bool bundle_active = true;
  std::string bundle_targets;
  std::vector<std::string> bundle_icons;
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string_view authors, description, crate_name;
};

struct Icon {
  std::uint32_t width = 0, height = 0;
  std::span<const std::uint8_t> rgba;  // refers to a constant of the executable
};

enum class BridgePattern { Brownfield };

struct AppContext {
  AppConfig config;
  std::unique_ptr<AssetSource> assets;
  Icon default_window_icon;
  std::optional<Icon> app_icon;  // none
  PackageInfo package_info;
  BridgePattern pattern = BridgePattern::Brownfield;
  Authority authority;
  std::vector<std::string> plugin_global_scripts;  // none
};

// Pure: builds the whole context from constants and the given page files.
AppContext build_context(std::unique_ptr<AssetSource> assets);

// The 32x32 window icon, drawn once on first use and kept for the run.
Icon window_icon();

}  // namespace snapmender::shell
