#pragma once

#include <string>

#include "customize/CustomizeItemScroll.h"
#include "customize/CustomizeItemScrollItem.h"
#include "customize/CustomizePreviewScroll.h"
#include "customize/PopupCustomizeTile.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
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
  void TapNamed(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    TapObject(*object);
  }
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

  // From the lobby through the real buttons: the editor button, the add-slot place (once to reach
  // it, once to buy), item `hairId` of the hair tab, `name` typed over the default name, the close
  // button and Yes to the apply question. The item must be unlocked and the jewels there.
  void MakeSecondDesign(int hairId, const std::string& name) {
    TapNamed("Lobby/SafeArea/Body/CustomizeButton");
    ASSERT_TRUE(StepUntil([] { return PopupCustomizeTile::OnTop() != nullptr; }, 50)) << "the editor opens";
    Step(20);

    engine::GameObject* addSlot = Row().lastItemRT.get();
    ASSERT_NE(addSlot, nullptr);
    TapObject(*addSlot);
    ASSERT_TRUE(RowRestsAt(1)) << "the row moves to the add-slot place";
    TapObject(*addSlot);
    ASSERT_TRUE(StepUntil([&] { return player().GetCustomizedTileDatas().size() == 2; }, 100)) << "a second design";
    Step(10);
    ASSERT_EQ(Editor().GetSelectedCustomTileIndex(), 1);

    TapTab(customizeItemTapType::Hair);
    CustomizeItemScrollItem* hair = nullptr;
    for (const auto& view : List().items) {
      auto* item = dynamic_cast<CustomizeItemScrollItem*>(view.get());
      if (item && item->itemData.id == hairId) hair = item;
    }
    ASSERT_NE(hair, nullptr) << "hair " << hairId << " in the list";
    TapObject(hair->gameObject());
    Step();

    engine::InputField& field = *Editor().inputFieldName;
    TapObject(field.gameObject());
    Step();
    ASSERT_TRUE(field.isFocused());
    for (int left = 64; left > 0 && !field.text().empty(); --left) PressAndRelease(engine::KeyCode::Backspace);
    ASSERT_EQ(field.text(), "");
    backend().InjectText(name);
    Step();
    ASSERT_EQ(field.text(), name);
    PressAndRelease(engine::KeyCode::Return);

    TapCloseButton();
    ASSERT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupCommon) << "the apply question";
    TapNamed("PopupCanvas/PopupParent/PopupCommon/Card/YesButton");
    Step(20);
  }

  void PressAndRelease(engine::KeyCode key) {
    PressKey(key);
    Step();
    ReleaseKey(key);
    Step();
  }

  PopupCommon* Question() { return dynamic_cast<PopupCommon*>(PopupManager::Instance()->GetCurrentPopup()); }
};

}  // namespace emberglen::testing
