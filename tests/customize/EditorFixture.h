#pragma once

#include <string>

#include "customize/CustomizeItemScroll.h"
#include "customize/CustomizePreviewScroll.h"
#include "customize/PopupCustomizeTile.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupCommon.h"
#include "frame/UIManager.h"
#include "tests/lobby/LobbyFixture.h"

namespace emberglen::testing {

// The real lobby with the real tile editor over it, on the small tables of PlayerDataFixture.
class EditorFixture : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    PopupCustomizeTile::RegisterTemplate();
    // Past the first launch, whose tutorial would take the lobby's first moments.
    LaterLaunch(GlobalSetting::ConfigData.AppVersionNumber);
    ShowLobby();
    // The lobby's own openings (the day's spin) are not the editor's business.
    PopupManager::Instance()->CloseAllPopup();
    Step();
  }

  // Opens the editor as the lobby's button does and lets its opening animation end.
  PopupCustomizeTile& OpenEditor() {
    UIManager::Instance()->OpenCustomaizePopup(OpenPopupCustomizeWhere::LOBBY);
    Step(20);
    return Editor();
  }

  PopupCustomizeTile& Editor() {
    PopupCustomizeTile* editor = PopupCustomizeTile::OnTop();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }

  CustomizePreviewScroll& Row() { return *Editor().customizePreviewScroll; }
  CustomizeItemScroll& List() { return *Editor().customizeItemScroll; }

  void TapObject(const engine::GameObject& object) { Tap(object.transform().worldRect().center()); }
  void TapTab(customizeItemTapType tab) {
    TapObject(List().tapToggles[static_cast<size_t>(tab)]->gameObject());
    Step();
  }
  void TapCloseButton() {
    TapObject(*Editor().gameObject().Find("Card/CloseButton"));
    Step(20);
  }
  // The row at rest on place `index`.
  bool RowRestsAt(int index) {
    return StepUntil([&] { return Row().GetSelectedIndex() == index && Row().velocity().Length() < 1.f; }, 200) &&
           (Step(30), Row().GetSelectedIndex() == index);
  }

  void GiveDesigns(int count) {
    while (static_cast<int>(player().GetCustomizedTileDatas().size()) < count) player().AddCustomizeTileSlot();
  }

  PopupCommon* Question() { return dynamic_cast<PopupCommon*>(PopupManager::Instance()->GetCurrentPopup()); }
};

}  // namespace emberglen::testing
