#pragma once

#include "frame/MonoSingleton.h"

namespace emberglen {

// The screen overlays: for now the jewel counter and the jewels-for-ad button, as the values they
// show; the currency bar draws from these fields.
class UIManager : public MonoSingleton<UIManager> {
 public:
  int jewelText = 0;  // the balance the counter shows
  // Reward flights on their way to the counter; each updates the counter itself as it lands.
  int jewelFlightCount = 0;
  int jewelAdRemainCount = 0;
  bool jewelAdButtonEnabled = false;

  void SetJewelText(int jewel) { jewelText = jewel; }
  bool IsJewelFlying() const { return jewelFlightCount > 0; }
  // The remaining jewel ads today, and whether one may be watched now.
  void SetJewelAdButton();
};

}  // namespace emberglen
