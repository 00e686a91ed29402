#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::vector<std::function<void()>> running;
  std::function<void()> wake;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.pending.push_back(std::move(work));
  // Under the lock, so the waker cannot be swapped out while it runs.
  if (q.wake) q.wake();
}

bool MainThread::HasPending() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return !q.pending.empty();
}

void MainThread::SetWaker(std::function<void()> wake) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.wake = std::move(wake);
}

void MainThread::RunPosted() {
  Queue& q = TheQueue();
  {
    std::lock_guard lock(q.mutex);
    if (q.pending.empty()) return;
    q.running.swap(q.pending);
  }
  // Outside the lock: work may post more work, which waits for the next frame.
  for (auto& work : q.running) work();
  q.running.clear();
}

void MainThread::Clear() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.pending.clear();
}

}  // namespace engine
