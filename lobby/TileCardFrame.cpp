/*
 * Layers a translucent glow and an inset face on a card's root and puts the click button on the
 * root itself.
 */
#include "lobby/TileCardFrame.h"

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/PopupStyle.h"

namespace emberglen {

TileCardFrame TileCardFrame::Build(engine::GameObject& root) {
  engine::GameObject* selectBack = engine::GameObject::Create("SelectBack", &root);
  selectBack->transform().Stretch();
  PopupStyle::Rounded(selectBack, 40, Palette::Get(Hue::Ember).WithAlpha(0.55f));
  // Created after SelectBack so that it covers the glow, leaving only a rim 8 units wide to show
  // the selection.
  engine::GameObject* face = engine::GameObject::Create("Face", &root);
  face->transform().Stretch({8.f, 8.f});
  engine::Image* faceImage = PopupStyle::Rounded(face, 34, Palette::Get(Hue::Chip), true);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(faceImage);
  return {selectBack, button};
}

}  // namespace emberglen
