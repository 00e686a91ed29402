#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace emberglen::adsdk {

// An ad event with any number of handlers. The network raises it on its worker thread while the
// game adds and removes handlers on the main thread; a removal waits for a running raise, so a
// removed handler is never called afterwards.
template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }

  void RemoveListener(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }

  void Invoke(Args... args) {
    std::lock_guard lock(mutex_);
    for (const auto& [id, handler] : handlers_) handler(args...);
  }

 private:
  std::recursive_mutex mutex_;
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

}  // namespace emberglen::adsdk
