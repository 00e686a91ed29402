#pragma once

#include <nlohmann/json.hpp>

#include "tools/art/ArtPalette.h"
#include "tools/art/ArtSet.h"

namespace emberglen::art {

// Each family of pictures adds itself to the set. Throws std::runtime_error on a faulty input.
void PaintEngineShapes(ArtSet& set);
void PaintBackdrops(ArtSet& set, const ArtPalette& palette);
// The window's icon.
void PaintAppIcon(ArtSet& set, const ArtPalette& palette);
void PaintClassicPictures(ArtSet& set, const ArtPalette& palette);
void PaintResultPictures(ArtSet& set);
void PaintTierPictures(ArtSet& set, const ArtPalette& palette);
void PaintLobbyPictures(ArtSet& set, const ArtPalette& palette);
void PaintListPictures(ArtSet& set, const ArtPalette& palette);
void PaintVersusPictures(ArtSet& set, const ArtPalette& palette);
// The present box of the popup that opens a run's boxes, closed and open.
void PaintPresentBoxPictures(ArtSet& set, const ArtPalette& palette);
// The tile designs and the tile editor's items from their description, and the mapping from their
// ids to the pictures ("Art/TileDataLink.json") that the game reads.
void PaintTileDesigns(ArtSet& set, const nlohmann::json& description, const ArtPalette& palette);

}  // namespace emberglen::art
