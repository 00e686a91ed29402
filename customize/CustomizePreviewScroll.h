#pragma once

#include <vector>

#include "data/CustomizedTileData.h"
#include "engine/input/InputEvents.h"
#include "frame/DynamicScroll.h"

namespace emberglen {

class PopupCustomizeTile;

// The editor's swipeable row of the player's designs, with the add-slot button as its last place.
// It snaps to a place; the left and right arrow keys and the mouse wheel move it too.
class CustomizePreviewScroll : public DynamicScroll<CustomizedTileData> {
 public:
  PopupCustomizeTile* editor = nullptr;

  // Fills the row with `list` (which must outlive it) and the add-slot button.
  void SetPreviewTile(const std::vector<CustomizedTileData>* list);
  // The place snapped to; the number of designs while the add-slot button is selected.
  int GetSelectedIndex() const { return snapSelectItem; }
  int AddSlotIndex() const { return dataList ? static_cast<int>(dataList->size()) : 0; }
  bool IsDataNull() const { return dataList == nullptr; }
  // Moves to place `index` and tells the editor; an index outside the row does nothing.
  void MoveTo(int index, bool isAnimation);
  void SnapItem() override;
  // One notch of the wheel is one place, as a swipe would land.
  void OnScroll(engine::PointerEventData& eventData) override;
  // The view showing place `index`, or nullptr while it has none.
  engine::GameObject* PlaceObject(int index) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void OnKey(const engine::KeyEvent& event);

  int keyListener_ = 0;
  // Whether the keyboard's ring showed before this frame's keys: the first key only reveals it.
  bool focusWasVisible_ = false;
};

}  // namespace emberglen
