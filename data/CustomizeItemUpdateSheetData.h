#pragma once

#include <string>

namespace emberglen {

// One content update that added customise items, announced once to players who skipped it.
struct CustomizeItemUpdateSheetData {
  std::string name;
  std::string updateversion;
  std::string keytitle;
  std::string keydesc;
};

}  // namespace emberglen
