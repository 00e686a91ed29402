#pragma once

#include <map>
#include <string>
#include <utility>

namespace emberglen::adsdk {

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
  AdapterState InitializationState = AdapterState::NotReady;
  std::string Description;
};

// What MobileAds::Initialize reports: the state of each mediation adapter, by adapter name.
class InitializationStatus {
 public:
  explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters) : adapters_(std::move(adapters)) {}
  const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return adapters_; }

 private:
  std::map<std::string, AdapterStatus> adapters_;
};

}  // namespace emberglen::adsdk
