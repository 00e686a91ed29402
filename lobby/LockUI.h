#pragma once

#include "data/UnlockType.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace emberglen {

// The lock box of songs, tiles and items: what is still owed (a jewel price, adverts watched of
// those needed, puzzle pieces collected) and the unlock type's icon.
class LockUI : public engine::Behaviour {
 public:
  engine::Text* textPrice = nullptr;
  engine::Image* imageUnlockType = nullptr;

  // Hidden when `unlock` is Free or `value` has reached `price`.
  void SetLockUI(UnlockType unlock, int value, int price);

  // Over the whole of `root`: the icon at the left end, the text beside it.
  static LockUI* Build(engine::GameObject& root);
};

}  // namespace emberglen
