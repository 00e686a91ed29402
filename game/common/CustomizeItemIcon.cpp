/*
 * Shows a customize item's sprite in an Image on its own object, and disables that image when the
 * item has no sprite.
 */
#include "game/common/CustomizeItemIcon.h"

#include "data/CustomizeItemData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace emberglen {

void CustomizeItemIcon::SetIcon(const CustomizeItemData& itemData) {
  if (!icon) return;
  icon->sprite = itemData.itemSprite;
  icon->SetEnabled(icon->sprite != nullptr);
}

CustomizeItemIcon* CustomizeItemIcon::Create(engine::GameObject* root) {
  auto* view = root->AddComponent<CustomizeItemIcon>();
  view->icon = root->GetComponent<engine::Image>();
  // An Image already on the root is reused, so a second one is not added.
  if (!view->icon) view->icon = root->AddComponent<engine::Image>();
  view->icon->preserveAspect = true;
  view->icon->raycastTarget = false;
  return view;
}

}  // namespace emberglen
