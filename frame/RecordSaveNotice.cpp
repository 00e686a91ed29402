/*
 * Shows a single on-screen notice when progress cannot be saved. Tell is reached by two routes:
 * the event subscribed to in Awake, and the check in Start, which catches a problem that arose
 * before the subscription.
 */
#include "frame/RecordSaveNotice.h"

#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "frame/ScreenNotice.h"

namespace emberglen {

void RecordSaveNotice::Awake() {
  MonoSingleton::Awake();
  notSaved_ = PlayerDataManager::onRecordNotSaved.Subscribe([this](engine::PreferenceSaveProblem problem) { Tell(problem); });
}

void RecordSaveNotice::Start() { Tell(PlayerDataManager::Instance()->RecordSaveProblem()); }

void RecordSaveNotice::Tell(engine::PreferenceSaveProblem problem) {
  // The first real problem wins; a later one of another kind stays silent.
  if (told_ || problem == engine::PreferenceSaveProblem::None) return;
  told_ = true;
  // Any problem other than these two gets the general text.
  const char* key = problem == engine::PreferenceSaveProblem::ReadOnly   ? kReadOnlyKey
                    : problem == engine::PreferenceSaveProblem::DiskFull ? kDiskFullKey
                                                                         : kUnavailableKey;
  const std::string text = LocalizingStringManager::Instance()->GetLangValue(key);
  engine::Log::Info("told the player: " + text);
  ScreenNotice::Instance()->Show(text);
}

}  // namespace emberglen
