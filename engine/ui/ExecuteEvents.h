#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

// Finds and calls event handlers on objects. Only components of active objects count, and of
// behaviours only enabled ones.
class ExecuteEvents {
 public:
  // Calls fn(handler) on every handler of type H on `object`; returns whether there was one.
  template <typename H, typename Fn>
  static bool Execute(GameObject* object, Fn&& fn) {
    if (!object || !object->activeInHierarchy()) return false;
    bool handled = false;
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < object->components().size(); ++i) {
      Component* c = object->components()[i].get();
      H* handler = dynamic_cast<H*>(c);
      if (!handler || !Eligible(*c)) continue;
      fn(*handler);
      handled = true;
    }
    return handled;
  }

  template <typename H>
  static bool CanHandle(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const auto& c : object.components()) {
      if (dynamic_cast<H*>(c.get()) && Eligible(*c)) return true;
    }
    return false;
  }

  // The nearest of `object` and its ancestors that handles H, or nullptr.
  template <typename H>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
      if (CanHandle<H>(*o)) return o;
    }
    return nullptr;
  }

  // Executes on the nearest handler of H up the tree; returns the object that handled it.
  template <typename H, typename Fn>
  static GameObject* ExecuteHierarchy(GameObject* object, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, fn);
    return target;
  }

 private:
  static bool Eligible(const Component& c) {
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
  }
};

}  // namespace engine
