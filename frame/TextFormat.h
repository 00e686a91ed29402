#pragma once

#include <string>
#include <string_view>

namespace emberglen {

// Fills the "{0}" of a display pattern such as "x{0}" or "+{0}".
class TextFormat {
 public:
  static std::string Format(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) {
      text.replace(at, 3, value);
    }
    return text;
  }
  static std::string Format(std::string_view pattern, int value) { return Format(pattern, std::to_string(value)); }
};

}  // namespace emberglen
