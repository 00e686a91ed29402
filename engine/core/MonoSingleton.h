#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// The base of every manager: one class-wide instance, found or made on first use. The registered
// instance wins; else one already in the loaded scenes; else a new one on a hidden object that
// lives across scenes. Each manager registers itself when it wakes (the latest one wins).
template <typename T, typename Base = Behaviour>
class MonoSingleton : public Base {
 public:
  static T* Instance() {
    if (T* registered = instance_.get()) return registered;
    if (T* found = FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    GameObject* holder = GameObject::Create("(" + TypeName() + ")");
    DontDestroyOnLoad(holder);
    T* made = holder->AddComponent<T>();
    instance_ = made;
    return made;
  }

  static bool HasInstance() { return instance_.get() != nullptr; }

 protected:
  void Awake() override {
    Base::Awake();
    instance_ = static_cast<T*>(this);
  }

 private:
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : typeid(T).name();
  }

  static inline Ref<T> instance_;
};

}  // namespace engine
