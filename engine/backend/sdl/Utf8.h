#pragma once

#include <string_view>

namespace engine::utf8 {

// Decodes the code point at `i` and moves `i` past it; a malformed or cut sequence gives U+FFFD.
inline char32_t Next(std::string_view s, size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const int length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto trail = static_cast<unsigned char>(s[i + k]);
    if ((trail & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (trail & 0x3F);
  }
  i += length;
  return cp;
}

}  // namespace engine::utf8
