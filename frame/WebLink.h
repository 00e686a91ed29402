#pragma once

#include <string_view>

namespace emberglen {

// Opens an address outside the game in the player's browser. Where none can be opened, the address
// goes on the clipboard and a notice shows it, so the player can still get there.
class WebLink {
 public:
  static constexpr const char* kCopiedKey = "Notice_Web_Address_Copied";

  // Whether a browser was started.
  static bool Open(std::string_view address);
};

}  // namespace emberglen
