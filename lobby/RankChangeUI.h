#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace emberglen {

// The arrow and count of a song's move in the weekly chart.
class RankChangeUI : public engine::Behaviour {
 public:
  engine::Text* textRankChange = nullptr;
  engine::Image* imageRankChange = nullptr;

  // 0 hides both; otherwise the count is the size of the move and the arrow its direction.
  void SetRankChange(int deltaChange);

  // Arrow on the left, count on the right, over `root`'s rect.
  static RankChangeUI* Build(engine::GameObject& root);
};

}  // namespace emberglen
