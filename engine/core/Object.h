#pragma once

#include <memory>

namespace engine {

class Object;

// A non-owning reference that knows when its target is gone. Tweens, routines and callbacks that
// outlive a frame hold these instead of raw pointers.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target);  // NOLINT: converting on purpose, like a pointer

  T* get() const { return alive_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<void> alive_;
};

// Base of everything that lives in the object tree: game objects and their components.
class Object {
 public:
  Object() : alive_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::weak_ptr<void> aliveToken() const { return alive_; }

 private:
  std::shared_ptr<void> alive_;
};

template <typename T>
Ref<T>::Ref(T* target) : target_(target) {
  if (target) alive_ = static_cast<const Object*>(target)->aliveToken();
}

}  // namespace engine
