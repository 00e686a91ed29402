/*
 * Builds the banner strip and, on each Sync, matches it to the banner view it holds weakly:
 * visibility, creative, screen edge and size. The creative keeps its design size inside a strip
 * that is scaled to the banner's height in pixels. A tap goes back to the same view.
 */
#include "services/adsdk/BannerAdPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/adsdk/BannerView.h"
#include "services/adsdk/HouseCreative.h"
#include "services/adsdk/MobileAds.h"

namespace emberglen::adsdk {

BannerAdPanel* BannerAdPanel::Create(engine::GameObject* overlay) {
  engine::GameObject* root = engine::GameObject::Create(kName, overlay);
  // The touch target: clear, under the creative's pictures, which take no touches themselves.
  engine::Image* hit = root->AddComponent<engine::Image>();
  hit->color = engine::Color::clear();
  auto* panel = root->AddComponent<BannerAdPanel>();
  engine::Button* button = root->AddComponent<engine::Button>();
  button->onClick.AddListener([panel] { panel->OnClick(); });
  panel->strip_ = engine::GameObject::Create("Strip", root);
  panel->strip_->transform().SetAnchorPoint({0.5f, 0.5f});
  panel->strip_->transform().sizeDelta = {HouseCreative::kBannerWidth, HouseCreative::kBannerHeight};
  root->SetActive(false);
  return panel;
}

void BannerAdPanel::Sync() {
  // An expired banner counts as hidden, so a view that is gone takes its strip off the screen at
  // the next Sync.
  const std::shared_ptr<BannerView> banner = banner_.lock();
  const bool show = banner && banner->isVisible() && banner->IsLoaded();
  if (gameObject().activeSelf() != show) gameObject().SetActive(show);
  if (!show) return;
  // The creative is rebuilt only when its number changes; the null check covers the first banner,
  // whose number may equal the initial 0.
  if (!creative_ || shownCreative_ != banner->creative()) {
    if (creative_) {
      creative_->SetActive(false);
      engine::Destroy(creative_);
    }
    shownCreative_ = banner->creative();
    creative_ = HouseCreative::BuildBanner(strip_, shownCreative_);
  }
  const bool top = banner->position() == AdPosition::Top;
  engine::RectTransform& rect = gameObject().transform();
  rect.SetAnchorPoint({0.5f, top ? 1.f : 0.f});
  rect.anchoredPosition = {};
  rect.sizeDelta = {banner->GetWidthInPixels(), banner->GetHeightInPixels()};
  const float scale = banner->GetHeightInPixels() / HouseCreative::kBannerHeight;
  strip_->transform().localScale = {scale, scale};
}

void BannerAdPanel::OnClick() {
  if (const std::shared_ptr<BannerView> banner = banner_.lock()) banner->Click();
}

}  // namespace emberglen::adsdk
