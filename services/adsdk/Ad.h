#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/adsdk/AdRequest.h"

namespace emberglen::adsdk {

// What every ad object of the network shares: its unit id, loading with a request, and events
// raised on the network's worker thread. Ads are made with std::make_shared and used on the main
// thread; an ad that is gone raises nothing more.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  // An advert is ready to show. Set on the worker, read anywhere.
  bool IsLoaded() const { return loaded_; }
  // The request of the latest load, none before the first.
  const std::optional<AdRequest>& lastRequest() const { return lastRequest_; }
  int loadCount() const { return loadCount_; }
  // Which house advert the latest fill brought.
  uint32_t creative() const { return creative_; }

 protected:
  explicit Ad(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

  // Starts a load with the network's settings of this moment; its outcome comes through
  // OnLoadFinished on the worker when the load time has passed.
  void StartLoad(const AdRequest& request);
  // Runs `raise` on the worker at the end of this frame, if this ad still exists then.
  void PostEvent(std::function<void()> raise);
  // A full-screen advert is used up by showing it.
  void ConsumeFill() { loaded_ = false; }
  // Worker: raises the loaded or the failed-to-load event.
  virtual void OnLoadFinished(bool filled) = 0;

  std::string adUnitId_;

 private:
  std::atomic<bool> loaded_{false};
  std::atomic<uint32_t> creative_{0};
  std::optional<AdRequest> lastRequest_;
  int loadCount_ = 0;
};

}  // namespace emberglen::adsdk
