#include "frame/Popup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "frame/PopupManager.h"

namespace emberglen {

void Popup::PlayOpenAnimation() {
  OnOpenAnimationStart();
  if (!isTweening) return;
  engine::RectTransform& rect = transform();
  // A replay while the scale-up still runs grows to the same scale, not to the halfway one.
  if (isPlayingTween) openTween_.Kill();
  else openScale_ = rect.localScale;
  isPlayingTween = true;
  rect.localScale = {0.f, 0.f};
  openTween_ = engine::DOScale(rect, openScale_, kOpenDuration)
                   .SetDelay(kOpenDelay)
                   .SetEase(engine::Ease::OutBack)
                   .SetUpdate(true)
                   .SetLink(*this)
                   .OnComplete([this] {
                     isPlayingTween = false;
                     OnOpenAnimationEnd();
                   });
}

void Popup::OnPopupShow() { SetCurrencyLayer(); }

void Popup::OnBackButtonPress() { OnPopupClose(); }

void Popup::OnPopupClose() {
  std::function<void()> onClosed = std::move(closeEvent);
  PopupManager::Instance()->Close();
  if (onClosed) onClosed();
}

void Popup::OnDisable() {
  // A popup hidden or pooled mid-animation keeps its full size for its next showing.
  if (!isPlayingTween) return;
  openTween_.Kill();
  isPlayingTween = false;
  transform().localScale = openScale_;
}

}  // namespace emberglen
