#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

class PopupCustomizeTile;

// One skin colour of the editor's simple colour panel, fixed by the layout.
class BodyColorButton : public engine::Behaviour {
 public:
  // Colours closer than this in every channel count as the button's own.
  static constexpr float kSameColorDistance = 0.00001f;

  engine::Color color;
  engine::Image* colorImage = nullptr;
  engine::GameObject* selectImage = nullptr;
  PopupCustomizeTile* editor = nullptr;

  // The tap: the selected design takes the button's colour.
  void SelectColor();
  // The mark shows when `current` is the button's colour.
  void SetSelectImage(const engine::Color& current);

 protected:
  // The picture takes the button's colour.
  void Start() override;
};

}  // namespace emberglen
