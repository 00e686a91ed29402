/*
 * Draws a player-made design as a stack of stretched images under one root. Create builds the
 * card, the body and then the part layers in CustomizePart order, and SetData fills the body and
 * part layers from a design. SetData rewrites both the sprite and the visibility of a part layer,
 * so one view can show a new design without being rebuilt.
 */
#include "game/common/CustomizeTileUI.h"

#include "data/CustomizedTileData.h"
#include "data/GameDataManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"

namespace emberglen {
namespace {

using engine::GameObject;

engine::Image* Layer(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().Stretch();
  engine::Image* image = o->AddComponent<engine::Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

}  // namespace

void CustomizeTileUI::SetData(const CustomizedTileData& design) {
  const GameDataManager& tables = *GameDataManager::Instance();
  if (body) {
    body->sprite = tables.tileDataLink.customizeBody;
    body->color = design.bodyColor;
  }
  // The ids must stand in CustomizePart order, since the loop index is cast to the enum and also
  // picks the layer.
  const int worn[kCustomizePartCount] = {design.clothBottom, design.clothTop, design.hair, design.eye, design.lip};
  for (int part = 0; part < kCustomizePartCount; ++part) {
    engine::Image* layer = items[static_cast<size_t>(part)];
    if (!layer) continue;
    const auto kind = static_cast<CustomizePart>(part);
    // A hair id of 0 skips the table lookup and hides the layer, while a lip id of 0 is looked up
    // like any other id.
    const bool wears = worn[part] != 0 || kind == CustomizePart::Lip;
    const CustomizeItemData* item = wears ? tables.GetCustomizeItemData(worn[part], kind) : nullptr;
    layer->sprite = item ? item->itemSprite : nullptr;
    layer->gameObject().SetActive(layer->sprite != nullptr);
  }
}

CustomizeTileUI* CustomizeTileUI::Create(GameObject* parent, const char* name) {
  GameObject* root = GameObject::Create(name, parent);
  root->transform().Stretch();
  auto* view = root->AddComponent<CustomizeTileUI>();
  view->card = root->AddComponent<engine::Image>();
  view->card->sprite = engine::GeneratedSprites::Get().RoundedRect(12);
  view->card->type = engine::Image::Type::Sliced;
  view->card->color = Palette::Get(Hue::Tile);
  view->card->raycastTarget = false;
  view->body = Layer("Body", root);
  static constexpr const char* kPartNames[kCustomizePartCount] = {"ClothBottom", "ClothTop", "Hair", "Eye", "Lip"};
  for (int part = 0; part < kCustomizePartCount; ++part) view->items[static_cast<size_t>(part)] = Layer(kPartNames[part], root);
  return view;
}

}  // namespace emberglen
