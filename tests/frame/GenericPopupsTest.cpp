/*
 * Opens the warning and question dialogs through PopupManager and checks the text they show and
 * what their buttons do. Each test opens a popup by type, casts it to its class and hands it a
 * message type through SetData, for questions together with a callback. The tests then tap fixed
 * canvas points or call UseCallback directly. What happened is read back from PopupManager's stack
 * and from local variables that the lambdas change by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocalizingStringManager.h"
#include "engine/ui/Text.h"
#include "frame/PopupCommon.h"
#include "frame/PopupWarning.h"
#include "tests/frame/PopupFixture.h"

namespace emberglen::testing {
namespace {

// Canvas positions of the buttons on a 9:16 screen, the dialog centred.
constexpr engine::Vector2 kWarningOk{540.f, 960.f - 190.f};
// Both buttons sit in one row at y 755, No at x 335 and Yes at x 745.
constexpr engine::Vector2 kCommonNo{540.f - 205.f, 960.f - 205.f};
constexpr engine::Vector2 kCommonYes{540.f + 205.f, 960.f - 205.f};

using GenericPopupsTest = PopupFixture;

struct WarningCase {
  WarningMessageType type;
  const char* key;
};

TEST_F(GenericPopupsTest, WarningShowsTheTextOfItsKey) {
  const std::vector<WarningCase> cases = {
      {WarningMessageType::Not_Enough_Jewel, "Popup_Warning_Not_Enough_Jewel"},
      {WarningMessageType::Cant_Select_Tile_Jewel, "Popup_Warning_Cant_Select_Tile_Jewel"},
      {WarningMessageType::Cant_Select_Tile_AD, "Popup_Warning_Cant_Select_Tile_AD"},
      {WarningMessageType::Cant_Select_Tile_Puzzle, "Popup_Warning_Cant_Select_Tile_Puzzle"},
      {WarningMessageType::Cant_Select_Customize_Item, "Popup_Warning_Cant_Select_Customize_Item"},
      {WarningMessageType::Ads_Not_Loaded, "Popup_Warning_Ads_Not_Loaded"},
      {WarningMessageType::Network_Disconnected, "Popup_Warning_Network_Disconnected"},
      {WarningMessageType::Not_Enough_Bonus_Point, "Popup_Warning_Not_Enough_Bonus_Point"},
  };
  LocalizingStringManager* texts = LocalizingStringManager::Instance();
  // Every key gets its own text before the first popup opens, so a type that looks up the wrong
  // key shows a different string and fails.
  for (const WarningCase& c : cases) texts->dicStringByKey[c.key] = std::string("text of ") + c.key;
  for (const WarningCase& c : cases) {
    auto* warning = dynamic_cast<PopupWarning*>(PopupManager::Instance()->Open(PopupType::PopupWarning));
    // The cast gives null both when nothing opened and when the popup has another class, so stop
    // before it is used.
    ASSERT_NE(warning, nullptr);
    warning->SetData(c.type);
    EXPECT_EQ(warning->textWarning->text, std::string("text of ") + c.key);
    // Closing in each round lets the next type start from an empty stack.
    PopupManager::Instance()->Close();
  }
}

TEST_F(GenericPopupsTest, WarningOkButtonClosesIt) {
  int closeActions = 0;
  auto* warning =
      dynamic_cast<PopupWarning*>(PopupManager::Instance()->Open(PopupType::PopupWarning, [&] { ++closeActions; }));
  warning->SetData(WarningMessageType::Ads_Not_Loaded);
  // The popup grows from scale zero, so its button is not at its canvas position until the
  // animation has run.
  StepOpenAnimation();
  Tap(kWarningOk);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNone);
  EXPECT_EQ(closeActions, 1);
}

TEST_F(GenericPopupsTest, ConfirmClosesFirstAndThenRunsTheCallback) {
  std::vector<std::string> order;
  auto* common = dynamic_cast<PopupCommon*>(
      PopupManager::Instance()->Open(PopupType::PopupCommon, [&] { order.push_back("closeEvent"); }));
  ASSERT_NE(common, nullptr);
  common->SetData(QuestionMessageType::Quit_Game, [&] {
    // The stack is inspected at the moment the callback runs, so the recorded string itself tells
    // whether the dialog had already left it.
    order.push_back(PopupManager::Instance()->openedPopupList.empty() ? "callback after close" : "callback while open");
  });
  // The expected text comes from the same lookup, so this checks which key is chosen and not the
  // wording.
  EXPECT_EQ(common->textQuestion->text, LocalizingStringManager::Instance()->GetLangValue("Popup_Common_Quit_Game"));
  StepOpenAnimation();
  Tap(kCommonYes);
  // Comparing the whole vector checks the order and also that each action ran exactly once.
  EXPECT_EQ(order, (std::vector<std::string>{"closeEvent", "callback after close"}));
}

TEST_F(GenericPopupsTest, CancelOnlyCloses) {
  int confirmed = 0;
  auto* common = dynamic_cast<PopupCommon*>(PopupManager::Instance()->Open(PopupType::PopupCommon));
  common->SetData(QuestionMessageType::Apply_Custom_Tile, [&] { ++confirmed; });
  EXPECT_EQ(common->textQuestion->text,
            LocalizingStringManager::Instance()->GetLangValue("Popup_Common_Apply_Custom_Tile"));
  StepOpenAnimation();
  Tap(kCommonNo);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNone);
  EXPECT_EQ(confirmed, 0);
}

TEST_F(GenericPopupsTest, ConfirmThatAsksAgainKeepsTheNewQuestion) {
  int secondAnswers = 0;
  auto* common = dynamic_cast<PopupCommon*>(PopupManager::Instance()->Open(PopupType::PopupCommon));
  // The callback opens the same popup type while the first answer is still being handled. If
  // UseCallback cleared its stored callback after running it, the one set here would be lost and
  // secondAnswers would stay 0.
  common->SetData(QuestionMessageType::Apply_Custom_Tile, [&] {
    auto* again = dynamic_cast<PopupCommon*>(PopupManager::Instance()->Open(PopupType::PopupCommon));
    again->SetData(QuestionMessageType::Quit_Game, [&] { ++secondAnswers; });
  });
  common->UseCallback();
  ASSERT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupCommon);
  // The dialog closes before its callback runs, so it is already parked when the callback asks for
  // another one.
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), common) << "the pooled copy is reused";
  common->UseCallback();
  EXPECT_EQ(secondAnswers, 1);
  EXPECT_TRUE(PopupManager::Instance()->openedPopupList.empty());
}

}  // namespace
}  // namespace emberglen::testing
