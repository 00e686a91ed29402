/*
 * Builds the tweens game code asks for. Each value builder picks an accessor for the animated
 * value, and Make wraps it in a ValueTween, registers it with the current TweenManager and returns
 * a handle. The accessor also carries a key, compared when killing by target, and a weak token
 * that tells whether the target still lives. The kill functions just forward to the current
 * manager.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/ShakeRotationTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr Ease kDefaultEase = Ease::OutQuad;

// Callers name V where needed and Access is deduced, so `to` converts to the value's type. Track
// gets its own reference before the handle takes this one; with no manager running, the handle is
// the sole owner and nothing advances the node.
template <typename V, typename Access>
Tween Make(Access access, V to, float duration) {
  auto node = std::make_shared<ValueTween<V, Access>>(std::move(access), to, duration, kDefaultEase);
  TweenManager::Track(node);
  return Tween(std::move(node));
}

// The key is the transform's own address, which DOKill compares, while the lifetime token comes
// from its game object.
template <typename V>
Tween TransformField(RectTransform& target, V* field, V to, float duration) {
  return Make<V>(FieldAccess<V>{field, &target, target.gameObject().aliveToken()}, to, duration);
}

// `field` is a raw pointer guarded only by the token of `target`, so it must live at least as long
// as `target`.
template <typename V>
Tween ComponentField(const Object& target, V* field, V to, float duration) {
  return Make<V>(FieldAccess<V>{field, &target, target.aliveToken()}, to, duration);
}

}  // namespace

Tween DOScale(RectTransform& target, Vector2 to, float duration) {
  return TransformField(target, &target.localScale, to, duration);
}

Tween DOScale(RectTransform& target, float to, float duration) { return DOScale(target, Vector2{to, to}, duration); }

Tween DOAnchorPos(RectTransform& target, Vector2 to, float duration) {
  return TransformField(target, &target.anchoredPosition, to, duration);
}

Tween DOAnchorPosX(RectTransform& target, float to, float duration) {
  // Writes x alone, so it can run beside DOAnchorPosY on the same transform; both share one key,
  // so DOKill stops them together.
  return TransformField(target, &target.anchoredPosition.x, to, duration);
}

Tween DOAnchorPosY(RectTransform& target, float to, float duration) {
  return TransformField(target, &target.anchoredPosition.y, to, duration);
}

Tween DOLocalMove(RectTransform& target, Vector2 to, float duration) {
  // The first pointer is what gets moved, the second is the key for killing by target.
  return Make<Vector2>(LocalPositionAccess{&target, &target, target.gameObject().aliveToken()}, to, duration);
}

Tween DOLocalRotate(RectTransform& target, float degrees, float duration) {
  return TransformField(target, &target.localRotation, degrees, duration);
}

Tween DOShakeRotation(RectTransform& target, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
  auto node = std::make_shared<ShakeRotationTween>(target, duration, strength, vibrato, randomness, fadeOut);
  TweenManager::Track(node);
  return Tween(std::move(node));
}

Tween DOFade(CanvasGroup& target, float to, float duration) {
  return ComponentField(target, &target.alpha, to, duration);
}

Tween DOFade(Graphic& target, float to, float duration) {
  // Points at alpha alone, so red, green and blue set elsewhere during the fade are kept.
  return ComponentField(target, &target.color.a, to, duration);
}

Tween DOColor(Graphic& target, Color to, float duration) {
  return ComponentField(target, &target.color, to, duration);
}

int DOKill(RectTransform& target, bool complete) { return Tweens::Kill(target, complete); }

int DOKill(Object& target, bool complete) { return Tweens::Kill(target, complete); }

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                 const Object* target) {
  FunctionAccess<float> access;
  access.getter = std::move(getter);
  access.setter = std::move(setter);
  // Without a target the key stays null and the tween counts as alive until it is killed; killing
  // by object then reaches it only through SetLink.
  if (target) {
    access.key = target;
    access.alive = target->aliveToken();
    access.hasTarget = true;
  }
  return Make<float>(std::move(access), to, duration);
}

Tween Tweens::To(float& value, float to, float duration, const Object& target) {
  return ComponentField(target, &value, to, duration);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  FunctionAccess<float> access;
  // A constant getter makes `from` the captured start, so the first step does not depend on any
  // outside state.
  access.getter = [from] { return from; };
  access.setter = std::move(onValue);
  return Make<float>(std::move(access), to, duration);
}

int Tweens::Kill(const Object& target, bool complete) {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->Kill(target, complete) : 0;
}

int Tweens::Kill(const RectTransform& target, bool complete) {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->Kill(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
  if (TweenManager* manager = TweenManager::Current()) manager->KillAll(complete);
}

}  // namespace engine
