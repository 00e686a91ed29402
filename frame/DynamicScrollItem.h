#pragma once

#include "engine/core/Behaviour.h"

namespace emberglen {

template <typename T>
class DynamicScroll;

// The base of every view in a dynamic scroll list. A view is recycled: it shows one record after
// another as the list scrolls, so everything it shows must come from SetData and Refresh.
template <typename T>
class DynamicScrollItem : public engine::Behaviour {
 public:
  DynamicScroll<T>* parentScroll = nullptr;
  // The record shown; -1 before the view's first use.
  int index = -1;

  // Derived views call this first, then show `newData`.
  virtual void SetData(const T& /*newData*/, int index, DynamicScroll<T>* parentScroll) {
    this->index = index;
    this->parentScroll = parentScroll;
  }
  // Redraws from the record and the player's state.
  virtual void Refresh() {}
};

}  // namespace emberglen
