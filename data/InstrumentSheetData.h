#pragma once

#include <string>

namespace emberglen {

// One row of the instrument table; `name` prefixes the instrument's note sound names.
struct InstrumentSheetData {
  int id = 0;
  std::string name;
  int unlocktype = -1;
  int price = 0;
};

}  // namespace emberglen
