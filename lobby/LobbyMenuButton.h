#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

// One round menu button of the lobby: a disc with a pictogram, its localised caption below and a
// notice dot on its shoulder (hidden until a mark turns it on).
struct LobbyMenuButton {
  static constexpr float kCaptionGap = 18.f;
  static constexpr float kCaptionHeight = 56.f;

  engine::GameObject* object = nullptr;
  engine::Button* button = nullptr;
  engine::Image* disc = nullptr;
  engine::Text* caption = nullptr;
  engine::GameObject* noticeDot = nullptr;

  // `name` is the button's object name; the caption comes from `captionKey`.
  static LobbyMenuButton Create(engine::GameObject* parent, const std::string& name,
                                std::shared_ptr<engine::Sprite> icon, engine::Color face, const std::string& captionKey);
  // Sizes the disc to `diameter` and centres the disc (not the caption) on `centre`, from the
  // top-left corner of the parent; the caption below may be `captionWidth` wide.
  void Place(engine::Vector2 centre, float diameter, float captionWidth) const;
  // The notice dot of the lobby's marks, for any round or card button.
  static engine::GameObject* NoticeDot(engine::GameObject* parent, engine::Vector2 anchor, float diameter);
};

}  // namespace emberglen
