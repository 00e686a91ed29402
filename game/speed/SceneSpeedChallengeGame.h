#pragma once

#include "frame/SceneClass.h"

namespace emberglen {

// The speed-challenge scene: the endless board, the run's manager and its texts, the ready screen's
// home button and records, and the tier widget.
class SceneSpeedChallengeGame : public SceneClass {
 public:
  static inline const char* const kSceneName = "SpeedChallengeGame";
  // The frame-rate target during runs.
  static constexpr int kFPS = 50;

  SceneSpeedChallengeGame() { sceneType = SceneType::SpeedChallengeGame; }

  // Every run of this session is a practice run: the bot plays them in the window.
  static inline bool practiceRuns = false;

  static void Register();
  // Runs of a practice scene play on a scratch copy of the player's record, dropped with the scene.
  static void Build(bool practice = practiceRuns);

  // No currency overlays over a run.
  void SetCurrencyLayer() override;
  void GoToLobby();

 protected:
  void Start() override;
};

}  // namespace emberglen
