/*
 * Turns wheel notches, arrow keys and finished swipes into a selected place in the row, and tells
 * the editor about each change. The wheel and the keys go through MoveTo, which checks the range
 * before it scrolls; a swipe arrives through SnapItem. Keys are heard only between OnEnable and
 * OnDisable, and LateUpdate passes the state of the focus ring on to the next frame's key
 * handling.
 */
#include "customize/CustomizePreviewScroll.h"

#include "customize/AddCustomizeTileSlotButton.h"
#include "customize/CustomizePreviewTile.h"
#include "customize/PopupCustomizeTile.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"

namespace emberglen {
namespace {

bool IsUnder(const engine::GameObject* object, const engine::GameObject* ancestor) {
  for (const engine::GameObject* o = object; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

}  // namespace

void CustomizePreviewScroll::SetPreviewTile(const std::vector<CustomizedTileData>* list) {
  SetScroll(list, CustomizePreviewTile::kTemplateName, AddCustomizeTileSlotButton::kTemplateName);
  // The add-slot button needs its row, and this can be set only after SetScroll has been given the
  // template for the last place.
  if (engine::GameObject* last = lastItemRT.get()) {
    if (auto* button = last->GetComponent<AddCustomizeTileSlotButton>()) button->row = this;
  }
}

void CustomizePreviewScroll::MoveTo(int index, bool isAnimation) {
  // With three designs, places 0 to 3 are valid and 3 is the add-slot button. The null check
  // matters because AddSlotIndex gives 0 without data, which would let index 0 through.
  if (IsDataNull() || index < 0 || index > AddSlotIndex()) return;
  MoveScrollByIndex(index, isAnimation);
  if (editor) editor->ChangeSelectedTile();
}

void CustomizePreviewScroll::SnapItem() {
  DynamicScroll::SnapItem();
  if (editor) editor->ChangeSelectedTile();
}

void CustomizePreviewScroll::OnScroll(engine::PointerEventData& eventData) {
  if (!editor || PopupCustomizeTile::OnTop() != editor) return;
  const engine::Vector2 wheel = eventData.scrollDelta;
  // A vertical wheel turned towards the top of a page goes back along the row.
  const float along = wheel.x != 0.f ? wheel.x : -wheel.y;
  // Only the sign counts below, so without this test an event with no movement would step back by
  // one.
  if (along == 0.f) return;
  MoveTo(GetSelectedIndex() + (along > 0.f ? 1 : -1), true);
}

engine::GameObject* CustomizePreviewScroll::PlaceObject(int index) const {
  if (index == AddSlotIndex()) return lastItemRT.get();
  for (const engine::Ref<Item>& view : items) {
    if (Item* item = view.get(); item && item->index == index) return &item->gameObject();
  }
  return nullptr;
}

void CustomizePreviewScroll::LateUpdate() {
  DynamicScroll::LateUpdate();
  const engine::EventSystem* events = engine::EventSystem::Current();
  // Stored after the base update, so that a key in the next frame is judged by whether the ring
  // showed before that key.
  focusWasVisible_ = events && events->focusVisible();
}

void CustomizePreviewScroll::OnEnable() {
  DynamicScroll::OnEnable();
  keyListener_ = engine::Input::AddKeyListener([this](const engine::KeyEvent& event) { OnKey(event); });
}

void CustomizePreviewScroll::OnDisable() {
  // The listener captures this row, so it must go before the row is disabled or it would still be
  // called.
  engine::Input::RemoveKeyListener(keyListener_);
  keyListener_ = 0;
  DynamicScroll::OnDisable();
}

void CustomizePreviewScroll::OnKey(const engine::KeyEvent& event) {
  if (!event.down || (event.key != engine::KeyCode::Left && event.key != engine::KeyCode::Right)) return;
  if (!editor || PopupCustomizeTile::OnTop() != editor) return;
  // While the name is being typed, the arrows belong to the text field.
  if (editor->inputFieldName && editor->inputFieldName->isFocused()) return;
  // The arrows belong to the row unless the keyboard's ring is working another control.
  engine::EventSystem* events = engine::EventSystem::Current();
  if (events && focusWasVisible_) {
    const engine::GameObject* focused = events->currentSelectedGameObject();
    if (focused && !IsUnder(focused, &gameObject())) return;
  }
  MoveTo(GetSelectedIndex() + (event.key == engine::KeyCode::Left ? -1 : 1), true);
  // The ring stays on the place the row moved to.
  if (events && events->focusVisible()) {
    // At either end of the row the selection does not change and the ring returns to the same
    // place. When no view shows the place, the focus is left as it was.
    if (engine::GameObject* place = PlaceObject(GetSelectedIndex())) events->SetSelectedGameObject(place);
  }
}

}  // namespace emberglen
