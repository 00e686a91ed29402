#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Behaviour;
class World;

// A node of the object tree. Every node has a RectTransform; parents own their children, the
// world owns the roots. Destroy is deferred to the end of the frame.
class GameObject : public Object {
 public:
  // Creates an active object under `parent`, or a root of the current world.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs Awake/OnEnable or OnDisable on the subtree when its effective state changes.
  void SetActive(bool active);

  RectTransform& transform() { return transform_; }
  const RectTransform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under `newParent` (nullptr = a root), as its last child.
  void SetParent(GameObject* newParent);
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const { return children_[index].get(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblingCount()) - 1); }
  // A descendant by slash-separated path of names ("Panel/Title"), or nullptr.
  GameObject* Find(std::string_view path) const;
  // "Root/Panel/Title": for messages and test failures.
  std::string path() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isDestroyed() const { return destroyed_; }
  World& world() const { return *world_; }

 private:
  friend class World;
  friend void DontDestroyOnLoad(GameObject* object);
  GameObject(World& world, std::string name);

  std::vector<std::unique_ptr<GameObject>>& siblings() const;
  size_t siblingCount() const { return siblings().size(); }
  void AttachComponent(Component* component);
  void RefreshActiveInHierarchy(bool parentActive);

  World* world_;
  std::string name_;
  RectTransform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool dontDestroyOnLoad_ = false;
};

// Queues `object` (and its subtree) for removal at the end of the frame.
void Destroy(GameObject* object);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  components_.push_back(std::move(component));
  AttachComponent(raw);
  return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (T* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
