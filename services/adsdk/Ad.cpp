/*
 * Runs an ad's loads and events as timed jobs on the network's worker. The jobs hold only weak
 * references, so a pending one does not keep a dropped ad alive.
 */
#include "services/adsdk/Ad.h"

#include "engine/core/Time.h"
#include "services/adsdk/AdWorker.h"
#include "services/adsdk/MobileAds.h"

namespace emberglen::adsdk {

void Ad::StartLoad(const AdRequest& request) {
  lastRequest_ = request;
  ++loadCount_;
  loaded_ = false;
  const AdNetworkSettings& settings = MobileAds::settings();
  const int fillRate = settings.fillRate;
  MobileAds::Worker().Post(engine::Time::unscaledTime() + settings.loadSeconds,
                           [weak = weak_from_this(), fillRate] {
                             const std::shared_ptr<Ad> self = weak.lock();
                             if (!self) return;
                             const std::optional<uint32_t> fill = MobileAds::DrawFill(fillRate);
                             // The creative is stored before loaded_, so a thread that sees the ad
                             // loaded also sees its creative, and both are set before
                             // OnLoadFinished raises events.
                             if (fill) self->creative_ = *fill;
                             self->loaded_ = fill.has_value();
                             self->OnLoadFinished(fill.has_value());
                           });
}

void Ad::PostEvent(std::function<void()> raise) {
  MobileAds::Worker().Post(engine::Time::unscaledTime(), [weak = weak_from_this(), raise = std::move(raise)] {
    // Holding the shared pointer keeps the ad alive until raise returns.
    if (const std::shared_ptr<Ad> self = weak.lock()) raise();
  });
}

}  // namespace emberglen::adsdk
