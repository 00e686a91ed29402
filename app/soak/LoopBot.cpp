/*
 * Plays the game one frame at a time by reading the live scene objects and answering them through
 * one ScreenFinger. Act drives it: a gesture under way is finished first, then the autoplay
 * component is steered, then the wait runs down, and after that adverts, popups and the lobby get
 * their turn in that order, the first that claims the frame ending it. Decisions that span frames
 * are kept in members, and ActOnPopup clears them once their popups have left the open list.
 * Random choices share one generator, so adding, dropping or reordering a draw changes the later
 * choices of a seed.
 */
#include "app/soak/LoopBot.h"

#include <sstream>
#include <vector>

#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "game/common/AutoPlayer.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/PopupGameResult.h"
#include "game/classic/Tile.h"
#include "game/classic/TileStart.h"
#include "lobby/LobbySongButton.h"
#include "lobby/LockUI.h"
#include "lobby/SceneLobby.h"
#include "lobby/SongListScroll.h"
#include "services/adsdk/AdOverlay.h"
#include "services/adsdk/FullScreenAdPanel.h"
#include "song/Song.h"

namespace emberglen::app {
namespace {

using engine::GameObject;

// Indexed by the tab number in SwitchTab, which also compares that number with the list's current
// tab type. The order must follow that enum, and the Below(4) there must match the number of
// names.
constexpr const char* kTabNames[] = {"Music", "New", "Popular", "Favorite"};

// Searches depth first and skips inactive branches whole. `root` itself is not matched, and a deep
// match under an earlier child wins over a direct child that comes later.
GameObject* FindActive(const GameObject& root, std::string_view name) {
  if (!root.activeInHierarchy()) return nullptr;
  for (size_t i = 0; i < root.childCount(); ++i) {
    GameObject* child = root.GetChild(i);
    if (!child->activeInHierarchy()) continue;
    if (child->name() == name) return child;
    if (GameObject* found = FindActive(*child, name)) return found;
  }
  return nullptr;
}

// Looks at top-level objects alone, so a match further down the hierarchy is not found.
GameObject* FindRoot(std::string_view name) {
  for (const auto& root : engine::World::Current().roots()) {
    if (root->name() == name && root->activeInHierarchy()) return root.get();
  }
  return nullptr;
}

// Goes through the whole open list, not just the top, so a popup covered by another still counts
// as open. ActOnPopup relies on this to keep a decision while a warning lies above.
bool IsOpen(PopupType type) {
  if (!PopupManager::HasInstance()) return false;
  for (const Popup* popup : PopupManager::Instance()->openedPopupList) {
    if (popup->type == type) return true;
  }
  return false;
}

// An object without a Button passes, so TapNamed can also tap other touch targets. Null and a
// button that refuses input do not.
bool Interactable(const GameObject* object) {
  if (!object) return false;
  const auto* button = object->GetComponent<engine::Button>();
  return !button || button->IsInteractable();
}

// One uncovered sample point is enough for a card to count, so part of it may be cut off or
// hidden. Callers therefore test the button they want to tap separately.
std::vector<LobbySongButton*> VisibleCards(const SongListScroll& list) {
  std::vector<LobbySongButton*> cards;
  for (int index = 0; index <= static_cast<int>(list.songDataList.size()); ++index) {
    LobbySongButton* card = list.GetSongButton(index);
    if (card && card->songData && ScreenFinger::TouchPoint(card->gameObject())) cards.push_back(card);
  }
  return cards;
}

}  // namespace

LoopBot::LoopBot(engine::HeadlessBackend& backend, uint64_t seed) : finger_(backend), random_(seed) {}

// The player's holder outlives scene loads, so it has to be destroyed here.
LoopBot::~LoopBot() { ForgetPlayer(); }

double LoopBot::Chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

// Uniform over 0 to bound - 1. A bound of 1 or less gives 0 without using a draw, so callers must
// rule out an empty list before using the result as an index.
int LoopBot::Below(int bound) { return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(random_); }

// Both ends are included: Pause(20, 40) gives 20 + Below(21), that is 20 to 40. It replaces the
// wait rather than adding to it, and Act does not count it down while a gesture is under way.
void LoopBot::Pause(int minFrames, int maxFrames) { wait_ = minFrames + Below(maxFrames - minFrames + 1); }

bool LoopBot::Tap(const GameObject& target) { return finger_.Tap(target); }

// Tries just the first active match; a missing, refusing or covered one gives false, and callers
// use that to fall back to another name or the back key.
bool LoopBot::TapNamed(const GameObject& root, std::string_view name) {
  const GameObject* target = FindActive(root, name);
  return target && Interactable(target) && Tap(*target);
}

void LoopBot::Act() {
  // A press must get its release before anything else is decided, as the finger refuses a new
  // gesture while busy.
  if (finger_.busy()) {
    finger_.Advance();
    return;
  }
  // Comes before the wait, so a reaction pause does not hold up preparing a run or noticing a
  // continue.
  SteerPlayer();
  // A change of name marks a new scene; loading one of the same name does not. Below(6) allows 0
  // to 5 lobby moves before a song is picked.
  if (const std::string& scene = engine::SceneManager::activeSceneName(); scene != lastScene_) {
    lastScene_ = scene;
    browsesLeft_ = Below(6);
    Pause(20, 40);
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  // Claims the frame for as long as an advert is open, even one that cannot be closed yet, so
  // nothing beneath it is answered.
  if (ActOnAdvert()) return;
  // During a scene switch popups and the lobby are left alone; adverts, checked above, are still
  // handled.
  if (SceneControlManager::HasInstance() && SceneControlManager::Instance()->isSwitching()) return;
  if (ActOnPopup()) return;
  if (SceneLobby::IsCurrent() && SongListScroll::current) ActInLobby(*SongListScroll::current);
}

// ---- the run

void LoopBot::SteerPlayer() {
  // Called on each frame without a gesture, so every branch must bear repetition. `boardPrepared_`
  // lets PrepareRun happen once per board, and clearing it here or at the run's end lets the next
  // board, a replay's included, get its own player.
  if (!GameManager::HasInstance() || !GameBoardManager::HasInstance()) {
    ForgetPlayer();
    boardPrepared_ = false;
    return;
  }
  const GameManager& run = *GameManager::Instance();
  if (run.isEndGame) {
    ForgetPlayer();
    boardPrepared_ = false;
    return;
  }
  if (!run.isStartGame) {
    // The board is laid when the scene's manager starts, a frame or more after it exists.
    if (!boardPrepared_ && GameBoardManager::Instance()->song()) PrepareRun();
    return;
  }
  if (player_ && run.restartCount != restartsSeen_) {
    // Continued: the tile left alone must be played now; sometimes another miss lies ahead.
    restartsSeen_ = run.restartCount;
    // With the board at row 40, candidates start at row 44. Nullopt replaces the old miss row, so
    // no further miss is planned.
    player_->missAtRow = Chance() < 0.35 ? MissRow(GameBoardManager::Instance()->GetCurrentRow() + 4) : std::nullopt;
  }
}

// Drops the old player first, so one at most exists, then reads the start tiles to learn which
// modes the board offers before choosing one.
void LoopBot::PrepareRun() {
  ForgetPlayer();
  const GameBoardManager& board = *GameBoardManager::Instance();
  bool crownOffered = false;
  for (const Tile* tile : board.createdTile) {
    // Inactive start tiles are passed over, so Crown is chosen only when an active tile offers it.
    if (tile->type != TileType::Start || !tile->gameObject().activeInHierarchy()) continue;
    const auto& mode = static_cast<const TileStart*>(tile)->mode;
    crownOffered = crownOffered || (mode && mode->type == ModeType::Crown);
  }
  const Song* song = board.song();
  // Cleared even without a song, so rows of an earlier board cannot reach MissRow. The copy is
  // kept because a continue asks for a row again.
  chordRows_.clear();
  if (song) {
    for (const Chord& chord : song->chordList) chordRows_.push_back(chord.startRow);
  }

  GameObject* holder = GameObject::Create("SoakAutoPlayer");
  // Keeps the holder across scene loads, which makes ForgetPlayer responsible for removing it.
  engine::DontDestroyOnLoad(holder);
  AutoPlayer* player = holder->AddComponent<AutoPlayer>();
  // The Crown draw is made only when Crown is offered, so the number of draws depends on the
  // board.
  player->startMode = crownOffered && Chance() < 0.25 ? ModeType::Crown : ModeType::Star;
  player->missAtRow = Chance() < 0.55 ? MissRow(0) : std::nullopt;
  playerObject_ = holder;
  player_ = player;
  // SteerPlayer reads any other restart count as a continue, so the comparison starts from zero
  // with each new player.
  restartsSeen_ = 0;
  boardPrepared_ = true;
}

std::optional<int> LoopBot::MissRow(int fromRow) {
  // A row where a tile starts, past the first few and short of the chart's end.
  std::vector<int> rows;
  for (const int row : chordRows_) {
    if (row >= fromRow && row >= 4) rows.push_back(row);
  }
  // Cuts the last fifth of the candidates, rounding down what stays: 10 rows leave 8, and a single
  // row leaves 0 and so no miss. The cut falls at the end of the chart only if the chords are
  // listed in row order.
  rows.resize(rows.size() * 4 / 5);
  if (rows.empty()) return std::nullopt;
  return rows[static_cast<size_t>(Below(static_cast<int>(rows.size())))];
}

// Runs repeatedly while no run is on, so it must cope with holding nothing. Both references are
// cleared together, so `player_` is not used after its holder has been given up.
void LoopBot::ForgetPlayer() {
  if (GameObject* holder = playerObject_.get()) engine::Destroy(holder);
  playerObject_ = {};
  player_ = {};
}

// ---- adverts

bool LoopBot::ActOnAdvert() {
  using adsdk::FullScreenAdPanel;
  const GameObject* overlay = FindRoot(adsdk::AdOverlay::kName);
  if (!overlay) return false;
  for (const char* name : {FullScreenAdPanel::kInterstitialName, FullScreenAdPanel::kRewardedName}) {
    const GameObject* panel = FindActive(*overlay, name);
    const FullScreenAdPanel* advert = panel ? panel->GetComponent<FullScreenAdPanel>() : nullptr;
    // A panel that is active but not open does not claim the frame; the other kind is still tried.
    if (!advert || !advert->isOpen()) continue;
    // An interstitial is closed once it lets itself be; a video is watched until its bar is full.
    const bool closable = advert->kind() == FullScreenAdPanel::Kind::Interstitial ? advert->canClose()
                                                                                   : advert->watched();
    const GameObject* close = FindActive(*panel, FullScreenAdPanel::kCloseName);
    // Sets a pause only when the tap went out; otherwise the panel is looked at again next frame.
    if (closable && close && Tap(*close)) Pause(5, 20);
    return true;
  }
  return false;
}

// ---- popups

bool LoopBot::ActOnPopup() {
  // A decision lasts as long as its popup stays in the open list, so several frames of retries
  // follow one draw. The refusal flag outlives the warning itself, so the popup that asked for the
  // advert can still read it.
  if (!IsOpen(PopupType::PopupGameOver)) continueChoice_ = Continue::Undecided;
  if (!IsOpen(PopupType::PopupGameResult)) resultChoice_ = Exit::Undecided;
  if (!IsOpen(PopupType::PopupGameOver) && !IsOpen(PopupType::PopupGameResult) &&
      !IsOpen(PopupType::PopupWarning))
    advertRefused_ = false;
  Popup* top = PopupManager::HasInstance() ? PopupManager::Instance()->GetCurrentPopup() : nullptr;
  if (!top) {
    seenPopup_ = {};
    return false;
  }
  // Also true when a popup comes back to the top after the one above it closed: it gets a fresh
  // pause and its attempts start from zero.
  if (seenPopup_.get() != top) {
    // Let it open before reading it.
    seenPopup_ = top;
    popupAttempts_ = 0;
    Pause(15, 30);
    return true;
  }
  switch (top->type) {
    case PopupType::PopupTutorialTileSelect:
      TapNamed(top->gameObject(), Below(2) == 0 ? "TutorialTile0" : "TutorialTile1");
      Pause(10, 30);
      break;
    case PopupType::PopupTutorialBloker:
      TapNamed(top->gameObject(), "Window");
      Pause(10, 30);
      break;
    case PopupType::PopupOpenPresentBox:
      // The box first; once it is open, the claim leads on to the result.
      if (!TapNamed(top->gameObject(), "PresentBox")) TapNamed(top->gameObject(), "ClaimButton");
      Pause(10, 30);
      break;
    case PopupType::PopupGameOver:
      ActOnGameOver(*top);
      break;
    case PopupType::PopupGameResult:
      ActOnResult(*top);
      break;
    case PopupType::PopupWarning:
      ActOnWarning(*top);
      break;
    default:
      Dismiss(*top);
      break;
  }
  // Claims the frame even when no tap went out, which keeps the lobby beneath an open popup
  // untouched.
  return true;
}

// Draws a way out once and repeats it on later calls until the popup goes. It draws again only
// when the choice has become impossible: too few jewels for the cost, or an advert that was
// refused.
void LoopBot::ActOnGameOver(Popup& popup) {
  auto& offer = static_cast<PopupGameOver&>(popup);
  const int cost = PopupGameOver::GetRestartCost();
  const bool affordable = PlayerDataManager::Instance()->GetOwnJewel() >= cost;
  const bool stale = (continueChoice_ == Continue::Jewel && !affordable) ||
                     (continueChoice_ == Continue::Advert && advertRefused_);
  if (continueChoice_ == Continue::Undecided || stale) {
    // With enough jewels and adverts available, 40% pay, 35% watch and 25% decline, of whom 15%
    // wait. Without the jewels the advert's share grows to 75%, since the same `r` is tested
    // against 0.75. With neither, declining is all that remains.
    const double r = Chance();
    if (affordable && r < 0.4) {
      continueChoice_ = Continue::Jewel;
    } else if (!advertRefused_ && r < 0.75) {
      continueChoice_ = Continue::Advert;
    } else {
      continueChoice_ = Chance() < 0.15 ? Continue::WaitOut : Continue::GiveUp;
    }
  }
  switch (continueChoice_) {
    case Continue::Jewel:
      Tap(offer.useJewelRestartButton->gameObject());
      break;
    case Continue::Advert:
      Tap(offer.rewardAdRestartButton->gameObject());
      break;
    case Continue::GiveUp:
      // The close button shows after the first two seconds of the countdown.
      Tap(offer.closeButton->gameObject());
      break;
    case Continue::WaitOut:
    // Sends nothing, which leaves the popup to its countdown.
    case Continue::Undecided:
      break;
  }
  Pause(10, 40);
}

void LoopBot::ActOnResult(Popup& popup) {
  auto& result = static_cast<PopupGameResult&>(popup);
  if (resultChoice_ == Exit::Undecided) {
    const double r = Chance();
    // Gives 20% replay, 10% back key and 70% lobby, drawn once per result popup.
    resultChoice_ = r < 0.2 ? Exit::Replay : r < 0.3 ? Exit::Back : Exit::Lobby;
    wantsDouble_ = Chance() < 0.3;
  }
  const GameObject& doubleButton = result.jewelRewardAdButton->gameObject();
  // The doubling goes before the exit, and the early return leaves the exit to a later call. The
  // wish is dropped once its tap goes out, or passed over once an advert was refused.
  if (wantsDouble_ && !advertRefused_ && doubleButton.activeInHierarchy()) {
    if (Tap(doubleButton)) wantsDouble_ = false;
    Pause(10, 40);
    return;
  }
  switch (resultChoice_) {
    case Exit::Replay:
      TapNamed(popup.gameObject(), "ReplayButton");
      break;
    case Exit::Back:
      finger_.PressBack();
      break;
    case Exit::Lobby:
    case Exit::Undecided:
      TapNamed(popup.gameObject(), "LobbyButton");
      break;
  }
  Pause(20, 50);
}

void LoopBot::ActOnWarning(Popup& popup) {
  // Every warning the loop can meet says an advert was not ready; the popup below takes another way.
  advertRefused_ = true;
  // ActInLobby counts down before it chooses, so five moves pass without advert unlocks and the
  // sixth may try one again.
  lobbyAdvertRest_ = 6;
  if (!TapNamed(popup.gameObject(), "OkButton")) finger_.PressBack();
  Pause(10, 30);
}

// Works through gentler ways first: the named buttons, then the back key, then a random button.
// The attempts are counted per popup and reset by ActOnPopup.
void LoopBot::Dismiss(Popup& popup) {
  ++popupAttempts_;
  for (const char* name : {"CloseButton", "OkButton", "NoButton"}) {
    if (TapNamed(popup.gameObject(), name)) {
      Pause(10, 30);
      return;
    }
  }
  // The first three calls may press back; from the fourth on the random pick takes over.
  if (popupAttempts_ <= 3) {
    finger_.PressBack();
  } else {
    // A dialog with neither a close button nor the back key: any of its buttons moves it on.
    std::vector<engine::Button*> buttons;
    popup.gameObject().GetComponentsInChildren(buttons);
    // Leaves the pool to buttons that can be touched now, with YesButton kept out so the random
    // pick cannot land on it.
    std::erase_if(buttons, [](const engine::Button* b) {
      return !b->IsInteractable() || b->gameObject().name() == "YesButton" ||
             !ScreenFinger::TouchPoint(b->gameObject());
    });
    if (!buttons.empty()) Tap(buttons[static_cast<size_t>(Below(static_cast<int>(buttons.size())))]->gameObject());
  }
  Pause(15, 40);
}

// ---- the lobby

void LoopBot::ActInLobby(SongListScroll& list) {
  if (lobbyAdvertRest_ > 0) --lobbyAdvertRest_;
  bool acted = false;
  if (browsesLeft_ > 0) {
    // Spent even if the chosen move turns out to be impossible, so browsing comes to an end.
    --browsesLeft_;
    // The bands give 30% tab, 25% scroll, 15% preview, 10% favourite and 20% unlock.
    const double r = Chance();
    if (r < 0.3) {
      acted = SwitchTab(list, std::nullopt);
    } else if (r < 0.55) {
      acted = ScrollTheList(list);
    } else if (r < 0.7) {
      acted = PreviewASong(list);
    } else if (r < 0.8) {
      acted = ToggleAFavourite(list);
    } else {
      acted = UnlockASong(list);
    }
  }
  // A browsing move that did nothing falls through to here, so a song can start before
  // `browsesLeft_` reaches zero.
  if (!acted) acted = PlayASong(list);
  // Nothing to play in view: back to the full list, else further down it.
  if (!acted && list.GetCurrentTapType() != SongListTapType::Music) acted = SwitchTab(list, 0);
  if (!acted) ScrollTheList(list);
  Pause(15, 45);
}

bool LoopBot::PlayASong(SongListScroll& list) {
  std::vector<LobbySongButton*> playable;
  for (LobbySongButton* card : VisibleCards(list)) {
    // A card can be in view while its play button is cut off or covered, hence the second test.
    if (card->playButton && ScreenFinger::TouchPoint(card->playButton->gameObject())) playable.push_back(card);
  }
  if (playable.empty()) return false;
  return Tap(playable[static_cast<size_t>(Below(static_cast<int>(playable.size())))]->playButton->gameObject());
}

// Considers only what can be paid for now: a song priced 50 is left out at 49 jewels, and advert
// songs are left out until the rest after a refusal is over.
bool LoopBot::UnlockASong(SongListScroll& list) {
  const int jewels = PlayerDataManager::Instance()->GetOwnJewel();
  std::vector<LobbySongButton*> unlockable;
  for (LobbySongButton* card : VisibleCards(list)) {
    const SongData& song = *card->songData;
    const bool payable = (song.unlock == UnlockType::Jewel && jewels >= song.price) ||
                         (song.unlock == UnlockType::AD && lobbyAdvertRest_ == 0);
    if (payable && card->lockUI && ScreenFinger::TouchPoint(card->lockUI->gameObject())) unlockable.push_back(card);
  }
  if (unlockable.empty()) return false;
  return Tap(unlockable[static_cast<size_t>(Below(static_cast<int>(unlockable.size())))]->lockUI->gameObject());
}

bool LoopBot::PreviewASong(SongListScroll& list) {
  // A stop button in view is answered before any new preview: half the time it is tapped,
  // otherwise the false result sends ActInLobby on to play a song.
  for (LobbySongButton* card : VisibleCards(list)) {
    if (card->previewStopButton && ScreenFinger::TouchPoint(card->previewStopButton->gameObject()))
      return Chance() < 0.5 && Tap(card->previewStopButton->gameObject());
  }
  std::vector<LobbySongButton*> cards = VisibleCards(list);
  std::erase_if(cards, [](const LobbySongButton* c) {
    return !c->previewPlayButton || !ScreenFinger::TouchPoint(c->previewPlayButton->gameObject());
  });
  if (cards.empty()) return false;
  return Tap(cards[static_cast<size_t>(Below(static_cast<int>(cards.size())))]->previewPlayButton->gameObject());
}

bool LoopBot::ToggleAFavourite(SongListScroll& list) {
  std::vector<LobbySongButton*> cards = VisibleCards(list);
  // The toggle's present state is not looked at, so the pick may fall on a song that is already a
  // favourite.
  std::erase_if(cards, [](const LobbySongButton* c) {
    return !c->favoriteToggle || !ScreenFinger::TouchPoint(c->favoriteToggle->gameObject());
  });
  if (cards.empty()) return false;
  return Tap(cards[static_cast<size_t>(Below(static_cast<int>(cards.size())))]->favoriteToggle->gameObject());
}

bool LoopBot::SwitchTab(SongListScroll& list, std::optional<int> tab) {
  // Below(4) is evaluated even when `tab` is given, so a draw is used either way. A random pick of
  // the current tab returns false, and the caller moves on to something else.
  const int index = tab.value_or(Below(4));
  if (static_cast<int>(list.GetCurrentTapType()) == index) return false;
  for (engine::Toggle* toggle : list.tapToggles) {
    if (toggle && toggle->gameObject().name() == kTabNames[index]) return Tap(toggle->gameObject());
  }
  return false;
}

bool LoopBot::ScrollTheList(SongListScroll& list) {
  std::vector<LobbySongButton*> cards = VisibleCards(list);
  if (cards.empty()) return false;
  // Starts from the middle card in view, index 2 of five. The drag needs a touchable point to
  // press, which VisibleCards has just confirmed.
  const GameObject& from = cards[cards.size() / 2]->gameObject();
  // Up the screen shows songs further down the list.
  const float distance = static_cast<float>(300 + Below(700)) * (Chance() < 0.65 ? 1.f : -1.f);
  // The move takes 8 to 17 frames, so 300 units over 10 frames are 30 a frame.
  const bool dragged = finger_.Drag(from, {0.f, distance}, 8 + Below(10));
  if (dragged) Pause(40, 70);
  return dragged;
}

// ---- the report

std::string LoopBot::DescribeScreen() const {
  // Sends no input and uses no draw, so a report leaves the session's later choices as they were.
  // Managers are checked first because a scene may be without them.
  std::ostringstream out;
  out << "scene " << engine::SceneManager::activeSceneName();
  if (SceneControlManager::HasInstance() && SceneControlManager::Instance()->isSwitching()) out << " (switching)";
  out << "; popups:";
  if (PopupManager::HasInstance()) {
    for (const Popup* popup : PopupManager::Instance()->openedPopupList) out << " " << ToString(popup->type);
  }
  if (!PopupManager::HasInstance() || PopupManager::Instance()->openedPopupList.empty()) out << " none";
  out << "; advert:";
  const GameObject* overlay = FindRoot(adsdk::AdOverlay::kName);
  bool advert = false;
  for (const char* name : {adsdk::FullScreenAdPanel::kInterstitialName, adsdk::FullScreenAdPanel::kRewardedName}) {
    // Tests that the panel is active, not that it is open, so it can name one that ActOnAdvert
    // passes over.
    if (overlay && FindActive(*overlay, name)) {
      out << " " << name;
      advert = true;
    }
  }
  if (!advert) out << " none";
  if (GameManager::HasInstance()) {
    const GameManager& run = *GameManager::Instance();
    out << "; run: started " << run.isStartGame << ", playing " << run.isPlaying << ", ended " << run.isEndGame
        << ", continues " << run.restartCount;
  }
  // Counts cards that can be touched, so a popup or advert covering them all brings this to 0
  // although the list is filled.
  if (SceneLobby::IsCurrent() && SongListScroll::current)
    out << "; song cards in view: " << VisibleCards(*SongListScroll::current).size();
  out << "; jewels " << (PlayerDataManager::HasInstance() ? PlayerDataManager::Instance()->GetOwnJewel() : 0);
  return out.str();
}

}  // namespace emberglen::app
