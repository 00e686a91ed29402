/*
 * Writes a default player record, changed in its install time alone, to the preferences under the
 * key PlayerDataManager names.
 */
#include "bench/ReturningPlayer.h"

#include <chrono>

#include "data/PlayerDataManager.h"
#include "data/RecordTime.h"
#include "data/UserData.h"
#include "data/UserDataJson.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/Preferences.h"

namespace emberglen::bench {

void StoreReturningPlayerRecord() {
  UserData record;
  // 168 hours back, as local time in text form.
  record.intstallTime = RecordTime::ToText(engine::Clock::ToLocal(engine::Clock::Now() - std::chrono::hours(24 * 7)));
  engine::Preferences::Instance().SetString(PlayerDataManager::kUserDataKey, UserDataJson::Write(record));
}

}  // namespace emberglen::bench
