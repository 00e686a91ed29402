#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace emberglen {

// The pool of reusable objects, keyed by template name: boards, effects and lists take objects from
// it and give them back, so nothing is built or destroyed while a run plays.
class ObjectGenerator : public engine::MonoSingleton<ObjectGenerator> {
 public:
  // First in, first out, over a ring that only grows when it is full, so a steady take-and-return
  // cycle never touches the heap.
  class ObjectQueue {
   public:
    void Enqueue(engine::GameObject* object);
    // The oldest object still alive, or nullptr.
    engine::GameObject* Dequeue();
    int Count() const { return count_; }

   private:
    std::vector<engine::Ref<engine::GameObject>> ring_;
    int head_ = 0;
    int count_ = 0;
  };

  std::map<std::string, ObjectQueue, std::less<>> unActiveObjectList;

  // An active object made from template `obj` under `parent`: the oldest parked one of that name,
  // else a new one. It gets the template's local scale and local position zero. A missing template
  // gives nullptr.
  engine::GameObject* GenerateObject(std::string_view obj, engine::GameObject* parent);
  // Deactivates the object, parks it under this pool and queues it under its name.
  void UnActiveObject(engine::GameObject* obj);
  // Builds and parks copies until the queue of that name holds at least `generateCount`.
  void GenerateInAdvance(std::string_view obj, int generateCount);

 private:
  engine::GameObject* Instantiate(std::string_view obj, engine::GameObject* parent);
  ObjectQueue& QueueOf(std::string_view name);

  // Each template's own root scale, read from its first copy.
  std::map<std::string, engine::Vector2, std::less<>> templateScale_;
};

}  // namespace emberglen
