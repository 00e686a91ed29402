#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Holds one listener on an event and removes it when it is destroyed or reset, so a listener ends
// with the object that keeps the subscription (a behaviour's member ends at its OnDestroy). It may
// outlive its event.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }
  explicit operator bool() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

// A list of listeners a control announces to (onClick, onValueChanged). A listener may add or
// remove listeners, itself included, while the event is being invoked: removed ones are not called
// again, added ones first hear the next invocation.
template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    const int id = ++state_->lastId;
    state_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
    return id;
  }

  // The listener stays until the returned subscription ends.
  Subscription Subscribe(Listener listener) {
    const int id = AddListener(std::move(listener));
    return Subscription([state = std::weak_ptr<State>(state_), id] {
      if (const auto live = state.lock()) Remove(*live, id);
    });
  }

  void RemoveListener(int id) { Remove(*state_, id); }

  void RemoveAllListeners() {
    for (auto& e : state_->entries) e->live = false;
    state_->entries.clear();
  }

  size_t listenerCount() const { return state_->entries.size(); }

  void Invoke(Args... args) const {
    // Runs over a snapshot so listeners can edit the list; the shared entries carry removals.
    const auto snapshot = state_->entries;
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
  // Shared with the subscriptions, which find it gone once the event is destroyed.
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    int lastId = 0;
  };

  static void Remove(State& state, int id) {
    std::erase_if(state.entries, [id](const std::shared_ptr<Entry>& e) {
      if (e->id != id) return false;
      e->live = false;
      return true;
    });
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
