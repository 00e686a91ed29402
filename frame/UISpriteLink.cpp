/*
 * Maps ranks, tags, unlock kinds and difficulties to art paths and loads the matching sprite
 * through Resources, keeping no sprites or state of its own. Values used as array indexes are
 * clamped first, and kinds without a picture give null, which callers must allow for.
 */
#include "frame/UISpriteLink.h"

#include <algorithm>

#include "data/ArtPaths.h"
#include "engine/resources/Resources.h"

namespace emberglen {

using engine::Resources;

std::shared_ptr<engine::Sprite> UISpriteLink::jewel() { return Resources::LoadSprite(ArtPaths::kJewel); }
std::shared_ptr<engine::Sprite> UISpriteLink::rankUp() { return Resources::LoadSprite(ArtPaths::kRankUp); }
std::shared_ptr<engine::Sprite> UISpriteLink::rankDown() { return Resources::LoadSprite(ArtPaths::kRankDown); }

std::shared_ptr<engine::Sprite> UISpriteLink::rankTop(int position) {
  // Clamped before the unsigned cast, so -1 gives picture 0 rather than a huge index; positions 3
  // and 7 both give picture 3.
  return Resources::LoadSprite(ArtPaths::kRankTop[static_cast<size_t>(std::clamp(position, 0, kRankImageCount - 1))]);
}

std::shared_ptr<engine::Sprite> UISpriteLink::tagImage(TagType tag) {
  switch (tag) {
    case TagType::Hot:
      return Resources::LoadSprite(ArtPaths::kTagHot);
    case TagType::New:
      return Resources::LoadSprite(ArtPaths::kTagNew);
    case TagType::None:
      break;
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> UISpriteLink::unlockImage(UnlockType unlock) {
  switch (unlock) {
    case UnlockType::Jewel:
      // A jewel price uses the same picture as the jewel itself.
      return jewel();
    case UnlockType::AD:
      return Resources::LoadSprite(ArtPaths::kUnlockAd);
    case UnlockType::Puzzle:
      return Resources::LoadSprite(ArtPaths::kUnlockPuzzle);
    case UnlockType::Free:
      break;
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> UISpriteLink::difficultyImage(Difficulty difficulty) {
  // Values outside 0..2 take the nearest end, so a difficulty of 3 would show picture 2.
  return Resources::LoadSprite(
      ArtPaths::kDifficulty[static_cast<size_t>(std::clamp(static_cast<int>(difficulty), 0, 2))]);
}

std::shared_ptr<engine::Sprite> UISpriteLink::lockImage() { return Resources::LoadSprite(ArtPaths::kLock); }
std::shared_ptr<engine::Sprite> UISpriteLink::checkImage() { return Resources::LoadSprite(ArtPaths::kCheck); }

}  // namespace emberglen
