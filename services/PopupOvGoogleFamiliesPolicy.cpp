/*
 * Decides at start whether the player must give an age, and holds the title until that is settled.
 * Start loads the stored age and launches CheckServer, which waits for both the server's reply and
 * the title's launch report, then either completes through OnPressAccept or opens the view through
 * ShowView. In the view, typing updates GameDefine::playerAge and the accept button leads to the
 * same OnPressAccept. Completion saves the age if the gate was required, sets IsComplete, runs
 * acceptEvent and destroys the gate.
 */
#include "services/PopupOvGoogleFamiliesPolicy.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/GuardedJson.h"
#include "engine/ui/Button.h"
#include "frame/WebLink.h"
#include "services/AppEventManager.h"
#include "services/SceneTitle.h"

namespace emberglen {
namespace {

constexpr const char* kPlatform = "Mobile Android";

// The device's local calendar year, so a stored age moves on at New Year and not on a birthday.
int CurrentYear() { return engine::Clock::LocalNow().year; }

const char* YesNo(bool value) { return value ? "YES" : "NO"; }

}  // namespace

int PopupOvGoogleFamiliesPolicy::ParseAge(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // Empty or blank text counts as no age, the same 0 that stands for unknown elsewhere.
  if (text.empty()) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text and fit an int: " 12 " gives 12, while "12a", "1 2" and
  // an overflowing number give 0. A leading minus does parse, so "-5" gives -5 and callers must
  // check the sign themselves.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool PopupOvGoogleFamiliesPolicy::ParseShowPopup(std::string_view replyText) {
  if (replyText.empty()) return false;
  // A reply is a few bytes of one flat object; anything deeper or longer is no answer of the server's.
  const auto reading = engine::ReadJsonGuarded(replyText, {.maxBytes = 64u * 1024u, .maxDepth = 8});
  if (!reading.document || !reading.document->is_object()) return false;
  const nlohmann::json& status = *reading.document;
  const auto field = status.find("popup_on_android");
  // Only the JSON integer 1 asks for the gate; true, "1" and 1.0 do not.
  return field != status.end() && field->is_number_integer() && field->get<long long>() == 1;
}

void PopupOvGoogleFamiliesPolicy::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void PopupOvGoogleFamiliesPolicy::Start() {
  if (ObjView) ObjView->SetActive(false);
  const engine::Preferences& prefs = engine::Preferences::Instance();
  GameDefine::playerAge = prefs.GetInt(kAgesKey, 0);
  const bool valueOnly = GameDefine::playerAge != 0;
  if (valueOnly) {
    const int year = CurrentYear();
    // An age of 10 saved in 2023 becomes 10 + 2 = 12 in 2025. A missing year falls back to this
    // year and adds 0, and max keeps a clock set back from making the player younger.
    GameDefine::playerAge += std::max(0, year - prefs.GetInt(kInputtedYearKey, year));
  }
  // With valueOnly set, the routine finishes with the stored age and never opens the view, even if
  // the server requires the gate.
  StartCoroutine(CheckServer(valueOnly));
}

// Outside the routine: GCC rejects the braced text fields inside a co_await expression.
engine::WebRequest PopupOvGoogleFamiliesPolicy::SendRequest() const {
  engine::WebRequestOptions options;
  // Connecting may not take longer than the whole exchange is allowed to.
  options.connectTimeoutSeconds = std::min(options.connectTimeoutSeconds, requestTimeoutSeconds);
  options.timeoutSeconds = requestTimeoutSeconds;
  options.maxBodyBytes = 64u * 1024u;
  return engine::WebRequest::Post(ServerURL, {{"studio_id", StudioID}, {"app_id", ProjectID}}, options);
}

engine::Coroutine PopupOvGoogleFamiliesPolicy::CheckServer(bool valueOnly) {
  std::string replyText;
  // No address is the same as a server that cannot be reached.
  if (!ServerURL.empty()) {
    const engine::WebResult reply = co_await SendRequest();
    // A failed request leaves the text empty, which ParseShowPopup reads as not required.
    if (reply.ok) replyText = reply.body;
  }
  while (!SceneTitle::isInitComplete) co_await engine::NextFrame{};

  engine::Log::Info("[AgeGate] server reply: " + engine::Log::Quote(replyText));
  // The flag is only ever raised here, so a negative or failed reply leaves a ShowPopup that is
  // already true unchanged.
  if (ParseShowPopup(replyText)) ShowPopup = true;
  // Completes without the view. If the gate is not required and no age is stored, playerAge stays
  // 0, so readers of Age() must cope with an unknown age.
  if (!ShowPopup || valueOnly) {
    OnPressAccept();
    co_return;
  }
  ShowView();
}

void PopupOvGoogleFamiliesPolicy::ShowView() {
  if (ObjView) ObjView->SetActive(true);
  SendAgeGateAppEvent();
  AppEventManager::Instance()->SendAppEventInitialLaunchFunnel(AppEventManager::InitialLaunchFunnelSteps::_01_1AgeGate,
                                                               "N/A");
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  texts->SetLangValue(TextInputAge, "AGE_GATE_TITLE");
  texts->SetLangValue(TextDesc, "AGE_GATE_DESC");
  texts->SetLangValue(TextButtonAccept, "AGE_GATE_BUTTON_NAME");
  // Stays off until OnInputAgeChanged sees an age above 0, so an empty field cannot be accepted.
  if (ButtonAccept) ButtonAccept->SetInteractable(false);
}

void PopupOvGoogleFamiliesPolicy::OnInputAgeChanged(const std::string& text) {
  // Each edit writes the shared age at once: typing 12 stores 1 and then 12, and clearing the
  // field puts 0 back.
  GameDefine::playerAge = ParseAge(text);
  if (ButtonAccept) ButtonAccept->SetInteractable(GameDefine::playerAge > 0);
}

// Reports the typed age. CheckServer calls OnPressAccept directly, so completing without the view
// sends no age event.
void PopupOvGoogleFamiliesPolicy::OnPressAcceptButton() { SendPlayerAgeAppEvent(); }

void PopupOvGoogleFamiliesPolicy::OnPressAccept() {
  // A second tap in the frame before the deferred destroy must not complete twice.
  if (completed_) return;
  completed_ = true;
  // The age and its year must be saved as a pair. Start has already added the passed years, so 12
  // goes with 2025; kept with 2023, it would gain the same two years again. When the gate is not
  // required, the stored pair stays as it was.
  if (ShowPopup) {
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetInt(kAgesKey, GameDefine::playerAge);
    prefs.SetInt(kInputtedYearKey, CurrentYear());
    // Written now: an age lost to a killed app would ask a child again at the next start.
    prefs.Save();
  }
  // Set before the listeners run, so they already see the gate as complete.
  IsComplete = true;
  acceptEvent.Invoke();
  engine::Destroy(&gameObject());
}

void PopupOvGoogleFamiliesPolicy::OnPressOutLinkPP() { WebLink::Open(URLOutLinkForPP); }

void PopupOvGoogleFamiliesPolicy::OnPressOutLinkTS() { WebLink::Open(URLOutLinkForTS); }

void PopupOvGoogleFamiliesPolicy::SendAgeGateAppEvent() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const nlohmann::json parameters = {{"PLAYER_DAYS_SINCE_INSTALL", player->GetPlayerDaysSinceInstall()},
                                     {"PLAYER_TOTAL_PLAY_COUNT", player->GetTotalPlayCount()},
                                     {"IS_FIRST_SESSION", YesNo(player->GetIsFirstPlay())},
                                     {"PLATFORM", kPlatform},
                                     {"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", player->GetOwnJewel()}};
  AppEventManager::Instance()->SendAppEvent("AGE_GATE", 1.f, parameters);
}

void PopupOvGoogleFamiliesPolicy::SendPlayerAgeAppEvent() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const nlohmann::json parameters = {{"PLATFORM", kPlatform},
                                     {"PLAYER_ID", engine::Platform::deviceUniqueIdentifier()},
                                     {"PLAYER_DAYS_SINCE_INSTALL", player->GetPlayerDaysSinceInstall()},
                                     {"IS_FIRST_SESSION", YesNo(player->GetIsFirstPlay())},
                                     {"PLAYER_TOTAL_PLAY_COUNT", player->GetTotalPlayCount()},
                                     {"PLAYER_AGE", GameDefine::playerAge}};
  AppEventManager::Instance()->SendAppEvent("PLAYER_AGE", 1.f, parameters);
}

}  // namespace emberglen
