#pragma once

#include <array>
#include <memory>
#include <vector>

#include "frame/DynamicScroll.h"
#include "lobby/SongListTapType.h"
#include "services/GameStartPlacement.h"
#include "services/SongUnlockPlacement.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace emberglen {

class LobbySongButton;
class SongData;

// The lobby's song panel: a tab bar of four toggles over a recycling list of song cards, with the
// banners that can sit above the list and the text an empty tab shows. Records are the catalogue's
// own song objects, so a card hands the very song the game scene plays.
class SongListScroll : public DynamicScroll<std::shared_ptr<SongData>> {
 public:
  // Template names of the pooled views.
  static constexpr const char* kSongButtonTemplate = "LobbySongButton";
  static constexpr const char* kPlaceholderTemplate = "SongListPlaceholder";
  // How many of the newest songs the New tab lists.
  static constexpr int kNewSongCount = 10;
  // Units the list keeps free above itself for a banner, its margin included.
  static constexpr float kBannerHeight = 210.f;
  static constexpr float kTabBarHeight = 132.f;

  // The lobby's list while one exists.
  static inline SongListScroll* current = nullptr;
  // Set by the cross promotion once it has something to show above the list.
  static inline bool crossPromotionEnabled = false;

  // Every song in id order, taken from the song table when the list is created.
  std::vector<std::shared_ptr<SongData>> songDataList;
  SongListTapType currentTapType = SongListTapType::Music;
  // The four tab toggles, by tab number, and their group.
  std::array<engine::Toggle*, 4> tapToggles{};
  engine::ToggleGroup* tapGroup = nullptr;
  engine::GameObject* crossPromotionBanner = nullptr;
  engine::GameObject* gameShareBanner = nullptr;
  engine::Text* emptyListText = nullptr;
  // The list's own part of the panel, whose bottom the banner advert may cover.
  engine::GameObject* listArea = nullptr;

  // Shows the banner for the tab, builds its list (the empty text when there is none) and fills
  // the view, with the placeholder card after the last song of Music.
  void RefreshList(SongListTapType tapType);
  // A tab toggle changed: only turning on counts a lobby tap and shows that tab.
  void ToggleValueChanged(engine::Toggle* toggle);
  // The songs of a tab, in the order shown. New also marks the new songs as seen.
  std::vector<std::shared_ptr<SongData>> GetSongList(SongListTapType tapType);
  SongListTapType GetCurrentTapType() const { return currentTapType; }
  GameStartPlacement TapTypeToGameStartPlacement() const;
  SongUnlockPlacement TapTypeToSongUnlockPlacement() const;

  // The live card showing list item `index`, or nullptr when none does.
  LobbySongButton* GetSongButton(int index) const;
  // The rank change at chart position `position` of this week's popular chart; 0 outside it.
  int GetRankChange(int position) const;

  // Builds the whole song panel filling `parent`'s rect and returns its list. The list keeps its
  // bottom clear of the banner advert.
  static SongListScroll* Create(engine::GameObject* parent);
  // The popular chart row of today: the week of the year (weeks start on Monday; week 1 is the
  // first with four or more days in the new year) modulo the number of rows; -1 without rows.
  static int PopularWeekRow(int rowCount);
  static int WeekOfYear(int year, int month, int day);
  // Registers the card and placeholder templates (Create does it too).
  static void RegisterTemplates();

 protected:
  void Start() override;
  // Keeps the view clear of the banner advert and rebuilt for a new size before the list scrolls.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  const engine::GameObject* ShownBanner() const;
  void Fill();
  void FitViewport();
  void ShowTabs();

  // The tab's list, kept while the view shows it.
  std::vector<std::shared_ptr<SongData>> shownList_;
  engine::Vector2 builtViewSize_;
  std::array<engine::Text*, 4> tapLabels_{};
};

}  // namespace emberglen
