#pragma once

#include "frame/Popup.h"

namespace emberglen {

// An invitation to a versus match: accepting it enters the versus scene as invited, without a
// network check.
class PopupPVPInvite : public Popup {
 public:
  void GoToPVP();

  static void RegisterTemplate();
};

}  // namespace emberglen
