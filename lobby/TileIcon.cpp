#include "lobby/TileIcon.h"


#include "data/CustomizedTileData.h"
#include "data/GameDataManager.h"
#include "data/Palette.h"
#include "data/TileArt.h"
#include "data/TileData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"

namespace emberglen {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kAspect = static_cast<float>(TileArt::kTileWidth) / TileArt::kTileHeight;
// The shadow sits below and right of the tile by this share of the icon's height.
constexpr float kShadowOffset = 0.045f;

engine::Image* Layer(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().Stretch();
  engine::Image* image = o->AddComponent<engine::Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

void ShowLayer(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
  if (!image) return;
  image->sprite = std::move(sprite);
  image->gameObject().SetActive(image->sprite != nullptr);
}

}  // namespace

void TileIcon::SetIcon(const TileData& tileData) {
  if (imageShadow) imageShadow->color = tileData.colorShadow;
  if (customizeTile) customizeTile->SetActive(false);
  ShowLayer(imageTile, tileData.spriteNormal);
}

void TileIcon::SetIcon(const CustomizedTileData& customizedTileData) {
  const GameDataManager& tables = *GameDataManager::Instance();
  const auto& shadows = tables.tileDataLink.cutomizeShadowColor;
  const int top = customizedTileData.clothTop;
  if (imageShadow) {
    imageShadow->color = top >= 0 && static_cast<size_t>(top) < shadows.size() ? shadows[static_cast<size_t>(top)]
                                                                               : Palette::Get(Hue::Shadow);
  }
  if (imageTile) imageTile->gameObject().SetActive(false);
  if (customizeTile) customizeTile->SetActive(true);
  if (customizeBody) {
    customizeBody->sprite = tables.tileDataLink.customizeBody;
    customizeBody->color = customizedTileData.bodyColor;
  }
  const int worn[kCustomizePartCount] = {customizedTileData.clothBottom, customizedTileData.clothTop,
                                         customizedTileData.hair, customizedTileData.eye, customizedTileData.lip};
  for (int part = 0; part < kCustomizePartCount; ++part) {
    const CustomizeItemData* item = tables.GetCustomizeItemData(worn[part], static_cast<CustomizePart>(part));
    ShowLayer(customizeItems[static_cast<size_t>(part)], item ? item->itemSprite : nullptr);
  }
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
  shadow->transform().anchoredPosition = {height * kShadowOffset, -height * kShadowOffset};
  icon->imageShadow = shadow->AddComponent<engine::Image>();
  icon->imageShadow->sprite = shapes.RoundedRect(12);
  icon->imageShadow->type = engine::Image::Type::Sliced;
  icon->imageShadow->raycastTarget = false;

  icon->imageTile = Layer("Tile", root);
  icon->imageTile->preserveAspect = false;

  icon->customizeTile = GameObject::Create("CustomizeTile", root);
  icon->customizeTile->transform().Stretch();
  engine::Image* card = icon->customizeTile->AddComponent<engine::Image>();
  card->sprite = shapes.RoundedRect(12);
  card->type = engine::Image::Type::Sliced;
  card->color = Palette::Get(Hue::Tile);
  card->raycastTarget = false;
  icon->customizeBody = Layer("Body", icon->customizeTile);
  static constexpr const char* kPartNames[kCustomizePartCount] = {"ClothBottom", "ClothTop", "Hair", "Eye", "Lip"};
  for (int part = 0; part < kCustomizePartCount; ++part) {
    icon->customizeItems[static_cast<size_t>(part)] = Layer(kPartNames[part], icon->customizeTile);
  }
  icon->customizeTile->SetActive(false);
  return icon;
}

}  // namespace emberglen
