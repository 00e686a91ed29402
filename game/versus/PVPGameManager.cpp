/*
 * Runs a match from the waiting room to the result popup, mostly as coroutines. Init resets the
 * state, StartRoutine fills the slots and counts down, and GameStart launches GameLoop, which
 * moves the board. Cleared tiles come back through the BoardRunHost overrides into the scoring
 * methods and UpgradeTier. GameOver stops GameLoop and starts EndWaiting, which goes on scoring
 * the opponents until IsRankConfirmed holds and then calls GameEnd. AbortMatch and GoToLobby leave
 * this path by stopping all coroutines.
 */
#include "game/versus/PVPGameManager.h"

#include <algorithm>
#include <vector>

#include "data/CustomizedTileData.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupManager.h"
#include "frame/PopupWarning.h"
#include "frame/SceneControlManager.h"
#include "game/common/TierInfo.h"
#include "game/versus/PopupPVPGameResult.h"
#include "game/versus/PVPGameBoardManager.h"
#include "game/versus/PVPUserProfile.h"
#include "game/versus/PVPWaitingPanel.h"
#include "services/AppEventManager.h"
#include "services/IRVManager.h"
#include "song/Song.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

constexpr float kJoinRoomMin = 3.f;
constexpr float kJoinRoomMax = 5.f;
constexpr float kArrivalMax = 5.f;
constexpr float kBeforeCountDown = 1.f;
constexpr float kScoreDelayMin = 0.07f;
constexpr float kScoreDelayMax = 0.13f;
constexpr float kResultWait = 2.f;
// Out of 100: a hold scores its full length to an opponent this often, else full or one less.
constexpr int kFullHoldChance = 80;
// Out of 100: an end-waiting step is a short tile this often, else a hold of 2 to 4 rows.
constexpr int kShortStepChance = 80;
constexpr int kWaitingHoldMin = 2;
constexpr int kWaitingHoldMax = 4;
constexpr float kInfoPopSeconds = 0.2f;
constexpr float kInfoShownSeconds = 1.f;
constexpr float kInfoShrinkSeconds = 0.3f;
// From the start of the shrink.
constexpr float kInfoClearSeconds = 3.f;

// The tempo the match runs at: the song's Crown mode, else whichever it has.
const GameMode* MatchMode(const Song& song) {
  // The result points into the song's own modeList, so a caller must hold on to the song while
  // using it.
  const auto crown = song.modeList.find(ModeType::Crown);
  if (crown != song.modeList.end()) return &crown->second;
  return song.modeList.empty() ? nullptr : &song.modeList.begin()->second;
}

// Null when no song is set or the song data yields no chart, so callers test it. The shared
// pointer they get keeps the chart alive while they read it.
std::shared_ptr<const Song> CurrentChart() {
  return PVPGameManager::currentSong ? PVPGameManager::currentSong->GetSong() : nullptr;
}

}  // namespace

void PVPGameManager::Start() {
  Init();
  StartCoroutine(StartRoutine());
}

void PVPGameManager::Init() {
  // Comes first, so that no routine of the previous match goes on scoring into the slots reset
  // below. The handles are cleared with it, as they would name stopped coroutines.
  StopAllCoroutines();
  gameLoopCoroutine = {};
  infoCoroutine_ = {};
  aborted_ = false;
  currentScore = 0;
  currentTier = 0;
  clearedRowCount = 0;
  isPlaying = false;
  // Marks that no slot is drawn yet; MyProfile returns nullptr until StartRoutine picks one.
  myProfilePosition = -1;
  if (textScore) textScore->text = "0";
  if (pvpWaitingPanel) pvpWaitingPanel->ResetWaitingPanel();
  if (afterBackground) afterBackground->color = {1.f, 1.f, 1.f, 0.f};
  for (PVPUserProfile* slot : userProfile) {
    if (slot) slot->ResetProfile();
  }
  if (textInfo) {
    // Stopping the coroutine does not stop a scale tween it has started, so that is killed
    // separately.
    engine::DOKill(textInfo->transform());
    textInfo->text.clear();
  }

  currentSong = PlayerDataManager::Instance()->GetPVPSong();
  PVPGameBoardManager* board = PVPGameBoardManager::Instance();
  // The board reaches the match through this host: ReStartBoard casts it back with
  // PVPGameManager::Of.
  board->SetRunHost(this);
  if (const auto song = CurrentChart()) board->SetBoardData(*song, kLineCount);
  WatchNetwork();
}

void PVPGameManager::Restart() {
  Init();
  StartCoroutine(StartRoutine());
}

engine::Coroutine PVPGameManager::StartRoutine() {
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  if (pvpWaitingPanel) pvpWaitingPanel->SetStatusText(texts->GetLangValue("Pvp_Status_Join_Room"));
  co_await engine::Seconds{engine::Random::Range(kJoinRoomMin, kJoinRoomMax)};

  if (pvpWaitingPanel) pvpWaitingPanel->SetStatusText(texts->GetLangValue("Pvp_Status_Wait_Other_Player"));
  // The integer Range leaves out its upper end, so this gives 0 to 3, a valid slot index.
  myProfilePosition = engine::Random::Range(0, kSlotCount);
  if (PVPUserProfile* me = MyProfile()) me->SetMyProfileData();
  // Those listed before the player are in the room already; the others arrive one by one.
  for (int i = 0; i < kSlotCount; ++i) {
    PVPUserProfile* slot = userProfile[static_cast<size_t>(i)];
    if (i == myProfilePosition) {
      if (slot) slot->SetMyProfileData();
      continue;
    }
    // With the player in slot 1, slot 0 fills at once and slots 2 and 3 each take up to 5 s more.
    // In slot 0 the player waits for all three opponents, at most 15 s.
    if (i > myProfilePosition) co_await engine::Seconds{engine::Random::Range(0.f, kArrivalMax)};
    const CustomizedTileData opponent = CustomizedTileData::RandomCustomizedTileData();
    if (slot) slot->SetProfileData(opponent);
  }

  co_await engine::Seconds{kBeforeCountDown};
  if (pvpWaitingPanel) {
    if (currentSong) pvpWaitingPanel->SetStatusText(texts->GetSongInfo(currentSong->id));
    pvpWaitingPanel->gameObject().SetActive(true);
    const int countDown = pvpWaitingPanel->StartReadyAnimation();
    // The animation reports its own length in seconds, so play starts when the count ends. Without
    // a panel the match starts straight after the wait above.
    co_await engine::Seconds{static_cast<float>(countDown)};
    pvpWaitingPanel->gameObject().SetActive(false);
  }
  GameStart();
}

void PVPGameManager::GameStart() {
  isPlaying = true;
  isGameEnd = false;
  PVPGameBoardManager* board = PVPGameBoardManager::Instance();
  // A new match must not inherit the tempo the last one had reached.
  board->currentBPM = 0.f;
  const auto song = CurrentChart();
  const GameMode* mode = song ? MatchMode(*song) : nullptr;
  board->SetGoalBPM(mode ? static_cast<float>(mode->bpm) : 0.f);
  PlayerDataManager::Instance()->AddPvpGamePlayCount();
  AppEventManager::Instance()->SendAppEventPVPGameStart(ToString(enterWhere));
  // StartTouched leads here as well; a second loop beside a running one would move the board twice
  // in a frame.
  if (gameLoopCoroutine) StopCoroutine(gameLoopCoroutine);
  gameLoopCoroutine = StartCoroutine(GameLoop());
}

// Has no exit of its own: it runs until its handle is stopped or all coroutines are.
engine::Coroutine PVPGameManager::GameLoop() {
  PVPGameBoardManager* board = PVPGameBoardManager::Instance();
  while (true) {
    if (isPlaying) board->MoveBoard();
    co_await engine::NextFrame{};
  }
}

PVPUserProfile* PVPGameManager::MyProfile() const {
  if (myProfilePosition < 0 || myProfilePosition >= kSlotCount) return nullptr;
  return userProfile[static_cast<size_t>(myProfilePosition)];
}

// The player's part is skipped once the player is out, but the opponents are still scored.
// EndWaiting relies on this to let the others play on.
void PVPGameManager::AddScore_Normal(int addScore) {
  PVPUserProfile* me = MyProfile();
  if (me && !me->isGameOver) {
    currentScore += addScore;
    if (textScore) textScore->text = std::to_string(currentScore);
    me->SetMyScore(currentScore);
  }
  ScoreOpponents(addScore, false);
  ShowBackground();
}

// The player gets the points earned, the opponents are measured by the full length: a hold of 4
// that earned the player 2 still offers them 4.
void PVPGameManager::AddScore_Long(int addScore, int fullScore) {
  PVPUserProfile* me = MyProfile();
  if (me && !me->isGameOver) {
    currentScore += addScore;
    if (textScore) textScore->text = std::to_string(currentScore);
    me->SetMyScore(currentScore);
  }
  ScoreOpponents(fullScore, true);
  ShowBackground();
}

void PVPGameManager::ScoreOpponents(int score, bool hold) {
  for (int i = 0; i < kSlotCount; ++i) {
    PVPUserProfile* slot = userProfile[static_cast<size_t>(i)];
    if (i == myProfilePosition || !slot) continue;
    int points = score;
    // For a hold of 4, 80 draws in 100 leave 4 points; the other 20 pick 3 or 4, so about 10 in
    // 100 end one short. Each opponent draws separately.
    if (hold && engine::Random::Range(0, 100) >= kFullHoldChance) points = engine::Random::Range(score - 1, score + 1);
    slot->AddUserScore(points, engine::Random::Range(kScoreDelayMin, kScoreDelayMax));
  }
}

void PVPGameManager::ShowBackground() {
  // The song's progress is used as opacity: halfway through the picture is half visible, and after
  // the first full pass it stays opaque.
  if (afterBackground) afterBackground->color = {1.f, 1.f, 1.f, PVPGameBoardManager::Instance()->GetSongProgress()};
}

void PVPGameManager::UpgradeTier(int passedRow) {
  ++clearedRowCount;
  const auto song = CurrentChart();
  if (!song) return;
  const std::vector<int>& markers = song->tierUpgradeRowList;
  // The modulo reuses the same markers for each round of tiers: if a round had 3 steps, tier 4
  // would wait for marker 1 again. One call raises the tier by one step at most.
  const size_t markerIndex = static_cast<size_t>(currentTier % TierInfo::oneStepTierSize);
  // A chart with fewer markers than the step needs gives no further step.
  if (markerIndex >= markers.size() || passedRow < markers[markerIndex]) return;
  ++currentTier;
  // The tempo step comes from the mode's ppq field: a goal of 90 with a ppq of 5 becomes 95.
  // RowSeconds reads the same goal, so the end-waiting speeds up with it.
  if (const GameMode* mode = MatchMode(*song)) PVPGameBoardManager::Instance()->goalBPM += static_cast<float>(mode->ppq);
  for (PVPUserProfile* slot : userProfile) {
    if (slot) slot->IncreaseGameOverPercentage(kGameOverPercentageStep);
  }
}

// Says whether the player's place can no longer change. If the player is out with 50, an opponent
// still in with 51 does not matter, but one with 50 keeps the answer false. Opponents already out
// are skipped, so once all of them are, the answer is true even while the player plays on.
bool PVPGameManager::IsRankConfirmed() const {
  const PVPUserProfile* me = MyProfile();
  if (!me) return false;
  for (int i = 0; i < kSlotCount; ++i) {
    const PVPUserProfile* slot = userProfile[static_cast<size_t>(i)];
    if (i == myProfilePosition || !slot || slot->isGameOver) continue;
    // An opponent still in decides nothing while the player plays; once the player is out, it can
    // still pass or tie the player unless it is already ahead.
    if (!me->isGameOver || slot->currentScore <= currentScore) return false;
  }
  return true;
}

void PVPGameManager::GameOver(int gameOverRow) {
  // A miss and a wrong touch in one frame end the run once.
  if (!isPlaying) return;
  if (gameLoopCoroutine) StopCoroutine(gameLoopCoroutine);
  gameLoopCoroutine = {};
  isPlaying = false;
  // EndWaiting asks IsRankConfirmed, which reads the player's isGameOver, so the slot is told
  // before that coroutine starts.
  if (PVPUserProfile* me = MyProfile()) me->GameOver();
  SoundManager::Instance()->PlaySFX("Piano_C1");
  StartCoroutine(EndWaiting());
  PVPGameBoardManager* board = PVPGameBoardManager::Instance();
  // Canvas units: the failing row comes to the middle of the board's view.
  const float viewHeight = board->board->rect().height;
  // With a view of 1600 and tiles of 400 the offset is 600, which leaves equal space above and
  // below the row.
  StartCoroutine(board->MoveBoardToRow(gameOverRow, (viewHeight - board->tileHeight) * 0.5f, true));
}

float PVPGameManager::RowSeconds() const {
  // Counts two rows to a beat: 120 BPM gives 0.25 s a row. The floor of 30 BPM caps a row at 1 s
  // and keeps a goal of 0 from dividing by zero.
  return 30.f / std::max(PVPGameBoardManager::Instance()->goalBPM, kMinWaitingBPM);
}

// Imitates the rhythm of play while the player is out: it waits as long as a tile would take, then
// scores it. It ends once each opponent has either dropped out or passed the player's score.
engine::Coroutine PVPGameManager::EndWaiting() {
  while (!IsRankConfirmed()) {
    if (engine::Random::Range(0, 100) < kShortStepChance) {
      co_await engine::Seconds{RowSeconds()};
      AddScore_Normal(1);
    } else {
      const int rows = engine::Random::Range(kWaitingHoldMin, kWaitingHoldMax + 1);
      co_await engine::Seconds{RowSeconds() * static_cast<float>(rows)};
      // A hold of 3 rows at 120 BPM waits 0.75 s and then offers the opponents 3 points; the
      // player's share is 0.
      AddScore_Long(0, rows);
    }
  }
  co_await engine::Seconds{kResultWait};
  GameEnd();
}

void PVPGameManager::GameEnd() {
  // The board's chart end and EndWaiting both lead here; a second call would open another result
  // popup.
  if (isGameEnd) return;
  if (gameLoopCoroutine) StopCoroutine(gameLoopCoroutine);
  gameLoopCoroutine = {};
  isPlaying = false;
  isGameEnd = true;
  // From here on a lost connection no longer replaces the result with the warning.
  StopWatchingNetwork();
  auto* result = dynamic_cast<PopupPVPGameResult*>(PopupManager::Instance()->Open(PopupType::PopupPVPGameResult));
  if (!result) return;
  // Empty slots are left out, so the popup gets no null pointers. The profiles are only lent to
  // it.
  std::vector<PVPUserProfile*> slots;
  for (PVPUserProfile* slot : userProfile) {
    if (slot) slots.push_back(slot);
  }
  result->SetData(slots);
}

void PVPGameManager::GoToLobby() {
  // Nothing may go on moving the board or end the match while the lobby loads.
  StopAllCoroutines();
  gameLoopCoroutine = {};
  isPlaying = false;
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  StopWatchingNetwork();
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Fade_Default, 1.f);
}

void PVPGameManager::SetInfoText(const std::string& msgKey) {
  if (!textInfo) return;
  // An older announcement left running would shrink and clear the new text on its own schedule.
  if (infoCoroutine_) StopCoroutine(infoCoroutine_);
  infoCoroutine_ = StartCoroutine(InfoText(msgKey));
}

// The key is taken by value because the coroutine outlives the call: ReStartBoard passes a
// character constant, and the temporary string made from it is gone once SetInfoText returns.
engine::Coroutine PVPGameManager::InfoText(std::string msgKey) {
  engine::RectTransform& t = textInfo->transform();
  engine::DOKill(t);
  t.localScale = {0.f, 0.f};
  textInfo->text = LocalizingStringManager::Instance()->GetLangValue(msgKey);
  engine::DOScale(t, 1.f, kInfoPopSeconds).SetEase(engine::Ease::OutBack);
  co_await engine::Seconds{kInfoShownSeconds};
  engine::DOScale(t, 0.f, kInfoShrinkSeconds).SetEase(engine::Ease::InBack);
  // The shrink takes the first 0.3 s of this wait, so the text is cleared while invisible, 4 s
  // after it appeared.
  co_await engine::Seconds{kInfoClearSeconds};
  textInfo->text.clear();
  infoCoroutine_ = {};
}

void PVPGameManager::WatchNetwork() {
  // A non-zero id means the callback is registered. Restart runs Init again, which must not add a
  // second one. The callback captures this, so it has to be removed before the object goes, as
  // OnDestroy does.
  if (networkWatch_) return;
  networkWatch_ = IRVManager::Instance()->AddOnNetworkStateChangeFunction([this](IRVManager::Status status) {
    if (status == IRVManager::Status::Offline) AbortMatch();
  });
}

void PVPGameManager::StopWatchingNetwork() {
  if (!networkWatch_) return;
  // At shutdown the service may be gone before this object, so it is asked for only while it
  // exists.
  if (IRVManager::HasInstance()) IRVManager::Instance()->RemoveOnNetworkStateChangeFunction(networkWatch_);
  networkWatch_ = 0;
}

void PVPGameManager::AbortMatch() {
  // Going offline and leaving the app can both happen in one match; only the first opens a
  // warning. Init clears the flag for the next match.
  if (aborted_) return;
  aborted_ = true;
  StopAllCoroutines();
  gameLoopCoroutine = {};
  infoCoroutine_ = {};
  isPlaying = false;
  StopWatchingNetwork();
  // The lobby is loaded from the popup's callback, not here, so the warning can be seen first.
  Popup* popup = PopupManager::Instance()->Open(PopupType::PopupWarning, [this] { GoToLobby(); });
  if (auto* warning = dynamic_cast<PopupWarning*>(popup)) warning->SetData(WarningMessageType::Network_Disconnected);
}

void PVPGameManager::OnApplicationPause(bool paused) {
  // Coming back to the app does nothing here, and a match that has its result is left alone.
  if (paused && !isGameEnd) AbortMatch();
}

void PVPGameManager::OnDestroy() {
  StopWatchingNetwork();
}

}  // namespace emberglen
