/*
 * Checks two small lobby widgets, a lock box and a rank badge, each built by its own Build call on
 * a bare GameObject of a set size. The lock box goes through a table of unlock type, value and
 * price, where a row gives either the text to expect or nullptr for a hidden box. The badge takes
 * a rise, a fall and no move on the same instance, so the last call must also undo what the first
 * two showed.
 */
#include <gtest/gtest.h>

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/UISpriteLink.h"
#include "lobby/LockUI.h"
#include "lobby/RankChangeUI.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

struct LockCase {
  UnlockType unlock;
  int value;
  int price;
  const char* text;  // nullptr: hidden
};

class LockBox : public engine::testing::EngineFixture, public ::testing::WithParamInterface<LockCase> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The advert row with a price of 1 expects this word, so the test sets the string itself and
    // does not depend on a loaded language.
    LocalizingStringManager::Instance()->dicStringByKey["LockUI_Unlock"] = "Unlock";
    engine::GameObject* root = engine::GameObject::Create("LockUI");
    root->transform().sizeDelta = {190.f, 92.f};
    lock = LockUI::Build(*root);
  }
  LockUI* lock = nullptr;
};

TEST_P(LockBox, ShowsWhatIsStillOwed) {
  const LockCase c = GetParam();
  lock->SetLockUI(c.unlock, c.value, c.price);
  // A hidden row ends here; what the box would say or draw while inactive is left open.
  if (!c.text) {
    EXPECT_FALSE(lock->gameObject().activeSelf());
    return;
  }
  ASSERT_TRUE(lock->gameObject().activeSelf());
  EXPECT_EQ(lock->textPrice->text, c.text);
  EXPECT_EQ(lock->imageUnlockType->sprite, UISpriteLink::unlockImage(c.unlock));
}

// A single advert reads "Unlock" instead of "0 / 1"; dearer advert and puzzle locks read as
// progress, and jewels show the bare price. A value equal to the price hides the box, as 3 of 3
// does, while Free hides it even at 0 of 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockBox,
    ::testing::Values(LockCase{UnlockType::AD, 0, 1, "Unlock"}, LockCase{UnlockType::AD, 1, 3, "1 / 3"},
                      LockCase{UnlockType::AD, 0, 3, "0 / 3"}, LockCase{UnlockType::AD, 3, 3, nullptr},
                      LockCase{UnlockType::Jewel, 0, 250, "250"}, LockCase{UnlockType::Jewel, 250, 250, nullptr},
                      LockCase{UnlockType::Puzzle, 2, 5, "2 / 5"}, LockCase{UnlockType::Puzzle, 1, 1, nullptr},
                      LockCase{UnlockType::Free, 0, 10, nullptr}));

class RankChange : public engine::testing::EngineFixture {};

TEST_F(RankChange, HidesNoMoveAndShowsTheSizeAndDirectionOfAMove) {
  engine::GameObject* root = engine::GameObject::Create("RankChange");
  root->transform().sizeDelta = {110.f, 40.f};
  RankChangeUI* badge = RankChangeUI::Build(*root);
  badge->SetRankChange(4);
  EXPECT_TRUE(badge->imageRankChange->gameObject().activeSelf());
  EXPECT_EQ(badge->textRankChange->text, "4");
  EXPECT_EQ(badge->imageRankChange->sprite, UISpriteLink::rankUp());
  // The sign shows only in the sprite: -7 gives the text "7" with the down image.
  badge->SetRankChange(-7);
  EXPECT_EQ(badge->textRankChange->text, "7");
  EXPECT_EQ(badge->imageRankChange->sprite, UISpriteLink::rankDown());
  badge->SetRankChange(0);
  EXPECT_FALSE(badge->imageRankChange->gameObject().activeSelf());
  EXPECT_FALSE(badge->textRankChange->gameObject().activeSelf());
}

}  // namespace
}  // namespace emberglen
