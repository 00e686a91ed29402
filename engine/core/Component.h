#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;

// Something attached to a game object. Plain components have no lifecycle; behaviours do.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  RectTransform& transform() const;
  const std::string& name() const;

  template <typename T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
