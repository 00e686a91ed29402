#include <gtest/gtest.h>

#include <memory>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/LocalizingStringManager.h"
#include "frame/SceneControlManager.h"
#include "game/classic/GameManager.h"
#include "game/common/TierInfo.h"
#include "game/common/TierUI.h"
#include "lobby/LobbySongButton.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

class SongCard : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto& texts = LocalizingStringManager::Instance()->dicStringByKey;
    texts["Song_Info_4"] = "James Pierpont - Jingle Bells";
    texts["Difficulty_Hard"] = "Hard";
    song_ = std::make_shared<SongData>();
    song_->id = 4;
    song_->difficulty = Difficulty::Hard;
    GameDataManager::Instance()->songs[4] = song_;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    card_ = LobbySongButton::Create(canvas);
  }

  void TearDown() override {
    GameManager::currentSong.reset();
    EngineFixture::TearDown();
  }

  std::shared_ptr<SongData> song_;
  LobbySongButton* card_ = nullptr;
};

TEST_F(SongCard, ShowsTheSongAsTheListDoes) {
  PlayerDataManager::Instance()->SetSongTier(4, 2);
  card_->SetData(song_, -1, std::nullopt);
  EXPECT_EQ(card_->textNumber->text, "5.");
  EXPECT_EQ(card_->textSongName->text, "Jingle Bells");
  EXPECT_EQ(card_->textComposer->text, "James Pierpont");
  EXPECT_EQ(card_->textDifficulty->text, "Hard");
  EXPECT_EQ(card_->imageDifficulty->color, LobbySongButton::DifficultyColor(Difficulty::Hard));
  EXPECT_EQ(card_->tierUI->tierImages[1]->sprite, TierInfo::GeTierImageOn(0));
  EXPECT_EQ(card_->tierUI->tierImages[2]->sprite, TierInfo::GeTierImageOff(0)) << "unreached tiers show unlit";
  EXPECT_FALSE(card_->textRankChange->gameObject().activeSelf());
}

TEST_F(SongCard, PlayButtonStartsTheSongInTheGameScene) {
  int built = 0;
  engine::SceneManager::Register("Game", [&] { ++built; });
  card_->SetData(song_, -1, std::nullopt);
  Step(2);
  const engine::Vector2 play = card_->playButton->gameObject().transform().worldRect().center();
  Tap(play);
  Tap(play);
  EXPECT_EQ(GameManager::currentSong, song_);
  ASSERT_TRUE(StepUntil([] { return !SceneControlManager::Instance()->isSwitching(); }, 400));
  EXPECT_EQ(built, 1) << "two quick taps start one switch";
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
}

}  // namespace
}  // namespace emberglen
