// Hands work to the thread that runs the default GLib main context: the only thread that may
// touch GTK, GDK or WebKit.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

typedef struct _GSource GSource;

namespace snapmender::shell {

// Shared, so that a reply arriving after its window is gone still finds a queue to be dropped by.
class MainQueue : public std::enable_shared_from_this<MainQueue> {
 public:
  static std::shared_ptr<MainQueue> create();
  ~MainQueue();
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;

  // From any thread. The work is always queued for the main loop, never run here, whether or not
  // a loop runs yet; queued work runs in order once the loop iterates. After close() it is
  // dropped: destroyed without running.
  void post(std::function<void()> work);

  // On the main thread, once its loop has ended: what is still queued, and all that is posted
  // later, is dropped. So nothing a dropped work captures may call the toolkit when destroyed.
  void close();

 private:
  MainQueue() = default;
  static int pump(void* data);

  std::mutex mu_;
  std::deque<std::function<void()>> work_;
  GSource* source_ = nullptr;  // attached while work waits
  bool closed_ = false;
};

}  // namespace snapmender::shell
