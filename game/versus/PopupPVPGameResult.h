#pragma once

#include <array>
#include <vector>

#include "engine/core/Coroutine.h"
#include "frame/Popup.h"

namespace engine {
class CanvasGroup;
}

namespace emberglen {

class PVPResultUserProfile;
class PVPUserProfile;

// The places of an ended versus match with each place's jewels. It moves the player's versus tier
// score by the place, reports the match, pays the place's jewels a second later and offers more
// for an advert; from here the player plays again or goes back to the lobby.
class PopupPVPGameResult : public Popup {
 public:
  static constexpr int kPlaceCount = 4;
  static constexpr float rewardPopupWaitTime = 1.f;
  static constexpr float kFadeDuration = 1.f;

  engine::CanvasGroup* canvas = nullptr;
  // One row per place, first place first.
  std::array<PVPResultUserProfile*, kPlaceCount> resultProfiles{};
  // The place's jewels are still to be paid; both buttons wait for them.
  bool isWaitReward = false;

  // Called right after the popup opens, with every slot of the match.
  void SetData(const std::vector<PVPUserProfile*>& profileList);
  void GoToLobby();
  void RestartGame();

  // The player's place in the last SetData; 0 before.
  int myRank() const { return myRank_; }

  // The slots by score, highest first; equal scores keep their slot order.
  static std::vector<const PVPUserProfile*> RankOrder(const std::vector<PVPUserProfile*>& profileList);

  void SetCurrencyLayer() override;
  void PlayOpenAnimation() override;
  void OnBackButtonPress() override { GoToLobby(); }

  static void RegisterTemplate();

 protected:
  void Awake() override;

 private:
  engine::Coroutine RewardRoutine();

  int myRank_ = 0;
};

}  // namespace emberglen
