/*
 * Drives a laid-out lobby with taps, drags and direct calls, then reads back popups, notice marks,
 * tile art, scene changes, sounds and advert requests. SetUp stores the player's data before the
 * lobby is shown; a test then changes player data, a static flag or the network answer and
 * triggers the refresh that reads it. The tap counter is static on LobbyManager and is shared by
 * the advert calls and the menu buttons. Scene switches and the network check finish over later
 * frames, so tests step the engine before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupWarning.h"
#include "game/common/CustomizeTileUI.h"
#include "game/versus/PVPGameManager.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/SpeedChallengeButton.h"
#include "lobby/TileIcon.h"
#include "tests/lobby/LobbyFixture.h"

namespace emberglen {
namespace {

using testing::LobbyFixture;

// The lobby of a later launch with no spin left, so no popup covers it.
class Lobby : public LobbyFixture {
 protected:
  // The config is loaded first because LaterLaunch is given its version number, and the spin count
  // is set before ShowLobby because the lobby picks its popups as it comes up. With 11 spins used
  // no daily spin is due. A lower count could open that popup and fail the closing assertion, and
  // it would lie over the buttons the tests tap.
  void SetUp() override {
    LobbyFixture::SetUp();
    GlobalSetting::LoadConfigData();
    LaterLaunch(GlobalSetting::ConfigData.AppVersionNumber);
    player().userData.dailySpinCount = 11;
    LocalizingStringManager::Instance()->dicStringByKey["Popup_Warning_Network_Disconnected"] = "No network";
    ShowLobby();
    ASSERT_TRUE(OpenTypes().empty());
  }

  // A menu button, or the floating speed button over the screen.
  engine::GameObject* LobbyButton(const char* name) const {
    // The menu path is tried first, then the path directly under the lobby, so null means the name
    // is at neither place.
    engine::GameObject* button = Find(std::string("Lobby/SafeArea/Body/") + name);
    return button ? button : Find(std::string("Lobby/") + name);
  }

  void TapButton(const char* name) {
    engine::GameObject* button = LobbyButton(name);
    // A failed ASSERT leaves just this helper while the calling test carries on, so the message
    // names the button that was not found.
    ASSERT_NE(button, nullptr) << name;
    Tap(button->transform().worldRect().center());
  }

  // The checker's answer: Offline, or what the network interfaces say when one is up.
  void SetNetwork(bool reachable) {
    engine::InternetReachabilityVerifier::Options options;
    options.forceOffline = !reachable;
    // The stub reports an interface in both cases, so forceOffline alone decides the answer,
    // whatever the machine's own network does.
    options.interfaceUp = [] { return true; };
    IRVManager::Instance()->Restart(options);
    // The restarted check answers some frames later. A tap made while it is still pending would
    // exercise neither the online nor the offline path.
    ASSERT_TRUE(StepUntil([] { return IRVManager::Instance()->CurrentNetStatus() !=
                                      engine::InternetReachabilityVerifier::Status::PendingVerification; }));
  }

  int Plays(const char* clip) {
    // The extra frame gives a sound asked for just now time to be recorded. The count then covers
    // the whole recorded list, not just what was added since the previous call.
    Step();
    return static_cast<int>(std::count_if(sounds().begin(), sounds().end(),
                                          [&](const engine::RecordedSound& s) { return s.clip == clip; }));
  }

  // Callers pass a different size for each picture (20, 22, 24, 26), so that a sprite put on the
  // wrong layer fails the comparison.
  std::shared_ptr<engine::Sprite> Swatch(int size) { return engine::GeneratedSprites::Get().Circle(size); }
};

// Taps 1 to 3 just count; tap 4 asks for an advert. With none loaded the counter stays at 4
// instead of going back to 0, so tap 5 asks again at once. Tap 6 finds one ready, shows it and
// resets the counter, and the next three taps leave the asks at 3.
TEST_F(Lobby, EveryFourthTapAsksForAnAdvertUntilOneIsShown) {
  for (int tap = 1; tap <= 3; ++tap) LobbyManager::ShowLobbyTapInterstitial();
  EXPECT_EQ(ads_->interstitialAsks, 0);
  LobbyManager::ShowLobbyTapInterstitial();
  EXPECT_EQ(ads_->interstitialAsks, 1);
  EXPECT_EQ(LobbyManager::lobbyTapCount, 4) << "none was loaded";
  LobbyManager::ShowLobbyTapInterstitial();
  EXPECT_EQ(ads_->interstitialAsks, 2);
  ads_->interstitialReady = true;
  LobbyManager::ShowLobbyTapInterstitial();
  EXPECT_EQ(ads_->interstitialsShown, 1);
  EXPECT_EQ(LobbyManager::lobbyTapCount, 0);
  for (int tap = 1; tap <= 3; ++tap) LobbyManager::ShowLobbyTapInterstitial();
  EXPECT_EQ(ads_->interstitialAsks, 3);
}

TEST_F(Lobby, TileAndEditorButtonsCountLobbyTaps) {
  TapButton("TileSelectButton");
  EXPECT_EQ(LobbyManager::lobbyTapCount, 1);
  EXPECT_EQ(OpenTypes(), std::vector<PopupType>{PopupType::PopupTileSelect});
  // The open popup lies over the menu and has to go before the next button can be tapped.
  PopupManager::Instance()->CloseAllPopup();
  TapButton("CustomizeButton");
  EXPECT_EQ(LobbyManager::lobbyTapCount, 2);
  EXPECT_EQ(OpenTypes(), std::vector<PopupType>{PopupType::PopupCustomizeTile});
  EXPECT_EQ(player().GetOpenCustomizeCount(), 1);
  EXPECT_FALSE(lobby().customizeNotice) << "the editor has been opened";
}

TEST_F(Lobby, SelectedTileShowsTheTileRowsNameAndPicture) {
  TileData& tile = GameDataManager::Instance()->tiles.at(2);
  tile.spriteNormal = Swatch(20);
  tile.colorShadow = engine::Color::Hex(0x3366AA);
  LocalizingStringManager::Instance()->dicStringByKey["Tile_Name_2"] = "Blaze";
  // The row and its name are changed before the selection, because selecting is what makes the
  // lobby read them.
  player().SelectTile(2);
  EXPECT_EQ(lobby().selectedTileIcon, 2);
  EXPECT_EQ(lobby().tileNameText->text, "Blaze");
  const TileIcon& icon = *lobby().tileIcon;
  EXPECT_EQ(icon.imageTile->sprite, tile.spriteNormal);
  EXPECT_TRUE(icon.imageTile->gameObject().activeSelf());
  EXPECT_FALSE(icon.customizeTile->gameObject().activeSelf());
  EXPECT_EQ(icon.imageShadow->color, tile.colorShadow);
}

TEST_F(Lobby, SelectedDesignAboveTenThousandIsDrawnAsTheEditorDressesIt) {
  GameDataManager& tables = *GameDataManager::Instance();
  tables.tileDataLink.customizeBody = Swatch(22);
  tables.tileDataLink.cutomizeShadowColor = {engine::Color::Hex(0x111111), engine::Color::Hex(0x225588)};
  PartItems(CustomizePart::ClothTop).at(1).itemSprite = Swatch(24);
  PartItems(CustomizePart::Hair).at(2).itemSprite = Swatch(26);
  // The design is read at index 3, so the slots have to exist before at(3), which throws on a
  // missing index.
  for (int slot = 0; slot < 3; ++slot) player().AddCustomizeTileSlot();
  CustomizedTileData& design = player().GetCustomizedTileDatas().at(3);
  design.tileName = "Starry";
  design.clothTop = 1;
  design.hair = 2;
  design.bodyColor = engine::Color::Hex(0xC08A6A);

  // Numbers from 10000 up stand for the player's own designs: 10003 is the design at index 3,
  // since 10003 - 10000 = 3.
  player().SelectTile(10003);
  EXPECT_EQ(lobby().tileNameText->text, "Starry");
  const TileIcon& icon = *lobby().tileIcon;
  EXPECT_TRUE(icon.customizeTile->gameObject().activeSelf());
  EXPECT_FALSE(icon.imageTile->gameObject().activeSelf());
  // The top is item 1 and the expected shadow is the second colour of the list; the first,
  // 0x111111, is there to expose a wrong pick.
  EXPECT_EQ(icon.imageShadow->color, engine::Color::Hex(0x225588)) << "the ClothTop item's shadow colour";
  EXPECT_EQ(icon.customizeTile->body->sprite, tables.tileDataLink.customizeBody);
  EXPECT_EQ(icon.customizeTile->body->color, design.bodyColor);
  const auto layer = [&](CustomizePart part) { return icon.customizeTile->items[static_cast<size_t>(part)]; };
  EXPECT_EQ(layer(CustomizePart::ClothTop)->sprite, PartItems(CustomizePart::ClothTop).at(1).itemSprite);
  EXPECT_EQ(layer(CustomizePart::Hair)->sprite, PartItems(CustomizePart::Hair).at(2).itemSprite);
  EXPECT_FALSE(layer(CustomizePart::Eye)->gameObject().activeSelf()) << "an item without a picture draws nothing";
}

// Each mark is computed when its Set method runs, so every change of data below is followed by
// that call before the dot is read.
TEST_F(Lobby, MarksFollowTheirConditions) {
  LobbyManager& l = lobby();
  const auto dotShows = [](const NoticeMark& mark) { return mark.dot && mark.dot->activeSelf(); };

  // Either of the two static flags lights the select mark. The first is cleared before the second
  // is set, so that each is seen working alone.
  PopupTileSelect::showCustomTileSelectNotice = true;
  l.SetSelectButtonNotice();
  EXPECT_TRUE(dotShows(l.tileSelectNotice));
  PopupTileSelect::showCustomTileSelectNotice = false;
  l.SetSelectButtonNotice();
  EXPECT_FALSE(dotShows(l.tileSelectNotice));
  PopupTileSelect::showTileSelectNotice = true;
  l.SetSelectButtonNotice();
  EXPECT_TRUE(dotShows(l.tileSelectNotice));

  player().userData.dailySpinCount = 0;
  l.SetDailySpinNotice();
  EXPECT_TRUE(dotShows(l.dailySpinNotice));
  player().userData.dailySpinCount = 1;
  l.SetDailySpinNotice();
  EXPECT_FALSE(dotShows(l.dailySpinNotice));

  player().userData.isViewNewSongs = false;
  l.SetNewSongsNotice();
  EXPECT_TRUE(dotShows(l.newSongsNotice));
  player().userData.isViewNewSongs = true;
  l.SetNewSongsNotice();
  EXPECT_FALSE(dotShows(l.newSongsNotice));

  player().userData.openCustomizeCount = 0;
  l.SetCustomizeNotice();
  EXPECT_TRUE(dotShows(l.customizeNotice)) << "never opened";
  player().userData.openCustomizeCount = 2;
  l.SetCustomizeNotice();
  EXPECT_FALSE(dotShows(l.customizeNotice));
  // The open count is still 2 here, so the waiting item alone brings the mark back.
  player().userData.newCustomizeItemList = {ItemCode(CustomizePart::Eye, 2)};
  l.SetCustomizeNotice();
  EXPECT_TRUE(dotShows(l.customizeNotice)) << "a new item waits";
}

TEST_F(Lobby, VersusAndSpeedAreRefusedOffline) {
  SetNetwork(false);
  for (const char* button : {"PVPButton", "SpeedChallengeButton"}) {
    SCOPED_TRACE(button);
    TapButton(button);
    ASSERT_EQ(OpenTypes(), std::vector<PopupType>{PopupType::PopupWarning});
    const auto* warning = dynamic_cast<PopupWarning*>(PopupManager::Instance()->GetCurrentPopup());
    EXPECT_EQ(warning->textWarning->text, "No network");
    // Closing the warning uncovers the lobby for the second button and keeps the next OpenTypes
    // check down to one popup.
    PopupManager::Instance()->CloseAllPopup();
  }
  // A switch would need some frames to show, so time passes before the test concludes that none
  // began. The refusal also comes before the advert request and the play sound.
  Step(80);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Lobby");
  EXPECT_EQ(Plays("qorv_lobby_play"), 0);
  EXPECT_EQ(ads_->interstitialAsks, 0);
}

// The speed button floats above the banner; dragging moves it and never starts the mode, a plain
// tap does.
TEST_F(Lobby, TheSpeedButtonMovesWhenDraggedAndStartsOnATap) {
  // Online, so that the final tap is not stopped by the offline refusal and really reaches the
  // mode.
  SetNetwork(true);
  engine::GameObject* button = LobbyButton("SpeedChallengeButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->parent(), Find("Lobby")) << "over the screen, not in the menu";
  EXPECT_GE(SpeedChallengeButton::buttonPos.y, SpeedChallengeButton::kAboveBanner);

  const engine::Vector2 from = button->transform().worldRect().center();
  const engine::Vector2 to = from + engine::Vector2{300.f, 500.f};
  Drag(from, to, 12);
  Step(60);
  EXPECT_FALSE(LogContains("no scene SpeedChallengeGame")) << "a drag asks for no mode";
  // The drag flag has to be down again after the release, or the tap below could be mistaken for
  // the end of a drag.
  EXPECT_FALSE(button->GetComponent<SpeedChallengeButton>()->isDraged);
  const engine::Vector2 moved = button->transform().worldRect().center();
  EXPECT_NEAR(moved.x, to.x, 20.f);
  EXPECT_NEAR(moved.y, to.y, 20.f);

  Tap(moved);
  EXPECT_TRUE(LogContains("no scene SpeedChallengeGame")) << "a tap asks for the mode";
}

// With neither scene registered, a tap leaves a log line and nothing else: no popup, advert
// request or play sound. Those belong to a switch that can really happen, as the next test shows.
TEST_F(Lobby, VersusOnlineWithoutItsSceneStaysInTheLobby) {
  SetNetwork(true);
  TapButton("PVPButton");
  TapButton("SpeedChallengeButton");
  Step(80);
  EXPECT_TRUE(OpenTypes().empty());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Lobby");
  EXPECT_TRUE(LogContains("no scene PVPGame"));
  EXPECT_TRUE(LogContains("no scene SpeedChallengeGame"));
  EXPECT_EQ(ads_->interstitialAsks, 0);
  EXPECT_EQ(Plays("qorv_lobby_play"), 0);
}

TEST_F(Lobby, VersusOnlineEntersItsSceneWithAnAdvertRequest) {
  // An empty builder is enough to make the scene known, so the switch can run to its end.
  engine::SceneManager::Register("PVPGame", [] {});
  // Starts from a different value, so that reading LOBBY afterwards proves the button wrote it.
  PVPGameManager::enterWhere = PVPEnterWhere::INVITATION;
  SetNetwork(true);
  TapButton("PVPButton");
  EXPECT_EQ(PVPGameManager::enterWhere, PVPEnterWhere::LOBBY);
  EXPECT_EQ(ads_->interstitialAsks, 1);
  ASSERT_TRUE(StepUntil([] { return !SceneControlManager::Instance()->isSwitching(); }, 300));
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "PVPGame");
  EXPECT_EQ(Plays("qorv_lobby_play"), 1);
}

}  // namespace
}  // namespace emberglen
