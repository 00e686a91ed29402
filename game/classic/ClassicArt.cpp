/*
 * Loads the classic board's pictures by their art paths through Resources, one call per picture
 * and with no state here. Only the start face is chosen by a number, which is clamped to the two
 * available.
 */
#include "game/classic/ClassicArt.h"

#include <algorithm>

#include "data/ArtPaths.h"
#include "engine/resources/Resources.h"

namespace emberglen {

using engine::Resources;

std::shared_ptr<engine::Sprite> ClassicArt::Star() { return Resources::LoadSprite(ArtPaths::kStar); }
std::shared_ptr<engine::Sprite> ClassicArt::Crown() { return Resources::LoadSprite(ArtPaths::kCrown); }
std::shared_ptr<engine::Sprite> ClassicArt::Replay() { return Resources::LoadSprite(ArtPaths::kReplay); }
std::shared_ptr<engine::Sprite> ClassicArt::Jewel() { return Resources::LoadSprite(ArtPaths::kJewel); }
std::shared_ptr<engine::Sprite> ClassicArt::PresentBox() { return Resources::LoadSprite(ArtPaths::kPresentBox); }
std::shared_ptr<engine::Sprite> ClassicArt::WideFace() { return Resources::LoadSprite(ArtPaths::kWideFace); }

std::shared_ptr<engine::Sprite> ClassicArt::StartFace(int modeType) {
  // Clamping comes before the unsigned cast: -1 gives face 0 and 2 gives face 1.
  return Resources::LoadSprite(ArtPaths::kStartFace[static_cast<size_t>(std::clamp(modeType, 0, 1))]);
}

}  // namespace emberglen
