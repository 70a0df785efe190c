#include "serve.hpp"
#include "shell.hpp"

namespace snapmender::shell {

int run_window(AppContext& ctx, CommandTable commands, bool test_control) {
  return run_serve(ctx, std::move(commands), ServeSettings{test_control, true});
}

}  // namespace snapmender::shell
