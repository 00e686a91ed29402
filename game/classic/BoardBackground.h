#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace emberglen {

// The board's background: a touch that no tile caught lands here and goes to the board.
class BoardBackground : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace emberglen
