#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to one tween from the builders in Tweens.h:
//   DOScale(rt, 1.1f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([this] { ... });
// Tweens move in the frame's tween pass, the first one after they are made, with Ease::OutQuad
// unless told otherwise (the curve game code was tuned with).
class Tween : public TweenSettings<Tween> {
 public:
  using TweenSettings::TweenSettings;

  // Plays from the given value to the current one instead; the target shows the given value at
  // once, so nothing flashes before the first frame. With `relative`, the given value is an offset.
  Tween& From(bool relative = false);
  // The given end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
};

}  // namespace engine
