/*
 * Turns the mapping document into a TileDataLink of sprites and palette colours. Load fetches the
 * JSON and hands it to Bind, which walks it section by section through small checking helpers. The
 * helpers carry a `where` path and throw with it on a wrong shape, so the one catch in Load can
 * log the exact spot. A throw anywhere discards the whole link, not just the bad entry.
 */
#include "data/TileArt.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "data/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace emberglen {
namespace {

using nlohmann::json;

// The checks come first because operator[] on a const json needs an object that has the key. The
// returned reference points into `entry`, so the document must outlive it.
const json& Member(const json& entry, const char* key, const std::string& where) {
  if (!entry.is_object() || !entry.contains(key)) throw std::runtime_error(where + ": no \"" + key + "\"");
  return entry[key];
}

std::string TextOf(const json& value, const std::string& where) {
  if (!value.is_string()) throw std::runtime_error(where + ": not a text");
  return value.get<std::string>();
}

const json& ArrayOf(const json& entry, const char* key, const std::string& where) {
  const json& value = Member(entry, key, where);
  if (!value.is_array()) throw std::runtime_error(where + "." + key + ": not an array");
  return value;
}

std::shared_ptr<engine::Sprite> Picture(const json& path, const std::string& where) {
  return engine::Resources::LoadSprite(TextOf(path, where));
}

std::vector<std::shared_ptr<engine::Sprite>> Pictures(const json& entry, const char* key, const std::string& where) {
  std::vector<std::shared_ptr<engine::Sprite>> pictures;
  const json& paths = ArrayOf(entry, key, where);
  // Each result is pushed as it comes, so entry i of the mapping stays entry i of the list, which
  // is how ids find their picture.
  for (size_t i = 0; i < paths.size(); ++i)
    pictures.push_back(Picture(paths[i], where + "." + key + "[" + std::to_string(i) + "]"));
  return pictures;
}

TileDataLink Bind(const json& mapping) {
  TileDataLink link;
  const json& tiles = ArrayOf(mapping, "tiles", "mapping");
  for (size_t i = 0; i < tiles.size(); ++i) {
    // A third tile without its hold picture gives the message: tiles[2]: no "long".
    const std::string where = "tiles[" + std::to_string(i) + "]";
    link.tileImageData.push_back({Picture(Member(tiles[i], "normal", where), where + ".normal"),
                                  Picture(Member(tiles[i], "long", where), where + ".long"),
                                  Palette::Named(TextOf(Member(tiles[i], "shadow", where), where + ".shadow"))});
  }
  const json& shadows = ArrayOf(mapping, "topShadows", "mapping");
  for (size_t i = 0; i < shadows.size(); ++i) {
    link.cutomizeShadowColor.push_back(Palette::Named(TextOf(shadows[i], "topShadows[" + std::to_string(i) + "]")));
  }
  link.cutomizeLongTileSprite = Pictures(mapping, "playerLongTiles", "mapping");
  // Its kind is not tested here; if it is not an object, the first Pictures call below throws.
  const json& items = Member(mapping, "items", "mapping");
  link.customizeItemBottom = Pictures(items, "ClothBottom", "items");
  link.customizeItemTop = Pictures(items, "ClothTop", "items");
  link.customizeItemHair = Pictures(items, "Hair", "items");
  link.customizeItemEye = Pictures(items, "Eye", "items");
  link.customizeItemLip = Pictures(items, "Lip", "items");
  link.customizeBody = Picture(Member(mapping, "body", "mapping"), "body");
  return link;
}

}  // namespace

TileDataLink TileArt::Load() {
  const auto mapping = engine::Resources::LoadJson(kResource);
  if (!mapping) return {};
  // Checked before Bind, because binding loads sprites.
  if (!engine::Engine::Exists()) {
    engine::Log::Warning(std::string(kResource) + ": not loaded, no engine is running");
    return {};
  }
  try {
    return Bind(*mapping);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string(kResource) + ": not loaded: " + e.what());
    return {};
  }
}

}  // namespace emberglen
