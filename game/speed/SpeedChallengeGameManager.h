#pragma once

#include <memory>
#include <optional>

#include "data/Difficulty.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MonoSingleton.h"
#include "game/common/BoardRunHost.h"
#include "song/GameMode.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

class SongData;
class Song;
class SpeedChallengeGameBoardManager;
class SpeedChallengeUI;

// Runs one speed challenge: random Hard songs one after another on one endless board whose tempo
// rises at every tier row, scored in songs completed plus the part of the current song passed,
// ended by the first miss, with the best score kept and jewels paid by the tempo steps gained.
class SpeedChallengeGameManager : public engine::MonoSingleton<SpeedChallengeGameManager>, public BoardRunHost {
 public:
  static constexpr Difficulty kDifficulty = Difficulty::Hard;
  // The draws of a random song of a difficulty before the first such song by id is taken instead.
  static constexpr int kMaxSongDraws = 1000;

  // The song now on the board; replaced at each song change.
  static inline std::shared_ptr<SongData> currentSong;

  float songPercentage = 0.f;
  int songCompleteCount = 0;
  int currentTier = 0;
  int currentScore = 0;
  bool isStartGame = false;
  bool isPlaying = false;
  bool isBonusTime = false;
  bool isEndGame = false;

  engine::Image* afterBackground = nullptr;
  SpeedChallengeUI* speedChallengeUI = nullptr;
  engine::GameObject* homeButton = nullptr;
  engine::GameObject* scorePanel = nullptr;
  engine::CoroutineHandle gameLoopCoroutine;

  void Init();
  void RestartGame() { Init(); }
  // Sets currentSong to a random song of that difficulty; false, leaving it as it was, when the
  // table has none.
  bool SetRandomSong(Difficulty difficulty);
  void GameStart();
  void GameLoopStart();
  void UpgradeTier(int passedRow);
  void SetScore();
  float GetScore() const { return songPercentage + static_cast<float>(songCompleteCount); }
  void ClearSong();
  void GameOver(int gameOverRow) override;
  int GetRewardJewelCount() const { return 2 * currentTier + 2; }
  void ShowGameResult();
  void ReturnToLobby();
  void SetGameRestart();

  // The "faster" announcement's step for a tier reached: 1 up to the fourth speed-up, 2 up to the
  // ninth, 3 up to the fourteenth, 4 from then on.
  static int SpeedUpStep(int tier);

  bool IsPlaying() const override { return isPlaying; }
  void ShortTileCleared() override { SetScore(); }
  void HoldEnded(int, int) override { SetScore(); }
  void TierRowPassed(int passedRow) override { UpgradeTier(passedRow); }
  void StartTouched(const std::optional<GameMode>&) override { GameStart(); }
  void ResumeTouched() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Coroutine GameLoop();
  engine::Coroutine GameOverSequence(int gameOverRow);
  // Reads every chart of the mode's difficulty and sizes the board's lists for the longest, once a
  // scene: a song change mid-run then parses and allocates nothing.
  void PrepareSongs();
  // The tempo record this mode plays every song at.
  static std::optional<GameMode> CrownMode(const Song& song);

  SpeedChallengeGameBoardManager* board_ = nullptr;
  // The chart on the board, kept alive while the board lays it.
  std::shared_ptr<const Song> chart_;
  engine::CoroutineHandle gameOverCoroutine_;
  bool songsPrepared_ = false;
};

}  // namespace emberglen
