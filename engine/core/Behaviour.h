#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

// A component with a lifecycle. The world calls, in this order: Awake when the object first becomes
// active, OnEnable, Start before the first Update, then every frame FixedUpdate (on the fixed step),
// Update and LateUpdate; OnDisable, and OnDestroy at removal. Routines started here stop when the
// behaviour is disabled or destroyed.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  int slot_ = -1;
};

}  // namespace engine
