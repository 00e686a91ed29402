#pragma once

#include "frame/Popup.h"

namespace emberglen {

// Announces a newly unlocked instrument.
class PopupInstrumentGet : public Popup {
 public:
  int instrumentID = -1;  // the instrument shown

  void SetData(int id);
};

}  // namespace emberglen
