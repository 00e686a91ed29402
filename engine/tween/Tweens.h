#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;

// Builders named after the calls game code makes on its components. Each tween reads its start
// value when it first plays (after its delay) and dies with its target.
Tween DOScale(RectTransform& target, Vector2 to, float duration);
Tween DOScale(RectTransform& target, float to, float duration);
Tween DOAnchorPos(RectTransform& target, Vector2 to, float duration);
Tween DOAnchorPosX(RectTransform& target, float to, float duration);
Tween DOAnchorPosY(RectTransform& target, float to, float duration);
// The pivot's position in the parent's space.
Tween DOLocalMove(RectTransform& target, Vector2 to, float duration);
// z rotation in degrees.
Tween DOLocalRotate(RectTransform& target, float degrees, float duration);
// Swings the z rotation around its start and ends exactly there. `strength` in degrees bounds every
// swing; `vibrato` swings per second; `randomness` in degrees (0 to 180) bends each swing's
// direction; with `fadeOut` the swings shrink to nothing by the end.
Tween DOShakeRotation(RectTransform& target, float duration, float strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOFade(CanvasGroup& target, float to, float duration);
// The colour's alpha only.
Tween DOFade(Graphic& target, float to, float duration);
Tween DOColor(Graphic& target, Color to, float duration);
// Kills the tweens of this target; see TweenManager::Kill.
int DOKill(RectTransform& target, bool complete = false);
int DOKill(Object& target, bool complete = false);

// Tweens of anything else, sequences and killing by target.
class Tweens {
 public:
  // A value reached through a getter and a setter. With a `target`, the tween dies with it and
  // Kill(target) reaches it.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                  const Object* target = nullptr);
  // A float that lives inside `target` (a field of a behaviour, say).
  static Tween To(float& value, float to, float duration, const Object& target);
  // A value that belongs to nobody: `onValue` receives each step from `from` to `to`.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

  static int Kill(const Object& target, bool complete = false);
  static int Kill(const RectTransform& target, bool complete = false);
  static void KillAll(bool complete = false);
};

}  // namespace engine
