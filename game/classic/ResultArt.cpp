/*
 * Each call asks the resource loader for the picture by its art path and keeps nothing here, so
 * the caller shares ownership of the sprite it receives and holds it as long as it is needed.
 */
#include "game/classic/ResultArt.h"

#include "data/ArtPaths.h"
#include "engine/resources/Resources.h"

namespace emberglen {

using engine::Resources;

std::shared_ptr<engine::Sprite> ResultArt::Ring() { return Resources::LoadSprite(ArtPaths::kRing); }
std::shared_ptr<engine::Sprite> ResultArt::Heart() { return Resources::LoadSprite(ArtPaths::kHeart); }
std::shared_ptr<engine::Sprite> ResultArt::HeartOutline() { return Resources::LoadSprite(ArtPaths::kHeartOutline); }
std::shared_ptr<engine::Sprite> ResultArt::Play() { return Resources::LoadSprite(ArtPaths::kPlay); }
std::shared_ptr<engine::Sprite> ResultArt::Home() { return Resources::LoadSprite(ArtPaths::kHome); }

}  // namespace emberglen
