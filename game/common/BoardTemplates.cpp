/*
 * Builds the object trees of a board's view and of its tiles in code: each builder sizes a root,
 * adds child pictures from back to front and stores pointers to the parts in the tile component it
 * is handed. RegisterShared files three small pieces under names; the hold tile and the column
 * lines refer to two of them by name alone, so the names have to be registered before they are
 * looked up. For a whole board, the view is built first, the board component goes on the object it
 * returns, and the Connect calls then look for the siblings to link to it.
 */
#include "game/common/BoardTemplates.h"

#include <memory>

#include "data/ArtPaths.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "game/common/BoardBackground.h"
#include "game/common/BoardCore.h"
#include "game/common/CustomizeTileUI.h"
#include "game/common/FootPrintAnimator.h"
#include "game/common/GameLine.h"
#include "game/common/HoldTile.h"
#include "game/common/LaneKeyLabels.h"
#include "game/common/RestartTile.h"
#include "game/common/ShortTile.h"
#include "game/common/StartTile.h"
#include "game/common/TileFail.h"
#include "game/common/WideTile.h"

namespace emberglen {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

constexpr float kCellWidth = BoardTemplates::kCellWidth;
// Height follows from the width through the board's own ratio, so the parts placed by cell height
// below keep their proportions if that ratio changes.
constexpr float kCellHeight = kCellWidth * BoardCore::tileRatio;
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

// Tiles sit by their bottom-left corner in the board.
void TileRoot(GameObject& root, Vector2 size) {
  root.transform().SetAnchorPoint({0.f, 0.f});
  root.transform().sizeDelta = size;
}

Image* AddShadow(GameObject& root) {
  GameObject* shadow = Child("Shadow", root);
  // A negative inset makes the shadow reach 6 units past the tile on each side; the offset that
  // follows shifts it right and down, so more of it shows below the tile than above.
  shadow->transform().Stretch({-6.f, -6.f});
  shadow->transform().anchoredPosition = {4.f, -10.f};
  return AddImage(*shadow, engine::GeneratedSprites::Get().SoftShadow(kRadius, 16), Palette::Get(Hue::Shadow), true, false);
}

// The face takes touches by default. Builders that lay a separate touch area over the tile switch
// this off on the returned image.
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
  // The width is relative to the tile, since the anchors span its bottom edge: 2 * (5 + 34) = 78
  // units are taken off, leaving 192 on a 270-unit tile and 462 on a two-column one.
  accent->transform().sizeDelta = {-2.f * (kGap + 34.f), 10.f};
  AddImage(*accent, engine::GeneratedSprites::Get().RoundedRect(5), Palette::Get(Hue::Ember).WithAlpha(0.85f), true, false);
}

// A player-made design's drawing, shown instead of the face when one is selected.
CustomizeTileUI* AddDesignView(GameObject& parent) {
  CustomizeTileUI* view = CustomizeTileUI::Create(&parent, "CustomizeTile");
  view->card->sprite = engine::GeneratedSprites::Get().RoundedRect(kRadius);
  // Starts hidden, so the plain face shows until a design is switched on.
  view->gameObject().SetActive(false);
  return view;
}

// An invisible picture that exists only to catch touches. It is separate from the face so that the
// touch area can be resized without changing what is drawn; the tile keeps the returned transform
// for that.
engine::RectTransform* AddTouchSpace(GameObject& root) {
  GameObject* space = Child("TouchSpace", root);
  space->transform().Stretch();
  AddImage(*space, nullptr, Color::white().WithAlpha(0.f), false, true);
  return &space->transform();
}

void BuildSoundSpot(GameObject& root) {
  // Anchored to the parent's bottom centre but pivoted on its own middle, so its position is the
  // height of the spot's centre above the tile's lower edge.
  root.transform().SetAnchorPoint({0.5f, 0.f}, {0.5f, 0.5f});
  root.transform().sizeDelta = {30.f, 30.f};
  AddImage(root, engine::GeneratedSprites::Get().Circle(32), Palette::Get(Hue::Ink).WithAlpha(0.5f), false, false);
}

// The marker covers one cell and takes no touches. Its image is handed to TileFail, which has no
// other link to the picture.
void BuildFail(GameObject& root) {
  TileRoot(root, {kCellWidth, kCellHeight});
  Image* image = AddImage(root, engine::GeneratedSprites::Get().RoundedRect(kRadius), Palette::Get(Hue::Red).WithAlpha(0.85f), true, false);
  root.AddComponent<TileFail>()->image = image;
}

void BuildDivider(GameObject& root) {
  root.transform().anchorMin = {0.f, 0.f};
  root.transform().anchorMax = {0.f, 1.f};
  // The pivot is in the middle of the 3-unit width, so a line placed at a column boundary
  // straddles it evenly. The height comes from the anchors, hence the zero in the size.
  root.transform().pivot = {0.5f, 0.f};
  root.transform().sizeDelta = {3.f, 0.f};
  AddImage(root, engine::GeneratedSprites::Get().WhiteSquare(), Palette::Get(Hue::Divider), false, false);
}

}  // namespace

// The shadow is added before the face because later children draw over earlier ones. Two columns
// give a root 540 units wide. The face is drawn sliced here, which is why the wide tile, whose
// picture is not, lays out its own parts.
Image* BoardTemplates::BuildCard(GameObject& root, BoardTile& tile, int columns, std::shared_ptr<engine::Sprite> face,
                                 Color color, float gap) {
  TileRoot(root, {static_cast<float>(columns) * kCellWidth, kCellHeight});
  tile.canvas = root.AddComponent<engine::CanvasGroup>();
  AddShadow(root);
  tile.tileImage = AddFace(root, std::move(face), color, true, gap);
  return tile.tileImage;
}

// Only creates the picture; position and size are left to the caller.
Image* BoardTemplates::AddPicture(GameObject& parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
                                  Color color, bool sliced) {
  return AddImage(*Child(name, parent), std::move(sprite), color, sliced, false);
}

Text* BoardTemplates::AddLabel(GameObject& parent, const char* name, float size, Color color) {
  Text* label = Child(name, parent)->AddComponent<Text>();
  label->fontSize = size;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // Long translations run past the box on one line instead of wrapping onto a second.
  label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  label->raycastTarget = false;
  return label;
}

Text* BoardTemplates::AddOverlayLabel(GameObject* parent, const char* name, engine::Vector2 position,
                                      engine::Vector2 size, float fontSize, Color color, engine::Vector2 anchor) {
  GameObject* box = PopupStyle::Box(name, parent, position, size, anchor);
  Text* label = box->AddComponent<Text>();
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  label->outlineColor = Palette::Get(Hue::Night);
  label->outlineDistance = 4.f;
  label->raycastTarget = false;
  return label;
}

void BoardTemplates::BuildShort(GameObject& root, ShortTile& tile) {
  // The touch space added last takes the touches, so the face gives them up.
  BuildCard(root, tile, 1, engine::GeneratedSprites::Get().RoundedRect(kRadius), Palette::Get(Hue::Tile), kGap)->raycastTarget = false;
  tile.customizeTile = AddDesignView(root);
  tile.customizeTile->transform().Stretch({kGap, kGap});
  // Added after both the face and the design view, so the ember line stays visible whichever of
  // the two is shown.
  AddAccent(root);
  tile.touchSpace = AddTouchSpace(root);
}

void BoardTemplates::BuildWide(GameObject& root, WideTile& tile) {
  TileRoot(root, {2.f * kCellWidth, kCellHeight});
  tile.canvas = root.AddComponent<engine::CanvasGroup>();
  tile.imageShadow = AddShadow(root);
  // Holds the picture in from the tile's edges as the other tiles' faces are.
  GameObject* frame = Child("Face", root);
  frame->transform().Stretch({kGap, kGap});
  // The inset is on the frame, so the face itself has none; adding it here too would shrink the
  // picture twice.
  Image* face = AddFace(*frame, engine::Resources::LoadSprite(ArtPaths::kWideFace), Palette::Get(Hue::Tile), false, 0.f);
  face->raycastTarget = false;
  tile.customizeTile = AddDesignView(root);
  tile.customizeTile->transform().Stretch({kGap, kGap});
  AddAccent(root);
  tile.tileImage = face;
  tile.touchSpace = AddTouchSpace(root);
}

void BoardTemplates::BuildHold(GameObject& root, HoldTile& tile) {
  const float width = static_cast<float>(tile.Columns()) * kCellWidth;
  // Four rows is only a starting height, as the tile is resized when laid. Parts that must follow
  // its real length are therefore anchored to its edges.
  TileRoot(root, {width, 4.f * kCellHeight});
  tile.canvas = root.AddComponent<engine::CanvasGroup>();
  AddShadow(root);
  auto faceSprite = engine::GeneratedSprites::Get().RoundedRect(kRadius);
  Image* face = AddFace(root, faceSprite, Palette::Get(Hue::Tile), true, kGap);
  face->transform().Stretch({kGap, kGap});

  GameObject* bar = Child("TouchImage", root);
  bar->transform().anchorMin = {0.f, 0.f};
  bar->transform().anchorMax = {1.f, 0.f};
  bar->transform().pivot = {0.5f, 0.f};
  bar->transform().anchoredPosition = {0.f, kGap};
  // The fill starts with no height and has its pivot at the bottom, so raising the height alone
  // makes it grow upwards from the tile's lower edge.
  bar->transform().sizeDelta = {-2.f * kGap, 0.f};
  Image* fill = AddImage(*bar, engine::GeneratedSprites::Get().RoundedRect(kRadius), Palette::Get(Hue::Ember).WithAlpha(0.9f), true, false);

  GameObject* effect = Child("TouchEffect", *bar);
  // A child of the fill, pinned to its top edge, so the glow rides up with it and needs no
  // positioning of its own.
  effect->transform().SetAnchorPoint({0.5f, 1.f}, {0.5f, 0.5f});
  effect->transform().sizeDelta = {width * 0.8f, 70.f};
  AddImage(*effect, engine::GeneratedSprites::Get().SoftShadow(30, 24), Palette::Get(Hue::Glow).WithAlpha(0.9f), true, false);

  GameObject* line = Child("SoundLine", root);
  line->transform().anchorMin = {0.5f, 0.f};
  line->transform().anchorMax = {0.5f, 1.f};
  // With the anchors spanning the tile's height, this makes the line one cell shorter than the
  // tile: three cells long on a tile of four.
  line->transform().sizeDelta = {6.f, -kCellHeight};
  AddImage(*line, engine::GeneratedSprites::Get().WhiteSquare(), Palette::Get(Hue::Ink).WithAlpha(0.18f), false, false);

  GameObject* foot = Child("FootPrint", root);
  foot->transform().SetAnchorPoint({0.5f, 0.f}, {0.5f, 0.5f});
  foot->transform().sizeDelta = {130.f, 130.f};
  // Centres the foot print on the tile's first row, where the hold begins.
  foot->transform().anchoredPosition = {0.f, 0.5f * kCellHeight};
  Image* glow = AddImage(*foot, engine::GeneratedSprites::Get().Circle(128), Palette::Get(Hue::Ember).WithAlpha(0.55f), false, false);
  auto* footPrint = foot->AddComponent<FootPrintAnimator>();
  footPrint->glow = glow;

  Text* label = AddLabel(root, "TextScore", 64.f, Palette::Get(Hue::Ember));
  // Pinned to the top edge, so the score stays by the upper end however long the tile is.
  label->transform().SetAnchorPoint({0.5f, 1.f});
  label->transform().anchoredPosition = {0.f, -40.f};
  label->transform().sizeDelta = {width, 90.f};

  tile.tileImage = face;
  tile.touchImage = fill;
  tile.touchEffect = effect;
  tile.soundLine = &line->transform();
  tile.footPrintStartAnim = footPrint;
  tile.textScore = label;
  tile.soundSpotPrefeb = kSoundSpot;
  // The same sprite the face was built with, kept so that the plain look can be put back after
  // another picture has replaced it.
  tile.defaultImage = faceSprite;
}

Image* BoardTemplates::BuildStart(GameObject& root, StartTile& tile) {
  // White tint leaves the picture's own colours unchanged, and the zero gap lets it fill the card
  // to the edges.
  return BuildCard(root, tile, 2, engine::Resources::LoadSprite(ArtPaths::kStartFace[0]), Color::white(), 0.f);
}

void BoardTemplates::BuildRestart(GameObject& root, RestartTile& tile) {
  // The card's face keeps its touches here; the icon and label on top let them through to it.
  BuildCard(root, tile, 1, engine::Resources::LoadSprite(ArtPaths::kStartFace[0]), Color::white(), 0.f);

  Image* icon = AddPicture(root, "Icon", engine::Resources::LoadSprite(ArtPaths::kReplay), Color::white(), false);
  icon->transform().anchoredPosition = {0.f, 40.f};
  icon->transform().sizeDelta = {110.f, 110.f};

  Text* label = AddLabel(root, "Label", 44.f, Color::white());
  label->transform().anchoredPosition = {0.f, -70.f};
  label->transform().sizeDelta = {kCellWidth - 20.f, 70.f};
  LocalizingStringManager::Instance()->SetLangValue(label, "Game_Restart_Tap");
}

void BoardTemplates::RegisterShared() {
  engine::Templates::Register(kSoundSpot, BuildSoundSpot);
  engine::Templates::Register(kTileFail, BuildFail);
  engine::Templates::Register(kDivider, BuildDivider);
}

// The order of creation is the drawing order: background, dividers, board, lane keys.
// AddAfterBackground counts on the background being the first child.
GameObject* BoardTemplates::CreateBoardView(GameObject* parent) {
  GameObject* view = GameObject::Create("BoardView", parent);
  view->transform().Stretch();

  GameObject* background = GameObject::Create("Background", view);
  background->transform().Stretch();
  AddImage(*background, engine::GeneratedSprites::Get().WhiteSquare(), Palette::Get(Hue::Board), false, true);
  background->AddComponent<BoardBackground>();
  // Every other lane a shade lighter, so the columns read at a glance.
  for (int lane : {1, 3}) {
    GameObject* stripe = GameObject::Create("Lane", background);
    // Each stripe covers a quarter of the width through its anchors: lane 1 runs from 0.25 to 0.5
    // and lane 3 from 0.75 to 1. The zero size adds nothing to that.
    stripe->transform().anchorMin = {0.25f * static_cast<float>(lane), 0.f};
    stripe->transform().anchorMax = {0.25f * static_cast<float>(lane + 1), 1.f};
    stripe->transform().sizeDelta = {};
    AddImage(*stripe, engine::GeneratedSprites::Get().WhiteSquare(), Palette::Get(Hue::BoardLane), false, false);
  }

  GameObject* lines = GameObject::Create("GameLine", view);
  lines->transform().Stretch();
  // Pivot at the bottom left, the same as the board's below, so both measure from the same corner.
  lines->transform().pivot = {0.f, 0.f};
  lines->AddComponent<GameLine>()->linePrefeb = kDivider;

  GameObject* boardObject = GameObject::Create("Board", view);
  boardObject->transform().Stretch();
  boardObject->transform().pivot = {0.f, 0.f};
  // Over the tiles that pass them; they take no touches.
  LaneKeyLabels::Create(view);
  return boardObject;
}

Image* BoardTemplates::AddAfterBackground(BoardCore& board) {
  GameObject* glow = GameObject::Create("AfterBackground", board.gameObject().parent());
  glow->transform().Stretch();
  // Index 1 is directly above the background, whose lane stripes are its own children and so are
  // tinted too, and below the dividers and tiles.
  glow->SetSiblingIndex(1);
  Image* afterBackground = AddImage(*glow, engine::Resources::LoadSprite(ArtPaths::kEmberGradient), Color::white(), false, false);
  // Fully transparent at first; raising the alpha is what fades the glow in.
  afterBackground->color = {1.f, 1.f, 1.f, 0.f};
  return afterBackground;
}

void BoardTemplates::ConnectBackground(GameObject& boardObject, BoardCore& board) {
  if (auto* background = boardObject.parent()->GetComponentInChildren<BoardBackground>()) background->board = &board;
}

void BoardTemplates::ConnectLaneKeys(GameObject& boardObject, BoardCore& board) {
  // Scenes assemble their tree inactive.
  if (auto* keys = boardObject.parent()->GetComponentInChildren<LaneKeyLabels>(true)) {
    // The link goes both ways, so the labels can read the board and the board can reach its
    // labels. It is made only if labels are found.
    keys->board = &board;
    board.laneKeyLabels = keys;
  }
}

}  // namespace emberglen
