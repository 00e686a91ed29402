/*
 * Finds the graphics under a screen point by walking the same flattened tree that drawing uses,
 * then reversing the result so the topmost comes first.
 */
#include "engine/ui/UiRaycast.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

std::vector<Graphic*>& RaycastAll(Vector2 screenPixels, std::vector<Graphic*>& out) {
  out.clear();
  if (!Engine::Exists()) return out;
  // Sessions without the UI system draw nothing, yet their canvases can still be hit.
  static UiTree standalone;
  UiSystem* system = Engine::Get().GetSystem<UiSystem>();
  UiTree& tree = system ? system->tree() : standalone;
  // Layers, matrices and clips are read below, so they must be current first.
  tree.Sync();
  const float screenHeight = Platform::screenSize().y;
  for (const UiTree::Layer& layer : tree.layers()) {
    const float scale = tree.root(layer.root).scale;
    // Flips y and removes the canvas scale: with height 1080 and scale 2, pixel (200, 80) becomes
    // (100, 500).
    const Vector2 point{screenPixels.x / scale, (screenHeight - screenPixels.y) / scale};
    tree.ForEachNode(layer, [&](UiTree::Root& root, UiTree::Node& node) {
      // Skips only this node's graphics; children are still visited, since a group ignoring its
      // parents can accept hits again.
      if (!node.blocksRaycasts || (node.clipped && !node.clip.Contains(point))) return;
      for (int i = 0; i < node.graphicsCount; ++i) {
        Graphic* graphic = root.graphics[static_cast<size_t>(node.graphicsBegin + i)];
        if (graphic->raycastTarget && graphic->isActiveAndEnabled() && graphic->HitTest(point)) {
          out.push_back(graphic);
        }
      }
    });
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace engine
