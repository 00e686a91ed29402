#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

// A palette: colours by name, read from one JSON object of hex texts ({"Ember": "#FF8A3D"}), so
// code, data and tools that share it write each colour once.
class NamedColors {
 public:
  // Throws std::runtime_error naming the entry that is wrong.
  static NamedColors Parse(const nlohmann::json& document);

  std::optional<Color> Find(std::string_view name) const;
  const std::map<std::string, Color, std::less<>>& all() const { return colors_; }

 private:
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
