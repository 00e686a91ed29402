/*
 * Maps names to builders; Instantiate makes the root under the world's staging object, lets the
 * builder fill it, then moves it under the caller's parent.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
  static std::map<std::string, Templates::Builder, std::less<>> registry;
  return registry;
}
}  // namespace

void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Warning("no template named " + std::string(name));
    return nullptr;
  }
  GameObject* root = GameObject::Create(it->first, &World::Current().staging());
  // Runs straight from the registry entry, so a builder must not call Clear or register its own
  // name again while it is running.
  it->second(*root);
  root->SetParent(parent);
  return root;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
