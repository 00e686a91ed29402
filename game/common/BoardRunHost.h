#pragma once

#include <optional>

#include "song/GameMode.h"

namespace emberglen {

// What a board and its tiles tell the run that owns them. Each mode's run manager answers in its
// own terms: a classic run adds a point for a short tile, a speed run recomputes its score from the
// board, a versus match scores the opponents along.
class BoardRunHost {
 public:
  virtual bool IsPlaying() const = 0;
  virtual void ShortTileCleared() = 0;
  // A hold ended with `points` earned on a tile `length` rows long.
  virtual void HoldEnded(int points, int length) = 0;
  // Every tile of `passedRow` is dealt with.
  virtual void TierRowPassed(int passedRow) = 0;
  virtual void GameOver(int gameOverRow) = 0;
  // A start tile was touched; only the classic run's start tiles carry a tempo.
  virtual void StartTouched(const std::optional<GameMode>& mode) = 0;
  // The restart tile of a paused or continued run was touched.
  virtual void ResumeTouched() = 0;

 protected:
  ~BoardRunHost() = default;
};

}  // namespace emberglen
