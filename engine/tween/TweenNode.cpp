/*
 * Turns a running clock into what a tween shows. Advance adds frame time to elapsed_, and Goto
 * maps that to a loop and a progress, renders it, then calls onUpdate and onComplete. Public
 * controls first check that the target still lives, since rendering writes to it.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"

namespace engine {
namespace {

// Summed 1/50 s frames must reach a whole second on the fiftieth frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

double TweenNode::activeDuration() const {
  // Tested before loops, so a zero-length tween ends at once even when set to loop endlessly.
  if (duration_ <= 0.f) return 0.0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration_) * std::max(loops, 1);
}

bool TweenNode::Alive() const {
  if (linkKey_ && link_.expired()) return false;
  return TargetAlive();
}

void TweenNode::SetLink(const Object& owner) {
  linkKey_ = &owner;
  link_ = owner.aliveToken();
}

void TweenNode::Advance(float deltaTime) {
  if (killed_ || nested_) return;
  if (!Alive()) {
    killed_ = true;
    return;
  }
  if (paused_ || complete_) return;
  elapsed_ += deltaTime;
  Goto(elapsed_);
  if (complete_ && autoKill) killed_ = true;
}

void TweenNode::Goto(double time) {
  const double total = activeDuration();
  double t = time - delay;
  if (t + kTimeEpsilon < 0.0 && !started_) return;
  t = std::clamp(t, 0.0, total);
  if (started_ && t == position_) return;
  if (!started_) {
    started_ = true;
    Startup();
  }
  position_ = t;

  const bool atEnd = t + kTimeEpsilon >= total;
  int loop = 0;
  float progress = 1.f;
  if (atEnd) {
    // Names the last loop, not the one after it: a yoyo of 2 loops ends in loop 1, mirrored to
    // progress 0, back at its start.
    loop = std::max(loops, 1) - 1;
  } else {
    const double d = duration_;
    // With delay 0.5, duration 2 and 3 loops, time 3 gives t 2.5, loop 1 and progress 0.25, which
    // a yoyo mirrors to 0.75.
    loop = static_cast<int>(std::floor((t + kTimeEpsilon) / d));
    progress = static_cast<float>(std::clamp((t - loop * d) / d, 0.0, 1.0));
  }
  if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.f - progress;
  Render(progress, EvaluateEase(ease, progress), loop);
  if (onUpdate) onUpdate();
  // onUpdate may have killed this tween, and then completion is not reported.
  if (killed_) return;

  const bool wasComplete = complete_;
  complete_ = atEnd;
  if (atEnd && !wasComplete && onComplete) onComplete();
}

void TweenNode::Rewind() {
  if (started_) {
    RenderStart();
    position_ = 0.0;
  }
  complete_ = false;
}

void TweenNode::Restart() {
  if (killed_ || nested_) return;
  if (!Alive()) {
    killed_ = true;
    return;
  }
  Rewind();
  elapsed_ = 0.0;
  paused_ = false;
}

void TweenNode::Complete() {
  if (killed_ || nested_ || complete_) return;
  if (!Alive()) {
    killed_ = true;
    return;
  }
  if (loops < 0) loops = 1;
  elapsed_ = fullDuration();
  Goto(elapsed_);
  if (complete_ && autoKill) killed_ = true;
}

void TweenNode::Kill(bool complete) {
  if (killed_ || nested_) return;
  if (complete) Complete();
  killed_ = true;
}

void TweenNode::Release() {
  onComplete = nullptr;
  onUpdate = nullptr;
}

}  // namespace engine
