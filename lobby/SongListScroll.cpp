/*
 * Chooses which songs a tab lists and keeps the scrolling view matched to that choice and to the
 * space above the banner advert. A tab change goes through ToggleValueChanged to RefreshList,
 * which settles the banner padding, builds shownList_ and hands it to the base scroll through
 * Fill. LateUpdate repeats Fill when the view's size changes. currentTapType is shared state:
 * ShowTabs and Fill read it rather than take an argument, so it must be set before RefreshList is
 * called.
 */
#include "lobby/SongListScroll.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupStyle.h"
#include "frame/TextFormat.h"
#include "game/classic/GameManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySongButton.h"
#include "lobby/SongCardParts.h"
#include "services/AdNetworkManager.h"
#include "song/SoundManager.h"

namespace emberglen {

// Friday 1 January 2021 has ordinal 1 and weekday 5, so (1 - 5 + 10) / 7 is 0 and the date belongs
// to week 53 of 2020. Monday 30 December 2024 has ordinal 365 and gives 53, but 2024 has only 52
// weeks, so the result is 1.
int SongListScroll::WeekOfYear(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / month / day};
  const int dayOfWeek = static_cast<int>(std::chrono::weekday{date}.iso_encoding());  // Monday 1 .. Sunday 7
  const int ordinal = (date - sys_days{std::chrono::year{year} / January / 1}).count() + 1;
  // Weeks in a year: 53 when it starts on a Thursday, or on a Wednesday in a leap year.
  const auto weeksIn = [](int y) {
    const auto first = static_cast<int>(std::chrono::weekday{sys_days{std::chrono::year{y} / January / 1}}.iso_encoding());
    return first == 4 || (first == 3 && std::chrono::year{y}.is_leap()) ? 53 : 52;
  };
  const int week = (ordinal - dayOfWeek + 10) / 7;
  if (week < 1) return weeksIn(year - 1);
  if (week > weeksIn(year)) return 1;
  return week;
}

int SongListScroll::PopularWeekRow(int rowCount) {
  if (rowCount <= 0) return -1;
  const engine::LocalDateTime today = engine::Clock::LocalNow();
  // Week 27 with 10 rows picks row 7. The row follows the device's local date, so it moves on at
  // local midnight between Sunday and Monday.
  return WeekOfYear(today.year, today.month, today.day) % rowCount;
}

std::vector<std::shared_ptr<SongData>> SongListScroll::GetSongList(SongListTapType tapType) {
  std::vector<std::shared_ptr<SongData>> list;
  PlayerDataManager* player = PlayerDataManager::Instance();
  switch (tapType) {
    case SongListTapType::Music: list = songDataList; break;
    case SongListTapType::New: {
      player->ViewNewSongs();
      // The count is capped by the catalogue's size, which keeps the reverse range inside the
      // list. With 40 songs it copies the last ten, newest first; with 4 it copies all four.
      const size_t count = std::min(songDataList.size(), static_cast<size_t>(kNewSongCount));
      list.assign(songDataList.rbegin(), songDataList.rbegin() + static_cast<std::ptrdiff_t>(count));
      break;
    }
    case SongListTapType::Popular: {
      const auto& rows = GameDataManager::Instance()->popularSongData;
      const int row = PopularWeekRow(static_cast<int>(rows.size()));
      // Without chart rows the tab gets an empty list.
      if (row < 0) break;
      const auto& songs = GameDataManager::Instance()->songs;
      for (const int id : rows[static_cast<size_t>(row)].rank) {
        // An id the song table lacks, or one with a null song, is left out.
        if (const auto it = songs.find(id); it != songs.end() && it->second) list.push_back(it->second);
      }
      break;
    }
    case SongListTapType::Favorite:
      for (const auto& song : songDataList) {
        if (player->IsFavoriteSong(song->id)) list.push_back(song);
      }
      break;
  }
  return list;
}

int SongListScroll::GetRankChange(int position) const {
  const auto& rows = GameDataManager::Instance()->popularSongData;
  const int row = PopularWeekRow(static_cast<int>(rows.size()));
  if (row < 0 || position < 0) return 0;
  const auto& changes = rows[static_cast<size_t>(row)].rankfluctuation;
  // The change list may be shorter than the chart, and positions beyond its end count as
  // unchanged.
  return static_cast<size_t>(position) < changes.size() ? changes[static_cast<size_t>(position)] : 0;
}

GameStartPlacement SongListScroll::TapTypeToGameStartPlacement() const {
  // The tab's number is carried over as it is, so the placement values must stay numbered in step
  // with SongListTapType. The same holds for the unlock placement below.
  return static_cast<GameStartPlacement>(static_cast<int>(currentTapType));
}

SongUnlockPlacement SongListScroll::TapTypeToSongUnlockPlacement() const {
  return static_cast<SongUnlockPlacement>(static_cast<int>(currentTapType));
}

const engine::GameObject* SongListScroll::ShownBanner() const {
  if (gameShareBanner && gameShareBanner->activeSelf()) return gameShareBanner;
  if (crossPromotionBanner && crossPromotionBanner->activeSelf()) return crossPromotionBanner;
  return nullptr;
}

void SongListScroll::RefreshList(SongListTapType tapType) {
  const bool favorite = tapType == SongListTapType::Favorite;
  if (gameShareBanner) gameShareBanner->SetActive(favorite);
  if (crossPromotionBanner) crossPromotionBanner->SetActive(!favorite && crossPromotionEnabled);
  // Set before Fill so that the cards are laid out below the banner.
  padding_top = ShownBanner() ? kBannerHeight : 0.f;

  shownList_ = GetSongList(tapType);
  if (emptyListText) {
    emptyListText->gameObject().SetActive(shownList_.empty());
    if (shownList_.empty()) {
      LocalizingStringManager::Instance()->SetLangValue(emptyListText,
                                                        TextFormat::Format("Lobby_Tap_{0}_Empty", ToString(tapType)));
      // Below the banner, in the middle of what is left of the view.
      emptyListText->transform().anchoredPosition = {0.f, -padding_top * 0.5f};
    }
  }
  ShowTabs();
  Fill();
}

void SongListScroll::Fill() {
  const bool music = currentTapType == SongListTapType::Music;
  // The base is given the address of shownList_, so the list has to be a member that outlives this
  // call, and Fill must follow each time its contents are replaced.
  SetScroll(&shownList_, kSongButtonTemplate, music ? kPlaceholderTemplate : "");
  // Remembered so that LateUpdate can tell when the view no longer has the size the cards were
  // laid out for.
  builtViewSize_ = ViewSize();
}

void SongListScroll::ShowTabs() {
  for (size_t i = 0; i < tapToggles.size(); ++i) {
    const bool on = static_cast<int>(i) == static_cast<int>(currentTapType);
    // Changed without notifying, since a notification would lead back into ToggleValueChanged and
    // refresh the list again.
    if (tapToggles[i] && tapToggles[i]->isOn() != on) tapToggles[i]->SetIsOnWithoutNotify(on);
    if (tapLabels_[i]) tapLabels_[i]->color = on ? Palette::Get(Hue::ButtonLabel) : Palette::Get(Hue::Muted);
  }
}

void SongListScroll::ToggleValueChanged(engine::Toggle* toggle) {
  // Switching tabs changes two toggles, one off and one on; ignoring the first keeps it to one
  // refresh per switch.
  if (!toggle || !toggle->isOn()) return;
  LobbyManager::ShowLobbyTapInterstitial();
  SongListTapType tapType = currentTapType;
  // The tab is recognised by its object's name, which BuildTabBar takes from ToString. An unknown
  // name leaves the current tab alone.
  if (!TryParseSongListTapType(toggle->gameObject().name().c_str(), tapType)) return;
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  currentTapType = tapType;
  RefreshList(tapType);
}

LobbySongButton* SongListScroll::GetSongButton(int index) const {
  for (const auto& live : items) {
    Item* item = live.get();
    // The placeholder card is a live item too, but not a LobbySongButton, so the cast turns its
    // index into nullptr.
    if (item && item->index == index) return dynamic_cast<LobbySongButton*>(item);
  }
  return nullptr;
}

void SongListScroll::Start() {
  DynamicScroll::Start();
  if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>()) canvas->rootCanvas()->FitRootArea();
  // The viewport is fitted before the first fill, so the cards are built for the height left above
  // the advert.
  FitViewport();
  RefreshList(currentTapType);
  // Coming back from a game, the list jumps without animation to the song last played, provided
  // this tab contains it.
  if (const auto& played = GameManager::currentSong) {
    const auto at = std::find(shownList_.begin(), shownList_.end(), played);
    if (at != shownList_.end()) MoveScrollByIndex(static_cast<int>(at - shownList_.begin()), false);
  }
}

void SongListScroll::FitViewport() {
  engine::RectTransform* view = viewport();
  if (!view || !listArea) return;
  const auto* scaler = gameObject().GetComponentInParent<DynamicCanvasScaler>();
  const float banner = AdNetworkManager::Instance()->CalculateBannerHeight(scaler);
  // The advert runs along the bottom of the screen; only the part of it over this list counts.
  const float bottom = listArea->transform().worldRect().y;
  // With an advert 150 high and the list's bottom at 100, cover is 50. The view loses 50 in height
  // and moves up 25, so its top stays put and its bottom rises by 50.
  const float cover = std::max(0.f, banner - bottom);
  view->anchorMin = {0.f, 0.f};
  view->anchorMax = {1.f, 1.f};
  view->pivot = {0.5f, 0.5f};
  view->sizeDelta = {0.f, -cover};
  view->anchoredPosition = {0.f, cover * 0.5f};
}

void SongListScroll::LateUpdate() {
  if (dataList) {
    FitViewport();
    if (ViewSize() != builtViewSize_) Fill();
  }
  DynamicScroll::LateUpdate();
}

void SongListScroll::OnDestroy() {
  // A newer list may have taken over current already, and destroying the old one must not clear
  // it.
  if (current == this) current = nullptr;
  DynamicScroll::OnDestroy();
}

}  // namespace emberglen
