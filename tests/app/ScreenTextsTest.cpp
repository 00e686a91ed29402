// Every text the game draws comes from the text table, but for numbers and their formats. The
// table is swapped for one whose every text is marked, the real screens are played through headless,
// and every label on screen is read: one that shows anything unmarked was written by the code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/soak/HeadlessGame.h"
#include "app/soak/ScreenFinger.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupCommon.h"
#include "frame/PopupManager.h"
#include "frame/PopupWarning.h"
#include "frame/SceneControlManager.h"
#include "frame/SceneLoading.h"
#include "frame/TitleText.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/PopupRewardAd.h"
#include "game/common/AutoPlayer.h"
#include "game/common/LaneKeyLabels.h"
#include "lobby/LobbySongButton.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/SceneLobby.h"
#include "lobby/SongListScroll.h"
#include "services/AdNetworkManager.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"
#include "services/adsdk/AdOverlay.h"
#include "services/adsdk/BannerAdPanel.h"
#include "services/adsdk/FullScreenAdPanel.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using ::testing::IsEmpty;

constexpr std::string_view kOpen = "\u27E6";
constexpr std::string_view kClose = "\u27E7";

// Every piece of the text between dashes is marked on its own, so the halves of a song's
// "Composer - Title" line stay marked when the screens split it.
std::string Marked(const std::string& text) {
  std::string marked;
  size_t start = 0;
  for (size_t dash = text.find('-');; dash = text.find('-', start)) {
    const std::string piece = text.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
    if (!piece.empty()) marked.append(kOpen).append(piece).append(kClose);
    if (dash == std::string::npos) return marked;
    marked += '-';
    start = dash + 1;
  }
}

// The text with its marked pieces taken out, a marked text filled into another one included;
// `marked` tells whether it had any.
std::string WithoutMarkedPieces(const std::string& text, bool& marked) {
  std::string rest;
  int depth = 0;
  for (size_t at = 0; at < text.size();) {
    if (text.compare(at, kOpen.size(), kOpen) == 0) {
      ++depth;
      marked = true;
      at += kOpen.size();
    } else if (depth > 0 && text.compare(at, kClose.size(), kClose) == 0) {
      --depth;
      at += kClose.size();
    } else {
      if (depth == 0) rest += text[at];
      ++at;
    }
  }
  return rest;
}

// Numbers and the formats they are shown in: "x3", "+20", "99+", "/10", "7. ", "0:12".
bool IsNumberFormat(std::string_view text) { return text.find_first_not_of("0123456789 +-x/.,:%") == text.npos; }

class ScreenTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::testing::MakeTempFolder("emberglen-screen-texts");
    engine::Clock::SetLocal({2026, 12, 23, 10, 0, 0});
    engine::Log::SetStderrEnabled(false);
    game_ = std::make_unique<HeadlessGame>(HeadlessGame::Options{folder_ / "data", "en", 7, true});
    for (auto& [key, text] : LocalizingStringManager::Instance()->dicStringByKey) text = Marked(text);
    ASSERT_TRUE(game_->Start(std::cerr));
    finger_ = std::make_unique<ScreenFinger>(game_->backend());
  }

  void TearDown() override {
    finger_.reset();
    game_.reset();
    engine::Log::SetStderrEnabled(true);
    engine::Clock::UseSystemClock();
    PopupOvGoogleFamiliesPolicy::ShowPopup = false;
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      finger_->Advance();
      game_->engine().Step();
    }
  }

  template <typename Predicate>
  bool StepUntil(Predicate condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  // Every label on screen, with the path of its object, that shows more than marked texts and
  // numbers. The table writes neither the game's title, which is the title art's, nor the lane keys,
  // which are the player's own bindings.
  static std::vector<std::string> StrayTexts(int& markedLabels) {
    std::vector<std::string> stray;
    for (const auto& root : engine::World::Current().roots()) {
      std::vector<engine::Text*> labels;
      root->GetComponentsInChildren(labels);
      for (const engine::Text* label : labels) {
        if (!label->enabled() || label->text.empty() || label->gameObject().GetComponent<TitleText>() ||
            label->gameObject().GetComponentInParent<LaneKeyLabels>()) {
          continue;
        }
        bool marked = false;
        const std::string rest = WithoutMarkedPieces(label->text, marked);
        if (marked) ++markedLabels;
        if (!IsNumberFormat(rest)) stray.push_back(label->gameObject().path() + ": \"" + label->text + "\"");
      }
    }
    return stray;
  }

  // `withTableTexts`: the screen is one that shows some, so finding none means the walk missed it.
  void ExpectTableTextsOnly(const std::string& screen, bool withTableTexts = true) {
    int marked = 0;
    EXPECT_THAT(StrayTexts(marked), IsEmpty()) << screen;
    if (withTableTexts) {
      EXPECT_GT(marked, 0) << screen << " shows no text of the table";
    }
  }

  // Once the loading panel of `type` covers the switch, with its hint.
  void ExpectTableTextsOnLoadingPanel(int type, const std::string& screen) {
    ASSERT_TRUE(StepUntil(
        [type] {
          const engine::CanvasGroup* panel = SceneControlManager::Instance()->sceneLoading->Panel(type);
          return panel->gameObject().activeInHierarchy() && panel->alpha >= 1.f;
        },
        500))
        << screen;
    ExpectTableTextsOnly(screen);
  }

  static Popup* Top() { return PopupManager::HasInstance() ? PopupManager::Instance()->GetCurrentPopup() : nullptr; }
  static bool TopIs(PopupType type) { return Top() && Top()->type == type; }

  static GameObject* Named(const GameObject& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
      GameObject* child = root.GetChild(i);
      if (!child->activeInHierarchy()) continue;
      if (child->name() == name) return child;
      if (GameObject* found = Named(*child, name)) return found;
    }
    return nullptr;
  }

  // Taps `target` once the finger is free and nothing covers it, then lets the tap land.
  bool TapWhenReady(const std::function<GameObject*()>& target, int maxFrames = 300) {
    const bool tapped = StepUntil(
        [&] {
          GameObject* object = finger_->busy() ? nullptr : target();
          return object && finger_->Tap(*object);
        },
        maxFrames);
    Step(2);
    return tapped;
  }
  bool TapInTop(PopupType type, std::string_view name) {
    return TapWhenReady([&]() -> GameObject* { return TopIs(type) ? Named(Top()->gameObject(), name) : nullptr; });
  }

  bool SwitchDone(int maxFrames = 1500) {
    const bool done =
        StepUntil([] { return SceneControlManager::HasInstance() && !SceneControlManager::Instance()->isSwitching(); },
                  maxFrames);
    Step(60);
    return done;
  }

  // The lobby shown and its opening popups open.
  bool ReachLobby() {
    return StepUntil([] { return SceneLobby::IsCurrent(); }, 1500) && SwitchDone();
  }

  // Past the age gate, which the maker's server is taken to require.
  void PassTheAgeGate() {
    PopupOvGoogleFamiliesPolicy* gate = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
          gate = engine::FindObjectOfType<PopupOvGoogleFamiliesPolicy>();
          return gate && gate->ObjView->activeInHierarchy();
        },
        300));
    ExpectTableTextsOnly("the title with the age gate");
    gate->OnInputAgeChanged("30");
    ASSERT_TRUE(TapWhenReady([&] { return &gate->ButtonAccept->gameObject(); }));
  }

  static const adsdk::FullScreenAdPanel* OpenAdvert() {
    const GameObject* overlay = nullptr;
    for (const auto& root : engine::World::Current().roots()) {
      if (root->name() == adsdk::AdOverlay::kName) overlay = root.get();
    }
    if (!overlay) return nullptr;
    for (const char* name : {adsdk::FullScreenAdPanel::kInterstitialName, adsdk::FullScreenAdPanel::kRewardedName}) {
      const GameObject* panel = Named(*overlay, name);
      const auto* advert = panel ? panel->GetComponent<adsdk::FullScreenAdPanel>() : nullptr;
      if (advert && advert->isOpen()) return advert;
    }
    return nullptr;
  }

  void PressBack() {
    game_->backend().InjectKey({engine::KeyCode::Escape, true, false});
    Step();
    game_->backend().InjectKey({engine::KeyCode::Escape, false, false});
    Step();
  }

  // The bot that plays the run, missing the first tile of `missAtRow`.
  AutoPlayer* Bot(int missAtRow) {
    GameObject* holder = GameObject::Create("ScreenTextsBot");
    engine::DontDestroyOnLoad(holder);
    AutoPlayer* bot = holder->AddComponent<AutoPlayer>();
    bot->missAtRow = missAtRow;
    return bot;
  }

  fs::path folder_;
  std::unique_ptr<HeadlessGame> game_;
  std::unique_ptr<ScreenFinger> finger_;
};

// A first start: the age gate, the tutorial into the first run, the continue offer and its advert,
// the restart tile, the pause panel, the jewels-for-a-video offer, the result and the review prompt.
TEST_F(ScreenTexts, FirstSessionShowsOnlyTableTexts) {
  PopupOvGoogleFamiliesPolicy::ShowPopup = true;
  PassTheAgeGate();
  ExpectTableTextsOnLoadingPanel(2, "the title's loading panel");
  ASSERT_TRUE(ReachLobby());
  ASSERT_TRUE(TopIs(PopupType::PopupTutorialTileSelect));
  ExpectTableTextsOnly("the lobby with the first tile choice");

  ASSERT_TRUE(TapInTop(PopupType::PopupTutorialTileSelect, "TutorialTile1"));
  ASSERT_TRUE(StepUntil([] { return TopIs(PopupType::PopupTutorialBloker); }, 100));
  Step(20);
  ExpectTableTextsOnly("the tutorial pointer");

  ASSERT_TRUE(TapInTop(PopupType::PopupTutorialBloker, "Window"));
  ExpectTableTextsOnLoadingPanel(3, "the first run's loading panel");
  ASSERT_TRUE(StepUntil([] { return GameManager::HasInstance(); }, 1500) && SwitchDone());
  ExpectTableTextsOnly("a run's start screen");

  AutoPlayer* bot = Bot(8);
  ASSERT_TRUE(StepUntil(
      [] { return GameManager::Instance()->isPlaying && GameBoardManager::Instance()->GetCurrentRow() >= 4; }, 1500));
  ExpectTableTextsOnly("mid-run", false);

  ASSERT_TRUE(StepUntil([] { return TopIs(PopupType::PopupGameOver); }, 1500));
  bot->SetEnabled(false);
  Step(20);
  ExpectTableTextsOnly("the continue offer");

  auto* offer = static_cast<PopupGameOver*>(Top());
  ASSERT_TRUE(TapWhenReady([&] { return &offer->rewardAdRestartButton->gameObject(); }));
  ASSERT_TRUE(StepUntil([] { return OpenAdvert() != nullptr; }, 200));
  Step(20);
  ExpectTableTextsOnly("a rewarded advert");
  ASSERT_TRUE(StepUntil([] { return OpenAdvert()->watched(); }, 50 * 10));
  ASSERT_TRUE(TapWhenReady([] { return Named(OpenAdvert()->gameObject(), adsdk::FullScreenAdPanel::kCloseName); }));
  ASSERT_TRUE(StepUntil([] { return !OpenAdvert() && !Top(); }, 200));
  Step(10);
  ExpectTableTextsOnly("paused on the restart tile");

  PressBack();
  ASSERT_TRUE(StepUntil([] { return TopIs(PopupType::PopupPause); }, 100));
  Step(20);
  ExpectTableTextsOnly("the pause panel");
  PressBack();
  ASSERT_TRUE(StepUntil([] { return !Top(); }, 100));
  Step(10);

  engine::Destroy(&bot->gameObject());
  bot = Bot(GameBoardManager::Instance()->GetCurrentRow() + 6);
  ASSERT_TRUE(StepUntil([] { return TopIs(PopupType::PopupGameOver); }, 3000));
  bot->SetEnabled(false);
  PlayerDataManager::Instance()->userData.jewel = 0;
  offer = static_cast<PopupGameOver*>(Top());
  ASSERT_TRUE(TapWhenReady([&] { return &offer->useJewelRestartButton->gameObject(); }));
  ASSERT_TRUE(StepUntil([] { return TopIs(PopupType::PopupRewardAd); }, 50));
  Step(20);
  ExpectTableTextsOnly("the jewels-for-a-video offer");

  ASSERT_TRUE(TapInTop(PopupType::PopupRewardAd, "CloseButton"));
  ASSERT_TRUE(
      TapWhenReady([&] { return TopIs(PopupType::PopupGameOver) ? &offer->closeButton->gameObject() : nullptr; }));
  ASSERT_TRUE(StepUntil([] { return TopIs(PopupType::PopupGameResult); }, 500));
  Step(60);
  ExpectTableTextsOnly("the result");

  ASSERT_NE(PopupManager::Instance()->Open(PopupType::PopupGoToReview), nullptr);
  Step(30);
  ExpectTableTextsOnly("the review prompt");
}

// A returning player's lobby: each tab, with the banner advert, the updated-songs popup, every
// warning and question, an interstitial advert, and a run's start screen with both tempos.
TEST_F(ScreenTexts, LobbyAndItsPopupsShowOnlyTableTexts) {
  PlayerDataManager::Instance()->isFirstPlay = false;
  ASSERT_TRUE(ReachLobby());
  ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<adsdk::BannerAdPanel>() != nullptr; }, 200));
  SongListScroll& list = *SongListScroll::current;
  for (engine::Toggle* tab : list.tapToggles) {
    ASSERT_TRUE(TapWhenReady([&] { return &tab->gameObject(); }));
    Step(20);
    ExpectTableTextsOnly("the lobby's " + tab->gameObject().name() + " tab");
  }

  auto* updated =
      dynamic_cast<PopupShowUpdatedSongs*>(PopupManager::Instance()->Open(PopupType::PopupShowUpdatedSongs));
  ASSERT_NE(updated, nullptr);
  updated->SetData({list.songDataList.begin(), list.songDataList.begin() + 3});
  Step(30);
  ExpectTableTextsOnly("the updated songs");
  PopupManager::Instance()->CloseAllPopup();
  Step(30);

  for (int type = 0; type <= static_cast<int>(WarningMessageType::Not_Enough_Bonus_Point); ++type) {
    auto* warning = dynamic_cast<PopupWarning*>(PopupManager::Instance()->Open(PopupType::PopupWarning));
    ASSERT_NE(warning, nullptr);
    warning->SetData(static_cast<WarningMessageType>(type));
    Step(30);
    ExpectTableTextsOnly("warning " + std::to_string(type));
    PopupManager::Instance()->CloseAllPopup();
    Step(30);
  }
  for (const QuestionMessageType type : {QuestionMessageType::Quit_Game, QuestionMessageType::Apply_Custom_Tile}) {
    auto* question = dynamic_cast<PopupCommon*>(PopupManager::Instance()->Open(PopupType::PopupCommon));
    ASSERT_NE(question, nullptr);
    question->SetData(type, [] {});
    Step(30);
    ExpectTableTextsOnly(std::string("question ") + QuestionMessageKey(type));
    PopupManager::Instance()->CloseAllPopup();
    Step(30);
  }

  ASSERT_TRUE(
      StepUntil([] { return AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::Result); }, 200));
  ASSERT_TRUE(StepUntil([] { return OpenAdvert() != nullptr; }, 200));
  Step(20);
  ExpectTableTextsOnly("an interstitial advert");
  ASSERT_TRUE(TapWhenReady([] {
    return OpenAdvert() && OpenAdvert()->canClose()
               ? Named(OpenAdvert()->gameObject(), adsdk::FullScreenAdPanel::kCloseName)
               : nullptr;
  }));
  ASSERT_TRUE(StepUntil([] { return !OpenAdvert(); }, 100));

  ASSERT_TRUE(TapWhenReady([&] { return &list.tapToggles[0]->gameObject(); }));
  ASSERT_TRUE(TapWhenReady([&]() -> GameObject* {
    LobbySongButton* first = list.GetSongButton(0);
    return first && first->playButton ? &first->playButton->gameObject() : nullptr;
  }));
  ExpectTableTextsOnLoadingPanel(1, "a run's loading panel");
  ASSERT_TRUE(StepUntil([] { return GameManager::HasInstance(); }, 1500) && SwitchDone());
  ExpectTableTextsOnly("a run's start screen with both tempos");
}

}  // namespace
}  // namespace emberglen::app
