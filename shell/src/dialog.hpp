// The dialog plug-in's back-ends: native choosers in the window, scripted answers for tests, and
// none at all in the headless mode without the test flag.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "acl.hpp"

namespace snapmender::shell {

enum class DialogKind { Open, Save, Message };

struct DialogAnswer {
  bool ok = true;
  Json value;         // null when cancelled; a path text; or a list of path texts
  std::string error;  // when !ok
};

using DialogDone = std::function<void(DialogAnswer)>;

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
  // Completes later through `done`, from whichever thread the back-end answers on; never blocks.
  virtual void show(DialogKind kind, const Json& args, DialogDone done) = 0;
};

inline constexpr const char* kNoDialogText = "no file dialog in this mode";

class NoDialogs final : public DialogBackend {
 public:
  void show(DialogKind, const Json&, DialogDone done) override {
    done(DialogAnswer{false, nullptr, kNoDialogText});
  }
};

// Answers come from a test harness: a queued answer completes the next dialog at once; a dialog
// shown first waits until an answer is pushed.
class ScriptedDialogs final : public DialogBackend {
 public:
  void show(DialogKind kind, const Json& args, DialogDone done) override;
  void push(DialogAnswer answer);
  // The dialogs waiting for an answer: [{"kind": "open", "args": {...}}, ...]
  Json pending() const;
  // Fails every waiting dialog (at shutdown) and drops queued answers.
  void cancel_all(const std::string& error);

 private:
  struct Pending {
    DialogKind kind;
    Json args;
    DialogDone done;
  };
  mutable std::mutex mu_;
  std::deque<DialogAnswer> answers_;
  std::deque<Pending> waiting_;
};

const char* dialog_kind_name(DialogKind k);

// A file-chooser pattern for one extension that ignores letter case ("jpg" -> "*.[jJ][pP][gG]"),
// since the chooser's own patterns match case-sensitively.
std::string case_blind_pattern(const std::string& ext);

}  // namespace snapmender::shell
