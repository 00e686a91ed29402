#pragma once

#include <string>

#include "engine/prefs/Preferences.h"

namespace engine::test {

// The batch the kill test's writer saves: text and integer keys that all hold one generation
// number, so a save that landed only in part shows as keys that disagree.
struct GenerationBatch {
  static constexpr int kKeysPerKind = 100;
  static constexpr const char* kGenerationKey = "generation";

  static std::string Key(const char* kind, int index) {
    return std::string(kind) + "." + std::to_string(index);
  }

  static void Write(Preferences& prefs, int generation) {
    prefs.SetInt(kGenerationKey, generation);
    for (int i = 0; i < kKeysPerKind; ++i) {
      prefs.SetInt(Key("int", i), generation);
      prefs.SetString(Key("text", i), std::to_string(generation));
    }
  }

  // Generation 0 is the empty store, before the first save.
  static bool IsWhole(const Preferences& prefs) {
    const int generation = prefs.GetInt(kGenerationKey);
    for (int i = 0; i < kKeysPerKind; ++i) {
      const bool agrees = generation == 0
                              ? !prefs.HasKey(Key("int", i)) && !prefs.HasKey(Key("text", i))
                              : prefs.GetInt(Key("int", i), -1) == generation &&
                                    prefs.GetString(Key("text", i)) == std::to_string(generation);
      if (!agrees) {
        return false;
      }
    }
    return true;
  }
};

}  // namespace engine::test
