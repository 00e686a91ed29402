#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "data/CustomizePart.h"
#include "engine/core/Math.h"

namespace emberglen {

// The display object of each content update that added editor items: one template per update name
// of the update table, showing the items that update brought, each worn by a plain character. The
// table's names pick a template here; they never become resource paths.
class CustomizeUpdateShowcase {
 public:
  // The content area a display object is made for; its items shrink to fit a long row in it.
  static constexpr engine::Vector2 kAreaSize{900.f, 420.f};

  struct Item {
    CustomizePart part;
    int id;
  };
  struct Update {
    std::string_view name;          // as the update table spells it
    std::string_view templateName;  // what the object pool keeps its copies under
    std::vector<Item> items;
  };

  static std::span<const Update> Updates();
  // The template of an update's display object, or none for a name this build has no display for.
  static std::optional<std::string_view> TemplateFor(std::string_view updateName);
  // Registers every update's template, built to fill the content area it is placed in.
  static void RegisterTemplates();
};

}  // namespace emberglen
