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

// The one look of every dialog: a rounded card with a soft shadow, a title, a body text, wide
// primary and secondary buttons, a round close button and a jewel price chip. Template builders
// compose popups from these so every popup matches. Positions are canvas units (1080 x 1920
// reference, y up) relative to the centre of the parent unless a function says otherwise.
class PopupStyle {
 public:
  static constexpr float kTitleSize = 64.f;
  static constexpr float kBodySize = 48.f;
  static constexpr float kButtonLabelSize = 50.f;
  static constexpr engine::Vector2 kButtonSize{380.f, 130.f};
  static constexpr engine::Vector2 kWideButtonSize{560.f, 140.f};
  static constexpr float kCloseButtonDiameter = 96.f;

  struct StyledButton {
    engine::GameObject* object = nullptr;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
  };

  struct PriceChip {
    engine::GameObject* object = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* price = nullptr;
  };

  // A child of `parent` anchored and pivoted at the same `anchor` point of it, so `position` is the
  // offset from that point.
  static engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                 engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
  // A sliced rounded rectangle over the whole of `o`; decoration unless it is told to take taps.
  static engine::Image* Rounded(engine::GameObject* o, int radius, engine::Color color, bool raycastTarget = false);
  // A picture kept at its aspect ratio, no touch target.
  static engine::Image* Picture(engine::GameObject* o, std::shared_ptr<engine::Sprite> sprite,
                                engine::Color color = engine::Color::white());

  // Makes `root` a popup panel of `size`, centred on the popup container, and builds its shadow and
  // card. Returns the card: the parent of the dialog's content, with its rect equal to `size`.
  static engine::GameObject* Panel(engine::GameObject& root, engine::Vector2 size);
  // A label with the shared outline, centred on `position`, no touch target.
  static engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                             engine::Vector2 size, float fontSize, engine::Color color);
  // The title row along the top edge of a card made by Panel.
  static engine::Text* Title(engine::GameObject* card);
  // A wrapping, centred body text over `size` at `position`.
  static engine::Text* Body(engine::GameObject* card, engine::Vector2 position, engine::Vector2 size);
  // The main action (ember) and the other action (violet); the label is left empty for the caller.
  static StyledButton PrimaryButton(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size = kButtonSize);
  static StyledButton SecondaryButton(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                      engine::Vector2 size = kButtonSize);
  // Puts `icon` on the left of a button of the standard size and moves its label beside it.
  static void AddIcon(const StyledButton& button, std::shared_ptr<engine::Sprite> icon);
  // A round "x" button on the card's top right corner.
  static StyledButton CloseButton(engine::GameObject* card);
  // A dark pill with the jewel icon and a price label, centred on `position`.
  static PriceChip JewelPriceChip(engine::GameObject* parent, engine::Vector2 position, float height = 84.f);
};

}  // namespace emberglen
