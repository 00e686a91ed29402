#pragma once

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace emberglen {

class LockUI;

// The pieces both song cards are built from, so the list's card and the updated-song card look
// and press alike. Positions are offsets from the `anchor` point of the parent.
class SongCardParts {
 public:
  struct Preview {
    engine::Button* play = nullptr;
    engine::Button* stop = nullptr;
    engine::Image* gauge = nullptr;
  };

  // A shadowed card face over the whole of `root`; the face takes taps, so a drag over a card
  // still scrolls a list.
  static engine::GameObject* CardFace(engine::GameObject& root, int radius);
  // A round button with a darker lip below it; its picture goes under the child "Face".
  static engine::Button* RoundButton(engine::GameObject* parent, const char* name, engine::Vector2 position,
                                     float diameter, engine::Color face, engine::Vector2 anchor);
  // The round preview control: a ring gauge around a play button and a stop button.
  static Preview PreviewControl(engine::GameObject* parent, engine::Vector2 position, float diameter,
                                engine::Vector2 anchor);
  // A heart toggle ("Favorite") with a touch square of `size`.
  static engine::Toggle* FavoriteToggle(engine::GameObject* parent, engine::Vector2 position, float size,
                                        engine::Vector2 anchor);
  // The lock box ("LockUI"): a dark pill that is also the unlock button.
  static LockUI* LockBox(engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size,
                         engine::Vector2 anchor, engine::Button** button);
  // The difficulty pill with its label.
  static engine::Image* DifficultyBadge(engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size,
                                        engine::Vector2 anchor, engine::Text** label);
};

}  // namespace emberglen
