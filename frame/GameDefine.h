#pragma once

#include <memory>
#include <string>

#include "frame/GameDefineBase.h"

namespace emberglen {

// The active edition's record, chosen when the game is configured (EMBERGLEN_EDITION, Emberglen by
// default) and made at first use.
class GameDefine {
 public:
  // Tests put another record here; empty means "make the configured edition's at next use".
  static inline std::unique_ptr<GameDefineBase> gameDefine;
  // The player's age as the age gate knows it, which it keeps here; 0 while unknown.
  static inline int playerAge = 0;

  // The configured edition's name, e.g. "Emberglen".
  static const char* editionName();

  static const std::string& gameName() { return Record().gameName; }
  static const std::string& gamePackageName() { return Record().packageName; }
  static const std::string& iosAppId() { return Record().iosAppId; }
  static const std::string& gameBuildName() { return Record().buildName; }
  static const std::string& gameKeyaliasName() { return Record().keyaliasName; }
  static const std::string& familyPolicyProjectID() { return Record().familyPolicyProjectID; }
  static const std::string& oneSignalAppId() { return Record().oneSignalAppID; }
  static const std::string& appEventJandiURL() { return Record().appEventJandiURL; }
  static const std::string& gameLogServerKey() { return Record().gameLogServerKey; }
  static const std::string& crossPromotionKey() { return Record().crossPromotionKey; }
  static const std::string& admobAppId() { return Record().admobAppID; }
  // Players older than 15 (by the age gate) get the plain units; 15 or under, or an unknown age
  // (0), get the under-16 ones.
  static const std::string& admobBannerId();
  static const std::string& admobInterstitialId();
  static const std::string& admobRewardId();

 private:
  static GameDefineBase& Record();
  static bool IsOver15();
};

}  // namespace emberglen
