// The Linux window: GTK 3 + WebKitGTK, the page from our own scheme, the bridge through a
// script-message handler with reply, file bytes through single-use tickets, native dialogs.
#include <gtk/gtk.h>
#include <glib-unix.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "control.hpp"
#include "main_queue.hpp"
#include "metaweft/allowed_cpus.hpp"
#include "serve.hpp"
#include "shell.hpp"
#include "shim.hpp"

namespace snapmender::shell {

namespace {

// The page is served from this scheme and origin. on_our_scheme and the navigation policy both
// compare URIs against kOrigin plus a slash.
constexpr const char* kScheme = "snapmender";
constexpr const char* kOrigin = "snapmender://localhost";
// Ticket bytes are fetched under this path prefix. Tickets older than kTicketLifetime are pruned
// the next time a bytes reply creates a ticket.
constexpr const char* kTicketPrefix = "/__ticket/";
constexpr auto kTicketLifetime = std::chrono::minutes(2);

// Builds 32 hex digits, each from the low 4 bits of one random_device draw, for 128 bits per
// ticket.
std::string random_ticket() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; ++i) s += hex[rd() & 15];
  return s;
}

bool on_our_scheme(const char* uri) {
  return uri && std::string_view(uri).rfind(std::string(kOrigin) + "/", 0) == 0;
}

// GtkFileChooserNative for open and save, a message dialog for message. Always on the main thread.
class GtkDialogs final : public DialogBackend {
 public:
  GtkDialogs(GtkWindow* parent, std::shared_ptr<MainQueue> main) : parent_(parent), main_(std::move(main)) {}
  // May be called from any thread, because the work is posted to the main queue and all GTK calls
  // happen on the main loop. The closure captures this, so the object must outlive any queued
  // show.
  void show(DialogKind kind, const Json& args, DialogDone done) override {
    main_->post([this, kind, args, done = std::move(done)]() mutable { show_now(kind, args, std::move(done)); });
  }

 private:
  // One Pending is heap-allocated per open dialog. Its response handler takes it into a
  // unique_ptr, so it is freed exactly once when the response arrives.
  struct Pending {
    DialogKind kind;
    bool multiple;
    DialogDone done;
  };

  // Falls back to an empty object when "options" is missing or not an object, so the value() and
  // contains() lookups below need no further checks.
  void show_now(DialogKind kind, const Json& args, DialogDone done) {
    Json options = args.contains("options") && args["options"].is_object() ? args["options"] : Json::object();
    if (kind == DialogKind::Message) {
      std::string text = args.value("message", std::string());
      GtkWidget* d = gtk_message_dialog_new(parent_, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_OK,
                                            "%s", text.c_str());
      // Every response to the message dialog, including closing it, completes with the same
      // answer.
      auto* pending = new Pending{kind, false, std::move(done)};
      g_signal_connect(d, "response", G_CALLBACK(+[](GtkDialog* dlg, gint, gpointer p) {
                         std::unique_ptr<Pending> pend(static_cast<Pending*>(p));
                         gtk_widget_destroy(GTK_WIDGET(dlg));
                         pend->done(DialogAnswer{true, true, {}});
                       }),
                       pending);
      gtk_widget_show(d);
      return;
    }
    bool save = kind == DialogKind::Save;
    // "multiple" applies only to open; a save chooser always yields a single path.
    bool multiple = !save && options.value("multiple", false);
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        nullptr, parent_, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    GtkFileChooser* fc = GTK_FILE_CHOOSER(chooser);
    gtk_file_chooser_set_select_multiple(fc, multiple);
    if (save) gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);
    if (options.contains("filters") && options["filters"].is_array()) {
      for (const auto& f : options["filters"]) {
        if (!f.is_object()) continue;
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.value("name", std::string()).c_str());
        // Filters that are not objects and extensions that are not strings are skipped. Each
        // string extension is turned into a pattern by case_blind_pattern.
        if (f.contains("extensions") && f["extensions"].is_array())
          for (const auto& e : f["extensions"])
            if (e.is_string()) gtk_file_filter_add_pattern(filter, case_blind_pattern(e.get<std::string>()).c_str());
        gtk_file_chooser_add_filter(fc, filter);
      }
    }
    // An existing directory becomes the current folder. Otherwise the parent becomes the folder if
    // it exists, and for save only, the last component pre-fills the name. For example,
    // "/home/a/out.jpg" opens in /home/a with "out.jpg".
    if (options.contains("defaultPath") && options["defaultPath"].is_string()) {
      std::string dp = options["defaultPath"].get<std::string>();
      if (g_file_test(dp.c_str(), G_FILE_TEST_IS_DIR)) {
        gtk_file_chooser_set_current_folder(fc, dp.c_str());
      } else {
        gchar* dir = g_path_get_dirname(dp.c_str());
        gchar* base = g_path_get_basename(dp.c_str());
        if (g_file_test(dir, G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(fc, dir);
        // g_path_get_basename returns "/" for the root and "." for an empty path, and neither is
        // offered as a file name.
        if (save && base && *base && std::string_view(base) != "/" && std::string_view(base) != ".")
          gtk_file_chooser_set_current_name(fc, base);
        g_free(dir);
        g_free(base);
      }
    }
    // On accept, every chosen filename is collected. A multiple chooser answers with the array,
    // otherwise with the first name; cancel leaves null. The chooser is unreffed before done runs.
    auto* pending = new Pending{kind, multiple, std::move(done)};
    g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dlg, gint response, gpointer p) {
                       std::unique_ptr<Pending> pend(static_cast<Pending*>(p));
                       Json value = nullptr;
                       if (response == GTK_RESPONSE_ACCEPT) {
                         GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dlg));
                         Json list = Json::array();
                         for (GSList* it = files; it; it = it->next) {
                           list.push_back(static_cast<const char*>(it->data));
                           g_free(it->data);
                         }
                         g_slist_free(files);
                         if (pend->multiple)
                           value = list;
                         else if (!list.empty())
                           value = list[0];
                       }
                       g_object_unref(dlg);
                       pend->done(DialogAnswer{true, value, {}});
                     }),
                     pending);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  }

  GtkWindow* parent_;
  std::shared_ptr<MainQueue> main_;
};

// State shared by run_window, the scheme handler and the message handlers. It lives on
// run_window's stack and is reached through raw pointers registered with WebKit and GTK.
struct Window {
  AppContext* ctx = nullptr;
  // Shared with bridge callbacks and the native dialogs, so that work queued for the main loop can
  // be dropped once it is closed at teardown.
  std::shared_ptr<MainQueue> main = MainQueue::create();
  Bridge* bridge = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  // Bytes the bridge has admitted and read, each served once through our scheme.
  struct Ticket {
    Bytes bytes;
    std::chrono::steady_clock::time_point made;
  };
  // Keyed by the random hex ticket string. An entry goes away when it is served once, or when it
  // is found older than kTicketLifetime as a new ticket is made.
  std::map<std::string, Ticket> tickets;
  // The page's colour scheme, as its root element last reported it.
  bool page_dark = false;
};

// Answers every request on the custom scheme. A ticket path hands over its bytes and forgets them;
// any other path is looked up among the embedded assets. Requests from any other view fail with
// G_IO_ERROR_NOT_FOUND.
void serve_scheme(WebKitURISchemeRequest* request, gpointer data) {
  auto* w = static_cast<Window*>(data);
  auto fail = [&](const char* why) {
    GError* err = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, why);
    webkit_uri_scheme_request_finish_error(request, err);
    g_error_free(err);
  };
  if (webkit_uri_scheme_request_get_web_view(request) != w->view) return fail("not our view");
  // A null path becomes the empty string.
  std::string path = webkit_uri_scheme_request_get_path(request) ? webkit_uri_scheme_request_get_path(request) : "";
  Bytes body;
  std::string mime;
  if (path.rfind(kTicketPrefix, 0) == 0) {
    auto it = w->tickets.find(path.substr(std::strlen(kTicketPrefix)));
    if (it == w->tickets.end()) return fail("no such ticket");
    // The bytes are moved out and the entry erased, so a second fetch of the same ticket fails
    // with "no such ticket".
    body = std::move(it->second.bytes);
    w->tickets.erase(it);
    mime = "application/octet-stream";
  } else {
    // Any path that is not a ticket goes to serve_asset unchanged; a miss fails the request.
    auto served = serve_asset(*w->ctx->assets, path);
    if (!served) return fail("the page is missing");
    body = std::move(served->body);
    mime = served->mime;
  }
  // The body is moved to the heap and freed by the GBytes free function. WebKit's stream reads
  // that buffer directly, with no copy.
  auto* heap = new Bytes(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(heap->data(), heap->size(),
                                             [](gpointer p) { delete static_cast<Bytes*>(p); }, heap);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_content_type(response, mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // no-store applies to assets and ticket bytes alike, matching the shim's cache: "no-store"
  // fetches.
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  // These three unrefs balance the new, new_from_bytes and new_with_free_func calls above.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Answers the page's postMessage promise with text as a JS string; the window shim then
// JSON-parses it.
void reply_text(WebKitScriptMessageReply* reply, JSCContext* js, const std::string& text) {
  JSCValue* v = jsc_value_new_string(js, text.c_str());
  webkit_script_message_reply_return_value(reply, v);
  g_object_unref(v);
}

// Handles one bridge call from the page and always returns TRUE. Calls that fail the origin or
// shape checks are answered at once with {"error": ...}; the others are answered later from the
// main queue.
gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* w = static_cast<Window*>(data);
  JSCContext* js = jsc_value_get_context(value);
  // A script message carries no origin: only a page on our scheme may call.
  if (!on_our_scheme(webkit_web_view_get_uri(w->view)) || !jsc_value_is_string(value)) {
    reply_text(reply, js, Json{{"error", "bridge calls are only accepted from the application's page"}}.dump());
    return TRUE;
  }
  gchar* raw = jsc_value_to_string(value);
  // Parses without exceptions. Bad JSON yields a discarded value, which then fails the is_object
  // check.
  Json msg = Json::parse(raw, nullptr, false);
  g_free(raw);
  if (!msg.is_object() || !msg.contains("command") || !msg["command"].is_string() || !msg.contains("args") ||
      !msg["args"].is_string()) {
    reply_text(reply, js, Json{{"error", "malformed bridge call"}}.dump());
    return TRUE;
  }
  // The reply and the JS context are reffed here and unreffed only after the answer is sent, which
  // keeps both alive across the asynchronous command.
  webkit_script_message_reply_ref(reply);
  g_object_ref(js);
  // Every window call is attributed to window and webview "main" with a local origin.
  BridgeCall call{msg["command"].get<std::string>(), msg["args"].get<std::string>(), "main", "main",
                  CallOrigin{CallContext::Local, {}}};
  // A reply can come after the window is gone (a command still running when it closed): it
  // reaches the queue it shares, which drops it then, and never touches `w` or WebKit.
  w->bridge->invoke(std::move(call), [main = w->main, w, reply, js](BridgeReply r) {
    main->post([w, reply, js, r = std::move(r)]() mutable {
      std::string text;
      if (r.kind == BridgeReply::JsonValue) {
        // For example, json_text [1,2] gives {"ok":[1,2]}. json_text must hold one complete JSON
        // value, or the shim's JSON.parse rejects.
        text = "{\"ok\":" + r.json_text + "}";  // spliced, so member order survives
      } else if (r.kind == BridgeReply::Error) {
        text = Json{{"error", r.error}}.dump();
      } else {
        auto now = std::chrono::steady_clock::now();
        // Expired tickets are pruned only here. An unused ticket's bytes therefore stay in memory
        // until the next bytes reply.
        std::erase_if(w->tickets, [&](const auto& t) { return now - t.second.made > kTicketLifetime; });
        std::string ticket = random_ticket();
        // Bytes never cross the script message: the page receives only the ticket and fetches the
        // bytes over the scheme.
        w->tickets[ticket] = Window::Ticket{std::move(r.bytes), now};
        text = Json{{"ticket", ticket}}.dump();
      }
      reply_text(reply, js, text);
      webkit_script_message_reply_unref(reply);
      g_object_unref(js);
    });
  });
  return TRUE;
}

// Reports the page's colour scheme whenever the root element's class or style changes; the
// toolkit draws a drop-down's open list outside the page, so the shell has to be told.
constexpr const char* kThemeScript = R"JS((() => {
  const root = document.documentElement;
  const post = () => window.webkit.messageHandlers.snapmenderTheme.postMessage(
      getComputedStyle(root).colorScheme.split(" ").includes("dark") ? "dark" : "light");
  new MutationObserver(post).observe(root, { attributes: true, attributeFilter: ["class", "style"] });
  document.addEventListener("DOMContentLoaded", post);
})();)JS";

constexpr const char* kDarkMenuCss =
    "menu.snapmender-dark, menu.snapmender-dark .menu { background-color: #171717; color: #fafafa; }\n"
    "menu.snapmender-dark menuitem { color: #fafafa; }\n"
    "menu.snapmender-dark menuitem:hover { background-color: #333333; }\n"
    "menu.snapmender-dark menuitem:disabled, menu.snapmender-dark menuitem:disabled label { color: #8a8a8a; }\n";

// Ignored when the view is off our scheme or the value is not a string. Any string other than
// "dark" counts as light.
void on_theme_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* w = static_cast<Window*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!on_our_scheme(webkit_web_view_get_uri(w->view)) || !jsc_value_is_string(value)) return;
  gchar* scheme = jsc_value_to_string(value);
  w->page_dark = std::strcmp(scheme, "dark") == 0;
  g_free(scheme);
}

// With a dark page the shell draws the open list itself, in the page's dark colours; WebKitGTK's
// own list always takes the toolkit's light theme. A light page keeps WebKit's list.
gboolean on_show_option_menu(WebKitWebView* view, WebKitOptionMenu* options, GdkEvent* event, GdkRectangle* rect,
                             gpointer data) {
  auto* w = static_cast<Window*>(data);
  // Returning FALSE lets WebKit show its own list for a light page.
  if (!w->page_dark) return FALSE;
  // The CSS provider is added to the default screen once, on the first dark list. It styles only
  // menus that carry the snapmender-dark class.
  static GtkCssProvider* css = [] {
    GtkCssProvider* p = gtk_css_provider_new();
    gtk_css_provider_load_from_data(p, kDarkMenuCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(p),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return p;
  }();
  (void)css;
  GtkWidget* menu = gtk_menu_new();
  gtk_style_context_add_class(gtk_widget_get_style_context(menu), "snapmender-dark");
  g_object_ref(options);
  // The menu holds its own reference to options, released when the menu is finalized. This keeps
  // item activation and the deferred close able to reach it.
  g_object_set_data_full(G_OBJECT(menu), "options", options, g_object_unref);
  const guint n = webkit_option_menu_get_n_items(options);
  GtkWidget* selected = nullptr;
  for (guint i = 0; i < n; ++i) {
    WebKitOptionMenuItem* item = webkit_option_menu_get_item(options, i);
    std::string label = webkit_option_menu_item_get_label(item);
    // Group children are indented by four spaces. Group labels stay visible but are made
    // insensitive below.
    if (webkit_option_menu_item_is_group_child(item)) label = "    " + label;
    GtkWidget* entry = gtk_menu_item_new_with_label(label.c_str());
    if (const char* tip = webkit_option_menu_item_get_tooltip(item); tip && *tip)
      gtk_widget_set_tooltip_text(entry, tip);
    // Disabled options and group labels cannot be chosen.
    gtk_widget_set_sensitive(entry, webkit_option_menu_item_is_enabled(item) &&
                                        !webkit_option_menu_item_is_group_label(item));
    if (webkit_option_menu_item_is_selected(item)) selected = entry;
    // Each entry stores its index in WebKit's list, and its activate handler passes that index to
    // webkit_option_menu_activate_item.
    g_object_set_data(G_OBJECT(entry), "index", GUINT_TO_POINTER(i));
    g_signal_connect(entry, "activate", G_CALLBACK(+[](GtkMenuItem* it, gpointer m) {
                       auto* opts = static_cast<WebKitOptionMenu*>(g_object_get_data(G_OBJECT(m), "options"));
                       webkit_option_menu_activate_item(opts, GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(it), "index")));
                     }),
                     menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
  }
  // GTK deactivates the menu before it activates the chosen item: close WebKit's side after that.
  g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell* m, gpointer) {
                     // The close runs from an idle callback so the chosen item's activate is
                     // delivered first. The extra ref keeps the menu alive until the idle has
                     // closed WebKit's list and destroyed it.
                     g_object_ref(m);
                     g_idle_add(+[](gpointer p) -> gboolean {
                       auto* m = static_cast<GtkWidget*>(p);
                       auto* opts = static_cast<WebKitOptionMenu*>(g_object_get_data(G_OBJECT(m), "options"));
                       if (opts) webkit_option_menu_close(opts);
                       gtk_widget_destroy(m);
                       g_object_unref(m);
                       return G_SOURCE_REMOVE;
                     }, m);
                   }),
                   nullptr);
  // WebKit closes the list itself when the element goes away or the page navigates.
  g_signal_connect_object(options, "close", G_CALLBACK(+[](WebKitOptionMenu*, gpointer m) {
                            // Deactivating here leads to the same deferred close and destroy as a
                            // user dismissal. The handler is bound to the menu's lifetime through
                            // g_signal_connect_object.
                            gtk_menu_shell_deactivate(GTK_MENU_SHELL(m));
                          }),
                          menu, G_CONNECT_DEFAULT);
  gtk_menu_attach_to_widget(GTK_MENU(menu), GTK_WIDGET(view), nullptr);
  gtk_widget_show_all(menu);
  if (selected) gtk_menu_shell_select_item(GTK_MENU_SHELL(menu), selected);
  // The list is at least as wide as the select's rectangle, and opens below it with the left edges
  // aligned.
  gtk_widget_set_size_request(menu, rect->width, -1);
  gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(GTK_WIDGET(view)), rect, GDK_GRAVITY_SOUTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, event);
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitURIRequest* req = webkit_navigation_action_get_request(webkit_navigation_policy_decision_get_navigation_action(nav));
    if (!on_our_scheme(webkit_uri_request_get_uri(req))) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  return FALSE;
}

// Answers an evaluation once: with its result, or with an error when the work is dropped (the
// window closed first), so that the caller is not left waiting.
class EvalAnswer {
 public:
  explicit EvalAnswer(std::function<void(Json)> done) : done_(std::move(done)) {}
  // Answers with kWindowClosingText only if no answer was given. This happens when the closure
  // holding it is discarded by the closed queue, or WebKit drops the callback.
  ~EvalAnswer() {
    if (done_) done_(Json{{"error", kWindowClosingText}});
  }
  EvalAnswer(const EvalAnswer&) = delete;
  EvalAnswer& operator=(const EvalAnswer&) = delete;
  // Must be called at most once: exchange empties done_ before the call, which also disarms the
  // destructor.
  void operator()(Json v) { std::exchange(done_, nullptr)(std::move(v)); }

 private:
  std::function<void(Json)> done_;
};

// Runs script as an async function body in the view on the main loop, then answers {"ok": value}
// or {"error": text}. The EvalAnswer is shared by the posted closure and a heap copy handed to
// WebKit, so it fires its closing error only when both are gone unanswered.
void evaluate(Window* w, std::string script, std::function<void(Json)> done) {
  auto answer = std::make_shared<EvalAnswer>(std::move(done));
  w->main->post([w, script = std::move(script), answer]() {
    webkit_web_view_call_async_javascript_function(
        w->view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* src, GAsyncResult* res, gpointer p) {
          std::unique_ptr<std::shared_ptr<EvalAnswer>> answer(static_cast<std::shared_ptr<EvalAnswer>*>(p));
          GError* err = nullptr;
          JSCValue* v = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(src), res, &err);
          if (!v) {
            (**answer)(Json{{"error", err ? err->message : "evaluation failed"}});
            if (err) g_error_free(err);
            return;
          }
          // An undefined result answers {"ok": null}. A result whose JSON fails to parse also
          // becomes null instead of an error.
          gchar* text = jsc_value_is_undefined(v) ? nullptr : jsc_value_to_json(v, 0);
          Json parsed = text ? Json::parse(text, nullptr, false) : Json();
          g_free(text);
          g_object_unref(v);
          (**answer)(Json{{"ok", parsed.is_discarded() ? Json() : parsed}});
        },
        new std::shared_ptr<EvalAnswer>(answer));
  });
}

}  // namespace

// Builds one window from the first configured window, runs the GTK loop, then tears down in order.
// Returns 1 when no page is embedded or the control socket cannot start, and 0 after a normal
// close. When GTK cannot initialise, it returns whatever the loopback server returns.
int run_window(AppContext& ctx, CommandTable commands, const ShellOptions& options) {
  const bool test_control = options.test_control;
  if (!ctx.assets || !ctx.assets->get("/index.html")) {
    std::cerr << "snapmender: this build embeds no page (ui/ was not built)\n";
    return 1;
  }
  // A failed gtk_init_check falls back to the loopback server with display_missing set, just as
  // run does when no display variable is set.
  if (!gtk_init_check(nullptr, nullptr))
    return run_serve(ctx, std::move(commands), ServeSettings{test_control, true});
  // at(0) throws if the configuration lists no window.
  const WindowConfig& cfg = ctx.config.windows.at(0);

  Window w;
  w.ctx = &ctx;
  w.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* win = GTK_WINDOW(w.window);
  gtk_window_set_title(win, cfg.title.c_str());
  gtk_window_set_default_size(win, static_cast<int>(cfg.width), static_cast<int>(cfg.height));
  GdkGeometry hints{};
  hints.min_width = static_cast<int>(cfg.min_width);
  hints.min_height = static_cast<int>(cfg.min_height);
  gtk_window_set_geometry_hints(win, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(win, cfg.resizable);
  gtk_window_set_role(win, cfg.label.c_str());
  const Icon& icon = ctx.default_window_icon;
  // The pixbuf reads the icon's RGBA buffer in place, with no destroy function. Its rows are
  // width*4 bytes, so a 32-pixel-wide icon has 128-byte rows.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                               static_cast<int>(icon.width), static_cast<int>(icon.height),
                                               static_cast<int>(icon.width * 4), nullptr, nullptr);
  gtk_window_set_icon(win, pixbuf);
  g_object_unref(pixbuf);

  ScriptedDialogs scripted;
  GtkDialogs native(win, w.main);
  // Scripted dialogs are used only with --test-control and no --native-dialogs; the GTK choosers
  // are used otherwise.
  DialogBackend& dialogs = test_control && !options.native_dialogs ? static_cast<DialogBackend&>(scripted) : native;
  // The last argument is the allowed CPU count but never below 4: a two-CPU machine gives 4, an
  // eight-CPU machine 8.
  Bridge bridge(ctx.authority, std::move(commands), dialogs, default_roots(),
                std::max<std::size_t>(4, metaweft::allowed_cpus()));
  w.bridge = &bridge;

  WebKitWebContext* web = webkit_web_context_new();
  // &w is handed to the scheme handler here and to the message handlers below, so w must stay
  // alive until the teardown after gtk_main.
  webkit_web_context_register_uri_scheme(web, kScheme, serve_scheme, &w, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(web), kScheme);
  WebKitUserContentManager* ucm = webkit_user_content_manager_new();
  const char* allow[] = {"snapmender://*/*", nullptr};
  std::string shim(window_shim());
  WebKitUserScript* script = webkit_user_script_new(shim.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(ucm, script);
  webkit_user_script_unref(script);
  // The bridge handler answers through a reply object. The theme handler below is one-way and
  // answers nothing.
  g_signal_connect(ucm, "script-message-with-reply-received::snapmender", G_CALLBACK(on_message), &w);
  webkit_user_content_manager_register_script_message_handler_with_reply(ucm, "snapmender", nullptr);
  WebKitUserScript* theme = webkit_user_script_new(kThemeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(ucm, theme);
  webkit_user_script_unref(theme);
  g_signal_connect(ucm, "script-message-received::snapmenderTheme", G_CALLBACK(on_theme_message), &w);
  webkit_user_content_manager_register_script_message_handler(ucm, "snapmenderTheme");
  w.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager", ucm, nullptr));
  g_signal_connect(w.view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(w.view, "show-option-menu", G_CALLBACK(on_show_option_menu), &w);
  // Returning null from create refuses any window WebKit would open, alongside the new-window
  // policy refusal.
  g_signal_connect(w.view, "create", G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                     return nullptr;  // no new windows
                   }),
                   nullptr);
  gtk_container_add(GTK_CONTAINER(w.window), GTK_WIDGET(w.view));
  // Destroying the window quits the main loop. SIGTERM and SIGINT quit it too, through GLib's Unix
  // signal sources.
  g_signal_connect(w.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  auto quit = +[](gpointer) -> gboolean {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  };
  g_unix_signal_add(SIGTERM, quit, nullptr);
  g_unix_signal_add(SIGINT, quit, nullptr);

  std::unique_ptr<ControlChannel> control;
  if (test_control) {
    // In test-control mode, recording is turned on and a ControlChannel is built over the bridge,
    // the scripted dialogs and evaluate. A failed start returns 1 before any page loads.
    bridge.set_recording(true);
    control = std::make_unique<ControlChannel>(bridge, scripted, [&w](std::string s, std::function<void(Json)> done) {
      evaluate(&w, std::move(s), std::move(done));
    });
    std::string err;
    if (!control->start(err)) {
      std::cerr << "snapmender: " << err << "\n";
      return 1;
    }
    std::cout << "Control socket: " << control->socket_path() << std::endl;
  }

  webkit_web_view_load_uri(w.view, (std::string(kOrigin) + "/" + cfg.url).c_str());
  gtk_widget_show_all(w.window);
  gtk_main();

  // From here no work reaches the toolkit: replies to calls still in flight are dropped.
  w.main->close();
  // The queue is closed first, then the scripted dialogs are cancelled and the bridge released.
  // Only after that is the control channel reset and the window destroyed, if it still exists.
  scripted.cancel_all("the application is closing");
  bridge.release_all();
  control.reset();
  if (GTK_IS_WIDGET(w.window)) {
    // gtk_main_quit is disconnected first, so destroying the window here does not call it with no
    // loop running.
    g_signal_handlers_disconnect_by_func(w.window, reinterpret_cast<gpointer>(gtk_main_quit), nullptr);
    gtk_widget_destroy(w.window);
  }
  g_object_unref(ucm);
  g_object_unref(web);
  return 0;
}

}  // namespace snapmender::shell
