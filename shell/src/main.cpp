// The executable: the application core's start-up, with this shell plugged into it.
#include "shell.hpp"

#ifdef SNAPMENDER_WITH_CORE
#include <cstdlib>
#include <iostream>

#include "lib.hpp"

namespace {

using snapmender::shell::AppContext;
using snapmender::shell::CommandOutcome;
using snapmender::shell::Json;

// The core's command handler behind the bridge's command table.
snapmender::shell::CommandTable table_of(Snapmender_lib::CommandHandler& handler) {
  return {[&handler](const std::string& name, Json args, std::function<void(CommandOutcome)> done,
                     snapmender::shell::PathGate gate) {
    return handler.handle(name, Snapmender_lib::commands::Payload(std::move(args)),
                          [done = std::move(done)](Snapmender_lib::commands::Reply r) {
                            done(CommandOutcome{r.ok, std::move(r.body)});
                          },
                          gate ? std::make_shared<const metaweft::OpenGate>(std::move(gate)) : nullptr);
  }};
}

}  // namespace

int main(int argc, char** argv) {
  // The core owns "--invoke"; every other argument is the shell's.
  snapmender::shell::ShellOptions options;
  bool invoke = argc >= 2 && std::string(argv[1]) == "--invoke";
  if (!invoke) {
    auto parsed = snapmender::shell::parse_options(argc, argv);
    if (!parsed) return 2;
    options = *parsed;
  }
  Snapmender_lib::ShellHooks hooks;
  hooks.register_plugins = [] {};  // opener, dialog and file system live inside the bridge
  hooks.generate_context = [] {
    auto ctx = std::make_shared<AppContext>(snapmender::shell::build_context(
        std::make_unique<snapmender::shell::AssetSource>(snapmender::shell::embedded_assets())));
    return Snapmender_lib::AppContext{std::static_pointer_cast<void>(ctx)};
  };
  hooks.run_app = [options](Snapmender_lib::AppContext ctx, Snapmender_lib::CommandHandler& handler) {
    auto& context = *static_cast<AppContext*>(ctx.data.get());
    return snapmender::shell::run(std::move(context), table_of(handler), options);
  };
  Snapmender_lib::set_shell_hooks(std::move(hooks));
  return Snapmender_lib::run(argc, argv);
}

#else

int main(int argc, char** argv) { return snapmender::shell::main_entry(argc, argv); }

#endif
