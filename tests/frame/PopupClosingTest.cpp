/*
 * Checks popups that fade out before they close, and what becomes of a fade that is interrupted.
 * Leave starts the fade, during which the popup stays on the stack but ignores taps and the back
 * key. The fade's end then closes it, unless the popup was closed or covered first. Because the
 * pool hands the same object back, the tests also check that reopening restores full opacity and
 * working buttons.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/ApplicationManager.h"
#include "tests/frame/PopupFixture.h"

namespace emberglen::testing {
namespace {

constexpr PopupType kFading = PopupType::PopupTileBuy;
constexpr PopupType kCover = PopupType::PopupDailySpin;
constexpr engine::Vector2 kButtonCentre{540.f, 960.f};

// A dialog with one button in its middle that leaves with a fade.
class FadingPopup : public Popup {
 public:
  // Seconds. At 0.02 s a step the fade takes 25 steps, so the waits of 30 and 40 steps below
  // outlast it.
  static constexpr float kFade = 0.5f;
  // Belongs to the pooled component, so the count carries on when the popup is opened again.
  int clicks = 0;
  void Leave() { FadeOutAndClose(kFade); }
  float alpha() { return gameObject().GetComponent<engine::CanvasGroup>()->alpha; }
};

class PopupClosing : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    ApplicationManager::Instance();
    RegisterProbe(kCover);
    PopupList::Register(kFading, [](engine::GameObject& root) {
      root.transform().sizeDelta = {600.f, 400.f};
      root.AddComponent<engine::Image>();
      auto* popup = root.AddComponent<FadingPopup>();
      engine::GameObject* button = engine::GameObject::Create("Button", &root);
      button->transform().sizeDelta = {300.f, 150.f};
      button->AddComponent<engine::Image>();
      button->AddComponent<engine::Button>()->onClick.AddListener([popup] { ++popup->clicks; });
    });
  }

  static FadingPopup* OpenFading(std::function<void()> closeEvent = {}) {
    return dynamic_cast<FadingPopup*>(PopupManager::Instance()->Open(kFading, std::move(closeEvent)));
  }
  static Popup* Top() { return PopupManager::Instance()->GetCurrentPopup(); }

  // Press and release each get their own step, so a later call counts as a new key press.
  void Back() {
    PressKey(engine::KeyCode::Escape);
    Step();
    ReleaseKey(engine::KeyCode::Escape);
    Step();
  }
};

TEST_F(PopupClosing, AFadingPopupTakesNoTouchesUntilItIsOpenedAgain) {
  int closed = 0;
  FadingPopup* popup = OpenFading([&] { ++closed; });
  StepOpenAnimation();
  Tap(kButtonCentre);
  // Shows that the button works before the fade, otherwise the ignored tap below would prove
  // nothing.
  ASSERT_EQ(popup->clicks, 1);

  popup->Leave();
  EXPECT_TRUE(popup->isClosing());
  Tap(kButtonCentre);
  EXPECT_EQ(popup->clicks, 1) << "its button ignores the tap";
  EXPECT_EQ(Top(), popup) << "and the tap does not close it through the back panel";
  Back();
  EXPECT_EQ(Top(), popup) << "nor does the back key close it a second time";
  EXPECT_EQ(closed, 0);

  ASSERT_TRUE(StepUntil([] { return Top() == nullptr; }, 30));
  EXPECT_EQ(closed, 1) << "the fade's end closes it once";

  FadingPopup* again = OpenFading();
  ASSERT_EQ(again, popup) << "the pooled copy comes back";
  EXPECT_FALSE(again->isClosing());
  EXPECT_FLOAT_EQ(again->alpha(), 1.f);
  StepOpenAnimation();
  Tap(kButtonCentre);
  EXPECT_EQ(again->clicks, 2);
  Back();
  EXPECT_EQ(Top(), nullptr) << "the back key closes it again";
}

TEST_F(PopupClosing, AFadeCutShortBySceneSwitchClosesNothingLater) {
  FadingPopup* popup = OpenFading();
  StepOpenAnimation();
  popup->Leave();
  // Only 0.1 s of the 0.5 s fade has passed, so it is still running when the popup is taken away.
  Step(5);
  PopupManager::Instance()->CloseAllPopup();
  Popup* next = OpenProbe(kCover);
  // These 0.8 s are longer than the rest of the fade. If it still ran to its end, it would close
  // the popup that is now on top.
  Step(40);
  EXPECT_EQ(Top(), next) << "the abandoned fade closes nobody";

  ASSERT_EQ(OpenFading(), popup);
  EXPECT_FLOAT_EQ(popup->alpha(), 1.f) << "it comes back fully opaque";
  StepOpenAnimation();
  Tap(kButtonCentre);
  EXPECT_EQ(popup->clicks, 1);
}

TEST_F(PopupClosing, AFadingPopupCoveredAndShownAgainIsOpenAgain) {
  FadingPopup* popup = OpenFading();
  StepOpenAnimation();
  popup->Leave();
  Step(5);
  // The cover does not overlap, so opening it hides the fading popup in the middle of its fade.
  Popup* cover = OpenProbe(kCover);
  Step(40);
  ASSERT_EQ(Top(), cover) << "hidden under the cover, its fade closes nothing";

  // Being shown again has to cancel the closing state, or the popup would come back half
  // transparent and deaf to taps.
  cover->OnPopupClose();
  EXPECT_EQ(Top(), popup);
  EXPECT_FALSE(popup->isClosing());
  EXPECT_FLOAT_EQ(popup->alpha(), 1.f);
  StepOpenAnimation();
  Tap(kButtonCentre);
  EXPECT_EQ(popup->clicks, 1);
}

}  // namespace
}  // namespace emberglen::testing
