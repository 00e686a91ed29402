#pragma once

#include <filesystem>

#include "engine/core/Behaviour.h"

namespace emberglen {

// The developer scene: the classic run on any chart file on disk, so a chart can be played before it
// joins the catalogue, on a scratch copy of the player's record. The shipped flow never enters it.
class SceneTestSong : public engine::Behaviour {
 public:
  static inline const char* const kSceneName = "TestSong";

  // The chart the next load of the scene plays.
  static inline std::filesystem::path chartFile;

  static void Register();
  static void Build();
};

}  // namespace emberglen
