#include "frame/BannerScreenPanel.h"

#include "engine/core/RectTransform.h"
#include "frame/PopupManager.h"

namespace emberglen {

void BannerScreenPanel::Start() {
  const float height = bannerHeight.Ask(Scaler()).value_or(0.f);
  if (height <= 0.f) return;
  engine::RectTransform& rect = transform();
  // The top edge stays: the size shrinks by the height and the pivot's share of that moves it up.
  rect.sizeDelta.y -= height;
  rect.anchoredPosition.y += height * (1.f - rect.pivot.y);
}

const DynamicCanvasScaler* BannerScreenPanel_Popup::Scaler() const {
  return PopupManager::Instance()->GetCanvasScaler();
}

}  // namespace emberglen
