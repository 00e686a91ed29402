#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<std::string, int>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// One key written by a save; no value means the key is deleted.
struct PreferenceChange {
  std::string key;
  std::optional<PreferenceValue> value;

  bool operator==(const PreferenceChange&) const = default;
};

// Why changes cannot be written now.
enum class PreferenceSaveProblem {
  None,
  ReadOnly,     // the file or its folder may not be written
  DiskFull,     // no room left for the change
  Unavailable,  // no store, or one that fails for another reason
};

// Where Preferences keeps its values between runs. A store reports its own failures to the log;
// callers learn whether a commit landed, and why not.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // Every entry that could be read when the store was opened; empty for a fresh or unusable store.
  virtual PreferenceMap Load() = 0;

  // Applies the changes (after removing every entry, if clearFirst) as one unit: after a crash at
  // any instant the store holds either all of them or none.
  virtual bool Commit(bool clearFirst, std::span<const PreferenceChange> changes) = 0;

  // None while commits can land; otherwise why the last open or commit could not write.
  virtual PreferenceSaveProblem saveProblem() const { return PreferenceSaveProblem::None; }
};

}  // namespace engine
