/*
 * Builds the tile editor's object tree and wires it to PopupCustomizeTile. RegisterTemplate
 * registers the templates of the row and list items, then a builder that creates the card and
 * hands it to BuildRow, BuildName, BuildList and BuildColorPanel. These store their widgets in the
 * popup's pointers, which its methods use later, and their listeners lead from the widgets back to
 * the popup or the item list. The item list and the colour panel share one rectangle, and the
 * colour panel starts hidden.
 */
#include <array>
#include <string>

#include "customize/AddCustomizeTileSlotButton.h"
#include "customize/BodyColorButton.h"
#include "customize/ColorSlider.h"
#include "customize/CustomizeItemScroll.h"
#include "customize/CustomizeItemScrollItem.h"
#include "customize/CustomizePreviewScroll.h"
#include "customize/CustomizePreviewTile.h"
#include "customize/PopupCustomizeTile.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"

namespace emberglen {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

// Clear of the jewel counter above and the banner below.
constexpr Vector2 kPanelSize{1000.f, 1580.f};
// The blocks stack down the card without overlapping, each y being a centre: the row spans 670 to
// 240, the position text 240 to 180, the name 175 to 75, the tabs 65 to -45 and the list -70 to
// -760, just above the card's lower edge at -790. Changing one height means moving its neighbours.
constexpr Vector2 kRowSize{960.f, 430.f};
constexpr float kRowY = 455.f;
constexpr float kPositionY = 210.f;
constexpr Vector2 kNameSize{640.f, 100.f};
constexpr float kNameY = 125.f;
constexpr Vector2 kTabBarSize{960.f, 110.f};
constexpr float kTabBarY = 10.f;
constexpr Vector2 kListSize{960.f, 690.f};
constexpr float kListY = -415.f;
constexpr float kColorButtonDiameter = 112.f;
// The array's length drives both the number of swatches and their centring, so a colour can be
// added here alone as long as the line still fits the panel.
constexpr std::array<Hue, 7> kSkinColors{Hue::Skin0, Hue::Skin1, Hue::Skin2, Hue::Skin3,
                                         Hue::Skin4, Hue::Skin5, Hue::Skin6};
// Order and spelling both matter: the position picks the entry in ColorSlider's sliders, and the
// name completes the text key, as in "Customize_Color_Red".
constexpr std::array<const char*, 3> kChannelNames{"Red", "Green", "Blue"};

// A horizontal scroll view of `size` at `y`, with its viewport and content.
template <typename List>
List* ScrollArea(GameObject* card, const char* name, float y, Vector2 size) {
  GameObject* area = PopupStyle::Box(name, card, {0.f, y}, size);
  // The scroll direction is left to the caller: BuildRow sets Horizontal and BuildList Vertical on
  // the returned component.
  List* list = area->AddComponent<List>();
  GameObject* viewport = GameObject::Create("Viewport", area);
  viewport->transform().Stretch();
  // Touches between the places still drag the list.
  viewport->AddComponent<Image>()->color = engine::Color::white().WithAlpha(0.f);
  GameObject* content = GameObject::Create("Content", viewport);
  list->SetViewport(&viewport->transform());
  list->SetContent(&content->transform());
  return list;
}

void BuildRow(GameObject* card, PopupCustomizeTile* popup) {
  auto* row = ScrollArea<CustomizePreviewScroll>(card, "CustomizePreviewScroll", kRowY, kRowSize);
  row->scrollType = ScrollType::Horizontal;
  row->contentCornerPos = ScrollContentPos::Middle_Left;
  row->paddingByViewportSize = true;
  // Half the viewport, 480 of 960, is left free at each end, so that the first and last places can
  // also reach the centre, where the row snaps.
  row->padding_left_ratio = row->padding_right_ratio = 0.5f;
  row->spacing_X = 50.f;
  row->shrinkItemOutFocus = true;
  row->minShrinkSize = 0.72f;
  row->snapItemToCenter = true;
  row->movementType = engine::ScrollRect::MovementType::Elastic;
  row->editor = popup;
  popup->customizePreviewScroll = row;
}

void BuildName(GameObject* card, PopupCustomizeTile* popup) {
  popup->textPosition = PopupStyle::Label(card, "PositionText", {0.f, kPositionY}, {300.f, 60.f}, 40.f,
                                          Palette::Get(Hue::Muted));
  GameObject* box = PopupStyle::Box("InputFieldName", card, {0.f, kNameY}, kNameSize);
  Image* face = PopupStyle::Rounded(box, 40, Palette::Get(Hue::Chip), true);
  engine::InputField* field = box->AddComponent<engine::InputField>();
  field->characterLimit = PopupCustomizeTile::kNameCharacterLimit;
  field->SetTargetGraphic(face);
  // The label is 60 narrower than the box, 580 against 640, which keeps the text off the rounded
  // ends. Longer names shrink from size 50 down to 28.
  Text* label = PopupStyle::Label(box, "Text", {}, {kNameSize.x - 60.f, kNameSize.y}, 50.f, Palette::Get(Hue::Text));
  label->outlineDistance = 0.f;
  label->bestFit = true;
  label->bestFitMinSize = 28.f;
  field->SetTextComponent(label);
  // The name is stored when editing ends, not at each key. ChangeSelectedTile therefore closes the
  // field before it switches designs.
  field->onEndEdit.AddListener([popup](const std::string& name) { popup->EditSelectedTileName(name); });
  popup->inputFieldName = field;
}

void BuildTabs(GameObject* card, PopupCustomizeTile* popup, CustomizeItemScroll* list) {
  GameObject* bar = PopupStyle::Box("TabBar", card, {0.f, kTabBarY}, kTabBarSize);
  PopupStyle::Rounded(bar, 55, Palette::Get(Hue::Chip));
  list->tapGroup = bar->AddComponent<engine::ToggleGroup>();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  const float width = kTabBarSize.x / kCustomizeItemTapTypeCount;
  for (int i = 0; i < kCustomizeItemTapTypeCount; ++i) {
    const auto tap = static_cast<customizeItemTapType>(i);
    // Placed from the bar's left edge by the tab's centre. Six tabs, for example, would each get
    // 160, with centres at 80, 240, 400 and so on; the 10 taken off the width leaves a gap between
    // neighbours.
    GameObject* tab = PopupStyle::Box(ToString(tap), bar, {width * (i + 0.5f), 0.f}, {width - 10.f, 90.f},
                                      {0.f, 0.5f});
    // The offset above is measured to the tab's centre, so the pivot has to be central although
    // the anchor is at the left edge.
    tab->transform().pivot = {0.5f, 0.5f};
    Image* hit = tab->AddComponent<Image>();
    // Invisible, but it gives the whole tab a surface to touch; the pill is the graphic that the
    // toggle shows for its on state.
    hit->color = engine::Color::white().WithAlpha(0.f);
    GameObject* selected = GameObject::Create("Selected", tab);
    selected->transform().Stretch();
    Image* pill = PopupStyle::Rounded(selected, 45, Palette::Get(Hue::Ember));
    Text* label = PopupStyle::Label(tab, "Label", {}, {width - 24.f, 70.f}, 38.f, Palette::Get(Hue::Text));
    label->bestFit = true;
    label->bestFitMinSize = 20.f;
    texts->SetLangValue(label, std::string("Customize_Tap_") + ToString(tap));
    engine::Toggle* toggle = tab->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(hit);
    toggle->SetGraphic(pill);
    // The starting state and the group are set before the listener is added, so building the tabs
    // does not call ToggleValueChanged on a half-built editor.
    toggle->SetIsOnWithoutNotify(tap == list->currentTapType);
    toggle->SetGroup(list->tapGroup);
    // Runs when a tab goes off as well as on; the toggle itself is passed so that the list can
    // tell which tab changed.
    toggle->onValueChanged.AddListener([list, toggle](bool) { list->ToggleValueChanged(toggle); });
    list->tapToggles[static_cast<size_t>(i)] = toggle;
    // A tab without a part gets no mark. Marks are stored by part and not by tab number, which is
    // how SetTapNewTag looks them up.
    if (const std::optional<CustomizePart> part = PartOf(tap)) {
      GameObject* mark = PopupStyle::Box("NewTag", tab, {-6.f, -6.f}, {30.f, 30.f}, {1.f, 1.f});
      PopupStyle::Picture(mark, engine::GeneratedSprites::Get().Circle(30), Palette::Get(Hue::Notice));
      // Hidden until SetTapNewTag finds a new item for this part.
      mark->SetActive(false);
      popup->newTagList[static_cast<size_t>(*part)] = mark;
    }
  }
}

void BuildList(GameObject* card, PopupCustomizeTile* popup) {
  GameObject* frame = PopupStyle::Box("ListFrame", card, {0.f, kListY}, kListSize);
  PopupStyle::Rounded(frame, 40, Palette::Get(Hue::Chip).WithAlpha(0.55f));
  auto* list = ScrollArea<CustomizeItemScroll>(card, "CustomizeItemScroll", kListY, kListSize);
  list->scrollType = ScrollType::Vertical;
  list->contentCornerPos = ScrollContentPos::Up_Center;
  list->setAutoItemCount = true;
  list->spacing_X = 24.f;
  list->spacing_Y = 24.f;
  list->padding_top = list->padding_bottom = 24.f;
  list->movementType = engine::ScrollRect::MovementType::Elastic;
  list->editor = popup;
  popup->customizeItemScroll = list;
  // Comes after the list exists, because the tabs read its current tab type and store their group
  // and toggles in it.
  BuildTabs(card, popup, list);
}

engine::Slider* ChannelSlider(GameObject* panel, const char* name, float y, PopupCustomizeTile* popup) {
  GameObject* row = PopupStyle::Box(name, panel, {0.f, y}, {820.f, 110.f});
  Text* label = PopupStyle::Label(row, "Label", {-350.f, 0.f}, {110.f, 80.f}, 44.f, Palette::Get(Hue::Text));
  LocalizingStringManager::Instance()->SetLangValue(label, std::string("Customize_Color_") + name);
  // In the 820 wide row the label covers -405 to -295 and the track -270 to 390, so the two stay
  // apart.
  GameObject* track = PopupStyle::Box("Track", row, {60.f, 0.f}, {660.f, 36.f});
  PopupStyle::Rounded(track, 18, Palette::Get(Hue::Chip), true);
  GameObject* fillArea = GameObject::Create("Fill", track);
  fillArea->transform().Stretch();
  PopupStyle::Rounded(fillArea, 18, Palette::Get(Hue::Ember));
  GameObject* handle = PopupStyle::Box("Handle", track, {}, {70.f, 70.f});
  PopupStyle::Picture(handle, engine::GeneratedSprites::Get().Circle(70), Palette::Get(Hue::Text));
  engine::Slider* slider = track->AddComponent<engine::Slider>();
  slider->SetFillRect(&fillArea->transform());
  slider->SetHandleRect(&handle->transform());
  // The single value is ignored: the popup reads the full colour from ColorSlider, so a move of
  // one channel keeps the other two.
  slider->onValueChanged.AddListener([popup](float) { popup->SetBodyColorBySlider(); });
  return slider;
}

void BuildColorPanel(GameObject* card, PopupCustomizeTile* popup) {
  GameObject* panel = PopupStyle::Box("ColorPanel", card, {0.f, kListY}, kListSize);
  popup->colorPanel = panel;

  GameObject* simple = GameObject::Create("SimplePanel", panel);
  simple->transform().Stretch();
  popup->simplePanel = simple;
  const float step = kColorButtonDiameter + 12.f;
  // Centres the swatches: with seven of them and a step of 124, the first sits at -372 and the
  // last at 372. Adding the radius of 56 gives 428, inside the panel's half width of 480.
  const float left = -step * (static_cast<float>(kSkinColors.size()) - 1.f) * 0.5f;
  for (size_t i = 0; i < kSkinColors.size(); ++i) {
    GameObject* swatch = PopupStyle::Box("BodyColorButton" + std::to_string(i), simple,
                                         {left + step * static_cast<float>(i), 170.f},
                                         {kColorButtonDiameter, kColorButtonDiameter});
    GameObject* mark = GameObject::Create("Select", swatch);
    // Reaches 10 beyond the swatch on each side, 112 + 20 = 132, which is the size of the circle
    // drawn on it and leaves a rim visible around the colour.
    mark->transform().Stretch({-10.f, -10.f});
    PopupStyle::Picture(mark, engine::GeneratedSprites::Get().Circle(132), Palette::Get(Hue::Ember));
    const auto circle = engine::GeneratedSprites::Get().Circle(static_cast<int>(kColorButtonDiameter));
    // The button tints a face of its own; the colour sits on a picture it leaves alone.
    Image* hit = PopupStyle::Picture(PopupStyle::Box("Hit", swatch, {}, {kColorButtonDiameter, kColorButtonDiameter}),
                                     circle, engine::Color::white().WithAlpha(0.f));
    hit->raycastTarget = true;
    Image* face =
        PopupStyle::Picture(PopupStyle::Box("Color", swatch, {}, {kColorButtonDiameter, kColorButtonDiameter}), circle);
    auto* button = swatch->AddComponent<BodyColorButton>();
    button->color = Palette::Get(kSkinColors[i]);
    button->colorImage = face;
    button->selectImage = mark;
    button->editor = popup;
    engine::Button* tap = swatch->AddComponent<engine::Button>();
    tap->SetTargetGraphic(hit);
    // The captured component sits on the same object as the button that calls it.
    tap->onClick.AddListener([button] { button->SelectColor(); });
    // MarkColorButtons walks this list to show which swatch matches the selected design.
    popup->bodyColorButtons.push_back(button);
  }
  const PopupStyle::StyledButton detail = PopupStyle::SecondaryButton(simple, "DetailButton", {0.f, -60.f}, {460.f, 120.f});
  LocalizingStringManager::Instance()->SetLangValue(detail.label, "Customize_Color_Detail");
  detail.button->onClick.AddListener([popup] { popup->ChangeColorPanel(true); });

  GameObject* detailPanel = GameObject::Create("DetailPanel", panel);
  detailPanel->transform().Stretch();
  popup->detailPanel = detailPanel;
  auto* sliders = detailPanel->AddComponent<ColorSlider>();
  for (size_t i = 0; i < kChannelNames.size(); ++i) {
    // The rows lie at 240, 100 and -40; being 110 high, they leave gaps of 30 and end at -95,
    // above the back button, whose top is at -190.
    sliders->sliders[i] = ChannelSlider(detailPanel, kChannelNames[i], 240.f - 140.f * static_cast<float>(i), popup);
  }
  popup->colorSlider = sliders;
  const PopupStyle::StyledButton back = PopupStyle::SecondaryButton(detailPanel, "SimpleButton", {0.f, -250.f}, {460.f, 120.f});
  LocalizingStringManager::Instance()->SetLangValue(back.label, "Customize_Color_Simple");
  back.button->onClick.AddListener([popup] { popup->ChangeColorPanel(false); });
  // Starting with the detail panel off means the swatches come up first, and SetBodyColorBySlider
  // ignores slider changes until the panel is opened.
  detailPanel->SetActive(false);
  panel->SetActive(false);
}

}  // namespace

void PopupCustomizeTile::RegisterTemplate() {
  // These run once at registration, outside the builder, and not again for each popup that is
  // built.
  CustomizePreviewTile::RegisterTemplate();
  AddCustomizeTileSlotButton::RegisterTemplate();
  CustomizeItemScrollItem::RegisterTemplate();
  PopupList::Register(PopupType::PopupCustomizeTile, [](GameObject& root) {
    GameObject* card = PopupStyle::Panel(root, kPanelSize);
    // Added before the widgets, since the build functions store pointers in it and their listeners
    // capture it. It sits on the root, with the card below it.
    auto* popup = root.AddComponent<PopupCustomizeTile>();
    LocalizingStringManager::Instance()->SetLangValue(PopupStyle::Title(card), "Popup_Customize_Tile_Title");
    const PopupStyle::StyledButton close = PopupStyle::CloseButton(card);
    close.button->onClick.AddListener([popup] { popup->OnPopupClose(); });
    BuildRow(card, popup);
    BuildName(card, popup);
    BuildList(card, popup);
    BuildColorPanel(card, popup);
  });
}

}  // namespace emberglen
