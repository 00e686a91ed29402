#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/net/WebRequest.h"
#include "frame/GameDefine.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace emberglen {

// The age gate of the title scene. The maker's server says whether this edition must ask the
// player's age; if it must and none is stored, the view asks for it. The stored age grows by one
// each calendar year. The title waits for IsComplete; completion runs acceptEvent, which starts
// the ads, and removes the gate.
class PopupOvGoogleFamiliesPolicy : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateName = "PopupOvGoogleFamiliesPolicy";
  static constexpr const char* kAgesKey = "TGFP_Ages";
  static constexpr const char* kInputtedYearKey = "TGFP_InputtedYear";

  // The age-gate endpoint; empty means no server, which counts as not required.
  std::string ServerURL;
  std::string StudioID;
  std::string ProjectID;
  std::string URLOutLinkForPP;
  std::string URLOutLinkForTS;
  // The whole exchange; a server still silent by then counts as not requiring the gate.
  float requestTimeoutSeconds = 10.f;

  engine::GameObject* ObjView = nullptr;
  engine::Text* TextInputAge = nullptr;
  engine::Text* TextDesc = nullptr;
  engine::Text* TextButtonAccept = nullptr;
  engine::Button* ButtonAccept = nullptr;
  engine::InputField* InputAge = nullptr;
  engine::Event<> acceptEvent;

  // The server requires the gate.
  static inline bool ShowPopup = false;
  static inline bool IsComplete = false;
  // 0 while unknown. Kept where the edition's advert units read it.
  static int Age() { return GameDefine::playerAge; }

  void OnInputAgeChanged(const std::string& text);
  void OnPressAcceptButton();
  void OnPressAccept();
  void OnPressOutLinkPP();
  void OnPressOutLinkTS();

  // Registers the gate's template (a root canvas carrying the gate and its hidden view) under
  // kTemplateName; the title scene instantiates it.
  static void RegisterTemplate();
  // A whole number in `text`, or 0 when it is not one.
  static int ParseAge(std::string_view text);
  // Whether a reply body asks for the gate; anything but a JSON object with popup_on_android = 1
  // does not.
  static bool ParseShowPopup(std::string_view replyText);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::WebRequest SendRequest() const;
  engine::Coroutine CheckServer(bool valueOnly);
  void ShowView();
  void SendAgeGateAppEvent();
  void SendPlayerAgeAppEvent();

  bool completed_ = false;
};

}  // namespace emberglen
