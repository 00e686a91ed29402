#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/resources/NamedColors.h"

namespace emberglen::art {

// The game's palette file as the painters read it: the same colours the game shows, by the same
// names. A name the file lacks stops the build, naming it.
class ArtPalette {
 public:
  // Throws std::runtime_error when the file is missing or malformed.
  static ArtPalette Load(const std::filesystem::path& file);
  explicit ArtPalette(engine::NamedColors colors) : colors_(std::move(colors)) {}

  engine::Color operator()(std::string_view name) const;

 private:
  engine::NamedColors colors_;
};

}  // namespace emberglen::art
