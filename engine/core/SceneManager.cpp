/*
 * Keeps the named builders and at most one waiting load. LoadScene only records the name;
 * ApplyPendingLoad later clears the old scene's objects, updates the active name and count, and
 * runs the builder.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::string active;
  std::string pending;
  int loads = 0;
};

SceneState& State() {
  static SceneState state;
  return state;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) { State().builders[std::move(name)] = std::move(builder); }

bool SceneManager::Has(std::string_view name) { return State().builders.find(name) != State().builders.end(); }

void SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) {
    Log::Warning("no scene named " + std::string(name));
    return;
  }
  State().pending = std::string(name);
}

const std::string& SceneManager::activeSceneName() { return State().active; }
bool SceneManager::loadPending() { return !State().pending.empty(); }
int SceneManager::loadCount() { return State().loads; }

bool SceneManager::ApplyPendingLoad() {
  SceneState& s = State();
  if (s.pending.empty()) return false;
  // Taken out before the builder runs, so a LoadScene call made inside it stays queued for the
  // next apply.
  const std::string name = std::move(s.pending);
  s.pending.clear();
  World& world = World::Current();
  world.DestroySceneObjects();
  world.FlushDestroyed();
  s.active = name;
  ++s.loads;
  // Not checked for a miss: only registered names get queued, and builders are never removed, not
  // even by Reset.
  s.builders.find(name)->second();
  return true;
}

void SceneManager::Reset() {
  State().active.clear();
  State().pending.clear();
  State().loads = 0;
}

}  // namespace engine
