/*
 * Loads the palette and the tile designs, then passes one `ArtSet` through the painters, each
 * adding its pictures to it. Both inputs are read before anything is painted, so an unreadable one
 * fails early.
 */
#include "tools/art/ArtBuild.h"

#include <fstream>
#include <stdexcept>

#include "data/Palette.h"
#include "tools/art/Painters.h"

namespace emberglen::art {

ArtSources ArtSources::Shipped() {
  return {std::filesystem::path(EMBERGLEN_ASSETS_DIR) / (std::string(Palette::kResource) + ".json"),
          std::filesystem::path(EMBERGLEN_ART_SOURCES_DIR) / "TileDesigns.json"};
}

ArtSet PaintAll(const ArtSources& sources) {
  const ArtPalette palette = ArtPalette::Load(sources.palette);
  std::ifstream in(sources.tileDesigns);
  const nlohmann::json designs = nlohmann::json::parse(in, nullptr, false);
  // Parsing is told not to throw, so malformed text arrives as a discarded value and gets an error
  // naming the file.
  if (!in || designs.is_discarded()) throw std::runtime_error(sources.tileDesigns.string() + ": not readable JSON");
  ArtSet set;
  PaintEngineShapes(set);
  PaintBackdrops(set, palette);
  PaintAppIcon(set, palette);
  PaintClassicPictures(set, palette);
  PaintResultPictures(set);
  PaintTierPictures(set, palette);
  PaintLobbyPictures(set, palette);
  PaintListPictures(set, palette);
  PaintVersusPictures(set, palette);
  PaintPresentBoxPictures(set, palette);
  // Errors from the designs name an entry but not its file, so the path is put in front.
  try {
    PaintTileDesigns(set, designs, palette);
  } catch (const std::exception& e) {
    throw std::runtime_error(sources.tileDesigns.string() + ": " + e.what());
  }
  return set;
}

}  // namespace emberglen::art
