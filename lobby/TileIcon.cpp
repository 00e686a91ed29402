/*
 * Shows a tile as a tinted shadow under one of two pictures, a plain image for built-in tiles or a
 * layered drawing for player designs. Create builds all three parts once, and each SetIcon
 * overload hides the picture it does not use, so one icon can switch between both kinds at any
 * time. A part that is null is skipped.
 */
#include "lobby/TileIcon.h"

#include "data/CustomizedTileData.h"
#include "data/Palette.h"
#include "data/TileArt.h"
#include "data/TileData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "game/common/CustomizeTileUI.h"
#include "game/common/TileDesign.h"

namespace emberglen {
namespace {

using engine::GameObject;
using engine::Vector2;

// Width over height; the cast comes first so that the division keeps its fraction.
constexpr float kAspect = static_cast<float>(TileArt::kTileWidth) / TileArt::kTileHeight;
// The shadow sits below and right of the tile by this share of the icon's height.
constexpr float kShadowOffset = 0.045f;

engine::Image* Layer(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().Stretch();
  engine::Image* image = o->AddComponent<engine::Image>();
  image->raycastTarget = false;
  return image;
}

// Ties visibility to the sprite: a null one hides the object, and a real one shows it again after
// the design overload has hidden it.
void ShowLayer(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
  if (!image) return;
  image->sprite = std::move(sprite);
  image->gameObject().SetActive(image->sprite != nullptr);
}

}  // namespace

void TileIcon::SetIcon(const TileData& tileData) {
  if (imageShadow) imageShadow->color = tileData.colorShadow;
  if (customizeTile) customizeTile->gameObject().SetActive(false);
  ShowLayer(imageTile, tileData.spriteNormal);
}

void TileIcon::SetIcon(const CustomizedTileData& customizedTileData) {
  // A design may have no shadow colour of its own; the palette's shadow then stands in, so the
  // colour of the previous tile never lingers.
  if (imageShadow) imageShadow->color = TileDesign::ShadowColor(customizedTileData).value_or(Palette::Get(Hue::Shadow));
  if (imageTile) imageTile->gameObject().SetActive(false);
  if (!customizeTile) return;
  // Create and the built-in overload both leave the drawing hidden, so it has to be switched on
  // here.
  customizeTile->gameObject().SetActive(true);
  customizeTile->SetData(customizedTileData);
}

TileIcon* TileIcon::Create(GameObject* parent, const char* name, Vector2 position, float height) {
  engine::GeneratedSprites& shapes = engine::GeneratedSprites::Get();
  const Vector2 size{height * kAspect, height};
  GameObject* root = GameObject::Create(name, parent);
  root->transform().anchoredPosition = position;
  root->transform().sizeDelta = size;
  TileIcon* icon = root->AddComponent<TileIcon>();

  // The board's tiles throw their shadow colour below them; the icon shows it the same way.
  GameObject* shadow = GameObject::Create("Shadow", root);
  shadow->transform().Stretch();
  // Canvas y grows upwards, hence the minus: an icon 200 units high gets its shadow 9 to the right
  // and 9 down.
  shadow->transform().anchoredPosition = {height * kShadowOffset, -height * kShadowOffset};
  icon->imageShadow = shadow->AddComponent<engine::Image>();
  icon->imageShadow->sprite = shapes.RoundedRect(12);
  icon->imageShadow->type = engine::Image::Type::Sliced;
  icon->imageShadow->raycastTarget = false;

  // Added after the shadow so that both pictures draw over it.
  icon->imageTile = Layer("Tile", root);
  icon->customizeTile = CustomizeTileUI::Create(root, "CustomizeTile");
  icon->customizeTile->gameObject().SetActive(false);
  return icon;
}

}  // namespace emberglen
