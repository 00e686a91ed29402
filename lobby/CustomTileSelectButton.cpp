/*
 * Builds one cell of the player's design list and turns its taps into actions. Build makes the
 * parts once and wires both buttons; SetData then gives the cell its list position, and Refresh
 * redraws it from the player's record. The tile number follows from that position, so the cell
 * keeps no number of its own. Selecting stores the new number first and refreshes the list
 * afterwards, which moves the mark from the old cell to the new one.
 */
#include "lobby/CustomTileSelectButton.h"

#include "data/ArtPaths.h"
#include "data/Palette.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "frame/PopupManager.h"
#include "frame/PopupStyle.h"
#include "frame/UISpriteLink.h"
#include "frame/UIManager.h"
#include "game/common/CustomizeTileUI.h"
#include "game/common/TileDesign.h"
#include "lobby/CustomizeTileListScroll.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/SongCardParts.h"
#include "lobby/TileCardFrame.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kDrawingSize{200.f, 321.f};  // a short tile's 96 x 154 shape
constexpr float kDrawingY = 40.f;
constexpr float kEditDiameter = 96.f;

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// Position 2 gives 10002, the number SelectTile stores and Refresh compares with.
int CustomTileSelectButton::TileID() const { return TileDesign::kFirstPlayerDesignId + index; }

void CustomTileSelectButton::SetData(const CustomizedTileData& newData, int newIndex,
                                     DynamicScroll<CustomizedTileData>* scroll) {
  // The base call comes first because Refresh works from the cell's index, not from the arguments.
  DynamicScrollItem::SetData(newData, newIndex, scroll);
  Refresh();
}

void CustomTileSelectButton::Refresh() {
  const bool selected = PlayerDataManager::Instance()->GetSelectedTileID() == TileID();
  SetActive(imageSelect, selected);
  SetActive(imageCheck, selected);
  // The drawing is read from the player's record rather than from the data handed to SetData, so a
  // later refresh picks up edits. Without a record the previous drawing stays.
  const CustomizedTileData* design = PlayerDataManager::Instance()->GetCustomizedTileData(index);
  if (customizeTile && design) customizeTile->SetData(*design);
}

void CustomTileSelectButton::OnSelect(engine::BaseEventData&) {
  // Scrolling is tied to visible focus, so a selection made without it leaves the list where it
  // is.
  const engine::EventSystem* events = engine::EventSystem::Current();
  if (parentScroll && events && events->focusVisible()) parentScroll->MoveScrollByIndex(index, true);
}

void CustomTileSelectButton::SelectTile() {
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  PlayerDataManager::Instance()->SelectTile(TileID());
  const auto* list = dynamic_cast<CustomizeTileListScroll*>(parentScroll);
  PopupTileSelect* chooser = list ? list->popupTileSelect : nullptr;
  // The name is shown only while the chooser is the current popup; a list that has no chooser
  // skips this step.
  if (chooser && PopupManager::Instance()->GetCurrentPopup() == chooser) chooser->ShowTileName(TileID());
  if (parentScroll) parentScroll->RefreshAllItem();
}

void CustomTileSelectButton::OpenCustmoizePopup() { UIManager::Instance()->OpenCustomizePopupAtDesign(index); }

CustomTileSelectButton* CustomTileSelectButton::Build(GameObject& root) {
  root.transform().sizeDelta = kSize;
  const TileCardFrame frame = TileCardFrame::Build(root);
  CustomTileSelectButton* item = root.AddComponent<CustomTileSelectButton>();
  item->imageSelect = frame.selectBack;
  item->button = frame.button;
  item->button->onClick.AddListener([item] { item->SelectTile(); });

  GameObject* drawing = PopupStyle::Box("Design", &root, {0.f, kDrawingY}, kDrawingSize);
  item->customizeTile = CustomizeTileUI::Create(drawing, "CustomizeTile");

  GameObject* check = PopupStyle::Box("Check", &root, {-16.f, -16.f}, {76.f, 76.f}, {1.f, 1.f});
  PopupStyle::Picture(check, UISpriteLink::checkImage());
  item->imageCheck = check;

  item->editButton = SongCardParts::RoundButton(&root, "EditButton", {0.f, 20.f}, kEditDiameter,
                                                Palette::Get(Hue::Violet), {0.5f, 0.f});
  // The icon sits on the round button's inner face, looked up by name, at 0.6 of 96, or 57.6
  // across. If no child is called Face, the button simply has no icon.
  if (GameObject* editFace = item->editButton->gameObject().Find("Face")) {
    GameObject* icon = PopupStyle::Box("Icon", editFace, {}, {kEditDiameter * 0.6f, kEditDiameter * 0.6f});
    PopupStyle::Picture(icon, engine::Resources::LoadSprite(ArtPaths::kIconCustomize));
  }
  item->editButton->onClick.AddListener([item] { item->OpenCustmoizePopup(); });
  return item;
}

}  // namespace emberglen
