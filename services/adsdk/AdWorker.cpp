/*
 * Runs posted work on one thread against a clock the caller moves. AdvanceTo raises requested_ and
 * blocks; Run drains what is due, sets reached_ to that round and wakes the caller. One mutex
 * guards the queue, the clock and both counters.
 */
#include "services/adsdk/AdWorker.h"

namespace emberglen::adsdk {

AdWorker::AdWorker() : thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AdWorker::Post(double due, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.emplace(due, std::move(work));
}

void AdWorker::AdvanceTo(double now) {
  std::unique_lock lock(mutex_);
  clock_ = now;
  // Most frames have nothing due: the main thread then never waits on the worker.
  if (pending_.empty() || pending_.begin()->first > now) return;
  const uint64_t round = ++requested_;
  wake_.notify_all();
  caughtUp_.wait(lock, [&] { return reached_ >= round || stopping_; });
}

std::optional<double> AdWorker::NextDue() {
  std::lock_guard lock(mutex_);
  if (pending_.empty()) return std::nullopt;
  return pending_.begin()->first;
}

void AdWorker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || reached_ < requested_; });
    if (stopping_) break;
    const uint64_t round = requested_;
    while (!pending_.empty() && pending_.begin()->first <= clock_) {
      std::function<void()> work = std::move(pending_.begin()->second);
      // Erased before the unlock, since a Post in between may change the map's front.
      pending_.erase(pending_.begin());
      // Unlocked while the work runs, so that it may call Post itself; anything it adds that is
      // already due runs in this same round.
      lock.unlock();
      work();
      lock.lock();
      if (stopping_) break;
    }
    reached_ = round;
    caughtUp_.notify_all();
  }
  // Work that was never due dies with the network.
  pending_.clear();
  caughtUp_.notify_all();
}

}  // namespace emberglen::adsdk
