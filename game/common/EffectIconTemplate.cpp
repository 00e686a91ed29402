/*
 * Registers the pooled icon under kName, so EffectManager can ask the object pool for it by name.
 */
#include "game/common/EffectIconTemplate.h"

#include "data/ArtPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace emberglen {

std::shared_ptr<engine::Sprite> EffectIconTemplate::Picture() {
  return engine::Resources::LoadSprite(ArtPaths::kSparkle);
}

void EffectIconTemplate::Register() {
  engine::Templates::Register(kName, [](engine::GameObject& root) {
    root.transform().SetAnchorPoint({0.f, 0.f}, {0.5f, 0.5f});
    root.transform().sizeDelta = {kSize, kSize};
    engine::Image* image = root.AddComponent<engine::Image>();
    // A starting picture only: EffectManager sets the sprite again on each icon it spawns, because
    // a pooled icon may have shown another reward.
    image->sprite = Picture();
    image->preserveAspect = true;
    image->raycastTarget = false;
  });
}

}  // namespace emberglen
