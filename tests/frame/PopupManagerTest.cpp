/*
 * Tests the popup stack: which popups stay visible, where the back panel sits, when close actions
 * run and how the open animation plays. Each test registers probe templates with the flags it
 * needs, opens them through PopupManager and reads the counters the probes keep. Closing takes the
 * top popup off the stack and parks it in the object pool, and the popup below is then told that
 * it shows again. The animation moves only when the test steps frames, so checks made straight
 * after a call see its starting state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frame/BackBlocking.h"
#include "frame/ObjectGenerator.h"
#include "tests/frame/PopupFixture.h"

namespace emberglen::testing {
namespace {

// The types only serve as names here. Each test registers its own probe template under them, so
// their behaviour comes from the flags.
constexpr PopupType kA = PopupType::PopupTileBuy;
constexpr PopupType kB = PopupType::PopupDailySpin;
constexpr PopupType kC = PopupType::PopupJewelGet;

using PopupManagerTest = PopupFixture;

TEST_F(PopupManagerTest, ClosingAHidingPopupShowsTheOneBelowAgainWithItsAnimation) {
  RegisterProbe(kA);
  RegisterProbe(kB);
  ProbePopup* below = OpenProbe(kB);
  StepOpenAnimation();
  ProbePopup* top = OpenProbe(kA);
  ASSERT_TRUE(below && top);
  // The top popup may not overlap, so the one below is deactivated and not just covered.
  EXPECT_FALSE(below->gameObject().activeSelf());
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), kA);

  top->OnPopupClose();
  EXPECT_TRUE(below->gameObject().activeSelf());
  // One show from opening and one from coming back to the top.
  EXPECT_EQ(below->shows, 2);
  EXPECT_EQ(below->animationStarts, 2);
  // No frame has passed since the close, so the restarted animation is still at its first value.
  EXPECT_EQ(below->transform().localScale, (engine::Vector2{0.f, 0.f})) << "replayed from nothing";
  StepOpenAnimation();
  EXPECT_EQ(below->animationEnds, 2);
  EXPECT_EQ(below->transform().localScale, (engine::Vector2{1.f, 1.f}));
}

TEST_F(PopupManagerTest, ClosingAnOverlappingPopupKeepsTheOneBelowWithoutReplay) {
  RegisterProbe(kA, {.canOverlapPopup = true});
  RegisterProbe(kB);
  ProbePopup* below = OpenProbe(kB);
  StepOpenAnimation();
  ProbePopup* top = OpenProbe(kA);
  EXPECT_TRUE(below->gameObject().activeSelf()) << "an overlapping popup leaves the one below visible";

  top->OnPopupClose();
  // The lower popup never left the screen, so its animation must not start a second time even
  // though it is shown twice.
  EXPECT_EQ(below->animationStarts, 1);
  EXPECT_EQ(below->shows, 2) << "the new top is still told it shows";
  EXPECT_EQ(below->transform().localScale, (engine::Vector2{1.f, 1.f}));
}

TEST_F(PopupManagerTest, BackPanelSitsDirectlyBeneathTheTopPopup) {
  // The three colours differ in channel and alpha, so the checks can tell whose colour the panel
  // has taken.
  RegisterProbe(kA, {.colorBackBlock = {0.f, 0.f, 0.f, 0.5f}});
  RegisterProbe(kB, {.canOverlapPopup = true, .colorBackBlock = {0.2f, 0.f, 0.f, 0.f}});
  RegisterProbe(kC, {.canOverlapPopup = true, .colorBackBlock = {0.f, 0.3f, 0.f, 0.9f}});
  PopupManager* popups = PopupManager::Instance();
  EXPECT_FALSE(popups->backBlockPanel->activeSelf()) << "hidden with no popup";
  OpenProbe(kA);
  OpenProbe(kB);
  OpenProbe(kC);
  // The list runs from bottom to top. The panel is moved under the newest popup, so it covers the
  // two older ones and blocks touches to them.
  EXPECT_EQ(ContainerOrder(),
            (std::vector<std::string>{"PopupTileBuy", "PopupDailySpin", "BackBlockPanel", "PopupJewelGet"}));
  BackBlocking* backBlocking = popups->backBlockPanel->GetComponent<BackBlocking>();
  EXPECT_FLOAT_EQ(backBlocking->image->color.g, 0.3f);
  // The glow depends on the top popup's panel alpha: 0.9 here turns it on, and 0 after the next
  // close turns it off.
  EXPECT_TRUE(backBlocking->imageGlow->enabled());

  popups->Close();
  EXPECT_EQ(ContainerOrder(), (std::vector<std::string>{"PopupTileBuy", "BackBlockPanel", "PopupDailySpin"}));
  EXPECT_FLOAT_EQ(backBlocking->image->color.r, 0.2f);
  EXPECT_FALSE(backBlocking->imageGlow->enabled()) << "no glow under a clear panel";

  // Two popups are left, so two closes empty the stack and the panel must hide with it.
  popups->Close();
  popups->Close();
  EXPECT_FALSE(popups->backBlockPanel->activeSelf());
}

// Close actions belong to closing a single popup. Clearing the whole stack drops them, even for
// the popup on top.
TEST_F(PopupManagerTest, CloseAllPopupRunsNoCloseAction) {
  RegisterProbe(kA);
  RegisterProbe(kB);
  int closeActions = 0;
  OpenProbe(kB, [&] { ++closeActions; });
  ProbePopup* top = OpenProbe(kA, [&] { ++closeActions; });
  PopupManager::Instance()->CloseAllPopup();
  EXPECT_EQ(closeActions, 0);
  EXPECT_TRUE(PopupManager::Instance()->openedPopupList.empty());
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNone);
  // Even without close actions the popups have to go back to the pool, so that a later Open can
  // reuse them.
  EXPECT_EQ(top->gameObject().parent(), &ObjectGenerator::Instance()->gameObject()) << "parked in the pool";
  EXPECT_FALSE(top->gameObject().activeSelf());

  PopupManager::Instance()->Close();
  PopupManager::Instance()->CloseByBackBlock();
  EXPECT_EQ(closeActions, 0) << "closing an empty stack does nothing";
}

TEST_F(PopupManagerTest, ALowerPopupsCloseButtonClosesTheTopOne) {
  RegisterProbe(kA, {.canOverlapPopup = true});
  RegisterProbe(kB);
  int lowerActions = 0;
  ProbePopup* lower = OpenProbe(kB, [&] { ++lowerActions; });
  OpenProbe(kA);
  // The stack pops its top whichever popup asks, so the upper one goes while the action that runs
  // is the lower one's. The lower popup therefore stays open after its own close action has run.
  lower->OnPopupClose();
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), lower);
  EXPECT_EQ(PopupManager::Instance()->openedPopupList.size(), 1u);
  EXPECT_EQ(lowerActions, 1) << "the caller's own close action still runs";
}

// Such a popup is at full size at once and reports the start but not the end, so nothing it needs
// may wait for OnOpenAnimationEnd.
TEST_F(PopupManagerTest, WithoutTweeningTheAnimationNeverEnds) {
  RegisterProbe(kA, {.isTweening = false});
  ProbePopup* popup = OpenProbe(kA);
  StepOpenAnimation();
  EXPECT_EQ(popup->animationStarts, 1);
  EXPECT_EQ(popup->animationEnds, 0);
  EXPECT_FALSE(popup->isPlayingTween);
  EXPECT_EQ(popup->transform().localScale, (engine::Vector2{1.f, 1.f}));
}

TEST_F(PopupManagerTest, OpenAnimationWaitsThenOvershootsToFullSize) {
  RegisterProbe(kA);
  ProbePopup* popup = OpenProbe(kA);
  EXPECT_TRUE(popup->isPlayingTween);
  // Five steps make up the delay, so one step is 0.02 s and the scale is still zero at its end.
  Step(5);  // 0.1 s delay
  EXPECT_EQ(popup->transform().localScale.x, 0.f);
  bool overshot = false;
  // With the five steps above this makes 17, the same number that StepOpenAnimation uses.
  for (int i = 0; i < 12; ++i) {
    Step();
    // Remembers that the scale went above 1 in some frame, because by the last step it has settled
    // back to exactly 1.
    overshot = overshot || popup->transform().localScale.x > 1.f;
  }
  EXPECT_TRUE(overshot) << "back-out ease";
  EXPECT_FALSE(popup->isPlayingTween);
  EXPECT_EQ(popup->animationEnds, 1);
  EXPECT_EQ(popup->transform().localScale.x, 1.f);
}

TEST_F(PopupManagerTest, PooledPopupIsReusedAtItsTemplateSize) {
  RegisterProbe(kA);
  ProbePopup* first = OpenProbe(kA);
  // Change the size before parking, so the check below shows that reopening restores the
  // template's 600 x 400.
  first->transform().sizeDelta = {10.f, 10.f};
  first->OnPopupClose();
  ProbePopup* again = OpenProbe(kA);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->transform().sizeDelta, (engine::Vector2{600.f, 400.f}));
  EXPECT_EQ(again->gameObject().parent(), PopupManager::Instance()->popupParent);
}

TEST_F(PopupManagerTest, UnregisteredTypeOpensNothing) {
  // No template is registered for this type, so Open returns null and must leave both the stack
  // and the panel as they were.
  EXPECT_EQ(PopupManager::Instance()->Open(PopupType::PopupNone), nullptr);
  EXPECT_EQ(PopupList::Instance()->GetPopup(PopupType::PopupNone), nullptr);
  EXPECT_TRUE(PopupManager::Instance()->openedPopupList.empty());
  EXPECT_FALSE(PopupManager::Instance()->backBlockPanel->activeSelf());
}

TEST_F(PopupManagerTest, ClickSoundOnOpenAndOnCloseUnlessSwitchedOff) {
  RegisterProbe(kA);
  RegisterProbe(kB, {.isPlayCloseSound = false});
  OpenProbe(kA)->OnPopupClose();
  Step();
  // One click for opening and one for closing.
  EXPECT_EQ(ClickSounds(), 2);
  OpenProbe(kB)->OnPopupClose();
  Step();
  // The count covers the whole test: opening adds a third click and the silent close adds none.
  EXPECT_EQ(ClickSounds(), 3);
}

TEST_F(PopupManagerTest, TapOnTheBackPanelClosesTheTopPopupWhenItAllows) {
  RegisterProbe(kA, {.useBackBlockClose = false});
  RegisterProbe(kB);
  int closeActions = 0;
  OpenProbe(kB, [&] { ++closeActions; });
  StepOpenAnimation();
  // The centred popup spans x 240 to 840 and y 760 to 1160, so this tap hits it, while (100, 200)
  // lands on the panel outside.
  Tap({540.f, 960.f});  // on the popup itself
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), kB);
  Tap({100.f, 200.f});
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNone);
  EXPECT_EQ(closeActions, 1) << "a back-panel close is the popup's own close";

  OpenProbe(kA);
  StepOpenAnimation();
  // The same point as before, but this popup does not allow closing through the panel.
  Tap({100.f, 200.f});
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), kA);
}

TEST_F(PopupManagerTest, PopupLayerIsAboveScenesAndKeptAcrossScenes) {
  // The new scene creates only its own root, so a popup canvas found after loading must have
  // survived the switch.
  engine::SceneManager::Register("Elsewhere", [] { engine::GameObject::Create("ElsewhereRoot"); });
  RegisterProbe(kA);
  OpenProbe(kA);
  engine::SceneManager::LoadScene("Elsewhere");
  Step();
  ASSERT_NE(Find("PopupCanvas"), nullptr);
  EXPECT_EQ(Find("PopupCanvas")->GetComponent<engine::Canvas>()->sortingOrder, 10);
  // The open popup itself is kept too, still in its container under the canvas.
  EXPECT_NE(Find("PopupCanvas/PopupParent/PopupTileBuy"), nullptr);
}

}  // namespace
}  // namespace emberglen::testing
