/*
 * Checks the components that fit the interface to the screen's shape, to a notch, to a banner or
 * to a neighbouring text. Each test builds a small canvas by hand, sets a screen size on the test
 * backend where it matters, steps frames so that the components act, and reads back positions,
 * scaler settings or colours. The notch and canvas matching rules run as parameterised suites over
 * lists of screen sizes, and the other tests share the plain engine fixture. Expected positions
 * are in canvas units, not in screen pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/BannerScreenPanel.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/ImageAfterText.h"
#include "frame/NotchScreenPanel.h"
#include "frame/NotchScreenPosition.h"
#include "frame/PopupManager.h"
#include "frame/ToggleImage.h"
#include "frame/ToggleText.h"
#include "frame/UIManager.h"
#include "services/AdNetworkManager.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using engine::GameObject;
using engine::Vector2;

// Names each case after its screen, such as 1125x2436. GoogleTest accepts only letters, digits and
// underscores in these names and needs them to be unique, so sizes are cut to whole numbers and
// one suite cannot list the same screen twice. It works for any case type with a screen member.
template <typename Case>
std::string ScreenName(const ::testing::TestParamInfo<Case>& info) {
  return std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
         std::to_string(static_cast<int>(info.param.screen.y));
}

// The shift is in canvas units. Zero also means that the screen must not be taken for a notch
// screen.
struct NotchCase {
  Vector2 screen;
  float shift;
};

class NotchTest : public engine::testing::EngineFixture, public ::testing::WithParamInterface<NotchCase> {};

// Puts three helpers on one canvas: a panel that gives up space at the top, a panel that grows at
// the bottom instead, and a badge that moves down as a whole.
TEST_P(NotchTest, NotchHelpersMoveOnlyOnTheNotchScreen) {
  // Set before anything is built, so the components see this size from their first frame.
  backend().SetScreenSize(GetParam().screen);
  EXPECT_EQ(UIManager::IsNotchScreen(), GetParam().shift != 0.f);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* reduced = GameObject::Create("Reduced", canvas);
  reduced->transform().Stretch();
  reduced->AddComponent<NotchScreenPanel>();
  GameObject* extended = GameObject::Create("Extended", canvas);
  // Kept inactive until the flag is set, so the panel cannot start with its default way of
  // resizing.
  extended->SetActive(false);
  extended->transform().Stretch();
  extended->AddComponent<NotchScreenPanel>()->resizeByReduction = false;
  extended->SetActive(true);
  GameObject* badge = GameObject::Create("Badge", canvas);
  badge->transform().anchoredPosition = {40.f, 300.f};
  badge->AddComponent<NotchScreenPosition>();
  Step();

  const float shift = GetParam().shift;
  const engine::Rect whole = canvas->transform().rect();
  const engine::Rect top = reduced->transform().worldRect();
  // With a shift of 80 the top edge comes down by 80 units while the bottom edge stays at zero.
  EXPECT_FLOAT_EQ(top.yMax(), whole.height - shift);
  EXPECT_FLOAT_EQ(top.yMin(), 0.f);
  const engine::Rect bottom = extended->transform().worldRect();
  // Here the top edge stays and the bottom edge drops to -80, below the canvas, so the panel
  // becomes 80 units taller.
  EXPECT_FLOAT_EQ(bottom.yMax(), whole.height);
  EXPECT_FLOAT_EQ(bottom.yMin(), -shift);
  // Only the height changes: with a shift of 80 the badge goes from 300 to 220 and its x stays at
  // 40.
  EXPECT_EQ(badge->transform().anchoredPosition, (Vector2{40.f, 300.f - shift}));
}

// The second and third screens are one pixel off in width and in height. Neither may shift, so a
// similar shape is not enough to count as the notch screen.
INSTANTIATE_TEST_SUITE_P(Screens, NotchTest,
                         ::testing::Values(NotchCase{{1125.f, 2436.f}, 80.f}, NotchCase{{1124.f, 2436.f}, 0.f},
                                           NotchCase{{1125.f, 2437.f}, 0.f}),
                         ScreenName<NotchCase>);

// A match of 0 scales the canvas by the screen's width, and 1 scales it by its height.
struct ScaleCase {
  Vector2 screen;
  float match;
};

class CanvasMatchTest : public engine::testing::EngineFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasMatchTest, CanvasMatchesHeightOnlyOnScreensWiderThanNineBySixteen) {
  backend().SetScreenSize(GetParam().screen);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  // Neither this resolution nor the match of 0.5 is an expected result, so the test passes only if
  // the component overwrites both.
  scaler->referenceResolution = {800.f, 600.f};
  scaler->matchWidthOrHeight = 0.5f;
  canvas->AddComponent<DynamicCanvasScaler>();
  Step();
  EXPECT_EQ(scaler->referenceResolution, UIManager::referenceResolution);
  EXPECT_EQ(scaler->matchWidthOrHeight, GetParam().match);
}

// The limit is 9 / 16 = 0.5625. 1440 x 2560 lies exactly on it and still matches width, while 1200
// x 1920 gives 0.625 and matches height. The two taller screens give about 0.47 and 0.46, and the
// square one gives 1.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasMatchTest,
                         ::testing::Values(ScaleCase{{1440.f, 2560.f}, 0.f}, ScaleCase{{1440.f, 3040.f}, 0.f},
                                           ScaleCase{{1080.f, 1080.f}, 1.f}, ScaleCase{{1125.f, 2436.f}, 0.f},
                                           ScaleCase{{1200.f, 1920.f}, 1.f}),
                         ScreenName<ScaleCase>);

using ScreenHelpersTest = engine::testing::EngineFixture;

// Resizes the screen under two living canvases. One follows it, and the other has the dynamic
// option turned off and must keep its first setting.
TEST_F(ScreenHelpersTest, CanvasFollowsTheScreensShapeUntilDestroyed) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  auto* dynamic = canvas->AddComponent<DynamicCanvasScaler>();
  GameObject* fixed = GameObject::Create("Fixed");
  fixed->AddComponent<engine::Canvas>();
  auto* fixedScaler = fixed->AddComponent<engine::CanvasScaler>();
  // Turned off before the first frame is stepped. The listener count below shows that this is
  // early enough to keep the component from subscribing.
  fixed->AddComponent<DynamicCanvasScaler>()->isDynamicScale = false;
  Step(2);
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.f);
  EXPECT_EQ(UIManager::Instance()->eventOrientation.listenerCount(), 1u) << "only the dynamic one listens";

  // Still portrait, but wider than 9:16: the canvas keeps the design's height in view.
  backend().SetScreenSize({700.f, 900.f});
  Step(2);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.f);
  // 540 / 1200 = 0.45 is narrower than 9:16 again, so the match has to go back to width; the
  // change must work in both directions.
  backend().SetScreenSize({540.f, 1200.f});
  Step(2);
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.f);

  backend().SetScreenSize({960.f, 540.f});
  Step(2);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.f);
  EXPECT_EQ(fixedScaler->matchWidthOrHeight, 0.f);
  // 960 x 540 matched by height: the canvas is 1920 high and 3413.3 wide.
  EXPECT_NEAR(dynamic->ScreenToCansvasPos({480.f, 135.f}).x, 1706.67f, 0.05f);
  // One pixel is 1920 / 540 = 3.556 units, so 135 pixels become 480 units, and x = 480 pixels
  // becomes 1706.67, half the canvas width.
  EXPECT_NEAR(dynamic->ScreenToCansvasPos({480.f, 135.f}).y, 480.f, 0.05f);
  // Viewport positions are fractions of the canvas: half of 1920 is 960.
  EXPECT_NEAR(dynamic->ViewPortToCansvasPos({0.25f, 0.5f}).y, 960.f, 0.05f);

  // The manager that holds the event outlives the canvas. A listener left behind would be called
  // for a component that no longer exists.
  engine::Destroy(canvas);
  Step();
  EXPECT_EQ(UIManager::Instance()->eventOrientation.listenerCount(), 0u);
}

// Calls both components directly with on and then off. The outline width is kept in the toggle,
// not in the label, because switching off sets the label's own value to zero.
TEST_F(ScreenHelpersTest, TogglesColourTheirGraphicAndOutlineOnlyWhenOn) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* image = GameObject::Create("Icon", canvas)->AddComponent<engine::Image>();
  auto* toggleImage = canvas->AddComponent<ToggleImage>();
  toggleImage->image = image;
  toggleImage->onColor = engine::Color::Hex(0xFF8A3D);
  toggleImage->offColor = engine::Color::Hex(0x555555);
  auto* label = GameObject::Create("Label", canvas)->AddComponent<engine::Text>();
  auto* toggleText = canvas->AddComponent<ToggleText>();
  toggleText->text = label;
  toggleText->onColor = engine::Color::white();
  toggleText->offColor = engine::Color::Hex(0x777777);
  toggleText->outlineDistance = 3.f;

  // On comes first, so the zero outline at the end shows that it was taken away and not that it
  // was never set.
  toggleImage->SetColor(true);
  toggleText->SetColor(true);
  EXPECT_EQ(image->color, engine::Color::Hex(0xFF8A3D));
  EXPECT_EQ(label->outlineDistance, 3.f);
  toggleImage->SetColor(false);
  toggleText->SetColor(false);
  EXPECT_EQ(image->color, engine::Color::Hex(0x555555));
  EXPECT_EQ(label->color, engine::Color::Hex(0x777777));
  EXPECT_EQ(label->outlineDistance, 0.f);
}

TEST_F(ScreenHelpersTest, IconFollowsItsText) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* label = GameObject::Create("Label", canvas)->AddComponent<engine::Text>();
  label->text = "A rather long price label";
  GameObject* icon = GameObject::Create("Icon", &label->gameObject());
  // Neither coordinate matches the expected result, so the component has to write both, including
  // the reset of y to zero.
  icon->transform().anchoredPosition = {-5.f, 7.f};
  icon->AddComponent<ImageAfterText>()->targetText = label;
  Step();
  // Makes sure that the text has a real width; with an empty label the position below would show
  // only the gap of 10. A label 200 units wide would put the icon at x = 210.
  EXPECT_GT(label->preferredWidth(), 100.f);
  EXPECT_EQ(icon->transform().anchoredPosition, (Vector2{label->preferredWidth() + 10.f, 0.f}));
}

// A banner of a fixed height in screen pixels, as an ad network reports it.
class BannerNetwork : public IAdNetwork {
 public:
  explicit BannerNetwork(float pixels) : pixels_(pixels) {}
  void Init() override {}
  void ShowBannerAd() override {}
  void HideBannerAd() override {}
  bool ShowInterstitial() override { return false; }
  // Converts the pixels with the scaler it is given, so the same banner can have different heights
  // on two canvases.
  float GetBannerHeight(const DynamicCanvasScaler& scaler) override { return scaler.ScreenToCansvasPos({0.f, pixels_}).y; }

 private:
  float pixels_;
};

// Covers a panel without a network, a scene panel measured on its own canvas, and a popup panel
// measured on the popup canvas.
TEST_F(ScreenHelpersTest, BannerPanelsRiseByTheBannerHeightOfTheirCanvas) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  auto* scaler = canvas->AddComponent<DynamicCanvasScaler>();
  // Returns the panel still inactive, so the scaler is assigned before it starts and the caller
  // decides when that happens. The popup variant gets no scaler from here.
  auto addPanel = [&](const char* name, bool inPopup) {
    GameObject* panel = GameObject::Create(name, canvas);
    panel->SetActive(false);
    panel->transform().Stretch();
    if (inPopup) {
      panel->AddComponent<BannerScreenPanel_Popup>();
    } else {
      panel->AddComponent<BannerScreenPanel>()->canvsScaler = scaler;
    }
    return panel;
  };
  GameObject* unbannered = addPanel("NoNetwork", false);
  unbannered->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(unbannered->transform().worldRect().yMin(), 0.f) << "no ad network, no banner";

  // The canvas is 1080 units wide on a screen of 540 pixels, so each pixel is two units. The
  // network must be in place before the next two panels are activated.
  AdNetworkManager::Instance()->adNetwork = std::make_unique<BannerNetwork>(25.f);  // 50 units on a 540x960 screen
  GameObject* scene = addPanel("Scene", false);
  GameObject* popup = addPanel("Popup", true);
  scene->SetActive(true);
  popup->SetActive(true);
  Step();
  const engine::Rect whole = canvas->transform().rect();
  EXPECT_FLOAT_EQ(scene->transform().worldRect().yMin(), 50.f);
  EXPECT_FLOAT_EQ(scene->transform().worldRect().yMax(), whole.height) << "the top edge stays";
  // The expected height comes from the manager, using the popup canvas's scaler. Checking that it
  // is above zero keeps the comparison below from passing on a panel that never moved.
  const float popupHeight = AdNetworkManager::Instance()->CalculateBannerHeight(PopupManager::Instance()->GetCanvasScaler());
  EXPECT_GT(popupHeight, 0.f);
  EXPECT_FLOAT_EQ(popup->transform().worldRect().yMin(), popupHeight) << "measured on the popup canvas";
  // Takes the fake network out of the manager again, which owns it and destroys it here.
  AdNetworkManager::Instance()->adNetwork.reset();
}

}  // namespace
}  // namespace emberglen
