#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Image;

// The ring drawn around the control with the keyboard focus (the committed focus ring, tinted). It
// is one object made the last child of the control it marks, so it draws over the control, follows
// its tweens and hides with it; it takes no touches.
class FocusHighlight {
 public:
  // Canvas units the ring stands out from the control on every side.
  static constexpr float kOutset = 14.f;

  // The tint; the game gives its palette's colour.
  void SetColor(Color color);
  // Marks `target`, or hides with none.
  void Follow(GameObject* target);
  // The ring's object while it marks a control, else nullptr.
  GameObject* shown() const;

 private:
  void Create(GameObject& target);

  Ref<GameObject> object_;
  Ref<Image> image_;
  Color color_ = Color::white();
};

}  // namespace engine
