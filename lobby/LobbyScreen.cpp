/*
 * Builds the lobby's object tree in code and positions it for wide and tall screens. Build creates
 * the parts, hands the lobby manager the text, icon, list and notice dots it later updates, and
 * wires the clicks to it, but sets no positions for the parts that depend on screen size.
 * LateUpdate does that by calling Layout when the canvas size differs from the last one laid out.
 * Layout measures the body, puts the header in place, then arranges the menu buttons and the song
 * panel in one of two ways.
 */
#include "lobby/LobbyScreen.h"

#include <algorithm>

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/BannerScreenPanel.h"
#include "frame/NotchScreenPanel.h"
#include "frame/PopupStyle.h"
#include "frame/TitleBackdrop.h"
#include "lobby/LobbyArt.h"
#include "lobby/LobbyManager.h"
#include "lobby/SongListScroll.h"
#include "lobby/SpeedChallengeButton.h"
#include "lobby/SongListTapType.h"
#include "lobby/TileIcon.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kMargin = 30.f;
constexpr float kLogoScale = 0.5f;
// Offset of the logo's centre from the margin and the top edge. The x part is half the drawn
// width, 1000 * 0.5 / 2 = 250; the y part puts the 150-unit-high box between 35 and 185, above the
// card at kHeaderHeight. Changing kLogoScale means changing this as well.
constexpr Vector2 kLogoHalf{250.f, 110.f};
constexpr float kHeaderHeight = 215.f;
constexpr float kCardHeight = 200.f;
constexpr float kTileIconHeight = 160.f;
// Room the overlay's jewel counter and jewels-for-ad button take at the top right.
constexpr float kOverlayWidth = 360.f;
// Top inset of the song panel on wide screens, where the songs share the right side with the
// overlay's controls.
constexpr float kOverlayHeight = 280.f;
constexpr float kLandscapeColumn = 1040.f;
// About one song card wide, so the tab bar lines up with the cards.
constexpr float kLandscapeListWidth = 1160.f;
constexpr float kSongPanelSide = 24.f;
constexpr float kSongPanelBottom = 16.f;

// Anchored to the whole parent, inset by the four distances.
void Inset(engine::RectTransform& rect, float left, float bottom, float right, float top) {
  // With the anchors on the parent's corners, sizeDelta is the difference from the parent's size
  // and the position shifts the centre by half the imbalance. Insets of 24 left and right, 16
  // below and 700 above give a sizeDelta of (-48, -716) and a position of (0, -342).
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {-(left + right), -(bottom + top)};
  rect.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

// Anchor and pivot both sit at the top left, so positions count from that corner and y is negative
// going down, as Layout expects for the card.
GameObject* TopLeftBox(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetAnchorPoint({0.f, 1.f}, {0.f, 1.f});
  return o;
}

GameObject* BuildLogo(GameObject* parent) {
  GameObject* logo = GameObject::Create("Logo", parent);
  logo->transform().SetAnchorPoint({0.f, 1.f}, {0.5f, 0.5f});
  logo->transform().sizeDelta = {1000.f, 300.f};
  logo->transform().localScale = {kLogoScale, kLogoScale};
  TitleBackdrop::GameTitle(logo, {0.f, 20.f});
  return logo;
}

// Builds the selected-tile card and stores its icon and name text on the lobby, which fills them
// in. The card gets no size here, because Layout sets it; the children are anchored so that they
// follow its width. The click handler holds `lobby` as a plain pointer, so the manager must
// outlive the card.
GameObject* BuildTileCard(GameObject* parent, LobbyManager* lobby) {
  GameObject* card = TopLeftBox("SelectedTile", parent);
  GameObject* edge = GameObject::Create("Edge", card);
  edge->transform().Stretch({-4.f, -4.f});
  PopupStyle::Rounded(edge, 44, Palette::Get(Hue::CardEdge).WithAlpha(0.9f));
  GameObject* faceObject = GameObject::Create("Face", card);
  faceObject->transform().Stretch();
  engine::Image* face = PopupStyle::Rounded(faceObject, 40, Palette::Get(Hue::Card).WithAlpha(0.94f), true);
  auto* button = card->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  button->onClick.AddListener([lobby] { lobby->OpenPopupTileSelect(); });

  GameObject* well = GameObject::Create("IconWell", card);
  well->transform().SetAnchorPoint({0.f, 0.5f}, {0.5f, 0.5f});
  // The well is 150 wide around x = 100, so it ends at 175 and leaves 25 units before the texts at
  // 200.
  well->transform().anchoredPosition = {100.f, 0.f};
  well->transform().sizeDelta = {150.f, 172.f};
  PopupStyle::Rounded(well, 28, Palette::Get(Hue::Chip).WithAlpha(0.85f));
  TileIcon* icon = TileIcon::Create(well, "TileIcon", {0.f, 4.f}, kTileIconHeight * 0.88f);
  lobby->tileIcon = icon;

  GameObject* name = GameObject::Create("TileName", card);
  name->transform().anchorMin = {0.f, 0.5f};
  name->transform().anchorMax = {1.f, 0.5f};
  // The bottom-left pivot makes the name grow upwards from the card's middle, while the hint below
  // has a top-left pivot and grows downwards, so the two lines cannot overlap whatever their
  // heights.
  name->transform().pivot = {0.f, 0.f};
  name->transform().anchoredPosition = {200.f, 2.f};
  // The width is the card's less 240: 200 for the icon side and 40 on the right. A 680-wide card
  // leaves 440 for the name, and bestFit shrinks longer names down to size 28.
  name->transform().sizeDelta = {-240.f, 70.f};
  engine::Text* nameText = name->AddComponent<engine::Text>();
  nameText->fontSize = 54.f;
  nameText->color = Palette::Get(Hue::Glow);
  nameText->alignment = engine::TextAnchor::MiddleLeft;
  nameText->bestFit = true;
  nameText->bestFitMinSize = 28.f;
  nameText->outlineColor = Palette::Get(Hue::Ink);
  nameText->outlineDistance = 3.f;
  nameText->raycastTarget = false;
  lobby->tileNameText = nameText;

  GameObject* hint = GameObject::Create("ChangeHint", card);
  hint->transform().anchorMin = {0.f, 0.5f};
  hint->transform().anchorMax = {1.f, 0.5f};
  hint->transform().pivot = {0.f, 1.f};
  hint->transform().anchoredPosition = {200.f, -8.f};
  hint->transform().sizeDelta = {-240.f, 56.f};
  engine::Text* hintText = hint->AddComponent<engine::Text>();
  hintText->fontSize = 36.f;
  hintText->color = Palette::Get(Hue::Mist);
  hintText->alignment = engine::TextAnchor::MiddleLeft;
  hintText->bestFit = true;
  hintText->bestFitMinSize = 20.f;
  hintText->raycastTarget = false;
  LocalizingStringManager::Instance()->SetLangValue(hintText, "Lobby_Tile_Change");
  return card;
}

// What tells one menu button from another. The icon is a function, called once when the button is
// created.
struct MenuEntry {
  std::shared_ptr<engine::Sprite> (*icon)();
  Color face;
  const char* captionKey;
};

}  // namespace

// The caller gets a screen whose parts are not yet arranged; the first LateUpdate with a non-zero
// canvas size does it. `lobby` is captured as a plain pointer by every click handler here, so it
// must stay alive as long as the buttons.
LobbyScreen* LobbyScreen::Build(GameObject* canvas, DynamicCanvasScaler* scaler, LobbyManager* lobby) {
  LobbyScreen* screen = canvas->AddComponent<LobbyScreen>();
  GameObject* backdrop = GameObject::Create("Backdrop", canvas);
  backdrop->transform().Stretch();
  TitleBackdrop::Build(backdrop);
  // A veil over the sky, so the song cards read against it.
  GameObject* veil = GameObject::Create("Veil", backdrop);
  veil->transform().Stretch();
  veil->AddComponent<engine::Image>()->color = Palette::Get(Hue::Night).WithAlpha(0.35f);
  veil->GetComponent<engine::Image>()->raycastTarget = false;

  screen->safeArea = GameObject::Create("SafeArea", canvas);
  screen->safeArea->transform().Stretch();
  screen->safeArea->AddComponent<NotchScreenPanel>();
  screen->body = GameObject::Create("Body", screen->safeArea);
  screen->body->transform().Stretch();
  screen->body->AddComponent<BannerScreenPanel>()->canvsScaler = scaler;

  screen->logo = BuildLogo(screen->body);
  screen->tileCard = BuildTileCard(screen->body, lobby);

  const std::array<MenuEntry, 5> entries = {{
      {&LobbyArt::TileList, Palette::Get(Hue::Violet), "Lobby_Menu_Tiles"},
      {&LobbyArt::Customize, Palette::Get(Hue::Violet), "Lobby_Menu_Editor"},
      {&LobbyArt::DailySpin, Palette::Get(Hue::Violet), "Lobby_Menu_Spin"},
      {&LobbyArt::Share, Palette::Get(Hue::Violet), "Lobby_Menu_Share"},
      {&LobbyArt::Versus, Palette::Get(Hue::Ember), "Lobby_Menu_Versus"},
  }};
  // The index ties this table to kMenuNames, to the click handlers and to the notice dots below.
  // Reordering one of them without the others gives a button the wrong name, action or dot.
  for (size_t i = 0; i < entries.size(); ++i) {
    screen->menuButtons[i] =
        LobbyMenuButton::Create(screen->body, kMenuNames[i], entries[i].icon(), entries[i].face, entries[i].captionKey);
  }
  std::array<engine::Event<>*, 5> clicks{};
  for (size_t i = 0; i < clicks.size(); ++i) clicks[i] = &screen->menuButtons[i].button->onClick;
  clicks[0]->AddListener([lobby] { lobby->OpenPopupTileSelect(); });
  clicks[1]->AddListener([lobby] { lobby->OpenCustomaizePopup(); });
  clicks[2]->AddListener([lobby] { lobby->OpenDailySpinPopup(DailySpinAccessedBy::IconInLobby); });
  clicks[3]->AddListener([lobby] { lobby->OpenShareGamePopup(); });
  clicks[4]->AddListener([lobby] { lobby->GoToPVPGame(); });
  lobby->tileSelectNotice.dot = screen->menuButtons[0].noticeDot;
  lobby->customizeNotice.dot = screen->menuButtons[1].noticeDot;
  lobby->dailySpinNotice.dot = screen->menuButtons[2].noticeDot;

  screen->songPanelArea = GameObject::Create("SongPanelArea", screen->body);
  SongListScroll* songs = SongListScroll::Create(screen->songPanelArea);
  lobby->songListScroll = songs;
  // A list may have no toggle for the new songs; the lobby's dot is then left as it was.
  if (engine::Toggle* newTab = songs->tapToggles[static_cast<size_t>(SongListTapType::New)]) {
    lobby->newSongsNotice.dot = LobbyMenuButton::NoticeDot(&newTab->gameObject(), {1.f, 1.f}, 36.f);
  }
  // Over everything of the screen, free to move across it.
  screen->speedChallengeButton = SpeedChallengeButton::Create(canvas, scaler, lobby);
  return screen;
}

// The canvas size is only remembered for LateUpdate's comparison; all measures come from the body.
// A square area counts as tall.
void LobbyScreen::Layout(Vector2 canvasSize) {
  laidOutFor_ = canvasSize;
  const Vector2 area = body->transform().rect().size();
  const bool wide = area.x > area.y;

  logo->transform().anchoredPosition = {kMargin + kLogoHalf.x, -kLogoHalf.y};
  engine::RectTransform& card = tileCard->transform();
  card.anchoredPosition = {kMargin, -kHeaderHeight};
  const float column = wide ? kLandscapeColumn : area.x;
  // The card must stay clear of the overlay at the top right. For an area 1080 wide and tall,
  // min(680, 1080 - 360 - 30 = 690) gives 680; at 1000 wide the overlay limits it to 610.
  card.sizeDelta = {std::min(wide ? column - 2.f * kMargin : 680.f, area.x - kOverlayWidth - kMargin), kCardHeight};

  const float menuTop = kHeaderHeight + kCardHeight + 40.f;
  if (wide) {
    // Three and two beside the songs, in the middle of the height the card leaves.
    const float diameter = 190.f;
    const float rowPitch = diameter + 190.f;
    const float gridHeight = rowPitch + diameter + LobbyMenuButton::kCaptionGap + LobbyMenuButton::kCaptionHeight;
    // Puts 40% of the free height above the grid, but at least 40 units. With a height of 1440,
    // menuTop is 455 and gridHeight 644, so 341 are free and the grid starts at 455 + 136.4 =
    // 591.4.
    const float gridTop = menuTop + std::max(40.f, (area.y - menuTop - gridHeight) * 0.4f);
    const float cell = (column - 2.f * kMargin) / 3.f;
    for (size_t i = 0; i < menuButtons.size(); ++i) {
      // Column is i % 3 and row is i / 3, so buttons 0 to 2 fill the first row and 3 and 4 the
      // second, starting at the left. The half cell centres each disc in its column.
      const float x = kMargin + cell * (static_cast<float>(i % 3) + 0.5f);
      const float y = -(gridTop + diameter * 0.5f + static_cast<float>(i / 3) * rowPitch);
      menuButtons[i].Place({x, y}, diameter, cell - 12.f);
    }
    const float left = column + 20.f;
    const float room = area.x - left - kMargin;
    // Width beyond one card column is split evenly on both sides. For an area 2560 wide, room is
    // 1470 and spare 310, so the insets are 1215 and 185 and the panel is exactly 1160 wide.
    const float spare = std::max(0.f, room - kLandscapeListWidth);
    Inset(songPanelArea->transform(), left + spare * 0.5f, kSongPanelBottom, kMargin + spare * 0.5f, kOverlayHeight);
    return;
  }
  // One row across the screen under the card.
  const float across = static_cast<float>(menuButtons.size());
  // Discs shrink on narrow screens so that neighbours keep 26 units between them. At 1080 wide a
  // cell is 204 and the cap of 140 holds; at 800 a cell is 148 and the disc 122.
  const float diameter = std::min(140.f, (area.x - 2.f * kMargin) / across - 26.f);
  const float cell = (area.x - 2.f * kMargin) / across;
  for (size_t i = 0; i < menuButtons.size(); ++i) {
    menuButtons[i].Place({kMargin + cell * (static_cast<float>(i) + 0.5f), -(menuTop + diameter * 0.5f)}, diameter,
                         cell - 6.f);
  }
  // The songs start below the captions: with a disc of 140 that is 455 + 140 + 8.4 + 18 + 56 + 24
  // = 701.4 from the top.
  const float songTop = menuTop + diameter + diameter * 0.06f + LobbyMenuButton::kCaptionGap + LobbyMenuButton::kCaptionHeight + 24.f;
  Inset(songPanelArea->transform(), kSongPanelSide, kSongPanelBottom, kSongPanelSide, songTop);
}

// laidOutFor_ starts at zero, so the first real size triggers a layout. The exact comparison works
// because the stored value is a copy of the same measure, and an unchanged canvas costs only two
// comparisons per frame.
void LobbyScreen::LateUpdate() {
  const Vector2 size = transform().rect().size();
  if (size.x != laidOutFor_.x || size.y != laidOutFor_.y) Layout(size);
}

}  // namespace emberglen
