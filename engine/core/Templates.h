#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Object templates: builder functions registered by name. Instantiating one builds a fresh tree
// whose root is named like the template, which is what pools key on.
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  static void Register(std::string name, Builder builder);
  static bool Has(std::string_view name);
  // Builds the tree detached from the scene, so its behaviours wake only once it is complete and
  // placed under `parent`. Unknown names give nullptr and a log line.
  static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
  static void Clear();
};

}  // namespace engine
