#pragma once

#include <optional>
#include <string>

#include "data/UserData.h"

namespace emberglen {

// The saved record as one JSON document: UserData's fields in declaration order, each under its own
// name; a design's colour as {"r","g","b","a"}.
class UserDataJson {
 public:
  static std::string Write(const UserData& userData);
  // Fields missing from the document take their defaults (older records). None when the text is not
  // a JSON object or a field holds the wrong kind of value.
  static std::optional<UserData> Read(const std::string& text);
};

}  // namespace emberglen
