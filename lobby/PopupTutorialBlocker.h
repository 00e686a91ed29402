#pragma once

#include "engine/core/Math.h"
#include "frame/Popup.h"

namespace engine {
class GameObject;
}

namespace emberglen {

// The tutorial's pointer: a dimmed screen with one see-through window that the player must tap.
// Touches outside the window stop here; a tap inside closes the blocker and is not passed on, so
// the opener's close action is what the tap does. Opened as PopupType::PopupTutorialBloker. The
// template turns the back key off for it, so the tutorial cannot be skipped.
class PopupTutorialBlocker : public Popup {
 public:
  // Seconds of one bob of the pointer and how far it travels, in canvas units.
  static constexpr float kBobPeriod = 0.9f;
  static constexpr float kBobDistance = 28.f;
  // Gap between the window's edge and the arrow's tip, and between the arrow's tail and the hint.
  static constexpr float kPointerGap = 36.f;
  static constexpr float kHintGap = 20.f;
  // The least room the hint keeps from the screen's sides.
  static constexpr float kHintMargin = 24.f;

  // The see-through window, object "Window"; a tap on it closes the blocker.
  engine::GameObject* window = nullptr;
  // The glowing rim around the window.
  engine::GameObject* frame = nullptr;
  // The four dimmed panels around the window; each one swallows touches.
  engine::GameObject* shadeTop = nullptr;
  engine::GameObject* shadeBottom = nullptr;
  engine::GameObject* shadeLeft = nullptr;
  engine::GameObject* shadeRight = nullptr;
  // The arrow with its hint text beyond its tail; it points at the window from below where there
  // is room, else from above. Only the arrow turns, so the hint always reads upright.
  engine::GameObject* pointer = nullptr;
  engine::GameObject* arrow = nullptr;
  engine::GameObject* hint = nullptr;

  // Anchors the window at `viewportPos` (0..1 of the screen, y up; both anchors), centred on it,
  // `checkerSize` canvas units large.
  void SetData(engine::Vector2 viewportPos, engine::Vector2 checkerSize);
  // A tap inside the window: closes the blocker when it is the top popup.
  void OnClickWindow();

  // Registers the template under "PopupTutorialBloker" with the popup registry.
  static void RegisterTemplate();

 protected:
  void Update() override;

 private:
  // Where the pointer rests, before its bob.
  engine::Vector2 pointerRest_{};
  // +1 when the pointer sits above the window (pointing down), -1 below (pointing up).
  float pointerSide_ = 1.f;
  float bobTime_ = 0.f;
};

}  // namespace emberglen
