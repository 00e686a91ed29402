#pragma once

#include <string>

namespace emberglen {

class EditionSettings;

// The product-edition record: names used by the build and the identifiers of the outside services.
// `iosAppId`, `buildName`, `keyaliasName`, `appEventJandiURL` and `admobAppID` serve the build only.
class GameDefineBase {
 public:
  virtual ~GameDefineBase() = default;

  std::string gameName;
  std::string packageName;
  std::string iosAppId;
  std::string buildName;
  std::string keyaliasName;
  std::string familyPolicyProjectID;
  std::string oneSignalAppID;
  std::string appEventJandiURL;
  std::string crossPromotionKey;
  std::string gameLogServerKey;
  std::string admobAppID;
  std::string admobBannerID;
  std::string admobInterstitialID;
  std::string admobRewardID;
  std::string admobBannerID_under16;
  std::string admobInterstitialID_under16;
  std::string admobRewardID_under16;

 protected:
  // The service identifiers other than the ads, from the edition's settings.
  void ReadServiceIds(const EditionSettings& settings);
  void SetAdmob(const EditionSettings& settings);
};

}  // namespace emberglen
