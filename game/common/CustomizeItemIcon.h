#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

struct CustomizeItemData;

// An editor item's picture wherever an item is shown outside the editor: the reward lines.
class CustomizeItemIcon : public engine::Behaviour {
 public:
  engine::Image* icon = nullptr;

  // An item without a picture hides the icon.
  void SetIcon(const CustomizeItemData& itemData);

  // Builds the icon stretched over `root`.
  static CustomizeItemIcon* Create(engine::GameObject* root);
};

}  // namespace emberglen
