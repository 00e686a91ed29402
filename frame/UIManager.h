#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Provider.h"
#include "frame/OpenPopupCustomizeWhere.h"
#include "song/GameMode.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

class JewelCurrencyText;

// The screen overlays above scenes and popups: the jewel counter layer and the get-jewels-by-ad
// layer, each its own canvas drawn under the popups (depth 9) or over them (11); the design size of
// every canvas; and the orientation signal. Built when the manager is created, kept across scenes;
// the counter and the jewel-ad button follow what the player record announces.
class UIManager : public engine::MonoSingleton<UIManager> {
 public:
  static constexpr int kUnderPopupDepth = 9;
  static constexpr int kOverPopupDepth = 11;
  static constexpr engine::Vector2 referenceResolution{1080.f, 1920.f};
  // The engine's orientation numbers; 0 until the first check.
  static constexpr int kPortrait = 1;
  static constexpr int kLandscape = 3;

  // The jewel reward flights on their way to the counter; given by the effect manager, none without it.
  static inline engine::Provider<int()> jewelFlightCount;
  // Builds the get-jewels-by-ad button filling the slot and returns its root. The app hands it in
  // before the first manager wakes; without it the layer stays empty.
  static inline std::function<engine::GameObject*(engine::GameObject* slot)> jewelAdButtonBuilder;
  // SetJewelAdButton's call to the button to show the counts again.
  static inline engine::Event<> onJewelAdButtonChanged;
  // The tile editor is about to open from `where`, its opening counted; the lobby's editor notice
  // and the analytics follow it.
  static inline engine::Event<OpenPopupCustomizeWhere> onCustomizePopupOpening;
  // The design the editor just opened should move to, by its index among the player's designs.
  static inline engine::Event<int> onCustomizeDesignRequested;

  int CurrentOrientationLandscapeOrPortrait = 0;
  // Carries the orientation number; raised when the screen turns, and when it crosses the design's
  // shape without turning (a window dragged wider than 9:16), which the canvases follow too.
  // Checked only while it has listeners.
  engine::Event<int> eventOrientation;

  engine::Canvas* jewelCurrencyCamera = nullptr;
  // Whether the counter layer takes touches.
  engine::CanvasGroup* jewelCurrencyGraphicRaycaster = nullptr;
  engine::Image* jewel = nullptr;
  JewelCurrencyText* jewelCurrencyText = nullptr;
  engine::Canvas* GetJewelByAdCamera = nullptr;
  // Where the get-jewels-by-ad button sits on its layer, and the button in it.
  engine::GameObject* getJewelByAdButtonSlot = nullptr;
  engine::GameObject* getJewelByAdButton = nullptr;
  engine::CoroutineHandle jewelCurrencyAwhileCoroutine;

  // The balance last given through SetJewelText (the player record's; flights step the label
  // themselves).
  int jewelText = 0;
  // Today's remaining jewel adverts and whether one may be watched now, as the jewel-ad button
  // last showed them.
  int jewelAdRemainCount = 0;
  bool jewelAdButtonEnabled = false;

  // The layer calls below are dropped while a jewel reward flight is on its way to the counter
  // (the flight restores the layers when it lands), except the get-jewels-by-ad ones.
  void SetJewelCurrencyLayer(bool overLayer, bool touch);
  void HideJewelCurrencyLayer();
  // A jewel flight's own showing of the counter: over everything, no touch, past the guard.
  void ShowJewelCurrencyLayerForEffect();
  void SetGetJewelByAdLayer(bool overLayer);
  void HideGetJewelByAdLayer();
  // Shows the counter as asked for `time` seconds, then returns to what the screen wants.
  void SetJewelCurrencyAwhile(float time, bool overLayer, bool touch);
  // The top popup's layer choice, or the current scene's when no popup is open.
  void SetCurrencyLayerByState();
  // The jewel icon's position in the counter layer's viewport (0..1), where reward flights land.
  engine::Vector2 GetJewelViewportPos() const;
  // Shows the balance on the counter.
  void SetJewelText(int jewel);
  bool IsJewelFlying() const;
  void SetJewelAdButton();
  // The usual way into the tile editor: counts the opening, announces it (the lobby's editor mark,
  // the report of where from) and opens the editor.
  void OpenCustomaizePopup(OpenPopupCustomizeWhere where);
  // The tile chooser's way into the editor at one of the player's designs: the editor opens
  // without counting or reporting an opening and moves to the design (it answers
  // onCustomizeDesignRequested).
  void OpenCustomizePopupAtDesign(int designIndex);
  // Screens relatively wider than the design size: canvases fit their height there, else their width.
  static bool IsWiderThanReference(engine::Vector2 screen);
  // Screens of exactly 1125 x 2436 pixels, whose notch covers the top 80 units.
  static bool IsNotchScreen();
  // The review-prompt rule for a run that ended in `runMode` (none: no run) at `runTier`.
  bool CanShowReviewPopup(std::optional<ModeType> runMode, int runTier) const;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void ListenToPlayerData();
  void BuildJewelCurrencyLayer();
  void BuildGetJewelByAdLayer();
  engine::Coroutine JewelCurrencyAwhile(float time);

  std::vector<engine::Subscription> playerDataSubscriptions_;
  bool widerThanReference_ = false;
};

}  // namespace emberglen
