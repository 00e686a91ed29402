#pragma once

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/core/Object.h"

namespace emberglen {
class GameManager;
}

namespace emberglen::app {

// What a soak counted: runs started, their endings, continues by how they were paid, jewels and
// the memory the process held.
struct SoakFigures {
  int runs = 0;
  int runsEnded = 0;
  int clears = 0;
  int gameOvers = 0;  // continue offers opened, one per miss
  int continuesJewel = 0;
  int continuesAd = 0;
  int jewels = 0;        // the balance
  int jewelsEarned = 0;  // every rise of the balance added up
  long frames = 0;
  long peakRssKb = 0;
  std::optional<long> rssKbAfterRun20;
  long rssKbAfterLastRun = 0;

  // The soak's one line: the counts above under snake-case names.
  nlohmann::json ToJson() const;
};

// Watches the game after every frame and counts from what it shows: a run starts when a start
// tile is touched, ends when the result flow begins, and a continue is a rise of the run's
// continue count, paid in jewels when the balance fell in that same frame.
class SoakTally {
 public:
  // The run whose end is sampled as the comparison point of a long soak.
  static constexpr int kReferenceRun = 20;

  void Observe();
  const SoakFigures& figures() const { return figures_; }
  // Frames since the last run started, or since the first frame before any.
  long framesSinceRunStart() const { return figures_.frames - lastStartFrame_; }

 private:
  void ObserveRun(const GameManager& run);
  bool GameOverOpen() const;

  SoakFigures figures_;
  engine::Ref<GameManager> run_;
  bool started_ = false;
  bool ended_ = false;
  int restartCount_ = 0;
  bool gameOverOpen_ = false;
  std::optional<int> lastJewels_;
  int jewelDrop_ = 0;  // how far the balance fell in this frame
  long lastStartFrame_ = 0;
};

}  // namespace emberglen::app
