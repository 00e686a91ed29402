/*
 * Loads the lobby's menu pictograms by their art paths, one function for each picture, so that
 * callers need no paths.
 */
#include "lobby/LobbyArt.h"

#include "data/ArtPaths.h"
#include "engine/resources/Resources.h"

namespace emberglen {

using engine::Resources;

std::shared_ptr<engine::Sprite> LobbyArt::TileList() { return Resources::LoadSprite(ArtPaths::kIconTiles); }
// The same picture marks the edit button on the player's design cells, so changing this path's art
// alters both places.
std::shared_ptr<engine::Sprite> LobbyArt::Customize() { return Resources::LoadSprite(ArtPaths::kIconCustomize); }
std::shared_ptr<engine::Sprite> LobbyArt::DailySpin() { return Resources::LoadSprite(ArtPaths::kIconSpin); }
std::shared_ptr<engine::Sprite> LobbyArt::Share() { return Resources::LoadSprite(ArtPaths::kIconShare); }
std::shared_ptr<engine::Sprite> LobbyArt::Versus() { return Resources::LoadSprite(ArtPaths::kIconVersus); }
std::shared_ptr<engine::Sprite> LobbyArt::Speed() { return Resources::LoadSprite(ArtPaths::kIconSpeed); }

}  // namespace emberglen
