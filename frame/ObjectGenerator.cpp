/*
 * Parks inactive objects in one queue per name and hands them out again, oldest first.
 * GenerateObject takes from a queue or builds a copy, and UnActiveObject puts an object back,
 * which GenerateInAdvance also uses to fill a queue. Returning goes by the object's own name and
 * taking by the template's, so a pooled object must keep its template's name.
 */
#include "frame/ObjectGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace emberglen {

void ObjectGenerator::ObjectQueue::Enqueue(engine::GameObject* object) {
  const int capacity = static_cast<int>(ring_.size());
  if (count_ == capacity) {
    // Unroll the ring into a larger one, oldest first.
    std::vector<engine::Ref<engine::GameObject>> grown;
    grown.reserve(static_cast<size_t>(capacity > 0 ? capacity * 2 : 8));
    // With 8 slots full and head_ at 3, slots 3 to 7 and then 0 to 2 move to 0 to 7, and the new
    // object goes to slot 8.
    for (int i = 0; i < count_; ++i) grown.push_back(ring_[static_cast<size_t>((head_ + i) % capacity)]);
    grown.resize(grown.capacity());
    ring_ = std::move(grown);
    head_ = 0;
  }
  ring_[static_cast<size_t>((head_ + count_) % static_cast<int>(ring_.size()))] = object;
  ++count_;
}

engine::GameObject* ObjectGenerator::ObjectQueue::Dequeue() {
  while (count_ > 0) {
    engine::Ref<engine::GameObject>& slot = ring_[static_cast<size_t>(head_)];
    engine::GameObject* object = slot.get();
    slot = engine::Ref<engine::GameObject>();
    head_ = (head_ + 1) % static_cast<int>(ring_.size());
    --count_;
    // Destroyed entries are dropped here; until then Count() still includes them.
    if (object && !object->isDestroyed()) return object;
  }
  return nullptr;
}

ObjectGenerator::ObjectQueue& ObjectGenerator::QueueOf(std::string_view name) {
  auto it = unActiveObjectList.find(name);
  if (it == unActiveObjectList.end()) it = unActiveObjectList.emplace(std::string(name), ObjectQueue()).first;
  return it->second;
}

engine::GameObject* ObjectGenerator::Instantiate(std::string_view obj, engine::GameObject* parent) {
  engine::GameObject* made = engine::Templates::Instantiate(obj, parent);
  // Read before a caller can change the copy's scale.
  if (made && templateScale_.find(obj) == templateScale_.end()) {
    templateScale_.emplace(std::string(obj), made->transform().localScale);
  }
  return made;
}

engine::GameObject* ObjectGenerator::GenerateObject(std::string_view obj, engine::GameObject* parent) {
  engine::GameObject* object = nullptr;
  if (auto it = unActiveObjectList.find(obj); it != unActiveObjectList.end()) object = it->second.Dequeue();
  if (object) {
    object->SetParent(parent);
  } else {
    if (!engine::Templates::Has(obj)) return nullptr;
    object = Instantiate(obj, parent);
    if (!object) return nullptr;
  }
  // A parked object may still carry the scale its last user gave it.
  if (auto scale = templateScale_.find(obj); scale != templateScale_.end()) {
    object->transform().localScale = scale->second;
  }
  object->transform().anchoredPosition = {};
  object->SetActive(true);
  return object;
}

void ObjectGenerator::UnActiveObject(engine::GameObject* obj) {
  if (!obj || obj->isDestroyed()) return;
  obj->SetActive(false);
  obj->SetParent(&gameObject());
  QueueOf(obj->name()).Enqueue(obj);
}

void ObjectGenerator::GenerateInAdvance(std::string_view obj, int generateCount) {
  if (!engine::Templates::Has(obj)) return;
  // The reference stays valid while UnActiveObject looks up the same map, as std::map insertions
  // move no entries.
  ObjectQueue& queue = QueueOf(obj);
  while (queue.Count() < generateCount) {
    engine::GameObject* made = Instantiate(obj, &gameObject());
    if (!made) return;
    UnActiveObject(made);
  }
}

}  // namespace emberglen
