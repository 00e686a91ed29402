/*
 * Drives a speed run from the ready screen to the result. Init picks a song and lays the board,
 * touching the start tile leads to GameStart, and GameLoop then moves the board once a frame while
 * isPlaying is set. The board reports back through the BoardRunHost callbacks, which update the
 * score, raise the tempo, fetch the next song or end the run. A miss goes through GameOver and its
 * sequence to ShowGameResult, and the popup's retry returns to Init.
 */
#include "game/speed/SpeedChallengeGameManager.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/BackKeyRouter.h"
#include "engine/ui/Image.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "game/speed/PopupSpeedChallengeResult.h"
#include "game/speed/SpeedChallengeGameBoardManager.h"
#include "game/speed/SpeedChallengeUI.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/Song.h"
#include "song/SoundManager.h"

namespace emberglen {

namespace {

constexpr int kLineCount = 4;
constexpr float kResultWaitSeconds = 2.f;

}  // namespace

void SpeedChallengeGameManager::Awake() {
  MonoSingleton::Awake();
  // Off the board, back leaves for the lobby; during a run it pauses, as leaving the app does.
  engine::BackKeyRouter::Register(engine::BackKeyLayer::Scene, *this, [this] {
    // Once the result is up, the key is left to the popup, which has its own back action.
    if (isEndGame) return false;
    if (isPlaying) {
      OnApplicationPause(true);
    } else {
      // Reached from the ready screen, but also while paused and between a miss and its result, as
      // isPlaying is false in all of these.
      ReturnToLobby();
    }
    return true;
  });
}

void SpeedChallengeGameManager::Start() { Init(); }

void SpeedChallengeGameManager::Init() {
  // Set before PrepareSongs, which sizes a list on the board.
  board_ = SpeedChallengeGameBoardManager::Instance();
  PrepareSongs();
  // The song is chosen before any state is reset, so a failure leaves the counters and flags as
  // they were.
  if (!SetRandomSong(kDifficulty)) {
    engine::Log::Warning("speed challenge: the song table has no Hard song to play; back to the lobby");
    ReturnToLobby();
    return;
  }
  isStartGame = isPlaying = isBonusTime = isEndGame = false;
  songPercentage = 0.f;
  songCompleteCount = 0;
  currentTier = 0;
  currentScore = 0;
  // A sequence left running from the previous run would open its result over the new one.
  if (gameOverCoroutine_) StopCoroutine(gameOverCoroutine_);
  gameOverCoroutine_ = {};
  if (gameLoopCoroutine) StopCoroutine(gameLoopCoroutine);
  gameLoopCoroutine = {};

  if (homeButton) homeButton->SetActive(true);
  if (scorePanel) scorePanel->SetActive(true);
  if (speedChallengeUI) speedChallengeUI->Init();
  if (afterBackground) {
    afterBackground->gameObject().SetActive(true);
    afterBackground->color = {1.f, 1.f, 1.f, 0.f};
  }
  board_->SetRunHost(this);
  board_->SetBoardData(*chart_, kLineCount);
}

void SpeedChallengeGameManager::PrepareSongs() {
  if (songsPrepared_) return;
  songsPrepared_ = true;
  size_t longest = 0;
  // Length is counted in chords, and songs without a readable chart are passed over.
  for (const auto& [id, song] : GameDataManager::Instance()->songs) {
    if (!song || song->difficulty != kDifficulty) continue;
    if (const auto chart = song->GetSong()) longest = std::max(longest, chart->chordList.size());
  }
  board_->putTilePosList.reserve(longest);
}

bool SpeedChallengeGameManager::SetRandomSong(Difficulty difficulty) {
  const auto& songs = GameDataManager::Instance()->songs;
  const auto usable = [&](const std::shared_ptr<SongData>& song) {
    return song && song->difficulty == difficulty && song->IsPlayable();
  };
  std::shared_ptr<SongData> chosen;
  const int count = static_cast<int>(songs.size());
  for (int draw = 0; draw < kMaxSongDraws && count > 0 && !chosen; ++draw) {
    // A drawn number is used as an id. With ids 0, 1 and 7 the count is 3, so song 7 is out of the
    // draws' reach and only the search below can find it.
    const auto it = songs.find(engine::Random::Range(0, count));
    if (it != songs.end() && usable(it->second)) chosen = it->second;
  }
  // A table whose ids have gaps may never be drawn into; the first such song by id stands in.
  for (auto it = songs.begin(); !chosen && it != songs.end(); ++it) {
    if (usable(it->second)) chosen = it->second;
  }
  std::shared_ptr<const Song> chart = chosen ? chosen->GetSong() : nullptr;
  // Song and chart are replaced together, and only after the chart has proved to have a mode.
  // GameStart and UpgradeTier rely on this when they use CrownMode's result unchecked.
  if (!chart || !CrownMode(*chart)) return false;
  currentSong = std::move(chosen);
  chart_ = std::move(chart);
  return true;
}

std::optional<GameMode> SpeedChallengeGameManager::CrownMode(const Song& song) {
  const auto crown = song.modeList.find(ModeType::Crown);
  if (crown != song.modeList.end()) return crown->second;
  // Without a crown mode, the last entry in the list's order stands in.
  if (!song.modeList.empty()) return song.modeList.rbegin()->second;
  return std::nullopt;
}

void SpeedChallengeGameManager::GameStart() {
  const auto mode = CrownMode(*chart_);
  isStartGame = true;
  isPlaying = true;
  board_->currentBPM = 0.f;
  board_->SetGoalBPM(static_cast<float>(mode->bpm));
  PlayerDataManager::Instance()->AddSpeedChallengePlayCount();
  if (homeButton) homeButton->SetActive(false);
  if (scorePanel) scorePanel->SetActive(false);
  GameLoopStart();
}

void SpeedChallengeGameManager::GameLoopStart() {
  // Two loops at once would each call MoveBoard in a frame and double the scrolling.
  if (gameLoopCoroutine) StopCoroutine(gameLoopCoroutine);
  gameLoopCoroutine = StartCoroutine(GameLoop());
}

engine::Coroutine SpeedChallengeGameManager::GameLoop() {
  while (true) {
    // A pause only clears the flag; the loop keeps ticking idly until GameOver, Init or a new
    // GameLoopStart stops it.
    if (isPlaying) board_->MoveBoard();
    co_await engine::NextFrame{};
  }
}

void SpeedChallengeGameManager::ResumeTouched() {
  isPlaying = true;
  GameLoopStart();
}

int SpeedChallengeGameManager::SpeedUpStep(int tier) {
  // Tested from the top down, so the first match wins: tier 12 fails 15, passes 10 and gives 3.
  if (tier >= 15) return 4;
  if (tier >= 10) return 3;
  if (tier >= 5) return 2;
  return 1;
}

void SpeedChallengeGameManager::UpgradeTier(int passedRow) {
  const std::vector<int>& rows = chart_->tierUpgradeRowList;
  // The tier cycles through three rows of the chart: with rows 40, 80 and 120, tier 4 has index 1
  // and waits for row 80. The tier carries over to the next song, and each call grants at most one
  // step.
  const size_t index = static_cast<size_t>(currentTier % 3);
  // A chart with fewer tier rows than the step needs gives no further step.
  if (index >= rows.size() || passedRow < rows[index]) return;
  ++currentTier;
  // Added to the goal rather than set, and ClearSong leaves it alone, so a new song starts at the
  // tempo already reached.
  board_->goalBPM += static_cast<float>(CrownMode(*chart_)->ppq);
  if (speedChallengeUI) {
    speedChallengeUI->ShowTextMoreFaster(SpeedUpStep(currentTier));
    speedChallengeUI->ShowTier(currentTier);
  }
}

// The score is whole songs plus the passed part of this one: two songs and a quarter make 2.25.
void SpeedChallengeGameManager::SetScore() {
  songPercentage = board_->GetSongPercentage();
  if (speedChallengeUI) speedChallengeUI->SetScore(GetScore());
  if (afterBackground) afterBackground->color = {1.f, 1.f, 1.f, board_->GetSongProgress()};
}

void SpeedChallengeGameManager::ClearSong() {
  ++songCompleteCount;
  // Cleared together with the count going up, so the finished song isn't counted twice: 2 + 0.98
  // becomes 3 + 0.
  songPercentage = 0.f;
  if (!SetRandomSong(kDifficulty)) return;
  board_->ChangeSong(*chart_);
}

void SpeedChallengeGameManager::GameOver(int gameOverRow) {
  // The loop has to stop before the sequence starts, as both move the board.
  if (gameLoopCoroutine) StopCoroutine(gameLoopCoroutine);
  gameLoopCoroutine = {};
  isPlaying = false;
  board_->currentBPM = 0.f;
  SoundManager::Instance()->PlaySFX("Piano_C1");
  if (gameOverCoroutine_) StopCoroutine(gameOverCoroutine_);
  gameOverCoroutine_ = StartCoroutine(GameOverSequence(gameOverRow));
}

engine::Coroutine SpeedChallengeGameManager::GameOverSequence(int gameOverRow) {
  const float viewHeight = board_->board->rect().height;
  // The offset centres the missed row: a view of 1920 and a tile of 480 give 720, the same space
  // below and above.
  co_await board_->MoveBoardToRow(gameOverRow, (viewHeight - board_->GetTileHeight()) * 0.5f, true);
  co_await engine::Seconds{kResultWaitSeconds};
  // Forgotten before the result opens, so that a later Init doesn't stop a sequence that has
  // already finished.
  gameOverCoroutine_ = {};
  ShowGameResult();
}

void SpeedChallengeGameManager::ShowGameResult() {
  // Retry does nothing until this is set.
  isEndGame = true;
  AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::SpeedChallenge);
  PlayerDataManager* player = PlayerDataManager::Instance();
  // Stored before the popup opens, because SetData compares the run's score with the stored best
  // to choose the badge.
  player->SetSpeedChallengeScore(GetScore());
  player->SaveData();
  AppEventManager::Instance()->SendSpeedChallengeEndStateAppEvent(currentTier, GetRewardJewelCount(), board_->goalBPM,
                                                                   GetScore());
  if (auto* result =
          dynamic_cast<PopupSpeedChallengeResult*>(PopupManager::Instance()->Open(PopupType::PopupSpeedChallengeResult))) {
    result->SetData();
  }
}

void SpeedChallengeGameManager::ReturnToLobby() {
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Fade_Default, 1.f);
}

void SpeedChallengeGameManager::SetGameRestart() {
  // Cleared tiles go first, so the oldest tile left is one still to be played and ResumeRow
  // returns its row. That row is read before the restart tile joins the board.
  board_->RemoveClearedTile();
  const int row = board_->ResumeRow();
  board_->GenerateReStartTile();
  // Stops three rows short of the resume row: row 57 moves the board to 54.
  StartCoroutine(board_->MoveBoardToRow(row - 3, 0.f, false));
}

void SpeedChallengeGameManager::OnApplicationPause(bool paused) {
  // Coming back to the app changes nothing by itself; play goes on when ResumeTouched runs. A
  // second pause is ignored, so one restart tile is laid for each interruption.
  if (!paused || !isPlaying) return;
  isPlaying = false;
  SetGameRestart();
}

}  // namespace emberglen
