#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Selectable;

enum class MoveDirection { Left, Right, Up, Down };

// The selectables the keyboard can reach under one object (a dialog) and the moves between them,
// as they stand when it is built. Places are measured in the scope's own space, so a dialog that
// is still growing from nothing already has its order.
class Navigation {
 public:
  // How much a step across the direction counts against a step along it, so the next control
  // beyond wins over a nearer one off to the side.
  static constexpr float kAcrossWeight = 2.f;

  explicit Navigation(const GameObject& scope);

  // In reading order: rows from the top (a control whose centre lies within the height of a row's
  // first control joins that row), each row left to right.
  const std::vector<Selectable*>& controls() const { return controls_; }
  Selectable* First() const { return controls_.empty() ? nullptr : controls_.front(); }
  bool Contains(const Selectable* control) const;
  // The closest control whose centre lies beyond `from`'s in `direction`: by the gap along the
  // direction plus kAcrossWeight times the gap across it (none where they overlap), then by how
  // far their centres lie apart across it. None past the last one: arrows do not wrap.
  Selectable* Move(const Selectable& from, MoveDirection direction) const;
  // The control after (or before) `from` in reading order, wrapping around; the first (or last)
  // when `from` is not one of them.
  Selectable* Next(const Selectable* from, bool forward) const;

 private:
  struct Place {
    Selectable* control;
    Rect rect;
  };

  std::vector<Place> places_;
  std::vector<Selectable*> controls_;
};

}  // namespace engine
