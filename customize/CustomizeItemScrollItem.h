#pragma once

#include "data/CustomizeItemData.h"
#include "frame/DynamicScrollItem.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace emberglen {

class LockUI;

// One item in the editor's list: its picture, a frame while the selected design wears it, a lock
// panel while it is locked and a mark while it is newly unlocked.
class CustomizeItemScrollItem : public DynamicScrollItem<CustomizeItemData> {
 public:
  static constexpr const char* kTemplateName = "CustomizeItemScrollItem";

  CustomizeItemData itemData;
  // The item drawn on a character, zoomed on the part it dresses (item pictures are whole-figure
  // layers, which would read as specks at list size).
  engine::RectTransform* zoom = nullptr;
  engine::Image* bodyImage = nullptr;
  engine::Image* itemImage = nullptr;
  engine::GameObject* selectFrame = nullptr;
  engine::GameObject* lockPanel = nullptr;
  LockUI* lockUI = nullptr;
  engine::GameObject* newMark = nullptr;

  void SetData(const CustomizeItemData& newData, int index, DynamicScroll<CustomizeItemData>* parentScroll) override;
  void Refresh() override;
  // A locked item opens its unlock popup; an unlocked one is no longer new and, in the editor on
  // top, goes on the selected design.
  void OnClick();
  // The lock box: an advert towards an AD item, or the price of a Jewel item paid at once.
  void UnlockItem();
  // After an unlocking advert.
  void ShowUnlock();

  static void RegisterTemplate();

 private:
  void ShowPicture();
};

}  // namespace emberglen
