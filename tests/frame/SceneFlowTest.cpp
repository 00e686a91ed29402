/*
 * Runs scene switches on a stepped engine and checks what each switch does to scenes, popups,
 * panels, analytics and saved data. The lobby and title are the registered scenes of the program,
 * while counting scenes stand in for the two game scenes and write into one file-wide table. A
 * test usually opens a start scene directly, asks the scene control manager for a switch, steps
 * frames until it stops switching, then reads the table and the static scene types. A request made
 * during a switch is dropped, so a test has to let one switch finish before it starts the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/FirstLoadObjectTemplate.h"
#include "data/GlobalSetting.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/RecordTime.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frame/ApplicationManager.h"
#include "frame/FirstLoadObject.h"
#include "frame/LoadingText.h"
#include "frame/PopupCommon.h"
#include "frame/SceneControlManager.h"
#include "frame/SceneLoading.h"
#include "lobby/SceneLobby.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"
#include "services/SceneTitle.h"
#include "song/InstrumentSamples.h"
#include "song/SoundfontFile.h"
#include "tests/frame/PopupFixture.h"
#include "tests/song/ClipLevels.h"

namespace emberglen {
namespace {

using engine::GameObject;
using testing::ProbePopup;

// One row of the table. Fields start at zero, so a scene that was never built or shown reads as
// zeros.
struct SceneCounts {
  int builds = 0;
  int shows = 0;
  int hides = 0;
  int completes = 0;
  // The most opaque loading panel when the scene was shown.
  float coverAtShow = 0.f;
};

// Kept outside the scene objects so that the numbers outlive them. Reading a missing type through
// operator[] adds a zero row, and SetUp clears the table so that no test sees another's calls.
std::map<SceneType, SceneCounts> counts;

// A scene object that counts the switch's calls on it.
class CountingScene : public SceneClass {
 public:
  void OnSceneHide() override { ++counts[sceneType].hides; }
  void OnSceneShow() override {
    ++counts[sceneType].shows;
    const SceneLoading* loading = SceneControlManager::Instance()->sceneLoading;
    // The highest alpha among active panels is kept. An inactive panel is skipped because its
    // alpha says nothing about what is on the screen. Each type from 1 to 3 must have a panel, as
    // the result is used without a null check.
    for (int type = 1; type <= 3; ++type) {
      const engine::CanvasGroup* panel = loading->Panel(type);
      if (panel->gameObject().activeSelf())
        counts[sceneType].coverAtShow = std::max(counts[sceneType].coverAtShow, panel->alpha);
    }
    // The base class runs last, so the cover is measured before its own show handling can change
    // anything.
    SceneClass::OnSceneShow();
  }
  void OnSceneLoadComplete() override { ++counts[sceneType].completes; }
};

// The builder runs later, once for each load of the scene, so it captures the type by value and
// counts a build on each run.
void RegisterCountingScene(SceneType type) {
  engine::SceneManager::Register(ToString(type), [type] {
    ++counts[type].builds;
    GameObject* root = GameObject::Create(ToString(type));
    // The root stays inactive until sceneType is set; otherwise the component could be activated
    // while it still has no proper row to count in.
    root->SetActive(false);
    root->AddComponent<CountingScene>()->sceneType = type;
    root->SetActive(true);
  });
}

// Counts components of one type over all roots of the current world. The vector is shared by the
// loop, so the total depends on each call adding to what is already there.
template <typename T>
int CountOf() {
  std::vector<T*> found;
  for (const auto& root : engine::World::Current().roots()) root->GetComponentsInChildren(found, true);
  return static_cast<int>(found.size());
}

class SceneFlow : public testing::PopupFixture {
 protected:
  // The policy flag is static and the table is global, so both are reset by hand.
  // SpeedChallengeGame is left unregistered, which the refusal test depends on.
  void SetUp() override {
    PopupFixture::SetUp();
    counts.clear();
    PopupOvGoogleFamiliesPolicy::IsComplete = false;
    RegisterFirstLoadObjectTemplate();
    SceneLobby::Register();
    SceneTitle::Register();
    RegisterCountingScene(SceneType::Game);
    RegisterCountingScene(SceneType::PVPGame);
  }

  // Goes straight to the engine's scene manager, so the start scene comes up without a loading
  // panel or a switch. The two frames let it settle before a test looks at it.
  void Open(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    Step(2);
  }

  // Looked up on each call instead of being kept, because the objects do not exist until a start
  // scene has brought them up, and a restart replaces them. Call these after Open.
  static SceneControlManager& Scenes() { return *SceneControlManager::Instance(); }
  static SceneLoading& Loading() { return *Scenes().sceneLoading; }

  // Gives up after 600 frames and returns false. It is also true when no switch was running, so it
  // does not prove that a request was accepted; tests check the scene type or the counts as well.
  bool SwitchDone() {
    return StepUntil([] { return !SceneControlManager::Instance()->isSwitching(); }, 600);
  }

  // Reads the log from its start on each call, so the result holds every matching event so far, in
  // the order written. A file that cannot be opened gives an empty list, and a line without an
  // "event" key compares as null and is passed over.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(dataDir() / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] == name) found.push_back(event);
    }
    return found;
  }
};

// Each pass starts in another scene and then visits the others. A count of zero would mean that
// the start scene failed to bring the set up, and a count of two that a later scene made its own.
TEST_F(SceneFlow, PersistentSetExistsOnceWhicheverSceneStarts) {
  for (const char* start : {"Lobby", "Game", "Title"}) {
    SCOPED_TRACE(start);
    // A fresh engine for each pass keeps the previous pass's set out of the counts. The template
    // is registered and the policy flag cleared again, while the scene builders from SetUp are
    // used as they stand.
    RestartEngine();
    RegisterFirstLoadObjectTemplate();
    PopupOvGoogleFamiliesPolicy::IsComplete = false;
    Open(start);
    // The title moves on to the lobby by itself. The loop below must wait for that switch to end,
    // or its first request would be dropped.
    if (std::string(start) == "Title") {
      ASSERT_TRUE(StepUntil([] { return SceneControlManager::currentSceneType == SceneType::Lobby; }, 60));
      ASSERT_TRUE(SwitchDone());
    }
    // The round ends in the lobby, which is what makes the low frame rate the expected one below.
    // Starting from Game, the first step also covers a switch from a scene to itself.
    for (SceneType next : {SceneType::Game, SceneType::Lobby, SceneType::PVPGame, SceneType::Lobby}) {
      Scenes().LoadSceneAsync(next, LoadingType::Fade_Default, 0.1f);
      ASSERT_TRUE(SwitchDone());
      ASSERT_EQ(SceneControlManager::currentSceneType, next);
    }
    EXPECT_EQ(CountOf<FirstLoadObject>(), 1);
    EXPECT_EQ(CountOf<SceneControlManager>(), 1);
    EXPECT_EQ(CountOf<SceneLoading>(), 1);
    EXPECT_EQ(CountOf<PopupManager>(), 1);
    EXPECT_EQ(CountOf<UIManager>(), 1);
    EXPECT_EQ(CountOf<PlayerDataManager>(), 1);
    EXPECT_EQ(CountOf<ApplicationManager>(), 1);
    EXPECT_TRUE(SceneClass::isLoadedFirstObject) << "the scenes after the first found the set";
    EXPECT_NE(PopupManager::Instance()->gameObject().GetComponentInParent<FirstLoadObject>(), nullptr)
        << "the managers live under the set";
    EXPECT_EQ(engine::Time::targetFrameRate(), GlobalSetting::LOW_FPS) << "the lobby runs at the low rate";
  }
}

// Sends requests in the same frame and some frames later, for the same scene and for another, and
// through both entry points. Only the first may have any effect.
TEST_F(SceneFlow, QuickRequestsDuringASwitchAreDropped) {
  Open("Lobby");
  Scenes().LoadSceneAsync(SceneType::Game, LoadingType::Fade_Default, 1.f);
  Scenes().LoadSceneAsync(SceneType::Game, LoadingType::Fade_Default, 1.f);
  Step(5);
  Scenes().LoadSceneAsync(SceneType::PVPGame, LoadingType::Fade_Default, 1.f);
  Scenes().LoadScene(SceneType::PVPGame);
  ASSERT_TRUE(SwitchDone());
  // Extra frames after the switch, so that a request that had been queued instead of dropped would
  // have time to show up in the counts.
  Step(5);
  EXPECT_EQ(counts[SceneType::Game].builds, 1);
  EXPECT_EQ(counts[SceneType::PVPGame].builds, 0);
  EXPECT_EQ(counts[SceneType::Game].shows, 1);
  EXPECT_EQ(counts[SceneType::Game].completes, 1);
  EXPECT_EQ(SceneControlManager::oldSceneType, SceneType::Lobby);
  EXPECT_EQ(SceneControlManager::currentSceneType, SceneType::Game);
  EXPECT_FALSE(Loading().defaultPanel->gameObject().activeSelf()) << "the panel is put away after its fade";

  Scenes().LoadSceneAsync(SceneType::Lobby, LoadingType::Fade_Default, 0.f);
  // No frame is stepped between the request and this check, so the hide call has to happen inside
  // LoadSceneAsync itself.
  EXPECT_EQ(counts[SceneType::Game].hides, 1) << "the scene left is told at once";
  ASSERT_TRUE(SwitchDone());

  // A refused request must leave the state as it was. If the manager stayed in its switching
  // state, each later request would be dropped.
  Scenes().LoadSceneAsync(SceneType::SpeedChallengeGame, LoadingType::Fade_Default, 1.f);
  EXPECT_FALSE(Scenes().isSwitching()) << "a scene that does not exist is refused";
  EXPECT_EQ(SceneControlManager::currentSceneType, SceneType::Lobby);
  EXPECT_TRUE(LogContains("no scene named SpeedChallengeGame"));
}

TEST_F(SceneFlow, LoadingPanelShowsTheHintForEachPairOfScenes) {
  struct Case {
    SceneType from, to;
    const char* key;
  };
  // The direction matters: Game to Lobby and Lobby to Game have different hints. The last three
  // pairs have no hint of their own and share the headphone one.
  const Case cases[] = {{SceneType::Game, SceneType::Lobby, "Try_Others_Desc"},
                        {SceneType::Lobby, SceneType::Game, "PVP_Can_Play_Other_Songs_Desc"},
                        {SceneType::Lobby, SceneType::PVPGame, "PVP_High_Rank_More_Reward_Desc"},
                        {SceneType::Title, SceneType::Lobby, "Use_HeadPhone_Desc"},
                        {SceneType::PVPGame, SceneType::Lobby, "Use_HeadPhone_Desc"},
                        {SceneType::Lobby, SceneType::Lobby, "Use_HeadPhone_Desc"}};
  Open("Lobby");
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Without this check a missing key could still pass the text comparison below, since both
    // sides would come from the same lookup.
    ASSERT_TRUE(texts->HasKey(c.key));
    // The scene being left is set by hand, so a pair can be tried without visiting its first
    // scene.
    SceneControlManager::currentSceneType = c.from;
    Scenes().LoadSceneAsync(c.to, LoadingType::Fade_Default, 0.f);
    Step();
    const LoadingText* hint = Loading().defaultPanel->gameObject().GetComponentInChildren<LoadingText>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->CurrentKey(), c.key);
    EXPECT_EQ(hint->text->text, texts->GetLangValue(c.key));
    // The switch has to end before the next case, whose request would otherwise be dropped.
    ASSERT_TRUE(SwitchDone());
  }
}

// Checks the order of a faded switch: the cover fades in, the popups close, the wait runs, and
// then the new scene is built.
TEST_F(SceneFlow, OpenPopupsCloseOnceTheCoverIsOpaqueAndBeforeTheWait) {
  Open("Lobby");
  RegisterProbe(PopupType::PopupTileBuy);
  // Overlap is allowed so that this popup can open above the first one, which makes the switch
  // close more than one.
  RegisterProbe(PopupType::PopupDailySpin, {.canOverlapPopup = true});
  bool closeActionRan = false;
  OpenProbe(PopupType::PopupTileBuy, [&] { closeActionRan = true; });
  OpenProbe(PopupType::PopupDailySpin);
  Scenes().LoadSceneAsync(SceneType::Game, LoadingType::Fade_Default, 1.f);
  const engine::CanvasGroup* cover = Loading().defaultPanel;

  int frames = 0;
  // Stops on the frame in which the last popup has gone, so the alpha read after the loop belongs
  // to that moment. The limit of 100 frames keeps a popup that never closes from hanging the test.
  while (PopupManager::Instance()->GetCurrentPopup() && frames < 100) {
    EXPECT_LE(cover->alpha, 1.f);
    Step();
    ++frames;
  }
  EXPECT_EQ(cover->alpha, 1.f);
  // At 50 frames a second, half a second is 25 frames. The upper bound leaves two frames for
  // starting the fade and closing the popups.
  EXPECT_GE(frames, 25) << "the cover takes half a second to become opaque";
  EXPECT_LE(frames, 27);
  EXPECT_FALSE(closeActionRan) << "a switch runs no close action";
  EXPECT_EQ(counts[SceneType::Game].builds, 0);
  // The one-second wait is 50 frames. Had it started together with the fade, the scene would have
  // been built at about frame 50, well before the 70 or so reached here. The next ten frames carry
  // the count past the end of the wait.
  Step(45);
  EXPECT_EQ(counts[SceneType::Game].builds, 0) << "the second of waiting comes after the popups close";
  EXPECT_TRUE(StepUntil([] { return counts[SceneType::Game].builds == 1; }, 10));
}

// This kind of loading has no fade in: the panel must be opaque before a single frame is stepped,
// and only the way out is gradual.
TEST_F(SceneFlow, TitlePanelCoversAtOnceAndFadesOutOverTheNewScene) {
  Open("Lobby");
  Scenes().LoadSceneAsync(SceneType::Game, LoadingType::Fade_Title, 0.5f);
  EXPECT_TRUE(Loading().titlePanel->gameObject().activeSelf());
  EXPECT_EQ(Loading().titlePanel->alpha, 1.f);
  Step();
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), nullptr);
  // The wait of 0.5 seconds is 25 frames, so 40 leave some room for loading. StepUntil returns as
  // soon as the scene is shown, which puts the next checks at the start of the fade out.
  ASSERT_TRUE(StepUntil([] { return counts[SceneType::Game].shows == 1; }, 40));
  EXPECT_EQ(counts[SceneType::Game].coverAtShow, 1.f) << "the new scene is shown before the panel clears";
  // Twelve frames are 0.24 seconds, which should land inside the fade, so the alpha has to be
  // strictly between its two ends.
  Step(12);
  EXPECT_GT(Loading().titlePanel->alpha, 0.f);
  EXPECT_LT(Loading().titlePanel->alpha, 1.f);
  ASSERT_TRUE(SwitchDone());
  EXPECT_FALSE(Loading().titlePanel->gameObject().activeSelf());
  EXPECT_EQ(counts[SceneType::Game].completes, 1);

  // Without a panel the switch still waits and loads.
  Scenes().LoadSceneAsync(SceneType::PVPGame, LoadingType::None, 0.2f);
  ASSERT_TRUE(SwitchDone());
  EXPECT_EQ(SceneControlManager::currentSceneType, SceneType::PVPGame);
  EXPECT_EQ(counts[SceneType::PVPGame].completes, 1);
}

TEST_F(SceneFlow, TitleBringsUpTheSetReportsTheLaunchAndMovesToTheLobby) {
  // Open steps two frames, one fewer than the title routine waits, so the set must still be absent
  // on the next line.
  Open("Title");
  EXPECT_EQ(CountOf<FirstLoadObject>(), 0) << "the title routine waits three frames first";
  EXPECT_FALSE(SceneTitle::isInitComplete);
  ASSERT_TRUE(StepUntil([] { return SceneTitle::isInitComplete; }, 10));
  EXPECT_EQ(CountOf<FirstLoadObject>(), 1);
  EXPECT_EQ(SceneControlManager::oldSceneType, SceneType::None);
  const auto launches = Events("PLAYER_SESSION_START");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0]["parameters"]["SESSION_STARTED_AS"], "FirstLaunch");

  // The age gate, told no server asks for it, completes; the title then leaves behind its panel.
  ASSERT_TRUE(StepUntil([&] { return Scenes().isSwitching(); }, 10));
  EXPECT_TRUE(PopupOvGoogleFamiliesPolicy::IsComplete);
  EXPECT_EQ(Loading().titlePanel->alpha, 1.f);
  // 140 frames are 2.8 seconds, just short of the three seconds of waiting, so the title must
  // still be the active scene.
  Step(140);
  EXPECT_TRUE(engine::SceneManager::activeSceneName() == SceneTitle::kSceneName) << "three seconds behind the panel";
  ASSERT_TRUE(SwitchDone());
  EXPECT_TRUE(SceneLobby::IsCurrent());
  EXPECT_NE(dynamic_cast<SceneLobby*>(SceneControlManager::currentScene.get()), nullptr);
  EXPECT_EQ(SceneControlManager::oldSceneType, SceneType::Title);
  EXPECT_TRUE(LogContains("scene Title -> Lobby"));
}

// Follows the back key through its cases in order of priority: an open popup gets it first, then
// the current scene, and nobody during a switch.
TEST_F(SceneFlow, BackKey) {
  // A counting scene takes the title's place, because the real title would start its own switch to
  // the lobby.
  RegisterCountingScene(SceneType::Title);
  // A returning player who has spun the wheel out today: the tutorial or the wheel would hold the key.
  PlayerDataManager* player = PlayerDataManager::Instance();
  player->isFirstPlay = false;
  player->userData.dailySpinCount = 11;
  Open("Lobby");
  RegisterProbe(PopupType::PopupTileBuy);
  PopupManager* popups = PopupManager::Instance();
  // One full key stroke. The frame after the release lets the key come up, so the next call is a
  // new press and not a held key.
  const auto back = [&] {
    PressKey(engine::KeyCode::Escape);
    Step();
    ReleaseKey(engine::KeyCode::Escape);
    Step();
  };

  ProbePopup* stuck = OpenProbe(PopupType::PopupTileBuy);
  stuck->canBackButtonClose = false;
  back();
  EXPECT_EQ(popups->GetCurrentPopup(), stuck) << "a popup that may not close keeps the key";
  EXPECT_EQ(popups->openedPopupList.size(), 1u);
  stuck->canBackButtonClose = true;
  back();
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr);

  back();
  // The cast gives null both when no popup is open and when it is of another type, so the
  // assertion covers both.
  auto* question = dynamic_cast<PopupCommon*>(popups->GetCurrentPopup());
  ASSERT_NE(question, nullptr) << "the lobby asks whether to quit";
  EXPECT_EQ(question->textQuestion->text, LocalizingStringManager::Instance()->GetLangValue("Popup_Common_Quit_Game"));
  back();
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr) << "the key closes the question again";
  back();
  // Answers the question directly instead of through a button. Quitting is only requested at this
  // point, so the test can go on stepping the same engine.
  dynamic_cast<PopupCommon*>(popups->GetCurrentPopup())->UseCallback();
  EXPECT_TRUE(engine().quitRequested());

  Scenes().LoadSceneAsync(SceneType::Title, LoadingType::Fade_Default, 0.f);
  // The two frames used here are far shorter than the half-second fade, so the key arrives in the
  // middle of the switch.
  back();
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr) << "nothing during a switch, whose panel would hide a dialog";
  ASSERT_TRUE(SwitchDone());
  back();
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr) << "the title scene does nothing";
}

// The switch asks for no waiting time, which leaves the fade and the unfinished samples as the
// things that can hold it back.
TEST_F(SceneFlow, ARunWaitsBehindItsPanelForTheInstrumentBeingMade) {
  if (!testing::HaveSoundfont()) GTEST_SKIP() << "no SoundFont at " << SoundfontFile::Path();
  Open("Lobby");
  InstrumentSamples& samples = *InstrumentSamples::Instance();
  // A single note keeps the work short, as the test needs only something that is still unfinished
  // when the switch begins.
  samples.SetKeys({"D5"});
  const std::string instrument = PlayerDataManager::Instance()->GetSelectedKeyName();
  samples.Prepare(instrument);
  Scenes().LoadSceneAsync(SceneType::Game, LoadingType::Fade_Default, 0.f);
  // Frames without pause: the fade alone is over long before the SoundFont is even read.
  for (int frame = 0; frame < 200'000 && counts[SceneType::Game].builds == 0; ++frame) Step();
  ASSERT_EQ(counts[SceneType::Game].builds, 1);
  // The loop stopped on the frame in which the game scene was built, so being ready here shows
  // that the switch waited. Piano has to be ready too, although the test does not ask for it by
  // name.
  EXPECT_TRUE(samples.IsReady(instrument));
  EXPECT_TRUE(samples.IsReady("Piano"));
}

TEST_F(SceneFlow, PauseSavesAndResumingAfterHalfAnHourStartsASession) {
  Open("Lobby");
  // A running total, since the log is read from its start on each call. The session event of the
  // launch has another value and is not counted.
  const auto resumed = [&] {
    int n = 0;
    for (const auto& event : Events("PLAYER_SESSION_START"))
      n += event["parameters"]["SESSION_STARTED_AS"] == "Resumed";
    return n;
  };
  struct Case {
    int minutesAway;
    int resumedEvents;
  };
  // The expected numbers are totals: 29 minutes add nothing, exactly 30 add the first event, 5
  // leave it at one, and 75 bring it to two.
  for (const Case c : {Case{29, 0}, Case{30, 1}, Case{5, 1}, Case{75, 2}}) {
    SCOPED_TRACE(c.minutesAway);
    backend().SetPaused(true);
    Step();
    const auto saved =
        nlohmann::json::parse(engine::Preferences::Instance().GetString(PlayerDataManager::kUserDataKey));
    EXPECT_EQ(saved["lastConnectVersion"], GlobalSetting::ConfigData.AppVersionNumber);
    EXPECT_EQ(saved["lastConnectTime"], RecordTime::ToText(engine::Clock::LocalNow()));
    // The clock moves while the app is paused, so these minutes count as time away.
    engine::Clock::Advance(std::chrono::minutes(c.minutesAway));
    backend().SetPaused(false);
    Step();
    EXPECT_EQ(resumed(), c.resumedEvents);
  }

  // Quitting saves as pausing does: the next start finds the record as it was left.
  PlayerDataManager::Instance()->userData.jewel = 777;
  // Moves the clock on from the last resume, so a time saved earlier cannot pass for the time of
  // quitting.
  engine::Clock::Advance(std::chrono::minutes(3));
  const std::string quitAt = RecordTime::ToText(engine::Clock::LocalNow());
  // Shutting the old engine down is what triggers the save under test, so the expected time has to
  // be taken before this call.
  RestartEngine();
  const auto saved = nlohmann::json::parse(engine::Preferences::Instance().GetString(PlayerDataManager::kUserDataKey));
  EXPECT_EQ(saved["jewel"], 777);
  EXPECT_EQ(saved["lastConnectTime"], quitAt);
}

}  // namespace
}  // namespace emberglen
