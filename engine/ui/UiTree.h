#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectMask;

// The canvases flattened into draw order, shared by drawing and raycasting so both see the same
// layers. Component lookups are cached per object and only redone when the tree's shape changes;
// each Sync recomputes the per-frame state (matrices, group alpha and blocking, mask clips).
class UiTree {
 public:
  struct Node {
    GameObject* object = nullptr;
    std::weak_ptr<void> alive;  // guards against a new object reusing a destroyed one's address
    size_t componentCount = 0;
    size_t childCount = 0;
    int parent = -1;
    int end = 0;  // one past the last descendant
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    int graphicsBegin = 0;
    int graphicsCount = 0;

    // Recomputed by every Sync for nodes under live parents.
    bool live = false;
    bool layerStart = false;  // a nested canvas drawn as its own layer
    bool blocksRaycasts = true;
    bool clipped = false;
    float alpha = 1.f;
    Rect rect;     // own space
    Affine2 world;  // own space to canvas space
    Rect clip;     // canvas space, when clipped
  };

  struct Root {
    Canvas* canvas = nullptr;
    std::weak_ptr<void> alive;
    std::vector<Node> nodes;
    std::vector<Graphic*> graphics;
    float scale = 1.f;  // output pixels per canvas unit
  };

  struct Layer {
    int sortingOrder = 0;
    int root = 0;
    int node = 0;
  };

  // Enabled root canvases in Canvas::All() order.
  const std::vector<Canvas*>& CollectRootCanvases();
  // Brings the cached shape up to date and recomputes the per-frame state and layer order.
  void Sync();

  // Layers in draw order (bottom first).
  const std::vector<Layer>& layers() const { return layers_; }
  Root& root(int index) { return roots_[static_cast<size_t>(index)]; }

  // Calls fn(root, node) for every live node drawn in `layer`, in draw order.
  template <typename Fn>
  void ForEachNode(const Layer& layer, Fn&& fn) {
    Root& r = root(layer.root);
    const int end = r.nodes[static_cast<size_t>(layer.node)].end;
    for (int i = layer.node; i < end;) {
      Node& n = r.nodes[static_cast<size_t>(i)];
      if (!n.live || (i != layer.node && n.layerStart)) {
        i = n.end;
        continue;
      }
      fn(r, n);
      ++i;
    }
  }

 private:
  void MatchRoots();
  static bool Matches(const Root& root, size_t index, const GameObject& object);
  static void Rebuild(Root& root);
  static void Append(Root& root, GameObject& object, int parent);
  void ComputeState(int rootIndex);

  std::vector<Canvas*> rootCanvases_;
  std::vector<Root> roots_;
  std::vector<Layer> layers_;
};

}  // namespace engine
