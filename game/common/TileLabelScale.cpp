/*
 * Scales label fonts with the tile's picture: a label built at size 30 for a width of 100 becomes
 * 45 at 150.
 */
#include "game/common/TileLabelScale.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace emberglen {

void TileLabelScale::Capture(engine::GameObject& tile, const engine::Image* picture) {
  std::vector<engine::Text*> labels;
  tile.GetComponentsInChildren(labels, true);
  for (engine::Text* label : labels) sizes_.emplace_back(label, label->fontSize);
  if (picture) originWidth_ = picture->transform().size().x;
}

void TileLabelScale::Apply(float pictureWidth) {
  // Without a captured width there is no ratio to form, so labels keep their sizes.
  if (originWidth_ <= 0.f) return;
  const float ratio = pictureWidth / originWidth_;
  for (auto& [label, size] : sizes_) label->fontSize = size * ratio;
}

}  // namespace emberglen
