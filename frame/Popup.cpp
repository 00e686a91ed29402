#include "frame/Popup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/Selectable.h"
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

void Popup::FadeOutAndClose(float seconds) {
  if (closing_) return;
  engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
  SetClosing(true);
  // Takes over from an opening fade still running on the group.
  engine::DOKill(*group);
  alphaBeforeFade_ = group->alpha;
  closeTween_ = engine::DOFade(*group, 0.f, seconds).SetLink(*this).OnComplete([this] { OnPopupClose(); });
}

void Popup::SetClosing(bool closing) {
  closing_ = closing;
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = !closing;
}

void Popup::TakeFocus() {
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return;
  events->SetNavigationScope(&gameObject());
  engine::Selectable* first = firstSelected && firstSelected->IsNavigable()
                                  ? firstSelected
                                  : engine::Navigation(gameObject()).First();
  events->SetSelectedGameObject(first ? &first->gameObject() : nullptr);
}

void Popup::OnDisable() {
  // A popup hidden or pooled mid-animation keeps its full size and opacity for its next showing;
  // a close fade cut short by a scene switch or a popup above it closes nothing later.
  if (closeTween_.IsActive()) closeTween_.Kill();
  if (alphaBeforeFade_) {
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = *alphaBeforeFade_;
    alphaBeforeFade_.reset();
  }
  if (!isPlayingTween) return;
  openTween_.Kill();
  isPlayingTween = false;
  transform().localScale = openScale_;
}

}  // namespace emberglen
