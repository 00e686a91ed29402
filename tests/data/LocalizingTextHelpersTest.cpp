/*
 * Checks the helpers that write localized text and the matching font into a Text label. The first
 * test puts its own entries into the manager's dictionary, so it depends on no sheet. The second
 * restarts the engine per language and makes a new label each time.
 */
#include <gtest/gtest.h>

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

class LocalizingTextHelpersTest : public engine::testing::EngineFixture {
 protected:
  engine::Text* MakeLabel() { return engine::GameObject::Create("Label")->AddComponent<engine::Text>(); }
};

TEST_F(LocalizingTextHelpersTest, ParamFillsEveryPlaceholderAndLeavesOtherTextsAlone) {
  LocalizingStringManager* texts = LocalizingStringManager::Instance();
  texts->dicStringByKey["Probe_Format"] = "+{0} jewels, {0} left";
  texts->dicStringByKey["Probe_Plain"] = "No number here";
  engine::Text* label = MakeLabel();
  texts->SetLangValueParam(label, "Probe_Format", "20");
  EXPECT_EQ(label->text, "+20 jewels, 20 left");
  texts->SetLangValueParam(label, "Probe_Plain", "20");
  EXPECT_EQ(label->text, "No number here");
  // The replacement has to move past what it inserted: searching again from the start would keep
  // finding "{0}" and never end.
  texts->SetLangValueParam(label, "Probe_Format", "{0}");
  EXPECT_EQ(label->text, "+{0} jewels, {0} left") << "a parameter holding the placeholder is not expanded again";
  // A null label must simply be ignored; the check is that this call returns.
  texts->SetLangValue(nullptr, "Probe_Plain");
}

TEST_F(LocalizingTextHelpersTest, FontFollowsTheSystemLanguage) {
  engine::Text* label = MakeLabel();
  LocalizingStringManager::Instance()->SetTextString(label, "12");
  EXPECT_EQ(label->font, "default");
  EXPECT_EQ(label->text, "12");

  for (const char* language : {"ja_JP", "zh_TW"}) {
    options_.platform.language = language;
    RestartEngine();
    engine::Text* cjk = MakeLabel();
    LocalizingStringManager::Instance()->SetTextString(cjk, "12");
    EXPECT_EQ(cjk->font, "cjk") << language;
  }
  options_.platform.language = "zh_CN";
  RestartEngine();
  engine::Text* simplified = MakeLabel();
  // SetFont alone picks the font too, without setting a text.
  LocalizingStringManager::Instance()->SetFont(simplified);
  EXPECT_EQ(simplified->font, "default");
}

}  // namespace
}  // namespace emberglen
