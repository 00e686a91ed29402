#include "game/classic/ClassicTemplates.h"

#include <string>

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/classic/BoardBackground.h"
#include "game/classic/ClassicArt.h"
#include "game/classic/FootPrintAnimator.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameLine.h"
#include "game/classic/TileBonus.h"
#include "game/classic/TileFail.h"
#include "game/classic/TileLong.h"
#include "game/classic/TileLongBig.h"
#include "game/classic/TileNormal.h"
#include "game/classic/TileNormalBig.h"
#include "game/classic/TilePresentBox.h"
#include "game/classic/TileReStart.h"
#include "game/classic/TileStart.h"

namespace emberglen {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

// One cell of a four-column board on the 1080-unit reference width; tiles are resized when laid.
constexpr float kCellWidth = 270.f;
constexpr float kCellHeight = kCellWidth * GameBoardManager::tileRatio;
constexpr float kGap = 5.f;
constexpr int kRadius = 22;

GameObject* Child(const char* name, GameObject& parent) { return GameObject::Create(name, &parent); }

Image* AddImage(GameObject& o, std::shared_ptr<engine::Sprite> sprite, Color color, bool sliced, bool raycast) {
  Image* image = o.AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

Text* AddLabel(GameObject& o, float size, Color color) {
  Text* label = o.AddComponent<Text>();
  label->fontSize = size;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  label->raycastTarget = false;
  return label;
}

// Tiles sit by their bottom-left corner in the board.
void TileRoot(GameObject& root, Vector2 size) {
  root.transform().SetAnchorPoint({0.f, 0.f});
  root.transform().sizeDelta = size;
}

engine::CanvasGroup* AddGroup(GameObject& root) { return root.AddComponent<engine::CanvasGroup>(); }

void AddShadow(GameObject& root, Image** out = nullptr) {
  GameObject* shadow = Child("Shadow", root);
  shadow->transform().Stretch({-6.f, -6.f});
  shadow->transform().anchoredPosition = {4.f, -10.f};
  Image* image = AddImage(*shadow, engine::GeneratedSprites::Get().SoftShadow(kRadius, 16), Palette::Get(Hue::Shadow), true, false);
  if (out) *out = image;
}

Image* AddFace(GameObject& root, std::shared_ptr<engine::Sprite> sprite, Color color, bool sliced, float gap) {
  GameObject* face = Child("Image", root);
  face->transform().Stretch({gap, gap});
  return AddImage(*face, std::move(sprite), color, sliced, true);
}

// The ember line along a short tile's bottom edge: the place the finger aims for.
void AddAccent(GameObject& root) {
  GameObject* accent = Child("Accent", root);
  accent->transform().anchorMin = {0.f, 0.f};
  accent->transform().anchorMax = {1.f, 0.f};
  accent->transform().pivot = {0.5f, 0.f};
  accent->transform().anchoredPosition = {0.f, kGap + 14.f};
  accent->transform().sizeDelta = {-2.f * (kGap + 34.f), 10.f};
  AddImage(*accent, engine::GeneratedSprites::Get().RoundedRect(5), Palette::Get(Hue::Ember).WithAlpha(0.85f), true, false);
}

engine::RectTransform* AddTouchSpace(GameObject& root) {
  GameObject* space = Child("TouchSpace", root);
  space->transform().Stretch();
  AddImage(*space, nullptr, Color::white().WithAlpha(0.f), false, true);
  return &space->transform();
}

void BuildNormal(GameObject& root) {
  TileRoot(root, {kCellWidth, kCellHeight});
  engine::CanvasGroup* group = AddGroup(root);
  AddShadow(root);
  Image* face = AddFace(root, engine::GeneratedSprites::Get().RoundedRect(kRadius), Palette::Get(Hue::Tile), true, kGap);
  face->raycastTarget = false;
  AddAccent(root);
  engine::RectTransform* space = AddTouchSpace(root);
  auto* tile = root.AddComponent<TileNormal>();
  tile->canvas = group;
  tile->tileImage = face;
  tile->touchSpace = space;
}

void BuildNormalBig(GameObject& root) {
  TileRoot(root, {2.f * kCellWidth, kCellHeight});
  engine::CanvasGroup* group = AddGroup(root);
  Image* shadow = nullptr;
  AddShadow(root, &shadow);
  // Holds the picture in from the tile's edges as the other tiles' faces are.
  GameObject* frame = Child("Face", root);
  frame->transform().Stretch({kGap, kGap});
  Image* face = AddFace(*frame, ClassicArt::WideFace(), Palette::Get(Hue::Tile), false, 0.f);
  face->raycastTarget = false;
  AddAccent(root);
  engine::RectTransform* space = AddTouchSpace(root);
  auto* tile = root.AddComponent<TileNormalBig>();
  tile->canvas = group;
  tile->tileImage = face;
  tile->imageShadow = shadow;
  tile->touchSpace = space;
}

void BuildLong(GameObject& root, TileLong* tile, float width) {
  TileRoot(root, {width, 4.f * kCellHeight});
  engine::CanvasGroup* group = AddGroup(root);
  AddShadow(root);
  auto faceSprite = engine::GeneratedSprites::Get().RoundedRect(kRadius);
  Image* face = AddFace(root, faceSprite, Palette::Get(Hue::Tile), true, kGap);
  face->transform().Stretch({kGap, kGap});

  GameObject* bar = Child("TouchImage", root);
  bar->transform().anchorMin = {0.f, 0.f};
  bar->transform().anchorMax = {1.f, 0.f};
  bar->transform().pivot = {0.5f, 0.f};
  bar->transform().anchoredPosition = {0.f, kGap};
  bar->transform().sizeDelta = {-2.f * kGap, 0.f};
  Image* fill = AddImage(*bar, engine::GeneratedSprites::Get().RoundedRect(kRadius), Palette::Get(Hue::Ember).WithAlpha(0.9f), true, false);

  GameObject* effect = Child("TouchEffect", *bar);
  effect->transform().SetAnchorPoint({0.5f, 1.f}, {0.5f, 0.5f});
  effect->transform().sizeDelta = {width * 0.8f, 70.f};
  AddImage(*effect, engine::GeneratedSprites::Get().SoftShadow(30, 24), Palette::Get(Hue::Glow).WithAlpha(0.9f), true, false);

  GameObject* line = Child("SoundLine", root);
  line->transform().anchorMin = {0.5f, 0.f};
  line->transform().anchorMax = {0.5f, 1.f};
  line->transform().sizeDelta = {6.f, -kCellHeight};
  AddImage(*line, engine::GeneratedSprites::Get().WhiteSquare(), Palette::Get(Hue::Ink).WithAlpha(0.18f), false, false);

  GameObject* foot = Child("FootPrint", root);
  foot->transform().SetAnchorPoint({0.5f, 0.f}, {0.5f, 0.5f});
  foot->transform().sizeDelta = {130.f, 130.f};
  foot->transform().anchoredPosition = {0.f, 0.5f * kCellHeight};
  Image* glow = AddImage(*foot, engine::GeneratedSprites::Get().Circle(128), Palette::Get(Hue::Ember).WithAlpha(0.55f), false, false);
  auto* footPrint = foot->AddComponent<FootPrintAnimator>();
  footPrint->glow = glow;

  GameObject* score = Child("TextScore", root);
  score->transform().SetAnchorPoint({0.5f, 1.f});
  score->transform().anchoredPosition = {0.f, -40.f};
  score->transform().sizeDelta = {width, 90.f};
  Text* label = AddLabel(*score, 64.f, Palette::Get(Hue::Ember));

  tile->canvas = group;
  tile->tileImage = face;
  tile->touchImage = fill;
  tile->touchEffect = effect;
  tile->soundLine = &line->transform();
  tile->footPrintStartAnim = footPrint;
  tile->textScore = label;
  tile->soundSpotPrefeb = ClassicTemplates::kSoundSpot;
  tile->defaultImage = faceSprite;
}

void BuildSoundSpot(GameObject& root) {
  root.transform().SetAnchorPoint({0.5f, 0.f}, {0.5f, 0.5f});
  root.transform().sizeDelta = {30.f, 30.f};
  AddImage(root, engine::GeneratedSprites::Get().Circle(32), Palette::Get(Hue::Ink).WithAlpha(0.5f), false, false);
}

void BuildStart(GameObject& root) {
  TileRoot(root, {2.f * kCellWidth, kCellHeight});
  engine::CanvasGroup* group = AddGroup(root);
  AddShadow(root);
  Image* face = AddFace(root, ClassicArt::StartFace(0), Color::white(), true, 0.f);

  GameObject* icon = Child("SpeedIcon", root);
  icon->transform().anchoredPosition = {0.f, 50.f};
  Image* speedIcon = AddImage(*icon, ClassicArt::Star(), Color::white(), false, false);
  speedIcon->SetNativeSize();

  GameObject* text = Child("DifficultyText", root);
  text->transform().anchoredPosition = {0.f, -70.f};
  text->transform().sizeDelta = {2.f * kCellWidth - 40.f, 90.f};
  Text* label = AddLabel(*text, 64.f, Color::white());
  label->outlineColor = Palette::Get(Hue::Ink).WithAlpha(0.35f);
  label->outlineDistance = 2.f;

  auto* tile = root.AddComponent<TileStart>();
  tile->canvas = group;
  tile->tileImage = face;
  tile->difficultyText = label;
  tile->speedIcon = speedIcon;
  tile->difficultySprite = {ClassicArt::StartFace(0), ClassicArt::StartFace(1)};
  tile->speedIconSprite = {ClassicArt::Star(), ClassicArt::Crown()};
}

void BuildReStart(GameObject& root) {
  TileRoot(root, {kCellWidth, kCellHeight});
  engine::CanvasGroup* group = AddGroup(root);
  AddShadow(root);
  Image* face = AddFace(root, ClassicArt::StartFace(0), Color::white(), true, 0.f);

  GameObject* icon = Child("Icon", root);
  icon->transform().anchoredPosition = {0.f, 40.f};
  icon->transform().sizeDelta = {110.f, 110.f};
  AddImage(*icon, ClassicArt::Replay(), Color::white(), false, false);

  GameObject* text = Child("Label", root);
  text->transform().anchoredPosition = {0.f, -70.f};
  text->transform().sizeDelta = {kCellWidth - 20.f, 70.f};
  Text* label = AddLabel(*text, 44.f, Color::white());
  label->text = "Tap";

  auto* tile = root.AddComponent<TileReStart>();
  tile->canvas = group;
  tile->tileImage = face;
  tile->difficultySprite = {ClassicArt::StartFace(0), ClassicArt::StartFace(1)};
}

void BuildBonus(GameObject& root) {
  TileRoot(root, {kCellWidth, kCellHeight});
  engine::CanvasGroup* group = AddGroup(root);
  AddShadow(root);
  Image* face = AddFace(root, engine::GeneratedSprites::Get().RoundedRect(kRadius), Palette::Get(Hue::Glow), true, kGap);
  GameObject* jewel = Child("Jewel", root);
  jewel->transform().sizeDelta = {140.f, 120.f};
  AddImage(*jewel, ClassicArt::Jewel(), Color::white(), false, false);
  auto* tile = root.AddComponent<TileBonus>();
  tile->canvas = group;
  tile->tileImage = face;
}

void BuildPresentBox(GameObject& root) {
  TileRoot(root, {kCellWidth, kCellWidth});
  engine::CanvasGroup* group = AddGroup(root);
  GameObject* halo = Child("Halo", root);
  halo->transform().Stretch({10.f, 10.f});
  AddImage(*halo, engine::GeneratedSprites::Get().SoftShadow(60, 40), Palette::Get(Hue::Glow).WithAlpha(0.45f), true, false);
  GameObject* picture = Child("Image", root);
  picture->transform().Stretch({36.f, 36.f});
  Image* image = AddImage(*picture, ClassicArt::PresentBox(), Color::white(), false, true);
  image->preserveAspect = true;
  auto* tile = root.AddComponent<TilePresentBox>();
  tile->canvas = group;
  tile->tileImage = image;
}

void BuildFail(GameObject& root) {
  TileRoot(root, {kCellWidth, kCellHeight});
  Image* image = AddImage(root, engine::GeneratedSprites::Get().RoundedRect(kRadius), Palette::Get(Hue::Red).WithAlpha(0.85f), true, false);
  root.AddComponent<TileFail>()->image = image;
}

void BuildDivider(GameObject& root) {
  root.transform().anchorMin = {0.f, 0.f};
  root.transform().anchorMax = {0.f, 1.f};
  root.transform().pivot = {0.5f, 0.f};
  root.transform().sizeDelta = {3.f, 0.f};
  AddImage(root, engine::GeneratedSprites::Get().WhiteSquare(), Palette::Get(Hue::Divider), false, false);
}

}  // namespace

void ClassicTemplates::Register() {
  engine::Templates::Register(kTileNormal, BuildNormal);
  engine::Templates::Register(kTileNormalBig, BuildNormalBig);
  engine::Templates::Register(kTileLong, [](GameObject& root) { BuildLong(root, root.AddComponent<TileLong>(), kCellWidth); });
  engine::Templates::Register(kTileLongBig, [](GameObject& root) {
    BuildLong(root, root.AddComponent<TileLongBig>(), 2.f * kCellWidth);
  });
  engine::Templates::Register(kSoundSpot, BuildSoundSpot);
  engine::Templates::Register(kTileStart, BuildStart);
  engine::Templates::Register(kTileReStart, BuildReStart);
  engine::Templates::Register(kTileBonus, BuildBonus);
  engine::Templates::Register(kTilePresentBox, BuildPresentBox);
  engine::Templates::Register(kTileFail, BuildFail);
  engine::Templates::Register(kDivider, BuildDivider);
}

GameBoardManager* ClassicTemplates::CreateBoard(GameObject* parent) {
  GameObject* view = GameObject::Create("BoardView", parent);
  view->transform().Stretch();

  GameObject* background = GameObject::Create("Background", view);
  background->transform().Stretch();
  AddImage(*background, engine::GeneratedSprites::Get().WhiteSquare(), Palette::Get(Hue::Board), false, true);
  background->AddComponent<BoardBackground>();
  // Every other lane a shade lighter, so the columns read at a glance.
  for (int lane : {1, 3}) {
    GameObject* stripe = GameObject::Create("Lane", background);
    stripe->transform().anchorMin = {0.25f * static_cast<float>(lane), 0.f};
    stripe->transform().anchorMax = {0.25f * static_cast<float>(lane + 1), 1.f};
    stripe->transform().sizeDelta = {};
    AddImage(*stripe, engine::GeneratedSprites::Get().WhiteSquare(), Palette::Get(Hue::BoardLane), false, false);
  }

  GameObject* lines = GameObject::Create("GameLine", view);
  lines->transform().Stretch();
  lines->transform().pivot = {0.f, 0.f};
  lines->AddComponent<GameLine>()->linePrefeb = kDivider;

  GameObject* boardObject = GameObject::Create("Board", view);
  boardObject->transform().Stretch();
  boardObject->transform().pivot = {0.f, 0.f};
  return boardObject->AddComponent<GameBoardManager>();
}

}  // namespace emberglen
