/*
 * Keeps the list of running tweens and steps it once a frame: Update advances each node by scaled
 * or real time, then Sweep drops those that are done. Track appends to the current manager, found
 * through a file-level pointer. Killing only marks a node, which stays in the list until the next
 * Sweep, so callbacks may kill or start tweens while a loop here is running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenNode.h"

namespace engine {
namespace {
TweenManager* gCurrent = nullptr;
}  // namespace

TweenManager::TweenManager() : previous_(gCurrent) { gCurrent = this; }

TweenManager::~TweenManager() {
  // A manager destroyed while another is current leaves the pointer alone.
  if (gCurrent == this) gCurrent = previous_;
}

TweenManager* TweenManager::Current() { return gCurrent; }

void TweenManager::Track(std::shared_ptr<TweenNode> node) {
  if (!gCurrent) {
    Log::Warning("a tween was made with no TweenManager running; it will not play");
    return;
  }
  gCurrent->nodes_.push_back(std::move(node));
}

void TweenManager::Update() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Tweens made by callbacks during this pass start next frame; growth may move the pointers
  // but not the nodes, so indices stay valid.
  const size_t count = nodes_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenNode& node = *nodes_[i];
    node.Advance(node.ignoreTimeScale ? unscaled : scaled);
  }
  Sweep();
}

void TweenManager::Sweep() {
  std::erase_if(nodes_, [](const std::shared_ptr<TweenNode>& node) {
    if (node->nested()) return true;
    if (node->killed()) {
      // Callbacks are cleared here and not in Kill, because a callback may kill its own tween and
      // must not be destroyed while it runs.
      node->Release();
      return true;
    }
    // A kept tween nobody holds a handle to can never be replayed.
    return node->complete() && node.use_count() == 1;
  });
}

int TweenManager::Kill(const Object& target, bool complete) { return KillConcerning(&target, complete); }

int TweenManager::Kill(const RectTransform& target, bool complete) { return KillConcerning(&target, complete); }

int TweenManager::KillConcerning(const void* target, bool complete) {
  int killed = 0;
  const size_t count = nodes_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copies the pointer, since OnComplete may start a tween and make the vector reallocate during
    // Kill.
    const std::shared_ptr<TweenNode> node = nodes_[i];
    if (node->killed() || node->nested() || !node->Concerns(target)) continue;
    node->Kill(complete);
    ++killed;
  }
  return killed;
}

void TweenManager::KillAll(bool complete) {
  // Tweens started by OnComplete callbacks during the loop lie beyond this count and survive.
  const size_t count = nodes_.size();
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenNode> node = nodes_[i];
    node->Kill(complete);
  }
}

size_t TweenManager::activeCount() const {
  return static_cast<size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](const std::shared_ptr<TweenNode>& n) {
    return !n->killed() && !n->nested();
  }));
}

bool TweenManager::AnyPlaying() const {
  return std::any_of(nodes_.begin(), nodes_.end(),
                     [](const std::shared_ptr<TweenNode>& n) { return n->playing() && !n->nested(); });
}

}  // namespace engine
