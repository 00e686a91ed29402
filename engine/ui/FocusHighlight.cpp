/*
 * Keeps one ring object and moves it from control to control: Follow creates it on the first
 * target and afterwards reparents, raises, shows or hides it, changing just what differs, so it
 * can be called every frame.
 */
#include "engine/ui/FocusHighlight.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void FocusHighlight::SetColor(Color color) {
  color_ = color;
  if (Image* image = image_.get()) image->color = color;
}

GameObject* FocusHighlight::shown() const {
  GameObject* object = object_.get();
  return object && object->activeSelf() ? object : nullptr;
}

void FocusHighlight::Follow(GameObject* target) {
  GameObject* object = object_.get();
  if (!target) {
    if (object && object->activeSelf()) object->SetActive(false);
    return;
  }
  if (!object) {
    Create(*target);
    return;
  }
  if (object->parent() != target) {
    object->SetParent(target);
    // Negative insets push the edges outwards: a 200 by 80 control gets a 228 by 108 ring.
    object->transform().Stretch({-kOutset, -kOutset});
  } else if (object->GetSiblingIndex() != static_cast<int>(target->childCount()) - 1) {
    // A child added to the target since then would otherwise draw over the ring.
    object->SetAsLastSibling();
  }
  if (!object->activeSelf()) object->SetActive(true);
}

void FocusHighlight::Create(GameObject& target) {
  GameObject* object = GameObject::Create("FocusHighlight", &target);
  object->transform().Stretch({-kOutset, -kOutset});
  Image* image = object->AddComponent<Image>();
  UiSystem* ui = Engine::Get().GetSystem<UiSystem>();
  image->sprite = ui ? ui->generatedSprites().FocusRing() : nullptr;
  image->type = Image::Type::Sliced;
  image->fillCenter = false;
  image->raycastTarget = false;
  image->color = color_;
  object_ = object;
  image_ = image;
}

}  // namespace engine
