#pragma once

#include <memory>
#include <optional>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoSingleton.h"
#include "game/common/BoardRunHost.h"
#include "song/GameMode.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace emberglen {

class InGameStateUI;
class SongData;

// Runs one classic run of `currentSong`: lays the board, waits for a start tile, drives the board
// every frame, counts the score, raises tier and tempo at the chart's markers, runs bonus time after
// each play-through, and hands the outcome to the result screen and the player record.
class GameManager : public engine::MonoSingleton<GameManager>, public BoardRunHost {
 public:
  // Set by the lobby before the game scene loads; survives scene changes.
  static inline std::shared_ptr<SongData> currentSong;

  std::optional<GameMode> currentMode;
  int currentTier = 0;
  int originTier = 0;
  int currentScore = 0;
  int collectedJewel = 0;
  int songPlayCount = 0;
  int restartCount = 0;
  int getPresentBoxCount = 0;
  bool isStartGame = false;
  bool isPlaying = false;
  bool isBonusTime = false;
  bool isEndGame = false;

  InGameStateUI* ingameStateUI = nullptr;
  engine::GameObject* extraUI = nullptr;
  engine::Image* afterBackground = nullptr;
  engine::RectTransform* selectInstrumentPanel = nullptr;
  engine::CoroutineHandle gameLoopCoroutine;

  void Init();
  void GameStart(GameMode mode);
  void AddScore(int addScore);
  void UpgradeTier(int passedRow);
  void SongClear();
  void BonusEnd();
  void GameOver(int gameOverRow) override;
  void SetGameRestart();
  void GameReStart();
  // Escape, or the app going to the background, mid-run: the run stops at a restart tile and the
  // pause popup opens; a run already waiting on its restart tile only opens the popup again. Returns
  // whether there was a run to pause.
  bool PauseGame();
  // The pause popup's way out: the run ends unfinished and the lobby opens.
  void LeaveRun();
  void ShowGameResult();
  void OpenResultPopup();
  void ReturnToLobby();
  void RestartGame();
  bool IsPlayedTier(int tier) const;
  bool GetCanPresentBoxCreate(int tier) const;
  int GetRewardJewelCount() const;
  void SetInstrumentPanelPos();
  // Brings the instrument toggles up to date after an instrument is unlocked during the run.
  void RefreshInstrumentButtons();

  // The classic run behind a board's run host, or nullptr when another mode's run owns it.
  static GameManager* Of(BoardRunHost* host) { return dynamic_cast<GameManager*>(host); }

  bool IsPlaying() const override { return isPlaying; }
  void ShortTileCleared() override { AddScore(1); }
  void HoldEnded(int points, int) override { AddScore(points); }
  void TierRowPassed(int passedRow) override { UpgradeTier(passedRow); }
  void StartTouched(const std::optional<GameMode>& mode) override;
  void ResumeTouched() override { GameReStart(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void GameLoopStart();
  bool IsWaitingForRestartTile() const;
  engine::Coroutine GameLoop();
  engine::Coroutine GameOverSequence(int gameOverRow);

  engine::CoroutineHandle gameOverCoroutine_;
};

}  // namespace emberglen
