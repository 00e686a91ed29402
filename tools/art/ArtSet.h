#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Sprite.h"
#include "tools/art/ArtCanvas.h"

namespace emberglen::art {

// A picture as the game loads it: a path under the assets folder (without ".png") and its
// nine-slice border, written beside it when it has one.
struct Picture {
  std::string path;
  ArtCanvas canvas;
  engine::SpriteBorder border;
};

// A JSON document the game reads beside the pictures (a mapping from ids to picture paths).
struct Document {
  std::string path;  // under the assets folder, with its extension
  nlohmann::json content;
};

// Everything one build makes.
struct ArtSet {
  std::vector<Picture> pictures;
  std::vector<Document> documents;

  void Add(std::string_view path, ArtCanvas canvas, engine::SpriteBorder border = {}) {
    pictures.push_back({std::string(path), std::move(canvas), border});
  }
};

// Writes every picture, border and document under `assets`. Throws std::runtime_error naming the
// file it could not write.
void Write(const ArtSet& set, const std::filesystem::path& assets);

// How what `assets` holds differs from `set`, one line per file: missing, different in size,
// pixels (beyond one level of rounding) or border, or a picture under Art/ that the set does not
// make. Empty when they agree.
std::vector<std::string> Differences(const ArtSet& set, const std::filesystem::path& assets);

}  // namespace emberglen::art
