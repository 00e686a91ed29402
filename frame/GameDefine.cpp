/*
 * Supplies the settings record of the edition compiled in and chooses ad unit ids by the player's
 * age. The accessors go through Record(), which creates the record on demand.
 */
#include "frame/GameDefine.h"


// The build picks the edition for this file alone (EMBERGLEN_EDITION in CMakeLists.txt).
#if defined(EMBERGLEN_EDITION_Lumenspire)
#include "frame/GameDefine_Lumenspire.h"
#else
#include "frame/GameDefine_Emberglen.h"
#endif

namespace emberglen {
namespace {

#if defined(EMBERGLEN_EDITION_Lumenspire)
using ConfiguredEdition = GameDefine_Lumenspire;
#else
using ConfiguredEdition = GameDefine_Emberglen;
#endif

}  // namespace

const char* GameDefine::editionName() { return ConfiguredEdition::kEdition; }

GameDefineBase& GameDefine::Record() {
  // Built only when the pointer is empty, so a record placed there earlier is kept. Replacing it
  // invalidates string references already handed out.
  if (!gameDefine) gameDefine = std::make_unique<ConfiguredEdition>();
  return *gameDefine;
}

bool GameDefine::IsOver15() { return playerAge > 15; }

// The age is read on each call, so the id can change once playerAge is set.
const std::string& GameDefine::admobBannerId() {
  return IsOver15() ? Record().admobBannerID : Record().admobBannerID_under16;
}

const std::string& GameDefine::admobInterstitialId() {
  return IsOver15() ? Record().admobInterstitialID : Record().admobInterstitialID_under16;
}

const std::string& GameDefine::admobRewardId() {
  return IsOver15() ? Record().admobRewardID : Record().admobRewardID_under16;
}

}  // namespace emberglen
