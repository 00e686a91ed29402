/*
 * Turns one granted reward into a picture and a count. Visibility is settled first for all the
 * icons, then the switch fills in the picture for the reward's type, and the count is written
 * last. A line can be filled again with another reward, because icons of the former type are
 * hidden and the count is rewritten or cleared.
 */
#include "game/classic/RewardUI.h"

#include "data/ArtPaths.h"
#include "data/CustomizeItemData.h"
#include "data/CustomizePart.h"
#include "data/CustomizedTileData.h"
#include "data/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/TextFormat.h"
#include "game/common/CustomizeItemIcon.h"

namespace emberglen {
namespace {

void ShowIf(engine::Component* icon, bool shown) {
  if (icon) icon->gameObject().SetActive(shown);
}

}  // namespace

void RewardUI::SetRewardUI(const RewardInfo& rewardInfo) {
  // A song unlock has no icon here, so the line is left exactly as it was, old picture and count
  // included.
  if (rewardInfo.reward == RewardType::SongUnlockCount) return;
  ShowIf(tileIcon, rewardInfo.reward == RewardType::TilePiece);
  ShowIf(customizeItemIcon, rewardInfo.reward == RewardType::TileCustomItem);
  ShowIf(customizeItemBody, rewardInfo.reward == RewardType::TileCustomItem);
  ShowIf(itemIcon, rewardInfo.reward == RewardType::Jewel);
  const GameDataManager* data = GameDataManager::Instance();
  switch (rewardInfo.reward) {
    case RewardType::TilePiece:
      // An id missing from the tile table leaves the former sprite in place.
      if (const auto it = data->tiles.find(rewardInfo.extraID); tileIcon && it != data->tiles.end()) {
        tileIcon->sprite = it->second.spriteNormal;
      }
      break;
    case RewardType::TileCustomItem: {
      // The id packs two values as part * factor + code: the remainder gives the item's code and
      // the quotient its part. The code must therefore stay below the factor.
      const CustomizeItemData* item =
          data->GetCustomizeItemData(rewardInfo.extraID % kItemCodePartFactor,
                                     static_cast<CustomizePart>(rewardInfo.extraID / kItemCodePartFactor));
      if (customizeItemIcon && item) customizeItemIcon->SetIcon(*item);
      if (customizeItemBody) {
        customizeItemBody->sprite = data->tileDataLink.customizeBody;
        customizeItemBody->color = CustomizedTileData::kDefaultBodyColor;
      }
      // Design items carry no count, and a reused line could still read "x5" from an earlier
      // reward.
      if (countText) countText->text.clear();
      break;
    }
    case RewardType::Jewel:
      if (itemIcon) {
        itemIcon->sprite = engine::Resources::LoadSprite(ArtPaths::kJewel);
        // The native size comes from the sprite, so it is taken after the sprite is set.
        itemIcon->SetNativeSize();
      }
      break;
    case RewardType::SongUnlockCount:
      break;
  }
  if (countText && (rewardInfo.reward == RewardType::TilePiece || rewardInfo.reward == RewardType::Jewel)) {
    countText->text = TextFormat::Format("x{0}", rewardInfo.amount);
  }
}

}  // namespace emberglen
