#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/SceneControlManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/SceneGame.h"
#include "game/common/AutoPlayer.h"
#include "game/common/BoardCore.h"
#include "game/common/CustomizeTileUI.h"
#include "game/common/ShortTile.h"
#include "game/common/TileDesign.h"
#include "lobby/LobbySongButton.h"
#include "lobby/LockUI.h"
#include "lobby/PopupOpenPresentBox.h"
#include "lobby/PopupTileBuy.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/SongListScroll.h"
#include "lobby/TileListScroll.h"
#include "lobby/TileSelectButton.h"
#include "tests/customize/EditorFixture.h"
#include "tests/support/game/MarkedChart.h"

namespace emberglen {
namespace {

namespace fs = std::filesystem;

constexpr int kHair = 1;
constexpr const char* kName = "Ash Rider";

// One session through the real buttons: a run whose boxes are opened, a tile bought in the
// chooser, a design made in the editor, and the next run played in that design. The shipped
// assets with the song's chart beside them; the small tables of PlayerDataFixture, song 0 playing
// the chart, every box chance certain, boxes holding jewels or tile pieces.
class SessionScenario : public testing::EditorFixture {
 protected:
  void SetUp() override {
    assets_ = engine::testing::MakeTempFolder("session-scenario");
    for (const fs::directory_entry& shipped : fs::directory_iterator(EMBERGLEN_ASSETS_DIR)) {
      if (shipped.is_directory() && shipped.path().filename() != "JSON") {
        fs::create_directory_symlink(shipped.path(), assets_ / shipped.path().filename());
      }
    }
    fs::create_directories(assets_ / "JSON");
    // Played through with every box chance certain, this chart drops one box beside a chord of the
    // last marker span and one in bonus time.
    std::ofstream(assets_ / "JSON" / "session.json") << testing::MarkedChart(24, {2.f, 5.f, 8.f});
    engine::Resources::SetRoot(assets_);
    EditorFixture::SetUp();
    testing::RegisterClips({"qorv_box_open"});
    SceneGame::Register();

    GameDataManager* tables = GameDataManager::Instance();
    auto song = testing::MakeSong(0, UnlockType::Free, 0, Difficulty::Normal);
    song->songJsonName = "session";
    tables->songs[0] = song;
    tables->presentBoxDropData.clear();
    for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
      for (const int type : {0, 1}) tables->presentBoxDropData.push_back({difficulty, type, {100, 100, 100, 100}});
    }
    tables->presentBoxRewards.clear();
    tables->presentBoxRewardOrder.clear();
    // Shares under which this seed's two boxes draw one of each.
    const struct {
      RewardType type;
      int percentage;
      std::vector<int> amounts;
    } rewards[] = {{RewardType::Jewel, 40, {17, 23}}, {RewardType::TilePiece, 60, {1}}};
    for (const auto& reward : rewards) {
      PresentBoxRewardSheetData row;
      row.rewardtype = reward.type;
      row.percentage = reward.percentage;
      row.easy = row.normal = row.hard = reward.amounts;
      tables->presentBoxRewards[reward.type] = row;
      tables->presentBoxRewardOrder.push_back(reward.type);
    }
    // The hair the design wears gets its shipped picture, so the board's drawing of it can be seen.
    tables->customizeItemHair[kHair].itemSprite = tables->tileDataLink.customizeItemHair.at(kHair);

    player().GainJewel(1000);
    // The day's spins are used, so the lobby opens nothing of its own on the way back.
    player().userData.dailySpinCount = 11;
    player().GainCustomItemCollect(kHair, CustomizePart::Hair, 1, EarnedBy::GiftBox, false);
    // The lobby again, so its song list shows the song that plays the chart.
    ShowLobby();
    PopupManager::Instance()->CloseAllPopup();
    Step();
  }

  void TearDown() override {
    GameManager::currentSong.reset();
    EditorFixture::TearDown();
    engine::Resources::SetRoot({});
    fs::remove_all(assets_);
  }

  static Popup* Top() { return PopupManager::Instance()->GetCurrentPopup(); }

  void TapInTop(const std::string& path) {
    ASSERT_NE(Top(), nullptr) << "a popup to hold " << path;
    engine::GameObject* target = Top()->gameObject().Find(path);
    ASSERT_NE(target, nullptr) << ToString(Top()->type) << " has no " << path;
    TapObject(*target);
    Step(2);
  }

  // The first song card's play button, then the game scene with the bot at the board.
  void PlayFirstSong() {
    ASSERT_NE(SongListScroll::current, nullptr);
    const LobbySongButton* card = SongListScroll::current->GetSongButton(0);
    ASSERT_NE(card, nullptr) << "the first song card";
    ASSERT_TRUE(card->playButton->gameObject().activeInHierarchy()) << "song 0 is free to play";
    TapObject(card->playButton->gameObject());
    ASSERT_TRUE(StepUntil([] { return GameManager::HasInstance() && !SceneControlManager::Instance()->isSwitching(); },
                          500))
        << "the play button opens the game scene";
    Step(2);
    engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();
  }

  static bool IsOpen(PopupType type) {
    const std::vector<PopupType> open = OpenTypes();
    return std::find(open.begin(), open.end(), type) != open.end();
  }

  static std::string OpenNames() {
    std::string names;
    for (const PopupType type : OpenTypes()) names += std::string(ToString(type)) + " ";
    return names;
  }

  static TileSelectButton* TileButton(const PopupTileSelect& chooser, int id) {
    for (const auto& view : chooser.tileListScroll->items) {
      auto* button = dynamic_cast<TileSelectButton*>(view.get());
      if (button && button->tileData.id == id) return button;
    }
    return nullptr;
  }

  fs::path assets_;
};

TEST_F(SessionScenario, BoxesThenABoughtTileThenAMadeDesignWhichTheNextRunWears) {
  // The run: its two boxes open before the result and their rewards reach the record.
  ASSERT_NO_FATAL_FAILURE(PlayFirstSong());
  ASSERT_TRUE(StepUntil([] { return PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupOpenPresentBox; },
                        6000))
      << "the played-through run ends on its boxes";
  EXPECT_EQ(GameManager::Instance()->getPresentBoxCount, 2);
  const int jewels = player().GetOwnJewel();
  std::map<int, int> pieces;
  for (const auto& [id, tile] : GameDataManager::Instance()->tiles) pieces[id] = player().GetTileCollect(id);
  Step(20);
  ASSERT_NO_FATAL_FAILURE(TapInTop("Card/PresentBox"));
  auto* boxes = dynamic_cast<PopupOpenPresentBox*>(Top());
  ASSERT_NE(boxes, nullptr) << "the boxes wait for the claim";
  ASSERT_EQ(boxes->rewards.size(), 2u);
  int drawnJewels = 0;
  for (const RewardInfo& reward : boxes->rewards) {
    if (reward.reward == RewardType::Jewel) {
      drawnJewels += reward.amount;
    } else {
      ASSERT_EQ(reward.reward, RewardType::TilePiece) << "the table holds jewels and pieces only";
      pieces[reward.extraID] += reward.amount;
    }
  }
  EXPECT_EQ(player().GetOwnJewel(), jewels + drawnJewels);
  for (const auto& [id, count] : pieces) EXPECT_EQ(player().GetTileCollect(id), count) << "pieces of tile " << id;
  Step(20);
  ASSERT_NO_FATAL_FAILURE(TapInTop("Card/ClaimButton"));
  ASSERT_TRUE(StepUntil([] { return IsOpen(PopupType::PopupGameResult); }, 100))
      << "the claim opens the result; open: " << OpenNames();
  Step(20);
  // A first clear may ask for a review over the result; its close button declines.
  if (Top()->type == PopupType::PopupGoToReview) {
    ASSERT_NO_FATAL_FAILURE(TapInTop("Card/CloseButton"));
  }
  ASSERT_EQ(Top()->type, PopupType::PopupGameResult) << "open: " << OpenNames();

  // Back in the lobby through the result's button.
  Step(60);
  ASSERT_NO_FATAL_FAILURE(TapInTop("Card/LobbyButton"));
  ASSERT_TRUE(StepUntil([] { return SceneLobby::IsCurrent() && !SceneControlManager::Instance()->isSwitching(); }, 300))
      << "the result's lobby button leads to the lobby";
  Step(60);
  ASSERT_EQ(Top(), nullptr) << "nothing over the lobby after the run: " << OpenNames();

  // The chooser: tile 1's lock box, then the buy popup's Unlock button.
  TapNamed("Lobby/SafeArea/Body/TileSelectButton");
  Step(30);
  auto* chooser = dynamic_cast<PopupTileSelect*>(Top());
  ASSERT_NE(chooser, nullptr) << "the tile button opens the chooser";
  TileSelectButton* jewelTile = TileButton(*chooser, 1);
  ASSERT_NE(jewelTile, nullptr);
  TapObject(jewelTile->lockUI->gameObject());
  Step(20);
  auto* buy = dynamic_cast<PopupTileBuy*>(Top());
  ASSERT_NE(buy, nullptr) << "the lock box opens the buy popup";
  const int beforeBuy = player().GetOwnJewel();
  TapObject(buy->buyButton->gameObject());
  Step(20);
  EXPECT_EQ(player().GetOwnJewel(), beforeBuy - 100);
  EXPECT_TRUE(player().IsUnLockedTile(1));
  EXPECT_EQ(player().GetSelectedTileID(), 1);
  ASSERT_NO_FATAL_FAILURE(TapInTop("Card/OkButton"));
  Step(20);
  ASSERT_EQ(Top(), chooser) << "the announcement closes onto the chooser";
  ASSERT_NO_FATAL_FAILURE(TapInTop("Card/CloseButton"));
  Step(20);
  ASSERT_EQ(Top(), nullptr) << "the chooser closes";

  // The editor: a second design, dressed and named, applied on leaving.
  ASSERT_NO_FATAL_FAILURE(MakeSecondDesign(kHair, kName));
  ASSERT_EQ(player().GetSelectedTileID(), 10001);
  const CustomizedTileData& made = player().GetCustomizedTileDatas()[1];
  EXPECT_EQ(made.tileName, kName);
  EXPECT_EQ(made.hair, kHair);

  // The next run from the song card: the board's tiles draw that design.
  ASSERT_NO_FATAL_FAILURE(PlayFirstSong());
  EXPECT_EQ(TileDesign::SelectedPlayerDesign(), &made);
  const auto& hairPicture = GameDataManager::Instance()->tileDataLink.customizeItemHair.at(kHair);
  ASSERT_NE(hairPicture, nullptr);
  int drawn = 0;
  for (BoardTile* tile : BoardCore::Current()->createdTile) {
    const auto* shortTile = dynamic_cast<ShortTile*>(tile);
    if (!shortTile || !shortTile->gameObject().activeInHierarchy()) continue;
    ASSERT_NE(shortTile->customizeTile, nullptr);
    EXPECT_TRUE(shortTile->customizeTile->gameObject().activeSelf()) << shortTile->gameObject().name();
    const engine::Image* hair = shortTile->customizeTile->items[static_cast<size_t>(CustomizePart::Hair)];
    EXPECT_EQ(hair->sprite.get(), hairPicture.get()) << shortTile->gameObject().name() << " wears the design's hair";
    ++drawn;
  }
  EXPECT_GT(drawn, 0) << "the board has laid its short tiles";
}

}  // namespace
}  // namespace emberglen
