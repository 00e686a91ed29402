/*
 * Hooks the button's click to SoundManager once: Awake and Start both call Listen, and a nonzero
 * listenerId_ makes the later call return.
 */
#include "song/TouchSound.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "song/SoundManager.h"

namespace emberglen {

void TouchSound::Awake() { Listen(); }

void TouchSound::Start() { Listen(); }

void TouchSound::Listen() {
  if (listenerId_) return;
  engine::Button* button = gameObject().GetComponent<engine::Button>();
  if (!button) return;
  button_ = button;
  // soundKey is read at each click, so a later change takes effect.
  listenerId_ = button->onClick.AddListener([this] { SoundManager::Instance()->PlaySFX(soundKey); });
}

void TouchSound::OnDestroy() {
  if (engine::Button* button = button_.get()) button->onClick.RemoveListener(listenerId_);
}

}  // namespace emberglen
