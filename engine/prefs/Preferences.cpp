/*
 * Keeps preferences in a map loaded once from the store, and tracks which keys differ from it. The
 * setters and DeleteKey change the map and mark the key dirty; DeleteAll raises clearPending
 * instead. Save turns both into one Commit and resets them only once that succeeds. The static
 * methods manage one shared instance: Open closes the previous one before building the next, so
 * the old store gets its changes first.
 */
#include "engine/prefs/Preferences.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A function-local static, so the pointer is built at first use. It is returned by reference so
// that Open, Instance and Close can replace or reset it.
std::unique_ptr<Preferences>& ProcessInstance() {
  static std::unique_ptr<Preferences> instance;
  return instance;
}

}  // namespace

Preferences::Preferences(std::unique_ptr<PreferenceStore> store) : store(std::move(store)) {
  if (this->store) {
    values = this->store->Load();
  }
}

Preferences::~Preferences() = default;

Preferences& Preferences::Open(std::unique_ptr<PreferenceStore> store) {
  Close();
  ProcessInstance() = std::make_unique<Preferences>(std::move(store));
  return *ProcessInstance();
}

Preferences& Preferences::Instance() {
  std::unique_ptr<Preferences>& instance = ProcessInstance();
  if (!instance) {
    Log::Warning("Preferences used before Open; values are kept in memory only");
    instance = std::make_unique<Preferences>(nullptr);
  }
  return *instance;
}

void Preferences::Close() {
  std::unique_ptr<Preferences>& instance = ProcessInstance();
  if (instance) {
    instance->Save();
    instance.reset();
  }
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values.find(key);
  if (it == values.end()) {
    return std::string(defaultValue);
  }
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(defaultValue);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values.find(key);
  if (it == values.end()) {
    return defaultValue;
  }
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : defaultValue;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

// Marks the key dirty even when the value is the same as before, so the next Save commits it
// again.
void Preferences::Set(std::string_view key, PreferenceValue value) {
  values.insert_or_assign(std::string(key), std::move(value));
  dirtyKeys.emplace(key);
}

bool Preferences::HasKey(std::string_view key) const { return values.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
  const auto it = values.find(key);
  // An absent key leaves nothing dirty, so Save still has nothing to do.
  if (it == values.end()) {
    return;
  }
  values.erase(it);
  dirtyKeys.emplace(key);
}

void Preferences::DeleteAll() {
  values.clear();
  // The pending clear covers these keys; only those set afterwards need a change of their own.
  dirtyKeys.clear();
  clearPending = true;
}

bool Preferences::Save() {
  if (dirtyKeys.empty() && !clearPending) {
    return true;
  }
  if (!store) {
    Log::Warning("Preferences not saved: no store is open");
    return false;
  }
  std::vector<PreferenceChange> changes;
  changes.reserve(dirtyKeys.size());
  for (const std::string& key : dirtyKeys) {
    const auto it = values.find(key);
    // A dirty key no longer in the map goes out as nullopt, a deletion: SetInt("a", 1) then
    // DeleteKey("a") gives the single change {"a", nullopt}.
    changes.push_back({key, it == values.end() ? std::nullopt : std::optional(it->second)});
  }
  if (!store->Commit(clearPending, changes)) {
    return false;
  }
  dirtyKeys.clear();
  clearPending = false;
  return true;
}

PreferenceSaveProblem Preferences::saveProblem() const {
  return store ? store->saveProblem() : PreferenceSaveProblem::Unavailable;
}

}  // namespace engine
