/*
 * Copies the edition's identifiers out of its settings, each under a key spelled like the field it
 * fills. An edition's constructor calls both methods, with the ads kept apart from the other
 * services, and sets gameName, buildName and keyaliasName itself, since neither method touches
 * those.
 */
#include "frame/GameDefineBase.h"

#include "frame/EditionSettings.h"

namespace emberglen {

void GameDefineBase::ReadServiceIds(const EditionSettings& settings) {
  packageName = settings.Get("packageName");
  iosAppId = settings.Get("iosAppId");
  familyPolicyProjectID = settings.Get("familyPolicyProjectID");
  oneSignalAppID = settings.Get("oneSignalAppID");
  appEventJandiURL = settings.Get("appEventJandiURL");
  crossPromotionKey = settings.Get("crossPromotionKey");
  gameLogServerKey = settings.Get("gameLogServerKey");
}

void GameDefineBase::SetAdmob(const EditionSettings& settings) {
  admobAppID = settings.Get("admobAppID");
  admobBannerID = settings.Get("admobBannerID");
  admobInterstitialID = settings.Get("admobInterstitialID");
  admobRewardID = settings.Get("admobRewardID");
  admobBannerID_under16 = settings.Get("admobBannerID_under16");
  admobInterstitialID_under16 = settings.Get("admobInterstitialID_under16");
  admobRewardID_under16 = settings.Get("admobRewardID_under16");
}

}  // namespace emberglen
