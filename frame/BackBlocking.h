#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/core/MonoSingleton.h"

namespace engine {
class Image;
}

namespace emberglen {

class Popup;

// The dimming panel beneath the top popup: takes that popup's colour and closes it when tapped
// (if the popup allows it).
class BackBlocking : public engine::MonoSingleton<BackBlocking>, public engine::IPointerClickHandler {
 public:
  engine::Image* image = nullptr;
  // The glow of the panel's first child, shown only under a visible dimming.
  engine::Image* imageGlow = nullptr;

  void SetBackBlock(const Popup& popup);
  void OnClickBackBlock();
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace emberglen
