#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoSingleton.h"

namespace engine {
class GameObject;
}

namespace emberglen {

// The column dividers of the board.
class GameLine : public engine::MonoSingleton<GameLine> {
 public:
  std::string linePrefeb = "GameLineDivider";
  std::vector<engine::GameObject*> lines;

  // Places lineCount − 1 dividers evenly over the reference width, reusing those made before.
  void SetLine(int lineCount);
};

}  // namespace emberglen
