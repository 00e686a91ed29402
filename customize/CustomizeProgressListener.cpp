/*
 * Links two static events to the popups that present them. Awake subscribes once and keeps both
 * subscriptions in fields, and the handlers use no state of this object.
 */
#include "customize/CustomizeProgressListener.h"

#include "customize/PopupCustomizeItemGet.h"
#include "customize/PopupCustomizeItemUpdate.h"
#include "customize/PopupCustomizeTile.h"
#include "data/CustomizeItemData.h"
#include "data/PlayerDataManager.h"
#include "frame/PopupManager.h"
#include "lobby/SceneLobby.h"
#include "services/AppEventManager.h"

namespace emberglen {

void CustomizeProgressListener::Awake() {
  MonoSingleton::Awake();
  itemGet_ = PlayerDataManager::onCustomizeItemGet.Subscribe(
      [](const CustomizeItemData& item, CustomizePart part, EarnedBy earnedBy) {
        PopupManager* popups = PopupManager::Instance();
        // The editor is looked up before the item-get popup opens, because that popup may then be
        // the current one. Without an editor on top, the report carries -1 as the original item.
        const auto* editor = dynamic_cast<const PopupCustomizeTile*>(popups->GetCurrentPopup());
        const int originItemId = editor ? editor->GetSelectedCustomizeItem(part) : -1;
        AppEventManager::Instance()->SendAppeventTileCustomCollected(originItemId, item.id, part, earnedBy);
        if (auto* popup = dynamic_cast<PopupCustomizeItemGet*>(popups->Open(PopupType::PopupCustomizeItemGet))) {
          popup->SetData(item);
        }
      });
  itemUpdateOpened_ = SceneLobby::onCustomizeItemUpdateOpened.Subscribe(
      [](Popup& popup, const CustomizeItemUpdateSheetData& update) {
        // Other kinds of popup are ignored.
        if (auto* announcement = dynamic_cast<PopupCustomizeItemUpdate*>(&popup)) announcement->SetData(update);
      });
}

}  // namespace emberglen
