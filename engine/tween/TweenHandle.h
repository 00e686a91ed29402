#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Object;

// A shared handle to a tween or sequence. Cheap to copy and safe to keep: once the tween is
// killed (or its target destroyed) every call is a harmless no-op. An empty handle behaves as a
// killed tween.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}

  // Not yet killed: playing, paused, waiting out its delay, or kept after completing.
  bool IsActive() const { return node_ && !node_->killed(); }
  bool IsPlaying() const { return node_ && node_->playing(); }
  bool IsComplete() const { return node_ && node_->complete(); }
  // Stops it where it is; with `complete`, jumps to the end first and calls OnComplete.
  // Each control holds its own reference: a callback run from it may reassign this very handle.
  void Kill(bool complete = false) {
    if (auto n = node_) n->Kill(complete);
  }
  void Complete() {
    if (auto n = node_) n->Complete();
  }
  // Plays again from the start values (and the delay); for tweens kept with SetAutoKill(false).
  void Restart() {
    if (auto n = node_) n->Restart();
  }
  void Pause() {
    if (node_) node_->SetPaused(true);
  }
  void Play() {
    if (node_) node_->SetPaused(false);
  }
  float Duration() const { return node_ ? node_->duration() : 0.f; }

  const std::shared_ptr<TweenNode>& node() const { return node_; }

 protected:
  TweenNode* settable() const { return node_ && !node_->killed() ? node_.get() : nullptr; }

  std::shared_ptr<TweenNode> node_;
};

// The chainable settings shared by tweens and sequences; each returns the handle it was called on.
template <typename Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self& SetEase(Ease ease) {
    if (TweenNode* n = settable()) n->ease = ease;
    return self();
  }
  Self& SetDelay(float seconds) {
    if (TweenNode* n = settable()) n->delay = seconds > 0.f ? seconds : 0.f;
    return self();
  }
  // `count` -1 loops until killed.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (TweenNode* n = settable()) {
      n->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
      n->loopType = type;
    }
    return self();
  }
  // With `ignoreTimeScale`, plays on real time: popups still animate while the game is paused.
  Self& SetUpdate(bool ignoreTimeScale) {
    if (TweenNode* n = settable()) n->ignoreTimeScale = ignoreTimeScale;
    return self();
  }
  // With false the tween stays after completing, to be replayed with Restart().
  Self& SetAutoKill(bool autoKill) {
    if (TweenNode* n = settable()) n->autoKill = autoKill;
    return self();
  }
  // Dies with `owner` too, e.g. the behaviour whose `this` its callbacks capture.
  Self& SetLink(const Object& owner) {
    if (TweenNode* n = settable()) n->SetLink(owner);
    return self();
  }
  Self& OnComplete(std::function<void()> callback) {
    if (TweenNode* n = settable()) n->onComplete = std::move(callback);
    return self();
  }
  // Called after every change of value.
  Self& OnUpdate(std::function<void()> callback) {
    if (TweenNode* n = settable()) n->onUpdate = std::move(callback);
    return self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// `co_await tween`: resumes the routine in the frame after the tween completes or is killed.
struct TweenAwaiter {
  std::shared_ptr<TweenNode> node;
  bool await_ready() const noexcept { return Finished(node.get()); }
  void await_suspend(Coroutine::Handle routine) {
    Until{[node = node] { return Finished(node.get()); }}.await_suspend(routine);
  }
  void await_resume() const noexcept {}

  static bool Finished(const TweenNode* n) { return !n || n->killed() || n->complete(); }
};
inline TweenAwaiter operator co_await(const TweenHandle& tween) { return TweenAwaiter{tween.node()}; }

}  // namespace engine
