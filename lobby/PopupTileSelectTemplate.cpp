/*
 * Builds the tile chooser's template: a tab bar, the name of the selected tile, and two lists in
 * the same place of which one is active at a time. BuildTab, BuildList and BuildPrompt make the
 * parts, and RegisterTemplate stores them in the popup's fields and connects the events. Each list
 * also gets a pointer back to the popup. The starting state is the built-in tab with the designs
 * list hidden; SetData later changes both to suit the player's selection.
 */
#include <string>

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "frame/ScrollContentPos.h"
#include "lobby/CustomTileSelectButton.h"
#include "lobby/CustomizeTileListScroll.h"
#include "lobby/LobbyMenuButton.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/TileListScroll.h"
#include "lobby/TileSelectButton.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Short enough to stay clear of the banner advert along the screen's bottom.
constexpr Vector2 kPanelSize{1000.f, 1540.f};
// Measured from the card's centre, the parts stack without touching: the tab bar spans 490 to 610,
// the 80 high name 400 to 480 and the list -760 to 390, all within the card's 770 either way.
// Changing one height or position means checking its neighbours.
constexpr Vector2 kTabBarSize{880.f, 120.f};
constexpr float kTabBarY = 550.f;
constexpr float kTabInset = 12.f;
constexpr float kNameY = 440.f;
constexpr Vector2 kListSize{960.f, 1150.f};
constexpr float kListY = -185.f;
constexpr float kListSpacing = 24.f;
constexpr float kPromptHeight = 300.f;

engine::Toggle* BuildTab(GameObject* bar, const char* name, const char* textKey, int column,
                         engine::ToggleGroup* group, GameObject** notice) {
  GameObject* tab = GameObject::Create(name, bar);
  engine::RectTransform& box = tab->transform();
  // Column 0 takes the left half of the bar and column 1 the right half, whatever the bar's width.
  box.anchorMin = {column * 0.5f, 0.f};
  box.anchorMax = {(column + 1) * 0.5f, 1.f};
  // With stretched anchors this is added to the anchored area: half of 880 less 12 gives a width
  // of 428, and 120 less 24 a height of 96.
  box.sizeDelta = {-kTabInset, -2.f * kTabInset};
  engine::Image* hit = tab->AddComponent<engine::Image>();
  // Fully transparent, yet it gives the toggle a touch area as large as the tab.
  hit->color = Color::white().WithAlpha(0.f);
  GameObject* selected = GameObject::Create("Selected", tab);
  selected->transform().Stretch();
  // A radius of 48 is half the tab's height of 96, which makes the ends fully round.
  engine::Image* pill = PopupStyle::Rounded(selected, 48, Palette::Get(Hue::Ember));
  engine::Text* label = PopupStyle::Label(tab, "Label", {}, {380.f, 80.f}, 44.f, Palette::Get(Hue::Text));
  label->bestFit = true;
  label->bestFitMinSize = 24.f;
  LocalizingStringManager::Instance()->SetLangValue(label, textKey);
  engine::Toggle* toggle = tab->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(hit);
  toggle->SetGraphic(pill);
  toggle->SetGroup(group);
  *notice = LobbyMenuButton::NoticeDot(tab, {1.f, 1.f}, 36.f);
  return toggle;
}

// The list's frame: a clipped viewport with the content inside, at the card's list area.
template <typename List>
List* BuildList(GameObject* card, const char* name, float itemWidth) {
  GameObject* area = PopupStyle::Box(name, card, {0.f, kListY}, kListSize);
  List* list = area->AddComponent<List>();
  list->contentCornerPos = ScrollContentPos::Up_Center;
  list->itemCountInLine = 3;
  // Shares out what is left of the width between three items, after a padding of 24 on each side.
  // Items 280 wide would leave 960 - 840 - 48 = 72, so two gaps of 36. An item wider than 304
  // would make the gap negative and the items overlap.
  list->spacing_X = (kListSize.x - 3.f * itemWidth - 2.f * kListSpacing) * 0.5f;
  list->spacing_Y = kListSpacing;
  list->padding_left = list->padding_right = kListSpacing;
  list->padding_top = kListSpacing;
  // Both lists take this padding from CustomizeTileListScroll, so changing it there moves the end
  // of the built-in list too.
  list->padding_bottom = CustomizeTileListScroll::kBottomPadding;
  list->movementType = engine::ScrollRect::MovementType::Elastic;
  GameObject* viewport = GameObject::Create("Viewport", area);
  viewport->transform().Stretch();
  // Touches between the buttons still drag the list.
  viewport->AddComponent<engine::Image>()->color = Color::white().WithAlpha(0.f);
  GameObject* content = GameObject::Create("Content", viewport);
  list->SetViewport(&viewport->transform());
  list->SetContent(&content->transform());
  return list;
}

// Under the only, undressed design: an invitation into the editor.
GameObject* BuildPrompt(PopupTileSelect& popup, GameObject* content) {
  GameObject* block = GameObject::Create("CustomizePrompt", content);
  engine::RectTransform& box = block->transform();
  // Tied to the content's bottom edge across its full width, with the pivot at the bottom, so the
  // block stays at the foot however tall the content grows.
  box.anchorMin = {0.f, 0.f};
  box.anchorMax = {1.f, 0.f};
  box.pivot = {0.5f, 0.f};
  box.sizeDelta = {-2.f * kListSpacing, kPromptHeight};
  box.anchoredPosition = {};
  PopupStyle::Rounded(block, 36, Palette::Get(Hue::Violet).WithAlpha(0.6f));
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  engine::Text* text = PopupStyle::Label(block, "Text", {0.f, 70.f}, {820.f, 120.f}, 40.f, Palette::Get(Hue::Text));
  text->bestFit = true;
  text->bestFitMinSize = 24.f;
  texts->SetLangValue(text, "Tile_Select_Custom_Prompt");
  const PopupStyle::StyledButton open =
      PopupStyle::PrimaryButton(block, "OpenCustomizeButton", {0.f, -70.f}, {460.f, 120.f});
  texts->SetLangValue(open.label, "Tile_Select_Custom_Prompt_Button");
  // The reference is to the popup component, not to a local of the caller, so it stays valid after
  // this function returns for as long as the component lives.
  open.button->onClick.AddListener([&popup] { popup.OpenPopupCustomizeTile(); });
  return block;
}

}  // namespace

void PopupTileSelect::RegisterTemplate() {
  TileListScroll::RegisterTemplates();
  CustomizeTileListScroll::RegisterTemplates();
  PopupList::Register(PopupType::PopupTileSelect, [](GameObject& root) {
    GameObject* card = PopupStyle::Panel(root, kPanelSize);
    PopupTileSelect* popup = root.AddComponent<PopupTileSelect>();
    LocalizingStringManager::Instance()->SetLangValue(PopupStyle::Title(card), "Popup_Tile_Select_Title");
    PopupStyle::CloseButton(card).button->onClick.AddListener([popup] { popup->OnPopupClose(); });

    GameObject* bar = PopupStyle::Box("TabBar", card, {0.f, kTabBarY}, kTabBarSize);
    PopupStyle::Rounded(bar, 60, Palette::Get(Hue::Chip));
    engine::ToggleGroup* group = bar->AddComponent<engine::ToggleGroup>();
    popup->tileToggle = BuildTab(bar, "Tile", "Tile_Select_Tab_Tile", 0, group, &popup->tileNotice);
    popup->customizeTileToggle =
        BuildTab(bar, "CustomizeTile", "Tile_Select_Tab_Custom", 1, group, &popup->customizeTileNotice);
    // Done before the listeners are added and without notifying, so building the template neither
    // clears a notice flag nor plays a click.
    popup->tileToggle->SetIsOnWithoutNotify(true);
    for (engine::Toggle* toggle : {popup->tileToggle, popup->customizeTileToggle}) {
      // The new value is ignored here because ChangeScrollType reads the toggle's state itself.
      toggle->onValueChanged.AddListener([popup, toggle](bool) { popup->ChangeScrollType(toggle); });
    }

    popup->textTileName =
        PopupStyle::Label(card, "TileName", {0.f, kNameY}, {800.f, 80.f}, 48.f, Palette::Get(Hue::Glow));
    popup->textTileName->bestFit = true;
    popup->textTileName->bestFitMinSize = 26.f;

    popup->tileListScroll = BuildList<TileListScroll>(card, "TileList", TileSelectButton::kSize.x);
    popup->tileListScroll->popupTileSelect = popup;
    popup->customizeTileListScroll =
        BuildList<CustomizeTileListScroll>(card, "CustomizeTileList", CustomTileSelectButton::kSize.x);
    popup->customizeTileListScroll->popupTileSelect = popup;
    // The prompt is a child of the list's content, so it scrolls with the designs; the list must
    // therefore be built first.
    popup->customizeTileListScroll->promptBlock =
        BuildPrompt(*popup, &popup->customizeTileListScroll->content()->gameObject());
    // Matches the built-in tab turned on above, as both lists fill the same area.
    popup->customizeTileListScroll->gameObject().SetActive(false);
  });
}

}  // namespace emberglen
