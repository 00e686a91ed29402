#pragma once

#include <atomic>

namespace emberglen::adsdk {

// The mediation partner network the local network forwards requests to. Its adapter reports ready
// only when the partner was initialised by the time the network's initialisation completes.
class MediationPartner {
 public:
  static constexpr const char* kAdapterName = "emberglen.adsdk.MediationPartner";

  static void Initialize() { initialized_ = true; }
  static bool IsInitialized() { return initialized_; }
  // SDK side: forgotten when the network shuts down.
  static void Reset() { initialized_ = false; }

 private:
  static inline std::atomic<bool> initialized_{false};
};

}  // namespace emberglen::adsdk
