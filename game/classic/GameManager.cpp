/*
 * Drives a classic run as a set of flags that the board, the popups and the back key all act on.
 * Init resets the run and hands the chart to the board; a touched start tile leads to GameStart,
 * whose coroutine moves the board each frame while isPlaying holds. The board reports points,
 * passed rows and the chart's end back to the run. A failure goes through GameOver to the continue
 * offer, which leads either to SetGameRestart and a restart tile or to ShowGameResult. A finished
 * song reaches ShowGameResult through SongClear and BonusEnd.
 */
#include "game/classic/GameManager.h"

#include <algorithm>
#include <array>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "song/Song.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Random.h"
#include "engine/input/BackKeyRouter.h"
#include "engine/ui/Image.h"
#include "frame/PopupManager.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/InGameStateUI.h"
#include "game/classic/PopupGameResult.h"
#include "game/classic/PresentBoxOpener.h"
#include "game/common/BoardTile.h"
#include "frame/SceneControlManager.h"
#include "game/common/TierInfo.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

using Funnel = AppEventManager::InitialLaunchFunnelSteps;

// Lanes of the classic board; GenerateStartTile skips the song's modes made for another lane
// count.
constexpr int kLineCount = 4;
// Indexed by tier, with 0 for a run that reached none; GetRewardJewelCount caps its index at the
// last entry.
constexpr std::array<int, 7> kRewardJewelByTier = {0, 8, 10, 12, 14, 16, 18};

}  // namespace

void GameManager::Start() {
  // A scene without a run to play would hold the player with nothing to touch and no way back.
  if (!currentSong || !currentSong->IsPlayable()) {
    engine::Log::Warning("game scene: " + (currentSong ? "the chart of song " + std::to_string(currentSong->id) +
                                                             " cannot be played"
                                                       : std::string("no song to play")) +
                         "; back to the lobby");
    ReturnToLobby();
    return;
  }
  Init();
  SetInstrumentPanelPos();
}

void GameManager::Awake() {
  MonoSingleton::Awake();
  engine::BackKeyRouter::Register(engine::BackKeyLayer::Scene, *this, [this] {
    // Once a run has started, the key can only pause it; the way to the lobby from here is open
    // only while the pre-start UI shows.
    if (isStartGame) return PauseGame();
    if (!extraUI || !extraUI->activeSelf()) return false;
    ReturnToLobby();
    return true;
  });
}

// Also serves as the restart of a finished run, so it must reset every value the last run left.
// The old frame loop may still be ticking; with isPlaying false it moves nothing, and GameStart
// replaces it.
void GameManager::Init() {
  if (!currentSong) return;
  const auto song = currentSong->GetSong();
  if (!song) return;

  currentTier = 0;
  currentScore = 0;
  // Read before UpgradeTier can raise the stored tier, so IsPlayedTier compares with the record
  // from before this run.
  originTier = PlayerDataManager::Instance()->GetSongTier(currentSong->id);
  currentMode.reset();
  getPresentBoxCount = 0;
  isStartGame = isPlaying = isBonusTime = isEndGame = false;
  restartCount = 0;
  collectedJewel = 0;
  songPlayCount = 0;
  // A game-over sequence still waiting would otherwise open its popup over the new run.
  if (gameOverCoroutine_) StopCoroutine(gameOverCoroutine_);
  gameOverCoroutine_ = {};

  if (ingameStateUI) ingameStateUI->ResetScore();
  if (extraUI) extraUI->SetActive(true);
  if (afterBackground) {
    afterBackground->gameObject().SetActive(true);
    afterBackground->color = {1.f, 1.f, 1.f, 0.f};
  }
  GameBoardManager* board = GameBoardManager::Instance();
  // The host comes before the data: without it the board's hooks find no run, and SetPresentBoxRow
  // picks no row.
  board->SetRunHost(this);
  board->SetBoardData(*song, kLineCount);
}

void GameManager::SetInstrumentPanelPos() {
  if (!selectInstrumentPanel) return;
  float y = GameBoardManager::Instance()->GetRowStartViewPortPos(2);
  // A second row that starts in the top quarter of the view or above it sends the panel to the
  // bottom edge instead.
  if (y >= 0.75f) y = 0.f;
  selectInstrumentPanel->anchorMin.y = y;
  selectInstrumentPanel->anchorMax.y = y;
}

// The instrument toggles arrive with the instrument row of the run screen; until then the panel
// holds no toggle whose lock state could change.
void GameManager::RefreshInstrumentButtons() {}

void GameManager::StartTouched(const std::optional<GameMode>& mode) {
  if (mode) GameStart(*mode);
}

void GameManager::GameStart(GameMode mode) {
  currentMode = mode;
  isStartGame = true;
  isPlaying = true;

  GameBoardManager* board = GameBoardManager::Instance();
  // The speed starts from zero and only the goal is set here. GameReStart leaves the goal alone,
  // so a continued run keeps the tempo its tiers have earned.
  board->currentBPM = 0.f;
  board->SetGoalBPM(static_cast<float>(mode.bpm));

  PlayerDataManager::Instance()->AddSongPlayCount(currentSong->id);
  AppEventManager::Instance()->SendGameStartedAppEvent();
  AppEventManager::Instance()->SendAppEventInitialLaunchFunnel(Funnel::_05TouchedStartTile, "N/A");

  if (extraUI) extraUI->SetActive(false);
  GameLoopStart();
}

void GameManager::GameLoopStart() {
  // Two loops at once would move the board twice a frame.
  if (gameLoopCoroutine) StopCoroutine(gameLoopCoroutine);
  gameLoopCoroutine = StartCoroutine(GameLoop());
}

// Has no end of its own: it idles while isPlaying is false and runs until GameOver or
// GameLoopStart stops it.
engine::Coroutine GameManager::GameLoop() {
  GameBoardManager* board = GameBoardManager::Instance();
  while (true) {
    if (isPlaying) board->MoveBoard();
    co_await engine::NextFrame{};
  }
}

void GameManager::AddScore(int addScore) {
  currentScore += addScore;
  if (ingameStateUI) ingameStateUI->SetScore(currentScore);
  if (afterBackground) afterBackground->color = {1.f, 1.f, 1.f, GameBoardManager::Instance()->GetSongProgress()};
}

// Raises at most one tier per call. The markers are reused on each pass: if a step held 3 tiers,
// tier 4 would wait for marker 1 (4 % 3) and for one completed pass (4 / 3).
void GameManager::UpgradeTier(int passedRow) {
  if (!currentMode || !currentSong) return;
  const auto song = currentSong->GetSong();
  if (!song) return;
  const auto& markers = song->tierUpgradeRowList;
  const size_t markerIndex = static_cast<size_t>(currentTier % TierInfo::oneStepTierSize);
  // A chart with fewer markers than the tier needs gives no further tier.
  if (markerIndex >= markers.size()) return;
  if (passedRow < markers[markerIndex]) return;
  // After the last marker of a pass the index wraps to the first one, which the board has already
  // gone by; this holds the next tier back until SongClear has counted the pass.
  if (songPlayCount < currentTier / TierInfo::oneStepTierSize) return;

  ++currentTier;
  // Each tier adds ppq to the goal: a mode with bpm 120 and ppq 10 aims for 140 after two tiers.
  // Tiers past the maximum still add tempo but are neither shown nor stored.
  GameBoardManager::Instance()->goalBPM += static_cast<float>(currentMode->ppq);
  if (currentTier <= TierInfo::GetMaxTier()) {
    if (ingameStateUI) ingameStateUI->ShowTier(currentTier);
    PlayerDataManager::Instance()->SetSongTier(currentSong->id, currentTier);
  }
}

void GameManager::SongClear() {
  // Makes the board's next chart end call BonusEnd instead of coming back here.
  isBonusTime = true;
  ++songPlayCount;
  SoundManager::Instance()->PlaySFX("qorv_ingame_bonus_time_start");
  GameBoardManager::Instance()->GenerateBonusTiles();
}

void GameManager::BonusEnd() {
  isBonusTime = false;
  // SongClear has already counted this pass: with a mode of 3 plays, the first two bonus times
  // start the chart over and the third ends the run.
  if (currentMode && songPlayCount < currentMode->songPlayCount) {
    GameBoardManager::Instance()->ReStartBoard();
    return;
  }
  isPlaying = false;
  PlayerDataManager::Instance()->SetSongClear(currentSong->id);
  ShowGameResult();
}

// Leaves isPlaying false with no restart tile on the board, the state in which PauseGame refuses
// to act.
void GameManager::GameOver(int gameOverRow) {
  if (gameLoopCoroutine) StopCoroutine(gameLoopCoroutine);
  gameLoopCoroutine = {};
  isPlaying = false;
  GameBoardManager::Instance()->currentBPM = 0.f;
  SoundManager::Instance()->PlaySFX("Piano_C1");
  if (gameOverCoroutine_) StopCoroutine(gameOverCoroutine_);
  gameOverCoroutine_ = StartCoroutine(GameOverSequence(gameOverRow));
}

engine::Coroutine GameManager::GameOverSequence(int gameOverRow) {
  GameBoardManager* board = GameBoardManager::Instance();
  // Canvas units rather than screen pixels: the slide centres the failing row in the board's view
  // whatever the canvas scale.
  const float viewHeight = board->board->rect().height;
  // For a view 1000 high and tiles of 200 the row comes to rest at 400, with equal space above and
  // below.
  co_await board->MoveBoardToRow(gameOverRow, (viewHeight - board->GetTileHeight()) * 0.5f, true);
  co_await engine::Seconds{2.f};
  gameOverCoroutine_ = {};
  PopupManager::Instance()->Open(PopupType::PopupGameOver);
}

// Used by both a pause and a continue. The run stays stopped until the restart tile is touched and
// ResumeTouched calls GameReStart.
void GameManager::SetGameRestart() {
  GameBoardManager* board = GameBoardManager::Instance();
  board->RemoveClearedTile();
  // Taken after the cleared tiles are gone and before the restart tile is laid. A resume row of 10
  // moves the board to row 7.
  const int row = board->ResumeRow();
  board->GenerateReStartTile();
  StartCoroutine(board->MoveBoardToRow(row - 3, 0.f, false));
}

void GameManager::GameReStart() {
  isPlaying = true;
  // GameOver stopped the loop, so it has to be started again; after a mere pause the idle one is
  // replaced.
  GameLoopStart();
}

bool GameManager::PauseGame() {
  if (!isStartGame || isEndGame) return false;
  if (isPlaying) {
    // Cleared first, so the frame loop cannot move the board while SetGameRestart slides it.
    isPlaying = false;
    SetGameRestart();
  } else if (!IsWaitingForRestartTile()) {
    // Failing: the continue offer is on its way.
    return false;
  }
  PopupManager* popups = PopupManager::Instance();
  if (popups->GetCurrentPopupType() == PopupType::PopupNone) popups->Open(PopupType::PopupPause);
  return true;
}

bool GameManager::IsWaitingForRestartTile() const {
  const auto& tiles = GameBoardManager::Instance()->createdTile;
  return std::any_of(tiles.begin(), tiles.end(),
                     [](const BoardTile* tile) { return tile->type == TileType::ReStart && !tile->isClearTile; });
}

void GameManager::LeaveRun() {
  if (isStartGame && !isEndGame) AppEventManager::Instance()->SendGameEndedAppEvent(true);
  ReturnToLobby();
}

void GameManager::OnApplicationPause(bool paused) {
  // The isPlaying check keeps a run already stopped from opening the pause popup again.
  if (paused && isPlaying) PauseGame();
}

void GameManager::OnApplicationQuit() {
  if (isStartGame && !isEndGame) AppEventManager::Instance()->SendGameEndedAppEvent(true);
}

void GameManager::ReturnToLobby() {
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Fade_Default, 1.f);
}

void GameManager::ShowGameResult() {
  // Set first: from here PauseGame refuses, and leaving or quitting no longer reports an
  // unfinished run.
  isEndGame = true;
  PlayerDataManager* player = PlayerDataManager::Instance();
  player->SaveData();
  if (player->GetSesseionPlayCount() % 2 == 0) {
    AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::Result);
  }
  AppEventManager::Instance()->SendGameEndedAppEvent(false);
  if (currentTier > 0) player->AddPlayBonusPoint(1);
  if (getPresentBoxCount > 0) {
    // The boxes come before the result, which opens from their callback. If the box popup does not
    // open, the code falls through to the result, so the run still ends on it.
    if (Popup* boxes = PopupManager::Instance()->Open(PopupType::PopupOpenPresentBox, [this] { OpenResultPopup(); })) {
      if (auto* opener = dynamic_cast<PresentBoxOpener*>(boxes)) opener->SetData(getPresentBoxCount);
      return;
    }
  }
  OpenResultPopup();
}

void GameManager::OpenResultPopup() {
  if (auto* result = dynamic_cast<PopupGameResult*>(PopupManager::Instance()->Open(PopupType::PopupGameResult))) {
    result->SetData();
  }
}

void GameManager::RestartGame() { Init(); }

bool GameManager::IsPlayedTier(int tier) const { return originTier >= tier; }

bool GameManager::GetCanPresentBoxCreate(int tier) const {
  const int chance = GameDataManager::Instance()->GetPresentBoxProbability(
      static_cast<Difficulty>(currentSong->difficulty), tier, originTier >= tier);
  // The roll runs from 0 to 99, so a chance of 30 passes on 0 to 29 and a chance of 0 never does.
  return engine::Random::Range(0, 100) < chance;
}

int GameManager::GetRewardJewelCount() const {
  if (currentTier <= 0) return 0;
  // Tier 3 pays 12; tier 9 is capped to 6 and pays 18.
  return kRewardJewelByTier[static_cast<size_t>(std::min(currentTier, 6))];
}

}  // namespace emberglen
