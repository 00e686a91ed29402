/*
 * Checks where the banner is drawn, how its height converts to canvas units and what a tap on it
 * reports. The click cases first load a scene or open a popup, then start the ads, show the banner
 * and tap it, and compare the place named in the event.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "frame/DynamicCanvasScaler.h"
#include "game/classic/SceneGame.h"
#include "lobby/SceneLobby.h"
#include "services/adsdk/BannerView.h"
#include "tests/services/AdsFixture.h"

namespace emberglen {
namespace {

class BannerAd : public testing::AdsFixture {};

TEST_F(BannerAd, ShowsAtTheBottomOnlyWhenAskedAndMeasuresInCanvasUnits) {
  // Without a banner the height is 0, so a layout that asks before the ads start reserves no room.
  EXPECT_FLOAT_EQ(ads().CalculateBannerHeight(PopupManager::Instance()->GetCanvasScaler()), 0.f) << "before InitAds";
  StartAds();
  EXPECT_FALSE(Showing("BannerAd")) << "hidden until the lobby shows it";

  ads().ShowBannerAd();
  Step();
  ASSERT_TRUE(Showing("BannerAd"));
  // 320 x 50 points on a 540 x 960 window: 1.5 pixels per point.
  const engine::Rect strip = Overlay("BannerAd")->transform().worldRect();
  EXPECT_FLOAT_EQ(strip.y, 0.f);
  EXPECT_FLOAT_EQ(strip.height, 75.f);
  EXPECT_FLOAT_EQ(strip.width, 480.f);
  EXPECT_FLOAT_EQ(strip.center().x, 270.f);
  EXPECT_FLOAT_EQ(ads().CalculateBannerHeight(PopupManager::Instance()->GetCanvasScaler()), 150.f)
      << "75 of 960 pixels on the 1920-unit popup canvas";
  ASSERT_EQ(Attribution("tsl_ad_banner_impression").size(), 1u);
  EXPECT_EQ(Attribution("af_ad_impression").back()["values"]["af_ad_type"], "Banner");

  ads().HideBannerAd();
  Step();
  EXPECT_FALSE(Showing("BannerAd"));
}

struct PlacementCase {
  const char* scene;  // loaded under this name; empty for none
  bool editorOnTop;
  const char* where;
};

// The cases replace scenes by empty ones under the same names. Registration outlasts the test, so
// TearDown has to put the real ones back.
class BannerClick : public BannerAd, public ::testing::WithParamInterface<PlacementCase> {
 protected:
  void TearDown() override {
    // The real scenes again for whoever loads them next.
    SceneLobby::Register();
    SceneGame::Register();
    BannerAd::TearDown();
  }
};

TEST_P(BannerClick, ATapIsReportedOnceWithWhereTheBannerWas) {
  const PlacementCase& c = GetParam();
  // Tests the first character, so an empty name loads no scene at all.
  if (*c.scene) {
    // The scene is empty, so the banner's place can be told from the name but not from any lobby
    // or game object.
    engine::SceneManager::Register(c.scene, [] {});
    engine::SceneManager::LoadScene(c.scene);
  }
  if (c.editorOnTop) {
    // A bare image with a Popup is enough here, as only the popup's type has to be recognised.
    PopupList::Register(PopupType::PopupCustomizeTile,
                        [](engine::GameObject& root) { root.AddComponent<engine::Image>(); root.AddComponent<Popup>(); });
    PopupManager::Instance()->Open(PopupType::PopupCustomizeTile);
  }
  StartAds();
  ads().ShowBannerAd();
  Step();
  TapOverlay("BannerAd");
  // Several frames, so that a second report of the same tap would show up in the counts.
  Step(5);
  const auto clicked = AppEvents("AD_BANNER_CLICKED");
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0]["parameters"]["WHERE"], c.where);
  EXPECT_EQ(Attribution("tsl_ad_banner_click").size(), 1u);
  EXPECT_FALSE(admob().isReadyToBannerClicked);
}

// The open editor wins over the scene: "Lobby" gives "Custom" with it and "Lobby" without it. The
// test names come from the last field, so it must differ in every row.
INSTANTIATE_TEST_SUITE_P(Places, BannerClick,
                         ::testing::Values(PlacementCase{"Lobby", false, "Lobby"},
                                           PlacementCase{"Lobby", true, "Custom"},
                                           PlacementCase{"Game", false, "In_Game"},
                                           PlacementCase{"", false, "ETC"}),
                         [](const auto& info) { return std::string(info.param.where); });

}  // namespace
}  // namespace emberglen
