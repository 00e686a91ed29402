#pragma once

#include <filesystem>

#include "tools/art/ArtSet.h"

namespace emberglen::art {

// What the pictures are made from: the game's palette and the tile designs' description.
struct ArtSources {
  std::filesystem::path palette;
  std::filesystem::path tileDesigns;

  // The files of this source tree.
  static ArtSources Shipped();
};

// Paints every picture the game shows. Throws std::runtime_error naming a faulty input.
ArtSet PaintAll(const ArtSources& sources);

}  // namespace emberglen::art
