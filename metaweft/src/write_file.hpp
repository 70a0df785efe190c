#pragma once
// Replacing a file safely: new bytes go to an exclusively created temporary file beside the
// destination (its name keeps the "metaweft_tmp" marker), which gets the destination's
// permission bits, is synced and then renamed over it. On any failure the temporary file is
// removed and the destination is as it was.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "metaweft/result.hpp"
#include "metaweft/value.hpp"

namespace metaweft::write_file {

// Steps a test can make fail, to prove that a failure leaves nothing behind.
enum class Step : std::uint8_t { Create, Write, Sync, Rename };
using FailureHook = std::function<bool(Step)>;  // true: fail at this step
void set_failure_hook_for_tests(FailureHook hook);

// "<dir>/<stem>." prefix and ".metaweft_tmp" suffix; the middle is made unique.
std::string temp_template(std::string_view destination);

Result<Unit> replace_file(std::string_view destination, std::span<const std::uint8_t> bytes);

}  // namespace metaweft::write_file
