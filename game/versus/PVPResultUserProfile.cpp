/*
 * Fills one row of the versus result from a player's profile. The score, reward, name colour and
 * background are set for any profile; the picture and name then come from the custom design if
 * there is one, else from the stock tile.
 */
#include "game/versus/PVPResultUserProfile.h"

#include <string>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "data/TileData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/CustomizeTileUI.h"
#include "game/versus/PVPUserProfile.h"

namespace emberglen {

void PVPResultUserProfile::SetProfile(const PVPUserProfile& profile, int rank) {
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  // The player's own row shows its number even if the player never dropped out; an opponent still
  // in shows the still-playing text.
  if (profile.isGameOver || profile.isMyProfile) {
    texts->SetTextString(textScore, std::to_string(profile.currentScore));
  } else {
    texts->SetLangValue(textScore, kStillGamingKey);
  }
  texts->SetTextString(textRankReward, std::to_string(GameDataManager::GetPVPRankRewardJewel(rank)));
  if (textName) textName->color = profile.isMyProfile ? Palette::Get(Hue::MyName) : engine::Color::white();
  if (backgroundImage) backgroundImage->sprite = profile.isMyProfile ? myBackground : otherBackground;

  if (profile.customizedTileData) {
    // Each branch hides the other kind of picture, so a row filled a second time does not show
    // both.
    if (tileImage) tileImage->gameObject().SetActive(false);
    if (customizedImage) {
      customizedImage->SetData(*profile.customizedTileData);
      customizedImage->gameObject().SetActive(true);
    }
    // A custom design carries its name as plain text, while a stock tile's is looked up by id:
    // tile 7 uses the key "Tile_Name_7".
    texts->SetTextString(textName, profile.customizedTileData->tileName);
  } else if (profile.tileData) {
    if (customizedImage) customizedImage->gameObject().SetActive(false);
    if (tileImage) {
      tileImage->sprite = profile.tileData->spriteNormal;
      tileImage->gameObject().SetActive(true);
    }
    texts->SetLangValue(textName, "Tile_Name_" + std::to_string(profile.tileData->id));
  }
}

}  // namespace emberglen
