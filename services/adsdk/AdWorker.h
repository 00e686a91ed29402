#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace emberglen::adsdk {

// The network's own thread: loads, fill decisions and event delivery run here. Work is due at a
// point of the game's unscaled clock; the game's frame calls AdvanceTo at its end, and when work is
// due it waits until everything due by then has run, so a headless run delivers every event in the
// same frame each time while the handlers still run off the main thread.
class AdWorker {
 public:
  AdWorker();
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Runs `work` on the worker once the clock given to AdvanceTo reaches `due`; work due at the
  // same time runs in posting order.
  void Post(double due, std::function<void()> work);
  // Main thread, once per frame.
  void AdvanceTo(double now);
  // When the earliest work waiting is due; none when nothing waits.
  std::optional<double> NextDue();
  std::thread::id threadId() const { return thread_.get_id(); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable caughtUp_;
  std::multimap<double, std::function<void()>> pending_;
  double clock_ = 0.0;
  uint64_t requested_ = 0;
  uint64_t reached_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace emberglen::adsdk
