#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace emberglen {

// The in-scene stand-ins for the game-over and result dialogs while their popups are not
// registered: a short notice over the board after a miss, and one result line with a replay tap.
class RunNoticeOverlay : public engine::Behaviour {
 public:
  engine::Text* noticeText = nullptr;
  engine::GameObject* resultPanel = nullptr;
  engine::Text* resultText = nullptr;
  engine::Button* replayButton = nullptr;

  void ShowNotice(const std::string& text);
  void HideNotice();
  // `onReplay` runs once, on the first tap of the replay button.
  void ShowResult(const std::string& line, std::function<void()> onReplay);
  void HideResult();
  bool isResultShown() const;

  // The overlay's tree, stretched over `parent`.
  static RunNoticeOverlay* Create(engine::GameObject* parent);

 private:
  void Replay();

  std::function<void()> onReplay_;
};

}  // namespace emberglen
