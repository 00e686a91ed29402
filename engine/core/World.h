#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Behaviour;

// The object tree of a running engine and the lifecycle bookkeeping of its behaviours.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine.
  static World& Current();
  static bool HasCurrent();

  GameObject* CreateObject(std::string name, GameObject* parent);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // An inactive root kept across scenes, where trees are assembled before they go live.
  GameObject& staging();

  void RunStart();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  void QueueDestroy(GameObject* object);
  // Removes everything queued by Destroy; called at the end of the frame.
  void FlushDestroyed();
  // Queues every root that was not kept with DontDestroyOnLoad.
  void DestroySceneObjects();
  // Tears the whole tree down (engine shutdown), running OnDisable/OnDestroy.
  void DestroyAll();

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  size_t liveBehaviourCount() const { return liveCount_; }

 private:
  friend class GameObject;
  friend class Behaviour;

  // Brings a behaviour's Awake/enabled state in line with its object's and its own flags.
  void Refresh(Behaviour& behaviour);
  void RefreshAll(GameObject& object);
  void Unlink(GameObject& object);
  void RemoveNow(GameObject& object);
  void RunDestroyCallbacks(GameObject& object);
  void Compact();

  template <typename Fn>
  void ForEachLive(Fn fn);

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Behaviour*> live_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<GameObject>> destroyBatch_;
  size_t liveCount_ = 0;
  int iterating_ = 0;
  bool needsCompact_ = false;
  Ref<GameObject> staging_;
  World* previous_ = nullptr;
};

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
