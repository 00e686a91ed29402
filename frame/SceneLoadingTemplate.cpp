/*
 * Builds the loading layer in code: one root with a canvas and scalers, and under it three
 * stretched panels that start inactive. Create makes each panel through NewPanel, stores its
 * CanvasGroup in the SceneLoading component, then fills it with a backdrop, a picture and a
 * loading hint. The fades later find the panels through those stored pointers. Positions are
 * offsets from the panel's centre, and each backdrop is made before the content that lies on it.
 */
#include <string>

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/LoadingText.h"
#include "frame/PopupStyle.h"
#include "frame/SceneLoading.h"
#include "frame/TitleBackdrop.h"
#include "frame/TitleProgress.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kHintSize{920.f, 200.f};
constexpr float kHintFontSize = 50.f;

engine::CanvasGroup* NewPanel(GameObject* layer, const char* name) {
  GameObject* panel = GameObject::Create(name, layer);
  panel->transform().Stretch();
  // Inactive from the start, so a panel stays hidden until a fade activates it.
  panel->SetActive(false);
  return panel->AddComponent<engine::CanvasGroup>();
}

void Hint(GameObject* panel, Vector2 position) {
  engine::Text* label =
      TitleBackdrop::Caption(panel, "LoadingText", position, kHintSize, kHintFontSize, Palette::Get(Hue::Text));
  // The LoadingText sits on the label's own object and is handed the label, since Caption leaves
  // the text unset.
  label->gameObject().AddComponent<LoadingText>()->text = label;
}

// Adds a rounded rectangle centred at an offset from the parent's centre. The sprite is sliced so
// its corners keep their radius at any size, and it ignores touches, which are left to the
// background.
engine::Image* Shape(GameObject* parent, const char* name, Vector2 position, Vector2 size, Color color, int radius) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetAnchorPoint({0.5f, 0.5f});
  o->transform().anchoredPosition = position;
  o->transform().sizeDelta = size;
  engine::Image* image = o->AddComponent<engine::Image>();
  image->sprite = engine::GeneratedSprites::Get().RoundedRect(radius);
  image->type = engine::Image::Type::Sliced;
  image->color = color;
  image->raycastTarget = false;
  return image;
}

void NightBackground(GameObject* panel) {
  GameObject* back = GameObject::Create("Background", panel);
  back->transform().Stretch();
  // Takes the touches, so nothing under the panel can be used during the switch.
  back->AddComponent<engine::Image>()->color = Palette::Get(Hue::Night);
}

// Four lanes in miniature with the third tile lit: the game's mark while a scene loads.
void LaneMark(GameObject* panel, Vector2 centre) {
  for (int lane = 0; lane < 4; ++lane) {
    const bool lit = lane == 2;
    // Subtracting 1.5 centres the four tiles: the offsets are -126, -42, 42 and 126. A width of 68
    // at a pitch of 84 leaves gaps of 16, and the lit tile at 42 is raised by 14.
    Shape(panel, "MarkTile", {centre.x + (static_cast<float>(lane) - 1.5f) * 84.f, centre.y + (lit ? 14.f : 0.f)},
          {68.f, 110.f}, lit ? Palette::Get(Hue::Ember) : Palette::Get(Hue::Tile).WithAlpha(0.22f), 14);
  }
}

// How a run is played, for the first run: a board of four lanes, a tile under a finger.
void HowToPlay(GameObject* panel) {
  constexpr Vector2 kBoard{600.f, 860.f};
  constexpr Vector2 kCentre{0.f, 260.f};
  // Larger than the lanes by 24 on each axis and made before them, so a rim of 12 shows on every
  // side.
  Shape(panel, "Board", kCentre, kBoard + Vector2{24.f, 24.f}, Palette::Get(Hue::Divider), 28);
  Shape(panel, "Lanes", kCentre, kBoard, Palette::Get(Hue::Board), 20);
  // For this board a lane is 150 wide and a row 215 high, with the left edge at -300 and the
  // bottom edge at -170.
  const float lane = kBoard.x / 4.f;
  const float rowHeight = kBoard.y / 4.f;
  const float left = kCentre.x - kBoard.x / 2.f;
  const float bottom = kCentre.y - kBoard.y / 2.f;
  // The column of the tile in each row, counted from the bottom row up. Row 0 is in column 1, so
  // its centre is x = -300 + 150 * 1.5 = -75 and y = -170 + 107.5 = -62.5.
  constexpr int kColumns[4] = {1, 3, 0, 2};
  for (int row = 0; row < 4; ++row) {
    const Vector2 at{left + lane * (static_cast<float>(kColumns[row]) + 0.5f),
                     bottom + rowHeight * (static_cast<float>(row) + 0.5f)};
    Shape(panel, "Tile", at, {lane - 14.f, rowHeight - 14.f}, row == 0 ? Palette::Get(Hue::Ember) : Palette::Get(Hue::Tile), 14);
  }
  // The centre of the row 0 tile, the lit one. The 1.5 is its column 1 plus a half, so it has to
  // change together with the first entry of kColumns.
  const Vector2 touch{left + lane * 1.5f, bottom + rowHeight * 0.5f};
  // A radius of half the side turns the square into a circle, here 75 of 150 and below 42 of 84.
  Shape(panel, "TouchRing", touch, {150.f, 150.f}, Palette::Get(Hue::Glow).WithAlpha(0.35f), 75);
  Shape(panel, "Touch", touch, {84.f, 84.f}, Palette::Get(Hue::Glow), 42);
}

}  // namespace

SceneLoading* SceneLoading::Create() {
  // Its own root, as every overlay layer is, so the canvas spans the screen.
  GameObject* layer = GameObject::Create("SceneLoading");
  // Keeps the layer alive while the old scene is unloaded, which it has to cover.
  engine::DontDestroyOnLoad(layer);
  layer->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  layer->AddComponent<engine::CanvasScaler>();
  layer->AddComponent<DynamicCanvasScaler>();
  SceneLoading* loading = layer->AddComponent<SceneLoading>();

  loading->defaultPanel = NewPanel(layer, "DefaultPanel");
  GameObject* plain = &loading->defaultPanel->gameObject();
  NightBackground(plain);
  LaneMark(plain, {0.f, 110.f});
  Hint(plain, {0.f, -80.f});

  loading->titlePanel = NewPanel(layer, "TitlePanel");
  GameObject* title = &loading->titlePanel->gameObject();
  TitleBackdrop::Build(title);
  TitleBackdrop::GameTitle(title, TitleBackdrop::kTitlePosition);
  TitleProgress::Build(title, TitleProgress::kTitleY);
  Hint(title, {0.f, -560.f});

  loading->tutorialGamePlayPanel = NewPanel(layer, "TutorialGamePlayPanel");
  GameObject* tutorial = &loading->tutorialGamePlayPanel->gameObject();
  NightBackground(tutorial);
  HowToPlay(tutorial);
  Hint(tutorial, {0.f, -420.f});
  return loading;
}

}  // namespace emberglen
