/*
 * Prepares the design list for display, reserving room at its bottom when the prompt block is
 * shown.
 */
#include "lobby/CustomizeTileListScroll.h"

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"

namespace emberglen {

bool CustomizeTileListScroll::ShowsPrompt() {
  const auto& designs = PlayerDataManager::Instance()->GetCustomizedTileDatas();
  if (designs.size() != 1) return false;
  const CustomizedTileData& only = designs.front();
  // A single design with even one nonzero item hides the prompt.
  return only.clothBottom == 0 && only.clothTop == 0 && only.hair == 0 && only.eye == 0 && only.lip == 0;
}

void CustomizeTileListScroll::SetCustomizeTileList() {
  const bool prompt = ShowsPrompt();
  if (promptBlock) promptBlock->SetActive(prompt);
  const float blockHeight = prompt && promptBlock ? promptBlock->transform().sizeDelta.y : 0.f;
  // Set before SetScroll; a block 200 high gives 230, no prompt gives 30.
  padding_bottom = blockHeight + kBottomPadding;
  SetScroll(&PlayerDataManager::Instance()->GetCustomizedTileDatas(), kButtonTemplate);
}

}  // namespace emberglen
