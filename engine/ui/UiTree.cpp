/*
 * Flattens each root canvas into an array with parents before children, where a node's end index
 * lets a walk jump over its whole subtree. Sync collects the root canvases, pairs them with cached
 * roots, rebuilds those whose shape changed, recomputes the per-frame state and sorts the layers.
 * Layers refer to roots and nodes by index, so they are refilled on every Sync.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// Most UI objects are neither rotated nor scaled; skipping the trigonometry for them matters
// when thousands are laid out every frame.
Affine2 LocalMatrix(const RectTransform& t, const Rect& parentRect) {
  if (t.localRotation != 0.f) return RectTransform::LocalMatrixIn(t, parentRect);
  const Vector2 anchorLo = parentRect.min() + Vector2::Scale(parentRect.size(), t.anchorMin);
  const Vector2 anchorHi = parentRect.min() + Vector2::Scale(parentRect.size(), t.anchorMax);
  // The anchor point the pivot is placed against: for a parent spanning 0 to 100, anchors 0.25 and
  // 0.75 with pivot 0.5 give 50, and an anchoredPosition of 10 moves it to 60.
  const Vector2 reference = anchorLo + Vector2::Scale(anchorHi - anchorLo, t.pivot);
  return {t.localScale.x, 0.f, 0.f, t.localScale.y, reference.x + t.anchoredPosition.x,
          reference.y + t.anchoredPosition.y};
}

// Expects the node to hold its parent's alpha, blocking and clip already, along with its own rect
// and world matrix, and narrows or replaces them.
void ApplyModifiers(UiTree::Node& n) {
  if (n.group && n.group->isActiveAndEnabled()) {
    const CanvasGroup& g = *n.group;
    if (g.ignoreParentGroups) {
      // Starts afresh: under a parent at 0.5, a group at 0.5 gives 0.5 here but 0.25 in the other
      // branch. The mask clip is inherited either way.
      n.alpha = math::Clamp01(g.alpha);
      n.blocksRaycasts = g.blocksRaycasts;
    } else {
      n.alpha *= math::Clamp01(g.alpha);
      n.blocksRaycasts = n.blocksRaycasts && g.blocksRaycasts;
    }
  }
  if (n.mask && n.mask->isActiveAndEnabled()) {
    const Rect box = TransformedBounds(n.world, n.rect);
    n.clip = n.clipped ? Rect::Intersect(n.clip, box) : box;
    n.clipped = true;
  }
}

}  // namespace

const std::vector<Canvas*>& UiTree::CollectRootCanvases() {
  rootCanvases_.clear();
  for (Canvas* c : Canvas::All()) {
    if (c->isRootCanvas()) rootCanvases_.push_back(c);
  }
  return rootCanvases_;
}

void UiTree::MatchRoots() {
  bool same = roots_.size() == rootCanvases_.size();
  for (size_t i = 0; same && i < roots_.size(); ++i) {
    same = roots_[i].canvas == rootCanvases_[i] && !roots_[i].alive.expired();
  }
  if (same) return;
  std::vector<Root> next(rootCanvases_.size());
  for (size_t i = 0; i < rootCanvases_.size(); ++i) {
    Canvas* canvas = rootCanvases_[i];
    auto old = std::find_if(roots_.begin(), roots_.end(),
                            [canvas](const Root& r) { return r.canvas == canvas && !r.alive.expired(); });
    if (old != roots_.end()) {
      // Moving the root keeps its cached nodes, so reordering canvases alone forces no rebuild.
      next[i] = std::move(*old);
      old->canvas = nullptr;
    } else {
      // A new root has no nodes, so Matches fails at index 0 and Sync builds it.
      next[i].canvas = canvas;
      next[i].alive = canvas->aliveToken();
    }
  }
  roots_ = std::move(next);
}

// Walks the hierarchy alongside the cached array, stopping at the first difference.
bool UiTree::Matches(const Root& root, size_t index, const GameObject& object) {
  if (index >= root.nodes.size()) return false;
  const Node& n = root.nodes[index];
  if (n.object != &object || n.alive.expired() || n.componentCount != object.components().size() ||
      n.childCount != object.childCount()) {
    return false;
  }
  // An inactive subtree is checked again once it is active; until then nothing in it is used.
  if (!object.activeInHierarchy()) return true;
  // The first child directly follows its parent; each later one starts where the previous subtree
  // ends.
  size_t child = index + 1;
  for (size_t k = 0; k < object.childCount(); ++k) {
    if (!Matches(root, child, *object.GetChild(k))) return false;
    child = static_cast<size_t>(root.nodes[child].end);
  }
  return true;
}

void UiTree::Append(Root& root, GameObject& object, int parent) {
  // Kept as an index because the recursive calls grow the vector and can invalidate the reference
  // n.
  const size_t index = root.nodes.size();
  root.nodes.emplace_back();
  Node& n = root.nodes.back();
  n.object = &object;
  n.alive = object.aliveToken();
  n.componentCount = object.components().size();
  n.childCount = object.childCount();
  n.parent = parent;
  n.graphicsBegin = static_cast<int>(root.graphics.size());
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (auto* graphic = dynamic_cast<Graphic*>(c)) {
      root.graphics.push_back(graphic);
    } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      // The first component of a kind wins; later ones on the same object are ignored.
      if (!n.group) n.group = group;
    } else if (auto* mask = dynamic_cast<RectMask*>(c)) {
      if (!n.mask) n.mask = mask;
    } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
      if (!n.canvas) n.canvas = canvas;
    }
  }
  // Counted before the children add theirs, so a node's graphics form one unbroken range.
  n.graphicsCount = static_cast<int>(root.graphics.size()) - n.graphicsBegin;
  for (size_t k = 0; k < object.childCount(); ++k) Append(root, *object.GetChild(k), static_cast<int>(index));
  root.nodes[index].end = static_cast<int>(root.nodes.size());
}

void UiTree::Rebuild(Root& root) {
  root.nodes.clear();
  root.graphics.clear();
  Append(root, root.canvas->gameObject(), -1);
}

// Needs the root's shape to be up to date, with at least the top node present.
void UiTree::ComputeState(int rootIndex) {
  Root& r = root(rootIndex);
  r.scale = r.canvas->scaleFactor();
  layers_.push_back({r.canvas->sortingOrder, rootIndex, 0});

  Node& top = r.nodes[0];
  const RectTransform& rootTransform = top.object->transform();
  top.live = true;
  top.layerStart = false;
  top.rect = rootTransform.rect();
  top.world = rootTransform.worldMatrix();
  top.alpha = 1.f;
  top.blocksRaycasts = true;
  top.clipped = false;
  ApplyModifiers(top);

  // Parents come before children, so the parent's state is already computed when a node reads it.
  for (size_t k = 1; k < r.nodes.size();) {
    Node& n = r.nodes[k];
    // Nodes are visited only under live parents, which Matches has checked child by child.
    if (!n.object->activeInHierarchy() || (n.canvas && !n.canvas->isActiveAndEnabled())) {
      n.live = false;
      // Descendants keep their old state, which is harmless because ForEachNode also jumps from a
      // dead node to its end.
      k = static_cast<size_t>(n.end);
      continue;
    }
    const Node& p = r.nodes[static_cast<size_t>(n.parent)];
    n.live = true;
    n.layerStart = n.canvas && n.canvas->overrideSorting;
    // The nested canvas still inherits alpha, blocking and clip from its parent; only its place in
    // the draw order changes.
    if (n.layerStart) layers_.push_back({n.canvas->sortingOrder, rootIndex, static_cast<int>(k)});
    const RectTransform& t = n.object->transform();
    n.rect = RectTransform::RectIn(t, p.rect);
    n.world = p.world * LocalMatrix(t, p.rect);
    n.alpha = p.alpha;
    n.blocksRaycasts = p.blocksRaycasts;
    n.clipped = p.clipped;
    n.clip = p.clip;
    ApplyModifiers(n);
    ++k;
  }
}

void UiTree::Sync() {
  CollectRootCanvases();
  MatchRoots();
  layers_.clear();
  for (size_t i = 0; i < roots_.size(); ++i) {
    Root& r = roots_[i];
    if (!Matches(r, 0, r.canvas->gameObject())) Rebuild(r);
    ComputeState(static_cast<int>(i));
  }
  // Insertion sort: stable, allocation-free, and the list is short and nearly always sorted.
  for (size_t a = 1; a < layers_.size(); ++a) {
    const Layer moving = layers_[a];
    size_t b = a;
    // The strict comparison keeps ties in their order: with 0, 5, 0 the last entry passes the 5
    // and stops behind the first 0.
    for (; b > 0 && layers_[b - 1].sortingOrder > moving.sortingOrder; --b) layers_[b] = layers_[b - 1];
    layers_[b] = moving;
  }
}

}  // namespace engine
