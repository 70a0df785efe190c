/*
 * Matches scripted answers to file dialogs through two FIFO queues under one mutex: answers pushed
 * before any dialog, and dialogs shown before any answer. show and push only queue when the other
 * queue is empty, so at most one queue holds entries. Completion callbacks run after the lock is
 * released. Also names dialog kinds and builds case-insensitive chooser patterns.
 */
#include "dialog.hpp"

namespace snapmender::shell {

const char* dialog_kind_name(DialogKind k) {
  switch (k) {
    case DialogKind::Open: return "open";
    case DialogKind::Save: return "save";
    case DialogKind::Message: return "message";
  }
  return "?";
}

void ScriptedDialogs::show(DialogKind kind, const Json& args, DialogDone done) {
  std::unique_lock lock(mu_);
  if (answers_.empty()) {
    waiting_.push_back({kind, args, std::move(done)});
    return;
  }
  DialogAnswer a = std::move(answers_.front());
  answers_.pop_front();
  // Unlocking first lets a callback call show or push again without deadlocking on the
  // non-recursive mutex.
  lock.unlock();
  done(std::move(a));
}

void ScriptedDialogs::push(DialogAnswer answer) {
  std::unique_lock lock(mu_);
  if (waiting_.empty()) {
    answers_.push_back(std::move(answer));
    return;
  }
  Pending p = std::move(waiting_.front());
  waiting_.pop_front();
  lock.unlock();
  p.done(std::move(answer));
}

void ScriptedDialogs::cancel_all(const std::string& error) {
  // The waiting dialogs are swapped out under the lock and failed outside it, so callbacks may
  // re-enter.
  std::deque<Pending> waiting;
  {
    std::lock_guard lock(mu_);
    waiting.swap(waiting_);
    answers_.clear();
  }
  for (auto& p : waiting) p.done(DialogAnswer{false, nullptr, error});
}

std::string case_blind_pattern(const std::string& ext) {
  std::string p = "*.";
  for (char c : ext) {
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (alpha) {
      // For ASCII letters, setting bit 0x20 gives the lower case and clearing it gives the upper
      // case: 'J' gives 'j' and 'J'.
      char lo = static_cast<char>(c | 0x20), up = static_cast<char>(c & ~0x20);
      p += '[';
      p += lo;
      p += up;
      p += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']') {
      p += '[';
      p += c;
      p += ']';
    } else {
      p += c;
    }
  }
  return p;
}

Json ScriptedDialogs::pending() const {
  std::lock_guard lock(mu_);
  Json out = Json::array();
  for (const auto& p : waiting_) out.push_back(Json{{"kind", dialog_kind_name(p.kind)}, {"args", p.args}});
  return out;
}

}  // namespace snapmender::shell
