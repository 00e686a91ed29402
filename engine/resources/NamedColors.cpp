/*
 * Turns hex colour texts into float channels from 0 to 1 and gathers them into a map by name.
 * Parse sends each entry through ParseHexColor and throws at the first that yields none, so a
 * caller gets a whole palette or an exception.
 */
#include "engine/resources/NamedColors.h"

#include <stdexcept>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Lies outside 0 to 15, so the caller can tell a bad character from a digit.
  return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  // The length check leaves three or four whole pairs, so i + 1 stays in range. "#FF8A3D" gives
  // 255, 138 and 61, or about 1, 0.541 and 0.239; alpha keeps its initial 1.
  for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[channel] = static_cast<float>(high * 16 + low) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

NamedColors NamedColors::Parse(const nlohmann::json& document) {
  if (!document.is_object()) throw std::runtime_error("a palette is an object of colours by name");
  NamedColors palette;
  for (const auto& [name, value] : document.items()) {
    // A value that is not a string ends in the same error as a malformed hex text.
    const auto color = value.is_string() ? ParseHexColor(value.get<std::string>()) : std::nullopt;
    if (!color) throw std::runtime_error(name + ": a colour must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    palette.colors_.emplace(name, *color);
  }
  return palette;
}

std::optional<Color> NamedColors::Find(std::string_view name) const {
  const auto it = colors_.find(name);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
