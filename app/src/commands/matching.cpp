#include "commands/matching.hpp"

namespace Snapmender_lib::commands::matching {

Reply cmd_find_matches(const Payload& payload) {
  Args args("find_matches", payload);
  auto paths = args.text_list("paths");
  return Reply::reject("find_matches: not available yet");
}

Reply cmd_analyze_photos(const Payload& payload) {
  Args args("analyze_photos", payload);
  auto paths = args.text_list("paths");
  return Reply::reject("analyze_photos: not available yet");
}

}  // namespace Snapmender_lib::commands::matching
