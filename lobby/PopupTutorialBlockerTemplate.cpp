/*
 * Builds the tutorial blocker's template: four shades, a clear window with a button, a glowing
 * rim, and a pointer holding the arrow and its hint. The objects are created here with little or
 * no placement, and SetData then positions them around the window. It uses all of them, and reads
 * the sizes of the arrow and the hint, so every field has to be filled before it is called.
 */
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "lobby/PopupTutorialBlocker.h"
#include "lobby/TutorialArt.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kArrowSize{140.f, 170.f};
constexpr engine::Vector2 kHintSize{640.f, 90.f};
constexpr float kHintTextSize = 54.f;

// A dimmed panel that takes every touch landing on it.
engine::GameObject* Shade(engine::GameObject& root, const char* name) {
  engine::GameObject* shade = engine::GameObject::Create(name, &root);
  engine::Image* image = shade->AddComponent<engine::Image>();
  image->sprite = engine::GeneratedSprites::Get().WhiteSquare();
  image->color = Palette::Get(Hue::Shade);
  return shade;
}

}  // namespace

void PopupTutorialBlocker::RegisterTemplate() {
  PopupList::Register(PopupType::PopupTutorialBloker, [](engine::GameObject& root) {
    root.transform().Stretch();
    PopupTutorialBlocker* popup = root.AddComponent<PopupTutorialBlocker>();
    // The shades dim the screen themselves, around the hole; the shared back panel stays clear
    // and a tap on the screen is never taken as a close.
    popup->colorBackBlock = engine::Color::clear();
    popup->useBackBlockClose = false;
    popup->canBackButtonClose = false;
    popup->canOverlapPopup = true;
    // A full-screen overlay growing from the centre would slide the hole across the screen.
    popup->isTweening = false;
    popup->isPlayOpenSound = false;

    popup->shadeTop = Shade(root, "ShadeTop");
    popup->shadeBottom = Shade(root, "ShadeBottom");
    popup->shadeLeft = Shade(root, "ShadeLeft");
    popup->shadeRight = Shade(root, "ShadeRight");

    // The window has its own invisible image because the shades leave this area open; it is what
    // catches the tap for the button.
    popup->window = engine::GameObject::Create("Window", &root);
    engine::Image* hole = popup->window->AddComponent<engine::Image>();
    hole->color = engine::Color::clear();
    engine::Button* button = popup->window->AddComponent<engine::Button>();
    button->SetTargetGraphic(hole);
    button->onClick.AddListener([popup] { popup->OnClickWindow(); });

    popup->frame = engine::GameObject::Create("Frame", &root);
    engine::Image* rim = popup->frame->AddComponent<engine::Image>();
    rim->sprite = TutorialArt::Frame();
    rim->type = engine::Image::Type::Sliced;
    // The rim lies over the window and reaches beyond it, so as a touch target it could take the
    // taps meant for the button.
    rim->raycastTarget = false;

    popup->pointer = engine::GameObject::Create("Pointer", &root);
    popup->pointer->transform().sizeDelta = kArrowSize;
    // Same size as the pointer and centred in it; the arrow is a separate child so that SetData
    // can turn it without turning the hint.
    popup->arrow = PopupStyle::Box("Arrow", popup->pointer, {}, kArrowSize);
    PopupStyle::Picture(popup->arrow, TutorialArt::Arrow());
    engine::Text* hint = PopupStyle::Label(popup->pointer, "Hint", {}, kHintSize, kHintTextSize, Palette::Get(Hue::Glow));
    hint->bestFit = true;
    // A long translation can shrink from 54 to fit the 640 x 90 box, but not below 28.
    hint->bestFitMinSize = 28.f;
    LocalizingStringManager::Instance()->SetLangValue(hint, "Tutorial_Blocker_Tap_Here");
    popup->hint = &hint->gameObject();

    // Gives the template a valid layout, a 300 x 150 window in the middle of the screen, until the
    // opener passes the real one.
    popup->SetData({0.5f, 0.5f}, {300.f, 150.f});
  });
}

}  // namespace emberglen
