#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace emberglen {

class BoardCore;

// The board's background: a touch that no tile caught lands here and goes to the board.
class BoardBackground : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  BoardCore* board = nullptr;

  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace emberglen
