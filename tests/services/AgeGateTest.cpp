/*
 * Drives the age gate against a local HTTP server and checks when it asks, what it stores and when
 * it lets the ads start. A test prepares the route and the stored preferences, creates the gate
 * and steps frames until the view shows or the gate completes. Completion is seen through the
 * gate's statics, a counting ad network and the analytics file. The statics outlive the engine, so
 * they are reset for each test and each relaunch.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/AdNetworkManager.h"
#include "services/IAdNetwork.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"
#include "services/SceneTitle.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using namespace std::chrono_literals;
using engine::testing::HttpReply;
using Gate = PopupOvGoogleFamiliesPolicy;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kPath = "/age-gate";
// The two platform flags are opposite in both replies, so a gate that reads the wrong key fails
// the tests.
constexpr const char* kRequired = R"({"popup_on_android":1,"popup_on_ios":0})";
constexpr const char* kNotRequired = R"({"popup_on_android":0,"popup_on_ios":1})";
// Canvas positions of the age box and the accept button on the 1080 x 1920 reference canvas.
constexpr engine::Vector2 kAgeBox{540.f, 900.f};
// The y axis points up, so the smaller y puts the button below the age box.
constexpr engine::Vector2 kAcceptButton{540.f, 550.f};

// Counts how often the ads are initialised and shows nothing. The counter is borrowed from the
// fixture while the manager owns the adapter, so Init must not run once the fixture is gone.
class CountingAdNetwork : public IAdNetwork {
 public:
  explicit CountingAdNetwork(int* inits) : inits_(inits) {}
  void Init() override { ++*inits_; }
  void ShowBannerAd() override {}
  void HideBannerAd() override {}
  bool ShowInterstitial() override { return false; }

 private:
  int* inits_;
};

// One app start per engine: the title's start-up is done unless a test holds it back, and the
// gate asks the local server.
class AgeGateTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Gate::ShowPopup = false;
    Gate::IsComplete = false;
    SceneTitle::isInitComplete = true;
    server_.Route(kPath, HttpReply::Ok(kRequired));
  }

  // A new start of the app on the same stored preferences, at the clock's current date.
  void Relaunch() {
    // The process goes on through a restart, so static members keep their values and have to be
    // cleared by hand. The server and its routes stay as they are.
    RestartEngine();
    Gate::ShowPopup = false;
    Gate::IsComplete = false;
    adInits_ = 0;
  }

  Gate* CreateGate(const std::string& url) {
    // Put in place before the gate exists, because the gate initialises the ads as it completes,
    // which can happen within the first frames.
    AdNetworkManager::Instance()->adNetwork = std::make_unique<CountingAdNetwork>(&adInits_);
    Gate::RegisterTemplate();
    engine::GameObject* root = engine::Templates::Instantiate(Gate::kTemplateName);
    Gate* gate = root->GetComponent<Gate>();
    // The settings must be written before the next Step, as the gate may send its request from
    // then on.
    gate->ServerURL = url;
    gate->StudioID = "ember-studio";
    gate->ProjectID = "4821";
    // Keeps the test of the silent server short; its time limits are built around this one second.
    gate->requestTimeoutSeconds = 1.f;
    // The Ref turns null when the gate is destroyed, while the returned raw pointer does not.
    // After completion, tests ask GateGone and leave the pointer alone.
    gateRef_ = gate;
    return gate;
  }

  // Real transfers take real time while headless frames take none.
  bool StepUntilReal(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s) {
    const auto deadline = SteadyClock::now() + limit;
    while (!condition() && SteadyClock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(1ms);
    }
    // Asked once more after the loop, so a condition met by the very last frame still counts.
    return condition();
  }

  // Also false when the gate is gone, so a false result alone does not prove that it is still
  // waiting.
  bool ViewShown() const { return gateRef_.get() && gateRef_->ObjView->activeInHierarchy(); }
  bool GateGone() const { return gateRef_.get() == nullptr; }

  // The tap gives the box the focus that the injected text needs. While the focus stays there, a
  // test can inject more text without another tap.
  void TypeAge(const std::string& text) {
    Tap(kAgeBox);
    backend().InjectText(text);
    Step();
  }

  // A frame passes while the key is down and another after its release, so two calls in a row are
  // two separate presses.
  void Backspace() {
    PressKey(engine::KeyCode::Backspace);
    Step();
    ReleaseKey(engine::KeyCode::Backspace);
    Step();
  }

  // Returns only the parameters of each matching event, so a test reads its fields directly. No
  // file yet means no events.
  std::vector<nlohmann::json> Events(std::string_view name) const {
    std::vector<nlohmann::json> events;
    std::ifstream sink(engine::Platform::dataFolder() / "analytics.jsonl");
    for (std::string line; std::getline(sink, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] == name) events.push_back(event["parameters"]);
    }
    return events;
  }

  static engine::Preferences& prefs() { return engine::Preferences::Instance(); }

  engine::testing::LocalHttpServer server_;
  engine::Ref<Gate> gateRef_;
  int adInits_ = 0;
};

TEST_F(AgeGateTest, FirstStartAsksAfterTheTitleStartUpAndStoresTheAgeWithTheYear) {
  // Held back so that the reply is known to arrive first; the gate must wait for both.
  SceneTitle::isInitComplete = false;
  Gate* gate = CreateGate(server_.Url(kPath));
  ASSERT_TRUE(StepUntilReal([&] { return server_.requests().size() == 1; }));
  // Frames with real time between them: the reply reaches the game even on a busy machine.
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    std::this_thread::sleep_for(10ms);
  }
  // The reply is in, but the view waits for the title's start-up.
  EXPECT_FALSE(ViewShown());
  EXPECT_FALSE(Gate::IsComplete);

  SceneTitle::isInitComplete = true;
  // One frame is enough, since the reply is already in and the start-up flag was the last thing
  // missing.
  Step();
  ASSERT_TRUE(ViewShown());
  EXPECT_TRUE(Gate::ShowPopup);
  const auto request = server_.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  // The project id is sent under the name app_id. The whole form is compared, so an extra field
  // would fail too.
  EXPECT_EQ(engine::testing::DecodeForm(request.body),
            (engine::WebFormFields{{"studio_id", "ember-studio"}, {"app_id", "4821"}}));
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  EXPECT_EQ(gate->TextInputAge->text, texts->GetLangValue("AGE_GATE_TITLE"));
  EXPECT_EQ(gate->TextDesc->text, texts->GetLangValue("AGE_GATE_DESC"));
  EXPECT_EQ(gate->TextButtonAccept->text, texts->GetLangValue("AGE_GATE_BUTTON_NAME"));
  EXPECT_FALSE(gate->ButtonAccept->interactable());
  EXPECT_EQ(Events("AGE_GATE").size(), 1u);

  // A tap on the disabled button does nothing.
  Tap(kAcceptButton);
  EXPECT_FALSE(Gate::IsComplete);

  TypeAge("12");
  EXPECT_EQ(gate->InputAge->text(), "12");
  EXPECT_TRUE(gate->ButtonAccept->interactable());
  // Typing a valid age must not start the ads yet; that waits for the accept button.
  EXPECT_EQ(adInits_, 0);
  Tap(kAcceptButton);

  EXPECT_TRUE(Gate::IsComplete);
  EXPECT_EQ(Gate::Age(), 12);
  EXPECT_EQ(adInits_, 1);
  EXPECT_TRUE(GateGone());
  EXPECT_EQ(prefs().GetInt(Gate::kAgesKey), 12);
  EXPECT_EQ(prefs().GetInt(Gate::kInputtedYearKey), 2026);
  const auto ages = Events("PLAYER_AGE");
  ASSERT_EQ(ages.size(), 1u);
  EXPECT_EQ(ages[0]["PLAYER_AGE"], 12);

  // Stored at once, so a start after the app was killed still knows the age.
  Relaunch();
  EXPECT_EQ(prefs().GetInt(Gate::kAgesKey), 12);
}

// The age is what the gate reports, while storedAge and storedYear are what the preferences hold
// afterwards. The two differ when the gate is not required.
struct LaterStart {
  const char* name;
  int year;
  const char* reply;
  bool required;
  int age;
  int storedAge;
  int storedYear;
  // GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
  friend void PrintTo(const LaterStart& start, std::ostream* out) { *out << start.name; }
};

class AgeGateLaterStart : public AgeGateTest, public ::testing::WithParamInterface<LaterStart> {};

TEST_P(AgeGateLaterStart, KnownAgeGrowsByTheCalendarYearsAndNeverAsksAgain) {
  const LaterStart& start = GetParam();
  prefs().SetInt(Gate::kAgesKey, 12);
  prefs().SetInt(Gate::kInputtedYearKey, 2026);
  // Written out before the restart, which begins again from the stored preferences.
  prefs().Save();
  engine::Clock::SetLocal({start.year, 1, 2, 9, 0, 0});
  Relaunch();
  // The gate asks only after CreateGate, so the route can still be changed here.
  server_.Route(kPath, HttpReply::Ok(start.reply));

  CreateGate(server_.Url(kPath));
  ASSERT_TRUE(StepUntilReal([&] { return Gate::IsComplete; }));
  EXPECT_EQ(Gate::ShowPopup, start.required);
  EXPECT_EQ(Gate::Age(), start.age);
  EXPECT_TRUE(Events("AGE_GATE").empty());
  EXPECT_EQ(adInits_, 1);
  EXPECT_EQ(prefs().GetInt(Gate::kAgesKey), start.storedAge);
  EXPECT_EQ(prefs().GetInt(Gate::kInputtedYearKey), start.storedYear);
}

// For 2028 the age is 12 + (2028 - 2026) = 14, and 14 is stored together with 2028, so the next
// start does not add the same two years again. When the gate is not required the age is still
// reported as 14, but 12 and 2026 stay stored. For 2025 the difference of -1 adds nothing, and the
// stored year moves back to 2025.
INSTANTIATE_TEST_SUITE_P(
    Starts, AgeGateLaterStart,
    ::testing::Values(LaterStart{"SameYear", 2026, kRequired, true, 12, 12, 2026},
                      LaterStart{"TwoYearsLater", 2028, kRequired, true, 14, 14, 2028},
                      LaterStart{"TwoYearsLaterNotRequired", 2028, kNotRequired, false, 14, 12, 2026},
                      // A clock set back never makes the player younger.
                      LaterStart{"ClockBeforeTheStoredYear", 2025, kRequired, true, 12, 12, 2025}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing year must not be taken as year 0, which would add some two thousand years to the age
// of 20.
TEST_F(AgeGateTest, KnownAgeWithoutAStoredYearCountsAsThisYear) {
  prefs().SetInt(Gate::kAgesKey, 20);
  CreateGate(server_.Url(kPath));
  ASSERT_TRUE(StepUntilReal([&] { return Gate::IsComplete; }));
  EXPECT_EQ(Gate::Age(), 20);
}

struct ServerCase {
  const char* name;
  HttpReply reply;
  friend void PrintTo(const ServerCase& server, std::ostream* out) { *out << server.name; }
};

class AgeGateNotRequired : public AgeGateTest, public ::testing::WithParamInterface<ServerCase> {};

// Anything but a reply asking for the gate completes it without a view, stores nothing and leaves
// the age unknown, so the under-16 ad units are used.
TEST_P(AgeGateNotRequired, CompletesAtOnceWithoutViewOrStoredAge) {
  server_.Route(kPath, GetParam().reply);
  CreateGate(server_.Url(kPath));
  ASSERT_TRUE(StepUntilReal([&] { return Gate::IsComplete; }));
  EXPECT_FALSE(Gate::ShowPopup);
  EXPECT_EQ(Gate::Age(), 0);
  EXPECT_EQ(adInits_, 1);
  EXPECT_FALSE(prefs().HasKey(Gate::kAgesKey));
  EXPECT_FALSE(prefs().HasKey(Gate::kInputtedYearKey));
  EXPECT_TRUE(Events("AGE_GATE").empty());
  // One more frame, because the gate's object may be removed later than IsComplete is set.
  Step();
  EXPECT_TRUE(GateGone());
}

// Only an object whose Android flag is the number 1 asks for the gate: the text "1", the number 2
// and an array around a fitting object do not. ServerError sends the body that would ask for the
// gate with status 500, so the status has to outweigh the body.
INSTANTIATE_TEST_SUITE_P(
    Replies, AgeGateNotRequired,
    ::testing::Values(ServerCase{"NotRequired", HttpReply::Ok(kNotRequired)},
                      ServerCase{"EmptyReply", HttpReply::Ok("")},
                      ServerCase{"NotJson", HttpReply::Ok("<html>popup_on_android 1</html>")},
                      ServerCase{"Truncated", HttpReply::Ok(R"({"popup_on_android":1)")},
                      ServerCase{"Array", HttpReply::Ok(R"([{"popup_on_android":1}])")},
                      ServerCase{"NumberAsText", HttpReply::Ok(R"({"popup_on_android":"1"})")},
                      ServerCase{"OtherNumber", HttpReply::Ok(R"({"popup_on_android":2})")},
                      ServerCase{"OnlyIos", HttpReply::Ok(R"({"popup_on_ios":1})")},
                      ServerCase{"Null", HttpReply::Ok("null")},
                      ServerCase{"ServerError", HttpReply::Status(500, kRequired)},
                      ServerCase{"NotFound", HttpReply::Status(404, "no such page")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgeGateTest, NoAddressIsAnUnreachableServer) {
  CreateGate("");
  // Two frames without real waiting are enough, because no request is made; the connection count
  // below confirms it.
  Step(2);
  EXPECT_TRUE(Gate::IsComplete);
  EXPECT_EQ(Gate::Age(), 0);
  EXPECT_EQ(server_.connections(), 0);
}

TEST_F(AgeGateTest, ServerThatNeverAnswersTimesOutAsNotRequired) {
  server_.Route(kPath, HttpReply::Silent());
  CreateGate(server_.Url(kPath));
  const auto started = SteadyClock::now();
  ASSERT_TRUE(StepUntilReal([&] { return Gate::IsComplete; }, 5s));
  const auto waited = SteadyClock::now() - started;
  // The lower limit, just under the one second timeout, shows that the gate really waited. The
  // upper one leaves room for a busy machine and still lies below the 5 s limit of the loop.
  EXPECT_GE(waited, 900ms);
  EXPECT_LT(waited, 3s);
  EXPECT_FALSE(Gate::ShowPopup);
  EXPECT_FALSE(ViewShown());
  EXPECT_EQ(adInits_, 1);
}

TEST_F(AgeGateTest, ClosedPortCountsAsNotRequired) {
  CreateGate(engine::testing::ClosedLoopbackUrl(kPath));
  ASSERT_TRUE(StepUntilReal([&] { return Gate::IsComplete; }));
  EXPECT_FALSE(Gate::ShowPopup);
}

// The age is the value the gate reports, not whether it is accepted: "-5" is read as -5 and still
// leaves the button disabled.
struct AgeInput {
  const char* text;
  int age;
  friend void PrintTo(const AgeInput& input, std::ostream* out) { *out << '"' << input.text << '"'; }
};

class AgeGateInput : public AgeGateTest, public ::testing::WithParamInterface<AgeInput> {};

TEST_P(AgeGateInput, AcceptIsEnabledExactlyForAPositiveWholeNumber) {
  Gate* gate = CreateGate(server_.Url(kPath));
  ASSERT_TRUE(StepUntilReal([&] { return ViewShown(); }));
  // The handler is called directly, so texts that the input field would filter, such as "abc",
  // also reach the number check.
  gate->OnInputAgeChanged(GetParam().text);
  EXPECT_EQ(Gate::Age(), GetParam().age);
  EXPECT_EQ(gate->ButtonAccept->interactable(), GetParam().age > 0);
}

// The whole text must be a number: "12abc" and "1.5" give 0, not their leading digits, while "007"
// gives 7. "99999999999" does not fit a 32-bit int and gives 0 as well.
INSTANTIATE_TEST_SUITE_P(Texts, AgeGateInput,
                         ::testing::Values(AgeInput{"12", 12}, AgeInput{"1", 1}, AgeInput{"007", 7},
                                           AgeInput{"0", 0}, AgeInput{"-5", -5}, AgeInput{"", 0},
                                           AgeInput{"abc", 0}, AgeInput{"12abc", 0}, AgeInput{"1.5", 0},
                                           AgeInput{"-", 0}, AgeInput{"99999999999", 0}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so other characters become underscores. The index keeps names
                           // unique when two texts turn out alike: "1.5" at index 8 becomes
                           // Text_1_5_8.
                           std::string name;
                           for (const char c : std::string(info.param.text)) {
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             name += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c) : "_";
                           }
                           return "Text_" + name + "_" + std::to_string(info.index);
                         });

TEST_F(AgeGateTest, TypedLettersAndSignsLeaveTheButtonDisabled) {
  Gate* gate = CreateGate(server_.Url(kPath));
  ASSERT_TRUE(StepUntilReal([&] { return ViewShown(); }));
  TypeAge("ab-");
  // The field drops the letters but lets the minus sign through, and a sign alone is no number.
  EXPECT_EQ(gate->InputAge->text(), "-");
  EXPECT_FALSE(gate->ButtonAccept->interactable());
  // The text is now "-0", whose value 0 is not positive. The two backspaces below remove both
  // characters, so the "9" then stands alone.
  backend().InjectText("0");
  Step();
  EXPECT_FALSE(gate->ButtonAccept->interactable());
  Backspace();
  Backspace();
  backend().InjectText("9");
  Step();
  EXPECT_TRUE(gate->ButtonAccept->interactable());
  // Clearing the field takes the permission back.
  Backspace();
  EXPECT_FALSE(gate->ButtonAccept->interactable());
  Tap(kAcceptButton);
  EXPECT_FALSE(Gate::IsComplete);
}

TEST_F(AgeGateTest, PolicyLinksOpenTheirAddressesAndHideWithoutOne) {
  Gate* gate = CreateGate(server_.Url(kPath));
  gate->URLOutLinkForPP = "https://policies.emberglen.test/privacy";
  gate->URLOutLinkForTS = "https://policies.emberglen.test/terms";
  ASSERT_TRUE(StepUntilReal([&] { return ViewShown(); }));
  // Called directly, since the hidden buttons cannot be tapped.
  gate->OnPressOutLinkPP();
  gate->OnPressOutLinkTS();
  EXPECT_EQ(backend().openedUrls(),
            (std::vector<std::string>{"https://policies.emberglen.test/privacy", "https://policies.emberglen.test/terms"}));
  // The shipped settings leave both addresses empty, so the template hides both buttons.
  EXPECT_FALSE(gate->ObjView->Find("Panel/Card/ButtonPrivacyPolicy")->activeSelf());
  EXPECT_FALSE(gate->ObjView->Find("Panel/Card/ButtonTermsOfService")->activeSelf());
}

// The gate has to outlive the scene it was created in, because its request and the title's
// start-up may end after the change.
TEST_F(AgeGateTest, SurvivesASceneChangeWhileItWaits) {
  SceneTitle::isInitComplete = false;
  engine::SceneManager::Register("Elsewhere", [] {});
  CreateGate(server_.Url(kPath));
  Step();
  engine::SceneManager::LoadScene("Elsewhere");
  Step(3);
  // Checked before the long wait, because ViewShown is also false for a destroyed gate and the
  // test would then merely time out.
  ASSERT_FALSE(GateGone());
  SceneTitle::isInitComplete = true;
  EXPECT_TRUE(StepUntilReal([&] { return ViewShown(); }));
}

}  // namespace
}  // namespace emberglen
