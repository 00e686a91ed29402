/*
 * Animates one value through an accessor, a plain struct that reads it, writes it, reports whether
 * its owner lives and drops what it holds. The accessor type is a template parameter, so all of
 * them must offer the same members. TweenNode decides when to act; ValueTween captures the start
 * in Startup or MakeFrom and blends towards the end in Render.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenNode.h"

namespace engine {

namespace tweenvalue {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float Add(float a, float b) { return a + b; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace tweenvalue

// A field of an object, written directly: no call per frame beyond the write.
template <typename V>
struct FieldAccess {
  // Valid only while `alive` has not expired, so Alive must be checked before Get or Set.
  V* field;
  const void* key;
  std::weak_ptr<void> alive;

  V Get() const { return *field; }
  void Set(V value) const { *field = value; }
  bool Alive() const { return !alive.expired(); }
  void Release() {}
};

// The pivot's position in the parent's space, kept through anchoredPosition.
struct LocalPositionAccess {
  RectTransform* transform;
  const void* key;
  std::weak_ptr<void> alive;

  // A reference point of (100, 50) and an anchoredPosition of (10, -5) give (110, 45). Set asks
  // for the point again on each write.
  Vector2 Get() const { return transform->anchorReferencePoint() + transform->anchoredPosition; }
  void Set(Vector2 value) const { transform->anchoredPosition = value - transform->anchorReferencePoint(); }
  bool Alive() const { return !alive.expired(); }
  void Release() {}
};

// Caller-supplied getter and setter; tied to a target object's lifetime when one is given.
template <typename V>
struct FunctionAccess {
  // Both functions must be set, since calling an empty std::function throws.
  std::function<V()> getter;
  std::function<void(V)> setter;
  const void* key = nullptr;
  std::weak_ptr<void> alive;
  bool hasTarget = false;

  V Get() const { return getter(); }
  void Set(V value) const { setter(value); }
  // A default weak_ptr already reads as expired, so hasTarget is needed to tell "no target" from
  // "target destroyed".
  bool Alive() const { return !hasTarget || !alive.expired(); }
  void Release() {
    getter = nullptr;
    setter = nullptr;
  }
};

// Moves one value from its start (read when the tween first plays) to an end value.
template <typename V, typename Access>
class ValueTween final : public TweenNode {
 public:
  // setting_ keeps the argument as given, because SetRelative may still turn it into an offset
  // before the first play.
  ValueTween(Access access, V end, float duration, Ease ease)
      : TweenNode(duration, ease), access_(std::move(access)), setting_(end), end_(end) {}

  void SetRelative(bool relative) override { relative_ = relative; }

  // With a current value of 10 and a setting of 30, it runs from 30 to 10, or from 40 to 10 when
  // relative. MarkStarted keeps Startup from later capturing the start value written here as if it
  // were the original.
  void MakeFrom(bool relative) override {
    if (!Alive()) return;
    const V current = access_.Get();
    start_ = relative ? tweenvalue::Add(current, setting_) : setting_;
    end_ = current;
    relative_ = false;
    MarkStarted();
    access_.Set(start_);
  }

  void Release() override {
    TweenNode::Release();
    access_.Release();
  }

 protected:
  void Startup() override {
    start_ = access_.Get();
    end_ = relative_ ? tweenvalue::Add(start_, setting_) : setting_;
  }

  // Tests the raw progress, not the eased one, so a curve that overshoots mid-way does not snap to
  // an end early.
  void Render(float progress, float eased, int /*loop*/) override {
    if (progress >= 1.f) {
      access_.Set(end_);
    } else if (progress <= 0.f) {
      access_.Set(start_);
    } else {
      access_.Set(tweenvalue::Lerp(start_, end_, eased));
    }
  }

  bool TargetAlive() const override { return access_.Alive(); }
  // The null test stops tweens without a target, whose key is null, from matching a null object.
  bool Targets(const void* object) const override { return object && object == access_.key; }

 private:
  Access access_;
  V setting_;
  V start_{};
  V end_;
  bool relative_ = false;
};

}  // namespace engine
