#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoSingleton.h"
#include "game/common/BoardRunHost.h"
#include "game/versus/PVPEnterWhere.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace emberglen {

class PVPGameBoardManager;
class PVPUserProfile;
class PVPWaitingPanel;
class SongData;

// Runs one versus match, staged as an online one: the room fills with simulated opponents, a
// count-down, then the race on one song. The opponents score whenever the player scores and may
// drop out at every scoring event; once the player is out they play on at the song's tempo until
// the player's place is certain. Everything is timed on the game's clock. Losing the network or
// leaving the app ends the match without a result.
class PVPGameManager : public engine::MonoSingleton<PVPGameManager>, public BoardRunHost {
 public:
  static constexpr int kLineCount = 4;
  static constexpr int kSlotCount = 4;
  // Added to every slot's drop-out chance (in percent) at each tier step.
  static constexpr float kGameOverPercentageStep = 0.1f;
  // The end-waiting rows never run slower than this, whatever tempo the chart names.
  static constexpr float kMinWaitingBPM = 30.f;

  // The song of the match; survives scene changes.
  static inline std::shared_ptr<SongData> currentSong;
  static inline PVPEnterWhere enterWhere = PVPEnterWhere::LOBBY;

  // The player's score over the board.
  engine::Text* textScore = nullptr;
  PVPWaitingPanel* pvpWaitingPanel = nullptr;
  // In screen order.
  std::array<PVPUserProfile*, kSlotCount> userProfile{};
  engine::Image* afterBackground = nullptr;
  engine::Text* textInfo = nullptr;
  bool isPlaying = false;
  bool isGameEnd = false;
  int currentScore = 0;
  int currentTier = 0;
  int myProfilePosition = -1;
  // Rows the player has cleared in this match, over every pass of the song.
  int clearedRowCount = 0;
  engine::CoroutineHandle gameLoopCoroutine;

  void Init();
  // A new match from the result: a new song by the versus tier, a new slot, new opponents.
  void Restart();
  void GameStart();
  void GameOver(int gameOverRow) override;
  void AddScore_Normal(int addScore);
  void AddScore_Long(int addScore, int fullScore);
  void UpgradeTier(int passedRow);
  bool IsRankConfirmed() const;
  void GameEnd();
  void GoToLobby();
  // Pops in the localised text of `msgKey` on the announcement line.
  void SetInfoText(const std::string& msgKey);

  // The player's own slot, or nullptr before one is drawn.
  PVPUserProfile* MyProfile() const;

  // The versus match behind a board's run host, or nullptr when another mode's run owns it.
  static PVPGameManager* Of(BoardRunHost* host) { return dynamic_cast<PVPGameManager*>(host); }

  bool IsPlaying() const override { return isPlaying; }
  void ShortTileCleared() override { AddScore_Normal(1); }
  void HoldEnded(int points, int length) override { AddScore_Long(points, length); }
  void TierRowPassed(int passedRow) override { UpgradeTier(passedRow); }
  void StartTouched(const std::optional<GameMode>&) override { GameStart(); }
  // There is no continue in a match.
  void ResumeTouched() override {}

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Coroutine StartRoutine();
  engine::Coroutine GameLoop();
  engine::Coroutine EndWaiting();
  engine::Coroutine InfoText(std::string msgKey);
  void ShowBackground();
  void ScoreOpponents(int fullScore, bool hold);
  void WatchNetwork();
  void StopWatchingNetwork();
  // Network loss or the app left mid-match: the warning, then the lobby.
  void AbortMatch();
  float RowSeconds() const;

  int networkWatch_ = 0;
  bool aborted_ = false;
  engine::CoroutineHandle infoCoroutine_;
};

}  // namespace emberglen
