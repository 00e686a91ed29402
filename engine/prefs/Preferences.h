#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// Text and integer values by key, read from memory and written to the store only by Save, all
// dirty keys in one commit. Main thread only. Game code reaches the engine's instance through
// Instance(); tests may also build their own around any store.
class Preferences {
 public:
  // A null store keeps values in memory only and Save reports failure.
  explicit Preferences(std::unique_ptr<PreferenceStore> store);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Opens the process-wide instance on `store`, closing any previous one first.
  static Preferences& Open(std::unique_ptr<PreferenceStore> store);
  // The process-wide instance. Before Open it is a memory-only one, so early callers do not crash.
  static Preferences& Instance();
  // Saves pending changes and releases the process-wide instance and its store.
  static void Close();

  // A key holding the other kind reads as the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last successful save. On failure the changes stay pending, so a
  // later Save retries them.
  bool Save();
  // Why a save cannot write now, as the store last found; Unavailable without a store.
  PreferenceSaveProblem saveProblem() const;

 private:
  void Set(std::string_view key, PreferenceValue value);

  std::unique_ptr<PreferenceStore> store;
  PreferenceMap values;
  std::set<std::string, std::less<>> dirtyKeys;
  bool clearPending = false;
};

}  // namespace engine
