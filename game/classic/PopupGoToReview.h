#pragma once

#include <string>

#include "frame/Popup.h"

namespace emberglen {

// Asks the player, after a good run, to rate the game in the store; it may come again until the
// player accepts once.
class PopupGoToReview : public Popup {
 public:
  // The store page of the game, with "{0}" for the edition's package name.
  static inline const char* const kStorePageFormat = "https://play.google.com/store/apps/details?id={0}";

  void OnPopupShow() override;
  void SetCurrencyLayer() override;
  void GoToReview();

  static void RegisterTemplate();
};

}  // namespace emberglen
