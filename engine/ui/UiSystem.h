#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiTree.h"

namespace engine {

// Lays out and draws every enabled canvas. After LateUpdate it fits root canvases to the screen;
// when drawing, layers go bottom to top by sorting order (root canvases, and nested canvases that
// override sorting), each drawn depth-first with later siblings on top, faded by CanvasGroups and
// clipped by RectMasks.
class UiSystem : public EngineSystem {
 public:
  void LateUpdate() override;
  void Render(IRenderer& renderer) override;

  // The flattened canvases, shared with RaycastAll so hits follow the draw order.
  UiTree& tree() { return tree_; }
  GeneratedSprites& generatedSprites() { return sprites_; }

 private:
  UiTree tree_;
  UiDrawContext context_;
  GeneratedSprites sprites_;
};

}  // namespace engine
