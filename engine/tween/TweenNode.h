#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;

// The running state of one tween or sequence: timing, loops, callbacks and its target's lifetime.
// Handles share it with the TweenManager, or with the sequence it was added to; game code only
// ever sees the handles.
class TweenNode {
 public:
  TweenNode(float duration, Ease ease) : ease(ease), duration_(duration > 0.f ? duration : 0.f) {}
  virtual ~TweenNode() = default;
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;

  Ease ease;
  float delay = 0.f;
  int loops = 1;  // -1: until killed
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  float duration() const { return duration_; }
  // Delay plus every loop.
  double fullDuration() const { return delay + activeDuration(); }
  bool started() const { return started_; }
  bool killed() const { return killed_; }
  bool complete() const { return complete_; }
  bool nested() const { return nested_; }
  bool playing() const { return !killed_ && !complete_ && !paused_; }
  // False once its target, or the object it is linked to, is destroyed.
  bool Alive() const;
  bool Concerns(const void* object) const { return object == linkKey_ || Targets(object); }

  // The manager's per-frame step.
  void Advance(float deltaTime);
  // Shows the state `time` seconds after this node's start (delay included) and fires callbacks.
  void Goto(double time);
  // Back to the start values, ready to play again (the delay too).
  void Restart();
  // Jumps to the end values and calls OnComplete; an endless tween ends after its first loop.
  void Complete();
  void Kill(bool complete);
  void SetPaused(bool paused) { paused_ = paused; }
  void SetLink(const Object& owner);
  // From now on the sequence it joined drives it; its own controls do nothing.
  void MarkNested() { nested_ = true; }
  // Shows the start values without firing anything (restarts, and sequences rewinding).
  void Rewind();
  // Drops callbacks once killed, so their captures are freed and handle cycles broken.
  virtual void Release();

  virtual void SetRelative(bool /*relative*/) {}
  // Swaps the end value for the current one and shows it at once.
  virtual void MakeFrom(bool /*relative*/) {}

 protected:
  // Captures start values the first time the node plays past its delay.
  virtual void Startup() {}
  // `progress` is the raw position in the current loop, already mirrored on a yoyo's way back;
  // 0 and 1 must show the exact start and end values.
  virtual void Render(float progress, float eased, int loop) = 0;
  virtual void RenderStart() { Render(0.f, 0.f, 0); }
  virtual bool TargetAlive() const { return true; }
  virtual bool Targets(const void* /*object*/) const { return false; }

  void SetDuration(float duration) { duration_ = duration; }
  // For From(): start values are already known and shown.
  void MarkStarted() {
    started_ = true;
    position_ = 0.0;
  }

 private:
  double activeDuration() const;

  float duration_;
  double elapsed_ = 0.0;
  double position_ = -1.0;
  const void* linkKey_ = nullptr;
  std::weak_ptr<void> link_;
  bool started_ = false;
  bool killed_ = false;
  bool complete_ = false;
  bool paused_ = false;
  bool nested_ = false;
};

}  // namespace engine
