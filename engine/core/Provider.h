#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

// An answer a lower part asks for and a part above it gives, so the lower one never names the
// higher (the selected instrument, whether an advert showed, the banner's height on a canvas). The
// giver keeps the subscription; once it ends there is no answer again. The latest giver wins.
template <typename Signature>
class Provider;

template <typename R, typename... Args>
class Provider<R(Args...)> {
 public:
  Provider() = default;
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;

  Subscription Provide(std::function<R(Args...)> answer) {
    const int id = ++state_->lastId;
    state_->id = id;
    state_->answer = std::move(answer);
    return Subscription([state = std::weak_ptr<State>(state_), id] {
      const auto live = state.lock();
      if (!live || live->id != id) return;
      live->id = 0;
      live->answer = nullptr;
    });
  }

  // None while nobody gives the answer.
  std::optional<R> Ask(Args... args) const {
    if (!state_->answer) return std::nullopt;
    return state_->answer(args...);
  }

 private:
  // Shared with the subscriptions, which find it gone once the provider is destroyed.
  struct State {
    std::function<R(Args...)> answer;
    int id = 0;
    int lastId = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
