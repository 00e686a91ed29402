/*
 * Loads the tutorial's two pictures by their ArtPaths entries, asking Resources again on each
 * call.
 */
#include "lobby/TutorialArt.h"

#include "data/ArtPaths.h"
#include "engine/resources/Resources.h"

namespace emberglen {

std::shared_ptr<engine::Sprite> TutorialArt::Frame() { return engine::Resources::LoadSprite(ArtPaths::kTutorialFrame); }
std::shared_ptr<engine::Sprite> TutorialArt::Arrow() { return engine::Resources::LoadSprite(ArtPaths::kTutorialArrow); }

}  // namespace emberglen
