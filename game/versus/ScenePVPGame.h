#pragma once

#include "frame/SceneClass.h"

namespace emberglen {

// The versus scene: the board, the four player slots across the top, the player's score, the
// announcement line and the match-making panel, run by the match manager.
class ScenePVPGame : public SceneClass {
 public:
  static inline const char* const kSceneName = "PVPGame";
  // The frame-rate target during matches.
  static constexpr int kFPS = 50;

  ScenePVPGame() { sceneType = SceneType::PVPGame; }

  static void Register();
  static void Build();

  // No currency overlays over a match.
  void SetCurrencyLayer() override;

 protected:
  void Start() override;
};

}  // namespace emberglen
