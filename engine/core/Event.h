#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a control announces to (onClick, onValueChanged). A listener may add or
// remove listeners, itself included, while the event is being invoked: removed ones are not called
// again, added ones first hear the next invocation.
template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    const int id = ++lastId_;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
    return id;
  }

  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const std::shared_ptr<Entry>& e) {
      if (e->id != id) return false;
      e->live = false;
      return true;
    });
  }

  void RemoveAllListeners() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }

  size_t listenerCount() const { return entries_.size(); }

  void Invoke(Args... args) const {
    // Runs over a snapshot so listeners can edit the list; the shared entries carry removals.
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->live) e->listener(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int lastId_ = 0;
};

}  // namespace engine
