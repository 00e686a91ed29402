#pragma once

#include <functional>
#include <optional>

#include "data/Palette.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "frame/PopupType.h"

namespace engine {
class Selectable;
}

namespace emberglen {

// Base of every dialog on the popup stack. Instances are pooled and reused, so a popup sets its
// whole state afresh in its data setter and in OnPopupShow; the flags below are set by each
// popup's template and keep those values between uses.
//
// A popup takes no touches from the moment it starts closing until the stack opens it again, and
// the stack gives a closing popup neither the back key nor a tap on the back panel. The base owns
// the blocksRaycasts of the popup's CanvasGroup for this.
//
// The keyboard focus stays inside the top popup: each time the stack makes a popup the top one, it
// becomes the keys' navigation scope and its first control (firstSelected when set and usable, else
// the first in reading order) takes the focus.
class Popup : public engine::Behaviour {
 public:
  PopupType type = PopupType::PopupNone;
  // Run after the popup is closed through OnPopupClose; never by PopupManager::Close itself.
  std::function<void()> closeEvent;
  bool isPlayingTween = false;
  bool isTweening = true;
  bool useBackBlockClose = true;
  engine::Color colorBackBlock = Palette::Get(Hue::BackBlock);
  bool isPlayOpenSound = true;
  bool isPlayCloseSound = true;
  bool canOverlapPopup = false;
  bool canBackButtonClose = true;
  // The control the keyboard starts on, e.g. the main action rather than the first one.
  engine::Selectable* firstSelected = nullptr;

  // Seconds before the scale-up starts and how long it runs.
  static constexpr float kOpenDelay = 0.1f;
  static constexpr float kOpenDuration = 0.2f;

  virtual void OnOpenAnimationStart() {}
  virtual void OnOpenAnimationEnd() {}
  // Scales the popup up from nothing to its own scale (back-out ease) and then calls
  // OnOpenAnimationEnd; with isTweening off only OnOpenAnimationStart runs.
  virtual void PlayOpenAnimation();
  // Called by the stack each time this popup becomes the top one; the base sets the currency layer.
  virtual void OnPopupShow();
  // The jewel counter / jewels-for-ad layers this popup wants; the base keeps the scene's.
  virtual void SetCurrencyLayer() {}
  // The back key; the stack asks only when canBackButtonClose is set.
  virtual void OnBackButtonPress();
  // Closes the top popup of the stack, then runs closeEvent (taken first, so a reuse of this
  // instance by the action keeps its new one).
  virtual void OnPopupClose();

  bool isClosing() const { return closing_; }

 protected:
  // Fades the popup out and then closes it through OnPopupClose; it takes no touches from now on.
  // A second request while it fades does nothing.
  void FadeOutAndClose(float seconds);
  // Restores the full scale of an interrupted open animation and the opacity of a close fade;
  // overrides call it.
  void OnDisable() override;

 private:
  friend class PopupManager;
  // Set by the stack when it pops this popup and by the close fade; cleared by the stack when it
  // opens this popup or shows it again from under a hiding one.
  void SetClosing(bool closing);
  // Makes this popup the keys' scope and gives its first control the focus.
  void TakeFocus();

  engine::Tween openTween_;
  // The scale the open animation grows to, kept while a replay interrupts a running one.
  engine::Vector2 openScale_{1.f, 1.f};
  engine::Tween closeTween_;
  // The opacity before the close fade began, given back for the next showing.
  std::optional<float> alphaBeforeFade_;
  bool closing_ = false;
};

}  // namespace emberglen
