/*
 * Builds the template of the first tile choice: a card with a title, a description and two large
 * buttons side by side, each with a picture and a name. The offered ids go into tutorialTileIndex,
 * and the widgets are stored under the same index, so entry i is the same tile in every array.
 * Pictures and names stay empty here and are filled by OnPopupShow.
 */
#include <array>
#include <string>

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "lobby/PopupTutorialTileSelect.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kPanelSize{960.f, 1080.f};
// Around the card's centre an entry spans -430 to 170, below the description, which ends at 220.
// Inside the entry the picture ends at about -135 and the name begins at -160.
constexpr engine::Vector2 kEntrySize{390.f, 600.f};
constexpr float kEntryGap = 60.f;
constexpr float kEntryY = -130.f;
constexpr engine::Vector2 kPictureSize{230.f, 369.f};  // a short tile's 96 x 154 shape
constexpr float kPictureY = 50.f;
constexpr float kNameY = -215.f;
constexpr float kNameSize = 56.f;
// Both are free from the first launch: the warm hearth and the cool ash, a clear choice of mood.
constexpr std::array<int, 2> kOfferedTiles{0, 15};

}  // namespace

void PopupTutorialTileSelect::RegisterTemplate() {
  PopupList::Register(PopupType::PopupTutorialTileSelect, [](engine::GameObject& root) {
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, kPanelSize);
    PopupTutorialTileSelect* popup = root.AddComponent<PopupTutorialTileSelect>();
    // The choice starts the tutorial: only picking a tile moves it on.
    popup->useBackBlockClose = false;
    popup->canBackButtonClose = false;
    popup->tutorialTileIndex = kOfferedTiles;

    texts->SetLangValue(PopupStyle::Title(card), "Popup_Tutorial_Tile_Select_Title");
    texts->SetLangValue(PopupStyle::Body(card, {0.f, 290.f}, {820.f, 140.f}), "Popup_Tutorial_Tile_Select_Desc");

    for (int i = 0; i < 2; ++i) {
      // Half of 390 + 60 puts the centres at -225 and 225, so the entries span -420 to -30 and 30
      // to 420: the gap is 60 and both fit the card's 480 to each side.
      const float x = (i == 0 ? -1.f : 1.f) * (kEntrySize.x + kEntryGap) * 0.5f;
      engine::GameObject* entry = PopupStyle::Box("TutorialTile" + std::to_string(i), card, {x, kEntryY}, kEntrySize);
      engine::Image* face = PopupStyle::Rounded(entry, 36, Palette::Get(Hue::Violet), true);
      engine::Button* button = entry->AddComponent<engine::Button>();
      button->SetTargetGraphic(face);
      // The index is captured by value, as the loop variable is gone when the tap comes. It is the
      // entry and not the tile id: the second button passes 1, which SelectTile turns into tile
      // 15.
      button->onClick.AddListener([popup, i] { popup->SelectTile(i); });
      popup->tileButtons[i] = button;

      engine::GameObject* picture = PopupStyle::Box("Picture", entry, {0.f, kPictureY}, kPictureSize);
      popup->tileImages[i] = PopupStyle::Picture(picture, nullptr);
      popup->tileNames[i] = PopupStyle::Label(entry, "Name", {0.f, kNameY}, {kEntrySize.x - 40.f, 110.f}, kNameSize,
                                              Palette::Get(Hue::Glow));
      popup->tileNames[i]->bestFit = true;
      popup->tileNames[i]->bestFitMinSize = 28.f;
    }
  });
}

}  // namespace emberglen
