#pragma once

#include "frame/SceneClass.h"

namespace emberglen {

// The classic run scene: builds the canvas, the board, the run controller and its display, and
// configures the frame when the scene is shown.
class SceneGame : public SceneClass {
 public:
  static inline const char* const kSceneName = "Game";
  // The frame-rate target during runs.
  static constexpr int kFPS = 50;

  SceneGame() { sceneType = SceneType::Game; }

  // Every run of this session is a practice run: the bot plays them.
  static inline bool practiceRuns = false;

  // Registers the scene builder with the engine's scene manager.
  static void Register();
  // Builds the scene's tree; the run starts by itself when `GameManager::currentSong` is set. The
  // runs of a practice scene play on a scratch copy of the player's record, dropped with the scene.
  static void Build(bool practice = practiceRuns);

  // No currency overlays over a run.
  void SetCurrencyLayer() override;

 protected:
  void Start() override;
};

}  // namespace emberglen
