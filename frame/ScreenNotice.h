#pragma once

#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoSingleton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace emberglen {

// A short message over everything, at the bottom of the screen, that fades away by itself (a file
// saved, an address copied). A new message replaces the one showing. Takes no touches.
class ScreenNotice : public engine::MonoSingleton<ScreenNotice> {
 public:
  static constexpr float kShowSeconds = 4.f;
  static constexpr int kSortingOrder = 40;

  void Show(std::string_view text);

  // What shows now; empty once it has faded.
  const std::string& text() const;

 protected:
  void Awake() override;

 private:
  engine::Coroutine FadeAway();

  engine::CanvasGroup* group_ = nullptr;
  engine::Text* label_ = nullptr;
  engine::CoroutineHandle fade_;
};

}  // namespace emberglen
