#pragma once

#include "frame/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace emberglen {

struct CustomizeItemUpdateSheetData;

// Announces a content update that added editor items: its display object in the content area, with
// the update's title and description.
class PopupCustomizeItemUpdate : public Popup {
 public:
  engine::GameObject* content = nullptr;
  engine::Text* textTitle = nullptr;
  engine::Text* textDesc = nullptr;

  // Gives the content area's objects back to the pool and places the update's display object from
  // it; an update with no display object keeps its title and description, with a log line.
  void SetData(const CustomizeItemUpdateSheetData& data);

  // Registers the template under "PopupCustomizeItemUpdate", and the display objects, with the
  // registries.
  static void RegisterTemplate();
};

}  // namespace emberglen
