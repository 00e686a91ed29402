#pragma once

#include <string>

#include "data/UnlockType.h"

namespace emberglen {

// One row of the instrument table; `name` prefixes the instrument's note sound names.
struct InstrumentSheetData {
  int id = 0;
  std::string name;
  UnlockType unlocktype = UnlockType::Free;
  int price = 0;
};

}  // namespace emberglen
