#pragma once

namespace engine {
class GameObject;
}

namespace emberglen {

// A notice dot on a lobby button: whether it is on, and the dot that shows it (none while the
// lobby has no view, e.g. a manager made on demand).
struct NoticeMark {
  engine::GameObject* dot = nullptr;
  bool on = false;

  void Set(bool isOn);
  explicit operator bool() const { return on; }
};

}  // namespace emberglen
