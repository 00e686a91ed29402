/*
 * Builds the song panel's objects and registers the card templates that the recycling list asks
 * for by name. Create makes the list component first, because the tab bar, banners and viewport
 * are all stored in it or call back to it. It finishes by copying the song table into songDataList
 * and publishing the list as current. The banners and the empty text are left hidden here, and
 * RefreshList decides later which of them appear.
 */
#include <string>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "frame/PopupStyle.h"
#include "frame/UISpriteLink.h"
#include "game/classic/ResultArt.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySongButton.h"
#include "lobby/SongListScroll.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

constexpr float kTabInset = 12.f;
// Together with the tab bar's 132 this starts the list 150 units below the panel's top.
constexpr float kListGap = 18.f;
// Placed 8 below the top, the card ends at 184, leaving 26 of the 210 units in kBannerHeight as a
// gap before the first song.
constexpr float kBannerCardHeight = 176.f;

// A child stretched across the top of `parent`, `height` tall, `top` below its top edge.
GameObject* TopStrip(const std::string& name, GameObject* parent, float top, float height, float sideInset) {
  GameObject* strip = GameObject::Create(name, parent);
  engine::RectTransform& box = strip->transform();
  box.anchorMin = {0.f, 1.f};
  box.anchorMax = {1.f, 1.f};
  box.pivot = {0.5f, 1.f};
  box.anchoredPosition = {0.f, -top};
  // With the anchors stretched sideways, the width is relative to the parent: an inset of 24 makes
  // the strip 48 narrower.
  box.sizeDelta = {-2.f * sideInset, height};
  return strip;
}

void BuildTabBar(GameObject* panel, SongListScroll& list) {
  GameObject* bar = TopStrip("TabBar", panel, 0.f, SongListScroll::kTabBarHeight, 24.f);
  PopupStyle::Rounded(bar, 60, Palette::Get(Hue::Chip));
  list.tapGroup = bar->AddComponent<engine::ToggleGroup>();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  for (int i = 0; i < 4; ++i) {
    const auto tapType = static_cast<SongListTapType>(i);
    // The object's name doubles as the tab's identity, because ToggleValueChanged parses it back
    // into a tab type.
    GameObject* tab = GameObject::Create(ToString(tapType), bar);
    engine::RectTransform& box = tab->transform();
    // Each tab takes a quarter of the bar, so tab 2 runs from 0.5 to 0.75 of its width.
    box.anchorMin = {i * 0.25f, 0.f};
    box.anchorMax = {(i + 1) * 0.25f, 1.f};
    // The tab is 6 units narrower on each side and 12 shorter at top and bottom, which makes it
    // 108 high in a bar of 132.
    box.sizeDelta = {-kTabInset, -2.f * kTabInset};
    Image* hit = tab->AddComponent<Image>();
    // Transparent, but it gives the toggle a touch area over the whole tab, also while the pill is
    // hidden.
    hit->color = Color::white().WithAlpha(0.f);
    GameObject* selected = GameObject::Create("Selected", tab);
    selected->transform().Stretch();
    Image* pill = PopupStyle::Rounded(selected, 52, Palette::Get(Hue::Ember));
    Text* label = PopupStyle::Label(tab, "Label", {}, {230.f, 80.f}, 44.f, Palette::Get(Hue::Muted));
    label->bestFit = true;
    label->bestFitMinSize = 24.f;
    texts->SetLangValue(label, std::string("Lobby_Tap_") + ToString(tapType));
    engine::Toggle* toggle = tab->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(hit);
    toggle->SetGraphic(pill);
    // The starting state is set before the listener is added and without notifying, so building
    // the bar does not refresh a list that is still incomplete.
    toggle->SetIsOnWithoutNotify(tapType == list.currentTapType);
    toggle->SetGroup(list.tapGroup);
    // The list is captured by reference and must therefore live as long as its tabs; both hang
    // under the same panel.
    toggle->onValueChanged.AddListener([&list, toggle](bool) { list.ToggleValueChanged(toggle); });
    list.tapToggles[static_cast<size_t>(i)] = toggle;
  }
}

// The banner of the Favorite tab: an invitation to share the game.
GameObject* BuildShareBanner(GameObject* content) {
  GameObject* banner = TopStrip("GameShareBanner", content, 8.f, kBannerCardHeight, 12.f);
  Image* face = PopupStyle::Rounded(banner, 40, Palette::Get(Hue::Ember), true);
  GameObject* glow = PopupStyle::Box("Glow", banner, {-60.f, 0.f}, {420.f, kBannerCardHeight}, {1.f, 0.5f});
  PopupStyle::Rounded(glow, 40, Palette::Get(Hue::Glow).WithAlpha(0.25f));
  GameObject* heart = PopupStyle::Box("Icon", banner, {40.f, 0.f}, {104.f, 104.f}, {0.f, 0.5f});
  PopupStyle::Picture(heart, ResultArt::Heart(), Color::white());
  Text* text = PopupStyle::Label(banner, "Text", {}, {}, 42.f, Color::white());
  engine::RectTransform& box = text->transform();
  box.anchorMin = {0.f, 0.f};
  box.anchorMax = {1.f, 1.f};
  // The text gives up 460 units of the banner's width and shifts left by 30, leaving 200 for the
  // icon on its left and 260 for the button on its right.
  box.sizeDelta = {-460.f, -30.f};
  box.anchoredPosition = {-30.f, 0.f};
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->bestFit = true;
  text->bestFitMinSize = 26.f;
  LocalizingStringManager::Instance()->SetLangValue(text, "Lobby_Share_Banner");
  const PopupStyle::StyledButton share =
      PopupStyle::SecondaryButton(banner, "ShareGameButton", {-30.f, 0.f}, {220.f, 100.f});
  // Moves the anchor to the middle of the banner's right edge. The position is set again
  // afterwards because it is measured from the anchor.
  share.object->transform().SetAnchorPoint({1.f, 0.5f});
  share.object->transform().anchoredPosition = {-30.f, 4.f};
  LocalizingStringManager::Instance()->SetLangValue(share.label, "Lobby_Share_Banner_Button");
  engine::Button* button = banner->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  // The manager is looked up at the moment of the tap, not stored. The banner as a whole and the
  // button on it share this action.
  const auto open = [] { LobbyManager::Instance()->OpenShareGamePopup(); };
  button->onClick.AddListener(open);
  share.button->onClick.AddListener(open);
  return banner;
}

void RegisterPlaceholder() {
  engine::Templates::Register(SongListScroll::kPlaceholderTemplate, [](GameObject& root) {
    // The same size as a song card, so the placeholder fits the list's rows as the last entry of
    // Music.
    root.transform().sizeDelta = {LobbySongButton::kCardWidth, LobbySongButton::kCardHeight};
    GameObject* edge = GameObject::Create("Edge", &root);
    edge->transform().Stretch();
    PopupStyle::Rounded(edge, 40, Palette::Get(Hue::CardEdge));
    GameObject* face = GameObject::Create("Face", &root);
    // Inset by 5 units, so the edge shape behind it shows as a thin border.
    face->transform().Stretch({5.f, 5.f});
    PopupStyle::Rounded(face, 36, Palette::Get(Hue::Card));
    GameObject* sparkle = PopupStyle::Box("Icon", &root, {70.f, 0.f}, {120.f, 120.f}, {0.f, 0.5f});
    PopupStyle::Picture(sparkle, UISpriteLink::tagImage(TagType::New));
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    Text* title = PopupStyle::Label(&root, "Title", {90.f, 36.f}, {700.f, 70.f}, 46.f, Palette::Get(Hue::Glow));
    title->bestFit = true;
    title->bestFitMinSize = 26.f;
    texts->SetLangValue(title, "Lobby_More_Songs_Title");
    Text* body = PopupStyle::Label(&root, "Desc", {90.f, -36.f}, {700.f, 56.f}, 34.f, Palette::Get(Hue::Muted));
    body->outlineDistance = 0.f;
    body->bestFit = true;
    body->bestFitMinSize = 22.f;
    texts->SetLangValue(body, "Lobby_More_Songs_Desc");
  });
}

}  // namespace

void SongListScroll::RegisterTemplates() {
  engine::Templates::Register(kSongButtonTemplate, [](GameObject& root) {
    // The size is set before Build, so that parts which measure their root, as CardFace does, find
    // it ready.
    root.transform().sizeDelta = {LobbySongButton::kCardWidth, LobbySongButton::kCardHeight};
    LobbySongButton::Build(root);
  });
  RegisterPlaceholder();
}

SongListScroll* SongListScroll::Create(GameObject* parent) {
  // Comes first, so both template names are known before the list can request a card.
  RegisterTemplates();
  GameObject* panel = GameObject::Create("SongPanel", parent);
  panel->transform().Stretch();

  GameObject* area = GameObject::Create("SongList", panel);
  engine::RectTransform& box = area->transform();
  box.anchorMin = {0.f, 0.f};
  box.anchorMax = {1.f, 1.f};
  // The bottom pivot makes the reduced height come off the top: in a panel of 1500 the list is
  // 1350 high and still touches the bottom.
  box.pivot = {0.5f, 0.f};
  box.sizeDelta = {0.f, -(kTabBarHeight + kListGap)};
  box.anchoredPosition = {};
  SongListScroll* list = area->AddComponent<SongListScroll>();
  list->listArea = area;
  list->contentCornerPos = ScrollContentPos::Up_Center;
  list->spacing_Y = 22.f;
  list->padding_left = list->padding_right = 12.f;
  list->padding_bottom = 40.f;
  list->movementType = engine::ScrollRect::MovementType::Elastic;

  GameObject* viewport = GameObject::Create("Viewport", area);
  viewport->transform().Stretch();
  // Touches between the cards still drag the list.
  viewport->AddComponent<Image>()->color = Color::white().WithAlpha(0.f);
  GameObject* content = GameObject::Create("Content", viewport);
  list->SetViewport(&viewport->transform());
  list->SetContent(&content->transform());

  // Both banners are children of the content, so they scroll away with the songs; the top padding
  // set in RefreshList reserves their place.
  list->crossPromotionBanner = TopStrip("CrossPromotionBanner", content, 8.f, kBannerCardHeight, 12.f);
  list->crossPromotionBanner->SetActive(false);
  list->gameShareBanner = BuildShareBanner(content);
  list->gameShareBanner->SetActive(false);

  // Attached to the viewport instead of the content, so it keeps its place in the view however the
  // list is scrolled.
  list->emptyListText = PopupStyle::Label(viewport, "EmptyText", {}, {860.f, 300.f}, 46.f, Palette::Get(Hue::Muted));
  list->emptyListText->outlineDistance = 0.f;
  list->emptyListText->lineSpacing = 1.15f;
  list->emptyListText->gameObject().SetActive(false);

  BuildTabBar(panel, *list);
  for (size_t i = 0; i < list->tapToggles.size(); ++i) {
    // Done here because tapLabels_ is private and the free function that builds the bar cannot
    // reach it. The lookup depends on the child being named "Label".
    list->tapLabels_[i] = list->tapToggles[i]->gameObject().Find("Label")->GetComponent<Text>();
  }
  list->songDataList.clear();
  // Null entries are dropped, so later code can use each song without checking. The order matters,
  // as the New tab reads this list from its end.
  for (const auto& [id, song] : GameDataManager::Instance()->songs) {
    if (song) list->songDataList.push_back(song);
  }
  current = list;
  return list;
}

}  // namespace emberglen
