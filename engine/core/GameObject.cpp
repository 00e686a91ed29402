/*
 * Maintains the object tree. A node is owned by its parent's children or by the world's roots, and
 * siblings() picks which, so reparenting and reordering move the owning pointer between or within
 * those vectors. The effective active state is cached in each node; SetActive and SetParent push
 * changes down through RefreshActiveInHierarchy, which hands the behaviours it reaches to
 * World::Refresh.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() const {
  return parent_ ? parent_->children_ : world_->roots_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyed_;
  // An unchanged node shields its subtree from the walk: a child switched off by itself stays off
  // whatever its parent does.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Indexed loops: a callback may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) world_->Refresh(*b);
    if (activeInHierarchy_ != now) return;  // a callback changed our state; it finished the walk
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->RefreshActiveInHierarchy(activeInHierarchy_);
    if (activeInHierarchy_ != now) return;
  }
}

void GameObject::AttachComponent(Component* component) {
  // Set before the refresh, which can run the behaviour's callbacks, because
  // Component::GetComponent dereferences this pointer.
  component->gameObject_ = this;
  if (auto* b = dynamic_cast<Behaviour*>(component)) world_->Refresh(*b);
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) {
    SetAsLastSibling();
    return;
  }
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // siblings() depends on parent_, so the old list is fetched before parent_ changes; the later
  // call yields the new one.
  auto& from = siblings();
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& o) { return o.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this object in the
  // middle of its own method.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  siblings().push_back(std::move(self));
  // The flag belongs to roots; DontDestroyOnLoad likewise detaches an object before setting it.
  if (parent_) dontDestroyOnLoad_ = false;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = siblings();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = siblings();
  const int from = GetSiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  if (from < to) {
    // Moving index 1 to 3 in A B C D rotates B C D into C D B, giving A C D B; the others keep
    // their order.
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
  } else {
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
  }
}

// An empty path returns this object. The first child with a matching name is followed without
// backtracking, so if two children are named Panel and only the second holds Title, "Panel/Title"
// gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Destroy(GameObject* object) {
  if (object) object->world().QueueDestroy(object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) object->SetParent(nullptr);
  object->dontDestroyOnLoad_ = true;
}

}  // namespace engine
