/*
 * Shows one song as a card in a recycled list and carries out what can be done with it: preview,
 * favourite, unlock and play. SetData binds a card to a song and clears what the previous one left
 * behind; Refresh then redraws everything from the player's data. Preview state belongs to the
 * shared SongPlayManager, so Update polls it and each card follows changes made by others.
 * Unlocking goes through UnlockByType, which reports back through a callback that plays the
 * animation, and a coroutine ends it with a full Refresh. Widgets are mostly optional and are
 * checked for null before use.
 */
#include "lobby/LobbySongButton.h"

#include <algorithm>
#include <string>

#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "frame/UISpriteLink.h"
#include "game/classic/GameManager.h"
#include "game/common/TierUI.h"
#include "lobby/LockUI.h"
#include "lobby/PopupTutorialBlocker.h"
#include "lobby/RankChangeUI.h"
#include "lobby/SongListScroll.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/Song.h"
#include "song/SongPlayManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Blank text has to leave here: substr with npos as its start would throw. Past this point
  // find_last_not_of is sure to find a character.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

template <typename T>
void SetActive(T* component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

}  // namespace

const char* LobbySongButton::DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Normal: return "Normal";
    case Difficulty::Hard: return "Hard";
  }
  // Reached only by a value outside the enum, which is then treated as easy.
  return "Easy";
}

// Returns composer and title, split at the first dash and cut at the second: "Duo - Dawn - Live"
// gives {"Duo", "Dawn"}. Without a dash the whole text becomes the composer and the title is
// empty, and "Duo -" also gives an empty title.
std::pair<std::string, std::string> LobbySongButton::SplitSongInfo(const std::string& info) {
  const auto dash = info.find('-');
  if (dash == std::string::npos) return {Trimmed(info), {}};
  const auto next = info.find('-', dash + 1);
  const std::string title = next == std::string::npos ? info.substr(dash + 1) : info.substr(dash + 1, next - dash - 1);
  return {Trimmed(info.substr(0, dash)), Trimmed(title)};
}

// Null when the card has no scroll or sits in another kind of list. Callers then treat it as
// unranked and report the EndRecommend placement.
SongListScroll* LobbySongButton::songList() const { return dynamic_cast<SongListScroll*>(parentScroll); }

void LobbySongButton::SetData(const std::shared_ptr<SongData>& newData, int newIndex,
                              DynamicScroll<std::shared_ptr<SongData>>* newParentScroll) {
  DynamicScrollItem::SetData(newData, newIndex, newParentScroll);
  songData = newData;
  // A pending UnlockRoutine belongs to the previous song, so it is stopped before the visuals are
  // reset; otherwise it would fire later and cut into an animation of the new one.
  StopAllCoroutines();
  ResetUnlockAnimation();
  Refresh();
}

void LobbySongButton::Refresh() {
  if (!songData) return;
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  PlayerDataManager* player = PlayerDataManager::Instance();
  const int id = songData->id;

  const auto [composer, title] = SplitSongInfo(texts->GetSongInfo(id));
  texts->SetTextString(textComposer, composer);
  texts->SetTextString(textSongName, title);
  // Ids count from 0 and the shown numbers from 1, so id 0 reads "1".
  texts->SetTextString(textNumber, std::to_string(id + 1));

  // Set without notifying, so that redrawing a card does not raise the toggle's change event as a
  // player's tap would.
  if (favoriteToggle) favoriteToggle->SetIsOnWithoutNotify(player->IsFavoriteSong(id));

  if (imageTag) {
    const bool tagged = songData->tag != TagType::None;
    imageTag->gameObject().SetActive(tagged);
    if (tagged && textSongName) {
      imageTag->sprite = UISpriteLink::tagImage(songData->tag);
      // The name is cut to its box, so a long one keeps its badge on the card.
      const engine::RectTransform& name = textSongName->transform();
      const float width = std::min(textSongName->preferredWidth(), name.rect().width);
      // The name's x is taken as its left edge. With the name at 100 in a box of 300 and a text
      // that wants 420, the badge goes to 100 + 300 + kTagGap; a text of 180 puts it at 280 +
      // kTagGap.
      imageTag->transform().anchoredPosition.x = name.anchoredPosition.x + width + kTagGap;
    }
  }

  if (tierUI) tierUI->ShowTier(player->GetSongTier(id), true);
  SetLockUI();
  if (imageDifficulty) imageDifficulty->sprite = UISpriteLink::difficultyImage(songData->difficulty);
  texts->SetLangValue(textDifficulty, std::string("Difficulty_") + DifficultyName(songData->difficulty));
  SetSongButton();
  // Runs after SetLockUI so that hiding the lock has the last word. It never turns the lock UI on
  // itself.
  SetObjectByUnlocked();
  SetRanking();
}

void LobbySongButton::SetLockUI() {
  if (!lockUI || !songData) return;
  lockUI->SetLockUI(songData->unlock, PlayerDataManager::Instance()->GetSongCollect(songData->id), songData->price);
}

// Compares the chart objects, not the ids. The null check on currentPlaySong keeps a silent player
// from matching a song that has no chart.
bool LobbySongButton::IsPreviewing(SongData* song) {
  const SongPlayManager* preview = SongPlayManager::Instance();
  return song && song->isSongLoaded() && preview->currentPlaySong && preview->currentPlaySong == song->GetSong();
}

// Fraction of the preview played, held between 0 and 1 so that a late frame cannot overfill the
// gauge.
float LobbySongButton::PreviewProgress() {
  return std::clamp(SongPlayManager::Instance()->currentSongPlayedTime / kPreviewTime, 0.f, 1.f);
}

// Returns false when the song has no chart; nothing is played or reported then, and PlaySong skips
// its refresh.
bool LobbySongButton::StartPreview(SongData& song) {
  const auto chart = song.GetSong();
  if (!chart) return false;
  SongPlayManager::Instance()->PlaySong(chart, false, kPreviewTime);
  AppEventManager::Instance()->SendSongListenAppEvent(song);
  return true;
}

void LobbySongButton::SetFavorite(const SongData& song, bool isOn) {
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  PlayerDataManager* player = PlayerDataManager::Instance();
  if (isOn) {
    player->AddFavoriteSong(song.id);
  } else {
    player->RemoveFavoriteSong(song.id);
  }
}

void LobbySongButton::SetSongButton() {
  // Remembers what the buttons now show, which is what Update compares against. Without a song
  // this is false, so both buttons are hidden and the gauge is empty.
  showingPreview_ = IsPreviewing(songData.get());
  SetActive(previewPlayButton, !showingPreview_ && songData && songData->IsPlayable());
  SetActive(previewStopButton, showingPreview_);
  if (imagePreviewGauge) {
    imagePreviewGauge->gameObject().SetActive(showingPreview_);
    imagePreviewGauge->fillAmount =
        showingPreview_ ? PreviewProgress() : 0.f;
  }
}

void LobbySongButton::Update() {
  if (!songData) return;
  // A preview can run out or be replaced from another card without this one being told. The
  // buttons are switched only when the state flips; in between only the gauge moves.
  if (IsPreviewing(songData.get()) != showingPreview_) {
    SetSongButton();
  } else if (showingPreview_ && imagePreviewGauge) {
    imagePreviewGauge->fillAmount = PreviewProgress();
  }
}

void LobbySongButton::SetObjectByUnlocked() {
  if (!songData) return;
  const bool unlocked = PlayerDataManager::Instance()->isUnlockedSong(songData->id);
  // A song whose chart cannot be played is neither offered for play nor for unlocking.
  const bool playable = songData->IsPlayable();
  SetActive(playButton, unlocked && playable);
  // An unlocked, playable song shows just the play button; a locked, playable one keeps its lock
  // UI with the lock image and dark background; an unplayable one shows only the background,
  // whether unlocked or not.
  if (unlocked || !playable) SetActive(lockUI, false);
  SetActive(lockImage, !unlocked && playable);
  SetActive(lockedBackground, !unlocked || !playable);
}

void LobbySongButton::SetRanking() {
  const SongListScroll* list = songList();
  const bool ranked = list && list->GetCurrentTapType() == SongListTapType::Popular;
  SetActive(numberArea, !ranked);
  SetActive(rankArea, ranked);
  // Past this line `list` is not null, since `ranked` requires it.
  if (!ranked) return;
  // The label counts from 1, while the rank change and the rank picture are looked up by the index
  // from 0.
  LocalizingStringManager::Instance()->SetLangValueParam(textRank, "Rank_Unit", std::to_string(index + 1));
  if (rankChangeUI) rankChangeUI->SetRankChange(list->GetRankChange(index));
  if (imageRank) imageRank->sprite = UISpriteLink::rankTop(index);
}

void LobbySongButton::PlaySong() {
  if (!songData || !StartPreview(*songData)) return;
  // Starting a preview ends the one on another card, so the whole list is redrawn; a card outside
  // a list redraws only itself.
  if (parentScroll) {
    parentScroll->RefreshAllItem();
  } else {
    Refresh();
  }
}

void LobbySongButton::StopSong() {
  SongPlayManager::Instance()->StopSong();
  if (parentScroll) {
    parentScroll->RefreshAllItem();
  } else {
    Refresh();
  }
}

// Checks again that the song is unlocked and playable, so callers may pass anything, including
// null. The song and the placement are stored in statics before the scene load is requested,
// because no argument carries them over.
void LobbySongButton::StartClassicRun(const std::shared_ptr<SongData>& song, GameStartPlacement placement) {
  PlayerDataManager* player = PlayerDataManager::Instance();
  if (!song || !player->isUnlockedSong(song->id) || !song->IsPlayable()) return;
  GameManager::currentSong = song;
  SongPlayManager::Instance()->StopSong();
  SoundManager::Instance()->PlaySFX("qorv_lobby_play");
  AppEventManager::Instance()->SendAppEventInitialLaunchFunnel(AppEventManager::InitialLaunchFunnelSteps::_03_3FirstPlay,
                                                               "N/A");
  AppEventManager::gameStartPlacement = placement;
  // The very first run shows how a run is played while the scene loads.
  const bool firstPlay = player->GetIsFirstPlay() && player->GetSesseionPlayCount() == 0;
  SceneControlManager::Instance()->LoadSceneAsync(
      SceneType::Game, firstPlay ? LoadingType::Tutorial_Game_Play : LoadingType::Fade_Default, firstPlay ? 4.f : 1.f);
  // Only a returning player's first run of the session brings an advert. The very first run gets
  // the tutorial loading without one, and from the second run on the session count is no longer 0.
  if (player->GetSesseionPlayCount() == 0 && !player->GetIsFirstPlay()) {
    AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::Lobby);
  }
}

// Starts an unlock in the way the song asks for. `showUnlock` may be empty; the jewel path calls
// it at once, the advert path hands it to the advert manager, and the other types never call it.
void LobbySongButton::UnlockByType(const std::shared_ptr<SongData>& song, SongUnlockPlacement placement,
                                   std::function<void()> showUnlock) {
  PlayerDataManager* player = PlayerDataManager::Instance();
  if (!song || player->isUnlockedSong(song->id)) return;
  AppEventManager::songUnlockPlacement = placement;
  switch (song->unlock) {
    case UnlockType::AD:
      SoundManager::Instance()->PlaySFX("qorv_common_click");
      AdNetworkManager::Instance()->ShowRewardAd(RewardInfo{RewardType::SongUnlockCount, 1, song->id},
                                                 AdPlacement::Song_Unlock, std::move(showUnlock));
      break;
    case UnlockType::Jewel:
      // Too few jewels ends the call with nothing spent: at a price of 100, owning 99 returns
      // here, while 120 goes on. The full price is credited to the song in one step, then charged.
      if (player->GetOwnJewel() < song->price) return;
      player->GainSongCollect(song->id, song->price);
      player->UseJewel(song->price, ConsumedBy::UnlockSong);
      if (showUnlock) showUnlock();
      break;
    case UnlockType::Puzzle:
    case UnlockType::Free: break;
  }
}

void LobbySongButton::OnPressPlayGame() {
  const SongListScroll* list = songList();
  StartClassicRun(songData, list ? list->TapTypeToGameStartPlacement() : GameStartPlacement::EndRecommend);
}

void LobbySongButton::UnlockSong() {
  const SongListScroll* list = songList();
  // The callback can run long after this call, when the card may be destroyed. The Ref then yields
  // null, where a captured `this` would dangle, and the shared `song` keeps the requested song
  // alive for the comparison.
  const engine::Ref<LobbySongButton> self(this);
  const std::shared_ptr<SongData> song = songData;
  UnlockByType(songData, list ? list->TapTypeToSongUnlockPlacement() : SongUnlockPlacement::EndRecommend,
               [self, song] {
                 LobbySongButton* button = self.get();
                 if (!button) return;
                 // While the advert played the list may have moved this card on to another song.
                 if (button->songData == song) {
                   button->ShowUnlock();
                 } else if (button->parentScroll) {
                   button->parentScroll->RefreshAllItem();
                 }
               });
}

void LobbySongButton::ShowUnlock() {
  if (!songData) return;
  // The callback alone does not prove the song is open, since an advert adds only one to its
  // count. If more is needed, the card is just redrawn with the new progress.
  if (!PlayerDataManager::Instance()->isUnlockedSong(songData->id)) {
    Refresh();
    return;
  }
  PlayUnlockAnimation();
  // Activated after the animation has set its scale to 0, so the button never appears at full size
  // first.
  SetActive(playButton, true);
  StartCoroutine(UnlockRoutine());
}

void LobbySongButton::PlayUnlockAnimation() {
  if (lockUI) {
    engine::RectTransform& lock = lockUI->transform();
    engine::DOKill(lock);
    engine::Sequence::Create()
        .Append(engine::DOScale(lock, 1.2f, 0.12f).SetEase(engine::Ease::OutQuad))
        .Append(engine::DOScale(lock, 0.f, 0.2f).SetEase(engine::Ease::InBack))
        .SetLink(*lockUI);
  }
  if (playButton) {
    engine::RectTransform& play = playButton->transform();
    engine::DOKill(play);
    play.localScale = {0.f, 0.f};
    engine::DOScale(play, 1.f, 0.3f).SetDelay(0.25f).SetEase(engine::Ease::OutBack);
  }
  if (imageUnlockFlash) {
    engine::DOKill(*imageUnlockFlash);
    imageUnlockFlash->gameObject().SetActive(true);
    imageUnlockFlash->color = imageUnlockFlash->color.WithAlpha(0.f);
    engine::Sequence::Create()
        .Append(engine::DOFade(*imageUnlockFlash, 0.45f, 0.15f))
        .Append(engine::DOFade(*imageUnlockFlash, 0.f, 0.45f))
        .SetLink(*imageUnlockFlash);
  }
}

// Puts back what the unlock animation moved, so a recycled card never keeps a half-played one.
void LobbySongButton::ResetUnlockAnimation() {
  if (lockUI) {
    engine::DOKill(lockUI->transform());
    lockUI->transform().localScale = {1.f, 1.f};
  }
  if (playButton) {
    engine::DOKill(playButton->transform());
    playButton->transform().localScale = {1.f, 1.f};
  }
  if (imageUnlockFlash) {
    engine::DOKill(*imageUnlockFlash);
    imageUnlockFlash->gameObject().SetActive(false);
  }
}

engine::Coroutine LobbySongButton::UnlockRoutine() {
  co_await engine::Seconds{kUnlockSeconds};
  // The lock returns to full scale here, and Refresh in the same step hides it for an unlocked
  // song, so it is not seen popping back.
  ResetUnlockAnimation();
  Refresh();
}

// Opens the tutorial blocker over the play button; its callback starts the run through
// OnPressPlayGame. The Ref covers a card destroyed while the popup is open.
void LobbySongButton::ShowFocus() {
  if (!playButton) return;
  const engine::Ref<LobbySongButton> self(this);
  Popup* opened = PopupManager::Instance()->Open(PopupType::PopupTutorialBloker, [self] {
    if (LobbySongButton* button = self.get()) button->OnPressPlayGame();
  });
  auto* blocker = dynamic_cast<PopupTutorialBlocker*>(opened);
  if (!blocker) return;
  // The screen's middle is the fallback when no canvas is found or its size is zero, which also
  // avoids dividing by zero. Otherwise the button's centre becomes a fraction of the root canvas:
  // (810, 480) on 1080 by 1920 gives (0.75, 0.25). The root is fitted before it is measured.
  engine::Vector2 viewport{0.5f, 0.5f};
  if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
    engine::Canvas* root = canvas->rootCanvas();
    root->FitRootArea();
    const engine::Vector2 size = root->canvasSize();
    const engine::Vector2 at = playButton->transform().worldRect().center();
    if (size.x > 0.f && size.y > 0.f) viewport = {at.x / size.x, at.y / size.y};
  }
  blocker->SetData(viewport, {kFocusWidth, kFocusHeight});
}

void LobbySongButton::ToggleFavorite(bool isOn) {
  if (songData) SetFavorite(*songData, isOn);
}

}  // namespace emberglen
