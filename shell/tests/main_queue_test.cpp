// The hand-over to the main thread: work posted elsewhere runs only where the loop runs, and is
// dropped, never run, once the queue is closed.
#include "main_queue.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace snapmender::shell {
namespace {

// Runs the default context's loop until `quit` is called, or fails after a generous bound.
struct Loop {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  ~Loop() { g_main_loop_unref(loop); }
  void run() {
    guint guard = g_timeout_add_seconds(30, +[](gpointer l) -> gboolean {
      ADD_FAILURE() << "the loop never got its work";
      g_main_loop_quit(static_cast<GMainLoop*>(l));
      return G_SOURCE_REMOVE;
    }, loop);
    g_main_loop_run(loop);
    g_source_remove(guard);
  }
};

void drain_context() {
  for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

// Tells when the work that captured it is destroyed, and on which thread.
struct Witness {
  std::atomic<bool>* destroyed;
  std::thread::id* where;
  ~Witness() {
    *where = std::this_thread::get_id();
    *destroyed = true;
  }
};

TEST(MainQueue, PostedFromAnotherThreadRunsOnlyOnTheLoopThreadInOrder) {
  auto queue = MainQueue::create();
  Loop loop;
  const auto main_id = std::this_thread::get_id();
  std::vector<std::pair<int, std::thread::id>> ran;  // touched by the loop thread only
  // No loop runs yet, so the poster could take the default context itself.
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i)
      queue->post([&, i] {
        ran.emplace_back(i, std::this_thread::get_id());
        if (i == 2) g_main_loop_quit(loop.loop);
      });
  });
  poster.join();
  EXPECT_TRUE(ran.empty()) << "ran where it was posted";
  loop.run();
  ASSERT_EQ(ran.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ran[i].first, i);
    EXPECT_EQ(ran[i].second, main_id);
  }
  // Work posted by work runs in a later round of the same loop.
  bool second = false;
  queue->post([&] { queue->post([&] { second = true; g_main_loop_quit(loop.loop); }); });
  loop.run();
  EXPECT_TRUE(second);
}

TEST(MainQueue, ClosedQueueDropsQueuedAndLaterWorkWithoutRunningIt) {
  auto queue = MainQueue::create();
  std::atomic<bool> ran{false};
  std::atomic<bool> queued_gone{false}, late_gone{false};
  std::thread::id queued_where, late_where;
  std::thread([&] {
    auto w = std::shared_ptr<Witness>(new Witness{&queued_gone, &queued_where});
    queue->post([&ran, w] { ran = true; });
  }).join();
  EXPECT_FALSE(queued_gone);
  queue->close();  // as after the loop ended, on the main thread
  EXPECT_TRUE(queued_gone);
  EXPECT_EQ(queued_where, std::this_thread::get_id());

  std::thread::id poster_id;
  std::thread([&] {
    poster_id = std::this_thread::get_id();
    auto w = std::shared_ptr<Witness>(new Witness{&late_gone, &late_where});
    queue->post([&ran, w] { ran = true; });
  }).join();
  EXPECT_TRUE(late_gone);
  EXPECT_EQ(late_where, poster_id);
  drain_context();
  EXPECT_FALSE(ran);
}

// A dropped work's captures may post again (a reply chain does): no deadlock, nothing runs.
TEST(MainQueue, DroppedWorkMayPostWhileItIsDestroyed) {
  auto queue = MainQueue::create();
  bool ran = false;
  struct Reposter {
    std::shared_ptr<MainQueue> q;
    bool* ran;
    ~Reposter() {
      if (q) q->post([r = ran] { *r = true; });
    }
  };
  auto r = std::shared_ptr<Reposter>(new Reposter{queue, &ran});
  queue->post([r] {});
  r.reset();
  queue->close();
  drain_context();
  EXPECT_FALSE(ran);
}

// The last owner can be a worker with work still queued: the loop then finds nothing to run.
TEST(MainQueue, LastOwnerLettingGoOnAnotherThreadLeavesNothingForTheLoop) {
  bool ran = false;
  auto queue = MainQueue::create();
  queue->post([&] { ran = true; });
  std::thread([q = std::move(queue)]() mutable { q.reset(); }).join();
  drain_context();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace snapmender::shell
