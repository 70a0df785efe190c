#include "main_queue.hpp"

#include <glib.h>

#include <utility>

namespace snapmender::shell {

std::shared_ptr<MainQueue> MainQueue::create() { return std::shared_ptr<MainQueue>(new MainQueue); }

MainQueue::~MainQueue() { close(); }

void MainQueue::post(std::function<void()> work) {
  std::unique_lock lock(mu_);
  if (closed_) {
    lock.unlock();
    work = nullptr;  // dropped outside the lock: its captures may post again
    return;
  }
  work_.push_back(std::move(work));
  if (source_) return;
  // An idle source, not g_main_context_invoke: that runs the work at once on any thread that can
  // take the context, which every thread can while no loop runs.
  source_ = g_idle_source_new();
  g_source_set_priority(source_, G_PRIORITY_DEFAULT);
  // The source holds the queue weakly: the last owner may let go on any thread.
  g_source_set_callback(source_, &MainQueue::pump, new std::weak_ptr<MainQueue>(weak_from_this()),
                        [](gpointer p) { delete static_cast<std::weak_ptr<MainQueue>*>(p); });
  g_source_attach(source_, nullptr);
}

int MainQueue::pump(void* data) {
  auto self = static_cast<std::weak_ptr<MainQueue>*>(data)->lock();
  if (!self) return G_SOURCE_REMOVE;
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(self->mu_);
    batch.swap(self->work_);
    if (self->source_) g_source_unref(std::exchange(self->source_, nullptr));
  }
  for (auto& work : batch) {
    {
      std::lock_guard lock(self->mu_);
      if (self->closed_) break;
    }
    work();
    work = nullptr;
  }
  return G_SOURCE_REMOVE;
}

void MainQueue::close() {
  std::deque<std::function<void()>> dropped;
  GSource* source = nullptr;
  {
    std::lock_guard lock(mu_);
    closed_ = true;
    dropped.swap(work_);
    source = std::exchange(source_, nullptr);
  }
  if (source) {
    g_source_destroy(source);
    g_source_unref(source);
  }
}

}  // namespace snapmender::shell
