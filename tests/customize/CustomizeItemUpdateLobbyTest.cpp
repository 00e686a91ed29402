/*
 * Shows the lobby to a player returning from an older version and checks that the item update
 * popup opens for the last row of the update table.
 */
#include <gtest/gtest.h>

#include "customize/PopupCustomizeItemUpdate.h"
#include "data/GlobalSetting.h"
#include "engine/ui/Text.h"
#include "tests/lobby/LobbyFixture.h"

namespace emberglen::testing {
namespace {

class CustomizeItemUpdateLobby : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    PopupCustomizeItemUpdate::RegisterTemplate();
    GameDataManager* tables = GameDataManager::Instance();
    // Fetches both tables before the test body reads the update rows directly from their field.
    tables->GetCustomizeItemData();
    tables->GetCustomizeItemUpdateSheetData();
  }
};

TEST_F(CustomizeItemUpdateLobby, TheLobbyAnnouncesTheNewestSkippedUpdateWithItsItems) {
  const auto& rows = GameDataManager::Instance()->customizeItemUpdateSheetData;
  ASSERT_GE(rows.size(), 2u);
  GlobalSetting::LoadConfigData();
  const int newest = GlobalSetting::StringToVersionNumber(rows.back().updateversion);
  // The newest row must not lie beyond the app's own version for the test to expect its
  // announcement.
  ASSERT_LE(newest, GlobalSetting::ConfigData.AppVersionNumber);
  // One version below the first row, so the first and last rows both count as skipped and the
  // lobby has to choose between them.
  LaterLaunch(GlobalSetting::StringToVersionNumber(rows.front().updateversion) - 1);
  ShowLobby();

  PopupCustomizeItemUpdate* shown = nullptr;
  for (Popup* popup : PopupManager::Instance()->openedPopupList) {
    if (auto* update = dynamic_cast<PopupCustomizeItemUpdate*>(popup)) shown = update;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->textTitle->text, LocalizingStringManager::Instance()->GetLangValue(rows.back().keytitle));
  ASSERT_EQ(shown->content->childCount(), 1u);
  EXPECT_TRUE(shown->content->GetChild(0)->activeSelf());
}

}  // namespace
}  // namespace emberglen::testing
