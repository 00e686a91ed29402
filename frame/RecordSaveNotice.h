#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoSingleton.h"
#include "engine/prefs/PreferenceStore.h"

namespace emberglen {

// Tells the player once per launch, on screen, that progress cannot be saved and why: found when
// the record was opened, or at the first save moment that fails. Saving keeps being retried below.
class RecordSaveNotice : public engine::MonoSingleton<RecordSaveNotice> {
 public:
  static constexpr const char* kReadOnlyKey = "Notice_Record_Not_Saved_Read_Only";
  static constexpr const char* kDiskFullKey = "Notice_Record_Not_Saved_Disk_Full";
  static constexpr const char* kUnavailableKey = "Notice_Record_Not_Saved_Unavailable";

  bool told() const { return told_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Tell(engine::PreferenceSaveProblem problem);

  engine::Subscription notSaved_;
  bool told_ = false;
};

}  // namespace emberglen
