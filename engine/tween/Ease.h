#pragma once

namespace engine {

// Penner's easing curves, named as game code names them.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The curve at `t` in [0, 1]. Returns exactly 0 at t <= 0 and exactly 1 at t >= 1, so end values
// land without drift; Back curves overshoot by the usual 1.70158.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
