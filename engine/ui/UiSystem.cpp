/*
 * Fits root canvases after the frame's updates, then draws by syncing the tree and feeding its
 * nodes, layer by layer, to one draw context that batches the meshes.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void UiSystem::LateUpdate() {
  for (Canvas* canvas : tree_.CollectRootCanvases()) canvas->FitRootArea();
}

void UiSystem::Render(IRenderer& renderer) {
  tree_.Sync();
  context_.BeginFrame(renderer, Engine::Get().backend().text());
  for (const UiTree::Layer& layer : tree_.layers()) {
    context_.BeginCanvas(tree_.root(layer.root).scale);
    tree_.ForEachNode(layer, [this](UiTree::Root& root, UiTree::Node& node) {
      // Children are still visited: a group that ignores its parents can be visible under a
      // transparent one.
      if (node.graphicsCount == 0 || node.alpha <= 0.f) return;
      if (node.clipped && (node.clip.width <= 0.f || node.clip.height <= 0.f)) return;
      context_.SetClip(node.clipped ? &node.clip : nullptr);
      for (int i = 0; i < node.graphicsCount; ++i) {
        Graphic* graphic = root.graphics[static_cast<size_t>(node.graphicsBegin + i)];
        // The tree caches which graphics exist, not whether they are enabled.
        if (!graphic->isActiveAndEnabled()) continue;
        context_.BeginGraphic(node.world, node.rect, node.alpha);
        graphic->Draw(context_);
      }
    });
  }
  context_.EndFrame();
}

}  // namespace engine
