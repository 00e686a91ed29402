/*
 * Shows a tier as a row of three icons, whose pictures tell the step and whose lit count tells the
 * place within it. Create loads the sprites and fills the arrays that ShowTier then reads.
 */
#include "game/common/TierUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/common/TierInfo.h"

namespace emberglen {

void TierUI::ShowTier(int tier, bool showOffImage) {
  tier = std::min(tier, TierInfo::GetMaxTier());
  // Tiers count from 1: tier 5 gives step 1 and lit 1, so icons 0 and 1 are lit with the second
  // step's picture. Tier 0 gives step 0, as division truncates towards zero, and lit -1, so no
  // icon is lit.
  const int step = (tier - 1) / TierInfo::oneStepTierSize;
  const int lit = (tier - 1) % TierInfo::oneStepTierSize;
  // Tiers of -2 and below give a negative step and leave the row as it was.
  if (step < 0 || step >= static_cast<int>(imagesOn.size())) return;
  for (int i = 0; i < static_cast<int>(tierImages.size()); ++i) {
    engine::Image* image = tierImages[static_cast<size_t>(i)];
    if (!image) continue;
    if (i <= lit) {
      image->gameObject().SetActive(true);
      image->sprite = imagesOn[static_cast<size_t>(step)];
    } else if (showOffImage) {
      image->sprite = imagesOff[static_cast<size_t>(step)];
    } else {
      image->gameObject().SetActive(false);
    }
  }
}

TierUI* TierUI::Create(engine::GameObject* parent, float iconSize, float spacing) {
  engine::GameObject* root = engine::GameObject::Create("TierUI", parent);
  root->transform().SetAnchorPoint({0.5f, 0.5f});
  root->transform().sizeDelta = {iconSize * 3.f + spacing * 2.f, iconSize};
  TierUI* ui = root->AddComponent<TierUI>();
  for (int step = 0; step < static_cast<int>(ui->imagesOn.size()); ++step) {
    ui->imagesOn[static_cast<size_t>(step)] = TierInfo::GeTierImageOn(step);
    ui->imagesOff[static_cast<size_t>(step)] = TierInfo::GeTierImageOff(step);
  }
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* icon = engine::GameObject::Create("Tier" + std::to_string(i), root);
    icon->transform().SetAnchorPoint({0.5f, 0.5f});
    // Offsets run -1, 0, 1 from the centre: icons of 40 with spacing 10 sit at -50, 0 and 50,
    // filling the root's width of 140.
    icon->transform().anchoredPosition = {(static_cast<float>(i) - 1.f) * (iconSize + spacing), 0.f};
    icon->transform().sizeDelta = {iconSize, iconSize};
    engine::Image* image = icon->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    image->sprite = ui->imagesOff[0];
    ui->tierImages[static_cast<size_t>(i)] = image;
  }
  return ui;
}

}  // namespace emberglen
