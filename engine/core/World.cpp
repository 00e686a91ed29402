/*
 * Keeps a tree of game objects and drives the lifecycle callbacks of the behaviours on it. Refresh
 * compares a behaviour's flags with its live state and adds it to or takes it from live_, the list
 * the Run and Broadcast passes walk. Destruction is queued and carried out in FlushDestroyed,
 * which runs the callbacks of a whole subtree before freeing it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
}  // namespace

// Worlds nest: the newest is current and its destructor hands back the one before, so they must be
// destroyed in reverse order of creation.
World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
  // Runs while this world is still current, so OnDisable and OnDestroy handlers can reach it
  // through Current().
  DestroyAll();
  gCurrent = previous_;
}

World& World::Current() {
  assert(gCurrent && "no running engine");
  return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject* raw = object.get();
  raw->parent_ = parent;
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return raw;
}

GameObject& World::staging() {
  if (GameObject* existing = staging_.get()) return *existing;
  GameObject* created = CreateObject("(staging)", nullptr);
  created->SetActive(false);
  created->dontDestroyOnLoad_ = true;
  staging_ = created;
  return *created;
}

void World::Refresh(Behaviour& b) {
  GameObject& object = b.gameObject();
  if (object.activeInHierarchy_ && !b.awoken_) {
    b.awoken_ = true;
    b.Awake();
  }
  // Worked out after Awake, which may itself have changed these flags.
  const bool shouldLive = b.enabled_ && object.activeInHierarchy_ && !object.destroyed_;
  if (shouldLive == b.live_) return;
  // Set before the callbacks, so a nested Refresh from OnEnable or OnDisable finds the state
  // settled and returns.
  b.live_ = shouldLive;
  if (shouldLive) {
    b.slot_ = static_cast<int>(live_.size());
    live_.push_back(&b);
    ++liveCount_;
    b.OnEnable();
  } else {
    // The slot is emptied, not erased, because a running pass counts on the indices staying put.
    live_[static_cast<size_t>(b.slot_)] = nullptr;
    b.slot_ = -1;
    --liveCount_;
    needsCompact_ = true;
    if (iterating_ == 0) Compact();
    CoroutineScheduler::Current().StopAll(&b);
    b.OnDisable();
  }
}

// Closes the gaps and renumbers: [a, null, c] becomes [a, c], and the slot of c goes from 2 to 1.
void World::Compact() {
  if (!needsCompact_) return;
  std::erase(live_, nullptr);
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->slot_ = static_cast<int>(i);
  needsCompact_ = false;
}

template <typename Fn>
void World::ForEachLive(Fn fn) {
  // Behaviours enabled during the pass join from the next pass on.
  ++iterating_;
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Behaviour* b = live_[i]) fn(*b);
  }
  --iterating_;
  // Passes can nest, so only the outermost one compacts.
  if (iterating_ == 0) Compact();
}

void World::RunStart() {
  ForEachLive([](Behaviour& b) {
    if (b.started_) return;
    b.started_ = true;
    b.Start();
  });
}

void World::RunFixedUpdate() {
  ForEachLive([](Behaviour& b) {
    // One enabled after the last RunStart pass waits here until Start has been called.
    if (b.started_) b.FixedUpdate();
  });
}

void World::RunUpdate() {
  ForEachLive([](Behaviour& b) {
    if (b.started_) b.Update();
  });
}

void World::RunLateUpdate() {
  ForEachLive([](Behaviour& b) {
    if (b.started_) b.LateUpdate();
  });
}

void World::BroadcastPause(bool paused) {
  ForEachLive([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
  ForEachLive([](Behaviour& b) { b.OnApplicationQuit(); });
}

void World::QueueDestroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  destroyQueue_.emplace_back(object);
}

// Depth first: children get OnDestroy before their parent's own components do, and a behaviour
// that never had Awake gets none.
void World::RunDestroyCallbacks(GameObject& object) {
  object.destroyed_ = true;
  object.RefreshActiveInHierarchy(false);  // OnDisable for what was live
  for (size_t i = 0; i < object.children_.size(); ++i) RunDestroyCallbacks(*object.children_[i]);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (b && b->awoken_) b->OnDestroy();
  }
}

void World::Unlink(GameObject& object) {
  auto& list = object.siblings();
  auto it = std::find_if(list.begin(), list.end(), [&object](const auto& o) { return o.get() == &object; });
  if (it != list.end()) list.erase(it);  // frees the subtree
}

void World::RemoveNow(GameObject& object) {
  RunDestroyCallbacks(object);
  Unlink(object);
}

void World::FlushDestroyed() {
  // Destroy calls made by OnDestroy handlers are honoured in the same flush.
  while (!destroyQueue_.empty()) {
    // Handlers queue into the other vector, so the batch being walked doesn't change under the
    // loop.
    destroyBatch_.swap(destroyQueue_);
    for (Ref<GameObject>& ref : destroyBatch_) {
      if (GameObject* object = ref.get()) RemoveNow(*object);
    }
    destroyBatch_.clear();
  }
}

void World::DestroySceneObjects() {
  for (const auto& root : roots_) {
    if (!root->dontDestroyOnLoad_) QueueDestroy(root.get());
  }
}

void World::DestroyAll() {
  // Takes the roots kept across scenes too, staging included.
  for (const auto& root : roots_) QueueDestroy(root.get());
  FlushDestroyed();
}

}  // namespace engine
