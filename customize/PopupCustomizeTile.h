#pragma once

#include <array>
#include <vector>

#include "data/CustomizeItemData.h"
#include "data/CustomizePart.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "frame/Popup.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace emberglen {

class BodyColorButton;
class ColorSlider;
class CustomizeItemScroll;
class CustomizePreviewScroll;
struct CustomizedTileData;

// The tile editor: a row of the player's designs ending in the add-slot button, the selected
// design's name, and a tabbed list of items (or skin colours) to put on it. Edits change the record
// at once; closing after an edit of a design not on the board offers to put it there.
class PopupCustomizeTile : public Popup {
 public:
  static constexpr int kNameCharacterLimit = 16;

  int lastEditItemIndex = -1;
  double openTime = 0.0;
  int showInterstitialSecond = 40;
  // Mirrors the row: -1 while the add-slot button is selected.
  int selectedCustomTileIndex = 0;

  engine::InputField* inputFieldName = nullptr;
  engine::Text* textPosition = nullptr;
  engine::GameObject* colorPanel = nullptr;
  engine::GameObject* simplePanel = nullptr;
  engine::GameObject* detailPanel = nullptr;
  std::vector<BodyColorButton*> bodyColorButtons;
  ColorSlider* colorSlider = nullptr;
  CustomizePreviewScroll* customizePreviewScroll = nullptr;
  CustomizeItemScroll* customizeItemScroll = nullptr;
  // In CustomizePart order.
  std::array<engine::GameObject*, kCustomizePartCount> newTagList{};

  // The editor while it is the top popup, else nullptr.
  static PopupCustomizeTile* OnTop();

  // Waits for the row to be filled, then moves it to `index` (the number of designs is the add-slot
  // button).
  void SelectTileByIndex(int index, bool isAnimation);
  // None while the add-slot button is selected.
  CustomizedTileData* GetSelectedCustomTile() const;
  int GetSelectedCustomTileIndex() const { return selectedCustomTileIndex; }
  // The item id the selected design wears for `part`; -1 with no design selected or an unknown part.
  int GetSelectedCustomizeItem(CustomizePart part) const;

  // The edits; each is ignored while no design is selected.
  void SetCustomizeItem(const CustomizeItemData& item);
  void SetBodyColor(float r, float g, float b, float a);
  void SetBodyColorBySlider();
  void EditSelectedTileName(const std::string& name);

  void ShowColorPanel(bool isShow);
  void ChangeColorPanel(bool isDetail);
  // Pays for one more design, which takes the add-slot button's place in the row.
  void AddCustomizeTileSlot();
  // After the row moved: name, item list, colour marks and position text follow the selection.
  void ChangeSelectedTile();
  // Puts the last edited design on the board.
  void ApplyCustomTile();
  // A new-item mark on each part tab that has new items.
  void SetTapNewTag();

  // The lists stand still while the popup grows: a scroll view measured at a tiny scale flings.
  void OnOpenAnimationStart() override;
  void OnOpenAnimationEnd() override;
  void SetCurrencyLayer() override;
  // A fresh opening starts over; a return from a popup above refreshes the list and the marks.
  void OnPopupShow() override;
  void OnPopupClose() override;

  static void RegisterTemplate();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void OnOpen();
  void SetNameAndPosition();
  void MarkColorButtons();
  // Redraws the selected design in the row and the items' frames after an edit.
  void RefreshAfterEdit();
  engine::Coroutine SelectTileByIndexRoutine(int index, bool isAnimation);

  // From a fresh opening until the stack lets go of the editor.
  bool opened_ = false;
  engine::Subscription designRequested_;
};

}  // namespace emberglen
